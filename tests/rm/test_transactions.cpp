// Transactions (19, 20, 21) over one file, files of the older formats,
// damage to a record's orders and checksum, and what a killed create leaves.
#include "tests/rm/old_formats.h"
#include "tests/rm/rm_helpers.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <xxhash.h>

#include <cstdio>
#include <fstream>
#include <algorithm>
#include <map>

using namespace rmtest;
namespace fs = std::filesystem;

namespace {

const std::string kDef = createBuffer(24, 2, {{1, 4, 0x100, KT_INTEGER}, {5, 10, 0x103, KT_STRING}});
std::string rec(std::int32_t n, const std::string& name) { return padded(le(n) + padded(name, 10), 24); }

std::int16_t transaction(std::uint16_t op) { return BTRCALL(op, nullptr, nullptr, nullptr, nullptr, 0, 0); }

std::vector<std::string> all(File& f) {
  std::vector<std::string> out;
  std::string r;
  for (std::int16_t st = f.get(B_STEP_FIRST, r); st == 0; st = f.get(B_STEP_NEXT, r)) out.push_back(r);
  return out;
}

// Get equal on number n in a second process: its exit status.
int otherProgramFinds(const std::string& root, const std::string& file, std::int32_t n) {
  static const char* digits = "0123456789abcdef";
  std::string key = "g";
  for (unsigned char c : le(n)) {
    key += digits[c >> 4];
    key += digits[c & 15];
  }
  pid_t pid = ::fork();
  if (pid == 0) {
    std::string program = RM_CHILD;
    ::execl(program.c_str(), program.c_str(), root.c_str(), file.c_str(), key.c_str(), nullptr);
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Transactions : public RmTest {
 protected:
  void SetUp() override {
    RmTest::SetUp();
    ASSERT_EQ(create("a.btr", kDef), 0);
    ASSERT_EQ(create("b.btr", kDef), 0);
    ASSERT_EQ(a.open("a.btr"), 0);
    ASSERT_EQ(b.open("b.btr"), 0);
    ASSERT_EQ(a.insert(rec(1, "eins")), 0);
  }
  void TearDown() override {
    transaction(B_ABORT_TRANSACTION);
    a.close();
    b.close();
    RmTest::TearDown();
  }
  File a, b;
};

TEST_F(Transactions, EndMakesEverythingDurableAbortNothing) {
  EXPECT_EQ(transaction(B_END_TRANSACTION), 39) << "no transaction";
  EXPECT_EQ(transaction(B_ABORT_TRANSACTION), 39);
  ASSERT_EQ(transaction(B_BEGIN_TRANSACTION), 0);
  EXPECT_EQ(transaction(B_BEGIN_TRANSACTION), 37) << "one at a time";
  ASSERT_EQ(a.insert(rec(2, "zwei")), 0);
  std::string r;
  ASSERT_EQ(a.get(B_GET_EQUAL, r, 0, le<std::int32_t>(1)), 0);
  ASSERT_EQ(a.update(rec(1, "neu")), 0);
  ASSERT_EQ(a.get(B_GET_EQUAL, r, 0, le<std::int32_t>(2)), 0) << "inside it, its own writes are read";
  EXPECT_EQ(otherProgramFinds(root, "a.btr", 2), 4) << "nothing is seen outside before the end";
  ASSERT_EQ(transaction(B_ABORT_TRANSACTION), 0);
  EXPECT_EQ(all(a), (std::vector<std::string>{rec(1, "eins")}));
  EXPECT_TRUE(all(b).empty());

  ASSERT_EQ(transaction(B_BEGIN_TRANSACTION), 0);
  ASSERT_EQ(a.insert(rec(2, "zwei")), 0);
  ASSERT_EQ(a.get(B_GET_EQUAL, r, 0, le<std::int32_t>(1)), 0);
  ASSERT_EQ(a.remove(), 0);
  ASSERT_EQ(transaction(B_END_TRANSACTION), 0);
  EXPECT_EQ(otherProgramFinds(root, "a.btr", 2), 0);
  EXPECT_EQ(otherProgramFinds(root, "a.btr", 1), 4);
  EXPECT_EQ(all(a), (std::vector<std::string>{rec(2, "zwei")}));
}

// A transaction is atomic over the one file it writes: a write to a second
// file inside it is refused, so that no kill can leave a record in one
// file only.
TEST_F(Transactions, AWriteToASecondFileInsideIsRefused) {
  ASSERT_EQ(b.insert(rec(8, "acht")), 0);
  ASSERT_EQ(transaction(B_BEGIN_TRANSACTION), 0);
  ASSERT_EQ(a.insert(rec(2, "zwei")), 0);
  EXPECT_EQ(b.insert(rec(7, "sieben")), 41);
  std::string r;
  ASSERT_EQ(b.get(B_GET_EQUAL, r, 0, le<std::int32_t>(8)), 0) << "reading the other file is fine";
  EXPECT_EQ(b.update(rec(8, "neu")), 41);
  EXPECT_EQ(b.remove(), 41);
  ASSERT_EQ(transaction(B_END_TRANSACTION), 0);
  EXPECT_EQ(all(b), (std::vector<std::string>{rec(8, "acht")}));
  EXPECT_EQ(b.insert(rec(7, "sieben")), 0) << "after the end each file is free again";
  EXPECT_EQ(otherProgramFinds(root, "a.btr", 2), 0);
}

TEST_F(Transactions, AFailedCallInsideKeepsTheOthers) {
  ASSERT_EQ(transaction(B_BEGIN_TRANSACTION), 0);
  ASSERT_EQ(a.insert(rec(2, "zwei")), 0);
  EXPECT_EQ(a.insert(rec(1, "doppelt")), 5);
  std::string r;
  ASSERT_EQ(a.get(B_GET_EQUAL, r, 0, le<std::int32_t>(2)), 0);
  EXPECT_EQ(a.update(padded(le<std::int32_t>(3) + "zwei", 24)), 10) << "key 0 cannot change";
  ASSERT_EQ(a.insert(rec(4, "vier")), 0);
  ASSERT_EQ(transaction(B_END_TRANSACTION), 0);
  EXPECT_EQ(all(a), (std::vector<std::string>{rec(1, "eins"), rec(2, "zwei"), rec(4, "vier")}));
}

TEST_F(Transactions, AFullDiskInsideLosesThePartAndSaysSoToTheEnd) {
  rmSetMaxPageCountForTests(static_cast<unsigned>(fs::file_size(host("a.btr")) / 4096 + 3));
  ASSERT_EQ(transaction(B_BEGIN_TRANSACTION), 0);
  std::int16_t st = 0;
  for (std::int32_t n = 10; n < 5000 && st == 0; ++n) st = a.insert(rec(n, std::string(10, 'x')));
  ASSERT_EQ(st, 18);
  EXPECT_EQ(a.insert(rec(9, "neun")), 18) << "what was written inside is gone: no later write pretends otherwise";
  EXPECT_EQ(transaction(B_END_TRANSACTION), 18);
  rmSetMaxPageCountForTests(0);
  EXPECT_EQ(all(a), (std::vector<std::string>{rec(1, "eins")}));
  EXPECT_EQ(a.insert(rec(2, "zwei")), 0) << "the file is usable again";
}

TEST_F(Transactions, ClosingAFileInsideCommitsItsPart) {
  ASSERT_EQ(transaction(B_BEGIN_TRANSACTION), 0);
  ASSERT_EQ(b.insert(rec(7, "sieben")), 0);
  ASSERT_EQ(b.close(), 0);
  ASSERT_EQ(a.insert(rec(2, "zwei")), 0);
  ASSERT_EQ(transaction(B_ABORT_TRANSACTION), 0);
  EXPECT_EQ(otherProgramFinds(root, "b.btr", 7), 0);
  EXPECT_EQ(otherProgramFinds(root, "a.btr", 2), 4);
  ASSERT_EQ(b.open("b.btr"), 0);
}

TEST_F(Transactions, AnotherBlockOnAFileTheTransactionWritesIsLocked) {
  File second;
  ASSERT_EQ(second.open("a.btr"), 0);
  ASSERT_EQ(transaction(B_BEGIN_TRANSACTION), 0);
  ASSERT_EQ(a.insert(rec(2, "zwei")), 0);
  EXPECT_EQ(second.insert(rec(3, "drei")), 85) << "the file is busy; no record is being edited";
  ASSERT_EQ(transaction(B_END_TRANSACTION), 0);
  EXPECT_EQ(second.insert(rec(3, "drei")), 0);
  EXPECT_EQ(all(a).size(), 3u);
  ASSERT_EQ(second.close(), 0);
}

// Another program holds a long write transaction: a write that waits for
// it in vain says that the file is busy (85), not that a record is being
// edited (84).
TEST_F(Transactions, AWriteThatWaitsInVainForAnotherProgramSaysTheFileIsBusy) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(host("a.btr").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(a.insert(rec(2, "zwei")), 85);
  std::string r;
  EXPECT_EQ(a.get(B_GET_EQUAL, r, 0, le<std::int32_t>(1)), 0) << "reading goes on";
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(a.insert(rec(2, "zwei")), 0);
}

class OldFormat : public RmTest {};

TEST_F(OldFormat, AFileWithoutChecksumsOpensAndGetsThem) {
  ASSERT_EQ(create("alt.btr", kDef), 0);
  File f;
  ASSERT_EQ(f.open("alt.btr"), 0);
  for (std::int32_t n = 1; n <= 50; ++n) ASSERT_EQ(f.insert(rec(n, n % 2 ? "A" : "B")), 0);
  ASSERT_EQ(f.close(), 0);
  toFirstFormat(host("alt.btr"));

  ASSERT_EQ(f.open("alt.btr"), 0);
  std::string r;
  std::vector<std::string> walked;
  for (std::int16_t st = f.get(B_GET_FIRST, r, 1); st == 0; st = f.get(B_GET_NEXT, r, 1)) walked.push_back(r);
  ASSERT_EQ(walked.size(), 50u);
  EXPECT_EQ(walked.front(), rec(1, "A"));
  EXPECT_EQ(walked.back(), rec(50, "B"));
  ASSERT_EQ(f.insert(rec(51, "A")), 0);
  ASSERT_EQ(f.close(), 0);

  // Brought up to date: every record has its order and checksum behind
  // its 24 bytes.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(host("alt.btr").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               "SELECT (SELECT user_version FROM pragma_user_version), count(*),"
                               " sum(length(data) = 24 + 8 + 8), count(c) FROM rm_rec",
                               -1, &s, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(s, 0), 3);
  EXPECT_EQ(sqlite3_column_int(s, 1), 51);
  EXPECT_EQ(sqlite3_column_int(s, 2), 51);
  EXPECT_EQ(sqlite3_column_int(s, 3), 0);
  sqlite3_finalize(s);
  // A record changed behind the record manager's back is now damage.
  ASSERT_EQ(sqlite3_exec(db, "UPDATE rm_rec SET data = zeroblob(24) || substr(data, 25) WHERE seq = 3", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  ASSERT_EQ(f.open("alt.btr"), 0);
  EXPECT_EQ(f.get(B_GET_EQUAL, r, 0, le<std::int32_t>(3)), 2);
  std::int16_t st = 0;
  for (st = f.get(B_STEP_FIRST, r); st == 0; st = f.get(B_STEP_NEXT, r)) {}
  EXPECT_EQ(st, 2);
}

// The rows of a file as they are stored: seq and data.
std::map<sqlite3_int64, std::string> rawRows(const std::string& file) {
  std::map<sqlite3_int64, std::string> rows;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT seq, data FROM rm_rec", -1, &s, nullptr), SQLITE_OK);
  while (sqlite3_step(s) == SQLITE_ROW)
    rows[sqlite3_column_int64(s, 0)] = std::string(static_cast<const char*>(sqlite3_column_blob(s, 1)),
                                                   static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
  sqlite3_finalize(s);
  sqlite3_close(db);
  return rows;
}

sqlite3_int64 single(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_step(s), SQLITE_ROW);
  sqlite3_int64 v = sqlite3_column_int64(s, 0);
  sqlite3_finalize(s);
  sqlite3_close(db);
  return v;
}

void exec(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A file of the second format (checksum in its own column) is brought up
// to date: each checksum moves into its record's data as it was, so that
// a record damaged before stays damage; the others read as before.
TEST_F(OldFormat, AFileOfTheSecondFormatKeepsItsChecksums) {
  ASSERT_EQ(create("zwei.btr", kDef), 0);
  File f;
  ASSERT_EQ(f.open("zwei.btr"), 0);
  for (std::int32_t n = 1; n <= 50; ++n) ASSERT_EQ(f.insert(rec(n, n % 2 ? "A" : "B")), 0);
  ASSERT_EQ(f.close(), 0);
  const std::string file = host("zwei.btr");
  toSecondFormat(file);
  ASSERT_EQ(single(file, "SELECT user_version FROM pragma_user_version"), 2);
  std::map<sqlite3_int64, std::int64_t> before;
  for (const auto& [seq, data] : rawRows(file)) {
    ASSERT_EQ(data.size(), 24u);
    before[seq] = single(file, ("SELECT c FROM rm_rec WHERE seq = " + std::to_string(seq)).c_str());
  }
  ASSERT_EQ(before.size(), 50u);
  // Record 7 changed behind the record manager's back (a byte past its keys).
  exec(file, "UPDATE rm_rec SET data = substr(data, 1, 20) || x'7A' || substr(data, 22) WHERE seq = 7");

  ASSERT_EQ(f.open("zwei.btr"), 0);
  std::string r;
  for (std::int32_t n = 1; n <= 50; ++n) {
    SCOPED_TRACE(n);
    if (n == 7) {
      EXPECT_EQ(f.get(B_GET_EQUAL, r, 0, le(n)), 2);
    } else {
      ASSERT_EQ(f.get(B_GET_EQUAL, r, 0, le(n)), 0);
      EXPECT_EQ(r, rec(n, n % 2 ? "A" : "B"));
    }
  }
  ASSERT_EQ(f.close(), 0);

  // Each record: its 24 bytes, its order, the checksum it had. The
  // checksum is the one the second format computed (XXH3 of the bytes with
  // the salt and seq as seed, then of the orders).
  EXPECT_EQ(single(file, "SELECT user_version FROM pragma_user_version"), 3);
  EXPECT_EQ(single(file, "SELECT count(c) FROM rm_rec"), 0);
  const auto salt = static_cast<std::uint64_t>(single(file, "SELECT salt FROM rm_file"));
  for (const auto& [seq, data] : rawRows(file)) {
    SCOPED_TRACE(seq);
    ASSERT_EQ(data.size(), 24u + 8 + 8);
    std::int64_t c = 0;
    std::memcpy(&c, data.data() + 32, 8);
    EXPECT_EQ(c, before[seq]);
    if (seq == 7) continue;
    XXH64_hash_t seed = (salt << 32) ^ (static_cast<XXH64_hash_t>(seq) * 0x9E3779B97F4A7C15ULL);
    XXH64_hash_t expected = XXH3_64bits_withSeed(data.data(), 24, seed);
    expected = XXH3_64bits_withSeed(data.data() + 24, 8, expected);
    EXPECT_EQ(static_cast<std::int64_t>(expected), c);
  }
}

// A program that opened an older file as it stands (the migration waited
// in vain behind another program's write) while a third brought it up to
// date: what it writes afterwards is in the file's new form and reads
// back everywhere, and it reads the file's records.
TEST_F(OldFormat, AProgramThatReadsAnOlderFileAsItStandsFollowsWhenAnotherBringsItUpToDate) {
  for (int format : {1, 2}) {
    SCOPED_TRACE(format);
    ASSERT_EQ(create("alt.btr", kDef), 0);
    File f;
    ASSERT_EQ(f.open("alt.btr"), 0);
    for (std::int32_t n = 1; n <= 20; ++n) ASSERT_EQ(f.insert(rec(n, n % 2 ? "A" : "B")), 0);
    ASSERT_EQ(f.close(), 0);
    const std::string file = host("alt.btr");
    if (format == 1) {
      toFirstFormat(file);
      exec(file, "PRAGMA journal_mode = WAL");
    } else {
      toSecondFormat(file);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    File stale;
    ASSERT_EQ(stale.open("alt.btr"), 0);  // waits, then reads the file as it stands
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    File fresh;
    ASSERT_EQ(fresh.open("alt.btr"), 0);
    ASSERT_EQ(single(file, "SELECT user_version FROM pragma_user_version"), 3);

    // A write first (first format), a read first (second format).
    std::string r;
    if (format == 1) ASSERT_EQ(stale.insert(rec(21, "C")), 0);
    ASSERT_EQ(stale.get(B_GET_EQUAL, r, 0, le<std::int32_t>(5)), 0) << "reads the records";
    EXPECT_TRUE(r == rec(5, "A"));
    ASSERT_EQ(stale.update(rec(5, "Z")), 0);
    if (format == 2) ASSERT_EQ(stale.insert(rec(21, "C")), 0);
    for (File* g : {&fresh, &stale}) {
      ASSERT_EQ(g->get(B_GET_EQUAL, r, 0, le<std::int32_t>(21)), 0) << "an acknowledged insert reads back";
      EXPECT_TRUE(r == rec(21, "C"));
      ASSERT_EQ(g->get(B_GET_EQUAL, r, 0, le<std::int32_t>(5)), 0);
      EXPECT_TRUE(r == rec(5, "Z"));
      EXPECT_EQ(all(*g).size(), 21u);
    }
    ASSERT_EQ(stale.close(), 0);
    ASSERT_EQ(fresh.close(), 0);
  }
}

// A file of a format this code does not know, or whose definition is
// damaged, is refused with a status and left as it is (never brought up
// to date on a guess); a definition that parses but does not fit the
// records makes every read a status.
TEST_F(OldFormat, AnUnknownFormatOrADamagedDefinitionIsAStatusAndTheFileStaysAsItWas) {
  struct Case {
    const char* what;
    int format;  // of the file before the damage
    std::string sql;
    std::int16_t open;  // 0: opens, then every read is 2 or 30
  } cases[] = {
      {"format 4", 3, "PRAGMA user_version = 4", 30},
      {"format 0", 2, "PRAGMA user_version = 0", 30},
      {"format -1", 2, "PRAGMA user_version = -1", 30},
      {"definition cut short", 2, "UPDATE rm_file SET definition = substr(definition, 1, 10)", 30},
      {"definition not a blob", 2, "UPDATE rm_file SET definition = 5", 30},
      {"definition of record length 0", 1, "UPDATE rm_file SET definition = x'0000' || substr(definition, 3)", 30},
      {"no definition", 2, "DELETE FROM rm_file", 30},
      {"record length 25 for 24-byte records", 3,
       "UPDATE rm_file SET definition = x'1900' || substr(definition, 3)", 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(create("h.btr", kDef), 0);
    File f;
    ASSERT_EQ(f.open("h.btr"), 0);
    for (std::int32_t n = 1; n <= 20; ++n) ASSERT_EQ(f.insert(rec(n, n % 2 ? "A" : "B")), 0);
    ASSERT_EQ(f.close(), 0);
    const std::string file = host("h.btr");
    if (c.format == 2) toSecondFormat(file);
    if (c.format == 1) toFirstFormat(file);
    exec(file, c.sql);
    const auto rows = rawRows(file);
    const sqlite3_int64 version = single(file, "SELECT user_version FROM pragma_user_version");
    const std::int16_t opened = f.open("h.btr");
    if (c.open == 0 && opened == 30) c.open = 30;  // refused at once is as good
    ASSERT_EQ(opened, c.open);
    if (c.open == 0) {
      std::string r;
      EXPECT_EQ(f.get(B_GET_EQUAL, r, 0, le<std::int32_t>(5)), 30);
      std::int16_t st = f.get(B_GET_FIRST, r, 1);
      EXPECT_TRUE(st == 2 || st == 30) << st;
      st = f.get(B_STEP_FIRST, r);
      EXPECT_TRUE(st == 2 || st == 30) << st;
      ASSERT_EQ(f.close(), 0);
    }
    EXPECT_EQ(single(file, "SELECT user_version FROM pragma_user_version"), version);
    EXPECT_TRUE(rawRows(file) == rows) << "the records stay as they were";
  }
}

// Records of odd lengths, with keys with and without duplicates: written,
// read, changed, and brought over from the second format, byte for byte.
TEST_F(OldFormat, RecordsOfOddLengthsKeepTheirBytes) {
  for (int length : {1, 3, 7, 13, 509, 4093}) {
    SCOPED_TRACE(length);
    const int keyLength = std::min(length, 4);
    const std::string def =
        length == 1 ? createBuffer(1, 1, {{1, 1, 0x103, KT_STRING}})
                    : createBuffer(length, 2, {{1, 1, 0x103, KT_STRING}, {2, keyLength - 1 > 0 ? keyLength - 1 : 1, 0x102, KT_STRING}});
    auto record = [&](int n) {
      std::string r(static_cast<std::size_t>(length), '\0');
      for (int i = 0; i < length; ++i) r[static_cast<std::size_t>(i)] = static_cast<char>((n * 37 + i * 11) & 0xFF);
      r[0] = static_cast<char>('a' + n % 3);
      if (length > 1) r[1] = static_cast<char>(n);
      if (length > 2) r[2] = static_cast<char>(n >> 8);
      return r;
    };
    const int count = length == 1 ? 3 : 200;
    ASSERT_EQ(create("o.btr", def), 0);
    File f;
    ASSERT_EQ(f.open("o.btr"), 0);
    for (int n = 0; n < count; ++n) ASSERT_EQ(f.insert(record(n)), 0) << n;
    ASSERT_EQ(f.close(), 0);
    toSecondFormat(host("o.btr"));
    ASSERT_EQ(f.open("o.btr"), 0);
    std::string r;
    std::vector<std::string> seen;
    for (std::int16_t st = f.get(B_STEP_FIRST, r, 0, "", 8192); st == 0; st = f.get(B_STEP_NEXT, r, 0, "", 8192)) seen.push_back(r);
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) EXPECT_TRUE(seen[static_cast<std::size_t>(n)] == record(n)) << n;
    ASSERT_EQ(f.get(B_STEP_FIRST, r, 0, "", 8192), 0);
    std::string changed = r;
    changed.back() = static_cast<char>(changed.back() ^ 0x5A);
    if (length == 1) changed = r;
    ASSERT_EQ(f.update(changed), 0);
    ASSERT_EQ(f.get(B_STEP_FIRST, r, 0, "", 8192), 0);
    EXPECT_TRUE(r == changed);
    std::int32_t along = 0;
    for (std::int16_t st = f.get(B_GET_FIRST, r, 0, "", 8192); st == 0; st = f.get(B_GET_NEXT, r, 0, "", 8192)) ++along;
    EXPECT_EQ(along, count);
    ASSERT_EQ(f.close(), 0);
  }
}

// A record's order and checksum in its data, the order column beside it,
// and the data cut back to the record: each is a status, never a record
// handed out wrong.
TEST_F(OldFormat, DamageToTheOrdersOrTheChecksumOfARecordIsAStatus) {
  const char* flip = "CASE WHEN substr(data, %d, 1) = x'00' THEN x'01' ELSE x'00' END";
  auto flipped = [&](int at) {  // 1-based byte of data
    char b[128];
    std::snprintf(b, sizeof b, flip, at);
    return "UPDATE rm_rec SET data = substr(data, 1, " + std::to_string(at - 1) + ") || " + b +
           " || substr(data, " + std::to_string(at + 1) + ") WHERE seq = 7";
  };
  struct Case {
    const char* what;
    std::string sql;
    std::int16_t status;
  } cases[] = {
      {"a byte of the checksum", flipped(40), 2},
      {"a byte of the order", flipped(25), 2},
      {"the order column", "UPDATE rm_rec SET o1 = o1 + 1000 WHERE seq = 7", 2},
      {"order and checksum cut off", "UPDATE rm_rec SET data = substr(data, 1, 24) WHERE seq = 7", 30},
      {"the checksum cut by a byte", "UPDATE rm_rec SET data = substr(data, 1, 39) WHERE seq = 7", 30},
      {"a byte more behind the checksum", "UPDATE rm_rec SET data = data || x'00' WHERE seq = 7", 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(create("d.btr", kDef), 0);
    File f;
    ASSERT_EQ(f.open("d.btr"), 0);
    for (std::int32_t n = 1; n <= 20; ++n) ASSERT_EQ(f.insert(rec(n, n % 2 ? "A" : "B")), 0);
    ASSERT_EQ(f.close(), 0);
    exec(host("d.btr"), c.sql);
    ASSERT_EQ(f.open("d.btr"), 0);
    std::string r;
    std::int16_t st = f.get(B_GET_EQUAL, r, 0, le<std::int32_t>(7));
    if (st == 0)
      EXPECT_EQ(r, rec(7, "A")) << "only a column beside the record is damaged";
    else
      EXPECT_EQ(st, c.status);
    EXPECT_EQ(f.get(B_GET_EQUAL, r, 0, le<std::int32_t>(8)), 0);
    EXPECT_EQ(r, rec(8, "B"));
    for (st = f.get(B_STEP_FIRST, r, 0, "", 8192); st == 0; st = f.get(B_STEP_NEXT, r, 0, "", 8192)) EXPECT_NE(r, rec(7, "A"));
    EXPECT_EQ(st, c.status) << "a step reads the whole row";
    ASSERT_EQ(f.close(), 0);
  }
}

TEST_F(OldFormat, CreateRemovesWhatAKilledCreateLeftAndKeepsAnOpenFile) {
  std::ofstream(host(".qvtmp-x.btr-Ab12Cd")) << "half";
  std::ofstream(host(".qvtmp-x.btr-Ab12Cd-wal")) << "half";
  // The user's own files of similar names stay, and a FIFO blocks nothing.
  std::ofstream(host("x.btr.backup")) << "mine";
  std::ofstream(host("x.btr.Ab12Cd")) << "mine";
  ASSERT_EQ(::mkfifo(host(".qvtmp-x.btr-Zz99Yy").c_str(), 0600), 0);
  ASSERT_EQ(create("x.btr", kDef), 0);
  EXPECT_FALSE(fs::exists(host(".qvtmp-x.btr-Ab12Cd")));
  EXPECT_FALSE(fs::exists(host(".qvtmp-x.btr-Ab12Cd-wal")));
  EXPECT_TRUE(fs::exists(host("x.btr.backup")));
  EXPECT_TRUE(fs::exists(host("x.btr.Ab12Cd")));
  File f;
  ASSERT_EQ(f.open("x.btr"), 0);
  ASSERT_EQ(f.insert(rec(1, "eins")), 0);
  EXPECT_EQ(create("x.btr", kDef), 85) << "a file in use is not replaced";
  std::string r;
  EXPECT_EQ(f.get(B_GET_EQUAL, r, 0, le<std::int32_t>(1)), 0);
  ASSERT_EQ(f.close(), 0);
  EXPECT_EQ(create("x.btr", kDef), 0);
}

}  // namespace
