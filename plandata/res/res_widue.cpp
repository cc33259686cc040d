// Templates of dialog 2700 "Wirtschaftsdünger" and dialog 2900 "N-Soll -
// Zuschlag Wirtschaftsdünger", in dialog units.
#include "plandata/res/res_feldat.h"

using namespace qvres;

// Describes two manure dialogs as templates of positioned controls. Each builder starts with
// literal items, adds a grid whose rows are computed from a nutrient or month index, and then
// appends the controls that follow the grid in tab order. Keys and names of manures stand in two
// touching lists, so equal rows must belong together. The builders keep no state and return a new
// template at each call.
DialogTemplate feldatDlg2700() {
  std::vector<DialogItem> i = {
      {Static, -1, "Abk.", {6, 4, 44, 10}},
      {Static, -1, "Name", {50, 4, 110, 10}},
      {ListBox, 716, "", {6, 14, 44, 226}, 0, WS_VSCROLL},
      {ListBox, 719, "", {50, 14, 116, 226}},

      {Static, -1, "Abk.", {176, 8, 24, 10}},
      {Edit, 745, "", {202, 6, 56, 12}},
      {Static, -1, "Name", {266, 8, 24, 10}},
      {Edit, 746, "", {292, 6, 176, 12}},
      {Static, -1, "TS [%]", {176, 26, 60, 10}},
      {Edit, 707, "", {238, 24, 40, 12}, ES_RIGHT},
      {Static, -1, "Klärschlamm-TS [%]", {290, 26, 80, 10}},
      {Edit, 2706, "", {372, 24, 40, 12}, ES_RIGHT},
      {Static, -1, "Normale Gabe (cbm)", {176, 42, 70, 10}},
      {Edit, 2701, "", {248, 40, 40, 12}, ES_RIGHT},
      {Static, -1, "LKP Nr", {300, 42, 30, 10}},
      {Edit, 2703, "", {332, 40, 20, 12}},

      {CenterText, -1, "[kg/t bzw. cbm]", {230, 58, 64, 10}},
      {CenterText, -1, "Ausnutzung", {298, 58, 56, 10}},
  };
  const char* zeilen[] = {"N", "NH4-N", "P2O5", "K2O", "MgO", "CaO (bwS)"};
  // Indexed as ids[nutrient][column], with the content first and the utilisation second. Most
  // pairs are consecutive, but MgO has 734 and 740, so the second id cannot be derived from the
  // first.
  const int ids[6][2] = {{724, 725}, {728, 729}, {730, 731}, {732, 733}, {734, 740}, {736, 737}};
  // Edits are 12 high on a pitch of 15, so the sixth row ends at 157, above the box that starts at
  // 162. A seventh row would overlap that box.
  for (int z = 0; z < 6; ++z) {
    i.push_back({Static, -1, zeilen[z], {176, 72 + 15 * z, 50, 10}});
    i.push_back({Edit, ids[z][0], "", {236, 70 + 15 * z, 52, 12}, ES_RIGHT});
    i.push_back({Edit, ids[z][1], "", {300, 70 + 15 * z, 52, 12}, ES_RIGHT});
  }
  // Combo 705 and edits 741 and 742 stand over lists 714, 743 and 744, column for column, as the
  // input line of that table.
  std::vector<DialogItem> rest = {
      {GroupBox, -1, "Weitere Nährstoffe", {176, 162, 292, 82}},
      {DropListCombo, 705, "", {182, 174, 52, 80}},
      {Edit, 741, "", {236, 174, 52, 12}, ES_RIGHT},
      {Edit, 742, "", {300, 174, 52, 12}, ES_RIGHT},
      {PushButton, 739, "H&inzufügen", {392, 172, 68, 14}},
      {PushButton, 703, "E&ntfernen", {392, 190, 68, 14}},
      {ListBox, 714, "", {182, 190, 52, 50}, 0, WS_VSCROLL},
      {ListBox, 743, "", {236, 190, 64, 50}, 0, WS_VSCROLL},
      {ListBox, 744, "", {300, 190, 64, 50}},

      {Static, -1, "Preis", {176, 252, 90, 10}},
      {Edit, 2708, "", {300, 250, 52, 12}, ES_RIGHT},
      {Static, -1, "Transportkosten [DM/km+cbm]", {176, 268, 120, 10}},
      {Edit, 2710, "", {300, 266, 52, 12}, ES_RIGHT},
      {Static, -1, "Mindestmenge (cbm/ha)", {176, 284, 120, 10}},
      {Edit, 2712, "", {300, 282, 52, 12}, ES_RIGHT},
      {PushButton, 726, "&Sichern", {6, 302, 60, 14}},
      {PushButton, 704, "&Löschen", {72, 302, 60, 14}},
      {PushButton, 727, "&Hilfe", {342, 302, 60, 14}},
      {PushButton, 1, "&Ende", {408, 302, 60, 14}},
  };
  i.insert(i.end(), rest.begin(), rest.end());
  return DialogTemplate{2700, "Wirtschaftsdünger", {0, 0, 474, 322}, std::move(i)};
}

