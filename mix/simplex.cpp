// Simplex tableau of a blend and its solver.
#include "mix/simplex.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

const char SI_KEINE_LOESUNG_TEXT[] = "Es ist keine Lösung in der gewünschten Form möglich";
const char SI_KEINE_LOESUNG_CAPTION[] = "Keine Lösung Möglich";

simplexInfoTyp si;
simplex1Typ simplex;
double wert = 0;
multTyp mult = 0;
simplexOptionenTyp siOptionen;
simplexHooksTyp siHooks;
simplexLaufTyp siLauf;

namespace {

bool laeuft = false;

// True while every value of the store is its own zero-banded value (+0, or
// outside the band, or not a number), as every value is after a pivot. A
// pivot then leaves a row alone whose entry in the pivot column is 0, and in
// the other rows the columns where the pivot row is 0: the update would give
// each of those values back unchanged. Set only within a run, from its first
// pivot on.
bool sauber = false;

// Pivot row entries that are not 0, by column.
std::vector<int> pivotSpalten;

// Clears a name and copies text into it, cut to fit.
void nameSetzen(char* name, const char* text) {
  const std::size_t len = text ? strnlen(text, SI_NAMEN_LAENGE - 1) : 0;
  std::memmove(name, text, len);
  std::memset(name + len, 0, SI_NAMEN_LAENGE - len);
}

// Appends text to a name, cut to fit.
void nameAnhaengen(char* name, const char* text) {
  const std::size_t len = strnlen(name, SI_NAMEN_LAENGE - 1);
  const std::size_t dazu = strnlen(text, SI_NAMEN_LAENGE - 1 - len);
  std::memcpy(name + len, text, dazu);
  name[len + dazu] = 0;
}

bool zeileGueltig(int row) { return row >= 0 && row < simplex.anzZeilen; }
bool spalteGueltig(int column) { return column >= 0 && column < simplex.anzSpalten; }

double* zeile(int row) { return simplex.matrix.data() + static_cast<std::size_t>(row) * simplex.anzSpalten; }
double& wertIn(int row, int column) { return zeile(row)[column]; }

// Computed values this close to 0 are stored as 0.
inline double nullband(double v) { return (v > -SI_NULLBAND && v < SI_NULLBAND) ? 0.0 : v; }

inline bool istSauber(double v) {
  return std::bit_cast<std::uint64_t>(nullband(v)) == std::bit_cast<std::uint64_t>(v);
}

// z[k] = nullband(z[k] - f * pivot[k]) for every column.
void zeileAbziehen(double* __restrict z, const double* __restrict pivot, double f, int spalten) {
  for (int k = 0; k < spalten; ++k) {
    const double v = z[k] - f * pivot[k];
    z[k] = (v > -SI_NULLBAND && v < SI_NULLBAND) ? 0.0 : v;
  }
}

// The same for the listed columns only.
void zeileAbziehen(double* __restrict z, const double* __restrict pivot, double f, const int* spalten,
                   std::size_t anz) {
  for (std::size_t i = 0; i < anz; ++i) {
    const int k = spalten[i];
    const double v = z[k] - f * pivot[k];
    z[k] = (v > -SI_NULLBAND && v < SI_NULLBAND) ? 0.0 : v;
  }
}

struct laufMarke {
  laufMarke() { laeuft = true; }
  ~laufMarke() {
    laeuft = false;
    sauber = false;
  }
};

}  // namespace

bool siLaeuft() { return laeuft; }

void andereProgramme(HWND) {
  if (siHooks.andereProgramme) siHooks.andereProgramme();
}

void freeSimplex(HWND w) {
  if (laeuft) return;
  andereProgramme(w);
  simplex.spHead.clear();
  simplex.spHead.shrink_to_fit();
  simplex.zeilen.clear();
  simplex.zeilen.shrink_to_fit();
  simplex.opZeile.clear();
  simplex.opZeile.shrink_to_fit();
  simplex.matrix.clear();
  simplex.matrix.shrink_to_fit();
  simplex.anzSpalten = 0;
  simplex.anzZeilen = 0;
}

void allocSimplex(HWND w) {
  if (laeuft) return;
  andereProgramme(w);
  freeSimplex(w);
  const int spalten = si.anzSp > 0 ? si.anzSp : 0;
  const int zeilen = si.anzZe > 0 ? si.anzZe : 0;
  simplex.spHead.assign(spalten, spHeadTyp{});
  simplex.matrix.assign(static_cast<std::size_t>(zeilen) * spalten, 0.0);
  simplex.zeilen.resize(zeilen);
  for (int i = 0; i < zeilen; ++i) {
    zeile1Typ& z = simplex.zeilen[i];
    std::memset(z.zeHead, 0, sizeof z.zeHead);
    z.mult = 0;
    z.werte = std::span<double>(simplex.matrix.data() + static_cast<std::size_t>(i) * spalten, spalten);
  }
  simplex.opZeile.assign(spalten, 0.0);
  simplex.anzSpalten = static_cast<std::int16_t>(spalten);
  simplex.anzZeilen = static_cast<std::int16_t>(zeilen);
}

