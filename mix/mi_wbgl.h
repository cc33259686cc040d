// The delivery note ("Warenbegleitpapier" under the fertiliser ordinance):
// letterhead, customer, field, the declaration of the blend, a weight
// line, further information on amount, price and nutrients per hectare,
// and a signature line. All values come from the results dialog.
#pragma once
#include "platform/win/win.h"

#include <cstdint>

extern std::int16_t WarenbegleitscheinGedruckt;  // the note was printed
extern std::int16_t seitenUmbr;                  // the note took two pages

// Prints the whole note from the results dialog `ergDlg`: component lists
// 909, 911 and 935, the texts 917, 823, 923, 920 and 930. Without a
// printer nothing is printed.
void warenbegleitscheinNeu(HWND ergDlg);
// The results dialog's "&Dekl.": the phosphate rules opened around the
// delivery note with its declaration.
void druckenWbgl(HWND ergDlg);
// "P&apiere": the mixing order, then the delivery note.
void druckenPapiere(HWND ergDlg);
void kopfWbgl(HWND ergDlg);
void weitereAngaben(HWND ergDlg);
// One nutrient per hectare: its kg/ha of row `zeile` of 911, "kg/ha", the
// formula, the name.
void druckNaehrstJeHa(HWND ergDlg, int zeile, const char* abk);
void unterschrift(HWND ergDlg);
// A chemical formula from the current column with its digits as
// subscripts (0.8 of the size, lowered by ceil(0.2 rows)); spalte stays.
void druckenMitKoeffizienten(HWND w, const char* formel);
