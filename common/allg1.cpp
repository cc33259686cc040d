// The shared application library: module globals, the support library's
// services by name, and closing and freeing at the end.
#include "common/allg1.h"

#include "platform/dos/dos.h"
#include "tool/feldtext.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// Sends record calls to BTRV, passes most other library services through one dispatcher by numeric
// code, and adds its own path, closing and list-search routines. The routines share state: the
// last record status, one error text, the data path, the printer handle and spM, which holds the
// list of file objects and the memory they live in. The data path has to be settled by
// sucheBtrPfad before initBtrvFile hands it on. freeGlobVar comes last, because the file objects
// are gone once it has run.
btrFMarg spM{};
char datPfad[QV_PATH_LEN] = "dat\\";
std::int16_t btrvStatus = 0;
char fehler[QV_FEHLER_LEN] = {};
HDC hDc_Drucker = 0;
std::int16_t pwOk = 1;

// Null arguments become empty text, so a caller without a file can still report. The result
// overwrites the one shared buffer, so it must be used before the next error is set.
void setzeFehler(const char* modul, const char* datei, const char* methode) {
  std::string text = std::string("Modul: ") + (modul ? modul : "") + "\nDatei: " +
                     (datei ? feldText(datei, QV_PATH_LEN) : std::string()) + "\nMethode: " +
                     (methode ? methode : "");
  textInFeld(fehler, text);
}

// Lends the caller's buffer length to the file object for one call. The status is both returned
// and kept in btrvStatus, and erhalten, if given, receives the length the call left behind.
std::int16_t btrvAufruf(std::int16_t op, LPBTR f, void* satz, std::uint16_t laenge,
                        void* schluessel, std::int16_t nr, std::uint16_t* erhalten) {
  if (f == nullptr) {
    // The record call says so itself ("LPBTR fehlt").
    if (erhalten != nullptr) *erhalten = 0;
    return btrvStatus = BTRV(op, nullptr, satz, schluessel, nr);
  }
  f->DBufLen = laenge;
  const std::int16_t st = BTRV(op, f, satz, schluessel, nr);
  if (erhalten != nullptr) *erhalten = f->DBufLen;
  // Puts the usual length back; otherwise the next user of this file object would start with the
  // length of this call.
  f->DBufLen = f->DBufLenMerk;
  return btrvStatus = st;
}

// Status 0 returns before the shared error text is touched, so callers can pass on a status
// without checking it first.
void btrvMelden(HWND w, std::int16_t st, const char* modul, LPBTR f, const char* methode) {
  if (st == 0) return;
  setzeFehler(modul, f != nullptr ? f->DATEINAME : nullptr, methode);
  chkBtrvErr(w, st, fehler);
}

// ---- the support library's services by name ----
// Each goes through the support library's dispatcher with its code.

namespace {

// The three numbers are cut to 16 bits: 40000 would arrive as -25536. The casts also drop const,
// so the compiler no longer stops a service from writing through p or text.
std::intptr_t qvt(std::int16_t code, HWND w, const void* p, const char* text, int a = 0,
                  int b = 0, int c = 0) {
  return QVTCALL(code, w, const_cast<void*>(p), const_cast<char*>(text),
                 static_cast<std::int16_t>(a), static_cast<std::int16_t>(b),
                 static_cast<std::int16_t>(c));
}

// Keeps the low 16 bits of the handle: 0x9000 travels as -28672, which is the same bit pattern.
std::int16_t dc(HDC h) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(h)); }

}  // namespace

