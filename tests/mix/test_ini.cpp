// Settings of the mixing program: dialog 20800, the settings file and the
// globals read from it.
#include "tests/mix/test_kornat_umgebung.h"

#include "mix/kornat_ids.h"
#include "mix/mi_ini.h"

#include <cmath>
#include <functional>

using namespace kornattest;

namespace {

constexpr int kSichern = ID_INI_SICHERN, kEnde = ID_INI_ENDE, kHilfe = ID_INI_HILFE;

// One setting of the dialog: what the user types (or ticks), what the
// file then holds, and how the dialog shows it again.
struct Eintrag {
  int id;
  const char* getippt;  // null: a check box, ticked
  double gespeichert;
  const char* angezeigt;
};
const Eintrag kEintraege[] = {
    {20802, "72", 72, "  72.000"},        {20826, "136", 136, " 136.000"},
    {20808, "3", 3, "   3.000"},          {20809, "66", 66, "  66.000"},
    {20810, "5", 5, "   5.000"},          {20811, "80", 80, "  80.000"},
    {20817, "60", 60, "  60.000"},        {20822, "75", 75, "  75.000"},
    {20828, "5", 5, "   5.000"},          {20833, "1450,5", 1450.5, "1450.500"},
    {20836, "12,5", 12.5, "  12.500"},    {20840, "1", 1, "   1.000"},
    {20843, "1", 1, "   1.000"},          {20844, "0", 0, "   0.000"},
    {20845, "1", 1, "   1.000"},          {20854, "2", 2, "   2.000"},
    {20851, "-1", -1, "  -1.000"},        {20814, nullptr, 1, nullptr},
    {20829, "2500.25", 2500.25, "2500.250"}, {20837, nullptr, 1, nullptr},
};

class Einstellungen : public Umgebung {};

TEST_F(Einstellungen, JedeArtVonEinstellungGehtDurchDenDialogHinUndZurueck) {
  programmStarten();
  qvwin::ScriptedUser user;
  user.onDialog(DLG_EINSTELLUNGEN, [](qvwin::Dialog& d) {
    EXPECT_EQ(d.caption(), "Einstellungen");
    // An empty settings file shows empty edits and unchecked boxes.
    for (const Eintrag& e : kEintraege) {
      if (e.getippt != nullptr)
        EXPECT_EQ(d.text(e.id), "") << e.id;
      else
        EXPECT_FALSE(d.checked(e.id)) << e.id;
    }
    for (const Eintrag& e : kEintraege) {
      if (e.getippt != nullptr)
        d.type(e.id, e.getippt);
      else
        d.click(e.id);
    }
    d.click(kSichern);
    // The dialog shows what was stored.
    for (const Eintrag& e : kEintraege) {
      if (e.angezeigt != nullptr)
        EXPECT_EQ(d.text(e.id), e.angezeigt) << e.id;
      else
        EXPECT_TRUE(d.checked(e.id)) << e.id;
    }
    d.click(kEnde);
  });
  SendMessage(hWndMain, WM_COMMAND, CM_EINSTELLUNGEN, 0);
  EXPECT_TRUE(boxen().empty()) << boxenText();

  const std::map<int, double> datei = einstellungenNachId();
  EXPECT_EQ(datei.size(), std::size(kEintraege));
  for (const Eintrag& e : kEintraege) {
    ASSERT_TRUE(datei.count(e.id)) << e.id;
    EXPECT_DOUBLE_EQ(datei.at(e.id), e.gespeichert) << e.id;
  }
  // The globals take the new values at once; print quality reads clamped.
  EXPECT_DOUBLE_EQ(seitenLaenge, 72);
  EXPECT_DOUBLE_EQ(durchflussMax, 12.5);
  EXPECT_DOUBLE_EQ(drehzahlMax, 1450.5);
  EXPECT_DOUBLE_EQ(druckQualitaet, 1);
  EXPECT_DOUBLE_EQ(bodentypStandard, -1);
  EXPECT_DOUBLE_EQ(gravimetrisch, 1);
  EXPECT_DOUBLE_EQ(kgMaxGrav, 2500.25);
  EXPECT_DOUBLE_EQ(tkProfi, 1);

  // A second visit shows the stored values; saving again with "Profi" off
  // updates the records and adds none.
  user.onDialog(DLG_EINSTELLUNGEN, [](qvwin::Dialog& d) {
    EXPECT_EQ(d.text(20836), "  12.500");
    EXPECT_TRUE(d.checked(20837));
    d.click(20837);
    d.click(kSichern);
    d.click(kSichern);
    d.escape();
  });
  SendMessage(hWndMain, WM_COMMAND, CM_EINSTELLUNGEN, 0);
  const std::map<int, double> danach = einstellungenNachId();
  EXPECT_EQ(einstellungen().size(), std::size(kEintraege));
  EXPECT_DOUBLE_EQ(danach.at(20837), 0);
  EXPECT_DOUBLE_EQ(tkProfi, 0);
  EXPECT_TRUE(boxen().empty()) << boxenText();
}

// A field that holds no number is refused with a box when saving, and
// nothing is stored, also not the fields that were right.
TEST_F(Einstellungen, KeineZahlWirdAbgelehntUndNichtsGespeichert) {
  einstellungSchreiben(20802, 66);
  programmStarten();
  qvwin::ScriptedUser user;
  user.onDialog(DLG_EINSTELLUNGEN, [&](qvwin::Dialog& d) {
    d.type(20802, "72");
    d.type(20833, "schnell");
    d.click(kSichern);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].caption, "Einstellungen");
    EXPECT_EQ(user.boxes()[0].text, "Bitte geben Sie in diesem Feld eine Zahl ein.");
    EXPECT_TRUE(d.focused(20833));
    EXPECT_EQ(d.text(20833), "schnell");  // left for the user to mend
    d.click(kEnde);
  });
  SendMessage(hWndMain, WM_COMMAND, CM_EINSTELLUNGEN, 0);
  const std::map<int, double> datei = einstellungenNachId();
  EXPECT_EQ(datei.size(), 1u);
  EXPECT_DOUBLE_EQ(datei.at(20802), 66);
  EXPECT_DOUBLE_EQ(seitenLaenge, 66);
}

