// Dialog 2600 "Fruchtarten" through the scripted user: a crop's data shown,
// saved unchanged to the same bytes, changed and read back; a crop without
// data starts empty and saving inserts; delete; refused input as a table.
#include "tests/plandata/feldat_umgebung.h"

#include <cstring>

namespace {

using feldattest::Umgebung;
using qvwin::Dialog;
using qvwin::ScriptedUser;

// Drives dialog 2600 and compares what it shows and stores with crop records read straight from
// the file. A script handed to onDialog runs when DDCALL opens the dialog, so it must be set
// first. The three visits of the first test share one data file and build on each other: saved
// unchanged, edited, then one crop added and another deleted. The second test runs a table of bad
// inputs through a shared helper.
class Frdat : public Umgebung {
 protected:
  // Without a match the record returned is all zero, so an empty faKey means that the crop has no
  // data; the delete check below relies on this.
  faRecordTyp satz(const char* key) {
    for (const auto& r : alle<faRecordTyp>(f1.faF))
      if (feldText(r.faKey) == key) return r;
    return faRecordTyp{};
  }
};

TEST_F(Frdat, ZeigenUnveraendertSichernAendernUndLoeschen) {
  const faRecordTyp ww = satz("WW");
  ScriptedUser user;
  zugangErteilen(user);
  user.onDialog(2600, [](Dialog& d) {
    EXPECT_EQ(d.rows(2604).size(), 14u);
    ASSERT_TRUE(d.pick(2607, "Winterweizen"));
    EXPECT_EQ(d.text(610), "WW");
    EXPECT_EQ(d.text(612), "Winterweizen");
    EXPECT_EQ(d.text(606), "80");
    EXPECT_EQ(d.text(609), "0.80");
    EXPECT_EQ(d.text(624), "dt");
    EXPECT_EQ(d.text(625), "Ackerbau");
    EXPECT_EQ(d.text(2614), "05.10.");
    EXPECT_EQ(d.text(2615), "05.08.");
    EXPECT_EQ(d.text(2617), "");
    EXPECT_EQ(d.text(615), "2.21");
    EXPECT_EQ(d.text(629), "0.20");
    EXPECT_TRUE(d.checked(641));
    EXPECT_TRUE(d.checked(2601));
    EXPECT_FALSE(d.checked(2602));
    EXPECT_EQ(d.rows(633), std::vector<std::string>{"S"});
    EXPECT_EQ(d.rows(649), std::vector<std::string>{"0.221"});
    d.click(623);
    d.click(1);
  });
  DDCALL(0, 4100, &f1);
  const faRecordTyp wieder = satz("WW");
  // The whole record is compared, including the bytes behind the end of a text, so leftovers or a
  // rounded number would show here.
  EXPECT_EQ(std::memcmp(&ww, &wieder, sizeof ww), 0) << "saved unchanged, same bytes";

  user.onDialog(2600, [](Dialog& d) {
    d.pick(2605, "Winterweizen");
    d.type(606, "85");
    // A decimal comma is taken although the field shows a point; in the date field below, "1,10"
    // is likewise read as 1 October.
    d.type(609, "0,85");
    d.type(2614, "1,10");
    d.type(2617, "");
    d.type(615, "2,3");
    d.pick(625, "Futterbau");
    d.click(2602);
    d.click(2619);
    d.click(623);
    EXPECT_EQ(d.selection(2604), d.selection(2605));
    EXPECT_EQ(d.row(2604, d.selection(2604)), "WW");
    d.click(1);
  });
  DDCALL(0, 4100, &f1);
  const faRecordTyp neu = satz("WW");
  EXPECT_EQ(+neu.faErtrag, 85);
  EXPECT_FLOAT_EQ(neu.faFaktErtragAlt, 0.85f);
  // Day and month share one number, day + 32 * month: 1 October is 1 + 320 = 321.
  EXPECT_EQ(+neu.dateSaatHf, 1 + 32 * 10);
  EXPECT_FLOAT_EQ(neu.faN.entzug, 2.3f);
  EXPECT_EQ(feldText(neu.faGruppe), "Futterbau");
  EXPECT_EQ(neu.puvVerboten, 1);
  EXPECT_EQ(feldText(neu.faZNs[0].enNs), "S");

  // A group without data: empty fields, saving inserts.
  user.onDialog(2600, [](Dialog& d) {
    d.pick(2607, "Getreide");
    EXPECT_EQ(d.text(606), "0");
    EXPECT_EQ(d.text(625), "");
    EXPECT_TRUE(d.rows(633).empty());
    d.type(606, "70");
    d.click(623);
    // Getreide had a name but no data, so its save adds a row, 14 to 15; deleting Kartoffeln
    // brings the count back to 14.
    EXPECT_EQ(d.rows(2604).size(), 15u);
    d.pick(2605, "Kartoffeln");
    d.click(611);
    EXPECT_EQ(d.rows(2604).size(), 14u);
    d.click(1);
  });
  DDCALL(0, 4100, &f1);
  EXPECT_EQ(+satz("GETR").faErtrag, 70);
  EXPECT_EQ(satz("KA").faKey[0], 0);
}

TEST_F(Frdat, FalscheEingabenSpeichernNichts) {
  // Command, dialog, save button and end button come first; a row of the table holds the field,
  // the text typed and the box expected.
  falscheEingaben<faRecordTyp>(
      4100, 2600, 623, 1, f1.faF, true, [](Dialog& d) { d.pick(2607, "Winterweizen"); },
      {
          {606, "abc", "\"abc\" ist keine Zahl. Bitte geben Sie eine ganze Zahl ein."},
          {606, "12,5", "\"12,5\": hier ist nur eine ganze Zahl möglich."},
          {606, "40000", "Der Wert 40000 liegt außerhalb des erlaubten Bereichs (0 bis 32767)."},
          {615, "1.2.3", "\"1.2.3\" ist keine Zahl. Bitte geben Sie eine Zahl ein, z.B. 12,5."},
          {609, "-1", "Der Wert -1 liegt außerhalb des erlaubten Bereichs (0 bis 100)."},
          {2614, "32.12.", "\"32.12.\" ist kein gültiges Datum. Bitte geben Sie Tag und Monat ein, "
                           "z.B. 15.03."},
          {2615, "15", "\"15\" ist kein gültiges Datum. Bitte geben Sie Tag und Monat ein, "
                       "z.B. 15.03."},
          {610, "", "Bitte geben Sie eine Abkürzung ein."},
          {610, "ZZ", "Die Fruchtart ZZ hat keinen Namen. Bitte legen Sie sie zuerst unter "
                      "\"Hierarchie der Fruchtarten\" an."},
          {610, "ABCDEFGHIJKL", "Der Text ist zu lang: hier haben höchstens 10 Zeichen Platz."},
      });
}

}  // namespace
