// Templates of dialog 3300 "Hierarchie der Fruchtarten" and dialog 2600
// "Fruchtarten", in dialog units. The lists of a parallel group stand side
// by side as one table; only the last carries the scroll bar.
#include "plandata/res/res_feldat.h"

using namespace qvres;

// Describes two crop dialogs as templates of positioned controls. Crop keys and names stand in
// separate list boxes placed edge to edge, so row n of one must belong to row n of the other, and
// code that fills or scrolls one has to treat its neighbour alike. Dialog 2600 puts a computed
// nutrient grid between two literal blocks of items, while dialog 3300 is one literal block. Some
// ids occur in both dialogs for different controls, so an id means something only together with
// its dialog.
DialogTemplate feldatDlg3300() {
  // For subordinate and superordinate crops alike, the multiple-selection pair offers crops and
  // the pair to its right holds the chosen ones. WS_VSCROLL stands in the sixth value of an item,
  // not in the fifth, which takes styles such as ES_RIGHT; the last list of a group leaves it out.
  // The two save buttons use different Alt letters, i for the names and S for the hierarchy.
  std::vector<DialogItem> i = {
      {Static, -1, "Abk.", {6, 4, 50, 10}},
      {Static, -1, "Fruchtart", {56, 4, 120, 10}},
      {ListBox, 3301, "", {6, 14, 50, 150}, 0, WS_VSCROLL},
      {ListBox, 3302, "", {56, 14, 124, 150}},

      {GroupBox, -1, "Fruchtart Namen", {6, 168, 174, 82}},
      {Static, -1, "Abk.:", {12, 182, 32, 10}},
      {Edit, 3303, "", {46, 180, 60, 12}},
      {Static, -1, "Name:", {12, 198, 32, 10}},
      {Edit, 3304, "", {46, 196, 128, 12}},
      {Static, -1, "LKP Abk:", {12, 214, 34, 10}},
      {Edit, 3308, "", {46, 212, 24, 12}},
      {Static, -1, "Daten vorhanden:", {80, 214, 62, 10}},
      {Static, 3325, "", {144, 214, 30, 10}},
      {PushButton, 3306, "S&ichern", {12, 230, 60, 14}},
      {PushButton, 3307, "&Löschen", {80, 230, 60, 14}},

      {Static, -1, "Untergeordnete:", {188, 4, 150, 10}},
      {MultiListBox, 3311, "", {188, 14, 46, 88}, 0, WS_VSCROLL},
      {MultiListBox, 3312, "", {234, 14, 110, 88}},
      {Static, -1, "ausgewählt:", {352, 4, 150, 10}},
      {ListBox, 3310, "", {352, 14, 46, 88}, 0, WS_VSCROLL},
      {ListBox, 3313, "", {398, 14, 110, 88}},
      {Static, -1, "Übergeordnete:", {188, 108, 150, 10}},
      {MultiListBox, 3318, "", {188, 118, 46, 88}, 0, WS_VSCROLL},
      {MultiListBox, 3319, "", {234, 118, 110, 88}},
      {Static, -1, "ausgewählt:", {352, 108, 150, 10}},
      {ListBox, 3320, "", {352, 118, 46, 88}, 0, WS_VSCROLL},
      {ListBox, 3321, "", {398, 118, 110, 88}},
      {PushButton, 3314, "&Sichern", {188, 212, 60, 14}},
      {Static, -1, "(Hierarchie)", {252, 214, 60, 10}},

      {GroupBox, -1, "Fruchtarten drucken", {188, 232, 320, 46}},
      {AutoCheckBox, 2610, "Hierarchie", {194, 244, 62, 12}},
      {AutoCheckBox, 2611, "Daten", {258, 244, 50, 12}},
      {AutoCheckBox, 2613, "N: Sollwerte", {312, 244, 66, 12}},
      {AutoCheckBox, 2614, "N: Zuschläge", {382, 244, 66, 12}},
      {AutoCheckBox, 2618, "N-Vf Zuschläge", {194, 260, 70, 12}},
      {AutoCheckBox, 2616, "N: Wirtschaftsdünger", {266, 260, 90, 12}},
      {AutoCheckBox, 2617, "N: Verrechnung", {358, 260, 76, 12}},
      {PushButton, 2609, "&Drucken", {448, 258, 54, 14}},

      {PushButton, 3322, "&Hilfe", {384, 286, 60, 14}},
      {DefPushButton, 3323, "&Ende", {448, 286, 60, 14}},
  };
  // The end button has id 3323 here and not 1 as in dialog 2600, so a handler has to give ddEnde
  // the id of its own dialog.
  return DialogTemplate{3300, "Hierarchie der Fruchtarten", {0, 0, 514, 306}, std::move(i)};
}

