// Template of the nitrogen-target dialog 3600, in dialog units. The inputs
// and the doses fill the upper left part, which is all the dialog shows
// until "Optionen" opens the intermediate values on the right and below:
// that part is 0.56 of the width and 0.685 of the height, caption and
// frame included, so it ends well inside those bounds.
#include "planning/res/res_planung.h"

#include "platform/win/resource.h"

using namespace qvres;

namespace {

// A label and a disabled value edit.
void wert(std::vector<DialogItem>& i, int id, int x, int y, int breite = 42) {
  // The height is fixed at 12 units, which the rows stacked below rely on. WS_DISABLED keeps the
  // user from typing into these fields. The default width of 42 suits the columns that stand 50 or
  // 60 units apart; the dose tables pass 52 because their columns are 56 apart.
  i.push_back({Edit, id, "", {x, y, breite, 12}, WS_DISABLED | ES_RIGHT});
}

}  // namespace

// Collects the controls in one list, first the input part as a literal, then the expert panel from
// small tables and loops, and returns the list with the dialog's id, caption and size.
DialogTemplate ndateVorlage() {
  // The order of the entries matters. The keyboard focus moves through a dialog in this order, and
  // a button with WS_GROUP opens a radio group that runs on over the items after it, up to the
  // next WS_GROUP. An entry moved between radio buttons can therefore change which of them exclude
  // each other.
  std::vector<DialogItem> i = {
      {Static, -1, "Frucht", {6, 8, 34, 10}},
      {DropListCombo, 3670, "", {42, 6, 112, 120}},
      {Static, -1, "Ertrag", {162, 8, 26, 10}},
      {Edit, 3667, "", {190, 6, 44, 12}, ES_RIGHT},
      {PushButton, 3672, "+", {236, 6, 14, 12}},
      {PushButton, 3673, "-", {252, 6, 14, 12}},
      {Static, -1, "Vorfrucht", {6, 24, 34, 10}},
      {DropListCombo, 3637, "", {42, 22, 112, 120}},
      {AutoCheckBox, 3602, "Stroh/Blattbergung", {162, 22, 104, 12}},
      {Static, -1, "Bodenart", {6, 40, 34, 10}},
      {DropListCombo, 3636, "", {42, 38, 70, 100}},
      {Static, -1, "N-MIN", {162, 40, 26, 10}},
      {Edit, 3668, "", {190, 38, 44, 12}, ES_RIGHT},
      {PushButton, 3697, "+", {236, 38, 14, 12}},
      {PushButton, 3698, "-", {252, 38, 14, 12}},

      {GroupBox, -1, "Bestand", {4, 56, 64, 48}},
      {RadioButton, 3613, "schwach", {10, 66, 54, 10}, WS_GROUP},
      {RadioButton, 3614, "normal", {10, 77, 54, 10}},
      {RadioButton, 3615, "stark", {10, 88, 54, 10}},
      {GroupBox, -1, "Saat", {72, 56, 56, 48}},
      {RadioButton, 3632, "normal", {78, 66, 46, 10}, WS_GROUP},
      {RadioButton, 3633, "direkt", {78, 77, 46, 10}},
      {GroupBox, -1, "Zwischenfrucht", {132, 56, 70, 48}},
      {RadioButton, 3634, "Leguminos.", {138, 66, 60, 10}, WS_GROUP},
      {RadioButton, 3635, "Nichtlegum.", {138, 77, 60, 10}},
      {RadioButton, 3605, "keine", {138, 88, 60, 10}},
      {GroupBox, -1, "Bodentyp", {206, 56, 100, 48}},
      {RadioButton, 3699, "Mineralboden", {212, 66, 88, 10}, WS_GROUP},
      {RadioButton, 3696, "humos", {212, 77, 88, 10}},
      {RadioButton, 3671, "anmoorig", {212, 88, 88, 10}},

      {GroupBox, -1, "Wirtschaftsdünger", {4, 108, 302, 62}},
      {ListBox, 3660, "", {10, 120, 60, 44}, 0, WS_VSCROLL},
      {ListBox, 3663, "", {70, 120, 40, 44}, 0, WS_VSCROLL},
      {ListBox, 3665, "", {110, 120, 40, 44}, 0, WS_VSCROLL},
      {ListBox, 3664, "", {150, 120, 44, 44}},
      {RadioButton, 3603, "nach Probenahme", {202, 124, 100, 10}, WS_DISABLED},
      {RadioButton, 3604, "vor Probenahme", {202, 138, 100, 10}, WS_DISABLED},
      {ListBox, 3606, "", {202, 150, 2, 2}, 0, WS_VISIBLE | WS_VSCROLL},

      {Static, -1, "Zusätzlicher Zuschlag", {6, 178, 80, 10}},
      {Edit, 3669, "", {88, 176, 36, 12}, ES_RIGHT},
      {PushButton, 3607, "0", {126, 176, 14, 12}},
      {PushButton, 3609, "+", {141, 176, 14, 12}},
      {PushButton, 3608, "-", {156, 176, 14, 12}},
      {Edit, 3674, "", {176, 176, 36, 12}, ES_RIGHT},
      {PushButton, 3611, "0", {214, 176, 14, 12}},
      {PushButton, 3612, "+", {229, 176, 14, 12}},
      {PushButton, 3610, "-", {244, 176, 14, 12}},

      {Static, -1, "1. Gabe", {6, 196, 54, 10}},
      {Static, -1, "1. Gabe", {64, 196, 54, 10}},
      {Static, -1, "2. Gabe", {122, 196, 54, 10}},
      {Static, -1, "3. Gabe", {180, 196, 54, 10}},
      {Edit, 3640, "", {6, 206, 54, 12}, WS_DISABLED | ES_RIGHT},
      {Edit, 3641, "", {64, 206, 54, 12}, WS_DISABLED | ES_RIGHT},
      {Edit, 3642, "", {122, 206, 54, 12}, WS_DISABLED | ES_RIGHT},
      {Edit, 3647, "", {180, 206, 54, 12}, WS_DISABLED | ES_RIGHT},
      {PushButton, 3687, "&1 Übernehmen", {6, 220, 54, 14}},
      {PushButton, 3688, "&2 Übernehmen", {64, 220, 54, 14}},
      {PushButton, 3689, "&3 Übernehmen", {122, 220, 54, 14}},
      {PushButton, 3690, "&4 Übernehmen", {180, 220, 54, 14}},
      {Static, -1, "Düngung:", {242, 196, 60, 10}},
      {Edit, 3639, "", {242, 206, 62, 12}, ES_RIGHT},
      {DefPushButton, 3686, "&Ende", {242, 220, 62, 14}},
      {AutoCheckBox, 3656, "Optionen", {6, 240, 54, 12}},
      {PushButton, 3677, "&Drucken", {180, 238, 54, 14}},
      {PushButton, 3691, "&Hilfe", {242, 238, 62, 14}},
  };
  // Expert panel: supplements.
  i.push_back({GroupBox, -1, "Zuschläge", {320, 4, 236, 120}});
  i.push_back({Static, -1, "Z1", {380, 14, 42, 10}});
  i.push_back({Static, -1, "Z2", {440, 14, 42, 10}});
  // One row per supplement, with the ids of its two value fields. The ids do not follow the order
  // of the rows, so they are written out; in each row z2 is z1 + 8, as 3622 and 3630 for "ges.".
  const struct {
    const char* text;
    int z1, z2;
  } zus[] = {{"ges.", 3622, 3630},    {"Ertrag", 3621, 3629}, {"Bestand", 3619, 3627},
             {"Zf", 3618, 3626},      {"Saat", 3617, 3625},   {"Boden", 3623, 3631},
             {"Vf", 3620, 3628},      {"Wd", 3616, 3624}};
  // Starts just below the headings, which end at 24. Eight rows of 12 units reach from 26 to 122
  // and so stay inside the group box, which ends at 124; a ninth row would need a taller box.
  int y = 26;
  for (const auto& z : zus) {
    // The label sits two units lower than its edits, so that its text is level with the text
    // inside their frames.
    i.push_back({Static, -1, z.text, {326, y + 2, 50, 10}});
    wert(i, z.z1, 380, y);
    wert(i, z.z2, 440, y);
    y += 12;
  }
  // Demand of the two doses.
  i.push_back({GroupBox, -1, "Bedarf", {320, 128, 236, 52}});
  const char* bedarfKopf[] = {"Zuschlag", "N-MIN", "Soll", "B"};
  // The columns start at 346, 396, 446 and 496. The edits below repeat these numbers by hand, so a
  // change of the spacing has to be made there too.
  for (int k = 0; k < 4; ++k) i.push_back({Static, -1, bedarfKopf[k], {346 + 50 * k, 138, 46, 10}});
  i.push_back({Static, -1, "1.", {326, 152, 16, 10}});
  wert(i, 3643, 346, 150);
  wert(i, 3644, 396, 150);
  wert(i, 3645, 446, 150);
  wert(i, 3646, 496, 150);
  i.push_back({Static, -1, "2.", {326, 166, 16, 10}});
  // The second dose has no field in the N-MIN column, so this row goes from 346 straight to 446.
  wert(i, 3651, 346, 164);
  wert(i, 3653, 446, 164);
  wert(i, 3654, 496, 164);
  // Doses of the accounting row, and the split.
  i.push_back({GroupBox, -1, "Gaben", {4, 290, 552, 100}});
  // The headings, g1 and g2 are read with the same index k; a column added or moved here must
  // change in all three, along with the loop bound 9.
  const char* gabenKopf[] = {"G", "B2", "FMax", "Max", "FMin", "Min", "FB1", "B1", "Zuschlag"};
  for (int k = 0; k < 9; ++k) i.push_back({Static, -1, gabenKopf[k], {50 + 56 * k, 300, 52, 10}});
  i.push_back({Static, -1, "G1", {10, 314, 36, 10}});
  // A 0 marks a column without a field: the first dose has no "B2", and the loop below leaves that
  // place blank.
  const int g1[] = {3658, 0, 3655, 3652, 3650, 3649, 3648, 3659, 3661};
  const int g2[] = {3684, 3683, 3682, 3681, 3680, 3679, 3678, 3685, 3662};
  for (int k = 0; k < 9; ++k)
    if (g1[k] != 0) wert(i, g1[k], 50 + 56 * k, 312, 52);
  i.push_back({Static, -1, "G2", {10, 330, 36, 10}});
  // No test for 0 is needed here, since g2 has an id in all nine columns. The last column starts
  // at 50 + 56 * 8 = 498 and ends at 550, inside the box that ends at 556.
  for (int k = 0; k < 9; ++k) wert(i, g2[k], 50 + 56 * k, 328, 52);
  i.push_back({Static, -1, "Aufteilung", {10, 354, 40, 10}});
  const char* teilKopf[] = {"G1", "Anteil", "G1.1", "G1.2"};
  const int teil[] = {3695, 3694, 3693, 3692};
  // Heading and field of a part share the index k and the x position, with the field ten units
  // below its heading.
  for (int k = 0; k < 4; ++k) {
    i.push_back({Static, -1, teilKopf[k], {50 + 56 * k, 344, 52, 10}});
    wert(i, teil[k], 50 + 56 * k, 354, 52);
  }
  // The size has to enclose the expert panel as well: its boxes reach 556 to the right and 390
  // down, within 570 by 400.
  return {3600, "N-Soll - Dateneingabe", {0, 0, 570, 400}, i};
}
