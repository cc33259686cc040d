// The print framework on the recording printer (30 x 50 pixel cells): the
// grid, rules, wrapped lines, the letterhead and the free texts, and the
// operations of the dialogs "Briefkopf" and "Texte".
#include "tests/mix/test_druck_umgebung.h"

#include "common/kopf.h"

namespace drucktest {
namespace {

// Fixture for tests that open a job by hand. A test calls start(), draws, then calls ende(), which
// closes the job and hands back what was recorded. The row and column counters zeile and spalte
// are globals, so a test that sets them must do so after start(), which puts them at the margins.
class Druck : public Umgebung {
 protected:
  // The margins are the top row, the left column and the right column. With cells of 30 x 50
  // pixels, 2, 5 and 70 put the first text at x = 150, y = 100 and the right edge at x = 2100;
  // most coordinates expected below rest on this.
  void SetUp() override {
    Umgebung::SetUp();
    druckRaender(2, 5, 70);
  }
  // Starts a job on the recording printer.
  void start(const char* name = "test") {
    // A fatal check leaves only start(), not the calling test; it keeps a page from being opened
    // without a printer.
    ASSERT_NE(initDrucker(fenster), 0u);
    druckSeiteAnf(fenster, name);
  }
  // The page is ended before the printer is given up, and only then is the job read. Exactly one
  // job is expected, so a test that prints several times must clear the recording before each
  // start(). The check is not a fatal one because the method returns a value; an empty job stands
  // in when nothing was recorded.
  gdi::RecordedJob ende() {
    druckSeiteEnde(fenster);
    beendenDruck(fenster);
    auto j = jobs();
    EXPECT_EQ(j.size(), 1u);
    return j.empty() ? gdi::RecordedJob{} : j.back();
  }
  // Writes the record straight into the file, past the dialog. The alignment is 0 for left, 1 for
  // centred and 2 for right; the feed counts rows of the default font, and the size is a factor on
  // that font.
  void kopfZeile(int nr, const char* text, int ausrichtung, double vorschub, double groesse) {
    kopfTyp k{};
    k.zeNr = static_cast<std::int16_t>(nr);
    textInFeld(k.zeText, text);
    k.zeAusrichtung = static_cast<std::int16_t>(ausrichtung);
    k.zeVorschub = vorschub;
    k.zeGroesse = groesse;
    einfuegen(QVDB_KOPF, tabelle.kopfF, k);
  }
  // Row z and column s may be fractions and count from the page's origin, not from the margins.
  void text(int nr, const char* t, double z, double s, double g) {
    itTyp r{};
    r.itNr = static_cast<std::int16_t>(nr);
    textInFeld(r.itText, t);
    r.itZeile = z;
    r.itSpalte = s;
    r.itGroesse = g;
    einfuegen(QVDB_TEXTE, tabelle.itF, r);
  }
};

TEST_F(Druck, GridComesFromTheDefaultFontAndWholeMargins) {
  // Fractions are cut off, not rounded: 2.7, 5.9 and 70.2 become row 2 and columns 5 and 70.
  druckRaender(2.7, 5.9, 70.2);
  start("mi_test");
  EXPECT_EQ(dSpalte, 30);
  EXPECT_EQ(dZeile, 50);
  EXPECT_EQ(sp0, 5);
  EXPECT_EQ(sp1, 70);
  EXPECT_EQ(spalte, 150);
  EXPECT_EQ(zeile, 100);
  doppelLinie(fenster);
  auto job = ende();
  EXPECT_EQ(job.name, "mi_test");
  auto l = linien(job);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].x, 150);
  EXPECT_EQ(l[0].x2, 2100);
  EXPECT_EQ(l[0].y, 100);
  EXPECT_EQ(l[1].y, 115);  // ceil(0.3 rows) lower
}

