// Device contexts and drawing objects: one table of handles for both, the
// state of each context, and the device registry.
#include "platform/gdi/gdi.h"

#include "platform/gdi/device.h"
#include "platform/gdi/recording.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

namespace gdi {
std::unique_ptr<Device> makeRecordingDevice(const DeviceRequest& r);
std::unique_ptr<Device> makeHeadlessScreen(const DeviceRequest& r);
void beginScreenPaint(HWND w);
}  // namespace gdi

namespace {

using gdi::Device;
using gdi::DeviceFactory;
using gdi::Item;

// One handle type covers objects and contexts alike, so each function taking a handle checks the
// kind: object calls refuse Dc, context calls refuse the rest.
enum class Kind { Font, Pen, Brush, Bitmap, Dc };

// A bitmap has no pixels here, just the names a device needs to find a picture, and the size that
// GetObject reports.
struct BitmapData {
  std::string name;
  std::string image;
  int width = 0;
  int height = 0;
};

// The drawing state behind one HDC. It holds its font, pen, brush and bitmap as handles, not
// pointers, so each use looks them up in the table again.
struct Dc {
  enum class Type { Screen, Print, Memory };
  Type type = Type::Screen;
  HWND window = 0;
  bool fromGetDC = false;
  bool painting = false;
  // Shared because a memory context made from another context uses the same device; either of the
  // two may be deleted first.
  std::shared_ptr<Device> device;
  HFONT font = 0;
  HPEN pen = 0;
  HBRUSH brush = 0;
  HBITMAP bitmap = 0;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  UINT align = TA_LEFT | TA_TOP;
  POINT pos{0, 0};
  // inDoc is set between STARTDOC and ENDDOC or ABORTDOC. pageOpen can be true only while inDoc
  // is, and lags behind it until something is drawn or NEWFRAME comes.
  bool inDoc = false;
  bool pageOpen = false;
};

// One slot of the handle table. The field that matches kind carries the data and the others stay
// at their defaults. The unique_ptr makes an entry movable but not copyable.
struct Entry {
  Kind kind = Kind::Font;
  bool stock = false;
  LOGFONT font{};
  LOGPEN pen{};
  LOGBRUSH brush{};
  BitmapData bitmap;
  std::unique_ptr<Dc> dc;
};

// Handles stay below 0x8000: the dispatchers carry them in 16-bit arguments.
constexpr HANDLE kMaxHandle = 0x7FFF;

struct State {
  // A std::map keeps its nodes in place, so an Entry pointer stays valid while other handles are
  // issued or erased, until its own entry goes.
  std::map<HANDLE, Entry> table;
  HANDLE next = 1;
  HGDIOBJ stock[17] = {};
  GdiWindowHooks hooks;
  std::map<std::string, DeviceFactory> devices;

