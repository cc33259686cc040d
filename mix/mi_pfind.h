// Price finding, dialog 20500 "Preisfindung": the sale price of the current
// blend set from its purchase and sale prices, by a new price per dt or a
// factor on the sale price. "&Ende" hands the new prices per dt and per ha
// back to the results dialog.
#pragma once
#include "platform/win/win.h"

#include <string>

// Controls of dialog 20500.
enum : int {
  ID_PF_NETTO_DT = 20508, ID_PF_NETTO_HA = 20516, ID_PF_BRUTTO_DT = 20509,
  ID_PF_BRUTTO_HA = 20507, ID_PF_NEU_DT = 20506, ID_PF_NEU_HA = 20515, ID_PF_FAKTOR = 20517,
  ID_PF_VORSCHLAG = 20518, ID_PF_ENDE = 20511, ID_PF_ABBRUCH = 20513, ID_PF_HILFE = 20514,
};

// The prices of the blend and its rate in dt/ha; the prices being set start
// from the results dialog's texts per dt (923) and per ha (920).
void vorInitPfindDlg(HWND ergDlg, float nettoDt, float nettoHa, float bruttoDt, float bruttoHa,
                     float mengeJeHa);
void aufrufMI_PFIND(HWND owner);
BOOL MI_PFINDMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
// The prices handed back into 923 and 920 of the results dialog.
void preisUebernehmen(HWND ergDlg);
void pfindRessourcen(HINSTANCE inst);

// The prices handed back: per dt and per ha as texts.
struct pfindPreiseTyp {
  std::string dt, ha;
};
pfindPreiseTyp pfindNeuePreise();
