// The record manager over SQLite.
//
// Each data file is one SQLite database in WAL mode with synchronous=FULL:
// a call that returned 0 is on disk. When the last connection to a file
// closes, SQLite checkpoints the log and removes it, so a file that no
// program has open is one file that can be copied as it stands. Table
// rm_file holds the file definition as it was given at create and the
// file's checksum salt; table rm_rec holds one row per record: seq
// (insertion order, never reused) is the physical order, data the record's
// exact bytes, c its checksum (of salt, seq, bytes and arrival orders), and
// per key N the columns kN
// (order-preserving encoding of the key value) and oN (arrival order among
// equal values of a key that allows duplicates, drawn from
// rm_file.next_order so that no value is ever used twice). Since the third
// format the checksum and the orders travel in data behind the record's
// bytes (record, then the order of each key with duplicates, then the
// checksum, eight bytes each), so that a read takes only seq and data; c
// is then empty, and the oN columns are there for the indexes.
//
// A position block keeps its place as values (key value, arrival order,
// seq) and, while the file is unchanged, the statement that reached it, so
// that next, previous and step cost one statement step. The WAL index
// header in shared memory changes with every commit of any connection; a
// kept statement is used only while the header is the one read before it
// started, so every call sees what other position blocks and programs
// committed. A kept statement unused for half a second is ended (it holds
// a read snapshot that other programs' checkpoints cannot pass).
//
// The log is checkpointed into the file every kCheckpointPages pages and
// kept to kLogLimit bytes, so that it never holds much of the disk. The
// WAL index (-shm) is mapped memory: every page of it is allocated on the
// disk before SQLite maps it, so that a full disk is 18, never a SIGBUS.
// A file on a read-only medium or folder is opened for reading only.
//
// Damage is a status: every record read is checked against its checksum
// (2), the index entry that a seek reached it by against the record, along
// a key with duplicates every entry a walk passes, on a step every key
// column of the row; a walk that does not move on gives 2, a get equal that
// misses checks the entry before the place it came to, a seek from a bound
// the entry beside the record it came to, and a file that a killed program
// left with a log is checked when it is opened (30).
#include "platform/rm/btrcall.h"

#include "platform/dos/dos.h"
#include "platform/rm/filedef.h"

#include <dirent.h>
#include <fcntl.h>
#include <time.h>
#include <pthread.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#define XXH_DISPATCH_DISABLE_REPLACE
#include <xxh_x86dispatch.h>
#include <xxhash.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using rm::FileDef;
using rm::Key;

constexpr std::uint32_t kMagic = 0x4D525651;  // "QVRM" at the start of an open position block
constexpr int kApplicationId = 0x5156524D;   // marks our databases
constexpr int kFormatVersion = 3;            // 1: without checksums, 2: checksum and orders in columns
constexpr int kBusyTimeoutMs = 5000;
constexpr std::size_t kShmHeader = 48;       // first copy of the WAL index header
constexpr int kCheckpointPages = 64;         // log pages after which a commit checkpoints
constexpr int kLogLimit = 512 * 1024;        // bytes the log is cut back to after a checkpoint
constexpr int kIndexedSteps = 16;            // steps along a get's statement before a walk's own


struct PosHeader {
  std::uint32_t magic;
  std::uint32_t slot;
  std::uint32_t generation;
};

// Statements per key and per file, prepared on first use. The key walks
// run on from where they start; a get reads its first row.
// kUpAt and kDownAt go on from the position itself, without the key column.
enum KeyQuery { kUpFrom, kUpAbove, kUpAfter, kUpAll, kDownFrom, kDownBelow, kDownBefore, kDownAll, kUpAt, kDownAt,
                kKeyQueries };
enum FileQuery { fUp, fDown, fBySeq, fNextSeq, fInsert, fUpdate, fDelete, fCount, fTakeOrder, fBegin, fCommit,
                 fRollback, kFileQueries };

struct Handle {
  sqlite3* db = nullptr;
  pid_t pid = 0;
  std::uint32_t generation = 0;
  dev_t dev = 0;
  ino_t ino = 0;
  FileDef def;
  std::uint32_t salt = 0;
  // The format the file is read in: older ones are brought up to date when
  // opened, and read as they are when that cannot be done.
  int format = kFormatVersion;
  std::size_t duplicateKeys = 0;  // keys that allow duplicates
  std::string scratch;            // a record with its orders and checksum, as it is written
  std::vector<sqlite3_stmt*> statements;

  // Logical position: key path, encoded value and arrival order of the
  // record last reached along it (key < 0: none).
  int key = -1;
  std::string keyEncoded;
  sqlite3_int64 keyOrder = 0;
  // Physical position: seq of the record last reached by any operation.
  bool physical = false;
  sqlite3_int64 physicalSeq = 0;
  // The record that update and delete act on (-1: none).
  sqlite3_int64 current = -1;

  // The statement that reached the position, kept while the file is
  // unchanged: along key walkKey (-1: physical order), upwards or not.
  sqlite3_stmt* walk = nullptr;
  int walkKey = -1;
  bool walkUp = true;
  const volatile unsigned char* shm = nullptr;  // WAL index header, null: no statement is kept
  unsigned char walkHeader[kShmHeader] = {};
  std::int64_t walkUsed = 0;  // nowMs() when the kept statement was last used
  bool walkIndexed = false;   // the kept statement reads its key column from the index
  int walkSteps = 0;          // steps taken on it since it started

  bool readOnly = false;       // opened for reading only (a read-only medium or folder)
  bool inTransaction = false;  // this file's part of the process's transaction is open
  std::int16_t lost = 0;       // the status with which that part was lost (0: not lost)
  std::vector<sqlite3_int64> orders;  // scratch: a record's orders on keys with duplicates
  std::string copyDir;  // the private copy a read-only file with a log is read from, removed on close

  Handle() = default;
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (walk) sqlite3_reset(walk);
    for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
    if (db) {
      if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close_v2(db);
    }
    if (!copyDir.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(copyDir, ec);
    }
  }
};

std::mutex g_mutex;
std::vector<std::unique_ptr<Handle>> g_handles;

// A kept statement holds a read snapshot of its file, which other
// programs' checkpoints cannot pass. One left unused for kIdle is ended by
// a background thread, so that an idle program does not hold the log.
constexpr std::int64_t kIdleMs = 500;
struct Sweeper {
  std::mutex m;  // guards the waits
  std::condition_variable cv;
  std::atomic<bool> running{false};
  std::atomic<bool> pending{false};  // a statement was kept since the last sweep
  bool stop = false;
  ~Sweeper() {
    std::unique_lock<std::mutex> l(m);
    stop = true;
    cv.notify_all();
    cv.wait_for(l, std::chrono::seconds(2), [this] { return !running.load(); });
  }
};

// Milliseconds of a coarse monotonic clock: cheap enough for every call.
std::int64_t nowMs() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}
// Destroyed before the handles, so the thread has stopped when they close.
Sweeper g_sweeper;

// This process's id, kept up to date across fork (getpid is a system call).
std::atomic<pid_t> g_pid{0};
pid_t ownPid() {
  if (pid_t pid = g_pid.load(std::memory_order_acquire)) return pid;
  static std::once_flag once;
  std::call_once(once, [] {
    g_pid = ::getpid();
    ::pthread_atfork(
        [] {
          g_mutex.lock();
          g_sweeper.m.lock();
        },
        [] {
          g_sweeper.m.unlock();
          g_mutex.unlock();
        },
        [] {
          g_pid = ::getpid();
          g_sweeper.running.store(false);  // the thread stayed in the parent
          g_sweeper.m.unlock();
          g_mutex.unlock();
        });
  });
  return g_pid.load();
}
unsigned g_maxPageCount = 0;
long g_writesLeft = -1;     // tests: writes that still succeed, -1 for no limit
long g_failingWrites = -1;  // tests: then writes that fail, -1 for all
bool g_transaction = false;
long g_commits = 0;  // transactions ended with a commit

// Resets a statement that is not kept when the call is done with it.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
  ~StatementUse() {
    if (s_) {
      sqlite3_reset(s_);
      sqlite3_clear_bindings(s_);
    }
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* s_;
};

std::int16_t mapError(int rc, bool writing) {
  (void)writing;
  // The WAL index could not be grown: no room on the disk.
  if (rc == SQLITE_IOERR_SHMSIZE) return ST_DISK_FULL;
  switch (rc & 0xFF) {
    case SQLITE_FULL: return ST_DISK_FULL;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: return ST_NOT_A_DATA_FILE;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ST_FILE_LOCKED;  // another program is busy with the file
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return ST_ACCESS_DENIED;
    case SQLITE_CONSTRAINT: return ST_DUPLICATE;
    default: return ST_IO_ERROR;
  }
}

std::int16_t mapErrno(int err, std::int16_t otherwise) {
  switch (err) {
    case ENOSPC:
    case EDQUOT: return ST_DISK_FULL;
    case EACCES:
    case EPERM:
    case EROFS: return ST_ACCESS_DENIED;
    case ENAMETOOLONG: return ST_BAD_FILE_NAME;
    default: return otherwise;
  }
}

// The status of a failed call on db: a failure for want of space is 18,
// whatever SQLite made of it.
std::int16_t dbStatus(sqlite3* db, int rc, bool writing) {
  int err = db ? sqlite3_system_errno(db) : 0;
  if ((rc & 0xFF) == SQLITE_IOERR && (err == ENOSPC || err == EDQUOT)) return ST_DISK_FULL;
  return mapError(rc, writing);
}

// SQLite grows the WAL index by writing one byte at the end of each new
// 4 KB page of the -shm file and then maps it. On a file system with
// smaller blocks the rest of the page stays a hole, and a store into it on
// a full disk is a SIGBUS. Such a write allocates its whole page first and
// fails with ENOSPC when it cannot.
using PwriteCall = ssize_t (*)(int, const void*, size_t, off_t);
using WriteCall = ssize_t (*)(int, const void*, size_t);
PwriteCall g_pwrite = nullptr;
PwriteCall g_pwrite64 = nullptr;
WriteCall g_write = nullptr;
constexpr off_t kShmPage = 4096;

bool allocatePage(int fd, off_t offset, std::size_t count) {
  if (count != 1 || offset % kShmPage != kShmPage - 1) return true;
  int err = ::posix_fallocate(fd, offset - (kShmPage - 1), kShmPage);
  if (err == ENOSPC || err == EDQUOT) {
    errno = err;
    return false;
  }
  return true;
}
ssize_t allocatingPwrite(int fd, const void* buf, size_t count, off_t offset) {
  return allocatePage(fd, offset, count) ? g_pwrite(fd, buf, count, offset) : -1;
}
ssize_t allocatingPwrite64(int fd, const void* buf, size_t count, off_t offset) {
  return allocatePage(fd, offset, count) ? g_pwrite64(fd, buf, count, offset) : -1;
}
ssize_t allocatingWrite(int fd, const void* buf, size_t count) {
  if (count == 1) {
    off_t at = ::lseek(fd, 0, SEEK_CUR);
    if (at >= 0 && !allocatePage(fd, at, count)) return -1;
  }
  return g_write(fd, buf, count);
}

