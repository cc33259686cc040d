// Conversion of files written with older record lengths: every older
// length is carried over with its field mapping; a failed conversion keeps
// the old data and its ".OLD" copy and shows no success; a length that
// cannot be converted leaves the file as it is.
#include "tests/db/db_helpers.h"
#include "tests/rm/small_disk.h"

#include "db/mixrecords.h"
#include "plandata/records.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace dbtest {
namespace {

using Umsetzen = Umgebung;

// Recognisable bytes, different for each record from the first byte on.
std::string muster(int laenge, int k) {
  std::string s(static_cast<std::size_t>(laenge), '\0');
  for (int j = 0; j < laenge; ++j) s[static_cast<std::size_t>(j)] = static_cast<char>((j * 7 + k * 13 + 1) % 251 + 1);
  return s;
}

std::string erfolgsText(const char* name) {
  return std::string("Satzlänge konnte korrigiert werden.\nDatei\n    ") + name +
         "\nkonnte korrigiert werden.";
}

void erwarteErfolg(const std::vector<qvwin::BoxEntry>& boxen, const std::string& text) {
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0].text, text);
  EXPECT_EQ(boxen[0].caption, "Meldung");
  EXPECT_EQ(boxen[0].flags, UINT{MB_ICONINFORMATION | MB_TASKMODAL});
}

// After a conversion the file has the current record length and no ".OLD"
// copy is left.
void erwarteNeueDatei(const fs::path& root, const std::string& pfad, const std::string& altName,
                      int satzLaenge, std::vector<std::string>& saetze) {
  EXPECT_FALSE(fs::exists(root / "dat" / altName));
  RohDatei roh(pfad);
  ASSERT_EQ(roh.oeffnen(), 0);
  std::string block = roh.stat();
  ASSERT_GE(block.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(block[0]) | (static_cast<unsigned char>(block[1]) << 8),
            satzLaenge);
  saetze = roh.alle();
}

TEST_F(Umsetzen, AlteLaengenWerdenUnveraendertUebernommen) {
  struct Fall {
    std::int16_t code;
    const char* pfad;
    const char* altName;
    int alt;
    int neu;
    std::vector<Seg> keys;
    std::string box;
  } faelle[] = {
      {QVDB_FRUCHTAR, "dat\\fruchtar.btr", "fruchtar.OLD", 325, 347, {{1, 11, 258, 0}},
       erfolgsText("fruchtar.btr")},
      {QVDB_FNAME, "dat\\fname.btr", "fname.OLD", 61, 72, {{1, 11, 258, 0}, {12, 50, 258, 0}},
       erfolgsText("fname.btr")},
      {QVDB_FNAME, "dat\\fname.btr", "fname.OLD", 69, 72, {{1, 11, 258, 0}, {12, 50, 258, 0}},
       erfolgsText("fname.btr")},
      {QVDB_RX_NWIDU, "dat\\rx_nwidu.btr", "rx_nwidu.OLD", 214, 338,
       {{1, 11, 259, 0}, {12, 11, 259, 0}, {1, 22, 258, 0}}, erfolgsText("rx_nwidu.btr")},
      {QVDB_WIDUE, "dat\\widue.btr", "widue.OLD", 305, 330, {{1, 11, 258, 0}, {12, 50, 258, 0}},
       "Satzlänge konnte korrigiert werden.\nDatei:\n    widue.btr."},
      {QVDB_WIDUE, "dat\\widue.btr", "widue.OLD", 306, 330, {{1, 11, 258, 0}, {12, 50, 258, 0}},
       "Satzlänge konnte korrigiert werden.\nDatei:\n    widue.btr."},
      {QVDB_DUENGEMI, "dat\\duengemi.btr", "duengemi.OLD", 1372, 1406, {{1, 30, 0, 0}},
       erfolgsText("duengemi.btr")},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::string(fall.pfad) + " " + std::to_string(fall.alt));
    fs::remove_all(root / "dat");
    fs::create_directories(root / "dat");
    qvwin::clearLogs();
    qvdbCreateZaehlerZuruecksetzen();
    std::vector<std::string> alt = {muster(fall.alt, 0), muster(fall.alt, 1)};
    RohDatei::schreiben(fall.pfad, specBlock(fall.alt, 1024, fall.keys), alt);

    LPBTR f = oeffne(fall.code);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(qvdbBtrvStatus(), 0);
    EXPECT_EQ(f->geoeffnet, 1);
    EXPECT_EQ(f->DBufLen, fall.neu);
    erwarteErfolg(boxen(), fall.box);

    std::vector<std::string> neu;
    erwarteNeueDatei(root, fall.pfad, fall.altName, fall.neu, neu);
    ASSERT_EQ(neu.size(), alt.size());
    for (std::size_t i = 0; i < alt.size(); ++i) {
      std::string soll = alt[i] + std::string(static_cast<std::size_t>(fall.neu - fall.alt), '\0');
      EXPECT_EQ(neu[i], soll) << i;
    }
  }
}

