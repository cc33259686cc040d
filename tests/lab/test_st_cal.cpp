// The CAL import: the reader on its own (columns, names, marks, short
// lines, line ends, refused files), and both commands through the
// scripted user on a scratch installation with analyses.
#include "lab/st_cal.h"

#include "db/qv_db.h"
#include "lab/bu_dat.h"
#include "lab/bu_erg.h"
#include "lab/st_da.h"
#include "lab/st_ini.h"
#include "lab/terrix.h"
#include "common/records.h"
#include "platform/dos/dos.h"
#include "platform/rm/btrcall.h"
#include "tests/support/installation.h"
#include "tests/support/scripted_user.h"
#include "tool/feldtext.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The fixture file of the notes: separator ';', NO3-N and K2O.
const char* const kC3 =
    "Messlauf 12.03.96\n"
    "Probe     ;NO3-N     ; ;K2O       ; ;\n"
    "Ident     ;Result    ; ;Result    ; ;\n"
    "19499817  ;12.5      ; ;20.0      ; ;\n"
    "19499817  ;13.5      ; ;21.0      ;*;\n"
    "19499818  ;4.0       ; ;18.0      ; ;\n";

calNamenTyp namen() {
  calNamenTyp n;
  n[CAL_NO3 - 1] = "NO3-N";
  n[CAL_K - 1] = "K2O";
  n[CAL_MG - 1] = "MgO";
  n[CAL_P - 1] = "P2O5";
  return n;
}

using Wert = std::tuple<std::uint32_t, int, double>;
std::vector<Wert> werte(const calDateiTyp& d) {
  std::vector<Wert> v;
  for (const calWertTyp& w : d.werte) v.emplace_back(w.alyNr, w.parameter, w.erg);
  return v;
}

std::string crlf(std::string t) {
  std::string o;
  for (char c : t) {
    if (c == '\n') o += '\r';
    o += c;
  }
  return o;
}

TEST(CalLesen, TheFixtureGivesItsValuesWithAnyLineEnd) {
  const std::vector<Wert> erwartet = {{19499817, 2, 12.5}, {19499817, 4, 20.0}, {19499817, 2, 13.5},
                                      {19499818, 2, 4.0},  {19499818, 4, 18.0}};
  // Without the separator at the end of each line the CR would be a mark
  // on the last value if it were kept.
  std::string ohneEnde;
  for (std::string_view z : {"Probe     ;NO3-N     ; ;K2O\n", "Ident     ;Result    ; ;Result\n",
                             "19499817  ;12.5      ; ;20.0\n", "19499817  ;13.5      ; ;21.0 ;*\n",
                             "\n", "19499818  ;4.0       ; ;18.0"})
    ohneEnde += z;
  for (const std::string& text : {std::string(kC3), crlf(kC3), ohneEnde, crlf(ohneEnde)}) {
    SCOPED_TRACE(text);
    const calDateiTyp d = calLesen(text, namen(), ';');
    ASSERT_TRUE(d.gueltig) << d.fehler;
    EXPECT_EQ(d.spalten, (std::vector<int>{11, 24}));
    EXPECT_EQ(d.parameter, (std::vector<std::int16_t>{CAL_NO3, CAL_K}));
    EXPECT_EQ(werte(d), erwartet);
    EXPECT_TRUE(d.hinweise.empty());
  }
}

