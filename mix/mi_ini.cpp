// Settings of the mixing program: one record per setting in DAT\INI.BTR,
// keyed by the control of dialog 20800 that edits it; the dialog, the
// generic routines that fill a dialog from the file and write it back, and
// the readers that load the settings into the program's globals.
#include "mix/mi_ini.h"

#include "db/qv_db.h"
#include "mix/kornat.h"
#include "mix/kornat_ids.h"
#include "mix/lp.h"
#include "mix/mi_hilfe.h"

#include <cmath>
#include <cstring>
#include <string>

iiTyp iiRecord{};

double seitenLaenge = 0, seitenBreite = 0, ersteZeile = 0, letzteZeile = 0, ersteSpalte = 0,
       letzteSpalte = 0;
double wbglSeitenumbruch = 0, letzteSpalteWa = 0;
double druckQualitaet = 0;
double drehzahlMax = 0, durchflussMax = 0;
double angezeigtZelle = 0, angezeigtDuenger = 0, angezeigtMengeKg = 0, angezeigtMengeProz = 0;
double gravimetrisch = 0, kgMaxGrav = 0;
double versorgungsstufeStandard = 0, bodentypStandard = 0;
double simplSeitenLaenge = 0, simplSeitenBreite = 0, simplErsteZeile = 0, simplLetzteZeile = 0,
       simplErsteSpalte = 0, simplLetzteSpalte = 0;
double tkProfi = 0;

namespace {


// One setting: its identifier, its global, and what it reads as when the
// file has no record of it.
struct einstellungTyp {
  int id;
  double* wert;
  double standard;
};

// In the order in which they are read. The tableau print's layout is
// written by no dialog; its defaults fit an A4 page in the printer's
// default font.
const einstellungTyp kEinstellungen[] = {
    {ID_INI_SEITENLAENGE, &seitenLaenge, 0},       {ID_INI_SEITENBREITE, &seitenBreite, 0},
    {ID_INI_ERSTE_ZEILE, &ersteZeile, 0},         {ID_INI_LETZTE_ZEILE, &letzteZeile, 0},
    {ID_INI_ERSTE_SPALTE, &ersteSpalte, 0},        {ID_INI_LETZTE_SPALTE, &letzteSpalte, 0},
    {ID_INI_WBGL_SEITENUMBRUCH, &wbglSeitenumbruch, 0},  {ID_INI_LETZTE_SPALTE_WA, &letzteSpalteWa, 0},
    {ID_INI_DRUCKQUALITAET, &druckQualitaet, 0},     {ID_INI_DREHZAHL_MAX, &drehzahlMax, 0},
    {ID_INI_DURCHFLUSS_MAX, &durchflussMax, 0},      {ID_INI_ANGEZEIGT_ZELLE, &angezeigtZelle, 0},
    {ID_INI_ANGEZEIGT_DUENGER, &angezeigtDuenger, 0},   {ID_INI_ANGEZEIGT_MENGE_KG, &angezeigtMengeKg, 0},
    {ID_INI_ANGEZEIGT_MENGE_PROZ, &angezeigtMengeProz, 0}, {ID_INI_VERSORGUNGSSTUFE, &versorgungsstufeStandard, 0},
    {ID_INI_BODENTYP, &bodentypStandard, 0},   {ID_INI_GRAVIMETRISCH, &gravimetrisch, 0},
    {ID_INI_KG_MAX_GRAV, &kgMaxGrav, 0},          {ID_INI_SIMPL_SEITENLAENGE, &simplSeitenLaenge, 70},
    {ID_INI_SIMPL_SEITENBREITE, &simplSeitenBreite, 82}, {ID_INI_SIMPL_ERSTE_ZEILE, &simplErsteZeile, 3},
    {ID_INI_SIMPL_LETZTE_ZEILE, &simplLetzteZeile, 66},  {ID_INI_SIMPL_ERSTE_SPALTE, &simplErsteSpalte, 3},
    {ID_INI_SIMPL_LETZTE_SPALTE, &simplLetzteSpalte, 80}, {ID_INI_PROFI, &tkProfi, 0},
};

// The controls of dialog 20800, in the order in which they are written.
const int kDialogIds[] = {ID_INI_SEITENLAENGE, ID_INI_SEITENBREITE, ID_INI_ERSTE_ZEILE, ID_INI_LETZTE_ZEILE, ID_INI_ERSTE_SPALTE, ID_INI_LETZTE_SPALTE, ID_INI_WBGL_SEITENUMBRUCH,
                          ID_INI_LETZTE_SPALTE_WA, ID_INI_DRUCKQUALITAET, ID_INI_DREHZAHL_MAX, ID_INI_DURCHFLUSS_MAX, ID_INI_ANGEZEIGT_ZELLE, ID_INI_ANGEZEIGT_DUENGER, ID_INI_ANGEZEIGT_MENGE_KG,
                          ID_INI_ANGEZEIGT_MENGE_PROZ, ID_INI_VERSORGUNGSSTUFE, ID_INI_BODENTYP, ID_INI_GRAVIMETRISCH, ID_INI_KG_MAX_GRAV, ID_INI_PROFI};

double standardFuer(int id) {
  for (const einstellungTyp& e : kEinstellungen)
    if (e.id == id) return e.standard;
  return 0;
}

// Print quality is a whole number from -1 to 1.
double qualitaet(double v) {
  if (!std::isfinite(v)) return 0;
  v = std::trunc(v);
  if (v < -1) v = -1;
  if (v > 1) v = 1;
  return v;
}

// A record call on iiRecord, keyed by its control identifier.
std::int16_t iiAufruf(std::int16_t op, LPBTR f, std::int16_t keyNr = 0) {
  char schluessel[256] = {};
  std::memcpy(schluessel, &iiRecord.iiKey, sizeof iiRecord.iiKey);
  return btrvAufruf(op, f, &iiRecord, sizeof iiRecord, schluessel, keyNr);
}

// Opens the settings file of the table; the program keeps its object.
LPBTR oeffnen(HWND w, fTyp* f) {
  f->iiF = QVDBCALL(QVDB_INI, w, f->iiF, datPfad, &spM);
  btrvStatus = qvdbBtrvStatus();
  if (f == &f1) iiF = f->iiF;
  return f->iiF;
}

void schliessen(LPBTR f) {
  if (f != nullptr && f->geoeffnet > 0) bClose1(f);
}

// Reads one setting; a missing record gives its default. Failures other
// than a missing record are reported with the module and method given.
double lesen(HWND w, int id, LPBTR f, const char* modul, const char* methode) {
  iiRecord = iiTyp{};
  iiRecord.iiKey = static_cast<std::int16_t>(id);
  const std::int16_t st = iiAufruf(B_GET_EQUAL, f);
  if (st == 0) return iiRecord.iiWert;
  if (st != 4) btrvMelden(w, st, modul, f, methode);
  return standardFuer(id);
}

bool istKlasse(HWND ctl, const char* klasse) {
  char name[26] = {};
  GetClassName(ctl, name, sizeof name);
  return std::strcmp(name, klasse) == 0;
}

}  // namespace

