// The dialog procedures of the planning master-data library and the
// registration of their templates.
#pragma once
#include "platform/win/win.h"

#pragma GCC visibility push(hidden)

BOOL RX_FRDATMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);  // 2600
BOOL RX_FHIERMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);  // 3300
BOOL RX_BODARMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);  // 1200
BOOL RX_GHKLMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);   // 1300
BOOL RX_CBEDMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);   // 1500
BOOL RX_WIDUEMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);  // 2700
BOOL RX_NSOLLMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);  // 2800
BOOL RX_NZUSCMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);  // 3100
BOOL RX_NZUVFMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);  // 3400
BOOL RX_NWIDUMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);  // 2900
BOOL RX_NBEDMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);   // 3500

// Registers the templates of every dialog under the library's instance.
void feldatRessourcen(HINSTANCE inst);

// The crop data sheets of dialog 3300 (its "&Drucken").
void faDatenblaetterDrucken(HWND dlg);

#pragma GCC visibility pop
