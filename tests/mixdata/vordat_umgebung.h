// Set-up of the tests of the mixing master-data library: a scratch
// installation with the sample master data, a file table as the mixing
// program hands it over (every object made, every file closed), the
// library initialised, and readers of the records as the files hold them.
#pragma once
#include "db/qv_db.h"
#include "common/allg1.h"
#include "db/mixrecords.h"
#include "mixdata/stammdaten/stammdaten.h"
#include "mixdata/vordat.h"
#include "platform/rm/btrcall.h"
#include "platform/win/model.h"
#include "tests/support/installation.h"
#include "tests/support/scripted_user.h"
#include "tool/feldtext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#pragma GCC visibility push(hidden)

namespace vdtest {

namespace fs = std::filesystem;
using qvwin::Dialog;
using qvwin::ScriptedUser;

class Umgebung : public ::testing::Test {
 protected:
  void SetUp() override {
    root = qvtest::installationAnlegen("vordat_");
    ASSERT_EQ(qvStammdaten::baueStammdaten("dat\\"), 0);
    speicher = initBtrvSpeicher1(500);
    pool = btrFMarg{nullptr, nullptr, speicher, 3};
    tabelle = fTyp{};
    const struct {
      std::int16_t code;
      LPBTR fTyp::*feld;
    } dateien[] = {{QVDB_NAHRSTFF, &fTyp::naF}, {QVDB_KOMPNNTN, &fTyp::komF},
                   {QVDB_DUENGEMI, &fTyp::dumF}, {QVDB_LAGER, &fTyp::laF},
                   {QVDB_ZELLBEL, &fTyp::zeF},  {QVDB_MI_EICH, &fTyp::eiF},
                   {QVDB_DEKLN, &fTyp::dnF},    {QVDB_DEKLS, &fTyp::dsF},
                   {QVDB_DEKLP, &fTyp::dpF},    {QVDB_KOPF, &fTyp::kopfF},
                   {QVDB_INI, &fTyp::iiF},      {QVDB_TEXTE, &fTyp::itF}};
    for (const auto& d : dateien) {
      LPBTR f = QVDBCALL(d.code, 0, nullptr, "dat\\", &pool);
      ASSERT_EQ(qvdbBtrvStatus(), 0) << d.code;
      while (f->geoeffnet > 0) bClose2(f);
      tabelle.*d.feld = f;
    }
    static char hilfe[] = "KORNAT.HLP";
    tabelle.hilfeFile = hilfe;
    tabelle.prog = 3;
    qvwin::clearLogs();
    MDINIT(0, 0, "", "pfadtk", &tabelle);
  }
  void TearDown() override {
    qvtest::poolSchliessen(pool, speicher);
    qvwin::resetModel();
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // The command's dialog, run by `h`.
  void befehl(ScriptedUser& user, std::int16_t cmd, int dialog, ScriptedUser::Handler h) {
    user.onDialog(dialog, std::move(h));
    MDCALL(0, cmd, &tabelle);
  }

  // The access words are set; the next protected action asks for them.
  void zugangEinrichten() { ASSERT_TRUE(qvSetzeZugang("Kali", "Harn")); }
  static void zugangGeben(ScriptedUser& user) {
    user.onDialog(20300, [](Dialog& p) {
      p.type(20304, "Kali");
      p.type(20303, "Harn");
      p.click(20305);
    });
  }

  // Every record of the file of `feld`, in the order of key `key` (physical
  // order for -1), read through the record manager.
  template <typename T>
  std::vector<T> alle(LPBTR fTyp::*feld, int key = 0) {
    LPBTR f = tabelle.*feld;
    std::vector<T> out;
    EXPECT_EQ(bOpen2(f), 0);
    T satz{};
    char k[256] = {};
    const bool schritt = key < 0;
    const std::int16_t nr = static_cast<std::int16_t>(schritt ? 0 : key);
    f->DBufLen = sizeof(T);
    std::int16_t st = BTRV(schritt ? B_STEP_FIRST : B_GET_FIRST, f, &satz, k, nr);
    while (st == 0) {
      out.push_back(satz);
      satz = T{};
      f->DBufLen = sizeof(T);
      st = BTRV(schritt ? B_STEP_NEXT : B_GET_NEXT, f, &satz, k, nr);
    }
    EXPECT_EQ(st, 9);
    bClose2(f);
    return out;
  }
  template <typename T>
  void einfuegen(LPBTR fTyp::*feld, const T& satz) {
    LPBTR f = tabelle.*feld;
    ASSERT_EQ(bOpen2(f), 0);
    T s = satz;
    char k[256] = {};
    f->DBufLen = sizeof(T);
    EXPECT_EQ(BTRV(B_INSERT, f, &s, k, 0), 0);
    bClose2(f);
  }

  std::vector<dumRecordTyp> duenger() { return alle<dumRecordTyp>(&fTyp::dumF); }
  bool dumLesen(const std::string& name, dumRecordTyp& d) {
    for (const dumRecordTyp& r : duenger())
      if (feldText(r.dumName) == name) {
        d = r;
        return true;
      }
    return false;
  }

  static const std::vector<qvwin::BoxEntry>& boxen() { return qvwin::boxLog(); }
  static std::string boxenText() {
    std::string t;
    for (const qvwin::BoxEntry& b : boxen()) t += "[" + b.caption + "] " + b.text + "\n";
    return t;
  }
  // Texts of the boxes shown since the last clear.
  static std::vector<std::string> boxTexte() {
    std::vector<std::string> t;
    for (const qvwin::BoxEntry& b : boxen()) t.push_back(b.text);
    return t;
  }

  fs::path root;
  spTyp* speicher = nullptr;
  btrFMarg pool{};
  fTyp tabelle{};
};

}  // namespace vdtest

#pragma GCC visibility pop
