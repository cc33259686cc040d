// Full disks and read-only media on real small file systems: nothing that
// was acknowledged is lost, a full disk is 18 and never a signal, and a
// file that cannot be written is still read.
#include "tests/rm/old_formats.h"
#include "tests/rm/rm_helpers.h"
#include "tests/rm/small_disk.h"

#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace rmtest;
namespace fs = std::filesystem;

namespace {

const std::string kDef = createBuffer(24, 2, {{1, 4, 0x100, KT_INTEGER}, {5, 10, 0x103, KT_STRING}});
std::string rec(std::int32_t n) { return padded(le(n) + padded("Acker " + std::to_string(n % 7), 10), 24); }

// The records of a file in key order; the status that ended the walk in end.
std::vector<std::string> walk(File& f, std::int16_t& end) {
  std::vector<std::string> out;
  std::string r;
  for (end = f.get(B_GET_FIRST, r); end == 0; end = f.get(B_GET_NEXT, r)) out.push_back(r);
  return out;
}

std::vector<std::string> expected(std::int32_t count) {
  std::vector<std::string> out;
  for (std::int32_t n = 0; n < count; ++n) out.push_back(rec(n));
  return out;
}

// Inserts records 0, 1, ... until an insert fails; the number acknowledged.
std::int32_t insertUntilFull(File& f, std::int16_t& failed, std::int32_t most = 200000) {
  std::int32_t n = 0;
  for (failed = 0; n < most && (failed = f.insert(rec(n))) == 0; ++n) {}
  return n;
}

bool logLeft(const std::string& file) {
  std::error_code ec;
  return fs::exists(file + "-wal", ec) && fs::file_size(file + "-wal", ec) > 0;
}

class Media : public RmTest {
 protected:
  SmallDisk disk;
  std::string dir() const { return host("disk"); }
};

// On a full tmpfs: the log stays small, so the disk holds about as many
// records as the file can; a close that cannot bring its log into the file
// says so; the full disk opens and reads, also a file of the second
// format, which cannot be brought up to date there; a create answers 18.
TEST_F(Media, FullTmpfsHoldsMostOfItsRecordsAndStaysReadable) {
  if (!disk.tmpfs(dir(), 2048)) GTEST_SKIP() << disk.why;
  // A file closed before the disk filled up: nothing beside it.
  ASSERT_EQ(create("disk\\c.btr", kDef), 0);
  File c;
  ASSERT_EQ(c.open("disk\\c.btr"), 0);
  for (std::int32_t n = 0; n < 50; ++n) ASSERT_EQ(c.insert(rec(n)), 0);
  ASSERT_EQ(c.close(), 0);
  ASSERT_FALSE(fs::exists(host("disk/c.btr-shm")));
  ASSERT_EQ(create("disk\\z.btr", kDef), 0);
  ASSERT_EQ(c.open("disk\\z.btr"), 0);
  for (std::int32_t n = 0; n < 50; ++n) ASSERT_EQ(c.insert(rec(n)), 0);
  ASSERT_EQ(c.close(), 0);
  toSecondFormat(host("disk/z.btr"));
  ASSERT_FALSE(fs::exists(host("disk/z.btr-wal")));
  ASSERT_EQ(create("disk\\a.btr", kDef), 0);
  File f;
  ASSERT_EQ(f.open("disk\\a.btr"), 0);
  std::int16_t failed = 0;
  const std::int32_t count = insertUntilFull(f, failed);
  EXPECT_EQ(failed, 18);
  EXPECT_GT(count, 8000) << "the log took the disk";
  std::printf("%d records on the full tmpfs\n", count);
  EXPECT_LT(fs::file_size(host("disk/a.btr-wal")), 1024u * 1024u);
  disk.fill();
  const std::int16_t closed = f.close();
  if (logLeft(host("disk/a.btr"))) EXPECT_NE(closed, 0) << "the checkpoint failed, the close may not say 0";
  else
    EXPECT_EQ(closed, 0);

  EXPECT_EQ(create("disk\\b.btr", kDef), 18);
  ASSERT_EQ(f.open("disk\\a.btr"), 0) << "a full disk is read";
  std::int16_t end = 0;
  EXPECT_EQ(walk(f, end), expected(count));
  EXPECT_EQ(end, 9);
  EXPECT_EQ(f.insert(rec(count)), 18);
  f.close();
  ASSERT_EQ(c.open("disk\\c.btr"), 0) << "a closed file opens on a full disk";
  EXPECT_EQ(walk(c, end), expected(50));
  EXPECT_EQ(c.insert(rec(50)), 18);
  c.close();
  ASSERT_EQ(c.open("disk\\z.btr"), 0) << "a file of the second format opens on a full disk";
  EXPECT_EQ(walk(c, end), expected(50));
  EXPECT_EQ(c.insert(rec(50)), 18);
  c.close();
  disk.unmount();
}

// A disk with room to open an older file but not to bring it up to date
// (its log would hold every page once more): the file is read as it stands
// and stays whole in its format; with room again it is brought up to date.
TEST_F(Media, AnOlderFileWithoutRoomToBeBroughtUpToDateIsReadAndStaysWhole) {
  if (!disk.tmpfs(dir(), 4096)) GTEST_SKIP() << disk.why;
  for (int format : {1, 2}) {
    SCOPED_TRACE(format);
    ASSERT_EQ(create("disk\\alt.btr", kDef), 0);
    {
      File f;
      ASSERT_EQ(f.open("disk\\alt.btr"), 0);
      ASSERT_EQ(BTRCALL(B_BEGIN_TRANSACTION, nullptr, nullptr, nullptr, nullptr, 0, 0), 0);
      for (std::int32_t n = 0; n < 12000; ++n) ASSERT_EQ(f.insert(rec(n)), 0);
      ASSERT_EQ(BTRCALL(B_END_TRANSACTION, nullptr, nullptr, nullptr, nullptr, 0, 0), 0);
      ASSERT_EQ(f.close(), 0);
    }
    if (format == 1)
      toFirstFormat(host("disk/alt.btr"));
    else
      toSecondFormat(host("disk/alt.btr"));
    const auto size = fs::file_size(host("disk/alt.btr"));
    ASSERT_LT(2 * size, 3500u * 1024u) << "room for the file's log in the test";
    // Room for the WAL index and a little log, not for a copy of the pages.
    disk.fill();
    fs::resize_file(host("disk/fuellung"), fs::file_size(host("disk/fuellung")) - 256 * 1024);
    const auto room = fs::space(dir()).available;
    {
      File f;
      ASSERT_EQ(f.open("disk\\alt.btr"), 0);
      EXPECT_GT(fs::space(dir()).available + 64 * 1024, room) << "the log of the attempt gives its room back";
      std::int16_t end = 0;
      EXPECT_EQ(walk(f, end), expected(12000));
      EXPECT_EQ(end, 9);
      std::string r;
      EXPECT_EQ(f.get(B_STEP_FIRST, r), 0);
      EXPECT_EQ(f.close(), 0);
    }
    {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(host("disk/alt.btr").c_str(), &db), SQLITE_OK);
      sqlite3_stmt* s = nullptr;
      ASSERT_EQ(sqlite3_prepare_v2(db,
                                   "SELECT (SELECT user_version FROM pragma_user_version), count(*),"
                                   " sum(length(data) = 24) FROM rm_rec",
                                   -1, &s, nullptr),
                SQLITE_OK);
      ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
      EXPECT_EQ(sqlite3_column_int(s, 0), format) << "the file stays in its format";
      EXPECT_EQ(sqlite3_column_int(s, 1), 12000);
      EXPECT_EQ(sqlite3_column_int(s, 2), 12000);
      sqlite3_finalize(s);
      sqlite3_close(db);
    }
    fs::remove(host("disk/fuellung"));
    {
      File f;
      ASSERT_EQ(f.open("disk\\alt.btr"), 0);
      std::int16_t end = 0;
      EXPECT_EQ(walk(f, end), expected(12000));
      EXPECT_EQ(f.insert(rec(12000)), 0);
      EXPECT_EQ(f.close(), 0);
    }
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(host("disk/alt.btr") + suffix);
  }
  disk.unmount();
}

