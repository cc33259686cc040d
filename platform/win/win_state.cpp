// The state of windows: shown, enabled, focus, texts, dialog items,
// positions and sizes, system metrics, cursors, icons and bitmaps.
#include "platform/win/win_internal.h"

#include "platform/gdi/gdi.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace qvwin;

// Returns whether the window was shown before, not whether the call worked. The shown flag and
// WS_VISIBLE are changed together and must stay in step.
BOOL ShowWindow(HWND h, int cmd) {
  Window* w = find(h);
  if (!w) return FALSE;
  BOOL was = w->shown ? TRUE : FALSE;
  bool top = w->kind == Kind::Window || w->kind == Kind::Dialog;
  bool show = cmd != SW_HIDE;
  if (w->shown != show) {
    w->shown = show;
    if (show) w->style |= WS_VISIBLE;
    else w->style &= ~WS_VISIBLE;
    notify(h, Change::Shown);
  }
  if (top && show) {
    // Kept to find out whether the command really changed the rectangle. Maximizing a window that
    // already fills the screen sends no WM_SIZE.
    RECT before = w->rect;
    if (cmd == SW_SHOWMAXIMIZED) {
      // Maximized and minimized exclude each other, so setting one bit clears the other.
      w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
      w->rect = RECT{0, 0, S().screenW, S().screenH};
    } else if (cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED) {
      w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
    } else if (cmd == SW_RESTORE || cmd == SW_SHOWNORMAL) {
      w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    }
    if (std::memcmp(&before, &w->rect, sizeof before) != 0) {
      notify(h, Change::Geometry);
      RECT c;
      GetClientRect(h, &c);
      SendMessage(h, WM_SIZE, cmd == SW_SHOWMAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED,
                  MAKELONG(static_cast<WORD>(c.right), static_cast<WORD>(c.bottom)));
    }
    // The WM_SIZE handler may have destroyed the window, so the old pointer is not used again. A
    // shown window is marked for repainting even if its size stayed the same.
    if (Window* again = find(h); again && again->kind == Kind::Window) again->invalid = true;
  }
  return was;
}

// Paints at once by sending WM_PAINT directly, without waiting for the loop to run out of other
// messages.
BOOL UpdateWindow(HWND h) {
  Window* w = find(h);
  if (!w) return FALSE;
  if (w->invalid && w->shown && w->kind == Kind::Window) {
    SendMessage(h, WM_PAINT, 0, 0);
    if (Window* again = find(h)) again->invalid = false;
  }
  return TRUE;
}

// The rectangle and the erase flag are ignored: the window is marked as a whole. Painting itself
// comes later, through UpdateWindow or the message loop.
BOOL InvalidateRect(HWND h, const RECT*, BOOL) {
  Window* w = find(h);
  if (!w) return FALSE;
  w->invalid = true;
  notify(h, Change::Invalidated);
  return TRUE;
}

BOOL ValidateRect(HWND h, const RECT*) {
  Window* w = find(h);
  if (!w) return FALSE;
  w->invalid = false;
  return TRUE;
}

// Returns whether the window was disabled before. WM_ENABLE goes out only on a real change, after
// the flag and WS_DISABLED have both been set.
BOOL EnableWindow(HWND h, BOOL enable) {
  Window* w = find(h);
  if (!w) return FALSE;
  BOOL wasDisabled = w->enabled ? FALSE : TRUE;
  bool on = enable != FALSE;
  if (w->enabled != on) {
    w->enabled = on;
    if (on) w->style &= ~WS_DISABLED;
    else w->style |= WS_DISABLED;
    notify(h, Change::Enabled);
    SendMessage(h, WM_ENABLE, on ? TRUE : FALSE, 0);
  }
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND h) {
  Window* w = find(h);
  return w && w->enabled ? TRUE : FALSE;
}

// A window counts as visible only if it and its whole chain of parents are shown; owners are not
// looked at.
BOOL IsWindowVisible(HWND h) {
  for (Window* w = find(h); w; w = find(w->parent))
    if (!w->shown) return FALSE;
  // The loop also ends at once for an unknown handle, and this lookup tells that case apart.
  return find(h) ? TRUE : FALSE;
}

