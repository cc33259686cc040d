// The N-min run on a scratch installation with the sample planning data:
// the worked sample with its equations end to end (estimate, N-min, N
// target and recommendation), the reports on the recording printer, and
// the run's messages on a missing schaetz.ini, a damaged file, a file that
// cannot be read and a missing printer.
#include "lab/st_lauf.h"

#include "lab/bu_dat.h"
#include "lab/platzhalter.h"
#include "lab/st_vorschau.h"
#include "labdata/laborstammdaten.h"
#include "lab/terrix.h"
#include "common/records.h"
#include "plandata/stammdaten/planstammdaten.h"
#include "planning/dpl_kontext.h"
#include "platform/dos/dos.h"
#include "platform/gdi/recording.h"
#include "platform/win/model.h"
#include "tests/lab/nmin_zeilen.h"
#include "tests/lab/schaetz_ini.h"
#include "tests/support/installation.h"
#include "tests/support/scripted_user.h"
#include "tool/feldtext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using labtest::mitFeld;
using labtest::musterZeile;

std::vector<std::string> boxTexte() {
  std::vector<std::string> t;
  for (const qvwin::BoxEntry& b : qvwin::boxLog()) t.push_back("[" + b.caption + "] " + b.text);
  return t;
}

class NMinLauf : public ::testing::Test {
 protected:
  void SetUp() override {
    root = qvtest::installationAnlegen("nmin_");
    drucker("Aufzeichnung,REC,NUL:");
    gdi::clearRecordedJobs();
    platzhalterAufrufe().clear();
    ASSERT_EQ(qvPlanStammdaten::bauePlanStammdaten("dat\\"), 0);
    qvdbCreateZaehlerZuruecksetzen();
    spM = btrFMarg{nullptr, nullptr, initBtrvSpeicher1(4000), 2};
    textInFeld(datPfad, "dat\\");
    terrixDateienVergessen();
    planung = planungKontextTyp{};
    schaetzGlchngn = schaetzGlchngnTyp{};
    qvwin::resetModel();
  }
  void TearDown() override {
    schliesseAlleDateien(0);
    freeBtrvSpeicher1(spM.lpsp1);
    spM = btrFMarg{};
    terrixDateienVergessen();
    qvwin::resetModel();
    fs::remove_all(root);
  }

  void drucker(const std::string& eintrag) {
    std::ofstream(root / "win.ini") << "[windows]\ndevice=" << eintrag << "\n";
  }
  void datei(const std::string& name, const std::string& text) {
    std::ofstream(root / "dat" / name, std::ios::binary) << text;
  }
  std::vector<std::string> jobs() {
    std::vector<std::string> n;
    for (const gdi::RecordedJob& j : gdi::recordedJobs()) n.push_back(j.name);
    return n;
  }

  fs::path root;
};

