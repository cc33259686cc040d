// Dialog 10800 "Briefkopf": the letterhead lines, over the letterhead
// operations of the shared application library.
#include "common/kopf.h"
#include "mixdata/md_allg.h"
#include "mixdata/vordat.h"

namespace {

// Connects the letterhead dialog to shared operations that load, store, add, remove and test-print
// its lines. Numbers and texts are parallel lists, and the line being edited is known through the
// shared kopfGewaehlt. Only the storing is guarded here, by checking feed and size first.
constexpr int kListen[] = {IDK_NUMMERN, IDK_TEXTE};

// Feed and size must be numbers within the 1 to 2 their fields are labelled
// with before the line is stored.
void sichern(HWND dlg) {
  // Without a chosen line there is nothing to store, and the button does nothing.
  if (kopfGewaehlt <= 0) return;
  double vorschub = 0, groesse = 0;
  if (!vdZahlFeld(dlg, IDK_VORSCHUB, "den Vorschub", vorschub, true)) return;
  if (!vdZahlFeld(dlg, IDK_GROESSE, "die Größe", groesse, true)) return;
  // Written as a negated range, so a value that is not a number fails too; exactly 1 and exactly 2
  // pass.
  if (!(vorschub >= 1 && vorschub <= 2))
    return vdWarnung(dlg, "Der Vorschub muß zwischen 1 und 2 liegen.");
  if (!(groesse >= 1 && groesse <= 2))
    return vdWarnung(dlg, "Die Größe muß zwischen 1 und 2 liegen.");
  // The two numbers parsed above serve the check only and are not passed on.
  zeileSichern(dlg, vd.f1);
}

}  // namespace

BOOL MII_KOPFMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  BOOL antwort = FALSE;
  if (vdGemeinsam(dlg, msg, wParam, lParam, {{kListen, 2}}, antwort)) return antwort;
  switch (msg) {
    case WM_INITDIALOG:
      vdZentrieren(dlg);
      vdFeldLimit(dlg, IDK_ZEILE, 79, "Die Kopfzeile");
      vdFeldLimit(dlg, IDK_VORSCHUB, 19, "Der Vorschub");
      vdFeldLimit(dlg, IDK_GROESSE, 19, "Die Größe");
      initKopfDlg(dlg, vd.f1);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDK_NUMMERN: case IDK_TEXTE:
          if (HIWORD(lParam) == LBN_SELCHANGE) {
            // Both lists are set to the same row before auswahlZeile runs, since it receives the
            // dialog but no row.
            vdWaehlen(dlg, kListen, 2, vdAuswahl(dlg, LOWORD(wParam)));
            auswahlZeile(dlg, vd.f1);
          }
          return TRUE;
        case IDK_LINKS: case IDK_MITTE: case IDK_RECHTS:
          CheckRadioButton(dlg, IDK_LINKS, IDK_MITTE, LOWORD(wParam));
          return TRUE;
        case IDK_SICHERN: sichern(dlg); return TRUE;
        case IDK_ZEILEPLUS: zeilenPlus(dlg, vd.f1); return TRUE;
        case IDK_ZEILEMINUS: zeilenMinus(dlg, vd.f1); return TRUE;
        case IDK_TEST: druckKopfTest(dlg, vd.f1); return TRUE;
        case IDK_HILFE: vdHilfe(dlg, "Briefkopf"); return TRUE;
        case IDK_ENDE:
        case IDCANCEL:
          EndDialog(dlg, 0);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}
