// Modal dialogs from templates, driven by the scripted user: nesting,
// message boxes, Enter and Escape, the close box, WM_CTLCOLOR.
#include "platform/win/resource.h"
#include "tests/support/scripted_user.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace qvwin;
using namespace qvres;

namespace {

// Dialog 100: a name edit, a list of names, "&Weiter" opening dialog 200,
// OK and cancel. Dialog 200: a check box and OK, which asks first.
constexpr int EdName = 101, LbNames = 102, BtNext = 103, StInfo = 104;
constexpr int CkSure = 201;

// State that outerProc and the tests share. A dialog procedure is a plain function with no
// captures, so its results have to go through a global. SetUp puts a fresh value here before each
// test.
struct Seen {
  int innerResult = 0;
  int initCount = 0;
  int changes = 0;
  std::string lastCommand;
} seen;

// Returns TRUE for what it handles and FALSE to leave a message to the dialog's default handling.
// OK ends the dialog with 10 and cancel with 20, so a caller can tell both from the -1 of a dialog
// that failed.
BOOL outerProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      ++seen.initCount;
      // lParam is the pointer that open() gave to DialogBoxParam. It points to a string literal,
      // so it is valid for as long as the dialog lives.
      SetDlgItemText(dlg, StInfo, reinterpret_cast<const char*>(lParam));
      for (const char* n : {"Kalkammonsalpeter", "Harnstoff", "Kornkali"})
        SendDlgItemMessage(dlg, LbNames, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n));
      SendDlgItemMessage(dlg, EdName, EM_LIMITTEXT, 10, 0);
      return TRUE;
    case WM_COMMAND:
      // wParam holds the bare control id and the notification code sits in the high word of
      // lParam, so the switch needs no masking.
      switch (wParam) {
        case EdName:
          // The edit also reports gaining and losing the focus here. Only EN_CHANGE is counted.
          if (HIWORD(lParam) == EN_CHANGE) ++seen.changes;
          return TRUE;
        case BtNext:
          // Modal inside modal: this call returns only after dialog 200 has ended, and meanwhile
          // dlg, its owner, is disabled. The lambda captures nothing, which lets it convert to a
          // dialog procedure pointer.
          seen.innerResult = DialogBox(qvModuleInstance("TESTDLG"), MAKEINTRESOURCE(200), dlg,
                                       [](HWND d, UINT m, WPARAM w, LPARAM) -> BOOL {
                                         if (m == WM_COMMAND && w == IDOK) {
                                           int a = MessageBox(d, "Wirklich übernehmen?", "Nachfrage",
                                                              MB_YESNO | MB_ICONQUESTION);
                                           // The condition groups as (a == IDYES && checked) ? 7 :
                                           // 3. Yes with the box ticked gives 7; No, or Yes
                                           // without the tick, gives 3. The check box is read
                                           // while the dialog still exists.
                                           EndDialog(d, a == IDYES && IsDlgButtonChecked(d, CkSure) ? 7 : 3);
                                           return TRUE;
                                         }
                                         if (m == WM_COMMAND && w == IDCANCEL) {
                                           // 0 marks a cancelled inner dialog, apart from the 7
                                           // and 3 that OK can give.
                                           EndDialog(d, 0);
                                           return TRUE;
                                         }
                                         return FALSE;
                                       });
          // Puts the inner result on the outer dialog as text, so that a script can read it after
          // its click on BtNext returns.
          SetDlgItemInt(dlg, StInfo, static_cast<UINT>(seen.innerResult), TRUE);
          return TRUE;
        case IDOK:
        case IDCANCEL:
          seen.lastCommand = wParam == IDOK ? "ok" : "cancel";
          EndDialog(dlg, static_cast<int>(wParam) == IDOK ? 10 : 20);
          return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      // Closing takes the same way out as the cancel button: the posted command reaches the
      // IDCANCEL case above after this message is done, so lastCommand is set and the result is
      // 20.
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
  }
  return FALSE;
}

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without this, counts and results such as innerResult 7 would carry over into the next test.
    seen = Seen{};
    inst = qvModuleInstance("TESTDLG");
    // The order of the controls is the tab order. The static text takes no focus, so the edit is
    // the first tab stop and has the focus when the dialog opens.
    qvRegisterDialog(inst, DialogTemplate{100, "Namen", {0, 0, 200, 120}, {
        {Static, StInfo, "", {5, 5, 150, 10}},
        {Edit, EdName, "", {5, 20, 100, 12}},
        {ListBox, LbNames, "", {5, 36, 100, 60}},
        {PushButton, BtNext, "&Weiter", {110, 20, 50, 14}},
        {DefPushButton, IDOK, "OK", {110, 40, 50, 14}},
        {PushButton, IDCANCEL, "Abbrechen", {110, 60, 50, 14}}}});
    qvRegisterDialog(inst, DialogTemplate{200, "Sicher?", {10, 10, 120, 60}, {
        {AutoCheckBox, CkSure, "&Sicher", {5, 5, 80, 10}},
        {DefPushButton, IDOK, "OK", {5, 30, 50, 14}},
        {PushButton, IDCANCEL, "Abbrechen", {60, 30, 50, 14}}}});
  }
  // Runs dialog 100 to its end and returns the value given to EndDialog, or -1 if it could not run
  // properly. Since the call blocks, handlers and box answers must be set on the ScriptedUser
  // beforehand.
  int open() {
    return DialogBoxParam(inst, MAKEINTRESOURCE(100), 0, outerProc,
                          reinterpret_cast<LPARAM>("Bitte wählen"));
  }
  HINSTANCE inst = 0;
};

