// The demand and the nitrogen target over the sample planning master data
// that a first start lays out: every lookup answers, nothing is reported,
// and the figures follow from the records.
#include "plandata/stammdaten/planstammdaten.h"
#include "planning/rx_ndate.h"
#include "platform/win/resource.h"
#include "tests/planning/planning_umgebung.h"

using namespace plantest;

namespace {

class Beispieldaten : public Umgebung {
 protected:
  void SetUp() override {
    Umgebung::SetUp();
    for (std::int16_t c : kPlanDateien) bClose2(slot(tabelle, c));
    qvdbCreateZaehlerZuruecksetzen();
    ASSERT_EQ(qvPlanStammdaten::bauePlanStammdaten("dat\\"), 0);
    planung = planungKontextTyp{};
    planung.f1 = &tabelle;
    planung.hInst = qvModuleInstance("PLANTEST");
  }
  void TearDown() override {
    planung = planungKontextTyp{};
    Umgebung::TearDown();
  }
};

TEST_F(Beispieldaten, BedarfUndStickstoffEinesWeizens) {
  planEingabeTyp e;
  e.boden = qvPlanStammdaten::kLehmigerSand;
  e.ph = "5,5";
  e.p2o5 = "12";
  e.k2o = "mittel";
  e.fruchtfolge = {{" 5 VF (-1)", "Zuckerrüben", "600", "ja", "nein"},
                   {" 6 ZF (-1)", "Gelbsenf (Zwischenfrucht)", "200", "nein", "nein"},
                   {" 7 HF ( 0)", "Winterweizen", "85", "ja", "nein"}};
  e.wd = {{"Rindergülle", "20", "8", "März"}};
  {
    planDateienOffen offen(fenster, &tabelle,
                           {QVDB_BODART, QVDB_FNAME, QVDB_WIDUE, QVDB_FRUCHTAR, QVDB_FHIER,
                            QVDB_GEHKL});
    planenMit(planung, e, planQuellenAusDateien(fenster, &tabelle));
    fuellenNStrukturen(planung, [&](const char* k) { return istLeguminose(fenster, k, &tabelle); });
  }
  const dplTyp& d = planung.dpl;
  EXPECT_EQ(d.dplNrHf, 2);
  EXPECT_STREQ(d.dplFrucht[2].dplFaKey, "WW");
  EXPECT_STREQ(d.dplWd[0].wdKey, "GuBu");
  // Rindergülle: 20 x 4.0 x 0.5 x 8 / 8.
  EXPECT_NEAR(d.dplBoden[0].gkNsAusWd, 40, 1e-3);
  // Winter wheat: 85 x 2.21 N, no carry-back.
  EXPECT_NEAR(d.dplFrucht[2].dplNsEntzug[0].bedarfGesamt, 187.85f, 1e-3);
  EXPECT_EQ(d.baCaBedarf, 19);  // lS, pH 5.5: the row of bound 5.8
  for (int n = 0; n < d.dplAnzNs; ++n) EXPECT_GE(+d.dplFrucht[2].dplNsEntzug[n].bedarfSummeKorrigiert, 0);

  EXPECT_EQ(planung.nIn.zfTypI, 1);  // mustard: no legume
  EXPECT_EQ(planung.nIn.wd[0].wdMonI, 3);
  planung.anzeige = 0;
  aufrufRX_NDATE(fenster);
  const nErgebnisTyp& r = planung.nErg;
  EXPECT_EQ(r.soll[0], 130);
  EXPECT_NE(r.zusVf[0], 0);  // after sugar beet, a root crop
  EXPECT_NE(r.zusWd[0], 0);
  for (int i = 1; i <= 4; ++i) EXPECT_NE(planung.nEmpfehlung[i].name[0], '\0') << i;
  EXPECT_EQ(planung.nEmpfehlung[1].wert + 0, r.g1Teil[0]);
  for (const auto& b : boxen()) ADD_FAILURE() << b.caption << ": " << b.text;
}

// A three-crop rotation on the sample data, as an adviser plans it: wheat
// with its straw removed, sugar beet harvested with its leaves left on the
// field, wheat again; cattle slurry in spring.
TEST_F(Beispieldaten, DreiFruechteMitGuelle) {
  planEingabeTyp e;
  e.boden = qvPlanStammdaten::kLehmigerSand;
  e.ph = "5,5";
  e.p2o5 = "12";
  e.k2o = "mittel";
  e.fruchtfolge = {{" 5 VF (-1)", "Winterweizen", "85", "ja", "ja"},
                   {" 7 HF ( 0)", "Zuckerrüben", "650", "ja", "nein"},
                   {" 9 NF (+1)", "Winterweizen", "85", "ja", "nein"}};
  e.wd = {{"Rindergülle", "20", "8", "März"}};
  {
    planDateienOffen offen(fenster, &tabelle,
                           {QVDB_BODART, QVDB_FNAME, QVDB_WIDUE, QVDB_FRUCHTAR, QVDB_FHIER,
                            QVDB_GEHKL});
    planenMit(planung, e, planQuellenAusDateien(fenster, &tabelle));
    fuellenNStrukturen(planung, [&](const char* k) { return istLeguminose(fenster, k, &tabelle); });
  }
  const dplTyp& d = planung.dpl;
  struct Zeile {
    int frucht;
    const char* ns;
    float entzug, rueckl, bedarf, korrigiert;
  };
  // By hand: uptake = yield x (main + by-product content per unit of main
  // yield); return = the by-product left on the field; bedarf = uptake x
  // class factor + supplement (lS, P2O5 12 and K2O "mittel": class 1).
  const Zeile zeilen[] = {
      {0, "N", 187.85f, 0, 187.85f, 187.85f},      // 85 x (1.81 + 0.8 x 0.50), straw removed
      {0, "K2O", 146.2f, 0, 195.44f, 738.04f},     // 85 x (0.60 + 0.8 x 1.40) x 1.2 + 20
      {1, "N", 299, 182, 299, 259},                // 650 x 0.46; leaves 650 x 0.28; slurry 40
      {1, "P2O5", 115.05f, 50.05f, 153.06f, 190.09f},
      {1, "K2O", 435.5f, 273, 542.6f, 442.6f},     // 650 x 0.67 x 1.2 + 20, slurry 100
      {1, "MgO", 106.6f, 54.6f, 179.9f, 171.2f},
      {2, "N", 187.85f, 34, 187.85f, 5.85f},       // straw stays: 85 x 0.40
      {2, "K2O", 146.2f, 95.2f, 195.44f, 0},
  };
  for (const Zeile& z : zeilen) {
    const int n = sucheDplNrNs(planung.dpl, z.ns);
    ASSERT_GE(n, 0) << z.ns;
    const dplNsEntzugTyp& x = d.dplFrucht[z.frucht].dplNsEntzug[n];
    EXPECT_NEAR(x.entzug, z.entzug, 0.01) << z.frucht << " " << z.ns;
    EXPECT_NEAR(x.ruecklieferung, z.rueckl, 0.01) << z.frucht << " " << z.ns;
    EXPECT_NEAR(x.bedarfGesamt, z.bedarf, 0.01) << z.frucht << " " << z.ns;
    EXPECT_NEAR(x.bedarfSummeKorrigiert, z.korrigiert, 0.01) << z.frucht << " " << z.ns;
  }
  // No crop gives back less than nothing.
  for (int i = 0; i < d.dplAnzFa; ++i)
    for (int n = 0; n < d.dplAnzNs; ++n)
      EXPECT_GT(+d.dplFrucht[i].dplNsEntzug[n].ruecklieferung, -0.005) << i << " " << n;

  // Sugar beet: target 160 - N-min 30 - slurry 48 (80 kg N, 60 % after the
  // sampling in March) = 82, all of it at sowing.
  planung.anzeige = 0;
  aufrufRX_NDATE(fenster);
  EXPECT_EQ(planung.nErg.b[0], 82);
  EXPECT_EQ(planung.nErg.zusWd[0], -48);
  EXPECT_STREQ(planung.nEmpfehlung[1].name, "zur Saat");
  EXPECT_EQ(planung.nEmpfehlung[1].wert, 82);
  for (int i = 2; i <= 4; ++i) EXPECT_EQ(planung.nEmpfehlung[i].wert, 0) << i;
  for (const auto& b : boxen()) ADD_FAILURE() << b.caption << ": " << b.text;
}

// Every N split of the sample data: the share of the first dose's first part
// lies in 0..1, both doses together give B1 on every row, and every part
// that can get an amount has a name.
TEST_F(Beispieldaten, StickstoffAufteilungenBenanntUndVollstaendig) {
  bOpen2(tabelle.nbeF);
  nbeRecordTyp r{};
  char key[256] = {};
  int anzahl = 0;
  std::int16_t st = btrvAufruf(B_GET_FIRST, tabelle.nbeF, &r, sizeof r, key, 0);
  while (st == 0) {
    ++anzahl;
    const std::string frucht = feldText(r.nbeFaKey);
    for (const nbeAufteilungTyp& a : r.nbeBoden[0].nbeAufteilung) {
      if (a.nbeBis <= 0) break;
      // G1 + G2 = B1 (+ B2) whatever B1 and the limits are.
      EXPECT_NEAR(a.nbeG1FB1 + a.nbeG2FB1, 1.0f, 1e-6) << frucht << " " << a.nbeBis;
      EXPECT_NEAR(a.nbeG1FMax + a.nbeG2FMax, 0.0f, 1e-6) << frucht << " " << a.nbeBis;
      EXPECT_NEAR(a.nbeG1FMin + a.nbeG2FMin, 0.0f, 1e-6) << frucht << " " << a.nbeBis;
      EXPECT_EQ(a.nbeG1Zuschlag + a.nbeG2Zuschlag, 0) << frucht << " " << a.nbeBis;
      EXPECT_GE(+a.nbeG1FTeilgabe1, 0) << frucht;
      EXPECT_LE(+a.nbeG1FTeilgabe1, 1) << frucht;
      if (a.nbeG1FTeilgabe1 > 0) EXPECT_NE(r.nbeBezG1a[0], '\0') << frucht;
      if (a.nbeG1FTeilgabe1 < 1) EXPECT_NE(r.nbeBezG1b[0], '\0') << frucht;
      if (a.nbeG2FB1 > 0) EXPECT_NE(r.nbeBezG2[0], '\0') << frucht;
    }
    if (r.nbeG3[0].nbeErtrag > 0) EXPECT_NE(r.nbeBezG3[0], '\0') << frucht;
    st = btrvAufruf(B_GET_NEXT, tabelle.nbeF, &r, sizeof r, key, 0);
  }
  bClose2(tabelle.nbeF);
  EXPECT_EQ(st, 9);
  EXPECT_EQ(anzahl, 8);
}

}  // namespace
