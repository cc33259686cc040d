// Dialog template 5300 "Bodenuntersuchung Analysenarten" of the
// laboratory.
#include "lab/res/res_terrix.h"

using namespace qvres;

namespace {

// Builds the small template 5300, two buttons with "&Ende" as the one Enter presses, and registers
// it when terrixRessourcen asks for it.
DialogTemplate analysenarten() {
  return DialogTemplate{5300, "Bodenuntersuchung Analysenarten", {0, 0, 170, 40}, {
      {DefPushButton, 131, "&Ende", {20, 14, 60, 14}},
      {PushButton, 132, "&Hilfe", {90, 14, 60, 14}}}};
}

}  // namespace

void terrixDialogeBuPre(HINSTANCE inst) {
  qvRegisterDialog(inst, analysenarten());
}
