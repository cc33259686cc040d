// Two processes on one file, and a writer killed part-way through.
#include "tests/rm/old_formats.h"
#include "tests/rm/rm_helpers.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <random>
#include <thread>

using namespace rmtest;

namespace {

std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Starts the helper program; its standard output goes to outFd when given.
pid_t spawn(const std::vector<std::string>& args, int outFd = -1) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (outFd >= 0) ::dup2(outFd, 1);
    std::vector<char*> argv;
    std::string program = RM_CHILD;
    argv.push_back(program.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  return pid;
}

int exitCode(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1000 - WTERMSIG(status);
}

class Processes : public RmTest {};

// 24-byte records: number (int32, unique), name (duplicates, modifiable).
const std::string kDef = createBuffer(24, 2, {{1, 4, 0x100, KT_INTEGER}, {5, 10, 0x103, KT_STRING}});
std::string rec(std::int32_t n, const std::string& name) { return padded(le(n) + padded(name, 10), 24); }
std::int32_t numberOf(const std::string& r) {
  std::int32_t n;
  std::memcpy(&n, r.data(), 4);
  return n;
}

TEST_F(Processes, EachSeesTheOthersCommittedChanges) {
  ASSERT_EQ(create("p.btr", kDef), 0);
  File a, b;
  ASSERT_EQ(a.open("p.btr"), 0);
  ASSERT_EQ(b.open("p.btr"), 0);
  for (int n = 1; n <= 5; ++n) ASSERT_EQ(a.insert(rec(n, "name")), 0);
  std::string r;
  ASSERT_EQ(a.get(B_GET_EQUAL, r, 0, le<std::int32_t>(2)), 0);
  ASSERT_EQ(b.get(B_GET_EQUAL, r, 0, le<std::int32_t>(5)), 0);

  auto at = [](std::int32_t n) { return "g" + hex(le(n)); };
  ASSERT_EQ(exitCode(spawn({root, "p.btr", at(2), "d", at(3), "d", "i" + hex(rec(3, "E")), at(1),
                            "u" + hex(rec(1, "Z")), at(5), "d"})),
            0);

  // a goes on from its place at the deleted 2, through what the other process left.
  ASSERT_EQ(a.get(B_GET_NEXT, r, 0), 0);
  EXPECT_EQ(r, rec(3, "E"));
  ASSERT_EQ(a.get(B_GET_NEXT, r, 0), 0);
  EXPECT_EQ(numberOf(r), 4);
  EXPECT_EQ(a.get(B_GET_NEXT, r, 0), 9);
  ASSERT_EQ(a.get(B_GET_EQUAL, r, 0, le<std::int32_t>(1)), 0);
  EXPECT_EQ(r, rec(1, "Z"));
  // b's record was deleted over there.
  EXPECT_EQ(b.update(rec(5, "late")), 80);
  std::vector<std::int32_t> physical;
  for (std::int16_t st = a.get(B_STEP_FIRST, r); st == 0; st = a.get(B_STEP_NEXT, r)) physical.push_back(numberOf(r));
  EXPECT_EQ(physical, (std::vector<std::int32_t>{1, 4, 3}));

  // And the other way round: what this process writes, the other one reads.
  ASSERT_EQ(a.insert(rec(9, "nine")), 0);
  EXPECT_EQ(exitCode(spawn({root, "p.btr", at(9)})), 0);
  EXPECT_EQ(exitCode(spawn({root, "p.btr", at(5)})), 4);
}

// What rm_child's loop inserts as number n: a record of len bytes.
std::string loopRecord(std::int32_t n, std::size_t len) {
  std::string rec(len, '\0');
  for (std::size_t i = 0; i < len; ++i) rec[i] = static_cast<char>((n * 31 + static_cast<int>(i) * 7) & 0xFF);
  std::memcpy(rec.data(), &n, sizeof n);
  return rec;
}

void expectIntact(const std::string& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok");
  sqlite3_finalize(s);
  sqlite3_close(db);
}

// Writers on one file, each inserting numbered records from its own start
// and reporting every insert that returned 0; all are killed once each has
// reported `killAfter`. Returns the numbers reported.
std::vector<std::int32_t> killWriters(const std::string& root, const std::string& file,
                                      const std::vector<std::int32_t>& starts, std::size_t killAfter,
                                      const std::string& command = "loop") {
  struct Writer {
    pid_t pid;
    int fd;
    std::vector<std::int32_t> acknowledged;
    std::string partial;
    bool open = true;
  };
  std::vector<Writer> writers;
  for (std::int32_t start : starts) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    pid_t pid = spawn({root, file, command + std::to_string(start)}, fds[1]);
    ::close(fds[1]);
    writers.push_back({pid, fds[0], {}, {}});
  }
  bool killed = false;
  for (std::size_t open = writers.size(); open > 0;) {
    for (Writer& w : writers) {
      if (!w.open) continue;
      char buf[256];
      ssize_t got = ::read(w.fd, buf, sizeof buf);
      if (got <= 0) {
        w.open = false;
        --open;
        continue;
      }
      w.partial.append(buf, static_cast<std::size_t>(got));
      while (w.partial.size() >= 4) {
        std::int32_t n;
        std::memcpy(&n, w.partial.data(), 4);
        w.acknowledged.push_back(n);
        w.partial.erase(0, 4);
      }
    }
    bool enough = true;
    for (const Writer& w : writers) enough = enough && (w.acknowledged.size() >= killAfter || !w.open);
    if (enough && !killed) {
      for (const Writer& w : writers) ::kill(w.pid, SIGKILL);
      killed = true;
    }
  }
  std::vector<std::int32_t> all;
  for (Writer& w : writers) {
    ::close(w.fd);
    EXPECT_EQ(exitCode(w.pid), -1000 - SIGKILL) << "each writer ran until it was killed";
    EXPECT_GE(w.acknowledged.size(), killAfter);
    all.insert(all.end(), w.acknowledged.begin(), w.acknowledged.end());
  }
  return all;
}

