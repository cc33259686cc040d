// Dialogs 100 "Nährstoffe" and 200 "Nährstoff Formen": entering, changing,
// renaming and deleting, what still uses a record, and refused input.
#include "platform/rm/btrcall.h"
#include "tests/mixdata/vordat_umgebung.h"

namespace vdtest {
namespace {

// Tests the dialogs for nutrients and their forms by playing user sessions against a prepared set
// of files. Each session goes through befehl; afterwards the files are read again in full and
// compared with the state before, together with the boxes shown. What a test changes outside the
// dialog, such as a file pointer or a write limit, it puts back itself. The fixture for the forms
// builds on the one for the nutrients and so shares its setup and access.
class Naehrstoffe : public Umgebung {
 protected:
  void SetUp() override {
    Umgebung::SetUp();
    zugangEinrichten();
  }
  std::vector<std::string> keys() {
    std::vector<std::string> k;
    for (const naRecordTyp& n : alle<naRecordTyp>(&fTyp::naF)) k.push_back(feldText(n.naKey));
    return k;
  }
  // On false, out is left untouched, so a record filled by an earlier call still holds its old
  // content.
  bool naLesen(const std::string& key, naRecordTyp& out) {
    for (const naRecordTyp& n : alle<naRecordTyp>(&fTyp::naF))
      if (feldText(n.naKey) == key) {
        out = n;
        return true;
      }
    return false;
  }
  // Fills the fields but saves nothing; the click on 106 has to follow.
  static void eingeben(Dialog& d, const char* key, const char* name, const char* nr,
                       const char* dl1 = "1", const char* dl2 = "0") {
    d.type(115, key);
    d.type(116, name);
    d.type(102, nr);
    d.type(101, dl1);
    d.type(118, dl2);
  }
};

TEST_F(Naehrstoffe, EingebenAendernUmbenennenUndLoeschen) {
  const std::size_t n0 = keys().size();
  ScriptedUser user;
  zugangGeben(user);
  befehl(user, 1200, 100, [&](Dialog& d) {
    // Listed by number.
    EXPECT_EQ(d.rows(117), (std::vector<std::string>{"N", "P2O5", "K2O", "MgO", "S", "CaO", "Na2O",
                                                     "Cl", "B", "Cu", "Mn", "Mo", "Zn"}));
    // Index 2 is K2O in the list of abbreviations, so the names in 112 follow the same order.
    EXPECT_EQ(d.row(112, 2), "Kali");
    // Number 3 is already taken by K2O. Numbers need not be unique, so this must be accepted.
    eingeben(d, "Se", "Selen", "3", "0", "1");
    d.click(106);
    // Equal numbers are both listed, in the order of the number index.
    EXPECT_EQ(d.rows(117),
              (std::vector<std::string>{"N", "P2O5", "K2O", "Se", "MgO", "S", "CaO", "Na2O", "Cl",
                                        "B", "Cu", "Mn", "Mo", "Zn"}));
    // Picked in the list of names, not of abbreviations: the selection in 117 has to follow, and
    // the input fields are filled from that row.
    d.pick(112, 3);
    EXPECT_EQ(d.selection(117), 3);
    EXPECT_EQ(d.text(116), "Selen");
    EXPECT_EQ(d.text(118), "1");
    // Renamed: the same abbreviation and number under the new name.
    d.type(116, "Selenium");
    // Name and number change in one save, while the abbreviation "Se" stays and identifies the
    // record.
    d.type(102, "8");
    d.click(106);
    d.click(107);
  });
  naRecordTyp n{};
  ASSERT_TRUE(naLesen("Se", n));
  EXPECT_EQ(feldText(n.naehrstoff), "Selenium");
  EXPECT_EQ(+n.naNr, 8);
  EXPECT_EQ(+n.naDl1, 0);
  EXPECT_EQ(+n.naDl2, 1);
  // One more than at the start, not two: the rename leaves no second record under the old name.
  EXPECT_EQ(keys().size(), n0 + 1);

  befehl(user, 1200, 100, [&](Dialog& d) {
    d.pick(117, "Se");
    d.click(108);
    // A delete also clears the input, so a second click would not meet the same abbreviation
    // again.
    EXPECT_EQ(d.text(115), "");
    EXPECT_EQ(d.count(117), static_cast<int>(n0));
    // An abbreviation that is not there: nothing, and no box.
    d.type(115, "Xx");
    d.click(108);
    d.click(107);
  });
  EXPECT_FALSE(naLesen("Se", n));
  EXPECT_EQ(keys().size(), n0);
  // A single box over both sessions: the access is asked for once, and neither the rename, the
  // delete nor the unknown abbreviation says anything.
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{"Zugangsberechtigung wurde erteilt."}));
}

