/*
 * Converts between single-byte ANSI text and Qt's UTF-16 strings, one unit for one byte, so the
 * length stays the same both ways; both directions share one table for 0x80..0x9F.
 */
#include "platform/qt/cp1252.h"

#include <array>

namespace qvqt {

namespace {

// 0x80..0x9F; the five unassigned codes keep their C1 value, as Windows maps them.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t unicodeOf(unsigned char c) {
  if (c >= 0x80 && c < 0xA0) return kHigh[c - 0x80];
  return c;
}

}  // namespace

QString toUnicode(const std::string& ansi) {
  QString out;
  out.reserve(static_cast<qsizetype>(ansi.size()));
  for (char c : ansi) out.append(QChar(unicodeOf(static_cast<unsigned char>(c))));
  return out;
}

// A null pointer gives an empty string.
QString toUnicode(const char* ansi) { return toUnicode(std::string(ansi ? ansi : "")); }

std::string toAnsi(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  for (QChar q : text) {
    char16_t u = q.unicode();
    // These codes have the same number in both sets. The rest is searched in the table: 0x20AC
    // stands at index 0 and becomes 0x80. A character stored as a surrogate pair becomes two
    // question marks.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out += static_cast<char>(u);
      continue;
    }
    char c = '?';
    for (size_t i = 0; i < kHigh.size(); ++i)
      if (kHigh[i] == u) c = static_cast<char>(0x80 + i);
    out += c;
  }
  return out;
}

}  // namespace qvqt
