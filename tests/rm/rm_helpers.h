// Small helpers for driving BTRCALL in tests: create buffers, a file
// handle with its own position block, and a scratch installation folder.
#pragma once
#include "platform/dos/dos.h"
#include "platform/rm/btrcall.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace rmtest {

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

// Create buffer: file definition and one block per segment.
inline std::string createBuffer(int recordLength, int keyCount, const std::vector<Seg>& segs, int pageSize = 1024) {
  std::string b(16 + 16 * segs.size(), '\0');
  put16(b, 0, recordLength);
  put16(b, 2, pageSize);
  put16(b, 4, keyCount);
  for (std::size_t i = 0; i < segs.size(); ++i) {
    std::size_t at = 16 + 16 * i;
    put16(b, at, segs[i].pos);
    put16(b, at + 2, segs[i].len);
    put16(b, at + 4, segs[i].flags);
    b[at + 10] = static_cast<char>(segs[i].type);
  }
  return b;
}

// A path in the key buffer's form: zero-terminated, 255 bytes.
inline std::array<char, 256> keyPath(const std::string& dosPath) {
  std::array<char, 256> k{};
  std::memcpy(k.data(), dosPath.data(), std::min<std::size_t>(dosPath.size(), 255));
  return k;
}

inline std::int16_t create(const std::string& dosPath, const std::string& def) {
  std::string data = def;
  auto len = static_cast<std::uint16_t>(data.size());
  auto key = keyPath(dosPath);
  std::array<unsigned char, 256> pos{};
  return BTRCALL(B_CREATE, pos.data(), data.data(), &len, key.data(), 255, 0);
}

// One open file: position block, key buffer, last data length.
class File {
 public:
  std::array<unsigned char, 256> pos{};
  std::array<char, 256> key{};
  std::uint16_t len = 0;

  std::int16_t open(const std::string& dosPath) {
    auto k = keyPath(dosPath);
    char owner[30] = {};
    std::uint16_t ownerLen = 0;
    return BTRCALL(B_OPEN, pos.data(), owner, &ownerLen, k.data(), 255, 0);
  }
  std::int16_t close() { return BTRCALL(B_CLOSE, pos.data(), nullptr, &len, key.data(), 255, 0); }

  // Writes: data is the record, its size the data length.
  std::int16_t insert(const std::string& rec, int keyNo = 0) {
    std::string d = rec;
    len = static_cast<std::uint16_t>(d.size());
    return BTRCALL(B_INSERT, pos.data(), d.data(), &len, key.data(), 255, static_cast<std::int8_t>(keyNo));
  }
  std::int16_t update(const std::string& rec, int keyNo = 0) {
    std::string d = rec;
    len = static_cast<std::uint16_t>(d.size());
    return BTRCALL(B_UPDATE, pos.data(), d.data(), &len, key.data(), 255, static_cast<std::int8_t>(keyNo));
  }
  std::int16_t remove(int keyNo = 0) {
    return BTRCALL(B_DELETE, pos.data(), nullptr, &len, key.data(), 255, static_cast<std::int8_t>(keyNo));
  }

  // Reads into out (capacity bytes); the key buffer is set from keyIn first
  // for the operations that take a key.
  std::int16_t get(std::uint16_t op, std::string& out, int keyNo = 0, const std::string& keyIn = "",
                   std::size_t capacity = 2048) {
    if (!keyIn.empty()) {
      key.fill(0);
      std::memcpy(key.data(), keyIn.data(), keyIn.size());
    }
    std::string buf(capacity, '\0');
    len = static_cast<std::uint16_t>(capacity);
    std::int16_t st = BTRCALL(op, pos.data(), buf.data(), &len, key.data(), 255, static_cast<std::int8_t>(keyNo));
    out = st == 0 ? buf.substr(0, len) : buf;
    return st;
  }
  std::string keyBytes(std::size_t n) const { return std::string(key.data(), n); }
};

// Every test runs in a fresh installation folder below the scratch folder.
class RmTest : public ::testing::Test {
 protected:
  std::string root;
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    root = std::filesystem::absolute(name).string();
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    dosSetRoot(root);
    rmSetMaxPageCountForTests(0);
  }
  void TearDown() override { rmSetMaxPageCountForTests(0); }
  std::string host(const std::string& name) const { return root + "/" + name; }
};

// Little-endian bytes of a number.
template <typename T>
std::string le(T v) {
  std::string s(sizeof v, '\0');
  std::memcpy(s.data(), &v, sizeof v);
  return s;
}

inline std::string padded(const std::string& s, std::size_t n) {
  std::string r = s;
  r.resize(n, '\0');
  return r;
}

}  // namespace rmtest
