// The N-min run of the laboratory over 1,000 and 10,000 samples on a
// scratch installation with the sample planning data and equations, each
// sample's report going to the recording printer: reading, estimate, N
// target and report, as command 5000 does after the file choice.
//
//   nmin_bench [benchmark options]
#include "db/qv_db.h"
#include "lab/st_lauf.h"
#include "labdata/laborstammdaten.h"
#include "lab/terrix.h"
#include "plandata/stammdaten/planstammdaten.h"
#include "planning/dpl_kontext.h"
#include "platform/dos/dos.h"
#include "platform/gdi/recording.h"
#include "platform/win/model.h"
#include "tool/feldtext.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The three sample lines of the laboratory's sample file, repeated with
// varying farm numbers and nitrate values.
std::string nMinDatei(long proben) {
  const std::string beispiel = qvLaborStammdaten::nMinBeispielText();
  std::string zeilen[3];
  // Lines of the sample text stand 260 bytes apart, 258 of data and two of line end, so the three
  // start at 0, 260 and 520. With a text shorter than 520 bytes substr would throw.
  for (int i = 0; i < 3; ++i) zeilen[i] = beispiel.substr(static_cast<std::size_t>(i) * 260, 258);
  std::string text;
  text.reserve(static_cast<std::size_t>(proben) * 260);
  for (long n = 0; n < proben; ++n) {
    std::string z = zeilen[n % 3];
    char bnr[24];
    // Counting from 1000000000 keeps the number at ten digits, so the replacement leaves all later
    // columns in place; sample 9999 gets 1000009999.
    std::snprintf(bnr, sizeof bnr, "%010ld", 1000000000L + n);
    z.replace(0, 10, std::string(bnr).substr(0, 10));
    char no3[24];
    // The values run from 040 to 159 and start over after 120 samples; three fixed digits keep the
    // line at 258 bytes.
    std::snprintf(no3, sizeof no3, "%03ld", 40 + n % 120);
    z.replace(246, 3, std::string(no3).substr(0, 3));
    text += z + "\r\n";
  }
  return text;
}

class Installation {
 public:
  Installation() {
    root_ = fs::temp_directory_path() / ("nmin_bench_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "dat");
    // The root comes before the planning data and datPfad, because both name their folder by the
    // DOS path "dat\\" relative to it.
    dosSetRoot(root_.string());
    std::ofstream(root_ / "win.ini") << "[windows]\ndevice=Aufzeichnung,REC,NUL:\n";
    initErrSofort(0);
    qvPlanStammdaten::bauePlanStammdaten("dat\\");
    std::ofstream(root_ / "dat" / "schaetz.ini", std::ios::binary)
        << qvLaborStammdaten::schaetzIniText();
    spM = btrFMarg{nullptr, nullptr, initBtrvSpeicher1(4000), 2};
    textInFeld(datPfad, "dat\\");
    terrixDateienVergessen();
  }
  ~Installation() {
    freeBtrvSpeicher1(spM.lpsp1);
    fs::remove_all(root_);
  }
  void datei(const std::string& name, const std::string& text) {
    std::ofstream(root_ / "dat" / name, std::ios::binary) << text;
  }

 private:
  fs::path root_;
};

Installation& installation() {
  // Built at the first call and kept until the program ends, so both sample counts share one
  // folder and it is removed after the last run.
  static Installation i;
  return i;
}

void BM_NMinLauf(benchmark::State& state) {
  Installation& inst = installation();
  const long proben = state.range(0);
  const std::string name = "nmin" + std::to_string(proben) + ".txt";
  inst.datei(name, nMinDatei(proben));
  // Stands outside the loop, so its cost stays out of the measured time; freeSchaetz after the
  // loop is its counterpart.
  initSchaetz(0);
  long seiten = 0;
  for (auto _ : state) {
    gdi::clearRecordedJobs();
    const int n = nMinLaufen(0, "dat\\" + name, 0);
    if (n != proben) state.SkipWithError("not every sample was processed");
    state.PauseTiming();
    // The jobs have to be counted before the list is cleared; the counter berichte therefore shows
    // those of the last pass.
    seiten = static_cast<long>(gdi::recordedJobs().size());
    gdi::clearRecordedJobs();
    qvwin::resetModel();
    state.ResumeTiming();
  }
  freeSchaetz(0);
  state.SetComplexityN(proben);
  state.counters["proben"] = static_cast<double>(proben);
  state.counters["berichte"] = static_cast<double>(seiten);
  // Samples times passes over the time, then inverted, gives the time per sample: 1,000 samples in
  // three passes of 0.5 s are 1.5 s / 3,000 = 0.0005 s.
  state.counters["je_probe_us"] = benchmark::Counter(
      static_cast<double>(proben), benchmark::Counter::kIsIterationInvariantRate |
                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_NMinLauf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
