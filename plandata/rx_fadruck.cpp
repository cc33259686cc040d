// The crop data sheets of dialog 3300: for the crop chosen, or for all
// crops, the sections ticked (data, hierarchy, N targets, supplements,
// previous-crop supplements, N accounting). The page bottom is checked
// before every line, and a sheet begins on a new page when the space left
// is short for the sections ticked.
#include "db/qv_db.h"
#include "common/druck.h"
#include "common/kopf.h"
#include "plandata/rx_allg.h"
#include "plandata/rx_dlg.h"
#include "plandata/dpl_allg.h"
#include "platform/gdi/gdi.h"
#include "tool/feldtext.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Prints one sheet for each crop by walking the ticked sections in a fixed order and drawing text
// rows straight to the printer. faDatenblaetterDrucken collects the crop names, reads the page
// rows, starts the job and opens the record files; blatt then calls the section functions, which
// fetch their records by crop key. Rows go through zeileDrucken, which moves the shared print
// position zeile and lets platz change the page when needed. The module variable seite must be
// filled before the first row is printed, since the page check and the margins depend on it.
const char kModul[] = "RX_FHIER.c";

// The set of sections ticked for one print job. It is filled by position in
// faDatenblaetterDrucken, so the order of the members is part of its contract.
struct Abschnitte {
  bool hierarchie, daten, soll, zuschlaege, vorfrucht, wirtschaftsduenger, verrechnung;
  bool irgendeiner() const {
    return hierarchie || daten || soll || zuschlaege || vorfrucht || wirtschaftsduenger ||
           verrechnung;
  }
  // The share of the page a sheet may start in.
  double fuellFaktor() const {
    // Each ticked section lowers the limit by its own factor. With daten and verrechnung ticked
    // the result is 0.95 * 0.75 = 0.7125, so on a page whose last row is 60 a sheet may still
    // start above row 42.75. With nothing ticked it stays 1.
    double f = 1;
    if (hierarchie) f *= 0.95;
    if (daten) f *= 0.95;
    if (soll) f *= 0.95;
    if (zuschlaege) f *= 0.9;
    if (vorfrucht) f *= 0.9;
    if (wirtschaftsduenger) f *= 0.95;
    if (verrechnung) f *= 0.75;
    return f;
  }
};

// The page: first and last text row of the settings.
struct Seite {
  double ersteZeile = 0, letzteZeile = 0;
  int links() const { return sp0 * dSpalte; }
  int breite() const { return (sp1 - sp0) * dSpalte; }
};
Seite seite;

// Reads one number from the settings file, which must be open. A missing setting is normal and
// gives 0 without a message; another failure is reported and gives 0 too, so the caller can't tell
// the three apart from the result.
double einstellung(HWND w, LPBTR f, int id) {
  iiTyp satz{};
  satz.iiKey = static_cast<std::int16_t>(id);
  const std::int16_t st = ddHole(B_GET_EQUAL, f, satz, 0, &satz.iiKey, 2);
  if (st == 0) return satz.iiWert;
  if (st != ST_NOT_FOUND) ddMelden(w, st, "ini", f, "einlesenEinstSta");
  return 0;
}

// Sends the finished page to the printer and puts the shared print position back to the left
// margin and the first row. The first row is cut to a whole number, so a setting of 3.5 starts at
// row 3.
void neueSeite() {
  Escape(hDc_Drucker, NEWFRAME, 0, nullptr, nullptr);
  spalte = seite.links();
  zeile = dZeile * static_cast<int>(seite.ersteZeile);
}

// Before every line: a line that would not fit starts a new page.
void platz() {
  // A line may end exactly on the limit. With a row height of 50 and a last row of 60 the limit is
  // 3000: a line at 2950 still fits, one at 2951 goes to a new page.
  if (zeile + dZeile > dZeile * seite.letzteZeile) neueSeite();
}

