// The soil-analysis files and numbers: date and analysis numbers both ways,
// the status, target and analysis-type texts, the three files created with
// their definitions, and the older 127-byte analyses converted without
// losing a record.
#include "lab/bu_dat.h"

#include "platform/dos/dos.h"
#include "platform/rm/btrcall.h"
#include "platform/win/model.h"
#include "tests/db/db_helpers.h"
#include "tests/support/installation.h"
#include "tool/feldtext.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Flattens the message log to "[caption] text" strings, so that one vector comparison checks the
// number, order, caption and wording of the boxes. Flags are not included; tests that care about
// the icon read boxLog() directly.
std::vector<std::string> boxTexte() {
  std::vector<std::string> t;
  for (const qvwin::BoxEntry& b : qvwin::boxLog()) t.push_back("[" + b.caption + "] " + b.text);
  return t;
}

// The message log is shared by the whole process. It is emptied before and after each test, so
// that a test comparing the log with an exact list doesn't see boxes of its predecessor.
class BuNummern : public ::testing::Test {
 protected:
  void SetUp() override { qvwin::resetModel(); }
  void TearDown() override { qvwin::resetModel(); }
};

// ---- dates ----

struct DatumFall {
  const char* text;
  std::uint16_t nr;
  // Tells whether the parts are in range. An invalid text still has a number, the one its parts
  // add up to, so nr is compared in both cases.
  bool gueltig;
  const char* zurueck;  // text form of the number
};

// The number is (y * 12 + month) * 31 + day with y counted from 1980. Two-digit years 81 to 99 are
// 1981 to 1999, 00 to 80 are 2000 to 2080; year 80 therefore counts as y = 100 and 1.1.80 gives
// 1201 * 31 + 1 = 37232, which still fits 16 bits.
TEST_F(BuNummern, DatumstexteUndIhreNummern) {
  // The invalid rows show the carry when their number is turned back into text: 32.1.96 is 193 *
  // 31 + 32 = 6015, the same number as 1.2.96 (194 * 31 + 1). Day 0 borrows in the same way: 193 *
  // 31 = 5983 is 31.12.95.
  const DatumFall faelle[] = {
      {"31.12.99", ((19 * 12) + 12) * 31 + 31, true, "31.12.99"},  // 7471
      {"01.01.00", 7472, true, "01.01.00"},                        // the next number, year 2000
      {"1.1.80", (100 * 12 + 1) * 31 + 1, true, "01.01.80"},       // 2080
      {"1.1.1980", (100 * 12 + 1) * 31 + 1, true, "01.01.80"},
      {"1.1.81", (1 * 12 + 1) * 31 + 1, true, "01.01.81"},
      {"1.1.1981", (1 * 12 + 1) * 31 + 1, true, "01.01.81"},
      {"5.3.96", (16 * 12 + 3) * 31 + 5, true, "05.03.96"},
      {"05-03-1996", (16 * 12 + 3) * 31 + 5, true, "05.03.96"},
      {"5 3 96", (16 * 12 + 3) * 31 + 5, true, "05.03.96"},
      {"   5.3.96", (16 * 12 + 3) * 31 + 5, true, "05.03.96"},
      {"", 0, true, ""},
      {"  ", 0, true, ""},
      {"32.1.96", (16 * 12 + 1) * 31 + 32, false, "01.02.96"},
      {"1.13.96", (16 * 12 + 13) * 31 + 1, false, "01.01.97"},
      {"0.1.96", (16 * 12 + 1) * 31 + 0, false, "31.12.95"},
  };
  for (const DatumFall& f : faelle) {
    const buDatumTyp d = buDatumAusText(f.text);
    EXPECT_EQ(d.nr, f.nr) << f.text;
    EXPECT_EQ(d.gueltig, f.gueltig) << f.text;
    EXPECT_EQ(buDatumText(d.nr), f.zurueck) << f.text;
  }
  EXPECT_EQ(buDatumAusText("31.12.99").nr, 7471);
  EXPECT_EQ(buDatumAusText("01.01.00").nr, 7471 + 1);
  // Runs of many digits are no valid part, and never overflow.
  EXPECT_FALSE(buDatumAusText("99999999999999").gueltig);
  EXPECT_FALSE(buAlyNrAusText("11111111111111").gueltig);
  EXPECT_FALSE(buAlyNrAusText("96-03-99999999").gueltig);
}

