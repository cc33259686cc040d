// The file selection "Dateiauswahl" (dialog 4300) of the imports and, in
// its export form, of the result file: the directory is walked through
// its list of subdirectories and drives, the file is taken from the list
// of its files or typed.
#pragma once
#include "platform/win/win.h"

#include <string>

inline constexpr int DLG_DATEIAUSWAHL = 4300;
enum : int {
  ID_DA_HILFE = 4301, ID_DA_ABBRUCH = 4302, ID_DA_ENDE = 4303, ID_DA_VERZEICHNIS = 4304,
  ID_DA_ANZEIGEN = 4305, ID_DA_DATEI_TEXT = 4402, ID_DA_DATEIEN = 4409, ID_DA_VERZEICHNISSE = 4411,
  ID_DA_PFAD_TEXT = 4412,
};

// Import form: true with the chosen file (DOS path) in `datei` and the
// "&Anzeigen" box in `anzeige`; false when no file was chosen.
bool aufrufDA_IMP(HWND owner, std::string& datei, int& anzeige);
// Export form: true with the chosen file in `datei`.
bool aufrufDA_EXP(HWND owner, std::string& datei);

// After a selection: the chosen file (empty when cancelled), the
// directory shown last, and the working directory at its start (made
// current again at its end).
std::string datei(HWND w);
std::string pfad(HWND w);
std::string arbeitsVerzeichnis(HWND w);

BOOL DA_MSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
// Registers the template under `inst` (once).
void daRessourcen(HINSTANCE inst);
