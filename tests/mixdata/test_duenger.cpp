// Dialogs 400 "Düngemittel" and 500 "Düngemittel Erfassung", and the slot
// arrays of the records.
#include "tests/mixdata/vordat_umgebung.h"

#include "mixdata/md_allg.h"

#include <fstream>

namespace vdtest {
namespace {

// Drives the fertiliser dialogs the way a user would and then checks what they left behind. In
// each dialog test befehl opens a dialog by its menu command, the lambda types, picks and clicks,
// and afterwards the recorded boxes and the records read back with dumLesen are compared with the
// expected state. Since the boxes are compared in order, they also show which check comes before
// the question for access. The slot tests at the end need no dialog and work on a record in
// memory.
class Duenger : public Umgebung {
 protected:
  void SetUp() override {
    // The base comes first because the access words are set up inside the environment it builds;
    // one test below takes them out again by emptying win.ini.
    Umgebung::SetUp();
    zugangEinrichten();
  }
};

TEST_F(Duenger, NeuAngelegtMitDenStartwertenUndGeloescht) {
  dumRecordTyp vorher{};
  ASSERT_TRUE(dumLesen("KAS 27", vorher));
  ScriptedUser user;
  zugangGeben(user);
  befehl(user, 1420, 400, [&](Dialog& d) {
    d.type(401, "Bittersalz");
    d.click(406);
    EXPECT_EQ(d.text(401), "");
    EXPECT_NE(d.rows(402).end(), std::find(d.rows(402).begin(), d.rows(402).end(), "Bittersalz"));
    // A name that is there stays as it is, without a box.
    d.type(401, "KAS 27");
    d.click(406);
    d.click(408);
  });
  dumRecordTyp d{};
  ASSERT_TRUE(dumLesen("Bittersalz", d));
  // The unary plus makes a temporary value, so EXPECT_EQ, which takes its arguments by reference,
  // does not bind to the field inside the record.
  EXPECT_EQ(+d.dumPreis, 9999.0f);
  EXPECT_EQ(d.dumNettoPreis, 0.99f);
  EXPECT_EQ(+d.dumDichte, 1.0f);
  EXPECT_EQ(+d.dumKg, 1000.0f);
  EXPECT_EQ(+d.dumZeit, 3.0f);
  EXPECT_EQ(d.dumUmin, 800);
  // An empty key in slot 0 means a list without nutrients, because the first empty slot ends the
  // list.
  EXPECT_EQ(d.dumNa[0].naKey[0], 0);
  dumRecordTyp nachher{};
  ASSERT_TRUE(dumLesen("KAS 27", nachher));
  // Comparing all bytes of the record also catches a change in a field that no check here names.
  EXPECT_EQ(std::memcmp(&vorher, &nachher, sizeof vorher), 0);

  // Counted while "Bittersalz" is still stored, so after the delete exactly one record less is
  // expected.
  const std::size_t n = duenger().size();
  befehl(user, 1420, 400, [&](Dialog& d) {
    d.pick(402, "Bittersalz");
    EXPECT_EQ(d.text(401), "Bittersalz");
    d.click(407);
    d.click(408);
  });
  EXPECT_FALSE(dumLesen("Bittersalz", d));
  EXPECT_EQ(duenger().size(), n - 1);
  // One box for two sessions: the access given at the first protected action still holds for the
  // delete in the second dialog.
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{"Zugangsberechtigung wurde erteilt."}));
}

TEST_F(Duenger, EinVerwendetesDuengemittelBleibt) {
  ScriptedUser user;
  zugangGeben(user);
  befehl(user, 1420, 400, [&](Dialog& d) {
    // One name for each outcome: the first is assigned to a cell, the second is in the stock list,
    // the third is in neither.
    for (const char* name : {"KAS 27", "Harnstoff", "Superphosphat"}) {
      d.type(401, name);
      d.click(407);
    }
    d.click(408);
  });
  // Box 0 is the access message, so the two refusals are boxes 1 and 2; deleting "Superphosphat"
  // adds none.
  ASSERT_EQ(boxen().size(), 3u) << boxenText();
  EXPECT_EQ(boxen()[1].caption, "Löschen nicht möglich");
  EXPECT_EQ(boxen()[1].text, "Düngemittel ist noch einer Zelle zugewiesen");
  EXPECT_EQ(boxen()[2].text, "Düngemittel ist noch im Lagersortiment");
  dumRecordTyp d{};
  EXPECT_TRUE(dumLesen("KAS 27", d));
  EXPECT_TRUE(dumLesen("Harnstoff", d));
  // Neither stored nor calibrated nor in a cell: deleted.
  EXPECT_FALSE(dumLesen("Superphosphat", d));
}

