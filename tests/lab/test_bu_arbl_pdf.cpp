// A work list printed to a PDF file.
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
#include "tests/support/qt_druck.h"
#include "tests/support/scripted_user.h"
#include "tool/feldtext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Prints the Mg list through the same dialog as the recorded tests, but to a PDF, and searches its
// text with pdftotext. The fixture writes the device entry to win.ini before the dialog runs, so
// choosing another printer takes no more than overriding drucker.
const auto* const g_umgebung =
    ::testing::AddGlobalTestEnvironment(new qvtest::QtDruckUmgebung("lab_arbl_pdf"));

class ArbeitslistePdf : public labtest::ArbeitslistenUmgebung {
 protected:
  // The last field is the output folder, which SetUp creates under the root.
  const char* drucker() const override { return "Acrobat,PDF,pdf"; }
};

TEST_F(ArbeitslistePdf, TheMgListOnTwoPages) {
  einstellung(20808, 2);
  einstellung(20809, 6);
  einstellung(20810, 5);
  einstellung(20811, 75);
  // Five entries at three a page make pages of 3 and 2, so there must be no page 3.
  for (std::uint32_t n = 1; n <= 5; ++n)
    analyse(n, "15.03.96", 0b11, [](buAlRecordTyp& a) { a.werte[1] = 0; });
  qvwin::ScriptedUser user;
  user.onDialog(DLG_ARBEITSLISTEN, [](qvwin::Dialog& d) {
    d.click(ID_ARBL_CHECK + 4);
    d.click(ID_ARBL_DRUCKEN);
    d.click(ID_ARBL_ENDE);
  });
  DialogBox(hInst, MAKEINTRESOURCE(DLG_ARBEITSLISTEN), 0, BU_ARBLMSGPROC);
  // A message box would mean that the dialog had something to report during printing.
  EXPECT_TRUE(user.boxes().empty());
  fs::path pdf;
  for (const auto& e : fs::directory_iterator(root / "pdf")) pdf = e.path();
  ASSERT_FALSE(pdf.empty());
  if (const char* ordner = std::getenv("QV_PAPIERE_ORDNER"))
    fs::copy_file(pdf, fs::path(ordner) / "arbeitsliste_mg.pdf", fs::copy_options::overwrite_existing);
  // Only the text check needs poppler; that a file was written is already checked.
  if (qvtest::ausfuehren("command -v pdftotext").empty()) GTEST_SKIP() << "no poppler";
  const std::string t = qvtest::ausfuehren("pdftotext -layout '" + pdf.string() + "' -");
  for (const char* s : {"Arbeitsliste Mg Seite 1", "Arbeitsliste Mg Seite 2", "1   96-03-00001",
                        "5   96-03-00005"})
    EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
  EXPECT_EQ(t.find("Seite 3"), std::string::npos);
}

}  // namespace
