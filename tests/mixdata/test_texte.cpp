// Dialog 11000 "Texte": the free texts entered, changed, deleted and printed.
#include "tests/mixdata/vordat_umgebung.h"

#include "common/records.h"
#include "common/texte_dlg.h"
#include "platform/gdi/recording.h"
#include "platform/win/resource.h"

#include <fstream>

namespace vdtest {
namespace {

// Enters, changes, deletes and prints texts by scripted input, then reads the text file back and
// looks at the recorded print jobs. The fixture points the printer at the recording device and
// empties its job list, so a job found later comes from the test's own dialog.
class Texte : public Umgebung {
 protected:
  void SetUp() override {
    Umgebung::SetUp();
    std::ofstream(root / "win.ini") << "[windows]\ndevice=Aufzeichnung,REC,NUL:\n";
    gdi::clearRecordedJobs();
  }
  // The handler has to be registered before the call, since aufrufTexte opens the dialog and the
  // handler does its work inside it.
  void dialog(ScriptedUser& user, ScriptedUser::Handler h) {
    user.onDialog(11000, std::move(h));
    aufrufTexte(0, qvModuleInstance("TEXTETEST"), &tabelle);
  }
  static void eingeben(Dialog& d, const char* nr, const char* t, const char* z, const char* s,
                       const char* g) {
    d.type(10912, nr);
    d.type(10901, t);
    d.type(10922, z);
    d.type(10923, s);
    d.type(10911, g);
    d.click(10908);
  }
};

TEST_F(Texte, EingebenAendernLoeschenUndProbedruck) {
  ScriptedUser user;
  dialog(user, [&](Dialog& d) {
    eingeben(d, "1", "Lieferung frei Hof", "10", "5,5", "1");
    eingeben(d, "2", "Zahlbar binnen 30 Tagen", "12", "5", "1,5");
    EXPECT_EQ(d.rows(10904), (std::vector<std::string>{"Lieferung frei Hof", "Zahlbar binnen 30 Tagen"}));
    EXPECT_EQ(d.row(10915, 0), " 5.50");
    // Picking the row loads the whole text into the fields, so retyping the wording alone keeps
    // the size 1,5 for the check at the end.
    d.pick(10904, 1);
    EXPECT_EQ(d.text(10912), "2");
    d.type(10901, "Zahlbar binnen 14 Tagen");
    d.click(10908);
    // Number 1 is typed over the loaded 2 before the delete, which leaves text 2 as the only
    // record.
    d.type(10912, "1");
    d.click(10902);
    EXPECT_EQ(d.rows(10903), (std::vector<std::string>{"2"}));
    d.type(10924, "1");
    d.type(10925, "5");
    d.click(10907);
    d.click(10909);
  });
  EXPECT_TRUE(boxen().empty()) << boxenText();
  const auto t = alle<itTyp>(&fTyp::itF);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_STREQ(t[0].itText, "Zahlbar binnen 14 Tagen");
  EXPECT_EQ(+t[0].itGroesse, 1.5);
  const auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].name, "testDruck");
  // The open count is back at 0, so the dialog has closed the file it used.
  EXPECT_EQ(tabelle.itF->geoeffnet, 0);
}

TEST_F(Texte, FalscheEingabenWerdenAbgewiesen) {
  const struct {
    const char *nr, *z, *s, *g, *box;
  } faelle[] = {
      {"", "10", "5", "1", "Bitte geben Sie die Nummer als Zahl ein."},
      {"1,5", "10", "5", "1", "Bitte geben Sie die Nummer als ganze Zahl von 0 bis 32767 ein."},
      {"1", "zehn", "5", "1", "Bitte geben Sie die Zeile als Zahl ein."},
      {"1", "10", "-5", "1", "Die Spalte kann nicht kleiner als 0 sein!"},
      {"1", "10", "5", "0", "Die Größe muß größer als 0 sein!"},
  };
  // Each case spoils one field and leaves the others valid, so exactly one box is due and nothing
  // may reach the file.
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.box);
    qvwin::clearLogs();
    ScriptedUser user;
    dialog(user, [&](Dialog& d) {
      eingeben(d, f.nr, "Text", f.z, f.s, f.g);
      d.click(10909);
    });
    EXPECT_EQ(boxTexte(), (std::vector<std::string>{f.box}));
    EXPECT_TRUE(alle<itTyp>(&fTyp::itF).empty());
  }
}

}  // namespace
}  // namespace vdtest
