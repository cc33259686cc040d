// The work lists (dialog 5500 "Arbeitslisten"): per value, the unfinished
// analyses that still lack it, with the oldest sampling date among them,
// and one printed list per chosen value.
#pragma once
#include "platform/win/win.h"

#include <cstdint>

// The values in their order: soil type, pH, P2O5, K2O, Mg to Na.
inline constexpr int BU_ARBL_WERTE = 13;
struct buArblTyp {
  int anzahl[BU_ARBL_WERTE] = {};
  std::uint16_t aeltester[BU_ARBL_WERTE] = {};  // date number
};
// Counts over the open analyses file; false when a read failed (shown).
bool buArblErmittelnAnz(HWND w, buArblTyp& a);

BOOL BU_ARBLMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
void arblRessourcen(HINSTANCE inst);
