// The laboratory's papers: the N-min report of a sample (on the printer or
// in the preview) and the layout settings they are placed by.
#pragma once
#include "mix/common/allg1.h"

#include <cstdint>
#include <string>
#include <vector>

// The page layout and the block positions of the reports, in character
// cells of the printer, as DAT\INI.BTR holds them under the control ids of
// the settings dialog. A setting that is not stored keeps the value here.
struct stDruckLayoutTyp {
  double ersteZeile = 4, letzteZeile = 66, ersteSpalte = 6, letzteSpalte = 76;  // 20808 ...
  double zeileNMinDatum = 6, spalteNMinDatum = 60;                               // 20858, 20859
  double zeileNMinAdresse = 8, spalteNMinAdresse = 8;                            // 20852, 20853
  double zeileNMinInfo = 16, spalteNMinInfo = 8;                                 // 20867, 20855
  double delta1NMinInfo = 18, delta2NMinInfo = 40;                               // 20862, 20863
  double zeileNMinDEmpf = 22, spalteNMinDEmpf = 8;                               // 20860, 20861
  double delta1NMinDEmpf = 26, delta2NMinDEmpf = 50;                             // 20864, 20865
  double zeileNMinEmpf = 48, spalteNMinEmpf = 8;                                 // 20856, 20857
  double delta1NMinEmpf = 16;                                                    // 20866
  // Rounding step of the analysis report's recommendations, kg/ha.
  double rundungsSchritt = 5;                                                    // 20875
};

// Control id of the rounding step in DAT\INI.BTR.
inline constexpr int ST_ID_RUNDUNG = 20875;

// Reads the layout from DAT\INI.BTR (opened and closed here). A file that
// cannot be opened gives the values above.
stDruckLayoutTyp stDruckLayoutLesen(HWND w);

// Removes trailing blanks from the first `laenge` characters of `text`.
std::string trTrBl(HWND w, const char* text, int laenge);

// The report of the run's current sample (st_lauf.h). With the run's
// "Anzeigen" it is shown in the preview first and printed from there;
// otherwise it goes to the printer of win.ini. The flag has no effect.
void druckStNMin(HWND owner, std::int16_t flag);

// The blocks of the report, drawn on the running job (hDc_Drucker) at the
// positions of `stNMinLayout`.
extern stDruckLayoutTyp stNMinLayout;
void druckStNMinAdresse(HWND w);
void druckStNMinDatum(HWND w);
void druckStNMinErg(HWND w);
void druckStNMinInfo(HWND w);
void druckStNMinEmpf(HWND w);

// The whole report of the current sample as one job on the context
// `dc` (a printer or the recording device of the preview).
void stNMinJob(HWND w, HDC dc);
