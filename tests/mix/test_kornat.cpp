// The mixing program's shell: start-up on a data folder, the main window
// with its menu and accelerators, the menu commands, the tutorial item, the
// title picture, centring and the information dialog.
#include "tests/mix/test_kornat_umgebung.h"

#include "mix/kornat_ids.h"
#include "mixdata/vordat.h"

#include <functional>

using namespace kornattest;

namespace {

// Runs the mixing program in this process against modelled windows and a scratch installation,
// then checks the menus, dialogs, files and message boxes that result. Tests that need the message
// loop hand their steps to laufen, which queues them as idle work and calls WinMain; others call
// programmStarten and send commands straight to the main window. A step sees the live program, so
// whatever must be checked before shutdown is checked or copied inside it. The program keeps its
// state in globals such as hWndMain and spM, which the fixture resets between tests; a test that
// starts the program twice resets the model itself.
class Programm : public Umgebung {
 protected:
  // Runs WinMain; the steps run one by one whenever the program is idle.
  int laufen(qvwin::ScriptedUser& user, std::vector<std::function<void()>> schritte) {
    // The steps are moved out of the by-value vector. They may capture the test's locals by
    // reference, because laufen returns only after WinMain has ended.
    for (auto& s : schritte) user.atIdle(std::move(s));
    // WinMain takes its command line as a writable char pointer, so an empty array stands in for a
    // string literal.
    char leer[1] = {};
    const int ergebnis = WinMain(qvModuleInstance("KORNAT"), 0, leer, SW_SHOWNORMAL);
    // The loop also ends when the steps run out; the window then still
    // holds its class.
    if (IsWindow(hWndMain)) {
      // The order matters: a window class cannot be unregistered while a window of it exists. If
      // the class stayed behind, the next WinMain in the same test would fail to register it and
      // return -1.
      DestroyWindow(hWndMain);
      CwUnRegisterClasses();
    }
    // The result is WinMain's own, taken before the clean-up above, so closing a leftover window
    // does not change it.
    return ergebnis;
  }

