// Records of the settings (INI.BTR), the letterhead (KOPF.BTR) and the free
// texts (TEXTE.BTR), byte for byte as the files hold them.
#pragma once
#include "tool/feldtext.h"

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "records are little-endian");

#pragma pack(push, 1)

// One setting: the control identifier of the settings dialog and its value.
struct iiTyp {
  std::int16_t iiKey;     // key 0 (compared as 2 bytes)
  double iiWert;          // for a check box 0 or 1
};

// One letterhead line.
struct kopfTyp {
  std::int16_t zeNr;           // line number from 1; key 0
  char zeText[80];             // key 1, duplicates, modifiable
  std::int16_t zeAusrichtung;  // 0 left, 1 centre, 2 right
  double zeVorschub;           // line feed in rows after the line
  double zeGroesse;            // font size factor
};

// One free text, placed by row and column.
struct itTyp {
  std::int16_t itNr;      // key 0
  double itZeile;
  double itSpalte;
  double itGroesse;       // font size factor
  char itText[80];
};

#pragma pack(pop)

static_assert(sizeof(iiTyp) == 10 && offsetof(iiTyp, iiWert) == 2);
static_assert(sizeof(kopfTyp) == 100 && offsetof(kopfTyp, zeAusrichtung) == 82 &&
              offsetof(kopfTyp, zeVorschub) == 84 && offsetof(kopfTyp, zeGroesse) == 92);
static_assert(sizeof(itTyp) == 106 && offsetof(itTyp, itText) == 26);
static_assert(offsetof(kopfTyp, zeText) == 2 && offsetof(itTyp, itZeile) == 2 &&
              offsetof(itTyp, itSpalte) == 10 && offsetof(itTyp, itGroesse) == 18);
