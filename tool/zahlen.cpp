// Numbers and their texts: fixed-point texts with exact decimal rounding,
// right justification, and reading typed numbers (a decimal comma allowed).
#include "tool/qv_tool.h"

#include "platform/win/win.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kScratchLen = 1024;  // the library's scratch text

// Decimal digits of a non-negative double, exactly: value = 0.digits * 10^point.
// The digits carry no leading zero; zero gives no digits.
struct ExactDecimal {
  std::string digits;
  int point = 0;
};

// A big unsigned integer in base 10^9, least significant limb first.
class BigDec {
 public:
  explicit BigDec(std::uint64_t v) {
    do {
      limbs_.push_back(static_cast<std::uint32_t>(v % kBase));
      v /= kBase;
    } while (v != 0);
  }
  void mul(std::uint32_t f) {
    std::uint64_t carry = 0;
    for (auto& l : limbs_) {
      std::uint64_t t = static_cast<std::uint64_t>(l) * f + carry;
      l = static_cast<std::uint32_t>(t % kBase);
      carry = t / kBase;
    }
    while (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
      carry /= kBase;
    }
  }
  void mulPow(std::uint32_t base, int chunkExp, std::uint32_t chunk, int exp) {
    for (; exp >= chunkExp; exp -= chunkExp) mul(chunk);
    std::uint32_t rest = 1;
    for (; exp > 0; --exp) rest *= base;
    if (rest != 1) mul(rest);
  }
  std::string text() const {
    std::string s = std::to_string(limbs_.back());
    char buf[16];
    for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
      std::snprintf(buf, sizeof buf, "%09u", static_cast<unsigned>(limbs_[i]));
      s += buf;
    }
    return s;
  }

 private:
  static constexpr std::uint64_t kBase = 1000000000u;
  std::vector<std::uint32_t> limbs_;
};

ExactDecimal exactDecimal(double v) {
  ExactDecimal r;
  if (v == 0.0) return r;
  int exp = 0;
  double frac = std::frexp(v, &exp);  // v = frac * 2^exp, 0.5 <= frac < 1
  auto mant = static_cast<std::uint64_t>(std::ldexp(frac, 53));
  exp -= 53;                          // v = mant * 2^exp exactly
  while ((mant & 1u) == 0 && exp < 0) {
    mant >>= 1;
    ++exp;
  }
  BigDec n(mant);
  int fracDigits = 0;
  if (exp >= 0) {
    n.mulPow(2, 30, 1u << 30, exp);
  } else {
    // mant / 2^k = mant * 5^k / 10^k
    n.mulPow(5, 13, 1220703125u, -exp);
    fracDigits = -exp;
  }
  r.digits = n.text();
  r.point = static_cast<int>(r.digits.size()) - fracDigits;
  while (!r.digits.empty() && r.digits.back() == '0') r.digits.pop_back();
  return r;
}

// The value rounded to `decimals` places, halves away from zero, as
// digits and the count of integer digits (negative when the first
// significant digit lies further right). Zero gives `decimals` zeros
// with a count of 0.
struct Rounded {
  std::string digits;
  int point = 0;
};

Rounded roundToDecimals(double magnitude, int decimals) {
  ExactDecimal e = exactDecimal(magnitude);
  Rounded r;
  long keep = static_cast<long>(e.point) + decimals;  // digits in front of the cut
  bool zero = e.digits.empty() || keep < 0 || (keep == 0 && e.digits[0] < '5');
  if (zero) {
    r.digits.assign(static_cast<std::size_t>(std::max(decimals, 0)), '0');
    return r;
  }
  if (keep == 0) {  // rounds up to one unit of the last place
    r.digits = "1";
    r.point = e.point + 1;
    return r;
  }
  auto len = static_cast<long>(e.digits.size());
  r.digits = e.digits.substr(0, static_cast<std::size_t>(std::min(keep, len)));
  r.point = e.point;
  if (keep < len) {
    if (e.digits[static_cast<std::size_t>(keep)] >= '5') {
      // Exact expansion: a following digit of 5 or more is at least half
      // a unit, and halves go away from zero.
      long i = keep - 1;
      for (; i >= 0 && r.digits[static_cast<std::size_t>(i)] == '9'; --i)
        r.digits[static_cast<std::size_t>(i)] = '0';
      if (i >= 0) {
        ++r.digits[static_cast<std::size_t>(i)];
      } else {
        r.digits.insert(r.digits.begin(), '1');
        ++r.point;
      }
    }
  } else {
    r.digits.append(static_cast<std::size_t>(keep - len), '0');
  }
  return r;
}

