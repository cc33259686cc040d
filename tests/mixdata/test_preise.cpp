// Dialog 3800 "Preise": the price list, changing both prices, and the
// fertiliser list printed on the recording printer.
#include "tests/mixdata/vordat_umgebung.h"

#include "common/records.h"
#include "platform/gdi/recording.h"

#include <fstream>
#include <tuple>

namespace vdtest {
namespace {

using Text = std::tuple<int, int, std::string>;

class Preise : public Umgebung {
 protected:
  void SetUp() override {
    Umgebung::SetUp();
    std::ofstream(root / "win.ini") << "[windows]\ndevice=Aufzeichnung,REC,NUL:\n";
    zugangEinrichten();
    ASSERT_EQ(qvStammdaten::baueEinstellungen("dat\\"), 0);
    gdi::clearRecordedJobs();
  }
  void einstellung(std::int16_t id, double wert) {
    LPBTR f = tabelle.iiF;
    ASSERT_EQ(bOpen2(f), 0);
    iiTyp s{id, 0};
    char k[256] = {};
    std::memcpy(k, &id, 2);
    f->DBufLen = sizeof s;
    ASSERT_EQ(BTRV(B_GET_EQUAL, f, &s, k, 0), 0);
    s.iiWert = wert;
    f->DBufLen = sizeof s;
    ASSERT_EQ(BTRV(B_UPDATE, f, &s, k, 0), 0);
    bClose2(f);
  }
  static std::vector<Text> texte(const gdi::RecordedPage& p) {
    std::vector<Text> t;
    for (const gdi::Item& i : p.texts()) t.emplace_back(i.x, i.y, i.text);
    return t;
  }
  static bool hat(const std::vector<Text>& t, const Text& x) {
    return std::find(t.begin(), t.end(), x) != t.end();
  }
  // Prints with the given sections ticked; `zeile` the chosen row or -1.
  void drucken(ScriptedUser& user, std::initializer_list<int> haken, const char* name) {
    befehl(user, 1430, 3800, [&](Dialog& d) {
      for (int id : haken) d.click(id);
      if (name != nullptr) d.pick(3806, name);
      d.click(3813);
      d.click(3811);
    });
  }
};

constexpr std::initializer_list<int> kAlle = {3805, 3822, 3815, 3816, 3817, 3818, 3819};

TEST_F(Preise, ListeUndSichernBeiderPreise) {
  ScriptedUser user;
  zugangGeben(user);
  befehl(user, 1430, 3800, [&](Dialog& d) {
    EXPECT_EQ(d.row(3806, 0), "DAP");  // by name
    d.pick(3808, "     35.50");
    EXPECT_EQ(d.text(3814), "KAS 27");
    EXPECT_EQ(d.text(3802), "35.50");
    EXPECT_EQ(d.text(3803), "30.20");
    EXPECT_EQ(d.selection(3806), d.selection(3809));
    // Net price 0 is refused even with a valid sale price.
    d.type(3803, "0");
    d.click(3812);
    d.type(3802, "36,1");
    d.type(3803, "31");
    d.click(3812);
    EXPECT_EQ(d.row(3808, d.selection(3806)), "     36.10");
    d.click(3811);
  });
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{" Netto-Preis muß größer als 0 sein!",
                                                  "Zugangsberechtigung wurde erteilt."}));
  dumRecordTyp d{};
  ASSERT_TRUE(dumLesen("KAS 27", d));
  EXPECT_EQ(+d.dumPreis, 36.1f);
  EXPECT_EQ(d.dumNettoPreis, 31.0f);
  EXPECT_EQ(+d.dumNa[0].naAnt, 27.0f);  // the rest of the record as it was
}