// One line: its pieces at columns counted from the left margin.
struct Stueck {
  int spalte;
  std::string text;
};
// Draws all pieces at the same height and moves on only afterwards, so the page check has to come
// before the first piece; a check between pieces could split one table row over two pages.
void zeileDrucken(const std::vector<Stueck>& stuecke) {
  platz();
  for (const Stueck& s : stuecke) druckText(seite.links() + s.spalte * dSpalte, zeile, s.text);
  zeile += dZeile;
}
void zeileDrucken(const std::string& text) { zeileDrucken({{0, text}}); }
// Moves the position without a page check. It may pass the page bottom, which does no harm because
// the next zeileDrucken checks before it draws.
void leerzeile() { zeile += dZeile; }

// A text wrapped at blanks to the width of the page, each piece a line.
void langeZeile(const std::string& text) {
  // Collects words with the blanks that follow them, so the double blanks used as separators
  // survive inside a line. The width is measured without the blanks after the new word, so they
  // can't force a break.
  std::string stueck;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t j = text.find(' ', i);
    if (j == std::string::npos) j = text.size();
    std::string wort = text.substr(i, j - i);
    std::size_t k = j;
    while (k < text.size() && text[k] == ' ') ++k;
    const std::string blanks = text.substr(j, k - j);
    // The test for an empty piece lets a word wider than the page through on a line of its own;
    // without it an empty line would be printed first. An empty text prints nothing.
    if (!stueck.empty() && textBreite(stueck + wort) > seite.breite()) {
      zeileDrucken(stueck);
      stueck.clear();
    }
    stueck += wort + blanks;
    i = k;
  }
  if (!stueck.empty()) zeileDrucken(stueck);
}

// Formats with one decimal for the yield and nutrient figures; zwei does the same with two for the
// factors of the N accounting.
std::string eins(float v) {
  char t[32] = {};
  FloatToText1(t, &v, 1, 1, sizeof t);
  return t;
}
std::string zwei(float v) {
  char t[32] = {};
  FloatToText1(t, &v, 1, 2, sizeof t);
  return t;
}

// ---- sections ----

void daten(HWND dlg, const std::string& key) {
  faRecordTyp fa{};
  textInFeld(fa.faKey, key);
  const std::int16_t st = ddHole(B_GET_EQUAL, ddF1->faF, fa, 0, fa.faKey, 11);
  if (st != 0) {
    // A crop without a data record is no error, so the section just stays empty. The caller adds
    // its blank line either way.
    if (st != ST_NOT_FOUND) ddMelden(dlg, st, "RX_FRDAT.c", ddF1->faF, "druckFruchtartDaten");
    return;
  }
  std::string t = std::to_string(fa.faErtrag) + " " + feldText(fa.faEinh) +
                  (fa.faAbfuhr1 ? "; wird geerntet" : "; wird nicht geerntet") +
                  ";  Korn:Stroh = 1:" + eins(fa.faFaktErtragAlt) + ";   " +
                  feldText(fa.faGruppe) + ";   ";
  if (fa.faAcker) t += "Ackerbau;   ";
  if (fa.faGruen) t += "Grünland;   ";
  if (fa.faZwf) t += "Zwischenfrucht;   ";
  langeZeile(t);
  leerzeile();
  const struct {
    const char* name;
    const faEntzugTyp& e;
  } zeilen[] = {{"N: ", fa.faN}, {"P: ", fa.faP}, {"K: ", fa.faK}, {"Mg: ", fa.faMg}};
  for (const auto& z : zeilen)
    zeileDrucken(std::string(z.name) + eins(z.e.entzug) + " : " + eins(z.e.rueckl) + " : " +
                 eins(z.e.entzugAlt));
  // The list is filled from the front, and the first entry with an empty key ends it.
  for (const faEntzugZTyp& z : fa.faZNs) {
    if (z.enNs[0] == 0) break;
    zeileDrucken(feldText(z.enNs) + eins(z.entzug) + " : " + eins(z.rueckl) + " : " +
                 eins(z.entzugAlt));
  }
}