// The value goes as an untyped address, so the code must fit its type: 1 goes with a double here,
// 3 with a float below. The fixed 1 stands where schreibeFloatInStr passes its width.
void DoubleToText(double value, char* text, int decimals, int bufLen) {
  qvt(1, 0, &value, text, decimals, 1, bufLen);
}
void FloatToText(float value, char* text, int decimals, int bufLen) {
  qvt(3, 0, &value, text, decimals, 1, bufLen);
}
void schreibeFloatInStr(float value, char* text, int width, int decimals, int bufLen) {
  qvt(3, 0, &value, text, decimals, width, bufLen);
}
void schreibeFloatInControl(HWND w, int id, float value, int width, int decimals) {
  qvt(4, w, &value, nullptr, decimals, width, id);
}
// The service gets the address of a double, and the result is narrowed to float afterwards.
// Because d starts at 0, the caller gets 0 if nothing is written.
void leseFloatAusControl(HWND w, int id, float* out) {
  double d = 0;
  qvt(6, w, &d, nullptr, id);
  if (out) *out = static_cast<float>(d);
}
void leseFloatAusControlL(HWND w, int listId, int row, float* out) {
  double d = 0;
  qvt(5, w, &d, nullptr, listId, row);
  if (out) *out = static_cast<float>(d);
}
void leseFloatPAusControlL(HWND w, int listId, int row, float* out) {
  leseFloatAusControlL(w, listId, row, out);
}
void justifiedRight(char* text, int width) { qvt(30, 0, nullptr, text, width); }
void justifiedRightDouble(char* text, int width) { qvt(33, 0, nullptr, text, width); }
HFONT fontFixedErstellen(HWND w, HDC dc_, int controlId) {
  return static_cast<HFONT>(qvt(31, w, nullptr, nullptr, dc(dc_), controlId));
}
// Shares code 31 with fontFixedErstellen; the address of the factor, null there, is what tells the
// two requests apart.
HFONT fontFixedGroesserErstellen(HWND w, HDC dc_, int controlId, double factor) {
  return static_cast<HFONT>(qvt(31, w, &factor, nullptr, dc(dc_), controlId));
}
HFONT fontGroesserErstellen(HWND w, HDC dc_, double factor) {
  return static_cast<HFONT>(qvt(32, w, &factor, nullptr, dc(dc_)));
}
void initLists(HWND w, const int* ids, int count, int listNumber) {
  qvt(16, w, ids, nullptr, count, listNumber);
}
void initListsM(HWND w, const int* ids, int count, int listNumber) {
  qvt(17, w, ids, nullptr, count, listNumber);
}
void initListsF(HWND w, const int* ids, int count, int listNumber) {
  qvt(18, w, ids, nullptr, count, listNumber);
}
int sucheNr1(HWND w, int id, const char* text, UINT findMsg, UINT getTextMsg) {
  return static_cast<int>(qvt(19, w, nullptr, text, id, static_cast<int>(findMsg),
                              static_cast<int>(getTextMsg)));
}
int auswahlC(HWND w, const int* group, int length) {
  return static_cast<int>(qvt(20, w, group, nullptr, length));
}
int auswahlL(HWND w, const int* group, int length) {
  return static_cast<int>(qvt(21, w, group, nullptr, length));
}
int auswahlLE(HWND w, const int* group, int length) {
  return static_cast<int>(qvt(11, w, group, nullptr, length));
}
int sichern(HWND w, const int* group, int length) {
  return static_cast<int>(qvt(22, w, group, nullptr, length));
}
void sichernOhneLoeschen(HWND w, const int* group, int length) {
  qvt(24, w, group, nullptr, length);
}
int loeschen(HWND w, const int* group, int length) {
  return static_cast<int>(qvt(25, w, group, nullptr, length));
}
void loeschenNr(HWND w, const int* group, int length, int row) {
  qvt(26, w, group, nullptr, length, row);
}
void fuellenAbkMonate(HWND w, int id, UINT addMsg, UINT resetMsg) {
  qvt(40, w, nullptr, nullptr, id, static_cast<int>(addMsg), static_cast<int>(resetMsg));
}
int nrFuerMonatAbk(HWND w, const char* text) {
  return static_cast<int>(qvt(41, w, nullptr, text));
}
void abkFuerMonatNr(HWND w, char* text, int month) { qvt(42, w, nullptr, text, month); }
int copyFile(const char* source, const char* destination) {
  return static_cast<int>(qvt(50, 0, source, destination));
}
// The dispatcher's code 51 answers 0 whatever happened: the status comes
// from the service itself.
std::int16_t umkopierenBDb(LPBTR obj, LPBTR oldObj) {
  return umkopierenBDb1(0, obj, oldObj, &spM);
}
// Needs the second dispatcher entry because both the data path and spM go along. The path is the
// one in force at the moment of the call.
LPBTR initBtrvFile(HWND w, const char* name, std::uint16_t recLen) {
  return reinterpret_cast<LPBTR>(QVTCALL2(55, w, datPfad, const_cast<char*>(name),
                                          static_cast<std::int16_t>(recLen), 0, 0, &spM));
}
std::int16_t bOpen1(LPBTR obj) { return static_cast<std::int16_t>(qvt(53, 0, obj, nullptr)); }
std::int16_t bClose1(LPBTR obj) { return static_cast<std::int16_t>(qvt(54, 0, obj, nullptr)); }
void chkBtrvErr(HWND w, std::int32_t status, const char* context) {
  qvt(58, w, nullptr, context, status);
}
void errorMsgBtrv(HWND w, std::int32_t status, const char* context) {
  qvt(58, w, nullptr, context, status);
}
// The dispatcher's code 61 carries the byte count in 16 bits: larger
// pieces are asked for directly.
void* allocSpeicher1(HWND w, std::int32_t bytes, spTyp* block) {
  return allocSpeicher2(w, bytes, block);
}
spTyp* initBtrvSpeicher(HWND, std::int32_t bytes) {
  // The byte count travels in the pointer argument because the number arguments hold only 16 bits:
  // 100000 would arrive there as -31072.
  return reinterpret_cast<spTyp*>(
      qvt(56, 0, reinterpret_cast<void*>(static_cast<std::intptr_t>(bytes)), nullptr));
}
// Without a printer nothing is printed, and the user is told why.
HDC initDrucker(HWND w) {
  // The handle stays in the global because druckSeiteEnde and beendenDruck take it from there, not
  // from their caller.
  hDc_Drucker = static_cast<HDC>(qvt(57, w, nullptr, nullptr));
  if (hDc_Drucker != 0) return hDc_Drucker;
  char eintrag[81] = {};
  // The entry has the form name,driver,port. The default of bare commas leaves all three parts
  // empty, which is reported below as no printer set up.
  GetProfileString("windows", "device", ",,,", eintrag, sizeof eintrag);
  std::string teile[3];
  std::size_t i = 0;
  // A comma moves on to the next part, and the third one ends the loop. Blanks before a part's
  // first character are dropped and later ones kept, so " My Laser ,drv,LPT1:" gives "My Laser "
  // until the loop below trims its end.
  for (const char* c = eintrag; *c != 0 && i < 3; ++c) {
    if (*c == ',') ++i;
    else if (*c != ' ' && *c != '\t') teile[i] += *c;
    else if (!teile[i].empty()) teile[i] += *c;
  }
  for (std::string& t : teile)
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
  if (teile[0].empty() || teile[1].empty() || teile[2].empty())
    MessageBox(w, "Es ist kein Drucker eingerichtet.", "Drucker", MB_OK | MB_ICONSTOP);
  else
    MessageBox(w, ("Der Drucker \"" + teile[0] + "\" ist nicht bereit.").c_str(), "Drucker",
               MB_OK | MB_ICONSTOP);
  return 0;
}
void druckSeiteEnde(HWND w) { qvt(59, w, nullptr, nullptr, dc(hDc_Drucker)); }
void beendenDruck(HWND w) {
  qvt(60, w, nullptr, nullptr, dc(hDc_Drucker));
  // Cleared only after the service has used the handle.
  hDc_Drucker = 0;
}
int zugangsberechtigung(HWND w) { return static_cast<int>(qvt(52, w, &pwOk, nullptr)); }

