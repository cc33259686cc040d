// The blend from the recipe dialog's lists: the programme as built, the
// road through the solver to the results, the no-solution box, the pump
// during a run, the tableau print, and the dialogs 10100 and 10200.
#include "mix/kornat_ids.h"
#include "mix/lp.h"
#include "mix/mi_adr.h"
#include "mix/mi_simp.h"
#include "db/mixrecords.h"
#include "tests/mix/test_kornat_umgebung.h"

#include <cmath>
#include <functional>

using namespace kornattest;
namespace {

// The master data of these tests.
constexpr const char* kKas = "KAS 27";
constexpr const char* kHarnstoff = "Harnstoff";
constexpr const char* kKornkali = "Kornkali";

// One nutrient of a fertiliser: its key, its content, and its forms as pairs of form number and
// content. In the data below the forms add up to the nutrient, as with 13.5 + 13.5 = 27 for N in
// KAS 27.
struct Gehalt {
  const char* key;
  float ant;
  std::vector<std::pair<std::int16_t, float>> formen;
};
// Builds a zeroed record and fills nutrients and forms by position, so unused entries stay empty.
// The loops do not check bounds: the lists passed in must fit into dumNa and dumKomp.
dumRecordTyp duenger(const char* name, float preis, const std::vector<Gehalt>& gehalte) {
  dumRecordTyp d{};
  textInFeld(d.dumName, name);
  d.dumPreis = preis;
  for (std::size_t i = 0; i < gehalte.size(); ++i) {
    textInFeld(d.dumNa[i].naKey, gehalte[i].key);
    d.dumNa[i].naAnt = gehalte[i].ant;
    for (std::size_t k = 0; k < gehalte[i].formen.size(); ++k) {
      d.dumNa[i].dumKomp[k].kompNr = gehalte[i].formen[k].first;
      d.dumNa[i].dumKomp[k].kompAnt = gehalte[i].formen[k].second;
    }
  }
  return d;
}
// A form is identified by nutrient key and number together. Number 1 exists for both N and Na2O
// below, so the number alone would not tell them apart.
komRecordTyp form(const char* key, std::int16_t nr, const char* name) {
  komRecordTyp k{};
  textInFeld(k.komKey, key);
  k.komNr = nr;
  textInFeld(k.komName, name);
  return k;
}

// Inserts the records straight through the record manager, without the program's own dialogs. The
// immediate error display is switched off for the time of writing and set back to its former value
// at the end.
template <typename Satz>
void schreiben(std::int16_t code, const std::vector<Satz>& saetze) {
  const std::int16_t sofort = initErrSofort(0);
  spTyp* speicher = initBtrvSpeicher1(500);
  btrFMarg pool{nullptr, nullptr, speicher, 3};
  LPBTR datei = QVDBCALL(code, 0, nullptr, "dat\\", &pool);
  ASSERT_EQ(qvdbBtrvStatus(), 0);
  // The loop takes a copy of each record, because the record manager is given a writable buffer.
  // The buffer length is set anew for each insert, since Btrieve uses it for both input and
  // output.
  for (Satz s : saetze) {
    char schluessel[256] = {};
    datei->DBufLen = sizeof s;
    ASSERT_EQ(BTRV(B_INSERT, datei, &s, schluessel, 0), 0);
  }
  while (datei->geoeffnet > 0) bClose2(datei);
  // The memory is released after the loop above has closed the file completely, as the pool passed
  // on opening points to it.
  freeBtrvSpeicher1(speicher);
  initErrSofort(sofort);
}

// Prices and contents are chosen so that the best blend is easy to work out. A unit of N costs 48
// / 46 = 1.04 from Harnstoff and 35.5 / 27 = 1.31 from KAS 27, so Harnstoff wins whenever N alone
// is asked for.
void stammdatenSchreiben() {
  schreiben<dumRecordTyp>(QVDB_DUENGEMI,
                          {duenger(kKas, 35.5f, {{"N", 27, {{1, 13.5f}, {2, 13.5f}}}}),
                           duenger(kHarnstoff, 48, {{"N", 46, {{3, 46}}}}),
                           duenger(kKornkali, 36, {{"K2O", 40, {{1, 40}}}, {"Na2O", 3, {{1, 3}}}})});
  schreiben<komRecordTyp>(QVDB_KOMPNNTN, {form("N", 1, "Nitratstickstoff"),
                                          form("N", 2, "Ammoniumstickstoff"),
                                          form("Na2O", 1, "wasserlösliches Natriumoxid")});
}

// A dialog with the recipe dialog's controls; "&Rechnen" (821) computes
// with berechnenNeu.
constexpr int kRezeptTest = 8000;
// What the "&Rechnen" button runs. SetUp sets it to berechnenNeu and TearDown clears it. The
// counter beside it tells how many commands reached the dialog procedure, including any that might
// slip through during a run.
std::function<void(HWND)> beiRechnen;
int rechnenBefehle = 0;

BOOL rezeptTestProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && wParam == 821) {
    ++rechnenBefehle;
    if (beiRechnen) beiRechnen(dlg);
    return TRUE;
  }
  if (msg == WM_COMMAND && wParam == IDCANCEL) {
    EndDialog(dlg, 0);
    return TRUE;
  }
  return FALSE;
}

