// The linear programme of a recipe as written into the tableau.
#include "mix/lp.h"
#include "mix/simplex.h"
#include "tests/mix/tableau_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace mixtest;

// The fertiliser and component files of a small plant.
struct Stamm {
  // Each entry gives name, price and nutrient slots; a slot holds key, content and its numbered
  // forms. DAP costs 40 and has 18 N, all of it as form 7, and 46 P2O5, of which 40 are form 1.
  std::vector<lpDuengerTyp> dum = {
      duenger("KAS", 25, {{"N", 27, {{1, 13.5f}, {2, 13.5f}}}}),
      duenger("DAP", 40, {{"N", 18, {{7, 18}}}, {"P2O5", 46, {{1, 40}}}}),
      duenger("Kali", 20, {{"K2O", 60, {{1, 60}}}}),
  };
  // Maps the name used in a recipe to nutrient key and form number. Carbamidstickstoff is form 7
  // of N, so among these fertilisers only DAP supplies it.
  std::vector<std::pair<std::string, lpKomTyp>> komp = {
      {"Nitratstickstoff", kom("N", 1)},
      {"Ammoniumstickstoff", kom("N", 2)},
      {"Carbamidstickstoff", kom("N", 7)},
      {"wasserlösliches P2O5", kom("P2O5", 1)},
      {"wasserlösliches Na2O", kom("Na2O", 1)},
  };
  // Counts the fertiliser lookups over the life of the object; building several tableaus adds up.
  int dumAufrufe = 0;

  // The returned functions hold a pointer to this object, so it has to outlive them.
  lpStammdatenTyp lookups() {
    lpStammdatenTyp s = mixtest::lookups(dum, komp);
    // f is a copy of the original function, taken before the assignment replaces it. Without the
    // copy the wrapper would call itself.
    s.sucheDum = [this, f = s.sucheDum](const char* name, lpDuengerTyp& d) {
      ++dumAufrufe;
      return f(name, d);
    };
    return s;
  }
};

class Programm : public ::testing::Test {
 protected:
  // The tableau lives in globals, not in the fixture, so it is released after each test. The stock
  // data are new for each test and may be changed freely.
  void TearDown() override { freeSimplex(0); }
  Stamm stamm;
};

// The cases fix how the sizes follow from the recipe. anzNB counts the rows with a word, the row
// for "exakt" and one spare row; anzZe adds the price row, and anzSp is anzDum + anzNB + 1. With 3
// fertilisers and 6 real rows this gives 7, 8 and 11.
TEST_F(Programm, GroessenZaehlenNurEintraegeMitWort) {
  struct Fall {
    const char* was;
    lpRezeptTyp rezept;
    // The lengths are bytes: zeLen is 8 per column plus 52, headZeLen 50 per column, matrixLen all
    // rows plus the header. First case: 6 * 8 + 52 = 100, 6 * 50 = 300, 4 * 100 + 300 = 700.
    int anzNB, anzZe, anzSp, zeLen, headZeLen, matrixLen;
  };
  const Fall faelle[] = {
      {"two fertilisers, one nutrient row, exakt",
       {{frei("KAS"), frei("DAP")}, {mind("N", "20")}, {}, true, "1"}, 3, 4, 6, 100, 300, 700},
      {"values without a word are no rows",
       {{frei("KAS", "50"), frei("DAP")}, {frei("N", "20")}, {frei("Nitratstickstoff", "3")}, false, "1"},
       1, 2, 4, 84, 200, 368},
      {"every block",
       {{mind("KAS", "50"), frei("DAP"), hoechst("Kali", "300")},
        {mind("N", "100"), hoechst("K2O", "80")},
        {mind("Nitratstickstoff", "10")},
        true,
        "1"},
       7, 8, 11, 140, 550, 1670},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    ASSERT_TRUE(erstellenMatrixNeu(f.rezept, stamm.lookups()));
    EXPECT_EQ(si.anzDum, static_cast<int>(f.rezept.duenger.size()));
    EXPECT_EQ(si.anzNB, f.anzNB);
    EXPECT_EQ(si.anzZe, f.anzZe);
    EXPECT_EQ(si.anzSp, f.anzSp);
    EXPECT_EQ(si.zeLen, f.zeLen);
    EXPECT_EQ(si.headZeLen, f.headZeLen);
    EXPECT_EQ(si.matrixLen, f.matrixLen);
    EXPECT_EQ(simplex.anzZeilen, f.anzZe);
    EXPECT_EQ(simplex.anzSpalten, f.anzSp);
  }
}

