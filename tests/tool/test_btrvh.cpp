// File objects, the pool, opening and closing (also through a RAM-drive
// copy), copies and the ".OLD" copy, the gateway BTRV and the status texts.
#include "tool/qv_tool.h"

#include "platform/dos/dos.h"
#include "platform/rm/btrcall.h"
#include "platform/win/model.h"
#include "tests/rm/small_disk.h"
#include "tests/support/scripted_user.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::uint16_t kLen = 8;  // record: 4-byte unique key, 4 bytes of data

#pragma pack(push, 1)
// The definition buffer for B_CREATE: the file spec with one key spec directly behind it. Packing
// keeps padding from between the two, so sizeof this struct is the length that callers put into
// DBufLen before the create.
struct Dateidefinition {
  fileSpecs file;
  keySpecs key;
};
#pragma pack(pop)

// Everything not set here stays zero from the initialiser. Key positions count from 1, so position
// 1 with length 4 makes the first four bytes of a record its key; what follows them is plain data.
Dateidefinition definitionFuer(std::uint16_t recLen) {
  Dateidefinition s{};
  s.file.recordLength = static_cast<std::int16_t>(recLen);
  s.file.pageSize = 512;
  s.file.indexCount = 1;
  s.key.keyPos = 1;
  s.key.keyLen = 4;
  return s;
}

std::string readHost(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeHost(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A writer killed in the middle of a write: every table of the data file
// emptied and enough written after it that pages reached the file, with
// neither commit nor close. Only the record manager's next open settles it.
void unterbrocheneSchreibung(const fs::path& datei) {
  // The write has to happen in a process of its own: its locks vanish when it ends, while the
  // unfinished transaction stays on the disk. In the test process the connection would have to be
  // closed at some time, and closing rolls back.
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a wrong path makes the child fail with exit code 1, instead of
    // leaving a new, empty database that the test would take for the interrupted one.
    if (sqlite3_open_v2(datei.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) _exit(1);
    // A cache of two pages forces SQLite to write changed pages out before any commit. With the
    // usual cache the whole change could stay in memory and die with the child, leaving nothing to
    // settle.
    std::string sql = "PRAGMA cache_size = 2; BEGIN;";
    sqlite3_stmt* s = nullptr;
    // SQLite's own tables are left out, as they can't be emptied like ordinary ones. The names are
    // gathered into one string first and the statement is finalized before any DELETE runs, so no
    // open read stands in the way.
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%'",
                       -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
      sql += std::string("DELETE FROM \"") + reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) + "\";";
    sqlite3_finalize(s);
    // 500 rows of 1000 random bytes come to about 500,000 bytes, far more than two cached pages
    // hold, so the overflow has to go to the disk while the transaction is still open.
    sql += "CREATE TABLE fuellung(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
           "WHERE i < 500) INSERT INTO fuellung SELECT randomblob(1000) FROM n;";
    // _exit runs no exit handlers and no destructors, and the connection is not closed, so nothing
    // rolls the transaction back. Code 0 tells the parent that all the SQL ran and the damage is
    // really there.
    _exit(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Gives each test a directory tree of its own as the DOS root, with "dat" for the data files and
// "ram" as drive E:, a fresh pool, an empty message box log and the immediate error display
// switched on. Tests that provoke errors on purpose switch the display off themselves.
class Btrvh : public ::testing::Test {
 protected:
  void SetUp() override {
    // name() is the test's name without its suite, so a test here and one in BtrvhRamDrive must
    // not share a name if they may run at the same time in one working directory.
    root = fs::current_path() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A run that was broken off before TearDown leaves its tree behind; old data files in it would
    // change what the opens and the directory counts below find.
    fs::remove_all(root);
    fs::create_directories(root / "dat");
    fs::create_directories(root / "ram");
    // Only E is mapped here, which is why the tests can use Q: as a drive that does not exist.
    writeHost(root / "win.ini", "[drives]\nE=ram\n");
    dosSetRoot(root.string());
    qvwin::resetModel();
    // initErrSofort returns the setting it replaces. It is kept for TearDown, because the setting
    // is global and would otherwise carry over into later tests.
    vorher = initErrSofort(1);
    pool = {};
    // A small first block on purpose: the pool tests fill it with a few requests and then watch
    // further blocks being appended.
    pool.lpsp1 = initBtrvSpeicher1(500);
  }
  void TearDown() override {
    // The page limit is global too. A test that leaves early through an ASSERT never reaches its
    // own reset, so it is lifted here for whatever runs next.
    rmSetMaxPageCountForTests(0);
    freeBtrvSpeicher1(pool.lpsp1);
    initErrSofort(vorher);
    qvwin::resetModel();
    fs::remove_all(root);
  }

  // The RamDrive entry of win.ini; null removes it.
  void ramDrive(const char* value) { WriteProfileString("QRTA", "RamDrive", value); }

  // Takes the object and its buffers from the pool and chains it there, so tests never free one;
  // the pool goes in TearDown. No file is opened or created. With a base, the folder in the name
  // is replaced by it: "DAT\X.BTR" becomes "dat\x.btr".
  LPBTR objekt(const char* name, std::uint16_t recLen = kLen, const char* base = "dat\\") {
    return initBtrvFile2(0, name, recLen, base, &pool);
  }

  // Creates the object's file with records of its record length, each
  // given by its first bytes; the file is left closed.
  void anlegen(LPBTR obj, const std::vector<std::string>& saetze) {
    // An ASSERT that fails in this helper leaves only the helper, and the calling test goes on.
    // When a test fails in odd places, look first for a failure reported from here.
    Dateidefinition s = definitionFuer(obj->DBufLenMerk);
    // DBufLen carries the length of whatever buffer a call is given, here the definition and not a
    // record. The create puts the record length back, which the check after it makes sure of.
    obj->DBufLen = sizeof s;
    // The key argument is the object's own path, since BTRV refuses a create whose key names a
    // different file (see ST_CREATE_KEY_DIFFERS below).
    ASSERT_EQ(BTRV(B_CREATE, obj, &s, obj->DATEINAME, 0), 0);
    ASSERT_EQ(obj->DBufLen, obj->DBufLenMerk);
    ASSERT_EQ(bOpen2(obj), 0);
    for (const std::string& satz : saetze) einfuegen(obj, satz);
    ASSERT_EQ(bClose2(obj), 0);
  }

  // Shorter records are filled up with zero bytes and longer ones cut at the record length, so
  // "r2" is stored under the key 'r', '2', 0, 0. The object must be open, and a key that exists
  // already fails the insert.
  void einfuegen(LPBTR obj, const std::string& satz) {
    std::memset(obj->DBuf, 0, obj->DBufLenMerk);
    std::memcpy(obj->DBuf, satz.data(), std::min<std::size_t>(satz.size(), obj->DBufLenMerk));
    // Calls overwrite DBufLen with lengths of their own; DBufLenMerk keeps the record length and
    // is the value to restore it from before each insert.
    obj->DBufLen = obj->DBufLenMerk;
    ASSERT_EQ(BTRV(B_INSERT, obj, obj->DBuf, obj->KeyBuf, 0), 0);
  }

  // The records of an open object in key order, as their first four bytes.
  std::vector<std::string> saetze(LPBTR obj) {
    // The loop ends at the first status other than 0, be it the end of the file or an error. A
    // read that fails midway therefore shows up as a list that is too short, and one on a closed
    // object as an empty list.
    std::vector<std::string> out;
    obj->DBufLen = obj->DBufLenMerk;
    for (std::int16_t st = BTRV(B_GET_FIRST, obj, obj->DBuf, obj->KeyBuf, 0); st == 0;
         st = BTRV(B_GET_NEXT, obj, obj->DBuf, obj->KeyBuf, 0)) {
      // The key may fill all four bytes with no terminator after them, so the length is bounded:
      // "yyy1" comes back with four characters, "r2" with two.
      out.emplace_back(obj->DBuf, strnlen(obj->DBuf, 4));
      // A read leaves the length of the record it delivered in DBufLen; the next call needs the
      // room in the buffer there again.
      obj->DBufLen = obj->DBufLenMerk;
    }
    return out;
  }

  std::vector<qvwin::BoxEntry> boxes() const { return qvwin::boxLog(); }

  fs::path root;
  btrFMarg pool{};
  std::int16_t vorher = 1;
};

// ---- pool ----

TEST_F(Btrvh, PoolBlockStartsEmptyAndHandsOutZeroedAlignedPieces) {
  spTyp* b = pool.lpsp1;
  ASSERT_NE(b, nullptr);
  // 524 is the 500 bytes asked for plus 24 that come on top of every request, as with the 10000 +
  // 24 of an appended block further down.
  EXPECT_EQ(b->btrvSpMax, 524);
  EXPECT_EQ(b->btrvSpBel, 15);
  EXPECT_EQ(b->lpNaechsterBtrvSp, nullptr);

  auto* a = static_cast<char*>(allocSpeicher2(0, 100, b));
  auto* c = static_cast<char*>(allocSpeicher2(0, 50, b));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % 8, 0u);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(c) % 8, 0u);
  EXPECT_GE(c, a + 101) << "one spare byte follows every piece";
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a[i], 0);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(c[i], 0);
  EXPECT_EQ(b->lpNaechsterBtrvSp, nullptr);
  // Writing a whole piece leaves the block's header intact.
  std::memset(a, 0x55, 100);
  std::memset(c, 0x55, 50);
  EXPECT_EQ(b->btrvSpMax, 524);
}

TEST_F(Btrvh, PoolTakesTheFirstBlockWithRoomAndAppendsWhenNoneFits) {
  spTyp* b = pool.lpsp1;
  // Of the 524 bytes, 15 are taken from the start and this piece takes at least 401 with its spare
  // byte, so at most 108 are left. That is too little for the 200 that follow but enough for the
  // 20 after them.
  ASSERT_NE(allocSpeicher2(0, 400, b), nullptr);
  // 200 bytes do not fit the first block: a block of 10000 is appended.
  auto* gross = static_cast<char*>(allocSpeicher2(0, 200, b));
  ASSERT_NE(gross, nullptr);
  spTyp* zweiter = b->lpNaechsterBtrvSp;
  ASSERT_NE(zweiter, nullptr);
  EXPECT_EQ(zweiter->btrvSpMax, 10000 + 24);
  // A small piece still fits the first block and goes there.
  std::int32_t belegt = b->btrvSpBel;
  ASSERT_NE(allocSpeicher2(0, 20, b), nullptr);
  EXPECT_GT(b->btrvSpBel, belegt);
  // A piece larger than 10000 gets a block of its own size.
  ASSERT_NE(allocSpeicher2(0, 20000, b), nullptr);
  // The chain runs from first to third block in the order they were appended. That the second one
  // held 10000 bytes and was nearly empty does not help a piece of 20000.
  spTyp* dritter = zweiter->lpNaechsterBtrvSp;
  ASSERT_NE(dritter, nullptr);
  EXPECT_EQ(dritter->btrvSpMax, 20000 + 5 + 24);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Btrvh, PoolWithoutABlockReportsShortageOfMemory) {
  // With no block to start from there is nothing to append to either, so the request yields null
  // and one box, and the caller has to check the pointer.
  EXPECT_EQ(allocSpeicher2(0, 10, nullptr), nullptr);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].caption, "Speichermangel");
  EXPECT_EQ(boxes()[0].text,
            "Es konnte kein Speicher mehr gefunden werden \n\n"
            "Bitte benachrichtigen Sie den Verkäufer des Programms.");
  // In the flags of a message box the bits 0xF0 hold the icon; the mask leaves the buttons and
  // other bits out of the comparison.
  EXPECT_EQ(boxes()[0].flags & 0xF0, static_cast<UINT>(MB_ICONSTOP));
}

