// The record manager over SQLite.
//
// Each data file is one SQLite database in rollback-journal mode, so the
// file itself always holds every committed record and can be copied as it
// stands. Table rm_file holds the file definition as it was given at
// create; table rm_rec holds one row per record: seq (insertion order, never
// reused) is the physical order, data the record's exact bytes, and per key
// N the columns kN (order-preserving encoding of the key value) and oN
// (arrival order among equal values of a key that allows duplicates, drawn
// from rm_file.next_order so that no value is ever used twice).
//
// Every call is its own transaction and re-reads the file, so several
// position blocks, in this process or in others, see each other's
// committed changes. A position block keeps its place as values (key value,
// arrival order, seq), never as an open statement.
#include "platform/rm/btrcall.h"

#include "platform/dos/dos.h"
#include "platform/rm/filedef.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace {

using rm::FileDef;
using rm::Key;

constexpr std::uint32_t kMagic = 0x4D525651;  // "QVRM" at the start of an open position block
constexpr int kApplicationId = 0x5156524D;   // marks our databases
constexpr int kFormatVersion = 1;
constexpr int kBusyTimeoutMs = 5000;


struct PosHeader {
  std::uint32_t magic;
  std::uint32_t slot;
  std::uint32_t generation;
};

// Statements per key and per file, prepared on first use.
enum KeyQuery { qEqual, qGreaterEq, qGreater, qLessEq, qLess, qFirst, qLast, qNext, qPrevious,
                kKeyQueries };
enum FileQuery { fFirst, fLast, fNext, fPrevious, fBySeq, fInsert, fUpdate, fDelete, fCount,
                 fTakeOrder, fBegin, fCommit, fRollback, kFileQueries };

struct Handle {
  sqlite3* db = nullptr;
  pid_t pid = 0;
  std::uint32_t generation = 0;
  FileDef def;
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

  Handle() = default;
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
    if (db) sqlite3_close_v2(db);
  }
};

std::mutex g_mutex;
std::vector<std::unique_ptr<Handle>> g_handles;
unsigned g_maxPageCount = 0;

