// What every dialog of the library shares: the help key of each, Ende and
// the close box, a crop without a name left out of the lists with one box,
// more than 15 soils refused in the N accounting.
#include "tests/plandata/feldat_umgebung.h"

#include <cstring>

namespace {

using feldattest::Umgebung;
using qvwin::Dialog;
using qvwin::ScriptedUser;

// Checks rules that the dialogs share, by running them through the same script or by preparing
// unusual data first. Where a test changes a file, it opens, writes and closes it directly before
// DDCALL starts the dialog. The outcome is then read from the user's log of boxes and help calls,
// the dialog result and the stored bytes.
class Konventionen : public Umgebung {};

TEST_F(Konventionen, HilfeschluesselJeDialog) {
  const struct {
    std::int16_t befehl;
    int dialog, hilfe, ende;
    const char* schluessel;
  } faelle[] = {
      {4100, 2600, 627, 1, "Früchte Daten"},     {4101, 3300, 3322, 3323, "Frucht Namen"},
      {4151, 1200, 1252, 1, "Bodendaten"},       {4152, 1300, 1397, 1, "Gehaltsklassen"},
      {4153, 1500, 1516, 1, "Kalkbedarf"},       {4200, 2700, 727, 1, "Wirtschaftsdünger"},
      {4310, 2800, 132, 131, "N-Sollwerte"},     {4320, 3100, 132, 131, "N-Zuschläge"},
      {4325, 3400, 3403, 3424, "N-Zuschläge Vorfrucht"},
      {4330, 2900, 727, 1, "N-Wirtschaftsdünger"}, {4400, 3500, 142, 141, "N-Verrechnung"},
  };
  for (const auto& f : faelle) {
    ScriptedUser user;
    // Starts at a value neither way of closing gives; the first run leaves 1 here, so a second
    // script that did not run would fail the check for 0.
    int ergebnis = -1;
    user.onDialog(f.dialog, [&](Dialog& d) {
      d.click(f.hilfe);
      d.click(f.ende);
      ergebnis = d.result();
    });
    DDCALL(0, f.befehl, &f1);
    ASSERT_EQ(user.helps().size(), 1u) << f.dialog;
    EXPECT_EQ(user.helps()[0].key, f.schluessel) << f.dialog;
    EXPECT_EQ(user.helps()[0].file, "KORNAT.HLP") << f.dialog;
    EXPECT_EQ(user.helps()[0].command, static_cast<UINT>(HELP_KEY));
    EXPECT_EQ(ergebnis, 1) << f.dialog;
    // The close box ends with 0.
    user.onDialog(f.dialog, [&](Dialog& d) {
      d.close();
      ergebnis = d.result();
    });
    DDCALL(0, f.befehl, &f1);
    EXPECT_EQ(ergebnis, 0) << f.dialog;
    // The caller's files are closed again as they were.
    for (LPBTR o : {f1.fnF, f1.faF, f1.wdF, f1.nbeF, f1.baF}) EXPECT_EQ(o->geoeffnet, 0);
  }
}

TEST_F(Konventionen, EinLeererPlatzDerTabelleBekommtEineEigeneDatei) {
  // The copy shares the remaining files with f1; emptying two slots in it leaves f1 as it was.
  fTyp ohne = f1;
  ohne.fnF = nullptr;
  ohne.fhF = nullptr;
  // Three runs in a row: the dialog has to find the names and edges again each time, with the two
  // slots still empty.
  for (int mal = 0; mal < 3; ++mal) {
    ScriptedUser user;
    user.onDialog(3300, [](Dialog& d) {
      EXPECT_EQ(d.count(3302), 19);
      d.pick(3302, "Winterweizen");
      EXPECT_EQ(d.rows(3320), std::vector<std::string>{"GETR"});
      d.click(3323);
    });
    DDCALL(0, 4101, &ohne);
    EXPECT_TRUE(user.boxes().empty());
  }
  EXPECT_EQ(ohne.fnF, nullptr);  // the caller's table is left as it was
}

TEST_F(Konventionen, FruchtOhneNamenFehltInDenListenMitEinemHinweis) {
  bOpen2(f1.fnF);
  fnRecordTyp r{};
  char key[256] = "GS";
  f1.fnF->DBufLen = sizeof r;
  // B_DELETE removes the record the file is positioned on, so the B_GET_EQUAL must come first and
  // succeed.
  ASSERT_EQ(BTRV(B_GET_EQUAL, f1.fnF, &r, key, 0), 0);
  ASSERT_EQ(BTRV(B_DELETE, f1.fnF, &r, key, 0), 0);
  f1.fnF->DBufLen = f1.fnF->DBufLenMerk;
  bClose2(f1.fnF);
  ScriptedUser user;
  user.answerBox(IDOK);
  user.onDialog(2600, [](Dialog& d) {
    // Thirteen keys, not 14: the data record of GS is still stored, but the crop is left out of
    // the list.
    EXPECT_EQ(d.rows(2604), (std::vector<std::string>{"FE", "GL", "KA", "KM", "RW", "SG", "SM", "W",
                                                      "WG", "WIESE3", "WR", "WW", "ZR"}));
    d.click(1);
  });
  DDCALL(0, 4100, &f1);
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].text,
            "Für folgende Abkürzungen gibt es keinen Fruchtartnamen;\nsie werden nicht angezeigt:\nGS");
}

TEST_F(Konventionen, MehrAls15BodenartenWerdenAbgewiesen) {
  bOpen2(f1.baF);
  // Eleven new soils bring the list to the 16 rows asserted below, one more than the 15 allowed.
  for (int i = 0; i < 11; ++i) {
    baRecordTyp b{};
    textInFeld(b.baKey, "X" + std::to_string(i));
    textInFeld(b.baName, "Boden " + std::to_string(i));
    textInFeld(b.baTyp, "mittel");
    b.baNr = static_cast<std::int16_t>(10 + i);
    f1.baF->DBufLen = sizeof b;
    ASSERT_EQ(BTRV(B_INSERT, f1.baF, &b, f1.baF->KeyBuf, 0), 0);
  }
  f1.baF->DBufLen = f1.baF->DBufLenMerk;
  bClose2(f1.baF);
  // Taken before the dialog runs; the refused save must leave every byte of the table as it is
  // here.
  const std::string vorher = bytes<nbeRecordTyp>(f1.nbeF);
  ScriptedUser user;
  user.answerBox(IDOK);
  user.onDialog(3500, [](Dialog& d) {
    d.pick(115, "Winterweizen");
    ASSERT_EQ(d.count(111), 16);
    for (int i = 0; i < 16; ++i) d.toggle(111, i, true);
    d.click(153);
    d.click(141);
  });
  DDCALL(0, 4400, &f1);
  EXPECT_EQ(feldattest::texte(user),
            std::vector<std::string>{"Es sind höchstens 15 Bodenarten möglich; gewählt sind 16."});
  EXPECT_EQ(bytes<nbeRecordTyp>(f1.nbeF), vorher);
}

}  // namespace
