// Shared set-up of the tests of the recipe road (addresses, recipe dialog,
// results, stored recipes and offers): a scratch installation with the
// sample master data, the program started without its message loop, a
// scripted user, a fixed clock, and direct access to the data files.
#pragma once
#include "db/qv_db.h"
#include "mix/kornat.h"
#include "mix/kornat_ids.h"
#include "mix/mi_adr.h"
#include "mix/mi_erg.h"
#include "mix/mi_ini.h"
#include "mix/mi_mb.h"
#include "mix/mi_re.h"
#include "mix/mi_resn.h"
#include "mix/mi_ress.h"
#include "mix/mi_simp.h"
#include "mix/mi_stare.h"
#include "mix/simplex.h"
#include "db/mixrecords.h"
#include "platform/dos/dos.h"
#include "platform/rm/btrcall.h"
#include "platform/win/model.h"
#include "platform/win/resource.h"
#include "tests/fixtures/stammdaten.h"
#include "tests/support/installation.h"
#include "tests/support/scripted_user.h"
#include "tool/feldtext.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#pragma GCC visibility push(hidden)

namespace rezepttest {

namespace fs = std::filesystem;

// Direct access to one data file through a pool of the test's own.
class Datei {
 public:
  Datei(std::int16_t code, const char* name = nullptr, std::uint16_t laenge = 0) {
    speicher_ = initBtrvSpeicher1(500);
    pool_ = btrFMarg{nullptr, nullptr, speicher_, 3};
    if (name == nullptr) {
      f_ = QVDBCALL(code, 0, nullptr, "dat\\", &pool_);
      status_ = qvdbBtrvStatus();
    } else {
      f_ = initBtrvFile2(0, name, laenge, "dat\\", &pool_);
      status_ = bOpen2(f_);
    }
  }
  ~Datei() {
    if (f_ != nullptr)
      while (f_->geoeffnet > 0) bClose2(f_);
    freeBtrvSpeicher1(speicher_);
  }
  std::int16_t status() const { return status_; }

  template <typename Satz>
  std::int16_t einfuegen(Satz satz) {
    f_->DBufLen = sizeof satz;
    return BTRV(B_INSERT, f_, &satz, f_->KeyBuf, 0);
  }
  // Every record in physical order.
  template <typename Satz>
  std::vector<Satz> alle() {
    std::vector<Satz> saetze;
    Satz s{};
    char k[256] = {};
    f_->DBufLen = sizeof s;
    std::int16_t st = BTRV(B_STEP_FIRST, f_, &s, k, 0);
    while (st == 0) {
      saetze.push_back(s);
      s = Satz{};
      f_->DBufLen = sizeof s;
      st = BTRV(B_STEP_NEXT, f_, &s, k, 0);
    }
    return saetze;
  }
  // Replaces the record found by `finden` (step order) with `neu`.
  template <typename Satz, typename F>
  std::int16_t aendern(F finden, const Satz& neu) {
    Satz s{};
    char k[256] = {};
    f_->DBufLen = sizeof s;
    std::int16_t st = BTRV(B_STEP_FIRST, f_, &s, k, 0);
    while (st == 0 && !finden(s)) {
      f_->DBufLen = sizeof s;
      st = BTRV(B_STEP_NEXT, f_, &s, k, 0);
    }
    if (st != 0) return st;
    Satz kopie = neu;
    f_->DBufLen = sizeof kopie;
    return BTRV(B_UPDATE, f_, &kopie, k, 0);
  }
  // Deletes the first record found by `finden` (step order).
  template <typename Satz, typename F>
  std::int16_t loeschen(F finden) {
    Satz s{};
    char k[256] = {};
    f_->DBufLen = sizeof s;
    std::int16_t st = BTRV(B_STEP_FIRST, f_, &s, k, 0);
    while (st == 0 && !finden(s)) {
      f_->DBufLen = sizeof s;
      st = BTRV(B_STEP_NEXT, f_, &s, k, 0);
    }
    if (st != 0) return st;
    return BTRV(B_DELETE, f_, &s, k, 0);
  }

