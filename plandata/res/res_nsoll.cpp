// Templates of the nitrogen tables: dialog 2800 "N - Bedarfsermittlung -
// Sollwerte", 3100 "N-Soll - Zuschläge", 3400 "N-Soll - Zuschläge
// Vorfrucht" and 3500 "N - Bedarfsermittlung", in dialog units.
#include "plandata/res/res_feldat.h"

using namespace qvres;

namespace {

// The crop chooser of the four dialogs: combo and the crops with a record.
void fruchtWahl(std::vector<DialogItem>& i, int combo, int liste, int hoehe) {
  // The label must come directly before the combo: Alt+F on a static text moves the focus to the
  // control after it. Callers run this first, so the chooser also heads the tab order.
  i.push_back({Static, -1, "&Fruchtart", {6, 6, 60, 10}});
  i.push_back({DropListCombo, combo, "", {6, 16, 130, 120}});
  i.push_back({Static, -1, "vorhanden:", {6, 34, 100, 10}});
  // hoehe depends on what the caller places below: 100 ends the list at 144, just above the radio
  // buttons of dialog 3500 at 150.
  i.push_back({ListBox, liste, "", {6, 44, 130, hoehe}});
}

}  // namespace

// Three radio pairs choose between all and particular areas, varieties and soils. WS_GROUP on the
// first button of a pair starts a new group; without it a click in one pair would clear the choice
// in another. The four lists for particular entries start disabled and take no selection until
// dialog code enables them.
DialogTemplate feldatDlg2800() {
  std::vector<DialogItem> i;
  fruchtWahl(i, 2805, 2806, 170);
  // Heading 2802 has an id of its own, unlike the other labels, and spaces its columns with
  // blanks. Their position therefore depends on the font; ddFesteSchrift can give heading and list
  // the same fixed-pitch font by their ids.
  std::vector<DialogItem> rest = {
      {GroupBox, -1, "&Gebiete", {144, 4, 150, 96}},
      {AutoRadioButton, 122, "&3 alle", {150, 16, 50, 12}, WS_GROUP},
      {AutoRadioButton, 123, "&4 besondere", {206, 16, 70, 12}},
      {Static, -1, "Regierungsbezirke", {150, 30, 72, 10}},
      {ListBox, 109, "", {150, 40, 68, 54}, WS_DISABLED},
      {Static, -1, "L&andkreise", {222, 30, 66, 10}},
      {ListBox, 107, "", {222, 40, 66, 54}, WS_DISABLED},
      {GroupBox, -1, "S&orten", {300, 4, 96, 96}},
      {AutoRadioButton, 129, "&5 alle", {306, 16, 40, 12}, WS_GROUP},
      {AutoRadioButton, 130, "&6 besondere", {306, 28, 70, 12}},
      {ListBox, 108, "", {306, 42, 84, 52}, WS_DISABLED},
      {GroupBox, -1, "&Bodenarten", {402, 4, 96, 96}},
      {AutoRadioButton, 126, "&7 alle", {408, 16, 40, 12}, WS_GROUP},
      {AutoRadioButton, 127, "&8 besondere", {408, 28, 70, 12}},
      {ListBox, 110, "", {408, 42, 84, 52}, WS_DISABLED},

      {CenterText, -1, "&1.Gabe", {210, 108, 50, 10}},
      {CenterText, -1, "2.Gabe", {266, 108, 50, 10}},
      {Static, -1, "Sollwert", {150, 122, 56, 10}},
      {Edit, 116, "", {210, 120, 50, 12}, ES_RIGHT},
      {Edit, 117, "", {266, 120, 50, 12}, ES_RIGHT},
      {Static, -1, "Minimum", {150, 138, 56, 10}},
      {Edit, 118, "", {210, 136, 50, 12}, ES_RIGHT},
      {Edit, 119, "", {266, 136, 50, 12}, ES_RIGHT},
      {Static, -1, "Maximum", {150, 154, 56, 10}},
      {Edit, 120, "", {210, 152, 50, 12}, ES_RIGHT},
      {Edit, 121, "", {266, 152, 50, 12}, ES_RIGHT},

      {Static, -1, "Soll-Werte vorhanden für folgende Optionen", {150, 172, 200, 10}},
      {Static, 2802, "G  S  B  Soll         Min        Max", {150, 182, 220, 10}},
      {ListBox, 2801, "", {150, 192, 220, 40}},
      {PushButton, 104, "&Sichern", {6, 240, 60, 14}},
      {PushButton, 105, "&Löschen", {72, 240, 60, 14}},
      {PushButton, 132, "&Hilfe", {372, 240, 60, 14}},
      {PushButton, 131, "&Ende", {438, 240, 60, 14}},
  };
  i.insert(i.end(), rest.begin(), rest.end());
  return DialogTemplate{2800, "N - Bedarfsermittlung - Sollwerte", {0, 0, 504, 260}, std::move(i)};
}