void rezeptTestVorlage(HINSTANCE inst) {
  using namespace qvres;
  DialogTemplate t{kRezeptTest, "Restriktionen", {0, 0, 400, 200}, {}};
  // Nine lists in three groups of three: 804 to 806 hold names, 807 to 809 the words, 810 to 812
  // the values. They stand 44 units apart, so 812 starts at 4 + 8 * 44 = 356 and ends at 398,
  // inside the width of 400.
  for (int id = 804; id <= 812; ++id)
    t.items.push_back({ListBox, id, "", {4 + (id - 804) * 44, 4, 42, 120}});
  t.items.push_back({AutoCheckBox, 853, "exakt", {4, 130, 60, 12}});
  t.items.push_back({Edit, 840, "1.0", {70, 130, 40, 12}});
  t.items.push_back({Edit, 823, "1.0", {70, 146, 40, 12}});
  t.items.push_back({Edit, 842, "", {70, 162, 40, 12}});
  t.items.push_back({Edit, 845, "", {70, 178, 40, 12}});
  // The two combo boxes and the two edits after them carry the customer: 849 the name with
  // address, 830 the number, 832 the street and 833 the town.
  t.items.push_back({DropDownCombo, 849, "", {120, 130, 100, 60}});
  t.items.push_back({DropDownCombo, 830, "", {230, 130, 60, 60}});
  t.items.push_back({Edit, 832, "", {120, 150, 100, 12}});
  t.items.push_back({Edit, 833, "", {230, 150, 100, 12}});
  t.items.push_back({PushButton, 821, "&Rechnen", {4, 176, 60, 14}});
  t.items.push_back({PushButton, IDCANCEL, "&Ende", {70, 176, 60, 14}});
  qvRegisterDialog(inst, t);
}

// One restriction row as the recipe dialog holds it.
struct Zeile {
  std::string name, wort, wert;
};
// The defaults form a recipe that can be computed: multiplier 1, area 1.0 and no totals. A test
// sets just the figures it is about.
struct Rezept {
  std::vector<Zeile> duenger, naehrstoffe, komponenten;
  bool exakt = false;
  std::string multiplikator = "1";
  std::string flaeche = "1.0";
  std::string gesamtDt, gesamtDtHa;  // 842, 845
};
Zeile frei(const char* n) { return {n, "", ""}; }
Zeile mind(const char* n, const char* v) { return {n, "mindestens", v}; }
Zeile hoechst(const char* n, const char* v) { return {n, "höchstens", v}; }

