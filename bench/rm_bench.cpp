// Record manager benchmark: each operation through BTRCALL next to the
// same work in plain SQLite at the same durability (WAL, synchronous=FULL),
// over records of 100 bytes with a unique 4-byte integer key, and the ratio
// of the two; then a conversion of an older file through the catalogue.
//
//   rm_bench [records] [folder] [mischbuch]   default 100000 records, ./rm_bench.data;
//                                             mischbuch: the mixing book only
//
// durable insert  one transaction per record (the first 2000 records)
// bulk insert     the remaining records in one transaction
// get equal       a lookup per key in a scattered order (prepared lookup)
// get next        a walk along the key (one statement walk)
// step            a walk in physical order (one statement walk)
// Durable inserts alternate in blocks of 10, reads count the fastest of three
// rounds, so that neither side gets the better disk or cache.
//
// Then the mixing book's record: 565 bytes, key 0 a 50-byte name with
// duplicates, key 1 a unique 21-byte time stamp; both sides hold both keys,
// and the walk goes along the time stamp.
//
// With RM_BENCH_SHARED=1 another program puts a record into the new
// crop-name file and takes it out again, in one transaction, every 20 ms
// while the conversion runs; its longest wait is shown.
#include "platform/dos/dos.h"
#include "platform/rm/btrcall.h"
#ifdef RM_BENCH_CONVERSION
#include "db/qv_db.h"
#include "platform/win/model.h"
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
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kRecordLength = 100;
// A durable insert waits for the disk each time, so their number is capped; with fewer records
// than this, all of them are durable and the bulk phase is empty.
constexpr long kDurable = 2000;

// Key of the i-th insert: a permutation of 0..n-1, so that inserts do not
// come in key order.
std::int32_t keyOf(long i, long n) { return static_cast<std::int32_t>((i * 7919L) % n); }

// The key stands in the first four bytes in the machine's byte order, where createBuffer declares
// key 0. The rest follows from the key alone, so both sides store identical bytes; keys are not
// negative, which keeps the filler within a to z.
std::string record(std::int32_t key) {
  std::string r(kRecordLength, '\0');
  std::memcpy(r.data(), &key, sizeof key);
  for (int i = 4; i < kRecordLength; ++i) r[static_cast<std::size_t>(i)] = static_cast<char>('a' + (key + i) % 26);
  return r;
}

// Low byte first, as the create buffer wants its numbers: 4096 (0x1000) becomes 00 10. The buffer
// must reach at least to at + 1.
void put16(std::string& b, std::size_t at, int v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}

std::string createBuffer() {
  // 16 bytes describe the file (record length, page size, number of keys) and 16 more its one key,
  // which starts at offset 16. Key positions count from 1, and the type byte is the eleventh of
  // the key's block, 16 + 10 = 26.
  std::string b(32, '\0');
  put16(b, 0, kRecordLength);
  put16(b, 2, 4096);
  put16(b, 4, 1);
  put16(b, 16, 1);      // key 0 at position 1
  put16(b, 18, 4);      // 4 bytes
  put16(b, 20, 0x100);  // unique, extended type
  b[26] = 1;            // integer
  return b;
}

struct Phase {
  const char* name;
  long count;
  double ours = 0, plain = 0;  // seconds
  double goal = 0;             // ratio to stay within (0: none)
};

// run addresses the phases by index, 0 and 1 for the inserts and 2 to 4 for the reads, so their
// order is fixed. 100,000 records split into 2,000 durable and 98,000 bulk inserts; 1,500 records
// give 1,500 and 0.
std::vector<Phase> phases(long n) {
  long durable = std::min(n, kDurable);
  return {{"durable insert", durable, 0, 0, 1.3}, {"bulk insert", n - durable, 0, 0, 0},
          {"get equal", n, 0, 0, 1.5},           {"get next", n, 0, 0, 1.5},
          {"step", n, 0, 0, 3.0}};
}

double seconds(const std::function<bool()>& work, const char* what) {
  auto t0 = std::chrono::steady_clock::now();
  // The work reports success itself, and a failure ends the program, so a time taken from
  // half-done work never reaches the table.
  bool ok = work();
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (!ok) {
    std::fprintf(stderr, "%s failed\n", what);
    std::exit(1);
  }
  return s;
}