DialogTemplate feldatDlg3100() {
  std::vector<DialogItem> i;
  fruchtWahl(i, 3118, 3116, 150);
  // One row per yield step, with the upper limit, the first and the second dose. The ids jump, for
  // example from 3105 to 3107 and from 3110 to 3161, so they have to be listed.
  const int ertrag[6][3] = {{3104, 3105, 3107}, {3108, 3109, 3110}, {3161, 3162, 3163},
                            {3164, 3165, 3166}, {3167, 3168, 3169}, {3170, 3171, 3172}};
  i.push_back({GroupBox, -1, "Ertr&agsniveau", {144, 4, 170, 124}});
  i.push_back({CenterText, -1, "bis", {152, 16, 48, 10}});
  i.push_back({CenterText, -1, "1. Gabe", {204, 16, 48, 10}});
  i.push_back({CenterText, -1, "2. Gabe", {256, 16, 48, 10}});
  for (int z = 0; z < 6; ++z)
    for (int s = 0; s < 3; ++s)
      i.push_back({Edit, ertrag[z][s], "", {152 + 52 * s, 28 + 16 * z, 48, 12}, ES_RIGHT});
  struct Zeile {
    // Set only in the first row of a group. nullptr means that no heading is drawn; an empty name
    // is different, because the row still gets its edits, as for Direktsaat.
    const char* gruppe;
    const char* name;
    int id1, id2;
  };
  const Zeile zeilen[] = {
      {"Bes&tandsentwicklung", "schwach", 3114, 3120}, {nullptr, "stark", 3112, 3115},
      {"&Zwischenfrucht", "Legumin.", 3146, 3149},     {nullptr, "Nichtleg.", 3147, 3150},
      {"&Direktsaat", "", 3180, 3181},
      {"&Bodenart", "humos", 3177, 3178},              {nullptr, "anmoorig", 3129, 3133},
  };
  int y = 16;
  i.push_back({CenterText, -1, "1. Gabe", {394, 6, 40, 10}});
  i.push_back({CenterText, -1, "2. Gabe", {438, 6, 40, 10}});
  for (const Zeile& z : zeilen) {
    // The comma ties both actions to the if: the heading is placed from the old y, then y moves
    // down 12 to the edits of the row. The first group has its heading at 18 and its first edits
    // at 28, the next row is at 43, and the second heading follows at 60.
    if (z.gruppe) i.push_back({Static, -1, z.gruppe, {322, y + 2, 80, 10}}), y += 12;
    i.push_back({Static, -1, z.name, {334, y + 2, 56, 10}});
    i.push_back({Edit, z.id1, "", {394, y, 40, 12}, ES_RIGHT});
    i.push_back({Edit, z.id2, "", {438, y, 40, 12}, ES_RIGHT});
    y += 15;
  }
  std::vector<DialogItem> rest = {
      {PushButton, 3117, "&Sichern", {6, 204, 60, 14}},
      {PushButton, 3154, "&Löschen", {72, 204, 60, 14}},
      {PushButton, 132, "&Hilfe", {352, 204, 60, 14}},
      {PushButton, 131, "&Ende", {418, 204, 60, 14}},
  };
  i.insert(i.end(), rest.begin(), rest.end());
  return DialogTemplate{3100, "N-Soll - Zuschläge", {0, 0, 484, 224}, std::move(i)};
}

