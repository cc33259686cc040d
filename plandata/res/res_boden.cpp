// Templates of dialog 1200 "Bodenarten", dialog 1300 "Gehaltsklassen" and
// dialog 1500 "Kalkbedarf", in dialog units.
#include "plandata/res/res_feldat.h"

using namespace qvres;

// Builds three dialog templates as plain data, without creating a window. A builder fills a vector
// of items in the order the controls are to have in the dialog, since Windows takes tab order and
// radio groups from that order. Repeated rows and columns are computed in loops from id tables,
// and the items below such a grid wait in a second vector that is appended afterwards. The
// finished vector is moved into the returned template.
DialogTemplate feldatDlg1200() {
  std::vector<DialogItem> i = {
      {Static, -1, "Nr.", {6, 4, 24, 10}},
      {Static, -1, "Abk.", {30, 4, 40, 10}},
      {Static, -1, "Name", {70, 4, 110, 10}},
      {ListBox, 1255, "", {6, 14, 24, 190}, 0, WS_VSCROLL},
      {ListBox, 1205, "", {30, 14, 40, 190}, 0, WS_VSCROLL},
      {ListBox, 1206, "", {70, 14, 116, 190}},

      {Static, -1, "Nr.", {196, 8, 30, 10}},
      {Edit, 1254, "", {228, 6, 30, 12}, ES_RIGHT},
      {Static, -1, "Abk.", {266, 8, 24, 10}},
      {Edit, 1203, "", {292, 6, 56, 12}},
      {Static, -1, "Bodentyp", {356, 8, 40, 10}},
      {DropListCombo, 1220, "", {398, 6, 60, 60}},
      {Static, -1, "Name", {196, 24, 30, 10}},
      {Edit, 1204, "", {228, 22, 230, 12}},
  };
  const char* spalten[] = {"Ton", "Schluff", "Sand", "GPV", "FK", "NFK", "LK"};
  // Indexed as ids[column][row]. The ids cannot be computed from the position: the first column
  // ends in 1251, while 1223 belongs to a lime field further down. A new column order here needs
  // the same change in spalten.
  const int ids[7][3] = {{1221, 1222, 1251}, {1224, 1225, 1226}, {1227, 1228, 1229},
                         {1230, 1231, 1232}, {1233, 1234, 1235}, {1236, 1237, 1238},
                         {1239, 1240, 1241}};
  const char* zeilen[] = {"min", "", "max"};
  for (int z = 0; z < 3; ++z) i.push_back({Static, -1, zeilen[z], {196, 58 + 15 * z, 26, 10}});
  // Columns are 33 units apart and 30 wide, so the seventh starts at 426 and ends at 456, within
  // the dialog width of 466. Filling column by column makes Tab run down from min to max before it
  // moves on to the right.
  for (int s = 0; s < 7; ++s) {
    i.push_back({CenterText, -1, spalten[s], {228 + 33 * s, 44, 30, 10}});
    for (int z = 0; z < 3; ++z)
      i.push_back({Edit, ids[s][z], "", {228 + 33 * s, 56 + 15 * z, 30, 12}, ES_RIGHT});
  }
  std::vector<DialogItem> rest = {
      {CenterText, -1, "Ziel pH", {228, 108, 56, 10}},
      {CenterText, -1, "CaO max [dt/ha]", {290, 108, 66, 10}},
      {CenterText, -1, "Erhaltungs- kalkung", {362, 104, 70, 10}},
      {CenterText, -1, "[dt CaO/ha]", {362, 113, 70, 10}},
      {Static, -1, "Acker", {196, 126, 30, 10}},
      {Edit, 1242, "", {228, 124, 56, 12}, ES_RIGHT},
      {Edit, 1244, "", {294, 124, 56, 12}, ES_RIGHT},
      {Edit, 1223, "", {368, 124, 56, 12}, ES_RIGHT},
      {Static, -1, "Grünl.", {196, 142, 30, 10}},
      {Edit, 1243, "", {228, 140, 56, 12}, ES_RIGHT},
      {Edit, 1245, "", {294, 140, 56, 12}, ES_RIGHT},
      {Edit, 1253, "", {368, 140, 56, 12}, ES_RIGHT},
      {Static, -1, "Stickstoff Mineralisierung [kg N / ha]", {196, 162, 150, 10}},
      {Edit, 1257, "", {368, 160, 56, 12}, ES_RIGHT},
      {PushButton, 1249, "&Sichern", {196, 190, 60, 14}},
      {PushButton, 1250, "&Löschen", {262, 190, 60, 14}},
      {PushButton, 1252, "&Hilfe", {334, 190, 60, 14}},
      {PushButton, 1, "&Ende", {400, 190, 60, 14}},
  };
  i.insert(i.end(), rest.begin(), rest.end());
  return DialogTemplate{1200, "Bodenarten", {0, 0, 466, 210}, std::move(i)};
}

