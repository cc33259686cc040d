// Templates of the planning dialog 1600 and its results 1700, in dialog
// units. The lists of a row editor stand side by side as one table; only
// the last list of each carries the scroll bar.
#include "planning/res/res_planung.h"

using namespace qvres;

namespace {

// A list of a table: all but the last without scroll bar.
DialogItem spalte(int id, int x, int y, int breite, int hoehe, bool letzte) {
  // Builds the planning input dialog and its results dialog as lists of controls and registers
  // them for a module together with a third template. Both builders return plain values and share
  // only spalte, which makes one column of a table out of a list box. Its last argument decides
  // whether the vertical scroll bar is taken out of the list's style, so exactly the rightmost
  // column of a table should pass true.
  return {ListBox, id, "", {x, y, breite, hoehe}, 0, letzte ? 0u : DWORD{WS_VSCROLL}};
}

}  // namespace

// The columns of a table join without gaps, so changing one width means moving the columns to its
// right and the fields above them. In the rotation table 10 + 64 = 74 is the x of the crop list,
// and 74 + 128 = 202 that of the yield. Rows line up across a table only while its lists share the
// same y and height.
DialogTemplate dpl1Vorlage() {
  // The height of a combo box includes its opened list, which is why 1643 reaches from 218 to 368,
  // past the dialog's own 320. LBS_SORT makes list 1639 order its entries itself, so the position
  // of an entry need not be the order of adding. The save buttons of the three row editors use
  // different access keys (i, n, S), as do their delete buttons (c, ö, L).
  std::vector<DialogItem> i = {
      {Static, 1629, "Schlag:", {6, 5, 28, 10}},
      {Edit, 1640, "", {36, 3, 130, 12}},
      {Static, 1644, "S.Nr.:", {174, 5, 24, 10}},
      {Edit, 1641, "", {200, 3, 54, 12}},
      {RadioButton, 1301, "&Ackerbau", {270, 4, 56, 10}, WS_GROUP},
      {RadioButton, 1304, "&Grünland", {330, 4, 56, 10}},

      {Static, -1, "Fruchttypen", {6, 20, 80, 10}},
      {MultiListBox, 1639, "", {4, 30, 86, 80}, LBS_SORT},

      {GroupBox, 827, "&Bodenuntersuchung", {96, 18, 172, 92}},
      {Static, 826, "Bodenart", {102, 30, 40, 10}},
      {DropListCombo, 1614, "", {144, 28, 74, 100}},
      {Static, 822, "pH", {102, 45, 40, 10}},
      {Edit, 1615, "", {144, 43, 40, 12}, ES_RIGHT},
      {Static, 1636, "Ac.pH", {190, 45, 24, 10}, WS_DISABLED, WS_VISIBLE},
      {Edit, 1630, "", {216, 43, 28, 12}, WS_DISABLED, WS_VISIBLE},
      {Static, 823, "P2O5", {102, 60, 40, 10}},
      {DropDownCombo, 1655, "", {144, 58, 74, 80}},
      {Static, 824, "K2O", {102, 75, 40, 10}},
      {DropDownCombo, 1654, "", {144, 73, 74, 80}},
      {Static, 825, "MgO", {102, 90, 40, 10}},
      {DropDownCombo, 1653, "", {144, 88, 74, 80}},

      {Static, 805, "zusätzl. Nährstoffe", {276, 18, 130, 10}},
      {DropListCombo, 1619, "", {276, 28, 60, 100}},
      {DropListCombo, 1656, "", {338, 28, 70, 80}},
      spalte(1626, 276, 44, 62, 66, false),
      spalte(1627, 338, 44, 70, 66, true),
      {PushButton, 1601, "S&ichern", {412, 28, 50, 14}},
      {PushButton, 1602, "Lös&chen", {412, 46, 50, 14}},

      {GroupBox, 1608, "&Wirtschaftsdünger", {4, 114, 460, 80}},
      {Static, -1, "Dünger", {10, 124, 60, 10}},
      {DropListCombo, 1609, "", {10, 134, 120, 100}},
      {Static, 1610, "cbm /ha", {134, 124, 40, 10}},
      {Edit, 1612, "", {134, 134, 40, 12}, ES_RIGHT},
      {Static, -1, "TS", {178, 124, 40, 10}},
      {Edit, 1613, "", {178, 134, 40, 12}, ES_RIGHT},
      {Static, -1, "Monat", {222, 124, 40, 10}},
      {DropListCombo, 1616, "", {222, 134, 54, 120}},
      spalte(1605, 10, 150, 120, 40, false),
      spalte(1606, 130, 150, 44, 40, false),
      spalte(1628, 174, 150, 44, 40, false),
      spalte(1617, 218, 150, 58, 40, true),
      {PushButton, 1621, "Sicher&n", {284, 134, 50, 14}},
      {PushButton, 1624, "L&öschen", {284, 152, 50, 14}},

      {GroupBox, 842, "&Fruchtfolge", {4, 198, 460, 116}},
      {Static, -1, "Position", {10, 208, 60, 10}},
      {DropListCombo, 1643, "", {10, 218, 60, 150}},
      {Static, 844, "Frucht", {74, 208, 60, 10}},
      {DropListCombo, 1611, "", {74, 218, 124, 120}},
      {Static, 852, "Ertrag", {202, 208, 40, 10}},
      {Edit, 1620, "", {202, 218, 40, 12}, ES_RIGHT},
      {Static, 1637, "Ertrag 1 geerntet", {246, 208, 64, 10}},
      {DropListCombo, 1635, "", {246, 218, 64, 40}},
      {Static, 1631, "Ertrag 2 geerntet", {314, 208, 64, 10}},
      {DropListCombo, 1642, "", {314, 218, 64, 40}},
      spalte(1638, 10, 234, 64, 74, false),
      spalte(1625, 74, 234, 128, 74, false),
      spalte(1623, 202, 234, 44, 74, false),
      spalte(1634, 246, 234, 68, 74, false),
      spalte(1632, 314, 234, 64, 74, true),
      {PushButton, 1603, "&Sichern", {386, 218, 50, 14}},
      {PushButton, 1604, "&Löschen", {386, 236, 50, 14}},

      {PushButton, 1618, "S&tickstoff", {472, 20, 52, 14}},
      {PushButton, 1622, "&Drk kurz", {472, 38, 52, 14}},
      {PushButton, 1652, "Dr&k lang", {472, 56, 52, 14}},
      {PushButton, 1649, "&Rechnen", {472, 74, 52, 14}},
      {DefPushButton, IDOK, "&Ende", {472, 100, 52, 14}},
      {PushButton, IDCANCEL, "&Abbruch", {472, 118, 52, 14}},
      {PushButton, 1607, "&Hilfe", {472, 136, 52, 14}},
  };
  // The size must enclose the outermost controls: the buttons on the right end at 472 + 52 = 524
  // and the rotation box at 198 + 116 = 314.
  return {1600, "Düngeplanung", {0, 0, 530, 320}, i};
}