// Builds two lists, first the crops below, then those above. The list is zeroed and seeded with
// the crop itself for each direction, because the helper extends what it finds there; reusing the
// first list would mix the two directions.
void hierarchie(HWND dlg, const std::string& key) {
  constexpr int kKapazitaet = 50;
  for (bool unter : {true, false}) {
    KEYTYP liste[kKapazitaet] = {};
    einfuegenInKeyList(dlg, liste, key.c_str(), kKapazitaet);
    if (unter)
      untergeordneteInKeyList(dlg, liste, kKapazitaet, ddF1);
    else
      uebergeordneteInKeyList(dlg, liste, kKapazitaet, ddF1);
    std::string t = unter ? "Untergeordnete:  " : "Übergeordnete:  ";
    // Entry 0 is the crop itself and is left out. The first empty key ends the list, so up to 49
    // related crops are printed, and with none the label stands alone.
    for (int i = 1; i < kKapazitaet && liste[i].key[0] != 0; ++i) t += keyText(liste[i]) + ", ";
    langeZeile(t);
  }
}

// Returns whether anything was printed, so that blatt adds a blank line only after a real section.
bool soll(HWND dlg, const std::string& key) {
  nsoRecordTyp r{};
  textInFeld(r.nsoFaKey, key);
  const std::int16_t st = ddHole(B_GET_EQUAL, ddF1->nsoF, r, 0, r.nsoFaKey, 11);
  if (st != 0) {
    if (st != ST_NOT_FOUND) ddMelden(dlg, st, "RX_NSOLL.c", ddF1->nsoF, "druckFruchtartDaten");
    return false;
  }
  zeileDrucken({{0, "N-Soll:"},
                {10, "Geb.   Sor.   BA     So 0   So 1   min 0  min 1  max 0  max 1"}});
  // Walks the eight combinations of the three two-way indexes g, s and b. A combination without a
  // positive first target value counts as not filled in and gets no row.
  for (int g = 0; g < 2; ++g)
    for (int s = 0; s < 2; ++s)
      for (int b = 0; b < 2; ++b) {
        const nsoSollTyp& c = r.nsoGeb[g].nsoSor[s].nsoBod[b];
        if (c.soll[0] <= 0) continue;
        char t[96] = {};
        for (int o : {g, s, b}) {
          buchstabeFuer(dlg, t, sizeof t, o);
          std::strncat(t, "    ", sizeof t - std::strlen(t) - 1);
        }
        const int v[6] = {c.soll[0], c.soll[1], c.min[0], c.min[1], c.max[0], c.max[1]};
        // These are the character positions where the next heading starts, counted from the start
        // of the heading text: "So 1" begins at 28, "min 0" at 35, "max 1" at 56. The last value
        // has nothing after it, hence the 0. A change to the heading has to be carried over here.
        const int breite[6] = {28, 35, 42, 49, 56, 0};
        for (int i = 0; i < 6; ++i) anhaengen(dlg, t, sizeof t, v[i], breite[i]);
        zeileDrucken({{10, t}});
      }
  return true;
}

bool zuschlaege(HWND dlg, const std::string& key) {
  nzsRecordTyp r{};
  textInFeld(r.nzsFaKey, key);
  const std::int16_t st = ddHole(B_GET_EQUAL, ddF1->nzsF, r, 0, r.nzsFaKey, 11);
  if (st != 0) {
    if (st != ST_NOT_FOUND) ddMelden(dlg, st, "RX_NZUSC.c", ddF1->nzsF, "druckFruchtartDaten");
    return false;
  }
  zeileDrucken({{0, "N-Zuschläge:"}, {20, "bis"}, {40, "Gabe 1"}, {60, "Gabe 2"}});
  if (r.nzsErtrag[0].nzsWert != 0) {
    // Yield steps are stored without gaps, so a value of 0 ends the table before its sixth row.
    // The word "Ertrag" stands only beside the first.
    for (int i = 0; i < 6 && r.nzsErtrag[i].nzsWert != 0; ++i)
      zeileDrucken({{0, i == 0 ? "Ertrag" : ""},
                    {20, std::to_string(r.nzsErtrag[i].nzsWert)},
                    {40, std::to_string(r.nzsErtrag[i].nzsGabe[0])},
                    {60, std::to_string(r.nzsErtrag[i].nzsGabe[1])}});
  }
  const struct {
    const char* gruppe;
    const char* name;
    const nzsGrundTyp& w;
  } zeilen[] = {
      {"Boden", "humos", r.nzsBoden[0]},
      {"", "anmoorig", r.nzsBoden[1]},
      {"Bestand", "schwach", r.nzsBestand[0]},
      {"", "stark", r.nzsBestand[1]},
      {"Zwischenfrucht", "Leguminosen", r.nzsZwischenfrucht[0]},
      {"", "Nicht-Leguminosen", r.nzsZwischenfrucht[1]},
      {"Direktsaat", "ja", r.nzsDirektsaat},
  };
  for (const auto& z : zeilen)
    zeileDrucken({{0, z.gruppe},
                  {20, z.name},
                  {40, std::to_string(z.w.nzsGabe[0])},
                  {60, std::to_string(z.w.nzsGabe[1])}});
  return true;
}

