// The nitrogen target of the crop to fertilise and its recommended doses:
// the target of the crop, the supplements for yield, stand, catch crop,
// direct sowing, soil type, previous crop and farm manure, less the
// measured mineral nitrogen, split into doses by the N-accounting table.
// A plain function of the inputs and the master-data lookups; the dialog,
// the planning and the laboratory's N-min run all call it.
//
// Arithmetic: the supplements and doses are whole numbers, every
// conversion truncates toward zero; the products with the table's factors
// are evaluated in single precision, as the records hold them.
#pragma once
#include "plandata/dpl_allg.h"
#include "planning/dpl_plan.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#pragma GCC visibility push(hidden)

inline constexpr std::int16_t N_OHNE_MONAT = -10;  // no sampling month

// The inputs of one calculation.
struct nEingabeTyp {
  keyListTyp keyListFa{};  // the crop to fertilise
  keyListTyp keyListVf{};  // the previous crop (empty: none)
  std::int16_t ertrag = 0;
  std::int16_t nmin = 30;          // kg N per ha
  std::int16_t nrBestand = -1;     // 0 weak, 1 strong, -1 normal
  std::int16_t zfTypI = -1;        // catch crop: 0 legume, 1 other, -1 none
  std::int16_t direktsaat = 0;     // 1 direct sowing
  std::int16_t nrBodTyp = -1;      // 0 humous, 1 peaty, -1 mineral
  std::int16_t blattBerg = 0;      // 1 straw or leaves of the previous crop removed
  std::int16_t nMinPNahmeMonat = N_OHNE_MONAT;  // 1 to 12, or -10
  std::int16_t zusZuschlag[2] = {0, 0};         // typed by the user
  // The manure rows: key (abbreviation), amount, dry matter (0 or less:
  // the manure's own), month number wdMonI. A row with amount 0 ends them.
  dplWdTyp wd[DPL_WD_MAX]{};
};

// One manure row as the calculation took it.
struct nzwHilfTyp {
  bool gefunden = false;
  float ts = 0;
  std::int16_t menge = 0;
  std::int16_t mon = 0;
  std::int16_t vorPn = 0;  // 1 applied before the sampling
  wdRecordTyp wd{};
  nzwRecordTyp nzw{};
};

// Every value of one calculation (the expert panel shows them).
struct nErgebnisTyp {
  nsoRecordTyp nso{};
  nzsRecordTyp nzs{};
  nzvRecordTyp nzv{};
  nbeRecordTyp nbe{};
  nzwHilfTyp nzwHilf[DPL_WD_MAX]{};
  std::int16_t zusErtrag[2]{}, zusBestand[2]{}, zusZf[2]{}, zusDirektSaat[2]{}, zusBoden[2]{},
      zusVf[2]{}, zusWd[2]{}, zuschlag[2]{};
  std::int16_t soll[2]{}, minimum[2]{}, maximum[2]{};
  std::int16_t b[2]{};   // B1, B2
  int zeile = 0;         // row of the N-accounting table
  std::int16_t g1 = 0;   // first dose before the split
  std::int16_t g1Teil[2]{};  // its parts 1 and 2
  std::int16_t g2 = 0, g3 = 0;
  std::string bez[4];    // names of the four doses
};

// The master data of the calculation.
struct nQuellenTyp {
  // Closes a list upwards (the crop and every group above it).
  std::function<void(keyListTyp& liste)> hoch;
  std::function<std::optional<nsoRecordTyp>(const keyListTyp& fa)> nsoll;
  std::function<std::optional<nzsRecordTyp>(const keyListTyp& fa)> zuschlaege;
  std::function<std::optional<nbeRecordTyp>(const keyListTyp& fa)> bedarf;
  std::function<std::optional<nzvRecordTyp>(const keyListTyp& fa, const keyListTyp& vf)>
      vorfrucht;
  std::function<std::optional<wdRecordTyp>(const std::string& abk)> duenger;
  std::function<std::optional<nzwRecordTyp>(const keyListTyp& fa, const std::string& abk)>
      duengerN;
  std::function<void(const std::string& text)> melden;
};

// The whole calculation.
nErgebnisTyp nSollBerechnen(const nEingabeTyp& e, const nQuellenTyp& q);

// The lookups over the caller's open planning files (NSOLL, RX_NZUSC,
// RX_NBED, RX_NZUVF, RX_NWIDU, WIDUE, FHIER); failures other than "not
// found" are shown.
nQuellenTyp nQuellenAusDateien(HWND w, fTyp* f1);

// ---- the recommendation ----
#pragma pack(push, 1)
struct nEmpfehlungTyp {
  std::int16_t nr;    // row 0: the row taken over, 1 to 4 (0 none)
  std::int16_t wert;  // kg N per ha
  char name[50];
};
#pragma pack(pop)
static_assert(sizeof(nEmpfehlungTyp) == 54);

// Rows 1 to 4 from the result (parts 1 and 2 of the first dose, second,
// third dose, with their names); row 0 gets the amount 0 and keeps its nr
// and name.
void nEmpfehlungOhneDialog(const nErgebnisTyp& r, nEmpfehlungTyp empfehlung[5]);

// The month number of an abbreviation "Jan." to "Dez.", -1 for another text.
int monatNr(const std::string& abk);

#pragma GCC visibility pop
