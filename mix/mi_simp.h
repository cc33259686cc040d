// The blend from the recipe dialog: its recipe read into a value, the
// programme built into the tableau, the calculation with its tableau print,
// and the dialogs "Simplex Matrix" (10100) and "Optionen" (10200).
#pragma once
#include "platform/win/win.h"

// The recipe of the recipe dialog's lists (804 to 812), "exakt" (853) and
// the multiplier (840).
struct lpRezeptTyp;
lpRezeptTyp rezeptLesen(HWND dlg);
// The recipe the last "&Rechnen" built its programme from.
const lpRezeptTyp& rezeptDerBerechnung();
// Builds the programme of the recipe dialog into the tableau. A fertiliser
// or form missing in the master data is reported. False when nothing was
// built.
bool erstellenMatrixNeu(HWND dlg);
// "&Rechnen": builds the programme, solves it (with the tableau print when
// "Matrix drucken" is on) and shows the results through
// siHooks.aufrufErgebniss. While it runs the dialog takes no input, and a
// second call does nothing; a quit message that arrives is posted again
// when it has ended.
void berechnenNeu(HWND dlg);
bool berechnungLaeuft();
// The area, multiplier and totals of the recipe dialog as numbers that its
// blend and book can hold; a box names the first that is not, false then.
bool rezeptZahlenGueltig(HWND dlg);
// The solver's hooks: the message pump, the tableau print and the
// no-solution box. Hooks already set are kept.
void simplexAnbinden();
void kornatPumpe();
// The tableau print ("Matrix drucken") on the printer of win.ini.
void simplDrkStart(HWND w);
void simplDrkMatrix(HWND w);
void siOpZeileDrucken(HWND w, int row, int column);
void simplDrkStop(HWND w);
// Cuts trailing zeros of a number text with a point, and the point itself
// (it becomes a blank).
void trimTrailingZeros(char* text);
// The options of the run, dialog 10200; the tableau, dialog 10100.
int aufrufMI_OPT(HWND owner);
int aufrufMI_INS(HWND owner);
BOOL MI_OPTMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL MI_INSMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
void initOptDlg(HWND dlg);
void beendenOptDlg(HWND dlg);
void initInsDlg(HWND dlg);
