// The billing, mixing-book and customer lists of the billing dialog.
#include "mix/mi_abrdr.h"

#include "common/druck.h"
#include "common/mda_allg.h"
#include "mix/dpl_druck.h"
#include "mix/kornat.h"
#include "mix/mi_abr.h"
#include "mix/mi_adr.h"
#include "mix/mi_erg.h"
#include "mix/mi_hilfe.h"
#include "mix/mi_ini.h"
#include "mix/mi_mauf.h"
#include "mix/mi_mb.h"
#include "tool/feldtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kGesamt = "gesamt";

bool periodeGesetzt() { return monatVon[0] != '\0' && monatBis[0] != '\0'; }

std::string monat7(const char* zp) { return std::string(zp, strnlen(zp, 7)); }

bool nachBis(const std::string& monat) { return monat.compare(monatBis) > 0; }

void bei(double c, const std::string& t) { druckText(spaltePx(c), zeile, t); }

// The leading number of a quantity text; a decimal comma counts.
double fuehrendeZahl(const char* feld, std::size_t breite) {
  std::string t = feldText(feld, breite);
  commaToPoint(t.data());
  const char* b = t.c_str();
  while (*b == ' ') ++b;
  if (*b == '+') ++b;
  const char* e = b;
  if (*e == '-') ++e;
  while ((*e >= '0' && *e <= '9') || *e == '.') ++e;
  double v = 0;
  std::from_chars(b, e, v);
  return v;
}

// A job for the next page: the printer is taken once per list and each page
// is a job of its own.
bool druckerHolen(HWND dlg) {
  if (hDc_Drucker == 0 && initDrucker(dlg) == 0) return false;
  initF1();
  druckRaender(ersteZeile, ersteSpalte, letzteSpalte);
  return true;
}

void zeitraumDrucken(const char* von, const char* bis) {
  std::string t = std::string("Zeitraum: ") + von;
  if (bis != nullptr && bis[0] != '\0') t += std::string(" - ") + bis;
  bei(0, t);
}

int seitenEnde() { return seitenEndePx(letzteZeile); }

// The row after which a page ends; a list of many rows checks it before
// each row.
bool seiteVoll(int reserve) { return zeile > seitenEnde() - reserve * dZeile; }

// ---- the billing ----

std::string abrVon, abrBis;

void druckSeiteAnfAbr(HWND dlg, const char* von, const char* bis) {
  if (!druckerHolen(dlg)) return;
  druckSeiteAnf(dlg, "mi_abr");
  doppelLinie(dlg);
  zeileVor(2);
  druckText(spalte, zeile, "M I S C H B U C H  -  A B R E C H N U N G");
  datumUndUhrzeitDrucken(dlg);
  zeileVorAuf(1.5);
  linieDrucken(dlg);
  zeileVor(2);
  zeitraumDrucken(von, bis);
  zeileVorAuf(1.5);
  linieDrucken(dlg);
  zeileVorAuf(1.5);
  bei(0, "Düngemittel");
  bei(31, "Menge [dt]");
  zeileVor(1);
  abrVon = von;
  abrBis = bis != nullptr ? bis : "";
}

void druckSeiteEndeAbr(HWND dlg) {
  if (hDc_Drucker == 0) return;
  zeileVor(2);
  linieDrucken(dlg);
  zeileVorAuf(0.3);
  linieDrucken(dlg);
  druckSeiteEnde(dlg);
}

void druckDumAbr(HWND dlg, const std::string& name, double menge) {
  if (hDc_Drucker == 0) return;
  if (seiteVoll(5)) {
    druckSeiteEndeAbr(dlg);
    const std::string von = abrVon, bis = abrBis;
    druckSeiteAnfAbr(dlg, von.c_str(), bis.c_str());
  }
  if (name == kGesamt) {
    // A rule below the last fertiliser, the total just under it.
    zeileVorAuf(1.2);
    linieDrucken(dlg);
    zeileVorAuf(0.3);
  } else {
    zeileVor(1);
  }
  bei(0, name);
  bei(30, zahl2(menge, 12));
}

