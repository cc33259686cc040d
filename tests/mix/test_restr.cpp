// The recipe dialog 800 and its helpers 700 and 20700: the blocks filled from
// the cells or the storage, entering and clearing restrictions, the test
// values, a fertiliser amount from one of its nutrients, carry-overs.
#include "tests/mix/test_restr_umgebung.h"

#include "mix/kornat_ids.h"

namespace rezepttest {
namespace {

using qvwin::Dialog;
using qvwin::ScriptedUser;

using Zeilen = std::vector<std::string>;

// Umgebung::SetUp() has to come first, then the program start, then the customer. The customer is
// only put on file here, not picked in the dialog, so a recipe dialog opens with none chosen. The
// first test below relies on that when it finds the compute, store and plan buttons disabled.
class Rezept : public Umgebung {
 protected:
  void SetUp() override {
    Umgebung::SetUp();
    starten();
    kundenAnlegen({adresse("Hofgut Lindenau", "4711", "Lindenallee 3", "Lindenau")});
  }
};

TEST_F(Rezept, OeffnenFuelltDieBloeckeAusDerZellbelegung) {
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    EXPECT_TRUE(d.checked(ID_RESN_ZELLBELEGUNG));
    EXPECT_EQ(d.text(ID_RESN_FLAECHE), "1.0");
    EXPECT_EQ(d.text(ID_RESN_MULT), "1.0");
    // Six fertilisers stand in the cells. Their order here is not the one the storage gives
    // further down, so a row number holds only for the way the block was filled.
    EXPECT_EQ(d.rows(ID_RESN_DUM), (Zeilen{"KAS 27", "Triple-Superphosphat", "Kaliumchlorid",
                                           "Kornkali", "DAP", "Kieserit"}));
    // Nutrients in the order of their numbers, whatever order the
    // fertilisers bring them in.
    EXPECT_EQ(d.rows(ID_RESN_NA),
              (Zeilen{"N", "P2O5", "K2O", "MgO", "S", "CaO", "Na2O", "Cl"}));
    EXPECT_EQ(d.rows(ID_RESN_KOM),
              (Zeilen{"Nitratstickstoff", "Ammoniumstickstoff",
                      "neutral-ammoncitratlösliches Phosphat", "wasserlösliches Phosphat",
                      "Gesamtcalciumoxid", "wasserlösliches Kaliumoxid", "Chlorid",
                      "Gesamtmagnesiumoxid",
                      "wasserlösliches Magnesiumoxid", "wasserlöslicher Schwefel",
                      "wasserlösliches Natriumoxid"}));
    // A block is three parallel lists: name, word and amount. Row i of each belongs to the same
    // entry, so the word and amount lists need as many rows as the name list, even while they are
    // empty.
    for (auto [name, wort, wert] : {std::tuple{ID_RESN_DUM, ID_RESN_DUM_ZE, ID_RESN_DUM_MEN},
                                    std::tuple{ID_RESN_NA, ID_RESN_NA_ZE, ID_RESN_NA_MEN},
                                    std::tuple{ID_RESN_KOM, ID_RESN_KOM_ZE, ID_RESN_KOM_MEN}}) {
      EXPECT_EQ(d.rows(wort), Zeilen(d.rows(name).size(), ""));
      EXPECT_EQ(d.rows(wert), Zeilen(d.rows(name).size(), ""));
    }
    // Without a customer nothing can be computed, stored or planned.
    for (int id : {ID_RESN_RECHNEN, ID_RESN_SICHERN, ID_RESN_PLANEN}) EXPECT_FALSE(d.enabled(id));
    d.click(ID_RESN_ENDE);
  });
  EXPECT_TRUE(user.boxes().empty());
}

