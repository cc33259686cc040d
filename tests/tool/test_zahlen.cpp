// Number texts: fixed-point texts, justification and reading typed numbers.
#include "tool/qv_tool.h"

#include "platform/win/win.h"
#include "platform/win/model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Checks turning numbers into text, justifying them, replacing the comma and reading typed numbers
// back from controls. Tables of inputs and expected texts drive most tests, and a random sweep
// compares the rounding with snprintf. Tests of texts that are too long fill the buffer with a
// marker character to see where writing stops, and read the box log, which they clear first
// because it outlives a single call. The control tests reset the window model before and after
// each test.
std::string toText(double v, int width, int decimals, int bufLen = 64) {
  std::vector<char> buf(static_cast<std::size_t>(bufLen) + 8, '#');
  DoubleToText1(buf.data(), &v, width, decimals, bufLen);
  return std::string(buf.data());
}

struct FormatCase {
  double value;
  // The width covers the part before the point, sign included, and not the whole text. For 12.3456
  // with width 5 and two decimals, 12 is padded to five places and .35 follows, eight characters
  // in all.
  int width;
  // A negative count rounds to the left of the point: with -2, 1250 becomes 1300 and 60 becomes
  // 100.
  int decimals;
  const char* text;
};

// The value as the binary holds it decides, halves go away from zero.
const FormatCase kFormats[] = {
    {12.3456, 5, 2, "   12.35"},
    {-0.05, 3, 2, " -0.05"},
    {5.0, 3, 0, "  5"},
    {0.05, 3, 0, "  0"},
    {0.05, 1, 0, "0"},
    {0.125, 1, 2, "0.13"},      // exact half
    {-0.125, 1, 2, "-0.13"},
    {0.375, 1, 2, "0.38"},
    {2.675, 1, 2, "2.67"},      // binary value lies below the half
    {1.005, 1, 2, "1.00"},
    {2.5, 1, 0, "3"},
    {3.5, 1, 0, "4"},
    {-0.5, 1, 0, "-1"},
    {-2.5, 4, 0, "  -3"},
    {0.5, 1, 1, "0.5"},
    {0.25, 1, 1, "0.3"},
    {1.0625, 1, 3, "1.063"},    // exact half at three places
    {0.03125, 1, 4, "0.0313"},
    {999.995, 1, 2, "1000.00"}, // binary 999.99500000000000455
    {9.96, 2, 1, "10.0"},
    {0.0, 4, 2, "   0.00"},
    {-0.0, 1, 1, "0.0"},
    {-0.001, 1, 2, "0.00"},     // rounds to zero: no sign
    {0.006, 1, 2, "0.01"},
    {0.0001, 1, 6, "0.000100"},
    {-1234.5678, 6, 3, " -1234.568"},
    {123456.0, 3, 1, "123456.0"}, // wider than the field: not cut
    {1e22, 1, 2, "10000000000000000000000.00"},
    {1234.0, 1, -2, "1200"},
    {1250.0, 1, -2, "1300"},
    {60.0, 1, -2, "100"},
};

TEST(DoubleToText1, FormatsWithExactRounding) {
  for (const auto& c : kFormats) {
    SCOPED_TRACE(testing::Message() << c.value << " width " << c.width << " decimals " << c.decimals);
    EXPECT_EQ(toText(c.value, c.width, c.decimals), c.text);
  }
}

TEST(FloatToText1, WidensTheFloat) {
  // The float is rounded by the value it really holds. With ten decimals 0.1f shows its own error,
  // 0.1000000015, which a detour through the short text 0.1 would hide.
  const struct { float value; int width, decimals; const char* text; } cases[] = {
      {2.675f, 1, 2, "2.67"},   // 2.67499995...
      {0.125f, 1, 2, "0.13"},
      {1.5f, 3, 0, "  2"},
      {0.1f, 1, 10, "0.1000000015"},
      {-7.25f, 4, 1, "  -7.3"},
  };
  for (const auto& c : cases) {
    char buf[64];
    FloatToText1(buf, &c.value, c.width, c.decimals, sizeof buf);
    EXPECT_STREQ(buf, c.text) << c.value;
  }
}

