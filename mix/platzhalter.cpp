// Entry points not in this program yet: they only note the call.
#include "mix/platzhalter.h"

std::vector<platzhalterAufrufTyp>& platzhalterAufrufe() {
  static std::vector<platzhalterAufrufTyp> aufrufe;
  return aufrufe;
}

namespace {
void notieren(const char* name, int befehl = 0) {
  platzhalterAufrufe().push_back({name, befehl});
}
}  // namespace

#define KN_PLATZHALTER __attribute__((weak))