// ---- generic routines ----

void updateIniDlg(HWND dlg, fTyp* f) {
  LPBTR datei = oeffnen(dlg, f);
  iiRecord = iiTyp{};
  std::int16_t st = iiAufruf(B_STEP_FIRST, datei);
  while (st == 0) {
    HWND ctl = GetDlgItem(dlg, iiRecord.iiKey);
    if (ctl != 0) {
      if (istKlasse(ctl, "Edit")) {
        char text[21] = {};
        DoubleToText1(text, &iiRecord.iiWert, 1, 3, sizeof text);
        justifiedRight1(text, 8);
        SetWindowText(ctl, text);
      } else if (istKlasse(ctl, "Button")) {
        // A damaged value leaves the box unchecked.
        const double v = iiRecord.iiWert;
        const UINT zustand = std::isfinite(v) && v >= 1 && v < 3 ? static_cast<UINT>(v) : 0;
        CheckDlgButton(dlg, iiRecord.iiKey, zustand);
      }
    }
    st = iiAufruf(B_STEP_NEXT, datei);
  }
  if (st != 9) btrvMelden(dlg, st, "mi_ini.c", datei, "updateIniDlg");
  schliessen(datei);
}

void initIniDlg(HWND dlg, fTyp* f) { updateIniDlg(dlg, f); }

