// The laboratory's settings: the readers with their defaults, and both
// dialogs through the scripted user, with bad input refused whole.
#include "lab/st_ini.h"

#include "db/qv_db.h"
#include "lab/st_cal.h"
#include "lab/terrix.h"
#include "common/records.h"
#include "platform/dos/dos.h"
#include "platform/rm/btrcall.h"
#include "tests/support/installation.h"
#include "tests/support/scripted_user.h"
#include "tool/feldtext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// The tests share one pattern: the helpers write records straight into the two open settings files
// (numbers through iiF, texts through is1F), a reader or a dialog then works on them, and zahlen()
// and texte() read the files back. The files stay open across the cases of a loop, because SetUp
// runs once per test and not once per case.
class Einstellungen : public ::testing::Test {
 protected:
  void SetUp() override {
    root = qvtest::installationAnlegen("ini_");
    // Pool and data path have to be in place before the two files are opened at the end of SetUp,
    // and the scratch installation has to exist before both.
    spM = btrFMarg{nullptr, nullptr, initBtrvSpeicher1(2000), 3};
    textInFeld(datPfad, "dat\\");
    terrixDateienVergessen();
    hInst = 0;
    hWndMain = 0;
    iniRessourcen(hInst);
    ASSERT_NE(terrixOeffne(0, QVDB_INI), nullptr);
    ASSERT_NE(openDbIs1(0), nullptr);
  }
  void TearDown() override {
    // The pool is closed before its directory is removed, and spM is cleared afterwards so that no
    // pointer to the released pool reaches the next test.
    qvtest::poolSchliessen(spM, spM.lpsp1);
    spM = btrFMarg{};
    terrixDateienVergessen();
    qvwin::resetModel();
    fs::remove_all(root);
  }
  // Inserts without looking for an existing record, so a test gives an id once. Btrieve takes the
  // key from the record itself; k merely receives it. A failed ASSERT leaves this helper but not
  // the calling test, though the test is still reported as failed.
  void zahl(int id, double wert) {
    iiTyp s{static_cast<std::int16_t>(id), wert};
    char k[256] = {};
    iiF->DBufLen = sizeof s;
    ASSERT_EQ(BTRV(B_INSERT, iiF, &s, k, 0), 0);
  }
  // A short text is padded with zeros because the record starts cleared. A text as long as the
  // field or longer is cut to the field size and stored without a terminator.
  void text(int id, const std::string& t) {
    is1Typ s{};
    s.is1Key = static_cast<std::int16_t>(id);
    std::memcpy(s.is1Text, t.data(), std::min(t.size(), sizeof s.is1Text));
    char k[256] = {};
    is1F->DBufLen = sizeof s;
    ASSERT_EQ(BTRV(B_INSERT, is1F, &s, k, 0), 0);
  }
  // Reads the file as it is on disk, independent of the program's variables. The walk in key order
  // ends at the first status other than 0, normally the end of the file.
  std::map<int, double> zahlen() {
    std::map<int, double> m;
    iiTyp s{};
    char k[256] = {};
    // A dialog may have closed the file by the time its result is checked, so it is reopened on
    // demand.
    if (iiF->geoeffnet == 0) terrixOeffne(0, QVDB_INI);
    for (std::int16_t st = BTRV(B_GET_FIRST, iiF, &s, k, 0); st == 0; st = BTRV(B_GET_NEXT, iiF, &s, k, 0))
      m[s.iiKey] = s.iiWert;
    return m;
  }
  std::map<int, std::string> texte() {
    std::map<int, std::string> m;
    is1Typ s{};
    char k[256] = {};
    if (is1F->geoeffnet == 0) openDbIs1(0);
    for (std::int16_t st = BTRV(B_GET_FIRST, is1F, &s, k, 0); st == 0; st = BTRV(B_GET_NEXT, is1F, &s, k, 0))
      m[s.is1Key] = feldText(s.is1Text, sizeof s.is1Text);
    return m;
  }
  // DialogBox is modal and returns when the dialog has ended, so the scripted user's steps and box
  // answers must be queued before this call.
  int dialog(int id, DLGPROC proc) { return DialogBox(hInst, MAKEINTRESOURCE(id), 0, proc); }
  fs::path root;
};