// Covers the full hundred years that two digits can tell apart. Day 31 is tried in all twelve
// months: the numbering reserves 31 days per month, so 31.02. counts as valid and must come back
// unchanged, not as a day in March.
TEST_F(BuNummern, JedesGueltigeDatumKommtInSeinerFormZurueck) {
  for (int jahr = 1981; jahr <= 2080; ++jahr)
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= 31; ++d) {
        char t[16];
        std::snprintf(t, sizeof t, "%02d.%02d.%02d", d, m, jahr % 100);
        const buDatumTyp n = buDatumAusText(t);
        ASSERT_TRUE(n.gueltig) << t;
        ASSERT_EQ(buDatumText(n.nr), t);
        // Number to text to number must agree as well, otherwise a date shown in a field and read
        // back would be stored as another one.
        ASSERT_EQ(buDatumAusText(buDatumText(n.nr).c_str()).nr, n.nr) << t;
      }
}

TEST_F(BuNummern, DatumOhnePunkteUndDieMeldung) {
  // Six characters without a terminating zero, as the fixed record fields take them; hence the
  // string is built below with an explicit length.
  char feld[6];
  buUIntToDateStrOhnePunkte(0, feld, 7471);
  EXPECT_EQ(std::string(feld, 6), "311299");
  buUIntToDateStrOhnePunkte(0, feld, 0);
  EXPECT_EQ(std::string(feld, 6), "000080");  // the fixed fields keep their "no date"

  // An empty text is 0 without a message; an invalid date gives its box
  // and its number.
  EXPECT_EQ(buStrToDate(0, ""), 0);
  EXPECT_TRUE(qvwin::boxLog().empty());
  // The number is returned in spite of the message: 193 * 31 + 32 = 6015. A caller can't recognise
  // an invalid date by a result of 0.
  EXPECT_EQ(buStrToDate(0, "32.1.96"), (16 * 12 + 1) * 31 + 32);
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{"[Fehler] Datum falsch"}));
  EXPECT_EQ(qvwin::boxLog()[0].flags & MB_ICONSTOP, static_cast<UINT>(MB_ICONSTOP));
  // The date 0 is an empty text, so that a list text copied back reads 0.
  char text[9];
  buUIntToDateStr(0, text, 0);
  EXPECT_STREQ(text, "");
}

// ---- analysis numbers ----

struct NummerFall {
  const char* text;
  std::uint32_t nr;
  bool gueltig;
  const char* zurueck;
  const char* kurz;
};

// The number is (y * 12 + month) * 99999 + serial, y counted from 1980 and serials running from 1
// to 99999. For 00-01-00001 that is 241 * 99999 + 1 = 24099760. There is no room for a serial 0:
// 96-12-00000 is 204 * 99999, the very number of 96-11-99999.
TEST_F(BuNummern, ProbennummernUndIhreTexte) {
  // The empty text is invalid here, while an empty date is valid; both give 0. The number 0 is
  // still printed, as 80-00-00000, and not as an empty text.
  const NummerFall faelle[] = {
      {"00-01-00001", 24099760, true, "00-01-00001", "000100001"},
      {"96-12-99999", 20499795, true, "96-12-99999", "961299999"},
      {"96-03-00012", (16 * 12 + 3) * 99999u + 12, true, "96-03-00012", "960300012"},
      {"1996 3 12", (16 * 12 + 3) * 99999u + 12, true, "96-03-00012", "960300012"},
      {"", 0, false, "80-00-00000", "800000000"},
      {"96-13-00001", (16 * 12 + 13) * 99999u + 1, false, "97-01-00001", "970100001"},
      {"96-12-00000", (16 * 12 + 12) * 99999u, false, "96-11-99999", "961199999"},
  };
  for (const NummerFall& f : faelle) {
    const buAlyNrTyp a = buAlyNrAusText(f.text);
    EXPECT_EQ(a.nr, f.nr) << f.text;
    EXPECT_EQ(a.gueltig, f.gueltig) << f.text;
    EXPECT_EQ(buAlyNrText(a.nr), f.zurueck) << f.text;
    EXPECT_EQ(buAlyNrKurz(a.nr), f.kurz) << f.text;
  }
  // The next number after serial 99999 is serial 1 of the next month.
  EXPECT_EQ(buAlyNrText(20499795 + 1), "97-01-00001");
  // Serial 99999 of March plus 1 is (195 + 1) * 99999 + 1, which is month 4, serial 1. Adding 1 is
  // thus enough to step over a month or a year.
  EXPECT_EQ(buAlyNrText((16 * 12 + 3) * 99999u + 99999 + 1), "96-04-00001");
}