void boxTooManyDigits(bool restCut) {
  MessageBox(0,
             restCut ? "Zu viele Stellen.\nModul qv_tool;\nFunktion DoubleToText.\n"
                       "Rest wurde abgeschnitten"
                     : "Zu viele Stellen.\nModul qv_tool;\nFunktion DoubleToText",
             "Fehler", MB_OK);
}

// Copies at most bufLen - 1 characters and the terminator.
void copyBounded(char* text, int bufLen, const std::string& s) {
  if (text == nullptr || bufLen <= 0) return;
  std::size_t n = std::min(s.size(), static_cast<std::size_t>(bufLen - 1));
  std::memcpy(text, s.data(), n);
  text[n] = '\0';
}

// Widths and decimals beyond these produce no text that fits a buffer.
constexpr int kMaxDecimals = 32767;
constexpr int kMaxWidth = 32767;

}  // namespace

void DoubleToText1(char* text, const double* value, int width, int decimals, int bufLen) {
  if (text == nullptr || value == nullptr) return;
  decimals = std::clamp(decimals, -kMaxDecimals, kMaxDecimals);
  width = std::clamp(width, -kMaxWidth, kMaxWidth);
  double v;  // a copy: the value may stand unaligned in a packed record
  std::memcpy(&v, value, sizeof v);
  const long fieldWidth = decimals == 0 ? width : static_cast<long>(width) + decimals + 1;

  std::string s;
  bool justify = true;
  long intDigits = 0;
  if (!std::isfinite(v)) {
    // Only a damaged record holds these; show them rather than a number.
    s = std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf");
  } else {
    Rounded r = roundToDecimals(std::fabs(v), decimals);
    intDigits = r.point;
    // A value that rounds to zero shows no sign: "-0.00" is no number a user writes.
    if (v < 0 && r.digits.find_first_not_of('0') != std::string::npos) s += '-';
    if (r.point >= 0) {
      if (r.point == 0) s += '0';
      std::size_t intLen = static_cast<std::size_t>(r.point);
      s.append(r.digits, 0, std::min(intLen, r.digits.size()));
      if (intLen > r.digits.size()) s.append(intLen - r.digits.size(), '0');
      if (decimals > 0) {
        s += '.';
        if (intLen < r.digits.size()) s.append(r.digits, intLen, std::string::npos);
      }
    } else {
      s += '0';
      if (decimals > 0) {
        s += '.';
        const long maxText = static_cast<long>(width) + decimals + 1;
        for (int i = 0; i < -r.point; ++i) {
          if (static_cast<long>(s.size()) + 1 > maxText) {
            justify = false;  // the text ends here
            break;
          }
          if (static_cast<long>(s.size()) >= static_cast<long>(bufLen) - 1) {
            boxTooManyDigits(true);
            copyBounded(text, bufLen, s);
            return;
          }
          s += '0';
        }
        if (justify) s += r.digits;
      }
    }
  }

  if (justify && intDigits < fieldWidth && static_cast<long>(s.size()) < fieldWidth) {
    // Blanks beyond the buffer would be cut anyway.
    long target = std::min(fieldWidth, static_cast<long>(s.size()) + std::max(bufLen, 0) + 1);
    s.insert(0, static_cast<std::size_t>(target) - s.size(), ' ');
  }
  if (static_cast<long>(s.size()) >= bufLen) boxTooManyDigits(false);
  copyBounded(text, bufLen, s);
}

