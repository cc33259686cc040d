// The N-min file of the laboratory: one fixed-column line of 258
// characters per soil sample, read into the sample record, and the inputs
// of the N-target calculation that one sample gives (crop key, stand,
// catch crop, soil kind, the three layers in kg N/ha, N-min, manure rows).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int NMIN_ZEILE = 258;   // characters of a sample line
inline constexpr float NMIN_FAKTOR = 52.3f;  // mg NO3-N / 100 g to kg N/ha

struct wdTyp {
  std::int16_t wd = 0;     // farm-manure code
  std::int16_t mon = 0;    // month 1-12
  std::int16_t menge = 0;  // amount
};

struct alyTyp {
  char alyNr[7] = {};
  float no3 = 0;  // nitrate N; after the conversion kg N/ha
  float nh4 = 0;  // ammonium N (top layer only)
};

// One sample line. Text fields hold their columns with a terminator; names
// and addresses are converted from the OEM to the ANSI code page, and the
// crop keys lose their trailing blanks.
struct nMinImpTyp {
  char bnr[11] = {};
  char ringNr[4] = {};
  char ringMitglNr[6] = {};
  char ringWartNr[6] = {};
  char name[21] = {};
  char vName[13] = {};
  char strasse[21] = {};
  char hNr[5] = {};
  char plz[6] = {};
  char ort[21] = {};
  char pNummer[7] = {};
  char pNahmeDat[7] = {};
  char labEingDat[7] = {};
  char sNr[6] = {};
  char sName[21] = {};
  std::int16_t bTyp = 0;
  std::int16_t bArt = 0;
  std::int16_t steinAnteil = 0;
  std::int16_t wSchutz = 0;
  std::int16_t wurzelTiefe = 0;
  char hF[10] = {};  // room for the potato suffix
  std::int16_t ertrag = 0;
  char sorte[11] = {};
  std::int16_t kartGruppe = 0;
  std::int16_t bestand = 0;
  std::int16_t direktsaat = 0;
  std::int16_t kontrVertragsanbau = 0;
  std::int16_t oekologAnbau = 0;
  char vF[3] = {};
  std::int16_t blattBergung = 0;
  std::int16_t zF = 0;
  std::int16_t zFEingearb = 0;
  float gV = 0;  // livestock units per ha
  std::int16_t tierart = 0;
  std::int16_t viehlos = 0;
  wdTyp wd[5] = {};
  std::int16_t herbstN = 0;
  char laborNr[2] = {};
  char ausleseDatum[7] = {};
  alyTyp aly[3] = {};
};

// What reading a line found wrong; the sample is read all the same.
struct nMinHinweisTyp {
  int zeile = 0;         // 1-based line of the file
  std::string text;      // in the program's words
};

// Splits one line (without its line end) into the sample. A line shorter
// than 258 characters leaves the missing fields blank; a number column
// holding other characters than digits (after leading blanks) is read up
// to them. Each finding is added to `hinweise` with `zeile`.
nMinImpTyp nMinZeileLesen(std::string_view zeile, int zeilenNr,
                          std::vector<nMinHinweisTyp>* hinweise);

// One sample line of a file text.
struct nMinProbeZeileTyp {
  int zeile = 0;  // 1-based
  nMinImpTyp probe;
};

// Every sample of a file text: lines end with LF, a CR before it is
// removed, the last line needs none. Empty lines are skipped with a
// finding; short lines and bad number columns give findings.
std::vector<nMinProbeZeileTyp> nMinDateiLesen(std::string_view text,
                                              std::vector<nMinHinweisTyp>* hinweise);

// One manure row of the N-target input.
struct nMinWdTyp {
  std::string wdKey;  // farm-manure abbreviation, empty for an unknown code
  float wdMenge = 0;
  std::int16_t wdMonI = 0;
  float wdTs = -1;    // dry matter not given
  std::string wdMon;  // "Jan." ... "Dez.", empty outside 1-12
};

// The N-target inputs of one sample.
struct nMinEingabeTyp {
  std::int16_t nMinPNahmeMonat = 0;  // sampling month
  std::string fruchtKey;             // crop key, "KA" with its potato group
  std::string vfKey;                 // previous crop
  std::int16_t ertrag = 0;
  std::int16_t zfTypI = -1;     // 0 legume, 1 non-legume, -1 none
  std::int16_t nrBestand = -1;  // 0 weak, 1 strong, -1 normal
  std::int16_t direktsaat = 0;
  std::int16_t nrBodTyp = -1;   // 0 humous, 1 peaty, -1 mineral soil
  std::int16_t blattBerg = 0;
  std::int16_t bArt = 0;        // soil-type number
  float no3[3] = {};            // kg N/ha
  float nh4[3] = {};
  std::int16_t nmin = 0;
  nMinWdTyp wd[5];
  std::int16_t mist = 0;
  std::int16_t guelle = 0;
};

// The manure abbreviation of a file code and the flag it sets: 1 slurry
// ("guelle"), 2 solid manure ("mist"), 0 none. Unknown codes: no
// abbreviation.
struct nMinWdCodeTyp {
  const char* abk;
  int flag;
};
nMinWdCodeTyp nMinWdCode(int code);

// The month abbreviation of the support library ("Jan." ... "Dez.").
std::string nMinMonatAbk(int monat);

// Fills the N-target inputs from the sample (layers multiplied by 52.3,
// N-min by the rooting depth and truncated).
nMinEingabeTyp nMinEingabe(nMinImpTyp& probe);
