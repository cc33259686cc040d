// The nitrogen tables through the scripted user, records read back: the
// cells of dialog 2800 kept in memory across option changes and saved as a
// whole, the supplements of 3100, the previous-crop groups of 3400, the
// split rows of 3500 zeroed before they are stored; refused input.
#include "platform/rm/btrcall.h"
#include "tests/plandata/feldat_umgebung.h"

#include <cstring>

namespace {

using feldattest::Umgebung;
using qvwin::Dialog;
using qvwin::ScriptedUser;

// Runs the nitrogen dialogs 2800, 3100, 3400 and 3500 from scripts and then reads the stored
// records back, by field or by raw offset. A test sets the script first and DDCALL runs it; the
// checks on records come after the dialog has ended. Refused input is checked through the shared
// helper or by comparing the table's bytes. The last test makes chosen writes fail to check what
// an interrupted save leaves behind.
class NTabellen : public Umgebung {
 protected:
  // Finds the first record whose leading bytes equal key, so R must begin with its crop key.
  // strncmp stops at the end of the text, and the terminator counts: "WW" does not match "WWE".
  // Without a match the function returns false and leaves *r untouched, which lets callers use it
  // to check a delete.
  template <typename R>
  bool satz(LPBTR f, const char* key, R* r) {
    for (const R& x : alle<R>(f))
      if (std::strncmp(reinterpret_cast<const char*>(&x), key, 11) == 0) {
        *r = x;
        return true;
      }
    return false;
  }
  // Copies the two bytes out because a cell may start at an odd offset, such as 146 + 79 = 225,
  // where reading through an int16 pointer would be misaligned.
  static std::int16_t zahlBei(const void* satz, std::size_t off) {
    std::int16_t v;
    std::memcpy(&v, static_cast<const char*>(satz) + off, 2);
    return v;
  }
};

TEST_F(NTabellen, SollwertZellenBleibenUeberOptionswechselUndWerdenGanzGesichert) {
  ScriptedUser user;
  user.onDialog(2800, [](Dialog& d) {
    d.pick(2805, "Winterweizen");
    EXPECT_EQ(d.text(116), "130");
    EXPECT_EQ(d.text(121), "70");
    EXPECT_EQ(d.rows(2801), (std::vector<std::string>{"a  a  a  130  50    40  30    90  70  ",
                                                      "a  a  b  140  50    50  30    100 70  "}));
    // Not saved yet when the option changes in the next step; the value has to survive in memory
    // until cell (0,0,0) is shown again and 104 saves.
    d.type(116, "135");
    d.click(123);  // Gebiete "besondere": cell (1,0,0), empty
    EXPECT_EQ(d.text(116), "0");
    d.type(116, "100");
    d.type(118, "20");
    d.click(127);  // cell (1,0,1)
    d.click(122);  // cell (0,0,1), as stored
    EXPECT_EQ(d.text(116), "140");
    // One summary line for each cell with values: (0,0,0), (0,0,1) and the new (1,0,0). Cell
    // (1,0,1) was visited but left empty, so it gets none.
    EXPECT_EQ(d.count(2801), 3);
    d.pick(2801, 0);  // back to (0,0,0) from its summary line
    EXPECT_TRUE(d.checked(126));
    EXPECT_EQ(d.text(116), "135");
    d.click(104);
    d.click(131);
  });
  DDCALL(0, 4310, &f1);
  nsoRecordTyp r{};
  ASSERT_TRUE(satz(f1.nsoF, "WW", &r));
  // Byte offset of a cell's first number inside the record: (1,0,0) lies at 146 + 198 = 344 and
  // (0,0,1) at 146 + 12 = 158. The numbers behind it follow in steps of two bytes, so +4 is the
  // third one, typed into 118.
  auto zelle = [&](int g, int s, int b) { return 146 + 198 * g + 79 * s + 12 * b; };
  EXPECT_EQ(zahlBei(&r, zelle(0, 0, 0)), 135);
  EXPECT_EQ(zahlBei(&r, zelle(0, 0, 0) + 2), 50);
  EXPECT_EQ(zahlBei(&r, zelle(1, 0, 0)), 100);
  EXPECT_EQ(zahlBei(&r, zelle(1, 0, 0) + 4), 20);
  EXPECT_EQ(zahlBei(&r, zelle(0, 0, 1)), 140);
  // The other five of the eight cells, among them the one visited but not filled, must be stored
  // as zero.
  for (auto [g, s, b] : {std::tuple{0, 1, 0}, {0, 1, 1}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}})
    EXPECT_EQ(zahlBei(&r, zelle(g, s, b)), 0);

