// Records of the planning master data, byte for byte as the files hold
// them: soil types, lime need, crop names, crop hierarchy, crop data,
// content classes, nitrogen targets and supplements, manure nitrogen, farm
// manures and nitrogen accounting, with the older record forms that the
// catalogue converts. Packed, little-endian, fixed-width types.
#pragma once
#include "tool/feldtext.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

static_assert(std::endian::native == std::endian::little, "records are little-endian");
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559);

#pragma pack(push, 1)

// BODART.BTR: one soil type.
struct baRecordTyp {
  char baKey[11];        // key 0, unique
  char baName[30];       // key 1, unique
  char baTyp[11];        // "leicht", "mittel" or "schwer"; key 2
  std::int16_t baNr;     // key 3 (compared as 2 bytes)
  std::int16_t baTonMin, baTonMid, baTonMax;
  std::int16_t baSchluffMin, baSchluffMid, baSchluffMax;
  std::int16_t baSandMin, baSandMid, baSandMax;
  std::int16_t baGPVMin, baGPVMid, baGPVMax;
  std::int16_t baFKMin, baFKMid, baFKMax;
  std::int16_t baNFKMin, baNFKMid, baNFKMax;
  std::int16_t baLKMin, baLKMid, baLKMax;
  float baPhA, baPhG;      // target pH, arable and grassland
  float baCMaxA, baCMaxG;  // highest lime dose per year
  float baCErhA, baCErhG;  // maintenance liming, dt CaO per ha
  std::int16_t baNMin;     // nitrogen mineralisation, kg N per ha
};

// CBED.BTR: one row of the lime-need table of a soil type.
struct cbRecordTyp {
  char cbBa[11];         // baKey; key 0
  float cbPh;            // upper pH bound; key 1 (float)
  std::int16_t cbG;      // grassland, dt CaO per ha
  std::int16_t cbA;      // arable land, dt CaO per ha
};

// FNAME.BTR: the name of a crop or crop group.
struct fnRecordTyp {
  char faKey[11];        // key 0, unique
  char faName[50];       // key 1, unique
  std::int16_t faGruen;
  std::int16_t faAcker;
  std::int16_t faZwf;
  std::int16_t faNSoll;
  char lkpAbk[3];        // crop code of the laboratory service
};
// Older forms: 61 bytes (key and name), 69 bytes (up to faNSoll).
struct fnV20RecordTyp {
  char faKey[11];
  char faName[50];
};
struct fnV21RecordTyp {
  char faKey[11];
  char faName[50];
  std::int16_t faGruen;
  std::int16_t faAcker;
  std::int16_t faZwf;
  std::int16_t faNSoll;
};

// FHIER.BTR: one edge of the crop hierarchy.
struct fhRecordTyp {
  char faKey[11];        // superordinate crop or group; key 0
  char faUnterKey[11];   // subordinate crop; key 1; key 2 = whole record
};

// FRUCHTAR.BTR: the cultivation data of a crop.
struct faEntzugTyp {
  float entzug;
  float rueckl;
  float entzugAlt;
};
struct faEntzugZTyp {
  char enNs[11];         // nutrient abbreviation; empty ends the rows
  float entzug;
  float rueckl;
  float entzugAlt;
};
struct faRecordTyp {
  char faKey[11];        // key 0, unique
  char faGruppe[11];
  char faEinh[11];       // "dt" or "ha"
  std::int16_t faErtrag;
  float faFaktErtragAlt;
  faEntzugTyp faN, faP, faK, faMg;
  faEntzugZTyp faZNs[10];
  std::int16_t faAbfuhr1;
  std::int16_t faGruen;
  std::int16_t faAcker;
  std::int16_t faZwf;
  std::int16_t faAnz;
  std::uint16_t dateSaatHf;   // packed day and month
  std::uint16_t dateErnteHf;
  std::uint16_t dateSaatZf;
  std::uint16_t dateErnteZf;
  float wdNMax;               // highest share of N from farm manure
  char puvVerboten;           // 1 = no sewage sludge on this crop
  char filler[7];
};
// Older form: 325 bytes, up to faZwf.
struct faV20RecordTyp {
  char faKey[11];
  char faGruppe[11];
  char faEinh[11];
  std::int16_t faErtrag;
  float faFaktErtragAlt;
  faEntzugTyp faN, faP, faK, faMg;
  faEntzugZTyp faZNs[10];
  std::int16_t faAbfuhr1;
  std::int16_t faGruen;
  std::int16_t faAcker;
  std::int16_t faZwf;
};