TEST_F(Duenger, OhneNamenWirdNichtsAngelegt) {
  const std::size_t n = duenger().size();
  ScriptedUser user;
  // No access is given to this user. The two boxes expected below show that a blank name is
  // refused before the access is asked for.
  befehl(user, 1420, 400, [&](Dialog& d) {
    d.type(401, "   ");
    d.click(406);
    d.type(401, std::string(30, 'A'));
    // The field is cut while typing: of 30 characters 29 remain, and the box comes without a click
    // on 406.
    EXPECT_EQ(d.text(401).size(), 29u);
    d.click(408);
  });
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{
                            "Bitte geben Sie den Namen des Düngemittels ein.",
                            "Der Name des Düngemittels darf höchstens 29 Zeichen lang sein."}));
  EXPECT_EQ(duenger().size(), n);
}

// ---- dialog 500 ----

TEST_F(Duenger, ErfassungZeigtSpeichertUndPrueftDieAnteile) {
  ScriptedUser user;
  zugangGeben(user);
  befehl(user, 1410, 500, [&](Dialog& d) {
    d.pick(501, "KAS 27");
    EXPECT_EQ(d.text(510), "35.50");
    EXPECT_EQ(d.text(521), "30.20");
    EXPECT_EQ(d.text(511), "1.05");
    // 504 holds the nutrient names and 505 their shares; the same index in both belongs to the
    // same nutrient.
    EXPECT_EQ(d.rows(504), (std::vector<std::string>{"Stickstoff"}));
    EXPECT_EQ(d.rows(505), (std::vector<std::string>{" 27.00"}));
    d.pick(504, 0);
    EXPECT_EQ(d.text(502), "Stickstoff");
    EXPECT_EQ(d.rows(508), (std::vector<std::string>{"Nitratstickstoff", "Ammoniumstickstoff"}));
    // 506 offers the forms known for the nutrient, 508 above shows those this fertiliser holds, so
    // the carbamide form appears here alone.
    EXPECT_EQ(d.rows(506), (std::vector<std::string>{"Nitratstickstoff", "Ammoniumstickstoff",
                                                     "Carbamidstickstoff"}));
    d.pick(509, 1);
    EXPECT_EQ(d.text(520), "Ammoniumstickstoff");
    EXPECT_EQ(d.text(507), "13.50");
    EXPECT_EQ(d.row(509, 1), " 13.50");
    // A new nutrient: a share of 100 is taken, above it is refused.
    d.pick(502, "Schwefel");
    // The limit itself is allowed: 100,01 is refused, 100 is taken. The later 4,5 replaces the 100
    // in the same slot, so "Schwefel" is listed once.
    d.type(515, "100,01");
    d.click(324);
    d.type(515, "100");
    d.click(324);
    d.type(515, "4,5");
    d.click(324);
    EXPECT_EQ(d.rows(504), (std::vector<std::string>{"Stickstoff", "Schwefel"}));
    EXPECT_EQ(d.row(505, 1), "  4.50");
    // A form share up to the nutrient's share.
    d.pick(506, 0);
    d.type(507, "4,6");
    d.click(332);
    d.type(507, "4,5");
    d.click(332);
    EXPECT_EQ(d.rows(508), (std::vector<std::string>{"wasserlöslicher Schwefel"}));
    d.type(510, "36,25");
    d.click(514);
    d.type(512, "150");
    d.click(305);
    d.click(334);
  });
  // The order matters: the share above 100 % is refused before the access is asked for, and the
  // access then given covers the form share and the save as well.
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{
                            "Nährstoffanteil kann nicht größer als 100 % sein!",
                            "Zugangsberechtigung wurde erteilt.",
                            "Anteil der Nährstofform kann nicht größer als Anteil des "
                            "Nährstoffes sein!"}));
  dumRecordTyp d{};
  ASSERT_TRUE(dumLesen("KAS 27", d));
  EXPECT_EQ(+d.dumPreis, 36.25f);
  // 521 was not touched, so the net price must come through the save unchanged.
  EXPECT_EQ(d.dumNettoPreis, 30.2f);
  EXPECT_EQ(d.mindest, 150);
  EXPECT_EQ(d.auschl, 1);
  EXPECT_STREQ(d.dumNa[1].naKey, "S");
  EXPECT_EQ(d.dumNa[1].naAnt, 4.5f);
  // The form is stored by its number within the nutrient, not by the designation shown in the
  // list.
  EXPECT_EQ(d.dumNa[1].dumKomp[0].kompNr, 1);
  EXPECT_EQ(+d.dumNa[1].dumKomp[0].kompAnt, 4.5f);
  EXPECT_EQ(+d.dumNa[0].dumKomp[1].kompAnt, 13.5f);
}

