// KORNAT, the mixing program: program entry, main window, menu commands,
// start-up, the title picture and the information dialog.
#include "mix/kornat.h"

#include "common/schale.h"
#include "db/qv_db.h"
#include "mix/kornat_ids.h"
#include "mix/mi_abr.h"
#include "mix/mi_adr.h"
#include "mix/mi_ini.h"
#include "mix/mi_mb.h"
#include "mix/mi_mbdlg.h"
#include "mix/mi_re.h"
#include "mix/mi_resn.h"
#include "mix/mi_simp.h"
#include "mix/mi_stare.h"
#include "mix/simplex.h"
#include "mixdata/vordat.h"
#include "plandata/feldat.h"
#include "planning/rx_ndate.h"
#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Starts the program through schaleLauf, whose callback initGlobVar prepares the data, opens the
// files and sets up the two master-data modules behind MDCALL and DDCALL. Menu commands then
// arrive in WNDPROC and go to befehl; what befehl does not know passes on to schaleFensterProc.
// The commands share the file pool spM, so those in the switch, apart from the program end, close
// all files before they open their own or start a dialog. The title picture is scaled from the
// window width.
const char kKlasse[] = "KORNAT";

// ---- commands ----

bool istMdBefehl(WPARAM id) {
  // These numbers go to MDCALL unchanged, so a new fertiliser command must be entered here as well
  // as in the menu.
  switch (id) {
    case CM_NAEHRSTOFFE: case CM_FORMEN: case CM_DUENGER_NAMEN: case CM_DUENGER_DATEN:
    case CM_DUENGER_PREISE: case CM_DUENGER_BESONDERE: case CM_LAGER: case CM_BELEGUNG:
    case CM_EICHUNG: case CM_DEKL_NAEHRSTOFFE: case CM_DEKL_SPURENELEMENTE:
    case CM_DEKL_PHOSPHATE: case CM_BRIEFKOPF:
      return true;
    default:
      return false;
  }
}

bool istDdBefehl(WPARAM id) {
  // The counterpart for DDCALL. befehl asks istMdBefehl first, so a number must stand in one of
  // the two lists only.
  switch (id) {
    case CM_FRUECHTE_HIERARCHIE: case CM_FRUECHTE_DATEN: case CM_BODENARTEN:
    case CM_GEHALTSKLASSEN: case CM_KALKBEDARF: case CM_WIRTSCHAFTSDUENGER:
    case CM_NSOLL_SOLLWERTE: case CM_NSOLL_ZUSCHLAEGE: case CM_NSOLL_ZUSCHLAEGE_VORFRUCHT:
    case CM_NSOLL_WIRTSCHAFTSDUENGER: case CM_VERRECHNUNG:
      return true;
    default:
      return false;
  }
}

// Runs a menu command; false for a number the program does not know.
bool befehl(HWND w, WPARAM id) {
  if (istMdBefehl(id)) {
    initF1();
    // The command number is narrowed to 16 signed bits and must therefore stay below 32768.
    MDCALL(hWndMain, static_cast<std::int16_t>(id), &f1);
    return true;
  }
  if (istDdBefehl(id)) {
    initF1();
    DDCALL(hWndMain, static_cast<std::int16_t>(id), &f1);
    return true;
  }
  switch (id) {
    case CM_EINSTELLUNGEN:
      schliesseAlleDateien(w);
      kornatOeffne(w, QVDB_INI);
      aufrufDialog(hWndMain, DLG_EINSTELLUNGEN, INIMSGPROC);
      return true;
    case CM_ENDE:
      DestroyWindow(hWndMain);
      PostQuitMessage(0);
      return true;
    case CM_REZEPT:
      // Closing first lets the recipe dialog start from exactly the files opened here, whatever an
      // earlier command left open.
      schliesseAlleDateien(w);
      kornatOeffne(w, QVDB_ZELLBEL);
      openDbAd(w);
      kornatOeffne(w, QVDB_DUENGEMI);
      kornatOeffne(w, QVDB_KOMPNNTN);
      kornatOeffne(w, QVDB_NAHRSTFF);
      kornatOeffne(w, QVDB_DEKLN);
      kornatOeffne(w, QVDB_DEKLS);
      aufrufMI_RESN(hWndMain);
      return true;
    case CM_MISCHBUCH:
      schliesseAlleDateien(w);
      aufrufMI_MB(hWndMain);
      return true;
    case CM_N_SOLLWERTE:
      schliesseAlleDateien(w);
      planungAnbinden();
      aufrufRX_NDATE(hWndMain);
      return true;
    case CM_HILFE_INHALT:
      schliesseAlleDateien(w);
      WinHelp(w, hilfeDATEINAME, HELP_INDEX, 0);
      return true;
    case CM_HILFE_SUCHEN:
      schliesseAlleDateien(w);
      hilfeSchluessel[0] = 0;
      WinHelp(w, hilfeDATEINAME, HELP_INDEX, 0);
      WinHelp(w, hilfeDATEINAME, HELP_PARTIALKEY, reinterpret_cast<std::uintptr_t>(hilfeSchluessel));
      return true;
    case CM_HILFE_BENUTZEN:
      schliesseAlleDateien(w);
      WinHelp(w, hilfeDATEINAME, HELP_HELPONHELP, 0);
      return true;
    case CM_LERNPROGRAMM:
      schliesseAlleDateien(w);
      WinExec(wLernProg, SW_SHOWNORMAL);
      return true;
    case CM_INFO:
      schliesseAlleDateien(w);
      aufrufDialog(hWndMain, DLG_INFO, MI_INFOMSGPROC);
      return true;
    default:
      // Tells WNDPROC to leave the message to the shell.
      return false;
  }
}

