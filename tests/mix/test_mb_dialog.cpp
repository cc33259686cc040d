// The mixing-book dialog 10400 and the billing dialog 10700 as a user
// works them: browsing newest first, the four filters, choosing, completing
// and deleting an entry, the way into the billing, and billing a period.
#include "tests/mix/test_druck_umgebung.h"

#include "mix/kornat.h"
#include "mix/kornat_ids.h"
#include "mix/mi_abr.h"
#include "mix/mi_abrdr.h"
#include "mix/mi_adr.h"
#include "mix/mi_ini.h"
#include "mix/mi_mb.h"
#include "mix/mi_mbdlg.h"
#include "db/mixrecords.h"
#include "platform/win/resource.h"
#include "tests/support/scripted_user.h"

#include <sqlite3.h>

#include <map>

namespace drucktest {
namespace {

// One entry for buch(). It holds only pointers, so the strings behind them must live and stay in
// place until buch() has run. zeit must have 20 characters, as that many are copied. The defaults
// of 1200 kg at 400 kg/ha stand for 3 ha.
struct Eintrag {
  const char* zeit = "";
  const char* name = "";
  const char* tats = "";
  const char* ls = "";
  std::vector<std::pair<const char*, double>> duenger = {{"KAS 27", 60}, {"Kornkali", 40}};
  const char* theo = "1200.00";
  float kgHa = 400;  // the order's rate
};

// Drives the real dialogs through a scripted user. buch() fills the book, dialog() works the
// mixing-book dialog, and zeiten() and lies() read the file afterwards. Each of them opens and
// closes the book itself, so none relies on a handle left open by another.
class MbDialog : public Umgebung {
 protected:
  void SetUp() override {
    Umgebung::SetUp();
    hInst = qvModuleInstance("KORNAT");
    hWndMain = fenster;
    // The handles are globals that outlive a test, so they are cleared before and after each one.
    mbF = abF = adF = dumF = naF = nullptr;
    f1 = fTyp{};
    // Here 1 means that access to the billing has not been granted yet; 0 means granted. The
    // billing tests set 0 to skip the password dialog.
    pwOk = 1;
    mbCreateZaehlerZuruecksetzen();
    adCreateZaehlerZuruecksetzen();
    enableCTL_COLOR = 1;
  }
  void TearDown() override {
    mbF = abF = adF = dumF = naF = nullptr;
    f1 = fTyp{};
    hWndMain = 0;
    Umgebung::TearDown();
  }
  // Adds entries to the book, creating it if needed; what is already there stays, so a test may
  // call it several times. A failing ASSERT leaves only this function, not the test that called
  // it.
  void buch(const std::vector<Eintrag>& e) {
    ASSERT_NE(openDbMb(fenster), nullptr);
    ASSERT_EQ(btrvStatus, 0);
    for (const Eintrag& x : e) {
      mbTyp m{};
      std::memcpy(&m.mbZpStr, x.zeit, 20);
      textInFeld(m.mbName, x.name);
      // The customer number is made from the name: "Albers" becomes "K-Albers", and "A" becomes
      // "K-A", which the customer list later looks up in the address file.
      textInFeld(m.mbKdNr, std::string("K-") + x.name);
      textInFeld(m.mbTheoMen, x.theo);
      textInFeld(m.mbTatsMen, x.tats);
      textInFeld(m.mbLsNr, x.ls);
      // The loop below writes one slot per fertiliser without checking the index, so the count is
      // checked first.
      ASSERT_LE(x.duenger.size(), std::size_t{MB_DUENGER});
      int i = 0;
      for (const auto& [n, a] : x.duenger) {
        textInFeld(m.mbDum[i].mbDumName, n);
        m.mbDum[i++].mbDumMenge = a;
      }
      textInFeld(m.mbSchlag, "0815        Am Lindenhof");
      m.mbKgProHa = x.kgHa;
      char k[256] = {};
      mbF->DBufLen = sizeof m;
      ASSERT_EQ(BTRV(B_INSERT, mbF, &m, k, 0), 0);
    }
    closeDbMb(fenster);
  }
  // Walks the book by its second key, the time stamp, and so returns the stamps in ascending order
  // however the entries were inserted. The walk ends at the first status other than 0.
  std::vector<std::string> zeiten() {
    std::vector<std::string> r;
    EXPECT_NE(openDbMb(fenster), nullptr);
    mbTyp m{};
    char k[256] = {};
    mbF->DBufLen = sizeof m;
    std::int16_t st = BTRV(B_GET_FIRST, mbF, &m, k, 1);
    while (st == 0) {
      r.push_back(std::string(m.mbZpStr.jahr, 20));
      mbF->DBufLen = sizeof m;
      st = BTRV(B_GET_NEXT, mbF, &m, k, 1);
    }
    closeDbMb(fenster);
    return r;
  }
  mbTyp lies(const char* zeit) {
    mbTyp m{};
    EXPECT_NE(openDbMb(fenster), nullptr);
    char k[256] = {};
    // The buffer was zeroed, so the 20 copied characters are followed by the zero that completes
    // the 21-byte key.
    std::memcpy(k, zeit, 20);
    mbF->DBufLen = sizeof m;
    EXPECT_EQ(BTRV(B_GET_EQUAL, mbF, &m, k, 1), 0);
    closeDbMb(fenster);
    return m;
  }
  // Runs the dialog with the handler; the handler ends it. A box is a
  // failure unless the handler expects boxes.
  void dialog(std::function<void(qvwin::Dialog&)> h, bool boxen = false) {
    qvwin::ScriptedUser user;
    user.answerBoxes([boxen](const qvwin::BoxEntry& b) {
      if (!boxen) ADD_FAILURE() << "unexpected box: " << b.caption << ": " << b.text;
      return IDOK;
    });
    user.onDialog(DLG_MISCHBUCH, [&](qvwin::Dialog& d) {
      h(d);
      // The dialog is modal: without this click aufrufMI_MB() would not return when a handler
      // leaves the dialog open.
      if (!d.ended()) d.click(ID_MB_ENDE);
    });
    aufrufMI_MB(fenster);
  }
};

// The four combinations of actual quantity and delivery note: neither, only the quantity, only the
// note, both. So each of the four filters yields a different list.
const std::vector<Eintrag> kVier = {
    {"1996.01.10  08:00:00", "Albers", "", ""},
    {"1996.02.11  09:00:00", "Brandt", "1500", ""},
    {"1996.03.12  10:00:00", "Claasen", "", "LS 3"},
    {"1996.04.13  11:00:00", "Dreyer", "800", "LS 4"},
};

TEST_F(MbDialog, NewestFirstAndTheFourFilters) {
  buch(kVier);
  dialog([](qvwin::Dialog& d) {
    EXPECT_TRUE(d.checked(ID_MB_ALLE));
    EXPECT_EQ(d.rows(ID_MB_EMPF),
              (std::vector<std::string>{"Dreyer", "Claasen", "Brandt", "Albers"}));
    // Quantities are set right-aligned in ten characters. A missing one is a row of ten blanks,
    // not a missing row, so the columns stay in step.
    EXPECT_EQ(d.rows(ID_MB_TATS), (std::vector<std::string>{"       800", std::string(10, ' '), "      1500",
                                        std::string(10, ' ')}));
    EXPECT_EQ(d.rows(ID_MB_THEO)[0], "   1200.00");
    EXPECT_EQ(d.rows(ID_MB_ZEIT)[0], "1996.04.13  11:00:00");
    // The map is walked in the order of the control numbers, not as written here. That does no
    // harm, because each filter refills the lists from the book. ID_MB_FEHLENDE shows entries
    // lacking either the quantity or the note.
    const std::map<int, std::vector<std::string>> filter = {
        {ID_MB_FEHLENDE, {"Claasen", "Brandt", "Albers"}},
        {ID_MB_FEH_TATS, {"Claasen", "Albers"}},
        {ID_MB_FEH_LS, {"Brandt", "Albers"}},
        {ID_MB_ALLE, {"Dreyer", "Claasen", "Brandt", "Albers"}},
    };
    for (const auto& [knopf, namen] : filter) {
      d.click(knopf);
      EXPECT_TRUE(d.checked(knopf));
      EXPECT_EQ(d.rows(ID_MB_EMPF), namen) << knopf;
      // The columns are separate list boxes. Row n belongs to the same entry in each of them only
      // as long as all have the same number of rows.
      for (int id : {ID_MB_ZEIT, ID_MB_KDNR, ID_MB_THEO, ID_MB_TATS, ID_MB_LSNR})
        EXPECT_EQ(d.count(id), static_cast<int>(namen.size())) << id;
    }
  });
}

TEST_F(MbDialog, ChoosingAnEntryInAnyColumnShowsThatEntry) {
  buch(kVier);
  dialog([](qvwin::Dialog& d) {
    // A click in the recipient column: the time-stamp column follows.
    d.pick(ID_MB_EMPF, 2);
    EXPECT_EQ(d.selection(ID_MB_ZEIT), 2);
    EXPECT_EQ(d.text(ID_MB_T_ZEIT), "1996.02.11  09:00:00");
    EXPECT_EQ(d.text(ID_MB_T_EMPF), "Brandt");
    EXPECT_EQ(d.text(ID_MB_T_KDNR), "K-Brandt");
    EXPECT_EQ(d.text(ID_MB_T_THEO), "1200.00");
    EXPECT_EQ(d.text(ID_MB_E_TATS), "1500");
    EXPECT_EQ(d.text(ID_MB_T_KGHA), "400.00");
    EXPECT_EQ(d.text(ID_MB_T_SCHLAG), "0815        Am Lindenhof");
    EXPECT_EQ(d.rows(ID_MB_DUENGER), (std::vector<std::string>{"KAS 27", "Kornkali"}));
    EXPECT_EQ(d.rows(ID_MB_ANTEIL), (std::vector<std::string>{"  60.00", "  40.00"}));
    // The value reads like a status: 0 means that mbRecord holds a chosen entry, 1 that there is
    // none.
    EXPECT_EQ(mbRecordPositioniert, 0);
    // A refill leaves no entry current and clears what it showed.
    d.click(ID_MB_FEHLENDE);
    EXPECT_EQ(mbRecordPositioniert, 1);
    EXPECT_EQ(d.text(ID_MB_T_KGHA), "");
    EXPECT_EQ(d.text(ID_MB_T_SCHLAG), "");
    EXPECT_EQ(d.count(ID_MB_DUENGER), 0);
  });
}

TEST_F(MbDialog, SavingCompletesTheChosenEntryOnly) {
  buch(kVier);
  dialog([](qvwin::Dialog& d) {
    d.click(ID_MB_FEH_TATS);  // Claasen, Albers
    d.pick(ID_MB_ZEIT, 1);
    // Typed with a decimal comma; the list and the record are expected to hold it with a point, as
    // "1200.5".
    d.type(ID_MB_E_TATS, "1200,5");
    d.type(ID_MB_E_LSNR, "LS 9");
    d.click(ID_MB_SICHERN);
    // The row stays until the next refill, with what was stored.
    EXPECT_EQ(d.rows(ID_MB_EMPF), (std::vector<std::string>{"Claasen", "Albers"}));
    EXPECT_EQ(d.row(ID_MB_TATS, 1), "    1200.5");
    EXPECT_EQ(d.row(ID_MB_LSNR, 1), "LS 9");
    EXPECT_EQ(d.row(ID_MB_LSNR, 0), "LS 3");
  });
  mbTyp a = lies("1996.01.10  08:00:00");
  EXPECT_STREQ(a.mbTatsMen, "1200.5");  // stored with the decimal point the billing reads
  EXPECT_STREQ(a.mbLsNr, "LS 9");
  EXPECT_STREQ(a.mbDum[0].mbDumName, "KAS 27");
  // Claasen was in the same filtered list and must not have received the quantity.
  EXPECT_STREQ(lies("1996.03.12  10:00:00").mbTatsMen, "");
}

// An actual quantity that is no number is refused with a box, and the
// entry keeps what it held; an empty one is allowed.
TEST_F(MbDialog, AQuantityThatIsNoNumberIsRefused) {
  buch(kVier);
  std::vector<std::string> texte;
  dialog([&](qvwin::Dialog& d) {
    d.click(ID_MB_FEH_TATS);
    d.pick(ID_MB_ZEIT, 1);
    d.type(ID_MB_E_TATS, "etwa 1200");
    d.type(ID_MB_E_LSNR, "LS 9");
    d.click(ID_MB_SICHERN);
    for (const auto& b : qvwin::boxLog()) texte.push_back(b.caption + ": " + b.text);
    // The focus goes back to the rejected field. The delivery note typed alongside is not stored
    // either: the entry is saved as a whole or not at all.
    EXPECT_TRUE(d.focused(ID_MB_E_TATS));
    EXPECT_EQ(d.row(ID_MB_LSNR, 1), "");
  }, true);
  EXPECT_EQ(texte, (std::vector<std::string>{
                       "Mischbuch: Bitte geben Sie die tatsächliche Menge als Zahl ein."}));
  mbTyp a = lies("1996.01.10  08:00:00");
  EXPECT_STREQ(a.mbTatsMen, "");
  EXPECT_STREQ(a.mbLsNr, "");
}

TEST_F(MbDialog, WithoutACurrentEntrySaveAndDeleteDoNothing) {
  // With an empty book there is nothing to choose. dialog() reports any box as a failure, so
  // deleting must not even ask its question here.
  buch({});
  dialog([](qvwin::Dialog& d) {
    EXPECT_EQ(d.count(ID_MB_ZEIT), 0);
    d.click(ID_MB_SICHERN);
    d.click(ID_MB_LOESCHEN);
  });
  buch(kVier);
  dialog([](qvwin::Dialog& d) {
    d.pick(ID_MB_ZEIT, 0);
    d.click(ID_MB_FEH_LS);  // a refill: no entry is current any more
    // Dreyer was chosen before the refill. If the program still took that entry as current, the
    // 999 would replace its 800 and the delete would hit it.
    d.type(ID_MB_E_TATS, "999");
    d.click(ID_MB_SICHERN);
    d.click(ID_MB_LOESCHEN);
  });
  EXPECT_EQ(zeiten().size(), 4u);
  EXPECT_STREQ(lies("1996.04.13  11:00:00").mbTatsMen, "800");
}

TEST_F(MbDialog, DeletingAsksWithNoAsTheDefault) {
  buch(kVier);
  qvwin::ScriptedUser user;
  user.onDialog(DLG_MISCHBUCH, [&](qvwin::Dialog& d) {
    d.click(ID_MB_FEH_TATS);  // Claasen, Albers
    d.pick(ID_MB_ZEIT, 1);    // Albers
    d.type(ID_MB_E_TATS, "700");
    d.click(ID_MB_SICHERN);   // Albers stays visible
    d.pick(ID_MB_ZEIT, 0);    // Claasen
    // The answer is queued before the click, because the question opens and has to be answered
    // while click() is still running.
    user.answerBox(IDNO);
    d.click(ID_MB_LOESCHEN);
    EXPECT_EQ(d.count(ID_MB_ZEIT), 2);
    user.answerBox(IDYES);
    d.click(ID_MB_LOESCHEN);
    // The refill after deleting hides the completed entry as well.
    EXPECT_EQ(d.count(ID_MB_ZEIT), 0);
    EXPECT_EQ(mbRecordPositioniert, 1);
    d.click(ID_MB_ENDE);
  });
  aufrufMI_MB(fenster);
  ASSERT_EQ(user.boxes().size(), 2u);
  for (const auto& b : user.boxes()) {
    EXPECT_EQ(b.caption, "Sicherheitsabfrage");
    EXPECT_EQ(b.text, "Sie sind sicher, daß Sie den gewählten Eintrag löschen wollen?");
    // MB_DEFBUTTON2 makes No the default, so a hasty Enter deletes nothing.
    EXPECT_EQ(b.flags, UINT{MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2});
  }
  EXPECT_EQ(zeiten(), (std::vector<std::string>{"1996.01.10  08:00:00", "1996.02.11  09:00:00",
                                                "1996.04.13  11:00:00"}));
}

TEST_F(MbDialog, TheChosenEntryIsHandedOverWhenTheDialogEnds) {
  buch(kVier);
  // Row 3 is the oldest entry, Albers. The dialog ends with the entry still chosen, and the caller
  // finds it in mbRecord with mbRecordPositioniert at 0.
  dialog([](qvwin::Dialog& d) { d.pick(ID_MB_KDNR, 3); });
  EXPECT_EQ(mbRecordPositioniert, 0);
  EXPECT_STREQ(mbRecord.mbName, "Albers");
  dialog([](qvwin::Dialog& d) {
    d.pick(ID_MB_KDNR, 3);
    // The refill takes back the choice, so nothing is handed over although an entry had been
    // picked before.
    d.click(ID_MB_ALLE);
  });
  EXPECT_EQ(mbRecordPositioniert, 1);
}

TEST_F(MbDialog, BillingAsksForTheAccessWordsOncePerRun) {
  buch(kVier);
  ASSERT_TRUE(qvSetzeZugang("Kali", "Harn"));
  qvwin::ScriptedUser user;
  int abrechnungen = 0;
  user.onDialog(DLG_MISCHBUCH, [&](qvwin::Dialog& d) {
    // The handler for the password dialog is set once, outside the loop, while the billing handler
    // is set anew for each round. The grant of the first round must carry the second.
    user.onDialog(20300, [](qvwin::Dialog& p) {
      p.type(20304, "Kali");
      p.type(20303, "Harn");
      p.click(20305);
    });
    for (int i = 0; i < 2; ++i) {
      user.onDialog(DLG_ABRECHNUNG, [&](qvwin::Dialog& a) {
        ++abrechnungen;
        a.click(ID_AB_ENDE);
      });
      d.click(ID_MB_ABRECHNEN);
    }
    EXPECT_EQ(d.count(ID_MB_ZEIT), 4);
    d.click(ID_MB_ENDE);
  });
  aufrufMI_MB(fenster);
  EXPECT_EQ(abrechnungen, 2);
  // One grant for the run.
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].text, "Zugangsberechtigung wurde erteilt.");
}

