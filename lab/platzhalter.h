// A dialog that the laboratory program asks for but whose template it does
// not have notes the request instead of opening, so that the menu and the
// start-up can be followed.
#pragma once
#include "common/allg1.h"

#include <string>
#include <vector>

void platzhalterDialog(int dialogId);

// Every noted request, in order: its name and the dialog.
struct platzhalterAufrufTyp {
  std::string name;
  int befehl = 0;
};
std::vector<platzhalterAufrufTyp>& platzhalterAufrufe();