TEST(CalLesen, NamesMatchByPrefixAndTheLaterMatchWins) {
  struct Fall {
    const char* text;
    std::map<int, const char*> namen;
    int parameter;
  };
  const Fall faelle[] = {
      {"K2O (mg/100g)", {{CAL_K, "K2O"}}, CAL_K},
      {"K2", {{CAL_K, "K2O"}}, 0},
      {"NO3-N", {{CAL_NO3, "NO3-N"}, {CAL_NGES, "N"}}, CAL_NGES},
      {"N-ges", {{CAL_NO3, "NO3-N"}, {CAL_NGES, "N"}}, CAL_NGES},
      {"NO3-N", {{CAL_NO3, "NO3-N"}, {CAL_NGES, ""}}, CAL_NO3},
      {"", {{CAL_NH4, ""}}, 0},
      {"Na", {{CAL_NA, "Na"}, {CAL_FCA, "Ca"}}, CAL_NA},
      {"no3-n", {{CAL_NO3, "NO3-N"}}, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    calNamenTyp n;
    for (const auto& [p, name] : f.namen) n[static_cast<std::size_t>(p - 1)] = name;
    EXPECT_EQ(calParameterFuer(f.text, n), f.parameter);
  }
  // A column whose name is unknown still gives its values, as parameter 0.
  const calDateiTyp d = calLesen("Probe;Fe\nIdent;Result\n12   ;3.5\n", namen(), ';');
  ASSERT_TRUE(d.gueltig);
  EXPECT_EQ(werte(d), (std::vector<Wert>{{12, 0, 3.5}}));
}

TEST(CalLesen, BlankValuesMarksAndShortLinesStoreNothing) {
  const calDateiTyp d = calLesen(
      "Probe     ;NO3-N     ; ;K2O       ; ;\n"
      "Ident     ;Result    ; ;Result    ; ;\n"
      "1         ;          ; ;20.0      ; ;\n"   // blank value
      "2         ;5.0       ;x;21.0      ; ;\n"   // a mark after the first
      "3         ;6.0\n"                          // short: the second column is missing
      "4         ;7.0       ; ;\n"                // short, no further warning
      "5         ;8         ; ;-1.5      ;  ;\n",
      namen(), ';');
  ASSERT_TRUE(d.gueltig) << d.fehler;
  EXPECT_EQ(werte(d), (std::vector<Wert>{{1, CAL_K, 20.0}, {2, CAL_K, 21.0}, {3, CAL_NO3, 6.0},
                                         {4, CAL_NO3, 7.0}, {5, CAL_NO3, 8.0}, {5, CAL_K, -1.5}}));
  ASSERT_EQ(d.hinweise.size(), 1u);
  EXPECT_EQ(d.hinweise[0].rfind("Zeile 5 ist kürzer als die Ergebnisspalten", 0), 0u);
}

TEST(CalLesen, ABadFileIsRefusedWhole) {
  struct Fall {
    const char* name;
    std::string text;
    const char* fehler;
  };
  std::string elf = "N\nIdent";
  for (int i = 0; i < 11; ++i) elf += ";Result";
  const Fall faelle[] = {
      {"no Ident", "Messlauf\nProbe;K2O\n1;2.0\n", "Die Datei ist keine CAL-Datei: sie hat keine Zeile mit \"Ident\"."},
      {"empty", "", "Die Datei ist keine CAL-Datei: sie hat keine Zeile mit \"Ident\"."},
      {"binary", std::string("\x7f" "ELF\0\0\x01\x02", 8), "Die Datei ist keine CAL-Datei: sie hat keine Zeile mit \"Ident\"."},
      {"no Result", "Probe;K2O\nIdent;Wert\n1;2.0\n", "Zeile 2: Die Zeile mit \"Ident\" hat keine Ergebnisspalte (\"Result\")."},
      {"eleven columns", elf + "\n1;2\n", "Zeile 2: Die Datei hat mehr als 10 Ergebnisspalten (\"Result\")."},
      {"letters for a number", std::string(kC3) + "19499819  ;1,5       ; ;18.0      ; ;\n",
       "Zeile 7, Spalte 12: \"1,5\" ist keine Zahl."},
      {"no analysis number", std::string(kC3) + "Ende der Messung\n",
       "Zeile 7: \"Ende der Messung\" ist keine Analysennummer."},
      {"analysis number 0", std::string(kC3) + "0;1.0\n", "Zeile 7: \"0\" ist keine Analysennummer."},
      {"number beyond 32 bits", std::string(kC3) + "4294967296;1.0\n",
       "Zeile 7: \"4294967296\" ist keine Analysennummer."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const calDateiTyp d = calLesen(f.text, namen(), ';');
    EXPECT_FALSE(d.gueltig);
    EXPECT_EQ(d.fehler, f.fehler);
    EXPECT_TRUE(d.werte.empty());
  }
}

TEST(CalLesen, TheSeparatorSetting) {
  EXPECT_EQ(calSeparator(59), ';');
  EXPECT_EQ(calSeparator(9), 0);  // a tab is blank space of the fields
  for (double schlecht : {0.0, 32.0, 46.0, 48.0, 59.5, 256.0, -59.0}) EXPECT_EQ(calSeparator(schlecht), 0) << schlecht;
  EXPECT_EQ(calSeparator(124), '|');
  const calDateiTyp d = calLesen("Probe|K2O|\nIdent|Result|\n7    |2.5| |\n", namen(), '|');
  ASSERT_TRUE(d.gueltig);
  EXPECT_EQ(werte(d), (std::vector<Wert>{{7, CAL_K, 2.5}}));
}

TEST(BuErgCheckFertig, EveryRequestedGroupNeedsItsValues) {
  struct Fall {
    const char* name;
    std::int16_t art;
    void (*aendern)(buAlRecordTyp&);
    std::int16_t fertig;
  };
  const Fall faelle[] = {
      {"no groups", 0, [](buAlRecordTyp& a) { a.ph = 0; }, 1},
      {"group 0 complete", 0b1, nullptr, 1},
      {"group 0 without soil type", 0b1, [](buAlRecordTyp& a) { textInFeld(a.ba, "  "); }, 0},
      {"group 0 without pH", 0b1, [](buAlRecordTyp& a) { a.ph = 0; }, 0},
      {"group 0 without P2O5", 0b1, [](buAlRecordTyp& a) { a.phosphat = 0; }, 0},
      {"group 0 without K2O", 0b1, [](buAlRecordTyp& a) { a.werte[0] = 0; }, 0},
      {"groups 0 and 1, Mg 0", 0b11, [](buAlRecordTyp& a) { a.werte[1] = 0; }, 0},
      {"group 1 only, Mg 0, no pH", 0b10, [](buAlRecordTyp& a) { a.ph = 0; a.werte[1] = 0; }, 0},
      {"group 9 only, no pH", 0b1000000000, [](buAlRecordTyp& a) { a.ph = 0; }, 1},
      {"group 9, Na 0", 0b1000000000, [](buAlRecordTyp& a) { a.werte[9] = 0; }, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    buAlRecordTyp a{};
    a.alyArt = f.art;
    textInFeld(a.ba, "Ls");
    a.ph = 65;
    a.phosphat = 10;
    for (std::size_t i = 0; i < sizeof a.werte / sizeof a.werte[0]; ++i) a.werte[i] = 1;
    if (f.aendern != nullptr) f.aendern(a);
    EXPECT_EQ(buErgCheckFertig(a), f.fertig);
  }
}

// ---- the commands on a scratch installation ----

class CalImport : public ::testing::Test {
 protected:
  void SetUp() override {
    root = qvtest::installationAnlegen("cal_");
    spM = btrFMarg{nullptr, nullptr, initBtrvSpeicher1(2000), 3};
    textInFeld(datPfad, "dat\\");
    terrixDateienVergessen();
    hInst = 0;
    hWndMain = 0;
    ASSERT_TRUE(dosSetCwd("C:\\"));
    ASSERT_NE(openDbIs1(0), nullptr);
    name(20928, "NO3-N");
    name(20936, "K2O");
    name(20940, "MgO");
    name(20932, "P2O5");
    ASSERT_NE(openDbBuAl(0), nullptr);
    ASSERT_NE(openDbLz(0), nullptr);
  }
  void TearDown() override {
    qvtest::poolSchliessen(spM, spM.lpsp1);
    spM = btrFMarg{};
    terrixDateienVergessen();
    qvwin::resetModel();
    fs::remove_all(root);
  }
  void name(int id, const char* text) {
    is1Typ s{};
    s.is1Key = static_cast<std::int16_t>(id);
    std::strcpy(s.is1Text, text);
    char k[256] = {};
    is1F->DBufLen = sizeof s;
    ASSERT_EQ(BTRV(B_INSERT, is1F, &s, k, 0), 0);
  }
  void einstellung(int id, double wert) {
    LPBTR ini = terrixOeffne(0, QVDB_INI);
    ASSERT_NE(ini, nullptr);
    iiTyp s{static_cast<std::int16_t>(id), wert};
    char k[256] = {};
    ini->DBufLen = sizeof s;
    ASSERT_EQ(BTRV(B_INSERT, ini, &s, k, 0), 0);
  }
  // An unfinished analysis 96-03-nnnnn of the given groups.
  void analyse(std::uint32_t serie, std::int16_t art, float k2o = 0, float mg = 0,
               float p2o5 = 10) {
    buAlRecordTyp al{};
    textInFeld(al.buAlBnr, "1234567890");
    al.buAlPn = buDatumAusText("12.03.96").nr;
    al.buAlNr = buAlyNrAusText(("96-03-" + std::string(5 - std::to_string(serie).size(), '0') +
                                std::to_string(serie)).c_str()).nr;
    al.alyArt = art;
    textInFeld(al.ba, "Ls");
    al.ph = 65;
    al.phosphat = p2o5;
    al.werte[0] = k2o;
    al.werte[1] = mg;
    char k[256] = {};
    buAlF->DBufLen = sizeof al;
    ASSERT_EQ(BTRV(B_INSERT, buAlF, &al, k, 0), 0);
  }
  buAlRecordTyp lesen(std::uint32_t serie) {
    buAlRecordTyp al{};
    const std::uint32_t nr =
        buAlyNrAusText(("96-03-" + std::string(5 - std::to_string(serie).size(), '0') +
                        std::to_string(serie)).c_str()).nr;
    for (std::int16_t st = BTRV(B_GET_FIRST, buAlF, &al, schluessel, 1); st == 0;
         st = BTRV(B_GET_NEXT, buAlF, &al, schluessel, 1))
      if (al.buAlNr == nr) return al;
    ADD_FAILURE() << "no analysis " << serie;
    return al;
  }
  std::vector<std::tuple<std::uint32_t, int, int, double>> zwischendatei() {
    std::vector<std::tuple<std::uint32_t, int, int, double>> v;
    lzRecordTyp s{};
    for (std::int16_t st = BTRV(B_GET_FIRST, lzF, &s, schluessel, 0); st == 0;
         st = BTRV(B_GET_NEXT, lzF, &s, schluessel, 0))
      v.emplace_back(s.alyNr, s.alyArt, s.alyNr2, s.erg);
    return v;
  }
  void calDatei(const char* name, const std::string& text) {
    std::ofstream(root / name, std::ios::binary) << text;
  }
  // The user double-clicks the file in the file selection.
  void waehlen(qvwin::ScriptedUser& user, const std::string& datei) {
    user.onDialog(DLG_DATEIAUSWAHL, [datei](qvwin::Dialog& d) {
      const std::vector<std::string> r = d.rows(ID_DA_DATEIEN);
      for (std::size_t i = 0; i < r.size(); ++i)
        if (r[i] == datei) {
          d.doubleClick(ID_DA_DATEIEN, static_cast<int>(i));
          return;
        }
      ADD_FAILURE() << datei << " not listed";
      d.click(ID_DA_ABBRUCH);
    });
  }
  fs::path root;
  char schluessel[256] = {};
};

TEST_F(CalImport, TheFixtureIntoTheIntermediateFileAndOnIntoTheAnalyses) {
  analyse(12, 0b1);                    // group 0: K2O missing
  analyse(13, 0b1, 15.0f);             // K2O typed in: it wins
  analyse(14, 0b11);                   // groups 0 and 1: K2O and Mg missing
  calDatei("c3.cal", kC3);
  // Three repetitions of K2O and MgO for analysis 14, in a second file.
  calDatei("c3b.cal",
           "Probe     ;K2O       ; ;MgO       ; ;\n"
           "Ident     ;Result    ; ;Result    ; ;\n"
           "19499819  ;10.0      ; ;4.0       ; ;\n"
           "19499819  ;11.0      ; ;          ; ;\n"
           "19499819  ;15.0      ; ;5.0       ; ;\n");
  qvwin::ScriptedUser user;
  waehlen(user, "c3.cal");
  importCal(0);
  waehlen(user, "c3b.cal");
  importCal(0);
  EXPECT_TRUE(user.boxes().empty());
  // The missing separator setting reads as ';'.
  EXPECT_EQ(separator, 59);
  EXPECT_EQ(zwischendatei(),
            (std::vector<std::tuple<std::uint32_t, int, int, double>>{
                {19499817, CAL_NO3, 0, 12.5}, {19499817, CAL_NO3, 1, 13.5},
                {19499817, CAL_K, 0, 20.0},   {19499818, CAL_NO3, 0, 4.0},
                {19499818, CAL_K, 0, 18.0},   {19499819, CAL_K, 0, 10.0},
                {19499819, CAL_K, 1, 11.0},   {19499819, CAL_K, 2, 15.0},
                {19499819, CAL_MG, 0, 4.0},   {19499819, CAL_MG, 1, 5.0}}));
  importCal1(0);
  const buAlRecordTyp a12 = lesen(12), a13 = lesen(13), a14 = lesen(14);
  EXPECT_FLOAT_EQ(a12.werte[0], 20.0f);  // the marked 21.0 is not in the mean
  EXPECT_EQ(+a12.status, 1);
  EXPECT_FLOAT_EQ(a13.werte[0], 15.0f);
  EXPECT_EQ(+a13.status, 1);
  EXPECT_FLOAT_EQ(a14.werte[0], 12.0f);  // mean of 10, 11 and 15
  EXPECT_FLOAT_EQ(a14.werte[1], 4.5f);   // the blank value is not a 0 in the mean
  EXPECT_EQ(+a14.status, 1);
  // Nitrate is never carried; P2O5 typed in stays.
  for (const buAlRecordTyp& a : {a12, a13, a14}) {
    EXPECT_FLOAT_EQ(a.phosphat, 10.0f);
    for (int k = 2; k < 10; ++k) EXPECT_EQ(+a.werte[k], 0.0f);
  }
  EXPECT_TRUE(user.boxes().empty());
}

// Only empty results are filled: a typed-in P2O5 stays, an empty one takes
// the file's; a mean of 0 is no value and stays in the intermediate file.
TEST_F(CalImport, OnlyEmptyResultsAreFilledAndAMeanOfZeroIsNoValue) {
  analyse(12, 0b1);                // P2O5 typed in
  analyse(13, 0b1, 0, 0, 0);       // P2O5 empty
  calDatei("p.cal",
           "Probe     ;P2O5      ; ;K2O       ; ;\n"
           "Ident     ;Result    ; ;Result    ; ;\n"
           "19499817  ;30.0      ; ;20.0      ; ;\n"
           "19499818  ;31.0      ; ;0.0       ; ;\n");
  qvwin::ScriptedUser user;
  waehlen(user, "p.cal");
  importCal(0);
  importCal1(0);
  const buAlRecordTyp a12 = lesen(12), a13 = lesen(13);
  EXPECT_FLOAT_EQ(a12.phosphat, 10.0f);
  EXPECT_FLOAT_EQ(a12.werte[0], 20.0f);
  EXPECT_FLOAT_EQ(a13.phosphat, 31.0f);
  EXPECT_EQ(+a13.werte[0], 0.0f);
  EXPECT_EQ(+a13.status, 0);
  // What was not carried stays for a later carry-over.
  EXPECT_EQ(zwischendatei(), (std::vector<std::tuple<std::uint32_t, int, int, double>>{
                                 {19499817, CAL_P, 0, 30.0}, {19499818, CAL_K, 0, 0.0}}));
  EXPECT_TRUE(user.boxes().empty());
}

TEST_F(CalImport, AnAnalysisWithoutItsValuesStaysUnfinishedAndTheWalkGoesOn) {
  // 12 finishes and leaves the unfinished ones under the walk; 13 lacks
  // Mg; 14 finishes too.
  analyse(12, 0b1);
  analyse(13, 0b11);
  analyse(14, 0b1);
  calDatei("k.cal",
           "Probe     ;K2O       ; ;\n"
           "Ident     ;Result    ; ;\n"
           "19499817  ;20.0      ; ;\n"
           "19499818  ;21.0      ; ;\n"
           "19499819  ;22.0      ; ;\n");
  qvwin::ScriptedUser user;
  waehlen(user, "k.cal");
  importCal(0);
  importCal1(0);
  EXPECT_EQ(+lesen(12).status, 1);
  EXPECT_EQ(+lesen(13).status, 0);
  EXPECT_FLOAT_EQ(lesen(13).werte[0], 21.0f);
  EXPECT_EQ(+lesen(14).status, 1);
  EXPECT_FLOAT_EQ(lesen(14).werte[0], 22.0f);
}

TEST_F(CalImport, ABadFileASeparatorThatCannotSeparateAndAMissingFileChangeNothing) {
  analyse(12, 0b1);
  calDatei("gut.cal", kC3);
  calDatei("schlecht.cal", std::string(kC3) + "19499819  ;1,5       ; ;18.0      ; ;\n");
  calDatei("keine.cal", "Dies ist ein Brief.\n");
  qvwin::ScriptedUser user;
  waehlen(user, "gut.cal");
  importCal(0);
  const auto vorher = zwischendatei();
  ASSERT_EQ(vorher.size(), 5u);
  struct Fall {
    const char* datei;
    double separatorEinstellung;  // 0: none stored
    const char* box;
  };
  const Fall faelle[] = {
      {"schlecht.cal", 0,
       "Die Datei C:\\schlecht.cal wird nicht eingelesen.\nZeile 7, Spalte 12: \"1,5\" ist keine Zahl."},
      {"keine.cal", 0,
       "Die Datei C:\\keine.cal wird nicht eingelesen.\nDie Datei ist keine CAL-Datei: sie hat keine "
       "Zeile mit \"Ident\"."},
      {"gut.cal", 48,
       "Der Separator der Einstellungen (48) kann keine Felder trennen.\nBitte prüfen Sie die "
       "Einstellungen Einlesen CAL."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    user.clearLog();
    if (f.separatorEinstellung != 0) einstellung(20990, f.separatorEinstellung);
    waehlen(user, f.datei);
    user.answerBox(IDOK);
    importCal(0);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text, f.box);
    EXPECT_EQ(zwischendatei(), vorher);
  }
  // A file that vanished between the choice and the reading.
  user.clearLog();
  user.answerBox(IDOK);
  EXPECT_EQ(importCalDatei(0, "C:\\fehlt.cal"), -1);
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].text, "Die Datei C:\\fehlt.cal kann nicht gelesen werden.");
  EXPECT_EQ(zwischendatei(), vorher);
  // The analyses still take only what the good file gave.
  importCal1(0);
  EXPECT_FLOAT_EQ(lesen(12).werte[0], 20.0f);
}

TEST_F(CalImport, AFullDiskStoresNoneOfTheFile) {
  const fs::path klein = root / "klein";
  fs::create_directories(klein);
  if (::mount("tmpfs", klein.c_str(), "tmpfs", 0, "size=96k") != 0)
    GTEST_SKIP() << "no small file system to mount here";
  struct Aushaengen {
    fs::path p;
    ~Aushaengen() {
      schliesseAlleDateien(0);
      ::umount(p.c_str());
    }
  } aushaengen{klein};
  std::ofstream(root / "win.ini") << "[drives]\nA=" << klein.string() << "\n";
  analyse(12, 0b1);  // the files' values belong to an analysis
  schliesseAlleDateien(0);
  lzF = nullptr;
  stDateienVergessen();
  textInFeld(datPfad, "A:\\");
  ASSERT_NE(openDbLz(0), nullptr);
  ASSERT_EQ(btrvStatus, 0);
  calDatei("klein.cal", kC3);
  std::string gross = "Probe     ;NO3-N     ; ;K2O       ; ;\nIdent     ;Result    ; ;Result    ; ;\n";
  for (int n = 0; n < 20000; ++n) gross += std::to_string(19499817 + n) + "  ;12.5      ; ;20.0      ; ;\n";
  calDatei("gross.cal", gross);
  qvwin::ScriptedUser user;
  user.answerBoxes([](const qvwin::BoxEntry&) { return IDOK; });
  EXPECT_EQ(importCalDatei(0, "C:\\klein.cal"), 5);
  const auto vorher = zwischendatei();
  ASSERT_EQ(vorher.size(), 5u);
  EXPECT_EQ(importCalDatei(0, "C:\\gross.cal"), -1);
  ASSERT_FALSE(user.boxes().empty());
  EXPECT_EQ(user.boxes().back().text,
            "Die Datei C:\\gross.cal wurde nicht eingelesen; die Zwischendatei ist unverändert.");
  if (lzF->geoeffnet == 0) openDbLz(0);
  EXPECT_EQ(zwischendatei(), vorher);
  // The failed file's transaction is over: the next import stores again.
  user.clearLog();
  EXPECT_EQ(importCalDatei(0, "C:\\klein.cal"), 5);
  EXPECT_TRUE(user.boxes().empty()) << user.boxes()[0].text;
  if (lzF->geoeffnet == 0) openDbLz(0);
  EXPECT_EQ(zwischendatei().size(), 10u);
}

// The carry-over takes the values out of the intermediate file with it, so
// that a new measurement is not averaged with an old one; values it did
// not carry stay.
TEST_F(CalImport, CarriedValuesLeaveTheIntermediateFile) {
  analyse(12, 0b1);         // K2O missing
  analyse(13, 0b1, 15.0f);  // K2O typed in: its measured values are not carried
  calDatei("c3.cal", kC3);
  qvwin::ScriptedUser user;
  waehlen(user, "c3.cal");
  importCal(0);
  importCal1(0);
  EXPECT_TRUE(user.boxes().empty());
  EXPECT_FLOAT_EQ(lesen(12).werte[0], 20.0f);
  // Left: the nitrate (never carried) and the K2O of 13.
  EXPECT_EQ(zwischendatei(), (std::vector<std::tuple<std::uint32_t, int, int, double>>{
                                 {19499817, CAL_NO3, 0, 12.5},
                                 {19499817, CAL_NO3, 1, 13.5},
                                 {19499818, CAL_NO3, 0, 4.0},
                                 {19499818, CAL_K, 0, 18.0}}));
  // A re-measurement of 12 after its value was cleared gives the new value
  // alone, not a mean with the old one.
  buAlRecordTyp a = lesen(12);
  a.werte[0] = 0;
  a.status = 0;
  buAlF->DBufLen = sizeof a;
  ASSERT_EQ(BTRV(B_UPDATE, buAlF, &a, schluessel, 1), 0);
  calDatei("neu.cal", "Probe     ;K2O       ; ;\nIdent     ;Result    ; ;\n19499817  ;30.0      ; ;\n");
  waehlen(user, "neu.cal");
  importCal(0);
  importCal1(0);
  EXPECT_FLOAT_EQ(lesen(12).werte[0], 30.0f);
  // Nothing left to fill: said.
  user.clearLog();
  user.answerBox(IDOK);
  importCal1(0);
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].text.rfind("Aus der Zwischendatei wurde kein Wert übernommen", 0), 0u);
}