// A rename whose insert fails after the old record went (a full disk) leaves
// the nutrient as it was, and says so.
TEST_F(Naehrstoffe, EinMisslungenesUmbenennenLaesstDenNaehrstoff) {
  const std::size_t n0 = keys().size();
  ScriptedUser user;
  zugangGeben(user);
  // Answers whatever boxes the failure brings with OK, so the test does not depend on how many
  // there are.
  user.answerBoxes([](const qvwin::BoxEntry&) { return IDOK; });
  befehl(user, 1200, 100, [&](Dialog& d) {
    d.pick(117, "S");
    d.type(116, "Sulfur");
    rmFailWritesAfterForTests(1);  // the old record goes, then the disk is full
    d.click(106);
    // -1 lifts the limit before the dialog goes on, so that nothing after the failed rename fails
    // as well.
    rmFailWritesAfterForTests(-1);
    // "S" has to be back at its old place, which shows that the list matches the file again after
    // the failure.
    EXPECT_EQ(d.rows(117), (std::vector<std::string>{"N", "P2O5", "K2O", "MgO", "S", "CaO",
                                                     "Na2O", "Cl", "B", "Cu", "Mn", "Mo", "Zn"}));
    d.click(107);
  });
  naRecordTyp n{};
  ASSERT_TRUE(naLesen("S", n));
  EXPECT_EQ(feldText(n.naehrstoff), "Schwefel");
  EXPECT_EQ(+n.naNr, 5);
  EXPECT_EQ(keys().size(), n0);
  const auto t = boxTexte();
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t.back(), "Der Nährstoff \"S\" wurde nicht umbenannt.");
  // 18 is the status for a full disk; it must appear in one of the boxes, so that the user learns
  // the cause and not just the result.
  EXPECT_NE(boxenText().find("18"), std::string::npos) << boxenText();
}

TEST_F(Naehrstoffe, EinVerwendeterNaehrstoffBleibt) {
  const std::size_t n0 = keys().size();
  ScriptedUser user;
  zugangGeben(user);
  befehl(user, 1200, 100, [&](Dialog& d) {
    d.pick(117, "N");
    d.click(108);
    d.pick(117, "Na2O");
    d.click(108);
    d.click(107);
  });
  // Box 0 is the access message, followed by one refusal for each of the two nutrients.
  ASSERT_EQ(boxen().size(), 3u) << boxenText();
  EXPECT_EQ(boxen()[1].caption, "Löschen nicht möglich");
  // The box names one fertiliser, not all that use the nutrient: DAP holds nitrogen too, yet "KAS
  // 27" alone is mentioned.
  EXPECT_EQ(boxen()[1].text, "Der Nährstoff \"N\" wird noch im Düngemittel \"KAS 27\" verwendet.");
  EXPECT_EQ(boxen()[2].text,
            "Der Nährstoff \"Na2O\" wird noch im Düngemittel \"Kornkali\" verwendet.");
  EXPECT_EQ(keys().size(), n0);
}

