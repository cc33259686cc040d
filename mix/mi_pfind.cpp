// Price finding from the purchase and sale prices of the blend.
#include "mix/mi_pfind.h"

#include "common/allg1.h"
#include "mix/kornat.h"
#include "mix/kornat_ids.h"
#include "mix/mi_erg.h"
#include "mix/mi_hilfe.h"

#include <cmath>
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

// A price or factor as typed: a number above 0 (a decimal comma counts)
// whose figure of two decimals fits a price field.
constexpr std::size_t kPreisStellen = 12;

bool zahlGueltig(const std::string& t, double& v) {
  return zahlLesen(t.c_str(), v) && v > 0 && zwei(v).size() <= kPreisStellen;
}

double gerundet(double v) { return std::round(v * 100) / 100; }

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

// The sale price per dt of the blend.
double brutto(HWND dlg) {
  double b = 0;
  return zahlLesen(text(dlg, ID_PF_BRUTTO_DT).c_str(), b) ? b : 0;
}

// The price per ha from the price per dt as the papers show it.
std::string jeHa(double dt) { return zwei(gerundet(dt) * pf.mengeJeHa); }

// A new price per dt that is above 0 as shown, and whose price per ha
// fits a price field too.
bool preisGueltig(const std::string& t, double& v) {
  return zahlGueltig(t, v) && gerundet(v) > 0 && jeHa(v).size() <= kPreisStellen;
}

// While a text is no price, the figures that follow from it stay empty.
void preisEingabe(HWND dlg) {
  pf.tatsDt = text(dlg, ID_PF_NEU_DT);
  double p = 0;
  const bool gueltig = preisGueltig(pf.tatsDt, p);
  const double b = brutto(dlg);
  // Without a sale price there is no factor.
  setzen(dlg, ID_PF_FAKTOR, gueltig && b > 0 ? zwei(p / b) : "");
  pf.tatsHa = gueltig ? jeHa(p) : "";
  setzen(dlg, ID_PF_NEU_HA, pf.tatsHa);
}

void faktorEingabe(HWND dlg) {
  double f = 0;
  const bool gueltig = zahlGueltig(text(dlg, ID_PF_FAKTOR), f);
  const double dt = f * brutto(dlg);
  double p = 0;
  const bool preis = gueltig && preisGueltig(zwei(dt), p);
  pf.tatsDt = preis ? zwei(dt) : "";
  setzen(dlg, ID_PF_NEU_DT, pf.tatsDt);
  pf.tatsHa = preis ? jeHa(dt) : "";
  setzen(dlg, ID_PF_NEU_HA, pf.tatsHa);
}

// "&Ende" hands back only a price above 0 that fits a price field (per dt
// and per ha); otherwise a box, and the dialog stays. A factor typed sets
// the price, so a price that stands is taken whatever the factor shows
// (a small price gives a factor of 0.00).
bool eingabenGueltig(HWND dlg) {
  auto abweisen = [dlg](int id, const char* meldung) {
    MessageBox(dlg, meldung, "Preisfindung", MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(dlg, id));
    return false;
  };
  double v = 0;
  if (preisGueltig(text(dlg, ID_PF_NEU_DT), v)) return true;
  const std::string faktor = text(dlg, ID_PF_FAKTOR);
  if (faktor.find_first_not_of(' ') != std::string::npos && !zahlGueltig(faktor, v))
    return abweisen(ID_PF_FAKTOR, "Bitte geben Sie den Faktor als Zahl größer 0 ein.");
  return abweisen(ID_PF_NEU_DT,
                  "Bitte geben Sie den neuen Preis als Zahl größer 0 mit höchstens 12 Stellen "
                  "ein.");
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
          if (!eingabenGueltig(dlg)) return TRUE;
          {
            // Handed back as the papers print them: two decimals per dt,
            // and per ha from that figure.
            double p = 0;
            zahlLesen(text(dlg, ID_PF_NEU_DT).c_str(), p);
            pf.tatsDt = zwei(gerundet(p));
            pf.tatsHa = jeHa(p);
          }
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