  // Finds a popup of the menu bar by its exact text, ampersand included, as in "&Hilfe".
  // menueTexte yields one entry per position, so the index in the vector is also the menu
  // position. The result is 0 when no text matches or the matching item is not a popup.
  HMENU popup(const char* text) {
    HMENU leiste = GetMenu(hWndMain);
    const std::vector<std::string> t = menueTexte(leiste);
    for (std::size_t i = 0; i < t.size(); ++i)
      if (t[i] == text) return GetSubMenu(leiste, static_cast<int>(i));
    return 0;
  }
};

// Every item of a menu as "path=command", popups by their path.
void flach(HMENU m, const std::string& pfad, std::vector<std::string>& out) {
  // Walks the menu depth first, in position order, and appends to out without clearing it. At the
  // top level pfad is empty and no slash is put in front: "&Daten" and its item "&Eichung" with
  // command 1650 become "&Daten/&Eichung=1650".
  const std::vector<std::string> t = menueTexte(m);
  for (int i = 0; i < static_cast<int>(t.size()); ++i) {
    const std::string p = pfad.empty() ? t[i] : pfad + "/" + t[i];
    // GetSubMenu gives 0 for anything but a popup, which decides between descending and writing an
    // entry. A separator takes the second way and comes out as "-=0".
    if (HMENU sub = GetSubMenu(m, i))
      flach(sub, p, out);
    else
      out.push_back(p + "=" + std::to_string(GetMenuItemID(m, i)));
  }
}

// Names without a folder; the start test puts "dat\" in front. A file that start-up must create on
// an empty data folder belongs in this list, or its absence goes unnoticed.
const char* const kStartDateien[] = {
    "NAHRSTFF.BTR", "KOMPNNTN.BTR", "DUENGEMI.BTR", "ZELLBEL.BTR",  "MISCHBCH.BTR",
    "DEKLN.BTR",    "DEKLS.BTR",    "DEKLP.BTR",    "KOPF.BTR",     "FNAME.BTR",
    "LAGER.BTR",    "CBED.BTR",     "FRUCHTAR.BTR", "GEHKL.BTR",    "BODART.BTR",
    "INI.BTR",      "ADRESSEN.BTR", "FHIER.BTR",    "WIDUE.BTR",    "NSOLL.BTR",
    "RX_NZUSC.BTR", "RX_NZUVF.BTR", "RX_NWIDU.BTR", "RX_NBED.BTR",  "MI_EICH.BTR",
    "MI_RESS.BTR",  "ABRCHNNG.BTR",
};

// The checks on files, window and menu run inside the step, while the main window exists. Those on
// the return value, the boxes, win.ini and the pool come after WinMain has returned.
TEST_F(Programm, StartAufLeeremDatenordnerLegtJedeDateiAnUndZeigtDasKurzeMenue) {
  qvwin::ScriptedUser user;
  bool gesehen = false;
  const int ergebnis = laufen(user, {[&] {
    // Proves that the step ran at all. If start-up ended early, none of the checks in the lambda
    // would run, and without this flag they could not fail either.
    gesehen = true;
    for (const char* datei : kStartDateien)
      EXPECT_TRUE(dosExists(std::string("dat\\") + datei)) << datei;
    // Every file is closed again.
    for (LPBTR f = spM.ersteDatei; f != nullptr; f = f->lpNaechstesBTRF) {
      EXPECT_EQ(f->geoeffnet, 0) << f->DATEINAME;
      // letzteDatei marks the end of the list, so the walk stops there and does not follow that
      // entry's link.
      if (f == spM.letzteDatei) break;
    }
    const qvwin::Window* w = qvwin::window(hWndMain);
    // Inside a lambda a failed ASSERT leaves only the lambda. That is enough to keep the lines
    // below from using a null w.
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->text, "Talven Kordas");
    EXPECT_TRUE(w->shown);
    EXPECT_EQ(w->style & WS_SYSMENU, 0u);
    // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME. Comparing with the full mask
    // makes sure both are set; a test for non-zero would accept a plain border.
    EXPECT_EQ(w->style & (WS_CAPTION | WS_THICKFRAME), WS_CAPTION | WS_THICKFRAME);
    // "Profi" is off on an empty settings file: the short menu.
    HMENU leiste = GetMenu(hWndMain);
    EXPECT_EQ(menueTexte(leiste), (std::vector<std::string>{"&Daten", "&Mischen", "&Hilfe"}));
    HMENU daten = GetSubMenu(leiste, 0);
    EXPECT_EQ(menueTexte(daten),
              (std::vector<std::string>{"Preise", "&Lager\tCTRL+G", "&Belegung\tCTRL+B",
                                        "&Eichung", "Brief&kopf\tCTRL+K", "Einstellungen\tCTRL+J",
                                        "-", "&Ende\tCTRL+E"}));
    // "Preise" sits directly under "&Daten" in the short menu but sends 1430, the same command as
    // the item below "&Düngemittel" in the full menu.
    EXPECT_EQ(GetMenuItemID(daten, 0), 1430u);
  }});
  EXPECT_TRUE(gesehen);
  EXPECT_EQ(ergebnis, 0);
  EXPECT_TRUE(boxen().empty()) << boxenText();
  // Nothing in this test writes win.ini, so the options line must come from start-up. The next
  // test covers an entry that is already there.
  EXPECT_NE(winIniText().find("options=/m:64/f:96/p:4096/l:20"), std::string::npos);
  // Both libraries were initialised: the planning master data hold their
  // dialogs, the mixing master data asks for the access authorisation again.
  EXPECT_NE(qvFindDialog(qvModuleInstance("FELDAT"), MAKEINTRESOURCE(3300)), nullptr);
  EXPECT_EQ(vdZugangOffen(), 1);
  // The pool is gone with the program.
  EXPECT_EQ(spM.lpsp1, nullptr);
}

