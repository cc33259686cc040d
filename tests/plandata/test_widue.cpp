// Dialogs 2700 "Wirtschaftsdünger" and 2900 "N-Soll - Zuschlag
// Wirtschaftsdünger" through the scripted user, records read back: further
// nutrients added, replaced, removed and capped at ten; the name-change
// question; the month grid at its offsets; "Übernehmen" copies every
// manure of the source crop; refused input.
#include "db/mixrecords.h"
#include "tests/plandata/feldat_umgebung.h"

#include <cstring>
#include <map>

namespace {

using feldattest::Umgebung;
using qvwin::Dialog;
using qvwin::ScriptedUser;

// Drives the manure dialog and the manure effect dialog with scripted input and checks what
// reaches the files. A test first queues a script with onDialog, then DDCALL runs the command that
// opens the dialog and plays it: 4200 opens 2700 and 4330 opens 2900. Afterwards duenger and
// wirkung read the records back as maps, or the raw bytes are compared. Table handles are shared
// with the dialogs through f1, so helpers must leave them as they found them.
class Widue : public Umgebung {
 protected:
  std::map<std::string, wdRecordTyp> duenger() {
    std::map<std::string, wdRecordTyp> m;
    for (const auto& r : alle<wdRecordTyp>(f1.wdF)) m[feldText(r.wdAbk)] = r;
    return m;
  }
  std::map<std::string, nzwRecordTyp> wirkung(const char* frucht) {
    std::map<std::string, nzwRecordTyp> m;
    // Keyed by manure within one crop, so the size of the map is the number of different manures
    // that crop has.
    for (const auto& r : alle<nzwRecordTyp>(f1.nzwF, 2))
      if (feldText(r.nzwFaKey) == frucht) m[feldText(r.nzwWdAbk)] = r;
    return m;
  }
  // Puts extra nutrients on file so that the dialog has enough different ones to reach its limit
  // of ten. A key that already exists is refused with status 5 and keeps its stored record.
  void naehrstoffeDazu(std::initializer_list<const char*> keys) {
    bOpen2(f1.naF);
    std::int16_t nr = 20;
    for (const char* k : keys) {
      naRecordTyp n{};
      textInFeld(n.naKey, k);
      textInFeld(n.naehrstoff, k);
      n.naNr = nr++;
      f1.naF->DBufLen = sizeof n;
      const std::int16_t st = BTRV(B_INSERT, f1.naF, &n, f1.naF->KeyBuf, 0);
      ASSERT_TRUE(st == 0 || st == 5) << st;  // 5: the sample data hold it
    }
    // The insert set the buffer length to one nutrient record. The remembered length is put back
    // because the dialogs use this same handle.
    f1.naF->DBufLen = f1.naF->DBufLenMerk;
    bClose2(f1.naF);
  }
};

TEST_F(Widue, WeitereNaehrstoffeUndNamensfrage) {
  naehrstoffeDazu({"B", "Cu", "Mn", "Zn", "Mo"});
  ScriptedUser user;
  zugangErteilen(user);
  // The script runs inside the DDCALL below, not here, so everything it captures by reference must
  // live until then.
  user.onDialog(2700, [&](Dialog& d) {
    d.pick(719, "Rindergülle");
    EXPECT_EQ(d.text(745), "GuBu");
    EXPECT_EQ(d.text(707), "8.00");
    EXPECT_EQ(d.text(724), "4.00");
    EXPECT_EQ(d.text(725), "0.50");
    EXPECT_EQ(d.text(2701), "25.00");
    EXPECT_EQ(d.text(2703), "1");
    EXPECT_EQ(d.rows(714), std::vector<std::string>{"S"});
    // S again replaces its row; Na2O is added.
    d.pick(705, "S");
    EXPECT_EQ(d.text(741), "0.40");
    // Input takes a decimal comma, while the lists and fields show a point: 0,5 comes back as
    // 0.50.
    d.type(741, "0,5");
    d.click(739);
    d.pick(705, "Na2O");
    d.type(741, "0,3");
    d.type(742, "1");
    d.click(739);
    EXPECT_EQ(d.rows(714), (std::vector<std::string>{"S", "Na2O"}));
    EXPECT_EQ(d.rows(743), (std::vector<std::string>{"0.50", "0.30"}));
    // This is the save whose result is read back below: two further nutrients, S and Na2O. The
    // rows added after it never reach the file.
    d.click(726);  // same name: no question
    // Ten rows at most.
    for (const char* k : {"N", "P2O5", "K2O", "MgO", "CaO", "B", "Cu", "Mn"}) {
      d.pick(705, k);
      d.type(741, "1");
      d.click(739);
    }
    EXPECT_EQ(d.count(714), 10);
    // The answer is queued before the click that raises the box. Two rows plus eight make ten, so
    // Zn is the eleventh and is refused.
    user.answerBox(IDOK);
    d.pick(705, "Zn");
    d.click(739);
    EXPECT_EQ(d.count(714), 10);
    // Rows count from 0 and are removed from the end, so the second index still points at the
    // intended row.
    d.pick(714, 9);
    d.click(703);
    d.pick(714, 8);
    d.click(703);
    EXPECT_EQ(d.count(714), 8);
    // A new name asks; No keeps the stored manure.
    d.type(746, "Rindergülle, verdünnt");
    user.answerBox(IDNO);
    d.click(726);
    d.click(1);
  });
  DDCALL(0, 4200, &f1);
  const wdRecordTyp gubu = duenger().at("GuBu");
  EXPECT_EQ(feldText(gubu.wdName), "Rindergülle");
  EXPECT_EQ(feldText(gubu.wdZNs[0].wdNs), "S");
  EXPECT_FLOAT_EQ(gubu.wdZNs[0].gehalt, 0.5f);
  EXPECT_EQ(feldText(gubu.wdZNs[1].wdNs), "Na2O");
  // An empty first byte marks an unused slot. It shows that the eight rows added later were
  // dropped along with the refused overwrite.
  EXPECT_EQ(gubu.wdZNs[2].wdNs[0], 0);
  const auto texte = feldattest::texte(user);
  EXPECT_NE(std::find(texte.begin(), texte.end(),
                      "Wollen Sie den Wirtschaftsdünger wirklich mit einem neuen Namen überschreiben?"),
            texte.end());
  EXPECT_NE(std::find(texte.begin(), texte.end(), "Es sind höchstens 10 weitere Nährstoffe möglich."),
            texte.end());

  // A new manure, saved and read back; then deleted.
  user.onDialog(2700, [](Dialog& d) {
    d.type(745, "MiSw");
    d.type(746, "Schweinemist");
    d.type(707, "22");
    d.type(724, "7,2");
    d.type(725, "0,3");
    d.type(2712, "-5");
    d.click(726);
    // Saving also puts the new manure into the list and selects it.
    EXPECT_EQ(d.row(716, d.selection(716)), "MiSw");
    d.click(1);
  });
  DDCALL(0, 4200, &f1);
  // Stops the test here if the record is absent, since at() would throw in the lines that follow.
  ASSERT_TRUE(duenger().count("MiSw"));
  EXPECT_FLOAT_EQ(duenger().at("MiSw").wdN.gehalt, 7.2f);
  EXPECT_EQ(duenger().at("MiSw").mindest, -5);
  user.onDialog(2700, [](Dialog& d) {
    d.pick(716, "MiSw");
    d.click(704);
    d.click(1);
  });
  DDCALL(0, 4200, &f1);
  EXPECT_FALSE(duenger().count("MiSw"));
}

TEST_F(Widue, DuengerFalscheEingaben) {
  // Each row names a control, the text typed into it and the message expected. The values sit just
  // past a rule: 50 where 0 to 1 is allowed, or 55 characters where 49 fit.
  falscheEingaben<wdRecordTyp>(
      4200, 2700, 726, 1, f1.wdF, true, [](Dialog& d) { d.pick(719, "Schweinegülle"); },
      {
          {707, "0", "Die Trockensubstanz (TS) muß größer als 0 sein."},
          {707, "", "Die Trockensubstanz (TS) muß größer als 0 sein."},
          {707, "fünf", "\"fünf\" ist keine Zahl. Bitte geben Sie eine Zahl ein, z.B. 12,5."},
          {725, "50", "Der Wert 50 liegt außerhalb des erlaubten Bereichs (0 bis 1)."},
          {2701, "20,5", "\"20,5\": hier ist nur eine ganze Zahl möglich."},
          {745, "", "Bitte geben Sie eine Abkürzung ein."},
          {746, "", "Bitte geben Sie einen Namen ein."},
          {746, std::string(55, 'g'), "Der Text ist zu lang: hier haben höchstens 49 Zeichen Platz."},
      });
}

TEST_F(Widue, MonateAnIhrenStellenUndUebernehmen) {
  ScriptedUser user;
  user.onDialog(2900, [](Dialog& d) {
    EXPECT_EQ(d.rows(2901), (std::vector<std::string>{"Kartoffeln", "Silomais", "Wintergerste",
                                                      "Winterraps", "Winterweizen", "Zuckerrüben"}));
    d.pick(2902, "Winterweizen");
    EXPECT_EQ(d.rows(2908), (std::vector<std::string>{"GaRe", "GuBu", "GuSw", "MiRi"}));
    d.pick(2907, "Rindergülle");
    EXPECT_EQ(d.text(2773), "GuBu");
    EXPECT_EQ(d.text(2702), "10");  // January, before sampling, first dose
    EXPECT_EQ(d.text(2912), "25");  // February, highest dose
    d.type(2702, "7,5");
    // 2768 is December's last column and 2922 December's maximum dose, so the first and last month
    // are both covered.
    d.type(2768, "99");
    d.type(2922, "12");
    d.click(2774);
    d.click(1);
  });
  DDCALL(0, 4330, &f1);
  nzwRecordTyp r = wirkung("WW").at("GuBu");
  // Read by byte offset rather than by member, so the test pins the record layout itself.
  // December's fourth value lies at 22 + 16 * 11 + 12 = 210.
  const auto* b = reinterpret_cast<const unsigned char*>(&r);
  float f;
  std::memcpy(&f, b + 22 + 16 * 0, 4);
  EXPECT_FLOAT_EQ(f, 7.5f);
  std::memcpy(&f, b + 22 + 16 * 11 + 12, 4);  // December, after sampling, second dose
  EXPECT_FLOAT_EQ(f, 99.0f);
  EXPECT_EQ(r.nzwWdMax[11], 12);

  // Copying from Winterweizen (four manures) to Zuckerrüben, which sorts
  // after it and has two of them, and to Grünland, which sorts before it.
  const auto zrVorher = wirkung("ZR");
  // With two of the four manures present beforehand, the copy has both records to replace and
  // records to add.
  ASSERT_EQ(zrVorher.size(), 2u);
  // No has to come first: after Yes the old Zuckerrüben values are gone and there would be nothing
  // left to keep.
  for (int antwort : {IDNO, IDYES}) {
    user.onDialog(2900, [&](Dialog& d) {
      d.pick(2902, "Zuckerrüben");
      d.pick(2906, "Winterweizen");
      user.answerBox(antwort);
      d.click(2905);
      EXPECT_EQ(d.count(2908), 4);
      d.click(1);
    });
    DDCALL(0, 4330, &f1);
    const auto zr = wirkung("ZR");
    ASSERT_EQ(zr.size(), 4u);
    const auto ww = wirkung("WW");
    for (const auto& [abk, satz] : zr) {
      const bool hatteSchon = zrVorher.count(abk) > 0;
      // No protects only the manures the crop already had; the missing ones are added either way.
      // Yes replaces all four with the source's values, including the 7.5 typed above.
      const nzwRecordTyp& erwartet = antwort == IDNO && hatteSchon ? zrVorher.at(abk) : ww.at(abk);
      EXPECT_EQ(std::memcmp(satz.nzwWdMonat, erwartet.nzwWdMonat, sizeof satz.nzwWdMonat), 0)
          << abk << " " << antwort;
    }
  }
  user.onDialog(2900, [&](Dialog& d) {
    d.pick(2902, "Grünland (Mähweide)");
    d.pick(2906, "Winterweizen");
    user.answerBox(IDNO);
    d.click(2905);
    d.click(1);
  });
  DDCALL(0, 4330, &f1);
  EXPECT_EQ(wirkung("GL").size(), 4u);
  // The source crop must keep exactly its own four manures after being copied from.
  EXPECT_EQ(wirkung("WW").size(), 4u);
}

TEST_F(Widue, WirkungFalscheEingaben) {
  falscheEingaben<nzwRecordTyp>(
      4330, 2900, 2774, 1, f1.nzwF, false, [](Dialog& d) {
        d.pick(2902, "Winterraps");
        d.pick(2908, 0);
      },
      {
          {2705, "x", "\"x\" ist keine Zahl. Bitte geben Sie eine Zahl ein, z.B. 12,5."},
          {2705, "101", "Der Wert 101 liegt außerhalb des erlaubten Bereichs (0 bis 100)."},
          {2911, "2,5", "\"2,5\": hier ist nur eine ganze Zahl möglich."},
          {2773, "XYZ", "Den Wirtschaftsdünger \"XYZ\" gibt es nicht."},
          {2773, "", "Bitte geben Sie die Abkürzung eines Wirtschaftsdüngers ein."},
      });
  // No crop chosen.
  ScriptedUser user;
  // Every box is answered with OK, so the script runs through and the texts can be compared at the
  // end.
  user.answerBoxes([](const qvwin::BoxEntry&) { return IDOK; });
  const std::string vorher = bytes<nzwRecordTyp>(f1.nzwF);
  user.onDialog(2900, [](Dialog& d) {
    d.pick(2904, "Rindergülle");
    // Saving and copying are each refused for want of a crop, which gives the same message twice.
    d.click(2774);
    d.click(2905);
    d.click(1);
  });
  DDCALL(0, 4330, &f1);
  EXPECT_EQ(feldattest::texte(user), (std::vector<std::string>{
                                         "Bitte wählen Sie zuerst eine Fruchtart.",
                                         "Bitte wählen Sie zuerst eine Fruchtart."}));
  EXPECT_EQ(bytes<nzwRecordTyp>(f1.nzwF), vorher);
}

}  // namespace