TEST_F(Einstellungen, MissingSettingsReadAsTheirDefaultsAndStoredOnesAsStored) {
  // The three start values differ from the defaults expected below (59, 5 and 0); a reader that
  // left the variables alone would fail.
  separator = 0;
  rundungsSchritt = 0;
  seitenLaenge = 99;
  einlesenEinstellungen(0);
  EXPECT_EQ(separator, 59);
  EXPECT_EQ(rundungsSchritt, 5);
  EXPECT_EQ(seitenLaenge, 0);
  EXPECT_EQ(stProfi, 0);
  EXPECT_STREQ(bezK, "");
  zahl(20802, 72);
  zahl(20990, 124);
  zahl(20871, 10);
  zahl(20937, 1.5);
  zahl(20839, 1);
  zahl(20828, 7);  // damaged: the quality is -1, 0 or 1
  text(20936, "K2O");
  text(20991, std::string(100, 'B'));  // no terminator in the file
  einlesenEinstellungen(0);
  EXPECT_EQ(seitenLaenge, 72);
  EXPECT_EQ(separator, 124);
  EXPECT_EQ(rundungsSchritt, 10);
  EXPECT_EQ(fakK, 1.5);
  EXPECT_EQ(stProfi, 1);
  // The stored 7 is not clamped to the nearest allowed value 1 but reads as the default 0.
  EXPECT_EQ(druckQualitaet, 0);
  EXPECT_STREQ(bezK, "K2O");
  // Of the 100 stored characters 99 arrive, which leaves room for the terminator in memory.
  EXPECT_EQ(std::string(bezB), std::string(99, 'B'));
  // CAL_K counts from 1, the list of names from 0.
  EXPECT_EQ(calNamenAusEinstellungen()[CAL_K - 1], "K2O");
}

TEST_F(Einstellungen, TheLayoutDialogShowsAndSavesItsNumbers) {
  zahl(20802, 72);
  zahl(20840, 1);  // a setting of the mixing program in the same file
  qvwin::ScriptedUser user;
  user.onDialog(20800, [](qvwin::Dialog& d) {
    EXPECT_EQ(d.caption(), "Einstellungen");
    EXPECT_EQ(d.text(20802), "72");
    EXPECT_EQ(d.text(20871), "5");
    EXPECT_EQ(d.text(20814), "Verschiebung d. waager. Linien");
    EXPECT_FALSE(d.checked(20839));
    d.type(20826, "80");
    d.type(20867, "12,5");  // a decimal comma
    d.type(20828, "-1");
    d.click(20839);
    // 20819 saves and leaves the dialog open, 20821 calls the help, 20820 closes.
    d.click(20819);
    d.click(20819);  // twice: the same records
    d.click(20821);
    d.click(20820);
  });
  dialog(20800, INIMSGPROC);
  const std::map<int, double> z = zahlen();
  // Saving writes untouched fields too: 20871 was shown as its default 5 and is now a record of
  // its own.
  EXPECT_EQ(z.size(), 42u);  // 41 of the dialog and the mixing program's one
  EXPECT_EQ(z.at(20840), 1);
  EXPECT_EQ(z.at(20802), 72);
  EXPECT_EQ(z.at(20826), 80);
  EXPECT_EQ(z.at(20867), 12.5);
  EXPECT_EQ(z.at(20828), -1);
  EXPECT_EQ(z.at(20839), 1);
  EXPECT_EQ(z.at(20871), 5);
  // The test calls no reader after the dialog, so these two checks show that saving also brings
  // the program's variables up to date.
  EXPECT_EQ(zeileNMinInfo, 12.5);
  EXPECT_EQ(stProfi, 1);
  ASSERT_EQ(user.helps().size(), 1u);
  EXPECT_EQ(user.helps()[0].key, "Einstellungen");
  EXPECT_TRUE(user.boxes().empty());
}