// The "Profi" setting off: no planning master data, and of the fertiliser
// data only the prices.
void menueKuerzen(HWND w) {
  // Works by position and so may run just once per menu: a second call would remove other entries.
  HMENU leiste = GetMenu(w);
  DeleteMenu(leiste, 2, MF_BYPOSITION);
  HMENU daten = GetSubMenu(leiste, 0);
  // The entries behind a deleted one move up, so deleting position 0 three times removes the first
  // three.
  for (int i = 0; i < 3; ++i) DeleteMenu(daten, 0, MF_BYPOSITION);
  InsertMenu(daten, 0, MF_BYPOSITION | MF_STRING, CM_DUENGER_PREISE, "Preise");
  // Counted after the insertion: three entries gone and one added make position 4 the original
  // position 6.
  DeleteMenu(daten, 4, MF_BYPOSITION);
  // Windows does not redraw a changed menu bar by itself.
  DrawMenuBar(w);
}

int aufTeile(double zehntel, double faktor) {
  // Rounds up, so a small window still gets at least one pixel: at a width of 640 a tenth is 64,
  // and 64 * 0.4 = 25.6 gives 26.
  return static_cast<int>(std::ceil(zehntel * faktor));
}

}  // namespace

// ---- entry and window ----

int nCwRegisterClasses() { return schaleKlasseAnmelden(hInst, kKlasse, WNDPROC); }

void CwUnRegisterClasses() { UnregisterClass(kKlasse, hInst); }

int WinMain(HINSTANCE inst, HINSTANCE prev, LPSTR, int) {
  hInst = inst;
  kornatRessourcen(hInst);
  const schaleTyp schale{kKlasse, "Talven Kordas", WNDPROC, [](HWND w) {
    initGlobVar(w);
    // Set after initGlobVar has returned, also when that broke off the start.
    enablePreisEingabe = 1;
  }};
  return schaleLauf(hInst, prev, schale, hWndMain, hAccel);
}

LRESULT WNDPROC(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND && befehl(w, wParam)) return 0;
  return schaleFensterProc(w, msg, wParam, lParam, hWndMain, [](HWND f, HDC dc) {
    paintLogo(f, hInst, dc);
    menues(f);
  });
}

// ---- start-up ----

namespace {

// Without these files the program cannot work: false when any of them
// failed (each has been reported).
bool pflichtDateienOeffnen(HWND w) {
  std::int16_t ersterFehler = 0;
  // Must run directly after each opening, because the next one may overwrite btrvStatus. The first
  // failure is kept and the openings go on, so one start reports all files that fail.
  auto merken = [&ersterFehler] {
    if (ersterFehler == 0) ersterFehler = btrvStatus;
  };
  kornatOeffne(w, QVDB_NAHRSTFF);
  merken();
  kornatOeffne(w, QVDB_KOMPNNTN);
  merken();
  kornatOeffne(w, QVDB_DUENGEMI);
  merken();
  kornatOeffne(w, QVDB_ZELLBEL);
  merken();
  openDbMb(w);
  merken();
  kornatOeffne(w, QVDB_DEKLN);
  merken();
  kornatOeffne(w, QVDB_DEKLS);
  merken();
  kornatOeffne(w, QVDB_DEKLP);
  merken();
  kornatOeffne(w, QVDB_KOPF);
  merken();
  return ersterFehler == 0;
}

// The files the program opens once at the start, closed again.
void weitereDateienOeffnen(HWND w) {
  kornatOeffne(w, QVDB_FNAME);
  // Also closes the required files, which are still open from pflichtDateienOeffnen.
  schliesseAlleDateien(w);
  openDbSr(w);
  kornatOeffne(w, QVDB_LAGER);
  openDbAb(w);
  kornatOeffne(w, QVDB_CBED);
  kornatOeffne(w, QVDB_FRUCHTAR);
  kornatOeffne(w, QVDB_GEHKL);
  kornatOeffne(w, QVDB_BODART);
  // Runs while the second group of files is open, before the next general close.
  einlesenEinstellungen(w);
  openDbAd(w);
  kornatOeffne(w, QVDB_FHIER);
  schliesseAlleDateien(w);
  kornatOeffne(w, QVDB_WIDUE);
  kornatOeffne(w, QVDB_NSOLL);
  kornatOeffne(w, QVDB_RX_NZUSC);
  kornatOeffne(w, QVDB_RX_NZUVF);
  kornatOeffne(w, QVDB_RX_NWIDU);
  kornatOeffne(w, QVDB_RX_NBED);
  kornatOeffne(w, QVDB_MI_EICH);
  openDbRe(w);
  // Leaves no file open for the menu commands. Statuses are not collected in this function, so a
  // failure here does not stop the start.
  schliesseAlleDateien(w);
}

}  // namespace

