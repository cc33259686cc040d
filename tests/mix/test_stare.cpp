// Standard recipes: dialog 20600 from the recipe dialog and from the
// results, the hand-over of a blend, and a stored recipe computed again.
#include "tests/mix/test_restr_umgebung.h"

#include "mix/kornat_ids.h"
#include "mix/mi_stare.h"

namespace rezepttest {
namespace {

using qvwin::Dialog;
using qvwin::ScriptedUser;
using Zeilen = std::vector<std::string>;

// Drives the standard recipe dialog with scripted users and checks both what the dialogs show and
// what the recipe file holds afterwards. Tests store their recipes with satz and anlegen, run
// dialog handlers nested in the order in which the dialogs open, and read the file back with
// gespeichert. A handler for an inner dialog is registered with onDialog before the click that
// opens it, because it runs during that click. schreibenStandard leaves its result in the global
// srRecordNeu, so that record is cleared around the tests.
class Standard : public Umgebung {
 protected:
  void SetUp() override {
    Umgebung::SetUp();
    srRecordNeu = srTyp{};
    starten();
    kundenAnlegen({adresse("Hofgut Lindenau", "4711", "Lindenallee 3", "Lindenau")});
  }
  void TearDown() override {
    srRecordNeu = srTyp{};
    Umgebung::TearDown();
  }
  // Starts from a zeroed record, so slots behind the given fertilisers keep an empty name and
  // amount 0. The list must fit into srDum, as the index runs on with the list.
  static srTyp satz(const char* name, std::vector<std::pair<const char*, double>> d) {
    srTyp s{};
    textInFeld(s.srName, name);
    int i = 0;
    for (const auto& [n, a] : d) {
      textInFeld(s.srDum[i].mbDumName, n);
      // The index moves on here, after the name was written, so name and amount land in the same
      // slot.
      s.srDum[i++].mbDumMenge = a;
    }
    return s;
  }
  // Records are inserted in the order given, and tests rely on it when they pick rows by number. A
  // failed ASSERT leaves this helper but not the calling test.
  void anlegen(const std::vector<srTyp>& saetze) {
    Datei d(0, SR_DATEI, sizeof(srTyp));
    ASSERT_EQ(d.status(), 0);
    for (const srTyp& s : saetze) ASSERT_EQ(d.einfuegen(s), 0);
  }
  // A file that cannot be opened reads as an empty list, so callers check the size before they
  // index.
  std::vector<srTyp> gespeichert() {
    Datei d(0, SR_DATEI, sizeof(srTyp));
    return d.status() == 0 ? d.alle<srTyp>() : std::vector<srTyp>{};
  }
};

TEST_F(Standard, TheDialogListsSavesReplacesAndDeletes) {
  anlegen({satz("Gerste", {{"KAS 27", 60}, {"Kornkali", 40}}), satz("Raps", {{"DAP", 100}})});
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    d.pick(ID_AD_NAME, 0);
    user.onDialog(DLG_STANDARDREZEPTE, [&](Dialog& s) {
      // From the recipe dialog the composition starts empty.
      EXPECT_EQ(s.caption(), "Standardrezepte");
      EXPECT_EQ(s.text(ID_SR_NAME), "Standardrezept");
      EXPECT_EQ(s.rows(ID_SR_LISTE), (Zeilen{"Gerste", "Raps"}));
      EXPECT_TRUE(s.rows(ID_SR_DUENGER).empty());
      s.pick(ID_SR_LISTE, 0);
      EXPECT_EQ(s.text(ID_SR_NAME), "Gerste");
      EXPECT_EQ(s.rows(ID_SR_DUENGER), (Zeilen{"KAS 27", "Kornkali"}));
      EXPECT_EQ(s.rows(ID_SR_ANTEIL), (Zeilen{"60.00", "40.00"}));
      // The same name replaces, a new one adds a row; no name is refused.
      s.click(ID_SR_SICHERN);
      // Saving empties the name but keeps the composition. Weizen, saved next, therefore gets the
      // fertilisers of Gerste, which the check for "KAS 27" in the third record confirms.
      EXPECT_EQ(s.text(ID_SR_NAME), "");
      s.type(ID_SR_NAME, "Weizen");
      s.click(ID_SR_SICHERN);
      // The save before has emptied the name again, so this second click raises the first of the
      // three boxes expected below and adds no row.
      s.click(ID_SR_SICHERN);
      EXPECT_EQ(s.rows(ID_SR_LISTE), (Zeilen{"Gerste", "Raps", "Weizen"}));
      // A name that is not there, and none at all, are said in plain words.
      s.type(ID_SR_NAME, "Hafer");
      s.click(ID_SR_LOESCHEN);
      s.type(ID_SR_NAME, "");
      s.click(ID_SR_LOESCHEN);
      EXPECT_EQ(s.rows(ID_SR_LISTE), (Zeilen{"Gerste", "Raps", "Weizen"}));
      // Raps is the last pick before the dialog ends, so its DAP at 100 is what the recipe dialog
      // takes over, not the Gerste picked earlier.
      s.pick(ID_SR_LISTE, 1);
      s.click(ID_SR_ENDE);
    });
    d.click(ID_RESN_STANDARD);
    // The recipe chosen last: each fertiliser with its share as "mindestens".
    const int dap = zeileVon(d, ID_RESN_DUM, "DAP");
    // A missing DAP row gives a negative index, which must not reach the row checks below.
    ASSERT_GE(dap, 0);
    EXPECT_EQ(d.row(ID_RESN_DUM_ZE, dap), "mindestens");
    EXPECT_EQ(d.row(ID_RESN_DUM_MEN, dap), "   100.00");
    // KAS 27 belongs to Gerste, which was picked and then left for Raps. Its empty relation shows
    // that earlier picks leave no trace.
    EXPECT_EQ(d.row(ID_RESN_DUM_ZE, zeileVon(d, ID_RESN_DUM, "KAS 27")), "");
    d.click(ID_RESN_ENDE);
  });
  EXPECT_EQ(boxTexte(),
            (Zeilen{"Standardrezepte: Bitte geben Sie den Namen des Standardrezepts ein.",
                    "Standardrezepte: Ein Standardrezept \"Hafer\" gibt es nicht.",
                    "Standardrezepte: Bitte geben Sie den Namen des Standardrezepts ein."}));
  const auto s = gespeichert();
  // Two stored recipes plus Weizen make three: saving Gerste under its own name has not added a
  // second Gerste.
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(feldText(s[0].srName), "Gerste");
  EXPECT_EQ(s[0].srDum[1].mbDumMenge, 40.0);
  EXPECT_EQ(feldText(s[2].srName), "Weizen");
  EXPECT_EQ(feldText(s[2].srDum[0].mbDumName), "KAS 27");
}

