// qv_tool: the support library. Numbers and their texts, list and control
// helpers, month names, file copy, fonts and the printer, the pool of file
// objects, opening and closing data files, the record-manager gateway BTRV
// with its status texts, and the access authorisation. Every other module
// reaches it through QVTCALL / QVTCALL2 or the typed functions below.
//
// The record manager's operations (B_GET_EQUAL, ...), key flags, file
// specifications and statuses (ST_NOT_FOUND, ST_EOF, ...) come with it:
// the system's modules take them from here.
#pragma once
#include "platform/rm/btrcodes.h"
#include "platform/win/wintypes.h"

#include <cstdint>

#if defined(QV_TOOL_BUILD)
#define QVT_API __attribute__((visibility("default")))
#else
#define QVT_API
#endif

// ---- pool and file objects ----
struct spTyp {
  std::int32_t btrvSpMax;   // size of the block in bytes
  std::uint16_t hBtrvSp;    // global memory handle
  std::int32_t btrvSpBel;   // bytes handed out, starting at 15
  spTyp* lpNaechsterBtrvSp; // next block or null
};

struct btrF {
  char* PosBlck;             // 256-byte position block
  char* DBuf;                // record buffer, twice the record length
  char* Owner;               // 30-byte owner buffer
  std::uint16_t DBufLen;     // data length of the next call / length returned
  std::uint16_t OwnerLen;    // 0
  char* KeyBuf;              // 256-byte key buffer
  char* DATEINAME;           // 256-byte path used for every call
  char* DATEINAMEnormal;     // own path while a RAM-drive copy is in use
  std::int16_t geoeffnet;    // open counter
  std::int16_t kopiert;      // 1 while on a RAM-drive copy
  std::int16_t zurKopieren;  // 1: copy back at close
  std::uint16_t DBufLenMerk; // record length as built
  std::int16_t varLen;       // nonzero: variable-length records
  std::uint16_t DBufLenMin;
  std::uint16_t DBufLenMax;
  btrF* lpNaechstesBTRF;     // next object of the pool
};
using LPBTR = btrF*;

struct btrFMarg {
  LPBTR ersteDatei;
  LPBTR letzteDatei;
  spTyp* lpsp1;
  std::int16_t prog;  // program word (3 = mixing program)
};

// Path and name buffers of a file object.
inline constexpr int QV_PATH_LEN = 256;

// System statuses beyond the record manager's.
enum : std::int16_t {
  ST_BAD_NAME = 2000, ST_OPEN_BY_BTRV = 2001, ST_CLOSE_BY_BTRV = 2002,
  ST_RECLEN_DIFFERS = 2003, ST_CREATE_KEY_DIFFERS = 2004, ST_NO_OBJECT = 2005,
};


QVT_API spTyp* initBtrvSpeicher1(std::int32_t bytes);
QVT_API void* allocSpeicher2(HWND w, std::int32_t bytes, spTyp* first);
QVT_API void freeBtrvSpeicher1(spTyp* block);  // frees the chain from block on
QVT_API LPBTR initBtrvFile2(HWND w, const char* name, std::uint16_t recLen, const char* baseDir,
                            btrFMarg* pool);
QVT_API void initFileName(HWND w, const char* name, const char* baseDir, LPBTR obj);
QVT_API HGLOBAL initBtrvFile3(HWND w, const char* name, std::uint16_t recLen, const char* baseDir);
QVT_API std::int16_t bOpen2(LPBTR obj);
QVT_API std::int16_t bOpen3(LPBTR obj, std::int16_t mode);
QVT_API std::int16_t bOpenRamDrv(LPBTR obj, std::int16_t mode, std::int16_t copyBack);
QVT_API std::int16_t bClose2(LPBTR obj);
QVT_API std::int16_t chkDateiname1(LPBTR obj, std::int16_t operation);
QVT_API int copyFile1(const char* source, const char* destination);
// 0 when the data file has been copied to its ".OLD" name and deleted; else
// the failure has been reported and the data file is kept. On 0 the
// conversion is marked as under way until BtrvStuecke::beenden on the new
// file succeeds or umsetzungZuruecknehmen runs; bOpen2/bOpen3/bOpenRamDrv
// take back a conversion whose program died before that.
QVT_API std::int16_t umkopierenBDb1(HWND w, LPBTR obj, LPBTR oldObj, btrFMarg* pool);
// After a conversion that failed, both files closed: the new data file goes
// with its log and WAL index (a close that could not checkpoint leaves
// them, and they must never be read as the old file's), and the old file
// comes back from its ".OLD" copy, which stays (renamed where the copy fails).
// The mark of the conversion goes with it, unless the old file could not be
// put back: then the next open tries again.
QVT_API void umsetzungZuruecknehmen(const char* pfad, const char* altPfad);

// ---- gateway and status texts ----
QVT_API std::int16_t BTRV(std::int16_t operation, LPBTR obj, void* dataBuf, void* keyBuf,
                          std::int16_t keyNumber);
// Undoes the record manager's open transaction, when one was begun; says
// nothing either way.
QVT_API void btrvTransaktionAbbrechen();

