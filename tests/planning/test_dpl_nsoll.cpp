// The nitrogen target and its doses through the plain calculation, on master
// data held in memory.
#include "planning/dpl_kontext.h"
#include "planning/dpl_nsoll.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

nbeAufteilungTyp zeile(std::int16_t bis, float fMax = 0, float fMin = 0, float fB1 = 0,
                       std::int16_t zus = 0, float teil = 0, float g2FB1 = 0,
                       std::int16_t g2Zus = 0) {
  nbeAufteilungTyp a{};
  a.nbeBis = bis;
  a.nbeG1FMax = fMax;
  a.nbeG1FMin = fMin;
  a.nbeG1FB1 = fB1;
  a.nbeG1Zuschlag = zus;
  a.nbeG1FTeilgabe1 = teil;
  a.nbeG2FB1 = g2FB1;
  a.nbeG2Zuschlag = g2Zus;
  return a;
}

// The master data of the worked N sample.
struct Daten {
  nsoRecordTyp nso{};
  nzsRecordTyp nzs{};
  nbeRecordTyp nbe{};
  nzvRecordTyp nzv{};
  wdRecordTyp rg{};
  nzwRecordTyp nzw{};
  bool nbeDa = true;
  std::vector<std::string> boxen;

  Daten() {
    textInFeld(nso.nsoFaKey, "WW");
    nsoSollTyp& s = nso.nsoGeb[0].nsoSor[0].nsoBod[0];
    s.soll[0] = 190, s.soll[1] = 40, s.min[0] = 40, s.min[1] = 20, s.max[0] = 100, s.max[1] = 60;
    textInFeld(nzs.nzsFaKey, "WW");
    nzs.nzsErtrag[0] = {60, {-20, 0}};
    nzs.nzsErtrag[1] = {80, {0, 0}};
    nzs.nzsErtrag[2] = {100, {20, 10}};
    nzs.nzsZwischenfrucht[0] = {{-20, 0}};
    nzs.nzsZwischenfrucht[1] = {{-5, -2}};
    nzs.nzsBestand[0] = {{15, 5}};
    nzs.nzsBestand[1] = {{-15, -5}};
    nzs.nzsDirektsaat = {{10, 0}};
    nzs.nzsBoden[0] = {{-30, -10}};
    nzs.nzsBoden[1] = {{-40, -20}};
    textInFeld(nzv.nzvVfFaKey, "ZR");
    textInFeld(nzv.nzvFaKey, "WW");
    nzv.nzvGabeOB[0] = -10;
    nzv.nzvGabeMB[0] = 5;
    nzv.nzvGabeMB[1] = 3;
    textInFeld(rg.wdAbk, "RG");
    rg.wdTs = 8;
    rg.wdN = {4.0f, 0.5f};
    textInFeld(nzw.nzwFaKey, "WW");
    textInFeld(nzw.nzwWdAbk, "RG");
    nzw.nzwWdMonat[8].nzwWdVNProbenahme[1] = {{15, 10}};  // September, after sampling
    nzw.nzwWdMonat[7].nzwWdVNProbenahme[0] = {{40, 0}};   // August, before
    nzw.nzwWdMonat[7].nzwWdVNProbenahme[1] = {{20, 0}};   // August, after
    textInFeld(nbe.nbeFaKey, "WW");
    nbeAufteilungTyp* a = nbe.nbeBoden[0].nbeAufteilung;
    a[0] = zeile(50, 0, 0, 0, 1);
    a[1] = zeile(100, 0, 0, 0, 2);
    a[2] = zeile(150, 0.5f, 0.5f, 0.3f, 0, 0.6f, 0.2f, -10);
    a[3] = zeile(0);
    nbe.nbeG3[0] = {70, 0};
    nbe.nbeG3[1] = {90, 30};
    nbe.nbeG3[2] = {0, 0};
    textInFeld(nbe.nbeBezG1a, "1. Gabe");
    textInFeld(nbe.nbeBezG1b, "1. Gabe (2. Teil)");
    textInFeld(nbe.nbeBezG2, "2. Gabe");
    textInFeld(nbe.nbeBezG3, "Spätgabe");
  }

