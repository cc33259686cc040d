// The analysis report: the paper sizes of the device-mode codes, the
// content classes at their bounds, the demand with and without a class and
// its rounding, the use letters, and whole reports of an analysed order on
// the recording printer and on PDF.
#include "lab/bu_befund.h"

#include "db/qv_db.h"
#include "lab/bu_dat.h"
#include "labdata/laborstammdaten.h"
#include "mixdata/stammdaten/stammdaten.h"
#include "lab/terrix.h"
#include "common/records.h"
#include "plandata/stammdaten/planstammdaten.h"
#include "platform/gdi/recording.h"
#include "platform/rm/btrcall.h"
#include "platform/win/model.h"
#include "tests/support/installation.h"
#include "tests/support/qt_druck.h"
#include "tool/feldtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const auto* const g_umgebung =
    ::testing::AddGlobalTestEnvironment(new qvtest::QtDruckUmgebung("lab_bu_befund"));

TEST(Papier, GroesseJeCode) {
  struct Fall {
    int code;
    float breite, hoehe;
  };
  const Fall faelle[] = {
      {8, 420, 297},      {9, 297, 210},      {10, 297, 210},     {11, 210, 148},
      {12, 345, 250},     {13, 257, 182},     {15, 275, 215},     {1, 279.4f, 215.9f},
      {5, 355.6f, 215.9f}, {7, 266.7f, 184.15f}, {20, 241.3f, 104.775f}, {23, 292.1f, 127},
  };
  for (const Fall& f : faelle) {
    DEVMODE dm{};
    dm.dmPaperSize = static_cast<INT16>(f.code);
    float b = -1, h = -1;
    EXPECT_TRUE(papierGroesse(0, dm, b, h)) << f.code;
    EXPECT_NEAR(b, f.breite, 0.01) << f.code;
    EXPECT_NEAR(h, f.hoehe, 0.01) << f.code;
  }
  DEVMODE frei{};
  frei.dmPaperSize = DMPAPER_USER;
  frei.dmPaperLength = 2500;
  frei.dmPaperWidth = 1200;
  float b = 0, h = 0;
  EXPECT_TRUE(papierGroesse(0, frei, b, h));
  EXPECT_FLOAT_EQ(b, 250);
  EXPECT_FLOAT_EQ(h, 120);
}

TEST(Papier, UnbekannterCodeSagtEsUndGibtNull) {
  qvwin::resetModel();
  for (int code : {0, 22, 24, 255, -1}) {
    DEVMODE dm{};
    dm.dmPaperSize = static_cast<INT16>(code);
    float b = 1, h = 1;
    EXPECT_FALSE(papierGroesse(0, dm, b, h)) << code;
    EXPECT_EQ(b, 0);
    EXPECT_EQ(h, 0);
  }
  ASSERT_EQ(qvwin::boxLog().size(), 5u);
  EXPECT_EQ(qvwin::boxLog()[0].text, "Papiergröße konnte nicht bestimmt werde !");
  EXPECT_EQ(qvwin::boxLog()[0].caption, "Fehler");
  qvwin::resetModel();
}

TEST(Gehaltsklasse, GrenzenGehoerenZurKlasseDarunter) {
  gkRecordTyp gk{};
  const float g[4] = {9, 17, 24, 40};
  std::memcpy(gk.gkAbgrenzung, g, sizeof g);
  struct Fall {
    float wert;
    const char* buchstabe;
  };
  for (const Fall& f : {Fall{0.5f, "A"}, Fall{9, "A"}, Fall{9.1f, "B"}, Fall{17, "B"},
                        Fall{24, "C"}, Fall{39.9f, "D"}, Fall{40, "D"}, Fall{40.1f, "E"},
                        Fall{500, "E"}})
    EXPECT_EQ(klassenBuchstabe(gehaltsKlasse(gk, f.wert)), f.buchstabe) << f.wert;
  // No limits known: no class.
  EXPECT_EQ(gehaltsKlasse(gkRecordTyp{}, 12), -1);
  EXPECT_EQ(klassenBuchstabe(-1), "");
}

