// The laboratory program's shell: start-up on a data folder, the main
// window with its menu, "Profi" trimming and accelerators, the command
// table, the title picture, and the start that ends when a first file
// does not open.
#include "lab/bu_dat.h"
#include "lab/platzhalter.h"
#include "lab/terrix.h"
#include "lab/st_ini.h"

#include "db/qv_db.h"
#include "common/kopf.h"
#include "common/records.h"
#include "planning/dpl_kontext.h"
#include "platform/dos/dos.h"
#include "platform/gdi/recording.h"
#include "platform/rm/btrcall.h"
#include "platform/win/model.h"
#include "platform/win/resource.h"
#include "tests/support/installation.h"
#include "tests/support/scripted_user.h"
#include "tool/feldtext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

#pragma GCC visibility push(hidden)

namespace {

namespace fs = std::filesystem;

std::vector<std::string> menueTexte(HMENU m) {
  std::vector<std::string> out;
  for (int i = 0; i < GetMenuItemCount(m); ++i) {
    char buf[80] = {};
    GetMenuString(m, static_cast<UINT>(i), buf, sizeof buf, MF_BYPOSITION);
    // For a popup, GetMenuState puts the number of its items into the high byte, where 8 to 15
    // items set the same bit as MF_SEPARATOR. The "&Bodenuntersuchung" popup of the full menu has
    // nine entries (0x0900, which contains 0x0800), so without the MF_POPUP test first it would be
    // listed as "-".
    const UINT st = GetMenuState(m, static_cast<UINT>(i), MF_BYPOSITION);
    out.push_back(!(st & MF_POPUP) && (st & MF_SEPARATOR) ? "-" : buf);
  }
  return out;
}

// Every item of a menu as "path=command", popups by their path.
void flach(HMENU m, const std::string& pfad, std::vector<std::string>& out) {
  const std::vector<std::string> t = menueTexte(m);
  for (int i = 0; i < static_cast<int>(t.size()); ++i) {
    const std::string p = pfad.empty() ? t[i] : pfad + "/" + t[i];
    // GetSubMenu returns null for plain items and separators. A popup gets no line of its own: its
    // text goes into the path of its entries, so "&Einlesen" under "&Bodenuntersuchung" shows up
    // as ".../&Einlesen/&In Zwischendatei=5550". Separators are dropped here, as they have no
    // command.
    if (HMENU sub = GetSubMenu(m, i))
      flach(sub, p, out);
    else if (t[i] != "-")
      out.push_back(p + "=" + std::to_string(GetMenuItemID(m, i)));
  }
}

// Gives each test its own installation folder and a program in its start state. The program keeps
// its state in globals, and the tests share one process, so whatever a start leaves behind has to
// be undone before the next one. Tests drive the program through laufen and read the results from
// the logs of the window model.
class Terrix : public ::testing::Test {
 protected:
  void SetUp() override {
    root = qvtest::installationAnlegen("terrix_");
    zuruecksetzen();
  }
  void TearDown() override {
    // The pool is freed only if a test has left one behind. A test that cleans up itself sets spM
    // back to an empty btrFMarg, which makes this step a no-op; without that reset a pool already
    // freed would be freed a second time here.
    if (spM.lpsp1 != nullptr) freeGlobVar(0);
    spM = btrFMarg{};
    qvwin::resetModel();
    // laufen unregisters the window classes only when the window is still there after WinMain.
    // After a start that closed its own window or ended early, the class is removed here by name.
    UnregisterClass("SOL-TAVE", 0);
    zuruecksetzen();
    fs::remove_all(root);
  }
  // Puts the globals back to the values a new process would start with. SetUp and TearDown both
  // call it, and so do tests that start the program more than once on the same folder; the files
  // on disk are left as they are, so settings written earlier are still found.
  void zuruecksetzen() {
    hInst = 0;
    hWndMain = 0;
    hAccel = 0;
    f1 = fTyp{};
    terrixDateienVergessen();
    hilfeDATEINAME = hilfeSchluessel = nullptr;
    LernProgrammEingefuegt = 0;
    enableCTL_COLOR = 1;
    stProfi = 0;
    planung = planungKontextTyp{};
    platzhalterAufrufe().clear();
  }

  // Runs WinMain; the steps run one by one whenever the program is idle.
  int laufen(qvwin::ScriptedUser& user, std::vector<std::function<void()>> schritte) {
    // The steps must be queued before WinMain is called, because WinMain does not return until the
    // program ends. What a step wants to see of the window or the menu it has to read while it
    // runs: the window is gone once this method returns.
    for (auto& s : schritte) user.atIdle(std::move(s));
    char leer[1] = {};
    const int ergebnis = WinMain(qvModuleInstance("SOL-TAVE"), 0, leer, SW_SHOWNORMAL);
    // When the steps are used up, WinMain can return with the main window still standing. It is
    // false after a step has closed the window, as command 1950 does, or when the start broke off;
    // the return value is WinMain's in either case.
    if (IsWindow(hWndMain)) {
      DestroyWindow(hWndMain);
      CwUnRegisterClasses();
    }
    return ergebnis;
  }

