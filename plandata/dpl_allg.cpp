// Opens, key lists, crop hierarchy, lookups, list fillers and the lime need
// of the planning master data.
#include "plandata/dpl_allg.h"

#include "db/qv_db.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

// Holds one shared record buffer per planning file and does the Btrieve reads that fill them. For
// the single lookups the caller puts the key into the shared record, and the found record replaces
// it there. Crop lookups work on key lists, fixed arrays ended by the first empty entry: a crop is
// inserted, its superiors are appended, and the list is tried in order until a record is found.
// The list fillers walk a file or a key list and send names to a list or combo box. The files must
// be open before a lookup; planDateienOffen opens them for the length of a scope.
fnRecordTyp fnRecord{};
faRecordTyp faRecord{};
fhRecordTyp fhRecord{};
baRecordTyp baRecord{};
cbRecordTyp cbRecord{};
gkRecordTyp gkRecord{};
wdRecordTyp wdRecord{};
nsoRecordTyp nsoRecord{};
nzsRecordTyp nzsRecord{};
nzvRecordTyp nzvRecord{};
nzwRecordTyp nzwRecord{};
nbeRecordTyp nbeRecord{};

namespace {

LPBTR oeffnen(std::int16_t code, HWND w, LPBTR& slot) {
  // The slot is a reference into the file table, so the table is updated as well as the return
  // value. Callers learn of a failed open from btrvStatus.
  slot = QVDBCALL(code, w, slot, datPfad, &spM);
  btrvStatus = qvdbBtrvStatus();
  return slot;
}

// Reports a status other than 0, 4 (not found) and 9 (end of file).
void meldenFehler(HWND w, std::int16_t st, const char* modul, LPBTR f, const char* methode) {
  if (st == ST_OK || st == ST_NOT_FOUND || st == ST_EOF) return;
  btrvMelden(w, st, modul, f, methode);
}

// A key buffer holding the key bytes, zero behind them.
struct Schluessel {
  // Btrieve returns the key it found in this buffer and continues from it, so one object has to
  // last for a whole walk. The constructor does not check the length: it must not exceed 256.
  char puffer[256] = {};
  Schluessel() = default;
  Schluessel(const void* wert, std::size_t laenge) { std::memcpy(puffer, wert, laenge); }
};

// An empty first byte marks the end of a list, so arrays must be zeroed before they are filled.
bool leer(const KEYTYP& k) { return k.key[0] == '\0'; }

// strncmp stops at the terminator, so bytes behind it do not matter, and n bounds a field that is
// full to its last byte.
bool gleich(const char* a, const char* b, std::size_t n) { return std::strncmp(a, b, n) == 0; }

template <typename Satz>
void nullen(Satz& s) {
  // Works on the raw bytes, so record types must stay plain data without constructors or strings.
  std::memset(&s, 0, sizeof s);
}

// Walks a key list: for each key, `versuch` reads and answers its status;
// 0 ends the walk, 4 goes on, another status is reported and the walk goes
// on. Nothing found: 4.
template <typename Versuch>
std::int16_t ueberListe(HWND w, const KEYTYP* liste, int kap, LPBTR f, const char* modul,
                        const char* methode, Versuch versuch) {
  // Starting at 4 makes an empty list count as not found.
  std::int16_t ergebnis = 4;
  for (int i = 0; i < kap && !leer(liste[i]); ++i) {
    // List order is priority: the first key with a record wins, so a crop placed before its
    // superiors overrides them.
    std::int16_t st = versuch(liste[i].key);
    if (st == 0) {
      ergebnis = 0;
      break;
    }
    // The error is reported here but not returned; callers see just 0 or 4.
    if (st != 4) btrvMelden(w, st, modul, f, methode);
  }
  btrvStatus = ergebnis;
  return ergebnis;
}

// Sends a row to a list or combo box: the index is the row's place, so an
// insert message and an add message give the same list.
void zeileSenden(HWND w, int id, UINT msg, int index, const std::string& text) {
  SendDlgItemMessage(w, id, msg, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(text.c_str()));
}

// The crop data of a key into `fa` (zero when there are none); the status.
std::int16_t faLesen(const char* key, faRecordTyp& fa, fTyp* f1) {
  nullen(fa);
  textInFeld(fa.faKey, key);
  // The key is taken from the record's field and not from the argument, which may be shorter than
  // the field width copied here.
  Schluessel s(fa.faKey, sizeof fa.faKey);
  std::int16_t st = btrvAufruf(B_GET_EQUAL, f1->faF, &fa, sizeof fa, s.puffer, 0);
  // After a failed read the caller finds the key it asked for and zeros in the rest, never remains
  // of another crop.
  if (st != 0) {
    nullen(fa);
    textInFeld(fa.faKey, key);
  }
  return st;
}

// The name of a crop key, or empty.
std::string nameFuer(HWND w, const char* key, fTyp* f1) {
  // Overwrites the shared fnRecord, so a caller that still needs its contents must copy them
  // first.
  nullen(fnRecord);
  textInFeld(fnRecord.faKey, key);
  if (fnSuchenKey(w, f1) != 0) return {};
  return feldText(fnRecord.faName);
}

// Walks FNAME in key order and adds the names of the crops whose crop data
// pass `passt`.
template <typename Passt>
void fuellenFnNachFa(HWND w, int id, UINT add, UINT reset, fTyp* f1, const char* methode,
                     Passt passt) {
  SendDlgItemMessage(w, id, reset, 0, 0);
  fnRecordTyp fn{};
  Schluessel s;
  std::int16_t st = btrvAufruf(B_GET_FIRST, f1->fnF, &fn, sizeof fn, s.puffer, 0);
  int n = 0;
  while (st == 0) {
    faRecordTyp fa{};
    // The inner read goes to another file, so the position of the walk through the names is not
    // disturbed. n rises just for rows that are sent, which keeps the row indexes free of gaps.
    if (faLesen(fn.faKey, fa, f1) == 0 && passt(fa)) zeileSenden(w, id, add, n++, feldText(fn.faName));
    nullen(fn);
    st = btrvAufruf(B_GET_NEXT, f1->fnF, &fn, sizeof fn, s.puffer, 0);
  }
  // 9 is the normal end of the walk. Another status is reported, and the rows sent so far stay in
  // the box.
  if (st != 9) btrvMelden(w, st, "RX_FHIER", f1->fnF, methode);
}

}  // namespace

