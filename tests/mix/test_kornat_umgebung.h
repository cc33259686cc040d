// Shared set-up of the tests of the mixing program's shell, settings and
// blend: a scratch installation with an empty data folder, the program's
// globals back to before a start, the program started without its message
// loop, and readers and writers of the settings file.
#pragma once
#include "db/qv_db.h"
#include "mix/kornat.h"
#include "mix/mi_adr.h"
#include "mix/mi_re.h"
#include "mix/mi_stare.h"
#include "mix/mi_ini.h"
#include "mix/mi_mb.h"
#include "mix/mi_simp.h"
#include "mix/simplex.h"
#include "platform/dos/dos.h"
#include "platform/gdi/recording.h"
#include "platform/rm/btrcall.h"
#include "platform/win/model.h"
#include "platform/win/resource.h"
#include "tests/support/installation.h"
#include "tests/support/scripted_user.h"
#include "tool/feldtext.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// The file table is hidden in the shared library; so are the test's own types.
#pragma GCC visibility push(hidden)

namespace kornattest {

namespace fs = std::filesystem;

// The program's state as before its start.
inline void programmZuruecksetzen() {
  hInst = 0;
  hWndMain = 0;
  hAccel = 0;
  f1 = fTyp{};
  for (LPBTR* p : {&naF, &komF, &dumF, &zeF, &mbF, &dnF, &dsF, &dpF, &kopfF, &fnF, &srF, &laF,
                   &abF, &cbF, &faF, &gkF, &baF, &iiF, &adF, &fhF, &wdF, &nsoF, &nzsF, &nzvF,
                   &nzwF, &nbeF, &eiF, &reF})
    *p = nullptr;
  LStr = MindestensString = HoechstensString = hilfeDATEINAME = hilfeSchluessel = nullptr;
  MitZellbelegung = 1;
  enableCTL_COLOR = 1;
  enablePreisEingabe = 0;
  LernProgrammEingefuegt = 0;
  tkProfi = 0;
  siHooks = simplexHooksTyp{};
  siOptionen = simplexOptionenTyp{};
}

class Umgebung : public ::testing::Test {
 protected:
  void SetUp() override {
    root = qvtest::installationAnlegen("kornat_");
    // The files a module creates once per run are created anew for each
    // test, whatever ran before it in this process.
    mbCreateZaehlerZuruecksetzen();
    adCreateZaehlerZuruecksetzen();
    reCreateZaehlerZuruecksetzen();
    srCreateZaehlerZuruecksetzen();
    programmZuruecksetzen();
    gdi::clearRecordedJobs();
  }
  void TearDown() override {
    if (spM.lpsp1 != nullptr) freeGlobVar(0);
    spM = btrFMarg{};
    qvwin::resetModel();
    UnregisterClass("KORNAT", 0);
    programmZuruecksetzen();
    fs::remove_all(root);
  }

  void winIni(const std::string& inhalt) { std::ofstream(root / "win.ini") << inhalt; }
  std::string winIniText() {
    std::ifstream in(root / "win.ini");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The program as WinMain sets it up, without the message loop.
  void programmStarten() {
    hInst = qvModuleInstance("KORNAT");
    kornatRessourcen(hInst);
    ASSERT_EQ(nCwRegisterClasses(), 0);
    hWndMain = CreateWindow("KORNAT", "Talven Kordas", WS_CAPTION | WS_THICKFRAME, 0, 0, 640,
                            440, 0, 0, hInst, nullptr);
    ASSERT_NE(hWndMain, 0u);
    ShowWindow(hWndMain, SW_SHOWMAXIMIZED);
    initGlobVar(hWndMain);
  }

  // ---- the settings file, through a pool of the test's own ----
  template <typename F>
  void mitIni(F f) {
    const std::int16_t sofort = initErrSofort(0);  // creating the file is no failure
    spTyp* speicher = initBtrvSpeicher1(500);
    btrFMarg pool{nullptr, nullptr, speicher, 3};
    LPBTR datei = QVDBCALL(QVDB_INI, 0, nullptr, "dat\\", &pool);
    ASSERT_EQ(qvdbBtrvStatus(), 0);
    f(datei);
    while (datei->geoeffnet > 0) bClose2(datei);
    freeBtrvSpeicher1(speicher);
    initErrSofort(sofort);
  }
  void einstellungSchreiben(std::int16_t id, double wert) {
    mitIni([&](LPBTR datei) {
      iiTyp satz{id, wert};
      char schluessel[256] = {};
      datei->DBufLen = sizeof satz;
      ASSERT_EQ(BTRV(B_INSERT, datei, &satz, schluessel, 0), 0);
    });
  }
  // Every record of the file, by identifier, in physical order.
  std::vector<iiTyp> einstellungen() {
    std::vector<iiTyp> alle;
    mitIni([&](LPBTR datei) {
      iiTyp satz{};
      char schluessel[256] = {};
      datei->DBufLen = sizeof satz;
      std::int16_t st = BTRV(B_STEP_FIRST, datei, &satz, schluessel, 0);
      while (st == 0) {
        alle.push_back(satz);
        datei->DBufLen = sizeof satz;
        st = BTRV(B_STEP_NEXT, datei, &satz, schluessel, 0);
      }
    });
    return alle;
  }
  std::map<int, double> einstellungenNachId() {
    std::map<int, double> m;
    for (const iiTyp& s : einstellungen()) m[s.iiKey] = s.iiWert;
    return m;
  }

  static const std::vector<qvwin::BoxEntry>& boxen() { return qvwin::boxLog(); }
  // The boxes shown, for the message of a failed check.
  static std::string boxenText() {
    std::string t;
    for (const qvwin::BoxEntry& b : boxen()) t += "[" + b.caption + "] " + b.text + "\n";
    return t;
  }

  fs::path root;
};

// The texts of a menu, a popup as its text, a separator as "-".
inline std::vector<std::string> menueTexte(HMENU m) {
  std::vector<std::string> out;
  for (int i = 0; i < GetMenuItemCount(m); ++i) {
    char buf[80] = {};
    GetMenuString(m, static_cast<UINT>(i), buf, sizeof buf, MF_BYPOSITION);
    const UINT st = GetMenuState(m, static_cast<UINT>(i), MF_BYPOSITION);
    out.push_back(!(st & MF_POPUP) && (st & MF_SEPARATOR) ? "-" : buf);
  }
  return out;
}

}  // namespace kornattest

#pragma GCC visibility pop