// The lists belong together by row: row i of the name list, of name + 3 and of name + 6 describe
// one restriction. An empty word or value is therefore added as an empty row; leaving it out would
// shift the rows after it.
void fuellen(HWND dlg, const Rezept& r) {
  auto block = [dlg](int name, const std::vector<Zeile>& zeilen) {
    for (const Zeile& z : zeilen) {
      SendDlgItemMessage(dlg, name, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(z.name.c_str()));
      SendDlgItemMessage(dlg, name + 3, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(z.wort.c_str()));
      SendDlgItemMessage(dlg, name + 6, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(z.wert.c_str()));
    }
  };
  block(804, r.duenger);
  block(805, r.naehrstoffe);
  block(806, r.komponenten);
  CheckDlgButton(dlg, 853, r.exakt ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemText(dlg, 840, r.multiplikator.c_str());
  SetDlgItemText(dlg, 823, r.flaeche.c_str());
  SetDlgItemText(dlg, 842, r.gesamtDt.c_str());
  SetDlgItemText(dlg, 845, r.gesamtDtHa.c_str());
}

// The tableau as plain data.
struct Tableau {
  int anzZe = 0, anzSp = 0, anzNB = 0;
  std::vector<std::string> zeilen, spalten;
  std::vector<int> mults;
  std::vector<std::vector<double>> werte;
};
// The read functions deliver through globals: siLesenMult sets mult and siLesenMatrix sets wert.
// Each value has to be taken right after its call, before the next call overwrites it.
Tableau tableau() {
  Tableau t;
  t.anzZe = si.anzZe;
  t.anzSp = si.anzSp;
  t.anzNB = si.anzNB;
  char name[SI_NAMEN_LAENGE];
  for (int i = 0; i < si.anzZe; ++i) {
    siLesenZeilenHeader(i, name);
    t.zeilen.push_back(name);
    siLesenMult(i);
    t.mults.push_back(mult);
    t.werte.emplace_back();
    for (int k = 0; k < si.anzSp; ++k) {
      siLesenMatrix(i, k);
      t.werte.back().push_back(wert);
    }
  }
  for (int k = 0; k < si.anzSp; ++k) {
    siLesenSpaltenHeader(k, name);
    t.spalten.push_back(name);
  }
  return t;
}
// Returns -1 if no row has the name. After a run a row carries the name of the fertiliser that is
// part of the solution, which is how the tests find an amount.
int zeileVon(const Tableau& t, const std::string& name) {
  for (int i = 0; i < t.anzZe; ++i)
    if (t.zeilen[i] == name) return i;
  return -1;
}

class Berechnen : public Umgebung {
 protected:
  // The master data are written before the program starts, and both files must be open before a
  // recipe is computed, because berechnenNeu looks up fertilisers and forms in them.
  void SetUp() override {
    Umgebung::SetUp();
    stammdatenSchreiben();
    qvdbCreateZaehlerZuruecksetzen();
    programmStarten();
    rezeptTestVorlage(hInst);
    // As the menu command does before the recipe dialog.
    kornatOeffne(hWndMain, QVDB_DUENGEMI);
    kornatOeffne(hWndMain, QVDB_KOMPNNTN);
    rechnenBefehle = 0;
    beiRechnen = berechnenNeu;
  }
  void TearDown() override {
    beiRechnen = nullptr;
    freeSimplex(0);
    Umgebung::TearDown();
  }

  // Opens the test dialog with the recipe and runs f on it.
  void imDialog(const Rezept& r, const std::function<void(HWND)>& f) {
    qvwin::ScriptedUser user;
    user.answerBoxes([](const qvwin::BoxEntry&) { return IDOK; });
    user.onDialog(kRezeptTest, [&](qvwin::Dialog& d) {
      fuellen(d.hwnd(), r);
      f(d.hwnd());
      d.escape();
    });
    DialogBox(hInst, MAKEINTRESOURCE(kRezeptTest), hWndMain, rezeptTestProc);
  }

  // berechnenNeu through "&Rechnen"; the tableau and the run as the
  // results call sees them.
  struct Ergebnis {
    int aufrufe = 0;
    Tableau t;
    std::int16_t ende = -1;
  };
  Ergebnis rechnen(const Rezept& r) {
    Ergebnis e;
    // The tableau is copied inside the hook because it no longer exists when the click returns. If
    // the hook is called more than once, the last state is kept and aufrufe counts the calls.
    siHooks.aufrufErgebniss = [&e](HWND) {
      ++e.aufrufe;
      e.t = tableau();
      e.ende = siLauf.ende;
    };
    imDialog(r, [](HWND dlg) { qvwin::input::click(GetDlgItem(dlg, 821)); });
    return e;
  }
};

// An area or multiplier that is not a number above 0 stops "&Rechnen"
// with a box: no tableau is made and no result shown.
TEST_F(Berechnen, FlaecheUndMultiplikatorMuessenZahlenUeberNullSein) {
  const struct {
    const char* flaeche;
    const char* mult;
    const char* box;
  } faelle[] = {
      {"xyz", "1", "[Restriktionen] Bitte geben Sie die Fläche als Zahl größer 0 ein.\n"},
      {"0", "1", "[Restriktionen] Bitte geben Sie die Fläche als Zahl größer 0 ein.\n"},
      {"-2,5", "1", "[Restriktionen] Bitte geben Sie die Fläche als Zahl größer 0 ein.\n"},
      {"", "1", "[Restriktionen] Bitte geben Sie die Fläche als Zahl größer 0 ein.\n"},
      {"2,5", "abc", "[Restriktionen] Bitte geben Sie den Multiplikator als Zahl größer 0 ein.\n"},
      {"2,5", "0.0", "[Restriktionen] Bitte geben Sie den Multiplikator als Zahl größer 0 ein.\n"},
      {"2,5", "1,5", ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(f.flaeche) + " / " + f.mult);
    qvwin::clearLogs();
    Rezept r{{frei(kKas)}, {mind("N", "27")}, {}};
    r.flaeche = f.flaeche;
    r.multiplikator = f.mult;
    const Ergebnis e = rechnen(r);
    EXPECT_EQ(boxenText(), f.box);
    // An empty box text marks a valid recipe, for which the results must be shown once. With any
    // other text the calculation must not have got that far, so the count is 0.
    EXPECT_EQ(e.aufrufe, f.box[0] == 0 ? 1 : 0);
  }
}

// The totals asked for are numbers too, and every figure of the dialog
// has no more places than the results and the book hold: a box, and no
// tableau and no result.
TEST_F(Berechnen, JedeZahlDesRezeptsPasstInIhrFeld) {
  // Twenty nines are a number with too many places, while "1e29" is not accepted as a number at
  // all. The 5000 sevens check that a very long text gets the same message as a merely long one.
  const std::string neunen(20, '9');
  const struct {
    std::string flaeche, mult, dt, dtHa;
    const char* box;
  } faelle[] = {
      {neunen, "1", "", "", "[Restriktionen] Die Fläche hat zu viele Stellen.\n"},
      {"1e29", "1", "", "", "[Restriktionen] Bitte geben Sie die Fläche als Zahl größer 0 ein.\n"},
      {"2,5", "1000000000", "", "", "[Restriktionen] Der Multiplikator hat zu viele Stellen.\n"},
      {"2,5", "1", "1e29", "", "[Restriktionen] Bitte geben Sie die Gesamtmenge in dt als Zahl ein.\n"},
      {"2,5", "1", neunen, "", "[Restriktionen] Die Gesamtmenge in dt hat zu viele Stellen.\n"},
      {"2,5", "1", "-5", "", "[Restriktionen] Bitte geben Sie die Gesamtmenge in dt als Zahl ein.\n"},
      {"2,5", "1", "", "abc", "[Restriktionen] Bitte geben Sie die Gesamtmenge in dt/ha als Zahl ein.\n"},
      {"2,5", "1", "", std::string(5000, '7'),
       "[Restriktionen] Die Gesamtmenge in dt/ha hat zu viele Stellen.\n"},
      // Empty totals ask for none; 0 neither.
      {"2,5", "1", "", "", ""},
      {"2,5", "1", "0", "0,0", ""},
      {"2,5", "1", "20", "7,5", ""},
  };
  for (const auto& f : faelle) {
    // The area and the total per hectare are cut to 20 characters for the trace, so that the 5000
    // digits do not flood the output.
    SCOPED_TRACE(f.flaeche.substr(0, 20) + " / " + f.mult + " / " + f.dt + " / " + f.dtHa.substr(0, 20));
    qvwin::clearLogs();
    Rezept r{{frei(kKas)}, {mind("N", "27")}, {}};
    r.flaeche = f.flaeche;
    r.multiplikator = f.mult;
    r.gesamtDt = f.dt;
    r.gesamtDtHa = f.dtHa;
    const Ergebnis e = rechnen(r);
    EXPECT_EQ(boxenText(), f.box);
    EXPECT_EQ(e.aufrufe, f.box[0] == 0 ? 1 : 0);
  }
}

TEST_F(Berechnen, ProgrammAusDenListenDesDialogs) {
  // Expected sizes follow from the recipe: anzNB is the number of restrictions, "exakt" included,
  // plus one blank spare row; anzZe = 1 + anzNB; anzSp = 1 + fertilisers + anzNB. For the first
  // case that is 1 + 1 + 1 = 3, then 4 and 1 + 2 + 3 = 6.
  struct Fall {
    const char* was;
    Rezept r;
    int anzNB, anzZe, anzSp;
    std::vector<std::string> zeilen;  // rows 1 .. anzZe - 1
    std::vector<int> mults;
    std::vector<double> rhs;
    std::vector<std::string> spalten;                 // columns 1 .. anzDum
    std::vector<std::vector<double>> koeffizienten;  // rows 0 .. anzZe - 1, columns 1 .. anzDum
  };
  // "mindestens" rows are stored with their signs turned: N of at least 100 becomes -27 and -46
  // against -100, with mult 1. "höchstens" rows keep their signs and have mult -1. The multiplier
  // acts on the right-hand side, so 200 and 20 become 300 and 30 with "1,5".
  const Fall faelle[] = {
      {"two fertilisers, one nutrient at least, exakt",
       {{frei(kKas), frei(kHarnstoff)}, {mind("N", "100")}, {}, true, "1"},
       3, 4, 6,
       {"N_N", "E_kg", ""}, {1, 1, 0}, {-100, -0.9999, 0},
       {kKas, kHarnstoff},
       {{35.5, 48}, {-27, -46}, {-1, -1}, {0, 0}}},
      {"at most with a multiplier in a decimal comma; an empty word is no restriction",
       {{hoechst(kKas, "200"), {kHarnstoff, "", "50"}}, {hoechst("N", "20")}, {}, false, "1,5"},
       3, 4, 6,
       {"D_KAS 27", "N_N", ""}, {-1, -1, 0}, {300, 30, 0},
       {kKas, kHarnstoff},
       {{35.5, 48}, {100, 0}, {27, 46}, {0, 0}}},
      {"forms: number and key in the row name; N is not Na2O",
       {{frei(kKas), frei(kKornkali)}, {}, {mind("Ammoniumstickstoff", "10"),
                                              mind("wasserlösliches Natriumoxid", "5")}, false, "1"},
       3, 4, 6,
       {"F_02N      ", "F_01Na2O   ", ""}, {1, 1, 0}, {-10, -5, 0},
       {kKas, kKornkali},
       {{35.5, 36}, {-13.5, 0}, {0, -3}, {0, 0}}},
  };
  // In the third case KAS 27 has a form number 1 too, but of N, and Kornkali has one of K2O. The
  // row for Na2O must show 0 and -3, so the key has to be compared along with the number.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    Tableau t;
    imDialog(f.r, [&t](HWND dlg) {
      ASSERT_TRUE(erstellenMatrixNeu(dlg));
      t = tableau();
    });
    EXPECT_EQ(t.anzNB, f.anzNB);
    ASSERT_EQ(t.anzZe, f.anzZe);
    ASSERT_EQ(t.anzSp, f.anzSp);
    // Names, mults and right-hand sides are compared from row 1 on, hence the i - 1. The
    // coefficients start at row 0, because the prices stand there.
    const int anzDum = static_cast<int>(f.spalten.size());
    for (int i = 1; i < t.anzZe; ++i) {
      EXPECT_EQ(t.zeilen[i], f.zeilen[i - 1]) << i;
      EXPECT_EQ(t.mults[i], f.mults[i - 1]) << i;
      EXPECT_DOUBLE_EQ(t.werte[i][0], f.rhs[i - 1]) << i;
    }
    for (int j = 1; j <= anzDum; ++j) EXPECT_EQ(t.spalten[j], f.spalten[j - 1]);
    for (int i = 0; i < t.anzZe; ++i)
      for (int j = 1; j <= anzDum; ++j)
        EXPECT_DOUBLE_EQ(t.werte[i][j], f.koeffizienten[i][j - 1]) << i << "," << j;
    // Slack and spare columns are left to the solver: all 0.
    for (int i = 0; i < t.anzZe; ++i)
      for (int k = anzDum + 1; k < t.anzSp; ++k) EXPECT_EQ(t.werte[i][k], 0) << i << "," << k;
    EXPECT_TRUE(boxen().empty()) << boxenText();
    // Building the tableau without solving it leaves it allocated, so it is released here before
    // the next case builds its own.
    freeSimplex(0);
  }
}

