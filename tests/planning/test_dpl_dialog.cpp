// The planning dialog 1600 with its results 1700, the nitrogen-target dialog
// 3600 and the entry of the nitrogen target, through a scripted user on
// files written through the record manager.
#include "planning/rx_dpl1.h"
#include "planning/rx_ndate.h"
#include "platform/win/resource.h"
#include "tests/planning/plan_daten.h"
#include "tests/support/scripted_user.h"

using namespace plantest;

namespace {

struct FfZeile {
  const char* position;
  const char* frucht;
  const char* ertrag;
  const char* geerntet1;
  const char* geerntet2;
};

class Dialog : public PlanDaten {
 protected:
  void SetUp() override {
    PlanDaten::SetUp();
    planung = planungKontextTyp{};
    planung.hInst = qvModuleInstance("PLANTEST");
    planung.f1 = &tabelle;
    planung.hilfeDatei = "KORNAT.HLP";
  }
  void TearDown() override {
    planung = planungKontextTyp{};
    PlanDaten::TearDown();
  }

  static void fruchtfolge(qvwin::Dialog& d, std::initializer_list<FfZeile> zeilen) {
    for (const FfZeile& z : zeilen) {
      EXPECT_TRUE(d.pick(1643, z.position));
      EXPECT_TRUE(d.pick(1611, z.frucht)) << z.frucht;
      EXPECT_TRUE(d.type(1620, z.ertrag));
      EXPECT_TRUE(d.pick(1635, z.geerntet1));
      EXPECT_TRUE(d.pick(1642, z.geerntet2));
      EXPECT_TRUE(d.click(1603));
    }
  }
  static void guelle(qvwin::Dialog& d, const char* menge, const char* ts, const char* monat) {
    EXPECT_TRUE(d.pick(1609, "Rindergülle"));
    EXPECT_TRUE(d.type(1612, menge));
    EXPECT_TRUE(d.type(1613, ts));
    EXPECT_TRUE(d.pick(1616, monat));
    EXPECT_TRUE(d.click(1621));
  }
  // The soil analysis and the rotation of the worked demand sample.
  static void beispielPlan(qvwin::Dialog& d) {
    EXPECT_TRUE(d.pick(1614, "LS"));
    EXPECT_TRUE(d.type(1615, "5,8"));
    EXPECT_TRUE(d.type(1655, "8"));
    EXPECT_TRUE(d.pick(1654, "hoch"));
    fruchtfolge(d, {{" 9 NF (+1)", "Winterweizen", "85", "ja", "nein"},
                    {" 5 VF (-1)", "Winterweizen", "80", "ja", "ja"},
                    {" 6 ZF (-1)", "Senf", "20", "nein", "nein"},
                    {" 7 HF ( 0)", "Zuckerrüben", "600", "ja", "nein"}});
    guelle(d, "20", "6", "Sep.");
  }
  // The rotation of the worked nitrogen sample: winter wheat after sugar
  // beet with peas as catch crop.
  static void stickstoffPlan(qvwin::Dialog& d) {
    EXPECT_TRUE(d.pick(1614, "LS"));
    fruchtfolge(d, {{" 5 VF (-1)", "Zuckerrüben", "600", "ja", "nein"},
                    {" 6 ZF (-1)", "Erbsen", "25", "nein", "nein"},
                    {" 7 HF ( 0)", "Winterweizen", "85", "ja", "nein"}});
    guelle(d, "20", "6", "Sep.");
  }
};

TEST_F(Dialog, PlanDesBeispielsRechnenUndEnde) {
  qvwin::ScriptedUser user;
  user.onDialog(1600, [&](qvwin::Dialog& d) {
    EXPECT_EQ(d.caption(), "Düngeplanung");
    EXPECT_EQ(d.text(1643), " 7 HF ( 0)");
    EXPECT_EQ(d.text(1642), "nein");
    EXPECT_TRUE(d.checked(1301));
    EXPECT_EQ(d.selections(1639), (std::vector<int>{0}));
    // Main-crop positions list the crops of the chosen types, catch-crop
    // positions the catch crops.
    EXPECT_EQ(d.rows(1611), (std::vector<std::string>{"Winterweizen", "Zuckerrüben"}));
    beispielPlan(d);
    // Rows sort by position.
    EXPECT_EQ(d.rows(1638),
              (std::vector<std::string>{" 5 VF (-1)", " 6 ZF (-1)", " 7 HF ( 0)", " 9 NF (+1)"}));
    EXPECT_EQ(d.rows(1625),
              (std::vector<std::string>{"Winterweizen", "Senf", "Zuckerrüben", "Winterweizen"}));
    user.onDialog(1700, [&](qvwin::Dialog& e) {
      EXPECT_EQ(e.rows(1719), (std::vector<std::string>{"N", "P2O5", "K2O", "MgO"}));
      EXPECT_EQ(e.rows(1718), (std::vector<std::string>{"150.00", "176.80", "205.00", "36.50"}));
      EXPECT_EQ(e.rows(1720), (std::vector<std::string>{"WW", "SENF", "ZR", "WW"}));
      EXPECT_TRUE(e.pick(1720, 2));
      EXPECT_EQ(e.rows(1701), (std::vector<std::string>{"N", "P2O5", "K2O", "MgO"}));
      EXPECT_EQ(e.rows(1702), (std::vector<std::string>{"240.00", "144.60", "360.00", "60.00"}));
      EXPECT_TRUE(e.pick(1719, 1));
      EXPECT_EQ(e.rows(1701), (std::vector<std::string>{"WW", "SENF", "ZR", "WW"}));
      EXPECT_EQ(e.rows(1711), (std::vector<std::string>{"348.40", "227.80", "176.80", "79.20"}));
      e.click(IDOK);
    });
    EXPECT_TRUE(d.click(1649));
    d.click(IDOK);
  });
  EXPECT_EQ(aufrufDPL1(fenster), 1);
  const dplTyp& p = planung.dpl;
  EXPECT_EQ(p.dplNrHf, 2);
  EXPECT_NEAR(p.dplFrucht[2].dplNsEntzug[1].bedarfSummeKorrigiert, 176.8f, 1e-3);
  EXPECT_EQ(p.baCaBedarf, 15);  // pH 5.8: the row of bound 6.0
  EXPECT_FLOAT_EQ(p.baPhZiel, 6.2f);
  EXPECT_TRUE(user.boxes().empty());
  // Every file opened for the dialog is closed again.
  for (std::int16_t c : kPlanDateien) EXPECT_LE(slot(tabelle, c)->geoeffnet, 0) << c;
}

TEST_F(Dialog, AbbruchRechnetNicht) {
  qvwin::ScriptedUser user;
  planung.dpl.dplAnzFa = 7;
  user.onDialog(1600, [&](qvwin::Dialog& d) {
    beispielPlan(d);
    d.click(IDCANCEL);
  });
  EXPECT_EQ(aufrufDPL1(fenster), 0);
  EXPECT_EQ(planung.dpl.dplAnzFa, 7);
}

// Letters in a number field, an empty rotation and a bad pH get a box; the
// row is not stored and the plan not computed.
TEST_F(Dialog, FalscheEingabenGebenEineMeldung) {
  qvwin::ScriptedUser user;
  user.onDialog(1600, [&](qvwin::Dialog& d) {
    EXPECT_TRUE(d.click(1649));  // empty rotation
    EXPECT_TRUE(d.pick(1643, " 7 HF ( 0)"));
    EXPECT_TRUE(d.pick(1611, "Winterweizen"));
    EXPECT_EQ(d.text(1620), "80");  // the crop's standard yield
    EXPECT_EQ(d.text(1635), "ja");
    EXPECT_TRUE(d.type(1620, "8O"));
    EXPECT_TRUE(d.click(1603));
    EXPECT_EQ(d.count(1638), 0);
    EXPECT_TRUE(d.type(1620, "80,5"));
    EXPECT_TRUE(d.click(1603));
    EXPECT_EQ(d.rows(1623), (std::vector<std::string>{"80,5"}));
    EXPECT_TRUE(d.pick(1609, "Rindergülle"));
    EXPECT_EQ(d.text(1613), "8.00");
    EXPECT_EQ(d.text(1612), "25.00");
    EXPECT_EQ(d.text(1616), "Sep.");
    EXPECT_TRUE(d.type(1613, "viel"));
    EXPECT_TRUE(d.click(1621));
    EXPECT_EQ(d.count(1605), 0);
    EXPECT_TRUE(d.type(1615, "sauer"));
    EXPECT_TRUE(d.click(1649));
    EXPECT_TRUE(d.type(1615, ""));
    // A soil without content classes and a main crop: class 2, no box.
    user.onDialog(1700, [&](qvwin::Dialog& e) {
      EXPECT_EQ(e.rows(1718)[0], "200.00");  // 80 x 2.5
      e.click(IDCANCEL);
    });
    EXPECT_TRUE(d.click(1649));
    d.click(IDCANCEL);
  });
  aufrufDPL1(fenster);
  ASSERT_EQ(user.boxes().size(), 4u);
  EXPECT_NE(user.boxes()[0].text.find("Fruchtfolge ist leer"), std::string::npos);
  EXPECT_NE(user.boxes()[1].text.find("Ertrag als Zahl"), std::string::npos);
  EXPECT_NE(user.boxes()[2].text.find("Trockensubstanz als Zahl"), std::string::npos);
  EXPECT_NE(user.boxes()[3].text.find("pH-Wert als Zahl"), std::string::npos);
  EXPECT_EQ(+planung.dpl.dplFrucht[0].dplFaErtrag, 80);
}

TEST_F(Dialog, StickstoffAusDemPlanUndDieKnoepfe) {
  qvwin::ScriptedUser user;
  user.answerBoxes([](const qvwin::BoxEntry&) { return IDOK; });
  user.onDialog(1600, [&](qvwin::Dialog& d) {
    stickstoffPlan(d);
    user.onDialog(3600, [&](qvwin::Dialog& n) {
      EXPECT_EQ(n.text(3670), "Winterweizen");
      EXPECT_EQ(n.rows(3670), (std::vector<std::string>{"Winterweizen"}));
      EXPECT_EQ(n.text(3637), "Zuckerrüben");
      EXPECT_EQ(n.rows(3637), (std::vector<std::string>{" ", "Zuckerrüben"}));
      EXPECT_TRUE(n.checked(3634));  // peas: a legume
      EXPECT_TRUE(n.checked(3614));
      EXPECT_TRUE(n.checked(3699));
      EXPECT_EQ(n.text(3667), "85");
      EXPECT_EQ(n.text(3668), "30");
      EXPECT_EQ(n.rows(3660), (std::vector<std::string>{"RG"}));
      EXPECT_EQ(n.rows(3663), (std::vector<std::string>{"20"}));
      EXPECT_EQ(n.rows(3665), (std::vector<std::string>{"6.0"}));
      EXPECT_EQ(n.text(3640), "67");
      EXPECT_EQ(n.text(3641), "44");
      EXPECT_EQ(n.text(3642), "60");
      EXPECT_EQ(n.text(3647), "30");
      // "0" on an empty supplement gives -10, on -10 it gives 0.
      EXPECT_TRUE(n.click(3607));
      EXPECT_EQ(n.text(3669), "-10.00");
      EXPECT_EQ(planung.nErg.b[0], 131);
      EXPECT_TRUE(n.click(3607));
      EXPECT_EQ(n.text(3669), "0.00");
      EXPECT_EQ(planung.nErg.b[0], 141);
      // "+" on the yield: 85 x 1.1.
      EXPECT_TRUE(n.click(3672));
      EXPECT_EQ(n.text(3667), "93.50");
      EXPECT_EQ(planung.nIn.ertrag, 93);
      EXPECT_TRUE(n.type(3667, ""));
      EXPECT_TRUE(n.click(3672));  // "+" on an empty yield
      EXPECT_EQ(n.text(3667), "10.00");
      EXPECT_EQ(planung.nErg.zusErtrag[0], -20);
      EXPECT_TRUE(n.type(3667, "85"));
      // Letters or a number beyond its field compute nothing: the doses go
      // empty, and leaving is refused with a box naming the field.
      EXPECT_TRUE(n.type(3668, "viel"));
      EXPECT_EQ(planung.nIn.nmin, 30);
      EXPECT_EQ(planung.nErg.b[0], 141);
      for (int id : {3640, 3641, 3642, 3647}) EXPECT_EQ(n.text(id), "") << id;
      EXPECT_TRUE(n.click(3697));  // "+" on letters
      EXPECT_EQ(n.text(3668), "viel");
      EXPECT_TRUE(n.click(3686));
      EXPECT_FALSE(n.ended());
      EXPECT_TRUE(n.type(3668, "30"));
      EXPECT_EQ(n.text(3640), "67");
      EXPECT_TRUE(n.type(3667, "1e29"));
      EXPECT_EQ(planung.nIn.ertrag, 85);
      EXPECT_EQ(n.text(3642), "");
      EXPECT_TRUE(n.close());
      EXPECT_FALSE(n.ended());
      EXPECT_TRUE(n.type(3667, "85"));
      // No previous crop: no previous-crop supplement.
      EXPECT_EQ(planung.nErg.zusVf[0], -10);
      EXPECT_TRUE(n.pick(3637, " "));
      EXPECT_EQ(planung.nErg.zusVf[0], 0);
      EXPECT_EQ(planung.nErg.b[0], 151);
      EXPECT_TRUE(n.pick(3637, "Zuckerrüben"));
      EXPECT_EQ(planung.nErg.zusVf[0], -10);
      // Stand and the expert panel.
      EXPECT_TRUE(n.click(3656));
      EXPECT_EQ(n.text(3646), "141.00");
      EXPECT_EQ(n.text(3620), "-10.00");
      EXPECT_EQ(n.text(3617), "");  // 0 stays empty
      EXPECT_TRUE(n.click(3689));
      EXPECT_EQ(n.text(3639), "60");
      EXPECT_TRUE(n.click(3691));
      n.click(3686);
    });
    EXPECT_TRUE(d.click(1618));
    // The main crops of the chosen types are still those of the planning,
    // not the nitrogen-target crops.
    EXPECT_TRUE(d.pick(1643, " 9 NF (+1)"));
    EXPECT_EQ(d.rows(1611), (std::vector<std::string>{"Winterweizen", "Zuckerrüben"}));
    EXPECT_EQ(planung.nEmpfehlung[0].nr, 3);
    EXPECT_EQ(planung.nEmpfehlung[0].wert, 60);
    EXPECT_STREQ(planung.nEmpfehlung[0].name, "2. Gabe");
    EXPECT_EQ(planung.nEmpfehlung[1].wert, 67);
    EXPECT_STREQ(planung.nEmpfehlung[4].name, "Spätgabe");
    EXPECT_STREQ(planung.zfTyp, "Leguminosen als Zwischenfrucht");
    EXPECT_STREQ(planung.bestand, "normaler Bestand");
    EXPECT_STREQ(planung.bodTyp, "Mineralboden");
    d.click(IDOK);
  });
  EXPECT_EQ(aufrufDPL1(fenster), 1);
  // "Ende" computed the same plan again: the recommendation stays.
  EXPECT_TRUE(planung.nEmpfehlungDa);
  EXPECT_EQ(planung.nEmpfehlung[0].wert, 60);
  ASSERT_EQ(user.helps().size(), 1u);
  EXPECT_EQ(user.helps()[0].key, "Stickstoffplanung");
  const std::vector<std::string> boxen = {
      "Bitte geben Sie den N-MIN-Wert als ganze Zahl von -32768 bis 32767 ein.",
      "Bitte geben Sie den N-MIN-Wert als ganze Zahl von -32768 bis 32767 ein.",
      "Bitte geben Sie den Ertrag als ganze Zahl von -32768 bis 32767 ein."};
  ASSERT_EQ(user.boxes().size(), boxen.size());
  for (std::size_t i = 0; i < boxen.size(); ++i) EXPECT_EQ(user.boxes()[i].text, boxen[i]);

  // The next field's plan has no nitrogen recommendation of the first.
  user.onDialog(1600, [&](qvwin::Dialog& d) {
    fruchtfolge(d, {{" 7 HF ( 0)", "Zuckerrüben", "600", "ja", "nein"}});
    d.click(IDOK);
  });
  EXPECT_EQ(aufrufDPL1(fenster), 1);
  EXPECT_FALSE(planung.nEmpfehlungDa);
  EXPECT_EQ(planung.nEmpfehlung[0].wert, 0);
  EXPECT_STREQ(planung.zfTyp, "");
}

// A changed rotation after the nitrogen target: the recommendation goes.
TEST_F(Dialog, GeaenderterPlanVerliertDieEmpfehlung) {
  qvwin::ScriptedUser user;
  user.onDialog(1600, [&](qvwin::Dialog& d) {
    stickstoffPlan(d);
    user.onDialog(3600, [&](qvwin::Dialog& n) {
      n.click(3687);
      n.click(3686);
    });
    d.click(1618);
    EXPECT_EQ(planung.nEmpfehlung[0].wert, 67);
    EXPECT_TRUE(d.pick(1638, 2));
    EXPECT_EQ(d.text(1620), "85");
    // Another crop for a position that has a row keeps the row's answers.
    EXPECT_TRUE(d.pick(1611, "Zuckerrüben"));
    EXPECT_EQ(d.text(1611), "Zuckerrüben");
    EXPECT_EQ(d.text(1620), "85");
    EXPECT_TRUE(d.pick(1611, "Winterweizen"));
    EXPECT_TRUE(d.type(1620, "70"));
    EXPECT_TRUE(d.click(1603));
    d.click(IDOK);
  });
  EXPECT_EQ(aufrufDPL1(fenster), 1);
  EXPECT_EQ(+planung.dpl.dplFrucht[2].dplFaErtrag, 70);
  EXPECT_FALSE(planung.nEmpfehlungDa);
  EXPECT_EQ(planung.nEmpfehlung[0].wert, 0);
}

// Without a take-over the typed amount is the amount, and no dose is named;
// stand and soil type give their texts.
TEST_F(Dialog, OhneUebernahmeGiltDieEingetippteMenge) {
  qvwin::ScriptedUser user;
  user.onDialog(1600, [&](qvwin::Dialog& d) {
    stickstoffPlan(d);
    user.onDialog(3600, [&](qvwin::Dialog& n) {
      EXPECT_TRUE(n.click(3615));  // strong stand
      EXPECT_TRUE(n.checked(3615));
      EXPECT_FALSE(n.checked(3614));
      EXPECT_TRUE(n.click(3671));  // peaty
      EXPECT_TRUE(n.click(3633));  // direct sowing
      EXPECT_TRUE(n.type(3639, "55"));
      n.close();
    });
    d.click(1618);
    d.click(IDCANCEL);
  });
  aufrufDPL1(fenster);
  EXPECT_EQ(planung.nEmpfehlung[0].wert, 55);
  EXPECT_EQ(planung.nEmpfehlung[0].nr, 0);
  EXPECT_STREQ(planung.nEmpfehlung[0].name, "");
  EXPECT_STREQ(planung.bestand, "starker Bestand");
  EXPECT_STREQ(planung.bodTyp, "anmooriger Boden");
  EXPECT_STREQ(planung.saat, "Direktsaat");
  EXPECT_EQ(planung.nIn.nrBestand, 1);
  EXPECT_EQ(planung.nIn.nrBodTyp, 1);
}

// A crop to fertilise without nitrogen data: every figure 0, nothing reported.
TEST_F(Dialog, StickstoffFuerEineFruchtOhneDaten) {
  qvwin::ScriptedUser user;
  user.onDialog(1600, [&](qvwin::Dialog& d) {
    fruchtfolge(d, {{" 7 HF ( 0)", "Zuckerrüben", "600", "ja", "nein"}});
    user.onDialog(3600, [&](qvwin::Dialog& n) {
      EXPECT_EQ(n.text(3670), "Zuckerrüben");  // shown though it has no N target
      EXPECT_EQ(n.text(3637), " ");
      for (int id : {3640, 3641, 3642, 3647}) EXPECT_EQ(n.text(id), "0") << id;
      EXPECT_TRUE(n.pick(3670, "Winterweizen"));
      EXPECT_EQ(n.text(3667), "80");  // the crop's standard yield
      EXPECT_NE(n.text(3642), "0");
      n.click(3686);
    });
    d.click(1618);
    d.click(IDCANCEL);
  });
  aufrufDPL1(fenster);
  EXPECT_TRUE(user.boxes().empty());
}

// The crop combo follows the crop types, the position and the land use.
TEST_F(Dialog, FruchtlisteNachTypPositionUndNutzung) {
  qvwin::ScriptedUser user;
  user.onDialog(1600, [&](qvwin::Dialog& d) {
    EXPECT_TRUE(d.toggle(1639, 0, false));  // no crop type
    EXPECT_TRUE(d.rows(1611).empty());
    EXPECT_TRUE(d.pick(1643, " 6 ZF (-1)"));  // catch crops do not depend on the types
    EXPECT_EQ(d.rows(1611), (std::vector<std::string>{"Erbsen", "Senf"}));
    EXPECT_TRUE(d.pick(1643, " 7 HF ( 0)"));
    EXPECT_TRUE(d.rows(1611).empty());
    const int zf = [&] {
      const auto r = d.rows(1639);
      for (std::size_t i = 0; i < r.size(); ++i)
        if (r[i] == "Zwischenf.") return static_cast<int>(i);
      return -1;
    }();
    EXPECT_TRUE(d.toggle(1639, zf, true));
    EXPECT_EQ(d.rows(1611), (std::vector<std::string>{"Erbsen", "Senf"}));
    EXPECT_TRUE(d.click(1304));  // grassland: its own crops, none here
    EXPECT_TRUE(d.rows(1611).empty());
    d.click(IDCANCEL);
  });
  EXPECT_EQ(aufrufDPL1(fenster), 0);
}

// The entry without dialog keeps the sampling month its caller set.
TEST_F(Dialog, OhneDialogBleibtDerProbemonat) {
  nEingabeTyp& n = planung.nIn;
  einfuegenInKeyList(0, n.keyListFa.data(), "WW", KEYLIST_LEN);
  einfuegenInKeyList(0, n.keyListVf.data(), "ZR", KEYLIST_LEN);
  n.ertrag = 85;
  n.zfTypI = 0;
  textInFeld(n.wd[0].wdKey, "RG");
  n.wd[0].wdMenge = 20;
  n.wd[0].wdTs = 6;
  n.wd[0].wdMonI = 8;  // August
  n.nMinPNahmeMonat = 3;
  planung.anzeige = 0;
  planung.nEmpfehlung[0].nr = 2;
  aufrufRX_NDATE(fenster);
  EXPECT_EQ(planung.nIn.nMinPNahmeMonat, 3);
  EXPECT_EQ(planung.nErg.zusWd[0], -24);  // before the sampling
  EXPECT_EQ(planung.nEmpfehlung[0].wert, 0);
  EXPECT_EQ(planung.nEmpfehlung[0].nr, 2);
  EXPECT_EQ(planung.nEmpfehlung[3].wert, planung.nErg.g2);
  n.nMinPNahmeMonat = N_OHNE_MONAT;
  aufrufRX_NDATE(fenster);
  EXPECT_EQ(planung.nErg.zusWd[0], -12);
  for (std::int16_t c : kPlanDateien) EXPECT_LE(slot(tabelle, c)->geoeffnet, 0) << c;
  EXPECT_TRUE(boxen().empty());
}

}  // namespace

