// File definition of a data file and the order-preserving encoding of
// its keys. A key is one or more segments of the record; its value in a key
// buffer is the segments' bytes one after the other.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rm {

struct Segment {
  int pos = 0;        // 0-based offset in the record
  int len = 0;
  bool typed = false;  // extended key type given (flag 0x100)
  int type = 0;        // KT_STRING, KT_INTEGER, KT_FLOAT, KT_UNSIGNED16
};

struct Key {
  std::vector<Segment> segments;
  bool duplicates = false;
  bool modifiable = false;
  int length = 0;  // sum of the segment lengths
};

struct FileDef {
  int recordLength = 0;
  int pageSize = 0;
  int fileFlags = 0;
  std::vector<Key> keys;
  std::string block;  // the create buffer as given, segments included
};

// Checks a create buffer and fills def. Returns 0 or the status that
// refuses it: 22 buffer too short for the keys it declares, 24 page size,
// 26 number of keys, 27 key position, 28 record length, 29 key length,
// 45 key flags, 49 key type.
int parseFileDef(const unsigned char* block, std::size_t length, FileDef& def);

// The key's value as it stands in the record (segments concatenated).
std::string keyValue(const Key& key, const unsigned char* record);

// Byte string whose unsigned lexicographic order is the key order of the
// value (a key buffer holding key.length bytes).
std::string encodeKey(const Key& key, const unsigned char* value);

// The same encoding taken straight from a record into out (key.length
// bytes); returns key.length.
std::size_t encodeRecordKey(const Key& key, const unsigned char* record, unsigned char* out);

}  // namespace rm