TEST_F(Einstellungen, BadInputInEitherDialogStoresNothing) {
  struct Fall {
    int dialog;
    int id;
    const char* eingabe;
    const char* box;
  };
  // The last three separators are numbers and still refused: 32 is the code of the blank, 48 that
  // of the digit 0, and 59,5 is no whole code.
  const Fall faelle[] = {
      {20800, 20802, "sechzig", "\"sechzig\" ist keine Zahl."},
      {20800, 20810, "", "\"\" ist keine Zahl."},
      {20800, 20811, "1.2.3", "\"1.2.3\" ist keine Zahl."},
      {20800, 20828, "2", "Die Druckqualität muss -1, 0 oder 1 sein."},
      {20900, 20925, "1,5x", "\"1,5x\" ist keine Zahl."},
      {20900, 20990, "32", "Der Separator muss der Zeichencode eines Trennzeichens sein (z. B. 59 für ;)."},
      {20900, 20990, "48", "Der Separator muss der Zeichencode eines Trennzeichens sein (z. B. 59 für ;)."},
      {20900, 20990, "59,5", "Der Separator muss der Zeichencode eines Trennzeichens sein (z. B. 59 für ;)."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.id) + " " + f.eingabe);
    qvwin::ScriptedUser user;
    user.onDialog(f.dialog, [&](qvwin::Dialog& d) {
      // A valid entry goes into another field first. If the fields were stored one by one, it
      // would be left in the file and the checks for empty files would fail.
      d.type(f.dialog == 20800 ? 20826 : 20936, f.dialog == 20800 ? "80" : "K2O");
      d.type(f.id, f.eingabe);
      d.click(20819);
      // The box has been answered within the click above; the focus then stands in the refused
      // field and has to be checked before the dialog closes.
      EXPECT_TRUE(d.focused(f.id));
      d.click(20820);
    });
    user.answerBox(IDOK);
    dialog(f.dialog, f.dialog == 20800 ? INIMSGPROC : INICMsgProc);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text, std::string(f.box) + "\nEs wurde nichts gesichert.");
    EXPECT_TRUE(zahlen().empty());
    EXPECT_TRUE(texte().empty());
  }
}

