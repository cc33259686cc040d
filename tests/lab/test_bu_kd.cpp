// Customers, orders and analyses (dialogs 5000 and 5100), result entry
// (5200) and the work lists (5500), driven by the scripted user on a
// scratch installation.
#include "lab/bu_arbl.h"
#include "lab/bu_kd.h"

#include "db/qv_db.h"
#include "lab/terrix.h"
#include "plandata/records.h"
#include "platform/dos/dos.h"
#include "platform/gdi/recording.h"
#include "platform/rm/btrcall.h"
#include "platform/win/model.h"
#include "platform/win/resource.h"
#include "tests/support/installation.h"
#include "tests/support/scripted_user.h"
#include "tool/feldtext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qvwin::Dialog;

// Yields four digits for i from 0 to 8999 (0 gives "1000", 119 gives "1119"), so the text order of
// the farm numbers equals their numeric order and page borders can be calculated.
std::string nr4(int i) { return std::to_string(1000 + i); }

// Fixture that gives each test its own scratch installation, opened record files and three soil
// types. The small builders write records straight through BTRV, past the dialogs, so that a
// dialog starts from a known state; the readers go to the files in the same way, so that what a
// dialog stored is checked independently of what it displays. The runners open a dialog, play a
// script in it and return once it is closed.
class BuDialoge : public ::testing::Test {
 protected:
  // Builds the installation before anything is opened in it. A failed ASSERT here ends the set-up
  // at once, and GoogleTest then skips the test body, so the tests may use the file handles
  // without checking them.
  void SetUp() override {
    root = qvtest::installationAnlegen("bukd_");
    spM = btrFMarg{nullptr, nullptr, initBtrvSpeicher1(2000), 3};
    textInFeld(datPfad, "dat\\");
    // Done before as well as after each test, so that a test does not depend on which files its
    // predecessor had opened.
    buDateienVergessen();
    terrixDateienVergessen();
    hInst = qvModuleInstance("BUTEST");
    terrixRessourcen(hInst);
    ASSERT_NE(openDbBuKd(0), nullptr);
    ASSERT_NE(openDbBuAu(0), nullptr);
    ASSERT_NE(openDbBuAl(0), nullptr);
    ASSERT_NE(terrixOeffne(0, QVDB_BODART), nullptr);
    std::int16_t baNr = 0;
    // The file holds exactly the keys "Ls", "S" and "T", numbered 1 to 3. The refusal tests rely
    // on this: "Xy", "LS" and "ls" must stay absent.
    for (const char* ba : {"Ls", "S", "T"}) {
      baRecordTyp b{};
      b.baNr = ++baNr;
      textInFeld(b.baKey, ba);
      textInFeld(b.baName, std::string("Boden ") + ba);
      einfuegen(baF, b);
    }
  }
  void TearDown() override {
    // The pool is closed while spM still holds its pointer; only then is spM cleared. The
    // directory goes last, when the files in it are no longer in use, because an open file can
    // block its removal.
    qvtest::poolSchliessen(spM, spM.lpsp1);
    spM = btrFMarg{};
    buDateienVergessen();
    terrixDateienVergessen();
    qvwin::resetModel();
    hInst = 0;
    fs::remove_all(root);
  }
  // The record comes by value because BTRV takes a pointer it can write through, and the caller's
  // copy must stay as it was. The function returns void because ASSERT_EQ needs that; a failure
  // leaves this helper only and the test runs on, marked as failed.
  template <typename Satz>
  void einfuegen(LPBTR f, Satz s) {
    char k[256] = {};
    // The data buffer length is both input and output of a Btrieve call, so it is set anew for the
    // record type before the insert.
    f->DBufLen = sizeof s;
    ASSERT_EQ(BTRV(B_INSERT, f, &s, k, 0), 0);
  }
  // Derives the other search fields from the number, so that a test can predict each list: "4711"
  // gives the name "Name 4711", the postcode "14711" and the place "Ort 4711". An explicit name
  // replaces the derived one.
  void kunde(const std::string& bnr, const std::string& name = "", std::int16_t ring = 0) {
    buKdRecordTyp k{};
    textInFeld(k.buKdBnr, bnr);
    textInFeld(k.buKdName, name.empty() ? "Name " + bnr : name);
    textInFeld(k.buKdPlz, "1" + bnr.substr(0, 4));
    textInFeld(k.buKdOrt, "Ort " + bnr);
    k.buKdRing = ring;
    einfuegen(buKdF, k);
  }
  // Writes an order without the dialog's checks: the customer need not exist, and pn must be a
  // readable date because its result is taken unchecked.
  void auftrag(const std::string& bnr, const char* pn, std::int16_t status = 0) {
    buAuRecordTyp a{};
    textInFeld(a.buAuBnr, bnr);
    a.buAuPn = buDatumAusText(pn).nr;
    a.buAuState = status;
    einfuegen(buAuF, a);
  }
  // Pads the serial to five digits, so 5 becomes "96-03-00005", and lets the program's own parser
  // turn the text into the stored number. The text has 11 characters and fits the buffer with its
  // terminator.
  static std::uint32_t alNr(int serie) {
    char t[16];
    std::snprintf(t, sizeof t, "96-03-%05d", serie);
    return buAlyNrAusText(t).nr;
  }
  // art is a bit mask of the analysis groups: bit n asks for group n, so 0b11 means groups 0 and
  // 1. A status of 1 marks a finished analysis. The result fields stay zero, which the program
  // treats as not yet entered.
  void analyse(const std::string& bnr, const char* pn, int serie, std::int16_t art,
               std::int16_t status = 0) {
    buAlRecordTyp al{};
    textInFeld(al.buAlBnr, bnr);
    al.buAlPn = buDatumAusText(pn).nr;
    al.buAlNr = alNr(serie);
    al.alyArt = art;
    al.status = status;
    einfuegen(buAlF, al);
  }
  // Reads the file in the order of key 0 until the first nonzero status. Tests that index into the
  // result, such as k[0] for farm number 4711, depend on that order.
  template <typename Satz>
  std::vector<Satz> alle(LPBTR f) {
    std::vector<Satz> v;
    Satz s{};
    char k[256] = {};
    f->DBufLen = sizeof s;
    for (std::int16_t st = BTRV(B_GET_FIRST, f, &s, k, 0); st == 0; st = BTRV(B_GET_NEXT, f, &s, k, 0)) {
      v.push_back(s);
      // A read may have changed the length to that of the returned record, so the full size is
      // offered again before the next one.
      f->DBufLen = sizeof s;
    }
    return v;
  }
  // Looks the analysis up by its number through key 1, whose key buffer holds the raw bytes of the
  // number and not its text. A hit also makes the record current, which a following B_UPDATE
  // needs. On a miss the result is false and al must not be used.
  bool analyseLesen(int serie, buAlRecordTyp& al) {
    std::uint32_t nr = alNr(serie);
    char k[256] = {};
    std::memcpy(k, &nr, sizeof nr);
    buAlF->DBufLen = sizeof al;
    return BTRV(B_GET_EQUAL, buAlF, &al, k, 1) == 0;
  }
  // Joins the logged boxes in the order of their appearance, one "[caption] text" entry each.
  // Comparing the whole string therefore also proves that no further box came up; elsewhere it
  // serves as the failure message.
  static std::string boxen() {
    std::string t;
    for (const qvwin::BoxEntry& b : qvwin::boxLog()) t += "[" + b.caption + "] " + b.text + "\n";
    return t;
  }
  // Runs h inside the customer dialog and then clicks 5040 to close it. The script has to be
  // registered before aufrufDialog, which opens the dialog. An ASSERT that fails in h returns from
  // h only, so the closing click still happens and the test does not hang.
  void kunden(qvwin::ScriptedUser& user, std::function<void(Dialog&)> h) {
    user.onDialog(5000, [h](Dialog& d) {
      h(d);
      d.click(5040);
    });
    aufrufDialog(0, 5000, BU_KDMSGPROC);
    // Zero pending scripts proves that each registered dialog really opened, including the
    // analysis dialogs that h registered while this one was running.
    EXPECT_EQ(user.pendingDialogs(), 0u);
  }
  // The same frame for result entry, whose closing button is 5137. Files are best checked after
  // the return, when the dialog has finished its work.
  void ergebnisse(qvwin::ScriptedUser& user, std::function<void(Dialog&)> h) {
    user.onDialog(5200, [h](Dialog& d) {
      h(d);
      d.click(5137);
    });
    aufrufDialog(0, 5200, BU_ERGMSGPROC);
    EXPECT_EQ(user.pendingDialogs(), 0u);
  }