TEST_F(Programm, MitProfiDasGanzeMenue) {
  // Must come before laufen, because start-up reads the settings file to choose the menu. The
  // record goes in through a pool of the helper's own, which is closed and freed again before the
  // program opens the file.
  einstellungSchreiben(20837, 1);
  winIni("[btrieve]\noptions=/m:32\n");
  qvwin::ScriptedUser user;
  std::vector<std::string> menue;
  // The menu is flattened within the step, as it goes away with the main window. Only the strings
  // are kept for the comparison.
  laufen(user, {[&] { flach(GetMenu(hWndMain), "", menue); }});
  // The vectors are compared as a whole, so order, spelling, accelerator text and command number
  // all count. An item added to or moved in the menu has to be changed here at the same place.
  EXPECT_EQ(menue, (std::vector<std::string>{
      "&Daten/&Nährstoffe\tCTRL+Q=1200",
      "&Daten/&Formen\tCTRL+F=1300",
      "&Daten/&Düngemittel/&Namen\tCTRL+N=1420",
      "&Daten/&Düngemittel/&Daten\tCTRL+D=1410",
      "&Daten/&Düngemittel/&Preise\tCTRL+D=1430",
      "&Daten/&Düngemittel/&Besondere\tCTRL+A=1440",
      "&Daten/&Lager\tCTRL+G=1500",
      "&Daten/&Belegung\tCTRL+B=1600",
      "&Daten/&Eichung=1650",
      "&Daten/Dekl&aration/&Nährstoffe\tCTRL+T=1710",
      "&Daten/Dekl&aration/&Spurenelemente\tCTRL+S=1720",
      "&Daten/Dekl&aration/&Phosphate\tCTRL+C=1730",
      "&Daten/Brief&kopf\tCTRL+K=1800",
      "&Daten/Einstellungen\tCTRL+J=1900",
      "&Daten/-=0",
      "&Daten/&Ende\tCTRL+E=1950",
      "&Mischen/&Rezept\tCTRL+R=2100",
      "&Mischen/&Mischbuch\tCTRL+M=2200",
      "Daten Dünge&plan/&Früchte/&Hierarchie=4101",
      "Daten Dünge&plan/&Früchte/&Daten=4100",
      "Daten Dünge&plan/&Boden/&Bodenarten=4151",
      "Daten Dünge&plan/&Boden/&Gehaltsklassen=4152",
      "Daten Dünge&plan/&Boden/&Kalkbedarf=4153",
      "Daten Dünge&plan/&Wirtschaftsdünger\t^W=4200",
      "Daten Dünge&plan/&N-Soll/&Sollwerte=4310",
      "Daten Dünge&plan/&N-Soll/&Zuschläge=4320",
      "Daten Dünge&plan/&N-Soll/Zuschläge &Vorfrucht=4325",
      "Daten Dünge&plan/&N-Soll/&Wirtschaftsdünger=4330",
      "Daten Dünge&plan/&N-Soll/&Verrechnung=4400",
      "&Hilfe/&Inhalt\tCTRL+I=3100",
      "&Hilfe/&Suchen\tCTRL+U=3200",
      "&Hilfe/-=0",
      "&Hilfe/&Hilfe benutzen\tCTRL+H=3300",
      "&Hilfe/-=0",
      "&Hilfe/Inf&o\tCTRL+O=3500",
  }));
  // An options entry of the installation is left as it is.
  EXPECT_NE(winIniText().find("options=/m:32"), std::string::npos);
  // Together with the check before it, this shows that the program neither replaced the existing
  // options nor added its own line next to them.
  EXPECT_EQ(winIniText().find("/m:64"), std::string::npos);
}