TEST_F(BuNummern, LeereProbennummerMeldetSichUndIstNull) {
  EXPECT_EQ(buStrToAlyNr(0, ""), 0u);
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{"[Fehler] Probennummer falsch"}));
  // Exactly nine characters, no terminating zero: two each for year and month, five for the
  // serial.
  char kurz[9];
  buULongToAlyStrKurz(0, kurz, 20499795);
  EXPECT_EQ(std::string(kurz, 9), "961299999");
}

// ---- texts of an order and a sample ----

TEST_F(BuNummern, AnalysenartTexte) {
  struct Fall {
    // One bit per analysis type, bit n standing for digit n, from 0 to 9.
    std::int16_t bits;
    const char* ziffern;
    const char* lkp;
  };
  // The first text lists the digits of the set bits without gaps. The second puts digit n in
  // column n and ends with the last set digit: bits 1 and 3 give " 1 3", bits 0 and 9 leave eight
  // blanks between the digits. No bit set gives an empty text in both.
  const Fall faelle[] = {
      {0, "", ""},
      {(1 << 0) | (1 << 9), "09", "0        9"},
      {(1 << 1) | (1 << 3), "13", " 1 3"},
      {(1 << 0) | (1 << 1) | (1 << 8), "018", "01      8"},
      {1 << 0, "0", "0"},
  };
  for (const Fall& f : faelle) {
    char t[16];
    buIntToAlyArtStr(0, t, f.bits);
    EXPECT_STREQ(t, f.ziffern);
    buIntToAlyArtStrLkp(0, t, f.bits);
    EXPECT_STREQ(t, f.lkp);
    EXPECT_EQ(buStrToAlyArt(0, f.ziffern), f.bits);
  }
  // Reading back looks for digits and passes over other characters, so free wording between them
  // does no harm.
  EXPECT_EQ(buStrToAlyArt(0, "0, 1 und 8"), (1 << 0) | (1 << 1) | (1 << 8));
}

TEST_F(BuNummern, StatusUndZiel) {
  const std::pair<std::int16_t, const char*> status[] = {
      {0, "Nichts erfaßt"},   {20, "Auftrag erfaßt"},  {30, "In Bearbeitung"},
      {40, "Analysiert"},     {50, "Gedruckt"},        {60, "Disk verschickt"},
      {70, "Rechnung verschickt"},
  };
  // The buffer starts with a foreign text, so a code that wrote nothing would be noticed.
  for (const auto& [code, text] : status) {
    char t[40] = "unverändert";
    buStatusStringFuerNr(0, t, code);
    EXPECT_STREQ(t, text);
    EXPECT_EQ(buStatusNrFuerString(0, text), code);
  }
  char t[40] = "unverändert";
  // 45 lies between two known codes. An unknown code leaves the caller's buffer as it was, so a
  // caller must fill it beforehand; an unknown text gives 0, the same as "Nichts erfaßt".
  buStatusStringFuerNr(0, t, 45);
  EXPECT_STREQ(t, "unverändert");
  EXPECT_EQ(buStatusNrFuerString(0, "Fertig"), 0);

  EXPECT_EQ(buZielNrFuerString(0, "LKP"), 10);
  EXPECT_EQ(buZielNrFuerString(0, "Kunde"), 0);
  // An empty target text is decided by the ring number in the global customer record. The record
  // is cleared first and again after the checks, since it outlives this test.
  buKdRecord = buKdRecordTyp{};
  EXPECT_EQ(buZielNrFuerString(0, ""), 0);  // no ring: the customer
  buKdRecord.buKdRing = 12;
  EXPECT_EQ(buZielNrFuerString(0, ""), 10);  // a ring member: the laboratory service
  buKdRecord = buKdRecordTyp{};
  char z[8] = "x";
  buZielStringFuerNr(0, z, 10);
  EXPECT_STREQ(z, "LKP");
  buZielStringFuerNr(0, z, 0);
  EXPECT_STREQ(z, "Kunde");
  // A code that is neither 0 nor 10 reads as the customer.
  buZielStringFuerNr(0, z, 5);
  EXPECT_STREQ(z, "Kunde");
}

