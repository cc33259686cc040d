// The nutrient demand of a plan through the plain calculation, on master
// data held in memory.
#include "planning/dpl_kontext.h"
#include "planning/dpl_plan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

// Runs planBerechnen on a small fertiliser plan and checks uptake, return, demand and manure
// credit per crop and nutrient against figures worked out by hand. The three builders below fill
// single records, Stammdaten holds them in maps, and quellen() hands them to the plan as lookup
// callbacks, so no data file is read. beispiel() supplies the input, which the tests take as it is
// or alter in one or two places. Messages the plan reports land in Stammdaten::boxen, where a test
// can check that a case was reported or stayed silent.
faRecordTyp frucht(const char* key, faEntzugTyp n, faEntzugTyp p, faEntzugTyp k, faEntzugTyp mg) {
  faRecordTyp f{};
  textInFeld(f.faKey, key);
  f.faN = n;
  f.faP = p;
  f.faK = k;
  f.faMg = mg;
  return f;
}

// Four bounds separate five classes, so factor and supplement have one entry more than the bounds.
// Land use and soil type are fixed here and have to match the letters that the gehaltsklasse
// lookup accepts.
gkRecordTyp klasse(const char* ns, std::array<float, 4> grenzen, std::array<float, 5> faktor,
                   std::array<float, 5> zuschlag) {
  gkRecordTyp g{};
  g.gkNutzung = 'A';
  g.gkBodTyp = 'M';
  textInFeld(g.gkNS, ns);
  for (int i = 0; i < 4; ++i) g.gkAbgrenzung[i] = grenzen[i];
  for (int i = 0; i < 5; ++i) {
    g.gkFaktor[i] = faktor[i];
    g.gkZuschlag[i] = zuschlag[i];
  }
  return g;
}

// ts is the dry matter the contents refer to. The pair per nutrient is content and the share of it
// that is credited: 20 of "Rindergülle" at dry matter 6 give 20 x 4.0 x 0.5 x 6 / 8 = 30 N.
wdRecordTyp guelle(const char* abk, const char* name, float ts, wdNsTyp n, wdNsTyp p, wdNsTyp k,
                   wdNsTyp mg) {
  wdRecordTyp w{};
  textInFeld(w.wdAbk, abk);
  textInFeld(w.wdName, name);
  w.wdTs = ts;
  w.wdN = n;
  w.wdP = p;
  w.wdK = k;
  w.wdMg = mg;
  return w;
}

// The master data of the worked sample.
struct Stammdaten {
  std::map<std::string, std::string> namen = {
      {"Winterweizen", "WW"}, {"Senf", "SENF"}, {"Zuckerrüben", "ZR"}};
  // The triple per nutrient is total uptake per unit of yield, the part in the main product and
  // the part in the by-product. Whatever is not carried off counts as return. Wheat N is 2.5, 1.8,
  // 0.5, so even with both removed 80 x 0.2 = 16 goes back, and the mustard's 60 N shrink to 44.
  std::map<std::string, faRecordTyp> fruechte = {
      {"WW", frucht("WW", {2.5f, 1.8f, 0.5f}, {1.1f, 0.8f, 0.3f}, {1.9f, 0.6f, 1.3f},
                    {0.3f, 0.2f, 0.1f})},
      {"SENF", frucht("SENF", {3, 0, 0}, {1, 0, 0}, {4, 0, 0}, {0.5f, 0, 0})},
      {"ZR", frucht("ZR", {0.4f, 0.18f, 0.22f}, {0.18f, 0.1f, 0.08f}, {0.6f, 0.25f, 0.35f},
                    {0.1f, 0.06f, 0.04f})},
  };
  std::map<std::string, gkRecordTyp> klassen = {
      {"P2O5", klasse("P2O5", {5, 10, 15, 25}, {1.5f, 1.2f, 1.0f, 0.5f, 0}, {30, 15, 0, 0, 0})},
      {"K2O", klasse("K2O", {5, 10, 15, 25}, {1.4f, 1.2f, 1.0f, 0.6f, 0}, {40, 20, 0, 0, 0})},
  };
  std::map<std::string, wdRecordTyp> duenger = {
      {"Rindergülle", guelle("RG", "Rindergülle", 8, {4.0f, 0.5f}, {1.8f, 1}, {5, 1}, {1, 1})},
      {"Schweinegülle", guelle("SG", "Schweinegülle", 6, {6.0f, 0.6f}, {3, 1}, {3, 1}, {1, 1})},
      {"Klärschlamm", guelle("KS", "Klärschlamm", 0, {5, 1}, {5, 1}, {0, 0}, {0, 0})},
  };
  bool bodenDa = true;
  std::vector<std::string> boxen;