// Keys as the user presses them on the main window, through the loop's
// accelerator table.
TEST_F(Programm, TastenkuerzelLaufenIhreBefehle) {
  // Each key is paired with the dialog it has to open; 0 means that none may open. For 'W' no
  // handler is registered, so a dialog would be unexpected.
  const struct {
    char taste;
    int dialog;
  } md[] = {{'D', 500},   {'Q', 100},   {'F', 200},   {'N', 400},   {'A', 20100}, {'G', 20400},
            {'B', 600},   {'T', 10500}, {'S', 10600}, {'C', 20200}, {'K', 10800}, {'W', 0}};
  qvwin::ScriptedUser user;
  std::vector<std::function<void()>> schritte;
  std::vector<int> geoeffnet;
  for (const auto& k : md)
    schritte.push_back([k, &user, &geoeffnet] {
      // The handler has to be registered before the key is pressed, since the dialog may come up
      // as soon as the command runs.
      if (k.dialog != 0)
        user.onDialog(k.dialog, [&geoeffnet](qvwin::Dialog& d) {
          geoeffnet.push_back(d.id());
          d.close();
        });
      // Of the three flags the first is Ctrl; the other two stay false, so the key reaches the
      // accelerator table as plain Ctrl plus letter.
      qvwin::input::keyDown(hWndMain, k.taste, true, false, false);
    });
  // These keys call the help system and need no dialog handler. taste is captured by value,
  // because the loop variable no longer exists when the step runs.
  for (char taste : {'I', 'U', 'H'})
    schritte.push_back([taste] { qvwin::input::keyDown(hWndMain, taste, true, false, false); });
  // This dialog and the two after it are not noted in geoeffnet. That they opened is shown at the
  // end by the absence of pending handlers.
  schritte.push_back([&] {
    user.onDialog(DLG_INFO, [](qvwin::Dialog& d) { d.click(ID_INFO_OK); });
    qvwin::input::keyDown(hWndMain, 'O', true, false, false);
  });
  schritte.push_back([&] {
    user.onDialog(DLG_EINSTELLUNGEN, [](qvwin::Dialog& d) { d.click(ID_INI_ENDE); });
    qvwin::input::keyDown(hWndMain, 'J', true, false, false);
  });
  schritte.push_back([&] {
    user.onDialog(DLG_MISCHBUCH, [](qvwin::Dialog& d) { d.escape(); });
    qvwin::input::keyDown(hWndMain, 'M', true, false, false);
  });
  // Has to stay the last step: Ctrl+E ends the program, and steps queued behind it would no longer
  // get an idle moment.
  schritte.push_back([&] { qvwin::input::keyDown(hWndMain, 'E', true, false, false); });
  const int ergebnis = laufen(user, std::move(schritte));
  EXPECT_EQ(ergebnis, 0);

  // Built from md itself, so a new key needs only one entry. The twelve keys give eleven dialogs,
  // as 'W' is left out, and their order is the order of the key presses.
  std::vector<int> erwartet;
  for (const auto& k : md)
    if (k.dialog != 0) erwartet.push_back(k.dialog);
  EXPECT_EQ(geoeffnet, erwartet);  // Ctrl+D is 1410 (dialog 500), never 1430
  // "^W" is only a text: no planning dialog opened (the scripted user would
  // have failed on it).
  ASSERT_EQ(user.helps().size(), 4u);
  // Three help keys lead to four help calls, so the entries are checked by position: the index
  // twice, then the search by partial key, then the help on using help.
  EXPECT_EQ(user.helps()[0].command, static_cast<UINT>(HELP_INDEX));
  EXPECT_EQ(user.helps()[1].command, static_cast<UINT>(HELP_INDEX));
  EXPECT_EQ(user.helps()[2].command, static_cast<UINT>(HELP_PARTIALKEY));
  EXPECT_EQ(user.helps()[2].key, "");
  EXPECT_EQ(user.helps()[3].command, static_cast<UINT>(HELP_HELPONHELP));
  for (const auto& h : user.helps()) EXPECT_EQ(h.file, "KORNAT.HLP");
  EXPECT_FALSE(IsWindow(hWndMain));
  // A handler stays pending until its dialog opens. Zero means that the information, settings and
  // mixing-book dialogs were really shown.
  EXPECT_EQ(user.pendingDialogs(), 0u);
}