// A fertiliser or a form that the master data lack is told, not dropped
// silently; the tableau keeps what could be filled.
TEST_F(Berechnen, FehlendeStammdatenWerdenGemeldet) {
  Rezept r{{frei(kKas), frei("Unbekannt"), frei(kHarnstoff)},
           {mind("N", "10")},
           {mind("Gibt es nicht", "1")}};
  Tableau t;
  imDialog(r, [&t](HWND dlg) {
    ASSERT_TRUE(erstellenMatrixNeu(dlg));
    t = tableau();
  });
  // The boxes come in the order in which the tableau is filled: the restriction rows with their
  // forms first, the fertiliser columns after them.
  ASSERT_EQ(boxen().size(), 2u);
  EXPECT_NE(boxen()[0].text.find("Gibt es nicht"), std::string::npos);
  EXPECT_NE(boxen()[1].text.find("Unbekannt"), std::string::npos);
  EXPECT_NE(boxen()[1].text.find("duengemi"), std::string::npos);
  // Three fertilisers, two restrictions, and two more for the right-hand side and the spare row.
  // The size comes from the recipe, so the unknown fertiliser still has its column.
  ASSERT_EQ(t.anzSp, 3 + 2 + 2);
  EXPECT_EQ(t.spalten[1], kKas);
  EXPECT_EQ(t.spalten[2], "Unbekannt");
  // The column after the unknown fertiliser has neither name nor values, although Harnstoff is in
  // the master data: filling ends at the first one that is not found. KAS 27 before it keeps its
  // -27.
  EXPECT_EQ(t.spalten[3], "");
  for (int i = 0; i < t.anzZe; ++i) {
    EXPECT_EQ(t.werte[i][2], 0);
    EXPECT_EQ(t.werte[i][3], 0);
  }
  EXPECT_DOUBLE_EQ(t.werte[1][1], -27);
}