namespace {

// The 48 month edits and 12 maximum doses of 2900, each typed with its own
// value, land at month m, column c: offset 22 + 16 m + 4 c, and 214 + 2 m.
TEST_F(Widue, JedesMonatsfeldAnSeinerStelle) {
  // Control numbers are regular only from February on: five apart per month, starting at 2715.
  // January uses 2702, 2705, 2706 and 2707. For December's last column the formula gives 2715 + 5
  // * 10 + 3 = 2768.
  auto id = [](int m, int c) { return m == 0 ? (c == 0 ? 2702 : 2704 + c) : 2715 + 5 * (m - 1) + c; };
  qvwin::ScriptedUser user;
  user.onDialog(2900, [&](qvwin::Dialog& d) {
    d.pick(2902, "Silomais");
    d.pick(2907, "Schweinegülle");
    for (int m = 0; m < 12; ++m) {
      // The values run from 1 to 48 without repeats and stay within the allowed 0 to 100. The
      // maximum doses start at 200, so a swapped field cannot pass unnoticed.
      for (int c = 0; c < 4; ++c) d.type(id(m, c), std::to_string(4 * m + c + 1));
      d.type(2911 + m, std::to_string(200 + m));
    }
    d.click(2774);
    d.click(1);
  });
  DDCALL(0, 4330, &f1);
  const nzwRecordTyp r = wirkung("SM").at("GuSw");
  const auto* b = reinterpret_cast<const unsigned char*>(&r);
  for (int m = 0; m < 12; ++m) {
    for (int c = 0; c < 4; ++c) {
      float v;
      // The offsets are not multiples of four, so the value is copied out instead of being read
      // through a float pointer.
      std::memcpy(&v, b + 22 + 16 * m + 4 * c, 4);
      EXPECT_EQ(v, static_cast<float>(4 * m + c + 1)) << m << " " << c;
    }
    std::int16_t mx;
    // The doses follow the grid directly: 22 + 12 * 16 = 214.
    std::memcpy(&mx, b + 214 + 2 * m, 2);
    EXPECT_EQ(mx, 200 + m) << m;
  }
}

}  // namespace
