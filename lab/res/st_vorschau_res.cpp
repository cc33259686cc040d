// Template of the print preview 4700, in dialog units: the page on the left,
// the page count and the buttons on the right.
#include "lab/st_vorschau.h"
#include "platform/win/resource.h"

using namespace qvres;

void stVorschauRessourcen(HINSTANCE inst) {
  if (qvFindDialog(inst, MAKEINTRESOURCE(DLG_ST_VORSCHAU)) != nullptr) return;
  std::vector<DialogItem> i = {
      {CenterText, ID_VS_SEITE, "", {236, 8, 60, 10}},
      {PushButton, ID_VS_ZURUECK, "&Zurück", {236, 24, 60, 14}},
      {PushButton, ID_VS_VOR, "&Vor", {236, 42, 60, 14}},
      {PushButton, ID_VS_DRUCKEN, "&Drucken", {236, 68, 60, 14}},
      {DefPushButton, ID_VS_ENDE, "&Ende", {236, 86, 60, 14}},
  };
  qvRegisterDialog(inst, DialogTemplate{DLG_ST_VORSCHAU, "Vorschau", {0, 0, 304, 316}, std::move(i)});
}