void installAllocatingWrites() {
  static std::once_flag once;
  std::call_once(once, [] {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs || vfs->iVersion < 3 || !vfs->xGetSystemCall || !vfs->xSetSystemCall) return;
    g_pwrite = reinterpret_cast<PwriteCall>(vfs->xGetSystemCall(vfs, "pwrite"));
    g_pwrite64 = reinterpret_cast<PwriteCall>(vfs->xGetSystemCall(vfs, "pwrite64"));
    g_write = reinterpret_cast<WriteCall>(vfs->xGetSystemCall(vfs, "write"));
    if (g_pwrite)
      vfs->xSetSystemCall(vfs, "pwrite", reinterpret_cast<sqlite3_syscall_ptr>(allocatingPwrite));
    if (g_pwrite64)
      vfs->xSetSystemCall(vfs, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(allocatingPwrite64));
    if (g_write) vfs->xSetSystemCall(vfs, "write", reinterpret_cast<sqlite3_syscall_ptr>(allocatingWrite));
  });
}

std::string col(char c, int n) { return std::string(1, c) + std::to_string(n); }

// Checksum of a record: its bytes, hashed with a seed made of the file's
// salt and the record's seq, then its arrival orders on the keys that
// allow duplicates.
// The orders are hashed as 64-bit numbers in the machine's byte order.
std::uint64_t checksum(std::uint32_t salt, sqlite3_int64 seq, const void* data, std::size_t length,
                       const void* orders, std::size_t orderBytes) {
  XXH64_hash_t seed = (XXH64_hash_t{salt} << 32) ^ (static_cast<XXH64_hash_t>(seq) * 0x9E3779B97F4A7C15ULL);
  // The dispatching variant picks the widest vector unit at run time; its
  // value is the same as the plain function's.
  XXH64_hash_t c = XXH3_64bits_withSeed_dispatch(data, length, seed);
  if (orderBytes) c = XXH3_64bits_withSeed_dispatch(orders, orderBytes, c);
  return c;
}
std::uint64_t checksum(std::uint32_t salt, sqlite3_int64 seq, const void* data, std::size_t length,
                       const std::vector<sqlite3_int64>& orders) {
  return checksum(salt, seq, data, length, orders.data(), orders.size() * sizeof(sqlite3_int64));
}

// A record as the third format stores it: its bytes, the orders, the checksum.
void embed(std::string& out, std::uint32_t salt, sqlite3_int64 seq, const void* data, std::size_t length,
           const std::vector<sqlite3_int64>& orders, const std::uint64_t* given = nullptr) {
  out.assign(static_cast<const char*>(data), length);
  out.append(reinterpret_cast<const char*>(orders.data()), orders.size() * sizeof(sqlite3_int64));
  std::uint64_t c = given ? *given : checksum(salt, seq, data, length, orders);
  out.append(reinterpret_cast<const char*>(&c), sizeof c);
}

// Every key's column, and its order where the key allows duplicates (the
// order is 0 on the others), after the columns a statement starts with.
std::string allKeyColumns(const FileDef& def) {
  std::string s;
  for (std::size_t n = 0; n < def.keys.size(); ++n) {
    s += ", " + col('k', static_cast<int>(n));
    if (def.keys[n].duplicates) s += ", " + col('o', static_cast<int>(n));
  }
  return s;
}

// The checksum column as statements read it: a file of the first format
// that could not be brought up to date has none.
std::string checksumColumn(int format) { return format >= 2 ? "c" : "NULL"; }

// What a read takes of a row: seq, data, then (before the third format)
// checksum and the order of every key that allows duplicates (the checksum
// covers them), then the key columns that are checked against the record:
// key n's along key n (read from its index), every key's from the row
// itself for a step and for the check of a whole file (kAllKeys), none
// where a walk goes on from its own place (kNoKey: the walk's place is the
// key the record itself gives). In the third format a key column comes
// with its order column where the key allows duplicates.
constexpr int kAllKeys = -2;
constexpr int kNoKey = -1;
std::string rowColumns(const FileDef& def, int format, int n) {
  if (format >= 3) {
    std::string s = "seq, data";
    for (std::size_t m = 0; m < def.keys.size(); ++m) {
      if (n != kAllKeys && static_cast<int>(m) != n) continue;
      s += ", " + col('k', static_cast<int>(m));
      if (def.keys[m].duplicates) s += ", " + col('o', static_cast<int>(m));
    }
    return s;
  }
  std::string s = "seq, data, " + checksumColumn(format);
  for (std::size_t m = 0; m < def.keys.size(); ++m)
    if (def.keys[m].duplicates) s += ", " + col('o', static_cast<int>(m));
  if (n >= 0) s += ", " + col('k', n);
  if (n == kAllKeys)
    for (std::size_t m = 0; m < def.keys.size(); ++m) s += ", " + col('k', static_cast<int>(m));
  return s;
}

std::string keyQuerySql(const FileDef& def, int format, int q, int n) {
  const std::string k = col('k', n), o = col('o', n);
  const bool dup = def.keys[static_cast<std::size_t>(n)].duplicates;
  const bool at = q == kUpAt || q == kDownAt;
  const std::string sel = "SELECT " + rowColumns(def, format, at ? kNoKey : n) + " FROM rm_rec ";
  const std::string up = dup ? " ORDER BY " + k + ", " + o : " ORDER BY " + k;
  const std::string down = dup ? " ORDER BY " + k + " DESC, " + o + " DESC" : " ORDER BY " + k + " DESC";
  switch (q) {
    case kUpFrom: return sel + "WHERE " + k + " >= ?1" + up;
    case kUpAbove: return sel + "WHERE " + k + " > ?1" + up;
    case kUpAfter: return sel + (dup ? "WHERE (" + k + ", " + o + ") > (?1, ?2)" : "WHERE " + k + " > ?1") + up;
    case kUpAll: return sel + up;
    case kDownFrom: return sel + "WHERE " + k + " <= ?1" + down;
    case kDownBelow: return sel + "WHERE " + k + " < ?1" + down;
    case kDownBefore:
      return sel + (dup ? "WHERE (" + k + ", " + o + ") < (?1, ?2)" : "WHERE " + k + " < ?1") + down;
    case kDownAll: return sel + down;
    case kUpAt: return sel + "WHERE " + k + " >= ?1" + up;
    case kDownAt: return sel + "WHERE " + k + " <= ?1" + down;
    default: return "";
  }
}

std::string fileQuerySql(const FileDef& def, int format, int q) {
  const int keys = static_cast<int>(def.keys.size());
  const bool checksums = format >= 2;
  std::string s;
  switch (q) {
    case fUp: return "SELECT " + rowColumns(def, format, kAllKeys) + " FROM rm_rec WHERE seq > ?1 ORDER BY seq";
    case fDown:
      return "SELECT " + rowColumns(def, format, kAllKeys) + " FROM rm_rec WHERE seq < ?1 ORDER BY seq DESC";
    case fBySeq:
      s = "SELECT data";
      for (int n = 0; n < keys; ++n) s += ", " + col('k', n) + ", " + col('o', n);
      return s + " FROM rm_rec WHERE seq = ?1";
    case fNextSeq:
      return "SELECT max(coalesce((SELECT seq FROM sqlite_sequence WHERE name = 'rm_rec'), 0),"
             " coalesce((SELECT max(seq) FROM rm_rec), 0)) + 1";
    case fInsert: {
      s = checksums ? "INSERT INTO rm_rec(seq, data, c" : "INSERT INTO rm_rec(seq, data";
      std::string v = checksums ? ") VALUES(?1, ?2, ?3" : ") VALUES(?1, ?2";
      for (int n = 0; n < keys; ++n) {
        s += ", " + col('k', n) + ", " + col('o', n);
        v += ", ?" + std::to_string(4 + 2 * n) + ", ?" + std::to_string(5 + 2 * n);
      }
      return s + v + ")";
    }
    case fUpdate:
      s = checksums ? "UPDATE rm_rec SET data = ?2, c = ?3" : "UPDATE rm_rec SET data = ?2";
      for (int n = 0; n < keys; ++n)
        s += ", " + col('k', n) + " = ?" + std::to_string(4 + 2 * n) + ", " + col('o', n) + " = ?" +
             std::to_string(5 + 2 * n);
      return s + " WHERE seq = ?1";
    case fDelete: return "DELETE FROM rm_rec WHERE seq = ?1";
    case fCount: return "SELECT count(*) FROM rm_rec";
    case fTakeOrder: return "UPDATE rm_file SET next_order = next_order + 1 WHERE id = 1 RETURNING next_order - 1";
    case fBegin: return "BEGIN IMMEDIATE";
    case fCommit: return "COMMIT";
    case fRollback: return "ROLLBACK";
    default: return "";
  }
}

int prepare(Handle& h, std::size_t index, const std::string& sql, sqlite3_stmt** out) {
  if (h.statements.size() <= index) h.statements.resize(index + 1, nullptr);
  if (!h.statements[index]) {
    int rc = sqlite3_prepare_v3(h.db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &h.statements[index],
                                nullptr);
    if (rc != SQLITE_OK) {
      sqlite3_finalize(h.statements[index]);
      h.statements[index] = nullptr;
      return rc;
    }
  }
  *out = h.statements[index];
  return SQLITE_OK;
}

int fileStatement(Handle& h, FileQuery q, sqlite3_stmt** out) {
  std::size_t index = static_cast<std::size_t>(q);
  if (index < h.statements.size() && h.statements[index]) {
    *out = h.statements[index];
    return SQLITE_OK;
  }
  return prepare(h, index, fileQuerySql(h.def, h.format, q), out);
}

int keyStatement(Handle& h, KeyQuery q, int n, sqlite3_stmt** out) {
  std::size_t index = kFileQueries + static_cast<std::size_t>(n) * kKeyQueries + q;
  if (index < h.statements.size() && h.statements[index]) {
    *out = h.statements[index];
    return SQLITE_OK;
  }
  return prepare(h, index, keyQuerySql(h.def, h.format, q, n), out);
}

// ---- kept statements ----

void readHeader(const Handle& h, unsigned char* out) {
  std::atomic_thread_fence(std::memory_order_acquire);
  const volatile std::uint64_t* words = reinterpret_cast<const volatile std::uint64_t*>(h.shm);
  for (std::size_t i = 0; i < kShmHeader / 8; ++i) {
    std::uint64_t w = words[i];
    std::memcpy(out + 8 * i, &w, 8);
  }
}

// Ends the kept statement and its read transaction.
void dropWalk(Handle& h) {
  if (h.walk) {
    sqlite3_reset(h.walk);
    sqlite3_clear_bindings(h.walk);
    h.walk = nullptr;
  }
}

// The kept statement, when it walks key n (-1: physical order) in that
// direction and no connection has committed since it started.
sqlite3_stmt* keptWalk(Handle& h, int n, bool up) {
  if (!h.walk) return nullptr;
  if (h.walkKey == n && h.walkUp == up) {
    unsigned char now[kShmHeader];
    readHeader(h, now);
    if (std::memcmp(now, h.walkHeader, kShmHeader) == 0) return h.walk;
  }
  dropWalk(h);
  return nullptr;
}

