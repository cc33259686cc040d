// The print framework: every printed form is drawn on the printer context
// hDc_Drucker in device pixels, on a grid of character columns and text rows
// measured from the printer's font when a job starts. The framework starts
// the job, keeps the current column and row, prints rules, wrapped text,
// the letterhead and the free texts. druckSeiteEnde and beendenDruck (end
// of page and job, release of the context) are in allg1.h.
//
// Without a printer context (hDc_Drucker 0) every routine here does nothing.
#pragma once
#include "common/allg1.h"

#include <functional>
#include <string>
#include <vector>

#pragma GCC visibility push(hidden)

// ---- print state ----
extern int dSpalte;  // character width in pixels
extern int dZeile;   // row height in pixels
extern int sp0;      // left margin column
extern int sp1;      // right margin column
extern int spalte;   // current x in pixels
extern int zeile;    // current y in pixels

// The page layout for the next job: first row, left and right margin
// column, as the program's settings hold them. Each program sets it from
// its settings before it starts a job; druckSeiteAnf takes them as whole
// numbers.
void druckRaender(double ersteZeile, double ersteSpalte, double letzteSpalte);

// Starts the job `name` (STARTDOC) and the grid: sp0, sp1 from the layout,
// dSpalte and dZeile from the default font, spalte = sp0 columns and
// zeile = the first row. True when the printer took the job; when it
// refuses it, that is said and the printer is released (hDc_Drucker 0).
bool druckSeiteAnf(HWND w, const char* name);
// The letterhead lines of DAT\KOPF.BTR (file table slot kopfF) from the
// current row, each in its alignment, size and line feed. An empty file
// prints nothing and leaves zeile as it is.
void druckKopf(HWND w, fTyp* f1);
// The free texts numbered von to bis of DAT\TEXTE.BTR (slot itF), each at
// its own row and column of the page; zeile is left as it is.
void druckTexte(HWND w, int von, int bis, fTyp* f1);
// A rule from the left to the right margin at the current row.
void linieDrucken(HWND w);
// A rule, ceil(0.3 rows) lower, a second rule.
void doppelLinie(HWND w);
// Prints text from the current x, wrapped at blanks into pieces no wider
// than `breite` pixels where the words allow; a word wider than that is
// printed whole on its own row. Every piece but the last moves zeile down
// one row; after the call zeile is the row of the last piece.
void langeZeileDrucken(HWND w, HDC dc, const char* text, int breite);
// The pieces langeZeileDrucken prints of text, one per row.
std::vector<std::string> zeilenStuecke(HDC dc, const char* text, int breite);
// The same, but before each further piece `weiter` sets zeile to that
// piece's row (a print that ends its page there starts the next); the
// piece keeps the x of the first.
void langeZeileDrucken(HWND w, HDC dc, const char* text, int breite,
                       const std::function<void()>& weiter);
// The maker block: "Hersteller:" at the current position, then the text of
// every letterhead line, each one row lower in the same column.
void herstellerDrucken(HWND w, fTyp* f1);
// Print quality is taken from the settings elsewhere.
void drkQualit();

// ---- grid helpers ----
// The bottom of the page in pixels: the layout's last row `letzteZeile`,
// or the sheet's last whole row where the sheet ends before it.
int seitenEndePx(double letzteZeile);
// x of column c counted from the left margin.
inline int spaltePx(double c) { return static_cast<int>((sp0 + c) * dSpalte); }
// zeile moves down by f rows, truncated to whole pixels / rounded up.
void zeileVor(double f);
void zeileVorAuf(double f);
// TextOut of an ANSI text at (x, y).
void druckText(int x, int y, const std::string& text);
// Width in pixels of text in the font now selected.
int textBreite(const std::string& text);

#pragma GCC visibility pop
