// Price finding from the purchase and sale prices of the blend.
#include "mix/mi_pfind.h"

#include "mix/common/allg1.h"
#include "mix/kornat.h"
#include "mix/kornat_ids.h"
#include "mix/mi_erg.h"

#include <cstring>
#include <string>

namespace {

struct {
  std::string nettoDt, nettoHa, bruttoDt, bruttoHa;
  std::string tatsDt, tatsHa;        // the prices being set
  std::string tatsDtNeu, tatsHaNeu;  // the prices handed back
  float mengeJeHa = 0;
  bool enablePreisEingabe = true;
} pf;

constexpr int kTextLaenge = 49;

std::string zwei(double v) {
  char t[64] = {};
  DoubleToText(v, t, 2, sizeof t);
  return std::string(t).substr(0, kTextLaenge);
}

std::string text(HWND dlg, int id) {
  char t[kTextLaenge + 1] = {};
  GetDlgItemText(dlg, id, t, sizeof t);
  commaToPoint(t);
  return t;
}

// The leading number of a control's text; a decimal comma counts.
double zahl(HWND dlg, int id) {
  double d = 0;
  leseDoubAusControl1(dlg, id, &d);
  return d;
}

// Texts set here raise change notifications; they cause no reaction.
void setzen(HWND dlg, int id, const std::string& t) {
  const bool vorher = pf.enablePreisEingabe;
  pf.enablePreisEingabe = false;
  SetDlgItemText(dlg, id, t.c_str());
  pf.enablePreisEingabe = vorher;
}

void initPfindDlg(HWND dlg) {
  setzen(dlg, ID_PF_NETTO_DT, pf.nettoDt);
  setzen(dlg, ID_PF_NETTO_HA, pf.nettoHa);
  setzen(dlg, ID_PF_BRUTTO_DT, pf.bruttoDt);
  setzen(dlg, ID_PF_BRUTTO_HA, pf.bruttoHa);
  setzen(dlg, ID_PF_NEU_DT, pf.tatsDt);
  setzen(dlg, ID_PF_NEU_HA, pf.tatsHa);
  pf.tatsDtNeu = pf.tatsDt;
  pf.tatsHaNeu = pf.tatsHa;
  SendDlgItemMessage(dlg, ID_PF_NEU_DT, EM_LIMITTEXT, kTextLaenge, 0);
  SendDlgItemMessage(dlg, ID_PF_FAKTOR, EM_LIMITTEXT, kTextLaenge, 0);
}

void preisEingabe(HWND dlg) {
  pf.tatsDt = text(dlg, ID_PF_NEU_DT);
  const double p = zahl(dlg, ID_PF_NEU_DT);
  const double b = zahl(dlg, ID_PF_BRUTTO_DT);
  // Without a sale price there is no factor.
  setzen(dlg, ID_PF_FAKTOR, b != 0 ? zwei(p / b) : "");
  pf.tatsHa = zwei(p * pf.mengeJeHa);
  setzen(dlg, ID_PF_NEU_HA, pf.tatsHa);
}

void faktorEingabe(HWND dlg) {
  const double f = zahl(dlg, ID_PF_FAKTOR);
  const double b = zahl(dlg, ID_PF_BRUTTO_DT);
  const double dt = f * b;
  pf.tatsDt = zwei(dt);
  setzen(dlg, ID_PF_NEU_DT, pf.tatsDt);
  pf.tatsHa = zwei(dt * pf.mengeJeHa);
  setzen(dlg, ID_PF_NEU_HA, pf.tatsHa);
}

}  // namespace

void vorInitPfindDlg(HWND ergDlg, float nettoDt, float nettoHa, float bruttoDt, float bruttoHa,
                     float mengeJeHa) {
  pf.mengeJeHa = mengeJeHa;
  pf.nettoDt = zwei(nettoDt);
  pf.nettoHa = zwei(nettoHa);
  pf.bruttoDt = zwei(bruttoDt);
  pf.bruttoHa = zwei(bruttoHa);
  pf.tatsDt = text(ergDlg, ID_ERG_PREIS_DT);
  pf.tatsHa = text(ergDlg, ID_ERG_PREIS_HA);
  pf.tatsDtNeu = pf.tatsDt;
  pf.tatsHaNeu = pf.tatsHa;
}

void aufrufMI_PFIND(HWND owner) {
  pfindRessourcen(hInst);
  aufrufDialog(owner, DLG_PREISFINDUNG, MI_PFINDMSGPROC);
}

void preisUebernehmen(HWND ergDlg) {
  SetDlgItemText(ergDlg, ID_ERG_PREIS_DT, pf.tatsDtNeu.c_str());
  SetDlgItemText(ergDlg, ID_ERG_PREIS_HA, pf.tatsHaNeu.c_str());
}

pfindPreiseTyp pfindNeuePreise() { return {pf.tatsDtNeu, pf.tatsHaNeu}; }

BOOL MI_PFINDMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      cwCenter(dlg, 0);
      pf.enablePreisEingabe = true;
      initPfindDlg(dlg);
      return TRUE;
    case WM_CLOSE:
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ID_PF_NEU_DT:
          if (HIWORD(lParam) == EN_CHANGE && pf.enablePreisEingabe) preisEingabe(dlg);
          return TRUE;
        case ID_PF_FAKTOR:
          if (HIWORD(lParam) == EN_CHANGE && pf.enablePreisEingabe) faktorEingabe(dlg);
          return TRUE;
        case ID_PF_VORSCHLAG:
          SetDlgItemText(dlg, ID_PF_FAKTOR, "1.00");
          return TRUE;
        case ID_PF_ENDE:
          pf.tatsDtNeu = pf.tatsDt;
          pf.tatsHaNeu = pf.tatsHa;
          EndDialog(dlg, 1);
          return TRUE;
        case ID_PF_ABBRUCH:
        case IDCANCEL:
          EndDialog(dlg, 0);
          return TRUE;
        case ID_PF_HILFE:
          kornatHilfe(dlg, "Preisfindung");
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
