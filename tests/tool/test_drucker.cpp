// The printer of win.ini, page and job end, and the scaled and fixed-pitch
// fonts, on the recording printer and the headless screen.
#include "tool/qv_tool.h"

#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/recording.h"
#include "platform/win/model.h"
#include "platform/win/win.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// What the window model's fonts are, for gdi: a font a window uses is not deleted.
bool usedByWindow(HWND h, HGDIOBJ obj) {
  // An unknown handle ends the descent as not in use, so a stale child handle does no harm.
  const qvwin::Window* w = qvwin::window(h);
  if (!w) return false;
  if (w->font == obj) return true;
  // A hit anywhere below is enough; the search stops at the first window that holds the font.
  for (HWND c : w->children)
    if (usedByWindow(c, obj)) return true;
  return false;
}

// Installed as the objectInUse hook in SetUp. It walks the whole window tree on each call, so the
// answer reflects the fonts set at that moment and needs no bookkeeping on WM_SETFONT.
bool windowsUse(HGDIOBJ obj) {
  for (HWND h : qvwin::topLevelWindows())
    if (usedByWindow(h, obj)) return true;
  return false;
}

LRESULT plainProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(w, msg, wParam, lParam);
}

// Gives each test its own directory as the DOS root, with its own win.ini, and one top-level
// window that serves as parent for the list boxes and as owner passed to the printer functions.
class Drucker : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::current_path() /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A win.ini left by an earlier run would otherwise decide which printer is found.
    fs::remove_all(root);
    fs::create_directories(root);
    dosSetRoot(root.string());
    // Recorded jobs and message boxes outlive a test, and the tests below count both exactly.
    gdi::clearRecordedJobs();
    qvwin::clearLogs();
    GdiWindowHooks hooks;
    hooks.objectInUse = windowsUse;
    gdiSetWindowHooks(hooks);

    // The class stays registered between tests because nothing here resets the window model. The
    // flag keeps the result of RegisterClass, so a failed registration is tried again by the next
    // test.
    static bool registered = false;
    if (!registered) {
      WNDCLASS wc{};
      wc.lpfnWndProc = plainProc;
      wc.lpszClassName = "DRUCKTEST";
      registered = RegisterClass(&wc);
    }
    main = CreateWindow("DRUCKTEST", "Test", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, 0, 0, 0,
                        nullptr);
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_NE(main, 0u);
  }
  void TearDown() override {
    // Destroying the parent takes its child list boxes along, so tests do not destroy them. The
    // hook is removed afterwards, while no test window is left to ask about.
    DestroyWindow(main);
    gdiSetWindowHooks({});
  }
  // Replaces the whole file. The temporary stream is closed at the end of the statement, so the
  // entry is on disk before initDrucker1 runs.
  void device(const std::string& entry) {
    std::ofstream(root / "win.ini") << "[windows]\ndevice=" << entry << "\n";
  }
  // The id travels in the menu argument, as usual for child windows; fontFixedErstellen1 is given
  // the same number together with main.
  HWND list(int id) {
    return CreateWindow("ListBox", "", WS_CHILD | LBS_STANDARD, 0, 0, 100, 100, main,
                        static_cast<HMENU>(id), 0, nullptr);
  }
  // Width 0 leaves the width open, and italic is set so that tests can see it carried over.
  // Quality is DEFAULT_QUALITY, which makes the PROOF_QUALITY of the derived fonts distinguishable
  // from a mere copy.
  static HFONT font(int height, int weight, BYTE pitchAndFamily) {
    return CreateFont(height, 0, 0, 0, weight, 1, 0, 0, ANSI_CHARSET, 0, 0, DEFAULT_QUALITY,
                      pitchAndFamily, "Arial");
  }
  // GetObject returns the number of bytes copied. EXPECT is used because ASSERT cannot stand in a
  // function that returns a value; on failure the caller gets the zeroed structure.
  static LOGFONT logFont(HFONT f) {
    LOGFONT lf{};
    EXPECT_EQ(GetObject(f, sizeof lf, &lf), static_cast<int>(sizeof lf));
    return lf;
  }
  fs::path root;
  HWND main = 0;
};

