// Stored recipes (offers) of the mixing program: the file DAT\MI_RESS.BTR,
// storing the recipe on screen ("S&ichern" of the recipe dialog) and
// fetching a stored one ("H&olen").
#pragma once
#include "platform/win/win.h"
#include "tool/qv_tool.h"

#include <cstddef>
#include <cstdint>

inline constexpr int RE_BLOECKE = 3;            // fertilisers, nutrients, components
inline constexpr int RE_RESTRIKTIONEN = 10;     // per block
inline constexpr std::uint8_t RE_MINDESTENS = 1;
inline constexpr std::uint8_t RE_HOECHSTENS = 255;

#pragma pack(push, 1)
// One stored restriction; an empty name holds none.
struct reRestTyp {
  std::uint8_t ze;  // 1 "mindestens", 255 "höchstens"
  float men;
  char dum[30];
};
struct reTyp {
  char reKdNr[20];   // key 0, duplicates; key 1 with reZpStr, unique
  char reZpStr[21];  // time of storing "YYYY.MM.DD  hh:mm:ss"; key 2, unique
  char reSName[30];
  char reSNr[6];
  float reHa;
  float reMult;
  float reDt;
  float reDtHa;
  reRestTyp reRest[RE_BLOECKE][RE_RESTRIKTIONEN];
};
#pragma pack(pop)
static_assert(sizeof(reRestTyp) == 35 && offsetof(reRestTyp, dum) == 5);
static_assert(sizeof(reTyp) == 1143 && offsetof(reTyp, reZpStr) == 20 &&
              offsetof(reTyp, reSName) == 41 && offsetof(reTyp, reSNr) == 71 &&
              offsetof(reTyp, reHa) == 77 && offsetof(reTyp, reDtHa) == 89 &&
              offsetof(reTyp, reRest) == 93);

inline constexpr const char* RE_DATEI = "DAT\\MI_RESS.BTR";

// The shared record buffer of the file (reF is the program's file object).
extern reTyp reRecord;

LPBTR openDbRe(HWND w);
void closeDbRe(HWND w);
std::int16_t createDbRe(HWND w);
// A missing file is created once per run; tests that start the program
// afresh set the count back.
void reCreateZaehlerZuruecksetzen();

// "S&ichern": stores the recipe on screen for its customer. Returns the
// record manager's status of the insert (0: stored).
std::int16_t resnSichern(HWND dlg);
// "H&olen": the offers dialog, then the chosen recipe into the dialog.
void resnHolen(HWND dlg);
// Writes one stored block back into the recipe dialog's lists.
void resnSchreiben(HWND dlg, const reRestTyp* block, int nameId, int wortId, int wertId);
