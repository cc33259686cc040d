// The solver's results to the bit, against a table recorded from an earlier
// build: several hundred seeded blend problems of every restriction kind, and
// raw tableaux with values near and inside the zero band.
//
// Each line of the table holds, for one problem, how the run ended, its cost
// as a hexadecimal float, and BLAKE2b digests of the exact bytes of the
// tableau as built, of the pivot sequence (row, column, pivot row buffer at
// every step) and of the tableau at the end (values, names, multipliers).
// Every 40th problem also lists its pivots, amounts and shadow prices in full.
//
// SIMPLEX_TABELLE_SCHREIBEN=<file> writes the table instead of comparing.
#include "mix/lp.h"
#include "mix/simplex.h"
#include "tests/mix/blend_problems.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

class Digest {
 public:
  Digest() { crypto_generichash_init(&st_, nullptr, 0, 16); }
  void bytes(const void* p, std::size_t n) {
    crypto_generichash_update(&st_, static_cast<const unsigned char*>(p), n);
  }
  template <class T>
  void wert(const T& v) {
    bytes(&v, sizeof v);
  }
  std::string hex() {
    unsigned char out[16];
    crypto_generichash_final(&st_, out, sizeof out);
    char b[33];
    for (int i = 0; i < 16; ++i) std::snprintf(b + 2 * i, 3, "%02x", out[i]);
    return b;
  }

 private:
  crypto_generichash_state st_;
};

std::string hexFloat(double v) {
  char b[48];
  std::snprintf(b, sizeof b, "%a", v);
  return b;
}

// The whole store as the accessors give it, with the globals they use.
void tableauBytes(Digest& d) {
  d.wert(si.anzZe);
  d.wert(si.anzSp);
  d.wert(si.matrixLen);
  d.wert(si.zeLen);
  d.wert(si.headZeLen);
  d.wert(si.anzDum);
  d.wert(si.anzNB);
  d.wert(si.mult);
  d.bytes(si.hilfsString, sizeof si.hilfsString);
  d.wert(simplex.anzZeilen);
  d.wert(simplex.anzSpalten);
  char name[SI_NAMEN_LAENGE];
  for (int j = 0; j < simplex.anzSpalten; ++j) {
    siLesenSpaltenHeader(j, name);
    d.bytes(name, sizeof name);
  }
  const double wertVorher = wert;
  const multTyp multVorher = mult;
  d.wert(wertVorher);
  d.wert(multVorher);
  for (int i = 0; i < simplex.anzZeilen; ++i) {
    siLesenZeilenHeader(i, name);
    d.bytes(name, sizeof name);
    siLesenMult(i);
    d.wert(mult);
    for (int j = 0; j < simplex.anzSpalten; ++j) {
      siLesenMatrix(i, j);
      d.wert(wert);
    }
  }
  for (std::size_t k = 0; k < simplex.opZeile.size(); ++k) d.wert(simplex.opZeile[k]);
  wert = wertVorher;
  mult = multVorher;
}

struct Lauf {
  std::string zeile;   // the table line
  std::string voll;    // the full lines, for every 40th problem
};

// Solves the tableau in the store and describes the run.
Lauf loesen(int k, const std::string& kopf, const std::string& bau) {
  Digest dp;
  std::string pivots;
  siOptionen = simplexOptionenTyp{};
  siOptionen.simplexDrucken = 1;
  siHooks = simplexHooksTyp{};
  siHooks.siOpZeileDrucken = [&](HWND, int r, int c) {
    dp.wert(r);
    dp.wert(c);
    for (double v : simplex.opZeile) dp.wert(v);
    pivots += " " + std::to_string(r) + "," + std::to_string(c);
  };
  const int status = siDurchfuehren(0);
  siHooks = simplexHooksTyp{};
  siOptionen = simplexOptionenTyp{};

  Digest de;
  tableauBytes(de);
  siLesenMatrix(0, 0);
  const double kosten = -wert;

  std::ostringstream z;
  z << k << " " << kopf << " " << status << " " << siLauf.ende << " " << siLauf.schritte << " "
    << hexFloat(kosten) << " " << bau << " " << dp.hex() << " " << de.hex();
  Lauf l{z.str(), ""};
  if (k % 40 == 0) {
    std::ostringstream v;
    v << "  pivots" << pivots << "\n  mengen";
    char name[SI_NAMEN_LAENGE];
    for (int i = 1; i < simplex.anzZeilen; ++i) {
      siLesenZeilenHeader(i, name);
      siLesenMatrix(i, 0);
      v << " " << i << ":" << hexFloat(wert);
    }
    v << "\n  schatten";
    for (int j = 1; j < simplex.anzSpalten; ++j) {
      siLesenMatrix(0, j);
      v << " " << j << ":" << hexFloat(wert);
    }
    l.voll = v.str();
  }
  return l;
}