// The same work on either side: inserts of records [from, to) (durable: one
// transaction each, else all in one), a lookup of every key, a walk along
// the key, a walk in physical order.
struct Side {
  virtual ~Side() = default;
  virtual bool insert(long from, long to, bool durable) = 0;
  virtual bool lookups() = 0;
  virtual bool walkKey() = 0;
  virtual bool walkSeq() = 0;
};

class Ours : public Side {
 public:
  explicit Ours(long n) : n_(n) {
    std::string def = createBuffer();
    std::strcpy(path_.data(), "btrcall.btr");
    std::uint16_t len = static_cast<std::uint16_t>(def.size());
    // Create and open take the file name in the key buffer, and create takes the definition in the
    // data buffer with its length in len. The open is tried only after the create has returned 0.
    if (BTRCALL(B_CREATE, pos_.data(), def.data(), &len, path_.data(), 255, 0) ||
        BTRCALL(B_OPEN, pos_.data(), nullptr, &len, path_.data(), 255, 0)) {
      std::fprintf(stderr, "create/open failed\n");
      std::exit(1);
    }
  }
  ~Ours() override { BTRCALL(B_CLOSE, pos_.data(), nullptr, &len_, path_.data(), 255, 0); }
  bool insert(long from, long to, bool durable) override {
    // In the durable case no transaction is opened, so each insert is complete by itself.
    // Otherwise one transaction spans the range; a failure returns with it still open, which is
    // enough because seconds then ends the program.
    if (!durable && BTRCALL(B_BEGIN_TRANSACTION, nullptr, nullptr, nullptr, nullptr, 0, 0)) return false;
    for (long i = from; i < to; ++i) {
      // keyOf needs the total n_, not the size of this range, or the blocks would produce the same
      // keys. The keys differ as long as n_ shares no factor with the prime 7919, as 100,000 does
      // not.
      buf_ = record(keyOf(i, n_));
      if (call(B_INSERT)) return false;
    }
    return durable || BTRCALL(B_END_TRANSACTION, nullptr, nullptr, nullptr, nullptr, 0, 0) == 0;
  }
  bool lookups() override {
    for (long i = 0; i < n_; ++i) {
      // The index runs past n_, but the modulo in keyOf brings it back to a key that exists once
      // all inserts are done: with 100,000 records, i = 0 asks for 7919 and i = 1 for 31676.
      std::int32_t k = keyOf(i * 3 + 1, n_);
      std::memcpy(key_.data(), &k, sizeof k);
      if (call(B_GET_EQUAL)) return false;
    }
    return true;
  }
  bool walkKey() override { return walk(B_GET_FIRST, B_GET_NEXT); }
  bool walkSeq() override { return walk(B_STEP_FIRST, B_STEP_NEXT); }

 private:
  std::int16_t call(std::uint16_t op) {
    // The length goes in as the buffer's size and may come back as the length of the data, so it
    // is set anew before every operation.
    len_ = kRecordLength;
    return BTRCALL(op, pos_.data(), buf_.data(), &len_, key_.data(), 255, 0);
  }
  bool walk(std::uint16_t first, std::uint16_t next) {
    // Any status other than 0 ends the walk, the end of the file as well as an error. Comparing
    // the count with n_ tells them apart: a walk broken off early has seen too few records.
    long seen = call(first) == 0 ? 1 : 0;
    while (call(next) == 0) ++seen;
    return seen == n_;
  }
  long n_;
  std::array<char, 256> path_{};
  // The position block stands for the open file and its current record; the same one has to go
  // into every call from open to close.
  std::array<unsigned char, 256> pos_{};
  std::array<char, 256> key_{};
  std::string buf_ = std::string(kRecordLength, '\0');
  std::uint16_t len_ = 0;
};

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The key as big-endian with the sign bit flipped, as an index wants it.
std::string keyBlob(std::int32_t k) {
  // An index compares blobs byte by byte from the left, so the highest byte goes first and the
  // flipped sign puts negative numbers before positive ones: -1 becomes 7F FF FF FF, 0 becomes 80
  // 00 00 00 and 1 becomes 80 00 00 01.
  std::uint32_t u = static_cast<std::uint32_t>(k) ^ 0x80000000u;
  std::string b(4, '\0');
  for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(i)] = static_cast<char>(u >> (24 - 8 * i));
  return b;
}

