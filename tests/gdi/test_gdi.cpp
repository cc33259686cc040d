// Device contexts, objects, text and jobs on the recording printer and the
// headless screen.
#include "platform/gdi/gdi.h"
#include "platform/gdi/recording.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <string>

namespace {

using gdi::Item;

// Gives each test a fresh printer context on the recording device. Jobs, screen items and window
// hooks are shared by the whole program, so they are reset before each test; otherwise checks such
// as a job count of 1 would see the work of earlier tests.
class Gdi : public ::testing::Test {
 protected:
  void SetUp() override {
    gdi::clearRecordedJobs();
    gdi::clearScreenItems();
    gdiSetWindowHooks({});
    dc = CreateDC("REC", "Aufzeichnung", "NUL:", nullptr);
    ASSERT_NE(dc, 0u);
  }
  void TearDown() override {
    DeleteDC(dc);
    // Hooks set by a test point to its own functions and data, so they are taken out again even
    // when the test did not do it.
    gdiSetWindowHooks({});
  }
  // Creates a font with no face name, so the tests control just the size, weight and pitch. The
  // caller owns the handle and has to deselect the font before deleting it.
  static HFONT font(int height, int width = 0, int weight = 0, BYTE pitch = 0) {
    return CreateFont(height, width, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, PROOF_QUALITY,
                      pitch, nullptr);
  }
  HDC dc = 0;
};

TEST_F(Gdi, CellFontMetricsFollowTheDocumentedRule) {
  // The expected values fit one rule: the descent is a fifth of the height rounded down, the
  // ascent is the rest, and the average width is 0.6 of the height, rounded. Height 24 gives 4, 20
  // and 14. A width that is given wins, as 12 does at height 40, and weight 0 becomes 400.
  struct Case {
    int height, width, weight;
    BYTE pitch;
    int tmHeight, ascent, descent, ave, tmWeight;
    BYTE tmPitch;
  } cases[] = {
      {16, 0, 0, 0, 16, 13, 3, 10, 400, VARIABLE_PITCH},
      {-16, 0, 0, 0, 16, 13, 3, 10, 400, VARIABLE_PITCH},  // character height: no leading
      {0, 0, 0, 0, 50, 40, 10, 30, 400, VARIABLE_PITCH},   // the printer's default size
      {24, 0, FW_BOLD, FIXED_PITCH | FF_SWISS, 24, 20, 4, 14, 700, FIXED_PITCH | FF_SWISS},
      {40, 12, 0, FF_MODERN, 40, 32, 8, 12, 400, FIXED_PITCH | FF_MODERN},
      {33, 0, 0, VARIABLE_PITCH | FF_ROMAN, 33, 27, 6, 20, 400, VARIABLE_PITCH | FF_ROMAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    HFONT f = font(c.height, c.width, c.weight, c.pitch);
    // The former font is kept so that it can be selected again below; a font that is still
    // selected cannot be deleted.
    HGDIOBJ old = SelectObject(dc, f);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmHeight, c.tmHeight);
    EXPECT_EQ(tm.tmAscent, c.ascent);
    EXPECT_EQ(tm.tmDescent, c.descent);
    EXPECT_EQ(tm.tmInternalLeading, 0);
    EXPECT_EQ(tm.tmAveCharWidth, c.ave);
    EXPECT_EQ(tm.tmMaxCharWidth, c.ave);
    EXPECT_EQ(tm.tmWeight, c.tmWeight);
    EXPECT_EQ(tm.tmPitchAndFamily, c.tmPitch);
    // The width is in the low word and the height in the high word. Every character takes one
    // cell, so Abc at height 16 is 3 * 10 = 30 wide, even with a variable pitch.
    EXPECT_EQ(GetTextExtent(dc, "Abc", 3), static_cast<DWORD>(MAKELONG(3 * c.ave, c.tmHeight)));
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(f));
  }
}