// ---- the billing ----

class Abrechnung : public MbDialog {
 protected:
  // The rows of the billing file: month, name, decitonnes.
  std::vector<std::tuple<std::string, std::string, double>> zeilen() {
    std::vector<std::tuple<std::string, std::string, double>> r;
    EXPECT_NE(openDbAb(fenster), nullptr);
    abTyp a{};
    char k[256] = {};
    abF->DBufLen = sizeof a;
    std::int16_t st = BTRV(B_STEP_FIRST, abF, &a, k, 0);
    while (st == 0) {
      // The first seven characters of the stamp are the month, such as "1996.01". The unary plus
      // passes a copy, because emplace_back takes references and the member of a packed record
      // cannot be bound to one.
      r.emplace_back(std::string(a.abZpStr.jahr, 7), feldText(a.abDumName), +a.abDumMen);
      abF->DBufLen = sizeof a;
      st = BTRV(B_STEP_NEXT, abF, &a, k, 0);
    }
    closeDbAb(fenster);
    return r;
  }
  // Runs the billing dialog from the mixing-book dialog, access granted.
  void abrechnung(std::function<void(qvwin::Dialog&)> h) {
    // Counts as access already granted, so the password dialog does not come up.
    pwOk = 0;
    qvwin::ScriptedUser user;
    user.onDialog(DLG_MISCHBUCH, [&](qvwin::Dialog& d) {
      // The billing opens from within d.click(), so its handler must be in place before that
      // click. The click returns when the billing dialog has ended, and only then is the
      // mixing-book dialog closed.
      user.onDialog(DLG_ABRECHNUNG, [&](qvwin::Dialog& a) {
        h(a);
        a.click(ID_AB_ENDE);
      });
      d.click(ID_MB_ABRECHNEN);
      d.click(ID_MB_ENDE);
    });
    aufrufMI_MB(fenster);
  }
};

