// Template of the price-finding dialog 20500, in dialog units: three
// columns of prices, per dt and per ha, and the factor below.
#include "mix/mi_pfind.h"
#include "mix/kornat_ids.h"
#include "platform/win/resource.h"

using namespace qvres;

namespace {

// Builds the price dialog as a list of controls and registers it under the given instance, once.
// The registering function first looks the dialog id up and builds the template only when nothing
// is found. Labels that are never addressed carry -1; the price, input and button controls carry
// ids.
DialogTemplate preisfindung() {
  std::vector<DialogItem> i = {
      {Static, -1, "Einkaufs- preis:", {44, 6, 56, 20}},
      {Static, -1, "Verkaufs- preis:", {104, 6, 56, 20}},
      {Static, -1, "Neu:", {164, 16, 56, 10}},
      {Static, -1, "DM/dt:", {6, 30, 36, 10}},
      {Static, -1, "DM/ha:", {6, 46, 36, 10}},
      {RightText, ID_PF_NETTO_DT, "", {44, 30, 52, 10}},
      {RightText, ID_PF_NETTO_HA, "", {44, 46, 52, 10}},
      {RightText, ID_PF_BRUTTO_DT, "", {104, 30, 52, 10}},
      {RightText, ID_PF_BRUTTO_HA, "", {104, 46, 52, 10}},
      {Edit, ID_PF_NEU_DT, "", {164, 28, 56, 12}, ES_RIGHT},
      {RightText, ID_PF_NEU_HA, "", {164, 46, 52, 10}},
      {Static, -1, "Faktor:", {104, 66, 56, 10}},
      {Edit, ID_PF_FAKTOR, "", {164, 64, 56, 12}, ES_RIGHT},
      {PushButton, ID_PF_VORSCHLAG, "&Vorschlag", {6, 88, 50, 14}},
      {DefPushButton, ID_PF_ENDE, "&Ende", {60, 88, 50, 14}},
      {PushButton, ID_PF_ABBRUCH, "&Abbruch", {114, 88, 50, 14}},
      {PushButton, ID_PF_HILFE, "&Hilfe", {168, 88, 52, 14}},
  };
  // The rectangle must enclose the items: the widest reach x = 220 of 228, the buttons y = 102 of
  // 108. The list is moved, so i must not be used afterwards.
  return DialogTemplate{DLG_PREISFINDUNG, "Preisfindung", {0, 0, 228, 108}, std::move(i)};
}

}  // namespace

void pfindRessourcen(HINSTANCE inst) {
  if (qvFindDialog(inst, MAKEINTRESOURCE(DLG_PREISFINDUNG)) != nullptr) return;
  qvRegisterDialog(inst, preisfindung());
}