// GEHKL.BTR: content classes of a nutrient for a land use and heaviness.
struct gkRecordTyp {
  char gkNutzung;        // 'A' arable, 'G' grassland
  char gkBodTyp;         // 'L', 'M', 'S'
  char gkNS[11];         // nutrient; key 0 = the first 13 bytes
  float gkAbgrenzung[4];
  float gkFaktor[5];
  float gkZuschlag[5];
};

// NSOLL.BTR: the nitrogen targets of a crop.
struct nsoSollTyp {
  std::int16_t soll[2];  // first and second dose
  std::int16_t min[2];
  std::int16_t max[2];
};
struct nsoBaTyp {
  char nsoBaKey[11];
};
struct nsoBodTyp {
  nsoBaTyp nsoBa[5];
  nsoSollTyp nsoBod[2];  // 0 = all soils, 1 = the listed ones
};
struct nsoSorTyp {
  std::int16_t nsoSorten[20];
  nsoBodTyp nsoSor[2];   // 0 = all varieties, 1 = the listed ones
};
struct nsoRecordTyp {
  char nsoFaKey[11];     // key 0, unique
  std::int16_t nsoGebiete[20];
  nsoSorTyp nsoGeb[2];   // 0 = all regions, 1 = the listed ones
};

// RX_NZUSC.BTR: the nitrogen supplements of a crop (pairs of doses).
struct nzsGrundTyp {
  std::int16_t nzsGabe[2];
};
struct nzsWertTyp {
  std::int16_t nzsWert;  // upper yield bound; 0 ends the table
  std::int16_t nzsGabe[2];
};
struct nzsRecordTyp {
  char nzsFaKey[11];     // key 0, unique
  nzsWertTyp nzsErtrag[6];
  nzsGrundTyp nzsBestand[2];
  nzsGrundTyp nzsZwischenfrucht[2];
  nzsGrundTyp nzsDirektsaat;
  nzsGrundTyp nzsBoden[2];
};

// RX_NZUVF.BTR: the supplement of a crop after a previous crop.
struct nzvRecordTyp {
  char nzvVfFaKey[11];   // previous crop; key 2 = previous crop and crop
  char nzvFaKey[11];     // crop; key 1; key 0 = crop and group
  char nzvGruppe[5];
  std::int16_t nzvGabeOB[2];  // without straw removal
  std::int16_t nzvGabeMB[2];  // with straw removal
};

// RX_NWIDU.BTR: nitrogen utilisation of a farm manure on a crop by month.
struct nzwGrundTyp {
  float nzwGabe[2];      // percent, first and second dose
};
struct nzwWdMonTyp {
  nzwGrundTyp nzwWdVNProbenahme[2];  // before and after the Nmin sampling
};
struct nzwRecordTyp {
  char nzwFaKey[11];     // key 0; key 2 = crop and manure
  char nzwWdAbk[11];     // key 1
  nzwWdMonTyp nzwWdMonat[12];
  std::int16_t nzwWdMax[12];
  char filler[100];
};
// Older form: 214 bytes, up to nzwWdMonat.
struct nzwV1RecordTyp {
  char nzwFaKey[11];
  char nzwWdAbk[11];
  nzwWdMonTyp nzwWdMonat[12];
};

// WIDUE.BTR: one farm manure.
struct wdNsTyp {
  float gehalt;          // kg per t or cubic metre
  float ausnutzung;
};
struct wdNsZTyp {
  char wdNs[11];         // nutrient; empty ends the rows
  float gehalt;
  float ausnutzung;
};
struct wdRecordTyp {
  char wdAbk[11];        // key 0, unique
  char wdName[50];       // key 1, unique
  float wdTs;            // dry matter, percent
  wdNsTyp wdN, wdNH4, wdP, wdK, wdMg, wdC;
  wdNsZTyp wdZNs[10];
  std::int16_t wdGabe;   // normal dose, cubic metres
  char wdLkpNr;          // manure code of the laboratory service
  float wdPuvTs;         // dry matter of sewage sludge, percent
  float wdPreis;
  float transport;       // DM per km and cubic metre
  std::int16_t mindest;  // cubic metres per ha
  char filler[10];
};
// Older forms: 305 bytes (up to wdGabe) and 306 bytes (up to wdLkpNr).
struct wdV2RecordTyp {
  char wdAbk[11];
  char wdName[50];
  float wdTs;
  wdNsTyp wdN, wdNH4, wdP, wdK, wdMg, wdC;
  wdNsZTyp wdZNs[10];
  std::int16_t wdGabe;
};
struct wdV3RecordTyp {
  char wdAbk[11];
  char wdName[50];
  float wdTs;
  wdNsTyp wdN, wdNH4, wdP, wdK, wdMg, wdC;
  wdNsZTyp wdZNs[10];
  std::int16_t wdGabe;
  char wdLkpNr;
};

