// Simplex tableau of a blend and its solver.
#include "mix/simplex.h"

#include <algorithm>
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

// strnlen for the short texts here, without a library call.
inline std::size_t laenge(const char* text, std::size_t max) {
  std::size_t n = 0;
  while (n < max && text[n] != 0) ++n;
  return n;
}

bool laeuft = false;

// True while every value of the store is its own zero-banded value (+0 or
// outside the band) or a computed not-a-number, as every value is after a
// pivot. A pivot then leaves a row alone whose entry in the pivot column is
// 0, and in the other rows the columns where the pivot row is 0: the update
// would give each of those values back unchanged. Set only within a run,
// from its first pivot on.
bool sauber = false;

// Column lists: the pivot row's entries that are not 0, and those of the
// row whose pivot column is sought.
std::vector<int> pivotSpalten, zeilenSpalten;
std::vector<int> pivotZeilen;  // the rows with an entry in the pivot column

int* listePlatz(std::vector<int>& liste, int spalten) {
  if (liste.size() < static_cast<std::size_t>(spalten)) liste.resize(spalten);
  return liste.data();
}

// Clears a name and copies text into it, cut to fit.
void nameSetzen(char* name, const char* text) {
  const std::size_t len = text ? laenge(text, SI_NAMEN_LAENGE - 1) : 0;
  std::memmove(name, text, len);
  std::memset(name + len, 0, SI_NAMEN_LAENGE - len);
}

// Appends text to a name, cut to fit.
void nameAnhaengen(char* name, const char* text) {
  const std::size_t len = laenge(name, SI_NAMEN_LAENGE - 1);
  const std::size_t dazu = laenge(text, SI_NAMEN_LAENGE - 1 - len);
  std::memcpy(name + len, text, dazu);
  name[len + dazu] = 0;
}

bool zeileGueltig(int row) { return row >= 0 && row < simplex.anzZeilen; }
bool spalteGueltig(int column) { return column >= 0 && column < simplex.anzSpalten; }

double* zeile(int row) { return simplex.matrix.data() + static_cast<std::size_t>(row) * simplex.anzSpalten; }
double& wertIn(int row, int column) { return zeile(row)[column]; }

// The row loops are built for AVX2 as well where the processor has it; the
// same operations in the same order, so the same bits.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define AUCH_AVX2 __attribute__((target_clones("avx2", "default")))
#else
#define AUCH_AVX2
#endif

// Computed values this close to 0 are stored as 0.
inline double nullband(double v) { return (v > -SI_NULLBAND && v < SI_NULLBAND) ? 0.0 : v; }

// A value written from outside: a not-a-number counts as not clean, as a
// signalling one would come out of a subtraction changed.
inline bool istSauber(double v) {
  return v == v && std::bit_cast<std::uint64_t>(nullband(v)) == std::bit_cast<std::uint64_t>(v);
}

// z[k] = nullband(z[k] - f * pivot[k]) for every column.
AUCH_AVX2 void zeileAbziehen(double* __restrict z, const double* __restrict pivot, double f, int spalten) {
  for (int k = 0; k < spalten; ++k) {
    const double v = z[k] - f * pivot[k];
    z[k] = (v > -SI_NULLBAND && v < SI_NULLBAND) ? 0.0 : v;
  }
}

// The same for the listed columns only. The zero band without a branch:
// |v| below the band, by the bits of |v|, gives +0; a value not a number
// lies above every number and is kept.
void zeileAbziehen(double* __restrict z, const double* __restrict pivot, double f, const int* spalten,
                   std::size_t anz) {
  constexpr std::uint64_t band = std::bit_cast<std::uint64_t>(SI_NULLBAND);
  for (std::size_t i = 0; i < anz; ++i) {
    const int k = spalten[i];
    const std::uint64_t v = std::bit_cast<std::uint64_t>(z[k] - f * pivot[k]);
    const std::uint64_t behalten = -static_cast<std::uint64_t>((v & 0x7fffffffffffffffu) >= band);
    z[k] = std::bit_cast<double>(v & behalten);
  }
}

// op[k] = nullband(z[k] / p) for every column.
AUCH_AVX2 void zeileTeilen(double* __restrict op, const double* __restrict z, double p, int spalten) {
  for (int k = 0; k < spalten; ++k) op[k] = nullband(z[k] / p);
}

