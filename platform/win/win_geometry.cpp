// Geometry of the model: dialog base units, the screen, list rows, frames
// and client origins.
#include "platform/win/win_internal.h"

#include "platform/gdi/gdi.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace qvwin {

namespace {

// Rounds to the nearest whole number, halves away from zero: 10 * 1 / 4 gives 3 and -10 * 1 / 4
// gives -3. The product is formed in 64 bits so that it cannot overflow; c must be positive.
int mulDiv(int a, int b, int c) {
  long long p = static_cast<long long>(a) * b;
  return static_cast<int>(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

}  // namespace

void setDialogBaseUnits(int x, int y) {
  // At least 1, because baseY also serves as the row height.
  S().baseX = std::max(1, x);
  S().baseY = std::max(1, y);
}

void setScreenSize(int width, int height) {
  S().screenW = std::max(1, width);
  S().screenH = std::max(1, height);
}

void setFontHeightResolver(FontHeightFn fn) { S().fontHeight = std::move(fn); }

namespace {

int ownRowHeight(const Window* w) {
  // The resolver's answer counts only when positive; without a font, a resolver or a usable height
  // the base unit stands in.
  if (w && w->font && S().fontHeight) {
    int h = S().fontHeight(w->font);
    if (h > 0) return h;
  }
  return S().baseY;
}

}  // namespace

// List boxes of one dialog are read side by side: they share the tallest
// row height among them, whatever font each one has.
int listRowHeight(HWND list) {
  Window* w = find(list);
  int h = ownRowHeight(w);
  if (!w || w->kind != Kind::ListBox) return h;
  // With own heights of 16 and 20, two lists side by side both get 20. Combo boxes neither take
  // part nor are changed.
  if (Window* p = find(w->parent))
    for (HWND c : p->children)
      if (Window* s = find(c); s && s != w && s->kind == Kind::ListBox)
        h = std::max(h, ownRowHeight(s));
  return h;
}

RECT frameInsets(HWND h) {
  RECT r{0, 0, 0, 0};
  Window* w = find(h);
  if (!w) return r;
  if (w->kind != Kind::Window && w->kind != Kind::Dialog) {
    // Edits and list boxes have a one pixel frame even without WS_BORDER.
    int b = (w->style & WS_BORDER) || w->kind == Kind::Edit || w->kind == Kind::ListBox ? 1 : 0;
    return RECT{b, b, b, b};
  }
  int b = 0;
  if (w->style & (WS_THICKFRAME)) b = 4;
  else if ((w->style & DS_MODALFRAME) || (w->style & WS_DLGFRAME)) b = 4;
  else if (w->style & WS_BORDER) b = 1;
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set. A captioned window
  // with a menu gets 4 + 20 + 20 = 44 at the top and 4 at the other sides.
  int cap = (w->style & WS_CAPTION) == WS_CAPTION ? 20 : 0;
  int bar = w->menu ? 20 : 0;
  return RECT{b, b + cap + bar, b, b};
}

// Adds up positions and frames from the outermost window inwards; no window at all stands for the
// screen's origin.
void clientOrigin(Window* w, int& x, int& y) {
  if (!w) {
    x = y = 0;
    return;
  }
  RECT in = frameInsets(w->handle);
  if (w->kind == Kind::Window || w->kind == Kind::Dialog) {
    if (w->parent) {
      int px, py;
      clientOrigin(find(w->parent), px, py);
      x = px + w->rect.left + in.left;
      y = py + w->rect.top + in.top;
    } else {
      x = w->rect.left + in.left;
      y = w->rect.top + in.top;
    }
    return;
  }
  int px, py;
  // A control's rect is relative to its parent's client area, so the parent's origin is worked out
  // first.
  clientOrigin(find(w->parent), px, py);
  x = px + w->rect.left + in.left;
  y = py + w->rect.top + in.top;
}

int editHeight() { return mulDiv(12, S().baseY, 8); }

// Rows a list shows at once, from its height and row height.
void updateVisibleRows(Window* w) {
  if (!w || !w->isList()) return;
  // Keeps the division below from meeting zero.
  int rowH = std::max(1, listRowHeight(w->handle));
  int h = w->rect.bottom - w->rect.top;
  if (w->kind == Kind::ComboBox) {
    // The rect of a simple combo holds edit and list together; the other types keep the height of
    // the opened list in dropHeight.
    if (w->comboType() == CBS_SIMPLE) h -= editHeight();
    else h = w->dropHeight - editHeight();
  } else {
    RECT in = frameInsets(w->handle);
    h -= in.top + in.bottom;
  }
  // Only whole rows count: a bordered list 100 high with rows of 16 shows 98 / 16 = 6.
  w->visibleRows = std::max(1, h / rowH);
  int maxTop = std::max(0, static_cast<int>(w->items.size()) - w->visibleRows);
  // Keeps the last page full: 10 items at 6 rows allow a top row of 4 at most. listChanging must
  // run before top changes, as it notes what the list showed until then.
  if (w->top > maxTop) {
    listChanging(w);
    w->top = maxTop;
    notify(w->handle, Change::TopRow);
  }
}

// Four horizontal units make one baseX, eight vertical ones one baseY: at baseX 8, 50 units are
// 100 pixels.
int dluToPixelsX(int v) { return mulDiv(v, S().baseX, 4); }
int dluToPixelsY(int v) { return mulDiv(v, S().baseY, 8); }

}  // namespace qvwin
