// Files as the older formats wrote them, made from a file of the present
// one: the second keeps the checksum in column c and a record's data is its
// bytes alone; the first has no checksums and a rollback journal.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace rmtest {

inline void toSecondFormat(const std::string& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT definition FROM rm_file WHERE id = 1", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  const auto* def = static_cast<const unsigned char*>(sqlite3_column_blob(s, 0));
  const int length = def[0] | def[1] << 8;
  sqlite3_finalize(s);
  // Each record's data: its bytes, the orders, the checksum (8 bytes).
  struct Row {
    sqlite3_int64 seq;
    std::string data;
    std::int64_t c;
  };
  std::vector<Row> rows;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT seq, data FROM rm_rec", -1, &s, nullptr), SQLITE_OK);
  while (sqlite3_step(s) == SQLITE_ROW) {
    const char* data = static_cast<const char*>(sqlite3_column_blob(s, 1));
    const int bytes = sqlite3_column_bytes(s, 1);
    ASSERT_GE(bytes, length + 8);
    Row r{sqlite3_column_int64(s, 0), std::string(data, static_cast<std::size_t>(length)), 0};
    std::memcpy(&r.c, data + bytes - 8, 8);
    rows.push_back(r);
  }
  sqlite3_finalize(s);
  ASSERT_EQ(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE rm_rec SET data = ?1, c = ?2 WHERE seq = ?3", -1, &s, nullptr), SQLITE_OK);
  for (const Row& r : rows) {
    sqlite3_bind_blob(s, 1, r.data.data(), static_cast<int>(r.data.size()), SQLITE_STATIC);
    sqlite3_bind_int64(s, 2, r.c);
    sqlite3_bind_int64(s, 3, r.seq);
    ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 2; COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

inline void toFirstFormat(const std::string& file) {
  toSecondFormat(file);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode = DELETE; ALTER TABLE rm_rec DROP COLUMN c;"
                         "ALTER TABLE rm_file DROP COLUMN salt; PRAGMA user_version = 1",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

}  // namespace rmtest
