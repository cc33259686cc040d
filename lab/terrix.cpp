// TERRIX, the laboratory program: program entry, main window, menu
// commands, start-up and the title picture.
#include "lab/terrix.h"

#include "common/schale.h"
#include "db/qv_db.h"
#include "lab/bu_arbl.h"
#include "lab/bu_dat.h"
#include "lab/bu_befund.h"
#include "lab/bu_disk.h"
#include "lab/bu_kd.h"
#include "lab/st_cal.h"
#include "lab/st_ini.h"
#include "lab/st_lauf.h"
#include "common/texte_dlg.h"
#include "plandata/feldat.h"
#include "planning/dpl_kontext.h"
#include "planning/rx_dpl1.h"
#include "planning/rx_ndate.h"
#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Turns the menu commands of the main window into runs of the program, and prepares and paints
// that window. WNDPROC offers each WM_COMMAND to terrixBefehl, which tries the master-data
// numbers, then programmBefehl, then laborBefehl; a number none of them knows goes on to the
// shell's window procedure. Apart from ending the program, a command runs between two calls of
// schliesseAlleDateien and opens the files it needs in between. The runs share the file objects in
// the program's globals, so initGlobVar has to set up the pool, the help texts and the file table
// before the first command.
const char kKlasse[] = "SOL-TAVE";

char hilfeDateiReserve[TX_HILFEDATEI_LEN];
char hilfeSchluesselReserve[TX_HILFESCHLUESSEL_LEN];

// The N-target dialog with the inputs of no sample.
void nSollTest(HWND) {
  planungAnbinden();
  // A reference into the program-wide `planung`: the values replace whatever an earlier run left
  // in these fields, so the dialog does not start with the data of a sample.
  nEingabeTyp& e = planung.nIn;
  planung.anzeige = 1;
  e.nrBestand = -1;
  e.direktsaat = 0;
  e.nrBodTyp = -1;
  e.zfTypI = -1;
  e.nMinPNahmeMonat = N_OHNE_MONAT;
  e.nmin = 30;
  aufrufRX_NDATE(hWndMain);
}

// Scales a factor by the title picture's unit in pixels and rounds up, so that a positive size
// never shrinks to 0. With a unit of 80, 0.22 gives 17.6 and thus 18.
int aufTeile(double zehntel, double faktor) {
  return static_cast<int>(std::ceil(zehntel * faktor));
}

}  // namespace

// These numbers go to DDCALL instead of the two command switches below. A new one has to be added
// here, and must fit the 16 bits to which terrixBefehl narrows it.
bool istDdBefehl(WPARAM id) {
  switch (id) {
    case 4100: case 4101: case 4151: case 4152: case 4153: case 4200: case 4310: case 4320:
    case 4325: case 4330: case 4400:
      return true;
    default:
      return false;
  }
}

