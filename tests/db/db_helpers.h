// Helpers of the catalogue tests: a scratch installation with an empty data
// folder, a pool of file objects, direct record-manager access for files
// in older layouts, and the message-box log.
#pragma once
#include "db/qv_db.h"
#include "platform/dos/dos.h"
#include "platform/rm/btrcall.h"
#include "platform/win/model.h"
#include "tests/support/installation.h"
#include "tool/qv_tool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace dbtest {

namespace fs = std::filesystem;

struct Seg {
  int pos;  // 1-based
  int len;
  int flags;
  int type;
};

inline void put16(std::string& b, std::size_t at, int v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// A create block: the file's part and one part per key.
inline std::string specBlock(int recordLength, int pageSize, const std::vector<Seg>& keys) {
  std::string b(16 + 16 * keys.size(), '\0');
  put16(b, 0, recordLength);
  put16(b, 2, pageSize);
  put16(b, 4, static_cast<int>(keys.size()));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::size_t at = 16 + 16 * i;
    put16(b, at, keys[i].pos);
    put16(b, at + 2, keys[i].len);
    put16(b, at + 4, keys[i].flags);
    b[at + 10] = static_cast<char>(keys[i].type);
  }
  return b;
}

// A data file reached directly through the record manager.
class RohDatei {
 public:
  explicit RohDatei(std::string pfad) : pfad_(std::move(pfad)) {}
  ~RohDatei() { schliessen(); }

  std::int16_t anlegen(const std::string& block) {
    std::string daten = block;
    auto len = static_cast<std::uint16_t>(daten.size());
    auto k = schluessel(pfad_);
    std::array<unsigned char, 256> pos{};
    return BTRCALL(B_CREATE, pos.data(), daten.data(), &len, k.data(), 255, 0);
  }
  std::int16_t oeffnen() {
    auto k = schluessel(pfad_);
    char owner[30] = {};
    std::uint16_t len = 0;
    std::int16_t st = BTRCALL(B_OPEN, pos_.data(), owner, &len, k.data(), 255, 0);
    offen_ = st == 0;
    return st;
  }
  void schliessen() {
    if (!offen_) return;
    std::uint16_t len = 0;
    BTRCALL(B_CLOSE, pos_.data(), nullptr, &len, key_.data(), 255, 0);
    offen_ = false;
  }
  std::int16_t einfuegen(const void* satz, std::size_t laenge) {
    std::vector<char> d(static_cast<const char*>(satz), static_cast<const char*>(satz) + laenge);
    auto len = static_cast<std::uint16_t>(laenge);
    return BTRCALL(B_INSERT, pos_.data(), d.data(), &len, key_.data(), 255, 0);
  }
  // Every record in physical order.
  std::vector<std::string> alle() {
    std::vector<std::string> saetze;
    std::vector<char> puffer(4096);
    std::uint16_t op = B_STEP_FIRST;
    for (;;) {
      auto len = static_cast<std::uint16_t>(puffer.size());
      if (BTRCALL(op, pos_.data(), puffer.data(), &len, key_.data(), 255, 0) != 0) break;
      saetze.emplace_back(puffer.data(), len);
      op = B_STEP_NEXT;
    }
    return saetze;
  }
  // The stored create block (record count in bytes 6 to 9).
  std::string stat() {
    std::vector<char> puffer(4096);
    auto len = static_cast<std::uint16_t>(puffer.size());
    if (BTRCALL(B_STAT, pos_.data(), puffer.data(), &len, key_.data(), 255, 0) != 0) return {};
    return std::string(puffer.data(), len);
  }

  // A file written in a given layout, with its records.
  static void schreiben(const std::string& pfad, const std::string& block,
                        const std::vector<std::string>& saetze) {
    RohDatei d(pfad);
    ASSERT_EQ(d.anlegen(block), 0) << pfad;
    ASSERT_EQ(d.oeffnen(), 0) << pfad;
    for (const std::string& s : saetze) ASSERT_EQ(d.einfuegen(s.data(), s.size()), 0) << pfad;
  }

 private:
  static std::array<char, 256> schluessel(const std::string& p) {
    std::array<char, 256> k{};
    std::memcpy(k.data(), p.data(), std::min<std::size_t>(p.size(), 255));
    return k;
  }
  std::string pfad_;
  std::array<unsigned char, 256> pos_{};
  std::array<char, 256> key_{};
  bool offen_ = false;
};

// Bulk work in chunks of the given size, and failing writes lifted, until
// the end of the scope.
struct StueckeFuerTests {
  explicit StueckeFuerTests(long saetze) { btrvStueckFuerTests(saetze); }
  ~StueckeFuerTests() {
    btrvStueckFuerTests(0);
    rmFailWritesAfterForTests(-1);
  }
  StueckeFuerTests(const StueckeFuerTests&) = delete;
  StueckeFuerTests& operator=(const StueckeFuerTests&) = delete;
};

// Writes inside one transaction of the record manager (fast for many).
struct InEinerTransaktion {
  InEinerTransaktion() { BTRCALL(B_BEGIN_TRANSACTION, nullptr, nullptr, nullptr, k, 0, 0); }
  ~InEinerTransaktion() { BTRCALL(B_END_TRANSACTION, nullptr, nullptr, nullptr, k, 0, 0); }
  char k[256] = {};
};

template <typename Satz>
std::string bytes(const Satz& s) {
  return std::string(reinterpret_cast<const char*>(&s), sizeof s);
}

template <typename Satz>
Satz satzAus(const std::string& b) {
  Satz s{};
  std::memcpy(&s, b.data(), std::min(b.size(), sizeof s));
  return s;
}

// A scratch installation: folder "dat" empty, boxes logged and answered
// with their default, immediate error display off, the catalogue's create
// counters at 0, and a pool of file objects.
class Umgebung : public ::testing::Test {
 protected:
  void SetUp() override {
    root = qvtest::installationAnlegen("qvdb_");
    speicher = initBtrvSpeicher1(500);
    pool = btrFMarg{nullptr, nullptr, speicher, 3};
  }
  void TearDown() override {
    qvtest::poolSchliessen(pool, speicher);
    qvwin::resetModel();
    fs::remove_all(root);
  }

  LPBTR oeffne(std::int16_t code, LPBTR obj = nullptr, const char* pfad = "dat\\") {
    return QVDBCALL(code, 0, obj, pfad, &pool);
  }
  static const std::vector<qvwin::BoxEntry>& boxen() { return qvwin::boxLog(); }
  static std::string pfadVon(LPBTR f) { return std::string(f->DATEINAME); }

  fs::path root;
  spTyp* speicher = nullptr;
  btrFMarg pool{};
};

}  // namespace dbtest