// Every acknowledged insert is there byte for byte; every record there is
// whole; the file takes writes again and is one file once closed.
void expectAcknowledgedThere(const std::string& root, const std::vector<std::int32_t>& acknowledged) {
  File f;
  ASSERT_EQ(f.open("kill.btr"), 0);
  std::string r;
  for (std::int32_t a : acknowledged) {
    ASSERT_EQ(f.get(B_GET_EQUAL, r, 0, le(a)), 0) << a;
    EXPECT_EQ(r, loopRecord(a, 64)) << a;
  }
  std::size_t count = 0;
  for (std::int16_t st = f.get(B_STEP_FIRST, r); st == 0; st = f.get(B_STEP_NEXT, r), ++count)
    ASSERT_EQ(r, loopRecord(numberOf(r), 64)) << "none half-written";
  EXPECT_GE(count, acknowledged.size());
  EXPECT_EQ(f.insert(padded(le<std::int32_t>(-1), 64)), 0);
  ASSERT_EQ(f.close(), 0);
  EXPECT_FALSE(std::filesystem::exists(root + "/kill.btr-wal"));
  EXPECT_FALSE(std::filesystem::exists(root + "/kill.btr-shm"));
  expectIntact(root + "/kill.btr");
}

const std::string kLoopDef = createBuffer(64, 2, {{1, 4, 0x100, KT_INTEGER}, {5, 8, 0x103, KT_STRING}});

TEST_F(Processes, KilledWriterLosesNoAcknowledgedInsert) {
  for (std::size_t killAfter : {1u, 30u, 120u}) {
    SCOPED_TRACE(killAfter);
    ASSERT_EQ(create("kill.btr", kLoopDef), 0);
    std::vector<std::int32_t> acknowledged = killWriters(root, "kill.btr", {0}, killAfter);
    EXPECT_TRUE(std::filesystem::exists(host("kill.btr-wal"))) << "killed in WAL mode, with its log";
    expectAcknowledgedThere(root, acknowledged);
  }
}