// The totals of the period: the fertilisers in the order first met, then
// "gesamt".
struct summenTyp {
  std::vector<abrTyp> zeilen{{kGesamt, 0}};
  void addieren(const std::string& name, double menge) {
    if (!(menge > 0)) return;
    if (name == kGesamt) {
      zeilen[0].menge += menge;
      return;
    }
    for (std::size_t i = 1; i < zeilen.size(); ++i)
      if (zeilen[i].dum == name) {
        zeilen[i].menge += menge;
        return;
      }
    zeilen.push_back({name, menge});
  }
};

// ---- the mixing book ----

void druckSeiteAnfMb(HWND dlg, const char* von, const char* bis) {
  if (!druckerHolen(dlg)) return;
  druckSeiteAnf(dlg, "Mischbuch");
  doppelLinie(dlg);
  zeileVor(2);
  druckText(spalte, zeile, "M I S C H B U C H");
  datumUndUhrzeitDrucken(dlg);
  zeileVorAuf(1.5);
  linieDrucken(dlg);
  zeileVor(2);
  zeitraumDrucken(von, bis);
  zeileVorAuf(1.5);
  linieDrucken(dlg);
  zeileVorAuf(1.5);
}

void neueMbSeite(HWND dlg) {
  druckSeiteEndeAbr(dlg);
  druckSeiteAnfMb(dlg, monatVon, monatBis);
}

void druckMb(HWND dlg, const mbTyp& m) {
  if (hDc_Drucker == 0) return;
  if (seiteVoll(5)) neueMbSeite(dlg);
  zeileVor(1);
  bei(0, feldText(m.mbZpStr.jahr, 20));
  bei(22, feldText(m.mbName));
  bei(62, feldText(m.mbKdNr));
  zeileVor(1);
  bei(0, "theo.Menge: " + feldText(m.mbTheoMen));
  bei(27, "tats.Menge: " + feldText(m.mbTatsMen));
  bei(54, "Nr: " + feldText(m.mbLsNr));
  const int links = (sp1 - 65) * dSpalte;
  int x = links;
  bool neueZeile = true;
  for (const mbDumTyp& d : m.mbDum) {
    if (d.mbDumName[0] == '\0') continue;
    if (neueZeile || x > (sp1 - 10) * dSpalte) {
      // Room for the row and the closing rules below it.
      if (seiteVoll(4)) neueMbSeite(dlg);
      zeileVor(1);
      x = links;
      neueZeile = false;
    }
    druckText(x, zeile, feldText(d.mbDumName));
    x += 24 * dSpalte;
    druckText(x, zeile, zahl2(d.mbDumMenge, 6));
    x += 7 * dSpalte;
  }
  zeileVorAuf(0.5);
}

// ---- the customer's deliveries ----

struct geliefertTyp {
  char naKey[11];
  double menge;   // kg of the current delivery
  double gesamt;  // kg of the period
  bool markiert;
};
constexpr std::size_t kGeliefertMax = 50;
std::vector<geliefertTyp> geliefert;

void fuellenGeliefert(HWND dlg) {
  geliefert.clear();
  if (naF == nullptr) return;
  naRecordTyp n{};
  char k[256] = {};
  std::int16_t st = btrvAufruf(B_GET_FIRST, naF, &n, sizeof n, k, 2);
  while (st == 0) {
    if (n.naDl1 > 0 && geliefert.size() < kGeliefertMax) {
      geliefertTyp g{};
      std::memcpy(g.naKey, n.naKey, sizeof g.naKey);
      g.naKey[sizeof g.naKey - 1] = '\0';
      geliefert.push_back(g);
    }
    n = naRecordTyp{};
    st = btrvAufruf(B_GET_NEXT, naF, &n, sizeof n, k, 2);
  }
  if (st != 9) btrvMelden(dlg, st, "mi_abr.c", naF, "fuellenGeliefert");
}

