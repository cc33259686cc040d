// Entry points not in this program yet: they only note the call.
#include "lab/platzhalter.h"

std::vector<platzhalterAufrufTyp>& platzhalterAufrufe() {
  static std::vector<platzhalterAufrufTyp> aufrufe;
  return aufrufe;
}

namespace {
void notieren(const char* name, int befehl = 0) {
  platzhalterAufrufe().push_back({name, befehl});
}

BOOL dialogNotieren(HWND dlg, UINT msg, int id) {
  if (msg == WM_INITDIALOG) {
    notieren("Dialog", id);
    EndDialog(dlg, 0);
    return TRUE;
  }
  return FALSE;
}
}  // namespace

#define TX_PLATZHALTER __attribute__((weak))

void platzhalterDialog(int dialogId) { notieren("Dialog", dialogId); }

TX_PLATZHALTER BOOL BU_KDMSGPROC(HWND d, UINT m, WPARAM, LPARAM) { return dialogNotieren(d, m, 5000); }
TX_PLATZHALTER BOOL BU_ERGMSGPROC(HWND d, UINT m, WPARAM, LPARAM) { return dialogNotieren(d, m, 5200); }