TEST_F(Berechnen, VomRechnenZuDenErgebnissen) {
  Rezept r{{frei(kKas), frei(kHarnstoff)}, {mind("N", "100")}, {}};
  siHooks.aufrufErgebniss = nullptr;
  Ergebnis e;
  bool gesperrt = false;
  // A hook of its own instead of rechnen, because this test also wants to know whether the dialog
  // is disabled while the results are shown. After the click it must be enabled again.
  siHooks.aufrufErgebniss = [&](HWND dlg) {
    ++e.aufrufe;
    e.t = tableau();
    e.ende = siLauf.ende;
    gesperrt = !IsWindowEnabled(dlg);
  };
  HWND dialog = 0;
  imDialog(r, [&](HWND dlg) {
    dialog = dlg;
    // The combo text carries the address in brackets. The customer's name must end before the
    // bracket, as "Müller", while street, town and number come from their own controls.
    SetDlgItemText(dlg, 849, "Müller (Dorf, Weg 1, 4711)");
    SetDlgItemText(dlg, 832, "Weg 1");
    SetDlgItemText(dlg, 833, "Dorf");
    SetDlgItemText(dlg, 830, "4711");
    EXPECT_TRUE(qvwin::input::click(GetDlgItem(dlg, 821))) << qvwin::inputRefusal();
    EXPECT_EQ(rechnenBefehle, 1);
    EXPECT_TRUE(IsWindowEnabled(dlg));
  });
  EXPECT_EQ(e.aufrufe, 1);
  EXPECT_EQ(e.ende, SI_GELOEST);
  EXPECT_TRUE(gesperrt);
  // Urea is the cheaper nitrogen: 100 kg N from 100 / 46 of it.
  const int zeile = zeileVon(e.t, kHarnstoff);
  // Rules out both -1 for a missing row and 0 for the price row before the row is used as an
  // index.
  ASSERT_GT(zeile, 0);
  // 100 / 46 = 2.174 of Harnstoff cost 104.35, against 100 / 27 * 35.5 = 131.48 for KAS 27 alone.
  EXPECT_NEAR(e.t.werte[zeile][0], 100.0 / 46, 1e-9);
  EXPECT_EQ(feldText(kunde.adName), "Müller");
  EXPECT_EQ(feldText(kunde.adStrasse), "Weg 1");
  EXPECT_EQ(feldText(kunde.adOrt), "Dorf");
  EXPECT_EQ(feldText(kunde.adKdNr), "4711");
  // The tableau lives until the results have been shown.
  EXPECT_EQ(simplex.anzZeilen, 0);
  EXPECT_TRUE(boxen().empty()) << boxenText();
}

