// Inside the catalogue: the table of the shared data files, the open and
// create procedures and the conversion of older record lengths.
#pragma once
#include "tool/qv_tool.h"

#include <cstdint>
#include <string>

namespace qvdb {

struct Schluessel {
  std::int16_t pos;     // 1-based
  std::int16_t laenge;
  std::int16_t flags;
  std::uint8_t typ;     // extended key type
};

// An older record length that is converted on open.
struct AltForm {
  std::uint16_t laenge;  // 0 = none
  const char* methode;   // method text of its open; null: none of its own
};

struct Datei {
  std::int16_t code;
  const char* name;           // "DAT\\DEKLN.BTR"
  std::uint16_t satzLaenge;
  std::int16_t seitenGroesse;
  std::int16_t schluesselZahl;
  Schluessel schluessel[4];
  const char* modulOpen;
  const char* modulCreate;
  const char* openMethode;
  const char* createMethode;
  std::int8_t createSchluessel;  // key number of the create
  AltForm alt[2];
};

// The entry of a file code, null outside 1 to 24.
const Datei* datei(std::int16_t code);

// The create block: 16 bytes for the file and 16 per key.
// Returns its length.
int spezifikation(const Datei& d, unsigned char* puffer, int groesse);

// Record length and record count of an open file, as the record manager
// keeps them; false when it cannot tell.
bool dateiStatistik(LPBTR obj, std::uint16_t* satzLaenge, std::uint32_t* saetze);

// The file name without "DAT\\", lower-cased: "duengemi.btr".
std::string kurzName(const Datei& d);

// Shows a record-manager status in the "Daten Fehler" box with the context
// "Modul: ...\nDatei: ...\nMethode: ..." (nothing for status 0).
void berichte(HWND w, std::int32_t status, const char* modul, const char* pfad,
              const char* methode);

// The catalogue's last status.
void setzeStatus(std::int16_t status);
std::int16_t status();

// The create procedure: nothing when a file exists at the object's path;
// else the file is created with its record length, page size and keys, and
// a failure shown.
// Returns the status of the create (0 also when the file existed).
std::int16_t anlegen(HWND w, const Datei& d, LPBTR obj);

// The open procedure of a file code.
LPBTR oeffnen(const Datei& d, HWND w, LPBTR obj, const char* datPfad, btrFMarg* pool);

// Status 2003 on a file with older record lengths: converts the file when
// the length the open found is one of them, else shows why it cannot.
void umsetzen(const Datei& d, HWND w, LPBTR obj, const char* datPfad, btrFMarg* pool);

// Closes an object whatever its open counter and gives it back the record
// length it was built with.
void schliessen(LPBTR obj);

}  // namespace qvdb
