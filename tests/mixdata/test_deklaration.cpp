// Dialogs 10500, 10600 and 20200 (the declaration tables) and 10800 (the
// letterhead).
#include "tests/mixdata/vordat_umgebung.h"

#include "common/records.h"
#include "platform/gdi/recording.h"
#include "platform/rm/btrcall.h"

#include <fstream>

namespace vdtest {
namespace {

// Runs the declaration and letterhead dialogs through their menu commands and checks the boxes,
// the list rows and the stored records. befehl opens a dialog and hands it to a lambda that types,
// picks and clicks; afterwards alle reads the records back from the file. Types and phosphate
// rules are keyed by two numbers joined as first * 100 + second, so 12 / 5 is stored as 1205. The
// table dialogs need access, granted through zugangGeben at the first command of a test and still
// in force for later ones, while the letterhead tests run without it.
class Deklaration : public Umgebung {
 protected:
  void SetUp() override {
    Umgebung::SetUp();
    zugangEinrichten();
  }
  // Searches the stored types for the joined number and copies the first match. If none matches,
  // out keeps its old content, so callers assert the result before they read it.
  bool typ(int nr, deklNTyp& out) {
    for (const deklNTyp& t : alle<deklNTyp>(&fTyp::dnF))
      if (t.nr == nr) {
        out = t;
        return true;
      }
    return false;
  }
  // Changes the type held by the dialog, not the file; the row is stored with the click on 10535.
  // The amount is passed as typed text, so tests can also enter values that are refused.
  static void zeile(Dialog& d, const char* na, const char* menge) {
    d.pick(10530, na);
    d.type(10531, menge);
    d.click(10537);
  }
  // The form goes to the nutrient row picked in 10532, so a row has to be picked before the call.
  static void form(Dialog& d, const char* nr, const char* menge) {
    d.pick(10503, nr);
    d.type(10504, menge);
    d.click(10517);
  }
  // Every box answered with its default, the safety questions with `ja`.
  static void fragen(ScriptedUser& user, bool ja) {
    // The flag is captured by value because the handler is used after this function has returned.
    user.answerBoxes([ja](const qvwin::BoxEntry& b) {
      // Dialog 10500 asks with the first spelling and 20200 with the second. If either were
      // dropped, its question would be answered with IDOK, which is neither yes nor no.
      if (b.caption == "Sicherhaitsabfrage" || b.caption == "Sicherheitsabfrage")
        return ja ? IDYES : IDNO;
      return IDOK;
    });
  }
};

TEST_F(Deklaration, EinTypMitZeilenUndFormenWirdGespeichert) {
  ScriptedUser user;
  zugangGeben(user);
  fragen(user, true);
  befehl(user, 1710, 10500, [&](Dialog& d) {
    EXPECT_EQ(d.rows(10529), (std::vector<std::string>{"NPK-Dünger", "NP-Dünger", "NK-Dünger",
                                                       "PK-Dünger"}));
    // Loads type 1 / 1, stored as 101, which serves as the pattern for the new type.
    d.pick(10529, 0);
    EXPECT_EQ(d.text(10524), "1");
    EXPECT_EQ(d.text(10525), "1");
    EXPECT_EQ(d.text(10534), "20.00");
    EXPECT_EQ(d.rows(10532), (std::vector<std::string>{"N", "P2O5", "K2O"}));
    EXPECT_EQ(d.row(10533, 1), "  5.00");
    d.pick(10532, 1);
    EXPECT_EQ(d.rows(10503), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(d.rows(10505), (std::vector<std::string>{"1", "2"}));
    // A new type 12 / 5 from this one.
    d.type(10524, "12");
    // With the numbers changed to 12 / 5 the save gets the key 1205 and adds a record instead of
    // replacing 101.
    d.type(10525, "5");
    d.type(10526, "NPK-Dünger mit Schwefel");
    // The amount is typed with a decimal comma and must be stored as 22.5.
    d.type(10534, "22,5");
    // Three rows are there already, so S and MgO fill slots four and five. The refused sixth row
    // raises no box: the one after the access message is already the save question.
    zeile(d, "S", "2");
    zeile(d, "MgO", "1");
    zeile(d, "CaO", "1");  // a sixth row is not taken
    EXPECT_EQ(d.rows(10532), (std::vector<std::string>{"N", "P2O5", "K2O", "S", "MgO"}));
    // Removing the second row carries the third row's forms with it.
    d.pick(10532, 1);
    d.click(10538);
    // Row 1 is now K2O. It must show its own single form, not the forms 1 and 2 of the removed
    // P2O5.
    d.pick(10532, 1);
    EXPECT_EQ(d.text(10530), "K2O");
    EXPECT_EQ(d.rows(10505), (std::vector<std::string>{"1"}));
    d.pick(10532, "S");
    form(d, "1", "2");
    form(d, "1", "3");  // the same number takes its own slot
    EXPECT_EQ(d.rows(10506), (std::vector<std::string>{"3"}));
    d.click(10535);
    EXPECT_EQ(d.rows(10527).back(), "12");
    EXPECT_EQ(d.rows(10528).back(), "5");
    d.click(10539);
  });
  // Box 0 is the message that access was granted, so the save question is number 1.
  EXPECT_EQ(boxen()[1].caption, "Sicherhaitsabfrage");
  EXPECT_EQ(boxen()[1].text, "Sind Sie sicher, daß Sie die Änderungen speichern wollen?");
  deklNTyp t{};
  ASSERT_TRUE(typ(1205, t));
  EXPECT_STREQ(t.name, "NPK-Dünger mit Schwefel");
  EXPECT_EQ(+t.gesamt, 22.5);
  EXPECT_STREQ(t.dNN[1].naehrst, "K2O");
  EXPECT_EQ(t.dNN[1].dNnf[0].nr, 1);
  EXPECT_STREQ(t.dNN[2].naehrst, "S");
  EXPECT_EQ(t.dNN[2].dNnf[0].mindest, 3);
  EXPECT_STREQ(t.dNN[3].naehrst, "MgO");
  // After the removal the rows moved up by one, MgO from slot 4 to slot 3, and the last slot has
  // to be empty again.
  EXPECT_EQ(t.dNN[4].naehrst[0], 0);
  // The type it was made from is as it was.
  ASSERT_TRUE(typ(101, t));
  // P2O5 was removed in the dialog's copy alone, so type 101 still has it in its second row.
  EXPECT_STREQ(t.dNN[1].naehrst, "P2O5");
}

// The save reads the stored type into a buffer of its own: the rows
// edited in memory are what is written.
TEST_F(Deklaration, GespeichertWirdDerTypImSpeicher) {
  ScriptedUser user;
  zugangGeben(user);
  fragen(user, true);
  befehl(user, 1710, 10500, [&](Dialog& d) {
    d.pick(10529, "PK-Dünger");
    zeile(d, "MgO", "2");
    d.click(10535);
    d.click(10539);
  });
  deklNTyp t{};
  // The numbers were not changed, so the save goes to the same key, 104, and the added MgO stands
  // behind the two rows the type had.
  ASSERT_TRUE(typ(104, t));
  EXPECT_STREQ(t.dNN[2].naehrst, "MgO");
  EXPECT_EQ(+t.dNN[2].menge, 2.0);
}

// "EWG D." is ticked and cleared by the user, and the type's save stores it.
TEST_F(Deklaration, EwgWirdAngekreuztGeloeschtUndGespeichert) {
  ScriptedUser user;
  zugangGeben(user);
  fragen(user, true);
  befehl(user, 1710, 10500, [&](Dialog& d) {
    d.pick(10529, "NK-Dünger");
    EXPECT_TRUE(d.checked(10507));
    d.click(10507);
    EXPECT_FALSE(d.checked(10507));
    d.click(10535);
    // Going to another type and back loads the type anew, so the cleared box comes from the stored
    // record and is not left over from the click.
    d.pick(10529, "PK-Dünger");
    d.pick(10529, "NK-Dünger");
    EXPECT_FALSE(d.checked(10507));
    // A new type, ticked.
    d.type(10524, "2");
    d.type(10525, "1");
    d.type(10526, "N-Dünger");
    zeile(d, "N", "10");
    // The box is clear when the new type is begun. Three clicks turn it on, off and on again, so
    // it ends ticked.
    d.click(10507);
    d.click(10507);
    d.click(10507);
    EXPECT_TRUE(d.checked(10507));
    d.click(10535);
    d.click(10539);
  });
  deklNTyp t{};
  ASSERT_TRUE(typ(103, t));
  EXPECT_EQ(t.EWG, 0);
  ASSERT_TRUE(typ(201, t));
  EXPECT_EQ(t.EWG, 1);
}

// On a full disk the cleared flag is not stored, and the box says why.
TEST_F(Deklaration, EwgAufVollerPlatteBleibtWieGespeichert) {
  ScriptedUser user;
  zugangGeben(user);
  fragen(user, true);
  befehl(user, 1710, 10500, [&](Dialog& d) {
    d.pick(10529, "NK-Dünger");
    d.click(10507);
    // Drops the access message, so the text searched below comes from the failed save.
    qvwin::clearLogs();
    // From here on writes fail at once. The call with -1 ends this and has to follow in any case,
    // because the setting would otherwise reach later writes.
    rmFailWritesAfterForTests(0);
    d.click(10535);
    rmFailWritesAfterForTests(-1);
    d.click(10539);
  });
  EXPECT_NE(boxenText().find("18 = Diskette / Festplatte voll"), std::string::npos) << boxenText();
  deklNTyp t{};
  ASSERT_TRUE(typ(103, t));
  // The clear was made in the dialog only; the stored flag and name are those from before the
  // click.
  EXPECT_EQ(t.EWG, 1);
  EXPECT_EQ(feldText(t.name), "NK-Dünger");
}

TEST_F(Deklaration, NeinAendertNichtsUndLoeschenFragt) {
  const auto vorher = alle<deklNTyp>(&fTyp::dnF);
  ScriptedUser user;
  zugangGeben(user);
  // Both questions, for saving and for deleting, are answered with no.
  fragen(user, false);
  befehl(user, 1710, 10500, [&](Dialog& d) {
    d.pick(10529, "PK-Dünger");
    zeile(d, "MgO", "2");
    d.click(10535);
    d.click(10536);
    d.click(10539);
  });
  EXPECT_EQ(boxTexte().back(), "Sind Sie sicher, daß Sie das gewählte Düngemittel löschen wollen?");
  const auto nachher = alle<deklNTyp>(&fTyp::dnF);
  // The pairwise comparison below needs equal sizes. It compares whole records byte by byte, so a
  // change in an unused slot would show as well.
  ASSERT_EQ(nachher.size(), vorher.size());
  for (std::size_t i = 0; i < vorher.size(); ++i)
    EXPECT_EQ(std::memcmp(&vorher[i], &nachher[i], sizeof(deklNTyp)), 0);
  // The same user now answers yes, so the delete refused before goes through and four types become
  // three.
  fragen(user, true);
  befehl(user, 1710, 10500, [&](Dialog& d) {
    d.pick(10529, "PK-Dünger");
    d.click(10536);
    EXPECT_EQ(d.count(10529), 3);
    d.click(10539);
  });
  deklNTyp t{};
  EXPECT_FALSE(typ(104, t));
}

// A type that every blend would meet is never stored.
TEST_F(Deklaration, FalscheEingabenWerdenAbgewiesen) {
  // Each case has one fault, so the box names exactly that one. "x" and ",5" differ: the first is
  // no number, the second is a number but not a whole one, and each has its own text.
  const struct {
    const char *nr1, *nr2, *name, *gesamt;
    bool mitZeile;
    const char* box;
  } faelle[] = {
      {"0", "0", "Alles", "10", true, "Bitte geben Sie eine Nummer größer als 0 ein."},
      {"", "", "Alles", "10", true, "Bitte geben Sie eine Nummer größer als 0 ein."},
      {"3", "1", "Ohne", "10", false, "Bitte geben Sie mindestens einen Nährstoff mit seiner Menge an."},
      {"3", "1", "", "10", true, "Bitte geben Sie die Bezeichnung ein."},
      {"x", "1", "NPK", "10", true, "Bitte geben Sie Nr. 1 als Zahl ein."},
      {",5", "1", "NPK", "10", true, "Bitte geben Sie Nr. 1 als ganze Zahl von 0 bis 99 ein."},
      {"3", "1", "NPK", "viel", true, "Bitte geben Sie den Gesamtgehalt als Zahl ein."},
      {"3", "1", "NPK", "101", true, "Der Gesamtgehalt muß zwischen 0 und 100 % liegen."},
  };
  // The count is taken before the first case. It must still hold after each one, as a wrongly
  // accepted type would add a record.
  const std::size_t n = alle<deklNTyp>(&fTyp::dnF).size();
  bool erstes = true;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.box);
    qvwin::clearLogs();
    ScriptedUser user;
    // Access stays granted for the whole test, so just the first of the new users has to give it.
    if (erstes) zugangGeben(user);
    erstes = false;
    // A save question would be answered with yes, so a type that slipped through the checks would
    // really be stored and noticed.
    fragen(user, true);
    befehl(user, 1710, 10500, [&](Dialog& d) {
      d.type(10524, f.nr1);
      d.type(10525, f.nr2);
      d.type(10526, f.name);
      d.type(10534, f.gesamt);
      if (f.mitZeile) zeile(d, "N", "5");
      d.click(10535);
      d.click(10539);
    });
    ASSERT_FALSE(boxen().empty());
    EXPECT_EQ(boxen().back().text, f.box);
    EXPECT_EQ(alle<deklNTyp>(&fTyp::dnF).size(), n);
  }
  // Row values: amounts as numbers, form minimums in whole percent.
  qvwin::clearLogs();
  ScriptedUser user;
  befehl(user, 1710, 10500, [&](Dialog& d) {
    // "fünf" is no number and 120 lies above 100; both are refused with a box. The 5 is taken and
    // gives the row that the forms need.
    zeile(d, "N", "fünf");
    zeile(d, "N", "120");
    zeile(d, "N", "5");
    d.pick(10532, 0);
    // A form minimum must be a whole number, so 12,5 is refused although a row amount may have
    // decimals. The empty entry counts as no number.
    form(d, "1", "12,5");
    form(d, "1", "");
    // The third digit is cut off with a box about the length, and the field keeps "12".
    d.type(10524, "123");
    EXPECT_EQ(d.text(10524), "12");
    d.click(10539);
  });
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{
                            "Bitte geben Sie die Menge als Zahl ein.",
                            "Die Menge muß zwischen 0 und 100 % liegen.",
                            "Bitte geben Sie die Menge als ganze Zahl von 0 bis 100 ein.",
                            "Bitte geben Sie die Menge als Zahl ein.",
                            "Nr. 1 darf höchstens 2 Zeichen lang sein."}));
}

