// The mixing master-data lookups on the sample data: what each finds,
// that a search that finds nothing leaves its buffer exactly as it was,
// which entries the list fills add, and how failures are shown.
#include "tests/db/db_helpers.h"

#include "common/mda_allg.h"
#include "tests/fixtures/stammdaten.h"

#include <functional>
#include <string>
#include <vector>

namespace dbtest {
namespace {

// Has no behaviour of its own; the window only carries the list and the combo box that the fill
// functions address by id.
LRESULT fensterProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

class Mda : public Umgebung {
 protected:
  // The sample files must be written before anything is opened. A failed ASSERT here ends SetUp
  // and keeps the test body from running, but TearDown still follows.
  void SetUp() override {
    Umgebung::SetUp();
    ASSERT_EQ(qvFixtures::baueStammdaten("dat\\"), 0);
    spM = btrFMarg{nullptr, nullptr, initBtrvSpeicher1(500), 3};
    textInFeld(datPfad, "dat\\");
    f1 = fTyp{};
    // Each function puts its file object into f1, and the lookups take it from there. The status
    // is checked after every open, since the next call may overwrite it.
    for (auto open : {openDbNa1, openDbKom, openDbDum, openDbZe, openDbLa, openDbDp}) {
      ASSERT_NE(open(0, &f1), nullptr);
      ASSERT_EQ(btrvStatus, 0);
    }
    WNDCLASS wc{};
    wc.lpfnWndProc = fensterProc;
    wc.lpszClassName = "MDATEST";
    RegisterClass(&wc);
    fenster = CreateWindow("MDATEST", "Test", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, 0, 0, 0,
                           nullptr);
    // Neither control has a sort style, so the rows stay in the order in which they were added and
    // the tests can see the order of the file.
    CreateWindow("ListBox", "", WS_CHILD, 0, 0, 100, 100, fenster, static_cast<HMENU>(kListe), 0,
                 nullptr);
    CreateWindow("ComboBox", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 100, fenster,
                 static_cast<HMENU>(kCombo), 0, nullptr);
    // Whatever the set-up logged is dropped, so the boxes a test counts come from its own calls.
    qvwin::clearLogs();
  }
  // Closes the files opened through f1 before the base removes their folder.
  void TearDown() override {
    freeGlobVar(0);
    Umgebung::TearDown();
  }
  // The messages are parameters because list box and combo box use different numbers for the same
  // request. An error result of -1 for the count gives an empty vector.
  std::vector<std::string> liste(int id, UINT countMsg, UINT textMsg) {
    std::vector<std::string> r;
    LRESULT n = SendDlgItemMessage(fenster, id, countMsg, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      char text[256] = {};
      SendDlgItemMessage(fenster, id, textMsg, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(text));
      r.emplace_back(text);
    }
    return r;
  }
  // A buffer full of bytes that no record has.
  template <typename Satz>
  static void verschmiert(Satz& s) {
    // The bytes are not zero, so a search that clears the record is noticed as well as one that
    // writes into it.
    std::memset(&s, 0x5A, sizeof s);
  }

