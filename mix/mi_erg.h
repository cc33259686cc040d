// The results of a blend, dialog 900 "Ergebnisse": the fertiliser lines per
// mixer cell with their amounts and speeds, totals, price, throughput and
// mixing time, the nutrient and component amounts with the shadow prices of
// the binding restrictions, and the phosphate declarations the blend meets.
//
// The arithmetic lives in plain functions (first section); the figures of a
// blend are one value, computed from the tableau and the master data
// (second section); the dialog shows that value, and the papers and the
// mixing book take it.
#pragma once
#include "db/mixrecords.h"
#include "platform/win/win.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Controls of dialog 900.
enum : int {
  ID_ERG_FLAECHE = 823,
  ID_ERG_ZELLE = 901, ID_ERG_NAME = 902, ID_ERG_MENGE = 903, ID_ERG_DREHZAHL = 904,
  ID_ERG_NA = 909, ID_ERG_NA_MENGE = 911, ID_ERG_NA_PROZ = 935, ID_ERG_NA_PREIS = 916,
  ID_ERG_GESAMT_DT = 914, ID_ERG_GESAMT_DTHA = 917, ID_ERG_PREIS_HA = 920,
  ID_ERG_PREIS_DT = 923, ID_ERG_DICHTE = 930, ID_ERG_ZEIT = 933, ID_ERG_DURCHFLUSS = 944,
  ID_ERG_CHARGE = 951, ID_ERG_GLEICHMAESSIG = 947,
  ID_ERG_SICHERN = 937, ID_ERG_REZEPT = 927, ID_ERG_DEKL = 928, ID_ERG_PAPIERE = 940,
  ID_ERG_AUFTEILEN = 938, ID_ERG_STANDARD = 943, ID_ERG_PREISFINDUNG = 942,
  ID_ERG_ENDE = 926, ID_ERG_HILFE = 925,
};

inline constexpr int ERG_MAX_ZEILEN = 40;        // cell lines
inline constexpr int ERG_MAX_NAEHRSTOFFE = 20;
inline constexpr int ERG_MAX_KOMPONENTEN = 20;   // per nutrient
inline constexpr int ERG_MAX_BESONDERE = 10;     // special ingredients
inline constexpr int ERG_MAX_PDEKL = 10;         // fulfilled phosphate declarations
inline constexpr double ERG_BASIS_NULL = 1e-13;  // basis values within +-this give no line

// One line of the fertiliser lists: entry k belongs to row k of 901 to 904.
struct drehzahlTyp {
  double kgPUmdr1;    // kg per revolution of the cell's dosing screw
  std::int16_t zeNr;  // cell of the calibration used
  float dichte;
  double mengeHa;     // dt/ha (shown x 100 as kg/ha)
  float netto;
};

struct naKompTyp {
  std::int16_t nr;
  double menge;
};
struct naehrstoffeTyp {
  char naName[11];
  double naProz;
  naKompTyp naKomp[ERG_MAX_KOMPONENTEN];
};
struct besondereTyp {
  char name[100];
  float menge;
};
struct pDeklTyp {
  std::int16_t nr;
  char name[500];
};
// Position of every known form number of "P2O5" (-1: unknown), and the highest.
struct phosphatNrTyp {
  std::int16_t pos[ERG_MAX_KOMPONENTEN];
  std::int16_t hoechste;
};

struct zeitpunktTyp {
  int jahr, monat, tag, stunde, minute, sekunde;
};

// The state of the results, rebuilt every time dialog 900 opens.
struct ergebnisTyp {
  drehzahlTyp drehzahl1[ERG_MAX_ZEILEN];
  int anzZeilen;
  naehrstoffeTyp naehrstoffe[ERG_MAX_NAEHRSTOFFE];
  int anzNaehrstoffe;
  besondereTyp besondere[ERG_MAX_BESONDERE];
  int anzBesondere;
  pDeklTyp pDekl[ERG_MAX_PDEKL];
  int anzPDekl;
  phosphatNrTyp phosphatNr;
  zeitpunktTyp zpBerechnung;
  std::int16_t InMbGesichert;         // written to the mixing book
  std::int16_t MischauftragGedruckt;  // mixing order printed
  double bruttoPreisHa, nettoPreisHa;
  double mengeJeHektar;               // dt/ha of the blend
  double summe;                       // T: dt/ha of the basis
};
extern ergebnisTyp erg;

// ---- the arithmetic ----
// kg per revolution of a calibration run: kg / (revolutions per minute x
// minutes); 0 for a run without speed or time.
double kgJeUmdrehung(double kg, double minuten, double umin);
// The factor that brings the fertiliser rows' basis values (their sum S)
// to the requested dt/ha; 1 when nothing is requested or S is not above 0.
double skalierungsFaktor(double sollMengeHa, double summeDuenger);
// Amounts of the lines of one fertiliser (indices into z) in proportion to
// their kg per revolution; 0 for every line when no line is calibrated.
void mengenVerteilen(double menge, drehzahlTyp* z, const int* zeilen, int n);
// Speeds of n lines, throughput and mixing time. A limit not above 1 (speed)
// or 10 (throughput) is set to 999 or 1000. A line without calibration or
// amount runs at 0.
struct drehzahlWerteTyp {
  double Q;           // the largest load; 0 when there is none
  double durchfluss;  // kg/min
  double zeit;        // min
};
drehzahlWerteTyp drehzahlenBerechnen(const drehzahlTyp* z, int n, double mengeJeHektar,
                                     double flaeche, double& drehzahlMax,
                                     double& durchflussMax, double* drehzahlen);
