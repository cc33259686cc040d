// The work lists (dialog 5500 "Arbeitslisten"): per value, the unfinished
// analyses that still lack it, with the oldest sampling date among them,
// and one printed list per chosen value.
#pragma once
#include "platform/win/win.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The values in their order: soil type, pH, P2O5, K2O, Mg to Na.
inline constexpr int BU_ARBL_WERTE = 13;
inline constexpr int DLG_ARBEITSLISTEN = 5500;
enum : int {
  ID_ARBL_CHECK = 5501,   // + value
  ID_ARBL_ANZAHL = 5517,  // + value
  ID_ARBL_DATUM = 5533,   // + value
  ID_ARBL_HILFE = 5514, ID_ARBL_ENDE = 5515, ID_ARBL_DRUCKEN = 5516, ID_ARBL_ERMITTELN = 5532,
};
const std::array<const char*, BU_ARBL_WERTE>& buArblNamen();

struct buArblTyp {
  std::array<int, BU_ARBL_WERTE> anzahl{};
  std::array<std::uint16_t, BU_ARBL_WERTE> aeltestes{};  // date number, 0: none
  std::array<std::vector<std::uint32_t>, BU_ARBL_WERTE> nummern;
};
// Counts over the open analyses file; false when a read failed (shown).
bool buArblErmittelnAnz(HWND w, buArblTyp& z);

BOOL BU_ARBLMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
void buArblErmitteln(HWND dlg);
void buArblDrucken(HWND dlg);
// One work list: the numbers of the analyses under the value's name.
void buDruckAl(HWND w, const std::vector<std::uint32_t>& nummern, const char* name);
void arblRessourcen(HINSTANCE inst);