// ---- opens ----

LPBTR openDbCb(HWND w, fTyp* f1) { return oeffnen(QVDB_CBED, w, f1->cbF); }
LPBTR openDbFh(HWND w, fTyp* f1) { return oeffnen(QVDB_FHIER, w, f1->fhF); }
LPBTR openDbFa(HWND w, fTyp* f1) { return oeffnen(QVDB_FRUCHTAR, w, f1->faF); }
LPBTR openDbFn(HWND w, fTyp* f1) { return oeffnen(QVDB_FNAME, w, f1->fnF); }
LPBTR openDbGk(HWND w, fTyp* f1) { return oeffnen(QVDB_GEHKL, w, f1->gkF); }
LPBTR openDbNso(HWND w, fTyp* f1) { return oeffnen(QVDB_NSOLL, w, f1->nsoF); }
LPBTR openDbNzs(HWND w, fTyp* f1) { return oeffnen(QVDB_RX_NZUSC, w, f1->nzsF); }
LPBTR openDbNzv(HWND w, fTyp* f1) { return oeffnen(QVDB_RX_NZUVF, w, f1->nzvF); }
LPBTR openDbNzw(HWND w, fTyp* f1) { return oeffnen(QVDB_RX_NWIDU, w, f1->nzwF); }
LPBTR openDbWd(HWND w, fTyp* f1) { return oeffnen(QVDB_WIDUE, w, f1->wdF); }
LPBTR openDbNbe(HWND w, fTyp* f1) { return oeffnen(QVDB_RX_NBED, w, f1->nbeF); }
LPBTR openDbBa(HWND w, fTyp* f1) { return oeffnen(QVDB_BODART, w, f1->baF); }

// ---- key lists ----

void keyListLeeren(KEYTYP* liste, int kapazitaet) {
  // A negative capacity counts as 0; cast directly to size_t it would become a huge length.
  std::memset(liste, 0, sizeof(KEYTYP) * static_cast<std::size_t>(std::max(kapazitaet, 0)));
}

int keyListLaenge(const KEYTYP* liste, int kapazitaet) {
  int n = 0;
  while (n < kapazitaet && !leer(liste[n])) ++n;
  return n;
}

bool keyListEnthaelt(const KEYTYP* liste, int kapazitaet, const char* key) {
  for (int i = 0; i < kapazitaet && !leer(liste[i]); ++i)
    if (gleich(liste[i].key, key, sizeof liste[i].key)) return true;
  return false;
}

// Keeps the list free of duplicates, which is also what ends the hierarchy walks below when crops
// refer to each other in a circle. A null or empty key is ignored, and a new key is dropped
// without notice when the list is full.
void einfuegenInKeyList(HWND, KEYTYP* liste, const char* key, int kapazitaet) {
  if (key == nullptr || key[0] == '\0') return;
  KEYTYP neu{};
  textInFeld(neu.key, key);
  for (int i = 0; i < kapazitaet; ++i) {
    // The first free place is reached after all filled entries have been compared, so one loop
    // does both the duplicate test and the append.
    if (leer(liste[i])) {
      liste[i] = neu;
      return;
    }
    if (gleich(liste[i].key, neu.key, sizeof neu.key)) return;
  }
}

