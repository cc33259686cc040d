// The road of an order on the sample master data: the blend computed in the
// recipe dialog, written into the mixing book from the results, its papers
// printed on the recording printer, and the order carried over into a new
// recipe with "A&lt".
#include "tests/mix/test_restr_umgebung.h"

#include "mix/kornat_ids.h"
#include "mix/mi_mb.h"
#include "mix/mi_mbdlg.h"
#include "platform/gdi/recording.h"

#include <algorithm>
#include <fstream>

namespace rezepttest {
namespace {

using qvwin::Dialog;
using qvwin::ScriptedUser;

std::vector<std::string> texte(const gdi::RecordedJob& j) {
  std::vector<std::string> t;
  for (const auto& p : j.pages)
    for (const auto& i : p.texts()) t.push_back(i.text);
  return t;
}
bool hat(const std::vector<std::string>& t, const std::string& s) {
  return std::find(t.begin(), t.end(), s) != t.end();
}

class Weg : public Umgebung {
 protected:
  void SetUp() override {
    Umgebung::SetUp();
    std::ofstream(root / "win.ini") << "[windows]\ndevice=Aufzeichnung,REC,NUL:\n";
    starten();
    kundenAnlegen({adresse("Hofgut Lindenau", "4711", "Lindenallee 3", "37127 Dransfeld")});
    {
      Datei kopf(QVDB_KOPF);
      kopfTyp k{};
      k.zeNr = 1;
      textInFeld(k.zeText, "Raiffeisen-Warengenossenschaft Leinetal eG");
      k.zeAusrichtung = 1;
      k.zeVorschub = 1;
      k.zeGroesse = 1;
      ASSERT_EQ(kopf.einfuegen(k), 0);
    }
    // The page layout as the settings dialog stores it.
    ersteZeile = 2;
    ersteSpalte = 5;
    letzteSpalte = 75;
    wbglSeitenumbruch = 50;
    letzteSpalteWa = 60;
    angezeigtZelle = angezeigtDuenger = angezeigtMengeKg = angezeigtMengeProz = 1;
    gdi::clearRecordedJobs();
  }

  // N 100 kg, P2O5 50 kg, 200 kg Kaliumchlorid (120 kg K2O), for the customer.
  void rezeptEingeben(ScriptedUser& user, Dialog& d) {
    d.pick(ID_AD_NAME, 0);
    restriktion(user, d, ID_RESN_NA, "N", "100");
    restriktion(user, d, ID_RESN_NA, "P2O5", "50");
    d.pick(ID_RESN_DUM, zeileVon(d, ID_RESN_DUM, "Kaliumchlorid"));
    user.onDialog(DLG_NAEHRSTOFFE_AUS_DUENGER, [&user](Dialog& n) {
      n.pick(ID_RESND_NA, 0);
      user.onDialog(DLG_RESTRIKTION, [](Dialog& r) {
        r.type(ID_RESTR_WERT, "120");
        r.click(ID_RESTR_ENDE);
      });
      n.click(ID_RESND_ERFASSEN);
      n.click(ID_RESND_ENDE);
    });
    d.click(ID_RESN_ERF_D);
  }
};

// A batch size that is no number above 0, or longer than the order holds,
// prints nothing and says so; an empty one is a single batch.
TEST_F(Weg, ABatchSizeThatIsNoNumberPrintsNothing) {
  for (const char* charge : {"abc", "0", "-4", "4 dt", "1234567890", "1e29"}) {
    SCOPED_TRACE(charge);
    qvwin::clearLogs();
    gdi::clearRecordedJobs();
    ScriptedUser user;
    rezept(user, [&](Dialog& d) {
      rezeptEingeben(user, d);
      user.onDialog(DLG_ERGEBNISSE, [&](Dialog& e) {
        e.type(ID_ERG_CHARGE, charge);
        e.click(ID_ERG_PAPIERE);
        e.click(ID_ERG_REZEPT);
        e.click(ID_ERG_ENDE);
      });
      d.click(ID_RESN_RECHNEN);
      d.click(ID_RESN_ENDE);
    });
    const std::string box = "Ergebnisse: Bitte geben Sie die Chargengröße als Zahl größer 0 ein.";
    EXPECT_EQ(boxTexte(), (std::vector<std::string>{box, box}));
    EXPECT_TRUE(gdi::recordedJobs().empty());
  }
}

TEST_F(Weg, FromTheRecipeToTheBookAndThePapers) {
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    rezeptEingeben(user, d);
    d.type(ID_RESN_SNR, "0815");
    d.type(ID_RESN_SCHLAG, "Am Lindenhof");
    user.onDialog(DLG_ERGEBNISSE, [&](Dialog& e) {
      e.type(ID_ERG_CHARGE, "4");
      e.click(ID_ERG_SICHERN);
      e.click(ID_ERG_PAPIERE);
      e.click(ID_ERG_ENDE);  // written already: no question
    });
    d.click(ID_RESN_RECHNEN);
    d.click(ID_RESN_ENDE);
  });
  EXPECT_EQ(boxTexte(), std::vector<std::string>{});