// ---- file objects ----

TEST_F(Btrvh, FileObjectsAreChainedWithTheirOwnBuffers) {
  LPBTR a = objekt("DAT\\A.BTR", 10);
  LPBTR b = objekt("b.btr", 20);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(pool.ersteDatei, a);
  EXPECT_EQ(pool.letzteDatei, b);
  EXPECT_EQ(a->lpNaechstesBTRF, b);
  EXPECT_EQ(b->lpNaechstesBTRF, nullptr);
  EXPECT_EQ(b->DBufLen, 20);
  EXPECT_EQ(b->DBufLenMerk, 20);
  EXPECT_EQ(b->geoeffnet, 0);
  EXPECT_EQ(b->kopiert, 0);
  EXPECT_STREQ(b->DATEINAMEnormal, "");

  // Fill every buffer to its size: none overlaps another.
  struct Feld {
    char* p;
    std::size_t n;
  } felder[] = {{b->PosBlck, 256}, {b->DBuf, 40},       {b->Owner, 30},
                {b->KeyBuf, 256},  {b->DATEINAME, 256}, {b->DATEINAMEnormal, 256}};
  // Every buffer is filled with a letter of its own before any is checked. Two that overlapped
  // would then show the later letter inside the earlier buffer. DBuf is filled to 40 bytes for a
  // record length of 20, so it has to hold twice the record.
  for (std::size_t i = 0; i < std::size(felder); ++i)
    std::memset(felder[i].p, static_cast<int>('a' + i), felder[i].n);
  for (std::size_t i = 0; i < std::size(felder); ++i)
    for (std::size_t k = 0; k < felder[i].n; ++k)
      ASSERT_EQ(felder[i].p[k], static_cast<char>('a' + i)) << "buffer " << i;
  // The fills must not have run into the object's own fields, nor into the object that was taken
  // from the pool before it.
  EXPECT_EQ(b->DBufLenMerk, 20);
  EXPECT_STREQ(a->DATEINAME, "dat\\a.btr");
}

TEST_F(Btrvh, FileNameJoinsBaseAndLowerCaseName) {
  struct Fall {
    const char* name;
    const char* base;
    // With a base, the name loses its folder and is put in lower case, while the base is kept as
    // written: "Kunden.BTR" under "C:\DATEN\" gives "C:\DATEN\kunden.btr". With an empty or null
    // base the name stays exactly as it is.
    const char* pfad;
  } faelle[] = {
      {"DAT\\DEKLN.BTR", "dat\\", "dat\\dekln.btr"},
      {"Kunden.BTR", "C:\\DATEN\\", "C:\\DATEN\\kunden.btr"},
      {"DAT\\X.BTR", "", "DAT\\X.BTR"},
      {"DAT\\X.BTR", nullptr, "DAT\\X.BTR"},
      {"", "dat\\", "dat\\"},
  };
  LPBTR obj = objekt("x");
  for (const Fall& f : faelle) {
    initFileName(0, f.name, f.base, obj);  // names are literals: never written to
    EXPECT_STREQ(obj->DATEINAME, f.pfad) << f.name;
  }
}

TEST_F(Btrvh, PathThatDoesNotFitIsRefusedAsABadName) {
  std::string lang(300, 'a');
  std::string base(250, 'b');
  // The base is now 251 characters and "x.btr" adds 5, which makes 256. With the terminator that
  // is one byte more than the 256 of DATEINAME, so this case sits right at the limit.
  base += "\\";
  struct Fall {
    std::string name, base;
  } faelle[] = {{lang, ""}, {lang, "dat\\"}, {"x.btr", base}};
  for (const Fall& f : faelle) {
    LPBTR obj = objekt(f.name.c_str(), kLen, f.base.c_str());
    ASSERT_NE(obj, nullptr);
    // The object itself is still created; the empty path is what marks the refusal, and the open
    // then fails on it because an empty name does not pass the name check.
    EXPECT_STREQ(obj->DATEINAME, "");
    qvwin::clearLogs();
    EXPECT_EQ(bOpen2(obj), ST_BAD_NAME);
    EXPECT_EQ(obj->geoeffnet, 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "2000 = Dateiname ist nicht alphanumerisch\nFehler in btrvh\nDatei: ");
  }
}

TEST_F(Btrvh, FileNameCharactersAreChecked) {
  struct Fall {
    const char* pfad;
    std::int16_t status;
  } faelle[] = {
      {"dat\\x_1.btr", 0},          {"E:\\DAT\\X.BTR", 0}, {"dat\\a b.btr", ST_BAD_NAME},
      {"dat/x.btr", ST_BAD_NAME},   {"dat\\x-y.btr", ST_BAD_NAME},
      {"dat\\\xE4.btr", ST_BAD_NAME}, {"", ST_BAD_NAME},
  };
  LPBTR obj = objekt("x");
  // Each bad name would otherwise put up a box at once; only the returned status matters here.
  initErrSofort(0);
  for (const Fall& f : faelle) {
    // An empty base passes the path through unchanged, so the characters under test reach the
    // check just as the table has them, capitals included.
    initFileName(0, f.pfad, "", obj);
    EXPECT_EQ(chkDateiname1(obj, 0), f.status) << f.pfad;
  }
  EXPECT_TRUE(boxes().empty()) << "the immediate display is off";
}