// The contribution is the quantity in kg times the share in percent, divided by 100 for
// decitonnes. The actual quantity counts when there is one, otherwise the theoretical one.
TEST_F(Abrechnung, WhatAnEntryAddsToItsFertilisers) {
  struct Fall {
    const char* tats;
    const char* theo;
    double anteil;
    double dt;
  };
  const Fall faelle[] = {
      {"1500", "1200.00", 40, 6},   {"", "1200.00", 50, 6},   {"1500,5", "0", 40, 6.002},
      {"0", "", 50, 0},             {"", "0.00", 50, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.tats) + " / " + f.theo);
    // aufSummieren() adds to what abr already holds, so each case has to start from an empty list.
    abr.clear();
    mbTyp m{};
    textInFeld(m.mbTatsMen, f.tats);
    textInFeld(m.mbTheoMen, f.theo);
    textInFeld(m.mbDum[0].mbDumName, "KAS 27");
    m.mbDum[0].mbDumMenge = f.anteil;
    aufSummieren(fenster, m);
    double summe = 0;
    for (const abrTyp& a : abr) summe += a.menge;
    EXPECT_NEAR(summe, f.dt, 1e-9);
  }
}

TEST_F(Abrechnung, ChoosingThePeriod) {
  buch({{"1996.11.02  08:00:00", "A", "", ""},
        {"1997.02.03  08:00:00", "B", "", ""},
        {"1997.05.04  08:00:00", "C", "", ""}});
  abrechnung([](qvwin::Dialog& a) {
    EXPECT_EQ(a.rows(ID_AB_MON_VON), (std::vector<std::string>{"1996.11", "1997.02", "1997.05"}));
    EXPECT_EQ(a.rows(ID_AB_JAHR_BIS), (std::vector<std::string>{"1996", "1997"}));
    // rfind with position 0 tests the beginning of the text only, since the date that follows is
    // not fixed.
    EXPECT_EQ(a.text(ID_AB_T_LETZTE).rfind("letzte Abbrechnung am: ", 0), 0u);
    struct Schritt {
      int liste;
      int zeile;
      const char* von;
      const char* bis;
    };
    // The steps build on each other, so their order matters. In the fourth, the year 1996 sets
    // "bis" to 1996.12, which lies before 1997.05, and "von" moves to the start of that year. The
    // fifth then changes "von" alone, as 1996.11 is not after 1996.12.
    const Schritt schritte[] = {
        {ID_AB_JAHR_VON, 1, "1997.01", "1997.12"},  // a year in an empty period
        {ID_AB_MON_BIS, 0, "1996.11", "1996.11"},   // "bis" before "von" moves "von"
        {ID_AB_MON_VON, 2, "1997.05", "1997.05"},   // "von" after "bis" moves "bis"
        {ID_AB_JAHR_BIS, 0, "1996.01", "1996.12"},
        {ID_AB_MON_VON, 0, "1996.11", "1996.12"},
    };
    for (const Schritt& s : schritte) {
      a.pick(s.liste, s.zeile);
      EXPECT_EQ(a.text(ID_AB_T_VON), s.von) << s.liste << " " << s.zeile;
      EXPECT_EQ(a.text(ID_AB_T_BIS), s.bis) << s.liste << " " << s.zeile;
    }
  });
}