TEST(Gehaltsklasse, TabelleDerNutzung) {
  for (char c : std::string("AFGHORS\xDC")) EXPECT_EQ(calNutzung(c), 'A') << c;
  EXPECT_EQ(calNutzung('W'), 'G');
  for (char c : std::string("UXa ")) EXPECT_EQ(calNutzung(c), 0) << c;
  EXPECT_EQ(calNutzung(0), 0);
}

TEST(Bedarf, KlasseRundungUndAbzug) {
  struct Fall {
    const char* name;
    befundBedarfTyp e;
    double schritt;
    bool da;
    long kg;
  };
  const Fall faelle[] = {
      // 60 x 1.04 = 62.4: without a class the factor and addend are not used.
      {"ohne Klasse", {60, 1.04f, -1, 5, 99, 0}, 5, true, 60},
      // 62.4 x 1.5 + 30 = 123.6.
      {"Klasse A", {60, 1.04f, 0, 1.5f, 30, 0}, 5, true, 125},
      {"Schritt 10", {60, 1.04f, 0, 1.5f, 30, 0}, 10, true, 120},
      {"Schritt 0 rundet auf 1 kg", {60, 1.04f, 0, 1.5f, 30, 0}, 0, true, 124},
      {"Schritt negativ rundet auf 1 kg", {60, 1.04f, 0, 1.5f, 30, 0}, -5, true, 124},
      // 2.5 rounds up to 5 with the step 5.
      {"halber Schritt", {1, 2.5f, -1, 1, 0, 0}, 5, true, 5},
      {"Abzug des Düngers", {60, 1.04f, -1, 1, 0, 20}, 5, true, 40},
      {"negativ wird 0", {60, 1.04f, -1, 1, 0, 100}, 5, true, 0},
      // Class E of the sample data: factor 0, addend 0.
      {"Klasse ohne Entzug", {60, 0, 4, 0, 0, 0}, 5, true, 0},
      {"weder Entzug noch Klasse", {60, 0, -1, 1, 0, 0}, 5, false, 0},
  };
  for (const Fall& f : faelle) {
    long kg = -1;
    EXPECT_EQ(befundBedarf(f.e, f.schritt, kg), f.da) << f.name;
    EXPECT_EQ(kg, f.kg) << f.name;
  }
}

