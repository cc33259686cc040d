// Device contexts, drawing objects, fonts, text and lines: the GDI side of
// the old platform, with the calls the system uses.
//
// A device context draws on a device: the screen (GetDC, BeginPaint), a
// print device (CreateDC with driver, device and port, as the "device"
// entry of win.ini names them) or memory (CreateCompatibleDC). The kinds of
// device are looked up by driver name (platform/gdi/device.h):
//   "DISPLAY"  the screen; headless it records what is drawn per window;
//   "REC"      the recording printer (platform/gdi/recording.h);
//   "PDF"      one PDF file per job, in the folder the port names;
//   any other  the system printer named by the device name.
// The PDF and system-printer devices exist once qvRegisterQtPrintDevices()
// (platform/qt/print) has run; without them CreateDC gives 0.
//
// Handles of device contexts and drawing objects are small numbers below
// 0x8000, issued here; 0 is "no handle". Coordinates are device pixels
// (MM_TEXT), y downwards. Texts are ANSI (code page 1252).
// Everything is called from the program's one thread.
#pragma once
#include "platform/win/wintypes.h"

#include <cstdint>

using COLORREF = DWORD;
inline constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
         (static_cast<COLORREF>(b) << 16);
}
inline constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
inline constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
inline constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

struct SIZE { int cx, cy; };

// ---- fonts ----
inline constexpr int LF_FACESIZE = 32;
struct LOGFONT {
  int lfHeight;        // > 0 cell height, < 0 character height, 0 the device's default size
  int lfWidth;         // average character width, 0 to match the height
  int lfEscapement;
  int lfOrientation;
  int lfWeight;        // 0 = normal (400)
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];  // empty: the device's default family for pitch and family
};

// tmPitchAndFamily holds the pitch as LOGFONT does (FIXED_PITCH, VARIABLE_PITCH) in its
// low bits and the family in its high four bits, so a font built from another font's
// metrics keeps that font's pitch.
struct TEXTMETRIC {
  int tmHeight;
  int tmAscent;
  int tmDescent;
  int tmInternalLeading;
  int tmExternalLeading;
  int tmAveCharWidth;
  int tmMaxCharWidth;
  int tmWeight;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  int tmOverhang;
  int tmDigitizedAspectX;
  int tmDigitizedAspectY;
};

enum : int {
  FW_DONTCARE = 0, FW_THIN = 100, FW_EXTRALIGHT = 200, FW_LIGHT = 300, FW_NORMAL = 400,
  FW_MEDIUM = 500, FW_SEMIBOLD = 600, FW_BOLD = 700, FW_EXTRABOLD = 800, FW_HEAVY = 900,
};
enum : BYTE { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, OEM_CHARSET = 255 };
enum : BYTE { OUT_DEFAULT_PRECIS = 0, CLIP_DEFAULT_PRECIS = 0 };
enum : BYTE { DEFAULT_QUALITY = 0, DRAFT_QUALITY = 1, PROOF_QUALITY = 2 };
enum : BYTE {
  DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2,
  FF_DONTCARE = 0x00, FF_ROMAN = 0x10, FF_SWISS = 0x20, FF_MODERN = 0x30, FF_SCRIPT = 0x40,
  FF_DECORATIVE = 0x50,
};

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                 BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR face);
HFONT CreateFontIndirect(const LOGFONT* lf);

// ---- pens, brushes, bitmaps ----
enum : int {
  PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
  PS_INSIDEFRAME = 6,
};
struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;  // x is the width in pixels; 0 and 1 draw one pixel
  COLORREF lopnColor;
};
enum : UINT { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1 };
struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  int lbHatch;
};
struct BITMAP {
  int bmType;
  int bmWidth;
  int bmHeight;
  int bmWidthBytes;
  BYTE bmPlanes;
  BYTE bmBitsPixel;
  void* bmBits;
};

HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);

enum : int {
  WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4,
  NULL_BRUSH = 5, HOLLOW_BRUSH = 5, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8,
  OEM_FIXED_FONT = 10, ANSI_FIXED_FONT = 11, ANSI_VAR_FONT = 12, SYSTEM_FONT = 13,
  DEVICE_DEFAULT_FONT = 14, SYSTEM_FIXED_FONT = 16,
};
HGDIOBJ GetStockObject(int index);

// Selects a font, pen, brush or (into a memory context) a bitmap; returns the object it
// replaces, 0 on failure.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj);
// Deleting a stock object, or an object that is selected into a context or that a
// window still uses, does nothing: the object stays valid. Stock objects give TRUE,
// objects in use FALSE.
BOOL DeleteObject(HGDIOBJ obj);
// Copies the object's LOGFONT, LOGPEN, LOGBRUSH or BITMAP; returns the bytes copied.
int GetObject(HGDIOBJ obj, int size, void* out);

// ---- device contexts ----
// DEVMODE of the device-mode call; CreateDC honours orientation and paper size.
inline constexpr int CCHDEVICENAME = 32;
struct DEVMODE {
  char dmDeviceName[CCHDEVICENAME];
  UINT16 dmSpecVersion;
  UINT16 dmDriverVersion;
  UINT16 dmSize;
  UINT16 dmDriverExtra;
  DWORD dmFields;
  INT16 dmOrientation;
  INT16 dmPaperSize;
  INT16 dmPaperLength;  // tenths of a millimetre
  INT16 dmPaperWidth;   // tenths of a millimetre
  INT16 dmScale;
  INT16 dmCopies;
  INT16 dmDefaultSource;
  INT16 dmPrintQuality;
  INT16 dmColor;
  INT16 dmDuplex;
};
enum : DWORD {
  DM_ORIENTATION = 0x0001, DM_PAPERSIZE = 0x0002, DM_PAPERLENGTH = 0x0004,
  DM_PAPERWIDTH = 0x0008, DM_SCALE = 0x0010, DM_COPIES = 0x0100,
};
enum : INT16 { DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2 };
enum : INT16 {
  DMPAPER_LETTER = 1, DMPAPER_LEGAL = 5, DMPAPER_A3 = 8, DMPAPER_A4 = 9, DMPAPER_A4SMALL = 10,
  DMPAPER_A5 = 11, DMPAPER_USER = 256,
};

