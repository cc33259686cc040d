// Dialog 3300 "Hierarchie der Fruchtarten" through the scripted user: the
// crop chosen shows its code, data flag and edges; the four cases of saving
// a crop name; the hierarchy saved as selected, and put back when a write
// fails; refused input.
#include "plandata/dpl_allg.h"
#include "platform/rm/btrcall.h"
#include "tests/plandata/feldat_umgebung.h"

#include <algorithm>
#include <set>

namespace {

using feldattest::Umgebung;
using qvwin::Dialog;
using qvwin::ScriptedUser;

class Fhier : public Umgebung {
 protected:
  void oeffnen(ScriptedUser& user, std::function<void(Dialog&)> h) {
    user.onDialog(3300, [h](Dialog& d) {
      h(d);
      d.click(3323);
    });
    DDCALL(0, 4101, &f1);
  }
  std::set<std::pair<std::string, std::string>> kanten() {
    std::set<std::pair<std::string, std::string>> k;
    for (const auto& r : alle<fhRecordTyp>(f1.fhF))
      k.insert({feldText(r.faKey), feldText(r.faUnterKey)});
    return k;
  }
  std::map<std::string, fnRecordTyp> namen() {
    std::map<std::string, fnRecordTyp> m;
    for (const auto& r : alle<fnRecordTyp>(f1.fnF)) m[feldText(r.faKey)] = r;
    return m;
  }
};

TEST_F(Fhier, EineFruchtZeigtCodeDatenUndKanten) {
  ScriptedUser user;
  oeffnen(user, [](Dialog& d) {
    const auto namen = d.rows(3302);
    EXPECT_TRUE(std::is_sorted(namen.begin(), namen.end()));
    EXPECT_EQ(d.count(3301), d.count(3302));
    ASSERT_TRUE(d.pick(3302, "Winterweizen"));
    EXPECT_EQ(d.text(3303), "WW");
    EXPECT_EQ(d.text(3308), "WW");
    EXPECT_EQ(d.text(3325), "ja");
    EXPECT_EQ(d.rows(3320), std::vector<std::string>{"GETR"});
    EXPECT_EQ(d.rows(3321), std::vector<std::string>{"Getreide"});
    EXPECT_TRUE(d.rows(3310).empty());
    ASSERT_TRUE(d.pick(3302, "Getreide"));
    EXPECT_EQ(d.text(3325), "nein");
    EXPECT_EQ(d.rows(3310), (std::vector<std::string>{"KM", "SG", "WG", "WW"}));
    // The two lists of a multiple-selection pair hold the same rows.
    EXPECT_EQ(d.selections(3311), d.selections(3312));
    d.click(3322);
  });
  ASSERT_EQ(user.helps().size(), 1u);
  EXPECT_EQ(user.helps()[0].key, "Frucht Namen");
}

struct NameFall {
  const char* abk;
  const char* name;
  const char* lkp;
  int antwort;              // 0: no question expected
  const char* frage;
  std::set<std::string> keys;  // FNAME afterwards: keys with the name
  const char* nameVon;      // whose name is checked
  const char* nameDanach;
};

TEST_F(Fhier, NameSichernInVierFaellen) {
  const NameFall faelle[] = {
      {"HA", "Hafer", "HA", 0, nullptr, {"HA", "WW"}, "HA", "Hafer"},
      {"WWE", "Winterweizen", "", IDNO,
       "Wollen Sie die Fruchtart\nWW Winterweizen\nwirklich mit\nWWE Winterweizen\nüberschreiben?",
       {"WW"}, "WW", "Winterweizen"},
      {"WWE", "Winterweizen", "", IDYES, nullptr, {"WWE"}, "WWE", "Winterweizen"},
      {"WG", "Gerste, Winter", "WG", IDYES,
       "Wollen Sie die Fruchtart\nWG Wintergerste\nwirklich mit\nWG Gerste, Winter\nüberschreiben?",
       {"WG"}, "WG", "Gerste, Winter"},
      {"SG", "Sommergerste", "XX", 0, nullptr, {"SG"}, "SG", "Sommergerste"},
  };
  ScriptedUser user;
  zugangErteilen(user);
  for (const NameFall& f : faelle) {
    if (f.antwort) user.answerBox(f.antwort);
    user.clearLog();
    oeffnen(user, [&](Dialog& d) {
      d.type(3303, f.abk);
      d.type(3304, f.name);
      d.type(3308, f.lkp);
      d.click(3306);
    });
    const auto m = namen();
    for (const std::string& k : f.keys) EXPECT_TRUE(m.count(k)) << f.abk << " " << k;
    if (std::string(f.abk) == "WWE" && f.antwort == IDYES) EXPECT_FALSE(m.count("WW"));
    ASSERT_TRUE(m.count(f.nameVon)) << f.abk;
    EXPECT_EQ(feldText(m.at(f.nameVon).faName), f.nameDanach) << f.abk;
    if (f.frage) {
      bool gefragt = false;
      for (const auto& b : user.boxes()) gefragt |= b.text == f.frage && b.caption == "Frage";
      EXPECT_TRUE(gefragt) << f.abk;
    }
  }
  EXPECT_EQ(feldText(namen().at("SG").lkpAbk), "XX");
}

TEST_F(Fhier, HierarchieWieGewaehltUndNichtsGewaehltLoeschtAlle) {
  ScriptedUser user;
  zugangErteilen(user);
  oeffnen(user, [](Dialog& d) {
    d.pick(3302, "Winterweizen");
    const int getr = static_cast<int>(std::find(d.rows(3311).begin(), d.rows(3311).end(), "GETR") - d.rows(3311).begin());
    const auto zeile = [&](const char* k) {
      const auto r = d.rows(3311);
      return static_cast<int>(std::find(r.begin(), r.end(), k) - r.begin());
    };
    (void)getr;
    d.toggle(3318, zeile("GETR"), false);
    d.toggle(3318, zeile("LEG"), true);
    d.toggle(3311, zeile("FE"), true);
    EXPECT_EQ(d.rows(3320), std::vector<std::string>{"LEG"});
    EXPECT_EQ(d.rows(3310), std::vector<std::string>{"FE"});
    d.click(3314);
  });
  auto k = kanten();
  EXPECT_TRUE(k.count({"LEG", "WW"}));
  EXPECT_TRUE(k.count({"WW", "FE"}));
  EXPECT_FALSE(k.count({"GETR", "WW"}));
  EXPECT_TRUE(k.count({"GETR", "WG"}));  // other crops keep theirs
  EXPECT_EQ(k.size(), 10u);

  oeffnen(user, [](Dialog& d) {
    d.pick(3302, "Winterweizen");
    for (int i = 0; i < d.count(3311); ++i) {
      d.toggle(3311, i, false);
      d.toggle(3318, i, false);
    }
    d.click(3314);
  });
  k = kanten();
  for (const auto& e : k) EXPECT_TRUE(e.first != "WW" && e.second != "WW");
  EXPECT_EQ(k.size(), 8u);
}

TEST_F(Fhier, SelbstkanteUndFehlendeAngabenWerdenAbgewiesen) {
  ScriptedUser user;
  zugangErteilen(user);
  const auto vorher = kanten();
  const auto namenVorher = namen().size();
  user.answerBoxes([](const qvwin::BoxEntry&) { return IDOK; });
  oeffnen(user, [](Dialog& d) {
    d.click(3314);  // no crop chosen
    d.pick(3302, "Winterweizen");
    const auto r = d.rows(3311);
    d.toggle(3311, static_cast<int>(std::find(r.begin(), r.end(), "WW") - r.begin()), true);
    d.click(3314);
    d.type(3303, "");
    d.click(3306);
    d.type(3303, "NEU");
    d.type(3304, "");
    d.click(3306);
    d.type(3304, std::string(60, 'x'));
  });
  EXPECT_EQ(kanten(), vorher);
  EXPECT_EQ(namen().size(), namenVorher);
  const auto t = feldattest::texte(user);
  const std::vector<std::string> erwartet = {
      "Zugangsberechtigung wurde erteilt.",
      "Bitte wählen Sie zuerst eine Fruchtart.",
      "Die Fruchtart WW kann nicht sich selbst unter- oder übergeordnet werden.",
      "Bitte geben Sie eine Abkürzung ein.",
      "Bitte geben Sie einen Namen ein.",
      "Der Text ist zu lang: hier haben höchstens 49 Zeichen Platz."};
  EXPECT_EQ(t, erwartet);
}

TEST_F(Fhier, OhneZugangBleibtAllesWieEsWar) {
  ScriptedUser user;
  user.answerBoxes([](const qvwin::BoxEntry&) { return IDOK; });
  const auto vorher = namen().size();
  oeffnen(user, [](Dialog& d) {
    d.type(3303, "HA");
    d.type(3304, "Hafer");
    d.click(3306);
  });
  EXPECT_EQ(namen().size(), vorher);
  ASSERT_FALSE(user.boxes().empty());
}

}  // namespace