TEST_F(Rezept, RestriktionErfassenUndAbbrechen) {
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    // The row is looked up by name. It stays valid through the whole test because entering and
    // clearing change the word and the amount but leave the names in place.
    const int p = zeileVon(d, ID_RESN_NA, "P2O5");
    d.pick(ID_RESN_NA, p);
    // A new restriction proposes 1, "mindestens", and shows its name.
    user.onDialog(DLG_RESTRIKTION, [](Dialog& r) {
      EXPECT_EQ(r.text(ID_RESTR_NAME), "P2O5");
      EXPECT_EQ(r.text(ID_RESTR_WERT), "1");
      EXPECT_TRUE(r.checked(ID_RESTR_MINDESTENS));
      EXPECT_FALSE(r.checked(ID_RESTR_HOECHSTENS));
      EXPECT_TRUE(r.focused(ID_RESTR_WERT));
      r.click(ID_RESTR_HOECHSTENS);
      // Typed with a decimal comma, kept with a point: "12,5" becomes "    12.50", two decimals,
      // padded on the left to nine characters.
      r.type(ID_RESTR_WERT, "12,5");
      r.click(ID_RESTR_ENDE);
    });
    d.click(ID_RESN_ERFASSEN);
    EXPECT_EQ(d.row(ID_RESN_NA_ZE, p), "höchstens");
    EXPECT_EQ(d.row(ID_RESN_NA_MEN, p), "    12.50");
    // The selection stays on the edited row. The later clicks on the enter and clear buttons act
    // on it without a new pick.
    EXPECT_EQ(d.selection(ID_RESN_NA_MEN), p);

    // Opened again it shows the restriction; "&Abbruch" keeps it.
    user.onDialog(DLG_RESTRIKTION, [](Dialog& r) {
      // The field gets the stored text with its padding, so the leading blanks must be accepted
      // when an amount is read back.
      EXPECT_EQ(r.text(ID_RESTR_WERT), "    12.50");
      EXPECT_TRUE(r.checked(ID_RESTR_HOECHSTENS));
      r.type(ID_RESTR_WERT, "99");
      r.click(ID_RESTR_MINDESTENS);
      r.click(ID_RESTR_ABBRUCH);
    });
    d.doubleClick(ID_RESN_NA_ZE, p);
    EXPECT_EQ(d.row(ID_RESN_NA_ZE, p), "höchstens");
    EXPECT_EQ(d.row(ID_RESN_NA_MEN, p), "    12.50");

    // Something that is not a number, or a number whose text does not fit
    // the amount's field, is refused with one message; the dialog stays
    // until a number comes.
    user.onDialog(DLG_RESTRIKTION, [&](Dialog& r) {
      const std::string zuLang = "1" + std::string(29, '0');
      // Three ways to fail: no number at all, a 30-digit number that is valid but too long as
      // text, and a second comma.
      for (const std::string& falsch : {std::string("viel"), zuLang, std::string("12,5,3")}) {
        SCOPED_TRACE(falsch);
        // Empties the log of message boxes for each input, so that the count of one below is this
        // input's own box and not a sum over the rounds.
        qvwin::clearLogs();
        r.type(ID_RESTR_WERT, falsch);
        r.click(ID_RESTR_ENDE);
        EXPECT_FALSE(r.ended());
        ASSERT_EQ(user.boxes().size(), 1u);
        EXPECT_EQ(user.boxes()[0].caption, "Restriktion");
        EXPECT_EQ(user.boxes()[0].text, "Bitte geben Sie die Menge als Zahl ein.");
      }
      // Still the same open dialog after three refusals. Blanks on both sides of a number do no
      // harm.
      r.type(ID_RESTR_WERT, " 40 ");
      r.click(ID_RESTR_ENDE);
    });
    d.click(ID_RESN_ERFASSEN);
    EXPECT_EQ(d.row(ID_RESN_NA_MEN, p), "    40.00");

    // "Lös&chen" clears word and value; the name stays for a new entry.
    d.click(ID_RESN_LOESCHEN);
    EXPECT_EQ(d.row(ID_RESN_NA, p), "P2O5");
    EXPECT_EQ(d.row(ID_RESN_NA_ZE, p), "");
    EXPECT_EQ(d.row(ID_RESN_NA_MEN, p), "");
    user.onDialog(DLG_RESTRIKTION, [](Dialog& r) {
      EXPECT_EQ(r.text(ID_RESTR_WERT), "1");
      r.click(ID_RESTR_ENDE);
    });
    d.click(ID_RESN_ERFASSEN);
    // The cleared restriction was "höchstens" 40.00; the new one starts again from "mindestens"
    // and 1, so nothing of the old entry is carried along.
    EXPECT_EQ(d.row(ID_RESN_NA_ZE, p), "mindestens");
    EXPECT_EQ(d.row(ID_RESN_NA_MEN, p), "     1.00");
    d.click(ID_RESN_ENDE);
  });
}

