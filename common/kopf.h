// The letterhead (DAT\KOPF.BTR, one record per line) and the free texts
// (DAT\TEXTE.BTR, each placed by row and column): the operations behind the
// dialogs 10800 "Briefkopf" and 11000 "Texte". The dialog procedures belong
// to the programs that show the dialogs; every operation takes the dialog
// and the file table, whose slots kopfF and itF hold the file objects.
#pragma once
#include "common/allg1.h"
#include "common/records.h"

#pragma GCC visibility push(hidden)

// ---- controls of dialog 10800 ----
enum : int {
  IDK_ZEILE = 10801,        // edit: text of the chosen line
  IDK_ZEILENNR = 10802,     // text: "Zeile: n" of the chosen line
  IDK_ZEILEPLUS = 10803,    // command: add a line
  IDK_ZEILEMINUS = 10804,   // command: remove the last line
  IDK_SICHERN = 10805,
  IDK_ENDE = 10806,
  IDK_HILFE = 10807,
  IDK_NUMMERN = 10808,      // list: "Zeile: n"
  IDK_LINKS = 10809,
  IDK_RECHTS = 10810,
  IDK_MITTE = 10811,
  IDK_TEXTE = 10812,        // list: line texts
  IDK_GROESSE = 10815,      // edit: size factor
  IDK_TEST = 10816,
  IDK_VORSCHUB = 10817,     // edit: line feed
};

// ---- controls of dialog 11000 ----
enum : int {
  IDT_TEXT = 10901, IDT_LOESCHEN = 10902, IDT_L_NR = 10903, IDT_L_TEXT = 10904,
  IDT_TEST = 10907, IDT_SICHERN = 10908, IDT_ENDE = 10909, IDT_HILFE = 10910,
  IDT_GROESSE = 10911, IDT_NR = 10912, IDT_L_ZEILE = 10914, IDT_L_SPALTE = 10915,
  IDT_L_GROESSE = 10921, IDT_ZEILE = 10922, IDT_SPALTE = 10923, IDT_VON = 10924,
  IDT_BIS = 10925,
};

// State of the letterhead dialog.
extern kopfTyp kopfRecord;
extern int kopfZeilen;       // number of lines (zeNr of the last line)
extern int kopfGewaehlt;     // number of the chosen line, 0 = none
extern itTyp itRecord;

// ---- letterhead ----
LPBTR openDbKopf(HWND w, fTyp* f1);
void closeDbKopf(HWND w, fTyp* f1);
void initKopfDlg(HWND dlg, fTyp* f1);
// Fills 10808 ("Zeile: n") and 10812 (texts) in line-number order.
void updateZeilen(HWND dlg, fTyp* f1);
int kopfZeZahl(HWND dlg, fTyp* f1);
// Adds an empty, centred line with feed 1 and size 1 after the last one.
void zeilenPlus(HWND dlg, fTyp* f1);
// Removes the last line while at least two are left.
void zeilenMinus(HWND dlg, fTyp* f1);
// The line of the row selected in 10808 becomes the chosen one.
void auswahlZeile(HWND dlg, fTyp* f1);
void zeileZuruecksetzen(HWND dlg, fTyp* f1);
// Stores the chosen line as edited (updated, or inserted when missing).
void zeileSichern(HWND dlg, fTyp* f1);
// Test print "testkopf" of the letterhead.
void druckKopfTest(HWND dlg, fTyp* f1);

// ---- free texts ----
LPBTR openDbIt(HWND w, fTyp* f1);
void closeDbIt(HWND w, fTyp* f1);
void initItDlg(HWND dlg, fTyp* f1);
void itUpdateListen(HWND dlg, fTyp* f1);
void itAuswahlZeile(HWND dlg, fTyp* f1);
void itZeileSichern(HWND dlg, fTyp* f1);
void itZeileLoeschen(HWND dlg, fTyp* f1);
// Test print "testDruck" of the texts numbered 10924 to 10925.
void itDruckTest(HWND dlg, fTyp* f1);

// The page layout (first row, left and right column) of the settings file
// for the print framework.
void einlesenDruckRaender(HWND w, fTyp* f1);

#pragma GCC visibility pop
