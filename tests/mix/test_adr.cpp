// Customer addresses: the file and its older form, the name and number
// combo boxes of the recipe dialog, storing and deleting an address.
#include "tests/mix/test_restr_umgebung.h"

#include "tests/db/db_helpers.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <set>
#include <thread>

namespace rezepttest {
namespace {

using qvwin::Dialog;
using qvwin::ScriptedUser;

// An entry of the name list reads name, then town, street and number in brackets. The bracket that
// starts the suffix is the last one: Agrar(GmbH) (Soest, Markt 1, 12) must keep the bracket within
// the name. A text without a suffix, the empty one included, has to come back unchanged from both
// functions.
TEST(AdresseNamen, SchneidenNameUndNummer) {
  struct Fall {
    const char* text;
    const char* name;
    const char* nummer;
  };
  const Fall faelle[] = {
      {"Meier (Bonn, Hauptstr. 1, 4711)", "Meier", "4711"},
      // The number is what follows the last ", ", whatever the street holds.
      {"Hof Kamp (Ahlen, Am Weg 3, Hof 2, K-17)", "Hof Kamp", "K-17"},
      {"Agrar(GmbH) (Soest, Markt 1, 12)", "Agrar(GmbH)", "12"},
      {"(Rand) (Ort, Str, 9)", "(Rand)", "9"},
      {"Schulze", "Schulze", "Schulze"},
      {"", "", ""},
  };
  for (const Fall& f : faelle) {
    char name[128], nummer[128];
    // Both functions cut the text in place, so each gets a copy of its own.
    std::strcpy(name, f.text);
    std::strcpy(nummer, f.text);
    abschneidenName(0, name);
    abschneidenKdNr(0, nummer);
    EXPECT_STREQ(name, f.name) << f.text;
    EXPECT_STREQ(nummer, f.nummer) << f.text;
  }
}

// The conversion tests share these helpers: they build an address file of the older record length,
// let openDbAd convert it, and then check either the new records or that the old ones came back.
class Adressen : public Umgebung {
 protected:
  // n addresses "Kunde k" with the numbers from nummer on, as the older
  // file holds them (170 bytes).
  static std::vector<std::string> kunden(int n, int nummer) {
    std::vector<std::string> alt;
    for (int k = 0; k < n; ++k) {
      // The number rises with k, because the file refuses a second customer with the same number.
      // With nummer 1000, the first record is Kunde 0 with 1000 and the last of 150 is Kunde 149
      // with 1149.
      adresseTyp a = adresse(("Kunde " + std::to_string(k)).c_str(), std::to_string(nummer + k).c_str(),
                             "Weg 1", "Ort");
      // The older record is the leading 170 bytes of adresseTyp, so cutting the present structure
      // yields it.
      alt.emplace_back(reinterpret_cast<const char*>(&a), 170);
    }
    return alt;
  }
  // The address file of the older length with these records, the master
  // data beside it and a fresh pool: what a start has before it opens it.
  static void alteDateiVorDemOeffnen(const std::vector<std::string>& alt) {
    {
      dbtest::InEinerTransaktion t;
      // Records of 170 bytes with two keys whose positions count from 1: the name in bytes 1 to 50
      // and the customer number in bytes 51 to 70.
      dbtest::RohDatei::schreiben("dat\\adressen.btr",
                                  dbtest::specBlock(170, 1024, {{1, 50, 0x103, 0}, {51, 20, 0, 0}}), alt);
    }
    ASSERT_EQ(qvFixtures::baueStammdaten("dat\\"), 0);
    // The master data is built before the log is cleared, so that the boxes counted later come
    // from opening the address file alone.
    qvwin::clearLogs();
    spM.lpsp1 = initBtrvSpeicher(0, 500);
    textInFeld(datPfad, "dat\\");
  }
  // The old file is back in its place, and its copy stays.
  static void dasAlteBleibt(const std::vector<std::string>& alt) {
    // Both files are read directly, not through openDbAd, which could start another conversion.
    // Comparing the vectors checks the bytes of each record as well as their number and order.
    dbtest::RohDatei datei("dat\\adressen.btr");
    ASSERT_EQ(datei.oeffnen(), 0);
    EXPECT_EQ(datei.alle(), alt);
    dbtest::RohDatei kopie("dat\\adressen.OLD");
    ASSERT_EQ(kopie.oeffnen(), 0);
    EXPECT_EQ(kopie.alle(), alt);
  }
};

TEST_F(Adressen, DieAlteDateiWirdEinmalUmgeschriebenUndBehaeltJedeAdresse) {
  const adresseTyp kunden[] = {adresse("Hofgut Lindenau", "4711", "Lindenallee 3", "Lindenau"),
                               adresse("Meier", "0815", "Dorfstr. 1", "Ahlen")};
  std::vector<std::string> alt;
  for (const adresseTyp& k : kunden) alt.emplace_back(reinterpret_cast<const char*>(&k), 170);
  dbtest::RohDatei::schreiben("dat\\adressen.btr",
                              dbtest::specBlock(170, 1024, {{1, 50, 0x103, 0}, {51, 20, 0, 0}}),
                              alt);
  starten();
  // The start opened the file: converted, and said so once.
  Datei d(0, AD_DATEI, sizeof(adresseTyp));
  ASSERT_EQ(d.status(), 0);
  auto saetze = d.alle<adresseTyp>();
  ASSERT_EQ(saetze.size(), 2u);
  // Hofgut Lindenau stands before Meier both in the array and by name, so index i fits whether the
  // file is read by key or in the order of insertion. Comparing the whole structure also covers
  // the bytes after the first 170.
  for (std::size_t i = 0; i < saetze.size(); ++i)
    EXPECT_EQ(std::memcmp(&saetze[i], &kunden[i], sizeof(adresseTyp)), 0);
  // The name is tested in both spellings, since a file system may tell upper from lower case.
  EXPECT_FALSE(fs::exists(root / "dat" / "adressen.OLD"));
  EXPECT_FALSE(fs::exists(root / "dat" / "ADRESSEN.OLD"));
}

TEST_F(Adressen, DieUmschreibungMeldetSich) {
  adresseTyp k = adresse("Meier", "0815", "Dorfstr. 1", "Ahlen");
  dbtest::RohDatei::schreiben("dat\\adressen.btr",
                              dbtest::specBlock(170, 1024, {{1, 50, 0x103, 0}, {51, 20, 0, 0}}),
                              {std::string(reinterpret_cast<const char*>(&k), 170)});
  ASSERT_EQ(qvFixtures::baueStammdaten("dat\\"), 0);
  qvwin::clearLogs();
  spM.lpsp1 = initBtrvSpeicher(0, 500);
  textInFeld(datPfad, "dat\\");
  // The file is opened directly instead of through starten, so the single box expected below
  // belongs to this one call.
  openDbAd(0);
  EXPECT_EQ(btrvStatus, 0);
  ASSERT_EQ(boxen().size(), 1u);
  EXPECT_EQ(boxen()[0].caption, "Meldung");
  EXPECT_EQ(boxen()[0].text,
            "Satzlänge konnte korrigiert werden.\nDatei\n    adressen.btr\nkonnte korrigiert werden.");
  closeDbAd(0);
}

// The conversion runs out of pages part of the way. It has to report the failure, must not show
// the box of a success, and must put the old file back.
TEST_F(Adressen, EineGescheiterteUmschreibungVerliertNichts) {
  const std::vector<std::string> alt = kunden(150, 1000);
  alteDateiVorDemOeffnen(alt);
  // Room for the new file, not for all its records.
  rmSetMaxPageCountForTests(6);
  openDbAd(0);
  // The limit is set back right after the open, before the checks read the files again.
  rmSetMaxPageCountForTests(0);
  EXPECT_NE(btrvStatus, 0);
  ASSERT_FALSE(boxen().empty());
  EXPECT_EQ(boxen().back().text,
            "Satzlänge stimmt nicht.\nDatei\n    adressen.btr\nkonnte nicht korrigiert werden.");
  for (const auto& b : boxen()) EXPECT_NE(b.caption, "Meldung");
  dasAlteBleibt(alt);
}

TEST_F(Adressen, EinFehlerNachEinigenStueckenVerliertNichts) {
  // 150 addresses carried over in chunks of 20; the 101st fails, as on a
  // full disk, after five chunks were committed.
  const std::vector<std::string> alt = kunden(150, 1000);
  alteDateiVorDemOeffnen(alt);
  dbtest::StueckeFuerTests stuecke(20);
  // Set only after the old file is written, so the test's own inserts do not use up the 100 writes
  // that may succeed. Those fill five chunks of 20, and the next write fails with a full disk.
  rmFailWritesAfterForTests(100, 1);
  // The counter runs on through the whole process, so only the difference across openDbAd tells
  // how many chunks were committed.
  const long vorher = rmCommitsForTests();
  openDbAd(0);
  EXPECT_GE(rmCommitsForTests() - vorher, 5);
  EXPECT_EQ(btrvStatus, ST_DISK_FULL);
  // The boxes of a failed insert, as in a conversion of one transaction.
  ASSERT_EQ(boxen().size(), 2u);
  EXPECT_EQ(boxen()[0].caption, "Daten Fehler");
  EXPECT_NE(boxen()[0].text.find("Methode: openDbAd"), std::string::npos) << boxen()[0].text;
  EXPECT_EQ(boxen()[1].text,
            "Satzlänge stimmt nicht.\nDatei\n    adressen.btr\nkonnte nicht korrigiert werden.");
  // The committed chunks went with the new file: the old one is back.
  dasAlteBleibt(alt);
}

TEST_F(Adressen, EineAdresseDieEinAnderesProgrammWaehrendDerUmschreibungSchreibtBleibt) {
  // Many old addresses, carried over in chunks of 2,000; another program
  // adds an address between two chunks.
  constexpr int kSaetze = 30000;
  // The numbers run from 100000 to 129999, so the 9999 of the other program's address cannot
  // collide with them on the unique key.
  const std::vector<std::string> alt = kunden(kSaetze, 100000);
  alteDateiVorDemOeffnen(alt);
  const adresseTyp eigene = adresse("Bodenlabor Lindenau", "9999", "Am Güterbahnhof 4", "Lindenau");
  int rohr[2];
  ASSERT_EQ(::pipe(rohr), 0);
  // The child plays the other program. It makes no test assertions, since their results would be
  // lost with its process, but sends its findings through the pipe. It ends with _exit, so the
  // inherited fixture and exit handlers do not run twice.
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    // Waits for the new file with its first records, adds an address and
    // reports the status and the records it found then.
    ::close(rohr[0]);
    std::array<unsigned char, 256> pos{};
    std::array<char, 256> k{};
    // The path has exactly 16 characters; the zero-filled array supplies the terminator.
    std::memcpy(k.data(), "dat\\adressen.btr", 16);
    std::vector<char> puffer(4096);
    std::int32_t antwort[2] = {-1, -1};
    // Returns the record count from the file statistics, or -1 if the call fails or the file does
    // not have the present record length. The length is in the first two bytes, low byte first,
    // and the count in the four bytes at offset 6.
    auto zahl = [&] {
      auto len = static_cast<std::uint16_t>(puffer.size());
      std::int32_t n = -1;
      if (BTRCALL(B_STAT, pos.data(), puffer.data(), &len, k.data(), 255, 0) == 0 &&
          (static_cast<unsigned char>(puffer[0]) | static_cast<unsigned char>(puffer[1]) << 8) ==
              static_cast<int>(sizeof(adresseTyp)))
        std::memcpy(&n, puffer.data() + 6, 4);
      return n;
    };
    bool offen = false;
    // At most 40000 tries with a pause of 500 microseconds, so at least 20 seconds if the file
    // never comes. After that the child gives up and reports -1, which fails the test instead of
    // hanging it.
    for (int i = 0; i < 40000 && !offen; ++i) {
      std::uint16_t len = 0;
      char owner[30] = {};
      // The copy must exist before the open is tried; otherwise the child could get hold of the
      // old file before it is set aside.
      offen = dosExists("dat\\adressen.OLD") && BTRCALL(B_OPEN, pos.data(), owner, &len, k.data(), 255, 0) == 0;
      // A file still without records, or not of the new length, is closed and tried again, so the
      // insert falls after the first committed chunk.
      if (offen && zahl() <= 0) {
        BTRCALL(B_CLOSE, pos.data(), nullptr, &len, k.data(), 255, 0);
        offen = false;
      }
      if (!offen) ::usleep(500);
    }
    if (offen) {
      adresseTyp a = eigene;
      auto len = static_cast<std::uint16_t>(sizeof a);
      antwort[0] = BTRCALL(B_INSERT, pos.data(), &a, &len, k.data(), 255, 0);
      // Counted after the insert, its own address included. A value below kSaetze proves that the
      // conversion was still under way.
      antwort[1] = zahl();
      BTRCALL(B_CLOSE, pos.data(), nullptr, &len, k.data(), 255, 0);
    }
    (void)!::write(rohr[1], antwort, sizeof antwort);
    ::_exit(0);
  }
  ::close(rohr[1]);
  // Set after the fork, so it applies to the parent alone. 30000 records in chunks of 2000 make 15
  // chunks, which leaves 14 gaps for the other program.
  dbtest::StueckeFuerTests stuecke(2000);
  openDbAd(0);
  // The parent has closed its writing end, so a child that dies without an answer makes read
  // return 0 instead of waiting for ever, and both values stay -1.
  std::int32_t antwort[2] = {-1, -1};
  EXPECT_EQ(::read(rohr[0], antwort, sizeof antwort), static_cast<ssize_t>(sizeof antwort));
  ::close(rohr[0]);
  ::waitpid(kind, nullptr, 0);
  EXPECT_EQ(antwort[0], 0);
  EXPECT_LT(antwort[1], kSaetze);
  // The conversion went through, and the other program's address is there.
  EXPECT_EQ(btrvStatus, 0);
  ASSERT_EQ(boxen().size(), 1u);
  EXPECT_EQ(boxen()[0].caption, "Meldung");
  closeDbAd(0);
  Datei d(0, AD_DATEI, sizeof(adresseTyp));
  ASSERT_EQ(d.status(), 0);
  const auto saetze = d.alle<adresseTyp>();
  EXPECT_EQ(saetze.size(), static_cast<std::size_t>(kSaetze + 1));
  // The size shows that one record was added; this shows that it is the child's, unchanged and
  // there only once.
  EXPECT_EQ(std::count_if(saetze.begin(), saetze.end(),
                          [&](const adresseTyp& a) { return std::memcmp(&a, &eigene, sizeof a) == 0; }),
            1);
  EXPECT_FALSE(fs::exists(root / "dat" / "adressen.OLD"));
}

// A killed process cannot put the old file back, so the next open finds a partly filled new file
// beside the copy and has to start again from that copy.
TEST_F(Adressen, EineGetoeteteUmschreibungWirdBeimNaechstenStartWiederholt) {
  constexpr int kSaetze = 600;
  const std::vector<std::string> alt = kunden(kSaetze, 100000);
  alteDateiVorDemOeffnen(alt);
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    // Killed once three chunks of 20 addresses are in.
    btrvStueckFuerTests(20);
    const long vorher = rmCommitsForTests();
    // A second thread watches the commits while openDbAd runs in this one. 600 records in chunks
    // of 20 make 30 chunks, so about 27 are still to come when the third is seen.
    std::thread([=] {
      while (rmCommitsForTests() - vorher < 3) ::usleep(50);
      ::kill(::getpid(), SIGKILL);
    }).detach();
    openDbAd(0);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  // Had the conversion finished before the kill, the child would have left through _exit and not
  // by a signal, and the test would stop here.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  ASSERT_TRUE(fs::exists(root / "dat" / "adressen.OLD"));
  {
    // The partial state is checked first: some records, but not all. The block ends before the
    // next open, so teil no longer holds the file when the repeat needs to replace it.
    dbtest::RohDatei teil("dat\\adressen.btr");
    ASSERT_EQ(teil.oeffnen(), 0);
    const std::size_t n = teil.alle().size();
    ASSERT_GT(n, 0u);
    ASSERT_LT(n, alt.size());
  }
  qvwin::clearLogs();
  openDbAd(0);
  EXPECT_EQ(btrvStatus, 0);
  ASSERT_EQ(boxen().size(), 1u);
  EXPECT_EQ(boxen()[0].caption, "Meldung");
  closeDbAd(0);
  Datei d(0, AD_DATEI, sizeof(adresseTyp));
  ASSERT_EQ(d.status(), 0);
  const auto saetze = d.alle<adresseTyp>();
  EXPECT_EQ(saetze.size(), alt.size());
  // Comparing sets leaves the order of the records aside. As the names in alt all differ, the
  // equal count above together with equal sets rules out both a missing and a doubled address.
  std::set<std::string> namen, soll;
  for (const adresseTyp& a : saetze) namen.insert(std::string(reinterpret_cast<const char*>(&a), 50));
  for (const std::string& a : alt) soll.insert(a.substr(0, 50));
  EXPECT_EQ(namen, soll);
  EXPECT_FALSE(fs::exists(root / "dat" / "adressen.OLD"));
  // The temporary file of the conversion must be gone as well, not just the copy.
  EXPECT_FALSE(fs::exists(root / "dat" / ".qvtmp-umsetzung-ADRESSEN.BTR"));
}

// A length of 100 is neither the older nor the present one. Such a file is not converted: the open
// fails with its own message, the file counts as not open, and its size and its record stay as
// they were.
TEST_F(Adressen, EineFremdeSatzlaengeBleibtUnberuehrt) {
  std::string satz(100, 'x');
  dbtest::RohDatei::schreiben("dat\\adressen.btr",
                              dbtest::specBlock(100, 1024, {{1, 50, 0x103, 0}}), {satz});
  const auto vorher = fs::file_size(root / "dat" / "adressen.btr");
  spM.lpsp1 = initBtrvSpeicher(0, 500);
  textInFeld(datPfad, "dat\\");
  openDbAd(0);
  EXPECT_EQ(btrvStatus, ST_RECLEN_DIFFERS);
  ASSERT_EQ(boxen().size(), 1u);
  EXPECT_EQ(boxen()[0].caption, "Fehler in der Satzlänge");
  EXPECT_EQ(boxen()[0].text,
            "Ihre Adressendatei stimmt nicht !!!\nBitte benachrichtigen Sie den Verkäufer des "
            "Programmes !!!\n Bitte arbeiten Sie jetzt nicht mit diesem Programm weiter !!! ");
  EXPECT_EQ(adF->geoeffnet, 0);
  EXPECT_EQ(fs::file_size(root / "dat" / "adressen.btr"), vorher);
  dbtest::RohDatei roh("dat\\adressen.btr");
  ASSERT_EQ(roh.oeffnen(), 0);
  EXPECT_EQ(roh.alle(), std::vector<std::string>{satz});
}

TEST_F(Adressen, DieFehlendeDateiWirdAngelegt) {
  starten();
  EXPECT_TRUE(dosExists("dat\\adressen.btr"));
  Datei d(0, AD_DATEI, sizeof(adresseTyp));
  EXPECT_EQ(d.status(), 0);
  // Key 1 is unique: a second customer with the same number is refused.
  EXPECT_EQ(d.einfuegen(adresse("A", "1", "", "")), 0);
  // Status 5 is Btrieve's answer to a duplicate key value.
  EXPECT_EQ(d.einfuegen(adresse("B", "1", "", "")), 5);
  // The name may repeat as long as the number is new.
  EXPECT_EQ(d.einfuegen(adresse("A", "2", "", "")), 0);
}

TEST_F(Adressen, NamenUndNummernImRezeptdialog) {
  starten();
  kundenAnlegen({adresse("Hofgut Lindenau", "4711", "Lindenallee 3", "Lindenau"),
                 adresse("Kamp", "K-17", "Am Weg 3, Hof 2", "Ahlen")});
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    EXPECT_EQ(d.rows(ID_AD_NAME),
              (std::vector<std::string>{"Hofgut Lindenau (Lindenau, Lindenallee 3, 4711)",
                                        "Kamp (Ahlen, Am Weg 3, Hof 2, K-17)"}));
    EXPECT_EQ(d.rows(ID_AD_KDNR), (std::vector<std::string>{"4711", "K-17"}));
    // Without a chosen customer, calculating, planning and saving stay locked; picking one by name
    // or by number unlocks them.
    for (int id : {ID_RESN_RECHNEN, ID_RESN_PLANEN, ID_RESN_SICHERN}) EXPECT_FALSE(d.enabled(id));

    // By name: the street's ", " does not disturb the number.
    d.pick(ID_AD_NAME, 1);
    EXPECT_EQ(d.text(ID_AD_KDNR), "K-17");
    EXPECT_EQ(d.text(ID_AD_STRASSE), "Am Weg 3, Hof 2");
    EXPECT_EQ(d.text(ID_AD_ORT), "Ahlen");
    // After the choice, the field holds the bare name without the suffix of the list entry.
    EXPECT_EQ(d.text(ID_AD_NAME), "Kamp");
    for (int id : {ID_RESN_RECHNEN, ID_RESN_PLANEN, ID_RESN_SICHERN}) EXPECT_TRUE(d.enabled(id));

    // By number.
    d.pick(ID_AD_KDNR, 0);
    EXPECT_EQ(d.text(ID_AD_NAME), "Hofgut Lindenau");
    EXPECT_EQ(d.text(ID_AD_STRASSE), "Lindenallee 3");
    EXPECT_EQ(d.text(ID_AD_ORT), "Lindenau");
    EXPECT_TRUE(d.enabled(ID_RESN_RECHNEN));
    d.click(ID_RESN_ENDE);
  });
  EXPECT_TRUE(user.boxes().empty());
}

