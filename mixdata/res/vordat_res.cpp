// Dialog templates of the mixing master-data library, in dialog units. The
// lists of a parallel group stand side by side as one table under their
// headings; only the last of a group carries the scroll bar.
#include "platform/win/resource.h"

#include <vector>

using namespace qvres;

namespace {

// Builds the dialog templates and registers them for the library's module. One function per dialog
// collects its controls in a vector, in part through knoepfe for button rows and tabelle for lists
// side by side, and returns a DialogTemplate under the dialog's number. vordatRessourcen calls
// them all and has to run before a dialog is opened by its number. The control numbers are the
// link to the message procedures, which address the controls by the same values, so a number must
// change in both places.
struct Knopf {
  int id;
  const char* text;
  bool standard = false;
};
// A row of buttons from x, y, each w wide.
void knoepfe(std::vector<DialogItem>& i, int x, int y, int w, std::initializer_list<Knopf> k) {
  // Buttons are 14 high with a gap of 4: from x = 8 with w = 60 they start at 8, 72, 136 and 200.
  // The width of the dialog is not checked, so the caller has to make the row fit.
  for (const Knopf& b : k) {
    // The standard button becomes the default push button, the one that Enter presses while no
    // other button has the focus.
    i.push_back({b.standard ? DefPushButton : PushButton, b.id, b.text, {x, y, w, 14}});
    x += w + 4;
  }
}
// A parallel group: headings above, lists below; widths in order.
void tabelle(std::vector<DialogItem>& i, int x, int y, int h,
             std::initializer_list<std::pair<int, int>> listen,
             std::initializer_list<const char*> koepfe) {
  // Headings and lists are walked in step. With no headings given, just the lists are made, for
  // dialogs that place labels or input fields above them.
  auto kopf = koepfe.begin();
  int n = 0;
  const int letzte = static_cast<int>(listen.size()) - 1;
  for (const auto& [id, w] : listen) {
    if (kopf != koepfe.end()) {
      // A null or empty heading leaves its column without one but still uses up its place, so
      // later headings stay over their own lists. The null test has to come before the first
      // character is read.
      if (*kopf != nullptr && **kopf != 0) i.push_back({Static, -1, *kopf, {x + 1, y, w - 1, 9}});
      ++kopf;
    }
    // Lists begin 10 below y whether or not there are headings. WS_VSCROLL stands in the sixth
    // field, which takes the style away, while the fifth adds styles; the last list gets 0 there
    // and keeps its bar.
    i.push_back({ListBox, id, "", {x, y + 10, w, h}, 0, n == letzte ? 0u : DWORD{WS_VSCROLL}});
    // Lists touch without a gap, so widths of 150, 64 and 64 from x = 8 give columns at 8, 158 and
    // 222.
    x += w;
    ++n;
  }
}

// 100 "Nährstoffe"
DialogTemplate naehrstoffe() {
  // The five input fields stand exactly over the five lists. The widths 48, 124, 34, 46 and 62 put
  // the columns at 8, 56, 180, 214 and 260, the x values of the fields, so a changed width means
  // moving the fields too.
  std::vector<DialogItem> i = {
      {Static, 109, "Abk.", {8, 6, 44, 9}},
      {Static, 110, "Name", {56, 6, 120, 9}},
      {Static, 105, "Nr.", {180, 6, 30, 9}},
      {Static, 114, "Ausdruck auf", {214, 0, 90, 8}},
      {Static, 113, "Dum Liste", {214, 8, 44, 9}},
      {Static, 120, "W-begl. Schein", {260, 8, 60, 9}},
      {Edit, 115, "", {8, 18, 44, 12}},
      {Edit, 116, "", {56, 18, 120, 12}},
      {Edit, 102, "", {180, 18, 30, 12}, ES_RIGHT},
      {Edit, 101, "", {214, 18, 40, 12}, ES_RIGHT},
      {Edit, 118, "", {260, 18, 40, 12}, ES_RIGHT},
  };
  // y = 24 puts the lists at 34, just below the fields that end at 30. They end at 154, before the
  // buttons at 160.
  tabelle(i, 8, 24, 120, {{117, 48}, {112, 124}, {104, 34}, {103, 46}, {119, 62}}, {});
  knoepfe(i, 8, 160, 60,
          {{106, "&Sichern"}, {108, "&Löschen"}, {107, "&Ende", true}, {111, "&Hilfe"}});
  return DialogTemplate{100, "Nährstoffe", {0, 0, 330, 180}, i};
}

// 200 "Nährstoff Formen"
DialogTemplate formen() {
  // CBS_SORT keeps the nutrients in alphabetical order, so the entry 0 that the dialog selects on
  // opening is the first by name and not the first in the file.
  std::vector<DialogItem> i = {
      {Static, 206, "Nährstoff:", {8, 8, 44, 9}},
      {DropListCombo, 201, "", {56, 6, 140, 90}, CBS_SORT},
      {Static, 214, "Nr.:", {8, 26, 30, 9}},
      {Static, 218, "Stufe:", {42, 26, 30, 9}},
      {Static, 215, "Form / Löslichkeit:", {76, 26, 200, 9}},
      {Edit, 213, "", {8, 36, 30, 12}, ES_RIGHT},
      {Edit, 216, "", {42, 36, 30, 12}, ES_RIGHT},
      {Edit, 202, "", {76, 36, 260, 12}},
  };
  // The lists stand in the order number, level, name and end at x = 346 and y = 162.
  tabelle(i, 8, 42, 110, {{212, 30}, {217, 34}, {204, 274}}, {});
  // Shows the name of the chosen form once more, across the full width of the table and 18 units
  // high, so that a long name can be read beyond its list column.
  i.push_back({Static, 205, "", {8, 166, 338, 18}});
  knoepfe(i, 8, 188, 60,
          {{208, "&Sichern"}, {209, "&Löschen"}, {210, "&Ende", true}, {211, "&Hilfe"}});
  return DialogTemplate{200, "Nährstoff Formen", {0, 0, 354, 208}, i};
}


// 400 "Düngemittel"
DialogTemplate namen() {
  // The label and field for a new name stand above the list of existing ones. That is a single
  // sorted list, so no rows have to be kept level with a neighbour.
  std::vector<DialogItem> i = {
      {Static, 404, "Neues Düngemittel:", {8, 6, 150, 9}},
      {Edit, 401, "", {8, 16, 150, 12}},
      {Static, 405, "Düngemittel", {8, 34, 150, 9}},
      {SortedListBox, 402, "", {8, 44, 150, 112}},
  };
  // knoepfe lays out rows only, so this column is built by hand. Steps of 18 for buttons 14 high
  // keep the same gap of 4: y = 16, 34, 52 and 70.
  int y = 16;
  for (const Knopf& k : {Knopf{406, "&Sichern"}, Knopf{407, "&Löschen"}, Knopf{408, "&Ende", true},
                         Knopf{409, "&Hilfe"}}) {
    i.push_back({k.standard ? DefPushButton : PushButton, k.id, k.text, {166, y, 56, 14}});
    y += 18;
  }
  return DialogTemplate{400, "Düngemittel", {0, 0, 230, 164}, i};
}

// 500 "Düngemittel Erfassung"
DialogTemplate erfassung() {
  // Both group boxes hold a combo, a percentage field and a pair of lists that touch: 14 + 124 =
  // 138 is where the second list of the left pair starts. The first list of each pair has its
  // scroll bar taken away. The save and delete buttons underline different letters (i, ö, c, n,
  // and S for the whole record), since a letter used twice would only move the focus. Combo 506
  // has no CBS_SORT and keeps the order in which it is filled.
  std::vector<DialogItem> i = {
      {Static, 301, "Dünger:", {8, 8, 34, 9}},
      {DropListCombo, 501, "", {44, 6, 150, 110}, CBS_SORT},
      {GroupBox, 516, "Nährstoffe:", {8, 24, 196, 134}},
      {DropListCombo, 502, "", {14, 36, 124, 110}, CBS_SORT},
      {Edit, 515, "", {142, 36, 42, 12}, ES_RIGHT},
      {Static, 307, "%", {186, 38, 12, 9}},
      {ListBox, 504, "", {14, 52, 124, 82}, 0, WS_VSCROLL},
      {ListBox, 505, "", {138, 52, 46, 82}},
      {PushButton, 324, "S&ichern", {14, 138, 56, 14}},
      {PushButton, 331, "L&öschen", {74, 138, 56, 14}},
      {GroupBox, 517, "Nährstoff-Formen:", {210, 24, 254, 134}},
      {DropListCombo, 506, "", {216, 36, 176, 110}},
      {Edit, 507, "", {396, 36, 42, 12}, ES_RIGHT},
      {Static, 328, "%", {440, 38, 12, 9}},
      {ListBox, 508, "", {216, 52, 176, 82}, 0, WS_VSCROLL},
      {ListBox, 509, "", {392, 52, 46, 82}},
      {PushButton, 332, "Si&chern", {216, 138, 56, 14}},
      {PushButton, 333, "Lösche&n", {276, 138, 56, 14}},
      {Static, 520, "", {8, 162, 456, 18}},
      {Static, 308, "Verkaufs Preis:", {8, 186, 58, 9}},
      {Edit, 510, "", {68, 184, 48, 12}, ES_RIGHT},
      {Static, 312, "DM/dt", {118, 186, 26, 9}},
      {Static, 522, "Einkaufs Preis:", {152, 186, 58, 9}},
      {Edit, 521, "", {212, 184, 48, 12}, ES_RIGHT},
      {Static, 523, "DM/dt", {262, 186, 26, 9}},
      {Static, 309, "Dichte:", {300, 186, 30, 9}},
      {Edit, 511, "", {332, 184, 40, 12}, ES_RIGHT},
      {Static, 313, "kg/l", {374, 186, 20, 9}},
      {Static, 503, "Mindestmenge bei Düngeplan", {8, 204, 108, 9}},
      {Edit, 512, "", {118, 202, 40, 12}, ES_RIGHT},
      {Static, 513, "kg/ha", {160, 204, 26, 9}},
      {AutoCheckBox, 514, "Auschliessen in Planung", {200, 202, 120, 12}},
  };
  // This row saves or leaves the dialog as a whole, while the buttons inside the boxes belong to
  // their own lists.
  knoepfe(i, 8, 224, 60, {{305, "&Sichern"}, {334, "&Ende", true}, {335, "&Hilfe"}});
  return DialogTemplate{500, "Düngemittel Erfassung", {0, 0, 472, 246}, i};
}

// 3800 "Preise"
DialogTemplate preise() {
  std::vector<DialogItem> i;
  // The headings stand at y = 6 and the lists run from 16 to 136, which leaves the line at 140
  // free for input.
  tabelle(i, 8, 6, 120, {{3806, 150}, {3808, 64}, {3809, 64}},
          {"Düngemittel", "Verkaufs Preis:", "Einkaufs Preis:"});
  // The name and the two price fields sit under their columns, at x = 8, 158 and 222.
  i.push_back({Static, 3814, "", {8, 142, 150, 12}});
  i.push_back({Edit, 3802, "", {158, 140, 60, 12}, ES_RIGHT});
  i.push_back({Edit, 3803, "", {222, 140, 60, 12}, ES_RIGHT});
  i.push_back({GroupBox, 3820, "Ausdruck", {292, 6, 100, 122}});
  // Seven boxes in steps of 15 run from 18 to 108 and end at 120, inside the group box that
  // reaches to 128. One more would start at 123 and stick out.
  int y = 18;
  for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
           {3805, "Preise"}, {3822, "EK-Preise"}, {3815, "Nährstoffe"}, {3816, "NS-Formen"},
           {3817, "Phosphate"}, {3818, "Dichte"}, {3819, "Eichung"}}) {
    i.push_back({AutoCheckBox, id, text, {298, y, 88, 12}});
    y += 15;
  }
  knoepfe(i, 8, 162, 60,
          {{3812, "&Sichern"}, {3813, "&Drucken"}, {3811, "&Ende", true}, {3810, "&Hilfe"}});
  return DialogTemplate{3800, "Preise", {0, 0, 400, 182}, i};
}

