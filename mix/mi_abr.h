// The monthly billing: for a chosen period it sums, month by month, the
// decitonnes of each fertiliser that went into the blends of the mixing
// book, and stores one row per month and fertiliser and a row "gesamt" in
// DAT\ABRCHNNG.BTR. Dialog 10700 "Abrechnung" chooses the period, bills it,
// shows the totals and deletes a period's rows or mixing-book entries.
#pragma once
#include "mix/mi_mb.h"
#include "platform/win/win.h"
#include "tool/qv_tool.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#pragma pack(push, 1)
struct abZpTyp {
  char jahr[4];
  char p1;
  char monat[2];
  char term0;
};
struct abTyp {
  abZpTyp abZpStr;     // "YYYY.MM"; key 1, duplicates
  char abDumName[30];  // fertiliser, or "gesamt"; key 0, duplicates
  double abDumMen;     // dt
};
#pragma pack(pop)
static_assert(sizeof(abZpTyp) == 8 && sizeof(abTyp) == 46 && offsetof(abTyp, abDumName) == 8 &&
              offsetof(abTyp, abDumMen) == 38);

inline constexpr const char* AB_DATEI = "DAT\\ABRCHNNG.BTR";

// Controls of dialog 10700.
enum : int {
  ID_AB_JAHR_VON = 10721, ID_AB_JAHR_BIS = 10722, ID_AB_MON_VON = 10701, ID_AB_MON_BIS = 10702,
  ID_AB_T_VON = 10723, ID_AB_T_BIS = 10724, ID_AB_L_MONAT = 10705, ID_AB_L_MENGE = 10706,
  ID_AB_L_DUENGER = 10709, ID_AB_L_DMENGE = 10711, ID_AB_T_LETZTE = 10727,
  ID_AB_KDNR = 10735, ID_AB_NAME = 10736, ID_AB_STRASSE = 10737, ID_AB_ORT = 10738,
  ID_AB_SCHLAG = 10725, ID_AB_DUENGEMI = 10740, ID_AB_KGHA = 10741,
  ID_AB_DRUCKEN_KD = 10715, ID_AB_ABRECHNEN = 10716, ID_AB_LOESCHEN = 10717,
  ID_AB_MONATL = 10720, ID_AB_SUMME = 10726, ID_AB_DRUCKEN_MB = 10719,
  ID_AB_LOESCHEN_MB = 10728, ID_AB_ENDE = 10714, ID_AB_HILFE = 10713,
};

// One fertiliser's decitonnes of the month being billed.
struct abrTyp {
  std::string dum;
  double menge = 0;
};
extern std::vector<abrTyp> abr;
extern abTyp abRecord;
// The period, "YYYY.MM" each, or empty while not chosen.
extern char monatVon[8];
extern char monatBis[8];

// Opens the billing file, creating a missing one on the first attempt of
// the run.
LPBTR openDbAb(HWND w);
void abCreateZaehlerZuruecksetzen();
void closeDbAb(HWND w);
std::int16_t createDbAb(HWND w);

// Opens the address, fertiliser and nutrient files, runs dialog 10700 and
// closes them again.
void aufrufMI_ABR(HWND owner);
BOOL MI_ABRMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
void initAbrDlg(HWND dlg);
// A selection in one of the four period lists.
void abrAuswahlVB(HWND dlg, int liste);
void abrAuswahlMon(HWND dlg, int liste);
void abrAbrechnen(HWND dlg);
// Adds the mixing-book entry m to the month's sums.
void aufSummieren(HWND dlg, const mbTyp& m);
// The sum of fertiliser `name`, added when missing.
abrTyp& abrSucheDum(const std::string& name);
// Writes the month's sums and its total; false when a write failed (it has
// been reported).
bool neuerMonat(HWND dlg, const char* monat);
void updateGesamtMengen(HWND dlg);
void abrLoeschen(HWND dlg);
void abrLoeschenOhneFrage(HWND dlg);
void abrLoeschenMb(HWND dlg);