class Plain : public Side {
 public:
  Plain(long n, const std::string& file) : n_(n) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK ||
        !exec(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
                   "CREATE TABLE t(seq INTEGER PRIMARY KEY, data BLOB NOT NULL, k BLOB NOT NULL);"
                   "CREATE UNIQUE INDEX tk ON t(k)")) {
      std::fprintf(stderr, "sqlite set-up failed\n");
      std::exit(1);
    }
    // The statements can be prepared only now that the table exists. They are kept for the life of
    // the object, so the measured work contains no parsing of SQL.
    ins_ = prepare("INSERT INTO t(data, k) VALUES(?1, ?2)");
    begin_ = prepare("BEGIN IMMEDIATE");
    commit_ = prepare("COMMIT");
    eq_ = prepare("SELECT data FROM t WHERE k = ?1");
    byKey_ = prepare("SELECT data FROM t ORDER BY k");
    bySeq_ = prepare("SELECT data FROM t ORDER BY seq");
  }
  ~Plain() override {
    // All statements have to be finalised first, since sqlite3_close refuses a connection that
    // still has some.
    for (sqlite3_stmt* s : {ins_, begin_, commit_, eq_, byKey_, bySeq_}) sqlite3_finalize(s);
    sqlite3_close(db_);
  }
  bool insert(long from, long to, bool durable) override {
    if (!durable && !once(begin_)) return false;
    for (long i = from; i < to; ++i) {
      std::int32_t k = keyOf(i, n_);
      // Both strings are bound as SQLITE_STATIC, which makes no copy, so they must live until the
      // insert has been stepped; the next pass binds new ones before it steps again.
      std::string r = record(k), kb = keyBlob(k);
      if (durable && !once(begin_)) return false;
      sqlite3_bind_blob(ins_, 1, r.data(), kRecordLength, SQLITE_STATIC);
      sqlite3_bind_blob(ins_, 2, kb.data(), 4, SQLITE_STATIC);
      if (!once(ins_)) return false;
      if (durable && !once(commit_)) return false;
    }
    return durable || once(commit_);
  }
  bool lookups() override {
    for (long i = 0; i < n_; ++i) {
      std::string kb = keyBlob(keyOf(i * 3 + 1, n_));
      sqlite3_bind_blob(eq_, 1, kb.data(), 4, SQLITE_STATIC);
      // The index on k is unique, so one row is all there can be and the statement is reset
      // without stepping on to its end. Without the reset the next bind would be refused.
      if (sqlite3_step(eq_) != SQLITE_ROW) return false;
      // The copy must come before the reset, which ends the life of the column's memory. It also
      // matches the other side, where the record arrives in a buffer of the caller.
      std::memcpy(buf_.data(), sqlite3_column_blob(eq_, 0), kRecordLength);
      sqlite3_reset(eq_);
    }
    return true;
  }
  bool walkKey() override { return scan(byKey_); }
  bool walkSeq() override { return scan(bySeq_); }

 private:
  sqlite3_stmt* prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    // If preparing fails, the statement stays null; stepping it then yields neither SQLITE_DONE
    // nor SQLITE_ROW, so the first use reports the failure.
    sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
    return s;
  }
  static bool once(sqlite3_stmt* s) {
    // For statements without result rows, where SQLITE_DONE is the one good outcome. The reset
    // makes the statement ready for the next run whether or not it succeeded.
    bool ok = sqlite3_step(s) == SQLITE_DONE;
    sqlite3_reset(s);
    return ok;
  }
  bool scan(sqlite3_stmt* s) {
    long seen = 0;
    // The loop ends at the last row and at an error alike; the count against n_ shows which it
    // was. Copying each row makes the engine really deliver the data.
    while (sqlite3_step(s) == SQLITE_ROW) {
      std::memcpy(buf_.data(), sqlite3_column_blob(s, 0), kRecordLength);
      ++seen;
    }
    sqlite3_reset(s);
    return seen == n_;
  }
  long n_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt *ins_, *begin_, *commit_, *eq_, *byKey_, *bySeq_;
  std::string buf_ = std::string(kRecordLength, '\0');
};