// Reads through key 1 from the first record of the crop and stops when a record of another crop,
// the end of the file or an error comes. B_GET_NEXT continues from the position the previous read
// left, so no other read of this file may come between. The headings are printed even when the
// crop has no entries, and the result is always true.
bool vorfrucht(HWND dlg, const std::string& key) {
  std::vector<nzvRecordTyp> v;
  nzvRecordTyp r{};
  char k[11] = {};
  textInFeld(k, key);
  std::int16_t st = ddHole(B_GET_EQUAL, ddF1->nzvF, r, 1, k, 11);
  while (st == 0 && feldText(r.nzvFaKey) == key) {
    v.push_back(r);
    st = ddHole(B_GET_NEXT, ddF1->nzvF, r, 1);
  }
  if (st != 0 && st != ST_NOT_FOUND && st != ST_EOF)
    ddMelden(dlg, st, "RX_NZUVF.c", ddF1->nzvF, "druckFruchtartDaten");
  zeileDrucken("N-Zuschläge Vorfrucht");
  zeileDrucken({{0, "Vorfrucht"}, {12, "ohne Strohbergung"}, {36, "mit Strohbergung"}});
  zeileDrucken({{12, "1.Gabe"}, {24, "2.Gabe"}, {36, "1.Gabe"}, {48, "2.Gabe"}});
  for (const nzvRecordTyp& x : v)
    zeileDrucken({{0, feldText(x.nzvVfFaKey)},
                  {12, std::to_string(x.nzvGabeOB[0])},
                  {24, std::to_string(x.nzvGabeOB[1])},
                  {36, std::to_string(x.nzvGabeMB[0])},
                  {48, std::to_string(x.nzvGabeMB[1])}});
  return true;
}

// Leaves out each term whose factor is 0 and joins the rest with " + ". With only fB1 and a
// zuschlag of 20 set, the text is "B1*" with the factor, then " + 20". All zeros give an empty
// text.
std::string formel(float fMax, float fMin, float fB1, int zuschlag) {
  std::vector<std::string> t;
  if (fMax != 0) t.push_back("max1*" + zwei(fMax));
  if (fMin != 0) t.push_back("min1*" + zwei(fMin));
  if (fB1 != 0) t.push_back("B1*" + zwei(fB1));
  if (zuschlag != 0) t.push_back(std::to_string(zuschlag));
  std::string s;
  for (std::size_t i = 0; i < t.size(); ++i) s += (i ? " + " : "") + t[i];
  return s;
}