// 20100 "Düngemittel - Erfassung besondere Bestandteile"
DialogTemplate bestandteile() {
  // The two lists form one table: the first is 200 wide from 14, so the second starts at 214. The
  // component combo is unsorted and shows its entries in the order they are added, unlike the
  // fertiliser combo above it.
  std::vector<DialogItem> i = {
      {Static, 301, "Dünger:", {8, 8, 34, 9}},
      {DropListCombo, 20110, "", {44, 6, 150, 110}, CBS_SORT},
      {GroupBox, 516, "Bestandteile", {8, 24, 290, 124}},
      {DropListCombo, 20101, "", {14, 36, 200, 110}},
      {Edit, 20102, "", {218, 36, 42, 12}, ES_RIGHT},
      {Static, 307, "%", {262, 38, 12, 9}},
      {ListBox, 20104, "", {14, 52, 200, 72}, 0, WS_VSCROLL},
      {ListBox, 20103, "", {214, 52, 46, 72}},
      {PushButton, 20105, "S&ichern", {14, 128, 56, 14}},
      {PushButton, 20106, "L&öschen", {74, 128, 56, 14}},
  };
  knoepfe(i, 8, 156, 60, {{20107, "&Sichern"}, {20108, "&Ende", true}, {20109, "&Hilfe"}});
  return DialogTemplate{20100, "Düngemittel - Erfassung besondere Bestandteile", {0, 0, 306, 178}, i};
}