// ---- trace elements ----

TEST_F(Deklaration, SpurenelementeSpeichernAendernLoeschen) {
  ScriptedUser user;
  zugangGeben(user);
  befehl(user, 1720, 10600, [&](Dialog& d) {
    EXPECT_EQ(d.rows(10623), (std::vector<std::string>{"B", "Cu", "Mn", "Mo", "Zn"}));
    EXPECT_EQ(d.row(10624, 2), "  0.100");
    // K2O is not in the list yet, so this click adds a record, while the same click with Mn below
    // replaces the stored amount.
    d.pick(10621, "K2O");
    d.type(10622, "0,25");
    d.click(10625);
    d.pick(10623, "Mn");
    EXPECT_EQ(d.text(10621), "Mn");
    EXPECT_EQ(d.text(10622), "0.100");
    d.type(10622, "0,05");
    d.click(10625);
    // The delete goes by the nutrient chosen in 10621. This dialog asks no safety question, as the
    // list of boxes below shows.
    d.pick(10621, "Mo");
    d.click(10626);
    // No number, above 100 and empty: all three are refused, so N is missing from the stored list.
    for (const char* m : {"x", "150", ""}) {
      d.pick(10621, "N");
      d.type(10622, m);
      d.click(10625);
    }
    // Eight characters, one more than the field takes, which gives the last of the expected boxes.
    d.type(10622, "12345678");
    d.click(10627);
  });
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{
                            "Zugangsberechtigung wurde erteilt.",
                            "Bitte geben Sie die Menge als Zahl ein.",
                            "Die Menge muß zwischen 0 und 100 % liegen.",
                            "Bitte geben Sie die Menge als Zahl ein.",
                            "Die Menge darf höchstens 7 Zeichen lang sein."}));
  std::vector<std::pair<std::string, double>> s;
  // The records come back in the order of the nutrient names, K2O between Cu and Mn, though it was
  // added last.
  for (const deklNSTyp& r : alle<deklNSTyp>(&fTyp::dsF)) s.emplace_back(feldText(r.naehrst), +r.menge);
  EXPECT_EQ(s, (std::vector<std::pair<std::string, double>>{
                   {"B", 0.01}, {"Cu", 0.01}, {"K2O", 0.25}, {"Mn", 0.05}, {"Zn", 0.01}}));
}