// A blend problem: built from its recipe, then solved.
Lauf blendLauf(int k, blend::Zufall& z, int n, int r) {
  const blend::Problem p = blend::zufallsProblem(z, n, r);
  const lpStammdatenTyp stamm = blend::stammdaten(p);
  wert = 0;
  mult = 0;
  lpMeldungTyp meldung;
  const bool gebaut = erstellenMatrixNeu(p.rezept, stamm, &meldung);
  Digest db;
  db.wert(gebaut);
  tableauBytes(db);
  db.bytes(meldung.fehlenderDuenger.data(), meldung.fehlenderDuenger.size());
  for (const std::string& s : meldung.fehlendeKomponenten) db.bytes(s.data(), s.size() + 1);
  return loesen(k, "B" + std::to_string(n) + "x" + std::to_string(r), db.hex());
}

// A raw tableau of random values, some in and at the edge of the zero band,
// some negative zeros, written through the accessors.
Lauf rohLauf(int k, blend::Zufall& z) {
  const int n = z.ganz(1, 20);
  const int R = z.ganz(1, 15);
  si = simplexInfoTyp{};
  si.anzDum = static_cast<std::int16_t>(n);
  si.anzNB = static_cast<std::int16_t>(R + 1);
  si.anzZe = static_cast<std::int16_t>(R + 2);
  si.anzSp = static_cast<std::int16_t>(n + R + 2);
  allocSimplex(0);
  auto zufallsWert = [&z]() -> double {
    switch (z.ganz(0, 9)) {
      case 0: return 0.0;
      case 1: return -0.0;
      case 2: return (z.ja(50) ? 1 : -1) * z.ganz(1, 30) * 1e-12;
      case 3: return z.ja(50) ? 1e-11 : -1e-11;
      case 4: return 0.0;
      default: return z.zahl2(-50, 50) / (z.ganz(1, 7));
    }
  };
  for (int i = 0; i < si.anzZe; ++i) {
    if (i > 0) siSchreibenZeilenHeader(i, ("Z" + std::to_string(i)).c_str());
    mult = static_cast<multTyp>(i == 0 || i > R ? 0 : (z.ja(50) ? 1 : -1));
    siSchreibenMult(i);
    // Row 0 mostly non-negative, so that many runs go by dual steps.
    for (int j = 0; j <= n; ++j) {
      wert = zufallsWert();
      if (i == 0 && j > 0 && z.ja(80)) wert = std::abs(wert);
      if (i > 0 && j == 0 && z.ja(30)) wert = z.zahl2(-20, 20);
      siSchreibenMatrix(i, j);
    }
  }
  for (int j = 1; j <= n; ++j) siSchreibenSpaltenHeader(j, ("S" + std::to_string(j)).c_str());
  Digest db;
  tableauBytes(db);
  return loesen(k, "R" + std::to_string(n) + "x" + std::to_string(R), db.hex());
}

// The problems of the table, in order.
std::vector<Lauf> alleLaeufe() {
  std::vector<Lauf> l;
  blend::Zufall z(20260101u);
  int k = 0;
  // The benchmark's shapes, then random sizes up to 100 x 60.
  const int formen[][2] = {{10, 5}, {30, 20}, {60, 40}, {100, 60}};
  for (const auto& f : formen)
    for (int m = 0; m < 60; ++m) l.push_back(blendLauf(k++, z, f[0], f[1]));
  for (int m = 0; m < 400; ++m) {
    const int n = z.ganz(1, 100);
    const int r = z.ganz(0, std::min(60, n + 19));
    l.push_back(blendLauf(k++, z, n, r));
  }
  for (int m = 0; m < 150; ++m) l.push_back(rohLauf(k++, z));
  return l;
}

