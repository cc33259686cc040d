// Sample planning master data of an arable farm on the North German plain:
// crops with their groups, yields and contents, soil types with content
// classes and lime need, farm manures with their nitrogen effect by month,
// and the nitrogen targets, supplements and split tables of the crops.
// Written through the catalogue and the record manager, so that a first
// start and the tests find realistic files.
#pragma once

namespace qvPlanStammdaten {

// Opens the twelve planning files under datPfad (ending in "\\", e.g.
// "dat\\"), creating the missing ones, and fills every empty one with the
// sample records. A file that already holds records is left as it is.
// Returns 0, or the first record-manager status that failed.
//
// The catalogue creates a missing file once per file code and process: a
// test that builds the data more than once resets its counters first
// (qvdbCreateZaehlerZuruecksetzen).
int bauePlanStammdaten(const char* datPfad);

// Keys as the sample data has them.
inline constexpr const char* kWinterweizen = "WW";
inline constexpr const char* kWintergerste = "WG";
inline constexpr const char* kSommergerste = "SG";
inline constexpr const char* kWinterraps = "WR";
inline constexpr const char* kZuckerrueben = "ZR";
inline constexpr const char* kSilomais = "SM";
inline constexpr const char* kKoernermais = "KM";
inline constexpr const char* kKartoffeln = "KA";
inline constexpr const char* kSpeisekartoffeln = "KASP";
inline constexpr const char* kStaerkekartoffeln = "KAST";
inline constexpr const char* kFuttererbsen = "FE";
inline constexpr const char* kGelbsenf = "GS";
inline constexpr const char* kGruenland = "GL";
inline constexpr const char* kGetreide = "GETR";
inline constexpr const char* kLeguminosen = "LEG";
inline constexpr const char* kHackfruechte = "HACK";
// The crops of the analysis report.
inline constexpr const char* kWeizen = "W";
inline constexpr const char* kRaps = "RW";
inline constexpr const char* kWiese3 = "WIESE3";

inline constexpr const char* kRinderguelle = "GuBu";
inline constexpr const char* kSchweineguelle = "GuSw";
inline constexpr const char* kStallmist = "MiRi";
inline constexpr const char* kGaerrest = "GaRe";

inline constexpr const char* kSand = "S";
inline constexpr const char* kLehmigerSand = "lS";
inline constexpr const char* kSandigerLehm = "sL";
inline constexpr const char* kLehm = "L";
inline constexpr const char* kTon = "T";

}  // namespace qvPlanStammdaten
