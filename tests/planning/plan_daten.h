// A small set of planning master data for the dialog and print tests:
// four crops with names, data and hierarchy, content classes, a soil with
// lime rows, two manures, and the nitrogen tables of winter wheat. The
// figures are those of the worked samples of the demand and the nitrogen
// target.
#pragma once
#include "tests/planning/planning_umgebung.h"

#include <functional>

#pragma GCC visibility push(hidden)

namespace plantest {

// Fills the planning files with one small, fixed set of master data, handed record by record to a
// callback so that the writer can differ. PlanDaten is such a writer: its SetUp lets Umgebung open
// the files, adds the nutrient rows, passes planStammdaten an insert into the open files and then
// closes them. Tests built on it therefore start with filled but closed files. The dialog tests
// compare results worked out from these figures, so a changed value shifts their expectations.
inline faEntzugTyp e(float a, float b, float c) { return {a, b, c}; }

// Writes the records through `ein` (file code, record, length).
using planEinfuegenFn = std::function<void(std::int16_t, const void*, std::uint16_t)>;
inline void planStammdaten(const planEinfuegenFn& ein) {
  auto name = [&](const char* key, const char* n) {
    fnRecordTyp r{};
    textInFeld(r.faKey, key);
    textInFeld(r.faName, n);
    ein(QVDB_FNAME, &r, sizeof r);
  };
  auto kante = [&](const char* oben, const char* unten) {
    fhRecordTyp r{};
    textInFeld(r.faKey, oben);
    textInFeld(r.faUnterKey, unten);
    ein(QVDB_FHIER, &r, sizeof r);
  };
  // Hands the record back unwritten, so the caller adds uptake and yield and inserts it itself.
  // faAnz is set because the crop lists leave out a crop whose count is 0.
  auto frucht = [](const char* key, const char* gruppe = "Ackerbau") {
    faRecordTyp r{};
    textInFeld(r.faKey, key);
    textInFeld(r.faGruppe, gruppe);
    textInFeld(r.faEinh, "dt");
    r.faAnz = 1;
    return r;
  };
  // Four bounds part the contents into five classes, each with a factor and a supplement. A P2O5
  // content of 8 lies between 5 and 10 and takes the second pair: 600 dt of beet at 0.18 need 108,
  // and 108 x 1.2 + 15 = 144.6.
  auto klasse = [&](const char* ns, std::array<float, 4> g, std::array<float, 5> f,
                    std::array<float, 5> z) {
    gkRecordTyp r{};
    r.gkNutzung = 'A';
    r.gkBodTyp = 'M';
    textInFeld(r.gkNS, ns);
    for (int i = 0; i < 4; ++i) r.gkAbgrenzung[i] = g[i];
    for (int i = 0; i < 5; ++i) r.gkFaktor[i] = f[i], r.gkZuschlag[i] = z[i];
    ein(QVDB_GEHKL, &r, sizeof r);
  };
  auto kalkZeile = [&](const char* boden, float ph, std::int16_t g, std::int16_t a) {
    cbRecordTyp r{};
    textInFeld(r.cbBa, boden);
    r.cbPh = ph;
    r.cbG = g;
    r.cbA = a;
    ein(QVDB_CBED, &r, sizeof r);
  };
  name("WW", "Winterweizen");
  name("ZR", "Zuckerrüben");
  name("SENF", "Senf");
  name("ERBSE", "Erbsen");
  name("LEG", "Leguminosen");
  kante("LEG", "ERBSE");
  faRecordTyp ww = frucht("WW");
  ww.faN = e(2.5f, 1.8f, 0.5f), ww.faP = e(1.1f, 0.8f, 0.3f), ww.faK = e(1.9f, 0.6f, 1.3f),
  ww.faMg = e(0.3f, 0.2f, 0.1f);
  ww.faErtrag = 80;
  ww.faAbfuhr1 = 1;
  ein(QVDB_FRUCHTAR, &ww, sizeof ww);
  faRecordTyp zr = frucht("ZR");
  zr.faN = e(0.4f, 0.18f, 0.22f), zr.faP = e(0.18f, 0.1f, 0.08f), zr.faK = e(0.6f, 0.25f, 0.35f),
  zr.faMg = e(0.1f, 0.06f, 0.04f);
  zr.faErtrag = 600;
  zr.faAbfuhr1 = 1;
  ein(QVDB_FRUCHTAR, &zr, sizeof zr);
  faRecordTyp senf = frucht("SENF", "Zwischenf.");
  senf.faN = e(3, 0, 0), senf.faP = e(1, 0, 0), senf.faK = e(4, 0, 0), senf.faMg = e(0.5f, 0, 0);
  senf.faZwf = 1;
  senf.faErtrag = 20;
  ein(QVDB_FRUCHTAR, &senf, sizeof senf);
  faRecordTyp erbse = frucht("ERBSE", "Zwischenf.");
  erbse.faZwf = 1;
  erbse.faErtrag = 25;
  ein(QVDB_FRUCHTAR, &erbse, sizeof erbse);

  klasse("P2O5", {5, 10, 15, 25}, {1.5f, 1.2f, 1.0f, 0.5f, 0}, {30, 15, 0, 0, 0});
  klasse("K2O", {5, 10, 15, 25}, {1.4f, 1.2f, 1.0f, 0.6f, 0}, {40, 20, 0, 0, 0});
  baRecordTyp ba{};
  textInFeld(ba.baKey, "LS");
  textInFeld(ba.baName, "lehmiger Sand");
  textInFeld(ba.baTyp, "mittel");
  ba.baPhA = 6.2f, ba.baCMaxA = 30, ba.baCErhA = 8;
  ein(QVDB_BODART, &ba, sizeof ba);
  kalkZeile("LS", 5.5f, 20, 30);
  kalkZeile("LS", 6.0f, 10, 15);

  wdRecordTyp rg{};
  textInFeld(rg.wdAbk, "RG");
  textInFeld(rg.wdName, "Rindergülle");
  rg.wdTs = 8;
  rg.wdN = {4.0f, 0.5f}, rg.wdP = {1.8f, 1}, rg.wdK = {5, 1}, rg.wdMg = {1, 1};
  rg.wdGabe = 25;
  ein(QVDB_WIDUE, &rg, sizeof rg);

  nsoRecordTyp nso{};
  textInFeld(nso.nsoFaKey, "WW");
  // In the dialog sample 190 becomes 141: less 30 for N-MIN, 10 for the beet before and 9 for the
  // manure, while yield and catch crop add up to nothing.
  nsoSollTyp& s = nso.nsoGeb[0].nsoSor[0].nsoBod[0];
  s.soll[0] = 190, s.soll[1] = 40, s.min[0] = 40, s.min[1] = 20, s.max[0] = 100, s.max[1] = 60;
  ein(QVDB_NSOLL, &nso, sizeof nso);
  nzsRecordTyp nzs{};
  textInFeld(nzs.nzsFaKey, "WW");
  nzs.nzsErtrag[0] = {60, {-20, 0}};
  nzs.nzsErtrag[1] = {80, {0, 0}};
  nzs.nzsErtrag[2] = {100, {20, 10}};
  nzs.nzsZwischenfrucht[0] = {{-20, 0}};
  ein(QVDB_RX_NZUSC, &nzs, sizeof nzs);
  nzvRecordTyp nzv{};
  textInFeld(nzv.nzvVfFaKey, "ZR");
  textInFeld(nzv.nzvFaKey, "WW");
  nzv.nzvGabeOB[0] = -10;
  ein(QVDB_RX_NZUVF, &nzv, sizeof nzv);
  nzwRecordTyp nzw{};
  textInFeld(nzw.nzwFaKey, "WW");
  textInFeld(nzw.nzwWdAbk, "RG");
  // Months count from 0, so 8 is September and 7 August; the second index is 0 for manure spread
  // before the sampling. An amount of 20 with dry matter 6 holds 20 x 4.0 x 6 / 8 = 60, of which
  // August counts 40 % = 24 before the sampling and 20 % = 12 otherwise.
  nzw.nzwWdMonat[8].nzwWdVNProbenahme[1] = {{15, 10}};
  nzw.nzwWdMonat[7].nzwWdVNProbenahme[0] = {{40, 0}};
  nzw.nzwWdMonat[7].nzwWdVNProbenahme[1] = {{20, 0}};
  ein(QVDB_RX_NWIDU, &nzw, sizeof nzw);
  nbeRecordTyp nbe{};
  textInFeld(nbe.nbeFaKey, "WW");
  nbeAufteilungTyp* a = nbe.nbeBoden[0].nbeAufteilung;
  a[0].nbeBis = 50;
  a[1].nbeBis = 100;
  // A target of 141 falls in this row, between 100 and 150. Its 0.6 splits a first dose of 111
  // into 67 and 44.
  a[2].nbeBis = 150, a[2].nbeG1FMax = 0.5f, a[2].nbeG1FMin = 0.5f, a[2].nbeG1FB1 = 0.3f,
  a[2].nbeG1FTeilgabe1 = 0.6f, a[2].nbeG2FB1 = 0.2f, a[2].nbeG2Zuschlag = -10;
  nbe.nbeG3[0] = {70, 0};
  // A yield of 85 is past the bound 70, so this row applies and gives 30.
  nbe.nbeG3[1] = {90, 30};
  textInFeld(nbe.nbeBezG1a, "1. Gabe");
  textInFeld(nbe.nbeBezG1b, "1. Gabe (2. Teil)");
  textInFeld(nbe.nbeBezG2, "2. Gabe");
  textInFeld(nbe.nbeBezG3, "Spätgabe");
  ein(QVDB_RX_NBED, &nbe, sizeof nbe);
}

class PlanDaten : public Umgebung {
 protected:
  void SetUp() override {
    Umgebung::SetUp();
    oeffne(QVDB_NAHRSTFF);
    for (const char* k : {"N", "P2O5", "K2O", "MgO", "S"}) {
      char satz[67] = {};
      std::memcpy(satz, k, std::strlen(k));
      std::memcpy(satz + 11, k, std::strlen(k));  // the name
      einfuegenRoh(QVDB_NAHRSTFF, satz, sizeof satz);
    }
    planStammdaten([this](std::int16_t code, const void* satz, std::uint16_t laenge) {
      LPBTR f = slot(tabelle, code);
      // The record arrives as const, so the insert works on a writable copy.
      std::vector<char> kopie(static_cast<const char*>(satz), static_cast<const char*>(satz) + laenge);
      char k[256] = {};
      f->DBufLen = laenge;
      // A failed ASSERT leaves just this lambda; planStammdaten goes on with the next record.
      ASSERT_EQ(BTRV(B_INSERT, f, kopie.data(), k, 0), 0) << code;
    });
    // The files are closed between the commands, as in the programs.
    for (std::int16_t c : kPlanDateien) bClose2(slot(tabelle, c));
    bClose2(slot(tabelle, QVDB_NAHRSTFF));
  }
  void einfuegenRoh(std::int16_t code, void* satz, std::uint16_t laenge) {
    LPBTR f = slot(tabelle, code);
    char k[256] = {};
    f->DBufLen = laenge;
    ASSERT_EQ(BTRV(B_INSERT, f, satz, k, 0), 0);
  }

};

}  // namespace plantest

#pragma GCC visibility pop