TEST_F(BuNummern, AnalysenartKontrollkaestchen) {
  // A window class can be registered just once per process, but the test body may run repeatedly;
  // the static flag keeps the second run from registering it again.
  static bool registriert = false;
  if (!registriert) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "BUTEST";
    registriert = RegisterClass(&wc);
  }
  HWND dlg = CreateWindow("BUTEST", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, 0, 0, 0, nullptr);
  for (int id : BU_ALYART_CHECKS)
    CreateWindow("Button", "", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 10, 10, dlg,
                 static_cast<HMENU>(id), 0, nullptr);
  CreateWindow("Edit", "", WS_CHILD, 0, 0, 10, 10, dlg,
               static_cast<HMENU>(BU_ALYART_TEXT), 0, nullptr);
  CreateWindow("Edit", "", WS_CHILD, 0, 0, 10, 10, dlg, static_cast<HMENU>(5200), 0, nullptr);

  // The ids are not a base plus the bit number: bits 0, 4 and 9 tick 5124, 5129 and 5134, at
  // distances 0, 5 and 10. The mapping therefore has to go through BU_ALYART_CHECKS.
  setAlyArtChecks(dlg, (1 << 0) | (1 << 4) | (1 << 9));
  EXPECT_TRUE(IsDlgButtonChecked(dlg, 5124));
  EXPECT_TRUE(IsDlgButtonChecked(dlg, 5129));
  EXPECT_TRUE(IsDlgButtonChecked(dlg, 5134));
  EXPECT_FALSE(IsDlgButtonChecked(dlg, 5126));
  EXPECT_EQ(getAlyArtChecks(dlg), (1 << 0) | (1 << 4) | (1 << 9));
  char t[16] = {};
  GetDlgItemText(dlg, BU_ALYART_TEXT, t, sizeof t);
  EXPECT_STREQ(t, "049");

  // Types 1 and 2 replace the earlier 0, 4 and 9: boxes whose digit is missing from the text are
  // unticked, not left as they were.
  SetDlgItemText(dlg, 5200, "1 2");
  setAlyArtChecksFromEdit(dlg, 5200);
  EXPECT_EQ(getAlyArtChecks(dlg), (1 << 1) | (1 << 2));
  DestroyWindow(dlg);
}

// ---- the files ----

class BuDateien : public ::testing::Test {
 protected:
  void SetUp() override {
    root = qvtest::installationAnlegen("bu_");
    spM = btrFMarg{nullptr, nullptr, initBtrvSpeicher1(2000), 3};
    textInFeld(datPfad, "dat\\");
    buDateienVergessen();
  }
  // The pool is closed while spM still holds its pointer, and the directory is removed last, once
  // the test's files have been let go.
  void TearDown() override {
    qvtest::poolSchliessen(spM, spM.lpsp1);
    spM = btrFMarg{};
    buDateienVergessen();
    qvwin::resetModel();
    fs::remove_all(root);
  }

  // Zeroes bytes 6 to 9 of a Btrieve stat block, the record count, which changes with the
  // contents. What remains can be compared with a definition block even when the file holds
  // records. A shorter block, as after a failed stat, is returned untouched.
  static std::string ohneZaehler(std::string stat) {
    if (stat.size() >= 10) std::memset(stat.data() + 6, 0, 4);
    return stat;
  }

  // A 127-byte analysis of an order, its number n.
  static std::string altAnalyse(std::uint32_t n, const char* schlag) {
    // Built from today's 128-byte record and cut to 127 bytes. This works because the longer
    // record differs by one byte at its end; a field inserted further up would make these old
    // records wrong. Farm number and date are the same in all of them, so only the analysis number
    // n and the plot name tell them apart.
    buAlRecordTyp r{};
    textInFeld(r.buAlBnr, "1234567890");
    r.buAlPn = 7471;
    r.buAlNr = n;
    textInFeld(r.sbez, schlag);
    r.snr = 12.5f;
    r.nutz = 'A';
    r.ph = 65;
    r.werte[9] = 3.5f;
    return std::string(reinterpret_cast<const char*>(&r), 127);
  }

