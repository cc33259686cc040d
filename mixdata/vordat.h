// VORDAT, the mixing master-data library: its two entries, called by the
// mixing program once at start-up (MDINIT) and for every command 1200 to
// 1800 of its "Daten" menu (MDCALL), and the dialog procedures of the
// commands.
#pragma once
#include "common/allg1.h"

#include <cstdint>

#define VORDAT_API __attribute__((visibility("default")))

// Only the main window is used.
VORDAT_API void MDINIT(HWND hauptfenster, HWND w, const char* datei, const char* pfadSchluessel,
                       fTyp* f1);
// Runs the command's dialog over the file table f1; a code that is not a
// command of the library does nothing.
VORDAT_API void MDCALL(HWND owner, std::int16_t befehl, fTyp* f1);

VORDAT_API BOOL MI_NAERFMSGPROC(HWND, UINT, WPARAM, LPARAM);   // 100 Nährstoffe
VORDAT_API BOOL MI_NAKOMMSGPROC(HWND, UINT, WPARAM, LPARAM);   // 200 Nährstoff Formen
VORDAT_API BOOL MI_DUERFMSGPROC(HWND, UINT, WPARAM, LPARAM);   // 500 Düngemittel Erfassung
VORDAT_API BOOL MI_DUNAMMSGPROC(HWND, UINT, WPARAM, LPARAM);   // 400 Düngemittel
VORDAT_API BOOL MI_DUPRMSGPROC(HWND, UINT, WPARAM, LPARAM);    // 3800 Preise
VORDAT_API BOOL MI_DUBBMSGPROC(HWND, UINT, WPARAM, LPARAM);    // 20100 besondere Bestandteile
VORDAT_API BOOL MI_LAGERMSGPROC(HWND, UINT, WPARAM, LPARAM);   // 20400 Lagersortiment
VORDAT_API BOOL MI_ZELLEMSGPROC(HWND, UINT, WPARAM, LPARAM);   // 600 Zellenbelegung
VORDAT_API BOOL MI_EICHMSGPROC(HWND, UINT, WPARAM, LPARAM);    // 20900 Eichwerte
VORDAT_API BOOL MI_DEKLMSGPROC(HWND, UINT, WPARAM, LPARAM);    // 10500 Deklaration Düngemittel
VORDAT_API BOOL MI_DEKLSMSGPROC(HWND, UINT, WPARAM, LPARAM);   // 10600 Deklaration Spurenelemente
VORDAT_API BOOL MI_DEKLPMSGPROC(HWND, UINT, WPARAM, LPARAM);   // 20200 Deklaration Phosphate
VORDAT_API BOOL MII_KOPFMSGPROC(HWND, UINT, WPARAM, LPARAM);   // 10800 Briefkopf

// ---- for the tests of the library ----
struct vdBefehlTyp {
  std::int16_t befehl;
  int dialog;
  DLGPROC proc;
  LPBTR fTyp::*dateien[3];  // opened in this order; null ends
  const char* hilfe;
  bool geschuetzt;          // Sichern and Löschen ask for the access authorisation
};
// The command table, and the entry of a command (null when none).
VORDAT_API const vdBefehlTyp* vdBefehl(std::int16_t befehl);
VORDAT_API int vdBefehlAnzahl();
VORDAT_API const vdBefehlTyp* vdBefehle();
// The library's access flag (1 = still to be asked).
VORDAT_API std::int16_t vdZugangOffen();
