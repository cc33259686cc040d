// The two dispatchers of the support library: every service by its code.
#include "platform/win/win.h"
#include "tool/qv_tool.h"

namespace {

// Callers reach the library's services through a number: each dispatcher switches on the code,
// casts the untyped pointers and 16-bit integers to what that service takes, and calls it.
// Services with a result pass it back widened to std::intptr_t, the others yield 0. A code that
// the dispatcher called does not list ends here, in a task-modal message and the result 1. The two
// code sets do not overlap, so a code sent to the wrong dispatcher counts as unknown.
std::intptr_t unbekannt(HWND w) {
  MessageBox(w, "Funktion unbekannt", "Fehler", MB_ICONSTOP | MB_TASKMODAL);
  return 1;
}

const int* ids(void* p) { return static_cast<const int*>(p); }
// Going through the unsigned type stops sign extension: a handle of 0x8000 arrives as -32768 and
// must become 32768 again.
HDC dc(std::int16_t a) { return static_cast<HDC>(static_cast<std::uint16_t>(a)); }

}  // namespace

// What p, text, a, b and c mean depends on the code, and nothing checks that they fit it.
std::intptr_t QVTCALL(std::int16_t code, HWND w, void* p, char* text, std::int16_t a,
                      std::int16_t b, std::int16_t c) {
  switch (code) {
    // Here a is the decimals, b the width before the point and c the buffer size. With a = 2, b =
    // 6, c = 20, the value 3.14159 becomes "3.14" behind five blanks, 6 + 2 + 1 = 9 characters.
    case 1: DoubleToText1(text, static_cast<const double*>(p), b, a, c); return 0;
    case 2: DoubleInControl(w, c, static_cast<const double*>(p), b, a); return 0;
    case 3: FloatToText1(text, static_cast<const float*>(p), b, a, c); return 0;
    case 4: FloatInControl(w, c, static_cast<const float*>(p), b, a); return 0;
    case 5: leseDoubAusControlL1(w, a, b, static_cast<double*>(p)); return 0;
    case 6: leseDoubAusControl1(w, a, static_cast<double*>(p)); return 0;
    case 7: commaToPoint(text); return 0;
    case 10: enableDisableControls(w, ids(p), a, b, c); return 0;
    case 11: return auswahlLT(w, ids(p), a);
    case 12: checkButtons(w, ids(p), a, b); return 0;
    case 13:
      return einfuegenSortiertInListenLB(w, static_cast<const sortStructTyp*>(p), a, b, c);
    case 14:
    case 19: return sucheNr2(w, a, text, static_cast<UINT>(b), static_cast<UINT>(c));
    case 15: loescheDoppelte(w, a, b); return 0;
    case 16: initLists1(w, ids(p), a, b); return 0;
    case 17: initListsM1(w, ids(p), a, b); return 0;
    case 18: initListsF1(w, ids(p), a, b); return 0;
    case 20: return auswahlC1(w, ids(p), a);
    case 21: return auswahlL1(w, ids(p), a);
    case 22: return sichern1(w, ids(p), a);
    case 23: initListsNeu(w, ids(p), a, static_cast<HWND>(static_cast<std::uint16_t>(b))); return 0;
    case 24: sichernOhneLoeschen1(w, ids(p), a); return 0;
    case 25: return loeschen1(w, ids(p), a);
    case 26: loeschenNr1(w, ids(p), a, b); return 0;
    case 30: justifiedRight1(text, a); return 0;
    case 31:
      return static_cast<std::intptr_t>(fontFixedErstellen1(w, dc(a), b, static_cast<const double*>(p)));
    case 32: return static_cast<std::intptr_t>(fontGroesserErstellen1(w, dc(a), static_cast<const double*>(p)));
    // The text grows in place and no size is passed. "12.50" with a = 10 gets (18 * 4 + 4) / 10 =
    // 7 blanks, so 13 bytes are needed, more than the width suggests.
    case 33: justifiedRightDouble1(text, a); return 0;
    case 40: fuellenAbkMonate1(w, a, static_cast<UINT>(b), static_cast<UINT>(c)); return 0;
    case 41: return nrFuerMonatAbk1(w, text);
    case 42: abkFuerMonatNr1(w, text, a); return 0;
    case 50: return copyFile1(static_cast<const char*>(p), text);
    case 52: return zugangsberechtigung2(w, static_cast<std::int16_t*>(p));
    case 53:
      if (a != 0) return bOpenRamDrv(static_cast<LPBTR>(p), b, c);
      return bOpen2(static_cast<LPBTR>(p));
    case 54: return bClose2(static_cast<LPBTR>(p));
    case 56:
      // p carries a number here, not an address; its low 32 bits are the argument.
      return reinterpret_cast<std::intptr_t>(
          initBtrvSpeicher1(static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(p))));
    case 57: return static_cast<std::intptr_t>(initDrucker1(w));
    case 58: chkBtrvErr1(w, a, text); return 0;
    case 59: druckSeiteEnde1(w, dc(a)); return 0;
    case 60: beendenDruck1(w, dc(a)); return 0;
    case 61: return reinterpret_cast<std::intptr_t>(allocSpeicher2(w, a, static_cast<spTyp*>(p)));
    case 63: return initErrSofort(a);
    case 65:
      return static_cast<std::intptr_t>(
          initBtrvFile3(w, text, static_cast<std::uint16_t>(a), static_cast<const char*>(p)));
    default: return unbekannt(w);
  }
}

// Takes the services that need a third pointer, q.
std::intptr_t QVTCALL2(std::int16_t code, HWND w, void* p, char* text, std::int16_t a,
                       std::int16_t b, std::int16_t c, void* q) {
  switch (code) {
    case 51:
      // text is no string here but the second LPBTR.
      umkopierenBDb1(w, static_cast<LPBTR>(p), reinterpret_cast<LPBTR>(text), static_cast<btrFMarg*>(q));
      return 0;
    case 55:
      return reinterpret_cast<std::intptr_t>(initBtrvFile2(
          w, text, static_cast<std::uint16_t>(a), static_cast<const char*>(p), static_cast<btrFMarg*>(q)));
    case 64: initFileName(w, text, static_cast<const char*>(p), static_cast<LPBTR>(q)); return 0;
    default: return unbekannt(w);
  }
}