TEST_F(Rezept, TestWerteSchlagenWerteVor) {
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    user.onDialog(DLG_OPTIONEN, [](Dialog& o) {
      o.click(10204);
      o.click(10203);
    });
    d.click(ID_RESN_OPTIONEN);
    // The proposals below depend on this switch. With it off, P2O5 is proposed as 1, as in the
    // test above, so going on would only produce follow-up failures.
    ASSERT_EQ(siOptionen.TestWerte, 1);
    const struct {
      const char* name;
      const char* vorschlag;
    } faelle[] = {{"N", "80"}, {"P2O5", "100"}, {"K2O", "150"}, {"MgO", "40"}, {"S", "1"}};
    // S is the case without a test value of its own: it keeps the ordinary proposal of 1. Each
    // dialog is cancelled, so no restriction is stored.
    for (const auto& f : faelle) {
      d.pick(ID_RESN_NA, zeileVon(d, ID_RESN_NA, f.name));
      user.onDialog(DLG_RESTRIKTION, [&](Dialog& r) {
        EXPECT_EQ(r.text(ID_RESTR_WERT), f.vorschlag) << f.name;
        r.click(ID_RESTR_ABBRUCH);
      });
      d.click(ID_RESN_ERFASSEN);
    }
    d.click(ID_RESN_ENDE);
  });
}

TEST_F(Rezept, ZellbelegungUmschaltenFuelltNeuUndLoeschtAlles) {
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    restriktion(user, d, ID_RESN_DUM, "DAP", "50");
    restriktion(user, d, ID_RESN_NA, "N", "100");
    // Makes sure there is something to lose. Without a restriction in place, the checks for empty
    // rows after the switch would pass for nothing.
    ASSERT_EQ(d.row(ID_RESN_NA_ZE, 0), "mindestens");

    d.click(ID_RESN_ZELLBELEGUNG);
    EXPECT_EQ(MitZellbelegung, 0);
    // Filled from the storage, the block also lists fertilisers that are in no cell, such as
    // Harnstoff. Rows move: Kaliumchlorid is row 2 with the cells and row 5 here, so look a row up
    // again after switching.
    EXPECT_EQ(d.rows(ID_RESN_DUM),
              (Zeilen{"KAS 27", "Harnstoff", "SSA", "Triple-Superphosphat", "DAP", "Kaliumchlorid",
                      "Kornkali", "Kalisulfat", "Patentkali", "Magnesia-Kainit", "Kieserit"}));
    for (int id : {ID_RESN_DUM_ZE, ID_RESN_DUM_MEN, ID_RESN_NA_ZE, ID_RESN_NA_MEN,
                   ID_RESN_KOM_ZE, ID_RESN_KOM_MEN})
      for (const std::string& r : d.rows(id)) EXPECT_EQ(r, "") << id;
    // The loop above would also pass on lists without rows; this shows that the word list has one
    // empty row for each of the eleven fertilisers.
    EXPECT_EQ(d.count(ID_RESN_DUM_ZE), 11);

    d.click(ID_RESN_ZELLBELEGUNG);
    EXPECT_EQ(MitZellbelegung, 1);
    EXPECT_EQ(d.count(ID_RESN_DUM), 6);
    // Switching back does not restore the earlier "mindestens" on N; the restrictions are gone for
    // good.
    EXPECT_EQ(d.rows(ID_RESN_NA_ZE), Zeilen(8, ""));
    d.click(ID_RESN_ENDE);
  });
}

