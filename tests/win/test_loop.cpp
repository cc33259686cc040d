// The main window and its message loop, posted messages, the pump of long
// runs and painting.
#include "platform/win/resource.h"
#include "tests/support/scripted_user.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qvwin;

namespace {

// What shellProc received, in order. Comparing the whole vector also catches a message that comes
// twice or too early.
std::vector<std::string> trace;

// Cases handled here return 0; the rest, WM_CLOSE among them, goes to DefWindowProc.
LRESULT shellProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      trace.push_back(std::string("create ") + cs->lpszName);
      return 0;
    }
    case WM_SIZE:
      // lParam packs the client size: width in the low word, height in the high word.
      trace.push_back("size " + std::to_string(LOWORD(lParam)) + "x" + std::to_string(HIWORD(lParam)));
      return 0;
    case WM_PAINT:
      trace.push_back("paint");
      // Marks the window as painted. A window left invalid would keep asking for WM_PAINT.
      ValidateRect(w, nullptr);
      return 0;
    case WM_COMMAND:
      trace.push_back("command " + std::to_string(wParam));
      // DestroyWindow sends WM_DESTROY before it returns, so "destroy" directly follows "command
      // 1950" in the trace. The 3 comes back as wParam of WM_QUIT.
      if (wParam == 1950) {
        DestroyWindow(w);
        PostQuitMessage(3);
      }
      return 0;
    case WM_DESTROY:
      trace.push_back("destroy");
      return 0;
  }
  return DefWindowProc(w, msg, wParam, lParam);
}

class Loop : public ::testing::Test {
 protected:
  void SetUp() override {
    resetModel();
    trace.clear();
    inst = qvModuleInstance("TESTLOOP");
    // The class below refers to this menu by its name "SHELL", so both must stay the same.
    qvRegisterMenu(inst, qvres::MenuTemplate{0, {qvres::Popup("&Daten", {qvres::Item("&Ende", 1950)})}, "SHELL"});
    WNDCLASS wc{};
    wc.lpfnWndProc = shellProc;
    wc.lpszClassName = "SHELLTEST";
    wc.lpszMenuName = "SHELL";
    wc.hInstance = inst;
    RegisterClass(&wc);
  }
  void TearDown() override { resetModel(); }
  // The default style leaves out WS_SYSMENU, which MainWindowRunsUntilItQuits relies on when it
  // expects that the window cannot be closed by a close box.
  HWND create(DWORD style = WS_CLIPCHILDREN | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX) {
    int b = LOWORD(static_cast<std::uintptr_t>(GetDialogBaseUnits()));
    // With a base unit of 8 this gives 320 * 8 / 4 = 640 wide and 440 * 8 / 8 = 440 high.
    return CreateWindow("SHELLTEST", "Talven Kordas", style, 0, 0, 320 * b / 4, 440 * b / 8, 0, 0, inst, nullptr);
  }
  HINSTANCE inst = 0;
};

TEST_F(Loop, MainWindowRunsUntilItQuits) {
  ScriptedUser user;
  HWND w = create();
  ASSERT_NE(w, 0u);
  EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(8, 16));
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.right - r.left, 640);
  EXPECT_EQ(r.bottom - r.top, 440);
  // Adds the second size entry to the trace; the first, 632x392, came from creating the 640x440
  // window and is smaller by the frame, caption and menu.
  ShowWindow(w, SW_SHOWMAXIMIZED);
  GetWindowRect(w, &r);
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_FALSE(input::close(w));  // no system menu, no close box
  // Runs once the queue has nothing left, so the paint is in the trace before the command. The
  // menu choice is what finally ends the loop.
  user.atIdle([&] { EXPECT_TRUE(input::menuCommand(w, 1950)); });
  MSG msg;
  int loops = 0;
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    // Stops the test if the quit never arrives, instead of looping forever.
    ASSERT_LT(++loops, 100);
  }
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(trace, (std::vector<std::string>{"create Talven Kordas", "size 632x392",
                                             "size 1016x720", "paint", "command 1950", "destroy"}));
}