// The full path: the script for 100 clicks BtNext, which runs the script for 200 inside that
// click; its OK raises the box, the queued Yes answers it, and the ticked check box makes the
// result 7. Control then returns to the first script, whose Enter presses OK and gives 10.
TEST_F(Dialogs, NestedDialogsAndBoxThroughTheScriptedUser) {
  ScriptedUser user;
  user.onDialog(100, [](Dialog& d) {
    EXPECT_EQ(d.caption(), "Namen");
    EXPECT_EQ(d.text(StInfo), "Bitte wählen");
    EXPECT_EQ(d.rows(LbNames), (std::vector<std::string>{"Kalkammonsalpeter", "Harnstoff", "Kornkali"}));
    EXPECT_TRUE(d.focused(EdName));  // the first tab stop
    d.type(EdName, "Kieserit 25 kg");
    EXPECT_EQ(d.text(EdName), "Kieserit 2");  // limited to 10 as typed
    d.pick(LbNames, "Harnstoff");
    EXPECT_EQ(d.selection(LbNames), 1);
    // Returns only when dialog 200 and its message box are finished, so the next line can already
    // expect the result in StInfo.
    d.click(BtNext);
    EXPECT_EQ(d.text(StInfo), "7");
    d.focus(EdName);  // Enter on a focused push button would click that one
    d.enter();
    EXPECT_TRUE(d.ended());
  });
  user.onDialog(200, [](Dialog& d) {
    EXPECT_EQ(d.caption(), "Sicher?");
    EXPECT_FALSE(d.checked(CkSure));
    d.click(CkSure);
    EXPECT_TRUE(d.checked(CkSure));
    d.click(IDOK);
  });
  // Queued before open(), because the box comes up in the middle of the script for dialog 200.
  user.answerBox(IDYES);
  EXPECT_EQ(open(), 10);
  EXPECT_EQ(seen.innerResult, 7);
  // Typing the whole string, cut at the limit, counts as one change and not one per character.
  EXPECT_EQ(seen.changes, 1);
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].caption, "Nachfrage");
  EXPECT_EQ(user.boxes()[0].text, "Wirklich übernehmen?");
  EXPECT_EQ(user.boxes()[0].flags, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(user.boxes()[0].answer, IDYES);
  // The owner is dialog 200, whose handle its procedure passes to MessageBox.
  EXPECT_NE(user.boxes()[0].owner, 0u);
  EXPECT_TRUE(user.failures().empty());
  // Both dialogs and the box must have left the modal stack again.
  EXPECT_TRUE(modalStack().empty());
}

// Two ways to the same IDCANCEL branch. A handler serves one run of its dialog, so the second
// open() needs a new one.
TEST_F(Dialogs, CloseBoxPostsCancelAndEscapeCancels) {
  ScriptedUser user;
  user.onDialog(100, [](Dialog& d) { d.close(); });
  EXPECT_EQ(open(), 20);
  EXPECT_EQ(seen.lastCommand, "cancel");
  user.onDialog(100, [](Dialog& d) { d.escape(); });
  EXPECT_EQ(open(), 20);
}

