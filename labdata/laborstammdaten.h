// Sample data of the laboratory program: three customers with their orders
// and analyses, the equations of the nitrate estimate (schaetz.ini) and an
// N-min file of three samples (nmin.txt), all in the data folder. A first
// start of the program lays them out, and the tests start from them.
#pragma once
#include <string>

namespace qvLaborStammdaten {

// Fills the empty customers, orders and analyses files under datPfad
// (ending in "\\") and writes schaetz.ini and nmin.txt when they are
// missing. Files that hold records, and files that exist, are left as they
// are. Returns 0, or the first record-manager status that failed.
int baueLaborStammdaten(const char* datPfad);

// The texts of the two files as they are written (CP1252, CR LF).
std::string schaetzIniText();
std::string nMinBeispielText();

inline constexpr const char* kMustermann = "1234567890";
inline constexpr const char* kLindenau = "2345678901";
inline constexpr const char* kSchulze = "3456789012";

}  // namespace qvLaborStammdaten
