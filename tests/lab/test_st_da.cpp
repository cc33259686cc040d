// The file selection through the scripted user: walking the directories,
// the two forms, cancelling, and the working directory kept.
#include "lab/st_da.h"

#include "lab/terrix.h"
#include "platform/dos/dos.h"
#include "platform/win/model.h"
#include "tests/support/installation.h"
#include "tests/support/scripted_user.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The scratch root serves as drive C:. Tests pick list rows by index, so another directory sorting
// before cal, or another file in cal, shifts the rows they double-click.
class Dateiauswahl : public ::testing::Test {
 protected:
  void SetUp() override {
    root = qvtest::installationAnlegen("da_");
    fs::create_directories(root / "cal" / "alt");
    // b.cal is created before a.cal, so a list in creation order would fail the row check for cal.
    for (const char* n : {"cal/b.cal", "cal/a.cal", "cal/alt/x.cal"}) std::ofstream(root / n) << "x";
    hInst = 0;
    hWndMain = 0;
    ASSERT_TRUE(dosSetCwd("C:\\"));
  }
  void TearDown() override {
    qvwin::resetModel();
    // Takes along whatever is left under root, so a test may delete cal itself or pick files there
    // without tidying up.
    fs::remove_all(root);
  }
  fs::path root;
};

TEST_F(Dateiauswahl, ImportFormWalksTheDirectoriesAndTakesTheFileOnDoubleClick) {
  qvwin::ScriptedUser user;
  // The handler runs inside aufrufDA_IMP, while the dialog is open. A failing ASSERT in it leaves
  // only the lambda; the test body still goes on to check the call's result.
  user.onDialog(DLG_DATEIAUSWAHL, [](qvwin::Dialog& d) {
    EXPECT_EQ(d.caption(), "Dateiauswahl");
    EXPECT_EQ(d.text(ID_DA_VERZEICHNIS), "C:\\");
    EXPECT_FALSE(d.shown(ID_DA_ENDE));
    EXPECT_FALSE(d.enabled(ID_DA_ENDE));
    EXPECT_TRUE(d.shown(ID_DA_ANZEIGEN));
    EXPECT_FALSE(d.enabled(ID_DA_HILFE));
    EXPECT_EQ(d.text(ID_DA_DATEI_TEXT), "Datei:");
    EXPECT_EQ(d.text(ID_DA_PFAD_TEXT), "Pfad:");
    const std::vector<std::string> oben = d.rows(ID_DA_VERZEICHNISSE);
    // Guards the indexing below. Further directories may stand between [dat] and the drive entry,
    // hence the lower bound and back().
    ASSERT_GE(oben.size(), 3u);
    EXPECT_EQ(oben[0], "[cal]");
    EXPECT_EQ(oben[1], "[dat]");
    EXPECT_EQ(oben.back(), "[-c-]");
    ASSERT_TRUE(d.doubleClick(ID_DA_VERZEICHNISSE, 0));
    // The shown path is upper case with a closing backslash, while the rows keep the spelling on
    // disk.
    EXPECT_EQ(d.text(ID_DA_VERZEICHNIS), "C:\\CAL\\");
    EXPECT_EQ(d.rows(ID_DA_DATEIEN), (std::vector<std::string>{"a.cal", "b.cal"}));
    EXPECT_EQ(d.selection(ID_DA_DATEIEN), 0);
    EXPECT_EQ(d.text(ID_DA_DATEIEN), "a.cal");
    EXPECT_EQ(d.rows(ID_DA_VERZEICHNISSE),
              (std::vector<std::string>{"[..]", "[alt]", "[-c-]"}));
    // Into "alt" and back: the left directory is selected again.
    ASSERT_TRUE(d.doubleClick(ID_DA_VERZEICHNISSE, 1));
    EXPECT_EQ(d.text(ID_DA_VERZEICHNIS), "C:\\CAL\\ALT\\");
    EXPECT_EQ(d.rows(ID_DA_DATEIEN), (std::vector<std::string>{"x.cal"}));
    ASSERT_TRUE(d.doubleClick(ID_DA_VERZEICHNISSE, 0));
    EXPECT_EQ(d.text(ID_DA_VERZEICHNIS), "C:\\CAL\\");
    // Row 1 is [alt], because [..] takes row 0.
    EXPECT_EQ(d.selection(ID_DA_VERZEICHNISSE), 1);
    d.click(ID_DA_ANZEIGEN);
    // Row 1 is b.cal while a.cal was preselected, so the result shows that the clicked row counts
    // and not the initial selection.
    ASSERT_TRUE(d.doubleClick(ID_DA_DATEIEN, 1));
    EXPECT_TRUE(d.ended());
  });
  std::string datei;
  int anzeige = 0;
  ASSERT_TRUE(aufrufDA_IMP(0, datei, anzeige));
  EXPECT_EQ(fs::path(dosHostPath(datei)), root / "cal" / "b.cal");
  EXPECT_EQ(datei.substr(0, 3), "C:\\");
  EXPECT_EQ(anzeige, 1);
  // The local string hides the function of the same name, so the call needs the leading ::.
  EXPECT_EQ(datei, ::datei(0));
  EXPECT_EQ(arbeitsVerzeichnis(0), "C:\\");
  // The working directory is the one of the start again.
  EXPECT_EQ(dosGetCwd(), "C:\\");
  EXPECT_TRUE(user.boxes().empty());
}