// The order of n lines by cell: stable, and only for 2 to 19 lines.
void sortierFolge(const drehzahlTyp* z, int n, int* folge);
// 0 when the blend holds every "P2O5" form of the rule with its minimum.
int checkPGehalte(const deklPTyp& regel, const ergebnisTyp& e);
// 0 when the blend's special ingredients meet the rule (see the dialog
// side: a forbidden ingredient shows "Nicht erlaubte Mischung").
int pDeklErfuellt(HWND w, const deklPTyp& regel, const ergebnisTyp& e);
// "YYYY.MM.DD  hh:mm:ss"; text holds at least 21 bytes.
void setUpZpStr(HWND w, char* text, const zeitpunktTyp& zp);

// The clock of the time stamps; tests may set their own (null: the system's).
zeitpunktTyp aktuelleZeit();
void setzeUhr(std::function<zeitpunktTyp()> uhr);

// The field line of the order: the number in its first 12 characters, the
// name from character 12 on.
inline constexpr int SCHLAG_LEN = 100;
extern char schlagStr[SCHLAG_LEN];
void initSchlag(const std::string& nummer, const std::string& name);
void zeigeSchlag(HWND dlg, int nameId, int nrId);

// ---- the figures of a blend ----
// A figure as the results dialog shows it: its text, and the number that
// text stands for (what the papers and the mixing book take).
struct ergZahlTyp {
  std::string text;
  double wert = 0;
};
// v with `stellen` decimals in at least `breite` characters, and its figure.
ergZahlTyp ergZahl(double v, int breite, int stellen);

// One line of the fertiliser lists 901 to 904.
struct ergLinieTyp {
  std::string zelle;    // the cell number, empty without the cell allocation
  std::string name;     // the fertiliser
  ergZahlTyp menge;     // kg/ha, 2 decimals in 8 characters
  ergZahlTyp drehzahl;  // U/min, no decimals in 5 characters
};
// One row of the component lists 909, 911, 935 and 916.
struct ergKomponenteTyp {
  std::string name;   // a nutrient, a form indented by two blanks, a special ingredient
  ergZahlTyp menge;   // kg/ha; empty for a nutrient the blend does not hold
  ergZahlTyp anteil;  // percent of the blend; empty as the amount
  ergZahlTyp preis;   // shadow price; empty unless its restriction binds
};
// Everything dialog 900 shows. Line k of `linien` is entry k of
// erg.drehzahl1.
struct ergWerteTyp {
  std::vector<ergLinieTyp> linien;
  std::vector<ergKomponenteTyp> komponenten;
  ergZahlTyp flaeche;     // 823, ha
  ergZahlTyp gesamtDt;    // 914
  ergZahlTyp gesamtDtHa;  // 917
  ergZahlTyp preisHa;     // 920
  ergZahlTyp preisDt;     // 923
  ergZahlTyp dichte;      // 930, kg/l
  ergZahlTyp zeit;        // 933, min
  ergZahlTyp durchfluss;  // 944, kg/min
  bool geloest = true;    // false when the solver found no solution
  bool zwischenstand = false;  // a tableau shown while the solver still runs
  // The restrictions the scaling to the requested dt/ha breaks, each as
  // "name höchstens limit: value".
  std::vector<std::string> verletzt;
  // What the user typed for the mixing order: batch size 951 (its first 9
  // characters, and its number), "gleichmäßig" 947.
  std::string charge;
  double chargeDt = 0;
  bool gleichmaessig = false;
};

// The figures of the blend on the tableau as the solver left it (si and the
// store), with the area, totals and multiplier of the recipe in si and the
// master data; rebuilds erg. Failures of the master data are reported to `w`.
ergWerteTyp ergebnisBerechnen(HWND w);
struct lpRezeptTyp;
// The "höchstens" restrictions of the recipe, and its "exakt" total, that
// the blend v breaks; empty unless v was scaled to a requested dt/ha.
std::vector<std::string> verletzteRestriktionen(const ergWerteTyp& v, const lpRezeptTyp& r);
// The row of the component lists whose text is `name`; -1 when none is.
int komponentenZeile(const ergWerteTyp& v, const std::string& name);

// The steps of ergebnisBerechnen, in its order.
void updatePhosphatNummern(HWND w);
// Entry k of the cell table from the calibration of (name, cell); false when
// no calibration was found (the line is left as it was).
bool lesenDrehzahl1(HWND w, const char* name, int k, int zelle);
void sortierenDrehzahl(ergWerteTyp& v);
void naehrstoffMengen(HWND w, ergWerteTyp& v);
void drehzahl(ergWerteTyp& v);
void naehrstoffPreise(HWND w, ergWerteTyp& v);
void phosphatDeklaration(HWND w);
// Splits line `zeile` over one more cell (cell 0's calibration, or a
// stand-in). A line for a cell the blend already holds is not added: false.
bool aufteilenNeu(HWND w, ergWerteTyp& v, int zeile);
// Whether the fertiliser's phosphate is only partly water-soluble.
bool pruefenTeilsWasserloeslich(HWND w, const dumRecordTyp& dum);

// ---- the dialog side ----
// The figures the open results dialog shows.
extern ergWerteTyp ergWerte;
// For the recipe of a calculation: takes its multiplier, area, totals and
// field, opens dialog 900 over `owner` on the tableau as it stands.
struct lpRezeptTyp;
void aufrufErgebniss(HWND owner, const lpRezeptTyp& rezept);
// The results for the recipe of the last calculation, over `owner` (the
// solver's hook).
void ergebnisseZeigen(HWND owner);
int aufrufMI_ERG(HWND owner);
BOOL MI_ERGMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
void initErgDlg(HWND dlg);
void beendenErgDlg(HWND dlg);
// "&Preisfindung": dialog 20500 on the blend's prices; its new prices go to
// 923 and 920.
void preisfindungAufrufen(HWND dlg);