 private:
  spTyp* speicher_ = nullptr;
  btrFMarg pool_{};
  LPBTR f_ = nullptr;
  std::int16_t status_ = 0;
};

inline adresseTyp adresse(const char* name, const char* nr, const char* strasse, const char* ort) {
  adresseTyp a{};
  textInFeld(a.adName, name);
  textInFeld(a.adKdNr, nr);
  textInFeld(a.adStrasse, strasse);
  textInFeld(a.adOrt, ort);
  return a;
}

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
  adV1F = nullptr;
  LStr = MindestensString = HoechstensString = hilfeDATEINAME = hilfeSchluessel = nullptr;
  MitZellbelegung = 1;
  enableCTL_COLOR = 1;
  tkProfi = 0;
  drehzahlMax = durchflussMax = 0;
  siHooks = simplexHooksTyp{};
  siOptionen = simplexOptionenTyp{};
  resn = resnZustandTyp{};
  adRecord = adresseTyp{};
  kunde = adresseTyp{};
  reRecord = reTyp{};
  erg = ergebnisTyp{};
}

class Umgebung : public ::testing::Test {
 protected:
  void SetUp() override {
    // Immediate error display off as during the program's start: failures
    // are reported by their callers.
    root = qvtest::installationAnlegen("rezept_");
    mbCreateZaehlerZuruecksetzen();
    adCreateZaehlerZuruecksetzen();
    reCreateZaehlerZuruecksetzen();
    srCreateZaehlerZuruecksetzen();
    programmZuruecksetzen();
    setzeUhr([this] { return uhr; });
  }
  void TearDown() override {
    setzeUhr(nullptr);
    if (spM.lpsp1 != nullptr) freeGlobVar(0);
    spM = btrFMarg{};
    qvwin::resetModel();
    UnregisterClass("KORNAT", 0);
    programmZuruecksetzen();
    fs::remove_all(root);
  }

  // The sample master data, then the program as WinMain sets it up (without
  // the message loop).
  void starten() {
    ASSERT_EQ(qvFixtures::baueStammdaten("dat\\"), 0);
    qvdbCreateZaehlerZuruecksetzen();
    hInst = qvModuleInstance("KORNAT");
    kornatRessourcen(hInst);
    ASSERT_EQ(nCwRegisterClasses(), 0);
    hWndMain = CreateWindow("KORNAT", "Talven Kordas", WS_CAPTION | WS_THICKFRAME, 0, 0, 1400,
                            1000, 0, 0, hInst, nullptr);
    ASSERT_NE(hWndMain, 0u);
    ShowWindow(hWndMain, SW_SHOWMAXIMIZED);
    initGlobVar(hWndMain);
    ASSERT_TRUE(IsWindow(hWndMain));
    qvwin::clearLogs();
  }

  // "&Mischen" / "&Rezept": the recipe dialog, run by `h`.
  void rezept(qvwin::ScriptedUser& user, qvwin::ScriptedUser::Handler h) {
    user.onDialog(DLG_REZEPT, std::move(h));
    SendMessage(hWndMain, WM_COMMAND, CM_REZEPT, 0);
  }

  // Customers in the address file, which the start has created.
  void kundenAnlegen(const std::vector<adresseTyp>& kunden) {
    Datei a(0, AD_DATEI, sizeof(adresseTyp));
    ASSERT_EQ(a.status(), 0);
    for (const adresseTyp& k : kunden) ASSERT_EQ(a.einfuegen(k), 0);
  }

  static const std::vector<qvwin::BoxEntry>& boxen() { return qvwin::boxLog(); }
  static std::vector<std::string> boxTexte() {
    std::vector<std::string> t;
    for (const auto& b : qvwin::boxLog()) t.push_back(b.caption + ": " + b.text);
    return t;
  }

  fs::path root;
  zeitpunktTyp uhr{1996, 3, 7, 14, 5, 9};
};

// Dialog helpers: the row of a list with exactly this text (-1: none), and
// a restriction entered through dialog 700.
inline int zeileVon(qvwin::Dialog& d, int id, const std::string& text) {
  const auto r = d.rows(id);
  for (std::size_t i = 0; i < r.size(); ++i)
    if (r[i] == text) return static_cast<int>(i);
  return -1;
}

inline void restriktion(qvwin::ScriptedUser& user, qvwin::Dialog& d, int liste,
                        const std::string& name, const std::string& menge,
                        bool hoechstens = false) {
  const int row = zeileVon(d, liste, name);
  ASSERT_GE(row, 0) << name;
  d.pick(liste, row);
  user.onDialog(DLG_RESTRIKTION, [=](qvwin::Dialog& r) {
    r.click(hoechstens ? ID_RESTR_HOECHSTENS : ID_RESTR_MINDESTENS);
    r.type(ID_RESTR_WERT, menge);
    r.click(ID_RESTR_ENDE);
  });
  d.click(ID_RESN_ERFASSEN);
}

}  // namespace rezepttest

#pragma GCC visibility pop
