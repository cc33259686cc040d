// Dialog 20400 "Lagersortiment": the fertilisers kept in store (LAGER).
#include "mixdata/md_allg.h"
#include "mixdata/vordat.h"
#include "tool/feldtext.h"

namespace {

// Maintains the list of fertilisers in store, each entry being tied to a fertiliser by name. The
// combo box offers the whole fertiliser file, the list shows what is in store, and choosing in one
// is carried over to the other. Saving and deleting work on the name in the combo box and then
// refill the list.
constexpr const char* kModul = "mi_lager";
enum : int { ID_NAME = 20401, ID_LISTE = 20402, ID_SICHERN = 20403, ID_LOESCHEN = 20404,
             ID_ENDE = 20405, ID_HILFE = 20406 };

// Also empties the name, so a second press of delete finds no name and does nothing.
void fuellen(HWND dlg) {
  fuellenLager(dlg, ID_LISTE, LB_ADDSTRING, LB_RESETCONTENT, vd.f1);
  SetDlgItemText(dlg, ID_NAME, "");
}

void lagerSichern(HWND dlg) {
  const std::string name = vdText(dlg, ID_NAME);
  // At most 29 characters, which leaves one byte for the closing zero in a name field of 30.
  if (!vdTextFeld(dlg, name, "den Namen des Düngemittels", "Der Name des Düngemittels", 29, true)) return;
  // Only a fertiliser that is there can be kept in store.
  dumRecordTyp d{};
  const std::string kd = vdSchluessel(name, sizeof d.dumName);
  std::int16_t st = vdLesen(B_GET_EQUAL, vd.f1->dumF, d, kd.data(), kd.size(), 0);
  vdMelden(dlg, st, kModul, vd.f1->dumF, "lagerSichern");
  // A missing fertiliser gets its own message; other read errors were passed to vdMelden and just
  // end the save below.
  if (st == 4) {
    const std::string t = "Das Düngemittel \"" + name + "\" ist nicht vorhanden.";
    vdWarnung(dlg, t.c_str());
    return;
  }
  if (st != 0) return;
  laTyp l{};
  textInFeld(l.laDumName, name);
  // The key is built from the filled record field, so key and stored name cannot differ.
  const std::string k = vdSchluessel(l.laDumName);
  vdSichern(dlg, vd.f1->laF, l, k.data(), k.size(), kModul, "lagerSichern");
  fuellen(dlg);
}

// Does not look the fertiliser up, so an entry can be taken out of store even if its fertiliser no
// longer exists.
void lagerLoeschen(HWND dlg) {
  const std::string name = vdText(dlg, ID_NAME);
  if (name.empty()) return;
  const std::string k = vdSchluessel(name, 30);
  vdLoeschen<laTyp>(dlg, vd.f1->laF, k.data(), k.size(), kModul, "lagerLoeschen");
  fuellen(dlg);
}

}  // namespace

BOOL MI_LAGERMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  BOOL antwort = FALSE;
  // The list of parallel lists is empty because a single list box has nothing to keep in step.
  if (vdGemeinsam(dlg, msg, wParam, lParam, {}, antwort)) return antwort;
  switch (msg) {
    case WM_INITDIALOG:
      vdZentrieren(dlg);
      vdComboLeeren(dlg, ID_NAME);
      vdAlle<dumRecordTyp>(dlg, vd.f1->dumF, 0, true, "mi_dunam", "fuellenDunam",
                           [&](const dumRecordTyp& d) {
                             vdComboHinzu(dlg, ID_NAME, feldText(d.dumName));
                             return true;
                           });
      fuellen(dlg);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const UINT code = HIWORD(lParam);
      switch (id) {
        case ID_NAME:
          if (code == CBN_SELCHANGE) {
            const std::string t = vdComboGewaehlt(dlg, ID_NAME);
            // Marks the chosen fertiliser if it is in store; LB_SETCURSEL with -1 clears the
            // selection.
            SendDlgItemMessage(dlg, ID_LISTE, LB_SETCURSEL, static_cast<WPARAM>(vdFinden(dlg, ID_LISTE, t)), 0);
          }
          return TRUE;
        case ID_LISTE:
          if (code == LBN_SELCHANGE) {
            const int row = vdAuswahl(dlg, ID_LISTE);
            if (row >= 0) vdSetText(dlg, ID_NAME, vdZeile(dlg, ID_LISTE, row));
          }
          return TRUE;
        case ID_SICHERN: lagerSichern(dlg); return TRUE;
        case ID_LOESCHEN: lagerLoeschen(dlg); return TRUE;
        case ID_HILFE: vdHilfe(dlg, "Lager"); return TRUE;
        case ID_ENDE:
        case IDCANCEL:
          EndDialog(dlg, 0);
          return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}
