// Building and solving the programmes of seeded random recipes at four sizes,
// next to GLPK's simplex on the same programmes. Two sets: sparse recipes
// (fertilisers of one to four nutrients, many restrictions on single
// fertilisers) and dense ones (compound fertilisers of four to ten nutrients,
// restrictions on most nutrients and forms).
//
// Every recipe is timed one run after the other: the project from the recipe
// (numbers as typed, fertilisers looked up by name) to the solved tableau,
// the project's solve alone (and the putting back of its tableau), and GLPK from the programme's rows, bounds and
// coefficients to its solution. Each size has a set of recipes that GLPK solves and a smaller set
// that has no solution. Before timing, the run checks that both reach the
// same cost on every recipe that both solve. At the end it prints, per size,
// how much of the programme's coefficients are not 0 (filled), the median
// time of each and the median of the per-recipe ratios, how fast the median
// times grow with the size of the programme, and the cost of one pivot per
// tableau element: the time to solve the tableau as built (put back into the
// store, then solved, less the time to put it back) over the pivots and the
// tableau's rows times columns.
//
// --sse2 keeps the solver's row loops to SSE2.
#include "mix/lp.h"
#include "mix/simplex.h"
#include "tests/mix/blend_problems.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

struct Groesse {
  int n, r;
};
constexpr Groesse groessen[] = {{10, 5}, {30, 20}, {60, 40}, {100, 60}};
constexpr int LOESBAR = 25;    // recipes per size that GLPK solves
constexpr int UNLOESBAR = 5;   // recipes per size without a solution

std::string formName(const Groesse& g) { return std::to_string(g.n) + "x" + std::to_string(g.r); }

// Lookups by a view of the name.
struct Hash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The programme as GLPK takes it, computed once per recipe.
struct GlpDaten {
  int n = 0, R = 0;
  std::vector<double> preis;             // by column 1..n
  std::vector<int> art;                  // GLP_LO or GLP_UP, by row 1..R
  std::vector<double> schranke;          // by row 1..R
  std::vector<int> ia{0}, ja{0};
  std::vector<double> ar{0};
};

struct Fall {
  blend::Problem p;
  // The fertiliser file's index.
  std::unordered_map<std::string, const lpDuengerTyp*, Hash, std::equal_to<>> nachName;
  lpStammdatenTyp stamm;
  GlpDaten glp;
  bool loesbar = false;
  double gelockert = 0;  // GLPK's optimum with every row and amount relaxed by the tolerance
  int pivots = 0;
  int elemente = 0;      // tableau rows times columns
  // The tableau as built, to solve it again without building it.
  simplexInfoTyp siGebaut;
  std::vector<spHeadTyp> spaltenNamen;
  std::vector<zeile1Typ> zeilenKopf;  // names and multipliers
  std::vector<double> matrixGebaut;
};

struct Satz {
  const char* name;
  blend::Problem (*erzeugen)(blend::Zufall&, int, int);
  std::vector<std::vector<Fall>> faelle;  // by size
};

// The component file's index.
const std::unordered_map<std::string, lpKomTyp, Hash, std::equal_to<>>& komponenten() {
  static const auto index = [] {
    std::unordered_map<std::string, lpKomTyp, Hash, std::equal_to<>> m;
    for (const blend::Form& f : blend::alleFormen()) {
      lpKomTyp k;
      std::snprintf(k.komKey, sizeof k.komKey, "%s", f.key);
      k.komNr = f.nr;
      m.emplace(f.name, k);
    }
    return m;
  }();
  return index;
}

GlpDaten glpDaten(const blend::Problem& p) {
  GlpDaten d;
  d.n = static_cast<int>(p.rezept.duenger.size());
  d.R = static_cast<int>(p.zeilen.size());
  d.preis.assign(d.n + 1, 0);
  for (int j = 1; j <= d.n; ++j) d.preis[j] = blend::preis(p, j - 1);
  d.art.assign(d.R + 1, 0);
  d.schranke.assign(d.R + 1, 0);
  for (int i = 1; i <= d.R; ++i) {
    const blend::Zeile& r = p.zeilen[i - 1];
    d.art[i] = r.m > 0 ? GLP_LO : GLP_UP;
    d.schranke[i] = blend::schranke(p, r);
    for (int j = 1; j <= d.n; ++j) {
      const double a = blend::koeffizient(p, r, j - 1);
      if (a != 0) d.ia.push_back(i), d.ja.push_back(j), d.ar.push_back(a);
    }
  }
  return d;
}

