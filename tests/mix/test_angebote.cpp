// Stored recipes and the offers dialog 3700: storing the recipe on screen,
// fetching it back, collisions in one second, cancel, missing names,
// deleting, customers without an address.
#include "tests/mix/test_restr_umgebung.h"

#include "mix/kornat_ids.h"

#include <tuple>

namespace rezepttest {
namespace {

using qvwin::Dialog;
using qvwin::ScriptedUser;

using Zeilen = std::vector<std::string>;

// Each test starts the program with two customers, 4711 and 0815, and drives the recipe dialog
// through a ScriptedUser. Results are checked in two places: what the dialogs show, and what
// gespeichert reads from the offers file. Expectations passed to holen run while dialog 3700 is
// still open.
class Angebote : public Umgebung {
 protected:
  void SetUp() override {
    Umgebung::SetUp();
    starten();
    kundenAnlegen({adresse("Hofgut Lindenau", "4711", "Lindenallee 3", "Lindenau"),
                   adresse("Meier", "0815", "Dorfstr. 1", "Ahlen")});
  }

  // A file that does not open gives an empty vector, just like a file without records. A test that
  // expects nothing stored passes in both cases, while a size of 1 or more proves that the file
  // could be read.
  std::vector<reTyp> gespeichert() {
    Datei d(0, RE_DATEI, sizeof(reTyp));
    return d.status() == 0 ? d.alle<reTyp>() : std::vector<reTyp>{};
  }

