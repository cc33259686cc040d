// The print preview: the pages of a recorded job painted on the dialog,
// scaled into the page area on its left.
#include "lab/st_vorschau.h"

#include "lab/terrix.h"
#include "platform/gdi/gdi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The page area in dialog units.
constexpr int kFlaecheX = 6, kFlaecheY = 6, kFlaecheB = 330, kFlaecheH = 460;

constexpr const char* kGeraet = "Vorschau";

// State of one preview run. It lives on the stack of stVorschau and is reached through `aktuell`,
// because vorschauProc receives no pointer of its own. `seite` counts from 0, and `drucken`
// borrows the caller's job, so it is usable only while stVorschau runs.
struct vorschauTyp {
  int seiten = 0;
  int seite = 0;
  const std::function<bool(HDC)>* drucken = nullptr;
  bool gedruckt = false;
  std::string titel;
};
vorschauTyp* aktuell = nullptr;

// Paints the current page into the page area.
void seiteMalen(HWND dlg) {
  const LONG basis = GetDialogBaseUnits();
  const int bx = LOWORD(basis), by = HIWORD(basis);
  // Dialog units become pixels at a quarter of the base width and an eighth of the base height,
  // multiplied first so that the division loses little. Base units of 8 by 16 give x from 12 to
  // 672 and y from 12 to 932.
  RECT r{kFlaecheX * bx / 4, kFlaecheY * by / 8, (kFlaecheX + kFlaecheB) * bx / 4,
         (kFlaecheY + kFlaecheH) * by / 8};
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(dlg, &ps);
  PlayRecordedPage(dc, kGeraet, aktuell->seite, &r);
  EndPaint(dlg, &ps);
  InvalidateRect(dlg, nullptr, FALSE);
}

void anzeigen(HWND dlg) {
  const int n = aktuell->seiten;
  char t[40];
  // The zero-based index is shown from 1: index 1 of 3 pages reads "Seite 2 von 3".
  std::snprintf(t, sizeof t, "Seite %d von %d", n == 0 ? 0 : aktuell->seite + 1, n);
  SetDlgItemText(dlg, ID_VS_SEITE, t);
  EnableWindow(GetDlgItem(dlg, ID_VS_ZURUECK), aktuell->seite > 0);
  EnableWindow(GetDlgItem(dlg, ID_VS_VOR), aktuell->seite + 1 < n);
  seiteMalen(dlg);
}

BOOL vorschauProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      SetWindowText(dlg, ("Vorschau - " + aktuell->titel).c_str());
      cwCenter(dlg, 0);
      anzeigen(dlg);
      return TRUE;
    case WM_COMMAND:
      switch (wParam) {
        case ID_VS_ZURUECK:
          if (aktuell->seite > 0) --aktuell->seite;
          anzeigen(dlg);
          return TRUE;
        case ID_VS_VOR:
          if (aktuell->seite + 1 < aktuell->seiten) ++aktuell->seite;
          anzeigen(dlg);
          return TRUE;
        case ID_VS_DRUCKEN: {
          HDC dc = initDrucker(dlg);
          if (dc == 0) return TRUE;  // said by initDrucker; the preview stays
          // The job runs a second time, now on the printer's context. The dialog closes even when
          // it returns false, and that result is what stVorschau hands back.
          aktuell->gedruckt = (*aktuell->drucken)(dc);
          EndDialog(dlg, 1);
          return TRUE;
        }
        case ID_VS_ENDE:
        case IDCANCEL:
          EndDialog(dlg, 0);
          return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(dlg, 0);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

bool stVorschau(HWND owner, const char* titel, const std::function<bool(HDC)>& job) {
  HDC rec = CreateDC("REC", kGeraet, "NUL:", nullptr);
  if (rec == 0) return false;
  if (!job(rec)) return false;  // said by the job
  vorschauTyp v;
  v.seiten = RecordedJobPages(kGeraet, nullptr, nullptr);
  if (v.seiten == 0) return false;  // the job drew nothing
  v.drucken = &job;
  v.titel = titel != nullptr ? titel : "";
  // The earlier pointer is put back after the modal dialog, so a preview started from within
  // another leaves the outer one its state.
  vorschauTyp* davor = aktuell;
  aktuell = &v;
  stVorschauRessourcen(hInst);
  aufrufDialog(owner, DLG_ST_VORSCHAU, vorschauProc);
  aktuell = davor;
  return v.gedruckt;
}