TEST_F(Btrvh, MovableBlockHoldsASelfContainedObject) {
  HGLOBAL h = initBtrvFile3(0, "DAT\\G.BTR", 40, "dat\\");
  ASSERT_NE(h, 0u);
  EXPECT_GE(GlobalSize(h), 40u + 1300u);
  // The object's pointers lead into this very block, as the range checks below show. A movable
  // block may change its address once it is unlocked, so the lock is held until the last use of
  // the object.
  auto* p = static_cast<char*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  auto* obj = reinterpret_cast<LPBTR>(p);
  EXPECT_STREQ(obj->DATEINAME, "dat\\g.btr");
  EXPECT_EQ(obj->DBufLen, 40);
  EXPECT_EQ(obj->DBufLenMerk, 40);
  EXPECT_EQ(obj->geoeffnet, 0);
  const char* ende = p + GlobalSize(h);
  for (char* buf : {obj->PosBlck, obj->DBuf, obj->Owner, obj->KeyBuf, obj->DATEINAME,
                    obj->DATEINAMEnormal}) {
    EXPECT_GT(buf, p);
    EXPECT_LT(buf, ende);
  }
  // The loop above checks only where each buffer begins; this one checks that the 256 bytes of the
  // last path also end inside the block.
  EXPECT_LE(obj->DATEINAMEnormal + 256, ende);
  anlegen(obj, {"g1"});
  ASSERT_EQ(bOpen2(obj), 0);
  EXPECT_EQ(saetze(obj), std::vector<std::string>{"g1"});
  EXPECT_EQ(bClose2(obj), 0);
  GlobalUnlock(h);
  GlobalFree(h);
}

// ---- open and close ----

TEST_F(Btrvh, NestedOpensAndClosesReachTheRecordManagerOnce) {
  LPBTR obj = objekt("DAT\\N.BTR");
  anlegen(obj, {"n1"});
  ASSERT_EQ(bOpen2(obj), 0);
  ASSERT_EQ(bOpen2(obj), 0);
  // geoeffnet counts the opens. The inner close only takes one off, and the file is really closed
  // when the count comes down to 0.
  EXPECT_EQ(obj->geoeffnet, 2);
  EXPECT_EQ(bClose2(obj), 0);
  EXPECT_EQ(obj->geoeffnet, 1);
  EXPECT_EQ(saetze(obj), std::vector<std::string>{"n1"}) << "still open after the inner close";
  EXPECT_EQ(bClose2(obj), 0);
  EXPECT_EQ(obj->geoeffnet, 0);
  initErrSofort(0);
  obj->DBufLen = kLen;
  EXPECT_EQ(BTRV(B_GET_FIRST, obj, obj->DBuf, obj->KeyBuf, 0), 3) << "closed for real";
  // A close too many is accepted with status 0 and must not push the count below 0, or the next
  // open would bring it to 0 and the object would pass for closed.
  EXPECT_EQ(bClose2(obj), 0) << "a third close";
  EXPECT_EQ(obj->geoeffnet, 0);
}

TEST_F(Btrvh, EmptyFileOpensWithItsRecordLengthKept) {
  LPBTR obj = objekt("DAT\\LEER.BTR");
  anlegen(obj, {});
  ASSERT_EQ(bOpen2(obj), 0);
  // An empty file has no record from which a length could be learned, so the open has to leave the
  // object's own length standing.
  EXPECT_EQ(obj->DBufLen, kLen);
  einfuegen(obj, "e1");  // a first insert uses that length
  EXPECT_EQ(saetze(obj), std::vector<std::string>{"e1"});
  EXPECT_EQ(bClose2(obj), 0);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Btrvh, ShorterRecordsGive2003WithTheStoredLengthAndTheFileOpen) {
  LPBTR alt = objekt("DAT\\KURZ.BTR", 6);
  anlegen(alt, {"k1", "k2"});
  LPBTR obj = objekt("DAT\\KURZ.BTR", kLen);
  // This status is a warning and not a failed open: the count is 1 and a close is owed. Code that
  // takes every status but 0 for "not open" would leave the file open.
  EXPECT_EQ(bOpen2(obj), ST_RECLEN_DIFFERS);
  EXPECT_EQ(obj->DBufLen, 6);
  EXPECT_EQ(obj->geoeffnet, 1);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "2003 = Satzlänge stimmt nicht.\nFehler in btrvh\nDatei: dat\\kurz.btr");
  // DBufLen holds the stored length 6 after the warning. It is set back to the full 8 bytes of the
  // buffer, which are room enough for the shorter records.
  obj->DBufLen = kLen;
  EXPECT_EQ(BTRV(B_GET_FIRST, obj, obj->DBuf, obj->KeyBuf, 0), 0) << "the file is open";
  EXPECT_EQ(bClose2(obj), 0);
}

TEST_F(Btrvh, MissingFileReportsAtOnceOnlyWhenTheDisplayIsOn) {
  LPBTR obj = objekt("DAT\\FEHLT.BTR");
  initErrSofort(0);
  // The status is the same whether the display is on or off; the setting decides only about the
  // box.
  EXPECT_EQ(bOpen2(obj), 12);
  EXPECT_EQ(obj->geoeffnet, 0);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(initErrSofort(1), 0);
  EXPECT_EQ(bOpen2(obj), 12);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].caption, "Daten Fehler");
  EXPECT_EQ(boxes()[0].text,
            "12 = Datei nicht gefunden (File Not Found)\nFehler in btrvh\nDatei: dat\\fehlt.btr");
  EXPECT_EQ(boxes()[0].owner, 0u);
}

TEST_F(Btrvh, NullObjectGivesABoxAnd2005) {
  struct Fall {
    // The four calls take different arguments, so each is wrapped in a function without any; the
    // loop can then check status and box in one way.
    std::function<std::int16_t()> aufruf;
    const char* text;
  } faelle[] = {
      {[] { return bOpen2(nullptr); }, "LPBTR fehlt Modul btrvh Methode bOpen1"},
      {[] { return bOpenRamDrv(nullptr, 0, 0); }, "LPBTR fehlt Modul btrvh Methode bOpenRamDrv"},
      {[] { return bClose2(nullptr); }, "LPBTRF fehlt!!!"},
      {[] { return BTRV(B_GET_FIRST, nullptr, nullptr, nullptr, 0); },
       "LPBTR fehlt Modul qv_tool Methode BTRV"},
  };
  for (const Fall& f : faelle) {
    qvwin::clearLogs();
    EXPECT_EQ(f.aufruf(), ST_NO_OBJECT);
    ASSERT_EQ(boxes().size(), 1u) << f.text;
    EXPECT_EQ(boxes()[0].text, f.text);
    EXPECT_EQ(boxes()[0].caption, "Fehler");
    EXPECT_EQ(boxes()[0].flags & 0xF0, static_cast<UINT>(MB_ICONSTOP));
  }
}

// ---- copies ----

TEST_F(Btrvh, CopyFileCopiesWholeFilesInPieces) {
  for (std::size_t n : {std::size_t{0}, std::size_t{32000}, std::size_t{70001}}) {
    std::string daten(n, '\0');
    // The bytes run 3, 10, 17 and so on modulo 256. As 7 is odd, the pattern repeats only after
    // 256 bytes, so a piece that is lost, doubled or moved by any other distance shows in the
    // comparison.
    for (std::size_t i = 0; i < n; ++i) daten[i] = static_cast<char>(i * 7 + 3);
    writeHost(root / "dat" / "q.bin", daten);
    // The destination exists beforehand with other content. The copy must replace it completely,
    // which matters most for the source of 0 bytes, where "alt" would otherwise be left.
    writeHost(root / "dat" / "z.bin", "alt");
    EXPECT_GE(copyFile1("dat\\q.bin", "dat\\z.bin"), 0) << n;
    EXPECT_EQ(readHost(root / "dat" / "z.bin"), daten) << n;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "dat"), fs::directory_iterator()), 2)
      << "no temporary file is left";
}