// Each test runs with the AVX2 row loops and with the SSE2 ones.
class SimplexTabelle : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_GE(sodium_init(), 0);
    if (siAvx2(GetParam()) != GetParam()) GTEST_SKIP() << "the processor has no AVX2";
  }
  void TearDown() override {
    siAvx2(true);
    siHooks = simplexHooksTyp{};
    siOptionen = simplexOptionenTyp{};
    freeSimplex(0);
  }
};
INSTANTIATE_TEST_SUITE_P(Zeilen, SimplexTabelle, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Avx2" : "Sse2"; });

TEST_P(SimplexTabelle, GleicheErgebnisseBisAufsBit) {
  const std::vector<Lauf> laeufe = alleLaeufe();
  if (const char* ziel = std::getenv("SIMPLEX_TABELLE_SCHREIBEN")) {
    std::ofstream out(ziel, std::ios::binary);
    out << "# index shape status end pivots cost built pivot-sequence final\n";
    for (const Lauf& l : laeufe) {
      out << l.zeile << "\n";
      if (!l.voll.empty()) out << l.voll << "\n";
    }
    ASSERT_TRUE(out.good());
    GTEST_SKIP() << "table written to " << ziel;
  }

  std::ifstream in(SIMPLEX_TABELLE);
  ASSERT_TRUE(in) << SIMPLEX_TABELLE;
  std::vector<std::string> erwartet;
  for (std::string s; std::getline(in, s);)
    if (!s.empty() && s[0] != '#') erwartet.push_back(s);

  std::vector<std::string> ist;
  for (const Lauf& l : laeufe) {
    ist.push_back(l.zeile);
    if (!l.voll.empty()) {
      std::istringstream v(l.voll);
      for (std::string s; std::getline(v, s);) ist.push_back(s);
    }
  }
  ASSERT_EQ(ist.size(), erwartet.size());
  int abweichend = 0;
  for (std::size_t i = 0; i < ist.size(); ++i)
    if (ist[i] != erwartet[i] && ++abweichend <= 10) ADD_FAILURE() << "expected\n" << erwartet[i] << "\nnow\n" << ist[i];
  EXPECT_EQ(abweichend, 0);

  // The table covers every way a run ends.
  int enden[5] = {};
  for (const Lauf& l : laeufe) {
    std::istringstream s(l.zeile);
    std::string k, kopf;
    int status = 0, ende = 0;
    s >> k >> kopf >> status >> ende;
    ++enden[ende];
  }
  EXPECT_GT(enden[SI_GELOEST], 0);
  EXPECT_GT(enden[SI_KEINE_SPALTE], 0);
  EXPECT_GT(enden[SI_GRENZE], 0);
}

// The pivot rules restated plainly on a copy of the tableau: every row and
// column updated at every step.
struct Nachrechnung {
  int zeilen, spalten;
  std::vector<double> t;
  double& at(int i, int k) { return t[static_cast<std::size_t>(i) * spalten + k]; }
  static double band(double v) { return (v > -SI_NULLBAND && v < SI_NULLBAND) ? 0.0 : v; }

  int spalteWaehlen(int r) {
    int g = 0;
    for (int c = 1; c < spalten; ++c)
      if (at(r, c) != 0 && at(0, c) < 0 && (g == 0 || at(0, c) < at(0, g))) g = c;
    if (g != 0) return g;
    double qMin = 0;
    for (int c = 1; c < spalten; ++c) {
      if (at(r, c) == 0) continue;
      if (at(0, c) != 0) {
        const double q = at(r, c) / at(0, c);
        if (g == 0 || q < qMin) g = c, qMin = q;
      } else if (at(r, c) < 0) {
        return c;
      }
    }
    return g;
  }
  void pivot(int r, int c) {
    std::vector<double> op(spalten);
    for (int k = 0; k < spalten; ++k) op[k] = band(at(r, k) / at(r, c));
    for (int i = 0; i < zeilen; ++i) {
      if (i == r) {
        for (int k = 0; k < spalten; ++k) at(i, k) = op[k];
        continue;
      }
      const double f = at(i, c);
      for (int k = 0; k < spalten; ++k) at(i, k) = band(at(i, k) - f * op[k]);
    }
    const int s = r + si.anzDum;
    if (s < spalten)
      for (int i = 0; i < zeilen; ++i) std::swap(at(i, c), at(i, s));
  }
};

// The pivot column of a row as the rules state it, on rows of every length
// with ties, signed zeros, infinities and values not a number.
TEST_P(SimplexTabelle, SpaltenwahlWieDieRegel) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double werte[] = {0.0, -0.0, 1, -1, 2, -2, 0.5, -0.5, 3, 1e-300, -1e-300, 1e300, -1e300,
                          4.9e-324, inf, -inf, nan};
  blend::Zufall z(4242u);
  int zweiterDurchgang = 0;
  for (int k = 0; k < 20000; ++k) {
    const int spalten = z.ganz(1, 41);
    si = simplexInfoTyp{};
    si.anzZe = 2;
    si.anzSp = static_cast<std::int16_t>(spalten);
    allocSimplex(0);
    Nachrechnung ref{2, spalten, std::vector<double>(2 * static_cast<std::size_t>(spalten))};
    // Often an objective row without negative values, so that the second pass decides.
    const bool ohneNegative = z.ja(50);
    const int leer = z.ganz(0, 100);  // how often a row entry is 0
    for (int j = 0; j < spalten; ++j) {
      double b = werte[z.ganz(0, static_cast<int>(std::size(werte)) - 1)];
      if (ohneNegative && b < 0) b = -b;
      const double a = z.ja(leer) ? 0.0 : werte[z.ganz(0, static_cast<int>(std::size(werte)) - 1)];
      ref.at(0, j) = b;
      ref.at(1, j) = a;
      wert = b;
      siSchreibenMatrix(0, j);
      wert = a;
      siSchreibenMatrix(1, j);
    }
    const int erwartet = ref.spalteWaehlen(1);
    bool ersterDurchgang = false;
    for (int c = 1; c < spalten; ++c) ersterDurchgang |= ref.at(1, c) != 0 && ref.at(0, c) < 0;
    zweiterDurchgang += !ersterDurchgang && erwartet != 0;
    ASSERT_EQ(siSpalteSuchen(0, 1), erwartet) << "case " << k;
  }
  EXPECT_GT(zweiterDurchgang, 5000);
}

