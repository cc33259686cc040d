// The papers of an order on the recording printer (30 x 50 pixel cells,
// left margin column 5, right margin column 75): the mixing order with its
// batches and table, the declaration of the blend and the delivery note.
#include "tests/mix/test_papiere_umgebung.h"

#include "mix/mi_dekl.h"
#include "mix/mi_mauf.h"
#include "mix/mi_wbgl.h"

#include <algorithm>

#include <map>

namespace drucktest {
namespace {

// A text expected at a column of the grid.
struct Bei {
  std::string text;
  double spalte;
};

// Compares whole texts, padding blanks included, so "   4.80" and "4.80" are different texts here.
// Use hatTeil when only a part of the text is known.
bool hat(const std::vector<Text>& t, const std::string& text) {
  return std::any_of(t.begin(), t.end(), [&](const Text& x) { return x.text == text; });
}
// Substring search, used mostly to show that something is absent: "Chargen je:" must not turn up
// behind whatever number might precede it.
bool hatTeil(const std::vector<Text>& t, const std::string& teil) {
  return std::any_of(t.begin(), t.end(),
                     [&](const Text& x) { return x.text.find(teil) != std::string::npos; });
}
// Returns the first match in list order. A text that occurs several times, such as ":" or a
// nutrient's name, has to be narrowed first with inZeile or by its column.
Text genau(const std::vector<Text>& t, const std::string& text) {
  for (const Text& x : t)
    if (x.text == text) return x;
  // The failure is not fatal, so the test runs on with a dummy at position -1. Position checks on
  // it then fail as well; the message listing the printed texts is the one to read first.
  ADD_FAILURE() << "no text \"" << text << "\" in\n" << Umgebung::alles(t);
  return {-1, -1, 0, ""};
}

// ---- the mixing order ----

class Mischauftrag : public Papiere {
 protected:
  // The amounts fit together: 300 + 200 kg/ha make 5 dt/ha, and on 5 ha that is the 25 dt given to
  // werte. The last value, 12, is the mixing time in minutes for the whole order. Change one of
  // them and the expected batches, percentages and minutes below have to change too.
  void SetUp() override {
    Papiere::SetUp();
    si.ha = 5;
    duengerLinien({{"1", "KAS 27", 300, "  512"}, {"2", "Kornkali", 200, "  731"}});
    werte(25, 5, 850, 34, 1.1, 12);
  }
  // Prints one mixing order and returns its texts. The recorded jobs are cleared first, so a test
  // may print repeatedly and j[0] is still the job of this call.
  std::vector<Text> drucken() {
    gdi::clearRecordedJobs();
    mischauftrag(fenster, ergebnis());
    auto j = jobs();
    EXPECT_EQ(j.size(), 1u);
    // The size check above does not stop the function, so an empty list has to leave here before
    // j[0] is read.
    if (j.empty()) return {};
    EXPECT_EQ(j[0].name, "mi_auftr");
    EXPECT_EQ(j[0].pages.size(), 1u);
    EXPECT_TRUE(j[0].ended);
    return texte(j[0]);
  }
};

TEST_F(Mischauftrag, HeadWithTitleDateCustomerAndField) {
  textInFeld(schlagStr, "0815        Am Lindenhof");
  charge("", false);
  auto t = drucken();
  EXPECT_EQ(erg.MischauftragGedruckt, 1);
  Text titel = genau(t, "M I S C H A U F T R A G");
  EXPECT_EQ(titel.x, sx(0));
  Text datum = genau(t, "    7.3.1996  14:05");
  // The date starts 20 columns before the right margin, at column 55 or 1650 pixels, on the same
  // row as the title.
  EXPECT_EQ(datum.x, (75 - 20) * 30);
  EXPECT_EQ(datum.y, titel.y);
  Text kd = genau(t, "Kd.Nr.: 4711");
  EXPECT_EQ(kd.x, sx(0));
  EXPECT_EQ(genau(t, "Hofgut Lindenau").y, kd.y + 50);
  // The customer block runs downward in steps of 50 pixels: number, name one row below, town three
  // rows below. The field line follows one and a half rows after the town.
  EXPECT_EQ(genau(t, "37127 Dransfeld").y, kd.y + 150);
  Text fuer = genau(t, "für Schlag: ");
  EXPECT_EQ(fuer.y, kd.y + 150 + 75);
  // "für Schlag: " is twelve characters long, so the field's text follows directly at column 12.
  EXPECT_EQ(genau(t, "0815        Am Lindenhof").x, sx(12));
  // The letterhead stands between the head's rules, above the title.
  EXPECT_LT(genau(t, "Raiffeisen-Warengenossenschaft Leinetal eG").y, titel.y);
}

TEST_F(Mischauftrag, ABlankFieldPrintsNoFieldLine) {
  // The field holds blanks rather than an empty text. A field of blanks must count as no field,
  // otherwise the label would be printed with nothing behind it.
  textInFeld(schlagStr, "            ");
  auto t = drucken();
  EXPECT_FALSE(hat(t, "für Schlag: "));
}

TEST_F(Mischauftrag, BatchesMixesAndRemainders) {
  struct Fall {
    const char* was;
    const char* charge;
    // With equal batches the count is rounded up and the order divided evenly. 2.5 becomes 3
    // batches of 25 / 3 = 8.33 dt at 12 / 3 = 4.00 minutes, and no remainder is printed.
    bool gleich;
    bool grav;
    // Capacity of the weighing mixer in kg per mix. At 500 kg a batch of 10 dt (1000 kg) needs 2
    // mixes of 5 dt, and the remaining 5 dt fit into 1 mix. A batch of 4 dt fits into one, so the
    // line about mixes is left out, as it is when the capacity is 0.
    double kgMax;
    std::vector<Bei> da;
    // Parts of texts that must not appear anywhere on the order. They are searched as substrings,
    // so a leading number does not hide them.
    std::vector<std::string> nicht;
  };
  const Fall faelle[] = {
      {"25 dt in batches of 10", "10", false, false, 0,
       {{"2.50 Chargen je:", 0}, {"Mischdauer", 0}, {":", 20}, {"   4.80", 22}, {"Minuten", 30},
        {"(2.40 Minuten)", 42}, {"Menge", 0}, {"  10.00", 22}, {"dt", 30}, {"(5.00 dt)", 42}},
       {}},
      {"equal batches", "10", true, false, 0,
       {{"3.00 Chargen je:", 0}, {"   4.00", 22}, {"   8.33", 22}},
       {"(5.00 dt)", "(2.40 Minuten)"}},
      {"a batch larger than the order", "30", false, false, 0,
       {{"  12.00", 22}, {"  25.00", 22}}, {"Chargen je:"}},
      {"no batch size", "", false, false, 0, {{"  25.00", 22}}, {"Chargen je:"}},
      {"8 dt with batches of 10", "10", false, false, 0, {{"   8.00", 22}}, {"Chargen je:"}},
      {"batch size typed with a comma", "12,5", false, false, 0,
       {{"2.00 Chargen je:", 0}, {"  12.50", 22}}, {}},
      {"weighing mixer, two mixes per batch", "10", false, true, 500,
       {{"2.50 Chargen je:", 0}, {"2 Mischungen je Charge je:", 0}, {"   5.00", 22},
        {"(1 * 5.00 dt)", 42}},
       {"Mischdauer"}},
      {"weighing mixer, batch of one mix", "4", false, true, 500,
       {{"6.25 Chargen je:", 0}, {"   4.00", 22}, {"(1.00 dt)", 42}}, {"Mischungen je Charge je:"}},
      {"weighing mixer without capacity", "4", false, true, 0,
       {{"6.25 Chargen je:", 0}, {"   4.00", 22}}, {"Mischungen je Charge je:"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    // The case is picked by its label: rewording "8 dt with batches of 10" in the table alone
    // would silently run it with 25 dt. It needs the smaller order because 8 dt do not fill one
    // batch of 10, so no batch count may be printed.
    if (std::string(f.was) == "8 dt with batches of 10") {
      werte(8, 1.6, 0, 0, 1, 12);
    } else {
      // The values persist from one case to the next, so they are set again in each pass;
      // otherwise the cases after the 8 dt one would inherit its amounts.
      werte(25, 5, 850, 34, 1.1, 12);
    }
    gravimetrisch = f.grav;
    kgMaxGrav = f.kgMax;
    charge(f.charge, f.gleich);
    auto t = drucken();
    for (const Bei& b : f.da) {
      bool gefunden = false;
      // Text and column must match in the same item. Looking up the first match by text would not
      // do, since ":" and "dt" can occur more than once on the order.
      for (const Text& x : t) gefunden = gefunden || (x.text == b.text && x.x == sx(b.spalte));
      EXPECT_TRUE(gefunden) << "\"" << b.text << "\" at column " << b.spalte << " in\n"
                            << alles(t);
    }
    for (const std::string& n : f.nicht) EXPECT_FALSE(hatTeil(t, n)) << n;
  }
}

TEST_F(Mischauftrag, TableRowsOfAWeighingMixerWithTheRemainderBatch) {
  gravimetrisch = 1;
  kgMaxGrav = 500;
  charge("4", false);  // 6.25 batches of 4 dt, the last one 1 dt in one mix
  auto t = drucken();
  const int kopf = genau(t, "Zelle").y;
  for (Bei b : std::vector<Bei>{{"Zelle", 0}, {"Dünger", 7}, {"Summe", 60}}) {
    Text x = genau(t, b.text);
    EXPECT_EQ(x.x, sx(b.spalte)) << b.text;
    EXPECT_EQ(x.y, kopf) << b.text;
  }
  auto zweite = inZeile(t, kopf + 50);
  // This check has to stop the test, because the lines after it index three entries.
  ASSERT_EQ(zweite.size(), 3u);
  EXPECT_EQ(zweite[0].text, "[kg]");
  EXPECT_EQ(zweite[0].x, sx(41));
  EXPECT_EQ(zweite[1].text, "[%]");
  EXPECT_EQ(zweite[1].x, sx(50));
  // Rows 2.5 rows below the head, one row each; the kg column one column
  // left of its heading, the percentage ten columns on from there, the sums
  // nine further: one column right of their heading.
  const int y1 = kopf + 125 + 50;
  const std::vector<std::pair<Bei, int>> erwartet = {
      {{"1", 0}, y1},          {{"KAS 27", 7}, y1},     {{"   240.00", 40}, y1},
      {{" 60.00", 50}, y1},    {{"240.00 (60.00)", 59}, y1},
      {{"2", 0}, y1 + 50},     {{"Kornkali", 7}, y1 + 50}, {{"   160.00", 40}, y1 + 50},
      {{" 40.00", 50}, y1 + 50}, {{"400.00 (100.00)", 59}, y1 + 50},
  };
  for (const auto& [b, y] : erwartet) {
    auto zeile = inZeile(t, y);
    bool gefunden = false;
    for (const Text& x : zeile) gefunden = gefunden || (x.text == b.text && x.x == sx(b.spalte));
    EXPECT_TRUE(gefunden) << "\"" << b.text << "\" at column " << b.spalte << " in\n"
                          << alles(zeile);
  }
}

// A hidden column gives up its width. Without the cell column everything moves 7 columns left, so
// [kg] goes from 41 to 34. Without the percentage, the speed takes the place nine columns after
// [kg], at 43.
TEST_F(Mischauftrag, SwitchedOffColumnsMoveTheOthersLeft) {
  angezeigtZelle = 0;
  angezeigtMengeProz = 0;
  charge("", false);
  auto t = drucken();
  EXPECT_FALSE(hat(t, "Zelle"));
  EXPECT_FALSE(hat(t, "[%]"));
  EXPECT_EQ(genau(t, "Dünger").x, sx(0));
  EXPECT_EQ(genau(t, "[kg]").x, sx(34));
  EXPECT_EQ(genau(t, "Drehzahl").x, sx(43));
  EXPECT_EQ(genau(t, "[U/min]").x, sx(43));
  EXPECT_EQ(genau(t, "KAS 27").x, sx(0));
  EXPECT_EQ(genau(t, "  1500.00").x, sx(33));  // 300 kg/ha on 5 ha in one batch
  EXPECT_EQ(genau(t, "  512").x, sx(43));
}

// Unlike switching the column off, which moves "Dünger" to column 0, missing cell allocation
// removes the heading but keeps the column's width, so "Dünger" stays at column 7.
TEST_F(Mischauftrag, WithoutCellAllocationTheCellHeadingStaysEmpty) {
  MitZellbelegung = 0;
  auto t = drucken();
  EXPECT_FALSE(hat(t, "Zelle"));
  EXPECT_EQ(genau(t, "Dünger").x, sx(7));
}

// With a total of zero, percentages and shares would divide by zero. The order must print plain
// zeros in the usual field widths, with no "nan" or "inf" anywhere.
TEST_F(Mischauftrag, AnOrderWithoutAmountPrintsZeros) {
  werte(0, 0, 0, 0, 0, 0);
  duengerLinien({{"1", "KAS 27", 0, "    0"}});
  auto t = drucken();
  EXPECT_TRUE(hat(t, "     0.00"));
  EXPECT_TRUE(hat(t, "  0.00"));
  EXPECT_FALSE(hatTeil(t, "nan"));
  EXPECT_FALSE(hatTeil(t, "inf"));
}

// Calls mischauftrag directly, since the helper drucken expects exactly one job. The printed mark
// has to stay 0, or an order that was never on paper would count as printed.
TEST_F(Mischauftrag, WithoutPrinterNothingIsPrintedOrMarked) {
  drucker("");
  mischauftrag(fenster, ergebnis());
  EXPECT_TRUE(jobs().empty());
  EXPECT_EQ(erg.MischauftragGedruckt, 0);
}

// ---- the declaration ----

class Deklaration : public Papiere {
 protected:
  void SetUp() override {
    Papiere::SetUp();
    deklarationsDaten();
  }
  // The declaration alone, from the left margin of row 10.
  std::vector<Text> drucken(const std::vector<Komponente>& k) {
    // Runs the print sequence by hand, because deklaration only writes onto a page that is already
    // open: margins, printer, start of page, position, text, end of page, end of job. The start at
    // 500 pixels is row 10 at 50 pixels a row, and the expected heights in the tests count from
    // there.
    komponenten(k);
    gdi::clearRecordedJobs();
    druckRaender(ersteZeile, ersteSpalte, letzteSpalte);
    EXPECT_NE(initDrucker(fenster), 0u);
    druckSeiteAnf(fenster, "dekl");
    zeile = 500;
    spalte = sp0 * dSpalte;
    deklaration(fenster, ergebnis());
    druckSeiteEnde(fenster);
    beendenDruck(fenster);
    auto j = jobs();
    return j.empty() ? std::vector<Text>{} : texte(j[0]);
  }
  // Returns a changed copy of the blend, so the caller's blend can be reused for the next case. An
  // existing component gets a new percentage and keeps its amount; a new one is appended with the
  // amount for 4 dt/ha, where 1 % of 400 kg is 4 kg/ha.
  static std::vector<Komponente> mit(std::vector<Komponente> k, const std::string& name,
                                     double prozent) {
    for (Komponente& x : k)
      if (x.name == name) {
        x.prozent = prozent;
        return k;
      }
    k.push_back({name, prozent * 4, prozent});
    return k;
  }
  // Counterpart of mit: returns a copy without the named component. A name the blend does not hold
  // leaves the copy unchanged.
  static std::vector<Komponente> ohne(std::vector<Komponente> k, const std::string& name) {
    k.erase(std::remove_if(k.begin(), k.end(), [&](const Komponente& x) { return x.name == name; }),
            k.end());
    return k;
  }
};

// The numbers in the type line are cut to whole percent, not rounded: potash at 15.90 % appears as
// 15 and sodium at 3.10 % as 3.
TEST_F(Deklaration, TheTypeLineOfTheExample) {
  auto t = drucken(npkMitNatrium());
  EXPECT_EQ(dekl.stringN, "NPK-Dünger, mit Natrium 15 + 15 + 15 ( + 3 )");
  Text z = genau(t, "NPK-Dünger, mit Natrium 15 + 15 + 15 ( + 3 )");
  EXPECT_EQ(z.x, sx(0));
  EXPECT_EQ(z.y, 500);
  EXPECT_TRUE(boxen().empty());
}

// Pins each threshold from both sides: 2 against 1.99 for magnesium, 2.2 against 2.19 for sodium.
// Sodium and sulphur add a number in the parentheses, magnesium only its name. Below 2 % chloride,
// or with none at all, ", chloridarm " is appended, and that happens even when no type is met and
// the designation is empty.
TEST_F(Deklaration, WhatTheTypeLineSays) {
  const auto npk = npkMitNatrium();
  struct Fall {
    const char* was;
    std::vector<Komponente> blend;
    std::string zeile;
  };
  const Fall faelle[] = {
      {"magnesium from 2 %", mit(npk, "MgO", 2.0),
       "NPK-Dünger, mit Magnesium, mit Natrium 15 + 15 + 15 ( + 3 )"},
      {"magnesium below 2 %", mit(npk, "MgO", 1.99), "NPK-Dünger, mit Natrium 15 + 15 + 15 ( + 3 )"},
      {"sodium from 2.2 %", mit(npk, "Na", 2.2), "NPK-Dünger, mit Natrium 15 + 15 + 15 ( + 2 )"},
      {"sodium below 2.2 %", mit(npk, "Na", 2.19), "NPK-Dünger 15 + 15 + 15"},
      {"sulphur from 2 %", mit(npk, "S", 2.5),
       "NPK-Dünger, mit Natrium, mit Schwefel 15 + 15 + 15 ( + 3 + 2 )"},
      {"no chloride", ohne(npk, "Cl"), "NPK-Dünger, mit Natrium 15 + 15 + 15 ( + 3 ), chloridarm "},
      {"chloride below 2 %", mit(npk, "Cl", 1.9),
       "NPK-Dünger, mit Natrium 15 + 15 + 15 ( + 3 ), chloridarm "},
      {"zinc as trace element", mit(npk, "Zn", 0.05),
       "NPK-Dünger, mit Natrium 15 + 15 + 15 ( + 3 ), mit Zink  - für Acker- und Grünland -"},
      {"types 105 and 210 both met", {{"N", 20, 5}, {"K2O", 48, 12}, {"Cl", 20, 5}},
       "NK-Dünger 5 + 12"},
      {"no type met", {{"CaO", 120, 30}}, ", chloridarm "},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    auto t = drucken(f.blend);
    // The comparison is exact, so the blank after "chloridarm" and the two blanks after "Zink"
    // belong to the expected text.
    EXPECT_EQ(dekl.stringN, f.zeile);
    EXPECT_TRUE(hat(t, "Hersteller:"));
  }
}

// A trace-element table that also holds nutrients the declaration names
// already: each is named once, in the type line and in the lines below.
TEST_F(Deklaration, ANutrientIsNamedOnceThoughTheTraceElementTableHoldsIt) {
  // The three entries overlap with the declaration in different ways: sulphur and magnesium are
  // additions to the type line, potash is one of the main nutrients. The blend exceeds all three
  // limits, so each of them could be repeated as a trace element. Only zinc may be named as one.
  spurenelement("S", 2.0);
  spurenelement("MgO", 2.0);
  spurenelement("K2O", 1.0);
  auto t = drucken(mit(mit(mit(npkMitNatrium(), "S", 6.49), "MgO", 3), "Zn", 0.05));
  EXPECT_EQ(dekl.stringN,
            "NPK-Dünger, mit Magnesium, mit Natrium, mit Schwefel 15 + 15 + 15 ( + 3 + 6 ), mit "
            "Zink  - für Acker- und Grünland -");
  for (const char* name : {"Schwefel", "Kaliumoxid", "Zink"})
    EXPECT_EQ(std::count_if(t.begin(), t.end(), [&](const Text& x) { return x.text == name; }), 1)
        << name;
  // Magnesium appears in the type line but gets no nutrient line of its own, and the trace-element
  // table must not bring one in.
  EXPECT_FALSE(hat(t, "Magnesiumoxid"));
}

// The name "NAMEN" acts as a placeholder: the special ingredients are listed in its place, each
// with "mit". Any other name is printed as it stands, and the two ingredients, still set for the
// second print, are then left out.
TEST_F(Deklaration, ThePhosphateStatementFollowsTheDesignation) {
  erg.anzPDekl = 1;
  erg.pDekl[0].nr = 101;
  textInFeld(erg.pDekl[0].name, "NAMEN");
  erg.anzBesondere = 2;
  textInFeld(erg.besondere[0].name, "Monocalciumphosphat");
  textInFeld(erg.besondere[1].name, "Dicalciumphosphat");
  drucken(npkMitNatrium());
  EXPECT_EQ(dekl.stringN,
            "NPK-Dünger, mit Monocalciumphosphat, mit Dicalciumphosphat, mit Natrium 15 + 15 + 15 "
            "( + 3 )");
  textInFeld(erg.pDekl[0].name, "Phosphat überwiegend wasserlöslich");
  drucken(npkMitNatrium());
  EXPECT_EQ(dekl.stringN,
            "NPK-Dünger, Phosphat überwiegend wasserlöslich, mit Natrium 15 + 15 + 15 ( + 3 )");
}

TEST_F(Deklaration, OneLinePerDeclaredNutrientWithItsForms) {
  auto t = drucken(npkMitNatrium());
  const int x0 = sx(0);
  // amount, "%" after it, the formula two columns on, the designation six further.
  struct Erwartet {
    const char* menge;
    const char* name;
  };
  const Erwartet zeilen[] = {
      {" 15.40", "Stickstoff"},
      {"  7.00", "Nitratstickstoff"},
      {"  8.40", "Ammoniumstickstoff"},
      {" 15.20", "neutral-ammoncitratlösliches Phosphat"},
      {" 14.00", "neutral-ammoncitratlösliches Phosphat, bewertet als P2O5"},
      {" 12.10", "wasserlösliches Phosphat"},
      {" 15.90", "Kaliumoxid"},
      {"  3.10", "Natrium"},
  };
  // 500 is the type line itself, so y is advanced before each check and the first nutrient stands
  // at 550. Phosphate in its first form is the fourth line, at 700.
  int y = 500;
  for (const Erwartet& e : zeilen) {
    SCOPED_TRACE(e.name);
    y += 50;
    auto r = inZeile(t, y);
    ASSERT_GE(r.size(), 3u) << alles(t);
    EXPECT_EQ(r.front().text, e.menge);
    EXPECT_EQ(r.front().x, x0);
    EXPECT_EQ(genau(r, "%").x, x0 + 6 * 30);
    EXPECT_EQ(r.back().text, e.name);
    EXPECT_EQ(r.back().x, x0 + 14 * 30);
  }
  // The formula's digits are subscripts: 0.8 of the size, 10 pixels lower.
  auto p2o5 = inZeile(t, 500 + 4 * 50);
  ASSERT_TRUE(hat(p2o5, "P"));
  EXPECT_EQ(genau(p2o5, "P").x, x0 + 8 * 30);
  auto tief = inZeile(t, 500 + 4 * 50 + 10);
  // The two subscripts of P2O5 are items of their own at 710, below the row's baseline items. A
  // digit takes 24 of the 30 pixels of a full cell, so from the P at 240 the 2 starts at 270, the
  // O at 294 and the 5 at 324, relative to the left margin.
  ASSERT_EQ(tief.size(), 2u);
  EXPECT_EQ(tief[0].text, "2");
  EXPECT_EQ(tief[0].x, x0 + 8 * 30 + 30);
  EXPECT_EQ(tief[0].hoehe, 40);
  EXPECT_EQ(tief[1].text, "5");
  EXPECT_EQ(tief[1].x, x0 + 8 * 30 + 30 + 24 + 30);
  // The maker after the rule: "Hersteller:" and the letterhead's lines.
  Text h = genau(t, "Hersteller:");
  EXPECT_EQ(h.x, x0);
  EXPECT_EQ(genau(t, "Raiffeisen-Warengenossenschaft Leinetal eG").y, h.y + 50);
  EXPECT_EQ(genau(t, "Am Bahnhof 4, 37127 Dransfeld").y, h.y + 100);
}

TEST_F(Deklaration, NoTypeMetDeclaresNoTypesNutrients) {
  // The last type of the table (210, potash) would be met by nothing here.
  auto t = drucken({{"K2O", 20, 5}, {"CaO", 120, 30}});
  EXPECT_EQ(dekl.stringN, ", chloridarm ");
  // Every nutrient line carries a "%" of its own, so its absence shows that no nutrient line was
  // printed at all. 5 % potash is not enough for a type here.
  EXPECT_FALSE(hat(t, "%"));
  EXPECT_FALSE(hat(t, "Kaliumoxid"));
  EXPECT_TRUE(hat(t, "Hersteller:"));
}

// dekl outlives a single print. The first blend fills it with sodium, sulphur and zinc; the second
// has to start from nothing, or old names and the old trace-element count would show up in its
// declaration.
TEST_F(Deklaration, NothingCarriesOverFromTheLastDeclaration) {
  auto t = drucken(mit(mit(npkMitNatrium(), "Zn", 0.05), "S", 3));
  EXPECT_TRUE(hat(t, "Natrium"));
  EXPECT_TRUE(hat(t, "Zink"));
  t = drucken(ohne(ohne(npkMitNatrium(), "Na"), "Cl"));
  EXPECT_EQ(dekl.stringN, "NPK-Dünger 15 + 15 + 15, chloridarm ");
  EXPECT_FALSE(hat(t, "Natrium"));
  EXPECT_FALSE(hat(t, "Schwefel"));
  EXPECT_FALSE(hat(t, "Zink"));
  EXPECT_EQ(dekl.spurenelemente, 0);
}

// ---- the delivery note ----

class Warenbegleitschein : public Papiere {
 protected:
  // Here 250 + 150 kg/ha make 4 dt/ha, which on 2 ha gives the 8 dt of the order. The nutrient
  // amounts per hectare follow from it: 15.40 % nitrogen of 400 kg is 61.60 kg/ha.
  void SetUp() override {
    Papiere::SetUp();
    deklarationsDaten();
    si.ha = 2;
    duengerLinien({{"1", "KAS 27", 250, "  512"}, {"2", "Kornkali", 150, "  731"}});
    werte(8, 4, 136, 34, 1.1, 6.5);
    auto k = npkMitNatrium();
    k.push_back({"Monocalciumphosphat", 10, 2.5});  // a special ingredient
    komponenten(k);
    textInFeld(schlagStr, "0815        Am Lindenhof");
  }
  // Returns the whole job rather than its texts, because the delivery note may run over several
  // pages and some tests also look at its ruled lines.
  gdi::RecordedJob drucken() {
    gdi::clearRecordedJobs();
    warenbegleitscheinNeu(fenster, ergebnis());
    auto j = jobs();
    EXPECT_EQ(j.size(), 1u);
    if (j.empty()) return {};
    EXPECT_EQ(j[0].name, "mi_wbegl");
    EXPECT_TRUE(j[0].ended);
    return j[0];
  }
};

TEST_F(Warenbegleitschein, OnePageWithDeclarationWeightFurtherInformationAndSignature) {
  auto job = drucken();
  ASSERT_EQ(job.pages.size(), 1u);
  EXPECT_EQ(seitenUmbr, 0);
  EXPECT_EQ(WarenbegleitscheinGedruckt, 1);
  auto t = texte(job);
  EXPECT_EQ(genau(t, "Wir mischten in Ihrem Auftrag:").x, sx(0));
  EXPECT_EQ(genau(t, "0815        Am Lindenhof").x, sx(12));
  Text titel = genau(t, "W A R E N B E G L E I T P A P I E R  laut Düngemittelverordnung");
  EXPECT_EQ(titel.x, sx(0));
  Text typ = genau(t, "NPK-Dünger, mit Natrium 15 + 15 + 15 ( + 3 )");
  EXPECT_EQ(typ.y, titel.y + 75 + 50);
  // The weight line ends at the right margin.
  int gewichtRechts = -1;
  for (const gdi::Item& i : job.pages[0].texts())
    if (i.text == "Gewicht:__________ kg netto") gewichtRechts = i.box.right;
  // The line is aligned to the right, so its box is compared by the right edge: column 75 at 30
  // pixels is 2250.
  EXPECT_EQ(gewichtRechts, 75 * 30);
  // The further information: two columns, the right one narrowed to the
  // setting for it.
  Text menge = genau(t, "Menge");
  EXPECT_EQ(menge.x, sx(0));
  // Both columns of this row have a colon; the search returns the first one, which belongs to the
  // left column.
  EXPECT_EQ(genau(inZeile(t, menge.y), ":").x, sx(6));
  EXPECT_EQ(genau(t, "    4.00").x, sx(7));
  EXPECT_EQ(genau(t, "dt/ha").x, sx(16));
  // The right column starts midway between the left margin 5 and the narrowed edge 60, in whole
  // columns: 66 / 2 = 33, or 990 pixels. Without narrowing the same sum gives 81 / 2 = 40, which
  // the two-page test expects.
  const int rechts = ((5 + 60 + 1) / 2) * 30;
  EXPECT_EQ(genau(t, "Fläche").x, rechts);
  EXPECT_EQ(genau(t, "Fläche").y, menge.y);
  EXPECT_EQ(genau(t, "kg/l").x, rechts + 17 * 30);
  EXPECT_EQ(genau(t, "DM/ha").y, menge.y + 100);
  // The sentence is wrapped at the narrowed edge.
  Text satz = genau(t, "Bei einer Aufwandmenge von 4.00 dt/ha bringen Sie");
  EXPECT_EQ(genau(t, "folgende Nährstoffe aus:").y, satz.y + 50);
  Text ware = genau(t, "   Ware erhalten");
  EXPECT_EQ(genau(t, "_______________________________").y, ware.y - 75);
  EXPECT_TRUE(boxen().empty());
}

TEST_F(Warenbegleitschein, NutrientsPerHectareNameTheDeclaredOnesFirst) {
  auto t = texte(drucken());
  Text satz = genau(t, "folgende Nährstoffe aus:");
  std::vector<std::string> namen;
  // Nutrient names stand at column 23 below the sentence. The height has to be checked too, since
  // the declaration further up names some of the same nutrients.
  for (const Text& x : t)
    if (x.y > satz.y && x.x == sx(0) + 23 * 30) namen.push_back(x.text);
  // Sodium is declared and so listed though the note does not list it of
  // itself; sulphur is listed for the note; chloride and calcium are not.
  EXPECT_EQ(namen, (std::vector<std::string>{"Stickstoff", "Phosphat", "Kaliumoxid", "Natrium",
                                             "Magnesiumoxid", "Schwefel"}));
  Text n{};
  for (const Text& x : t)
    if (x.text == "Stickstoff" && x.x == sx(23)) n = x;
  auto zeile = inZeile(t, n.y);
  EXPECT_EQ(zeile[0].text, "   61.60");
  EXPECT_EQ(zeile[0].x, sx(0));
  EXPECT_EQ(genau(zeile, "kg/ha").x, sx(10));
  EXPECT_EQ(genau(zeile, "N").x, sx(16));
  EXPECT_TRUE(boxen().empty());  // the special ingredient is no nutrient: no box
}

TEST_F(Warenbegleitschein, ANutrientOfTheNoteIsListedAlsoWhenTheBlendHoldsNone) {
  // Sulphur as the results show a nutrient the blend does not hold: a row
  // without amount.
  auto k = npkMitNatrium();
  // The blend from npkMitNatrium must hold "S": erasing at the end position, which find_if returns
  // when nothing matches, is undefined.
  k.erase(std::find_if(k.begin(), k.end(), [](const Komponente& x) { return x.name == "S"; }));
  komponenten(k);
  ohneMenge("S");
  auto t = texte(drucken());
  Text satz = genau(t, "folgende Nährstoffe aus:");
  std::vector<std::string> namen;
  for (const Text& x : t)
    if (x.y > satz.y && x.x == sx(23)) namen.push_back(x.text);
  EXPECT_EQ(namen, (std::vector<std::string>{"Stickstoff", "Phosphat", "Kaliumoxid", "Natrium",
                                             "Magnesiumoxid", "Schwefel"}));
  Text s{};
  for (const Text& x : t)
    if (x.text == "Schwefel" && x.x == sx(23)) s = x;
  auto zeile = inZeile(t, s.y);
  ASSERT_FALSE(zeile.empty());
  // Eight blanks, the same width as "   61.60", so the row keeps its layout while the amount stays
  // empty.
  EXPECT_EQ(zeile[0].text, "        ");  // the amount as the results show it: none
  EXPECT_EQ(genau(zeile, "kg/ha").x, sx(10));
  EXPECT_TRUE(boxen().empty()) << alles(t);
}

TEST_F(Warenbegleitschein, AFailedNutrientReadIsReportedWithTheNote) {
  // The nutrient file is gone when the further information is printed.
  naF = nullptr;
  f1.naF = nullptr;
  // The helper still checks that the job was ended, so a failed read must not leave the print job
  // open. The low-level message comes first; the box naming module and method may follow anywhere
  // after it.
  drucken();
  ASSERT_FALSE(boxen().empty());
  EXPECT_EQ(boxen()[0].text, "LPBTR fehlt Modul qv_tool Methode BTRV");
  bool gemeldet = false;
  for (const auto& b : boxen())
    gemeldet = gemeldet || (b.caption == "Daten Fehler" &&
                            b.text.find("\nModul: mi_druck\nDatei: \nMethode: weitereAngaben") !=
                                std::string::npos);
  EXPECT_TRUE(gemeldet);
}

TEST_F(Warenbegleitschein, APageBreakPutsTheFurtherInformationOnPageTwo) {
  // With this setting the further information moves to a second page although it would have fitted
  // on the first; the signature stays with page one.
  wbglSeitenumbruch = 10;
  auto job = drucken();
  ASSERT_EQ(job.pages.size(), 2u);
  EXPECT_EQ(seitenUmbr, 1);
  auto eins = texte(job, 0);
  auto zwei = texte(job, 1);
  EXPECT_TRUE(hat(eins, "   Ware erhalten"));
  EXPECT_FALSE(hat(eins, "Weitere Angaben:"));
  EXPECT_FALSE(hat(zwei, "   Ware erhalten"));
  // Page 2: the head again, a double line, then the further information.
  EXPECT_TRUE(hat(zwei, "Raiffeisen-Warengenossenschaft Leinetal eG"));
  EXPECT_TRUE(hat(zwei, "Kd.Nr.: 4711"));
  Text weitere = genau(zwei, "Weitere Angaben:");
  auto l = linien(job, 1);
  ASSERT_GE(l.size(), 5u);
  EXPECT_EQ(l[0].y, 100);  // the head's double line at the first row
  EXPECT_EQ(l[1].y, 115);
  // The right edge is not narrowed on a second page, and it ends with a
  // double line instead of a second signature.
  EXPECT_EQ(genau(zwei, "Fläche").x, 40 * 30);
  // The last two lines are the closing double line, 15 pixels apart. The one before them lies
  // above the heading, so no ruled line, and thus no signature line, stands between.
  EXPECT_LT(l[l.size() - 3].y, weitere.y);
  EXPECT_EQ(l.back().y - l[l.size() - 2].y, 15);
  EXPECT_GT(l.back().y, genau(zwei, "Stickstoff").y);
}

// However short the page, no row of the further information falls below
// its last row and the signature is kept: a page without room for the
// next row goes on with the head on a page of its own.
TEST_F(Warenbegleitschein, EveryRowAboveTheLastRowAndTheSignatureKept) {
  // The page is shortened in steps so that the break falls at different rows. From last row 60 on,
  // everything fits on one page; below that a further page must appear.
  for (int letzte : {38, 40, 42, 44, 46, 48, 50, 52, 54, 56, 60, 66}) {
    SCOPED_TRACE("last row " + std::to_string(letzte));
    letzteZeile = letzte;
    auto job = drucken();
    std::map<std::string, int> anzahl;
    for (std::size_t p = 0; p < job.pages.size(); ++p) {
      const auto t = texte(job, p);
      if (p > 0) EXPECT_TRUE(hat(t, "Kd.Nr.: 4711")) << p;
      for (const Text& x : t) {
        // Checks the lower edge of the text, not its top: with last row 38 nothing may reach below
        // 38 * 50 = 1900 pixels.
        EXPECT_LE(x.y + x.hoehe, letzte * 50) << x.text;
        ++anzahl[x.text];
      }
      for (const gdi::Item& l : linien(job, p)) EXPECT_LE(l.y, letzte * 50);
    }
    // Counted over all pages, so a signature that is lost and one that is repeated both fail. A
    // text that was not printed counts as 0. The nutrients are checked with at least 1, since the
    // declaration names some of them as well.
    EXPECT_EQ(anzahl["   Ware erhalten"], 1);
    EXPECT_EQ(anzahl["Weitere Angaben:"], 1);
    for (const char* n : {"Stickstoff", "Phosphat", "Kaliumoxid", "Natrium", "Magnesiumoxid",
                          "Schwefel"})
      EXPECT_GE(anzahl[n], 1) << n;
    EXPECT_EQ(job.pages.size() > 1, letzte < 60) << job.pages.size();
  }
}

TEST_F(Warenbegleitschein, WithoutPrinterNothingIsPrinted) {
  drucker("");
  // Set beforehand, so that a 0 afterwards shows the call did not mark the note as printed.
  WarenbegleitscheinGedruckt = 0;
  warenbegleitscheinNeu(fenster, ergebnis());
  EXPECT_TRUE(jobs().empty());
  EXPECT_EQ(WarenbegleitscheinGedruckt, 0);
}

// "P&apiere" without a printer: one box for the command, not one per paper.
TEST_F(Warenbegleitschein, WithoutPrinterThePapersSaySoOnce) {
  drucker("");
  // Clears the boxes logged so far, so that the count below covers this one command.
  qvwin::clearLogs();
  druckenPapiere(fenster, ergebnis());
  EXPECT_TRUE(jobs().empty());
  ASSERT_EQ(boxen().size(), 1u);
  EXPECT_EQ(boxen()[0].text, "Es ist kein Drucker eingerichtet.");
}

}  // namespace
}  // namespace drucktest