// Boron is used only by the trace-element table; without that file's object
// nobody can tell, so it stays.
TEST_F(Naehrstoffe, OhneDateiobjektGiltNichtsAlsUnbenutzt) {
  const std::size_t n0 = keys().size();
  // The pointer is kept because tabelle is shared with the rest of the environment; without this
  // copy the file object would be lost.
  LPBTR spuren = tabelle.dsF;
  tabelle.dsF = nullptr;
  ScriptedUser user;
  zugangGeben(user);
  befehl(user, 1200, 100, [&](Dialog& d) {
    d.pick(117, "B");
    d.click(108);
    d.click(107);
  });
  // Put back before the checks, so the environment is whole again whatever they find.
  tabelle.dsF = spuren;
  EXPECT_EQ(boxTexte().back(), "Der Nährstoff \"B\" kann nicht gelöscht werden, da nicht alle "
                               "Dateien gelesen werden konnten.");
  EXPECT_EQ(keys().size(), n0);
}

TEST_F(Naehrstoffe, EinNameGehoertNurEinemNaehrstoff) {
  const std::size_t n0 = keys().size();
  ScriptedUser user;
  zugangGeben(user);
  befehl(user, 1200, 100, [&](Dialog& d) {
    // The abbreviation and the number are new and just the name is taken, so the refusal can come
    // from nothing but the name.
    eingeben(d, "N2", "Stickstoff", "9");
    d.click(106);
    d.click(107);
  });
  EXPECT_EQ(boxTexte().back(), "Der Name \"Stickstoff\" gehört schon zum Nährstoff \"N\".");
  EXPECT_EQ(keys().size(), n0);
}

// The five lists read as one table: scrolling or choosing in one moves all.
TEST_F(Naehrstoffe, DieListenBleibenInEinerZeile) {
  // The numbers 100 to 129 sort behind the 13 nutrients already there, which makes 43 rows.
  for (int i = 0; i < 30; ++i) {
    naRecordTyp n{};
    textInFeld(n.naKey, "X" + std::to_string(i));
    textInFeld(n.naehrstoff, "Spur " + std::to_string(i));
    n.naNr = static_cast<std::int16_t>(100 + i);
    einfuegen(&fTyp::naF, n);
  }
  ScriptedUser user;
  befehl(user, 1200, 100, [&](Dialog& d) {
    // Without more rows than fit on the screen, scrolling to row 20 would prove nothing.
    ASSERT_GT(d.count(117), d.visibleRows(117));
    d.scroll(112, 20);
    for (int id : {117, 104, 103, 119}) EXPECT_EQ(d.topRow(id), 20) << id;
    // Row 25 is the thirteenth of the added records, "X12" with number 112, as the first 13 rows
    // are the prepared ones.
    d.pick(119, 25);
    for (int id : {117, 112, 104, 103}) EXPECT_EQ(d.selection(id), 25) << id;
    EXPECT_EQ(d.text(115), d.row(117, 25));
    d.click(107);
  });
}

