// The N-min report on the recording printer: the worked sample with the
// positions of its blocks from the settings, a sample without manure, the
// recommendation rows of amount 0, and the preview through the scripted
// user (page count, printing from it, closing it without printing).
#include "lab/st_druck.h"

#include "db/qv_db.h"
#include "lab/st_lauf.h"
#include "lab/st_vorschau.h"
#include "lab/terrix.h"
#include "common/records.h"
#include "labdata/laborstammdaten.h"
#include "plandata/stammdaten/planstammdaten.h"
#include "planning/dpl_kontext.h"
#include "platform/gdi/recording.h"
#include "platform/rm/btrcall.h"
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
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using labtest::mitFeld;
using labtest::musterZeile;

struct Text {
  int x, y;
  std::string text;
};

class NMinBericht : public ::testing::Test {
 protected:
  void SetUp() override {
    root = qvtest::installationAnlegen("nmindr_");
    drucker("Aufzeichnung,REC,NUL:");
    gdi::clearRecordedJobs();
    ASSERT_EQ(qvPlanStammdaten::bauePlanStammdaten("dat\\"), 0);
    // The laboratory's sample data with the starting layout of the report.
    ASSERT_EQ(qvLaborStammdaten::baueLaborStammdaten("dat\\"), 0);
    qvdbCreateZaehlerZuruecksetzen();
    spM = btrFMarg{nullptr, nullptr, initBtrvSpeicher1(4000), 2};
    textInFeld(datPfad, "dat\\");
    terrixDateienVergessen();
    planung = planungKontextTyp{};
    schaetzGlchngn = schaetzGlchngnTyp{};
    qvwin::resetModel();
    std::ofstream(root / "dat" / "schaetz.ini", std::ios::binary) << labtest::musterSchaetz();
    initSchaetz(0);
  }
  void TearDown() override {
    freeSchaetz(0);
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
  // Settings of DAT\INI.BTR by control id.
  void einstellungen(const std::vector<std::pair<int, double>>& werte) {
    LPBTR f = QVDBCALL(QVDB_INI, 0, nullptr, datPfad, &spM);
    ASSERT_EQ(qvdbBtrvStatus(), 0);
    for (auto [id, wert] : werte) {
      iiTyp s{static_cast<std::int16_t>(id), 0};
      char k[256] = {};
      std::memcpy(k, &s.iiKey, sizeof s.iiKey);
      f->DBufLen = sizeof s;
      const bool da = BTRV(B_GET_EQUAL, f, &s, k, 0) == 0;
      s.iiWert = wert;
      f->DBufLen = sizeof s;
      ASSERT_EQ(BTRV(da ? B_UPDATE : B_INSERT, f, &s, k, 0), 0);
    }
    bClose1(f);
  }
  int laufen(const std::string& zeile, int anzeige = 0) {
    std::ofstream(root / "dat" / "p.txt", std::ios::binary) << zeile << "\r\n";
    return nMinLaufen(0, "dat\\p.txt", anzeige);
  }
  // The texts of the first page of job j.
  static std::vector<Text> texte(std::size_t j = 0) {
    std::vector<Text> r;
    const auto jobs = gdi::recordedJobs();
    if (j >= jobs.size() || jobs[j].pages.empty()) return r;
    for (const gdi::Item& i : jobs[j].pages[0].texts()) r.push_back({i.x, i.y, i.text});
    return r;
  }
  static Text finde(const std::vector<Text>& t, const std::string& text) {
    for (const Text& x : t)
      if (x.text == text) return x;
    return {-1, -1, ""};
  }
  static std::string alles(const std::vector<Text>& t) {
    std::string s;
    for (const Text& x : t) s += x.text + "\n";
    return s;
  }

  fs::path root;
};

// The default printer font has a 30 x 50 cell: a column is 30 pixels, a
// row 50.
TEST_F(NMinBericht, MusterprobeMitDenBlockpositionenDerEinstellungen) {
  einstellungen({{20852, 9}, {20853, 10},                            // address
                 {20858, 5}, {20859, 58},                            // date
                 {20867, 15}, {20855, 7}, {20862, 20}, {20863, 40},  // results
                 {20860, 21}, {20861, 7}, {20864, 30}, {20865, 55},  // field data
                 {20856, 47}, {20857, 7}, {20866, 18}});             // recommendation
  ASSERT_EQ(laufen(musterZeile()), 1);
  ASSERT_EQ(gdi::recordedJobs().size(), 1u);
  EXPECT_EQ(gdi::recordedJobs()[0].name, "st_nmin");
  EXPECT_TRUE(gdi::recordedJobs()[0].ended);
  const std::vector<Text> t = texte();
  SCOPED_TRACE(alles(t));

  // Address: "An", then first name and surname, street and number, place.
  const Text an = finde(t, "An");
  EXPECT_EQ(an.x, 10 * 30);
  EXPECT_EQ(an.y, 9 * 50);
  EXPECT_EQ(finde(t, "Hans Mustermann").y, 10 * 50);
  EXPECT_EQ(finde(t, "Dorfstr. 12a").y, 11 * 50);
  EXPECT_EQ(finde(t, "12345 Neudorf").y, 12 * 50);

  // Today's date.
  Text datum{-1, -1, ""};
  for (const Text& x : t)
    if (std::regex_match(x.text, std::regex(R"(\d\d\.\d\d\.\d{4})"))) datum = x;
  EXPECT_EQ(datum.x, 58 * 30);
  EXPECT_EQ(datum.y, 5 * 50);

  // The layers: nitrate 52.3, 26.15 and the estimate 31.305; ammonium 10.46.
  EXPECT_EQ(finde(t, "Bodenschicht").x, 7 * 30);
  EXPECT_EQ(finde(t, "Bodenschicht").y, 15 * 50);
  EXPECT_EQ(finde(t, "Nitrat (kg N/ha)").x, 27 * 30);
  EXPECT_EQ(finde(t, "Ammonium (kg N/ha)").x, 47 * 30);
  const Text schicht3 = finde(t, "60-90 cm");
  EXPECT_EQ(schicht3.y, 18 * 50);
  std::vector<std::string> zeile3;
  for (const Text& x : t)
    if (x.y == schicht3.y) zeile3.push_back(x.text);
  EXPECT_EQ(zeile3, (std::vector<std::string>{"60-90 cm", "31 (geschätzt)", "0"}));
  // The line below the layers names the equations' file.
  const Text herkunft = finde(t, "Nitrat 60-90 cm geschätzt nach dat\\schaetz.ini");
  EXPECT_EQ(herkunft.x, 7 * 30);
  EXPECT_EQ(herkunft.y, 19 * 50);
  EXPECT_EQ(finde(t, "52").y, 16 * 50);
  EXPECT_EQ(finde(t, "10").y, 16 * 50);

  // Field data: labels at the column, values shifted by delta 1.
  const Text schlag = finde(t, "Schlag:");
  EXPECT_EQ(schlag.x, 7 * 30);
  EXPECT_EQ(schlag.y, 21 * 50);
  EXPECT_EQ(finde(t, "Ertrag:").y, schlag.y + 5 * 50);
  EXPECT_EQ(finde(t, "400 (dt/ha)").x, 37 * 30);
  EXPECT_NE(finde(t, "stark").y, -1);
  EXPECT_NE(finde(t, "Leguminosen").y, -1);
  EXPECT_NE(finde(t, "Mineralboden - sandiger Lehm").y, -1) << "soil type sL of the sample data";
  // The manure rows with their amounts at delta 2.
  const Text wd = finde(t, "Wirtschaftsdünger:");
  ASSERT_NE(wd.y, -1);
  EXPECT_EQ(finde(t, "20 (cbm/ha)").x, 62 * 30);
  EXPECT_EQ(finde(t, "20 (cbm/ha)").y, wd.y);
  EXPECT_EQ(finde(t, "15 (cbm/ha)").y, wd.y + 50);
  EXPECT_NE(finde(t, "Zu/Abschlag").y, -1);

  // The recommendation: only the row of 48 kg.
  const Text empf = finde(t, "48 (kg N/ha)");
  EXPECT_EQ(empf.x, 7 * 30);
  EXPECT_EQ(empf.y, 47 * 50);
  EXPECT_EQ(finde(t, "0 (kg N/ha)").y, -1);
}

// The farmer can tell a measured 60-90 cm value from an estimate: the
// row and the line below it say which it is and why.
TEST_F(NMinBericht, DerBerichtSagtObGeschaetztUndNachWelcherDatei) {
  struct Fall {
    const char* name;
    const char* schaetz;  // nullptr: no schaetz.ini
    const char* wert;
    const char* herkunft;
  };
  // Equation 2 of the sample file needs at most 100 kg in 0-60 cm: with
  // 600 in the top layer none holds.
  const Fall faelle[] = {
      {"estimate", "muster", "31 (geschätzt)", "Nitrat 60-90 cm geschätzt nach dat\\schaetz.ini"},
      {"no equation holds", "keine", "21",
       "Nitrat 60-90 cm gemessen (keine Gleichung in dat\\schaetz.ini trifft zu)"},
      {"no schaetz.ini", nullptr, "21", "Nitrat 60-90 cm gemessen (ohne schaetz.ini)"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    freeSchaetz(0);
    fs::remove(root / "dat" / "schaetz.ini");
    if (f.schaetz != nullptr)
      std::ofstream(root / "dat" / "schaetz.ini", std::ios::binary)
          << (std::string(f.schaetz) == "muster" ? labtest::musterSchaetz()
                                                   : std::string("startvariablen,0\r\nhf,1\r\n"
                                                                 "endevariablen\r\ngleichung 1\r\n"
                                                                 "hf,ZZ\r\n"));
    qvwin::resetModel();
    initSchaetz(0);
    gdi::clearRecordedJobs();
    ASSERT_EQ(laufen(mitFeld(musterZeile(), 252, "040")), 1);
    const std::vector<Text> t = texte();
    const Text schicht3 = finde(t, "60-90 cm");
    ASSERT_NE(schicht3.y, -1) << alles(t);
    std::vector<std::string> zeile3;
    for (const Text& x : t)
      if (x.y == schicht3.y) zeile3.push_back(x.text);
    EXPECT_EQ(zeile3, (std::vector<std::string>{"60-90 cm", f.wert, "0"}));
    EXPECT_EQ(finde(t, f.herkunft).y, schicht3.y + 50) << alles(t);
  }
}

TEST_F(NMinBericht, OhneWirtschaftsduengerKeine) {
  std::string z = mitFeld(musterZeile(), 183, "0000000000");
  z = mitFeld(z, 203, "000000000000000");
  ASSERT_EQ(laufen(z), 1);
  const std::vector<Text> t = texte();
  const Text wd = finde(t, "Wirtschaftsdünger:");
  ASSERT_NE(wd.y, -1) << alles(t);
  const Text keine = finde(t, " keine");
  EXPECT_EQ(keine.y, wd.y);
  EXPECT_GT(keine.x, wd.x);
  EXPECT_EQ(finde(t, "20 (cbm/ha)").y, -1);
}

// Rows of amount 0 (or less) leave no gap between the rows printed.
TEST_F(NMinBericht, EmpfehlungszeilenOhneMengeFallenOhneLueckeWeg) {
  ASSERT_EQ(laufen(musterZeile()), 1);
  gdi::clearRecordedJobs();
  const std::int16_t mengen[5] = {0, 30, 0, -5, 40};
  for (int i = 0; i < 5; ++i) {
    planung.nEmpfehlung[i].wert = mengen[i];
    std::snprintf(planung.nEmpfehlung[i].name, sizeof planung.nEmpfehlung[i].name, "Gabe %d", i);
  }
  druckStNMin(0, 0);
  const std::vector<Text> t = texte();
  const Text a = finde(t, "30 (kg N/ha)"), b = finde(t, "40 (kg N/ha)");
  ASSERT_NE(a.y, -1) << alles(t);
  EXPECT_EQ(b.y, a.y + 50);
  EXPECT_EQ(finde(t, "Gabe 1").y, a.y);
  EXPECT_EQ(finde(t, "Gabe 4").y, b.y);
  EXPECT_EQ(finde(t, "Gabe 0").y, -1);
  EXPECT_EQ(finde(t, "Gabe 2").y, -1);
  EXPECT_EQ(finde(t, "Gabe 3").y, -1);
}

TEST_F(NMinBericht, TrTrBlNimmtNurNachgestellteBlanks) {
  EXPECT_EQ(trTrBl(0, "  Hans   ", 9), "  Hans");
  EXPECT_EQ(trTrBl(0, "Hans    x", 6), "Hans");
  EXPECT_EQ(trTrBl(0, "      ", 6), "");
}

// With "Anzeigen" the report goes to the preview; "Drucken" prints it on
// the printer of win.ini, "Ende" prints nothing.
TEST_F(NMinBericht, VorschauBlaettertUndDrucktAufWunsch) {
  std::vector<std::string> seiten;
  {
    qvwin::ScriptedUser user;
    user.onDialog(DLG_ST_VORSCHAU, [&](qvwin::Dialog& d) {
      EXPECT_EQ(d.caption(), "Vorschau - N-Min Befund");
      seiten.push_back(d.text(ID_VS_SEITE));
      EXPECT_FALSE(d.enabled(ID_VS_ZURUECK));
      EXPECT_FALSE(d.enabled(ID_VS_VOR));
      // The page painted on the dialog: the sheet and the report's texts.
      bool an = false, empf = false;
      for (const gdi::Item& i : gdi::screenItems(d.hwnd())) {
        an |= i.text == "An";
        empf |= i.text == "Bodenschicht";
      }
      EXPECT_TRUE(an);
      EXPECT_TRUE(empf);
      d.click(ID_VS_DRUCKEN);
    });
    user.onDialog(DLG_ST_VORSCHAU, [&](qvwin::Dialog& d) { d.click(ID_VS_ENDE); });
    // With "Anzeigen" the N-target dialog of each sample comes first.
    for (int i = 0; i < 2; ++i) user.onDialog(3600, [](qvwin::Dialog& d) { d.escape(); });
    std::ofstream(root / "dat" / "p.txt", std::ios::binary)
        << musterZeile() << "\r\n" << musterZeile() << "\r\n";
    ASSERT_EQ(nMinLaufen(0, "dat\\p.txt", 1), 2);
  }
  EXPECT_EQ(seiten, (std::vector<std::string>{"Seite 1 von 1"}));
  // Two jobs for the preview, one printed from it.
  int gedruckt = 0, vorschau = 0;
  for (const gdi::RecordedJob& j : gdi::recordedJobs()) {
    EXPECT_EQ(j.name, "st_nmin");
    (j.device == "Vorschau" ? vorschau : gedruckt) += 1;
  }
  EXPECT_EQ(vorschau, 2);
  EXPECT_EQ(gedruckt, 1);
}

// A job of two pages: forward and back, and "Ende" prints nothing.
TEST_F(NMinBericht, VorschauZweierSeitenVorUndZurueck) {
  auto job = [](HDC dc) {
    Escape(dc, STARTDOC, 4, "zwei", nullptr);
    TextOut(dc, 100, 100, "erste", 5);
    Escape(dc, NEWFRAME, 0, nullptr, nullptr);
    TextOut(dc, 100, 100, "zweite", 6);
    Escape(dc, NEWFRAME, 0, nullptr, nullptr);
    Escape(dc, ENDDOC, 0, nullptr, nullptr);
    DeleteDC(dc);
    return true;
  };
  auto seitenText = [](HWND dlg) {
    for (const gdi::Item& i : gdi::screenItems(dlg))
      if (i.text == "erste" || i.text == "zweite") return i.text;
    return std::string();
  };
  bool gedruckt = true;
  {
    qvwin::ScriptedUser user;
    user.onDialog(DLG_ST_VORSCHAU, [&](qvwin::Dialog& d) {
      EXPECT_EQ(d.text(ID_VS_SEITE), "Seite 1 von 2");
      EXPECT_EQ(seitenText(d.hwnd()), "erste");
      EXPECT_FALSE(d.enabled(ID_VS_ZURUECK));
      d.click(ID_VS_VOR);
      EXPECT_EQ(d.text(ID_VS_SEITE), "Seite 2 von 2");
      EXPECT_EQ(seitenText(d.hwnd()), "zweite");
      EXPECT_FALSE(d.enabled(ID_VS_VOR));
      d.click(ID_VS_ZURUECK);
      EXPECT_EQ(seitenText(d.hwnd()), "erste");
      d.click(ID_VS_ENDE);
    });
    gedruckt = stVorschau(0, "Test", job);
  }
  EXPECT_FALSE(gedruckt);
  ASSERT_EQ(gdi::recordedJobs().size(), 1u);
  EXPECT_EQ(gdi::recordedJobs()[0].device, "Vorschau");
}

}  // namespace
