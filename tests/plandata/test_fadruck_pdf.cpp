// The crop data sheets printed once to a PDF file and read back.
#include "tests/plandata/feldat_umgebung.h"
#include "tests/support/qt_druck.h"

#include <cstdlib>
#include <fstream>

namespace {

// Prints the crop data sheets from a scripted dialog 3300 into a PDF file and reads the text and
// page count back with the poppler tools. The environment is registered during static
// initialisation, before the tests run, and googletest then owns it.
const auto* const g_umgebung =
    ::testing::AddGlobalTestEnvironment(new qvtest::QtDruckUmgebung("plandata_fadruck_pdf"));

class FadruckPdf : public feldattest::Umgebung {};

TEST_F(FadruckPdf, AlleFruchtartenAlsPdf) {
  // Appended, so the entries already in win.ini stay; the temporary stream closes at the end of
  // the statement, before the print starts.
  std::ofstream(root / "win.ini", std::ios::app) << "[windows]\ndevice=Acrobat,PDF,pdf\n";
  qvwin::ScriptedUser user;
  user.answerBox(IDYES);
  user.onDialog(3300, [](qvwin::Dialog& d) {
    for (int id : {2610, 2611, 2613, 2614, 2618, 2617}) d.click(id);
    d.click(2609);
    d.click(3323);
  });
  DDCALL(0, 4101, &f1);
  std::filesystem::path pdf;
  for (const auto& e : std::filesystem::directory_iterator(root / "pdf"))
    if (e.path().filename().string().rfind("fr_dat", 0) == 0) pdf = e.path();
  ASSERT_FALSE(pdf.empty());
  if (const char* ordner = std::getenv("QV_PAPIERE_ORDNER"))
    std::filesystem::copy_file(pdf, std::filesystem::path(ordner) / "fr_dat.pdf",
                               std::filesystem::copy_options::overwrite_existing);
  // Without poppler the test still proves that a PDF was written, since the search above has
  // passed by now.
  if (qvtest::ausfuehren("command -v pdftotext").empty()) GTEST_SKIP() << "no poppler";
  const std::string text = qvtest::ausfuehren("pdftotext -layout '" + pdf.string() + "' -");
  // pdftotext answers in UTF-8: the texts looked for are plain ASCII.
  for (const char* t : {"Winterweizen", "Winterraps", "N-Soll:", "Vorfrucht",
                        "N - Verrechnung der Daten", "GETR", "Vegetationsbeginn"})
    EXPECT_NE(text.find(t), std::string::npos) << t;
  const std::string seiten = qvtest::ausfuehren("pdfinfo '" + pdf.string() + "' | grep Pages");
  // The newline is part of the pattern, so 10 pages are not taken for 1.
  EXPECT_EQ(seiten.find("Pages:          1\n"), std::string::npos) << seiten;
}

}  // namespace
