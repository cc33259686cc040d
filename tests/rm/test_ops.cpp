// Operations on one file: duplicates, positions, updates and deletes,
// statuses and data lengths.
#include "tests/rm/rm_helpers.h"

#include <functional>
#include <memory>

using namespace rmtest;

namespace {

// Customer-like file of 40-byte records:
//   key 0: number (1, 10), unique, not modifiable
//   key 1: name (11, 10), duplicates, modifiable
//   key 2: code (21, 2), integer, unique, modifiable
const std::string kDef =
    createBuffer(40, 3, {{1, 10, 0x100, KT_STRING}, {11, 10, 0x103, KT_STRING}, {21, 2, 0x102, KT_INTEGER}});

// Lays out one record as the file definition above describes it: 10 + 10 + 2 + 18 = 40 bytes. Key
// positions there count from 1, so the name starts at offset 10 of the string and the code at
// offset 20. The code is passed as int16 so that le() yields exactly two bytes.
std::string rec(const std::string& number, const std::string& name, std::int16_t code,
                const std::string& payload = "") {
  return padded(number, 10) + padded(name, 10) + le(code) + padded(payload, 18);
}
// Cuts the number at its first zero byte, so it relies on zero padding and on numbers shorter than
// 10 characters. A number that filled the field would run on into the name.
std::string numberOf(const std::string& r) { return r.substr(0, r.find('\0')); }

// Fixture in which each test starts with an empty kd.btr open in f. The position lives in f, so
// walk(), steps() and the gets of a test all move the same one.
class Ops : public RmTest {
 protected:
  File f;
  void SetUp() override {
    RmTest::SetUp();
    ASSERT_EQ(create("kd.btr", kDef), 0);
    ASSERT_EQ(f.open("kd.btr"), 0);
  }
  void TearDown() override {
    f.close();
    RmTest::TearDown();
  }
  // Gives a test that loops over cases an empty file for each round. Positions held in f before
  // the call are gone after it.
  void reset() {
    f.close();
    ASSERT_EQ(create("kd.btr", kDef), 0);
    ASSERT_EQ(f.open("kd.btr"), 0);
  }
  // Names B, A, B, A, B under numbers n1 to n5.
  void fillDuplicates() {
    // Numbers and codes both run from 1 to 5, which keeps unique keys 0 and 2 satisfied. Along key
    // 1 this gives n2, n4 (A), then n1, n3, n5 (B), an order that differs from both number order
    // and insertion order, so a test can tell which path a read followed.
    const char* names[] = {"B", "A", "B", "A", "B"};
    for (int i = 0; i < 5; ++i)
      ASSERT_EQ(f.insert(rec("n" + std::to_string(i + 1), names[i], static_cast<std::int16_t>(i + 1))), 0);
  }
  // Lists the numbers along one key and leaves f at the end it ran to. Whatever nonzero status
  // comes first ends the loop, so an unexpected error shows up as a list that is too short.
  std::vector<std::string> walk(int keyNo, bool backward = false) {
    std::vector<std::string> out;
    std::string r;
    std::uint16_t first = backward ? B_GET_LAST : B_GET_FIRST, next = backward ? B_GET_PREVIOUS : B_GET_NEXT;
    for (std::int16_t st = f.get(first, r, keyNo); st == 0; st = f.get(next, r, keyNo)) out.push_back(numberOf(r));
    return out;
  }
  // Same as walk(), but in physical order and without a key. Afterwards f has no position along a
  // key, so a test must get a record again before it uses next or previous.
  std::vector<std::string> steps(bool backward = false) {
    std::vector<std::string> out;
    std::string r;
    std::uint16_t first = backward ? B_STEP_LAST : B_STEP_FIRST, next = backward ? B_STEP_PREVIOUS : B_STEP_NEXT;
    for (std::int16_t st = f.get(first, r); st == 0; st = f.get(next, r)) out.push_back(numberOf(r));
    return out;
  }
  using V = std::vector<std::string>;
};

TEST_F(Ops, DuplicatesComeBackInInsertionOrder) {
  fillDuplicates();
  EXPECT_EQ(walk(1), (V{"n2", "n4", "n1", "n3", "n5"}));
  EXPECT_EQ(walk(1, true), (V{"n5", "n3", "n1", "n4", "n2"}));

  // With key 1 in the order n2, n4, n1, n3, n5, searches that look upwards land on the first of a
  // run of equal names and those that look downwards on the last. "AZ" is not stored and sorts
  // between A and B, so less-or-equal falls back to the last A, n4.
  struct Case {
    std::uint16_t op;
    const char* name;
    const char* expected;
  } cases[] = {
      {B_GET_EQUAL, "B", "n1"}, {B_GET_GE, "B", "n1"},   {B_GET_GREATER, "A", "n1"},
      {B_GET_LE, "B", "n5"},    {B_GET_LESS, "B", "n4"}, {B_GET_LE, "AZ", "n4"},
  };
  for (const auto& c : cases) {
    std::string r;
    ASSERT_EQ(f.get(c.op, r, 1, padded(c.name, 10)), 0) << c.op << " " << c.name;
    EXPECT_EQ(numberOf(r), c.expected) << c.op << " " << c.name;
  }
}

TEST_F(Ops, UpdateKeepsPlaceUnlessTheKeyChanges) {
  fillDuplicates();
  std::string r;
  // An update changes the current record, so each one here is preceded by a get that makes the
  // intended record current.
  ASSERT_EQ(f.get(B_GET_EQUAL, r, 0, padded("n1", 10)), 0);
  ASSERT_EQ(f.update(rec("n1", "B", 1, "new payload")), 0);  // same name: stays first of the B
  ASSERT_EQ(f.get(B_GET_EQUAL, r, 0, padded("n2", 10)), 0);
  ASSERT_EQ(f.update(rec("n2", "B", 2)), 0);  // A -> B: goes after the B already there
  EXPECT_EQ(walk(1), (V{"n4", "n1", "n3", "n5", "n2"}));
  EXPECT_EQ(steps(), (V{"n1", "n2", "n3", "n4", "n5"}));  // updates stay in place
  ASSERT_EQ(f.get(B_STEP_FIRST, r), 0);
  EXPECT_EQ(r, rec("n1", "B", 1, "new payload"));
}

// Stands on n3, the middle B, deletes it and then moves twice in one direction. The table gives
// the first record reached; the second is checked in the loop.
TEST_F(Ops, NextAndPreviousGoOnFromADeletedRecord) {
  struct Case {
    std::uint16_t op;
    const char* expected;
  } cases[] = {{B_GET_NEXT, "n5"}, {B_GET_PREVIOUS, "n1"}};
  for (const auto& c : cases) {
    reset();
    fillDuplicates();
    std::string r;
    ASSERT_EQ(f.get(B_GET_GE, r, 1, padded("B", 10)), 0);  // n1
    ASSERT_EQ(f.get(B_GET_NEXT, r, 1), 0);                // n3
    ASSERT_EQ(numberOf(r), "n3");
    ASSERT_EQ(f.remove(1), 0);
    // Status 8 covers only update and delete. The place of the deleted record is still remembered,
    // and the moves below start from it.
    EXPECT_EQ(f.remove(1), 8) << "nothing is current after a delete";
    // An equal value inserted elsewhere now lies after the deleted place.
    File g;
    ASSERT_EQ(g.open("kd.btr"), 0);
    ASSERT_EQ(g.insert(rec("n6", "B", 6)), 0);
    ASSERT_EQ(f.get(c.op, r, 1), 0);
    EXPECT_EQ(numberOf(r), c.expected);
    ASSERT_EQ(f.get(c.op, r, 1), 0);
    // Key 1 now reads n2, n4, n1, (gap), n5, n6. Forward from the gap come n5 and n6, backward n1
    // and n4, which crosses from the B names into the A names.
    EXPECT_EQ(numberOf(r), c.op == B_GET_NEXT ? "n6" : "n4");
    EXPECT_EQ(g.close(), 0);
  }
}

TEST_F(Ops, DeleteInsideAWalkVisitsEveryOtherRecordOnce) {
  fillDuplicates();
  std::vector<std::string> seen;
  std::string r;
  for (std::int16_t st = f.get(B_GET_FIRST, r, 1); st == 0; st = f.get(B_GET_NEXT, r, 1)) {
    seen.push_back(numberOf(r));
    // Offset 10 is the first byte of the name. n1, n3 and n5 are deleted while the walk stands on
    // them, so the following B_GET_NEXT has to resume from a gap; losing the place would skip a
    // record or list one twice.
    if (r.substr(10, 1) == "B") {
      ASSERT_EQ(f.remove(1), 0);
    }
  }
  EXPECT_EQ(seen, (V{"n2", "n4", "n1", "n3", "n5"}));
  EXPECT_EQ(walk(0), (V{"n2", "n4"}));
}

TEST_F(Ops, StepAfterDeleteGoesOnInPhysicalOrder) {
  fillDuplicates();
  std::string r;
  ASSERT_EQ(f.get(B_STEP_FIRST, r), 0);
  ASSERT_EQ(f.get(B_STEP_NEXT, r), 0);
  ASSERT_EQ(numberOf(r), "n2");
  ASSERT_EQ(f.remove(), 0);
  ASSERT_EQ(f.get(B_STEP_NEXT, r), 0);
  EXPECT_EQ(numberOf(r), "n3");
  // This step starts from n3, the record just read. Its old neighbour n2 is gone, so the step
  // lands on n1.
  ASSERT_EQ(f.get(B_STEP_PREVIOUS, r), 0);
  EXPECT_EQ(numberOf(r), "n1");
}

TEST_F(Ops, EndOfFileAtBothEnds) {
  std::string r;
  for (std::uint16_t op : {B_GET_FIRST, B_GET_LAST, B_STEP_FIRST, B_STEP_LAST})
    EXPECT_EQ(f.get(op, r), 9) << "empty file, op " << op;
  EXPECT_EQ(f.get(B_GET_GE, r, 0, padded("a", 10)), 9);

  fillDuplicates();
  // Each case first takes a valid position, so the 9 comes from running out of records and not
  // from a missing position. The searches look past either end: nothing is above n5 or below n1,
  // and "m" sorts before every number stored.
  struct Case {
    std::uint16_t position, op;
    const char* key;
  } cases[] = {
      {B_GET_LAST, B_GET_NEXT, nullptr},      {B_GET_FIRST, B_GET_PREVIOUS, nullptr},
      {B_STEP_LAST, B_STEP_NEXT, nullptr},    {B_STEP_FIRST, B_STEP_PREVIOUS, nullptr},
      {B_GET_FIRST, B_GET_GREATER, "n5"},     {B_GET_FIRST, B_GET_LESS, "n1"},
      {B_GET_FIRST, B_GET_GE, "n6"},          {B_GET_FIRST, B_GET_LE, "m"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(f.get(c.position, r), 0);
    EXPECT_EQ(f.get(c.op, r, 0, c.key ? padded(c.key, 10) : ""), 9) << c.position << "/" << c.op;
  }
  // An exact search that finds nothing answers 4, unlike the range searches above, which answer 9.
  EXPECT_EQ(f.get(B_GET_EQUAL, r, 0, padded("n9", 10)), 4);

  // At the end the position stays on the last record returned.
  ASSERT_EQ(f.get(B_GET_LAST, r, 0), 0);
  ASSERT_EQ(f.get(B_GET_NEXT, r, 0), 9);
  // Had the failed next moved past the end, this would return n5 again. It returns n4 because the
  // position was still on n5.
  ASSERT_EQ(f.get(B_GET_PREVIOUS, r, 0), 0);
  EXPECT_EQ(numberOf(r), "n4");
}

TEST_F(Ops, DuplicateOnAUniqueKeyStoresNothing) {
  fillDuplicates();
  std::string r;
  EXPECT_EQ(f.insert(rec("n2", "C", 9)), 5);   // key 0
  // Number n9 is free, so key 2 alone causes this refusal. The steps below show that no part of
  // the record stayed behind, even though key 0 would have accepted it.
  EXPECT_EQ(f.insert(rec("n9", "C", 2)), 5);   // key 2
  EXPECT_EQ(steps(), (V{"n1", "n2", "n3", "n4", "n5"}));
  ASSERT_EQ(f.get(B_GET_EQUAL, r, 0, padded("n4", 10)), 0);
  // Code 5 belongs to n5. The number and name are unchanged, so only key 2 can object.
  EXPECT_EQ(f.update(rec("n4", "A", 5)), 5);
  ASSERT_EQ(f.get(B_GET_EQUAL, r, 0, padded("n4", 10)), 0);
  EXPECT_EQ(r, rec("n4", "A", 4));
  // The failed update left the position where it was.
  ASSERT_EQ(f.get(B_GET_NEXT, r, 0), 0);
  EXPECT_EQ(numberOf(r), "n5");
}

TEST_F(Ops, ChangedNonModifiableKeyGives10) {
  fillDuplicates();
  std::string r;
  ASSERT_EQ(f.get(B_GET_EQUAL, r, 0, padded("n3", 10)), 0);
  EXPECT_EQ(f.update(rec("m3", "B", 3)), 10);
  // No get comes between the two updates: the one refused with 10 leaves n3 current.
  EXPECT_EQ(f.update(rec("n3", "Z", 30, "x")), 0);  // the modifiable keys may change
  EXPECT_EQ(steps(), (V{"n1", "n2", "n3", "n4", "n5"}));
  // Finding the record by its new code shows that key 2 followed the update from 3 to 30.
  ASSERT_EQ(f.get(B_GET_EQUAL, r, 2, le<std::int16_t>(30)), 0);
  EXPECT_EQ(r, rec("n3", "Z", 30, "x"));
}

TEST_F(Ops, ShortDataBuffer) {
  ASSERT_EQ(f.insert(rec("n1", "A", 1, "payload")), 0);
  const std::string full = rec("n1", "A", 1, "payload");
  struct Case {
    std::uint16_t op;
    const char* key;
  } cases[] = {{B_GET_EQUAL, "n1"}, {B_GET_FIRST, nullptr}, {B_STEP_FIRST, nullptr}};
  for (const auto& c : cases) {
    std::string r;
    // The last argument is the capacity of the data buffer. Twelve bytes hold the number and the
    // first two bytes of the name; the call reports 22 but still delivers them.
    EXPECT_EQ(f.get(c.op, r, 0, c.key ? padded(c.key, 10) : "", 12), 22) << c.op;
    EXPECT_EQ(r, full.substr(0, 12)) << "as many bytes as fit";
    EXPECT_EQ(f.len, 12) << "the length stays the capacity";
  }
  // Inserts and updates must give the record length exactly.
  for (std::size_t n : {39u, 41u, 0u}) EXPECT_EQ(f.insert(std::string(n, 'x')), 22) << n;
  std::string r;
  ASSERT_EQ(f.get(B_GET_FIRST, r), 0);
  EXPECT_EQ(f.update(full.substr(0, 30)), 22);
  EXPECT_EQ(steps(), (V{"n1"}));
}

TEST_F(Ops, FailedCallsLeaveTheDataLengthAlone) {
  std::string buf(40, '\0');
  // Calls BTRCALL directly so that the length can be checked after every call. It is set to 40,
  // the record length, so successful calls must leave it at 40 as well. The key buffer is cleared
  // first, or the tail of an earlier key would become part of the next one.
  auto call = [&](std::uint16_t op, int keyNo, const std::string& key = "") {
    f.key.fill(0);
    std::memcpy(f.key.data(), key.data(), key.size());
    f.len = 40;
    std::int16_t st = BTRCALL(op, f.pos.data(), buf.data(), &f.len, f.key.data(), 255,
                              static_cast<std::int8_t>(keyNo));
    EXPECT_EQ(f.len, 40) << "op " << op << " status " << st;
    return st;
  };
  // An empty file opened and stepped, as the open of a file object does.
  EXPECT_EQ(call(B_STEP_FIRST, 0), 9);
  buf = rec("n1", "A", 1);
  EXPECT_EQ(call(B_INSERT, 0), 0);
  buf = rec("n1", "A", 7);
  EXPECT_EQ(call(B_INSERT, 0), 5);
  EXPECT_EQ(call(B_GET_EQUAL, 0, padded("zz", 10)), 4);
  // The insert of n1 made it current on key 0, and the failed calls since then did not disturb
  // that. As n1 is the only record, next gives 9; without a position it would be 8.
  EXPECT_EQ(call(B_GET_NEXT, 0), 9);
  EXPECT_EQ(call(B_GET_NEXT, 1), 7);
  EXPECT_EQ(call(B_GET_FIRST, 3), 6);
  buf = rec("m1", "A", 1);
  EXPECT_EQ(call(B_UPDATE, 0), 10);
  EXPECT_EQ(call(B_DELETE, 0), 0);
  EXPECT_EQ(call(B_UPDATE, 0), 8);
}

TEST_F(Ops, StepOrderIsInsertionOrder) {
  // The code is the character value of the letter, for example 97 for "a", which keeps key 2
  // unique.
  for (const char* n : {"c", "a", "d", "b"}) ASSERT_EQ(f.insert(rec(n, n, static_cast<std::int16_t>(n[0]))), 0);
  std::string r;
  ASSERT_EQ(f.get(B_GET_EQUAL, r, 0, padded("a", 10)), 0);
  ASSERT_EQ(f.remove(), 0);
  ASSERT_EQ(f.get(B_GET_EQUAL, r, 0, padded("d", 10)), 0);
  ASSERT_EQ(f.update(rec("d", "zzz", 1)), 0);
  // The second "a" goes to the end and does not fill the gap left by the first, so the steps give
  // c, d, b, a. The update of "d" changed two keys but not its physical place.
  ASSERT_EQ(f.insert(rec("a", "a", 2)), 0);
  EXPECT_EQ(steps(), (V{"c", "d", "b", "a"}));
  EXPECT_EQ(steps(true), (V{"a", "b", "d", "c"}));
  // A step continues from a record reached by a get.
  ASSERT_EQ(f.get(B_GET_EQUAL, r, 0, padded("d", 10)), 0);
  ASSERT_EQ(f.get(B_STEP_NEXT, r), 0);
  EXPECT_EQ(numberOf(r), "b");
  // Step operations set no position along a key.
  EXPECT_EQ(f.get(B_GET_NEXT, r, 0), 8);
}

TEST_F(Ops, UpdateAndDeleteActOnTheRecordLastRetrieved) {
  struct Case {
    const char* how;
    // Must leave n3 as the record last retrieved and return the status of its final get.
    std::function<std::int16_t(File&, std::string&)> reach;  // reaches n3
  } cases[] = {
      {"get equal", [](File& g, std::string& r) { return g.get(B_GET_EQUAL, r, 0, padded("n3", 10)); }},
      {"get next on key 1",
       [](File& g, std::string& r) {
         g.get(B_GET_EQUAL, r, 1, padded("A", 10));  // n2, n4, then n1, n3
         g.get(B_GET_NEXT, r, 1);
         g.get(B_GET_NEXT, r, 1);
         return g.get(B_GET_NEXT, r, 1);
       }},
      {"step",
       [](File& g, std::string& r) {
         g.get(B_STEP_FIRST, r);
         g.get(B_STEP_NEXT, r);
         return g.get(B_STEP_NEXT, r);
       }},
      {"get into another buffer",
       [](File& g, std::string&) {
         // Record and key go into local buffers, so neither r nor the key buffer of f receives n3.
         // Only the position block can tell the next call which record is current.
         char other[64];
         std::uint16_t len = sizeof other;
         std::array<char, 256> key{};
         std::memcpy(key.data(), "n3", 2);
         return BTRCALL(B_GET_EQUAL, g.pos.data(), other, &len, key.data(), 255, 0);
       }},
  };
  for (const auto& c : cases) {
    for (bool deleting : {false, true}) {
      reset();
      fillDuplicates();
      std::string r;
      // Starts on n1, so an update or delete that ignored the later retrieval would hit the wrong
      // record and be noticed.
      ASSERT_EQ(f.get(B_GET_EQUAL, r, 0, padded("n1", 10)), 0);
      ASSERT_EQ(c.reach(f, r), 0) << c.how;
      if (deleting) {
        ASSERT_EQ(f.remove(), 0) << c.how;
        EXPECT_EQ(steps(), (V{"n1", "n2", "n4", "n5"})) << c.how;
      } else {
        ASSERT_EQ(f.update(rec("n3", "B", 3, c.how), 1), 0) << c.how;
        ASSERT_EQ(f.get(B_GET_EQUAL, r, 0, padded("n3", 10)), 0);
        EXPECT_EQ(r, rec("n3", "B", 3, c.how));
        EXPECT_EQ(steps(), (V{"n1", "n2", "n3", "n4", "n5"})) << c.how;
      }
    }
  }
}

TEST_F(Ops, KeyBufferMayBeTheRecordBuffer) {
  fillDuplicates();
  // Key 0 at the start of the record: the record buffer is the key buffer.
  std::string buf = padded("n4", 40);
  std::uint16_t len = 40;
  // Input key and output record share memory: the key has to be read before the record is written
  // over it, and a key written back must agree with the record's first 10 bytes.
  ASSERT_EQ(BTRCALL(B_GET_EQUAL, f.pos.data(), buf.data(), &len, buf.data(), 255, 0), 0);
  EXPECT_EQ(buf, rec("n4", "A", 4));
  // Key 1 inside the record buffer at the key's own place.
  buf = std::string(40, '\0');
  std::memcpy(buf.data() + 10, "B", 1);
  ASSERT_EQ(BTRCALL(B_GET_EQUAL, f.pos.data(), buf.data(), &len, buf.data() + 10, 255, 1), 0);
  EXPECT_EQ(buf, rec("n1", "B", 1));
  // An insert whose key buffer is the record.
  buf = rec("n6", "C", 6, "six");
  ASSERT_EQ(BTRCALL(B_INSERT, f.pos.data(), buf.data(), &len, buf.data(), 255, 0), 0);
  EXPECT_EQ(buf, rec("n6", "C", 6, "six"));
  std::string r;
  ASSERT_EQ(f.get(B_GET_EQUAL, r, 0, padded("n6", 10)), 0);
  EXPECT_EQ(r, rec("n6", "C", 6, "six"));
}

TEST_F(Ops, KeyBufferShorterThanTheKeyGives21) {
  fillDuplicates();
  // Buffers of their exact size, so that a write past one is caught under
  // AddressSanitizer. Key 0 is 10 bytes long.
  auto keyBuffer = [](std::size_t n, const std::string& text) {
    auto b = std::make_unique<char[]>(n);
    std::memset(b.get(), 0, n);
    std::memcpy(b.get(), text.data(), std::min(n, text.size()));
    return b;
  };
  std::string buf(40, '\0');
  std::uint16_t len = 40;
  // Resets len before each call, because a call may store the length of what it returned there.
  auto call = [&](std::uint16_t op, char* key, std::size_t keyLen, int keyNo = 0) {
    len = 40;
    return BTRCALL(op, f.pos.data(), buf.data(), &len, key, static_cast<std::uint8_t>(keyLen),
                   static_cast<std::int8_t>(keyNo));
  };
  auto short9 = keyBuffer(9, "n2");
  EXPECT_EQ(call(B_GET_EQUAL, short9.get(), 9), 21);
  // A get first needs no key as input, but it hands back the key it found, so a buffer too short
  // for that is refused too.
  EXPECT_EQ(call(B_GET_FIRST, short9.get(), 9), 21);
  EXPECT_EQ(call(B_GET_GE, short9.get(), 9), 21);
  EXPECT_EQ(std::string(short9.get(), 2), "n2") << "the short buffer is left as it was";
  auto exact = keyBuffer(10, "n2");
  ASSERT_EQ(call(B_GET_EQUAL, exact.get(), 10), 0);
  EXPECT_EQ(call(B_GET_NEXT, short9.get(), 9), 21);
  EXPECT_EQ(std::string(exact.get(), 10), padded("n2", 10)) << "the key written back";
  // A short buffer for key 2 (2 bytes) is long enough there.
  auto two = keyBuffer(2, le<std::int16_t>(3));
  EXPECT_EQ(call(B_GET_EQUAL, two.get(), 2, 2), 0);
  EXPECT_EQ(numberOf(buf), "n3");
  // Writes refuse a short key buffer before they write anything.
  buf = rec("n9", "Z", 9);
  EXPECT_EQ(call(B_INSERT, short9.get(), 9), 21);
  // n3 is current from the get on key 2 and its number stays the same, so neither 8 nor 10 can
  // apply and the short buffer alone decides.
  buf = rec("n3", "Q", 3);
  EXPECT_EQ(call(B_UPDATE, short9.get(), 9), 21);
  std::string r;
  EXPECT_EQ(f.get(B_GET_EQUAL, r, 0, padded("n9", 10)), 4);
  ASSERT_EQ(f.get(B_GET_EQUAL, r, 0, padded("n3", 10)), 0);
  EXPECT_EQ(r, rec("n3", "B", 3));
  // Steps do not use the key buffer.
  EXPECT_EQ(call(B_STEP_FIRST, short9.get(), 1), 0);
}

TEST_F(Ops, TwoPositionBlocksOnOneFile) {
  fillDuplicates();
  File g;
  ASSERT_EQ(g.open("kd.btr"), 0);
  std::string r;
  ASSERT_EQ(f.get(B_GET_FIRST, r, 1), 0);  // n2
  ASSERT_EQ(g.get(B_GET_LAST, r, 0), 0);   // n5
  ASSERT_EQ(f.get(B_GET_NEXT, r, 1), 0);
  EXPECT_EQ(numberOf(r), "n4");
  ASSERT_EQ(g.get(B_GET_PREVIOUS, r, 0), 0);
  EXPECT_EQ(numberOf(r), "n4");
  // g deletes the record f stands on; f goes on from its place.
  ASSERT_EQ(g.remove(), 0);
  // Named A, n0 is placed after the deleted n4 among the equal names. Key 1 becomes n2, (gap), n0,
  // n1, n3, n5, and f, standing at the gap, must meet n0 next.
  ASSERT_EQ(g.insert(rec("n0", "A", 10)), 0);
  // The answer is 80 and not 8: f still has a position, but the record there was removed through
  // another position block. The refused update keeps that place for the next below.
  EXPECT_EQ(f.update(rec("n4", "A", 4, "late")), 80) << "the record is gone";
  ASSERT_EQ(f.get(B_GET_NEXT, r, 1), 0);
  EXPECT_EQ(numberOf(r), "n0");
  ASSERT_EQ(f.get(B_GET_NEXT, r, 1), 0);
  EXPECT_EQ(numberOf(r), "n1");
  EXPECT_EQ(g.close(), 0);
  // f is still open after g closed.
  EXPECT_EQ(walk(0), (V{"n0", "n1", "n2", "n3", "n5"}));
}

TEST_F(Ops, Statuses) {
  fillDuplicates();
  std::string r;
  // The calls run in table order on the same f. A lock value is added to the operation number: a
  // get accepts it, an insert answers 1. The case that expects 7 first takes its own position on
  // key 0.
  struct Case {
    const char* what;
    std::function<std::int16_t()> call;
    std::int16_t expected;
  } cases[] = {
      {"unknown operation", [&] { return f.get(16, r); }, 1},
      {"lock with a write", [&] { return f.get(B_INSERT + B_SINGLE_WAIT_LOCK, r); }, 1},
      {"key number too high", [&] { return f.get(B_GET_FIRST, r, 3); }, 6},
      {"negative key number", [&] { return f.get(B_GET_FIRST, r, -1); }, 6},
      {"insert on a bad key number", [&] { return f.insert(rec("y", "y", 98), 5); }, 6},
      {"next on another key", [&] { f.get(B_GET_FIRST, r, 0); return f.get(B_GET_NEXT, r, 1); }, 7},
      {"get equal with a wait lock", [&] { return f.get(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, r, 0, padded("n2", 10)); }, 0},
      {"unlock", [&] { return f.get(B_UNLOCK, r); }, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.call(), c.expected) << c.what;

  // A separate position block on the same file, open but not yet positioned, gives 8. Blocks that
  // are not open give 3 further down, even for close and unlock.
  File fresh;
  ASSERT_EQ(fresh.open("kd.btr"), 0);
  EXPECT_EQ(fresh.get(B_GET_NEXT, r, 0), 8) << "no position yet";
  EXPECT_EQ(fresh.get(B_STEP_NEXT, r), 8);
  EXPECT_EQ(fresh.update(rec("n1", "A", 1)), 8);
  EXPECT_EQ(fresh.remove(), 8);
  EXPECT_EQ(fresh.close(), 0);
  // A closed or never opened position block.
  File never;
  for (std::uint16_t op : {B_GET_FIRST, B_STEP_FIRST, B_CLOSE, B_UNLOCK, B_DELETE})
    EXPECT_EQ(never.get(op, r), 3) << op;
  // Once closed, a block answers like one that was never opened, and a second close is refused
  // too.
  EXPECT_EQ(fresh.get(B_GET_FIRST, r), 3);
  EXPECT_EQ(fresh.insert(rec("n7", "A", 7)), 3);
  EXPECT_EQ(fresh.close(), 3);
}

TEST_F(Ops, StatGivesTheDefinitionAndRecordCount) {
  fillDuplicates();
  std::string buf(512, '\0');
  std::uint16_t len = 512;
  ASSERT_EQ(BTRCALL(B_STAT, f.pos.data(), buf.data(), &len, f.key.data(), 255, 0), 0);
  ASSERT_EQ(len, kDef.size());
  std::string expected = kDef;
  // The four bytes at offset 6 carry the record count, here 5. Everything else must come back
  // exactly as it was given to create.
  expected.replace(6, 4, le<std::int32_t>(5));
  EXPECT_EQ(buf.substr(0, len), expected);
}

}  // namespace
