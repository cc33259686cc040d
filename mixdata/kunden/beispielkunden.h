// The sample customers of the mixing program and the file definition of
// its address file. On their own, so that whichever program starts first
// on an installation can lay them out.
#pragma once
#include <string>

namespace qvBeispielKunden {

// The create block of DAT\ADRESSEN.BTR: 171-byte records, key 0 the name
// (duplicates, modifiable), key 1 the customer number (unique).
std::string adDateiDef();

// Creates the address file of the data folder datPfad (ending in "\\")
// with three sample customers when the file is missing; an existing file
// is left as it is.
void baueKunden(const std::string& datPfad);

}  // namespace qvBeispielKunden