// 20400 "Lagersortiment"
DialogTemplate lager() {
  // The drop-down combo has an edit field, so a name can be typed as well as picked; the drop-list
  // combos of the other dialogs allow only a choice.
  std::vector<DialogItem> i = {
      {DropDownCombo, 20401, "", {8, 8, 150, 110}, CBS_SORT},
      {SortedListBox, 20402, "", {8, 26, 150, 112}},
  };
  // The four buttons start level with the combo and follow at 26, 44 and 62.
  int y = 8;
  for (const Knopf& k : {Knopf{20403, "&Sichern"}, Knopf{20404, "&Löschen"},
                         Knopf{20405, "&Ende", true}, Knopf{20406, "&Hilfe"}}) {
    i.push_back({k.standard ? DefPushButton : PushButton, k.id, k.text, {166, y, 56, 14}});
    y += 18;
  }
  return DialogTemplate{20400, "Lagersortiment", {0, 0, 230, 146}, i};
}

// 600 "Zellenbelegung"
DialogTemplate zellen() {
  // Columns at 8 and 68 end at 218. The line below repeats them: text 604 shows the chosen cell
  // under the first, and combo 601 offers the fertilisers under the second.
  std::vector<DialogItem> i;
  tabelle(i, 8, 6, 120, {{602, 60}, {603, 150}}, {"Zelle", "Düngemittel"});
  i.push_back({Static, 604, "", {8, 144, 60, 12}});
  // With CBS_SORT the empty entry, which stands for no fertiliser, comes first in the combo.
  i.push_back({DropListCombo, 601, "", {68, 142, 150, 110}, CBS_SORT});
  // Five buttons 50 wide end at 8 + 5 * 50 + 4 * 4 = 274, inside the 282 of the dialog. At the
  // width of 60 used elsewhere they would reach 324.
  knoepfe(i, 8, 164, 50,
          {{609, "&Sichern"}, {610, "Hin&zufügen"}, {611, "&Löschen"}, {608, "&Ende", true},
           {607, "&Hilfe"}});
  return DialogTemplate{600, "Zellenbelegung", {0, 0, 282, 186}, i};
}