  // Directory of the scratch installation; created in SetUp and deleted with its contents in
  // TearDown.
  fs::path root;
};

// ---- customers ----

TEST_F(BuDialoge, KundenSeitenvorwaertsZurueckErsteLetzteUndSuche) {
  // The names run against the numbers: customer 1000 is "Name 1119" and customer 1119 is "Name
  // 1000". A list sorted by the wrong key would therefore show at once.
  for (int i = 0; i < 120; ++i) kunde(nr4(i), "Name " + nr4(119 - i));
  qvwin::ScriptedUser user;
  kunden(user, [&](Dialog& d) {
    EXPECT_EQ(d.caption(), "Bodenuntersuchung Kunde");
    auto erste = [&] { return d.row(5006, 0); };
    auto letzte = [&] { return d.row(5006, d.count(5006) - 1); };
    // A full page has 51 rows, 1000 to 1050. As neighbouring pages share one customer, each page
    // forward advances by 50.
    ASSERT_EQ(d.count(5006), BU_KD_ZEILEN);
    EXPECT_EQ(erste(), "1000");
    EXPECT_EQ(letzte(), "1050");
    // Forward: the last customer of the old page comes again as the first row.
    d.click(5055);
    EXPECT_EQ(erste(), "1050");
    EXPECT_EQ(letzte(), "1100");
    d.click(5055);
    EXPECT_EQ(erste(), "1100");
    // The third page starts at 1100 and ends with the last customer, 1119, which leaves 20 rows.
    EXPECT_EQ(d.count(5006), 20);
    // Back: the first row becomes the last one.
    d.click(5029);
    EXPECT_EQ(erste(), "1050");
    EXPECT_EQ(letzte(), "1100");
    // The last page is filled from the end: 51 rows back from 1119 start at 1069, not at 1100 as
    // when paging forward.
    d.click(5058);
    EXPECT_EQ(erste(), "1069");
    EXPECT_EQ(letzte(), "1119");
    d.click(5057);
    EXPECT_EQ(erste(), "1000");
    // Every list holds the same customers, row by row.
    for (int id : {5045, 5010, 5053, 5011, 5052}) EXPECT_EQ(d.count(id), BU_KD_ZEILEN) << id;
    EXPECT_EQ(d.row(5010, 0), "Name 1119");
    // The searches by farm number, name, postcode and place.
    d.type(5022, "1077");
    d.click(5012);
    EXPECT_EQ(erste(), "1077");
    d.type(5023, "Name 1110");
    d.click(5025);
    EXPECT_EQ(d.row(5010, 0), "Name 1110");
    // "Name 1110" belongs to i = 9, because 119 - 9 = 110, so its farm number is 1009. The number
    // list has to follow the name search.
    EXPECT_EQ(erste(), "1009");
    d.type(5049, "Ort 1115");
    d.click(5027);
    EXPECT_EQ(erste(), "1115");
    // The beginning of a postcode is enough. The postcodes run from "11000" to "11119", and the
    // search stops at the first one from "11" on.
    d.type(5048, "11");
    d.click(5026);
    EXPECT_EQ(d.row(5011, 0), "11000");
    // A row chosen in any list shows that customer.
    d.pick(5052, 3);
    EXPECT_EQ(d.selection(5006), 3);
    EXPECT_EQ(d.text(5022), d.row(5006, 3));
    EXPECT_EQ(d.text(5023), d.row(5010, 3));
  });
  EXPECT_TRUE(qvwin::boxLog().empty()) << boxen();
}