TEST_F(Btrvh, FailedCopyLeavesTheDestinationUntouched) {
  writeHost(root / "dat" / "z.bin", "bleibt");
  writeHost(root / "dat" / "q.bin", "neu");
  fs::create_directories(root / "dat" / "ordner");
  struct Fall {
    const char* quelle;
    const char* ziel;
  } faelle[] = {
      {"dat\\fehlt.bin", "dat\\z.bin"},   // no source
      {"dat\\ordner", "dat\\z.bin"},      // source cannot be read as a file
      {"dat\\q.bin", "dat\\nichtda\\z.bin"},  // destination folder missing
      {"dat\\q.bin", "dat\\ordner"},      // destination is a folder
      {"dat\\q.bin", "Q:\\z.bin"},        // drive not mapped
  };
  for (const Fall& f : faelle) {
    // Success is any result of 0 or more and failure a negative one, so the tests compare with 0
    // in this way instead of expecting a fixed value.
    EXPECT_LT(copyFile1(f.quelle, f.ziel), 0) << f.quelle << " -> " << f.ziel;
    EXPECT_EQ(readHost(root / "dat" / "z.bin"), "bleibt");
  }
  EXPECT_TRUE(fs::is_directory(root / "dat" / "ordner"));
  // Three entries are left: the two files and the folder. A copy that fails after it has started
  // must clear away its temporary file as well.
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "dat"), fs::directory_iterator()), 3);
}

TEST_F(Btrvh, OldCopyReplacesTheExtensionOfTheFileName) {
  // A folder with a dot in its name catches a search for the last dot in the whole path: "d.1\x"
  // has no extension and must become "d.1\x.OLD", not "d.OLD".
  fs::create_directories(root / "d.1");
  struct Fall {
    const char* pfad;
    const char* alt;
    fs::path host, altHost;
  } faelle[] = {
      {"dat\\x.btr", "dat\\x.OLD", root / "dat" / "x.btr", root / "dat" / "x.OLD"},
      {"d.1\\x", "d.1\\x.OLD", root / "d.1" / "x", root / "d.1" / "x.OLD"},
      {"d.1\\y.btr", "d.1\\y.OLD", root / "d.1" / "y.btr", root / "d.1" / "y.OLD"},
  };
  for (const Fall& f : faelle) {
    LPBTR obj = objekt(f.pfad, kLen, "");
    anlegen(obj, {"r1", "r2"});
    // Read while the file is closed, so these bytes are the complete file; the copy is compared
    // with them byte by byte further down.
    std::string vorher = readHost(f.host);
    // This object starts with no path at all; the call below gives it the name of the copy.
    LPBTR alt = objekt("", 6);
    // The file is open when the copy is asked for, which shows that the call closes it itself: the
    // count is 0 afterwards. The data file is gone as well, so on success the ".OLD" file is the
    // only one left.
    ASSERT_EQ(bOpen2(obj), 0);
    EXPECT_EQ(umkopierenBDb1(0, obj, alt, &pool), 0) << f.pfad;
    EXPECT_EQ(obj->geoeffnet, 0);
    EXPECT_STREQ(alt->DATEINAME, f.alt);
    EXPECT_FALSE(fs::exists(f.host));
    EXPECT_EQ(readHost(f.altHost), vorher);
  }
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Btrvh, FailedOldCopyKeepsTheDataFileAndReports) {
  LPBTR obj = objekt("DAT\\X.BTR");
  anlegen(obj, {"r1"});
  std::string vorher = readHost(root / "dat" / "x.btr");
  fs::create_directories(root / "dat" / "x.OLD");  // the copy cannot take that name
  LPBTR alt = objekt("", 6);
  EXPECT_NE(umkopierenBDb1(0, obj, alt, &pool), 0);
  // The data file may be deleted only after the copy has succeeded. Here it fails, so the original
  // must be there unchanged.
  EXPECT_EQ(readHost(root / "dat" / "x.btr"), vorher);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].caption, "Daten Fehler");
  EXPECT_NE(boxes()[0].text.find("dat\\x.btr"), std::string::npos);

  // A file already named ".OLD" would be copied onto itself, then deleted.
  LPBTR schon = objekt("DAT\\Y.OLD");
  anlegen(schon, {"r1"});
  qvwin::clearLogs();
  EXPECT_NE(umkopierenBDb1(0, schon, alt, &pool), 0);
  EXPECT_TRUE(fs::exists(root / "dat" / "y.old"));
  EXPECT_EQ(boxes().size(), 1u);
}

