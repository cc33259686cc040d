// The recording printer and the headless screen.
//
// The recording printer (driver "REC", e.g. win.ini device=Aufzeichnung,REC,NUL:)
// keeps every job as its pages of drawing items, for tests and print preview.
// The headless screen (driver "DISPLAY", the default of GetDC and BeginPaint)
// keeps what is drawn on each window since that window's last BeginPaint.
//
// Both measure with fixed rules, so that positions in tests are exact:
//   Recording printer: 300 dpi; the page of the device mode, A4 portrait when
//   none is given: 2480 x 3508 pixels, 210 x 297 mm, no unprintable margin.
//   Headless screen: 96 dpi, 1024 x 768 pixels.
//   Fonts ("cell fonts"): the cell height h is |lfHeight|, or the device's
//   default when 0 (printer 50 = 12 pt at 300 dpi, screen 16). No leading:
//   tmInternalLeading = tmExternalLeading = 0, tmDescent = h / 5 (rounded
//   down), tmAscent = h - tmDescent. Every character is one cell wide: lfWidth
//   when given, else 0.6 h rounded half up ((3h + 2) / 5), so tmAveCharWidth =
//   tmMaxCharWidth and a text of n characters measures n x width by h.
//   tmWeight = lfWeight (400 when 0); italic, underline, strike-out and
//   character set as asked (DEFAULT_CHARSET gives ANSI_CHARSET); pitch as
//   asked, DEFAULT_PITCH being fixed for FF_MODERN and variable otherwise;
//   family bits as asked. Heights are limited to 32767.
//   So the default printer font has a 30 x 50 cell.
#pragma once
#include "platform/gdi/device.h"

#include <string>
#include <vector>

namespace gdi {

struct RecordedPage {
  std::vector<Item> items;  // in drawing order
  std::vector<Item> texts() const;
  std::vector<Item> lines() const;
};

struct RecordedJob {
  std::string name;    // the STARTDOC name
  std::string device;  // as passed to CreateDC
  std::string port;
  int pageWidth = 0;   // pixels
  int pageHeight = 0;
  std::vector<RecordedPage> pages;  // every page begun, the last one possibly still open
  bool ended = false;    // ENDDOC, or the context deleted with the job open
  bool aborted = false;  // ABORTDOC
};

// Every job of every recording context of this process, oldest first.
std::vector<RecordedJob> recordedJobs();
void clearRecordedJobs();

// What was drawn on a window of the headless screen since its last BeginPaint
// (window 0: the screen context of GetDC(0)).
std::vector<Item> screenItems(HWND w);
void clearScreenItems();

// The metrics and the extent of a cell font with the given default height.
TEXTMETRIC cellFontMetrics(const LOGFONT& font, int defaultHeight);
SIZE cellFontExtent(const LOGFONT& font, int defaultHeight, std::string_view text);

}  // namespace gdi
