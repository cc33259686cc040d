// The road of a planned order in the mixing program: the recipe dialog's
// "&Planen" with a customer's field, a rotation and a manure, the nitrogen
// target, "&Ende" carrying the demand into the nutrient block, "&Rechnen"
// computing the blend for it, and the mixing order and delivery note.
#include "mix/kornat.h"
#include "planning/dpl_kontext.h"
#include "platform/gdi/recording.h"
#include "tests/mix/test_restr_umgebung.h"
#include "tests/planning/plan_daten.h"

#include <algorithm>
#include <fstream>

namespace rezepttest {
namespace {

using qvwin::Dialog;
using qvwin::ScriptedUser;

// Plays a user through the recipe dialog, the planning dialog it opens and, inside that, the
// nitrogen dialog, then checks the recipe's nutrient block and the recorded print jobs. PlanWeg
// prepares customer, master data and print settings; plan() types in the rotation and the manure.
// Each dialog's handler is registered with ScriptedUser before the click that opens the dialog, so
// the handlers nest as the dialogs do. Plan results pass through the global planung, which is
// cleared before and after each test.
std::vector<std::string> texte(const gdi::RecordedJob& j) {
  std::vector<std::string> t;
  for (const auto& p : j.pages)
    for (const auto& i : p.texts()) t.push_back(i.text);
  return t;
}
// Compares whole text items, not parts, so number and field name on the mixing order have to come
// as one item with exactly these blanks.
bool hat(const std::vector<std::string>& t, const std::string& s) {
  return std::find(t.begin(), t.end(), s) != t.end();
}

class PlanWeg : public Umgebung {
 protected:
  void SetUp() override {
    Umgebung::SetUp();
    std::ofstream(root / "win.ini") << "[windows]\ndevice=Aufzeichnung,REC,NUL:\n";
    starten();
    kundenAnlegen({adresse("Hofgut Lindenau", "4711", "Lindenallee 3", "37127 Dransfeld")});
    // The planning master data, written through a pool of the test's own.
    spTyp* speicher = initBtrvSpeicher1(500);
    btrFMarg pool{nullptr, nullptr, speicher, 3};
    plantest::planStammdaten([&pool](std::int16_t code, const void* satz, std::uint16_t laenge) {
      LPBTR f = QVDBCALL(code, 0, nullptr, "dat\\", &pool);
      ASSERT_EQ(qvdbBtrvStatus(), 0) << code;
      // The record arrives as const, while BTRV takes a writable buffer; it therefore gets a copy.
      // DBufLen has to hold the record's length before the insert.
      std::vector<char> kopie(static_cast<const char*>(satz),
                              static_cast<const char*>(satz) + laenge);
      char k[256] = {};
      f->DBufLen = laenge;
      EXPECT_EQ(BTRV(B_INSERT, f, kopie.data(), k, 0), 0) << code;
    });
    // Closed after the last insert and before a test's dialogs work with the same data.
    qvtest::poolSchliessen(pool, speicher);
    ersteZeile = 2;
    ersteSpalte = 5;
    letzteSpalte = 75;
    letzteZeile = 62;
    wbglSeitenumbruch = 50;
    letzteSpalteWa = 60;
    angezeigtZelle = angezeigtDuenger = angezeigtMengeKg = angezeigtMengeProz = 1;
    gdi::clearRecordedJobs();
    planung = planungKontextTyp{};
  }
  void TearDown() override {
    planung = planungKontextTyp{};
    Umgebung::TearDown();
  }