TEST_F(Abrechnung, BillingAPeriodMonthByMonth) {
  static std::vector<std::string> namen;
  for (int i = 0; i < 12; ++i) namen.push_back("Dünger " + std::to_string(i));
  // Twelve fertilisers in February, six in each of two orders.
  std::vector<std::pair<const char*, double>> sechs1, sechs2;
  // The pointers are taken only when namen is complete. A later push_back could move the strings
  // and leave the pointers dangling.
  for (int i = 0; i < 6; ++i) sechs1.push_back({namen[i].c_str(), 100.0 / 6});
  for (int i = 6; i < 12; ++i) sechs2.push_back({namen[i].c_str(), 100.0 / 6});
  std::vector<Eintrag> e(6);
  e[0] = {"1996.01.05  08:00:00", "A", "1000", ""};
  e[0].duenger = {{"KAS 27", 50}, {"Kornkali", 50}};
  e[1] = {"1996.01.20  08:00:00", "B", "", ""};
  e[1].duenger = {{"KAS 27", 100}};
  e[1].theo = "500.00";
  e[2] = {"1996.02.07  08:00:00", "C", "600", ""};
  e[2].duenger = sechs1;
  // February's second order goes into the book last, after April's. The two are not neighbours in
  // physical order, yet must be billed to the same month.
  e[5] = {"1996.02.08  08:00:00", "C", "600", ""};
  e[5].duenger = sechs2;
  e[3] = {"1996.03.09  08:00:00", "D", "200", ""};
  e[3].duenger = {{"Kieserit", 100}};
  e[4] = {"1996.04.01  08:00:00", "E", "900", ""};
  e[4].duenger = {{"KAS 27", 100}};
  buch(e);
  abrechnung([](qvwin::Dialog& a) {
    a.pick(ID_AB_MON_VON, 0);  // 1996.01
    a.pick(ID_AB_MON_BIS, 2);  // 1996.03
    a.click(ID_AB_ABRECHNEN);
    EXPECT_EQ(a.rows(ID_AB_L_MONAT), (std::vector<std::string>{"1996.01", "1996.02", "1996.03"}));
    // January: 1000 kg plus the theoretical 500 kg of the order without an actual quantity, 15 dt.
    // February: twice 600 kg, 12 dt. March: 200 kg, 2 dt. April lies outside the period.
    EXPECT_EQ(a.rows(ID_AB_L_MENGE),
              (std::vector<std::string>{"     15.00", "     12.00", "      2.00"}));
    a.pick(ID_AB_L_MENGE, 0);
    // KAS 27 gets 5 dt from the first order and 5 dt from the second, Kornkali 5 dt from the
    // first. The row "gesamt" closes the month.
    EXPECT_EQ(a.rows(ID_AB_L_DUENGER), (std::vector<std::string>{"KAS 27", "Kornkali", "gesamt"}));
    EXPECT_EQ(a.rows(ID_AB_L_DMENGE),
              (std::vector<std::string>{"     10.00", "      5.00", "     15.00"}));
    // Billing again replaces the rows.
    a.click(ID_AB_ABRECHNEN);
  });
  auto z = zeilen();
  int februar = 0;
  double summe = 0, gesamt = 0;
  for (const auto& [monat, name, menge] : z) {
    EXPECT_NE(monat, "1996.04");
    if (monat != "1996.02") continue;
    // The month's total is stored as a row of its own under the name "gesamt". It must not be
    // added to the fertilisers it sums up.
    if (name == "gesamt") {
      gesamt = menge;
    } else {
      ++februar;
      summe += menge;
    }
  }
  // Six fertilisers come from each order, with no name in common. A month may therefore hold more
  // fertilisers than a single entry of the book has slots.
  EXPECT_EQ(februar, 12);
  EXPECT_NEAR(summe, gesamt, 1e-9);
  EXPECT_NEAR(gesamt, 12, 1e-9);
  // Two fertilisers and the total for January, twelve and the total for February, one and the
  // total for March: 18 rows. Had the second billing added its rows and not replaced the first,
  // there would be 36.
  EXPECT_EQ(z.size(), 3u + 13u + 2u);
}

// Billing a period is all or nothing: when a write fails part-way (here
// the disk is full), the period's old billing stays as it was.
TEST_F(Abrechnung, AFailedBillingLeavesTheOldBilling) {
  buch({{"1996.01.05  08:00:00", "A", "1000", ""}});
  auto abrechnen = [](qvwin::Dialog& a) {
    a.pick(ID_AB_MON_VON, 0);
    a.pick(ID_AB_MON_BIS, 0);
    a.click(ID_AB_ABRECHNEN);
  };
  abrechnung(abrechnen);
  const auto vorher = zeilen();
  // KAS 27, Kornkali and "gesamt".
  ASSERT_EQ(vorher.size(), 3u);
  // Three hundred more fertilisers in the month: more than the file may grow by.
  static std::vector<std::string> namen, zeiten;
  for (int i = 0; i < 300; ++i) namen.push_back("Dünger Nummer " + std::to_string(i));
  // Starting at 10 keeps the minutes at two digits, so each stamp has exactly the 20 characters
  // that buch() copies.
  for (int j = 0; j < 30; ++j) zeiten.push_back("1996.01.06  08:" + std::to_string(10 + j) + ":00");
  std::vector<Eintrag> mehr(30);
  for (std::size_t j = 0; j < mehr.size(); ++j) {
    mehr[j] = {zeiten[j].c_str(), "B", "500", ""};
    mehr[j].duenger.clear();
    // Each of the 30 entries takes the next ten names, so all 300 are different and each needs a
    // billing row of its own.
    for (std::size_t i = 0; i < 10; ++i) mehr[j].duenger.push_back({namen[10 * j + i].c_str(), 10});
  }
  buch(mehr);
  ASSERT_NE(openDbAb(fenster), nullptr);
  // The limit below depends on the present size of the billing file, so its path on the host is
  // taken from the open handle.
  const std::string datei = dosHostPath(feldText(abF->DATEINAME, QV_PATH_LEN));
  closeDbAb(fenster);
  // Leaves room for one more page of 4096 bytes than the file has now. The billing can therefore
  // begin to write and runs out of space part-way.
  rmSetMaxPageCountForTests(static_cast<unsigned>(fs::file_size(datei) / 4096 + 1));
  qvwin::clearLogs();
  abrechnung(abrechnen);
  // The limit is lifted before zeilen() opens the file again.
  rmSetMaxPageCountForTests(0);
  bool voll = false;
  // Status 18 is Btrieve's code for a full disk; the box begins with the number.
  for (const auto& b : qvwin::boxLog()) voll = voll || b.text.rfind("18 = ", 0) == 0;
  EXPECT_TRUE(voll) << "the full disk is reported";
  // The failed billing had to remove the old rows to replace them. Finding the same three rows
  // shows that the removal was undone together with the insertions.
  EXPECT_EQ(zeilen(), vorher);
}

