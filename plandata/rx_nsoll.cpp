// Dialog 2800 "N - Bedarfsermittlung - Sollwerte": the nitrogen targets of a
// crop per cell of the options regions, varieties and soils (NSOLL). The
// record is held in memory while the options change and saved as a whole.
#include "plandata/rx_allg.h"
#include "plandata/rx_dlg.h"
#include "plandata/dpl_allg.h"
#include "tool/feldtext.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

const char kModul[] = "RX_NSOLL.c";
const int kWerte[6] = {116, 117, 118, 119, 120, 121};

// The dialog's state between messages: the whole record plus the indices of the cell whose values
// stand in the edits. The indices, not the radio buttons, tell where typed values belong, because
// the buttons move before the click is handled.
struct Zustand {
  nsoRecordTyp satz{};
  int g = 0, s = 0, b = 0;  // the cell shown
  bool frucht = false;      // a crop is chosen
};
Zustand z;

// Returns a reference into z.satz, so zelleLesen writes straight into the record that is saved
// later. The three indices are 0 or 1.
nsoSollTyp& zelle(int g, int s, int b) { return z.satz.nsoGeb[g].nsoSor[s].nsoBod[b]; }

void zelleZeigen(HWND dlg) {
  const nsoSollTyp& c = zelle(z.g, z.s, z.b);
  // Pairs in the order soll, min, max; zelleLesen relies on the same order.
  const std::int16_t v[6] = {c.soll[0], c.soll[1], c.min[0], c.min[1], c.max[0], c.max[1]};
  for (int i = 0; i < 6; ++i) SetDlgItemText(dlg, kWerte[i], std::to_string(v[i]).c_str());
}

// The edits into the cell shown; false (with a box) on bad input.
bool zelleLesen(HWND dlg) {
  // The six values are read into v before the cell is touched, so a bad fourth value does not
  // leave three new ones in the record.
  double v[6];
  for (int i = 0; i < 6; ++i)
    if (!ddLeseZahl(dlg, kWerte[i], true, 0, 1000, &v[i])) return false;
  // Straight into the packed record's fields (a pointer to one would not be aligned).
  nsoSollTyp& c = zelle(z.g, z.s, z.b);
  c.soll[0] = static_cast<std::int16_t>(v[0]);
  c.soll[1] = static_cast<std::int16_t>(v[1]);
  c.min[0] = static_cast<std::int16_t>(v[2]);
  c.min[1] = static_cast<std::int16_t>(v[3]);
  c.max[0] = static_cast<std::int16_t>(v[4]);
  c.max[1] = static_cast<std::int16_t>(v[5]);
  return true;
}

void optionenSetzen(HWND dlg) {
  // Sets the buttons from the remembered cell, the reverse of reading them. It also undoes a click
  // whose values were refused.
  CheckRadioButton(dlg, 122, 123, z.g ? 123 : 122);
  CheckRadioButton(dlg, 129, 130, z.s ? 130 : 129);
  CheckRadioButton(dlg, 126, 127, z.b ? 127 : 126);
}

void uebersicht(HWND dlg) {
  ddLeeren(dlg, {2801});
  for (int g = 0; g < 2; ++g)
    for (int s = 0; s < 2; ++s)
      for (int b = 0; b < 2; ++b) {
        const nsoSollTyp& c = zelle(g, s, b);
        // Cells without a positive first target get no line, even if other values are set.
        if (c.soll[0] <= 0) continue;
        char t[64] = {};
        // The three letters must stay at the start and in the order g, s, b: zeileGewaehlt reads
        // positions 0, 3 and 6 of the line to find the cell again.
        buchstabeFuer(dlg, t, sizeof t, g);
        buchstabeFuer(dlg, t, sizeof t, s);
        buchstabeFuer(dlg, t, sizeof t, b);
        const int v[6] = {c.soll[0], c.soll[1], c.min[0], c.min[1], c.max[0], c.max[1]};
        const int breite[6] = {14, 20, 24, 30, 34, 38};
        for (int i = 0; i < 6; ++i) anhaengen(dlg, t, sizeof t, v[i], breite[i]);
        ddAnfuegen(dlg, 2801, t);
      }
}

void vorhandene(HWND dlg) {
  ddFruchtListe(dlg, ddF1->nsoF, sizeof(nsoRecordTyp), 0, 0, 0, 2806, kModul,
                "nsollUpdateMoegliche");
}

void fruchtWaehlen(HWND dlg) {
  const int zeile = ddAuswahl(dlg, 2805);
  if (zeile < 0) return;
  char key[11];
  // Reset before the key lookup, so that after a failure no crop counts as chosen and saving is
  // refused.
  z = Zustand{};
  if (!ddFruchtKey(dlg, ddZeile(dlg, 2805, zeile), key)) return;
  textInFeld(z.satz.nsoFaKey, key);
  // The read goes into a copy. If the crop has no record yet, satz keeps its key and zeros, and
  // saving then stores the first one.
  nsoRecordTyp r = z.satz;
  const std::int16_t st = ddHole(B_GET_EQUAL, ddF1->nsoF, r, 0, key, 11);
  if (st == 0) z.satz = r;
  else if (st != ST_NOT_FOUND) ddMelden(dlg, st, kModul, ddF1->nsoF, "nsoSichern");
  z.frucht = true;
  // The reset set the indices to 0, while the buttons kept their position, so the cell is taken
  // from the buttons.
  z.g = IsDlgButtonChecked(dlg, 123) == BST_CHECKED;
  z.s = IsDlgButtonChecked(dlg, 130) == BST_CHECKED;
  z.b = IsDlgButtonChecked(dlg, 127) == BST_CHECKED;
  zelleZeigen(dlg);
  uebersicht(dlg);
}

