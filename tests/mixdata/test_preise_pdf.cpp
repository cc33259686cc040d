// The fertiliser list printed to a PDF file. With QV_PAPIERE_ORDNER set, the
// file is copied there for a look.
#include "tests/mixdata/vordat_umgebung.h"

#include "tests/support/qt_druck.h"

#include <cstdlib>
#include <fstream>

namespace vdtest {
namespace {

// Prints the fertiliser list from dialog 3800 to a real PDF and searches the text taken out of it.
// The fixture must write win.ini and make the pdf folder first, because the print goes through the
// device named there and the test looks for its result in that folder.
const auto* const g_umgebung =
    ::testing::AddGlobalTestEnvironment(new qvtest::QtDruckUmgebung("mixdata_pdf"));

class DuengerListePdf : public Umgebung {
 protected:
  void SetUp() override {
    Umgebung::SetUp();
    fs::create_directories(root / "pdf");
    std::ofstream(root / "win.ini") << "[windows]\ndevice=Acrobat,PDF,pdf\n";
    ASSERT_EQ(qvStammdaten::baueEinstellungen("dat\\"), 0);
  }
};

TEST_F(DuengerListePdf, AlleDuengemittelMitAllenAbschnitten) {
  ScriptedUser user;
  user.answerBox(IDYES);  // all fertilisers
  befehl(user, 1430, 3800, [](Dialog& d) {
    for (int id : {3805, 3822, 3815, 3816, 3817, 3818, 3819}) d.click(id);
    d.click(3813);
    d.click(3811);
  });
  fs::path pdf;
  // Only the start of the name is compared, so whatever follows dum_dat does not matter; with
  // several matches the last one visited is kept.
  for (const auto& e : fs::directory_iterator(root / "pdf"))
    if (e.path().filename().string().rfind("dum_dat", 0) == 0) pdf = e.path();
  ASSERT_FALSE(pdf.empty());
  EXPECT_GT(fs::file_size(pdf), 1000u);
  if (const char* ordner = std::getenv("QV_PAPIERE_ORDNER"))
    fs::copy_file(pdf, fs::path(ordner) / "dum_dat.pdf", fs::copy_options::overwrite_existing);
  // The skip stands after the checks of existence and size, so those still count where pdftotext
  // is not installed.
  if (qvtest::ausfuehren("command -v pdftotext").empty()) GTEST_SKIP() << "no poppler";
  const std::string t = qvtest::ausfuehren("pdftotext -layout '" + pdf.string() + "' -");
  for (const char* s : {"KAS 27", "35.50 DM/dt", "30.20 DM/dt (EK)", "1.05 kg/l", "Nitratstickstoff",
                        "Besondere Phosphatformen:", "U/Min in", "Kieserit", "(EK) 1.05 kg/l"})
    EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
}

}  // namespace
}  // namespace vdtest
