// Creating and opening files: definitions, paths, files that are not
// data files or are damaged, and a full disk.
#include "tests/rm/rm_helpers.h"

#include <sqlite3.h>

#include <fstream>

using namespace rmtest;
namespace fs = std::filesystem;

namespace {

// Checks creating and opening data files through their status codes, and through what is left on
// disk afterwards. Tests mostly create a file, open it with the File helper, write, close and open
// it again; many share kSimple, which describes 20-byte records with a unique 4-byte string key at
// position 1. A data file is an SQLite database, so some tests use SQLite directly to plant
// foreign content or to inspect the result. A page limit plays the part of a full disk; it stays
// in force after the call that sets it, so tests put it back to 0 before they need room again.
const std::string kSimple = createBuffer(20, 1, {{1, 4, 0x100, KT_STRING}});

// Key and rest are padded apart, 4 + 16 = 20 bytes, so a short key cannot shift the rest out of
// its place.
std::string rec20(const std::string& key, const std::string& rest = "") { return padded(key, 4) + padded(rest, 16); }

// Bare names, sorted because the order of a directory_iterator is unspecified; without the sort,
// comparing with a fixed list would depend on the file system.
std::vector<std::string> dirEntries(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Replaces the whole file, since an ofstream truncates by default. The temporary stream is closed
// at the end of the statement, so the bytes are written out when the function returns.
void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, which a comparison with expected text
// then reports.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Files : public RmTest {};

// Each definition is meant to break one rule, so that the status tells which check refused it.
// Positions count from 1: a key at 18 of length 4 would need bytes 18 to 21 of a 20-byte record.
// Flag 0x10 announces a further segment, so 0x110 on the last one runs off the end. The segments
// of 200 and 100 bytes fit singly, but together make a key of 300, above 255.
TEST_F(Files, CreateRefusesBadDefinitions) {
  struct Case {
    const char* what;
    std::string def;
    std::int16_t expected;
  } cases[] = {
      {"shorter than the header", kSimple.substr(0, 10), 22},
      {"shorter than its keys", kSimple.substr(0, 24), 22},
      {"segment chain runs past the end", createBuffer(20, 1, {{1, 4, 0x110, 0}}), 22},
      {"page size not a multiple of 512", createBuffer(20, 1, {{1, 4, 0, 0}}, 1000), 24},
      {"page size too large", createBuffer(20, 1, {{1, 4, 0, 0}}, 8192), 24},
      {"no keys", createBuffer(20, 0, {}), 26},
      {"key outside the record", createBuffer(20, 1, {{18, 4, 0, 0}}), 27},
      {"key at position 0", createBuffer(20, 1, {{0, 4, 0, 0}}), 27},
      {"record length 0", createBuffer(0, 1, {{1, 4, 0, 0}}), 28},
      {"key length 0", createBuffer(20, 1, {{1, 0, 0, 0}}), 29},
      {"integer of 3 bytes", createBuffer(20, 1, {{1, 3, 0x100, KT_INTEGER}}), 29},
      {"float of 2 bytes", createBuffer(20, 1, {{1, 2, 0x100, KT_FLOAT}}), 29},
      {"type 8 of 4 bytes", createBuffer(20, 1, {{1, 4, 0x100, KT_UNSIGNED16}}), 29},
      {"key longer than 255", createBuffer(400, 1, {{1, 200, 0x10, 0}, {201, 100, 0, 0}}), 29},
      {"segments disagree on duplicates", createBuffer(20, 1, {{1, 2, 0x111, 0}, {3, 2, 0x100, 0}}), 45},
      {"descending key", createBuffer(20, 1, {{1, 4, 0x40, 0}}), 45},
      {"unknown key type", createBuffer(20, 1, {{1, 4, 0x100, 3}}), 49},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(create("bad.btr", c.def), c.expected) << c.what;
    // All cases use one name, so a file left by one refused create would show up here before the
    // next case runs.
    EXPECT_FALSE(fs::exists(host("bad.btr"))) << c.what;
  }
  // Looks at the whole folder, so a leftover under another name is found as well.
  EXPECT_TRUE(dirEntries(root).empty());
}

TEST_F(Files, CreateOverwritesAndStartsEmpty) {
  ASSERT_EQ(create("x.btr", kSimple), 0);
  File f;
  ASSERT_EQ(f.open("x.btr"), 0);
  ASSERT_EQ(f.insert(rec20("a")), 0);
  ASSERT_EQ(f.close(), 0);
  // The second definition differs in record length, 30 instead of 20, so the inserts below can
  // tell which definition is in force.
  ASSERT_EQ(create("x.btr", createBuffer(30, 1, {{5, 2, 0x100, KT_INTEGER}})), 0);
  ASSERT_EQ(f.open("x.btr"), 0);
  std::string r;
  // 9 is the status for no further record: the record stored before the second create is gone.
  EXPECT_EQ(f.get(B_STEP_FIRST, r), 9);
  EXPECT_EQ(f.insert(rec20("a")), 22) << "the new record length holds";
  EXPECT_EQ(f.insert(std::string(30, 'b')), 0);
  // Closed, the file is one file again: no log beside it.
  ASSERT_EQ(f.close(), 0);
  EXPECT_EQ(dirEntries(root), (std::vector<std::string>{"x.btr"}));
}

TEST_F(Files, FailedCreateKeepsTheOldFileAndLeavesNothingBehind) {
  ASSERT_EQ(create("x.btr", kSimple), 0);
  File f;
  ASSERT_EQ(f.open("x.btr"), 0);
  ASSERT_EQ(f.insert(rec20("keep", "me")), 0);
  ASSERT_EQ(f.close(), 0);
  // With a limit of one page the create fails with 18 part of the way, while a good file of that
  // name exists.
  rmSetMaxPageCountForTests(1);
  EXPECT_EQ(create("x.btr", kSimple), 18);
  rmSetMaxPageCountForTests(0);
  // The old file alone: whatever the failed create had begun has been removed.
  EXPECT_EQ(dirEntries(root), (std::vector<std::string>{"x.btr"}));
  ASSERT_EQ(f.open("x.btr"), 0);
  std::string r;
  ASSERT_EQ(f.get(B_GET_EQUAL, r, 0, padded("keep", 4)), 0);
  EXPECT_EQ(r, rec20("keep", "me"));
}

TEST_F(Files, PathsInDosForm) {
  fs::create_directories(host("DAT"));
  // A relative path is taken from the installation folder; names match without regard to case.
  ASSERT_EQ(create("dat\\kunden.btr", kSimple), 0);
  // The folder was made as DAT and asked for as dat: the existing folder is used, while the new
  // file takes its name as given.
  EXPECT_TRUE(fs::exists(host("DAT/kunden.btr")));
  File f;
  EXPECT_EQ(f.open("DAT\\KUNDEN.BTR"), 0);
  EXPECT_EQ(f.close(), 0);
  EXPECT_EQ(f.open("C:\\dat\\kunden.btr"), 0);
  EXPECT_EQ(f.close(), 0);

  struct Case {
    const char* what;
    std::string path;
    // Both statuses belong to the same path, since a missing file is an error for open (12) but
    // the normal case for create (0).
    std::int16_t open, create;
  } cases[] = {
      {"missing file", "dat\\none.btr", 12, 0},
      {"missing folder", "nix\\none.btr", 12, 25},
      {"drive without a folder", "Q:\\x.btr", 11, 11},
      {"empty", "", 11, 11},
      {"a folder", "dat", 30, 25},
  };
  for (const auto& c : cases) {
    // Open has to come before create: the create of dat\none.btr succeeds, and an open after it
    // would no longer give 12.
    EXPECT_EQ(f.open(c.path), c.open) << c.what;
    EXPECT_EQ(create(c.path, kSimple), c.create) << c.what;
  }
  // A path that fills the key buffer without ending is refused, not cut.
  std::array<char, 256> longKey;
  // All 256 bytes are filled although 255 is the length passed, so even the byte after the stated
  // end is no terminating zero.
  longKey.fill('a');
  char owner[30] = {};
  std::uint16_t ownerLen = 0;
  EXPECT_EQ(BTRCALL(B_OPEN, f.pos.data(), owner, &ownerLen, longKey.data(), 255, 0), 11);
  // A copy, because the call takes a pointer to writable data and kSimple is const.
  std::string def = kSimple;
  std::uint16_t len = static_cast<std::uint16_t>(def.size());
  EXPECT_EQ(BTRCALL(B_CREATE, f.pos.data(), def.data(), &len, longKey.data(), 255, 0), 11);
}

// Four kinds of wrong file: no database at all, zero bytes, a sound SQLite database with other
// tables, and a real data file with a trigger added. SQLite itself accepts a zero-byte file as an
// empty database, so a successful SQLite open is not enough to accept a file.
TEST_F(Files, OpenRefusesFilesThatAreNotDataFiles) {
  writeFile(host("text.btr"), "Kein Datensatz, nur Text.\r\n");
  writeFile(host("empty.btr"), "");
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(host("other.btr").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES(1)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  // One of ours, with something added that would run on our writes.
  ASSERT_EQ(create("trigger.btr", kSimple), 0);
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(host("trigger.btr").c_str(), &db), SQLITE_OK);
    // If such a file were accepted, each insert would empty the record table again.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER t AFTER INSERT ON rm_rec BEGIN DELETE FROM rm_rec; END", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  for (const char* name : {"text.btr", "empty.btr", "other.btr", "trigger.btr"}) {
    File f;
    EXPECT_EQ(f.open(name), 30) << name;
    std::string r;
    // Status 3 shows that the handle was not left half open by the refusal.
    EXPECT_EQ(f.get(B_STEP_FIRST, r), 3) << name << ": a refused open leaves the block closed";
  }
  EXPECT_EQ(readFile(host("text.btr")), "Kein Datensatz, nur Text.\r\n") << "left as it was";
}

// Starts each test with a closed, intact d.btr of 400 records, which the test then damages on
// disk. The records alone take 400 * 20 = 8000 bytes, so the file spans several 4096-byte pages
// and there is something to damage beyond the first.
class DamagedFile : public RmTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, as create needs the folder it prepares.
    RmTest::SetUp();
    ASSERT_EQ(create("d.btr", kSimple), 0);
    File f;
    ASSERT_EQ(f.open("d.btr"), 0);
    // The factor spreads the keys yet keeps them distinct, which the unique key requires; the
    // largest, 399 * 7919 = 3159681, fits 32 bits.
    for (int i = 0; i < 400; ++i) ASSERT_EQ(f.insert(rec20(le<std::int32_t>(i * 7919), "record")), 0);
    ASSERT_EQ(f.close(), 0);
  }
  // Opens, then walks the file both ways; every call ends in a status.
  std::int16_t firstFailure() {
    File f;
    std::int16_t st = f.open("d.btr");
    if (st) return st;
    std::string r;
    // The step calls and the key calls find records by different routes, so damage to an index
    // alone may show up in the second pair.
    for (auto [first, next] : {std::pair{B_STEP_FIRST, B_STEP_NEXT}, std::pair{B_GET_FIRST, B_GET_NEXT}}) {
      int n = 0;
      // The bound stops a walk that damage has turned into a circle. Only 400 records exist, so at
      // 1000 the loop ends with st still 0; that is not 9, so 0 is returned and the test expecting
      // 30 fails instead of hanging.
      for (st = f.get(first, r); st == 0 && n < 1000; st = f.get(next, r)) ++n;
      if (st != 9) return st;
    }
    f.close();
    return 0;
  }
};