namespace {

// A command between closing every file before and after.
template <class Lauf>
bool befehl(HWND w, Lauf lauf) {
  // The run finds the files closed, so each command has to open its own before it starts a dialog.
  // The result is true whatever the run did: it means that the number was known, not that the work
  // succeeded.
  schliesseAlleDateien(w);
  lauf();
  schliesseAlleDateien(w);
  return true;
}

// Settings, end and help.
bool programmBefehl(HWND w, WPARAM id) {
  switch (id) {
    case 1200:
      return befehl(w, [&] {
        terrixOeffne(w, QVDB_INI);
        aufrufDialog(hWndMain, 20800, INIMSGPROC);
      });
    case 1210:
      return befehl(w, [&] {
        terrixOeffne(w, QVDB_INI);
        openDbIs1(w);
        aufrufDialog(hWndMain, 20900, INICMsgProc);
      });
    case 1300:
      return befehl(w, [&] {
        terrixOeffne(w, QVDB_TEXTE);
        aufrufTexte(hWndMain, hInst, &f1, "Einstellungen");
      });
    case 1950:
      DestroyWindow(hWndMain);
      PostQuitMessage(0);
      return true;
    case 3100:
      return befehl(w, [&] { WinHelp(w, hilfeDATEINAME, HELP_INDEX, 0); });
    case 3200:
      return befehl(w, [&] {
        // The key is emptied first, so that the partial-key request opens the help search without
        // a topic chosen in advance. WinHelp takes the key's address as an integer, hence the
        // cast.
        hilfeSchluessel[0] = 0;
        WinHelp(w, hilfeDATEINAME, HELP_INDEX, 0);
        WinHelp(w, hilfeDATEINAME, HELP_PARTIALKEY,
                reinterpret_cast<std::uintptr_t>(hilfeSchluessel));
      });
    case 3300:
      return befehl(w, [&] { WinHelp(w, hilfeDATEINAME, HELP_HELPONHELP, 0); });
    case 3400:
      return befehl(w, [&] { WinExec(wLernProg, SW_SHOWNORMAL); });
    case 3500:
      // The run is empty; what the command does is the closing of the files around it.
      return befehl(w, [] {});
    default:
      return false;
  }
}

// The laboratory's work.
bool laborBefehl(HWND w, WPARAM id) {
  switch (id) {
    case 5000:
      return befehl(w, [&] { solTaveDurchfuehren(hWndMain); });
    case 5100:
      return befehl(w, [&] {
        // The planning reads its files through the table lent to it, so it is bound again before
        // the dialog starts.
        planungAnbinden();
        aufrufDPL1(hWndMain);
      });
    case 5200:
      return befehl(w, [&] { nSollTest(w); });
    case 5300:
      return befehl(w, [&] {
        openDbBuKd(w);
        openDbBuAu(w);
        aufrufDialog(hWndMain, 5000, BU_KDMSGPROC);
      });
    case 5500:
      return befehl(w, [&] {
        openDbBuAl(w);
        terrixOeffne(w, QVDB_BODART);
        aufrufDialog(hWndMain, 5200, BU_ERGMSGPROC);
      });
    case 5550:
      return befehl(w, [&] { importCal(hWndMain); });
    case 5560:
      return befehl(w, [&] { importCal1(hWndMain); });
    case 5600:
      return befehl(w, [&] { aufrufDialog(hWndMain, 5300, BU_PREMSGPROC); });
    case 5700:
      return befehl(w, [&] {
        openDbBuAu(w);
        openDbBuAl(w);
        buAbschluss(hWndMain);
      });
    case 5800:
      return befehl(w, [&] {
        openDbBuAl(w);
        openDbBuAu(w);
        openDbBuKd(w);
        terrixOeffne(w, QVDB_FNAME);
        terrixOeffne(w, QVDB_WIDUE);
        buDiskLKP(hWndMain);
      });
    case 5850:
      return befehl(w, [&] {
        openDbBuAl(w);
        openDbBuAu(w);
        openDbBuKd(w);
        for (std::int16_t code : {QVDB_BODART, QVDB_GEHKL, QVDB_FRUCHTAR, QVDB_FHIER, QVDB_FNAME,
                                  QVDB_WIDUE, QVDB_CBED})
          terrixOeffne(w, code);
        buDruckBef(hWndMain);
      });
    case 5900:
      return befehl(w, [&] {
        openDbBuAl(w);
        aufrufDialog(hWndMain, 5500, BU_ARBLMSGPROC);
      });
    default:
      return false;
  }
}

}  // namespace

bool terrixBefehl(HWND w, WPARAM id) {
  if (istDdBefehl(id)) {
    schliesseAlleDateien(w);
    // The table is rebuilt just before the call, so that the planning commands get the present
    // file pointers and help file.
    initF1();
    DDCALL(hWndMain, static_cast<std::int16_t>(id), &f1);
    schliesseAlleDateien(w);
    return true;
  }
  // laborBefehl is asked only when programmBefehl does not know the number. The two switches share
  // no number, so their order does not change which command runs.
  return programmBefehl(w, id) || laborBefehl(w, id);
}

void planungAnbinden() {
  initF1();
  // This is the overload with five arguments, not a call of itself. The help name is null until
  // initGlobVar has set it, hence the fixed name as a substitute.
  planungAnbinden(planung, hWndMain, hInst, &f1,
                  hilfeDATEINAME != nullptr ? hilfeDATEINAME : "KORNAT.HLP");
}

