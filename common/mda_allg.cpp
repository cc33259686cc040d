// Opens, lookups and list fills on the shared mixing files.
#include "common/mda_allg.h"

#include "db/qv_db.h"

#include <cstring>
#include <string>

// Opens the shared Btrieve mixing files into the caller's file table, looks up single records and
// fills list controls from whole files. A lookup takes its key from one of the global buffers
// defined here, so the caller sets the key field first; the result lands either in that same
// buffer or, for sucheNA and sucheDum, in the file object's DBuf. The fills go through one
// template that steps over a file and turns records into list entries. The slot a function uses
// must have been opened beforehand.
naRecordTyp naRecord{};
komRecordTyp komRecord{};
dumRecordTyp dumRecord{};
deklPTyp dpRecord{};

namespace {

// The slot comes in by reference: its present value goes to the catalogue and the result replaces
// it in the file table. The status is fetched right after the call, so btrvStatus belongs to this
// open.
LPBTR oeffnen(std::int16_t code, HWND w, LPBTR& slot) {
  slot = QVDBCALL(code, w, slot, datPfad, &spM);
  btrvStatus = qvdbBtrvStatus();
  return slot;
}

// A key buffer holding `laenge` bytes of the key, zero behind it.
struct Schluessel {
  char puffer[256] = {};
  // No length check: `laenge` may be at most 256. The full 256 bytes leave room for the key value
  // that Btrieve writes back into the buffer.
  Schluessel(const void* wert, std::size_t laenge) { std::memcpy(puffer, wert, laenge); }
};

// Fills a list with an entry per record of a file, in physical order;
// `ohneLeere` leaves out empty entries.
template <typename Satz, typename Text>
void fuellen(HWND dlg, int id, UINT addMsg, UINT resetMsg, LPBTR f, std::int16_t schluesselNr,
             bool ohneLeere, const char* modul, const char* methode, Text text) {
  SendDlgItemMessage(dlg, id, resetMsg, 0, 0);
  // Step operations follow the physical position, so schluesselNr does not sort the entries.
  Satz satz{};
  char schluessel[256] = {};
  std::int16_t st = btrvAufruf(B_STEP_FIRST, f, &satz, sizeof satz, schluessel, schluesselNr);
  while (st == 0) {
    std::string eintrag = text(satz);
    if (!ohneLeere || !eintrag.empty())
      SendDlgItemMessage(dlg, id, addMsg, 0, reinterpret_cast<LPARAM>(eintrag.c_str()));
    // Cleared before the next read, so that a shorter record cannot show bytes of the one before.
    satz = Satz{};
    st = btrvAufruf(B_STEP_NEXT, f, &satz, sizeof satz, schluessel, schluesselNr);
  }
  // The loop ends only on a status other than 0. Not found (empty file) and end of file are the
  // normal ends; anything else is reported, and the entries added so far stay in the list.
  if (st != ST_NOT_FOUND && st != ST_EOF) btrvMelden(dlg, st, modul, f, methode);
}

}  // namespace

LPBTR openDbDn(HWND w, fTyp* f1) { return oeffnen(QVDB_DEKLN, w, f1->dnF); }
LPBTR openDbDp(HWND w, fTyp* f1) { return oeffnen(QVDB_DEKLP, w, f1->dpF); }
LPBTR openDbEi(HWND w, fTyp* f1) { return oeffnen(QVDB_MI_EICH, w, f1->eiF); }
LPBTR openDbDs(HWND w, fTyp* f1) { return oeffnen(QVDB_DEKLS, w, f1->dsF); }
LPBTR openDbLa(HWND w, fTyp* f1) { return oeffnen(QVDB_LAGER, w, f1->laF); }
LPBTR openDbDum(HWND w, fTyp* f1) { return oeffnen(QVDB_DUENGEMI, w, f1->dumF); }
LPBTR openDbZe(HWND w, fTyp* f1) { return oeffnen(QVDB_ZELLBEL, w, f1->zeF); }
LPBTR openDbIi(HWND w, fTyp* f1) { return oeffnen(QVDB_INI, w, f1->iiF); }
LPBTR openDbNa1(HWND w, fTyp* f1) { return oeffnen(QVDB_NAHRSTFF, w, f1->naF); }
LPBTR openDbKom(HWND w, fTyp* f1) { return oeffnen(QVDB_KOMPNNTN, w, f1->komF); }

// The key field is zeroed first because its full width is compared; leftovers of a longer earlier
// key would prevent a match. A failed read also yields 1, so the result alone does not tell it
// from a missing nutrient.
int naehrstoffFuerKey(HWND w, const char* key, fTyp* f1) {
  std::memset(naRecord.naKey, 0, sizeof naRecord.naKey);
  textInFeld(naRecord.naKey, key);
  Schluessel s(naRecord.naKey, sizeof naRecord.naKey);
  std::int16_t st = btrvAufruf(B_GET_EQUAL, f1->naF, &naRecord, sizeof naRecord, s.puffer, 0);
  if (st != ST_NOT_FOUND && st != ST_EOF) btrvMelden(w, st, "mi_naerf", f1->naF, "naehrstoffFuerKey");
  return st == 0 ? 0 : 1;
}