TEST_F(BuDialoge, KundeSichernUndFalscheEingaben) {
  kunde("4711", "Alt");
  struct Fall {
    const char* name;
    int feld;
    const char* eingabe;
    const char* meldung;
  };
  // Each case spoils one field of an otherwise valid customer. Text that is no number gets a
  // different message from a number outside the range or with decimals where a whole number is
  // needed.
  const Fall faelle[] = {
      {"letters as farm number", 5022, "ABC", "Ungültige Betriebsnummer"},
      {"empty farm number", 5022, "", "Ungültige Betriebsnummer"},
      {"farm number 0", 5022, "000", "Ungültige Betriebsnummer"},
      {"letters in the ring", 5028, "zwölf", "Bitte geben Sie den Ring als Zahl ein."},
      {"decimal comma in the ring", 5028, "1,5", "Bitte geben Sie den Ring als ganze Zahl von 0 bis 32767 ein."},
      {"ring out of range", 5028, "40000", "Bitte geben Sie den Ring als ganze Zahl von 0 bis 32767 ein."},
      {"negative area", 5009, "-3", "Bitte geben Sie die gesamte Fläche als Zahl von 0 bis 10000000 ein."},
      {"letters in an area", 5020, "12a", "Bitte geben Sie die Ackerfläche als Zahl ein."},
  };
  qvwin::ScriptedUser user;
  kunden(user, [&](Dialog& d) {
    for (const Fall& f : faelle) {
      SCOPED_TRACE(f.name);
      qvwin::clearLogs();
      // The valid customer is typed afresh in each round, because the wrong entry of the round
      // before is still in its edit. The faulty value then overwrites one field.
      d.type(5022, "4712");
      d.type(5023, "Neu");
      d.type(5028, "3");
      d.type(5009, "10");
      d.type(5020, "5");
      d.type(f.feld, f.eingabe);
      d.click(5059);
      ASSERT_EQ(qvwin::boxLog().size(), 1u) << boxen();
      EXPECT_EQ(qvwin::boxLog()[0].text, f.meldung);
      EXPECT_EQ(qvwin::boxLog()[0].caption, "Fehler");
      // Only 4711 may be in the file. A second record would mean that 4712 was written in spite of
      // the message.
      EXPECT_EQ(alle<buKdRecordTyp>(buKdF).size(), 1u);
    }
    // A decimal comma in an area is read; an over-long name stops at its
    // field's 20 characters in the edit itself.
    qvwin::clearLogs();
    d.type(5022, "4712");
    d.type(5023, "Ernst-August Gutsmann-Meier");
    EXPECT_EQ(d.text(5023), "Ernst-August Gutsman");
    d.type(5028, "12");
    d.type(5008, "4711");
    // Comma and point are both accepted as decimal sign, and the empty area below is not an error.
    // The values 12.5 and 8.25 are read back from the file at the end.
    d.type(5009, "12,5");
    d.type(5020, "8.25");
    d.type(5021, "");
    d.click(5059);
    EXPECT_TRUE(qvwin::boxLog().empty()) << boxen();
    // After a save the list starts at the saved customer, although 4711 sorts before it.
    EXPECT_EQ(d.row(5006, 0), "4712");
    // The existing customer is updated, not doubled.
    d.type(5022, "4711");
    d.type(5023, "Neuer Name");
    d.click(5059);
  });
  // Key 0 puts 4711 first, so k[0] is the updated customer and k[1] the new one.
  const auto k = alle<buKdRecordTyp>(buKdF);
  ASSERT_EQ(k.size(), 2u);
  EXPECT_EQ(feldText(k[0].buKdName), "Neuer Name");
  EXPECT_EQ(feldText(k[1].buKdName), "Ernst-August Gutsman");
  EXPECT_FLOAT_EQ(k[1].buKdFlGes, 12.5f);
  EXPECT_FLOAT_EQ(k[1].buKdFlA, 8.25f);
  EXPECT_EQ(k[1].buKdRing, 12);
  // EXPECT_EQ takes its arguments by reference; the unary plus hands it a promoted copy instead of
  // the record's own field.
  EXPECT_EQ(+k[1].buKdRingW, 4711);
}

// ---- orders and analyses ----