// ---- phosphate rules ----

TEST_F(Deklaration, PhosphatRegelnMitIhrenListen) {
  ScriptedUser user;
  zugangGeben(user);
  fragen(user, true);
  befehl(user, 1730, 20200, [&](Dialog& d) {
    EXPECT_EQ(d.count(20206), 9);
    // The second list has a row 9, so it offers more entries than the nine of 20206.
    EXPECT_EQ(d.row(20221, 9), "andere");
    EXPECT_EQ(d.rows(20207), (std::vector<std::string>{"1", "2", "3"}));
    d.pick(20203, 0);
    EXPECT_EQ(d.text(20226), "NAMEN");
    EXPECT_EQ(d.rows(20218), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(d.rows(20219), (std::vector<std::string>{"   5.0", "   2.0"}));
    EXPECT_EQ(d.rows(20215), (std::vector<std::string>{"Monocalciumphosphat"}));
    // Picking a number shows its description and the minimum of the loaded rule: 2.0 belongs to
    // number 2 in the lists above.
    d.pick(20207, "2");
    EXPECT_EQ(d.text(20232), "wasserlösliches Phosphat");
    EXPECT_EQ(d.text(20211), "2.0");
    // A rule of its own from this one.
    d.type(20230, "1");
    // The numbers 1 / 3 give the key 103, so the save adds a rule beside the one it was made from.
    d.type(20231, "3");
    d.type(20226, "Angabe der Löslichkeiten");
    d.pick(20206, "Dicalciumphosphat");
    d.click(20216);
    d.pick(20206, "Thomasphosphat");
    d.click(20216);
    // Removes the middle one of three entries. Thomasphosphat has to move up to slot 1 and leave
    // slot 2 empty, as checked below.
    d.pick(20215, "Dicalciumphosphat");
    d.click(20217);
    d.pick(20207, "3");
    d.type(20211, "30");
    d.click(20209);
    // Taking out number 1 moves 2 and 3 to the first two slots. The minimum 30 moves with number
    // 3, and the slot behind them has number 0.
    d.pick(20207, "1");
    d.click(20210);
    d.pick(20221, "Rohphosphat");
    d.click(20223);
    d.click(20227);
    // Two rules were there, and the new one makes three.
    EXPECT_EQ(d.count(20203), 3);
    d.click(20228);
  });
  EXPECT_EQ(boxen()[1].caption, "Sicherheitsabfrage");
  deklPTyp neu{};
  // Records whether rule 103 was found, so an empty neu is not compared field by field.
  bool da = false;
  for (const deklPTyp& r : alle<deklPTyp>(&fTyp::dpF))
    if (r.nr == 103) {
      neu = r;
      da = true;
    }
  ASSERT_TRUE(da);
  EXPECT_STREQ(neu.name, "Angabe der Löslichkeiten");
  EXPECT_STREQ(neu.pArt[0], "Monocalciumphosphat");
  EXPECT_STREQ(neu.pArt[1], "Thomasphosphat");
  EXPECT_EQ(neu.pArt[2][0], 0);
  EXPECT_STREQ(neu.npArt[1], "Rohphosphat");
  EXPECT_EQ(neu.loesl[0].nr, 2);
  EXPECT_EQ(neu.loesl[1].nr, 3);
  EXPECT_EQ(neu.loesl[1].mind, 30.0f);
  EXPECT_EQ(neu.loesl[2].nr, 0);

  befehl(user, 1730, 20200, [&](Dialog& d) {
    d.pick(20203, 0);
    d.click(20205);
    // The rule in row 0 is gone, which brings the count back from three to two.
    EXPECT_EQ(d.count(20203), 2);
    // A solubility row needs a number; 0 is never stored.
    d.type(20211, "10");
    d.click(20209);
    d.click(20228);
  });
  // The boxes of both commands are collected in one list. The delete question is the last but one,
  // followed by the refused solubility row.
  EXPECT_EQ(boxTexte()[boxTexte().size() - 2],
            "Sind Sie sicher, daß Sie den geählten Begriff Löschen wollen?");
  EXPECT_EQ(boxTexte().back(), "Bitte wählen Sie eine Nummer.");
  EXPECT_EQ(alle<deklPTyp>(&fTyp::dpF).size(), 2u);
}

TEST_F(Deklaration, PhosphatRegelFalscheEingaben) {
  ScriptedUser user;
  zugangGeben(user);
  befehl(user, 1730, 20200, [&](Dialog& d) {
    d.type(20230, "0");
    d.type(20231, "0");
    d.click(20227);
    d.type(20230, "x");
    d.click(20227);
    // With a number picked, it is the minimum that gets refused and not the missing number.
    d.pick(20207, "1");
    d.type(20211, "viel");
    d.click(20209);
    d.type(20211, "101");
    d.click(20209);
    d.click(20228);
  });
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{
                            "Zugangsberechtigung wurde erteilt.",
                            "Bitte geben Sie eine Nummer größer als 0 ein.",
                            "Bitte geben Sie Nr. 1 als Zahl ein.",
                            "Bitte geben Sie den Mindestgehalt als Zahl ein.",
                            "Der Mindestgehalt muß zwischen 0 und 100 % liegen."}));
  // No safety answers are set up here because none of the entries gets as far as a question. The
  // two stored rules stay as they were.
  EXPECT_EQ(alle<deklPTyp>(&fTyp::dpF).size(), 2u);
}

