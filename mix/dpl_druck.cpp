// The customer's address block of the printed papers.
#include "mix/dpl_druck.h"

#include "common/druck.h"
#include "mix/mi_adr.h"
#include "tool/feldtext.h"

// Draws at the shared position spalte and zeile, stepping zeile by dZeile before each line after
// the first. adrDrucken replaces the shared kunde, which keeps that address afterwards.
void adresseDrucken(HWND w) {
  druckText(spalte, zeile, "Kd.Nr.: " + feldText(kunde.adKdNr));
  for (const std::string& z : {feldText(kunde.adName), feldText(kunde.adStrasse),
                               feldText(kunde.adOrt)}) {
    zeile += dZeile;
    druckText(spalte, zeile, z);
  }
}

void adrDrucken(HWND w) {
  kunde = adRecord;
  adresseDrucken(w);
}