TEST_F(Adressen, SichernFragtVorDemUeberschreiben) {
  starten();
  kundenAnlegen({adresse("Hofgut Lindenau", "4711", "Lindenallee 3", "Lindenau")});
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    // Picked from the list, the name carries its suffix; stored without it.
    d.pick(ID_AD_NAME, 0);
    d.type(ID_AD_NAME, "Hofgut Lindenau (Lindenau, Lindenallee 3, 4711)");
    d.type(ID_AD_STRASSE, "Neue Str. 5");
    // The answer is queued before the click, because the box opens while the click is still being
    // handled.
    user.answerBox(IDNO);
    d.click(ID_AD_SICHERN);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].caption, "Nachfrage");
    EXPECT_EQ(user.boxes()[0].text, "Kundennummer bereits vorhanden.\nTrotzdem speichern?");
    {
      // The file is opened for the check in a block of its own, so it is closed again before the
      // next save. After No, the old street must still be stored.
      Datei a(0, AD_DATEI, sizeof(adresseTyp));
      auto s = a.alle<adresseTyp>();
      ASSERT_EQ(s.size(), 1u);
      EXPECT_EQ(feldText(s[0].adStrasse), "Lindenallee 3");
    }
    user.answerBox(IDYES);
    d.click(ID_AD_SICHERN);
    {
      Datei a(0, AD_DATEI, sizeof(adresseTyp));
      auto s = a.alle<adresseTyp>();
      ASSERT_EQ(s.size(), 1u);
      EXPECT_EQ(feldText(s[0].adName), "Hofgut Lindenau");
      EXPECT_EQ(feldText(s[0].adStrasse), "Neue Str. 5");
      EXPECT_EQ(s[0].filler, 0);
    }
    EXPECT_EQ(d.rows(ID_AD_NAME),
              std::vector<std::string>{"Hofgut Lindenau (Lindenau, Neue Str. 5, 4711)"});

    // A new customer is inserted without a question.
    user.clearLog();
    d.type(ID_AD_NAME, "Meier");
    d.type(ID_AD_KDNR, "0815");
    d.type(ID_AD_STRASSE, "Dorfstr. 1");
    d.type(ID_AD_ORT, "Ahlen");
    d.click(ID_AD_SICHERN);
    EXPECT_TRUE(user.boxes().empty());
    EXPECT_EQ(d.count(ID_AD_KDNR), 2);
    d.click(ID_RESN_ENDE);
  });
}