  user.onDialog(2800, [](Dialog& d) {
    d.pick(2806, "Winterweizen");
    d.click(105);
    EXPECT_TRUE(d.rows(2801).empty());
    d.click(131);
  });
  DDCALL(0, 4310, &f1);
  EXPECT_FALSE(satz(f1.nsoF, "WW", &r));
}

TEST_F(NTabellen, SollwerteFalscheEingaben) {
  falscheEingaben<nsoRecordTyp>(
      4310, 2800, 104, 131, f1.nsoF, false, [](Dialog& d) { d.pick(2805, "Wintergerste"); },
      {
          {116, "hundert", "\"hundert\" ist keine Zahl. Bitte geben Sie eine ganze Zahl ein."},
          {117, "40,5", "\"40,5\": hier ist nur eine ganze Zahl möglich."},
          {120, "2000", "Der Wert 2000 liegt außerhalb des erlaubten Bereichs (0 bis 1000)."},
          {118, "-1", "Der Wert -1 liegt außerhalb des erlaubten Bereichs (0 bis 1000)."},
      });
  falscheEingaben<nsoRecordTyp>(4310, 2800, 104, 131, f1.nsoF, false, [](Dialog&) {},
                                {{116, "120", "Bitte wählen Sie zuerst eine Fruchtart."}});
}

TEST_F(NTabellen, ZuschlaegeSichernNeuUndLoeschen) {
  ScriptedUser user;
  user.onDialog(3100, [](Dialog& d) {
    d.pick(3118, "Winterweizen");
    EXPECT_EQ(d.text(3104), "60");
    EXPECT_EQ(d.text(3105), "-20");
    EXPECT_EQ(d.text(3129), "-40");
    d.type(3170, "120");
    d.type(3171, "30");
    d.type(3180, "15");
    d.click(3117);
    // The fields must not keep the values of Winterweizen: 3104 falls from 60 to 0 before the new
    // supplements are typed.
    d.pick(3118, "Sommergerste");
    EXPECT_EQ(d.text(3104), "0");
    d.type(3104, "50");
    d.type(3105, "-15");
    d.click(3117);
    d.pick(3116, "Zuckerrüben");
    d.click(3154);
    d.click(131);
  });
  DDCALL(0, 4320, &f1);
  nzsRecordTyp r{};
  ASSERT_TRUE(satz(f1.nzsF, "WW", &r));
  EXPECT_EQ(+r.nzsErtrag[5].nzsWert, 120);
  EXPECT_EQ(+r.nzsErtrag[5].nzsGabe[0], 30);
  EXPECT_EQ(+r.nzsDirektsaat.nzsGabe[0], 15);
  // Not typed in this test: the -40 shown in 3129 has to come through the save unchanged.
  EXPECT_EQ(+r.nzsBoden[1].nzsGabe[0], -40);
  ASSERT_TRUE(satz(f1.nzsF, "SG", &r));
  EXPECT_EQ(+r.nzsErtrag[0].nzsGabe[0], -15);
  EXPECT_FALSE(satz(f1.nzsF, "ZR", &r));
}

