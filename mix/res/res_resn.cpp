// Templates of the recipe dialog 800 and its helper dialogs 700 and 20700,
// in dialog units. The three lists of a block stand side by side as one
// table; only its last list carries the scroll bar.
#include "mix/res/res_rezept.h"

#include "mix/kornat_ids.h"
#include "platform/win/resource.h"

using namespace qvres;

namespace {

// One restriction block: head, name | word | value lists, "kg/ha" above the
// values.
void block(std::vector<DialogItem>& items, int x, int nameBreite, const char* kopf, int name,
           int wort, int wert, int kgHa, int y, int hoehe) {
  // Fixed widths of the word and value lists, so a block is nameBreite + 100 wide. With x = 4 and
  // nameBreite = 96 the lists start at 4, 100 and 146, and the block ends at 200.
  constexpr int kWort = 46, kWert = 54;
  items.push_back({Static, -1, kopf, {x, y, nameBreite + kWort, 10}});
  // Set 2 units into the value column and made 2 narrower, so it still ends flush with the list
  // below: for the first block 148 + 52 = 200.
  items.push_back({Static, kgHa, "kg/ha", {x + nameBreite + kWort + 2, y, kWert - 2, 10}});
  // The last field names a style to take away: the name and word lists lose their scroll bar here,
  // while the value list below leaves the field out and keeps it.
  items.push_back({ListBox, name, "", {x, y + 10, nameBreite, hoehe}, 0, WS_VSCROLL});
  items.push_back({ListBox, wort, "", {x + nameBreite, y + 10, kWort, hoehe}, 0, WS_VSCROLL});
  items.push_back({ListBox, wert, "", {x + nameBreite + kWort, y + 10, kWert, hoehe}});
}

DialogTemplate rezept() {
  std::vector<DialogItem> i = {
      {GroupBox, -1, "Kunde:", {4, 2, 622, 50}},
      {Static, -1, "Name:", {10, 15, 26, 10}},
      {DropDownCombo, 849, "", {38, 13, 270, 96}, CBS_AUTOHSCROLL},
      {Static, -1, "Kd.Nr.:", {316, 15, 28, 10}},
      {DropDownCombo, 830, "", {346, 13, 90, 96}, CBS_AUTOHSCROLL},
      {PushButton, 834, " &Sichern A.", {480, 12, 66, 14}},
      {PushButton, 829, " Löschen &A.", {552, 12, 66, 14}},
      {Static, -1, "Straße:", {10, 33, 26, 10}},
      {Edit, 832, "", {38, 31, 190, 12}},
      {Static, -1, "Ort:", {236, 33, 18, 10}},
      {Edit, 833, "", {256, 31, 180, 12}},

      {Static, -1, "Schlag:", {8, 60, 28, 10}},
      {Edit, 851, "", {38, 58, 140, 12}},
      {Static, -1, "S.Nr.:", {186, 60, 24, 10}},
      {Edit, 852, "", {212, 58, 40, 12}},
      {Static, -1, "Fläche:", {266, 60, 30, 10}},
      {Edit, 823, "", {298, 58, 44, 12}, ES_RIGHT},
      {Static, -1, "ha", {345, 60, 14, 10}},
      {Static, -1, "Multiplikator:", {372, 60, 52, 10}},
      {Edit, 840, "", {426, 58, 44, 12}, ES_RIGHT},
      {Static, -1, "Gesamt:", {8, 78, 28, 10}},
      {Edit, 842, "", {38, 76, 50, 12}, ES_RIGHT},
      {Static, -1, "dt", {91, 78, 14, 10}},
      {Static, -1, "Gesamt:", {110, 78, 28, 10}},
      {Edit, 845, "", {140, 76, 50, 12}, ES_RIGHT},
      {Static, -1, "dt/ ha", {193, 78, 26, 10}},
      {AutoCheckBox, 836, "&mit Zellbelegung", {266, 76, 84, 12}},
      {AutoCheckBox, 853, "exakt", {372, 76, 50, 12}},
  };
  // Each block's x follows from the width of the one before plus a gap of 8: 4 to 200, 208 to 348,
  // 356 to 626. Widening a name list means moving the blocks to its right, and the last one has
  // only 4 units left in the dialog's 630. The lists run from y = 106 to 260, just above the
  // buttons at 268. The -1 leaves the "kg/ha" labels without an id of their own.
  block(i, 4, 96, "Düngemittel:", 804, 807, 810, -1, 96, 154);
  block(i, 208, 40, "Nährstoffe:", 805, 808, 811, -1, 96, 154);
  block(i, 356, 170, "Nährstoff Komp.:", 806, 809, 812, -1, 96, 154);
  struct Knopf {
    int id;
    const char* text;
    DWORD stil;
  };
  // The array order is the order on screen from left to right. Three buttons, 831, 848 and 821,
  // start disabled and stay so until they are enabled at run time.
  const Knopf knoepfe[] = {
      {819, "Er&fassen", 0},   {820, "Lös&chen", 0},   {841, "Erf. &D.", 0},
      {831, "S&ichern", WS_DISABLED}, {850, "H&olen", 0}, {837, "A&lt", 0},
      {943, "Sta&ndard", 0},   {848, "&Planen", WS_DISABLED}, {821, "&Rechnen", WS_DISABLED},
      {827, "Op&tionen", 0},   {818, "&Ende", 0},      {816, "&Hilfe", 0}};
  int x = 4;
  // Each button is 48 wide with a gap of 4, hence the step of 52. The twelfth starts at 4 + 11 *
  // 52 = 576 and ends at 624; a thirteenth would run past the dialog's width of 630.
  for (const Knopf& k : knoepfe) {
    i.push_back({PushButton, k.id, k.text, {x, 268, 48, 14}, k.stil});
    x += 52;
  }
  return DialogTemplate{DLG_REZEPT, "Restriktionen", {0, 0, 630, 288}, std::move(i)};
}

// WS_GROUP on 703 opens the radio group and on the edit field 701 closes it, so 703 and 705 switch
// each other off; an item put between them joins the group. SS_NOPREFIX makes an "&" in the text
// of 706 show as a character instead of underlining the next one.
DialogTemplate restriktion() {
  return DialogTemplate{DLG_RESTRIKTION, "Restriktion", {0, 0, 220, 80}, {
      {AutoRadioButton, 703, "&mindestens", {8, 8, 64, 12}, WS_GROUP},
      {AutoRadioButton, 705, "&höchstens", {8, 22, 64, 12}},
      {Edit, 701, "", {84, 14, 60, 12}, ES_RIGHT | WS_GROUP},
      {Static, -1, "kg/ha", {148, 16, 30, 10}},
      {Static, 706, "", {8, 40, 204, 10}, SS_NOPREFIX},
      {DefPushButton, 702, "&Ende", {8, 58, 60, 14}, WS_GROUP},
      {PushButton, 708, "&Abbruch", {80, 58, 60, 14}},
      {PushButton, 709, "&Hilfe", {152, 58, 60, 14}}}};
}

// The lists 20705 and 20711 touch at x = 70 and have the same top and height, so their rows line
// up. The radio group runs from 20702 up to the WS_GROUP of button 20719.
DialogTemplate naehrstoffeAusDuenger() {
  return DialogTemplate{DLG_NAEHRSTOFFE_AUS_DUENGER, "Nährstoffe aus Düngemittel", {0, 0, 226, 136}, {
      {Static, -1, "Name", {8, 8, 30, 10}},
      {Static, 20701, "", {40, 8, 180, 10}, SS_NOPREFIX},
      {Static, -1, "Menge", {8, 22, 30, 10}},
      {RightText, 20703, "", {40, 22, 44, 10}},
      {Static, -1, "kg/ha", {88, 22, 30, 10}},
      {GroupBox, -1, "Nährstoffe:", {8, 36, 134, 94}},
      {Static, -1, "kg/ha", {74, 46, 40, 10}},
      {ListBox, 20705, "", {14, 56, 56, 68}, 0, WS_VSCROLL},
      {ListBox, 20711, "", {70, 56, 66, 68}},
      {AutoRadioButton, 20702, "&mindestens", {150, 40, 70, 12}, WS_GROUP},
      {AutoRadioButton, 20704, "höch&stens", {150, 54, 70, 12}},
      {PushButton, 20719, "Er&fassen", {150, 76, 70, 14}, WS_GROUP},
      {DefPushButton, 20718, "&Ende", {150, 94, 70, 14}},
      {PushButton, 20716, "&Hilfe", {150, 112, 70, 14}}}};
}

}  // namespace

// Each of the three calls makes its own check for templates already registered, so one set may be
// registered earlier without holding back the others.
void rezeptRessourcen(HINSTANCE inst) {
  resnRessourcen(inst);
  ergRessourcen(inst);
  ressRessourcen(inst);
}

// Dialog 800 stands for all three templates: once it is found, 700 and 20700 are not registered
// either. The three must therefore be registered together, here.
void resnRessourcen(HINSTANCE inst) {
  if (qvFindDialog(inst, MAKEINTRESOURCE(DLG_REZEPT)) != nullptr) return;
  qvRegisterDialog(inst, rezept());
  qvRegisterDialog(inst, restriktion());
  qvRegisterDialog(inst, naehrstoffeAusDuenger());
}
