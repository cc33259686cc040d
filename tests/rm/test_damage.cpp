// Damaged files: a flipped bit in a record, in its key column or in an
// index, a file cut short or garbled, the log of another file beside it.
// Each is reported with a status (2 or 30); no call hands out wrong bytes
// with 0, no walk leaves a record out unsaid, and no walk runs for ever.
#include "tests/rm/rm_helpers.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>

using namespace rmtest;
namespace fs = std::filesystem;

namespace {

// 40-byte records: key 0 (1, 8) unique, key 1 (9, 6) with duplicates.
const std::string kDef = createBuffer(40, 2, {{1, 8, 0, 0}, {9, 6, 0x103, 0}});
constexpr int kRecords = 300;

std::string rec(int i, int base = 0) {
  char b[48];
  std::snprintf(b, sizeof b, "key%05dgrp%03drec-%05d-", base + i, i % 7, base + i);
  return padded(b, 40);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Flips the lowest bit of the first byte of the n-th occurrence of text on
// a leaf page of a table (0x0D) or of an index (0x0A).
bool flip(std::string& bytes, const std::string& text, int n, unsigned char pageType) {
  std::size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  if (pageSize == 1) pageSize = 65536;
  for (std::size_t at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at + 1)) {
    std::size_t page = at / pageSize * pageSize;
    if (static_cast<unsigned char>(bytes[page + (page == 0 ? 100 : 0)]) != pageType || n-- > 0) continue;
    bytes[at] = static_cast<char>(bytes[at] ^ 1);
    return true;
  }
  return false;
}
constexpr unsigned char kTable = 0x0D, kIndex = 0x0A;

// Clears the tens digit of "key000dd" in key 0's index: the entry drops
// below its neighbours.
bool lower(std::string& bytes, int d) {
  char key[16];
  std::snprintf(key, sizeof key, "key%05d", d);
  std::size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  for (std::size_t at = bytes.find(key); at != std::string::npos; at = bytes.find(key, at + 1)) {
    std::size_t page = at / pageSize * pageSize;
    if (static_cast<unsigned char>(bytes[page + (page == 0 ? 100 : 0)]) != kIndex) continue;
    bytes[at + 6] = '0';
    return true;
  }
  return false;
}

class Damage : public RmTest {
 protected:
  void SetUp() override {
    RmTest::SetUp();
    fill("d.btr", 0);
    for (int i = 0; i < kRecords; ++i) original[rec(i).substr(0, 8)] = rec(i);
  }
  void fill(const std::string& name, int base) {
    ASSERT_EQ(create(name, kDef), 0);
    File f;
    ASSERT_EQ(f.open(name), 0);
    for (int i = 0; i < kRecords; ++i) ASSERT_EQ(f.insert(rec(i, base)), 0);
    ASSERT_EQ(f.close(), 0);
  }

  struct Outcome {
    bool reported = false;  // some call gave 2 or 30
    std::vector<std::string> faults;
  };

  // Opens the file and walks it every way, then looks every key up.
  Outcome use() {
    Outcome out;
    File f;
    std::int16_t st = f.open("d.btr");
    auto judge = [&](std::int16_t status, const std::string& r, const char* what) {
      if (status == 2 || status == 30) {
        out.reported = true;
      } else if (status == 0) {
        auto it = original.find(r.substr(0, 8));
        if (it == original.end() || it->second != r) out.faults.push_back(std::string(what) + ": wrong bytes with 0");
      } else if (status != 4 && status != 9) {
        out.faults.push_back(std::string(what) + ": status " + std::to_string(status));
      }
    };
    if (st != 0) {
      judge(st, "", "open");
      return out;
    }
    struct Walk {
      std::uint16_t first, next;
      int key;
      const char* what;
    } walks[] = {{B_STEP_FIRST, B_STEP_NEXT, 0, "step forward"},
                 {B_STEP_LAST, B_STEP_PREVIOUS, 0, "step backward"},
                 {B_GET_FIRST, B_GET_NEXT, 0, "key 0 forward"},
                 {B_GET_LAST, B_GET_PREVIOUS, 0, "key 0 backward"},
                 {B_GET_FIRST, B_GET_NEXT, 1, "key 1 forward"},
                 {B_GET_LAST, B_GET_PREVIOUS, 1, "key 1 backward"}};
    std::string r;
    for (const Walk& w : walks) {
      int calls = 0;
      std::set<std::string> seen;
      for (st = f.get(w.first, r, w.key); st == 0; st = f.get(w.next, r, w.key)) {
        judge(st, r, w.what);
        seen.insert(r);
        if (++calls > 2 * kRecords) {
          out.faults.push_back(std::string(w.what) + " runs for ever");
          break;
        }
      }
      judge(st, r, w.what);
      // A walk that ends without a status has handed out every record once.
      if (st == 9 && (calls != kRecords || seen.size() != static_cast<std::size_t>(kRecords)))
        out.faults.push_back(std::string(w.what) + ": " + std::to_string(calls) + " records (" +
                             std::to_string(seen.size()) + " different), then 9");
    }
    for (const auto& [key, record] : original) {
      st = f.get(B_GET_EQUAL, r, 0, key);
      judge(st, r, "get equal");
    }
    f.close();
    return out;
  }