  State();
  HANDLE issue(Entry e) {
    HANDLE h = 0;
    // Fresh numbers come first, so a deleted handle is not given out again until the counter has
    // passed 0x7FFF. From then on next stays at 0x8000 and each call searches for the lowest free
    // number.
    if (next <= kMaxHandle) {
      h = next++;
    } else {
      for (HANDLE c = 1; c <= kMaxHandle; ++c) {
        if (!table.count(c)) {
          h = c;
          break;
        }
      }
      // With all 32767 numbers taken the result is 0, and the entry passed in is destroyed on
      // return, along with any context it owns.
      if (!h) return 0;
    }
    table.emplace(h, std::move(e));
    return h;
  }
};

std::string upper(const char* s) {
  std::string r = s ? s : "";
  // toupper is undefined for negative values, which a plain char above 127 may have, hence the
  // cast through unsigned char.
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

Entry fontEntry(int height, int width, int weight, BYTE charSet, BYTE pitchAndFamily) {
  Entry e;
  e.kind = Kind::Font;
  e.font.lfHeight = height;
  e.font.lfWidth = width;
  e.font.lfWeight = weight;
  e.font.lfCharSet = charSet;
  e.font.lfPitchAndFamily = pitchAndFamily;
  return e;
}

Entry penEntry(UINT style, int width, COLORREF color) {
  Entry e;
  e.kind = Kind::Pen;
  e.pen.lopnStyle = style;
  e.pen.lopnWidth = {width, 0};
  e.pen.lopnColor = color;
  return e;
}

Entry brushEntry(UINT style, COLORREF color) {
  Entry e;
  e.kind = Kind::Brush;
  e.brush.lbStyle = style;
  e.brush.lbColor = color;
  return e;
}

// Runs inside the first call of state(), so it must use the members directly: calling state() from
// here would re-enter the static's initialisation.
State::State() {
  auto add = [&](int index, Entry e) {
    e.stock = true;
    // The handle differs from the index: WHITE_BRUSH, index 0, gets handle 1, and
    // SYSTEM_FIXED_FONT, index 16, gets 15. Indexes 9 and 15 are not filled and stay 0, "no
    // handle".
    stock[index] = issue(std::move(e));
  };
  add(WHITE_BRUSH, brushEntry(BS_SOLID, RGB(255, 255, 255)));
  add(LTGRAY_BRUSH, brushEntry(BS_SOLID, RGB(192, 192, 192)));
  add(GRAY_BRUSH, brushEntry(BS_SOLID, RGB(128, 128, 128)));
  add(DKGRAY_BRUSH, brushEntry(BS_SOLID, RGB(64, 64, 64)));
  add(BLACK_BRUSH, brushEntry(BS_SOLID, RGB(0, 0, 0)));
  add(NULL_BRUSH, brushEntry(BS_NULL, 0));
  add(WHITE_PEN, penEntry(PS_SOLID, 1, RGB(255, 255, 255)));
  add(BLACK_PEN, penEntry(PS_SOLID, 1, RGB(0, 0, 0)));
  add(NULL_PEN, penEntry(PS_NULL, 0, 0));
  add(OEM_FIXED_FONT, fontEntry(0, 0, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN));
  add(ANSI_FIXED_FONT, fontEntry(0, 0, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN));
  add(ANSI_VAR_FONT, fontEntry(0, 0, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS));
  add(SYSTEM_FONT, fontEntry(0, 0, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS));
  add(DEVICE_DEFAULT_FONT, fontEntry(0, 0, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN));
  add(SYSTEM_FIXED_FONT, fontEntry(0, 0, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN));
  devices["DISPLAY"] = gdi::makeHeadlessScreen;
  devices["REC"] = gdi::makeRecordingDevice;
}

// Never destroyed: contexts left open at the end of the program must not outlive
// the toolkits their devices draw with.
State& state() {
  static State* s = new State;
  return *s;
}

Entry* entry(HANDLE h) {
  auto& t = state().table;
  auto it = t.find(h);
  return it == t.end() ? nullptr : &it->second;
}

// Gives null both for an unknown handle and for one of another kind, so callers need a single
// test.
Entry* object(HGDIOBJ h, Kind k) {
  Entry* e = entry(h);
  return e && e->kind == k ? e : nullptr;
}

Dc* dcOf(HDC h) {
  Entry* e = entry(h);
  return e && e->kind == Kind::Dc ? e->dc.get() : nullptr;
}

// Falls back to the system font when the handle no longer names a font. The second lookup can be
// dereferenced unchecked because DeleteObject leaves stock entries in the table.
const LOGFONT& fontOf(const Dc& dc) {
  if (Entry* e = object(dc.font, Kind::Font)) return e->font;
  return object(state().stock[SYSTEM_FONT], Kind::Font)->font;
}

// The caller must set type and device first: type decides the starting font here, and the drawing
// and metrics calls use the device without a null check.
HDC issueDc(std::unique_ptr<Dc> dc) {
  State& s = state();
  dc->font = s.stock[dc->type == Dc::Type::Print ? DEVICE_DEFAULT_FONT : SYSTEM_FONT];
  dc->pen = s.stock[BLACK_PEN];
  dc->brush = s.stock[WHITE_BRUSH];
  Entry e;
  e.kind = Kind::Dc;
  e.dc = std::move(dc);
  return s.issue(std::move(e));
}

std::unique_ptr<Device> openDevice(const gdi::DeviceRequest& r) {
  auto& devices = state().devices;
  // Names are folded to upper case here and in registerDevice, so "rec" and "REC" find the same
  // factory. A name without an entry is tried once more under one fixed fallback key.
  auto it = devices.find(upper(r.driver.c_str()));
  if (it == devices.end()) it = devices.find("");
  if (it == devices.end() || !it->second) return nullptr;
  return it->second(r);
}

// Shared by GetDC and BeginPaint. The two flags record which of them made the context, so that
// ReleaseDC and EndPaint each close just their own kind.
HDC screenDc(HWND w, bool fromGetDC, bool painting) {
  gdi::DeviceRequest r;
  r.driver = "DISPLAY";
  r.window = w;
  std::unique_ptr<Device> device = openDevice(r);
  if (!device) return 0;
  auto dc = std::make_unique<Dc>();
  dc->type = Dc::Type::Screen;
  dc->window = w;
  dc->fromGetDC = fromGetDC;
  dc->painting = painting;
  dc->device = std::move(device);
  return issueDc(std::move(dc));
}

// Contexts keep no use counts on objects, so this walks the whole table and compares the four
// handles of each context. DeleteObject relies on it to keep selected handles valid.
bool isSelected(HGDIOBJ h) {
  for (auto& [handle, e] : state().table) {
    if (e.kind != Kind::Dc) continue;
    const Dc& dc = *e.dc;
    if (dc.font == h || dc.pen == h || dc.brush == h || dc.bitmap == h) return true;
  }
  return false;
}

// A printer draws only inside a job; the page is begun on its first drawing.
bool readyToDraw(Dc& dc) {
  if (dc.type != Dc::Type::Print) return true;
  if (!dc.inDoc) return false;
  if (!dc.pageOpen) {
    // If the page can't be started pageOpen stays false, so the next drawing tries again.
    if (!dc.device->startPage()) return false;
    dc.pageOpen = true;
  }
  return true;
}

// All drawing calls pass through here, which makes it the one place that skips memory contexts and
// opens printer pages. Success on a memory context means that nothing was sent to the device.
bool drawItem(Dc& dc, const Item& item) {
  if (dc.type == Dc::Type::Memory) return true;  // memory has no pixels here
  if (!readyToDraw(dc)) return false;
  return dc.device->draw(item);
}

LOGPEN penOf(const Dc& dc) {
  if (Entry* e = object(dc.pen, Kind::Pen)) return e->pen;
  // A zeroed LOGPEN is a PS_SOLID pen of width 0 in black.
  return {};
}

LOGBRUSH brushOf(const Dc& dc) {
  if (Entry* e = object(dc.brush, Kind::Brush)) return e->brush;
  return {};
}

// Ends an open job with what was printed.
bool endJob(Dc& dc) {
  bool ok = true;
  if (dc.pageOpen) ok = dc.device->endPage();
  dc.pageOpen = false;
  // endDoc is called even after endPage has failed, so the device can still close its job. Both
  // results count towards the return value.
  bool done = dc.device->endDoc();
  dc.inDoc = false;
  return ok && done;
}

// A negative count means text up to its terminator. Otherwise count is taken as given, without
// looking for a terminator, so the buffer must hold that many bytes.
std::string_view textView(LPCSTR text, int count) {
  if (!text) return {};
  if (count < 0) return std::string_view(text);
  return std::string_view(text, static_cast<std::size_t>(count));
}

WORD clampWord(int v) { return static_cast<WORD>(std::clamp(v, 0, 0xFFFF)); }

}  // namespace

// ---- registry and helpers ----
namespace gdi {

// Registering a name again replaces its factory, the built-in ones included. Contexts already open
// keep the device they have.
void registerDevice(const std::string& driver, DeviceFactory factory) {
  state().devices[upper(driver.c_str())] = std::move(factory);
}

// The order matters: a named size comes first, explicit length and width then override it, and
// landscape swaps the result last. A4 in landscape goes from 2100 x 2970 to 2970 x 2100.
Paper paperFromDevMode(const DEVMODE* mode) {
  Paper p;
  if (!mode) return p;
  if (mode->dmFields & DM_PAPERSIZE) {
    switch (mode->dmPaperSize) {
      case DMPAPER_LETTER: p = {2159, 2794}; break;
      case DMPAPER_LEGAL: p = {2159, 3556}; break;
      case DMPAPER_A3: p = {2970, 4200}; break;
      case DMPAPER_A4:
      case DMPAPER_A4SMALL: p = {2100, 2970}; break;
      case DMPAPER_A5: p = {1480, 2100}; break;
      // An unknown size code keeps the default of Paper, which the explicit dimensions below can
      // still replace.
      default: break;
    }
  }
  if ((mode->dmFields & DM_PAPERLENGTH) && mode->dmPaperLength > 0) p.height = mode->dmPaperLength;
  if ((mode->dmFields & DM_PAPERWIDTH) && mode->dmPaperWidth > 0) p.width = mode->dmPaperWidth;
  if ((mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_LANDSCAPE)
    std::swap(p.width, p.height);
  return p;
}

int tenthMmToPixels(int tenthMm, int dpi) {
  // An inch is 254 tenths of a millimetre; scaling by 10 lets 1270, half of 2540, round to the
  // nearest pixel. 2100 at 300 dpi gives 6301270 / 2540 = 2480. The product is formed in long long
  // so that it can't overflow an int. The rounding suits values from 0 up.
  return static_cast<int>((static_cast<long long>(tenthMm) * dpi * 10 + 1270) / 2540);
}

DefaultFamily defaultFamily(const LOGFONT& font) {
  BYTE pitch = font.lfPitchAndFamily & 0x0F;
  BYTE family = font.lfPitchAndFamily & 0xF0;
  // Fixed pitch wins over the family: FIXED_PITCH with FF_ROMAN gives Mono, not Serif.
  if ((pitch & 0x03) == FIXED_PITCH || family == FF_MODERN) return DefaultFamily::Mono;
  if (family == FF_ROMAN) return DefaultFamily::Serif;
  return DefaultFamily::Sans;
}

}  // namespace gdi

void gdiSetWindowHooks(const GdiWindowHooks& hooks) { state().hooks = hooks; }

HBITMAP gdiCreateBitmap(LPCSTR name, int width, int height, LPCSTR hostImage) {
  Entry e;
  e.kind = Kind::Bitmap;
  e.bitmap.name = name ? name : "";
  e.bitmap.image = hostImage ? hostImage : "";
  e.bitmap.width = std::max(width, 0);
  e.bitmap.height = std::max(height, 0);
  return state().issue(std::move(e));
}

// ---- objects ----
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                 BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR face) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  lf.lfStrikeOut = strikeOut;
  lf.lfCharSet = charSet;
  lf.lfOutPrecision = outPrecision;
  lf.lfClipPrecision = clipPrecision;
  lf.lfQuality = quality;
  lf.lfPitchAndFamily = pitchAndFamily;
  if (face) {
    // At most 31 characters are copied into the zeroed field, which leaves a terminator in place.
    std::size_t n = strnlen(face, LF_FACESIZE - 1);
    std::memcpy(lf.lfFaceName, face, n);
  }
  return CreateFontIndirect(&lf);
}