  std::vector<std::string> aufrufe(const char* name) {
    std::vector<std::string> out;
    for (const auto& a : platzhalterAufrufe())
      if (a.name == name) out.push_back(std::to_string(a.befehl));
    return out;
  }

  void profiEin() {
    // initErrSofort returns the previous setting, which is put back at the end, so the direct
    // database calls in between do not change how the program itself starts.
    const std::int16_t sofort = initErrSofort(0);
    spTyp* speicher = initBtrvSpeicher1(500);
    // A local pool instead of spM: the program must find spM empty when it starts, just as it does
    // without this preparation.
    btrFMarg pool{nullptr, nullptr, speicher, 2};
    LPBTR datei = QVDBCALL(QVDB_INI, 0, nullptr, "dat\\", &pool);
    ASSERT_EQ(qvdbBtrvStatus(), 0);
    // The setting is a record with key 20839 and value 1.0. The same number is the check box in
    // dialog 20800, which shows as checked after this call. The record has to be written before
    // laufen, since the menu is trimmed during the start.
    iiTyp satz{20839, 1.0};
    char schluessel[256] = {};
    // Btrieve reads the buffer length before an operation and writes the actual length back, so it
    // has to be set ahead of the call.
    datei->DBufLen = sizeof satz;
    ASSERT_EQ(BTRV(B_INSERT, datei, &satz, schluessel, 0), 0);
    while (datei->geoeffnet > 0) bClose2(datei);
    // The loop before this closes the file as often as it was opened, since geoeffnet counts the
    // openings. The memory goes last because the file block lies in the pool.
    freeBtrvSpeicher1(speicher);
    initErrSofort(sofort);
    // Opening the settings file has used up its one creation in this process. Resetting the
    // counters lets the following start create its files as usual.
    qvdbCreateZaehlerZuruecksetzen();
  }

  static std::string boxenText() {
    std::string t;
    for (const qvwin::BoxEntry& b : qvwin::boxLog()) t += "[" + b.caption + "] " + b.text + "\n";
    return t;
  }

  fs::path root;
};

const char* const kStartDateien[] = {
    "NAHRSTFF.BTR", "KOMPNNTN.BTR", "KOPF.BTR",     "FNAME.BTR",    "TEXTE.BTR",
    "CBED.BTR",     "INI.BTR",      "FRUCHTAR.BTR", "GEHKL.BTR",    "BODART.BTR",
    "FHIER.BTR",    "WIDUE.BTR",    "NSOLL.BTR",    "RX_NZUSC.BTR", "RX_NZUVF.BTR",
    "RX_NWIDU.BTR", "RX_NBED.BTR",  "BUKD.BTR",     "BUAU.BTR",     "BUAL.BTR",
};

// Kept first: the catalogue creates a file once per process.
TEST_F(Terrix, StartAufLeeremDatenordnerLegtDieDateienAnUndZeigtDasKurzeMenue) {
  qvwin::ScriptedUser user;
  // The expectations stand inside a step, and a step that is not reached fails nothing. The flag
  // turns a start that ends before the program is idle into a failure.
  bool gesehen = false;
  const int ergebnis = laufen(user, {[&] {
    gesehen = true;
    for (const char* datei : kStartDateien)
      EXPECT_TRUE(dosExists(std::string("dat\\") + datei)) << datei;
    // Walks the chain of file blocks from ersteDatei and stops at letzteDatei, the last valid one;
    // the null test covers a chain that is empty or ends earlier.
    for (LPBTR f = spM.ersteDatei; f != nullptr; f = f->lpNaechstesBTRF) {
      EXPECT_EQ(f->geoeffnet, 0) << f->DATEINAME;
      if (f == spM.letzteDatei) break;
    }
    const qvwin::Window* w = qvwin::window(hWndMain);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->text, "Düngeplan - Labor");
    EXPECT_TRUE(w->shown);
    // "Profi" is off on an empty settings file: "Früchte" is a plain item
    // (crop data), no "Hierarchie" and no "N-Soll".
    HMENU leiste = GetMenu(hWndMain);
    EXPECT_EQ(menueTexte(leiste), (std::vector<std::string>{"&Daten", "&N-Min",
                                                            "&Bodenuntersuchung", "&Hilfe"}));
    HMENU daten = GetSubMenu(leiste, 0);
    EXPECT_EQ(menueTexte(daten),
              (std::vector<std::string>{"Früchte", "&Boden", "&Wirtschaftsdünger\t^W",
                                        "E&instellungen", "-", "&Ende\tCTRL+E"}));
    EXPECT_EQ(GetMenuItemID(daten, 0), 4100u);
    EXPECT_EQ(GetSubMenu(daten, 0), 0u);
    EXPECT_EQ(f1.prog, 2);
    EXPECT_EQ(planung.f1, &f1);
  }});
  EXPECT_TRUE(gesehen);
  EXPECT_EQ(ergebnis, 0);
  EXPECT_TRUE(qvwin::boxLog().empty()) << boxenText();
  // The program has freed its pool by itself on the way out of WinMain, so TearDown has nothing
  // left to free.
  EXPECT_EQ(spM.lpsp1, nullptr);
}