TEST_F(Druck, LetterheadLinesInNumberOrderWithAlignmentSizeAndFeed) {
  kopfZeile(3, "Tel. 0123", 2, 0.3, 1);
  kopfZeile(1, "Raiffeisen", 0, 1, 1);
  kopfZeile(2, "Warengenossenschaft", 1, 1.5, 2);
  start();
  druckKopf(fenster, &tabelle);
  EXPECT_EQ(zeile, 240);  // ceil(225 + 0.3 x 50)
  auto t = texte(ende());
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].text, "Raiffeisen");
  EXPECT_EQ(t[0].x, 150);
  EXPECT_EQ(t[0].y, 100);
  EXPECT_EQ(t[0].hoehe, 50);
  // Centred on the margins at twice the size: 19 characters of 60 pixels.
  EXPECT_EQ(t[1].text, "Warengenossenschaft");
  // The text is 19 x 60 = 1140 wide between 150 and 2100, so it starts at (150 + 2100 - 1140) / 2
  // = 555.
  EXPECT_EQ(t[1].x, 555);
  EXPECT_EQ(t[1].y, 150);
  EXPECT_EQ(t[1].hoehe, 100);
  // Alignment 2 ends exactly at the right margin column.
  auto rec = jobs()[0].pages[0].texts()[2];
  EXPECT_EQ(t[2].text, "Tel. 0123");
  EXPECT_EQ(rec.box.right, 70 * 30);
  EXPECT_EQ(t[2].y, 225);
  EXPECT_TRUE(boxen().empty());
}

TEST_F(Druck, EmptyLetterheadPrintsNothingAndKeepsTheRow) {
  start();
  // A row off the 50 pixel grid, so that a reset to the margin or a rounding would show.
  zeile = 345;
  druckKopf(fenster, &tabelle);
  EXPECT_EQ(zeile, 345);
  EXPECT_TRUE(texte(ende()).empty());
  EXPECT_TRUE(boxen().empty());
}

TEST_F(Druck, LongLinesWrapAtBlanksAndKeepLongWordsWhole) {
  struct Fall {
    const char* text;
    int spalten;
    std::vector<std::string> stuecke;
  };
  const Fall faelle[] = {
      {"eins zwei drei", 10, {"eins zwei", "drei"}},
      {"kurz   ", 10, {"kurz"}},
      {"Ammoniumnitratharnstoffloesung ist", 5, {"Ammoniumnitratharnstoffloesung", "ist"}},
      {"ab Ammoniumnitratharnstoffloesung", 5, {"ab", "Ammoniumnitratharnstoffloesung"}},
      {"a b", 0, {"a", "b"}},
      {"", 10, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    // Each case prints a job of its own, and ende() accepts only one.
    gdi::clearRecordedJobs();
    start();
    spalte = 300;
    zeile = 500;
    // The width is given in pixels: 10 columns are 300, which holds "eins zwei" (270) but not
    // "drei" as well. A width of 0 still prints each word on its own row, and an empty text leaves
    // the row alone.
    langeZeileDrucken(fenster, hDc_Drucker, f.text, f.spalten * dSpalte);
    // The row of the last piece: the caller moves on from there.
    EXPECT_EQ(zeile, 500 + 50 * std::max<int>(0, static_cast<int>(f.stuecke.size()) - 1));
    auto t = texte(ende());
    ASSERT_EQ(t.size(), f.stuecke.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
      EXPECT_EQ(t[i].text, f.stuecke[i]);
      EXPECT_EQ(t[i].x, 300);
      EXPECT_EQ(t[i].y, 500 + 50 * static_cast<int>(i));
    }
  }
}

// Both ends of the range count, and numbers are compared as numbers: 5 lies between 1 and 300,
// though as text it would sort behind "300". itDruckTest runs the whole job, so start() and ende()
// are not used.
TEST_F(Druck, FreeTextsOfARangeAtTheirOwnPlace) {
  text(300, "dreihundert", 10, 20.5, 2);
  text(1, "eins", 2, 3, 1);
  text(400, "vierhundert", 1, 1, 1);
  text(5, "fuenf", 4.5, 0, 1);
  control("Edit", IDT_VON);
  control("Edit", IDT_BIS);
  SetDlgItemText(fenster, IDT_VON, "1");
  SetDlgItemText(fenster, IDT_BIS, "300");
  itDruckTest(fenster, &tabelle);
  auto j = jobs();
  ASSERT_EQ(j.size(), 1u);
  EXPECT_EQ(j[0].name, "testDruck");
  auto t = texte(j[0]);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(alles(t).find("vierhundert"), std::string::npos);
  Text d = finde(t, "dreihundert");
  EXPECT_EQ(d.x, 615);  // whole part of 30 x 20.5
  EXPECT_EQ(d.y, 500);
  EXPECT_EQ(d.hoehe, 100);
  // Column 3 gives 90, left of the margin at 150: free texts ignore the margins.
  EXPECT_EQ(finde(t, "eins").x, 90);
  EXPECT_EQ(finde(t, "fuenf").y, 225);
}

// Without a printer, or with one that cannot be reached, nothing is
// printed and each attempt says why.
TEST_F(Druck, WithoutPrinterTheTestPrintsLeaveNoTraceAndSaySo) {
  // With a stored line, the missing job cannot be put down to an empty letterhead.
  kopfZeile(1, "Raiffeisen", 0, 1, 1);
  const struct {
    const char* eintrag;
    const char* text;
  } faelle[] = {{"", "Es ist kein Drucker eingerichtet."},
                {"PDF,PDF", "Es ist kein Drucker eingerichtet."},
                {"Kein solcher Drucker,HPPCL5E,LPT1:",
                 "Der Drucker \"Kein solcher Drucker\" ist nicht bereit."}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.eintrag);
    qvwin::clearLogs();
    drucker(f.eintrag);
    druckKopfTest(fenster, &tabelle);
    itDruckTest(fenster, &tabelle);
    EXPECT_TRUE(jobs().empty());
    EXPECT_EQ(hDc_Drucker, 0u);
    // One box for each of the two test prints; the log is cleared per case for this count.
    ASSERT_EQ(boxen().size(), 2u);
    for (const qvwin::BoxEntry& b : boxen()) {
      EXPECT_EQ(b.caption, "Drucker");
      EXPECT_EQ(b.text, f.text);
    }
  }
}

