// The result file for the laboratory service and the closing of orders: the
// lines byte for byte, the fields at their bounds, what is left out, and a
// failed write that leaves no file behind.
#include "lab/bu_disk.h"

#include "db/qv_db.h"
#include "lab/terrix.h"
#include "plandata/records.h"
#include "platform/dos/dos.h"
#include "platform/rm/btrcall.h"
#include "platform/win/model.h"
#include "tests/support/installation.h"
#include "tests/support/scripted_user.h"
#include "tool/feldtext.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The customer, order and analysis of the worked example.
buKdRecordTyp kunde() {
  // The record starts zeroed, so members not set here hold zero or an empty text. Tests take this
  // customer and change single fields, so a new default here can shift the expected lines below.
  buKdRecordTyp k{};
  textInFeld(k.buKdBnr, "1234567890");
  textInFeld(k.buKdBnrPruef, "07");
  textInFeld(k.buKdName, "Mustermann");
  textInFeld(k.buKdPlz, "12345");
  textInFeld(k.buKdOrt, "Neudorf");
  textInFeld(k.buKdStr, "Dorfstr. 12a");
  k.buKdRing = 12;
  k.buKdRingW = 4711;
  // The areas carry decimals on purpose: the 'A' line rounds them to whole hectares, 12.4 to 12,
  // 8.6 to 9 and 3.8 to 4.
  k.buKdFlGes = 12.4f;
  k.buKdFlA = 8.6f;
  k.buKdFlGl = 3.8f;
  return k;
}
// The defaults, analysed and meant for the service, are the one combination of status and
// destination that the result file takes. Customer number and date match those in kunde() and
// analyse(), which is how the three records find each other.
buAuRecordTyp auftrag(std::int16_t status = BU_ST_ANALYSIERT, std::int16_t ziel = BU_ZIEL_LKP) {
  buAuRecordTyp a{};
  textInFeld(a.buAuBnr, "1234567890");
  a.buAuPn = buDatumAusText("15.03.96").nr;
  a.buAuState = status;
  a.buAuZiel = ziel;
  return a;
}
buAlRecordTyp analyse(std::uint32_t serie = 12) {
  buAlRecordTyp al{};
  textInFeld(al.buAlBnr, "1234567890");
  al.buAlPn = buDatumAusText("15.03.96").nr;
  // The serial number is filled with zeros to five digits, so 12 gives "96-03-00012". It may have
  // at most five digits; a longer one would make the count of zeros wrap around and the string
  // constructor throw.
  al.buAlNr = buAlyNrAusText(("96-03-" + std::string(5 - std::to_string(serie).size(), '0') +
                              std::to_string(serie)).c_str()).nr;
  al.status = 1;
  textInFeld(al.sbez, "Am Bach");
  al.snr = 12.5f;
  al.nutz = 'A';
  // Bits 0 and 1 are set. The 'B' line writes the numbers of the set bits side by side from column
  // 46, here "01" and eight blanks.
  al.alyArt = 0b11;
  textInFeld(al.fa, "ZR");
  al.ertrag = 500;
  al.stroh = '2';
  textInFeld(al.wd, "GuSw");
  al.wdMen = 20;
  textInFeld(al.ba, "Ls");
  al.ph = 65;
  al.frKalk = '-';
  al.phosphat = 12.7f;
  al.werte[0] = 20.0f;   // K2O
  al.werte[1] = 5.0f;    // Mg
  al.werte[4] = 0.45f;   // B
  return al;
}

// Columns count from 0. The total area stands right-aligned in 18 to 21 ("  12"), arable land in
// 22 to 24, grassland in 25 to 27. Ring ("12 ") and ring warden ("4711 ") are left-aligned from 29
// and 32. The order date 150396 follows at 37, the number of analyses at 43, the name at 46 and
// the postcode at 66.
const char* const kZeileA =
    "A12345678907000080  12  9  4912 4711 150396001Mustermann          12345Neudorf             "
    "Dorfstr. 12a                 \r\n";
// Numbers here are filled with zeros and have no decimal point: plot number 12.5 is "01250" at
// column 40, yield 500 stands at 58, manure amount 20 is "020" at 63, K2O 20 is "020" at 77 and B
// 0.45 is "045" at 91. The first literal ends with column 93.
const char* const kZeileB =
    "B123456789964 300012Am Bach             01250A01        ZR50022020*Ls6500-01202000500000000045"
    "0000000000000000          \r\n";

// Uses EXPECT because ASSERT cannot leave a function that returns a value. After a refusal the
// test goes on with whatever is in z, and the message names the field that was refused.
std::string zeileA(const buKdRecordTyp& kd, const buAuRecordTyp& au, int anzahl) {
  std::string z, feld;
  EXPECT_TRUE(lkpZeileA(kd, au, anzahl, z, feld)) << feld;
  return z;
}