TEST_F(Terrix, MitProfiDasGanzeMenue) {
  profiEin();
  qvwin::ScriptedUser user;
  std::vector<std::string> menue;
  laufen(user, {[&] { flach(GetMenu(hWndMain), "", menue); }});
  // Fixes order, texts and command numbers together. The numbers do not depend on "Profi": 4100 is
  // the plain item "Früchte" in the short menu and "&Daten/&Früchte/&Daten" here, so the command
  // table serves both.
  EXPECT_EQ(menue, (std::vector<std::string>{
                       "&Daten/&Früchte/&Hierarchie=4101",
                       "&Daten/&Früchte/&Daten=4100",
                       "&Daten/&Boden/&Bodenarten=4151",
                       "&Daten/&Boden/&Gehaltsklassen=4152",
                       "&Daten/&Boden/&Kalkbedarf=4153",
                       "&Daten/&Wirtschaftsdünger\t^W=4200",
                       "&Daten/&N-Soll/&Sollwerte=4310",
                       "&Daten/&N-Soll/&Zuschläge=4320",
                       "&Daten/&N-Soll/Zuschläge &Vorfrucht=4325",
                       "&Daten/&N-Soll/&Wirtschaftsdünger=4330",
                       "&Daten/&N-Soll/&Verrechnung=4400",
                       "&Daten/E&instellungen/&Drucker=1200",
                       "&Daten/E&instellungen/&Einlesen CAL=1210",
                       "&Daten/E&instellungen/&Standardtexte=1300",
                       "&Daten/&Ende\tCTRL+E=1950",
                       "&N-Min/&Rechnen=5000",
                       "&N-Min/&Test=5200",
                       "&Bodenuntersuchung/&Aufträge=5300",
                       "&Bodenuntersuchung/&Ergebnisse=5500",
                       "&Bodenuntersuchung/&Einlesen/&In Zwischendatei=5550",
                       "&Bodenuntersuchung/&Einlesen/&Aus Zwischendatei=5560",
                       "&Bodenuntersuchung/&Abschluß=5700",
                       "&Bodenuntersuchung/Befunde D&iskkette=5800",
                       "&Bodenuntersuchung/&Befunde Drucken=5850",
                       "&Bodenuntersuchung/A&rbeitslisten=5900",
                       "&Bodenuntersuchung/&Preise=5600",
                       "&Bodenuntersuchung/&Test=5100",
                       "&Hilfe/&Inhalt\tCTRL+I=3100",
                       "&Hilfe/&Suchen\tCTRL+U=3200",
                       "&Hilfe/&Hilfe benutzen\tCTRL+H=3300",
                       "&Hilfe/Inf&o\tCTRL+O=3500",
                   }));
}

