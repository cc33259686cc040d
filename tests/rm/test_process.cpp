// Two processes on one file, and a writer killed part-way through.
#include "tests/rm/rm_helpers.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>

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

TEST_F(Processes, KilledWriterLosesNoAcknowledgedInsert) {
  const std::string def = createBuffer(64, 2, {{1, 4, 0x100, KT_INTEGER}, {5, 8, 0x103, KT_STRING}});
  for (std::size_t killAfter : {1u, 30u, 120u}) {
    ASSERT_EQ(create("kill.btr", def), 0);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = spawn({root, "kill.btr", "loop"}, fds[1]);
    ::close(fds[1]);
    std::vector<std::int32_t> acknowledged;
    std::int32_t n;
    bool killed = false;
    for (;;) {
      ssize_t got = ::read(fds[0], &n, sizeof n);
      if (got != static_cast<ssize_t>(sizeof n)) break;  // end: killed, or the child failed
      acknowledged.push_back(n);
      if (!killed && acknowledged.size() >= killAfter) {
        ::kill(pid, SIGKILL);
        killed = true;
      }
    }
    ::close(fds[0]);
    ASSERT_EQ(exitCode(pid), -1000 - SIGKILL) << "the writer ran until it was killed";
    ASSERT_GE(acknowledged.size(), killAfter);

    File f;
    ASSERT_EQ(f.open("kill.btr"), 0) << killAfter;
    std::string r;
    for (std::int32_t a : acknowledged) EXPECT_EQ(f.get(B_GET_EQUAL, r, 0, le(a)), 0) << a;
    std::int32_t count = 0;
    for (std::int16_t st = f.get(B_STEP_FIRST, r); st == 0; st = f.get(B_STEP_NEXT, r), ++count)
      ASSERT_EQ(numberOf(r), count) << "records in order, none half-written";
    EXPECT_GE(static_cast<std::size_t>(count), acknowledged.size());
    EXPECT_EQ(f.insert(padded(le<std::int32_t>(-1), 64)), 0);
    ASSERT_EQ(f.close(), 0);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(host("kill.btr").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok");
    sqlite3_finalize(s);
    sqlite3_close(db);
  }
}

}  // namespace