// The order matters: data and pool first, then the texts, the files and the modules, and the menu
// last.
void initGlobVar(HWND w) {
  schaleDatenAnlegen(w, "pfadtk");
  kornatDateienVergessen();  // the objects live in the pool
  spM.prog = 3;
  f1.prog = 3;
  pwOk = 1;
  MitZellbelegung = 1;

  kornatTexteAnlegen(w);
  LernProgrammEingefuegt = 0;
  enableCTL_COLOR = 1;

  if (!pflichtDateienOeffnen(w)) {
    // Without the required files the window goes and the message loop is told to end; the modules
    // are not set up.
    DestroyWindow(w);
    PostQuitMessage(0);
    return;
  }
  weitereDateienOeffnen(w);

  initErrSofort(1);

  initF1();
  DDINIT(hWndMain, hWndMain, "", "pfadtk", &f1);
  MDINIT(hWndMain, hWndMain, "", "pfadtk", &f1);

  // Comes after weitereDateienOeffnen, which reads the settings.
  if (tkProfi == 0) menueKuerzen(w);
}

void menues(HWND w) { schaleLernprogramm(w, LernProgrammEingefuegt, wLernProg, CM_LERNPROGRAMM); }

// ---- title picture ----

void paintLogo(HWND w, HINSTANCE inst, HDC dc) {
  RECT client{};
  GetClientRect(w, &client);
  // One tenth of the window width is the unit for heights too, so the picture keeps its
  // proportions. A window without width draws nothing.
  const double t = (client.right - client.left) / 10.0;
  if (t <= 0) return;

  // The picture in the upper left part.
  const int bx = aufTeile(t, 0.5), by = aufTeile(t, 0.4);
  // At a width of 640 the picture lies at 32, 26 and measures 160 by 109.
  const int bw = aufTeile(t, 2.5), bh = aufTeile(t, 1.7);
  HBITMAP bild = LoadBitmap(inst, "KORNAT");
  // If the bitmap cannot be loaded, the texts are still drawn in their places.
  if (bild != 0) {
    BITMAP bm{};
    GetObject(bild, sizeof bm, &bm);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ alt = SelectObject(mem, bild);
    StretchBlt(dc, bx, by, bw, bh, mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    // The bitmap must be out of the memory context before it is deleted, as GDI does not delete a
    // selected one.
    SelectObject(mem, alt);
    DeleteDC(mem);
    DeleteObject(bild);
  }

  // The name beside it, the slogan below the name.
  const int tx = bx + bw + aufTeile(t, 0.5);
  const int rechts = client.right - aufTeile(t, 0.5);
  RECT name{tx, by, rechts, by + aufTeile(t, 0.9)};
  stringInRect(dc, name, "Talven - Kordas");
  int y = name.bottom + aufTeile(t, 0.4);
  RECT duengung{tx, y, tx + aufTeile(t, 2.5), y + aufTeile(t, 0.6)};
  stringInRect(dc, duengung, "Düngung");
  y = duengung.bottom + aufTeile(t, 0.4);
  for (const char* zeile : {"   - gezielt", "      - wirtschaftlich", "        - umweltschonend"}) {
    RECT r{tx, y, rechts, y + aufTeile(t, 0.4)};
    stringInRect(dc, r, zeile);
    // Half a line height is left between slogans: at a width of 640 they are 26 high and start 39
    // apart.
    y = r.bottom + aufTeile(t, 0.4) / 2;
  }
}

BOOL MI_INFOMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      cwCenter(dlg, 0);
      return TRUE;
    case WM_COMMAND:
      // Esc arrives as IDCANCEL, so it closes the dialog like the button.
      if (wParam == ID_INFO_OK || wParam == IDCANCEL) {
        EndDialog(dlg, 0);
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      // Turned into the cancel command, so that EndDialog is called in one place.
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    default:
      return FALSE;
  }
}