// Both sides take turns: durable inserts in blocks of 10, reads in three
// rounds of which the fastest counts, so that neither gets the better disk
// or cache by going first.
void run(std::vector<Phase>& p, long n, const std::string& plainFile) {
  // Both sides live just for this function, so their files are closed before main goes on to the
  // mixing book. The name btrcall.btr is relative to the DOS root, which main has to set first.
  Ours ours(n);
  Plain plain(n, plainFile);
  long durable = p[0].count;
  // The times of the blocks add up in the phase: 2,000 durable inserts make 200 turns for each
  // side. The last block is cut to the number that is left.
  for (long i = 0; i < durable; i += 10) {
    long to = std::min(durable, i + 10);
    p[0].ours += seconds([&] { return ours.insert(i, to, true); }, "durable insert");
    p[0].plain += seconds([&] { return plain.insert(i, to, true); }, "plain durable insert");
  }
  // Continues where the durable blocks stopped, so that together they insert records 0 to n - 1
  // once. The reads below count on all n being there.
  p[1].ours = seconds([&] { return ours.insert(durable, n, false); }, "bulk insert");
  p[1].plain = seconds([&] { return plain.insert(durable, n, false); }, "plain bulk insert");
  struct Read {
    std::size_t phase;
    bool (Side::*work)();
  } reads[] = {{2, &Side::lookups}, {3, &Side::walkKey}, {4, &Side::walkSeq}};
  for (const Read& r : reads) {
    // Starts far above any real time, so the first round always replaces it.
    double best[2] = {1e9, 1e9};
    for (int round = 0; round < 3; ++round) {
      best[0] = std::min(best[0], seconds([&] { return (ours.*r.work)(); }, p[r.phase].name));
      best[1] = std::min(best[1], seconds([&] { return (plain.*r.work)(); }, p[r.phase].name));
    }
    p[r.phase].ours = best[0];
    p[r.phase].plain = best[1];
  }
}


// ---- the mixing book ----

constexpr int kMbLength = 565;

// Record i: a recipient of 400 (many equal names), a unique time stamp
// (entries come in time order, as blends are mixed), fertilisers.
std::string mbRecord(long i, long n) {
  std::string r(kMbLength, '\0');
  std::string name = "Landwirt " + std::to_string(i % 400) + " Hof am Bach";
  r.replace(0, name.size(), name);
  (void)n;
  // 97 s lie between entries, so the stamps rise until i * 97 reaches 100,000,000, after some 1.03
  // million records. Beyond that they start over but stay distinct, because 97 shares no factor
  // with the modulus.
  const int t = static_cast<int>(i * 97 % 100000000);  // seconds since the start of the book
  char stamp[64];
  // A simple calendar of 30-day months and 360-day years: 2592000 s are a month, 31104000 s a
  // year. Record 1000 has t = 97000, one day and 10600 s, which gives "2020.01.02  02:56:40".
  std::snprintf(stamp, sizeof stamp, "%04d.%02d.%02d  %02d:%02d:%02d", 2020 + t / 31104000, 1 + t / 2592000 % 12,
                1 + t / 86400 % 30, t / 3600 % 24, t / 60 % 60, t % 60);
  // The stamp's 20 characters and its closing zero fill the 21 bytes of key 1, directly behind the
  // 50-byte name.
  std::memcpy(r.data() + 50, stamp, 21);
  // Ten entries of 38 bytes, 30 for the name and 8 for the amount; the last ends at 151 + 380 =
  // 531, inside the 565 bytes. The amount is copied bytewise because its offset, 181 for the
  // first, is not aligned for a double.
  for (int d = 0; d < 10; ++d) {
    std::string f = "Kalkammonsalpeter " + std::to_string(d);
    r.replace(static_cast<std::size_t>(151 + 38 * d), f.size(), f);
    double menge = 10.0 * (d + 1);
    std::memcpy(r.data() + 151 + 38 * d + 30, &menge, sizeof menge);
  }
  return r;
}

std::string mbCreateBuffer() {
  // 16 bytes for the file and 16 for each of the two keys, whose blocks start at 16 and 32.
  std::string b(48, '\0');
  put16(b, 0, kMbLength);
  put16(b, 2, 1024);
  put16(b, 4, 2);
  put16(b, 16, 1);
  put16(b, 18, 50);
  put16(b, 20, 0x103);  // duplicates, modifiable
  // Positions count from 1, so 51 is offset 50, where mbRecord puts the stamp. The flags lack the
  // duplicates bit, so a second equal stamp would be refused.
  put16(b, 32, 51);
  put16(b, 34, 21);
  put16(b, 36, 0x100);
  return b;
}