void siSchreibenMult(int row) {
  if (zeileGueltig(row)) simplex.zeilen[row].mult = mult;
}

void siLesenMult(int row) { mult = zeileGueltig(row) ? simplex.zeilen[row].mult : 0; }

void siSchreibenZeilenHeader(int row, const char* text) {
  andereProgramme(0);
  if (zeileGueltig(row)) nameSetzen(simplex.zeilen[row].zeHead, text);
}

void siSchreibenSpaltenHeader(int column, const char* text) {
  andereProgramme(0);
  if (spalteGueltig(column)) nameSetzen(simplex.spHead[column].name, text);
}

void siLesenZeilenHeader(int row, char* out) {
  nameSetzen(out, zeileGueltig(row) ? simplex.zeilen[row].zeHead : "");
}

void siLesenSpaltenHeader(int column, char* out) {
  nameSetzen(out, spalteGueltig(column) ? simplex.spHead[column].name : "");
}

void siSchreibenMatrix(int row, int column) {
  if (!zeileGueltig(row) || !spalteGueltig(column)) return;
  wertIn(row, column) = wert;
  if (!istSauber(wert)) sauber = false;
}

void siLesenMatrix(int row, int column) {
  wert = (zeileGueltig(row) && spalteGueltig(column)) ? wertIn(row, column) : 0.0;
}

// One slack column per restriction: column anzDum + p is the unit column of row p.
void siSchlupfVarEinfuehren1(HWND w) {
  for (int p = 1; p <= si.anzNB - 1; ++p) {
    const int spalte = si.anzDum + p;
    if (!zeileGueltig(p) || !spalteGueltig(spalte)) continue;
    char name[SI_NAMEN_LAENGE];
    siLesenZeilenHeader(p, name);
    nameAnhaengen(name, "_N");
    siSchreibenSpaltenHeader(spalte, name);
    double* z = simplex.matrix.data() + spalte;
    for (int i = 0; i < simplex.anzZeilen; ++i, z += simplex.anzSpalten) *z = (i == p) ? 1.0 : 0.0;
  }
}

void siStringsNebenbedgnAendern1(HWND w) {
  for (int p = 1; p <= si.anzNB - 1 && p < simplex.anzZeilen; ++p)
    nameAnhaengen(simplex.zeilen[p].zeHead, "_NB");
}

// The first row whose right-hand side is below the threshold, or 0.
int siZeileSuchen(HWND w) {
  const double* z = simplex.matrix.data();
  for (int i = 1; i < simplex.anzZeilen; ++i)
    if (z[static_cast<std::size_t>(i) * simplex.anzSpalten] < SI_UNZULAESSIG) return i;
  return 0;
}

// The pivot column of a row, or 0.
int siSpalteSuchen(HWND w, int row) {
  if (!zeileGueltig(row) || simplex.anzZeilen < 1) return 0;
  const double* a = zeile(row);
  const double* b = zeile(0);
  const int spalten = simplex.anzSpalten;

  // First pass: the most negative objective value among the columns with an
  // entry in the row; the first column wins a tie.
  int gewaehlt = 0;
  for (int c = 1; c < spalten; ++c)
    if (a[c] != 0 && b[c] < 0 && (gewaehlt == 0 || b[c] < b[gewaehlt])) gewaehlt = c;
  if (gewaehlt != 0) return gewaehlt;

  // Second pass: the smallest quotient entry / objective value; a negative
  // entry over a zero objective value is taken at once.
  double qMin = 0;
  for (int c = 1; c < spalten; ++c) {
    if (a[c] == 0) continue;
    if (b[c] != 0) {
      const double q = a[c] / b[c];
      if (gewaehlt == 0 || q < qMin) {
        gewaehlt = c;
        qMin = q;
      }
    } else if (a[c] < 0) {
      return c;
    }
  }
  return gewaehlt;
}

void siOpZeileErstellen(HWND w, int row, int column) {
  if (!zeileGueltig(row) || !spalteGueltig(column)) return;
  const double* z = zeile(row);
  double* op = simplex.opZeile.data();
  const double p = z[column];
  for (int k = 0; k < simplex.anzSpalten; ++k) op[k] = nullband(z[k] / p);
  if (siOptionen.simplexDrucken && siHooks.siOpZeileDrucken)
    siHooks.siOpZeileDrucken(w, row, column);
}