TEST(LkpZeilen, TheWorkedOrderByteForByte) {
  const std::string a = zeileA(kunde(), auftrag(), 1);
  EXPECT_EQ(a, kZeileA);
  std::string b, feld;
  // The 'B' line is built from the finished 'A' line of its order, so that one has to come first.
  // The crop and manure codes are passed in by hand here; in the file tests they come from the
  // records of stammdaten().
  ASSERT_TRUE(lkpZeileB(a, analyse(), "ZR", '2', b, feld)) << feld;
  EXPECT_EQ(b, kZeileB);
  // 120 columns and the line end \r\n. The file tests cut the result into pieces of 122 characters
  // and rely on this length.
  EXPECT_EQ(a.size(), 122u);
  EXPECT_EQ(b.size(), 122u);
}

// Each case changes one value of the worked analysis and looks at that value's columns alone, so a
// failure points to a single field.
TEST(LkpZeilen, FieldsAtTheirBounds) {
  struct Fall {
    const char* name;
    void (*aendern)(buAlRecordTyp&);
    int spalte, breite;
    const char* erwartet;  // nullptr: refused
  };
  // Values with decimals are scaled before they are written: 12.5 x 100 gives 01250, 2.3 x 10
  // gives 0023. As a float 3.3 lies a little below 3.3, so cutting the exact product with 100
  // would give 329 instead of 330. Phosphate is cut, 12.99 to 012. Plot number 1000.0 becomes
  // 100000, one digit too many for five columns.
  const Fall faelle[] = {
      {"plot number 12.5", [](buAlRecordTyp& a) { a.snr = 12.5f; }, 40, 5, "01250"},
      {"B 0.45", [](buAlRecordTyp& a) { a.werte[4] = 0.45f; }, 91, 3, "045"},
      {"Cu 2.3 x 10", [](buAlRecordTyp& a) { a.werte[3] = 2.3f; }, 87, 4, "0023"},
      {"N-ges 3.3 x 100", [](buAlRecordTyp& a) { a.werte[8] = 3.3f; }, 103, 3, "330"},
      {"pH 6.5 stored as 65", [](buAlRecordTyp& a) { a.ph = 65; }, 69, 2, "65"},
      {"P2O5 cut", [](buAlRecordTyp& a) { a.phosphat = 12.99f; }, 74, 3, "012"},
      {"type bit 0 only", [](buAlRecordTyp& a) { a.alyArt = 1; }, 46, 10, "0         "},
      {"no free lime", [](buAlRecordTyp& a) { a.frKalk = 0; }, 73, 1, " "},
      {"crop not found", [](buAlRecordTyp& a) { textInFeld(a.fa, "WWx"); }, 56, 2, "WW"},
      {"crop found without a code", [](buAlRecordTyp& a) { textInFeld(a.fa, "WG"); }, 56, 2, "  "},
      {"manure not found", [](buAlRecordTyp& a) { textInFeld(a.wd, "Mist"); }, 62, 1, "M"},
      {"manure found with number 0", [](buAlRecordTyp& a) { textInFeld(a.wd, "Mist"); }, 62, 1, " "},
      {"yield of four digits", [](buAlRecordTyp& a) { a.ertrag = 1000; }, 58, 3, nullptr},
      {"negative manure", [](buAlRecordTyp& a) { a.wdMen = -5; }, 63, 3, nullptr},
      {"plot number of six digits", [](buAlRecordTyp& a) { a.snr = 1000.0f; }, 40, 5, nullptr},
      {"negative K2O", [](buAlRecordTyp& a) { a.werte[0] = -1.0f; }, 77, 3, nullptr},
  };
  const std::string a = zeileA(kunde(), auftrag(), 1);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    buAlRecordTyp al = analyse();
    f.aendern(al);
    const std::string name = f.name;
    // An empty optional means that the crop or manure was not found; the start of the text in the
    // analysis then fills the field, "WWx" as "WW" and "Mist" as "M". A value that is present but
    // empty, "" or '\0', means found without a code and gives blanks.
    std::optional<std::string> fa = "ZR";
    std::optional<char> wd = '2';
    // The lookup results are chosen by the name of the case. Renaming one of these four cases
    // without changing the comparison here would run it with the codes "ZR" and '2'.
    if (name == "crop not found") fa = std::nullopt;
    if (name == "crop found without a code") fa = "";
    if (name == "manure not found") wd = std::nullopt;
    if (name == "manure found with number 0") wd = '\0';
    std::string b, feld;
    const bool gut = lkpZeileB(a, al, fa, wd, b, feld);
    if (f.erwartet == nullptr) {
      EXPECT_FALSE(gut);
      // A refusal must also name the field, since the message to the user is made from it.
      EXPECT_FALSE(feld.empty());
      continue;
    }
    ASSERT_TRUE(gut) << feld;
    EXPECT_EQ(b.substr(static_cast<std::size_t>(f.spalte), static_cast<std::size_t>(f.breite)),
              f.erwartet);
  }
  // A name of exactly 20 characters fills its columns; a shorter one is
  // filled with blanks up to column 65.
  buKdRecordTyp k = kunde();
  textInFeld(k.buKdName, "Ernst-August Gutsman");
  // The 21st character is the first digit of the postcode 12345, which shows that a full name
  // neither runs into the next field nor pushes it along.
  EXPECT_EQ(zeileA(k, auftrag(), 0).substr(46, 21), "Ernst-August Gutsman1");
  EXPECT_EQ(zeileA(kunde(), auftrag(), 0).substr(46, 20), "Mustermann          ");
  EXPECT_EQ(zeileA(kunde(), auftrag(), 0).substr(43, 3), "000");
}