  std::map<std::string, std::string> original;
};

TEST_F(Damage, EveryDamageIsAStatusNeverWrongBytes) {
  const std::string file = host("d.btr");
  const std::string clean = readFile(file);
  ASSERT_FALSE(fs::exists(file + "-wal"));
  // The log of another file of the same kind, left by a program that was
  // killed while it had that file open.
  fill("e.btr", 5000);
  std::string otherLog;
  {
    File e;
    ASSERT_EQ(e.open("e.btr"), 0);
    for (int i = 0; i < 40; ++i) {
      std::string r;
      ASSERT_EQ(e.get(B_GET_EQUAL, r, 0, rec(i, 5000).substr(0, 8)), 0);
      ASSERT_EQ(e.update(padded(rec(i, 5000).substr(0, 20) + "changed-in-e", 40)), 0);
    }
    otherLog = readFile(host("e.btr-wal"));
    ASSERT_GT(otherLog.size(), 0u);
    ASSERT_EQ(e.close(), 0);
  }

  struct Case {
    const char* what;
    std::function<bool(std::string& bytes)> damage;
    std::string log;  // written beside the file as its -wal
  } cases[] = {
      {"a bit in a record", [](std::string& b) { return flip(b, "rec-00123-", 0, kTable); }, ""},
      {"a bit in the key inside the record", [](std::string& b) { return flip(b, "key00123", 0, kTable); }, ""},
      {"a bit in the record's key column", [](std::string& b) { return flip(b, "key00123", 1, kTable); }, ""},
      {"a bit in the index of key 0", [](std::string& b) { return flip(b, "key00123", 0, kIndex); }, ""},
      {"a bit in the duplicate key's index", [](std::string& b) { return flip(b, "grp003", 5, kIndex); }, ""},
      {"the row an entry of key 0's index points to",
       [](std::string& b) {
         // The entry is the key's 8 bytes, then the record's seq (124) in one byte.
         std::size_t pageSize = (static_cast<unsigned char>(b[16]) << 8) | static_cast<unsigned char>(b[17]);
         for (std::size_t at = b.find("key00123"); at != std::string::npos; at = b.find("key00123", at + 1)) {
           std::size_t page = at / pageSize * pageSize;
           if (static_cast<unsigned char>(b[page + (page == 0 ? 100 : 0)]) != kIndex || b[at + 8] != 124) continue;
           b[at + 8] = 126;  // key00125's row
           return true;
         }
         return false;
       },
       ""},
      {"cut to half", [](std::string& b) { b.resize(b.size() / 2); return true; }, ""},
      {"cut by one page", [](std::string& b) { b.resize(b.size() - 4096); return true; }, ""},
      {"the records and indexes garbled",
       [](std::string& b) {
         for (std::size_t i = b.size() / 2; i < b.size(); ++i) b[i] = static_cast<char>(i * 131 + 17);
         return true;
       },
       ""},
      {"the log of another file beside it", [](std::string&) { return true; }, otherLog},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = clean;
    ASSERT_TRUE(c.damage(bytes));
    writeFile(file, bytes);
    fs::remove(file + "-wal");
    fs::remove(file + "-shm");
    if (!c.log.empty()) writeFile(file + "-wal", c.log);
    Outcome out = use();
    EXPECT_TRUE(out.reported) << "the damage is reported";
    for (const std::string& fault : out.faults) ADD_FAILURE() << fault;
  }
  // The undamaged file, for contrast: no status but 0, 4 and 9.
  writeFile(file, clean);
  fs::remove(file + "-wal");
  fs::remove(file + "-shm");
  Outcome out = use();
  EXPECT_FALSE(out.reported);
  EXPECT_TRUE(out.faults.empty());
}

// An entry of key 0's index whose value drops below its neighbours' (the
// tens digit of "key000dd" cleared) can lead a seek astray, past records;
// whatever it does, it is reported or it costs no record.
TEST_F(Damage, AnIndexEntryThatLeadsASeekAstrayLosesNoRecordUnsaid) {
  const std::string file = host("d.btr");
  const std::string clean = readFile(file);
  bool reported = false;
  for (int d = 20; d < 100; ++d) {
    SCOPED_TRACE(d);
    std::string bytes = clean;
    ASSERT_TRUE(lower(bytes, d));
    writeFile(file, bytes);
    fs::remove(file + "-wal");
    fs::remove(file + "-shm");
    Outcome out = use();
    reported = reported || out.reported;
    for (const std::string& fault : out.faults) ADD_FAILURE() << fault;
  }
  EXPECT_TRUE(reported);
}


// The same entries, walked by seeks that start afresh at every step: get
// greater and get less from the key last read, and (for some) get next and
// previous while another block commits between the steps. A seek that the entry
// leads past records is reported; no walk hands out fewer records unsaid.
TEST_F(Damage, AWalkThatSeeksAfreshAtEveryStepLosesNoRecordUnsaid) {
  const std::string file = host("d.btr");
  const std::string clean = readFile(file);
  for (int d = 20; d < 100; ++d) {
    SCOPED_TRACE(d);
    std::string bytes = clean;
    ASSERT_TRUE(lower(bytes, d));
    writeFile(file, bytes);
    fs::remove(file + "-wal");
    fs::remove(file + "-shm");
    File f, other;
    ASSERT_EQ(f.open("d.btr"), 0);
    ASSERT_EQ(other.open("d.btr"), 0);
    struct Walk {
      std::uint16_t first, next;
      int key;
      bool commits;  // the other block commits before each step
      const char* what;
    } walks[] = {{B_GET_FIRST, B_GET_GREATER, 0, false, "get greater"},
                 {B_GET_LAST, B_GET_LESS, 0, false, "get less"},
                 {B_GET_FIRST, B_GET_NEXT, 0, true, "next"},
                 {B_GET_LAST, B_GET_PREVIOUS, 0, true, "previous"}};
    for (const Walk& w : walks) {
      SCOPED_TRACE(w.what);
      if (w.commits && d % 5 != 0) continue;  // the same seeks as get greater and less, with a commit each step
      std::vector<std::string> seen;
      std::string r;
      std::int16_t st = f.get(w.first, r, w.key);
      while (st == 0 && seen.size() <= kRecords) {
        seen.push_back(r);
        if (w.commits) {
          std::string x;
          if (other.get(B_GET_EQUAL, x, 0, rec(5).substr(0, 8)) == 0) other.update(x);
        }
        st = f.get(w.next, r, w.key, w.commits ? "" : r.substr(0, 8));
      }
      if (st == 2 || st == 30) continue;
      EXPECT_EQ(st, 9);
      EXPECT_EQ(seen.size(), static_cast<std::size_t>(kRecords)) << "a walk that ends with 9 has every record";
      std::set<std::string> distinct(seen.begin(), seen.end());
      EXPECT_EQ(distinct.size(), seen.size());
      for (const std::string& x : seen) EXPECT_TRUE(original.count(x.substr(0, 8)) && original[x.substr(0, 8)] == x);
    }
    other.close();
    f.close();
  }
  // An entry of the duplicate key's index lowered (its first byte): a get
  // next along that key that starts afresh at every step.
  for (int n = 0; n < 40; n += 3) {
    SCOPED_TRACE("key 1, entry " + std::to_string(n));
    std::string bytes = clean;
    ASSERT_TRUE(flip(bytes, "grp003", n, kIndex));
    writeFile(file, bytes);
    fs::remove(file + "-wal");
    fs::remove(file + "-shm");
    File f, other;
    ASSERT_EQ(f.open("d.btr"), 0);
    ASSERT_EQ(other.open("d.btr"), 0);
    std::set<std::string> seen;
    std::string r, x;
    std::int16_t st = f.get(B_GET_FIRST, r, 1);
    for (; st == 0 && seen.size() <= kRecords; st = f.get(B_GET_NEXT, r, 1)) {
      seen.insert(r);
      if (other.get(B_GET_EQUAL, x, 0, rec(5).substr(0, 8)) == 0) other.update(x);
    }
    if (st != 2 && st != 30) {
      EXPECT_EQ(st, 9);
      EXPECT_EQ(seen.size(), static_cast<std::size_t>(kRecords)) << "a walk that ends with 9 has every record";
    }
    other.close();
    f.close();
  }
}

}  // namespace
