// Texts of the model in code page 1252: case, comparison, collation and
// bounded copies.
#include "platform/win/win_internal.h"

#include "platform/gdi/gdi.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace qvwin {

// Covers the letters of code page 1252 without regard to the system locale. The cast to unsigned
// matters because char may be signed, and 'ä' (0xE4) would then compare as negative.
char upperChar(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  // 0xF7 is the division sign and lies among the letters. 'ß' (0xDF) is outside the range and
  // stays as it is.
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
  if (u == 0x9A || u == 0x9C || u == 0x9E) return static_cast<char>(u - 16);
  if (u == 0xFF) return static_cast<char>(0x9F);
  return c;
}

char lowerChar(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
  // 0xD7 is the multiplication sign, not a letter, so it is left out as 0xF7 is in upperChar.
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
  if (u == 0x8A || u == 0x8C || u == 0x8E) return static_cast<char>(u + 16);
  if (u == 0x9F) return static_cast<char>(0xFF);
  return c;
}

std::string upper(const std::string& s) {
  std::string r = s;
  for (char& c : r) c = upperChar(c);
  return r;
}

bool equalsNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upperChar(a[i]) != upperChar(b[i])) return false;
  return true;
}

// An empty prefix matches any text.
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (upperChar(text[i]) != upperChar(prefix[i])) return false;
  return true;
}

namespace {

// Base letter of a code page 1252 letter ('ä' -> "A", 'ß' -> "SS"), empty
// for other characters.
const char* baseLetters(unsigned char u) {
  static const char* latin[64] = {
      "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
      "D", "N", "O", "O", "O", "O", "O", nullptr, "O", "U", "U", "U", "U", "Y", "TH", "SS",
      "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
      "D", "N", "O", "O", "O", "O", "O", nullptr, "O", "U", "U", "U", "U", "Y", "TH", "Y"};
  // The table starts at 0xC0: 'ä' (0xE4) is entry 36. The two null entries are the multiplication
  // and division signs, which weigh then treats as punctuation.
  if (u >= 0xC0) return latin[u - 0xC0];
  switch (u) {
    case 0x8A: case 0x9A: return "S";
    case 0x8C: case 0x9C: return "OE";
    case 0x8E: case 0x9E: return "Z";
    case 0x9F: return "Y";
    default: return nullptr;
  }
}

// Primary weights: punctuation and blanks by code, then digits, then letters
// by their base letter; secondary: plain before accented; tertiary: lower
// case before upper case.
struct Weights {
  // The three lists have equal length, with one entry per base letter, so 'ß' adds two entries to
  // each.
  std::vector<int> primary, secondary, tertiary;
};

Weights weigh(const std::string& s) {
  Weights w;
  for (char c : s) {
    auto u = static_cast<unsigned char>(c);
    bool isUpper = (u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE) || u == 0x8A || u == 0x8C ||
                   u == 0x8E || u == 0x9F;
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) {
      w.primary.push_back(1000 + (upperChar(c) - 'A'));
      w.secondary.push_back(0);
      w.tertiary.push_back(isUpper ? 1 : 0);
    } else if (const char* b = baseLetters(u)) {
      for (const char* p = b; *p; ++p) {
        w.primary.push_back(1000 + (*p - 'A'));
        // Never 0, so an accented letter follows the plain one. 'ä' (0xE4) and 'Ä' (0xC4) both
        // give 1 + 4 = 5 and differ only in the tertiary weight.
        w.secondary.push_back(1 + (u & 0x1F));
        w.tertiary.push_back(isUpper ? 1 : 0);
      }
    } else if (u >= '0' && u <= '9') {
      // Digits lie at 500 to 509, above any single byte code and below the letters, which start at
      // 1000.
      w.primary.push_back(500 + (u - '0'));
      w.secondary.push_back(0);
      w.tertiary.push_back(0);
    } else {
      w.primary.push_back(u);
      w.secondary.push_back(0);
      w.tertiary.push_back(0);
    }
  }
  return w;
}

// Compares entry by entry; if one list is the beginning of the other, the shorter comes first.
int cmpVec(const std::vector<int>& a, const std::vector<int>& b) {
  if (a < b) return -1;
  if (b < a) return 1;
  return 0;
}

}  // namespace

// A lower level counts only if the whole strings tie on the level above. "Bar" comes before "bär":
// the primary weights are equal, and the accent decides before case is looked at.
int collate(const std::string& a, const std::string& b) {
  Weights wa = weigh(a), wb = weigh(b);
  if (int c = cmpVec(wa.primary, wb.primary)) return c;
  if (int c = cmpVec(wa.secondary, wb.secondary)) return c;
  if (int c = cmpVec(wa.tertiary, wb.tertiary)) return c;
  // Equal weights fall back to the bytes, so 0 is returned only for identical strings.
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Cuts the text to fit and always terminates it when there is a buffer. "Hello" with size 4 stores
// "Hel" and returns 3; size 1 stores just the terminator.
int copyOut(const std::string& text, char* buf, int size) {
  if (!buf || size <= 0) return 0;
  int n = std::min(static_cast<int>(text.size()), size - 1);
  std::memcpy(buf, text.data(), n);
  buf[n] = 0;
  return n;
}

}  // namespace qvwin
