// Dialog templates of the soil laboratory's orders: 5000 "Bodenuntersuchung
// Kunde", 5100 "Bodenuntersuchung Analysen" and 5200 "Bodenuntersuchung
// Ergebnisse".
#include "lab/res/res_terrix.h"

#include <initializer_list>
#include <string>
#include <utility>

using namespace qvres;

namespace {

// Builds three dialog templates as lists of items and registers them through terrixDialogeBuKd.
// Each builder fills one vector in tab order and hands it over with the dialog's number, title and
// size. Repeated columns come from small tables that are walked once for the captions and edits
// and again for the lists, so the order of the pushes matters as much as the coordinates. Running
// x and y variables place rows of like controls, in dialog units. Ids such as 5112 and 5122 stand
// in both 5100 and 5200, since an id need only be unique within its dialog.
DialogTemplate kunde() {
  std::vector<DialogItem> i;
  // The customers: one column per field, the edit above its list.
  struct Spalte {
    // Ids of the edit and of the list below it. Each x in the table is the x before it plus its b,
    // 8 + 50 = 58 and 58 + 16 = 74, so the columns touch; widening one means moving all to its
    // right.
    int edit, liste;
    const char* titel;
    int x, b;
  };
  const Spalte spalten[] = {{5022, 5006, "B&nr", 8, 50},   {5054, 5045, "PZ", 58, 16},
                            {5023, 5010, "Name", 74, 90},  {5004, 5053, "Straße", 164, 90},
                            {5048, 5011, "PLZ", 254, 28},  {5049, 5052, "Ort", 282, 98}};
  // The tab order is that of the items: the edits of a group in reading
  // order, then its lists, then its buttons. A list between two edits
  // would take typed digits as a search and load another customer.
  for (const Spalte& s : spalten) {
    // The caption goes directly before its edit, because Windows passes a caption's Alt key on to
    // the next control that takes the focus: Alt+N of "B&nr" reaches 5022.
    i.push_back({Static, -1, s.titel, {s.x, 4, s.b, 9}});
    i.push_back({Edit, s.edit, "", {s.x, 14, s.b, 12}});
  }
  i.push_back({Static, -1, "Rin&g", {398, 4, 40, 9}});
  i.push_back({Edit, 5028, "", {398, 14, 40, 12}, ES_RIGHT});
  i.push_back({Static, -1, "Ring&wart", {442, 4, 50, 9}});
  i.push_back({Edit, 5008, "", {442, 14, 50, 12}, ES_RIGHT});
  i.push_back({GroupBox, -1, "&Fläche (ha)", {398, 32, 94, 62}});
  int y = 44;
  // Only the first element names std::pair; it fixes the element type as int and const char*, and
  // the bare braces after it convert to that. The rows land at y 44, 60 and 76, inside the group
  // box that ends at 94.
  for (const auto& [id, t] : {std::pair{5009, "gesamt"}, {5020, "Acker"}, {5021, "Grünland"}}) {
    i.push_back({Static, -1, t, {404, y + 2, 36, 9}});
    i.push_back({Edit, id, "", {442, y, 44, 12}, ES_RIGHT});
    y += 16;
  }
  for (const Spalte& s : spalten) {
    const bool letzte = s.liste == 5052;
    // The sixth value takes styles away: all lists but the last lose their scroll bar, so the six
    // read as one table with a single bar at the right. The last one gets 10 units more for that
    // bar, 98 + 10 = 108, and keeps its text as wide as the edit above.
    i.push_back({ListBox, s.liste, "", {s.x, 28, s.b + (letzte ? 10 : 0), 118}, 0,
                 letzte ? 0u : static_cast<DWORD>(WS_VSCROLL)});
  }
  i.push_back({PushButton, 5059, "&Sichern", {398, 100, 94, 14}});
  i.push_back({GroupBox, -1, "Suchen", {8, 150, 180, 28}});
  int x = 14;
  // Four buttons of 40 at a step of 43 start at 14 and end at 183, within the group box that
  // reaches to 188. A fifth would not fit.
  for (const auto& [id, t] : {std::pair{5012, "&1 Bnr"}, {5025, "&2 Name"}, {5026, "&3 Plz"}, {5027, "&4 Ort"}}) {
    i.push_back({PushButton, id, t, {x, 160, 40, 14}});
    x += 43;
  }
  i.push_back({GroupBox, -1, "Rollen", {200, 150, 180, 28}});
  x = 206;
  for (const auto& [id, t] : {std::pair{5057, " |<< &5"}, {5029, " &6  <<"}, {5055, " >>  &7"}, {5058, " &8 >>|"}}) {
    i.push_back({PushButton, id, t, {x, 160, 40, 14}});
    x += 43;
  }
  // The orders of the customer.
  i.push_back({GroupBox, -1, "&Auftrag", {8, 184, 380, 128}});
  const Spalte auftrag[] = {{5033, 5036, "Probenahme-\ndatum", 14, 50}, {5031, 5035, "Antrags-\ndatum", 64, 50},
                            {5043, 5044, "Ziel:", 114, 60},             {5019, 5047, "Status", 174, 120}};
  for (const Spalte& s : auftrag) {
    i.push_back({Static, -1, s.titel, {s.x, 194, s.b, 18}});
    // Two fields are chosen from a drop-down list instead of typed. Their height of 80 includes
    // the opened list, so it may overlap the list box at y 230.
    if (s.edit == 5043 || s.edit == 5019)
      i.push_back({DropListCombo, s.edit, "", {s.x, 214, s.b, 80}});
    else
      i.push_back({Edit, s.edit, "", {s.x, 214, s.b, 12}});
  }
  for (const Spalte& s : auftrag) {
    const bool letzte = s.liste == 5047;
    i.push_back({ListBox, s.liste, "", {s.x, 230, s.b + (letzte ? 10 : 0), 76}, 0,
                 letzte ? 0u : static_cast<DWORD>(WS_VSCROLL)});
  }
  y = 214;
  for (const auto& [id, t] : {std::pair{5030, "S&ichern"}, {5038, "&Löschen"}, {5039, "&Bearbeiten"}}) {
    i.push_back({PushButton, id, t, {312, y, 70, 14}});
    y += 18;
  }
  // As the default button it is what Enter presses, so Enter in an edit leaves the dialog and does
  // not save.
  i.push_back({DefPushButton, 5040, "&Ende", {398, 280, 94, 14}});
  i.push_back({PushButton, 5041, "&Hilfe", {398, 298, 94, 14}, WS_DISABLED});
  return DialogTemplate{5000, "Bodenuntersuchung Kunde", {0, 0, 500, 318}, i};
}

DialogTemplate analysen() {
  std::vector<DialogItem> i = {
      {Static, -1, "&P.-Nr.", {8, 4, 56, 9}},
      {Edit, 5112, "", {8, 14, 56, 12}},
      {Static, -1, "Analysenart", {64, 4, 50, 9}},
      {Edit, 5113, "", {64, 14, 50, 12}},
  };
  int y = 6;
  // Adds one row: the caption at 136, the control at 222 and, when given, the unit 4 units right
  // of it. It moves the shared y on by 16 whatever the control's height, since a combo's 100 or
  // 120 includes its opened list.
  auto feld = [&](const char* titel, DialogItem e, const char* einheit = nullptr) {
    i.push_back({Static, -1, titel, {136, y + 2, 84, 9}});
    // Only the width and height of the item passed in count; the zeros for its position are
    // replaced here, in the lambda's own copy.
    e.rect = {222, y, e.rect.cx, e.rect.cy};
    i.push_back(e);
    if (einheit != nullptr) i.push_back({Static, -1, einheit, {222 + e.rect.cx + 4, y + 2, 50, 9}});
    y += 16;
  };
  feld("Schlag&bezeichnung", {Edit, 5140, "", {0, 0, 100, 12}});
  feld("Schlagnummer", {Edit, 5115, "", {0, 0, 50, 12}, ES_RIGHT});
  feld("&Nutzung", {DropListCombo, 5125, "", {0, 0, 70, 100}});
  feld("&Fruchtart", {DropListCombo, 5136, "", {0, 0, 70, 120}});
  feld("Ertrag", {Edit, 5118, "", {0, 0, 40, 12}, ES_RIGHT}, "dt/ha");
  i.push_back({GroupBox, -1, "Stroh-/Blattbergung", {136, y, 186, 24}});
  int x = 142;
  for (const auto& [id, t] : {std::pair{5143, "ja"}, {5144, "nein"}, {5114, "k.A."}}) {
    // WS_GROUP on the first button alone opens the group. Without it the three would belong to the
    // group of the controls before them; on each of them, they would no longer switch one another
    // off.
    i.push_back({AutoRadioButton, id, t, {x, y + 10, 50, 10}, id == 5143 ? static_cast<DWORD>(WS_GROUP) : 0u});
    x += 56;
  }
  y += 30;
  feld("&Wirtschaftsdünger Art", {DropListCombo, 5117, "", {0, 0, 70, 120}});
  feld("Wirtschaftsd. Menge", {Edit, 5121, "", {0, 0, 40, 12}, ES_RIGHT}, "cbm/dt /ha");
  i.push_back({GroupBox, -1, "Analysenart", {136, y, 186, 58}});
  const char* const arten[] = {"&0 Stan", "&1 Mg", "&2 Mn", "&3 Cu", "&4 B",
                               "&5 Zn", "&6 K-fix", "&7 OS", "&8 N-ges", "&9 Na"};
  const int kaesten[] = {5124, 5126, 5127, 5128, 5129, 5130, 5131, 5132, 5133, 5134};
  // Four boxes to a row: k = 6 gives column 2 and row 1, so x = 142 + 88 = 230 and y + 24.
  // Position k ties the text to the id, so both arrays must keep the same order and length.
  for (int k = 0; k < 10; ++k)
    i.push_back({AutoCheckBox, kaesten[k], arten[k], {142 + (k % 4) * 44, y + 10 + (k / 4) * 14, 42, 10}});
  i.push_back({GroupBox, -1, "Zusätzlich", {330, 6, 100, 94}});
  i.push_back({Edit, 5101, "", {336, 18, 88, 12}});
  i.push_back({DropDownCombo, 5148, "", {336, 34, 88, 60}});
  i.push_back({ListBox, 5149, "", {336, 50, 88, 44}});
  // The two analysis lists after every input, as in 5000: typed into the
  // number list, digits would choose another analysis.
  i.push_back({ListBox, 5122, "", {8, 28, 56, 190}, 0, WS_VSCROLL});
  // Keeps its scroll bar while 5122 loses its own: the two touch at x 64 and look like one table.
  i.push_back({ListBox, 5123, "", {64, 28, 60, 190}});
  y = 146;
  for (const auto& [id, t] : {std::pair{5139, "&Sichern"}, {5147, "&Löschen"}, {5137, "&Ende"}, {5138, "&Hilfe"}}) {
    i.push_back({id == 5137 ? DefPushButton : PushButton, id, t, {346, y, 70, 14},
                 id == 5138 ? static_cast<DWORD>(WS_DISABLED) : 0u});
    y += 18;
  }
  return DialogTemplate{5100, "Bodenuntersuchung Analysen", {0, 0, 438, 226}, i};
}

DialogTemplate ergebnisse() {
  std::vector<DialogItem> i = {
      {Static, -1, "P.-Nr.", {8, 6, 52, 9}},
      {Edit, 5112, "", {8, 18, 52, 12}},
  };
  // Holds no x: positions are summed from breite as the table is walked, 13 columns of 34 and the
  // last of 40, from 60 to 542.
  struct Spalte {
    int radio, edit, liste;
    const char* titel;
  };
  const Spalte spalten[] = {{5242, 5201, 5203, "BA"},  {5243, 5205, 5206, "pH"},    {5244, 5208, 5209, "P2O5"},
                            {5245, 5211, 5212, "K2O"}, {5246, 5214, 5215, "Mg"},    {5247, 5217, 5218, "Mn"},
                            {5248, 5220, 5221, "Cu"},  {5249, 5223, 5224, "B"},     {5250, 5226, 5227, "Zn"},
                            {5251, 5229, 5230, "K-fix"}, {5252, 5232, 5233, "OS"},  {5253, 5235, 5236, "N-ges"},
                            {5254, 5238, 5239, "Na"},  {5207, 5204, 5202, "fr.Kalk"}};
  // Row by row, so that Tab runs through the edits in reading order before
  // the lists: typed into a list, digits would choose another analysis.
  auto breite = [](const Spalte& s) { return s.liste == 5202 ? 40 : 34; };
  int x = 60;
  for (const Spalte& s : spalten) {
    // Plain radio buttons, unlike the automatic ones in 5100: the dialog's code has to move the
    // mark itself.
    i.push_back({RadioButton, s.radio, s.titel, {x, 6, breite(s), 10}});
    x += breite(s);
  }
  // Each walk over the table starts again at 60; otherwise the edits would stand to the right of
  // the radio buttons and not below them.
  x = 60;
  for (const Spalte& s : spalten) {
    // The first column offers a list but also takes typed text. Its height of 80 is that of the
    // opened list; the others are plain right-aligned edits.
    if (s.edit == 5201)
      i.push_back({DropDownCombo, s.edit, "", {x, 18, breite(s), 80}});
    else
      i.push_back({Edit, s.edit, "", {x, 18, breite(s), 12}, ES_RIGHT});
    x += breite(s);
  }
  i.push_back({ListBox, 5122, "", {8, 34, 52, 102}, 0, WS_VSCROLL});
  x = 60;
  for (const Spalte& s : spalten) {
    const bool letzte = s.liste == 5202;
    i.push_back({ListBox, s.liste, "", {x, 34, breite(s) + (letzte ? 10 : 0), 102}, 0,
                 letzte ? 0u : static_cast<DWORD>(WS_VSCROLL)});
    x += breite(s);
  }
  i.push_back({GroupBox, -1, "Suchen", {8, 142, 60, 28}});
  i.push_back({PushButton, 5256, " &1 Suchen", {14, 152, 48, 14}});
  i.push_back({GroupBox, -1, "Rollen", {74, 142, 186, 28}});
  x = 80;
  for (const auto& [id, t] : {std::pair{5261, " |<< &5"}, {5262, " &6  <<"}, {5263, " >>  &7"}, {5264, " &8 >>|"}}) {
    i.push_back({PushButton, id, t, {x, 152, 42, 14}});
    x += 44;
  }
  i.push_back({CheckBox, 5257, "Nur notwendige Felder anspringen", {268, 144, 140, 10}});
  i.push_back({CheckBox, 5240, "Keine fertige Analysen anzeigen", {268, 158, 140, 10}});
  i.push_back({GroupBox, -1, "Nach sichern", {412, 140, 96, 32}});
  i.push_back({RadioButton, 5259, "auf Liste springen", {418, 150, 84, 10}});
  i.push_back({RadioButton, 5265, "nicht springen", {418, 160, 84, 10}});
  i.push_back({Edit, 5101, "", {8, 180, 52, 12}});
  x = 268;
  for (const auto& [id, t] : {std::pair{5139, "&Sichern"}, {5137, "&Ende"}, {5138, "&Hilfe"}}) {
    // Here Enter saves, whereas in 5000 and 5100 it presses "&Ende".
    i.push_back({id == 5139 ? DefPushButton : PushButton, id, t, {x, 180, 70, 14},
                 id == 5138 ? static_cast<DWORD>(WS_DISABLED) : 0u});
    x += 80;
  }
  return DialogTemplate{5200, "Bodenuntersuchung Ergebnisse", {0, 0, 572, 202}, i};
}

}  // namespace

// Registers anew on each call, without the lookup that daRessourcen makes first; terrixRessourcen
// calls it once.
void terrixDialogeBuKd(HINSTANCE inst) {
  qvRegisterDialog(inst, kunde());
  qvRegisterDialog(inst, analysen());
  qvRegisterDialog(inst, ergebnisse());
}