// Rows D, N, F, E and the spare row; the fertiliser columns, then slack
// and spare columns still empty.
TEST_F(Programm, TableauNamenVorzeichenUndKoeffizienten) {
  // Covers every kind of row at once. DAP and P2O5 carry a value but no word, so they get no row;
  // DAP still has its column.
  const lpRezeptTyp rezept{
      {mind("KAS", "50"), frei("DAP", "10"), hoechst("Kali", "200")},
      {mind("N", "100"), frei("P2O5", "46"), hoechst("K2O", "20")},
      {mind("Carbamidstickstoff", "5")},
      true,
      "1"};
  ASSERT_TRUE(erstellenMatrixNeu(rezept, stamm.lookups()));
  ASSERT_EQ(si.anzZe, 8);
  ASSERT_EQ(si.anzSp, 11);

  struct Zeile {
    std::string name;
    int mult;
    std::vector<double> werte;  // columns 0 .. 3; the rest must be 0
  };
  // A lower bound is stored with its sign turned and multiplier 1, an upper bound as it is with
  // -1. So at least 50 KAS becomes -50 and -100, and at most 200 Kali becomes 200 and 100. Row 0
  // holds the prices, and the row for "exakt" has -1 for each fertiliser.
  const Zeile erwartet[] = {
      {"", 0, {0, 25, 40, 20}},
      {"D_KAS", 1, {-50, -100, 0, 0}},
      {"D_Kali", -1, {200, 0, 0, 100}},
      {"N_N", 1, {-100, -27, -18, 0}},
      {"N_K2O", -1, {20, 0, 0, 60}},
      {"F_07N      ", 1, {-5, 0, -18, 0}},
      {"E_kg", 1, {-0.9999, -1, -1, -1}},
      {"", 0, {0, 0, 0, 0}},
  };
  // Compares every cell, including those behind the fertilisers: columns 4 to 10 have to be 0, so
  // leftovers of an earlier tableau would show.
  for (int i = 0; i < si.anzZe; ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(zeName(i), erwartet[i].name);
    EXPECT_EQ(zeMult(i), erwartet[i].mult);
    for (int j = 0; j < si.anzSp; ++j)
      EXPECT_DOUBLE_EQ(T(i, j), j < 4 ? erwartet[i].werte[j] : 0.0) << "column " << j;
  }
  const char* spalten[] = {"", "KAS", "DAP", "Kali", "", "", "", "", "", "", ""};
  for (int j = 0; j < si.anzSp; ++j) EXPECT_EQ(spName(j), spalten[j]) << "column " << j;
}

// Nutrient rows match a slot's key exactly: trailing blanks count, an empty
// key matches the first empty slot, and a recipe may hold more nutrient
// rows than a fertiliser has slots. A form row takes the slot's key without
// trailing blanks.
TEST_F(Programm, NaehrstoffzeilenNachDemGenauenSchluessel) {
  // The key "B" occurs twice with different contents, and "N" once with and once without trailing
  // blanks, to show which slot is taken.
  stamm.dum = {duenger("X", 10,
                       {{"S", 3, {}}, {"N  ", 7, {{1, 2}}}, {"", 4, {}}, {"N", 9, {}}, {"B", 0.5f, {}},
                        {"B", 8, {}}})};
  stamm.komp = {{"Form", kom("N", 1)}};
  std::vector<lpEintragTyp> naehrstoffe;
  for (const char* k : {"K1", "K2", "K3", "K4", "K5", "K6", "K7", "K8", "K9", "K10", "B", "N", "N  ", "", "S",
                        "nicht da"})
    naehrstoffe.push_back(mind(k, "1"));
  ASSERT_TRUE(erstellenMatrixNeu({{frei("X")}, naehrstoffe, {mind("Form", "1")}, false, "1"}, stamm.lookups()));
  // Rows 1 to 16 follow the list of nutrients and row 17 is the form. "B" takes 0.5 from its first
  // slot, not 8; "N" takes 9 and "N  " takes 7. The form finds its 2 in the slot "N  ", which
  // comes before "N".
  const std::pair<int, double> erwartet[] = {{1, -0.0}, {10, -0.0}, {11, -0.5}, {12, -9}, {13, -7},
                                             {14, -4},  {15, -3},   {16, -0.0}, {17, -2}};
  for (const auto& [zeile, wert] : erwartet) {
    EXPECT_EQ(T(zeile, 1), wert) << zeName(zeile);
    // A row without a match holds a negated zero. The comparison above treats -0.0 and 0.0 as
    // equal, so the sign is checked separately.
    EXPECT_EQ(std::signbit(T(zeile, 1)), std::signbit(wert)) << zeName(zeile);
  }
}