// GLPK from the programme to its solution: status and cost.
std::pair<int, double> glpkLauf(const GlpDaten& d) {
  glp_smcp parm;
  glp_init_smcp(&parm);
  parm.msg_lev = GLP_MSG_OFF;
  glp_prob* g = glp_create_prob();
  glp_set_obj_dir(g, GLP_MIN);
  if (d.R > 0) glp_add_rows(g, d.R);
  if (d.n > 0) glp_add_cols(g, d.n);
  for (int j = 1; j <= d.n; ++j) {
    glp_set_col_bnds(g, j, GLP_LO, 0, 0);
    glp_set_obj_coef(g, j, d.preis[j]);
  }
  for (int i = 1; i <= d.R; ++i)
    glp_set_row_bnds(g, i, d.art[i], d.art[i] == GLP_LO ? d.schranke[i] : 0,
                     d.art[i] == GLP_UP ? d.schranke[i] : 0);
  if (d.ia.size() > 1)
    glp_load_matrix(g, static_cast<int>(d.ia.size()) - 1, d.ia.data(), d.ja.data(), d.ar.data());
  glp_simplex(g, &parm);
  const std::pair<int, double> e{glp_get_status(g), glp_get_obj_val(g)};
  glp_delete_prob(g);
  return e;
}

// The tableau as built, kept with the case.
void bauMerken(Fall& f) {
  erstellenMatrixNeu(f.p.rezept, f.stamm);
  f.siGebaut = si;
  f.spaltenNamen = simplex.spHead;
  f.zeilenKopf = simplex.zeilen;
  f.matrixGebaut = simplex.matrix;
  f.elemente = simplex.anzZeilen * simplex.anzSpalten;
}

// The tableau as built put back into the store.
void zuruecklegen(const Fall& f) {
  si = f.siGebaut;
  if (simplex.anzZeilen != si.anzZe || simplex.anzSpalten != si.anzSp) allocSimplex(0);
  std::copy(f.spaltenNamen.begin(), f.spaltenNamen.end(), simplex.spHead.begin());
  for (std::size_t i = 0; i < f.zeilenKopf.size(); ++i) {
    std::memcpy(simplex.zeilen[i].zeHead, f.zeilenKopf[i].zeHead, SI_NAMEN_LAENGE);
    simplex.zeilen[i].mult = f.zeilenKopf[i].mult;
  }
  std::copy(f.matrixGebaut.begin(), f.matrixGebaut.end(), simplex.matrix.begin());
  std::fill(simplex.opZeile.begin(), simplex.opZeile.end(), 0.0);
}

// The project solving the tableau as built.
int projektLoesen(const Fall& f) {
  zuruecklegen(f);
  return siDurchfuehren(0);
}

// The project from the recipe to the solved tableau: status and cost.
std::pair<int, double> projektLauf(const Fall& f) {
  erstellenMatrixNeu(f.p.rezept, f.stamm);
  const int status = siDurchfuehren(0);
  siLesenMatrix(0, 0);
  return {status, -wert};
}

Satz saetze[] = {{"sparse", blend::zufallsProblem, {}}, {"dense", blend::dichtesProblem, {}}};
int abweichungen = 0;
int innerhalbToleranz = 0;

