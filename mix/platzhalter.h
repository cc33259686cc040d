// Entry points of parts of the system that the mixing program calls but
// that are not in this program yet: the two master-data libraries. Each one
// only notes that it was called, so that the menu and the start-up can be
// followed.
//
// The definitions are weak, so that a module of kornat_core that defines an
// entry itself takes its place (the program links every module). An entry
// from a shared library (vordat, feldat) does not: its placeholder here has
// to go when the library comes.
#pragma once
#include "mix/common/allg1.h"
#include "mix/mi_abr.h"
#include "mix/mi_mbdlg.h"

#include <cstdint>
#include <string>
#include <vector>

// The mixing master data (VORDAT).
void MDINIT(HWND hauptfenster, HWND w, const char* datei, const char* pfadSchluessel, fTyp* f1);
void MDCALL(HWND owner, std::int16_t befehl, fTyp* f1);
// The planning master data (FELDAT).
void DDINIT(HWND hauptfenster, HWND w, const char* datei, const char* pfadSchluessel, fTyp* f1);
void DDCALL(HWND owner, std::int16_t befehl, fTyp* f1);

// Every call of a placeholder, in order: the entry's name and the command
// (0 where there is none).
struct platzhalterAufrufTyp {
  std::string name;
  int befehl = 0;
};
std::vector<platzhalterAufrufTyp>& platzhalterAufrufe();
