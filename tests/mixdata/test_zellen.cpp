// Dialogs 20100 (special ingredients), 20400 (storage), 600 (cells) and
// 20900 (calibration).
#include "tests/mixdata/vordat_umgebung.h"

#include "mixdata/md_allg.h"

namespace vdtest {
namespace {

// Works the master-data dialogs for ingredients, storage, cells and calibration by scripted input,
// then reads the record files back, so that the screen and the stored data are both checked.
// Answers to boxes and to the access question must be set before befehl, because the dialog runs
// inside that call. Where a test changes a file behind the dialog's back, it does so with direct
// BTRV calls. Box texts are compared as whole lists in order, so an extra message fails the test
// as well.
class Bestandteile : public Umgebung {
 protected:
  void SetUp() override {
    Umgebung::SetUp();
    zugangEinrichten();
  }
  // Takes one row into the dialog's list; the share is typed with a decimal comma. Nothing is
  // written to the fertiliser record yet, that happens only on saving.
  static void zeile(Dialog& d, const char* name, const char* anteil) {
    d.pick(20101, name);
    d.type(20102, anteil);
    d.click(20105);
  }
};

TEST_F(Bestandteile, ZeilenImSpeicherUndDasSichernDesDuengemittels) {
  ScriptedUser user;
  zugangGeben(user);
  // Switching with changes: save first.
  user.answerBoxes([](const qvwin::BoxEntry& b) { return b.caption == "Sichern?" ? IDYES : IDOK; });
  befehl(user, 1440, 20100, [&](Dialog& d) {
    d.pick(20110, "Kornkali");
    EXPECT_EQ(d.count(20101), 9);
    // The upper limit is inclusive: 100 is taken, while 100,5 on the next line is refused with a
    // box and adds no row.
    zeile(d, "teilaufgeschlossenes Rohphosphat", "100");
    zeile(d, "Rohphosphat", "100,5");
    zeile(d, "Thomasphosphat", "2,5");
    // Two rows are in by now, so the first three names here fill the five places and "sonstige"
    // finds none left.
    for (const char* n : {"Glühphosphat", "Dicalciumphosphat", "Monocalciumphosphat", "sonstige"})
      zeile(d, n, "1");
    // A sixth ingredient is not taken, and nothing is said.
    EXPECT_EQ(d.rows(20104), (std::vector<std::string>{
                                 "teilaufgeschlossenes Rohphosphat", "Thomasphosphat",
                                 "Glühphosphat", "Dicalciumphosphat", "Monocalciumphosphat"}));
    EXPECT_EQ(d.row(20103, 1), "  2.50");
    // Rows count from 0, so this deletes Dicalciumphosphat. Monocalciumphosphat moves up from
    // place 4 to place 3, and place 4 is empty in the saved record.
    d.pick(20104, 3);
    d.click(20106);
    d.pick(20110, "Kieserit");  // asks, and saves Kornkali
    d.click(20108);
  });
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{"Zugangsberechtigung wurde erteilt.",
                                                  "Nährstoffanteil kann nicht größer als 100 % sein!",
                                                  "Wollen Sie zuerst sichern?"}));
  dumRecordTyp d{};
  ASSERT_TRUE(dumLesen("Kornkali", d));
  EXPECT_STREQ(d.dumBb[0].bbName, "teilaufgeschlossenes Rohphosphat");
  EXPECT_EQ(d.dumBb[0].bbAnt, 100.0f);
  EXPECT_STREQ(d.dumBb[3].bbName, "Monocalciumphosphat");
  EXPECT_EQ(d.dumBb[4].bbName[0], 0);
  EXPECT_EQ(+d.dumPreis, 36.0f);  // the rest of the record as it was
  EXPECT_EQ(+d.dumNa[0].naAnt, 40.0f);
}

