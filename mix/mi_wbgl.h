// The delivery note ("Warenbegleitpapier" under the fertiliser ordinance):
// letterhead, customer, field, the declaration of the blend, a weight
// line, further information on amount, price and nutrients per hectare,
// and a signature line. All figures come from the figures of the blend.
#pragma once
#include "mix/mi_erg.h"
#include "platform/win/win.h"

#include <cstdint>

extern std::int16_t WarenbegleitscheinGedruckt;  // the note was printed
extern std::int16_t seitenUmbr;                  // the note took two pages

// Prints the whole note of the blend `v` (its component rows and the
// texts of amount per hectare, area, prices and density); `w` owns the
// boxes. Without a printer nothing is printed.
void warenbegleitscheinNeu(HWND w, const ergWerteTyp& v);
// The results dialog's "&Dekl.": the phosphate rules opened around the
// delivery note with its declaration.
void druckenWbgl(HWND w, const ergWerteTyp& v);
// "P&apiere": the mixing order, then the delivery note.
void druckenPapiere(HWND w, const ergWerteTyp& v);
void kopfWbgl(HWND ergDlg);
void weitereAngaben(HWND w, const ergWerteTyp& v);
// One nutrient per hectare: the kg/ha of component row `zeile`, "kg/ha",
// the formula, the name.
void druckNaehrstJeHa(HWND w, const ergWerteTyp& v, int zeile, const char* abk);
void unterschrift(HWND ergDlg);
// A chemical formula from the current column with its digits as
// subscripts (0.8 of the size, lowered by ceil(0.2 rows)); spalte stays.
void druckenMitKoeffizienten(HWND w, const char* formel);
