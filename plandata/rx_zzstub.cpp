/*
 * Supplies weak dialog procedures that close at once unless a strong definition is linked.
 */
#include "plandata/rx_dlg.h"
#define S(n) __attribute__((weak)) BOOL n(HWND d, UINT m, WPARAM, LPARAM) { if (m == WM_INITDIALOG) EndDialog(d, 0); return FALSE; }

S(RX_NSOLLMSGPROC) S(RX_NZUSCMSGPROC) S(RX_NZUVFMSGPROC) S(RX_NBEDMSGPROC)
