// The laboratory's dialog 5300 "Bodenuntersuchung Analysenarten": only its
// end and its help.
#include "lab/terrix.h"

// Centres the dialog at its start and turns closing the window into the same IDCANCEL command that
// ends it, posted so that EndDialog runs only after WM_CLOSE has been answered.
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