// 20900 "Eichwerte"
DialogTemplate eichwerte() {
  // The upper line chooses fertiliser and cell and takes the three measured values. The cell combo
  // is unsorted, as sorting by text would put a 10 before a 2.
  std::vector<DialogItem> i = {
      {Static, 613, "Düngemittel", {8, 6, 150, 9}},
      {DropListCombo, 618, "", {8, 16, 150, 110}, CBS_SORT},
      {Static, 612, "Zelle", {164, 6, 64, 9}},
      {DropListCombo, 614, "", {164, 16, 64, 110}},
      {Static, 316, "kg", {236, 6, 44, 9}},
      {Static, 319, "Minuten", {284, 6, 44, 9}},
      {Static, 322, "U/min", {332, 6, 44, 9}},
      {Edit, 512, "", {236, 16, 44, 12}, ES_RIGHT},
      {Edit, 513, "", {284, 16, 44, 12}, ES_RIGHT},
      {Edit, 514, "", {332, 16, 44, 12}, ES_RIGHT},
  };
  // The headings follow the pattern of tabelle, one unit in from the list and 10 above it. They
  // carry -1, as no code needs to address them.
  i.push_back({Static, -1, "Zelle", {9, 38, 63, 9}});
  i.push_back({Static, -1, "kg", {73, 38, 59, 9}});
  i.push_back({Static, -1, "Minuten", {133, 38, 59, 9}});
  i.push_back({Static, -1, "U/min", {193, 38, 59, 9}});
  // tabelle makes unsorted lists only, so this group is written out. The sorted list picks the
  // place of a new row itself, and the other three must take the row at that same place to stay
  // level.
  i.push_back({SortedListBox, 619, "", {8, 48, 64, 100}, 0, WS_VSCROLL});
  i.push_back({ListBox, 601, "", {72, 48, 60, 100}, 0, WS_VSCROLL});
  i.push_back({ListBox, 615, "", {132, 48, 60, 100}, 0, WS_VSCROLL});
  i.push_back({ListBox, 616, "", {192, 48, 60, 100}});
  i.push_back({PushButton, 620, "&Sichern", {264, 48, 56, 14}});
  i.push_back({PushButton, 605, "&Löschen", {264, 66, 56, 14}});
  // A separate input line in pounds with its own button, whose underlined i keeps it apart from
  // the S of the save button above.
  i.push_back({Static, 20901, "lbs", {264, 100, 20, 9}});
  i.push_back({Edit, 20902, "", {286, 98, 44, 12}, ES_RIGHT});
  i.push_back({PushButton, 20903, "S&ichern", {334, 97, 44, 14}});
  knoepfe(i, 8, 156, 60, {{621, "&Ende", true}, {622, "&Hilfe"}});
  return DialogTemplate{20900, "Eichwerte", {0, 0, 386, 176}, i};
}

