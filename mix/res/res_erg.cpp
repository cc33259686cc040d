// Template of the results dialog 900, in dialog units. The four lists of a
// group stand side by side as one table; only the last carries the scroll
// bar.
#include "mix/res/res_rezept.h"

#include "mix/kornat_ids.h"
#include "platform/win/resource.h"

using namespace qvres;

namespace {

// Describes the results dialog as one list of controls and registers it once per instance. Fixed
// items come first: two tables made of list boxes and a row of boxes with single figures; a loop
// then appends the buttons from a small table. Controls with an id are there for the dialog's code
// to fill or read, while captions carry -1 because nothing needs to address them.
DialogTemplate ergebnisse() {
  // Column edges meet exactly: the fertiliser lists start at 10, 36, 136 and 206 and end at 282,
  // the component lists run from 298 to 638. Changing one width moves all lists to its right and
  // their headings. Top and height must stay equal, or the rows no longer line up. The last value
  // of a list item is a style taken away; a list without its bar has to be scrolled by the
  // dialog's code together with its neighbours.
  std::vector<DialogItem> i = {
      {Static, -1, "für:", {8, 6, 18, 10}},
      {RightText, 823, "", {26, 6, 44, 10}},
      {Static, -1, "ha", {74, 6, 14, 10}},

      {GroupBox, -1, "Düngemittel:", {4, 18, 284, 174}},
      {Static, -1, "Zelle", {10, 30, 24, 10}},
      {Static, -1, "Name:", {36, 30, 60, 10}},
      {Static, -1, "Menge [kg/ha]", {136, 30, 56, 10}},
      {Static, -1, "Drehz. [U/Min]", {216, 30, 64, 10}},
      {ListBox, 901, "", {10, 40, 26, 146}, 0, WS_VSCROLL},
      {ListBox, 902, "", {36, 40, 100, 146}, 0, WS_VSCROLL},
      {ListBox, 903, "", {136, 40, 70, 146}, 0, WS_VSCROLL},
      {ListBox, 904, "", {206, 40, 76, 146}},

      {GroupBox, -1, "Komponenten:", {292, 18, 352, 174}},
      {Static, -1, "Name", {298, 30, 60, 10}},
      {Static, -1, "Menge [kg/ha]", {470, 30, 54, 10}},
      {Static, -1, "Menge [%]", {528, 30, 44, 10}},
      {Static, -1, "Preis [DM/kg]", {582, 30, 56, 10}},
      {ListBox, 909, "", {298, 40, 168, 146}, 0, WS_VSCROLL},
      {ListBox, 911, "", {466, 40, 58, 146}, 0, WS_VSCROLL},
      {ListBox, 935, "", {524, 40, 48, 146}, 0, WS_VSCROLL},
      {ListBox, 916, "", {572, 40, 66, 146}},

      {GroupBox, -1, "Menge:", {4, 196, 104, 42}},
      {RightText, 914, "", {10, 208, 60, 10}},
      {Static, -1, "dt", {74, 208, 30, 10}},
      {RightText, 917, "", {10, 222, 60, 10}},
      {Static, -1, "dt/ha", {74, 222, 30, 10}},
      {GroupBox, -1, "Preis:", {112, 196, 110, 42}},
      {RightText, 920, "", {118, 208, 60, 10}},
      {Static, -1, "DM/ha", {182, 208, 36, 10}},
      {RightText, 923, "", {118, 222, 60, 10}},
      {Static, -1, "DM/dt", {182, 222, 36, 10}},
      {GroupBox, -1, "Dichte:", {226, 196, 84, 42}},
      {RightText, 930, "", {232, 208, 40, 10}},
      {Static, -1, "kg/l", {276, 208, 30, 10}},
      {GroupBox, -1, "Zeit:", {314, 196, 84, 42}},
      {RightText, 933, "", {320, 208, 40, 10}},
      {Static, -1, "min", {364, 208, 30, 10}},
      {GroupBox, -1, "Durchfluß:", {402, 196, 100, 42}},
      {RightText, 944, "", {408, 208, 50, 10}},
      {Static, -1, "kg/min", {462, 208, 36, 10}},
      {GroupBox, -1, "Chargen je:", {506, 196, 138, 42}},
      {Edit, 951, "", {512, 206, 50, 12}, ES_RIGHT},
      {Static, -1, "dt", {566, 208, 20, 10}},
      {AutoCheckBox, 947, "gleichmäßig", {512, 222, 80, 12}},
  };
  // One button of the bottom row; position and size come from the loop. `ohne` goes to the place
  // where the lists above name the style they do without, and 0 takes nothing away.
  struct Knopf {
    int id;
    const char* text;
    Kind art;
    DWORD ohne;
  };
  // The order here is the order from left to right. The letters marked with & differ across all
  // nine, and one entry is the default button that Enter presses, "P&apiere".
  const Knopf knoepfe[] = {
      {937, "&Sichern", PushButton, 0},     {927, "&Rezept", PushButton, 0},
      {928, "&Dekl.", PushButton, 0},       {940, "P&apiere", DefPushButton, 0},
      {938, "Auf&teilen", PushButton, 0},   {943, "Sta&ndard", PushButton, 0},
      {926, "&Ende", PushButton, 0},        {925, "&Hilfe", PushButton, 0},
      {942, "&Preisfindung", PushButton, 0}};
  int x = 4;
  // Each button is 66 wide with a gap of 5. The ninth starts at 4 + 8 * 71 = 572 and ends at 638
  // of 648, so a tenth does not fit without a wider dialog or narrower buttons.
  for (const Knopf& k : knoepfe) {
    i.push_back({k.art, k.id, k.text, {x, 244, 66, 14}, 0, k.ohne});
    x += 71;
  }
  return DialogTemplate{DLG_ERGEBNISSE, "Ergebnisse", {0, 0, 648, 264}, std::move(i)};
}

}  // namespace

void ergRessourcen(HINSTANCE inst) {
  // A second call for the same instance ends here, so callers may ask for the template each time
  // before they open the dialog.
  if (qvFindDialog(inst, MAKEINTRESOURCE(DLG_ERGEBNISSE)) != nullptr) return;
  qvRegisterDialog(inst, ergebnisse());
}