int followFormat(Handle& h);

// Before a statement that may be kept starts: the header it will be
// compared with. Read first, so that a commit in between only costs a new
// statement, never a missed change.
void startWalk(Handle& h) {
  dropWalk(h);
  if (h.format < kFormatVersion) followFormat(h);
  if (h.shm) readHeader(h, h.walkHeader);
}

void sweep() {
  std::unique_lock<std::mutex> l(g_sweeper.m);
  for (;;) {
    g_sweeper.cv.wait_for(l, std::chrono::milliseconds(kIdleMs), [] { return g_sweeper.stop; });
    if (g_sweeper.stop) break;
    g_sweeper.pending.store(false);
    l.unlock();
    bool kept = false;
    {
      std::lock_guard<std::mutex> lock(g_mutex);
      std::int64_t now = nowMs();
      for (auto& h : g_handles) {
        if (!h || h->pid != ownPid() || !h->walk) continue;
        if (now - h->walkUsed >= kIdleMs)
          dropWalk(*h);
        else
          kept = true;
      }
    }
    l.lock();
    if (kept) continue;
    // Nothing kept: the thread ends, unless a statement was kept meanwhile
    // (keepWalk sets pending before it looks at running).
    g_sweeper.running.store(false);
    if (!g_sweeper.pending.load() || g_sweeper.running.exchange(true)) break;
  }
  if (g_sweeper.stop) g_sweeper.running.store(false);
  g_sweeper.cv.notify_all();
}

void keepWalk(Handle& h, sqlite3_stmt* s, int n, bool up) {
  if (!h.shm) {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return;
  }
  h.walkUsed = nowMs();
  // Kept already: the sweeper has been running since.
  if (h.walk == s && h.walkKey == n && h.walkUp == up) return;
  h.walk = s;
  h.walkKey = n;
  h.walkUp = up;
  g_sweeper.pending.store(true);
  if (!g_sweeper.running.load() && !g_sweeper.running.exchange(true)) std::thread(sweep).detach();
}

// Runs a statement that returns no rows.
int run(Handle& h, FileQuery q) {
  sqlite3_stmt* s = nullptr;
  int rc = fileStatement(h, q, &s);
  if (rc != SQLITE_OK) return rc;
  StatementUse use(s);
  rc = sqlite3_step(s);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A write starts its transaction here; inside the process's transaction
// the file's part stays open until its end.
int begin(Handle& h) {
  dropWalk(h);
  if (h.inTransaction) return SQLITE_OK;
  // The process's transaction holds this file through another block: that
  // lock is not given up before the transaction's end, so waiting is no use.
  for (const auto& other : g_handles)
    if (other && other.get() != &h && other->pid == h.pid && other->dev == h.dev && other->ino == h.ino &&
        other->inTransaction)
      return SQLITE_BUSY;
  int rc = run(h, fBegin);
  // Under the write lock: a file read as it stood may have been brought up
  // to date since, and is then written in its new form.
  if (rc == SQLITE_OK && h.format < kFormatVersion) {
    rc = followFormat(h);
    if (rc != SQLITE_OK) run(h, fRollback);
  }
  if (rc == SQLITE_OK && g_transaction) h.inTransaction = true;
  return rc;
}

// A transaction is atomic over one file: a write to another file while
// the process's transaction holds one is refused (41).
bool otherFileInTransaction(const Handle& h) {
  if (!g_transaction || h.inTransaction) return false;
  for (const auto& other : g_handles)
    if (other && other->pid == h.pid && other->inTransaction && (other->dev != h.dev || other->ino != h.ino))
      return true;
  return false;
}

void rollback(Handle& h) {
  if (h.inTransaction) return;  // the transaction's abort undoes it
  if (!sqlite3_get_autocommit(h.db)) run(h, fRollback);
}

// Commits a single call; on failure it is rolled back.
int commit(Handle& h) {
  if (h.inTransaction) return SQLITE_OK;
  int rc = run(h, fCommit);
  if (rc != SQLITE_OK) rollback(h);
  return rc;
}

int execAll(sqlite3* db, const std::string& sql) {
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

void applyPageLimit(sqlite3* db) {
  std::string n = std::to_string(g_maxPageCount ? g_maxPageCount : 4294967294u);
  execAll(db, "PRAGMA max_page_count = " + n);
}

// Waits for another program's write in steps of a millisecond, so that a
// short gap between its transactions is found; kBusyTimeoutMs in all.
// (SQLite's own wait sleeps up to 100 ms a time and misses such gaps.)
int waitForOthers(void*, int count) {
  thread_local std::chrono::steady_clock::time_point since;
  auto now = std::chrono::steady_clock::now();
  if (count == 0) since = now;
  if (now - since >= std::chrono::milliseconds(kBusyTimeoutMs)) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 1;
}

int configure(sqlite3* db) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_handler(db, waitForOthers, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  int rc = execAll(db, "PRAGMA synchronous = FULL; PRAGMA cell_size_check = ON; PRAGMA wal_autocheckpoint = " +
                           std::to_string(kCheckpointPages) + "; PRAGMA journal_size_limit = " +
                           std::to_string(kLogLimit));
  if (g_maxPageCount) applyPageLimit(db);
  return rc;
}

// WAL mode for a file that is not in it yet (created by an earlier
// version, or a create's new file); true when the file is in WAL mode.
bool walMode(sqlite3* db) {
  sqlite3_stmt* s = nullptr;
  bool wal = false;
  if (sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW) {
    const unsigned char* mode = sqlite3_column_text(s, 0);
    wal = mode && std::strcmp(reinterpret_cast<const char*>(mode), "wal") == 0;
  }
  sqlite3_finalize(s);
  return wal;
}

// The WAL index header that SQLite keeps in shared memory for this file.
const volatile unsigned char* walIndexHeader(sqlite3* db) {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
      !file->pMethods || file->pMethods->iVersion < 2 || !file->pMethods->xShmMap)
    return nullptr;
  void volatile* region = nullptr;
  if (file->pMethods->xShmMap(file, 0, 32768, 0, &region) != SQLITE_OK || !region) return nullptr;
  return static_cast<const volatile unsigned char*>(region);
}

// ---- position blocks ----

Handle* lookup(const void* posBlock) {
  if (!posBlock) return nullptr;
  PosHeader ph;
  std::memcpy(&ph, posBlock, sizeof ph);
  if (ph.magic != kMagic || ph.slot >= g_handles.size()) return nullptr;
  Handle* h = g_handles[ph.slot].get();
  // A block copied into a child process does not carry the connection.
  if (!h || h->generation != ph.generation || h->pid != ownPid()) return nullptr;
  return h;
}

// Closes the block. Its part of the process's transaction is committed,
// and the log is checkpointed into the file: a commit or checkpoint that
// fails gives its status (the file is closed all the same, and what the
// log holds stays there for the next open).
std::int16_t release(void* posBlock) {
  PosHeader ph;
  std::memcpy(&ph, posBlock, sizeof ph);
  std::int16_t status = ST_OK;
  if (Handle* h = lookup(posBlock)) {
    // The other blocks on this file end their kept statements, so that the
    // checkpoint of this close brings the whole log into the file.
    for (auto& other : g_handles)
      if (other && other.get() != h && other->pid == h->pid && other->dev == h->dev && other->ino == h->ino)
        dropWalk(*other);
    dropWalk(*h);
    if (h->inTransaction && !h->lost) {
      int rc = execAll(h->db, "COMMIT");
      if (rc != SQLITE_OK) status = dbStatus(h->db, rc, true);
    }
    if (!sqlite3_get_autocommit(h->db)) execAll(h->db, "ROLLBACK");
    h->inTransaction = false;
    if (!h->readOnly) {
      int rc = sqlite3_wal_checkpoint_v2(h->db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      if (rc != SQLITE_OK && (rc & 0xFF) != SQLITE_BUSY && !status) status = dbStatus(h->db, rc, true);
    }
    g_handles[ph.slot].reset();
  }
  std::memset(posBlock, 0, sizeof ph);
  return status;
}

// Generations start at a random value, so that a block never matches a
// handle it was not opened for, even in another copy of this library.
std::uint32_t nextGeneration() {
  static std::uint32_t generation = std::random_device{}();
  if (++generation == 0) ++generation;
  return generation;
}

void attach(void* posBlock, std::unique_ptr<Handle> h) {
  h->generation = nextGeneration();
  h->pid = ownPid();
  std::size_t slot = 0;
  while (slot < g_handles.size() && g_handles[slot]) ++slot;
  if (slot == g_handles.size()) g_handles.emplace_back();
  g_handles[slot] = std::move(h);
  PosHeader ph{kMagic, static_cast<std::uint32_t>(slot), g_handles[slot]->generation};
  std::memcpy(posBlock, &ph, sizeof ph);
}

bool openHere(dev_t dev, ino_t ino) {
  for (const auto& h : g_handles)
    if (h && h->pid == ownPid() && h->dev == dev && h->ino == ino) return true;
  return false;
}

// ---- paths ----

// The DOS path in a key buffer, ended by a zero byte or a blank within
// keyLen bytes; false when there is none or it does not end in time.
bool pathFromKey(const void* keyBuf, std::uint8_t keyLen, std::string& path) {
  if (!keyBuf) return false;
  const char* p = static_cast<const char*>(keyBuf);
  std::size_t n = 0;
  while (n < keyLen && p[n] != '\0' && p[n] != ' ') ++n;
  if (n == 0 || n == keyLen) return false;
  path.assign(p, n);
  return true;
}

void syncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// A row as a statement gives it, checked.
struct Row {
  sqlite3_int64 seq = 0;
  const unsigned char* data = nullptr;
  std::size_t length = 0;
  unsigned char key[256];  // along a key: its encoding, taken from the record
  std::size_t keyLength = 0;
  sqlite3_int64 order = 0;
};

// ---- open and create ----

// Whether another program has the file open: SQLite's connections hold a
// read lock on its lock bytes while they are open. Call only for a file
// that no connection of this process has open (closing the probe would
// drop that connection's locks).
bool openElsewhere(const std::string& host) {
  int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0x40000000;  // SQLite's pending, reserved and shared bytes
  fl.l_len = 512;
  bool others = ::fcntl(fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
  ::close(fd);
  return others;
}

// Whether a killed program left the file with its log or journal: one is
// there and nobody has the file open.
bool leftUnclean(const std::string& host, const struct stat& st) {
  bool log = false;
  for (const char* suffix : {"-wal", "-journal"}) {
    struct stat ls;
    if (::lstat((host + suffix).c_str(), &ls) == 0 && ls.st_size > 0) log = true;
  }
  return log && !openHere(st.st_dev, st.st_ino) && !openElsewhere(host);
}

int single(sqlite3* db, const char* sql, sqlite3_int64& value) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      value = sqlite3_column_int64(s, 0);
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_NOTADB;
    }
  }
  sqlite3_finalize(s);
  return rc;
}