TEST_F(Druck, LetterheadTestPrintTakesTheMarginsOfTheSettings) {
  kopfZeile(1, "Raiffeisen", 2, 1, 1);
  for (auto [id, wert] : {std::pair{20808, 3.0}, {20810, 10.0}, {20811, 60.0}}) {
    iiTyp s{static_cast<std::int16_t>(id), wert};
    einfuegen(QVDB_INI, tabelle.iiF, s);
  }
  druckKopfTest(fenster, &tabelle);
  auto j = jobs();
  ASSERT_EQ(j.size(), 1u);
  EXPECT_EQ(j[0].name, "testkopf");
  EXPECT_TRUE(j[0].ended);
  auto t = texte(j[0]);
  ASSERT_EQ(t.size(), 1u);
  // The 10 here is the ten letters of "Raiffeisen", not the stored setting of 10. The text ends at
  // column 60: 1800 - 300 = 1500. The margins from SetUp would have given 1800, and y = 100
  // instead of 150.
  EXPECT_EQ(t[0].x, 60 * 30 - 10 * 30);
  EXPECT_EQ(t[0].y, 150);
}

// ---- the operations of dialog 10800 ----

class Briefkopf : public Druck {
 protected:
  // The controls must exist before initKopfDlg, which fills the lists from the opened file.
  void SetUp() override {
    Druck::SetUp();
    control("ListBox", IDK_NUMMERN);
    control("ListBox", IDK_TEXTE);
    control("Static", IDK_ZEILENNR);
    control("Edit", IDK_ZEILE);
    control("Edit", IDK_GROESSE);
    control("Edit", IDK_VORSCHUB);
    for (int id : {IDK_LINKS, IDK_RECHTS, IDK_MITTE}) control("Button", id, BS_RADIOBUTTON);
    ASSERT_NE(openDbKopf(fenster, &tabelle), nullptr);
    initKopfDlg(fenster, &tabelle);
  }
  // The file is closed while its folder still exists; the base class deletes the folder.
  void TearDown() override {
    closeDbKopf(fenster, &tabelle);
    Druck::TearDown();
  }
  // Reads one line by its key, the two bytes of the number at the start of the key buffer. The
  // data length is set before the call because Btrieve takes the buffer size from it and writes
  // the record's length back.
  kopfTyp lies(int nr) {
    kopfTyp k{};
    char s[256] = {};
    std::int16_t n = static_cast<std::int16_t>(nr);
    std::memcpy(s, &n, 2);
    tabelle.kopfF->DBufLen = sizeof k;
    EXPECT_EQ(BTRV(B_GET_EQUAL, tabelle.kopfF, &k, s, 0), 0) << nr;
    return k;
  }
  void waehle(int zeile) {
    SendDlgItemMessage(fenster, IDK_NUMMERN, LB_SETCURSEL, static_cast<WPARAM>(zeile), 0);
    auswahlZeile(fenster, &tabelle);
  }
};

