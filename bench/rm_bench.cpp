// Record manager benchmark: insert, get equal, get next and step over
// records of 100 bytes, through BTRCALL (and BTRV when the support library
// is built), then the same work through plain SQLite calls on a table with
// a blob and an indexed key, with the same durability per insert.
//
//   rm_bench [records] [folder]     default 100000 records, ./rm_bench.data
#include "platform/dos/dos.h"
#include "platform/rm/btrcall.h"
#ifdef RM_BENCH_BTRV
#include "tool/qv_tool.h"
#endif

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRecordLength = 100;

struct Timing {
  const char* phase;
  double seconds;
  long count;
};

// Key of the i-th insert: a permutation of 0..n-1, so that inserts do not
// come in key order.
std::int32_t keyOf(long i, long n) { return static_cast<std::int32_t>((i * 7919L) % n); }

std::string record(std::int32_t key) {
  std::string r(kRecordLength, '\0');
  std::memcpy(r.data(), &key, sizeof key);
  for (int i = 4; i < kRecordLength; ++i) r[static_cast<std::size_t>(i)] = static_cast<char>('a' + (key + i) % 26);
  return r;
}

std::string createBuffer() {
  std::string b(32, '\0');
  auto put = [&](std::size_t at, int v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
  };
  put(0, kRecordLength);
  put(2, 4096);
  put(4, 1);
  put(16, 1);      // key 0 at position 1
  put(18, 4);      // 4 bytes
  put(20, 0x100);  // unique, extended type
  b[26] = 1;       // integer
  return b;
}

Timing timed(const char* phase, long count, const std::function<bool()>& work) {
  auto t0 = std::chrono::steady_clock::now();
  bool ok = work();
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (!ok) {
    std::fprintf(stderr, "%s failed\n", phase);
    std::exit(1);
  }
  return {phase, s, count};
}

void print(const char* title, const std::vector<Timing>& timings) {
  std::printf("%s\n", title);
  for (const auto& t : timings)
    std::printf("  %-10s %8ld ops %9.3f s %10.2f us/op\n", t.phase, t.count, t.seconds,
                1e6 * t.seconds / static_cast<double>(t.count));
  std::fflush(stdout);
}

// The four phases over one call: call(op, data, len, key) -> status.
using Call = std::function<std::int16_t(std::uint16_t, char*, std::uint16_t*, char*)>;

std::vector<Timing> runRecordManager(long n, const Call& call) {
  std::vector<Timing> out;
  std::array<char, 256> key{};
  std::string buf(kRecordLength, '\0');
  std::uint16_t len = 0;
  out.push_back(timed("insert", n, [&] {
    for (long i = 0; i < n; ++i) {
      buf = record(keyOf(i, n));
      len = kRecordLength;
      if (call(B_INSERT, buf.data(), &len, key.data())) return false;
    }
    return true;
  }));
  out.push_back(timed("get equal", n, [&] {
    for (long i = 0; i < n; ++i) {
      std::int32_t k = keyOf(i * 3 + 1, n);
      std::memcpy(key.data(), &k, sizeof k);
      len = kRecordLength;
      if (call(B_GET_EQUAL, buf.data(), &len, key.data())) return false;
    }
    return true;
  }));
  out.push_back(timed("get next", n, [&] {
    len = kRecordLength;
    long seen = call(B_GET_FIRST, buf.data(), &len, key.data()) == 0 ? 1 : 0;
    for (len = kRecordLength; call(B_GET_NEXT, buf.data(), &len, key.data()) == 0; len = kRecordLength) ++seen;
    return seen == n;
  }));
  out.push_back(timed("step", n, [&] {
    len = kRecordLength;
    long seen = call(B_STEP_FIRST, buf.data(), &len, key.data()) == 0 ? 1 : 0;
    for (len = kRecordLength; call(B_STEP_NEXT, buf.data(), &len, key.data()) == 0; len = kRecordLength) ++seen;
    return seen == n;
  }));
  return out;
}

std::vector<Timing> benchBtrcall(long n) {
  std::string def = createBuffer();
  std::array<char, 256> path{};
  std::strcpy(path.data(), "btrcall.btr");
  std::array<unsigned char, 256> pos{};
  std::uint16_t len = static_cast<std::uint16_t>(def.size());
  if (BTRCALL(B_CREATE, pos.data(), def.data(), &len, path.data(), 255, 0) ||
      BTRCALL(B_OPEN, pos.data(), nullptr, &len, path.data(), 255, 0)) {
    std::fprintf(stderr, "create/open failed\n");
    std::exit(1);
  }
  auto out = runRecordManager(n, [&](std::uint16_t op, char* data, std::uint16_t* l, char* key) {
    return BTRCALL(op, pos.data(), data, l, key, 255, 0);
  });
  BTRCALL(B_CLOSE, pos.data(), nullptr, &len, path.data(), 255, 0);
  return out;
}

