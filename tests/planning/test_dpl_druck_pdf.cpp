// The printed plan as a PDF file, read back with the poppler tools. With
// QV_PLAN_ORDNER set, the file is copied there for a look.
#include "tests/planning/druck_umgebung.h"
#include "tests/support/qt_druck.h"

#include <cstdlib>

using namespace plantest;

namespace {

const auto* const g_umgebung =
    ::testing::AddGlobalTestEnvironment(new qvtest::QtDruckUmgebung("planning_druck_pdf"));

TEST_F(Druck, LangformAlsPdf) {
  drucker("Acrobat,PDF,pdf");
  planung.adresse = {"Kd.Nr.: 4711", "Hofgut Lindenau", "Lindenallee 3", "37127 Dransfeld"};
  drucken(beispiel(), 1);
  fs::path pdf;
  for (const auto& e : fs::directory_iterator(root / "pdf"))
    if (e.path().filename().string().rfind("rx_dpErg_", 0) == 0) pdf = e.path();
  ASSERT_FALSE(pdf.empty());
  if (const char* ordner = std::getenv("QV_PLAN_ORDNER"))
    fs::copy_file(pdf, fs::path(ordner) / "duengeplan_lang.pdf", fs::copy_options::overwrite_existing);
  if (qvtest::ausfuehren("command -v pdftotext").empty()) GTEST_SKIP() << "no pdftotext";
  const std::string text = qvtest::ausfuehren("pdftotext -layout '" + pdf.string() + "' -");
  // pdftotext writes UTF-8.
  for (const char* s : {"D \xC3\x9C N G E P L A N", "Kd.Nr.: 4711", "Hofgut Lindenau",
                        "Zuckerr\xC3\xBC" "ben", "ex. hoch", "D\xC3\xBC" "ngungsempfehlung",
                        "- Organische D\xC3\xBC" "ngung", "Kalkd\xC3\xBC" "ngung", "15 dt CaO 100%"})
    EXPECT_NE(text.find(s), std::string::npos) << s;
}

// The values of the soil analysis' head lines stand clear of their labels.
TEST_F(Druck, KopfwerteMitAbstandAlsPdf) {
  drucker("Acrobat,PDF,pdf");
  planung.nEmpfehlungDa = true;  // a recommendation of this plan
  planung.nPlan = beispiel();
  planung.nIn.nmin = 30;
  textInFeld(planung.bodTyp, "Mineralboden");
  drucken(beispiel(), 0);
  fs::path pdf;
  for (const auto& e : fs::directory_iterator(root / "pdf"))
    if (e.path().filename().string().rfind("rx_dpErg_", 0) == 0) pdf = e.path();
  ASSERT_FALSE(pdf.empty());
  if (qvtest::ausfuehren("command -v pdftotext").empty()) GTEST_SKIP() << "no pdftotext";
  const std::string text = qvtest::ausfuehren("pdftotext -layout '" + pdf.string() + "' -");
  for (const char* s : {"N-Min [kg/ha]: ", "ph-Wert: ", "Bodentyp: ", "Bodenart: "})
    EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  EXPECT_EQ(text.find("N-Min [kg/ha]:30"), std::string::npos);
}

}  // namespace