// Keeps the order of a: with a = A, B, C and b = C, A the result is A, C. Entries of out behind
// the result are not touched, so out must come in zeroed for its end to be found.
void schnittmengeKeyLists(HWND, KEYTYP* out, const KEYTYP* a, const KEYTYP* b, int kapazitaet) {
  int n = 0;
  for (int i = 0; i < kapazitaet && !leer(a[i]); ++i)
    for (int j = 0; j < kapazitaet && !leer(b[j]); ++j)
      if (gleich(a[i].key, b[j].key, sizeof a[i].key)) {
        if (n < kapazitaet) out[n++] = a[i];
        break;
      }
}

void uebergeordneteInKeyList(HWND w, KEYTYP* liste, int kapazitaet, fTyp* f1) {
  // The list grows while it is walked, so appended superiors are looked up in turn. Starting with
  // A, where A is under B and B under C, it becomes A, B, C, with nearer superiors first. The walk
  // ends when nothing new is appended or the capacity is reached.
  for (int i = 0; i < kapazitaet && !leer(liste[i]); ++i) {
    const KEYTYP key = liste[i];
    fhRecordTyp fh{};
    std::memcpy(fh.faUnterKey, key.key, sizeof fh.faUnterKey);
    Schluessel s(fh.faUnterKey, sizeof fh.faUnterKey);
    // Index 1 is searched by the subordinate key, so this finds the first superior and Get Next
    // the following ones.
    std::int16_t st = btrvAufruf(B_GET_EQUAL, f1->fhF, &fh, sizeof fh, s.puffer, 1);
    // Get Next runs on into the records of the next crop, so the key is compared again after every
    // read.
    while (st == 0 && gleich(fh.faUnterKey, key.key, sizeof key.key)) {
      einfuegenInKeyList(w, liste, fh.faKey, kapazitaet);
      st = btrvAufruf(B_GET_NEXT, f1->fhF, &fh, sizeof fh, s.puffer, 1);
    }
    meldenFehler(w, st, "RX_FHIER", f1->fhF, "uebergeordneteInKeyList");
  }
}

void untergeordneteInKeyList(HWND w, KEYTYP* liste, int kapazitaet, fTyp* f1) {
  for (int i = 0; i < kapazitaet && !leer(liste[i]); ++i) {
    const KEYTYP key = liste[i];
    fhRecordTyp fh{};
    std::memcpy(fh.faKey, key.key, sizeof fh.faKey);
    // The whole record serves as key, with faKey filled and faUnterKey zero. Greater-or-equal
    // therefore lands on the first record of this superior, or on a later crop if it has none,
    // which the loop condition then rejects.
    Schluessel s(&fh, sizeof fh);
    std::int16_t st = btrvAufruf(B_GET_GE, f1->fhF, &fh, sizeof fh, s.puffer, 2);
    while (st == 0 && gleich(fh.faKey, key.key, sizeof key.key)) {
      // Appended crops are visited by the outer loop as well, so subordinates of subordinates are
      // included.
      einfuegenInKeyList(w, liste, fh.faUnterKey, kapazitaet);
      st = btrvAufruf(B_GET_NEXT, f1->fhF, &fh, sizeof fh, s.puffer, 2);
    }
    meldenFehler(w, st, "RX_FHIER", f1->fhF, "untergeordneteInKeyList");
  }
}

// True when the crop is "LEG" itself or has it as a superior at any level that fits the list. A
// null or empty key leaves the list empty and gives false.
bool istLeguminose(HWND w, const char* key, fTyp* f1) {
  keyListTyp liste{};
  einfuegenInKeyList(w, liste.data(), key, KEYLIST_LEN);
  uebergeordneteInKeyList(w, liste.data(), KEYLIST_LEN, f1);
  return keyListEnthaelt(liste.data(), KEYLIST_LEN, "LEG");
}

// Appends to what the list already holds and does not clear it. A null or empty group takes the
// crops of all groups.
void fuellenFrGruppe(HWND w, const char* gruppe, KEYTYP* liste, int kapazitaet, fTyp* f1) {
  faRecordTyp fa{};
  Schluessel s;
  std::int16_t st = btrvAufruf(B_GET_FIRST, f1->faF, &fa, sizeof fa, s.puffer, 0);
  const std::string g = gruppe != nullptr ? gruppe : "";
  while (st == 0) {
    if (g.empty() || feldText(fa.faGruppe) == g) einfuegenInKeyList(w, liste, fa.faKey, kapazitaet);
    nullen(fa);
    st = btrvAufruf(B_GET_NEXT, f1->faF, &fa, sizeof fa, s.puffer, 0);
  }
  if (st != 9) btrvMelden(w, st, "RX_FHIER", f1->faF, "fuellenFrGruppe");
}

// ---- lookups by key list ----

