// The tableau store and the solver.
#include "mix/lp.h"
#include "mix/simplex.h"
#include "tests/mix/tableau_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace mixtest;

// A tableau as the programme builder leaves it: z[0] = {0, prices...},
// z[i] = {right-hand side, entries...} for the restriction rows; slack
// columns, the spare row and the spare column start at 0.
void tableau(const std::vector<std::vector<double>>& z) {
  // R counts the restriction rows without the objective row, n the columns without the right-hand
  // side. {{0, 10}, {-5, -1}} has R = 1 and n = 1, which gives anzNB 2, anzZe 3 (objective,
  // restriction, spare) and anzSp 4 (right-hand side, one entry, one slack, spare).
  const int R = static_cast<int>(z.size()) - 1;
  const int n = static_cast<int>(z[0].size()) - 1;
  si = simplexInfoTyp{};
  si.anzDum = static_cast<std::int16_t>(n);
  si.anzNB = static_cast<std::int16_t>(R + 1);
  si.anzZe = static_cast<std::int16_t>(R + 2);
  si.anzSp = static_cast<std::int16_t>(n + R + 2);
  // Takes its dimensions from `si`, so the counts must be set first.
  allocSimplex(0);
  for (int i = 0; i <= R; ++i) {
    if (i > 0) siSchreibenZeilenHeader(i, ("Z" + std::to_string(i)).c_str());
    for (int j = 0; j <= n; ++j) {
      // The write function takes the value from the global `wert`; its arguments are just the
      // position.
      wert = z[i][j];
      siSchreibenMatrix(i, j);
    }
  }
  for (int j = 1; j <= n; ++j) siSchreibenSpaltenHeader(j, ("S" + std::to_string(j)).c_str());
}

// What the hooks saw during a run.
struct Protokoll {
  int meldungen = 0, drucke = 0, pivotDrucke = 0, verfolgen = 0;
  std::string text, caption;
  std::vector<std::pair<int, int>> pivots;
  std::set<int> pumpeBeiSchritt;

  // The hooks keep a pointer to this object, so it must live until they are replaced or reset.
  // Calls of the message pump are recorded only during a run; the set keeps one entry per step
  // count however often the pump is called.
  void anschliessen() {
    siHooks.keineLoesung = [this](HWND, const char* t, const char* c) {
      ++meldungen;
      text = t;
      caption = c;
    };
    siHooks.simplDrkMatrix = [this](HWND) { ++drucke; };
    siHooks.siOpZeileDrucken = [this](HWND, int r, int c) {
      ++pivotDrucke;
      pivots.emplace_back(r, c);
    };
    siHooks.aufrufErgebniss = [this](HWND) { ++verfolgen; };
    siHooks.andereProgramme = [this] {
      if (siLaeuft()) pumpeBeiSchritt.insert(siLauf.schritte);
    };
  }
};

class Solver : public ::testing::Test {
 protected:
  void SetUp() override { zuruecksetzen(); }
  // Hooks and options are global and would carry over into the next test. They are also cleared
  // because the closures may point to `log`, which ends with the fixture.
  void TearDown() override {
    zuruecksetzen();
    freeSimplex(0);
  }
  static void zuruecksetzen() {
    siHooks = simplexHooksTyp{};
    siOptionen = simplexOptionenTyp{};
  }
  Protokoll log;
};

