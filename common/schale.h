// The program shell that both programs share: the main window's class and
// window, the message loop, the data pool of the start, the tutorial item,
// the title texts and centring. Each program keeps its command table and
// window procedure and hands them in.
#pragma once
#include "common/allg1.h"
#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"
#include "platform/win/win.h"

#include <cstdint>
#include <string>

struct schaleTyp {
  const char* klasse;     // window class, menu and accelerators
  const char* titel;      // caption of the main window
  WNDPROCFN fensterProc;  // the program's window procedure
  void (*start)(HWND w);  // the program's start-up, after the window is shown
};

// Registers the main window class: 0, or -1 when it failed.
int schaleKlasseAnmelden(HINSTANCE inst, const char* klasse, WNDPROCFN proc);
// Makes and shows the main window, runs the start-up and the message loop
// until the end; returns what WinMain returns (-1: no class, 2: no window).
int schaleLauf(HINSTANCE inst, HINSTANCE prev, const schaleTyp& s, HWND& hauptFenster,
               HACCEL& tasten);

// The start's data access: the record manager's default options, errors
// held back, the data folder from win.ini key `pfadSchluessel`, a new pool.
void schaleDatenAnlegen(HWND w, const char* pfadSchluessel);

// A text of `laenge` bytes (terminator included) from the pool, filled with
// `inhalt`; without room in the pool `reserve` is used.
char* schaleText(HWND w, int laenge, char* reserve, const char* inhalt);

// Once per run: inserts the tutorial item (command `befehl`) before the
// help item 3300 when `lernProg` lies in the Windows folder.
void schaleLernprogramm(HWND w, std::int16_t& eingefuegt, const char* lernProg, UINT befehl);

// Writes `text` in the rectangle in Times New Roman, as large as it fits.
void stringInRect(HDC dc, const RECT& r, const char* text);

// Moves `w` (size kept) so that its centre lies on the centre of the client
// area of `haupt`, dy pixels lower.
void schaleMittig(HWND haupt, HWND w, int dy);
// The centre of the client area of `haupt`, in screen coordinates.
POINT schaleMitte(HWND haupt);

// What both main windows do alike: nothing on create, move and size, the
// title picture (`malen`) on paint, the end of the run when `haupt` closes,
// the default for the rest. The program's own messages come first.
LRESULT schaleFensterProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam, HWND haupt,
                          void (*malen)(HWND w, HDC dc));

// Runs the modal dialog `dialogId` of `inst` with `proc`; its result.
int schaleDialog(HINSTANCE inst, HWND owner, int dialogId, DLGPROC proc);

// Opens the help file `datei` (none: "KORNAT.HLP") at the key
// `schluessel`, kept in `text` (`laenge` bytes; `reserve` when none).
void schaleHilfe(HWND w, const char* datei, char*& text, char* reserve, int laenge,
                 const char* schluessel);

// The data folder of win.ini [btrieve] key `schluessel` ("dat" when none),
// without a closing backslash: where a first start looks and lays out.
std::string schaleDatenOrdner(const char* schluessel);
