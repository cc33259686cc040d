// The soil-analysis report ("Untersuchungsbefund", job "ST_BU"): one page
// per analysis of every analysed order whose target is the customer, with
// the customer, order and plot data, the measured contents with their
// content classes, the lime need and the recommendations of P2O5, K2O and
// MgO for a fixed set of crops and the plot's own crop.
#pragma once
#include "lab/bu_dat.h"
#include "plandata/records.h"
#include "platform/gdi/gdi.h"
#include "platform/win/win.h"

#include <cstdint>
#include <string>

// Menu command 5850. The shell has opened the analyses, orders and
// customers and the planning files (BODART, GEHKL, FRUCHTAR, FHIER, FNAME,
// WIDUE, CBED).
void buDruckBef(HWND w);

// The paper of a device mode in millimetres (width, height as the code
// gives them; a user size from its length and width). False for a code
// outside the table, with the box "Papiergröße konnte nicht bestimmt
// werde !"; the sizes are then 0.
bool papierGroesse(HWND w, const DEVMODE& dm, float& breite, float& hoehe);

// The content-class table of a use letter: 'A' arable, 'G' grassland, 0
// none.
char calNutzung(char nutz);

// The content class of a value by the four upper limits of the class
// record: the first class whose limit is at least the value, after four
// limits the fifth; -1 when every limit is 0 (no class known).
int gehaltsKlasse(const gkRecordTyp& gk, float wert);
// The class letter "A" to "E", empty for -1.
std::string klassenBuchstabe(int klasse);

// The content class of a measured value: the GEHKL record of the table,
// the soil's heaviness and the nutrient (a missing record: no class). The
// letter goes to `text`; the class index is returned, with its record in
// `gk`.
int drkVersorgungsstufe(HWND w, char tabelle, char bodTyp, const char* ns, float wert,
                        std::string& text, gkRecordTyp& gk);

// The demand of one crop for one nutrient, in kg/ha, rounded to `schritt`
// (0 or less: 1 kg): yield x removal, with the class's factor and addend
// only when there is a class, less the manure's share, never below 0.
struct befundBedarfTyp {
  float ertrag = 0;      // yield, in the crop's unit
  float entzug = 0;      // removal per unit of yield (with the straw when it is removed)
  int klasse = -1;       // content class, -1 none
  float faktor = 1, zuschlag = 0;  // of that class
  float wdAbzug = 0;     // manure amount x its content
};
// False when there is neither a removal nor a class (no recommendation).
bool befundBedarf(const befundBedarfTyp& e, double schritt, long& kg);