// The hand-checked blends.
TEST_F(Solver, DurchgerechneteMischungen) {
  const std::vector<lpDuengerTyp> dreiDuenger = {
      duenger("KAS", 25, {{"N", 27, {}}}),
      duenger("DAP", 40, {{"N", 18, {}}, {"P2O5", 46, {}}}),
      duenger("Kali", 20, {{"K2O", 60, {}}}),
  };
  const std::vector<lpDuengerTyp> nurKas = {duenger("KAS", 25, {{"N", 27, {}}})};
  struct Fall {
    const char* was;
    const std::vector<lpDuengerTyp>* dum;
    lpRezeptTyp rezept;
    // `status` is the return value of siDurchfuehren (0 solved, 1 not), `ende` the reason for
    // stopping and `schritte` the number of pivots.
    int status, ende, schritte;
    double kosten;
    std::vector<std::pair<std::string, double>> basis;     // row name, value
    std::vector<std::pair<std::string, double>> schatten;  // column name, objective value
  };
  // First case by hand: one unit of DAP brings the 46 P2O5 and 18 N, KAS supplies the other 82 N
  // as 82 / 27 units, and one unit of Kali brings the 60 K2O. The cost is 25 * 82 / 27 + 40 + 20 =
  // 3670 / 27. In the second case the tableau has 4 columns, so the limit is 2 * 4 = 8 pivots; an
  // even number of swaps leads back to the start, with -5 still in the row.
  const Fall faelle[] = {
      {"cheapest blend of three",
       &dreiDuenger,
       {{frei("KAS"), frei("DAP"), frei("Kali")},
        {mind("N", "100"), mind("P2O5", "46"), mind("K2O", "60")},
        {},
        false,
        "1"},
       0, SI_GELOEST, 3, 3670.0 / 27,
       {{"KAS", 82.0 / 27}, {"DAP", 1}, {"Kali", 1}},
       {{"N_N_NB", 25.0 / 27}, {"N_P2O5_NB", (40 - 18 * 25.0 / 27) / 46}, {"N_K2O_NB", 1.0 / 3}}},
      {"at most a negative amount: pivots back and forth up to the limit",
       &nurKas,
       {{frei("KAS")}, {hoechst("N", "-5")}, {}, false, "1"},
       1, SI_GRENZE, 8, 0,
       {{"N_N_NB", -5}},
       {}},
      {"exakt holds the total at 0.9999 of the multiplier",
       &nurKas,
       {{frei("KAS")}, {mind("N", "10")}, {}, true, "1"},
       0, SI_GELOEST, 2, 0.9999 * 25,
       {{"KAS", 0.9999}, {"N_N_NB", 0.9999 * 27 - 10}},
       {{"E_kg_NB", 25}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    Protokoll p;
    p.anschliessen();
    // Marks a print as open; without it the two print hooks counted below stay silent.
    siOptionen.simplexDrucken = 1;
    ASSERT_TRUE(erstellenMatrixNeu(f.rezept, lookups(*f.dum)));
    EXPECT_EQ(siDurchfuehren(0), f.status);
    EXPECT_EQ(siLauf.ende, f.ende);
    EXPECT_EQ(siLauf.schritte, f.schritte);
    EXPECT_EQ(p.pivotDrucke, f.schritte);
    // The tableau is printed once before the first pivot and once after each, hence one more than
    // the pivots.
    EXPECT_EQ(p.drucke, f.schritte + 1);
    // The message appears exactly when the run fails, so the count equals the status.
    EXPECT_EQ(p.meldungen, f.status);
    // The objective cell holds the cost with its sign reversed.
    EXPECT_NEAR(-T(0, 0), f.kosten, 1e-9);
    for (const auto& [name, v] : f.basis) {
      // Rows and columns trade names while pivoting, so values are looked up by name. The counter
      // catches a name that is absent or appears twice.
      int gefunden = 0;
      for (int i = 1; i < si.anzZe; ++i)
        if (zeName(i) == name) {
          ++gefunden;
          EXPECT_NEAR(T(i, 0), v, 1e-9) << name;
        }
      EXPECT_EQ(gefunden, 1) << name;
    }
    for (const auto& [name, v] : f.schatten) {
      int gefunden = 0;
      for (int j = 1; j < si.anzSp; ++j)
        if (spName(j) == name) {
          ++gefunden;
          EXPECT_NEAR(T(0, j), v, 1e-9) << name;
        }
      EXPECT_EQ(gefunden, 1) << name;
    }
  }
}

TEST_F(Solver, KeineLoesungMeldetTextUndTitel) {
  log.anschliessen();
  ASSERT_TRUE(erstellenMatrixNeu({{frei("KAS")}, {hoechst("N", "-5")}, {}, false, "1"},
                                 lookups({duenger("KAS", 25, {{"N", 27, {}}})})));
  EXPECT_EQ(siDurchfuehren(0), 1);
  EXPECT_EQ(log.meldungen, 1);
  EXPECT_EQ(log.text, "Es ist keine Lösung in der gewünschten Form möglich");
  EXPECT_EQ(log.caption, "Keine Lösung Möglich");
  EXPECT_EQ(static_cast<unsigned char>(SI_KEINE_LOESUNG_TEXT[14]), 0xF6);  // ANSI "ö"
  // The pivot steps are printed only while a print is open.
  EXPECT_EQ(log.pivotDrucke, 0);
  EXPECT_EQ(log.drucke, 0);
}

TEST_F(Solver, SchwelleDerUnzulaessigkeit) {
  struct Fall {
    std::vector<double> rhs;
    int schritte;
  };
  // A right-hand side of -0.001 still counts as feasible, -0.0011 does not. One pivot on the entry
  // -1 turns -0.0011 into 0.0011. In the last case the same pivot raises the other rows, 3 to
  // 3.0011 and 0.5 to 0.5011, so a single step is enough.
  const Fall faelle[] = {
      {{-0.001}, 0}, {{0}, 0}, {{5}, 0}, {{-0.0011}, 1}, {{3, -0.001, 0.5}, 0}, {{3, -0.0011, 0.5}, 1},
  };
  for (const Fall& f : faelle) {
    std::vector<std::vector<double>> z = {{0, 10}};
    for (double r : f.rhs) z.push_back({r, -1});
    tableau(z);
    EXPECT_EQ(siDurchfuehren(0), 0) << f.rhs.size() << " rows";
    EXPECT_EQ(siLauf.schritte, f.schritte) << f.rhs.size() << " rows";
  }
}

TEST_F(Solver, ErsteUnzulaessigeZeile) {
  // The first row below the threshold wins, not the worst: {5, -1, -100} gives row 2. Row numbers
  // start at 1, as row 0 is the objective, and 0 means that no row is infeasible.
  const std::pair<std::vector<double>, int> faelle[] = {
      {{0, -0.001, 5}, 0}, {{0, -0.0011}, 2}, {{5, -1, -100}, 2}, {{-3, -1, -100}, 1},
  };
  for (const auto& [rhs, zeile] : faelle) {
    std::vector<std::vector<double>> z = {{0, 10}};
    for (double r : rhs) z.push_back({r, -1});
    tableau(z);
    EXPECT_EQ(siZeileSuchen(0), zeile) << "expected row " << zeile;
  }
}

TEST_F(Solver, PivotspalteInZweiDurchgaengen) {
  struct Fall {
    const char* was;
    std::vector<double> ziel, zeile;  // row 0 and the pivot row, columns 1 ..
    int spalte;
  };
  // The first pass looks at negative objective values and takes the most negative one whose entry
  // is not zero, whatever the entry's sign. The second pass compares entry / objective: {-5, -1,
  // -4} over {10, 2, 4} gives -0.5, -0.5 and -1, so column 3 wins. Over a zero objective a
  // negative entry is taken at once, even with -100 further on, and a positive one is passed over.
  const Fall faelle[] = {
      {"first pass: most negative objective value", {5, -2, -7, 3}, {-1, 1, 2, -4}, 3},
      {"first pass: a tie goes to the lower column", {-4, -4}, {1, -1}, 1},
      {"first pass: a column without entry does not count", {-9, -4}, {0, 2}, 2},
      {"second pass: smallest entry over objective value", {10, 2, 4}, {-5, -1, -4}, 3},
      {"second pass: a tie goes to the first column", {10, 2}, {-5, -1}, 1},
      {"second pass: zero objective and negative entry at once", {1, 0, 1}, {-10, -1, -100}, 2},
      {"second pass: zero objective and positive entry is passed", {0, 4}, {3, 2}, 2},
      {"second pass: positive entries only", {4, 1}, {2, 3}, 1},
      {"no column", {0, 5}, {2, 0}, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    // Column 0 is put in front: 0 for the objective and -1 as the right-hand side, so that the row
    // is infeasible. The expected column numbers therefore start at 1.
    std::vector<double> ziel = {0}, zeile = {-1};
    ziel.insert(ziel.end(), f.ziel.begin(), f.ziel.end());
    zeile.insert(zeile.end(), f.zeile.begin(), f.zeile.end());
    tableau({ziel, zeile});
    // The slack columns are filled in before the search so that it runs over a complete tableau;
    // "no column" shows that the row's own slack is not chosen.
    siSchlupfVarEinfuehren1(0);
    EXPECT_EQ(siSpalteSuchen(0, 1), f.spalte);
  }
}

TEST_F(Solver, ZeileOhnePivotspalte) {
  // The right-hand side of -5 calls for a pivot, but neither row offers a column. The run must
  // stop before the first step and report it once.
  const std::vector<std::vector<double>> faelle[] = {
      {{0, 10}, {-5, 0}},  // only the slack
      {{0, 0}, {-5, 2}},   // a positive entry over a zero price
  };
  for (const auto& z : faelle) {
    Protokoll p;
    p.anschliessen();
    tableau(z);
    EXPECT_EQ(siDurchfuehren(0), 1);
    EXPECT_EQ(siLauf.ende, SI_KEINE_SPALTE);
    EXPECT_EQ(siLauf.schritte, 0);
    EXPECT_EQ(p.meldungen, 1);
  }
}

TEST_F(Solver, NullbandBeimPivotieren) {
  // The entries lie on both sides of the band in which a result is set to exactly 0: 5e-12 falls
  // inside, 2e-11 stays. That is why the comparisons are exact and not EXPECT_NEAR.
  tableau({{0, 1, 1, 1, 1}, {-1, -1, 5e-12, 2e-11, -2.5e-11}, {0, 1, 0, 0, 3e-11}});
  siSchlupfVarEinfuehren1(0);
  // The divided pivot row is built first; the new matrix is then computed from it, so the two
  // calls belong in this order.
  siOpZeileErstellen(0, 1, 1);
  EXPECT_EQ(simplex.opZeile[2], 0.0);      // 5e-12 / -1
  EXPECT_EQ(simplex.opZeile[3], -2e-11);
  siNeueMatrixErstellen(0, 1, 1);
  EXPECT_EQ(T(1, 2), 0.0);
  EXPECT_EQ(T(1, 3), -2e-11);
  EXPECT_EQ(T(1, 4), 2.5e-11);
  EXPECT_EQ(T(2, 3), 2e-11);               // 0 - 1 * -2e-11
  EXPECT_EQ(T(2, 4), 0.0);                 // 3e-11 - 2.5e-11
  // The pivot column and the row's slack column have changed places, and so
  // have the names of the pivot row and column.
  EXPECT_EQ(T(1, 5), 1.0);
  EXPECT_EQ(T(2, 5), 0.0);
  // Column 1 now holds what the slack column became in the pivot: 1 / -1 = -1 in row 1 and 0 - 1 *
  // -1 = 1 in row 2.
  EXPECT_EQ(T(1, 1), -1.0);
  EXPECT_EQ(T(2, 1), 1.0);
  EXPECT_EQ(zeName(1), "S1");
  EXPECT_EQ(spName(1), "Z1");
}

// The limit is 2 * anzSp pivots. A tableau that the last permitted pivot
// makes feasible is solved; one that stays infeasible is not.
TEST_F(Solver, IterationsgrenzeMitLetzterPruefung) {
  log.anschliessen();
  // Three restrictions and three columns give anzSp = 3 + 3 + 2 = 8, hence 16 pivots. The
  // feasibility check has to run once more after the last of them, or this tableau would end as
  // SI_GRENZE.
  tableau({{0, -3, -1, 7}, {-4, -3, 1, 3}, {2, -2, -5, -5}, {-5, -2, 2, -2}});
  ASSERT_EQ(2 * si.anzSp, 16);
  EXPECT_EQ(siDurchfuehren(0), 0);
  EXPECT_EQ(siLauf.ende, SI_GRENZE_GELOEST);
  EXPECT_EQ(siLauf.schritte, 16);
  EXPECT_EQ(log.meldungen, 0);
  EXPECT_EQ(siZeileSuchen(0), 0);
  EXPECT_NEAR(T(1, 0), 7, 1e-12);
  EXPECT_NEAR(T(2, 0), 2.5, 1e-12);
  EXPECT_NEAR(T(3, 0), 3.5, 1e-12);
}

TEST_F(Solver, HakenNachOptionen) {
  struct Fall {
    const char* was;
    simplexOptionenTyp opt;
    int verfolgen, drucke, pivotDrucke;
  };
  auto opt = [](int erg, int matrix, int drucken, int offen) {
    simplexOptionenTyp o;
    o.ErgebnisseDarstellen = static_cast<std::int16_t>(erg);
    o.MatrixDarstellen = static_cast<std::int16_t>(matrix);
    o.MatrixDrucken = static_cast<std::int16_t>(drucken);
    o.simplexDrucken = static_cast<std::int16_t>(offen);
    return o;
  };
  // The blend takes 3 pivots. Hooks that show or print the tableau come before the first pivot and
  // after each, so 4 times; the pivot line comes 3 times. Printing depends on `simplexDrucken`: a
  // request through `MatrixDrucken` alone prints nothing.
  const Fall faelle[] = {
      {"none", opt(0, 0, 0, 0), 0, 0, 0},
      {"follow the results", opt(1, 0, 0, 0), 4, 0, 0},
      {"show the tableau", opt(0, 1, 0, 0), 4, 0, 0},
      {"print asked for, no print open", opt(0, 0, 1, 0), 0, 0, 0},
      {"print open", opt(0, 0, 1, 1), 0, 4, 3},
  };
  const std::vector<lpDuengerTyp> dum = {
      duenger("KAS", 25, {{"N", 27, {}}}),
      duenger("DAP", 40, {{"N", 18, {}}, {"P2O5", 46, {}}}),
      duenger("Kali", 20, {{"K2O", 60, {}}}),
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    Protokoll p;
    p.anschliessen();
    siOptionen = f.opt;
    ASSERT_TRUE(erstellenMatrixNeu({{frei("KAS"), frei("DAP"), frei("Kali")},
                                    {mind("N", "100"), mind("P2O5", "46"), mind("K2O", "60")},
                                    {},
                                    false,
                                    "1"},
                                   lookups(dum)));
    EXPECT_EQ(siDurchfuehren(0), 0);
    EXPECT_EQ(p.verfolgen, f.verfolgen);
    EXPECT_EQ(p.drucke, f.drucke);
    EXPECT_EQ(p.pivotDrucke, f.pivotDrucke);
    // The queue is pumped in every iteration.
    EXPECT_EQ(p.pumpeBeiSchritt, (std::set<int>{0, 1, 2, 3}));
  }
}

// The program's message pump may bring a second calculation while one is
// running: it must neither free nor rebuild the tableau in use.
TEST_F(Solver, KeinEingriffWaehrendDesLaufs) {
  const std::vector<lpDuengerTyp> dum = {
      duenger("KAS", 25, {{"N", 27, {}}}),
      duenger("DAP", 40, {{"N", 18, {}}, {"P2O5", 46, {}}}),
  };
  const lpRezeptTyp rezept{{frei("KAS"), frei("DAP")}, {mind("N", "100"), mind("P2O5", "46")}, {}, false, "1"};
  int abgelehnt = 0;
  // Called from within siDurchfuehren, this tries to release, allocate, rebuild and solve again.
  // The nested solver call must be turned down with 1 before it pumps messages, or the hook would
  // call itself without end.
  siHooks.andereProgramme = [&] {
    if (!siLaeuft()) return;
    freeSimplex(0);
    allocSimplex(0);
    if (!erstellenMatrixNeu({{frei("DAP")}, {}, {}, false, "1"}, lookups(dum))) ++abgelehnt;
    if (siDurchfuehren(0) == 1) ++abgelehnt;
  };
  ASSERT_TRUE(erstellenMatrixNeu(rezept, lookups(dum)));
  EXPECT_EQ(siDurchfuehren(0), 0);
  // Shows that the hook really ran during the calculation; otherwise the checks below would prove
  // nothing.
  EXPECT_GT(abgelehnt, 0);
  EXPECT_EQ(siLauf.ende, SI_GELOEST);
  EXPECT_EQ(siLauf.schritte, 2);
  // Two fertilisers and two restrictions give 2 + 2 + 2 columns, so the size is still that of the
  // outer recipe. The cost likewise fits it: 82 / 27 units of KAS and one of DAP.
  EXPECT_EQ(si.anzSp, 6);
  EXPECT_NEAR(-T(0, 0), 25 * (100 - 18) / 27.0 + 40, 1e-9);
}

TEST_F(Solver, TableauPasstNichtZurBeschreibung) {
  log.anschliessen();
  tableau({{0, 10}, {-5, -1}});
  // The tableau was allocated with 3 rows, so the description no longer matches it. The run must
  // be refused as invalid, without the message for a blend that has no solution.
  si.anzZe = 5;
  EXPECT_EQ(siDurchfuehren(0), 1);
  EXPECT_EQ(siLauf.ende, SI_UNGUELTIG);
  EXPECT_EQ(log.meldungen, 0);
  // Put back to the true value, so that the next refusal can come from anzNB alone.
  si.anzZe = 3;
  si.anzNB = 3;  // more restrictions than rows
  EXPECT_EQ(siDurchfuehren(0), 1);
  EXPECT_EQ(siLauf.ende, SI_UNGUELTIG);
}

TEST_F(Solver, SpeicherUndZugriffe) {
  tableau({{0, 10, 20}, {-5, -1, -2}});
  // Leaves a name, values and a multiplier behind, which the allocation below has to clear.
  siSchreibenZeilenHeader(1, std::string(80, 'r').c_str());
  mult = -1;
  siSchreibenMult(1);

  // A new tableau starts empty.
  allocSimplex(0);
  for (int i = 0; i < si.anzZe; ++i) {
    EXPECT_EQ(zeName(i), "");
    EXPECT_EQ(zeMult(i), 0);
    for (int j = 0; j < si.anzSp; ++j) EXPECT_EQ(T(i, j), 0.0);
  }
  for (int j = 0; j < si.anzSp; ++j) EXPECT_EQ(spName(j), "");

  // Names are cut to fit; the slack suffixes are cut with them.
  siSchreibenZeilenHeader(1, std::string(80, 'r').c_str());
  EXPECT_EQ(zeName(1), std::string(49, 'r'));
  // 47 characters and "_N" fill the 49 exactly. "_NB" would need 50 and loses its last letter, so
  // row and slack column end up with the same name.
  siSchreibenZeilenHeader(1, std::string(47, 'r').c_str());
  // The slack column copies the row name before the row gets its own suffix. In the other order
  // the column would take over the "_NB" as well.
  siSchlupfVarEinfuehren1(0);
  siStringsNebenbedgnAendern1(0);
  EXPECT_EQ(spName(3), std::string(47, 'r') + "_N");
  EXPECT_EQ(zeName(1), std::string(47, 'r') + "_N");

  // Every length of a row name: its slack column takes it with "_N", the
  // row "_NB", both cut to fit; the rest of the name stays zero.
  for (std::size_t n = 0; n < SI_NAMEN_LAENGE; ++n) {
    const std::string zn(n, static_cast<char>('a' + n % 26));
    siSchreibenZeilenHeader(1, zn.c_str());
    // Fills the column name to its full length first, so that any character left over from it
    // shows up in the count of zeros below. Column 3 is the slack of row 1, after the right-hand
    // side and two entries.
    siSchreibenSpaltenHeader(3, std::string(49, 'x').c_str());
    siSchlupfVarEinfuehren1(0);
    siStringsNebenbedgnAendern1(0);
    SCOPED_TRACE("name of " + std::to_string(n));
    EXPECT_EQ(spName(3), (zn + "_N").substr(0, 49));
    EXPECT_EQ(zeName(1), (zn + "_NB").substr(0, 49));
    const char* roh = simplex.spHead[3].name;
    EXPECT_EQ(std::count(roh + spName(3).size(), roh + SI_NAMEN_LAENGE, '\0'),
              SI_NAMEN_LAENGE - static_cast<long>(spName(3).size()));
  }

  // Outside the tableau nothing is read or written.
  wert = 7;
  siSchreibenMatrix(99, 0);
  siSchreibenMatrix(0, -1);
  siLesenMatrix(-1, 0);
  EXPECT_EQ(wert, 0.0);
  mult = 1;
  siLesenMult(99);
  EXPECT_EQ(mult, 0);
  char name[SI_NAMEN_LAENGE];
  siLesenSpaltenHeader(99, name);
  EXPECT_STREQ(name, "");

  // The second call finds nothing left to free and must do no harm. After it the tableau has size
  // 0, so reads give 0 and a written name is dropped.
  freeSimplex(0);
  freeSimplex(0);
  EXPECT_EQ(simplex.anzZeilen, 0);
  EXPECT_EQ(simplex.anzSpalten, 0);
  siLesenMatrix(0, 0);
  EXPECT_EQ(wert, 0.0);
  siSchreibenZeilenHeader(0, "x");
  EXPECT_EQ(zeName(0), "");
}

}  // namespace