// Another program reading an older state keeps the newest records in the
// log: the ".OLD" copy is made only when it holds every record.
TEST_F(Btrvh, OldCopyWhileAnotherProgramReadsLosesNoRecord) {
  LPBTR obj = objekt("DAT\\X.BTR");
  anlegen(obj, {"r1"});
  sqlite3* leser = nullptr;
  ASSERT_EQ(sqlite3_open((root / "dat" / "x.btr").c_str(), &leser), SQLITE_OK);
  // BEGIN alone takes no lock in SQLite; it is the SELECT that fixes the state this reader sees.
  // From then until its COMMIT the log can't be emptied completely into the data file.
  ASSERT_EQ(sqlite3_exec(leser, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  ASSERT_EQ(bOpen2(obj), 0);
  einfuegen(obj, "r2");
  einfuegen(obj, "r3");
  LPBTR alt = objekt("", 6);
  // Both outcomes are accepted: a copy that holds all three records, or a refusal that leaves the
  // data file in place. The status decides which of the two files is read below, and only a loss
  // of records fails the test.
  const std::int16_t st = umkopierenBDb1(0, obj, alt, &pool);
  sqlite3_exec(leser, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(leser);
  LPBTR danach = objekt(st == 0 ? "DAT\\X.OLD" : "DAT\\X.BTR");
  ASSERT_EQ(bOpen2(danach), 0);
  EXPECT_EQ(saetze(danach), (std::vector<std::string>{"r1", "r2", "r3"}));
  bClose2(danach);
  if (st != 0) {
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().caption, "Daten Fehler");
  }
}

// ---- bulk work in chunks ----

// n records "0000", "0001", ... inserted as bulk work in chunks of 50;
// the status that ended it.
std::int16_t inStueckenVon50(LPBTR obj, int n) {
  btrvStueckFuerTests(50);
  // The order matters: beginnen before the first insert, weiter after each record that was stored,
  // and beenden only when everything before it succeeded. The first status other than 0 stops the
  // loop and is what the caller gets.
  BtrvStuecke stuecke(obj);
  std::int16_t st = stuecke.beginnen();
  for (int i = 0; st == 0 && i < n; ++i) {
    char satz[kLen + 1];
    // Hexadecimal keeps the key at four characters: the last of 20000 records is 19999, or "4e1f",
    // where decimal would need five. The keys also rise with i and can't collide with the "zzzz"
    // and "yyy1" of the other program.
    std::snprintf(satz, sizeof satz, "%04x", i);
    obj->DBufLen = kLen;
    st = BTRV(B_INSERT, obj, satz, obj->KeyBuf, 0);
    if (st == 0) st = stuecke.weiter();
  }
  if (st == 0) st = stuecke.beenden();
  // The chunk size is global; the loop has no early return, so this line is reached after a
  // failure as well.
  btrvStueckFuerTests(0);
  return st;
}

// Bulk work in chunks of 50 records; another program waiting to write the
// file gets in between two chunks, long before the work is done.
TEST_F(Btrvh, BulkWorkInChunksLetsAWaitingWriterIn) {
  // 20000 records in chunks of 50 are 400 chunks, long enough for the other process to find a gap
  // while the work is going on.
  constexpr int kSaetze = 20000;
  LPBTR obj = objekt("DAT\\X.BTR");
  anlegen(obj, {});
  // The other program starts with nothing of this one's open files.
  int bereit[2], rohr[2];
  // Two pipes from the child to the parent: the first says that the file has been opened, the
  // second brings back the results.
  ASSERT_EQ(::pipe(bereit), 0);
  ASSERT_EQ(::pipe(rohr), 0);
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    // Opens the file, says so, waits for the first record and then writes
    // its own; reports the status and the records it found after it.
    std::int32_t antwort[2] = {-1, -1};
    // The child calls the record manager directly, with its own position block and key buffer, and
    // so stands for a separate program without any of the parent's objects.
    std::array<unsigned char, 256> pos{};
    std::array<char, 256> k{};
    std::memcpy(k.data(), "DAT\\X.BTR", 9);
    char puffer[512] = {};
    std::uint16_t len = 0;
    const bool offen = BTRCALL(B_OPEN, pos.data(), puffer, &len, k.data(), 255, 0) == 0;
    (void)!::write(bereit[1], "x", 1);
    auto zahl = [&] {
      std::uint16_t l = sizeof puffer;
      std::int32_t n = -1;
      // In the answer of B_STAT the number of records is a four-byte value at offset 6, after
      // three two-byte fields. A failed call gives -1, which the waiting loop treats like an empty
      // file.
      if (BTRCALL(B_STAT, pos.data(), puffer, &l, k.data(), 255, 0) == 0) std::memcpy(&n, puffer + 6, 4);
      return n;
    };
    // The wait is bounded: 20000 rounds of 200 microseconds are about 4 seconds of sleep, after
    // which the child goes on even if no record has appeared.
    for (int i = 0; offen && i < 20000 && zahl() <= 0; ++i) ::usleep(200);
    if (offen) {
      char satz[kLen] = {'z', 'z', 'z', 'z'};
      len = kLen;
      antwort[0] = BTRCALL(B_INSERT, pos.data(), satz, &len, k.data(), 255, 0);
      antwort[1] = zahl();
    }
    (void)!::write(rohr[1], antwort, sizeof antwort);
    ::_exit(0);
  }
  ::close(rohr[1]);
  char c = 0;
  // Blocks until the child has tried its open, so the bulk work can't be finished before the other
  // program is there. The byte is sent even when that open failed; the status in antwort tells.
  ASSERT_EQ(::read(bereit[0], &c, 1), 1);
  ASSERT_EQ(bOpen2(obj), 0);
  const std::int16_t st = inStueckenVon50(obj, kSaetze);
  std::int32_t antwort[2] = {-1, -1};
  // The parent has closed its own writing end, so if the child dies without an answer this read
  // returns 0 and the check fails, instead of waiting forever.
  EXPECT_EQ(::read(rohr[0], antwort, sizeof antwort), static_cast<ssize_t>(sizeof antwort));
  int status = 0;
  ::waitpid(kind, &status, 0);
  ::close(rohr[0]);
  ::close(bereit[0]);
  ::close(bereit[1]);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(antwort[0], 0);
  // Its record came in a few chunks after the first, while the work was
  // far from done.
  EXPECT_GT(antwort[1], 0);
  // Fewer than 1000 records means that the writer got in within the first 20 of the 400 chunks.
  // Had it been kept out until the end, it would have counted 20001.
  EXPECT_LT(antwort[1], 1000);
  EXPECT_EQ(saetze(obj).size(), static_cast<std::size_t>(kSaetze + 1));
  bClose2(obj);
}

// Another program that opens the file, writes and closes it again, twice,
// while the bulk work goes on: its close must not take the log away from
// under the work (it would, were the work's locks on the file lost), and
// nothing of either is missing afterwards.
TEST_F(Btrvh, AnotherProgramOpeningAndClosingTheFileDuringBulkWorkLosesNothing) {
  constexpr int kSaetze = 20000;
  LPBTR obj = objekt("DAT\\X.BTR");
  anlegen(obj, {});
  int rohr[2];
  ASSERT_EQ(::pipe(rohr), 0);
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    // Waits for the first chunk, then twice: open, write its record, close.
    std::int32_t antwort[4] = {-1, -1, 0, 0};
    std::array<char, 256> k{};
    char puffer[512] = {};
    // Each of the two rounds opens the file anew with a fresh position block, so the block is
    // passed in here and not captured.
    auto zahl = [&](unsigned char* pos) {
      std::uint16_t l = sizeof puffer;
      std::int32_t n = -1;
      if (BTRCALL(B_STAT, pos, puffer, &l, k.data(), 255, 0) == 0) std::memcpy(&n, puffer + 6, 4);
      return n;
    };
    for (int mal = 0; mal < 2; ++mal) {
      std::array<unsigned char, 256> pos{};
      std::uint16_t len = 0;
      std::memcpy(k.data(), "DAT\\X.BTR", 10);  // an insert leaves its key here
      antwort[mal] = BTRCALL(B_OPEN, pos.data(), puffer, &len, k.data(), 255, 0);
      if (antwort[mal] != 0) break;
      for (int i = 0; i < 20000 && zahl(pos.data()) <= 0; ++i) ::usleep(200);
      // The last character turns with the round, giving "yyy1" and "yyy2". The key is unique, so
      // the same record twice would be refused.
      char satz[kLen] = {'y', 'y', 'y', static_cast<char>('1' + mal)};
      len = kLen;
      antwort[mal] = BTRCALL(B_INSERT, pos.data(), satz, &len, k.data(), 255, 0);
      // The count is taken after the child's own insert. Once the bulk work is through it is at
      // least 20001, so anything below 20000 proves that the work was still going on.
      if (zahl(pos.data()) < kSaetze) ++antwort[2];  // came during the work
      BTRCALL(B_CLOSE, pos.data(), puffer, &len, k.data(), 255, 0);
      // The work still has the file open: its log stays.
      if (fs::exists(root / "dat" / "x.btr-wal")) ++antwort[3];
    }
    (void)!::write(rohr[1], antwort, sizeof antwort);
    ::_exit(0);
  }
  ::close(rohr[1]);
  // Opened only after the fork, so the child inherits no open database. SQLite connections must
  // not be carried over into a child process.
  ASSERT_EQ(bOpen2(obj), 0);
  const std::int16_t st = inStueckenVon50(obj, kSaetze);
  // The file stays open until the other program is done.
  std::int32_t antwort[4] = {-1, -1, 0, 0};
  // Waiting here, before the close, is part of the test: if the parent closed first, the child's
  // close could be the last one, and the log would rightly disappear.
  EXPECT_EQ(::read(rohr[0], antwort, sizeof antwort), static_cast<ssize_t>(sizeof antwort));
  int status = 0;
  ::waitpid(kind, &status, 0);
  ::close(rohr[0]);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(antwort[0], 0);
  EXPECT_EQ(antwort[1], 0);
  EXPECT_EQ(antwort[2], 2) << "both writes came while the work went on";
  EXPECT_EQ(antwort[3], 2) << "its closes left the log of the open file alone";
  EXPECT_EQ(bClose2(obj), 0);
  // Read through a new open, so the list shows what is in the data file and its log after both
  // programs have closed it.
  ASSERT_EQ(bOpen2(obj), 0);
  std::vector<std::string> alle = saetze(obj);
  EXPECT_EQ(alle.size(), static_cast<std::size_t>(kSaetze + 2));
  EXPECT_EQ(std::count(alle.begin(), alle.end(), "yyy1"), 1);
  EXPECT_EQ(std::count(alle.begin(), alle.end(), "yyy2"), 1);
  bClose2(obj);
}

// ---- the gateway ----

TEST_F(Btrvh, OpenAndCloseThroughBtrvAreRefusedWithoutTouchingTheFile) {
  LPBTR obj = objekt("DAT\\G.BTR");
  anlegen(obj, {"g1"});
  ASSERT_EQ(bOpen2(obj), 0);
  qvwin::clearLogs();
  // Opening and closing belong to bOpen2 and bClose2, which keep the count in geoeffnet. A direct
  // B_OPEN or B_CLOSE would change the file's state behind that count, so BTRV turns both away.
  EXPECT_EQ(BTRV(B_OPEN, obj, obj->Owner, obj->DATEINAME, 0), ST_OPEN_BY_BTRV);
  EXPECT_EQ(BTRV(B_CLOSE, obj, obj->DBuf, obj->KeyBuf, 0), ST_CLOSE_BY_BTRV);
  EXPECT_EQ(saetze(obj), std::vector<std::string>{"g1"}) << "still open";
  ASSERT_EQ(boxes().size(), 2u) << "both refusals shown at once, the end of file is silent";
  EXPECT_EQ(boxes()[0].text, "2001 = BO_Open durch falsche Methode\nFehler in btrvh\nDatei: dat\\g.btr");
  EXPECT_EQ(boxes()[1].text, "2002 = BO_Close durch falsche Methode\nFehler in btrvh\nDatei: dat\\g.btr");
  EXPECT_EQ(bClose2(obj), 0);

  // A closed object: an open through BTRV does not open it.
  initErrSofort(0);
  EXPECT_EQ(BTRV(B_OPEN, obj, obj->Owner, obj->DATEINAME, 0), ST_OPEN_BY_BTRV);
  obj->DBufLen = kLen;
  EXPECT_EQ(BTRV(B_GET_FIRST, obj, obj->DBuf, obj->KeyBuf, 0), 3);
}