HFONT CreateFontIndirect(const LOGFONT* lf) {
  if (!lf) return 0;
  Entry e;
  e.kind = Kind::Font;
  e.font = *lf;
  // Only the face name counts, not what follows its end.
  std::size_t n = strnlen(lf->lfFaceName, LF_FACESIZE - 1);
  // At least one byte is cleared, since n is at most 31, so the stored name is terminated even if
  // the caller's was not.
  std::memset(e.font.lfFaceName + n, 0, LF_FACESIZE - n);
  return state().issue(std::move(e));
}

HPEN CreatePen(int style, int width, COLORREF color) {
  // An unknown style becomes a solid pen rather than a failure, and a negative width becomes 0.
  if (style < PS_SOLID || style > PS_INSIDEFRAME) style = PS_SOLID;
  return state().issue(penEntry(static_cast<UINT>(style), std::max(width, 0), color));
}

HBRUSH CreateSolidBrush(COLORREF color) { return state().issue(brushEntry(BS_SOLID, color)); }

HGDIOBJ GetStockObject(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(state().stock))) return 0;
  return state().stock[index];
}

HGDIOBJ SelectObject(HDC h, HGDIOBJ obj) {
  Dc* dc = dcOf(h);
  Entry* e = entry(obj);
  if (!dc || !e) return 0;
  HGDIOBJ prev = 0;
  switch (e->kind) {
    case Kind::Font: prev = dc->font; dc->font = obj; break;
    case Kind::Pen: prev = dc->pen; dc->pen = obj; break;
    case Kind::Brush: prev = dc->brush; dc->brush = obj; break;
    case Kind::Bitmap:
      // Leaves before anything changes, so a refused bitmap doesn't disturb the context.
      if (dc->type != Dc::Type::Memory) return 0;
      prev = dc->bitmap;
      dc->bitmap = obj;
      break;
    case Kind::Dc: return 0;
  }
  return prev;
}