// The customer's and the order's numbers of the 'A' line at the widths of
// their fields and beyond: one that does not fit whole is refused, never
// cut (12345 ha written 1234 would be another farm).
TEST(LkpZeilen, ALineValuesAtAndBeyondTheirFields) {
  struct Fall {
    const char* name;
    void (*aendern)(buKdRecordTyp&);
    int anzahl;
    int spalte, breite;
    const char* erwartet;  // nullptr: refused
    const char* feld;
  };
  // The areas are checked after rounding: 9999.4 becomes 9999 and fits, 9999.5 becomes 10000 and
  // does not. 1e29 is larger than a 64-bit integer can hold, and converting such a float is
  // undefined in C++, so its range has to be tested before the conversion.
  const Fall faelle[] = {
      {"total 9999 ha", [](buKdRecordTyp& k) { k.buKdFlGes = 9999.4f; }, 1, 18, 4, "9999", ""},
      {"total 12345 ha", [](buKdRecordTyp& k) { k.buKdFlGes = 12345; }, 1, 18, 4, nullptr, "Fläche gesamt"},
      {"total 9999.5 ha rounds to 10000", [](buKdRecordTyp& k) { k.buKdFlGes = 9999.5f; }, 1, 18, 4, nullptr, "Fläche gesamt"},
      {"total -1 ha", [](buKdRecordTyp& k) { k.buKdFlGes = -1; }, 1, 18, 4, nullptr, "Fläche gesamt"},
      {"total 1e29 ha", [](buKdRecordTyp& k) { k.buKdFlGes = 1e29f; }, 1, 18, 4, nullptr, "Fläche gesamt"},
      {"arable 999 ha", [](buKdRecordTyp& k) { k.buKdFlA = 999; }, 1, 22, 3, "999", ""},
      {"arable 1000 ha", [](buKdRecordTyp& k) { k.buKdFlA = 1000; }, 1, 22, 3, nullptr, "Fläche Acker"},
      {"grassland 999 ha", [](buKdRecordTyp& k) { k.buKdFlGl = 999; }, 1, 25, 3, "999", ""},
      {"grassland 1000 ha", [](buKdRecordTyp& k) { k.buKdFlGl = 1000; }, 1, 25, 3, nullptr, "Fläche Grünland"},
      {"ring 999", [](buKdRecordTyp& k) { k.buKdRing = 999; }, 1, 29, 3, "999", ""},
      {"ring 1234", [](buKdRecordTyp& k) { k.buKdRing = 1234; }, 1, 29, 3, nullptr, "Ring"},
      {"ring -1", [](buKdRecordTyp& k) { k.buKdRing = -1; }, 1, 29, 3, nullptr, "Ring"},
      {"ring warden 99999", [](buKdRecordTyp& k) { k.buKdRingW = 99999; }, 1, 32, 5, "99999", ""},
      {"ring warden 123456", [](buKdRecordTyp& k) { k.buKdRingW = 123456; }, 1, 32, 5, nullptr, "Ringwart"},
      {"ring warden -5", [](buKdRecordTyp& k) { k.buKdRingW = -5; }, 1, 32, 5, nullptr, "Ringwart"},
      {"999 analyses", [](buKdRecordTyp&) {}, 999, 43, 3, "999", ""},
      {"1000 analyses", [](buKdRecordTyp&) {}, 1000, 43, 3, nullptr, "Anzahl der Proben"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    buKdRecordTyp k = kunde();
    f.aendern(k);
    std::string z, feld;
    const bool gut = lkpZeileA(k, auftrag(), f.anzahl, z, feld);
    if (f.erwartet == nullptr) {
      EXPECT_FALSE(gut);
      // The exact field name is compared, because it goes word for word into the message the user
      // sees.
      EXPECT_EQ(feld, f.feld);
      continue;
    }
    ASSERT_TRUE(gut) << feld;
    EXPECT_EQ(z.substr(static_cast<std::size_t>(f.spalte), static_cast<std::size_t>(f.breite)), f.erwartet);
    EXPECT_EQ(z.size(), 122u);
  }
}

// ---- through the files ----

class LkpDatei : public ::testing::Test {
 protected:
  // Each test gets an installation folder of its own, which the program sees as drive C:. Files
  // remembered from an earlier test are forgotten before the opens, so that these work on the new
  // folder. If an ASSERT fails here, googletest skips the test body but still runs TearDown.
  void SetUp() override {
    root = qvtest::installationAnlegen("lkp_");
    spM = btrFMarg{nullptr, nullptr, initBtrvSpeicher1(2000), 3};
    textInFeld(datPfad, "dat\\");
    buDateienVergessen();
    terrixDateienVergessen();
    ASSERT_NE(openDbBuKd(0), nullptr);
    ASSERT_NE(openDbBuAu(0), nullptr);
    ASSERT_NE(openDbBuAl(0), nullptr);
    ASSERT_NE(terrixOeffne(0, QVDB_FNAME), nullptr);
    ASSERT_NE(terrixOeffne(0, QVDB_WIDUE), nullptr);
  }
  void TearDown() override {
    // The pool has to be closed while spM still holds its handle; the next line clears it. The
    // folder is removed last, after the files in it have been given up.
    qvtest::poolSchliessen(spM, spM.lpsp1);
    spM = btrFMarg{};
    buDateienVergessen();
    terrixDateienVergessen();
    qvwin::resetModel();
    fs::remove_all(root);
  }
  // The record is taken by value because BTRV wants a pointer it may write through; this also lets
  // a test pass a temporary such as kunde(). ASSERT leaves this helper only, so after a failed
  // insert the test itself runs on.
  template <typename Satz>
  void einfuegen(LPBTR f, Satz s) {
    // Btrieve hands the key value back in this buffer on an insert. Its keys have at most 255
    // bytes, so 256 are enough for any file.
    char k[256] = {};
    // The length is read and written by Btrieve calls, so it is set again before every insert; the
    // records of the files differ in size.
    f->DBufLen = sizeof s;
    ASSERT_EQ(BTRV(B_INSERT, f, &s, k, 0), 0);
  }
  // The crop and the manure that analyse() refers to, with the codes "ZR" and '2'. With them the
  // written file equals kZeileA and kZeileB; without them both lookups fail and each shows a box.
  void stammdaten() {
    fnRecordTyp fn{};
    textInFeld(fn.faKey, "ZR");
    textInFeld(fn.faName, "Zuckerrüben");
    textInFeld(fn.lkpAbk, "ZR");
    einfuegen(fnF, fn);
    wdRecordTyp wd{};
    textInFeld(wd.wdAbk, "GuSw");
    textInFeld(wd.wdName, "Schweinegülle");
    wd.wdTs = 6;
    wd.wdLkpNr = '2';
    einfuegen(wdF, wd);
  }
  std::string lesen(const std::string& host) {
    // Binary mode keeps \r\n as it is, so lengths and columns can be compared. A file that does
    // not exist reads as an empty string.
    std::ifstream in(host, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  // How many files named befunde.txt or a temporary of it lie in the folder.
  static int nurDieDatei(const fs::path& ordner) {
    int n = 0;
    // rfind with position 0 tests for the beginning of the name. A result of 1 therefore means
    // that the file is there and that no temporary beside it was left over.
    for (const auto& e : fs::directory_iterator(ordner))
      if (e.path().filename().string().rfind("befunde.txt", 0) == 0) ++n;
    return n;
  }
  std::vector<std::string> boxen() {
    std::vector<std::string> t;
    for (const auto& b : qvwin::boxLog()) t.push_back(b.caption + ": " + b.text);
    return t;
  }
  fs::path root;
};

TEST_F(LkpDatei, OnlyAnalysedOrdersOfTheServiceAreWritten) {
  stammdaten();
  einfuegen(buKdF, kunde());
  buKdRecordTyp zwei = kunde();
  textInFeld(zwei.buKdBnr, "222");
  einfuegen(buKdF, zwei);
  einfuegen(buAuF, auftrag());
  einfuegen(buAlF, analyse());
  // Another customer: an order for the customer himself, one still open,
  // one analysed without analyses, one whose customer is missing.
  auto von = [](const char* bnr, std::int16_t st, std::int16_t ziel, const char* pn) {
    buAuRecordTyp a = auftrag(st, ziel);
    textInFeld(a.buAuBnr, bnr);
    a.buAuPn = buDatumAusText(pn).nr;
    return a;
  };
  einfuegen(buAuF, von("222", BU_ST_ANALYSIERT, BU_ZIEL_KUNDE, "01.04.96"));
  einfuegen(buAuF, von("222", BU_ST_ERFASST, BU_ZIEL_LKP, "02.04.96"));
  einfuegen(buAuF, von("222", BU_ST_ANALYSIERT, BU_ZIEL_LKP, "03.04.96"));
  einfuegen(buAuF, von("999", BU_ST_ANALYSIERT, BU_ZIEL_LKP, "04.04.96"));
  // The two orders that must be left out have an analysis each, with serial numbers 7 and 8. Were
  // one of them taken by mistake, its 'A' and 'B' lines would break the count of three below.
  std::uint32_t serie = 7;
  for (const char* pn : {"01.04.96", "02.04.96"}) {
    buAlRecordTyp al = analyse(serie++);
    textInFeld(al.buAlBnr, "222");
    al.buAlPn = buDatumAusText(pn).nr;
    einfuegen(buAlF, al);
  }
  // An order whose customer is missing does not make the call fail: it is reported and skipped,
  // and the other orders are written.
  ASSERT_TRUE(buDiskLKPSchreiben(0, "C:\\befunde.txt"));
  const std::string t = lesen((root / "befunde.txt").string());
  // Checked before the cutting, since a single line of another length would shift all pieces after
  // it.
  ASSERT_EQ(t.size() % 122, 0u) << t;
  std::vector<std::string> zeilen;
  for (std::size_t i = 0; i < t.size(); i += 122) zeilen.push_back(t.substr(i, 122));
  ASSERT_EQ(zeilen.size(), 3u) << t;
  EXPECT_EQ(zeilen[0], kZeileA);
  EXPECT_EQ(zeilen[1], kZeileB);
  // The analysed order without analyses: an 'A' line with count 000.
  EXPECT_EQ(zeilen[2].substr(0, 10), "A222      ");
  // Columns 37 to 42 hold the order date 03.04.96, columns 43 to 45 the number of analyses.
  EXPECT_EQ(zeilen[2].substr(37, 9), "030496000");
  // The missing customer is said, its order left out.
  ASSERT_EQ(boxen().size(), 1u);
  EXPECT_NE(boxen()[0].find("Modul: BU_KD.c"), std::string::npos) << boxen()[0];
  EXPECT_NE(boxen()[0].find("Methode: buDiskLKP"), std::string::npos);
  EXPECT_EQ(nurDieDatei(root), 1);
}

TEST_F(LkpDatei, AValueThatDoesNotFitStopsTheFileAndKeepsTheOldOne) {
  stammdaten();
  einfuegen(buKdF, kunde());
  einfuegen(buAuF, auftrag());
  einfuegen(buAlF, analyse(12));
  // The first analysis fits, the second has a yield of four digits for three columns. One bad
  // value is enough to give up the whole file, even with good lines before it.
  buAlRecordTyp gross = analyse(13);
  gross.ertrag = 1200;
  einfuegen(buAlF, gross);
  // The stream is a temporary, closed at the end of this statement, so "alt" is on the disk before
  // the program looks at the file.
  std::ofstream(root / "befunde.txt") << "alt";
  EXPECT_FALSE(buDiskLKPSchreiben(0, "C:\\befunde.txt"));
  EXPECT_EQ(lesen((root / "befunde.txt").string()), "alt");
  ASSERT_EQ(boxen().size(), 1u);
  EXPECT_NE(boxen()[0].find("96-03-00013"), std::string::npos) << boxen()[0];
  EXPECT_NE(boxen()[0].find("Ertrag"), std::string::npos) << boxen()[0];
  EXPECT_EQ(nurDieDatei(root), 1);
}

TEST_F(LkpDatei, ACustomerValueThatDoesNotFitStopsTheFileAndKeepsTheOldOne) {
  stammdaten();
  buKdRecordTyp k = kunde();
  k.buKdRingW = 123456;
  einfuegen(buKdF, k);
  einfuegen(buAuF, auftrag());
  einfuegen(buAlF, analyse(12));
  std::ofstream(root / "befunde.txt") << "alt";
  EXPECT_FALSE(buDiskLKPSchreiben(0, "C:\\befunde.txt"));
  EXPECT_EQ(lesen((root / "befunde.txt").string()), "alt");
  ASSERT_EQ(boxen().size(), 1u);
  // The message names customer, order date and field, so that the user can find the record to
  // correct. Here the value belongs to the 'A' line, so no analysis number is given.
  EXPECT_EQ(boxen()[0], "Befunde Diskette: Der Kunde 1234567890 Mustermann (Auftrag vom 15.03.96) "
                        "kann nicht übertragen werden:\nRingwart paßt nicht in sein Feld.");
  EXPECT_EQ(nurDieDatei(root), 1);
}

// A crop and a manure found in their files without a code of the service
// give blanks; the crop key and the abbreviation stand in only for ones
// not found (and a lookup that fails is said).
TEST_F(LkpDatei, CodesOfFoundCropsAndManuresAreTakenAsTheyAre) {
  // stammdaten() is not called here. Both records leave the code of the service empty: lkpAbk is
  // an empty text and wdLkpNr is zero.
  fnRecordTyp fn{};
  textInFeld(fn.faKey, "WG");
  textInFeld(fn.faName, "Wintergerste");
  einfuegen(fnF, fn);
  wdRecordTyp wd{};
  textInFeld(wd.wdAbk, "MiRi");
  textInFeld(wd.wdName, "Rindermist");
  einfuegen(wdF, wd);
  einfuegen(buKdF, kunde());
  einfuegen(buAuF, auftrag());
  buAlRecordTyp gefunden = analyse(12);
  textInFeld(gefunden.fa, "WG");
  textInFeld(gefunden.wd, "MiRi");
  einfuegen(buAlF, gefunden);
  buAlRecordTyp fehlt = analyse(13);
  textInFeld(fehlt.fa, "HA");
  textInFeld(fehlt.wd, "Kompost");
  einfuegen(buAlF, fehlt);
  ASSERT_TRUE(buDiskLKPSchreiben(0, "C:\\befunde.txt"));
  const std::string t = lesen((root / "befunde.txt").string());
  ASSERT_EQ(t.size(), 3u * 122u);
  EXPECT_EQ(t.substr(122 + 56, 2), "  ");
  EXPECT_EQ(t.substr(122 + 62, 1), " ");
  EXPECT_EQ(t.substr(244 + 56, 2), "HA");
  EXPECT_EQ(t.substr(244 + 62, 1), "K");
  EXPECT_EQ(boxen().size(), 2u);  // the two lookups that failed
}

// A file system that is full before the file is complete: a message, and
// neither a partial file nor a changed old one.
TEST_F(LkpDatei, AFullDiskLeavesNoPartialFile) {
  const fs::path klein = root / "diskette";
  fs::create_directories(klein);
  // Mounting needs rights that not every test run has, so the test is skipped without them. The
  // skip returns before the guard below exists, and nothing is unmounted that was not mounted.
  if (::mount("tmpfs", klein.c_str(), "tmpfs", 0, "size=8k") != 0)
    GTEST_SKIP() << "no small file system to mount here";
  // Unmounts on every way out of the test, also after a failed ASSERT. It runs before TearDown,
  // whose remove_all could not delete a folder that is still a mount point.
  struct Aushaengen {
    fs::path p;
    ~Aushaengen() { ::umount(p.c_str()); }
  } aushaengen{klein};
  // The entry under [drives] makes the small file system drive A: of the program.
  std::ofstream(root / "win.ini") << "[drives]\nA=" << klein.string() << "\n";
  stammdaten();
  einfuegen(buKdF, kunde());
  einfuegen(buAuF, auftrag());
  // One 'A' line and 200 'B' lines make 201 x 122 = 24522 bytes, about three times the 8192 the
  // file system holds.
  for (std::uint32_t i = 1; i <= 200; ++i) einfuegen(buAlF, analyse(i));
  std::ofstream(klein / "befunde.txt") << "alt";
  EXPECT_FALSE(buDiskLKPSchreiben(0, "A:\\befunde.txt"));
  EXPECT_EQ(lesen((klein / "befunde.txt").string()), "alt");
  EXPECT_EQ(nurDieDatei(klein), 1);
  ASSERT_EQ(boxen().size(), 1u);
  EXPECT_NE(boxen()[0].find("konnte nicht geschrieben werden"), std::string::npos) << boxen()[0];
}

TEST_F(LkpDatei, ClosingSetsOrdersWithEveryAnalysisFinished) {
  struct Fall {
    const char* pn;
    std::int16_t status;
    std::vector<std::int16_t> analysen;  // finished flags
    std::int16_t danach;
  };
  // An order becomes analysed when none of its analyses is unfinished, which also holds for one
  // without analyses. One open analysis keeps it as it is, and the states BU_ST_GEDRUCKT and
  // BU_ST_NICHTS are not touched even if everything is finished.
  const Fall faelle[] = {
      {"01.03.96", BU_ST_ERFASST, {1, 1}, BU_ST_ANALYSIERT},
      {"02.03.96", BU_ST_ERFASST, {1, 0}, BU_ST_ERFASST},
      {"03.03.96", BU_ST_BEARBEITUNG, {}, BU_ST_ANALYSIERT},
      {"04.03.96", BU_ST_GEDRUCKT, {1}, BU_ST_GEDRUCKT},
      {"05.03.96", BU_ST_NICHTS, {1}, BU_ST_NICHTS},
  };
  std::uint32_t n = 1;
  for (const Fall& f : faelle) {
    buAuRecordTyp a = auftrag(f.status);
    a.buAuPn = buDatumAusText(f.pn).nr;
    einfuegen(buAuF, a);
    for (std::int16_t fertig : f.analysen) {
      // The serial number runs on across all orders, so no two analyses share a number. Taking
      // over the order's date ties the analysis to its order.
      buAlRecordTyp al = analyse(n++);
      al.buAlPn = a.buAuPn;
      al.status = fertig;
      einfuegen(buAlF, al);
    }
  }
  buAbschluss(0);
  for (const Fall& f : faelle) {
    // The order is read back from the file through key 1, customer number and date, so the test
    // sees what was stored and not a record in memory.
    buAuKeyBnr_PnTyp k{};
    textInFeld(k.bnr, "1234567890");
    k.pn = buDatumAusText(f.pn).nr;
    buAuRecordTyp a{};
    buAuF->DBufLen = sizeof a;
    ASSERT_EQ(BTRV(B_GET_EQUAL, buAuF, &a, &k, 1), 0) << f.pn;
    // The + turns the field into a plain int value, so EXPECT_EQ gets no reference into the
    // record.
    EXPECT_EQ(+a.buAuState, +f.danach) << f.pn;
  }
  EXPECT_TRUE(boxen().empty());
}

TEST_F(LkpDatei, TheFileIsChosenInTheSelectionAndAskedBeforeItIsReplaced) {
  stammdaten();
  einfuegen(buKdF, kunde());
  einfuegen(buAuF, auftrag());
  einfuegen(buAlF, analyse());
  // The name typed in the dialog has no folder, so the current directory decides that it means
  // C:\befunde.txt, which is the file read from root.
  ASSERT_TRUE(dosSetCwd("C:\\"));
  qvwin::ScriptedUser user;
  // The dialog is scripted anew before each of the two runs: type the name into control 4409, then
  // press 4303. In the first run the file does not exist yet, so no answer to a box is prepared.
  auto waehlen = [&] {
    user.onDialog(4300, [](qvwin::Dialog& d) {
      d.type(4409, "befunde.txt");
      d.click(4303);
    });
  };
  waehlen();
  buDiskLKP(0);
  EXPECT_EQ(lesen((root / "befunde.txt").string()), std::string(kZeileA) + kZeileB);
  // Chosen again: not replaced when the user says no.
  std::ofstream(root / "befunde.txt") << "alt";
  waehlen();
  user.answerBox(IDNO);
  buDiskLKP(0);
  EXPECT_EQ(lesen((root / "befunde.txt").string()), "alt");
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].text, "Datei existiert !!!\nÜberschreiben ?");
  // "Nein" is the default: the file choice preselects a file that exists.
  EXPECT_EQ(user.boxes()[0].flags & 0xF00u, static_cast<UINT>(MB_DEFBUTTON2));
}

// The result file never replaces a file of the installation: win.ini, a
// file of a data folder of either program, a file of the program's
// folder. Each is refused with one box and stays as it was.
TEST_F(LkpDatei, AFileOfTheInstallationIsNeverWrittenOver) {
  stammdaten();
  einfuegen(buKdF, kunde());
  einfuegen(buAuF, auftrag());
  einfuegen(buAlF, analyse());
  // The folder of the running test program stands in for the program's folder and is reached as
  // drive P:. The entry pfadtk makes misch a data folder as well.
  const fs::path programm = fs::read_symlink("/proc/self/exe").parent_path();
  fs::create_directories(root / "misch");
  std::ofstream(root / "win.ini") << "[windows]\ndevice=PDF,PDF,C:\\DRUCK\n[btrieve]\npfadtk=misch\n"
                                  << "[drives]\nP=" << programm.string() << "\n";
  std::ofstream(root / "misch" / "dekln.btr") << "misch";
  std::ofstream(root / "befunde.txt") << "alt";
  fs::create_directories(root / "cal");
  // A link outside the data folders that leads to win.ini. Comparing names alone would let it
  // pass; the link has to be followed to its target.
  fs::create_symlink(root / "win.ini", root / "cal" / "verweis.txt");
  const std::string exe = fs::read_symlink("/proc/self/exe").filename().string();
  struct Fall {
    const char* datei;
    fs::path host;  // its bytes must stay
  };
  // The same file is reached by another spelling, through "..", and through the link. dat\neu.txt
  // does not exist: in a data folder the place alone is enough for a refusal, and the file must
  // not come into being.
  const Fall faelle[] = {
      {"C:\\win.ini", root / "win.ini"},
      {"C:\\WIN.INI", root / "win.ini"},
      {"C:\\dat\\..\\win.ini", root / "win.ini"},
      {"C:\\cal\\verweis.txt", root / "win.ini"},
      {"C:\\dat\\bukd.btr", root / "dat" / "bukd.btr"},
      {"C:\\DAT\\neu.txt", root / "dat" / "neu.txt"},
      {"C:\\misch\\dekln.btr", root / "misch" / "dekln.btr"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    const bool da = fs::exists(f.host);
    const std::string vorher = da ? lesen(f.host.string()) : "";
    // The box log is emptied for each case, so that the count of one box below belongs to this
    // case alone.
    qvwin::clearLogs();
    EXPECT_FALSE(buDiskLKPSchreiben(0, f.datei));
    EXPECT_EQ(fs::exists(f.host), da);
    if (da) EXPECT_EQ(lesen(f.host.string()), vorher);
    ASSERT_EQ(boxen().size(), 1u);
    EXPECT_EQ(boxen()[0], std::string("Befunde Diskette: Die Datei ") + f.datei +
                              " gehört zur Installation des Programms\nund wird nicht überschrieben.\n"
                              "Bitte wählen Sie eine andere Datei.");
  }
  // The program's own folder.
  qvwin::clearLogs();
  const auto groesse = fs::file_size(programm / exe);
  EXPECT_FALSE(buDiskLKPSchreiben(0, "P:\\" + exe));
  EXPECT_EQ(fs::file_size(programm / exe), groesse);
  EXPECT_EQ(boxen().size(), 1u);
  // An earlier result file beside win.ini, or a new file elsewhere, is written.
  for (const char* datei : {"C:\\befunde.txt", "C:\\cal\\befunde.txt"}) {
    SCOPED_TRACE(datei);
    qvwin::clearLogs();
    EXPECT_TRUE(buDiskLKPSchreiben(0, datei));
    EXPECT_EQ(lesen(dosHostPath(datei)), std::string(kZeileA) + kZeileB);
    EXPECT_TRUE(boxen().empty());
  }
}

// Through the menu command: the selection opens with no file chosen, and
// win.ini typed there is refused before the overwrite question.
TEST_F(LkpDatei, TheSelectionOffersNoFileAndRefusesWinIni) {
  stammdaten();
  einfuegen(buKdF, kunde());
  einfuegen(buAuF, auftrag());
  einfuegen(buAlF, analyse());
  std::ofstream(root / "win.ini") << "[windows]\ndevice=PDF,PDF,C:\\DRUCK\n";
  const std::string vorher = lesen((root / "win.ini").string());
  ASSERT_TRUE(dosSetCwd("C:\\"));
  qvwin::ScriptedUser user;
  user.onDialog(4300, [](qvwin::Dialog& d) {
    // -1 means that no entry is selected. The count that is not zero shows that files are listed
    // all the same, so the user has to choose one on purpose.
    EXPECT_EQ(d.selection(4409), -1);
    EXPECT_EQ(d.text(4409), "");
    EXPECT_NE(d.count(4409), 0);
    d.type(4409, "win.ini");
    d.click(4303);
  });
  user.answerBox(IDOK);
  buDiskLKP(0);
  EXPECT_EQ(lesen((root / "win.ini").string()), vorher);
  // Exactly one box, the refusal: a question about overwriting before or after it would make two.
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_NE(user.boxes()[0].text.find("gehört zur Installation"), std::string::npos)
      << user.boxes()[0].text;
}


// A folder of the installation typed as the name (the data folder, the
// installation folder, the Windows directory) is refused like a file of it,
// before the overwrite question, and what it holds stays.
TEST_F(LkpDatei, AFolderOfTheInstallationIsNoResultFile) {
  stammdaten();
  einfuegen(buKdF, kunde());
  einfuegen(buAuF, auftrag());
  einfuegen(buAlF, analyse());
  fs::create_directories(root / "WINDOWS");
  std::ofstream(root / "WINDOWS" / "system.ini") << "[boot]\n";
  // Joins path and content of every regular file below root, so a file that is added, removed or
  // changed makes the text differ. The snapshot is taken after all test files are in place.
  const auto inhalt = [&] {
    std::string t;
    for (const auto& e : fs::recursive_directory_iterator(root))
      if (e.is_regular_file()) t += e.path().string() + "=" + lesen(e.path().string()) + "\n";
    return t;
  };
  const std::string vorher = inhalt();
  ASSERT_TRUE(dosSetCwd("C:\\"));
  for (const char* name : {"dat", "DAT\\", ".", "WINDOWS", "WINDOWS\\system.ini"}) {
    SCOPED_TRACE(name);
    qvwin::ScriptedUser user;
    user.onDialog(4300, [name](qvwin::Dialog& d) {
      d.type(4409, name);
      d.click(4303);
    });
    // A user who would answer the overwrite question with Yes.
    user.answerBoxes([](const qvwin::BoxEntry& b) { return (b.flags & 0xF) == MB_YESNO ? IDYES : IDOK; });
    buDiskLKP(0);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].caption, "Befunde Diskette");
    EXPECT_EQ(user.boxes()[0].text, std::string("Die Datei C:\\") + name +
                                        " gehört zur Installation des Programms\nund wird nicht "
                                        "überschrieben.\nBitte wählen Sie eine andere Datei.");
    EXPECT_EQ(inhalt(), vorher);
  }
}

}  // namespace