TEST_F(Btrvh, CreateChecksTheKeyAndThePathAndRestoresTheLength) {
  Dateidefinition s = definitionFuer(kLen);
  struct Fall {
    const char* pfad;
    // Null stands for the normal case, in which the key is the same path as the object's.
    const char* schluessel;
    std::int16_t status;
  } faelle[] = {
      {"dat\\c.btr", "dat\\anders.btr", ST_CREATE_KEY_DIFFERS},
      {"dat\\c d.btr", nullptr, ST_BAD_NAME},
      {"dat\\c.btr", nullptr, 0},
  };
  initErrSofort(0);
  for (const Fall& f : faelle) {
    LPBTR obj = objekt(f.pfad, kLen, "");
    char key[256] = {};
    std::strcpy(key, f.schluessel ? f.schluessel : f.pfad);
    obj->DBufLen = sizeof s;
    EXPECT_EQ(BTRV(B_CREATE, obj, &s, key, 0), f.status) << f.pfad;
    // The length of the definition must be gone from DBufLen after a refused create too, or the
    // next insert would go out with a wrong record length.
    EXPECT_EQ(obj->DBufLen, kLen);
    // The file is there only after the last case. The cases that are refused have to stay ahead of
    // it, since the file it creates would make this check fail for them.
    EXPECT_EQ(fs::exists(root / "dat" / "c.btr"), f.status == 0) << f.pfad;
    EXPECT_FALSE(fs::exists(root / "dat" / "anders.btr"));
  }
}

TEST_F(Btrvh, VariableLengthFileIsOfferedTheLongestRecord) {
  LPBTR obj = objekt("DAT\\V.BTR");
  anlegen(obj, {"v1"});
  ASSERT_EQ(bOpen2(obj), 0);
  obj->varLen = 1;
  obj->DBufLenMin = 4;
  // The longest record is 16 bytes here. BTRV offers that length in place of the 2 in DBufLen, and
  // the buffer can take it, as it holds twice the record length. Afterwards DBufLen has the 8
  // bytes really read.
  obj->DBufLenMax = 2 * kLen;
  obj->DBufLen = 2;  // too short for a record, were it used
  EXPECT_EQ(BTRV(B_GET_FIRST, obj, obj->DBuf, obj->KeyBuf, 0), 0);
  EXPECT_EQ(obj->DBufLen, kLen);
  obj->DBufLen = 2;
  EXPECT_EQ(BTRV(B_STEP_FIRST, obj, obj->DBuf, obj->KeyBuf, 0), 0);
  EXPECT_EQ(obj->DBufLen, kLen);
  EXPECT_EQ(bClose2(obj), 0);
}

// ---- RAM drive ----

class BtrvhRamDrive : public Btrvh {
 protected:
  // The data file dat\x.btr with one record; its copy would be E:\x.btr.
  LPBTR datei() {
    LPBTR obj = objekt("DAT\\X.BTR");
    anlegen(obj, {"d1"});
    return obj;
  }
  // The copy takes only the file name to the root of the drive, without the folder "dat", so two
  // data files with the same name in different folders would have the same copy.
  fs::path kopie() const { return root / "ram" / "x.btr"; }
};

TEST_F(BtrvhRamDrive, OpensInPlaceUnlessTheValueNamesAnotherMappedDrive) {
  // Needed for the case whose data file lies in a folder on drive E: itself.
  fs::create_directories(root / "ram" / "dat");
  struct Fall {
    const char* wert;  // null: no entry
    const char* pfad;
    bool kopie;
  } faelle[] = {
      {nullptr, "dat\\x.btr", false},
      {",,,", "dat\\x.btr", false},
      {"E:", "E:\\dat\\x.btr", false},  // the data are on that drive already
      {"e:", "E:\\x.btr", false},      // the "copy" would be the file itself
      {"Q:", "dat\\x.btr", false},      // not a drive of the mapping
      {",E", "dat\\x.btr", false},
      {"E:", "dat\\x.btr", true},
      {"E:", "C:\\dat\\x.btr", true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.wert ? f.wert : "(none)") + " " + f.pfad);
    ramDrive(f.wert);
    LPBTR obj = objekt(f.pfad, kLen, "");
    anlegen(obj, {"d1"});
    ASSERT_EQ(bOpenRamDrv(obj, 0, 1), 0);
    EXPECT_EQ(obj->geoeffnet, 1);
    EXPECT_EQ(obj->kopiert, f.kopie ? 1 : 0);
    // While a copy is in use, DATEINAME names the copy and DATEINAMEnormal keeps the path of the
    // data file. Without a copy the second stays empty, and the last close puts both back.
    EXPECT_STREQ(obj->DATEINAME, f.kopie ? "E:\\x.btr" : f.pfad);
    EXPECT_STREQ(obj->DATEINAMEnormal, f.kopie ? f.pfad : "");
    // In this one case the data file lies exactly where a copy would go, so it exists during the
    // open and after the close. Deleting it as if it were a copy would destroy the data.
    const bool selbst = std::string(f.pfad) == "E:\\x.btr";
    EXPECT_EQ(fs::exists(kopie()), f.kopie || selbst);
    EXPECT_EQ(saetze(obj), std::vector<std::string>{"d1"});
    ASSERT_EQ(bClose2(obj), 0);
    EXPECT_STREQ(obj->DATEINAME, f.pfad);
    EXPECT_STREQ(obj->DATEINAMEnormal, "");
    EXPECT_EQ(obj->kopiert, 0);
    EXPECT_EQ(fs::exists(kopie()), selbst) << "the copy goes at the last close";
    ASSERT_EQ(bOpen2(obj), 0);
    EXPECT_EQ(saetze(obj), std::vector<std::string>{"d1"}) << "the data file stays";
    ASSERT_EQ(bClose2(obj), 0);
    // The file is removed by hand, or the cases after this one would find it and take it for a
    // copy that exists already.
    if (selbst) fs::remove(kopie());
  }
  EXPECT_TRUE(boxes().empty());
}

TEST_F(BtrvhRamDrive, ACutOffConversionIsTakenBackWhereTheFileLives) {
  ramDrive("E:");
  // What a conversion killed midway leaves: part of the records under the
  // name, the old file under ".OLD", and its unlocked mark.
  LPBTR alt = objekt("DAT\\X.OLD");
  anlegen(alt, {"d1", "d2"});
  LPBTR obj = objekt("DAT\\X.BTR");
  anlegen(obj, {"d1"});
  writeHost(root / "dat" / ".qvtmp-umsetzung-X.BTR", "DAT\\X.OLD");
  ASSERT_EQ(bOpenRamDrv(obj, 0, 1), 0);
  EXPECT_EQ(obj->kopiert, 1);
  // Both records are in the copy, so the old file was put back before the copy was made. Copying
  // first would have brought only "d1" to the RAM drive and later home again.
  EXPECT_EQ(saetze(obj), (std::vector<std::string>{"d1", "d2"}));
  ASSERT_EQ(bClose2(obj), 0);
  EXPECT_FALSE(fs::exists(root / "dat" / ".qvtmp-umsetzung-X.BTR"));
  EXPECT_FALSE(fs::exists(kopie()));
  ASSERT_EQ(bOpen2(obj), 0);
  EXPECT_EQ(saetze(obj), (std::vector<std::string>{"d1", "d2"}));
  ASSERT_EQ(bClose2(obj), 0);
}

TEST_F(BtrvhRamDrive, AnExistingCopyIsOverwrittenOrKeptByModeAndAnswer) {
  ramDrive("E:");
  struct Fall {
    // Mode 0 overwrites an existing copy without asking, 2 keeps it, and 1 asks. 5 stands for
    // other values and asks as well.
    std::int16_t modus;
    int antwort;  // 0: no question
    bool ueberschrieben;
  } faelle[] = {{0, 0, true}, {2, 0, false}, {1, IDYES, true}, {1, IDNO, false}, {5, IDNO, false}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::Message() << "mode " << f.modus << " answer " << f.antwort);
    qvwin::ScriptedUser user;
    LPBTR obj = datei();
    // A stale copy with a record of its own.
    ASSERT_GE(copyFile1("dat\\x.btr", "E:\\x.btr"), 0);
    LPBTR alt = objekt("E:\\x.btr", kLen, "");
    ASSERT_EQ(bOpen2(alt), 0);
    einfuegen(alt, "k2");
    ASSERT_EQ(bClose2(alt), 0);

    // The answer has to be lined up before the call, because the question comes up inside it.
    if (f.antwort) user.answerBox(f.antwort);
    ASSERT_EQ(bOpenRamDrv(obj, f.modus, 0), 0);
    EXPECT_EQ(obj->kopiert, 1) << "the object runs on the copy in every case";
    EXPECT_STREQ(obj->DATEINAME, "E:\\x.btr");
    EXPECT_STREQ(obj->DATEINAMEnormal, "dat\\x.btr");
    EXPECT_EQ(saetze(obj), (f.ueberschrieben ? std::vector<std::string>{"d1"}
                                             : std::vector<std::string>{"d1", "k2"}));
    if (f.antwort) {
      ASSERT_EQ(user.boxes().size(), 1u);
      EXPECT_EQ(user.boxes()[0].text, "besteht bereits;\nSoll es überschrieben werden?");
      EXPECT_EQ(user.boxes()[0].caption, "Frage");
      EXPECT_EQ(user.boxes()[0].flags & 0x0F, static_cast<UINT>(MB_YESNO));
    } else {
      EXPECT_TRUE(user.boxes().empty());
    }
    ASSERT_EQ(bClose2(obj), 0);
    EXPECT_FALSE(fs::exists(kopie()));
    user.clearLog();
  }
}

