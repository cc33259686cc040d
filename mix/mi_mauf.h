// The mixing order "M I S C H A U F T R A G": the one-page instruction for
// the mixer operator, printed from the figures of the blend.
// Also the field line (schlagStr, declared with the results in
// mix/mi_erg.h) and the date line of the calculation, which the other
// papers print as well.
#pragma once
#include "mix/mi_erg.h"
#include "platform/win/win.h"

#include <string>

// Prints the mixing order of the blend `v`: its lines, total dt, time,
// the batch size and "gleichmäßig" typed for it, the area of the recipe and
// the settings of the mixer and of the columns; `w` owns the boxes. Without
// a printer nothing is printed. The results' flag MischauftragGedruckt is
// set when the printer took the job; false when it did not (the box has
// said why).
bool mischauftrag(HWND w, const ergWerteTyp& v);

// The calculation time of the results as "%d.%d.%d  %02d:%02d",
// right-justified in 19 characters at column sp1 - 20 of the current row.
void datumUndUhrzeitDrucken(HWND w);
// schlagStr at the current position.
void schlagDrucken(HWND w);
// When the field text is not blank: zeile moves on `faktor` rows, then
// "für Schlag: " at column 0 and the field text at column 12.
void schlagDrucken2(HWND w, double faktor);

// ---- the arithmetic of the batches ----
struct chargenTyp {
  double n = 1;         // batches (2.50: two full ones and a half)
  double r = 1;         // the last batch as a part of a full one, 0 < r <= 1
  double a = 0;         // dt per batch
  int k = 1;            // mixes per batch (weighing mixer)
  int kRest = 1;        // mixes of the last batch
  bool mischungen = false;  // the weighing mixer splits a batch
};
// T total dt, batch text and size B, "gleichmäßig", weighing mixer with a
// capacity of kgMax kg per mix. A capacity not above 0 splits nothing.
chargenTyp chargenBerechnen(double T, bool chargeAngegeben, double B, bool gleichmaessig,
                            bool gravimetrisch, double kgMax);

// v with two decimals (exact rounding), right-justified in `breite`.
std::string zahl2(double v, int breite = 0);