// A bulk write into one file in chunks, each a transaction of the record
// manager that ends after about 100 ms or a number of records, whichever
// comes first: another program writing the same file waits no longer than
// that. Between chunks it pauses briefly, so that a waiting write gets in.
// A failure leaves the chunks before it in the file: the caller discards
// the file as a whole.
class QVT_API BtrvStuecke {
 public:
  explicit BtrvStuecke(LPBTR obj) : obj_(obj) {}
  // Begins the first chunk: 0 or the record manager's status.
  std::int16_t beginnen();
  // After each record written: ends the chunk when it is due and begins the
  // next one; 0 or the status of the end or begin.
  std::int16_t weiter();
  // Ends the last chunk: 0 or the status.
  std::int16_t beenden();

 private:
  LPBTR obj_;
  long saetze_ = 0;
  std::int64_t beginn_ = 0;  // steady clock, nanoseconds
};
// Tests only: records per chunk (0: the normal bound).
QVT_API void btrvStueckFuerTests(long saetze);
QVT_API std::int16_t initErrSofort(std::int16_t flag);
QVT_API void chkBtrvErrSofort1(std::int32_t status, LPBTR obj, std::int16_t operation);
QVT_API void chkBtrvErr1(HWND w, std::int32_t status, const char* context);
QVT_API void meldungsText1(HWND w, std::int32_t status, char* text);  // text: at least 256 bytes

// ---- number texts ----
QVT_API void DoubleToText1(char* text, const double* value, int width, int decimals, int bufLen);
QVT_API void FloatToText1(char* text, const float* value, int width, int decimals, int bufLen);
QVT_API void DoubleInControl(HWND w, int id, const double* value, int width, int decimals);
QVT_API void FloatInControl(HWND w, int id, const float* value, int width, int decimals);
QVT_API void justifiedRight1(char* text, int width);
QVT_API void justifiedRightDouble1(char* text, int width);
QVT_API void commaToPoint(char* text);
QVT_API void leseDoubAusControl1(HWND w, int id, double* out);
QVT_API void leseDoubAusControlL1(HWND w, int listId, int row, double* out);

// ---- list and combo helpers ----
struct sortStructTyp {
  std::int16_t liste;   // list box id
  const char* lpString; // text for that list
};
QVT_API void initLists1(HWND w, const int* ids, int count, int listNumber);
QVT_API void initListsM1(HWND w, const int* ids, int count, int listNumber);
QVT_API void initListsF1(HWND w, const int* ids, int count, int listNumber);
QVT_API void initListsNeu(HWND w, const int* ids, int count, HWND list);
QVT_API int sucheNr2(HWND w, int id, const char* text, UINT findMsg, UINT getTextMsg);
QVT_API int auswahlC1(HWND w, const int* group, int length);
QVT_API int auswahlL1(HWND w, const int* group, int length);
QVT_API int auswahlLT(HWND w, const int* group, int length);
QVT_API int sichern1(HWND w, const int* group, int length);
QVT_API void sichernOhneLoeschen1(HWND w, const int* group, int length);
QVT_API int loeschen1(HWND w, const int* group, int length);
QVT_API void loeschenNr1(HWND w, const int* group, int length, int row);
QVT_API void loescheDoppelte(HWND w, int id, int isCombo);
QVT_API int einfuegenSortiertInListenLB(HWND w, const sortStructTyp* s, int count, int flag,
                                        int rowCount);
QVT_API int suchePositionInListen(HWND w, const sortStructTyp* s, int count, int flag,
                                  int rowCount, UINT getTextMsg);
QVT_API int suchePosition(HWND w, int id, const char* text, UINT getTextMsg, int flag, int low,
                          int high);
QVT_API void enableDisableControls(HWND w, const int* ids, int count, BOOL enable, BOOL show);
QVT_API void checkButtons(HWND w, const int* ids, int count, int n);
QVT_API void fuellenAbkMonate1(HWND w, int id, UINT addMsg, UINT resetMsg);
QVT_API int nrFuerMonatAbk1(HWND w, const char* text);
QVT_API void abkFuerMonatNr1(HWND w, char* text, int month);

// ---- printer and fonts ----
QVT_API HDC initDrucker1(HWND w);
QVT_API void druckSeiteEnde1(HWND w, HDC printer);
QVT_API void beendenDruck1(HWND w, HDC printer);
QVT_API HFONT fontFixedErstellen1(HWND w, HDC dc, int controlId, const double* factor);
QVT_API HFONT fontGroesserErstellen1(HWND w, HDC dc, const double* factor);

// ---- access authorisation ----
QVT_API int zugangsberechtigung2(HWND w, std::int16_t* pending);
QVT_API BOOL PASSMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
QVT_API void helpKey(HWND w, const char* topic);
// Stores the salted hashes of the two access words in win.ini.
QVT_API bool qvSetzeZugang(const char* passwort, const char* kennwort);

// ---- dispatchers ----
QVT_API std::intptr_t QVTCALL(std::int16_t code, HWND w, void* p, char* text, std::int16_t a,
                              std::int16_t b, std::int16_t c);
QVT_API std::intptr_t QVTCALL2(std::int16_t code, HWND w, void* p, char* text, std::int16_t a,
                               std::int16_t b, std::int16_t c, void* q);
