// The recording printer and the headless screen, both with cell fonts.
#include "platform/gdi/recording.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

namespace gdi {
std::unique_ptr<Device> makeRecordingDevice(const DeviceRequest& r);
std::unique_ptr<Device> makeHeadlessScreen(const DeviceRequest& r);
void beginScreenPaint(HWND w);
}  // namespace gdi

namespace gdi {
namespace {

constexpr int kPrinterDpi = 300;
constexpr int kPrinterFont = 50;  // 12 pt at 300 dpi
constexpr int kScreenDpi = 96;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kScreenFont = 16;

// Widened to long long before the absolute value, since the magnitude of the most negative int
// does not fit an int. With the limit of 32767, the 3 * h in cellWidth cannot overflow either.
int cellHeight(const LOGFONT& f, int defaultHeight) {
  long long h = f.lfHeight == 0 ? defaultHeight : std::llabs(static_cast<long long>(f.lfHeight));
  return static_cast<int>(std::min<long long>(h, 0x7FFF));
}

int cellWidth(const LOGFONT& f, int h) {
  if (f.lfWidth > 0) return std::min(f.lfWidth, 0x7FFF);
  // Adding 2 before dividing by 5 rounds to the nearest whole: h = 16 gives 50 / 5 = 10 for 9.6,
  // and h = 1 still gives 1, so no cell of height 1 or more gets zero width.
  return (3 * h + 2) / 5;
}

// A requested face name is handed back unchanged, without asking whether such a font exists. Just
// a font without a name gets one by its family, and Sans leaves the switch so that the last return
// covers it and unexpected values.
std::string faceOf(const LOGFONT& f) {
  if (f.lfFaceName[0]) return std::string(f.lfFaceName);
  switch (defaultFamily(f)) {
    case DefaultFamily::Mono: return "DejaVu Sans Mono";
    case DefaultFamily::Serif: return "DejaVu Serif";
    case DefaultFamily::Sans: break;
  }
  return "DejaVu Sans";
}

// The list shares each job with the device that records it, so a job can still grow after it was
// listed. The local static is built on first use and so does not depend on the initialisation
// order of other files.
std::vector<std::shared_ptr<RecordedJob>>& jobs() {
  static std::vector<std::shared_ptr<RecordedJob>> j;
  return j;
}

// Drawing items by window. They live here and not in the screen device, so they outlast the
// context that drew them.
std::map<HWND, std::vector<Item>>& screens() {
  static std::map<HWND, std::vector<Item>> s;
  return s;
}

// Measuring shared by the printer and the screen; a subclass adds its capabilities and where items
// go. It forwards to cellFontMetrics and cellFontExtent, so a test calling those with the same
// default height gets the numbers the device reports.
class CellDevice : public Device {
 public:
  CellDevice(int defaultHeight, int dpi) : defaultHeight_(defaultHeight), dpi_(dpi) {}
  TEXTMETRIC metrics(const LOGFONT& f) override {
    TEXTMETRIC tm = cellFontMetrics(f, defaultHeight_);
    // cellFontMetrics knows no resolution and leaves both aspect fields zero, so the device fills
    // them in.
    tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = dpi_;
    return tm;
  }
  SIZE extent(const LOGFONT& f, std::string_view text) override {
    return cellFontExtent(f, defaultHeight_, text);
  }
  std::string face(const LOGFONT& f) override { return faceOf(f); }