TEST_F(Preise, EinDuengemittelMitAllenAbschnitten) {
  ScriptedUser user;
  drucken(user, kAlle, "KAS 27");
  const auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].name, "dum_dat");
  EXPECT_TRUE(jobs[0].ended);
  ASSERT_EQ(jobs[0].pages.size(), 1u);
  // A 30 x 50 cell; left margin column 5, first row 2, one empty row first.
  // A text that would touch the one before it moves one blank further.
  const std::vector<Text> t = texte(jobs[0].pages[0]);
  for (const Text& x : std::initializer_list<Text>{
           {150, 150, "KAS 27"}, {1050, 150, "35.50 DM/dt"}, {1440, 150, "30.20 DM/dt (EK)"},
           {1950, 150, "1.05 kg/l"},
           {210, 200, " 27.00"}, {480, 200, " % N"},
           {510, 250, " 13.50 %"}, {810, 250, "Nitratstickstoff"},
           {510, 300, " 13.50 %"}, {810, 300, "Ammoniumstickstoff"},
           {210, 400, "Zelle 0"}, {570, 400, "  120.00"}, {840, 400, "kg  bei"},
           {1110, 400, "   60"}, {1320, 400, "U/Min in"}, {1620, 400, "  2.00"}, {1860, 400, "Min"},
           {210, 450, "Zelle 1"}, {570, 450, "  240.00"}, {840, 450, "kg  bei"},
           {1110, 450, "   60"}, {1320, 450, "U/Min in"}, {1620, 450, "  2.00"}, {1860, 450, "Min"}})
    EXPECT_TRUE(hat(t, x)) << std::get<2>(x) << " at " << std::get<0>(x) << "," << std::get<1>(x);
  EXPECT_EQ(t.size(), 24u);
}

TEST_F(Preise, NeinZuAlleDrucktNichtsJaDrucktJedesDuengemittel) {
  ScriptedUser user;
  user.answerBox(IDNO);
  drucken(user, {3805}, nullptr);
  ASSERT_EQ(boxen().size(), 1u);
  EXPECT_EQ(boxen()[0].caption, "Frage");
  EXPECT_EQ(boxen()[0].text, "Wollen Sie wirklich die Daten für alle Düngemittel drucken?");
  // Not even an empty sheet.
  EXPECT_TRUE(gdi::recordedJobs().empty());

  user.answerBox(IDYES);
  drucken(user, {3805, 3817}, nullptr);
  const auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  std::vector<std::string> namen;
  for (const auto& p : jobs[0].pages)
    for (const gdi::Item& i : p.texts())
      if (i.x == 150) namen.push_back(i.text);
  EXPECT_EQ(namen.size(), duenger().size());
  EXPECT_EQ(namen.front(), "DAP");
  const std::vector<Text> t = texte(jobs[0].pages[0]);
  bool phosphat = false;
  for (const Text& x : t) phosphat |= std::get<2>(x) == "Besondere Phosphatformen:";
  EXPECT_TRUE(phosphat);
}

// A block longer than the page is carried over before the row that would
// not fit, not only between fertilisers.
TEST_F(Preise, DerSeitenumbruchKommtVorJederZeile) {
  einstellung(20809, 8);  // rows 2 to 8: six rows a page
  ScriptedUser user;
  drucken(user, kAlle, "Kornkali");
  const auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  ASSERT_GE(jobs[0].pages.size(), 3u);
  std::vector<std::string> alle;
  for (const auto& p : jobs[0].pages) {
    ASSERT_FALSE(p.texts().empty());
    for (const gdi::Item& i : p.texts()) {
      EXPECT_GE(i.y, 100) << i.text;
      EXPECT_LE(i.y + 50, 8 * 50) << i.text;  // every row ends above the last row
      alle.push_back(i.text);
    }
  }
  // Nothing is lost over the breaks: the four nutrients with their forms.
  for (const char* s : {" % K2O", " % MgO", " % S", " % Na2O", "wasserlösliches Natriumoxid",
                        "Zelle 4"})
    EXPECT_NE(std::find(alle.begin(), alle.end(), s), alle.end()) << s;
}