struct MbTimes {
  // The inserts are timed once and assigned; the walks keep a minimum over three rounds and
  // therefore start at a value no round can reach.
  double insertOurs = 0, insertPlain = 0, walkOurs = 1e9, walkPlain = 1e9;
};

MbTimes runMixingBook(long n, const std::string& plainFile) {
  MbTimes t;
  std::array<char, 256> path{};
  std::strcpy(path.data(), "mischbch.btr");
  std::array<unsigned char, 256> pos{};
  std::array<char, 256> key{};
  std::string def = mbCreateBuffer(), buf(kMbLength, '\0');
  std::uint16_t len = static_cast<std::uint16_t>(def.size());
  if (BTRCALL(B_CREATE, pos.data(), def.data(), &len, path.data(), 255, 0) ||
      BTRCALL(B_OPEN, pos.data(), nullptr, &len, path.data(), 255, 0)) {
    std::fprintf(stderr, "mixing book create/open failed\n");
    std::exit(1);
  }
  auto call = [&](std::uint16_t op, int k) {
    // Set before every call, since the operation may have changed it; the create and open above
    // left the definition's length in it.
    len = kMbLength;
    return BTRCALL(op, pos.data(), buf.data(), &len, key.data(), 255, static_cast<std::int8_t>(k));
  };
  sqlite3* db = nullptr;
  // Equal names need an order among themselves, which o0 supplies: the index on (k0, o0) sorts
  // them by entry. The stamp's index is unique, as on the other side.
  if (sqlite3_open(plainFile.c_str(), &db) != SQLITE_OK ||
      !exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
                "CREATE TABLE t(seq INTEGER PRIMARY KEY, data BLOB NOT NULL, k0 BLOB NOT NULL, o0 INTEGER NOT NULL,"
                " k1 BLOB NOT NULL);"
                "CREATE INDEX t0 ON t(k0, o0); CREATE UNIQUE INDEX t1 ON t(k1)")) {
    std::fprintf(stderr, "sqlite set-up failed\n");
    std::exit(1);
  }
  sqlite3_stmt* ins = nullptr;
  sqlite3_stmt* walk = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO t(data, k0, o0, k1) VALUES(?1, ?2, ?3, ?4)", -1, &ins, nullptr);
  sqlite3_prepare_v2(db, "SELECT data FROM t ORDER BY k1", -1, &walk, nullptr);
  t.insertOurs = seconds(
      [&] {
        // The whole book goes in as one transaction on both sides, so the figure shows the cost of
        // records and keys rather than that of waiting for the disk.
        if (BTRCALL(B_BEGIN_TRANSACTION, nullptr, nullptr, nullptr, nullptr, 0, 0)) return false;
        for (long i = 0; i < n; ++i) {
          buf = mbRecord(i, n);
          if (call(B_INSERT, 1)) return false;
        }
        return BTRCALL(B_END_TRANSACTION, nullptr, nullptr, nullptr, nullptr, 0, 0) == 0;
      },
      "mixing book insert");
  t.insertPlain = seconds(
      [&] {
        if (!exec(db, "BEGIN IMMEDIATE")) return false;
        for (long i = 0; i < n; ++i) {
          std::string r = mbRecord(i, n);
          sqlite3_bind_blob(ins, 1, r.data(), kMbLength, SQLITE_TRANSIENT);
          // The two keys are cut from the record itself, the same 50 and 21 bytes that
          // mbCreateBuffer declares. Building the record counts in the time of both sides alike.
          sqlite3_bind_blob(ins, 2, r.data(), 50, SQLITE_TRANSIENT);
          sqlite3_bind_int64(ins, 3, i);
          sqlite3_bind_blob(ins, 4, r.data() + 50, 21, SQLITE_TRANSIENT);
          bool ok = sqlite3_step(ins) == SQLITE_DONE;
          sqlite3_reset(ins);
          if (!ok) return false;
        }
        return exec(db, "COMMIT");
      },
      "plain mixing book insert");
  for (int round = 0; round < 3; ++round) {
    t.walkOurs = std::min(t.walkOurs, seconds(
                                          [&] {
                                            long seen = call(B_GET_FIRST, 1) == 0 ? 1 : 0;
                                            while (call(B_GET_NEXT, 1) == 0) ++seen;
                                            return seen == n;
                                          },
                                          "mixing book walk"));
    t.walkPlain = std::min(t.walkPlain, seconds(
                                            [&] {
                                              long seen = 0;
                                              // After the last row the statement is reset, so that
                                              // the next round starts at the first stamp again;
                                              // walk is prepared once for all three.
                                              while (sqlite3_step(walk) == SQLITE_ROW) {
                                                std::memcpy(buf.data(), sqlite3_column_blob(walk, 0), kMbLength);
                                                ++seen;
                                              }
                                              sqlite3_reset(walk);
                                              return seen == n;
                                            },
                                            "plain mixing book walk"));
  }
  sqlite3_finalize(ins);
  sqlite3_finalize(walk);
  sqlite3_close(db);
  BTRCALL(B_CLOSE, pos.data(), nullptr, &len, key.data(), 255, 0);
  return t;
}

