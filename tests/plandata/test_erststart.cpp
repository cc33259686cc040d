// The mixing program's first start lays out the planning master data too.
#include "mix/kornat.h"
#include "plandata/records.h"
#include "tests/support/installation.h"

#include <gtest/gtest.h>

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

}  // namespace