  // The mixing book holds the order.
  {
    Datei mb(0, MB_DATEI, sizeof(mbTyp));
    auto e = mb.alle<mbTyp>();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(std::string(e[0].mbZpStr.jahr, 20), "1996.03.07  14:05:09");
    EXPECT_STREQ(e[0].mbName, "Hofgut Lindenau");
    EXPECT_STREQ(e[0].mbKdNr, "4711");
    EXPECT_STREQ(e[0].mbTheoMen, "606.61");
    EXPECT_STREQ(e[0].mbDum[0].mbDumName, "KAS 27");
    EXPECT_NEAR(e[0].mbDum[0].mbDumMenge, 297.91 * 100 / 606.61, 1e-6);
    EXPECT_STREQ(e[0].mbSchlag, "0815        Am Lindenhof");
    EXPECT_FLOAT_EQ(e[0].mbKgProHa, 606.61f);
  }

  // The papers: the mixing order, then the delivery note.
  auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].name, "mi_auftr");
  EXPECT_EQ(jobs[1].name, "mi_wbegl");
  const auto auftrag = texte(jobs[0]);
  for (const char* t : {"M I S C H A U F T R A G", "    7.3.1996  14:05", "Kd.Nr.: 4711",
                        "für Schlag: ", "0815        Am Lindenhof", "1.52 Chargen je:",
                        "KAS 27", "Kaliumchlorid", "DAP", "Drehzahl"})
    EXPECT_TRUE(hat(auftrag, t)) << t;
  const auto schein = texte(jobs[1]);
  for (const char* t : {"W A R E N B E G L E I T P A P I E R  laut Düngemittelverordnung",
                        "NPK-Dünger 16 + 8 + 19", "Hersteller:",
                        "Raiffeisen-Warengenossenschaft Leinetal eG",
                        "Gewicht:__________ kg netto", "Weitere Angaben:", "   Ware erhalten"})
    EXPECT_TRUE(hat(schein, t)) << t;
  // 94 kg chloride in 607 kg: far from low in chloride.
  for (const auto& t : schein) EXPECT_EQ(t.find("chloridarm"), std::string::npos) << t;
  // Magnesium and sulphur go on the note though this blend holds none.
  EXPECT_TRUE(hat(schein, "Magnesium"));
  EXPECT_TRUE(hat(schein, "Schwefel"));
}

// The sample's NK and PK blends on their delivery notes: the type line with
// the whole-number contents, and each nutrient declared once, though the
// blend holds magnesium and sulphur. By hand: NK = KAS 370.37, KCl 133.33,
// Kieserit 125.00 kg (628.70 kg): N 100 = 15.91 %, K2O 0.6 x 133.33 = 12.72 %,
// S 25 = 3.98 %, MgO 31.25 = 4.97 %; PK = TSP 86.96, KCl 133.33 kg (220.29
// kg): P2O5 0.46 x 86.96 = 18.16 % (neutral 45 % 17.76, water 42 % 16.58),
// K2O 36.31 %.
TEST_F(Weg, TheSampleNkAndPkBlendsDeclareEachNutrientOnce) {
  const struct {
    const char* fall;
    std::vector<std::pair<const char*, const char*>> mindestens;
    std::vector<std::string> deklaration;
  } faelle[] = {
      {"NK",
       {{"N", "100"}, {"K2O", "80"}, {"S", "25"}},
       {"NK-Dünger, mit Magnesium, mit Schwefel 15 + 12 ( + 3 )", " 15.91", "%", "N",
        "Stickstoff", "  7.95", "%", "Nitratstickstoff", "  7.95", "%", "Ammoniumstickstoff",
        " 12.72", "%", "K", "2", "O", "Kali", " 12.72", "%", "wasserlösliches Kaliumoxid",
        "  3.98", "%", "S", "Schwefel"}},
      {"PK",
       {{"P2O5", "40"}, {"K2O", "80"}},
       {"PK-Dünger 18 + 36", " 18.16", "%", "P", "2", "O", "5", "Phosphat", " 17.76", "%",
        "neutral-ammoncitratlösliches Phosphat", " 16.58", "%", "wasserlösliches Phosphat",
        " 36.31", "%", "K", "2", "O", "Kali", " 36.31", "%", "wasserlösliches Kaliumoxid"}},
  };
  letzteZeile = 64;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    gdi::clearRecordedJobs();
    ScriptedUser user;
    rezept(user, [&](Dialog& d) {
      d.pick(ID_AD_NAME, 0);
      for (const auto& [na, menge] : f.mindestens) restriktion(user, d, ID_RESN_NA, na, menge);
      user.onDialog(DLG_ERGEBNISSE, [&](Dialog& e) {
        e.click(ID_ERG_DEKL);
        e.click(ID_ERG_ENDE);
      });
      d.click(ID_RESN_RECHNEN);
      d.click(ID_RESN_ENDE);
    });
    const auto jobs = gdi::recordedJobs();
    ASSERT_EQ(jobs.size(), 1u);
    const auto t = texte(jobs[0]);
    const auto von = std::find(t.begin(), t.end(),
                               "W A R E N B E G L E I T P A P I E R  laut Düngemittelverordnung");
    const auto bis = std::find(t.begin(), t.end(), "Hersteller:");
    ASSERT_TRUE(von != t.end() && bis != t.end() && von < bis);
    EXPECT_EQ(std::vector<std::string>(von + 1, bis), f.deklaration);
  }
  EXPECT_EQ(boxTexte(), std::vector<std::string>{});
}

