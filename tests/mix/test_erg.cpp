// The results of a blend: the arithmetic of lines, scaling, speeds and
// declarations, and dialog 900 on the whole road from the recipe dialog
// through "&Rechnen" on the sample master data.
#include "tests/mix/test_restr_umgebung.h"

#include "mix/kornat_ids.h"

#include "platform/gdi/recording.h"

#include <cmath>
#include <fstream>
#include <map>

namespace rezepttest {
namespace {

using qvwin::Dialog;
using qvwin::ScriptedUser;

using Zeilen = std::vector<std::string>;

// ---- the arithmetic ----

TEST(Ergebnisrechnung, KgJeUmdrehung) {
  EXPECT_DOUBLE_EQ(kgJeUmdrehung(240, 2, 60), 2.0);
  EXPECT_DOUBLE_EQ(kgJeUmdrehung(720, 2, 60), 6.0);
  // A run without time or speed gives no delivery, not a division by 0.
  EXPECT_EQ(kgJeUmdrehung(240, 0, 60), 0);
  EXPECT_EQ(kgJeUmdrehung(240, 2, 0), 0);
  EXPECT_EQ(kgJeUmdrehung(240, -2, 60), 0);
}

TEST(Ergebnisrechnung, SkalierungNurMitDtJeHa) {
  EXPECT_EQ(skalierungsFaktor(0, 6), 1);
  EXPECT_EQ(skalierungsFaktor(-3, 6), 1);
  EXPECT_EQ(skalierungsFaktor(8, 4), 2);
  EXPECT_EQ(skalierungsFaktor(8, 0), 1);
  EXPECT_EQ(skalierungsFaktor(8, -4), 1);
}

TEST(Ergebnisrechnung, MengeNachKgJeUmdrehungVerteilt) {
  struct Fall {
    std::vector<double> kg;
    std::vector<double> anteil;
  };
  const Fall faelle[] = {
      {{0.2, 0.6}, {0.25, 0.75}},
      {{2.0}, {1.0}},
      {{0.0, 0.5}, {0.0, 1.0}},
      // Nothing calibrated: every line shows 0.
      {{0.0, 0.0}, {0.0, 0.0}},
  };
  for (const Fall& f : faelle) {
    drehzahlTyp z[ERG_MAX_ZEILEN] = {};
    std::vector<int> zeilen;
    for (std::size_t i = 0; i < f.kg.size(); ++i) {
      z[i * 2].kgPUmdr1 = f.kg[i];  // lines of one fertiliser need not be neighbours
      zeilen.push_back(static_cast<int>(i * 2));
    }
    mengenVerteilen(4.0, z, zeilen.data(), static_cast<int>(zeilen.size()));
    for (std::size_t i = 0; i < f.kg.size(); ++i) EXPECT_DOUBLE_EQ(z[i * 2].mengeHa, 4.0 * f.anteil[i]);
  }
}

TEST(Ergebnisrechnung, DrehzahlenUndGrenzen) {
  drehzahlTyp z[3] = {};
  z[0] = {2.0, 1, 1, 3.0, 0};
  z[1] = {1.0, 2, 1, 0.5, 0};
  z[2] = {0.0, 3, 1, 1.0, 0};  // without calibration
  double d[3];
  struct Fall {
    double drehzahlMax, durchflussMax;  // as set
    double mengeJeHektar;
    double maxDanach, durchflussDanach;
    double schnellste;  // speed of line 0 (3 dt at 2 kg per revolution)
  };
  const Fall faelle[] = {
      // The speed is the tighter limit: the fastest cell runs at the maximum.
      {100, 1000, 4.5, 100, 1000, 100},
      // Missing limits become 999 and 1000.
      {0, 5, 1.0, 999, 1000, 999},
      {1, 10, 1.0, 999, 1000, 999},
      // The throughput is the tighter: Q = 4.5 / 11, and 1.5 / Q.
      {100, 11, 4.5, 100, 11, 1.5 / (4.5 / 11)},
      {0, 5, 4.5, 999, 1000, 1.5 / (4.5 / 1000)},
  };
  for (const Fall& f : faelle) {
    double dm = f.drehzahlMax, df = f.durchflussMax;
    const drehzahlWerteTyp w = drehzahlenBerechnen(z, 3, f.mengeJeHektar, 2.0, dm, df, d);
    EXPECT_EQ(dm, f.maxDanach);
    EXPECT_EQ(df, f.durchflussDanach);
    EXPECT_NEAR(d[0], f.schnellste, 1e-9);
    EXPECT_NEAR(d[1], d[0] / 3, 1e-9);  // 0.5 dt at 1 kg/rev against 3 dt at 2
    EXPECT_EQ(d[2], 0);
    EXPECT_NEAR(w.durchfluss, f.mengeJeHektar / w.Q, 1e-9);
    EXPECT_NEAR(w.zeit, w.Q * 2.0 * 100, 1e-12);
  }
  // No amount at all: nothing divides by 0.
  drehzahlTyp leer[1] = {};
  double dm = 0, df = 0;
  const drehzahlWerteTyp w = drehzahlenBerechnen(leer, 1, 0, 0, dm, df, d);
  EXPECT_EQ(w.Q, 0);
  EXPECT_EQ(w.durchfluss, 0);
  EXPECT_EQ(w.zeit, 0);
  EXPECT_EQ(d[0], 0);
}

TEST(Ergebnisrechnung, SortierungNachZelle) {
  auto folge = [](std::vector<int> zellen) {
    drehzahlTyp z[ERG_MAX_ZEILEN] = {};
    for (std::size_t i = 0; i < zellen.size(); ++i) z[i].zeNr = static_cast<std::int16_t>(zellen[i]);
    int f[ERG_MAX_ZEILEN];
    sortierFolge(z, static_cast<int>(zellen.size()), f);
    return std::vector<int>(f, f + zellen.size());
  };
  EXPECT_EQ(folge({5}), (std::vector<int>{0}));
  EXPECT_EQ(folge({5, 1, 3, 1}), (std::vector<int>{1, 3, 2, 0}));  // stable
  std::vector<int> neunzehn, zwanzig;
  for (int i = 19; i > 0; --i) neunzehn.push_back(i);
  for (int i = 20; i > 0; --i) zwanzig.push_back(i);
  EXPECT_EQ(folge(neunzehn).front(), 18);
  std::vector<int> unveraendert(20);
  for (int i = 0; i < 20; ++i) unveraendert[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(folge(zwanzig), unveraendert);
}

TEST(Ergebnisrechnung, Zeitstempel) {
  char t[32];
  std::memset(t, 'x', sizeof t);
  setUpZpStr(0, t, {1996, 3, 7, 14, 5, 9});
  EXPECT_STREQ(t, "1996.03.07  14:05:09");
  setUpZpStr(0, t, {2026, 12, 31, 0, 0, 0});
  EXPECT_STREQ(t, "2026.12.31  00:00:00");
}

// A blend with P2O5 forms at positions 0 (neutral-ammonium-citrate) and 1
// (water-soluble) and the special ingredients given.
ergebnisTyp blend(double neutral, double wasser, std::vector<std::string> besondere) {
  ergebnisTyp e{};
  for (int i = 0; i < ERG_MAX_KOMPONENTEN; ++i) e.phosphatNr.pos[i] = -1;
  e.phosphatNr.pos[1] = 0;
  e.phosphatNr.pos[2] = 1;
  e.phosphatNr.hoechste = 1;
  if (neutral > 0) {
    textInFeld(e.naehrstoffe[0].naName, "P2O5");
    e.naehrstoffe[0].naProz = neutral;
    e.naehrstoffe[0].naKomp[0] = {1, neutral};
    e.naehrstoffe[0].naKomp[1] = {2, wasser};
    e.anzNaehrstoffe = 1;
  }
  for (const std::string& b : besondere) {
    textInFeld(e.besondere[e.anzBesondere].name, b);
    e.besondere[e.anzBesondere++].menge = 5;
  }
  return e;
}

deklPTyp regel(std::int16_t nr, const char* name, std::vector<const char*> pArt,
               std::vector<const char*> npArt, std::vector<deklPLoeslTyp> loesl) {
  deklPTyp r{};
  r.nr = nr;
  textInFeld(r.name, name);
  for (std::size_t i = 0; i < pArt.size(); ++i) textInFeld(r.pArt[i], pArt[i]);
  for (std::size_t i = 0; i < npArt.size(); ++i) textInFeld(r.npArt[i], npArt[i]);
  for (std::size_t i = 0; i < loesl.size(); ++i) r.loesl[i] = loesl[i];
  return r;
}

TEST(Ergebnisrechnung, PhosphatGehalte) {
  const deklPTyp r = regel(601, "", {}, {}, {{1, 8.0f}, {2, 7.5f}, {3, 0.0f}});
  EXPECT_EQ(checkPGehalte(r, blend(8.2, 7.6, {})), 0);
  EXPECT_EQ(checkPGehalte(r, blend(8.2, 7.4, {})), 1);
  EXPECT_EQ(checkPGehalte(r, blend(7.9, 7.6, {})), 1);
  EXPECT_EQ(checkPGehalte(r, blend(0, 0, {})), 1);  // no P2O5
  // A form the component file does not know is never met.
  EXPECT_EQ(checkPGehalte(regel(602, "", {}, {}, {{4, 1.0f}}), blend(8.2, 7.6, {})), 1);
  // The list ends at the first free number.
  EXPECT_EQ(checkPGehalte(regel(603, "", {}, {}, {{1, 1.0f}, {0, 0}, {2, 99.0f}}),
                          blend(8.2, 7.6, {})), 0);
}

TEST(Ergebnisrechnung, PhosphatDeklarationDerBesonderenInhaltsstoffe) {
  qvwin::resetModel();
  const auto mono = "Monocalciumphosphat";
  struct Fall {
    deklPTyp r;
    std::vector<std::string> besondere;
    int ergebnis;
    std::string box;  // "Nicht erlaubte Mischung" text, empty: none
  };
  const Fall faelle[] = {
      {regel(101, "x", {mono, "sonstige"}, {}, {{1, 1.0f}}), {mono}, 0, ""},
      {regel(101, "x", {mono}, {}, {{1, 1.0f}}), {"sonstige"}, 1, ""},
      // Excluded names.
      {regel(102, "x", {mono}, {"sonstige"}, {}), {mono, "sonstige"}, 1, ""},
      {regel(102, "x", {mono}, {"sonstige"}, {}), {mono}, 0, ""},
      // "andere": nothing but the required names.
      {regel(103, "x", {mono, "sonstige"}, {"andere"}, {}), {"sonstige", mono}, 0, ""},
      {regel(104, "Teilaufgeschlossenes Rohphosphat", {mono}, {"andere"}, {}),
       {mono, "Thomasphosphat"}, 1,
       "Thomasphosphat\ndarf nicht in \nDüngemitteln\nTeilaufgeschlossenes Rohphosphat\n"
       "enthalten sein"},
      {regel(105, "NAMEN", {mono, "sonstige"}, {"andere"}, {}), {mono, "Thomasphosphat"}, 1,
       "Thomasphosphat\ndarf nicht in \nDüngemitteln\nmit Monocalciumphosphat, sonstige\n"
       "enthalten sein"},
      // Met names, then the contents decide.
      {regel(106, "x", {mono}, {"andere"}, {{1, 9.0f}}), {mono}, 1, ""},
  };
  for (const Fall& f : faelle) {
    qvwin::clearLogs();
    EXPECT_EQ(pDeklErfuellt(0, f.r, blend(8.2, 7.6, f.besondere)), f.ergebnis) << f.r.nr;
    if (f.box.empty()) {
      EXPECT_TRUE(qvwin::boxLog().empty()) << f.r.nr;
    } else {
      ASSERT_EQ(qvwin::boxLog().size(), 1u) << f.r.nr;
      EXPECT_EQ(qvwin::boxLog()[0].caption, "Nicht erlaubte Mischung");
      EXPECT_EQ(qvwin::boxLog()[0].text, f.box);
      EXPECT_EQ(qvwin::boxLog()[0].flags & 0x0F, static_cast<UINT>(MB_OKCANCEL));
    }
  }
}

// ---- the dialog ----

class Ergebnisse : public Umgebung {
 protected:
  void SetUp() override {
    Umgebung::SetUp();
    starten();
    kundenAnlegen({adresse("Hofgut Lindenau", "4711", "Lindenallee 3", "Lindenau")});
  }
  // The recipe dialog with the customer, `eingeben` entering the recipe,
  // then "&Rechnen" and `pruefen` on the results.
  void rechnen(std::function<void(Dialog&)> eingeben, std::function<void(Dialog&)> pruefen) {
    ScriptedUser user;
    benutzer = &user;

    bool gezeigt = false;
    rezept(user, [&](Dialog& d) {
      d.pick(ID_AD_NAME, 0);
      eingeben(d);
      ASSERT_TRUE(d.enabled(ID_RESN_RECHNEN));
      user.onDialog(DLG_ERGEBNISSE, [&](Dialog& e) {
        gezeigt = true;
        pruefen(e);
        e.click(ID_ERG_ENDE);
      });
      d.click(ID_RESN_RECHNEN);
      d.click(ID_RESN_ENDE);
    });
    benutzer = nullptr;
    EXPECT_TRUE(gezeigt);
  }
  ScriptedUser* benutzer = nullptr;
};

// Master data the hand calculations below rest on.
void stammdatenPruefen() {
  Datei duenger(QVDB_DUENGEMI);
  std::map<std::string, dumRecordTyp> d;
  for (const dumRecordTyp& r : duenger.alle<dumRecordTyp>()) d[feldText(r.dumName)] = r;
  auto anteil = [&](const char* name, const char* key) {
    for (const dumNaTyp& s : d[name].dumNa)
      if (feldText(s.naKey) == key) return s.naAnt;
    return 0.0f;
  };
  ASSERT_EQ(+d["KAS 27"].dumPreis, 35.5f);
  ASSERT_EQ(anteil("KAS 27", "N"), 27.0f);
  ASSERT_EQ(+d["DAP"].dumPreis, 58.0f);
  ASSERT_EQ(anteil("DAP", "N"), 18.0f);
  ASSERT_EQ(anteil("DAP", "P2O5"), 46.0f);
  ASSERT_EQ(+d["Kaliumchlorid"].dumPreis, 38.0f);
  ASSERT_EQ(anteil("Kaliumchlorid", "K2O"), 60.0f);
  ASSERT_EQ(+d["Triple-Superphosphat"].dumPreis, 52.0f);
  ASSERT_EQ(+d["KAS 27"].dumDichte, 1.05f);
  ASSERT_EQ(+d["Kaliumchlorid"].dumDichte, 1.05f);
  ASSERT_EQ(+d["DAP"].dumDichte, 0.95f);
  Datei eichung(QVDB_MI_EICH);
  std::map<int, double> kg;
  for (const eiTyp& e : eichung.alle<eiTyp>())
    kg[e.eiZeNr] = kgJeUmdrehung(e.dumKg, e.dumZeit, e.dumUmin);
  ASSERT_DOUBLE_EQ(kg[1], 2.0);  // KAS 27
  ASSERT_DOUBLE_EQ(kg[3], 2.1);  // Kaliumchlorid
  ASSERT_DOUBLE_EQ(kg[5], 1.9);  // DAP
}

// The recipe of the hand calculation: N and P2O5 through dialog 700, the
// potash as 120 kg K2O from Kaliumchlorid through dialog 20700.
void grundrezept(ScriptedUser& user, Dialog& d) {
  restriktion(user, d, ID_RESN_NA, "N", "100");
  restriktion(user, d, ID_RESN_NA, "P2O5", "50");
  d.pick(ID_RESN_DUM, zeileVon(d, ID_RESN_DUM, "Kaliumchlorid"));
  user.onDialog(DLG_NAEHRSTOFFE_AUS_DUENGER, [&user](Dialog& n) {
    n.pick(ID_RESND_NA, 0);
    user.onDialog(DLG_RESTRIKTION, [](Dialog& r) {
      r.type(ID_RESTR_WERT, "120");
      r.click(ID_RESTR_ENDE);
    });
    n.click(ID_RESND_ERFASSEN);
    n.click(ID_RESND_ENDE);
  });
  d.click(ID_RESN_ERF_D);
  ASSERT_EQ(d.row(ID_RESN_DUM_MEN, zeileVon(d, ID_RESN_DUM, "Kaliumchlorid")), "   200.00");
}

TEST_F(Ergebnisse, DerGanzeWeg) {
  ASSERT_NO_FATAL_FAILURE(stammdatenPruefen());
  // Rules of the phosphate declaration beside the sample's two (which ask
  // for superphosphate alone as the phosphate of the blend).
  {
    Datei dp(QVDB_DEKLP);
    ASSERT_EQ(dp.einfuegen(regel(201, "Monocalciumphosphat", {"Monocalciumphosphat"}, {},
                                 {{1, 1.0f}})), 0);
    ASSERT_EQ(dp.einfuegen(regel(202, "NAMEN", {"sonstige"}, {"andere"}, {{1, 8.0f}})), 0);
    ASSERT_EQ(dp.einfuegen(regel(601, "", {}, {}, {{2, 7.5f}})), 0);
    ASSERT_EQ(dp.einfuegen(regel(602, "", {}, {}, {{2, 7.6f}})), 0);
  }
  // Hand calculation. N >= 100 kg, P2O5 >= 50 kg, Kaliumchlorid >= 200 kg.
  // P2O5 is cheapest from DAP (58 DM/dt, 18 % N, 46 % P2O5): counting its
  // N at the KAS price (35.5 / 27 = 1.3148 DM/kg N) a kg of P2O5 costs
  // (58 - 18 x 1.3148) / 46 = 0.7464 DM, against 52 / 46 = 1.1304 from
  // TSP. So:
  //   DAP  x = 50 / 46              = 1.086957 dt  (108.70 kg/ha)
  //   KAS  x = (100 - 18 x 1.086957) / 27 = 2.979066 dt (297.91 kg/ha)
  //   KCl  x = 2 dt                                 (200.00 kg/ha)
  //   T = 6.066023 dt/ha; area 1 ha, so 6.07 dt.
  //   Price P = 35.5 x 2.979066 + 58 x 1.086957 + 38 x 2 = 244.80 DM/ha,
  //   per dt 244.80 / 6.066023 = 40.36.
  // Cells and calibration: KAS cell 1 at 240 kg / (60 U/min x 2 min) = 2.0
  // kg per revolution, KCl cell 3 at 2.1, DAP cell 5 at 1.9. Lines sorted by
  // cell. With no settings the limits are 999 U/min and 1000 kg/min:
  //   loads x / kg / 999: KAS 0.001491, KCl 0.000953, DAP 0.000573;
  //   T / 1000 = 0.006066 is the largest, so Q = 0.006066 and the
  //   throughput binds: 1000 kg/min, time Q x 1 x 100 = 0.61 min;
  //   speeds x / kg / Q: KAS 245.55, KCl 157.00, DAP 94.31.
  // Nutrients from the shown amounts (kg/ha):
  //   N    0.27 x 297.91 + 0.18 x 108.70 = 100.00  (16.49 % of 6.066 dt)
  //     Nitrat    0.135 x 297.91                 =  40.22  ( 6.63 %)
  //     Ammonium  0.135 x 297.91 + 0.18 x 108.70 =  59.78  ( 9.86 %)
  //   P2O5 0.46 x 108.70 = 50.00 (8.24 %); neutral-ammoncitratlöslich 50.00
  //     (8.24 %), wasserlöslich 0.42 x 108.70 = 45.65 (7.53 %)
  //   K2O  0.60 x 200 = 120.00 (19.78 %), wasserlöslich 120.00
  //   "sonstige" (special ingredient of DAP, 46 %) 50.00 (8.24 %)
  // Shadow prices: N 35.5 / 27 = 1.31 DM/kg, P2O5 0.7464 = 0.75 DM/kg.
  // Declarations: 202 (only "sonstige", neutral 8.24 >= 8) and 601
  // (water-soluble 7.53 >= 7.5) are met; 101/102 ("sonstige"), 201 (no
  // Monocalciumphosphat) and 602 (7.6) are not.
  rechnen([&](Dialog& d) { grundrezept(*benutzer, d); },
          [&](Dialog& e) {
            EXPECT_EQ(e.rows(ID_ERG_ZELLE), (Zeilen{"1", "3", "5"}));
            EXPECT_EQ(e.rows(ID_ERG_NAME), (Zeilen{"KAS 27", "Kaliumchlorid", "DAP"}));
            EXPECT_EQ(e.rows(ID_ERG_MENGE), (Zeilen{"  297.91", "  200.00", "  108.70"}));
            EXPECT_EQ(e.rows(ID_ERG_DREHZAHL), (Zeilen{"  246", "  157", "   94"}));
            EXPECT_EQ(e.text(ID_ERG_FLAECHE), "1.00");
            EXPECT_EQ(e.text(ID_ERG_GESAMT_DT), "6.07");
            EXPECT_EQ(e.text(ID_ERG_GESAMT_DTHA), "6.07");
            EXPECT_EQ(e.text(ID_ERG_PREIS_HA), "244.80");
            EXPECT_EQ(e.text(ID_ERG_PREIS_DT), "40.36");
            EXPECT_EQ(e.text(ID_ERG_DURCHFLUSS), "1000");
            EXPECT_EQ(e.text(ID_ERG_ZEIT), "0.61");
            EXPECT_EQ(e.rows(ID_ERG_NA),
                      (Zeilen{"N", "  Nitratstickstoff", "  Ammoniumstickstoff", "P2O5",
                              "  neutral-ammoncitratlösliches Phosphat",
                              "  wasserlösliches Phosphat", "K2O", "  wasserlösliches Kaliumoxid",
                              "MgO", "S", "CaO", "Na2O", "Cl", "  Chlorid", "B", "Cu", "Mn",
                              "Mo", "Zn", "sonstige"}));
            EXPECT_EQ(e.rows(ID_ERG_NA_MENGE),
                      (Zeilen{"   100.00", "    40.22", "    59.78", "    50.00", "    50.00",
                              "    45.65", "   120.00", "   120.00", "", "", "", "",
                              "    94.00", "    94.00", "", "", "", "", "", "    50.00"}));
            EXPECT_EQ(e.rows(ID_ERG_NA_PROZ),
                      (Zeilen{" 16.49", "  6.63", "  9.86", "  8.24", "  8.24", "  7.53",
                              " 19.78", " 19.78", "", "", "", "", " 15.50", " 15.50", "", "",
                              "", "", "", "  8.24"}));
            EXPECT_EQ(e.rows(ID_ERG_NA_PREIS),
                      (Zeilen{" 1.31", "", "", " 0.75", "", "", "", "", "", "", "", "", "", "",
                              "", "", "", "", "", ""}));
            // (The file's key compares the number's bytes, so 601 comes first.)
            ASSERT_EQ(erg.anzPDekl, 2);
            EXPECT_EQ(erg.pDekl[0].nr, 601);
            EXPECT_EQ(erg.pDekl[1].nr, 202);
            EXPECT_STREQ(erg.pDekl[1].name, "NAMEN");
            EXPECT_EQ(e.text(ID_ERG_DICHTE), "1.03");
            EXPECT_TRUE(e.shown(ID_ERG_PREISFINDUNG));
            // The two groups of lists stay on one row.
            e.pick(ID_ERG_MENGE, 2);
            EXPECT_EQ(e.selection(ID_ERG_NAME), 2);
            EXPECT_EQ(e.selection(ID_ERG_ZELLE), 2);
            e.pick(ID_ERG_NA_PROZ, 3);
            EXPECT_EQ(e.selection(ID_ERG_NA), 3);
          });
  EXPECT_EQ(boxTexte(), Zeilen{});
  EXPECT_EQ(feldText(kunde.adKdNr), "4711");
}

TEST_F(Ergebnisse, DtJeHaGibtDieVerlangteMenge) {
  // The same recipe with a restriction that does not bind (its slack stays
  // in the basis at 500 - 120 = 380 kg): 8 dt/ha and 24 dt in all.
  // f = 8 / 6.066023 = 1.318823; KAS 392.89, KCl 263.76, DAP 143.35 kg/ha;
  // price 244.80 x f = 322.85 DM/ha, still 40.36 DM/dt; area 24 / 8 = 3 ha.
  rechnen(
      [&](Dialog& d) {
        grundrezept(*benutzer, d);
        restriktion(*benutzer, d, ID_RESN_NA, "K2O", "500", true);
        d.type(ID_RESN_GESAMT_DTHA, "8");
        d.type(ID_RESN_GESAMT_DT, "24,0");
      },
      [&](Dialog& e) {
        EXPECT_EQ(e.rows(ID_ERG_MENGE), (Zeilen{"  392.89", "  263.76", "  143.35"}));
        EXPECT_EQ(e.text(ID_ERG_GESAMT_DTHA), "8.00");
        EXPECT_EQ(e.text(ID_ERG_FLAECHE), "3.00");
        EXPECT_EQ(e.text(ID_ERG_GESAMT_DT), "24.00");
        EXPECT_EQ(e.text(ID_ERG_PREIS_HA), "322.85");
        EXPECT_EQ(e.text(ID_ERG_PREIS_DT), "40.36");
        EXPECT_EQ(e.rows(ID_ERG_NA_MENGE)[6], "   158.26");  // K2O 0.6 x 263.76
      });
  // The tableau was shown, not changed: its right-hand sides are the
  // solver's.
  EXPECT_EQ(boxTexte(), Zeilen{});
}

// The same blend scaled to 8 dt/ha with K2O at most 130 kg: 120 kg meet
// it, the 158.26 kg of 8 dt/ha do not. A box names the restriction with its
// value before the results open, and their caption says so; the figures
// are those of the blend as scaled.
TEST_F(Ergebnisse, DtJeHaUeberEinerHoechstgrenzeWirdGesagt) {
  rechnen(
      [&](Dialog& d) {
        grundrezept(*benutzer, d);
        restriktion(*benutzer, d, ID_RESN_NA, "K2O", "130", true);
        d.type(ID_RESN_GESAMT_DTHA, "8");
      },
      [&](Dialog& e) {
        ASSERT_EQ(boxen().size(), 1u);
        EXPECT_EQ(boxen()[0].caption, "Restriktion verletzt");
        EXPECT_EQ(boxen()[0].text,
                  "Die Menge von 8.00 dt/ha verletzt die Restriktionen:\n\n"
                  "K2O höchstens 130.00: 158.26");
        EXPECT_EQ(e.caption(), "Ergebnisse - Restriktion verletzt");
        EXPECT_EQ(e.text(ID_ERG_GESAMT_DTHA), "8.00");
        EXPECT_EQ(e.rows(ID_ERG_NA_MENGE)[6], "   158.26");
        EXPECT_TRUE(e.enabled(ID_ERG_PAPIERE));
      });
}

// A fertiliser's maximum and the "exakt" total are checked as well: the
// blend of 297.91 + 200 + 108.70 kg/ha (6.0661 dt/ha) scaled to 8 dt/ha
// has 108.70 x 8 / 6.0661 = 143.35 kg/ha DAP; one of N at least 10 per dt,
// "exakt" on a multiplier of 1, scaled to 5 dt/ha comes to 5.00 dt/ha.
TEST_F(Ergebnisse, DtJeHaUeberDuengerGrenzeOderExaktWirdGesagt) {
  const struct {
    const char* was;
    std::function<void(ScriptedUser&, Dialog&)> eingeben;
    const char* zeile;
  } faelle[] = {
      {"fertiliser at most",
       [](ScriptedUser& u, Dialog& d) {
         grundrezept(u, d);
         restriktion(u, d, ID_RESN_DUM, "DAP", "120", true);
         d.type(ID_RESN_GESAMT_DTHA, "8");
       },
       "DAP höchstens 120.00: 143.35"},
      {"exakt",
       [](ScriptedUser& u, Dialog& d) {
         restriktion(u, d, ID_RESN_NA, "N", "10");
         d.click(ID_RESN_EXAKT);
         d.type(ID_RESN_GESAMT_DTHA, "5");
       },
       "exakt 1.00 dt/ha: 5.00"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    qvwin::clearLogs();
    rechnen([&](Dialog& d) { f.eingeben(*benutzer, d); },
            [&](Dialog& e) {
              ASSERT_EQ(boxen().size(), 1u);
              EXPECT_EQ(boxen()[0].caption, "Restriktion verletzt");
              EXPECT_NE(boxen()[0].text.find(f.zeile), std::string::npos) << boxen()[0].text;
              EXPECT_EQ(e.caption(), "Ergebnisse - Restriktion verletzt");
            });
  }
}

// Unscaled, or scaled within its limits, the blend gets no such word.
TEST_F(Ergebnisse, DtJeHaInnerhalbDerGrenzenOhneHinweis) {
  for (const char* dtHa : {"", "8"}) {
    SCOPED_TRACE(dtHa);
    qvwin::clearLogs();
    rechnen(
        [&](Dialog& d) {
          grundrezept(*benutzer, d);
          restriktion(*benutzer, d, ID_RESN_NA, "K2O", "160", true);
          d.type(ID_RESN_GESAMT_DTHA, dtHa);
        },
        [&](Dialog& e) { EXPECT_EQ(e.caption(), "Ergebnisse"); });
    EXPECT_EQ(boxTexte(), Zeilen{});
  }
}

TEST_F(Ergebnisse, ZweiZellenTeilenImVerhaeltnisDerEichung) {
  // KAS also in cell 7, calibrated at 720 kg / (60 x 2) = 6.0 kg per
  // revolution against 2.0 in cell 1: 25 % and 75 % of 297.91 kg.
  {
    Datei zellen(QVDB_ZELLBEL);
    zeTyp sieben{7, {}};
    textInFeld(sieben.zeDumName, qvFixtures::kKas);
    ASSERT_EQ(zellen.aendern([](const zeTyp& z) { return z.zeNr == 7; }, sieben), 0);
    Datei eichung(QVDB_MI_EICH);
    eiTyp e{7, {}, 720, 2, 60};
    textInFeld(e.eiDumName, qvFixtures::kKas);
    ASSERT_EQ(eichung.einfuegen(e), 0);
  }
  rechnen([&](Dialog& d) { grundrezept(*benutzer, d); },
          [&](Dialog& e) {
            EXPECT_EQ(e.rows(ID_ERG_ZELLE), (Zeilen{"1", "3", "5", "7"}));
            EXPECT_EQ(e.rows(ID_ERG_NAME), (Zeilen{"KAS 27", "Kaliumchlorid", "DAP", "KAS 27"}));
            EXPECT_EQ(e.rows(ID_ERG_MENGE),
                      (Zeilen{"   74.48", "  200.00", "  108.70", "  223.43"}));
            // Both KAS cells run at the same speed.
            const Zeilen d = e.rows(ID_ERG_DREHZAHL);
            ASSERT_EQ(d.size(), 4u);
            EXPECT_EQ(d[0], d[3]);
            EXPECT_EQ(e.rows(ID_ERG_NA_MENGE)[0], "   100.00");
          });
}

TEST_F(Ergebnisse, AufteilenGibtEineZeileMehr) {
  // The sample data calibrate KAS in cell 0 at 120 kg / (60 x 2) = 1.0 kg
  // per revolution; here it runs at 4.0 against 2.0 in cell 1: the new
  // line takes two thirds of 297.91 kg.
  {
    Datei eichung(QVDB_MI_EICH);
    eiTyp e{0, {}, 480, 2, 60};
    textInFeld(e.eiDumName, qvFixtures::kKas);
    ASSERT_EQ(eichung.aendern(
                  [](const eiTyp& s) { return s.eiZeNr == 0 && feldText(s.eiDumName) == qvFixtures::kKas; },
                  e),
              0);
  }
  rechnen([&](Dialog& d) { grundrezept(*benutzer, d); },
          [&](Dialog& e) {
            benutzer->clearLog();
            e.pick(ID_ERG_NAME, 0);
            e.click(ID_ERG_AUFTEILEN);
            EXPECT_TRUE(benutzer->boxes().empty());
            EXPECT_EQ(e.rows(ID_ERG_ZELLE), (Zeilen{"1", "3", "5", "0"}));
            EXPECT_EQ(e.rows(ID_ERG_NAME), (Zeilen{"KAS 27", "Kaliumchlorid", "DAP", "KAS 27"}));
            EXPECT_EQ(e.rows(ID_ERG_MENGE),
                      (Zeilen{"   99.30", "  200.00", "  108.70", "  198.60"}));
            const Zeilen d = e.rows(ID_ERG_DREHZAHL);
            ASSERT_EQ(d.size(), 4u);
            EXPECT_EQ(d[0], d[3]);  // both KAS cells run at the same speed
            EXPECT_EQ(e.selection(ID_ERG_NAME), -1);
            // Nothing selected: nothing happens.
            e.click(ID_ERG_AUFTEILEN);
            EXPECT_EQ(e.count(ID_ERG_NAME), 4);
          });
}

// With the sample data as they are laid out, every fertiliser of a cell can
// be split over cell 0, without a box.
TEST_F(Ergebnisse, AufteilenMitDenBeispieldaten) {
  rechnen([&](Dialog& d) { grundrezept(*benutzer, d); },
          [&](Dialog& e) {
            benutzer->clearLog();
            e.pick(ID_ERG_NAME, 1);
            e.click(ID_ERG_AUFTEILEN);
            EXPECT_TRUE(benutzer->boxes().empty()) << benutzer->boxes()[0].text;
            EXPECT_EQ(e.rows(ID_ERG_ZELLE), (Zeilen{"1", "3", "5", "0"}));
            EXPECT_EQ(e.rows(ID_ERG_NAME),
                      (Zeilen{"KAS 27", "Kaliumchlorid", "DAP", "Kaliumchlorid"}));
            // 2.1 and 1.05 kg per revolution: two thirds and one third.
            EXPECT_EQ(e.rows(ID_ERG_MENGE),
                      (Zeilen{"  297.91", "  133.33", "  108.70", "   66.67"}));
          });
}

TEST_F(Ergebnisse, AufteilenOhneEichungFuerEineWeitereZelleMeldetNurDas) {
  // No calibration of cell 0: the message, and the stand-in is cell 1,
  // which the blend holds already, so no line is added.
  {
    Datei eichung(QVDB_MI_EICH);
    while (eichung.loeschen<eiTyp>([](const eiTyp& s) { return s.eiZeNr == 0; }) == 0) {
    }
  }
  rechnen([&](Dialog& d) { grundrezept(*benutzer, d); },
          [&](Dialog& e) {
            const Zeilen vorher[] = {e.rows(ID_ERG_ZELLE), e.rows(ID_ERG_MENGE),
                                     e.rows(ID_ERG_DREHZAHL)};
            benutzer->clearLog();
            e.pick(ID_ERG_NAME, 0);
            e.click(ID_ERG_AUFTEILEN);
            ASSERT_EQ(benutzer->boxes().size(), 1u);
            EXPECT_EQ(benutzer->boxes()[0].caption, "Daten Fehler");
            EXPECT_EQ(benutzer->boxes()[0].text,
                      "4 = Schlüssel nicht gefunden\n\nEs wurde keine Eichung gefunden !!!\n"
                      "Versuche Ersatz-Eichung zu finden !!!\n\nModul: mi_erg.c\nDatei: "
                      "dat\\mi_eich.btr\nMethode: lesenDrehzahl1");
            EXPECT_EQ(e.rows(ID_ERG_NAME), (Zeilen{"KAS 27", "Kaliumchlorid", "DAP"}));
            EXPECT_EQ(e.rows(ID_ERG_ZELLE), vorher[0]);
            EXPECT_EQ(e.rows(ID_ERG_MENGE), vorher[1]);
            EXPECT_EQ(e.rows(ID_ERG_DREHZAHL), vorher[2]);
            // A double-click on another list of the row tries the same.
            benutzer->clearLog();
            e.doubleClick(ID_ERG_DREHZAHL, 1);
            EXPECT_EQ(benutzer->boxes().size(), 1u);
            EXPECT_EQ(e.count(ID_ERG_NAME), 3);
            EXPECT_EQ(e.selection(ID_ERG_NAME), -1);
          });
}

TEST_F(Ergebnisse, ZeileOhneEichungZeigtNullUndMeldetSich) {
  // SSA in cell 7, with no calibration anywhere. The next name in the
  // calibration file ("Triple-Superphosphat") is no stand-in.
  {
    Datei zellen(QVDB_ZELLBEL);
    zeTyp sieben{7, {}};
    textInFeld(sieben.zeDumName, qvFixtures::kSsa);
    ASSERT_EQ(zellen.aendern([](const zeTyp& z) { return z.zeNr == 7; }, sieben), 0);
  }
  rechnen(
      [&](Dialog& d) {
        restriktion(*benutzer, d, ID_RESN_DUM, "SSA", "100");
        restriktion(*benutzer, d, ID_RESN_NA, "N", "100");
      },
      [&](Dialog& e) {
        const int ssa = zeileVon(e, ID_ERG_NAME, "SSA");
        ASSERT_GE(ssa, 0);
        EXPECT_EQ(e.row(ID_ERG_ZELLE, ssa), "7");
        EXPECT_EQ(e.row(ID_ERG_MENGE, ssa), "    0.00");
        EXPECT_EQ(e.row(ID_ERG_DREHZAHL, ssa), "    0");
        const int kas = zeileVon(e, ID_ERG_NAME, "KAS 27");
        ASSERT_GE(kas, 0);
        // (100 - 21) / 27 x 100 kg
        EXPECT_EQ(e.row(ID_ERG_MENGE, kas), "  292.59");
      });
  const auto b = boxen();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].caption, "Daten Fehler");
  EXPECT_EQ(b[0].text.rfind("4 = Schlüssel nicht gefunden\n\nEs wurde keine Eichung gefunden !!!", 0),
            0u);
  EXPECT_EQ(b[1].text,
            "4 = Schlüssel nicht gefunden\n\nEs wurde auch keine Ersatz-Eichung gefunden !!!\n\n"
            "Verwenden Sie das Düngemittel SSA\nbeim nächsten Mal nicht,\noder stellen Sie einen "
            "Eichwert bereit !!!\n\nModul: mi_erg.c\nDatei: dat\\mi_eich.btr\nMethode: "
            "lesenDrehzahl1");
}

TEST_F(Ergebnisse, OhneZellbelegungDieEichungDesDuengers) {
  // Only N: Harnstoff (46 % N at 48 DM/dt) is the cheapest, 217.39 kg/ha.
  // Its own calibration: 1000 kg / (800 U/min x 3 min) = 0.41667 kg per
  // revolution; the load 2.1739 / 0.41667 / 999 = 0.005223 beats the
  // throughput 2.1739 / 1000, so the cell runs at the maximum 999.
  rechnen(
      [&](Dialog& d) {
        d.click(ID_RESN_ZELLBELEGUNG);
        restriktion(*benutzer, d, ID_RESN_NA, "N", "100");
      },
      [&](Dialog& e) {
        EXPECT_EQ(e.rows(ID_ERG_NAME), Zeilen{"Harnstoff"});
        EXPECT_EQ(e.rows(ID_ERG_ZELLE), Zeilen{""});
        EXPECT_EQ(e.rows(ID_ERG_MENGE), Zeilen{"  217.39"});
        EXPECT_EQ(e.rows(ID_ERG_DREHZAHL), Zeilen{"  999"});
        EXPECT_EQ(e.text(ID_ERG_DURCHFLUSS), "416");
      });
  EXPECT_EQ(boxTexte(), Zeilen{});
}

TEST_F(Ergebnisse, OhneLoesungOeffnetDasErgebnisOhneBuchUndPapiere) {
  std::ofstream(root / "win.ini") << "[windows]\ndevice=Aufzeichnung,REC,NUL:\n";
  gdi::clearRecordedJobs();
  rechnen(
      [&](Dialog& d) {
        restriktion(*benutzer, d, ID_RESN_NA, "N", "100");
        restriktion(*benutzer, d, ID_RESN_DUM, "KAS 27", "0", true);
        restriktion(*benutzer, d, ID_RESN_DUM, "DAP", "0", true);
      },
      [&](Dialog& e) {
        ASSERT_FALSE(boxen().empty());
        EXPECT_EQ(boxen()[0].caption, "Keine Lösung Möglich");
        EXPECT_EQ(e.count(ID_ERG_NAME), e.count(ID_ERG_MENGE));
        EXPECT_EQ(e.count(ID_ERG_NAME), e.count(ID_ERG_DREHZAHL));
        EXPECT_EQ(e.caption(), "Ergebnisse - Keine Lösung Möglich");
        // No stored blend, split or price finding of it either.
        const int aus[] = {ID_ERG_SICHERN, ID_ERG_REZEPT, ID_ERG_DEKL, ID_ERG_PAPIERE,
                           ID_ERG_STANDARD, ID_ERG_AUFTEILEN, ID_ERG_PREISFINDUNG};
        for (int id : aus) EXPECT_FALSE(e.enabled(id)) << id;
        EXPECT_TRUE(e.enabled(ID_ERG_ENDE));
        // Nor through a command that reaches the dialog all the same.
        const std::size_t zeilen = e.rows(ID_ERG_NAME).size();
        if (zeilen > 0) e.pick(ID_ERG_NAME, 0);
        for (int id : aus) SendMessage(e.hwnd(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        // (A dialog of them opening would fail: no handler waits for it.)
        EXPECT_EQ(e.rows(ID_ERG_NAME).size(), zeilen);
      });
  EXPECT_TRUE(gdi::recordedJobs().empty());
  Datei mb(0, MB_DATEI, sizeof(mbTyp));
  EXPECT_TRUE(mb.alle<mbTyp>().empty());
}

// With "Matrix anzeigen" the results of every step of the solver are
// shown; only the final, solved blend can be kept or printed.
TEST_F(Ergebnisse, MitMatrixAnzeigenNurDasEndergebnisSichern) {
  std::ofstream(root / "win.ini") << "[windows]\ndevice=Aufzeichnung,REC,NUL:\n";
  gdi::clearRecordedJobs();
  const int behalten[] = {ID_ERG_SICHERN, ID_ERG_REZEPT, ID_ERG_DEKL, ID_ERG_PAPIERE,
                          ID_ERG_STANDARD};
  std::vector<bool> frei;
  ScriptedUser user;
  benutzer = &user;
  // Each opening of the matrix and of the results is worked the same way.
  // A step is followed by another opening; the final results are the last.
  std::function<void(Dialog&)> matrix = [&](Dialog& m) {
    if (siLaeuft()) user.onDialog(DLG_SIMPLEX_MATRIX, matrix);
    m.click(10122);
  };
  std::function<void(Dialog&)> ergebnis = [&](Dialog& e) {
    if (siLaeuft()) user.onDialog(DLG_ERGEBNISSE, ergebnis);
    bool alle = true;
    for (int id : behalten) alle = alle && e.enabled(id);
    frei.push_back(alle);
    if (siLaeuft()) {
      for (int id : behalten) EXPECT_FALSE(e.enabled(id)) << id;
      for (int id : behalten) SendMessage(e.hwnd(), WM_COMMAND, static_cast<WPARAM>(id), 0);
    }
    e.click(ID_ERG_ENDE);
  };
  user.onDialog(DLG_SIMPLEX_MATRIX, matrix);
  rezept(user, [&](Dialog& d) {
    d.pick(ID_AD_NAME, 0);
    grundrezept(user, d);
    siOptionen.MatrixDarstellen = 1;  // as "Optionen" sets it
    user.onDialog(DLG_ERGEBNISSE, ergebnis);
    d.click(ID_RESN_RECHNEN);
    d.click(ID_RESN_ENDE);
  });
  benutzer = nullptr;
  siOptionen.MatrixDarstellen = 0;
  ASSERT_GE(frei.size(), 2u);
  // Every step but the last is looked at only.
  EXPECT_TRUE(frei.back());
  EXPECT_EQ(std::count(frei.begin(), frei.end(), true), 1);
  EXPECT_TRUE(gdi::recordedJobs().empty());
  Datei mb(0, MB_DATEI, sizeof(mbTyp));
  EXPECT_TRUE(mb.alle<mbTyp>().empty());
}

TEST_F(Ergebnisse, MitLoesungSindBuchUndPapiereDa) {
  rechnen([&](Dialog& d) { grundrezept(*benutzer, d); },
          [&](Dialog& e) {
            EXPECT_EQ(e.caption(), "Ergebnisse");
            for (int id : {ID_ERG_SICHERN, ID_ERG_REZEPT, ID_ERG_DEKL, ID_ERG_PAPIERE})
              EXPECT_TRUE(e.enabled(id)) << id;
          });
}

TEST_F(Ergebnisse, TeilsWasserloeslichesPhosphat) {
  kornatOeffne(hWndMain, QVDB_KOMPNNTN);
  Datei duenger(QVDB_DUENGEMI);
  std::map<std::string, dumRecordTyp> d;
  for (const dumRecordTyp& r : duenger.alle<dumRecordTyp>()) d[feldText(r.dumName)] = r;
  // TSP: 46 % P2O5, of which 42 % water-soluble; KAS has no phosphate.
  EXPECT_TRUE(pruefenTeilsWasserloeslich(hWndMain, d["Triple-Superphosphat"]));
  EXPECT_FALSE(pruefenTeilsWasserloeslich(hWndMain, d["KAS 27"]));
  dumRecordTyp ganz = d["Triple-Superphosphat"];
  ganz.dumNa[0].dumKomp[1].kompAnt = ganz.dumNa[0].naAnt;
  EXPECT_FALSE(pruefenTeilsWasserloeslich(hWndMain, ganz));
}

// The dialog on a tableau written by hand: the rows that are no fertiliser
// and the basis values within the zero band give no line.
TEST_F(Ergebnisse, NurDuengerZeilenAusserhalbDesNullbandes) {
  si = simplexInfoTyp{};
  si.anzDum = 2;
  si.anzNB = 4;
  si.anzZe = 5;
  si.anzSp = 7;
  allocSimplex(0);
  const struct {
    const char* name;
    double rhs;
  } zeilen[] = {{"", -71.0}, {"KAS 27", 2.0}, {"DAP", 1e-14}, {"N_N_NB", 5.0}, {"Kieserit", -1e-13}};
  for (int r = 0; r < 5; ++r) {
    siSchreibenZeilenHeader(r, zeilen[r].name);
    wert = zeilen[r].rhs;
    siSchreibenMatrix(r, 0);
  }
  kornatOeffne(hWndMain, QVDB_DUENGEMI);
  kornatOeffne(hWndMain, QVDB_KOMPNNTN);
  kornatOeffne(hWndMain, QVDB_NAHRSTFF);
  ScriptedUser user;
  user.onDialog(DLG_ERGEBNISSE, [](Dialog& e) {
    EXPECT_EQ(e.rows(ID_ERG_NAME), Zeilen{"KAS 27"});
    EXPECT_EQ(e.rows(ID_ERG_MENGE), Zeilen{"  200.00"});
    EXPECT_EQ(e.text(ID_ERG_PREIS_HA), "71.00");
    EXPECT_EQ(e.text(ID_ERG_GESAMT_DTHA), "2.00");
    e.click(ID_ERG_HILFE);
    e.click(ID_ERG_ENDE);
  });
  si.ha = 1;
  aufrufMI_ERG(hWndMain);
  freeSimplex(0);
  ASSERT_FALSE(user.helps().empty());
  EXPECT_EQ(user.helps().back().key, "Ergebnisse");
}

// The sample phosphate rules of the NPK and NP types can be met: a blend
// of 5.2 % phosphate from triple superphosphate holds 5.1 % neutral-
// ammonium-citrate soluble and 4.7 % water-soluble phosphate.
TEST_F(Ergebnisse, DieBeispielregelnDerPhosphateSindErfuellbar) {
  Datei datei(QVDB_DEKLP);
  const auto regeln = datei.alle<deklPTyp>();
  ASSERT_EQ(regeln.size(), 2u);
  for (const deklPTyp& r : regeln) {
    EXPECT_EQ(pDeklErfuellt(0, r, blend(5.1, 4.7, {"Monocalciumphosphat"})), 0) << r.nr;
    EXPECT_EQ(pDeklErfuellt(0, r, blend(4.9, 4.5, {"Monocalciumphosphat"})), 1) << r.nr;
    EXPECT_EQ(pDeklErfuellt(0, r, blend(5.1, 1.9, {"Monocalciumphosphat"})), 1) << r.nr;
    // Phosphate of DAP beside it: not met, and no box.
    EXPECT_EQ(pDeklErfuellt(0, r, blend(9.0, 8.0, {"Monocalciumphosphat", "sonstige"})), 1)
        << r.nr;
  }
  EXPECT_EQ(boxTexte(), Zeilen{});
}

}  // namespace
}  // namespace rezepttest
