// A second process for the record-manager tests.
//
//   rm_child <folder> <dos path> <command>...
//
// Commands, run in order on one position block (records and keys in hex):
//   i<record>  insert on key 0          g<key>  get equal on key 0
//   u<record>  update the current record d       delete the current record
//   loop[N]    insert numbered records from N on (default 0; the record is
//              loopRecord(n)) for ever, writing each number to stdout once
//              its insert returned 0
//   tloop[N]   the same in transactions of ten inserts, the ten numbers
//              written once the transaction's end returned 0
// The exit code is the first status other than 0 (0 when all succeeded).
#include "platform/dos/dos.h"
#include "platform/rm/btrcall.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The record of number n: the number, then bytes that depend on it.
void loopRecord(std::int32_t n, std::string& rec) {
  for (std::size_t i = 0; i < rec.size(); ++i) rec[i] = static_cast<char>((n * 31 + static_cast<int>(i) * 7) & 0xFF);
  std::memcpy(rec.data(), &n, sizeof n);
}

std::string unhex(const char* s) {
  std::string out;
  for (; s[0] && s[1]; s += 2) out += static_cast<char>(std::stoi(std::string(s, 2), nullptr, 16));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 100;
  dosSetRoot(argv[1]);
  std::array<unsigned char, 256> pos{};
  std::array<char, 256> key{};
  std::strncpy(key.data(), argv[2], 255);
  char owner[30] = {};
  std::uint16_t len = 0;
  if (std::int16_t st = BTRCALL(B_OPEN, pos.data(), owner, &len, key.data(), 255, 0)) return st;
  for (int a = 3; a < argc; ++a) {
    const char* cmd = argv[a];
    std::int16_t st = 0;
    const bool inTransactions = std::strncmp(cmd, "tloop", 5) == 0;
    if (inTransactions) ++cmd;
    if (std::strncmp(cmd, "loop", 4) == 0) {
      std::array<char, 512> def{};
      len = sizeof def;
      if ((st = BTRCALL(B_STAT, pos.data(), def.data(), &len, key.data(), 255, 0))) return st;
      std::uint16_t recLen = static_cast<std::uint16_t>(static_cast<unsigned char>(def[0]) |
                                                        (static_cast<unsigned char>(def[1]) << 8));
      std::string rec(recLen, '\0');
      const std::int32_t batch = inTransactions ? 10 : 1;
      for (std::int32_t n = static_cast<std::int32_t>(std::atol(cmd + 4));; n += batch) {
        if (inTransactions && (st = BTRCALL(B_BEGIN_TRANSACTION, nullptr, nullptr, nullptr, nullptr, 0, 0)))
          return st;
        for (std::int32_t i = 0; i < batch; ++i) {
          loopRecord(n + i, rec);
          len = recLen;
          if ((st = BTRCALL(B_INSERT, pos.data(), rec.data(), &len, key.data(), 255, 0))) return st;
        }
        if (inTransactions && (st = BTRCALL(B_END_TRANSACTION, nullptr, nullptr, nullptr, nullptr, 0, 0)))
          return st;
        for (std::int32_t i = 0; i < batch; ++i) {
          const std::int32_t m = n + i;
          if (::write(1, &m, sizeof m) != sizeof m) return 101;
        }
        if (!inTransactions) ::usleep(200);  // room for another writer between two inserts
      }
    }
    std::string data = unhex(cmd + 1);
    switch (cmd[0]) {
      case 'i':
      case 'u':
        len = static_cast<std::uint16_t>(data.size());
        st = BTRCALL(cmd[0] == 'i' ? B_INSERT : B_UPDATE, pos.data(), data.data(), &len, key.data(), 255, 0);
        break;
      case 'g': {
        std::array<char, 2048> buf{};
        key.fill(0);
        std::memcpy(key.data(), data.data(), data.size());
        len = sizeof buf;
        st = BTRCALL(B_GET_EQUAL, pos.data(), buf.data(), &len, key.data(), 255, 0);
        break;
      }
      case 'd': st = BTRCALL(B_DELETE, pos.data(), nullptr, &len, key.data(), 255, 0); break;
      default: return 102;
    }
    if (st) return st;
  }
  return BTRCALL(B_CLOSE, pos.data(), nullptr, &len, key.data(), 255, 0);
}