 private:
  int defaultHeight_;
  int dpi_;
};

// job_ is set from startDoc to endDoc or abortDoc and null otherwise; startPage, draw and endDoc
// refuse to work without it. A drawing is accepted once startDoc and then startPage have run.
class RecordingDevice : public CellDevice {
 public:
  explicit RecordingDevice(const DeviceRequest& r) : CellDevice(kPrinterFont, kPrinterDpi) {
    Paper p = paperFromDevMode(r.mode);
    // The page is fixed when the context is made; startDoc copies these sizes into each job. The
    // millimetres are rounded from tenths: 2159 gives 216.
    width_ = tenthMmToPixels(p.width, kPrinterDpi);
    height_ = tenthMmToPixels(p.height, kPrinterDpi);
    widthMm_ = (p.width + 5) / 10;
    heightMm_ = (p.height + 5) / 10;
    device_ = r.device;
    port_ = r.port;
  }
  bool isPrinter() const override { return true; }
  int caps(int index) const override {
    switch (index) {
      case TECHNOLOGY: return DT_RASPRINTER;
      case HORZSIZE: return widthMm_;
      case VERTSIZE: return heightMm_;
      case HORZRES: case PHYSICALWIDTH: return width_;
      case VERTRES: case PHYSICALHEIGHT: return height_;
      case LOGPIXELSX: case LOGPIXELSY: case ASPECTX: case ASPECTY: return kPrinterDpi;
      // The diagonal of 300 by 300: 300 times the square root of 2 is 424.26.
      case ASPECTXY: return 424;
      case BITSPIXEL: case PLANES: return 1;
      case NUMCOLORS: return 2;
      case NUMPENS: case NUMBRUSHES: return 2;
      case NUMFONTS: return 1;
      case DRIVERVERSION: return 0x0300;
      default: return 0;
    }
  }
  bool startDoc(const std::string& name) override {
    job_ = std::make_shared<RecordedJob>();
    job_->name = name;
    job_->device = device_;
    job_->port = port_;
    job_->pageWidth = width_;
    job_->pageHeight = height_;
    // Listed at the start and not at the end, so open and aborted jobs can be seen as well. One
    // context can record several documents, each as a job of its own.
    jobs().push_back(job_);
    return true;
  }
  bool startPage() override {
    if (!job_) return false;
    job_->pages.emplace_back();
    return true;
  }
  bool endDoc() override {
    if (!job_) return false;
    job_->ended = true;
    // Letting go of the job refuses further pages and drawing; the list in jobs() keeps the
    // recording.
    job_.reset();
    return true;
  }
  // The pages recorded so far stay in the job, and ended remains false. Without an open job
  // nothing happens.
  void abortDoc() override {
    if (job_) job_->aborted = true;
    job_.reset();
  }
  bool draw(const Item& item) override {
    // The check for pages matters because back() on an empty vector is undefined; drawing between
    // startDoc and startPage is refused here.
    if (!job_ || job_->pages.empty()) return false;
    job_->pages.back().items.push_back(item);
    return true;
  }

 private:
  int width_ = 0, height_ = 0, widthMm_ = 0, heightMm_ = 0;
  std::string device_, port_;
  std::shared_ptr<RecordedJob> job_;
};

// Holds nothing but the window: items go straight to screens(), so several contexts on one window
// add to the same list, in the order of their calls.
class HeadlessScreen : public CellDevice {
 public:
  explicit HeadlessScreen(HWND w) : CellDevice(kScreenFont, kScreenDpi), window_(w) {}
  bool isPrinter() const override { return false; }
  int caps(int index) const override {
    switch (index) {
      case TECHNOLOGY: return DT_RASDISPLAY;
      // Pixels to millimetres at 25.4 mm per inch, in whole numbers and rounded half up: (1024 *
      // 254 + 480) / 960 = 271. The height gives 203 in the same way.
      case HORZSIZE: return (kScreenWidth * 254 + kScreenDpi * 5) / (kScreenDpi * 10);
      case VERTSIZE: return (kScreenHeight * 254 + kScreenDpi * 5) / (kScreenDpi * 10);
      case HORZRES: return kScreenWidth;
      case VERTRES: return kScreenHeight;
      case LOGPIXELSX: case LOGPIXELSY: case ASPECTX: case ASPECTY: return kScreenDpi;
      // The diagonal of 96 by 96, 135.76, rounded.
      case ASPECTXY: return 136;
      case BITSPIXEL: return 24;
      case PLANES: return 1;
      case NUMCOLORS: return -1;
      case DRIVERVERSION: return 0x0300;
      default: return 0;
    }
  }
  bool draw(const Item& item) override {
    screens()[window_].push_back(item);
    return true;
  }