// Killed inside a transaction of ten inserts: every transaction whose end
// answered 0 is there, and of the one it was killed in, nothing.
TEST_F(Processes, AWriterKilledInsideATransactionLeavesWholeTransactionsOnly) {
  // Many kills, so that some land between a transaction's inserts.
  for (std::size_t killAfter = 10; killAfter <= 400; killAfter += 13) {
    SCOPED_TRACE(killAfter);
    ASSERT_EQ(create("kill.btr", kLoopDef), 0);
    std::vector<std::int32_t> acknowledged = killWriters(root, "kill.btr", {0}, killAfter, "tloop");
    expectAcknowledgedThere(root, acknowledged);
    File f;
    ASSERT_EQ(f.open("kill.btr"), 0);
    std::vector<std::int32_t> there;
    std::string r;
    for (std::int16_t st = f.get(B_STEP_FIRST, r); st == 0; st = f.get(B_STEP_NEXT, r))
      if (numberOf(r) >= 0) there.push_back(numberOf(r));
    std::sort(there.begin(), there.end());
    ASSERT_EQ(there.size() % 10, 0u) << "no part of a transaction";
    for (std::size_t i = 0; i < there.size(); ++i) ASSERT_EQ(there[i], static_cast<std::int32_t>(i));
    ASSERT_EQ(f.close(), 0);
  }
}

TEST_F(Processes, TwoKilledWritersLoseNoAcknowledgedInsert) {
  for (std::size_t killAfter : {20u, 100u}) {
    SCOPED_TRACE(killAfter);
    ASSERT_EQ(create("kill.btr", kLoopDef), 0);
    std::vector<std::int32_t> acknowledged = killWriters(root, "kill.btr", {0, 1000000}, killAfter);
    expectAcknowledgedThere(root, acknowledged);
  }
}

}  // namespace

namespace {

// Rows of a copy of file (and its log) as SQLite reads them: the format,
// and how many rows are of the old length (24 bytes) and of the new one
// (24 + order + checksum).
struct Forms {
  sqlite3_int64 version = 0, old = 0, current = 0, other = 0;
};
Forms formsOfACopy(const std::string& file, const std::string& copy) {
  namespace fs = std::filesystem;
  Forms out;
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-journal"}) {
    fs::remove(copy + suffix, ec);
    if (fs::exists(file + suffix)) fs::copy_file(file + suffix, copy + suffix, ec);
  }
  sqlite3* db = nullptr;
  if (sqlite3_open(copy.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT (SELECT user_version FROM pragma_user_version), sum(length(data) = 24),"
                           " sum(length(data) = 40), sum(length(data) NOT IN (24, 40)) FROM rm_rec",
                           -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW) {
      out.version = sqlite3_column_int64(s, 0);
      out.old = sqlite3_column_int64(s, 1);
      out.current = sqlite3_column_int64(s, 2);
      out.other = sqlite3_column_int64(s, 3);
    }
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return out;
}

}  // namespace