namespace {

// A manure amount of 900 digits and a yield beyond its field are refused
// with a box naming the field; a row text longer than any field is read
// whole wherever the dialog reads it back.
TEST_F(Dialog, LangeZahlenUndLangeZeilen) {
  qvwin::ScriptedUser user;
  user.answerBoxes([](const qvwin::BoxEntry&) { return IDOK; });
  const std::string ziffern(900, '1');
  user.onDialog(1600, [&](qvwin::Dialog& d) {
    fruchtfolge(d, {{" 7 HF ( 0)", "Winterweizen", "80", "ja", "nein"}});
    EXPECT_TRUE(d.pick(1643, " 9 NF (+1)"));
    EXPECT_TRUE(d.pick(1611, "Winterweizen"));
    EXPECT_TRUE(d.type(1620, "99999"));
    EXPECT_TRUE(d.click(1603));
    EXPECT_EQ(d.count(1638), 1);
    EXPECT_TRUE(d.pick(1609, "Rindergülle"));
    EXPECT_TRUE(d.type(1612, ziffern));
    EXPECT_TRUE(d.click(1621));
    EXPECT_EQ(d.count(1605), 0);
    EXPECT_TRUE(d.type(1612, "1e29"));
    EXPECT_TRUE(d.click(1621));
    EXPECT_EQ(d.count(1605), 0);
    // A content is a number or a class word.
    EXPECT_TRUE(d.type(1655, "8O"));
    EXPECT_TRUE(d.click(1649));
    EXPECT_TRUE(d.type(1655, "hoch"));
    // Rows as long as the row store holds them.
    SendDlgItemMessage(d.hwnd(), 1605, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Rindergülle"));
    for (int id : {1606, 1628, 1617})
      SendDlgItemMessage(d.hwnd(), id, LB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(std::string(1000, '7').c_str()));
    user.onDialog(1700, [&](qvwin::Dialog& e) { e.click(IDOK); });
    EXPECT_TRUE(d.click(1649));
    d.click(IDCANCEL);
  });
  aufrufDPL1(fenster);
  const auto& b = user.boxes();
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(b[0].text, "Bitte geben Sie den Ertrag als Zahl von -32768 bis 32767 ein.");
  EXPECT_EQ(b[1].text, "Bitte geben Sie die Menge als Zahl ein: diese ist zu groß.");
  EXPECT_EQ(b[2].text, "Bitte geben Sie die Menge als Zahl ein.");
  EXPECT_EQ(b[3].text, "Bitte geben Sie den Gehalt an P2O5 als Zahl oder als Versorgungsstufe ein.");
  EXPECT_EQ(+planung.dpl.dplFrucht[0].dplFaErtrag, 80);
  EXPECT_EQ(planung.dpl.dplAnzFa, 1);
}

}  // namespace