// 10500 "Deklaration Düngemittel"
DialogTemplate deklaration() {
  // Three group boxes stand side by side, from 6 to 306, 312 to 462 and 468 to 644. Box 10507 is a
  // plain CheckBox and not an AutoCheckBox: a click only notifies the dialog, whose code has to
  // set the mark. The three pairs of save and delete buttons underline six different letters, and
  // E and H are left for the row below.
  std::vector<DialogItem> i = {
      {GroupBox, 10501, "Düngemittel:", {6, 4, 300, 152}},
      {Static, 10510, "Nr. 1", {12, 16, 30, 9}},
      {Static, 10511, "Nr. 2", {46, 16, 30, 9}},
      {Static, 10512, "Bezeichnung (Spalte 1)", {80, 16, 160, 9}},
      {Edit, 10524, "", {12, 26, 30, 12}, ES_RIGHT},
      {Edit, 10525, "", {46, 26, 30, 12}, ES_RIGHT},
      {Edit, 10526, "", {80, 26, 168, 12}},
      {CheckBox, 10507, "EWG D.", {252, 26, 50, 12}},
      {ListBox, 10527, "", {12, 42, 34, 90}, 0, WS_VSCROLL},
      {ListBox, 10528, "", {46, 42, 34, 90}, 0, WS_VSCROLL},
      {ListBox, 10529, "", {80, 42, 220, 90}},
      {PushButton, 10535, "&Sichern", {12, 136, 56, 14}},
      {PushButton, 10536, "&Löschen", {72, 136, 56, 14}},
      {GroupBox, 10502, "Nährstoffe (Spalte 2):", {312, 4, 150, 152}},
      {Static, 10513, "Name", {318, 16, 70, 9}},
      {Static, 10514, "Menge [%]", {392, 16, 60, 9}},
      {DropListCombo, 10530, "", {318, 26, 70, 110}},
      {Edit, 10531, "", {392, 26, 50, 12}, ES_RIGHT},
      {ListBox, 10532, "", {318, 42, 74, 74}, 0, WS_VSCROLL},
      {ListBox, 10533, "", {392, 42, 50, 74}},
      {Static, 10508, "gesamt:", {318, 122, 30, 9}},
      {Edit, 10534, "", {350, 120, 42, 12}, ES_RIGHT},
      {PushButton, 10537, "S&ichern", {318, 136, 56, 14}},
      {PushButton, 10538, "Lös&chen", {378, 136, 56, 14}},
      {GroupBox, 10519, "Formen", {468, 4, 176, 152}},
      {Static, 10515, "Nummer: (Spalte 3)", {474, 16, 76, 9}},
      {Static, 10516, "Menge [%] (Spalte 4)", {554, 16, 84, 9}},
      {DropListCombo, 10503, "", {474, 26, 60, 110}},
      {Edit, 10504, "", {554, 26, 50, 12}, ES_RIGHT},
      {ListBox, 10505, "", {474, 42, 80, 90}, 0, WS_VSCROLL},
      {ListBox, 10506, "", {554, 42, 80, 90}},
      {PushButton, 10517, "Siche&rn", {474, 136, 56, 14}},
      {PushButton, 10518, "Lösche&n", {534, 136, 56, 14}},
  };
  knoepfe(i, 6, 162, 60, {{10539, "&Ende", true}, {10540, "&Hilfe"}});
  return DialogTemplate{10500, "Deklaration Düngemittel", {0, 0, 650, 182}, i};
}