void iniSichern1(HWND dlg, const int* ids, int count, fTyp* f) {
  LPBTR datei = f->iiF;
  for (int i = 0; i < count; ++i) {
    const int id = ids[i];
    HWND ctl = GetDlgItem(dlg, id);
    if (ctl == 0) continue;  // not a control of this dialog: its record stays
    double neu = 0;
    if (istKlasse(ctl, "Edit")) {
      char text[21] = {};
      GetWindowText(ctl, text, sizeof text);
      neu = lpZahl(text);
    } else if (istKlasse(ctl, "Button")) {
      neu = IsDlgButtonChecked(dlg, id) == BST_CHECKED ? 1 : 0;
    }
    iiRecord = iiTyp{};
    iiRecord.iiKey = static_cast<std::int16_t>(id);
    std::int16_t st = iiAufruf(B_GET_EQUAL, datei);
    const bool gefunden = st == 0;
    iiRecord.iiKey = static_cast<std::int16_t>(id);
    iiRecord.iiWert = neu;
    if (gefunden)
      st = iiAufruf(B_UPDATE, datei);
    else if (st == 4)
      st = iiAufruf(B_INSERT, datei);
    if (st != 0) btrvMelden(dlg, st, "allg1.c", datei, "iniSichern1");
  }
  schliessen(datei);
  updateIniDlg(dlg, f);
}

void einlesenEinstellung(HWND w, int id, double* wert, fTyp* f) {
  double v = lesen(w, id, f->iiF, "mi_ini.c", "einlesenEinstellung");
  if (id == ID_INI_DRUCKQUALITAET) v = qualitaet(v);
  if (wert != nullptr) *wert = v;
}

// ---- the program's settings ----

void einlesenEinstellungen(HWND w) {
  LPBTR datei = kornatOeffne(w, QVDB_INI);
  if (datei == nullptr || btrvStatus != 0) {
    schliessen(datei);
    return;  // the open has been reported
  }
  for (const einstellungTyp& e : kEinstellungen)
    *e.wert = lesen(w, e.id, datei, "mi_ini.c", "einlesenEinstellungen");
  druckQualitaet = qualitaet(druckQualitaet);
  schliessen(datei);
}

void einlesenEinstSta(HWND w, fTyp* f) {
  LPBTR datei = oeffnen(w, f);
  if (datei == nullptr || btrvStatus != 0) {
    schliessen(datei);
    return;
  }
  for (const einstellungTyp& e : kEinstellungen) {
    if (e.id != ID_INI_SEITENLAENGE && e.id != ID_INI_SEITENBREITE && e.id != ID_INI_ERSTE_ZEILE && e.id != ID_INI_LETZTE_ZEILE && e.id != ID_INI_ERSTE_SPALTE &&
        e.id != ID_INI_LETZTE_SPALTE && e.id != ID_INI_DRUCKQUALITAET)
      continue;
    *e.wert = lesen(w, e.id, datei, "ini.c", "einlesenEinstSta");
  }
  druckQualitaet = qualitaet(druckQualitaet);
  schliessen(datei);
}

// Every edit of the dialog holds a number or nothing (a setting left empty
// reads as 0); otherwise the field is named by its focus and nothing is
// stored.
bool iniZahlenGueltig(HWND dlg) {
  for (int id : kDialogIds) {
    HWND ctl = GetDlgItem(dlg, id);
    if (ctl == 0 || !istKlasse(ctl, "Edit")) continue;
    char text[21] = {};
    GetWindowText(ctl, text, sizeof text);
    double v = 0;
    if (std::strspn(text, " ") == std::strlen(text) || zahlLesen(text, v)) continue;
    MessageBox(dlg, "Bitte geben Sie in diesem Feld eine Zahl ein.", "Einstellungen",
               MB_OK | MB_ICONEXCLAMATION);
    SetFocus(ctl);
    return false;
  }
  return true;
}

void iniSichern(HWND dlg) {
  if (!iniZahlenGueltig(dlg)) return;
  LPBTR datei = kornatOeffne(dlg, QVDB_INI);
  if (datei == nullptr || btrvStatus != 0) {
    schliessen(datei);
    return;
  }
  iniSichern1(dlg, kDialogIds, static_cast<int>(std::size(kDialogIds)), &f1);
  schliessen(iiF);
  initIniDlg(dlg, &f1);
  einlesenEinstellungen(dlg);
}

BOOL INIMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      cwCenter(dlg, 0);
      initF1();
      initIniDlg(dlg, &f1);
      return TRUE;
    case WM_COMMAND:
      switch (wParam) {
        case ID_INI_SICHERN:
          iniSichern(dlg);
          return TRUE;
        case ID_INI_ENDE:
        case IDCANCEL:
          EndDialog(dlg, 0);
          return TRUE;
        case ID_INI_HILFE:
          kornatHilfe(dlg, "Einstellungen");
          return TRUE;
        default:
          return FALSE;
      }
    case WM_CLOSE:
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    default:
      return FALSE;
  }
}