// No answer is queued, so the box falls back to its default button. The check box is ticked first;
// otherwise Yes alone would give 3 and not 7.
TEST_F(Dialogs, UnansweredBoxGetsItsDefaultButton) {
  ScriptedUser user;
  user.onDialog(100, [](Dialog& d) { d.click(BtNext); d.escape(); });
  user.onDialog(200, [](Dialog& d) { d.click(CkSure); d.click(IDOK); });
  EXPECT_EQ(open(), 20);
  EXPECT_EQ(seen.innerResult, 7);  // YES, the first button of MB_YESNO
  EXPECT_EQ(user.boxes().at(0).answer, IDYES);
}

// Five failures in a fixed order: the unknown control, the script that returned with its dialog
// still open, the second open() without a handler, and then the two leftovers, the handler for
// 4711 and the unused answer. A failed dialog returns -1 instead of waiting for input that will
// not come.
TEST_F(Dialogs, ScriptFaultsFailWithoutHanging) {
  std::vector<std::string> failures;
  {
    // The callback collects failures instead of failing the test. The inner scope ends the
    // ScriptedUser before the count, since unused handlers and answers are reported when it goes.
    ScriptedUser user([&](const std::string& m) { failures.push_back(m); });
    user.onDialog(100, [](Dialog& d) { d.click(999); });  // no such control; never ends
    EXPECT_EQ(open(), -1);
    EXPECT_EQ(open(), -1);  // no handler left
    user.onDialog(4711, [](Dialog&) {});
    user.answerBox(IDOK);
  }
  ASSERT_EQ(failures.size(), 5u);
  EXPECT_NE(failures[0].find("no control 999"), std::string::npos);
  EXPECT_NE(failures[1].find("without ending it"), std::string::npos);
  EXPECT_NE(failures[2].find("no handler"), std::string::npos);
  EXPECT_NE(failures[3].find("4711"), std::string::npos);
  EXPECT_NE(failures[4].find("IDOK"), std::string::npos);
}

// An MB_OK box has no Yes button. The queued answer is reported, and the caller still gets IDOK, a
// button the box really has.
TEST_F(Dialogs, AnswerThatIsNotAButtonFails) {
  std::vector<std::string> failures;
  ScriptedUser user([&](const std::string& m) { failures.push_back(m); });
  user.answerBox(IDYES);
  EXPECT_EQ(MessageBox(0, "Gespeichert.", "Meldung", MB_OK), IDOK);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("not a button"), std::string::npos);
}

TEST_F(Dialogs, MissingTemplateFailsClearly) {
  std::vector<std::string> failures;
  ScriptedUser user([&](const std::string& m) { failures.push_back(m); });
  // No template 4242 is registered. The call gives -1, and the message names the missing id.
  EXPECT_EQ(DialogBox(inst, MAKEINTRESOURCE(4242), 0, outerProc), -1);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("4242"), std::string::npos);
}

TEST_F(Dialogs, OwnerIsDisabledWhileTheDialogRuns) {
  ScriptedUser user;
  HWND outer = 0;
  // outer is captured by reference and set before the click, because the handler for 200 reads it
  // while this one is still waiting in click(). After that click the owner must be enabled again,
  // or the Escape would not reach it.
  user.onDialog(100, [&](Dialog& d) {
    outer = d.hwnd();
    d.click(BtNext);
    EXPECT_TRUE(IsWindowEnabled(outer));
    d.escape();
  });
  user.onDialog(200, [&](Dialog& d) {
    EXPECT_FALSE(IsWindowEnabled(outer));
    EXPECT_FALSE(input::click(GetDlgItem(outer, IDOK)));  // covered by this dialog
    d.escape();
  });
  open();
}

}  // namespace

