// Template of the file selection 4300, in dialog units.
#include "lab/st_da.h"
#include "platform/win/resource.h"

using namespace qvres;

namespace {

// Builds the file selection template, with files on the left and directories on the right, and
// registers it once per instance.
DialogTemplate dateiauswahl() {
  // SS_NOPREFIX makes an & in the directory line show as it is, not as an underlined letter.
  std::vector<DialogItem> i = {
      {Static, ID_DA_VERZEICHNIS, "", {8, 6, 244, 10}, SS_NOPREFIX},
      {Static, ID_DA_DATEI_TEXT, "Datei:", {8, 20, 116, 10}},
      {SimpleCombo, ID_DA_DATEIEN, "", {8, 30, 116, 112}, WS_VSCROLL},
      {Static, ID_DA_PFAD_TEXT, "Pfad:", {136, 20, 116, 10}},
      {ListBox, ID_DA_VERZEICHNISSE, "", {136, 30, 116, 112}},
      {AutoCheckBox, ID_DA_ANZEIGEN, "&Anzeigen", {8, 148, 116, 12}},
      {DefPushButton, ID_DA_ENDE, "&Ende", {8, 166, 76, 14}},
      {PushButton, ID_DA_ABBRUCH, "&Abbruch", {92, 166, 76, 14}},
      {PushButton, ID_DA_HILFE, "&Hilfe", {176, 166, 76, 14}, WS_DISABLED},
  };
  return DialogTemplate{DLG_DATEIAUSWAHL, "Dateiauswahl", {0, 0, 260, 188}, std::move(i)};
}

}  // namespace

void daRessourcen(HINSTANCE inst) {
  // A second call finds the template and does nothing, so callers need not keep track.
  if (qvFindDialog(inst, MAKEINTRESOURCE(DLG_DATEIAUSWAHL)) != nullptr) return;
  qvRegisterDialog(inst, dateiauswahl());
}
