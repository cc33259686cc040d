// Dialog 1500 "Kalkbedarf": the lime-need rows of the soil types (CBED).
#include "plandata/rx_allg.h"
#include "plandata/rx_dlg.h"
#include "plandata/dpl_allg.h"
#include "tool/feldtext.h"

#include <string>
#include <vector>

namespace {

// Edits the pH rows stored for each soil type. Combo 1506 holds the current soil and the other
// steps read it from there; list 1510 offers the soils that already have rows, and a choice in
// either is carried to the other before the rows are filled again. Saving and deleting share one
// path: check the input, find the row by soil and pH, write, then rebuild the lists.
const char kModul[] = "RX_CBED.c";
const std::vector<std::vector<int>> kGruppen = {{1511, 1512, 1513}};

std::string boden(HWND dlg) {
  const int z = ddAuswahl(dlg, 1506);
  return z < 0 ? std::string() : ddZeile(dlg, 1506, z);
}

void bodenListe(HWND dlg) {
  ddLeeren(dlg, {1510});
  cbRecordTyp r{};
  std::int16_t st = ddHole(B_GET_FIRST, ddF1->cbF, r, 0);
  while (st == 0) {
    ddAnfuegen(dlg, 1510, feldText(r.cbBa));
    // Asking for a key greater than the current soil skips its remaining rows, so rows A, A, B
    // give the entries A and B.
    st = ddHole(B_GET_GREATER, ddF1->cbF, r, 0, r.cbBa, 11);
  }
  if (st != ST_EOF) ddMelden(dlg, st, kModul, ddF1->cbF, "initCbedListen");
}

void zeilenZeigen(HWND dlg) {
  ddLeeren(dlg, {1511, 1512, 1513});
  const std::string b = boden(dlg);
  if (b.empty()) return;
  cbRecordTyp r{};
  std::int16_t st = ddHole(B_GET_FIRST, ddF1->cbF, r, 1);
  while (st == 0) {
    // Key 1 is not narrowed to one soil here, so the whole table is walked and other soils are
    // passed over; its order is the order of the rows shown.
    if (feldText(r.cbBa) == b) {
      // One decimal is the minimum; more are added until the text reads back as the same float, so
      // 5.25 appears as 5.25. A row copied into the edits can therefore be found again by its
      // exact pH.
      ddAnfuegen(dlg, 1511, ddZahlText(r.cbPh, 1));
      ddAnfuegen(dlg, 1512, std::to_string(r.cbA));
      ddAnfuegen(dlg, 1513, std::to_string(r.cbG));
    }
    st = ddHole(B_GET_NEXT, ddF1->cbF, r, 1);
  }
  if (st != ST_EOF && st != ST_NOT_FOUND) ddMelden(dlg, st, kModul, ddF1->cbF, "cbBaAuswahl");
}

// Positions on the soil's row with this pH bound; 0 when found.
std::int16_t sucheZeile(HWND dlg, const std::string& b, float ph, cbRecordTyp* r) {
  // Get-equal on the soil alone lands on its first row, and the loop steps on until the pH matches
  // or the soil changes. With rows 5.5 and 6.0, a search for 6.0 takes one get-equal and one
  // get-next.
  char key[11] = {};
  textInFeld(key, b);
  std::int16_t st = ddHole(B_GET_EQUAL, ddF1->cbF, *r, 0, key, 11);
  while (st == 0 && feldText(r->cbBa) == b) {
    if (r->cbPh == ph) return 0;
    st = ddHole(B_GET_NEXT, ddF1->cbF, *r, 0);
  }
  // Running into the next soil, the end of the file or an unknown soil all count as not found.
  // Other failures are reported here, so the caller must not report them again.
  if (st != 0 && st != ST_NOT_FOUND && st != ST_EOF) {
    ddMelden(dlg, st, kModul, ddF1->cbF, "cbSichern");
    return st;
  }
  return ST_NOT_FOUND;
}

bool zeileLesen(HWND dlg, cbRecordTyp* neu) {
  const std::string b = boden(dlg);
  if (b.empty()) {
    ddEingabeFehler(dlg, 1506, "Bitte wählen Sie zuerst eine Bodenart.");
    return false;
  }
  double ph = 0, a = 0, g = 0;
  if (!ddLeseZahl(dlg, 1507, false, 0, 14, &ph) || !ddLeseZahl(dlg, 1508, true, 0, 1000, &a) ||
      !ddLeseZahl(dlg, 1509, true, 0, 1000, &g))
    return false;
  // The range check lets 0 through and an empty edit reads as 0, so a missing pH is caught here;
  // the other two values may be 0.
  if (ph <= 0) {
    ddEingabeFehler(dlg, 1507, "Bitte geben Sie eine pH-Grenze über 0 ein.");
    return false;
  }
  *neu = cbRecordTyp{};
  textInFeld(neu->cbBa, b);
  // Narrowed to float before the search, because sucheZeile compares it with the stored float for
  // equality.
  neu->cbPh = static_cast<float>(ph);
  neu->cbA = static_cast<std::int16_t>(a);
  neu->cbG = static_cast<std::int16_t>(g);
  return true;
}

void cbSichern(HWND dlg, bool loeschen) {
  cbRecordTyp neu{};
  if (!zeileLesen(dlg, &neu)) return;
  cbRecordTyp alt{};
  std::int16_t st = sucheZeile(dlg, feldText(neu.cbBa), neu.cbPh, &alt);
  if (st != 0 && st != ST_NOT_FOUND) return;
  if (loeschen) {
    // Delete and update act on the record sucheZeile has just positioned on, so no other call on
    // cbF may come between.
    if (st == 0) st = ddHole(B_DELETE, ddF1->cbF, alt, 0);
  } else {
    st = st == 0 ? ddHole(B_UPDATE, ddF1->cbF, neu, 0) : ddHole(B_INSERT, ddF1->cbF, neu, 0);
  }
  // Not found remains only when there was no row to delete, and that passes without a message.
  if (st != ST_NOT_FOUND) ddMelden(dlg, st, kModul, ddF1->cbF, "cbSichern");
  const std::string b = feldText(neu.cbBa);
  bodenListe(dlg);
  // If the soil's last row was deleted it is no longer in this list and the search gives -1; the
  // combo still holds the soil.
  ddWaehle(dlg, 1510, ddSuche(dlg, 1510, b));
  zeilenZeigen(dlg);
}

}  // namespace

