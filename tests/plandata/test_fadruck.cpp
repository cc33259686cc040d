// The crop data sheets of dialog 3300 on the recording printer (30 x 50
// pixel cells, rows 2 to 64 of the settings, left margin column 5): the
// lines of one sheet at their columns, sheets without sections, "No" to all
// crops prints nothing, and every line above the page bottom.
#include "platform/gdi/recording.h"
#include "tests/plandata/feldat_umgebung.h"

#include <fstream>
#include <map>

namespace {

using feldattest::Umgebung;
using qvwin::Dialog;
using qvwin::ScriptedUser;

class Fadruck : public Umgebung {
 protected:
  void SetUp() override {
    Umgebung::SetUp();
    std::ofstream(root / "win.ini", std::ios::app) << "[windows]\ndevice=Aufzeichnung,REC,NUL:\n";
    gdi::clearRecordedJobs();
  }
  void drucken(ScriptedUser& user, const char* frucht, std::initializer_list<int> abschnitte) {
    user.onDialog(3300, [&](Dialog& d) {
      if (frucht) d.pick(3302, frucht);
      for (int id : abschnitte) d.click(id);
      d.click(2609);
      d.click(3323);
    });
    DDCALL(0, 4101, &f1);
  }
  // The texts of a page by row, each as "x:text".
  static std::map<int, std::vector<std::string>> zeilen(const gdi::RecordedPage& p) {
    std::map<int, std::vector<std::string>> z;
    for (const auto& t : p.texts()) z[t.y].push_back(std::to_string(t.x) + ":" + t.text);
    return z;
  }
  static bool hat(const gdi::RecordedJob& j, const std::string& xText) {
    for (const auto& p : j.pages)
      for (const auto& t : p.texts())
        if (std::to_string(t.x) + ":" + t.text == xText) return true;
    return false;
  }
};

TEST_F(Fadruck, EinBlattMitAllenAbschnitten) {
  ScriptedUser user;
  drucken(user, "Winterweizen", {2610, 2611, 2613, 2614, 2618, 2616, 2617});
  const auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  const auto& j = jobs[0];
  EXPECT_EQ(j.name, "fr_dat");
  EXPECT_TRUE(j.ended);
  ASSERT_EQ(j.pages.size(), 1u);
  const auto z = zeilen(j.pages[0]);
  // The fill factor is below 1, so the first sheet starts one row down and
  // a blank row follows its head line.
  ASSERT_TRUE(z.count(150));
  EXPECT_EQ(z.at(150), std::vector<std::string>{"150:WW          Winterweizen"});
  for (const char* t : {
           "150:80 dt; wird geerntet;  Korn:Stroh = 1:0.8;   Ackerbau;   Ackerbau;   ",
           "150:N: 2.2 : 1.8 : 0.4", "150:Mg: 0.4 : 0.2 : 0.2", "150:S0.2 : 0.2 : 0.0",
           "150:Untergeordnete:  ", "150:Übergeordnete:  GETR, ", "150:N-Soll:",
           "450:Geb.   Sor.   BA     So 0   So 1   min 0  min 1  max 0  max 1",
           "450:a      a      a      130    50     40     30     90     70",
           "450:a      a      b      140    50     50     30     100    70",
           "150:N-Zuschläge:", "750:bis", "1350:Gabe 1", "150:Ertrag", "750:60", "1350:-20",
           "150:Direktsaat", "750:ja", "150:N-Zuschläge Vorfrucht", "510:ohne Strohbergung",
           "150:WR", "510:-20", "150:N - Verrechnung der Daten", "150:G1a = Vegetationsbeginn",
           "150:Alle Böden:", "150:Für B1 <", "510:G1 =", "1230:G2 = B2 +", "1950:G1a = G1 *",
           "510:B1*1.00", "510:B1*0.60", "1230:B1*0.40", "1950:0.50", "510:max1*1.00",
           "150:Für Ertrag <", "600:G3 ="})
    EXPECT_TRUE(hat(j, t)) << t;
}

TEST_F(Fadruck, OhneAbschnitteNurKopfzeilenOhneLeerzeilen) {
  ScriptedUser user;
  user.answerBox(IDYES);
  drucken(user, nullptr, {});
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].text, "Wollen Sie wirklich die Daten für alle Fruchtarten drucken?");
  EXPECT_EQ(user.boxes()[0].caption, "Frage");
  const auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  ASSERT_EQ(jobs[0].pages.size(), 1u);
  const auto texte = jobs[0].pages[0].texts();
  ASSERT_EQ(texte.size(), 19u);
  for (std::size_t i = 0; i < texte.size(); ++i) EXPECT_EQ(texte[i].y, 100 + 50 * static_cast<int>(i));
  EXPECT_EQ(texte[0].text, "FE          Futtererbsen");  // key order
}

TEST_F(Fadruck, NeinZuAllenDrucktNichts) {
  ScriptedUser user;
  user.answerBox(IDNO);
  drucken(user, nullptr, {2611});
  EXPECT_TRUE(gdi::recordedJobs().empty());
}

TEST_F(Fadruck, AlleBlaetterBleibenUeberDemSeitenende) {
  ScriptedUser user;
  user.answerBox(IDYES);
  drucken(user, nullptr, {2610, 2611, 2613, 2614, 2618, 2616, 2617});
  const auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_GT(jobs[0].pages.size(), 2u);
  int koepfe = 0;
  for (const auto& p : jobs[0].pages)
    for (const auto& t : p.texts()) {
      EXPECT_LE(t.y + 50, 64 * 50) << t.text;
      EXPECT_GE(t.y, 100) << t.text;
      if (t.text.rfind("            ", 0) != 0 && t.text.size() > 12 && t.text[11] == ' ' &&
          t.text.find_first_not_of(' ', 4) >= 12 && t.x == 150)
        ++koepfe;  // a head line: the key padded to 12, then the name
    }
  // The head lines of the keys of up to four letters, and the meadow's.
  EXPECT_EQ(koepfe, 18);
  bool wiese = false;
  for (const auto& p : jobs[0].pages)
    for (const auto& t : p.texts()) wiese |= t.text == "WIESE3      Wiese (3 Schnitte)";
  EXPECT_TRUE(wiese);
}

}  // namespace