// Away from exact halves the result is the correctly rounded text, which
// the C library also gives; on halves it rounds to even, so those are skipped.
TEST(DoubleToText1, AgreesWithCorrectRoundingOffHalves) {
  // A fixed seed repeats the same values from run to run, so a failure can be reproduced.
  std::mt19937_64 gen(20240611);
  std::uniform_real_distribution<double> mant(-1e6, 1e6);
  char ours[512], exact[2048], ref[512];
  for (int i = 0; i < 20000; ++i) {
    // Dividing by 1 up to 10 to the 8th spreads the values from nearly a million down to small
    // fractions.
    double v = mant(gen) / std::pow(10.0, static_cast<int>(gen() % 9));
    int d = static_cast<int>(gen() % 8);
    DoubleToText1(ours, &v, 1, d, sizeof ours);
    // No double needs more than 1074 decimals, so 1100 print v exactly and the test for a half
    // below is not itself a rounded guess.
    std::snprintf(exact, sizeof exact, "%.*f", 1100, v);
    const char* point = std::strchr(exact, '.');
    // rest begins at the first digit that rounding drops. For 0.375 with d = 2 it is 5 followed by
    // zeros, an exact half, and the value is skipped.
    std::string rest(point + 1 + d);
    if (rest.find_first_not_of('0', 1) == std::string::npos && rest[0] == '5') continue;
    std::snprintf(ref, sizeof ref, "%.*f", d, v);
    std::string expected = ref;
    // snprintf writes -0.00 for a small negative value, while DoubleToText1 gives zero no sign, so
    // the sign is taken off the reference.
    if (expected.find_first_not_of("-0.") == std::string::npos && expected[0] == '-')
      expected.erase(0, 1);
    ASSERT_EQ(ours, expected) << exact;
  }
}

// ---- texts that do not fit their buffer ----

const char kBoxCut[] = "Zu viele Stellen.\nModul qv_tool;\nFunktion DoubleToText";
const char kBoxRest[] =
    "Zu viele Stellen.\nModul qv_tool;\nFunktion DoubleToText.\nRest wurde abgeschnitten";

// bufLen includes the closing zero: the eight characters of 12.3456 need 9, and with 8 the last
// digit is lost.
struct OverflowCase {
  double value;
  int width, decimals, bufLen;
  const char* text;
  // The longer box text belongs to small values whose zeros after the point already overrun the
  // buffer. In those rows the text starts without the blanks that width 10 would otherwise ask
  // for.
  const char* box;  // null: no box
};

const OverflowCase kOverflows[] = {
    {12.3456, 5, 2, 9, "   12.35", nullptr},  // exactly fits
    {12.3456, 5, 2, 8, "   12.3", kBoxCut},
    {1e30, 1, 2, 8, "1000000", kBoxCut},
    {-1e30, 60, 2, 12, "           ", kBoxCut},  // blanks of the field come first
    {0.00001, 10, 8, 6, "0.000", kBoxRest},      // leading zeros of a small value
    {-0.00001, 10, 8, 5, "-0.0", kBoxRest},
    {5.0, 3, 0, 1, "", kBoxCut},
};

TEST(DoubleToText1, CutsToTheBufferWithItsBox) {
  for (const auto& c : kOverflows) {
    SCOPED_TRACE(testing::Message() << c.value << " buffer " << c.bufLen);
    qvwin::clearLogs();
    // The 16 extra characters lie behind the length passed in, and the loop below expects each of
    // them to be unchanged.
    std::vector<char> buf(static_cast<std::size_t>(c.bufLen) + 16, '#');
    DoubleToText1(buf.data(), &c.value, c.width, c.decimals, c.bufLen);
    EXPECT_STREQ(buf.data(), c.text);
    for (std::size_t i = static_cast<std::size_t>(c.bufLen); i < buf.size(); ++i)
      ASSERT_EQ(buf[i], '#') << "written past the buffer at " << i;
    const auto& boxes = qvwin::boxLog();
    if (c.box == nullptr) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].caption, "Fehler");
      EXPECT_EQ(boxes[0].text, c.box);
    }
  }
}

TEST(FloatToText1, CutsToTheBufferToo) {
  qvwin::clearLogs();
  float f = 123456.0f;
  char buf[8];
  std::memset(buf, '#', sizeof buf);
  // A length of 6 leaves five characters and the closing zero, so buf[6] is the first one that
  // must stay untouched.
  FloatToText1(buf, &f, 6, 2, 6);
  EXPECT_STREQ(buf, "12345");
  EXPECT_EQ(buf[6], '#');
  ASSERT_EQ(qvwin::boxLog().size(), 1u);
  EXPECT_EQ(qvwin::boxLog()[0].text, kBoxCut);
}

// ---- justification and the decimal comma ----

TEST(JustifiedRight, FillsTheFrontWithBlanks) {
  // d is the width less the text length less 1, and the figures in the rows fit 1.8 * d - 0.5,
  // rounded up. For 1.25 in width 10, d is 5 and 8.5 becomes nine blanks, where plain
  // justification puts six.
  const struct { const char* text; int width; const char* right; const char* proportional; } cases[] = {
      {"12.5", 8, "    12.5", "     12.5"},  // d = 3: ceil(4.9) = 5 blanks
      {"7", 3, "  7", "  7"},               // d = 1: ceil(1.3) = 2
      {"1.25", 10, "      1.25", "         1.25"},  // d = 5: ceil(8.5) = 9
      {"abc", 4, " abc", "abc"},            // d = 0: nothing
      {"abcdef", 3, "abcdef", "abcdef"},    // longer texts stay
      {"", 2, "  ", "  "},                  // d = 1
  };
  for (const auto& c : cases) {
    char a[64], b[64];
    std::strcpy(a, c.text);
    std::strcpy(b, c.text);
    justifiedRight1(a, c.width);
    justifiedRightDouble1(b, c.width);
    EXPECT_STREQ(a, c.right) << c.text << " " << c.width;
    EXPECT_STREQ(b, c.proportional) << c.text << " " << c.width;
  }
}