void menueKuerzen(HWND w) {
  HMENU daten = GetSubMenu(GetMenu(w), 0);
  // Entries are addressed by position, so the order counts: the first is replaced by "Früchte",
  // which leaves the count unchanged, and position 3 below is then still the original fourth
  // entry. A second run would remove one entry more.
  DeleteMenu(daten, 0, MF_BYPOSITION);
  InsertMenu(daten, 0, MF_BYPOSITION | MF_STRING, 4100, "Früchte");
  DeleteMenu(daten, 3, MF_BYPOSITION);
  DrawMenuBar(w);
}

// ---- entry and window ----

int nCwRegisterClasses() { return schaleKlasseAnmelden(hInst, kKlasse, WNDPROC); }

void CwUnRegisterClasses() { UnregisterClass(kKlasse, hInst); }

int WinMain(HINSTANCE inst, HINSTANCE prev, LPSTR, int) {
  hInst = inst;
  terrixRessourcen(hInst);
  const schaleTyp schale{kKlasse, "Düngeplan - Labor", WNDPROC, [](HWND w) {
    initGlobVar(w);
  }};
  return schaleLauf(hInst, prev, schale, hWndMain, hAccel);
}

LRESULT WNDPROC(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Only a command the program knows ends here with 0; other messages and unknown numbers fall
  // through to the shell.
  if (msg == WM_COMMAND && terrixBefehl(w, wParam)) return 0;
  return schaleFensterProc(w, msg, wParam, lParam, hWndMain, [](HWND f, HDC dc) {
    paintLogo(f, hInst, dc);
    menues(f);
  });
}

// ---- start-up ----

void initGlobVar(HWND w) {
  schaleDatenAnlegen(w, "pfadst");
  terrixDateienVergessen();  // the objects live in the pool
  spM.prog = 2;
  f1.prog = 2;

  // f1 takes a copy of this pointer, which reaches it with the next initF1, here through the opens
  // below.
  hilfeDATEINAME = schaleText(w, TX_HILFEDATEI_LEN, hilfeDateiReserve, "KORNAT.HLP");
  hilfeSchluessel = schaleText(w, TX_HILFESCHLUESSEL_LEN, hilfeSchluesselReserve, "");
  LernProgrammEingefuegt = 0;
  enableCTL_COLOR = 1;

  // Without these files the program cannot work: a failure of any of them
  // (each has been reported) ends it.
  std::int16_t ersterFehler = 0;
  for (std::int16_t code : {QVDB_NAHRSTFF, QVDB_KOMPNNTN, QVDB_KOPF}) {
    terrixOeffne(w, code);
    // All three opens are tried even after a failure, and the first status is kept: 0, 12, 4
    // leaves 12. Reading btrvStatus here relies on terrixOeffne setting it for each of these
    // codes.
    if (ersterFehler == 0) ersterFehler = btrvStatus;
  }
  if (ersterFehler != 0) {
    DestroyWindow(w);
    PostQuitMessage(0);
    return;
  }

  terrixOeffne(w, QVDB_FNAME);
  terrixOeffne(w, QVDB_TEXTE);
  schliesseAlleDateien(w);
  for (std::int16_t code :
       {QVDB_CBED, QVDB_INI, QVDB_FRUCHTAR, QVDB_GEHKL, QVDB_BODART, QVDB_FHIER})
    terrixOeffne(w, code);
  schliesseAlleDateien(w);
  for (std::int16_t code :
       {QVDB_WIDUE, QVDB_NSOLL, QVDB_RX_NZUSC, QVDB_RX_NZUVF, QVDB_RX_NWIDU, QVDB_RX_NBED})
    terrixOeffne(w, code);
  // These two have no catalogue code in terrixOeffne, so their objects are assigned to the globals
  // directly.
  is1F = openDbIs1(w);
  lzF = openDbLz(w);
  openDbBuKd(w);
  openDbBuAu(w);
  openDbBuAl(w);

  initF1();
  schliesseAlleDateien(w);
  initErrSofort(1);

  planungAnbinden();
  DDINIT(hWndMain, hWndMain, "", "pfadst", &f1);
  einlesenEinstellungen(w);
  // stProfi starts at 0, so the menu is trimmed unless the settings read just before have changed
  // it. The test must therefore stay behind einlesenEinstellungen.
  if (stProfi == 0) menueKuerzen(w);
}