TEST_F(Terrix, BefehleUndIhreEinsprungstellen) {
  qvwin::ScriptedUser user;
  struct Fall {
    int befehl;
    const char* aufruf;
    int nummer;  // the dialog or command noted
    // nullptr: the dialog (0: the file selection) opens and is left
    // with its end button; "": nothing is noted.
  };
  const Fall faelle[] = {
      {1200, nullptr, 20800}, {1210, nullptr, 20900}, {5550, nullptr, 0},
      {5560, "", 0},           {5800, nullptr, 0},      {5850, "", 0},
      {5000, nullptr, 0},
  };
  // The planning master data: the library's dialog of each command, and
  // the planning dialog.
  const std::pair<int, int> bibliothek[] = {
      {4100, 2600}, {4101, 3300}, {4151, 1200}, {4152, 1300}, {4153, 1500}, {4200, 2700},
      {4310, 2800}, {4320, 3100}, {4325, 3400}, {4330, 2900}, {4400, 3500}, {5100, 1600},
      {1300, 11000}, {5600, 5300}, {5300, 5000}, {5500, 5200}, {5900, 5500}};
  laufen(user, {[&] {
    for (const auto& [befehl, dialog] : bibliothek) {
      bool offen = false;
      // The handler has to be in place before the command is sent, because the dialog opens and
      // closes inside SendMessage. That is also why offen can be checked directly afterwards, and
      // why the handler must leave the dialog for SendMessage to return.
      user.onDialog(dialog, [&](qvwin::Dialog& d) {
        offen = true;
        d.escape();
      });
      SendMessage(hWndMain, WM_COMMAND, static_cast<WPARAM>(befehl), 0);
      EXPECT_TRUE(offen) << befehl;
      for (LPBTR d = spM.ersteDatei; d != nullptr; d = d->lpNaechstesBTRF) {
        EXPECT_EQ(d->geoeffnet, 0) << befehl << " " << d->DATEINAME;
        if (d == spM.letzteDatei) break;
      }
    }
    for (const Fall& f : faelle) {
      platzhalterAufrufe().clear();
      bool gefragt = false;
      if (f.aufruf == nullptr)
        user.onDialog(f.nummer != 0 ? f.nummer : 4300, [&](qvwin::Dialog& d) {
          gefragt = true;
          // Picks the button that ends the dialog. Command 1200 has number 20800, so that dialog
          // is awaited and left with 20820; command 5550 has number 0, so the file selection 4300
          // is awaited and left with 4302.
          d.click(f.nummer == 0 ? 4302 : f.nummer == 5500 ? 5515 : 20820);
        });
      SendMessage(hWndMain, WM_COMMAND, static_cast<WPARAM>(f.befehl), 0);
      if (f.aufruf == nullptr || *f.aufruf == 0) {
        // A row with nullptr must have opened its dialog. A row with "" registers no handler, so
        // gefragt stays false and the empty call log is what counts.
        EXPECT_EQ(gefragt, f.aufruf == nullptr) << f.befehl;
        EXPECT_TRUE(platzhalterAufrufe().empty()) << f.befehl;
      } else {
        std::vector<std::string> namen;
        for (const auto& a : platzhalterAufrufe())
          if (a.name == f.aufruf) namen.push_back(std::to_string(a.befehl));
        EXPECT_EQ(namen, (std::vector<std::string>{std::to_string(f.nummer)})) << f.befehl;
      }
      // Every command leaves the files closed.
      for (LPBTR d = spM.ersteDatei; d != nullptr; d = d->lpNaechstesBTRF) {
        EXPECT_EQ(d->geoeffnet, 0) << f.befehl << " " << d->DATEINAME;
        if (d == spM.letzteDatei) break;
      }
    }
    // "Inf&o" does nothing; an unknown number goes to the default procedure.
    platzhalterAufrufe().clear();
    SendMessage(hWndMain, WM_COMMAND, 3500, 0);
    SendMessage(hWndMain, WM_COMMAND, 4711, 0);
    EXPECT_TRUE(platzhalterAufrufe().empty());
    // The tutorial by its name.
    SendMessage(hWndMain, WM_COMMAND, 3400, 0);
    ASSERT_EQ(qvwin::execLog().size(), 1u);
    EXPECT_EQ(qvwin::execLog()[0].commandLine, "wintutor.exe");
  }});
  // The carry-over finds nothing to fill; the reports find no analysed
  // order of a customer; the run says that the data folder has no
  // equations before it asks for the file.
  ASSERT_EQ(qvwin::boxLog().size(), 3u) << boxenText();
  // The boxes come in the order of the table: 5560, then 5850, then 5000. rfind with position 0
  // yields 0 only when the text begins with the phrase, so the first and third messages may go on
  // after it, while the second is compared whole.
  EXPECT_EQ(qvwin::boxLog()[0].text.rfind("Aus der Zwischendatei wurde kein Wert übernommen", 0), 0u);
  EXPECT_EQ(qvwin::boxLog()[1].text, "Es gibt keine analysierten Aufträge für Kunden zu drucken.");
  EXPECT_EQ(qvwin::boxLog()[2].text.rfind("Die Datei dat\\schaetz.ini fehlt.", 0), 0u);
}

