// The print preview of the laboratory's papers: a job is drawn on the
// recording printer and its pages shown in a dialog as they will print,
// with page back and forward; "Drucken" draws the job again on the printer
// of win.ini.
#pragma once
#include "common/allg1.h"

#include <functional>

inline constexpr int DLG_ST_VORSCHAU = 4700;
inline constexpr int ID_VS_SEITE = 4701;    // "Seite 1 von 2"
inline constexpr int ID_VS_ZURUECK = 4702;
inline constexpr int ID_VS_VOR = 4703;
inline constexpr int ID_VS_DRUCKEN = 4704;
inline constexpr int ID_VS_ENDE = 4705;

// Draws the job (`job` starts and ends it on the context it is given, and
// says whether the printer took it) for the preview and shows it under `titel`. Returns true when it was printed
// from the preview.
bool stVorschau(HWND owner, const char* titel, const std::function<bool(HDC)>& job);

// The template of the dialog, registered once under `inst`.
void stVorschauRessourcen(HINSTANCE inst);
