#include "mix/mi_hilfe.h"

#include "tool/qv_tool.h"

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
