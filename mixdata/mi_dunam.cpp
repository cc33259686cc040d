// Dialog 400 "Düngemittel": fertilisers created and deleted by name.
#include "mixdata/md_allg.h"
#include "mixdata/vordat.h"
#include "tool/feldtext.h"

namespace {

constexpr const char* kModul = "mi_dunam";
enum : int { ID_NAME = 401, ID_LISTE = 402, ID_SICHERN = 406, ID_LOESCHEN = 407, ID_ENDE = 408,
             ID_HILFE = 409 };

// Also empties the name field, so after a save or deletion the next action needs a new choice.
void dunamUpdateDuenger(HWND dlg) {
  vdListeLeeren(dlg, ID_LISTE);
  vdSetText(dlg, ID_NAME, "");
  vdAlle<dumRecordTyp>(dlg, vd.f1->dumF, 0, true, kModul, "dunamUpdateDuenger",
                       [&](const dumRecordTyp& d) {
                         vdZeileHinzu(dlg, ID_LISTE, feldText(d.dumName));
                         return true;
                       });
}

// Only creates: a name that already exists is left as it is, and just the list is refreshed.
void saveDunamDum(HWND dlg) {
  const std::string name = vdText(dlg, ID_NAME);
  if (!vdTextFeld(dlg, name, "den Namen des Düngemittels", "Der Name des Düngemittels", 29, true)) return;
  if (!vdZugang(dlg)) return;
  dumRecordTyp d{};
  textInFeld(d.dumName, name);
  // Both prices and the density start above 0, because the dialog in mi_duerf refuses to save a
  // fertiliser where one of them is not.
  d.dumPreis = 9999;
  d.dumNettoPreis = 0.99f;
  d.dumDichte = 1;
  d.dumKg = 1000;
  d.dumZeit = 3;
  d.dumUmin = 800;
  dumRecordTyp gelesen{};
  const std::string k = vdSchluessel(d.dumName);
  std::int16_t st = vdLesen(B_GET_EQUAL, vd.f1->dumF, gelesen, k.data(), k.size(), 0);
  // Status 4, key not found, is the good case here: the name is free. With any other status
  // nothing is inserted.
  if (st == 4) st = vdLesen(B_INSERT, vd.f1->dumF, d, k.data(), k.size(), 0);
  vdMelden(dlg, st, kModul, vd.f1->dumF, "saveDunamDum");
  dunamUpdateDuenger(dlg);
}

// Deletes only after the cells, the store and the calibration values have been searched for the
// name. A search that fails counts like a hit, since it cannot show that the fertiliser is unused.
void loeschDunamDum(HWND dlg) {
  const std::string name = vdText(dlg, ID_NAME);
  if (name.empty()) return;
  if (!vdZugang(dlg)) return;
  dumRecordTyp d{};
  const std::string k = vdSchluessel(name, sizeof d.dumName);
  std::int16_t st = vdLesen(B_GET_EQUAL, vd.f1->dumF, d, k.data(), k.size(), 0);
  vdMelden(dlg, st, kModul, vd.f1->dumF, "loeschDunamDum");
  if (st != 0) return;
  zeTyp z{};
  // Looks for a cell by fertiliser name through index 1, with the same key as above.
  st = vdLesen(B_GET_EQUAL, vd.f1->zeF, z, k.data(), k.size(), 1);
  vdMelden(dlg, st, kModul, vd.f1->zeF, "loeschDunamDum");
  if (st == 0) {
    vdWarnung(dlg, "Düngemittel ist noch einer Zelle zugewiesen", "Löschen nicht möglich");
    return;
  }
  // Only "not found" shows that no cell uses the fertiliser; any other status ends the deletion.
  if (st != 4) return;
  // Nor is a fertiliser deleted that is stored or calibrated.
  bool unlesbar = false;
  laTyp l{};
  eiTyp e{};
  // Holds the reason against deleting; empty means that both searches ran through without a hit.
  std::string wo;
  if (vdErsterTreffer<laTyp>(dlg, vd.f1->laF,
                             [&](const laTyp& r) { return feldText(r.laDumName) == name; }, l,
                             unlesbar))
    wo = "Düngemittel ist noch im Lagersortiment";
  else if (!unlesbar &&
           vdErsterTreffer<eiTyp>(dlg, vd.f1->eiF,
                                  [&](const eiTyp& r) { return feldText(r.eiDumName) == name; },
                                  e, unlesbar))
    wo = "Düngemittel hat noch einen Eichwert in Zelle " + std::to_string(e.eiZeNr);
  else if (unlesbar)
    wo = "Lager und Eichwerte konnten nicht gelesen werden";
  if (!wo.empty()) {
    vdWarnung(dlg, wo.c_str(), "Löschen nicht möglich");
    return;
  }
  // B_DELETE removes the current record of dumF, so it is read again right before. That also
  // notices if it has disappeared meanwhile.
  st = vdLesen(B_GET_EQUAL, vd.f1->dumF, d, k.data(), k.size(), 0);
  if (st == 0) st = vdLesen(B_DELETE, vd.f1->dumF, d, k.data(), k.size(), 0);
  vdMelden(dlg, st, kModul, vd.f1->dumF, "loeschDunamDum");
  dunamUpdateDuenger(dlg);
}

}  // namespace

BOOL MI_DUNAMMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  BOOL antwort = FALSE;
  if (vdGemeinsam(dlg, msg, wParam, lParam, {}, antwort)) return antwort;
  switch (msg) {
    case WM_INITDIALOG:
      vdZentrieren(dlg);
      // The same limit of 29 characters that saveDunamDum checks.
      vdFeldLimit(dlg, ID_NAME, 29, "Der Name des Düngemittels");
      dunamUpdateDuenger(dlg);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ID_LISTE:
          if (HIWORD(lParam) == LBN_SELCHANGE) {
            const int row = vdAuswahl(dlg, ID_LISTE);
            // Both buttons work on the name field, so choosing a row only has to copy its text
            // there.
            if (row >= 0) vdSetText(dlg, ID_NAME, vdZeile(dlg, ID_LISTE, row));
          }
          return TRUE;
        case ID_SICHERN: saveDunamDum(dlg); return TRUE;
        case ID_LOESCHEN: loeschDunamDum(dlg); return TRUE;
        case ID_HILFE: vdHilfe(dlg, "Namen"); return TRUE;
        case ID_ENDE:
        case IDCANCEL:
          EndDialog(dlg, 0);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}