// A file of which no value can be used is refused with a box that says
// why, and nothing of it is stored.
TEST_F(CalImport, AFileWithoutUsableValuesIsRefused) {
  analyse(12, 0b1);
  struct Fall {
    const char* name;
    std::string text;
    const char* grund;
  };
  const Fall faelle[] = {
      {"no column named", "Probe     ;Fe        ;Ca\nIdent     ;Result    ;Result\n19499817  ;3.5       ;2\n",
       "Keine Ergebnisspalte trägt einen Parameternamen der Einstellungen Einlesen CAL.\nBitte "
       "prüfen Sie die Bezeichnungen in den Einstellungen Einlesen CAL."},
      {"no analysis", "Probe     ;K2O\nIdent     ;Result\n19499900  ;3.5\n19499901  ;4.5\n",
       "Keine Analysennummer der Datei gehört zu einer Analyse."},
      {"no value", "Probe     ;K2O\nIdent     ;Result\n19499817  ;          \n", "Die Datei enthält keinen Messwert."},
      // The known analysis has a value of an unnamed column only.
      {"named values of no analysis",
       "Probe     ;Fe        ; ;K2O       ; ;\nIdent     ;Result    ; ;Result    ; ;\n"
       "19499817  ;3.5       ; ;          ; ;\n19499900  ;          ; ;4         ; ;\n",
       "Keine Analysennummer der Datei gehört zu einer Analyse."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    calDatei("x.cal", f.text);
    qvwin::ScriptedUser user;
    user.answerBox(IDOK);
    EXPECT_EQ(importCalDatei(0, "C:\\x.cal"), -1);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text, std::string("Die Datei C:\\x.cal wird nicht eingelesen.\n") + f.grund);
    EXPECT_TRUE(zwischendatei().empty());
  }
  // One named column of a known analysis is enough; the unnamed one comes along.
  calDatei("y.cal",
           "Probe     ;Fe        ; ;K2O       ; ;\n"
           "Ident     ;Result    ; ;Result    ; ;\n"
           "19499900  ;1         ; ;2         ; ;\n"
           "19499817  ;3.5       ; ;4         ; ;\n");
  EXPECT_EQ(importCalDatei(0, "C:\\y.cal"), 4);
}