#ifdef RM_BENCH_BTRV
std::vector<Timing> benchBtrv(long n) {
  initErrSofort(0);
  btrFMarg pool{nullptr, nullptr, initBtrvSpeicher1(500), 0};
  LPBTR obj = initBtrvFile2(0, "btrv.btr", kRecordLength, "", &pool);
  std::string def = createBuffer();
  obj->DBufLen = static_cast<std::uint16_t>(def.size());
  if (BTRV(B_CREATE, obj, def.data(), obj->DATEINAME, 0) || bOpen2(obj)) {
    std::fprintf(stderr, "create/open through BTRV failed\n");
    std::exit(1);
  }
  auto out = runRecordManager(n, [&](std::uint16_t op, char* data, std::uint16_t* l, char* key) {
    obj->DBufLen = *l;
    std::int16_t st = BTRV(static_cast<std::int16_t>(op), obj, data, key, 0);
    *l = obj->DBufLen;
    return st;
  });
  bClose2(obj);
  freeBtrvSpeicher1(pool.lpsp1);
  return out;
}
#endif

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::vector<Timing> benchSqlite(long n, const std::string& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
      !exec(db, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = EXTRA;"
                "CREATE TABLE t(seq INTEGER PRIMARY KEY, data BLOB NOT NULL, k BLOB NOT NULL);"
                "CREATE UNIQUE INDEX tk ON t(k)")) {
    std::fprintf(stderr, "sqlite set-up failed\n");
    std::exit(1);
  }
  auto prepare = [&](const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    return s;
  };
  // The key as big-endian with the sign bit flipped, as an index wants it.
  auto keyBlob = [](std::int32_t k) {
    std::uint32_t u = static_cast<std::uint32_t>(k) ^ 0x80000000u;
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(i)] = static_cast<char>(u >> (24 - 8 * i));
    return b;
  };
  sqlite3_stmt* ins = prepare("INSERT INTO t(data, k) VALUES(?1, ?2)");
  sqlite3_stmt* eq = prepare("SELECT data FROM t WHERE k = ?1");
  sqlite3_stmt* byKey = prepare("SELECT data FROM t ORDER BY k");
  sqlite3_stmt* bySeq = prepare("SELECT data FROM t ORDER BY seq");
  std::string out(kRecordLength, '\0');
  std::vector<Timing> timings;
  timings.push_back(timed("insert", n, [&] {
    for (long i = 0; i < n; ++i) {
      std::int32_t k = keyOf(i, n);
      std::string r = record(k), kb = keyBlob(k);
      sqlite3_bind_blob(ins, 1, r.data(), kRecordLength, SQLITE_STATIC);
      sqlite3_bind_blob(ins, 2, kb.data(), 4, SQLITE_STATIC);
      if (sqlite3_step(ins) != SQLITE_DONE) return false;
      sqlite3_reset(ins);
    }
    return true;
  }));
  timings.push_back(timed("get equal", n, [&] {
    for (long i = 0; i < n; ++i) {
      std::string kb = keyBlob(keyOf(i * 3 + 1, n));
      sqlite3_bind_blob(eq, 1, kb.data(), 4, SQLITE_STATIC);
      if (sqlite3_step(eq) != SQLITE_ROW) return false;
      std::memcpy(out.data(), sqlite3_column_blob(eq, 0), kRecordLength);
      sqlite3_reset(eq);
    }
    return true;
  }));
  auto scan = [&](sqlite3_stmt* s) {
    long seen = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      std::memcpy(out.data(), sqlite3_column_blob(s, 0), kRecordLength);
      ++seen;
    }
    sqlite3_reset(s);
    return seen == n;
  };
  timings.push_back(timed("get next", n, [&] { return scan(byKey); }));
  timings.push_back(timed("step", n, [&] { return scan(bySeq); }));
  for (sqlite3_stmt* s : {ins, eq, byKey, bySeq}) sqlite3_finalize(s);
  sqlite3_close(db);
  return timings;
}

}  // namespace

int main(int argc, char** argv) {
  long n = argc > 1 ? std::atol(argv[1]) : 100000;
  std::filesystem::path dir = argc > 2 ? argv[2] : "rm_bench.data";
  if (n <= 0) return 2;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  dir = std::filesystem::absolute(dir);
  dosSetRoot(dir.string());
  std::printf("%ld records of %d bytes, one transaction per insert, synchronous=EXTRA\n", n, kRecordLength);
  print("BTRCALL", benchBtrcall(n));
#ifdef RM_BENCH_BTRV
  print("BTRV", benchBtrv(n));
#endif
  print("plain SQLite (next and step as one statement walk)", benchSqlite(n, (dir / "plain.db").string()));
  std::filesystem::remove_all(dir);
  return 0;
}
