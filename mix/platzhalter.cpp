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

KN_PLATZHALTER void MDINIT(HWND, HWND, const char*, const char*, fTyp*) { notieren("MDINIT"); }
KN_PLATZHALTER void MDCALL(HWND, std::int16_t befehl, fTyp*) { notieren("MDCALL", befehl); }
KN_PLATZHALTER void DDINIT(HWND, HWND, const char*, const char*, fTyp*) { notieren("DDINIT"); }
KN_PLATZHALTER void DDCALL(HWND, std::int16_t befehl, fTyp*) { notieren("DDCALL", befehl); }