// Saving a shorter composition under the name of a stored recipe replaces
// the whole recipe: no fertiliser of the old one is left behind.
TEST_F(Standard, AShorterCompositionReplacesTheWholeRecipe) {
  anlegen({satz("Gerste", {{"KAS 27", 50}, {"Kornkali", 30}, {"Kieserit", 20}}),
           satz("Raps", {{"DAP", 100}})});
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    d.pick(ID_AD_NAME, 0);
    user.onDialog(DLG_STANDARDREZEPTE, [&](Dialog& s) {
      s.pick(ID_SR_LISTE, "Raps");
      // The pick has loaded the composition of Raps. Typing over the name changes just the name,
      // so the save writes DAP 100 under Gerste.
      s.type(ID_SR_NAME, "Gerste");
      s.click(ID_SR_SICHERN);
      s.click(ID_SR_ENDE);
    });
    d.click(ID_RESN_STANDARD);
    d.click(ID_RESN_ENDE);
  });
  EXPECT_TRUE(boxen().empty()) << (boxen().empty() ? "" : boxTexte()[0]);
  const auto s = gespeichert();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(feldText(s[0].srName), "Gerste");
  EXPECT_EQ(feldText(s[0].srDum[0].mbDumName), "DAP");
  // The unary plus makes a plain value of the field, so the macro's reference parameter is not
  // bound to the record itself.
  EXPECT_EQ(+s[0].srDum[0].mbDumMenge, 100.0);
  // The old Gerste filled three slots. Had the save overwritten just the used slot, Kornkali 30
  // and Kieserit 20 would still stand in slots 1 and 2.
  for (int i = 1; i < MB_DUENGER; ++i) {
    EXPECT_EQ(s[0].srDum[i].mbDumName[0], '\0') << i;
    EXPECT_EQ(+s[0].srDum[i].mbDumMenge, 0.0) << i;
  }
}

