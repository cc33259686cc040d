// The printer of win.ini, the end of a page and of a job, and the fonts that
// the prints and the fixed-pitch lists are drawn with.
#include "tool/qv_tool.h"

#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"
#include "platform/win/win.h"

#include <cmath>
#include <string>

namespace {

constexpr int kDeviceLen = 80;  // the "device" entry is read up to 80 characters

std::string trimmed(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  std::size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// The device entry "name,driver,port": its parts in that order, blanks around them
// dropped. A missing part is empty.
void splitDevice(const std::string& entry, std::string& device, std::string& driver,
                 std::string& port) {
  std::string parts[3];
  std::size_t start = 0;
  for (int i = 0; i < 3 && start <= entry.size(); ++i) {
    std::size_t comma = entry.find(',', start);
    std::size_t end = comma == std::string::npos ? entry.size() : comma;
    parts[i] = trimmed(entry.substr(start, end - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  device = parts[0];
  driver = parts[1];
  port = parts[2];
}

int scaled(int value, double factor) {
  return static_cast<int>(std::floor(value * factor + 0.5));
}

}  // namespace

HDC initDrucker1(HWND w) {
  char entry[kDeviceLen + 1] = {};
  GetProfileString("windows", "device", ",,,", entry, sizeof entry);
  std::string device, driver, port;
  splitDevice(entry, device, driver, port);
  if (device.empty() || driver.empty() || port.empty()) return 0;
  return CreateDC(driver.c_str(), device.c_str(), port.c_str(), nullptr);
}

void druckSeiteEnde1(HWND w, HDC printer) {
  if (!printer) return;  // no printer: the caller has reported it
  bool pageOk = Escape(printer, NEWFRAME, 0, nullptr, nullptr) > 0;
  bool jobOk = Escape(printer, ENDDOC, 0, nullptr, nullptr) > 0;
  // A job that did not come out must not pass for printed.
  if (!pageOk || !jobOk)
    MessageBox(w, "Der Druckauftrag konnte nicht abgeschlossen werden.", "Fehler",
               MB_OK | MB_ICONSTOP);
}

void beendenDruck1(HWND w, HDC printer) {
  if (!printer) return;
  ReleaseDC(w, printer);
  DeleteDC(printer);
}

HFONT fontFixedErstellen1(HWND w, HDC dc, int controlId, const double* factor) {
  double f = factor ? *factor : 1.0;
  HFONT controlFont =
      static_cast<HFONT>(SendMessage(GetDlgItem(w, controlId), WM_GETFONT, 0, 0));
  if (!controlFont) controlFont = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  // The font selected before goes; a stock font or one a window still uses stays.
  HGDIOBJ before = SelectObject(dc, controlFont);
  if (before) DeleteObject(before);
  TEXTMETRIC tm{};
  if (!GetTextMetrics(dc, &tm)) return 0;
  int height = f > 0 ? scaled(tm.tmHeight, f) : tm.tmHeight;
  return CreateFont(height, 0, 0, 0, tm.tmWeight, tm.tmItalic, tm.tmUnderlined, tm.tmStruckOut,
                    tm.tmCharSet, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                    static_cast<BYTE>((tm.tmPitchAndFamily & 0xF0) | FIXED_PITCH), nullptr);
}

HFONT fontGroesserErstellen1(HWND w, HDC dc, const double* factor) {
  double f = factor ? *factor : 1.0;
  TEXTMETRIC tm{};
  if (!GetTextMetrics(dc, &tm)) return 0;
  return CreateFont(scaled(tm.tmHeight, f), scaled(tm.tmAveCharWidth, f), 0, 0, tm.tmWeight,
                    tm.tmItalic, tm.tmUnderlined, tm.tmStruckOut, tm.tmCharSet,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, tm.tmPitchAndFamily,
                    nullptr);
}
