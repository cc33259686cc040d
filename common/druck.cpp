// The print framework: job start and grid, rules, wrapped text, letterhead
// and free texts.
#include "common/druck.h"

#include "db/qv_db.h"
#include "common/records.h"
#include "platform/gdi/gdi.h"
#include "tool/feldtext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// Draws the printed forms on the shared printer context, in device pixels and on a grid that is
// measured once per job. The margins are stored first; the job start then combines them with the
// measured font size into the cell size and the start position, which the drawing routines read
// and advance. Letterhead, free texts and maker block are read record by record from data files
// that are opened for the call and closed after the loop. The cell sizes are zero until a first
// job start has measured them.
int dSpalte = 0;
int dZeile = 0;
int sp0 = 0;
int sp1 = 0;
int spalte = 0;
int zeile = 0;

namespace {

// Kept apart from sp0 and sp1, so new margins take effect at the next job start and do not shift a
// page being drawn.
double ersteZeile_ = 0;
double ersteSpalte_ = 0;
double letzteSpalte_ = 0;

// The grid is measured on this text, in the context's default font.
constexpr const char* kMessText = "M I S C H B U C H  -  A B R E C H N U N G";
// Serves both as the count measured and as the divisor, which makes dSpalte an average per
// character. It must not exceed the length of the text.
constexpr int kMessLaenge = 40;

// Selects a font scaled by `faktor` from the default; returns the font
// replaced, and the new font in `neu`.
HGDIOBJ groesserWaehlen(HWND w, double faktor, HFONT& neu) {
  // When no font can be made, 0 is returned and the current font stays selected; zuruecksetzen
  // accepts both zeros.
  neu = fontGroesserErstellen(w, hDc_Drucker, faktor);
  return neu != 0 ? SelectObject(hDc_Drucker, neu) : 0;
}

void zuruecksetzen(HGDIOBJ alt, HFONT neu) {
  // The old font goes back first, because a GDI font must not be deleted while it is selected in a
  // context.
  if (alt != 0) SelectObject(hDc_Drucker, alt);
  if (neu != 0) DeleteObject(neu);
}

}  // namespace

void druckRaender(double ersteZeile, double ersteSpalte, double letzteSpalte) {
  ersteZeile_ = ersteZeile;
  ersteSpalte_ = ersteSpalte;
  letzteSpalte_ = letzteSpalte;
}

bool druckSeiteAnf(HWND w, const char* name) {
  sp0 = static_cast<int>(ersteSpalte_);
  sp1 = static_cast<int>(letzteSpalte_);
  if (hDc_Drucker == 0) return false;
  const char* n = name != nullptr ? name : "";
  const bool angenommen =
      Escape(hDc_Drucker, STARTDOC, static_cast<int>(std::strlen(n)), n, nullptr) > 0;
  DWORD ext = GetTextExtent(hDc_Drucker, kMessText, kMessLaenge);
  // The extent carries the width in its low word and the height in its high word. A width of 2030
  // pixels gives 2030 / 40 = 50 per column, the remainder dropped.
  dSpalte = static_cast<int>(LOWORD(ext)) / kMessLaenge;
  dZeile = static_cast<int>(HIWORD(ext));
  spalte = sp0 * dSpalte;
  // The row is cut to a whole number before it is multiplied: first row 4.8 with 50-pixel rows
  // gives 200, not 240.
  zeile = dZeile * static_cast<int>(ersteZeile_);
  if (!angenommen) {
    // Said once; the job's drawing and its end then find no printer.
    MessageBox(w, "Der Druckauftrag konnte nicht begonnen werden.", "Drucker", MB_OK | MB_ICONSTOP);
    beendenDruck(w);
  }
  return angenommen;
}

int seitenEndePx(double letzteZeile) {
  int ende = static_cast<int>(letzteZeile) * dZeile;
  const int blatt = hDc_Drucker != 0 ? GetDeviceCaps(hDc_Drucker, VERTRES) : 0;
  // With 50-pixel rows, last row 70 asks for 3500; a sheet of 3320 pixels limits that to 3320 / 50
  // * 50 = 3300. The test of dZeile prevents a division by zero before any job was measured.
  if (blatt > 0 && dZeile > 0) ende = std::min(ende, blatt / dZeile * dZeile);
  return ende;
}