void siNeueMatrixErstellen(HWND w, int row, int column) {
  if (!zeileGueltig(row) || !spalteGueltig(column)) return;
  char name[SI_NAMEN_LAENGE];
  std::memcpy(name, simplex.spHead[column].name, SI_NAMEN_LAENGE);
  std::memcpy(simplex.spHead[column].name, simplex.zeilen[row].zeHead, SI_NAMEN_LAENGE);
  std::memcpy(simplex.zeilen[row].zeHead, name, SI_NAMEN_LAENGE);

  andereProgramme(w);
  const double* pivot = simplex.opZeile.data();
  const int spalten = simplex.anzSpalten;
  bool pivotEndlich = true, pivotSauber = true;
  pivotSpalten.clear();
  for (int k = 0; k < spalten; ++k) {
    const double v = pivot[k];
    if (v != 0) pivotSpalten.push_back(k);
    pivotEndlich &= std::isfinite(v);
    pivotSauber &= istSauber(v);
  }
  // Short pivot rows go by their columns, long ones along the whole row.
  const bool nachListe = pivotSpalten.size() * 4 < static_cast<std::size_t>(spalten);

  for (int i = 0; i < simplex.anzZeilen; ++i) {
    double* z = zeile(i);
    if (i == row) {
      std::memcpy(z, pivot, sizeof(double) * spalten);
      continue;
    }
    const double f = z[column];
    if (sauber && std::isfinite(f)) {
      if (f == 0 && pivotEndlich) continue;
      if (nachListe) {
        zeileAbziehen(z, pivot, f, pivotSpalten.data(), pivotSpalten.size());
        continue;
      }
    }
    zeileAbziehen(z, pivot, f, spalten);
  }
  // Every row now holds zero-banded values, but the pivot row holds what
  // the buffer held.
  if (laeuft) sauber = pivotSauber;

  // The leaving variable takes the pivot column; the slack column of the
  // row keeps its unit column.
  const int schlupf = row + si.anzDum;
  if (spalteGueltig(schlupf)) {
    double* z = simplex.matrix.data();
    for (int i = 0; i < simplex.anzZeilen; ++i, z += spalten) std::swap(z[column], z[schlupf]);
  }
}

void siKeineLoesung(HWND w) {
  andereProgramme(w);
  if (siHooks.keineLoesung) siHooks.keineLoesung(w, SI_KEINE_LOESUNG_TEXT, SI_KEINE_LOESUNG_CAPTION);
}

namespace {

void matrixDrucken(HWND w) {
  if (siOptionen.simplexDrucken && siHooks.simplDrkMatrix) siHooks.simplDrkMatrix(w);
}

// The store must hold the tableau that si describes: rows 1 .. anzNB - 1 with
// their slack columns, and for every row r the column r + anzDum.
bool formGueltig() {
  return si.anzZe >= 2 && si.anzSp >= 1 && simplex.anzZeilen == si.anzZe &&
         simplex.anzSpalten == si.anzSp && si.anzDum >= 0 && si.anzNB >= 1 &&
         si.anzNB <= si.anzZe - 1 && si.anzDum + si.anzZe - 1 < si.anzSp;
}

}  // namespace

std::int16_t siDurchfuehren(HWND w) {
  if (laeuft) return 1;
  siLauf = simplexLaufTyp{};
  if (!formGueltig()) {
    siLauf.ende = SI_UNGUELTIG;
    return 1;
  }
  laufMarke marke;
  sauber = false;

  siSchlupfVarEinfuehren1(w);
  siStringsNebenbedgnAendern1(w);

  const int grenze = 2 * si.anzSp;
  for (int schritt = 0; schritt < grenze; ++schritt) {
    andereProgramme(w);
    matrixDrucken(w);
    if ((siOptionen.ErgebnisseDarstellen || siOptionen.MatrixDarstellen) && siHooks.aufrufErgebniss)
      siHooks.aufrufErgebniss(w);

    const int r = siZeileSuchen(w);
    if (r == 0) {
      siLauf.ende = SI_GELOEST;
      return 0;
    }
    const int c = siSpalteSuchen(w, r);
    if (c == 0) {
      siKeineLoesung(w);
      siLauf.ende = SI_KEINE_SPALTE;
      return 1;
    }
    siOpZeileErstellen(w, r, c);
    siNeueMatrixErstellen(w, r, c);
    ++siLauf.schritte;
  }

  // The last pivot may have reached a feasible tableau.
  matrixDrucken(w);
  if (siZeileSuchen(w) == 0) {
    siLauf.ende = SI_GRENZE_GELOEST;
    return 0;
  }
  siKeineLoesung(w);
  siLauf.ende = SI_GRENZE;
  return 1;
}
