// The mixing program's globals and the services that every dialog of the
// program uses: the file table, the opens of shared files, centring, the
// dialog launcher and help.
#include "mix/kornat.h"
#include "mix/mi_ini.h"

#include "common/schale.h"
#include "db/qv_db.h"
#include "planning/dpl_kontext.h"

#include <cstring>

// ---- program globals ----
HINSTANCE hInst = 0;
HWND hWndMain = 0;
HACCEL hAccel = 0;
fTyp f1{};

// Null stands for no file object. kornatOeffne can fill these one at a time, so f1 goes stale
// after a direct assignment until initF1 runs.
LPBTR naF = nullptr, komF = nullptr, dumF = nullptr, zeF = nullptr, mbF = nullptr,
      dnF = nullptr, dsF = nullptr, dpF = nullptr, kopfF = nullptr, fnF = nullptr,
      srF = nullptr, laF = nullptr, abF = nullptr, cbF = nullptr, faF = nullptr, gkF = nullptr,
      baF = nullptr, iiF = nullptr, adF = nullptr, fhF = nullptr, wdF = nullptr, nsoF = nullptr,
      nzsF = nullptr, nzvF = nullptr, nzwF = nullptr, nbeF = nullptr, eiF = nullptr,
      reF = nullptr;

char* LStr = nullptr;
char* MindestensString = nullptr;
char* HoechstensString = nullptr;
char* hilfeDATEINAME = nullptr;
char* hilfeSchluessel = nullptr;

std::int16_t MitZellbelegung = 1;
std::int16_t enableCTL_COLOR = 1;
std::int16_t enablePreisEingabe = 0;
std::int16_t LernProgrammEingefuegt = 0;
char wLernProg[] = "wintutor.exe";

namespace {

// Texts of the pool; when the pool has no room they live here instead, so
// that no caller ever finds a null text.
char lStrReserve[1];
char mindestensReserve[KN_MINDESTENS_LEN];
// Shares the length of "mindestens": even with a two-byte ö, "höchstens" needs 11 of the 15 bytes,
// terminator included.
char hoechstensReserve[KN_MINDESTENS_LEN];
char hilfeDateiReserve[KN_HILFEDATEI_LEN];
char hilfeSchluesselReserve[KN_HILFESCHLUESSEL_LEN];

// The program global that holds the file object of a catalogue code.
LPBTR* objektFuer(std::int16_t code) {
  // Yields the address of the pointer, not its value, so that kornatOeffne can both pass on the
  // present object and store the new one. mbF, srF, abF, adF and reF have no code here; they
  // cannot be opened through kornatOeffne.
  switch (code) {
    case QVDB_DEKLN: return &dnF;
    case QVDB_DEKLP: return &dpF;
    case QVDB_MI_EICH: return &eiF;
    case QVDB_DEKLS: return &dsF;
    case QVDB_LAGER: return &laF;
    case QVDB_DUENGEMI: return &dumF;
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
    case QVDB_ZELLBEL: return &zeF;
    case QVDB_INI: return &iiF;
    case QVDB_NAHRSTFF: return &naF;
    case QVDB_TEXTE: return &f1.itF;  // the program keeps no object of its own
    case QVDB_KOPF: return &kopfF;
    case QVDB_KOMPNNTN: return &komF;
    default: return nullptr;
  }
}

}  // namespace

// initF1 copies the pointer hilfeDATEINAME into f1, so f1 has the new text only after the next
// initF1.
void kornatTexteAnlegen(HWND w) {
  LStr = schaleText(w, 1, lStrReserve, "");
  MindestensString = schaleText(w, KN_MINDESTENS_LEN, mindestensReserve, "mindestens");
  HoechstensString = schaleText(w, KN_MINDESTENS_LEN, hoechstensReserve, "höchstens");
  hilfeDATEINAME = schaleText(w, KN_HILFEDATEI_LEN, hilfeDateiReserve, "KORNAT.HLP");
  hilfeSchluessel = schaleText(w, KN_HILFESCHLUESSEL_LEN, hilfeSchluesselReserve, "");
}

