// Opens of the shared mixing files through the catalogue, and the lookups
// and list fills on them that the mixing program and the mixing master-data
// library share. They work on the caller's file table and on the module's
// record buffers below.
#pragma once
#include "common/allg1.h"
#include "db/mixrecords.h"

#pragma GCC visibility push(hidden)

// Record buffers of the module: the caller puts the key in, the lookup
// says what it found.
extern naRecordTyp naRecord;
extern komRecordTyp komRecord;
extern dumRecordTyp dumRecord;
extern deklPTyp dpRecord;

// ---- opens: the table's slot = QVDBCALL(code, window, slot, datPfad, spM) ----
// Each returns the slot's object; btrvStatus holds the catalogue's status.
LPBTR openDbDn(HWND w, fTyp* f1);   // 1, dnF
LPBTR openDbDp(HWND w, fTyp* f1);   // 2, dpF
LPBTR openDbEi(HWND w, fTyp* f1);   // 3, eiF
LPBTR openDbDs(HWND w, fTyp* f1);   // 4, dsF
LPBTR openDbLa(HWND w, fTyp* f1);   // 5, laF
LPBTR openDbDum(HWND w, fTyp* f1);  // 6, dumF
LPBTR openDbZe(HWND w, fTyp* f1);   // 19, zeF
LPBTR openDbIi(HWND w, fTyp* f1);   // 20, iiF
LPBTR openDbNa1(HWND w, fTyp* f1);  // 21, naF
LPBTR openDbKom(HWND w, fTyp* f1);  // 24, komF

// ---- lookups ----
// The nutrient of `key` into naRecord: 0 found, 1 not found or failed.
int naehrstoffFuerKey(HWND w, const char* key, fTyp* f1);
// The nutrient of naRecord.naKey into the file object's buffer; the status.
std::int16_t sucheNA(HWND w, fTyp* f1);
// The fertiliser of dumRecord.dumName into the file object's buffer; the
// status. dumRecord itself is left as it is.
std::int16_t sucheDum(HWND w, fTyp* f1);
// The phosphate rule of dpRecord.nr into dpRecord; the status.
std::int16_t leseDeklP(HWND w, fTyp* f1);
// The form of komRecord.komKey with number komRecord.komNr into komRecord.
// When none is found komRecord is as before and btrvStatus is not 0.
komRecordTyp* sucheKomNr(HWND w, fTyp* f1);
// The first form in key order whose komName is komRecord.komName, into
// komRecord. When none is found komRecord is as before and btrvStatus is
// not 0.
komRecordTyp* sucheKom(HWND w, fTyp* f1);

// ---- list fills (reset, then add in physical order) ----
void zelleFuellenDunam(HWND dlg, int id, UINT addMsg, UINT resetMsg, fTyp* f1);
void fuellenLager(HWND dlg, int id, UINT addMsg, UINT resetMsg, fTyp* f1);
void fuellenNaKey(HWND dlg, int id, UINT addMsg, UINT resetMsg, fTyp* f1);

#pragma GCC visibility pop
