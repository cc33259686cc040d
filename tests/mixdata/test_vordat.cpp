// The library's entries: the command table, the files of each command, help,
// the access authorisation held for the run, and the busy markers between
// two programs.
#include "tests/mixdata/vordat_umgebung.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vdtest {
namespace {

struct Befehl {
  int befehl, dialog, hilfeKnopf;
  const char* hilfe;
  bool geschuetzt;
  std::vector<LPBTR fTyp::*> dateien;
};
const Befehl kBefehle[] = {
    {1200, 100, 111, "Nährstoffe", true, {&fTyp::naF}},
    {1300, 200, 211, "Komponenten", true, {&fTyp::komF, &fTyp::naF}},
    {1410, 500, 335, "Düngemittel-Daten", true, {&fTyp::dumF, &fTyp::naF, &fTyp::komF}},
    {1420, 400, 409, "Namen", true, {&fTyp::dumF, &fTyp::zeF}},
    {1430, 3800, 3810, "Düngemittel Preise", true, {&fTyp::dumF}},
    {1440, 20100, 20109, "Besondere Inhaltsstoffe", true, {&fTyp::dumF}},
    {1500, 20400, 20406, "Lager", false, {&fTyp::laF, &fTyp::dumF}},
    {1600, 600, 607, "Belegung", false, {&fTyp::zeF, &fTyp::dumF, &fTyp::eiF}},
    {1650, 20900, 622, "Eichung", false, {&fTyp::eiF, &fTyp::zeF, &fTyp::dumF}},
    {1710, 10500, 10540, "Deklaration Nährstoffe", true, {&fTyp::naF, &fTyp::dnF, &fTyp::komF}},
    {1720, 10600, 10628, "Deklaration Spurenelemente", true, {&fTyp::naF, &fTyp::dsF}},
    {1730, 20200, 20229, "Deklaration Phosphate", true, {&fTyp::naF, &fTyp::dpF, &fTyp::komF}},
    {1800, 10800, 10807, "Briefkopf", false, {&fTyp::kopfF}},
};

class Eintritt : public Umgebung {};

TEST_F(Eintritt, JederBefehlOeffnetSeinenDialogMitSeinenDateienUndSeinerHilfe) {
  ASSERT_EQ(vdBefehlAnzahl(), 13);
  for (const Befehl& b : kBefehle) {
    SCOPED_TRACE(b.befehl);
    const vdBefehlTyp* t = vdBefehl(static_cast<std::int16_t>(b.befehl));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->geschuetzt, b.geschuetzt);
    ScriptedUser user;
    bool offen = false;
    befehl(user, static_cast<std::int16_t>(b.befehl), b.dialog, [&](Dialog& d) {
      EXPECT_EQ(d.id(), b.dialog);
      // Exactly the command's files are open, each once.
      for (LPBTR fTyp::*feld : {&fTyp::naF, &fTyp::komF, &fTyp::dumF, &fTyp::laF, &fTyp::zeF,
                                &fTyp::eiF, &fTyp::dnF, &fTyp::dsF, &fTyp::dpF, &fTyp::kopfF}) {
        const bool soll = std::find(b.dateien.begin(), b.dateien.end(), feld) != b.dateien.end();
        EXPECT_EQ((tabelle.*feld)->geoeffnet, soll ? 1 : 0) << (tabelle.*feld)->DATEINAME;
      }
      d.click(b.hilfeKnopf);
      offen = true;
      d.close();  // as "&Ende"
    });
    EXPECT_TRUE(offen);
    ASSERT_EQ(user.helps().size(), 1u);
    EXPECT_EQ(user.helps()[0].key, b.hilfe);
    EXPECT_EQ(user.helps()[0].file, "KORNAT.HLP");
    // Nothing stays open after the dialog.
    for (LPBTR fTyp::*feld : b.dateien) EXPECT_EQ((tabelle.*feld)->geoeffnet, 0);
    EXPECT_TRUE(boxen().empty()) << boxenText();
  }
}

TEST_F(Eintritt, EinUnbekannterBefehlTutNichts) {
  ScriptedUser user;
  for (std::int16_t cmd : {1900, 0, 1400, 1700, 4100}) MDCALL(0, cmd, &tabelle);
  EXPECT_TRUE(boxen().empty());
  EXPECT_EQ(tabelle.naF->geoeffnet, 0);
}

