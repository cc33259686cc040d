// Text fields of the records: fixed-width character arrays, terminated
// inside the field when shorter, and zero-filled behind the text.
#pragma once
#include <cstddef>
#include <cstring>
#include <string>

// Copies text into a field of `breite` bytes: at most breite - 1 characters,
// the rest of the field zero. A null text empties the field.
inline void textInFeld(char* feld, std::size_t breite, const char* text) {
  if (feld == nullptr || breite == 0) return;
  std::memset(feld, 0, breite);
  if (text == nullptr) return;
  std::size_t n = strnlen(text, breite - 1);
  std::memcpy(feld, text, n);
}

template <std::size_t N>
inline void textInFeld(char (&feld)[N], const char* text) {
  textInFeld(feld, N, text);
}

template <std::size_t N>
inline void textInFeld(char (&feld)[N], const std::string& text) {
  textInFeld(feld, N, text.c_str());
}

// Copies a field of `breite` bytes as it is stored: up to its terminator,
// and over the whole width when a full field carries none. The field is
// zero behind the copied bytes.
inline void feldInFeld(char* ziel, const char* quelle, std::size_t breite) {
  if (ziel == nullptr || breite == 0) return;
  std::memset(ziel, 0, breite);
  if (quelle == nullptr) return;
  std::memcpy(ziel, quelle, strnlen(quelle, breite));
}

// The text of a field, bounded by its width (a damaged record may lack the
// terminator).
inline std::string feldText(const char* feld, std::size_t breite) {
  if (feld == nullptr) return {};
  return std::string(feld, strnlen(feld, breite));
}

template <std::size_t N>
inline std::string feldText(const char (&feld)[N]) {
  return feldText(feld, N);
}
