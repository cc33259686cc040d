// Access of the fertiliser planning to its master data: the opens of the
// twelve planning files, the key lists of crop keys and their operations,
// the crop hierarchy upwards and downwards, lookups by key list, single
// lookups, the list fillers for crops, soil types and manures, and the lime
// need of a soil.
//
// Every lookup works on the module's record buffer of its file: the caller
// puts the key in, the lookup leaves the record found there, or the zeroed
// buffer with the search key when nothing was found; btrvStatus holds the
// status. The files are those of the caller's file table; the caller opens
// them (kalkbedarf opens its two itself).
#pragma once
#include "common/allg1.h"
#include "plandata/records.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#pragma GCC visibility push(hidden)

// One crop key: up to 10 characters and the terminator.
struct KEYTYP {
  char key[11];
};
static_assert(sizeof(KEYTYP) == 11);

// The capacity of the planning's key lists, and of the list of all crops.
inline constexpr int KEYLIST_LEN = 100;
inline constexpr int KEYLIST_ALLE_LEN = 200;
using keyListTyp = std::array<KEYTYP, KEYLIST_LEN>;

// ---- record buffers of the module ----
extern fnRecordTyp fnRecord;
extern faRecordTyp faRecord;
extern fhRecordTyp fhRecord;
extern baRecordTyp baRecord;
extern cbRecordTyp cbRecord;
extern gkRecordTyp gkRecord;
extern wdRecordTyp wdRecord;
extern nsoRecordTyp nsoRecord;
extern nzsRecordTyp nzsRecord;
extern nzvRecordTyp nzvRecord;
extern nzwRecordTyp nzwRecord;
extern nbeRecordTyp nbeRecord;

// ---- opens: the table's slot = QVDBCALL(code, window, slot, datPfad, spM) ----
LPBTR openDbCb(HWND w, fTyp* f1);   // 7, CBED
LPBTR openDbFh(HWND w, fTyp* f1);   // 8, FHIER
LPBTR openDbFa(HWND w, fTyp* f1);   // 9, FRUCHTAR
LPBTR openDbFn(HWND w, fTyp* f1);   // 10, FNAME
LPBTR openDbGk(HWND w, fTyp* f1);   // 11, GEHKL
LPBTR openDbNso(HWND w, fTyp* f1);  // 12, NSOLL
LPBTR openDbNzs(HWND w, fTyp* f1);  // 13, RX_NZUSC
LPBTR openDbNzv(HWND w, fTyp* f1);  // 14, RX_NZUVF
LPBTR openDbNzw(HWND w, fTyp* f1);  // 15, RX_NWIDU
LPBTR openDbWd(HWND w, fTyp* f1);   // 16, WIDUE
LPBTR openDbNbe(HWND w, fTyp* f1);  // 17, RX_NBED
LPBTR openDbBa(HWND w, fTyp* f1);   // 18, BODART

// ---- key lists ----
// A list is `kapazitaet` keys; the used keys stand from slot 0, the first
// empty key ends the list, no key stands twice, the order is that of
// insertion. A full list silently takes no more keys.
void keyListLeeren(KEYTYP* liste, int kapazitaet);
int keyListLaenge(const KEYTYP* liste, int kapazitaet);
bool keyListEnthaelt(const KEYTYP* liste, int kapazitaet, const char* key);
// Appends the key (at most 10 characters) unless it is empty, listed, or
// the list is full.
void einfuegenInKeyList(HWND w, KEYTYP* liste, const char* key, int kapazitaet);
// out (empty on entry) = the keys of a that are also in b, in the order of a.
void schnittmengeKeyLists(HWND w, KEYTYP* out, const KEYTYP* a, const KEYTYP* b,
                          int kapazitaet);
// Closes the list upwards (every group above a key, breadth-first) over
// FHIER key 1; downwards (every crop below a key) over key 2.
void uebergeordneteInKeyList(HWND w, KEYTYP* liste, int kapazitaet, fTyp* f1);
void untergeordneteInKeyList(HWND w, KEYTYP* liste, int kapazitaet, fTyp* f1);
// True when "LEG" is the key or a group above it.
bool istLeguminose(HWND w, const char* key, fTyp* f1);
// Every crop of FRUCHTAR (key order) whose faGruppe is `gruppe`; an empty
// group takes every crop.
void fuellenFrGruppe(HWND w, const char* gruppe, KEYTYP* liste, int kapazitaet, fTyp* f1);

// ---- lookups by key list: the first key with a record wins ----
// The buffer is zeroed before the walk, so an empty list or no hit leaves
// it zero (with the last key tried); btrvStatus 4 then.
std::int16_t nsoSuchenAusListe(HWND w, const KEYTYP* liste, int kapazitaet, fTyp* f1);
std::int16_t nzsSuchenAusListe(HWND w, const KEYTYP* liste, int kapazitaet, fTyp* f1);
std::int16_t nbeSuchenAusListe(HWND w, const KEYTYP* liste, int kapazitaet, fTyp* f1);
std::int16_t nzwSuchenAusListe(HWND w, const KEYTYP* liste, int kapazitaet, const char* wdAbk,
                               fTyp* f1);
// Crop keys outer, previous-crop keys inner.
std::int16_t nzvSuchenAusListe(HWND w, const KEYTYP* fa, const KEYTYP* vf, int kapFa, int kapVf,
                               fTyp* f1);