TEST_F(NMinLauf, MusterprobeVonDerZeileBisZurEmpfehlung) {
  datei("schaetz.ini", labtest::musterSchaetz());
  datei("c1.txt", musterZeile() + "\r\n");
  initSchaetz(0);
  EXPECT_EQ(schaetzDateiName, "dat\\schaetz.ini");
  EXPECT_EQ(nMinLaufen(0, "dat\\c1.txt", 0), 1);
  EXPECT_TRUE(qvwin::boxLog().empty()) << ::testing::PrintToString(boxTexte());

  // The sample: potatoes of group 2 after winter wheat, month 3.
  EXPECT_EQ(nMinEin.fruchtKey, "KASP");
  EXPECT_EQ(planung.nIn.nMinPNahmeMonat, 3);  // the sampling month is kept
  EXPECT_EQ(planung.nIn.nrBodTyp, -1);        // mineral soil
  EXPECT_EQ(planung.nIn.nmin, 88);            // 52.3 + 10.46 + 26.15 = 88.91
  // The estimate: equation 2 holds, 5 + 0.2 x 52.3 + 0.3 x 26.15 + 4 +
  // 0.5 x 8 = 31.305; it changes the 60-90 cm value, not the N-min.
  EXPECT_NEAR(nMinImp.aly[2].no3, 31.305f, 1e-4f);
  EXPECT_NEAR(nMinEin.no3[2], 31.305f, 1e-4f);
  EXPECT_TRUE(nMinGeschaetzt);
  // Soil type 3 of the sample data.
  EXPECT_STREQ(planung.dpl.baKey, "sL");
  EXPECT_STREQ(planung.dpl.dplWd[0].wdKey, "GuBu");
  EXPECT_STREQ(planung.dpl.dplWd[1].wdMon, "März");

  // The N target, worked by hand from the sample planning data. KASP has
  // its own target 170 (least 60, highest 130); the supplements come from
  // KA above it: yield 400 in the row up to 400 gives 0, a strong stand
  // -10/-10, a legume catch crop -20/0; no previous-crop record for KA.
  // Slurry GuBu (4 kg N at the reference dry matter 8) in October, before
  // the sampling: c = 20 x 4 = 80, October before sampling 5 % for the
  // first dose: -trunc(80 x 5 / 100) = -4. GuSw has no effect on KA.
  const nErgebnisTyp& r = planung.nErg;
  EXPECT_EQ(r.soll[0], 170);
  EXPECT_EQ(r.zusBestand[0], -10);
  EXPECT_EQ(r.zusZf[0], -20);
  EXPECT_EQ(r.zusWd[0], -4);
  EXPECT_EQ(r.zuschlag[0], -34);
  // B1 = 170 - 34 - 88 = 48 <= the least dose 60: row 0, G1 = 1.0 x B1.
  EXPECT_EQ(r.b[0], 48);
  EXPECT_EQ(r.zeile, 0);
  EXPECT_EQ(r.g1, 48);
  // All of it in part 1, at planting; the second dose is held at its least
  // dose 0.
  EXPECT_EQ(planung.nEmpfehlung[1].wert, 48);
  EXPECT_EQ(planung.nEmpfehlung[2].wert, 0);
  EXPECT_EQ(planung.nEmpfehlung[3].wert, 0);
  EXPECT_EQ(planung.nEmpfehlung[4].wert, 0);
  EXPECT_STREQ(planung.nEmpfehlung[1].name, "zum Legen");

  // One report, one job.
  EXPECT_EQ(jobs(), (std::vector<std::string>{"st_nmin"}));
  freeSchaetz(0);
}

TEST_F(NMinLauf, DreiProbenDreiBerichte) {
  datei("schaetz.ini", qvLaborStammdaten::schaetzIniText());
  datei("nmin.txt", qvLaborStammdaten::nMinBeispielText());
  initSchaetz(0);
  EXPECT_EQ(nMinLaufen(0, "dat\\nmin.txt", 0), 3);
  EXPECT_TRUE(qvwin::boxLog().empty()) << ::testing::PrintToString(boxTexte());
  EXPECT_EQ(jobs(), (std::vector<std::string>(3, "st_nmin")));
  // The last sample: sugar beet on humous soil after winter barley.
  EXPECT_EQ(nMinEin.fruchtKey, "ZR");
  EXPECT_EQ(planung.nIn.nrBodTyp, 0);
  EXPECT_EQ(nMinEin.mist, 1);
  EXPECT_STREQ(nMinImp.sName, "Gro\xDF" "e Breite        ");
  // Sugar beet lies below "HACK" in the hierarchy, so the second equation
  // of the sample file holds: 5 + 0.2 x 20.92 + 0.3 x 15.69 + 0.5 x 8
  // (solid manure, no slurry) = 17.891 in place of the measured 10.46.
  EXPECT_NEAR(nMinEin.no3[2], 17.891f, 1e-3f);
  // N-min from all three measured layers, 20.92 + 5.23 + 15.69 + 10.46,
  // summed in single precision and truncated.
  float s = 40 / 100.0f * 52.3f;
  s += 10 / 100.0f * 52.3f;
  s += 30 / 100.0f * 52.3f + 0.0f;
  s += 20 / 100.0f * 52.3f + 0.0f;
  EXPECT_EQ(nMinEin.nmin, static_cast<int>(s));
  EXPECT_GE(nMinEin.nmin, 51);
}

TEST_F(NMinLauf, OhneSchaetzIniBleibtDerGemesseneWert) {
  datei("c1.txt", mitFeld(musterZeile(), 252, "040") + "\n");
  initSchaetz(0);
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{
                            "[N-min] Die Datei dat\\schaetz.ini fehlt.\nDie Nitratwerte von "
                            "60-90 cm werden nicht geschätzt; es gelten die gemessenen Werte."}));
  EXPECT_EQ(schaetzDateiName, "");
  EXPECT_EQ(nMinLaufen(0, "dat\\c1.txt", 0), 1);
  EXPECT_FLOAT_EQ(nMinEin.no3[2], 0.4f * 52.3f);
  EXPECT_FALSE(nMinGeschaetzt);
  EXPECT_EQ(qvwin::boxLog().size(), 1u);
}