TEST_F(Briefkopf, NewLinesAreNumberedOnAndCentred) {
  for (int i = 0; i < 3; ++i) zeilenPlus(fenster, &tabelle);
  EXPECT_EQ(kopfZeilen, 3);
  EXPECT_EQ(zeilenVon(IDK_NUMMERN),
            (std::vector<std::string>{"Zeile: 1", "Zeile: 2", "Zeile: 3"}));
  kopfTyp k = lies(3);
  EXPECT_EQ(k.zeAusrichtung, 1);
  EXPECT_EQ(+k.zeVorschub, 1.0);
  EXPECT_EQ(+k.zeGroesse, 1.0);
  EXPECT_STREQ(k.zeText, "");
}

TEST_F(Briefkopf, TheThirdRowChoosesLineThreeAndSavingStoresIt) {
  for (int i = 0; i < 3; ++i) zeilenPlus(fenster, &tabelle);
  waehle(2);
  EXPECT_EQ(kopfGewaehlt, 3);
  EXPECT_EQ(textVon(IDK_ZEILENNR), "Zeile: 3");
  EXPECT_EQ(IsDlgButtonChecked(fenster, IDK_MITTE), BST_CHECKED);
  EXPECT_EQ(textVon(IDK_GROESSE), "1.00");
  SetDlgItemText(fenster, IDK_ZEILE, "Hauptstraße 1");
  SetDlgItemText(fenster, IDK_GROESSE, "1,5");  // a decimal comma counts
  SetDlgItemText(fenster, IDK_VORSCHUB, "2");
  // Clears the centred button that the choice had set, so that zeileSichern finds only the right
  // one and stores 2.
  CheckRadioButton(fenster, IDK_LINKS, IDK_MITTE, IDK_RECHTS);
  zeileSichern(fenster, &tabelle);
  kopfTyp k = lies(3);
  EXPECT_STREQ(k.zeText, "Hauptstraße 1");
  EXPECT_EQ(k.zeAusrichtung, 2);
  EXPECT_EQ(+k.zeGroesse, 1.5);
  EXPECT_EQ(+k.zeVorschub, 2.0);
  // The neighbouring line must stay untouched.
  EXPECT_STREQ(lies(2).zeText, "");
  EXPECT_EQ(zeilenVon(IDK_TEXTE)[2], "Hauptstraße 1");
  // The line is no longer chosen: saving again does nothing.
  EXPECT_EQ(kopfGewaehlt, 0);
  SetDlgItemText(fenster, IDK_ZEILE, "anders");
  zeileSichern(fenster, &tabelle);
  EXPECT_STREQ(lies(3).zeText, "Hauptstraße 1");
}

TEST_F(Briefkopf, RowsFollowTheLineNumbersWhateverTheStoredOrder) {
  kopfZeile(2, "zweite", 0, 1, 1);
  kopfZeile(1, "erste", 0, 1, 1);
  // The lists were filled in SetUp from an empty file and have to be built again after the direct
  // inserts.
  initKopfDlg(fenster, &tabelle);
  EXPECT_EQ(zeilenVon(IDK_TEXTE), (std::vector<std::string>{"erste", "zweite"}));
  waehle(0);
  EXPECT_EQ(textVon(IDK_ZEILE), "erste");
  SetDlgItemText(fenster, IDK_ZEILE, "neu");
  zeileSichern(fenster, &tabelle);
  EXPECT_STREQ(lies(1).zeText, "neu");
  EXPECT_STREQ(lies(2).zeText, "zweite");
}