// A click on an option: the cell shown keeps what was typed, then the new
// cell shows. The buttons have changed already, so the cell shown is the
// one remembered.
void optionGeklickt(HWND dlg) {
  // Without a crop the edits need not hold numbers and are not checked. With bad input the buttons
  // go back to the cell still shown, so that buttons and edits agree.
  if (z.frucht && !zelleLesen(dlg)) {
    optionenSetzen(dlg);
    return;
  }
  z.g = IsDlgButtonChecked(dlg, 123) == BST_CHECKED;
  z.s = IsDlgButtonChecked(dlg, 130) == BST_CHECKED;
  z.b = IsDlgButtonChecked(dlg, 127) == BST_CHECKED;
  zelleZeigen(dlg);
  uebersicht(dlg);
}

void zeileGewaehlt(HWND dlg) {
  const int zeile = ddAuswahl(dlg, 2801);
  if (zeile < 0 || !z.frucht) return;
  // The line is copied now, because uebersicht empties and refills the list further down.
  const std::string t = ddZeile(dlg, 2801, zeile);
  // The cell being left is stored first, as on a click on an option. The length check makes sure
  // that position 6 exists.
  if (!zelleLesen(dlg) || t.size() < 7) return;
  // The letter b stands for index 1, anything else for 0. With b at positions 0 and 6 but not at
  // 3, the cell is g = 1, s = 0, b = 1.
  z.g = t[0] == 'b';
  z.s = t[3] == 'b';
  z.b = t[6] == 'b';
  optionenSetzen(dlg);
  zelleZeigen(dlg);
  uebersicht(dlg);
}

void nsoSichern(HWND dlg) {
  if (!z.frucht) {
    MessageBox(dlg, "Bitte wählen Sie zuerst eine Fruchtart.", "Sichern nicht möglich",
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // Only the cell shown can differ from the record; the others were stored when they were left.
  if (!zelleLesen(dlg)) return;
  nsoRecordTyp r = z.satz;
  ddSichernSatz(dlg, ddF1->nsoF, r, 0, 0, 11, kModul, "nsoSichern", "nsoSichern");
  vorhandene(dlg);
  uebersicht(dlg);
}

void nsoLoeschen(HWND dlg) {
  if (!z.frucht) {
    MessageBox(dlg, "Bitte wählen Sie zuerst eine Fruchtart.", "Löschen nicht möglich",
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  ddLoeschenSatz(dlg, ddF1->nsoF, &z.satz, sizeof z.satz, 0, 0, 11, kModul, "nsoSichern");
  // The key survives the clearing of the record. frucht and the cell indices are untouched, so the
  // same crop and cell stay in view, now with zeros.
  char key[11];
  feldInFeld(key, z.satz.nsoFaKey, sizeof key);
  z.satz = nsoRecordTyp{};
  feldInFeld(z.satz.nsoFaKey, key, sizeof key);
  vorhandene(dlg);
  zelleZeigen(dlg);
  uebersicht(dlg);
}

}  // namespace

BOOL RX_NSOLLMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      ddZentrieren(dlg);
      z = Zustand{};
      for (int id : kWerte) ddBegrenzen(dlg, id, 12);
      // The fresh state has the indices 0, so this checks 122, 129 and 126.
      optionenSetzen(dlg);
      ddFesteSchrift(dlg, {2801, 2802});
      ddFruchtNamen(dlg, 2805);
      fuellenBaKey(dlg, 110, LB_ADDSTRING, LB_RESETCONTENT, ddF1);
      vorhandene(dlg);
      return TRUE;
    case WM_CLOSE:
      return ddEnde(dlg, msg, wParam, 131);
    case WM_COMMAND:
      break;
    default:
      return FALSE;
  }
  if (ddEnde(dlg, msg, wParam, 131)) return TRUE;
  const int id = static_cast<int>(wParam);
  const UINT notiz = ddNotiz(lParam);
  if (ddEditNotiz(dlg, id, notiz)) return TRUE;
  switch (id) {
    case 2805:
      if (notiz == CBN_SELCHANGE) {
        // The crop picked here need not have a record, so an old selection in the list of existing
        // crops is taken back.
        ddWaehle(dlg, 2806, -1);
        fruchtWaehlen(dlg);
      }
      return TRUE;
    case 2806:
      if (notiz == LBN_SELCHANGE && ddAuswahl(dlg, 2806) >= 0) {
        // fruchtWaehlen reads the crop from 2805, so the choice is carried over first.
        ddWaehle(dlg, 2805, ddSuche(dlg, 2805, ddZeile(dlg, 2806, ddAuswahl(dlg, 2806))));
        fruchtWaehlen(dlg);
      }
      return TRUE;
    case 122: case 123: case 129: case 130: case 126: case 127:
      optionGeklickt(dlg);
      return TRUE;
    case 2801:
      if (notiz == LBN_SELCHANGE) zeileGewaehlt(dlg);
      return TRUE;
    case 104:
      nsoSichern(dlg);
      return TRUE;
    case 105:
      nsoLoeschen(dlg);
      return TRUE;
    case 132:
      ddHilfe(dlg, "N-Sollwerte");
      return TRUE;
    default:
      return FALSE;
  }
}