// Every repetition of a carried value leaves, so that a later
// measurement starts afresh.
TEST_F(CalImport, EveryRepetitionOfACarriedValueLeaves) {
  analyse(12, 0b11);
  calDatei("w.cal",
           "Probe     ;K2O       ; ;MgO       ; ;\n"
           "Ident     ;Result    ; ;Result    ; ;\n"
           "19499817  ;10        ; ;5         ; ;\n"
           "19499817  ;11        ; ;6         ; ;\n"
           "19499817  ;15        ; ;7         ; ;\n");
  qvwin::ScriptedUser user;
  waehlen(user, "w.cal");
  importCal(0);
  ASSERT_EQ(zwischendatei().size(), 6u);
  importCal1(0);
  EXPECT_TRUE(user.boxes().empty());
  EXPECT_FLOAT_EQ(lesen(12).werte[0], 12.0f);
  EXPECT_FLOAT_EQ(lesen(12).werte[1], 6.0f);
  EXPECT_TRUE(zwischendatei().empty());
}

// Names that cannot be read are not names that are missing: the import
// stops after the open's box and does not send the user to the settings.
TEST_F(CalImport, UnreadableNamesStoreNothing) {
  analyse(12, 0b1);
  calDatei("c3.cal", kC3);
  schliesseAlleDateien(0);
  std::ofstream(dosHostPath("dat\\st_inis.dat"), std::ios::binary | std::ios::trunc)
      << std::string(4096, '\x5a');
  qvwin::ScriptedUser user;
  user.answerBoxes([](const qvwin::BoxEntry&) { return IDOK; });
  EXPECT_EQ(importCalDatei(0, "C:\\c3.cal"), -1);
  ASSERT_FALSE(user.boxes().empty());
  for (const qvwin::BoxEntry& b : user.boxes())
    EXPECT_EQ(b.text.find("Bezeichnungen"), std::string::npos) << b.text;
  EXPECT_EQ(user.boxes().back().text,
            "Die Datei C:\\c3.cal wurde nicht eingelesen; die Zwischendatei ist unverändert.");
  ASSERT_NE(openDbLz(0), nullptr);
  EXPECT_TRUE(zwischendatei().empty());
}