// No solution: the box, and still the results on the tableau reached.
TEST_F(Berechnen, KeineLoesungZeigtDenHinweisUndDochDieErgebnisse) {
  const struct {
    const char* was;
    Rezept r;
    std::int16_t ende;
  } faelle[] = {
      {"a nutrient no fertiliser has", {{frei(kKas)}, {mind("K2O", "60")}, {}}, SI_KEINE_SPALTE},
      {"at most a negative amount: the iteration limit", {{frei(kKas)}, {hoechst("N", "-5")}, {}},
       SI_GRENZE},
  };
  // KAS 27 contains no K2O, so the first case has no column to pivot on. In the second, 27 times
  // an amount would have to be -5 or less, which no amount from 0 upwards can do; the solver goes
  // on until its limit stops it.
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    qvwin::clearLogs();
    const Ergebnis e = rechnen(f.r);
    EXPECT_EQ(e.ende, f.ende);
    EXPECT_EQ(e.aufrufe, 1);
    ASSERT_EQ(boxen().size(), 1u);
    EXPECT_EQ(boxen()[0].text, "Es ist keine Lösung in der gewünschten Form möglich");
    EXPECT_EQ(boxen()[0].caption, "Keine Lösung Möglich");
    // The icon value consists of two bits, one of which is also used by MB_ICONHAND. Comparing the
    // masked flags with the whole value makes sure that both are set.
    EXPECT_EQ(boxen()[0].flags & MB_ICONEXCLAMATION, static_cast<UINT>(MB_ICONEXCLAMATION));
  }
}

// While a calculation runs the dialog and the main window it covers take
// no command, other windows get their messages, a second start does
// nothing, and a quit message is kept until the run has ended.
TEST_F(Berechnen, WaehrendDesLaufs) {
  siOptionen.ErgebnisseDarstellen = 1;  // the results at every step
  Rezept r{{frei(kKas), frei(kHarnstoff)}, {mind("N", "100")}, {}};
  int schritte = 0, andereNachrichten = 0;
  // The window procedure below is a lambda without captures, as the window class needs a plain
  // function pointer. It can reach the test's counter through this static pointer.
  static int* andere = nullptr;
  andere = &andereNachrichten;
  WNDCLASS wc{};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_USER + 5) ++*andere;
    return DefWindowProc(h, m, w, l);
  };
  wc.lpszClassName = "ANDERESFENSTER";
  RegisterClass(&wc);
  HWND anderes = CreateWindow("ANDERESFENSTER", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);

  siHooks.aufrufErgebniss = [&](HWND dlg) {
    // With results at every step the hook is called several times during the run. The messages are
    // sent on the first call alone, so the counts below can be exact.
    if (++schritte > 1) return;
    EXPECT_FALSE(qvwin::input::click(GetDlgItem(dlg, 821)));
    // A posted message reaches a disabled window all the same, unlike the click above. The run has
    // to discard this command itself; otherwise rechnenBefehle would end at 2.
    PostMessage(dlg, WM_COMMAND, 821, 0);
    PostMessage(hWndMain, WM_COMMAND, 3500, 0);  // the main window is covered
    PostMessage(anderes, WM_USER + 5, 0, 0);
    PostQuitMessage(7);
    // The call from inside the run must return at once: the step count stays the same and the
    // tableau in use is not released.
    const int vorher = siLauf.schritte;
    berechnenNeu(dlg);  // does nothing while running
    EXPECT_EQ(siLauf.schritte, vorher);
    EXPECT_GT(simplex.anzZeilen, 0);
  };
  bool quit = false;
  WPARAM code = 0;
  imDialog(r, [&](HWND dlg) {
    qvwin::input::click(GetDlgItem(dlg, 821));
    MSG m{};
    // The queue is emptied after the run to find the quit message. It must have survived with its
    // code 7, or the program would go on after the user has ended it.
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE))
      if (m.message == WM_QUIT) {
        quit = true;
        code = m.wParam;
      }
  });
  EXPECT_GT(schritte, 1);
  EXPECT_EQ(rechnenBefehle, 1);
  EXPECT_EQ(andereNachrichten, 1);
  EXPECT_TRUE(quit);
  EXPECT_EQ(code, 7u);
  EXPECT_FALSE(berechnungLaeuft());
  UnregisterClass("ANDERESFENSTER", 0);
}