// Only drops the pointers; no file is closed here.
void kornatDateienVergessen() {
  for (LPBTR* p : {&naF, &komF, &dumF, &zeF, &mbF, &dnF, &dsF, &dpF, &kopfF, &fnF, &srF, &laF,
                   &abF, &cbF, &faF, &gkF, &baF, &iiF, &adF, &fhF, &wdF, &nsoF, &nzsF, &nzvF,
                   &nzwF, &nbeF, &eiF, &reF})
    *p = nullptr;
  // initF1 does not write itF, so it has to be cleared by hand.
  f1.itF = nullptr;
  initF1();
}

// The object already held goes into the call and is replaced by the result, even a null one. A
// code without a global returns null early and leaves btrvStatus and f1 as they were.
LPBTR kornatOeffne(HWND w, std::int16_t code) {
  LPBTR* obj = objektFuer(code);
  if (obj == nullptr) return nullptr;
  *obj = QVDBCALL(code, w, *obj, datPfad, &spM);
  btrvStatus = qvdbBtrvStatus();
  initF1();
  return *obj;
}

// Copies pointers, so f1 shows the state at the time of the call. itF is left alone because f1
// holds its only copy; adF is not passed on.
void initF1() {
  f1.iiF = iiF;
  f1.naF = naF;
  f1.baF = baF;
  f1.gkF = gkF;
  f1.cbF = cbF;
  f1.faF = faF;
  // The program has no global for the members set to null here and below.
  f1.faV20F = nullptr;
  f1.fhF = fhF;
  f1.fnV20F = nullptr;
  f1.fnF = fnF;
  f1.wdF = wdF;
  f1.nsoF = nsoF;
  f1.nzsF = nzsF;
  f1.nzvF = nzvF;
  f1.nzwF = nzwF;
  f1.nbeF = nbeF;
  f1.komF = komF;
  f1.kopfF = kopfF;
  f1.mbF = mbF;
  f1.srF = srF;
  f1.abF = abF;
  f1.reF = reF;
  f1.dumF = dumF;
  f1.zeF = zeF;
  f1.laF = laF;
  f1.eiF = eiF;
  f1.dnF = dnF;
  f1.dsF = dsF;
  f1.dpF = dpF;
  f1.reDpF = nullptr;
  f1.wdaF = nullptr;
  f1.betrF = nullptr;
  f1.schF = nullptr;
  f1.hWndMain = hWndMain;
  f1.hilfeFile = hilfeDATEINAME;
}

// ---- centring ----

void cwCenter(HWND w, int dy) { schaleMittig(hWndMain, w, dy); }

// Expects breite and hoehe to be filled in; the window argument is ignored, and a null r does
// nothing.
void setWinCoordNew(HWND, winCoordTyp* r) {
  if (r == nullptr) return;
  const POINT m = schaleMitte(hWndMain);
  // Integer halves: with the centre at 400 and a width of 301, x is 400 - 150 = 250.
  r->x = static_cast<std::int16_t>(m.x - r->breite / 2);
  r->y = static_cast<std::int16_t>(m.y - r->hoehe / 2);
}

// ---- dialogs ----

int aufrufDialog(HWND owner, int dialogId, DLGPROC proc) {
  return schaleDialog(hInst, owner, dialogId, proc);
}

// Shares its name with the planning's function called below; the argument list picks the overload.
// That call gets the address of f1, hence the refresh first.
void planungAnbinden() {
  initF1();
  planungAnbinden(planung, hWndMain, hInst, &f1,
                  hilfeDATEINAME != nullptr ? hilfeDATEINAME : "KORNAT.HLP");
}

// The reserve buffer goes along with its length, which is also the length hilfeSchluessel was
// requested with.
void kornatHilfe(HWND w, const char* schluessel) {
  schaleHilfe(w, hilfeDATEINAME, hilfeSchluessel, hilfeSchluesselReserve, KN_HILFESCHLUESSEL_LEN,
              schluessel);
}

