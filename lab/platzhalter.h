// Entry points of parts of the system that the laboratory program calls but
// that are not in this program yet: the laboratory's settings, dialogs and
// imports, the result file, the reports and the file selection. Each one notes that it was
// called, so that the menu and the start-up can be followed.
//
// The definitions are weak, so that a module of terrix_core that defines an
// entry itself takes its place (the program links every module).
#pragma once
#include "mix/common/allg1.h"

#include <cstdint>
#include <string>
#include <vector>

// The laboratory's settings (DAT\INI.BTR) into the program's globals.
void einlesenEinstellungen(HWND w);
// The opens of the settings texts and the intermediate file.
LPBTR openDbIs1(HWND w);
LPBTR openDbLz(HWND w);

// The dialog procedures of the laboratory.
BOOL INIMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);    // 20800
BOOL INICMsgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);   // 20900

// The CAL import into the intermediate file and on into the analyses.
void importCal(HWND owner);
void importCal1(HWND owner);
// The analysis report.
void befundeDrucken(HWND owner);

// The file selection of an import (dialog 4300): true with the chosen file
// in `datei` (DOS path) and the "Anzeigen" box in `anzeige`; false when no
// file was chosen.
bool aufrufDA_IMP(HWND owner, std::string& datei, int& anzeige);
// The same in its export form: true with the chosen file in `datei`.
bool aufrufDA_EXP(HWND owner, std::string& datei);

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