  // "H&olen": in dialog 3700 the customer `kunde` and the row `row` are
  // chosen (-1: none), then `ende` ends the dialog.
  void holen(ScriptedUser& user, Dialog& d, const std::string& kunde, int row,
             std::function<void(Dialog&)> ende) {
    // The handler must be registered before the click below opens the dialog. It captures kunde,
    // row and ende by copy, so it does not depend on the caller's arguments.
    user.onDialog(DLG_ANGEBOTE, [=](Dialog& a) {
      // The customer is chosen before the row, because the date list holds the recipes of the
      // chosen customer and row counts within that list.
      a.pick(ID_RESS_KDNR, kunde);
      if (row >= 0) a.pick(ID_RESS_DATUM, row);
      ende(a);
    });
    d.click(ID_RESN_HOLEN);
  }
};

// A recipe for the customer 4711 on screen.
void rezeptEingeben(ScriptedUser& user, Dialog& d) {
  d.pick(ID_AD_KDNR, "4711");
  d.type(ID_RESN_SCHLAG, "Am Bach");
  d.type(ID_RESN_SNR, "12");
  d.type(ID_RESN_FLAECHE, "2,5");
  d.type(ID_RESN_GESAMT_DTHA, "4");
  // Restrictions go into all three lists, so that each block of the stored record gets an entry.
  // The extra true turns P2O5 into "höchstens"; N and Kaliumchlorid come back as "mindestens".
  restriktion(user, d, ID_RESN_NA, "N", "100");
  restriktion(user, d, ID_RESN_NA, "P2O5", "60", true);
  restriktion(user, d, ID_RESN_DUM, "Kaliumchlorid", "200");
  restriktion(user, d, ID_RESN_KOM, "wasserlösliches Phosphat", "10,5");
}

TEST_F(Angebote, SichernUndHolen) {
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    rezeptEingeben(user, d);
    d.click(ID_RESN_SICHERN);
    EXPECT_TRUE(user.boxes().empty());

    // The screen changes: another customer, other restrictions.
    d.pick(ID_AD_KDNR, "0815");
    // N is removed and K2O added, so the fetch has to do both: bring back a row that was cleared
    // and clear a row that the stored recipe does not have.
    d.pick(ID_RESN_NA, zeileVon(d, ID_RESN_NA, "N"));
    d.click(ID_RESN_LOESCHEN);
    restriktion(user, d, ID_RESN_NA, "K2O", "30");
    d.type(ID_RESN_FLAECHE, "7");
    d.type(ID_RESN_SCHLAG, "Heide");

    holen(user, d, "4711", 0, [](Dialog& a) {
      EXPECT_EQ(a.rows(ID_RESS_KDNR), (Zeilen{"4711"}));
      EXPECT_EQ(a.rows(ID_RESS_DATUM), Zeilen{"1996.03.07  14:05:09"});
      EXPECT_EQ(a.rows(ID_RESS_SCHLAG), Zeilen{"Am Bach"});
      EXPECT_EQ(a.rows(ID_RESS_HA), Zeilen{"     2.50"});
      EXPECT_EQ(a.rows(ID_RESS_MULT), Zeilen{"     1.00"});
      // No total in dt was typed, so the list shows 0.00. The multiplier was not typed either; its
      // 1.00 is what the recipe dialog held by itself.
      EXPECT_EQ(a.rows(ID_RESS_DT), Zeilen{"     0.00"});
      EXPECT_EQ(a.rows(ID_RESS_DTHA), Zeilen{"     4.00"});
      EXPECT_EQ(a.rows(ID_RESS_DUM), Zeilen{"Kaliumchlorid"});
      EXPECT_EQ(a.rows(ID_RESS_DUM_ZE), Zeilen{"mindestens"});
      EXPECT_EQ(a.rows(ID_RESS_DUM_MEN), Zeilen{"   200.00"});
      // The extra parentheses are needed once a list has two entries: the preprocessor would take
      // the comma between the braces as the start of another macro argument.
      EXPECT_EQ(a.rows(ID_RESS_NA), (Zeilen{"N", "P2O5"}));
      EXPECT_EQ(a.rows(ID_RESS_NA_ZE), (Zeilen{"mindestens", "höchstens"}));
      EXPECT_EQ(a.rows(ID_RESS_NA_MEN), (Zeilen{"   100.00", "    60.00"}));
      EXPECT_EQ(a.rows(ID_RESS_KOM), Zeilen{"wasserlösliches Phosphat"});
      EXPECT_EQ(a.rows(ID_RESS_KOM_MEN), Zeilen{"    10.50"});
      a.click(ID_RESS_ENDE);
    });
    EXPECT_EQ(d.text(ID_AD_KDNR), "4711");
    EXPECT_EQ(d.text(ID_AD_NAME), "Hofgut Lindenau");
    EXPECT_EQ(d.text(ID_AD_STRASSE), "Lindenallee 3");
    EXPECT_EQ(d.text(ID_RESN_SCHLAG), "Am Bach");
    EXPECT_EQ(d.text(ID_RESN_SNR), "12");
    // Typed with a decimal comma as "2,5", the area comes back from the stored number with a point
    // and two places. The same holds for the 4 dt/ha below.
    EXPECT_EQ(d.text(ID_RESN_FLAECHE), "2.50");
    EXPECT_EQ(d.text(ID_RESN_GESAMT_DTHA), "4.00");
    EXPECT_TRUE(d.enabled(ID_RESN_RECHNEN));
    // Eight nutrient rows: the first two carry the stored restrictions and the other six are
    // blank. This also shows that the 30 entered for K2O before the fetch is gone.
    EXPECT_EQ(d.rows(ID_RESN_NA_ZE),
              (Zeilen{"mindestens", "höchstens", "", "", "", "", "", ""}));
    EXPECT_EQ(d.rows(ID_RESN_NA_MEN),
              (Zeilen{"   100.00", "    60.00", "", "", "", "", "", ""}));
    const int kcl = zeileVon(d, ID_RESN_DUM, "Kaliumchlorid");
    EXPECT_EQ(d.row(ID_RESN_DUM_ZE, kcl), "mindestens");
    EXPECT_EQ(d.row(ID_RESN_DUM_MEN, kcl), "   200.00");
    const int wp = zeileVon(d, ID_RESN_KOM, "wasserlösliches Phosphat");
    EXPECT_EQ(d.row(ID_RESN_KOM_MEN, wp), "    10.50");
    d.click(ID_RESN_ENDE);
  });
  EXPECT_TRUE(user.boxes().empty());

  const auto s = gespeichert();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(feldText(s[0].reKdNr), "4711");
  EXPECT_STREQ(s[0].reZpStr, "1996.03.07  14:05:09");
  EXPECT_EQ(feldText(s[0].reSName), "Am Bach");
  EXPECT_EQ(feldText(s[0].reSNr), "12");
  // The unary plus hands the macro a temporary value instead of a reference to the record's
  // member. Exact comparison is fine here, as 2.5, 1, 4, 60 and 10.5 have exact float values.
  EXPECT_EQ(+s[0].reHa, 2.5f);
  EXPECT_EQ(+s[0].reMult, 1.0f);
  EXPECT_EQ(+s[0].reDtHa, 4.0f);
  // The first index is the block (0 fertilisers, 1 nutrients, 2 forms), the second the entry
  // within it. So [1][1] is P2O5 with 60, [2][0] the phosphate form with 10.5, and [1][2] the
  // first unused nutrient entry.
  EXPECT_EQ(s[0].reRest[0][0].ze, RE_MINDESTENS);
  EXPECT_EQ(s[0].reRest[1][1].ze, RE_HOECHSTENS);
  EXPECT_EQ(+s[0].reRest[1][1].men, 60.0f);
  EXPECT_EQ(+s[0].reRest[2][0].men, 10.5f);
  EXPECT_EQ(s[0].reRest[1][2].dum[0], 0);
}