BOOL DeleteObject(HGDIOBJ obj) {
  Entry* e = entry(obj);
  if (!e || e->kind == Kind::Dc) return FALSE;
  // Must come before the in-use tests: a stock object counts as deleted with TRUE even while it is
  // selected.
  if (e->stock) return TRUE;
  if (isSelected(obj)) return FALSE;
  const GdiWindowHooks& hooks = state().hooks;
  if (hooks.objectInUse && hooks.objectInUse(obj)) return FALSE;
  state().table.erase(obj);
  return TRUE;
}

int GetObject(HGDIOBJ obj, int size, void* out) {
  Entry* e = entry(obj);
  if (!e || e->kind == Kind::Dc || size < 0) return 0;
  auto copy = [&](const void* src, std::size_t n) {
    // A null out asks for the full size of the structure. With a buffer the copy is cut to size
    // bytes, so a caller may read just the leading fields.
    if (!out) return static_cast<int>(n);
    n = std::min(n, static_cast<std::size_t>(size));
    std::memcpy(out, src, n);
    return static_cast<int>(n);
  };
  switch (e->kind) {
    case Kind::Font: return copy(&e->font, sizeof(LOGFONT));
    case Kind::Pen: return copy(&e->pen, sizeof(LOGPEN));
    case Kind::Brush: return copy(&e->brush, sizeof(LOGBRUSH));
    case Kind::Bitmap: {
      BITMAP bm{};
      bm.bmWidth = e->bitmap.width;
      bm.bmHeight = e->bitmap.height;
      // Rows are 24 bits per pixel, rounded up to whole 16-bit words: width 1 gives (24 + 15) / 16
      // = 2 words, or 4 bytes, and width 10 gives 15 words, or 30 bytes.
      bm.bmWidthBytes = ((e->bitmap.width * 24 + 15) / 16) * 2;
      bm.bmPlanes = 1;
      bm.bmBitsPixel = 24;
      return copy(&bm, sizeof(BITMAP));
    }
    case Kind::Dc: break;
  }
  return 0;
}

