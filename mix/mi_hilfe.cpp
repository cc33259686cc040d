#include "mix/mi_hilfe.h"

#include "tool/qv_tool.h"

#include <charconv>
#include <cmath>

std::string zeilenText(HWND dlg, int id, int row) {
  LRESULT n = SendDlgItemMessage(dlg, id, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
  if (n < 0) return {};
  std::string t(static_cast<std::size_t>(n) + 1, '\0');
  SendDlgItemMessage(dlg, id, LB_GETTEXT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(t.data()));
  return std::string(t.c_str());
}

int anzahl(HWND dlg, int id) {
  return static_cast<int>(SendDlgItemMessage(dlg, id, LB_GETCOUNT, 0, 0));
}

std::string zahl(double v, int breite, int stellen) {
  char t[128];
  const int w = stellen > 0 ? breite - stellen - 1 : breite;
  DoubleToText1(t, &v, w > 0 ? w : 1, stellen, sizeof t);
  return t;
}

bool zahlLesen(const char* text, double& wert) {
  std::string t(text);
  std::size_t komma = t.find(',');
  if (komma != std::string::npos) t[komma] = '.';
  std::size_t a = t.find_first_not_of(" \t");
  std::size_t e = t.find_last_not_of(" \t");
  if (a == std::string::npos) return false;
  t = t.substr(a, e - a + 1);
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  double v = 0;
  auto [rest, fehler] = std::from_chars(t.data(), t.data() + t.size(), v,
                                        std::chars_format::fixed);
  if (fehler != std::errc() || rest != t.data() + t.size() || !std::isfinite(v)) return false;
  wert = v;
  return true;
}
