// Entry points of parts of the system that the mixing program calls but
// that are not in this program yet. Each one only notes that it was called,
// so that the menu and the start-up can be followed.
//
// The definitions are weak, so that a module of kornat_core that defines an
// entry itself takes its place (the program links every module). An entry
// from a shared library (feldat) does not: its placeholder here has
// to go when the library comes.
#pragma once
#include "mix/common/allg1.h"
#include "mix/mi_abr.h"
#include "mix/mi_mbdlg.h"

#include <cstdint>
#include <string>
#include <vector>


// Every call of a placeholder, in order: the entry's name and the command
// (0 where there is none).
struct platzhalterAufrufTyp {
  std::string name;
  int befehl = 0;
};
std::vector<platzhalterAufrufTyp>& platzhalterAufrufe();