// ---- letterhead ----

TEST_F(Deklaration, BriefkopfZeilenAnfuegenSichernEntfernen) {
  ScriptedUser user;
  befehl(user, 1800, 10800, [&](Dialog& d) {
    EXPECT_EQ(d.count(10808), 0);
    // New lines get their position as text, so three clicks give "Zeile: 1" to "Zeile: 3".
    for (int i = 0; i < 3; ++i) d.click(10803);
    EXPECT_EQ(d.rows(10808), (std::vector<std::string>{"Zeile: 1", "Zeile: 2", "Zeile: 3"}));
    d.pick(10808, 2);
    EXPECT_EQ(d.text(10802), "Zeile: 3");
    EXPECT_TRUE(d.checked(10811));
    d.type(10801, "Raiffeisen-Warengenossenschaft Lindenau eG");
    d.click(10810);
    d.type(10815, "1,5");
    d.type(10817, "2");
    d.click(10805);
    EXPECT_EQ(d.row(10812, 2), "Raiffeisen-Warengenossenschaft Lindenau eG");
    // Bad numbers are refused.
    d.pick(10808, 0);
    d.type(10815, "groß");
    d.click(10805);
    d.type(10815, "0");
    d.click(10805);
    // The size is valid again here, so the box that follows can come from the empty feed alone.
    d.type(10815, "1");
    d.type(10817, "");
    d.click(10805);
    // Removing lines stops at one.
    for (int i = 0; i < 3; ++i) d.click(10804);
    // Three removals for three lines would leave nothing, but the first line stays.
    EXPECT_EQ(d.rows(10808), (std::vector<std::string>{"Zeile: 1"}));
    d.click(10806);
  });
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{"Bitte geben Sie die Größe als Zahl ein.",
                                                  "Die Größe muß zwischen 1 und 2 liegen.",
                                                  "Bitte geben Sie den Vorschub als Zahl ein."}));
  const auto k = alle<kopfTyp>(&fTyp::kopfF);
  ASSERT_EQ(k.size(), 1u);
  // The remaining line still has size 1.0; neither "groß" nor 0 has reached the file.
  EXPECT_EQ(+k[0].zeGroesse, 1.0);
}