TEST_F(Programm, MenueBefehleOhneTastenkuerzel) {
  // Starts the program without its loop. SendMessage calls the window procedure directly, so each
  // command, including its dialog, is finished when the call returns.
  programmStarten();
  qvwin::ScriptedUser user;
  std::vector<int> geoeffnet;
  for (int befehl : {1430, 1650}) {
    // Command 1430 has to open dialog 3800 and command 1650 dialog 20900. Neither is reached by a
    // key in the accelerator test.
    user.onDialog(befehl == 1430 ? 3800 : 20900, [&](qvwin::Dialog& d) {
      geoeffnet.push_back(d.id());
      d.close();
    });
    SendMessage(hWndMain, WM_COMMAND, befehl, 0);
  }
  EXPECT_EQ(geoeffnet, (std::vector<int>{3800, 20900}));
  // The planning master-data commands open their dialogs from the library.
  const struct {
    // ende is the control whose click closes the dialog. It differs between the dialogs, for
    // example 3323 for dialog 3300 and 1 for dialog 2600.
    int befehl, dialog, ende;
  } dd[] = {{4101, 3300, 3323}, {4100, 2600, 1},   {4151, 1200, 1},    {4152, 1300, 1},
            {4153, 1500, 1},    {4200, 2700, 1},   {4310, 2800, 131},  {4320, 3100, 131},
            {4325, 3400, 3424}, {4330, 2900, 1},   {4400, 3500, 141}};
  {
    // A scripted user of its own keeps the count of pending dialogs below limited to these eleven
    // commands.
    qvwin::ScriptedUser planer;
    std::vector<std::string> gesehen;
    for (const auto& x : dd) {
      planer.onDialog(x.dialog, [&, x](qvwin::Dialog& d) {
        // The caption is noted before the click that closes the dialog. Comparing the list
        // afterwards checks both which dialog came up and in which order.
        gesehen.push_back(d.caption());
        d.click(x.ende);
      });
      SendMessage(hWndMain, WM_COMMAND, x.befehl, 0);
    }
    EXPECT_EQ(gesehen, (std::vector<std::string>{
                           "Hierarchie der Fruchtarten", "Fruchtarten", "Bodenarten",
                           "Gehaltsklassen", "Kalkbedarf", "Wirtschaftsdünger",
                           "N - Bedarfsermittlung - Sollwerte", "N-Soll - Zuschläge",
                           "N-Soll - Zuschläge Vorfrucht", "N-Soll - Zuschlag Wirtschaftsdünger",
                           "N - Bedarfsermittlung"}));
    EXPECT_EQ(planer.pendingDialogs(), 0u);
  }

  // The library gets a fresh file table.
  kornatOeffne(hWndMain, QVDB_INI);
  // Both fields are cleared first, so that the checks after the command prove that the command
  // filled them and not an earlier start.
  f1.iiF = nullptr;
  f1.hWndMain = 0;
  user.onDialog(100, [](qvwin::Dialog& d) { d.close(); });
  SendMessage(hWndMain, WM_COMMAND, CM_NAEHRSTOFFE, 0);
  EXPECT_EQ(f1.iiF, iiF);
  EXPECT_EQ(f1.hWndMain, hWndMain);
  EXPECT_EQ(f1.prog, 3);
  EXPECT_EQ(f1.hilfeFile, hilfeDATEINAME);

  // The planning's nitrogen targets and the tutorial close every file
  // first; 2300 opens the nitrogen-target dialog.
  EXPECT_GT(iiF->geoeffnet, 0);
  {
    qvwin::ScriptedUser user;
    user.onDialog(3600, [&](qvwin::Dialog& d) {
      // Checked while the dialog is open. A check after SendMessage could not tell whether the
      // file was closed before the dialog or only on the way out.
      EXPECT_EQ(iiF->geoeffnet, 0);
      EXPECT_EQ(d.caption(), "N-Soll - Dateneingabe");
      d.click(3686);
    });
    SendMessage(hWndMain, WM_COMMAND, CM_N_SOLLWERTE, 0);
    EXPECT_EQ(user.pendingDialogs(), 0u);
  }
  SendMessage(hWndMain, WM_COMMAND, CM_LERNPROGRAMM, 0);
  // Stops here if nothing was launched, since the next lines read entry 0. A count of exactly one
  // also rules out a second launch.
  ASSERT_EQ(qvwin::execLog().size(), 1u);
  EXPECT_EQ(qvwin::execLog()[0].commandLine, "wintutor.exe");
  EXPECT_EQ(qvwin::execLog()[0].show, static_cast<UINT>(SW_SHOWNORMAL));

  // A number the program does not know goes to the default procedure.
  SendMessage(hWndMain, WM_COMMAND, 4711, 0);
  EXPECT_TRUE(boxen().empty()) << boxenText();
}

