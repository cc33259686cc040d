// Closing the finished orders, and the result file for the regional
// laboratory service: per analysed order of target "LKP" one 'A' line with
// the customer's data and one 'B' line per analysis, each exactly 122 bytes
// ending in CR LF.
#pragma once
#include "lab/bu_dat.h"
#include "platform/win/win.h"

#include <optional>
#include <string>

inline constexpr int LKP_ZEILE = 122;

// The 'A' line of an order with `anzahl` analyses. An area, ring, ring
// warden or count that is negative or does not fit its field gives false
// and its field's name in `feld`.
bool lkpZeileA(const buKdRecordTyp& kd, const buAuRecordTyp& au, int anzahl, std::string& zeile,
               std::string& feld);

// The 'B' line of an analysis after the order's 'A' line. `faAbk` is the
// crop's code of the service (none: the crop key is empty or not found, and
// its first two characters stand in), `wdNr` the manure's code (none: its
// abbreviation's first character stands in). A value that is negative or
// does not fit its field gives false and its field's name in `feld`.
bool lkpZeileB(const std::string& zeileA, const buAlRecordTyp& al,
               const std::optional<std::string>& faAbk, std::optional<char> wdNr, std::string& zeile,
               std::string& feld);

// `wert` as `breite` digits with leading zeros; false when it is negative
// or has more digits.
bool lkpZahl(char* out, long wert, int breite);

// "&Abschluß": every order of status 20 to 39 whose analyses are all
// finished (or that has none) gets status 40.
void buAbschluss(HWND w);
// "Befunde D&iskkette": the file chosen in the file selection (export
// form); an existing file only after "Überschreiben ?" was answered Yes.
void buDiskLKP(HWND w);
// True when `datei` (DOS path) is win.ini, lies in a data folder, or is a
// file of the program's folder or of the Windows directory: the result
// file is never written there.
bool buInstallationsDatei(const std::string& datei);
// Writes the result file `datei` (DOS path). The file is written under a
// name of its own and takes the place of `datei` only when every line was
// written; on any failure `datei` is as it was and the user is told. A file
// of the installation is refused with a box. True when the file was written.
bool buDiskLKPSchreiben(HWND w, const std::string& datei);