// A line that cannot be written (a full disk) keeps what was stored and says so.
TEST_F(Deklaration, BriefkopfZeileAufVollerPlatte) {
  ScriptedUser user;
  befehl(user, 1800, 10800, [&](Dialog& d) {
    d.click(10803);
    d.pick(10808, 0);
    d.type(10801, "Raiffeisen-Warengenossenschaft Lindenau eG");
    d.type(10815, "1");
    d.type(10817, "1");
    // This save succeeds and sets the state that the failed one below must leave in place.
    d.click(10805);
    qvwin::clearLogs();
    d.pick(10808, 0);
    d.type(10801, "Mischdüngerwerk");
    d.type(10815, "2");
    rmFailWritesAfterForTests(0);
    d.click(10805);
    rmFailWritesAfterForTests(-1);
    d.click(10806);
  });
  EXPECT_NE(boxenText().find("18 = Diskette / Festplatte voll"), std::string::npos) << boxenText();
  const auto k = alle<kopfTyp>(&fTyp::kopfF);
  ASSERT_EQ(k.size(), 1u);
  // Text and size are both checked, so a record written in part would be noticed as well.
  EXPECT_EQ(feldText(k[0].zeText), "Raiffeisen-Warengenossenschaft Lindenau eG");
  EXPECT_EQ(+k[0].zeGroesse, 1.0);
}

