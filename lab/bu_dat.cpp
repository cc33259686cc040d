// The customers, orders and analyses files: open, close, creation with
// their file definitions, and the conversion of the older 127-byte
// analyses file into the 128-byte form.
#include "lab/bu_dat.h"

#include "platform/dos/dos.h"
#include "tool/feldtext.h"

#include <cstring>
#include <initializer_list>
#include <vector>

// Opens, creates and closes the three laboratory files through file objects shared with the rest
// of the program. Every opener goes through oeffnen, which builds the object on first use, opens
// the file and, if it is missing, creates it and tries again. openDbBuAl also handles a differing
// record length and hands 127-byte files to umschreibenDbBuAlV1, whose later failures end in
// zurueck. The openers return the object even when the open failed, so callers must look at
// btrvStatus and not at the pointer.
LPBTR buKdF = nullptr, buAuF = nullptr, buAlF = nullptr;
buKdRecordTyp buKdRecord{};
buAuRecordTyp buAuRecord{};
buAlRecordTyp buAlRecord{};

namespace {

constexpr const char* kModul = "BU_KD.c";

// Counted in oeffnen only when an open gives status 12; a second missing file in the same run is
// not created again.
int createKd = 0, createAu = 0, createAl = 0;  // create attempts of this run

std::string pfadVon(LPBTR f) {
  return f != nullptr && f->DATEINAME != nullptr ? feldText(f->DATEINAME, QV_PATH_LEN)
                                                 : std::string();
}

// An open count above 1 is cut to 1 first, so one bClose1 is made however often the file was
// opened. The close status is dropped, unlike in the closeDb functions.
void schliessen(LPBTR f) {
  if (f == nullptr) return;
  if (f->geoeffnet > 1) f->geoeffnet = 1;
  if (f->geoeffnet == 1) bClose1(f);
}

std::int16_t anlegen(HWND w, LPBTR f, const std::string& def, std::uint16_t laenge,
                     const char* methode) {
  if (f == nullptr) return ST_NO_OBJECT;
  const std::string pfad = pfadVon(f);
  // An existing file is never overwritten and counts as success, so 0 does not prove that a new
  // file was made.
  if (dosExists(pfad)) return 0;
  std::string block = def;
  char schluessel[QV_PATH_LEN] = {};
  textInFeld(schluessel, pfad);
  const std::int16_t st = btrvAufruf(B_CREATE, f, block.data(), static_cast<std::uint16_t>(block.size()),
                               schluessel, 0);
  // The call went out with the size of the definition block; the object must carry the record
  // length for the open that follows.
  f->DBufLen = laenge;
  btrvMelden(w, st, kModul, f, methode);
  return st;
}

// Open with creation once per run; the status is returned and kept.
std::int16_t oeffnen(HWND w, LPBTR& f, const char* name, std::uint16_t laenge, int& versuche,
                     std::int16_t (*anlegenFn)(HWND)) {
  if (f == nullptr) f = initBtrvFile(w, name, laenge);
  if (f == nullptr) return btrvStatus = ST_NO_OBJECT;
  f->DBufLen = laenge;
  std::int16_t st = bOpen1(f);
  // Status 12 is "file not found". The counter stands behind the && so that other errors do not
  // use up the one attempt.
  if (st == 12 && ++versuche == 1) {
    anlegenFn(w);
    f->DBufLen = laenge;
    st = bOpen1(f);
  }
  return btrvStatus = st;
}

void nichtKorrigiert(HWND w) {
  MessageBox(w,
             "Satzlänge stimmt nicht.\nDatei\n    bual.btr\nkonnte nicht korrigiert werden.",
             "Fehler", MB_ICONSTOP | MB_TASKMODAL);
}

// A conversion that failed: the new file goes, the old one comes back from
// its ".OLD" copy, which stays.
std::int16_t zurueck(HWND w, LPBTR alt, std::int16_t st) {
  // The transaction is ended before the files are closed, and both are closed before the old file
  // is put back under its name.
  btrvTransaktionAbbrechen();  // the carry-over, if begun
  schliessen(alt);
  schliessen(buAlF);
  const std::string pfad = pfadVon(buAlF);
  const std::string altPfad = pfadVon(alt);
  if (!altPfad.empty() && dosExists(altPfad)) {
    umsetzungZuruecknehmen(pfad.c_str(), altPfad.c_str());
  }
  buAlF->DBufLen = sizeof(buAlRecordTyp);
  nichtKorrigiert(w);
  // Never returns 0: a failure without a status of its own becomes ST_RECLEN_DIFFERS.
  return btrvStatus = st != 0 ? st : static_cast<std::int16_t>(ST_RECLEN_DIFFERS);
}

}  // namespace