std::int16_t sucheNA(HWND w, fTyp* f1) {
  LPBTR f = f1->naF;
  Schluessel s(naRecord.naKey, sizeof naRecord.naKey);
  // The record goes to DBuf, so naRecord keeps the caller's values. The null test only protects
  // the access to DBuf; a null file still reaches btrvAufruf.
  std::int16_t st = btrvAufruf(B_GET_EQUAL, f, f != nullptr ? f->DBuf : nullptr, sizeof(naRecordTyp), s.puffer, 0);
  if (st != ST_NOT_FOUND && st != ST_EOF) btrvMelden(w, st, "mi_naerf", f, "sucheNA");
  return st;
}

std::int16_t sucheDum(HWND w, fTyp* f1) {
  LPBTR f = f1->dumF;
  Schluessel s(dumRecord.dumName, sizeof dumRecord.dumName);
  std::int16_t st = btrvAufruf(B_GET_EQUAL, f, f != nullptr ? f->DBuf : nullptr, sizeof(dumRecordTyp), s.puffer, 0);
  if (st != ST_NOT_FOUND && st != ST_EOF) btrvMelden(w, st, "mi_dunam", f, "sucheDum");
  return st;
}

std::int16_t leseDeklP(HWND w, fTyp* f1) {
  Schluessel s(&dpRecord.nr, sizeof dpRecord.nr);
  std::int16_t st = btrvAufruf(B_GET_EQUAL, f1->dpF, &dpRecord, sizeof dpRecord, s.puffer, 0);
  if (st != ST_NOT_FOUND && st != ST_EOF) btrvMelden(w, st, "mi_deklp", f1->dpF, "leseDeklP");
  return st;
}

// Several forms may share one komKey. GET_EQUAL finds the first of them and GET_NEXT walks on
// until the number fits or the key changes: for number 3 among 1, 2, 3 that is one GET_EQUAL and
// two GET_NEXT.
komRecordTyp* sucheKomNr(HWND w, fTyp* f1) {
  const komRecordTyp vorher = komRecord;
  Schluessel s(vorher.komKey, sizeof vorher.komKey);
  std::int16_t st = btrvAufruf(B_GET_EQUAL, f1->komF, &komRecord, sizeof komRecord, s.puffer, 0);
  while (st == 0 && std::memcmp(komRecord.komKey, vorher.komKey, sizeof vorher.komKey) == 0) {
    if (komRecord.komNr == vorher.komNr) return &komRecord;
    st = btrvAufruf(B_GET_NEXT, f1->komF, &komRecord, sizeof komRecord, s.puffer, 0);
  }
  if (st != ST_NOT_FOUND && st != ST_EOF) btrvMelden(w, st, "mi_nakom", f1->komF, "sucheKomNr");
  komRecord = vorher;
  // When the walk ended because the key changed, st is still 0; 4, Btrieve's "key not found", then
  // tells the caller that nothing was found.
  btrvStatus = st != 0 ? st : 4;
  return &komRecord;
}

// Reads the file from its start in key 0 order, since the name is not the key used here; the cost
// grows with the file. The comparison stops at the terminator, so bytes behind it do not matter.
komRecordTyp* sucheKom(HWND w, fTyp* f1) {
  const komRecordTyp vorher = komRecord;
  char schluessel[256] = {};
  std::int16_t st = btrvAufruf(B_GET_FIRST, f1->komF, &komRecord, sizeof komRecord, schluessel, 0);
  while (st == 0) {
    if (std::strncmp(komRecord.komName, vorher.komName, sizeof vorher.komName) == 0)
      return &komRecord;
    st = btrvAufruf(B_GET_NEXT, f1->komF, &komRecord, sizeof komRecord, schluessel, 0);
  }
  if (st != ST_NOT_FOUND && st != ST_EOF) btrvMelden(w, st, "mi_nakom", f1->komF, "sucheKom");
  komRecord = vorher;
  btrvStatus = st;
  return &komRecord;
}

// Cells without a fertiliser name are left out; a name held by two cells appears twice.
void zelleFuellenDunam(HWND dlg, int id, UINT addMsg, UINT resetMsg, fTyp* f1) {
  fuellen<zeTyp>(dlg, id, addMsg, resetMsg, f1->zeF, 0, true, "mi_zelle", "zelleFuellenDunam",
                 [](const zeTyp& z) { return feldText(z.zeDumName); });
}

void fuellenLager(HWND dlg, int id, UINT addMsg, UINT resetMsg, fTyp* f1) {
  fuellen<laTyp>(dlg, id, addMsg, resetMsg, f1->laF, 0, false, "mi_lager", "fuellenLager",
                 [](const laTyp& l) { return feldText(l.laDumName); });
}

void fuellenNaKey(HWND dlg, int id, UINT addMsg, UINT resetMsg, fTyp* f1) {
  fuellen<naRecordTyp>(dlg, id, addMsg, resetMsg, f1->naF, 1, false, "mi_naerf", "fuellenNaKey",
                       [](const naRecordTyp& n) { return feldText(n.naKey); });
}
