// The delivery note.
#include "mix/mi_wbgl.h"

#include "db/qv_db.h"
#include "common/druck.h"
#include "common/mda_allg.h"
#include "mix/dpl_druck.h"
#include "mix/kornat.h"
#include "mix/mi_dekl.h"
#include "mix/mi_erg.h"
#include "mix/mi_ini.h"
#include "mix/mi_mauf.h"
#include "platform/gdi/gdi.h"
#include "tool/feldtext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

std::int16_t WarenbegleitscheinGedruckt = 0;
std::int16_t seitenUmbr = 0;

namespace {

std::string getrimmt(std::string s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string rechts(const std::string& t, int breite) {
  char puffer[128] = {};
  textInFeld(puffer, t);
  justifiedRight(puffer, breite);
  return puffer;
}

// One entry of the two columns: label, colon, value right-justified, unit.
void angabe(int x, int doppelpunkt, const char* label, const std::string& wert,
            const char* einheit) {
  druckText(x, zeile, label);
  const int xWert = x + (doppelpunkt + 1) * dSpalte;
  if (label[0] != '\0') druckText(x + doppelpunkt * dSpalte, zeile, ":");
  druckText(xWert, zeile, rechts(wert, 8));
  druckText(xWert + 9 * dSpalte, zeile, einheit);
}

// The names the declaration has named: its type's rows, the sodium and
// sulphur rows, the trace elements.
std::vector<std::string> deklarierteNamen() {
  std::vector<std::string> namen;
  for (const deklNDruckTyp* d : {&dekl.deklN, &dekl.deklNZus, &dekl.deklNSp})
    for (const deklNNTyp& z : d->dNN) {
      if (z.naehrst[0] == '\0') break;
      namen.push_back(feldText(z.naehrst));
    }
  return namen;
}

int seitenEnde() { return seitenEndePx(letzteZeile); }

}  // namespace

void druckenMitKoeffizienten(HWND w, const char* formel) {
  if (hDc_Drucker == 0 || formel == nullptr) return;
  const int tief = static_cast<int>(std::ceil(0.2 * dZeile));
  int x = spalte;
  for (const char* p = formel; *p != '\0'; ++p) {
    const std::string zeichen(1, *p);
    if (*p >= '0' && *p <= '9') {
      HFONT klein = fontGroesserErstellen(w, hDc_Drucker, 0.8);
      HGDIOBJ alt = klein != 0 ? SelectObject(hDc_Drucker, klein) : 0;
      druckText(x, zeile + tief, zeichen);
      x += textBreite(zeichen);
      if (alt != 0) SelectObject(hDc_Drucker, alt);
      if (klein != 0) DeleteObject(klein);
    } else {
      druckText(x, zeile, zeichen);
      x += textBreite(zeichen);
    }
  }
}

void unterschrift(HWND ergDlg) {
  zeileVor(4);
  druckText(sp0 * dSpalte, zeile, "_______________________________");
  zeile = static_cast<int>(std::ceil(zeile + 1.5 * dZeile));
  druckText(sp0 * dSpalte, zeile, "   Ware erhalten");
}

namespace {

// A further page: the head again under the full right margin, a double
// line, and on.
void neueSeiteWbgl(HWND ergDlg) {
  Escape(hDc_Drucker, NEWFRAME, 0, nullptr, nullptr);
  const int rechts = sp1;
  sp1 = static_cast<int>(letzteSpalte);
  kopfWbgl(ergDlg);
  zeileVor(2);
  doppelLinie(ergDlg);
  sp1 = rechts;
  zeileVor(1);
}

// Room for `reihen` rows below the current one, or the next page.
void platzFuer(HWND ergDlg, double reihen) {
  if (hDc_Drucker == 0) return;
  if (zeile + static_cast<int>(std::ceil((reihen + 1) * dZeile)) > seitenEnde())
    neueSeiteWbgl(ergDlg);
}

}  // namespace

void kopfWbgl(HWND ergDlg) {
  spalte = sp0 * dSpalte;
  zeile = static_cast<int>(dZeile * ersteZeile);
  doppelLinie(ergDlg);
  zeileVor(1);
  druckKopf(ergDlg, &f1);
  kopfF = f1.kopfF;
  zeileVor(1);
  linieDrucken(ergDlg);
  zeileVor(1);
  datumUndUhrzeitDrucken(ergDlg);
  spalte = sp0 * dSpalte;
  adresseDrucken(ergDlg);
}

void druckNaehrstJeHa(HWND ergDlg, const ergWerteTyp& v, int zeileNr, const char* abk) {
  platzFuer(ergDlg, 1);
  zeileVor(1);
  spalte = sp0 * dSpalte;
  std::string name;
  if (naehrstoffFuerKey(ergDlg, abk, &f1) == 0) name = feldText(naRecord.naehrstoff);
  druckText(spalte, zeile, rechts(getrimmt(v.komponenten[zeileNr].menge.text), 8));
  const int xEinheit = spalte + 10 * dSpalte;
  druckText(xEinheit, zeile, "kg/ha");
  const int xFormel = xEinheit + 6 * dSpalte;
  const int merk = spalte;
  spalte = xFormel;
  druckenMitKoeffizienten(ergDlg, abk);
  spalte = xFormel + 7 * dSpalte;
  langeZeileDrucken(ergDlg, hDc_Drucker, name.c_str(), sp1 * dSpalte - spalte, [ergDlg] {
    platzFuer(ergDlg, 1);
    zeile += dZeile;
  });
  spalte = merk;
}

void weitereAngaben(HWND ergDlg, const ergWerteTyp& v) {
  // The heading with its three rows of figures on one page.
  platzFuer(ergDlg, 6.5);
  spalte = sp0 * dSpalte;
  zeileVorAuf(1);
  druckText(spalte, zeile, "Weitere Angaben:");
  zeileVorAuf(1.5);
  zeileVor(1);
  const int links = sp0 * dSpalte;
  const int rechtsX = static_cast<int>(std::ceil((sp0 + sp1) / 2.0)) * dSpalte;
  const std::string mengeHa = getrimmt(v.gesamtDtHa.text);
  angabe(links, 6, "Menge", mengeHa, "dt/ha");
  angabe(rechtsX, 7, "Fläche", getrimmt(v.flaeche.text), "ha");
  zeileVor(1);
  angabe(links, 6, "Preis", getrimmt(v.preisDt.text), "DM/dt");
  angabe(rechtsX, 7, "Dichte", getrimmt(v.dichte.text), "kg/l");
  zeileVor(1);
  angabe(links, 6, "", getrimmt(v.preisHa.text), "DM/ha");

  const std::vector<std::string> namen = deklarierteNamen();
  spalte = sp0 * dSpalte;
  const std::string satz =
      "Bei einer Aufwandmenge von " + mengeHa + " dt/ha bringen Sie folgende Nährstoffe aus:";
  const int breite = sp1 * dSpalte - spalte;
  // The sentence with the first nutrient below it.
  const std::size_t stuecke = zeilenStuecke(hDc_Drucker, satz.c_str(), breite).size();
  platzFuer(ergDlg, 2 + static_cast<double>(stuecke));
  zeileVor(2);
  spalte = sp0 * dSpalte;
  langeZeileDrucken(ergDlg, hDc_Drucker, satz.c_str(), breite);
  zeileVor(1);

  const int n = static_cast<int>(v.komponenten.size());
  for (const std::string& name : namen) {
    const int z = komponentenZeile(v, name);
    if (z >= 0 && name[0] != ' ') druckNaehrstJeHa(ergDlg, v, z, name.c_str());
  }
  for (int i = 0; i < n; ++i) {
    const std::string& name = v.komponenten[i].name;
    if (name.empty() || name[0] == ' ') continue;
    bool genannt = false;
    for (const std::string& d : namen) genannt = genannt || d == name;
    if (genannt) continue;
    // Special ingredients stand in the list as well: they are no nutrient
    // of the file and are left out without a message.
    naRecord = naRecordTyp{};
    textInFeld(naRecord.naKey, name);
    char schluessel[256] = {};
    std::memcpy(schluessel, naRecord.naKey, sizeof naRecord.naKey);
    const std::int16_t st =
        btrvAufruf(B_GET_EQUAL, f1.naF, &naRecord, sizeof naRecord, schluessel, 0);
    if (st != 0) {
      if (st != ST_NOT_FOUND) btrvMelden(ergDlg, st, "mi_druck", f1.naF, "weitereAngaben");
      continue;
    }
    // The note lists it whether the blend holds it or not.
    if (naRecord.naDl2 != 0) druckNaehrstJeHa(ergDlg, v, i, name.c_str());
  }
}

void warenbegleitscheinNeu(HWND ergDlg, const ergWerteTyp& v) {
  if (initDrucker(ergDlg) == 0) return;
  initF1();
  druckRaender(ersteZeile, ersteSpalte, letzteSpalte);
  if (druckSeiteAnf(ergDlg, "mi_wbegl")) WarenbegleitscheinGedruckt = 1;
  kopfWbgl(ergDlg);

  zeileVor(2);
  druckText(spalte, zeile, "Wir mischten in Ihrem Auftrag:");
  schlagDrucken2(ergDlg, 1);
  zeileVor(1.5);
  doppelLinie(ergDlg);
  zeileVor(1);
  spalte = sp0 * dSpalte;
  druckText(spalte, zeile, "W A R E N B E G L E I T P A P I E R  laut Düngemittelverordnung");
  zeileVorAuf(1.5);
  linieDrucken(ergDlg);
  zeileVor(1);

  deklaration(ergDlg, v);

  // The weight line on a row of its own, below the maker's last line.
  zeileVor(1);
  const std::string gewicht = "Gewicht:__________ kg netto";
  druckText(static_cast<int>(std::ceil(static_cast<double>(sp1) * dSpalte)) - textBreite(gewicht),
            zeile, gewicht);
  zeileVorAuf(2);
  doppelLinie(ergDlg);

  if (zeile > static_cast<int>(std::ceil(dZeile * wbglSeitenumbruch))) {
    platzFuer(ergDlg, 8.5);  // the signature below the declaration
    zeileVor(2);
    unterschrift(ergDlg);
    Escape(hDc_Drucker, NEWFRAME, 0, nullptr, nullptr);
    kopfWbgl(ergDlg);
    zeileVor(2);
    doppelLinie(ergDlg);
    zeileVor(2);
    seitenUmbr = 1;
  } else {
    // The further information may keep to a narrower right edge; a column
    // left of the margin (a missing setting) leaves the edge as it is.
    if (static_cast<int>(letzteSpalteWa) > sp0) sp1 = static_cast<int>(letzteSpalteWa);
    seitenUmbr = 0;
  }

  weitereAngaben(ergDlg, v);

  if (seitenUmbr) {
    platzFuer(ergDlg, 2);
    zeileVor(2);
    doppelLinie(ergDlg);
  } else {
    // The signature is kept: a page without room for it gets one more.
    platzFuer(ergDlg, 6.5);
    unterschrift(ergDlg);
  }
  druckSeiteEnde(ergDlg);
  beendenDruck(ergDlg);
}

void druckenWbgl(HWND ergDlg, const ergWerteTyp& v) {
  kornatOeffne(ergDlg, QVDB_DEKLP);
  warenbegleitscheinNeu(ergDlg, v);
  if (dpF != nullptr && dpF->geoeffnet > 0) bClose1(dpF);
}

void druckenPapiere(HWND ergDlg, const ergWerteTyp& v) {
  // A printer that has not taken the order is said once, not for each paper.
  if (!mischauftrag(ergDlg, v)) return;
  druckenWbgl(ergDlg, v);
}
