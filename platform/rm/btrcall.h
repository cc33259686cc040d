// The record manager: BTRCALL with the operations, key flags, key types and
// statuses the system uses. Each data file is one SQLite database; records
// are kept as the exact bytes of their layout.
#pragma once
#include <cstdint>

enum : std::uint16_t {
  B_OPEN = 0, B_CLOSE = 1, B_INSERT = 2, B_UPDATE = 3, B_DELETE = 4, B_GET_EQUAL = 5,
  B_GET_NEXT = 6, B_GET_PREVIOUS = 7, B_GET_GREATER = 8, B_GET_GE = 9, B_GET_LESS = 10,
  B_GET_LE = 11, B_GET_FIRST = 12, B_GET_LAST = 13, B_CREATE = 14, B_STAT = 15,
  B_BEGIN_TRANSACTION = 19, B_END_TRANSACTION = 20, B_ABORT_TRANSACTION = 21,
  B_STEP_NEXT = 24, B_UNLOCK = 27, B_STEP_FIRST = 33, B_STEP_LAST = 34, B_STEP_PREVIOUS = 35,
  B_SINGLE_WAIT_LOCK = 100,  // added to a get: 105 = get equal with a single-record wait lock
};

// Key flags and extended key types of the file specification.
enum : std::uint16_t {
  KF_DUP = 0x0001, KF_MOD = 0x0002, KF_SEG = 0x0010, KF_EXTTYPE = 0x0100,
};
enum : std::uint8_t {
  KT_STRING = 0, KT_INTEGER = 1, KT_FLOAT = 2, KT_UNSIGNED16 = 8,
};

#pragma pack(push, 1)
struct fileSpecs {
  std::int16_t recordLength;
  std::int16_t pageSize;
  std::int16_t indexCount;
  std::uint8_t notUsed[4];
  std::int16_t fileFlags;
  std::uint8_t reserve2[2];
  std::int16_t allocation;
};
struct keySpecs {
  std::int16_t keyPos;  // 1-based
  std::int16_t keyLen;
  std::int16_t keyFlags;
  std::uint8_t notUsed1[4];
  std::uint8_t extKeyType;
  std::uint8_t nullValue;
  std::uint8_t reserve1[4];
};
#pragma pack(pop)
static_assert(sizeof(fileSpecs) == 16);
static_assert(sizeof(keySpecs) == 16);

// operation, 256-byte position block, data buffer, data length (in: buffer
// capacity or record length; out: length returned), key buffer (for open and
// create the DOS path of the file), key length (the key buffer's size, 255
// at most: a key longer than that gives 21), key number.
//
// Begin transaction (19) starts one transaction over every file this
// process writes until end transaction (20) commits it or abort (21) undoes
// it; inside it writes are fast, and not durable before the end. The
// position block is not needed for them. A second begin gives 37, an end or
// abort without a begin 39. Closing a file inside a transaction commits
// what was written to that file.
std::int16_t BTRCALL(std::uint16_t operation, void* posBlock, void* dataBuf,
                     std::uint16_t* dataLen, void* keyBuf, std::uint8_t keyLen,
                     std::int8_t keyNumber);

// Tests only: limits every data file, open now or opened later, to n
// database pages, so that a full disk can be simulated (0 lifts the limit).
void rmSetMaxPageCountForTests(unsigned n);
