// Program start in the manner of WinMain: picks the view and calls the
// program's entry.
//
//   int main(int argc, char** argv) { return qvRunProgram(argc, argv, "KORNAT", WinMain); }
//
// The Qt view runs when a display (or another Qt platform) is available;
// QV_VIEW=headless forces the window model alone. The command line handed to
// WinMain is the arguments after the program name, joined by blanks.
#pragma once
#include "platform/win/wintypes.h"

using WinMainFn = int (*)(HINSTANCE inst, HINSTANCE prev, LPSTR cmdLine, int show);

int qvRunProgram(int argc, char** argv, const char* moduleName, WinMainFn winMain);