// An analysed order of a customer on a scratch installation with the
// sample planning data.
class Befund : public ::testing::Test {
 protected:
  void SetUp() override {
    root = qvtest::installationAnlegen("befund_");
    drucker("Aufzeichnung,REC,NUL:");
    gdi::clearRecordedJobs();
    qvdbCreateZaehlerZuruecksetzen();
    ASSERT_EQ(qvPlanStammdaten::bauePlanStammdaten("dat\\"), 0);
    ASSERT_EQ(qvLaborStammdaten::baueLaborStammdaten("dat\\"), 0);
    spM = btrFMarg{nullptr, nullptr, initBtrvSpeicher1(4000), 2};
    textInFeld(datPfad, "dat\\");
    terrixDateienVergessen();
    buDateienVergessen();
    qvwin::resetModel();
  }
  void TearDown() override {
    schliessen();
    freeBtrvSpeicher1(spM.lpsp1);
    spM = btrFMarg{};
    terrixDateienVergessen();
    buDateienVergessen();
    qvwin::resetModel();
    fs::remove_all(root);
  }
  void drucker(const std::string& eintrag) {
    std::ofstream(root / "win.ini") << "[windows]\ndevice=" << eintrag << "\n";
  }
  // What the shell opens before the command.
  void oeffnen() {
    openDbBuAl(0);
    openDbBuAu(0);
    openDbBuKd(0);
    for (std::int16_t code : {QVDB_BODART, QVDB_GEHKL, QVDB_FRUCHTAR, QVDB_FHIER, QVDB_FNAME,
                              QVDB_WIDUE, QVDB_CBED})
      terrixOeffne(0, code);
  }
  void schliessen() {
    closeDbBuKd(0);
    closeDbBuAu(0);
    closeDbBuAl(0);
    schliesseAlleDateien(0);
  }
  // Farm "4711" with an order of 15.03.26 of the target and status given
  // and its analyses.
  void auftrag(std::int16_t status, std::int16_t ziel, const std::vector<buAlRecordTyp>& analysen) {
    oeffnen();
    buKdRecordTyp kd{};
    textInFeld(kd.buKdBnr, "4711");
    textInFeld(kd.buKdBnrPruef, "05");
    textInFeld(kd.buKdName, "Bauer Grün");
    textInFeld(kd.buKdStr, "Feldweg 3");
    textInFeld(kd.buKdPlz, "12351");
    textInFeld(kd.buKdOrt, "Ackerstedt");
    char k[256] = {};
    ASSERT_EQ(btrvAufruf(B_INSERT, buKdF, &kd, sizeof kd, k, 0), 0);
    buAuRecordTyp au{};
    textInFeld(au.buAuBnr, "4711");
    au.buAuPn = buDatumAusText("15.03.26").nr;
    au.buAuState = status;
    au.buAuZiel = ziel;
    ASSERT_EQ(btrvAufruf(B_INSERT, buAuF, &au, sizeof au, k, 0), 0);
    for (buAlRecordTyp al : analysen) {
      textInFeld(al.buAlBnr, "4711");
      al.buAlPn = au.buAuPn;
      ASSERT_EQ(btrvAufruf(B_INSERT, buAlF, &al, sizeof al, k, 0), 0);
    }
  }
  // Maize on sandy loam (medium: the 'M' classes), pH 5.8, slurry.
  static buAlRecordTyp acker(const char* nr) {
    buAlRecordTyp al{};
    al.buAlNr = buAlyNrAusText(nr).nr;
    al.status = 1;
    textInFeld(al.sbez, "Hinterm Hof");
    al.snr = 7;
    al.nutz = 'A';
    al.alyArt = 0x7;
    textInFeld(al.fa, "KM");
    al.ertrag = 95;
    al.stroh = '2';
    textInFeld(al.ba, "sL");
    al.ph = 58;
    al.phosphat = 12.7f;  // P2O5 limits 9, 17, 24, 40: B
    al.werte[0] = 20.0f;  // K2O 10, 16, 25, 35: C
    al.werte[1] = 3.0f;   // MgO 4, 6, 9, 15: A
    return al;
  }
  struct Text {
    int x, y;
    std::string text;
  };
  static std::vector<Text> texte(const gdi::RecordedJob& job, std::size_t seite) {
    std::vector<Text> r;
    for (const gdi::Item& i : job.pages.at(seite).texts()) r.push_back({i.box.left, i.y, i.text});
    return r;
  }
  static Text finde(const std::vector<Text>& t, const std::string& s) {
    for (const Text& x : t)
      if (x.text == s) return x;
    return {-1, -1, ""};
  }
  // The texts of the row of `s`, left to right.
  static std::vector<std::string> zeileVon(const std::vector<Text>& t, const std::string& s) {
    const Text a = finde(t, s);
    std::vector<Text> z;
    for (const Text& x : t)
      if (x.y == a.y) z.push_back(x);
    std::sort(z.begin(), z.end(), [](const Text& a, const Text& b) { return a.x < b.x; });
    std::vector<std::string> r;
    for (const Text& x : z) r.push_back(x.text);
    return r;
  }
  static std::string alles(const std::vector<Text>& t) {
    std::string s;
    for (const Text& x : t) s += x.text + "\n";
    return s;
  }

  fs::path root;
};

