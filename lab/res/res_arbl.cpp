// Template of the work lists 5500, in dialog units.
#include "lab/bu_arbl.h"
#include "platform/win/resource.h"

using namespace qvres;

namespace {

// Builds the work-list dialog in code, one row per value with control ids counted up from a base,
// and registers it for a program instance.
DialogTemplate arbeitslisten() {
  DialogTemplate t{DLG_ARBEITSLISTEN, "Arbeitslisten", {0, 0, 232, 0}, {}};
  auto& it = t.items;
  it.push_back({RightText, 5546, "Stückzahl", {84, 6, 40, 10}});
  it.push_back({Static, 5547, "Ältester", {140, 6, 84, 10}});
  int y = 18;
  for (int v = 0; v < BU_ARBL_WERTE; ++v, y += 14) {
    it.push_back({AutoCheckBox, ID_ARBL_CHECK + v, buArblNamen()[static_cast<std::size_t>(v)], {8, y, 70, 12}});
    it.push_back({RightText, ID_ARBL_ANZAHL + v, "", {84, y + 1, 40, 10}, SS_NOPREFIX});
    it.push_back({Static, ID_ARBL_DATUM + v, "", {140, y + 1, 60, 10}, SS_NOPREFIX});
  }
  y += 8;
  it.push_back({PushButton, ID_ARBL_ERMITTELN, "E&rmitteln", {8, y, 50, 14}});
  it.push_back({PushButton, ID_ARBL_DRUCKEN, "&Drucken", {64, y, 50, 14}});
  it.push_back({DefPushButton, ID_ARBL_ENDE, "&Ende", {120, y, 50, 14}});
  it.push_back({PushButton, ID_ARBL_HILFE, "&Hilfe", {176, y, 50, 14}, WS_DISABLED});
  // The height starts as 0 and is set last, since it depends on the number of rows: 14 for the
  // buttons and 8 below them.
  t.rect.cy = y + 22;
  return t;
}

}  // namespace

void arblRessourcen(HINSTANCE inst) {
  // Looked up first, so a repeated call does not register the template twice.
  if (qvFindDialog(inst, MAKEINTRESOURCE(DLG_ARBEITSLISTEN)) == nullptr) qvRegisterDialog(inst, arbeitslisten());
}
