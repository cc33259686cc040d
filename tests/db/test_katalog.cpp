// The catalogue: every file code opens and creates its file with its fixed
// record length, page size and keys, under the data path, once per code; other codes and
// failures are shown.
#include "tests/db/db_helpers.h"

#include <string>
#include <vector>

namespace dbtest {
namespace {

// Opens data files by numeric code through the fixture and compares four things with fixed
// expectations: the returned object, the status, the logged message boxes and the file on disk.
// One table row per code drives the first test; the later tests pick single codes to look at
// reopening, other data paths, refused codes, one-time creation, error boxes and key order. The
// tests work on the fixture's root folder, file pool and box log, and creation also depends on a
// counter per code. Loops that expect exactly one box therefore clear the log before each open.
struct Erwartet {
  std::int16_t code;
  const char* pfad;
  int satz;
  int seite;
  // Each Seg is position, length, flags and type, with positions counted from 1. In fhier.btr,
  // {12, 11} covers bytes 12 to 22 and {1, 22} spans the whole 22-byte record, overlapping both
  // shorter keys. Keys are numbered from 0 in this order.
  std::vector<Seg> keys;
};

// The 24 shared files: name, record length, page size and keys.
const std::vector<Erwartet>& alleDateien() {
  static const std::vector<Erwartet> d = {
      {1, "dat\\dekln.btr", 552, 1024, {{1, 2, 256, 1}, {3, 50, 3, 0}}},
      {2, "dat\\deklp.btr", 1312, 4096, {{1, 2, 0, 1}}},
      {3, "dat\\mi_eich.btr", 42, 1024, {{1, 2, 3, 1}, {3, 30, 3, 0}, {1, 32, 3, 0}}},
      {4, "dat\\dekls.btr", 58, 1024, {{1, 50, 0, 0}}},
      {5, "dat\\lager.btr", 30, 1024, {{1, 30, 0, 0}}},
      {6, "dat\\duengemi.btr", 1406, 4096, {{1, 30, 0, 0}}},
      {7, "dat\\cbed.btr", 19, 1024, {{1, 11, 259, 0}, {12, 4, 259, 2}}},
      {8, "dat\\fhier.btr", 22, 1024, {{1, 11, 259, 0}, {12, 11, 259, 0}, {1, 22, 258, 0}}},
      {9, "dat\\fruchtar.btr", 347, 1024, {{1, 11, 258, 0}}},
      {10, "dat\\fname.btr", 72, 1024, {{1, 11, 258, 0}, {12, 50, 258, 0}}},
      {11, "dat\\gehkl.btr", 69, 1024, {{1, 13, 256, 0}}},
      {12, "dat\\nsoll.btr", 447, 1024, {{1, 11, 256, 0}}},
      {13, "dat\\rx_nzusc.btr", 75, 4096, {{1, 11, 256, 0}}},
      {14, "dat\\rx_nzuvf.btr", 35, 1024, {{12, 16, 259, 0}, {12, 11, 259, 0}, {1, 22, 258, 0}}},
      {15, "dat\\rx_nwidu.btr", 338, 1024, {{1, 11, 259, 0}, {12, 11, 259, 0}, {1, 22, 258, 0}}},
      {16, "dat\\widue.btr", 330, 1024, {{1, 11, 258, 0}, {12, 50, 258, 0}}},
      {17, "dat\\rx_nbed.btr", 804, 1024, {{1, 11, 258, 0}}},
      {18, "dat\\bodart.btr", 122, 1024,
       {{1, 11, 258, 0}, {12, 30, 258, 0}, {42, 11, 259, 0}, {53, 2, 258, 0}}},
      {19, "dat\\zellbel.btr", 32, 1024, {{1, 2, 0, 1}, {3, 30, 3, 0}}},
      {20, "dat\\ini.btr", 10, 1024, {{1, 2, 0, 1}}},
      {21, "dat\\nahrstff.btr", 67, 1024, {{1, 11, 0, 0}, {12, 50, 0, 0}, {62, 2, 259, 1}}},
      {22, "dat\\texte.btr", 106, 1024, {{1, 2, 0, 1}}},
      {23, "dat\\kopf.btr", 100, 1024, {{1, 2, 0, 1}, {3, 80, 3, 0}}},
      {24, "dat\\kompnntn.btr", 315, 1024, {{1, 11, 1, 0}}},
  };
  return d;
}

using Katalog = Umgebung;

TEST_F(Katalog, JederCodeLegtSeineDateiMitIhrerSpezifikationAn) {
  for (const Erwartet& e : alleDateien()) {
    SCOPED_TRACE(e.pfad);
    LPBTR f = oeffne(e.code);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(qvdbBtrvStatus(), 0);
    EXPECT_EQ(pfadVon(f), e.pfad);
    EXPECT_EQ(f->geoeffnet, 1);
    EXPECT_EQ(f->DBufLen, e.satz);
    // DBufLenMerk keeps the full record length, from which DBufLen is set again before record
    // operations.
    EXPECT_EQ(f->DBufLenMerk, e.satz);

    // A second, independent open reads the specification from the file itself, so a wrong page
    // size or key shows up even when the object's fields are right.
    RohDatei roh(e.pfad);
    ASSERT_EQ(roh.oeffnen(), 0);
    EXPECT_EQ(roh.stat(), specBlock(e.satz, e.seite, e.keys));
  }
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(boxen().empty()) << boxen().front().text;
}

TEST_F(Katalog, ZweitesOeffnenNimmtDasObjektDesAufrufers) {
  LPBTR f = oeffne(QVDB_NAHRSTFF);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(oeffne(QVDB_NAHRSTFF, f), f);
  EXPECT_EQ(f->geoeffnet, 2);
  // First and last being the same object shows that the second open raised the count without
  // linking another entry into the pool.
  EXPECT_EQ(pool.ersteDatei, f);
  EXPECT_EQ(pool.letzteDatei, f);
}

TEST_F(Katalog, DerDatenpfadErsetztDat) {
  fs::create_directories(root / "daten" / "mix");
  struct Fall {
    const char* datPfad;
    const char* pfad;
    fs::path host;
  } faelle[] = {
      {"dat\\", "dat\\rx_nzusc.btr", root / "dat" / "rx_nzusc.btr"},
      {"daten\\mix\\", "daten\\mix\\rx_nzusc.btr", root / "daten" / "mix" / "rx_nzusc.btr"},
      {"C:\\daten\\", "C:\\daten\\rx_nzusc.btr", root / "daten" / "rx_nzusc.btr"},
  };
  for (const Fall& fall : faelle) {
    // All cases use the same code, and a missing file is created only once per code; without the
    // reset the second case would find its creation used up.
    qvdbCreateZaehlerZuruecksetzen();
    LPBTR f = oeffne(QVDB_RX_NZUSC, nullptr, fall.datPfad);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(pfadVon(f), fall.pfad);
    EXPECT_EQ(qvdbBtrvStatus(), 0) << fall.datPfad;
    EXPECT_TRUE(fs::exists(fall.host)) << fall.host;
  }
}

TEST_F(Katalog, UnbekannterCodeMeldetSichUndGibtDasObjektZurueck) {
  btrF fremd{};
  // The table's codes run from 1 to 24, so 0 and 25 are the nearest values outside it.
  for (std::int16_t code : {0, 25, -1}) {
    // The cast gives both list elements the same type, which the braced list needs. A null object
    // must come back as null, with nothing allocated in its place.
    for (LPBTR ein : {static_cast<LPBTR>(nullptr), &fremd}) {
      qvwin::clearLogs();
      EXPECT_EQ(QVDBCALL(code, 0, ein, "dat\\", &pool), ein);
      ASSERT_EQ(boxen().size(), 1u);
      EXPECT_EQ(boxen()[0].text, "Funktion unbekannt in QV_DB");
      EXPECT_EQ(boxen()[0].caption, "Fehler");
      // The mask 0xF0 keeps only the icon bits, so button and modality flags do not affect the
      // comparison.
      EXPECT_EQ(boxen()[0].flags & 0xF0, MB_ICONSTOP);
    }
  }
  EXPECT_TRUE(fs::is_empty(root / "dat"));
  EXPECT_EQ(pool.ersteDatei, nullptr);
}

TEST_F(Katalog, EineFehlendeDateiWirdJeCodeNurEinmalAngelegt) {
  LPBTR f = oeffne(QVDB_LAGER);
  // This first open creates the file and so uses up the one creation allowed for the code.
  ASSERT_EQ(qvdbBtrvStatus(), 0);
  ASSERT_EQ(bClose2(f), 0);
  fs::remove(root / "dat" / "lager.btr");

  EXPECT_EQ(oeffne(QVDB_LAGER, f), f);
  EXPECT_EQ(qvdbBtrvStatus(), 12);
  EXPECT_EQ(f->geoeffnet, 0);
  EXPECT_FALSE(fs::exists(root / "dat" / "lager.btr"));
  EXPECT_TRUE(boxen().empty());

  // Another code has its own counter.
  oeffne(QVDB_DEKLS);
  EXPECT_EQ(qvdbBtrvStatus(), 0);
  EXPECT_TRUE(fs::exists(root / "dat" / "dekls.btr"));
}

std::string statusText(std::int16_t st) {
  char text[256] = {};
  meldungsText1(0, st, text);
  return text;
}

TEST_F(Katalog, FehlerZeigenModulDateiUndMethode) {
  // The folder with the space really exists, so the refusal comes from the name and not from a
  // missing folder.
  fs::create_directories(root / "da t");
  struct Fall {
    std::int16_t code;
    const char* datPfad;
    // 0 means that the first line of the box is not compared; it does not stand for success.
    std::int16_t status;
    const char* kontext;
  } faelle[] = {
      // A path the record manager refuses: the open method.
      {QVDB_LAGER, "da t\\", ST_BAD_NAME, "Modul: mi_lager\nDatei: da t\\lager.btr\nMethode: openDbLa"},
      {QVDB_GEHKL, "da t\\", ST_BAD_NAME, "Modul: RX_BODAR\nDatei: da t\\gehkl.btr\nMethode: openDbGk"},
      {QVDB_DUENGEMI, "da t\\", ST_BAD_NAME,
       "Modul: mi_dunam\nDatei: da t\\duengemi.btr\nMethode: openDbDum(2)"},
      {QVDB_NAHRSTFF, "da t\\", ST_BAD_NAME,
       "Modul: mi_naerf\nDatei: da t\\nahrstff.btr\nMethode: openDBNa"},
      // A folder that is missing: the create fails, with the create method.
      {QVDB_GEHKL, "fehlt\\", 0, "Modul: rx_gehkl\nDatei: fehlt\\gehkl.btr\nMethode: createDbGk"},
      {QVDB_TEXTE, "fehlt\\", 0, "Modul: teste\nDatei: fehlt\\texte.btr\nMethode: createDbIt"},
      {QVDB_KOMPNNTN, "fehlt\\", 0,
       "Modul: mi_nakom\nDatei: fehlt\\kompnntn.btr\nMethode: createDbNaKom"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.kontext);
    qvwin::clearLogs();
    LPBTR f = oeffne(fall.code, nullptr, fall.datPfad);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->geoeffnet, 0);
    ASSERT_EQ(boxen().size(), 1u);
    const qvwin::BoxEntry& box = boxen()[0];
    EXPECT_EQ(box.caption, "Daten Fehler");
    EXPECT_EQ(box.flags & 0xF0, MB_ICONEXCLAMATION);
    std::string text = box.text;
    // The first line is the status text and everything after the first line break is the context,
    // so the two are compared separately.
    std::size_t schnitt = text.find('\n');
    ASSERT_NE(schnitt, std::string::npos);
    EXPECT_EQ(text.substr(schnitt + 1), fall.kontext);
    if (fall.status != 0) {
      EXPECT_EQ(text.substr(0, schnitt), statusText(fall.status));
    }
  }
}

TEST_F(Katalog, SchluesselMitTyp1OhneFlagVergleichtAlsZweiByteText) {
  // INI.BTR: key type 1 with flags 0 orders as bytes, so 256 (00 01) comes
  // before 1 (01 00); DEKLN.BTR has flag 256 and orders as integers.
  struct Fall {
    std::int16_t code;
    std::int16_t erster;
  } faelle[] = {{QVDB_INI, 256}, {QVDB_DEKLN, 1}};
  for (const Fall& fall : faelle) {
    LPBTR f = oeffne(fall.code);
    ASSERT_EQ(qvdbBtrvStatus(), 0);
    std::vector<char> satz(f->DBufLenMerk);
    // 1 goes in before 256, so finding 256 first in INI cannot be a result of insertion order.
    for (std::int16_t nr : {std::int16_t{1}, std::int16_t{256}}) {
      std::fill(satz.begin(), satz.end(), 0);
      std::memcpy(satz.data(), &nr, 2);
      // Index 2 is byte 3, where DEKLN's second key starts: 1 % 7 = 1 gives 'b' and 256 % 7 = 4
      // gives 'e'.
      satz[2] = static_cast<char>('a' + nr % 7);  // distinct names for DEKLN
      // The data length is both input and output in a Btrieve call, so it is set to the full
      // record length before each one.
      f->DBufLen = f->DBufLenMerk;
      ASSERT_EQ(BTRV(B_INSERT, f, satz.data(), f->KeyBuf, 0), 0);
    }
    f->DBufLen = f->DBufLenMerk;
    ASSERT_EQ(BTRV(B_GET_FIRST, f, satz.data(), f->KeyBuf, 0), 0);
    std::int16_t erster = 0;
    std::memcpy(&erster, satz.data(), 2);
    EXPECT_EQ(erster, fall.erster) << fall.code;
  }
}

}  // namespace
}  // namespace dbtest
