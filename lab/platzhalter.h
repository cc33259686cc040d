// Entry points of parts of the system that the laboratory program calls but
// that are not in this program yet: the laboratory's dialogs of customers,
// orders and results. Each one notes that it was called, so that the menu
// and the start-up can be followed.
//
// The definitions are weak, so that a module of terrix_core that defines an
// entry itself takes its place (the program links every module).
#pragma once
#include "mix/common/allg1.h"

#include <cstdint>
#include <string>
#include <vector>

// The dialog procedures of the laboratory.
BOOL BU_KDMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);  // 5000
BOOL BU_ERGMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam); // 5200

// A dialog of the program whose template is not there yet.
void platzhalterDialog(int dialogId);

// Every call of a placeholder, in order: the entry's name and the command
// or dialog (0 where there is none).
struct platzhalterAufrufTyp {
  std::string name;
  int befehl = 0;
};
std::vector<platzhalterAufrufTyp>& platzhalterAufrufe();