// Reads and checks what makes the database one of our data files; version
// is its format.
std::int16_t validate(Handle& h, sqlite3_int64& version) {
  int rc = execAll(h.db, "BEGIN");
  if (rc != SQLITE_OK) return mapError(rc, false);
  std::int16_t status = ST_OK;
  sqlite3_int64 appId = 0, foreign = 0;
  // The first read also checks the header and the file's size against it.
  rc = single(h.db, "PRAGMA application_id", appId);
  if (rc == SQLITE_OK) rc = single(h.db, "PRAGMA user_version", version);
  if (rc == SQLITE_OK)
    rc = single(h.db, "SELECT count(*) FROM sqlite_schema WHERE type IN ('trigger', 'view')", foreign);
  if (rc != SQLITE_OK) {
    status = (rc & 0xFF) == SQLITE_ERROR ? static_cast<std::int16_t>(ST_NOT_A_DATA_FILE) : mapError(rc, false);
  } else if (appId != kApplicationId || version < 1 || version > kFormatVersion || foreign != 0) {
    status = ST_NOT_A_DATA_FILE;
  } else {
    sqlite3_stmt* s = nullptr;
    status = ST_NOT_A_DATA_FILE;
    std::string sql = version == 1 ? "SELECT definition, next_order FROM rm_file WHERE id = 1"
                                   : "SELECT definition, next_order, salt FROM rm_file WHERE id = 1";
    if (sqlite3_prepare_v2(h.db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
      rc = sqlite3_step(s);
      if (rc == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_BLOB) {
        const auto* block = static_cast<const unsigned char*>(sqlite3_column_blob(s, 0));
        std::size_t length = static_cast<std::size_t>(sqlite3_column_bytes(s, 0));
        if (rm::parseFileDef(block, length, h.def) == 0 && h.def.block.size() == length) status = ST_OK;
        if (version != 1) h.salt = static_cast<std::uint32_t>(sqlite3_column_int64(s, 2));
      } else if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        status = mapError(rc, false);
      }
    }
    sqlite3_finalize(s);
    if (status == ST_OK) {
      // Every column the statements use must be there.
      std::string probe = version == 1 ? "SELECT seq, data" : "SELECT seq, data, c";
      for (std::size_t n = 0; n < h.def.keys.size(); ++n)
        probe += ", " + col('k', static_cast<int>(n)) + ", " + col('o', static_cast<int>(n));
      probe += " FROM rm_rec LIMIT 0";
      s = nullptr;
      if (sqlite3_prepare_v2(h.db, probe.c_str(), -1, &s, nullptr) != SQLITE_OK) status = ST_NOT_A_DATA_FILE;
      sqlite3_finalize(s);
    }
  }
  execAll(h.db, "COMMIT");
  if (!sqlite3_get_autocommit(h.db)) execAll(h.db, "ROLLBACK");
  return status;
}

std::uint32_t newSalt() {
  static std::mt19937 random{std::random_device{}()};
  return static_cast<std::uint32_t>(random());
}

// Brings a file of an older format up to date in one transaction: the
// first gets a salt and a checksum for every record, and every record then
// takes its orders and checksum into its data (a checksum moves as it is,
// so that a damaged record stays damage). Another program may have done it
// while this one waited for the file: then its result is opened. A file
// that cannot be written, or not for want of room, stays as it is and is
// read in its format.
std::int16_t bringUpToDate(Handle& h, sqlite3_int64 version) {
  int rc = execAll(h.db, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK) {
    rc = single(h.db, "PRAGMA user_version", version);
    if (rc == SQLITE_OK && version == kFormatVersion) {
      sqlite3_int64 salt = 0;
      rc = single(h.db, "SELECT salt FROM rm_file WHERE id = 1", salt);
      if (rc == SQLITE_OK) rc = execAll(h.db, "COMMIT");
      if (rc == SQLITE_OK) {
        h.salt = static_cast<std::uint32_t>(salt);
        h.format = kFormatVersion;
        return ST_OK;
      }
      if (!sqlite3_get_autocommit(h.db)) execAll(h.db, "ROLLBACK");
      return mapError(rc, false);
    }
    if (rc == SQLITE_OK && version != 1 && version != 2) rc = SQLITE_NOTADB;
  }
  const bool first = version == 1;
  std::uint32_t salt = h.salt;
  if (rc == SQLITE_OK && first) {
    salt = newSalt();
    rc = execAll(h.db, "ALTER TABLE rm_rec ADD COLUMN c INTEGER;"
                       "ALTER TABLE rm_file ADD COLUMN salt INTEGER NOT NULL DEFAULT 0;"
                       "UPDATE rm_file SET salt = " + std::to_string(salt));
  }
  if (rc == SQLITE_OK && !first) {
    sqlite3_int64 stored = 0;
    rc = single(h.db, "SELECT salt FROM rm_file WHERE id = 1", stored);
    salt = static_cast<std::uint32_t>(stored);
  }
  if (rc == SQLITE_OK) rc = execAll(h.db, "PRAGMA user_version = " + std::to_string(kFormatVersion));
  sqlite3_stmt* read = nullptr;
  sqlite3_stmt* write = nullptr;
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(h.db, ("SELECT seq, data, c" + allKeyColumns(h.def) + " FROM rm_rec").c_str(), -1,
                            &read, nullptr);
  std::vector<sqlite3_int64> orders;
  std::string data;
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(h.db, "UPDATE rm_rec SET data = ?1, c = NULL WHERE seq = ?2", -1, &write, nullptr);
  while (rc == SQLITE_OK) {
    rc = sqlite3_step(read);
    if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
      break;
    }
    if (rc != SQLITE_ROW) break;
    sqlite3_int64 seq = sqlite3_column_int64(read, 0);
    orders.clear();
    for (int n = 0, at = 3; n < static_cast<int>(h.def.keys.size()); ++n, ++at)
      if (h.def.keys[static_cast<std::size_t>(n)].duplicates) orders.push_back(sqlite3_column_int64(read, ++at));
    const std::uint64_t c = static_cast<std::uint64_t>(sqlite3_column_int64(read, 2));
    embed(data, salt, seq, sqlite3_column_blob(read, 1), static_cast<std::size_t>(sqlite3_column_bytes(read, 1)),
          orders, first ? nullptr : &c);
    sqlite3_bind_blob(write, 1, data.data(), static_cast<int>(data.size()), SQLITE_STATIC);
    sqlite3_bind_int64(write, 2, seq);
    rc = sqlite3_step(write);
    sqlite3_reset(write);
    rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
  }
  sqlite3_finalize(read);
  sqlite3_finalize(write);
  if (rc == SQLITE_OK) rc = execAll(h.db, "COMMIT");
  if (rc == SQLITE_OK) {
    h.salt = salt;
    h.format = kFormatVersion;
    return ST_OK;
  }
  const std::int16_t failed = dbStatus(h.db, rc, true);
  if (!sqlite3_get_autocommit(h.db)) execAll(h.db, "ROLLBACK");
  int base = rc & 0xFF;
  if (base == SQLITE_READONLY || base == SQLITE_PERM || base == SQLITE_CANTOPEN || base == SQLITE_BUSY ||
      failed == ST_DISK_FULL) {
    // The attempt's pages stay in the log after the rollback: it is cut
    // back, so that the disk has the room it had before (not waiting for
    // other programs' reads: then the log stays as it is).
    if (failed == ST_DISK_FULL) {
      sqlite3_busy_handler(h.db, nullptr, nullptr);
      sqlite3_wal_checkpoint_v2(h.db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
      sqlite3_busy_handler(h.db, waitForOthers, nullptr);
    }
    h.format = static_cast<int>(version);
    if (first) h.salt = 0;
    return ST_OK;
  }
  return mapError(rc, true);
}

// A file read in an older format as it stood may have been brought up to
// date by another program since: the handle then reads and writes the new
// format (its statements are made anew). Before a write this runs under
// the write lock, so that no record goes in in a form the file has left.
int followFormat(Handle& h) {
  if (h.format >= kFormatVersion) return SQLITE_OK;
  sqlite3_int64 version = 0, salt = 0;
  int rc = single(h.db, "PRAGMA user_version", version);
  if (rc != SQLITE_OK || version == h.format) return rc;
  if (version != kFormatVersion) return SQLITE_NOTADB;
  rc = single(h.db, "SELECT salt FROM rm_file WHERE id = 1", salt);
  if (rc != SQLITE_OK) return rc;
  dropWalk(h);
  for (sqlite3_stmt*& s : h.statements) {
    sqlite3_finalize(s);
    s = nullptr;
  }
  h.salt = static_cast<std::uint32_t>(salt);
  h.format = kFormatVersion;
  return SQLITE_OK;
}

// Full check of a file that a killed program left: SQLite's quick check,
// then every record against its checksum and its keys.
std::int16_t takeRow(Handle& h, sqlite3_stmt* s, int n, Row& row, bool indexed = true);

std::int16_t checkWhole(Handle& h) {
  sqlite3_stmt* s = nullptr;
  bool good = sqlite3_prepare_v2(h.db, "PRAGMA quick_check", -1, &s, nullptr) == SQLITE_OK &&
              sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0) &&
              std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok") == 0 &&
              sqlite3_step(s) == SQLITE_DONE;
  sqlite3_finalize(s);
  if (!good) return ST_NOT_A_DATA_FILE;
  std::string sql = "SELECT " + rowColumns(h.def, h.format, kAllKeys) + " FROM rm_rec ORDER BY seq";
  if (sqlite3_prepare_v2(h.db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    return ST_NOT_A_DATA_FILE;
  }
  Row row;
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW)
    if (takeRow(h, s, kAllKeys, row) != ST_OK) break;
  sqlite3_finalize(s);
  return rc == SQLITE_DONE ? ST_OK : ST_NOT_A_DATA_FILE;
}

// Copies a file and its log into a folder of its own in the temporary
// folder; the folder ("" when the copy failed: status 18 when for want of
// room, else 2), the copy's name in file.
std::string privateCopy(const std::string& host, std::string& file, std::int16_t& status) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string base = tmp && *tmp ? tmp : "/tmp";
  std::string pattern = base + "/qv-lesen-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  auto failed = [&](int err) {
    status = err == ENOSPC || err == EDQUOT ? ST_DISK_FULL : ST_IO_ERROR;
    return std::string();
  };
  if (!::mkdtemp(name.data())) return failed(errno);
  std::string dir = name.data();
  std::string copy = dir + "/datei";
  std::error_code ec;
  std::filesystem::copy_file(host, copy, ec);
  if (!ec) std::filesystem::copy_file(host + "-wal", copy + "-wal", ec);
  if (ec) {
    // The copy does not always say ENOSPC: the room left tells.
    int err = ec.value();
    std::filesystem::remove_all(dir, ec);
    const auto room = std::filesystem::space(base, ec);
    std::error_code sizeError;
    const auto needed =
        std::filesystem::file_size(host, sizeError) + std::filesystem::file_size(host + "-wal", sizeError);
    if (!ec && !sizeError && room.available < needed) err = ENOSPC;
    return failed(err);
  }
  file = copy;
  return dir;
}