namespace {

// Reads the record of one crop key into satz, whose key field fa is; on a
// miss satz holds that key alone. The status of the read.
template <typename Satz, std::size_t N>
std::int16_t nachFruchtart(LPBTR f, Satz& satz, char (&fa)[N], const char* key) {
  // fa must be a member of satz: this clears it too, and the next line fills it again.
  nullen(satz);
  textInFeld(fa, key);
  Schluessel s(fa, N);
  std::int16_t st = btrvAufruf(B_GET_EQUAL, f, &satz, sizeof satz, s.puffer, 0);
  if (st != 0) {
    nullen(satz);
    textInFeld(fa, key);
  }
  return st;
}

}  // namespace

// The result stays in the shared nsoRecord. After a miss it holds the last key tried and zeros
// otherwise; after an empty list it is all zero.
std::int16_t nsoSuchenAusListe(HWND w, const KEYTYP* liste, int kapazitaet, fTyp* f1) {
  nullen(nsoRecord);
  return ueberListe(w, liste, kapazitaet, f1->nsoF, "RX_NSOLL", "nsoSuchenAusListe",
                    [&](const char* key) {
                      return nachFruchtart(f1->nsoF, nsoRecord, nsoRecord.nsoFaKey, key);
                    });
}

std::int16_t nzsSuchenAusListe(HWND w, const KEYTYP* liste, int kapazitaet, fTyp* f1) {
  nullen(nzsRecord);
  return ueberListe(w, liste, kapazitaet, f1->nzsF, "RX_NZUSC", "nzsSuchenAusListe",
                    [&](const char* key) {
                      return nachFruchtart(f1->nzsF, nzsRecord, nzsRecord.nzsFaKey, key);
                    });
}

std::int16_t nbeSuchenAusListe(HWND w, const KEYTYP* liste, int kapazitaet, fTyp* f1) {
  nullen(nbeRecord);
  return ueberListe(w, liste, kapazitaet, f1->nbeF, "RX_NBED", "nbeSuchenAusListe",
                    [&](const char* key) {
                      return nachFruchtart(f1->nbeF, nbeRecord, nbeRecord.nbeFaKey, key);
                    });
}

std::int16_t nzwSuchenAusListe(HWND w, const KEYTYP* liste, int kapazitaet, const char* wdAbk,
                               fTyp* f1) {
  nullen(nzwRecord);
  // Set before the walk so that the record carries the abbreviation even when the list is empty.
  textInFeld(nzwRecord.nzwWdAbk, wdAbk);
  return ueberListe(w, liste, kapazitaet, f1->nzwF, "RX_NWIDU", "nzwSuchenAusListe",
                    [&](const char* key) {
                      nullen(nzwRecord);
                      textInFeld(nzwRecord.nzwFaKey, key);
                      textInFeld(nzwRecord.nzwWdAbk, wdAbk);
                      // The first 22 bytes of the record are the search key, so the record must be
                      // cleared and its key fields filled before this line.
                      Schluessel s(&nzwRecord, 22);
                      std::int16_t st =
                          btrvAufruf(B_GET_EQUAL, f1->nzwF, &nzwRecord, sizeof nzwRecord, s.puffer, 2);
                      if (st != 0) {
                        nullen(nzwRecord);
                        textInFeld(nzwRecord.nzwFaKey, key);
                        textInFeld(nzwRecord.nzwWdAbk, wdAbk);
                      }
                      return st;
                    });
}

std::int16_t nzvSuchenAusListe(HWND w, const KEYTYP* fa, const KEYTYP* vf, int kapFa, int kapVf,
                               fTyp* f1) {
  nullen(nzvRecord);
  std::int16_t ergebnis = 4;
  // The crop list is the outer loop: with fa = A, B and vf = X, Y the order is A-X, A-Y, B-X, B-Y.
  // A record for the nearer crop thus wins even if it matches just a more distant entry of vf. The
  // test of ergebnis ends this loop, as the break below leaves the inner one alone.
  for (int i = 0; i < kapFa && !leer(fa[i]) && ergebnis != 0; ++i)
    for (int j = 0; j < kapVf && !leer(vf[j]); ++j) {
      nullen(nzvRecord);
      textInFeld(nzvRecord.nzvVfFaKey, vf[j].key);
      textInFeld(nzvRecord.nzvFaKey, fa[i].key);
      Schluessel s(&nzvRecord, 22);
      std::int16_t st = btrvAufruf(B_GET_EQUAL, f1->nzvF, &nzvRecord, sizeof nzvRecord, s.puffer, 2);
      if (st == 0) {
        ergebnis = 0;
        break;
      }
      // Restores the pair just tried, so after a complete miss the record names the last
      // combination and is otherwise zero.
      nullen(nzvRecord);
      textInFeld(nzvRecord.nzvVfFaKey, vf[j].key);
      textInFeld(nzvRecord.nzvFaKey, fa[i].key);
      if (st != 4) btrvMelden(w, st, "RX_NZUVF", f1->nzvF, "nzvSuchenAusListe");
    }
  btrvStatus = ergebnis;
  return ergebnis;
}