// The billing rows of a month share one key value; deleting them inside the
// walk leaves none behind and touches no other month.
TEST_F(Abrechnung, DeletingAPeriodsBillingRowsInsideTheWalk) {
  std::vector<Eintrag> e;
  static const char* zeiten[] = {"1996.01.05  08:00:00", "1996.02.06  08:00:00",
                                 "1996.02.07  08:00:00", "1996.03.08  08:00:00"};
  for (const char* z : zeiten) {
    Eintrag x{z, "A", "1000", ""};
    // Five fertilisers and the total make six rows with the same month key, enough for a walk that
    // loses its place after a deletion to leave some behind.
    x.duenger = {{"KAS 27", 20}, {"Kornkali", 20}, {"DAP", 20}, {"Kieserit", 20}, {"SSA", 20}};
    e.push_back(x);
  }
  buch(e);
  pwOk = 0;
  qvwin::ScriptedUser user;
  user.onDialog(DLG_MISCHBUCH, [&](qvwin::Dialog& d) {
    user.onDialog(DLG_ABRECHNUNG, [&](qvwin::Dialog& a) {
      a.pick(ID_AB_MON_VON, 0);
      a.pick(ID_AB_MON_BIS, 2);
      a.click(ID_AB_ABRECHNEN);
      // The whole period has just been billed; now it is narrowed to February, which has a billed
      // month on either side.
      a.pick(ID_AB_MON_VON, 1);
      a.pick(ID_AB_MON_BIS, 1);
      user.answerBox(IDYES);
      a.click(ID_AB_LOESCHEN);
      EXPECT_EQ(a.rows(ID_AB_L_MONAT), (std::vector<std::string>{"1996.01", "1996.03"}));
      a.click(ID_AB_ENDE);
    });
    d.click(ID_MB_ABRECHNEN);
    d.click(ID_MB_ENDE);
  });
  aufrufMI_MB(fenster);
  std::map<std::string, int> jeMonat;
  for (const auto& [monat, name, menge] : zeilen()) ++jeMonat[monat];
  // February's two orders were billed together as six rows, and all six are gone. January and
  // March keep theirs.
  EXPECT_EQ(jeMonat, (std::map<std::string, int>{{"1996.01", 6}, {"1996.03", 6}}));
}

