// The soil-analysis files of the laboratory: customers (DAT\BUKD.BTR),
// their orders (DAT\BUAU.BTR) and the analyses of each order
// (DAT\BUAL.BTR), with their opens, creation and the conversion of the
// older 127-byte analyses; the date and analysis numbers with their text
// forms; the status, target and analysis-type texts of an order and a
// sample.
#pragma once
#include "common/allg1.h"
#include "platform/win/win.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

static_assert(std::endian::native == std::endian::little, "records are little-endian");

#pragma pack(push, 1)

// One customer, 101 bytes.
struct buKdRecordTyp {
  char buKdBnr[11];       // farm number, at most 10 characters; key 0 unique
  char buKdName[21];      // key 1
  char buKdPlz[6];        // key 2
  char buKdOrt[21];       // key 3
  char buKdBnrPruef[3];   // check digits of the farm number
  char buKdStr[21];
  std::int16_t buKdRing;  // ring number, 0 = no ring
  std::int32_t buKdRingW; // ring warden number
  float buKdFlGes;        // total area, ha
  float buKdFlA;          // arable area, ha
  float buKdFlGl;         // grassland area, ha
};

// One order, 19 bytes: a customer's samples of one sampling date.
struct buAuRecordTyp {
  char buAuBnr[11];
  std::uint16_t buAuPn;    // sampling date (date number)
  std::int16_t buAuState;  // status, BU_ST_...
  std::int16_t buAuZiel;   // 0 customer, 10 laboratory service
  std::uint16_t buAuDat;   // application date, 0 = none
};

// One analysis (soil sample), 128 bytes.
struct buAlRecordTyp {
  char buAlBnr[11];
  std::uint16_t buAlPn;    // sampling date of the order
  std::uint32_t buAlNr;    // analysis number
  std::int16_t status;     // 1 = finished
  char sbez[21];           // plot name
  float snr;               // plot number
  char nutz;               // use letter A W F R H S G O U
  std::int16_t alyArt;     // analysis type, bits 0-9
  char fa[11];             // crop key
  std::int16_t ertrag;     // yield, dt/ha
  char stroh;              // '0' not stated, '1' yes, '2' no
  char wd[11];             // farm-manure abbreviation
  std::int16_t wdMen;      // farm-manure amount
  char ba[4];              // soil-type key
  std::int16_t ph;         // pH x 10
  std::int16_t phA;        // second pH field, exported as stored
  char frKalk;             // '+', '-' or 0
  float phosphat;          // P2O5
  float werte[10];         // K2O, Mg, Mn, Cu, B, Zn, K-fix, OS, N-ges, Na
  std::uint8_t filler;
};

// The older analysis: the same fields without the filler byte.
struct buAlV1RecordTyp {
  unsigned char bytes[127];
};

// Key buffers of the analyses file.
struct buAlKeyBnr_Pn_NrTyp {  // key 0
  char bnr[11];
  std::uint16_t pn;
  std::uint32_t nr;
};
struct buAlKeyStat_NrTyp {  // key 2
  std::int16_t status;
  std::uint32_t nr;
};
struct buAlKeyBnr_Pn_StatTyp {  // key 3
  char bnr[11];
  std::uint16_t pn;
  std::int16_t status;
};
// Key 1 of the orders file: farm number and sampling date.
struct buAuKeyBnr_PnTyp {
  char bnr[11];
  std::uint16_t pn;
};

#pragma pack(pop)

static_assert(sizeof(buKdRecordTyp) == 101 && offsetof(buKdRecordTyp, buKdName) == 11 &&
              offsetof(buKdRecordTyp, buKdPlz) == 32 && offsetof(buKdRecordTyp, buKdOrt) == 38 &&
              offsetof(buKdRecordTyp, buKdBnrPruef) == 59 &&
              offsetof(buKdRecordTyp, buKdStr) == 62 && offsetof(buKdRecordTyp, buKdRing) == 83 &&
              offsetof(buKdRecordTyp, buKdRingW) == 85 &&
              offsetof(buKdRecordTyp, buKdFlGes) == 89 && offsetof(buKdRecordTyp, buKdFlA) == 93 &&
              offsetof(buKdRecordTyp, buKdFlGl) == 97);
static_assert(sizeof(buAuRecordTyp) == 19 && offsetof(buAuRecordTyp, buAuPn) == 11 &&
              offsetof(buAuRecordTyp, buAuState) == 13 && offsetof(buAuRecordTyp, buAuZiel) == 15 &&
              offsetof(buAuRecordTyp, buAuDat) == 17);
static_assert(sizeof(buAlRecordTyp) == 128 && offsetof(buAlRecordTyp, buAlPn) == 11 &&
              offsetof(buAlRecordTyp, buAlNr) == 13 && offsetof(buAlRecordTyp, status) == 17 &&
              offsetof(buAlRecordTyp, sbez) == 19 && offsetof(buAlRecordTyp, snr) == 40 &&
              offsetof(buAlRecordTyp, nutz) == 44 && offsetof(buAlRecordTyp, alyArt) == 45 &&
              offsetof(buAlRecordTyp, fa) == 47 && offsetof(buAlRecordTyp, ertrag) == 58 &&
              offsetof(buAlRecordTyp, stroh) == 60 && offsetof(buAlRecordTyp, wd) == 61 &&
              offsetof(buAlRecordTyp, wdMen) == 72 && offsetof(buAlRecordTyp, ba) == 74 &&
              offsetof(buAlRecordTyp, ph) == 78 && offsetof(buAlRecordTyp, phA) == 80 &&
              offsetof(buAlRecordTyp, frKalk) == 82 && offsetof(buAlRecordTyp, phosphat) == 83 &&
              offsetof(buAlRecordTyp, werte) == 87 && offsetof(buAlRecordTyp, filler) == 127);
static_assert(sizeof(buAlV1RecordTyp) == 127);
static_assert(sizeof(buAlKeyBnr_Pn_NrTyp) == 17 && sizeof(buAlKeyStat_NrTyp) == 6 &&
              sizeof(buAlKeyBnr_Pn_StatTyp) == 15 && sizeof(buAuKeyBnr_PnTyp) == 13);

// Order status codes.
enum : std::int16_t {
  BU_ST_NICHTS = 0, BU_ST_ERFASST = 20, BU_ST_BEARBEITUNG = 30, BU_ST_ANALYSIERT = 40,
  BU_ST_GEDRUCKT = 50, BU_ST_DISK = 60, BU_ST_RECHNUNG = 70,
};
// Order targets.
enum : std::int16_t { BU_ZIEL_KUNDE = 0, BU_ZIEL_LKP = 10 };

inline constexpr const char* BU_KD_DATEI = "DAT\\BUKD.BTR";
inline constexpr const char* BU_AU_DATEI = "DAT\\BUAU.BTR";
inline constexpr const char* BU_AL_DATEI = "DAT\\BUAL.BTR";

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

// The create blocks (file specification and key segments).
std::string buKdDateiDef();
std::string buAuDateiDef();
std::string buAlDateiDef();

// The program forgets its objects (a new pool) and the create attempts of
// this run.
void buDateienVergessen();