// At step s of a run, value w is written into (row, column).
struct Schreiben {
  int schritt, zeile, spalte;
  double wert;
};

// Solves the tableau in the store with the writes done from the results hook
// before each step, and compares every value, to the bit, with the rules
// restated on a copy with the same writes.
void laufMitSchreibenVergleichen(const std::vector<Schreiben>& plan) {
  Nachrechnung ref{si.anzZe, si.anzSp, {}};
  for (int i = 0; i < si.anzZe; ++i)
    for (int j = 0; j < si.anzSp; ++j) {
      siLesenMatrix(i, j);
      ref.t.push_back(wert);
    }

  int schritt = 0;
  siOptionen = simplexOptionenTyp{};
  siOptionen.ErgebnisseDarstellen = 1;
  siHooks = simplexHooksTyp{};
  siHooks.aufrufErgebniss = [&](HWND) {
    for (const Schreiben& s : plan)
      if (s.schritt == schritt) {
        wert = s.wert;
        siSchreibenMatrix(s.zeile, s.spalte);
      }
    ++schritt;
  };
  siDurchfuehren(0);
  siHooks = simplexHooksTyp{};
  siOptionen = simplexOptionenTyp{};

  for (int q = 1; q <= si.anzNB - 1; ++q)
    for (int i = 0; i < ref.zeilen; ++i) ref.at(i, si.anzDum + q) = i == q ? 1.0 : 0.0;
  for (int s = 0; s < 2 * ref.spalten; ++s) {
    for (const Schreiben& w : plan)
      if (w.schritt == s) ref.at(w.zeile, w.spalte) = w.wert;
    int r = 0;
    for (int i = 1; i < ref.zeilen && r == 0; ++i)
      if (ref.at(i, 0) < SI_UNZULAESSIG) r = i;
    if (r == 0) break;
    const int c = ref.spalteWaehlen(r);
    if (c == 0) break;
    ref.pivot(r, c);
  }

  for (int i = 0; i < ref.zeilen; ++i)
    for (int j = 0; j < ref.spalten; ++j) {
      siLesenMatrix(i, j);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(wert), std::bit_cast<std::uint64_t>(ref.at(i, j)))
          << "row " << i << " column " << j << ": " << wert << " / " << ref.at(i, j);
    }
}