TEST_F(Gdi, APrinterStartsWithItsFixedPitchDefaultFontAndTheScreenWithTheSystemFont) {
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(tm.tmHeight, 50);
  EXPECT_EQ(tm.tmAveCharWidth, 30);
  // The two lowest bits hold the pitch; the mask drops the font family above them.
  EXPECT_EQ(tm.tmPitchAndFamily & 0x03, FIXED_PITCH);
  SIZE s{};
  // Nine letters and eight spaces are 17 characters, and the spaces take a full cell as well: 17 *
  // 30 = 510.
  ASSERT_TRUE(GetTextExtentPoint(dc, "M I S C H B U C H", 17, &s));
  EXPECT_EQ(s.cx, 17 * 30);
  EXPECT_EQ(s.cy, 50);

  // Window 0 stands for the whole screen. Its context must be given back with ReleaseDC, not
  // deleted.
  HDC screen = GetDC(0);
  ASSERT_TRUE(GetTextMetrics(screen, &tm));
  EXPECT_EQ(tm.tmHeight, 16);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  EXPECT_EQ(tm.tmPitchAndFamily & 0x03, VARIABLE_PITCH);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  EXPECT_EQ(ReleaseDC(0, screen), 1);
}

TEST_F(Gdi, DeviceCapsFollowThePaperOfTheDeviceMode) {
  // Without a device mode the paper is upright A4 at 300 dots per inch: 210 mm / 25.4 * 300 = 2480
  // dots across and 297 mm gives 3508 down.
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2480);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3508);
  EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 210);
  EXPECT_EQ(GetDeviceCaps(dc, VERTSIZE), 297);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);

  // fields says which of the other values count. Lengths are in tenths of a millimetre, so a width
  // of 500 is 50 mm or 591 dots and a length of 1000 is 100 mm or 1181 dots. Landscape swaps the
  // two sides after the paper is chosen.
  struct Case {
    DWORD fields;
    INT16 orientation, paper, length, width;
    int horz, vert;
  } cases[] = {
      {DM_ORIENTATION, DMORIENT_LANDSCAPE, 0, 0, 0, 3508, 2480},
      {DM_PAPERSIZE, 0, DMPAPER_A5, 0, 0, 1748, 2480},
      {DM_PAPERSIZE | DM_ORIENTATION, DMORIENT_LANDSCAPE, DMPAPER_A3, 0, 0, 4961, 3508},
      {DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH, 0, DMPAPER_USER, 1000, 500, 591, 1181},
      {DM_PAPERSIZE, 0, 999, 0, 0, 2480, 3508},  // unknown size: A4
  };
  for (const Case& c : cases) {
    DEVMODE dm{};
    dm.dmFields = c.fields;
    dm.dmOrientation = c.orientation;
    dm.dmPaperSize = c.paper;
    dm.dmPaperLength = c.length;
    dm.dmPaperWidth = c.width;
    HDC p = CreateDC("REC", "Aufzeichnung", "NUL:", &dm);
    ASSERT_NE(p, 0u);
    EXPECT_EQ(GetDeviceCaps(p, HORZRES), c.horz) << c.paper;
    EXPECT_EQ(GetDeviceCaps(p, VERTRES), c.vert) << c.paper;
    DeleteDC(p);
  }
}

TEST_F(Gdi, TextOutResolvesItsReferencePointByTheAlignment) {
  // The default font has cells 30 wide and 50 high with an ascent of 40, so Wert is 120 wide. From
  // the point 600, 400, right alignment moves the box 120 to the left, centring 60, bottom
  // alignment 50 up and the baseline 40 up.
  struct Case {
    UINT align;
    int left, top;
  } cases[] = {
      {TA_LEFT | TA_TOP, 600, 400},
      {TA_RIGHT | TA_TOP, 600 - 120, 400},
      {TA_CENTER | TA_TOP, 600 - 60, 400},
      {TA_LEFT | TA_BOTTOM, 600, 400 - 50},
      {TA_RIGHT | TA_BASELINE, 600 - 120, 400 - 40},
  };
  // A printer context only takes drawing inside a job, so the text calls need STARTDOC first.
  ASSERT_GT(Escape(dc, STARTDOC, 4, "test", nullptr), 0);
  for (const Case& c : cases) {
    UINT prev = GetTextAlign(dc);
    // The call returns the alignment it replaces, which in later rounds is the one set by the case
    // before.
    EXPECT_EQ(SetTextAlign(dc, c.align), prev);
    EXPECT_TRUE(TextOut(dc, 600, 400, "Wert", 4));
  }
  ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
  auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  auto texts = jobs[0].pages.at(0).texts();
  ASSERT_EQ(texts.size(), std::size(cases));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(texts[i].text, "Wert");
    // The item keeps the point the caller gave; only the box holds the position after alignment.
    EXPECT_EQ(texts[i].x, 600);
    EXPECT_EQ(texts[i].box.left, cases[i].left);
    EXPECT_EQ(texts[i].box.top, cases[i].top);
    EXPECT_EQ(texts[i].box.right - texts[i].box.left, 120);
  }
}