  static bool hat(const keyListTyp& l, const char* k) {
    return keyListEnthaelt(l.data(), KEYLIST_LEN, k);
  }
  nQuellenTyp quellen() {
    nQuellenTyp q;
    q.hoch = [](keyListTyp& l) {
      if (hat(l, "WW")) einfuegenInKeyList(0, l.data(), "GETR", KEYLIST_LEN);
    };
    q.nsoll = [this](const keyListTyp& l) -> std::optional<nsoRecordTyp> {
      if (!hat(l, "WW")) return std::nullopt;
      return nso;
    };
    q.zuschlaege = [this](const keyListTyp& l) -> std::optional<nzsRecordTyp> {
      if (!hat(l, "WW")) return std::nullopt;
      return nzs;
    };
    q.bedarf = [this](const keyListTyp& l) -> std::optional<nbeRecordTyp> {
      if (!nbeDa || !hat(l, "WW")) return std::nullopt;
      return nbe;
    };
    q.vorfrucht = [this](const keyListTyp& fa, const keyListTyp& vf) -> std::optional<nzvRecordTyp> {
      if (!hat(fa, "WW") || !hat(vf, "ZR")) return std::nullopt;
      return nzv;
    };
    q.duenger = [this](const std::string& abk) -> std::optional<wdRecordTyp> {
      if (abk != "RG") return std::nullopt;
      return rg;
    };
    q.duengerN = [this](const keyListTyp& fa, const std::string& abk) -> std::optional<nzwRecordTyp> {
      if (!hat(fa, "WW") || abk != "RG") return std::nullopt;
      return nzw;
    };
    q.melden = [this](const std::string& t) { boxen.push_back(t); };
    return q;
  }
};

dplWdTyp wdZeile(const char* key, float menge, float ts, std::int16_t mon) {
  dplWdTyp w{};
  textInFeld(w.wdKey, key);
  w.wdMenge = menge;
  w.wdTs = ts;
  w.wdMonI = mon;
  return w;
}

nEingabeTyp eingabe() {
  nEingabeTyp e;
  einfuegenInKeyList(0, e.keyListFa.data(), "WW", KEYLIST_LEN);
  einfuegenInKeyList(0, e.keyListVf.data(), "ZR", KEYLIST_LEN);
  e.zfTypI = 0;
  e.ertrag = 85;
  e.nmin = 30;
  e.wd[0] = wdZeile("RG", 20, 6, 9);
  return e;
}

TEST(NSoll, AbgeleitetesBeispiel) {
  Daten d;
  const nErgebnisTyp r = nSollBerechnen(eingabe(), d.quellen());
  EXPECT_EQ(r.zusWd[0], -9);
  EXPECT_EQ(r.zusWd[1], -6);
  EXPECT_EQ(r.zusErtrag[0], 20);
  EXPECT_EQ(r.zusErtrag[1], 10);
  EXPECT_EQ(r.zusZf[0], -20);
  EXPECT_EQ(r.zusVf[0], -10);
  EXPECT_EQ(r.zuschlag[0], -19);
  EXPECT_EQ(r.zuschlag[1], 4);
  EXPECT_EQ(r.b[0], 141);
  EXPECT_EQ(r.b[1], 44);
  EXPECT_EQ(r.zeile, 2);
  EXPECT_EQ(r.g1, 112);
  EXPECT_EQ(r.g2, 60);  // 62 capped by the maximum 60
  EXPECT_EQ(r.g1Teil[1], 44);
  EXPECT_EQ(r.g1Teil[0], 67);
  EXPECT_EQ(r.g3, 30);
  nEmpfehlungTyp e[5]{};
  e[0].nr = 3;
  textInFeld(e[0].name, "2. Gabe");
  e[0].wert = 99;
  nEmpfehlungOhneDialog(r, e);
  const int erwartet[5] = {0, 67, 44, 60, 30};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(e[i].wert, erwartet[i]) << i;
  // The silent run keeps row 0's nr and name.
  EXPECT_EQ(e[0].nr, 3);
  EXPECT_STREQ(e[0].name, "2. Gabe");
  EXPECT_STREQ(e[4].name, "Spätgabe");
  EXPECT_TRUE(d.boxen.empty());
}

// The accounting row for B1, set through the measured N-min (B1 = 171 - nmin
// with the sample's supplements).
TEST(NSoll, ZeileDerAufteilungAnUndZwischenDenGrenzen) {
  struct Fall {
    int nmin;
    int b1, zeile;
    std::int16_t bis5 = 0;  // row 3..5 bounds filled when not 0
  } faelle[] = {
      {131, 40, 0},    // B1 at the minimum: row 0
      {250, -79, 0},   // negative B1: row 0
      {126, 45, 1},    // above the minimum, below row 0's bound: row 1
      {71, 100, 1},    // at a bound
      {70, 101, 2},    // just above it
      {-29, 200, 2},   // row 3 has bound 0: the row before
      {-29, 200, 5, 180},  // above every bound: row 5
  };
  for (const Fall& f : faelle) {
    Daten d;
    if (f.bis5 != 0)
      for (int i = 3; i < 6; ++i) d.nbe.nbeBoden[0].nbeAufteilung[i] = zeile(static_cast<std::int16_t>(f.bis5 - 10 + i));
    nEingabeTyp e = eingabe();
    e.nmin = static_cast<std::int16_t>(f.nmin);
    const nErgebnisTyp r = nSollBerechnen(e, d.quellen());
    EXPECT_EQ(r.b[0], f.b1) << f.nmin;
    EXPECT_EQ(r.zeile, f.zeile) << f.nmin;
  }
}

