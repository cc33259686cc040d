// Price finding, dialog 20500: a new price per dt or a factor on the sale
// price, typed with a decimal comma, and what goes back to the results.
#include "tests/mix/test_restr_umgebung.h"

#include "mix/kornat_ids.h"
#include "mix/mi_pfind.h"

namespace rezepttest {
namespace {

using qvwin::Dialog;
using qvwin::ScriptedUser;

class Preisfindung : public Umgebung {
 protected:
  void SetUp() override {
    Umgebung::SetUp();
    starten();
    // The price texts of a results dialog: 923 per dt, 920 per ha.
    ergebnis = CreateWindow("STATIC", "", WS_POPUP, 0, 0, 200, 100, hWndMain, 0, hInst, nullptr);
    for (int id : {920, 923})
      CreateWindow("STATIC", "", WS_CHILD, 0, 0, 80, 20, ergebnis, static_cast<HMENU>(id), hInst,
                   nullptr);
    SetDlgItemText(ergebnis, 923, "25.00");
    SetDlgItemText(ergebnis, 920, "100.00");
  }
  std::string text(int id) {
    char t[64] = {};
    GetDlgItemText(ergebnis, id, t, sizeof t);
    return t;
  }
  HWND ergebnis = 0;
};

TEST_F(Preisfindung, NewPriceOrFactorAndWhatGoesBack) {
  struct Fall {
    const char* name;
    float brutto;        // sale price per dt
    const char* preis;   // typed into the new price, or nullptr
    const char* faktor;  // typed into the factor, or nullptr
    bool vorschlag;
    int ende;            // the button that ends the dialog
    const char* zeigtFaktor, *zeigtDt, *zeigtHa;
    const char* zurueckDt, *zurueckHa;
  } faelle[] = {
      {"proposal", 25, nullptr, nullptr, true, ID_PF_ENDE, "1.00", "25.00", "100.00", "25.00",
       "100.00"},
      {"new price", 25, "30", nullptr, false, ID_PF_ENDE, "1.20", "30", "120.00", "30.00",
       "120.00"},
      {"new price with a comma", 25, "27,5", nullptr, false, ID_PF_ENDE, "1.10", "27,5", "110.00",
       "27.50", "110.00"},
      {"factor with a comma", 25, nullptr, "1,2", false, ID_PF_ENDE, "1,2", "30.00", "120.00",
       "30.00", "120.00"},
      {"cancel keeps the old prices", 25, "40", nullptr, false, ID_PF_ABBRUCH, "1.60", "40",
       "160.00", "25.00", "100.00"},
      {"closing keeps them too", 25, nullptr, "2", false, IDCANCEL, "2", "50.00", "200.00",
       "25.00", "100.00"},
      {"no sale price: no factor", 0, "30", nullptr, false, ID_PF_ENDE, "", "30", "120.00", "30.00",
       "120.00"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetDlgItemText(ergebnis, 923, "25.00");
    SetDlgItemText(ergebnis, 920, "100.00");
    vorInitPfindDlg(ergebnis, 20.0f, 80.0f, f.brutto, f.brutto * 4, 4.0f);
    ScriptedUser user;
    user.onDialog(DLG_PREISFINDUNG, [&](Dialog& d) {
      EXPECT_EQ(d.caption(), "Preisfindung");
      EXPECT_EQ(d.text(ID_PF_NETTO_DT), "20.00");
      EXPECT_EQ(d.text(ID_PF_NETTO_HA), "80.00");
      EXPECT_EQ(d.text(ID_PF_NEU_DT), "25.00");
      EXPECT_EQ(d.text(ID_PF_NEU_HA), "100.00");
      if (f.vorschlag) d.click(ID_PF_VORSCHLAG);
      if (f.preis) d.type(ID_PF_NEU_DT, f.preis);
      if (f.faktor) d.type(ID_PF_FAKTOR, f.faktor);
      EXPECT_EQ(d.text(ID_PF_FAKTOR), f.zeigtFaktor);
      EXPECT_EQ(d.text(ID_PF_NEU_DT), f.zeigtDt);
      EXPECT_EQ(d.text(ID_PF_NEU_HA), f.zeigtHa);
      if (f.ende == IDCANCEL)
        d.close();
      else
        d.click(f.ende);
    });
    aufrufMI_PFIND(ergebnis);
    preisUebernehmen(ergebnis);
    EXPECT_EQ(text(923), f.zurueckDt);
    EXPECT_EQ(text(920), f.zurueckHa);
  }
  EXPECT_TRUE(boxen().empty());
}

// The price per ha is the price per dt as shown, times dt/ha: 33.324 is
// shown as 33.32, and 4 dt/ha of it cost 133.28, not 133.30.
TEST_F(Preisfindung, ThePricePerHaFollowsTheRoundedPricePerDt) {
  vorInitPfindDlg(ergebnis, 20.0f, 80.0f, 25.0f, 100.0f, 4.0f);
  ScriptedUser user;
  user.onDialog(DLG_PREISFINDUNG, [&](Dialog& d) {
    d.type(ID_PF_FAKTOR, "1,33296");  // 33.324 DM/dt
    EXPECT_EQ(d.text(ID_PF_NEU_DT), "33.32");
    EXPECT_EQ(d.text(ID_PF_NEU_HA), "133.28");
    d.type(ID_PF_NEU_DT, "33,324");
    EXPECT_EQ(d.text(ID_PF_NEU_HA), "133.28");
    d.click(ID_PF_ENDE);
  });
  aufrufMI_PFIND(ergebnis);
  preisUebernehmen(ergebnis);
  EXPECT_EQ(text(923), "33.32");
  EXPECT_EQ(text(920), "133.28");
}

// A small price has a factor of 0.00 on the sale price; the price is what
// goes back: 0,10 at 4 dt/ha is 0.40 DM/ha.
TEST_F(Preisfindung, ASmallPriceWithAFactorOfZeroIsTaken) {
  SetDlgItemText(ergebnis, 923, "25.00");
  SetDlgItemText(ergebnis, 920, "100.00");
  vorInitPfindDlg(ergebnis, 20.0f, 80.0f, 25.0f, 100.0f, 4.0f);
  ScriptedUser user;
  user.onDialog(DLG_PREISFINDUNG, [&](Dialog& d) {
    d.type(ID_PF_NEU_DT, "0,10");
    EXPECT_EQ(d.text(ID_PF_FAKTOR), "0.00");
    d.click(ID_PF_ENDE);
    EXPECT_TRUE(d.ended());
    if (!d.ended()) d.click(ID_PF_ABBRUCH);
  });
  aufrufMI_PFIND(ergebnis);
  preisUebernehmen(ergebnis);
  EXPECT_TRUE(boxen().empty());
  EXPECT_EQ(text(923), "0.10");
  EXPECT_EQ(text(920), "0.40");
}

// A price or factor that is no number above 0, or too long for a price
// field, is refused with a box at "&Ende"; while it stands the figures that
// follow from it stay empty, and cancelling then hands nothing back.
TEST_F(Preisfindung, NoNumberAboveZeroIsRefused) {
  const char* const kPreis =
      "Bitte geben Sie den neuen Preis als Zahl größer 0 mit höchstens 12 Stellen ein.";
  const struct {
    int feld;
    std::string text;
    const char* box;
  } faelle[] = {
      {ID_PF_NEU_DT, "abc", kPreis},
      {ID_PF_NEU_DT, "%s%n", kPreis},
      {ID_PF_NEU_DT, "-1", kPreis},
      {ID_PF_NEU_DT, "12,5x", kPreis},
      {ID_PF_NEU_DT, std::string(5000, '7'), kPreis},
      // Above 0, but 0.00 as shown.
      {ID_PF_NEU_DT, "0,001", kPreis},
      {ID_PF_NEU_DT, "0", kPreis},
      {ID_PF_NEU_DT, "-30", kPreis},
      {ID_PF_NEU_DT, "1e29", kPreis},
      {ID_PF_NEU_DT, "", kPreis},
      {ID_PF_NEU_DT, std::string(30, '9'), kPreis},
      // Fits per dt, but not per ha at 4 dt/ha.
      {ID_PF_NEU_DT, "900000000", kPreis},
      {ID_PF_FAKTOR, "abc", "Bitte geben Sie den Faktor als Zahl größer 0 ein."},
      {ID_PF_FAKTOR, "0", "Bitte geben Sie den Faktor als Zahl größer 0 ein."},
      {ID_PF_FAKTOR, "1e29", "Bitte geben Sie den Faktor als Zahl größer 0 ein."},
      {ID_PF_FAKTOR, "%s%n", "Bitte geben Sie den Faktor als Zahl größer 0 ein."},
      // A number above 0 whose price, 0.0025, is 0.00 as shown.
      {ID_PF_FAKTOR, "0,0001", kPreis},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    qvwin::clearLogs();
    SetDlgItemText(ergebnis, 923, "25.00");
    SetDlgItemText(ergebnis, 920, "100.00");
    vorInitPfindDlg(ergebnis, 20.0f, 80.0f, 25.0f, 100.0f, 4.0f);
    ScriptedUser user;
    bool offen = false;
    user.onDialog(DLG_PREISFINDUNG, [&](Dialog& d) {
      d.type(f.feld, f.text);
      EXPECT_EQ(d.text(ID_PF_NEU_HA), "");
      if (f.feld == ID_PF_NEU_DT) EXPECT_EQ(d.text(ID_PF_FAKTOR), "");
      d.click(ID_PF_ENDE);
      offen = !d.ended();
      d.click(ID_PF_ABBRUCH);
    });
    aufrufMI_PFIND(ergebnis);
    preisUebernehmen(ergebnis);
    EXPECT_TRUE(offen);
    ASSERT_EQ(boxen().size(), 1u);
    EXPECT_EQ(boxen()[0].text, f.box);
    EXPECT_EQ(text(923), "25.00");
    EXPECT_EQ(text(920), "100.00");
  }
}

// From the results: the blend's own prices, and the new ones on its screen.
TEST_F(Preisfindung, ReachedFromTheResults) {
  kundenAnlegen({adresse("Hofgut Lindenau", "4711", "Lindenallee 3", "Lindenau")});
  ScriptedUser user;
  std::string vorher, nachher, netto;
  rezept(user, [&](Dialog& d) {
    d.pick(ID_AD_NAME, 0);
    restriktion(user, d, ID_RESN_DUM, "KAS 27", "400");
    user.onDialog(DLG_ERGEBNISSE, [&](Dialog& e) {
      EXPECT_TRUE(e.shown(ID_ERG_PREISFINDUNG));
      vorher = e.text(ID_ERG_PREIS_DT);
      user.onDialog(DLG_PREISFINDUNG, [&](Dialog& p) {
        netto = p.text(ID_PF_NETTO_DT);
        EXPECT_EQ(p.text(ID_PF_BRUTTO_DT), vorher);
        p.type(ID_PF_FAKTOR, "1,1");
        p.click(ID_PF_ENDE);
      });
      e.click(ID_ERG_PREISFINDUNG);
      nachher = e.text(ID_ERG_PREIS_DT);
      EXPECT_EQ(e.text(ID_ERG_PREIS_HA), "156.20");
      // The papers take the new prices.
      EXPECT_EQ(ergWerte.preisDt.text, "39.05");
      EXPECT_DOUBLE_EQ(ergWerte.preisHa.wert, 156.2);
      e.click(ID_ERG_ENDE);
    });
    d.click(ID_RESN_RECHNEN);
    d.click(ID_RESN_ENDE);
  });
  // KAS 27 alone: 35.50 DM/dt sale, 30.20 purchase, 4 dt/ha.
  EXPECT_EQ(vorher, "35.50");
  EXPECT_EQ(netto, "30.20");
  EXPECT_EQ(nachher, "39.05");
}

}  // namespace
}  // namespace rezepttest