DialogTemplate feldatDlg2900() {
  std::vector<DialogItem> i = {
      {Static, -1, "&Fruchtart", {6, 6, 60, 10}},
      {DropListCombo, 2902, "", {6, 16, 150, 120}},
      {Static, -1, "Fruchtarten mit Daten:", {6, 34, 150, 10}},
      {ListBox, 2901, "", {6, 44, 150, 62}},
      {Static, -1, "Übernehmen von:", {6, 110, 80, 10}},
      {DropListCombo, 2906, "", {6, 120, 110, 120}},
      {PushButton, 2905, "Ü&bernehmen", {118, 119, 56, 14}},

      {Static, -1, "Abk.", {6, 140, 22, 10}},
      {Edit, 2773, "", {28, 138, 44, 12}},
      {Static, -1, "Name", {76, 140, 22, 10}},
      {Edit, 2770, "", {98, 138, 76, 12}, WS_DISABLED},
      {Static, -1, "Alle Wirtschaftsdünger:", {6, 156, 120, 10}},
      {ListBox, 2903, "", {6, 166, 44, 64}, 0, WS_VSCROLL},
      {ListBox, 2904, "", {50, 166, 124, 64}},
      {Static, -1, "Mit Daten für die Fruchtart:", {6, 234, 120, 10}},
      {ListBox, 2908, "", {6, 244, 44, 54}, 0, WS_VSCROLL},
      {ListBox, 2907, "", {50, 244, 124, 54}},

      {GroupBox, -1, "N-Ausnutzung [%]", {184, 4, 290, 274}},
      {CenterText, -1, "vor Proben.", {240, 16, 86, 10}},
      {CenterText, -1, "nach Proben.", {332, 16, 86, 10}},
      {CenterText, -1, "1. Gabe", {240, 26, 40, 10}},
      {CenterText, -1, "2. Gabe", {286, 26, 40, 10}},
      {CenterText, -1, "1. Gabe", {332, 26, 40, 10}},
      {CenterText, -1, "2. Gabe", {378, 26, 40, 10}},
      {CenterText, -1, "Max. Gabe", {426, 26, 46, 10}},
  };
  // The character after & is the Alt shortcut: digits 1 to 9, then 0 for October and letters for
  // the last two months, because a shortcut is a single character. They must stay distinct from
  // the letters F, b, S, L, H and E used by the other controls.
  const char* monate[] = {"&1 Jan.",  "&2 Feb.", "&3 März", "&4 April", "&5 Mai",  "&6 Juni",
                          "&7 Juli",  "&8 Aug.", "&9 Sep.", "&0 Okt.",  "&Nov.",   "&Dez."};
  for (int m = 0; m < 12; ++m) {
    const int y = 38 + 19 * m;
    i.push_back({Static, -1, monate[m], {190, y + 2, 42, 10}});
    // January breaks the pattern with 2702, 2705, 2706 and 2707. From February on, a month starts
    // at 2710 + 5 * m and takes four ids in a row: February has 2715 to 2718, December 2765 to
    // 2768. The highest stays below 2770, the id of the name edit.
    const int erste = m == 0 ? 2702 : 2710 + 5 * m;
    const int ids[4] = {erste, m == 0 ? 2705 : erste + 1, m == 0 ? 2706 : erste + 2,
                        m == 0 ? 2707 : erste + 3};
    for (int c = 0; c < 4; ++c)
      i.push_back({Edit, ids[c], "", {240 + 46 * c, y, 40, 12}, ES_RIGHT});
    // The maximum dose has a series of its own, from 2911 for January to 2922 for December, above
    // the list ids that end at 2908.
    i.push_back({Edit, 2911 + m, "", {430, y, 38, 12}, ES_RIGHT});
  }
  std::vector<DialogItem> rest = {
      {PushButton, 2774, "&Sichern", {184, 286, 60, 14}},
      {PushButton, 2775, "&Löschen", {250, 286, 60, 14}},
      {PushButton, 727, "&Hilfe", {348, 286, 60, 14}},
      {PushButton, 1, "&Ende", {414, 286, 60, 14}},
  };
  i.insert(i.end(), rest.begin(), rest.end());
  return DialogTemplate{2900, "N-Soll - Zuschlag Wirtschaftsdünger", {0, 0, 480, 306}, std::move(i)};
}