// The fertiliser of the name into dumRecord; false when it is not found.
bool duenger(HWND dlg, const char* name) {
  dumRecord = dumRecordTyp{};
  textInFeld(dumRecord.dumName, feldText(name, 30));
  if (sucheDum(dlg, &f1) != 0 || dumF == nullptr) return false;
  std::memcpy(&dumRecord, dumF->DBuf, sizeof dumRecord);
  return true;
}

geliefertTyp* geliefertFuer(const char* naKey) {
  const std::string key = feldText(naKey, 11);
  for (geliefertTyp& g : geliefert)
    if (key == g.naKey) return &g;
  return nullptr;
}

int seiteKd = 1;
bool mitSchlag = false, mitDuenger = false, mitKgHa = false;

// One amount per nutrient column, 10 characters each, after a label of 17.
// A row wider than the margins goes on under the label, so that each
// column stays below its nutrient.
std::vector<std::string> tabellenZeilen(std::string titel, const std::vector<std::string>& zellen) {
  const int jeZeile = std::max(1, (sp1 - sp0 - 17) / 10);
  std::vector<std::string> zeilen;
  titel.resize(17, ' ');
  std::string z = titel;
  int n = 0;
  for (const std::string& c : zellen) {
    if (n == jeZeile) {
      zeilen.push_back(z);
      z = std::string(17, ' ');
      n = 0;
    }
    z += c;
    ++n;
  }
  zeilen.push_back(z);
  for (std::string& t : zeilen) t.erase(t.find_last_not_of(' ') + 1);
  return zeilen;
}

std::vector<std::string> mengenZeilen(const std::string& titel, bool gesamt, double faktor) {
  std::vector<std::string> zellen;
  for (const geliefertTyp& g : geliefert)
    zellen.push_back(zahl2((gesamt ? g.gesamt : g.menge) * faktor, 10));
  return tabellenZeilen(titel, zellen);
}

int zeilenBreite() { return (sp1 - sp0) * dSpalte; }

void druckMbKdNs(HWND dlg) {
  if (hDc_Drucker == 0) return;
  std::vector<std::string> zellen;
  for (const geliefertTyp& g : geliefert) {
    std::string t = g.naKey;
    zellen.push_back(std::string(t.size() < 10 ? 10 - t.size() : 1, ' ') + t);
  }
  for (const std::string& z : tabellenZeilen("", zellen)) {
    zeileVor(1);
    bei(0, z);
  }
  zeileVorAuf(1.2);
  linieDrucken(dlg);
}

void druckSeiteAnfMbKd(HWND dlg, const char* von, const char* bis, int seite) {
  if (!druckerHolen(dlg)) return;
  druckSeiteAnf(dlg, "Mischbuch-Kunde");
  doppelLinie(dlg);
  zeileVorAuf(0.5);
  druckKopf(dlg, &f1);
  linieDrucken(dlg);
  zeileVorAuf(1.5);
  druckText(spalte, zeile, "G E L I E F E R T E   D Ü N G E M I T T E L");
  datumUndUhrzeitDrucken(dlg);
  zeileVorAuf(1.5);
  spalte = spaltePx(0);
  adresseDrucken(dlg);
  zeileVorAuf(1.5);
  bei(0, "Mengen in kg Nährstoff");
  bei(sp1 - sp0 - 10, "Seite " + std::to_string(seite));
  zeileVor(1);
  zeitraumDrucken(von, bis);
  zeileVorAuf(1.5);
  linieDrucken(dlg);
}

// The continuation line, the closing rules and the next page's head.
void kdNeueSeite(HWND dlg) {
  const int x = spalte;
  zeileVor(1);
  bei(0, "Fortsetzung auf Seite " + std::to_string(seiteKd + 1));
  druckSeiteEndeAbr(dlg);
  druckSeiteAnfMbKd(dlg, monatVon, monatBis, ++seiteKd);
  druckMbKdNs(dlg);
  spalte = x;
}

