// Simplex tableau of a blend and its solver.
//
// The tableau lives in one global store, `simplex`, and is read and written
// through the accessor routines below: every read lands in `wert`, every
// write takes `wert`; the row multiplier goes through `mult`. Row 0 is the
// objective (column 0 holds minus the cost), column 0 the right-hand sides.
// The values are one array of rows; each row's `werte` views its part (a
// copy of the store would still view the original's array).
// During a run, write values only through siSchreibenMatrix: a pivot leaves
// alone the rows and columns it would not change, and relies on knowing
// when values came from outside.
//
// The solver knows nothing of windows. What the program does between steps
// (the message pump, the tableau print, the trace views, the no-solution box)
// is plugged in through `siHooks`; with no hook set the step does nothing.
#pragma once
#include "platform/win/wintypes.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// +1 for a "mindestens" row, -1 for a "höchstens" row, 0 for the spare row.
using multTyp = std::int16_t;

// Every row and column name is a text of this many bytes, terminator included.
inline constexpr int SI_NAMEN_LAENGE = 50;

// The problem description written while the programme is built.
struct simplexInfoTyp {
  std::int16_t anzZe = 0;      // tableau rows (row 0 = objective)
  std::int16_t anzSp = 0;      // tableau columns (column 0 = right-hand side)
  std::int32_t matrixLen = 0;  // anzZe * zeLen + headZeLen
  std::int32_t zeLen = 0;      // anzSp * 8 + 52
  std::int32_t headZeLen = 0;  // anzSp * 50
  std::int16_t anzDum = 0;     // fertilisers
  std::int16_t anzNB = 0;      // restrictions plus one
  double ha = 0;               // area, set when the result is shown
  double mult = 0;             // multiplier
  double sollMenge = 0;        // total in dt, set when the result is shown
  double sollMengeHa = 0;      // total in dt/ha, set when the result is shown
  char hilfsString[SI_NAMEN_LAENGE] = {};
  char spHead[SI_NAMEN_LAENGE] = {};
  char zeHead[SI_NAMEN_LAENGE] = {};
};

struct spHeadTyp {
  char name[SI_NAMEN_LAENGE];
};

struct zeile1Typ {
  char zeHead[SI_NAMEN_LAENGE];
  multTyp mult;
  std::span<double> werte;  // anzSpalten values in `matrix`, column 0 = right-hand side
};

struct simplex1Typ {
  std::vector<spHeadTyp> spHead;  // column names
  std::int16_t anzSpalten = 0;
  std::vector<zeile1Typ> zeilen;
  std::int16_t anzZeilen = 0;
  std::vector<double> opZeile;    // pivot row buffer
  std::vector<double> matrix;     // anzZeilen rows of anzSpalten values, row after row
};

// Options of the run, 0 or 1. simplexDrucken is 1 while a tableau print is open.
struct simplexOptionenTyp {
  std::int16_t ErgebnisseDarstellen = 0;
  std::int16_t MatrixDarstellen = 0;
  std::int16_t TestWerte = 0;
  std::int16_t MatrixDrucken = 0;
  std::int16_t simplexDrucken = 0;
};

struct simplexHooksTyp {
  std::function<void()> andereProgramme;             // message pump
  std::function<void(HWND)> simplDrkMatrix;          // print the tableau (print open)
  std::function<void(HWND)> aufrufErgebniss;         // trace: show the current result
  std::function<void(HWND, int, int)> siOpZeileDrucken;  // print a pivot step (print open)
  std::function<void(HWND, const char* text, const char* caption)> keineLoesung;
};

// How the last run of siDurchfuehren ended.
enum : std::int16_t {
  SI_GELOEST = 0,          // no infeasible row left
  SI_KEINE_SPALTE = 1,     // an infeasible row without pivot column
  SI_GRENZE = 2,           // iteration limit, still infeasible
  SI_GRENZE_GELOEST = 3,   // iteration limit, feasible after the last pivot
  SI_UNGUELTIG = 4,        // the store does not hold the tableau that si describes
};
struct simplexLaufTyp {
  int schritte = 0;        // pivots done
  std::int16_t ende = SI_GELOEST;
};

inline constexpr double SI_UNZULAESSIG = -0.001;  // a right-hand side below this is infeasible
inline constexpr double SI_NULLBAND = 1e-11;      // computed values inside +-this are stored as 0

extern const char SI_KEINE_LOESUNG_TEXT[];     // "Es ist keine Lösung in der gewünschten Form möglich"
extern const char SI_KEINE_LOESUNG_CAPTION[];  // "Keine Lösung Möglich"

extern simplexInfoTyp si;
extern simplex1Typ simplex;
extern double wert;
extern multTyp mult;
extern simplexOptionenTyp siOptionen;
extern simplexHooksTyp siHooks;
extern simplexLaufTyp siLauf;

// The store. allocSimplex sizes it from si.anzZe and si.anzSp, zero-filled;
// freeSimplex empties it and may be called twice. Neither acts while a run
// of siDurchfuehren is going on.
void allocSimplex(HWND w);
void freeSimplex(HWND w);

// Accessors, by 0-based row and column. Outside the tableau a read gives 0
// or an empty name and a write does nothing.
void siSchreibenMult(int row);
void siLesenMult(int row);
void siSchreibenZeilenHeader(int row, const char* text);
void siSchreibenSpaltenHeader(int column, const char* text);
void siLesenZeilenHeader(int row, char* out);     // out: SI_NAMEN_LAENGE bytes
void siLesenSpaltenHeader(int column, char* out); // out: SI_NAMEN_LAENGE bytes
void siSchreibenMatrix(int row, int column);
void siLesenMatrix(int row, int column);

// The solver: 0 when a feasible basis was reached, 1 when there is no
// solution (after the message). siLauf tells how it ended. A call from
// inside a running solve returns 1 at once and leaves the run alone.
std::int16_t siDurchfuehren(HWND w);
void siSchlupfVarEinfuehren1(HWND w);
void siStringsNebenbedgnAendern1(HWND w);
int siZeileSuchen(HWND w);
int siSpalteSuchen(HWND w, int row);
void siOpZeileErstellen(HWND w, int row, int column);
void siNeueMatrixErstellen(HWND w, int row, int column);
void siKeineLoesung(HWND w);
void andereProgramme(HWND w);

// The row loops of a pivot and the pivot column search use AVX2 where the
// processor has it, else SSE2 (the same results either way). siAvx2(false) keeps them to SSE2, to compare
// the two; the result tells whether AVX2 is used now.
bool siAvx2(bool erlauben);

// True while siDurchfuehren runs (the hooks are called from inside it).
bool siLaeuft();