// Holds two tables: nutrient and amount beside the crop list, and below them the six columns from
// withdrawal to corrected demand. List 1720 stands alone and is therefore not built with spalte.
DialogTemplate dp1ergVorlage() {
  std::vector<DialogItem> i = {
      {Static, 1717, "Düngungsbedarf:", {4, 4, 120, 10}},
      {Static, 1714, "Frucht", {4, 16, 60, 10}},
      {ListBox, 1720, "", {4, 26, 60, 80}},
      {Static, 1716, "Nährstoff", {72, 16, 60, 10}},
      spalte(1719, 72, 26, 60, 80, false),
      {Static, 1722, "Menge", {132, 16, 60, 10}},
      spalte(1718, 132, 26, 60, 80, true),
      {Static, 1708, "Nährstoff", {4, 112, 70, 10}},
      {Static, 1706, "Entzug", {74, 112, 56, 10}},
      {Static, 1705, "Bedarf", {130, 112, 56, 10}},
      {Static, 1707, "Rücklieferung", {186, 112, 56, 10}},
      {Static, 1710, "Bedarf Summe", {242, 112, 56, 10}},
      {Static, 1712, "Bedarf Summe korrigiert", {298, 112, 92, 10}},
      spalte(1701, 4, 124, 70, 90, false),
      spalte(1703, 74, 124, 56, 90, false),
      spalte(1702, 130, 124, 56, 90, false),
      spalte(1704, 186, 124, 56, 90, false),
      spalte(1709, 242, 124, 56, 90, false),
      spalte(1711, 298, 124, 92, 90, true),
      {DefPushButton, IDOK, "&Ende", {398, 26, 50, 14}},
      {PushButton, IDCANCEL, "&Abbruch", {398, 44, 50, 14}},
      {PushButton, 1721, "&Hilfe", {398, 62, 50, 14}},
  };
  // The lower table ends at 124 + 90 = 214 and the buttons at 398 + 50 = 448, just inside this
  // size.
  return {1700, "Düngeplanung Ergebnisse", {0, 0, 454, 220}, i};
}

// Each template is built afresh for the call and registered under the given module handle. A
// further planning dialog needs its own line here to be registered along with these.
void planungRessourcen(HINSTANCE inst) {
  qvRegisterDialog(inst, dpl1Vorlage());
  qvRegisterDialog(inst, dp1ergVorlage());
  qvRegisterDialog(inst, ndateVorlage());
}
