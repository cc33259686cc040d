// The crop data sheets.
#include "plandata/rx_dlg.h"
void faDatenblaetterDrucken(HWND) {}