TEST_F(Befund, EineSeiteJeAnalyseMitKlassenKalkUndEmpfehlung) {
  buAlRecordTyp zweite = acker("26-03-00002");
  zweite.nutz = 'W';  // meadow without a crop: grassland classes, WIESE3 with 90
  textInFeld(zweite.fa, "");
  zweite.ertrag = 0;
  auftrag(BU_ST_ANALYSIERT, BU_ZIEL_KUNDE, {acker("26-03-00001"), zweite});
  buDruckBef(0);
  schliessen();
  EXPECT_TRUE(qvwin::boxLog().empty()) << qvwin::boxLog()[0].text;
  const auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].name, "ST_BU");
  EXPECT_TRUE(jobs[0].ended);
  ASSERT_EQ(jobs[0].pages.size(), 2u);

  const std::vector<Text> t = texte(jobs[0], 0);
  SCOPED_TRACE(alles(t));
  EXPECT_NE(finde(t, "Untersuchungsbefund").y, -1);
  EXPECT_NE(finde(t, "Bauer Grün").y, -1);
  EXPECT_NE(finde(t, "4711-05").y, -1);
  EXPECT_NE(finde(t, "15.03.26").y, -1);
  EXPECT_NE(finde(t, "260300001").y, -1) << "the nine-digit analysis number";
  EXPECT_NE(finde(t, "95 dt/ha").y, -1);
  EXPECT_NE(finde(t, "sandiger Lehm").y, -1);
  // Lime need of sL at pH 5.8 on arable land: the row up to 6.2, 22 dt CaO.
  EXPECT_NE(finde(t, "22 dt CaO/ha").y, -1);
  EXPECT_NE(finde(t, "Gehaltsstufen: A=niedrig, B=mittel, C=hoch, D=sehr hoch, E=extrem hoch.").y,
            -1);
  // P2O5 12.7, class B (factor 1.2, addend 20): the crops W, KM, ZR, RW,
  // KA and the plot's own KM, with the uptake of main and by-product per dt
  // of main yield, every column filled. W 60 dt: 60 x 1.04 = 62.4 x 1.2 + 20
  // = 94.88 -> 95; KM 70 dt: 70 x 1.00 = 70 x 1.2 + 20 = 104 -> 105; ZR 500
  // x 0.177 = 88.5 -> 126.2 -> 125; RW 30 dt: 30 x 2.48 = 74.4 x 1.2 + 20 =
  // 109.28 -> 110; KA 400 x 0.148 = 59.2 -> 91.04 -> 90; the plot's KM 95
  // dt: 95 x 1.2 + 20 = 134 -> 135.
  EXPECT_EQ(zeileVon(t, "P2O5"), (std::vector<std::string>{"P2O5", "12.7", "B", " 95", "105", "125",
                                                           "110", " 90", "135"}));
  // K2O 20, class C.
  const std::vector<std::string> k2o = zeileVon(t, "K2O");
  ASSERT_GE(k2o.size(), 4u);
  EXPECT_EQ(k2o[1], "20.0");
  EXPECT_EQ(k2o[2], "C");
  // MgO 3, class A.
  EXPECT_EQ(zeileVon(t, "MgO").at(2), "A");
  // Contents without a class table (Mn) or without a value print no letter.
  EXPECT_EQ(zeileVon(t, "Mn"), (std::vector<std::string>{"Mn"}));

  // The meadow: no fixed crops, WIESE3 with 90 dt in the own column.
  const std::vector<Text> w = texte(jobs[0], 1);
  EXPECT_NE(finde(w, "WIESE3").y, -1) << alles(w);
  EXPECT_EQ(finde(w, "ZR").y, -1);
  EXPECT_NE(finde(w, "90 dt/ha").y, -1);
}