// ext4 with 1 KB blocks: the WAL index is mapped memory whose pages are
// 4 KB, and SQLite allocates only one block of each before it maps it. On
// a disk with only a little room left, opening, writing and reading must
// give statuses, never kill the program.
TEST_F(Media, NearlyFullExt4WithSmallBlocksGivesStatusesNotASignal) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting an image needs root";
  if (!disk.ext4(dir(), host("disk.img"), 2048)) GTEST_SKIP() << disk.why;
  ASSERT_EQ(create("disk\\a.btr", kDef), 0);
  {
    File f;
    ASSERT_EQ(f.open("disk\\a.btr"), 0);
    ASSERT_EQ(BTRCALL(B_BEGIN_TRANSACTION, nullptr, nullptr, nullptr, nullptr, 0, 0), 0);
    for (std::int32_t n = 0; n < 500; ++n) ASSERT_EQ(f.insert(rec(n)), 0);
    ASSERT_EQ(BTRCALL(B_END_TRANSACTION, nullptr, nullptr, nullptr, nullptr, 0, 0), 0);
    ASSERT_EQ(f.close(), 0);
  }
  for (int room : {4, 8, 12, 16, 20, 24, 32, 40, 48, 64}) {
    SCOPED_TRACE(::testing::Message() << room << " KB left");
    {
      std::ofstream spare(host("disk/rest"), std::ios::binary);
      spare << std::string(static_cast<std::size_t>(room) * 1024, 'r');
    }
    disk.fill();
    fs::remove(host("disk/rest"));
    ::sync();
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      File g;
      std::int16_t st = g.open("disk\\a.btr");
      std::int16_t end = 0;
      if (st == 0 && (walk(g, end).size() < 500u || end != 9)) st = end ? end : 99;
      if (st == 0) {
        std::int16_t written = g.insert(rec(1000 + room));
        if (written != 0 && written != 18) st = written;
      }
      if (st == 0 && (walk(g, end).size() < 500u || end != 9)) st = end ? end : 99;
      std::int16_t closed = g.close();
      if (st == 0 && closed != 0 && closed != 18) st = closed;
      ::_exit(st);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_FALSE(WIFSIGNALED(status)) << "signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 18) << WEXITSTATUS(status);
    fs::remove(host("disk/fuellung"));
  }
  disk.unmount();
}