TEST_F(Gdi, JobsKeepTheirPagesAndNameAsTheEscapesSay) {
  // Drawing before the job starts fails and records nothing.
  EXPECT_FALSE(TextOut(dc, 0, 0, "x", 1));
  EXPECT_FALSE(LineTo(dc, 10, 10));
  EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), SP_ERROR);
  EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), SP_ERROR);

  // The name is as long as the count says, whatever follows it.
  ASSERT_GT(Escape(dc, STARTDOC, 5, "ST_BU and more", nullptr), 0);
  // A second STARTDOC is refused without harm to the open job, which keeps its first name and goes
  // on taking pages.
  EXPECT_EQ(Escape(dc, STARTDOC, 5, "again", nullptr), SP_ERROR);
  EXPECT_TRUE(TextOut(dc, 10, 20, "Seite 1", 7));
  EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
  EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);  // an empty page, ejected
  EXPECT_TRUE(TextOut(dc, 10, 20, "Seite 3", 7));
  EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
  EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);  // no further empty page

  // ENDDOC keeps a last page that was drawn on but not ejected.
  ASSERT_GT(Escape(dc, STARTDOC, -1, "st_nmin", nullptr), 0);
  EXPECT_TRUE(TextOut(dc, 0, 0, "offen", 5));
  EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);

  ASSERT_GT(Escape(dc, STARTDOC, 3, "weg", nullptr), 0);
  EXPECT_TRUE(TextOut(dc, 0, 0, "x", 1));
  EXPECT_GT(Escape(dc, ABORTDOC, 0, nullptr, nullptr), 0);
  // The abort closes the job, so the context is back in the state in which drawing fails.
  EXPECT_FALSE(TextOut(dc, 0, 0, "x", 1));

  auto jobs = gdi::recordedJobs();
  // The aborted job is recorded too, marked as aborted and not as ended; the calls refused at the
  // beginning left no job behind.
  ASSERT_EQ(jobs.size(), 3u);
  EXPECT_EQ(jobs[0].name, "ST_BU");
  EXPECT_EQ(jobs[0].device, "Aufzeichnung");
  EXPECT_EQ(jobs[0].port, "NUL:");
  EXPECT_TRUE(jobs[0].ended);
  // Three NEWFRAME calls make three pages, the second one empty. ENDDOC adds none, because nothing
  // was drawn after the last one.
  ASSERT_EQ(jobs[0].pages.size(), 3u);
  EXPECT_EQ(jobs[0].pages[0].texts().at(0).text, "Seite 1");
  EXPECT_TRUE(jobs[0].pages[1].items.empty());
  EXPECT_EQ(jobs[0].pages[2].texts().at(0).text, "Seite 3");
  // A count of -1 takes the name up to its terminator.
  EXPECT_EQ(jobs[1].name, "st_nmin");
  ASSERT_EQ(jobs[1].pages.size(), 1u);
  EXPECT_TRUE(jobs[2].aborted);
  EXPECT_FALSE(jobs[2].ended);
}

TEST_F(Gdi, DeletingAContextWithAnOpenJobKeepsWhatWasPrinted) {
  HDC p = CreateDC("rec", "Aufzeichnung", "NUL:", nullptr);  // driver without regard to case
  ASSERT_NE(p, 0u);
  ASSERT_GT(Escape(p, STARTDOC, 4, "halb", nullptr), 0);
  EXPECT_TRUE(TextOut(p, 1, 2, "gedruckt", 8));
  // Deleting the context does the work of ENDDOC: the job counts as ended and the page that was
  // never ejected is kept.
  EXPECT_TRUE(DeleteDC(p));
  auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_TRUE(jobs[0].ended);
  ASSERT_EQ(jobs[0].pages.size(), 1u);
  EXPECT_EQ(jobs[0].pages[0].texts().at(0).text, "gedruckt");
  EXPECT_EQ(Escape(p, NEWFRAME, 0, nullptr, nullptr), SP_ERROR);  // the handle is gone
}