// ---- own operations ----

void setZero(void* buffer, int length) {
  // A negative length must not reach memset, where the cast would turn it into a huge size.
  if (buffer != nullptr && length > 0) std::memset(buffer, 0, static_cast<std::size_t>(length));
}

void enableCont(HWND dlg, int id, BOOL enable) { EnableWindow(GetDlgItem(dlg, id), enable); }

void initPW(HWND) { pwOk = 1; }

std::int16_t sucheBtrPfad(HWND w, const char* keyName) {
  char wert[1024] = {};
  int n = GetProfileString("btrieve", keyName, "dat", wert, sizeof wert);
  // The length is taken up to the first zero byte within the buffer, and a result of 0 or less
  // from the call gives an empty path.
  std::string pfad(wert, n > 0 ? strnlen(wert, sizeof wert) : 0);
  if (pfad.empty() || pfad.back() != '\\') pfad += '\\';
  // The path is never cut: one that does not fit its field is refused.
  if (pfad.size() >= static_cast<std::size_t>(QV_PATH_LEN) ||
      strnlen(wert, sizeof wert) >= sizeof wert - 1) {
    // A refused path does not leave the previous one in force: datPfad returns to its starting
    // value, and the caller learns of it through ST_BAD_NAME.
    textInFeld(datPfad, "dat\\");
    btrvStatus = ST_BAD_NAME;
    setzeFehler("allg1", keyName, "sucheBtrPfad");
    chkBtrvErr(w, ST_BAD_NAME, fehler);
    return ST_BAD_NAME;
  }
  textInFeld(datPfad, pfad);
  return 0;
}

