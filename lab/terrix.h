// The laboratory program TERRIX: its program-wide globals, the shell's
// services that every dialog and run of the program uses (centring,
// launchers, the file table, help), and the start-up.
//
// The shared application library (common/allg1.h) holds the module
// globals it shares with the libraries: the pool `spM`, `datPfad`,
// `btrvStatus` and `fehler`.
#pragma once
#include "common/allg1.h"
#include "platform/win/win.h"

#include <cstdint>
#include <string>

// ---- the program ----
extern HINSTANCE hInst;  // module instance, for every dialog and resource
extern HWND hWndMain;    // the main window: owner of all dialogs
extern HACCEL hAccel;    // accelerators "SOL-TAVE"

// The file table handed to the libraries; initF1 refreshes it.
extern fTyp f1;

// One file object per shared data file, as its open returned it; the
// objects of the mixing program's own files stay empty here.
extern LPBTR naF, komF, kopfF, fnF, itF, cbF, iiF, faF, gkF, baF, fhF, wdF, nsoF, nzsF, nzvF,
    nzwF, nbeF;
// The laboratory's settings texts (DAT\st_inis.dat) and the intermediate
// file of the CAL import (DAT\st_zwi.dat).
extern LPBTR is1F, lzF;

inline constexpr int TX_HILFEDATEI_LEN = 81;
inline constexpr int TX_HILFESCHLUESSEL_LEN = 40;
extern char* hilfeDATEINAME;   // "KORNAT.HLP"
extern char* hilfeSchluessel;  // help key of the dialog asking for help
extern std::int16_t LernProgrammEingefuegt;
extern std::int16_t enableCTL_COLOR;
extern char wLernProg[];        // "wintutor.exe"
extern char stPath[QV_PATH_LEN]; // the directory shown by the file selection

// "Profi" (setting 20839): 0 trims the menu.
extern double stProfi;

// ---- the shell ----
// Registers the program's resources (menu, accelerators, strings,
// pictures) under `inst`; WinMain calls it first.
void terrixRessourcen(HINSTANCE inst);
// Host file of the title picture; empty: none.
extern std::string terrixBildDatei;

int WinMain(HINSTANCE inst, HINSTANCE prev, LPSTR cmdLine, int show);
int nCwRegisterClasses();
void CwUnRegisterClasses();
LRESULT WNDPROC(HWND w, UINT msg, WPARAM wParam, LPARAM lParam);
void initGlobVar(HWND w);
void initF1();
void menues(HWND w);
void paintLogo(HWND w, HINSTANCE inst, HDC dc);
void stringInRect(HDC dc, const RECT& r, const char* text);
// The planning master-data commands of the "Daten" menu and the rest.
bool istDdBefehl(WPARAM id);
// Runs a menu command of the main window; false for a number the program
// does not know.
bool terrixBefehl(HWND w, WPARAM id);
// Lends the planning the program's module, file table and help file.
void planungAnbinden();
// Trims the "Daten" menu for "Profi" off.
void menueKuerzen(HWND w);

// Opens the shared data file of a catalogue code (creating it when
// missing) into its program global and refreshes f1. btrvStatus holds the
// status; failures have been shown.
LPBTR terrixOeffne(HWND w, std::int16_t code);
// Clears every file-object pointer of the program (and of f1): for a new
// pool, whose objects are built afresh.
void terrixDateienVergessen();

// Moves `w` (size kept) so that its centre lies on the centre of the main
// window's client area, dy pixels lower.
void cwCenter(HWND w, int dy);
struct winCoordTyp {
  std::int16_t x, y, breite, hoehe;
};
void setWinCoordNew(HWND w, winCoordTyp* r);

// Runs the modal dialog `dialogId` with `proc` and `owner`. Returns
// DialogBox's result.
int aufrufDialog(HWND owner, int dialogId, DLGPROC proc);
// The analysis types and prices (dialog 5300).
BOOL BU_PREMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Windows Help on the program's help file with the key.
void terrixHilfe(HWND w, const char* schluessel);

// The start of the program: a first start lays out the data folder with the
// sample data, then WinMain runs.
void terrixErsterStart();
int terrixStart(HINSTANCE inst, HINSTANCE prev, LPSTR cmdLine, int show);