TEST_F(NTabellen, ZuschlaegeFalscheEingaben) {
  // The range depends on the field: 3104 starts at 0 and refuses -5, while 3114 goes down to
  // -1000.
  falscheEingaben<nzsRecordTyp>(
      4320, 3100, 3117, 131, f1.nzsF, false, [](Dialog& d) { d.pick(3118, "Winterraps"); },
      {
          {3104, "-5", "Der Wert -5 liegt außerhalb des erlaubten Bereichs (0 bis 32767)."},
          {3105, "zehn", "\"zehn\" ist keine Zahl. Bitte geben Sie eine ganze Zahl ein."},
          {3114, "1500", "Der Wert 1500 liegt außerhalb des erlaubten Bereichs (-1000 bis 1000)."},
      });
}

TEST_F(NTabellen, VorfruchtGruppen) {
  ScriptedUser user;
  user.answerBoxes([](const qvwin::BoxEntry&) { return IDOK; });
  user.onDialog(3400, [](Dialog& d) {
    d.pick(3431, "Winterweizen");
    EXPECT_EQ(d.rows(3413), (std::vector<std::string>{"Getr", "Hack", "Leg", "Raps"}));
    EXPECT_EQ(d.rows(3423), (std::vector<std::string>{"WW, WG, SG", "ZR, KA", "FE", "WR"}));
    d.pick(3413, "Raps");
    EXPECT_EQ(d.text(3402), "Raps");
    EXPECT_EQ(d.rows(3418), std::vector<std::string>{"Winterraps"});
    EXPECT_EQ(d.text(3409), "-20");
    // Futtererbsen belong to the group Leg already: the save is refused;
    // without them it goes through.
    d.pick(3401, "Futtererbsen");
    d.pick(3401, "Silomais");
    d.type(3405, "-15");
    d.click(3426);
    EXPECT_EQ(d.rows(3423)[3], "WR");
    // A pick in 3418 takes the crop out of the group, whereas a pick in 3401 adds one.
    d.pick(3418, "Futtererbsen");
    d.click(3426);
    EXPECT_EQ(d.rows(3423)[3], "WR, SM");
    // An empty group name is refused; an empty list deletes the group.
    d.pick(3413, "Hack");
    // Row 0 twice: the group holds ZR and KA, and once the first is gone the second moves up into
    // its place.
    d.pick(3418, 0);
    d.pick(3418, 0);
    EXPECT_EQ(d.count(3418), 0);
    d.click(3426);
    EXPECT_EQ(d.rows(3413), (std::vector<std::string>{"Getr", "Leg", "Raps"}));
    d.click(3424);
  });
  DDCALL(0, 4325, &f1);
  EXPECT_EQ(feldattest::texte(user),
            std::vector<std::string>{"Die Vorfrucht Futtererbsen gehört schon zur Gruppe Leg.\n"
                                     "Eine Vorfrucht kann nur zu einer Gruppe gehören."});
  int raps = 0;
  for (const auto& r : alle<nzvRecordTyp>(f1.nzvF)) {
    if (feldText(r.nzvFaKey) != "WW") continue;
    EXPECT_NE(feldText(r.nzvGruppe), "Hack");
    if (feldText(r.nzvGruppe) == "Raps") {
      ++raps;
      EXPECT_EQ(+r.nzvGabeMB[0], -15);
    }
  }
  // One record per previous crop, so the group Raps is stored twice, for WR and SM, and both carry
  // the value -15 typed once in the dialog.
  EXPECT_EQ(raps, 2);
}

