// Records of the customer addresses, byte for byte as DAT\ADRESSEN.BTR holds
// them, with the older record that the mixing program converts.
#pragma once
#include <cstddef>

#pragma pack(push, 1)
// One customer.
struct adresseTyp {
  char adName[50];     // key 0, duplicates, modifiable
  char adKdNr[20];     // key 1, unique
  char adStrasse[50];
  char adOrt[50];
  char filler;
};
// The older record: the same fields without the filler.
struct adresseV1Typ {
  char adName[50];
  char adKdNr[20];
  char adStrasse[50];
  char adOrt[50];
};
#pragma pack(pop)
static_assert(sizeof(adresseTyp) == 171 && offsetof(adresseTyp, adKdNr) == 50 &&
              offsetof(adresseTyp, adStrasse) == 70 && offsetof(adresseTyp, adOrt) == 120);
static_assert(sizeof(adresseV1Typ) == 170);

inline constexpr const char* AD_DATEI = "DAT\\ADRESSEN.BTR";