// ---- contexts ----
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODE* init) {
  if (!driver || !*driver) return 0;
  gdi::DeviceRequest r;
  r.driver = driver;
  r.device = device ? device : "";
  r.port = port ? port : "";
  r.mode = init;
  std::unique_ptr<Device> dev = openDevice(r);
  if (!dev) return 0;
  auto dc = std::make_unique<Dc>();
  // The device itself says whether it prints, not the driver name. That decides if drawing needs a
  // job and if Escape does anything.
  dc->type = dev->isPrinter() ? Dc::Type::Print : Dc::Type::Screen;
  dc->device = std::move(dev);
  return issueDc(std::move(dc));
}

HDC CreateCompatibleDC(HDC h) {
  std::shared_ptr<Device> device;
  if (h) {
    Dc* base = dcOf(h);
    if (!base) return 0;
    device = base->device;
  } else {
    gdi::DeviceRequest r;
    r.driver = "DISPLAY";
    device = openDevice(r);
    if (!device) return 0;
  }
  auto dc = std::make_unique<Dc>();
  dc->type = Dc::Type::Memory;
  dc->device = std::move(device);
  return issueDc(std::move(dc));
}

BOOL DeleteDC(HDC h) {
  Dc* dc = dcOf(h);
  if (!dc) return FALSE;
  // The job has to end before the erase, which destroys the state endJob works on and drops this
  // context's hold on the device.
  if (dc->inDoc) endJob(*dc);
  state().table.erase(h);
  return TRUE;
}