// The first failing of the three values is said, and nothing is written.
TEST_F(Duenger, PreiseUndDichteMuessenGroesserAlsNullSein) {
  // In the first case all three values are wrong and the sale price alone is reported. An empty
  // net price counts as 0, whereas text after a number, as in "35 DM", is refused as not being a
  // number.
  const struct {
    const char *preis, *netto, *dichte;
    const char* box;
  } faelle[] = {
      {"0", "0", "0", " Preis muß größer als 0 sein!"},
      {"35", "0", "1", " Netto-Preis muß größer als 0 sein!"},
      {"35", "30", "-1", "Dichte muß größer als 0 sein!"},
      {"35", "", "1", " Netto-Preis muß größer als 0 sein!"},
      {"35 DM", "30", "1", "Bitte geben Sie den Verkaufs Preis als Zahl ein."},
      {"35", "30", "1.1.", "Bitte geben Sie die Dichte als Zahl ein."},
  };
  dumRecordTyp vorher{};
  ASSERT_TRUE(dumLesen("DAP", vorher));
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.box);
    // The boxes are counted for each case, so those of the case before must go first.
    qvwin::clearLogs();
    ScriptedUser user;
    // "Wollen Sie zuerst sichern?" at the end: No.
    user.answerBoxes([](const qvwin::BoxEntry& b) { return b.caption == "Sichern?" ? IDNO : IDOK; });
    befehl(user, 1410, 500, [&](Dialog& d) {
      d.pick(501, "DAP");
      d.type(510, f.preis);
      d.type(521, f.netto);
      d.type(511, f.dichte);
      // The refused save leaves the input unsaved, so ending with 334 asks again; the answer No
      // keeps the file as it was.
      d.click(305);
      d.click(334);
    });
    ASSERT_EQ(boxen().size(), 2u) << boxenText();
    EXPECT_EQ(boxen()[0].text, f.box);
    EXPECT_EQ(boxen()[0].caption, "Sichern nicht möglich");
    EXPECT_EQ(boxen()[1].text, "Wollen Sie zuerst sichern?");
    dumRecordTyp nachher{};
    ASSERT_TRUE(dumLesen("DAP", nachher));
    EXPECT_EQ(std::memcmp(&vorher, &nachher, sizeof vorher), 0);
  }
}

TEST_F(Duenger, UngesichertesWirdBeimWechselnUndAmEndeErfragt) {
  ScriptedUser user;
  zugangGeben(user);
  user.answerBox(IDYES);  // switching: save the previous fertiliser
  befehl(user, 1410, 500, [&](Dialog& d) {
    d.pick(501, "DAP");
    d.type(521, "48,5");
    d.pick(501, "Kieserit");
    EXPECT_EQ(d.text(510), "34.00");
    d.type(510, "35");
    // Queued after the switch has used up the Yes, so this No meets the question at closing.
    user.answerBox(IDNO);
    d.close();  // the window's close asks as "&Ende" does
  });
  // Just the first and the last box are pinned down: the question at the switch and the one at
  // closing, with the access message in between.
  ASSERT_GE(boxen().size(), 3u) << boxenText();
  EXPECT_EQ(boxen()[0].caption, "Sichern?");
  EXPECT_EQ(boxen().back().text, "Wollen Sie zuerst sichern?");
  dumRecordTyp d{};
  ASSERT_TRUE(dumLesen("DAP", d));
  EXPECT_EQ(d.dumNettoPreis, 48.5f);
  ASSERT_TRUE(dumLesen("Kieserit", d));
  EXPECT_EQ(+d.dumPreis, 34.0f);
}

