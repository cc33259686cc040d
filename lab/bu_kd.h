// The laboratory's customers and their orders (dialog 5000), the analyses
// of an order (dialog 5100) and result entry (dialog 5200).
#pragma once
#include "lab/bu_dat.h"

#include <string>

BOOL BU_KDMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);   // 5000
BOOL BU_AUFMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);  // 5100
BOOL BU_ERGMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);  // 5200

// The customer pages: 0 first, 1 next, 2 previous, 3 last, 4 search by
// key `schluesselNr` from `schluessel`.
inline constexpr int BU_KD_ZEILEN = 51;
void initBuKdLists(HWND dlg, int art, const char* schluessel, int schluesselNr);

// Reading a typed number: blanks around it are dropped and a decimal comma
// is taken as a point. Anything else refuses with a box naming `was` (as
// in "die Fläche"); an empty text reads as 0. With `ganz` the number must
// be whole and lie within [min, max].
bool buZahlLesen(HWND dlg, int id, const char* was, double& wert, bool ganz = false,
                 double min = -1e9, double max = 1e9);
std::string buText(HWND dlg, int id);

// The pages of result entry: 0 first, 1 from the current number, 2 back
// from it, 3 last, 4 from the first row.
inline constexpr int BU_ERG_ZEILEN = 11;
void initBuErgLists(HWND dlg, int art);