// A context alone does not tell which printer was chosen, so each valid entry prints a short job
// and the recording shows its device and port. The second row expects outer blanks trimmed, the
// one inside the name kept and the driver matched in lower case; the third expects a fourth field
// to be ignored.
TEST_F(Drucker, TheDeviceEntryNamesDeviceDriverAndPortInThatOrder) {
  struct Case {
    const char* entry;  // nullptr: no entry at all
    bool context;
    const char* device;
    const char* port;
  } cases[] = {
      {"Aufzeichnung,REC,NUL:", true, "Aufzeichnung", "NUL:"},
      {" Aufzeichnung 2 , rec , NUL: ", true, "Aufzeichnung 2", "NUL:"},
      {"Aufzeichnung,REC,NUL:,COM1:", true, "Aufzeichnung", "NUL:"},
      {"Aufzeichnung,REC", false, nullptr, nullptr},  // no port
      {"Aufzeichnung,REC,", false, nullptr, nullptr},
      {",REC,NUL:", false, nullptr, nullptr},         // no device name
      {"REC,Aufzeichnung,NUL:", false, nullptr, nullptr},  // driver where the name belongs
      {",,,", false, nullptr, nullptr},
      {nullptr, false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry ? c.entry : "(none)");
    if (c.entry)
      device(c.entry);
    else
      fs::remove(root / "win.ini");
    // Leaves exactly one job to find after this round.
    gdi::clearRecordedJobs();
    HDC dc = initDrucker1(main);
    EXPECT_EQ(dc != 0, c.context);
    // Rows without a context have null names, which must not reach the comparisons below.
    if (!dc) continue;
    ASSERT_GT(Escape(dc, STARTDOC, 4, "test", nullptr), 0);
    druckSeiteEnde1(main, dc);
    beendenDruck1(main, dc);
    auto jobs = gdi::recordedJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].device, c.device);
    EXPECT_EQ(jobs[0].port, c.port);
  }
}

// Two jobs run on one context, each closed by druckSeiteEnde1, and a third is closed by
// beendenDruck1.
TEST_F(Drucker, EachPageEndEndsItsJob) {
  device("Aufzeichnung,REC,NUL:");
  HDC dc = initDrucker1(main);
  ASSERT_NE(dc, 0u);
  for (const char* name : {"Mischbuch", "Abrechnung"}) {
    ASSERT_GT(Escape(dc, STARTDOC, static_cast<int>(std::strlen(name)), name, nullptr), 0);
    EXPECT_TRUE(TextOut(dc, 10, 10, name, static_cast<int>(std::strlen(name))));
    druckSeiteEnde1(main, dc);
  }
  // A job left open when the context is released comes out as well.
  ASSERT_GT(Escape(dc, STARTDOC, 4, "Rest", nullptr), 0);
  EXPECT_TRUE(TextOut(dc, 10, 10, "Rest", 4));
  beendenDruck1(main, dc);
  // Asking the released handle for its width gives 0.
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 0);  // the context is gone

  auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 3u);
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    SCOPED_TRACE(jobs[i].name);
    EXPECT_TRUE(jobs[i].ended);
    ASSERT_EQ(jobs[i].pages.size(), 1u);  // the page, no empty one after it
    // Each page carries its job's own name as text, so output that lands in a neighbouring job
    // shows up. at(0) throws on an empty page instead of reading past the end.
    EXPECT_EQ(jobs[i].pages[0].texts().at(0).text, jobs[i].name);
  }
  EXPECT_EQ(jobs[0].name, "Mischbuch");
  EXPECT_EQ(jobs[1].name, "Abrechnung");
  EXPECT_TRUE(qvwin::boxLog().empty());
}