// An offer is stored only of numbers its blend and book can hold.
TEST_F(Angebote, EineZahlDieNichtPasstWirdNichtGesichert) {
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    rezeptEingeben(user, d);
    d.type(ID_RESN_FLAECHE, std::string(20, '9'));
    d.click(ID_RESN_SICHERN);
    // The area is put right again so that the second attempt gets as far as the total. "1e29" is
    // refused as not being a number, whereas the twenty nines are refused for their length.
    d.type(ID_RESN_FLAECHE, "2,5");
    d.type(ID_RESN_GESAMT_DT, "1e29");
    d.click(ID_RESN_SICHERN);
    d.click(ID_RESN_ENDE);
  });
  EXPECT_EQ(boxTexte(),
            (Zeilen{"Restriktionen: Die Fläche hat zu viele Stellen.",
                    "Restriktionen: Bitte geben Sie die Gesamtmenge in dt als Zahl ein."}));
  EXPECT_TRUE(gespeichert().empty());
}

// A customer number typed over the chosen one: its offer of the chosen date
// is not there, which a new row choice, "&Löschen" and "&Ende" each say in
// words, and nothing is taken or deleted.
TEST_F(Angebote, GetippteKundennummerOhneAngebot) {
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    rezeptEingeben(user, d);
    d.click(ID_RESN_SICHERN);
    // Three ways to run into the missing offer: 0 stands for picking a date row, the other two are
    // the buttons to click. For 0 no row is chosen beforehand, so the pick inside the handler is
    // the first one.
    for (int was : std::initializer_list<int>{0, ID_RESS_LOESCHEN, ID_RESS_ENDE}) {
      SCOPED_TRACE(was);
      holen(user, d, "4711", was == 0 ? -1 : 0, [&](Dialog& a) {
        // Typing over the number leaves the date rows of 4711 in the list, which is why row 0 can
        // still be picked although "abc" has no offers.
        a.type(ID_RESS_KDNR, "abc");
        qvwin::clearLogs();
        if (was == 0) a.pick(ID_RESS_DATUM, 0);
        else a.click(was);
        ASSERT_EQ(qvwin::boxLog().size(), 1u);
        EXPECT_EQ(qvwin::boxLog()[0].text, "Unter dieser Kundennummer ist kein Angebot dieses Datums gespeichert.");
        // "&Ende" may already have ended the dialog in the third round; in the other two it is
        // still open and has to be left before the next round.
        if (!a.ended()) a.click(ID_RESS_ENDE);
      });
    }
    d.click(ID_RESN_ENDE);
  });
  EXPECT_EQ(gespeichert().size(), 1u);
}

// An offer is identified by customer and time to the second. Two stores at 14:05:09 therefore
// collide with status 5 and show two boxes; once the clock is at 14:05:10 the third store goes
// through without a further box, leaving two records in the file.
TEST_F(Angebote, ZweiInEinerSekundeStossenZusammen) {
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    rezeptEingeben(user, d);
    d.click(ID_RESN_SICHERN);
    d.click(ID_RESN_SICHERN);
    // The record manager's immediate display, then the report of the store.
    EXPECT_EQ(boxTexte(),
              (Zeilen{"Daten Fehler: 5 = Doppelter Schlüssel\nFehler in btrvh\nDatei: "
                      "dat\\mi_ress.btr",
                      "Daten Fehler: 5 = Doppelter Schlüssel\nModul: mi_resn.c\nDatei: "
                      "dat\\mi_ress.btr\nMethode: resnSichern"}));
    uhr.sekunde = 10;
    d.type(ID_RESN_SCHLAG, "Heide");
    d.click(ID_RESN_SICHERN);
    EXPECT_EQ(user.boxes().size(), 2u);
    // The customer's recipes in the order they were stored.
    holen(user, d, "4711", -1, [](Dialog& a) {
      EXPECT_EQ(a.rows(ID_RESS_DATUM), (Zeilen{"1996.03.07  14:05:09", "1996.03.07  14:05:10"}));
      EXPECT_EQ(a.rows(ID_RESS_SCHLAG), (Zeilen{"Am Bach", "Heide"}));
      a.click(ID_RESS_ENDE);
    });
    d.click(ID_RESN_ENDE);
  });
  EXPECT_EQ(gespeichert().size(), 2u);
}

