// The recipe dialog 800 "Restriktionen", where an order is put together, and
// its two helpers: dialog 700 "Restriktion" (one restriction word and
// amount) and dialog 20700 "Nährstoffe aus Düngemittel" (a fertiliser
// amount derived from one of its nutrients).
#pragma once
#include "platform/win/win.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Controls of dialog 800.
enum : int {
  ID_RESN_SCHLAG = 851, ID_RESN_SNR = 852, ID_RESN_FLAECHE = 823, ID_RESN_MULT = 840,
  ID_RESN_GESAMT_DT = 842, ID_RESN_GESAMT_DTHA = 845, ID_RESN_ZELLBELEGUNG = 836,
  ID_RESN_EXAKT = 853,
  ID_RESN_DUM = 804, ID_RESN_DUM_ZE = 807, ID_RESN_DUM_MEN = 810,
  ID_RESN_NA = 805, ID_RESN_NA_ZE = 808, ID_RESN_NA_MEN = 811,
  ID_RESN_KOM = 806, ID_RESN_KOM_ZE = 809, ID_RESN_KOM_MEN = 812,
  ID_RESN_ERFASSEN = 819, ID_RESN_LOESCHEN = 820, ID_RESN_ERF_D = 841,
  ID_RESN_SICHERN = 831, ID_RESN_HOLEN = 850, ID_RESN_ALT = 837, ID_RESN_STANDARD = 943,
  ID_RESN_PLANEN = 848, ID_RESN_RECHNEN = 821, ID_RESN_OPTIONEN = 827, ID_RESN_ENDE = 818,
  ID_RESN_HILFE = 816,
};

// Controls of dialog 700.
enum : int {
  ID_RESTR_WERT = 701, ID_RESTR_ENDE = 702, ID_RESTR_MINDESTENS = 703,
  ID_RESTR_HOECHSTENS = 705, ID_RESTR_NAME = 706, ID_RESTR_ABBRUCH = 708, ID_RESTR_HILFE = 709,
};

// Controls of dialog 20700.
enum : int {
  ID_RESND_NAME = 20701, ID_RESND_MINDESTENS = 20702, ID_RESND_MENGE = 20703,
  ID_RESND_HOECHSTENS = 20704, ID_RESND_NA = 20705, ID_RESND_NA_MEN = 20711,
  ID_RESND_HILFE = 20716, ID_RESND_ENDE = 20718, ID_RESND_ERFASSEN = 20719,
};

// One restriction as dialog 800 hands it to dialog 700 and back.
struct restrTyp {
  char ze[30];     // "mindestens", "höchstens" or empty
  char men[30];    // amount, 2 decimals, right-justified in 9 characters
  char name[300];  // fertiliser, nutrient or component
};

// State of the recipe dialog shared with its helper dialogs.
struct resnZustandTyp {
  restrTyp restrNeu{};   // exchange buffer with dialog 700
  restrTyp restrMerk{};  // its copy for "&Abbruch"
  int ResnListe = 0;     // block last clicked: 804, 805, 806 or 0
  double dumMen = 0;     // fertiliser amount of dialog 20700
  char hilfsString[50]{};
};
extern resnZustandTyp resn;

// Dialog 800; the menu command opens the files first.
BOOL MI_RESNMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
int aufrufMI_RESN(HWND owner);
void initResnDlg1(HWND dlg);
void initResnDlg2(HWND dlg);
void updateDum(HWND dlg);
void updateNaUKom(HWND dlg);
void resnAuswahl(HWND dlg, int liste);
void resnErfassen(HWND dlg);
void resnLoeschen(HWND dlg);
void resndErfassen(HWND dlg);
// A carry-over into a block: its words and values are cleared, then every
// entry found in the block's name list becomes a "mindestens" row with its
// value (selected); an entry that is not there is reported and skipped.
struct resnUebernahmeTyp {
  std::string name;
  double wert = 0;
};
void uebernehmenInBlock(HWND dlg, int nameListe, const std::vector<resnUebernahmeTyp>& eintraege);
// The carry-overs: "A&lt" takes the order chosen in the mixing book,
// "Sta&ndard" the standard recipe chosen in dialog 20600, each fertiliser
// with its share in percent as its value.
void altenAuftragUebernehmen(HWND dlg);
void standardRezeptUebernehmen(HWND dlg);
void planen1(HWND dlg);
void setZeroHS();
void keineLoesung(HWND w);

// The fonts of a dialog's parallel lists: the fixed font for the amounts,
// and for the other lists of a group the dialog's own font made from the
// same metrics, so that every list of the group has rows of one height.
struct listenSchriftenTyp {
  HDC dc = 0;
  HFONT fest = 0;
  HFONT text = 0;
};
void listenSchriftenSetzen(HWND dlg, listenSchriftenTyp& s, std::initializer_list<int> fest,
                           std::initializer_list<int> text);
void listenSchriftenFreigeben(HWND dlg, listenSchriftenTyp& s, std::initializer_list<int> ids);

// Dialog 700: runs with resn.restrNeu; 1 after "&Ende", 0 after "&Abbruch".
int aufrufMI_RESTR(HWND owner);
BOOL MI_RESTRMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
void initRestrDlg(HWND dlg);
void okRestrDlg(HWND dlg);
void abbruchRestrDlg(HWND dlg);
// The amount text of a restriction: 2 decimals, right-justified in 9.
void restrMenge(double wert, char* out, int outLen);

// Dialog 20700: runs on the fertiliser of resn.restrNeu, in the module's
// fertiliser buffer (dumRecord); resn.dumMen holds its amount.
int aufrufMI_RESND(HWND owner);
BOOL MI_RESNDMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
void initResndDlg(HWND dlg);
void updateResndNa(HWND dlg);
void resndRestrErfassen(HWND dlg);
void beendeResndDlg(HWND dlg);
// The fertiliser amount that gives `menge` kg of a nutrient with `anteil`
// percent; 0 when the share is 0.
double mengeAusNaehrstoff(double menge, double anteil);
