// The CAL import: a CAL result file of the measuring station into the
// intermediate file DAT\st_zwi.dat (one record per analysis, parameter
// and repetition), and from there the means into the unfinished analyses.
#pragma once
#include "lab/bu_dat.h"
#include "platform/win/win.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int CAL_SPALTEN_MAX = 10;

// One value of a data line.
struct calWertTyp {
  std::uint32_t alyNr = 0;
  std::int16_t parameter = 0;  // 0: the column has no known name
  double erg = 0;
};

// A CAL file as read: its result columns with their parameters and its
// values in file order. Not `gueltig`: `fehler` says why, and nothing of
// the file may be stored.
struct calDateiTyp {
  bool gueltig = false;
  std::string fehler;
  std::vector<int> spalten;         // 0-based column of each "Result"
  std::vector<std::int16_t> parameter;
  std::vector<calWertTyp> werte;
  std::vector<std::string> hinweise;
};

// The names of the parameters 1 to 14 as the settings have them.
using calNamenTyp = std::array<std::string, 14>;
calNamenTyp calNamenAusEinstellungen();
// The parameter (1 to 14) of the name-line text beginning at a result
// column: the last name that begins the text; 0 when none does.
std::int16_t calParameterFuer(std::string_view text, const calNamenTyp& namen);
// Reads a whole CAL file. Every field is bounded by its line, a CR before
// the LF is dropped, empty lines are skipped; a blank value, a value whose
// next field holds a mark and a column beyond a short line store nothing.
calDateiTyp calLesen(std::string_view text, const calNamenTyp& namen, char separator);
// The separator setting as a character; 0 when it cannot separate fields.
char calSeparator(double einstellung);

// The commands "&In Zwischendatei" and "&Aus Zwischendatei".
void importCal(HWND owner);
void importCal1(HWND owner);
// The CAL file `datei` into the intermediate file, all its values or
// none; the number of values stored, -1 when nothing was stored (a box
// has said why).
long importCalDatei(HWND owner, const std::string& datei);
// The mean of the intermediate values of the analysis in buAlRecord and
// the parameter into *mittel (0 when there is none); the number of values.
int lzSuche(HWND w, int parameter, double* mittel);