TEST_F(BuDialoge, AuftraegeSichernLoeschenUndIhreAnalysen) {
  kunde("4711", "Bauer", 7);
  qvwin::ScriptedUser user;
  kunden(user, [&](Dialog& d) {
    d.pick(5006, 0);
    EXPECT_EQ(d.text(5023), "Bauer");
    // Orders refused: no sampling date, a wrong date, an unknown customer.
    struct Fall {
      const char* bnr;
      const char* pn;
      const char* antrag;
      const char* meldung;
    };
    // An entry that does not look like a date ("" or "Mai") and a date that cannot exist (day 32,
    // month 13) give different messages. In the last case both dates pass, so only the missing
    // customer can be the reason. Exactly one box is expected each time: the first error ends the
    // save.
    for (const Fall& f : {Fall{"4711", "", "", "Ungültiges Probenahmedatum"},
                          Fall{"4711", "32.1.96", "", "Datum falsch"},
                          Fall{"4711", "15.03.96", "1.13.96", "Datum falsch"},
                          Fall{"4711", "Mai", "", "Ungültiges Probenahmedatum"},
                          Fall{"9999", "15.03.96", "", "Betriebsnummer nicht vorhanden"}}) {
      SCOPED_TRACE(std::string(f.bnr) + " " + f.pn);
      qvwin::clearLogs();
      d.type(5022, f.bnr);
      d.type(5033, f.pn);
      d.type(5031, f.antrag);
      d.click(5030);
      ASSERT_EQ(qvwin::boxLog().size(), 1u) << boxen();
      EXPECT_EQ(qvwin::boxLog()[0].text, f.meldung);
      EXPECT_TRUE(alle<buAuRecordTyp>(buAuF).empty());
    }
    qvwin::clearLogs();
    d.type(5022, "4711");
    d.type(5033, "15.03.96");
    d.type(5031, "");
    d.click(5030);
    EXPECT_TRUE(qvwin::boxLog().empty()) << boxen();
    ASSERT_EQ(d.rows(5036), (std::vector<std::string>{"15.03.96"}));
    // No application date shows empty; an empty target follows the ring.
    EXPECT_EQ(d.row(5035, 0), "");
    EXPECT_EQ(d.row(5044, 0), "LKP");
    // Re-saving the chosen order keeps it without an application date.
    d.pick(5047, 0);
    EXPECT_EQ(d.text(5033), "15.03.96");
    d.click(5030);
    EXPECT_TRUE(qvwin::boxLog().empty()) << boxen();

    // Its analyses: number 1 and 2 saved, the finished question answered
    // with Yes.
    user.onDialog(5100, [&](Dialog& a) {
      EXPECT_EQ(a.caption(), "Bodenuntersuchung Analysen");
      EXPECT_EQ(a.text(5112), "");  // none yet
      // Refused are an empty number, one with 13 in its middle part and one with serial 0.
      for (const auto& [nr, fehler] : {std::pair{"", "Probennummer falsch"},
                                       {"96-13-00001", "Probennummer falsch"},
                                       {"96-03-00000", "Probennummer falsch"}}) {
        qvwin::clearLogs();
        a.type(5112, nr);
        a.click(5139);
        ASSERT_EQ(qvwin::boxLog().size(), 1u) << boxen();
        EXPECT_EQ(qvwin::boxLog()[0].text, fehler);
      }
      qvwin::clearLogs();
      a.type(5112, "96-03-00001");
      a.type(5118, "fünfzig");
      a.click(5139);
      ASSERT_EQ(qvwin::boxLog().size(), 1u);
      EXPECT_EQ(qvwin::boxLog()[0].text, "Bitte geben Sie den Ertrag als Zahl ein.");
      // 40000 is a number but exceeds the 16-bit range of the yield, so the second message differs
      // from the first. The log is not cleared in between, which is why the new box has index 1.
      a.type(5118, "40000");
      a.click(5139);
      EXPECT_EQ(qvwin::boxLog()[1].text, "Bitte geben Sie den Ertrag als ganze Zahl von -32768 bis 32767 ein.");
      EXPECT_TRUE(alle<buAlRecordTyp>(buAlF).empty());
      qvwin::clearLogs();
      a.type(5118, "500");
      a.type(5140, "Am Bach");
      a.type(5115, "12,5");
      a.pick(5125, "Uebrige");
      a.click(5144);
      a.click(5124);  // group 0
      a.click(5126);  // group 1
      // The edit 5113 and the group boxes mirror each other: two clicks produce the digits "01",
      // and typing "0" further down clears the box of group 1 again.
      EXPECT_EQ(a.text(5113), "01");
      a.click(5139);
      EXPECT_TRUE(qvwin::boxLog().empty()) << boxen();
      // Saving n proposes n + 1.
      EXPECT_EQ(a.text(5112), "96-03-00002");
      a.type(5113, "0");
      EXPECT_TRUE(a.checked(5124));
      EXPECT_FALSE(a.checked(5126));
      a.click(5139);
      EXPECT_EQ(a.rows(5122), (std::vector<std::string>{"96-03-00001", "96-03-00002"}));
      EXPECT_EQ(a.rows(5123), (std::vector<std::string>{"01", "0"}));
      // n + 1 exists: it is shown at once.
      a.type(5112, "96-03-00000");
      a.pick(5122, 0);
      EXPECT_EQ(a.text(5140), "Am Bach");
      a.click(5139);
      EXPECT_EQ(a.text(5112), "96-03-00002");
      // Analysis 2 was saved with group 0 alone. Its groups and its list row prove that the
      // existing record was loaded, not just its number proposed.
      EXPECT_EQ(a.text(5113), "0");
      EXPECT_EQ(a.selection(5123), 1);
      qvwin::clearLogs();
      // The answer has to be queued before the click, because closing the dialog raises the
      // question at once.
      user.answerBox(IDYES);
      a.click(5137);
    });
    d.click(5039);
    EXPECT_EQ(boxen(), "[Frage] Auftrag fertig erfasst?\n");
    char erfasst[40] = {};
    // The expected text comes from the program's own status table, so the test pins the status of
    // the order and not its wording.
    buStatusStringFuerNr(0, erfasst, BU_ST_ERFASST);
    EXPECT_EQ(d.row(5047, 0), erfasst);
    // Status 20 is not asked about again.
    qvwin::clearLogs();
    d.pick(5036, 0);
    user.onDialog(5100, [&](Dialog& a) {
      // Deleting asks first; No keeps the analysis.
      a.pick(5122, 1);
      user.answerBox(IDNO);
      a.click(5147);
      EXPECT_EQ(a.count(5122), 2);
      a.click(5137);
    });
    d.click(5039);
    // The delete question is the only box in the log; the question whether the order is finished
    // would appear here as a second line.
    EXPECT_EQ(boxen(), "[Sicherheitsabfrage] Wollen Sie diese Analyse wirklich löschen?\n");
    // An order with analyses is kept.
    qvwin::clearLogs();
    d.pick(5036, 0);
    d.click(5038);
    EXPECT_EQ(boxen(), "[Nachricht] Auftrag kann nicht gelöscht werden!\nEs sind Proben vorhanden\n");
    EXPECT_EQ(d.count(5036), 1);
    // Without its analyses it is deleted.
    user.onDialog(5100, [&](Dialog& a) {
      // Row 0 is picked both times, because the remaining analysis moves up after the first
      // deletion. Each deletion needs its own queued Yes.
      for (int i = 0; i < 2; ++i) {
        a.pick(5122, 0);
        user.answerBox(IDYES);
        a.click(5147);
      }
      EXPECT_EQ(a.count(5122), 0);
      a.click(5137);
    });
    d.pick(5036, 0);
    d.click(5039);
    qvwin::clearLogs();
    d.pick(5036, 0);
    d.click(5038);
    EXPECT_TRUE(qvwin::boxLog().empty()) << boxen();
    EXPECT_EQ(d.count(5036), 0);
    // Opening an order that is not there.
    d.type(5033, "01.04.96");
    d.click(5039);
    EXPECT_EQ(boxen(), "[Fehler] Auftrag nicht vorhanden\n");
    // Deleting one says so too, not with the record manager's status.
    qvwin::clearLogs();
    d.click(5038);
    EXPECT_EQ(boxen(), "[Fehler] Auftrag nicht vorhanden\n");
  });
  EXPECT_TRUE(alle<buAuRecordTyp>(buAuF).empty());
  EXPECT_TRUE(alle<buAlRecordTyp>(buAlF).empty());
}

TEST_F(BuDialoge, AnalyseSichernBewertetFertigNeu) {
  kunde("4711");
  // With this status, closing the analyses raises no finished question, so the script needs no
  // answer and the test can demand an empty box log.
  auftrag("4711", "15.03.96", BU_ST_ERFASST);
  // A finished analysis of group 0 that now asks for Mg as well.
  buAlRecordTyp al{};
  textInFeld(al.buAlBnr, "4711");
  al.buAlPn = buDatumAusText("15.03.96").nr;
  al.buAlNr = alNr(5);
  // Group 0 alone is mask 1. Ticking group 1 adds bit 1, so the saved mask has to be 3. Because
  // the added value is still missing, the status must fall back from 1 to 0.
  al.alyArt = 1;
  al.status = 1;
  textInFeld(al.ba, "Ls");
  // The pH is stored in tenths: 65 stands for 6.5.
  al.ph = 65;
  al.phosphat = 10;
  al.werte[0] = 12;
  einfuegen(buAlF, al);
  qvwin::ScriptedUser user;
  kunden(user, [&](Dialog& d) {
    d.pick(5006, 0);
    d.pick(5036, 0);
    user.onDialog(5100, [&](Dialog& a) {
      a.pick(5122, 0);
      a.click(5126);
      a.click(5139);
      a.click(5137);
    });
    d.click(5039);
  });
  ASSERT_TRUE(analyseLesen(5, al));
  EXPECT_EQ(+al.alyArt, 3);
  EXPECT_EQ(+al.status, 0);
  EXPECT_EQ(al.ph, 65);  // the results stay
  EXPECT_TRUE(qvwin::boxLog().empty()) << boxen();
}

