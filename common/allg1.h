// The shared application library, compiled into every program and library
// of the system: the file table, the module globals (pool, data path,
// status, error text, printer context, access flag), readable names for
// the support library's services, and the closing and freeing at the end.
//
// Each deliverable that links it has its own copy of the globals.
#pragma once
#include "platform/win/win.h"
#include "tool/qv_tool.h"

#include <cstdint>

#pragma GCC visibility push(hidden)

// The file table: the file objects of the data files, then the main window,
// program word, version and the help file. Filled by the program before
// every call into a library.
struct fTyp {
  LPBTR iiF, itF, naF, baF, gkF, cbF, faF, faV20F, fhF, fnV20F, fnF, wdF, nsoF, nzsF, nzvF,
      nzwF, nbeF, komF, kopfF, mbF, srF, abF, reF, dumF, zeF, laF, eiF, dnF, dsF, dpF, reDpF,
      wdaF, betrF, schF;
  HWND hWndMain;
  std::int16_t prog;
  std::int16_t ver;
  char* hilfeFile;
};

// ---- module globals ----
inline constexpr int QV_FEHLER_LEN = 512;

extern btrFMarg spM;               // the module's pool of file objects
extern char datPfad[QV_PATH_LEN];  // data directory, ending in "\\"
extern std::int16_t btrvStatus;    // last record-manager status
extern char fehler[QV_FEHLER_LEN]; // context of the last failure
extern HDC hDc_Drucker;            // printer context of the running job
extern std::int16_t pwOk;          // 1 = access authorisation still to be asked

// fehler = "Modul: " modul "\nDatei: " datei "\nMethode: " methode, cut to
// its buffer.
void setzeFehler(const char* modul, const char* datei, const char* methode);

// ---- the support library's services by name ----
// commaToPoint and initErrSofort are the support library's own functions.
void DoubleToText(double value, char* text, int decimals, int bufLen);  // shortest text
void FloatToText(float value, char* text, int decimals, int bufLen);
void schreibeFloatInStr(float value, char* text, int width, int decimals, int bufLen);
void schreibeFloatInControl(HWND w, int id, float value, int width, int decimals);
void leseFloatAusControl(HWND w, int id, float* out);
void leseFloatAusControlL(HWND w, int listId, int row, float* out);
void leseFloatPAusControlL(HWND w, int listId, int row, float* out);
void justifiedRight(char* text, int width);
void justifiedRightDouble(char* text, int width);
HFONT fontFixedErstellen(HWND w, HDC dc, int controlId);
HFONT fontFixedGroesserErstellen(HWND w, HDC dc, int controlId, double factor);
HFONT fontGroesserErstellen(HWND w, HDC dc, double factor);
void initLists(HWND w, const int* ids, int count, int listNumber);
void initListsM(HWND w, const int* ids, int count, int listNumber);
void initListsF(HWND w, const int* ids, int count, int listNumber);
int sucheNr1(HWND w, int id, const char* text, UINT findMsg, UINT getTextMsg);
int auswahlC(HWND w, const int* group, int length);
int auswahlL(HWND w, const int* group, int length);
int auswahlLE(HWND w, const int* group, int length);
int sichern(HWND w, const int* group, int length);
void sichernOhneLoeschen(HWND w, const int* group, int length);
int loeschen(HWND w, const int* group, int length);
void loeschenNr(HWND w, const int* group, int length, int row);
void fuellenAbkMonate(HWND w, int id, UINT addMsg, UINT resetMsg);
int nrFuerMonatAbk(HWND w, const char* text);
void abkFuerMonatNr(HWND w, char* text, int month);
int copyFile(const char* source, const char* destination);  // negative on failure
std::int16_t umkopierenBDb(LPBTR obj, LPBTR oldObj);        // pool spM
LPBTR initBtrvFile(HWND w, const char* name, std::uint16_t recLen);  // datPfad, spM
std::int16_t bOpen1(LPBTR obj);
std::int16_t bClose1(LPBTR obj);
void chkBtrvErr(HWND w, std::int32_t status, const char* context);
void errorMsgBtrv(HWND w, std::int32_t status, const char* context);
void* allocSpeicher1(HWND w, std::int32_t bytes, spTyp* block);
spTyp* initBtrvSpeicher(HWND w, std::int32_t bytes);
HDC initDrucker(HWND w);  // also kept in hDc_Drucker
void druckSeiteEnde(HWND w);
void beendenDruck(HWND w);
int zugangsberechtigung(HWND w);  // 0 = granted

// ---- record calls and their failures ----
// One record call with data length `laenge`. Afterwards the file's own
// record length (DBufLenMerk) is back in DBufLen; the length the call
// returned goes to *erhalten when asked for. The status is kept in
// btrvStatus and returned; a missing file object gets the record call's
// box "LPBTR fehlt" and ST_NO_OBJECT.
std::int16_t btrvAufruf(std::int16_t op, LPBTR f, void* satz, std::uint16_t laenge,
                        void* schluessel, std::int16_t nr = 0,
                        std::uint16_t* erhalten = nullptr);
// A failed record call reported: fehler = "Modul: " modul "\nDatei: " the
// file's name "\nMethode: " methode, and the status box of the support
// library. Status 0 reports nothing and leaves fehler as it is.
void btrvMelden(HWND w, std::int16_t st, const char* modul, LPBTR f, const char* methode);

// ---- own operations ----
void setZero(void* buffer, int length);
void enableCont(HWND dlg, int id, BOOL enable);
void initPW(HWND w);
// datPfad = the key's value in section "btrieve" of win.ini (default "dat")
// with "\\" appended when missing. A value that does not fit is refused:
// 2000 is shown and returned, and datPfad is "dat\\".
std::int16_t sucheBtrPfad(HWND w, const char* keyName);
// Makes the path the current drive and directory; 0 on success.
int setzePfad(HWND w, const char* path);
void schliesseAlleDateien(HWND w);
void freeGlobVar(HWND w);
void freeBtrvSpeicher(spTyp* block);
int loescheDatei(HWND w, const char* path);

// The sorted-position search over list rows with the search text
// upper-cased: with flag 1 the first row of [low, high) not smaller than
// the text, with flag 0 the first row greater, high when there is none.
// richtung -1 searches a list sorted in descending order.
int suchePosition(HWND w, int id, const char* text, UINT getTextMsg, int flag, int low,
                  int high, int richtung);
int suchePositionInListen(HWND w, const sortStructTyp* s, int count, int flag, int rowCount,
                          UINT getTextMsg, int richtung);

#pragma GCC visibility pop