HDC GetDC(HWND w) { return screenDc(w, true, false); }

int ReleaseDC(HWND w, HDC h) {
  Dc* dc = dcOf(h);
  // The window must be the one given to GetDC. A context from BeginPaint or CreateDC is refused
  // and stays open.
  if (!dc || !dc->fromGetDC || dc->window != w) return 0;
  state().table.erase(h);
  return 1;
}

HDC BeginPaint(HWND w, PAINTSTRUCT* ps) {
  if (!ps) return 0;
  *ps = PAINTSTRUCT{};
  gdi::beginScreenPaint(w);
  HDC h = screenDc(w, false, true);
  ps->hdc = h;
  const GdiWindowHooks& hooks = state().hooks;
  // Without the hook rcPaint stays all zero from the reset above. The hook's result is not looked
  // at.
  if (hooks.clientRect) hooks.clientRect(w, &ps->rcPaint);
  return h;
}

BOOL EndPaint(HWND w, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  // The context is found through ps->hdc, so the caller must keep the structure unchanged between
  // BeginPaint and EndPaint.
  Dc* dc = dcOf(ps->hdc);
  if (!dc || !dc->painting || dc->window != w) return FALSE;
  state().table.erase(ps->hdc);
  return TRUE;
}

int GetDeviceCaps(HDC h, int index) {
  Dc* dc = dcOf(h);
  return dc ? dc->device->caps(index) : 0;
}

int SetMapMode(HDC h, int mode) {
  Dc* dc = dcOf(h);
  if (!dc || mode != MM_TEXT) return 0;
  return MM_TEXT;
}

// ---- text ----
int SetBkMode(HDC h, int mode) {
  Dc* dc = dcOf(h);
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(dc->bkMode, mode);
}

COLORREF SetBkColor(HDC h, COLORREF color) {
  Dc* dc = dcOf(h);
  // The failure value has its top bit set, which no colour built by RGB() has, so it can't be
  // mistaken for a previous colour.
  return dc ? std::exchange(dc->bkColor, color) : 0x80000000u;
}

COLORREF SetTextColor(HDC h, COLORREF color) {
  Dc* dc = dcOf(h);
  return dc ? std::exchange(dc->textColor, color) : 0x80000000u;
}

UINT SetTextAlign(HDC h, UINT align) {
  Dc* dc = dcOf(h);
  // The mask keeps the bits of 6 and 24, the horizontal and vertical choices, and drops the rest.
  return dc ? std::exchange(dc->align, align & (TA_CENTER | TA_BASELINE)) : 0;
}

UINT GetTextAlign(HDC h) {
  Dc* dc = dcOf(h);
  return dc ? dc->align : 0;
}

BOOL TextOut(HDC h, int x, int y, LPCSTR text, int count) {
  Dc* dc = dcOf(h);
  if (!dc || !text) return FALSE;
  std::string_view s = textView(text, count);
  const LOGFONT& lf = fontOf(*dc);
  TEXTMETRIC tm = dc->device->metrics(lf);
  SIZE ext = dc->device->extent(lf, s);
  Item item;
  item.kind = Item::Kind::Text;
  item.x = x;
  item.y = y;
  item.align = dc->align;
  int left = x;
  // TA_CENTER (6) contains the TA_RIGHT bit (2), so the masked value is compared whole instead of
  // testing single bits. Centred text 41 wide at x = 100 starts at 100 - 20 = 80.
  switch (dc->align & TA_CENTER) {
    case TA_RIGHT: left = x - ext.cx; break;
    case TA_CENTER: left = x - ext.cx / 2; break;
    default: break;
  }
  int top = y;
  // TA_BASELINE (24) contains TA_BOTTOM (8) in the same way. With y = 50 and an ascent of 12,
  // baseline text has its top at 38.
  switch (dc->align & TA_BASELINE) {
    case TA_BOTTOM: top = y - ext.cy; break;
    case TA_BASELINE: top = y - tm.tmAscent; break;
    default: break;
  }
  // The item carries both the reference point with its alignment and the box worked out from them,
  // along with copies of the text, font and colours.
  item.box = {left, top, left + ext.cx, top + ext.cy};
  item.text.assign(s);
  item.font = lf;
  item.color = dc->textColor;
  item.bkColor = dc->bkColor;
  item.bkMode = dc->bkMode;
  item.ascent = tm.tmAscent;
  return drawItem(*dc, item) ? TRUE : FALSE;
}

