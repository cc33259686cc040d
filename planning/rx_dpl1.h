// The planning dialog 1600 "Düngeplanung" of one field (land use, soil
// analysis, further nutrients, farm manure, crop rotation) with its
// commands, and the results dialog 1700.
#pragma once
#include "planning/dpl_kontext.h"

#pragma GCC visibility push(hidden)

// Opens the planning files it needs from planung.f1, runs dialog 1600 and
// closes them. 1 when it ended with "&Ende" (the plan in planung.dpl is
// then fresh), 0 for "&Abbruch" or the close box.
int aufrufDPL1(HWND owner);
int aufrufRX_DP1ERG(HWND owner);

BOOL RX_DPL1MsgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL RX_DP1ERGMsgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// The plan's input as the dialog's controls hold it.
planEingabeTyp planEingabeAusDialog(HWND dlg);
// Computes the plan of the dialog (GEHKL opened around it). False, with a
// box, when the rotation is empty.
bool planen(HWND dlg);

// The rotation positions " 1 VF (-3)" ... "14 ZF (+3)".
extern const char* const kPositionen[14];

#pragma GCC visibility pop