// A previous crop that belongs to another group of the crop: the save is
// refused with a box naming crop and group, and nothing is written.
TEST_F(NTabellen, VorfruchtEinerAnderenGruppeWirdAbgewiesen) {
  struct Fall {
    const char* gruppe;  // group loaded, or none for a new one
    const char* name;    // typed into 3402
    std::vector<const char*> dazu;
    std::string box;
  };
  // A single taken crop blocks the whole save: Silomais is free but must not be stored when
  // Futtererbsen is refused. In the last case both crops are taken, and the box names Kartoffeln,
  // the first one picked.
  const Fall faelle[] = {
      {"Raps", "Raps", {"Silomais", "Futtererbsen"},
       "Die Vorfrucht Futtererbsen gehört schon zur Gruppe Leg."},
      // a group renamed keeps its previous crops in the old group
      {"Raps", "Rap2", {}, "Die Vorfrucht Winterraps gehört schon zur Gruppe Raps."},
      {nullptr, "Neu", {"Kartoffeln", "Winterweizen"},
       "Die Vorfrucht Kartoffeln gehört schon zur Gruppe Hack."},
  };
  for (const Fall& c : faelle) {
    const auto vorher = bytes<nzvRecordTyp>(f1.nzvF);
    ScriptedUser user;
    user.answerBoxes([](const qvwin::BoxEntry&) { return IDOK; });
    user.onDialog(3400, [&](Dialog& d) {
      d.pick(3431, "Winterweizen");
      if (c.gruppe != nullptr) d.pick(3413, c.gruppe);
      d.type(3402, c.name);
      for (const char* vf : c.dazu) d.pick(3401, vf);
      d.type(3409, "-30");
      d.click(3426);
      EXPECT_EQ(d.rows(3413), (std::vector<std::string>{"Getr", "Hack", "Leg", "Raps"}));
      d.click(3424);
    });
    DDCALL(0, 4325, &f1);
    ASSERT_EQ(user.boxes().size(), 1u) << c.name;
    EXPECT_EQ(user.boxes()[0].text, c.box + "\nEine Vorfrucht kann nur zu einer Gruppe gehören.");
    EXPECT_EQ(user.boxes()[0].caption, "Sichern nicht möglich");
    EXPECT_EQ(bytes<nzvRecordTyp>(f1.nzvF), vorher) << c.name;
  }
}

TEST_F(NTabellen, VorfruchtFalscheEingaben) {
  falscheEingaben<nzvRecordTyp>(
      4325, 3400, 3426, 3424, f1.nzvF, false, [](Dialog& d) {
        d.pick(3431, "Wintergerste");
        d.pick(3413, 0);
      },
      {
          {3402, "", "Bitte geben Sie einen Gruppennamen ein."},
          {3402, "Getreide", "Der Text ist zu lang: hier haben höchstens 4 Zeichen Platz."},
          {3409, "+x", "\"+x\" ist keine Zahl. Bitte geben Sie eine ganze Zahl ein."},
          {3406, "5000", "Der Wert 5000 liegt außerhalb des erlaubten Bereichs (-1000 bis 1000)."},
      });
}

