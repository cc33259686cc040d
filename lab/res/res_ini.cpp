// Templates of the laboratory's settings dialogs 20800 and 20900, in
// dialog units. The texts take ids from 21000 up, so that no setting of
// the shared settings file lands on a text.
#include "lab/st_ini.h"
#include "platform/win/resource.h"

using namespace qvres;

namespace {

// Builds two settings templates and registers each unless it is already there. Small lambdas
// append a caption or a number field to the shared item vector and hand back the y of the next
// free row, so each block is placed from the end of the one before. The frame of a block goes in
// first with height 0 and gets its height once its rows are known. In the second template the rows
// come from calParameter, and the dialog's height follows from their number.
DialogTemplate einstellungen() {
  DialogTemplate t{20800, "Einstellungen", {0, 0, 470, 284}, {}};
  auto& it = t.items;
  // Counts up with every text and frame, so these ids depend on the order of the calls; code that
  // must reach a control needs one with a fixed id.
  int nr = 21000;
  auto text = [&](const char* s, Rect r) { it.push_back({Static, nr++, s, r}); };
  auto zahl = [&](int id, Rect r) { it.push_back({Edit, id, "", r, ES_RIGHT}); };

  // Portrait and landscape printer: caption | edit, one row each.
  auto drucker = [&](const char* titel, int y0, const int (&ids)[6]) {
    // Row i belongs to ids[i], so the ids must be passed in this order; they are not consecutive.
    static const char* const kZeilen[] = {"Seitenlänge:", "Seitenbreite:", "Erste Zeile:",
                                          "Letzte Zeile:", "Erste Spalte:", "Letzte Spalte:"};
    it.push_back({GroupBox, nr++, titel, {6, y0, 184, 0}});
    int y = y0 + 12;
    for (int i = 0; i < 6; ++i, y += 15) {
      text(kZeilen[i], {12, y + 2, 90, 10});
      zahl(ids[i], {106, y, 40, 12});
    }
    return y;
  };
  int y = drucker("Drucker", 4, {20802, 20826, 20808, 20809, 20810, 20811});
  text("Druckqualität:", {12, y + 2, 90, 10});
  zahl(20828, {106, y, 40, 12});
  text("(aus: -1;  gut: 0; Entwurf: 1)", {20, y + 15, 164, 10});
  // The frame is the very first item. With y = 106 after the six rows its height becomes 132,
  // which takes in the quality row and the hint below it.
  it[0].rect.cy = y + 30 - 4;
  // The frame is remembered by index, not by reference, because later push_backs may move the
  // vector's items.
  const std::size_t quer = it.size();
  y = drucker("Drucker Querformat", 144, {20801, 20803, 20804, 20805, 20806, 20807});
  it[quer].rect.cy = y + 2 - 144;

  // The blocks of the reports: caption | one edit per column.
  const int sx[] = {266, 310, 354, 398};
  // An id of 0 leaves the cell empty, as under "delta 1" in the row "Datum". There are four column
  // positions, so at most four captions may be passed.
  auto block = [&](const char* titel, int y0, std::initializer_list<const char*> spalten,
                   std::initializer_list<std::pair<const char*, std::array<int, 4>>> zeilen) {
    const std::size_t gruppe = it.size();
    it.push_back({GroupBox, nr++, titel, {196, y0, 266, 0}});
    int x = 0;
    for (const char* s : spalten) text(s, {sx[x++], y0 + 12, 40, 10});
    int yy = y0 + 24;
    for (const auto& [name, ids] : zeilen) {
      text(name, {202, yy + 2, 62, 10});
      for (int k = 0; k < 4; ++k)
        if (ids[static_cast<std::size_t>(k)] != 0) zahl(ids[static_cast<std::size_t>(k)], {sx[k], yy, 40, 12});
      yy += 15;
    }
    // Covers the block's own rows only. For the first block yy runs from 28 to 103, so the height
    // is 99 and the next block starts at 109.
    it[gruppe].rect.cy = yy - y0;
    return yy;
  };
  y = block("N-Min Befund", 4, {"Zeile", "Spalte", "delta 1", "delta 2"},
            {{"Datum", {20858, 20859, 0, 0}},
             {"Adresse", {20852, 20853, 0, 0}},
             {"Ergebnis", {20867, 20855, 20862, 20863}},
             {"Daten Empf.", {20860, 20861, 20864, 20865}},
             {"Empfehlung", {20856, 20857, 20866, 0}}});
  const std::size_t cal = it.size();
  y = block("CAL-Befund", y + 6, {"Zeile", "Spalte", "Größe"},
            {{"Überschriften", {0, 0, 20815, 0}},
             {"Ergebnisse", {20813, 0, 20816, 0}},
             {"Emblem 1", {0, 20812, 20818, 0}},
             {"Emblem 2", {0, 0, 20823, 0}},
             {"Adresse (QOX)", {20831, 20838, 20824, 0}},
             {"Erklärungen", {0, 20848, 0, 0}}});
  it.push_back({Static, 20814, "Verschiebung d. waager. Linien", {202, y + 2, 148, 10}});
  zahl(20825, {354, y, 40, 12});
  y += 15;
  text("Bedarf runden auf (kg):", {202, y + 2, 148, 10});
  zahl(20871, {354, y, 40, 12});
  y += 15;
  // Set a second time, because the two rows added after the block also belong inside its frame:
  // 253 + 2 - 109 = 146.
  it[cal].rect.cy = y + 2 - it[cal].rect.y;

  it.push_back({AutoCheckBox, 20839, "Profi", {12, 264, 80, 12}});
  it.push_back({DefPushButton, 20819, "&Sichern", {230, 262, 68, 14}});
  it.push_back({PushButton, 20820, "&Ende", {312, 262, 68, 14}});
  it.push_back({PushButton, 20821, "&Hilfe", {394, 262, 68, 14}});
  return t;
}

DialogTemplate einlesenErgebnisse() {
  DialogTemplate t{20900, "Einstellungen Einlesen Ergebnisse", {0, 0, 320, 266}, {}};
  auto& it = t.items;
  int nr = 21100;
  it.push_back({Static, nr++, "Bezeichnung", {54, 6, 120, 10}});
  it.push_back({Static, nr++, "Faktor", {180, 6, 40, 10}});
  it.push_back({Static, nr++, "Min", {226, 6, 40, 10}});
  it.push_back({Static, nr++, "Max", {272, 6, 40, 10}});
  int y = 18;
  for (const calParameterTyp& p : calParameter()) {
    it.push_back({Static, nr++, p.label, {8, y + 2, 44, 10}});
    it.push_back({Edit, p.nameId, "", {54, y, 120, 12}});
    // Factor, minimum and maximum take three consecutive ids from faktorId on, at x 180, 226 and
    // 272 under their captions; no other control may use the two ids after it.
    for (int k = 0; k < 3; ++k) it.push_back({Edit, p.faktorId + k, "", {180 + 46 * k, y, 40, 12}, ES_RIGHT});
    y += 15;
  }
  it.push_back({Static, nr++, "Separator:", {8, y + 6, 44, 10}});
  it.push_back({Edit, 20990, "", {54, y + 4, 40, 12}, ES_RIGHT});
  it.push_back({Static, nr++, "(Zeichencode, z. B. 59 für ;)", {100, y + 6, 160, 10}});
  y += 26;
  it.push_back({DefPushButton, 20819, "&Sichern", {54, y, 68, 14}});
  it.push_back({PushButton, 20820, "&Ende", {134, y, 68, 14}});
  it.push_back({PushButton, 20821, "&Hilfe", {214, y, 68, 14}});
  // Replaces the 266 given above. Ten parameters, for example, would give 18 + 150 + 26 + 22 =
  // 216.
  t.rect.cy = y + 22;
  return t;
}

}  // namespace

// Each template is looked up on its own, so one that is already registered does not keep the other
// from being added.
void iniRessourcen(HINSTANCE inst) {
  if (qvFindDialog(inst, MAKEINTRESOURCE(20800)) == nullptr) qvRegisterDialog(inst, einstellungen());
  if (qvFindDialog(inst, MAKEINTRESOURCE(20900)) == nullptr)
    qvRegisterDialog(inst, einlesenErgebnisse());
}