// The upper table consists of six parallel lists, and each heading about straw spans two of them,
// for the first and second dose. The edits below keep that order, first without and then with
// straw removal: 3409, 3404, 3405, 3406. The numbers do not rise steadily, so go by position and
// not by id.
DialogTemplate feldatDlg3400() {
  std::vector<DialogItem> i;
  fruchtWahl(i, 3431, 3429, 170);
  std::vector<DialogItem> rest = {
      {GroupBox, -1, "Vorhandene Gruppen", {144, 4, 334, 110}},
      {Static, -1, "Gruppe", {150, 16, 30, 10}},
      {Static, -1, "Vorfrüchte", {180, 16, 130, 10}},
      {CenterText, -1, "ohne Strohbergung", {312, 12, 80, 10}},
      {CenterText, -1, "mit Strohbergung", {392, 12, 80, 10}},
      {ListBox, 3413, "", {150, 26, 30, 82}, 0, WS_VSCROLL},
      {ListBox, 3423, "", {180, 26, 132, 82}, 0, WS_VSCROLL},
      {ListBox, 3419, "", {312, 26, 40, 82}, 0, WS_VSCROLL},
      {ListBox, 3420, "", {352, 26, 40, 82}, 0, WS_VSCROLL},
      {ListBox, 3421, "", {392, 26, 40, 82}, 0, WS_VSCROLL},
      {ListBox, 3422, "", {432, 26, 40, 82}},
      {GroupBox, -1, "Gruppen Bearbeiten", {144, 118, 334, 100}},
      {Static, -1, "Gruppe", {150, 132, 30, 10}},
      {Edit, 3402, "", {182, 130, 40, 12}},
      {Static, -1, "Vorfrucht dazu:", {150, 148, 70, 10}},
      {DropListCombo, 3401, "", {150, 158, 120, 120}},
      {Static, -1, "Vorfrüchte (zum Entfernen wählen):", {276, 130, 140, 10}},
      {ListBox, 3418, "", {276, 140, 110, 72}},
      {CenterText, -1, "ohne Strohbergung", {392, 130, 80, 10}},
      {CenterText, -1, "1. Gabe", {392, 140, 40, 10}},
      {CenterText, -1, "2. Gabe", {432, 140, 40, 10}},
      {Edit, 3409, "", {394, 150, 36, 12}, ES_RIGHT},
      {Edit, 3404, "", {434, 150, 36, 12}, ES_RIGHT},
      {CenterText, -1, "mit Strohbergung", {392, 168, 80, 10}},
      {Edit, 3405, "", {394, 180, 36, 12}, ES_RIGHT},
      {Edit, 3406, "", {434, 180, 36, 12}, ES_RIGHT},
      {PushButton, 3426, "&Sichern", {6, 226, 60, 14}},
      {PushButton, 3425, "&Löschen", {72, 226, 60, 14}},
      {PushButton, 3403, "&Hilfe", {352, 226, 60, 14}},
      {PushButton, 3424, "&Ende", {418, 226, 60, 14}},
  };
  i.insert(i.end(), rest.begin(), rest.end());
  return DialogTemplate{3400, "N-Soll - Zuschläge Vorfrucht", {0, 0, 484, 246}, std::move(i)};
}