TEST_F(BuDialoge, ProbennummerEinesAnderenAuftragsWirdNichtUeberschrieben) {
  kunde("4711");
  auftrag("4711", "15.03.96", BU_ST_ERFASST);
  auftrag("4711", "20.04.96", BU_ST_ERFASST);
  // The analysis belongs to the order of 15.03.96, while the script opens the one of 20.04.96 in
  // row 1. Customer and number are the same, so only the order's date tells them apart.
  analyse("4711", "15.03.96", 1, 1);
  qvwin::ScriptedUser user;
  kunden(user, [&](Dialog& d) {
    d.pick(5006, 0);
    ASSERT_EQ(d.rows(5036), (std::vector<std::string>{"15.03.96", "20.04.96"}));
    // A double click opens the order's analyses like "Bearbeiten".
    user.onDialog(5100, [&](Dialog& a) {
      EXPECT_EQ(a.count(5122), 0);
      a.type(5112, "96-03-00001");
      a.type(5140, "Fremd");
      a.click(5139);
      a.click(5137);
    });
    d.doubleClick(5036, 1);
  });
  // The number belongs to the other order: one plain box says whose it is,
  // and the first analysis is untouched.
  EXPECT_EQ(boxen(), "[Fehler] Die Probennummer 96-03-00001 ist schon vergeben:\n"
                     "Auftrag vom 15.03.96, Betrieb 4711.\nAnalyse nicht gesichert.\n");
  // A single record, still with the old date and without "Fremd", shows that the refused save
  // neither moved, changed nor doubled the analysis.
  const auto al = alle<buAlRecordTyp>(buAlF);
  ASSERT_EQ(al.size(), 1u);
  EXPECT_EQ(+al[0].buAlPn, +buDatumAusText("15.03.96").nr);
  EXPECT_EQ(feldText(al[0].sbez), "");
}

// The controls that Tab visits, in its order.
std::vector<int> tabFolge(const Dialog& d) {
  std::vector<int> ids;
  // In a dialog, Tab follows the order of the child windows, so walking the children gives the tab
  // order.
  for (HWND c : qvwin::window(d.hwnd())->children) {
    const qvwin::Window* w = qvwin::window(c);
    // Tests the style bit alone, not whether the control is enabled. Edits that are disabled for
    // the chosen analysis therefore still appear in the result.
    if ((w->style & WS_TABSTOP) != 0) ids.push_back(w->id);
  }
  return ids;
}

// Tab runs through the edits of a group in reading order, then its lists,
// then its buttons: no list (whose type-ahead loads another customer or
// analysis) lies between two edits.
TEST_F(BuDialoge, TabFolgeErstDieEingabenDannDieListen) {
  kunde("4711");
  auftrag("4711", "15.03.96", BU_ST_ERFASST);
  qvwin::ScriptedUser user;
  kunden(user, [&](Dialog& d) {
    EXPECT_EQ(tabFolge(d), (std::vector<int>{
                               5022, 5054, 5023, 5004, 5048, 5049, 5028, 5008, 5009, 5020, 5021,  // customer
                               5006, 5045, 5010, 5053, 5011, 5052,                          // its lists
                               5059, 5012, 5025, 5026, 5027, 5057, 5029, 5055, 5058,        // its buttons
                               5033, 5031, 5043, 5019,                                      // order
                               5036, 5035, 5044, 5047,                                      // its lists
                               5030, 5038, 5039, 5040, 5041}));
    // The analyses of an order: both lists after the last input, before
    // the buttons.
    d.pick(5006, 0);
    user.onDialog(5100, [&](Dialog& a) {
      const std::vector<int> t = tabFolge(a);
      // An id that is not found gives t.size(). A list missing from the tab order then fails the
      // "before 5139" check, and a missing 5149 fails the "after" check.
      const auto stelle = [&](int id) { return std::find(t.begin(), t.end(), id) - t.begin(); };
      EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + 4), (std::vector<int>{5112, 5113, 5140, 5115}));
      for (int liste : {5122, 5123}) {
        SCOPED_TRACE(liste);
        EXPECT_GT(stelle(liste), stelle(5149));
        EXPECT_LT(stelle(liste), stelle(5139));
      }
      a.click(5137);
    });
    d.doubleClick(5036, 0);
  });
  ergebnisse(user, [&](Dialog& d) {
    const std::vector<int> t = tabFolge(d);
    const std::vector<int> eingaben = {5112, 5201, 5205, 5208, 5211, 5214, 5217, 5220,
                                       5223, 5226, 5229, 5232, 5235, 5238, 5204};
    // Guards the iterators below, which reach up to t.begin() + 30.
    ASSERT_GE(t.size(), eingaben.size() + 15);
    EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + 15), eingaben);
    EXPECT_EQ(std::vector<int>(t.begin() + 15, t.begin() + 30),
              (std::vector<int>{5122, 5203, 5206, 5209, 5212, 5215, 5218, 5221, 5224, 5227, 5230,
                                5233, 5236, 5239, 5202}));
  });
}

// ---- result entry ----

TEST_F(BuDialoge, ErgebnisseEingebenFelderUndFertig) {
  analyse("4711", "15.03.96", 1, 0b11);  // groups 0 and 1
  analyse("4711", "15.03.96", 2, 0b1);   // group 0
  analyse("4711", "15.03.96", 3, 0b1, 1);  // finished
  qvwin::ScriptedUser user;
  ergebnisse(user, [&](Dialog& d) {
    EXPECT_EQ(d.caption(), "Bodenuntersuchung Ergebnisse");
    // While 5257 is checked, only the edits of the groups the analysis asks for are enabled; while
    // 5240 is checked, only unfinished analyses are listed. The clicks below switch both off.
    EXPECT_TRUE(d.checked(5257));
    EXPECT_TRUE(d.checked(5240));
    EXPECT_TRUE(d.checked(5259));
    // Only the unfinished ones.
    EXPECT_EQ(d.rows(5122), (std::vector<std::string>{"96-03-00001", "96-03-00002"}));
    // Type 0 only enables soil type, pH, P2O5, K2O and free lime.
    d.pick(5209, 1);
    EXPECT_EQ(d.text(5112), "96-03-00002");
    for (int id : {5201, 5205, 5208, 5211, 5204}) EXPECT_TRUE(d.enabled(id)) << id;
    for (int id : {5214, 5217, 5220, 5223, 5226, 5229, 5232, 5235, 5238}) EXPECT_FALSE(d.enabled(id)) << id;
    // A first field chosen: the fields before it stay off.
    d.click(5244);
    EXPECT_FALSE(d.enabled(5205));
    EXPECT_TRUE(d.enabled(5208));
    d.click(5257);  // every field
    EXPECT_TRUE(d.enabled(5238));
    d.click(5257);
    // Moves the first field back to the start; otherwise the edits before 5208 would stay off and
    // could not be filled below.
    d.click(5242);

    // Analysis 1: pH 6.55, Mg 0: it stays unfinished.
    d.pick(5122, 0);
    d.type(5201, "Ls");
    // Only tenths are kept and the rest is dropped: 6.55 is stored as 65 and shown as "6.5", not
    // rounded up to 6.6.
    d.type(5205, "6.55");
    d.type(5208, "12,5");
    d.type(5211, "20");
    // A zero counts as not yet entered. Mg therefore keeps the analysis open although the other
    // values are complete.
    d.type(5214, "0");
    // With several signs the last one counts: "+ -" is stored as '-'.
    d.type(5204, "+ -");
    d.click(5139);
    EXPECT_TRUE(qvwin::boxLog().empty()) << boxen();
    EXPECT_EQ(d.row(5206, 0), "6.5");
    EXPECT_EQ(d.row(5209, 0), "12.5");
    EXPECT_EQ(d.row(5202, 0), "-");
    // After saving, the next analysis is chosen and the focus is on the list.
    EXPECT_EQ(d.selection(5122), 1);
    EXPECT_TRUE(d.focused(5122));
    // Analysis 2 finished: it leaves the page, which starts at it.
    d.type(5201, "S");
    d.type(5205, "7");
    d.type(5208, "9");
    d.type(5211, "11");
    d.type(5204, "+");
    d.click(5139);
    // The list is refilled from 00002 onwards. That one has just been finished and 00003 already
    // was, so nothing unfinished is left to show until the first page is called.
    EXPECT_EQ(d.count(5122), 0);
    d.click(5261);
    EXPECT_EQ(d.rows(5122), (std::vector<std::string>{"96-03-00001"}));
    // With finished ones shown, it is back.
    d.click(5240);
    EXPECT_EQ(d.count(5122), 3);
  });
  buAlRecordTyp al{};
  ASSERT_TRUE(analyseLesen(1, al));
  EXPECT_EQ(al.ph, 65);
  EXPECT_FLOAT_EQ(al.phosphat, 12.5f);
  EXPECT_EQ(al.frKalk, '-');
  EXPECT_EQ(+al.status, 0);
  ASSERT_TRUE(analyseLesen(2, al));
  EXPECT_EQ(+al.status, 1);
  EXPECT_EQ(al.frKalk, '+');
  EXPECT_EQ(feldText(al.ba), "S");
  // The work lists count analysis 1 once, under Mg.
  buArblTyp a;
  ASSERT_TRUE(buArblErmittelnAnz(0, a));
  // Index 4 is Mg in the work lists, after soil type, pH, P2O5 and K2O. The record's werte array
  // counts differently: there Mg is werte[1]. Analysis 2 is finished and thus counted nowhere.
  for (int v = 0; v < BU_ARBL_WERTE; ++v) EXPECT_EQ(a.anzahl[v], v == 4 ? 1 : 0) << v;
}