void FloatToText1(char* text, const float* value, int width, int decimals, int bufLen) {
  if (value == nullptr) return;
  float f;
  std::memcpy(&f, value, sizeof f);
  double d = f;
  DoubleToText1(text, &d, width, decimals, bufLen);
}

void DoubleInControl(HWND w, int id, const double* value, int width, int decimals) {
  char scratch[kScratchLen] = {};
  DoubleToText1(scratch, value, width, decimals, kScratchLen);
  SetDlgItemText(w, id, scratch);
}

void FloatInControl(HWND w, int id, const float* value, int width, int decimals) {
  char scratch[kScratchLen] = {};
  FloatToText1(scratch, value, width, decimals, kScratchLen);
  SetDlgItemText(w, id, scratch);
}

void justifiedRight1(char* text, int width) {
  if (text == nullptr) return;
  std::size_t len = std::strlen(text);
  if (width <= 0 || len >= static_cast<std::size_t>(width)) return;
  std::size_t pad = static_cast<std::size_t>(width) - len;
  std::memmove(text + pad, text, len + 1);
  std::memset(text, ' ', pad);
}

void justifiedRightDouble1(char* text, int width) {
  if (text == nullptr) return;
  long len = static_cast<long>(std::strlen(text));
  long d = static_cast<long>(width) - len - 1;
  if (d <= 0) return;
  // A digit is about 1.8 blanks wide: ceil(1.8 d - 0.5) blanks, in integers.
  long pad = (18 * d + 4) / 10;
  std::memmove(text + pad, text, static_cast<std::size_t>(len) + 1);
  std::memset(text, ' ', static_cast<std::size_t>(pad));
}

void commaToPoint(char* text) {
  if (text == nullptr) return;
  if (char* c = std::strchr(text, ',')) *c = '.';
}

namespace {

// Reads a decimal number from the front of the text, independent of the
// locale: leading blanks, an optional sign, digits with an optional point,
// an optional exponent. Anything else ends the number; no number gives 0,
// and so does a number beyond the range of a double.
double readNumber(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  const char* start = p;
  const char* q = p;
  bool digits = false;
  while (*q >= '0' && *q <= '9') {
    ++q;
    digits = true;
  }
  if (*q == '.') {
    ++q;
    while (*q >= '0' && *q <= '9') {
      ++q;
      digits = true;
    }
  }
  if (!digits) return 0.0;
  if (*q == 'e' || *q == 'E') {
    const char* e = q + 1;
    if (*e == '+' || *e == '-') ++e;
    if (*e >= '0' && *e <= '9') {
      while (*e >= '0' && *e <= '9') ++e;
      q = e;
    }
  }
  double v = 0.0;
  auto res = std::from_chars(start, q, v, std::chars_format::general);
  if (res.ec != std::errc()) return 0.0;
  return negative ? -v : v;
}

void readInto(std::string& text, double* out) {
  commaToPoint(text.data());
  *out = readNumber(text.c_str());
}

}  // namespace

void leseDoubAusControl1(HWND w, int id, double* out) {
  if (out == nullptr) return;
  char scratch[kScratchLen + 1] = {};
  GetDlgItemText(w, id, scratch, sizeof scratch);
  std::string text(scratch);
  readInto(text, out);
}

void leseDoubAusControlL1(HWND w, int listId, int row, double* out) {
  if (out == nullptr) return;
  std::string text;
  LRESULT len = SendDlgItemMessage(w, listId, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
  if (len > 0) {
    std::vector<char> buf(static_cast<std::size_t>(len) + 1, '\0');
    LRESULT got = SendDlgItemMessage(w, listId, LB_GETTEXT, static_cast<WPARAM>(row),
                                     reinterpret_cast<LPARAM>(buf.data()));
    if (got > 0) text = buf.data();
  }
  readInto(text, out);
}