// The late dressing's row by the yield: the first whose bound reaches it; a
// yield beyond the table's last row (a bound of 0 ends it) takes that row.
TEST(NSoll, SpaetgabeNachDemErtrag) {
  struct Fall {
    std::int16_t ertrag, g3;
  } faelle[] = {
      {60, 0},   // below the first bound
      {70, 0},   // at it
      {71, 30},  // the next row
      {90, 30},  // at its bound
      {95, 30},  // beyond the last row of the table
  };
  for (const Fall& f : faelle) {
    Daten d;
    d.nbe.nbeG3[0] = {70, 0};
    d.nbe.nbeG3[1] = {90, 30};
    d.nbe.nbeG3[2] = {0, 80};  // ends the table: its dressing is never taken
    nEingabeTyp e = eingabe();
    e.ertrag = f.ertrag;
    EXPECT_EQ(nSollBerechnen(e, d.quellen()).g3, f.g3) << f.ertrag;
  }
}

// No previous crop named: no previous-crop supplement, even where a lookup
// without a key would find a record.
TEST(NSoll, OhneVorfruchtKeinZuschlag) {
  Daten d;
  nQuellenTyp q = d.quellen();
  q.vorfrucht = [&d](const keyListTyp&, const keyListTyp&) -> std::optional<nzvRecordTyp> {
    return d.nzv;
  };
  nEingabeTyp e = eingabe();
  e.keyListVf = keyListTyp{};
  const nErgebnisTyp r = nSollBerechnen(e, q);
  EXPECT_EQ(r.zusVf[0], 0);
  EXPECT_EQ(r.zusVf[1], 0);
  EXPECT_EQ(r.b[0], 151);  // the sample's 141 without its -10
}

// Each supplement on its own, from the sample's inputs.
TEST(NSoll, ZuschlaegeAlsTabelle) {
  struct Fall {
    const char* name;
    void (*setzen)(nEingabeTyp&);
    std::int16_t nrPaar;  // 0 yield, 1 stand, 2 catch crop, 3 sowing, 4 soil, 5 previous crop
    std::int16_t z1, z2;
  } faelle[] = {
      {"Ertrag an der Grenze", [](nEingabeTyp& e) { e.ertrag = 80; }, 0, 0, 0},
      {"Ertrag unter der ersten", [](nEingabeTyp& e) { e.ertrag = 10; }, 0, -20, 0},
      {"Ertrag über allen", [](nEingabeTyp& e) { e.ertrag = 500; }, 0, 0, 0},  // row 3 bound 0
      {"Bestand schwach", [](nEingabeTyp& e) { e.nrBestand = 0; }, 1, 15, 5},
      {"Bestand stark", [](nEingabeTyp& e) { e.nrBestand = 1; }, 1, -15, -5},
      {"Bestand normal", [](nEingabeTyp& e) { e.nrBestand = -1; }, 1, 0, 0},
      {"Zwischenfrucht Nichtlegum.", [](nEingabeTyp& e) { e.zfTypI = 1; }, 2, -5, -2},
      {"keine Zwischenfrucht", [](nEingabeTyp& e) { e.zfTypI = -1; }, 2, 0, 0},
      {"Direktsaat", [](nEingabeTyp& e) { e.direktsaat = 1; }, 3, 10, 0},
      {"humos", [](nEingabeTyp& e) { e.nrBodTyp = 0; }, 4, -30, -10},
      {"anmoorig", [](nEingabeTyp& e) { e.nrBodTyp = 1; }, 4, -40, -20},
      {"Vorfrucht mit Bergung", [](nEingabeTyp& e) { e.blattBerg = 1; }, 5, 5, 3},
      {"keine Vorfrucht", [](nEingabeTyp& e) { keyListLeeren(e.keyListVf.data(), KEYLIST_LEN); }, 5, 0, 0},
  };
  for (const Fall& f : faelle) {
    Daten d;
    nEingabeTyp e = eingabe();
    f.setzen(e);
    const nErgebnisTyp r = nSollBerechnen(e, d.quellen());
    const std::int16_t* paare[] = {r.zusErtrag, r.zusBestand, r.zusZf, r.zusDirektSaat, r.zusBoden, r.zusVf};
    EXPECT_EQ(paare[f.nrPaar][0], f.z1) << f.name;
    EXPECT_EQ(paare[f.nrPaar][1], f.z2) << f.name;
    const int summe = r.zusErtrag[0] + r.zusBestand[0] + r.zusZf[0] + r.zusDirektSaat[0] +
                      r.zusBoden[0] + r.zusVf[0] + r.zusWd[0];
    EXPECT_EQ(r.zuschlag[0], summe) << f.name;
  }
}