TEST_F(Gdi, LinesRunFromTheCurrentPositionWhichMoveToReturns) {
  ASSERT_GT(Escape(dc, STARTDOC, 1, "L", nullptr), 0);
  // MoveTo returns the former position with x in the low word and y in the high word; a new
  // context starts at 0, 0.
  EXPECT_EQ(MoveTo(dc, 100, 200), static_cast<DWORD>(MAKELONG(0, 0)));
  EXPECT_TRUE(LineTo(dc, 2000, 200));
  // LineTo had moved the current position to its end point, so that is what comes back here.
  EXPECT_EQ(MoveTo(dc, 5, 6), static_cast<DWORD>(MAKELONG(2000, 200)));
  HPEN pen = CreatePen(PS_DASH, 3, RGB(255, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  EXPECT_EQ(oldPen, GetStockObject(BLACK_PEN));
  EXPECT_TRUE(LineTo(dc, 5, 60));
  // The corners are given in reverse order on purpose. The recorded box must be put in order, with
  // left 10 and bottom 40.
  EXPECT_TRUE(Rectangle(dc, 50, 40, 10, 20));
  SelectObject(dc, oldPen);
  // The pen is gone before the recording is read, so a recorded line has to carry the pen's values
  // and not just its handle.
  EXPECT_TRUE(DeleteObject(pen));
  ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);

  // Outside a job a line fails and the position stays.
  MoveTo(dc, 7, 8);
  EXPECT_FALSE(LineTo(dc, 70, 80));
  EXPECT_EQ(MoveTo(dc, 0, 0), static_cast<DWORD>(MAKELONG(7, 8)));

  // The page is copied into a local variable, so it does not depend on how long the returned job
  // list lives.
  auto page = gdi::recordedJobs().at(0).pages.at(0);
  auto lines = page.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ((std::array{lines[0].x, lines[0].y, lines[0].x2, lines[0].y2}),
            (std::array{100, 200, 2000, 200}));
  EXPECT_EQ((std::array{lines[1].x, lines[1].y, lines[1].x2, lines[1].y2}),
            (std::array{5, 6, 5, 60}));
  EXPECT_EQ(lines[1].pen.lopnStyle, static_cast<UINT>(PS_DASH));
  EXPECT_EQ(lines[1].pen.lopnWidth.x, 3);
  // Items stay in the order of drawing, two lines and then the rectangle. The MoveTo calls add
  // nothing.
  ASSERT_EQ(page.items.size(), 3u);
  EXPECT_EQ(page.items[2].kind, Item::Kind::Rect);
  EXPECT_EQ(page.items[2].box.left, 10);
  EXPECT_EQ(page.items[2].box.bottom, 40);
}

// Plays the part of a font that some window holds. While it is 0 no real object matches, since
// valid handles are not 0.
HGDIOBJ g_windowFont = 0;
bool windowUses(HGDIOBJ obj) { return obj == g_windowFont; }

// DeleteObject has three outcomes here: TRUE without effect for a stock object, FALSE for an
// object in use, and TRUE with the object really gone when nothing holds it. The return value
// alone does not tell the first from the last, so the test looks at the objects again afterwards.
TEST_F(Gdi, DeletingAStockOrUsedObjectDoesNothing) {
  LOGFONT lf{};
  HFONT selected = font(20);
  HFONT windowFont = font(22);
  HFONT selectedElsewhere = font(24);
  HFONT free = font(26);
  g_windowFont = windowFont;
  GdiWindowHooks hooks;
  hooks.objectInUse = windowUses;
  gdiSetWindowHooks(hooks);

  HGDIOBJ old = SelectObject(dc, selected);
  HDC other = CreateCompatibleDC(dc);
  // A font counts as used when any context has it selected, not only the one the test draws with.
  SelectObject(other, selectedElsewhere);

  EXPECT_TRUE(DeleteObject(GetStockObject(SYSTEM_FONT)));
  EXPECT_TRUE(DeleteObject(old));  // the stock default font of the printer
  // Three kinds of use are refused in turn: selected in this context, held by a window through the
  // hook, and selected in another context.
  EXPECT_FALSE(DeleteObject(selected));
  EXPECT_FALSE(DeleteObject(windowFont));
  EXPECT_FALSE(DeleteObject(selectedElsewhere));
  EXPECT_TRUE(DeleteObject(free));

  // Everything but the free font is still there and works.
  EXPECT_EQ(GetObject(GetStockObject(SYSTEM_FONT), sizeof lf, &lf), static_cast<int>(sizeof lf));
  EXPECT_EQ(GetObject(old, sizeof lf, &lf), static_cast<int>(sizeof lf));
  EXPECT_EQ(GetObject(selected, sizeof lf, &lf), static_cast<int>(sizeof lf));
  EXPECT_EQ(lf.lfHeight, 20);
  EXPECT_EQ(GetObject(windowFont, sizeof lf, &lf), static_cast<int>(sizeof lf));
  EXPECT_EQ(GetObject(free, sizeof lf, &lf), 0);
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(tm.tmHeight, 20);
  // SelectObject hands back the font it replaces. That ends the use of selected, which can then be
  // deleted below.
  EXPECT_EQ(SelectObject(dc, old), selected);
  TEXTMETRIC def{};
  ASSERT_TRUE(GetTextMetrics(dc, &def));
  EXPECT_EQ(def.tmHeight, 50);

  // Once nothing uses them any more, they go.
  EXPECT_TRUE(DeleteObject(selected));
  // Deleting the context releases what was selected in it, so its font becomes free without being
  // deselected first.
  DeleteDC(other);
  EXPECT_TRUE(DeleteObject(selectedElsewhere));
  g_windowFont = 0;
  EXPECT_TRUE(DeleteObject(windowFont));
  EXPECT_EQ(GetObject(windowFont, sizeof lf, &lf), 0);
  // A second deletion of the same handle fails, as the handle no longer names an object.
  EXPECT_FALSE(DeleteObject(windowFont));
}

TEST_F(Gdi, SelectObjectChecksWhatItSelects) {
  HFONT f = font(10);
  EXPECT_EQ(SelectObject(0, f), 0u);
  EXPECT_EQ(SelectObject(dc, 0), 0u);
  // Contexts and drawing objects are both passed as handles, so the kind behind the handle has to
  // be checked.
  EXPECT_EQ(SelectObject(dc, dc), 0u);  // a context is no drawing object
  HBITMAP bm = gdiCreateBitmap("KORNAT", 64, 32, nullptr);
  EXPECT_EQ(SelectObject(dc, bm), 0u);  // bitmaps only into memory
  HDC mem = CreateCompatibleDC(0);
  // The same 0 as in the refusal above, but here the bitmap is selected; 0 only says that there
  // was none before it.
  EXPECT_EQ(SelectObject(mem, bm), 0u);  // no bitmap was selected before
  EXPECT_EQ(SelectObject(mem, f), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), GetStockObject(WHITE_BRUSH));
  // The memory context goes first, because it still holds both the bitmap and the font and their
  // deletion would be refused.
  DeleteDC(mem);
  EXPECT_TRUE(DeleteObject(bm));
  EXPECT_TRUE(DeleteObject(f));
}