  // The lambdas capture this, so the Stammdaten object has to outlive the sources made from it.
  // They read the maps at the time of the call, which lets a test change a map before it plans.
  planQuellenTyp quellen() {
    planQuellenTyp q;
    q.boden = [this](const std::string& key) -> std::optional<baRecordTyp> {
      if (!bodenDa || key != "LS") return std::nullopt;
      baRecordTyp b{};
      textInFeld(b.baKey, "LS");
      textInFeld(b.baTyp, "mittel");
      b.baNMin = 40;
      return b;
    };
    q.gehaltsklasse = [this](char nutz, char typ,
                             const std::string& ns) -> std::optional<gkRecordTyp> {
      auto i = klassen.find(ns);
      // A request with another land use or soil letter finds nothing. P2O5 would then drop to
      // class 2 with factor 1, and the expected 144.6 for the beet would fail.
      if (nutz != 'A' || typ != 'M' || i == klassen.end()) return std::nullopt;
      return i->second;
    };
    q.fruchtKey = [this](const std::string& n) {
      auto i = namen.find(n);
      return i == namen.end() ? std::string() : i->second;
    };
    q.fruchtDaten = [this](const std::string& k) -> std::optional<faRecordTyp> {
      auto i = fruechte.find(k);
      if (i == fruechte.end()) return std::nullopt;
      return i->second;
    };
    q.duenger = [this](const std::string& n) -> std::optional<wdRecordTyp> {
      auto i = duenger.find(n);
      if (i == duenger.end()) return std::nullopt;
      return i->second;
    };
    q.kalk = [](const std::string&, float ph, char) {
      kalkErgebnisTyp k;
      k.bedarf = ph < 6 ? 20 : 0;
      k.zielPh = 6.5f;
      return k;
    };
    q.melden = [this](const std::string& t) { boxen.push_back(t); };
    return q;
  }
};

planEingabeTyp beispiel() {
  planEingabeTyp e;
  e.boden = "LS";
  e.ph = "5,8";
  e.p2o5 = "8";
  e.k2o = "hoch";
  // The last two columns say whether the main product and the by-product leave the field. The beet
  // leaves its by-product, 600 x 0.22 = 132 N; the mustard is not harvested at all and returns its
  // full 20 x 3 = 60 N.
  e.fruchtfolge = {{" 5 VF (-1)", "Winterweizen", "80", "ja", "ja"},
                   {" 6 ZF (-1)", "Senf", "20", "nein", "nein"},
                   {" 7 HF ( 0)", "Zuckerrüben", "600", "ja", "nein"},
                   {" 9 NF (+1)", "Winterweizen", "85", "ja", "nein"}};
  e.wd = {{"Rindergülle", "20", "6", "Sep."}};
  return e;
}

int nsZeile(const dplTyp& d, const char* ns) {
  for (int n = 0; n < d.dplAnzNs; ++n)
    if (std::strcmp(d.dplBoden[n].gkNS, ns) == 0) return n;
  return -1;
}