TEST_F(BuDialoge, ErgebnisseFalscheEingabenSpeichernNichts) {
  // All ten groups are requested. The few values entered below cannot complete the analysis, so it
  // stays in the list of unfinished ones and can be picked again after the save.
  analyse("4711", "15.03.96", 1, 0b1111111111);
  buAlRecordTyp vorher{};
  ASSERT_TRUE(analyseLesen(1, vorher));
  struct Fall {
    const char* name;
    int feld;
    const char* eingabe;
    const char* meldung;
  };
  const Fall faelle[] = {
      {"unknown number", 5112, "96-03-00009", "Probennummer ist nicht vorhanden\nDaten wurden nicht gesichert"},
      {"empty number", 5112, "", "Probennummer ist nicht vorhanden\nDaten wurden nicht gesichert"},
      {"unknown soil type", 5201, "Xy", "Falsche Bodenart!!!\nAnalyse nicht gesichert!!!"},
      {"letters in the pH", 5205, "sauer", "Bitte geben Sie den pH-Wert als Zahl ein."},
      {"pH out of range", 5205, "15", "Bitte geben Sie den pH-Wert als Zahl von 0 bis 14 ein."},
      {"negative Mg", 5214, "-1", "Bitte geben Sie den Wert Mg als Zahl von 0 bis 99999 ein."},
      {"two commas in Zn", 5226, "1,2,3", "Bitte geben Sie den Wert Zn als Zahl ein."},
  };
  qvwin::ScriptedUser user;
  ergebnisse(user, [&](Dialog& d) {
    d.click(5257);  // every field
    for (const Fall& f : faelle) {
      SCOPED_TRACE(f.name);
      qvwin::clearLogs();
      // Picking again reloads the stored values and so removes the wrong entry of the previous
      // case.
      d.pick(5122, 0);
      // These two values are valid and differ from the stored zeros. If the save wrote fields
      // before finding the error, the comparison of the whole record would show it.
      d.type(5205, "6");
      d.type(5214, "3,5");
      d.type(f.feld, f.eingabe);
      d.click(5139);
      ASSERT_EQ(qvwin::boxLog().size(), 1u) << boxen();
      EXPECT_EQ(qvwin::boxLog()[0].text, f.meldung);
      EXPECT_EQ(qvwin::boxLog()[0].caption, "Fehler");
      buAlRecordTyp nachher{};
      ASSERT_TRUE(analyseLesen(1, nachher));
      EXPECT_EQ(std::memcmp(&vorher, &nachher, sizeof vorher), 0);
    }
    // A decimal comma is read.
    qvwin::clearLogs();
    // The soil type is left empty, which a save accepts; a wrong key is refused.
    d.pick(5122, 0);
    d.type(5205, "6,5");
    d.type(5214, "3,5");
    d.type(5223, "0,45");
    d.click(5139);
    EXPECT_TRUE(qvwin::boxLog().empty()) << boxen();
    // Choosing it again and saving keeps B as it was, not the list's 0.5.
    d.pick(5122, 0);
    EXPECT_EQ(d.text(5223), "0.45");
    d.click(5139);
  });
  buAlRecordTyp al{};
  ASSERT_TRUE(analyseLesen(1, al));
  EXPECT_EQ(al.ph, 65);
  EXPECT_FLOAT_EQ(al.werte[1], 3.5f);
  EXPECT_FLOAT_EQ(al.werte[4], 0.45f);
}

// The free-lime edit takes a plus or a minus sign only: any other text is
// refused with the field named and the focus on it, and nothing is written.
TEST_F(BuDialoge, ErgebnisseFreierKalkNurPlusOderMinus) {
  analyse("4711", "15.03.96", 1, 0b1);
  buAlRecordTyp vorher{};
  ASSERT_TRUE(analyseLesen(1, vorher));
  // Covers text without a sign, a sign followed by another character, and "±", which is neither of
  // the two. "- -x" shows that a valid beginning is not enough.
  const char* const falsch[] = {"abc", "ja", "+a", "0", "- -x", "±"};
  qvwin::ScriptedUser user;
  ergebnisse(user, [&](Dialog& d) {
    for (const char* t : falsch) {
      SCOPED_TRACE(t);
      qvwin::clearLogs();
      d.pick(5122, 0);
      d.type(5205, "6");
      d.type(5204, t);
      d.click(5139);
      ASSERT_EQ(qvwin::boxLog().size(), 1u) << boxen();
      EXPECT_EQ(qvwin::boxLog()[0].text, "Bitte geben Sie bei fr.Kalk + oder - ein.\nAnalyse nicht gesichert!!!");
      EXPECT_EQ(qvwin::boxLog()[0].caption, "Fehler");
      EXPECT_TRUE(d.focused(5204));
      buAlRecordTyp nachher{};
      ASSERT_TRUE(analyseLesen(1, nachher));
      EXPECT_EQ(std::memcmp(&vorher, &nachher, sizeof vorher), 0);
    }
    // A sign with blanks around it is taken.
    qvwin::clearLogs();
    d.pick(5122, 0);
    d.type(5204, " + ");
    d.click(5139);
    EXPECT_TRUE(qvwin::boxLog().empty()) << boxen();
  });
  buAlRecordTyp al{};
  ASSERT_TRUE(analyseLesen(1, al));
  EXPECT_EQ(al.frKalk, '+');
}