TEST_F(NTabellen, VerrechnungZeilenSortiertGenulltUndJeOption) {
  ScriptedUser user;
  user.answerBoxes([](const qvwin::BoxEntry&) { return IDOK; });
  user.onDialog(3500, [](Dialog& d) {
    d.pick(115, "Winterweizen");
    EXPECT_EQ(d.rows(117), (std::vector<std::string>{"     80", "    160", "    300"}));
    EXPECT_EQ(d.rows(124), (std::vector<std::string>{"1.00", "0.60", "0.00"}));
    EXPECT_EQ(d.rows(147).size(), 3u);
    EXPECT_EQ(d.text(165), "Vegetationsbeginn");
    // A fourth row, then one removed: three stay, in bound order.
    d.type(118, "120");
    d.type(125, "0,8");
    d.type(129, "0,2");
    d.type(3501, "0,25");
    d.click(139);
    EXPECT_EQ(d.rows(117), (std::vector<std::string>{"     80", "    120", "    160", "    300"}));
    EXPECT_TRUE(d.focused(118));
    // 140 removes the row whose bound stands in 118; the rows 80, 120 and 300 remain.
    d.type(118, "160");
    d.click(140);
    // The other soil option keeps its own rows.
    d.click(155);
    EXPECT_EQ(d.count(117), 0);
    d.type(118, "100");
    d.type(125, "1");
    d.click(139);
    d.toggle(111, 1, true);  // S
    d.toggle(111, 3, true);  // lS
    d.click(116);
    EXPECT_EQ(d.rows(117), (std::vector<std::string>{"     80", "    120", "    300"}));
    // Refused rows: a bound of 0, and a seventh row.
    d.type(118, "0");
    d.click(139);
    // Three rows present plus 10, 20 and 30 make the six that fit, so 40 is the seventh. The three
    // are taken out again before the save, which leaves 80, 120 and 300.
    for (const char* g : {"10", "20", "30"}) {
      d.type(118, g);
      d.click(139);
    }
    EXPECT_EQ(d.count(117), 6);
    d.type(118, "40");
    d.click(139);
    EXPECT_EQ(d.count(117), 6);
    for (const char* g : {"10", "20", "30"}) {
      d.type(118, g);
      d.click(140);
    }
    d.type(166, "Schossbeginn");
    d.click(153);
    d.click(141);
  });
  DDCALL(0, 4400, &f1);
  const auto t = feldattest::texte(user);
  EXPECT_EQ(t, (std::vector<std::string>{"Die Grenze \"B1: bis\" muß größer als 0 sein.",
                                         "Es sind höchstens 6 Zeilen möglich."}));
  nbeRecordTyp r{};
  ASSERT_TRUE(satz(f1.nbeF, "WW", &r));
  const auto& alle0 = r.nbeBoden[0].nbeAufteilung;
  EXPECT_EQ(alle0[0].nbeBis, 80);
  EXPECT_EQ(alle0[1].nbeBis, 120);
  EXPECT_FLOAT_EQ(alle0[1].nbeG1FB1, 0.8f);
  EXPECT_FLOAT_EQ(alle0[1].nbeG1FTeilgabe1, 0.2f);
  EXPECT_FLOAT_EQ(alle0[1].nbeG2FB1, 0.25f);
  EXPECT_EQ(alle0[2].nbeBis, 300);
  EXPECT_FLOAT_EQ(alle0[2].nbeG1FMax, 1.0f);
  // Slots 3 to 5 were in use while the table held six rows; they have to be zero once the rows are
  // removed.
  for (int k = 3; k < 6; ++k) EXPECT_EQ(alle0[k].nbeBis, 0);
  EXPECT_EQ(r.nbeBoden[1].nbeAufteilung[0].nbeBis, 100);
  // Stored from index 0 without gaps, though S and lS are rows 1 and 3 of the list; the key at
  // index 2 stays empty.
  EXPECT_EQ(feldText(r.nbeBaKey[0].nbeBaKey), "S");
  EXPECT_EQ(feldText(r.nbeBaKey[1].nbeBaKey), "lS");
  EXPECT_EQ(r.nbeBaKey[2].nbeBaKey[0], 0);
  EXPECT_EQ(r.nbeG3[2].nbeG3, 40);
  EXPECT_EQ(feldText(r.nbeBezG1b), "Schossbeginn");
}