// The size is labelled "( 1 - 2)": what lies outside is refused, the line
// keeps its size.
TEST_F(Deklaration, BriefkopfGroesseZwischenEinsUndZwei) {
  ScriptedUser user;
  befehl(user, 1800, 10800, [&](Dialog& d) {
    d.click(10803);
    d.pick(10808, 0);
    // A valid feed is entered first, so the refusals below come from the size.
    d.type(10817, "1");
    const std::string bereich = "Die Größe muß zwischen 1 und 2 liegen.";
    const std::string viele(5000, '9');
    // The cases 0,99 and 2,01 lie just outside the limits, and 1e29 shows that exponents do not
    // count as numbers. The table keeps a pointer into viele, so that string has to outlive the
    // loop.
    const struct {
      const char* getippt;
      std::string box;
    } faelle[] = {{"9", bereich},     {"0,99", bereich}, {"2,01", bereich},
                  {"-1", bereich},    {"99999", bereich},
                  {"12,5", bereich},  {"1e29", "Bitte geben Sie die Größe als Zahl ein."},
                  {"abc", "Bitte geben Sie die Größe als Zahl ein."},
                  {"%s%n", "Bitte geben Sie die Größe als Zahl ein."},
                  {"", "Bitte geben Sie die Größe als Zahl ein."},
                  {viele.c_str(), bereich}};  // cut at the field's 19 characters
    for (const auto& f : faelle) {
      qvwin::clearLogs();
      d.type(10815, f.getippt);
      d.click(10805);
      ASSERT_FALSE(boxTexte().empty()) << f.getippt;
      // The last box is compared, because an overlong entry can raise a box about its length
      // first.
      EXPECT_EQ(boxTexte().back(), f.box) << f.getippt;
    }
    // The upper limit itself is allowed, and a valid size is still stored after all the refusals.
    d.type(10815, "2");
    d.click(10805);
    d.click(10806);
  });
  const auto k = alle<kopfTyp>(&fTyp::kopfF);
  ASSERT_EQ(k.size(), 1u);
  EXPECT_EQ(+k[0].zeGroesse, 2.0);
}