void menues(HWND w) { schaleLernprogramm(w, LernProgrammEingefuegt, wLernProg, 3400); }

// ---- title picture ----

void paintLogo(HWND w, HINSTANCE inst, HDC dc) {
  RECT client{};
  GetClientRect(w, &client);
  // The unit: a tenth of the width, or less when the window is too low for
  // the contact block (its last line ends near 7 units down).
  const double t = std::min((client.right - client.left) / 10.0, (client.bottom - client.top) / 7.4);
  // An empty client area, as in a minimised window, leaves nothing to paint.
  if (t <= 0) return;

  // The picture in the upper left part.
  const int bx = aufTeile(t, 0.5), by = aufTeile(t, 0.4);
  const int bw = aufTeile(t, 2.5), bh = aufTeile(t, 1.7);
  // The picture resource bears the name of the window class. Without it only the picture is left
  // out, since the positions below come from the unit and not from the bitmap.
  HBITMAP bild = LoadBitmap(inst, kKlasse);
  if (bild != 0) {
    BITMAP bm{};
    GetObject(bild, sizeof bm, &bm);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ alt = SelectObject(mem, bild);
    StretchBlt(dc, bx, by, bw, bh, mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    // The bitmap has to leave the memory context before it can be deleted, so the former object is
    // selected back first.
    SelectObject(mem, alt);
    DeleteDC(mem);
    DeleteObject(bild);
  }

  // The name beside it, the word below the name, the three lines.
  const int tx = bx + bw + aufTeile(t, 0.5);
  const int rechts = client.right - aufTeile(t, 0.5);
  RECT name{tx, by, rechts, by + aufTeile(t, 0.9)};
  stringInRect(dc, name, "SOL-TAVE");
  int y = name.bottom + aufTeile(t, 0.4);
  RECT wort{tx, y, tx + aufTeile(t, 4.0), y + aufTeile(t, 0.6)};
  stringInRect(dc, wort, "Bodenuntersuchung");
  y = wort.bottom + aufTeile(t, 0.4);
  for (const char* zeile : {"            - gelenkt", "               - zeitsparend",
                            "                 - wirtschaftlich"}) {
    RECT r{tx, y, rechts, y + aufTeile(t, 0.4)};
    stringInRect(dc, r, zeile);
    y = r.bottom + aufTeile(t, 0.4) / 2;
  }

  // The strip below the picture, and the contact block beside it.
  const int sy = by + bh + aufTeile(t, 0.3);
  RECT streifen{bx, sy, bx + bw, sy + aufTeile(t, 0.4)};
  stringInRect(dc, streifen, " SOL - TAVE ");
  const char* const kontakt[] = {"2026", "Bodenlabor der Genossenschaft", "Am Lagerhaus 3",
                                 "12345 Neudorf", "Tel. 01234 / 5678-0",
                                 "Tel. 01234 / 5678-21 (Labor)", "Fax 01234 / 5678-99"};
  // One size for the seven lines: the largest at which the longest fits.
  const int kb = aufTeile(t, 3.5);
  int kh = aufTeile(t, 0.22);
  // Starts at 0.22 units and drops a pixel at a time until each line is at most `kb` wide. With a
  // unit of 80 that is from 18 pixels down, for a width of 280. Height 4 is the floor and is taken
  // without measuring; a start at or below it skips the search.
  for (; kh > 4; --kh) {
    HFONT font = CreateFont(kh, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_ROMAN,
                            "Times New Roman");
    HGDIOBJ alt = SelectObject(dc, font);
    bool passt = true;
    for (const char* zeile : kontakt) {
      SIZE s{};
      GetTextExtentPoint(dc, zeile, static_cast<int>(std::strlen(zeile)), &s);
      passt = passt && s.cx <= kb;
    }
    // Each trial font is deselected before it is deleted, or every repaint would leave fonts
    // behind.
    SelectObject(dc, alt);
    DeleteObject(font);
    if (passt) break;
  }
  int ky = y + aufTeile(t, 0.5);
  for (const char* zeile : kontakt) {
    RECT r{tx, ky, tx + kb, ky + kh};
    stringInRect(dc, r, zeile);
    ky = r.bottom + aufTeile(t, 0.06);
  }
}