TEST(Bedarf, AbgeleitetesBeispiel) {
  Stammdaten s;
  const dplTyp d = planBerechnen(beispiel(), s.quellen());
  ASSERT_EQ(d.dplAnzFa, 4);
  EXPECT_EQ(d.dplNrHf, 2);
  EXPECT_EQ(d.dplAnzNs, 4);
  EXPECT_EQ(d.nutz, 'A');
  EXPECT_EQ(d.baNMin, 40);
  // The lime demand alone would not show a comma read wrongly: the lookup gives 20 for pH 5 as
  // well as for 5.8.
  EXPECT_FLOAT_EQ(d.baPh, 5.8f);  // decimal comma
  EXPECT_EQ(d.baCaBedarf, 20);
  EXPECT_EQ(d.dplFrucht[1].dplFaHaupt, 0);
  EXPECT_EQ(+d.dplFrucht[2].dplFfNr, 7);
  // Figures of the beet, row 2. P2O5 "8" lies between the bounds 5 and 10, so class 1 applies with
  // factor 1.2 and supplement 15. Uptake is 600 x 0.18 = 108, return 600 x 0.08 = 48, and own
  // demand 108 x 1.2 + 15 = 144.6.
  struct Zeile {
    const char* ns;
    // summe adds what the next crop still lacks: the last wheat needs 85 x 1.1 x 1.2 + 15 = 127.2,
    // gets 48 from the beet and leaves 79.2, so 144.6 + 79.2 = 223.8. korr then takes off the
    // mustard's return and the manure credit: 223.8 - 20 - 27 = 176.8.
    float entzug, rueckl, gesamt, summe, inclVf, korr, gutschrift;
  } hf[] = {
      {"N", 240, 132, 240, 240, 132, 150, 30},
      {"P2O5", 108, 48, 144.6f, 223.8f, 48, 176.8f, 27},
      {"K2O", 360, 210, 360, 360, 210, 205, 75},
      {"MgO", 60, 24, 60, 61.5f, 24, 36.5f, 15},
  };
  for (const Zeile& z : hf) {
    const int n = nsZeile(d, z.ns);
    ASSERT_GE(n, 0) << z.ns;
    const dplNsEntzugTyp& e = d.dplFrucht[2].dplNsEntzug[n];
    EXPECT_NEAR(e.entzug, z.entzug, 1e-3) << z.ns;
    EXPECT_NEAR(e.ruecklieferung, z.rueckl, 1e-3) << z.ns;
    EXPECT_NEAR(e.bedarfGesamt, z.gesamt, 1e-3) << z.ns;
    EXPECT_NEAR(e.bedarfSumme, z.summe, 1e-3) << z.ns;
    EXPECT_NEAR(e.ruecklieferungInclVf, z.inclVf, 1e-3) << z.ns;
    EXPECT_NEAR(e.bedarfSummeKorrigiert, z.korr, 1e-3) << z.ns;
    EXPECT_NEAR(d.dplBoden[n].gkNsAusWd, z.gutschrift, 1e-3) << z.ns;
  }
  // The other rows, corrected demand N / P2O5 / K2O / MgO.
  const float andere[3][4] = {{200, 348.4f, 512, 85.5f}, {44, 227.8f, 360, 61.5f}, {80.5f, 79.2f, 0, 1.5f}};
  // The manure credit counts for the main crop alone and is not carried back. The mustard's P2O5
  // is 24 + (223.8 - 20) = 227.8, and the first wheat's 80 x 1.1 x 1.2 + 15 + 227.8 = 348.4.
  const int zeilen[3] = {0, 1, 3};
  const char* ns[4] = {"N", "P2O5", "K2O", "MgO"};
  // nsZeile can serve directly as an index here, because an ASSERT_GE above would have left the
  // test if one of these four nutrients were missing.
  for (int r = 0; r < 3; ++r)
    for (int j = 0; j < 4; ++j)
      EXPECT_NEAR(d.dplFrucht[zeilen[r]].dplNsEntzug[nsZeile(d, ns[j])].bedarfSummeKorrigiert,
                  andere[r][j], 1e-3)
          << zeilen[r] << " " << ns[j];
  // A catch crop gets no class supplement: 20 x 1.0 x 1.2.
  EXPECT_NEAR(d.dplFrucht[1].dplNsEntzug[1].bedarfGesamt, 24, 1e-3);
  // K2O surplus moves on to the next crop: the last wheat needs 161.5 and receives 210, so its
  // demand is 0 and the spare 48.5 joins its own return of 85 x (1.9 - 0.6) = 110.5.
  EXPECT_NEAR(d.dplFrucht[3].dplNsEntzug[2].ruecklieferungInclVf, 159, 1e-3);
  // No carry-back for N: its sum is its own demand.
  EXPECT_NEAR(d.dplFrucht[2].dplNsEntzug[0].bedarfSumme, d.dplFrucht[2].dplNsEntzug[0].bedarfGesamt, 0);
  EXPECT_TRUE(s.boxen.empty());
}

