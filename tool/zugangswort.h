// Hashes of the access words: Argon2id through libsodium, and the check of a
// stored hash, also of the older salted SHA-256 form.
#pragma once
#include <string>

namespace qvzugang {

// The stored form of a word ("$argon2id$..."), or "" when hashing failed.
std::string hashWort(const std::string& wort);

enum class Pruefung {
  falsch,      // the word does not match, or the stored form is unknown
  richtig,     // matches a hash of the current form
  richtigAlt,  // matches a hash of the older form: store it anew
};
Pruefung pruefeWort(const std::string& wort, const std::string& gespeichert);

}  // namespace qvzugang