TEST_F(Angebote, AbbruchOderKeineZeileHoltNichts) {
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    rezeptEingeben(user, d);
    d.click(ID_RESN_SICHERN);
    // The screen is made to differ from the stored offer: row 0 of the nutrients is N, and its
    // restriction is removed. If one of the three exits below did fetch the offer, its 100 and "Am
    // Bach" would reappear.
    d.pick(ID_RESN_NA, 0);
    d.click(ID_RESN_LOESCHEN);
    d.type(ID_RESN_SCHLAG, "Heide");
    const Zeilen vorher = d.rows(ID_RESN_NA_MEN);
    // A row was shown, then cancel; the close box; "&Ende" without a row.
    holen(user, d, "4711", 0, [](Dialog& a) { a.escape(); });
    holen(user, d, "4711", 0, [](Dialog& a) { a.close(); });
    holen(user, d, "4711", -1, [](Dialog& a) { a.click(ID_RESS_ENDE); });
    EXPECT_EQ(d.rows(ID_RESN_NA_MEN), vorher);
    EXPECT_EQ(d.text(ID_RESN_SCHLAG), "Heide");
    d.click(ID_RESN_ENDE);
  });
  EXPECT_TRUE(user.boxes().empty());
}

TEST_F(Angebote, FehlenderDuengerWirdGemeldet) {
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    d.pick(ID_AD_KDNR, "4711");
    // From the storage: Harnstoff, which no cell holds.
    d.click(ID_RESN_ZELLBELEGUNG);
    restriktion(user, d, ID_RESN_DUM, "Harnstoff", "100");
    restriktion(user, d, ID_RESN_DUM, "DAP", "50");
    d.click(ID_RESN_SICHERN);
    // Switching back to the cells takes Harnstoff out of the fertiliser list before the fetch. One
    // box names it, and the fetch still goes on to DAP, which stands after it in the recipe.
    d.click(ID_RESN_ZELLBELEGUNG);
    holen(user, d, "4711", 0, [](Dialog& a) { a.click(ID_RESS_ENDE); });
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].caption, "Fehler");
    EXPECT_EQ(user.boxes()[0].text, "Finde Harnstoff nicht");
    const int dap = zeileVon(d, ID_RESN_DUM, "DAP");
    EXPECT_EQ(d.row(ID_RESN_DUM_ZE, dap), "mindestens");
    EXPECT_EQ(d.row(ID_RESN_DUM_MEN, dap), "    50.00");
    d.click(ID_RESN_ENDE);
  });
}

TEST_F(Angebote, ZehnJeBlockUndLangeNamen) {
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    d.pick(ID_AD_KDNR, "4711");
    d.click(ID_RESN_ZELLBELEGUNG);
    // Eleven fertilisers are one more than a block of the record holds. All eleven get a
    // restriction of 10, ten are stored, and the eleventh drops out without a box, so its row is
    // blank after the fetch.
    ASSERT_EQ(d.count(ID_RESN_DUM), 11);
    std::vector<resnUebernahmeTyp> alle;
    for (const std::string& n : d.rows(ID_RESN_DUM)) alle.push_back({n, 10});
    uebernehmenInBlock(d.hwnd(), ID_RESN_DUM, alle);
    // A designation longer than the stored field.
    restriktion(user, d, ID_RESN_KOM, "neutral-ammoncitratlösliches Phosphat", "20");
    d.click(ID_RESN_SICHERN);
    // Both lists are emptied before the fetch, so the rows checked afterwards can come from the
    // file alone.
    uebernehmenInBlock(d.hwnd(), ID_RESN_DUM, {});
    d.pick(ID_RESN_KOM, 0);
    d.click(ID_RESN_LOESCHEN);
    holen(user, d, "4711", 0, [](Dialog& a) { a.click(ID_RESS_ENDE); });
    EXPECT_TRUE(user.boxes().empty());
    Zeilen zehn(10, "mindestens");
    zehn.push_back("");
    EXPECT_EQ(d.rows(ID_RESN_DUM_ZE), zehn);
    const int np = zeileVon(d, ID_RESN_KOM, "neutral-ammoncitratlösliches Phosphat");
    EXPECT_EQ(d.row(ID_RESN_KOM_MEN, np), "    20.00");
    d.click(ID_RESN_ENDE);
  });
  const auto s = gespeichert();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(feldText(s[0].reRest[0][9].dum), "Magnesia-Kainit");
  // The stored designation ends with the blank before "Phosphat". The fetch above still found the
  // full name in the list, so a shortened name has to be matched by its beginning.
  EXPECT_EQ(feldText(s[0].reRest[2][0].dum), "neutral-ammoncitratlösliches ");
}

