// Menus edited by position and by command, and accelerators.
#include "platform/win/model.h"
#include "platform/win/resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qvwin;
using namespace qvres;

namespace {

// Each WM_COMMAND of the main window as (wParam, lParam); lParam tells an accelerator from a menu
// choice.
std::vector<std::pair<WPARAM, LPARAM>> commands;

LRESULT mainProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) commands.emplace_back(wParam, lParam);
  return DefWindowProc(w, msg, wParam, lParam);
}

// The item texts by position, with "-" for a separator. For an invalid menu the count is -1, so
// the loop does not run and the result is empty.
std::vector<std::string> texts(HMENU m) {
  std::vector<std::string> out;
  for (int i = 0; i < GetMenuItemCount(m); ++i) {
    char buf[64];
    GetMenuString(m, static_cast<UINT>(i), buf, sizeof buf, MF_BYPOSITION);
    UINT st = GetMenuState(m, static_cast<UINT>(i), MF_BYPOSITION);
    // The popup test must come first. "&Daten" has 9 items, so its state holds 9 << 8 = 0x900,
    // which contains the MF_SEPARATOR bit 0x800; without the test it would show as "-".
    out.push_back(!(st & MF_POPUP) && (st & MF_SEPARATOR) ? "-" : buf);  // a popup's count is in the high byte
  }
  return out;
}

class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    resetModel();
    commands.clear();
    inst = qvModuleInstance("TESTMENU");
    // The tests address these items by position, such as 0 for "&Daten" and 2 for "&Düngemittel"
    // in it. Adding or moving an entry here shifts their expectations.
    qvRegisterMenu(inst, MenuTemplate{0, {
        Popup("&Daten", {
            Item("&Nährstoffe\tCTRL+Q", 1200), Item("&Formen\tCTRL+F", 1300),
            Popup("&Düngemittel", {Item("&Namen\tCTRL+N", 1420), Item("&Daten\tCTRL+D", 1410),
                                   Item("&Preise\tCTRL+D", 1430)}),
            Item("&Lager\tCTRL+G", 1500), Item("&Belegung\tCTRL+B", 1600), Item("&Eichung", 1650),
            Popup("Dekl&aration", {Item("&Nährstoffe\tCTRL+T", 1710)}), Separator(),
            Item("&Ende\tCTRL+E", 1950)}),
        Popup("&Mischen", {Item("&Rezept\tCTRL+R", 2100)}),
        Popup("Daten Dünge&plan", {Item("&Wirtschaftsdünger\t^W", 4200)}),
        Popup("&Hilfe", {Item("&Inhalt\tCTRL+I", 3100), Separator(),
                         Item("&Hilfe benutzen\tCTRL+H", 3300), Separator(), Item("Inf&o\tCTRL+O", 3500)})},
        "KORNAT"});
    // Deliberately not the same as the menu labels: only 1410 is bound to Ctrl+D, though the label
    // of 1430 shows it too. 'R' is entered as a character, the others as virtual keys.
    qvRegisterAccelerators(inst, AcceleratorTable{0, {
        CtrlKey('D', 1410), CtrlKey('Q', 1200), CtrlChar('R', 2100), {FVIRTKEY, VK_F1, 3100}},
        "KORNAT"});
    WNDCLASS wc{};
    wc.lpfnWndProc = mainProc;
    wc.lpszClassName = "KORNATTEST";
    wc.lpszMenuName = "KORNAT";
    wc.hInstance = inst;
    RegisterClass(&wc);
    main = CreateWindow("KORNATTEST", "Talven Kordas", WS_OVERLAPPEDWINDOW, 0, 0, 640, 440, 0, 0, inst, nullptr);
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
    // missing window or menu.
    ASSERT_NE(main, 0u);
    ASSERT_NE(GetMenu(main), 0u);
    ShowWindow(main, SW_SHOWMAXIMIZED);
  }
  void TearDown() override { resetModel(); }
  HINSTANCE inst = 0;
  HWND main = 0;
};