// 0 when the driver is unknown, or the device cannot be opened.
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODE* init);
// A memory context with the metrics of dc (of the screen when dc is 0).
HDC CreateCompatibleDC(HDC dc);
// A job still open on a print context is ended with what was printed.
BOOL DeleteDC(HDC dc);
// A screen context for a window (0: the whole screen); ReleaseDC gives 1 when dc was one.
HDC GetDC(HWND w);
int ReleaseDC(HWND w, HDC dc);

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[16];
};
HDC BeginPaint(HWND w, PAINTSTRUCT* ps);
BOOL EndPaint(HWND w, const PAINTSTRUCT* ps);

enum : int {
  DRIVERVERSION = 0, TECHNOLOGY = 2, HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10,
  BITSPIXEL = 12, PLANES = 14, NUMBRUSHES = 16, NUMPENS = 18, NUMFONTS = 22, NUMCOLORS = 24,
  RASTERCAPS = 38, ASPECTX = 40, ASPECTY = 42, ASPECTXY = 44, LOGPIXELSX = 88, LOGPIXELSY = 90,
  PHYSICALWIDTH = 110, PHYSICALHEIGHT = 111, PHYSICALOFFSETX = 112, PHYSICALOFFSETY = 113,
};
enum : int { DT_PLOTTER = 0, DT_RASDISPLAY = 1, DT_RASPRINTER = 2 };
int GetDeviceCaps(HDC dc, int index);

enum : int { MM_TEXT = 1 };
// Only MM_TEXT: any other mode gives 0 and changes nothing.
int SetMapMode(HDC dc, int mode);

// ---- text ----
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
int SetBkMode(HDC dc, int mode);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF SetTextColor(HDC dc, COLORREF color);

// Reference point of TextOut: left, right or centre; top, bottom or baseline. Text is
// always drawn at the point given (no TA_UPDATECP).
enum : UINT {
  TA_NOUPDATECP = 0, TA_LEFT = 0, TA_TOP = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8,
  TA_BASELINE = 24,
};
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* tm);
// Width in the low word, height in the high word; 0 on failure.
DWORD GetTextExtent(HDC dc, LPCSTR text, int count);
BOOL GetTextExtentPoint(HDC dc, LPCSTR text, int count, SIZE* size);
int GetTextFace(HDC dc, int size, LPSTR face);

// ---- lines and shapes ----
// The previous position, x in the low word and y in the high word.
DWORD MoveTo(HDC dc, int x, int y);
BOOL LineTo(HDC dc, int x, int y);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);

enum : DWORD { SRCCOPY = 0x00CC0020u, SRCPAINT = 0x00EE0086u, SRCAND = 0x008800C6u,
               NOTSRCCOPY = 0x00330008u, BLACKNESS = 0x00000042u, WHITENESS = 0x00FF0062u };
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy,
                int sWidth, int sHeight, DWORD rop);

// ---- print jobs ----
enum : int {
  NEWFRAME = 1, ABORTDOC = 2, QUERYESCSUPPORT = 8, STARTDOC = 10, ENDDOC = 11,
  GETPHYSPAGESIZE = 12, GETPRINTINGOFFSET = 13,
};
enum : int { SP_ERROR = -1, SP_APPABORT = -2, SP_USERABORT = -3, SP_OUTOFDISK = -4,
             SP_OUTOFMEMORY = -5 };
// STARTDOC: in = the job name, count its length. NEWFRAME ends the page. ENDDOC ends
// the job, with the page begun last when anything was drawn on it. ABORTDOC drops the
// job. GETPHYSPAGESIZE and GETPRINTINGOFFSET: out = POINT. QUERYESCSUPPORT: in = the
// code as int. Positive on success, SP_ERROR (or another SP_ code) on failure, 0 for a
// code the context does not support. QUERYESCSUPPORT takes a 16-bit code when count is 2.
int Escape(HDC dc, int escape, int count, LPCSTR in, void* out);

// ---- print preview ----
// The last job recorded on a recording printer context whose device name (the
// second argument of CreateDC) is `device`: its page count and page size in pixels
// (0 when there is none), and one of its pages drawn on another context, scaled
// into `into` with its aspect kept (top left), on a white sheet with a black frame.
int RecordedJobPages(LPCSTR device, int* width, int* height);
BOOL PlayRecordedPage(HDC dc, LPCSTR device, int page, const RECT* into);

// ---- the window model's side ----
// The window model tells which objects its windows use (WM_SETFONT) and the client
// rectangle of a window; both are optional.
struct GdiWindowHooks {
  bool (*objectInUse)(HGDIOBJ obj) = nullptr;
  bool (*clientRect)(HWND w, RECT* r) = nullptr;
};
void gdiSetWindowHooks(const GdiWindowHooks& hooks);

// A bitmap object for a bitmap resource of the given size; hostImage names an image file
// that a device able to show pictures draws (may be empty). For the resource loader.
HBITMAP gdiCreateBitmap(LPCSTR name, int width, int height, LPCSTR hostImage);