  fs::path root;
};

TEST_F(BuDateien, FehlendeDateienEntstehenMitIhrenSchluesseln) {
  openDbBuKd(0);
  EXPECT_EQ(btrvStatus, 0);
  openDbBuAu(0);
  EXPECT_EQ(btrvStatus, 0);
  openDbBuAl(0);
  EXPECT_EQ(btrvStatus, 0);
  EXPECT_TRUE(qvwin::boxLog().empty()) << ::testing::PrintToString(boxTexte());
  closeDbBuKd(0);
  closeDbBuAu(0);
  closeDbBuAl(0);

  using dbtest::Seg;
  const std::string kd = buKdDateiDef();
  const std::string au = buAuDateiDef();
  const std::string al = buAlDateiDef();
  // 16 bytes of file data and 16 per key segment: four segments give 80 bytes, six give 112, nine
  // give 160.
  EXPECT_EQ(kd.size(), 80u);
  EXPECT_EQ(au.size(), 112u);
  EXPECT_EQ(al.size(), 160u);
  // Worked out byte by byte: record length, page 1024, keys; then
  // position, length, flags and type of each segment.
  auto block = [](int laenge, int schluessel, std::vector<Seg> segs) {
    // The header must hold the number of keys, which is smaller than the number of segments as
    // soon as a key has several. It is therefore written over bytes 4 and 5 afterwards.
    std::string b = dbtest::specBlock(laenge, 1024, segs);
    dbtest::put16(b, 4, schluessel);
    return b;
  };
  EXPECT_EQ(kd, block(101, 4, {{1, 11, 0x102, 0}, {12, 21, 0x103, 0}, {33, 6, 0x103, 0},
                               {39, 21, 0x103, 0}}));
  EXPECT_EQ(au, block(19, 5, {{1, 11, 0x103, 0}, {1, 11, 0x112, 0}, {12, 2, 0x102, 8},
                              {12, 2, 0x103, 8}, {14, 2, 0x103, 1}, {16, 2, 0x103, 1}}));
  // Flag 0x10 says that the key goes on in the next segment, 0x01 allows duplicates. The nine
  // segments thus form four keys: farm, date and number; number alone; finished flag and number;
  // farm, date and finished flag. The first three are unique, the last allows duplicates.
  EXPECT_EQ(al, block(128, 4, {{1, 11, 0x112, 0}, {12, 2, 0x112, 8}, {14, 4, 0x102, 1},
                               {14, 4, 0x102, 1}, {18, 2, 0x112, 1}, {14, 4, 0x102, 1},
                               {1, 11, 0x113, 0}, {12, 2, 0x113, 8}, {18, 2, 0x103, 1}}));
  // The files hold exactly these definitions.
  for (const auto& [datei, def] : {std::pair{"dat\\bukd.btr", kd}, std::pair{"dat\\buau.btr", au},
                                   std::pair{"dat\\bual.btr", al}}) {
    dbtest::RohDatei d(datei);
    ASSERT_EQ(d.oeffnen(), 0) << datei;
    // The stat block of a file may be longer than its definition, so only the definition's length
    // is compared.
    EXPECT_EQ(ohneZaehler(d.stat()).substr(0, def.size()), def) << datei;
  }
}

