// The mixing book DAT\MISCHBCH.BTR: one entry per order sold, with the
// recipient, the moment of the calculation, customer and delivery-note
// number, theoretical and actual quantity, up to ten fertilisers with their
// shares, the field and the application rate. Opening creates a missing
// book and converts the two older record lengths; schreibenMischbuch writes
// the result shown in the results dialog.
#pragma once
#include "mix/mi_erg.h"
#include "platform/win/win.h"
#include "tool/qv_tool.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// "YYYY.MM.DD  hh:mm:ss": sorts like the time; the first seven characters
// are the month of the billing.
struct mbZpTyp {
  char jahr[4];
  char p1;
  char monat[2];
  char p2;
  char tag[2];
  char sp[2];
  char std[2];
  char dp1;
  char min[2];
  char dp2;
  char sec[2];
  char term0;
};
// One fertiliser of the blend; an empty name is a free slot.
struct mbDumTyp {
  char mbDumName[30];
  double mbDumMenge;  // percent of the blend's kg/ha
};
inline constexpr int MB_DUENGER = 10;
struct mbTyp {
  char mbName[50];          // recipient; key 0, duplicates
  mbZpTyp mbZpStr;          // key 1, unique
  char mbKdNr[20];
  char mbLsNr[20];          // delivery-note number, typed in later
  char mbTheoMen[20];       // kg, two decimals
  char mbTatsMen[20];       // kg as typed
  mbDumTyp mbDum[MB_DUENGER];
  char mbSchlag[30];        // field text, at most 29 characters
  float mbKgProHa;          // kg/ha of the whole blend
};
// The older layouts: up to mbDum, and up to mbSchlag.
struct mbV1Typ {
  char daten[531];
};
struct mbV2Typ {
  char daten[561];
};
#pragma pack(pop)

static_assert(sizeof(mbZpTyp) == 21 && sizeof(mbDumTyp) == 38);
static_assert(sizeof(mbTyp) == 565 && offsetof(mbTyp, mbZpStr) == 50 &&
              offsetof(mbTyp, mbKdNr) == 71 && offsetof(mbTyp, mbLsNr) == 91 &&
              offsetof(mbTyp, mbTheoMen) == 111 && offsetof(mbTyp, mbTatsMen) == 131 &&
              offsetof(mbTyp, mbDum) == 151 && offsetof(mbTyp, mbSchlag) == 531 &&
              offsetof(mbTyp, mbKgProHa) == 561);
static_assert(sizeof(mbV1Typ) == 531 && sizeof(mbV2Typ) == 561);

inline constexpr const char* MB_DATEI = "DAT\\MISCHBCH.BTR";

// The record buffer shared with the recipe dialog, the mixing-book dialog
// and the billing. The file object is mbF (mix/kornat.h).
extern mbTyp mbRecord;
extern mbV1Typ mbV1Record;
extern mbV2Typ mbV2Record;

// Opens the book, creating a missing one on the first attempt of the run
// and converting a book of 531 or 561 bytes. Returns mbF; btrvStatus holds
// the status (0 when the book is open with its current record length).
LPBTR openDbMb(HWND w);
void closeDbMb(HWND w);
// Creates the book, only when no file of that name exists.
std::int16_t createDbMb(HWND w);
// The old book under its ".OLD" name, through its own file object.
LPBTR openDbMbV1(HWND w);
LPBTR openDbMbV2(HWND w);
// The conversions: 0 when every entry was carried over and the ".OLD" copy
// is gone. On a failure the book is back as it was, the ".OLD" copy stays
// and the failure has been shown.
std::int16_t umschreibenDbMbV1(HWND w);
std::int16_t umschreibenDbMbV2(HWND w);

// Writes the blend `v` (its area, and its lines' fertilisers with their
// kg/ha as the results show them) for the customer `kunde` at the
// calculation time of the results, with the field text schlagStr; `w` owns
// the boxes. An entry of the same time stamp is replaced. Sets the results'
// flag InMbGesichert when the entry was written; returns the last status.
std::int16_t schreibenMischbuch(HWND w, const ergWerteTyp& v);

// The creation attempts of the run for the mixing book and the billing
// file go back to 0 (for tests that start the program afresh).
void mbCreateZaehlerZuruecksetzen();