void linieDrucken(HWND w) {
  if (hDc_Drucker == 0) return;
  MoveTo(hDc_Drucker, sp0 * dSpalte, zeile);
  if (!LineTo(hDc_Drucker, sp1 * dSpalte, zeile))
    MessageBox(w, "0 Fehler LineTo", "Fehler", MB_OK);
}

void doppelLinie(HWND w) {
  linieDrucken(w);
  // With 44-pixel rows 13.2 is rounded up to 14, and zeile stays on the second rule afterwards.
  zeileVorAuf(0.3);
  linieDrucken(w);
}

void langeZeileDrucken(HWND w, HDC dc, const char* text, int breite) {
  langeZeileDrucken(w, dc, text, breite, [] { zeile += dZeile; });
}

std::vector<std::string> zeilenStuecke(HDC dc, const char* text, int breite) {
  std::vector<std::string> stuecke;
  if (dc == 0 || text == nullptr) return stuecke;
  // Trailing blanks are cut before measuring, so they cannot force a wrap; a text of blanks only
  // yields no piece.
  std::string rest(text);
  while (!rest.empty() && rest.back() == ' ') rest.pop_back();
  auto breiteVon = [&](const std::string& s) {
    return static_cast<int>(LOWORD(GetTextExtent(dc, s.c_str(), static_cast<int>(s.size()))));
  };
  int b = breiteVon(rest);
  // A measured width of 0 ends the loop, which also protects the division below; the text then
  // goes out unwrapped.
  while (!rest.empty() && b > breite && b > 0) {
    const int laenge = static_cast<int>(rest.size());
    // The characters that fit, estimated from the average width.
    int n = static_cast<int>(std::ceil(static_cast<double>(laenge) * breite / b));
    // 60 characters measuring 900 pixels, for a width of 400, give ceil(26.67) = 27 as the
    // starting point. The lower bound 1 keeps the search past the first character even for a width
    // of 0, so no piece is empty and every pass shortens the rest.
    n = std::clamp(n, 1, laenge);
    std::size_t blank = std::string::npos;
    // Back to the nearest blank before that point ...
    for (int i = std::min(n, laenge - 1); i > 0; --i)
      if (rest[static_cast<std::size_t>(i)] == ' ') {
        blank = static_cast<std::size_t>(i);
        break;
      }
    // ... or on to the next one: a long word stays whole.
    if (blank == std::string::npos) blank = rest.find(' ', static_cast<std::size_t>(n));
    if (blank == std::string::npos) break;
    stuecke.push_back(rest.substr(0, blank));
    // The blank at the break is removed too and appears in neither piece.
    rest.erase(0, blank + 1);
    b = breiteVon(rest);
  }
  if (!rest.empty()) stuecke.push_back(rest);
  return stuecke;
}

void langeZeileDrucken(HWND, HDC dc, const char* text, int breite,
                       const std::function<void()>& weiter) {
  // Remembered because weiter may move spalte, for instance while it begins a new page; the old
  // value is restored at the end.
  const int x = spalte;
  const std::vector<std::string> stuecke = zeilenStuecke(dc, text, breite);
  for (std::size_t i = 0; i < stuecke.size(); ++i) {
    if (i > 0) weiter();
    TextOut(dc, x, zeile, stuecke[i].c_str(), static_cast<int>(stuecke[i].size()));
  }
  spalte = x;
}

void druckKopf(HWND w, fTyp* f1) {
  if (hDc_Drucker == 0 || f1 == nullptr) return;
  f1->kopfF = QVDBCALL(QVDB_KOPF, w, f1->kopfF, datPfad, &spM);
  LPBTR f = f1->kopfF;
  if (f == nullptr || qvdbBtrvStatus() != 0) return;
  spalte = sp0 * dSpalte;
  kopfTyp satz{};
  char schluessel[256] = {};
  std::int16_t st = btrvAufruf(B_GET_FIRST, f, &satz, sizeof satz, schluessel);
  while (st == 0) {
    HFONT neu = 0;
    HGDIOBJ alt = groesserWaehlen(w, satz.zeGroesse, neu);
    const std::string text = feldText(satz.zeText);
    // Measured only now, with the scaled font selected, since the centred and right-aligned
    // positions depend on its width.
    const int tw = textBreite(text);
    int x = sp0 * dSpalte;
    // With sp0 5, sp1 75 and 50-pixel columns the middle is 2000; a text 1001 pixels wide starts
    // at ceil(1499.5) = 1500.
    if (satz.zeAusrichtung == 1)
      x = static_cast<int>(std::ceil(((sp0 + sp1) * dSpalte) / 2.0 - tw / 2.0));
    else if (satz.zeAusrichtung == 2)
      x = sp1 * dSpalte - tw;
    druckText(x, zeile, text);
    zeile = static_cast<int>(std::ceil(zeile + satz.zeVorschub * dZeile));
    zuruecksetzen(alt, neu);
    satz = kopfTyp{};
    st = btrvAufruf(B_GET_NEXT, f, &satz, sizeof satz, schluessel);
  }
  // Status 9 is the record manager's end of file, the normal way out of the loop; other failures
  // are reported.
  if (st != 9) btrvMelden(w, st, "druck", f, "druckKopf");
  bClose1(f);
}