namespace {

// Asks the file system whether both names lead to the same directory, so a different spelling
// still matches. An empty name or a failed lookup counts as not the same.
bool gleichesVerzeichnis(const std::string& hostA, const std::string& hostB) {
  if (hostA.empty() || hostB.empty()) return false;
  std::error_code ec;
  return std::filesystem::equivalent(hostA, hostB, ec) && !ec;
}

}  // namespace

// Success is judged by where the program ends up, not by what the DOS calls report. Returns 0 when
// the current directory is the target, and 1 after telling the user.
int setzePfad(HWND w, const char* path) {
  std::string pfad = path != nullptr ? feldText(path, QV_PATH_LEN) : std::string();
  // The target as it stands before the change: a relative path is taken
  // from the directory current now.
  const std::string ziel = dosHostPath(pfad);
  auto versuchen = [&] {
    if (pfad.size() >= 2 && pfad[1] == ':') {
      // Drives count from 1, so "c:" gives 3. The drive is switched only if it is not already the
      // current one.
      int laufwerk = std::toupper(static_cast<unsigned char>(pfad[0])) - 'A' + 1;
      if (laufwerk != dosGetDrive()) dosSetDrive(laufwerk);
    }
    dosSetCwd(pfad);
    return gleichesVerzeichnis(dosHostPath(dosGetCwd()), ziel);
  };
  // The second attempt runs only when the first has not reached the target.
  if (versuchen() || versuchen()) return 0;
  MessageBox(w, "Pfad nicht mehr gefunden.\nProgramm verlassen und neu starten!!!", "Fehler",
             MB_ICONSTOP);
  return 1;
}

void schliesseAlleDateien(HWND w) {
  for (LPBTR f = spM.ersteDatei; f != nullptr; f = f->lpNaechstesBTRF) {
    // geoeffnet counts how often a file is open, so a file opened three times is closed three
    // times.
    while (f->geoeffnet > 0) {
      const std::int16_t vorher = f->geoeffnet;
      std::int16_t st = bClose1(f);
      if (st != 0) {
        setzeFehler("kornat1", f->DATEINAME, "schliessenAlleDateien");
        chkBtrvErr(w, st, fehler);
        // A file that fails to close is reported once and left; the outer loop goes on with the
        // next one.
        break;
      }
      // Without this check, a close that reports success but does not lower the count would loop
      // forever.
      if (f->geoeffnet >= vorher) break;
    }
    // The list ends at letzteDatei, whatever its link to a next file holds.
    if (f == spM.letzteDatei) break;
  }
}

// A second call does nothing, since the cleared pointers leave an empty list and a null block.
void freeGlobVar(HWND w) {
  schliesseAlleDateien(w);
  freeBtrvSpeicher(spM.lpsp1);
  // The file objects lived in the pool.
  spM.ersteDatei = nullptr;
  spM.letzteDatei = nullptr;
  spM.lpsp1 = nullptr;
}

// Frees the rest of the chain first, because the link to it is stored in the block itself and
// could not be read afterwards. The recursion goes as deep as the chain is long.
void freeBtrvSpeicher(spTyp* block) {
  if (block == nullptr) return;
  freeBtrvSpeicher(block->lpNaechsterBtrvSp);
  block->lpNaechsterBtrvSp = nullptr;
  freeBtrvSpeicher1(block);
}