// A CD or a write-protected share: files of every format are read as
// they stand, and every write is refused with 46.
TEST_F(Media, ReadOnlyMediumIsRead) {
  if (!disk.tmpfs(dir(), 4096)) GTEST_SKIP() << disk.why;
  for (const char* name : {"disk\\neu.btr", "disk\\zwei.btr", "disk\\alt.btr"}) {
    ASSERT_EQ(create(name, kDef), 0);
    File f;
    ASSERT_EQ(f.open(name), 0);
    for (std::int32_t n = 0; n < 300; ++n) ASSERT_EQ(f.insert(rec(n)), 0);
    ASSERT_EQ(f.close(), 0);
  }
  toSecondFormat(host("disk/zwei.btr"));
  toFirstFormat(host("disk/alt.btr"));
  ASSERT_TRUE(disk.readOnly()) << std::strerror(errno);
  for (const char* name : {"disk\\neu.btr", "disk\\zwei.btr", "disk\\alt.btr"}) {
    SCOPED_TRACE(name);
    File f;
    ASSERT_EQ(f.open(name), 0);
    std::int16_t end = 0;
    EXPECT_EQ(walk(f, end), expected(300));
    EXPECT_EQ(end, 9);
    std::string r;
    EXPECT_EQ(f.get(B_GET_EQUAL, r, 0, le<std::int32_t>(123)), 0);
    EXPECT_EQ(r, rec(123));
    EXPECT_EQ(f.get(B_STEP_FIRST, r), 0);
    EXPECT_EQ(f.update(rec(0)), 46);
    EXPECT_EQ(f.insert(rec(300)), 46);
    EXPECT_EQ(f.close(), 0);
  }
  disk.unmount();
}

