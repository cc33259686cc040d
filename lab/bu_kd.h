// The laboratory's customers and their orders (dialog 5000), the analyses
// of an order (dialog 5100), result entry (dialog 5200) and the work lists
// (dialog 5500).
#pragma once
#include "lab/bu_dat.h"

#include <string>

BOOL BU_KDMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);   // 5000
BOOL BU_AUFMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);  // 5100
BOOL BU_ERGMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);  // 5200
BOOL BU_ARBLMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam); // 5500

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
// 1 when every value requested by the analysis type is there.
std::int16_t buErgCheckFertig(const buAlRecordTyp& al);

// Work lists: per value (soil type, pH, P2O5, K2O, Mg ... Na) the count of
// unfinished analyses lacking it and the oldest sampling date among them.
inline constexpr int BU_ARBL_WERTE = 13;
struct buArblTyp {
  int anzahl[BU_ARBL_WERTE] = {};
  std::uint16_t aeltester[BU_ARBL_WERTE] = {};
};
bool buArblErmittelnAnz(HWND w, buArblTyp& a);