// Returns the previous focus. A handle of 0 takes the focus away from the old window and gives it
// to none; an unknown handle changes nothing and returns 0.
HWND SetFocus(HWND h) {
  State& s = S();
  HWND old = s.focus;
  if (h && !find(h)) return 0;
  if (h == old) return old;
  // Set before the messages go out, so GetFocus already gives the new window while WM_KILLFOCUS is
  // handled.
  s.focus = h;
  if (find(old)) {
    SendMessage(old, WM_KILLFOCUS, h, 0);
    notify(old, Change::Focus);
  }
  // The WM_KILLFOCUS handler may have destroyed the new window or moved the focus elsewhere; then
  // WM_SETFOCUS must not follow.
  if (find(h) && s.focus == h) {
    SendMessage(h, WM_SETFOCUS, old, 0);
    notify(h, Change::Focus);
  }
  return old;
}

HWND GetFocus() { return S().focus; }

HWND GetParent(HWND h) {
  Window* w = find(h);
  if (!w) return 0;
  // A window without a parent reports its owner, which is 0 if it has none.
  return w->parent ? w->parent : w->owner;
}

// Searches direct children in the order they were made, so the first one wins if two share an id.
HWND GetDlgItem(HWND dlg, int id) {
  Window* d = find(dlg);
  if (!d) return 0;
  for (HWND c : d->children) {
    Window* w = find(c);
    if (w && w->id == id) return c;
  }
  return 0;
}

int GetDlgCtrlID(HWND h) {
  Window* w = find(h);
  return w ? w->id : 0;
}

int GetClassName(HWND h, LPSTR buf, int size) {
  Window* w = find(h);
  if (!w) {
    copyOut("", buf, size);
    return 0;
  }
  return copyOut(w->className, buf, size);
}

// Goes through WM_SETTEXT so that the window's own procedure or control can react to the new text.
// A null text is sent as an empty one.
BOOL SetWindowText(HWND h, LPCSTR text) {
  if (!find(h)) return FALSE;
  SendMessage(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
  return TRUE;
}

int GetWindowText(HWND h, LPSTR buf, int size) {
  if (!find(h)) {
    // Leaves the caller with a terminated empty string even when the window does not exist.
    copyOut("", buf, size);
    return 0;
  }
  return static_cast<int>(SendMessage(h, WM_GETTEXT, size, reinterpret_cast<LPARAM>(buf)));
}

int GetWindowTextLength(HWND h) { return static_cast<int>(SendMessage(h, WM_GETTEXTLENGTH, 0, 0)); }

BOOL SetDlgItemText(HWND dlg, int id, LPCSTR text) { return SetWindowText(GetDlgItem(dlg, id), text); }

UINT GetDlgItemText(HWND dlg, int id, LPSTR buf, int size) {
  return static_cast<UINT>(GetWindowText(GetDlgItem(dlg, id), buf, size));
}

BOOL SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned) {
  // The same bits are written in two ways: 0xFFFFFFFF becomes "-1" when signed and "4294967295"
  // when not.
  std::string t = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
  return SetDlgItemText(dlg, id, t.c_str());
}

