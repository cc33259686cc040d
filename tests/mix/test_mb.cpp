// The mixing book: writing the figures of a blend,
// creating a missing book once per run, converting books of the older
// record lengths without losing an entry.
#include "tests/mix/test_druck_umgebung.h"

#include "mix/kornat.h"
#include "mix/mi_adr.h"
#include "mix/mi_erg.h"
#include "mix/mi_mb.h"
#include "mix/simplex.h"
#include "tests/db/db_helpers.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <thread>

namespace drucktest {
namespace {

using dbtest::RohDatei;
using dbtest::Seg;
using dbtest::specBlock;

// The book's name as the program passes it, a DOS path. Tests that check the file itself use root
// / "dat" / "mischbch.btr" for the same file.
constexpr const char* kBuch = "dat\\mischbch.btr";
// The copy of the old book that a conversion leaves while it works. It is gone after a success and
// still there after a failure or a kill, so its presence tells the tests how a conversion ended.
constexpr const char* kAlt = "dat\\mischbch.OLD";

// One line of a result. The same name may occur on several lines; the book is expected to add
// their amounts up.
struct Zeile {
  std::string name;
  double kgHa;
};

// Puts the state the writing code reads, which outlives a single test, back to a known start: the
// book handle, the creation counter, the result, the customer and the field text. Tests describe a
// blend with ergebnis(), let schreibenMischbuch() write it, and read the file back with
// eintraege().
class Mischbuch : public Umgebung {
 protected:
  void SetUp() override {
    Umgebung::SetUp();
    mbF = nullptr;
    // A missing book is created only once per run, and the tests of one process count as one run.
    // Without the reset a later test would find no book and get status 12.
    mbCreateZaehlerZuruecksetzen();
    erg = ergebnisTyp{};
    // The time stamp is the key under which an entry is replaced, so a fixed moment makes repeated
    // writes within a test hit the same entry, "1996.03.07  14:05:09".
    erg.zpBerechnung = {1996, 3, 7, 14, 5, 9};
    kunde = adresseTyp{};
    textInFeld(kunde.adName, "Hofgut Lindenau");
    textInFeld(kunde.adKdNr, "4711");
    std::memset(schlagStr, 0, sizeof schlagStr);
    werte = ergWerteTyp{};
  }
  void TearDown() override {
    mbF = nullptr;
    Umgebung::TearDown();
  }
  // The blend's lines and area as the results show them.
  void ergebnis(const std::vector<Zeile>& z, double flaeche = 2) {
    werte.linien.clear();
    for (const Zeile& r : z) werte.linien.push_back({"", r.name, ergZahl(r.kgHa, 8, 2), {}});
    werte.flaeche = ergZahl(flaeche, 1, 2);
    // The results carry the area as text with two decimals, while si.ha keeps the full value. For
    // 20.0 / 7 that is "2.86" against 2.857..., a difference the quantity test depends on.
    si.ha = flaeche;
  }
  ergWerteTyp werte;
  // Every entry of the book in physical order.
  std::vector<mbTyp> eintraege() {
    // Reads through a separate raw handle, not through mbF, so the check does not rest on the code
    // under test. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    RohDatei d(kBuch);
    EXPECT_EQ(d.oeffnen(), 0);
    std::vector<mbTyp> r;
    for (const std::string& s : d.alle()) {
      EXPECT_EQ(s.size(), sizeof(mbTyp));
      r.push_back(dbtest::satzAus<mbTyp>(s));
    }
    return r;
  }
  static std::vector<std::string> captions() {
    std::vector<std::string> r;
    for (const auto& b : boxen()) r.push_back(b.caption);
    return r;
  }
};

// The cases run one after another against the same book and the same time stamp, so each write
// also has to replace the entry of the case before it.
TEST_F(Mischbuch, WritesTheResultWithSharesOfTheTotal) {
  struct Fall {
    const char* was;
    std::vector<Zeile> zeilen;
    std::vector<std::pair<std::string, double>> slots;
    bool warnung;
  };
  std::vector<Zeile> elf;
  for (int i = 0; i < 11; ++i) elf.push_back({"Dünger " + std::to_string(i), 100});
  std::vector<std::pair<std::string, double>> zehn;
  // Eleven lines of 100 make 1100, so each share is 100 / 11 = 9.09. The eleventh fertiliser finds
  // no slot, yet it still counts in the total: the ten stored shares add up to 90.9, not to 100.
  for (int i = 0; i < 10; ++i) zehn.push_back({"Dünger " + std::to_string(i), 100.0 / 11});
  // In the first case KAS 27 is 150 + 50 = 200 of 400, hence 50 percent in one slot, placed where
  // the name first occurred. In the last case the total is 0 and the shares must be 0, not the
  // result of 0 / 0.
  const Fall faelle[] = {
      {"one fertiliser in two cells", {{"KAS 27", 150}, {"Kornkali", 200}, {"KAS 27", 50}},
       {{"KAS 27", 50}, {"Kornkali", 50}}, false},
      {"eleven fertilisers", elf, zehn, true},
      {"no amount at all", {{"KAS 27", 0}, {"Kornkali", 0}}, {{"KAS 27", 0}, {"Kornkali", 0}},
       false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    qvwin::clearLogs();
    ergebnis(f.zeilen);
    // The previous case left the mark at 1; only a reset shows that this write sets it.
    erg.InMbGesichert = 0;
    ASSERT_EQ(schreibenMischbuch(fenster, werte), 0);
    EXPECT_EQ(erg.InMbGesichert, 1);
    EXPECT_EQ(captions(), f.warnung ? std::vector<std::string>{"Zu viele Düngemittel"}
                                    : std::vector<std::string>{});
    auto e = eintraege();
    ASSERT_EQ(e.size(), 1u);  // the same time stamp replaces the entry
    const mbTyp& m = e[0];
    // Twenty characters are read from the first member on, so the dots, blanks and colons between
    // the parts of the stamp are compared as well.
    EXPECT_EQ(std::string(m.mbZpStr.jahr, 20), "1996.03.07  14:05:09");
    EXPECT_STREQ(m.mbName, "Hofgut Lindenau");
    EXPECT_STREQ(m.mbKdNr, "4711");
    EXPECT_STREQ(m.mbLsNr, "");
    EXPECT_STREQ(m.mbTatsMen, "");
    double S = 0;
    for (const Zeile& z : f.zeilen) S += z.kgHa;
    EXPECT_FLOAT_EQ(m.mbKgProHa, static_cast<float>(S));
    char theo[32];
    // ergebnis() was called with its default area of 2 ha, so a total of 400 kg/ha must appear as
    // "800.00".
    std::snprintf(theo, sizeof theo, "%.2f", S * 2);
    EXPECT_STREQ(m.mbTheoMen, theo);
    for (int i = 0; i < MB_DUENGER; ++i) {
      SCOPED_TRACE(i);
      if (static_cast<std::size_t>(i) < f.slots.size()) {
        EXPECT_EQ(feldText(m.mbDum[i].mbDumName), f.slots[i].first);
        EXPECT_NEAR(m.mbDum[i].mbDumMenge, f.slots[i].second, 1e-9);
      } else {
        EXPECT_STREQ(m.mbDum[i].mbDumName, "");
        // The unary plus makes a copy of the value, because the macro takes its arguments by
        // reference and a member of a packed record cannot be bound to one.
        EXPECT_EQ(+m.mbDum[i].mbDumMenge, 0);
      }
    }
  }
}

// 20 dt ordered of a blend of 7 dt/ha: the area is 2.857 ha, shown as
// 2.86. The book holds the 2000 kg of the order, not 700 kg x 2.86.
TEST_F(Mischbuch, TheTheoreticalQuantityIsTheTotalAsComputed) {
  // 700 kg/ha on 20 / 7 ha is exactly 2000 kg. Computed from the shown area it would be 700 x 2.86
  // = 2002.00.
  ergebnis({{"KAS 27", 400}, {"Kornkali", 300}}, 20.0 / 7);
  EXPECT_EQ(werte.flaeche.text, "2.86");
  ASSERT_EQ(schreibenMischbuch(fenster, werte), 0);
  auto e = eintraege();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_STREQ(e[0].mbTheoMen, "2000.00");
}

// A quantity whose text does not fit the book's field is said, and no
// entry is written.
TEST_F(Mischbuch, AQuantityTooLongForTheBookWritesNothing) {
  // 400 kg/ha on 1e17 ha is 4e19 kg, a text of 20 digits plus ".00".
  ergebnis({{"KAS 27", 400}}, 1e17);
  erg.InMbGesichert = 0;
  qvwin::clearLogs();
  EXPECT_NE(schreibenMischbuch(fenster, werte), 0);
  EXPECT_EQ(erg.InMbGesichert, 0);
  ASSERT_EQ(boxen().size(), 1u);
  EXPECT_EQ(boxen()[0].text, "Die Menge des Auftrags hat zu viele Stellen für das Mischbuch.");
  // The book did not exist before. That it still does not shows that the length is checked before
  // the book is opened, since opening would have created it.
  EXPECT_FALSE(fs::exists(root / "dat" / "mischbch.btr"));
}

TEST_F(Mischbuch, FieldTextIsCutTo29Characters) {
  std::string lang = "12345678.90 Am Lindenhof hinter der Scheune";
  textInFeld(schlagStr, lang);
  ergebnis({{"KAS 27", 100}});
  ASSERT_EQ(schreibenMischbuch(fenster, werte), 0);
  // The text has 43 characters; the 29 that remain end in "hint".
  EXPECT_EQ(feldText(eintraege()[0].mbSchlag), lang.substr(0, 29));
}

TEST_F(Mischbuch, WritingAgainReplacesTheEntryAndWhatWasTypedIntoIt) {
  ergebnis({{"KAS 27", 100}});
  ASSERT_EQ(schreibenMischbuch(fenster, werte), 0);
  // A delivery-note number typed in between.
  ASSERT_EQ(openDbMb(fenster), mbF);
  char k[256] = {};
  // The 21 bytes are the 20 characters of the stamp and the terminating zero, which belongs to the
  // key.
  std::memcpy(k, "1996.03.07  14:05:09", 21);
  // The length is set before each call because Btrieve writes the length of the record it returned
  // back into the same field.
  mbF->DBufLen = sizeof(mbTyp);
  ASSERT_EQ(BTRV(B_GET_EQUAL, mbF, &mbRecord, k, 1), 0);
  textInFeld(mbRecord.mbLsNr, "LS 17");
  mbF->DBufLen = sizeof(mbTyp);
  // An update changes the record the handle is positioned on, so the B_GET_EQUAL before it is
  // needed.
  ASSERT_EQ(BTRV(B_UPDATE, mbF, &mbRecord, k, 1), 0);
  closeDbMb(fenster);

  erg.zpBerechnung.sekunde = 10;  // another result: a second entry
  ASSERT_EQ(schreibenMischbuch(fenster, werte), 0);
  erg.zpBerechnung.sekunde = 9;
  ergebnis({{"Kornkali", 300}});
  ASSERT_EQ(schreibenMischbuch(fenster, werte), 0);
  auto e = eintraege();
  ASSERT_EQ(e.size(), 2u);
  // The number typed in between is gone, as the whole record was rewritten. The rewritten entry is
  // still the first in physical order.
  EXPECT_STREQ(e[0].mbLsNr, "");
  EXPECT_STREQ(e[0].mbDum[0].mbDumName, "Kornkali");
  EXPECT_STREQ(e[1].mbDum[0].mbDumName, "KAS 27");
}

TEST_F(Mischbuch, AFailedWriteIsNotMarkedAsWritten) {
  // A book whose records have no known length cannot be opened.
  RohDatei::schreiben(kBuch, specBlock(300, 1024, {{1, 50, 0x103, 0}}), {std::string(300, 'x')});
  ergebnis({{"KAS 27", 100}});
  EXPECT_NE(schreibenMischbuch(fenster, werte), 0);
  EXPECT_EQ(erg.InMbGesichert, 0);
  EXPECT_EQ(captions(), std::vector<std::string>{"Fehler in der Satzlänge"});
}

TEST_F(Mischbuch, AMissingBookIsCreatedOncePerRun) {
  ASSERT_EQ(openDbMb(fenster), mbF);
  EXPECT_EQ(btrvStatus, 0);
  closeDbMb(fenster);
  // Deleting the file after a successful creation leaves the counter used up, so the second open
  // has to report status 12 and must not make a new file.
  ASSERT_TRUE(dosDelete(kBuch));
  openDbMb(fenster);
  EXPECT_EQ(btrvStatus, 12);
  EXPECT_FALSE(dosExists(kBuch));
}

// ---- conversion of the older books ----

std::string alterSatz(int laenge, int k, bool mitSchlag) {
  // Fills a current record and cuts it to the old length, which works because the older layouts
  // are the beginning of the current one. k = 13 gives "1995.02.01  08:00:13". The stamps repeat
  // after 60 values, so tests with more entries overwrite them with their own.
  mbTyp m{};
  textInFeld(m.mbName, "Kunde " + std::to_string(k));
  char zp[32];
  std::snprintf(zp, sizeof zp, "1995.%02d.01  08:00:%02d", k % 12 + 1, k % 60);
  std::memcpy(&m.mbZpStr, zp, 20);
  textInFeld(m.mbTheoMen, "1200.00");
  textInFeld(m.mbDum[0].mbDumName, "KAS 27");
  m.mbDum[0].mbDumMenge = 100;
  if (mitSchlag) textInFeld(m.mbSchlag, "Schlag " + std::to_string(k));
  m.mbKgProHa = 123;  // beyond the old record: never carried over
  return std::string(reinterpret_cast<const char*>(&m), static_cast<std::size_t>(laenge));
}

// The second key covers the 21 bytes of the time stamp, by which the program looks entries up.
std::vector<Seg> alteSchluessel() { return {{1, 50, 0x103, 0}, {51, 21, 0x100, 0}}; }

TEST_F(Mischbuch, OldBooksAreConvertedWithoutLosingAnEntry) {
  for (int laenge : {531, 561}) {
    SCOPED_TRACE(laenge);
    // The second length needs a fresh start: no converted book from the first round, no open
    // handle and no boxes in the log.
    fs::remove(root / "dat" / "mischbch.btr");
    mbF = nullptr;
    qvwin::clearLogs();
    std::vector<std::string> alt;
    for (int k = 0; k < 30; ++k) alt.push_back(alterSatz(laenge, k, laenge == 561));
    RohDatei::schreiben(kBuch, specBlock(laenge, 1024, alteSchluessel()), alt);

    ASSERT_EQ(openDbMb(fenster), mbF);
    EXPECT_EQ(btrvStatus, 0);
    ASSERT_EQ(boxen().size(), 1u);
    EXPECT_EQ(boxen()[0].text,
              "Satzlänge konnte korrigiert werden.\nDatei\n    mischbch.btr\nkonnte korrigiert "
              "werden.");
    EXPECT_EQ(boxen()[0].caption, "Meldung");
    closeDbMb(fenster);
    EXPECT_FALSE(dosExists(kAlt));
    auto e = eintraege();
    ASSERT_EQ(e.size(), alt.size());
    for (std::size_t k = 0; k < e.size(); ++k) {
      // The old bytes must come out unchanged and in the same physical order. What lies behind
      // them starts at zero: the 123 that alterSatz() put into mbKgProHa was cut off and must not
      // appear.
      EXPECT_EQ(std::memcmp(&e[k], alt[k].data(), alt[k].size()), 0) << k;
      EXPECT_EQ(+e[k].mbKgProHa, 0.0f);
      if (laenge == 531) {
        EXPECT_STREQ(e[k].mbSchlag, "");
      } else {
        EXPECT_EQ(feldText(e[k].mbSchlag), "Schlag " + std::to_string(k));
      }
    }
  }
}

TEST_F(Mischbuch, ConversionCreatesTheNewBookEvenAfterTheRunsCreationAttempt) {
  // Start-up has used the one creation attempt of the run on a missing book.
  openDbMb(fenster);
  closeDbMb(fenster);
  ASSERT_TRUE(dosDelete(kBuch));
  // The counter is used up now. If the conversion took the ordinary way of creating a missing
  // book, it would end with status 12.
  RohDatei::schreiben(kBuch, specBlock(531, 1024, alteSchluessel()),
                      {alterSatz(531, 1, false), alterSatz(531, 2, false)});
  openDbMb(fenster);
  EXPECT_EQ(btrvStatus, 0);
  closeDbMb(fenster);
  EXPECT_EQ(eintraege().size(), 2u);
  EXPECT_FALSE(dosExists(kAlt));
}

TEST_F(Mischbuch, AFailedConversionKeepsTheOldBookAndSaysSo) {
  // Two entries of one moment, which the new book's unique key refuses.
  std::vector<std::string> alt = {alterSatz(531, 1, false), alterSatz(531, 2, false),
                                  alterSatz(531, 1, false)};
  // Only the first key is declared here. With the time-stamp key the old book itself could hardly
  // hold the first and third record, which are identical.
  RohDatei::schreiben(kBuch, specBlock(531, 1024, {{1, 50, 0x103, 0}}), alt);
  const auto vorher = fs::file_size(root / "dat" / "mischbch.btr");
  openDbMb(fenster);
  EXPECT_NE(btrvStatus, 0);
  // "Meldung" is the caption of the success message, so no box may carry it. Other boxes may come
  // before the final one, which is why only the last text is compared.
  for (const auto& b : boxen()) EXPECT_NE(b.caption, "Meldung") << b.text;
  ASSERT_FALSE(boxen().empty());
  EXPECT_EQ(boxen().back().text,
            "Satzlänge stimmt nicht.\nDatei\n    mischbch.btr\nkonnte nicht korrigiert werden.");
  // The old book is back in place, and its copy stays.
  EXPECT_TRUE(dosExists(kAlt));
  EXPECT_EQ(fs::file_size(root / "dat" / "mischbch.btr"), vorher);
  RohDatei d(kBuch);
  ASSERT_EQ(d.oeffnen(), 0);
  EXPECT_EQ(d.alle(), alt);
}

TEST_F(Mischbuch, AConversionThatFailsAfterSomeChunksKeepsTheOldBook) {
  // 150 entries carried over in chunks of 20; the 101st fails, as on a full
  // disk, after five chunks were committed.
  std::vector<std::string> alt;
  for (int k = 0; k < 150; ++k) {
    mbTyp m = dbtest::satzAus<mbTyp>(alterSatz(531, k, false));
    char zp[32];
    // Minutes and seconds together encode k, so all 150 stamps differ and no duplicate key can be
    // the cause of the failure. k = 100 gives "1995.05.17  08:01:40".
    std::snprintf(zp, sizeof zp, "1995.%02d.%02d  08:%02d:%02d", k % 12 + 1, k % 28 + 1, k / 60, k % 60);
    std::memcpy(&m.mbZpStr, zp, 20);
    alt.emplace_back(reinterpret_cast<const char*>(&m), 531);
  }
  {
    dbtest::InEinerTransaktion t;
    RohDatei::schreiben(kBuch, specBlock(531, 1024, alteSchluessel()), alt);
  }
  dbtest::StueckeFuerTests stuecke(20);
  rmFailWritesAfterForTests(100, 1);
  const long vorher = rmCommitsForTests();
  openDbMb(fenster);
  // A hundred good writes in chunks of 20 are five commits. The bound is a minimum, since putting
  // the old book back may commit as well.
  EXPECT_GE(rmCommitsForTests() - vorher, 5);
  EXPECT_EQ(btrvStatus, ST_DISK_FULL);
  // The boxes of a failed insert, as in a conversion of one transaction.
  ASSERT_EQ(boxen().size(), 2u);
  EXPECT_EQ(boxen()[0].caption, "Daten Fehler");
  EXPECT_NE(boxen()[0].text.find("Methode: umschreibenDbMbV1"), std::string::npos) << boxen()[0].text;
  EXPECT_EQ(boxen()[1].text,
            "Satzlänge stimmt nicht.\nDatei\n    mischbch.btr\nkonnte nicht korrigiert werden.");
  // The committed chunks went with the new book: the old one is back.
  EXPECT_TRUE(dosExists(kAlt));
  RohDatei d(kBuch);
  ASSERT_EQ(d.oeffnen(), 0);
  EXPECT_EQ(d.alle(), alt);
}

TEST_F(Mischbuch, AConversionKilledBetweenChunksIsDoneAgainAtTheNextStart) {
  std::vector<std::string> alt;
  for (int k = 0; k < 400; ++k) {
    mbTyp m = dbtest::satzAus<mbTyp>(alterSatz(531, k, false));
    char zp[32];
    std::snprintf(zp, sizeof zp, "1995.%02d.%02d  %02d:%02d:%02d", k % 12 + 1, k % 28 + 1, k / 60, k % 60, k % 7);
    std::memcpy(&m.mbZpStr, zp, 20);
    alt.emplace_back(reinterpret_cast<const char*>(&m), 531);
  }
  {
    dbtest::InEinerTransaktion t;
    RohDatei::schreiben(kBuch, specBlock(531, 1024, alteSchluessel()), alt);
  }
  // The conversion runs in a child process because SIGKILL ends it without destructors or a
  // rollback, leaving the files as a crash would.
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    // Killed once three chunks of 20 entries are in.
    btrvStueckFuerTests(20);
    const long vorher = rmCommitsForTests();
    // A second thread watches the commit counter while the main thread converts. 400 entries make
    // 20 chunks, so the kill after the third normally falls well inside the work. Should the
    // conversion finish first, _exit(0) makes the WIFSIGNALED check fail.
    std::thread([=] {
      while (rmCommitsForTests() - vorher < 3) ::usleep(50);
      ::kill(::getpid(), SIGKILL);
    }).detach();
    openDbMb(fenster);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  ASSERT_TRUE(dosExists(kAlt));
  {
    // The new book is in place but incomplete, next to the copy of the old one. The next open has
    // to recognise this state and not take the partial book for a finished one.
    RohDatei teil(kBuch);
    ASSERT_EQ(teil.oeffnen(), 0);
    const std::size_t n = teil.alle().size();
    ASSERT_GT(n, 0u);
    ASSERT_LT(n, alt.size());
  }
  openDbMb(fenster);
  EXPECT_EQ(btrvStatus, 0);
  closeDbMb(fenster);
  RohDatei d(kBuch);
  ASSERT_EQ(d.oeffnen(), 0);
  std::vector<std::string> neu = d.alle();
  EXPECT_EQ(neu.size(), alt.size());
  // Sorting brings equal records together. The right count without equal neighbours means that
  // nothing was lost and that the chunks already written were not carried over twice.
  std::sort(neu.begin(), neu.end());
  EXPECT_EQ(std::adjacent_find(neu.begin(), neu.end()), neu.end());
  EXPECT_FALSE(dosExists(kAlt));
}

// For an unknown length no conversion may even start: one box, a closed handle, no copy and an
// unchanged file size.
TEST_F(Mischbuch, ABookOfAnotherLengthIsLeftAsItIs) {
  RohDatei::schreiben(kBuch, specBlock(400, 1024, {{1, 50, 0x103, 0}}), {std::string(400, 'a')});
  const auto vorher = fs::file_size(root / "dat" / "mischbch.btr");
  openDbMb(fenster);
  EXPECT_EQ(btrvStatus, ST_RECLEN_DIFFERS);
  ASSERT_EQ(boxen().size(), 1u);
  EXPECT_EQ(boxen()[0].caption, "Fehler in der Satzlänge");
  EXPECT_EQ(boxen()[0].text,
            "Ihr Mischbuch stimmt nicht !!!\nBitte benachrichtigen Sie den Verkäufer des "
            "Programmes !!!\n Bitte arbeiten Sie jetzt nicht mit diesem Programm weiter !!! ");
  EXPECT_EQ(mbF->geoeffnet, 0);
  EXPECT_FALSE(dosExists(kAlt));
  EXPECT_EQ(fs::file_size(root / "dat" / "mischbch.btr"), vorher);
}

}  // namespace
}  // namespace drucktest
