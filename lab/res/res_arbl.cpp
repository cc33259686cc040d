// Template of the work lists 5500 "Arbeitslisten", in dialog units.
#include "lab/bu_arbl.h"
#include "platform/win/resource.h"

#include <utility>

using namespace qvres;

namespace {

DialogTemplate arbeitslisten() {
  std::vector<DialogItem> i = {
      {Static, -1, "Stückzahl", {86, 4, 44, 9}},
      {Static, -1, "Ältester", {136, 4, 50, 9}},
  };
  const char* const namen[] = {"Bodenart", "pH", "P2O5", "K2O", "Mg", "Mn", "Cu",
                               "B",        "Zn", "K-fix", "OS", "N-ges", "Na"};
  for (int k = 0; k < 13; ++k) {
    const int y = 16 + k * 15;
    i.push_back({AutoCheckBox, 5501 + k, namen[k], {10, y + 1, 70, 10}});
    i.push_back({Edit, 5517 + k, "", {86, y, 40, 12}, ES_RIGHT | ES_READONLY});
    i.push_back({Edit, 5533 + k, "", {136, y, 50, 12}, ES_READONLY});
  }
  int y = 16;
  for (const auto& [id, t] : {std::pair{5532, "E&rmitteln"}, {5516, "&Drucken"}, {5515, "&Ende"}, {5514, "&Hilfe"}}) {
    i.push_back({id == 5515 ? DefPushButton : PushButton, id, t, {200, y, 64, 14},
                 id == 5514 ? static_cast<DWORD>(WS_DISABLED) : 0u});
    y += 18;
  }
  return DialogTemplate{5500, "Arbeitslisten", {0, 0, 274, 216}, i};
}

}  // namespace

void arblRessourcen(HINSTANCE inst) { qvRegisterDialog(inst, arbeitslisten()); }