// The class of one nutrient, from its content or class word, the setting
// for a missing analysis and the record.
TEST(Bedarf, VersorgungsstufenAlsTabelle) {
  struct Fall {
    const char* text;
    double standard;
    bool datensatz;
    float stufe, faktor, zuschlag;
    bool box;
  } faelle[] = {
      {"5", 0, true, 0, 1.5f, 30, false},       // at a bound: that class
      {"5,5", 0, true, 1, 1.2f, 15, false},     // decimal comma
      {"30", 0, true, 4, 0, 0, false},          // above the last bound
      {"sehr hoch", 0, true, 3, 0.5f, 0, false},
      {"0", 0, true, 0, 1.5f, 30, false},       // 0 is no word: the setting 0
      {"", 1.5, true, 2, 1.0f, 0, false},       // no analysis, setting 1.5: class 2
      {"", 1.4, true, 1, 1.2f, 15, false},
      {"abc", 3, true, 3, 0.5f, 0, false},      // letters: the setting
      {"", 5, true, 2, 1.0f, 0, true},          // setting outside 0 to 4: class 2, box
      {"", -1, true, 2, 1.0f, 0, true},
      {"8", 0, false, 2, 1, 0, false},          // no record: class 2, factor 1
  };
  for (const Fall& f : faelle) {
    Stammdaten s;
    if (!f.datensatz) s.klassen.clear();
    planEingabeTyp e = beispiel();
    e.p2o5 = f.text;
    e.versorgungsstufeStandard = f.standard;
    const dplTyp d = planBerechnen(e, s.quellen());
    const dplBodenTyp& b = d.dplBoden[1];
    ASSERT_STREQ(b.gkNS, "P2O5");
    // Unary plus yields a value, so the macro binds its reference to a temporary and not to the
    // record's field.
    EXPECT_EQ(+b.gkStufe, +f.stufe) << f.text << " " << f.standard;
    EXPECT_FLOAT_EQ(b.gkFaktor, f.faktor) << f.text << " " << f.standard;
    EXPECT_EQ(+b.gkZuschlag, +f.zuschlag) << f.text << " " << f.standard;
    EXPECT_EQ(!s.boxen.empty(), f.box) << f.text << " " << f.standard;
    if (f.box) {
      EXPECT_NE(s.boxen[0].find("P2O5"), std::string::npos);
    }
  }
}

TEST(Bedarf, OhneHauptfruchtZeileIstDieErsteZeileDieHauptfrucht) {
  Stammdaten s;
  planEingabeTyp e = beispiel();
  e.fruchtfolge = {{" 9 NF (+1)", "Winterweizen", "85", "ja", "nein"}};
  // This row is now the main crop, from which a manure credit would be taken off; without manure
  // the expected figure is demand alone.
  e.wd.clear();
  const dplTyp d = planBerechnen(e, s.quellen());
  EXPECT_EQ(d.dplNrHf, 0);
  // Class supplement 15 for P2O5 on the main crop: 93.5 x 1.2 + 15.
  EXPECT_NEAR(d.dplFrucht[0].dplNsEntzug[1].bedarfSummeKorrigiert, 127.2f, 1e-3);
}