TEST_F(NMinLauf, BeschaedigteZeilenGebenEinenKastenVorDerErstenProbe) {
  datei("schaetz.ini", labtest::musterSchaetz());
  datei("kaputt.txt", musterZeile() + "\r\n\r\n" + musterZeile().substr(0, 100) + "\r\n" +
                          mitFeld(musterZeile(), 154, "04x0") + "\r\n");
  initSchaetz(0);
  EXPECT_EQ(nMinLaufen(0, "dat\\kaputt.txt", 0), 3);
  const std::vector<std::string> b = boxTexte();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0],
            "[N-min] Hinweise zur N-min-Datei:\nZeile 2 ist leer und wird übersprungen.\n"
            "Zeile 3 ist kürzer als 258 Zeichen (100): die fehlenden Felder bleiben leer.\n"
            "Zeile 4, Spalte 155 (Ertrag): keine Zahl \"04x0\", gelesen als 4.");
  EXPECT_EQ(jobs().size(), 3u);
}

TEST_F(NMinLauf, LeereUndFehlendeDateien) {
  datei("leer.txt", "\r\n\r\n");
  EXPECT_EQ(nMinLaufen(0, "dat\\leer.txt", 0), 0);
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{
                            "[N-min] Hinweise zur N-min-Datei:\nZeile 1 ist leer und wird "
                            "übersprungen.\nZeile 2 ist leer und wird übersprungen.",
                            "[N-min] Die N-min-Datei enthält keine Probe."}));
  qvwin::resetModel();
  EXPECT_EQ(nMinLaufen(0, "dat\\gibtsnicht.txt", 0), -1);
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{
                            "[N-min] Die Datei dat\\gibtsnicht.txt kann nicht gelesen werden."}));
  EXPECT_TRUE(jobs().empty());
}

// A file that opens but fails to read (the memory of the process at
// address 0) is no finished read: said, and nothing is worked on it.
TEST_F(NMinLauf, EinLesefehlerIstKeinGelesenerText) {
  std::error_code fehler;
  fs::create_symlink("/proc/self/mem", root / "dat" / "schaetz.ini", fehler);
  fs::create_symlink("/proc/self/mem", root / "dat" / "kaputt.txt", fehler);
  if (fehler) GTEST_SKIP() << "no symbolic links here";
  initSchaetz(0);
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{
                            "[N-min] Die Datei dat\\schaetz.ini kann nicht gelesen werden.\nDie "
                            "Nitratwerte von 60-90 cm werden nicht geschätzt; es gelten die "
                            "gemessenen Werte."}));
  EXPECT_EQ(schaetzDateiName, "") << "the report must not name a file that was not read";
  qvwin::resetModel();
  EXPECT_EQ(nMinLaufen(0, "dat\\kaputt.txt", 0), -1);
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{
                            "[N-min] Die Datei dat\\kaputt.txt kann nicht gelesen werden."}));
  EXPECT_TRUE(jobs().empty());
}

TEST_F(NMinLauf, OhneDruckerEinKastenVorDerErstenProbe) {
  drucker("");
  datei("zwei.txt", musterZeile() + "\n" + musterZeile() + "\n");
  EXPECT_EQ(nMinLaufen(0, "dat\\zwei.txt", 0), 2);
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{"[Drucker] Es ist kein Drucker eingerichtet."}));
  EXPECT_TRUE(jobs().empty());
  // The N target is computed all the same.
  EXPECT_EQ(planung.nErg.b[0], 48);
}

TEST_F(NMinLauf, MitAnzeigeOeffnetSichDerNSollDialogJeProbe) {
  datei("zwei.txt", musterZeile() + "\n" + mitFeld(musterZeile(), 169, "1") + "\n");
  qvwin::ScriptedUser user;
  std::vector<int> bestaende;
  for (int i = 0; i < 2; ++i)
    user.onDialog(3600, [&](qvwin::Dialog& d) {
      // The dialog gets the sample's inputs.
      bestaende.push_back(planung.nIn.nrBestand);
      EXPECT_EQ(planung.nIn.nmin, 88);
      d.escape();
    });
  // With "Anzeigen" each report opens in its preview too.
  for (int i = 0; i < 2; ++i)
    user.onDialog(DLG_ST_VORSCHAU, [](qvwin::Dialog& d) { d.click(ID_VS_ENDE); });
  EXPECT_EQ(nMinLaufen(0, "dat\\zwei.txt", 1), 2);
  EXPECT_EQ(bestaende, (std::vector<int>{1, 0}));
  EXPECT_EQ(user.pendingDialogs(), 0u);
  EXPECT_EQ(planung.anzeige, 1);
  EXPECT_EQ(planung.nIn.nMinPNahmeMonat, 3);
}