// Whether every value of a row is finite, and whether every value is a
// number and its own zero-banded value.
struct zeilenArtTyp {
  bool endlich, sauber;
};
AUCH_AVX2 zeilenArtTyp zeilenArt(const double* z, int spalten) {
  std::uint64_t nichtEndlich = 0, unsauber = 0;
  for (int k = 0; k < spalten; ++k) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(z[k]);
    nichtEndlich |= (~bits & 0x7ff0000000000000u) == 0;
    unsauber |= (std::bit_cast<std::uint64_t>(nullband(z[k])) ^ bits) | (z[k] != z[k]);
  }
  return {nichtEndlich == 0, unsauber == 0};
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
  andereProgramme(w);  // as freeSimplex does; the store keeps its memory for the new tableau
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
  // The rows p with a slack column: 1 .. bis, each valid as row and column.
  const int von = std::max(1, -static_cast<int>(si.anzDum));
  const int bis = std::min({si.anzNB - 1, simplex.anzZeilen - 1, simplex.anzSpalten - 1 - si.anzDum});
  if (von > bis) return;

  // The unit columns, row by row.
  for (int i = 0; i < simplex.anzZeilen; ++i) {
    double* z = zeile(i) + si.anzDum;
    for (int p = von; p <= bis; ++p) z[p] = (i == p) ? 1.0 : 0.0;
  }
  // Their names: the row's name and "_N", cut to fit.
  for (int p = von; p <= bis; ++p) {
    andereProgramme(w);
    char* name = simplex.spHead[si.anzDum + p].name;
    const char* zeName = simplex.zeilen[p].zeHead;
    const std::size_t len = laenge(zeName, SI_NAMEN_LAENGE - 1);
    std::memmove(name, zeName, len);
    std::memset(name + len, 0, SI_NAMEN_LAENGE - len);
    nameAnhaengen(name, "_N");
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

  // The columns with an entry in the row.
  int* liste = listePlatz(zeilenSpalten, spalten);
  std::size_t anz = 0;
  for (int c = 1; c < spalten; ++c) {
    liste[anz] = c;
    anz += a[c] != 0;
  }

  // First pass: the most negative objective value among the columns with an
  // entry in the row; the first column wins a tie.
  int gewaehlt = 0;
  for (std::size_t i = 0; i < anz; ++i) {
    const int c = liste[i];
    if (b[c] < 0 && (gewaehlt == 0 || b[c] < b[gewaehlt])) gewaehlt = c;
  }
  if (gewaehlt != 0) return gewaehlt;

  // Second pass: the smallest quotient entry / objective value; a negative
  // entry over a zero objective value is taken at once.
  double qMin = 0;
  for (std::size_t i = 0; i < anz; ++i) {
    const int c = liste[i];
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
  zeileTeilen(op, z, p, simplex.anzSpalten);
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
  int* liste = listePlatz(pivotSpalten, spalten);
  std::size_t anz = 0;
  for (int k = 0; k < spalten; ++k) {
    liste[anz] = k;
    anz += pivot[k] != 0;
  }
  const zeilenArtTyp art = zeilenArt(pivot, spalten);
  const bool pivotEndlich = art.endlich, pivotSauber = art.sauber;
  // Short pivot rows go by their columns, long ones along the whole row.
  const bool nachListe = anz * 3 < static_cast<std::size_t>(spalten);

  if (sauber && pivotEndlich) {
    // The rows with an entry in the pivot column.
    int* zeilen = listePlatz(pivotZeilen, simplex.anzZeilen);
    std::size_t anzZeilen = 0;
    const double* spalte = simplex.matrix.data() + column;
    for (int i = 0; i < simplex.anzZeilen; ++i, spalte += spalten) {
      zeilen[anzZeilen] = i;
      anzZeilen += (*spalte != 0) & (i != row);
    }
    for (std::size_t n = 0; n < anzZeilen; ++n) {
      double* z = zeile(zeilen[n]);
      const double f = z[column];
      if (nachListe && std::isfinite(f))
        zeileAbziehen(z, pivot, f, liste, anz);
      else
        zeileAbziehen(z, pivot, f, spalten);
    }
  } else {
    for (int i = 0; i < simplex.anzZeilen; ++i) {
      double* z = zeile(i);
      if (i != row) zeileAbziehen(z, pivot, z[column], spalten);
    }
  }
  std::memcpy(zeile(row), pivot, sizeof(double) * spalten);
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