std::int16_t openFile(void* posBlock, const void* keyBuf, std::uint8_t keyLen) {
  if (lookup(posBlock)) release(posBlock);  // a second open of the same block
  std::string path;
  if (!pathFromKey(keyBuf, keyLen, path)) return ST_BAD_FILE_NAME;
  std::string host = dosHostPath(path);
  if (host.empty()) return ST_BAD_FILE_NAME;
  struct stat st;
  if (::stat(host.c_str(), &st) != 0) {
    int err = errno;
    if (err == ENOENT || err == ENOTDIR) return ST_FILE_NOT_FOUND;
    return mapErrno(err, ST_IO_ERROR);
  }
  if (!S_ISREG(st.st_mode)) return ST_NOT_A_DATA_FILE;
  if (::access(host.c_str(), R_OK) != 0) return mapErrno(errno, ST_IO_ERROR);
  installAllocatingWrites();
  bool unclean = leftUnclean(host, st);
  // A file that cannot be written, or whose folder cannot take its log (a
  // CD, a write-protected share), is opened for reading. With neither log
  // nor WAL index beside it nobody has it open: it is read as it stands.
  std::size_t slash = host.rfind('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : host.substr(0, slash));
  const bool readOnly = ::access(host.c_str(), W_OK) != 0 || ::access(dir.c_str(), W_OK) != 0;
  struct stat ls;
  const bool wal = ::lstat((host + "-wal").c_str(), &ls) == 0;
  const bool walFilled = wal && S_ISREG(ls.st_mode) && ls.st_size > 0;
  const bool index = ::lstat((host + "-shm").c_str(), &ls) == 0;
  // A log without its WAL index (a copy taken while a program had the file
  // open) cannot be read where it lies: file and log are read from a
  // private copy. An empty log holds nothing.
  const bool copy = readOnly && walFilled && !index;
  const bool log = index || walFilled;

  // Attempt 0 is the usual one. When the disk has no room for the WAL
  // index, attempt 1 keeps it in this program's memory (exclusive
  // locking): the file can be read, and writes give 18.
  std::int16_t status = ST_OK;
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto h = std::make_unique<Handle>();
    // Every use of the connection is under g_mutex: SQLite's own mutex per
    // call is not needed.
    h->dev = st.st_dev;
    h->ino = st.st_ino;
    h->readOnly = readOnly;
    int rc;
    if (copy) {
      std::string from = host;
      std::int16_t copyStatus = ST_IO_ERROR;
      h->copyDir = privateCopy(host, from, copyStatus);
      if (h->copyDir.empty()) return copyStatus;
      rc = sqlite3_open_v2(from.c_str(), &h->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
      if (rc == SQLITE_OK) rc = execAll(h->db, "PRAGMA query_only = ON");
    } else if (readOnly) {
      std::string uri = "file:";
      for (char c : host) {
        if (c == '%' || c == '?' || c == '#') {
          char hex[4];
          std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
          uri += hex;
        } else {
          uri += c;
        }
      }
      if (!log) uri += "?immutable=1";
      rc = sqlite3_open_v2(uri.c_str(), &h->db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                           nullptr);
    } else {
      rc = sqlite3_open_v2(host.c_str(), &h->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    if (rc != SQLITE_OK) return dbStatus(h->db, rc, false);
    if (attempt == 1) execAll(h->db, "PRAGMA locking_mode = EXCLUSIVE");
    configure(h->db);
    sqlite3_int64 version = 0;
    status = validate(*h, version);
    if (status == ST_DISK_FULL && attempt == 0 && !readOnly) continue;
    if (status != ST_OK) return status;
    bool wal = !readOnly && attempt == 0 && walMode(h->db);
    for (const Key& key : h->def.keys)
      if (key.duplicates) ++h->duplicateKeys;
    if (version < kFormatVersion && readOnly) {
      h->format = static_cast<int>(version);
      if (version == 1) h->salt = 0;
    } else if (version < kFormatVersion) {
      status = bringUpToDate(*h, version);
    }
    if (status == ST_OK && unclean) status = checkWhole(*h);
    if (status != ST_OK) return status;
    if (wal) h->shm = walIndexHeader(h->db);
    attach(posBlock, std::move(h));
    return ST_OK;
  }
  return status;
}

std::string createScript(const FileDef& def, std::uint32_t salt) {
  std::string s =
      "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
      "PRAGMA user_version = " + std::to_string(kFormatVersion) + ";"
      "BEGIN;"
      "CREATE TABLE rm_file(id INTEGER PRIMARY KEY CHECK (id = 1), definition BLOB NOT NULL,"
      " next_order INTEGER NOT NULL DEFAULT 1, salt INTEGER NOT NULL DEFAULT " + std::to_string(salt) + ");"
      "CREATE TABLE rm_rec(seq INTEGER PRIMARY KEY AUTOINCREMENT, data BLOB NOT NULL, c INTEGER";
  for (std::size_t n = 0; n < def.keys.size(); ++n) {
    int i = static_cast<int>(n);
    s += ", " + col('k', i) + " BLOB NOT NULL, " + col('o', i) + " INTEGER NOT NULL";
  }
  s += ");";
  for (std::size_t n = 0; n < def.keys.size(); ++n) {
    int i = static_cast<int>(n);
    const Key& key = def.keys[n];
    if (key.duplicates)
      s += "CREATE INDEX " + col('i', i) + " ON rm_rec(" + col('k', i) + ", " + col('o', i) + ");";
    else
      s += "CREATE UNIQUE INDEX " + col('i', i) + " ON rm_rec(" + col('k', i) + ");";
  }
  return s;
}

void unlinkWithLogs(const std::string& file) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::unlink((file + suffix).c_str());
}

// The new file of a create is built as ".qvtmp-<name>-XXXXXX" beside the
// target: a name of this code's own, so that no file of the user's is
// ever taken for one.
const char kTempPrefix[] = ".qvtmp-";

bool isOwnTemp(const std::string& entry, const std::string& name) {
  const std::string start = kTempPrefix + name + "-";
  if (entry.size() != start.size() + 6 || entry.compare(0, start.size(), start) != 0) return false;
  for (std::size_t i = start.size(); i < entry.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
  return true;
}

// Removes the new files that a create killed part-way through left beside
// host (and their logs): a create holds a lock on its new file until it is
// in place, so a file that can be locked is left over. Only regular files
// are opened (a FIFO of such a name would block the open).
void removeLeftCreates(const std::string& dir, const std::string& host) {
  std::string name = host.substr(host.rfind('/') + 1);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  std::vector<std::string> left;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (isOwnTemp(n, name)) left.push_back(n);
  }
  ::closedir(d);
  for (const auto& n : left) {
    std::string file = dir + "/" + n;
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat fs;
    if (::fstat(fd, &fs) == 0 && S_ISREG(fs.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) unlinkWithLogs(file);
    ::close(fd);
  }
}

// Builds the new file beside the target and renames it into place, so that
// a failed create never leaves a half-built file under the target's name.
// A file that is open (here or in another program) is not replaced: 85.
std::int16_t createFile(const void* dataBuf, const std::uint16_t* dataLen, const void* keyBuf,
                        std::uint8_t keyLen) {
  FileDef def;
  std::int16_t status =
      rm::parseFileDef(static_cast<const unsigned char*>(dataBuf), dataLen ? *dataLen : 0, def);
  if (status != ST_OK) return status;
  std::string path;
  if (!pathFromKey(keyBuf, keyLen, path)) return ST_BAD_FILE_NAME;
  std::string host = dosHostPath(path);
  if (host.empty() || host.back() == '/') return ST_BAD_FILE_NAME;
  std::size_t slash = host.rfind('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : host.substr(0, slash));
  struct stat st;
  if (::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      (openHere(st.st_dev, st.st_ino) || openElsewhere(host)))
    return ST_FILE_LOCKED;
  removeLeftCreates(dir, host);

  // A unique name, created exclusively (never through a symbolic link) and
  // locked until the file is in place.
  installAllocatingWrites();
  std::string temp = (dir == "/" ? "" : dir) + "/" + kTempPrefix + host.substr(slash + 1) + "-XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return mapErrno(errno, ST_CREATE_IO);
  ::flock(fd, LOCK_EX | LOCK_NB);
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);

  auto discard = [&](std::int16_t failed) {
    unlinkWithLogs(temp);
    ::close(fd);
    return failed;
  };
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) rc = configure(db);
  if (rc == SQLITE_OK && !walMode(db)) {
    rc = sqlite3_extended_errcode(db);
    if (rc == SQLITE_OK) rc = SQLITE_CANTOPEN;
  }
  if (rc == SQLITE_OK) rc = execAll(db, createScript(def, newSalt()));
  if (rc == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db, "INSERT INTO rm_file(id, definition) VALUES(1, ?1)", -1, &s, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_bind_blob(s, 1, def.block.data(), static_cast<int>(def.block.size()), SQLITE_TRANSIENT);
      rc = sqlite3_step(s);
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
  }
  if (rc == SQLITE_OK) rc = execAll(db, "COMMIT");
  // The new file must be whole without its log before it takes the name.
  if (rc == SQLITE_OK) rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    status = dbStatus(db, rc, true) == ST_DISK_FULL ? ST_DISK_FULL : ST_CREATE_IO;
    sqlite3_close_v2(db);
    return discard(status);
  }
  if (sqlite3_close(db) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return discard(ST_CREATE_IO);
  }
  // A log left beside the old file must not be played into the new one.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) ::unlink((host + suffix).c_str());
  if (::rename(temp.c_str(), host.c_str()) != 0) return discard(mapErrno(errno, ST_CREATE_IO));
  syncDirectory(dir);
  ::close(fd);
  return ST_OK;
}

// ---- reading ----


// Reads the row at s (as rowColumns gives it for n, or for kNoKey when
// indexed is false) and checks it: a record of another length gives 30, a
// checksum or a key column that does not match the record gives 2. Along
// key n (n >= 0) the record's key and the row's order are its place.
std::int16_t takeEmbeddedRow(Handle& h, sqlite3_stmt* s, int n, Row& row, bool indexed) {
  row.seq = sqlite3_column_int64(s, 0);
  row.data = static_cast<const unsigned char*>(sqlite3_column_blob(s, 1));
  const std::size_t record = static_cast<std::size_t>(h.def.recordLength);
  const std::size_t orderBytes = 8 * h.duplicateKeys;
  if (!row.data || static_cast<std::size_t>(sqlite3_column_bytes(s, 1)) != record + orderBytes + 8)
    return ST_NOT_A_DATA_FILE;
  row.length = record;
  const unsigned char* orders = row.data + record;
  row.order = 0;
  int at = 2;
  for (std::size_t m = 0, d = 0; m < h.def.keys.size(); ++m) {
    const Key& key = h.def.keys[m];
    sqlite3_int64 order = 0;
    if (key.duplicates) std::memcpy(&order, orders + 8 * d++, 8);
    if (n != kAllKeys && static_cast<int>(m) != n) continue;
    std::size_t k = rm::encodeRecordKey(key, row.data, row.key);
    if (static_cast<int>(m) == n) {
      row.keyLength = k;
      row.order = order;
    }
    if (!indexed) continue;
    const auto* stored = static_cast<const unsigned char*>(sqlite3_column_blob(s, at));
    if (static_cast<std::size_t>(sqlite3_column_bytes(s, at)) != k || !stored || std::memcmp(row.key, stored, k) != 0)
      return ST_IO_ERROR;
    ++at;
    if (key.duplicates && sqlite3_column_int64(s, at++) != order) return ST_IO_ERROR;
  }
  std::uint64_t stored;
  std::memcpy(&stored, orders + orderBytes, 8);
  if (stored != checksum(h.salt, row.seq, row.data, record, orders, orderBytes)) return ST_IO_ERROR;
  return ST_OK;
}

std::int16_t takeRow(Handle& h, sqlite3_stmt* s, int n, Row& row, bool indexed) {
  if (h.format >= 3) return takeEmbeddedRow(h, s, n, row, indexed);
  row.seq = sqlite3_column_int64(s, 0);
  row.data = static_cast<const unsigned char*>(sqlite3_column_blob(s, 1));
  row.length = static_cast<std::size_t>(sqlite3_column_bytes(s, 1));
  if (!row.data || row.length != static_cast<std::size_t>(h.def.recordLength)) return ST_NOT_A_DATA_FILE;
  h.orders.clear();
  int at = 3;
  row.order = 0;
  for (std::size_t m = 0; m < h.def.keys.size(); ++m)
    if (h.def.keys[m].duplicates) {
      sqlite3_int64 order = sqlite3_column_int64(s, at++);
      h.orders.push_back(order);
      if (static_cast<int>(m) == n) row.order = order;
    }
  for (std::size_t m = 0; m < h.def.keys.size(); ++m) {
    if (n != kAllKeys && static_cast<int>(m) != n) continue;
    unsigned char* expected = row.key;
    std::size_t k = rm::encodeRecordKey(h.def.keys[m], row.data, expected);
    if (static_cast<int>(m) == n) row.keyLength = k;
    if (!indexed) continue;
    const auto* stored = static_cast<const unsigned char*>(sqlite3_column_blob(s, at));
    if (static_cast<std::size_t>(sqlite3_column_bytes(s, at)) != k || !stored || std::memcmp(expected, stored, k) != 0)
      return ST_IO_ERROR;
    ++at;
  }
  if (h.format >= 2 && static_cast<std::uint64_t>(sqlite3_column_int64(s, 2)) !=
                         checksum(h.salt, row.seq, row.data, row.length, h.orders))
    return ST_IO_ERROR;
  return ST_OK;
}

// Compares a row's encoded key (and arrival order) with a key (and order).
int compareKey(const Row& row, const std::string& key, sqlite3_int64 order, bool withOrder) {
  std::size_t a = row.keyLength, b = key.size();
  int c = std::memcmp(row.key, key.data(), std::min(a, b));
  if (c == 0) c = a < b ? -1 : a > b ? 1 : 0;
  if (c == 0 && withOrder) c = row.order < order ? -1 : row.order > order ? 1 : 0;
  return c;
}

// Compares an encoded key and arrival order with the position's.
int compareToPosition(const Handle& h, const Row& row, bool duplicates) {
  return compareKey(row, h.keyEncoded, h.keyOrder, duplicates);
}

// A seek along key n came to row: the index entry just before it (after
// it, downwards) must lie at the bound or behind it (strictly behind when
// the bound itself was wanted), else a damaged entry led the seek past
// records (2); that entry is checked against its record too.
std::int16_t checkLanding(Handle& h, int n, const Row& landed, bool up, const std::string& bound,
                          sqlite3_int64 boundOrder, bool withOrder, bool boundWanted) {
  const bool dup = h.def.keys[static_cast<std::size_t>(n)].duplicates;
  sqlite3_stmt* b = nullptr;
  int rc = keyStatement(h, up ? (dup ? kDownBefore : kDownBelow) : (dup ? kUpAfter : kUpAbove), n, &b);
  if (rc != SQLITE_OK) return mapError(rc, false);
  StatementUse use(b);
  sqlite3_bind_blob(b, 1, landed.key, static_cast<int>(landed.keyLength), SQLITE_TRANSIENT);
  if (dup) sqlite3_bind_int64(b, 2, landed.order);
  rc = sqlite3_step(b);
  if (rc == SQLITE_DONE) return ST_OK;
  if (rc != SQLITE_ROW) return mapError(rc, false);
  Row row;
  if (std::int16_t st = takeRow(h, b, n, row, true)) return st;
  const int c = compareKey(row, bound, boundOrder, withOrder);
  const bool behind = up ? (boundWanted ? c < 0 : c <= 0) : (boundWanted ? c > 0 : c >= 0);
  return behind ? static_cast<std::int16_t>(ST_OK) : static_cast<std::int16_t>(ST_IO_ERROR);
}

// Hands a record to the caller: capacity bytes at most (22 when it is
// longer, the data length then left as it was), then the key value.
std::int16_t deliver(const Row& row, void* dataBuf, std::uint16_t* dataLen, void* keyBuf, const Key* key) {
  // The key value first into a copy: the key buffer may be the record buffer.
  unsigned char value[256];
  std::size_t valueLength = 0;
  if (key && keyBuf)
    for (const rm::Segment& s : key->segments) {
      std::memcpy(value + valueLength, row.data + s.pos, static_cast<std::size_t>(s.len));
      valueLength += static_cast<std::size_t>(s.len);
    }
  std::size_t capacity = dataBuf ? *dataLen : 0;
  std::int16_t status = ST_OK;
  if (row.length > capacity) {
    if (capacity) std::memcpy(dataBuf, row.data, capacity);
    status = ST_DATA_BUFFER_SHORT;
  } else {
    if (row.length) std::memcpy(dataBuf, row.data, row.length);
    *dataLen = static_cast<std::uint16_t>(row.length);
  }
  if (key && keyBuf) std::memcpy(keyBuf, value, valueLength);
  return status;
}

bool validKey(const Handle& h, int n) { return n >= 0 && n < static_cast<int>(h.def.keys.size()); }

// A get that finds no equal key also checks the index entry before the
// place it came to: a damaged entry there may have led it past the record.
std::int16_t notFound(Handle& h, int n, const std::string& wanted) {
  sqlite3_stmt* b = nullptr;
  int rc = keyStatement(h, kDownBelow, n, &b);
  if (rc != SQLITE_OK) return mapError(rc, false);
  StatementUse use(b);
  sqlite3_bind_blob(b, 1, wanted.data(), static_cast<int>(wanted.size()), SQLITE_STATIC);
  rc = sqlite3_step(b);
  if (rc == SQLITE_DONE) return ST_NOT_FOUND;
  if (rc != SQLITE_ROW) return mapError(rc, false);
  Row row;
  if (std::int16_t st = takeRow(h, b, n, row, true)) return st;
  return ST_NOT_FOUND;
}

// Replaces the kept statement s along unique key n by one that starts at
// the position's key value and reads no key column. It starts while s
// still holds the read snapshot, so the record last reached is there: it
// must come first, else the index led the statement astray (2).
std::int16_t walkOnWithoutKey(Handle& h, int n, bool up, sqlite3_stmt*& s) {
  sqlite3_stmt* on = nullptr;
  int rc = keyStatement(h, up ? kUpAt : kDownAt, n, &on);
  if (rc != SQLITE_OK) return mapError(rc, false);
  sqlite3_bind_blob(on, 1, h.keyEncoded.data(), static_cast<int>(h.keyEncoded.size()), SQLITE_TRANSIENT);
  rc = sqlite3_step(on);
  Row row;
  std::int16_t status = ST_OK;
  if (rc == SQLITE_ROW)
    status = takeRow(h, on, n, row, false);
  else
    status = rc == SQLITE_DONE ? static_cast<std::int16_t>(ST_IO_ERROR) : mapError(rc, false);
  if (status == ST_OK && row.seq != h.physicalSeq) status = ST_IO_ERROR;
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  if (status != ST_OK) {
    h.walk = nullptr;
    sqlite3_reset(on);
    sqlite3_clear_bindings(on);
    return status;
  }
  h.walk = s = on;  // the same snapshot: the kept header still holds
  h.walkIndexed = false;
  return ST_OK;
}

std::int16_t getByKey(Handle& h, unsigned op, void* dataBuf, std::uint16_t* dataLen, void* keyBuf,
                      std::uint8_t keyLen, int n) {
  if (!validKey(h, n)) return ST_BAD_KEY_NUMBER;
  const Key& key = h.def.keys[static_cast<std::size_t>(n)];
  const bool next = op == B_GET_NEXT, previous = op == B_GET_PREVIOUS;
  if (next || previous) {
    if (h.key < 0) return ST_NO_POSITION;
    if (h.key != n) return ST_DIFFERENT_KEY;
  }
  const bool input = op == B_GET_EQUAL || op == B_GET_GREATER || op == B_GET_GE || op == B_GET_LESS ||
                     op == B_GET_LE;
  // The key is read from and written to the key buffer: it must hold it.
  if ((input && !keyBuf) || (keyBuf && keyLen < key.length)) return ST_KEY_BUFFER_SHORT;
  std::string wanted;
  if (input) wanted = rm::encodeKey(key, static_cast<const unsigned char*>(keyBuf));

  const bool up = op == B_GET_EQUAL || op == B_GET_NEXT || op == B_GET_GREATER || op == B_GET_GE ||
                  op == B_GET_FIRST;
  sqlite3_stmt* s = (next || previous) ? keptWalk(h, n, up) : nullptr;
  // A statement that seeks reads the key column from the index, so that
  // its first row is checked against the entry that found it. Along a
  // unique key, next and previous go on along it for a few steps, then
  // along one that reads no key column: the walk's place is the key the
  // record itself gives, and a get that misses checks the entry it passed.
  // Along a key with duplicates every entry passed is checked.
  if (s && h.walkIndexed && !key.duplicates && ++h.walkSteps > kIndexedSteps) {
    if (std::int16_t st = walkOnWithoutKey(h, n, up, s)) return st;
  }
  const bool fresh = !s;
  const bool indexed = fresh || h.walkIndexed;
  if (!s) {
    KeyQuery q;
    switch (op) {
      case B_GET_EQUAL:
      case B_GET_GE: q = kUpFrom; break;
      case B_GET_GREATER: q = kUpAbove; break;
      case B_GET_NEXT: q = kUpAfter; break;
      case B_GET_FIRST: q = kUpAll; break;
      case B_GET_LE: q = kDownFrom; break;
      case B_GET_LESS: q = kDownBelow; break;
      case B_GET_PREVIOUS: q = kDownBefore; break;
      default: q = kDownAll; break;
    }
    startWalk(h);
    int rc = keyStatement(h, q, n, &s);
    if (rc != SQLITE_OK) return mapError(rc, false);
    if (input) sqlite3_bind_blob(s, 1, wanted.data(), static_cast<int>(wanted.size()), SQLITE_TRANSIENT);
    if (next || previous) {
      sqlite3_bind_blob(s, 1, h.keyEncoded.data(), static_cast<int>(h.keyEncoded.size()), SQLITE_TRANSIENT);
      if (key.duplicates) sqlite3_bind_int64(s, 2, h.keyOrder);
    }
  }
  auto end = [&](std::int16_t status) {
    if (h.walk == s) h.walk = nullptr;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return status;
  };
  int rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) return end(op == B_GET_EQUAL ? notFound(h, n, wanted) : static_cast<std::int16_t>(ST_EOF));
  if (rc != SQLITE_ROW) return end(mapError(rc, false));
  Row row;
  if (std::int16_t st = takeRow(h, s, n, row, indexed)) return end(st);
  if (op == B_GET_EQUAL &&
      (row.keyLength != wanted.size() || std::memcmp(row.key, wanted.data(), wanted.size()) != 0))
    return end(notFound(h, n, wanted));
  // A walk that does not move on is damage.
  if ((next && compareToPosition(h, row, key.duplicates) <= 0) ||
      (previous && compareToPosition(h, row, key.duplicates) >= 0))
    return end(ST_IO_ERROR);
  // A seek from a bound left no record out between the bound and the row
  // it came to (a get equal along a unique key found its very record).
  if (fresh && op != B_GET_FIRST && op != B_GET_LAST && (op != B_GET_EQUAL || key.duplicates)) {
    std::int16_t st = (next || previous)
                          ? checkLanding(h, n, row, up, h.keyEncoded, h.keyOrder, key.duplicates, false)
                          : checkLanding(h, n, row, up, wanted, 0, false,
                                         op == B_GET_EQUAL || op == B_GET_GE || op == B_GET_LE);
    if (st) return end(st);
  }
  h.key = n;
  h.keyEncoded.assign(reinterpret_cast<const char*>(row.key), row.keyLength);
  h.keyOrder = row.order;
  h.physical = true;
  h.physicalSeq = row.seq;
  h.current = row.seq;
  std::int16_t status = deliver(row, dataBuf, dataLen, keyBuf, &key);
  keepWalk(h, s, n, up);
  if (fresh) {
    h.walkIndexed = indexed;
    h.walkSteps = 0;
  }
  return status;
}