TEST_F(BuDialoge, ErgebnisseSeitenweise) {
  // Even numbers are finished, which leaves the 15 odd ones from 1 to 29 for the list of
  // unfinished analyses.
  for (int i = 1; i <= 30; ++i) analyse("4711", "15.03.96", i, 1, i % 2 == 0 ? 1 : 0);
  qvwin::ScriptedUser user;
  ergebnisse(user, [&](Dialog& d) {
    auto erste = [&] { return d.row(5122, 0); };
    auto letzte = [&] { return d.row(5122, d.count(5122) - 1); };
    // Unfinished only: 1, 3, ... 29.
    EXPECT_EQ(d.count(5122), BU_ERG_ZEILEN);
    EXPECT_EQ(erste(), "96-03-00001");
    EXPECT_EQ(letzte(), "96-03-00021");
    d.click(5263);
    EXPECT_EQ(erste(), "96-03-00021");
    EXPECT_EQ(letzte(), "96-03-00029");
    d.click(5262);
    EXPECT_EQ(letzte(), "96-03-00021");
    EXPECT_EQ(erste(), "96-03-00001");
    d.click(5264);
    EXPECT_EQ(letzte(), "96-03-00029");
    EXPECT_EQ(erste(), "96-03-00009");
    d.click(5240);  // all: from the first row
    EXPECT_EQ(erste(), "96-03-00009");
    EXPECT_EQ(d.row(5122, 1), "96-03-00010");
    d.click(5261);
    EXPECT_EQ(erste(), "96-03-00001");
    // With finished analyses included, the numbers are consecutive and the last 11 are 20 to 30.
    d.click(5264);
    EXPECT_EQ(erste(), "96-03-00020");
    d.type(5112, "96-03-00017");
    d.click(5256);
    EXPECT_EQ(erste(), "96-03-00017");
    d.type(5112, "");
    d.pick(5122, 2);
    // With an empty search number, the search starts at the chosen row. The page began at 17, so
    // row 2 is 19.
    d.type(5112, "");
    d.click(5256);
    EXPECT_EQ(erste(), "96-03-00019");
  });
}

// Values typed for one analysis never land on another: every refill of the
// lists leaves nothing chosen, and a save needs the chosen analysis.
TEST_F(BuDialoge, ErgebnisseNurFuerDieGewaehlteAnalyse) {
  analyse("4711", "15.03.96", 3, 1);
  analyse("4711", "15.03.96", 5, 1);
  buAlRecordTyp vorher{};
  ASSERT_TRUE(analyseLesen(3, vorher));
  // Has to outlive the table below, which keeps only the pointer from c_str().
  const std::string keine = "Keine Analyse gewählt\nBitte wählen Sie die Analyse in der Liste\n"
                            "Daten wurden nicht gesichert";
  struct Fall {
    const char* name;
    std::function<void(Dialog&)> danach;  // after 00005 was chosen and typed into
    const char* meldung;
  };
  // The cases separate three states: no number at all, an existing number with nothing chosen, and
  // a number that contradicts the chosen analysis. In each, a save guided by the number alone
  // could write the values of 00005 to 00003.
  const Fall faelle[] = {
      {"searched for 00003, then saved",
       [](Dialog& d) {
         d.type(5112, "96-03-00003");
         d.click(5256);
         EXPECT_EQ(d.selection(5122), -1);
         EXPECT_EQ(d.text(5112), "");
         EXPECT_EQ(d.text(5205), "");
         EXPECT_EQ(d.text(5208), "");
       },
       "Probennummer ist nicht vorhanden\nDaten wurden nicht gesichert"},
      {"searched, then 00003 typed again",
       [](Dialog& d) {
         d.type(5112, "96-03-00003");
         d.click(5256);
         d.type(5112, "96-03-00003");
         d.type(5205, "7");
       },
       keine.c_str()},
      {"paged, then 00003 typed",
       [](Dialog& d) {
         // Jumping to the last page refills the list, which also drops the choice, even though the
         // same two analyses are shown.
         d.click(5264);
         d.type(5112, "96-03-00003");
         d.type(5205, "7");
       },
       keine.c_str()},
      {"00003 typed over the chosen 00005",
       [](Dialog& d) { d.type(5112, "96-03-00003"); },
       "Die Probennummer gehört nicht zur gewählten Analyse\nDaten wurden nicht gesichert"},
  };
  qvwin::ScriptedUser user;
  ergebnisse(user, [&](Dialog& d) {
    for (const Fall& f : faelle) {
      SCOPED_TRACE(f.name);
      // Back to the first page, since the case before may have left the list starting elsewhere.
      // Row 1 is then 00005 again.
      d.click(5261);
      d.pick(5122, 1);
      ASSERT_EQ(d.text(5112), "96-03-00005");
      d.type(5201, "S");
      d.type(5205, "6.5");
      d.type(5208, "12");
      d.type(5211, "20");
      f.danach(d);
      qvwin::clearLogs();
      d.click(5139);
      ASSERT_EQ(qvwin::boxLog().size(), 1u) << boxen();
      EXPECT_EQ(qvwin::boxLog()[0].text, f.meldung);
      buAlRecordTyp nachher{};
      ASSERT_TRUE(analyseLesen(3, nachher));
      EXPECT_EQ(std::memcmp(&vorher, &nachher, sizeof vorher), 0);
    }
    // Chosen again, the same values are saved to 00005.
    qvwin::clearLogs();
    d.click(5261);
    d.pick(5122, 1);
    d.type(5205, "6.5");
    d.click(5139);
    EXPECT_TRUE(qvwin::boxLog().empty()) << boxen();
  });
  buAlRecordTyp al{};
  ASSERT_TRUE(analyseLesen(5, al));
  EXPECT_EQ(al.ph, 65);
  ASSERT_TRUE(analyseLesen(3, al));
  EXPECT_EQ(al.ph, 0);
}

