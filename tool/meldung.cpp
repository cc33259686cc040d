// Status texts of the record manager and of the file objects, the
// immediate error display and the "Daten Fehler" box.
#include "tool/qv_tool.h"

#include "platform/win/win.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Turns status numbers into German message texts and shows them in a message box. meldungsText1
// looks a status up in the table, chkBtrvErr1 adds the caller's context and shows the box, and
// chkBtrvErrSofort1 puts the file name of a file object into that context first. The switch
// errSofortEnable is read only by chkBtrvErrSofort1, so a direct call of chkBtrvErr1 shows its box
// even while immediate display is off.
struct StatusText {
  std::int32_t status;
  // A string literal, so it lives as long as the program and is never freed. The number is part of
  // the text because lookups hand it out unchanged.
  const char* text;
};

// One text per status, each beginning with its number.
constexpr StatusText kTexte[] = {
    {1, "1 = Unbekannte Operation"},
    {2, "2 = I/O-Fehler"},
    {3, "3 = Datei nicht geöffnet"},
    {4, "4 = Schlüssel nicht gefunden"},
    {5, "5 = Doppelter Schlüssel"},
    {6, "6 = Ungültige Schlüsselnummer"},
    {7, "7 = Schlüssel geändert (Different key Number)"},
    {8, "8 = Ungültige Positionierung (Invalid Positioning)"},
    {9, "9 = Ende der Datei (End-Of-File)"},
    {10, "10 = Schlüssel kann nicht geändert werden (Modifiable Key Value Error)"},
    {11, "11 = Ungültiger Dateiname (Invalid Filename)"},
    {12, "12 = Datei nicht gefunden (File Not Found)"},
    {13, "13 = Extended File Error"},
    {14, "14 = Pre-Image Open Error"},
    {15, "15 = Pre-Image I/O Error"},
    {16, "16 = Expansion Error"},
    {17, "17 = Close Error"},
    {18, "18 = Diskette / Festplatte voll (Disk Full)"},
    {19, "19 = Unrecoverable Error"},
    {20, "20 = Record Manager Inactive"},
    {21, "21 = Schlüssel-Puffer zu kurz (Key Buffer Too Short)"},
    {22, "22 = Datenpuffer zu kurz (Data Buffer Length)"},
    {23, "23 = Länge des Position-Block falsch (Position Block Length)"},
    {24, "24 = Page size Fehler (Page Size Error)"},
    {25, "25 = Fehler beim Erstellen der Datei (Create I/O Error)"},
    {26, "26 = Falsche Anzahl an Schlüsseln (Number Of Keys)"},
    {27, "27 = Falsche Schlüsselposition (Invalid Key Position)"},
    {28, "28 = Falsche Satzlänge (Invalid Record Length)"},
    {29, "29 = Falsche Schlüssellänge (Invalid Key Length)"},
    {30, "30 = Keine Btrieve Datei (Not A Btrieve File)"},
    {31, "31 = File Already Extended"},
    {32, "32 = Extend I/O Error"},
    {34, "34 = Ungültige Dateinamenserweiterung (Invalid Extension Name)"},
    {35, "35 = Fehler im Inhaltsverzeichniss (Directory Error)"},
    {36, "36 = Fehler (Transaction Error)"},
    {37, "37 = Transaction Is Active"},
    {38, "38 = Transaction Control File I/O Error"},
    {39, "39 = End/Abort Transaction Error"},
    {40, "40 = Transaction Max Files"},
    {41, "41 = Nicht erlaubte Operation (Operation Not Allowed)"},
    {42, "42 = Incomplete Accelerated Access"},
    {43, "43 = Nicht erlaubter Zugriff auf Datensatzf (Invalid Record Address)"},
    {44, "44 = Null Key Path"},
    {45, "45 = Inconsistent Key Flags"},
    {46, "46 = Access To File Denied"},
    {47, "47 = Zuviele Dateien offen (Maximum Open Files)"},
    {48, "48 = Invalid Alternate Sequence Definition"},
    {49, "49 = Key Type Error"},
    {50, "50 = Owner Already Set"},
    {51, "51 = Nicht erlaubter Zugriff (Invalid Owner)"},
    {52, "52 = Error Writing Cache"},
    {53, "53 = Invalid Interface"},
    {54, "54 = Variable Page Error"},
    {55, "55 = Autoincrement Error"},
    {56, "56 = Incomplete Index"},
    {57, "57 = Expanded Memory Error"},
    {58, "58 = Compression Buffer Too Short"},
    {59, "59 = Datei besteht bereits (File Already Exists)"},
    {60, "60 = Reject Count Reached"},
    {61, "61 = Work Space Too Small"},
    {62, "62 = Incorrect Descriptor"},
    {63, "63 = Invalid Extended Insert Buffer"},
    {64, "64 = Filter Limit Reached"},
    {65, "65 = Incorrect Field Offset"},
    {74, "74 = Automatic Transaction Abort"},
    {78, "78 = Deadlock Detected"},
    {80, "80 = Conflict"},
    {81, "81 = Lock Error"},
    {82, "82 = Lost Position"},
    {83, "83 = Read Outside Transactio"},
    {84, "84 = Datensatz gesperrt!\n\nDieser Datensatz wird im Moment\nan einer anderen Stelle bearbeitet.\n"},
    {85, "85 = File Locked"},
    {86, "86 = File Table Full"},
    {87, "87 = Handle Table Full"},
    {88, "88 = Incompatible Mode Error"},
    {90, "90 = Redirected Device Table Full"},
    {91, "91 = Server Error"},
    {92, "92 = Transaction Table Full"},
    {93, "93 = Incompatible Lock Type"},
    {94, "94 = Permission Error"},
    {95, "95 = Session No Longer Valid"},
    {96, "96 =  Communications Environment Error"},
    {97, "97 =  Data Message Too Small"},
    {98, "98 =  Internal Transaction Error"},
    {1001, "1001 = Locks Parameter Out Of Range"},
    {1002, "1002 = Memory Parameter Too Large"},
    {1003, "1003 = Memory Parameter Too Small"},
    {1004, "1004 = Incorrect Page Size Parameter"},
    {1005, "1005 = Invalid Pre-Image Drive Parameter"},
    {1006, "1006 = Pre-Image Buffer Parameter Out Of Range"},
    {1007, "1007 = Files Parameters Out Of Range"},
    {1008, "1008 = Unknown Parameter\nÜberprüfen Sie den Eintrag [btrieve] in der Datei win.ini"},
    {1009, "1009 = Invalid Transaction File Parameter"},
    {1010, "1010 = Unable To Access Btrieve File For Transaction Recovery"},
    {1011, "1011 = Compression Buffer Parameter Out Of Range"},
    {1014, "1014 = Stop Warning"},
    {1015, "1015 = Parameter Does Not Have Access To Memory"},
    {2000, "2000 = Dateiname ist nicht alphanumerisch"},
    {2001, "2001 = BO_Open durch falsche Methode"},
    {2002, "2002 = BO_Close durch falsche Methode"},
    {2003, "2003 = Satzlänge stimmt nicht."},
    {2004, "2004 = Dateiname stimmt nicht mit Schlüssel überein"},
    {2005, "2005 = Btrieve Pointer ist nicht initialisiert"},
};

