// The N-min run of the laboratory (menu "N-Min" > "Rechnen"): an N-min file
// is read, and for every sample the nitrate of 60-90 cm is estimated, the
// N target of the planning computed and the sample's report printed.
#pragma once
#include "lab/st_nmin.h"
#include "lab/st_schaetz.h"
#include "common/allg1.h"

#include <string>
#include <string_view>

// The current sample of the run, as read and with its N-target inputs; the
// planning state (`planung`) holds its N target and recommendation.
extern nMinImpTyp nMinImp;
extern nMinEingabeTyp nMinEin;
extern int nMinZeileNr;  // its line in the file

// The equation tables of the run and the file they came from (empty when
// there was none), for the report.
extern schaetzGlchngnTyp schaetzGlchngn;
extern std::string schaetzDateiName;
// True when the 60-90 cm value of the current sample is the estimate.
extern bool nMinGeschaetzt;

// The N-target dialog per sample ("Anzeigen" of the file selection).
extern int nMinAnzeige;
// False when the run found no printer: the reports are left out.
extern bool nMinDrucken;

// Reads schaetz.ini from the data folder. A missing file leaves the tables
// empty and says so; what the reader skipped is shown in one box.
void initSchaetz(HWND w);
void freeSchaetz(HWND w);
// Estimates the nitrate of 60-90 cm of the current sample; without an
// equation that holds, the measured value stays.
void schaetzenNO3_30_90(HWND w);

// Command 5000.
void solTaveDurchfuehren(HWND owner);
// The run on a chosen file (DOS path): reads it, opens the planning files,
// processes every sample, closes them. Returns the samples processed, -1
// when the file could not be read.
int nMinLaufen(HWND owner, const std::string& datei, int anzeige);
// Every sample of a file text; the findings on its lines are shown in one
// box before the first sample. Returns the samples processed.
int berechnungenNMin(HWND owner, std::string_view text);
// One line: split into the sample, then solTaveInitNDate.
void zuordnenDatenNMin(HWND owner, std::string_view zeile, int nr);
// The N-target inputs from the sample, the estimate, the N target and the
// report.
void solTaveInitNDate(HWND owner);
