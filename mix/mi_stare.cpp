// Standard recipes: the file, dialog 20600 and the hand-over to the results
// and the recipe dialog.
#include "mix/mi_stare.h"

#include "mix/kornat.h"
#include "mix/kornat_ids.h"
#include "mix/mi_hilfe.h"
#include "platform/dos/dos.h"
#include "tool/feldtext.h"

#include <cstring>

// The one recipe that the blend results, the dialog and the file exchange: schreibenStandard fills
// it, anzeigenSrRecord shows it, and a choice from the list replaces it.
srTyp srRecordNeu{};

namespace {

constexpr const char* kModul = "mi_stare.c";
// Used for every record call and for creating the file, so a change to srTyp no longer fits files
// that already exist.
constexpr std::uint16_t kLaenge = sizeof(srTyp);
// Set at the first attempt to create the file; openDbSr makes no second one until
// srCreateZaehlerZuruecksetzen clears it.
bool angelegt = false;
// A recipe was picked from the list and neither saved over nor deleted since.
bool gewaehlt = false;

void stareMelden(HWND w, std::int16_t st, const char* methode) {
  btrvMelden(w, st, kModul, srF, methode);
}

std::string name(HWND dlg) {
  char t[sizeof srRecordNeu.srName] = {};
  GetDlgItemText(dlg, ID_SR_NAME, t, sizeof t);
  return feldText(t, sizeof t);
}

// Both lists get one entry per used slot, so row r of one belongs to row r of the other.
// stareSichern relies on this and reads the shares back from the list text, not from the record.
void anzeigenSrRecord(HWND dlg) {
  for (int id : {ID_SR_DUENGER, ID_SR_ANTEIL}) SendDlgItemMessage(dlg, id, LB_RESETCONTENT, 0, 0);
  for (const mbDumTyp& d : srRecordNeu.srDum) {
    if (d.mbDumName[0] == '\0') continue;
    const std::string n = feldText(d.mbDumName);
    const std::string a = zahl(d.mbDumMenge, 0, 2);
    SendDlgItemMessage(dlg, ID_SR_DUENGER, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n.c_str()));
    SendDlgItemMessage(dlg, ID_SR_ANTEIL, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(a.c_str()));
  }
}

void fuellenStare(HWND dlg) {
  SendDlgItemMessage(dlg, ID_SR_LISTE, LB_RESETCONTENT, 0, 0);
  srTyp r{};
  // The same key buffer serves all calls of the loop, because B_GET_NEXT continues from the key
  // the previous call left there.
  char k[256] = {};
  std::int16_t st = btrvAufruf(B_GET_FIRST, srF, &r, kLaenge, k, 0);
  while (st == 0) {
    const std::string n = feldText(r.srName);
    SendDlgItemMessage(dlg, ID_SR_LISTE, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n.c_str()));
    r = srTyp{};
    st = btrvAufruf(B_GET_NEXT, srF, &r, kLaenge, k, 0);
  }
  // Status 9 is the end of the file, which an empty file gives at once; only another status ended
  // the loop early.
  if (st != 9) stareMelden(dlg, st, "fuellenStare");
}

void initStareDlg(HWND dlg) {
  SendDlgItemMessage(dlg, ID_SR_NAME, EM_LIMITTEXT, sizeof srRecordNeu.srName - 1, 0);
  // Shows srRecordNeu as it was handed over, so it has to be filled before the dialog opens.
  anzeigenSrRecord(dlg);
  fuellenStare(dlg);
  SetDlgItemText(dlg, ID_SR_NAME, "Standardrezept");
  gewaehlt = false;
}

// A name is needed to delete a recipe that is not there.
bool nameDa(HWND dlg, const std::string& n) {
  if (!n.empty()) return true;
  MessageBox(dlg, "Bitte geben Sie den Namen des Standardrezepts ein.", "Standardrezepte",
             MB_OK | MB_ICONEXCLAMATION);
  SetFocus(GetDlgItem(dlg, ID_SR_NAME));
  return false;
}

void auswahlStandard(HWND dlg) {
  const LRESULT z = SendDlgItemMessage(dlg, ID_SR_LISTE, LB_GETCURSEL, 0, 0);
  // Without a selection LB_GETCURSEL gives LB_ERR, which is negative.
  if (z < 0) return;
  srRecordNeu = srTyp{};
  // Zeroed in full, because a string key is compared over its whole length and not just up to the
  // end of the name.
  char k[256] = {};
  textInFeld(k, sizeof srRecordNeu.srName, zeilenText(dlg, ID_SR_LISTE, static_cast<int>(z)).c_str());
  const std::int16_t st = btrvAufruf(B_GET_EQUAL, srF, &srRecordNeu, kLaenge, k, 0);
  stareMelden(dlg, st, "auswahlStandard");
  gewaehlt = st == 0;
  // After a failed read the lists still show the previous recipe, but gewaehlt is already false.
  if (st != 0) return;
  SetDlgItemText(dlg, ID_SR_NAME, feldText(srRecordNeu.srName).c_str());
  anzeigenSrRecord(dlg);
}

