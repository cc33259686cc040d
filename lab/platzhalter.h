// Entry points of parts of the system that the laboratory program calls but
// that are not in this program yet: the planning master data, the planning
// and N-target dialogs, the laboratory's dialogs, the result
// file and the reports. Each one notes that it was
// called, so that the menu and the start-up can be followed.
//
// The definitions are weak, so that a module of terrix_core that defines an
// entry itself takes its place (the program links every module). An entry
// from a shared library (feldat) does not: its placeholder here has to go
// when the library comes.
#pragma once
#include "mix/common/allg1.h"

#include <cstdint>
#include <string>
#include <vector>

// The planning master data (FELDAT).
void DDINIT(HWND hauptfenster, HWND w, const char* datei, const char* pfadSchluessel, fTyp* f1);
void DDCALL(HWND owner, std::int16_t befehl, fTyp* f1);
// The planning dialog and the N-target dialog with the inputs in
// `planung.nIn` (it computes `planung.nErg` and `planung.nEmpfehlung`).
void aufrufRX_DPL(HWND owner);
void aufrufRX_NDATE(HWND owner);


// The dialog procedures of the laboratory.
BOOL TEXTEMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);  // 11000
BOOL BU_KDMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);  // 5000
BOOL BU_ERGMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam); // 5200
BOOL BU_PREMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam); // 5300

// The analysis report.
void befundeDrucken(HWND owner);

// The N-min report of the current sample (the run's globals) on the
// printer.
void druckStNMin(HWND owner, std::int16_t flag);

// A dialog of the program whose template is not there yet.
void platzhalterDialog(int dialogId);

// Every call of a placeholder, in order: the entry's name and the command
// or dialog (0 where there is none).
struct platzhalterAufrufTyp {
  std::string name;
  int befehl = 0;
};
std::vector<platzhalterAufrufTyp>& platzhalterAufrufe();