// Resets a statement when the call is done with it, so that no read lock
// outlives the call.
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
  switch (rc & 0xFF) {
    case SQLITE_FULL: return ST_DISK_FULL;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: return ST_NOT_A_DATA_FILE;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return writing ? ST_RECORD_LOCKED : ST_FILE_LOCKED;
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

std::string col(char c, int n) { return std::string(1, c) + std::to_string(n); }

std::string keyQuerySql(const FileDef& def, int q, int n) {
  const std::string k = col('k', n), o = col('o', n);
  const bool dup = def.keys[static_cast<std::size_t>(n)].duplicates;
  const std::string sel = "SELECT seq, data, " + k + ", " + o + " FROM rm_rec ";
  const std::string up = dup ? " ORDER BY " + k + ", " + o + " LIMIT 1" : " ORDER BY " + k + " LIMIT 1";
  const std::string down =
      dup ? " ORDER BY " + k + " DESC, " + o + " DESC LIMIT 1" : " ORDER BY " + k + " DESC LIMIT 1";
  switch (q) {
    case qEqual: return sel + "WHERE " + k + " = ?1" + up;
    case qGreaterEq: return sel + "WHERE " + k + " >= ?1" + up;
    case qGreater: return sel + "WHERE " + k + " > ?1" + up;
    case qLessEq: return sel + "WHERE " + k + " <= ?1" + down;
    case qLess: return sel + "WHERE " + k + " < ?1" + down;
    case qFirst: return sel + up;
    case qLast: return sel + down;
    case qNext:
      return sel + (dup ? "WHERE (" + k + ", " + o + ") > (?1, ?2)" : "WHERE " + k + " > ?1") + up;
    case qPrevious:
      return sel + (dup ? "WHERE (" + k + ", " + o + ") < (?1, ?2)" : "WHERE " + k + " < ?1") + down;
    default: return "";
  }
}

std::string fileQuerySql(const FileDef& def, int q) {
  const int keys = static_cast<int>(def.keys.size());
  std::string s;
  switch (q) {
    case fFirst: return "SELECT seq, data FROM rm_rec ORDER BY seq LIMIT 1";
    case fLast: return "SELECT seq, data FROM rm_rec ORDER BY seq DESC LIMIT 1";
    case fNext: return "SELECT seq, data FROM rm_rec WHERE seq > ?1 ORDER BY seq LIMIT 1";
    case fPrevious: return "SELECT seq, data FROM rm_rec WHERE seq < ?1 ORDER BY seq DESC LIMIT 1";
    case fBySeq:
      s = "SELECT data";
      for (int n = 0; n < keys; ++n) s += ", " + col('k', n) + ", " + col('o', n);
      return s + " FROM rm_rec WHERE seq = ?1";
    case fInsert: {
      s = "INSERT INTO rm_rec(data";
      std::string v = ") VALUES(?1";
      for (int n = 0; n < keys; ++n) {
        s += ", " + col('k', n) + ", " + col('o', n);
        v += ", ?" + std::to_string(2 + 2 * n) + ", ?" + std::to_string(3 + 2 * n);
      }
      return s + v + ")";
    }
    case fUpdate:
      s = "UPDATE rm_rec SET data = ?1";
      for (int n = 0; n < keys; ++n)
        s += ", " + col('k', n) + " = ?" + std::to_string(2 + 2 * n) + ", " + col('o', n) + " = ?" +
             std::to_string(3 + 2 * n);
      return s + " WHERE seq = ?" + std::to_string(2 + 2 * keys);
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
  return prepare(h, index, fileQuerySql(h.def, q), out);
}

int keyStatement(Handle& h, KeyQuery q, int n, sqlite3_stmt** out) {
  std::size_t index = kFileQueries + static_cast<std::size_t>(n) * kKeyQueries + q;
  if (index < h.statements.size() && h.statements[index]) {
    *out = h.statements[index];
    return SQLITE_OK;
  }
  return prepare(h, index, keyQuerySql(h.def, q, n), out);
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

void rollback(Handle& h) {
  if (!sqlite3_get_autocommit(h.db)) run(h, fRollback);
}

int begin(Handle& h) { return run(h, fBegin); }

// Commits; on failure the transaction is rolled back.
int commit(Handle& h) {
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

int configure(sqlite3* db) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  // EXTRA: a commit is on disk, directory entry included, when the call returns.
  int rc = execAll(db, "PRAGMA synchronous = EXTRA; PRAGMA cell_size_check = ON");
  if (g_maxPageCount) applyPageLimit(db);
  return rc;
}

// ---- position blocks ----

Handle* lookup(const void* posBlock) {
  if (!posBlock) return nullptr;
  PosHeader ph;
  std::memcpy(&ph, posBlock, sizeof ph);
  if (ph.magic != kMagic || ph.slot >= g_handles.size()) return nullptr;
  Handle* h = g_handles[ph.slot].get();
  // A block copied into a child process does not carry the connection.
  if (!h || h->generation != ph.generation || h->pid != ::getpid()) return nullptr;
  return h;
}

void release(void* posBlock) {
  PosHeader ph;
  std::memcpy(&ph, posBlock, sizeof ph);
  if (Handle* h = lookup(posBlock)) {
    (void)h;
    g_handles[ph.slot].reset();
  }
  std::memset(posBlock, 0, sizeof ph);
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
  h->pid = ::getpid();
  std::size_t slot = 0;
  while (slot < g_handles.size() && g_handles[slot]) ++slot;
  if (slot == g_handles.size()) g_handles.emplace_back();
  g_handles[slot] = std::move(h);
  PosHeader ph{kMagic, static_cast<std::uint32_t>(slot), g_handles[slot]->generation};
  std::memcpy(posBlock, &ph, sizeof ph);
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

// ---- open and create ----

// Reads and checks what makes the database one of our data files.
std::int16_t validate(Handle& h) {
  auto single = [&](const char* sql, sqlite3_int64& value) -> int {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(h.db, sql, -1, &s, nullptr);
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
  };
  int rc = execAll(h.db, "BEGIN");
  if (rc != SQLITE_OK) return mapError(rc, false);
  std::int16_t status = ST_OK;
  sqlite3_int64 appId = 0, version = 0, foreign = 0;
  // The first read also checks the header and the file's size against it.
  rc = single("PRAGMA application_id", appId);
  if (rc == SQLITE_OK) rc = single("PRAGMA user_version", version);
  if (rc == SQLITE_OK)
    rc = single("SELECT count(*) FROM sqlite_schema WHERE type IN ('trigger', 'view')", foreign);
  if (rc != SQLITE_OK) {
    status = (rc & 0xFF) == SQLITE_ERROR ? static_cast<std::int16_t>(ST_NOT_A_DATA_FILE) : mapError(rc, false);
  } else if (appId != kApplicationId || version != kFormatVersion || foreign != 0) {
    status = ST_NOT_A_DATA_FILE;
  } else {
    sqlite3_stmt* s = nullptr;
    status = ST_NOT_A_DATA_FILE;
    if (sqlite3_prepare_v2(h.db, "SELECT definition, next_order FROM rm_file WHERE id = 1", -1, &s, nullptr) ==
        SQLITE_OK) {
      rc = sqlite3_step(s);
      if (rc == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_BLOB) {
        const auto* block = static_cast<const unsigned char*>(sqlite3_column_blob(s, 0));
        std::size_t length = static_cast<std::size_t>(sqlite3_column_bytes(s, 0));
        if (rm::parseFileDef(block, length, h.def) == 0 && h.def.block.size() == length) status = ST_OK;
      } else if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        status = mapError(rc, false);
      }
    }
    sqlite3_finalize(s);
    if (status == ST_OK) {
      // Every column the statements use must be there.
      std::string probe = "SELECT seq, data";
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

  auto h = std::make_unique<Handle>();
  int rc = sqlite3_open_v2(host.c_str(), &h->db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    if (::access(host.c_str(), R_OK) != 0) return mapErrno(errno, ST_IO_ERROR);
    return mapError(rc, false);
  }
  configure(h->db);
  std::int16_t status = validate(*h);
  if (status != ST_OK) return status;
  attach(posBlock, std::move(h));
  return ST_OK;
}

std::string createScript(const FileDef& def) {
  std::string s =
      "PRAGMA journal_mode = DELETE;"
      "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
      "PRAGMA user_version = " + std::to_string(kFormatVersion) + ";"
      "BEGIN;"
      "CREATE TABLE rm_file(id INTEGER PRIMARY KEY CHECK (id = 1), definition BLOB NOT NULL,"
      " next_order INTEGER NOT NULL DEFAULT 1);"
      "CREATE TABLE rm_rec(seq INTEGER PRIMARY KEY AUTOINCREMENT, data BLOB NOT NULL";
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

// Builds the new file beside the target and renames it into place, so that
// a failed create never leaves a half-built file under the target's name.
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

  std::string temp = host + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return mapErrno(errno, ST_CREATE_IO);
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  ::close(fd);

  auto discard = [&](std::int16_t st) {
    ::unlink(temp.c_str());
    ::unlink((temp + "-journal").c_str());
    return st;
  };
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) rc = configure(db);
  if (rc == SQLITE_OK) rc = execAll(db, createScript(def));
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
  if (rc != SQLITE_OK) {
    status = (rc & 0xFF) == SQLITE_FULL ? ST_DISK_FULL : ST_CREATE_IO;
    sqlite3_close_v2(db);
    return discard(status);
  }
  if (sqlite3_close(db) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return discard(ST_CREATE_IO);
  }
  // A journal left beside the old file must not be played into the new one.
  ::unlink((host + "-journal").c_str());
  if (::rename(temp.c_str(), host.c_str()) != 0) return discard(mapErrno(errno, ST_CREATE_IO));
  syncDirectory(dir);
  return ST_OK;
}

// ---- reading ----

struct Row {
  sqlite3_int64 seq = 0;
  std::string data;
  std::string encoded;
  sqlite3_int64 order = 0;
};

// Steps a key or file query; SQLITE_ROW fills row.
int fetch(sqlite3_stmt* s, Row& row, bool withKey) {
  int rc = sqlite3_step(s);
  if (rc != SQLITE_ROW) return rc;
  row.seq = sqlite3_column_int64(s, 0);
  const void* d = sqlite3_column_blob(s, 1);
  row.data.assign(d ? static_cast<const char*>(d) : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
  if (withKey) {
    const void* k = sqlite3_column_blob(s, 2);
    row.encoded.assign(k ? static_cast<const char*>(k) : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2)));
    row.order = sqlite3_column_int64(s, 3);
  }
  return rc;
}

// Hands a record to the caller: capacity bytes at most (22 when it is
// longer, the data length then left as it was), then the key value.
std::int16_t deliver(const Row& row, void* dataBuf, std::uint16_t* dataLen, void* keyBuf, const std::string* keyValue) {
  std::size_t capacity = dataBuf ? *dataLen : 0;
  std::int16_t status = ST_OK;
  if (row.data.size() > capacity) {
    if (capacity) std::memcpy(dataBuf, row.data.data(), capacity);
    status = ST_DATA_BUFFER_SHORT;
  } else {
    if (!row.data.empty()) std::memcpy(dataBuf, row.data.data(), row.data.size());
    *dataLen = static_cast<std::uint16_t>(row.data.size());
  }
  if (keyValue && keyBuf) std::memcpy(keyBuf, keyValue->data(), keyValue->size());
  return status;
}

std::int16_t deliverByKey(Handle& h, int n, const Row& row, void* dataBuf, std::uint16_t* dataLen, void* keyBuf) {
  // A record that does not have the file's length is damage, not data.
  if (row.data.size() != static_cast<std::size_t>(h.def.recordLength)) return ST_NOT_A_DATA_FILE;
  const Key& key = h.def.keys[static_cast<std::size_t>(n)];
  std::string value = rm::keyValue(key, reinterpret_cast<const unsigned char*>(row.data.data()));
  h.key = n;
  h.keyEncoded = row.encoded;
  h.keyOrder = row.order;
  h.physical = true;
  h.physicalSeq = row.seq;
  h.current = row.seq;
  return deliver(row, dataBuf, dataLen, keyBuf, &value);
}

bool validKey(const Handle& h, int n) { return n >= 0 && n < static_cast<int>(h.def.keys.size()); }

std::int16_t getByKey(Handle& h, unsigned op, void* dataBuf, std::uint16_t* dataLen, void* keyBuf, int n) {
  if (!validKey(h, n)) return ST_BAD_KEY_NUMBER;
  const Key& key = h.def.keys[static_cast<std::size_t>(n)];
  KeyQuery q;
  switch (op) {
    case B_GET_EQUAL: q = qEqual; break;
    case B_GET_NEXT: q = qNext; break;
    case B_GET_PREVIOUS: q = qPrevious; break;
    case B_GET_GREATER: q = qGreater; break;
    case B_GET_GE: q = qGreaterEq; break;
    case B_GET_LESS: q = qLess; break;
    case B_GET_LE: q = qLessEq; break;
    case B_GET_FIRST: q = qFirst; break;
    default: q = qLast; break;
  }
  if (q == qNext || q == qPrevious) {
    if (h.key < 0) return ST_NO_POSITION;
    if (h.key != n) return ST_DIFFERENT_KEY;
  }
  std::string wanted;
  bool input = q == qEqual || q == qGreater || q == qGreaterEq || q == qLess || q == qLessEq;
  if (input) {
    if (!keyBuf) return ST_KEY_BUFFER_SHORT;
    wanted = rm::encodeKey(key, static_cast<const unsigned char*>(keyBuf));  // read before any write
  }
  sqlite3_stmt* s = nullptr;
  int rc = keyStatement(h, q, n, &s);
  if (rc != SQLITE_OK) return mapError(rc, false);
  StatementUse use(s);
  if (input) sqlite3_bind_blob(s, 1, wanted.data(), static_cast<int>(wanted.size()), SQLITE_STATIC);
  if (q == qNext || q == qPrevious) {
    sqlite3_bind_blob(s, 1, h.keyEncoded.data(), static_cast<int>(h.keyEncoded.size()), SQLITE_STATIC);
    if (key.duplicates) sqlite3_bind_int64(s, 2, h.keyOrder);
  }
  Row row;
  rc = fetch(s, row, true);
  if (rc == SQLITE_DONE) return q == qEqual ? ST_NOT_FOUND : ST_EOF;
  if (rc != SQLITE_ROW) return mapError(rc, false);
  return deliverByKey(h, n, row, dataBuf, dataLen, keyBuf);
}

std::int16_t step(Handle& h, unsigned op, void* dataBuf, std::uint16_t* dataLen) {
  FileQuery q = op == B_STEP_FIRST ? fFirst : op == B_STEP_LAST ? fLast : op == B_STEP_NEXT ? fNext : fPrevious;
  if ((q == fNext || q == fPrevious) && !h.physical) return ST_NO_POSITION;
  sqlite3_stmt* s = nullptr;
  int rc = fileStatement(h, q, &s);
  if (rc != SQLITE_OK) return mapError(rc, false);
  StatementUse use(s);
  if (q == fNext || q == fPrevious) sqlite3_bind_int64(s, 1, h.physicalSeq);
  Row row;
  rc = fetch(s, row, false);
  if (rc == SQLITE_DONE) return ST_EOF;
  if (rc != SQLITE_ROW) return mapError(rc, false);
  h.key = -1;  // a step leaves no position along a key
  h.physical = true;
  h.physicalSeq = row.seq;
  h.current = row.seq;
  return deliver(row, dataBuf, dataLen, nullptr, nullptr);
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

bool hasDuplicateKey(const Handle& h) {
  for (const Key& key : h.def.keys)
    if (key.duplicates) return true;
  return false;
}

void bindRecord(sqlite3_stmt* s, const std::string& data, const std::vector<std::string>& encoded,
                const std::vector<sqlite3_int64>& orders) {
  sqlite3_bind_blob(s, 1, data.data(), static_cast<int>(data.size()), SQLITE_STATIC);
  for (std::size_t n = 0; n < encoded.size(); ++n) {
    sqlite3_bind_blob(s, static_cast<int>(2 + 2 * n), encoded[n].data(), static_cast<int>(encoded[n].size()),
                      SQLITE_STATIC);
    sqlite3_bind_int64(s, static_cast<int>(3 + 2 * n), orders[n]);
  }
}

std::vector<std::string> encodeAll(const Handle& h, const std::string& data) {
  std::vector<std::string> out;
  const auto* rec = reinterpret_cast<const unsigned char*>(data.data());
  for (const Key& key : h.def.keys) out.push_back(rm::encodeKey(key, reinterpret_cast<const unsigned char*>(
                                                                          rm::keyValue(key, rec).data())));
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

std::int16_t insert(Handle& h, const void* dataBuf, const std::uint16_t* dataLen, void* keyBuf, int n) {
  if (!validKey(h, n)) return ST_BAD_KEY_NUMBER;
  if (!dataBuf || *dataLen != h.def.recordLength) return ST_DATA_BUFFER_SHORT;
  std::string data(static_cast<const char*>(dataBuf), *dataLen);
  std::vector<std::string> encoded = encodeAll(h, data);
  std::vector<sqlite3_int64> orders(encoded.size(), 0);

  int rc = begin(h);
  if (rc != SQLITE_OK) return mapError(rc, true);
  sqlite3_int64 order = 0;
  if (hasDuplicateKey(h)) rc = takeOrder(h, order);
  for (std::size_t k = 0; k < encoded.size(); ++k)
    if (h.def.keys[k].duplicates) orders[k] = order;
  if (rc == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    rc = fileStatement(h, fInsert, &s);
    if (rc == SQLITE_OK) {
      StatementUse use(s);
      bindRecord(s, data, encoded, orders);
      rc = sqlite3_step(s);
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
  }
  sqlite3_int64 seq = sqlite3_last_insert_rowid(h.db);
  if (rc == SQLITE_OK) rc = commit(h);
  if (rc != SQLITE_OK) {
    rollback(h);
    return mapError(rc, true);
  }
  std::size_t k = static_cast<std::size_t>(n);
  positionAfterWrite(h, n, seq, encoded[k], orders[k], data, keyBuf);
  return ST_OK;
}

std::int16_t update(Handle& h, const void* dataBuf, const std::uint16_t* dataLen, void* keyBuf, int n) {
  if (!validKey(h, n)) return ST_BAD_KEY_NUMBER;
  if (h.current < 0) return ST_NO_POSITION;
  if (!dataBuf || *dataLen != h.def.recordLength) return ST_DATA_BUFFER_SHORT;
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
      bindRecord(s, data, encoded, orders);
      sqlite3_bind_int64(s, static_cast<int>(2 + 2 * encoded.size()), h.current);
      rc = sqlite3_step(s);
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
  }
  if (rc == SQLITE_OK && status == ST_OK) rc = commit(h);
  if (rc != SQLITE_OK || status != ST_OK) {
    rollback(h);
    return status != ST_OK ? status : mapError(rc, true);
  }
  std::size_t k = static_cast<std::size_t>(n);
  positionAfterWrite(h, n, h.current, encoded[k], orders[k], data, keyBuf);
  return ST_OK;
}

std::int16_t remove(Handle& h) {
  if (h.current < 0) return ST_NO_POSITION;
  sqlite3_stmt* s = nullptr;
  int rc = fileStatement(h, fDelete, &s);
  if (rc != SQLITE_OK) return mapError(rc, true);
  StatementUse use(s);
  sqlite3_bind_int64(s, 1, h.current);
  rc = sqlite3_step(s);
  if (rc != SQLITE_DONE) return mapError(rc, true);
  if (sqlite3_changes(h.db) == 0) return ST_CONFLICT;
  // The positions stay where the record was: next and previous go on from there.
  h.current = -1;
  return ST_OK;
}

std::int16_t stat(Handle& h, void* dataBuf, std::uint16_t* dataLen) {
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
               op == B_DELETE || op == B_CREATE || op == B_STAT || op == B_UNLOCK;
  if (!known) return ST_BAD_OPERATION;
  if (op == B_CREATE) return createFile(dataBuf, dataLen, keyBuf, keyLen);
  if (!posBlock) return ST_POS_BLOCK;
  if (op == B_OPEN) return openFile(posBlock, keyBuf, keyLen);

  Handle* h = lookup(posBlock);
  if (!h) return ST_NOT_OPEN;
  if (!dataLen && op != B_CLOSE && op != B_DELETE && op != B_UNLOCK) return ST_DATA_BUFFER_SHORT;
  switch (op) {
    case B_CLOSE: release(posBlock); return ST_OK;
    case B_INSERT: return insert(*h, dataBuf, dataLen, keyBuf, keyNumber);
    case B_UPDATE: return update(*h, dataBuf, dataLen, keyBuf, keyNumber);
    case B_DELETE: return remove(*h);
    case B_STAT: return stat(*h, dataBuf, dataLen);
    case B_UNLOCK: return ST_OK;
    case B_STEP_FIRST:
    case B_STEP_LAST:
    case B_STEP_NEXT:
    case B_STEP_PREVIOUS: return step(*h, op, dataBuf, dataLen);
    default: return getByKey(*h, op, dataBuf, dataLen, keyBuf, keyNumber);
  }
}

void rmSetMaxPageCountForTests(unsigned n) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_maxPageCount = n;
  for (auto& h : g_handles)
    if (h && h->pid == ::getpid()) applyPageLimit(h->db);
}