TEST_F(NMinLauf, AbbruchDerDateiauswahlEndetStill) {
  datei("schaetz.ini", labtest::musterSchaetz());
  qvwin::ScriptedUser user;
  user.onDialog(4300, [](qvwin::Dialog& d) { d.click(4302); });
  solTaveDurchfuehren(0);
  EXPECT_TRUE(qvwin::boxLog().empty());
  EXPECT_TRUE(jobs().empty());
  // The equation tables are released.
  EXPECT_FALSE(schaetzGlchngn.tabellen[0]);
}

}  // namespace

namespace {

TEST_F(NMinLauf, DieDateiauswahlGibtDateiUndAnzeigenAnDenLauf) {
  datei("schaetz.ini", labtest::musterSchaetz());
  datei("c1.txt", musterZeile() + "\r\n");
  ASSERT_TRUE(dosSetCwd("C:\\"));
  qvwin::ScriptedUser user;
  user.onDialog(4300, [](qvwin::Dialog& d) {
    const std::vector<std::string> v = d.rows(4411);
    for (std::size_t i = 0; i < v.size(); ++i)
      if (v[i] == "[dat]") d.doubleClick(4411, static_cast<int>(i));
    d.click(4305);
    const std::vector<std::string> r = d.rows(4409);
    for (std::size_t i = 0; i < r.size(); ++i)
      if (r[i] == "c1.txt") d.doubleClick(4409, static_cast<int>(i));
    EXPECT_TRUE(d.ended());
  });
  // "Anzeigen" shows the N target and the report's preview, printed from it.
  user.onDialog(3600, [](qvwin::Dialog& d) { d.escape(); });
  user.onDialog(DLG_ST_VORSCHAU, [](qvwin::Dialog& d) { d.click(ID_VS_DRUCKEN); });
  solTaveDurchfuehren(0);
  EXPECT_EQ(planung.anzeige, 1);
  EXPECT_EQ(nMinEin.fruchtKey, "KASP");
  EXPECT_EQ(jobs(), (std::vector<std::string>{"st_nmin", "st_nmin"}));
  EXPECT_EQ(gdi::recordedJobs()[0].device, "Vorschau");
  EXPECT_EQ(dosGetCwd(), "C:\\");
}

// The laboratory program lends the planning the settings of the shared
// settings file as the mixing program does, so that a plan without an
// analysis gets the same supply class in both.
TEST_F(NMinLauf, EinstellungenGehenAnDiePlanung) {
  LPBTR ini = QVDBCALL(QVDB_INI, 0, nullptr, datPfad, &spM);
  ASSERT_NE(ini, nullptr);
  for (iiTyp s : {iiTyp{20854, 1}, iiTyp{20851, -1}, iiTyp{20809, 58}}) {
    char k[256] = {};
    std::memcpy(k, &s.iiKey, sizeof s.iiKey);
    ASSERT_EQ(btrvAufruf(B_INSERT, ini, &s, sizeof s, k, 0), 0);
  }
  bClose1(ini);
  planungAnbinden();
  EXPECT_EQ(planung.versorgungsstufeStandard, 1);
  EXPECT_EQ(planung.bodentypStandard, -1);
  EXPECT_EQ(planung.letzteZeile, 58);
  EXPECT_EQ(planung.ersteZeile, 0);  // not in the file
  planEingabeTyp e;
  e.fruchtfolge = {{" 7 HF ( 0)", "Winterweizen", "80", "ja", "nein"}};
  e.versorgungsstufeStandard = planung.versorgungsstufeStandard;
  e.bodentypStandard = planung.bodentypStandard;
  {
    planDateienOffen offen(0, planung.f1, {QVDB_BODART, QVDB_FNAME, QVDB_FRUCHTAR, QVDB_FHIER,
                                           QVDB_GEHKL, QVDB_CBED});
    planenMit(planung, e, planQuellenAusDateien(0, planung.f1));
  }
  const int p = sucheDplNrNs(planung.dpl, "P2O5");
  ASSERT_GE(p, 0);
  EXPECT_EQ(+planung.dpl.dplBoden[p].gkStufe, 1);
  EXPECT_TRUE(qvwin::boxLog().empty()) << qvwin::boxLog()[0].text;
}

}  // namespace