// Straw removal and farm manure count for the plot's own crop only.
TEST_F(Befund, StrohUndWirtschaftsduengerNurBeiDerEigenenFrucht) {
  buAlRecordTyp al = acker("26-03-00001");
  al.stroh = '1';
  textInFeld(al.wd, "GuSw");  // slurry with 3.0 kg P2O5 per cbm
  al.wdMen = 20;
  auftrag(BU_ST_ANALYSIERT, BU_ZIEL_KUNDE, {al});
  buDruckBef(0);
  schliessen();
  const auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  const std::vector<Text> t = texte(jobs[0], 0);
  SCOPED_TRACE(alles(t));
  EXPECT_NE(finde(t, "Ernterückst.abgef.").y, -1);
  EXPECT_NE(finde(t, "Schweinegülle 20 cbm(t)/ha").y, -1);
  // Own KM: 95 x (1.00 + 0.80) = 171 x 1.2 + 20 = 225.2 - 20 x 3.0 = 165.2
  // -> 165; the fixed KM stays at 105.
  EXPECT_EQ(zeileVon(t, "P2O5"), (std::vector<std::string>{"P2O5", "12.7", "B", " 95", "105", "125",
                                                           "110", " 90", "165"}));
}

TEST_F(Befund, NurAnalysierteAuftraegeDerKunden) {
  auftrag(BU_ST_ANALYSIERT, BU_ZIEL_LKP, {acker("26-03-00001")});
  buDruckBef(0);
  schliessen();
  EXPECT_TRUE(gdi::recordedJobs().empty()) << "no job, not even a blank sheet";
  ASSERT_EQ(qvwin::boxLog().size(), 1u);
  EXPECT_EQ(qvwin::boxLog()[0].text, "Es gibt keine analysierten Aufträge für Kunden zu drucken.");
}

TEST_F(Befund, OhneDruckerNichts) {
  drucker("");
  auftrag(BU_ST_ANALYSIERT, BU_ZIEL_KUNDE, {acker("26-03-00001")});
  buDruckBef(0);
  schliessen();
  EXPECT_TRUE(gdi::recordedJobs().empty());
  ASSERT_EQ(qvwin::boxLog().size(), 1u);
  EXPECT_EQ(qvwin::boxLog()[0].text, "Es ist kein Drucker eingerichtet.");
}

// An order whose customer is missing is said and skipped; the others print.
TEST_F(Befund, AuftragOhneKundenWirdUebersprungen) {
  auftrag(BU_ST_ANALYSIERT, BU_ZIEL_KUNDE, {acker("26-03-00001")});
  buAuRecordTyp au{};
  textInFeld(au.buAuBnr, "0815");
  au.buAuPn = buDatumAusText("15.03.26").nr;
  au.buAuState = BU_ST_ANALYSIERT;
  au.buAuZiel = BU_ZIEL_KUNDE;
  char k[256] = {};
  ASSERT_EQ(btrvAufruf(B_INSERT, buAuF, &au, sizeof au, k, 0), 0);
  buAlRecordTyp al = acker("26-03-00009");
  textInFeld(al.buAlBnr, "0815");
  al.buAlPn = au.buAuPn;
  ASSERT_EQ(btrvAufruf(B_INSERT, buAlF, &al, sizeof al, k, 0), 0);
  buDruckBef(0);
  schliessen();
  ASSERT_EQ(qvwin::boxLog().size(), 1u);
  EXPECT_NE(qvwin::boxLog()[0].text.find("BU_KD.c"), std::string::npos) << qvwin::boxLog()[0].text;
  EXPECT_NE(qvwin::boxLog()[0].text.find("buDruckBef"), std::string::npos);
  const auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].pages.size(), 1u);
  EXPECT_NE(finde(texte(jobs[0], 0), "260300001").y, -1);
}