// RX_NBED.BTR: the nitrogen accounting of a crop.
struct nbeAufteilungTyp {
  std::int16_t nbeBis;   // upper bound of B1; 0 or less ends the table
  float nbeG1FMax;
  float nbeG1FMin;
  float nbeG1FB1;
  std::int16_t nbeG1Zuschlag;
  float nbeG1FTeilgabe1;
  float nbeG2FMax;
  float nbeG2FMin;
  float nbeG2FB1;
  std::int16_t nbeG2Zuschlag;
};
struct nbeBaKeyTyp {
  char nbeBaKey[11];
};
struct nbeBodenTyp {
  nbeAufteilungTyp nbeAufteilung[6];
};
struct nbeG3Typ {
  std::int16_t nbeErtrag;  // yield bound; 0 ends the table
  std::int16_t nbeG3;      // late dressing
};
struct nbeRecordTyp {
  char nbeFaKey[11];     // key 0, unique
  nbeBaKeyTyp nbeBaKey[15];
  nbeBodenTyp nbeBoden[2];  // 0 = all soils, 1 = the listed ones
  nbeG3Typ nbeG3[5];
  char nbeBezG1a[50];
  char nbeBezG1b[50];
  char nbeBezG2[50];
  char nbeBezG3[50];
};

#pragma pack(pop)

static_assert(sizeof(baRecordTyp) == 122 && offsetof(baRecordTyp, baNr) == 52 &&
              offsetof(baRecordTyp, baPhA) == 96 && offsetof(baRecordTyp, baNMin) == 120);
static_assert(sizeof(cbRecordTyp) == 19);
static_assert(sizeof(fnRecordTyp) == 72 && sizeof(fnV20RecordTyp) == 61 &&
              sizeof(fnV21RecordTyp) == 69 && offsetof(fnRecordTyp, lkpAbk) == 69);
static_assert(sizeof(fhRecordTyp) == 22);
static_assert(sizeof(faEntzugTyp) == 12 && sizeof(faEntzugZTyp) == 23);
static_assert(sizeof(faRecordTyp) == 347 && sizeof(faV20RecordTyp) == 325 &&
              offsetof(faRecordTyp, faN) == 39 && offsetof(faRecordTyp, faZNs) == 87 &&
              offsetof(faRecordTyp, faAbfuhr1) == 317 && offsetof(faRecordTyp, faAnz) == 325 &&
              offsetof(faRecordTyp, wdNMax) == 335 && offsetof(faRecordTyp, puvVerboten) == 339);
static_assert(sizeof(gkRecordTyp) == 69 && offsetof(gkRecordTyp, gkAbgrenzung) == 13 &&
              offsetof(gkRecordTyp, gkFaktor) == 29 && offsetof(gkRecordTyp, gkZuschlag) == 49);
static_assert(sizeof(nsoSollTyp) == 12 && sizeof(nsoBodTyp) == 79 && sizeof(nsoSorTyp) == 198 &&
              sizeof(nsoRecordTyp) == 447 && offsetof(nsoRecordTyp, nsoGeb) == 51);
static_assert(sizeof(nzsRecordTyp) == 75 && offsetof(nzsRecordTyp, nzsBestand) == 47 &&
              offsetof(nzsRecordTyp, nzsDirektsaat) == 63 && offsetof(nzsRecordTyp, nzsBoden) == 67);
static_assert(sizeof(nzvRecordTyp) == 35 && offsetof(nzvRecordTyp, nzvGabeOB) == 27);
static_assert(sizeof(nzwWdMonTyp) == 16 && sizeof(nzwRecordTyp) == 338 &&
              sizeof(nzwV1RecordTyp) == 214 && offsetof(nzwRecordTyp, nzwWdMax) == 214 &&
              offsetof(nzwRecordTyp, filler) == 238);
static_assert(sizeof(wdNsTyp) == 8 && sizeof(wdNsZTyp) == 19 && sizeof(wdRecordTyp) == 330 &&
              sizeof(wdV2RecordTyp) == 305 && sizeof(wdV3RecordTyp) == 306 &&
              offsetof(wdRecordTyp, wdN) == 65 && offsetof(wdRecordTyp, wdZNs) == 113 &&
              offsetof(wdRecordTyp, wdPuvTs) == 306 && offsetof(wdRecordTyp, mindest) == 318);
static_assert(sizeof(nbeAufteilungTyp) == 34 && sizeof(nbeBodenTyp) == 204 &&
              sizeof(nbeRecordTyp) == 804 && offsetof(nbeRecordTyp, nbeBoden) == 176 &&
              offsetof(nbeRecordTyp, nbeG3) == 584 && offsetof(nbeRecordTyp, nbeBezG1a) == 604);
