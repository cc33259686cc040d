// Building and solving the programme of a recipe of 30 fertilisers and 20
// restrictions, next to GLPK's simplex on the same programme.
#include "mix/lp.h"
#include "mix/simplex.h"
#include "tests/mix/blend_problems.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// The first solvable problem of that size from a fixed seed, with a
// multiplier of at least 1.
const blend::Problem& rezept() {
  static const blend::Problem p = [] {
    blend::Zufall z(19960307u);
    for (;;) {
      blend::Problem q = blend::zufallsProblem(z, 30, 20);
      if (q.fehltAb != q.rezept.duenger.size() || q.M < 1) continue;
      const lpStammdatenTyp stamm = blend::stammdaten(q);
      erstellenMatrixNeu(q.rezept, stamm);
      if (siDurchfuehren(0) == 0 && siLauf.schritte >= 10) return q;
    }
  }();
  return p;
}

void BM_Tableau(benchmark::State& state) {
  const blend::Problem& p = rezept();
  const lpStammdatenTyp stamm = blend::stammdaten(p);
  for (auto _ : state) {
    erstellenMatrixNeu(p.rezept, stamm);
    benchmark::DoNotOptimize(siDurchfuehren(0));
  }
  state.counters["pivots"] = siLauf.schritte;
}
BENCHMARK(BM_Tableau);

void BM_Glpk(benchmark::State& state) {
  const blend::Problem& p = rezept();
  glp_term_out(GLP_OFF);
  glp_smcp parm;
  glp_init_smcp(&parm);
  parm.msg_lev = GLP_MSG_OFF;
  for (auto _ : state) {
    blend::GlpProb g = blend::glpkProgramm(p);
    benchmark::DoNotOptimize(glp_simplex(g.get(), &parm));
  }
}
BENCHMARK(BM_Glpk);

class Merker : public benchmark::ConsoleReporter {
 public:
  Merker() : ConsoleReporter(OO_Tabular) {}
  std::map<std::string, double> zeit;  // per iteration, in the run's time unit
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) zeit[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const blend::Problem& p = rezept();
  const lpStammdatenTyp stamm = blend::stammdaten(p);
  erstellenMatrixNeu(p.rezept, stamm);
  siDurchfuehren(0);
  blend::GlpProb g = blend::glpkProgramm(p);
  blend::glpkLoesen(g.get(), false);
  std::printf("recipe: %zu fertilisers, %zu restrictions, %d pivots; cost %.4f (GLPK %.4f)\n",
              p.rezept.duenger.size(), p.zeilen.size(), siLauf.schritte, -simplex.zeilen[0].werte[0],
              glp_get_obj_val(g.get()));
  std::fflush(stdout);

  Merker merker;
  benchmark::RunSpecifiedBenchmarks(&merker);
  benchmark::Shutdown();
  const auto t = merker.zeit.find("BM_Tableau");
  const auto gl = merker.zeit.find("BM_Glpk");
  if (t != merker.zeit.end() && gl != merker.zeit.end() && gl->second > 0)
    std::printf("build and solve: tableau %.1f us, GLPK %.1f us, tableau / GLPK = %.2f\n",
                t->second / 1000, gl->second / 1000, t->second / gl->second);
  return 0;
}
