// Key order per key kind: string, integer, float, unsigned 16-bit, keys
// without an extended type, and segmented keys.
#include "tests/rm/rm_helpers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

using namespace rmtest;

namespace {

// Checks that records come back in the order their key type demands, whatever the order of
// insertion. A table of order cases feeds one parameterized test, which builds a file per case,
// inserts shuffled values and compares walks and searches with the table. Separate tests cover
// negative zero and keys made of several segments, where the expected order is worked out by hand
// from a few records. The key buffer is checked along with the record, as a search or walk step
// also returns the key it has reached.
struct OrderCase {
  const char* name;
  int flags;
  int type;
  int len;
  std::vector<std::string> ascending;  // key values in key order
};

// T has to be named by the caller because its size becomes the key length: les<std::int16_t>({1})
// gives 2 bytes, while a deduced int would give 4.
template <typename T>
std::vector<std::string> les(std::initializer_list<T> values) {
  std::vector<std::string> out;
  for (T v : values) out.push_back(le(v));
  return out;
}

const float kFInf = std::numeric_limits<float>::infinity();
const double kDInf = std::numeric_limits<double>::infinity();

// Values must rise strictly, since the test expects the neighbour in the list from "greater" and
// "less", and most of these keys are unique. In the untyped case the low byte comes first: 256 is
// 00 01, 1 is 01 00, 2 is 02 00 and -1 is FF FF, which gives the odd-looking order. The float
// lists include denormal values such as 1e-40f, which must not collapse into zero.
const OrderCase kOrderCases[] = {
    {"String", 0x100, KT_STRING, 4,
     {padded("", 4), padded("A", 4), padded("AB", 4), padded("B", 4), padded("a", 4), padded("\xC4", 4),
      padded("\xFF", 4)}},
    // Without flag 0x100 the type is not looked at: an integer compares as bytes.
    {"UntypedIntegerComparesAsBytes", 0x000, KT_INTEGER, 2, les<std::int16_t>({256, 1, 2, -1})},
    {"Integer8", 0x100, KT_INTEGER, 1, les<std::int8_t>({-128, -1, 0, 1, 127})},
    {"Integer16", 0x100, KT_INTEGER, 2, les<std::int16_t>({-32768, -300, -1, 0, 1, 255, 256, 32767})},
    {"Integer32", 0x100, KT_INTEGER, 4,
     les<std::int32_t>({std::numeric_limits<std::int32_t>::min(), -65536, -1, 0, 1, 65536,
                        std::numeric_limits<std::int32_t>::max()})},
    {"Integer64", 0x100, KT_INTEGER, 8,
     les<std::int64_t>({std::numeric_limits<std::int64_t>::min(), -1, 0, std::int64_t{1} << 40,
                        std::numeric_limits<std::int64_t>::max()})},
    {"Float32", 0x100, KT_FLOAT, 4,
     les<float>({-kFInf, -3.4e38f, -2.5f, -1e-40f, 0.0f, 1e-40f, 1.0f, 2.5f, 3.4e38f, kFInf})},
    {"Float64", 0x100, KT_FLOAT, 8, les<double>({-kDInf, -1e300, -1.0, -5e-324, 0.0, 5e-324, 0.5, 1e300, kDInf})},
    {"Unsigned16", 0x100, KT_UNSIGNED16, 2, les<std::uint16_t>({0, 1, 255, 256, 0x7FFF, 0x8000, 0xFFFF})},
    {"ModifiableDuplicatesFlagsKeepOrder", 0x103, KT_INTEGER, 2, les<std::int16_t>({-2, -1, 0, 7})},
};

class KeyOrder : public RmTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(KeyOrder, WalksAndSearchesInKeyOrder) {
  const OrderCase& c = GetParam();
  // The key is followed by a 4-byte number, the value's place in the list, so a record shows by
  // itself where it belongs.
  const int recLen = c.len + 4;
  ASSERT_EQ(create("k.btr", createBuffer(recLen, 1, {{1, c.len, c.flags, c.type}})), 0);
  File f;
  ASSERT_EQ(f.open("k.btr"), 0);
  std::vector<std::size_t> order(c.ascending.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // A fixed seed repeats the same order in each run. Insertion out of key order matters: otherwise
  // a walk in order of storage would pass as well.
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  for (std::size_t i : order) ASSERT_EQ(f.insert(c.ascending[i] + le<std::int32_t>(static_cast<int>(i))), 0);

  const std::size_t n = c.ascending.size();
  std::string rec;
  // Forward and backward walks; the key buffer holds each record's key.
  ASSERT_EQ(f.get(B_GET_FIRST, rec), 0);
  for (std::size_t i = 0; i < n; ++i) {
    if (i) {
      ASSERT_EQ(f.get(B_GET_NEXT, rec), 0) << i;
    }
    // For Integer16 the second record must be -300 followed by the number 1, though it was
    // probably not the second one inserted.
    EXPECT_EQ(rec, c.ascending[i] + le<std::int32_t>(static_cast<int>(i))) << i;
    EXPECT_EQ(f.keyBytes(c.len), c.ascending[i]) << i;
  }
  EXPECT_EQ(f.get(B_GET_NEXT, rec), 9);
  ASSERT_EQ(f.get(B_GET_LAST, rec), 0);
  // The index is unsigned, so it is tested before it is lowered: with n = 3 the body sees 2, 1 and
  // 0 and then stops.
  for (std::size_t i = n; i-- > 0;) {
    // The last record has already been read by B_GET_LAST; a step back here would skip it.
    if (i != n - 1) {
      ASSERT_EQ(f.get(B_GET_PREVIOUS, rec), 0) << i;
    }
    EXPECT_EQ(f.keyBytes(c.len), c.ascending[i]) << i;
  }
  EXPECT_EQ(f.get(B_GET_PREVIOUS, rec), 9);

  // Searches from every value.
  for (std::size_t i = 0; i < n; ++i) {
    const std::string& v = c.ascending[i];
    ASSERT_EQ(f.get(B_GET_EQUAL, rec, 0, v), 0) << i;
    EXPECT_EQ(rec.substr(0, static_cast<std::size_t>(c.len)), v);
    ASSERT_EQ(f.get(B_GET_GE, rec, 0, v), 0);
    EXPECT_EQ(f.keyBytes(c.len), v);
    ASSERT_EQ(f.get(B_GET_LE, rec, 0, v), 0);
    EXPECT_EQ(f.keyBytes(c.len), v);
    // Beyond either end the search gives 9. Inside, for Integer16 and the value 0, "greater" must
    // find 1 and "less" must find -1.
    if (i + 1 < n) {
      ASSERT_EQ(f.get(B_GET_GREATER, rec, 0, v), 0);
      EXPECT_EQ(f.keyBytes(c.len), c.ascending[i + 1]) << i;
    } else {
      EXPECT_EQ(f.get(B_GET_GREATER, rec, 0, v), 9);
    }
    if (i > 0) {
      ASSERT_EQ(f.get(B_GET_LESS, rec, 0, v), 0);
      EXPECT_EQ(f.keyBytes(c.len), c.ascending[i - 1]) << i;
    } else {
      EXPECT_EQ(f.get(B_GET_LESS, rec, 0, v), 9);
    }
  }
  EXPECT_EQ(f.close(), 0);
}

// Has to stand below the table, whose values are read during static initialization in the order of
// definition. The case name becomes part of the test name, so it must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Kinds, KeyOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

class FloatKey : public RmTest {};

// The two zeros differ in their sign bit, so a comparison of bytes would hold them apart; the key
// must compare them as numbers.
TEST_F(FloatKey, NegativeZeroEqualsZero) {
  ASSERT_EQ(create("f.btr", createBuffer(8, 1, {{1, 4, 0x100, KT_FLOAT}})), 0);
  File f;
  ASSERT_EQ(f.open("f.btr"), 0);
  ASSERT_EQ(f.insert(le(0.0f) + "zero"), 0);
  std::string rec;
  ASSERT_EQ(f.get(B_GET_EQUAL, rec, 0, le(-0.0f)), 0);
  // The record keeps the zero it was stored with, not the one searched for.
  EXPECT_EQ(rec, le(0.0f) + "zero");
  EXPECT_EQ(f.insert(le(-0.0f) + "negz"), 5);  // the key is unique
}

// Segmented keys: the key value is the segments in segment order, each
// segment compared by its own type.
class SegmentedKey : public RmTest {};

// Lays the fields out at positions 1, 12, 14 and 18, which the segments below refer to: 11 + 2 + 4
// + 2 = 19 bytes, padded to 128.
std::string analysis(const std::string& bnr, std::uint16_t pn, std::int32_t nr, std::int16_t status) {
  std::string r = padded(bnr, 11) + le(pn) + le(nr) + le(status);
  return padded(r, 128);
}

TEST_F(SegmentedKey, AnalysesFileKeys) {
  // The analyses file: farm number, date number (type 8), analysis number, finished flag.
  std::string def = createBuffer(128, 4,
                               {{1, 11, 0x112, 0}, {12, 2, 0x112, 8}, {14, 4, 0x102, 1},  // key 0
                                {14, 4, 0x102, 1},                                       // key 1
                                {18, 2, 0x112, 1}, {14, 4, 0x102, 1},                    // key 2
                                {1, 11, 0x113, 0}, {12, 2, 0x113, 8}, {18, 2, 0x103, 1}});  // key 3
  // 16 bytes of header and 16 for each of the nine segments. The count of 4 passed above is that
  // of keys; a key ends at its first segment without flag 0x10.
  ASSERT_EQ(def.size(), 160u);
  ASSERT_EQ(create("bual.btr", def), 0);
  File f;
  ASSERT_EQ(f.open("bual.btr"), 0);
  // The values are chosen so that each key walked below gives another order. 0x8001 and 0xFFFF
  // would be negative as signed numbers and would sort before 0x0002.
  const std::string a = analysis("100", 0x8001, 5, 0), b = analysis("100", 0x0002, 7, 1),
                    c = analysis("100", 0x8001, 3, 1), d = analysis("099", 0xFFFF, 9, 0);
  for (const auto& r : {a, b, c, d}) ASSERT_EQ(f.insert(r), 0);

  auto walk = [&](int keyNo) {
    std::vector<std::string> out;
    std::string rec;
    for (std::int16_t st = f.get(B_GET_FIRST, rec, keyNo); st == 0; st = f.get(B_GET_NEXT, rec, keyNo))
      out.push_back(rec);
    return out;
  };
  // Dates compare unsigned: 0x0002 before 0x8001.
  EXPECT_EQ(walk(0), (std::vector<std::string>{d, b, c, a}));
  // Key 2 sorts by flag, then number: (0,5), (0,9), (1,3), (1,7).
  EXPECT_EQ(walk(2), (std::vector<std::string>{a, d, c, b}));
  // Key 3 has the flag in place of the number, so a with 0 now comes before c with 1, the reverse
  // of key 0.
  EXPECT_EQ(walk(3), (std::vector<std::string>{d, b, a, c}));

  std::string rec;
  ASSERT_EQ(f.get(B_GET_EQUAL, rec, 0, padded("100", 11) + le<std::uint16_t>(0x8001) + le<std::int32_t>(3)), 0);
  EXPECT_EQ(rec, c);
  EXPECT_EQ(f.keyBytes(17), padded("100", 11) + le<std::uint16_t>(0x8001) + le<std::int32_t>(3));
  // No analysis has the number 0, so the search moves up to the next one of that farm and date,
  // number 3.
  ASSERT_EQ(f.get(B_GET_GE, rec, 0, padded("100", 11) + le<std::uint16_t>(0x8001) + le<std::int32_t>(0)), 0);
  EXPECT_EQ(rec, c);
  // A duplicate of the whole key 0 is refused, another analysis number is not.
  EXPECT_EQ(f.insert(analysis("100", 0x8001, 5, 1)), 5);
  // This record shares its key 3 with a (same farm, date and flag) and is still accepted, because
  // that key's flags contain 0x01 and allow duplicates.
  EXPECT_EQ(f.insert(analysis("100", 0x8001, 6, 0)), 0);
}

TEST_F(SegmentedKey, SegmentsOutOfRecordOrder) {
  // Number (1,4), kind (5,2), repetition (7,2); key 1 leads with the kind.
  auto seg = [](int pos, int len, bool more) { return Seg{pos, len, more ? 0x110 : 0x100, KT_INTEGER}; };
  std::string def =
      createBuffer(36, 2, {seg(1, 4, true), seg(5, 2, true), seg(7, 2, false), seg(5, 2, true), seg(1, 4, true),
                        seg(7, 2, false)});
  ASSERT_EQ(create("zwi.dat", def), 0);
  File f;
  ASSERT_EQ(f.open("zwi.dat"), 0);
  auto rec = [](std::int32_t nr, std::int16_t kind, std::int16_t rep) {
    return padded(le(nr) + le(kind) + le(rep), 36);
  };
  for (const auto& r : {rec(2, 1, 0), rec(1, 2, 0), rec(1, 1, 1), rec(1, 1, 0)}) ASSERT_EQ(f.insert(r), 0);

  std::string got;
  ASSERT_EQ(f.get(B_GET_FIRST, got, 1), 0);
  // The key buffer holds the segments in key order, here kind, number, repetition, whereas the
  // record starts with the number.
  EXPECT_EQ(f.keyBytes(8), le<std::int16_t>(1) + le<std::int32_t>(1) + le<std::int16_t>(0));
  std::vector<std::string> byKind;
  // Starting with st = 0 stores the record B_GET_FIRST has already read before the first step
  // onward.
  for (std::int16_t st = 0; st == 0; st = f.get(B_GET_NEXT, got, 1)) byKind.push_back(got);
  EXPECT_EQ(byKind, (std::vector<std::string>{rec(1, 1, 0), rec(1, 1, 1), rec(2, 1, 0), rec(1, 2, 0)}));

  // The last repetition of (1, 1): the record just below (1, 2, 0).
  ASSERT_EQ(f.get(B_GET_LESS, got, 0, le<std::int32_t>(1) + le<std::int16_t>(2) + le<std::int16_t>(0)), 0);
  EXPECT_EQ(got, rec(1, 1, 1));
  // (1, 1, 0) is the lowest value of key 0, so nothing lies below it.
  EXPECT_EQ(f.get(B_GET_LESS, got, 0, le<std::int32_t>(1) + le<std::int16_t>(1) + le<std::int16_t>(0)), 9);
}

}  // namespace