TEST_F(Loop, HeadlessLoopWithNothingScriptedEnds) {
  HWND w = create();
  MSG msg;
  // With an empty queue and no scripted user, GetMessage reports a quit rather than waiting.
  EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  // Closing through DefWindowProc destroys the window.
  SendMessage(w, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(Loop, PostedMessagesComeInOrderAndQuitLast) {
  HWND w = create();
  EXPECT_FALSE(PostMessage(4711, WM_COMMAND, 1, 0));
  // The quit is requested first but handed out last: it waits until the three commands are gone.
  PostQuitMessage(0);
  for (WPARAM id : {10u, 11u, 12u}) EXPECT_TRUE(PostMessage(w, WM_COMMAND, id, 0));
  MSG msg;
  // Looking without removing leaves command 10 in the queue, so the filtered call below gets the
  // same one.
  EXPECT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 10u);
  EXPECT_TRUE(PeekMessage(&msg, 0, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 10u);
  std::vector<WPARAM> got;
  while (GetMessage(&msg, 0, 0, 0)) got.push_back(msg.wParam);
  EXPECT_EQ(got, (std::vector<WPARAM>{11, 12}));
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));  // the quit was taken
}

TEST_F(Loop, KeysBecomeCharacters) {
  HWND w = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  input::keyDown(w, 'A', false, true, false);
  // The flags are ctrl, shift, alt. Ctrl+Q becomes character 17, as Q is the 17th letter; F1 gives
  // no character.
  input::keyDown(w, 'Q', true, false, false);
  input::keyDown(w, VK_F1, false, false, false);
  std::vector<std::pair<UINT, WPARAM>> got;
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_PAINT) continue;
    got.emplace_back(msg.message, msg.wParam);
    // The WM_CHAR made here is read before the next key press, hence the alternating order
    // expected below.
    TranslateMessage(&msg);
  }
  EXPECT_EQ(got, (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, 'A'}, {WM_CHAR, 'A'},
                                                       {WM_KEYDOWN, 'Q'}, {WM_CHAR, 17},
                                                       {WM_KEYDOWN, VK_F1}}));
}

// A long run inside a dialog command pumps messages: the pump repaints
// (WM_CTLCOLOR) and hands over what the user did meanwhile.
int ctlDuringRun = 0;
// Commands that arrived while the run was on. Global, since the dialog procedure below cannot
// capture.
std::vector<WPARAM> seenDuringRun;

TEST_F(Loop, PumpOfALongRunRepaintsAndDeliversInput) {
  using namespace qvres;
  qvRegisterDialog(inst, DialogTemplate{800, "Restriktionen", {0, 0, 200, 100}, {
      {ListBox, 810, "", {5, 5, 80, 60}}, {DefPushButton, 840, "&Rechnen", {100, 5, 50, 14}},
      {PushButton, IDCANCEL, "&Ende", {100, 25, 50, 14}}}});
  ctlDuringRun = 0;
  seenDuringRun.clear();
  ScriptedUser user;
  user.onDialog(800, [](Dialog& d) {
    d.click(840);
    EXPECT_FALSE(d.ended());
    EXPECT_EQ(seenDuringRun, std::vector<WPARAM>{IDCANCEL});
    d.escape();
  });
  int r = DialogBox(inst, MAKEINTRESOURCE(800), 0, [](HWND d, UINT m, WPARAM w, LPARAM) -> BOOL {
    // Static, because the pump calls this procedure again while the WM_COMMAND that started the
    // run is still active; both calls must see the same flag.
    static bool running = false;
    switch (m) {
      case WM_INITDIALOG:
        for (int i = 0; i < 30; ++i) SendDlgItemMessage(d, 810, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
        return TRUE;
      case WM_CTLCOLOR:
        if (running) ++ctlDuringRun;
        return FALSE;
      case WM_COMMAND:
        // Without this guard the posted cancel would end the dialog in the middle of the run. It
        // is only noted, so ended() is still false after the click.
        if (running) {
          seenDuringRun.push_back(w);
          return TRUE;  // no command while the run lasts
        }
        if (w == 840) {
          running = true;
          // Changing the selection makes the list need a repaint, which the pump turns into one
          // WM_CTLCOLOR.
          SendDlgItemMessage(d, 810, LB_SETCURSEL, 20, 0);
          // Posted, not sent, so it stays in the queue until the pump fetches it.
          PostMessage(d, WM_COMMAND, IDCANCEL, 0);  // the user's Escape during the run
          for (int step = 0; step < 3; ++step) {
            MSG msg;
            while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
              TranslateMessage(&msg);
              DispatchMessage(&msg);
            }
            // The first round already does the repaint. The count is still 1 at the end of the
            // test, so the later rounds paint nothing more.
            if (step == 0) {
              EXPECT_EQ(ctlDuringRun, 1);
            }
          }
          // Must be reset before returning: only then does the script's Escape reach EndDialog and
          // give 5.
          running = false;
          return TRUE;
        }
        if (w == IDCANCEL) EndDialog(d, 5);
        return TRUE;
    }
    return FALSE;
  });
  EXPECT_EQ(r, 5);
  EXPECT_EQ(ctlDuringRun, 1);
}

}  // namespace