// Nothing is closed here; the pointers are simply dropped, so open files have to be closed
// beforehand.
void buDateienVergessen() {
  buKdF = buAuF = buAlF = nullptr;
  createKd = createAu = createAl = 0;
}

// The lengths 101, 19 and 128 must agree with those the openers pass to oeffnen.
std::int16_t createDbBuKd(HWND w) { return anlegen(w, buKdF, buKdDateiDef(), 101, "createDbBuKd"); }
std::int16_t createDbBuAu(HWND w) { return anlegen(w, buAuF, buAuDateiDef(), 19, "createDbBuAu"); }
std::int16_t createDbBuAl(HWND w) { return anlegen(w, buAlF, buAlDateiDef(), 128, "createDbBuAl"); }

LPBTR openDbBuKd(HWND w) {
  const std::int16_t st = oeffnen(w, buKdF, BU_KD_DATEI, 101, createKd, createDbBuKd);
  if (st != 12) btrvMelden(w, st, kModul, buKdF, "openDbBuKd");
  return buKdF;
}

LPBTR openDbBuAu(HWND w) {
  const std::int16_t st = oeffnen(w, buAuF, BU_AU_DATEI, 19, createAu, createDbBuAu);
  if (st != 12) btrvMelden(w, st, kModul, buAuF, "openDbBuAu");
  return buAuF;
}

LPBTR openDbBuAl(HWND w) {
  std::int16_t st = oeffnen(w, buAlF, BU_AL_DATEI, 128, createAl, createDbBuAl);
  if (st == ST_RECLEN_DIFFERS) {
    // After a length mismatch DBufLen holds the record length stored in the file; it must be read
    // before it is set back to the current size.
    const std::uint16_t gespeichert = buAlF->DBufLen;
    if (gespeichert == sizeof(buAlV1RecordTyp)) {
      st = umschreibenDbBuAlV1(w);
      if (st == 0)
        MessageBox(w,
                   "Satzlänge konnte korrigiert werden.\nDatei\n    bual.btr\nkonnte korrigiert "
                   "werden.",
                   "Meldung", MB_ICONINFORMATION | MB_TASKMODAL);
    } else {
      schliessen(buAlF);
      buAlF->DBufLen = sizeof(buAlRecordTyp);
      MessageBox(w,
                 "Ihre Analysendatei bual stimmt nicht !!!\nBitte benachrichtigen Sie den "
                 "Verkäufer des Programmes !!!\n Bitte arbeiten Sie jetzt nicht mit diesem "
                 "Programm weiter !!! ",
                 "Fehler in der Satzlänge", MB_ICONSTOP);
    }
  } else if (st != 12) {
    btrvMelden(w, st, kModul, buAlF, "openDbBuAl");
  }
  btrvStatus = st;
  return buAlF;
}

// Relies on key 1 being ordered by analysis number. Example: serial 99999 of May 1999 is (19 x 12
// + 5) x 99999 + 99999 = 23399766; plus 1 gives 23399767, which is 234 x 99999 + 1, serial 1 of
// June.
std::uint32_t buAlNaechsteNr(HWND w) {
  if (buAlF == nullptr || buAlF->geoeffnet <= 0) return 0;
  buAlRecordTyp r{};
  char schluessel[QV_PATH_LEN] = {};
  const std::int16_t st = btrvAufruf(B_GET_LAST, buAlF, &r, sizeof r, schluessel, 1);
  if (st != 0) {
    // Statuses 9 and 4 mean that there is no last record, so no box appears. Other errors are
    // reported and also give 0.
    if (st != 9 && st != 4) btrvMelden(w, st, kModul, buAlF, "buAlNaechsteNr");
    return 0;
  }
  return r.buAlNr + 1;
}

void closeDbBuKd(HWND w) {
  if (buKdF == nullptr || buKdF->geoeffnet <= 0) return;
  btrvMelden(w, bClose1(buKdF), kModul, buKdF, "closeDbBuKd");
}

void closeDbBuAu(HWND w) {
  if (buAuF == nullptr || buAuF->geoeffnet <= 0) return;
  btrvMelden(w, bClose1(buAuF), kModul, buAuF, "closeDbBuAu");
}

void closeDbBuAl(HWND w) {
  if (buAlF == nullptr || buAlF->geoeffnet <= 0) return;
  btrvMelden(w, bClose1(buAlF), kModul, buAlF, "closeDbBuAl");
}

