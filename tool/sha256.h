// SHA-256 and the salted, iterated hash of the access words.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace qvsha {

std::array<std::uint8_t, 32> sha256(const void* data, std::size_t len);

// "sha256:<rounds>:<salt hex>:<hash hex>" of the word with the given salt.
std::string hashWord(const std::string& word, const std::string& saltHex, unsigned rounds);
// A new salt of 16 random bytes, as hex.
std::string newSalt();
// True when the word matches the stored form (constant time over the hash).
bool checkWord(const std::string& word, const std::string& stored);

}  // namespace qvsha