TEST_F(Umsetzen, Duenger847KommtInDieNeuenFelder) {
  dumV1RecordTyp a{};
  std::memcpy(a.dumName, "Kornkali\0XYZ", 12);  // bytes behind the terminator
  a.dumPreis = 36.5f;
  a.dumDichte = 1.1f;
  a.dumKg = 250;
  a.dumZeit = 2;
  a.dumUmin = 60;
  const char* keys[5] = {"K2O", "MgO", "S", "CaO", "Na2O"};
  for (int i = 0; i < 5; ++i) {
    textInFeld(a.dumNa[i].naKey, keys[i]);
    a.dumNa[i].naAnt = 10.0f + i;
    a.dumNa[i].dumKomp[0] = {1, 5.0f + i};
    a.dumNa[i].dumKomp[14] = {15, 0.5f};
  }
  textInFeld(a.dumBb[0].bbName, "Thomasphosphat");
  a.dumBb[0].bbAnt = 2.5f;
  textInFeld(a.dumBb[4].bbName, "sonstige");
  a.dumBb[4].bbAnt = 1.0f;
  a.dumNettoPreis = 31.25f;
  RohDatei::schreiben("dat\\duengemi.btr", specBlock(847, 4096, {{1, 30, 0, 0}}), {bytes(a)});

  LPBTR f = oeffne(QVDB_DUENGEMI);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(qvdbBtrvStatus(), 0);
  erwarteErfolg(boxen(), erfolgsText("duengemi.btr"));

  std::vector<std::string> neu;
  erwarteNeueDatei(root, "dat\\duengemi.btr", "duengemi.OLD", 1406, neu);
  ASSERT_EQ(neu.size(), 1u);
  dumRecordTyp soll{};
  textInFeld(soll.dumName, "Kornkali");
  soll.dumPreis = 36.5f;
  soll.dumDichte = 1.1f;
  soll.dumKg = 250;
  soll.dumZeit = 2;
  soll.dumUmin = 60;
  soll.dumNettoPreis = 31.25f;
  for (int i = 0; i < 5; ++i) soll.dumNa[i] = a.dumNa[i];
  for (int i = 0; i < 5; ++i) soll.dumBb[i] = a.dumBb[i];
  EXPECT_EQ(neu[0], bytes(soll));
  dumRecordTyp ist = satzAus<dumRecordTyp>(neu[0]);
  EXPECT_EQ(feldText(ist.dumNa[4].naKey), "Na2O");
  EXPECT_EQ(feldText(ist.dumNa[5].naKey), "");
  EXPECT_FLOAT_EQ(ist.dumNettoPreis, 31.25f);
}

TEST_F(Umsetzen, NaehrstoffeAus61BytesWerdenAb100Nummeriert) {
  const char* paare[][2] = {{"N", "Stickstoff"}, {"P2O5", "Phosphat"}, {"K2O", "Kali"}};
  std::vector<std::string> alt;
  for (auto& p : paare) {
    naV1RecordTyp r{};
    textInFeld(r.naKey, p[0]);
    textInFeld(r.naehrstoff, p[1]);
    alt.push_back(bytes(r));
  }
  RohDatei::schreiben("dat\\nahrstff.btr", specBlock(61, 1024, {{1, 11, 0, 0}, {12, 50, 0, 0}}),
                      alt);

  oeffne(QVDB_NAHRSTFF);
  EXPECT_EQ(qvdbBtrvStatus(), 0);
  erwarteErfolg(boxen(), erfolgsText("nahrstff.btr"));
  std::vector<std::string> neu;
  erwarteNeueDatei(root, "dat\\nahrstff.btr", "nahrstff.OLD", 67, neu);
  ASSERT_EQ(neu.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    naRecordTyp r = satzAus<naRecordTyp>(neu[i]);
    EXPECT_EQ(feldText(r.naKey), paare[i][0]);
    EXPECT_EQ(feldText(r.naehrstoff), paare[i][1]);
    EXPECT_EQ(+r.naNr, 100 + static_cast<int>(i));
    EXPECT_EQ(+r.naDl1, 1);
    EXPECT_EQ(+r.naDl2, 0);
  }
}