// The feed is labelled "(1 - 2)" as well: 9 rows after each line would push
// the papers below their head off the page.
TEST_F(Deklaration, BriefkopfVorschubZwischenEinsUndZwei) {
  ScriptedUser user;
  befehl(user, 1800, 10800, [&](Dialog& d) {
    d.click(10803);
    d.pick(10808, 0);
    // The size is valid here, so the refusals below come from the feed.
    d.type(10815, "1");
    const std::string bereich = "Der Vorschub muß zwischen 1 und 2 liegen.";
    const std::string zahl = "Bitte geben Sie den Vorschub als Zahl ein.";
    const std::string viele(5000, '9');
    const struct {
      const char* getippt;
      std::string box;
    } faelle[] = {{"9", bereich},   {"0", bereich},    {"0,99", bereich}, {"2,01", bereich},
                  {"-1", bereich},  {"12,5", bereich}, {"1e29", zahl},    {"abc", zahl},
                  {"%s%n", zahl},   {"", zahl},        {viele.c_str(), bereich}};
    for (const auto& f : faelle) {
      qvwin::clearLogs();
      d.type(10817, f.getippt);
      d.click(10805);
      ASSERT_FALSE(boxTexte().empty()) << f.getippt;
      EXPECT_EQ(boxTexte().back(), f.box) << f.getippt;
    }
    // A fraction between the limits is accepted and stored as 1.5.
    d.type(10817, "1,5");
    d.click(10805);
    d.click(10806);
  });
  const auto k = alle<kopfTyp>(&fTyp::kopfF);
  ASSERT_EQ(k.size(), 1u);
  EXPECT_EQ(+k[0].zeVorschub, 1.5);
}

