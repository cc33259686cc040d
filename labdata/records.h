// The laboratory's own files as they lie on disk: the records of the
// customers (DAT\\BUKD.BTR), orders (DAT\\BUAU.BTR) and analyses
// (DAT\\BUAL.BTR), of the text settings (DAT\\st_inis.dat) and of the
// CAL import's intermediate file, with their file definitions. Below
// both programs, so that the first start of either can lay them out.
#pragma once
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

#pragma pack(push, 1)
// One text setting, 102 bytes.
struct is1Typ {
  std::int16_t is1Key;  // control id of the text; key 0
  char is1Text[100];    // NUL-terminated, at most 99 characters
};
#pragma pack(pop)
static_assert(sizeof(is1Typ) == 102 && offsetof(is1Typ, is1Text) == 2);

#pragma pack(push, 1)
// One value of the intermediate file of the CAL import, 36 bytes.
struct lzRecordTyp {
  std::uint32_t alyNr;   // analysis number; key 0: alyNr, alyArt, alyNr2
  std::int16_t alyArt;   // parameter 1 to 14, 0 for a column without a name; key 1 first
  std::int16_t alyNr2;   // repetition, from 0
  double erg;
  std::uint8_t filler[20];
};
#pragma pack(pop)
static_assert(sizeof(lzRecordTyp) == 36 && offsetof(lzRecordTyp, erg) == 8);
inline constexpr const char* ST_ZWI_DATEI = "st_zwi.dat";

inline constexpr const char* ST_INIS_DATEI = "st_inis.dat";
inline constexpr int ST_NAME_LEN = 100;

// The create blocks (file definition and key segments).
std::string buKdDateiDef();
std::string buAuDateiDef();
std::string buAlDateiDef();
std::string is1DateiDef();
std::string lzDateiDef();
