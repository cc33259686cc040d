// The shared application library: module globals, the support library's
// services by name, and closing and freeing at the end.
#include "mix/common/allg1.h"

#include "db/feldtext.h"
#include "platform/dos/dos.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// Passes calls on to the support library, adding the shared state it takes as arguments: the file
// pool spM, the data path datPfad, the printer context hDc_Drucker and the password flag pwOk.
// initBtrvFile hands over datPfad as it stands at the call, so sucheBtrPfad has to run before it
// for a configured directory to count. File objects hang in a list from spM; schliesseAlleDateien
// closes them and freeGlobVar then gives up their memory. The search at the end finds rows or
// insert positions in sorted list boxes.
btrFMarg spM{};
char datPfad[QV_PATH_LEN] = "dat\\";
std::int16_t btrvStatus = 0;
char fehler[QV_FEHLER_LEN] = {};
// Set by initDrucker and used by druckSeiteEnde and beendenDruck, so one print job runs at a time.
HDC hDc_Drucker = 0;
std::int16_t pwOk = 1;

// Builds the three-line text in fehler, with null parts left empty. The next call overwrites it,
// so callers hand fehler to chkBtrvErr straight afterwards.
void setzeFehler(const char* modul, const char* datei, const char* methode) {
  std::string text = std::string("Modul: ") + (modul ? modul : "") + "\nDatei: " +
                     (datei ? feldText(datei, QV_PATH_LEN) : std::string()) + "\nMethode: " +
                     (methode ? methode : "");
  textInFeld(fehler, text);
}

// ---- the support library's services by name ----

void DoubleToText(double value, char* text, int decimals, int bufLen) {
  DoubleToText1(text, &value, 1, decimals, bufLen);
}
void FloatToText(float value, char* text, int decimals, int bufLen) {
  FloatToText1(text, &value, 1, decimals, bufLen);
}
void schreibeFloatInStr(float value, char* text, int width, int decimals, int bufLen) {
  FloatToText1(text, &value, width, decimals, bufLen);
}
void schreibeFloatInControl(HWND w, int id, float value, int width, int decimals) {
  FloatInControl(w, id, &value, width, decimals);
}
void leseFloatAusControl(HWND w, int id, float* out) {
  // Starts at 0, so *out gets a defined value even if the control yields none. A null out skips
  // the store.
  double d = 0;
  leseDoubAusControl1(w, id, &d);
  if (out) *out = static_cast<float>(d);
}
void leseFloatAusControlL(HWND w, int listId, int row, float* out) {
  double d = 0;
  leseDoubAusControlL1(w, listId, row, &d);
  if (out) *out = static_cast<float>(d);
}
void leseFloatPAusControlL(HWND w, int listId, int row, float* out) {
  leseFloatAusControlL(w, listId, row, out);
}
void justifiedRight(char* text, int width) { justifiedRight1(text, width); }
void justifiedRightDouble(char* text, int width) { justifiedRightDouble1(text, width); }
HFONT fontFixedErstellen(HWND w, HDC dc, int controlId) {
  return fontFixedErstellen1(w, dc, controlId, nullptr);
}
HFONT fontFixedGroesserErstellen(HWND w, HDC dc, int controlId, double factor) {
  return fontFixedErstellen1(w, dc, controlId, &factor);
}
HFONT fontGroesserErstellen(HWND w, HDC dc, double factor) {
  return fontGroesserErstellen1(w, dc, &factor);
}
void initLists(HWND w, const int* ids, int count, int listNumber) {
  initLists1(w, ids, count, listNumber);
}
void initListsM(HWND w, const int* ids, int count, int listNumber) {
  initListsM1(w, ids, count, listNumber);
}
void initListsF(HWND w, const int* ids, int count, int listNumber) {
  initListsF1(w, ids, count, listNumber);
}
int sucheNr1(HWND w, int id, const char* text, UINT findMsg, UINT getTextMsg) {
  return sucheNr2(w, id, text, findMsg, getTextMsg);
}
int auswahlC(HWND w, const int* group, int length) { return auswahlC1(w, group, length); }
int auswahlL(HWND w, const int* group, int length) { return auswahlL1(w, group, length); }
int auswahlLE(HWND w, const int* group, int length) { return auswahlLT(w, group, length); }
int sichern(HWND w, const int* group, int length) { return sichern1(w, group, length); }
void sichernOhneLoeschen(HWND w, const int* group, int length) {
  sichernOhneLoeschen1(w, group, length);
}
int loeschen(HWND w, const int* group, int length) { return loeschen1(w, group, length); }
void loeschenNr(HWND w, const int* group, int length, int row) {
  loeschenNr1(w, group, length, row);
}
void fuellenAbkMonate(HWND w, int id, UINT addMsg, UINT resetMsg) {
  fuellenAbkMonate1(w, id, addMsg, resetMsg);
}
int nrFuerMonatAbk(HWND w, const char* text) { return nrFuerMonatAbk1(w, text); }
void abkFuerMonatNr(HWND w, char* text, int month) { abkFuerMonatNr1(w, text, month); }
int copyFile(const char* source, const char* destination) {
  return copyFile1(source, destination);
}
std::int16_t umkopierenBDb(LPBTR obj, LPBTR oldObj) {
  return umkopierenBDb1(0, obj, oldObj, &spM);
}
LPBTR initBtrvFile(HWND w, const char* name, std::uint16_t recLen) {
  // The object is entered through spM, the same structure schliesseAlleDateien walks.
  return initBtrvFile2(w, name, recLen, datPfad, &spM);
}
std::int16_t bOpen1(LPBTR obj) { return bOpen2(obj); }
std::int16_t bClose1(LPBTR obj) { return bClose2(obj); }
void chkBtrvErr(HWND w, std::int32_t status, const char* context) {
  chkBtrvErr1(w, status, context);
}
void errorMsgBtrv(HWND w, std::int32_t status, const char* context) {
  chkBtrvErr1(w, status, context);
}
void* allocSpeicher1(HWND w, std::int32_t bytes, spTyp* block) {
  return allocSpeicher2(w, bytes, block);
}
spTyp* initBtrvSpeicher(HWND, std::int32_t bytes) { return initBtrvSpeicher1(bytes); }
HDC initDrucker(HWND w) {
  hDc_Drucker = initDrucker1(w);
  return hDc_Drucker;
}
void druckSeiteEnde(HWND w) { druckSeiteEnde1(w, hDc_Drucker); }
void beendenDruck(HWND w) {
  beendenDruck1(w, hDc_Drucker);
  // Dropped at once, so that a later page end cannot use the context of a finished job.
  hDc_Drucker = 0;
}
int zugangsberechtigung(HWND w) { return zugangsberechtigung2(w, &pwOk); }