TEST_F(Einstellungen, FremdeSaetzeBleibenUnberuehrtUndWerdenNichtGezeigt) {
  einstellungSchreiben(30001, 7.5);  // the laboratory program's
  einstellungSchreiben(20847, 50);   // the tableau print's page length
  programmStarten();
  EXPECT_DOUBLE_EQ(simplSeitenLaenge, 50);
  qvwin::ScriptedUser user;
  user.onDialog(DLG_EINSTELLUNGEN, [](qvwin::Dialog& d) {
    EXPECT_FALSE(d.has(30001));
    d.type(20802, "70");
    d.click(kSichern);
    d.click(kEnde);
  });
  SendMessage(hWndMain, WM_COMMAND, CM_EINSTELLUNGEN, 0);
  const std::map<int, double> datei = einstellungenNachId();
  EXPECT_EQ(datei.size(), std::size(kEintraege) + 2);
  EXPECT_DOUBLE_EQ(datei.at(30001), 7.5);
  EXPECT_DOUBLE_EQ(datei.at(20847), 50);
  EXPECT_DOUBLE_EQ(datei.at(20802), 70);
  EXPECT_DOUBLE_EQ(simplSeitenLaenge, 50);
}

// A missing setting reads as 0 (the tableau print's layout as its
// default), never as the value of the setting read before it.
TEST_F(Einstellungen, FehlendeEinstellungLiestSichAlsNull) {
  einstellungSchreiben(20802, 66);
  einstellungSchreiben(20837, 1);
  seitenBreite = 99;
  kgMaxGrav = 99;
  programmStarten();
  EXPECT_DOUBLE_EQ(seitenLaenge, 66);
  EXPECT_DOUBLE_EQ(seitenBreite, 0);  // read right after 20802
  EXPECT_DOUBLE_EQ(kgMaxGrav, 0);
  EXPECT_DOUBLE_EQ(tkProfi, 1);
  EXPECT_DOUBLE_EQ(simplSeitenLaenge, 70);
  EXPECT_DOUBLE_EQ(simplErsteSpalte, 3);
  EXPECT_DOUBLE_EQ(simplLetzteSpalte, 80);
  EXPECT_TRUE(boxen().empty()) << boxenText();

  // One setting through the reader of a single value, on the open file.
  double wert = 5;
  kornatOeffne(hWndMain, QVDB_INI);
  einlesenEinstellung(hWndMain, 20829, &wert, &f1);
  EXPECT_DOUBLE_EQ(wert, 0);
  einlesenEinstellung(hWndMain, 20802, &wert, &f1);
  EXPECT_DOUBLE_EQ(wert, 66);
}

