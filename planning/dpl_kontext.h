// The planning state of one program: the plan of the current field, the
// inputs and the result of its nitrogen target, the recommendation with its
// describing texts, and what the program lends the planning (settings, the
// field line, the customer's address, help). Each program that links the
// planning has its own.
#pragma once
#include "planning/dpl_nsoll.h"
#include "planning/dpl_plan.h"

#include <functional>
#include <string>
#include <vector>

#pragma GCC visibility push(hidden)

struct planungKontextTyp {
  dplTyp dpl{};

  // The nitrogen target: inputs, the last result, the recommendation.
  nEingabeTyp nIn{};
  nErgebnisTyp nErg{};
  nEmpfehlungTyp nEmpfehlung[5]{};
  bool nEmpfehlungDa = false;  // a recommendation belongs to the plan
  planEingabeTyp nPlan;        // the plan input it was made for
  char zfTyp[50]{}, bestand[50]{}, saat[50]{}, bodTyp[25]{};
  std::int16_t anzeige = 1;     // 1 dialog, 0 silent
  std::int16_t erwAnzeige = 0;  // the expert panel
  std::int16_t nrHf = 0, nrVf = -1, nrZf = -1;
  std::int16_t nachProbenahme = -1;

  // ---- lent by the program ----
  HINSTANCE hInst = 0;  // the program's module, for the dialogs
  fTyp* f1 = nullptr;   // the program's file table
  double bodentypStandard = 0;
  double versorgungsstufeStandard = 0;
  // Page layout of the prints: first and last row, left and right column.
  double ersteZeile = 4, letzteZeile = 60, ersteSpalte = 5, letzteSpalte = 75;
  // The current field: name and number, read and written by the dialog.
  std::string schlagName, schlagNr;
  // Lines of the address block of the current customer ("Kd.Nr.: ...",
  // name, street, place); empty: the block is left out.
  std::vector<std::string> adresse;
  std::string hilfeDatei;
};

// The program's planning state.
extern planungKontextTyp planung;

// What a program lends the planning: its module, its file table, its help
// file, and the settings of the settings file (INI.BTR of f1) that the
// planning uses: soil type and supply class for a missing analysis and the
// page layout of its prints. A setting missing from the file reads as 0.
// Both programs fill their context through this.
void planungAnbinden(planungKontextTyp& k, HWND w, HINSTANCE inst, fTyp* f1,
                     const std::string& hilfeDatei);

// Clears the recommendation and its texts (a new plan or field).
void nEmpfehlungLoeschen(planungKontextTyp& k);

// The lookups of the demand over the caller's open planning files
// (BODART, GEHKL, FNAME, FRUCHTAR, FHIER, WIDUE, CBED); failures other than
// "not found" are shown.
planQuellenTyp planQuellenAusDateien(HWND w, fTyp* f1);

// Computes the plan into k.dpl. The recommendation is cleared unless it was
// made for this same input (nPlan).
void planenMit(planungKontextTyp& k, const planEingabeTyp& e, const planQuellenTyp& q);

// The nitrogen inputs from the plan: the crop to fertilise, its previous
// crop and catch crop (the row before it), yield, manure rows with their
// month numbers; no sampling month, N-min 30, the dialog on. `legum` tells
// whether a crop key is a legume.
void fuellenNStrukturen(planungKontextTyp& k, const std::function<bool(const char*)>& legum);

#pragma GCC visibility pop
