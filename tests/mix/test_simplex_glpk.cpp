// The programme and the solver against GLPK, on random blend problems.
//
// The tableau solver stops at the first basis whose right-hand sides are all
// at least -0.001, and that basis is dual feasible. So when it reports a
// solution, its point must be feasible for the programme relaxed by 0.001 in
// every row and amount, and its cost lies between the optimum of that relaxed
// programme and the true optimum. When even the relaxed programme has no
// solution, it must report none.
#include "mix/lp.h"
#include "mix/simplex.h"
#include "tests/mix/blend_problems.h"
#include "tests/mix/tableau_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

using blend::Problem;
using blend::Zeile;
using mixtest::T;
using mixtest::spName;
using mixtest::zeName;

double eps(double z) { return 1e-7 * std::max(1.0, std::fabs(z)); }

struct Zaehler {
  int probleme = 0, geloest = 0, keineSpalte = 0, grenze = 0, grenzeGeloest = 0;
  int glpkOptimal = 0, glpkUnloesbar = 0, nurGelockertLoesbar = 0;
  int grenzeUnloesbarMitPositivemPivot = 0, grenzeObwohlLoesbar = 0;
  int innerhalbToleranz = 0, geloestNachPositivemPivot = 0, gleicheBasisGeprueft = 0;
  int gleicheKosten = 0, optimalInnerhalbToleranz = 0;
  int maxSchritte = 0;
};

class SimplexGegenGlpk : public ::testing::Test {
 protected:
  void SetUp() override {
    siHooks = simplexHooksTyp{};
    siOptionen = simplexOptionenTyp{};
  }
  void TearDown() override {
    siHooks = simplexHooksTyp{};
    siOptionen = simplexOptionenTyp{};
    freeSimplex(0);
  }