TEST_F(BuDateien, SchluesselOrdnenNachDatumUndNummer) {
  openDbBuAl(0);
  ASSERT_EQ(btrvStatus, 0);
  // Three analyses of two orders, inserted out of order.
  struct S {
    const char* bnr;
    const char* datum;
    const char* nr;
    std::int16_t status;
  };
  for (const S& s : {S{"200", "01.01.00", "00-01-00003", 0}, S{"200", "31.12.99", "99-12-00002", 1},
                     S{"100", "05.03.96", "96-03-00001", 0}}) {
    buAlRecord = buAlRecordTyp{};
    textInFeld(buAlRecord.buAlBnr, s.bnr);
    buAlRecord.buAlPn = buDatumAusText(s.datum).nr;
    buAlRecord.buAlNr = buAlyNrAusText(s.nr).nr;
    buAlRecord.status = s.status;
    buAlF->DBufLen = sizeof buAlRecord;
    ASSERT_EQ(BTRV(B_INSERT, buAlF, &buAlRecord, buAlF->KeyBuf, 0), 0);
  }
  // Walks the file along one key and collects the analysis numbers. The same key buffer has to go
  // through all calls, as the engine keeps the current key value in it; any status other than 0
  // ends the walk.
  auto folge = [&](int schluessel) {
    std::vector<std::string> t;
    char key[64] = {};
    buAlF->DBufLen = sizeof buAlRecord;
    std::int16_t st = BTRV(B_GET_FIRST, buAlF, &buAlRecord, key, static_cast<std::int16_t>(schluessel));
    while (st == 0) {
      t.push_back(buAlyNrText(buAlRecord.buAlNr));
      // The engine overwrites the length with that of the record it returned, so it is set to the
      // full buffer again before each read.
      buAlF->DBufLen = sizeof buAlRecord;
      st = BTRV(B_GET_NEXT, buAlF, &buAlRecord, key, static_cast<std::int16_t>(schluessel));
    }
    return t;
  };
  // Key 0: farm number, then the date (31.12.99 before 01.01.00).
  EXPECT_EQ(folge(0), (std::vector<std::string>{"96-03-00001", "99-12-00002", "00-01-00003"}));
  // Key 1 is the number alone. The year 2000 sorts after 1999 because the numbers count months
  // from 1980 and do not compare the two printed digits.
  EXPECT_EQ(folge(1), (std::vector<std::string>{"96-03-00001", "99-12-00002", "00-01-00003"}));
  // Key 2: finished flag first.
  EXPECT_EQ(folge(2), (std::vector<std::string>{"96-03-00001", "00-01-00003", "99-12-00002"}));
  // The next number runs on from the highest of the whole file.
  EXPECT_EQ(buAlyNrText(buAlNaechsteNr(0)), "00-01-00004");
  closeDbBuAl(0);
}

TEST_F(BuDateien, NaechsteNummerNachDerHoechsten) {
  openDbBuAl(0);
  ASSERT_EQ(btrvStatus, 0);
  EXPECT_EQ(buAlNaechsteNr(0), 0u);  // an empty file proposes none
  buAlRecord = buAlRecordTyp{};
  textInFeld(buAlRecord.buAlBnr, "100");
  // The last serial of a December, so that the proposed number has to move on to the next year:
  // 20499795 + 1 is 97-01-00001.
  buAlRecord.buAlNr = buAlyNrAusText("96-12-99999").nr;
  buAlF->DBufLen = sizeof buAlRecord;
  ASSERT_EQ(BTRV(B_INSERT, buAlF, &buAlRecord, buAlF->KeyBuf, 0), 0);
  EXPECT_EQ(buAlyNrText(buAlNaechsteNr(0)), "97-01-00001");
  EXPECT_TRUE(qvwin::boxLog().empty());
  closeDbBuAl(0);
}

TEST_F(BuDateien, AlteAnalysenMit127BytesWerdenUmgeschrieben) {
  const std::string alt1 = altAnalyse(24099760, "Am Bach"), alt2 = altAnalyse(20499795, "Hang");
  dbtest::RohDatei::schreiben("dat\\bual.btr",
                              dbtest::specBlock(127, 1024, {{14, 4, 0x102, 1}}), {alt1, alt2});
  openDbBuAl(0);
  EXPECT_EQ(btrvStatus, 0);
  EXPECT_EQ(boxTexte(),
            (std::vector<std::string>{"[Meldung] Satzlänge konnte korrigiert werden.\nDatei\n    "
                                      "bual.btr\nkonnte korrigiert werden."}));
  closeDbBuAl(0);
  EXPECT_FALSE(dosExists("dat\\bual.OLD"));
  dbtest::RohDatei d("dat\\bual.btr");
  ASSERT_EQ(d.oeffnen(), 0);
  const std::vector<std::string> neu = d.alle();
  ASSERT_EQ(neu.size(), 2u);
  // The first record has the larger number and still comes first: records are carried over in
  // their stored order. Each one grows by a single zero byte, its other 127 bytes stay as they
  // were.
  EXPECT_EQ(neu[0], alt1 + std::string(1, '\0'));
  EXPECT_EQ(neu[1], alt2 + std::string(1, '\0'));
  EXPECT_EQ(ohneZaehler(d.stat()).substr(0, 160), buAlDateiDef());
}