  // Each row goes through the same controls, so the click has to follow the five inputs before the
  // next row overwrites them.
  static void zeileFf(Dialog& d, const char* pos, const char* frucht, const char* ertrag,
                      const char* g1, const char* g2) {
    EXPECT_TRUE(d.pick(1643, pos));
    EXPECT_TRUE(d.pick(1611, frucht)) << frucht;
    EXPECT_TRUE(d.type(1620, ertrag));
    EXPECT_TRUE(d.pick(1635, g1));
    EXPECT_TRUE(d.pick(1642, g2));
    EXPECT_TRUE(d.click(1603));
  }
  // Winter wheat after sugar beet with peas, 20 cbm of cattle slurry.
  static void plan(Dialog& p) {
    EXPECT_TRUE(p.pick(1614, "LS"));
    EXPECT_TRUE(p.type(1615, "6,5"));
    EXPECT_TRUE(p.type(1655, "12"));
    EXPECT_TRUE(p.pick(1654, "mittel"));
    zeileFf(p, " 5 VF (-1)", "Zuckerrüben", "600", "ja", "nein");
    zeileFf(p, " 6 ZF (-1)", "Erbsen", "25", "nein", "nein");
    zeileFf(p, " 7 HF ( 0)", "Winterweizen", "85", "ja", "nein");
    EXPECT_TRUE(p.pick(1609, "Rindergülle"));
    EXPECT_TRUE(p.type(1612, "20"));
    EXPECT_TRUE(p.type(1613, "6"));
    EXPECT_TRUE(p.pick(1616, "Sep."));
    EXPECT_TRUE(p.click(1621));
  }
  // The three lists run in parallel, one index per nutrient. Rows without a restriction word are
  // left out, so size() counts the restrictions set.
  static std::map<std::string, std::pair<std::string, std::string>> naehrstoffBlock(Dialog& d) {
    std::map<std::string, std::pair<std::string, std::string>> r;
    const auto n = d.rows(ID_RESN_NA), w = d.rows(ID_RESN_NA_ZE), m = d.rows(ID_RESN_NA_MEN);
    for (std::size_t i = 0; i < n.size(); ++i)
      if (!w[i].empty()) r[n[i]] = {w[i], m[i]};
    return r;
  }
};

TEST_F(PlanWeg, VomPlanZurMischungUndDenPapieren) {
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    EXPECT_FALSE(d.enabled(ID_RESN_PLANEN));
    d.pick(ID_AD_NAME, 0);
    EXPECT_TRUE(d.enabled(ID_RESN_PLANEN));
    d.type(ID_RESN_SCHLAG, "Am Lindenhof");
    d.type(ID_RESN_SNR, "0815");
    // Registered ahead of the click on ID_RESN_PLANEN, which returns only when the planning dialog
    // has ended.
    user.onDialog(1600, [&](Dialog& p) {
      EXPECT_EQ(p.text(1640), "Am Lindenhof");
      EXPECT_EQ(p.text(1641), "0815");
      plan(p);
      user.onDialog(3600, [&](Dialog& n) {
        EXPECT_EQ(n.text(3640), "67");
        n.click(3687);  // take the first dose over
        n.click(3686);
      });
      p.click(1618);
      // Changed inside the plan to show the way back: the recipe has to show 0816 afterwards, and
      // the mixing order prints it.
      p.type(1641, "0816");
      p.click(1652);  // the long print
      p.click(IDOK);
    });
    d.click(ID_RESN_PLANEN);
    EXPECT_EQ(d.text(ID_RESN_SNR), "0816");
    // The nitrogen recommendation and the corrected demand of the wheat.
    const auto block = naehrstoffBlock(d);
    const dplFruchtTyp& hf = planung.dpl.dplFrucht[planung.dpl.dplNrHf];
    ASSERT_EQ(block.count("N"), 1u);
    EXPECT_EQ(block.at("N"), (std::pair<std::string, std::string>{"mindestens", "    67.00"}));
    char t[32] = {};
    DoubleToText(hf.dplNsEntzug[2].bedarfSummeKorrigiert, t, 2, sizeof t);
    std::string k(t);
    ASSERT_EQ(block.count("K2O"), 1u);
    // Amounts are right-aligned to nine characters: "67.00" gets four blanks in front. The text
    // may not be longer than nine, as the subtraction is unsigned.
    EXPECT_EQ(block.at("K2O").second, std::string(9 - k.size(), ' ') + k);
    EXPECT_EQ(block.size(), 4u);
    user.onDialog(900, [&](Dialog& e) {
      e.type(ID_ERG_CHARGE, "4");
      e.click(ID_ERG_SICHERN);
      e.click(ID_ERG_PAPIERE);
      e.click(ID_ERG_ENDE);
    });
    d.click(ID_RESN_RECHNEN);
    d.click(ID_RESN_ENDE);
  });
  EXPECT_EQ(boxTexte(), std::vector<std::string>{});
  const auto jobs = gdi::recordedJobs();
  // One job from the long print inside the plan, then two from ID_ERG_PAPIERE, in the order of the
  // clicks.
  ASSERT_EQ(jobs.size(), 3u);
  EXPECT_EQ(jobs[0].name, "rx_dpErg");
  const auto plan = texte(jobs[0]);
  for (const char* s : {"Kd.Nr.: 4711", "Hofgut Lindenau", "Lindenallee 3", "37127 Dransfeld",
                        "Leguminosen als Zwischenfrucht", "Stickstoff [kg/ha]:", "1. Gabe",
                        "Kalkdüngung"})
    EXPECT_TRUE(hat(plan, s)) << s;
  EXPECT_EQ(jobs[1].name, "mi_auftr");
  EXPECT_EQ(jobs[2].name, "mi_wbegl");
  const auto auftrag = texte(jobs[1]);
  EXPECT_TRUE(hat(auftrag, "Kd.Nr.: 4711"));
  EXPECT_TRUE(hat(auftrag, "0816        Am Lindenhof"));
}

// "Abbruch" carries nothing into the recipe.
TEST_F(PlanWeg, AbbruchLaesstDasRezept) {
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    d.pick(ID_AD_NAME, 0);
    // Entered by hand as a probe: a plan that came through would add nutrients or replace the 50.
    restriktion(user, d, ID_RESN_NA, "P2O5", "50");
    user.onDialog(1600, [&](Dialog& p) {
      plan(p);
      p.click(IDCANCEL);
    });
    d.click(ID_RESN_PLANEN);
    const auto block = naehrstoffBlock(d);
    ASSERT_EQ(block.size(), 1u);
    EXPECT_EQ(block.at("P2O5"), (std::pair<std::string, std::string>{"mindestens", "    50.00"}));
    d.click(ID_RESN_ENDE);
  });
}

}  // namespace
}  // namespace rezepttest