TEST_F(Programm, RechteSeiteAusWertUndMultiplikator) {
  struct Fall {
    const char* multiplikator;
    lpEintragTyp eintrag;
    double rhs;
    double exaktRhs;
  };
  // The right side is value times multiplier, with the sign given by the word: "1,5" and "20" give
  // -30. The row for "exakt" is scaled too, to -1.5 * 0.9999 = -1.49985. A text that is no number
  // counts as 0.
  const Fall faelle[] = {
      {"1", mind("N", "20"), -20, -0.9999},
      {"1", hoechst("N", "20"), 20, -0.9999},
      {"1,5", mind("N", "20"), -30, -1.49985},
      {"2", mind("N", "12,5"), -25, -1.9998},
      {"abc", mind("N", "20"), 0, 0},
      {"1", mind("N", "viel"), 0, -0.9999},
      {"0", mind("N", "20"), 0, 0},
      {"1", {"N", "ja", "20"}, -20, -0.9999},  // any word but "höchstens" is a lower bound
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.multiplikator) + " / " + f.eintrag.wert + " / " + f.eintrag.wort);
    ASSERT_TRUE(erstellenMatrixNeu({{frei("KAS")}, {f.eintrag}, {}, true, f.multiplikator},
                                   stamm.lookups()));
    EXPECT_DOUBLE_EQ(T(1, 0), f.rhs);
    // The multiplier acts on the right side only; the coefficient remains the 27 of KAS, with the
    // sign of the bound.
    EXPECT_DOUBLE_EQ(T(1, 1), f.eintrag.wort == "höchstens" ? 27 : -27);
    EXPECT_DOUBLE_EQ(T(2, 0), f.exaktRhs);
  }
}

TEST(Zahl, KommaUndUngueltigeTexte) {
  // Comma and point both separate decimals, and reading stops at the first character that does not
  // fit: "1,5,3" gives 1.5 and "7kg" gives 7. Words for infinity or not-a-number and a value too
  // large for a double give 0.
  const std::pair<const char*, double> faelle[] = {
      {"12,5", 12.5},   {"12.5", 12.5}, {"  -4,25", -4.25}, {"+2", 2},   {"7kg", 7},
      {"1,5,3", 1.5},   {"", 0},        {"abc", 0},         {"+-2", 0},  {"inf", 0},
      {"nan", 0},       {"1e400", 0},   {",5", 0.5},        {"3e2", 300},
  };
  for (const auto& [text, v] : faelle) EXPECT_DOUBLE_EQ(lpZahl(text), v) << '"' << text << '"';
  // Only the first 50 characters are read.
  EXPECT_DOUBLE_EQ(lpZahl(std::string(49, ' ') + "12"), 1);
}

// A component row is met by the slot of its own nutrient only: "N" does not
// serve a form of "Na2O".
TEST_F(Programm, KomponenteNurAusDemSlotIhresNaehrstoffs) {
  struct Fall {
    const char* was;
    lpDuengerTyp dum;
    double koeff;
  };
  // The slot must match in key and hold the form number too. In the fourth case the first Na2O
  // slot has only form 2, so the search goes on to the second and finds 1.5.
  const Fall faelle[] = {
      {"own slot after an N slot", duenger("X", 30, {{"N", 10, {{1, 4}}}, {"Na2O", 5, {{1, 3}}}}), -3},
      {"only an N slot with that number", duenger("X", 30, {{"N", 10, {{1, 4}}}}), 0},
      {"own slot without that number", duenger("X", 30, {{"Na2O", 5, {{2, 2}}}}), 0},
      {"second slot of the nutrient holds it",
       duenger("X", 30, {{"Na2O", 5, {{2, 2}}}, {"Na2O", 2, {{1, 1.5f}}}}), -1.5},
      {"key with trailing blanks", duenger("X", 30, {{"Na2O  ", 5, {{1, 3}}}}), -3},
      {"after an empty slot", duenger("X", 30, {{"", 0, {}}, {"Na2O", 5, {{1, 3}}}}), -3},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    // Set before lookups() is called below, so the functions work on this fertiliser alone.
    stamm.dum = {f.dum};
    ASSERT_TRUE(erstellenMatrixNeu({{frei("X")}, {}, {mind("wasserlösliches Na2O", "1")}, false, "1"},
                                   stamm.lookups()));
    // The row gets its name from the component, not from the fertiliser, so it is the same in
    // every case, even where the coefficient is 0.
    EXPECT_EQ(zeName(1), "F_01Na2O   ");
    EXPECT_FLOAT_EQ(static_cast<float>(T(1, 1)), static_cast<float>(f.koeff));
  }
}