TEST_F(BuDateien, UmschreibenDasScheitertBehaeltDieAltenAnalysen) {
  // Two old records with the same analysis number: the new file's unique
  // key 1 refuses the second.
  const std::string a = altAnalyse(24099760, "Am Bach"), b = altAnalyse(24099760, "Hang");
  // The old file's key allows duplicates (0x103), otherwise the second record could not be written
  // here in the first place.
  dbtest::RohDatei::schreiben("dat\\bual.btr",
                              dbtest::specBlock(127, 1024, {{14, 4, 0x103, 1}}), {a, b});
  openDbBuAl(0);
  EXPECT_NE(btrvStatus, 0);
  const std::vector<std::string> boxen = boxTexte();
  ASSERT_FALSE(boxen.empty());
  EXPECT_EQ(boxen.back(),
            "[Fehler] Satzlänge stimmt nicht.\nDatei\n    bual.btr\nkonnte nicht korrigiert werden.");
  // The message of success must not appear anywhere in the log, not just not at the end.
  for (const std::string& t : boxen) EXPECT_EQ(t.find("[Meldung]"), std::string::npos) << t;
  closeDbBuAl(0);
  // The analyses are there as they were, and so is their copy.
  EXPECT_TRUE(dosExists("dat\\bual.OLD"));
  for (const char* datei : {"dat\\bual.btr", "dat\\bual.OLD"}) {
    dbtest::RohDatei d(datei);
    ASSERT_EQ(d.oeffnen(), 0) << datei;
    EXPECT_EQ(d.alle(), (std::vector<std::string>{a, b})) << datei;
  }
  // The failed carry-over's transaction is over: the next one can begin.
  char k[256] = {};
  EXPECT_EQ(BTRCALL(B_BEGIN_TRANSACTION, nullptr, nullptr, nullptr, k, 0, 0), 0);
  EXPECT_EQ(BTRCALL(B_ABORT_TRANSACTION, nullptr, nullptr, nullptr, k, 0, 0), 0);
}

TEST_F(BuDateien, EinFehlerNachEinigenStueckenBehaeltDieAltenAnalysen) {
  // 150 analyses carried over in chunks of 20; the 101st fails, as on a
  // full disk, after five chunks were committed.
  std::vector<std::string> alt;
  // Distinct numbers from 99-12-99240 onwards (24099000 - 240 * 99999 = 99240), so none of them is
  // refused by a unique key and the forced write error is the sole cause of the failure.
  for (int k = 0; k < 150; ++k)
    alt.push_back(altAnalyse(24099000u + static_cast<std::uint32_t>(k), "Am Bach"));
  {
    dbtest::InEinerTransaktion t;
    dbtest::RohDatei::schreiben("dat\\bual.btr", dbtest::specBlock(127, 1024, {{14, 4, 0x102, 1}}), alt);
  }
  dbtest::StueckeFuerTests stuecke(20);
  // Lets 100 writes pass and fails the next: 100 / 20 gives the five full chunks expected below.
  // It is set after the old file has been written, so those 150 inserts don't use it up.
  rmFailWritesAfterForTests(100, 1);
  const long vorher = rmCommitsForTests();
  openDbBuAl(0);
  EXPECT_GE(rmCommitsForTests() - vorher, 5);
  // The caller gets the status of the failed insert, not that of the restoring that follows it.
  EXPECT_EQ(btrvStatus, ST_DISK_FULL);
  // The boxes of a failed insert, as in a conversion of one transaction.
  const std::vector<std::string> boxen = boxTexte();
  ASSERT_EQ(boxen.size(), 2u);
  EXPECT_EQ(boxen[0].rfind("[Daten Fehler]", 0), 0u) << boxen[0];
  EXPECT_NE(boxen[0].find("Methode: umschreibenDbBuAlV1"), std::string::npos) << boxen[0];
  EXPECT_EQ(boxen[1],
            "[Fehler] Satzlänge stimmt nicht.\nDatei\n    bual.btr\nkonnte nicht korrigiert werden.");
  closeDbBuAl(0);
  // The committed chunks went with the new file: the analyses are back.
  for (const char* datei : {"dat\\bual.btr", "dat\\bual.OLD"}) {
    dbtest::RohDatei d(datei);
    ASSERT_EQ(d.oeffnen(), 0) << datei;
    EXPECT_EQ(d.alle(), alt) << datei;
  }
}

