// The soil-analysis files of the laboratory: customers (DAT\BUKD.BTR),
// their orders (DAT\BUAU.BTR) and the analyses of each order
// (DAT\BUAL.BTR), with their opens, creation and the conversion of the
// older 127-byte analyses; the date and analysis numbers with their text
// forms; the status, target and analysis-type texts of an order and a
// sample.
#pragma once
#include "common/allg1.h"
#include "labdata/records.h"
#include "platform/win/win.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The file objects and the record buffers of the three files.
extern LPBTR buKdF, buAuF, buAlF;
extern buKdRecordTyp buKdRecord;
extern buAuRecordTyp buAuRecord;
extern buAlRecordTyp buAlRecord;

// ---- date numbers ----
// ((Y x 12) + m) x 31 + d with Y = years since 1980; 0 = no date.

// A parsed text: its number, and whether it was a valid date (an empty
// text is valid and gives 0).
struct buDatumTyp {
  std::uint16_t nr = 0;
  bool gueltig = true;
};
buDatumTyp buDatumAusText(const char* text);
// "dd.mm.yy"; the number 0 gives the empty text.
std::string buDatumText(std::uint16_t nr);
// The six digits ddmmyy of the fixed fields; 0 gives "000080".
std::string buDatumZiffern(std::uint16_t nr);

// With the window that owns the box: "Datum falsch" for an invalid date;
// the number is returned all the same.
std::uint16_t buStrToDate(HWND w, const char* text);
void buUIntToDateStr(HWND w, char* out, std::uint16_t nr);           // 9 bytes
void buUIntToDateStrOhnePunkte(HWND w, char* out, std::uint16_t nr); // 6 bytes, no terminator
std::uint16_t buGetDlgItemDate(HWND dlg, int id);
void buSetDlgItemDate(HWND dlg, int id, std::uint16_t nr);

// ---- analysis numbers ----
// ((Y x 12) + m) x 99999 + n; 0 = no number.

struct buAlyNrTyp {
  std::uint32_t nr = 0;
  bool gueltig = true;
};
buAlyNrTyp buAlyNrAusText(const char* text);
// "yy-mm-nnnnn"; the number 0 gives "80-00-00000".
std::string buAlyNrText(std::uint32_t nr);
// The nine digits yymmnnnnn.
std::string buAlyNrKurz(std::uint32_t nr);

// "Probennummer falsch" for an invalid number (also for an empty text).
std::uint32_t buStrToAlyNr(HWND w, const char* text);
void buULongToAlyStr(HWND w, char* out, std::uint32_t nr);      // 12 bytes
void buULongToAlyStrKurz(HWND w, char* out, std::uint32_t nr);  // 9 bytes, no terminator
void setDlgItemAlyNr(HWND dlg, int id, std::uint32_t nr);
std::uint32_t getDlgItemAlyNr(HWND dlg, int id);

// The number proposed for a new analysis: the highest number of the open
// analyses file plus 1 (serial 99999 plus 1 is serial 1 of the next
// month); 0 when the file holds none.
std::uint32_t buAlNaechsteNr(HWND w);

// ---- status and target ----
void buFillListStatus(HWND dlg, int id, UINT addMsg, UINT resetMsg);
std::int16_t buStatusNrFuerString(HWND w, const char* text);  // other texts: 0
void buStatusStringFuerNr(HWND w, char* out, std::int16_t code);  // other codes: out unchanged
void buFillListZiel(HWND dlg, int id, UINT addMsg, UINT resetMsg);
// "LKP" 10, "Kunde" 0; any other text follows the ring number of buKdRecord.
std::int16_t buZielNrFuerString(HWND w, const char* text);
void buZielStringFuerNr(HWND w, char* out, std::int16_t code);

// ---- analysis type ----
// Digits of the set bits in ascending order ("018").
void buIntToAlyArtStr(HWND w, char* out, std::int16_t art);
// One position per group from bit 0 up to the highest set bit: the digit
// or a blank.
void buIntToAlyArtStrLkp(HWND w, char* out, std::int16_t art);
// Every digit d sets bit d; other characters are ignored.
std::int16_t buStrToAlyArt(HWND w, const char* text);
void setDlgItemAlyArt(HWND dlg, int id, std::int16_t art);
// The ten check boxes 5124, 5126 to 5134 in bit order; the digit text
// goes to 5113.
inline constexpr std::array<int, 10> BU_ALYART_CHECKS = {5124, 5126, 5127, 5128, 5129,
                                                         5130, 5131, 5132, 5133, 5134};
inline constexpr int BU_ALYART_TEXT = 5113;
void setAlyArtChecks(HWND dlg, std::int16_t art);
std::int16_t getAlyArtChecks(HWND dlg);
void setAlyArtChecksFromEdit(HWND dlg, int id);

// ---- files ----
// Open the file (creating it once per run when missing); btrvStatus holds
// the status. The analyses file converts the older 127-byte records; any
// other record length leaves it closed after its box.
LPBTR openDbBuKd(HWND w);
LPBTR openDbBuAu(HWND w);
LPBTR openDbBuAl(HWND w);
void closeDbBuKd(HWND w);
void closeDbBuAu(HWND w);
void closeDbBuAl(HWND w);
std::int16_t createDbBuKd(HWND w);
std::int16_t createDbBuAu(HWND w);
std::int16_t createDbBuAl(HWND w);
std::int16_t umschreibenDbBuAlV1(HWND w);

// The create blocks: labdata/records.h.

// The program forgets its objects (a new pool) and the create attempts of
// this run.
void buDateienVergessen();