namespace {

// A disk that fills up while the hierarchy is written: the old edges come
// back and the failure is said.
TEST_F(Fhier, VolleDiskBeimHierarchieSichernStelltDieAltenKantenWiederHer) {
  // The file filled up to its last page with edges of other crops.
  bOpen2(f1.fhF);
  rmSetMaxPageCountForTests(
      static_cast<unsigned>(std::filesystem::file_size(root / "dat" / "fhier.btr") / 4096 + 1));
  std::int16_t st = 0;
  for (int i = 0; i < 5000 && st == 0; ++i) {
    fhRecordTyp k{};
    textInFeld(k.faKey, "Z" + std::to_string(i));
    textInFeld(k.faUnterKey, "Y");
    f1.fhF->DBufLen = sizeof k;
    st = BTRV(B_INSERT, f1.fhF, &k, f1.fhF->KeyBuf, 0);
  }
  f1.fhF->DBufLen = f1.fhF->DBufLenMerk;
  bClose2(f1.fhF);
  ASSERT_EQ(st, 18);
  const auto vorher = kanten();
  ScriptedUser user;
  zugangErteilen(user);
  user.answerBoxes([](const qvwin::BoxEntry&) { return IDOK; });
  oeffnen(user, [&](Dialog& d) {
    d.pick(3302, "Winterweizen");
    for (int i = 0; i < d.count(3311); ++i) {
      if (d.row(3311, i) == "WW") continue;
      d.toggle(3311, i, true);
      d.toggle(3318, i, true);
    }
    d.click(3314);
  });
  rmSetMaxPageCountForTests(0);
  EXPECT_EQ(kanten(), vorher);
  const auto t = feldattest::texte(user);
  ASSERT_GE(t.size(), 2u);
  EXPECT_EQ(t.back(), "Die Hierarchie wurde nicht geändert.");
  // The inserts failed after the old edge had gone: the report names them.
  EXPECT_NE(t[t.size() - 2].find("Methode: fhSichern 2"), std::string::npos) << t[t.size() - 2];
}

}  // namespace