TEST_F(Rezept, EinDuengerInZweiZellenIstEineZeile) {
  {
    // The inner block ends the life of the file object before the recipe dialog opens and reads
    // the cells.
    Datei zellen(QVDB_ZELLBEL);
    zeTyp sieben{7, {}};
    textInFeld(sieben.zeDumName, qvFixtures::kKas);
    // Replaces the record of cell 7. If this failed, no fertiliser would be in two cells and the
    // list below would prove nothing.
    ASSERT_EQ(zellen.aendern([](const zeTyp& z) { return z.zeNr == 7; }, sieben), 0);
  }
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    EXPECT_EQ(d.rows(ID_RESN_DUM), (Zeilen{"KAS 27", "Triple-Superphosphat", "Kaliumchlorid",
                                           "Kornkali", "DAP", "Kieserit"}));
    EXPECT_EQ(d.count(ID_RESN_DUM_MEN), 6);
    d.click(ID_RESN_ENDE);
  });
}

TEST_F(Rezept, AuswahlInEinemBlockLoestDieAnderen) {
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    d.pick(ID_RESN_DUM_MEN, 2);
    // The three lists of the block stay on one row.
    EXPECT_EQ(d.selection(ID_RESN_DUM), 2);
    EXPECT_EQ(d.selection(ID_RESN_DUM_ZE), 2);
    d.pick(ID_RESN_KOM_ZE, 4);
    EXPECT_EQ(d.selection(ID_RESN_KOM), 4);
    EXPECT_EQ(d.selection(ID_RESN_DUM), -1);
    EXPECT_EQ(d.selection(ID_RESN_DUM_MEN), -1);
    // The pick was in the word list, but the block is remembered by the id of its name list.
    EXPECT_EQ(resn.ResnListe, ID_RESN_KOM);
    // "Erf. &D." only works on a fertiliser.
    d.click(ID_RESN_ERF_D);
    // The right button is the second way into the nutrient dialog. With a component selected,
    // neither way may open it, and no script is registered for one.
    d.rightClick();
    d.click(ID_RESN_ENDE);
  });
  EXPECT_EQ(user.pendingDialogs(), 0u);
}

TEST_F(Rezept, DuengermengeAusEinemNaehrstoff) {
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    const int kcl = zeileVon(d, ID_RESN_DUM, "Kaliumchlorid");
    d.pick(ID_RESN_DUM, kcl);
    // Three dialogs deep: the recipe opens the nutrient dialog, which opens the amount dialog. The
    // amount typed there sets the fertiliser amount, from which all nutrient amounts are worked
    // out anew; "&Ende" writes the result to the recipe's row.
    user.onDialog(DLG_NAEHRSTOFFE_AUS_DUENGER, [&](Dialog& n) {
      EXPECT_EQ(n.text(ID_RESND_NAME), "Kaliumchlorid");
      EXPECT_EQ(n.text(ID_RESND_MENGE), "     0.00");
      EXPECT_EQ(n.rows(ID_RESND_NA), (Zeilen{"K2O", "Cl"}));
      n.pick(ID_RESND_NA, 0);
      // 120 kg K2O at 60 % need 200 kg of the fertiliser.
      user.onDialog(DLG_RESTRIKTION, [](Dialog& r) {
        EXPECT_EQ(r.text(ID_RESTR_NAME), "K2O");
        r.type(ID_RESTR_WERT, "120");
        r.click(ID_RESTR_ENDE);
      });
      n.click(ID_RESND_ERFASSEN);
      EXPECT_EQ(n.text(ID_RESND_MENGE), "   200.00");
      // ... which bring 94 kg chloride (47 %).
      EXPECT_EQ(n.rows(ID_RESND_NA_MEN), (Zeilen{"   120.00", "    94.00"}));
      n.click(ID_RESND_ENDE);
    });
    d.click(ID_RESN_ERF_D);
    EXPECT_EQ(d.row(ID_RESN_DUM_ZE, kcl), "mindestens");
    EXPECT_EQ(d.row(ID_RESN_DUM_MEN, kcl), "   200.00");

    // The right button does the same, and a nutrient of a fertiliser with
    // several: Kornkali 40 % K2O, 6 % MgO, 5 % S; at most 12 kg MgO are 200 kg.
    const int korn = zeileVon(d, ID_RESN_DUM, "Kornkali");
    d.pick(ID_RESN_DUM, korn);
    user.onDialog(DLG_NAEHRSTOFFE_AUS_DUENGER, [&](Dialog& n) {
      EXPECT_EQ(n.rows(ID_RESND_NA), (Zeilen{"K2O", "MgO", "S", "Na2O", "Cl"}));
      // The choice made here is handed on to the amount dialog and ends up as the word in the
      // recipe's row.
      n.click(ID_RESND_HOECHSTENS);
      user.onDialog(DLG_RESTRIKTION, [](Dialog& r) {
        EXPECT_EQ(r.text(ID_RESTR_NAME), "MgO");
        EXPECT_TRUE(r.checked(ID_RESTR_HOECHSTENS));
        r.type(ID_RESTR_WERT, "12");
        r.click(ID_RESTR_ENDE);
      });
      n.doubleClick(ID_RESND_NA_MEN, 1);
      const Zeilen mengen = n.rows(ID_RESND_NA_MEN);
      // Must hold before the first three rows are cut out, as begin() + 3 would run past the end
      // of a shorter list. 200 kg give 80 kg K2O, 12 kg MgO and 10 kg S; the amounts of Na2O and
      // Cl are not compared.
      ASSERT_EQ(mengen.size(), 5u);
      EXPECT_EQ(Zeilen(mengen.begin(), mengen.begin() + 3),
                (Zeilen{"    80.00", "    12.00", "    10.00"}));
      n.click(ID_RESND_ENDE);
    });
    d.rightClick();
    EXPECT_EQ(d.row(ID_RESN_DUM_ZE, korn), "höchstens");
    EXPECT_EQ(d.row(ID_RESN_DUM_MEN, korn), "   200.00");
    d.click(ID_RESN_ENDE);
  });
}

