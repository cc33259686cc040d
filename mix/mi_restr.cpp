// Dialog 700 "Restriktion": the word ("mindestens" or "höchstens") and the
// amount of one restriction of the recipe dialog, through resn.restrNeu.
#include "mix/mi_resn.h"

#include "mix/kornat.h"
#include "mix/kornat_ids.h"
#include "mix/mi_hilfe.h"
#include "mix/res/res_rezept.h"
#include "mix/simplex.h"
#include "tool/feldtext.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// True for an empty text as well as for one of blanks only; a tab counts as content.
bool leer(const char* text) {
  for (const char* p = text; *p != 0; ++p)
    if (*p != ' ') return false;
  return true;
}

}  // namespace

void restrMenge(double wert, char* out, int outLen) {
  DoubleToText1(out, &wert, 6, 2, outLen);
}

// The copy in restrMerk is taken before anything changes, so that abbruchRestrDlg can also undo
// the amount suggested further down.
void initRestrDlg(HWND dlg) {
  resn.restrMerk = resn.restrNeu;
  // Any word other than HoechstensString, an empty one included, selects "mindestens".
  const bool hoechstens = std::strcmp(resn.restrNeu.ze, HoechstensString) == 0;
  CheckRadioButton(dlg, ID_RESTR_MINDESTENS, ID_RESTR_HOECHSTENS,
                   hoechstens ? ID_RESTR_HOECHSTENS : ID_RESTR_MINDESTENS);
  // An amount already entered is kept. A blank one becomes "1", or with TestWerte the value for
  // the name: "K2O" gives "150", an unlisted name still "1".
  if (leer(resn.restrNeu.men)) {
    const char* vorschlag = "1";
    if (siOptionen.TestWerte) {
      static const struct {
        const char* name;
        const char* wert;
      } kTest[] = {{"N", "80"}, {"P2O5", "100"}, {"K2O", "150"}, {"MgO", "40"}};
      for (const auto& t : kTest)
        if (std::strcmp(resn.restrNeu.name, t.name) == 0) vorschlag = t.wert;
    }
    textInFeld(resn.restrNeu.men, vorschlag);
  }
  SetDlgItemText(dlg, ID_RESTR_NAME, resn.restrNeu.name);
  SetDlgItemText(dlg, ID_RESTR_WERT, resn.restrNeu.men);
  SetFocus(GetDlgItem(dlg, ID_RESTR_WERT));
}

// The amount is checked before restrNeu is touched, so after a rejected input the dialog stays
// open and the record is unchanged.
void okRestrDlg(HWND dlg) {
  char text[31] = {};
  GetDlgItemText(dlg, ID_RESTR_WERT, text, sizeof text);
  double wert = 0;
  // The amount is kept as text in its field: a number whose text does not
  // fit is no amount either.
  char probe[64] = {};
  // snprintf returns the full length even when probe is too short, and "less than" leaves room for
  // the terminating zero. 1234567 gives "1234567.00", ten characters, and so needs a field of at
  // least eleven.
  const bool passt = zahlLesen(text, wert) &&
                     std::snprintf(probe, sizeof probe, "%9.2f", wert) <
                         static_cast<int>(sizeof resn.restrNeu.men);
  if (!passt) {
    MessageBox(dlg, "Bitte geben Sie die Menge als Zahl ein.", "Restriktion",
               MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(dlg, ID_RESTR_WERT));
    return;
  }
  const bool hoechstens = IsDlgButtonChecked(dlg, ID_RESTR_HOECHSTENS) == BST_CHECKED;
  textInFeld(resn.restrNeu.ze, hoechstens ? HoechstensString : MindestensString);
  restrMenge(wert, resn.restrNeu.men, sizeof resn.restrNeu.men);
  EndDialog(dlg, 1);
}

// Puts the whole record back, not only the amount; the result 0 tells the caller apart from the 1
// of okRestrDlg.
void abbruchRestrDlg(HWND dlg) {
  resn.restrNeu = resn.restrMerk;
  EndDialog(dlg, 0);
}

BOOL MI_RESTRMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      cwCenter(dlg, 0);
      initRestrDlg(dlg);
      return FALSE;  // the focus is on the amount
    case WM_CLOSE:
      // Closing the window goes through IDCANCEL, so that it restores restrNeu too.
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ID_RESTR_ENDE:
        case IDOK:
          okRestrDlg(dlg);
          return TRUE;
        case ID_RESTR_ABBRUCH:
        case IDCANCEL:
          abbruchRestrDlg(dlg);
          return TRUE;
        case ID_RESTR_MINDESTENS:
        case ID_RESTR_HOECHSTENS:
          // Only the buttons change here; the word reaches restrNeu in okRestrDlg.
          CheckRadioButton(dlg, ID_RESTR_MINDESTENS, ID_RESTR_HOECHSTENS, LOWORD(wParam));
          return TRUE;
        case ID_RESTR_HILFE:
          kornatHilfe(dlg, "Restriktion");
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

int aufrufMI_RESTR(HWND owner) {
  rezeptRessourcen(hInst);
  return aufrufDialog(owner, DLG_RESTRIKTION, MI_RESTRMSGPROC);
}