// Stores the rows shown in the lists under the name typed in the field, whichever recipe they came
// from.
void stareSichern(HWND dlg) {
  if (srF == nullptr) return;
  const std::string n = name(dlg);
  gewaehlt = false;
  srRecordNeu = srTyp{};
  textInFeld(srRecordNeu.srName, n);
  char k[256] = {};
  std::memcpy(k, srRecordNeu.srName, sizeof srRecordNeu.srName);
  // The lookup goes to the file's own buffer: srRecordNeu stays as it is.
  srTyp gefunden{};
  // Besides telling whether the name exists, a successful read sets the position in the file that
  // B_UPDATE needs.
  std::int16_t st = btrvAufruf(B_GET_EQUAL, srF, &gefunden, kLaenge, k, 0);
  // Rows beyond the slots of srDum are not read.
  const int zeilen = std::min(anzahl(dlg, ID_SR_DUENGER), MB_DUENGER);
  for (int r = 0; r < zeilen; ++r) {
    textInFeld(srRecordNeu.srDum[r].mbDumName, zeilenText(dlg, ID_SR_DUENGER, r));
    double a = 0;
    leseDoubAusControlL1(dlg, ID_SR_ANTEIL, r, &a);
    srRecordNeu.srDum[r].mbDumMenge = a;
  }
  // 0 means the name exists and its recipe is overwritten without a question; 4 means the key was
  // not found and a new record is inserted. Any other status writes nothing and is passed on to
  // stareMelden.
  if (st == 0)
    st = btrvAufruf(B_UPDATE, srF, &srRecordNeu, kLaenge, k, 0);
  else if (st == 4)
    st = btrvAufruf(B_INSERT, srF, &srRecordNeu, kLaenge, k, 0);
  stareMelden(dlg, st, "stareSichern");
  fuellenStare(dlg);
  SetDlgItemText(dlg, ID_SR_NAME, "");
}

// srRecordNeu still holds the recipe after it is deleted; gewaehlt is false, so aufrufMI_STARE
// does not offer it as a choice.
void stareLoeschen(HWND dlg) {
  if (srF == nullptr) return;
  const std::string n = name(dlg);
  gewaehlt = false;
  srRecordNeu = srTyp{};
  textInFeld(srRecordNeu.srName, n);
  char k[256] = {};
  std::memcpy(k, srRecordNeu.srName, sizeof srRecordNeu.srName);
  // The read comes first because B_DELETE removes the record at the current position.
  std::int16_t st = btrvAufruf(B_GET_EQUAL, srF, &srRecordNeu, kLaenge, k, 0);
  // No name and no recipe without one: the name is asked for.
  if (st == 4 && !nameDa(dlg, n)) {
    srRecordNeu = srTyp{};
    return;
  }
  if (st == 0) st = btrvAufruf(B_DELETE, srF, &srRecordNeu, kLaenge, k, 0);
  stareMelden(dlg, st, "stareLoeschen");
  fuellenStare(dlg);
  SetDlgItemText(dlg, ID_SR_NAME, "");
}

}  // namespace

void srCreateZaehlerZuruecksetzen() { angelegt = false; }

LPBTR openDbSr(HWND w) {
  if (srF == nullptr) srF = initBtrvFile(w, SR_DATEI, kLaenge);
  if (srF == nullptr) {
    btrvStatus = ST_NO_OBJECT;
    return nullptr;
  }
  std::int16_t st = bOpen1(srF);
  // Status 12 is "file not found": the file is created once and opened again, and the second
  // status is the one that counts.
  if (st == 12 && !angelegt) {
    angelegt = true;
    createDbSr(w);
    st = bOpen1(srF);
    btrvStatus = st;
    if (st != 0) stareMelden(w, st, st == 12 ? "openDbSr" : "openDbSr(2)");
    initF1();
    return srF;
  }
  if (st == ST_RECLEN_DIFFERS) {
    // Records of another length are never written: the file stays closed.
    if (srF->geoeffnet > 1) srF->geoeffnet = 1;
    bClose1(srF);
    srF->DBufLen = srF->DBufLenMerk;
  }
  btrvStatus = st;
  if (st != 0) stareMelden(w, st, "openDbSr(2)");
  initF1();
  return srF;
}

