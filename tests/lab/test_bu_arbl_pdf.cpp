// The work list of one value printed to a PDF file and read back. With
// QV_PAPIERE_ORDNER set, the file is copied there for a look.
#include "lab/bu_arbl.h"
#include "lab/bu_kd.h"

#include "lab/terrix.h"
#include "platform/rm/btrcall.h"
#include "platform/win/model.h"
#include "platform/win/resource.h"
#include "tests/support/installation.h"
#include "tests/support/qt_druck.h"
#include "tests/support/scripted_user.h"
#include "tool/feldtext.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

const auto* const g_umgebung =
    ::testing::AddGlobalTestEnvironment(new qvtest::QtDruckUmgebung("lab_arbl_pdf"));

TEST(ArbeitslistePdf, MgMitDenNummernDerOffenenAnalysen) {
  const fs::path root = qvtest::installationAnlegen("arbl_pdf_");
  fs::create_directories(root / "pdf");
  std::ofstream(root / "win.ini") << "[windows]\ndevice=Acrobat,PDF,pdf\n";
  spM = btrFMarg{nullptr, nullptr, initBtrvSpeicher1(2000), 3};
  textInFeld(datPfad, "dat\\");
  buDateienVergessen();
  terrixDateienVergessen();
  hInst = qvModuleInstance("ARBLTEST");
  terrixRessourcen(hInst);
  ASSERT_NE(openDbBuAl(0), nullptr);
  for (int i = 1; i <= 3; ++i) {
    buAlRecordTyp al{};
    textInFeld(al.buAlBnr, "4711");
    al.buAlPn = buDatumAusText("15.03.96").nr;
    al.buAlNr = buAlyNrAusText(("96-03-0000" + std::to_string(i)).c_str()).nr;
    al.alyArt = 0b10;
    char k[256] = {};
    buAlF->DBufLen = sizeof al;
    ASSERT_EQ(BTRV(B_INSERT, buAlF, &al, k, 0), 0);
  }
  qvwin::ScriptedUser user;
  user.onDialog(5500, [](qvwin::Dialog& d) {
    d.click(5505);  // Mg
    d.click(5516);
    d.click(5515);
  });
  aufrufDialog(0, 5500, BU_ARBLMSGPROC);
  EXPECT_TRUE(qvwin::boxLog().empty());
  fs::path pdf;
  for (const auto& e : fs::directory_iterator(root / "pdf"))
    if (e.path().extension() == ".pdf") pdf = e.path();
  ASSERT_FALSE(pdf.empty());
  if (const char* ordner = std::getenv("QV_PAPIERE_ORDNER"))
    fs::copy_file(pdf, fs::path(ordner) / "arbeitsliste_mg.pdf", fs::copy_options::overwrite_existing);
  if (!qvtest::ausfuehren("command -v pdftotext").empty()) {
    const std::string t = qvtest::ausfuehren("pdftotext -layout '" + pdf.string() + "' -");
    for (const char* s : {"Arbeitsliste Mg Seite 1", "1   96-03-00001", "3   96-03-00003"})
      EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
  }
  qvtest::poolSchliessen(spM, spM.lpsp1);
  spM = btrFMarg{};
  buDateienVergessen();
  terrixDateienVergessen();
  qvwin::resetModel();
  fs::remove_all(root);
}

}  // namespace
