// The mixing program's first start lays out the planning master data too.
#include "mix/kornat.h"
#include "plandata/records.h"
#include "tests/support/installation.h"

#include "platform/dos/dos.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

TEST(ErsterStart, LegtDiePlanungsstammdatenAn) {
  const auto root = qvtest::installationAnlegen("qvfeldstart_");
  std::filesystem::remove_all(root / "dat");
  kornatErsterStart();
  spTyp* speicher = initBtrvSpeicher1(500);
  btrFMarg pool{nullptr, nullptr, speicher, 3};
  for (std::int16_t code : {QVDB_FNAME, QVDB_FRUCHTAR, QVDB_BODART, QVDB_WIDUE, QVDB_NSOLL}) {
    LPBTR f = QVDBCALL(code, 0, nullptr, "dat\\", &pool);
    ASSERT_EQ(qvdbBtrvStatus(), 0) << code;
    char satz[1024];
    char key[256] = {};
    f->DBufLen = sizeof satz;
    EXPECT_EQ(BTRV(B_STEP_FIRST, f, satz, key, 0), 0) << code;
    f->DBufLen = f->DBufLenMerk;
  }
  qvtest::poolSchliessen(pool, speicher);
  std::filesystem::remove_all(root);
}

// Started first on an installation whose laboratory shares the data
// folder, the mixing program lays out the laboratory's samples too; the
// laboratory's own first start then finds them and leaves them.
TEST(ErsterStart, LegtAuchDieDatenDesLaborsAn) {
  const auto root = qvtest::installationAnlegen("qvlaborstart_");
  std::filesystem::remove_all(root / "dat");
  kornatErsterStart();
  for (const char* datei : {"BUKD.BTR", "BUAU.BTR", "BUAL.BTR", "st_inis.dat", "schaetz.ini", "nmin.txt"})
    EXPECT_TRUE(dosExists(std::string("dat\\") + datei)) << datei;
  spTyp* speicher = initBtrvSpeicher1(500);
  btrFMarg pool{nullptr, nullptr, speicher, 3};
  auto anzahl = [&](const char* name, std::uint16_t laenge) {
    LPBTR f = initBtrvFile2(0, name, laenge, "dat\\", &pool);
    EXPECT_EQ(bOpen2(f), 0) << name;
    int n = 0;
    std::vector<char> satz(laenge);
    char key[256] = {};
    f->DBufLen = laenge;
    for (std::int16_t st = BTRV(B_STEP_FIRST, f, satz.data(), key, 0); st == 0;
         st = BTRV(B_STEP_NEXT, f, satz.data(), key, 0)) {
      ++n;
      f->DBufLen = laenge;
    }
    bClose2(f);
    return n;
  };
  EXPECT_EQ(anzahl("DAT\\BUKD.BTR", 101), 3);
  EXPECT_EQ(anzahl("DAT\\BUAL.BTR", 128), 4);
  EXPECT_EQ(anzahl("st_inis.dat", 102), 14);
  qvtest::poolSchliessen(pool, speicher);
  // A laboratory with a data folder of its own is left to its own start.
  std::filesystem::remove_all(root / "dat");
  std::ofstream(root / "win.ini") << "[btrieve]\npfadst=labor\n";
  qvdbCreateZaehlerZuruecksetzen();
  kornatErsterStart();
  EXPECT_TRUE(dosExists("dat\\NAHRSTFF.BTR"));
  EXPECT_FALSE(dosExists("dat\\BUKD.BTR"));
  EXPECT_FALSE(dosExists("labor\\BUKD.BTR"));
  std::filesystem::remove_all(root);
}

}  // namespace