// Nonzero lets chkBtrvErrSofort1 show its box. The display is on from the start, and one value
// serves all file objects.
std::int16_t errSofortEnable = 1;

}  // namespace

void meldungsText1(HWND, std::int32_t status, char* text) {
  // The buffer must hold QV_PATH_LEN bytes, since both ways of filling it below use that bound.
  if (text == nullptr) return;
  // A plain scan, so the table need not be sorted or free of gaps; a number it lacks, such as 33,
  // runs on to the general text.
  for (const StatusText& t : kTexte) {
    if (t.status == status) {
      // Copied through "%s" so that a percent sign in a text would not be read as a format. A
      // longer text would be cut to 255 characters and still be terminated.
      std::snprintf(text, QV_PATH_LEN, "%s", t.text);
      return;
    }
  }
  // Only the low 16 bits are shown, as a signed number: 65535 appears as -1. The lookup above
  // compares all 32 bits, so 65540 does not find the text of status 4 but is reported here as 4.
  // Status 0 has no entry either and would be reported as unknown.
  std::snprintf(text, QV_PATH_LEN, "Unbekannter Fehler: %d",
                static_cast<int>(static_cast<std::int16_t>(status & 0xFFFF)));
}

std::int16_t initErrSofort(std::int16_t flag) {
  // The former value is returned so that a caller can switch the display off for a while and
  // afterwards put back what was set before, instead of assuming that it was on.
  std::int16_t vorher = errSofortEnable;
  errSofortEnable = flag;
  return vorher;
}

void chkBtrvErr1(HWND w, std::int32_t status, const char* context) {
  // Status 0 means success, so callers may pass every result here without testing it first.
  if (status == 0) return;
  char text[QV_PATH_LEN];
  meldungsText1(w, status, text);
  // A string takes over from the fixed buffer because the context has no length limit. Status 12
  // with the context "X" gives "12 = Datei nicht gefunden (File Not Found)", a line break and "X".
  std::string meldung = text;
  meldung += '\n';
  if (context != nullptr) meldung += context;
  // The call returns only after the user has closed the box, so the operation that reported the
  // status waits until then.
  MessageBox(w, meldung.c_str(), "Daten Fehler", MB_ICONEXCLAMATION | MB_OK);
}

void chkBtrvErrSofort1(std::int32_t status, LPBTR obj, std::int16_t) {
  // Statuses 4 (key not found) and 9 (end of file) are ordinary outcomes of a search or of reading
  // to the end, so they are left to the caller and raise no box.
  if (errSofortEnable == 0 || status == 0 || status == 4 || status == 9) return;
  std::string context = "Fehler in btrvh\nDatei: ";
  // The path buffer is QV_PATH_LEN bytes wide, and the length is bounded by that in case the
  // terminator is lacking. Without an object or a name the message is still shown, with nothing
  // after "Datei: ".
  if (obj != nullptr && obj->DATEINAME != nullptr)
    context.append(obj->DATEINAME, strnlen(obj->DATEINAME, QV_PATH_LEN));
  // No window is known at this point, so the box has no owner.
  chkBtrvErr1(0, status, context.c_str());
}