DialogTemplate feldatDlg2600() {
  // The name edit 612 and the two buttons for extra nutrients start disabled, so dialog code has
  // to enable them before they react. Ids 2614, 2617 and 2618 are edits for sowing and harvest
  // here, but check boxes in dialog 3300.
  std::vector<DialogItem> i = {
      {Static, -1, "Alle Fruchtarten:", {6, 4, 150, 10}},
      {ListBox, 2606, "", {6, 14, 40, 124}, 0, WS_VSCROLL},
      {ListBox, 2607, "", {46, 14, 112, 124}},
      {Static, -1, "Fruchtarten mit Daten:", {6, 144, 150, 10}},
      {ListBox, 2604, "", {6, 154, 40, 124}, 0, WS_VSCROLL},
      {ListBox, 2605, "", {46, 154, 112, 124}},

      {Static, -1, "Abk.", {166, 8, 30, 10}},
      {Edit, 610, "", {198, 6, 50, 12}},
      {Static, -1, "Name", {256, 8, 24, 10}},
      {Edit, 612, "", {282, 6, 182, 12}, WS_DISABLED},
      {Static, -1, "Ertrag [Einh/ha]", {166, 26, 70, 10}},
      {Edit, 606, "", {238, 24, 44, 12}, ES_RIGHT},
      {Static, -1, "Einheit:", {290, 26, 40, 10}},
      {DropListCombo, 624, "", {334, 24, 50, 60}},
      {AutoCheckBox, 641, "&Abfuhr", {396, 24, 60, 12}},
      {Static, -1, "Faktor Ertrag2", {166, 42, 70, 10}},
      {Edit, 609, "", {238, 40, 44, 12}, ES_RIGHT},
      {Static, -1, "Frucht Typ:", {290, 42, 44, 10}},
      {DropListCombo, 625, "", {334, 40, 60, 110}},
      {AutoCheckBox, 2612, "Anzeigen", {396, 40, 60, 12}},

      {GroupBox, -1, "Gruppen", {166, 58, 120, 50}},
      {AutoCheckBox, 2601, "A&ckerbau", {172, 70, 100, 12}},
      {AutoCheckBox, 2602, "&Grünland", {172, 82, 100, 12}},
      {AutoCheckBox, 2608, "&Zwischenfrucht", {172, 94, 100, 12}},
      {GroupBox, -1, "", {292, 58, 172, 50}},
      {Static, -1, "Saat", {326, 66, 50, 10}},
      {Static, -1, "Ernte", {386, 66, 50, 10}},
      {Static, -1, "HF", {300, 78, 20, 10}},
      {Edit, 2614, "", {324, 76, 54, 12}},
      {Edit, 2615, "", {384, 76, 54, 12}},
      {Static, -1, "ZF", {300, 94, 20, 10}},
      {Edit, 2617, "", {324, 92, 54, 12}},
      {Edit, 2618, "", {384, 92, 54, 12}},

      {Static, -1, "[kg/Einheit]", {166, 116, 60, 10}},
      {CenterText, -1, "Bedarf", {230, 112, 56, 10}},
      {CenterText, -1, "Ertrag", {230, 121, 56, 10}},
      {CenterText, -1, "Gehalt", {292, 112, 56, 10}},
      {CenterText, -1, "Ertrag", {292, 121, 56, 10}},
      {CenterText, -1, "Gehalt", {354, 112, 56, 10}},
      {CenterText, -1, "Ertrag 2", {354, 121, 56, 10}},
  };
  const char* zeilen[] = {"N", "P2O5", "K2O", "MgO"};
  // Indexed as spalten[column][row], in the order demand, content, content of the second yield;
  // the rows follow zeilen. The ids have gaps, so they are listed one by one.
  const int spalten[3][4] = {{615, 616, 617, 618}, {620, 626, 628, 629}, {637, 638, 639, 640}};
  for (int z = 0; z < 4; ++z) {
    i.push_back({Static, -1, zeilen[z], {172, 134 + 15 * z, 50, 10}});
    // Rows are filled from left to right, so Tab crosses the three values of a nutrient first. The
    // third column lands at 230 + 62 * 2 = 354, under a heading whose position is a fixed number
    // above; change both together.
    for (int s = 0; s < 3; ++s)
      i.push_back({Edit, spalten[s][z], "", {230 + 62 * s, 132 + 15 * z, 56, 12}, ES_RIGHT});
  }
  // Combo 630 accepts typed text, unlike the drop-down lists higher up in this dialog. The four
  // lists under it form one table, 52 units per column from 172 to 380, and the row index is what
  // links a name to its values.
  std::vector<DialogItem> rest = {
      {GroupBox, -1, "Zusätzliche Nährstoffe", {166, 196, 298, 84}},
      {DropDownCombo, 630, "", {172, 208, 52, 80}},
      {Edit, 646, "", {226, 208, 50, 12}, ES_RIGHT},
      {Edit, 647, "", {278, 208, 50, 12}, ES_RIGHT},
      {Edit, 648, "", {330, 208, 50, 12}, ES_RIGHT},
      {PushButton, 619, "H&inzufügen", {390, 206, 68, 14}, WS_DISABLED},
      {PushButton, 636, "E&ntfernen", {390, 224, 68, 14}, WS_DISABLED},
      {ListBox, 633, "", {172, 224, 52, 52}, 0, WS_VSCROLL},
      {ListBox, 649, "", {224, 224, 52, 52}, 0, WS_VSCROLL},
      {ListBox, 650, "", {276, 224, 52, 52}, 0, WS_VSCROLL},
      {ListBox, 643, "", {328, 224, 52, 52}},
      {Static, -1, "Maximaler N-Anteil aus Wirtschaftsdünger", {166, 288, 156, 10}},
      {Edit, 2621, "", {324, 286, 44, 12}, ES_RIGHT},
      {AutoCheckBox, 2619, "PUV verboten", {384, 286, 76, 12}},
      {PushButton, 623, "&Sichern", {166, 306, 60, 14}},
      {PushButton, 611, "&Löschen", {232, 306, 60, 14}},
      {PushButton, 627, "&Hilfe", {338, 306, 60, 14}},
      {PushButton, 1, "&Ende", {404, 306, 60, 14}},
  };
  i.insert(i.end(), rest.begin(), rest.end());
  return DialogTemplate{2600, "Fruchtarten", {0, 0, 470, 326}, std::move(i)};
}