std::vector<gdi::Item> gedruckteTexte() {
  std::vector<gdi::Item> out;
  for (const gdi::RecordedJob& j : gdi::recordedJobs())
    for (const gdi::RecordedPage& p : j.pages)
      for (const gdi::Item& i : p.texts()) out.push_back(i);
  return out;
}
// Compares with the whole text of an item, so "1" or "0" is not found merely as part of a longer
// number.
bool gedruckt(const std::string& text) {
  for (const gdi::Item& i : gedruckteTexte())
    if (i.text == text) return true;
  return false;
}

TEST_F(Berechnen, MatrixDrucken) {
  siOptionen.MatrixDrucken = 1;
  winIni("[windows]\ndevice=Aufzeichnung,REC,NUL:\n");
  Rezept r{{frei(kKas), frei(kHarnstoff)}, {mind("N", "100")}, {}};
  const Ergebnis e = rechnen(r);
  EXPECT_EQ(e.aufrufe, 1);
  const std::vector<gdi::RecordedJob> jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].name, "simplex");
  EXPECT_TRUE(jobs[0].ended);
  // The run takes back its print flag and its printer device context, so a later run without the
  // option does not print.
  EXPECT_EQ(siOptionen.simplexDrucken, 0);
  EXPECT_EQ(hDc_Drucker, 0u);
  // The pivot line can be worked out: 48 / 46 is smaller than 35.5 / 27, so column 2 is chosen,
  // and in row 1 it holds -46. "N_N_NB" is the name of the slack column that belongs to row "N_N".
  for (const char* t : {kKas, kHarnstoff, "N_N_NB", "1", "-100", "0", "35.5", "48", "vgl.Wert:",
                        "vgl.Wert 1:", "Pivot Zeile:", "Ze: 1  Sp: 2  pivotWert -46", "+ue."})
    EXPECT_TRUE(gedruckt(t)) << t;
  // Everything lies between the first and the last column of the layout
  // (the default printer font is 30 pixels wide).
  for (const gdi::Item& i : gedruckteTexte()) {
    EXPECT_GE(i.box.left, 3 * 30) << i.text;
    EXPECT_LE(i.box.left, 80 * 30) << i.text;
  }
  EXPECT_TRUE(boxen().empty()) << boxenText();
}

// Without a printer (which is said), or with a layout that leaves no room,
// the tableau is not printed and the blend is still computed.
TEST_F(Berechnen, MatrixDruckenOhnePlatzOderDrucker) {
  siOptionen.MatrixDrucken = 1;
  const struct {
    const char* was;
    const char* drucker;
    bool spaltenGleich;
    std::size_t jobs;
    const char* box;
  } faelle[] = {{"no printer", "", false, 0, "[Drucker] Es ist kein Drucker eingerichtet.\n"},
                {"no room", "Aufzeichnung,REC,NUL:", true, 1, ""}};
  // The case without room comes last because the settings it writes are not taken back in the
  // loop. With both set to 10 no width is left between the columns: the job is started but holds
  // no text.
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    gdi::clearRecordedJobs();
    winIni(std::string("[windows]\ndevice=") + f.drucker + "\n");
    if (f.spaltenGleich) {
      einstellungSchreiben(20869, 10);
      einstellungSchreiben(20870, 10);
    }
    const Ergebnis e = rechnen({{frei(kKas)}, {mind("N", "27")}, {}});
    EXPECT_EQ(e.aufrufe, 1);
    EXPECT_EQ(e.ende, SI_GELOEST);
    EXPECT_EQ(gdi::recordedJobs().size(), f.jobs);
    EXPECT_TRUE(gedruckteTexte().empty());
    EXPECT_EQ(boxenText(), f.box);
  }
}