TEST_F(Einstellungen, DruckqualitaetWirdGanzzahligUndBegrenztGelesen) {
  const struct {
    double gespeichert, gelesen;
  } faelle[] = {{5, 1}, {-3, -1}, {0.7, 0}, {-0.7, 0}, {-1.9, -1}, {1, 1}, {-1, -1}};
  programmStarten();
  for (const auto& f : faelle) {
    mitIni([&](LPBTR datei) {
      iiTyp satz{20828, 0};
      char schluessel[256] = {};
      std::memcpy(schluessel, &satz.iiKey, 2);
      datei->DBufLen = sizeof satz;
      const std::int16_t st = BTRV(B_GET_EQUAL, datei, &satz, schluessel, 0);
      satz = iiTyp{20828, f.gespeichert};
      datei->DBufLen = sizeof satz;
      ASSERT_EQ(BTRV(st == 0 ? B_UPDATE : B_INSERT, datei, &satz, schluessel, 0), 0);
    });
    einlesenEinstellungen(hWndMain);
    EXPECT_DOUBLE_EQ(druckQualitaet, f.gelesen) << f.gespeichert;
    druckQualitaet = 7;
    einlesenEinstSta(hWndMain, &f1);
    EXPECT_DOUBLE_EQ(druckQualitaet, f.gelesen) << f.gespeichert;
    EXPECT_DOUBLE_EQ(einstellungenNachId().at(20828), f.gespeichert);
  }
  EXPECT_TRUE(boxen().empty()) << boxenText();
}

TEST_F(Einstellungen, HilfeUndSchliessen) {
  programmStarten();
  qvwin::ScriptedUser user;
  user.onDialog(DLG_EINSTELLUNGEN, [](qvwin::Dialog& d) {
    d.type(20802, "12");
    d.click(kHilfe);
    d.close();  // without "&Sichern": nothing is stored
  });
  SendMessage(hWndMain, WM_COMMAND, CM_EINSTELLUNGEN, 0);
  ASSERT_EQ(user.helps().size(), 1u);
  EXPECT_EQ(user.helps()[0].file, "KORNAT.HLP");
  EXPECT_EQ(user.helps()[0].command, static_cast<UINT>(HELP_KEY));
  EXPECT_EQ(user.helps()[0].key, "Einstellungen");
  EXPECT_TRUE(einstellungen().empty());
}

TEST_F(Einstellungen, LesefehlerNennenModulUndMethode) {
  programmStarten();
  // A settings file object that was never opened: every call fails.
  fTyp f = f1;
  f.iiF = initBtrvFile(hWndMain, "ini.btr", sizeof(iiTyp));
  ASSERT_NE(f.iiF, nullptr);
  struct Fall {
    const char* was;
    std::function<void()> aufruf;
    const char* text;
  };
  const Fall faelle[] = {
      {"one setting", [&] { double v = 0; einlesenEinstellung(hWndMain, 20802, &v, &f); },
       "\nModul: mi_ini.c\nDatei: dat\\ini.btr\nMethode: einlesenEinstellung"},
      {"writing", [&] {
         HWND feld = CreateWindow("Edit", "12", WS_CHILD, 0, 0, 80, 20, hWndMain,
                                  static_cast<HMENU>(20802), hInst, nullptr);
         const int ids[] = {20802};
         iniSichern1(hWndMain, ids, 1, &f);
         DestroyWindow(feld);
       },
       "\nModul: allg1.c\nDatei: dat\\ini.btr\nMethode: iniSichern1"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    qvwin::clearLogs();
    fall.aufruf();
    // The record manager's own box comes first; then the module's.
    std::string t;
    for (const qvwin::BoxEntry& b : boxen())
      if (b.caption == "Daten Fehler" && b.text.find("\nModul: ") != std::string::npos) t = b.text;
    ASSERT_FALSE(t.empty()) << boxenText();
    EXPECT_EQ(t.substr(t.find('\n')), fall.text) << boxenText();
  }
}

}  // namespace
