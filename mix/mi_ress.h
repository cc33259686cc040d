// The offers dialog 3700 "Angebote": the recipes stored for one customer,
// the restrictions of the one chosen, deleting one, and handing the chosen
// record back to "H&olen" of the recipe dialog.
#pragma once
#include "platform/win/win.h"

#include <cstdint>

enum : int {
  ID_RESS_NAME = 3702, ID_RESS_KDNR = 3703,
  ID_RESS_DATUM = 3711, ID_RESS_SCHLAG = 3712, ID_RESS_HA = 3713, ID_RESS_MULT = 3714,
  ID_RESS_DT = 3715, ID_RESS_DTHA = 3716,
  ID_RESS_DUM = 3718, ID_RESS_DUM_ZE = 3719, ID_RESS_DUM_MEN = 3720,
  ID_RESS_NA = 3721, ID_RESS_NA_ZE = 3722, ID_RESS_NA_MEN = 3723,
  ID_RESS_KOM = 3724, ID_RESS_KOM_ZE = 3725, ID_RESS_KOM_MEN = 3726,
  ID_RESS_HILFE = 3717, ID_RESS_ENDE = 3734, ID_RESS_LOESCHEN = 3735,
};

// Runs dialog 3700 with the offers file and the address file open. True
// when the user ended it with "&Ende" on a recipe that could be read: the
// recipe is then in reRecord. Cancel, close or no choice: false, and
// reRecord is empty.
bool aufrufMI_RESS(HWND owner);
BOOL MI_RESSMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
void initRessDlg(HWND dlg);
void fuellenRezepte(HWND dlg, int flag);
void auswahlRess(HWND dlg);
bool beendeRessDlg(HWND dlg);
void loeschenRess(HWND dlg);