TEST_F(Bestandteile, UngesichertesWirdAmEndeErfragt) {
  ScriptedUser user;
  zugangGeben(user);
  // The answer is No only to the save question; other boxes get OK.
  user.answerBoxes([](const qvwin::BoxEntry& b) { return b.caption == "Sichern?" ? IDNO : IDOK; });
  befehl(user, 1440, 20100, [&](Dialog& d) {
    d.pick(20110, "Kieserit");
    zeile(d, "Rohphosphat", "3");
    // The window is closed without the end button, and unsaved rows must raise the question on
    // this way out too.
    d.close();
  });
  EXPECT_EQ(boxTexte().back(), "Wollen Sie zuerst sichern?");
  dumRecordTyp d{};
  ASSERT_TRUE(dumLesen("Kieserit", d));
  // An empty name in the first place means that the record holds no ingredient, so the row was
  // dropped.
  EXPECT_EQ(d.dumBb[0].bbName[0], 0);
}

// A save that is refused (the fertiliser went meanwhile) keeps the rows and
// the question: the next switch asks again.
TEST_F(Bestandteile, EinAbgewiesenesSichernBehaeltDieAenderungen) {
  ScriptedUser user;
  zugangGeben(user);
  // Counts the save questions: the first is answered Yes and runs into the missing record, the
  // second No, which lets the switch go through.
  int fragen = 0;
  user.answerBoxes([&](const qvwin::BoxEntry& b) {
    if (b.caption != "Sichern?") return IDOK;
    return ++fragen == 1 ? IDYES : IDNO;
  });
  befehl(user, 1440, 20100, [&](Dialog& d) {
    d.pick(20110, "Patentkali");
    zeile(d, "Rohphosphat", "3");
    // The dialog has this file open, so the test works through the same handle and needs no open
    // or close of its own.
    LPBTR f = tabelle.dumF;
    dumRecordTyp r{};
    // The key is built to the full width of the name field, as the lookup compares the whole field
    // and not just the letters.
    const std::string k = vdSchluessel(std::string("Patentkali"), sizeof r.dumName);
    f->DBufLen = sizeof r;
    // The delete acts on the current record, so the get has to come first. A failing ASSERT in
    // here leaves only the handler, not the test.
    ASSERT_EQ(BTRV(B_GET_EQUAL, f, &r, const_cast<char*>(k.data()), 0), 0);
    ASSERT_EQ(BTRV(B_DELETE, f, &r, const_cast<char*>(k.data()), 0), 0);
    d.pick(20110, "Kieserit");  // Yes: refused, Patentkali stays
    EXPECT_EQ(d.text(20110), "Patentkali");
    EXPECT_EQ(d.rows(20104), (std::vector<std::string>{"Rohphosphat"}));
    d.pick(20110, "Kieserit");  // asked again: No
    EXPECT_EQ(d.text(20110), "Kieserit");
    d.click(20108);
  });
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{
                            "Zugangsberechtigung wurde erteilt.", "Wollen Sie zuerst sichern?",
                            "Das Düngemittel \"Patentkali\" ist nicht mehr vorhanden.",
                            "Wollen Sie zuerst sichern?"}));
}

TEST_F(Bestandteile, FalscheEingabenWerdenAbgewiesen) {
  const struct {
    const char *name, *anteil, *box;
  } faelle[] = {
      {"Rohphosphat", "viel", "Bitte geben Sie den Anteil als Zahl ein."},
      {"Rohphosphat", "", "Bitte geben Sie den Anteil als Zahl ein."},
      {"Rohphosphat", "-2", "Nährstoffanteil kann nicht kleiner als 0 % sein!"},
      {nullptr, "2", "Bitte wählen Sie einen Bestandteil."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.box);
    qvwin::clearLogs();
    // No access words are scripted: the single expected box shows that a bad entry is turned away
    // before the access question matters.
    ScriptedUser user;
    befehl(user, 1440, 20100, [&](Dialog& d) {
      d.pick(20110, "Kieserit");
      // A null name leaves the list without a choice, which is the case of the last row.
      if (f.name != nullptr) d.pick(20101, f.name);
      d.type(20102, f.anteil);
      d.click(20105);
      EXPECT_EQ(d.count(20104), 0);
      d.click(20108);
    });
    EXPECT_EQ(boxTexte(), (std::vector<std::string>{f.box}));
  }
}

// ---- storage ----

class Lager : public Umgebung {
 protected:
  // Reads the names from the storage file itself, so the test does not depend on what the dialog's
  // list shows.
  std::vector<std::string> lager() {
    std::vector<std::string> n;
    for (const laTyp& l : alle<laTyp>(&fTyp::laF)) n.push_back(feldText(l.laDumName));
    return n;
  }
};

