// A scratch installation with the sample master data of both areas, a file
// table as the mixing program hands it to the planning master-data library,
// the library initialised, and reading the records back.
#pragma once
#include "db/qv_db.h"
#include "common/allg1.h"
#include "plandata/feldat.h"
#include "plandata/records.h"
#include "plandata/stammdaten/planstammdaten.h"
#include "tests/fixtures/stammdaten.h"
#include "tests/support/installation.h"
#include "tests/support/scripted_user.h"
#include "tool/feldtext.h"
#include "tool/qv_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace feldattest {

// The texts of the boxes shown.
inline std::vector<std::string> texte(const qvwin::ScriptedUser& u) {
  std::vector<std::string> t;
  for (const auto& b : u.boxes()) t.push_back(b.text);
  return t;
}

class Umgebung : public ::testing::Test {
 protected:
  void SetUp() override {
    root = qvtest::installationAnlegen("qvfeld_");
    ASSERT_EQ(qvFixtures::baueStammdaten("dat\\"), 0);
    ASSERT_EQ(qvFixtures::baueEinstellungen("dat\\"), 0);
    qvdbCreateZaehlerZuruecksetzen();
    ASSERT_EQ(qvPlanStammdaten::bauePlanStammdaten("dat\\"), 0);
    speicher = initBtrvSpeicher1(2000);
    pool = btrFMarg{nullptr, nullptr, speicher, 3};
    f1 = fTyp{};
    struct Slot {
      LPBTR fTyp::*slot;
      std::int16_t code;
    };
    for (Slot s : {Slot{&fTyp::fnF, QVDB_FNAME}, {&fTyp::fhF, QVDB_FHIER},
                   {&fTyp::faF, QVDB_FRUCHTAR}, {&fTyp::naF, QVDB_NAHRSTFF},
                   {&fTyp::komF, QVDB_KOMPNNTN}, {&fTyp::baF, QVDB_BODART},
                   {&fTyp::gkF, QVDB_GEHKL}, {&fTyp::cbF, QVDB_CBED}, {&fTyp::wdF, QVDB_WIDUE},
                   {&fTyp::nsoF, QVDB_NSOLL}, {&fTyp::nzsF, QVDB_RX_NZUSC},
                   {&fTyp::nzvF, QVDB_RX_NZUVF}, {&fTyp::nzwF, QVDB_RX_NWIDU},
                   {&fTyp::nbeF, QVDB_RX_NBED}, {&fTyp::iiF, QVDB_INI}}) {
      f1.*(s.slot) = QVDBCALL(s.code, 0, nullptr, "dat\\", &pool);
      ASSERT_NE(f1.*(s.slot), nullptr);
      bClose2(f1.*(s.slot));
    }
    static char hilfe[] = "KORNAT.HLP";
    f1.hilfeFile = hilfe;
    DDINIT(0, 0, "", "pfadtk", &f1);
  }
  void TearDown() override {
    qvtest::poolSchliessen(pool, speicher);
    std::filesystem::remove_all(root);
  }

  // Every record of a file in the order of key `nr`.
  template <typename R>
  std::vector<R> alle(LPBTR f, int nr = 0) {
    bOpen2(f);
    std::vector<R> v;
    R r{};
    char key[256] = {};
    f->DBufLen = sizeof r;
    std::int16_t st = BTRV(B_GET_FIRST, f, &r, key, static_cast<std::int16_t>(nr));
    while (st == 0) {
      v.push_back(r);
      f->DBufLen = sizeof r;
      st = BTRV(B_GET_NEXT, f, &r, key, static_cast<std::int16_t>(nr));
    }
    f->DBufLen = f->DBufLenMerk;
    bClose2(f);
    EXPECT_EQ(st, 9);
    return v;
  }

  // The access words set and granted once, in the dialog that asks for them.
  void zugangErteilen(qvwin::ScriptedUser& user) {
    ASSERT_TRUE(qvSetzeZugang("Kali", "Harn"));
    user.onDialog(20300, [](qvwin::Dialog& p) {
      p.type(20304, "Kali");
      p.type(20303, "Harn");
      p.click(20305);
    });
    user.answerBox(IDOK);  // "Zugangsberechtigung wurde erteilt."
  }

  // The bytes of every record of a file, to see that nothing was written.
  template <typename R>
  std::string bytes(LPBTR f) {
    std::string b;
    for (const R& r : alle<R>(f)) b.append(reinterpret_cast<const char*>(&r), sizeof r);
    return b;
  }

  // One bad input: typed into a control, then the save clicked.
  struct Falsch {
    int id;
    std::string text;
    std::string box;  // the first box it gets
  };
  // Each case in a dialog of its own: vorbereiten chooses the record, the
  // text is typed, the save clicked; exactly the expected box shows and the
  // file keeps every byte.
  template <typename R>
  void falscheEingaben(std::int16_t befehl, int dialog, int sichernId, int endeId, LPBTR f,
                       bool zugang, const std::function<void(qvwin::Dialog&)>& vorbereiten,
                       const std::vector<Falsch>& faelle) {
    qvwin::ScriptedUser user;
    if (zugang) {
      zugangErteilen(user);
      user.onDialog(dialog, [&](qvwin::Dialog& d) {
        d.click(sichernId);  // empty form: only to take the grant
        d.click(endeId);
      });
      user.answerBoxes([](const qvwin::BoxEntry&) { return IDOK; });
      DDCALL(0, befehl, &f1);
    }
    user.answerBoxes([](const qvwin::BoxEntry&) { return IDOK; });
    const std::string vorher = bytes<R>(f);
    for (const Falsch& c : faelle) {
      user.clearLog();
      user.onDialog(dialog, [&](qvwin::Dialog& d) {
        vorbereiten(d);
        d.type(c.id, c.text);
        d.click(sichernId);
        d.click(endeId);
      });
      DDCALL(0, befehl, &f1);
      // An over-long text is told while typing; the rest is refused on saving.
      std::vector<std::string> t = texte(user);
      ASSERT_FALSE(t.empty()) << c.id << " \"" << c.text << "\"";
      EXPECT_EQ(t[0], c.box) << c.id << " \"" << c.text << "\"";
      EXPECT_EQ(bytes<R>(f), vorher) << c.id << " \"" << c.text << "\"";
    }
  }

  std::filesystem::path root;
  spTyp* speicher = nullptr;
  btrFMarg pool{};
  fTyp f1{};
};

}  // namespace feldattest
