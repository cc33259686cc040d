// The work lists through the scripted user: counting per value with the
// oldest date, and the printed lists on the recording printer with their
// page breaks.
#include "lab/bu_arbl.h"

#include "tests/lab/arbl_umgebung.h"

#include "db/qv_db.h"
#include "lab/bu_dat.h"
#include "lab/st_ini.h"
#include "lab/terrix.h"
#include "common/records.h"
#include "platform/dos/dos.h"
#include "platform/gdi/recording.h"
#include "platform/rm/btrcall.h"
#include "tests/support/installation.h"
#include "tests/support/scripted_user.h"
#include "tool/feldtext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Arbeitslisten = labtest::ArbeitslistenUmgebung;

// Inserts analyses into a scratch database, drives the work-list dialog with a scripted user and
// checks the counts shown and the jobs recorded. The bits of the analysis type say which groups
// were asked for; a zero value or blank text in such a group counts as missing. The script has to
// be registered before DialogBox runs, and it ends the dialog itself with ID_ARBL_ENDE.
TEST_F(Arbeitslisten, CountsEachMissingValueOfTheRequestedGroupsWithTheOldestDate) {
  analyse(12, "15.03.96", 0b11, [](buAlRecordTyp& a) { a.werte[1] = 0; });  // Mg missing
  analyse(13, "10.03.96", 0b1, [](buAlRecordTyp& a) {
    a.ph = 0;
    textInFeld(a.ba, "   ");
  });
  // Were this one counted, its date would be the oldest for both Mg and Mn.
  analyse(14, "01.01.96", 0b111, [](buAlRecordTyp& a) { a.werte[1] = a.werte[2] = 0; }, 1);  // finished
  analyse(15, "20.03.96", 0b101, [](buAlRecordTyp& a) { a.werte[1] = a.werte[2] = 0; });  // Mn; Mg not asked
  analyse(16, "12.03.96", 0b10, [](buAlRecordTyp& a) { a.werte[1] = 0; });
  qvwin::ScriptedUser user;
  user.onDialog(DLG_ARBEITSLISTEN, [](qvwin::Dialog& d) {
    EXPECT_EQ(d.caption(), "Arbeitslisten");
    d.click(ID_ARBL_ERMITTELN);
    std::vector<std::string> anzahl, datum;
    for (int v = 0; v < BU_ARBL_WERTE; ++v) {
      anzahl.push_back(d.text(ID_ARBL_ANZAHL + v));
      datum.push_back(d.text(ID_ARBL_DATUM + v));
    }
    // Entry 4 is Mg: analyses 12 and 16 lack it, and the older date is 12.03.96. Entry 5 is Mn,
    // missing only in 15. The first two entries both come from 13.
    EXPECT_EQ(anzahl, (std::vector<std::string>{"1", "1", "", "", "2", "1", "", "", "", "", "", "", ""}));
    EXPECT_EQ(datum, (std::vector<std::string>{"10.03.96", "10.03.96", "", "", "12.03.96", "20.03.96", "",
                                               "", "", "", "", "", ""}));
    d.click(ID_ARBL_ENDE);
  });
  DialogBox(hInst, MAKEINTRESOURCE(DLG_ARBEITSLISTEN), 0, BU_ARBLMSGPROC);
  EXPECT_TRUE(gdi::recordedJobs().empty());
}

TEST_F(Arbeitslisten, PrintsOneJobPerChosenValueWithPageBreaks) {
  // The first row is 2 and the last is 6, the columns run from 5 to 75. With the heading on row 2
  // and the entries from row 4, rows 4, 5 and 6 are left for them.
  einstellung(20808, 2);
  einstellung(20809, 6);  // three lines a page
  einstellung(20810, 5);
  einstellung(20811, 75);
  for (std::uint32_t n = 1; n <= 7; ++n)
    analyse(n, "15.03.96", 0b11, [](buAlRecordTyp& a) { a.werte[1] = 0; });
  qvwin::ScriptedUser user;
  user.onDialog(DLG_ARBEITSLISTEN, [](qvwin::Dialog& d) {
    d.click(ID_ARBL_CHECK + 4);  // Mg
    d.click(ID_ARBL_CHECK + 3);  // K2O: nothing missing
    d.click(ID_ARBL_DRUCKEN);
    d.click(ID_ARBL_ENDE);
  });
  DialogBox(hInst, MAKEINTRESOURCE(DLG_ARBEITSLISTEN), 0, BU_ARBLMSGPROC);
  const std::vector<gdi::RecordedJob> jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 2u);
  // The jobs follow the order of the values, not of the clicks. A chosen value with nothing
  // missing still gets a page with heading and date.
  EXPECT_EQ(jobs[0].name, "K2O");
  ASSERT_EQ(jobs[0].pages.size(), 1u);
  const std::vector<std::string> k2o = texte(jobs[0].pages[0]);
  ASSERT_EQ(k2o.size(), 2u);
  EXPECT_EQ(k2o[0], "Arbeitsliste K2O Seite 1");
  EXPECT_EQ(k2o[1].size(), 19u);
  EXPECT_EQ(jobs[1].name, "Mg");
  // Seven entries at three a page make 3, 3 and 1; heading and date add two texts to each page.
  ASSERT_EQ(jobs[1].pages.size(), 3u);
  const std::vector<std::string> s1 = texte(jobs[1].pages[0]), s3 = texte(jobs[1].pages[2]);
  ASSERT_EQ(s1.size(), 5u);
  EXPECT_EQ(s1[0], "Arbeitsliste Mg Seite 1");
  EXPECT_EQ(s1[2], "    1   96-03-00001");
  EXPECT_EQ(s1[4], "    3   96-03-00003");
  ASSERT_EQ(s3.size(), 3u);
  EXPECT_EQ(s3[0], "Arbeitsliste Mg Seite 3");
  EXPECT_EQ(s3[2], "    7   96-03-00007");
  // The heading at the first row and column, the date ending at the last
  // column: 30 x 50 cells of the recording printer.
  const gdi::Item kopf = jobs[1].pages[0].texts()[0], datum = jobs[1].pages[0].texts()[1];
  EXPECT_EQ(kopf.x, 5 * 30);
  EXPECT_EQ(kopf.y, 2 * 50);
  // The date has 19 characters, so it starts at column 56.
  EXPECT_EQ(datum.x + 19 * 30, 75 * 30);
  EXPECT_EQ(jobs[1].pages[0].texts()[2].y, 4 * 50);
  for (const gdi::RecordedJob& j : jobs) EXPECT_TRUE(j.ended);
}

}  // namespace