// A blend of DAP and triple superphosphate holds "sonstige" beside
// "Monocalciumphosphat": the sample's phosphate rules are then not met, and
// no box calls the blend not allowed. By hand: DAP 30 / 0.18 = 166.67 kg
// (76.67 kg P2O5), TSP 3.33 / 0.46 = 7.25 kg, KCl 100 kg; 273.92 kg with
// N 10.95 %, P2O5 29.21 %, K2O 21.90 %.
TEST_F(Weg, ABlendOfDapAndTripleSuperphosphateIsNoForbiddenMix) {
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    d.pick(ID_AD_NAME, 0);
    restriktion(user, d, ID_RESN_NA, "N", "30");
    restriktion(user, d, ID_RESN_NA, "P2O5", "80");
    restriktion(user, d, ID_RESN_NA, "K2O", "60");
    user.onDialog(DLG_ERGEBNISSE, [&](Dialog& e) {
      EXPECT_EQ(e.rows(ID_ERG_NAME),
                (std::vector<std::string>{"Triple-Superphosphat", "Kaliumchlorid", "DAP"}));
      EXPECT_EQ(e.rows(ID_ERG_MENGE),
                (std::vector<std::string>{"    7.25", "  100.00", "  166.67"}));
      e.click(ID_ERG_DEKL);
      e.click(ID_ERG_ENDE);
    });
    d.click(ID_RESN_RECHNEN);
    d.click(ID_RESN_ENDE);
  });
  EXPECT_EQ(boxTexte(), std::vector<std::string>{});
  EXPECT_EQ(erg.anzPDekl, 0);
  const auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_TRUE(hat(texte(jobs[0]), "NPK-Dünger 10 + 29 + 21"));
}

TEST_F(Weg, LeavingAPrintedOrderAsksForTheBook) {
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    rezeptEingeben(user, d);
    user.onDialog(DLG_ERGEBNISSE, [&](Dialog& e) {
      e.click(ID_ERG_REZEPT);
      user.answerBox(IDYES);
      e.click(ID_ERG_ENDE);
    });
    d.click(ID_RESN_RECHNEN);
    d.click(ID_RESN_ENDE);
  });
  EXPECT_EQ(boxTexte(), std::vector<std::string>{"MISCHBUCH: Soll der Auftrag ins Mischbuch "
                                                 "geschrieben werden"});
  Datei mb(0, MB_DATEI, sizeof(mbTyp));
  EXPECT_EQ(mb.alle<mbTyp>().size(), 1u);
}

TEST_F(Weg, AnOldOrderIsCarriedIntoANewRecipe) {
  {
    ScriptedUser user;
    rezept(user, [&](Dialog& d) {
      rezeptEingeben(user, d);
      user.onDialog(DLG_ERGEBNISSE, [&](Dialog& e) {
        e.click(ID_ERG_SICHERN);
        e.click(ID_ERG_ENDE);
      });
      d.click(ID_RESN_RECHNEN);
      d.click(ID_RESN_ENDE);
    });
  }
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    user.onDialog(DLG_MISCHBUCH, [](Dialog& m) {
      ASSERT_EQ(m.count(ID_MB_ZEIT), 1);
      m.pick(ID_MB_EMPF, 0);
      m.click(ID_MB_ENDE);
    });
    d.click(ID_RESN_ALT);
    EXPECT_EQ(d.text(ID_RESN_GESAMT_DTHA), "6.07");
    // Each fertiliser with its kg of the order, as a minimum.
    const int kas = zeileVon(d, ID_RESN_DUM, "KAS 27");
    ASSERT_GE(kas, 0);
    EXPECT_EQ(d.row(ID_RESN_DUM_ZE, kas), "mindestens");
    EXPECT_EQ(d.row(ID_RESN_DUM_MEN, kas), "   297.91");
    EXPECT_EQ(d.row(ID_RESN_DUM_MEN, zeileVon(d, ID_RESN_DUM, "Kaliumchlorid")), "   200.00");
    EXPECT_EQ(d.text(ID_AD_KDNR), "4711");
    d.click(ID_RESN_ENDE);
  });
  EXPECT_EQ(boxTexte(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rezepttest
