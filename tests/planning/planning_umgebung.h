// Shared set-up of the planning tests: a scratch installation with an empty
// data folder, a pool of file objects, a file table, a window to own boxes
// and lists, and small record builders for the planning master data.
#pragma once
#include "db/qv_db.h"
#include "common/allg1.h"
#include "plandata/dpl_allg.h"
#include "platform/rm/btrcall.h"
#include "platform/win/model.h"
#include "platform/win/win.h"
#include "tests/support/installation.h"
#include "tool/feldtext.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#pragma GCC visibility push(hidden)

namespace plantest {

namespace fs = std::filesystem;

// Gives each planning test its own scratch folder, file table and window, and removes the folder
// afterwards. Umgebung opens the planning files into the slots of one fTyp; the insert helpers
// write through those same slots, and the code under test is handed the table itself. A derived
// SetUp has to run the one here first, since inserting needs an open file and the controls need
// the window.
inline LRESULT fensterProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  return DefWindowProc(h, m, w, l);
}

// The table slot of a planning file code.
inline LPBTR& slot(fTyp& t, std::int16_t code) {
  // The result is a reference, so oeffne can store the opened file object in the table. A further
  // file code needs its own case: codes not listed share itF and would overwrite each other there.
  switch (code) {
    case QVDB_CBED: return t.cbF;
    case QVDB_FHIER: return t.fhF;
    case QVDB_FRUCHTAR: return t.faF;
    case QVDB_FNAME: return t.fnF;
    case QVDB_GEHKL: return t.gkF;
    case QVDB_NSOLL: return t.nsoF;
    case QVDB_RX_NZUSC: return t.nzsF;
    case QVDB_RX_NZUVF: return t.nzvF;
    case QVDB_RX_NWIDU: return t.nzwF;
    case QVDB_WIDUE: return t.wdF;
    case QVDB_RX_NBED: return t.nbeF;
    case QVDB_BODART: return t.baF;
    case QVDB_NAHRSTFF: return t.naF;
    case QVDB_INI: return t.iiF;
    case QVDB_KOPF: return t.kopfF;
    default: return t.itF;
  }
}

inline constexpr std::int16_t kPlanDateien[] = {
    QVDB_CBED,     QVDB_FHIER,    QVDB_FRUCHTAR, QVDB_FNAME,  QVDB_GEHKL,   QVDB_NSOLL,
    QVDB_RX_NZUSC, QVDB_RX_NZUVF, QVDB_RX_NWIDU, QVDB_WIDUE,  QVDB_RX_NBED, QVDB_BODART};

class Umgebung : public ::testing::Test {
 protected:
  void SetUp() override {
    root = qvtest::installationAnlegen("qvplan_");
    spM = btrFMarg{nullptr, nullptr, initBtrvSpeicher1(4000), 3};
    textInFeld(datPfad, "dat\\");
    tabelle = fTyp{};
    // A window class belongs to the process, while SetUp runs again for each test. The static flag
    // keeps the class from being registered twice, and a failed attempt is repeated by the next
    // test.
    static bool registriert = false;
    if (!registriert) {
      WNDCLASS wc{};
      wc.lpfnWndProc = fensterProc;
      wc.lpszClassName = "PLANTEST";
      registriert = RegisterClass(&wc);
    }
    fenster = CreateWindow("PLANTEST", "Test", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, 0, 0, 0,
                           nullptr);
    tabelle.hWndMain = fenster;
    tabelle.prog = 3;
    // Every planning file open (created empty) for the whole test.
    for (std::int16_t c : kPlanDateien) oeffne(c);
  }
  void TearDown() override {
    freeGlobVar(0);
    qvwin::resetModel();
    fs::remove_all(root);
  }

  // Passes the slot's present pointer in and stores the returned one. A bad status is recorded
  // without ending the test, which is why einfuegen checks the slot for null before it writes.
  LPBTR oeffne(std::int16_t code) {
    LPBTR& s = slot(tabelle, code);
    s = QVDBCALL(code, 0, s, datPfad, &spM);
    EXPECT_EQ(qvdbBtrvStatus(), 0) << "code " << code;
    return s;
  }

  // A record written straight through the file's open object.
  template <typename Satz>
  void einfuegen(std::int16_t code, const Satz& satz) {
    LPBTR f = slot(tabelle, code);
    ASSERT_NE(f, nullptr);
    Satz s = satz;
    char k[256] = {};
    f->DBufLen = sizeof s;
    ASSERT_EQ(BTRV(B_INSERT, f, &s, k, 0), 0) << "code " << code;
  }

  // ---- record builders ----
  void kante(const char* oben, const char* unten) {
    fhRecordTyp r{};
    textInFeld(r.faKey, oben);
    textInFeld(r.faUnterKey, unten);
    einfuegen(QVDB_FHIER, r);
  }
  void name(const char* key, const char* n) {
    fnRecordTyp r{};
    textInFeld(r.faKey, key);
    textInFeld(r.faName, n);
    einfuegen(QVDB_FNAME, r);
  }
  // Returns the record without inserting it, unlike the builders around it, so that a test can set
  // yield or count first.
  faRecordTyp frucht(const char* key, const char* gruppe = "Ackerbau") {
    faRecordTyp r{};
    textInFeld(r.faKey, key);
    textInFeld(r.faGruppe, gruppe);
    textInFeld(r.faEinh, "dt");
    r.faAnz = 1;
    return r;
  }
  void kalkZeile(const char* boden, float ph, std::int16_t g, std::int16_t a) {
    cbRecordTyp r{};
    textInFeld(r.cbBa, boden);
    r.cbPh = ph;
    r.cbG = g;
    r.cbA = a;
    einfuegen(QVDB_CBED, r);
  }

  // ---- list controls of the test window ----
  HWND control(const char* klasse, int id, DWORD stil = 0) {
    // For a child window the menu argument carries the control id, by which SendDlgItemMessage
    // finds it later.
    return CreateWindow(klasse, "", WS_CHILD | stil, 0, 0, 100, 20, fenster,
                        static_cast<HMENU>(id), 0, nullptr);
  }
  // The defaults read a list box; a combo box needs CB_GETCOUNT and CB_GETLBTEXT. The text message
  // takes no buffer size, so a row has to fit into 600 bytes with its null.
  std::vector<std::string> zeilenVon(int id, UINT countMsg = LB_GETCOUNT,
                                     UINT textMsg = LB_GETTEXT) {
    std::vector<std::string> r;
    LRESULT n = SendDlgItemMessage(fenster, id, countMsg, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      char text[600] = {};
      SendDlgItemMessage(fenster, id, textMsg, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(text));
      r.emplace_back(text);
    }
    return r;
  }
  static const std::vector<qvwin::BoxEntry>& boxen() { return qvwin::boxLog(); }

  fs::path root;
  fTyp tabelle{};
  HWND fenster = 0;
};

// Reads up to the first empty key or to kap, whichever comes first; a key behind a gap would not
// show up.
inline std::vector<std::string> schluessel(const KEYTYP* liste, int kap) {
  std::vector<std::string> r;
  for (int i = 0; i < kap && liste[i].key[0] != '\0'; ++i) r.push_back(keyText(liste[i]));
  return r;
}

}  // namespace plantest

#pragma GCC visibility pop