std::int16_t faOderUebergSuchen(HWND w, fTyp* f1) {
  // The crop's own key is kept aside because the reads below overwrite faRecord.
  KEYTYP eigener{};
  feldInFeld(eigener.key, faRecord.faKey, sizeof eigener.key);
  keyListTyp liste{};
  einfuegenInKeyList(w, liste.data(), eigener.key, KEYLIST_LEN);
  uebergeordneteInKeyList(w, liste.data(), KEYLIST_LEN, f1);
  for (int i = 0; i < KEYLIST_LEN && !leer(liste[i]); ++i) {
    std::int16_t st = faLesen(liste[i].key, faRecord, f1);
    // On success faRecord.faKey is the key of the crop that supplied the data, which may be a
    // superior and not the one asked for.
    if (st == 0) {
      btrvStatus = 0;
      return 0;
    }
    // Unlike the walks through ueberListe, an error ends the search here. The caller still gets 4,
    // with its own key back in the record.
    if (st != 4) {
      btrvMelden(w, st, "RX_FRDAT", f1->faF, "faOderUebergSuchen");
      break;
    }
  }
  nullen(faRecord);
  std::memcpy(faRecord.faKey, eigener.key, sizeof eigener.key);
  btrvStatus = 4;
  return 4;
}

// ---- single lookups ----

namespace {

// Get Equal on `nr` with the key field of the buffer; when it fails the
// buffer is zero but for the key field.
template <typename Satz>
std::int16_t einzeln(Satz& satz, char* feld, std::size_t breite, std::int16_t nr, LPBTR f) {
  // feld points into satz, which the read overwrites and the failure branch clears, so the key is
  // saved first. breite must not exceed 64.
  char key[64] = {};
  feldInFeld(key, feld, breite);
  Schluessel s(key, breite);
  std::int16_t st = btrvAufruf(B_GET_EQUAL, f, &satz, sizeof satz, s.puffer, nr);
  if (st != 0) {
    nullen(satz);
    std::memcpy(feld, key, breite);
    btrvStatus = st;
  }
  return st;
}

}  // namespace

std::int16_t fnSuchenKey(HWND w, fTyp* f1) {
  std::int16_t st = einzeln(fnRecord, fnRecord.faKey, sizeof fnRecord.faKey, 0, f1->fnF);
  meldenFehler(w, st, "RX_FHIER", f1->fnF, "fnSuchenKey");
  return st;
}

std::int16_t fnSuchenName(HWND w, fTyp* f1) {
  std::int16_t st = einzeln(fnRecord, fnRecord.faName, sizeof fnRecord.faName, 1, f1->fnF);
  // Unlike fnSuchenKey, this reports a name that is not found, too.
  if (st != 0) btrvMelden(w, st, "RX_FHIER", f1->fnF, "fnSuchenName");
  return st;
}

std::int16_t sucheBa(HWND w, fTyp* f1) {
  std::int16_t st = einzeln(baRecord, baRecord.baKey, sizeof baRecord.baKey, 0, f1->baF);
  meldenFehler(w, st, "RX_BODAR", f1->baF, "sucheBa");
  return st;
}

std::int16_t sucheBaNr(HWND w, std::int16_t nr, fTyp* f1) {
  nullen(baRecord);
  baRecord.baNr = nr;
  // Index 3 is searched by the binary number, so the key is the bytes of baNr and not a text.
  Schluessel s(&baRecord.baNr, sizeof baRecord.baNr);
  std::int16_t st = btrvAufruf(B_GET_EQUAL, f1->baF, &baRecord, sizeof baRecord, s.puffer, 3);
  if (st != 0) {
    nullen(baRecord);
    baRecord.baNr = nr;
    btrvStatus = st;
  }
  meldenFehler(w, st, "RX_BODAR", f1->baF, "sucheBa");
  return st;
}

std::int16_t wdSuchenAbk(HWND w, fTyp* f1) {
  std::int16_t st = einzeln(wdRecord, wdRecord.wdAbk, sizeof wdRecord.wdAbk, 0, f1->wdF);
  // An unknown abbreviation is reported as well, not just read errors.
  if (st != 0) btrvMelden(w, st, "RX_WIDUE", f1->wdF, "wdSuchenAbk");
  return st;
}

std::int16_t wdSuchenName(HWND w, fTyp* f1) {
  std::int16_t st = einzeln(wdRecord, wdRecord.wdName, sizeof wdRecord.wdName, 1, f1->wdF);
  if (st != 0) btrvMelden(w, st, "RX_WIDUE", f1->wdF, "wdSuchenName");
  return st;
}