TEST_F(Angebote, KundeOhneAdresseUndLoeschen) {
  {
    // Two recipes of 4711, one of a customer that has no address.
    Datei d(0, RE_DATEI, sizeof(reTyp));
    // Btrieve status 12 means that the file was not found; opening and closing it through the
    // program creates it. The two blocks keep the first Datei from staying open when the second
    // one opens the file.
    if (d.status() == 12) {
      openDbRe(0);
      closeDbRe(0);
    }
  }
  {
    Datei d(0, RE_DATEI, sizeof(reTyp));
    ASSERT_EQ(d.status(), 0);
    // The offer of 9999 lies between the two of 4711 in time, so the customer's list has to skip
    // it. The record starts zeroed, which leaves all restrictions but the one for N empty.
    for (auto [nr, zp, schlag] : {std::tuple{"4711", "1996.03.07  14:05:09", "Am Bach"},
                                  std::tuple{"9999", "1996.03.07  14:06:00", "Weit"},
                                  std::tuple{"4711", "1996.03.08  08:00:00", "Heide"}}) {
      reTyp r{};
      textInFeld(r.reKdNr, nr);
      textInFeld(r.reZpStr, zp);
      textInFeld(r.reSName, schlag);
      r.reRest[1][0] = reRestTyp{RE_MINDESTENS, 100, {}};
      textInFeld(r.reRest[1][0].dum, "N");
      ASSERT_EQ(d.einfuegen(r), 0);
    }
  }
  ScriptedUser user;
  rezept(user, [&](Dialog& d) {
    // The handler is registered directly instead of through holen, because the box about customer
    // 9999 appears while the dialog is being set up and must be checked before anything is chosen.
    user.onDialog(DLG_ANGEBOTE, [&](Dialog& a) {
      ASSERT_EQ(user.boxes().size(), 1u);
      EXPECT_EQ(user.boxes()[0].caption, "Daten Fehler");
      EXPECT_EQ(user.boxes()[0].text,
                "4 = Schlüssel nicht gefunden\nModul: mi_ress.c\nDatei: dat\\adressen.btr\n"
                "Methode: initRessDlg\n\nKundennummer 9999 ist zwar in der Angebotsdatei,\n "
                "nicht jedoch in der Adressdatei vorhanden.");
      EXPECT_EQ(a.rows(ID_RESS_KDNR), Zeilen{"4711"});
      EXPECT_EQ(a.rows(ID_RESS_NAME),
                Zeilen{"Hofgut Lindenau (Lindenau, Lindenallee 3, 4711)"});
      a.pick(ID_RESS_NAME, 0);
      EXPECT_EQ(a.rows(ID_RESS_SCHLAG), (Zeilen{"Am Bach", "Heide"}));
      // Without a row nothing is deleted; the list is filled again.
      a.click(ID_RESS_LOESCHEN);
      EXPECT_EQ(a.count(ID_RESS_DATUM), 2);
      // A row of another list chooses the recipe as well.
      a.pick(ID_RESS_SCHLAG, 1);
      EXPECT_EQ(a.selection(ID_RESS_DATUM), 1);
      EXPECT_EQ(a.rows(ID_RESS_NA), Zeilen{"N"});
      a.click(ID_RESS_LOESCHEN);
      EXPECT_EQ(a.rows(ID_RESS_SCHLAG), Zeilen{"Am Bach"});
      EXPECT_EQ(a.count(ID_RESS_NA), 0);
      a.click(ID_RESS_HILFE);
      a.click(ID_RESS_ENDE);
    });
    d.click(ID_RESN_HOLEN);
    d.click(ID_RESN_ENDE);
  });
  EXPECT_EQ(user.helps().back().key, "Angebote");
  // "Heide" is the one record deleted. The offer of 9999 stays in the file even though the dialog
  // did not list that customer.
  const auto s = gespeichert();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(feldText(s[0].reSName), "Am Bach");
  EXPECT_EQ(feldText(s[1].reSName), "Weit");
}

}  // namespace
}  // namespace rezepttest
