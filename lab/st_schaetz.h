// The nitrate estimate of the 60-90 cm layer: the equation tables of
// schaetz.ini (variables, weather, equations), the choice of the first
// equation whose conditions hold for a sample, and its sum.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int SCHAETZ_TABELLEN = 100;  // 0 variables, 1 weather, 2-99 equations
inline constexpr int SCHAETZ_ZEILEN = 100;

struct schaetzTyp {
  char bezeichnung[13] = {};  // name, at most 12 characters
  float wert = 0;
  char cWert[15] = {};        // text value, at most 14 characters
};
using schaetzTabelleTyp = std::array<schaetzTyp, SCHAETZ_ZEILEN>;

struct schaetzGlchngnTyp {
  // A table exists when it is present; a missing one counts as zeros.
  std::array<std::optional<schaetzTabelleTyp>, SCHAETZ_TABELLEN> tabellen;
  // What the reader found and skipped, one text per finding, naming the line.
  std::vector<std::string> hinweise;
};

// Reads the text of schaetz.ini (CP1252) into the tables.
schaetzGlchngnTyp schaetzLesen(std::string_view text);

// The first row of the variables whose name is `name`, or -1 (also for an
// empty name and without a variables table).
int nrVariable(const schaetzGlchngnTyp& t, std::string_view name);

// True when one of the comma-separated keys of `liste` (at most its first
// 15 characters) equals a key of `keys` before the first empty key.
bool fruchtartInListe(std::string_view liste, const std::vector<std::string>& keys);

// What the estimate needs of one sample.
struct schaetzProbeTyp {
  std::vector<std::string> fruechte;    // the crop and the groups above it
  std::vector<std::string> vorfruechte; // the previous crop and the groups above it
  float no3_0_30 = 0;                   // kg N/ha
  float no3_30_60 = 0;
  int monat = 0;         // sampling month
  int blattBerg = 0;     // 0 or 1
  int blattBergung = 0;  // code of the file
  int bestand = 0;       // code of the file
  int bArt = 0;          // soil-type number
  bool mist = false;
  bool guelle = false;
};

// The table of the first equation that holds for the sample, or -1.
int schaetzGleichung(const schaetzGlchngnTyp& t, const schaetzProbeTyp& p);
// The sum of equation `tabelle` for the sample, 0 when it would be negative.
float schaetzSumme(const schaetzGlchngnTyp& t, int tabelle, const schaetzProbeTyp& p);
// The estimated nitrate of 60-90 cm, kg N/ha; none when no equation holds.
std::optional<float> schaetzenNO3_30_90(const schaetzGlchngnTyp& t, const schaetzProbeTyp& p);