namespace {

// What each of the scripted user's acts sends to the dialog procedure.
std::vector<std::pair<int, int>> notifications;  // (control, code)

// Logs each command as (control, code). The right button message names no control, so it goes in
// as -1 with code 0.
BOOL recordProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      // Gives two lists and two combos the same rows: 0 Sand, 1 Lehm, 2 Ton. List boxes and combos
      // need their own add messages.
      for (const char* t : {"Sand", "Lehm", "Ton"}) {
        SendDlgItemMessage(dlg, 301, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        SendDlgItemMessage(dlg, 302, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        SendDlgItemMessage(dlg, 305, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        SendDlgItemMessage(dlg, 306, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
      }
      return TRUE;
    case WM_COMMAND:
      notifications.emplace_back(static_cast<int>(wParam), HIWORD(lParam));
      // OK and cancel end the dialog with their own ids; they are logged first, so the Enter case
      // still sees its IDOK.
      if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dlg, static_cast<int>(wParam));
      return TRUE;
    case WM_RBUTTONDOWN:
      notifications.emplace_back(-1, 0);
      return TRUE;
  }
  return FALSE;
}

TEST(ScriptedUser, EachActSendsItsNotifications) {
  using namespace qvres;
  HINSTANCE inst = qvModuleInstance("TESTACTS");
  qvRegisterDialog(inst, DialogTemplate{300, "Handlungen", {0, 0, 200, 120}, {
      {ListBox, 301, "", {5, 5, 60, 40}}, {DropListCombo, 302, "", {70, 5, 60, 50}},
      {Edit, 303, "", {5, 50, 60, 12}}, {CheckBox, 304, "Prüfen", {70, 50, 60, 10}},
      {MultiListBox, 305, "", {140, 5, 50, 40}}, {SimpleCombo, 306, "", {140, 50, 50, 40}},
      {DefPushButton, IDOK, "OK", {5, 100, 40, 14}}}});
  struct Case {
    const char* act;
    std::function<void(Dialog&)> run;
    std::vector<std::pair<int, int>> sent;
  };
  // Each case lists exactly what is sent, in order. A double-click reports the selection change
  // before the double-click itself, a check box click sends no focus code of its own, and
  // scrolling sends nothing.
  std::vector<Case> cases = {
      // The list has the focus first (the first tab stop); other controls take it from it.
      {"pick a list row", [](Dialog& d) { d.pick(301, 1); }, {{301, LBN_SELCHANGE}}},
      {"double-click a row", [](Dialog& d) { d.doubleClick(301, 2); }, {{301, LBN_SELCHANGE}, {301, LBN_DBLCLK}}},
      {"pick a combo row", [](Dialog& d) { d.pick(302, "Ton"); },
       {{301, LBN_KILLFOCUS}, {302, CBN_SETFOCUS}, {302, CBN_SELCHANGE}}},
      {"type", [](Dialog& d) { d.type(303, "12,5"); }, {{301, LBN_KILLFOCUS}, {303, EN_SETFOCUS}, {303, EN_CHANGE}}},
      {"click a check box", [](Dialog& d) { d.click(304); }, {{301, LBN_KILLFOCUS}, {304, BN_CLICKED}}},
      {"select in a multiple list", [](Dialog& d) { d.toggle(305, 0, true); },
       {{301, LBN_KILLFOCUS}, {305, LBN_SETFOCUS}, {305, LBN_SELCHANGE}}},
      {"scroll", [](Dialog& d) { d.scroll(301, 1); }, {}},
      {"right-click", [](Dialog& d) { d.rightClick(); }, {{-1, 0}}},
      {"enter", [](Dialog& d) { d.enter(); }, {{IDOK, BN_CLICKED}}},
  };
  ScriptedUser user;
  for (const Case& c : cases) {
    notifications.clear();
    user.onDialog(300, [&](Dialog& d) {
      // Cleared a second time, inside the handler, so that what the opening of the dialog sent
      // does not count for the act.
      notifications.clear();
      c.run(d);
      // Copied before the Escape below, which would add an IDCANCEL entry. The Enter case has
      // already ended the dialog, hence the test of ended().
      auto sent = notifications;
      EXPECT_EQ(sent, c.sent) << c.act;
      if (!d.ended()) d.escape();
    });
    DialogBox(inst, MAKEINTRESOURCE(300), 0, recordProc);
  }
  // The states the acts leave.
  user.onDialog(300, [](Dialog& d) {
    d.pick(302, 1);
    EXPECT_EQ(d.text(302), "Lehm");
    d.click(304);
    EXPECT_FALSE(d.checked(304));  // a plain check box: the program checks it
    // Row 2 is chosen before row 0, yet the selections come back in row order.
    d.toggle(305, 2, true);
    d.toggle(305, 0, true);
    EXPECT_EQ(d.selections(305), (std::vector<int>{0, 2}));
    d.doubleClick(306, 1);
    EXPECT_EQ(d.text(306), "Lehm");
    EXPECT_EQ(notifications.back(), (std::pair<int, int>{306, CBN_DBLCLK}));
    d.escape();
  });
  DialogBox(inst, MAKEINTRESOURCE(300), 0, recordProc);
  std::vector<std::string> failures;
  {
    // A second user while the first still exists: it takes over the dialog and collects its own
    // failures. Both faulty acts, typing into a drop-down list and picking row 7 of three, are
    // reported and skipped, so the script goes on to its Escape and no third failure arises.
    ScriptedUser strict([&](const std::string& m) { failures.push_back(m); });
    strict.onDialog(300, [](Dialog& d) {
      d.type(302, "x");
      d.pick(301, 7);
      d.escape();
    });
    DialogBox(inst, MAKEINTRESOURCE(300), 0, recordProc);
  }
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_NE(failures[0].find("takes no typing"), std::string::npos);
  EXPECT_NE(failures[1].find("no row 7"), std::string::npos);
}

TEST(ScriptedUser, ResponderSeesTheBox) {
  ScriptedUser user;
  std::vector<std::string> asked;
  user.answerBoxes([&](const BoxEntry& b) {
    asked.push_back(b.caption + ": " + b.text);
    // The low four bits hold the set of buttons. Masking drops the icon and default button bits,
    // so MB_YESNO | MB_DEFBUTTON2 still counts as MB_YESNO and gets IDNO.
    return (b.flags & 0x0F) == MB_YESNO ? IDNO : IDOK;
  });
  user.answerBox(IDCANCEL);  // queued answers come first
  EXPECT_EQ(MessageBox(0, "Drucken?", "Frage", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBox(0, "Löschen?", "Nachfrage", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(MessageBox(0, "Fertig.", "Meldung", MB_OK | MB_ICONINFORMATION), IDOK);
  // Only two boxes reach the responder, as the queued IDCANCEL served the first. The log below
  // holds all three.
  EXPECT_EQ(asked, (std::vector<std::string>{"Nachfrage: Löschen?", "Meldung: Fertig."}));
  ASSERT_EQ(user.boxes().size(), 3u);
  EXPECT_EQ(user.boxes()[1].flags, MB_YESNO | MB_DEFBUTTON2);
  user.clearLog();
  EXPECT_TRUE(user.boxes().empty());
}

TEST(ScriptedUser, BoxDefaultsFollowTheDefaultButton) {
  // The default is chosen by position in the button set: MB_DEFBUTTON2 means Cancel for OK/Cancel,
  // No for Yes/No, and Retry for Abort/Retry/Ignore.
  struct { UINT flags; int answer; } cases[] = {
      {MB_OK, IDOK}, {MB_OKCANCEL, IDOK}, {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO, IDYES}, {MB_YESNO | MB_DEFBUTTON2, IDNO}, {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY}, {MB_RETRYCANCEL, IDRETRY},
  };
  ScriptedUser user;
  for (auto& c : cases) EXPECT_EQ(MessageBox(0, "x", "y", c.flags), c.answer) << c.flags;
}

TEST(ScriptedUser, HelpRequestsAreLogged) {
  ScriptedUser user;
  // For the key commands the last argument is the address of the key text, which the log keeps as
  // a string. HELP_INDEX passes no key.
  WinHelp(0, "KORNAT.HLP", HELP_KEY, reinterpret_cast<std::uintptr_t>("Rezept"));
  WinHelp(0, "KORNAT.HLP", HELP_PARTIALKEY, reinterpret_cast<std::uintptr_t>(""));
  WinHelp(0, "qvtool.hlp", HELP_INDEX, 0);
  ASSERT_EQ(user.helps().size(), 3u);
  EXPECT_EQ(user.helps()[0].file, "KORNAT.HLP");
  EXPECT_EQ(user.helps()[0].command, static_cast<UINT>(HELP_KEY));
  EXPECT_EQ(user.helps()[0].key, "Rezept");
  EXPECT_EQ(user.helps()[1].key, "");
  EXPECT_EQ(user.helps()[2].command, static_cast<UINT>(HELP_INDEX));
}

}  // namespace