TEST_F(BuDateien, EineGetoeteteUmschreibungWirdBeimNaechstenStartWiederholt) {
  std::vector<std::string> alt;
  for (int k = 0; k < 400; ++k)
    alt.push_back(altAnalyse(24099000u + static_cast<std::uint32_t>(k), "Am Bach"));
  {
    dbtest::InEinerTransaktion t;
    dbtest::RohDatei::schreiben("dat\\bual.btr", dbtest::specBlock(127, 1024, {{14, 4, 0x102, 1}}), alt);
  }
  // The conversion runs in a child process because SIGKILL leaves no chance to clean up. The child
  // must never return from the test body: it would run TearDown and delete the directory that the
  // parent still needs, hence the _exit.
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    // Killed once three chunks of 20 analyses are in.
    btrvStueckFuerTests(20);
    // Read before the watcher starts and copied into it, so only commits of the conversion count.
    // 400 records are 20 chunks, which leaves 17 for the kill to arrive in.
    const long vorher = rmCommitsForTests();
    std::thread([=] {
      while (rmCommitsForTests() - vorher < 3) ::usleep(50);
      ::kill(::getpid(), SIGKILL);
    }).detach();
    openDbBuAl(0);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  // Should the conversion finish before the kill, the child ends with _exit(0) and the test stops
  // here instead of passing without an interruption.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  ASSERT_TRUE(dosExists("dat\\bual.OLD"));
  {
    // Makes sure that the kill hit the middle: some records are in the new file, but not all. The
    // block closes the file before the next open converts it anew.
    dbtest::RohDatei teil("dat\\bual.btr");
    ASSERT_EQ(teil.oeffnen(), 0);
    const std::size_t n = teil.alle().size();
    ASSERT_GT(n, 0u);
    ASSERT_LT(n, alt.size());
  }
  openDbBuAl(0);
  EXPECT_EQ(btrvStatus, 0);
  closeDbBuAl(0);
  dbtest::RohDatei d("dat\\bual.btr");
  ASSERT_EQ(d.oeffnen(), 0);
  std::vector<std::string> neu = d.alle();
  EXPECT_EQ(neu.size(), alt.size());
  // Sorted because adjacent_find compares neighbours only. Together with the equal count, it shows
  // that the half-filled file was discarded: appending to it would have left records twice or been
  // refused by the unique key.
  std::sort(neu.begin(), neu.end());
  EXPECT_EQ(std::adjacent_find(neu.begin(), neu.end()), neu.end());
  EXPECT_FALSE(dosExists("dat\\bual.OLD"));
}

TEST_F(BuDateien, AndereSatzlaengeBleibtZuUndUnveraendert) {
  // 100 bytes is neither the present length of 128 nor the old one of 127, so there is no
  // conversion to try. The file is closed again, its contents stay and no copy is made.
  const std::string satz(100, 'x');
  dbtest::RohDatei::schreiben("dat\\bual.btr", dbtest::specBlock(100, 1024, {{1, 4, 0x103, 0}}),
                              {satz});
  openDbBuAl(0);
  EXPECT_EQ(btrvStatus, ST_RECLEN_DIFFERS);
  ASSERT_EQ(qvwin::boxLog().size(), 1u);
  EXPECT_EQ(qvwin::boxLog()[0].caption, "Fehler in der Satzlänge");
  EXPECT_EQ(qvwin::boxLog()[0].text.rfind("Ihre Analysendatei bual stimmt nicht !!!", 0), 0u);
  EXPECT_LE(buAlF->geoeffnet, 0);
  dbtest::RohDatei d("dat\\bual.btr");
  ASSERT_EQ(d.oeffnen(), 0);
  EXPECT_EQ(d.alle(), (std::vector<std::string>{satz}));
  EXPECT_FALSE(dosExists("dat\\bual.OLD"));
}

}  // namespace