// A stored soil type is shown exactly as stored, also one that the soil
// file does not hold (the file has "Ls"); saving takes only a key of the
// file, so "LS" and "ls" are refused until "Ls" is chosen.
TEST_F(BuDialoge, ErgebnisseZeigenDieGespeicherteBodenartUndSichernNurSchluessel) {
  for (int i = 1; i <= 3; ++i) analyse("4711", "15.03.96", i, 1);
  const char* const gespeichert[] = {"LS", "ls", "Ls"};
  buAlRecordTyp vorher[3]{};
  // The odd spellings are written directly to the file, because the dialog would refuse them.
  for (int i = 0; i < 3; ++i) {
    buAlRecordTyp al{};
    ASSERT_TRUE(analyseLesen(i + 1, al));
    textInFeld(al.ba, gespeichert[i]);
    char k[256] = {};
    std::memcpy(k, &al.buAlNr, sizeof al.buAlNr);
    buAlF->DBufLen = sizeof al;
    // Updates the record that analyseLesen has just made current, so no other read on this file
    // may come in between. The state is read back afterwards to serve as the reference.
    ASSERT_EQ(BTRV(B_UPDATE, buAlF, &al, k, 1), 0);
    ASSERT_TRUE(analyseLesen(i + 1, vorher[i]));
  }
  qvwin::ScriptedUser user;
  ergebnisse(user, [&](Dialog& d) {
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(gespeichert[i]);
      d.click(5261);
      d.pick(5122, i);
      EXPECT_EQ(d.text(5201), gespeichert[i]);
      // Only the pH is changed. The save is still refused for "LS" and "ls", because the displayed
      // soil type is checked as well, not just a newly typed one.
      d.type(5205, "6");
      qvwin::clearLogs();
      d.click(5139);
      if (i < 2) {
        ASSERT_EQ(qvwin::boxLog().size(), 1u) << boxen();
        EXPECT_EQ(qvwin::boxLog()[0].text, "Falsche Bodenart!!!\nAnalyse nicht gesichert!!!");
      } else {
        EXPECT_TRUE(qvwin::boxLog().empty()) << boxen();
      }
    }
    // "Ls" chosen for the first one: saved.
    d.click(5261);
    d.pick(5122, 0);
    d.pick(5201, "Ls");
    d.type(5205, "6");
    qvwin::clearLogs();
    d.click(5139);
    EXPECT_TRUE(qvwin::boxLog().empty()) << boxen();
  });
  buAlRecordTyp al{};
  ASSERT_TRUE(analyseLesen(2, al));
  // Record 2 was never corrected and has to be identical to the last byte; records 1 and 3 were
  // saved with "Ls" and the pH 6, stored as 60.
  EXPECT_EQ(std::memcmp(&al, &vorher[1], sizeof al), 0);
  for (int i : {1, 3}) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(analyseLesen(i, al));
    EXPECT_EQ(feldText(al.ba), "Ls");
    EXPECT_EQ(al.ph, 60);
  }
}

// ---- work lists ----

TEST_F(BuDialoge, ArbeitslistenZaehlenUndDrucken) {
  // Names the default printer in the usual form of device, driver and port. The stream is a
  // temporary, so the file is closed and complete at the end of the statement, before the dialog
  // needs it.
  std::ofstream(root / "win.ini") << "[windows]\ndevice=Aufzeichnung,REC,NUL:\n";
  gdi::clearRecordedJobs();
  analyse("4711", "15.03.96", 1, 0b11);
  analyse("4711", "10.03.96", 2, 0b10);
  for (int i = 3; i <= 80; ++i) analyse("4712", "20.04.96", i, 0b10);
  // Older than all the others and asking for both groups: if it were counted, the totals and the
  // oldest dates would both be wrong.
  analyse("4712", "01.01.96", 99, 0b11, 1);  // finished: not counted
  qvwin::ScriptedUser user;
  user.onDialog(5500, [&](Dialog& d) {
    EXPECT_EQ(d.caption(), "Arbeitslisten");
    EXPECT_EQ(d.text(5546), "Stückzahl");
    EXPECT_EQ(d.text(5547), "Ältester");
    EXPECT_FALSE(d.enabled(5514));  // help
    d.click(5532);
    // Only analysis 1 asks for group 0, so the soil type is missing once. Mg is missing in all 80
    // unfinished ones, and the oldest of them is number 2.
    EXPECT_EQ(d.text(5517), "1");        // soil type
    EXPECT_EQ(d.text(5533), "15.03.96");
    EXPECT_EQ(d.text(5521), "80");       // Mg
    EXPECT_EQ(d.text(5537), "10.03.96");  // the oldest
    EXPECT_EQ(d.text(5522), "");         // Mn: none
    EXPECT_EQ(d.text(5538), "");
    // Both lists are chosen before printing, and each becomes a print job of its own, in this
    // order.
    d.click(5505);  // Mg
    d.click(5506);  // Mn
    d.click(5516);
    d.click(5515);
  });
  aufrufDialog(0, 5500, BU_ARBLMSGPROC);
  const auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].name, "Mg");
  EXPECT_EQ(jobs[1].name, "Mn");
  ASSERT_EQ(jobs[0].pages.size(), 2u);  // 80 numbers on rows 6 to 60
  ASSERT_EQ(jobs[1].pages.size(), 1u);  // only its heading
  EXPECT_TRUE(jobs[0].ended && jobs[1].ended);
  // Reduces a page to its texts in recorded order: the title, one heading line, then one text per
  // analysis.
  auto texte = [](const gdi::RecordedPage& p) {
    std::vector<std::string> t;
    for (const auto& i : p.texts()) t.push_back(i.text);
    return t;
  };
  const auto s1 = texte(jobs[0].pages[0]);
  ASSERT_GE(s1.size(), 3u);
  EXPECT_EQ(s1[0], "Arbeitsliste Mg Seite 1");
  // As wide as a printed row: the running number in 5 places, 3 blanks and the 11 characters of
  // the analysis number.
  EXPECT_EQ(s1[1].size(), 19u);
  EXPECT_EQ(s1[2], "    1   96-03-00001");
  const auto s2 = texte(jobs[0].pages[1]);
  // Every number once, the second page going on from the first.
  EXPECT_EQ(s1.size() - 2 + s2.size() - 2, 80u);
  EXPECT_EQ(s2[0], "Arbeitsliste Mg Seite 2");
  // The running number continues over the page break, and it equals the serial because the list is
  // sorted by number. Sorting by sampling date would have put number 2 first.
  EXPECT_EQ(s2.back(), "   80   96-03-00080");
  // Mn has no open analyses, and choosing it still prints a page with the title and the heading
  // line.
  EXPECT_EQ(texte(jobs[1].pages[0]).size(), 2u);
  EXPECT_EQ(texte(jobs[1].pages[0])[0], "Arbeitsliste Mn Seite 1");
  EXPECT_TRUE(qvwin::boxLog().empty()) << boxen();
}

}  // namespace