TEST_F(Umsetzen, NaehrstoffeAus65BytesBekommenDenLieferscheinDruck) {
  naV2RecordTyp r{};
  textInFeld(r.naKey, "MgO");
  textInFeld(r.naehrstoff, "Magnesium");
  r.naNr = 4;
  r.naDl1 = 0;
  RohDatei::schreiben("dat\\nahrstff.btr",
                      specBlock(65, 1024, {{1, 11, 0, 0}, {12, 50, 0, 0}, {62, 2, 259, 1}}),
                      {bytes(r)});

  oeffne(QVDB_NAHRSTFF);
  EXPECT_EQ(qvdbBtrvStatus(), 0);
  std::vector<std::string> neu;
  erwarteNeueDatei(root, "dat\\nahrstff.btr", "nahrstff.OLD", 67, neu);
  ASSERT_EQ(neu.size(), 1u);
  EXPECT_EQ(neu[0].substr(0, 65), bytes(r));
  EXPECT_EQ(+satzAus<naRecordTyp>(neu[0]).naDl2, 1);
}

TEST_F(Umsetzen, LeereAlteDateiWirdLeereNeueDatei) {
  RohDatei::schreiben("dat\\fname.btr", specBlock(61, 1024, {{1, 11, 258, 0}, {12, 50, 258, 0}}),
                      {});
  LPBTR f = oeffne(QVDB_FNAME);
  EXPECT_EQ(qvdbBtrvStatus(), 0);
  EXPECT_EQ(f->geoeffnet, 1);
  EXPECT_EQ(f->DBufLen, 72);
  erwarteErfolg(boxen(), erfolgsText("fname.btr"));
  std::vector<std::string> neu;
  erwarteNeueDatei(root, "dat\\fname.btr", "fname.OLD", 72, neu);
  EXPECT_TRUE(neu.empty());
}

TEST_F(Umsetzen, FehlgeschlagenesEinfuegenBehaeltDieAltenDaten) {
  // Two crop names of the same name: the new file's name key is unique, so
  // the second record cannot be carried over.
  fnV20RecordTyp a{}, b{};
  textInFeld(a.faKey, "WW");
  textInFeld(a.faName, "Weizen");
  textInFeld(b.faKey, "SW");
  textInFeld(b.faName, "Weizen");
  std::vector<std::string> alt = {bytes(a), bytes(b)};
  RohDatei::schreiben("dat\\fname.btr", specBlock(61, 1024, {{1, 11, 258, 0}, {12, 50, 259, 0}}),
                      alt);

  LPBTR f = oeffne(QVDB_FNAME);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(qvdbBtrvStatus(), 5);
  EXPECT_EQ(f->geoeffnet, 0);
  EXPECT_EQ(f->DBufLen, 72);

  // The failure is shown, and no success.
  ASSERT_EQ(boxen().size(), 2u);
  EXPECT_EQ(boxen()[0].caption, "Daten Fehler");
  EXPECT_NE(boxen()[0].text.find("Modul: RX_FHIER\nDatei: dat\\fname.btr\nMethode: openDbFn"),
            std::string::npos);
  EXPECT_EQ(boxen()[1].text,
            "Satzlänge stimmt nicht.\nDatei\n    fname.btr\nkonnte nicht korrigiert werden.");
  EXPECT_EQ(boxen()[1].caption, "Fehler");
  for (const auto& box : boxen()) EXPECT_NE(box.caption, "Meldung");

  // The ".OLD" copy stays beside the file, and the file is the old one.
  RohDatei kopie("dat\\fname.OLD");
  ASSERT_EQ(kopie.oeffnen(), 0);
  EXPECT_EQ(kopie.alle(), alt);
  RohDatei datei("dat\\fname.btr");
  ASSERT_EQ(datei.oeffnen(), 0);
  EXPECT_EQ(datei.alle(), alt);
  EXPECT_EQ(datei.stat().substr(0, 2), std::string("\x3d\x00", 2));
}

// The data file cannot leave its place (here a mount on itself): its copy is
// made, but the file stays the old one, nothing is created over it, and the
// conversion says it failed.
TEST_F(Umsetzen, EineDateiDieNichtWeichtBleibtDieAlte) {
  fnV20RecordTyp a{};
  textInFeld(a.faKey, "WW");
  textInFeld(a.faName, "Weizen");
  const std::vector<std::string> alt = {bytes(a)};
  RohDatei::schreiben("dat\\fname.btr", specBlock(61, 1024, {{1, 11, 258, 0}, {12, 50, 258, 0}}),
                      alt);
  const std::string datei = (root / "dat" / "fname.btr").string();
  if (::mount(datei.c_str(), datei.c_str(), nullptr, MS_BIND, nullptr) != 0)
    GTEST_SKIP() << "no bind mount here";
  LPBTR f = oeffne(QVDB_FNAME);
  const std::int16_t st = qvdbBtrvStatus();
  ::umount2(datei.c_str(), MNT_DETACH);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(st, 0);
  EXPECT_EQ(f->geoeffnet, 0);
  // The failed move is said, then that the file stays: no new file is tried.
  ASSERT_EQ(boxen().size(), 2u);
  EXPECT_EQ(boxen()[0].caption, "Daten Fehler");
  EXPECT_NE(boxen()[0].text.find("Fehler in btrvh\nDatei: dat\\fname.btr"), std::string::npos);
  EXPECT_EQ(boxen()[1].text,
            "Satzlänge stimmt nicht.\nDatei\n    fname.btr\nkonnte nicht korrigiert werden.");
  RohDatei roh("dat\\fname.btr");
  ASSERT_EQ(roh.oeffnen(), 0);
  EXPECT_EQ(roh.alle(), alt);
  EXPECT_EQ(roh.stat().substr(0, 2), std::string("\x3d\x00", 2));
}

