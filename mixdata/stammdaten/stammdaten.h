// Sample master data of the mixing program: nutrients with their forms,
// common single and compound fertilisers with their contents, densities
// and prices, the storage assortment, mixer cells with their calibration,
// and the three declaration tables. Written through the catalogue and the
// record manager: a first start of the program lays out its data folder
// with them, and the tests start from them.
#pragma once

namespace qvStammdaten {

// Opens every shared data file under datPfad (ending in "\\", e.g.
// "dat\\"), creating the missing ones, and fills the empty mixing files
// with the sample records. A file that already holds records is left as it
// is. Returns 0, or the first record-manager status that failed.
//
// The catalogue creates a missing file once per file code and process: a
// test that builds the data more than once resets its counters first
// (qvdbCreateZaehlerZuruecksetzen).
int baueStammdaten(const char* datPfad);

// Fills an empty settings file (DAT\\INI.BTR under datPfad) with the
// settings a new installation starts from: an A4 page of 66 lines and 80
// columns, the mixer's limits, every column of the mixing order shown.
// A settings file that holds records is left as it is. Returns 0 or the
// first failing status.
int baueEinstellungen(const char* datPfad);

// Fills an empty letterhead file (DAT\\KOPF.BTR under datPfad) with the
// head of the sample cooperative. Returns 0 or the first failing status.
int baueBriefkopf(const char* datPfad);

// Names as the sample data has them.
inline constexpr const char* kKas = "KAS 27";
inline constexpr const char* kHarnstoff = "Harnstoff";
inline constexpr const char* kTsp = "Triple-Superphosphat";
inline constexpr const char* kKornkali = "Kornkali";
inline constexpr const char* kKaliumchlorid = "Kaliumchlorid";
inline constexpr const char* kDap = "DAP";
inline constexpr const char* kKieserit = "Kieserit";
inline constexpr const char* kSsa = "SSA";
inline constexpr const char* kKainit = "Magnesia-Kainit";
inline constexpr const char* kGenossenschaft = "Raiffeisen-Warengenossenschaft Lindenau eG";

}  // namespace qvStammdaten