// A carry-over that fails part-way leaves the analyses and the
// intermediate file as they were: here another program holds the
// intermediate file, so the removal of the carried values fails after
// the analyses were updated.
TEST_F(CalImport, ACarryOverThatFailsChangesNothing) {
  analyse(12, 0b1);
  analyse(14, 0b1);
  calDatei("c3.cal", kC3);
  qvwin::ScriptedUser user;
  user.answerBoxes([](const qvwin::BoxEntry&) { return IDOK; });
  ASSERT_EQ(importCalDatei(0, "C:\\c3.cal"), 5);
  const auto vorher = zwischendatei();
  schliesseAlleDateien(0);
  sqlite3* anderer = nullptr;
  ASSERT_EQ(sqlite3_open(dosHostPath("dat\\st_zwi.dat").c_str(), &anderer), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(anderer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  user.clearLog();
  importCal1(0);
  sqlite3_exec(anderer, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(anderer);
  ASSERT_FALSE(user.boxes().empty());
  EXPECT_EQ(user.boxes().back().text,
            "Es wurde nichts übernommen; die Analysen und die Zwischendatei sind unverändert.");
  ASSERT_NE(openDbBuAl(0), nullptr);
  ASSERT_NE(openDbLz(0), nullptr);
  EXPECT_EQ(+lesen(12).werte[0], 0.0f);
  EXPECT_EQ(+lesen(12).status, 0);
  EXPECT_EQ(zwischendatei(), vorher);
  // Once the file is free the carry-over goes through.
  user.clearLog();
  importCal1(0);
  EXPECT_TRUE(user.boxes().empty()) << user.boxes()[0].text;
  EXPECT_FLOAT_EQ(+lesen(12).werte[0], 20.0f);
  EXPECT_FLOAT_EQ(+lesen(14).werte[0], 0.0f);
}

// When neither the removal nor the put-back can be written, the box says
// what is stored now: the values in the analyses and still in the
// intermediate file.
TEST_F(CalImport, ACarryOverWhosePutBackFailsSaysWhatIsStored) {
  analyse(12, 0b1);
  calDatei("c3.cal", kC3);
  qvwin::ScriptedUser user;
  user.answerBoxes([](const qvwin::BoxEntry&) { return IDOK; });
  ASSERT_GT(importCalDatei(0, "C:\\c3.cal"), 0);
  const auto vorher = zwischendatei();
  schliesseAlleDateien(0);
  user.clearLog();
  rmFailWritesAfterForTests(1);  // the analysis takes its value, nothing after
  importCal1(0);
  rmFailWritesAfterForTests(-1);
  ASSERT_FALSE(user.boxes().empty());
  EXPECT_EQ(user.boxes().back().text,
            "Die Werte wurden in die Analysen übernommen, konnten aber nicht aus der "
            "Zwischendatei entfernt werden.\nBitte prüfen Sie die Analysen und die Zwischendatei.");
  ASSERT_NE(openDbBuAl(0), nullptr);
  ASSERT_NE(openDbLz(0), nullptr);
  EXPECT_FLOAT_EQ(lesen(12).werte[0], 20.0f);
  EXPECT_EQ(zwischendatei(), vorher);
}

}  // namespace
