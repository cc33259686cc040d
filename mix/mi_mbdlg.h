// The mixing-book dialog 10400 "Misch Buch": the entries of the book,
// newest first, with a filter for entries that still lack the actual
// quantity or the delivery-note number; an entry's fertilisers, field and
// rate; saving the actual quantity and delivery-note number, deleting an
// entry, and the monthly billing after the access authorisation.
//
// The recipe dialog opens the same dialog to carry an old order over: when
// the dialog ends, mbRecordPositioniert is 0 exactly when an entry is
// chosen, and mbRecord holds that entry.
#pragma once
#include "platform/win/win.h"

#include <cstdint>

// Controls of dialog 10400.
enum : int {
  ID_MB_ZEIT = 10401, ID_MB_EMPF = 10403, ID_MB_KDNR = 10414, ID_MB_THEO = 10415,
  ID_MB_TATS = 10420, ID_MB_LSNR = 10422,
  ID_MB_DUENGER = 10402, ID_MB_ANTEIL = 10404,
  ID_MB_T_ZEIT = 10424, ID_MB_T_EMPF = 10425, ID_MB_T_KDNR = 10426, ID_MB_T_THEO = 10427,
  ID_MB_E_TATS = 10410, ID_MB_E_LSNR = 10412,
  ID_MB_T_KGHA = 10438, ID_MB_T_SCHLAG = 10439,
  ID_MB_ALLE = 10430, ID_MB_FEHLENDE = 10431, ID_MB_FEH_TATS = 10432, ID_MB_FEH_LS = 10434,
  ID_MB_SICHERN = 10428, ID_MB_LOESCHEN = 10407, ID_MB_VOR = 10409, ID_MB_ZURUECK = 10408,
  ID_MB_ABRECHNEN = 10429, ID_MB_ENDE = 10406, ID_MB_HILFE = 10405,
};

// 1 when no entry is current, 0 after an entry was read by a selection.
extern std::int16_t mbRecordPositioniert;

// Opens the book, runs dialog 10400 modally and closes the book.
void aufrufMI_MB(HWND owner);
BOOL MI_MBMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
void initMbDlg(HWND dlg);
// Refills the lists with the filter of radio button `filter` (10430 ...).
void mbNeuAnzeigen(HWND dlg, int filter);
// The same with the filter of the radio button that is on.
void mbNeuAnzeigen1(HWND dlg);
// Reads the entry of the row selected in list `liste` (one of the six).
void auswahlMbEintrag(HWND dlg, int liste);
void sichMb(HWND dlg);
void loeschMb(HWND dlg);

// Registers the templates 10400 and 10700 under the program's instance.
void mbRessourcen(HINSTANCE inst);