TEST_F(Terrix, StandardtexteUndAnalysenarten) {
  // The "device" entry of win.ini names the default printer as name, driver and port. The test
  // print further down needs one.
  std::ofstream(root / "win.ini") << "[windows]\ndevice=Aufzeichnung,REC,NUL:\n";
  // Recorded jobs can stem from earlier tests in the same process, and the number of jobs is
  // checked at the end.
  gdi::clearRecordedJobs();
  qvwin::ScriptedUser user;
  laufen(user, {[&] {
    user.onDialog(11000, [](qvwin::Dialog& d) {
      EXPECT_EQ(d.caption(), "Texte");
      for (const auto& [nr, text, zeile] :
           {std::tuple{"102", "Probenahme durch den Ring", "6"},
            std::tuple{"101", "Bodenlabor der Genossenschaft", "5"}}) {
        d.type(IDT_NR, nr);
        d.type(IDT_TEXT, text);
        d.type(IDT_ZEILE, zeile);
        d.type(IDT_SPALTE, "10");
        d.type(IDT_GROESSE, "1,5");  // a decimal comma is read
        d.click(IDT_SICHERN);
      }
      // The texts were entered as 102, then 101, but the lists are ordered by number. Index 1 is
      // therefore 102, the row picked below and the one that the delete button removes, leaving
      // 101.
      EXPECT_EQ(d.rows(IDT_L_NR), (std::vector<std::string>{"101", "102"}));
      EXPECT_EQ(d.rows(IDT_L_TEXT), (std::vector<std::string>{"Bodenlabor der Genossenschaft",
                                                              "Probenahme durch den Ring"}));
      EXPECT_EQ(d.rows(IDT_L_GROESSE), (std::vector<std::string>{" 1.50", " 1.50"}));
      // A row chosen in any list shows its line.
      d.pick(IDT_L_SPALTE, 1);
      EXPECT_EQ(d.text(IDT_TEXT), "Probenahme durch den Ring");
      EXPECT_EQ(d.selection(IDT_L_NR), 1);
      d.type(IDT_VON, "100");
      d.type(IDT_BIS, "199");
      // The test print comes before the deletion, while both texts, 101 and 102, are still within
      // the range 100 to 199.
      d.click(IDT_TEST);
      d.click(IDT_LOESCHEN);
      EXPECT_EQ(d.rows(IDT_L_NR), (std::vector<std::string>{"101"}));
      d.click(IDT_HILFE);
      d.click(IDT_ENDE);
    });
    SendMessage(hWndMain, WM_COMMAND, 1300, 0);
    // Command numbers and dialog numbers are separate series: 5300 is the dialog of command 5600
    // here, whereas command 5300 opens dialog 5000.
    user.onDialog(5300, [](qvwin::Dialog& d) {
      EXPECT_EQ(d.caption(), "Bodenuntersuchung Analysenarten");
      d.click(132);
      d.click(131);
    });
    SendMessage(hWndMain, WM_COMMAND, 5600, 0);
  }});
  // Proves that both dialogs really opened; the expectations in a handler that was not called
  // would be skipped without a failure.
  EXPECT_EQ(user.pendingDialogs(), 0u);
  ASSERT_EQ(user.helps().size(), 2u);
  EXPECT_EQ(user.helps()[0].key, "Einstellungen");
  EXPECT_EQ(user.helps()[1].key, "N-Soll Zuschläge");
  // The test print of the texts 100 to 199.
  const auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].name, "testDruck");
  EXPECT_TRUE(qvwin::boxLog().empty()) << boxenText();
}

TEST_F(Terrix, NSollTestMitFestenEingaben) {
  qvwin::ScriptedUser user;
  laufen(user, {[&] {
    // Starting values that differ from what the command has to set, so that the checks can tell:
    // nmin must go from 88 to 30, nrBestand from 1 to -1, nMinPNahmeMonat from 3 to -10 and
    // anzeige from 0 to 1.
    planung.nIn.nrBestand = 1;
    planung.nIn.nmin = 88;
    planung.nIn.nMinPNahmeMonat = 3;
    planung.anzeige = 0;
    user.onDialog(3600, [&](qvwin::Dialog& d) {
      // Checked inside the dialog as well as after it: the fixed inputs must be in place before
      // the dialog opens, not just when it closes.
      EXPECT_EQ(planung.anzeige, 1);
      EXPECT_EQ(planung.nIn.nmin, 30);
      // In the middle of the main window, not at its corner.
      RECT o{}, r{};
      GetWindowRect(hWndMain, &o);
      GetWindowRect(d.hwnd(), &r);
      // Halving integer coordinates can shift a centre by a pixel, hence the tolerance of 2. The
      // comparison of the left edges below rules out a dialog as wide as the main window, whose
      // centre would agree too.
      EXPECT_NEAR((r.left + r.right) / 2, (o.left + o.right) / 2, 2);
      EXPECT_NEAR((r.top + r.bottom) / 2, (o.top + o.bottom) / 2, 2);
      EXPECT_GT(r.left, o.left);
      d.escape();
    });
    SendMessage(hWndMain, WM_COMMAND, 5200, 0);
  }});
  EXPECT_EQ(user.pendingDialogs(), 0u);
  EXPECT_EQ(planung.anzeige, 1);
  EXPECT_EQ(planung.nIn.nrBestand, -1);
  EXPECT_EQ(planung.nIn.direktsaat, 0);
  EXPECT_EQ(planung.nIn.nrBodTyp, -1);
  EXPECT_EQ(planung.nIn.zfTypI, -1);
  EXPECT_EQ(planung.nIn.nMinPNahmeMonat, -10);
  EXPECT_EQ(planung.nIn.nmin, 30);
}