// Refused input: a clear box, nothing stored, the dialog stays open.
TEST_F(Naehrstoffe, FalscheEingabenWerdenAbgewiesen) {
  const std::size_t n0 = keys().size();
  // Each row breaks one rule. 40000 is a whole number but above 32767, the largest value a 16-bit
  // field holds; a name made of blanks counts as empty.
  const struct {
    const char *key, *name, *nr, *dl1;
    const char* box;
  } faelle[] = {
      {"Se", "Selen", "zwölf", "0", "Bitte geben Sie die Nummer als Zahl ein."},
      {"Se", "Selen", "1,5", "0", "Bitte geben Sie die Nummer als ganze Zahl von 0 bis 32767 ein."},
      {"Se", "Selen", "40000", "0", "Bitte geben Sie die Nummer als ganze Zahl von 0 bis 32767 ein."},
      {"Se", "Selen", "4", "2", "Bitte geben Sie \"Dum Liste\" als ganze Zahl von 0 bis 1 ein."},
      {"", "Selen", "4", "0", "Bitte geben Sie die Abkürzung ein."},
      {"Se", "  ", "4", "0", "Bitte geben Sie den Namen ein."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.box);
    qvwin::clearLogs();
    ScriptedUser user;
    befehl(user, 1200, 100, [&](Dialog& d) {
      eingeben(d, f.key, f.name, f.nr, f.dl1);
      d.click(106);
      d.click(107);
    });
    // Exactly one box, although no access was given: the input is checked before the access is
    // asked for.
    ASSERT_EQ(boxen().size(), 1u) << boxenText();
    EXPECT_EQ(boxen()[0].text, f.box);
    EXPECT_EQ(keys().size(), n0);
  }
  // A text longer than its field is said, not cut silently.
  qvwin::clearLogs();
  ScriptedUser user;
  befehl(user, 1200, 100, [&](Dialog& d) {
    d.type(115, "Molybdaen-X");
    // "Molybdaen-X" has 11 characters; the first 10 stay in the field and the box tells the user
    // about the cut.
    EXPECT_EQ(d.text(115), "Molybdaen-");
    d.click(107);
  });
  ASSERT_EQ(boxen().size(), 1u);
  EXPECT_EQ(boxen()[0].caption, "Eingabe zu lang");
  EXPECT_EQ(boxen()[0].text, "Die Abkürzung darf höchstens 10 Zeichen lang sein.");
}

// ---- forms ----

struct FormZeile {
  std::string key;
  int nr, stufe;
  std::string name;
  // The defaulted comparison goes member by member and lets a whole row be checked against an
  // expected one in a single EXPECT_EQ.
  bool operator==(const FormZeile&) const = default;
};

class Formen : public Naehrstoffe {
 protected:
  // Returns the rows in the order in which the file is read, which need not be the order by number
  // that the dialog shows.
  std::vector<FormZeile> formen(const std::string& key) {
    std::vector<FormZeile> out;
    for (const komRecordTyp& k : alle<komRecordTyp>(&fTyp::komF))
      if (feldText(k.komKey) == key) out.push_back({key, k.komNr, k.komSt, feldText(k.komName)});
    return out;
  }
  static void form(Dialog& d, const char* nr, const char* stufe, const char* name) {
    d.type(213, nr);
    d.type(216, stufe);
    d.type(202, name);
  }
};