TEST_F(Lager, EintragenLoeschenUndNurVorhandeneDuengemittel) {
  const std::size_t n = lager().size();
  ScriptedUser user;
  befehl(user, 1500, 20400, [&](Dialog& d) {
    d.pick(20401, "Superphosphat");
    d.click(20403);
    EXPECT_EQ(d.text(20401), "");
    // Saving a name that is there leaves one entry.
    d.type(20401, "KAS 27");
    d.click(20403);
    d.pick(20402, "Harnstoff");
    EXPECT_EQ(d.text(20401), "Harnstoff");
    d.click(20404);
    // Three refusals in the order of the expected boxes: a name with no fertiliser record, an
    // empty one, and 30 letters, one more than the 29 allowed.
    for (const std::string& t : {std::string("Kalkammonsalpeter"), std::string(""),
                                 std::string(30, 'K')}) {
      d.type(20401, t);
      d.click(20403);
    }
    d.click(20405);
  });
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{
                            "Das Düngemittel \"Kalkammonsalpeter\" ist nicht vorhanden.",
                            "Bitte geben Sie den Namen des Düngemittels ein.",
                            "Der Name des Düngemittels darf höchstens 29 Zeichen lang sein."}));
  const auto l = lager();
  // Superphosphat adds one entry, Harnstoff takes one away and the repeated KAS 27 changes
  // nothing, so the count is the same as before.
  EXPECT_EQ(l.size(), n);
  EXPECT_EQ(std::count(l.begin(), l.end(), "KAS 27"), 1);
  EXPECT_EQ(std::count(l.begin(), l.end(), "Superphosphat"), 1);
  EXPECT_EQ(std::count(l.begin(), l.end(), "Harnstoff"), 0);
}

// ---- cells and calibration ----

class Zellen : public Umgebung {
 protected:
  // Pairs of cell number and fertiliser name in the order in which the records are read; an empty
  // name is an empty cell.
  std::vector<std::pair<int, std::string>> zellen() {
    std::vector<std::pair<int, std::string>> z;
    for (const zeTyp& r : alle<zeTyp>(&fTyp::zeF, -1)) z.emplace_back(r.zeNr, feldText(r.zeDumName));
    return z;
  }
  std::vector<eiTyp> laeufe(const std::string& name) {
    std::vector<eiTyp> e;
    for (const eiTyp& r : alle<eiTyp>(&fTyp::eiF, -1))
      if (feldText(r.eiDumName) == name) e.push_back(r);
    return e;
  }
  static void lauf(Dialog& d, const char* zelle, const char* kg, const char* min, const char* umin) {
    d.pick(614, zelle);
    d.type(512, kg);
    d.type(513, min);
    d.type(514, umin);
    d.click(620);
  }
};

TEST_F(Zellen, BelegungNurMitEichwertDerZelle) {
  ScriptedUser user;
  befehl(user, 1600, 600, [&](Dialog& d) {
    EXPECT_EQ(d.row(602, 6), "Zelle: 7");
    EXPECT_EQ(d.row(603, 6), "");
    // Urea has a run in cell 7 only.
    d.pick(602, 2);
    EXPECT_EQ(d.text(604), "Zelle: 3");
    // Refused with the box checked below, so cell 3 keeps its Kaliumchlorid.
    d.pick(601, "Harnstoff");
    d.click(609);
    // The cell can be chosen in the list of contents as well as in the list of cells; row 6 is
    // cell 7 in both.
    d.pick(603, 6);
    d.pick(601, "Harnstoff");
    d.click(609);
    EXPECT_EQ(d.row(603, 6), "Harnstoff");
    // Assigning clears the choice of cell, so the next assignment has to pick one again.
    EXPECT_EQ(d.selection(602), -1);
    // The empty entry empties a cell.
    d.pick(602, 0);
    d.pick(601, 0);
    d.click(609);
    d.click(608);
  });
  ASSERT_EQ(boxen().size(), 1u);
  EXPECT_EQ(boxen()[0].caption, "Eichwert fehlt");
  EXPECT_EQ(boxen()[0].text, "Es ist kein Eichwert für dieses Düngemittel in dieser Zelle vorhanden");
  EXPECT_EQ(boxen()[0].flags & MB_ICONSTOP, static_cast<UINT>(MB_ICONSTOP));
  const auto z = zellen();
  EXPECT_EQ(z[0], (std::pair<int, std::string>{1, ""}));
  EXPECT_EQ(z[2], (std::pair<int, std::string>{3, "Kaliumchlorid"}));
  EXPECT_EQ(z[6], (std::pair<int, std::string>{7, "Harnstoff"}));
}