TEST_F(DamagedFile, TruncatedFileGives30) {
  // The beginning stays intact, so the file still looks like a data file by its header.
  fs::resize_file(host("d.btr"), fs::file_size(host("d.btr")) / 2);
  EXPECT_EQ(firstFailure(), 30);
}

TEST_F(DamagedFile, GarbledFileGives30) {
  std::string bytes = readFile(host("d.btr"));
  struct Case {
    const char* what;
    // A half-open range: byte from is overwritten, byte to is not.
    std::size_t from, to;
  } cases[] = {
      {"header", 0, 100},
      {"every page after the first", 4096, bytes.size()},
      {"the records and indexes only", bytes.size() / 2, bytes.size()},
  };
  for (const auto& c : cases) {
    // Each case starts from the intact bytes, so damage does not add up from case to case.
    std::string garbled = bytes;
    // A fixed pattern, so a failure can be repeated: bytes 0, 1 and 2 become 17, 148 and 23 (279 -
    // 256).
    for (std::size_t i = c.from; i < c.to; ++i) garbled[i] = static_cast<char>(i * 131 + 17);
    writeFile(host("d.btr"), garbled);
    EXPECT_EQ(firstFailure(), 30) << c.what;
  }
}

TEST_F(Files, FullDiskGives18AndKeepsTheFileWhole) {
  const std::string def = createBuffer(500, 2, {{1, 4, 0x100, KT_INTEGER}, {5, 100, 0x103, KT_STRING}});
  ASSERT_EQ(create("full.btr", def), 0);
  File f;
  ASSERT_EQ(f.open("full.btr"), 0);
  // Present size in pages plus four: a file of 40960 bytes has 10 pages and may grow to 14. A
  // thousand records of 500 bytes would need over 120 pages, so the loop below meets the limit
  // well before its end.
  rmSetMaxPageCountForTests(static_cast<unsigned>(fs::file_size(host("full.btr")) / 4096 + 4));
  std::int32_t stored = 0;
  std::int16_t st = 0;
  std::string data;
  for (; stored < 1000; ++stored) {
    // Declared outside the loop so that the refused record is still at hand for the last insert.
    // Its number is the unique key: record 27 starts with 27, followed by a hundred times 'b'.
    data = padded(le(stored) + std::string(100, static_cast<char>('a' + stored % 26)), 500);
    st = f.insert(data);
    if (st != 0) break;
  }
  ASSERT_EQ(st, 18);
  ASSERT_GT(stored, 0);
  EXPECT_EQ(f.len, 500) << "length left as given";
  rmSetMaxPageCountForTests(0);
  ASSERT_EQ(f.close(), 0);

  ASSERT_EQ(f.open("full.btr"), 0);
  std::string r;
  std::int32_t n = 0;
  // Records come back in the order of insertion, so the n-th one must carry the number n.
  for (st = f.get(B_STEP_FIRST, r); st == 0; st = f.get(B_STEP_NEXT, r), ++n)
    EXPECT_EQ(r.substr(0, 4), le(n));
  EXPECT_EQ(st, 9);
  EXPECT_EQ(n, stored) << "every insert that returned 0 is there, the failed one is not";
  // The same record as the refused one. Had the failed insert left its unique key behind, this
  // would give 5.
  EXPECT_EQ(f.insert(data), 0) << "room again";
  ASSERT_EQ(f.close(), 0);

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(host("full.btr").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  // SQLite answers with the single row "ok" if it finds nothing wrong, otherwise with rows that
  // describe the damage, so the first row is enough.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok");
  sqlite3_finalize(s);
  sqlite3_close(db);
}

// The closing writer has to bring the log into the file although the reader is still open, because
// a copy of x.btr alone does not contain the log.
TEST_F(Files, AFileIsWholeForACopyOnceABlockClosedIt) {
  ASSERT_EQ(create("x.btr", kSimple), 0);
  File reader, writer;
  ASSERT_EQ(reader.open("x.btr"), 0);
  ASSERT_EQ(writer.open("x.btr"), 0);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(writer.insert(rec20(le<std::int32_t>(i), "vorher")), 0);
  std::string r;
  ASSERT_EQ(reader.get(B_GET_FIRST, r), 0);  // a walk begun, and kept
  ASSERT_EQ(writer.insert(rec20("last", "zuletzt")), 0);
  ASSERT_EQ(writer.close(), 0);
  // A raw copy of the file alone, as the RAM drive and ".OLD" copies take
  // it, while the reader still has it open.
  fs::copy_file(host("x.btr"), host("copy.btr"));
  File copy;
  ASSERT_EQ(copy.open("copy.btr"), 0);
  ASSERT_EQ(copy.get(B_GET_EQUAL, r, 0, "last"), 0);
  EXPECT_EQ(r, rec20("last", "zuletzt"));
  ASSERT_EQ(copy.close(), 0);
  // The reader's walk goes on after the other block has closed and the log was brought in.
  ASSERT_EQ(reader.get(B_GET_NEXT, r), 0);
  ASSERT_EQ(reader.close(), 0);
  // With the last block closed the log file is gone too.
  EXPECT_FALSE(fs::exists(host("x.btr-wal")));
}

TEST_F(Files, AnIdleWalkDoesNotHoldTheLog) {
  ASSERT_EQ(create("x.btr", kSimple), 0);
  File reader, writer;
  ASSERT_EQ(reader.open("x.btr"), 0);
  ASSERT_EQ(writer.open("x.btr"), 0);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(writer.insert(rec20(le<std::int32_t>(i), "vorher")), 0);
  std::string r;
  ASSERT_EQ(reader.get(B_GET_FIRST, r), 0);  // a walk begun, then left
  ASSERT_EQ(writer.insert(rec20("last", "zuletzt")), 0);
  // Another program's full checkpoint gets through once the walk is idle.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(host("x.btr").c_str(), &db), SQLITE_OK);
  // A new SQLite connection learns of the log when it first reads the file, hence this query ahead
  // of the checkpoint.
  ASSERT_EQ(sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr), SQLITE_OK);
  // Starts as busy so that the loop is entered; 60 tries of 50 ms give the walk about three
  // seconds to become idle.
  int rc = SQLITE_BUSY;
  for (int tries = 0; tries < 60 && rc != SQLITE_OK; ++tries) {
    int log = -1;
    rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, &log, nullptr);
    // Success at the first try is a failure of the test: the walk would not have been holding the
    // log, and the later success would prove nothing.
    if (rc == SQLITE_OK && tries == 0) ADD_FAILURE() << "the walk in use holds the log";
    if (rc != SQLITE_OK) ::usleep(50000);
  }
  EXPECT_EQ(rc, SQLITE_OK);
  sqlite3_close(db);
  // A truncating checkpoint leaves the log at zero bytes; the file itself remains because two
  // blocks are still open.
  EXPECT_EQ(fs::file_size(host("x.btr-wal")), 0u);
  // The walk goes on from its place and sees what was written meanwhile.
  std::vector<std::string> rest;
  for (std::int16_t st = reader.get(B_GET_NEXT, r); st == 0; st = reader.get(B_GET_NEXT, r)) rest.push_back(r);
  // Six records in all, less the first one read before the checkpoint. "last" ends the walk
  // because its letters are greater than the small number bytes 0 to 4.
  EXPECT_EQ(rest.size(), 5u);
  EXPECT_EQ(rest.back(), rec20("last", "zuletzt"));
}

TEST_F(Files, LargeRecordsAndPages) {
  ASSERT_EQ(create("dum.btr", createBuffer(1406, 1, {{1, 30, 0, 0}}, 4096)), 0);
  File f;
  ASSERT_EQ(f.open("dum.btr"), 0);
  std::string r1406(1406, '\0');
  // The cast wraps at 256, so the record runs through all byte values five times over, and its
  // 30-byte key starts with a zero.
  for (std::size_t i = 0; i < r1406.size(); ++i) r1406[i] = static_cast<char>(i);
  ASSERT_EQ(f.insert(r1406), 0);
  std::string r;
  ASSERT_EQ(f.get(B_GET_FIRST, r), 0);
  EXPECT_EQ(r, r1406) << "exact bytes, zeros included";
  EXPECT_EQ(f.len, 1406);
}

}  // namespace