// Two programs open a file of an older format at once: one brings it up
// to date, the other waits for it and opens the result.
TEST_F(Media, TwoProgramsOpenAFileOfAnOlderFormatAtOnce) {
  for (int trial = 0; trial < 16; ++trial) {
    const bool first = trial % 2 == 0;
    SCOPED_TRACE(std::to_string(trial) + (first ? ", first format" : ", second format"));
    ASSERT_EQ(create("alt.btr", kDef), 0);
    {
      File f;
      ASSERT_EQ(f.open("alt.btr"), 0);
      ASSERT_EQ(BTRCALL(B_BEGIN_TRANSACTION, nullptr, nullptr, nullptr, nullptr, 0, 0), 0);
      for (std::int32_t n = 0; n < 3000; ++n) ASSERT_EQ(f.insert(rec(n)), 0);
      ASSERT_EQ(BTRCALL(B_END_TRANSACTION, nullptr, nullptr, nullptr, nullptr, 0, 0), 0);
      ASSERT_EQ(f.close(), 0);
    }
    if (first)
      toFirstFormat(host("alt.btr"));
    else
      toSecondFormat(host("alt.btr"));
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    pid_t pids[2];
    for (pid_t& pid : pids) {
      pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        ::close(go[1]);
        char c;
        if (::read(go[0], &c, 1) != 0) ::_exit(97);
        File g;
        std::int16_t st = g.open("alt.btr");
        std::int16_t end = 0;
        if (st == 0 && walk(g, end).size() != 3000u) st = end ? end : 99;
        g.close();
        ::_exit(st);
      }
    }
    ::close(go[0]);
    ::close(go[1]);  // both start now
    for (pid_t pid : pids) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }
  }
}

}  // namespace

// A copy of a folder taken while a program had a file open (its log still
// holds records) and burnt without the WAL index: the log is read too.
TEST_F(Media, ReadOnlyMediumWithALogButNoIndexIsReadWhole) {
  if (!disk.tmpfs(dir(), 4096)) GTEST_SKIP() << disk.why;
  ASSERT_EQ(create("disk\\log.btr", kDef), 0);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    File f;
    if (f.open("disk\\log.btr") != 0) ::_exit(1);
    for (std::int32_t n = 0; n < 40; ++n)
      if (f.insert(rec(n)) != 0) ::_exit(2);
    ::_exit(0);  // killed with its log: nothing brought into the file
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(logLeft(host("disk/log.btr")));
  fs::remove(host("disk/log.btr-shm"));
  ASSERT_TRUE(disk.readOnly()) << std::strerror(errno);
  // The private copy lies in the temporary folder while the file is open.
  const fs::path temp = host("temp");
  fs::create_directories(temp);
  const char* before = std::getenv("TMPDIR");
  const std::string tmpBefore = before ? before : "";
  ::setenv("TMPDIR", temp.c_str(), 1);
  auto entries = [&] { return std::distance(fs::directory_iterator(temp), fs::directory_iterator()); };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    File f;
    ASSERT_EQ(f.open("disk\\log.btr"), 0);
    EXPECT_EQ(entries(), 1);
    std::int16_t end = 0;
    EXPECT_EQ(walk(f, end), expected(40));
    EXPECT_EQ(end, 9);
    EXPECT_EQ(f.insert(rec(40)), 46);
    EXPECT_EQ(f.close(), 0);
    EXPECT_EQ(entries(), 0) << "the private copy is removed on close";
  }
  // No room for the copy: a full disk, and nothing left behind.
  SmallDisk small;
  ASSERT_TRUE(small.tmpfs(temp.string(), 16)) << small.why;
  {
    File f;
    EXPECT_EQ(f.open("disk\\log.btr"), 18);
  }
  EXPECT_EQ(entries(), 0);
  small.unmount();
  if (before) ::setenv("TMPDIR", tmpBefore.c_str(), 1); else ::unsetenv("TMPDIR");
  disk.unmount();
}