// A form share equal to its nutrient's share is taken, also where the typed
// decimal is not exact in a float.
TEST_F(Duenger, EinFormanteilGleichDemNaehrstoffanteilWirdGenommen) {
  ScriptedUser user;
  zugangGeben(user);
  // Stored as a float, 10,7 becomes about 10.6999998, so comparing the typed double with it would
  // find the form share larger. 27 is exact and serves as the counterpart. On the third and fourth
  // pass the nutrient's share falls below the form share saved before (46,3, then 25,9), which
  // must bring no box either.
  for (const char* anteil : {"10,7", "46,3", "25,9", "0,7", "27"}) {
    SCOPED_TRACE(anteil);
    befehl(user, 1410, 500, [&](Dialog& d) {
      d.pick(501, "KAS 27");
      d.pick(502, "Schwefel");
      d.type(515, anteil);
      d.click(324);
      d.pick(506, "wasserlöslicher Schwefel");
      d.type(507, anteil);
      d.click(332);
      EXPECT_EQ(d.rows(508), (std::vector<std::string>{"wasserlöslicher Schwefel"}));
      d.click(305);
      d.click(334);
    });
    dumRecordTyp d{};
    ASSERT_TRUE(dumLesen("KAS 27", d));
    EXPECT_STREQ(d.dumNa[1].naKey, "S");
    EXPECT_EQ(+d.dumNa[1].dumKomp[0].kompAnt, +d.dumNa[1].naAnt);
  }
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{"Zugangsberechtigung wurde erteilt."}));
}

// A save that fails when switching (the disk is full) keeps the changed rows
// and the question: the next switch asks again and saves them.
TEST_F(Duenger, EinAbgewiesenesSichernBehaeltDieAenderungen) {
  ScriptedUser user;
  zugangGeben(user);
  user.answerBoxes([](const qvwin::BoxEntry& b) { return b.caption == "Sichern?" ? IDYES : IDOK; });
  befehl(user, 1410, 500, [&](Dialog& d) {
    d.pick(501, "DAP");
    d.pick(502, "Schwefel");
    d.type(515, "5");
    d.click(324);
    // DAP goes from the file, which then fills up to its last page.
    LPBTR f = tabelle.dumF;
    dumRecordTyp r{};
    std::string k = vdSchluessel(std::string("DAP"), sizeof r.dumName);
    f->DBufLen = sizeof r;
    // The delete works on the current record of the file, so this read has to find DAP first. With
    // the record gone, saving DAP from the dialog has to insert it.
    ASSERT_EQ(BTRV(B_GET_EQUAL, f, &r, k.data(), 0), 0);
    ASSERT_EQ(BTRV(B_DELETE, f, &r, k.data(), 0), 0);
    // The limit is the present page count plus one: a file of 40960 bytes has 10 pages and may
    // grow to 11.
    rmSetMaxPageCountForTests(
        static_cast<unsigned>(fs::file_size(root / "dat" / "duengemi.btr") / 4096 + 1));
    std::int16_t st = 0;
    // The former setting is kept and put back after the loop. The insert that is meant to fail
    // must not add a box of its own to the five counted below.
    const std::int16_t sofort = initErrSofort(0);
    // The bound of 2000 keeps the loop from running on if the limit does not take hold; the check
    // for 18, the status for a full disk, then fails.
    for (int i = 0; i < 2000 && st == 0; ++i) {
      dumRecordTyp z{};
      textInFeld(z.dumName, "Z" + std::to_string(i));
      f->DBufLen = sizeof z;
      st = BTRV(B_INSERT, f, &z, k.data(), 0);
    }
    // The dialog works with the same file block, so its usual buffer length is restored before the
    // next switch.
    f->DBufLen = f->DBufLenMerk;
    initErrSofort(sofort);
    ASSERT_EQ(st, 18);
    d.pick(501, "Kieserit");  // Yes: the insert fails, DAP stays
    EXPECT_EQ(d.text(501), "DAP");
    EXPECT_EQ(d.rows(504), (std::vector<std::string>{"Stickstoff", "Phosphat", "Schwefel"}));
    rmSetMaxPageCountForTests(0);
    d.pick(501, "Kieserit");  // asked again: Yes
    EXPECT_EQ(d.text(501), "Kieserit");
    d.click(334);
  });
  // Needed a second time: a failed ASSERT inside the lambda leaves just the lambda and skips the
  // reset there, and the limit would reach into later tests.
  rmSetMaxPageCountForTests(0);
  const std::vector<std::string> t = boxTexte();
  ASSERT_EQ(t.size(), 5u) << boxenText();
  EXPECT_EQ(t[1], "Wollen Sie zuerst sichern?");
  EXPECT_NE(t[3].find("Methode: saveDuerfDum"), std::string::npos) << t[3];
  EXPECT_EQ(t[4], "Wollen Sie zuerst sichern?");
  dumRecordTyp d{};
  ASSERT_TRUE(dumLesen("DAP", d));
  EXPECT_STREQ(d.dumNa[2].naKey, "S");
  EXPECT_EQ(+d.dumNa[2].naAnt, 5.0f);
}

