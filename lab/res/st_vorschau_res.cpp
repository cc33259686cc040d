// Template of the print preview 4700, in dialog units: the page on the left,
// the page count and the buttons on the right.
#include "lab/st_vorschau.h"
#include "platform/win/resource.h"

using namespace qvres;

void stVorschauRessourcen(HINSTANCE inst) {
  if (qvFindDialog(inst, MAKEINTRESOURCE(DLG_ST_VORSCHAU)) != nullptr) return;
  std::vector<DialogItem> i = {
      {CenterText, ID_VS_SEITE, "", {342, 8, 60, 10}},
      {PushButton, ID_VS_ZURUECK, "&Zurück", {342, 24, 60, 14}},
      {PushButton, ID_VS_VOR, "&Vor", {342, 42, 60, 14}},
      {PushButton, ID_VS_DRUCKEN, "&Drucken", {342, 68, 60, 14}},
      {DefPushButton, ID_VS_ENDE, "&Ende", {342, 86, 60, 14}},
  };
  qvRegisterDialog(inst, DialogTemplate{DLG_ST_VORSCHAU, "Vorschau", {0, 0, 410, 472}, std::move(i)});
}