TEST_F(Menus, LoadedFromTheTemplate) {
  HMENU bar = GetMenu(main);
  EXPECT_EQ(texts(bar), (std::vector<std::string>{"&Daten", "&Mischen", "Daten Dünge&plan", "&Hilfe"}));
  HMENU daten = GetSubMenu(bar, 0);
  EXPECT_EQ(GetMenuItemCount(daten), 9);
  EXPECT_EQ(GetMenuItemID(daten, 0), 1200u);
  EXPECT_EQ(GetMenuItemID(daten, 2), static_cast<UINT>(-1));  // a popup
  EXPECT_EQ(GetMenuItemID(daten, 7), 0u);                     // the separator
  EXPECT_EQ(GetMenuItemID(daten, 99), static_cast<UINT>(-1));
  EXPECT_EQ(GetSubMenu(daten, 0), 0u);
  char buf[64];
  // The length leaves out the closing null: 7 for "&Preise", 1 for the tab and 6 for "CTRL+D" make
  // 14. A buffer of 5 below therefore holds 4 characters.
  EXPECT_EQ(GetMenuString(bar, 1430, buf, sizeof buf, MF_BYCOMMAND), 14);  // found in a popup below
  EXPECT_STREQ(buf, "&Preise\tCTRL+D");
  EXPECT_EQ(GetMenuString(bar, 1430, buf, 5, MF_BYCOMMAND), 4);
  EXPECT_STREQ(buf, "&Pre");
  EXPECT_EQ(GetMenuString(bar, 9999, buf, sizeof buf, MF_BYCOMMAND), 0);
  // For a popup the high byte holds its number of items, here the three fertilizer entries.
  EXPECT_EQ(GetMenuState(daten, 2, MF_BYPOSITION), (3u << 8) | MF_POPUP);
  EXPECT_EQ(GetMenuItemCount(0), -1);
}