void faelleErzeugen(Satz& satz, std::uint32_t seed) {
  glp_term_out(GLP_OFF);
  blend::Zufall z(seed);
  for (const Groesse& g : groessen) {
    std::vector<Fall>& liste = satz.faelle.emplace_back();
    liste.reserve(LOESBAR + UNLOESBAR);
    int loesbar = 0, unloesbar = 0;
    while (loesbar < LOESBAR || unloesbar < UNLOESBAR) {
      blend::Problem p = satz.erzeugen(z, g.n, g.r);
      if (p.fehltAb != p.rezept.duenger.size()) continue;  // a recipe names fertilisers on file
      GlpDaten d = glpDaten(p);
      const int st = glpkLauf(d).first;
      if (st == GLP_OPT ? loesbar >= LOESBAR : unloesbar >= UNLOESBAR) continue;
      (st == GLP_OPT ? loesbar : unloesbar)++;
      Fall& f = liste.emplace_back();
      f.p = std::move(p);
      f.glp = std::move(d);
      f.loesbar = st == GLP_OPT;
      if (f.loesbar) {
        blend::GlpProb gr = blend::glpkProgramm(f.p, 0.001);
        blend::glpkLoesen(gr.get(), true);
        f.gelockert = glp_get_obj_val(gr.get());
      }
      for (const lpDuengerTyp& x : f.p.stamm) f.nachName.emplace(x.dumName, &x);
      f.stamm.sucheDum = [&f](const char* name, lpDuengerTyp& d) {
        const auto it = f.nachName.find(std::string_view(name));
        if (it == f.nachName.end()) return false;
        d = *it->second;
        return true;
      };
      f.stamm.sucheKom = [](const char* name, lpKomTyp& k) {
        const auto it = komponenten().find(std::string_view(name));
        if (it == komponenten().end()) return false;
        k = it->second;
        return true;
      };
    }
  }
}

// Both must reach the same cost on every recipe that both solve. The
// project stops at the first basis whose right-hand sides are all at least
// -0.001; where that basis is not exactly feasible, its cost lies between the
// optimum of the programme relaxed by 0.001 and the true optimum.
void kostenPruefen(Satz& satz) {
  auto& faelle = satz.faelle;
  for (std::size_t s = 0; s < faelle.size(); ++s)
    for (std::size_t k = 0; k < faelle[s].size(); ++k) {
      Fall& f = faelle[s][k];
      bauMerken(f);
      const auto [st, kosten] = projektLauf(f);
      f.pivots = siLauf.schritte;
      // Solved again from the kept tableau: the same end, the same bits.
      projektLoesen(f);
      siLesenMatrix(0, 0);
      if (siLauf.schritte != f.pivots || std::bit_cast<std::uint64_t>(-wert) != std::bit_cast<std::uint64_t>(kosten)) {
        ++abweichungen;
        std::printf("%s %s recipe %zu: solved again from the kept tableau, a different end\n", satz.name,
                    formName(groessen[s]).c_str(), k);
      }
      const auto [gst, gkosten] = glpkLauf(f.glp);
      if (st != 0 || gst != GLP_OPT) continue;
      const double eps = 1e-7 * std::max(1.0, std::fabs(gkosten));
      if (std::fabs(kosten - gkosten) <= eps) continue;
      if (kosten <= gkosten + eps && kosten >= f.gelockert - eps) {
        ++innerhalbToleranz;
      } else {
        ++abweichungen;
        std::printf("%s %s recipe %zu: cost %.9g, GLPK %.9g\n", satz.name, formName(groessen[s]).c_str(), k,
                    kosten, gkosten);
      }
    }
}

class Merker : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> zeit;  // us per run
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred) zeit[r.run_name.function_name] = r.GetAdjustedRealTime();
  }
  void Finalize() override {}
};

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