BOOL GetTextMetrics(HDC h, TEXTMETRIC* tm) {
  Dc* dc = dcOf(h);
  if (!dc || !tm) return FALSE;
  *tm = dc->device->metrics(fontOf(*dc));
  return TRUE;
}

BOOL GetTextExtentPoint(HDC h, LPCSTR text, int count, SIZE* size) {
  Dc* dc = dcOf(h);
  if (!dc || !text || !size) return FALSE;
  *size = dc->device->extent(fontOf(*dc), textView(text, count));
  return TRUE;
}

DWORD GetTextExtent(HDC h, LPCSTR text, int count) {
  SIZE s{};
  if (!GetTextExtentPoint(h, text, count, &s)) return 0;
  // Each part is limited to 16 bits, so a width of 70000 is reported as 65535 instead of wrapping
  // round to 4464.
  return static_cast<DWORD>(MAKELONG(clampWord(s.cx), clampWord(s.cy)));
}

int GetTextFace(HDC h, int size, LPSTR face) {
  Dc* dc = dcOf(h);
  if (!dc || !face || size <= 0) return 0;
  std::string f = dc->device->face(fontOf(*dc));
  // One byte is kept for the terminator, which the result doesn't count: "Courier" with size 5
  // gives "Cour" and returns 4.
  std::size_t n = std::min(f.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(face, f.data(), n);
  face[n] = '\0';
  return static_cast<int>(n);
}

// ---- lines and shapes ----
DWORD MoveTo(HDC h, int x, int y) {
  Dc* dc = dcOf(h);
  if (!dc) return 0;
  POINT prev = std::exchange(dc->pos, POINT{x, y});
  // Here the low 16 bits are kept, not clamped, so a negative coordinate survives as a signed
  // word: (-1, 5) gives 0x0005FFFF.
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(prev.x), static_cast<WORD>(prev.y)));
}

BOOL LineTo(HDC h, int x, int y) {
  Dc* dc = dcOf(h);
  if (!dc) return FALSE;
  Item item;
  item.kind = Item::Kind::Line;
  item.x = dc->pos.x;
  item.y = dc->pos.y;
  item.x2 = x;
  item.y2 = y;
  item.pen = penOf(*dc);
  // The position moves only after a successful draw. A line refused by a printer outside a job
  // leaves the start point where it was.
  if (!drawItem(*dc, item)) return FALSE;
  dc->pos = {x, y};
  return TRUE;
}

BOOL Rectangle(HDC h, int left, int top, int right, int bottom) {
  Dc* dc = dcOf(h);
  if (!dc) return FALSE;
  Item item;
  item.kind = Item::Kind::Rect;
  // Corners may come in any order: (50, 10, 20, 40) becomes left 20, top 10, right 50, bottom 40.
  item.box = {std::min(left, right), std::min(top, bottom), std::max(left, right),
              std::max(top, bottom)};
  item.pen = penOf(*dc);
  item.brush = brushOf(*dc);
  return drawItem(*dc, item) ? TRUE : FALSE;
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy,
                int sWidth, int sHeight, DWORD rop) {
  Dc* to = dcOf(dst);
  Dc* from = dcOf(src);
  // The source has to be a memory context with a bitmap selected, because the device is given that
  // bitmap's name and image, not pixels read from a context.
  if (!to || !from || from->type != Dc::Type::Memory) return FALSE;
  Entry* bm = object(from->bitmap, Kind::Bitmap);
  if (!bm) return FALSE;
  Item item;
  item.kind = Item::Kind::Bitmap;
  // Unlike in Rectangle the edges are not sorted, so a negative width or height reaches the device
  // as right < left or bottom < top.
  item.box = {x, y, x + width, y + height};
  item.src = {sx, sy, sx + sWidth, sy + sHeight};
  item.bitmap = bm->bitmap.name;
  item.bitmapImage = bm->bitmap.image;
  item.rop = rop;
  return drawItem(*to, item) ? TRUE : FALSE;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop) {
  return StretchBlt(dst, x, y, width, height, src, sx, sy, width, height, rop);
}

