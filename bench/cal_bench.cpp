// The CAL import of 1,000, 10,000 and 100,000 data lines (two result
// columns each) into an empty intermediate file on a scratch installation,
// as "&In Zwischendatei" does after the file choice, and the carry-over of
// their means into the unfinished analyses ("&Aus Zwischendatei"); with
// the fitted complexity, which should come out linear.
//
//   cal_bench [benchmark options]
#include "lab/bu_dat.h"
#include "lab/st_cal.h"
#include "lab/st_ini.h"
#include "lab/terrix.h"
#include "platform/dos/dos.h"
#include "platform/rm/btrcall.h"
#include "platform/win/model.h"
#include "tool/feldtext.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string calDatei(long zeilen) {
  std::string t =
      "Messlauf 12.03.96\n"
      "Probe     ;NO3-N     ; ;K2O       ; ;\n"
      "Ident     ;Result    ; ;Result    ; ;\n";
  t.reserve(t.size() + static_cast<std::size_t>(zeilen) * 38);
  char z[64];
  for (long n = 0; n < zeilen; ++n) {
    // Three repetitions per analysis.
    std::snprintf(z, sizeof z, "%-10ld;%-10.1f; ;%-10.1f; ;\r\n", 19499817L + n / 3,
                  10.0 + static_cast<double>(n % 50) / 10, 20.0 + static_cast<double>(n % 70) / 10);
    t += z;
  }
  return t;
}

class Installation {
 public:
  Installation() {
    root_ = fs::temp_directory_path() / ("cal_bench_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "dat");
    dosSetRoot(root_.string());
    initErrSofort(0);
    spM = btrFMarg{nullptr, nullptr, initBtrvSpeicher1(2000), 3};
    textInFeld(datPfad, "dat\\");
    terrixDateienVergessen();
    openDbIs1(0);
    for (const auto& [id, name] : {std::pair{20928, "NO3-N"}, std::pair{20936, "K2O"}}) {
      is1Typ s{};
      s.is1Key = static_cast<std::int16_t>(id);
      std::strcpy(s.is1Text, name);
      char k[256] = {};
      is1F->DBufLen = sizeof s;
      BTRV(B_INSERT, is1F, &s, k, 0);
    }
  }
  // Unfinished analyses of group 0 without K2O for the numbers of the
  // file, in one transaction.
  void analysen(long anzahl) {
    if (buAlF != nullptr && buAlF->geoeffnet > 0) closeDbBuAl(0);
    fs::remove(root_ / "dat" / "bual.btr");
    buDateienVergessen();
    openDbBuAl(0);
    char k[256] = {};
    BTRV(B_BEGIN_TRANSACTION, buAlF, nullptr, k, 0);
    for (long n = 0; n < anzahl; ++n) {
      buAlRecordTyp al{};
      textInFeld(al.buAlBnr, "1234567890");
      al.buAlPn = 1;
      al.buAlNr = static_cast<std::uint32_t>(19499817L + n);
      al.alyArt = 1;
      textInFeld(al.ba, "sL");
      al.ph = 62;
      al.phosphat = 10;
      buAlF->DBufLen = sizeof al;
      BTRV(B_INSERT, buAlF, &al, k, 0);
    }
    BTRV(B_END_TRANSACTION, buAlF, nullptr, k, 0);
    closeDbBuAl(0);
  }
  ~Installation() {
    schliesseAlleDateien(0);
    fs::remove_all(root_);
  }
  fs::path root_;
};

void BM_CalEinlesen(benchmark::State& state) {
  static Installation inst;
  const long zeilen = state.range(0);
  std::ofstream(inst.root_ / "mess.cal", std::ios::binary) << calDatei(zeilen);
  inst.analysen((zeilen + 2) / 3);
  for (auto _ : state) {
    state.PauseTiming();
    if (lzF != nullptr) bClose1(lzF);
    fs::remove(inst.root_ / "dat" / "st_zwi.dat");
    stDateienVergessen();
    state.ResumeTiming();
    const long n = importCalDatei(0, "C:\\mess.cal");
    if (n != 2 * zeilen) state.SkipWithError("not every value was stored");
  }
  state.SetComplexityN(zeilen);
  state.SetItemsProcessed(state.iterations() * zeilen);
}
BENCHMARK(BM_CalEinlesen)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The carry-over of the file's means: every analysis gets its K2O and is
// finished, and the carried values leave the intermediate file.
void BM_CalUebernehmen(benchmark::State& state) {
  static Installation inst;
  const long zeilen = state.range(0);
  std::ofstream(inst.root_ / "mess.cal", std::ios::binary) << calDatei(zeilen);
  for (auto _ : state) {
    state.PauseTiming();
    inst.analysen((zeilen + 2) / 3);
    if (lzF != nullptr) bClose1(lzF);
    fs::remove(inst.root_ / "dat" / "st_zwi.dat");
    stDateienVergessen();
    if (importCalDatei(0, "C:\\mess.cal") != 2 * zeilen) state.SkipWithError("import failed");
    state.ResumeTiming();
    importCal1(0);
    state.PauseTiming();
    openDbBuAl(0);
    buAlRecordTyp al{};
    char k[256] = {};
    buAlF->DBufLen = sizeof al;
    if (BTRV(B_GET_FIRST, buAlF, &al, k, 0) != 0 || al.status != 1 || al.werte[0] == 0)
      state.SkipWithError("not carried over");
    closeDbBuAl(0);
    state.ResumeTiming();
  }
  state.SetComplexityN(zeilen);
  state.SetItemsProcessed(state.iterations() * zeilen);
}
BENCHMARK(BM_CalUebernehmen)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(1)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