BOOL RX_CBEDMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      ddZentrieren(dlg);
      for (int id : {1507, 1508, 1509}) ddBegrenzen(dlg, id, 12);
      fuellenBaKey(dlg, 1506, CB_ADDSTRING, CB_RESETCONTENT, ddF1);
      bodenListe(dlg);
      return TRUE;
    case WM_CTLCOLOR:
      ddAusrichten(dlg, lParam, kGruppen);
      return FALSE;
    case WM_CLOSE:
      return ddEnde(dlg, msg, wParam, 1);
    case WM_COMMAND:
      break;
    default:
      return FALSE;
  }
  if (ddEnde(dlg, msg, wParam, 1)) return TRUE;
  const int id = static_cast<int>(wParam);
  const UINT notiz = ddNotiz(lParam);
  if (ddEditNotiz(dlg, id, notiz)) return TRUE;
  switch (id) {
    case 1506:
      if (notiz == CBN_SELCHANGE) {
        ddWaehle(dlg, 1510, ddSuche(dlg, 1510, boden(dlg)));
        zeilenZeigen(dlg);
      }
      return TRUE;
    case 1510:
      if (notiz == LBN_SELCHANGE && ddAuswahl(dlg, 1510) >= 0) {
        // The combo must be set first, because zeilenZeigen takes the soil from it.
        ddWaehle(dlg, 1506, ddSuche(dlg, 1506, ddZeile(dlg, 1510, ddAuswahl(dlg, 1510))));
        zeilenZeigen(dlg);
      }
      return TRUE;
    case 1511:
    case 1512:
    case 1513:
      if (notiz == LBN_SELCHANGE) {
        const int z = ddAuswahl(dlg, id);
        // The three lists are filled row by row together, so one index selects the same record in
        // each and supplies the edits below.
        for (int l : {1511, 1512, 1513}) ddWaehle(dlg, l, z);
        if (z >= 0) {
          SetDlgItemText(dlg, 1507, ddZeile(dlg, 1511, z).c_str());
          SetDlgItemText(dlg, 1508, ddZeile(dlg, 1512, z).c_str());
          SetDlgItemText(dlg, 1509, ddZeile(dlg, 1513, z).c_str());
        }
      }
      return TRUE;
    case 1514:
      if (ddZugang(dlg)) cbSichern(dlg, false);
      return TRUE;
    case 1515:
      if (ddZugang(dlg)) cbSichern(dlg, true);
      return TRUE;
    case 1516:
      ddHilfe(dlg, "Kalkbedarf");
      return TRUE;
    default:
      return FALSE;
  }
}
