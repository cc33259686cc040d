// Registers the templates of the planning master-data library.
#include "plandata/res/res_feldat.h"
#include "plandata/rx_dlg.h"

// Registers the eleven dialog templates for a module instance; if dialog 3300, the first in the
// list, is already found, it returns without registering anything.
void feldatRessourcen(HINSTANCE inst) {
  if (qvFindDialog(inst, MAKEINTRESOURCE(3300)) != nullptr) return;
  for (auto t : {feldatDlg3300, feldatDlg2600, feldatDlg1200, feldatDlg1300, feldatDlg1500, feldatDlg2700, feldatDlg2900, feldatDlg2800, feldatDlg3100, feldatDlg3400, feldatDlg3500})
    qvRegisterDialog(inst, t());
}