TEST_F(Programm, InfoDialogMittigUeberDemHauptfenster) {
  programmStarten();
  RECT c{};
  GetClientRect(hWndMain, &c);
  // The centre of the client area, first in client coordinates and then turned into screen
  // coordinates, because GetWindowRect reports the dialog in screen coordinates.
  POINT mitte{(c.right - c.left) / 2, (c.bottom - c.top) / 2};
  ClientToScreen(hWndMain, &mitte);

  qvwin::ScriptedUser user;
  user.onDialog(DLG_INFO, [&](qvwin::Dialog& d) {
    EXPECT_EQ(d.caption(), "Info über TALVEN - KORDAS");
    EXPECT_EQ(d.text(101), "TALVEN - KORDAS");
    EXPECT_EQ(d.text(102), "Vers. 2.1");
    EXPECT_EQ(d.className(10904), "Static");
    RECT r{};
    GetWindowRect(d.hwnd(), &r);
    // One pixel of tolerance, as halving an odd width or height in whole numbers rounds.
    EXPECT_NEAR((r.left + r.right) / 2, mitte.x, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2, mitte.y, 1);
    // The second argument moves the dialog down from the centre: with 30 its middle lies 30 pixels
    // below that of the main window's client area.
    cwCenter(d.hwnd(), 30);
    GetWindowRect(d.hwnd(), &r);
    EXPECT_NEAR((r.top + r.bottom) / 2, mitte.y + 30, 1);
    d.close();  // the close box posts cancel
  });
  SendMessage(hWndMain, WM_COMMAND, CM_INFO, 0);
  EXPECT_EQ(user.pendingDialogs(), 0u);

  // Only x and y are results. For a size of 200 by 100 the upper left corner has to lie 100 left
  // of and 50 above the centre, while width and height stay as given.
  winCoordTyp k{0, 0, 200, 100};
  setWinCoordNew(hWndMain, &k);
  EXPECT_NEAR(k.x, mitte.x - 100, 1);
  EXPECT_NEAR(k.y, mitte.y - 50, 1);
  EXPECT_EQ(k.breite, 200);
  EXPECT_EQ(k.hoehe, 100);
}

