// The mixing program KORNAT: its program-wide globals and the shell's
// services that every dialog of the program uses (centring, launchers, the
// file table). The settings are in mix/mi_ini.h, the blend's calculation in
// mix/mi_simp.h, the named numbers in mix/kornat_ids.h.
//
// Everything here lives for the whole run. The shared application library
// (common/allg1.h) holds the module globals it shares with the
// libraries: the pool `spM`, `datPfad`, `btrvStatus`, `fehler` and `pwOk`.
#pragma once
#include "common/allg1.h"
#include "common/records.h"
#include "platform/win/win.h"

#include <cstdint>
#include <string>

// ---- the program ----
extern HINSTANCE hInst;  // module instance, for every dialog and resource
extern HWND hWndMain;    // the main window: owner of all dialogs
extern HACCEL hAccel;    // accelerators "KORNAT"

// The file table handed to the libraries; initF1 refreshes it before every
// call into one. f1.prog is 3.
extern fTyp f1;

// One file object per data file, as its open returned it.
extern LPBTR naF, komF, dumF, zeF, mbF, dnF, dsF, dpF, kopfF, fnF, srF, laF, abF, cbF, faF,
    gkF, baF, iiF, adF, fhF, wdF, nsoF, nzsF, nzvF, nzwF, nbeF, eiF, reF;

// Texts allocated from the pool at start-up (sizes with the terminator).
inline constexpr int KN_MINDESTENS_LEN = 15;
inline constexpr int KN_HILFEDATEI_LEN = 81;
inline constexpr int KN_HILFESCHLUESSEL_LEN = 40;
extern char* LStr;              // "" (1 byte)
extern char* MindestensString;  // "mindestens" (15 bytes)
extern char* HoechstensString;  // "höchstens" (15 bytes)
extern char* hilfeDATEINAME;    // "KORNAT.HLP" (81 bytes)
extern char* hilfeSchluessel;   // help key of the dialog asking for help (40 bytes)

extern std::int16_t MitZellbelegung;        // recipe computed with the cell allocation
extern std::int16_t enableCTL_COLOR;        // 0 while the parallel lists are being aligned
extern std::int16_t enablePreisEingabe;     // guard of the price-finding edits
extern std::int16_t LernProgrammEingefuegt; // the tutorial item has been looked for
extern char wLernProg[];                    // "wintutor.exe"

// ---- the shell (kornat.cpp, kornat_glob.cpp) ----
// Registers the program's resources (menu, accelerators, strings, dialogs,
// pictures) under `inst`; WinMain calls it first.
void kornatRessourcen(HINSTANCE inst);
// Host file of the title picture and the program icon; empty: none.
extern std::string kornatBildDatei;

int WinMain(HINSTANCE inst, HINSTANCE prev, LPSTR cmdLine, int show);
// The program's entry as main() hands it to the view: on the first start of
// an installation (no nutrients in the data folder of win.ini) the folder
// is made and laid out with the sample master data, then WinMain runs.
int kornatStart(HINSTANCE inst, HINSTANCE prev, LPSTR cmdLine, int show);
void kornatErsterStart();
int nCwRegisterClasses();
void CwUnRegisterClasses();
LRESULT WNDPROC(HWND w, UINT msg, WPARAM wParam, LPARAM lParam);
void initGlobVar(HWND w);
void initF1();
// Allocates LStr, MindestensString, HoechstensString, hilfeDATEINAME and
// hilfeSchluessel from the pool and fills them.
void kornatTexteAnlegen(HWND w);
// Opens the shared data file of a catalogue code (creating it when it is
// missing) into its program global and refreshes f1. btrvStatus holds the
// status; failures have been shown.
LPBTR kornatOeffne(HWND w, std::int16_t code);
// Clears every file-object pointer of the program (and of f1): for a new
// pool, whose objects are built afresh.
void kornatDateienVergessen();
void menues(HWND w);
void paintLogo(HWND w, HINSTANCE inst, HDC dc);
void stringInRect(HDC dc, const RECT& r, const char* text);

// Moves `w` (size kept) so that its centre lies on the centre of the main
// window's client area, dy pixels lower. Every dialog calls it with 0 on
// WM_INITDIALOG.
void cwCenter(HWND w, int dy);

// x, y, width, height in 16 bits each.
struct winCoordTyp {
  std::int16_t x, y, breite, hoehe;
};
// Writes into x and y the top-left corner at which a window of that width
// and height is centred on the main window's client area.
void setWinCoordNew(HWND w, winCoordTyp* r);

// Runs the modal dialog `dialogId` of the program with `proc` and `owner`:
// procedure instance, DialogBox, free. Returns DialogBox's result.
int aufrufDialog(HWND owner, int dialogId, DLGPROC proc);

BOOL MI_INFOMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);  // 10900

// Lends the planning what it needs of the program: its module, the file
// table, the planning settings, the page layout and the help file.
void planungAnbinden();

// Windows Help on the program's help file with the key, kept in
// hilfeSchluessel.
void kornatHilfe(HWND w, const char* schluessel);