  static constexpr int kListe = 40;
  static constexpr int kCombo = 41;
  fTyp f1{};
  HWND fenster = 0;
};

TEST_F(Mda, OeffnenFuelltDieTabelleUndNimmtIhrObjektWieder) {
  LPBTR naF = f1.naF;
  EXPECT_EQ(pfadVon(naF), "dat\\nahrstff.btr");
  // The table already holds an object for this file, so a second open returns the same pointer and
  // only raises the counter from 1 to 2.
  EXPECT_EQ(openDbNa1(0, &f1), naF);
  EXPECT_EQ(naF->geoeffnet, 2);
  // These four files are not among those SetUp opens, so here their objects are made for the first
  // time.
  EXPECT_EQ(pfadVon(openDbDn(0, &f1)), "dat\\dekln.btr");
  EXPECT_EQ(pfadVon(openDbEi(0, &f1)), "dat\\mi_eich.btr");
  EXPECT_EQ(pfadVon(openDbDs(0, &f1)), "dat\\dekls.btr");
  EXPECT_EQ(pfadVon(openDbIi(0, &f1)), "dat\\ini.btr");
  EXPECT_EQ(pfadVon(f1.komF), "dat\\kompnntn.btr");
  EXPECT_EQ(pfadVon(f1.dumF), "dat\\duengemi.btr");
  EXPECT_EQ(pfadVon(f1.zeF), "dat\\zellbel.btr");
  EXPECT_EQ(pfadVon(f1.laF), "dat\\lager.btr");
  EXPECT_EQ(pfadVon(f1.dpF), "dat\\deklp.btr");
  EXPECT_EQ(btrvStatus, 0);
  EXPECT_TRUE(boxen().empty());
}

TEST_F(Mda, NaehrstoffeDuengerUndPhosphatregeln) {
  verschmiert(naRecord);
  EXPECT_EQ(naehrstoffFuerKey(0, "K2O", &f1), 0);
  EXPECT_EQ(feldText(naRecord.naehrstoff), "Kali");
  // The unary plus hands the macro a promoted copy instead of a reference to the record's field.
  EXPECT_EQ(+naRecord.naNr, 3);
  // A key without a record returns 1, and the key that was searched for stands in the record
  // afterwards. The explicit length 4 makes the comparison include the terminator.
  EXPECT_EQ(naehrstoffFuerKey(0, "Bor", &f1), 1);
  EXPECT_EQ(std::string(naRecord.naKey, 4), std::string("Bor\0", 4));

  // sucheNA takes its key from naRecord, but the record found arrives in the file object's DBuf.
  // satzAus copies it out from there, so the raw bytes need no particular alignment.
  textInFeld(naRecord.naKey, "MgO");
  EXPECT_EQ(sucheNA(0, &f1), 0);
  EXPECT_EQ(feldText(satzAus<naRecordTyp>(std::string(f1.naF->DBuf, 67)).naehrstoff), "Magnesium");

  // The fertiliser comes into the file object's buffer; the record being
  // edited stays as it is.
  verschmiert(dumRecord);
  textInFeld(dumRecord.dumName, qvFixtures::kKornkali);
  // Taken after the name is set, so the comparison below covers the key and all the smeared bytes
  // around it.
  const dumRecordTyp bearbeitet = dumRecord;
  EXPECT_EQ(sucheDum(0, &f1), 0);
  dumRecordTyp gefunden = satzAus<dumRecordTyp>(std::string(f1.dumF->DBuf, sizeof(dumRecordTyp)));
  EXPECT_EQ(feldText(gefunden.dumName), qvFixtures::kKornkali);
  EXPECT_EQ(feldText(gefunden.dumNa[0].naKey), "K2O");
  EXPECT_FLOAT_EQ(gefunden.dumNa[0].naAnt, 40);
  EXPECT_EQ(std::memcmp(&dumRecord, &bearbeitet, sizeof dumRecord), 0);
  textInFeld(dumRecord.dumName, "Thomaskali");
  // Status 4 is "key not found". It is an ordinary answer that the caller has to check, so no box
  // appears, as the end of the test confirms.
  EXPECT_EQ(sucheDum(0, &f1), 4);

  dpRecord = deklPTyp{};
  // The number in dpRecord is the search key, and the record found replaces the contents of the
  // same buffer.
  dpRecord.nr = 101;
  EXPECT_EQ(leseDeklP(0, &f1), 0);
  EXPECT_EQ(feldText(dpRecord.pArt[0]), "Monocalciumphosphat");
  dpRecord.nr = 999;
  EXPECT_EQ(leseDeklP(0, &f1), 4);
  EXPECT_TRUE(boxen().empty());
}

TEST_F(Mda, FormNachNummerUndNachName) {
  struct Fall {
    bool nachName;
    const char* key;
    std::int16_t nr;
    const char* name;
    bool gefunden;
    const char* sollKey;
    std::int16_t sollNr;
    const char* sollName;
  } faelle[] = {
      {false, "P2O5", 2, "", true, "P2O5", 2, "wasserlösliches Phosphat"},
      {false, "N", 3, "", true, "N", 3, "Carbamidstickstoff"},
      {false, "P2O5", 7, "", false, "", 0, ""},  // the nutrient has no such form
      {false, "Bor", 1, "", false, "", 0, ""},   // no such nutrient
      {true, "", 0, "Ammoniumstickstoff", true, "N", 2, "Ammoniumstickstoff"},
      {true, "", 0, "wasserlösliches Magnesiumoxid", true, "MgO", 2, "wasserlösliches Magnesiumoxid"},
      {true, "", 0, "Borsäure", false, "", 0, ""},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::string(fall.key) + " " + std::to_string(fall.nr) + " " + fall.name);
    // Smear first, then set the keys: the other way round, the search would run with 0x5A bytes.
    verschmiert(komRecord);
    textInFeld(komRecord.komKey, fall.key);
    komRecord.komNr = fall.nr;
    textInFeld(komRecord.komName, fall.name);
    // The snapshot includes the key fields just set, so after a miss even they must be unchanged.
    const komRecordTyp vorher = komRecord;
    // sucheKomNr searches by key and number, sucheKom by name alone. Both return the address of
    // komRecord whether or not something was found, so only btrvStatus tells a hit from a miss.
    komRecordTyp* r = fall.nachName ? sucheKom(0, &f1) : sucheKomNr(0, &f1);
    EXPECT_EQ(r, &komRecord);
    if (fall.gefunden) {
      EXPECT_EQ(btrvStatus, 0);
      // On a hit the whole record is filled in: a search for "Ammoniumstickstoff" starts with an
      // empty key and number 0 and ends with "N" and 2.
      EXPECT_EQ(feldText(komRecord.komKey), fall.sollKey);
      EXPECT_EQ(+komRecord.komNr, +fall.sollNr);
      EXPECT_EQ(feldText(komRecord.komName), fall.sollName);
    } else {
      EXPECT_NE(btrvStatus, 0);
      EXPECT_EQ(std::memcmp(&komRecord, &vorher, sizeof komRecord), 0);
    }
  }
  EXPECT_TRUE(boxen().empty());
}

TEST_F(Mda, ListenfuellungInDateiReihenfolge) {
  // What was in the list before goes.
  SendDlgItemMessage(fenster, kListe, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("alt"));
  // The messages for adding and clearing are passed in, which lets one function serve both kinds
  // of control. The old entry "alt" must be gone afterwards.
  zelleFuellenDunam(fenster, kListe, LB_ADDSTRING, LB_RESETCONTENT, &f1);
  // The free seventh cell is not listed.
  EXPECT_EQ(liste(kListe, LB_GETCOUNT, LB_GETTEXT),
            (std::vector<std::string>{qvFixtures::kKas, qvFixtures::kTsp,
                                      qvFixtures::kKaliumchlorid, qvFixtures::kKornkali,
                                      qvFixtures::kDap, qvFixtures::kKieserit}));

  fuellenLager(fenster, kCombo, CB_ADDSTRING, CB_RESETCONTENT, &f1);
  std::vector<std::string> lager = liste(kCombo, CB_GETCOUNT, CB_GETLBTEXT);
  ASSERT_EQ(lager.size(), 11u);
  EXPECT_EQ(lager.front(), qvFixtures::kKas);
  EXPECT_EQ(lager.back(), qvFixtures::kKieserit);

  // The combo box still holds the 11 stock names. If it were not cleared, they would stand before
  // the 13 nutrient keys.
  fuellenNaKey(fenster, kCombo, CB_ADDSTRING, CB_RESETCONTENT, &f1);
  EXPECT_EQ(liste(kCombo, CB_GETCOUNT, CB_GETLBTEXT),
            (std::vector<std::string>{"N", "P2O5", "K2O", "MgO", "S", "CaO", "Na2O", "Cl", "B",
                                      "Cu", "Mn", "Mo", "Zn"}));
  EXPECT_TRUE(boxen().empty());
}

TEST_F(Mda, FehlerNennenModulDateiUndMethode) {
  // SetUp left the files open, and each is closed until its counter is 0. The objects stay in f1,
  // so every lookup still gets as far as the record manager and fails there.
  for (LPBTR f : {f1.naF, f1.komF, f1.dumF, f1.zeF, f1.laF, f1.dpF}) {
    while (f->geoeffnet > 0) bClose2(f);
  }
  struct Fall {
    std::function<void()> aufruf;
    const char* kontext;
  } faelle[] = {
      {[&] { naehrstoffFuerKey(0, "N", &f1); },
       "Modul: mi_naerf\nDatei: dat\\nahrstff.btr\nMethode: naehrstoffFuerKey"},
      {[&] { sucheNA(0, &f1); }, "Modul: mi_naerf\nDatei: dat\\nahrstff.btr\nMethode: sucheNA"},
      {[&] { sucheDum(0, &f1); }, "Modul: mi_dunam\nDatei: dat\\duengemi.btr\nMethode: sucheDum"},
      {[&] { leseDeklP(0, &f1); }, "Modul: mi_deklp\nDatei: dat\\deklp.btr\nMethode: leseDeklP"},
      {[&] { sucheKomNr(0, &f1); },
       "Modul: mi_nakom\nDatei: dat\\kompnntn.btr\nMethode: sucheKomNr"},
      {[&] { sucheKom(0, &f1); }, "Modul: mi_nakom\nDatei: dat\\kompnntn.btr\nMethode: sucheKom"},
      {[&] { zelleFuellenDunam(fenster, kListe, LB_ADDSTRING, LB_RESETCONTENT, &f1); },
       "Modul: mi_zelle\nDatei: dat\\zellbel.btr\nMethode: zelleFuellenDunam"},
      {[&] { fuellenLager(fenster, kListe, LB_ADDSTRING, LB_RESETCONTENT, &f1); },
       "Modul: mi_lager\nDatei: dat\\lager.btr\nMethode: fuellenLager"},
  };
  char erwartet[256] = {};
  // Fetches the text for status 3 from the program itself, so the test does not depend on its
  // wording.
  meldungsText1(0, 3, erwartet);
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.kontext);
    // Every call has to add exactly one box of its own, so the log starts empty in each round.
    qvwin::clearLogs();
    textInFeld(komRecord.komName, "Nitratstickstoff");
    const komRecordTyp vorher = komRecord;
    fall.aufruf();
    // One box also for the functions that fill lists: they must stop at the first error instead of
    // reporting it again for further records.
    ASSERT_EQ(boxen().size(), 1u);
    EXPECT_EQ(boxen()[0].caption, "Daten Fehler");
    EXPECT_EQ(boxen()[0].text, std::string(erwartet) + "\n" + fall.kontext);
    EXPECT_EQ(btrvStatus, 3);
    // A failed access must leave the record as untouched as a search without a hit does.
    EXPECT_EQ(std::memcmp(&komRecord, &vorher, sizeof komRecord), 0);
  }
}

}  // namespace
}  // namespace dbtest