// No block of a report may fall off its page: a position beyond the last
// row or column of the page (or before its start) is refused whole.
TEST_F(Einstellungen, AReportPositionOffThePageIsRefused) {
  // eingaben are typed over a common base page, fokus is the field expected to have the focus
  // after the save (0: not checked).
  struct Fall {
    std::vector<std::pair<int, const char*>> eingaben;
    int fokus;
    const char* box;  // nullptr: saved
  };
  // The limits themselves are allowed: row 64 and column 75 + 0 are saved, row 65 is refused. A
  // delta counts towards the column, so 60 + 16 = 76 and 8 + 68 = 76 both exceed 75, and the focus
  // goes to the delta field. Sizes 0 and 5 are likewise accepted.
  const Fall faelle[] = {
      {{{20856, "90"}}, 20856,
       "Die Position \"Empfehlung\" (N-Min Befund), Zeile 90 liegt hinter der letzten Zeile der "
       "Seite (64)."},
      {{{20857, "60"}, {20866, "16"}}, 20866,
       "Die Position \"Empfehlung\" (N-Min Befund), Spalte 60 + delta 1 16 liegt hinter der "
       "letzten Spalte der Seite (75)."},
      {{{20861, "8"}, {20865, "68"}}, 20865,
       "Die Position \"Daten Empf.\" (N-Min Befund), Spalte 8 + delta 2 68 liegt hinter der "
       "letzten Spalte der Seite (75)."},
      {{{20831, "65"}}, 20831,
       "Die Position \"Adresse (QOX)\" (CAL-Befund), Zeile 65 liegt hinter der letzten Zeile der "
       "Seite (64)."},
      {{{20848, "-2"}}, 20848,
       "Die Position \"Erklärungen\" (CAL-Befund), Spalte -2 liegt vor dem Anfang der Seite."},
      // Without a last row the page length bounds the rows.
      {{{20809, "0"}, {20813, "67"}}, 20813,
       "Die Position \"Ergebnisse\" (CAL-Befund), Zeile 67 liegt hinter der letzten Zeile der "
       "Seite (66)."},
      // The fonts of the analysis report: a size too large prints nothing.
      {{{20815, "5000"}}, 20815,
       "Die Größe \"Überschriften\" (CAL-Befund) 5000 muss zwischen 0 und 5 liegen (0: die "
       "Größe des Formulars)."},
      {{{20824, "-1"}}, 20824,
       "Die Größe \"Adresse (QOX)\" (CAL-Befund) -1 muss zwischen 0 und 5 liegen (0: die Größe "
       "des Formulars)."},
      {{{20856, "64"}, {20857, "75"}, {20866, "0"}}, 0, nullptr},
      {{{20856, "64"}, {20823, "5"}, {20818, "0"}}, 0, nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.box != nullptr ? f.box : "on the page");
    qvwin::ScriptedUser user;
    user.onDialog(20800, [&](qvwin::Dialog& d) {
      // The base page comes first so that a case can override it: page length 66, last row 64,
      // last column 75. The case that sets the last row to 0 relies on this order.
      for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
               {20802, "66"}, {20826, "80"}, {20809, "64"}, {20811, "75"}})
        d.type(id, text);
      for (const auto& [id, text] : f.eingaben) d.type(id, text);
      d.click(20819);
      if (f.fokus != 0) EXPECT_TRUE(d.focused(f.fokus));
      d.click(20820);
    });
    if (f.box != nullptr) user.answerBox(IDOK);
    dialog(20800, INIMSGPROC);
    // Accepted cases leave records behind, and refused ones expect an empty file, so the accepted
    // cases must stay at the end of the table. Both of them store row 64, which lets one check
    // serve for both.
    if (f.box == nullptr) {
      EXPECT_TRUE(user.boxes().empty());
      EXPECT_EQ(zahlen().at(20856), 64);
      continue;
    }
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text, std::string(f.box) + "\nEs wurde nichts gesichert.");
    EXPECT_TRUE(zahlen().empty());
  }
}

TEST_F(Einstellungen, TheCalDialogSavesNamesNumbersAndTheSeparator) {
  // 99 characters is the input limit of the name fields; a name of that length must come back
  // whole.
  const std::string lang(99, 'x');
  qvwin::ScriptedUser user;
  user.onDialog(20900, [&](qvwin::Dialog& d) {
    EXPECT_EQ(d.caption(), "Einstellungen Einlesen Ergebnisse");
    EXPECT_EQ(d.text(20990), "59");
    EXPECT_EQ(d.limit(20936), 99);
    d.type(20936, "K2O");
    d.type(20928, "NO3-N");
    d.type(20991, lang);
    d.type(20937, "0,5");
    d.type(20990, "124");
    d.click(20819);
    // The second save replaces a longer name by a shorter one; the expected "NO3" shows that
    // nothing of "NO3-N" remains in the record.
    d.type(20928, "NO3");
    d.click(20819);
    d.click(20821);
    d.click(20820);
  });
  dialog(20900, INICMsgProc);
  const std::map<int, std::string> t = texte();
  EXPECT_EQ(t.size(), 14u);
  EXPECT_EQ(t.at(20936), "K2O");
  EXPECT_EQ(t.at(20928), "NO3");
  EXPECT_EQ(t.at(20991), lang);
  // A name left empty is stored as an empty text, which is why 14 records exist after three names
  // were typed.
  EXPECT_EQ(t.at(20902), "");
  const std::map<int, double> z = zahlen();
  EXPECT_EQ(z.size(), 43u);
  EXPECT_EQ(z.at(20937), 0.5);
  EXPECT_EQ(z.at(20990), 124);
  EXPECT_EQ(separator, 124);
  EXPECT_STREQ(bezNo3, "NO3");
  EXPECT_EQ(fakK, 0.5);
  ASSERT_EQ(user.helps().size(), 1u);
  EXPECT_EQ(user.helps()[0].key, "Einstellungen CAL Einlesen");
}

}  // namespace
