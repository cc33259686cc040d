// The laboratory's settings: the numbers of the page layout, the report
// blocks, the CAL import (factors, limits, separator) and "Profi" in the
// shared settings file DAT\INI.BTR (one record per control id), and the
// parameter names of the CAL import as texts in DAT\st_inis.dat.
#pragma once
#include "common/allg1.h"
#include "labdata/records.h"
#include "platform/win/win.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>


// ---- the layout (dialog 20800) ----
extern double seitenLaenge, seitenBreite, ersteZeile, letzteZeile, ersteSpalte, letzteSpalte;
extern double druckQualitaet;
extern double seitenLaengeQ, seitenBreiteQ, ersteZeileQ, letzteZeileQ, ersteSpalteQ,
    letzteSpalteQ;
extern double zeileNMinDatum, spalteNMinDatum, zeileNMinAdresse, spalteNMinAdresse;
extern double zeileNMinInfo, spalteNMinInfo, delta1NMinInfo, delta2NMinInfo;
extern double zeileNMinDEmpf, spalteNMinDEmpf, delta1NMinDEmpf, delta2NMinDEmpf;
extern double zeileNMinEmpf, spalteNMinEmpf, delta1NMinEmpf;
extern double groesseUeber, zeileErg, groesseErg, spalteEmb1, groesseEmb1, groesseEmb2;
extern double zeileAdr, spalteAdr, groesseAdr, spalteErkl, linienVerschiebungSenkr;
// The demand of the analysis report is rounded to this step in kg; a
// missing setting reads as 5.
extern double rundungsSchritt;

// ---- the CAL import (dialog 20900) ----
// The parameters 1 to 14 of a CAL file.
inline constexpr int CAL_PARAMETER = 14;
enum : int {
  CAL_NH4 = 1, CAL_NO3, CAL_P, CAL_K, CAL_MG, CAL_MN, CAL_CU, CAL_B, CAL_ZN, CAL_KFIX, CAL_OS,
  CAL_NGES, CAL_NA, CAL_FCA,
};
// The names of the parameters as the name line of a CAL file has them.
extern char bezNh4[ST_NAME_LEN], bezNo3[ST_NAME_LEN], bezP[ST_NAME_LEN], bezK[ST_NAME_LEN],
    bezMg[ST_NAME_LEN], bezMn[ST_NAME_LEN], bezCu[ST_NAME_LEN], bezB[ST_NAME_LEN],
    bezZn[ST_NAME_LEN], bezKFix[ST_NAME_LEN], bezOs[ST_NAME_LEN], bezNges[ST_NAME_LEN],
    bezNa[ST_NAME_LEN], bezFca[ST_NAME_LEN];
// Factor, minimum and maximum per parameter (kept, used by no computation).
extern double fakNh4, minNh4, maxNh4, fakNo3, minNo3, maxNo3, fakP, minP, maxP, fakK, minK, maxK,
    fakMg, minMg, maxMg, fakMn, minMn, maxMn, fakCu, minCu, maxCu, fakB, minB, maxB, fakZn, minZn,
    maxZn, fakKFix, minKFix, maxKFix, fakOs, minOs, maxOs, fakNges, minNges, maxNges, fakNa,
    minNa, maxNa, fakFca, minFca, maxFca;
// The character code of the field separator of CAL files; a missing
// setting reads as 59 (';').
extern double separator;

// The row labels and name ids of dialog 20900, in parameter order.
struct calParameterTyp {
  const char* label;
  int nameId;     // the text in DAT\st_inis.dat
  int faktorId;   // then Min and Max: the next two ids
  char* name;
};
const std::array<calParameterTyp, CAL_PARAMETER>& calParameter();

// ---- the files and readers ----
// Open (creating once per run when missing); btrvStatus holds the status,
// failures have been shown.
LPBTR openDbIs1(HWND w);
std::int16_t createDbIs1(HWND w);
LPBTR openDbLz(HWND w);
std::int16_t createDbLz(HWND w);
// The create attempts of this run are forgotten (a new pool).
void stDateienVergessen();

// Every laboratory setting: the CAL settings first, then the layout.
void einlesenEinstellungen(HWND w);
// The CAL settings: the 43 numbers and "Profi", then the 14 names.
// False when the parameter names could not be read (the open said why).
bool einlesenEinstellungenC(HWND w);
// The text of the record `id` of the texts file into `ziel` (empty when
// there is none).
void einlesenEinstellungT(HWND w, int id, char* ziel, LPBTR f);

// The dialogs 20800 and 20900.
BOOL INIMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL INICMsgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
void iniSichern(HWND dlg);
void initInicDlg(HWND dlg);
void updateInicDlg(HWND dlg);
void inicSichern(HWND dlg);
void iniRessourcen(HINSTANCE inst);