// Before every row of a delivery, wrapped pieces included: a row that
// would leave no room for the continuation line and the closing rules
// starts the next page.
void kdZeileVor(HWND dlg) {
  if (seiteVoll(5)) kdNeueSeite(dlg);
  zeileVor(1);
}

// A row of the list from column c, wrapped to the margin.
void kdZeile(HWND dlg, double c, const std::string& text) {
  spalte = spaltePx(c);
  kdZeileVor(dlg);
  if (hDc_Drucker == 0) return;
  langeZeileDrucken(dlg, hDc_Drucker, text.c_str(), zeilenBreite() - static_cast<int>(c * dSpalte),
                    [dlg] { kdZeileVor(dlg); });
}

// The rows of a table, each checking the page bottom.
void kdZeilen(HWND dlg, const std::vector<std::string>& zeilen) {
  for (const std::string& z : zeilen) {
    kdZeileVor(dlg);
    bei(0, z);
  }
}

void druckMbKdNsMenge(HWND dlg, const mbTyp& m) {
  if (hDc_Drucker == 0) return;
  kdZeilen(dlg, mengenZeilen(feldText(m.mbZpStr.jahr, 10), false, 1));
}

// The delivered amounts over the order's area: the theoretical quantity
// over the rate. An entry without a rate has no such row.
// The order's area, 0 when the entry has no rate or no quantity.
double kdFlaeche(const mbTyp& m) {
  const double theo = fuehrendeZahl(m.mbTheoMen, sizeof m.mbTheoMen);
  return m.mbKgProHa > 0 && theo > 0 ? theo / m.mbKgProHa : 0;
}

void druckMbKdNsMengeHa(HWND dlg, const mbTyp& m) {
  if (hDc_Drucker == 0 || !mitKgHa) return;
  const double flaeche = kdFlaeche(m);
  if (!(flaeche > 0)) return;
  kdZeilen(dlg, mengenZeilen("           kg/ha:", false, 1 / flaeche));
}

// The fertilisers with their shares, one row each as printed; a row
// breaks between two of them.
std::vector<std::string> duengerZeilen(const mbTyp& m) {
  const int breite = zeilenBreite() - 17 * dSpalte;
  std::vector<std::string> zeilen;
  std::string z;
  for (const mbDumTyp& d : m.mbDum) {
    if (d.mbDumName[0] == '\0') continue;
    const std::string eintrag = feldText(d.mbDumName) + " " + zahl2(d.mbDumMenge) + " %";
    if (!z.empty() && textBreite(z + ", " + eintrag + ",") > breite) {
      zeilen.push_back(z + ",");
      z.clear();
    }
    z += (z.empty() ? "" : ", ") + eintrag;
  }
  if (!z.empty()) zeilen.push_back(z);
  return zeilen;
}

bool mitSchlagZeile(const mbTyp& m) {
  return mitSchlag && feldText(m.mbSchlag).find_first_not_of(' ') != std::string::npos;
}

// A delivery that does not fit below the rows already on the page starts
// the next one, so that its date stands above its figures; one longer
// than a page goes on row by row.
void kdPlatzFuer(HWND dlg, const mbTyp& m, bool ersteAufSeite) {
  if (hDc_Drucker == 0 || ersteAufSeite) return;
  std::size_t reihen = mengenZeilen("", false, 1).size();
  if (mitKgHa && kdFlaeche(m) > 0) reihen *= 2;
  if (mitDuenger) reihen += duengerZeilen(m).size();
  if (mitSchlagZeile(m)) ++reihen;
  if (seiteVoll(5 + static_cast<int>(reihen) - 1)) kdNeueSeite(dlg);
}

void druckMbKdNsDum(HWND dlg, const mbTyp& m) {
  if (hDc_Drucker == 0) return;
  if (mitDuenger)
    for (const std::string& z : duengerZeilen(m)) kdZeile(dlg, 17, z);
  if (mitSchlagZeile(m)) kdZeile(dlg, 17, "Schlag: " + feldText(m.mbSchlag));
  zeileVorAuf(0.5);
}