TEST_F(BtrvhRamDrive, CopyIsCopiedBackAtTheLastCloseOnlyWhenAsked) {
  ramDrive("E:");
  for (std::int16_t zurueck : {1, 0}) {
    SCOPED_TRACE(zurueck);
    LPBTR obj = datei();
    ASSERT_EQ(bOpenRamDrv(obj, 0, zurueck), 0);
    EXPECT_EQ(obj->zurKopieren, zurueck);
    // The last argument of bOpenRamDrv is kept in the object, since it is not needed until the
    // last close. The second open raises the count to 2, so the next close must neither copy back
    // nor delete.
    ASSERT_EQ(bOpen2(obj), 0);  // nested: the inner close leaves the copy alone
    einfuegen(obj, "r2");
    ASSERT_EQ(bClose2(obj), 0);
    EXPECT_TRUE(fs::exists(kopie()));
    ASSERT_EQ(bClose2(obj), 0);
    EXPECT_FALSE(fs::exists(kopie()));
    // bOpen2 opens the path in DATEINAME and makes no copy. The last close has put the original
    // path back, so this reads the data file itself: with "r2" if it was copied back, without it
    // if not.
    ASSERT_EQ(bOpen2(obj), 0);
    EXPECT_EQ(saetze(obj), (zurueck ? std::vector<std::string>{"d1", "r2"}
                                    : std::vector<std::string>{"d1"}));
    ASSERT_EQ(bClose2(obj), 0);
  }
}

TEST_F(BtrvhRamDrive, FailedCopyBackKeepsTheCopyAndReports) {
  ramDrive("E:");
  LPBTR obj = datei();
  ASSERT_EQ(bOpenRamDrv(obj, 0, 1), 0);
  einfuegen(obj, "r2");
  // The data file cannot be replaced.
  fs::remove(root / "dat" / "x.btr");
  // A folder with the name of the data file blocks the copy back, in a way that does not depend on
  // access rights.
  fs::create_directories(root / "dat" / "x.btr");
  EXPECT_NE(bClose2(obj), 0);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "2 = I/O-Fehler\nFehler in btrvh\nDatei: E:\\x.btr");
  EXPECT_TRUE(fs::exists(kopie()));
  EXPECT_EQ(obj->geoeffnet, 0);
  // The file is closed, but the object still points to the copy. It holds the only version with
  // "r2", so neither the file nor the way to it may be given up.
  EXPECT_EQ(obj->kopiert, 1);
  EXPECT_STREQ(obj->DATEINAME, "E:\\x.btr");

  // Once the way is free again, the next open and close bring the data home.
  fs::remove(root / "dat" / "x.btr");
  // DATEINAME still names the copy, so a plain bOpen2 opens that, and the close after it tries
  // once more to bring it home.
  ASSERT_EQ(bOpen2(obj), 0);
  EXPECT_EQ(saetze(obj), (std::vector<std::string>{"d1", "r2"}));
  ASSERT_EQ(bClose2(obj), 0);
  EXPECT_FALSE(fs::exists(kopie()));
  EXPECT_STREQ(obj->DATEINAME, "dat\\x.btr");
  ASSERT_EQ(bOpen2(obj), 0);
  EXPECT_EQ(saetze(obj), (std::vector<std::string>{"d1", "r2"}));
  ASSERT_EQ(bClose2(obj), 0);
}

// The copy is taken from the settled file, and what is written on it comes
// home whole: nothing an earlier run left unfinished acts on it.
TEST_F(BtrvhRamDrive, AnUnfinishedWriteOfAnEarlierRunIsSettledBeforeCopying) {
  ramDrive("E:");
  LPBTR obj = datei();
  unterbrocheneSchreibung(root / "dat" / "x.btr");
  ASSERT_EQ(bOpenRamDrv(obj, 0, 1), 0);
  ASSERT_EQ(obj->kopiert, 1);
  // The interrupted write had emptied the tables. Finding "d1" here shows that it was rolled back
  // first; a plain copy of the bytes would have carried the half-done state over to the RAM drive.
  EXPECT_EQ(saetze(obj), std::vector<std::string>{"d1"});
  einfuegen(obj, "r2");
  ASSERT_EQ(bClose2(obj), 0);
  ASSERT_EQ(bOpen2(obj), 0);
  EXPECT_EQ(saetze(obj), (std::vector<std::string>{"d1", "r2"}));
  ASSERT_EQ(bClose2(obj), 0);

  // A stale copy with a record of its own, left unfinished on the RAM
  // drive, is settled before it is overwritten or kept.
  for (std::int16_t modus : {0, 2}) {
    SCOPED_TRACE(modus);
    ASSERT_GE(copyFile1("dat\\x.btr", "E:\\x.btr"), 0);
    LPBTR stale = objekt("E:\\x.btr", kLen, "");
    ASSERT_EQ(bOpen2(stale), 0);
    einfuegen(stale, "k3");
    ASSERT_EQ(bClose2(stale), 0);
    unterbrocheneSchreibung(kopie());
    // Nothing is copied back in these two rounds, so the data file keeps "d1" and "r2", and the
    // "k3" of the stale copy never reaches it. With mode 2 the list is in key order, which puts
    // "k3" between the two.
    ASSERT_EQ(bOpenRamDrv(obj, modus, 0), 0);
    ASSERT_EQ(obj->kopiert, 1);
    EXPECT_EQ(saetze(obj), (modus == 0 ? std::vector<std::string>{"d1", "r2"}
                                       : std::vector<std::string>{"d1", "k3", "r2"}));
    ASSERT_EQ(bClose2(obj), 0);
  }

  // The ".OLD" copy likewise holds the records of the settled file.
  unterbrocheneSchreibung(root / "dat" / "x.btr");
  LPBTR alt = objekt("", kLen);
  ASSERT_EQ(umkopierenBDb1(0, obj, alt, &pool), 0);
  ASSERT_EQ(bOpen2(alt), 0);
  EXPECT_EQ(saetze(alt), (std::vector<std::string>{"d1", "r2"}));
  ASSERT_EQ(bClose2(alt), 0);
  EXPECT_TRUE(boxes().empty());
}

// Status 18 on a RAM-drive copy: the copy is closed and the call is made
// once more on the object's own file, with the caller's record.
TEST_F(BtrvhRamDrive, FullDiskIsRetriedOnceOnTheOwnFileOnlyForACopy) {
  ramDrive("E:");
  // Records of 1000 bytes fill pages of 4096 quickly, so a limit of a few pages is reached after a
  // handful of inserts.
  constexpr std::uint16_t kGross = 1000;
  for (bool aufKopie : {false, true}) {
    SCOPED_TRACE(aufKopie);
    // Each pass uses a file name of its own, so the page count and the contents of the first can't
    // influence the second.
    LPBTR obj = objekt(aufKopie ? "DAT\\VOLL1.BTR" : "DAT\\VOLL0.BTR", kGross);
    anlegen(obj, {"0000"});
    const fs::path eigene = root / "dat" / (aufKopie ? "voll1.btr" : "voll0.btr");
    // The limit is the file's present size in pages of 4096 bytes plus 3, so some inserts still
    // succeed before the file is full. It is set before the open, so that it holds from the first
    // call on.
    rmSetMaxPageCountForTests(static_cast<unsigned>(fs::file_size(eigene) / 4096 + 3));
    ASSERT_EQ(aufKopie ? bOpenRamDrv(obj, 0, 0) : bOpen2(obj), 0);
    ASSERT_EQ(obj->kopiert, aufKopie ? 1 : 0);
    initErrSofort(0);
    std::int16_t st = 0;
    int n = 1;
    char satz[5];
    // In the pass without a copy the loop ends with a status, in the other when kopiert falls to
    // 0, which happens inside the insert that found the copy full. 200 is only a stop in case
    // neither comes about.
    for (; n < 200 && st == 0 && obj->kopiert == (aufKopie ? 1 : 0); ++n) {
      std::snprintf(satz, sizeof satz, "%04d", n);
      std::memset(obj->DBuf, 0, kGross);
      std::memcpy(obj->DBuf, satz, 4);
      obj->DBufLen = kGross;
      st = BTRV(B_INSERT, obj, obj->DBuf, obj->KeyBuf, 0);
    }
    rmSetMaxPageCountForTests(0);
    if (!aufKopie) {
      EXPECT_EQ(st, 18) << "returned at once";
      EXPECT_EQ(obj->geoeffnet, 1);
      EXPECT_STREQ(obj->DATEINAME, "dat\\voll0.btr");
    } else {
      // The copy was full; the retry went to the own file and succeeded.
      EXPECT_EQ(st, 0);
      EXPECT_EQ(obj->kopiert, 0);
      EXPECT_STREQ(obj->DATEINAME, "dat\\voll1.btr");
      EXPECT_EQ(obj->geoeffnet, 1);
      EXPECT_FALSE(fs::exists(kopie()));
      // The copy was opened without copying back, so the inserts that went into it earlier are
      // dropped with it. The own file has "0000" and the one record that was retried, and with so
      // little in it the same page limit does not stop the insert.
      EXPECT_EQ(saetze(obj), (std::vector<std::string>{"0000", satz}))
          << "the caller's record went in, not a record read by the reopen";
    }
    ASSERT_EQ(bClose2(obj), 0);
    initErrSofort(1);
  }
}

