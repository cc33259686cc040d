// The nitrogen target of the program's planning state: its entry (with the
// dialog 3600 "N-Soll - Dateneingabe" or silently) and the dialog.
#pragma once
#include "planning/dpl_kontext.h"

#pragma GCC visibility push(hidden)

// Computes the nitrogen target of planung.nIn. Opens the ten files it reads
// (N targets, previous-crop supplements, N supplements, N accounting,
// manure N, crop hierarchy, crop names, crop data, soil types, manures)
// from the file table planung.f1, then with planung.anzeige runs dialog
// 3600, else computes silently (planung.nErg, and planung.nEmpfehlung rows
// 1 to 4 with row 0's amount 0), and closes the files. The sampling month
// that the caller set in planung.nIn is kept.
void aufrufRX_NDATE(HWND owner);

// The silent run on open files: the result, and the recommendation rows.
void ndateBerechnenOhneDialog(HWND w, planungKontextTyp& k, fTyp* f1);

BOOL RX_NDATEMsgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

#pragma GCC visibility pop