// ---- own operations ----

void setZero(void* buffer, int length) {
  // The length is tested before the cast, because a negative int would turn into a huge size_t.
  if (buffer != nullptr && length > 0) std::memset(buffer, 0, static_cast<std::size_t>(length));
}

void enableCont(HWND dlg, int id, BOOL enable) { EnableWindow(GetDlgItem(dlg, id), enable); }

void initPW(HWND) { pwOk = 1; }

// Reads the directory from section "btrieve" of the Windows profile, with "dat" for a missing key,
// and ends it with a backslash: "C:\daten" becomes "C:\daten\". Returns 0 or ST_BAD_NAME.
std::int16_t sucheBtrPfad(HWND w, const char* keyName) {
  char wert[1024] = {};
  int n = GetProfileString("btrieve", keyName, "dat", wert, sizeof wert);
  std::string pfad(wert, n > 0 ? strnlen(wert, sizeof wert) : 0);
  if (pfad.empty() || pfad.back() != '\\') pfad += '\\';
  // The path is never cut: one that does not fit its field is refused.
  if (pfad.size() >= static_cast<std::size_t>(QV_PATH_LEN) ||
      strnlen(wert, sizeof wert) >= sizeof wert - 1) {
    // A refused path leaves the default in datPfad, not the previous or a shortened one.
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

bool gleichesVerzeichnis(const std::string& hostA, const std::string& hostB) {
  if (hostA.empty() || hostB.empty()) return false;
  std::error_code ec;
  // Compares the directories themselves, not their spelling, so differences in case or notation do
  // not matter. A path that cannot be looked up sets ec and counts as different.
  return std::filesystem::equivalent(hostA, hostB, ec) && !ec;
}

}  // namespace

// Changes drive and directory and returns 0 once the current directory really is the target,
// otherwise 1 after a message.
int setzePfad(HWND w, const char* path) {
  std::string pfad = path != nullptr ? feldText(path, QV_PATH_LEN) : std::string();
  // The target as it stands before the change: a relative path is taken
  // from the directory current now.
  const std::string ziel = dosHostPath(pfad);
  auto versuchen = [&] {
    if (pfad.size() >= 2 && pfad[1] == ':') {
      // Drive numbers start at 1 for A, in either case: 'c' gives 'C' - 'A' + 1 = 3.
      int laufwerk = std::toupper(static_cast<unsigned char>(pfad[0])) - 'A' + 1;
      if (laufwerk != dosGetDrive()) dosSetDrive(laufwerk);
    }
    dosSetCwd(pfad);
    // Success is judged by where the program now stands, not by a result of dosSetCwd.
    return gleichesVerzeichnis(dosHostPath(dosGetCwd()), ziel);
  };
  // The second attempt runs just when the first one failed.
  if (versuchen() || versuchen()) return 0;
  MessageBox(w, "Pfad nicht mehr gefunden.\nProgramm verlassen und neu starten!!!", "Fehler",
             MB_ICONSTOP);
  return 1;
}

// Closes the files of the pool as often as they were opened: a count of 2 takes two closes. A
// failure is reported and the walk goes on with the next file.
void schliesseAlleDateien(HWND w) {
  for (LPBTR f = spM.ersteDatei; f != nullptr; f = f->lpNaechstesBTRF) {
    while (f->geoeffnet > 0) {
      const std::int16_t vorher = f->geoeffnet;
      std::int16_t st = bClose1(f);
      if (st != 0) {
        setzeFehler("kornat1", f->DATEINAME, "schliessenAlleDateien");
        chkBtrvErr(w, st, fehler);
        break;
      }
      // A close that reports success but does not lower the count would otherwise loop forever.
      if (f->geoeffnet >= vorher) break;
    }
    // The end is also recognised by letzteDatei, so the walk does not depend on a null link behind
    // it.
    if (f == spM.letzteDatei) break;
  }
}

void freeGlobVar(HWND w) {
  // Has to come before the pool is freed, since the walk reads the file objects lying in it.
  schliesseAlleDateien(w);
  freeBtrvSpeicher(spM.lpsp1);
  // The file objects lived in the pool.
  spM.ersteDatei = nullptr;
  // With the pointers cleared, a later schliesseAlleDateien finds an empty list instead of freed
  // memory.
  spM.letzteDatei = nullptr;
  spM.lpsp1 = nullptr;
}

void freeBtrvSpeicher(spTyp* block) {
  if (block == nullptr) return;
  // Frees the rest of the chain first, while the link in this block can still be read.
  freeBtrvSpeicher(block->lpNaechsterBtrvSp);
  block->lpNaechsterBtrvSp = nullptr;
  freeBtrvSpeicher1(block);
}

int loescheDatei(HWND, const char* path) {
  // The result of the deletion is not passed on; the caller gets 0 in any case.
  if (path != nullptr) dosDelete(feldText(path, QV_PATH_LEN));
  return 0;
}

// ---- sorted-position search ----

namespace {

// Upper case in code page 1252.
std::string grossSchrift(const char* text) {
  std::string s = text != nullptr ? text : "";
  for (char& c : s) {
    // Works on the unsigned value, because a signed char would make letters above 0x7F negative
    // and miss the ranges below.
    unsigned char u = static_cast<unsigned char>(c);
    // Lower case lies 0x20 above upper case here: 0xE4 (ä) becomes 0xC4 (Ä). 0xF7 is the division
    // sign and stays.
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
  // List and combo boxes are asked for the row's length; other messages get a fixed room of 1023
  // characters. A negative answer means there is no such row and gives an empty text.
  LRESULT n = laengeMsg != 0 ? SendDlgItemMessage(w, id, laengeMsg, row, 0) : 1023;
  if (n < 0) return {};
  std::vector<char> puffer(static_cast<std::size_t>(n) + 1, '\0');
  SendDlgItemMessage(w, id, getTextMsg, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(puffer.data()));
  puffer.back() = '\0';
  return std::string(puffer.data());
}

int vergleich(const std::string& a, const std::string& b) {
  int c = std::strcmp(a.c_str(), b.c_str());
  // Reduced to -1, 0 or 1, so that suchePosition can turn the sign round for descending lists.
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

int suchePosition(HWND w, int id, const char* text, UINT getTextMsg, int flag, int low,
                  int high, int richtung) {
  // Upper-cases the wanted text alone; rows are compared as the list holds them. They must be
  // sorted in strcmp order, ascending or, for a negative richtung, descending.
  const std::string gesucht = grossSchrift(text);
  const int vorzeichen = richtung < 0 ? -1 : 1;
  int lo = low, hi = high;
  // Halves the range from low up to, but not including, high. Flag 1 finds the first row not
  // before the text, other flags the first row behind its equals: for B in A, B, B, C that is 1
  // and 3.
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

int suchePositionInListen(HWND w, const sortStructTyp* s, int count, int flag, int rowCount,
                          UINT getTextMsg, int richtung) {
  // The lists are columns of one table. Each column narrows the range to rows equal so far, within
  // which the next column must be sorted.
  int low = 0, high = rowCount;
  for (int i = 0; s != nullptr && i < count; ++i) {
    int l = suchePosition(w, s[i].liste, s[i].lpString, getTextMsg, 1, low, high, richtung);
    int h = suchePosition(w, s[i].liste, s[i].lpString, getTextMsg, 0, low, high, richtung);
    low = l;
    high = h;
    // No row matches, and low is where a new one belongs. With the rows B/1 and B/3 at 1 and 2,
    // searching B/2 narrows to 1..3, then to 2..2, and returns 2.
    if (low == high) return low;
  }
  // All columns matched: flag 1 gives the first matching row, other flags the position behind the
  // last.
  return flag == 1 ? low : high;
}