// ---- list fillers ----

void fuelleFruchtTypen(HWND w, int id, UINT addMsg, UINT resetMsg) {
  SendDlgItemMessage(w, id, resetMsg, 0, 0);
  int n = 0;
  for (const char* t : kFruchtTypen) zeileSenden(w, id, addMsg, n++, t);
}

void fuellenFrDerKeyList(HWND w, const KEYTYP* liste, int id1, UINT add1, UINT reset1, int id2,
                         UINT add2, UINT reset2, int kapazitaet, fTyp* f1) {
  // An id of 0 leaves that box out, here and in the loop.
  if (id1 != 0) SendDlgItemMessage(w, id1, reset1, 0, 0);
  if (id2 != 0) SendDlgItemMessage(w, id2, reset2, 0, 0);
  int n = 0;
  for (int i = 0; i < kapazitaet && !leer(liste[i]); ++i) {
    const std::string name = nameFuer(w, liste[i].key, f1);
    // A key without a name cannot be chosen by its name.
    if (id1 != 0 && name.empty()) continue;
    faRecordTyp fa{};
    // A crop is left out when its crop data were read and faAnz is 0. A crop without crop data
    // stays in the list.
    if (faLesen(liste[i].key, fa, f1) == 0 && fa.faAnz == 0) continue;
    if (id1 != 0) zeileSenden(w, id1, add1, n, name);
    if (id2 != 0) zeileSenden(w, id2, add2, n, keyText(liste[i]));
    // Counts the crops sent and not the list places, so row n of both boxes is the same crop even
    // after skipped ones.
    ++n;
  }
}

void fuellenNamenDerKeyList(HWND w, const KEYTYP* liste, int id, UINT add, UINT reset,
                            int kapazitaet, fTyp* f1) {
  fuellenFrDerKeyList(w, liste, id, add, reset, 0, 0, 0, kapazitaet, f1);
}

void schreibFrListAlleGruppen(HWND w, int id1, UINT add1, UINT reset1, int id2, UINT add2,
                              UINT reset2, fTyp* f1) {
  std::vector<KEYTYP> liste(KEYLIST_ALLE_LEN, KEYTYP{});
  fuellenFrGruppe(w, "", liste.data(), KEYLIST_ALLE_LEN, f1);
  // Runs after the crops with crop data are in, so subordinates known just from the hierarchy
  // follow behind them.
  untergeordneteInKeyList(w, liste.data(), KEYLIST_ALLE_LEN, f1);
  fuellenFrDerKeyList(w, liste.data(), id1, add1, reset1, id2, add2, reset2, KEYLIST_ALLE_LEN, f1);
}

std::string listenZeile(HWND w, int id, UINT getTextMsg, int row) {
  // The length message must suit the kind of box, which is recognised by the text message passed
  // in.
  const UINT laengeMsg = getTextMsg == CB_GETLBTEXT ? UINT{CB_GETLBTEXTLEN} : UINT{LB_GETTEXTLEN};
  const LRESULT n = SendDlgItemMessage(w, id, laengeMsg, static_cast<WPARAM>(row), 0);
  // Covers both the error value -1 and an empty row, so the caller cannot tell them apart.
  if (n <= 0) return {};
  std::vector<char> t(static_cast<std::size_t>(n) + 1, '\0');
  if (SendDlgItemMessage(w, id, getTextMsg, static_cast<WPARAM>(row),
                         reinterpret_cast<LPARAM>(t.data())) < 0)
    return {};
  t.back() = '\0';
  return std::string(t.data());
}

int fuellenFrNameUntergeordnete(HWND w, int id, UINT insertMsg, UINT getTextMsg,
                                UINT getCountMsg, fTyp* f1) {
  const int n = static_cast<int>(SendDlgItemMessage(w, id, getCountMsg, 0, 0));
  keyListTyp liste{};
  for (int i = 0; i < n; ++i) {
    const std::string name = listenZeile(w, id, getTextMsg, i);
    nullen(fnRecord);
    textInFeld(fnRecord.faName, name);
    // The box holds names, but the hierarchy works on keys, so each row is turned back into its
    // key. Unknown and repeated names add nothing to the list.
    if (fnSuchenName(w, f1) == 0) einfuegenInKeyList(w, liste.data(), fnRecord.faKey, KEYLIST_LEN);
  }
  // Marks where the subordinates begin. It can be smaller than n: three rows with one unknown name
  // give 2, while new rows still start at index 3.
  const int vorher = keyListLaenge(liste.data(), KEYLIST_LEN);
  untergeordneteInKeyList(w, liste.data(), KEYLIST_LEN, f1);
  int zeile = n;
  for (int i = vorher; i < KEYLIST_LEN && !leer(liste[i]); ++i) {
    const std::string name = nameFuer(w, liste[i].key, f1);
    if (!name.empty()) zeileSenden(w, id, insertMsg, zeile++, name);
  }
  // This is the capacity of the list, not the number of rows added.
  return KEYLIST_LEN;
}