TEST_F(Befund, RundungsschrittAusDenEinstellungen) {
  auftrag(BU_ST_ANALYSIERT, BU_ZIEL_KUNDE, {acker("26-03-00001")});
  iiTyp s{20871, 0};  // the rounding step: 0 rounds to 1 kg
  char k[256] = {};
  std::memcpy(k, &s.iiKey, sizeof s.iiKey);
  LPBTR ini = QVDBCALL(QVDB_INI, 0, nullptr, datPfad, &spM);
  ASSERT_NE(ini, nullptr);
  ASSERT_EQ(btrvAufruf(B_INSERT, ini, &s, sizeof s, k, 0), 0);
  bClose1(ini);
  buDruckBef(0);
  schliessen();
  const auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  const std::vector<Text> t = texte(jobs[0], 0);
  // W 94.88 -> 95; KM 70: 104; ZR 126.2 -> 126; RW 109.28 -> 109; KA 91.04
  // -> 91; own KM 134.
  EXPECT_EQ(zeileVon(t, "P2O5"), (std::vector<std::string>{"P2O5", "12.7", "B", " 95", "104", "126",
                                                           "109", " 91", "134"}))
      << alles(t);
}

// The report's layout comes from the settings: the letterhead from the
// column of emblem 1 at its size, the customer's address in the window of
// the envelope under the sender's line (emblem 2), the results from their
// row in their font, the explanations at their column, the rules moved.
TEST_F(Befund, SchriftenUndPositionenDerEinstellungen) {
  ASSERT_EQ(qvStammdaten::baueBriefkopf("dat\\"), 0);
  auto einstellung = [&](int id, double wert) {
    LPBTR ini = QVDBCALL(QVDB_INI, 0, nullptr, datPfad, &spM);
    ASSERT_NE(ini, nullptr);
    iiTyp s{static_cast<std::int16_t>(id), 0};
    char k[256] = {};
    std::memcpy(k, &s.iiKey, sizeof s.iiKey);
    const bool da = btrvAufruf(B_GET_EQUAL, ini, &s, sizeof s, k, 0) == 0;
    s.iiWert = wert;
    ASSERT_EQ(btrvAufruf(da ? B_UPDATE : B_INSERT, ini, &s, sizeof s, k, 0), 0);
    bClose1(ini);
  };
  struct Fall {
    const char* name;
    std::vector<std::pair<int, double>> einstellungen;
    int adrX, adrY;           // the customer's name
    int absenderHoehe;        // the sender's line
    int titelHoehe;
    int ergY, ergHoehe;       // the P2O5 row
    int erklX;
    int versatz;              // of the rule above the table's head
  };
  // The recording printer's cell is 30 x 50; the first start's layout:
  // address row 10, column 8; results row 24; explanations column 5;
  // headings 1.5, sender 0.7, results and address 1.
  const Fall faelle[] = {
      {"first start", {}, 8 * 30, 11 * 50, 35, 75, 24 * 50 + 30 + 2 * 50, 50, 5 * 30, 0},
      {"moved and scaled",
       {{20831, 12}, {20838, 20}, {20823, 0.5}, {20815, 2}, {20813, 30}, {20816, 1.2},
        {20848, 10}, {20825, 0.5}},
       20 * 30, 13 * 50, 25, 100, 30 * 50 + 30 + 2 * 50, 60, 10 * 30, 25},
  };
  auftrag(BU_ST_ANALYSIERT, BU_ZIEL_KUNDE, {acker("26-03-00001")});
  schliessen();
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    for (const auto& [id, wert] : f.einstellungen) einstellung(id, wert);
    gdi::clearRecordedJobs();
    oeffnen();
    buDruckBef(0);
    schliessen();
    const auto jobs = gdi::recordedJobs();
    ASSERT_EQ(jobs.size(), 1u);
    std::vector<gdi::Item> t = jobs[0].pages.at(0).texts();
    auto finde = [&](const std::string& text, int nr = 0) {
      for (const gdi::Item& i : t)
        if (i.text == text && nr-- == 0) return i;
      return gdi::Item{};
    };
    auto hoehe = [](const gdi::Item& i) { return static_cast<int>(i.box.bottom - i.box.top); };
    std::string alle;
    for (const gdi::Item& i : t) alle += std::to_string(i.box.left) + "," + std::to_string(i.y) + " " + i.text + "\n";
    SCOPED_TRACE(alle);
    // The letterhead at the top, its first line at 1.5 times the font.
    const gdi::Item kopf = finde(qvStammdaten::kGenossenschaft);
    EXPECT_EQ(kopf.y, 0);
    EXPECT_EQ(hoehe(kopf), 75);
    // The sender's line above the address in the window.
    const gdi::Item absender = finde(qvStammdaten::kGenossenschaft, 1);
    EXPECT_EQ(absender.box.left, f.adrX);
    EXPECT_EQ(absender.y, f.adrY - 50);
    EXPECT_EQ(hoehe(absender), f.absenderHoehe);
    const gdi::Item name = finde("Bauer Grün");
    EXPECT_EQ(name.box.left, f.adrX);
    EXPECT_EQ(name.y, f.adrY);
    EXPECT_EQ(finde("12351 Ackerstedt").y, f.adrY + 100);
    // The title below the address, in the headings' font.
    const gdi::Item titel = finde("Untersuchungsbefund");
    EXPECT_GT(titel.y, f.adrY + 100);
    EXPECT_EQ(hoehe(titel), f.titelHoehe);
    const gdi::Item p2o5 = finde("P2O5");
    EXPECT_EQ(p2o5.y, f.ergY);
    EXPECT_EQ(hoehe(p2o5), f.ergHoehe);
    EXPECT_EQ(hoehe(finde("12.7")), f.ergHoehe);
    EXPECT_EQ(finde("K2O").y, f.ergY + f.ergHoehe);
    const gdi::Item erkl =
        finde("Gehaltsstufen: A=niedrig, B=mittel, C=hoch, D=sehr hoch, E=extrem hoch.");
    EXPECT_EQ(erkl.box.left, f.erklX);
    // The rule above the table's head: moved down by the setting.
    const gdi::Item kopfzeile = finde("Nährstoff");
    bool linie = false;
    for (const gdi::Item& l : jobs[0].pages.at(0).lines())
      linie |= l.y == kopfzeile.y - 15 + f.versatz;
    EXPECT_TRUE(linie);
    // The rule below the last row moves with them.
    bool unten = false;
    for (const gdi::Item& l : jobs[0].pages.at(0).lines())
      unten |= l.y == finde("Na").y + f.ergHoehe + 50 / 3 + f.versatz;
    EXPECT_TRUE(unten);
  }
}