// Returns 0 whether or not a file was deleted.
int loescheDatei(HWND, const char* path) {
  if (path != nullptr) dosDelete(feldText(path, QV_PATH_LEN));
  return 0;
}

// ---- sorted-position search ----

namespace {

// Upper case in code page 1252.
std::string grossSchrift(const char* text) {
  std::string s = text != nullptr ? text : "";
  for (char& c : s) {
    unsigned char u = static_cast<unsigned char>(c);
    // Small letters lie 0x20 above their capitals, so 0xE4 becomes 0xC4. 0xF7 is left out because
    // it is the division sign, not a letter; the few letters outside this range are handled below.
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
      u = static_cast<unsigned char>(u - 0x20);
    else if (u == 0x9A || u == 0x9C || u == 0x9E)
      u = static_cast<unsigned char>(u - 0x10);
    else if (u == 0xFF)
      u = 0x9F;
    c = static_cast<char>(u);
  }
  return s;
}

std::string zeilenText(HWND w, int id, UINT getTextMsg, int row) {
  UINT laengeMsg = 0;
  if (getTextMsg == LB_GETTEXT) laengeMsg = LB_GETTEXTLEN;
  if (getTextMsg == CB_GETLBTEXT) laengeMsg = CB_GETLBTEXTLEN;
  // List and combo boxes are asked for the length first, so long rows fit. For other messages no
  // length can be asked, and 1023 characters are assumed. A negative answer means there is no such
  // row and gives empty text.
  LRESULT n = laengeMsg != 0 ? SendDlgItemMessage(w, id, laengeMsg, row, 0) : 1023;
  if (n < 0) return {};
  std::vector<char> puffer(static_cast<std::size_t>(n) + 1, '\0');
  SendDlgItemMessage(w, id, getTextMsg, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(puffer.data()));
  puffer.back() = '\0';
  return std::string(puffer.data());
}

// Compares byte by byte, so accented letters sort after Z. The result is reduced to -1, 0 or 1,
// which lets the caller reverse it by multiplying.
int vergleich(const std::string& a, const std::string& b) {
  int c = std::strcmp(a.c_str(), b.c_str());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

// Halves the range from low up to but not including high, which must already be sorted in the
// order of vergleich, or in reverse for a negative richtung. Flag 1 finds the first row not before
// the text, other values the row after the last equal one. With rows A, B, B, C and the text B,
// flag 1 gives 1 and flag 0 gives 3.
int suchePosition(HWND w, int id, const char* text, UINT getTextMsg, int flag, int low,
                  int high, int richtung) {
  const std::string gesucht = grossSchrift(text);
  const int vorzeichen = richtung < 0 ? -1 : 1;
  int lo = low, hi = high;
  while (lo < hi) {
    int mitte = lo + (hi - lo) / 2;
    int c = vorzeichen * vergleich(zeilenText(w, id, getTextMsg, mitte), gesucht);
    bool davor = flag == 1 ? c < 0 : c <= 0;
    if (davor)
      lo = mitte + 1;
    else
      hi = mitte;
  }
  return lo < low ? low : lo;
}

// Treats the lists as columns of one table, each sorted within equal rows of those before it. Each
// key narrows the range: if the first column is A, B, B, C and the second 5, 2, 7, 1, then B
// leaves rows 1 and 2, and 7 leaves row 2. Flag 1 then returns 2, other values 3.
int suchePositionInListen(HWND w, const sortStructTyp* s, int count, int flag, int rowCount,
                          UINT getTextMsg, int richtung) {
  int low = 0, high = rowCount;
  for (int i = 0; s != nullptr && i < count; ++i) {
    int l = suchePosition(w, s[i].liste, s[i].lpString, getTextMsg, 1, low, high, richtung);
    int h = suchePosition(w, s[i].liste, s[i].lpString, getTextMsg, 0, low, high, richtung);
    low = l;
    high = h;
    // An empty range means the key does not occur; low is then the place where it would be
    // inserted, and further columns cannot change it.
    if (low == high) return low;
  }
  return flag == 1 ? low : high;
}