TEST_F(Programm, LernprogrammNurWennVorhandenUndNurEinmal) {
  // Both cases run in one test, so each round has to set up its own folder and flag before the
  // start and reset the model at its end.
  for (const bool vorhanden : {true, false}) {
    SCOPED_TRACE(vorhanden);
    fs::remove_all(root / "WINDOWS");
    LernProgrammEingefuegt = 1;  // start-up looks for it afresh
    if (vorhanden) {
      fs::create_directories(root / "WINDOWS");
      // Two bytes are enough, as the file only has to be found; the tutorial is not started here.
      std::ofstream(root / "WINDOWS" / "wintutor.exe") << "MZ";
    }
    qvwin::ScriptedUser user;
    std::vector<std::string> nachEins, nachZwei;
    laufen(user, {[&] {
                    nachEins = menueTexte(popup("&Hilfe"));
                    // Asks for a full repaint between the two readings of the menu. If a repaint
                    // could insert the tutorial item again, nachZwei would hold it twice.
                    InvalidateRect(hWndMain, nullptr, TRUE);
                  },
                  [&] { nachZwei = menueTexte(popup("&Hilfe")); }});
    std::vector<std::string> erwartet = {"&Inhalt\tCTRL+I", "&Suchen\tCTRL+U", "-",
                                         "&Hilfe benutzen\tCTRL+H", "-", "Inf&o\tCTRL+O"};
    // Position 3 is right behind the first separator, so the item stands directly before "&Hilfe
    // benutzen".
    if (vorhanden) erwartet.insert(erwartet.begin() + 3, "&Windows Lernprogramm");
    EXPECT_EQ(nachEins, erwartet) << boxenText();
    EXPECT_EQ(nachZwei, erwartet);
    qvwin::resetModel();
      LernProgrammEingefuegt = 0;
  }
}

TEST_F(Programm, TitelbildMitNamenUndLeitspruch) {
  qvwin::ScriptedUser user;
  std::vector<gdi::Item> items;
  RECT client{};
  laufen(user, {[&] {
    // The drawn items and the client area are copied during the step, because the window is gone
    // once laufen returns.
    items = gdi::screenItems(hWndMain);
    GetClientRect(hWndMain, &client);
  }});
  const gdi::Item* bild = nullptr;
  // Holds pointers into items, which stay valid only as long as that vector is not changed. The
  // texts keep the order in which they were recorded.
  std::vector<const gdi::Item*> texte;
  for (const gdi::Item& i : items) {
    if (i.kind == gdi::Item::Kind::Bitmap) bild = &i;
    if (i.kind == gdi::Item::Kind::Text) texte.push_back(&i);
  }
  ASSERT_NE(bild, nullptr);
  EXPECT_EQ(bild->bitmap, "KORNAT");
  EXPECT_GT(bild->box.right - bild->box.left, 0);
  EXPECT_LE(bild->box.right, client.right);

  // The leading blanks belong to the texts and indent the lines of the motto, so they are compared
  // as well.
  const std::vector<std::string> erwartet = {"Talven - Kordas", "Düngung", "   - gezielt",
                                             "      - wirtschaftlich",
                                             "        - umweltschonend"};
  ASSERT_EQ(texte.size(), erwartet.size());
  for (std::size_t k = 0; k < texte.size(); ++k) {
    const gdi::Item& t = *texte[k];
    EXPECT_EQ(t.text, erwartet[k]);
    EXPECT_STREQ(t.font.lfFaceName, "Times New Roman");
    // Fitted into the client area, right of the picture, top to bottom.
    EXPECT_GE(t.box.left, bild->box.right);
    EXPECT_LE(t.box.right, client.right);
    // The first text has nothing above it. From the second on, each has to begin at or below the
    // lower edge of the one before, so no two neighbours overlap.
    if (k > 0) {
      EXPECT_GE(t.box.top, texte[k - 1]->box.bottom);
    }
  }
  // The name is the largest text.
  EXPECT_GT(texte[0]->box.bottom - texte[0]->box.top, texte[2]->box.bottom - texte[2]->box.top);
}