TEST_F(Befund, AufPdf) {
  if (qvtest::ausfuehren("command -v pdftotext").empty()) GTEST_SKIP() << "no poppler";
  drucker("Acrobat,PDF,pdf");
  buAlRecordTyp wiese = acker("26-03-00002");
  wiese.nutz = 'W';
  textInFeld(wiese.fa, "");
  textInFeld(wiese.wd, "GuSw");
  wiese.wdMen = 15;
  auftrag(BU_ST_ANALYSIERT, BU_ZIEL_KUNDE, {acker("26-03-00001"), wiese});
  buDruckBef(0);
  schliessen();
  EXPECT_TRUE(qvwin::boxLog().empty());
  fs::path pdf;
  for (const auto& e : fs::directory_iterator(root / "pdf"))
    if (e.path().filename().string().rfind("ST_BU", 0) == 0) pdf = e.path();
  ASSERT_FALSE(pdf.empty());
  if (const char* ordner = std::getenv("QV_PAPIERE_ORDNER"))
    fs::copy_file(pdf, fs::path(ordner) / "st_bu.pdf", fs::copy_options::overwrite_existing);
  const std::string text = qvtest::ausfuehren("pdftotext -layout '" + pdf.string() + "' -");
  EXPECT_NE(text.find("Untersuchungsbefund"), std::string::npos) << text;
  EXPECT_NE(text.find("22 dt CaO/ha"), std::string::npos) << text;
  EXPECT_NE(text.find("Gehaltsstufen: A=niedrig"), std::string::npos) << text;
  EXPECT_NE(text.find("Bauer Gr"), std::string::npos) << text;
  EXPECT_NE(text.find("WIESE3"), std::string::npos) << "the meadow's page";
}

}  // namespace