TEST_F(Umsetzen, VolleDiskBehaeltDieAltenDaten) {
  std::vector<std::string> alt;
  for (int k = 0; k < 150; ++k) {
    fnV20RecordTyp r{};
    textInFeld(r.faKey, ("K" + std::to_string(k)).c_str());
    textInFeld(r.faName, ("Frucht " + std::to_string(k)).c_str());
    alt.push_back(bytes(r));
  }
  RohDatei::schreiben("dat\\fname.btr", specBlock(61, 1024, {{1, 11, 258, 0}, {12, 50, 258, 0}}),
                      alt);
  // Room for the new file, not for all its records.
  rmSetMaxPageCountForTests(6);
  LPBTR f = oeffne(QVDB_FNAME);
  rmSetMaxPageCountForTests(0);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(qvdbBtrvStatus(), 0);
  EXPECT_EQ(f->geoeffnet, 0);
  ASSERT_FALSE(boxen().empty());
  EXPECT_EQ(boxen().back().text,
            "Satzlänge stimmt nicht.\nDatei\n    fname.btr\nkonnte nicht korrigiert werden.");
  for (const auto& box : boxen()) EXPECT_NE(box.caption, "Meldung");
  RohDatei kopie("dat\\fname.OLD");
  ASSERT_EQ(kopie.oeffnen(), 0);
  EXPECT_EQ(kopie.alle(), alt);
  RohDatei datei("dat\\fname.btr");
  ASSERT_EQ(datei.oeffnen(), 0);
  EXPECT_EQ(datei.alle(), alt);
}

std::vector<std::string> fruchtNamen(int n) {
  std::vector<std::string> alt;
  for (int k = 0; k < n; ++k) {
    fnV20RecordTyp r{};
    textInFeld(r.faKey, ("K" + std::to_string(k)).c_str());
    textInFeld(r.faName, ("Frucht " + std::to_string(k)).c_str());
    alt.push_back(bytes(r));
  }
  return alt;
}

void schreibenInEinem(const std::string& pfad, const std::vector<std::string>& saetze) {
  InEinerTransaktion t;
  RohDatei::schreiben(pfad, specBlock(61, 1024, {{1, 11, 258, 0}, {12, 50, 258, 0}}), saetze);
}

TEST_F(Umsetzen, EinFehlerNachEinigenStueckenBehaeltDieAltenDaten) {
  // 150 crop names carried over in chunks of 20: five chunks are committed
  // when the 101st record fails, as on a full disk.
  const std::vector<std::string> alt = fruchtNamen(150);
  schreibenInEinem("dat\\fname.btr", alt);
  StueckeFuerTests stuecke(20);
  rmFailWritesAfterForTests(100, 1);
  const long vorher = rmCommitsForTests();
  LPBTR f = oeffne(QVDB_FNAME);
  EXPECT_GE(rmCommitsForTests() - vorher, 5);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(qvdbBtrvStatus(), ST_DISK_FULL);
  EXPECT_EQ(f->geoeffnet, 0);
  // The same boxes as for a failure in the first chunk.
  ASSERT_EQ(boxen().size(), 2u);
  EXPECT_EQ(boxen()[0].caption, "Daten Fehler");
  EXPECT_NE(boxen()[0].text.find("Modul: RX_FHIER\nDatei: dat\\fname.btr\nMethode: openDbFn"),
            std::string::npos);
  EXPECT_EQ(boxen()[1].text,
            "Satzlänge stimmt nicht.\nDatei\n    fname.btr\nkonnte nicht korrigiert werden.");
  // The committed chunks went with the new file: the old one is in place.
  RohDatei datei("dat\\fname.btr");
  ASSERT_EQ(datei.oeffnen(), 0);
  EXPECT_EQ(datei.alle(), alt);
  EXPECT_EQ(datei.stat().substr(0, 2), std::string("\x3d\x00", 2));
  RohDatei kopie("dat\\fname.OLD");
  ASSERT_EQ(kopie.oeffnen(), 0);
  EXPECT_EQ(kopie.alle(), alt);
}

