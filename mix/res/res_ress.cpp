// Template of the offers dialog 3700, in dialog units. Parallel lists stand
// side by side as one table; only the last of a group carries the scroll
// bar.
#include "mix/res/res_rezept.h"

#include "mix/kornat_ids.h"
#include "platform/win/resource.h"

using namespace qvres;

namespace {

// Builds the offers dialog and registers it under an instance unless its id is already found
// there. The template has a customer line, a table of six parallel lists and three restriction
// blocks, which the helper appends to the same item list before the buttons follow. The helper
// takes ids for the heading and the "kg/ha" label too, so both can be addressed at run time.
void block(std::vector<DialogItem>& items, int x, int nameBreite, int kopfId, const char* kopf,
           int name, int wort, int wert, int kgHa, int y, int hoehe) {
  constexpr int kWort = 46, kWert = 54;
  items.push_back({Static, kopfId, kopf, {x, y, nameBreite + kWort, 10}});
  items.push_back({Static, kgHa, "kg/ha", {x + nameBreite + kWort + 2, y, kWert - 2, 10}});
  items.push_back({ListBox, name, "", {x, y + 10, nameBreite, hoehe}, 0, WS_VSCROLL});
  items.push_back({ListBox, wort, "", {x + nameBreite, y + 10, kWort, hoehe}, 0, WS_VSCROLL});
  items.push_back({ListBox, wert, "", {x + nameBreite + kWort, y + 10, kWert, hoehe}});
}

DialogTemplate angebote() {
  // The six headings share x and width with the lists under them, each column starting where the
  // one before ends: 8, 92, 202, 252, 302, 352. A changed width must be carried through both rows
  // and all columns to the right.
  std::vector<DialogItem> i = {
      {Static, 3701, "Kunde", {8, 8, 26, 10}},
      {DropDownCombo, 3702, "", {36, 6, 270, 96}, CBS_AUTOHSCROLL},
      {Static, 3704, "KdNr.", {316, 8, 26, 10}},
      {DropDownCombo, 3703, "", {344, 6, 90, 96}, CBS_AUTOHSCROLL},
      {Static, 3705, "Datum", {8, 26, 84, 10}},
      {Static, 3706, "Schlag", {92, 26, 110, 10}},
      {Static, 3707, "ha", {202, 26, 50, 10}},
      {Static, 3708, "mult", {252, 26, 50, 10}},
      {Static, 3709, "dt", {302, 26, 50, 10}},
      {Static, 3710, "dt/ha", {352, 26, 50, 10}},
      {ListBox, 3711, "", {8, 36, 84, 84}, 0, WS_VSCROLL},
      {ListBox, 3712, "", {92, 36, 110, 84}, 0, WS_VSCROLL},
      {ListBox, 3713, "", {202, 36, 50, 84}, 0, WS_VSCROLL},
      {ListBox, 3714, "", {252, 36, 50, 84}, 0, WS_VSCROLL},
      {ListBox, 3715, "", {302, 36, 50, 84}, 0, WS_VSCROLL},
      {ListBox, 3716, "", {352, 36, 60, 84}},
      {GroupBox, 3733, "Restriktionen:", {4, 126, 622, 122}},
  };
  // A block is as wide as its name list plus 100, which gives 10 to 206, 210 to 350 and 354 to
  // 624, all within the sides of the group box (4 to 626).
  block(i, 10, 96, 3730, "Düngemittel:", 3718, 3719, 3720, 3727, 138, 104);
  block(i, 210, 40, 3731, "Nährstoffe:", 3721, 3722, 3723, 3728, 138, 104);
  block(i, 354, 170, 3732, "Nährstoff Komp.:", 3724, 3725, 3726, 3729, 138, 104);
  i.push_back({PushButton, 3735, "&Löschen", {4, 254, 60, 14}});
  i.push_back({DefPushButton, 3734, "&Ende", {70, 254, 60, 14}});
  i.push_back({PushButton, 3717, "&Hilfe", {136, 254, 60, 14}});
  return DialogTemplate{DLG_ANGEBOTE, "Angebote", {0, 0, 630, 274}, std::move(i)};
}

}  // namespace

void ressRessourcen(HINSTANCE inst) {
  // One lookup is enough, as this function registers a single template.
  if (qvFindDialog(inst, MAKEINTRESOURCE(DLG_ANGEBOTE)) != nullptr) return;
  qvRegisterDialog(inst, angebote());
}
