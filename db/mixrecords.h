// Records of the mixing master data, byte for byte as the files hold them:
// nutrients, nutrient forms, fertilisers, storage, cells, calibration and
// the three declaration tables, with the older record forms that the
// catalogue converts. Packed, little-endian, fixed-width types; a record is
// cleared to zeros before it is filled, and texts are copied with
// textInFeld (tool/feldtext.h).
#pragma once
#include "tool/feldtext.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

static_assert(std::endian::native == std::endian::little, "records are little-endian");
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559);
static_assert(sizeof(double) == 8 && std::numeric_limits<double>::is_iec559);

#pragma pack(push, 1)

// NAHRSTFF.BTR: one nutrient.
struct naRecordTyp {
  char naKey[11];        // abbreviation ("N", "P2O5"); key 0, unique
  char naehrstoff[50];   // name; key 1
  std::int16_t naNr;     // list order; key 2, duplicates
  std::int16_t naDl1;    // printed in the fertiliser list
  std::int16_t naDl2;    // printed on the delivery note
};
// Older forms: 61 bytes (key and name), 65 bytes (up to naDl1).
struct naV1RecordTyp {
  char naKey[11];
  char naehrstoff[50];
};
struct naV2RecordTyp {
  char naKey[11];
  char naehrstoff[50];
  std::int16_t naNr;
  std::int16_t naDl1;
};

// kOMPNNTN.BTR: one form of a nutrient.
struct komRecordTyp {
  char komKey[11];       // naKey of the nutrient; key 0, duplicates
  std::int16_t komNr;    // number of the form within its nutrient
  std::int16_t komSt;    // level
  char komName[300];     // designation of the form or solubility
};

// DUENGEMI.BTR: one fertiliser.
struct dumKompTyp {
  std::int16_t kompNr;   // komNr of the form; 0 = free slot
  float kompAnt;         // percent of the fertiliser
};
struct dumNaTyp {
  char naKey[11];        // nutrient; empty = free slot
  float naAnt;           // percent of the fertiliser
  dumKompTyp dumKomp[15];
};
struct dumBbTyp {
  char bbName[50];       // special ingredient (a phosphate form); empty = free slot
  float bbAnt;           // percent
};
struct dumRecordTyp {
  char dumName[30];      // key 0, unique
  float dumPreis;        // sale price, DM per dt
  float dumDichte;       // kg per litre
  float dumKg;           // default calibration: kg delivered
  float dumZeit;         // default calibration: minutes
  std::int16_t dumUmin;  // default calibration: revolutions per minute
  float dumNettoPreis;   // purchase price, DM per dt
  dumNaTyp dumNa[10];
  dumBbTyp dumBb[5];
  float lbs;
  std::int16_t mindest;  // minimum kg/ha in the fertiliser planning
  char auschl;           // 1 = excluded from the planning
  char filler[27];
};
// Older forms: 847 bytes (five nutrient slots, net price at the end) and
// 1372 bytes (the current record up to and excluding lbs).
struct dumV1RecordTyp {
  char dumName[30];
  float dumPreis;
  float dumDichte;
  float dumKg;
  float dumZeit;
  std::int16_t dumUmin;
  dumNaTyp dumNa[5];
  dumBbTyp dumBb[5];
  float dumNettoPreis;
};
struct dumV2RecordTyp {
  char dumName[30];
  float dumPreis;
  float dumDichte;
  float dumKg;
  float dumZeit;
  std::int16_t dumUmin;
  float dumNettoPreis;
  dumNaTyp dumNa[10];
  dumBbTyp dumBb[5];
};

// LAGER.BTR: a fertiliser of the storage assortment.
struct laTyp {
  char laDumName[30];    // key 0, unique
};

// ZELLBEL.BTR: one cell of the mixing plant.
struct zeTyp {
  std::int16_t zeNr;     // 1, 2, ... without gaps; key 0, unique
  char zeDumName[30];    // fertiliser in the cell; empty = not allocated
};

// MI_EICH.BTR: one calibration run of a fertiliser in a cell.
struct eiTyp {
  std::int16_t eiZeNr;   // cell; key 0; key 2 spans cell and name
  char eiDumName[30];    // key 1
  float dumKg;           // kg delivered during the run
  float dumZeit;         // minutes
  std::int16_t dumUmin;  // revolutions per minute
};

// DEKLN.BTR: one fertiliser type of the declaration table.
struct deklNaehrstoffFormTyp {
  std::int16_t nr;       // komNr of the form; 0 ends the list
  std::int16_t mindest;  // minimum content, whole percent
};
struct deklNNTyp {
  char naehrst[50];      // nutrient abbreviation; empty ends the list
  double menge;          // minimum content, percent
  deklNaehrstoffFormTyp dNnf[10];
};
struct deklNTyp {
  std::int16_t nr;       // Nr. 1 x 100 + Nr. 2; key 0, unique
  char name[50];         // type designation; key 1
  double gesamt;         // total nutrient content, percent
  std::int16_t EWG;      // 1 = EC fertiliser
  deklNNTyp dNN[5];
};