// Needs no running program, only the function: amount = nutrient * 100 / share in percent, so 120
// * 100 / 60 = 200. A share of 0 gives 0 instead of a division by zero.
TEST(Naehrstoffmenge, OhneAnteilKeineDivision) {
  EXPECT_DOUBLE_EQ(mengeAusNaehrstoff(120, 60), 200);
  EXPECT_DOUBLE_EQ(mengeAusNaehrstoff(12, 6), 200);
  EXPECT_EQ(mengeAusNaehrstoff(50, 0), 0);
}

TEST_F(Rezept, UebernahmeSetztGefundeneUndMeldetFehlende) {
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    restriktion(user, d, ID_RESN_DUM, "DAP", "50", true);
    // A carry-over replaces what the block held: the 50 on DAP is gone afterwards. A name not in
    // the list is reported and skipped, and the entries after it are still set, as Kieserit after
    // Harnstoff shows.
    uebernehmenInBlock(d.hwnd(), ID_RESN_DUM,
                       {{"KAS 27", 120.5}, {"Harnstoff", 30}, {"Kieserit", 8}});
    EXPECT_EQ(d.rows(ID_RESN_DUM_ZE), (Zeilen{"mindestens", "", "", "", "", "mindestens"}));
    EXPECT_EQ(d.rows(ID_RESN_DUM_MEN), (Zeilen{"   120.50", "", "", "", "", "     8.00"}));
    uebernehmenInBlock(d.hwnd(), ID_RESN_NA, {{"Bor", 1}});
    d.click(ID_RESN_ENDE);
  });
  // One box for each missing name, in the order of the calls; the block decides whether it speaks
  // of a fertiliser or a nutrient.
  EXPECT_EQ(boxTexte(),
            (Zeilen{"Fehler: Das Düngemittel Harnstoff ist nicht in aktueller Zellenbelegung "
                    "enthalten!!!",
                    "Fehler: Der Nährstoff Bor ist nicht in aktueller Zellenbelegung enthalten!!!"}));
}

TEST_F(Rezept, HilfeUndEnde) {
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    d.click(ID_RESN_HILFE);
    d.close();
  });
  // back() on an empty list is undefined, so the test stops here if no help was called.
  ASSERT_FALSE(user.helps().empty());
  EXPECT_EQ(user.helps().back().key, "Rezept_Ermitteln");
  EXPECT_EQ(user.helps().back().command, static_cast<UINT>(HELP_KEY));
}

}  // namespace
}  // namespace rezepttest