TEST_F(Dateiauswahl, CancelChoosesNothingAndRestoresTheWorkingDirectory) {
  struct Fall {
    const char* name;
    bool exportForm;
    bool perEscape;
  };
  for (const Fall& f : {Fall{"import, Abbruch", false, false}, Fall{"export, Abbruch", true, false},
                        Fall{"import, Escape", false, true}}) {
    SCOPED_TRACE(f.name);
    qvwin::ScriptedUser user;
    user.onDialog(DLG_DATEIAUSWAHL, [&](qvwin::Dialog& d) {
      d.doubleClick(ID_DA_VERZEICHNISSE, 0);
      // Ticked before cancelling, so that anzeige staying 0 shows that a cancelled dialog does not
      // hand out the tick.
      if (!f.exportForm) d.click(ID_DA_ANZEIGEN);
      if (f.perEscape)
        d.escape();
      else
        d.click(ID_DA_ABBRUCH);
    });
    // Starts non-empty, so the check below proves that cancelling clears the string.
    std::string datei = "alt";
    int anzeige = 0;
    const bool gewaehlt = f.exportForm ? aufrufDA_EXP(0, datei) : aufrufDA_IMP(0, datei, anzeige);
    EXPECT_FALSE(gewaehlt);
    EXPECT_TRUE(datei.empty());
    EXPECT_EQ(anzeige, 0);
    EXPECT_EQ(dosGetCwd(), "C:\\");
  }
}

TEST_F(Dateiauswahl, ExportFormTakesATypedNameWithEnde) {
  qvwin::ScriptedUser user;
  user.onDialog(DLG_DATEIAUSWAHL, [](qvwin::Dialog& d) {
    EXPECT_FALSE(d.shown(ID_DA_ANZEIGEN));
    EXPECT_TRUE(d.shown(ID_DA_ENDE));
    EXPECT_TRUE(d.enabled(ID_DA_ENDE));
    d.doubleClick(ID_DA_VERZEICHNISSE, 0);
    // No name: a box, and the dialog stays.
    d.type(ID_DA_DATEIEN, "  ");
    d.click(ID_DA_ENDE);
    EXPECT_FALSE(d.ended());
    d.type(ID_DA_DATEIEN, "befunde.lkp");
    d.click(ID_DA_ENDE);
    EXPECT_TRUE(d.ended());
  });
  // Queued before the call, because the box for the blank name comes up while the handler is still
  // inside its first click on ID_DA_ENDE.
  user.answerBox(IDOK);
  std::string datei;
  ASSERT_TRUE(aufrufDA_EXP(0, datei));
  // The typed name is joined to the directory shown, here cal, and the file need not exist.
  EXPECT_EQ(fs::path(dosHostPath(datei)), root / "cal" / "befunde.lkp");
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].text, "Bitte wählen Sie eine Datei.");
  EXPECT_EQ(dosGetCwd(), "C:\\");
}

TEST_F(Dateiauswahl, ADriveEntryGoesToItsRootAndAVanishedDirectoryIsSaid) {
  qvwin::ScriptedUser user;
  user.onDialog(DLG_DATEIAUSWAHL, [&](qvwin::Dialog& d) {
    d.doubleClick(ID_DA_VERZEICHNISSE, 0);
    d.doubleClick(ID_DA_VERZEICHNISSE, 1);
    EXPECT_EQ(d.text(ID_DA_VERZEICHNIS), "C:\\CAL\\ALT\\");
    // The drive entry is the last row, and it leads from two levels down straight to the root.
    d.doubleClick(ID_DA_VERZEICHNISSE, d.count(ID_DA_VERZEICHNISSE) - 1);
    EXPECT_EQ(d.text(ID_DA_VERZEICHNIS), "C:\\");
    // A directory removed behind the dialog's back.
    fs::remove_all(root / "cal");
    // The list was filled before the removal, so row 0 is still [cal]. The failed change must
    // leave the dialog at C:\.
    d.doubleClick(ID_DA_VERZEICHNISSE, 0);
    EXPECT_EQ(d.text(ID_DA_VERZEICHNIS), "C:\\");
    d.click(ID_DA_ABBRUCH);
  });
  user.answerBox(IDOK);
  std::string datei;
  EXPECT_FALSE(aufrufDA_EXP(0, datei));
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].text, "Das Verzeichnis C:\\cal\\ kann nicht gelesen werden.");
}

TEST_F(Dateiauswahl, ANameThatDoesNotFitThePathIsRefused) {
  qvwin::ScriptedUser user;
  user.onDialog(DLG_DATEIAUSWAHL, [](qvwin::Dialog& d) {
    d.type(ID_DA_DATEIEN, std::string(300, 'a') + ".lkp");
    d.click(ID_DA_ENDE);
    EXPECT_FALSE(d.ended());
    // Replaces the refused name in the same dialog, which shows that the refusal leaves it usable.
    d.type(ID_DA_DATEIEN, std::string(240, 'a') + ".lkp");
    d.click(ID_DA_ENDE);
  });
  user.answerBox(IDOK);
  std::string datei;
  ASSERT_TRUE(aufrufDA_EXP(0, datei));
  EXPECT_EQ(datei, "C:\\" + std::string(240, 'a') + ".lkp");
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].text, "Der Dateiname ist zu lang.");
}

}  // namespace
