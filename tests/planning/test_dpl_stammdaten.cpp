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
  EXPECT_GT(d.baCaBedarf, 0);
  for (int n = 0; n < d.dplAnzNs; ++n) EXPECT_GE(+d.dplFrucht[2].dplNsEntzug[n].bedarfSummeKorrigiert, 0);

  EXPECT_EQ(planung.nIn.zfTypI, 1);  // mustard: no legume
  EXPECT_EQ(planung.nIn.wd[0].wdMonI, 3);
  planung.anzeige = 0;
  aufrufRX_NDATE(fenster);
  const nErgebnisTyp& r = planung.nErg;
  EXPECT_GT(r.soll[0], 0);
  EXPECT_NE(r.zusVf[0], 0);  // after sugar beet, a root crop
  EXPECT_NE(r.zusWd[0], 0);
  for (int i = 1; i <= 4; ++i) EXPECT_NE(planung.nEmpfehlung[i].name[0], '\0') << i;
  EXPECT_EQ(planung.nEmpfehlung[1].wert + 0, r.g1Teil[0]);
  for (const auto& b : boxen()) ADD_FAILURE() << b.caption << ": " << b.text;
}

}  // namespace