// A failing open among the first files ends the program: any of them, not
// only the last.
TEST_F(Programm, StartEndetWennEineDerErstenDateienNichtAufgeht) {
  for (const char* datei : {"NAHRSTFF.BTR", "KOPF.BTR"}) {
    SCOPED_TRACE(datei);
    fs::remove_all(root / "dat");
    fs::create_directories(root / "dat");
    // Plain text under the name of a database file: the file exists, so it is not created anew,
    // but it cannot be opened as a database.
    std::ofstream(root / "dat" / datei) << "keine Datenbank";
    // Lets the program create its files again in the second round, after the data folder was
    // emptied.
    qvdbCreateZaehlerZuruecksetzen();
    qvwin::ScriptedUser user;
    user.answerBoxes([](const qvwin::BoxEntry&) { return IDOK; });
    // Has to stay false: the step runs only if the program reaches its message loop, and start-up
    // must end before that.
    bool idle = false;
    laufen(user, {[&] { idle = true; }});
    EXPECT_FALSE(idle);
    EXPECT_FALSE(IsWindow(hWndMain));
    EXPECT_FALSE(boxen().empty());  // the failure was shown
    // FNAME.BTR shows how far start-up came. It must not exist in either round, so nothing went on
    // to create it after the failure.
    EXPECT_FALSE(dosExists("dat\\FNAME.BTR"));
    qvwin::resetModel();
    // Does between the rounds what the fixture does between tests; otherwise the second start
    // would find the globals of the first.
    programmZuruecksetzen();
  }
}

// A record call on a file object that is missing shows the record call's
// own box first; the caller's report follows with its context.
TEST_F(Programm, EinFehlendesDateiobjektZeigtDenKastenDesSatzaufrufs) {
  initErrSofort(1);
  char satz[16] = {};
  char k[256] = {};
  // A value the call cannot leave by chance: the 0 expected below proves that the length is set
  // even when the call fails.
  std::uint16_t erhalten = 99;
  EXPECT_EQ(btrvAufruf(B_GET_FIRST, nullptr, satz, sizeof satz, k, 0, &erhalten), ST_NO_OBJECT);
  EXPECT_EQ(btrvStatus, ST_NO_OBJECT);
  EXPECT_EQ(erhalten, 0);
  btrvMelden(0, btrvStatus, "mi_erg.c", nullptr, "initErgDlg");
  // Reports the status with a null file object. The report must cope with that, and its "Datei:"
  // line then stays without a name.
  ASSERT_EQ(boxen().size(), 2u) << boxenText();
  EXPECT_EQ(boxen()[0].text, "LPBTR fehlt Modul qv_tool Methode BTRV");
  EXPECT_EQ(boxen()[0].caption, "Fehler");
  EXPECT_EQ(boxen()[1].caption, "Daten Fehler");
  EXPECT_EQ(boxen()[1].text, "2005 = Btrieve Pointer ist nicht initialisiert\nModul: mi_erg.c\n"
                             "Datei: \nMethode: initErgDlg");
  // The switch is global and outlives the test, so it is turned off again.
  initErrSofort(0);
}

TEST_F(Programm, KlasseNichtRegistrierbar) {
  WNDCLASS wc{};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); };
  wc.lpszClassName = "KORNAT";
  // Takes the name "KORNAT" before the program does, so the program's own registration has to
  // fail. The fixture's TearDown unregisters the class.
  ASSERT_TRUE(RegisterClass(&wc));
  qvwin::ScriptedUser user;
  char leer[1] = {};
  // Calls WinMain directly, since no loop is reached and there are no steps to run. The failure
  // has to come back as -1, before a main window is created.
  EXPECT_EQ(WinMain(qvModuleInstance("KORNAT"), 0, leer, SW_SHOWNORMAL), -1);
  ASSERT_EQ(boxen().size(), 1u);
  EXPECT_EQ(boxen()[0].text, "Error registering window class");
  // MB_ICONEXCLAMATION is made of two bits that other icons use singly, so the masked value is
  // compared with the whole constant.
  EXPECT_EQ(boxen()[0].flags & MB_ICONEXCLAMATION, static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_EQ(hWndMain, 0u);
}

}  // namespace