// 70000 fonts are more than the 32767 handles below 0x8000, so numbers must be used again. Every
// thousandth font stays alive, 70 in all, and reuse has to pass over their handles.
TEST_F(Gdi, HandlesStaySmallOverALongRun) {
  std::set<HANDLE> live;
  for (int i = 0; i < 70000; ++i) {
    HFONT f = font(12);
    ASSERT_NE(f, 0u);
    ASSERT_LT(f, 0x8000u);
    if (i % 1000 == 0) {
      live.insert(f);  // some stay alive across the wrap
    } else {
      ASSERT_TRUE(DeleteObject(f));
    }
  }
  LOGFONT lf{};
  // A live handle given out twice would show here, as its font would have been deleted along with
  // the later one.
  for (HANDLE h : live) {
    EXPECT_EQ(GetObject(h, sizeof lf, &lf), static_cast<int>(sizeof lf));
    DeleteObject(h);
  }
}

TEST_F(Gdi, ScreenContextsRecordPaintingPerWindow) {
  const HWND w = 42;
  RECT client{0, 0, 300, 200};
  // The hook below captures nothing, so it can only reach the rectangle through a static variable.
  // It is assigned separately so that each run of the test sets it again.
  static RECT s_client;
  s_client = client;
  GdiWindowHooks hooks;
  hooks.clientRect = [](HWND, RECT* r) {
    *r = s_client;
    return true;
  };
  gdiSetWindowHooks(hooks);

  PAINTSTRUCT ps{};
  HDC h = BeginPaint(w, &ps);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(ps.hdc, h);
  // The area to paint comes from the client rectangle that the hook supplies, which is 300 wide.
  EXPECT_EQ(ps.rcPaint.right, 300);
  EXPECT_EQ(SetBkMode(h, TRANSPARENT), OPAQUE);
  // The screen answers 0 for an escape it does not support, unlike the SP_ERROR of a printer whose
  // job call fails.
  EXPECT_EQ(Escape(h, STARTDOC, 1, "x", nullptr), 0);  // no jobs on the screen
  EXPECT_TRUE(TextOut(h, 5, 6, "Talven - Kordas", 15));
  HBITMAP bm = gdiCreateBitmap("KORNAT", 64, 32, nullptr);
  // The bitmap has to be selected into a memory context before it can be the source of StretchBlt,
  // as a screen context cannot hold one.
  HDC mem = CreateCompatibleDC(h);
  SelectObject(mem, bm);
  BITMAP info{};
  ASSERT_EQ(GetObject(bm, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 64);
  EXPECT_TRUE(StretchBlt(h, 10, 10, 128, 64, mem, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY));
  EXPECT_FALSE(StretchBlt(h, 10, 10, 128, 64, h, 0, 0, 1, 1, SRCCOPY));  // no bitmap there
  DeleteDC(mem);
  EXPECT_TRUE(DeleteObject(bm));
  EXPECT_FALSE(ReleaseDC(w, h));  // a painting context ends with EndPaint
  EXPECT_TRUE(EndPaint(w, &ps));
  // EndPaint has ended the context, so a query on the old handle finds nothing and gives 0.
  EXPECT_EQ(GetDeviceCaps(h, HORZRES), 0);

  auto items = gdi::screenItems(w);
  // The StretchBlt without a source bitmap failed and must not leave an item, so only the text and
  // one bitmap are there.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "Talven - Kordas");
  EXPECT_EQ(items[0].bkMode, TRANSPARENT);
  EXPECT_EQ(items[1].kind, Item::Kind::Bitmap);
  EXPECT_EQ(items[1].bitmap, "KORNAT");
  // The box is the target area, 10 + 128 = 138, while src keeps the part of the bitmap that was
  // read, 64 wide.
  EXPECT_EQ(items[1].box.right, 138);
  EXPECT_EQ(items[1].src.right, 64);

  // The next paint starts afresh; a GetDC context adds to it.
  ASSERT_NE(BeginPaint(w, &ps), 0u);
  EndPaint(w, &ps);
  EXPECT_TRUE(gdi::screenItems(w).empty());
  HDC g = GetDC(w);
  EXPECT_TRUE(TextOut(g, 0, 0, "a", 1));
  EXPECT_EQ(ReleaseDC(w + 1, g), 0);  // not that window's context
  // The release under the wrong window left the context alive, so its owner can still give it
  // back.
  EXPECT_EQ(ReleaseDC(w, g), 1);
  EXPECT_EQ(gdi::screenItems(w).size(), 1u);
}

TEST_F(Gdi, ContextStateCalls) {
  EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_TEXT);
  // Only MM_TEXT is shown to be accepted; mode 2 is answered with 0, which is not a valid former
  // mode.
  EXPECT_EQ(SetMapMode(dc, 2), 0);
  EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
  EXPECT_EQ(SetTextColor(dc, 0), RGB(1, 2, 3));
  EXPECT_EQ(SetBkMode(dc, 7), 0);
  // The former mode is still OPAQUE, which shows that the refused value 7 changed nothing.
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  // The code to ask about is passed by pointer, with the count giving its size. Both a full int
  // and a 16-bit value have to be understood.
  int code = STARTDOC;
  EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof code, reinterpret_cast<LPCSTR>(&code), nullptr), 1);
  INT16 shortCode = ENDDOC;
  EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof shortCode, reinterpret_cast<LPCSTR>(&shortCode),
                   nullptr),
            1);
  code = 4711;
  EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof code, reinterpret_cast<LPCSTR>(&code), nullptr), 0);
  POINT size{};
  EXPECT_EQ(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &size), 1);
  EXPECT_EQ(size.x, 2480);
  char face[LF_FACESIZE];
  EXPECT_GT(GetTextFace(dc, sizeof face, face), 0);
  EXPECT_STREQ(face, "DejaVu Sans Mono");
  // LF_FACESIZE includes the terminator, so a longer name is cut to 31 characters and still ends
  // with a zero.
  HFONT named = CreateFont(-20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                           "A face name much longer than thirty-one characters");
  LOGFONT lf{};
  GetObject(named, sizeof lf, &lf);
  EXPECT_EQ(std::strlen(lf.lfFaceName), static_cast<std::size_t>(LF_FACESIZE - 1));
  DeleteObject(named);
}