TEST(Bedarf, ZweiDuengerAddierenUndTrockensubstanzNullWirdNichtAngerechnet) {
  Stammdaten s;
  planEingabeTyp e = beispiel();
  // Pig slurry: 10 x 6.0 x 0.6 x 6 / 6 = 36 N.
  e.wd = {{"Rindergülle", "20", "6", "Sep."}, {"Schweinegülle", "10", "6", "Okt."}};
  dplTyp d = planBerechnen(e, s.quellen());
  EXPECT_NEAR(d.dplBoden[0].gkNsAusWd, 66, 1e-3);
  EXPECT_NEAR(d.dplBoden[1].gkNsAusWd, 27 + 30, 1e-3);
  EXPECT_EQ(d.dplAnzWd, 2);
  EXPECT_STREQ(d.dplWd[1].wdKey, "SG");
  EXPECT_TRUE(s.boxen.empty());
  // A manure whose record has no dry matter: no credit, and a box.
  e.wd = {{"Klärschlamm", "20", "6", "Sep."}};
  d = planBerechnen(e, s.quellen());
  // The credit divides by the record's dry matter, so a zero there has to be caught before the
  // division.
  EXPECT_EQ(+d.dplBoden[0].gkNsAusWd, 0);
  ASSERT_EQ(s.boxen.size(), 1u);
  EXPECT_NE(s.boxen[0].find("Klärschlamm"), std::string::npos);
  // Only the first four rows count.
  e.wd.assign(5, {"Rindergülle", "20", "6", "Sep."});
  d = planBerechnen(e, s.quellen());
  EXPECT_NEAR(d.dplBoden[0].gkNsAusWd, 120, 1e-3);
}

// A crop whose name is not known computes with zeros, never with the data of
// the row before.
TEST(Bedarf, UnbekannteFruchtRechnetMitNullen) {
  Stammdaten s;
  planEingabeTyp e = beispiel();
  e.fruchtfolge[3].frucht = "Hafer";
  e.fruchtfolge[3].ertrag = "abc";  // letters: yield 0
  const dplTyp d = planBerechnen(e, s.quellen());
  EXPECT_STREQ(d.dplFrucht[3].dplFaKey, "");
  EXPECT_EQ(d.dplFrucht[3].dplFaErtrag, 0);
  EXPECT_EQ(d.dplFrucht[3].dplNsEntzug[1].bedarfGesamt, 15);  // supplement only
}

TEST(Bedarf, MehrAlsZwanzigNaehrstoffeWerdenWeggelassen) {
  Stammdaten s;
  planEingabeTyp e = beispiel();
  // N, P2O5, K2O and MgO take the first four places, so of X0 to X19 just X0 to X15 fit and index
  // 19 holds X15.
  for (int i = 0; i < 20; ++i) e.naehrstoffe.push_back({"X" + std::to_string(i), "hoch"});
  const dplTyp d = planBerechnen(e, s.quellen());
  EXPECT_EQ(d.dplAnzNs, 20);
  EXPECT_STREQ(d.dplBoden[19].gkNS, "X15");
}

TEST(Zahlen, TextAlsZahl) {
  // Reading skips leading blanks, takes a sign and either decimal mark, and stops at the first
  // other character. Exponents are not read, so "1e5" gives 1 where strtod would give 100000.
  struct Fall {
    const char* text;
    double wert;
  } faelle[] = {{"12.5", 12.5}, {"12,5", 12.5}, {"  7", 7},  {"-3,5", -3.5}, {"+2", 2},
                {"8 kg", 8},    {"abc", 0},     {"", 0},     {",5", 0.5},   {"1e5", 1}};
  for (const Fall& f : faelle) EXPECT_DOUBLE_EQ(zahlAusText(f.text), f.wert) << f.text;
}

// A new plan takes the earlier field's nitrogen recommendation away.
TEST(Bedarf, NeuerPlanLoeschtDieStickstoffEmpfehlung) {
  Stammdaten s;
  planungKontextTyp k;
  // Filled by hand beforehand, since a fresh context could pass the zero checks without planenMit
  // clearing anything.
  k.nEmpfehlung[0].wert = 120;
  k.nEmpfehlung[1].wert = 70;
  k.nEmpfehlungDa = true;
  textInFeld(k.bestand, "starker Bestand");
  planenMit(k, beispiel(), s.quellen());
  EXPECT_EQ(k.nEmpfehlung[0].wert, 0);
  EXPECT_EQ(k.nEmpfehlung[1].wert, 0);
  EXPECT_FALSE(k.nEmpfehlungDa);
  EXPECT_STREQ(k.bestand, "");
  EXPECT_EQ(k.dpl.dplNrHf, 2);
}

}  // namespace