void fuellenFrNameGruen(HWND w, int id, UINT add, UINT reset, fTyp* f1) {
  fuellenFnNachFa(w, id, add, reset, f1, "fuellenFrName",
                  [](const faRecordTyp& fa) { return fa.faGruen != 0; });
}

void fuellenFrNameZwf(HWND w, int id, UINT add, UINT reset, fTyp* f1) {
  fuellenFnNachFa(w, id, add, reset, f1, "fuellenFrNameZwf",
                  [](const faRecordTyp& fa) { return fa.faZwf != 0; });
}

void schreibenNamenFuerSchluessel(HWND w, const KEYTYP* liste, int kapazitaet, int id,
                                  UINT insertMsg, UINT resetMsg, fTyp* f1) {
  SendDlgItemMessage(w, id, resetMsg, 0, 0);
  // A key without a name still gets an empty row, so row i always belongs to liste[i].
  for (int i = 0; i < kapazitaet && !leer(liste[i]); ++i)
    zeileSenden(w, id, insertMsg, i, nameFuer(w, liste[i].key, f1));
}

void fuellenBaKey(HWND w, int id, UINT add, UINT reset, fTyp* f1) {
  SendDlgItemMessage(w, id, reset, 0, 0);
  baRecordTyp ba{};
  Schluessel s;
  std::int16_t st = btrvAufruf(B_GET_FIRST, f1->baF, &ba, sizeof ba, s.puffer, 0);
  int n = 0;
  while (st == 0) {
    zeileSenden(w, id, add, n++, feldText(ba.baKey));
    nullen(ba);
    st = btrvAufruf(B_GET_NEXT, f1->baF, &ba, sizeof ba, s.puffer, 0);
  }
  if (st != 9) btrvMelden(w, st, "RX_BODAR", f1->baF, "fuellenBaKey");
}

void fuellenWdAbkUndName(HWND w, int id1, UINT add1, UINT reset1, int id2, UINT add2,
                         UINT reset2, fTyp* f1) {
  if (id1 != 0) SendDlgItemMessage(w, id1, reset1, 0, 0);
  if (id2 != 0) SendDlgItemMessage(w, id2, reset2, 0, 0);
  wdRecordTyp wd{};
  Schluessel s;
  std::int16_t st = btrvAufruf(B_GET_FIRST, f1->wdF, &wd, sizeof wd, s.puffer, 0);
  int n = 0;
  while (st == 0) {
    // Both boxes use the same n, so a row chosen in one box gives the matching row of the other.
    if (id1 != 0) zeileSenden(w, id1, add1, n, feldText(wd.wdAbk));
    if (id2 != 0) zeileSenden(w, id2, add2, n, feldText(wd.wdName));
    ++n;
    nullen(wd);
    st = btrvAufruf(B_GET_NEXT, f1->wdF, &wd, sizeof wd, s.puffer, 0);
  }
  if (st != 9) btrvMelden(w, st, "RX_WIDUE", f1->wdF, "fuellenWdName");
}

void fuellenWdName(HWND w, int id, UINT add, UINT reset, fTyp* f1) {
  fuellenWdAbkUndName(w, 0, 0, 0, id, add, reset, f1);
}

// ---- texts ----

void anhaengen(HWND, char* text, int laenge, int zahl, int breite) {
  std::string t = text;
  t += std::to_string(zahl);
  // breite is the width of the whole text, not of the number: "N " with 12 and width 6 becomes "N
  // 12" and two blanks. A longer text is not cut to breite.
  if (static_cast<int>(t.size()) < breite) t.append(static_cast<std::size_t>(breite) - t.size(), ' ');
  textInFeld(text, static_cast<std::size_t>(laenge), t.c_str());
}

void buchstabeFuer(HWND, char* text, int laenge, int flag) {
  std::string t = text;
  t += flag != 0 ? "b  " : "a  ";
  textInFeld(text, static_cast<std::size_t>(laenge), t.c_str());
}

// ---- opening for a while, lime need ----

LPBTR* planSlot(fTyp* f1, std::int16_t code) {
  // The address of the slot is returned, so that the caller can store a newly opened file in it. A
  // null table or a code without a slot gives null.
  if (f1 == nullptr) return nullptr;
  switch (code) {
    case QVDB_CBED: return &f1->cbF;
    case QVDB_FHIER: return &f1->fhF;
    case QVDB_FRUCHTAR: return &f1->faF;
    case QVDB_FNAME: return &f1->fnF;
    case QVDB_GEHKL: return &f1->gkF;
    case QVDB_NSOLL: return &f1->nsoF;
    case QVDB_RX_NZUSC: return &f1->nzsF;
    case QVDB_RX_NZUVF: return &f1->nzvF;
    case QVDB_RX_NWIDU: return &f1->nzwF;
    case QVDB_WIDUE: return &f1->wdF;
    case QVDB_RX_NBED: return &f1->nbeF;
    case QVDB_BODART: return &f1->baF;
    case QVDB_NAHRSTFF: return &f1->naF;
    case QVDB_INI: return &f1->iiF;
    default: return nullptr;
  }
}

