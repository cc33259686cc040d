// Customer addresses of the mixing program: the file DAT\ADRESSEN.BTR, its
// conversion from the older record, the lookups by name entry and by
// customer number, and the filling of the name and number combo boxes.
#pragma once
#include "db/adrrecords.h"
#include "platform/win/win.h"
#include "tool/qv_tool.h"

#include <cstddef>
#include <cstdint>

// Controls of the recipe dialog that show an address.
enum : int {
  ID_AD_NAME = 849, ID_AD_KDNR = 830, ID_AD_STRASSE = 832, ID_AD_ORT = 833,
  ID_AD_SICHERN = 834, ID_AD_LOESCHEN = 829,
};

// adF (the file object) is one of the program's file objects (mix/kornat.h).
extern adresseTyp adRecord;
extern LPBTR adV1F;
extern adresseV1Typ adV1Record;
// The address of the current order, for the results and the printed papers.
extern adresseTyp kunde;

// ---- the file ----
// Opens the file, creating a missing one (once per run) and converting the
// older record. Returns the object; btrvStatus holds the status.
LPBTR openDbAd(HWND w);
void closeDbAd(HWND w);
std::int16_t createDbAd(HWND w);
// The same for the file object `obj` (a file that exists is left as it is).
std::int16_t createDbAd(HWND w, LPBTR obj);
LPBTR openDbAdV1(HWND w);
void closeDbAdV1(HWND w);
// Copies the records of the 170-byte file into a new file of 171 bytes.
// 0 when every record was carried over.
std::int16_t umschreibenDbAdV1(HWND w);
// A missing file is created once per run; tests that start the program
// afresh set the count back.
void adCreateZaehlerZuruecksetzen();

// ---- lookups ----
// Reads the address of the name entry selected in nameId (its number is
// the text after the last ", "), shows street, place, number and name.
// True when the address was found; the three buttons "&Planen", "&Rechnen"
// and "S&ichern" of the recipe dialog follow the result.
bool lesenAdresseErweitertIn(HWND dlg, int nameId, int nrId, int strasseId, int ortId);
bool lesenAdresse(HWND dlg);
// Reads the address of the number selected (or typed) in nrId and shows
// street, place and name. True when found.
bool lesenKdNrIn(HWND dlg, int nameId, int nrId, int strasseId, int ortId);
// lesenKdNrIn on the recipe dialog, then the three buttons follow the result.
bool lesenKdNr(HWND dlg);
// The plain variant: the selected name entry by the name key.
bool lesenAdresseIn(HWND dlg, int nameId, int nrId, int strasseId, int ortId);
// Enables or disables "&Planen", "&Rechnen" and "S&ichern" of the recipe dialog.
void adresseVorhanden(HWND dlg, bool vorhanden);

// ---- the combo boxes ----
// Name entries as "name (place, street, number)", numbers as they stand.
void fuellenAdressenErweitert(HWND dlg, int nameId, int nrId);
void lesenNamen(HWND dlg);
void fuellenAdressen(HWND dlg, int nameId, int nrId);
// Adds adRecord to both boxes, the name entry in the combined form.
void einfuegenAdresse(HWND dlg, int nameId, int nrId);

// ---- storing and deleting ("&Sichern A.", " Löschen &A.") ----
void schreibenAdresse(HWND dlg);
void loeschenAdresse(HWND dlg);

// The customer number of adRecord in and out, bounded to its field.
void kdNrAus(HWND w, const char* text);
void kdNrErweitern(HWND w, char* out);  // out: at least 20 bytes

// The customer number of a combined name entry: the text after its last
// ", " without the closing ")". A text without ", " stays as it is.
void abschneidenKdNr(HWND w, char* text);
// Cuts a customer name before the " (" that starts the combined suffix.
void abschneidenName(HWND w, char* text);