 private:
  HWND window_;
};

}  // namespace

// Returns copies in drawing order; changing them leaves the page as it is.
std::vector<Item> RecordedPage::texts() const {
  std::vector<Item> r;
  for (const Item& i : items)
    if (i.kind == Item::Kind::Text) r.push_back(i);
  return r;
}

std::vector<Item> RecordedPage::lines() const {
  std::vector<Item> r;
  for (const Item& i : items)
    if (i.kind == Item::Kind::Line) r.push_back(i);
  return r;
}

TEXTMETRIC cellFontMetrics(const LOGFONT& f, int defaultHeight) {
  TEXTMETRIC tm{};
  int h = cellHeight(f, defaultHeight);
  int w = cellWidth(f, h);
  tm.tmHeight = h;
  tm.tmDescent = h / 5;
  // Taken as the remainder, so ascent and descent add up to the height exactly: h = 16 gives
  // descent 3 and ascent 13.
  tm.tmAscent = h - tm.tmDescent;
  tm.tmAveCharWidth = w;
  tm.tmMaxCharWidth = w;
  tm.tmWeight = f.lfWeight == 0 ? FW_NORMAL : f.lfWeight;
  tm.tmItalic = f.lfItalic ? 1 : 0;
  tm.tmUnderlined = f.lfUnderline ? 1 : 0;
  tm.tmStruckOut = f.lfStrikeOut ? 1 : 0;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = '?';
  tm.tmBreakChar = ' ';
  BYTE family = f.lfPitchAndFamily & 0xF0;
  BYTE pitch = f.lfPitchAndFamily & 0x03;
  // Reached for DEFAULT_PITCH and also when both pitch bits are set, so the result names exactly
  // one of the two pitches.
  if (pitch != FIXED_PITCH && pitch != VARIABLE_PITCH)
    pitch = family == FF_MODERN ? FIXED_PITCH : VARIABLE_PITCH;
  tm.tmPitchAndFamily = static_cast<BYTE>(family | pitch);
  tm.tmCharSet = f.lfCharSet == DEFAULT_CHARSET ? BYTE{ANSI_CHARSET} : f.lfCharSet;
  return tm;
}

// Counts bytes, one cell for each. The product is formed in 64 bits and capped at the largest int;
// an empty text has width 0 but the full cell height.
SIZE cellFontExtent(const LOGFONT& f, int defaultHeight, std::string_view text) {
  int h = cellHeight(f, defaultHeight);
  long long cx = static_cast<long long>(cellWidth(f, h)) * static_cast<long long>(text.size());
  return SIZE{static_cast<int>(std::min<long long>(cx, 0x7FFFFFFF)), h};
}

// A snapshot by value: drawing that follows does not change what the caller holds.
std::vector<RecordedJob> recordedJobs() {
  std::vector<RecordedJob> r;
  for (const auto& j : jobs()) r.push_back(*j);
  return r;
}

// A device with an open job keeps that job alive and goes on recording into it, but the job no
// longer appears in the list.
void clearRecordedJobs() { jobs().clear(); }

std::vector<Item> screenItems(HWND w) {
  // Looked up with find, since operator[] would add an entry for a window nobody drew on.
  auto it = screens().find(w);
  return it == screens().end() ? std::vector<Item>{} : it->second;
}

void clearScreenItems() { screens().clear(); }

void beginScreenPaint(HWND w) { screens().erase(w); }

std::unique_ptr<Device> makeRecordingDevice(const DeviceRequest& r) {
  return std::make_unique<RecordingDevice>(r);
}

std::unique_ptr<Device> makeHeadlessScreen(const DeviceRequest& r) {
  return std::make_unique<HeadlessScreen>(r.window);
}

}  // namespace gdi

namespace {

// Searches from the newest job back, so the latest one for the device wins, even if it is still
// open or was aborted. The name must match exactly, including case. The pointer belongs to the
// list: do not keep it across clearRecordedJobs.
const gdi::RecordedJob* letzterJob(LPCSTR device) {
  const std::string name = device != nullptr ? device : "";
  auto& alle = gdi::jobs();
  for (auto it = alle.rbegin(); it != alle.rend(); ++it)
    if ((*it)->device == name) return it->get();
  return nullptr;
}

int scaled(int v, double s) { return static_cast<int>(std::lround(v * s)); }

}  // namespace