bool verrechnung(HWND dlg, const std::string& key) {
  nbeRecordTyp r{};
  textInFeld(r.nbeFaKey, key);
  const std::int16_t st = ddHole(B_GET_EQUAL, ddF1->nbeF, r, 0, r.nbeFaKey, 11);
  if (st != 0) {
    if (st != ST_NOT_FOUND) ddMelden(dlg, st, "RX_NBED.c", ddF1->nbeF, "druckFruchtartDaten");
    return false;
  }
  zeileDrucken("N - Verrechnung der Daten");
  const struct {
    const char* name;
    const char* feld;
  } namen[] = {{"G1a = ", r.nbeBezG1a}, {"G1b = ", r.nbeBezG1b}, {"G2  = ", r.nbeBezG2},
               {"G3  = ", r.nbeBezG3}};
  for (const auto& n : namen)
    if (n.feld[0] != 0) zeileDrucken(std::string(n.name) + feldText(n.feld, 50));
  for (int c = 0; c < 2; ++c) {
    // Block 0 holds the split for all soils, block 1 the one for the soils listed in nbeBaKey. A
    // block whose first limit is below 1 is unused and is skipped with its headings.
    const auto& zeilen = r.nbeBoden[c].nbeAufteilung;
    if (zeilen[0].nbeBis < 1) continue;
    if (c == 0) {
      zeileDrucken("Alle Böden:");
    } else {
      std::string t = "Für Böden:";
      for (int i = 0; i < 15 && r.nbeBaKey[i].nbeBaKey[0] != 0; ++i)
        t += (i ? ", " : " ") + feldText(r.nbeBaKey[i].nbeBaKey);
      langeZeile(t);
    }
    zeileDrucken({{0, "Für B1 <"}, {12, "G1 ="}, {36, "G2 = B2 +"}, {60, "G1a = G1 *"}});
    for (int k = 0; k < 6 && zeilen[k].nbeBis >= 1; ++k) {
      const nbeAufteilungTyp& a = zeilen[k];
      zeileDrucken({{0, std::to_string(a.nbeBis)},
                    {12, formel(a.nbeG1FMax, a.nbeG1FMin, a.nbeG1FB1, a.nbeG1Zuschlag)},
                    {36, formel(a.nbeG2FMax, a.nbeG2FMin, a.nbeG2FB1, a.nbeG2Zuschlag)},
                    {60, a.nbeG1FTeilgabe1 != 0 ? zwei(a.nbeG1FTeilgabe1) : std::string()}});
    }
  }
  if (r.nbeG3[0].nbeErtrag > 0) {
    zeileDrucken({{0, "Für Ertrag <"}, {15, "G3 ="}});
    for (int k = 0; k < 5 && r.nbeG3[k].nbeErtrag != 0; ++k)
      zeileDrucken({{0, std::to_string(r.nbeG3[k].nbeErtrag)},
                    {15, std::to_string(r.nbeG3[k].nbeG3)}});
  }
  return true;
}

// Prints the heading line and the ticked sections of one crop. With no section ticked the sheets
// shrink to one line each, without blank lines, which gives a plain list of crop names.
void blatt(HWND dlg, const Abschnitte& a, const fnRecordTyp& fn) {
  if (zeile >= dZeile * a.fuellFaktor() * seite.letzteZeile)
    neueSeite();
  else if (a.irgendeiner())
    leerzeile();
  std::string kopf = feldText(fn.faKey);
  // Pads the abbreviation to 12 characters so the names line up; a longer one is kept whole, since
  // resize never gets a smaller length than the text has.
  kopf.resize(std::max<std::size_t>(kopf.size(), 12), ' ');
  zeileDrucken(kopf + feldText(fn.faName));
  if (a.fuellFaktor() < 1) leerzeile();
  const std::string key = feldText(fn.faKey);
  if (a.daten) {
    daten(dlg, key);
    leerzeile();
  }
  if (a.hierarchie) {
    hierarchie(dlg, key);
    leerzeile();
  }
  if (a.soll && soll(dlg, key)) leerzeile();
  if (a.zuschlaege && zuschlaege(dlg, key)) leerzeile();
  if (a.vorfrucht && vorfrucht(dlg, key)) leerzeile();
  if (a.verrechnung && verrechnung(dlg, key)) leerzeile();
}

bool an(HWND dlg, int id) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; }

}  // namespace

