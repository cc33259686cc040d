// Dialogs 1200 "Bodenarten", 1300 "Gehaltsklassen" and 1500 "Kalkbedarf"
// through the scripted user, with the records read back; the content
// classes saved in 1300 as the planning then reads them; refused input.
#include "planning/dpl_kontext.h"
#include "planning/dpl_plan.h"
#include "tests/plandata/feldat_umgebung.h"

#include <algorithm>
#include <cstring>

namespace {

using feldattest::Umgebung;
using qvwin::Dialog;
using qvwin::ScriptedUser;

class Boden : public Umgebung {};

TEST_F(Boden, BodenartenInNummernfolgeSichernUndNeuWaehlen) {
  ScriptedUser user;
  zugangErteilen(user);
  user.onDialog(1200, [](Dialog& d) {
    EXPECT_EQ(d.rows(1255), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(d.rows(1205), (std::vector<std::string>{"S", "lS", "sL", "L", "T"}));
    d.pick(1206, "Lehm");
    EXPECT_EQ(d.text(1203), "L");
    EXPECT_EQ(d.text(1220), "mittel");
    EXPECT_EQ(d.text(1221), "25");
    EXPECT_EQ(d.text(1242), "6.80");
    EXPECT_EQ(d.text(1257), "45");
    // A new soil that sorts first: the list shows the saved one, not the old row.
    d.type(1254, "256");
    d.type(1203, "Mo");
    d.type(1204, "Moor");
    d.pick(1220, "leicht");
    d.type(1242, "4,5");
    d.click(1249);
    EXPECT_EQ(d.text(1203), "Mo");
    EXPECT_EQ(d.row(1205, d.selection(1205)), "Mo");
    EXPECT_EQ(d.rows(1255).front(), "256");  // key 3 compares the low byte first
    d.click(1);
  });
  DDCALL(0, 4151, &f1);
  const auto boeden = alle<baRecordTyp>(f1.baF, 3);
  ASSERT_EQ(boeden.size(), 6u);
  EXPECT_EQ(feldText(boeden[0].baKey), "Mo");
  EXPECT_EQ(boeden[0].baNr, 256);
  EXPECT_FLOAT_EQ(boeden[0].baPhA, 4.5f);
  EXPECT_EQ(boeden[0].baTonMin, 25);  // the fields shown stay in the form

  user.onDialog(1200, [](Dialog& d) {
    d.pick(1205, "Mo");
    d.click(1250);
    EXPECT_EQ(d.count(1205), 5);
    d.click(1);
  });
  DDCALL(0, 4151, &f1);
  EXPECT_EQ(alle<baRecordTyp>(f1.baF).size(), 5u);
}

TEST_F(Boden, BodenartFalscheEingaben) {
  falscheEingaben<baRecordTyp>(
      4151, 1200, 1249, 1, f1.baF, true, [](Dialog& d) { d.pick(1206, "Sand"); },
      {
          {1254, "0", " Nummer muß größer als 0 sein!"},
          {1221, "x1", "\"x1\" ist keine Zahl. Bitte geben Sie eine ganze Zahl ein."},
          {1221, "101", "Der Wert 101 liegt außerhalb des erlaubten Bereichs (0 bis 100)."},
          {1242, "15", "Der Wert 15 liegt außerhalb des erlaubten Bereichs (0 bis 14)."},
          {1242, "5,6,1", "\"5,6,1\" ist keine Zahl. Bitte geben Sie eine Zahl ein, z.B. 12,5."},
          {1203, "", "Bitte geben Sie eine Abkürzung ein."},
          {1204, "", "Bitte geben Sie einen Namen ein."},
          {1204, std::string(40, 'n'), "Der Text ist zu lang: hier haben höchstens 29 Zeichen Platz."},
      });
}

// The demand for phosphate of Winterweizen on the light sand, as the
// planning computes it from the files.
float phosphatBedarf(fTyp& f1, const char* gehalt) {
  for (LPBTR f : {f1.baF, f1.gkF, f1.fnF, f1.faF, f1.fhF, f1.wdF, f1.cbF}) bOpen2(f);
  planEingabeTyp e;
  e.boden = "S";
  e.ph = "5,8";
  e.p2o5 = gehalt;
  e.fruchtfolge = {{" 7 HF ( 0)", "Winterweizen", "80", "ja", "ja"}};
  const dplTyp d = planBerechnen(e, planQuellenAusDateien(0, &f1));
  for (LPBTR f : {f1.baF, f1.gkF, f1.fnF, f1.faF, f1.fhF, f1.wdF, f1.cbF}) bClose2(f);
  int ns = -1;
  for (int n = 0; n < d.dplAnzNs; ++n)
    if (std::strcmp(d.dplBoden[n].gkNS, "P2O5") == 0) ns = n;
  for (const auto& fr : d.dplFrucht)
    if (std::strcmp(fr.dplFaKey, "WW") == 0 && ns >= 0) return fr.dplNsEntzug[ns].bedarfGesamt;
  return -1;
}

TEST_F(Boden, GehaltsklassenWirkenAufDenBedarfDerPlanung) {
  // P2O5 12 mg on sand lies in class MITTEL (bound 9 < 12 <= 17): factor 1.2, +15 kg.
  const float vorher = phosphatBedarf(f1, "12");
  EXPECT_NEAR(vorher, 80 * 1.04f * 1.2f + 15, 0.01);

  ScriptedUser user;
  zugangErteilen(user);
  user.onDialog(1300, [](Dialog& d) {
    d.pick(1396, "P2O5");
    EXPECT_EQ(d.text(1313), "9.00");
    EXPECT_EQ(d.text(1416), "1.2");
    EXPECT_EQ(d.text(1417), "15");
    EXPECT_EQ(d.text(1500), "9.00");
    d.type(1403, "12");    // MITTEL now ends at 12: 12 is still MITTEL
    d.type(1416, "1,35");  // shown again with the decimals it needs
    d.type(1417, "25");
    d.click(1303);
    d.pick(1396, "K2O");
    d.pick(1396, "P2O5");
    EXPECT_EQ(d.text(1416), "1.35");
    // Grassland has no magnesium classes: nothing shown, and an empty
    // form stores nothing.
    d.click(1304);
    d.pick(1396, "MgO");
    EXPECT_EQ(d.text(1313), "");
    d.click(1303);
    d.click(1);
  });
  DDCALL(0, 4152, &f1);
  EXPECT_NEAR(phosphatBedarf(f1, "12"), 80 * 1.04f * 1.35f + 25, 0.01);
  for (const auto& g : alle<gkRecordTyp>(f1.gkF))
    EXPECT_FALSE(g.gkNutzung == 'G' && std::string(g.gkNS) == "MgO");

  // Only MITTEL filled: the light and heavy groups are not written as
  // zeros; their stored records go, and the planning takes its default
  // class (factor 1, no supplement) instead of a demand of 0.
  user.onDialog(1300, [](Dialog& d) {
    d.pick(1396, "P2O5");
    for (int id : {1313, 1403, 1412, 1413, 1414, 1416, 1418, 1420, 1422, 1415, 1417, 1419, 1421,
                   1423, 1505, 1506, 1507, 1508, 1454, 1456, 1458, 1460, 1462, 1455, 1457, 1459,
                   1461, 1463})
      d.type(id, "");
    d.click(1303);
    d.click(1);
  });
  DDCALL(0, 4152, &f1);
  int p = 0;
  for (const auto& g : alle<gkRecordTyp>(f1.gkF))
    if (g.gkNutzung == 'A' && std::string(g.gkNS) == "P2O5") {
      ++p;
      EXPECT_EQ(g.gkBodTyp, 'M');
    }
  EXPECT_EQ(p, 1);
  EXPECT_NEAR(phosphatBedarf(f1, "12"), 80 * 1.04f, 0.01);
}

TEST_F(Boden, GehaltsklassenFalscheEingaben) {
  falscheEingaben<gkRecordTyp>(
      4152, 1300, 1303, 1, f1.gkF, true, [](Dialog& d) { d.pick(1396, "K2O"); },
      {
          {1414, "viel", "\"viel\" ist keine Zahl. Bitte geben Sie eine Zahl ein, z.B. 12,5."},
          {1414, "11", "Der Wert 11 liegt außerhalb des erlaubten Bereichs (0 bis 10)."},
          {1505, "-3", "Der Wert -3 liegt außerhalb des erlaubten Bereichs (0 bis 10000)."},
      });
}

TEST_F(Boden, KalkzeilenSteigendUndGleicheGrenzeAendert) {
  ScriptedUser user;
  zugangErteilen(user);
  user.onDialog(1500, [](Dialog& d) {
    EXPECT_EQ(d.rows(1510), (std::vector<std::string>{"L", "S", "T", "lS", "sL"}));
    d.pick(1506, "S");
    EXPECT_EQ(d.rows(1511), (std::vector<std::string>{"4.5", "5.0", "5.4", "5.7"}));
    EXPECT_EQ(d.rows(1512), (std::vector<std::string>{"40", "28", "17", "6"}));
    // A row between the others, typed last, stands in pH order.
    d.type(1507, "5,2");
    d.type(1508, "22");
    d.type(1509, "11");
    d.click(1514);
    EXPECT_EQ(d.rows(1511), (std::vector<std::string>{"4.5", "5.0", "5.2", "5.4", "5.7"}));
    // The same bound changes the row.
    d.pick(1511, "5.4");
    EXPECT_EQ(d.text(1508), "17");
    d.type(1508, "18");
    d.click(1514);
    EXPECT_EQ(d.rows(1512), (std::vector<std::string>{"40", "28", "22", "18", "6"}));
    d.pick(1511, "4.5");
    d.click(1515);
    EXPECT_EQ(d.count(1511), 4);
    d.click(1);
  });
  DDCALL(0, 4153, &f1);
  int s = 0;
  for (const auto& c : alle<cbRecordTyp>(f1.cbF))
    if (std::string(c.cbBa) == "S") ++s;
  EXPECT_EQ(s, 4);
}

TEST_F(Boden, KalkFalscheEingaben) {
  falscheEingaben<cbRecordTyp>(
      4153, 1500, 1514, 1, f1.cbF, true, [](Dialog& d) {
        d.pick(1506, "lS");
        d.pick(1511, 0);
      },
      {
          {1507, "", "Bitte geben Sie eine pH-Grenze über 0 ein."},
          {1507, "sauer", "\"sauer\" ist keine Zahl. Bitte geben Sie eine Zahl ein, z.B. 12,5."},
          {1508, "2,5", "\"2,5\": hier ist nur eine ganze Zahl möglich."},
          {1509, "5000", "Der Wert 5000 liegt außerhalb des erlaubten Bereichs (0 bis 1000)."},
      });
}

}  // namespace