TEST_F(Abrechnung, ADeletionThatWaitsInVainForAnotherProgramSaysTheFileIsLocked) {
  buch({{"1996.01.05  08:00:00", "A", "1000", ""}, {"1996.02.07  08:00:00", "B", "1000", ""}});
  abrechnung([&](qvwin::Dialog& a) {
    a.pick(ID_AB_MON_VON, 0);
    a.pick(ID_AB_MON_BIS, 1);
    a.click(ID_AB_ABRECHNEN);
  });
  const auto vorher = zeilen();
  ASSERT_FALSE(vorher.empty());
  qvwin::clearLogs();
  // Another program writes the billing file and does not finish.
  sqlite3* anderes = nullptr;
  // The billing file is an SQLite database underneath, so a second connection can play the other
  // program.
  ASSERT_EQ(sqlite3_open((root / "dat" / "abrchnng.btr").c_str(), &anderes), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without writing anything. Reading stays
  // possible, so the dialog can still open and show the billing while its deletion has to wait.
  ASSERT_EQ(sqlite3_exec(anderes, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  pwOk = 0;
  qvwin::ScriptedUser user;
  user.onDialog(DLG_MISCHBUCH, [&](qvwin::Dialog& d) {
    user.onDialog(DLG_ABRECHNUNG, [&](qvwin::Dialog& a) {
      a.pick(ID_AB_MON_VON, 0);
      a.pick(ID_AB_MON_BIS, 1);
      user.answerBox(IDYES);
      a.click(ID_AB_LOESCHEN);
      a.click(ID_AB_ENDE);
    });
    d.click(ID_MB_ABRECHNEN);
    d.click(ID_MB_ENDE);
  });
  aufrufMI_MB(fenster);
  // The foreign transaction ends before the rows are read again, so the last comparison sees a
  // file nobody holds.
  sqlite3_exec(anderes, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(anderes);
  // The status box of the system says the file is locked, and the
  // billing is as it was.
  ASSERT_EQ(user.boxes().size(), 2u);
  EXPECT_EQ(user.boxes()[1].caption, "Daten Fehler");
  EXPECT_EQ(user.boxes()[1].text.rfind("85 = File Locked\n", 0), 0u) << user.boxes()[1].text;
  EXPECT_NE(user.boxes()[1].text.find("Methode: abrLoeschen"), std::string::npos) << user.boxes()[1].text;
  EXPECT_EQ(zeilen(), vorher);
}

TEST_F(Abrechnung, DeletingThePeriodsBookEntriesAsksFirst) {
  buch({{"1996.01.05  08:00:00", "A", "", ""},
        {"1996.02.07  08:00:00", "B", "", ""},
        {"1996.03.09  08:00:00", "C", "", ""}});
  pwOk = 0;
  qvwin::ScriptedUser user;
  user.onDialog(DLG_MISCHBUCH, [&](qvwin::Dialog& d) {
    user.onDialog(DLG_ABRECHNUNG, [&](qvwin::Dialog& a) {
      // A box here would raise the number of boxes checked below from two to three.
      a.click(ID_AB_LOESCHEN_MB);  // no period: no question
      a.pick(ID_AB_MON_VON, 0);
      a.pick(ID_AB_MON_BIS, 1);
      user.answerBox(IDNO);
      a.click(ID_AB_LOESCHEN_MB);
      user.answerBox(IDYES);
      a.click(ID_AB_LOESCHEN_MB);
      a.click(ID_AB_ENDE);
    });
    d.click(ID_MB_ABRECHNEN);
    // The mixing-book dialog has refilled itself after the billing ended: the entries of January
    // and February have left its lists too.
    EXPECT_EQ(d.rows(ID_MB_EMPF), std::vector<std::string>{"C"});
    d.click(ID_MB_ENDE);
  });
  aufrufMI_MB(fenster);
  ASSERT_EQ(user.boxes().size(), 2u);
  EXPECT_EQ(user.boxes()[0].text,
            "Sie sind sicher, daß Sie das Mischbuch des angegebenen Zeitraumes löschen wollen?");
  EXPECT_EQ(zeiten(), std::vector<std::string>{"1996.03.09  08:00:00"});
}


// The lists of the billing dialog, printed to the recording printer. The
// page layout: rows 3 to 66, columns 5 to 75; a cell of 30 x 50 pixels.
class AbrListen : public Abrechnung {
 protected:
  void SetUp() override {
    Abrechnung::SetUp();
    // The layout is set after the base class has done its own set-up. Page breaks and columns
    // checked in the tests follow from these four values.
    ersteZeile = 3;
    letzteZeile = 66;
    ersteSpalte = 5;
    letzteSpalte = 75;
  }
  // Turns a column counted from the first printed column, 5, into pixels: x(0) = 150, x(30) =
  // 1050.
  static int x(int spalte) { return (5 + spalte) * 30; }
  // The texts of every page of the jobs, one list per job.
  static std::vector<std::vector<Text>> seiten() {
    std::vector<std::vector<Text>> r;
    for (const auto& j : jobs()) {
      // Each page is a print job of its own, so the number of jobs is the number of pages and
      // jobs()[p] is page p + 1.
      EXPECT_EQ(j.pages.size(), 1u) << j.name;
      EXPECT_TRUE(j.ended) << j.name;
      r.push_back(texte(j));
    }
    return r;
  }
  // Returns the texts that start exactly at this pixel, in the order they were recorded. A shift
  // by a single column makes the result empty.
  static std::vector<std::string> spalte(const std::vector<Text>& t, int px) {
    std::vector<std::string> r;
    for (const Text& x : t)
      if (x.x == px) r.push_back(x.text);
    return r;
  }
};

// Four months in fact: the entry of April lies outside the period the tests choose, and its 9 dt
// must not turn up in a total.
std::vector<Eintrag> dreiMonate() {
  std::vector<Eintrag> e(4);
  e[0] = {"1996.01.05  08:00:00", "A", "1000", ""};
  e[0].duenger = {{"KAS 27", 50}, {"Kornkali", 50}};
  e[1] = {"1996.02.07  08:00:00", "B", "600", ""};
  e[1].duenger = {{"KAS 27", 100}};
  e[2] = {"1996.03.09  08:00:00", "C", "200", ""};
  e[2].duenger = {{"Kieserit", 100}};
  e[3] = {"1996.04.01  08:00:00", "D", "900", ""};
  e[3].duenger = {{"KAS 27", 100}};
  return e;
}

TEST_F(AbrListen, BillingOnePagePerMonthAndTheTotals) {
  buch(dreiMonate());
  abrechnung([](qvwin::Dialog& a) {
    a.pick(ID_AB_MON_VON, 0);
    a.pick(ID_AB_MON_BIS, 2);
    a.click(ID_AB_ABRECHNEN);
    // Drops whatever was recorded so far, so the jobs counted below come from this one print.
    gdi::clearRecordedJobs();
    a.click(ID_AB_MONATL);
  });
  auto s = seiten();
  // Three pages for the months and one for the totals.
  ASSERT_EQ(s.size(), 4u);
  for (const auto& j : jobs()) EXPECT_EQ(j.name, "mi_abr");
  const char* monate[] = {"Zeitraum: 1996.01", "Zeitraum: 1996.02", "Zeitraum: 1996.03"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(finde(s[i], "Zeitraum").text, monate[i]);
    EXPECT_EQ(finde(s[i], "Düngemittel").x, x(0));
    EXPECT_EQ(finde(s[i], "Menge [dt]").x, x(31));
  }
  EXPECT_EQ(spalte(s[0], x(30)), (std::vector<std::string>{"        5.00", "        5.00",
                                                           "       10.00"}));
  EXPECT_EQ(finde(s[0], "Kornkali").x, x(0));
  // The totals page: fertilisers in the order first met, "gesamt" last.
  EXPECT_EQ(finde(s[3], "Zeitraum").text, "Zeitraum: 1996.01 - 1996.03");
  std::vector<std::string> namen;
  for (const Text& t : s[3])
    if (t.x == x(0) && t.y > finde(s[3], "Düngemittel").y) namen.push_back(t.text);
  // Kieserit comes third because it is first met in March; the order is not alphabetical.
  EXPECT_EQ(namen, (std::vector<std::string>{"KAS 27", "Kornkali", "Kieserit", "gesamt"}));
  // KAS 27 is 5 dt from January plus 6 dt from February. With 5 dt Kornkali and 2 dt Kieserit the
  // total is 18 dt.
  EXPECT_EQ(spalte(s[3], x(30)), (std::vector<std::string>{"       11.00", "        5.00",
                                                           "        2.00", "       18.00"}));
  // The totals' row lies below a rule that crosses no text.
  const int vorher = finde(s[3], "Kieserit").y + 50, gesamt = finde(s[3], "gesamt").y;
  int regeln = 0;
  for (const gdi::Item& l : linien(jobs()[3])) {
    for (const Text& t : s[3]) EXPECT_FALSE(l.y > t.y && l.y < t.y + t.hoehe) << t.text;
    if (l.y >= vorher && l.y < gesamt) ++regeln;
  }
  EXPECT_EQ(regeln, 1);
}

TEST_F(AbrListen, OneMonthGetsNoTotalsPageTheSumPrintOnlyTheTotals) {
  buch(dreiMonate());
  std::vector<std::size_t> anzahl;
  abrechnung([&](qvwin::Dialog& a) {
    a.click(ID_AB_MONATL);  // no period: nothing
    anzahl.push_back(jobs().size());
    a.pick(ID_AB_MON_VON, 1);
    a.pick(ID_AB_MON_BIS, 1);
    a.click(ID_AB_ABRECHNEN);
    a.click(ID_AB_MONATL);
    // The jobs have not been cleared since the first count, so 1 means one page for the month and
    // no totals page after it.
    anzahl.push_back(jobs().size());
    gdi::clearRecordedJobs();
    a.pick(ID_AB_MON_VON, 0);
    a.pick(ID_AB_MON_BIS, 2);
    a.click(ID_AB_ABRECHNEN);
    a.click(ID_AB_SUMME);
    anzahl.push_back(jobs().size());
  });
  EXPECT_EQ(anzahl, (std::vector<std::size_t>{0, 1, 1}));
  auto s = seiten();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(finde(s[0], "Zeitraum").text, "Zeitraum: 1996.01 - 1996.03");
  // "gesamt" is the last row, so the last amount is the total of all three months.
  EXPECT_EQ(spalte(s[0], x(30)).back(), "       18.00");
}

TEST_F(AbrListen, TheMixingBookBreaksItsPagesAboveTheLastRows) {
  std::vector<Eintrag> e;
  static std::vector<std::string> zeiten;
  for (int i = 0; i < 30; ++i) {
    char t[32];
    // Days run from 1 to 28 and then start again: i = 28 falls on the 1st at 08:28. The minute
    // keeps every stamp unique.
    std::snprintf(t, sizeof t, "1996.05.%02d  08:%02d:00", 1 + i % 28, i);
    zeiten.push_back(t);
  }
  // Sorting moves the strings, so it has to come before c_str() is taken. It also puts the stamps
  // into the order in which the book is to be printed.
  std::sort(zeiten.begin(), zeiten.end());
  for (const std::string& t : zeiten) {
    Eintrag x{t.c_str(), "Albers", "1500", "LS 9"};
    x.duenger = {{"KAS 27", 30}, {"Kornkali", 30}, {"Kieserit", 20}, {"DAP", 20}};
    e.push_back(x);
  }
  buch(e);
  abrechnung([](qvwin::Dialog& a) {
    a.pick(ID_AB_MON_VON, 0);
    a.pick(ID_AB_MON_BIS, 0);
    a.click(ID_AB_DRUCKEN_MB);
  });
  auto s = seiten();
  ASSERT_GT(s.size(), 1u);
  std::vector<std::string> gedruckt;
  for (std::size_t p = 0; p < s.size(); ++p) {
    EXPECT_EQ(jobs()[p].name, "Mischbuch");
    // finde() gives a y of -1 when the text is not on the page, so this checks that the heading is
    // there.
    EXPECT_EQ(finde(s[p], "M I S C H B U C H").y >= 0, true);
    for (const Text& t : s[p]) {
      // Nothing below the last row but the closing rules.
      EXPECT_LE(t.y, 66 * 50) << t.text;
      if (t.x == x(0) && t.text.rfind("1996.05.", 0) == 0) gedruckt.push_back(t.text);
    }
  }
  // Every stamp is printed exactly once and in order. A page break may neither swallow an entry
  // nor repeat one.
  EXPECT_EQ(gedruckt, zeiten);
  const Text erste = finde(s[0], "1996.05.");
  const auto zeile = inZeile(s[0], erste.y);
  ASSERT_EQ(zeile.size(), 3u);
  EXPECT_EQ(zeile[1].x, x(22));
  EXPECT_EQ(zeile[1].text, "Albers");
  EXPECT_EQ(zeile[2].x, x(62));
  EXPECT_EQ(zeile[2].text, "K-Albers");
  // An entry takes several rows of 50 pixels: stamp, name and customer number first, the
  // quantities below, then the fertilisers.
  const auto mengen = inZeile(s[0], erste.y + 50);
  ASSERT_EQ(mengen.size(), 3u);
  EXPECT_EQ(mengen[0].text, "theo.Menge: 1200.00");
  EXPECT_EQ(mengen[1].x, x(27));
  EXPECT_EQ(mengen[2].text, "Nr: LS 9");
  // Two fertilisers a row from column sp1 - 65, share 24 columns further.
  const auto duenger = inZeile(s[0], erste.y + 100);
  ASSERT_EQ(duenger.size(), 4u);
  // Column 10 is pixel 300, its share follows at column 34, and the second fertiliser starts at
  // column 41.
  EXPECT_EQ(duenger[0].x, 10 * 30);
  EXPECT_EQ(duenger[1].x, 34 * 30);
  EXPECT_EQ(duenger[1].text, " 30.00");
  EXPECT_EQ(duenger[2].x, 41 * 30);
}

TEST_F(AbrListen, TheCustomersDeliveriesWithTheNutrientsDelivered) {
  struct Nst {
    const char* key;
    std::int16_t nr, dl1;
  };
  // Chlorine is marked as not listed although Kornkali contains it, and P2O5 is listed although no
  // fertiliser here delivers it. Neither may get a column.
  for (const Nst& n : {Nst{"N", 1, 1}, Nst{"P2O5", 2, 1}, Nst{"K2O", 3, 1}, Nst{"Cl", 4, 0}}) {
    naRecordTyp r{};
    textInFeld(r.naKey, n.key);
    textInFeld(r.naehrstoff, n.key);
    r.naNr = n.nr;
    r.naDl1 = n.dl1;
    einfuegen(QVDB_NAHRSTFF, naF, r);
  }
  auto duenger = [&](const char* name, std::vector<std::pair<const char*, float>> na) {
    dumRecordTyp d{};
    textInFeld(d.dumName, name);
    d.dumPreis = 30;
    d.dumDichte = 1;
    int i = 0;
    for (const auto& [k, a] : na) {
      textInFeld(d.dumNa[i].naKey, k);
      d.dumNa[i++].naAnt = a;
    }
    einfuegen(QVDB_DUENGEMI, dumF, d);
  };
  duenger("KAS 27", {{"N", 27}});
  duenger("Kornkali", {{"K2O", 40}, {"Cl", 38}});
  ASSERT_NE(openDbAd(fenster), nullptr);
  // The numbers match those buch() makes from the names "A" and "B". The printed name "Albers" can
  // come only from the address file, since the book holds just "A".
  for (const adresseTyp& a : {adresseTyp{"Albers", "K-A", "Hofweg 3", "26131 Oldenburg", 0},
                              adresseTyp{"Brandt", "K-B", "Dorfstr. 1", "49377 Vechta", 0}}) {
    adresseTyp s = a;
    char k[256] = {};
    adF->DBufLen = sizeof s;
    ASSERT_EQ(BTRV(B_INSERT, adF, &s, k, 0), 0);
  }
  closeDbAd(fenster);
  std::vector<Eintrag> e(4);
  // 1500 kg delivered on an order of 1400 kg at 400 kg/ha, i.e. 3.5 ha.
  e[0] = {"1996.01.05  08:00:00", "A", "1500", ""};
  e[0].theo = "1400.00";
  e[0].duenger = {{"KAS 27", 60}, {"Kornkali", 40}};
  // Another customer's delivery in the same period, which must not show up in the list for K-A.
  e[1] = {"1996.01.09  08:00:00", "B", "700", ""};
  e[2] = {"1996.02.07  08:00:00", "A", "", ""};  // the theoretical 1200 kg
  e[2].duenger = {{"KAS 27", 100}};
  e[3] = {"1996.02.20  08:00:00", "A", "300", ""};  // no rate: no kg/ha row
  e[3].theo = "300.00";
  // Without a rate no area can be derived from the theoretical quantity, so a kg/ha row would need
  // a division by zero.
  e[3].kgHa = 0;
  e[3].duenger = {{"KAS 27", 100}};
  buch(e);
  mbF = naF = dumF = nullptr;
  abrechnung([](qvwin::Dialog& a) {
    a.pick(ID_AB_MON_VON, 0);
    a.pick(ID_AB_MON_BIS, 1);
    // Brandt picked first: the list still heads the customer it prints.
    a.pick(ID_AB_KDNR, "K-B");
    // Typing replaces the number without picking a row, so the list has to look the address up by
    // the text in the field.
    a.type(ID_AB_KDNR, "K-A");
    a.click(ID_AB_SCHLAG);
    a.click(ID_AB_KGHA);
    a.click(ID_AB_DRUCKEN_KD);
    // This number is in neither the book nor the address file; the list is printed all the same,
    // as a second job.
    a.type(ID_AB_KDNR, "K-Niemand");
    a.click(ID_AB_DRUCKEN_KD);
  });
  auto s = seiten();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(jobs()[0].name, "Mischbuch-Kunde");
  EXPECT_NE(finde(s[0], "G E L I E F E R T E").y, -1);
  EXPECT_EQ(finde(s[0], "Seite").text, "Seite 1");
  // No rule crosses a text.
  for (const gdi::Item& l : linien(jobs()[0]))
    for (const Text& t : s[0]) EXPECT_FALSE(l.y > t.y && l.y < t.y + t.hoehe) << t.text;
  const std::string t = alles(s[0]);
  EXPECT_NE(t.find("Kd.Nr.: K-A\nAlbers\nHofweg 3\n26131 Oldenburg\n"), std::string::npos) << t;
  EXPECT_EQ(t.find("Brandt"), std::string::npos) << t;
  // A row: its label in 17 characters, then one amount or key in 10 each.
  auto reihe = [](std::string titel, std::vector<std::string> werte) {
    titel.resize(17, ' ');
    for (const std::string& w : werte) titel += std::string(10 - w.size(), ' ') + w;
    return titel + "\n";
  };
  // Columns only for the nutrients delivered and listed: N and K2O.
  EXPECT_NE(t.find(reihe("", {"N", "K2O"})), std::string::npos) << t;
  // 1500 kg: 60 % KAS 27 (27 % N) gives 243 kg N, 40 % Kornkali (40 % K2O)
  // 240 kg K2O; on 3.5 ha that is 69.43 and 68.57 kg/ha.
  EXPECT_NE(t.find(reihe("1996.01.05", {"243.00", "240.00"})), std::string::npos) << t;
  EXPECT_NE(t.find(reihe("           kg/ha:", {"69.43", "68.57"})), std::string::npos) << t;
  // 1200 kg of KAS 27 on 3 ha.
  EXPECT_NE(t.find(reihe("1996.02.07", {"324.00", "0.00"})), std::string::npos) << t;
  EXPECT_NE(t.find(reihe("           kg/ha:", {"108.00", "0.00"})), std::string::npos) << t;
  // "Schlag:" must follow the amounts directly, which proves that no kg/ha row was printed for the
  // delivery without a rate.
  EXPECT_NE(t.find(reihe("1996.02.20", {"81.00", "0.00"}) + "Schlag:"), std::string::npos) << t;
  EXPECT_NE(t.find("Schlag: 0815        Am Lindenhof"), std::string::npos);
  // 243 + 324 + 81 = 648 kg N from three deliveries; K2O comes from the first alone.
  EXPECT_NE(t.find(reihe("Gesamtmenge", {"648.00", "240.00"})), std::string::npos) << t;
  EXPECT_EQ(t.find("1996.01.09"), std::string::npos);
  // A customer without deliveries nor address: the number, an empty total.
  const std::string leer = alles(s[1]);
  EXPECT_NE(leer.find("Kd.Nr.: K-Niemand\n"), std::string::npos) << leer;
  EXPECT_NE(leer.find("\nGesamtmenge\n"), std::string::npos) << leer;
  EXPECT_EQ(leer.find("\n1996."), std::string::npos) << leer;
}

// Twenty deliveries of ten fertilisers with every section ticked: the
// amount rows, the kg/ha rows and the fertiliser rows wrap; every row of
// them checks the page bottom, and each page is headed and numbered.
TEST_F(AbrListen, TheCustomerListOfManyDeliveriesKeepsEveryRowOnItsPage) {
  const char* keys[] = {"N", "P2O5", "K2O", "MgO", "S", "CaO", "Na2O", "B", "Zn", "Cu"};
  for (std::int16_t i = 0; i < 10; ++i) {
    naRecordTyp r{};
    textInFeld(r.naKey, keys[i]);
    textInFeld(r.naehrstoff, keys[i]);
    r.naNr = static_cast<std::int16_t>(i + 1);
    // All ten nutrients are marked for the list, so a row needs 17 + 10 x 10 = 117 characters.
    // That is more than the columns 5 to 75 can take, and the rows have to wrap.
    r.naDl1 = 1;
    einfuegen(QVDB_NAHRSTFF, naF, r);
  }
  const char* namen[] = {"Kalkammonsalpeter", "Triple-Superphosphat", "Kornkali", "Kieserit",
                         "Schwefelsaures-Ammoniak", "Branntkalk", "Natronsalpeter", "Borax",
                         "Zinksulfat", "Kupfersulfat"};
  for (int i = 0; i < 10; ++i) {
    dumRecordTyp d{};
    textInFeld(d.dumName, namen[i]);
    d.dumPreis = 30;
    d.dumDichte = 1;
    textInFeld(d.dumNa[0].naKey, keys[i]);
    d.dumNa[0].naAnt = 20;
    // Each fertiliser also carries the nutrient three places on, wrapping round at the end, so
    // every nutrient comes from two fertilisers and no column stays empty.
    textInFeld(d.dumNa[1].naKey, keys[(i + 3) % 10]);
    d.dumNa[1].naAnt = 5;
    einfuegen(QVDB_DUENGEMI, dumF, d);
  }
  ASSERT_NE(openDbAd(fenster), nullptr);
  adresseTyp a{"Albers", "K-A", "Hofweg 3", "26131 Oldenburg", 0};
  char k[256] = {};
  adF->DBufLen = sizeof a;
  ASSERT_EQ(BTRV(B_INSERT, adF, &a, k, 0), 0);
  closeDbAd(fenster);
  std::vector<std::string> zeiten, voll;
  for (int i = 0; i < 20; ++i) {
    char t[32];
    std::snprintf(t, sizeof t, "1996.05.%02d  08:00:00", i + 1);
    voll.push_back(t);
    // The list prints just the date of a delivery, so the expected values are the first ten
    // characters of the stamps.
    zeiten.push_back(voll.back().substr(0, 10));
  }
  std::vector<Eintrag> e;
  for (const std::string& z : voll) {
    Eintrag x{z.c_str(), "A", "2000", ""};
    x.theo = "2000.00";
    x.duenger.clear();
    for (const char* n : namen) x.duenger.push_back({n, 10});
    e.push_back(x);
  }
  buch(e);
  // The layout's last row 66, and one below the sheet's 70 rows of 50.
  for (int letzte : {66, 90}) {
    SCOPED_TRACE("last row " + std::to_string(letzte));
    // The sheet is 3508 pixels high, which is 70 whole rows of 50. A last row of 66 gives 3300;
    // one of 90 lies off the sheet, and the limit becomes 3500.
    const int unten = std::min(letzte, 3508 / 50) * 50;
    letzteZeile = letzte;
    // The second round prints the same book again, so the jobs of the first must go and the files
    // are opened afresh.
    gdi::clearRecordedJobs();
    mbF = naF = dumF = adF = nullptr;
    abrechnung([](qvwin::Dialog& d) {
      d.pick(ID_AB_MON_VON, 0);
      d.pick(ID_AB_MON_BIS, 0);
      d.type(ID_AB_KDNR, "K-A");
      d.click(ID_AB_DUENGEMI);
      d.click(ID_AB_SCHLAG);
      d.click(ID_AB_KGHA);
      d.click(ID_AB_DRUCKEN_KD);
    });
    auto s = seiten();
    ASSERT_GT(s.size(), 2u);
    std::vector<std::string> daten;
    std::map<std::string, int> duenger;
    for (std::size_t p = 0; p < s.size(); ++p) {
      SCOPED_TRACE("Seite " + std::to_string(p + 1));
      EXPECT_EQ(jobs()[p].name, "Mischbuch-Kunde");
      const std::string t = alles(s[p]);
      EXPECT_NE(t.find("Kd.Nr.: K-A\nAlbers\nHofweg 3\n"), std::string::npos) << t;
      EXPECT_EQ(finde(s[p], "Seite ").text, "Seite " + std::to_string(p + 1));
      const bool letzte = p + 1 == s.size();
      // Every page but the last announces the next page by its number, and only the last one
      // carries the total.
      EXPECT_EQ(t.find("Fortsetzung auf Seite " + std::to_string(p + 2)) != std::string::npos, !letzte);
      EXPECT_EQ(t.find("Gesamtmenge") != std::string::npos, letzte);
      for (const Text& tx : s[p]) {
        // Every row ends above the last row.
        EXPECT_LE(tx.y + tx.hoehe, unten) << tx.text;
        // Collects the dates at the left edge over all pages. A delivery headed again on the
        // following page would appear twice and break the comparison with zeiten.
        if (tx.x == x(0) && tx.text.rfind("1996.05.", 0) == 0) daten.push_back(tx.text.substr(0, 10));
        for (const char* n : namen)
          for (std::size_t i = tx.text.find(n); i != std::string::npos; i = tx.text.find(n, i + 1))
            if (i + std::strlen(n) == tx.text.size() || tx.text[i + std::strlen(n)] == ' ')
              ++duenger[n];
      }
      for (const gdi::Item& l : linien(jobs()[p])) EXPECT_LE(l.y, unten);
      // A delivery that fits on a page is not split: below the column
      // heads each page starts with a date.
      const auto kopf = std::find_if(s[p].begin(), s[p].end(), [](const Text& tx) {
        return tx.text.size() >= 2 && tx.text.compare(tx.text.size() - 2, 2, "Cu") == 0;
      });
      // Both iterators are checked before they are read, as a page without heads or without rows
      // would otherwise be read past its end.
      ASSERT_NE(kopf, s[p].end());
      ASSERT_NE(kopf + 1, s[p].end());
      EXPECT_EQ((kopf + 1)->text.rfind("1996.05.", 0), 0u) << (kopf + 1)->text;
    }
    EXPECT_EQ(daten, zeiten);
    // Twenty deliveries with ten fertilisers each: every name must appear once per delivery, so a
    // row lost or printed twice at a page break changes the count.
    for (const char* n : namen) EXPECT_EQ(duenger[n], 20) << n;
  }
}

}  // namespace
}  // namespace drucktest