TEST_F(Terrix, TastenkuerzelAlsZeichen) {
  qvwin::ScriptedUser user;
  bool einstellungen = false;
  user.onDialog(20800, [&](qvwin::Dialog& d) {
    einstellungen = true;
    d.click(20820);
  });
  std::vector<std::function<void()>> schritte;
  // One step per key, so the program is idle again before the next key arrives. The key is
  // captured by value because the loop variable no longer exists when the step runs.
  for (char taste : {'I', 'U', 'O', 'J', 'E'})
    schritte.push_back([taste] { qvwin::input::keyDown(hWndMain, taste, true, false, false); });
  // Ctrl+E does not end the program, so the menu command has to close it.
  schritte.push_back([] { SendMessage(hWndMain, WM_COMMAND, 1950, 0); });
  laufen(user, std::move(schritte));
  // Ctrl+J opens the printer settings; Ctrl+O and Ctrl+E do nothing.
  EXPECT_TRUE(einstellungen);
  EXPECT_TRUE(aufrufe("Dialog").empty());
  ASSERT_EQ(user.helps().size(), 3u);
  EXPECT_EQ(user.helps()[0].command, static_cast<UINT>(HELP_INDEX));
  EXPECT_EQ(user.helps()[1].command, static_cast<UINT>(HELP_INDEX));
  EXPECT_EQ(user.helps()[2].command, static_cast<UINT>(HELP_PARTIALKEY));
  for (const auto& h : user.helps()) EXPECT_EQ(h.file, "KORNAT.HLP");
  EXPECT_FALSE(IsWindow(hWndMain));
}

TEST_F(Terrix, Titelbild) {
  qvwin::ScriptedUser user;
  std::vector<gdi::Item> items;
  laufen(user, {[&] { items = gdi::screenItems(hWndMain); }});
  std::vector<std::string> texte;
  bool bild = false;
  for (const gdi::Item& i : items) {
    if (i.kind == gdi::Item::Kind::Bitmap) bild = bild || i.bitmap == "SOL-TAVE";
    if (i.kind == gdi::Item::Kind::Text) {
      texte.push_back(i.text);
      EXPECT_STREQ(i.font.lfFaceName, "Times New Roman");
    }
  }
  EXPECT_TRUE(bild);
  // ASSERT rather than EXPECT, because the next check takes the first six elements and would read
  // past the end of a shorter list.
  ASSERT_GE(texte.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(texte.begin(), texte.begin() + 6),
            (std::vector<std::string>{"SOL-TAVE", "Bodenuntersuchung", "            - gelenkt",
                                      "               - zeitsparend",
                                      "                 - wirtschaftlich", " SOL - TAVE "}));
  EXPECT_EQ(texte.size(), 6u + 7u);  // and the seven lines of the contact block
}

// On screens of several shapes every text of the title picture lies inside
// the window's client area.
TEST_F(Terrix, TitelbildPasstInsFenster) {
  for (const auto& [b, h] : {std::pair{1600, 1000}, {1024, 768}, {1920, 1080}, {1280, 1024}, {2560, 1080}}) {
    SCOPED_TRACE(std::to_string(b) + "x" + std::to_string(h));
    // The size has to be set before the start, since the window is created and the picture laid
    // out during it.
    qvwin::setScreenSize(b, h);
    qvwin::ScriptedUser user;
    std::vector<gdi::Item> items;
    RECT client{};
    laufen(user, {[&] {
      items = gdi::screenItems(hWndMain);
      GetClientRect(hWndMain, &client);
    }});
    int texte = 0;
    for (const gdi::Item& i : items) {
      if (i.kind != gdi::Item::Kind::Text) continue;
      ++texte;
      EXPECT_GE(i.box.top, client.top) << i.text;
      EXPECT_LE(i.box.bottom, client.bottom) << i.text;
      EXPECT_LE(i.box.right, client.right) << i.text;
    }
    EXPECT_EQ(texte, 13);
    // Leaves the loop before the clean-up, so the fixture's own TearDown runs once on the failed
    // state. After a good round, TearDown and SetUp are called as a pair, which leaves a valid
    // installation for the final TearDown too.
    if (HasFailure()) break;
    TearDown();  // a fresh installation for the next start
    SetUp();
  }
}

