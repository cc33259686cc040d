// The demand of a plan with 14 rotation rows and 5 manure rows, and the
// nitrogen target, each per call: the plain calculation on data in memory,
// the same over the planning files, and one record-manager lookup beside
// them.
#include "db/qv_db.h"
#include "common/allg1.h"
#include "planning/dpl_kontext.h"
#include "platform/dos/dos.h"
#include "platform/rm/btrcall.h"
#include "platform/win/model.h"
#include "tool/feldtext.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Holds the open planning files for the whole run: anlegen fills it through slot, and the
// benchmarks over files hand its address to their sources.
fTyp tabelle{};

// Returns a reference into the table, so that anlegen can assign the file it has just opened as
// well as read it.
LPBTR& slot(std::int16_t code) { return *planSlot(&tabelle, code); }

template <typename Satz>
void ein(std::int16_t code, const Satz& satz) {
  LPBTR f = slot(code);
  // BTRV takes a writable buffer, so the insert works on a copy and the caller's record stays
  // const. The record type sets the data length, so it must match the file behind the code.
  Satz s = satz;
  char k[256] = {};
  f->DBufLen = sizeof s;
  BTRV(B_INSERT, f, &s, k, 0);
}

// Key first, full name second. The first four are the main crops that eingabe picks by (p / 2) %
// 4, so a new crop belongs behind them.
const char* kFruechte[][2] = {{"WW", "Winterweizen"}, {"WG", "Wintergerste"}, {"ZR", "Zuckerrüben"},
                              {"RAPS", "Winterraps"},  {"SENF", "Senf"},        {"PHAC", "Phacelia"},
                              {"ERBSE", "Erbsen"}};
const char* kDuenger[][2] = {{"RG", "Rindergülle"}, {"SG", "Schweinegülle"}, {"RM", "Rindermist"},
                             {"HT", "Hühnertrockenkot"}, {"KS", "Klärschlamm"}};

planEingabeTyp eingabe() {
  planEingabeTyp e;
  e.boden = "LS";
  e.ph = "5.8";
  e.p2o5 = "8";
  e.k2o = "hoch";
  e.mgo = "12";
  for (int p = 1; p <= 14; ++p) {
    // Even rows are catch crops, Senf where p divides by 4 and Phacelia otherwise; odd rows go
    // round the first four crops: p = 1, 3, 5, 7 give WW, WG, ZR, RAPS, and p = 9 is WW again.
    const bool zf = p % 2 == 0;
    const char* name = zf ? (p % 4 == 0 ? "Senf" : "Phacelia") : kFruechte[(p / 2) % 4][1];
    char pos[16];
    // The number in brackets counts from row 7 in pairs, the division cutting towards zero: p = 1
    // gives " 1 VF (-3)", p = 7 " 7 HF (+0)" and p = 14 "14 ZF (+3)".
    std::snprintf(pos, sizeof pos, "%2d %s (%+d)", p, p == 7 ? "HF" : zf ? "ZF" : p < 7 ? "VF" : "NF",
                  (p - 7) / 2);
    e.fruchtfolge.push_back({pos, name, zf ? "20" : "80", zf ? "nein" : "ja", "nein"});
  }
  for (const auto& d : kDuenger) e.wd.push_back({d[1], "20", "6", "Sep."});
  return e;
}