TEST_F(Formen, NachNummerGelistetGespeichertUndErsetzt) {
  ScriptedUser user;
  zugangGeben(user);
  befehl(user, 1300, 200, [&](Dialog& d) {
    // The combo shows its first nutrient, and the lists are that nutrient's.
    EXPECT_EQ(d.row(201, 0), "Bor");
    // Boron has no forms, so the lists are empty; the next picks show that they are filled anew
    // for each nutrient.
    EXPECT_EQ(d.rows(204), std::vector<std::string>{});
    d.pick(201, "Calcium");
    EXPECT_EQ(d.rows(204), (std::vector<std::string>{"Gesamtcalciumoxid"}));
    d.pick(201, "Stickstoff");
    EXPECT_EQ(d.rows(212), (std::vector<std::string>{"1", "2", "3"}));
    // Number 5 is saved before number 4 on purpose: the list must sort by number and not by entry.
    form(d, "5", "0", "Cyanamidstickstoff");
    d.click(208);
    form(d, "4", "2", "Nitrat- und Ammoniumstickstoff");
    d.click(208);
    EXPECT_EQ(d.rows(212), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(d.row(204, 3), "Nitrat- und Ammoniumstickstoff");
    // An existing number: level and designation replaced.
    d.pick(204, 4);
    EXPECT_EQ(d.text(213), "5");
    EXPECT_EQ(d.text(205), "Cyanamidstickstoff");
    // The number stays 5, so this save has to replace the form in place instead of adding a sixth.
    d.type(216, "1");
    d.type(202, "Kalkstickstoff");
    d.click(208);
    d.click(210);
  });
  const std::vector<FormZeile> n = formen("N");
  ASSERT_EQ(n.size(), 5u);
  // In the file 5 comes before 4, as they were entered; the sorting seen above belongs to the
  // dialog alone.
  EXPECT_EQ(n[3], (FormZeile{"N", 5, 1, "Kalkstickstoff"}));
  EXPECT_EQ(n[4], (FormZeile{"N", 4, 2, "Nitrat- und Ammoniumstickstoff"}));
}

TEST_F(Formen, GeloeschtWirdDieFormDesGewaehltenNaehrstoffs) {
  // The same designation under two nutrients.
  komRecordTyp k{};
  textInFeld(k.komKey, "K2O");
  k.komNr = 7;
  textInFeld(k.komName, "granuliert");
  einfuegen(&fTyp::komF, k);
  textInFeld(k.komKey, "N");
  // The record is reused with the same designation. Just the abbreviation and the number differ,
  // so a delete that went by designation could hit the wrong nutrient.
  k.komNr = 8;
  einfuegen(&fTyp::komF, k);
  ScriptedUser user;
  zugangGeben(user);
  befehl(user, 1300, 200, [&](Dialog& d) {
    d.pick(201, "Stickstoff");
    d.pick(212, "8");
    d.click(209);
    EXPECT_EQ(d.rows(212), (std::vector<std::string>{"1", "2", "3"}));
    // A form that a fertiliser holds stays.
    d.pick(212, "1");
    d.click(209);
    d.click(210);
  });
  EXPECT_EQ(formen("N").size(), 3u);
  // The K2O form with number 7 has to survive the delete under nitrogen, next to the one that was
  // there before.
  EXPECT_EQ(formen("K2O").size(), 2u);
  EXPECT_EQ(boxTexte().back(), "Die Form 1 von \"N\" wird noch im Düngemittel \"KAS 27\" verwendet.");
}

TEST_F(Formen, FalscheEingabenWerdenAbgewiesen) {
  // The number of a form starts at 1, unlike that of a nutrient, where 0 is allowed. An empty
  // number is refused as not being a number and is not read as 0.
  const struct {
    const char *nr, *stufe, *name;
    const char* box;
  } faelle[] = {
      {"zwei", "0", "Nitrat", "Bitte geben Sie die Nummer als Zahl ein."},
      {"2,5", "0", "Nitrat", "Bitte geben Sie die Nummer als ganze Zahl von 1 bis 32767 ein."},
      {"0", "0", "Nitrat", "Bitte geben Sie die Nummer als ganze Zahl von 1 bis 32767 ein."},
      {"", "0", "Nitrat", "Bitte geben Sie die Nummer als Zahl ein."},
      {"6", "x", "Nitrat", "Bitte geben Sie die Stufe als Zahl ein."},
      {"6", "0", "", "Bitte geben Sie die Form / Löslichkeit ein."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.box);
    qvwin::clearLogs();
    ScriptedUser user;
    befehl(user, 1300, 200, [&](Dialog& d) {
      d.pick(201, "Stickstoff");
      form(d, f.nr, f.stufe, f.name);
      d.click(208);
      d.click(210);
    });
    ASSERT_EQ(boxen().size(), 1u) << boxenText();
    EXPECT_EQ(boxen()[0].text, f.box);
    // Nitrogen starts with three forms; any other count would mean that a refused input was stored
    // all the same.
    EXPECT_EQ(formen("N").size(), 3u);
  }
  qvwin::clearLogs();
  ScriptedUser user;
  befehl(user, 1300, 200, [&](Dialog& d) {
    d.type(202, std::string(300, 'x'));
    // The limit works while typing: of 300 characters 299 remain, and the box comes without a
    // click on 208.
    EXPECT_EQ(d.text(202).size(), 299u);
    d.click(210);
  });
  ASSERT_EQ(boxen().size(), 1u);
  EXPECT_EQ(boxen()[0].text, "Die Form / Löslichkeit darf höchstens 299 Zeichen lang sein.");
}

}  // namespace
}  // namespace vdtest