// Leaving the dialog without a recipe picked, or after deleting the one
// picked, leaves the fertiliser block of the recipe as it was.
TEST_F(Standard, LeavingWithoutAChoiceKeepsTheRestrictions) {
  anlegen({satz("Gerste", {{"KAS 27", 60}, {"Kornkali", 40}}), satz("Raps", {{"DAP", 100}})});
  // The last case deletes Raps from the file for good, and the cases share that file. A new case
  // that needs Raps has to stand before it.
  const struct {
    const char* name;
    std::function<void(Dialog&)> schritte;
  } faelle[] = {
      {"nothing picked", [](Dialog& s) { s.click(ID_SR_ENDE); }},
      {"closed", [](Dialog& s) { s.close(); }},
      {"the pick deleted", [](Dialog& s) {
         s.pick(ID_SR_LISTE, "Raps");
         s.click(ID_SR_LOESCHEN);
         s.click(ID_SR_ENDE);
       }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    ScriptedUser user;
    Zeilen vorher[3], nachher[3];
    rezept(user, [&](Dialog& d) {
      d.pick(ID_AD_NAME, 0);
      restriktion(user, d, ID_RESN_DUM, "KAS 27", "400");
      restriktion(user, d, ID_RESN_DUM, "Kornkali", "150");
      // The three columns of the fertiliser block have ids three apart: name, relation and amount
      // at offsets 0, 3 and 6. Index i is the same column in both arrays.
      for (int i = 0; i < 3; ++i) vorher[i] = d.rows(ID_RESN_DUM + 3 * i);
      user.onDialog(DLG_STANDARDREZEPTE, f.schritte);
      d.click(ID_RESN_STANDARD);
      for (int i = 0; i < 3; ++i) nachher[i] = d.rows(ID_RESN_DUM + 3 * i);
      d.click(ID_RESN_ENDE);
    });
    for (int i = 0; i < 3; ++i) EXPECT_EQ(nachher[i], vorher[i]) << i;
    // Two empty blocks would also compare equal. Finding KAS 27 with its "mindestens" and 400.00
    // proves that there was something to lose; a name not found gives the size of the column.
    const auto kas = std::find(vorher[0].begin(), vorher[0].end(), "KAS 27") - vorher[0].begin();
    ASSERT_LT(kas, static_cast<long>(vorher[0].size()));
    EXPECT_EQ(vorher[1][kas], "mindestens");
    EXPECT_EQ(vorher[2][kas], "   400.00");
  }
}

TEST_F(Standard, TheBlendBecomesShares) {
  // The total is 500. KAS 27 comes twice, 300 + 100 = 400, and makes 80 percent; DAP makes 100 /
  // 500 = 20.
  std::vector<srZeileTyp> z = {{"KAS 27", 300}, {"DAP", 100}, {"KAS 27", 100}};
  schreibenStandard(0, z);
  EXPECT_EQ(feldText(srRecordNeu.srDum[0].mbDumName), "KAS 27");
  EXPECT_DOUBLE_EQ(srRecordNeu.srDum[0].mbDumMenge, 80);
  EXPECT_DOUBLE_EQ(srRecordNeu.srDum[1].mbDumMenge, 20);
  // Both KAS 27 rows share slot 0, so the third slot stays empty.
  EXPECT_EQ(srRecordNeu.srDum[2].mbDumName[0], '\0');
  EXPECT_TRUE(boxen().empty());
  // Twelve fertilisers: ten are taken, the warning comes once.
  z.clear();
  // The shares still refer to all twelve: 10 of 120 is 100 / 12, about 8.33, and not the 10
  // percent that ten fertilisers alone would give.
  for (int i = 0; i < 12; ++i) z.push_back({"D" + std::to_string(i), 10});
  schreibenStandard(0, z);
  EXPECT_EQ(feldText(srRecordNeu.srDum[9].mbDumName), "D9");
  EXPECT_DOUBLE_EQ(srRecordNeu.srDum[9].mbDumMenge, 100.0 / 12);
  ASSERT_EQ(boxen().size(), 1u);
  EXPECT_EQ(boxen()[0].caption, "Zu viele Düngemittel");
  EXPECT_EQ(boxen()[0].text, "Es werden nur 10 Düngemittel aufgenommen.");
  // An empty blend has no shares to divide.
  schreibenStandard(0, {{"KAS 27", 0}});
  // With a total of 0 the share must come out as 0. A division by it would give NaN, which equals
  // nothing, and a skipped write would leave the 100 / 12 from before.
  EXPECT_EQ(+srRecordNeu.srDum[0].mbDumMenge, 0);
}

// A blend stored as a standard recipe from its results, chosen again with
// "Sta&ndard" and computed, comes out as the same recipe typed by hand.
TEST_F(Standard, AStoredRecipeComputesAsTheSameRecipeTypedByHand) {
  // Holds the results as displayed texts, so the two ways are compared as the user sees them, in
  // amounts, nutrients and price.
  struct Ergebnis {
    Zeilen namen, mengen, naehrstoffe, naMengen;
    std::string dtHa, preisHa;
  };
  auto lesen = [](Dialog& e) {
    return Ergebnis{e.rows(ID_ERG_NAME),        e.rows(ID_ERG_MENGE),
                    e.rows(ID_ERG_NA),          e.rows(ID_ERG_NA_MENGE),
                    e.text(ID_ERG_GESAMT_DTHA), e.text(ID_ERG_PREIS_HA)};
  };
  Ergebnis vonHand, ausStandard;
  Zeilen anteile;
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    d.pick(ID_AD_NAME, 0);
    restriktion(user, d, ID_RESN_NA, "N", "100");
    restriktion(user, d, ID_RESN_NA, "P2O5", "50");
    restriktion(user, d, ID_RESN_DUM, "Kaliumchlorid", "200");
    user.onDialog(DLG_ERGEBNISSE, [&](Dialog& e) {
      user.onDialog(DLG_STANDARDREZEPTE, [&](Dialog& s) {
        // The shares are kept as the texts shown, because they are typed in again below. They are
        // read before the save.
        anteile = s.rows(ID_SR_ANTEIL);
        s.type(ID_SR_NAME, "Grunddüngung");
        s.click(ID_SR_SICHERN);
        s.click(ID_SR_ENDE);
      });
      e.click(ID_ERG_STANDARD);
      e.click(ID_ERG_ENDE);
    });
    d.click(ID_RESN_RECHNEN);
    d.click(ID_RESN_ENDE);
  });
  // The loop that types the shares reads three entries, so a shorter list has to stop the test
  // here.
  ASSERT_EQ(anteile.size(), 3u);
  const auto s = gespeichert();
  // This test stores nothing beforehand, so the single record comes from the save in the dialog.
  ASSERT_EQ(s.size(), 1u);
  EXPECT_NEAR(s[0].srDum[0].mbDumMenge + s[0].srDum[1].mbDumMenge + s[0].srDum[2].mbDumMenge,
              100, 0.01);

  // The same shares typed by hand, and then taken from the standard recipe.
  rezept(user, [&](Dialog& d) {
    d.pick(ID_AD_NAME, 0);
    // Name and share are paired by index: the name from the stored slot, the share from the row
    // shown for it. This needs rows and slots in the same order.
    for (int i = 0; i < 3; ++i)
      restriktion(user, d, ID_RESN_DUM, feldText(s[0].srDum[i].mbDumName), anteile[i]);
    user.onDialog(DLG_ERGEBNISSE, [&](Dialog& e) {
      vonHand = lesen(e);
      e.click(ID_ERG_ENDE);
    });
    d.click(ID_RESN_RECHNEN);
    d.click(ID_RESN_ENDE);
  });
  rezept(user, [&](Dialog& d) {
    d.pick(ID_AD_NAME, 0);
    user.onDialog(DLG_STANDARDREZEPTE, [&](Dialog& st) {
      st.pick(ID_SR_LISTE, "Grunddüngung");
      st.click(ID_SR_ENDE);
    });
    // The recipe has to be taken over before the computation, since its shares are the minimums
    // that the blend is computed from.
    d.click(ID_RESN_STANDARD);
    user.onDialog(DLG_ERGEBNISSE, [&](Dialog& e) {
      ausStandard = lesen(e);
      e.click(ID_ERG_ENDE);
    });
    d.click(ID_RESN_RECHNEN);
    d.click(ID_RESN_ENDE);
  });
  EXPECT_TRUE(boxen().empty()) << (boxen().empty() ? "" : boxTexte()[0]);
  // Rules out that the comparisons below pass because both results are empty.
  EXPECT_EQ(vonHand.namen.size(), 3u);
  EXPECT_EQ(ausStandard.namen, vonHand.namen);
  EXPECT_EQ(ausStandard.mengen, vonHand.mengen);
  EXPECT_EQ(ausStandard.naehrstoffe, vonHand.naehrstoffe);
  EXPECT_EQ(ausStandard.naMengen, vonHand.naMengen);
  EXPECT_EQ(ausStandard.dtHa, vonHand.dtHa);
  EXPECT_EQ(ausStandard.preisHa, vonHand.preisHa);
}

}  // namespace
}  // namespace rezepttest