namespace {
// Ids of the three heaviness groups: bounds, factors, supplements.
const int kGkIds[3][14] = {
    {1313, 1403, 1412, 1413, 1414, 1416, 1418, 1420, 1422, 1415, 1417, 1419, 1421, 1423},
    {1500, 1501, 1502, 1503, 1434, 1436, 1438, 1440, 1442, 1435, 1437, 1439, 1441, 1443},
    {1505, 1506, 1507, 1508, 1454, 1456, 1458, 1460, 1462, 1455, 1457, 1459, 1461, 1463},
};
}  // namespace

// The second index of kGkIds holds three runs: 0 to 3 are the four bounds, 4 to 8 the five
// factors, 9 to 13 the five supplements. WS_GROUP on the first radio button puts both buttons in
// one group, so choosing one clears the other.
DialogTemplate feldatDlg1300() {
  std::vector<DialogItem> i = {
      {Static, -1, "Nährstoff", {6, 8, 40, 10}},
      {DropListCombo, 1396, "", {48, 6, 60, 90}},
      {AutoRadioButton, 1301, "&Ackerbau", {130, 6, 56, 12}, WS_GROUP},
      {AutoRadioButton, 1304, "&Grünland", {190, 6, 56, 12}},
  };
  const char* gruppen[] = {"LEICHT", "MITTEL", "SCHWER"};
  const char* klassen[] = {"NIEDRIG", "MITTEL", "HOCH", " SEHR HOCH", " EXTREM HOCH"};
  for (int g = 0; g < 3; ++g) {
    const int y = 26 + 70 * g;
    i.push_back({GroupBox, -1, gruppen[g], {6, y, 382, 66}});
    i.push_back({Static, -1, "Abgrenzung", {12, y + 14, 50, 10}});
    // Four bounds separate five classes, so each edit sits over the gap between two class columns:
    // the first spans 96 to 132, and the gap lies at 126 to 130.
    for (int k = 0; k < 4; ++k)
      i.push_back({Edit, kGkIds[g][k], "", {96 + 64 * k, y + 12, 36, 12}, ES_RIGHT});
    for (int k = 0; k < 5; ++k) {
      const int x = 66 + 64 * k;
      i.push_back({CenterText, -1, klassen[k], {x, y + 28, 60, 10}});
      i.push_back({CenterText, -1, "Fakt.", {x, y + 38, 29, 10}});
      i.push_back({CenterText, -1, "Zusch.", {x + 31, y + 38, 29, 10}});
      i.push_back({Edit, kGkIds[g][4 + k], "", {x, y + 48, 29, 12}, ES_RIGHT});
      i.push_back({Edit, kGkIds[g][9 + k], "", {x + 31, y + 48, 29, 12}, ES_RIGHT});
    }
  }
  std::vector<DialogItem> rest = {
      {PushButton, 1303, "&Sichern", {6, 240, 60, 14}},
      {PushButton, 1347, "&Löschen", {72, 240, 60, 14}},
      {PushButton, 1397, "&Hilfe", {262, 240, 60, 14}},
      {PushButton, 1, "&Ende", {328, 240, 60, 14}},
  };
  i.insert(i.end(), rest.begin(), rest.end());
  return DialogTemplate{1300, "Gehaltsklassen", {0, 0, 394, 260}, std::move(i)};
}

// Lists 1511 to 1513 are the columns of one table, with the edit for each column below it, so a
// row must be added to or removed from the three lists together. Ids 1506 to 1508 also occur in
// dialog 1300; that works because control ids are looked up within one dialog window.
DialogTemplate feldatDlg1500() {
  std::vector<DialogItem> i = {
      {Static, -1, "Bodenart", {6, 8, 40, 10}},
      {DropListCombo, 1506, "", {48, 6, 60, 90}},
      {Static, -1, "mit Kalkbedarf:", {6, 26, 70, 10}},
      {ListBox, 1510, "", {6, 36, 70, 110}},
      {GroupBox, -1, "Kalkbedarf [dt CaO/ha]", {84, 22, 170, 154}},
      {CenterText, -1, "pH <", {90, 34, 50, 10}},
      {CenterText, -1, "Ackerbau", {140, 34, 50, 10}},
      {CenterText, -1, "Grünland", {190, 34, 58, 10}},
      {ListBox, 1511, "", {90, 44, 50, 106}, 0, WS_VSCROLL},
      {ListBox, 1512, "", {140, 44, 50, 106}, 0, WS_VSCROLL},
      {ListBox, 1513, "", {190, 44, 58, 106}},
      {Edit, 1507, "", {90, 156, 48, 12}, ES_RIGHT},
      {Edit, 1508, "", {140, 156, 48, 12}, ES_RIGHT},
      {Edit, 1509, "", {190, 156, 48, 12}, ES_RIGHT},
      {PushButton, 1514, "&Sichern", {6, 184, 58, 14}},
      {PushButton, 1515, "&Löschen", {68, 184, 58, 14}},
      {PushButton, 1516, "&Hilfe", {134, 184, 58, 14}},
      {PushButton, 1, "&Ende", {196, 184, 58, 14}},
  };
  return DialogTemplate{1500, "Kalkbedarf", {0, 0, 260, 204}, std::move(i)};
}