// Either pointer may be null. Without a matching job the sizes are set to 0 and the result is 0,
// the same count as for a job that has no page yet.
int RecordedJobPages(LPCSTR device, int* width, int* height) {
  const gdi::RecordedJob* job = letzterJob(device);
  if (width) *width = job ? job->pageWidth : 0;
  if (height) *height = job ? job->pageHeight : 0;
  return job ? static_cast<int>(job->pages.size()) : 0;
}

// Draws one recorded page, counted from 0, into a rectangle at one scale for both directions, from
// the top left corner. A page of 2480 x 3508 in a space of 248 x 400 takes the smaller of 0.1 and
// 0.114, giving a sheet of 248 x 351.
BOOL PlayRecordedPage(HDC dc, LPCSTR device, int page, const RECT* into) {
  const gdi::RecordedJob* job = letzterJob(device);
  if (!job || !into || page < 0 || page >= static_cast<int>(job->pages.size())) return FALSE;
  // At least 1, so a job with an empty page size does not divide by zero.
  const int pw = std::max(1, job->pageWidth), ph = std::max(1, job->pageHeight);
  const double s = std::min(static_cast<double>(into->right - into->left) / pw,
                            static_cast<double>(into->bottom - into->top) / ph);
  // An empty or reversed rectangle ends here, before any state of the context is changed.
  if (s <= 0) return FALSE;
  const int ox = into->left, oy = into->top;
  HGDIOBJ altStift = SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ altPinsel = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  // The sheet itself: white with a black edge. It needs the white brush, so the hollow one is
  // selected only after it; with a filled brush the boxes below would cover what was drawn before
  // them.
  Rectangle(dc, ox, oy, ox + scaled(pw, s), oy + scaled(ph, s));
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  const int altModus = SetBkMode(dc, TRANSPARENT);
  // Item boxes are given by their top left corner, so the text has to be aligned to it whatever
  // the caller had set.
  const UINT altAusr = SetTextAlign(dc, TA_LEFT | TA_TOP);
  for (const gdi::Item& it : job->pages[static_cast<std::size_t>(page)].items) {
    switch (it.kind) {
      case gdi::Item::Kind::Text: {
        // At least 1, because an empty text would otherwise divide by zero in the width below.
        const int n = std::max<int>(1, static_cast<int>(it.text.size()));
        LOGFONT lf = it.font;
        // Height and width come from the recorded box and not from the recorded font, so the text
        // fills its scaled box. A box 300 wide with 10 characters has 30 for each, or 3 at a scale
        // of 0.1. Neither may become 0, which would ask for a default size.
        lf.lfHeight = std::max(1, scaled(it.box.bottom - it.box.top, s));
        lf.lfWidth = std::max(1, scaled((it.box.right - it.box.left) / n, s));
        HFONT f = CreateFontIndirect(&lf);
        HGDIOBJ alt = SelectObject(dc, f);
        const COLORREF farbe = SetTextColor(dc, it.color);
        TextOut(dc, ox + scaled(it.box.left, s), oy + scaled(it.box.top, s), it.text.c_str(),
                static_cast<int>(it.text.size()));
        SetTextColor(dc, farbe);
        // The font must be out of the context before it is deleted.
        SelectObject(dc, alt);
        DeleteObject(f);
        break;
      }
      case gdi::Item::Kind::Line:
        MoveTo(dc, ox + scaled(it.x, s), oy + scaled(it.y, s));
        LineTo(dc, ox + scaled(it.x2, s), oy + scaled(it.y2, s));
        break;
      case gdi::Item::Kind::Rect:
      // A bitmap is shown by its outline alone. Lines and rectangles use the black pen, not the
      // recorded pen and brush.
      case gdi::Item::Kind::Bitmap:
        Rectangle(dc, ox + scaled(it.box.left, s), oy + scaled(it.box.top, s),
                  ox + scaled(it.box.right, s), oy + scaled(it.box.bottom, s));
        break;
    }
  }
  SetTextAlign(dc, altAusr);
  SetBkMode(dc, altModus);
  // The first objects saved are the caller's, so putting them back also removes the hollow brush.
  SelectObject(dc, altStift);
  SelectObject(dc, altPinsel);
  return TRUE;
}