// 10600 "Deklaration Spurenelemente"
DialogTemplate spurenelemente() {
  // Both lists are placed by hand: 8 + 102 = 110 is the start of the second, which has the scroll
  // bar and lies under the quantity field.
  std::vector<DialogItem> i = {
      {Static, 10605, "Spurenelement", {8, 6, 98, 9}},
      {Static, 10606, "Menge [%]", {110, 6, 50, 9}},
      {DropListCombo, 10621, "", {8, 16, 98, 110}},
      {Edit, 10622, "", {110, 16, 50, 12}, ES_RIGHT},
      {ListBox, 10623, "", {8, 32, 102, 100}, 0, WS_VSCROLL},
      {ListBox, 10624, "", {110, 32, 50, 100}},
  };
  // The column of buttons starts level with the input line at 16 and ends at 84.
  int y = 16;
  for (const Knopf& k : {Knopf{10625, "&Sichern"}, Knopf{10626, "&Löschen"},
                         Knopf{10627, "&Ende", true}, Knopf{10628, "&Hilfe"}}) {
    i.push_back({k.standard ? DefPushButton : PushButton, k.id, k.text, {168, y, 56, 14}});
    y += 18;
  }
  return DialogTemplate{10600, "Deklaration Spurenelemente", {0, 0, 232, 140}, i};
}

// 20200 "Deklaration Phosphate"
DialogTemplate phosphate() {
  // The upper table picks a declaration, and the three group boxes below it hold details. Their
  // save and delete buttons have no underlined letters; S and L belong to the upper pair alone.
  std::vector<DialogItem> i = {
      {Static, 103, "Nr.1:", {8, 6, 30, 9}},
      {Static, 104, "Nr.2:", {42, 6, 30, 9}},
      {Static, 20208, "Der Typenbezeichnung muß die Angabe beigefügt sein:", {76, 6, 300, 9}},
      {Edit, 20230, "", {8, 16, 30, 12}, ES_RIGHT},
      {Edit, 20231, "", {42, 16, 30, 12}, ES_RIGHT},
      {Edit, 20226, "", {76, 16, 404, 12}},
      {ListBox, 20213, "", {8, 32, 34, 64}, 0, WS_VSCROLL},
      {ListBox, 20214, "", {42, 32, 34, 64}, 0, WS_VSCROLL},
      {ListBox, 20203, "", {76, 32, 404, 64}},
      {PushButton, 20227, "&Sichern", {488, 16, 56, 14}},
      {PushButton, 20205, "&Löschen", {488, 34, 56, 14}},
      {GroupBox, 20202, "Mehrnährstoffdünger mit...", {8, 102, 176, 134}},
      {DropListCombo, 20206, "", {14, 114, 164, 110}},
      {ListBox, 20215, "", {14, 130, 164, 82}},
      {PushButton, 20216, "Sichern", {14, 216, 52, 14}},
      {PushButton, 20217, "Löschen", {70, 216, 52, 14}},
      {GroupBox, 20204, "Löslichkeit", {190, 102, 184, 134}},
      {Static, 108, "Angabe der Löslichkeit (nach Tabelle 2)", {196, 112, 172, 9}},
      {DropListCombo, 20207, "", {196, 122, 50, 110}},
      {Static, 20232, "", {250, 122, 118, 18}},
      {Static, 112, "Mindestgehalt der Löslichkeit (in Gewichtsprozenten)", {196, 142, 172, 18}},
      {Edit, 20211, "", {196, 162, 50, 12}, ES_RIGHT},
      {ListBox, 20218, "", {254, 162, 50, 48}, 0, WS_VSCROLL},
      {ListBox, 20219, "", {304, 162, 64, 48}},
      {PushButton, 20209, "Sichern", {196, 216, 52, 14}},
      {PushButton, 20210, "Löschen", {252, 216, 52, 14}},
      {GroupBox, 20201, "Nicht enthalten sein dürfen:", {380, 102, 176, 134}},
      {DropListCombo, 20221, "", {386, 114, 164, 110}},
      {ListBox, 20222, "", {386, 130, 164, 82}},
      {PushButton, 20223, "Sichern", {386, 216, 52, 14}},
      {PushButton, 20224, "Löschen", {442, 216, 52, 14}},
  };
  // The boxes end at 102 + 134 = 236, so the row at 242 lies clear of them.
  knoepfe(i, 8, 242, 60, {{20228, "&Ende", true}, {20229, "&Hilfe"}});
  return DialogTemplate{20200, "Deklaration Phosphate", {0, 0, 564, 262}, i};
}