void faDatenblaetterDrucken(HWND dlg) {
  // The crops, chosen before the job starts: the one of the name list, or
  // after asking, all.
  std::vector<fnRecordTyp> fruechte;
  // The name list decides here, and its text is looked up through key 1, the name key. Cancelling
  // or a failed lookup returns before any printer work has begun.
  const int zeile3302 = ddAuswahl(dlg, 3302);
  if (zeile3302 >= 0) {
    fnRecordTyp r{};
    textInFeld(r.faName, ddZeile(dlg, 3302, zeile3302));
    const std::int16_t st = ddHole(B_GET_EQUAL, ddF1->fnF, r, 1, r.faName, 50);
    if (st != 0) {
      ddMelden(dlg, st, kModul, ddF1->fnF, "auswahlDruckFruchtarten");
      return;
    }
    fruechte.push_back(r);
  } else {
    if (MessageBox(dlg, "Wollen Sie wirklich die Daten für alle Fruchtarten drucken?", "Frage",
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
    fnRecordTyp r{};
    std::int16_t st = ddHole(B_GET_FIRST, ddF1->fnF, r, 0);
    while (st == 0) {
      fruechte.push_back(r);
      st = ddHole(B_GET_NEXT, ddF1->fnF, r, 0);
    }
    if (st != ST_EOF) ddMelden(dlg, st, kModul, ddF1->fnF, "auswahlDruckFruchtarten");
  }

  // Without a settings object of the caller the library keeps its own.
  const bool eigeneIni = ddF1->iiF == nullptr;
  // Lends the library's settings object to ddF1 while the margins are read. einlesenDruckRaender
  // works through ddF1, so the pointer is copied back afterwards in case it was set there.
  if (eigeneIni) ddF1->iiF = ddEigeneDateien.iiF;
  einlesenDruckRaender(dlg, ddF1);
  if (eigeneIni) ddEigeneDateien.iiF = ddF1->iiF;
  seite = Seite{};
  if (ddF1->iiF != nullptr && bOpen2(ddF1->iiF) == 0) {
    seite.ersteZeile = einstellung(dlg, ddF1->iiF, 20808);
    seite.letzteZeile = einstellung(dlg, ddF1->iiF, 20809);
    bClose2(ddF1->iiF);
  }
  if (initDrucker(dlg) == 0) return;
  druckSeiteAnf(dlg, "fr_dat");
  // The control ids must follow the member order of Abschnitte, not the numeric order: 2618 stands
  // before 2616 because vorfrucht comes fifth.
  const Abschnitte a{an(dlg, 2610), an(dlg, 2611), an(dlg, 2613), an(dlg, 2614),
                     an(dlg, 2618), an(dlg, 2616), an(dlg, 2617)};
  struct Datei {
    LPBTR fTyp::*slot;
    std::int16_t code;
  };
  // Only files opened by this call are remembered here, so a file that the caller holds open gets
  // exactly one close for its one extra open.
  std::vector<LPBTR> offen;
  for (Datei d : {Datei{&fTyp::nsoF, QVDB_NSOLL}, {&fTyp::nzsF, QVDB_RX_NZUSC},
                  {&fTyp::nzvF, QVDB_RX_NZUVF}, {&fTyp::nzwF, QVDB_RX_NWIDU},
                  {&fTyp::nbeF, QVDB_RX_NBED}}) {
    // A reference into ddF1, so that assigning f makes the file visible to the section functions,
    // which read through ddF1.
    LPBTR& f = ddF1->*(d.slot);
    if (f == nullptr) {
      LPBTR& eigenes = ddEigeneDateien.*(d.slot);
      eigenes = QVDBCALL(d.code, dlg, eigenes, datPfad, &spM);
      f = eigenes;
      if (f != nullptr && f->geoeffnet > 0) offen.push_back(f);
    } else if (bOpen2(f) == 0) {
      offen.push_back(f);
    }
  }
  // A page too short for a single line still prints, one line a page.
  if (seite.letzteZeile <= seite.ersteZeile) seite.letzteZeile = seite.ersteZeile + 1;
  for (const fnRecordTyp& fn : fruechte) blatt(dlg, a, fn);
  for (LPBTR f : offen) bClose2(f);
  druckSeiteEnde(dlg);
  beendenDruck(dlg);
}