std::int16_t step(Handle& h, unsigned op, void* dataBuf, std::uint16_t* dataLen) {
  const bool up = op == B_STEP_FIRST || op == B_STEP_NEXT;
  const bool onward = op == B_STEP_NEXT || op == B_STEP_PREVIOUS;
  if (onward && !h.physical) return ST_NO_POSITION;
  sqlite3_stmt* s = onward ? keptWalk(h, -1, up) : nullptr;
  if (!s) {
    startWalk(h);
    int rc = fileStatement(h, up ? fUp : fDown, &s);
    if (rc != SQLITE_OK) return mapError(rc, false);
    sqlite3_int64 from = onward ? h.physicalSeq : up ? LLONG_MIN : LLONG_MAX;
    sqlite3_bind_int64(s, 1, from);
  }
  auto end = [&](std::int16_t status) {
    if (h.walk == s) h.walk = nullptr;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return status;
  };
  int rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) return end(ST_EOF);
  if (rc != SQLITE_ROW) return end(mapError(rc, false));
  Row row;
  if (std::int16_t st = takeRow(h, s, kAllKeys, row)) return end(st);
  if (onward && (up ? row.seq <= h.physicalSeq : row.seq >= h.physicalSeq)) return end(ST_IO_ERROR);
  h.key = -1;  // a step leaves no position along a key
  h.physical = true;
  h.physicalSeq = row.seq;
  h.current = row.seq;
  std::int16_t status = deliver(row, dataBuf, dataLen, nullptr, nullptr);
  keepWalk(h, s, -1, up);
  return status;
}

