// Hashes of the access words through libsodium.
#include "tool/zugangswort.h"

#include <sodium.h>

#include <cstdint>
#include <vector>

namespace qvzugang {
namespace {

// Hashes a word into a self-describing text and checks a word against such a text, whose prefix
// selects Argon2 or the older iterated SHA-256. Both public functions first pass through this one,
// since libsodium must be initialised before use. The outcome is kept for the whole run, a failure
// too.
bool sodiumBereit() {
  static const bool bereit = sodium_init() >= 0;
  return bereit;
}

// Odd lengths and non-hex characters fail: "abc" yields at most one byte, and 1 * 2 is not 3.
bool ausHex(const std::string& hex, std::vector<unsigned char>& out) {
  out.assign(hex.size() / 2 + 1, 0);
  std::size_t len = 0;
  if (sodium_hex2bin(out.data(), out.size(), hex.data(), hex.size(), nullptr, &len, nullptr) != 0 ||
      len * 2 != hex.size())
    return false;
  out.resize(len);
  return true;
}

// "sha256:<rounds>:<salt hex>:<hash hex>": SHA-256 of salt and word, then
// rounds - 1 times SHA-256 of the digest and the salt.
bool pruefeAlt(const std::string& wort, const std::string& s) {
  // 7 is the length of "sha256:", which pruefeWort has already matched.
  const std::size_t a = s.find(':', 7);
  if (a == std::string::npos) return false;
  const std::size_t b = s.find(':', a + 1);
  if (b == std::string::npos) return false;
  unsigned long runden = 0;
  for (std::size_t i = 7; i < a; ++i) {
    // Testing the limit before multiplying keeps runden at 100000009 or less, which fits 32 bits.
    if (s[i] < '0' || s[i] > '9' || runden > 10000000) return false;
    runden = runden * 10 + static_cast<unsigned>(s[i] - '0');
  }
  if (runden == 0 || runden > 10000000) return false;
  std::vector<unsigned char> salz, soll;
  if (!ausHex(s.substr(a + 1, b - a - 1), salz) || !ausHex(s.substr(b + 1), soll) ||
      soll.size() != crypto_hash_sha256_BYTES)
    return false;
  std::vector<unsigned char> buf(salz);
  buf.insert(buf.end(), wort.begin(), wort.end());
  unsigned char d[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(d, buf.data(), buf.size());
  // Starts at 1 because the digest above is the first round; 3 rounds loop twice.
  for (unsigned long i = 1; i < runden; ++i) {
    buf.assign(d, d + sizeof d);
    buf.insert(buf.end(), salz.begin(), salz.end());
    crypto_hash_sha256(d, buf.data(), buf.size());
  }
  // Reads 32 bytes of soll, which the size test above guarantees.
  const bool gleich = sodium_memcmp(d, soll.data(), sizeof d) == 0;
  sodium_memzero(buf.data(), buf.size());
  return gleich;
}

}  // namespace

std::string hashWort(const std::string& wort) {
  if (!sodiumBereit()) return "";
  char out[crypto_pwhash_STRBYTES];
  // The result embeds salt and cost limits, so verifying needs only this text and the word.
  if (crypto_pwhash_str(out, wort.data(), wort.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return "";
  return out;
}

Pruefung pruefeWort(const std::string& wort, const std::string& gespeichert) {
  if (!sodiumBereit()) return Pruefung::falsch;
  if (gespeichert.rfind("$argon2", 0) == 0)
    return crypto_pwhash_str_verify(gespeichert.c_str(), wort.data(), wort.size()) == 0
               ? Pruefung::richtig
               : Pruefung::falsch;
  // A match here is reported apart, so the caller can tell that the stored form is the older one.
  if (gespeichert.rfind("sha256:", 0) == 0)
    return pruefeAlt(wort, gespeichert) ? Pruefung::richtigAlt : Pruefung::falsch;
  return Pruefung::falsch;
}

}  // namespace qvzugang