TEST_F(Zellen, DieZelleKommtAusIhrerZeileNichtAusDerPosition) {
  // Cell 1 written last: the first row of the list is cell 2.
  LPBTR f = tabelle.zeF;
  ASSERT_EQ(bOpen2(f), 0);
  zeTyp z{};
  z.zeNr = 1;
  char k[256] = {};
  // The key of the cell file is the two-byte cell number, copied into a buffer with room to spare.
  std::memcpy(k, &z.zeNr, 2);
  f->DBufLen = sizeof z;
  ASSERT_EQ(BTRV(B_GET_EQUAL, f, &z, k, 0), 0);
  ASSERT_EQ(BTRV(B_DELETE, f, &z, k, 0), 0);
  // The get may have changed the buffer length, so it is set again before the insert. The record
  // itself is still in z and goes back unchanged, with KAS 27 in it.
  f->DBufLen = sizeof z;
  ASSERT_EQ(BTRV(B_INSERT, f, &z, k, 0), 0);
  bClose2(f);
  ScriptedUser user;
  befehl(user, 1600, 600, [&](Dialog& d) {
    EXPECT_EQ(d.row(602, 0), "Zelle: 2");
    d.pick(602, 0);
    d.pick(601, 0);
    d.click(609);
    d.click(608);
  });
  // Row 0 was emptied. Were the position taken for the number, row 0 would mean cell 1 and KAS 27
  // would be lost; instead cell 2 is empty.
  for (const auto& [nr, name] : zellen()) {
    if (nr == 2) EXPECT_EQ(name, "");
    if (nr == 1) EXPECT_EQ(name, "KAS 27");
  }
}

TEST_F(Zellen, HinzufuegenUndEntfernenAmEnde) {
  // An empty cell file.
  LPBTR f = tabelle.zeF;
  ASSERT_EQ(bOpen2(f), 0);
  // Each delete makes the next record the first one, so the loop runs until the get finds none and
  // returns a status other than 0.
  for (;;) {
    zeTyp z{};
    char k[256] = {};
    f->DBufLen = sizeof z;
    if (BTRV(B_GET_FIRST, f, &z, k, 0) != 0) break;
    ASSERT_EQ(BTRV(B_DELETE, f, &z, k, 0), 0);
  }
  bClose2(f);
  ScriptedUser user;
  befehl(user, 1600, 600, [&](Dialog& d) {
    EXPECT_EQ(d.count(602), 0);
    d.click(610);
    EXPECT_EQ(d.rows(602), (std::vector<std::string>{"Zelle: 1"}));
    d.click(611);  // one cell stays
    EXPECT_EQ(d.count(602), 1);
    // From one cell, two additions make three and one removal at the end leaves cells 1 and 2.
    d.click(610);
    d.click(610);
    d.click(611);
    EXPECT_EQ(d.rows(602), (std::vector<std::string>{"Zelle: 1", "Zelle: 2"}));
    d.click(608);
  });
  EXPECT_EQ(zellen().size(), 2u);
}