// 10800 "Briefkopf"
DialogTemplate briefkopf() {
  std::vector<DialogItem> i;
  // The lists end at y = 106. The line number and the text field below them, at 110, use the same
  // left edges of 8 and 58.
  tabelle(i, 8, 6, 90, {{10808, 50}, {10812, 260}}, {"Zeilen Nr.", "Kopfzeile"});
  i.push_back({Static, 10802, "", {8, 112, 50, 12}});
  i.push_back({Edit, 10801, "", {58, 110, 260, 12}});
  i.push_back({GroupBox, -1, "Vorschub (1 - 2)", {8, 128, 76, 30}});
  i.push_back({Edit, 10817, "", {14, 140, 60, 12}, ES_RIGHT});
  i.push_back({GroupBox, -1, "Größe ( 1 - 2)", {90, 128, 76, 30}});
  i.push_back({Edit, 10815, "", {96, 140, 60, 12}, ES_RIGHT});
  i.push_back({GroupBox, -1, "Ausrichtung:", {172, 128, 146, 30}});
  // WS_GROUP on the first button starts the group in which the arrow keys move. These are plain
  // radio buttons, so the dialog's code has to set the chosen one and clear the others.
  i.push_back({RadioButton, 10809, "L&inks", {178, 140, 42, 12}, WS_GROUP});
  i.push_back({RadioButton, 10811, "&Mitte", {224, 140, 42, 12}});
  i.push_back({RadioButton, 10810, "&Rechts", {270, 140, 44, 12}});
  // Two rows are needed: four buttons 74 wide end at 316 of 326, while all six in one row would
  // reach 472. The second row starts 18 lower, 14 for the height and 4 for the gap.
  knoepfe(i, 8, 164, 74,
          {{10805, "&Sichern"}, {10803, "Zeile &anfügen"}, {10804, "Zeile ent&fernen"},
           {10816, "&Test"}});
  knoepfe(i, 8, 182, 74, {{10806, "&Ende", true}, {10807, "&Hilfe"}});
  return DialogTemplate{10800, "Briefkopf", {0, 0, 326, 202}, i};
}

}  // namespace

// MDINIT calls this once, and MDCALL calls it again when it cannot find a command's dialog. Each
// dialog number in the command table there needs its template in this list, so a new dialog has to
// be added in both places.
void vordatRessourcen(HINSTANCE inst) {
  for (const DialogTemplate& t :
       {naehrstoffe(), formen(), namen(), erfassung(), preise(), bestandteile(), lager(), zellen(),
        eichwerte(), deklaration(), spurenelemente(), phosphate(), briefkopf()})
    qvRegisterDialog(inst, t);
}