// Zeros are cut after a decimal point, so "100" stays as it is. If nothing is left behind the
// point, a blank takes its place: "3.0000" becomes "3 ". Zeros before the last other digit stay,
// as in "0.0125".
TEST(Simplexdruck, NachkommaNullenWerdenAbgeschnitten) {
  const struct {
    const char* ein;
    const char* aus;
  } faelle[] = {{"12.5000", "12.5"}, {"3.0000", "3 "},   {"0.0000", "0 "},
                {"-2.5000", "-2.5"}, {"0.0125", "0.0125"}, {"100", "100"}};
  for (const auto& f : faelle) {
    // The function shortens the text in place, so the literal is first copied into a writable
    // array.
    char t[32] = {};
    std::strcpy(t, f.ein);
    trimTrailingZeros(t);
    EXPECT_STREQ(t, f.aus) << f.ein;
  }
}

TEST_F(Berechnen, OptionenDialog) {
  // The flags are global and other tests set some of them, so this one begins with all of them
  // cleared and then sets two.
  siOptionen = simplexOptionenTyp{};
  siOptionen.TestWerte = 1;
  siOptionen.MatrixDarstellen = 1;
  qvwin::ScriptedUser user;
  user.onDialog(DLG_OPTIONEN, [](qvwin::Dialog& d) {
    EXPECT_EQ(d.caption(), "Optionen");
    EXPECT_TRUE(d.checked(10204));
    EXPECT_FALSE(d.checked(10201));
    EXPECT_TRUE(d.checked(10202));
    EXPECT_FALSE(d.checked(10206));
    // TestWerte is switched off and MatrixDrucken on; 10201 and 10202 are left alone, so
    // ErgebnisseDarstellen stays 0 and MatrixDarstellen 1. 10205 asks for help without ending the
    // dialog, and 10203 ends it and takes the flags over.
    d.click(10204);
    d.click(10206);
    d.click(10205);
    d.click(10203);
  });
  EXPECT_EQ(aufrufMI_OPT(hWndMain), 1);
  EXPECT_EQ(siOptionen.TestWerte, 0);
  EXPECT_EQ(siOptionen.ErgebnisseDarstellen, 0);
  EXPECT_EQ(siOptionen.MatrixDarstellen, 1);
  EXPECT_EQ(siOptionen.MatrixDrucken, 1);
  ASSERT_EQ(user.helps().size(), 1u);
  EXPECT_EQ(user.helps()[0].key, "Optionen");

  // Cancel keeps the flags as they were.
  user.onDialog(DLG_OPTIONEN, [](qvwin::Dialog& d) {
    d.click(10201);
    d.escape();
  });
  aufrufMI_OPT(hWndMain);
  EXPECT_EQ(siOptionen.ErgebnisseDarstellen, 0);
}

TEST_F(Berechnen, SimplexMatrixDialogZeigtHoechstens19Spalten) {
  si = simplexInfoTyp{};
  // The sizes are set before allocSimplex and fit together as in a real run: 1 + 18 + 2 = 21
  // columns and 1 + 2 = 3 rows. Row 0 gets no header here; the dialog shows "Preis" for it by
  // itself.
  si.anzZe = 3;
  si.anzSp = 21;
  si.anzDum = 18;
  si.anzNB = 2;
  allocSimplex(0);
  siSchreibenZeilenHeader(1, "N_N_NB");
  siSchreibenZeilenHeader(2, "E_kg");
  for (int k = 0; k < si.anzSp; ++k) {
    siSchreibenSpaltenHeader(k, ("S" + std::to_string(k)).c_str());
    for (int i = 0; i < si.anzZe; ++i) {
      // The value passes through the global wert, which siSchreibenMatrix stores. Column and row
      // can be read from each number: 18.2500 is column 18, row 1, so a swapped or shifted list
      // would show at once.
      wert = k + i / 4.0;
      siSchreibenMatrix(i, k);
    }
  }
  qvwin::ScriptedUser user;
  user.onDialog(DLG_SIMPLEX_MATRIX, [](qvwin::Dialog& d) {
    EXPECT_EQ(d.caption(), "Simplex Matrix");
    EXPECT_EQ(d.rows(10101), (std::vector<std::string>{"", "Preis", "N_N_NB", "E_kg"}));
    EXPECT_EQ(d.rows(10102), (std::vector<std::string>{"S0", "0.0000", "0.2500", "0.5000"}));
    // List 10102 shows column 0, so 10120 shows column 18, the nineteenth. Columns 19 and 20 of
    // the tableau have no list.
    EXPECT_EQ(d.rows(10120), (std::vector<std::string>{"S18", "18.0000", "18.2500", "18.5000"}));
    EXPECT_FALSE(d.has(10121));
    d.click(10122);
  });
  aufrufMI_INS(hWndMain);
  // The expectations above stand inside the handler. If the dialog did not open they would not run
  // at all, and the handler would still be pending here.
  EXPECT_EQ(user.pendingDialogs(), 0u);
}

}  // namespace