void druckMbKdNsMengeGes(HWND dlg) {
  if (hDc_Drucker == 0) return;
  const std::vector<std::string> z = mengenZeilen("Gesamtmenge", true, 1);
  // The rule and every row of the total on one page.
  if (seiteVoll(3 + static_cast<int>(z.size()))) {
    zeileVor(1);
    bei(0, "Fortsetzung auf Seite " + std::to_string(seiteKd + 1));
    druckSeiteEndeAbr(dlg);
    druckSeiteAnfMbKd(dlg, monatVon, monatBis, ++seiteKd);
    druckMbKdNs(dlg);
  }
  zeileVorAuf(1.2);
  linieDrucken(dlg);
  zeileVorAuf(0.3);
  for (std::size_t i = 0; i < z.size(); ++i) {
    if (i > 0) zeileVor(1);
    bei(0, z[i]);
  }
}

// Walks the book's entries of the period in time order.
template <class F>
void mbImZeitraum(HWND dlg, F&& f) {
  mbTyp m{};
  char k[256] = {};
  std::memcpy(k, monatVon, strnlen(monatVon, 7));
  std::int16_t st = btrvAufruf(B_GET_GE, mbF, &m, sizeof m, k, 1);
  while (st == 0 && !nachBis(monat7(m.mbZpStr.jahr))) {
    f(m);
    m = mbTyp{};
    st = btrvAufruf(B_GET_NEXT, mbF, &m, sizeof m, k, 1);
  }
  if (st != 0 && st != 9) btrvMelden(dlg, st, "druck.c", mbF, "abrDruckMischbuch");
}

void druckZeitpunkt() { erg.zpBerechnung = aktuelleZeit(); }

// The head of the list: the address of the number whose deliveries it
// prints, read into its own buffer; a number without one stands alone.
void kundeDerNummer(HWND dlg, const std::string& kdNr) {
  kunde = adresseTyp{};
  textInFeld(kunde.adKdNr, kdNr);
  if (adF == nullptr) return;
  adresseTyp a{};
  char k[256] = {};
  textInFeld(k, sizeof a.adKdNr, kdNr.c_str());
  const std::int16_t st = btrvAufruf(B_GET_EQUAL, adF, &a, sizeof a, k, 1);
  if (st == 0)
    kunde = a;
  else if (st != 4)
    btrvMelden(dlg, st, "mi_abr.c", adF, "abrDruckKd");
}

}  // namespace

void abrDruckS(HWND dlg) { abrDruck(dlg, false); }
void abrDruckM(HWND dlg) { abrDruck(dlg, true); }

void abrDruck(HWND dlg, bool monatlich) {
  if (!periodeGesetzt()) return;
  druckZeitpunkt();
  if (!druckerHolen(dlg)) return;
  summenTyp summen;
  std::string offen;  // the month of the open monthly page
  int seiten = 0;
  abTyp r{};
  char k[256] = {};
  std::memcpy(k, monatVon, strnlen(monatVon, 7));
  std::int16_t st = btrvAufruf(B_GET_GE, abF, &r, sizeof r, k, 1);
  while (st == 0) {
    const std::string monat = monat7(r.abZpStr.jahr);
    if (nachBis(monat)) break;
    const std::string name = feldText(r.abDumName);
    if (monatlich) {
      if (monat != offen) {
        if (!offen.empty()) druckSeiteEndeAbr(dlg);
        druckSeiteAnfAbr(dlg, monat.c_str(), "");
        offen = monat;
        ++seiten;
      }
      druckDumAbr(dlg, name, r.abDumMen);
    }
    summen.addieren(name, r.abDumMen);
    r = abTyp{};
    st = btrvAufruf(B_GET_NEXT, abF, &r, sizeof r, k, 1);
  }
  if (st != 0 && st != 9) btrvMelden(dlg, st, "druck.c", abF, "abrDruck");
  if (!offen.empty()) druckSeiteEndeAbr(dlg);
  if (!monatlich || seiten > 1) {
    druckSeiteAnfAbr(dlg, monatVon, monatBis);
    for (std::size_t i = 1; i < summen.zeilen.size(); ++i)
      druckDumAbr(dlg, summen.zeilen[i].dum, summen.zeilen[i].menge);
    druckDumAbr(dlg, kGesamt, summen.zeilen[0].menge);
    druckSeiteEndeAbr(dlg);
  }
  beendenDruck(dlg);
}