  // Builds, checks the tableau against the independent statement of the
  // programme, solves, and compares with GLPK.
  void pruefen(const Problem& p, Zaehler& zz) {
    const int n = static_cast<int>(p.rezept.duenger.size());
    const int R = static_cast<int>(p.zeilen.size());
    const lpStammdatenTyp stamm = blend::stammdaten(p);
    ASSERT_TRUE(erstellenMatrixNeu(p.rezept, stamm));
    ASSERT_EQ(si.anzDum, n);
    ASSERT_EQ(si.anzNB, R + 1);
    ASSERT_EQ(si.anzSp, n + R + 2);

    // The tableau holds the programme: T[i][0] = -m b, T[i][j] = -m K, T[0][j] = price.
    for (int j = 1; j <= n; ++j) ASSERT_DOUBLE_EQ(T(0, j), blend::preis(p, j - 1)) << "column " << j;
    std::map<std::string, int> zeileVonName;
    for (int i = 1; i <= R; ++i) {
      const Zeile& r = p.zeilen[i - 1];
      ASSERT_DOUBLE_EQ(T(i, 0), -r.m * blend::schranke(p, r)) << "row " << i;
      for (int j = 1; j <= n; ++j)
        ASSERT_DOUBLE_EQ(T(i, j), -r.m * blend::koeffizient(p, r, j - 1)) << "row " << i << " column " << j;
      zeileVonName[zeName(i) + "_NB"] = i;
    }
    std::map<std::string, int> spalteVonName;
    for (int j = n; j >= 1; --j) spalteVonName[spName(j)] = j;  // the first of equal names

    // Solve, watching the pivots.
    int positivePivots = 0;
    siOptionen.simplexDrucken = 1;
    siHooks.siOpZeileDrucken = [&](HWND, int r, int c) {
      siLesenMatrix(r, c);
      if (wert > 0) ++positivePivots;
    };
    const int status = siDurchfuehren(0);
    siOptionen.simplexDrucken = 0;
    ++zz.probleme;
    zz.maxSchritte = std::max(zz.maxSchritte, siLauf.schritte);
    switch (siLauf.ende) {
      case SI_GELOEST: ++zz.geloest; break;
      case SI_KEINE_SPALTE: ++zz.keineSpalte; break;
      case SI_GRENZE: ++zz.grenze; break;
      case SI_GRENZE_GELOEST: ++zz.grenzeGeloest; break;
      default: FAIL() << "unexpected end " << siLauf.ende;
    }
    ASSERT_EQ(status, (siLauf.ende == SI_GELOEST || siLauf.ende == SI_GRENZE_GELOEST) ? 0 : 1);

    // The solver's point.
    std::vector<double> x(n + 1, 0.0);
    std::set<int> basisSpalten, basisZeilen;
    double minRhs = 0;
    for (int i = 1; i < si.anzZe; ++i) {
      const std::string name = zeName(i);
      minRhs = std::min(minRhs, T(i, 0));
      if (auto it = spalteVonName.find(name); it != spalteVonName.end()) {
        x[it->second] = T(i, 0);
        basisSpalten.insert(it->second);
      } else if (auto iz = zeileVonName.find(name); iz != zeileVonName.end()) {
        basisZeilen.insert(iz->second);
      } else {
        ASSERT_EQ(i, si.anzZe - 1) << "row " << i << " named '" << name << "'";
      }
    }
    const double zSpec = -T(0, 0);

    blend::GlpProb g = blend::glpkProgramm(p);
    const int st = blend::glpkLoesen(g.get(), true);
    blend::GlpProb gr = blend::glpkProgramm(p, 0.001);
    const int str = blend::glpkLoesen(gr.get(), true);
    ASSERT_TRUE(st == GLP_OPT || st == GLP_NOFEAS) << "GLPK status " << st;
    ASSERT_TRUE(str == GLP_OPT || str == GLP_NOFEAS) << "GLPK status " << str;
    if (st == GLP_OPT) ++zz.glpkOptimal; else ++zz.glpkUnloesbar;
    if (st != GLP_OPT && str == GLP_OPT) ++zz.nurGelockertLoesbar;

    if (siLauf.ende == SI_GRENZE) {
      if (st == GLP_OPT) ++zz.grenzeObwohlLoesbar;
      else if (positivePivots > 0) ++zz.grenzeUnloesbarMitPositivemPivot;
    }

    // No solution even with the tolerance: the solver must report none.
    if (str == GLP_NOFEAS) {
      EXPECT_EQ(status, 1);
    }
    // A solvable programme is solved.
    if (st == GLP_OPT) {
      EXPECT_EQ(status, 0) << "end " << siLauf.ende;
    }

    if (status != 0) return;

    // The point keeps every row and amount within the tolerance.
    EXPECT_EQ(str, GLP_OPT);
    for (int j = 1; j <= n; ++j) EXPECT_GE(x[j], -0.001 - 1e-12) << "column " << j;
    for (int i = 1; i <= R; ++i) {
      const Zeile& r = p.zeilen[i - 1];
      double s = 0;
      for (int j = 1; j <= n; ++j) s += blend::koeffizient(p, r, j - 1) * x[j];
      const double b = blend::schranke(p, r);
      const double verletzung = r.m > 0 ? b - s : s - b;
      EXPECT_LE(verletzung, 0.001 + eps(b)) << "row " << i;
    }
    // The cost is at least the optimum of the relaxed programme.
    const double zRelax = glp_get_obj_val(gr.get());
    EXPECT_GE(zSpec, zRelax - eps(zRelax));
    if (minRhs < 0) ++zz.innerhalbToleranz;
    if (st != GLP_OPT) {
      // Infeasible by less than the tolerance. A pivot on a positive entry
      // gives up dual feasibility, and the run may still end on a basis
      // within the tolerance.
      if (positivePivots > 0) ++zz.geloestNachPositivemPivot;
      return;
    }

    // A solvable programme is solved by dual simplex steps alone: the basis
    // stays dual feasible, and its cost is at most the optimum.
    EXPECT_EQ(positivePivots, 0);
    for (int k = 1; k < si.anzSp; ++k) EXPECT_GE(T(0, k), -1e-9) << "column " << k;
    // On a feasible basis the cost is GLPK's optimum; on one within the
    // tolerance it lies between the relaxed and the true optimum.
    const double zOpt = glp_get_obj_val(g.get());
    if (minRhs >= -1e-9) {
      EXPECT_NEAR(zSpec, zOpt, eps(zOpt));
      ++zz.gleicheKosten;
    } else {
      EXPECT_LE(zSpec, zOpt + eps(zOpt));
      ++zz.optimalInnerhalbToleranz;
    }

    // A unique optimum that the solver reached exactly: the same basis, amounts and duals.
    if (minRhs < -1e-9) return;
    bool eindeutig = true;
    std::set<int> gSpalten, gZeilen;
    for (int j = 1; j <= n; ++j) {
      if (glp_get_col_stat(g.get(), j) == GLP_BS) {
        gSpalten.insert(j);
        eindeutig &= glp_get_col_prim(g.get(), j) > 1e-9;
      } else {
        eindeutig &= std::fabs(glp_get_col_dual(g.get(), j)) > 1e-9;
      }
    }
    for (int i = 1; i <= R; ++i) {
      const double b = blend::schranke(p, p.zeilen[i - 1]);
      if (glp_get_row_stat(g.get(), i) == GLP_BS) {
        gZeilen.insert(i);
        eindeutig &= std::fabs(glp_get_row_prim(g.get(), i) - b) > 1e-9;
      } else {
        eindeutig &= std::fabs(glp_get_row_dual(g.get(), i)) > 1e-9;
      }
    }
    if (!eindeutig) return;
    ++zz.gleicheBasisGeprueft;
    EXPECT_EQ(basisSpalten, gSpalten);
    EXPECT_EQ(basisZeilen, gZeilen);
    for (int j = 1; j <= n; ++j) {
      const double xg = glp_get_col_prim(g.get(), j);
      EXPECT_NEAR(x[j], xg, eps(xg)) << "column " << j;
    }
    std::map<std::string, int> spalteVonSchlupf;
    for (int k = 1; k < si.anzSp; ++k) spalteVonSchlupf[spName(k)] = k;
    for (int i = 1; i <= R; ++i) {
      const double y = glp_get_row_dual(g.get(), i);
      if (std::fabs(y) <= 1e-9) continue;
      std::string name;
      for (const auto& [nm, zi] : zeileVonName)
        if (zi == i) name = nm;
      auto it = spalteVonSchlupf.find(name);
      ASSERT_NE(it, spalteVonSchlupf.end()) << "no column " << name;
      EXPECT_NEAR(T(0, it->second), std::fabs(y), eps(y)) << name;
    }
  }
};

