// The laboratory program's globals and the services that every dialog and
// run of the program uses: the file table, the opens of shared files,
// centring, the dialog launcher and help.
#include "lab/bu_dat.h"
#include "lab/terrix.h"

#include "common/schale.h"
#include "db/qv_db.h"
#include "lab/platzhalter.h"
#include "lab/st_ini.h"
#include "platform/win/resource.h"

#include <cstring>

// Holds the program-wide state and opens the shared data files into it. terrixOeffne finds the
// global for a catalogue code, stores the opened object there, notes the status in btrvStatus and
// has initF1 copy the pointers into f1, the table the libraries work with. f1 holds copies, so a
// change to one of these globals reaches the libraries only after another initF1. The dialog and
// centring services rely on hInst and hWndMain being set.
HINSTANCE hInst = 0;
HWND hWndMain = 0;
HACCEL hAccel = 0;
fTyp f1{};

LPBTR naF = nullptr, komF = nullptr, kopfF = nullptr, fnF = nullptr, itF = nullptr,
      cbF = nullptr, iiF = nullptr, faF = nullptr, gkF = nullptr, baF = nullptr, fhF = nullptr,
      wdF = nullptr, nsoF = nullptr, nzsF = nullptr, nzvF = nullptr, nzwF = nullptr,
      nbeF = nullptr;
LPBTR is1F = nullptr, lzF = nullptr;

char* hilfeDATEINAME = nullptr;
char* hilfeSchluessel = nullptr;
std::int16_t LernProgrammEingefuegt = 0;
std::int16_t enableCTL_COLOR = 1;
char wLernProg[] = "wintutor.exe";
char stPath[QV_PATH_LEN] = {};
double stProfi = 0;

namespace {

char hilfeSchluesselReserve[TX_HILFESCHLUESSEL_LEN];

// The program global that holds the file object of a catalogue code.
LPBTR* objektFuer(std::int16_t code) {
  switch (code) {
    case QVDB_CBED: return &cbF;
    case QVDB_FHIER: return &fhF;
    case QVDB_FRUCHTAR: return &faF;
    case QVDB_FNAME: return &fnF;
    case QVDB_GEHKL: return &gkF;
    case QVDB_NSOLL: return &nsoF;
    case QVDB_RX_NZUSC: return &nzsF;
    case QVDB_RX_NZUVF: return &nzvF;
    case QVDB_RX_NWIDU: return &nzwF;
    case QVDB_WIDUE: return &wdF;
    case QVDB_RX_NBED: return &nbeF;
    case QVDB_BODART: return &baF;
    case QVDB_INI: return &iiF;
    case QVDB_NAHRSTFF: return &naF;
    case QVDB_TEXTE: return &itF;
    case QVDB_KOPF: return &kopfF;
    case QVDB_KOMPNNTN: return &komF;
    // terrixOeffne takes null as the sign of a code without a global.
    default: return nullptr;
  }
}

}  // namespace

void terrixDateienVergessen() {
  for (LPBTR* p : {&naF, &komF, &kopfF, &fnF, &itF, &cbF, &iiF, &faF, &gkF, &baF, &fhF, &wdF,
                   &nsoF, &nzsF, &nzvF, &nzwF, &nbeF, &is1F, &lzF})
    *p = nullptr;
  // The laboratory's other file pointers are cleared as well, before f1 is rebuilt from the
  // emptied globals.
  buDateienVergessen();
  stDateienVergessen();
  initF1();
}

LPBTR terrixOeffne(HWND w, std::int16_t code) {
  LPBTR* obj = objektFuer(code);
  // An unknown code leaves btrvStatus as the previous call set it, so the null result is the only
  // sign.
  if (obj == nullptr) return nullptr;
  *obj = QVDBCALL(code, w, *obj, datPfad, &spM);
  btrvStatus = qvdbBtrvStatus();
  initF1();
  return *obj;
}

void initF1() {
  // Starting from an empty table leaves the fields not set below at zero or null.
  f1 = fTyp{};
  f1.iiF = iiF;
  f1.itF = itF;
  f1.naF = naF;
  f1.baF = baF;
  f1.gkF = gkF;
  f1.cbF = cbF;
  f1.faF = faF;
  f1.fhF = fhF;
  f1.fnF = fnF;
  f1.wdF = wdF;
  f1.nsoF = nsoF;
  f1.nzsF = nzsF;
  f1.nzvF = nzvF;
  f1.nzwF = nzwF;
  f1.nbeF = nbeF;
  f1.komF = komF;
  f1.kopfF = kopfF;
  // The mixing program's own files stay empty in this program.
  f1.hWndMain = hWndMain;
  f1.prog = 2;
  f1.hilfeFile = hilfeDATEINAME;
}

void cwCenter(HWND w, int dy) { schaleMittig(hWndMain, w, dy); }

void setWinCoordNew(HWND, winCoordTyp* r) {
  if (r == nullptr) return;
  const POINT m = schaleMitte(hWndMain);
  // Only the coordinates are computed, no window is moved. A centre of (400, 300) and a size of
  // 201 by 100 give (300, 250), as the halves are cut to whole pixels.
  r->x = static_cast<std::int16_t>(m.x - r->breite / 2);
  r->y = static_cast<std::int16_t>(m.y - r->hoehe / 2);
}

int aufrufDialog(HWND owner, int dialogId, DLGPROC proc) {
  // A dialog whose template the program does not have yet.
  if (qvFindDialog(hInst, MAKEINTRESOURCE(dialogId)) == nullptr) {
    platzhalterDialog(dialogId);
    // DialogBox also reports failure with -1, so callers need no separate case for a missing
    // template.
    return -1;
  }
  return schaleDialog(hInst, owner, dialogId, proc);
}

void terrixHilfe(HWND w, const char* schluessel) {
  schaleHilfe(w, hilfeDATEINAME, hilfeSchluessel, hilfeSchluesselReserve, TX_HILFESCHLUESSEL_LEN,
              schluessel);
}
