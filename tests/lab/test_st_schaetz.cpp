// The nitrate estimate: the grammar of schaetz.ini, the conditions of an
// equation at their bounds, the first equation that holds, the terms of
// the sum, and the findings on what the reader skips.
#include "lab/st_schaetz.h"

#include "tests/lab/schaetz_ini.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using labtest::crlf;
using labtest::musterSchaetz;

namespace {

// The sample of the worked N-min line: potatoes "KASP" after "WW",
// 52.3 and 26.15 kg N/ha, sampled in March, slurry applied.
schaetzProbeTyp musterProbe() {
  schaetzProbeTyp p;
  p.fruechte = {"KASP"};
  p.vorfruechte = {"WW"};
  p.no3_0_30 = 52.3f;
  p.no3_30_60 = 26.15f;
  p.monat = 3;
  p.blattBerg = 1;
  p.blattBergung = 1;
  p.bestand = 3;
  p.bArt = 3;
  p.guelle = true;
  return p;
}

std::string zeilenName(const schaetzGlchngnTyp& t, int tabelle, int zeile) {
  return (*t.tabellen[static_cast<std::size_t>(tabelle)])[static_cast<std::size_t>(zeile)].bezeichnung;
}

TEST(Schaetz, DieTabellenDerMusterdatei) {
  const schaetzGlchngnTyp t = schaetzLesen(musterSchaetz());
  EXPECT_TRUE(t.hinweise.empty()) << ::testing::PrintToString(t.hinweise);
  ASSERT_TRUE(t.tabellen[0] && t.tabellen[1] && t.tabellen[2] && t.tabellen[3]);
  EXPECT_FALSE(t.tabellen[4]);
  // The start line is row 0, its name cut to 12 characters.
  EXPECT_EQ(zeilenName(t, 0, 0), "startvariabl");
  EXPECT_EQ(nrVariable(t, "hf"), 1);
  EXPECT_EQ(nrVariable(t, "no3 0 -30"), 9);
  EXPECT_EQ(nrVariable(t, "temp"), 12);
  EXPECT_EQ(nrVariable(t, "endevariablen"), -1);
  EXPECT_EQ(nrVariable(t, ""), -1);
  EXPECT_EQ(zeilenName(t, 0, 13), "");
  EXPECT_FLOAT_EQ((*t.tabellen[1])[12].wert, 8.0f);
  // Two "hf" lines build one list, each key followed by a comma.
  EXPECT_STREQ((*t.tabellen[2])[1].cWert, "WW,WG,");
  EXPECT_FLOAT_EQ((*t.tabellen[2])[8].wert, 50.0f);
  EXPECT_STREQ((*t.tabellen[3])[1].cWert, "KASP,");
  EXPECT_FLOAT_EQ((*t.tabellen[3])[10].wert, 0.3f);
  EXPECT_EQ(zeilenName(t, 3, 11), "gülle");
}

TEST(Schaetz, MusterprobeNimmtDieZweiteGleichung) {
  const schaetzGlchngnTyp t = schaetzLesen(musterSchaetz());
  const schaetzProbeTyp p = musterProbe();
  // Equation 1 lists WW and WG, not KASP; equation 2 holds (2 <= 3 <= 4,
  // 78.45 <= 100).
  EXPECT_EQ(schaetzGleichung(t, p), 3);
  const std::optional<float> s = schaetzenNO3_30_90(t, p);
  ASSERT_TRUE(s);
  // 5 + 0.2 x 52.3 + 0.3 x 26.15 + 4 + 0.5 x 8 = 31.305
  EXPECT_NEAR(*s, 31.305f, 1e-4f);
  // Without slurry the 4 drops out.
  schaetzProbeTyp ohne = p;
  ohne.guelle = false;
  EXPECT_NEAR(*schaetzenNO3_30_90(t, ohne), 27.305f, 1e-4f);
  // For winter wheat the first equation holds: 50.
  schaetzProbeTyp ww = p;
  ww.fruechte = {"WW"};
  EXPECT_EQ(schaetzGleichung(t, ww), 2);
  EXPECT_FLOAT_EQ(*schaetzenNO3_30_90(t, ww), 50.0f);
  // A group above the crop in the hierarchy holds too.
  schaetzProbeTyp gruppe = p;
  gruppe.fruechte = {"WWE", "WG"};
  EXPECT_EQ(schaetzGleichung(t, gruppe), 2);
  // Neither crop: no equation, the measured value stays.
  schaetzProbeTyp keine = p;
  keine.fruechte = {"ZR"};
  EXPECT_EQ(schaetzGleichung(t, keine), -1);
  EXPECT_FALSE(schaetzenNO3_30_90(t, keine));
}

TEST(Schaetz, GleichungOhneBedingungenGiltImmer) {
  const std::string kopf = "startvariablen,0\r\nhf,1\r\npnv,4\r\nkonstante,3\r\nendevariablen\r\n";
  // Placed first it is always taken.
  const schaetzGlchngnTyp t = schaetzLesen(
      kopf + "gleichung 1\r\nkonstante,7\r\ngleichung 2\r\nhf,KASP\r\nkonstante,9\r\n");
  EXPECT_EQ(schaetzGleichung(t, musterProbe()), 2);
  EXPECT_FLOAT_EQ(*schaetzenNO3_30_90(t, musterProbe()), 7.0f);
  schaetzProbeTyp anders = musterProbe();
  anders.fruechte = {"ZR"};
  anders.monat = 11;
  EXPECT_FLOAT_EQ(*schaetzenNO3_30_90(t, anders), 7.0f);
  // A file with exactly one equation that holds.
  const schaetzGlchngnTyp eine =
      schaetzLesen(kopf + "gleichung 1\r\nhf,KASP\r\npnv,3\r\nkonstante,12.5\r\n");
  EXPECT_FLOAT_EQ(*schaetzenNO3_30_90(eine, musterProbe()), 12.5f);
  anders.fruechte = {"KASP"};
  anders.monat = 2;
  EXPECT_FALSE(schaetzenNO3_30_90(eine, anders));
}

// Names and values lose their trailing blanks, as the keys of the N-min
// file do: "hf ,KASP " holds for the crop KASP.
TEST(Schaetz, NamenUndWerteOhneNachfolgendeLeerzeichen) {
  const schaetzGlchngnTyp t = schaetzLesen(
      "startvariablen,0\r\nhf  ,1 \r\nkonstante ,3\r\nendevariablen\r\n"
      "gleichung 1\r\nhf ,KASP  \r\nkonstante\t,12.5 \r\n");
  EXPECT_EQ(nrVariable(t, "hf"), 1);
  EXPECT_EQ(schaetzGleichung(t, musterProbe()), 2);
  EXPECT_FLOAT_EQ(*schaetzenNO3_30_90(t, musterProbe()), 12.5f);
  EXPECT_TRUE(t.hinweise.empty()) << t.hinweise.front();
}

TEST(Schaetz, BedingungenAnIhrenGrenzen) {
  // o = 50 + 30 = 80, month 3, leaves removed (1).
  schaetzProbeTyp p = musterProbe();
  p.no3_0_30 = 50;
  p.no3_30_60 = 30;
  p.vorfruechte = {"WW", "GETR"};
  struct Fall {
    const char* zeile;
    bool gilt;
  };
  const Fall faelle[] = {
      {"hf,KASP", true},       {"hf,KA", false},         {"hf,ZR,", false},
      {"vf,GETR", true},       {"vf,MA", false},         {"be,1", true},
      {"be,0", false},         {"pnv,3", true},          {"pnv,2", true},
      {"pnv,4", false},        {"pnb,3", true},          {"pnb,4", true},
      {"pnb,2", false},        {"no3v 0-60,80", true},   {"no3v 0-60,79.5", true},
      {"no3v 0-60,80.5", false}, {"no3b 0-60,80", true}, {"no3b 0-60,80.5", true},
      {"no3b 0-60,79.5", false},
  };
  const std::string kopf =
      "startvariablen,0\r\nhf,1\r\nvf,1\r\nbe,4\r\npnv,4\r\npnb,4\r\nno3v 0-60,4\r\n"
      "no3b 0-60,4\r\nkonstante,3\r\nendevariablen\r\n";
  for (const Fall& f : faelle) {
    const schaetzGlchngnTyp t =
        schaetzLesen(kopf + "gleichung 1\r\n" + f.zeile + "\r\nkonstante,1\r\n");
    EXPECT_EQ(schaetzGleichung(t, p) == 2, f.gilt) << f.zeile;
  }
  // "be" 0 is a condition of its own: it holds without leaf removal.
  const schaetzGlchngnTyp be0 = schaetzLesen(kopf + "gleichung 1\r\nbe,0\r\nkonstante,1\r\n");
  p.blattBerg = 0;
  EXPECT_EQ(schaetzGleichung(be0, p), 2);
}

TEST(Schaetz, GeschalteteTerme) {
  struct Fall {
    const char* name;
    void (*setzen)(schaetzProbeTyp&);
    float an;  // the term with the sample set, coefficient 2
  };
  auto leer = [] {
    schaetzProbeTyp p;
    p.fruechte = {"ZR"};
    p.no3_0_30 = 10;
    p.no3_30_60 = 20;
    p.monat = 4;
    return p;
  };
  const Fall faelle[] = {
      {"no3 0 -30", [](schaetzProbeTyp&) {}, 20},
      {"no3 30-60", [](schaetzProbeTyp&) {}, 40},
      {"stroh", [](schaetzProbeTyp& p) { p.blattBergung = 1; }, 2},
      {"mist", [](schaetzProbeTyp& p) { p.mist = true; }, 2},
      {"gülle", [](schaetzProbeTyp& p) { p.guelle = true; }, 2},
      {"vfleg", [](schaetzProbeTyp& p) { p.vorfruechte = {"ERBS", "LEG"}; }, 2},
      {"vfhf", [](schaetzProbeTyp& p) { p.vorfruechte = {"ZR", "HACK"}; }, 2},
      {"vfma", [](schaetzProbeTyp& p) { p.vorfruechte = {"MA"}; }, 2},
      {"kräftig", [](schaetzProbeTyp& p) { p.bestand = 3; }, 2},
      {"schwach", [](schaetzProbeTyp& p) { p.bestand = 1; }, 2},
      {"balei", [](schaetzProbeTyp& p) { p.bArt = 2; }, 2},
      {"basw", [](schaetzProbeTyp& p) { p.bArt = 8; }, 2},
      {"pnmaerz", [](schaetzProbeTyp& p) { p.monat = 3; }, 2},
      {"anderes", [](schaetzProbeTyp&) {}, 0},
  };
  for (const Fall& f : faelle) {
    const std::string text = std::string("startvariablen,0\r\n") + f.name +
                             ",5\r\nendevariablen\r\ngleichung 1\r\n" + f.name + ",2\r\n";
    const schaetzGlchngnTyp t = schaetzLesen(text);
    schaetzProbeTyp p = leer();
    const bool zahl = std::string(f.name).rfind("no3", 0) == 0;
    if (!zahl) {
      EXPECT_FLOAT_EQ(*schaetzenNO3_30_90(t, p), 0.0f) << f.name << " off";
    }
    f.setzen(p);
    EXPECT_FLOAT_EQ(*schaetzenNO3_30_90(t, p), f.an) << f.name;
  }
  // The bounds of the soil-type groups.
  const schaetzGlchngnTyp t =
      schaetzLesen("startvariablen,0\r\nbalei,5\r\nbasw,5\r\nendevariablen\r\ngleichung 1\r\n"
                   "balei,1\r\nbasw,10\r\n");
  const std::pair<int, float> arten[] = {{0, 0},  {1, 1},  {2, 1},  {3, 0},  {5, 0},
                                         {6, 10}, {7, 10}, {8, 10}, {9, 0}};
  for (const auto& [art, wert] : arten) {
    schaetzProbeTyp p = leer();
    p.bArt = art;
    EXPECT_FLOAT_EQ(*schaetzenNO3_30_90(t, p), wert) << art;
  }
}

TEST(Schaetz, VorzeichenUndPunktWerdenUebergangenMitHinweis) {
  const schaetzGlchngnTyp t = schaetzLesen(
      crlf({"startvariablen,0", "konstante,3", "no3 0 -30,5", "endevariablen", "gleichung 1",
            "konstante,-0.5", "no3 0 -30,.5"}));
  ASSERT_TRUE(t.tabellen[2]);
  EXPECT_FLOAT_EQ((*t.tabellen[2])[1].wert, 0.5f);  // minus 0.5 is read as 0.5
  EXPECT_FLOAT_EQ((*t.tabellen[2])[2].wert, 5.0f);  // ".5" as 5
  EXPECT_EQ(t.hinweise,
            (std::vector<std::string>{
                "schaetz.ini, Zeile 6: Vorzeichen oder Punkt vor dem Wert übergangen, gelesen als \"0.5\".",
                "schaetz.ini, Zeile 7: Vorzeichen oder Punkt vor dem Wert übergangen, gelesen als \"5\"."}));
}

TEST(Schaetz, ZahlenAusserhalbDerGrenzen) {
  // A type far outside the term types adds nothing; a value beyond the
  // float range reads as 0 with a finding.
  const schaetzGlchngnTyp t = schaetzLesen(
      crlf({"startvariablen,0", "riesig,1e30", "konstante,3", "endevariablen", "gleichung 1",
            "riesig,2", "konstante,1e39"}));
  EXPECT_FLOAT_EQ(*schaetzenNO3_30_90(t, musterProbe()), 0.0f);
  ASSERT_EQ(t.hinweise.size(), 1u);
  EXPECT_EQ(t.hinweise[0], "schaetz.ini, Zeile 7: keine Zahl \"1e39\", gelesen als 0.");
}

TEST(Schaetz, NegativeSummeWirdNull) {
  // No file can give a negative sum; the tables are built directly.
  schaetzGlchngnTyp t;
  t.tabellen[0].emplace();
  t.tabellen[2].emplace();
  std::strcpy((*t.tabellen[0])[1].bezeichnung, "konstante");
  (*t.tabellen[0])[1].wert = 3;
  std::strcpy((*t.tabellen[2])[1].bezeichnung, "konstante");
  (*t.tabellen[2])[1].wert = -3.2f;
  EXPECT_FLOAT_EQ(*schaetzenNO3_30_90(t, musterProbe()), 0.0f);
}

TEST(Schaetz, FehlendeTabellenZaehlenAlsNull) {
  // A weather term without a weather block adds nothing.
  const schaetzGlchngnTyp t = schaetzLesen(
      crlf({"startvariablen,0", "temp,2", "konstante,3", "endevariablen", "gleichung 1",
            "temp,0.5", "konstante,4"}));
  EXPECT_FALSE(t.tabellen[1]);
  EXPECT_FLOAT_EQ(*schaetzenNO3_30_90(t, musterProbe()), 4.0f);
  // Without a variables block no line of an equation is a variable.
  const schaetzGlchngnTyp ohne = schaetzLesen(crlf({"gleichung 1", "konstante,4"}));
  EXPECT_FLOAT_EQ(*schaetzenNO3_30_90(ohne, musterProbe()), 0.0f);
  // An empty file: no equation at all.
  EXPECT_FALSE(schaetzenNO3_30_90(schaetzLesen(""), musterProbe()));
}

// A key list holds 14 characters: the key that would make it 15 is left
// out with a finding, not cut.
TEST(Schaetz, ListeMitFuenfzehnZeichenNimmtDenSchluesselNichtAuf) {
  const schaetzGlchngnTyp t = schaetzLesen(
      crlf({"startvariablen,0", "hf,1", "endevariablen", "gleichung 1", "hf,WW", "hf,WG",
            "hf,KASP", "hf,ZRR"}));
  EXPECT_STREQ((*t.tabellen[2])[1].cWert, "WW,WG,KASP,");
  ASSERT_EQ(t.hinweise.size(), 1u);
  EXPECT_EQ(t.hinweise[0].rfind("schaetz.ini, Zeile 8: die Liste", 0), 0u) << t.hinweise[0];
}

TEST(Schaetz, ZeilenendenUndGrenzenDerTabellen) {
  // LF-only lines and a last line without a line end read as with CR LF.
  std::string lf;
  for (const std::string& z : labtest::musterSchaetzZeilen()) lf += z + "\n";
  const schaetzGlchngnTyp a = schaetzLesen(lf.substr(0, lf.size() - 1));
  EXPECT_NEAR(*schaetzenNO3_30_90(a, musterProbe()), 31.305f, 1e-4f);
  EXPECT_FLOAT_EQ((*a.tabellen[3])[12].wert, 0.5f);

  // A key list longer than 14 characters takes no further key.
  const schaetzGlchngnTyp lang = schaetzLesen(
      crlf({"startvariablen,0", "hf,1", "endevariablen", "gleichung 1", "hf,WW", "hf,WG",
            "hf,KASP", "hf,ZR", "hf,SM"}));
  EXPECT_STREQ((*lang.tabellen[2])[1].cWert, "WW,WG,KASP,ZR,");
  ASSERT_EQ(lang.hinweise.size(), 1u);
  EXPECT_EQ(lang.hinweise[0].rfind("schaetz.ini, Zeile 9: die Liste", 0), 0u) << lang.hinweise[0];

  // A name of more than 12 characters is cut; a line of no variable is
  // skipped with a finding.
  const schaetzGlchngnTyp namen = schaetzLesen(
      crlf({"startvariablen,0", "sehrlangername,3", "endevariablen", "gleichung 1",
            "sehrlangername,2", "unbekannt,4"}));
  EXPECT_EQ(nrVariable(namen, "sehrlangerna"), 1);
  EXPECT_FLOAT_EQ(*schaetzenNO3_30_90(namen, musterProbe()), 2.0f);
  ASSERT_EQ(namen.hinweise.size(), 2u);
  EXPECT_NE(namen.hinweise[0].find("gekürzt"), std::string::npos);
  EXPECT_NE(namen.hinweise[1].find("\"unbekannt\" ist keine Variable"), std::string::npos);

  // At most 98 equations.
  std::string viele = "startvariablen,0\r\nkonstante,3\r\nendevariablen\r\n";
  for (int i = 0; i < 100; ++i) viele += "gleichung\r\nkonstante," + std::to_string(i) + "\r\n";
  const schaetzGlchngnTyp v = schaetzLesen(viele);
  EXPECT_TRUE(v.tabellen[99]);
  EXPECT_FLOAT_EQ((*v.tabellen[99])[1].wert, 97.0f);
  ASSERT_EQ(v.hinweise.size(), 1u);
  EXPECT_NE(v.hinweise[0].find("mehr als 98 Gleichungen"), std::string::npos);
}

TEST(Schaetz, FruchtartInListe) {
  const std::vector<std::string> keys = {"WW", "GETR", "", "ZR"};
  EXPECT_TRUE(fruchtartInListe("WW,WG,", keys));
  EXPECT_TRUE(fruchtartInListe("WG,GETR,", keys));
  EXPECT_FALSE(fruchtartInListe("ZR,", keys));  // behind the first empty key
  EXPECT_FALSE(fruchtartInListe(",,", keys));
  EXPECT_FALSE(fruchtartInListe("ww,", keys));  // exact
  EXPECT_FALSE(fruchtartInListe("", keys));
  EXPECT_FALSE(fruchtartInListe("AAAAAAAAAAAAA,WW", keys));  // past 15 characters
}

}  // namespace
