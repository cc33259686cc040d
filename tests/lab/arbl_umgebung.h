// The set-up of the work-list tests: a scratch installation with the
// printer of `drucker`, the analyses file open, and helpers that add
// analyses and settings and read a printed page.
#pragma once
#include "db/qv_db.h"
#include "lab/bu_arbl.h"
#include "lab/bu_dat.h"
#include "lab/terrix.h"
#include "common/records.h"
#include "platform/gdi/recording.h"
#include "platform/rm/btrcall.h"
#include "tests/support/installation.h"
#include "tool/feldtext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace labtest {

class ArbeitslistenUmgebung : public ::testing::Test {
 protected:
  // The device entry of win.ini.
  virtual const char* drucker() const { return "Aufzeichnung,REC,NUL:"; }
  void SetUp() override {
    root = qvtest::installationAnlegen("arbl_");
    std::filesystem::create_directories(root / "pdf");
    std::ofstream(root / "win.ini") << "[windows]\ndevice=" << drucker() << "\n";
    gdi::clearRecordedJobs();
    spM = btrFMarg{nullptr, nullptr, initBtrvSpeicher1(2000), 3};
    textInFeld(datPfad, "dat\\");
    terrixDateienVergessen();
    hInst = 0;
    hWndMain = 0;
    arblRessourcen(hInst);
    ASSERT_NE(openDbBuAl(0), nullptr);
  }
  void TearDown() override {
    qvtest::poolSchliessen(spM, spM.lpsp1);
    spM = btrFMarg{};
    terrixDateienVergessen();
    qvwin::resetModel();
    std::filesystem::remove_all(root);
  }
  // A complete analysis of groups 0 and 2 (Mn) of the date; `aendern`
  // takes values away.
  void analyse(std::uint32_t serie, const char* datum, std::int16_t art,
               void (*aendern)(buAlRecordTyp&) = nullptr, std::int16_t status = 0) {
    buAlRecordTyp al{};
    textInFeld(al.buAlBnr, "1234567890");
    al.buAlPn = buDatumAusText(datum).nr;
    al.buAlNr = buAlyNrAusText(("96-03-" + std::string(5 - std::to_string(serie).size(), '0') +
                                std::to_string(serie)).c_str()).nr;
    al.status = status;
    al.alyArt = art;
    textInFeld(al.ba, "Ls");
    al.ph = 65;
    al.phosphat = 10;
    for (std::size_t i = 0; i < sizeof al.werte / sizeof al.werte[0]; ++i) al.werte[i] = 1;
    if (aendern != nullptr) aendern(al);
    char k[256] = {};
    buAlF->DBufLen = sizeof al;
    ASSERT_EQ(BTRV(B_INSERT, buAlF, &al, k, 0), 0);
  }
  void einstellung(int id, double wert) {
    LPBTR ini = terrixOeffne(0, QVDB_INI);
    iiTyp s{static_cast<std::int16_t>(id), wert};
    char k[256] = {};
    ini->DBufLen = sizeof s;
    ASSERT_EQ(BTRV(B_INSERT, ini, &s, k, 0), 0);
  }
  static std::vector<std::string> texte(const gdi::RecordedPage& p) {
    std::vector<std::string> t;
    for (const gdi::Item& i : p.texts()) t.push_back(i.text);
    return t;
  }
  std::filesystem::path root;
};

}  // namespace labtest