// The mixing program trims its menu when "Profi" is off.
TEST_F(Menus, EditedByPositionAndByCommand) {
  HMENU bar = GetMenu(main);
  // Fetched before the deletions, so that the handle can be checked after its popup is gone.
  HMENU duenger = GetSubMenu(GetSubMenu(bar, 0), 2);
  EXPECT_TRUE(DeleteMenu(bar, 2, MF_BYPOSITION));
  HMENU daten = GetSubMenu(bar, 0);
  // Position 0 each time, because the rest moves up: this removes "&Nährstoffe", "&Formen" and the
  // popup "&Düngemittel".
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(DeleteMenu(daten, 0, MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemCount(duenger), -1);  // a deleted popup goes with its item
  EXPECT_TRUE(InsertMenu(daten, 0, MF_BYPOSITION | MF_STRING, 1430, "Preise"));
  // After "Preise" went in at the front, position 4 is the popup "Dekl&aration".
  EXPECT_TRUE(DeleteMenu(daten, 4, MF_BYPOSITION));
  EXPECT_TRUE(DrawMenuBar(main));
  EXPECT_EQ(texts(bar), (std::vector<std::string>{"&Daten", "&Mischen", "&Hilfe"}));
  EXPECT_EQ(texts(daten), (std::vector<std::string>{"Preise", "&Lager\tCTRL+G", "&Belegung\tCTRL+B",
                                                    "&Eichung", "-", "&Ende\tCTRL+E"}));
  EXPECT_EQ(GetMenuItemID(daten, 0), 1430u);

  // The tutorial goes before "Hilfe benutzen", found by its command.
  EXPECT_TRUE(InsertMenu(bar, 3300, MF_BYCOMMAND | MF_STRING, 3400, "&Windows Lernprogramm"));
  EXPECT_EQ(texts(GetSubMenu(bar, 2)),
            (std::vector<std::string>{"&Inhalt\tCTRL+I", "-", "&Windows Lernprogramm",
                                      "&Hilfe benutzen\tCTRL+H", "-", "Inf&o\tCTRL+O"}));
  EXPECT_FALSE(InsertMenu(bar, 4711, MF_BYCOMMAND, 1, "x"));
  // Replaces the id as well as the text; from here on the item answers to 3401.
  EXPECT_TRUE(ModifyMenu(bar, 3400, MF_BYCOMMAND | MF_STRING, 3401, "Lernen"));
  EXPECT_EQ(GetMenuItemID(GetSubMenu(bar, 2), 2), 3401u);
  EXPECT_TRUE(AppendMenu(daten, MF_SEPARATOR, 0, nullptr));
  EXPECT_TRUE(AppendMenu(daten, MF_STRING | MF_GRAYED, 1999, "Neu"));
  EXPECT_EQ(GetMenuState(bar, 1999, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
  // Enabling and checking return the state from before the call, so this gives MF_GRAYED although
  // the item is enabled afterwards.
  EXPECT_EQ(EnableMenuItem(bar, 1999, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
  EXPECT_EQ(CheckMenuItem(bar, 1999, MF_BYCOMMAND | MF_CHECKED), static_cast<BOOL>(MF_UNCHECKED));
  EXPECT_EQ(GetMenuState(bar, 1999, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
  // Removing keeps the popup, deleting destroys it.
  HMENU mischen = GetSubMenu(bar, 1);
  EXPECT_TRUE(RemoveMenu(bar, 1, MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemCount(mischen), 1);
  // With MF_POPUP the id argument carries the menu handle. Appended at the end, the popup is now
  // at position 2, after "&Daten" and "&Hilfe".
  EXPECT_TRUE(AppendMenu(bar, MF_POPUP, mischen, "&Mischen"));
  EXPECT_EQ(GetSubMenu(bar, 2), mischen);
  EXPECT_FALSE(DeleteMenu(bar, 9, MF_BYPOSITION));
  EXPECT_FALSE(DeleteMenu(bar, 4711, MF_BYCOMMAND));
}

// The main loop as WinMain runs it, with keys coming in as on the screen.
void runLoop(HWND w, HACCEL accel) {
  MSG msg;
  // PeekMessage ends the loop when the queue is empty, so a test goes on without a quit message.
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    // Accelerators come first: a key that became a command must not be dispatched as a key too.
    // Ctrl+R does not match as a key press; TranslateMessage turns it into a WM_CHAR, which
    // matches on a later pass.
    if (!TranslateAccelerator(w, accel, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
}

TEST_F(Menus, AcceleratorsTranslateKeysToCommands) {
  // Found although the table is registered as "KORNAT": the lookup ignores case.
  HACCEL accel = LoadAccelerators(inst, "kornat");
  ASSERT_NE(accel, 0u);
  struct { UINT vk; bool ctrl, shift, alt; std::vector<WPARAM> cmds; } cases[] = {
      {'D', true, false, false, {1410}},  // the table decides, not the menu's label
      {'Q', true, false, false, {1200}},
      {'R', true, false, false, {2100}},  // a character accelerator, through WM_CHAR
      {'D', false, false, false, {}},
      {'D', true, true, false, {}},       // shift too: another key
      {'W', true, false, false, {}},      // "^W" in a label only
      {VK_F1, false, false, false, {3100}},
  };
  for (auto& c : cases) {
    commands.clear();
    // Only puts the key in the queue; the command arises in runLoop.
    ASSERT_TRUE(input::keyDown(main, c.vk, c.ctrl, c.shift, c.alt));
    runLoop(main, accel);
    std::vector<WPARAM> got;
    for (auto& [w, l] : commands) {
      got.push_back(w);
      // 1 in the high word marks a command from an accelerator. A menu choice has 0 there, as
      // MenuChoicePostsTheCommand checks.
      EXPECT_EQ(HIWORD(l), 1) << "from an accelerator";
    }
    EXPECT_EQ(got, c.cmds) << c.vk << (c.ctrl ? " ctrl" : "") << (c.shift ? " shift" : "");
  }
  // A grayed menu item takes no accelerator.
  EnableMenuItem(GetMenu(main), 1410, MF_BYCOMMAND | MF_GRAYED);
  commands.clear();
  input::keyDown(main, 'D', true, false, false);
  runLoop(main, accel);
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(LoadAccelerators(inst, "FEHLT"), 0u);
}

TEST_F(Menus, MenuChoicePostsTheCommand) {
  EXPECT_TRUE(input::menuCommand(main, 2100));
  EXPECT_TRUE(commands.empty());  // posted, not sent
  // No accelerator table is needed here; with a handle of 0 nothing is translated and the posted
  // command is simply dispatched.
  runLoop(main, 0);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0], (std::pair<WPARAM, LPARAM>{2100, 0}));
  EnableMenuItem(GetMenu(main), 2100, MF_BYCOMMAND | MF_GRAYED);
  // A grayed item cannot be chosen, just like the id 8888 that is not in the menu.
  EXPECT_FALSE(input::menuCommand(main, 2100));
  EXPECT_FALSE(input::menuCommand(main, 8888));
}

}  // namespace