// A copy on a RAM drive that fills up: the full drive is 18 on the copy,
// the copy goes home with everything its log holds, and the write is made
// on the own file. Every record that was acknowledged is in the data file.
TEST_F(BtrvhRamDrive, AFullRamDriveLosesNoAcknowledgedRecord) {
  rmtest::SmallDisk disk;
  if (!disk.tmpfs((root / "ram").string(), 2048)) GTEST_SKIP() << disk.why;
  ramDrive("E:");
  constexpr std::uint16_t kGross = 500;
  LPBTR obj = objekt("DAT\\GROSS.BTR", kGross);
  anlegen(obj, {"AAAA"});
  // Opened with copying back, unlike in the test above: here everything written to the copy has to
  // arrive in the data file when the drive is full.
  ASSERT_EQ(bOpenRamDrv(obj, 0, 1), 0);
  ASSERT_EQ(obj->kopiert, 1);
  initErrSofort(0);
  std::vector<std::string> bestaetigt{"AAAA"};
  int nachher = 0;  // inserts after the copy went home
  for (int n = 1; n < 20000 && nachher < 20; ++n) {
    // The counter written with 26 letters as digits, where 26, 676 and 17576 are the powers of 26:
    // 1 gives "AAAB" and 26 gives "AABA". Keys rise with n, so the list of acknowledged records is
    // already in key order.
    std::string schluessel = {static_cast<char>('A' + n / 17576 % 26), static_cast<char>('A' + n / 676 % 26),
                              static_cast<char>('A' + n / 26 % 26), static_cast<char>('A' + n % 26)};
    std::memset(obj->DBuf, 'x', kGross);
    std::memcpy(obj->DBuf, schluessel.data(), 4);
    obj->DBufLen = kGross;
    std::int16_t st = BTRV(B_INSERT, obj, obj->DBuf, obj->KeyBuf, 0);
    // Only inserts that returned 0 count as acknowledged; the data file must hold exactly these at
    // the end, no fewer and no more.
    if (st == 0) bestaetigt.push_back(schluessel);
    // Goes on for 20 inserts after the change, to show that the object also works normally on its
    // own file.
    if (obj->kopiert == 0) ++nachher;
  }
  initErrSofort(1);
  EXPECT_EQ(obj->kopiert, 0) << "the drive never filled";
  EXPECT_GT(bestaetigt.size(), 1000u);
  std::printf("%zu records acknowledged, %d of them after the copy went home\n", bestaetigt.size(), nachher);
  ASSERT_EQ(bClose2(obj), 0);
  // The copy is named after this test's data file, so kopie(), which names x.btr, serves only for
  // the folder.
  EXPECT_FALSE(fs::exists(kopie().parent_path() / "gross.btr"));
  ASSERT_EQ(bOpen2(obj), 0);
  EXPECT_EQ(saetze(obj), bestaetigt);
  ASSERT_EQ(bClose2(obj), 0);
  // Unmounted before TearDown, which deletes the whole tree and could not remove a folder that
  // still has a file system mounted on it.
  disk.unmount();
}

// ---- status texts and boxes ----

TEST(BtrvhMeldungen, StatusTexts) {
  struct Fall {
    // Besides numbers with a text, the table has some without one: a gap in the row such as 33,
    // the value after the last text, 0 and a negative one. They must give the general text with
    // the number in it.
    std::int32_t status;
    const char* text;
  } faelle[] = {
      {1, "1 = Unbekannte Operation"},
      {3, "3 = Datei nicht geöffnet"},
      {4, "4 = Schlüssel nicht gefunden"},
      {9, "9 = Ende der Datei (End-Of-File)"},
      {18, "18 = Diskette / Festplatte voll (Disk Full)"},
      {22, "22 = Datenpuffer zu kurz (Data Buffer Length)"},
      {35, "35 = Fehler im Inhaltsverzeichniss (Directory Error)"},
      {43, "43 = Nicht erlaubter Zugriff auf Datensatzf (Invalid Record Address)"},
      {83, "83 = Read Outside Transactio"},
      {84, "84 = Datensatz gesperrt!\n\nDieser Datensatz wird im Moment\nan einer anderen Stelle "
           "bearbeitet.\n"},
      {96, "96 =  Communications Environment Error"},
      {1008, "1008 = Unknown Parameter\nÜberprüfen Sie den Eintrag [btrieve] in der Datei win.ini"},
      {1015, "1015 = Parameter Does Not Have Access To Memory"},
      {2000, "2000 = Dateiname ist nicht alphanumerisch"},
      {2001, "2001 = BO_Open durch falsche Methode"},
      {2002, "2002 = BO_Close durch falsche Methode"},
      {2003, "2003 = Satzlänge stimmt nicht."},
      {2004, "2004 = Dateiname stimmt nicht mit Schlüssel überein"},
      {2005, "2005 = Btrieve Pointer ist nicht initialisiert"},
      {33, "Unbekannter Fehler: 33"},
      {66, "Unbekannter Fehler: 66"},
      {0, "Unbekannter Fehler: 0"},
      {2006, "Unbekannter Fehler: 2006"},
      {-1, "Unbekannter Fehler: -1"},
  };
  for (const Fall& f : faelle) {
    char text[256];
    // Filling the buffer with 'x' makes a missing terminator visible, since the comparison would
    // then run on into the filling.
    std::memset(text, 'x', sizeof text);
    meldungsText1(0, f.status, text);
    EXPECT_STREQ(text, f.text) << f.status;
  }
}

TEST(BtrvhMeldungen, DatenFehlerBoxShowsTextAndContext) {
  // This test has no fixture, so it clears the box log itself, before and after, and does not see
  // boxes from earlier tests.
  qvwin::resetModel();
  chkBtrvErr1(7, 4, "Modul: kornat1\nDatei: dat\\kunden.btr\nMethode: lesen");
  // Status 0 is no error and must show nothing, so the log has just the one entry of the call
  // before.
  chkBtrvErr1(7, 0, "nichts");
  const auto& log = qvwin::boxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].text,
            "4 = Schlüssel nicht gefunden\nModul: kornat1\nDatei: dat\\kunden.btr\nMethode: lesen");
  EXPECT_EQ(log[0].caption, "Daten Fehler");
  EXPECT_EQ(log[0].flags, static_cast<UINT>(MB_ICONEXCLAMATION | MB_OK));
  EXPECT_EQ(log[0].owner, 7u);
  qvwin::resetModel();
}

TEST_F(Btrvh, ImmediateDisplayIsSilentForNotFoundEndOfFileAndWhenOff) {
  LPBTR obj = objekt("DAT\\S.BTR");
  // 0 is success, 4 a key that was not found and 9 the end of the file. The last two are ordinary
  // results of searching and reading in a loop, and a box for each would interrupt normal work.
  for (std::int32_t st : {0, 4, 9}) chkBtrvErrSofort1(st, obj, 5);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(initErrSofort(0), 1);
  chkBtrvErrSofort1(22, obj, 5);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(initErrSofort(1), 0);
  chkBtrvErrSofort1(22, obj, 5);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text,
            "22 = Datenpuffer zu kurz (Data Buffer Length)\nFehler in btrvh\nDatei: dat\\s.btr");
}

}  // namespace