TEST_F(Terrix, ErsterStartLegtDieBeispieldatenAnUndNurEinmal) {
  terrixErsterStart();
  for (const char* datei : {"NAHRSTFF.BTR", "NSOLL.BTR", "BUKD.BTR", "BUAU.BTR", "BUAL.BTR",
                            "schaetz.ini", "nmin.txt"})
    EXPECT_TRUE(dosExists(std::string("dat\\") + datei)) << datei;
  // Opens the customer file in a new pool and returns the names. File and pool stay open on return
  // so the test can go on working with buKdF; the caller must close the file, free the pool and
  // empty spM before the next call.
  auto kunden = [] {
    std::vector<std::string> namen;
    spM = btrFMarg{nullptr, nullptr, initBtrvSpeicher1(500), 2};
    textInFeld(datPfad, "dat\\");
    buDateienVergessen();
    openDbBuKd(0);
    buKdRecordTyp k{};
    char s[256] = {};
    buKdF->DBufLen = sizeof k;
    // Reads along key 1, which gives the names in alphabetical order; the deletion below uses key
    // 0. The buffer length is set again after each record, because the call overwrites it.
    for (std::int16_t st = BTRV(B_GET_FIRST, buKdF, &k, s, 1); st == 0;
         st = BTRV(B_GET_NEXT, buKdF, &k, s, 1)) {
      namen.push_back(k.buKdName);
      buKdF->DBufLen = sizeof k;
    }
    return namen;
  };
  EXPECT_EQ(kunden(), (std::vector<std::string>{"Hofgut Lindenau", "Mustermann", "Schulze"}));
  // Emptied on purpose: a later start leaves it empty.
  buKdRecordTyp k{};
  char s[256] = {};
  buKdF->DBufLen = sizeof k;
  // Fetches the first record again after each deletion, since that record is gone and its
  // successor has moved up. B_DELETE removes the record the preceding get positioned on. With
  // three customers the loop runs three times, and the fourth get fails on the empty file.
  while (BTRV(B_GET_FIRST, buKdF, &k, s, 0) == 0) {
    buKdF->DBufLen = sizeof k;
    ASSERT_EQ(BTRV(B_DELETE, buKdF, &k, s, 0), 0);
    buKdF->DBufLen = sizeof k;
  }
  closeDbBuKd(0);
  freeBtrvSpeicher1(spM.lpsp1);
  spM = btrFMarg{};
  terrixErsterStart();
  EXPECT_TRUE(kunden().empty());
  closeDbBuKd(0);
  freeBtrvSpeicher1(spM.lpsp1);
  spM = btrFMarg{};
  EXPECT_TRUE(qvwin::boxLog().empty()) << boxenText();
}

// Started first on an installation, the laboratory lays out the mixing
// program's samples too (its letterhead is the sender of the reports, its
// customers are there), names the CAL parameters, and its sample data
// name only crops and soil types of the planning files.
TEST_F(Terrix, ErsterStartLegtAuchDieDatenDesMischprogrammsAn) {
  terrixErsterStart();
  spM = btrFMarg{nullptr, nullptr, initBtrvSpeicher1(500), 2};
  textInFeld(datPfad, "dat\\");
  // Collects the keys of a file along key 0. They are taken from the key buffer, which Btrieve
  // fills with the key of the record found, so the lambda works for files of different record
  // layouts; the data buffer merely has to hold DBufLenMerk bytes.
  auto schluessel = [](LPBTR f) {
    std::vector<std::string> k;
    std::vector<char> satz(f->DBufLenMerk);
    char s[256] = {};
    f->DBufLen = f->DBufLenMerk;
    for (std::int16_t st = BTRV(B_GET_FIRST, f, satz.data(), s, 0); st == 0;
         st = BTRV(B_GET_NEXT, f, satz.data(), s, 0)) {
      k.push_back(feldText(s, 11));
      f->DBufLen = f->DBufLenMerk;
    }
    return k;
  };
  auto offen = [](std::int16_t code) {
    LPBTR f = QVDBCALL(code, 0, nullptr, datPfad, &spM);
    // EXPECT because the lambda returns a value, and ASSERT can be used only in functions
    // returning void.
    EXPECT_EQ(qvdbBtrvStatus(), 0) << code;
    return f;
  };
  EXPECT_FALSE(schluessel(offen(QVDB_KOPF)).empty()) << "the letterhead";
  EXPECT_EQ(schluessel(offen(QVDB_TEXTE)).size(), 3u) << "the sender of the N-min report";
  LPBTR ad = initBtrvFile2(0, "DAT\\ADRESSEN.BTR", 171, datPfad, &spM);
  ASSERT_EQ(bOpen2(ad), 0);
  EXPECT_EQ(schluessel(ad).size(), 3u) << "the mixing program's customers";
  const std::vector<std::string> fruechte = schluessel(offen(QVDB_FRUCHTAR));
  for (const char* k : {"W", "KM", "ZR", "RW", "KA", "WIESE3"})
    EXPECT_NE(std::find(fruechte.begin(), fruechte.end(), k), fruechte.end()) << k;
  const std::vector<std::string> namen = schluessel(offen(QVDB_FNAME));
  const std::vector<std::string> boeden = schluessel(offen(QVDB_BODART));
  buDateienVergessen();
  openDbBuAl(0);
  buAlRecordTyp al{};
  char s[256] = {};
  buAlF->DBufLen = sizeof al;
  std::vector<std::string> nummern;
  for (std::int16_t st = BTRV(B_GET_FIRST, buAlF, &al, s, 0); st == 0;
       st = BTRV(B_GET_NEXT, buAlF, &al, s, 0)) {
    nummern.push_back(buAlyNrText(al.buAlNr) + " " + buDatumText(al.buAlPn));
    EXPECT_NE(std::find(boeden.begin(), boeden.end(), feldText(al.ba)), boeden.end()) << al.ba;
    // A sample order may come without a crop, so an empty field is passed over. The soil type is
    // looked up for each order, empty or not.
    if (al.fa[0] != 0)
      EXPECT_NE(std::find(namen.begin(), namen.end(), feldText(al.fa)), namen.end()) << al.fa;
    buAlF->DBufLen = sizeof al;
  }
  closeDbBuAl(0);
  EXPECT_EQ(nummern, (std::vector<std::string>{"26-03-00012 15.03.26", "26-03-00013 15.03.26",
                                              "26-04-00001 02.04.26", "26-04-00002 02.04.26"}));
  // The CAL names of the sample parameters: a fresh import finds its columns.
  stDateienVergessen();
  is1F = nullptr;
  einlesenEinstellungenC(0);
  EXPECT_STREQ(bezP, "P2O5");
  EXPECT_STREQ(bezK, "K2O");
  EXPECT_STREQ(bezMg, "MgO");
  EXPECT_STREQ(bezNa, "Na");
  // Closes what offen and the direct open of the address file left open. This has to come before
  // the pool with the file blocks is freed.
  schliesseAlleDateien(0);
  freeBtrvSpeicher1(spM.lpsp1);
  spM = btrFMarg{};
  EXPECT_TRUE(qvwin::boxLog().empty()) << boxenText();
}

