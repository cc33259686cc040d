// Requests for dialogs without a template: they only note the call.
#include "lab/platzhalter.h"

std::vector<platzhalterAufrufTyp>& platzhalterAufrufe() {
  static std::vector<platzhalterAufrufTyp> aufrufe;
  return aufrufe;
}

void platzhalterDialog(int dialogId) { platzhalterAufrufe().push_back({"Dialog", dialogId}); }