TEST_F(Drucker, AJobThatCannotBeEndedIsReported) {
  device("Aufzeichnung,REC,NUL:");
  HDC dc = initDrucker1(main);
  ASSERT_NE(dc, 0u);
  // Ending a page without STARTDOC fails and must lead to exactly one message box.
  druckSeiteEnde1(main, dc);  // no job was started
  ASSERT_EQ(qvwin::boxLog().size(), 1u);
  EXPECT_EQ(qvwin::boxLog()[0].caption, "Fehler");
  EXPECT_EQ(qvwin::boxLog()[0].text, "Der Druckauftrag konnte nicht abgeschlossen werden.");
  // The icon bit is picked out, so the choice of buttons is left open.
  EXPECT_EQ(qvwin::boxLog()[0].flags & MB_ICONSTOP, static_cast<UINT>(MB_ICONSTOP));
  beendenDruck1(main, dc);

  // Without a printer the caller has already reported; nothing more happens.
  qvwin::clearLogs();
  druckSeiteEnde1(main, 0);
  beendenDruck1(main, 0);
  EXPECT_TRUE(qvwin::boxLog().empty());
}

TEST_F(Drucker, ScaledFontsFollowTheFactor) {
  device("Aufzeichnung,REC,NUL:");
  HDC dc = initDrucker1(main);
  ASSERT_NE(dc, 0u);
  HFONT base = font(16, FW_BOLD, VARIABLE_PITCH | FF_ROMAN);
  HGDIOBJ old = SelectObject(dc, base);
  struct Case {
    double factor;
    int height, width;
  } cases[] = {{1.5, 24, 15}, {1.0, 16, 10}, {0.8, 13, 8}, {2.25, 36, 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    HFONT f = fontGroesserErstellen1(main, dc, &c.factor);
    ASSERT_NE(f, 0u);
    LOGFONT lf = logFont(f);
    EXPECT_EQ(lf.lfHeight, c.height);
    EXPECT_EQ(lf.lfWidth, c.width);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfQuality, PROOF_QUALITY);
    EXPECT_EQ(lf.lfPitchAndFamily, VARIABLE_PITCH | FF_ROMAN);
    // The face name is not carried over from "Arial"; pitch and family remain to describe the
    // font.
    EXPECT_EQ(lf.lfFaceName[0], '\0');
    // Selected, it measures as asked.
    HGDIOBJ prev = SelectObject(dc, f);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    EXPECT_EQ(tm.tmHeight, c.height);
    // The base font goes back in before the deletion, since a selected font cannot be deleted, and
    // because the next factor must apply to 16 again and not to the height just made.
    SelectObject(dc, prev);
    EXPECT_TRUE(DeleteObject(f));
  }
  EXPECT_EQ(fontGroesserErstellen1(main, 0, &cases[0].factor), 0u);
  SelectObject(dc, old);
  DeleteObject(base);
  beendenDruck1(main, dc);
}