// ---- writing ----

// A new arrival order: after every record there is, and never used before.
int takeOrder(Handle& h, sqlite3_int64& order) {
  sqlite3_stmt* s = nullptr;
  int rc = fileStatement(h, fTakeOrder, &s);
  if (rc != SQLITE_OK) return rc;
  StatementUse use(s);
  rc = sqlite3_step(s);
  if (rc != SQLITE_ROW) return rc;
  order = sqlite3_column_int64(s, 0);
  rc = sqlite3_step(s);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int takeSeq(Handle& h, sqlite3_int64& seq) {
  sqlite3_stmt* s = nullptr;
  int rc = fileStatement(h, fNextSeq, &s);
  if (rc != SQLITE_OK) return rc;
  StatementUse use(s);
  rc = sqlite3_step(s);
  if (rc != SQLITE_ROW) return rc;
  seq = sqlite3_column_int64(s, 0);
  return SQLITE_OK;
}

bool hasDuplicateKey(const Handle& h) {
  for (const Key& key : h.def.keys)
    if (key.duplicates) return true;
  return false;
}

// Binds seq, data, checksum, then kN and oN per key.
void bindRecord(Handle& h, sqlite3_stmt* s, sqlite3_int64 seq, const std::string& data,
                const std::vector<std::string>& encoded, const std::vector<sqlite3_int64>& orders) {
  std::vector<sqlite3_int64> dupOrders;
  for (std::size_t n = 0; n < orders.size(); ++n)
    if (h.def.keys[n].duplicates) dupOrders.push_back(orders[n]);
  sqlite3_bind_int64(s, 1, seq);
  if (h.format >= 3) {
    embed(h.scratch, h.salt, seq, data.data(), data.size(), dupOrders);
    sqlite3_bind_blob(s, 2, h.scratch.data(), static_cast<int>(h.scratch.size()), SQLITE_STATIC);
    sqlite3_bind_null(s, 3);
  } else {
    sqlite3_bind_blob(s, 2, data.data(), static_cast<int>(data.size()), SQLITE_STATIC);
    if (h.format >= 2)
      sqlite3_bind_int64(s, 3, static_cast<sqlite3_int64>(checksum(h.salt, seq, data.data(), data.size(), dupOrders)));
    else
      sqlite3_bind_null(s, 3);
  }
  for (std::size_t n = 0; n < encoded.size(); ++n) {
    sqlite3_bind_blob(s, static_cast<int>(4 + 2 * n), encoded[n].data(), static_cast<int>(encoded[n].size()),
                      SQLITE_STATIC);
    sqlite3_bind_int64(s, static_cast<int>(5 + 2 * n), orders[n]);
  }
}

std::vector<std::string> encodeAll(const Handle& h, const std::string& data) {
  std::vector<std::string> out;
  const auto* rec = reinterpret_cast<const unsigned char*>(data.data());
  for (const Key& key : h.def.keys) {
    std::string e(static_cast<std::size_t>(key.length), '\0');
    rm::encodeRecordKey(key, rec, reinterpret_cast<unsigned char*>(e.data()));
    out.push_back(std::move(e));
  }
  return out;
}

void positionAfterWrite(Handle& h, int n, sqlite3_int64 seq, const std::string& encoded, sqlite3_int64 order,
                        const std::string& data, void* keyBuf) {
  h.key = n;
  h.keyEncoded = encoded;
  h.keyOrder = order;
  h.physical = true;
  h.physicalSeq = seq;
  h.current = seq;
  if (keyBuf) {
    std::string value = rm::keyValue(h.def.keys[static_cast<std::size_t>(n)],
                                     reinterpret_cast<const unsigned char*>(data.data()));
    std::memcpy(keyBuf, value.data(), value.size());
  }
}

// A write that failed inside the process's transaction: when SQLite
// rolled the transaction back, this file's part is lost, and says so
// from now on.
std::int16_t failedWrite(Handle& h, int rc, std::int16_t status) {
  if (h.inTransaction && sqlite3_get_autocommit(h.db) && !h.lost) h.lost = status;
  rollback(h);
  (void)rc;
  return status;
}

std::int16_t insert(Handle& h, const void* dataBuf, const std::uint16_t* dataLen, void* keyBuf,
                    std::uint8_t keyLen, int n) {
  if (!validKey(h, n)) return ST_BAD_KEY_NUMBER;
  if (!dataBuf || *dataLen != h.def.recordLength) return ST_DATA_BUFFER_SHORT;
  if (keyBuf && keyLen < h.def.keys[static_cast<std::size_t>(n)].length) return ST_KEY_BUFFER_SHORT;
  if (h.lost) return h.lost;
  if (otherFileInTransaction(h)) return ST_NOT_ALLOWED;
  std::string data(static_cast<const char*>(dataBuf), *dataLen);
  std::vector<std::string> encoded = encodeAll(h, data);
  std::vector<sqlite3_int64> orders(encoded.size(), 0);

  int rc = begin(h);
  if (rc != SQLITE_OK) return mapError(rc, true);
  sqlite3_int64 order = 0, seq = 0;
  if (hasDuplicateKey(h)) rc = takeOrder(h, order);
  for (std::size_t k = 0; k < encoded.size(); ++k)
    if (h.def.keys[k].duplicates) orders[k] = order;
  if (rc == SQLITE_OK) rc = takeSeq(h, seq);
  if (rc == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    rc = fileStatement(h, fInsert, &s);
    if (rc == SQLITE_OK) {
      StatementUse use(s);
      bindRecord(h, s, seq, data, encoded, orders);
      rc = sqlite3_step(s);
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
  }
  if (rc == SQLITE_OK) rc = commit(h);
  if (rc != SQLITE_OK) return failedWrite(h, rc, mapError(rc, true));
  std::size_t k = static_cast<std::size_t>(n);
  positionAfterWrite(h, n, seq, encoded[k], orders[k], data, keyBuf);
  return ST_OK;
}

std::int16_t update(Handle& h, const void* dataBuf, const std::uint16_t* dataLen, void* keyBuf,
                    std::uint8_t keyLen, int n) {
  if (!validKey(h, n)) return ST_BAD_KEY_NUMBER;
  if (h.current < 0) return ST_NO_POSITION;
  if (!dataBuf || *dataLen != h.def.recordLength) return ST_DATA_BUFFER_SHORT;
  if (keyBuf && keyLen < h.def.keys[static_cast<std::size_t>(n)].length) return ST_KEY_BUFFER_SHORT;
  if (h.lost) return h.lost;
  if (otherFileInTransaction(h)) return ST_NOT_ALLOWED;
  std::string data(static_cast<const char*>(dataBuf), *dataLen);
  std::vector<std::string> encoded = encodeAll(h, data);
  std::vector<sqlite3_int64> orders(encoded.size(), 0);

  int rc = begin(h);
  if (rc != SQLITE_OK) return mapError(rc, true);
  std::int16_t status = ST_OK;
  {
    sqlite3_stmt* s = nullptr;
    rc = fileStatement(h, fBySeq, &s);
    if (rc == SQLITE_OK) {
      StatementUse use(s);
      sqlite3_bind_int64(s, 1, h.current);
      rc = sqlite3_step(s);
      if (rc == SQLITE_ROW) {
        rc = SQLITE_OK;
        for (std::size_t k = 0; k < encoded.size() && status == ST_OK && rc == SQLITE_OK; ++k) {
          const void* old = sqlite3_column_blob(s, static_cast<int>(1 + 2 * k));
          std::string oldEncoded(old ? static_cast<const char*>(old) : "",
                                 static_cast<std::size_t>(sqlite3_column_bytes(s, static_cast<int>(1 + 2 * k))));
          if (oldEncoded == encoded[k]) {
            orders[k] = sqlite3_column_int64(s, static_cast<int>(2 + 2 * k));  // keeps its place
          } else if (!h.def.keys[k].modifiable) {
            status = ST_KEY_NOT_MODIFIABLE;
          } else if (h.def.keys[k].duplicates) {
            rc = takeOrder(h, orders[k]);  // after the equals of its new value
          }
        }
      } else if (rc == SQLITE_DONE) {
        status = ST_CONFLICT;  // deleted elsewhere since it was read
        rc = SQLITE_OK;
      }
    }
  }
  if (rc == SQLITE_OK && status == ST_OK) {
    sqlite3_stmt* s = nullptr;
    rc = fileStatement(h, fUpdate, &s);
    if (rc == SQLITE_OK) {
      StatementUse use(s);
      bindRecord(h, s, h.current, data, encoded, orders);
      rc = sqlite3_step(s);
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
  }
  if (rc == SQLITE_OK && status == ST_OK) rc = commit(h);
  if (rc != SQLITE_OK || status != ST_OK) return failedWrite(h, rc, status != ST_OK ? status : mapError(rc, true));
  std::size_t k = static_cast<std::size_t>(n);
  positionAfterWrite(h, n, h.current, encoded[k], orders[k], data, keyBuf);
  return ST_OK;
}

std::int16_t remove(Handle& h) {
  if (h.current < 0) return ST_NO_POSITION;
  if (h.lost) return h.lost;
  if (otherFileInTransaction(h)) return ST_NOT_ALLOWED;
  int rc = begin(h);
  if (rc != SQLITE_OK) return mapError(rc, true);
  sqlite3_stmt* s = nullptr;
  rc = fileStatement(h, fDelete, &s);
  int changes = 0;
  if (rc == SQLITE_OK) {
    StatementUse use(s);
    sqlite3_bind_int64(s, 1, h.current);
    rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    changes = sqlite3_changes(h.db);
  }
  if (rc == SQLITE_OK) rc = commit(h);
  if (rc != SQLITE_OK) return failedWrite(h, rc, mapError(rc, true));
  if (changes == 0) return ST_CONFLICT;
  // The positions stay where the record was: next and previous go on from there.
  h.current = -1;
  return ST_OK;
}

std::int16_t stat(Handle& h, void* dataBuf, std::uint16_t* dataLen) {
  dropWalk(h);  // the count as committed now
  sqlite3_stmt* s = nullptr;
  int rc = fileStatement(h, fCount, &s);
  if (rc != SQLITE_OK) return mapError(rc, false);
  StatementUse use(s);
  rc = sqlite3_step(s);
  if (rc != SQLITE_ROW) return mapError(rc, false);
  auto records = static_cast<std::uint32_t>(sqlite3_column_int64(s, 0));
  std::string block = h.def.block;
  for (int i = 0; i < 4; ++i) block[static_cast<std::size_t>(6 + i)] = static_cast<char>((records >> (8 * i)) & 0xFF);
  if (!dataBuf || *dataLen < block.size()) return ST_DATA_BUFFER_SHORT;
  std::memcpy(dataBuf, block.data(), block.size());
  *dataLen = static_cast<std::uint16_t>(block.size());
  return ST_OK;
}

// ---- transactions ----

std::int16_t transaction(unsigned op) {
  if (op == B_BEGIN_TRANSACTION) {
    if (g_transaction) return ST_TRANSACTION_ACTIVE;
    g_transaction = true;
    return ST_OK;
  }
  if (!g_transaction) return ST_NO_TRANSACTION;
  g_transaction = false;
  std::int16_t status = ST_OK;
  for (auto& h : g_handles) {
    if (!h || h->pid != ownPid() || !h->inTransaction) continue;
    h->inTransaction = false;
    dropWalk(*h);
    std::int16_t lost = h->lost;
    h->lost = 0;
    if (op == B_END_TRANSACTION && !lost) {
      int rc = run(*h, fCommit);
      if (rc != SQLITE_OK) {
        if (!status) status = mapError(rc, true);
      } else {
        ++g_commits;
      }
    } else if (lost && !status && op == B_END_TRANSACTION) {
      status = lost;
    }
    if (!sqlite3_get_autocommit(h->db)) run(*h, fRollback);
  }
  return status;
}

bool isRead(unsigned op) {
  return (op >= B_GET_EQUAL && op <= B_GET_LAST) || op == B_STEP_NEXT || op == B_STEP_FIRST ||
         op == B_STEP_LAST || op == B_STEP_PREVIOUS;
}

}  // namespace

std::int16_t BTRCALL(std::uint16_t operation, void* posBlock, void* dataBuf, std::uint16_t* dataLen,
                     void* keyBuf, std::uint8_t keyLen, std::int8_t keyNumber) {
  std::lock_guard<std::mutex> lock(g_mutex);
  unsigned op = operation;
  if (op >= B_SINGLE_WAIT_LOCK && op < 2 * B_SINGLE_WAIT_LOCK) {
    // A single-record lock with a read. Each call is its own transaction,
    // so the lock holds no longer than the read itself.
    op -= B_SINGLE_WAIT_LOCK;
    if (!isRead(op)) return ST_BAD_OPERATION;
  }
  bool known = isRead(op) || op == B_OPEN || op == B_CLOSE || op == B_INSERT || op == B_UPDATE ||
               op == B_DELETE || op == B_CREATE || op == B_STAT || op == B_UNLOCK ||
               op == B_BEGIN_TRANSACTION || op == B_END_TRANSACTION || op == B_ABORT_TRANSACTION;
  if (!known) return ST_BAD_OPERATION;
  if (op == B_BEGIN_TRANSACTION || op == B_END_TRANSACTION || op == B_ABORT_TRANSACTION) return transaction(op);
  if (op == B_CREATE) return createFile(dataBuf, dataLen, keyBuf, keyLen);
  if (!posBlock) return ST_POS_BLOCK;
  if (op == B_OPEN) return openFile(posBlock, keyBuf, keyLen);

  Handle* h = lookup(posBlock);
  if (!h) return ST_NOT_OPEN;
  if (!dataLen && op != B_CLOSE && op != B_DELETE && op != B_UNLOCK) return ST_DATA_BUFFER_SHORT;
  if ((op == B_INSERT || op == B_UPDATE || op == B_DELETE) && g_writesLeft >= 0) {
    if (g_writesLeft > 0) {
      --g_writesLeft;
    } else if (g_failingWrites != 0) {
      if (g_failingWrites > 0 && --g_failingWrites == 0) g_writesLeft = -1;
      return ST_DISK_FULL;
    }
  }
  switch (op) {
    case B_CLOSE: return release(posBlock);
    case B_INSERT: return insert(*h, dataBuf, dataLen, keyBuf, keyLen, keyNumber);
    case B_UPDATE: return update(*h, dataBuf, dataLen, keyBuf, keyLen, keyNumber);
    case B_DELETE: return remove(*h);
    case B_STAT: return stat(*h, dataBuf, dataLen);
    case B_UNLOCK: return ST_OK;
    case B_STEP_FIRST:
    case B_STEP_LAST:
    case B_STEP_NEXT:
    case B_STEP_PREVIOUS: return step(*h, op, dataBuf, dataLen);
    default: return getByKey(*h, op, dataBuf, dataLen, keyBuf, keyLen, keyNumber);
  }
}

void rmFailWritesAfterForTests(long n, long count) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_writesLeft = n < 0 || count == 0 ? -1 : n;
  g_failingWrites = count < 0 ? -1 : count;
}

long rmCommitsForTests() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_commits;
}

