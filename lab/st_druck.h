// The N-min report of a sample, on the printer or in the preview.
#pragma once
#include "common/allg1.h"

#include <cstdint>
#include <string>
#include <vector>

// Removes trailing blanks from the first `laenge` characters of `text`.
std::string trTrBl(HWND w, const char* text, int laenge);

// The report of the run's current sample (st_lauf.h), laid out by the
// settings the run has read. With the run's
// "Anzeigen" it is shown in the preview first and printed from there;
// otherwise it goes to the printer of win.ini. The flag has no effect.
void druckStNMin(HWND owner, std::int16_t flag);

// The blocks of the report, drawn on the running job (hDc_Drucker) at the
// positions of the settings (st_ini.h).
void druckStNMinAdresse(HWND w);
void druckStNMinDatum(HWND w);
void druckStNMinErg(HWND w);
void druckStNMinInfo(HWND w);
void druckStNMinEmpf(HWND w);

// The whole report of the current sample as one job on the context
// `dc` (a printer or the recording device of the preview).
// False when the printer did not take the job.
bool stNMinJob(HWND w, HDC dc);