// Reads the item's text as a decimal number, with blanks allowed around it. Signed, " -5 " gives
// 0xFFFFFFFB; "12x" gives 0. As 0 is also a valid number, only ok tells a failure from a real
// zero.
UINT GetDlgItemInt(HWND dlg, int id, BOOL* ok, BOOL isSigned) {
  // Set to failure first, so the early returns below need not touch it.
  if (ok) *ok = FALSE;
  HWND h = GetDlgItem(dlg, id);
  if (!h) return 0;
  char buf[64];
  GetWindowText(h, buf, sizeof buf);
  const char* p = buf;
  while (*p == ' ') ++p;
  bool neg = false;
  if (isSigned && *p == '-') {
    neg = true;
    ++p;
  }
  if (*p < '0' || *p > '9') return 0;
  unsigned long long v = 0;
  while (*p >= '0' && *p <= '9') {
    v = v * 10 + static_cast<unsigned>(*p - '0');
    // Tested after each digit, so the 64-bit value cannot overflow however many digits follow.
    if (v > 0xFFFFFFFFull) return 0;
    ++p;
  }
  while (*p == ' ') ++p;
  if (*p) return 0;
  if (isSigned) {
    if (!neg && v > 0x7FFFFFFFull) return 0;
    // The negative side reaches one further than the positive: -2147483648 is accepted, while
    // 2147483648 without a sign is not.
    if (neg && v > 0x80000000ull) return 0;
    if (ok) *ok = TRUE;
    // Negated in 64 bits, because 2147483648 does not fit an int before the sign is applied.
    long long sv = neg ? -static_cast<long long>(v) : static_cast<long long>(v);
    return static_cast<UINT>(static_cast<int>(sv));
  }
  if (ok) *ok = TRUE;
  return static_cast<UINT>(v);
}

