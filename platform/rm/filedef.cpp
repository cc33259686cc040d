/*
 * Checks a raw file specification, turns it into a FileDef, and builds keys whose plain byte order
 * follows their typed values. parseFileDef settles the offset, length and type of each segment,
 * and the encoders rely on those checks without repeating them. keyValue gathers a key's raw bytes
 * from a record; encodeKey takes such packed bytes and encodeRecordKey the record itself. Both go
 * through encodeSegment, so one record gives the same encoding either way.
 */
#include "platform/rm/filedef.h"

#include "platform/rm/btrcall.h"

#include <cstring>

namespace rm {

namespace {

constexpr int kMaxKeys = 119;
constexpr int kMaxKeyLength = 255;
constexpr std::uint16_t kBinaryFlag = 0x0004;  // byte-wise compare: what we do anyway
constexpr std::uint16_t kKnownFlags = KF_DUP | KF_MOD | kBinaryFlag | KF_SEG | KF_EXTTYPE;

// Values from 0x8000 up come out negative, so the lower-bound checks in parseFileDef reject them
// as lengths, positions and counts.
std::int16_t le16(const unsigned char* p) {
  return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

bool lengthFits(int type, int len) {
  switch (type) {
    case KT_STRING: return true;
    case KT_INTEGER: return len == 1 || len == 2 || len == 4 || len == 8;
    case KT_FLOAT: return len == 4 || len == 8;
    case KT_UNSIGNED16: return len == 2;
    default: return false;
  }
}

// Little-endian bytes as an unsigned number.
std::uint64_t loadLE(const unsigned char* p, int len) {
  std::uint64_t v = 0;
  for (int i = len - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

template <typename Out>
void storeBE(Out& out, std::uint64_t v, int len) {
  for (int i = len - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

// Stops at the first failed check with its status; def is filled along the way, so use it only
// after 0.
int parseFileDef(const unsigned char* block, std::size_t length, FileDef& def) {
  if (!block || length < 16) return 22;
  def = FileDef{};
  def.recordLength = le16(block + 0);
  def.pageSize = le16(block + 2);
  int keyCount = le16(block + 4);
  def.fileFlags = le16(block + 10);
  if (def.recordLength < 1) return 28;
  if (def.pageSize < 512 || def.pageSize > 4096 || def.pageSize % 512 != 0) return 24;
  if (keyCount < 1 || keyCount > kMaxKeys) return 26;

  std::size_t at = 16;
  for (int k = 0; k < keyCount; ++k) {
    Key key;
    std::uint16_t firstFlags = 0;
    // The key count counts keys, not segments: KF_SEG means the next 16-byte entry continues the
    // same key.
    for (bool more = true; more;) {
      if (at + 16 > length) return 22;
      const unsigned char* s = block + at;
      at += 16;
      int pos = le16(s + 0);
      int len = le16(s + 2);
      auto flags = static_cast<std::uint16_t>(le16(s + 4));
      if (flags & ~kKnownFlags) return 45;
      if (key.segments.empty()) {
        firstFlags = flags;
      } else if ((flags & (KF_DUP | KF_MOD)) != (firstFlags & (KF_DUP | KF_MOD))) {
        return 45;
      }
      if (len < 1) return 29;
      // In a 100-byte record, position 99 leaves 100 - 99 + 1 = 2 bytes, so length 3 gives 27.
      if (pos < 1 || pos > def.recordLength || len > def.recordLength - pos + 1) return 27;
      Segment seg;
      seg.pos = pos - 1;
      seg.len = len;
      seg.typed = (flags & KF_EXTTYPE) != 0;
      seg.type = seg.typed ? static_cast<int>(s[10]) : static_cast<int>(KT_STRING);
      if (seg.typed && seg.type != KT_STRING && seg.type != KT_INTEGER && seg.type != KT_FLOAT &&
          seg.type != KT_UNSIGNED16)
        return 49;
      if (seg.typed && !lengthFits(seg.type, len)) return 29;
      key.length += len;
      if (key.length > kMaxKeyLength) return 29;
      key.segments.push_back(seg);
      more = (flags & KF_SEG) != 0;
    }
    key.duplicates = (firstFlags & KF_DUP) != 0;
    key.modifiable = (firstFlags & KF_MOD) != 0;
    def.keys.push_back(std::move(key));
  }
  // Keeps the header and the entries actually read; bytes after them are dropped.
  def.block.assign(reinterpret_cast<const char*>(block), at);
  return 0;
}

std::string keyValue(const Key& key, const unsigned char* record) {
  std::string v;
  v.reserve(static_cast<std::size_t>(key.length));
  for (const Segment& s : key.segments) v.append(reinterpret_cast<const char*>(record + s.pos), s.len);
  return v;
}

namespace {

// Appends one segment's encoding of the bytes at p to out.
template <typename Out>
void encodeSegment(const Segment& s, const unsigned char* p, Out& out) {
  if (!s.typed || s.type == KT_STRING) {
    out.append(reinterpret_cast<const char*>(p), s.len);
    return;
  }
  // Loading little-endian and storing big-endian puts the most significant byte first, which is
  // all an unsigned value needs.
  std::uint64_t v = loadLE(p, s.len);
  const std::uint64_t sign = std::uint64_t{1} << (8 * s.len - 1);
  if (s.type == KT_INTEGER) {
    // Negatives must sort below positives: in two bytes, -1 goes from 0xFFFF to 0x7FFF and 1 from
    // 0x0001 to 0x8001.
    v ^= sign;  // two's complement to offset binary
  } else if (s.type == KT_FLOAT) {
    if ((v & ~sign) == 0) v = 0;  // -0 equals +0
    // Inverting a negative makes larger magnitudes sort lower: in four bytes, -1.0 goes from
    // 0xBF800000 to 0x407FFFFF, and 1.0 from 0x3F800000 to 0xBF800000.
    v = (v & sign) ? ~v : (v | sign);
    if (s.len < 8) v &= (std::uint64_t{1} << (8 * s.len)) - 1;
  }
  storeBE(out, v, s.len);
}

// Writes into a caller's buffer.
struct RawOut {
  unsigned char* at;
  void append(const char* p, std::size_t n) {
    std::memcpy(at, p, n);
    at += n;
  }
  void operator+=(char c) { *at++ = static_cast<unsigned char>(c); }
};

}  // namespace

std::string encodeKey(const Key& key, const unsigned char* value) {
  std::string out;
  out.reserve(static_cast<std::size_t>(key.length));
  const unsigned char* p = value;
  for (const Segment& s : key.segments) {
    encodeSegment(s, p, out);
    p += s.len;
  }
  return out;
}

// The caller's buffer must hold key.length bytes, at most 255 for a parsed key.
std::size_t encodeRecordKey(const Key& key, const unsigned char* record, unsigned char* out) {
  RawOut o{out};
  for (const Segment& s : key.segments) encodeSegment(s, record + s.pos, o);
  return static_cast<std::size_t>(o.at - out);
}

}  // namespace rm