std::string name(const Satz& satz, const char* wer, std::size_t s, std::size_t k) {
  char b[80];
  std::snprintf(b, sizeof b, "%s/%s/%dx%d/%zu", satz.name, wer, groessen[s].n, groessen[s].r, k);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  bool nurSse2 = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--sse2") == 0) {
      nurSse2 = true;
      for (int k = i; k < argc; ++k) argv[k] = argv[k + 1];
      --argc;
      break;
    }
  benchmark::Initialize(&argc, argv);
  const bool avx2 = siAvx2(!nurSse2);
  faelleErzeugen(saetze[0], 19960307u);
  faelleErzeugen(saetze[1], 20270105u);
  for (Satz& satz : saetze) kostenPruefen(satz);

  for (const Satz& satz : saetze)
    for (std::size_t s = 0; s < satz.faelle.size(); ++s)
      for (std::size_t k = 0; k < satz.faelle[s].size(); ++k) {
        const Fall* f = &satz.faelle[s][k];
        benchmark::RegisterBenchmark(name(satz, "projekt", s, k).c_str(), [f](benchmark::State& st) {
          for (auto _ : st) benchmark::DoNotOptimize(projektLauf(*f));
        })->Unit(benchmark::kMicrosecond)->MinTime(0.02);
        benchmark::RegisterBenchmark(name(satz, "loesen", s, k).c_str(), [f](benchmark::State& st) {
          for (auto _ : st) benchmark::DoNotOptimize(projektLoesen(*f));
        })->Unit(benchmark::kMicrosecond)->MinTime(0.02);
        benchmark::RegisterBenchmark(name(satz, "zurueck", s, k).c_str(), [f](benchmark::State& st) {
          for (auto _ : st) {
            zuruecklegen(*f);
            benchmark::DoNotOptimize(simplex.matrix.data());
            benchmark::ClobberMemory();
          }
        })->Unit(benchmark::kMicrosecond)->MinTime(0.02);
        benchmark::RegisterBenchmark(name(satz, "glpk", s, k).c_str(), [f](benchmark::State& st) {
          for (auto _ : st) benchmark::DoNotOptimize(glpkLauf(f->glp));
        })->Unit(benchmark::kMicrosecond)->MinTime(0.02);
      }
  Merker merker;
  benchmark::RunSpecifiedBenchmarks(&merker);
  benchmark::Shutdown();

  std::printf("row loops: %s\n", avx2 ? "AVX2" : "SSE2");
  for (const Satz& satz : saetze) {
    const auto& faelle = satz.faelle;
    std::printf("%-7s %-8s %-10s %8s %7s %11s %11s %9s %11s\n", satz.name, "size", "recipes", "filled",
                "pivots", "project us", "GLPK us", "ratio", "ns/element");
    std::vector<double> tP, tG;
    for (int loesbar = 1; loesbar >= 0; --loesbar) {
      for (std::size_t s = 0; s < faelle.size(); ++s) {
        std::vector<double> p, g, q, piv, ns, dichte;
        for (std::size_t k = 0; k < faelle[s].size(); ++k) {
          const Fall& f = faelle[s][k];
          if (f.loesbar != static_cast<bool>(loesbar)) continue;
          const auto a = merker.zeit.find(name(satz, "projekt", s, k));
          const auto b = merker.zeit.find(name(satz, "glpk", s, k));
          const auto c = merker.zeit.find(name(satz, "loesen", s, k));
          const auto d = merker.zeit.find(name(satz, "zurueck", s, k));
          if (a == merker.zeit.end() || b == merker.zeit.end() || b->second <= 0) continue;
          p.push_back(a->second);
          g.push_back(b->second);
          q.push_back(a->second / b->second);
          piv.push_back(f.pivots);
          if (f.glp.n > 0 && f.glp.R > 0)
            dichte.push_back(100.0 * static_cast<double>(f.glp.ar.size() - 1) / (f.glp.n * f.glp.R));
          if (c != merker.zeit.end() && d != merker.zeit.end() && f.pivots > 0 && f.elemente > 0)
            ns.push_back((c->second - d->second) * 1000.0 / f.pivots / f.elemente);
        }
        if (q.empty()) continue;
        std::printf("%-7s %-8s %-10s %7.0f%% %7.0f %11.1f %11.1f %8.2fx %11.3f\n", "",
                    formName(groessen[s]).c_str(),
                    (std::to_string(q.size()) + (loesbar ? " solved" : " none")).c_str(), median(dichte),
                    median(piv), median(p), median(g), median(q), median(ns));
        if (loesbar) tP.push_back(median(p)), tG.push_back(median(g));
      }
    }
    // Growth of the median time of the solved recipes with n + R: the slope
    // of log time over log (n + R), fitted over the four sizes.
    if (tP.size() == std::size(groessen)) {
      auto steigung = [](const std::vector<double>& t) {
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        const double anz = static_cast<double>(t.size());
        for (std::size_t s = 0; s < t.size(); ++s) {
          const double x = std::log(static_cast<double>(groessen[s].n + groessen[s].r));
          const double y = std::log(t[s]);
          sx += x, sy += y, sxx += x * x, sxy += x * y;
        }
        return (anz * sxy - sx * sy) / (anz * sxx - sx * sx);
      };
      std::printf("%-7s growth with (n+R): project ^%.2f, GLPK ^%.2f\n", "", steigung(tP), steigung(tG));
    }
  }
  std::printf("recipes that both solve: %d with a cost below GLPK's within the tolerance, %d with a "
              "different cost\n", innerhalbToleranz, abweichungen);
  return abweichungen == 0 ? 0 : 1;
}