// A program killed at a random moment while it brings a file of an older
// format up to date: the file is of the old format with every row as it
// was, or of the new one with every row brought over, never a mix; opened
// again it is brought up to date and every record reads back whole.
// (RM_MIGRATION_KILLS=records,trials for a longer run.)
TEST_F(Processes, AProgramKilledWhileItBringsAnOlderFileUpToDateLeavesItWhole) {
  std::int32_t records = 20000;
  int trials = 8;
  if (const char* e = std::getenv("RM_MIGRATION_KILLS")) std::sscanf(e, "%d,%d", &records, &trials);
  namespace fs = std::filesystem;
  auto name = [](std::int32_t n) { return "Feld " + std::to_string(n % 97); };
  std::mt19937 random{std::random_device{}()};
  for (int format : {1, 2}) {
    SCOPED_TRACE(format);
    const std::string vorlage = host("vorlage.btr"), file = host("alt.btr");
    ASSERT_EQ(create("vorlage.btr", kDef), 0);
    {
      File f;
      ASSERT_EQ(f.open("vorlage.btr"), 0);
      ASSERT_EQ(BTRCALL(B_BEGIN_TRANSACTION, nullptr, nullptr, nullptr, nullptr, 0, 0), 0);
      for (std::int32_t n = 0; n < records; ++n) ASSERT_EQ(f.insert(rec(n, name(n))), 0);
      ASSERT_EQ(BTRCALL(B_END_TRANSACTION, nullptr, nullptr, nullptr, nullptr, 0, 0), 0);
      ASSERT_EQ(f.close(), 0);
    }
    if (format == 1)
      toFirstFormat(vorlage);
    else
      toSecondFormat(vorlage);
    // One open that is not killed: how long bringing it up to date takes.
    double full = 0;
    int before = 0, during = 0, after = 0;
    for (int trial = -1; trial < trials; ++trial) {
      SCOPED_TRACE(trial);
      for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file + suffix);
      fs::copy_file(vorlage, file);
      int done[2];
      ASSERT_EQ(::pipe(done), 0);
      auto start = std::chrono::steady_clock::now();
      pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        ::close(done[0]);
        File g;
        std::int16_t st = g.open("alt.btr");
        if (::write(done[1], &st, sizeof st) != sizeof st) ::_exit(98);
        if (trial < 0) ::_exit(st);
        ::pause();  // killed
        ::_exit(99);
      }
      ::close(done[1]);
      std::int16_t opened = -1;
      if (trial < 0) {
        ASSERT_EQ(::read(done[0], &opened, sizeof opened), static_cast<ssize_t>(sizeof opened));
        ASSERT_EQ(exitCode(pid), 0);
        full = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      } else {
        const double delay = std::uniform_real_distribution<double>(0, 1.2 * full)(random);
        std::this_thread::sleep_until(start + std::chrono::duration<double>(delay));
        ::kill(pid, SIGKILL);
        ASSERT_EQ(exitCode(pid), -1000 - SIGKILL);
        const bool reported = ::read(done[0], &opened, sizeof opened) == static_cast<ssize_t>(sizeof opened);
        EXPECT_TRUE(!reported || opened == 0) << opened;
        Forms forms = formsOfACopy(file, host("kopie.btr"));
        EXPECT_EQ(forms.other, 0);
        if (forms.version == 3) {
          EXPECT_EQ(forms.current, records);
          EXPECT_EQ(forms.old, 0);
          ++(reported ? after : during);
        } else {
          EXPECT_EQ(forms.version, format);
          EXPECT_EQ(forms.old, records);
          EXPECT_EQ(forms.current, 0);
          EXPECT_FALSE(reported) << "an open that answered 0 left the file of the old format";
          ++before;
        }
      }
      ::close(done[0]);
      // Opened again: brought up to date (or checked), every record whole.
      File f;
      ASSERT_EQ(f.open("alt.btr"), 0);
      std::string r;
      std::int32_t n = 0;
      std::int16_t st = 0;
      for (st = f.get(B_STEP_FIRST, r); st == 0 && n < records; st = f.get(B_STEP_NEXT, r), ++n)
        if (r != rec(n, name(n))) break;
      EXPECT_EQ(n, records);
      EXPECT_EQ(st, 9);
      std::int32_t alongNames = 0;
      for (st = f.get(B_GET_FIRST, r, 1); st == 0; st = f.get(B_GET_NEXT, r, 1)) ++alongNames;
      EXPECT_EQ(alongNames, records);
      EXPECT_EQ(st, 9);
      ASSERT_EQ(f.close(), 0);
      ASSERT_EQ(formsOfACopy(file, host("kopie.btr")).current, records);
    }
    std::cout << "format " << format << ": " << records << " records, brought up to date in " << full
              << " s; killed before the new format was there " << before << ", once it was there " << during
              << ", after the open answered " << after << "\n";
  }
}