// The crop data of faRecord.faKey: its own record, else the nearest group's
// (breadth-first over the groups above it).
std::int16_t faOderUebergSuchen(HWND w, fTyp* f1);

// ---- single lookups (key taken from the buffer) ----
// Not found: the buffer is zero but for the search key. fnSuchenKey and
// sucheBa are silent about it, the others report it.
std::int16_t fnSuchenKey(HWND w, fTyp* f1);   // fnRecord.faKey
std::int16_t fnSuchenName(HWND w, fTyp* f1);  // fnRecord.faName
std::int16_t sucheBa(HWND w, fTyp* f1);       // baRecord.baKey
std::int16_t sucheBaNr(HWND w, std::int16_t nr, fTyp* f1);
std::int16_t wdSuchenAbk(HWND w, fTyp* f1);   // wdRecord.wdAbk
std::int16_t wdSuchenName(HWND w, fTyp* f1);  // wdRecord.wdName

// ---- list fillers (each resets its list first with the reset message) ----
// The eight crop types.
void fuelleFruchtTypen(HWND w, int id, UINT addMsg, UINT resetMsg);
inline constexpr const char* kFruchtTypen[8] = {"Ackerbau",   "Futterbau", "Grünland", "Grass.bau",
                                                "Zwischenf.", "Dauerk.",   "Obst",     "Gemüse"};
// Names (list 1) and keys (list 2) of the keys of a list; a crop whose crop
// data say faAnz = 0 is left out, a crop without crop data is shown, a key
// without a name is left out of a name list. An id of 0 skips that list. Rows are placed one after the other, so two lists
// stay parallel.
void fuellenFrDerKeyList(HWND w, const KEYTYP* liste, int id1, UINT add1, UINT reset1, int id2,
                         UINT add2, UINT reset2, int kapazitaet, fTyp* f1);
void fuellenNamenDerKeyList(HWND w, const KEYTYP* liste, int id, UINT add, UINT reset,
                            int kapazitaet, fTyp* f1);
// Every crop, closed downwards (200 keys), as fuellenFrDerKeyList shows them.
void schreibFrListAlleGruppen(HWND w, int id1, UINT add1, UINT reset1, int id2, UINT add2,
                              UINT reset2, fTyp* f1);
// The text of a list or combo row (LB_GETTEXT or CB_GETLBTEXT), read into a
// buffer of the row's own length; a row that does not exist reads as empty.
std::string listenZeile(HWND w, int id, UINT getTextMsg, int row);
// Adds to list id (not reset) the names of every crop below the names it
// holds. Returns the capacity used, 100.
int fuellenFrNameUntergeordnete(HWND w, int id, UINT insertMsg, UINT getTextMsg,
                                UINT getCountMsg, fTyp* f1);
// Every crop name (FNAME key order) whose crop data mark it a grassland
// crop, respectively a catch crop.
void fuellenFrNameGruen(HWND w, int id, UINT add, UINT reset, fTyp* f1);
void fuellenFrNameZwf(HWND w, int id, UINT add, UINT reset, fTyp* f1);
// The name of each key, one row per key.
void schreibenNamenFuerSchluessel(HWND w, const KEYTYP* liste, int kapazitaet, int id,
                                  UINT insertMsg, UINT resetMsg, fTyp* f1);
void fuellenBaKey(HWND w, int id, UINT add, UINT reset, fTyp* f1);
void fuellenWdName(HWND w, int id, UINT add, UINT reset, fTyp* f1);
void fuellenWdAbkUndName(HWND w, int id1, UINT add1, UINT reset1, int id2, UINT add2,
                         UINT reset2, fTyp* f1);

// ---- texts of printed labels ----
// Appends the number, then blanks up to `breite` characters (bounded by
// the buffer of `laenge` bytes).
void anhaengen(HWND w, char* text, int laenge, int zahl, int breite);
// Appends "b  " when the flag is set, else "a  ".
void buchstabeFuer(HWND w, char* text, int laenge, int flag);

// ---- lime need ----
// The CBED row of the soil with the smallest pH bound above the pH gives
// the need (cbG for land use 'G', else cbA; 0 without a row); the soil
// type gives maximum, maintenance and target pH (0 when it is missing, and
// baRecord.baTyp "MITTEL"). Opens and closes CBED and BODART.
void kalkbedarf(HWND w, const char* boden, float ph, char nutzung, float* maximum,
                float* erhaltung, float* bedarf, float* zielPh, fTyp* f1);

// ---- opening for a while ----
// The slot of the file table for a catalogue code of the planning (and
// NAHRSTFF); null for another code.
LPBTR* planSlot(fTyp* f1, std::int16_t code);
// Opens the files of the codes for the lifetime of the object (the slot's
// object, or a new one from the catalogue) and closes those it opened.
class planDateienOffen {
 public:
  planDateienOffen(HWND w, fTyp* f1, std::initializer_list<std::int16_t> codes);
  ~planDateienOffen();
  planDateienOffen(const planDateienOffen&) = delete;
  planDateienOffen& operator=(const planDateienOffen&) = delete;
  // True when every file opened.
  bool alle() const { return alle_; }

 private:
  std::vector<LPBTR> offen_;
  bool alle_ = true;
};

// The text of a field, bounded (also for the KEYTYP).
inline std::string keyText(const KEYTYP& k) { return feldText(k.key); }

#pragma GCC visibility pop