#ifdef RM_BENCH_CONVERSION
// The crop-name file of n records of its older length 61, converted to 72
// when the catalogue opens it.
double benchConversion(long n) {
  std::filesystem::create_directories(dosHostPath("dat"));
  // Key 0 covers bytes 1 to 11 and key 1 bytes 12 to 61, together the whole old record of 61. The
  // flags 258 are 0x102, modifiable without duplicates, so number and name must each be unique.
  std::string def(48, '\0');
  put16(def, 0, 61);
  put16(def, 2, 1024);
  put16(def, 4, 2);
  put16(def, 16, 1);
  put16(def, 18, 11);
  put16(def, 20, 258);
  put16(def, 32, 12);
  put16(def, 34, 50);
  put16(def, 36, 258);
  std::array<char, 256> path{};
  std::strcpy(path.data(), "dat\\fname.btr");
  std::array<unsigned char, 256> pos{};
  std::array<char, 256> key{};
  std::uint16_t len = static_cast<std::uint16_t>(def.size());
  bool ok = BTRCALL(B_CREATE, pos.data(), def.data(), &len, path.data(), 255, 0) == 0 &&
            BTRCALL(B_OPEN, pos.data(), nullptr, &len, path.data(), 255, 0) == 0 &&
            BTRCALL(B_BEGIN_TRANSACTION, nullptr, nullptr, nullptr, nullptr, 0, 0) == 0;
  for (long i = 0; ok && i < n; ++i) {
    // Key 1 (11 bytes): the number; key 2 (50 bytes): a name.
    std::string r(61, '\0'), nummer = std::to_string(i), name = "Fruchtart " + std::to_string((i * 7919L) % n);
    // Fills up to ten digits with zeros: 42 becomes "0000000042". Taking the minimum first keeps
    // the unsigned subtraction from going below zero. The eleventh byte stays 0 and closes the
    // text.
    nummer.insert(0, 10 - std::min<std::size_t>(10, nummer.size()), '0');
    r.replace(0, std::min<std::size_t>(10, nummer.size()), nummer.substr(0, 10));
    r.replace(11, std::min<std::size_t>(49, name.size()), name.substr(0, 49));
    len = 61;
    ok = BTRCALL(B_INSERT, pos.data(), r.data(), &len, key.data(), 255, 0) == 0;
  }
  ok = ok && BTRCALL(B_END_TRANSACTION, nullptr, nullptr, nullptr, nullptr, 0, 0) == 0 &&
       BTRCALL(B_CLOSE, pos.data(), nullptr, &len, key.data(), 255, 0) == 0;
  if (!ok) {
    std::fprintf(stderr, "old crop-name file failed\n");
    std::exit(1);
  }
  // Another program: waits for the new file, then writes it every 20 ms
  // until told to stop; reports its writes and longest wait.
  int stop[2] = {-1, -1}, result[2] = {-1, -1};
  // Stays -1 when no second program is wanted or a pipe cannot be made; the conversion then runs
  // alone. The fork comes after the old file is closed, so the child inherits no open position.
  pid_t other = -1;
  if (std::getenv("RM_BENCH_SHARED") && ::pipe(stop) == 0 && ::pipe(result) == 0) {
    other = ::fork();
    if (other == 0) {
      ::fcntl(stop[0], F_SETFL, O_NONBLOCK);
      std::array<unsigned char, 256> p{};
      std::array<char, 512> buf{};
      long writes = 0, failed = 0;
      double longest = 0;
      bool open = false;
      char c;
      // The reading end does not block, so an empty pipe gives -1 and the loop goes on; the single
      // byte that the parent writes after the conversion ends it.
      while (::read(stop[0], &c, 1) != 1) {
        std::uint16_t l = buf.size();
        if (!open) {
          // The old file under its name fname.OLD shows that the conversion has put it aside.
          // Before that, opening fname.btr would reach the file that is still to be converted.
          open = std::filesystem::exists(dosHostPath("dat\\fname.OLD")) &&
                 BTRCALL(B_OPEN, p.data(), nullptr, &l, path.data(), 255, 0) == 0;
          if (open) {
            l = buf.size();
            // The record length leads the statistics; its low byte is enough to tell 72 from 61. A
            // file of another length is closed again and tried anew after 200 microseconds.
            if (BTRCALL(B_STAT, p.data(), buf.data(), &l, path.data(), 255, 0) != 0 || buf[0] != 72) {
              BTRCALL(B_CLOSE, p.data(), nullptr, &l, path.data(), 255, 0);
              open = false;
            }
          }
          if (!open) ::usleep(200);
          continue;
        }
        auto t0 = std::chrono::steady_clock::now();
        l = buf.size();
        // A record in and out again, in one transaction: the count stays.
        std::string r(72, '\0');
        // Letters in place of digits and another beginning of the name keep both unique keys clear
        // of the converted records.
        r.replace(0, 10, "zzzzzzzzzz");
        r.replace(11, 8, "zz Probe");
        l = 72;
        std::int16_t st = BTRCALL(B_BEGIN_TRANSACTION, nullptr, nullptr, nullptr, nullptr, 0, 0);
        // Each step runs only if the one before returned 0. The delete names no record: it takes
        // the one the insert has just made current.
        if (st == 0) st = BTRCALL(B_INSERT, p.data(), r.data(), &l, buf.data(), 255, 0);
        if (st == 0) st = BTRCALL(B_DELETE, p.data(), nullptr, &l, buf.data(), 255, 0);
        if (st == 0) st = BTRCALL(B_END_TRANSACTION, nullptr, nullptr, nullptr, nullptr, 0, 0);
        else BTRCALL(B_ABORT_TRANSACTION, nullptr, nullptr, nullptr, nullptr, 0, 0);
        // Covers all four operations, so waiting for the converting program's hold on the file is
        // included wherever it occurs. Failed attempts are counted but leave the longest wait
        // alone.
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (st == 0) {
          ++writes;
          longest = std::max(longest, ms);
        } else {
          ++failed;
        }
        ::usleep(20000);
      }
      // Written in one piece, so that the parent gets the three numbers with one read.
      double r[3] = {static_cast<double>(writes), static_cast<double>(failed), longest};
      (void)!::write(result[1], r, sizeof r);
      ::_exit(0);
    }
  }
  qvwin::resetModel();
  initErrSofort(0);
  qvdbCreateZaehlerZuruecksetzen();
  spTyp* speicher = initBtrvSpeicher1(500);
  btrFMarg pool{nullptr, nullptr, speicher, 3};
  LPBTR f = nullptr;
  double s = seconds(
      [&] {
        f = QVDBCALL(QVDB_FNAME, 0, nullptr, "dat\\", &pool);
        // The time counts only if the opened file has the new length; otherwise seconds ends the
        // program.
        return f != nullptr && qvdbBtrvStatus() == 0 && f->DBufLen == 72;
      },
      "conversion");
  // First the stop, then the read, which waits until the child has finished its current turn and
  // reported, and last the waitpid that collects it.
  if (other > 0) {
    (void)!::write(stop[1], "x", 1);
    double r[3] = {0, 0, 0};
    if (::read(result[0], r, sizeof r) == static_cast<ssize_t>(sizeof r))
      std::printf("  another program's writes during the conversion: %.0f, %.0f failed, longest wait %.1f ms\n",
                  r[0], r[1], r[2]);
    ::waitpid(other, nullptr, 0);
  }
  // Stays 0 if the statistics fail, which then shows up as a wrong count. The child's inserts do
  // not disturb it, since each is deleted within its own transaction.
  std::uint32_t records = 0;
  std::array<char, 512> stat{};
  len = stat.size();
  if (BTRCALL(B_STAT, f->PosBlck, stat.data(), &len, key.data(), 255, 0) == 0)
    std::memcpy(&records, stat.data() + 6, 4);
  if (records != static_cast<std::uint32_t>(n)) {
    std::fprintf(stderr, "conversion carried %u of %ld records\n", records, n);
    std::exit(1);
  }
  f->geoeffnet = 1;
  // Closing is timed on its own and printed here; the value returned, which main holds against the
  // goal, is that of the conversion alone.
  const auto t0 = std::chrono::steady_clock::now();
  bClose2(f);
  const double zu = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("  closing the converted file (its log into the file): %.3f s\n", zu);
  freeBtrvSpeicher1(speicher);
  return s;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  // A text that is not a number becomes 0 and ends the program below, before any folder is
  // touched.
  long n = argc > 1 ? std::atol(argv[1]) : 100000;
  std::filesystem::path dir = argc > 2 ? argv[2] : "rm_bench.data";
  if (n <= 0) return 2;
  // The folder is emptied here and removed at the end, so a path given as argument must not hold
  // anything that is to be kept.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  dir = std::filesystem::absolute(dir);
  dosSetRoot(dir.string());
  const bool onlyBook = argc > 3 && std::strcmp(argv[3], "mischbuch") == 0;
  std::vector<Phase> p = phases(n);
  if (!onlyBook) run(p, n, (dir / "plain.db").string());
  std::printf("%ld records of %d bytes; both in WAL mode with synchronous=FULL\n", n, kRecordLength);
  std::printf("  %-15s %8s %12s %12s %7s %6s\n", "operation", "ops", "BTRCALL us", "SQLite us", "ratio", "goal");
  for (const Phase& ph : p) {
    if (onlyBook) break;
    // An empty phase has no time per operation; going on would divide by zero. This is the bulk
    // insert when n is 2,000 or less.
    if (ph.count == 0) continue;
    // Microseconds per operation: 3 s for 2,000 inserts are 1,500. The ratio is ours over plain,
    // so 1.30x means 30 percent slower than SQLite, and a phase without a goal is never marked as
    // missed.
    double a = 1e6 * ph.ours / static_cast<double>(ph.count), b = 1e6 * ph.plain / static_cast<double>(ph.count);
    char goal[16] = "";
    if (ph.goal > 0) std::snprintf(goal, sizeof goal, "%.1fx", ph.goal);
    std::printf("  %-15s %8ld %12.2f %12.2f %6.2fx %6s%s\n", ph.name, ph.count, a, b, a / b, goal,
                ph.goal > 0 && a / b > ph.goal ? "  missed" : "");
  }
  MbTimes mb = runMixingBook(n, (dir / "plain_mb.db").string());
  std::printf("%ld mixing-book records of %d bytes, walked along the 21-byte time stamp\n", n, kMbLength);
  const double per = 1e6 / static_cast<double>(n);
  std::printf("  %-15s %8ld %12.2f %12.2f %6.2fx %6s\n", "bulk insert", n, per * mb.insertOurs,
              per * mb.insertPlain, mb.insertOurs / mb.insertPlain, "");
  std::printf("  %-15s %8ld %12.2f %12.2f %6.2fx %6s%s\n", "get next", n, per * mb.walkOurs, per * mb.walkPlain,
              mb.walkOurs / mb.walkPlain, "1.5x", mb.walkOurs / mb.walkPlain > 1.5 ? "  missed" : "");
#ifdef RM_BENCH_CONVERSION
  // With n at 0 both the conversion and its line of output are left out.
  if (onlyBook) n = 0;
  double c = n ? benchConversion(n) : 0;
  if (n) std::printf("  conversion of %ld crop names of 61 bytes to 72 through the catalogue: %.2f s (goal under 10 s)%s\n",
              n, c, c < 10 ? "" : "  missed");
#endif
  std::fflush(stdout);
  std::filesystem::remove_all(dir);
  return 0;
}