static_assert(offsetof(baRecordTyp, baName) == 11 && offsetof(baRecordTyp, baTyp) == 41 &&
              offsetof(baRecordTyp, baTonMin) == 54 && offsetof(baRecordTyp, baSchluffMin) == 60 &&
              offsetof(baRecordTyp, baSandMin) == 66 && offsetof(baRecordTyp, baGPVMin) == 72 &&
              offsetof(baRecordTyp, baFKMin) == 78 && offsetof(baRecordTyp, baNFKMin) == 84 &&
              offsetof(baRecordTyp, baLKMin) == 90 && offsetof(baRecordTyp, baCMaxA) == 104 &&
              offsetof(baRecordTyp, baCErhA) == 112 && offsetof(baRecordTyp, baCErhG) == 116);
static_assert(offsetof(cbRecordTyp, cbPh) == 11 && offsetof(cbRecordTyp, cbG) == 15 &&
              offsetof(cbRecordTyp, cbA) == 17);
static_assert(offsetof(fnRecordTyp, faGruen) == 61 && offsetof(fnRecordTyp, faNSoll) == 67 &&
              offsetof(fhRecordTyp, faUnterKey) == 11);
static_assert(offsetof(faEntzugTyp, rueckl) == 4 && offsetof(faEntzugTyp, entzugAlt) == 8 &&
              offsetof(faEntzugZTyp, entzug) == 11 && offsetof(faEntzugZTyp, entzugAlt) == 19);
static_assert(offsetof(faRecordTyp, faGruppe) == 11 && offsetof(faRecordTyp, faEinh) == 22 &&
              offsetof(faRecordTyp, faErtrag) == 33 && offsetof(faRecordTyp, faFaktErtragAlt) == 35 &&
              offsetof(faRecordTyp, faP) == 51 && offsetof(faRecordTyp, faK) == 63 &&
              offsetof(faRecordTyp, faMg) == 75 && offsetof(faRecordTyp, faGruen) == 319 &&
              offsetof(faRecordTyp, faZwf) == 323 && offsetof(faRecordTyp, dateSaatHf) == 327 &&
              offsetof(faRecordTyp, dateErnteZf) == 333 && offsetof(faRecordTyp, filler) == 340);
// The target cell of regions g, varieties s and soils b is at 146 + 198 g + 79 s + 12 b.
static_assert(offsetof(nsoRecordTyp, nsoGeb) + offsetof(nsoSorTyp, nsoSor) +
                  offsetof(nsoBodTyp, nsoBod) == 146 &&
              offsetof(nsoSollTyp, min) == 4 && offsetof(nsoSollTyp, max) == 8);
static_assert(offsetof(nzsRecordTyp, nzsErtrag) == 11 &&
              offsetof(nzsRecordTyp, nzsZwischenfrucht) == 55 && sizeof(nzsWertTyp) == 6);
static_assert(offsetof(nzvRecordTyp, nzvFaKey) == 11 && offsetof(nzvRecordTyp, nzvGruppe) == 22 &&
              offsetof(nzvRecordTyp, nzvGabeMB) == 31);
// Month m before sampling, first dose: 22 + 16 m.
static_assert(offsetof(nzwRecordTyp, nzwWdAbk) == 11 && offsetof(nzwRecordTyp, nzwWdMonat) == 22 &&
              sizeof(nzwGrundTyp) == 8);
static_assert(offsetof(wdRecordTyp, wdName) == 11 && offsetof(wdRecordTyp, wdTs) == 61 &&
              offsetof(wdRecordTyp, wdNH4) == 73 && offsetof(wdRecordTyp, wdC) == 105 &&
              offsetof(wdRecordTyp, wdGabe) == 303 && offsetof(wdRecordTyp, wdLkpNr) == 305 &&
              offsetof(wdRecordTyp, wdPreis) == 310 && offsetof(wdRecordTyp, transport) == 314 &&
              offsetof(wdRecordTyp, filler) == 320 && offsetof(wdNsZTyp, gehalt) == 11);
// Row k of soil option c: 176 + 204 c + 34 k.
static_assert(offsetof(nbeRecordTyp, nbeBaKey) == 11 && offsetof(nbeRecordTyp, nbeBezG3) == 754 &&
              offsetof(nbeAufteilungTyp, nbeG1FMax) == 2 &&
              offsetof(nbeAufteilungTyp, nbeG1Zuschlag) == 14 &&
              offsetof(nbeAufteilungTyp, nbeG1FTeilgabe1) == 16 &&
              offsetof(nbeAufteilungTyp, nbeG2FMax) == 20 &&
              offsetof(nbeAufteilungTyp, nbeG2Zuschlag) == 32 && sizeof(nbeG3Typ) == 4);
