// Program start in the manner of WinMain: picks the view and calls the
// program's entry.
//
//   int main(int argc, char** argv) { return qvRunProgram(argc, argv, "KORNAT", WinMain); }
//
// The Qt view runs when a display (or another Qt platform) is available;
// QV_VIEW=headless forces the window model alone. The command line handed to
// WinMain is the arguments after the program name, joined by blanks.
//
// With the Qt view, qvRunProgram makes the application and then calls
// qvStartQt(), which registers the print devices (PDF files, system
// printers) and installs the view; qvStopQt() takes the view down again.
// Tests that run the view without qvRunProgram call the same two, so that
// they see the program as its users do.
#pragma once
#include "platform/win/wintypes.h"

#include <string>

using WinMainFn = int (*)(HINSTANCE inst, HINSTANCE prev, LPSTR cmdLine, int show);

int qvRunProgram(int argc, char** argv, const char* moduleName, WinMainFn winMain);

// Needs a QApplication. Calling it again while the view is installed does
// nothing.
void qvStartQt();
void qvStopQt();

// The folder of the running program file ("." when it cannot be told): the
// programs' title pictures lie beside them.
std::string qvProgrammOrdner();