std::int16_t rmCopyDataFile(const char* from, const char* to) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!from || !to) return ST_BAD_FILE_NAME;
  std::string source = dosHostPath(from), target = dosHostPath(to);
  if (source.empty() || target.empty() || target.back() == '/') return ST_BAD_FILE_NAME;
  struct stat st;
  if (::stat(source.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return ST_FILE_NOT_FOUND;
    return mapErrno(errno, ST_IO_ERROR);
  }
  if (!S_ISREG(st.st_mode)) return ST_NOT_A_DATA_FILE;
  struct stat ts;
  if (::stat(target.c_str(), &ts) == 0) {
    if (ts.st_dev == st.st_dev && ts.st_ino == st.st_ino) return ST_BAD_FILE_NAME;
    if (S_ISREG(ts.st_mode) && (openHere(ts.st_dev, ts.st_ino) || openElsewhere(target))) return ST_FILE_LOCKED;
  }
  installAllocatingWrites();
  std::size_t slash = target.rfind('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
  removeLeftCreates(dir, target);

  sqlite3* src = nullptr;
  int rc = sqlite3_open_v2(source.c_str(), &src, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close_v2(src);
    src = nullptr;
    rc = sqlite3_open_v2(source.c_str(), &src, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  }
  if (rc != SQLITE_OK) {
    std::int16_t status = dbStatus(src, rc, false);
    sqlite3_close_v2(src);
    return status;
  }
  sqlite3_busy_handler(src, waitForOthers, nullptr);
  std::string temp = (dir == "/" ? "" : dir) + "/" + kTempPrefix + target.substr(slash + 1) + "-XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    sqlite3_close_v2(src);
    return mapErrno(errno, ST_IO_ERROR);
  }
  ::flock(fd, LOCK_EX | LOCK_NB);
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  sqlite3* dst = nullptr;
  rc = sqlite3_open_v2(temp.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) rc = execAll(dst, "PRAGMA synchronous = FULL");
  if (rc == SQLITE_OK) {
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    if (!b) {
      rc = sqlite3_errcode(dst);
    } else {
      rc = sqlite3_backup_step(b, -1);
      int done = sqlite3_backup_finish(b);
      rc = rc == SQLITE_DONE ? done : rc;
    }
  }
  std::int16_t status = ST_OK;
  if (rc != SQLITE_OK) {
    status = dbStatus(dst, rc, true);
    if (status == ST_OK) status = ST_IO_ERROR;
  }
  sqlite3_close_v2(src);
  if (sqlite3_close(dst) != SQLITE_OK) {
    sqlite3_close_v2(dst);
    if (!status) status = ST_IO_ERROR;
  }
  if (!status) {
    // An old log beside the target must not be played into the copy.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) ::unlink((target + suffix).c_str());
    if (::rename(temp.c_str(), target.c_str()) != 0) status = mapErrno(errno, ST_IO_ERROR);
  }
  if (status) {
    unlinkWithLogs(temp);
  } else {
    syncDirectory(dir);
  }
  ::close(fd);
  return status;
}

void rmSetMaxPageCountForTests(unsigned n) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_maxPageCount = n;
  for (auto& h : g_handles)
    if (h && h->pid == ownPid()) applyPageLimit(h->db);
}