planDateienOffen::planDateienOffen(HWND w, fTyp* f1, std::initializer_list<std::int16_t> codes) {
  for (std::int16_t code : codes) {
    LPBTR* slot = planSlot(f1, code);
    if (slot == nullptr) {
      alle_ = false;
      continue;
    }
    // An empty slot is opened for the first time through QVDBCALL; a filled one goes through
    // bOpen1. A failure clears alle_, but the remaining codes are still tried.
    if (*slot == nullptr) {
      *slot = QVDBCALL(code, w, *slot, datPfad, &spM);
      if (qvdbBtrvStatus() != 0) {
        alle_ = false;
        continue;
      }
    } else if (bOpen1(*slot) != 0) {
      alle_ = false;
      continue;
    }
    // Just the files opened successfully here are noted, so the destructor closes no others.
    offen_.push_back(*slot);
  }
}

planDateienOffen::~planDateienOffen() {
  // Closes in reverse order of opening. The slots in the file table are not reset here, so they
  // still hold their pointers for the next use.
  for (auto i = offen_.rbegin(); i != offen_.rend(); ++i) bClose1(*i);
}

void kalkbedarf(HWND w, const char* boden, float ph, char nutzung, float* maximum,
                float* erhaltung, float* bedarf, float* zielPh, fTyp* f1) {
  planDateienOffen offen(w, f1, {QVDB_CBED, QVDB_BODART});
  // Must follow the opening above, which may fill these slots.
  struct {
    LPBTR f;
  } cb{f1->cbF}, ba{f1->baF};
  btrvStatus = 0;
  cbRecordTyp gefunden{};
  bool hatZeile = false;
  nullen(cbRecord);
  textInFeld(cbRecord.cbBa, boden);
  // Read back from the record field, so that both sides of the comparison below have passed
  // through a field of the same width.
  const std::string soll = feldText(cbRecord.cbBa);
  if (cb.f != nullptr) {
    Schluessel s(&cbRecord.cbPh, sizeof cbRecord.cbPh);
    cbRecordTyp z{};
    // Walks index 1 from the highest pH downwards and keeps the last row of this soil still above
    // ph. With rows 5.0, 5.5 and 6.0 and ph 5.2, it keeps 6.0, then 5.5, and stops at 5.0, so 5.5
    // counts. With ph 6.0 it stops at once and the need stays 0.
    std::int16_t st = btrvAufruf(B_GET_LAST, cb.f, &z, sizeof z, s.puffer, 1);
    while (st == 0) {
      if (feldText(z.cbBa) == soll) {
        // Must stay inside the soil test: rows of other soils lie between and must not end the
        // walk. Written as a negation, it also stops when ph is not a number.
        if (!(z.cbPh > ph)) break;
        gefunden = z;
        hatZeile = true;
      }
      st = btrvAufruf(B_GET_PREVIOUS, cb.f, &z, sizeof z, s.puffer, 1);
    }
  }
  float b = 0;
  // 'G' selects the G columns; any other value of nutzung selects the A columns, here and for the
  // three values below.
  if (hatZeile) b = static_cast<float>(nutzung == 'G' ? gefunden.cbG : gefunden.cbA);
  nullen(baRecord);
  textInFeld(baRecord.baKey, boden);
  bool hatBoden = false;
  if (ba.f != nullptr) hatBoden = sucheBa(w, f1) == 0;
  // Without a soil record the type becomes "mittel", and maximum, maintenance and target pH come
  // out as 0.
  if (!hatBoden) textInFeld(baRecord.baTyp, "mittel");
  // Changes the shared baRecord, which stays filled for the caller after the return. The cast to
  // unsigned char is needed because toupper is undefined for negative values.
  for (char& c : baRecord.baTyp) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (maximum) *maximum = nutzung == 'G' ? baRecord.baCMaxG : baRecord.baCMaxA;
  if (erhaltung) *erhaltung = nutzung == 'G' ? baRecord.baCErhG : baRecord.baCErhA;
  if (zielPh) *zielPh = nutzung == 'G' ? baRecord.baPhG : baRecord.baPhA;
  if (bedarf) *bedarf = b;
  // A soil or pH row that is not found does not count as a failure; the caller gets zeros instead
  // of a status.
  btrvStatus = 0;
}
