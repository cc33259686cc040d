// The papers of an order printed to PDF files: one file per paper, with the
// texts where the recording printer has them. With QV_PAPIERE_ORDNER set,
// the files are copied there for a look.
#include "tests/mix/test_papiere_umgebung.h"

#include "mix/mi_dekl.h"
#include "mix/mi_mauf.h"
#include "mix/mi_wbgl.h"
#include "tests/support/qt_druck.h"

#include <cstdlib>

namespace drucktest {
namespace {

const auto* const g_umgebung =
    ::testing::AddGlobalTestEnvironment(new qvtest::QtDruckUmgebung("mix_papiere_pdf"));

using qvtest::ausfuehren;

class PapierePdf : public Papiere {
 protected:
  void SetUp() override {
    Papiere::SetUp();
    deklarationsDaten();
    drucker("Acrobat,PDF,pdf");
    textInFeld(schlagStr, "0815        Am Lindenhof");
    si.ha = 2;
    duengerLinien({{"1", "KAS 27", 250, "  512"},
                   {"2", "Triple-Superphosphat", 200, "  384"},
                   {"3", "Kornkali", 350, "  731"}});
    werte(16, 8, 272, 34, 1.1, 6.5);
    charge("6", false);
    wbglSeitenumbruch = 50;
    letzteSpalteWa = 60;
  }
  // The PDF file of a job, by the name it starts with.
  fs::path datei(const std::string& job) {
    for (const auto& e : fs::directory_iterator(root / "pdf"))
      if (e.path().filename().string().rfind(job + "_", 0) == 0) return e.path();
    return {};
  }
  void aufheben(const fs::path& pdf, const std::string& name) {
    if (const char* ordner = std::getenv("QV_PAPIERE_ORDNER"))
      fs::copy_file(pdf, fs::path(ordner) / name, fs::copy_options::overwrite_existing);
  }
  static bool poppler() { return !ausfuehren("command -v pdftotext").empty(); }
  static std::string text(const fs::path& pdf) {
    return ausfuehren("pdftotext -layout '" + pdf.string() + "' -");
  }
};

TEST_F(PapierePdf, EachPaperIsAFileOfItsOwn) {
  std::vector<Komponente> k;
  for (const Komponente& x : npkMitNatrium())
    if (x.name[0] != ' ') k.push_back(x);
  komponenten(k);
  mischauftrag(fenster, ergebnis());
  warenbegleitscheinNeu(fenster, ergebnis());
  const fs::path auftrag = datei("mi_auftr"), schein = datei("mi_wbegl");
  ASSERT_FALSE(auftrag.empty());
  ASSERT_FALSE(schein.empty());
  EXPECT_GT(fs::file_size(auftrag), 1000u);
  aufheben(auftrag, "mischauftrag.pdf");
  aufheben(schein, "wbgl.pdf");
  if (!poppler()) GTEST_SKIP() << "no poppler";
  const std::string a = text(auftrag), w = text(schein);
  EXPECT_NE(a.find("M I S C H A U F T R A G"), std::string::npos) << a;
  EXPECT_NE(a.find("Triple-Superphosphat"), std::string::npos) << a;
  EXPECT_NE(w.find("W A R E N B E G L E I T P A P I E R"), std::string::npos) << w;
  EXPECT_NE(w.find("Ware erhalten"), std::string::npos) << w;
}

// A printer that fails (its folder cannot be made: a file stands in its
// place) prints nothing, says so, and the order does not count as printed.
TEST_F(PapierePdf, AFailingPrinterIsSaidAndNothingCountsAsPrinted) {
  std::ofstream(root / "gesperrt") << "kein Ordner";
  drucker("Acrobat,PDF,gesperrt");
  komponenten(npkMitNatrium());
  qvwin::clearLogs();
  mischauftrag(fenster, ergebnis());
  EXPECT_EQ(erg.MischauftragGedruckt, 0);
  ASSERT_EQ(boxen().size(), 1u);
  EXPECT_EQ(boxen()[0].caption, "Drucker");
  EXPECT_EQ(boxen()[0].text, "Der Druckauftrag konnte nicht begonnen werden.");
  EXPECT_TRUE(fs::is_regular_file(root / "gesperrt"));
}

TEST_F(PapierePdf, TheDeclarationOnASecondPage) {
  auto k = npkMitNatrium();
  k.push_back({"Zn", 0.4, 0.05});
  k.push_back({"Monocalciumphosphat", 10, 2.5});
  komponenten(k);
  wbglSeitenumbruch = 10;
  erg.anzPDekl = 1;
  erg.pDekl[0].nr = 101;
  textInFeld(erg.pDekl[0].name, "NAMEN");
  erg.anzBesondere = 1;
  textInFeld(erg.besondere[0].name, "Monocalciumphosphat");
  warenbegleitscheinNeu(fenster, ergebnis());
  const fs::path schein = datei("mi_wbegl");
  ASSERT_FALSE(schein.empty());
  aufheben(schein, "dekl.pdf");
  if (!poppler()) GTEST_SKIP() << "no poppler";
  const std::string w = text(schein);
  EXPECT_NE(w.find("Monocalciumphosphat"), std::string::npos) << w;
  EXPECT_NE(w.find("Weitere Angaben:"), std::string::npos) << w;
}

}  // namespace
}  // namespace drucktest