void abrDruckMischbuch(HWND dlg) {
  if (!periodeGesetzt()) return;
  druckZeitpunkt();
  druckSeiteAnfMb(dlg, monatVon, monatBis);
  if (hDc_Drucker == 0) return;
  mbImZeitraum(dlg, [&](const mbTyp& m) { druckMb(dlg, m); });
  druckSeiteEndeAbr(dlg);
  beendenDruck(dlg);
}

void abrDruckKd(HWND dlg) {
  if (!periodeGesetzt()) return;
  druckZeitpunkt();
  char nr[20] = {};
  GetDlgItemText(dlg, ID_AB_KDNR, nr, sizeof nr);
  const std::string kdNr = feldText(nr, sizeof nr);
  kundeDerNummer(dlg, kdNr);
  mitSchlag = IsDlgButtonChecked(dlg, ID_AB_SCHLAG) != 0;
  mitDuenger = IsDlgButtonChecked(dlg, ID_AB_DUENGEMI) != 0;
  mitKgHa = IsDlgButtonChecked(dlg, ID_AB_KGHA) != 0;
  seiteKd = 1;
  druckSeiteAnfMbKd(dlg, monatVon, monatBis, seiteKd);
  if (hDc_Drucker == 0) return;
  fuellenGeliefert(dlg);
  const auto vomKunden = [&](const mbTyp& m) { return feldText(m.mbKdNr) == kdNr; };

  // Only the nutrients that were delivered get a column.
  mbImZeitraum(dlg, [&](const mbTyp& m) {
    if (!vomKunden(m)) return;
    for (const mbDumTyp& d : m.mbDum) {
      if (d.mbDumName[0] == '\0' || !duenger(dlg, d.mbDumName)) continue;
      for (const dumNaTyp& n : dumRecord.dumNa)
        if (geliefertTyp* g = n.naKey[0] != '\0' ? geliefertFuer(n.naKey) : nullptr) g->markiert = true;
    }
  });
  std::erase_if(geliefert, [](const geliefertTyp& g) { return !g.markiert; });
  druckMbKdNs(dlg);

  int seiteDerLetzten = 0;  // the page the last delivery ended on
  mbImZeitraum(dlg, [&](const mbTyp& m) {
    if (!vomKunden(m)) return;
    double q = fuehrendeZahl(m.mbTatsMen, sizeof m.mbTatsMen);
    if (q == 0) q = fuehrendeZahl(m.mbTheoMen, sizeof m.mbTheoMen);
    for (geliefertTyp& g : geliefert) g.menge = 0;
    for (const mbDumTyp& d : m.mbDum) {
      if (d.mbDumName[0] == '\0' || !duenger(dlg, d.mbDumName)) continue;
      for (const dumNaTyp& n : dumRecord.dumNa) {
        geliefertTyp* g = n.naKey[0] != '\0' ? geliefertFuer(n.naKey) : nullptr;
        if (g == nullptr) continue;
        const double kg = q * d.mbDumMenge * n.naAnt / 10000;
        g->menge += kg;
        g->gesamt += kg;
      }
    }
    kdPlatzFuer(dlg, m, seiteKd != seiteDerLetzten);
    druckMbKdNsMenge(dlg, m);
    druckMbKdNsMengeHa(dlg, m);
    druckMbKdNsDum(dlg, m);
    seiteDerLetzten = seiteKd;
  });
  druckMbKdNsMengeGes(dlg);
  druckSeiteEndeAbr(dlg);
  beendenDruck(dlg);
}
