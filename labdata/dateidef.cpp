// The file definitions of the laboratory's own files (customers,
// orders, analyses, the CAL names), apart from their opens, so that the
// first start of either program can create them.
#include "labdata/records.h"
#include "platform/rm/btrcodes.h"

#include <initializer_list>
#include <string>

namespace {

struct Seg {
  int pos, len, flags, typ;
};

void put16(std::string& b, std::size_t at, int v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// The 16-byte file definition and one 16-byte block per key
// segment; indexCount counts keys, not segments.
std::string dateiDef(int laenge, int schluessel, std::initializer_list<Seg> segmente) {
  std::string b(16 + 16 * segmente.size(), '\0');
  put16(b, 0, laenge);
  put16(b, 2, 1024);
  put16(b, 4, schluessel);
  std::size_t at = 16;
  for (const Seg& s : segmente) {
    put16(b, at, s.pos);
    put16(b, at + 2, s.len);
    put16(b, at + 4, s.flags);
    b[at + 10] = static_cast<char>(s.typ);
    at += 16;
  }
  return b;
}

}  // namespace

std::string buKdDateiDef() {
  return dateiDef(101, 4,
                  {{1, 11, 0x102, 0}, {12, 21, 0x103, 0}, {33, 6, 0x103, 0}, {39, 21, 0x103, 0}});
}

std::string buAuDateiDef() {
  return dateiDef(19, 5,
                  {{1, 11, 0x103, 0},
                   {1, 11, 0x112, 0},
                   {12, 2, 0x102, 8},
                   {12, 2, 0x103, 8},
                   {14, 2, 0x103, 1},
                   {16, 2, 0x103, 1}});
}

std::string buAlDateiDef() {
  return dateiDef(128, 4,
                  {{1, 11, 0x112, 0},
                   {12, 2, 0x112, 8},
                   {14, 4, 0x102, 1},
                   {14, 4, 0x102, 1},
                   {18, 2, 0x112, 1},
                   {14, 4, 0x102, 1},
                   {1, 11, 0x113, 0},
                   {12, 2, 0x113, 8},
                   {18, 2, 0x103, 1}});
}

std::string is1DateiDef() {
  std::string b(32, '\0');
  put16(b, 0, sizeof(is1Typ));
  put16(b, 2, 1024);
  put16(b, 4, 1);
  put16(b, 16, 1);
  put16(b, 18, 2);
  put16(b, 20, KF_EXTTYPE);
  b[26] = static_cast<char>(KT_INTEGER);
  return b;
}

