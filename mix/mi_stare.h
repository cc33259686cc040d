// Standard recipes: named blends of up to ten fertilisers with their shares
// in percent, in DAT\STARE.BTR. Dialog 20600 "Standardrezepte" lists them,
// shows a recipe's composition, saves the composition under a name and
// deletes recipes. The recipe dialog takes a chosen recipe over; the results
// dialog offers its blend for saving.
#pragma once
#include "mix/mi_mb.h"
#include "platform/win/win.h"
#include "tool/qv_tool.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#pragma pack(push, 1)
struct srTyp {
  char srName[100];              // key 0, unique
  mbDumTyp srDum[MB_DUENGER];    // share in percent; empty name = free slot
};
#pragma pack(pop)
static_assert(sizeof(srTyp) == 480 && offsetof(srTyp, srDum) == 100);

inline constexpr const char* SR_DATEI = "DAT\\STARE.BTR";

// Controls of dialog 20600.
enum : int {
  ID_SR_NAME = 20601, ID_SR_LISTE = 20606, ID_SR_DUENGER = 10402, ID_SR_ANTEIL = 10404,
  ID_SR_SICHERN = 20605, ID_SR_LOESCHEN = 20604, ID_SR_ENDE = 20607, ID_SR_HILFE = 20608,
};

// The composition handed between the results or recipe dialog and 20600.
extern srTyp srRecordNeu;

// Opens the file, creating a missing one on the first attempt of the run.
LPBTR openDbSr(HWND w);
void closeDbSr(HWND w);
std::int16_t createDbSr(HWND w);
void srCreateZaehlerZuruecksetzen();

// Opens the file, runs dialog 20600 and closes the file. Afterwards
// srRecordNeu holds the recipe chosen, saved or deleted last, or the
// composition the dialog was opened with. True when the dialog was left
// with a recipe picked from the list and not saved over or deleted since.
bool aufrufMI_STARE(HWND owner);
BOOL MI_STAREMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
void stareRessourcen(HINSTANCE inst);

// One fertiliser line of a blend: its name and kg/ha.
struct srZeileTyp {
  std::string name;
  double kgHa = 0;
};
// The blend into srRecordNeu: each fertiliser's share of the summed kg/ha in
// percent; lines of one fertiliser add up. More than ten fertilisers: the
// others are left out with a warning.
void schreibenStandard(HWND w, const std::vector<srZeileTyp>& zeilen);
