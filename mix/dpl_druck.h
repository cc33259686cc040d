// The customer's address block of the printed papers: "Kd.Nr.: " with the
// customer number, then name, street and place, each one row lower, at the
// current column.
#pragma once
#include "platform/win/win.h"

// Prints the block of kunde from the current row; zeile is left on the
// row of the place.
void adresseDrucken(HWND w);
// Takes the current address record (adRecord) into kunde first.
void adrDrucken(HWND w);