// The zero band of a pivot at every place of a row, for every row length:
// the pivot row divided and the other rows updated give the rule's bits, at
// the band's edges, for signed zeros, values not a number and infinities.
TEST_P(SimplexTabelle, NullbandAnJederStelle) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double werte[] = {1e-11, -1e-11, 9.999999e-12, -9.999999e-12, 1.0000001e-11, -0.0, 0.0,
                          5e-12, 4.9e-324, nan, inf, -inf, 2e-11, -3.5};
  constexpr int N = static_cast<int>(std::size(werte));
  const double pivots[] = {1, -1, 2, 0.5};
  int geprueft = 0;
  for (int spalten = 2; spalten <= 20; ++spalten)
    for (int s = 0; s < N; ++s) {
      si = simplexInfoTyp{};
      si.anzZe = 3;
      si.anzSp = static_cast<std::int16_t>(spalten);
      si.anzDum = static_cast<std::int16_t>(spalten);  // no slack column to swap
      allocSimplex(0);
      Nachrechnung ref{3, spalten, std::vector<double>(3 * static_cast<std::size_t>(spalten))};
      for (int i = 0; i < 3; ++i)
        for (int k = 0; k < spalten; ++k) {
          // Row 1 is the pivot row, its pivot in column 0; row 2 has 0 there.
          double v = werte[(k + (i + 1) * s) % N];
          if (k == 0) v = i == 1 ? pivots[s % 4] : (i == 0 ? 1.0 : 0.0);
          ref.at(i, k) = wert = v;
          siSchreibenMatrix(i, k);
        }
      siOpZeileErstellen(0, 1, 0);
      siNeueMatrixErstellen(0, 1, 0);
      ref.pivot(1, 0);
      for (int i = 0; i < 3; ++i)
        for (int k = 0; k < spalten; ++k) {
          siLesenMatrix(i, k);
          ASSERT_EQ(std::bit_cast<std::uint64_t>(wert), std::bit_cast<std::uint64_t>(ref.at(i, k)))
              << spalten << " columns, shift " << s << ", row " << i << " column " << k << ": " << wert
              << " / " << ref.at(i, k);
          ++geprueft;
        }
    }
  EXPECT_EQ(geprueft, 3 * N * (2 + 20) * 19 / 2);
}

// Values written through the store while the solver runs (from a hook, as
// the program's views may) are taken up by the next pivot as by a full one.
TEST_P(SimplexTabelle, SchreibenWaehrendDesLaufs) {
  blend::Zufall z(7031u);
  const double werte[] = {-0.0, 5e-12, -3e-12, 0.0, 2.5, -1e-11, std::numeric_limits<double>::quiet_NaN()};
  int vergleiche = 0;
  for (int k = 0; k < 120; ++k) {
    const blend::Problem p = blend::zufallsProblem(z, z.ganz(3, 30), z.ganz(1, 20));
    ASSERT_TRUE(erstellenMatrixNeu(p.rezept, blend::stammdaten(p)));
    // The writes: at step s, value w into (row, column).
    std::vector<Schreiben> plan;
    for (int n = z.ganz(1, 3); n > 0; --n)
      plan.push_back({z.ganz(1, 6), z.ganz(0, si.anzZe - 1), z.ganz(0, si.anzSp - 1),
                      werte[z.ganz(0, static_cast<int>(std::size(werte)) - 1)]});

    {
      SCOPED_TRACE("problem " + std::to_string(k));
      laufMitSchreibenVergleichen(plan);
    }
    if (::testing::Test::HasFatalFailure()) return;
    ++vergleiche;
  }
  EXPECT_EQ(vergleiche, 120);
}

// A value not finite in one of the last columns of a pivot row, where the
// vector loops leave the last elements of a row to a plain loop: the pivot
// still goes along every row, as the rules do it, at every row length.
TEST_P(SimplexTabelle, NichtEndlichAmZeilenende) {
  const double inf = std::numeric_limits<double>::infinity();
  const double werte[] = {inf, -inf, std::numeric_limits<double>::quiet_NaN()};
  blend::Zufall z(5099u);
  std::set<int> reste;  // row lengths modulo 8 where the write came before a pivot
  int getroffen = 0;
  for (int k = 0; k < 400; ++k) {
    const blend::Problem p = blend::zufallsProblem(z, z.ganz(2, 16), z.ganz(2, 10));
    ASSERT_TRUE(erstellenMatrixNeu(p.rezept, blend::stammdaten(p)));
    const int spalte = si.anzSp - 1 - z.ganz(0, 3);
    const int schritt = z.ganz(1, 2);
    const double w = werte[z.ganz(0, 2)];
    std::vector<Schreiben> plan;
    for (int i = 1; i < si.anzZe; ++i) plan.push_back({schritt, i, spalte, w});
    {
      SCOPED_TRACE("problem " + std::to_string(k) + ", column " + std::to_string(spalte) + " of " +
                   std::to_string(si.anzSp));
      laufMitSchreibenVergleichen(plan);
    }
    if (HasFatalFailure()) return;
    if (siLauf.schritte > schritt) {
      ++getroffen;
      reste.insert(si.anzSp % 8);
    }
  }
  EXPECT_GT(getroffen, 150);
  EXPECT_EQ(reste.size(), 8u);
}

}  // namespace