// A form designation of 299 characters wraps over several rows; each of
// them checks the page bottom, so none falls below the last row.
TEST_F(Preise, EineLangeFormbezeichnungBrichtVorDerLetztenZeileUm) {
  std::string lang;
  for (int i = 0; lang.size() < 280; ++i) lang += "Nitratstickstoff" + std::to_string(i) + " ";
  lang.resize(299, 'x');
  {
    LPBTR f = tabelle.komF;
    ASSERT_EQ(bOpen2(f), 0);
    komRecordTyp k{};
    char key[256] = {};
    f->DBufLen = sizeof k;
    std::int16_t st = BTRV(B_GET_FIRST, f, &k, key, 0);
    while (st == 0 && feldText(k.komName) != "Nitratstickstoff") {
      f->DBufLen = sizeof k;
      st = BTRV(B_GET_NEXT, f, &k, key, 0);
    }
    ASSERT_EQ(st, 0);
    textInFeld(k.komName, lang);
    f->DBufLen = sizeof k;
    ASSERT_EQ(BTRV(B_UPDATE, f, &k, key, 0), 0);
    bClose2(f);
  }
  einstellung(20809, 8);  // rows 2 to 8: six rows a page
  ScriptedUser user;
  drucken(user, {3815, 3816}, "KAS 27");
  const auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  ASSERT_GE(jobs[0].pages.size(), 2u);
  std::string gedruckt;
  for (const auto& p : jobs[0].pages)
    for (const gdi::Item& i : p.texts()) {
      EXPECT_LE(i.y + 50, 8 * 50) << i.text;
      if (i.x == 810) gedruckt += (gedruckt.empty() ? "" : " ") + i.text;
    }
  // Every word of it printed, in order, in the column of the forms.
  EXPECT_NE(gedruckt.find(lang), std::string::npos) << gedruckt;
}

// A file a ticked section needs that cannot be opened is said, and no list
// without that section is printed.
TEST_F(Preise, EineFehlendeDateiEinesAbschnittsWirdGemeldet) {
  for (const auto& [haken, datei] : {std::pair{3819, "mi_eich.btr"}, std::pair{3816, "kompnntn.btr"}}) {
    SCOPED_TRACE(datei);
    ASSERT_TRUE(fs::remove(root / "dat" / datei));
    qvwin::clearLogs();
    gdi::clearRecordedJobs();
    ScriptedUser user;
    drucken(user, {3815, haken}, "KAS 27");
    EXPECT_TRUE(gdi::recordedJobs().empty());
    ASSERT_FALSE(boxen().empty());
    EXPECT_EQ(boxen().back().caption, "Daten Fehler");
    EXPECT_EQ(boxen().back().text.rfind("12 = Datei nicht gefunden", 0), 0u) << boxen().back().text;
    EXPECT_NE(boxen().back().text.find("Methode: dum_dat"), std::string::npos);
  }
  // Without those sections the list needs neither file.
  gdi::clearRecordedJobs();
  ScriptedUser user;
  drucken(user, {3805, 3815}, "KAS 27");
  EXPECT_EQ(gdi::recordedJobs().size(), 1u);
}

TEST_F(Preise, OhneDruckerWirdNichtsGedruckt) {
  std::ofstream(root / "win.ini") << "[windows]\ndevice=\n";
  ScriptedUser user;
  drucken(user, kAlle, "KAS 27");
  EXPECT_TRUE(gdi::recordedJobs().empty());
}

TEST_F(Preise, FalscheEingabenWerdenAbgewiesen) {
  const struct {
    const char *vk, *ek, *box;
  } faelle[] = {
      {"teuer", "30", "Bitte geben Sie den Verkaufs Preis als Zahl ein."},
      {"35", "3O", "Bitte geben Sie den Einkaufs Preis als Zahl ein."},
      {"-1", "30", " Preis muß größer als 0 sein!"},
      {"", "30", " Preis muß größer als 0 sein!"},
  };
  dumRecordTyp vorher{};
  ASSERT_TRUE(dumLesen("DAP", vorher));
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.box);
    qvwin::clearLogs();
    ScriptedUser user;
    befehl(user, 1430, 3800, [&](Dialog& d) {
      d.pick(3806, "DAP");
      d.type(3802, f.vk);
      d.type(3803, f.ek);
      d.click(3812);
      d.click(3811);
    });
    EXPECT_EQ(boxTexte(), (std::vector<std::string>{f.box}));
    dumRecordTyp nachher{};
    ASSERT_TRUE(dumLesen("DAP", nachher));
    EXPECT_EQ(std::memcmp(&vorher, &nachher, sizeof vorher), 0);
  }
}

}  // namespace
}  // namespace vdtest
