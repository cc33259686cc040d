// Shared set-up of the tests of the papers of an order: the figures of a
// blend that the papers take, the program's
// print settings, a letterhead, a customer, and small declaration tables.
#pragma once
#include "tests/mix/test_druck_umgebung.h"

#include "mix/kornat.h"
#include "mix/mi_adr.h"
#include "mix/mi_erg.h"
#include "mix/mi_ini.h"
#include "mix/mi_mb.h"
#include "mix/simplex.h"
#include "db/mixrecords.h"

#include <initializer_list>

#pragma GCC visibility push(hidden)

namespace drucktest {

// One row of the component lists: name (forms indented by two blanks),
// kg/ha and percent of the blend.
struct Komponente {
  std::string name;
  double kgHa;
  double prozent;
};

// One cell line of the fertiliser lists.
struct Linie {
  std::string zelle, name;
  double kgHa;
  std::string drehzahl;
};

inline std::string z2(double v, int breite = 0) {
  char t[64];
  std::snprintf(t, sizeof t, "%*.2f", breite, v);
  return t;
}
// A figure with two decimals, as the results show it.
inline ergZahlTyp zahl(double v, int breite = 0) { return {z2(v, breite), std::stod(z2(v))}; }

class Papiere : public Umgebung {
 protected:
  void SetUp() override {
    Umgebung::SetUp();
    for (LPBTR* p : {&naF, &komF, &dumF, &zeF, &mbF, &dnF, &dsF, &dpF, &kopfF, &iiF})
      *p = nullptr;
    f1 = fTyp{};
    mbCreateZaehlerZuruecksetzen();
    ersteZeile = 2;
    ersteSpalte = 5;
    letzteSpalte = 75;
    letzteZeile = 66;
    wbglSeitenumbruch = 200;
    letzteSpalteWa = 60;
    gravimetrisch = 0;
    kgMaxGrav = 0;
    angezeigtZelle = angezeigtDuenger = angezeigtMengeKg = angezeigtMengeProz = 1;
    MitZellbelegung = 1;
    si.ha = 2;
    erg = ergebnisTyp{};
    erg.zpBerechnung = {1996, 3, 7, 14, 5, 9};
    kunde = adresseTyp{};
    textInFeld(kunde.adName, "Hofgut Lindenau");
    textInFeld(kunde.adKdNr, "4711");
    textInFeld(kunde.adStrasse, "Lindenallee 3");
    textInFeld(kunde.adOrt, "37127 Dransfeld");
    std::memset(schlagStr, 0, sizeof schlagStr);
    werte_ = ergWerteTyp{};
    kopfZeile(1, "Raiffeisen-Warengenossenschaft Leinetal eG", 1, 1.5, 1.5);
    kopfZeile(2, "Am Bahnhof 4, 37127 Dransfeld", 1, 1, 1);
  }
  void TearDown() override {
    for (LPBTR* p : {&naF, &komF, &dumF, &zeF, &mbF, &dnF, &dsF, &dpF, &kopfF, &iiF})
      *p = nullptr;
    f1 = fTyp{};
    Umgebung::TearDown();
  }

  void kopfZeile(int nr, const char* text, int ausrichtung, double vorschub, double groesse) {
    kopfTyp k{};
    k.zeNr = static_cast<std::int16_t>(nr);
    textInFeld(k.zeText, text);
    k.zeAusrichtung = static_cast<std::int16_t>(ausrichtung);
    k.zeVorschub = vorschub;
    k.zeGroesse = groesse;
    einfuegen(QVDB_KOPF, kopfF, k);
  }

  // The fertiliser lines and totals as the results show them.
  void duengerLinien(const std::vector<Linie>& l) {
    werte_.linien.clear();
    for (const Linie& x : l) werte_.linien.push_back({x.zelle, x.name, zahl(x.kgHa, 8), {x.drehzahl, 0}});
  }
  void werte(double gesamtDt, double dtHa, double preisHa, double preisDt, double dichte,
             double zeit) {
    werte_.gesamtDt = zahl(gesamtDt);
    werte_.gesamtDtHa = zahl(dtHa);
    werte_.preisHa = zahl(preisHa);
    werte_.preisDt = zahl(preisDt);
    werte_.dichte = zahl(dichte);
    werte_.zeit = zahl(zeit);
    werte_.flaeche = zahl(si.ha);
  }
  // The batch size as typed (with a decimal comma, say) and "gleichmäßig".
  void charge(const char* dt, bool gleichmaessig) {
    werte_.charge = std::string(dt).substr(0, 9);
    std::string punkt = dt;
    for (char& c : punkt)
      if (c == ',') c = '.';
    werte_.chargeDt = std::atof(punkt.c_str());
    werte_.gleichmaessig = gleichmaessig;
  }
  void komponenten(const std::vector<Komponente>& k) {
    werte_.komponenten.clear();
    for (const Komponente& x : k)
      werte_.komponenten.push_back({x.name, zahl(x.kgHa, 8), zahl(x.prozent, 8), {}});
  }
  // A component row as the results show a nutrient the blend lacks.
  void ohneMenge(const std::string& name) {
    werte_.komponenten.push_back({name, {}, {}, {}});
  }
  // The figures the papers take.
  const ergWerteTyp& ergebnis() const { return werte_; }

