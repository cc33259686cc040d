// The platform services that the parsers call, as plain stand-ins: the
// code-page conversion copies, the month texts are fixed, boxes and
// controls do nothing.
#include "lab/bu_dat.h"
#include "platform/dos/dos.h"
#include "tool/qv_tool.h"

#include <cstring>

buKdRecordTyp buKdRecord{};

void OemToAnsi(LPCSTR src, LPSTR dst) {
  if (src != dst) std::memmove(dst, src, std::strlen(src) + 1);
}
void abkFuerMonatNr1(HWND, char* text, int month) {
  static const char* const k[] = {"Jan.", "Feb.", "März", "Apr.", "Mai", "Juni",
                                  "Juli", "Aug.", "Sep.", "Okt.", "Nov.", "Dez."};
  if (text != nullptr && month >= 1 && month <= 12) std::strcpy(text, k[month - 1]);
}
int MessageBox(HWND, LPCSTR, LPCSTR, UINT) { return 1; }
LRESULT SendDlgItemMessage(HWND, int, UINT, WPARAM, LPARAM) { return 0; }
UINT GetDlgItemText(HWND, int, LPSTR text, int size) {
  if (size > 0) text[0] = 0;
  return 0;
}
BOOL SetDlgItemText(HWND, int, LPCSTR) { return TRUE; }
BOOL CheckDlgButton(HWND, int, UINT) { return TRUE; }
UINT IsDlgButtonChecked(HWND, int) { return 0; }