TEST_F(Eintritt, DieZugangsberechtigungGiltFuerDenLaufDerBibliothek) {
  zugangEinrichten();
  ScriptedUser user;
  zugangGeben(user);
  befehl(user, 1200, 100, [](Dialog& d) {
    d.type(115, "Se");
    d.type(116, "Selen");
    d.type(102, "40");
    d.click(106);
    d.click(107);
  });
  EXPECT_EQ(vdZugangOffen(), 0);
  // A later protected action of another dialog asks nothing.
  befehl(user, 1420, 400, [](Dialog& d) {
    d.type(401, "Bittersalz");
    d.click(406);
    d.click(408);
  });
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{"Zugangsberechtigung wurde erteilt."}));
  dumRecordTyp d{};
  EXPECT_TRUE(dumLesen("Bittersalz", d));
  // A new start of the library asks again.
  MDINIT(0, 0, "", "pfadtk", &tabelle);
  EXPECT_EQ(vdZugangOffen(), 1);
}

TEST_F(Eintritt, OhneZugangsworteBleibtJedeGeschuetzteAktionVerwehrt) {
  ScriptedUser user;
  befehl(user, 1200, 100, [](Dialog& d) {
    d.type(115, "Se");
    d.type(116, "Selen");
    d.click(106);
    d.click(107);
  });
  EXPECT_EQ(boxTexte(), (std::vector<std::string>{
                            "Sie können diese Operation nicht durchführen, da Ihre "
                            "Zugangsberechtigung noch nicht erteilt ist."}));
  for (const naRecordTyp& n : alle<naRecordTyp>(&fTyp::naF)) EXPECT_NE(feldText(n.naKey), "Se");
}

// A failed record call is said with the module, the file and the method.
TEST_F(Eintritt, EinFehlerNenntModulDateiUndMethode) {
  ScriptedUser user;
  befehl(user, 1600, 600, [&](Dialog& d) {
    while (tabelle.zeF->geoeffnet > 0) bClose2(tabelle.zeF);  // the file is gone from under it
    d.click(610);
    d.click(608);
  });
  const std::string kontext = std::string("Modul: mi_zelle.c\nDatei: ") + tabelle.zeF->DATEINAME +
                              "\nMethode: zeZahl";
  bool gesagt = false;
  for (const auto& b : boxen()) gesagt |= b.caption == "Daten Fehler" && b.text.find(kontext) != std::string::npos;
  EXPECT_TRUE(gesagt) << boxenText();
}

// ---- two programs ----

// A second program holding a command's dialog open: it reports through a
// pipe once the dialog is up, then waits to be killed.
pid_t zweitesProgramm(fTyp& tabelle, std::int16_t cmd, int dialog) {
  int p[2];
  EXPECT_EQ(::pipe(p), 0);
  const pid_t kind = ::fork();
  if (kind == 0) {
    ::close(p[0]);
    ScriptedUser user([](const std::string&) {});
    user.onDialog(dialog, [&](Dialog&) {
      const char ok = '1';
      (void)!::write(p[1], &ok, 1);
      for (;;) ::pause();
    });
    MDCALL(0, cmd, &tabelle);
    ::_exit(1);
  }
  ::close(p[1]);
  char ok = 0;
  EXPECT_EQ(::read(p[0], &ok, 1), 1);
  ::close(p[0]);
  return kind;
}

TEST_F(Eintritt, EinBefehlOffenInEinemProgrammWirdImZweitenAbgewiesen) {
  const pid_t anderes = zweitesProgramm(tabelle, 1600, 600);
  {
    ScriptedUser user;
    MDCALL(0, 1600, &tabelle);  // no dialog: the box
    ASSERT_EQ(boxen().size(), 1u);
    EXPECT_EQ(boxen()[0].caption, "Meldung");
    EXPECT_EQ(boxen()[0].text,
              "Diese Programmfunktion wird bereits\nin einem anderen Programm ausgeführt.\n");
    EXPECT_EQ(tabelle.zeF->geoeffnet, 0);
    // Another command runs meanwhile.
    befehl(user, 1650, 20900, [](Dialog& d) { d.close(); });
  }
  // The other program is killed with its dialog open: nothing blocks.
  ::kill(anderes, SIGKILL);
  ::waitpid(anderes, nullptr, 0);
  qvwin::clearLogs();
  ScriptedUser user;
  bool offen = false;
  befehl(user, 1600, 600, [&](Dialog& d) {
    offen = true;
    d.close();
  });
  EXPECT_TRUE(offen);
  EXPECT_TRUE(boxen().empty()) << boxenText();
}

}  // namespace
}  // namespace vdtest