  // ---- small master data of the declaration ----
  void naehrstoff(const char* key, const char* name, int dl2) {
    naRecordTyp r{};
    textInFeld(r.naKey, key);
    textInFeld(r.naehrstoff, name);
    r.naNr = ++naNr_;
    r.naDl1 = 1;
    r.naDl2 = static_cast<std::int16_t>(dl2);
    einfuegen(QVDB_NAHRSTFF, naF, r);
  }
  void form(const char* key, int nr, const char* name) {
    komRecordTyp r{};
    textInFeld(r.komKey, key);
    r.komNr = static_cast<std::int16_t>(nr);
    textInFeld(r.komName, name);
    einfuegen(QVDB_KOMPNNTN, komF, r);
  }
  struct TypZeile {
    const char* naehrst;
    double menge;
    std::initializer_list<int> formen;
  };
  void typ(int nr, const char* name, std::initializer_list<TypZeile> z) {
    deklNTyp r{};
    r.nr = static_cast<std::int16_t>(nr);
    textInFeld(r.name, name);
    int i = 0;
    for (const TypZeile& t : z) {
      textInFeld(r.dNN[i].naehrst, t.naehrst);
      r.dNN[i].menge = t.menge;
      int j = 0;
      for (int f : t.formen) r.dNN[i].dNnf[j++] = {static_cast<std::int16_t>(f), 1};
      ++i;
    }
    einfuegen(QVDB_DEKLN, dnF, r);
  }
  void spurenelement(const char* key, double menge) {
    deklNSTyp r{};
    textInFeld(r.naehrst, key);
    r.menge = menge;
    einfuegen(QVDB_DEKLS, dsF, r);
  }
  void phosphatRegel(int nr, const char* aussage, std::initializer_list<int> formen) {
    deklPTyp r{};
    r.nr = static_cast<std::int16_t>(nr);
    textInFeld(r.name, aussage);
    int i = 0;
    for (int f : formen) r.loesl[i++] = {static_cast<std::int16_t>(f), 40.0f};
    einfuegen(QVDB_DEKLP, dpF, r);
  }
  // The declaration tables of the tests: three types, zinc as trace
  // element, the phosphate rule of the NPK type.
  void deklarationsDaten() {
    naehrstoff("N", "Stickstoff", 1);
    naehrstoff("P2O5", "Phosphat", 1);
    naehrstoff("K2O", "Kaliumoxid", 1);
    naehrstoff("MgO", "Magnesiumoxid", 1);
    naehrstoff("S", "Schwefel", 1);
    naehrstoff("Na", "Natrium", 0);
    naehrstoff("Cl", "Chlorid", 0);
    naehrstoff("CaO", "Calciumoxid", 0);
    naehrstoff("Zn", "Zink", 0);
    form("N", 1, "Nitratstickstoff");
    form("N", 2, "Ammoniumstickstoff");
    form("P2O5", 1, "neutral-ammoncitratlösliches Phosphat, bewertet als P2O5");
    form("P2O5", 2, "wasserlösliches Phosphat");
    form("MgO", 1, "Gesamtmagnesiumoxid");
    form("MgO", 2, "wasserlösliches Magnesiumoxid");
    typ(210, "K-Dünger", {{"K2O", 10, {}}});
    typ(101, "NPK-Dünger", {{"N", 3, {1, 2}}, {"P2O5", 5, {}}, {"K2O", 5, {}}});
    typ(105, "NK-Dünger", {{"N", 3, {1, 2}}, {"K2O", 5, {}}});
    spurenelement("Zn", 0.01);
    phosphatRegel(101, "NAMEN", {1, 2});
    oeffnen();
  }
  // The files the results dialog has open when it prints.
  void oeffnen() {
    for (std::int16_t code : {QVDB_NAHRSTFF, QVDB_KOMPNNTN, QVDB_DUENGEMI, QVDB_DEKLN,
                              QVDB_DEKLS, QVDB_DEKLP})
      ASSERT_NE(kornatOeffne(fenster, code), nullptr) << code;
  }
  // The blend of the declaration's example: 15 + 15 + 15 with sodium.
  std::vector<Komponente> npkMitNatrium(double cl = 12) {
    return {{"N", 61.6, 15.4},
            {"  Nitratstickstoff", 28, 7},
            {"  Ammoniumstickstoff", 33.6, 8.4},
            {"P2O5", 60.8, 15.2},
            {"  neutral-ammoncitratlösliches Phosphat, bewertet als P2O5", 56, 14},
            {"  wasserlösliches Phosphat", 48.4, 12.1},
            {"K2O", 63.6, 15.9},
            {"MgO", 6, 1.5},
            {"S", 4, 1},
            {"Na", 12.4, 3.1},
            {"Cl", cl * 4, cl},
            {"CaO", 8, 2}};
  }

  // x of column c counted from the left margin of the tests (5).
  static int sx(double c) { return static_cast<int>((5 + c) * 30); }

 private:
  std::int16_t naNr_ = 0;
  ergWerteTyp werte_;
};

}  // namespace drucktest

#pragma GCC visibility pop
