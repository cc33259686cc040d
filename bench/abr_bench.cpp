// Billing benchmark: a mixing book of n entries spread over the twelve
// months of a year, billed as one period; the time per entry should not
// grow with n. Then a period of 20,000 entries with 1,700 fertilisers
// (about 20,000 billing records): billing it, billing it anew, deleting its
// billing and deleting its book entries, each one transaction that holds
// the file for the time shown.
//
//   abr_bench [folder]    default /dev/shm (or the temp folder), books of
//                         1,000, 10,000 and 100,000 entries
#include "common/allg1.h"
#include "mix/kornat.h"
#include "mix/mi_abr.h"
#include "mix/mi_mb.h"
#include "platform/dos/dos.h"
#include "platform/rm/btrcall.h"
#include "platform/win/model.h"
#include "tool/feldtext.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

double sekunden(std::chrono::steady_clock::time_point a) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

// Answers every message box with Yes.
class JaAnsicht : public qvwin::View {
 public:
  void runModal(HWND) override {}
  int messageBox(const qvwin::BoxEntry&) override { return IDYES; }
  bool waitForInput() override { return false; }
};

long saetze(LPBTR f) {
  char block[512] = {}, k[256] = {};
  std::uint32_t n = 0;
  f->DBufLen = sizeof block;
  if (BTRV(B_STAT, f, block, k, 0) == 0) std::memcpy(&n, block + 6, 4);
  f->DBufLen = f->DBufLenMerk;
  return static_cast<long>(n);
}

// A fresh installation with a book of n entries; false when it failed.
bool buchAnlegen(const fs::path& root, long n, long sorten = 5) {
  fs::remove_all(root);
  fs::create_directories(root / "dat");
  dosSetRoot(root.string());
  initErrSofort(0);
  spM = btrFMarg{nullptr, nullptr, initBtrvSpeicher1(2000), 3};
  textInFeld(datPfad, "dat\\");
  mbF = abF = nullptr;
  mbCreateZaehlerZuruecksetzen();
  abCreateZaehlerZuruecksetzen();
  if (openDbMb(0) == nullptr || btrvStatus != 0) return false;
  const char* duenger[] = {"KAS 27", "Kornkali", "DAP", "Kieserit", "Harnstoff"};
  for (long i = 0; i < n; ++i) {
    mbTyp m{};
    const long monat = 1 + i * 12 / n;
    const long s = i % 86400;
    char zp[64];
    std::snprintf(zp, sizeof zp, "1996.%02ld.%02ld  %02ld:%02ld:%02ld", monat, 1 + i % 28,
                  s / 3600, s / 60 % 60, s % 60);
    std::memcpy(&m.mbZpStr, zp, 20);
    // A unique time stamp: the seconds run on, the day and month follow.
    std::snprintf(m.mbName, sizeof m.mbName, "Kunde %ld", i % 500);
    std::snprintf(m.mbTatsMen, sizeof m.mbTatsMen, "%ld", 500 + i % 2000);
    textInFeld(m.mbTheoMen, "1000.00");
    for (int k = 0; k < 3; ++k) {
      const std::string sorte =
          sorten <= 5 ? duenger[(i + k) % 5] : "Dünger " + std::to_string((i * 3 + k) % sorten);
      textInFeld(m.mbDum[k].mbDumName, sorte.c_str());
      m.mbDum[k].mbDumMenge = k == 0 ? 50 : 25;
    }
    char key[256] = {};
    mbF->DBufLen = sizeof m;
    const std::int16_t st = BTRV(B_INSERT, mbF, &m, key, 0);
    if (st == 5) continue;  // the same second twice: left out
    if (st != 0) {
      std::fprintf(stderr, "insert %ld: status %d\n", i, st);
      return false;
    }
  }
  return openDbAb(0) != nullptr && btrvStatus == 0;
}

void schliessen() {
  freeGlobVar(0);
  mbF = abF = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path basis = argc > 1                     ? fs::path(argv[1])
                         : fs::exists("/dev/shm")     ? fs::path("/dev/shm")
                                                      : fs::temp_directory_path();
  const fs::path root = basis / ("abr_bench_" + std::to_string(::getpid()));
  std::printf("%10s %12s %12s %14s\n", "entries", "book [s]", "billing [s]", "per entry [us]");
  for (long n : {1000L, 10000L, 100000L}) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!buchAnlegen(root, n)) return 1;
    const double aufbau = sekunden(t0);
    textInFeld(monatVon, 8, "1996.01");
    textInFeld(monatBis, 8, "1996.12");
    const auto t1 = std::chrono::steady_clock::now();
    abrAbrechnen(0);
    const double abr = sekunden(t1);
    std::printf("%10ld %12.2f %12.3f %14.2f\n", n, aufbau, abr, abr * 1e6 / n);
    schliessen();
  }
  // A large period: each step is one transaction over the whole period.
  {
    const long n = 20000;
    if (!buchAnlegen(root, n, 1700)) return 1;
    textInFeld(monatVon, 8, "1996.01");
    textInFeld(monatBis, 8, "1996.12");
    JaAnsicht ja;
    qvwin::setView(&ja);
    auto zeit = [](const char* was, auto&& arbeit, LPBTR f) {
      const auto t = std::chrono::steady_clock::now();
      arbeit();
      const double s = sekunden(t);
      std::printf("  %-34s %8.3f s, %ld records after\n", was, s, saetze(f));
    };
    std::printf("a period of %ld book entries, 1,700 fertilisers:\n", n);
    zeit("billing", [] { abrAbrechnen(0); }, abF);
    zeit("billing anew (old billing deleted)", [] { abrAbrechnen(0); }, abF);
    zeit("deleting the billing", [] { abrLoeschenOhneFrage(0); }, abF);
    zeit("deleting the book entries", [] { abrLoeschenMb(0); }, mbF);
    qvwin::setView(nullptr);
    schliessen();
  }
  fs::remove_all(root);
  return 0;
}