// Manure before or after the sampling, the end of the rows, and rows that
// cannot be used.
TEST(NSoll, WirtschaftsduengerRegeln) {
  struct Fall {
    const char* name;
    std::int16_t probeMonat;
    std::vector<dplWdTyp> zeilen;
    std::int16_t z1, z2;
    int boxen;
  } faelle[] = {
      {"August, Probe im März: vor der Probe", 3, {wdZeile("RG", 20, 6, 8)}, -24, 0, 0},
      {"August ohne Probemonat: nach der Probe", N_OHNE_MONAT, {wdZeile("RG", 20, 6, 8)}, -12, 0, 0},
      {"August, Probe im Oktober (-4 < -2)", 10, {wdZeile("RG", 20, 6, 8)}, -24, 0, 0},
      {"September, Probe im August (-3 > -4)", 8, {wdZeile("RG", 20, 6, 9)}, -9, -6, 0},
      {"kein Dünger", N_OHNE_MONAT, {}, 0, 0, 0},
      {"Menge 0 beendet die Zeilen", N_OHNE_MONAT, {wdZeile("RG", 0, 6, 9), wdZeile("RG", 20, 6, 9)}, 0, 0, 0},
      {"eigene TS 0: die des Düngers", N_OHNE_MONAT, {wdZeile("RG", 20, -1, 9)}, -12, -8, 0},
      {"unbekannter Dünger, dann ein bekannter", N_OHNE_MONAT,
       {wdZeile("XX", 20, 6, 9), wdZeile("", 20, 6, 9), wdZeile("RG", 20, 6, 9)}, -9, -6, 0},
      {"Monat 0", N_OHNE_MONAT, {wdZeile("RG", 20, 6, 0), wdZeile("RG", 20, 6, 9)}, -9, -6, 1},
      {"Monat 13", N_OHNE_MONAT, {wdZeile("RG", 20, 6, 13)}, 0, 0, 1},
      {"Menge 12,5 zählt als 12", N_OHNE_MONAT, {wdZeile("RG", 12.5f, 6, 9)}, -5, -3, 0},
  };
  for (const Fall& f : faelle) {
    Daten d;
    nEingabeTyp e = eingabe();
    e.nMinPNahmeMonat = f.probeMonat;
    for (dplWdTyp& w : e.wd) w = dplWdTyp{};
    for (std::size_t i = 0; i < f.zeilen.size(); ++i) e.wd[i] = f.zeilen[i];
    const nErgebnisTyp r = nSollBerechnen(e, d.quellen());
    EXPECT_EQ(r.zusWd[0], f.z1) << f.name;
    EXPECT_EQ(r.zusWd[1], f.z2) << f.name;
    EXPECT_EQ(static_cast<int>(d.boxen.size()), f.boxen) << f.name;
  }
  // A manure with no dry matter in its record: no credit, and a box.
  Daten d;
  d.rg.wdTs = 0;
  const nErgebnisTyp r = nSollBerechnen(eingabe(), d.quellen());
  EXPECT_EQ(r.zusWd[0], 0);
  ASSERT_EQ(d.boxen.size(), 1u);
  EXPECT_NE(d.boxen[0].find("RG"), std::string::npos);
}

TEST(NSoll, OhneBilanzSatzUndGabenGrenzen) {
  Daten d;
  d.nbeDa = false;
  nErgebnisTyp r = nSollBerechnen(eingabe(), d.quellen());
  EXPECT_EQ(r.g1, 0);
  EXPECT_EQ(r.g2, 44);  // B2, within 20..60
  EXPECT_EQ(r.g3, 0);
  // G2 below the minimum is raised to it, even when the table gives 0.
  Daten k;
  k.nso.nsoGeb[0].nsoSor[0].nsoBod[0].soll[1] = -100;
  r = nSollBerechnen(eingabe(), k.quellen());
  EXPECT_EQ(r.g2, 20);
  // Late dressing above all five yields: row 4.
  Daten s;
  for (int i = 0; i < 5; ++i) s.nbe.nbeG3[i] = {static_cast<std::int16_t>(10 + i), static_cast<std::int16_t>(i * 10)};
  r = nSollBerechnen(eingabe(), s.quellen());
  EXPECT_EQ(r.g3, 40);
}