// ---- print jobs ----
int Escape(HDC h, int escape, int count, LPCSTR in, void* out) {
  Dc* dc = dcOf(h);
  if (!dc) return SP_ERROR;
  // 0 means "not supported", which is different from SP_ERROR: screen and memory contexts have no
  // print escapes.
  if (dc->type != Dc::Type::Print) return 0;
  switch (escape) {
    case QUERYESCSUPPORT: {
      if (!in) return 0;
      // The code is a 16-bit int in old callers, an int in new ones.
      int code;
      if (count == static_cast<int>(sizeof(INT16))) {
        INT16 c16;
        // memcpy is used because a char pointer gives no promise of alignment for a wider integer.
        std::memcpy(&c16, in, sizeof c16);
        code = c16;
      } else {
        std::memcpy(&code, in, sizeof code);
      }
      switch (code) {
        // This list repeats the cases of the outer switch; an escape added there has to be added
        // here too, or callers are told it is missing.
        case NEWFRAME: case ABORTDOC: case QUERYESCSUPPORT: case STARTDOC: case ENDDOC:
        case GETPHYSPAGESIZE: case GETPRINTINGOFFSET:
          return 1;
        default:
          return 0;
      }
    }
    case STARTDOC: {
      if (dc->inDoc) return SP_ERROR;
      std::string name;
      if (in) {
        // A count from 0 up is a limit, and a terminator inside it still ends the name: "Report"
        // with count 3 gives "Rep".
        std::size_t n = count < 0 ? std::strlen(in) : strnlen(in, static_cast<std::size_t>(count));
        name.assign(in, n);
      }
      if (!dc->device->startDoc(name)) return SP_ERROR;
      dc->inDoc = true;
      dc->pageOpen = false;
      return 1;
    }
    case NEWFRAME: {
      if (!dc->inDoc) return SP_ERROR;
      // Opens the page if nothing was drawn on it, so a NEWFRAME straight after another yields an
      // empty page. ENDDOC doesn't do this and so adds no blank page at the end.
      if (!readyToDraw(*dc)) return SP_ERROR;
      // Cleared before endPage, so even after a failure the next drawing starts a new page.
      dc->pageOpen = false;
      return dc->device->endPage() ? 1 : SP_ERROR;
    }
    case ENDDOC:
      if (!dc->inDoc) return SP_ERROR;
      return endJob(*dc) ? 1 : SP_ERROR;
    case ABORTDOC:
      if (!dc->inDoc) return SP_ERROR;
      // An open page is not ended first: the device gets abortDoc alone, and both flags are reset
      // whatever it does.
      dc->device->abortDoc();
      dc->inDoc = false;
      dc->pageOpen = false;
      return 1;
    case GETPHYSPAGESIZE:
    case GETPRINTINGOFFSET: {
      if (!out) return SP_ERROR;
      POINT p = escape == GETPHYSPAGESIZE
                    ? POINT{dc->device->caps(PHYSICALWIDTH), dc->device->caps(PHYSICALHEIGHT)}
                    : POINT{dc->device->caps(PHYSICALOFFSETX), dc->device->caps(PHYSICALOFFSETY)};
      // Writes one whole POINT, so out must have room for it; count is not consulted.
      std::memcpy(out, &p, sizeof p);
      return 1;
    }
    default:
      return 0;
  }
}
