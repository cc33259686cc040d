// The laboratory's small dialogs of its own: the standard texts of the
// prints (11000 "Texte") and the analysis types and prices (5300).
#include "lab/platzhalter.h"
#include "lab/terrix.h"
#include "mix/common/kopf.h"

namespace {

// The calls below pass the length as a plain 5; a list added here needs that number changed in
// both places.
const int kTextListen[] = {IDT_L_NR, IDT_L_TEXT, IDT_L_ZEILE, IDT_L_SPALTE, IDT_L_GROESSE};

}  // namespace

BOOL TEXTEMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      cwCenter(dlg, 0);
      initF1();
      initItDlg(dlg, &f1);
      return TRUE;
    case WM_CTLCOLOR:
      // The five lists read as one table: the others follow the one drawn.
      if (HIWORD(lParam) == CTLCOLOR_LISTBOX && enableCTL_COLOR) {
        // Switched off during the call because repainting the lists sends this message again,
        // which would start the alignment anew from inside itself.
        enableCTL_COLOR = 0;
        // In the 16-bit message the low word is the window of the list being drawn and the high
        // word its kind.
        initListsNeu(dlg, kTextListen, 5, LOWORD(lParam));
        enableCTL_COLOR = 1;
      }
      return FALSE;
    case WM_CLOSE:
      // Closing the window goes through IDCANCEL, so there is one way out to maintain.
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const UINT code = HIWORD(lParam);
      switch (id) {
        case IDT_L_NR: case IDT_L_TEXT: case IDT_L_ZEILE: case IDT_L_SPALTE: case IDT_L_GROESSE:
          if (code == LBN_SELCHANGE) {
            // The clicked list leads here. The lists are aligned first, then the selected row is
            // handled.
            enableCTL_COLOR = 0;
            initListsNeu(dlg, kTextListen, 5, GetDlgItem(dlg, id));
            enableCTL_COLOR = 1;
            itAuswahlZeile(dlg, &f1);
          }
          return TRUE;
        case IDT_SICHERN: itZeileSichern(dlg, &f1); return TRUE;
        case IDT_LOESCHEN: itZeileLoeschen(dlg, &f1); return TRUE;
        case IDT_TEST: itDruckTest(dlg, &f1); return TRUE;
        case IDT_HILFE: terrixHilfe(dlg, "Einstellungen"); return TRUE;
        case IDT_ENDE:
        case IDCANCEL:
          // Ending calls no save; that happens only through IDT_SICHERN.
          EndDialog(dlg, 0);
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

BOOL BU_PREMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      cwCenter(dlg, 0);
      return TRUE;
    case WM_CLOSE:
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 132: terrixHilfe(dlg, "N-Soll Zuschläge"); return TRUE;
        // Button 131 and IDCANCEL share one exit, both with result 0, so the caller cannot tell
        // them apart.
        case 131:
        case IDCANCEL:
          EndDialog(dlg, 0);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