void druckTexte(HWND w, int von, int bis, fTyp* f1) {
  if (hDc_Drucker == 0 || f1 == nullptr) return;
  f1->itF = QVDBCALL(QVDB_TEXTE, w, f1->itF, datPfad, &spM);
  LPBTR f = f1->itF;
  if (f == nullptr || qvdbBtrvStatus() != 0) return;
  // The number key compares its two bytes as a string, so numbers above
  // 255 do not follow in order: the whole file is read and the range
  // taken by value.
  itTyp satz{};
  char schluessel[256] = {};
  std::int16_t st = btrvAufruf(B_GET_FIRST, f, &satz, sizeof satz, schluessel);
  while (st == 0) {
    if (satz.itNr >= von && satz.itNr <= bis) {
      HFONT neu = 0;
      HGDIOBJ alt = groesserWaehlen(w, satz.itGroesse, neu);
      // Counted from the page origin without sp0. Fractions survive until the product: column 10.5
      // at 50 pixels gives 525.
      druckText(static_cast<int>(dSpalte * satz.itSpalte), static_cast<int>(dZeile * satz.itZeile),
                feldText(satz.itText));
      zuruecksetzen(alt, neu);
    }
    satz = itTyp{};
    st = btrvAufruf(B_GET_NEXT, f, &satz, sizeof satz, schluessel);
  }
  if (st != 9) btrvMelden(w, st, "druck", f, "druckKopf");
  bClose1(f);
}

void herstellerDrucken(HWND w, fTyp* f1) {
  if (hDc_Drucker == 0 || f1 == nullptr) return;
  // Printed before the file is opened, so the heading appears even when the lines cannot be read.
  // The lines themselves ignore their stored size and alignment.
  druckText(spalte, zeile, "Hersteller:");
  f1->kopfF = QVDBCALL(QVDB_KOPF, w, f1->kopfF, datPfad, &spM);
  LPBTR f = f1->kopfF;
  if (f == nullptr || qvdbBtrvStatus() != 0) return;
  kopfTyp satz{};
  char schluessel[256] = {};
  std::int16_t st = btrvAufruf(B_GET_FIRST, f, &satz, sizeof satz, schluessel);
  while (st == 0) {
    zeile += dZeile;
    druckText(spalte, zeile, feldText(satz.zeText));
    satz = kopfTyp{};
    st = btrvAufruf(B_GET_NEXT, f, &satz, sizeof satz, schluessel);
  }
  if (st != 9) btrvMelden(w, st, "druck.c", f, "herstellerDrucken");
  bClose1(f);
}

void drkQualit() {}

// Truncation applies to each call: two steps of 0.3 with 44-pixel rows move 13 + 13 = 26 pixels,
// where zeileVorAuf moves 28.
void zeileVor(double f) { zeile += static_cast<int>(f * dZeile); }
void zeileVorAuf(double f) { zeile += static_cast<int>(std::ceil(f * dZeile)); }

void druckText(int x, int y, const std::string& text) {
  if (hDc_Drucker == 0 || text.empty()) return;
  TextOut(hDc_Drucker, x, y, text.c_str(), static_cast<int>(text.size()));
}

int textBreite(const std::string& text) {
  if (hDc_Drucker == 0 || text.empty()) return 0;
  return static_cast<int>(
      LOWORD(GetTextExtent(hDc_Drucker, text.c_str(), static_cast<int>(text.size()))));
}