// Here the font comes from the control, not from the context. A null, zero or negative factor
// leaves the height at 16, while 1.5 gives 24.
TEST_F(Drucker, FixedFontsTakeTheControlsFont) {
  HWND lst = list(505);
  ASSERT_NE(lst, 0u);
  HFONT dialogFont = font(16, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
  SendMessage(lst, WM_SETFONT, dialogFont, 0);
  const double oneAndAHalf = 1.5, zero = 0, negative = -2;
  struct Case {
    const double* factor;
    int height;
  } cases[] = {{nullptr, 16}, {&oneAndAHalf, 24}, {&zero, 16}, {&negative, 16}};
  for (const Case& c : cases) {
    // 99 merely marks the null factor in the trace.
    SCOPED_TRACE(c.factor ? *c.factor : 99);
    HDC dc = GetDC(lst);
    HFONT f = fontFixedErstellen1(main, dc, 505, c.factor);
    ASSERT_NE(f, 0u);
    LOGFONT lf = logFont(f);
    EXPECT_EQ(lf.lfHeight, c.height);
    // Unlike the scaled fonts, these leave the width open.
    EXPECT_EQ(lf.lfWidth, 0);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfQuality, PROOF_QUALITY);
    // The pitch changes to fixed, while the family of the control's font is kept.
    EXPECT_EQ(lf.lfPitchAndFamily, FIXED_PITCH | FF_SWISS);
    // The control's font is selected into the context now.
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    // Still 16 in the round with factor 1.5, so the new 24 high font is returned without being
    // selected. The caller owns it and can delete it.
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(ReleaseDC(lst, dc), 1);
    DeleteObject(f);
  }

  // A control without a font of its own: the system font.
  HWND plain = list(506);
  HDC dc = GetDC(plain);
  HFONT f = fontFixedErstellen1(main, dc, 506, nullptr);
  LOGFONT lf = logFont(f);
  EXPECT_EQ(lf.lfHeight, 16);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  // The low four bits hold the pitch, the high ones the family.
  EXPECT_EQ(lf.lfPitchAndFamily & 0x0F, FIXED_PITCH);
  ReleaseDC(plain, dc);
  DeleteObject(f);
  DeleteObject(dialogFont);
}

TEST_F(Drucker, ASharedContextKeepsTheFontsTheDialogStillUses) {
  // A master-data dialog: its font on a label and two share lists, one context for both
  // lists, and a further control with a font of its own.
  HFONT dialogFont = font(16, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
  // Height 20 tells the font of this control apart from the dialog's 16.
  HFONT otherFont = font(20, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
  HWND label = CreateWindow("Static", "Anteile", WS_CHILD, 0, 0, 50, 10, main,
                            static_cast<HMENU>(101), 0, nullptr);
  HWND first = list(505);
  HWND second = list(509);
  HWND other = list(510);
  for (HWND w : {label, first, second}) SendMessage(w, WM_SETFONT, dialogFont, 0);
  SendMessage(other, WM_SETFONT, otherFont, 0);
  // This context belongs to the first list but is also passed for 509 and 510. Each call selects
  // that control's font and takes out the one from the call before, which is where a font may be
  // deleted.
  HDC dc = GetDC(first);

  HFONT fixed1 = fontFixedErstellen1(main, dc, 505, nullptr);
  SendMessage(first, WM_SETFONT, fixed1, 0);
  HFONT fixed2 = fontFixedErstellen1(main, dc, 509, nullptr);
  SendMessage(second, WM_SETFONT, fixed2, 0);
  EXPECT_EQ(logFont(fixed1).lfHeight, 16);
  EXPECT_EQ(logFont(fixed2).lfPitchAndFamily & 0x0F, FIXED_PITCH);

  // The dialog's font is replaced in the context while the label still shows it: it stays.
  HFONT fixed3 = fontFixedErstellen1(main, dc, 510, nullptr);
  // From here no window uses otherFont; the context alone still holds it.
  SendMessage(other, WM_SETFONT, fixed3, 0);
  EXPECT_EQ(logFont(fixed3).lfHeight, 20);
  EXPECT_EQ(logFont(dialogFont).lfHeight, 16);
  char text[16] = {};
  GetWindowText(label, text, sizeof text);
  EXPECT_STREQ(text, "Anteile");
  EXPECT_EQ(static_cast<HFONT>(SendMessage(label, WM_GETFONT, 0, 0)), dialogFont);

  // A replaced font that no window uses any more does go.
  HFONT again = fontFixedErstellen1(main, dc, 505, nullptr);
  LOGFONT gone{};
  // The call for 505 selected fixed1 and took otherFont out of the context. GetObject returns 0
  // for a deleted object.
  EXPECT_EQ(GetObject(otherFont, sizeof gone, &gone), 0);

  EXPECT_EQ(ReleaseDC(first, dc), 1);
  DeleteObject(again);
}

}  // namespace