namespace {

class FhierGruppen : public Fhier {
 protected:
  template <typename R>
  void einfuegen(LPBTR f, R r) {
    bOpen2(f);
    f->DBufLen = sizeof r;
    ASSERT_EQ(BTRV(B_INSERT, f, &r, f->KeyBuf, 0), 0);
    f->DBufLen = f->DBufLenMerk;
    bClose2(f);
  }
  void name(const char* key, const char* text) {
    fnRecordTyp n{};
    textInFeld(n.faKey, key);
    textInFeld(n.faName, text);
    einfuegen(f1.fnF, n);
  }
  // Two groups with crop data of their own, and two crops without.
  void SetUp() override {
    Fhier::SetUp();
    name("AAA", "Gruppe A");
    name("BBB", "Gruppe B");
    name("XX", "Frucht X");
    name("YY", "Frucht Y");
    for (auto [key, ertrag] : {std::pair{"AAA", 50}, std::pair{"BBB", 70}}) {
      faRecordTyp fa{};
      textInFeld(fa.faKey, key);
      fa.faErtrag = static_cast<std::int16_t>(ertrag);
      einfuegen(f1.faF, fa);
    }
  }
  // The groups above a crop chosen in the dialog and saved.
  void oberGruppen(ScriptedUser& user, const char* frucht, std::vector<const char*> gruppen) {
    oeffnen(user, [&](Dialog& d) {
      EXPECT_TRUE(d.pick(3302, frucht));
      const auto r = d.rows(3311);
      for (const char* g : gruppen)
        EXPECT_TRUE(d.toggle(3318, static_cast<int>(std::find(r.begin(), r.end(), g) - r.begin()), true));
      EXPECT_TRUE(d.click(3314));
    });
  }
  // The yield the planning takes for a crop: its own data or the first group's.
  int ertragFuer(const char* key) {
    bOpen2(f1.fhF);
    bOpen2(f1.faF);
    std::memset(&faRecord, 0, sizeof faRecord);
    textInFeld(faRecord.faKey, key);
    const std::int16_t st = faOderUebergSuchen(0, &f1);
    bClose2(f1.faF);
    bClose2(f1.fhF);
    return st == 0 ? faRecord.faErtrag : -1;
  }
};

// The stored order of a crop's groups is that of the list, whatever the
// history of saves, so two crops with the same groups get the same data.
TEST_F(FhierGruppen, GleicheHierarchieGleicheGruppe) {
  ScriptedUser user;
  zugangErteilen(user);
  oberGruppen(user, "Frucht X", {"BBB"});
  EXPECT_EQ(ertragFuer("XX"), 70);
  oberGruppen(user, "Frucht X", {"AAA", "BBB"});
  oberGruppen(user, "Frucht Y", {"AAA", "BBB"});
  EXPECT_EQ(ertragFuer("XX"), 50);
  EXPECT_EQ(ertragFuer("YY"), 50);
  EXPECT_EQ(feldattest::texte(user), std::vector<std::string>{"Zugangsberechtigung wurde erteilt."});
}

// An edge of a crop to itself, left by an older file, is not offered and
// goes with the crop's other edges at the next save.
TEST_F(FhierGruppen, SelbstkanteEinerAltenDateiGehtBeimSichern) {
  einfuegen(f1.fhF, fhRecordTyp{"WW", "WW"});
  ScriptedUser user;
  zugangErteilen(user);
  oeffnen(user, [&](Dialog& d) {
    EXPECT_TRUE(d.pick(3302, "Winterweizen"));
    EXPECT_EQ(d.rows(3320), std::vector<std::string>{"GETR"});
    EXPECT_TRUE(d.rows(3310).empty());
    const auto r = d.rows(3311);
    EXPECT_TRUE(d.toggle(3311, static_cast<int>(std::find(r.begin(), r.end(), "FE") - r.begin()), true));
    EXPECT_TRUE(d.click(3314));
  });
  const auto k = kanten();
  EXPECT_FALSE(k.count({"WW", "WW"}));
  EXPECT_TRUE(k.count({"WW", "FE"}));
  EXPECT_TRUE(k.count({"GETR", "WW"}));
  EXPECT_EQ(feldattest::texte(user), std::vector<std::string>{"Zugangsberechtigung wurde erteilt."});
}

// A save whose undo fails too says what the file now holds for the crop.
TEST_F(FhierGruppen, MisslungenesZuruecksetzenSagtWasGespeichertIst) {
  ScriptedUser user;
  zugangErteilen(user);
  user.answerBoxes([](const qvwin::BoxEntry&) { return IDOK; });
  oeffnen(user, [&](Dialog& d) {
    EXPECT_TRUE(d.pick(3302, "Winterweizen"));
    const auto r = d.rows(3311);
    EXPECT_TRUE(d.toggle(3318, static_cast<int>(std::find(r.begin(), r.end(), "LEG") - r.begin()), true));
    rmFailWritesAfterForTests(1);  // the old edge goes, then the disk is full
    EXPECT_TRUE(d.click(3314));
    rmFailWritesAfterForTests(-1);
  });
  const auto k = kanten();
  EXPECT_FALSE(k.count({"GETR", "WW"}));
  const auto t = feldattest::texte(user);
  ASSERT_GE(t.size(), 2u);
  EXPECT_EQ(t.back(),
            "Die alte Hierarchie von WW konnte nicht wiederhergestellt werden.\n"
            "Gespeichert sind jetzt:\nübergeordnet: keine\nuntergeordnet: keine");
}

// An undo whose delete of a new edge fails is no undo, even when the old
// edges go back in.
TEST_F(FhierGruppen, MisslungenesLoeschenBeimZuruecksetzen) {
  ScriptedUser user;
  zugangErteilen(user);
  user.answerBoxes([](const qvwin::BoxEntry&) { return IDOK; });
  oeffnen(user, [&](Dialog& d) {
    EXPECT_TRUE(d.pick(3302, "Winterweizen"));
    const auto r = d.rows(3311);
    auto zeile = [&](const char* k) { return static_cast<int>(std::find(r.begin(), r.end(), k) - r.begin()); };
    EXPECT_TRUE(d.toggle(3318, zeile("GETR"), false));
    EXPECT_TRUE(d.toggle(3311, zeile("FE"), true));
    EXPECT_TRUE(d.toggle(3318, zeile("LEG"), true));
    // GETR above WW goes, FE below comes, LEG above fails, and so does the
    // delete of FE; GETR is put back.
    rmFailWritesAfterForTests(2, 2);
    EXPECT_TRUE(d.click(3314));
    rmFailWritesAfterForTests(-1);
  });
  const auto t = feldattest::texte(user);
  ASSERT_GE(t.size(), 2u);
  EXPECT_NE(t.back(), "Die Hierarchie wurde nicht geändert.");
  EXPECT_EQ(t.back(),
            "Die alte Hierarchie von WW konnte nicht wiederhergestellt werden.\n"
            "Gespeichert sind jetzt:\nübergeordnet: GETR\nuntergeordnet: FE");
}

}  // namespace