void closeDbSr(HWND w) {
  // Closing a file that is not open does nothing and leaves btrvStatus as it was.
  if (srF == nullptr || srF->geoeffnet <= 0) return;
  const std::int16_t st = bClose1(srF);
  btrvStatus = st;
  stareMelden(w, st, "closeDbSr");
}

std::int16_t createDbSr(HWND w) {
  if (srF == nullptr) return btrvStatus = ST_NO_OBJECT;
  // An existing file counts as success and is never created over.
  if (dosExists(feldText(srF->DATEINAME, QV_PATH_LEN))) return btrvStatus = 0;
  // B_CREATE expects the file description and the key descriptions directly behind one another in
  // one buffer.
  unsigned char dateiDef[sizeof(fileSpecs) + sizeof(keySpecs)] = {};
  fileSpecs kopf{};
  kopf.recordLength = kLaenge;
  kopf.pageSize = 1024;
  kopf.indexCount = 1;
  std::memcpy(dateiDef, &kopf, sizeof kopf);
  // The key covers the first 100 bytes of the record, as Btrieve counts positions from 1. Lookups
  // pass srName as the key, so it has to stay the first field of srTyp.
  const keySpecs schluessel{1, 100, 0, {}, KT_STRING, 0, {}};
  std::memcpy(dateiDef + sizeof kopf, &schluessel, sizeof schluessel);
  char pfad[QV_PATH_LEN];
  std::memcpy(pfad, srF->DATEINAME, QV_PATH_LEN);
  const std::int16_t st = btrvAufruf(B_CREATE, srF, dateiDef, sizeof dateiDef, pfad, 0);
  btrvStatus = st;
  stareMelden(w, st, "createDbSr");
  return st;
}

// The answer comes from gewaehlt, since the dialog ends with 0 on every path. If the file cannot
// be opened, no dialog appears.
bool aufrufMI_STARE(HWND owner) {
  gewaehlt = false;
  openDbSr(owner);
  if (srF == nullptr || srF->geoeffnet <= 0) return false;
  stareRessourcen(hInst);
  aufrufDialog(owner, DLG_STANDARDREZEPTE, MI_STAREMSGPROC);
  closeDbSr(owner);
  return gewaehlt;
}

BOOL MI_STAREMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      cwCenter(dlg, 0);
      initStareDlg(dlg);
      return TRUE;
    case WM_CTLCOLOR:
      if (HIWORD(lParam) == CTLCOLOR_LISTBOX && enableCTL_COLOR) {
        static const int liste[] = {ID_SR_DUENGER, ID_SR_ANTEIL};
        // While the flag is 0, a WM_CTLCOLOR that arrives during initListsNeu skips this branch
        // instead of starting it again.
        enableCTL_COLOR = 0;
        initListsNeu(dlg, liste, 2, LOWORD(lParam));
        enableCTL_COLOR = 1;
      }
      return FALSE;
    case WM_CLOSE:
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ID_SR_LISTE:
          if (HIWORD(lParam) == LBN_SELCHANGE) auswahlStandard(dlg);
          return TRUE;
        case ID_SR_SICHERN: stareSichern(dlg); return TRUE;
        case ID_SR_LOESCHEN: stareLoeschen(dlg); return TRUE;
        case ID_SR_HILFE: kornatHilfe(dlg, "Standardrezepte"); return TRUE;
        case ID_SR_ENDE:
        case IDCANCEL:
          EndDialog(dlg, 0);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

// Turns amounts in kg/ha into percent shares: 300 and 100 become 75 and 25.
void schreibenStandard(HWND w, const std::vector<srZeileTyp>& zeilen) {
  srRecordNeu = srTyp{};
  double summe = 0;
  // The sum covers all rows, also those that find no slot later, so the stored shares can add up
  // to less than 100.
  for (const srZeileTyp& z : zeilen) summe += z.kgHa;
  bool gewarnt = false;
  for (const srZeileTyp& z : zeilen) {
    mbDumTyp* platz = nullptr;
    // Slots fill from the front without gaps, so the first empty one proves that the name is not
    // held yet.
    for (mbDumTyp& d : srRecordNeu.srDum)
      if (d.mbDumName[0] == '\0' || feldText(d.mbDumName) == z.name) {
        platz = &d;
        break;
      }
    if (platz == nullptr) {
      if (!gewarnt)
        MessageBox(w, "Es werden nur 10 Düngemittel aufgenommen.", "Zu viele Düngemittel",
                   MB_OK | MB_ICONEXCLAMATION);
      gewarnt = true;
      // The loop goes on after the warning, because a later row may name a fertiliser that already
      // has a slot.
      continue;
    }
    textInFeld(platz->mbDumName, z.name);
    // An empty blend has no shares.
    if (summe > 0) platz->mbDumMenge += z.kgHa * 100 / summe;
  }
}