TEST(CommaToPoint, TurnsOnlyTheFirstComma) {
  char a[] = "1,5";
  // A point already in the text is left alone, so the result can hold two points.
  char b[] = "1.234,5,6";
  char c[] = "12";
  commaToPoint(a);
  commaToPoint(b);
  commaToPoint(c);
  EXPECT_STREQ(a, "1.5");
  EXPECT_STREQ(b, "1.234.5,6");
  EXPECT_STREQ(c, "12");
}

// ---- numbers in controls ----

LRESULT plainProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(w, msg, wParam, lParam);
}

class NumbersInControls : public ::testing::Test {
 protected:
  static constexpr int kEdit = 101, kList = 102;
  void SetUp() override {
    qvwin::resetModel();
    WNDCLASS wc{};
    wc.lpfnWndProc = plainProc;
    wc.lpszClassName = "QvZahlenTest";
    RegisterClass(&wc);
    parent = CreateWindow("QvZahlenTest", "Zahlen", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, 0,
                          nullptr);
    // If this fails, gtest does not run the test body, so no test works with a parent of 0.
    ASSERT_NE(parent, 0u);
    CreateWindow("Edit", "", WS_CHILD | WS_VISIBLE, 5, 5, 100, 20, parent,
                 static_cast<HMENU>(kEdit), 0, nullptr);
    CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE, 5, 30, 100, 100, parent,
                 static_cast<HMENU>(kList), 0, nullptr);
  }
  void TearDown() override { qvwin::resetModel(); }
  HWND parent = 0;
};

TEST_F(NumbersInControls, WritesTheTextIntoTheControl) {
  double d = -0.05;
  float f = 2.675f;
  DoubleInControl(parent, kEdit, &d, 3, 2);
  char buf[64];
  GetDlgItemText(parent, kEdit, buf, sizeof buf);
  EXPECT_STREQ(buf, " -0.05");
  FloatInControl(parent, kEdit, &f, 4, 1);
  GetDlgItemText(parent, kEdit, buf, sizeof buf);
  EXPECT_STREQ(buf, "   2.7");
}

// Leading blanks are skipped and the longest valid start of the text counts, so 2e gives 2. With
// no number at the start the result is 0. Overflow, nan and inf also give 0, although strtod would
// return special values for them.
const struct { const char* typed; double value; } kTyped[] = {
    {"1,5", 1.5},
    {"1.234,5", 1.234},  // the comma becomes a second point, where reading stops
    {"  12.25", 12.25},
    {"-0,75", -0.75},
    {",5", 0.5},
    {"+3", 3.0},
    {"3 kg", 3.0},
    {"2e3", 2000.0},
    {"2e", 2.0},
    {"", 0.0},
    {"abc", 0.0},
    {"-", 0.0},
    {".", 0.0},
    {"1e999", 0.0},  // beyond a double
    {"nan", 0.0},
    {"inf", 0.0},
};

TEST_F(NumbersInControls, ReadsTypedNumbersWithAComma) {
  for (const auto& c : kTyped) {
    SetDlgItemText(parent, kEdit, c.typed);
    // No row expects -99, so a call that leaves v unwritten is noticed, even where the right
    // answer is 0.
    double v = -99.0;
    leseDoubAusControl1(parent, kEdit, &v);
    EXPECT_EQ(v, c.value) << '"' << c.typed << '"';
  }
}

TEST_F(NumbersInControls, ReadsListRows) {
  for (const auto& c : kTyped)
    SendDlgItemMessage(parent, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.typed));
  int row = 0;
  for (const auto& c : kTyped) {
    double v = -99.0;
    // The list is created without sorting, so the row numbers follow the order of kTyped.
    leseDoubAusControlL1(parent, kList, row++, &v);
    EXPECT_EQ(v, c.value) << '"' << c.typed << '"';
  }
  double v = -99.0;
  // row now equals the number of rows, one past the last. The reader must still store 0 over the
  // -99.
  leseDoubAusControlL1(parent, kList, row, &v);  // no such row
  EXPECT_EQ(v, 0.0);
}

TEST_F(NumbersInControls, ReadsALongRowWhole) {
  // The number stands behind 1500 blanks, so a reader that cut the row short would see only blanks
  // and give 0.
  std::string row(1500, ' ');
  row += "7,5";
  SendDlgItemMessage(parent, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  double v = 0.0;
  leseDoubAusControlL1(parent, kList, 0, &v);
  EXPECT_EQ(v, 7.5);
}

}  // namespace