// Every record of the older file goes, extended by a zero byte, into a new
// file. The older file is first copied to its ".OLD" name (the extension of
// the file name itself replaced); it is deleted only when every record has
// been carried over, and it stays on any failure.
std::int16_t umschreibenDbBuAlV1(HWND w) {
  constexpr std::uint16_t L = sizeof(buAlV1RecordTyp);
  // Created without a name; its path is read only after umkopierenBDb has run.
  LPBTR alt = initBtrvFile2(w, "", L, "", &spM);
  if (alt == nullptr) {
    schliessen(buAlF);
    buAlF->DBufLen = sizeof(buAlRecordTyp);
    nichtKorrigiert(w);
    return btrvStatus = ST_NO_OBJECT;
  }
  alt->geoeffnet = 0;
  alt->DBufLen = alt->DBufLenMerk = L;
  const std::string pfad = pfadVon(buAlF);
  std::int16_t st = umkopierenBDb(buAlF, alt);
  const std::string altPfad = pfadVon(alt);
  // The old name must be free by now: createDbBuAl returns 0 for an existing file, and the old one
  // would then be taken for the new.
  if (st != 0 || altPfad.empty() || !dosExists(altPfad) || dosExists(pfad)) {
    buAlF->DBufLen = sizeof(buAlRecordTyp);
    nichtKorrigiert(w);
    return btrvStatus = st != 0 ? st : static_cast<std::int16_t>(ST_RECLEN_DIFFERS);
  }
  buAlF->geoeffnet = 0;
  buAlF->DBufLen = sizeof(buAlRecordTyp);
  st = createDbBuAl(w);
  if (st == 0) {
    // Opened directly, because openDbBuAl would enter this conversion again on a length mismatch.
    st = bOpen1(buAlF);
    btrvMelden(w, st, kModul, buAlF, "openDbBuAl");
  }
  if (st != 0) return zurueck(w, alt, st);
  st = bOpen1(alt);
  if (st != 0) {
    btrvMelden(w, st, kModul, alt, "umschreibenDbBuAlV1");
    return zurueck(w, alt, st);
  }
  // The carry-over, in chunks short enough that another program writing the
  // file waits only briefly; a failure discards the new file.
  BtrvStuecke stuecke(buAlF);
  st = btrvStatus = stuecke.beginnen();
  if (st != 0) {
    btrvMelden(w, st, kModul, buAlF, "umschreibenDbBuAlV1");
    return zurueck(w, alt, st);
  }
  buAlV1RecordTyp v1{};
  // Reads in physical order, so the carry-over does not depend on a key of the old file.
  st = btrvAufruf(B_STEP_FIRST, alt, &v1, L, alt->KeyBuf, 0);
  while (st == 0) {
    // Cleared for each record: the copy fills bytes 0 to 126 and byte 127 stays zero. This
    // requires the old layout to be the unchanged beginning of the new one.
    buAlRecord = buAlRecordTyp{};
    std::memcpy(&buAlRecord, &v1, L);
    const std::int16_t ein =
        btrvAufruf(B_INSERT, buAlF, &buAlRecord, sizeof(buAlRecordTyp), buAlF->KeyBuf, 0);
    if (ein != 0) {
      btrvMelden(w, ein, kModul, buAlF, "umschreibenDbBuAlV1");
      return zurueck(w, alt, ein);
    }
    st = btrvStatus = stuecke.weiter();
    if (st != 0) {
      btrvMelden(w, st, kModul, buAlF, "umschreibenDbBuAlV1");
      return zurueck(w, alt, st);
    }
    st = btrvAufruf(B_STEP_NEXT, alt, &v1, L, alt->KeyBuf, 0);
  }
  // Only status 9, the end of the file, is a complete run; after any other status records may be
  // missing, so the old file is restored.
  if (st != 9) {
    btrvMelden(w, st, kModul, alt, "umschreibenDbBuAlV1");
    return zurueck(w, alt, st);
  }
  // The last chunk must be ended successfully before the old copy is deleted below, since until
  // then that copy is the way back.
  st = btrvStatus = stuecke.beenden();
  if (st != 0) {
    btrvMelden(w, st, kModul, buAlF, "umschreibenDbBuAlV1");
    return zurueck(w, alt, st);
  }
  // The shared buffer served as work space and must not keep the last converted record. buAlF
  // stays open for the caller.
  buAlRecord = buAlRecordTyp{};
  schliessen(alt);
  dosDelete(altPfad);
  return btrvStatus = 0;
}
