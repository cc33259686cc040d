// The road of a new fertiliser through the program: named, given its
// contents and prices, calibrated and put into a cell through the master-data
// commands of the menu, then chosen by the recipe, mixed at speeds from its
// calibration, and declared on the delivery note under a type entered in the
// declaration dialog.
#include "tests/mix/test_restr_umgebung.h"

#include "mix/mi_erg.h"
#include "platform/gdi/recording.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace rezepttest {
namespace {

using qvwin::Dialog;
using qvwin::ScriptedUser;

class NeuesDuengemittel : public Umgebung {
 protected:
  void SetUp() override {
    Umgebung::SetUp();
    std::ofstream(root / "win.ini") << "[windows]\ndevice=Aufzeichnung,REC,NUL:\n";
    ASSERT_TRUE(qvSetzeZugang("Kali", "Harn"));
    starten();
    kundenAnlegen({adresse("Hofgut Lindenau", "4711", "Lindenallee 3", "37127 Dransfeld")});
    ersteZeile = 2;
    ersteSpalte = 5;
    letzteSpalte = 75;
    wbglSeitenumbruch = 50;
    letzteSpalteWa = 60;
    gdi::clearRecordedJobs();
  }
  void befehl(ScriptedUser& user, int cmd, int dialog, ScriptedUser::Handler h) {
    user.onDialog(dialog, std::move(h));
    SendMessage(hWndMain, WM_COMMAND, static_cast<WPARAM>(cmd), 0);
  }
};

TEST_F(NeuesDuengemittel, VomStammsatzBisZumWarenbegleitpapier) {
  ScriptedUser user;
  user.onDialog(20300, [](Dialog& p) {
    p.type(20304, "Kali");
    p.type(20303, "Harn");
    p.click(20305);
  });
  user.answerBoxes([](const qvwin::BoxEntry& b) {
    return b.caption == "Sicherhaitsabfrage" ? IDYES : IDOK;
  });
  // Named.
  befehl(user, 1420, 400, [](Dialog& d) {
    d.type(401, "ASS 26");
    d.click(406);
    d.click(408);
  });
  // Contents and prices.
  befehl(user, 1410, 500, [](Dialog& d) {
    d.pick(501, "ASS 26");
    d.pick(502, "Stickstoff");
    d.type(515, "26");
    d.click(324);
    d.pick(506, "Nitratstickstoff");
    d.type(507, "7");
    d.click(332);
    d.pick(506, "Ammoniumstickstoff");
    d.type(507, "19");
    d.click(332);
    d.pick(502, "Schwefel");
    d.type(515, "13");
    d.click(324);
    d.type(510, "20,5");
    d.type(521, "17");
    d.type(511, "1,1");
    d.click(305);
    d.click(334);
  });
  // Calibrated in the free cell 7 and put there.
  befehl(user, 1650, 20900, [](Dialog& d) {
    d.pick(618, "ASS 26");
    d.pick(614, "Zelle: 7");
    d.type(512, "270");
    d.type(513, "2");
    d.type(514, "60");
    d.click(620);
    d.click(621);
  });
  befehl(user, 1600, 600, [](Dialog& d) {
    d.pick(602, "Zelle: 7");
    d.pick(601, "ASS 26");
    d.click(609);
    EXPECT_EQ(d.row(603, 6), "ASS 26");
    d.click(608);
  });
  // A declaration type for nitrogen, potash and sulphur, tried before the
  // other types.
  befehl(user, 1710, 10500, [](Dialog& d) {
    d.type(10524, "1");
    d.type(10525, "0");
    d.type(10526, "NKS-Dünger");
    d.pick(10530, "N");
    d.type(10531, "3");
    d.click(10537);
    d.pick(10530, "K2O");
    d.type(10531, "5");
    d.click(10537);
    d.pick(10530, "S");
    d.type(10531, "2");
    d.click(10537);
    d.click(10535);
    d.click(10539);
  });
  ASSERT_EQ(boxTexte(), (std::vector<std::string>{"Zugangsberechtigung: Zugangsberechtigung wurde erteilt.",
                                                  "Sicherhaitsabfrage: Sind Sie sicher, daß Sie die Änderungen speichern wollen?"}));

  // The recipe: nitrogen and sulphur, and 200 kg potassium chloride.
  std::vector<std::string> namen, drehzahlen, zellen, mengen;
  rezept(user, [&](Dialog& d) {
    EXPECT_GE(zeileVon(d, ID_RESN_DUM, "ASS 26"), 0);
    d.pick(ID_AD_NAME, 0);
    restriktion(user, d, ID_RESN_NA, "N", "100");
    restriktion(user, d, ID_RESN_NA, "S", "50");
    restriktion(user, d, ID_RESN_DUM, "Kaliumchlorid", "200");
    user.onDialog(900, [&](Dialog& e) {
      namen = e.rows(ID_ERG_NAME);
      zellen = e.rows(ID_ERG_ZELLE);
      mengen = e.rows(ID_ERG_MENGE);
      drehzahlen = e.rows(ID_ERG_DREHZAHL);
      e.click(ID_ERG_DEKL);
      e.click(ID_ERG_ENDE);
    });
    d.click(ID_RESN_RECHNEN);
    d.click(ID_RESN_ENDE);
  });
  // The new fertiliser carries the blend, from its cell.
  const auto ass = std::find(namen.begin(), namen.end(), "ASS 26");
  const auto kcl = std::find(namen.begin(), namen.end(), "Kaliumchlorid");
  ASSERT_NE(ass, namen.end()) << ::testing::PrintToString(namen);
  ASSERT_NE(kcl, namen.end());
  const std::size_t a = static_cast<std::size_t>(ass - namen.begin());
  const std::size_t k = static_cast<std::size_t>(kcl - namen.begin());
  EXPECT_NE(zellen[a].find('7'), std::string::npos) << zellen[a];
  // Speeds follow the kg per revolution of the calibrations: 270 kg in 2
  // minutes at 60 rpm (2.25 kg) and potassium chloride's 252 kg (2.1 kg).
  const double ma = std::stod(mengen[a]), mk = std::stod(mengen[k]);
  const double da = std::stod(drehzahlen[a]), dk = std::stod(drehzahlen[k]);
  ASSERT_GT(dk, 0);
  EXPECT_NEAR(da / dk, (ma / 2.25) / (mk / 2.1), 0.02) << drehzahlen[a] << " " << drehzahlen[k];

  // The delivery note declares it under the new type.
  const auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].name, "mi_wbegl");
  bool typ = false;
  std::string alle;
  for (const auto& p : jobs[0].pages)
    for (const auto& i : p.texts()) {
      alle += i.text + "\n";
      if (i.text.rfind("NKS-Dünger", 0) == 0) typ = true;
    }
  EXPECT_TRUE(typ) << alle;
}

}  // namespace
}  // namespace rezepttest