TEST_F(Terrix, StartEndetWennEineDerErstenDateienNichtAufgeht) {
  for (const char* datei : {"NAHRSTFF.BTR", "KOMPNNTN.BTR", "KOPF.BTR"}) {
    SCOPED_TRACE(datei);
    fs::remove_all(root / "dat");
    fs::create_directories(root / "dat");
    // A plain text under the name of a database file: it exists, so it is not created anew, but it
    // cannot be opened. The files before it in the start order are missing and get created
    // normally.
    std::ofstream(root / "dat" / datei) << "keine Datenbank";
    // Needed in each round, because the previous one has already used the creation of the earlier
    // files, and the folder has been emptied since.
    qvdbCreateZaehlerZuruecksetzen();
    qvwin::ScriptedUser user;
    user.answerBoxes([](const qvwin::BoxEntry&) { return IDOK; });
    bool idle = false;
    laufen(user, {[&] { idle = true; }});
    // The step stays in the queue: WinMain has to return before the program becomes idle for the
    // first time.
    EXPECT_FALSE(idle);
    EXPECT_FALSE(IsWindow(hWndMain));
    EXPECT_FALSE(qvwin::boxLog().empty());
    // FNAME.BTR comes right after the three files in the list of start files. Its absence shows
    // that the start stopped there and did not go on creating files.
    EXPECT_FALSE(dosExists("dat\\FNAME.BTR"));
    EXPECT_TRUE(aufrufe("DDINIT").empty());
    // The same clean-up as in TearDown, but without removing root, since the next round rebuilds
    // just the "dat" folder in it.
    qvwin::resetModel();
    if (spM.lpsp1 != nullptr) freeGlobVar(0);
    spM = btrFMarg{};
    zuruecksetzen();
  }
}

}  // namespace

#pragma GCC visibility pop

namespace {

TEST_F(Terrix, ProfiImDialogAusgeschaltetKuerztDasMenueBeimNaechstenStart) {
  profiEin();
  // A complete start that counts the menu's commands. With "Profi" on this gives the 31 entries
  // listed in the test of the full menu.
  auto zahl = [&] {
    qvwin::ScriptedUser user;
    std::size_t n = 0;
    laufen(user, {[&] {
      std::vector<std::string> m;
      flach(GetMenu(hWndMain), "", m);
      n = m.size();
    }});
    return n;
  };
  const std::size_t voll = zahl();
  // Stands for the end of the process between two starts: the globals are reset, so the next start
  // has to take "Profi" from the settings file again.
  zuruecksetzen();
  {
    qvwin::ScriptedUser user;
    user.onDialog(20800, [](qvwin::Dialog& d) {
      // The box must show the record written by profiEin; the click then switches it off. If it
      // were off already, the click would switch it on and the comparison at the end would mean
      // nothing.
      EXPECT_TRUE(d.checked(20839));
      d.click(20839);
      d.click(20819);
      d.click(20820);
    });
    laufen(user, {[] { SendMessage(hWndMain, WM_COMMAND, 1200, 0); }});
  }
  zuruecksetzen();
  EXPECT_LT(zahl(), voll);
}

}  // namespace
