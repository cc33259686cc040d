// The devices behind device contexts. A device measures fonts and draws
// what the context hands it; the context keeps the state (selected objects,
// colours, alignment, current position, the job and its pages).
//
// Devices are looked up by driver name, without regard to case. "DISPLAY"
// and "REC" are built in; a registration replaces them. The empty name is
// the device for any driver without a registration of its own.
#pragma once
#include "platform/gdi/gdi.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace gdi {

// One drawing operation as the device receives it.
struct Item {
  enum class Kind { Text, Line, Rect, Bitmap };
  Kind kind = Kind::Text;
  // Text: the reference point and alignment passed to TextOut, and the cell box it
  // resolves to (left, top, right = left + width, bottom = top + height).
  // Line: from (x, y) to (x2, y2). Rect and Bitmap: the destination in box.
  int x = 0, y = 0, x2 = 0, y2 = 0;
  UINT align = TA_LEFT | TA_TOP;
  RECT box{};
  std::string text;  // ANSI
  LOGFONT font{};
  COLORREF color = 0;
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  LOGPEN pen{};
  LOGBRUSH brush{};
  // Bitmap: its resource name, host image file, source rectangle and raster operation.
  std::string bitmap;
  std::string bitmapImage;
  RECT src{};
  DWORD rop = SRCCOPY;
  int ascent = 0;  // Text: the font's ascent on this device
};

class Device {
 public:
  virtual ~Device() = default;
  // Printers take jobs (STARTDOC ...); the screen and memory do not.
  virtual bool isPrinter() const = 0;
  virtual int caps(int index) const = 0;
  virtual TEXTMETRIC metrics(const LOGFONT& font) = 0;
  virtual SIZE extent(const LOGFONT& font, std::string_view text) = 0;
  // The face a font is drawn with (ANSI).
  virtual std::string face(const LOGFONT& font) = 0;
  // Job and pages; the context calls startPage before the first drawing of a page and
  // endPage at NEWFRAME and at the end of a job whose last page was begun.
  virtual bool startDoc(const std::string& name) { return false; }
  virtual bool startPage() { return true; }
  virtual bool endPage() { return true; }
  virtual bool endDoc() { return false; }
  virtual void abortDoc() {}
  virtual bool draw(const Item& item) = 0;
};

struct DeviceRequest {
  std::string driver;
  std::string device;
  std::string port;
  const DEVMODE* mode = nullptr;
  HWND window = 0;  // screen contexts: the window drawn on (0: the whole screen)
};

// Returns the device, or null when it cannot be opened (CreateDC then gives 0).
using DeviceFactory = std::function<std::unique_ptr<Device>(const DeviceRequest&)>;
void registerDevice(const std::string& driver, DeviceFactory factory);

// Paper in tenths of a millimetre as a device mode asks for it (A4 portrait when it
// names none): letter, legal, A3, A4, A5 and user sizes, turned for landscape.
struct Paper {
  int width = 2100;
  int height = 2970;
};
Paper paperFromDevMode(const DEVMODE* mode);
// Pixels of a length in tenths of a millimetre at dpi, rounded to the nearest.
int tenthMmToPixels(int tenthMm, int dpi);

// The family a font without a face name is drawn with: fixed pitch or FF_MODERN give
// the fixed-pitch family, FF_ROMAN the serif one, everything else the sans-serif one.
enum class DefaultFamily { Sans, Serif, Mono };
DefaultFamily defaultFamily(const LOGFONT& font);

}  // namespace gdi