// The same on a real file system that fills up after some chunks: the new
// file's log, which its close could not bring into it, goes with it and is
// not read as the log of the old file put back in its place.
TEST_F(Umsetzen, EineVolleDiskNachEinigenStueckenBehaeltDieAltenDaten) {
  rmtest::SmallDisk disk;
  fs::remove_all(root / "dat");
  if (!disk.tmpfs((root / "dat").string(), 16384)) GTEST_SKIP() << disk.why;
  const std::vector<std::string> alt = fruchtNamen(5000);
  schreibenInEinem("dat\\fname.btr", alt);
  // Room for the ".OLD" copy; once the data file has gone, for some of the
  // new file's records, not for all.
  const auto groesse = static_cast<std::uintmax_t>(fs::file_size(root / "dat" / "fname.btr"));
  const std::uintmax_t frei = fs::space(root / "dat").available;
  ASSERT_GT(frei, 2 * groesse);
  {
    std::ofstream fuellung(root / "dat" / "fuellung", std::ios::binary);
    const std::string block(4096, 'x');
    for (std::uintmax_t n = 0; n + groesse * 21 / 20 < frei; n += block.size()) fuellung << block;
  }
  StueckeFuerTests stuecke(500);
  const long vorher = rmCommitsForTests();
  LPBTR f = oeffne(QVDB_FNAME);
  EXPECT_GE(rmCommitsForTests() - vorher, 2);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(qvdbBtrvStatus(), ST_DISK_FULL);
  EXPECT_EQ(f->geoeffnet, 0);
  ASSERT_FALSE(boxen().empty());
  EXPECT_EQ(boxen().back().text,
            "Satzlänge stimmt nicht.\nDatei\n    fname.btr\nkonnte nicht korrigiert werden.");
  for (const char* rest : {"fname.btr-wal", "fname.btr-shm"})
    EXPECT_FALSE(fs::exists(root / "dat" / rest)) << rest;
  // Read again, still on the full disk, and once there is room.
  for (int mal = 0; mal < 2; ++mal) {
    SCOPED_TRACE(mal);
    RohDatei datei("dat\\fname.btr");
    ASSERT_EQ(datei.oeffnen(), 0);
    EXPECT_EQ(datei.alle(), alt);
    EXPECT_EQ(datei.stat().substr(0, 2), std::string("\x3d\x00", 2));
    datei.schliessen();
    fs::remove(root / "dat" / "fuellung");
  }
}

// A record of the current length that no old file holds.
std::string neuerName() {
  fnRecordTyp r{};
  textInFeld(r.faKey, "ZZ");
  textInFeld(r.faName, "Probe des Labors");
  return bytes(r);
}

