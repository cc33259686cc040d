// The sample planning master data: written through the catalogue, every key
// a record refers to exists (crop, soil, manure), values in the ranges the
// planning relies on, and never written twice.
#include "plandata/stammdaten/planstammdaten.h"

#include "db/qv_db.h"
#include "plandata/records.h"
#include "tests/support/installation.h"
#include "tool/feldtext.h"
#include "tool/qv_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace qvPlanStammdaten;

// Builds the sample planning tables in a fresh installation and checks them by reading them back.
// Both tests call bauePlanStammdaten on the data directory and then load tables whole with lesen,
// through the Btrieve pool that SetUp prepares. The first test gathers crop, soil and manure keys
// into sets and looks up the references of later tables in them, so the tables that define keys
// must be read first. The second builds twice and compares record counts.
class PlanStammdaten : public ::testing::Test {
 protected:
  void SetUp() override {
    root = qvtest::installationAnlegen("qvplan_");
    speicher = initBtrvSpeicher1(500);
    pool = btrFMarg{nullptr, nullptr, speicher, 3};
  }
  void TearDown() override {
    // The pool is closed while the directory still exists; only then are the files deleted.
    qvtest::poolSchliessen(pool, speicher);
    fs::remove_all(root);
  }

  // Walks the file in physical order with the step operations, so no key is involved and callers
  // must not rely on the order. Satz has to be the record type of the file behind code, because
  // its size is the buffer length offered to Btrieve.
  template <typename Satz>
  std::vector<Satz> lesen(std::int16_t code) {
    LPBTR f = QVDBCALL(code, 0, nullptr, "dat\\", &pool);
    EXPECT_EQ(qvdbBtrvStatus(), 0) << code;
    std::vector<Satz> saetze;
    Satz s{};
    f->DBufLen = sizeof s;
    std::int16_t st = BTRV(B_STEP_FIRST, f, &s, f->KeyBuf, 0);
    while (st == 0) {
      saetze.push_back(s);
      // Btrieve writes the length of the record it returned into DBufLen, so the full size is set
      // again before the next step.
      f->DBufLen = sizeof s;
      st = BTRV(B_STEP_NEXT, f, &s, f->KeyBuf, 0);
    }
    // Status 9 is Btrieve's end of file. Another value means the walk broke off early and the
    // vector is incomplete.
    EXPECT_EQ(st, 9);
    bClose2(f);
    return saetze;
  }

  fs::path root;
  spTyp* speicher = nullptr;
  btrFMarg pool{};
};