TEST_F(Zellen, EichwerteSpeichernLoeschenUndLbs) {
  ScriptedUser user;
  befehl(user, 1650, 20900, [&](Dialog& d) {
    EXPECT_EQ(d.count(614), 8);  // cells 0 to 7
    d.pick(618, "KAS 27");
    EXPECT_EQ(d.rows(619), (std::vector<std::string>{"Zelle: 0", "Zelle: 1"}));
    EXPECT_EQ(d.rows(601), (std::vector<std::string>{"120.00", "240.00"}));
    // KAS 27 has no run in cell 7, so this adds a third. The next line meets the existing run of
    // cell 0 and replaces it, which is why the list grows by one only and its speed there becomes
    // 50.
    lauf(d, "Zelle: 7", "250,5", "2", "55");
    lauf(d, "Zelle: 0", "100", "1,5", "50");
    EXPECT_EQ(d.rows(619), (std::vector<std::string>{"Zelle: 0", "Zelle: 1", "Zelle: 7"}));
    EXPECT_EQ(d.rows(616), (std::vector<std::string>{"50", "60", "55"}));
    // A run its cell needs stays; cell 0 and 7 do not need theirs.
    d.pick(619, "Zelle: 1");
    EXPECT_EQ(d.text(512), "240.00");
    // Cell 1 holds KAS 27, so its run is refused for deletion and the box comes up.
    d.click(605);
    d.pick(619, "Zelle: 0");
    d.click(605);
    EXPECT_EQ(d.rows(619), (std::vector<std::string>{"Zelle: 1", "Zelle: 7"}));
    // This value belongs to the fertiliser and not to a run, so it is looked for in the fertiliser
    // record below.
    d.type(20902, "1,25");
    d.click(20903);
    d.click(621);
  });
  ASSERT_EQ(boxen().size(), 1u);
  EXPECT_EQ(boxen()[0].caption, "Eichwert benötigt");
  EXPECT_EQ(boxen()[0].text, "Der Eichwert wird in der Zelle benötigt.\nEr kann nicht gelöscht werden");
  const auto e = laeufe("KAS 27");
  // Left are the runs of cells 1 and 7, so index 1 is the one entered here.
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[1].eiZeNr, 7);
  // The unary plus yields a copy of the value, so the macro binds its reference to that and not to
  // the record's field.
  EXPECT_EQ(+e[1].dumKg, 250.5f);
  EXPECT_EQ(+e[1].dumZeit, 2.0f);
  EXPECT_EQ(e[1].dumUmin, 55);
  dumRecordTyp d{};
  ASSERT_TRUE(dumLesen("KAS 27", d));
  EXPECT_EQ(d.lbs, 1.25f);
}

// A run is stored only with a fertiliser, a cell and values above 0.
TEST_F(Zellen, EichwerteMitNullOderFalschemWertWerdenAbgewiesen) {
  const struct {
    const char *duenger, *zelle, *kg, *min, *umin, *box;
  } faelle[] = {
      {"KAS 27", "Zelle: 7", "0", "2", "60", "kg muß größer als 0 sein!"},
      {"KAS 27", "Zelle: 7", "240", "0", "60", "Minuten müssen größer als 0 sein!"},
      {"KAS 27", "Zelle: 7", "240", "2", "0", "Bitte geben Sie die U/min als ganze Zahl von 1 bis 32767 ein."},
      {"KAS 27", "Zelle: 7", "240", "2", "60,5", "Bitte geben Sie die U/min als ganze Zahl von 1 bis 32767 ein."},
      {"KAS 27", "Zelle: 7", "", "2", "60", "Bitte geben Sie die kg als Zahl ein."},
      {"KAS 27", "Zelle: 7", "zwei", "2", "60", "Bitte geben Sie die kg als Zahl ein."},
      {"KAS 27", nullptr, "240", "2", "60", "Bitte wählen Sie eine Zelle."},
      {nullptr, "Zelle: 7", "240", "2", "60", "Bitte wählen Sie ein Düngemittel."},
  };
  // Counted over all fertilisers, so a run stored under a wrong or empty name would show up too.
  const std::size_t n = alle<eiTyp>(&fTyp::eiF).size();
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.box);
    qvwin::clearLogs();
    ScriptedUser user;
    befehl(user, 1650, 20900, [&](Dialog& d) {
      if (f.duenger != nullptr) d.pick(618, f.duenger);
      if (f.zelle != nullptr) d.pick(614, f.zelle);
      d.type(512, f.kg);
      d.type(513, f.min);
      d.type(514, f.umin);
      d.click(620);
      d.click(621);
    });
    EXPECT_EQ(boxTexte(), (std::vector<std::string>{f.box}));
    // KAS 27 starts with no run in cell 7, so a wrongly accepted entry would add a record and not
    // hide as a replacement.
    EXPECT_EQ(alle<eiTyp>(&fTyp::eiF).size(), n);
  }
}

}  // namespace
}  // namespace vdtest
