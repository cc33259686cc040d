// Dialog 10600 "Deklaration Spurenelemente": the trace elements that may be
// declared, each with the content a blend must exceed (DEKLS).
#include "mixdata/md_allg.h"
#include "mixdata/vordat.h"
#include "tool/feldtext.h"

namespace {

constexpr const char* kModul = "mi_dekls";
enum : int { ID_NAME = 10621, ID_MENGE = 10622, ID_L_NAME = 10623, ID_L_MENGE = 10624,
             ID_SICHERN = 10625, ID_LOESCHEN = 10626, ID_ENDE = 10627, ID_HILFE = 10628 };
// The two lists run in parallel: row n of both belongs to the same record. Code that adds or
// selects rows must treat both alike.
constexpr int kListen[] = {ID_L_NAME, ID_L_MENGE};

// Rebuilds both lists from dsF, so after a save or deletion they show what the file holds, even if
// the write failed.
void deklSUpdate(HWND dlg) {
  vdLeeren(dlg, kListen, 2);
  vdAlle<deklNSTyp>(dlg, vd.f1->dsF, 0, false, kModul, "deklSUpdate", [&](const deklNSTyp& s) {
    vdZeileHinzu(dlg, ID_L_NAME, feldText(s.naehrst));
    // Three decimals in a width of seven: 100 fills it exactly, 1.5 gets two leading blanks. The
    // selection code strips these blanks again.
    vdZeileHinzu(dlg, ID_L_MENGE, vdRechts(vdZahl(s.menge, 3), 7));
    return true;
  });
}

// All checks come before the write, so a refused input leaves file and lists as they were. The
// limits 0 and 100 are themselves allowed.
void saveDeklS(HWND dlg) {
  const std::string name = vdComboGewaehlt(dlg, ID_NAME);
  if (name.empty()) return vdWarnung(dlg, "Bitte wählen Sie ein Spurenelement.");
  double menge = 0;
  if (!vdZahlFeld(dlg, ID_MENGE, "die Menge", menge, true)) return;
  if (menge < 0 || menge > 100) return vdWarnung(dlg, "Die Menge muß zwischen 0 und 100 % liegen.");
  if (!vdZugang(dlg)) return;
  deklNSTyp s{};
  textInFeld(s.naehrst, name);
  s.menge = menge;
  // The key is taken from the filled field, not from the combo text, so key and stored name agree.
  const std::string k = vdSchluessel(s.naehrst);
  vdSichern(dlg, vd.f1->dsF, s, k.data(), k.size(), kModul, "saveDeklS");
  deklSUpdate(dlg);
  vdSetText(dlg, ID_MENGE, "");
}

void loeschDeklS(HWND dlg) {
  const std::string name = vdComboGewaehlt(dlg, ID_NAME);
  if (name.empty()) return;
  if (!vdZugang(dlg)) return;
  const std::string k = vdSchluessel(name, 50);
  vdLoeschen<deklNSTyp>(dlg, vd.f1->dsF, k.data(), k.size(), kModul, "loeschDeklS");
  deklSUpdate(dlg);
  vdSetText(dlg, ID_MENGE, "");
}

}  // namespace

BOOL MI_DEKLSMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  BOOL antwort = FALSE;
  if (vdGemeinsam(dlg, msg, wParam, lParam, {{kListen, 2}}, antwort)) return antwort;
  switch (msg) {
    case WM_INITDIALOG:
      vdZentrieren(dlg);
      vdFeldLimit(dlg, ID_MENGE, 7, "Die Menge");
      fuellenNaKey(dlg, ID_NAME, CB_ADDSTRING, CB_RESETCONTENT, vd.f1);
      deklSUpdate(dlg);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const UINT code = HIWORD(lParam);
      switch (id) {
        case ID_NAME:
          if (code == CBN_SELCHANGE) {
            // A negative row means the element is not declared yet: no row is marked and the
            // amount is emptied for a new entry.
            const int row = vdFinden(dlg, ID_L_NAME, vdComboGewaehlt(dlg, ID_NAME));
            vdWaehlen(dlg, kListen, 2, row);
            std::string m = row >= 0 ? vdZeile(dlg, ID_L_MENGE, row) : std::string();
            // Strips the padding of the list column. An empty or all-blank text has no first
            // non-blank, so it is erased whole.
            m.erase(0, m.find_first_not_of(' ') == std::string::npos ? m.size() : m.find_first_not_of(' '));
            vdSetText(dlg, ID_MENGE, m);
          }
          return TRUE;
        case ID_L_NAME: case ID_L_MENGE:
          if (code == LBN_SELCHANGE) {
            const int row = vdAuswahl(dlg, id);
            if (row < 0) return TRUE;
            vdWaehlen(dlg, kListen, 2, row);
            // The combo has to follow the list, because saveDeklS and loeschDeklS take the element
            // from the combo.
            vdComboWaehlen(dlg, ID_NAME, vdComboFinden(dlg, ID_NAME, vdZeile(dlg, ID_L_NAME, row)));
            std::string m = vdZeile(dlg, ID_L_MENGE, row);
            m.erase(0, m.find_first_not_of(' '));
            vdSetText(dlg, ID_MENGE, m);
          }
          return TRUE;
        case ID_SICHERN: saveDeklS(dlg); return TRUE;
        case ID_LOESCHEN: loeschDeklS(dlg); return TRUE;
        case ID_HILFE: vdHilfe(dlg, "Deklaration Spurenelemente"); return TRUE;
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
