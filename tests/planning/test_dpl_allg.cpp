// The planning's data access: key lists, the crop hierarchy, lookups by key
// list, single lookups, list fillers and the lime need, on small files
// written through the record manager.
#include "tests/planning/planning_umgebung.h"

#include <array>

using namespace plantest;

namespace {

using Liste = std::vector<std::string>;

// Checks the planning's lookups against files holding just the records each test writes. The
// lookups take their key from global record buffers such as faRecord and leave the result in the
// same place, so a test sets the key, calls, and then reads the buffer as well as the status.
// Status 0 means found and 4 not found. Many tests load a buffer with a hit first, because only
// then does a later miss show that old data is cleared. An empty box log at the end shows that
// nothing was reported to the user.
keyListTyp listeAus(std::initializer_list<const char*> keys) {
  keyListTyp l{};
  for (const char* k : keys) einfuegenInKeyList(0, l.data(), k, KEYLIST_LEN);
  return l;
}

TEST(KeyListe, EinfuegenLaesstDoppelteLeereUndVolleListeUnveraendert) {
  // Three places for six inserts: the second WW and the empty key take none, so ZR and SENF still
  // fit and RAPS finds the list full.
  std::array<KEYTYP, 3> l{};
  einfuegenInKeyList(0, l.data(), "WW", 3);
  einfuegenInKeyList(0, l.data(), "WW", 3);
  einfuegenInKeyList(0, l.data(), "", 3);
  einfuegenInKeyList(0, l.data(), "ZR", 3);
  einfuegenInKeyList(0, l.data(), "SENF", 3);
  einfuegenInKeyList(0, l.data(), "RAPS", 3);  // full
  EXPECT_EQ(schluessel(l.data(), 3), (Liste{"WW", "ZR", "SENF"}));
  // A key is cut to 10 characters.
  std::array<KEYTYP, 2> k{};
  einfuegenInKeyList(0, k.data(), "ABCDEFGHIJKL", 2);
  EXPECT_EQ(keyText(k[0]), "ABCDEFGHIJ");
}

TEST(KeyListe, SchnittmengeBehaeltDieFolgeDerErsten) {
  keyListTyp a = listeAus({"ZR", "WW", "SENF", "RAPS"});
  keyListTyp b = listeAus({"RAPS", "WW", "ZR"});
  keyListTyp out{};
  // The two lists hold the common keys in different orders, so the result shows which one leads:
  // ZR, WW, RAPS follows a, whereas b would give RAPS first.
  schnittmengeKeyLists(0, out.data(), a.data(), b.data(), KEYLIST_LEN);
  EXPECT_EQ(schluessel(out.data(), KEYLIST_LEN), (Liste{"ZR", "WW", "RAPS"}));
}

class Hierarchie : public Umgebung {};

// Closures over one hierarchy: groups nest, a crop has two groups, and two
// groups hold each other.
TEST_F(Hierarchie, HuelleNachObenUndUntenAlsTabelle) {
  kante("GETR", "WW");
  kante("WINT", "WW");
  kante("ACKER", "GETR");
  kante("ACKER", "WINT");
  kante("A", "B");
  kante("B", "A");
  kante("LEG", "ERBSE");
  kante("ZWF", "SENF");
  struct Fall {
    const char* start;
    bool oben;
    Liste erwartet;
  } faelle[] = {
      {"WW", true, {"WW", "GETR", "WINT", "ACKER"}},  // breadth-first, FHIER order
      {"ACKER", false, {"ACKER", "GETR", "WINT", "WW"}},
      {"A", true, {"A", "B"}},  // a cycle closes
      {"A", false, {"A", "B"}},
      {"SENF", true, {"SENF", "ZWF"}},
      {"XYZ", true, {"XYZ"}},
  };
  for (const Fall& f : faelle) {
    keyListTyp l = listeAus({f.start});
    if (f.oben)
      uebergeordneteInKeyList(0, l.data(), KEYLIST_LEN, &tabelle);
    else
      untergeordneteInKeyList(0, l.data(), KEYLIST_LEN, &tabelle);
    EXPECT_EQ(schluessel(l.data(), KEYLIST_LEN), f.erwartet) << f.start << " " << f.oben;
  }
  EXPECT_TRUE(istLeguminose(0, "ERBSE", &tabelle));
  EXPECT_TRUE(istLeguminose(0, "LEG", &tabelle));
  EXPECT_FALSE(istLeguminose(0, "SENF", &tabelle));
  EXPECT_TRUE(boxen().empty());
}

TEST_F(Hierarchie, HuelleHoertBeiDerKapazitaetAuf) {
  // Eight children compete for five places. The start key G holds one of them, so K0 to K3 fit and
  // K4 to K7 are dropped without an overrun.
  for (int i = 0; i < 8; ++i) kante("G", ("K" + std::to_string(i)).c_str());
  std::array<KEYTYP, 5> l{};
  einfuegenInKeyList(0, l.data(), "G", 5);
  untergeordneteInKeyList(0, l.data(), 5, &tabelle);
  EXPECT_EQ(schluessel(l.data(), 5), (Liste{"G", "K0", "K1", "K2", "K3"}));
}

TEST_F(Hierarchie, FruchtdatenDerFruchtSonstDerNaechstenGruppe) {
  kante("GETR", "WW");
  kante("WINT", "WW");
  kante("ACKER", "GETR");
  // The yields 1, 2 and 3 serve as marks that tell which record was read. ACKER is one level
  // further up and must lose to both groups. WINT is written before GETR, so a result of 3 follows
  // the order of the hierarchy and not that of the crop file.
  faRecordTyp acker = frucht("ACKER");
  acker.faErtrag = 1;
  einfuegen(QVDB_FRUCHTAR, acker);
  faRecordTyp wint = frucht("WINT");
  wint.faErtrag = 2;
  einfuegen(QVDB_FRUCHTAR, wint);
  faRecordTyp getr = frucht("GETR");
  getr.faErtrag = 3;
  einfuegen(QVDB_FRUCHTAR, getr);
  // Both groups of WW have data: the one FHIER gives first for WW wins.
  faRecord = faRecordTyp{};
  textInFeld(faRecord.faKey, "WW");
  EXPECT_EQ(faOderUebergSuchen(0, &tabelle), 0);
  // The unary plus passes a plain value; without it EXPECT_EQ would bind a reference to the
  // record's field.
  EXPECT_EQ(+faRecord.faErtrag, 3);
  // Own record first.
  faRecordTyp ww = frucht("WW");
  ww.faErtrag = 80;
  einfuegen(QVDB_FRUCHTAR, ww);
  // The key is set anew before each call, since the lookup before it has filled faRecord with the
  // record it found, here that of GETR.
  textInFeld(faRecord.faKey, "WW");
  EXPECT_EQ(faOderUebergSuchen(0, &tabelle), 0);
  EXPECT_EQ(+faRecord.faErtrag, 80);
  // Nothing: zeros with the crop's own key, not the last record read.
  textInFeld(faRecord.faKey, "XYZ");
  EXPECT_EQ(faOderUebergSuchen(0, &tabelle), 4);
  EXPECT_EQ(feldText(faRecord.faKey), "XYZ");
  EXPECT_EQ(+faRecord.faErtrag, 0);
  EXPECT_TRUE(boxen().empty());
}

class Suche : public Umgebung {};

// A list lookup with an empty list, or one that finds nothing, leaves no
// earlier record behind.
TEST_F(Suche, LeereListeLaesstDenPufferLeer) {
  nzvRecordTyp r{};
  textInFeld(r.nzvVfFaKey, "ZR");
  textInFeld(r.nzvFaKey, "WW");
  r.nzvGabeOB[0] = -10;
  einfuegen(QVDB_RX_NZUVF, r);
  keyListTyp fa = listeAus({"WW"});
  keyListTyp vf = listeAus({"ZR"});
  // This hit puts -10 into nzvRecord, so the 0 after the next call can come only from clearing.
  // One empty list is enough for a miss, even though the crop list still holds WW.
  EXPECT_EQ(nzvSuchenAusListe(0, fa.data(), vf.data(), KEYLIST_LEN, KEYLIST_LEN, &tabelle), 0);
  EXPECT_EQ(+nzvRecord.nzvGabeOB[0], -10);
  keyListTyp leer{};
  EXPECT_EQ(nzvSuchenAusListe(0, fa.data(), leer.data(), KEYLIST_LEN, KEYLIST_LEN, &tabelle), 4);
  EXPECT_EQ(+nzvRecord.nzvGabeOB[0], 0);

  nsoRecordTyp n{};
  textInFeld(n.nsoFaKey, "WW");
  n.nsoGeb[0].nsoSor[0].nsoBod[0].soll[0] = 190;
  einfuegen(QVDB_NSOLL, n);
  // XX has no record, so the lookup has to go on to the second key to find 190.
  keyListTyp ww = listeAus({"XX", "WW"});
  EXPECT_EQ(nsoSuchenAusListe(0, ww.data(), KEYLIST_LEN, &tabelle), 0);
  EXPECT_EQ(nsoRecord.nsoGeb[0].nsoSor[0].nsoBod[0].soll[0], 190);
  EXPECT_EQ(nsoSuchenAusListe(0, leer.data(), KEYLIST_LEN, &tabelle), 4);
  EXPECT_EQ(nsoRecord.nsoGeb[0].nsoSor[0].nsoBod[0].soll[0], 0);
  EXPECT_TRUE(boxen().empty());
}

TEST_F(Suche, UnbekannterNameGibtNullenMitDemNamen) {
  name("WW", "Winterweizen");
  textInFeld(fnRecord.faName, "Winterweizen");
  EXPECT_EQ(fnSuchenName(0, &tabelle), 0);
  EXPECT_EQ(feldText(fnRecord.faKey), "WW");
  textInFeld(fnRecord.faName, "Hafer");
  // The buffer still holds WW from the hit above. If the key stayed, a caller that ignores the
  // status would go on working with winter wheat under the name Hafer.
  EXPECT_EQ(fnSuchenName(0, &tabelle), 4);
  EXPECT_EQ(feldText(fnRecord.faKey), "");  // not the previous crop's key
  EXPECT_EQ(feldText(fnRecord.faName), "Hafer");
  ASSERT_EQ(boxen().size(), 1u);  // reported
  EXPECT_NE(boxen()[0].text.find("fnSuchenName"), std::string::npos);

  wdRecordTyp g{};
  textInFeld(g.wdAbk, "RG");
  textInFeld(g.wdName, "Rindergülle");
  g.wdTs = 8;
  einfuegen(QVDB_WIDUE, g);
  textInFeld(wdRecord.wdName, "Rindergülle");
  EXPECT_EQ(wdSuchenName(0, &tabelle), 0);
  textInFeld(wdRecord.wdName, "Schweinegülle");
  EXPECT_EQ(wdSuchenName(0, &tabelle), 4);
  EXPECT_EQ(feldText(wdRecord.wdAbk), "");
  EXPECT_EQ(+wdRecord.wdTs, 0.0f);
}

TEST_F(Suche, ListenZeigenFruechteOhneDatenUndVerbergenAnzNull) {
  name("WW", "Winterweizen");
  name("ZR", "Zuckerrüben");
  name("HA", "Hafer");
  einfuegen(QVDB_FRUCHTAR, frucht("WW"));
  faRecordTyp zr = frucht("ZR");
  zr.faAnz = 0;
  einfuegen(QVDB_FRUCHTAR, zr);
  control("ListBox", 10);
  control("ListBox", 11);
  // Each key stands for one case: ZR has a count of 0 and is hidden, HA has a name but no crop
  // data and is shown, OHNE has no name and is skipped, WW has both. The two lists have to skip
  // the same keys, or a row number from the names would lead to the wrong key.
  keyListTyp l = listeAus({"ZR", "HA", "OHNE", "WW"});  // OHNE has no name
  fuellenFrDerKeyList(fenster, l.data(), 10, LB_INSERTSTRING, LB_RESETCONTENT, 11,
                      LB_INSERTSTRING, LB_RESETCONTENT, KEYLIST_LEN, &tabelle);
  EXPECT_EQ(zeilenVon(10), (Liste{"Hafer", "Winterweizen"}));
  EXPECT_EQ(zeilenVon(11), (Liste{"HA", "WW"}));  // parallel to the names
}

class Kalk : public Umgebung {};

TEST_F(Kalk, ZeileMitDerKleinstenGrenzeUeberDemPh) {
  baRecordTyp ba{};
  textInFeld(ba.baKey, "LS");
  textInFeld(ba.baTyp, "schwer");
  ba.baCMaxA = 30;
  ba.baCErhA = 10;
  ba.baPhA = 6.5f;
  ba.baCMaxG = 20;
  ba.baCErhG = 5;
  ba.baPhG = 5.5f;
  einfuegen(QVDB_BODART, ba);
  // Rows of two soils interleaved.
  kalkZeile("LS", 5.0f, 40, 60);
  // The rows of S catch a search that ignores the soil. For LS at pH 5.5 the bound 5.6 of S would
  // be nearest and give 2 instead of 25; at 6.5 the bound 7.0 would give 4 instead of 0.
  kalkZeile("S", 5.6f, 1, 2);
  kalkZeile("LS", 5.5f, 30, 45);
  kalkZeile("LS", 6.0f, 10, 25);
  kalkZeile("S", 7.0f, 3, 4);
  struct Fall {
    const char* boden;
    float ph;
    char nutz;
    float bedarf, maximum, ziel;
  } faelle[] = {
      {"LS", 5.2f, 'A', 45, 30, 6.5f},  // between 5.0 and 5.5
      {"LS", 5.5f, 'A', 25, 30, 6.5f},  // at a bound: the next higher row
      {"LS", 4.0f, 'G', 40, 20, 5.5f},  // below every bound: the lowest row
      {"LS", 6.5f, 'A', 0, 30, 6.5f},   // above every bound
      {"S", 5.8f, 'A', 4, 0, 0},        // soil type missing: heaviness MITTEL
      {"TT", 5.0f, 'A', 0, 0, 0},       // no rows
  };
  for (const Fall& f : faelle) {
    // Starting at -1 makes an expected 0 prove that kalkbedarf wrote the value, also for a soil
    // without rows.
    float maximum = -1, erh = -1, bedarf = -1, ziel = -1;
    kalkbedarf(0, f.boden, f.ph, f.nutz, &maximum, &erh, &bedarf, &ziel, &tabelle);
    EXPECT_EQ(bedarf, f.bedarf) << f.boden << " " << f.ph;
    EXPECT_EQ(maximum, f.maximum) << f.boden << " " << f.ph;
    EXPECT_EQ(ziel, f.ziel) << f.boden << " " << f.ph;
    EXPECT_EQ(btrvStatus, 0);
  }
  // Each result pointer may be null. These calls are made for baRecord alone, where the heaviness
  // ends up in capitals: "schwer" was stored and SCHWER is read.
  kalkbedarf(0, "S", 5.8f, 'A', nullptr, nullptr, nullptr, nullptr, &tabelle);
  EXPECT_EQ(feldText(baRecord.baTyp), "MITTEL");
  kalkbedarf(0, "LS", 5.8f, 'A', nullptr, nullptr, nullptr, nullptr, &tabelle);
  EXPECT_EQ(feldText(baRecord.baTyp), "SCHWER");
  EXPECT_TRUE(boxen().empty());
}

TEST(Texte, AnhaengenUndBuchstabe) {
  char t[20] = "G";
  // The width 6 counts from the start of the text: G, 12 and three blanks. In the second case the
  // four-byte buffer decides, leaving room for one digit and the null.
  anhaengen(0, t, sizeof t, 12, 6);
  EXPECT_STREQ(t, "G12   ");
  buchstabeFuer(0, t, sizeof t, 1);
  EXPECT_STREQ(t, "G12   b  ");
  char k[4] = "ab";
  anhaengen(0, k, sizeof k, 12345, 2);  // bounded by the buffer
  EXPECT_STREQ(k, "ab1");
}

}  // namespace