void anlegen() {
  const fs::path root = fs::temp_directory_path() / ("planbench_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "dat");
  dosSetRoot(root.string());
  qvwin::resetModel();
  initErrSofort(0);
  spM = btrFMarg{nullptr, nullptr, initBtrvSpeicher1(4000), 3};
  textInFeld(datPfad, "dat\\");
  // Opening needs datPfad and the pool spM, both set above, and has to come before the first ein,
  // which takes its file from the table.
  for (std::int16_t c : {QVDB_CBED, QVDB_FHIER, QVDB_FRUCHTAR, QVDB_FNAME, QVDB_GEHKL, QVDB_NSOLL,
                         QVDB_RX_NZUSC, QVDB_RX_NZUVF, QVDB_RX_NWIDU, QVDB_WIDUE, QVDB_RX_NBED,
                         QVDB_BODART})
    slot(c) = QVDBCALL(c, 0, slot(c), datPfad, &spM);
  for (const auto& f : kFruechte) {
    fnRecordTyp fn{};
    textInFeld(fn.faKey, f[0]);
    textInFeld(fn.faName, f[1]);
    ein(QVDB_FNAME, fn);
    faRecordTyp fa{};
    textInFeld(fa.faKey, f[0]);
    fa.faN = {2.5f, 1.8f, 0.5f}, fa.faP = {1.1f, 0.8f, 0.3f}, fa.faK = {1.9f, 0.6f, 1.3f},
    fa.faMg = {0.3f, 0.2f, 0.1f};
    fa.faAnz = 1;
    ein(QVDB_FRUCHTAR, fa);
  }
  fhRecordTyp fh{};
  textInFeld(fh.faKey, "LEG");
  textInFeld(fh.faUnterKey, "ERBSE");
  ein(QVDB_FHIER, fh);
  for (const char* ns : {"P2O5", "K2O", "MgO"}) {
    gkRecordTyp gk{};
    gk.gkNutzung = 'A';
    gk.gkBodTyp = 'M';
    textInFeld(gk.gkNS, ns);
    // Four limits bound five ranges, hence one factor more than limits; the factors fall from 1.5
    // in the lowest to 0 in the highest.
    const float g[4] = {5, 10, 15, 25}, fk[5] = {1.5f, 1.2f, 1, 0.5f, 0};
    for (int i = 0; i < 4; ++i) gk.gkAbgrenzung[i] = g[i];
    for (int i = 0; i < 5; ++i) gk.gkFaktor[i] = fk[i];
    ein(QVDB_GEHKL, gk);
  }
  baRecordTyp ba{};
  textInFeld(ba.baKey, "LS");
  textInFeld(ba.baTyp, "mittel");
  ein(QVDB_BODART, ba);
  // The plan's pH of 5.8 lies between the records for 5.5 and 6.0, so no record matches it
  // exactly.
  for (float ph : {5.0f, 5.5f, 6.0f}) {
    cbRecordTyp cb{};
    textInFeld(cb.cbBa, "LS");
    cb.cbPh = ph;
    cb.cbA = 20;
    ein(QVDB_CBED, cb);
  }
  for (const auto& d : kDuenger) {
    wdRecordTyp wd{};
    textInFeld(wd.wdAbk, d[0]);
    textInFeld(wd.wdName, d[1]);
    wd.wdTs = 8;
    wd.wdN = {4, 0.5f}, wd.wdP = {1.8f, 1}, wd.wdK = {5, 1}, wd.wdMg = {1, 1};
    ein(QVDB_WIDUE, wd);
    nzwRecordTyp nzw{};
    textInFeld(nzw.nzwFaKey, "WW");
    textInFeld(nzw.nzwWdAbk, d[0]);
    nzw.nzwWdMonat[8].nzwWdVNProbenahme[1] = {{15, 10}};
    ein(QVDB_RX_NWIDU, nzw);
  }
  // The nitrogen records from here on belong to WW, with ZR as the crop before it: the same two
  // keys that nEingabe puts into its lists. Changing one side alone would make the lookups miss.
  nsoRecordTyp nso{};
  textInFeld(nso.nsoFaKey, "WW");
  nso.nsoGeb[0].nsoSor[0].nsoBod[0] = {{190, 40}, {40, 20}, {100, 60}};
  ein(QVDB_NSOLL, nso);
  nzsRecordTyp nzs{};
  textInFeld(nzs.nzsFaKey, "WW");
  nzs.nzsErtrag[0] = {100, {20, 10}};
  ein(QVDB_RX_NZUSC, nzs);
  nzvRecordTyp nzv{};
  textInFeld(nzv.nzvVfFaKey, "ZR");
  textInFeld(nzv.nzvFaKey, "WW");
  ein(QVDB_RX_NZUVF, nzv);
  nbeRecordTyp nbe{};
  textInFeld(nbe.nbeFaKey, "WW");
  nbe.nbeBoden[0].nbeAufteilung[1].nbeBis = 200;
  nbe.nbeBoden[0].nbeAufteilung[1].nbeG1FB1 = 0.5f;
  ein(QVDB_RX_NBED, nbe);
}

// The same lookups answered from memory.
planQuellenTyp quellenImSpeicher() {
  // The maps are static because the lambdas below use them after this function has returned.
  // Filling them again on a further call overwrites the same keys, so they do not grow.
  static std::map<std::string, faRecordTyp> fa;
  static std::map<std::string, std::string> namen;
  static std::map<std::string, wdRecordTyp> wd;
  static std::map<std::string, gkRecordTyp> gk;
  for (const auto& f : kFruechte) {
    // The plan names crops in full, while the crop data go by key: "Winterweizen" leads to "WW"
    // through fruchtKey, and "WW" to the record through fruchtDaten. Manures are stored under
    // their full name directly.
    namen[f[1]] = f[0];
    faRecordTyp r{};
    textInFeld(r.faKey, f[0]);
    r.faN = {2.5f, 1.8f, 0.5f}, r.faP = {1.1f, 0.8f, 0.3f};
    fa[f[0]] = r;
  }
  for (const auto& d : kDuenger) {
    wdRecordTyp r{};
    textInFeld(r.wdAbk, d[0]);
    r.wdTs = 8;
    r.wdN = {4, 0.5f};
    wd[d[1]] = r;
  }
  for (const char* ns : {"P2O5", "K2O", "MgO"}) gk[ns] = gkRecordTyp{};
  planQuellenTyp q;
  q.boden = [](const std::string&) { return std::optional<baRecordTyp>(baRecordTyp{}); };
  q.gehaltsklasse = [](char, char, const std::string& ns) -> std::optional<gkRecordTyp> {
    auto i = gk.find(ns);
    if (i == gk.end()) return std::nullopt;
    return i->second;
  };
  // The index operator would add an empty entry for an unknown name; the names and manures of
  // eingabe are all in the maps, so the measured lookups just read.
  q.fruchtKey = [](const std::string& n) { return namen[n]; };
  q.fruchtDaten = [](const std::string& k) -> std::optional<faRecordTyp> { return fa[k]; };
  q.duenger = [](const std::string& n) -> std::optional<wdRecordTyp> { return wd[n]; };
  q.kalk = [](const std::string&, float, char) { return kalkErgebnisTyp{}; };
  return q;
}

nEingabeTyp nEingabe() {
  nEingabeTyp n;
  einfuegenInKeyList(0, n.keyListFa.data(), "WW", KEYLIST_LEN);
  einfuegenInKeyList(0, n.keyListVf.data(), "ZR", KEYLIST_LEN);
  n.ertrag = 85;
  n.zfTypI = 0;
  for (int k = 0; k < 5; ++k) {
    textInFeld(n.wd[k].wdKey, kDuenger[k][0]);
    n.wd[k].wdMenge = 20;
    n.wd[k].wdTs = 6;
    n.wd[k].wdMonI = 9;
  }
  return n;
}

void BM_BedarfImSpeicher(benchmark::State& s) {
  // Input and sources are built before the loop, so the time covers planBerechnen with its
  // lookups. DoNotOptimize keeps the compiler from dropping the unused result.
  const planEingabeTyp e = eingabe();
  const planQuellenTyp q = quellenImSpeicher();
  for (auto _ : s) benchmark::DoNotOptimize(planBerechnen(e, q));
}
BENCHMARK(BM_BedarfImSpeicher);

void BM_BedarfUeberDateien(benchmark::State& s) {
  const planEingabeTyp e = eingabe();
  const planQuellenTyp q = planQuellenAusDateien(0, &tabelle);
  for (auto _ : s) benchmark::DoNotOptimize(planBerechnen(e, q));
}
BENCHMARK(BM_BedarfUeberDateien);

void BM_NSollUeberDateien(benchmark::State& s) {
  const nEingabeTyp n = nEingabe();
  const nQuellenTyp q = nQuellenAusDateien(0, &tabelle);
  for (auto _ : s) benchmark::DoNotOptimize(nSollBerechnen(n, q));
}
BENCHMARK(BM_NSollUeberDateien);

void BM_NSollOhneDaten(benchmark::State& s) {
  const nEingabeTyp n = nEingabe();
  // The sources stay as constructed, tied to no planning file; set beside BM_NSollUeberDateien
  // this shows what the data lookups and their use add.
  const nQuellenTyp q;
  for (auto _ : s) benchmark::DoNotOptimize(nSollBerechnen(n, q));
}
BENCHMARK(BM_NSollOhneDaten);

// One Get Equal on the crop names by key.
void BM_EineSuche(benchmark::State& s) {
  for (auto _ : s) {
    // fnRecord outlives the pass, so it is cleared before the key goes in and no bytes of an
    // earlier pass can stay in it. The clearing counts in the measured time.
    std::memset(&fnRecord, 0, sizeof fnRecord);
    textInFeld(fnRecord.faKey, "ZR");
    benchmark::DoNotOptimize(fnSuchenKey(0, &tabelle));
  }
}
BENCHMARK(BM_EineSuche);

}  // namespace

int main(int argc, char** argv) {
  // The files must exist before any benchmark runs, which is why there is a main of its own here
  // instead of BENCHMARK_MAIN.
  anlegen();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