// Another program writes the file again and again while a long conversion
// runs: each of its writes gets in at the next end of a chunk, long before
// the conversion has finished, and the record it adds stays.
TEST_F(Umsetzen, EinAnderesProgrammSchreibtWaehrendDerUmsetzung) {
  constexpr int kSaetze = 60000;
  constexpr int kStueck = 5000;
  const std::vector<std::string> alt = fruchtNamen(kSaetze);
  schreibenInEinem("dat\\fname.btr", alt);
  int stopp[2], rohr[2];
  ASSERT_EQ(::pipe(stopp), 0);
  ASSERT_EQ(::pipe(rohr), 0);
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    // Waits for the new file (after the old one has gone to its ".OLD"
    // name), then writes its first record anew every 5 ms until told to
    // stop; reports the failures and the records found after each write.
    ::close(rohr[0]);
    ::fcntl(stopp[0], F_SETFL, O_NONBLOCK);
    std::array<unsigned char, 256> pos{};
    std::array<char, 256> k{};
    std::memcpy(k.data(), "dat\\fname.btr", 13);
    std::vector<char> puffer(4096);
    auto zahl = [&] {
      auto len = static_cast<std::uint16_t>(puffer.size());
      std::int32_t n = -1;
      if (BTRCALL(B_STAT, pos.data(), puffer.data(), &len, k.data(), 255, 0) == 0 && puffer[0] == 72)
        std::memcpy(&n, puffer.data() + 6, 4);
      return n;
    };
    std::vector<std::int32_t> antwort = {0};  // failures, then the counts
    bool offen = false;
    char c;
    while (::read(stopp[0], &c, 1) != 1) {
      if (!offen) {
        std::uint16_t len = 0;
        char owner[30] = {};
        offen = dosExists("dat\\fname.OLD") && BTRCALL(B_OPEN, pos.data(), owner, &len, k.data(), 255, 0) == 0;
        if (offen && zahl() <= 0) {
          BTRCALL(B_CLOSE, pos.data(), nullptr, &len, k.data(), 255, 0);
          offen = false;
        }
        if (!offen) ::usleep(500);
        continue;
      }
      auto len = static_cast<std::uint16_t>(puffer.size());
      std::int16_t st = BTRCALL(B_STEP_FIRST, pos.data(), puffer.data(), &len, k.data(), 255, 0);
      if (st == 0) st = BTRCALL(B_UPDATE, pos.data(), puffer.data(), &len, k.data(), 255, 0);
      if (st == 0 && antwort.size() == 2) {
        // Once, a crop name of its own.
        std::string eigener = neuerName();
        len = static_cast<std::uint16_t>(eigener.size());
        st = BTRCALL(B_INSERT, pos.data(), eigener.data(), &len, k.data(), 255, 0);
      }
      if (st != 0) ++antwort[0];
      else antwort.push_back(zahl());
      ::usleep(5000);
    }
    const std::int32_t n = static_cast<std::int32_t>(antwort.size());
    (void)!::write(rohr[1], &n, sizeof n);
    (void)!::write(rohr[1], antwort.data(), sizeof(std::int32_t) * antwort.size());
    ::_exit(0);
  }
  ::close(rohr[1]);
  ::close(stopp[0]);
  btrvStueckFuerTests(kStueck);
  LPBTR f = oeffne(QVDB_FNAME);
  btrvStueckFuerTests(0);
  (void)!::write(stopp[1], "x", 1);
  std::int32_t n = 0;
  ASSERT_EQ(::read(rohr[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
  ASSERT_GE(n, 1);
  std::vector<std::int32_t> antwort(static_cast<std::size_t>(n));
  std::size_t gelesen = 0;
  while (gelesen < antwort.size() * sizeof(std::int32_t)) {
    ssize_t r = ::read(rohr[0], reinterpret_cast<char*>(antwort.data()) + gelesen,
                       antwort.size() * sizeof(std::int32_t) - gelesen);
    ASSERT_GT(r, 0);
    gelesen += static_cast<std::size_t>(r);
  }
  ::close(rohr[0]);
  ::close(stopp[1]);
  ::waitpid(kind, nullptr, 0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(qvdbBtrvStatus(), 0);
  erwarteErfolg(boxen(), erfolgsText("fname.btr"));
  // Every write succeeded; the first while the new file held only part of
  // the records, and each next one at the end of the next chunk.
  EXPECT_EQ(antwort[0], 0);
  ASSERT_GE(antwort.size(), 3u);
  EXPECT_LT(antwort[1], kSaetze);
  std::int32_t weitester = 0;
  for (std::size_t i = 2; i < antwort.size(); ++i) {
    if (antwort[i - 1] >= kSaetze) break;
    weitester = std::max(weitester, antwort[i] - antwort[i - 1]);
  }
  EXPECT_LE(weitester, kStueck + kStueck / 2) << ::testing::PrintToString(antwort);
  ASSERT_EQ(bClose2(f), 0);
  RohDatei datei("dat\\fname.btr");
  ASSERT_EQ(datei.oeffnen(), 0);
  const std::vector<std::string> neu = datei.alle();
  EXPECT_EQ(neu.size(), static_cast<std::size_t>(kSaetze + 1));
  EXPECT_NE(std::find(neu.begin(), neu.end(), neuerName()), neu.end());
}

TEST_F(Umsetzen, VerbrauchterAnlegeZaehlerVerliertKeineDaten) {
  // The file was created once in this run; then an older file takes its
  // place. Its conversion still creates the new file.
  LPBTR f = oeffne(QVDB_FNAME);
  ASSERT_EQ(qvdbBtrvStatus(), 0);
  ASSERT_EQ(bClose2(f), 0);
  fs::remove(root / "dat" / "fname.btr");
  fnV21RecordTyp r{};
  textInFeld(r.faKey, "WR");
  textInFeld(r.faName, "Winterraps");
  r.faAcker = 1;
  RohDatei::schreiben("dat\\fname.btr", specBlock(69, 1024, {{1, 11, 258, 0}, {12, 50, 258, 0}}),
                      {bytes(r)});

  EXPECT_EQ(oeffne(QVDB_FNAME, f), f);
  EXPECT_EQ(qvdbBtrvStatus(), 0);
  EXPECT_EQ(f->geoeffnet, 1);
  erwarteErfolg(boxen(), erfolgsText("fname.btr"));
  std::vector<std::string> neu;
  erwarteNeueDatei(root, "dat\\fname.btr", "fname.OLD", 72, neu);
  ASSERT_EQ(neu.size(), 1u);
  EXPECT_EQ(neu[0], bytes(r) + std::string(3, '\0'));
}

TEST_F(Umsetzen, NichtUmsetzbareLaengeLaesstDieDateiUnveraendert) {
  struct Fall {
    std::int16_t code;
    const char* pfad;
    int laenge;
    std::vector<Seg> keys;
    int saetze;
    std::vector<std::pair<std::string, std::string>> boxen;  // caption, text (or its end)
  } faelle[] = {
      {QVDB_DUENGEMI, "dat\\duengemi.btr", 900, {{1, 30, 0, 0}}, 2,
       {{"Fehler in der Satzlänge",
         "Ihre Düngemitteldatei stimmt nicht !!!\nBitte benachrichtigen Sie den Verkäufer des "
         "Programmes !!!\n Bitte arbeiten Sie jetzt nicht mit diesem Programm weiter !!! "}}},
      {QVDB_DUENGEMI, "dat\\duengemi.btr", 900, {{1, 30, 0, 0}}, 0,
       {{"Fehler in der Satzlänge",
         "Ihre Düngemitteldatei stimmt nicht !!!\nBitte benachrichtigen Sie den Verkäufer des "
         "Programmes !!!\n Bitte arbeiten Sie jetzt nicht mit diesem Programm weiter !!! "}}},
      {QVDB_FNAME, "dat\\fname.btr", 50, {{1, 11, 258, 0}}, 2,
       {{"Fehler", "Satzlänge stimmt nicht.\nDatei\n    fname.btr\nkonnte nicht korrigiert werden."},
        {"Daten Fehler", "\nModul: RX_FHIER\nDatei: dat\\fname.btr\nMethode: openDbFn"}}},
      {QVDB_LAGER, "dat\\lager.btr", 40, {{1, 30, 0, 0}}, 1,
       {{"Daten Fehler", "\nModul: mi_lager\nDatei: dat\\lager.btr\nMethode: openDbLa"}}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::string(fall.pfad) + " " + std::to_string(fall.laenge));
    fs::remove_all(root / "dat");
    fs::create_directories(root / "dat");
    qvwin::clearLogs();
    std::vector<std::string> alt;
    for (int k = 0; k < fall.saetze; ++k) alt.push_back(muster(fall.laenge, k));
    RohDatei::schreiben(fall.pfad, specBlock(fall.laenge, 1024, fall.keys), alt);

    LPBTR f = oeffne(fall.code);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(qvdbBtrvStatus(), ST_RECLEN_DIFFERS);
    EXPECT_EQ(f->geoeffnet, 0);
    EXPECT_EQ(f->DBufLen, f->DBufLenMerk);

    ASSERT_EQ(boxen().size(), fall.boxen.size());
    for (std::size_t i = 0; i < fall.boxen.size(); ++i) {
      EXPECT_EQ(boxen()[i].caption, fall.boxen[i].first);
      const std::string& text = boxen()[i].text;
      const std::string& soll = fall.boxen[i].second;
      if (boxen()[i].caption == "Daten Fehler")
        EXPECT_EQ(text.substr(text.size() - std::min(text.size(), soll.size())), soll);
      else
        EXPECT_EQ(text, soll);
    }
    std::vector<std::string> uebrig;
    for (const auto& e : fs::directory_iterator(root / "dat"))
      uebrig.push_back(e.path().filename().string());
    EXPECT_EQ(uebrig.size(), 1u);
    RohDatei roh(fall.pfad);
    ASSERT_EQ(roh.oeffnen(), 0);
    EXPECT_EQ(roh.alle(), alt);
    EXPECT_EQ(roh.stat().substr(0, 2), specBlock(fall.laenge, 1024, fall.keys).substr(0, 2));
  }
}

// A conversion killed between two of its chunks.
class Abgebrochen : public Umgebung {
 protected:
  static constexpr int kSaetze = 400;

  void SetUp() override {
    Umgebung::SetUp();
    alt = fruchtNamen(kSaetze);
    schreibenInEinem("dat\\fname.btr", alt);
    for (const std::string& a : alt) soll.push_back(a + std::string(72 - 61, '\0'));
    std::sort(soll.begin(), soll.end());
  }

  fs::path dat(const char* name) const { return root / "dat" / name; }
  fs::path marke() const { return dat(".qvtmp-umsetzung-FNAME.BTR"); }

  // Converts in a child, in chunks of 20 records, that is killed once
  // `stuecke` more commits are in.
  void umsetzenUndToeten(long stuecke) {
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      btrvStueckFuerTests(20);
      const long vorher = rmCommitsForTests();
      std::thread([=] {
        while (rmCommitsForTests() - vorher < stuecke) ::usleep(50);
        ::kill(::getpid(), SIGKILL);
      }).detach();
      oeffne(QVDB_FNAME);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    // What the killed program left: part of the records in the file, all
    // of them in its ".OLD" copy.
    ASSERT_TRUE(fs::exists(dat("fname.OLD")));
    teil = saetze();
    ASSERT_GT(teil.size(), 0u);
    ASSERT_LT(teil.size(), alt.size());
  }

  static std::vector<std::string> saetze() {
    RohDatei roh("dat\\fname.btr");
    if (roh.oeffnen() != 0) return {};
    std::vector<std::string> s = roh.alle();
    std::sort(s.begin(), s.end());
    return s;
  }

  // The open converts the file again and it holds every old record once.
  void erwarteWiederholt() {
    qvwin::clearLogs();
    LPBTR f = oeffne(QVDB_FNAME);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(qvdbBtrvStatus(), 0);
    EXPECT_EQ(f->geoeffnet, 1);
    EXPECT_EQ(f->DBufLen, 72);
    erwarteErfolg(boxen(), erfolgsText("fname.btr"));
    ASSERT_EQ(bClose2(f), 0);
    EXPECT_EQ(saetze(), soll);
    EXPECT_FALSE(fs::exists(dat("fname.OLD")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(marke())));
  }

  // The open leaves the files as the killed program left them.
  void erwarteUnveraendert() {
    LPBTR f = oeffne(QVDB_FNAME);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(qvdbBtrvStatus(), 0);
    ASSERT_EQ(bClose2(f), 0);
    EXPECT_EQ(saetze(), teil);
    RohDatei kopie("dat\\fname.OLD");
    ASSERT_EQ(kopie.oeffnen(), 0);
    EXPECT_EQ(kopie.alle(), alt);
  }

  std::vector<std::string> alt, soll, teil;
};

TEST_F(Abgebrochen, DieNaechsteOeffnungSetztWiederUm) {
  for (long stuecke : {1L, 3L, 8L}) {
    SCOPED_TRACE(stuecke);
    fs::remove_all(root / "dat");
    fs::create_directories(root / "dat");
    schreibenInEinem("dat\\fname.btr", alt);
    umsetzenUndToeten(stuecke);
    ASSERT_TRUE(fs::is_regular_file(marke()));
    erwarteWiederholt();
  }
}

TEST_F(Abgebrochen, EineLaufendeUmsetzungBleibtUnberuehrt) {
  umsetzenUndToeten(2);
  // The mark held as by a program still converting.
  int fd = ::open(marke().c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  erwarteUnveraendert();
  EXPECT_TRUE(fs::is_regular_file(marke()));
  ::close(fd);
  erwarteWiederholt();
}

TEST_F(Abgebrochen, EineMarkeOhneAlteDateiAendertNichts) {
  umsetzenUndToeten(2);
  ASSERT_TRUE(fs::is_regular_file(marke()));
  const std::vector<std::string> kopie = [] {
    RohDatei k("dat\\fname.OLD");
    return k.oeffnen() == 0 ? k.alle() : std::vector<std::string>{};
  }();
  fs::rename(dat("fname.OLD"), root / "woanders.OLD");
  LPBTR f = oeffne(QVDB_FNAME);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(qvdbBtrvStatus(), 0);
  ASSERT_EQ(bClose2(f), 0);
  EXPECT_FALSE(fs::exists(fs::symlink_status(marke())));
  EXPECT_EQ(saetze(), teil);
  // The old file coming back later is no longer taken for a cut-off one.
  fs::rename(root / "woanders.OLD", dat("fname.OLD"));
  f = oeffne(QVDB_FNAME);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(bClose2(f), 0);
  EXPECT_EQ(saetze(), teil);
  RohDatei k("dat\\fname.OLD");
  ASSERT_EQ(k.oeffnen(), 0);
  EXPECT_EQ(k.alle(), kopie);
}

TEST_F(Abgebrochen, DateienDesBenutzersBleiben) {
  umsetzenUndToeten(2);
  ASSERT_TRUE(fs::is_regular_file(marke()));
  std::string inhalt;
  {
    std::ifstream in(marke(), std::ios::binary);
    inhalt.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Files of the user's that only look like the mark or the data file.
  const std::vector<fs::path> eigene = {dat("fname.btr.sicher"),
                                        dat(".qvtmp-umsetzung-FNAME.BTR.sicher"),
                                        dat(".qvtmp-umsetzung-FNAME.BT")};
  for (const fs::path& p : eigene) std::ofstream(p, std::ios::binary) << inhalt;
  const fs::path echte = root / "marke";
  fs::rename(marke(), echte);
  // In the mark's place a FIFO, then a link to a mark: neither is opened
  // as one, and nothing is taken back.
  ASSERT_EQ(::mkfifo(marke().c_str(), 0600), 0);
  erwarteUnveraendert();
  EXPECT_TRUE(fs::is_fifo(marke()));
  fs::remove(marke());
  fs::create_symlink(echte, marke());
  erwarteUnveraendert();
  EXPECT_TRUE(fs::is_symlink(marke()));
  fs::remove(marke());
  // A mark naming another old file is not this conversion's.
  std::ofstream(marke(), std::ios::binary) << "dat\\anders.OLD";
  erwarteUnveraendert();
  EXPECT_TRUE(fs::is_regular_file(marke()));
  fs::rename(echte, marke());
  erwarteWiederholt();
  for (const fs::path& p : eigene) {
    std::ifstream in(p, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), inhalt) << p;
  }
}

}  // namespace
}  // namespace dbtest