// The main "&Sichern" writes prices and asks for the access like every
// protected action.
TEST_F(Duenger, DasSichernDerErfassungBrauchtDieZugangsberechtigung) {
  // Undoes what SetUp prepared, so the save has no word to check against and must be refused.
  std::ofstream(root / "win.ini") << "";  // no access words
  ScriptedUser user;
  user.answerBoxes([](const qvwin::BoxEntry& b) { return b.caption == "Sichern?" ? IDNO : IDOK; });
  befehl(user, 1410, 500, [&](Dialog& d) {
    d.pick(501, "DAP");
    d.type(510, "1");
    d.click(305);
    d.click(334);
  });
  EXPECT_EQ(boxen().front().caption, "Zugangsberechtigung fehlt");
  dumRecordTyp d{};
  ASSERT_TRUE(dumLesen("DAP", d));
  // The price typed was 1; 58 shows that neither the refused save nor the end answered with No
  // wrote it.
  EXPECT_EQ(+d.dumPreis, 58.0f);
}

// ---- slot arrays ----

TEST(Slots, SpeichernLoeschenUndDasErsteLeereEndetDieListe) {
  // The slot functions know nothing of the record's layout: this predicate tells them what an
  // empty slot is, and the next one which slot belongs to a key.
  auto leer = [](const dumNaTyp& a) { return a.naKey[0] == 0; };
  auto mit = [](const char* k) { return [k](const dumNaTyp& a) { return feldText(a.naKey) == k; }; };
  dumRecordTyp r{};
  const char* keys[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
  for (int i = 0; i < 10; ++i) {
    const int s = vdSlotFuer(r.dumNa, leer, mit(keys[i]));
    // ASSERT rather than EXPECT, because s is used as an index next and -1 would reach outside the
    // array.
    ASSERT_EQ(s, i);
    textInFeld(r.dumNa[s].naKey, keys[i]);
    // The form number marks each slot, so that the removal below can show that the forms move
    // together with their key.
    r.dumNa[s].dumKomp[0].kompNr = static_cast<std::int16_t>(i + 1);
  }
  // The same key takes its own slot; a new one finds none free.
  EXPECT_EQ(vdSlotFuer(r.dumNa, leer, mit("C")), 2);
  EXPECT_EQ(vdSlotFuer(r.dumNa, leer, mit("K")), -1);
  // Removing the fourth moves the rest up with their forms; the last is empty.
  vdSlotEntfernen(r.dumNa, 3);
  // With "D" gone from index 3, "E" stands there with its form number 5, which is i + 2; the slots
  // before it keep i + 1.
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(feldText(r.dumNa[i].naKey), keys[i < 3 ? i : i + 1]);
    EXPECT_EQ(+r.dumNa[i].dumKomp[0].kompNr, i < 3 ? i + 1 : i + 2);
  }
  dumNaTyp null{};
  EXPECT_EQ(std::memcmp(&r.dumNa[9], &null, sizeof null), 0);
  // An empty slot ends the list, whatever follows.
  r.dumNa[1].naKey[0] = 0;
  // "E" still lies at index 3, but the list now ends at index 1. So the count is 1, the search
  // finds nothing, and a new entry goes into slot 1.
  EXPECT_EQ(vdSlotAnzahl(r.dumNa, leer), 1);
  EXPECT_EQ(vdSlotFinden(r.dumNa, leer, mit("E")), -1);
  EXPECT_EQ(vdSlotFuer(r.dumNa, leer, mit("E")), 1);
}

}  // namespace
}  // namespace vdtest
