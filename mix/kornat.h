// The mixing program KORNAT: its program-wide globals, the settings it
// reads, and the shell's services that every dialog of the program uses
// (centring, launchers, the file table).
//
// Everything here lives for the whole run. The shared application library
// (mix/common/allg1.h) holds the module globals it shares with the
// libraries: the pool `spM`, `datPfad`, `btrvStatus`, `fehler` and `pwOk`.
#pragma once
#include "mix/common/allg1.h"
#include "mix/common/records.h"
#include "platform/win/win.h"

#include <cstdint>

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

// ---- settings (DAT\INI.BTR, one record per control of dialog 20800) ----
// A setting missing from the file reads as 0.
extern iiTyp iiRecord;  // the buffer of every settings read and write

// Page layout of the printer forms.
extern double seitenLaenge, seitenBreite, ersteZeile, letzteZeile, ersteSpalte, letzteSpalte;
extern double wbglSeitenumbruch, letzteSpalteWa;  // delivery note
extern double druckQualitaet;                     // -1, 0 or 1
// The mixer.
extern double drehzahlMax, durchflussMax;
// Columns of the mixing order (1 shown, 0 not), gravimetric mixing.
extern double angezeigtZelle, angezeigtDuenger, angezeigtMengeKg, angezeigtMengeProz;
extern double gravimetrisch, kgMaxGrav;
// Planning defaults.
extern double versorgungsstufeStandard, bodentypStandard;
// Layout of the simplex tableau print (no dialog writes these).
extern double simplSeitenLaenge, simplSeitenBreite, simplErsteZeile, simplLetzteZeile,
    simplErsteSpalte, simplLetzteSpalte;
// "Profi": 0 trims the menu.
extern double tkProfi;

// ---- the shell (kornat.cpp) ----
int WinMain(HINSTANCE inst, HINSTANCE prev, LPSTR cmdLine, int show);
int nCwRegisterClasses();
void CwUnRegisterClasses();
LRESULT WNDPROC(HWND w, UINT msg, WPARAM wParam, LPARAM lParam);
void initGlobVar(HWND w);
void initF1();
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

// ---- settings (mi_ini.cpp) ----
BOOL INIMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);  // 20800
void initIniDlg(HWND dlg, fTyp* f);
void updateIniDlg(HWND dlg, fTyp* f);
void iniSichern(HWND dlg);
void iniSichern1(HWND dlg, const int* ids, int count, fTyp* f);
void einlesenEinstellung(HWND w, int id, double* wert, fTyp* f);
void einlesenEinstellungen(HWND w);
void einlesenEinstSta(HWND w, fTyp* f);

// ---- the blend (mi_simp.cpp) ----
// Builds the programme from the recipe dialog's lists, solves it and shows
// the results. Does nothing while a calculation is already running.
void berechnenNeu(HWND dlg);
int anzahlNebenbed(HWND dlg);
// The options of the run, dialog 10200; the tableau, dialog 10100.
int aufrufMI_OPT(HWND owner);
int aufrufMI_INS(HWND owner);
BOOL MI_OPTMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL MI_INSMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