// DEKLS.BTR: a trace element that may be declared.
struct deklNSTyp {
  char naehrst[50];      // key 0, unique
  double menge;          // content a blend must exceed
};

// DEKLP.BTR: one rule of the phosphate declaration.
struct deklPLoeslTyp {
  std::int16_t nr;       // komNr of a "P2O5" form; 0 = free slot
  float mind;            // minimum solubility, percent by mass
};
struct deklPTyp {
  std::int16_t nr;       // Nr.1 x 100 + Nr.2; key 0
  char name[250];        // statement; "NAMEN" names the special ingredients
  char pArt[10][50];     // phosphate forms of the rule
  char npArt[10][50];    // forms that must not be contained
  deklPLoeslTyp loesl[10];
};

#pragma pack(pop)

static_assert(sizeof(naRecordTyp) == 67 && sizeof(naV1RecordTyp) == 61 &&
              sizeof(naV2RecordTyp) == 65);
static_assert(offsetof(naRecordTyp, naNr) == 61 && offsetof(naRecordTyp, naDl2) == 65);
static_assert(sizeof(komRecordTyp) == 315 && offsetof(komRecordTyp, komName) == 15);
static_assert(sizeof(dumKompTyp) == 6 && sizeof(dumNaTyp) == 105 && sizeof(dumBbTyp) == 54);
static_assert(sizeof(dumRecordTyp) == 1406);
static_assert(offsetof(dumRecordTyp, dumNettoPreis) == 48 && offsetof(dumRecordTyp, dumNa) == 52 &&
              offsetof(dumRecordTyp, dumBb) == 1102 && offsetof(dumRecordTyp, lbs) == 1372 &&
              offsetof(dumRecordTyp, mindest) == 1376 && offsetof(dumRecordTyp, auschl) == 1378 &&
              offsetof(dumRecordTyp, filler) == 1379);
static_assert(sizeof(dumV1RecordTyp) == 847 && offsetof(dumV1RecordTyp, dumNa) == 48 &&
              offsetof(dumV1RecordTyp, dumBb) == 573 &&
              offsetof(dumV1RecordTyp, dumNettoPreis) == 843);
static_assert(sizeof(dumV2RecordTyp) == 1372);
static_assert(sizeof(laTyp) == 30 && sizeof(zeTyp) == 32 && sizeof(eiTyp) == 42);
static_assert(offsetof(eiTyp, dumKg) == 32 && offsetof(eiTyp, dumUmin) == 40);
static_assert(sizeof(deklNaehrstoffFormTyp) == 4 && sizeof(deklNNTyp) == 98 &&
              sizeof(deklNTyp) == 552 && offsetof(deklNTyp, gesamt) == 52 &&
              offsetof(deklNTyp, EWG) == 60 && offsetof(deklNTyp, dNN) == 62);
static_assert(sizeof(deklNSTyp) == 58);
static_assert(sizeof(deklPLoeslTyp) == 6 && sizeof(deklPTyp) == 1312 &&
              offsetof(deklPTyp, pArt) == 252 && offsetof(deklPTyp, npArt) == 752 &&
              offsetof(deklPTyp, loesl) == 1252);
static_assert(offsetof(komRecordTyp, komNr) == 11 && offsetof(komRecordTyp, komSt) == 13);
static_assert(offsetof(dumKompTyp, kompAnt) == 2 && offsetof(dumNaTyp, naAnt) == 11 &&
              offsetof(dumNaTyp, dumKomp) == 15 && offsetof(dumBbTyp, bbAnt) == 50);
static_assert(offsetof(dumRecordTyp, dumPreis) == 30 && offsetof(dumRecordTyp, dumDichte) == 34 &&
              offsetof(dumRecordTyp, dumKg) == 38 && offsetof(dumRecordTyp, dumZeit) == 42 &&
              offsetof(dumRecordTyp, dumUmin) == 46 && offsetof(dumV1RecordTyp, dumUmin) == 46);
static_assert(offsetof(zeTyp, zeDumName) == 2 && offsetof(eiTyp, eiDumName) == 2 &&
              offsetof(eiTyp, dumZeit) == 36);
static_assert(offsetof(deklNaehrstoffFormTyp, mindest) == 2 && offsetof(deklNNTyp, menge) == 50 &&
              offsetof(deklNNTyp, dNnf) == 58 && offsetof(deklNTyp, name) == 2);
static_assert(offsetof(deklNSTyp, menge) == 50 && offsetof(deklPLoeslTyp, mind) == 2 &&
              offsetof(deklPTyp, name) == 2);