TEST_F(NTabellen, VerrechnungFalscheEingaben) {
  falscheEingaben<nbeRecordTyp>(
      4400, 3500, 153, 141, f1.nbeF, false, [](Dialog& d) { d.pick(115, "Winterraps"); },
      {
          {167, std::string(60, 'z'), "Der Text ist zu lang: hier haben höchstens 49 Zeichen Platz."},
      });
  falscheEingaben<nbeRecordTyp>(4400, 3500, 153, 141, f1.nbeF, false, [](Dialog&) {},
                                {{165, "x", "Bitte wählen Sie zuerst eine Fruchtart."}});
  // Row input is checked when the row is taken.
  ScriptedUser user;
  user.answerBoxes([](const qvwin::BoxEntry&) { return IDOK; });
  user.onDialog(3500, [](Dialog& d) {
    d.pick(115, "Winterraps");
    d.type(118, "viel");
    d.click(139);
    d.type(118, "90");
    d.type(121, "0,5,");
    d.click(139);
    d.type(121, "");
    d.type(145, "0");
    d.click(151);
    // None of the three refused clicks adds a row: Winterraps keeps its two, and the list in 147
    // stays empty.
    EXPECT_EQ(d.count(117), 2);
    EXPECT_EQ(d.count(147), 0);
    d.click(141);
  });
  DDCALL(0, 4400, &f1);
  EXPECT_EQ(feldattest::texte(user),
            (std::vector<std::string>{
                "\"viel\" ist keine Zahl. Bitte geben Sie eine ganze Zahl ein.",
                "\"0,5,\" ist keine Zahl. Bitte geben Sie eine Zahl ein, z.B. 12,5.",
                "Die Grenze \"Ertrag bis\" muß größer als 0 sein."}));
}

}  // namespace

namespace {

// A group save that fails part-way: put back and said so when the undo
// works, and what is stored when the undo fails too.
TEST_F(NTabellen, VorfruchtGruppeZuruecksetzen) {
  // nach is the number of writes that still succeed, anzahl how many fail after that, with -1 for
  // all the rest. With 2 and 2, writes three and four fail and the fifth works again.
  struct Fall {
    long nach, anzahl;
    const char* gruppe;
    const char* ersatz;  // in place of the group's previous crop, with SM; or none
    std::string box;
    std::vector<std::string> vorfruechte;
  };
  const Fall faelle[] = {
      // delete WR, insert WR, insert SM fails; the undo works
      {2, 1, "Raps", nullptr, "Die Gruppe Raps wurde nicht geändert.", {"WR"}},
      // delete WR, insert WR fails, and so does every write after it
      {1, -1, "Raps", nullptr, "Die Gruppe Raps konnte nicht wiederhergestellt werden.\n"
              "Gespeichert sind jetzt die Vorfrüchte: keine", {}},
      // delete FE, insert SM, insert FE fails, the delete of SM fails; FE
      // goes back in
      {2, 2, "Leg", "Futtererbsen", "Die Gruppe Leg konnte nicht wiederhergestellt werden.\n"
              "Gespeichert sind jetzt die Vorfrüchte: SM, FE", {"SM", "FE"}},
  };
  // The order matters because the cases share one file: the first must restore Raps, since the
  // second deletes its WR again, and it must leave SM free for the third, which adds SM to Leg.
  for (const Fall& c : faelle) {
    ScriptedUser user;
    user.answerBoxes([](const qvwin::BoxEntry&) { return IDOK; });
    user.onDialog(3400, [&](Dialog& d) {
      d.pick(3431, "Winterweizen");
      d.pick(3413, c.gruppe);
      // FE is taken out and added again behind SM, so the save inserts SM first and the write that
      // fails is the one for FE.
      if (c.ersatz != nullptr) d.pick(3418, 0);
      d.pick(3401, "Silomais");
      if (c.ersatz != nullptr) d.pick(3401, c.ersatz);
      // Armed right before the save so that its writes are the ones counted, and switched off
      // right after it, or the failures could reach into the next case.
      rmFailWritesAfterForTests(c.nach, c.anzahl);
      d.click(3426);
      rmFailWritesAfterForTests(-1);
      d.click(3424);
    });
    DDCALL(0, 4325, &f1);
    const auto t = feldattest::texte(user);
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.back(), c.box);
    std::vector<std::string> vf;
    for (const auto& r : alle<nzvRecordTyp>(f1.nzvF))
      if (feldText(r.nzvFaKey) == "WW" && feldText(r.nzvGruppe) == c.gruppe)
        vf.push_back(feldText(r.nzvVfFaKey));
    EXPECT_EQ(vf, c.vorfruechte);
  }
}

}  // namespace
