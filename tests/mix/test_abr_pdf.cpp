// The customer list of the billing printed to PDF: twenty deliveries of ten
// fertilisers with every section ticked, one file per page. With
// QV_PAPIERE_ORDNER set, the files are copied there for a look.
#include "tests/mix/test_druck_umgebung.h"

#include "mix/kornat.h"
#include "mix/kornat_ids.h"
#include "mix/mi_abr.h"
#include "mix/mi_adr.h"
#include "mix/mi_ini.h"
#include "mix/mi_mb.h"
#include "mix/mi_mbdlg.h"
#include "db/mixrecords.h"
#include "platform/win/resource.h"
#include "tests/support/qt_druck.h"
#include "tests/support/scripted_user.h"

#include <algorithm>
#include <cstdlib>
#include <regex>

namespace drucktest {
namespace {

// The initialiser registers the environment during static initialisation, before the tests run.
// GoogleTest takes ownership of the object, so nothing here deletes it; the pointer exists just to
// give the call a place at namespace scope.
const auto* const g_umgebung =
    ::testing::AddGlobalTestEnvironment(new qvtest::QtDruckUmgebung("mix_abr_pdf"));

using qvtest::ausfuehren;

class KundenlistePdf : public Umgebung {
 protected:
  void SetUp() override {
    Umgebung::SetUp();
    drucker("Acrobat,PDF,pdf");
    hInst = qvModuleInstance("KORNAT");
    hWndMain = fenster;
    // The file pointers are cleared here and again in TearDown, so that no test starts with a
    // pointer left by another one.
    mbF = abF = adF = dumF = naF = nullptr;
    f1 = fTyp{};
    pwOk = 0;
    mbCreateZaehlerZuruecksetzen();
    adCreateZaehlerZuruecksetzen();
    // The layout of the sample settings: rows 2 to 64, columns 5 to 75.
    ersteZeile = 2;
    letzteZeile = 64;
    ersteSpalte = 5;
    letzteSpalte = 75;
  }
  // The reverse of SetUp: the state set here goes first, the base environment last.
  void TearDown() override {
    mbF = abF = adF = dumF = naF = nullptr;
    f1 = fTyp{};
    hWndMain = 0;
    Umgebung::TearDown();
  }
};

TEST_F(KundenlistePdf, TwentyDeliveriesOfTenFertilisers) {
  const char* keys[] = {"N", "P2O5", "K2O", "MgO", "S", "CaO", "Na2O", "B", "Zn", "Cu"};
  for (std::int16_t i = 0; i < 10; ++i) {
    naRecordTyp r{};
    textInFeld(r.naKey, keys[i]);
    textInFeld(r.naehrstoff, keys[i]);
    r.naNr = static_cast<std::int16_t>(i + 1);
    r.naDl1 = 1;
    einfuegen(QVDB_NAHRSTFF, naF, r);
  }
  const char* namen[] = {"Kalkammonsalpeter", "Triple-Superphosphat", "Kornkali", "Kieserit",
                         "Schwefelsaures Ammoniak", "Branntkalk", "Natronsalpeter", "Borax",
                         "Zinksulfat", "Kupfersulfat"};
  for (int i = 0; i < 10; ++i) {
    dumRecordTyp d{};
    textInFeld(d.dumName, namen[i]);
    d.dumPreis = 30;
    d.dumDichte = 1;
    textInFeld(d.dumNa[0].naKey, keys[i]);
    d.dumNa[0].naAnt = 20;
    // The second nutrient lies three places further on and wraps round: fertiliser 8 takes keys[11
    // % 10], which is P2O5. So each of the ten nutrients occurs in exactly two fertilisers, once
    // with 20 and once with 5.
    textInFeld(d.dumNa[1].naKey, keys[(i + 3) % 10]);
    d.dumNa[1].naAnt = 5;
    einfuegen(QVDB_DUENGEMI, dumF, d);
  }
  ASSERT_NE(openDbAd(fenster), nullptr);
  for (const adresseTyp& a : {adresseTyp{"Albers", "K-A", "Hofweg 3", "26131 Oldenburg", 0},
                              adresseTyp{"Brandt", "K-B", "Dorfstr. 1", "49377 Vechta", 0}}) {
    // The insert takes a writable buffer, and the loop variable is const, hence the copy. The
    // buffer length is set anew before each call.
    adresseTyp s = a;
    char k[256] = {};
    adF->DBufLen = sizeof s;
    ASSERT_EQ(BTRV(B_INSERT, adF, &s, k, 0), 0);
  }
  closeDbAd(fenster);
  ASSERT_NE(openDbMb(fenster), nullptr);
  for (int i = 0; i < 20; ++i) {
    mbTyp m{};
    char t[32];
    // Date, two blanks and time make exactly 20 characters, and memcpy takes them without the
    // terminator. The day runs from 01 to 20, so each delivery has its own time stamp, and all
    // share the prefix 1996.05. that is counted below.
    std::snprintf(t, sizeof t, "1996.05.%02d  08:00:00", i + 1);
    std::memcpy(&m.mbZpStr, t, 20);
    textInFeld(m.mbName, "Albers");
    textInFeld(m.mbKdNr, "K-A");
    textInFeld(m.mbTheoMen, "2000.00");
    textInFeld(m.mbTatsMen, "2040");
    for (int d = 0; d < 10; ++d) {
      textInFeld(m.mbDum[d].mbDumName, namen[d]);
      m.mbDum[d].mbDumMenge = 10;
    }
    textInFeld(m.mbSchlag, "0815        Am Lindenhof");
    m.mbKgProHa = 500;
    char k[256] = {};
    mbF->DBufLen = sizeof m;
    ASSERT_EQ(BTRV(B_INSERT, mbF, &m, k, 0), 0);
  }
  closeDbMb(fenster);

  qvwin::ScriptedUser user;
  user.onDialog(DLG_MISCHBUCH, [&](qvwin::Dialog& d) {
    // The handler of the billing dialog is registered before the click on ID_MB_ABRECHNEN, so it
    // is in place when that click opens the dialog.
    user.onDialog(DLG_ABRECHNUNG, [&](qvwin::Dialog& a) {
      a.pick(ID_AB_MON_VON, 0);
      a.pick(ID_AB_MON_BIS, 0);
      // K-B is picked first and then overwritten by typing K-A. The list must follow the typed
      // number, which is why Brandt may not appear on a page below.
      a.pick(ID_AB_KDNR, "K-B");
      a.type(ID_AB_KDNR, "K-A");
      a.click(ID_AB_DUENGEMI);
      a.click(ID_AB_SCHLAG);
      a.click(ID_AB_KGHA);
      a.click(ID_AB_DRUCKEN_KD);
      a.click(ID_AB_ENDE);
    });
    d.click(ID_MB_ABRECHNEN);
    d.click(ID_MB_ENDE);
  });
  aufrufMI_MB(fenster);

  // A directory is read in no particular order, so the pages are collected by the start of their
  // names and sorted afterwards.
  std::vector<fs::path> seiten;
  for (const auto& e : fs::directory_iterator(root / "pdf"))
    if (e.path().filename().string().rfind("Mischbuch-Kunde_", 0) == 0) seiten.push_back(e.path());
  // In the order printed: pages of the same second are numbered -2, -3 ...
  std::sort(seiten.begin(), seiten.end(), [](const fs::path& a, const fs::path& b) {
    return fs::last_write_time(a) < fs::last_write_time(b);
  });
  // With at least three pages there is one that is neither first nor last, so the continuation
  // line is also tested in the middle of the list.
  ASSERT_GT(seiten.size(), 2u);
  // The copies are made before the check for pdftotext, so they are there for a look even where
  // the rest of the test is skipped. Page index 0 becomes kundenliste-1.pdf.
  if (const char* ordner = std::getenv("QV_PAPIERE_ORDNER"))
    for (std::size_t p = 0; p < seiten.size(); ++p)
      fs::copy_file(seiten[p], fs::path(ordner) / ("kundenliste-" + std::to_string(p + 1) + ".pdf"),
                    fs::copy_options::overwrite_existing);
  if (ausfuehren("command -v pdftotext").empty()) GTEST_SKIP() << "no poppler";
  int lieferungen = 0;
  for (std::size_t p = 0; p < seiten.size(); ++p) {
    SCOPED_TRACE(seiten[p].string());
    const std::string t = ausfuehren("pdftotext -layout '" + seiten[p].string() + "' -");
    EXPECT_NE(t.find("Kd.Nr.: K-A"), std::string::npos) << t;
    EXPECT_NE(t.find("Albers"), std::string::npos) << t;
    EXPECT_EQ(t.find("Brandt"), std::string::npos) << t;
    EXPECT_NE(t.find("Seite " + std::to_string(p + 1)), std::string::npos) << t;
    const bool letzte = p + 1 == seiten.size();
    // Comparing two truth values tests both directions: the line must be on each page but the
    // last, and must be missing there. Of three pages, index 0 names page 2, index 1 names page 3
    // and index 2 names none.
    EXPECT_EQ(t.find("Fortsetzung auf Seite " + std::to_string(p + 2)) != std::string::npos,
              !letzte)
        << t;
    EXPECT_EQ(t.find("Gesamtmenge") != std::string::npos, letzte) << t;
    // The count runs on over all pages, so a delivery lost at a page break, or printed on both
    // sides of it, makes the sum differ from 20.
    for (std::size_t i = t.find("1996.05."); i != std::string::npos; i = t.find("1996.05.", i + 1))
      ++lieferungen;
    // Every word lies on the sheet.
    const std::string box = ausfuehren("pdftotext -bbox '" + seiten[p].string() + "' -");
    // The bbox output gives the page size once and a box for each word. The match results point
    // into box, so that string has to stay alive while m is used.
    const std::regex seite(R"re(<page width="([0-9.]+)" height="([0-9.]+)")re");
    const std::regex wort(R"re(yMax="([0-9.]+)")re");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(box, m, seite));
    const double hoehe = std::stod(m[2]);
    double tiefste = 0;
    for (auto it = std::sregex_iterator(box.begin(), box.end(), wort); it != std::sregex_iterator();
         ++it)
      tiefste = std::max(tiefste, std::stod((*it)[1]));
    // The y values grow downwards from the top edge, so the largest yMax belongs to the lowest
    // word on the page.
    EXPECT_LT(tiefste, hoehe) << tiefste << " of " << hoehe;
  }
  EXPECT_EQ(lieferungen, 20);
}

}  // namespace
}  // namespace drucktest
