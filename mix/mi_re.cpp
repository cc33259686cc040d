// Stored recipes: the file DAT\MI_RESS.BTR, "S&ichern" and "H&olen" of the
// recipe dialog.
#include "mix/mi_re.h"

#include "mix/kornat.h"
#include "mix/lp.h"
#include "mix/mi_adr.h"
#include "mix/mi_erg.h"
#include "mix/mi_hilfe.h"
#include "mix/mi_resn.h"
#include "mix/mi_ress.h"
#include "platform/dos/dos.h"
#include "tool/feldtext.h"

#include <cstring>
#include <string>

// Keeps recipes in a file and moves them between the record and the recipe dialog. Storing opens
// the file, gathers fields and restriction rows into reRecord, inserts it and closes the file
// again; fetching takes the record chosen in the offers dialog, looks up its customer and writes
// the restrictions back to the rows with matching names. Opening creates a missing file at most
// once before trying again. Callers read the outcome of an open from btrvStatus, so the order in
// which it is set matters.
reTyp reRecord{};

namespace {

constexpr const char* kModul = "mi_resn.c";

bool angelegt = false;  // a missing file is created once per run

// The length excludes the terminator, for which the buffer has one more byte; the result ends at
// the first zero byte.
std::string text(HWND dlg, int id, int laenge) {
  std::string puffer(static_cast<std::size_t>(laenge) + 1, '\0');
  GetDlgItemText(dlg, id, puffer.data(), laenge + 1);
  return std::string(puffer.c_str());
}

void ersetzen(HWND dlg, int id, int row, const char* t) {
  SendDlgItemMessage(dlg, id, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
  SendDlgItemMessage(dlg, id, LB_INSERTSTRING, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(t));
}

// The control numbers of one block's three parallel lists: name, restriction word and value.
struct blockTyp {
  int name, wort, wert;
};
// The position here is the first index of reRest in the stored record. Reordering the blocks would
// put the restrictions of recipes already stored into the wrong lists.
constexpr blockTyp kBloecke[RE_BLOECKE] = {
    {ID_RESN_DUM, ID_RESN_DUM_ZE, ID_RESN_DUM_MEN},
    {ID_RESN_NA, ID_RESN_NA_ZE, ID_RESN_NA_MEN},
    {ID_RESN_KOM, ID_RESN_KOM_ZE, ID_RESN_KOM_MEN}};

float zahl(HWND dlg, int id) { return static_cast<float>(lpZahl(text(dlg, id, 50))); }

void zahlZeigen(HWND dlg, int id, float v) {
  char t[64];
  FloatToText1(t, &v, 1, 2, sizeof t);
  SetDlgItemText(dlg, id, t);
}

// The row of the block's name list that holds a stored name: the exact
// text, or, for a name that filled its field, the one entry it begins.
int zeileVon(HWND dlg, int nameId, const char* name) {
  int i = sucheNr2(dlg, nameId, name, LB_FINDSTRING, LB_GETTEXT);
  if (i >= 0) return i;
  const std::size_t n = std::strlen(name);
  // The name field has 30 bytes and so holds up to 29 characters. A shorter name was not cut off,
  // and without an exact match it has no row; a name of 35 characters is stored as its first 29
  // and is looked for by that beginning.
  if (n < sizeof(reRestTyp::dum) - 1) return -1;
  int gefunden = -1;
  const int zeilen = anzahl(dlg, nameId);
  for (int r = 0; r < zeilen; ++r) {
    if (zeilenText(dlg, nameId, r).compare(0, n, name) != 0) continue;
    // With two candidates neither is taken, since the restriction could land on the wrong one.
    if (gefunden >= 0) return -1;  // not unique
    gefunden = r;
  }
  return gefunden;
}

}  // namespace

void reCreateZaehlerZuruecksetzen() { angelegt = false; }

LPBTR openDbRe(HWND w) {
  // The file object is made at the first call and kept for later ones.
  if (reF == nullptr) reF = initBtrvFile(w, RE_DATEI, sizeof(reTyp));
  if (reF == nullptr) {
    btrvStatus = ST_NO_OBJECT;
    return nullptr;
  }
  std::int16_t st = bOpen1(reF);
  btrvStatus = st;
  // Status 12 means that the file was not found. The flag is set before the creation, so the
  // repeated open cannot come here again and a second failure is reported below.
  if (st == 12 && !angelegt) {
    angelegt = true;
    if (createDbRe(w) == 0) return openDbRe(w);
    // createDbRe has set btrvStatus itself; the status of the open is put back for the caller.
    btrvStatus = st;
    return reF;
  }
  if (st == ST_RECLEN_DIFFERS) {
    // Records of another length are never written: the file stays closed.
    if (reF->geoeffnet > 1) reF->geoeffnet = 1;
    bClose1(reF);
    reF->DBufLen = reF->DBufLenMerk;
  }
  if (st != 0) btrvMelden(w, st, kModul, reF, "openDbRe");
  return reF;
}

void closeDbRe(HWND w) {
  if (reF == nullptr) return;
  std::int16_t st = bClose1(reF);
  btrvStatus = st;
  if (st != 0) btrvMelden(w, st, kModul, reF, "closeDbRe");
}

std::int16_t createDbRe(HWND w) {
  if (reF == nullptr) return btrvStatus = ST_NO_OBJECT;
  // An existing file is left untouched and counts as success.
  if (dosExists(feldText(reF->DATEINAME, QV_PATH_LEN))) return btrvStatus = 0;
  // One file description followed directly by three key descriptions, the layout the create call
  // expects.
  unsigned char dateiDef[sizeof(fileSpecs) + 3 * sizeof(keySpecs)] = {};
  fileSpecs kopf{};
  kopf.recordLength = sizeof(reTyp);
  kopf.pageSize = 4096;
  kopf.indexCount = 3;
  std::memcpy(dateiDef, &kopf, sizeof kopf);
  // Key positions count from 1. The second key spans the 20 bytes of reKdNr and the 21 of reZpStr,
  // 41 in all; the third starts at 21 because reZpStr lies at offset 20. A change to the start of
  // reTyp must be followed here.
  const keySpecs schluessel[3] = {
      {1, 20, 0x103, {}, KT_STRING, 0, {}},   // customer number
      {1, 41, 0x100, {}, KT_STRING, 0, {}},   // customer number and time stamp
      {21, 21, 0x100, {}, KT_STRING, 0, {}},  // time stamp
  };
  std::memcpy(dateiDef + sizeof kopf, schluessel, sizeof schluessel);
  char pfad[QV_PATH_LEN];
  std::memcpy(pfad, reF->DATEINAME, QV_PATH_LEN);
  // The create call takes the path in the place of the key buffer.
  std::int16_t st = btrvAufruf(B_CREATE, reF, dateiDef, sizeof dateiDef, pfad, 0);
  btrvStatus = st;
  if (st != 0) btrvMelden(w, st, kModul, reF, "createDbRe");
  return st;
}

std::int16_t resnSichern(HWND dlg) {
  openDbRe(dlg);
  if (btrvStatus != 0) return btrvStatus;
  reRecord = reTyp{};
  textInFeld(reRecord.reKdNr, text(dlg, ID_AD_KDNR, sizeof reRecord.reKdNr - 1));
  textInFeld(reRecord.reSName, text(dlg, ID_RESN_SCHLAG, sizeof reRecord.reSName - 1));
  textInFeld(reRecord.reSNr, text(dlg, ID_RESN_SNR, sizeof reRecord.reSNr - 1));
  // The time stamp has to be unique in the file, so a second recipe stored within the same second
  // is refused and the insert status reported.
  setUpZpStr(dlg, reRecord.reZpStr, aktuelleZeit());
  reRecord.reHa = zahl(dlg, ID_RESN_FLAECHE);
  reRecord.reMult = zahl(dlg, ID_RESN_MULT);
  reRecord.reDt = zahl(dlg, ID_RESN_GESAMT_DT);
  reRecord.reDtHa = zahl(dlg, ID_RESN_GESAMT_DTHA);
  for (int b = 0; b < RE_BLOECKE; ++b) {
    const int n = anzahl(dlg, kBloecke[b].name);
    // Counts the slots filled, apart from the row number: restrictions in rows 0 and 4 go to slots
    // 0 and 1.
    int frei = 0;
    // The record holds ten restrictions per block; more are not taken.
    for (int i = 0; i < n && frei < RE_RESTRIKTIONEN; ++i) {
      const std::string wort = zeilenText(dlg, kBloecke[b].wort, i);
      // A row without a restriction word carries no restriction.
      if (wort.empty()) continue;
      reRestTyp& r = reRecord.reRest[b][frei++];
      r.ze = wort == HoechstensString ? RE_HOECHSTENS : RE_MINDESTENS;
      textInFeld(r.dum, zeilenText(dlg, kBloecke[b].name, i));
      r.men = static_cast<float>(lpZahl(zeilenText(dlg, kBloecke[b].wert, i)));
    }
  }
  std::int16_t st = btrvAufruf(B_INSERT, reF, &reRecord, sizeof reRecord, reF->KeyBuf, 0);
  if (st != 0) btrvMelden(dlg, st, kModul, reF, "resnSichern");
  closeDbRe(dlg);
  // closeDbRe has overwritten btrvStatus, so the status of the insert is restored for the caller.
  return btrvStatus = st;
}

void resnSchreiben(HWND dlg, const reRestTyp* block, int nameId, int wortId, int wertId) {
  for (int i = 0; i < RE_RESTRIKTIONEN; ++i) {
    const reRestTyp& r = block[i];
    if (r.dum[0] == 0) continue;
    const std::string name = feldText(r.dum);
    const int row = zeileVon(dlg, nameId, name.c_str());
    // A name missing from the current lists is reported, and the remaining restrictions are still
    // written.
    if (row < 0) {
      MessageBox(dlg, ("Finde " + name + " nicht").c_str(), "Fehler", MB_OK | MB_ICONEXCLAMATION);
      continue;
    }
    char men[30];
    restrMenge(r.men, men, sizeof men);
    ersetzen(dlg, wortId, row, r.ze == RE_MINDESTENS ? MindestensString : HoechstensString);
    ersetzen(dlg, wertId, row, men);
  }
}

void resnHolen(HWND dlg) {
  if (!aufrufMI_RESS(dlg)) return;
  // Works on a copy, because reRecord is a buffer shared across the program.
  const reTyp geholt = reRecord;

  char nummer[256] = {};
  textInFeld(nummer, sizeof geholt.reKdNr, feldText(geholt.reKdNr).c_str());
  std::int16_t st = ST_NO_OBJECT;
  if (adF != nullptr) {
    st = btrvAufruf(B_GET_EQUAL, adF, &adRecord, sizeof adRecord, nummer, 1);
  }
  const bool gefunden = st == 0;
  // Without a matching customer the address is blanked, so the fields below do not show the one
  // read before.
  if (!gefunden) adRecord = adresseTyp{};
  adresseVorhanden(dlg, gefunden);
  // Removing the selection also empties the text of a combo box, so it must come before the texts
  // are set.
  SendDlgItemMessage(dlg, ID_AD_NAME, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SendDlgItemMessage(dlg, ID_AD_KDNR, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SetDlgItemText(dlg, ID_AD_STRASSE, feldText(adRecord.adStrasse).c_str());
  SetDlgItemText(dlg, ID_AD_ORT, feldText(adRecord.adOrt).c_str());
  // The number comes from the recipe and therefore appears even when the customer is not found.
  SetDlgItemText(dlg, ID_AD_KDNR, feldText(geholt.reKdNr).c_str());
  SetDlgItemText(dlg, ID_AD_NAME, feldText(adRecord.adName).c_str());
  SetDlgItemText(dlg, ID_RESN_SCHLAG, feldText(geholt.reSName).c_str());
  SetDlgItemText(dlg, ID_RESN_SNR, feldText(geholt.reSNr).c_str());

  // The fetched recipe replaces every restriction on screen.
  for (const blockTyp& b : kBloecke) {
    const int n = anzahl(dlg, b.name);
    for (int i = 0; i < n; ++i) {
      ersetzen(dlg, b.wort, i, "");
      ersetzen(dlg, b.wert, i, "");
    }
  }
  // Runs after the clearing above, which would otherwise wipe the restored rows.
  for (int b = 0; b < RE_BLOECKE; ++b)
    resnSchreiben(dlg, geholt.reRest[b], kBloecke[b].name, kBloecke[b].wort, kBloecke[b].wert);

  zahlZeigen(dlg, ID_RESN_FLAECHE, geholt.reHa);
  zahlZeigen(dlg, ID_RESN_MULT, geholt.reMult);
  zahlZeigen(dlg, ID_RESN_GESAMT_DT, geholt.reDt);
  zahlZeigen(dlg, ID_RESN_GESAMT_DTHA, geholt.reDtHa);
}