// Each click lacks exactly one of the two fields, first the number, then the name. Both are
// refused with a message of their own, and no record reaches the file.
TEST_F(Adressen, OhneNummerOderNameWirdNichtGesichert) {
  starten();
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    d.type(ID_AD_NAME, "Meier");
    d.click(ID_AD_SICHERN);
    d.type(ID_AD_NAME, "");
    d.type(ID_AD_KDNR, "0815");
    d.click(ID_AD_SICHERN);
    d.click(ID_RESN_ENDE);
  });
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{
                            "Sichern nicht möglich: Kundennummer nicht eingegeben",
                            "Sichern nicht möglich: Name nicht eingegeben"}));
  Datei a(0, AD_DATEI, sizeof(adresseTyp));
  EXPECT_TRUE(a.alle<adresseTyp>().empty());
}

TEST_F(Adressen, LoeschenOhneFrage) {
  starten();
  kundenAnlegen({adresse("Hofgut Lindenau", "4711", "Lindenallee 3", "Lindenau"),
                 adresse("Meier", "0815", "Dorfstr. 1", "Ahlen")});
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    // The number list follows the order of the names, not of the numbers: Hofgut Lindenau gives
    // 4711 at index 0 and Meier 0815 at index 1. So this picks Meier, and 4711 is what remains.
    d.pick(ID_AD_KDNR, 1);
    ASSERT_TRUE(d.enabled(ID_RESN_RECHNEN));
    d.click(ID_AD_LOESCHEN);
    EXPECT_TRUE(user.boxes().empty());
    EXPECT_EQ(d.text(ID_AD_NAME), "");
    EXPECT_EQ(d.text(ID_AD_STRASSE), "");
    EXPECT_EQ(d.text(ID_AD_ORT), "");
    EXPECT_EQ(d.rows(ID_AD_KDNR), std::vector<std::string>{"4711"});
    for (int id : {ID_RESN_RECHNEN, ID_RESN_PLANEN, ID_RESN_SICHERN}) EXPECT_FALSE(d.enabled(id));
    d.click(ID_RESN_ENDE);
  });
  // Read from the file once the dialog has ended, to show that the record itself is gone and not
  // only its line in the list.
  Datei a(0, AD_DATEI, sizeof(adresseTyp));
  auto s = a.alle<adresseTyp>();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(feldText(s[0].adKdNr), "4711");
}

}  // namespace
}  // namespace rezepttest