TEST_F(SimplexGegenGlpk, ZufaelligeMischungen) {
  blend::Zufall z(19960307u);
  Zaehler zz;
  for (int k = 0; k < 400; ++k) {
    const int n = z.ganz(3, 30);
    const int r = z.ganz(1, 15);
    const Problem p = blend::zufallsProblem(z, n, r);
    SCOPED_TRACE("problem " + std::to_string(k) + ": " + std::to_string(n) + " fertilisers, " +
                 std::to_string(r) + " restrictions");
    pruefen(p, zz);
    if (HasFatalFailure()) return;
  }
  std::printf(
      "problems %d: solved %d, no pivot column %d, limit %d (of which with a positive pivot on an "
      "infeasible programme %d, on a solvable programme %d), limit but feasible after the last "
      "pivot %d\n"
      "GLPK optimal %d (solved at the same cost %d, within the tolerance %d), infeasible %d (feasible "
      "only within the tolerance %d); solved within the tolerance %d (infeasible, after a positive "
      "pivot %d); same basis checked %d; most pivots %d\n",
      zz.probleme, zz.geloest, zz.keineSpalte, zz.grenze, zz.grenzeUnloesbarMitPositivemPivot,
      zz.grenzeObwohlLoesbar, zz.grenzeGeloest, zz.glpkOptimal, zz.gleicheKosten,
      zz.optimalInnerhalbToleranz, zz.glpkUnloesbar, zz.nurGelockertLoesbar, zz.innerhalbToleranz,
      zz.geloestNachPositivemPivot, zz.gleicheBasisGeprueft, zz.maxSchritte);

  // Every GLPK-optimal problem is solved, at GLPK's cost or within the
  // tolerance of it; every run that hit the limit was on an infeasible one.
  EXPECT_EQ(zz.geloest + zz.keineSpalte + zz.grenze + zz.grenzeGeloest, zz.probleme);
  EXPECT_EQ(zz.glpkOptimal + zz.glpkUnloesbar, zz.probleme);
  EXPECT_EQ(zz.gleicheKosten + zz.optimalInnerhalbToleranz, zz.glpkOptimal);
  EXPECT_EQ(zz.grenzeObwohlLoesbar, 0);
  EXPECT_EQ(zz.grenzeUnloesbarMitPositivemPivot, zz.grenze);

  // The counts of this seed.
  EXPECT_EQ(zz.probleme, 400);
  EXPECT_EQ(zz.geloest, 287);
  EXPECT_EQ(zz.keineSpalte, 74);
  EXPECT_EQ(zz.grenze, 39);
  EXPECT_EQ(zz.grenzeGeloest, 0);
  EXPECT_EQ(zz.glpkOptimal, 286);
  EXPECT_EQ(zz.gleicheKosten, 286);
  EXPECT_EQ(zz.glpkUnloesbar, 114);
  EXPECT_EQ(zz.nurGelockertLoesbar, 1);
  EXPECT_EQ(zz.innerhalbToleranz, 1);
  EXPECT_EQ(zz.geloestNachPositivemPivot, 1);
  EXPECT_EQ(zz.gleicheBasisGeprueft, 274);
  EXPECT_EQ(zz.maxSchritte, 88);
}

}  // namespace