LRESULT SendDlgItemMessage(HWND dlg, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND h = GetDlgItem(dlg, id);
  return h ? SendMessage(h, msg, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dlg, int id, UINT check) {
  HWND h = GetDlgItem(dlg, id);
  if (!h) return FALSE;
  SendMessage(h, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dlg, int id) {
  HWND h = GetDlgItem(dlg, id);
  return h ? static_cast<UINT>(SendMessage(h, BM_GETCHECK, 0, 0)) : 0;
}

// Checks one button and clears the others in a single pass. Ids without a control are skipped, and
// if check lies outside the range, the whole group ends up unchecked.
BOOL CheckRadioButton(HWND dlg, int first, int last, int check) {
  if (!find(dlg)) return FALSE;
  for (int id = first; id <= last; ++id)
    if (HWND h = GetDlgItem(dlg, id)) SendMessage(h, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}

// The result starts at 0,0, so right and bottom are the width and height. With insets of 4 on both
// sides, a window 100 wide gives 92; a window smaller than its frame gives 0, not a negative size.
BOOL GetClientRect(HWND h, RECT* r) {
  Window* w = find(h);
  if (!w || !r) return FALSE;
  RECT in = frameInsets(h);
  int cw = w->rect.right - w->rect.left - in.left - in.right;
  int ch = w->rect.bottom - w->rect.top - in.top - in.bottom;
  *r = RECT{0, 0, std::max(0, cw), std::max(0, ch)};
  return TRUE;
}

BOOL GetWindowRect(HWND h, RECT* r) {
  Window* w = find(h);
  if (!w || !r) return FALSE;
  int x = w->rect.left, y = w->rect.top;
  // A child's rectangle is relative to the client area of its parent, so the parent's origin is
  // added. Without a parent it is already in screen coordinates.
  if (w->parent) {
    int px, py;
    clientOrigin(find(w->parent), px, py);
    x += px;
    y += py;
  }
  *r = RECT{x, y, x + (w->rect.right - w->rect.left), y + (w->rect.bottom - w->rect.top)};
  return TRUE;
}

BOOL ClientToScreen(HWND h, POINT* p) {
  Window* w = find(h);
  if (!w || !p) return FALSE;
  int x, y;
  clientOrigin(w, x, y);
  p->x += x;
  p->y += y;
  return TRUE;
}

// Stores the new rectangle, treating negative sizes as 0, and sends WM_MOVE and WM_SIZE to windows
// and dialogs for what really changed.
BOOL MoveWindow(HWND h, int x, int y, int width, int height, BOOL) {
  Window* w = find(h);
  if (!w) return FALSE;
  RECT old = w->rect;
  w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
  // For a combo box with a drop-down list, the height asked for includes the list. It is kept in
  // dropHeight, and the rectangle covers just the closed field.
  if (w->kind == Kind::ComboBox && w->comboType() != CBS_SIMPLE) {
    w->dropHeight = std::max(0, height);
    w->rect.bottom = w->rect.top + editHeight();
  }
  // With no change there is no notice, message or repaint.
  if (std::memcmp(&old, &w->rect, sizeof old) == 0) return TRUE;
  notify(h, Change::Geometry);
  if (w->kind == Kind::Window) w->invalid = true;
  updateVisibleRows(w);
  bool sized = (old.right - old.left) != (w->rect.right - w->rect.left) ||
               (old.bottom - old.top) != (w->rect.bottom - w->rect.top);
  bool moved = old.left != w->rect.left || old.top != w->rect.top;
  if (w->kind == Kind::Window || w->kind == Kind::Dialog) {
    if (moved) SendMessage(h, WM_MOVE, 0, MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
    // The WM_MOVE handler may have destroyed the window.
    if (sized && find(h)) {
      RECT c;
      GetClientRect(h, &c);
      SendMessage(h, WM_SIZE, SIZE_RESTORED, MAKELONG(static_cast<WORD>(c.right), static_cast<WORD>(c.bottom)));
    }
  }
  return TRUE;
}

BOOL SetWindowPos(HWND h, HWND, int x, int y, int cx, int cy, UINT flags) {
  Window* w = find(h);
  if (!w) return FALSE;
  if (flags & SWP_NOMOVE) {
    x = w->rect.left;
    y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    cx = w->rect.right - w->rect.left;
    // MoveWindow takes this height as the dropped one. Passing the height of the closed field
    // would shrink the list each time the box is merely moved.
    cy = (w->kind == Kind::ComboBox && w->comboType() != CBS_SIMPLE) ? w->dropHeight
                                                                       : w->rect.bottom - w->rect.top;
  }
  return MoveWindow(h, x, y, cx, cy, TRUE);
}

LONG GetDialogBaseUnits() {
  // The horizontal unit is in the low word, the vertical one in the high word.
  return static_cast<LONG>(MAKELONG(static_cast<WORD>(S().baseX), static_cast<WORD>(S().baseY)));
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: return S().screenW;
    case SM_CYSCREEN: return S().screenH;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CYMENU: return 20;
    default: return 0;
  }
}

BOOL MessageBeep(UINT) { return TRUE; }

HCURSOR SetCursor(HCURSOR c) {
  HCURSOR old = S().cursor;
  S().cursor = c;
  // The cursor belongs to no window, so the notice carries handle 0.
  if (old != c) notify(0, Change::Cursor);
  return old;
}

// Cursors are kept by name, and loading one again returns the same handle. The two stock cursors
// are known by their constants; other numeric names are refused.
HCURSOR LoadCursor(HINSTANCE, LPCSTR name) {
  std::string n;
  if (name == IDC_WAIT) n = "wait";
  else if (name == IDC_ARROW) n = "arrow";
  else if (name && !IS_INTRESOURCE(name)) n = name;
  else return 0;
  for (auto& [h, cn] : S().cursors)
    if (cn == n) return h;
  HANDLE h = newHandle();
  S().cursors[h] = n;
  return h;
}

HICON LoadIcon(HINSTANCE inst, LPCSTR name) {
  std::string n;
  // The stock icon is taken only without an instance; with one, the name is looked up among the
  // program's pictures.
  if (!inst && name == IDI_APPLICATION) {
    n = "application";
  } else {
    const qvres::Picture* p = qvFindPicture(inst, name);
    if (!p) return 0;
    n = p->name;
  }
  for (auto& [h, in] : S().icons)
    if (in == n) return h;
  HANDLE h = newHandle();
  S().icons[h] = n;
  return h;
}

HBITMAP LoadBitmap(HINSTANCE inst, LPCSTR name) {
  const qvres::Picture* p = qvFindPicture(inst, name);
  if (!p) return 0;
  // A picture that does not state its size, or states 0, is taken as 320 by 200.
  int w = p->width > 0 ? p->width : 320, h = p->height > 0 ? p->height : 200;
  return gdiCreateBitmap(p->name.c_str(), w, h, p->file.empty() ? nullptr : p->file.c_str());
}
