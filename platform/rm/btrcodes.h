// The record manager's names: operations, key flags and types, the file
// specification and the statuses. The support library's header passes them
// on to the system's modules.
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

// Statuses of the record manager.
enum : std::int16_t {
  ST_OK = 0, ST_BAD_OPERATION = 1, ST_IO_ERROR = 2, ST_NOT_OPEN = 3, ST_NOT_FOUND = 4,
  ST_DUPLICATE = 5, ST_BAD_KEY_NUMBER = 6, ST_DIFFERENT_KEY = 7, ST_NO_POSITION = 8, ST_EOF = 9,
  ST_KEY_NOT_MODIFIABLE = 10, ST_BAD_FILE_NAME = 11, ST_FILE_NOT_FOUND = 12, ST_DISK_FULL = 18,
  ST_KEY_BUFFER_SHORT = 21, ST_DATA_BUFFER_SHORT = 22, ST_POS_BLOCK = 23, ST_CREATE_IO = 25,
  ST_NOT_A_DATA_FILE = 30, ST_TRANSACTION_ACTIVE = 37, ST_NO_TRANSACTION = 39, ST_NOT_ALLOWED = 41,
  ST_ACCESS_DENIED = 46, ST_CONFLICT = 80, ST_RECORD_LOCKED = 84,
  ST_FILE_LOCKED = 85,
};