TEST_F(PlanStammdaten, ZwoelfDateienUndJederVerweisTrifft) {
  ASSERT_EQ(bauePlanStammdaten("dat\\"), 0);
  EXPECT_TRUE(qvwin::boxLog().empty());

  std::set<std::string> fruechte;
  for (const auto& n : lesen<fnRecordTyp>(QVDB_FNAME)) {
    EXPECT_FALSE(feldText(n.faName).empty());
    fruechte.insert(feldText(n.faKey));
  }
  for (const char* k : {kWinterweizen, kWintergerste, kWinterraps, kZuckerrueben, kSilomais,
                        kKartoffeln, kGelbsenf, kGruenland, kLeguminosen})
    EXPECT_TRUE(fruechte.count(k)) << k;
  for (const auto& h : lesen<fhRecordTyp>(QVDB_FHIER)) {
    EXPECT_TRUE(fruechte.count(feldText(h.faKey))) << h.faKey;
    EXPECT_TRUE(fruechte.count(feldText(h.faUnterKey))) << h.faUnterKey;
  }
  const auto daten = lesen<faRecordTyp>(QVDB_FRUCHTAR);
  EXPECT_GE(daten.size(), 10u);
  for (const auto& f : daten) {
    EXPECT_TRUE(fruechte.count(feldText(f.faKey))) << f.faKey;
    // The unary plus yields a copy of the value, so gtest's reference parameters do not bind to
    // the record's member itself.
    EXPECT_GT(+f.faErtrag, 0) << f.faKey;
    // Uptake covers the main product and the by-product it carries, both
    // per unit of main yield, so that what is not removed is never negative.
    for (const faEntzugTyp e : {f.faN, f.faP, f.faK, f.faMg}) {
      EXPECT_NEAR(e.entzug, e.rueckl + e.entzugAlt, 0.0015f) << f.faKey;
      EXPECT_GE(e.entzugAlt, 0) << f.faKey;
    }
    // A crop without a by-product yield factor must not carry nitrogen for a by-product.
    if (f.faFaktErtragAlt == 0) EXPECT_EQ(+f.faN.entzugAlt, 0) << f.faKey;
    for (std::uint16_t d : {f.dateSaatHf, f.dateErnteHf, f.dateSaatZf, f.dateErnteZf}) {
      if (d == 0) continue;
      // Dates are packed as month * 32 + day, and 0 means none. 15 October is 10 * 32 + 15 = 335,
      // which gives 335 % 32 = 15 and 335 / 32 = 10.
      EXPECT_GE(d % 32, 1) << f.faKey;
      EXPECT_LE(d / 32, 12) << f.faKey;
    }
  }

  std::set<std::string> boeden;
  for (const auto& b : lesen<baRecordTyp>(QVDB_BODART)) {
    boeden.insert(feldText(b.baKey));
    EXPECT_GT(b.baNr, 0);
    EXPECT_TRUE(std::set<std::string>({"leicht", "mittel", "schwer"}).count(feldText(b.baTyp)));
  }
  // The set counts distinct keys, so two soils sharing a key would leave fewer than five.
  EXPECT_EQ(boeden.size(), 5u);
  for (const auto& c : lesen<cbRecordTyp>(QVDB_CBED)) EXPECT_TRUE(boeden.count(feldText(c.cbBa)));

  int gruppen = 0;
  for (const auto& g : lesen<gkRecordTyp>(QVDB_GEHKL)) {
    ++gruppen;
    // The four class limits must rise strictly; equal neighbours would leave a class empty.
    for (int i = 1; i < 4; ++i) EXPECT_LT(+g.gkAbgrenzung[i - 1], +g.gkAbgrenzung[i]);
    EXPECT_EQ(+g.gkFaktor[2], 1.0f);  // the class the planning assumes without a record
  }
  EXPECT_EQ(gruppen, 15);

  std::set<std::string> duenger;
  for (const auto& w : lesen<wdRecordTyp>(QVDB_WIDUE)) {
    duenger.insert(feldText(w.wdAbk));
    EXPECT_GT(+w.wdTs, 0.0f) << w.wdAbk;
    EXPECT_GT(+w.wdN.gehalt, 0.0f);
    EXPECT_LT(+w.wdN.ausnutzung, 1.0f);
  }
  for (const char* k : {kRinderguelle, kSchweineguelle, kStallmist, kGaerrest})
    EXPECT_TRUE(duenger.count(k)) << k;
  for (const auto& z : lesen<nzwRecordTyp>(QVDB_RX_NWIDU)) {
    EXPECT_TRUE(fruechte.count(feldText(z.nzwFaKey)));
    EXPECT_TRUE(duenger.count(feldText(z.nzwWdAbk)));
  }

  for (const auto& s : lesen<nsoRecordTyp>(QVDB_NSOLL)) {
    EXPECT_TRUE(fruechte.count(feldText(s.nsoFaKey)));
    EXPECT_GT(+s.nsoGeb[0].nsoSor[0].nsoBod[0].soll[0], 0) << s.nsoFaKey;
  }
  for (const auto& z : lesen<nzsRecordTyp>(QVDB_RX_NZUSC)) {
    EXPECT_TRUE(fruechte.count(feldText(z.nzsFaKey)));
    for (int i = 1; i < 3; ++i) EXPECT_LT(+z.nzsErtrag[i - 1].nzsWert, +z.nzsErtrag[i].nzsWert);
  }
  for (const auto& v : lesen<nzvRecordTyp>(QVDB_RX_NZUVF)) {
    EXPECT_TRUE(fruechte.count(feldText(v.nzvFaKey)));
    EXPECT_TRUE(fruechte.count(feldText(v.nzvVfFaKey)));
  }
  for (const auto& b : lesen<nbeRecordTyp>(QVDB_RX_NBED)) {
    EXPECT_TRUE(fruechte.count(feldText(b.nbeFaKey)));
    const auto& z = b.nbeBoden[0].nbeAufteilung;
    EXPECT_GT(z[0].nbeBis, 0);
    // The limits rise until the first 0, which ends the list, with six at most. For 30, 60, 90, 0
    // the loop checks 30 < 60 and 60 < 90, then stops.
    for (int k = 1; k < 6 && z[k].nbeBis > 0; ++k) EXPECT_LT(z[k - 1].nbeBis, z[k].nbeBis);
  }
}

TEST_F(PlanStammdaten, VorhandeneDatenBleibenUnberuehrt) {
  ASSERT_EQ(bauePlanStammdaten("dat\\"), 0);
  const auto vorher = lesen<fnRecordTyp>(QVDB_FNAME).size();
  qvdbCreateZaehlerZuruecksetzen();
  ASSERT_EQ(bauePlanStammdaten("dat\\"), 0);
  EXPECT_EQ(lesen<fnRecordTyp>(QVDB_FNAME).size(), vorher);
  // A second set appended by the repeated build would show here as 18.
  EXPECT_EQ(lesen<fhRecordTyp>(QVDB_FHIER).size(), 9u);
}

}  // namespace
