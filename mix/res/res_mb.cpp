// Templates of the mixing-book dialog 10400 "Misch Buch" and the billing
// dialog 10700 "Abrechnung", in dialog units. The lists of a parallel group
// stand side by side as one table; only the last carries the scroll bar.
#include "mix/mi_mbdlg.h"

#include "mix/kornat_ids.h"
#include "platform/win/resource.h"

using namespace qvres;

namespace {

// Builds the templates of the mixing book and the billing dialog and registers both in one go.
// Each function collects its controls in a vector, fixed positions in dialog units, and moves it
// into the template; the mixing book gets its buttons from a table and a loop. The ids are written
// as plain numbers, so a change here has to be repeated in the code that handles the dialog.
DialogTemplate mischbuch() {
  // The fields at y = 134 continue the columns above them: the chosen entry appears below its
  // lists, and the last two columns, actual amount and delivery note number, are edit fields. The
  // lists meet edge to edge from 6 to 462, so a new width shifts the fields below too. 10402 and
  // 10404 are also the numbers of the fertiliser and share lists in dialog 20600. WS_GROUP on the
  // first radio button starts the group; a plain RadioButton does not move the mark by itself, the
  // dialog's code does.
  std::vector<DialogItem> i = {
      {Static, -1, "Zeitpunkt", {6, 6, 80, 10}},
      {Static, -1, "Empfänger", {86, 6, 104, 10}},
      {Static, -1, "Kd.Nr.", {190, 6, 50, 10}},
      {Static, -1, "theoret. Menge [kg]", {240, 6, 80, 10}},
      {Static, -1, "tats. Menge [kg]", {320, 6, 70, 10}},
      {Static, -1, "Lieferschein Nr.", {390, 6, 72, 10}},
      {ListBox, 10401, "", {6, 16, 80, 112}, 0, WS_VSCROLL},
      {ListBox, 10403, "", {86, 16, 104, 112}, 0, WS_VSCROLL},
      {ListBox, 10414, "", {190, 16, 50, 112}, 0, WS_VSCROLL},
      {ListBox, 10415, "", {240, 16, 80, 112}, 0, WS_VSCROLL},
      {ListBox, 10420, "", {320, 16, 70, 112}, 0, WS_VSCROLL},
      {ListBox, 10422, "", {390, 16, 72, 112}},

      {Static, 10424, "", {6, 134, 80, 10}},
      {Static, 10425, "", {86, 134, 104, 10}},
      {Static, 10426, "", {190, 134, 50, 10}},
      {RightText, 10427, "", {240, 134, 72, 10}},
      {Edit, 10410, "", {320, 132, 70, 12}, ES_RIGHT},
      {Edit, 10412, "", {390, 132, 72, 12}},

      {GroupBox, -1, "Düngemittel:", {6, 150, 200, 92}},
      {ListBox, 10402, "", {12, 162, 140, 74}, 0, WS_VSCROLL},
      {ListBox, 10404, "", {152, 162, 40, 74}},
      {Static, -1, "%", {194, 164, 10, 10}},
      {Static, -1, "Menge [kg/ha] :", {214, 154, 62, 10}},
      {RightText, 10438, "", {276, 154, 50, 10}},
      {Static, -1, "Schlag:", {214, 168, 32, 10}},
      {Static, 10439, "", {246, 168, 140, 10}},

      {GroupBox, -1, "Anzeigen", {214, 184, 248, 28}},
      {RadioButton, 10430, "Alle", {220, 196, 40, 12}, WS_GROUP},
      {RadioButton, 10431, "Fehlende", {262, 196, 56, 12}},
      {RadioButton, 10432, "Feh.tats.Men", {320, 196, 66, 12}},
      {RadioButton, 10434, "Feh.LS-Nr.", {390, 196, 66, 12}},
  };
  struct Knopf {
    int id;
    const char* text;
    Kind art;
  };
  // Enter presses the default button, "&Ende", and so neither deletes nor bills anything. The
  // order is the order on the screen.
  const Knopf knoepfe[] = {
      {10428, "&Sichern", PushButton}, {10407, "&Löschen", PushButton},
      {10409, "&Vor", PushButton},     {10408, "&Zurück", PushButton},
      {10429, "&Abrechnen", PushButton}, {10406, "&Ende", DefPushButton},
      {10405, "&Hilfe", PushButton}};
  int x = 6;
  // Seven buttons of 60 with a gap of 6: the last starts at 6 + 6 * 66 = 402 and ends at 462,
  // flush with the right edge of the lists.
  for (const Knopf& k : knoepfe) {
    i.push_back({k.art, k.id, k.text, {x, 248, 60, 14}});
    x += 66;
  }
  return DialogTemplate{DLG_MISCHBUCH, "Misch Buch", {0, 0, 468, 268}, std::move(i)};
}

// Picks a span of years and months at the top left, shows the amounts to its right, and has
// customer, billing and mixing book below. The left list of each pair is the start and the right
// one the end, as the "von:" and "bis:" texts beneath them say.
DialogTemplate abrechnung() {
  // The year and month lists sort by text, where "10" comes before "2" but after "02"; the
  // position of an entry therefore has to be taken from the list, not from the order of filling.
  // The paired lists for amounts are unsorted on purpose of their rows: sorting one would tear
  // name and amount apart. The height 80 of the combo boxes includes the opened list, so the
  // closed fields do not cover the edits below. Buttons with like captions differ in id and marked
  // letter, as "&Löschen" and "Lös&chen".
  std::vector<DialogItem> i = {
      {GroupBox, -1, "Jahr:", {6, 4, 96, 84}},
      {SortedListBox, 10721, "", {12, 16, 40, 66}},
      {SortedListBox, 10722, "", {56, 16, 40, 66}},
      {GroupBox, -1, "Monat:", {106, 4, 116, 84}},
      {SortedListBox, 10701, "", {112, 16, 50, 66}},
      {SortedListBox, 10702, "", {166, 16, 50, 66}},
      {Static, -1, "von:", {12, 94, 20, 10}},
      {Static, 10723, "monatVon", {34, 94, 50, 10}},
      {Static, -1, "bis:", {112, 94, 20, 10}},
      {Static, 10724, "monatBis", {134, 94, 50, 10}},

      {GroupBox, -1, "monatl. Mengen:", {228, 4, 120, 104}},
      {Static, -1, "Monat", {234, 16, 50, 10}},
      {Static, -1, "Menge [dt]", {288, 16, 54, 10}},
      {ListBox, 10705, "", {234, 26, 50, 76}, 0, WS_VSCROLL},
      {ListBox, 10706, "", {284, 26, 58, 76}},
      {GroupBox, -1, "Eingesetzte Düngemittel:", {352, 4, 170, 104}},
      {Static, -1, "Düngemittel", {358, 16, 100, 10}},
      {Static, -1, "Menge [dt]", {460, 16, 56, 10}},
      {ListBox, 10709, "", {358, 26, 100, 76}, 0, WS_VSCROLL},
      {ListBox, 10711, "", {458, 26, 58, 76}},
      {Static, 10727, "letzte Abrechnung am:", {6, 112, 216, 10}},

      {GroupBox, -1, "Kunde:", {6, 126, 300, 96}},
      {Static, -1, "Kd.Nr.:", {12, 140, 40, 10}},
      {DropDownCombo, 10735, "", {56, 138, 80, 80}},
      {Static, -1, "Name:", {12, 156, 40, 10}},
      {DropDownCombo, 10736, "", {56, 154, 240, 80}},
      {Static, -1, "Straße:", {12, 172, 40, 10}},
      {Edit, 10737, "", {56, 170, 240, 12}},
      {Static, -1, "Ort:", {12, 188, 40, 10}},
      {Edit, 10738, "", {56, 186, 240, 12}},
      {AutoCheckBox, 10725, "Schla&g", {12, 204, 50, 12}},
      {AutoCheckBox, 10740, "Düngemi&ttel", {66, 204, 66, 12}},
      {AutoCheckBox, 10741, "kg/ha", {136, 204, 50, 12}},
      {PushButton, 10715, "D&rucken", {236, 202, 60, 14}},

      {GroupBox, -1, "Abrechnung", {312, 126, 140, 96}},
      {PushButton, 10716, "&Abrechnen", {320, 140, 124, 14}},
      {PushButton, 10717, "&Löschen", {320, 158, 124, 14}},
      {PushButton, 10720, "&Monatl. Drucken", {320, 176, 124, 14}},
      {PushButton, 10726, "&Summe Drucken", {320, 194, 124, 14}},
      {GroupBox, -1, "Mischbuch", {456, 126, 66, 96}},
      {PushButton, 10719, "&Drucken", {462, 140, 54, 14}},
      {PushButton, 10728, "Lös&chen", {462, 158, 54, 14}},

      {DefPushButton, 10714, "&Ende", {392, 228, 60, 14}},
      {PushButton, 10713, "&Hilfe", {462, 228, 60, 14}},
  };
  // The groups end at 522 of the 528 units, and the lowest buttons at 242 of 248.
  return DialogTemplate{DLG_ABRECHNUNG, "Abrechnung", {0, 0, 528, 248}, std::move(i)};
}

}  // namespace

// Registers both dialogs for the instance; it has to run before either of them is opened.
void mbRessourcen(HINSTANCE inst) {
  // The mixing book stands for both: the two are registered together below, so finding the first
  // means the second is there as well. Registering one of them elsewhere would break this.
  if (qvFindDialog(inst, MAKEINTRESOURCE(DLG_MISCHBUCH)) != nullptr) return;
  qvRegisterDialog(inst, mischbuch());
  qvRegisterDialog(inst, abrechnung());
}