TEST_F(Programm, FehlenderDuengerBeendetDieSpalten) {
  lpMeldungTyp meldung;
  ASSERT_TRUE(erstellenMatrixNeu(
      {{mind("KAS", "50"), frei("Unbekannt"), frei("DAP"), frei("Kali")}, {mind("N", "100")}, {}, true, "1"},
      stamm.lookups(), &meldung));
  EXPECT_EQ(meldung.fehlenderDuenger, "Unbekannt");
  // KAS and the missing name are looked up, then the loop ends: DAP and Kali are never asked for,
  // although both are in stock.
  EXPECT_EQ(stamm.dumAufrufe, 2);
  // The sizes come from the recipe and not from the fertilisers found, so all four columns exist.
  EXPECT_EQ(si.anzDum, 4);
  EXPECT_EQ(spName(1), "KAS");
  // The missing fertiliser still leaves its name in the column head; the columns after it stay
  // without one.
  EXPECT_EQ(spName(2), "Unbekannt");
  EXPECT_EQ(spName(3), "");
  EXPECT_EQ(spName(4), "");
  // The last row is the spare one and is empty for KAS too, so it is left out.
  for (int i = 0; i < si.anzZe - 1; ++i) {
    EXPECT_NE(T(i, 1), 0.0) << "row " << i << " of KAS";
    for (int j = 2; j <= 4; ++j) EXPECT_EQ(T(i, j), 0.0) << "row " << i << " column " << j;
  }
}

TEST_F(Programm, GleicherDuengerZweimalBekommtBeideSpalten) {
  ASSERT_TRUE(erstellenMatrixNeu({{mind("KAS", "50"), frei("DAP"), frei("KAS")}, {}, {}, false, "1"},
                                 stamm.lookups()));
  // Columns are matched to the bound by name, so the one row for KAS counts both of its columns.
  // The second KAS has no word and brings no row of its own.
  EXPECT_DOUBLE_EQ(T(1, 1), -100);
  EXPECT_DOUBLE_EQ(T(1, 2), 0);
  EXPECT_DOUBLE_EQ(T(1, 3), -100);
  EXPECT_DOUBLE_EQ(T(0, 3), 25);
}

// A component that is not found builds its row from the component found
// before it, and is reported.
TEST_F(Programm, FehlendeKomponenteWirdGemeldet) {
  lpMeldungTyp meldung;
  ASSERT_TRUE(erstellenMatrixNeu({{frei("KAS")},
                                  {},
                                  {mind("Gibtsnicht", "1"), mind("Nitratstickstoff", "5"),
                                   mind("Auch nicht", "3")},
                                  false,
                                  "1"},
                                 stamm.lookups(), &meldung));
  EXPECT_EQ(meldung.fehlendeKomponenten, (std::vector<std::string>{"Gibtsnicht", "Auch nicht"}));
  // No component was found before this one, so number and key are still unset.
  EXPECT_EQ(zeName(1), "F_00       ");
  EXPECT_DOUBLE_EQ(T(1, 1), 0);
  EXPECT_EQ(zeName(2), "F_01N      ");
  EXPECT_FLOAT_EQ(static_cast<float>(T(2, 1)), -13.5f);
  // Name and coefficients come from the component of row 2, but the right side below is the
  // recipe's own: -3 and not -5.
  EXPECT_EQ(zeName(3), "F_01N      ");
  EXPECT_DOUBLE_EQ(T(3, 0), -3);
}

// A form row's name: its number in at least two digits, its key padded to
// seven characters and never cut.
TEST_F(Programm, NamenDerFormzeilen) {
  // A minus sign counts towards the two digits, so -4 gets no zero in front. -32768 is the
  // smallest 16-bit number and, with a key of ten characters, gives the longest name here.
  const std::pair<lpKomTyp, const char*> faelle[] = {
      {kom("K2O", 3), "F_03K2O    "},
      {kom("P2O5", 12), "F_12P2O5   "},
      {kom("MgO", 123), "F_123MgO    "},
      {kom("S", -4), "F_-4S      "},
      {kom("Kalium2Oxy", -32768), "F_-32768Kalium2Oxy"},
  };
  for (const auto& [k, name] : faelle) {
    stamm.komp = {{"Form", k}};
    ASSERT_TRUE(erstellenMatrixNeu({{frei("KAS")}, {}, {mind("Form", "1")}, false, "1"}, stamm.lookups()));
    EXPECT_EQ(zeName(1), name);
  }
}

// Names longer than a tableau name are cut, never written past it.
TEST_F(Programm, LangeNamenWerdenGekuerzt) {
  const std::string lang(80, 'x');
  stamm.dum = {duenger("xxxxxxxxxxxxxxxxxxxxxxxxxxxxx", 10, {})};
  ASSERT_TRUE(erstellenMatrixNeu({{mind(lang.c_str(), "1")}, {}, {}, false, "1"}, stamm.lookups()));
  // A name holds 49 characters and the terminating zero, which fits the 50 bytes per column of the
  // header. For a row the prefix "D_" counts, so 47 remain of the fertiliser's name.
  EXPECT_EQ(zeName(1), "D_" + std::string(47, 'x'));
  EXPECT_EQ(spName(1), std::string(49, 'x'));
}

}  // namespace