// The products with the table's factors in single precision: 0.7f x 100 is
// 70 (in double precision 69.99999881, truncated 69); the split of 100 at
// 0.6 gives 60 and 39 in both.
TEST(NSoll, EinfacheGenauigkeitFestgelegt) {
  Daten d;
  nbeAufteilungTyp& a = d.nbe.nbeBoden[0].nbeAufteilung[1];
  a = zeile(200, 0, 0, 0.7f, 0, 0.6f);
  d.nbe.nbeBoden[0].nbeAufteilung[2] = zeile(0);
  nEingabeTyp e = eingabe();
  e.nmin = 71;  // B1 = 100
  const nErgebnisTyp r = nSollBerechnen(e, d.quellen());
  ASSERT_EQ(r.b[0], 100);
  ASSERT_EQ(r.zeile, 1);
  EXPECT_EQ(r.g1, 70);
  EXPECT_EQ(static_cast<int>(0.7f * 100.0), 69);  // what double precision would give
  EXPECT_EQ(r.g1Teil[0], 42);
  Daten t;
  t.nbe.nbeBoden[0].nbeAufteilung[1] = zeile(200, 0, 0, 0, 100, 0.6f);
  t.nbe.nbeBoden[0].nbeAufteilung[2] = zeile(0);
  const nErgebnisTyp s = nSollBerechnen(e, t.quellen());
  ASSERT_EQ(s.g1, 100);
  EXPECT_EQ(s.g1Teil[0], 60);
  EXPECT_EQ(s.g1Teil[1], 39);
}

// The nitrogen inputs prepared from a plan.
TEST(NSoll, EingabenAusDemPlan) {
  planungKontextTyp k;
  dplTyp& d = k.dpl;
  d.dplAnzFa = 4;
  d.dplNrHf = 2;
  const char* keys[4] = {"ZR", "ERBSE", "WW", "RAPS"};
  for (int i = 0; i < 4; ++i) {
    textInFeld(d.dplFrucht[i].dplFaKey, keys[i]);
    d.dplFrucht[i].dplFaHaupt = i == 1 ? 0 : 1;
    d.dplFrucht[i].dplFaErtrag = static_cast<std::int16_t>(80 + i);
  }
  d.dplFrucht[0].dplFaAbgefahren2 = 1;  // straw of the previous crop removed
  d.dplFrucht[2].dplFaAbgefahren2 = 0;
  textInFeld(d.dplWd[0].wdKey, "RG");
  d.dplWd[0].wdMenge = 20;
  textInFeld(d.dplWd[0].wdMon, "Sep.");
  textInFeld(d.dplWd[1].wdKey, "RG");
  d.dplWd[1].wdMenge = 10;
  textInFeld(d.dplWd[1].wdMon, "Sept");
  k.nIn.nMinPNahmeMonat = 3;
  k.nIn.zusZuschlag[0] = 9;
  fuellenNStrukturen(k, [](const char* key) { return std::strcmp(key, "ERBSE") == 0; });
  const nEingabeTyp& n = k.nIn;
  EXPECT_EQ(keyText(n.keyListFa[0]), "WW");
  EXPECT_EQ(keyText(n.keyListVf[0]), "ZR");
  EXPECT_EQ(k.nrVf, 0);
  EXPECT_EQ(k.nrZf, 1);
  EXPECT_EQ(n.zfTypI, 0);
  EXPECT_EQ(n.ertrag, 82);
  EXPECT_EQ(n.blattBerg, 1);  // from the previous crop's row
  EXPECT_EQ(n.nMinPNahmeMonat, N_OHNE_MONAT);
  EXPECT_EQ(n.nmin, 30);
  EXPECT_EQ(n.zusZuschlag[0], 0);
  EXPECT_EQ(n.wd[0].wdMonI, 9);
  EXPECT_EQ(n.wd[1].wdMonI, -1);
  // The crop to fertilise first in the rotation: no previous crop.
  d.dplNrHf = 0;
  fuellenNStrukturen(k, nullptr);
  EXPECT_EQ(k.nrVf, -1);
  EXPECT_EQ(k.nrZf, -1);
  EXPECT_EQ(k.nIn.keyListVf[0].key[0], '\0');
  EXPECT_EQ(k.nIn.blattBerg, 0);
  EXPECT_EQ(k.nIn.zfTypI, -1);
}

}  // namespace