// Assembles the template in pieces, because the ten-column table is generated and has to sit
// between the literal items before and after it. Several ids of dialog 2800 return here for other
// controls: 117 is an edit there and a list here.
DialogTemplate feldatDlg3500() {
  std::vector<DialogItem> i;
  fruchtWahl(i, 115, 3502, 100);
  std::vector<DialogItem> rest = {
      {AutoRadioButton, 116, "alle", {6, 150, 40, 12}, WS_GROUP},
      {AutoRadioButton, 155, "besondere", {50, 150, 60, 12}},
      {MultiListBox, 111, "", {6, 164, 130, 92}},

      {GroupBox, -1, "Erste und zweite Gabe in Abhängigkeit von B1 und Bodenart", {144, 4, 384, 160}},
      {CenterText, -1, "Erste Gabe:", {184, 14, 190, 10}},
      {CenterText, -1, "Zweite Gabe (B2 +):", {374, 14, 148, 10}},
      {CenterText, -1, "B&1: bis", {150, 24, 34, 10}},
  };
  // Nine headings for columns 1 to 9; column 0 already has its heading in the block above, hence
  // the index c - 1 below.
  const char* koepfe[] = {"Max * F", "Min * F", "B1 * F", "Zuschl.", "dav. 1. Teilgabe",
                          "Max * F", "Min * F", "B1 * F", "Zuschl."};
  const int listen[10] = {117, 120, 122, 124, 126, 128, 130, 132, 134, 136};
  // Parallel to listen: an edit has the id of its list plus one, except in column 8, where list
  // 134 goes with edit 3501.
  const int edits[10] = {118, 121, 123, 125, 127, 129, 131, 133, 3501, 137};
  for (int c = 0; c < 10; ++c) {
    // Columns 6 to 9 belong to the second dose and shift by 4 to leave a gap: column 5 ends at 372
    // and column 6 starts at 376.
    const int x = 150 + 37 * c + (c >= 6 ? 4 : 0);
    if (c > 0) rest.push_back({CenterText, -1, koepfe[c - 1], {x, 24, 37, 18}});
    // Only column 0 sorts itself. Entries for the other lists therefore have to go in at the row
    // where the first list placed its own, or the values of a line drift apart. The cast gives
    // both branches an unsigned type, since braces reject narrowing.
    rest.push_back({c == 0 ? SortedListBox : ListBox, listen[c], "", {x, 44, 37, 78}, 0,
                    c == 9 ? 0u : static_cast<DWORD>(WS_VSCROLL)});
    rest.push_back({Edit, edits[c], "", {x, 126, 35, 12}, ES_RIGHT});
  }
  std::vector<DialogItem> rest2 = {
      {PushButton, 139, "Siche&rn", {150, 144, 56, 14}},
      {PushButton, 140, "Lös&chen", {212, 144, 56, 14}},

      {GroupBox, -1, "Spä&tdüngung", {144, 168, 150, 88}},
      {CenterText, -1, "Ertrag bis:", {150, 178, 50, 10}},
      {CenterText, -1, "Spätdüngung:", {200, 178, 56, 10}},
      {SortedListBox, 147, "", {150, 188, 46, 46}, 0, WS_VSCROLL},
      {ListBox, 148, "", {196, 188, 50, 46}},
      {Edit, 145, "", {150, 238, 44, 12}, ES_RIGHT},
      {Edit, 146, "", {196, 238, 48, 12}, ES_RIGHT},
      {PushButton, 151, "S&ichern", {250, 188, 40, 14}},
      {PushButton, 152, "Lösche&n", {250, 206, 40, 14}},

      {GroupBox, -1, "Be&zeichnung der Gaben", {300, 168, 228, 88}},
      {Static, -1, "1a", {306, 182, 14, 10}},
      {Edit, 165, "", {322, 180, 200, 12}},
      {Static, -1, "1b", {306, 198, 14, 10}},
      {Edit, 166, "", {322, 196, 200, 12}},
      {Static, -1, "2", {306, 214, 14, 10}},
      {Edit, 167, "", {322, 212, 200, 12}},
      {Static, -1, "3", {306, 230, 14, 10}},
      {Edit, 168, "", {322, 228, 200, 12}},

      {PushButton, 153, "&Sichern", {6, 264, 60, 14}},
      {PushButton, 154, "&Löschen", {72, 264, 60, 14}},
      {PushButton, 142, "&Hilfe", {402, 264, 60, 14}},
      {PushButton, 141, "&Ende", {468, 264, 60, 14}},
  };
  rest.insert(rest.end(), rest2.begin(), rest2.end());
  i.insert(i.end(), rest.begin(), rest.end());
  return DialogTemplate{3500, "N - Bedarfsermittlung", {0, 0, 534, 284}, std::move(i)};
}
