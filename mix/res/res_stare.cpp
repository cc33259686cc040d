// Template of the standard-recipe dialog 20600, in dialog units.
#include "mix/mi_stare.h"
#include "mix/kornat_ids.h"
#include "platform/win/resource.h"

using namespace qvres;

namespace {

// Builds the standard-recipe dialog and registers it under an instance if its id is not found
// there yet. A sorted list of names stands on the left, and on the right two touching lists form
// one table of fertilizers and percentages.
DialogTemplate standardrezepte() {
  // Only the name list is sorted. The two table lists must stay unsorted, since their rows belong
  // together by index.
  std::vector<DialogItem> i = {
      {Static, 20602, "Name:", {8, 10, 30, 10}},
      {Edit, ID_SR_NAME, "", {40, 8, 268, 12}},
      {Static, 20603, "Standardrezepte:", {8, 28, 120, 10}},
      {SortedListBox, ID_SR_LISTE, "", {8, 38, 120, 124}},
      {GroupBox, 20609, "Düngemittel:", {136, 26, 172, 136}},
      {Static, 20610, "%", {248, 38, 40, 10}},
      {ListBox, ID_SR_DUENGER, "", {142, 48, 106, 108}, 0, WS_VSCROLL},
      {ListBox, ID_SR_ANTEIL, "", {248, 48, 54, 108}},
      {PushButton, ID_SR_SICHERN, "&Sichern", {8, 170, 68, 14}},
      {PushButton, ID_SR_LOESCHEN, "&Löschen", {84, 170, 68, 14}},
      {DefPushButton, ID_SR_ENDE, "&Ende", {160, 170, 68, 14}},
      {PushButton, ID_SR_HILFE, "&Hillfe", {240, 170, 68, 14}},
  };
  return DialogTemplate{DLG_STANDARDREZEPTE, "Standardrezepte", {0, 0, 316, 192}, std::move(i)};
}

}  // namespace

void stareRessourcen(HINSTANCE inst) {
  if (qvFindDialog(inst, MAKEINTRESOURCE(DLG_STANDARDREZEPTE)) != nullptr) return;
  qvRegisterDialog(inst, standardrezepte());
}
