// qv_db: the catalogue of the 24 shared data files. QVDBCALL opens the file
// of a file code for its caller, builds the caller's file object when it
// has none yet, creates the file with its fixed record length, page size and
// keys when it is missing, and converts a file whose records have an older length.
#pragma once
#include "tool/qv_tool.h"

#include <cstdint>

#if defined(QV_DB_BUILD)
#define QVDB_API __attribute__((visibility("default")))
#else
#define QVDB_API
#endif

// File codes.
enum : std::int16_t {
  QVDB_DEKLN = 1, QVDB_DEKLP = 2, QVDB_MI_EICH = 3, QVDB_DEKLS = 4, QVDB_LAGER = 5,
  QVDB_DUENGEMI = 6, QVDB_CBED = 7, QVDB_FHIER = 8, QVDB_FRUCHTAR = 9, QVDB_FNAME = 10,
  QVDB_GEHKL = 11, QVDB_NSOLL = 12, QVDB_RX_NZUSC = 13, QVDB_RX_NZUVF = 14,
  QVDB_RX_NWIDU = 15, QVDB_WIDUE = 16, QVDB_RX_NBED = 17, QVDB_BODART = 18,
  QVDB_ZELLBEL = 19, QVDB_INI = 20, QVDB_NAHRSTFF = 21, QVDB_TEXTE = 22, QVDB_KOPF = 23,
  QVDB_KOMPNNTN = 24,
};

// Opens the file of `code` (1 to 24) under the data path `datPfad` (ending
// in "\\", e.g. "dat\\"), with the object `obj` or, when it is null, a new
// object from the caller's pool. The object is returned open, or as far as
// the open got; failures have been shown. Another code shows "Funktion
// unbekannt in QV_DB" and returns `obj` unchanged.
QVDB_API LPBTR QVDBCALL(std::int16_t code, HWND w, LPBTR obj, const char* datPfad,
                        btrFMarg* pool);

// The record-manager status of the last QVDBCALL: 0 when the file is open
// and has its current record length.
QVDB_API std::int16_t qvdbBtrvStatus();

// A missing file is created at most once per file code while the library is
// loaded. Tests that need a fresh start of the counters call this.
QVDB_API void qvdbCreateZaehlerZuruecksetzen();
