// The settings of the mixing program: the settings file DAT\INI.BTR with
// one record per control of dialog 20800 "Einstellungen", the globals the
// program reads from it, and the dialog.
#pragma once
#include "common/allg1.h"
#include "common/records.h"
#include "platform/win/win.h"

// ---- the settings read ----
// A setting missing from the file reads as 0.
extern iiTyp iiRecord;  // the buffer of every settings read and write

// Page layout of the printer forms.
extern double seitenLaenge, seitenBreite, ersteZeile, letzteZeile, ersteSpalte, letzteSpalte;
extern double wbglSeitenumbruch, letzteSpalteWa;  // delivery note
extern double druckQualitaet;                     // -1, 0 or 1
// The mixer.
extern double drehzahlMax, durchflussMax;
// Columns of the mixing order (1 shown, 0 not), gravimetric mixing.
extern double angezeigtZelle, angezeigtDuenger, angezeigtMengeKg, angezeigtMengeProz;
extern double gravimetrisch, kgMaxGrav;
// Planning defaults.
extern double versorgungsstufeStandard, bodentypStandard;
// Layout of the simplex tableau print (no dialog writes these).
extern double simplSeitenLaenge, simplSeitenBreite, simplErsteZeile, simplLetzteZeile,
    simplErsteSpalte, simplLetzteSpalte;
// "Profi": 0 trims the menu.
extern double tkProfi;

// ---- the file and the dialog ----
BOOL INIMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);  // 20800
void initIniDlg(HWND dlg, fTyp* f);
void updateIniDlg(HWND dlg, fTyp* f);
void iniSichern(HWND dlg);
void iniSichern1(HWND dlg, const int* ids, int count, fTyp* f);
void einlesenEinstellung(HWND w, int id, double* wert, fTyp* f);
void einlesenEinstellungen(HWND w);
void einlesenEinstSta(HWND w, fTyp* f);