TEST_F(Deklaration, BriefkopfZeileGespeichertUndProbedruck) {
  // Names the printer for the test print, so it has to be written before the settings are built
  // and before the print is started.
  std::ofstream(root / "win.ini") << "[windows]\ndevice=Aufzeichnung,REC,NUL:\n";
  ASSERT_EQ(qvStammdaten::baueEinstellungen("dat\\"), 0);
  // Recorded jobs outlive a test, and the check below expects exactly one.
  gdi::clearRecordedJobs();
  ScriptedUser user;
  befehl(user, 1800, 10800, [&](Dialog& d) {
    d.click(10803);
    d.click(10803);
    // Picks the second of the two new lines by its text column; the stored record k[1] is this
    // line.
    d.pick(10812, 1);
    d.type(10801, "Am Lindenhof 3");
    d.click(10809);
    d.type(10815, "1,25");
    d.type(10817, "1,5");
    // The line is stored before the test print is started, and the print must then contain its
    // text.
    d.click(10805);
    d.click(10816);
    d.click(10806);
  });
  const auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].name, "testkopf");
  // One piece of text that matches in both wording and position, on any page of the job, is
  // enough.
  bool gedruckt = false;
  for (const auto& p : jobs[0].pages)
    for (const auto& i : p.texts()) gedruckt |= i.text == "Am Lindenhof 3" && i.x == 150;
  EXPECT_TRUE(gedruckt);
  const auto k = alle<kopfTyp>(&fTyp::kopfF);
  ASSERT_EQ(k.size(), 2u);
  EXPECT_STREQ(k[1].zeText, "Am Lindenhof 3");
  EXPECT_EQ(k[1].zeAusrichtung, 0);
  // 1.25 and 1.5 are exact in binary, so they can be compared without a tolerance.
  EXPECT_EQ(k[1].zeGroesse, 1.25);
  EXPECT_EQ(k[1].zeVorschub, 1.5);
  EXPECT_TRUE(boxen().empty()) << boxenText();
}

}  // namespace
}  // namespace vdtest
