// Dialog 20700 "Nährstoffe aus Düngemittel": the nutrients of one fertiliser
// at its amount; an amount of one nutrient sets the fertiliser's amount.
#include "mix/mi_resn.h"

#include "common/mda_allg.h"
#include "mix/kornat.h"
#include "mix/kornat_ids.h"
#include "mix/lp.h"
#include "mix/res/res_rezept.h"
#include "platform/gdi/gdi.h"
#include "tool/feldtext.h"

#include <cstring>
#include <string>

namespace {

const int kListen[2] = {ID_RESND_NA, ID_RESND_NA_MEN};

listenSchriftenTyp schriften;

// Slot of the fertiliser buffer shown in row `row` of 20705.
const dumNaTyp* slotVon(int row) {
  int i = 0;
  for (const dumNaTyp& s : dumRecord.dumNa) {
    if (s.naKey[0] == 0) break;
    if (i++ == row) return &s;
  }
  return nullptr;
}

void radioZeigen(HWND dlg) {
  const bool hoechstens = std::strcmp(resn.restrNeu.ze, HoechstensString) == 0;
  CheckRadioButton(dlg, ID_RESND_MINDESTENS, ID_RESND_HOECHSTENS,
                   hoechstens ? ID_RESND_HOECHSTENS : ID_RESND_MINDESTENS);
}

}  // namespace

double mengeAusNaehrstoff(double menge, double anteil) {
  if (anteil == 0) return 0;
  return menge / anteil * 100;
}

void updateResndNa(HWND dlg) {
  char text[64];
  restrMenge(resn.dumMen, text, sizeof text);
  SetDlgItemText(dlg, ID_RESND_MENGE, text);
  const int merk = static_cast<int>(SendDlgItemMessage(dlg, ID_RESND_NA, LB_GETCURSEL, 0, 0));
  for (int id : kListen) SendDlgItemMessage(dlg, id, LB_RESETCONTENT, 0, 0);
  for (const dumNaTyp& s : dumRecord.dumNa) {
    if (s.naKey[0] == 0) break;
    const std::string key = feldText(s.naKey);
    restrMenge(resn.dumMen * s.naAnt / 100, text, sizeof text);
    SendDlgItemMessage(dlg, ID_RESND_NA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(key.c_str()));
    SendDlgItemMessage(dlg, ID_RESND_NA_MEN, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  if (merk >= 0)
    for (int id : kListen) SendDlgItemMessage(dlg, id, LB_SETCURSEL, merk, 0);
}

void initResndDlg(HWND dlg) {
  resn.dumMen = lpZahl(resn.restrNeu.men);
  SetDlgItemText(dlg, ID_RESND_NAME, resn.restrNeu.name);
  listenSchriftenSetzen(dlg, schriften, {ID_RESND_NA_MEN}, {ID_RESND_NA});
  radioZeigen(dlg);
  updateResndNa(dlg);
}

void resndRestrErfassen(HWND dlg) {
  const int row = static_cast<int>(SendDlgItemMessage(dlg, ID_RESND_NA, LB_GETCURSEL, 0, 0));
  const dumNaTyp* slot = slotVon(row);
  if (slot == nullptr) return;
  const restrTyp duenger = resn.restrNeu;
  restrTyp naehrstoff{};
  textInFeld(naehrstoff.name, feldText(slot->naKey));
  const bool hoechstens = IsDlgButtonChecked(dlg, ID_RESND_HOECHSTENS) == BST_CHECKED;
  textInFeld(naehrstoff.ze, hoechstens ? HoechstensString : MindestensString);
  restrMenge(resn.dumMen * slot->naAnt / 100, naehrstoff.men, sizeof naehrstoff.men);
  resn.restrNeu = naehrstoff;
  const int ergebnis = aufrufMI_RESTR(dlg);
  const restrTyp gewaehlt = resn.restrNeu;
  resn.restrNeu = duenger;
  // A nutrient without a share cannot give the fertiliser's amount.
  if (ergebnis == 1 && slot->naAnt != 0) {
    resn.dumMen = mengeAusNaehrstoff(lpZahl(gewaehlt.men), slot->naAnt);
    textInFeld(resn.restrNeu.ze, gewaehlt.ze);
    restrMenge(resn.dumMen, resn.restrNeu.men, sizeof resn.restrNeu.men);
  }
  radioZeigen(dlg);
  updateResndNa(dlg);
}

void beendeResndDlg(HWND dlg) {
  // The word of the radio buttons goes with an amount that is set.
  bool gesetzt = false;
  for (const char* p = resn.restrNeu.men; *p != 0; ++p)
    if (*p != ' ') gesetzt = true;
  if (gesetzt) {
    const bool hoechstens = IsDlgButtonChecked(dlg, ID_RESND_HOECHSTENS) == BST_CHECKED;
    textInFeld(resn.restrNeu.ze, hoechstens ? HoechstensString : MindestensString);
  }
  listenSchriftenFreigeben(dlg, schriften, {ID_RESND_NA, ID_RESND_NA_MEN});
  EndDialog(dlg, 1);
}

BOOL MI_RESNDMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      cwCenter(dlg, 0);
      initResndDlg(dlg);
      return TRUE;
    case WM_CTLCOLOR:
      if (HIWORD(lParam) == CTLCOLOR_LISTBOX && enableCTL_COLOR) {
        enableCTL_COLOR = 0;
        initListsNeu(dlg, kListen, 2, LOWORD(lParam));
        enableCTL_COLOR = 1;
      }
      return FALSE;
    case WM_CLOSE:
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ID_RESND_NA:
        case ID_RESND_NA_MEN:
          if (HIWORD(lParam) == LBN_DBLCLK) {
            initListsNeu(dlg, kListen, 2, GetDlgItem(dlg, LOWORD(wParam)));
            resndRestrErfassen(dlg);
          }
          return TRUE;
        case ID_RESND_ERFASSEN: resndRestrErfassen(dlg); return TRUE;
        case ID_RESND_MINDESTENS:
        case ID_RESND_HOECHSTENS:
          CheckRadioButton(dlg, ID_RESND_MINDESTENS, ID_RESND_HOECHSTENS, LOWORD(wParam));
          return TRUE;
        case ID_RESND_HILFE:
          kornatHilfe(dlg, "Nährstoffe aus Düngemitteln");
          return TRUE;
        case ID_RESND_ENDE:
        case IDOK:
        case IDCANCEL:
          beendeResndDlg(dlg);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

int aufrufMI_RESND(HWND owner) {
  rezeptRessourcen(hInst);
  return aufrufDialog(owner, DLG_NAEHRSTOFFE_AUS_DUENGER, MI_RESNDMSGPROC);
}