// A printer whose job never starts. Its draw always succeeds, so a TextOut that fails on it was
// stopped by the missing job and not by the device.
class FakeDevice : public gdi::Device {
 public:
  bool isPrinter() const override { return true; }
  // The odd width of 1234 proves that GetDeviceCaps asks this device and not the recording one.
  int caps(int index) const override { return index == HORZRES ? 1234 : 0; }
  // The metrics and the extent are given the same value 10, so that both work from the same cell
  // size.
  TEXTMETRIC metrics(const LOGFONT& f) override { return gdi::cellFontMetrics(f, 10); }
  SIZE extent(const LOGFONT& f, std::string_view t) override {
    return gdi::cellFontExtent(f, 10, t);
  }
  std::string face(const LOGFONT&) override { return "Fake"; }
  bool startDoc(const std::string&) override { return false; }  // e.g. the folder is gone
  bool draw(const Item&) override { return true; }
};

TEST_F(Gdi, DevicesAreFoundByDriverAndUnknownDriversGiveNoContext) {
  EXPECT_EQ(CreateDC("NOSUCH", "x", "LPT1:", nullptr), 0u);
  EXPECT_EQ(CreateDC(nullptr, "x", "LPT1:", nullptr), 0u);
  EXPECT_EQ(CreateDC("", "x", "LPT1:", nullptr), 0u);

  // The registered function writes to these strings by reference, so it must be taken out again
  // before they go out of scope.
  std::string seenDevice, seenPort;
  // An empty driver name registers the fallback, which is asked for drivers without a device of
  // their own such as HPPCL5E.
  gdi::registerDevice("", [&](const gdi::DeviceRequest& r) -> std::unique_ptr<gdi::Device> {
    seenDevice = r.device;
    seenPort = r.port;
    return std::make_unique<FakeDevice>();
  });
  HDC p = CreateDC("HPPCL5E", "HP LaserJet III", "LPT1:", nullptr);
  // Registering null removes the fallback. The context already made keeps its device and goes on
  // working below.
  gdi::registerDevice("", nullptr);
  ASSERT_NE(p, 0u);
  EXPECT_EQ(seenDevice, "HP LaserJet III");
  EXPECT_EQ(seenPort, "LPT1:");
  EXPECT_EQ(GetDeviceCaps(p, HORZRES), 1234);
  EXPECT_EQ(Escape(p, STARTDOC, 3, "job", nullptr), SP_ERROR);  // failure is passed on
  EXPECT_FALSE(TextOut(p, 0, 0, "x", 1));
  DeleteDC(p);
  // With the fallback gone, the same request that succeeded before gives no context.
  EXPECT_EQ(CreateDC("HPPCL5E", "HP LaserJet III", "LPT1:", nullptr), 0u);
}

}  // namespace