// Two of the five calls bring 3 lines down to 1; the other three change nothing and show no box.
TEST_F(Briefkopf, RemovingLinesStopsAtOne) {
  for (int i = 0; i < 3; ++i) zeilenPlus(fenster, &tabelle);
  for (int i = 0; i < 5; ++i) zeilenMinus(fenster, &tabelle);
  EXPECT_EQ(kopfZeilen, 1);
  EXPECT_EQ(zeilenVon(IDK_NUMMERN), (std::vector<std::string>{"Zeile: 1"}));
  EXPECT_TRUE(boxen().empty());
}

// ---- the operations of dialog 11000 ----

class Texte : public Druck {
 protected:
  // Each field of a text has an entry control and a list of its own; one row across the five lists
  // is one record.
  void SetUp() override {
    Druck::SetUp();
    for (int id : {IDT_NR, IDT_TEXT, IDT_ZEILE, IDT_SPALTE, IDT_GROESSE}) control("Edit", id);
    for (int id : {IDT_L_NR, IDT_L_TEXT, IDT_L_ZEILE, IDT_L_SPALTE, IDT_L_GROESSE})
      control("ListBox", id);
    ASSERT_NE(openDbIt(fenster, &tabelle), nullptr);
    initItDlg(fenster, &tabelle);
  }
  void TearDown() override {
    closeDbIt(fenster, &tabelle);
    Druck::TearDown();
  }
  void eingabe(const char* nr, const char* t, const char* z, const char* s, const char* g) {
    SetDlgItemText(fenster, IDT_NR, nr);
    SetDlgItemText(fenster, IDT_TEXT, t);
    SetDlgItemText(fenster, IDT_ZEILE, z);
    SetDlgItemText(fenster, IDT_SPALTE, s);
    SetDlgItemText(fenster, IDT_GROESSE, g);
  }
};

// The number is the key: saving 7 a second time replaces its record, and the lists are ordered by
// number, so 3 stands before 7 although it was entered later.
TEST_F(Texte, SaveInsertsOrReplacesAndDeleteRemoves) {
  eingabe("7", "Probe", "2,5", "10", "1");
  itZeileSichern(fenster, &tabelle);
  eingabe("3", "Datum", "1", "1", "1.25");
  itZeileSichern(fenster, &tabelle);
  EXPECT_EQ(zeilenVon(IDT_L_NR), (std::vector<std::string>{"3", "7"}));
  EXPECT_EQ(zeilenVon(IDT_L_ZEILE), (std::vector<std::string>{" 1.00", " 2.50"}));
  EXPECT_EQ(zeilenVon(IDT_L_GROESSE), (std::vector<std::string>{" 1.25", " 1.00"}));
  eingabe("7", "Probe neu", "3", "10", "1");
  itZeileSichern(fenster, &tabelle);
  EXPECT_EQ(zeilenVon(IDT_L_TEXT), (std::vector<std::string>{"Datum", "Probe neu"}));
  // Choosing a row puts it into the entry fields.
  SendDlgItemMessage(fenster, IDT_L_NR, LB_SETCURSEL, 0, 0);
  itAuswahlZeile(fenster, &tabelle);
  EXPECT_EQ(textVon(IDT_TEXT), "Datum");
  // The field takes the list's text as it is, with its leading blank.
  EXPECT_EQ(textVon(IDT_GROESSE), " 1.25");
  // The number to delete comes from the entry field, which the choice of row 0 changed from 7 to
  // 3.
  itZeileLoeschen(fenster, &tabelle);
  EXPECT_EQ(zeilenVon(IDT_L_NR), (std::vector<std::string>{"7"}));
  EXPECT_TRUE(boxen().empty());
  // A number that is not stored: said in words, nothing deleted.
  eingabe("3", "", "1", "1", "1");
  itZeileLoeschen(fenster, &tabelle);
  ASSERT_EQ(boxen().size(), 1u);
  EXPECT_EQ(boxen()[0].text, "Ein Text mit der Nummer 3 ist nicht gespeichert.");
  EXPECT_EQ(zeilenVon(IDT_L_NR), (std::vector<std::string>{"7"}));
}

}  // namespace
}  // namespace drucktest
