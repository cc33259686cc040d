// Windows, handles, messages, the queue and the geometry of the model.
#include "platform/win/win_internal.h"

#include "platform/gdi/gdi.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace qvwin {

namespace {

class HeadlessView : public View {
 public:
  void runModal(HWND dlg) override {
    const Window* d = window(dlg);
    reportFailure("dialog " + (d ? std::to_string(d->templateId) + " \"" + d->text + "\"" : "?") +
                  " opened with no view or scripted user to answer it");
    EndDialog(dlg, -1);
  }
  int messageBox(const BoxEntry& b) override { return defaultBoxAnswer(b.flags); }
  bool waitForInput() override { return false; }
};

HeadlessView& headless() {
  static HeadlessView v;
  return v;
}

int mulDiv(int a, int b, int c) {
  long long p = static_cast<long long>(a) * b;
  return static_cast<int>(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

bool isBuiltinClass(const std::string& u) {
  return u == "BUTTON" || u == "EDIT" || u == "STATIC" || u == "LISTBOX" || u == "COMBOBOX";
}

// A font's row height as the screen measures it.
int screenFontHeight(HFONT font) {
  HDC dc = GetDC(0);
  if (!dc) return 0;
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRIC tm{};
  BOOL ok = old ? GetTextMetrics(dc, &tm) : FALSE;
  if (old) SelectObject(dc, old);
  ReleaseDC(0, dc);
  return ok ? tm.tmHeight : 0;
}

}  // namespace

// Tells gdi which objects windows use and where their client areas are,
// once the first window exists.
void connectGdi() {
  static bool done = false;
  if (done) return;
  done = true;
  GdiWindowHooks hooks;
  hooks.objectInUse = [](HGDIOBJ obj) {
    for (auto& [h, w] : S().windows)
      if (w->font == obj) return true;
    return false;
  };
  hooks.clientRect = [](HWND w, RECT* r) { return GetClientRect(w, r) != FALSE; };
  gdiSetWindowHooks(hooks);
  if (!S().fontHeight) S().fontHeight = screenFontHeight;
}

HFONT defaultControlFont() {
  connectGdi();
  return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

State& S() {
  static State s;
  return s;
}

HANDLE newHandle() {
  State& s = S();
  for (int tries = 0; tries < 32767; ++tries) {
    HANDLE h = s.nextHandle++;
    if (s.nextHandle >= 32768) s.nextHandle = 1;
    if (!s.windows.count(h) && !s.menus.count(h) && !s.accels.count(h) && !s.icons.count(h) &&
        !s.cursors.count(h) && !s.modules.count(h))
      return h;
  }
  reportFailure("no free window handle left");
  return 0;
}

Window* find(HWND h) {
  if (!h) return nullptr;
  auto it = S().windows.find(h);
  return it == S().windows.end() ? nullptr : it->second.get();
}

Menu* findMenu(HMENU m) {
  if (!m) return nullptr;
  auto it = S().menus.find(m);
  return it == S().menus.end() ? nullptr : it->second.get();
}

View& theView() { return S().view ? *S().view : headless(); }

void setView(View* v) { S().view = v; }
View* view() { return &theView(); }
View* installedView() { return S().view; }

void notify(HWND h, Change c, int index) { theView().changed(h, c, index); }

const Window* window(HWND h) { return find(h); }
Window* windowMutable(HWND h) { return find(h); }
const Menu* menu(HMENU m) { return findMenu(m); }

HWND dialogItem(HWND dlg, int id) { return GetDlgItem(dlg, id); }

std::vector<HWND> topLevelWindows() {
  std::vector<HWND> out;
  for (HWND h : S().topOrder)
    if (find(h)) out.push_back(h);
  return out;
}

std::vector<HWND> modalStack() { return S().modal; }
HCURSOR currentCursor() { return S().cursor; }

bool isWaitCursor(HCURSOR c) {
  auto it = S().cursors.find(c);
  return it != S().cursors.end() && it->second == "wait";
}

std::string iconName(HICON icon) {
  auto it = S().icons.find(icon);
  return it == S().icons.end() ? std::string() : it->second;
}

HWND defaultButton(HWND dlg) {
  Window* d = find(dlg);
  if (!d) return 0;
  if (d->defId) {
    HWND b = GetDlgItem(dlg, d->defId);
    if (b) return b;
  }
  for (HWND c : d->children) {
    Window* w = find(c);
    if (w && w->kind == Kind::Button && w->buttonType() == BS_DEFPUSHBUTTON) return c;
  }
  return 0;
}

// ---- failures and logs ----

void setFailureHandler(FailureFn fn) { S().failure = std::move(fn); }

void reportFailure(const std::string& message) {
  std::fprintf(stderr, "window model: %s\n", message.c_str());
  if (S().failure) S().failure(message);
}

const std::vector<BoxEntry>& boxLog() { return S().boxes; }
const std::vector<HelpEntry>& helpLog() { return S().helps; }
const std::vector<ExecEntry>& execLog() { return S().execs; }

void clearLogs() {
  S().boxes.clear();
  S().helps.clear();
  S().execs.clear();
}

std::vector<int> boxButtons(UINT flags) {
  switch (flags & 0x0F) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

int defaultBoxAnswer(UINT flags) {
  std::vector<int> b = boxButtons(flags);
  size_t def = (flags >> 8) & 0x0F;
  return b[std::min(def, b.size() - 1)];
}

// ---- text helpers (code page 1252) ----

char upperChar(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
  if (u == 0x9A || u == 0x9C || u == 0x9E) return static_cast<char>(u - 16);
  if (u == 0xFF) return static_cast<char>(0x9F);
  return c;
}

char lowerChar(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
  if (u == 0x8A || u == 0x8C || u == 0x8E) return static_cast<char>(u + 16);
  if (u == 0x9F) return static_cast<char>(0xFF);
  return c;
}

std::string upper(const std::string& s) {
  std::string r = s;
  for (char& c : r) c = upperChar(c);
  return r;
}

bool equalsNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upperChar(a[i]) != upperChar(b[i])) return false;
  return true;
}

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (upperChar(text[i]) != upperChar(prefix[i])) return false;
  return true;
}

namespace {

// Base letter of a code page 1252 letter ('ä' -> "A", 'ß' -> "SS"), empty
// for other characters.
const char* baseLetters(unsigned char u) {
  static const char* latin[64] = {
      "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
      "D", "N", "O", "O", "O", "O", "O", nullptr, "O", "U", "U", "U", "U", "Y", "TH", "SS",
      "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
      "D", "N", "O", "O", "O", "O", "O", nullptr, "O", "U", "U", "U", "U", "Y", "TH", "Y"};
  if (u >= 0xC0) return latin[u - 0xC0];
  switch (u) {
    case 0x8A: case 0x9A: return "S";
    case 0x8C: case 0x9C: return "OE";
    case 0x8E: case 0x9E: return "Z";
    case 0x9F: return "Y";
    default: return nullptr;
  }
}

// Primary weights: punctuation and blanks by code, then digits, then letters
// by their base letter; secondary: plain before accented; tertiary: lower
// case before upper case.
struct Weights {
  std::vector<int> primary, secondary, tertiary;
};

Weights weigh(const std::string& s) {
  Weights w;
  for (char c : s) {
    auto u = static_cast<unsigned char>(c);
    bool isUpper = (u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE) || u == 0x8A || u == 0x8C ||
                   u == 0x8E || u == 0x9F;
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) {
      w.primary.push_back(1000 + (upperChar(c) - 'A'));
      w.secondary.push_back(0);
      w.tertiary.push_back(isUpper ? 1 : 0);
    } else if (const char* b = baseLetters(u)) {
      for (const char* p = b; *p; ++p) {
        w.primary.push_back(1000 + (*p - 'A'));
        w.secondary.push_back(1 + (u & 0x1F));
        w.tertiary.push_back(isUpper ? 1 : 0);
      }
    } else if (u >= '0' && u <= '9') {
      w.primary.push_back(500 + (u - '0'));
      w.secondary.push_back(0);
      w.tertiary.push_back(0);
    } else {
      w.primary.push_back(u);
      w.secondary.push_back(0);
      w.tertiary.push_back(0);
    }
  }
  return w;
}

int cmpVec(const std::vector<int>& a, const std::vector<int>& b) {
  if (a < b) return -1;
  if (b < a) return 1;
  return 0;
}

}  // namespace

int collate(const std::string& a, const std::string& b) {
  Weights wa = weigh(a), wb = weigh(b);
  if (int c = cmpVec(wa.primary, wb.primary)) return c;
  if (int c = cmpVec(wa.secondary, wb.secondary)) return c;
  if (int c = cmpVec(wa.tertiary, wb.tertiary)) return c;
  return a < b ? -1 : (b < a ? 1 : 0);
}

int copyOut(const std::string& text, char* buf, int size) {
  if (!buf || size <= 0) return 0;
  int n = std::min(static_cast<int>(text.size()), size - 1);
  std::memcpy(buf, text.data(), n);
  buf[n] = 0;
  return n;
}

// ---- depth and painting ----

Depth::Depth() { ++S().depth; }
Depth::~Depth() {
  if (--S().depth == 0) flushPaint();
}

namespace {

// What a repaint of a list shows: selection, top row, selected rows.
std::size_t listState(const Window* w) {
  std::size_t h = static_cast<std::size_t>(w->current + 1) * 1000003u + static_cast<std::size_t>(w->top);
  if (w->multiSelect())
    for (std::size_t i = 0; i < w->items.size(); ++i)
      if (w->items[i].selected) h = h * 31u + i + 1;
  return h;
}

}  // namespace

void listChanging(Window* list) {
  if (!list || !list->parent) return;
  auto& p = S().paintPending;
  for (const PaintNotice& n : p)
    if (n.list == list->handle) return;
  p.push_back(PaintNotice{list->parent, list->handle, listState(list)});
}

void flushPaint() {
  State& s = S();
  if (s.painting) return;
  s.painting = true;
  int delivered = 0;
  while (!s.paintPending.empty()) {
    PaintNotice n = s.paintPending.front();
    s.paintPending.erase(s.paintPending.begin());
    HWND parent = n.parent, list = n.list;
    Window* l = find(list);
    if (!find(parent) || !l) continue;
    if (listState(l) == n.before) continue;  // changed and changed back: nothing to repaint
    if (++delivered > 10000) {
      s.paintPending.clear();
      s.painting = false;
      reportFailure("WM_CTLCOLOR does not settle: the lists keep changing each other");
      return;
    }
    SendMessage(parent, WM_CTLCOLOR, 0, MAKELONG(static_cast<WORD>(list), CTLCOLOR_LISTBOX));
  }
  s.painting = false;
}

// ---- geometry ----

void setDialogBaseUnits(int x, int y) {
  S().baseX = std::max(1, x);
  S().baseY = std::max(1, y);
}

void setScreenSize(int width, int height) {
  S().screenW = std::max(1, width);
  S().screenH = std::max(1, height);
}

void setFontHeightResolver(FontHeightFn fn) { S().fontHeight = std::move(fn); }

int listRowHeight(HWND list) {
  Window* w = find(list);
  if (w && w->font && S().fontHeight) {
    int h = S().fontHeight(w->font);
    if (h > 0) return h;
  }
  return S().baseY;
}

RECT frameInsets(HWND h) {
  RECT r{0, 0, 0, 0};
  Window* w = find(h);
  if (!w) return r;
  if (w->kind != Kind::Window && w->kind != Kind::Dialog) {
    int b = (w->style & WS_BORDER) || w->kind == Kind::Edit || w->kind == Kind::ListBox ? 1 : 0;
    return RECT{b, b, b, b};
  }
  int b = 0;
  if (w->style & (WS_THICKFRAME)) b = 4;
  else if ((w->style & DS_MODALFRAME) || (w->style & WS_DLGFRAME)) b = 4;
  else if (w->style & WS_BORDER) b = 1;
  int cap = (w->style & WS_CAPTION) == WS_CAPTION ? 20 : 0;
  int bar = w->menu ? 20 : 0;
  return RECT{b, b + cap + bar, b, b};
}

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
  clientOrigin(find(w->parent), px, py);
  x = px + w->rect.left + in.left;
  y = py + w->rect.top + in.top;
}

int editHeight() { return mulDiv(12, S().baseY, 8); }

// Rows a list shows at once, from its height and row height.
void updateVisibleRows(Window* w) {
  if (!w || !w->isList()) return;
  int rowH = std::max(1, listRowHeight(w->handle));
  int h = w->rect.bottom - w->rect.top;
  if (w->kind == Kind::ComboBox) {
    if (w->comboType() == CBS_SIMPLE) h -= editHeight();
    else h = w->dropHeight - editHeight();
  } else {
    RECT in = frameInsets(w->handle);
    h -= in.top + in.bottom;
  }
  w->visibleRows = std::max(1, h / rowH);
  int maxTop = std::max(0, static_cast<int>(w->items.size()) - w->visibleRows);
  if (w->top > maxTop) {
    listChanging(w);
    w->top = maxTop;
    notify(w->handle, Change::TopRow);
  }
}

int dluToPixelsX(int v) { return mulDiv(v, S().baseX, 4); }
int dluToPixelsY(int v) { return mulDiv(v, S().baseY, 8); }

}  // namespace qvwin

using namespace qvwin;

// ---- classes and windows ----

BOOL RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName)) return FALSE;
  std::string u = upper(wc->lpszClassName);
  if (S().classes.count(u) || isBuiltinClass(u)) return FALSE;
  S().classes[u] = *wc;
  S().classNames[u] = wc->lpszClassName;
  return TRUE;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
  if (!className || IS_INTRESOURCE(className)) return FALSE;
  std::string u = upper(className);
  for (auto& [h, w] : S().windows)
    if (upper(w->className) == u) return FALSE;  // still in use
  S().classNames.erase(u);
  return S().classes.erase(u) ? TRUE : FALSE;
}

namespace qvwin {

HWND createControl(HWND parent, const std::string& cls, const std::string& text, DWORD style,
                   RECT rect, int id, HINSTANCE inst) {
  Window* p = find(parent);
  if (!p) return 0;
  std::string u = upper(cls);
  auto w = std::make_unique<Window>();
  HWND h = newHandle();
  if (!h) return 0;
  w->handle = h;
  w->parent = parent;
  w->id = id;
  w->style = style | WS_CHILD;
  w->rect = rect;
  w->instance = inst;
  w->enabled = !(style & WS_DISABLED);
  w->shown = (style & WS_VISIBLE) != 0;
  w->font = defaultControlFont();
  if (u == "BUTTON") { w->kind = Kind::Button; w->className = "Button"; }
  else if (u == "EDIT") { w->kind = Kind::Edit; w->className = "Edit"; }
  else if (u == "STATIC") { w->kind = Kind::Static; w->className = "Static"; }
  else if (u == "LISTBOX") { w->kind = Kind::ListBox; w->className = "ListBox"; }
  else { w->kind = Kind::ComboBox; w->className = "ComboBox"; }
  if (w->kind == Kind::Edit) {
    w->readOnly = (style & ES_READONLY) != 0;
    if (style & ES_PASSWORD) w->passwordChar = '*';
    w->text = editFilter(w.get(), text);
  } else if (w->kind == Kind::ComboBox) {
    w->text = w->comboType() == CBS_DROPDOWNLIST ? std::string() : text;
    if (w->comboType() != CBS_SIMPLE) {
      w->dropHeight = rect.bottom - rect.top;
      w->rect.bottom = w->rect.top + editHeight();
    }
  } else if (w->kind != Kind::ListBox) {
    w->text = text;
  }
  Window* raw = w.get();
  S().windows[h] = std::move(w);
  p->children.push_back(h);
  updateVisibleRows(raw);
  return h;
}

}  // namespace qvwin

namespace {

HWND createTop(const WNDCLASS& wc, const std::string& clsName, LPCSTR title, DWORD style, int x,
               int y, int cx, int cy, HWND parent, HMENU menu, HINSTANCE inst, LPVOID param) {
  auto w = std::make_unique<Window>();
  HWND h = newHandle();
  if (!h) return 0;
  State& s = S();
  connectGdi();
  if (x == CW_USEDEFAULT) x = y = 0;
  if (cx == CW_USEDEFAULT) {
    cx = s.screenW * 3 / 4;
    cy = s.screenH * 3 / 4;
  }
  w->handle = h;
  w->kind = Kind::Window;
  w->className = clsName;
  w->text = title ? title : "";
  w->style = style;
  w->enabled = !(style & WS_DISABLED);
  w->rect = RECT{x, y, x + cx, y + cy};
  w->wndProc = wc.lpfnWndProc;
  w->instance = inst;
  w->parent = (style & WS_CHILD) ? parent : 0;
  w->owner = (style & WS_CHILD) ? 0 : parent;
  w->menu = menu;
  if (!menu && wc.lpszMenuName) w->menu = LoadMenu(inst ? inst : wc.hInstance, wc.lpszMenuName);
  s.windows[h] = std::move(w);
  if (Window* p = find(parent); p && (style & WS_CHILD)) p->children.push_back(h);
  else s.topOrder.push_back(h);
  notify(h, Change::Created);

  CREATESTRUCT cs{param, inst, menu, parent, cy, cx, y, x, static_cast<LONG>(style),
                  title, clsName.c_str(), 0};
  if (SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(h);
    return 0;
  }
  if (!find(h)) return 0;
  RECT c;
  GetClientRect(h, &c);
  SendMessage(h, WM_SIZE, SIZE_RESTORED, MAKELONG(static_cast<WORD>(c.right), static_cast<WORD>(c.bottom)));
  if (style & WS_VISIBLE) ShowWindow(h, SW_SHOW);
  return find(h) ? h : 0;
}

}  // namespace

HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int w, int h,
                  HWND parent, HMENU menu, HINSTANCE inst, LPVOID param) {
  if (!className || IS_INTRESOURCE(className)) return 0;
  std::string u = upper(className);
  if (isBuiltinClass(u)) {
    if (!find(parent)) return 0;
    if (x == CW_USEDEFAULT) x = y = 0;
    if (w == CW_USEDEFAULT) w = h = 0;
    HWND c = createControl(parent, u, title ? title : "", style, RECT{x, y, x + w, y + h},
                           static_cast<int>(menu), inst);
    if (c) notify(c, Change::Created);
    return c;
  }
  auto it = S().classes.find(u);
  if (it == S().classes.end()) return 0;
  return createTop(it->second, S().classNames[u], title, style, x, y, w, h, parent, menu, inst,
                   param);
}

BOOL DestroyWindow(HWND h) {
  Window* w = find(h);
  if (!w) return FALSE;
  State& s = S();
  if (w->kind == Kind::Dialog && w->modal && !w->ended) {
    w->ended = true;
    w->result = -1;
    theView().wake();
  }
  SendMessage(h, WM_DESTROY, 0, 0);
  w = find(h);
  if (!w) return TRUE;
  std::vector<HWND> kids = w->children;
  for (HWND c : kids) DestroyWindow(c);
  // Dialogs and windows owned by this one go with it.
  std::vector<HWND> owned;
  for (auto& [oh, ow] : s.windows)
    if (ow->owner == h) owned.push_back(oh);
  for (HWND o : owned) DestroyWindow(o);
  w = find(h);
  if (!w) return TRUE;
  if (Window* p = find(w->parent)) {
    auto& ch = p->children;
    ch.erase(std::remove(ch.begin(), ch.end(), h), ch.end());
  }
  if (w->menu && !(w->style & WS_CHILD)) destroyMenuTree(w->menu);
  if (s.focus == h) s.focus = 0;
  auto& p = s.paintPending;
  p.erase(std::remove_if(p.begin(), p.end(),
                         [h](const PaintNotice& e) { return e.parent == h || e.list == h; }),
          p.end());
  s.topOrder.erase(std::remove(s.topOrder.begin(), s.topOrder.end(), h), s.topOrder.end());
  notify(h, Change::Destroyed);
  s.windows.erase(h);
  return TRUE;
}

BOOL IsWindow(HWND w) { return find(w) ? TRUE : FALSE; }

// ---- messages ----

namespace {

LRESULT defDlgProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = find(h);
  if (!w) return 0;
  switch (msg) {
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(h, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
      }
      PostMessage(h, WM_COMMAND, IDCANCEL, MAKELONG(static_cast<WORD>(cancel), BN_CLICKED));
      return 0;
    }
    case DM_GETDEFID: {
      HWND b = defaultButton(h);
      return b ? MAKELONG(static_cast<WORD>(find(b)->id), DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
      w->defId = static_cast<int>(wParam);
      return TRUE;
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

LRESULT deliver(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = find(h);
  if (!w) return 0;
  switch (w->kind) {
    case Kind::Window:
      return w->wndProc ? w->wndProc(h, msg, wParam, lParam) : DefWindowProc(h, msg, wParam, lParam);
    case Kind::Dialog: {
      DLGPROC proc = w->dlgProc;
      BOOL r = proc ? proc(h, msg, wParam, lParam) : FALSE;
      if (msg == WM_INITDIALOG || msg == WM_CTLCOLOR || r) return r;
      return defDlgProc(h, msg, wParam, lParam);
    }
    default:
      return controlProc(w, msg, wParam, lParam);
  }
}

}  // namespace

LRESULT SendMessage(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!find(h)) return 0;
  Depth d;
  return deliver(h, msg, wParam, lParam);
}

LRESULT DefWindowProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = find(h);
  if (!w) return 0;
  switch (msg) {
    case WM_CLOSE:
      DestroyWindow(h);
      return 0;
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      notify(h, Change::Text);
      return TRUE;
    case WM_GETTEXT:
      return copyOut(w->text, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(h, WM_CLOSE, 0, 0); break;
        case SC_MAXIMIZE: ShowWindow(h, SW_SHOWMAXIMIZED); break;
        case SC_MINIMIZE: ShowWindow(h, SW_MINIMIZE); break;
        case SC_RESTORE: ShowWindow(h, SW_RESTORE); break;
      }
      return 0;
    case WM_PAINT:
      w->invalid = false;
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SETFONT:
      w->font = static_cast<HFONT>(wParam);
      return 0;
    case WM_GETFONT:
      return w->font;
    default:
      return 0;
  }
}

BOOL PostMessage(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (h && !find(h)) return FALSE;
  S().queue.push_back(Queued{MSG{h, msg, wParam, lParam, 0, POINT{0, 0}}, 0});
  theView().wake();
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  S().quitPosted = true;
  S().quitCode = exitCode;
  theView().wake();
}

namespace {

bool isChildOf(HWND c, HWND parent) {
  for (Window* w = find(c); w; w = find(w->parent))
    if (w->handle == parent) return true;
  return false;
}

bool matches(const MSG& m, HWND h, UINT first, UINT last) {
  if (h && !isChildOf(m.hwnd, h)) return false;
  if ((first || last) && (m.message < first || m.message > last)) return false;
  return true;
}

bool take(MSG* out, HWND h, UINT first, UINT last, bool remove) {
  auto& q = S().queue;
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (!matches(it->msg, h, first, last)) continue;
    *out = it->msg;
    if (remove) {
      S().keyMods = it->mods;
      q.erase(it);
    }
    return true;
  }
  return false;
}

// WM_PAINT for an invalid top-level window, when nothing else is queued.
bool takePaint(MSG* out, HWND h, bool remove) {
  for (HWND t : S().topOrder) {
    Window* w = find(t);
    if (!w || !w->invalid || !w->shown || w->kind != Kind::Window) continue;
    if (h && h != t) continue;
    *out = MSG{t, WM_PAINT, 0, 0, 0, POINT{0, 0}};
    if (remove) w->invalid = false;
    return true;
  }
  return false;
}

}  // namespace

BOOL GetMessage(MSG* msg, HWND h, UINT first, UINT last) {
  State& s = S();
  for (;;) {
    if (take(msg, h, first, last, true)) return msg->message != WM_QUIT;
    if (s.quitPosted) {
      s.quitPosted = false;
      *msg = MSG{0, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, 0, POINT{0, 0}};
      return FALSE;
    }
    flushPaint();
    if ((first == 0 && last == 0) || (first <= WM_PAINT && WM_PAINT <= last))
      if (takePaint(msg, h, true)) return TRUE;
    if (!theView().waitForInput() && s.queue.empty() && !s.quitPosted) {
      // Nothing will come any more: the loop ends.
      *msg = MSG{0, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, 0, POINT{0, 0}};
      return FALSE;
    }
  }
}

BOOL PeekMessage(MSG* msg, HWND h, UINT first, UINT last, UINT remove) {
  State& s = S();
  theView().processInput();
  flushPaint();
  bool rm = (remove & PM_REMOVE) != 0;
  if (take(msg, h, first, last, rm)) return TRUE;
  if (s.quitPosted) {
    *msg = MSG{0, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, 0, POINT{0, 0}};
    if (rm) s.quitPosted = false;
    return TRUE;
  }
  if ((first == 0 && last == 0) || (first <= WM_PAINT && WM_PAINT <= last))
    if (takePaint(msg, h, rm)) return TRUE;
  return FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  BYTE mods = S().keyMods;
  UINT vk = static_cast<UINT>(msg->wParam);
  int ch = -1;
  bool ctrl = mods & FCONTROL, shift = mods & FSHIFT;
  if (vk >= 'A' && vk <= 'Z') ch = ctrl ? static_cast<int>(vk & 0x1F) : (shift ? vk : vk + 32);
  else if (vk >= '0' && vk <= '9' && !ctrl) ch = static_cast<int>(vk);
  else if (vk == VK_SPACE || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_BACK || vk == VK_TAB)
    ch = static_cast<int>(vk);
  if (ch < 0) return FALSE;
  UINT m = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  S().queue.push_front(Queued{MSG{msg->hwnd, m, static_cast<WPARAM>(ch), msg->lParam, 0, POINT{0, 0}}, mods});
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg || !msg->hwnd || !find(msg->hwnd)) return 0;
  LRESULT r = SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  if (msg->message == WM_PAINT)
    if (Window* w = find(msg->hwnd)) w->invalid = false;
  return r;
}

namespace qvwin {

void dispatchPending(HWND until) {
  State& s = S();
  for (;;) {
    if (until) {
      Window* d = find(until);
      if (!d || d->ended) return;
    }
    auto it = std::find_if(s.queue.begin(), s.queue.end(),
                           [](const Queued& q) { return q.msg.message != WM_QUIT; });
    if (it == s.queue.end()) return;
    MSG m = it->msg;
    s.keyMods = it->mods;
    s.queue.erase(it);
    DispatchMessage(&m);
    flushPaint();
  }
}

bool hasPending() {
  for (const Queued& q : S().queue)
    if (q.msg.message != WM_QUIT) return true;
  return false;
}

void resetQueue() {
  State& s = S();
  s.queue.clear();
  s.quitPosted = false;
  s.quitCode = 0;
  s.paintPending.clear();
  s.keyMods = 0;
  clearLogs();
}

void resetModel() {
  State& s = S();
  std::vector<HWND> tops;
  for (auto& [h, w] : s.windows)
    if (!find(w->parent)) tops.push_back(h);
  s.modal.clear();
  for (HWND h : tops) {
    if (Window* w = find(h)) {
      w->wndProc = nullptr;  // no program code runs while the model is cleared
      w->dlgProc = nullptr;
    }
  }
  for (HWND h : tops) DestroyWindow(h);
  s.windows.clear();
  s.menus.clear();
  s.accels.clear();
  s.topOrder.clear();
  s.focus = 0;
  s.cursor = 0;
  s.depth = 0;
  s.painting = false;
  resetQueue();
}

}  // namespace qvwin

// ---- state of windows ----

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
    RECT before = w->rect;
    if (cmd == SW_SHOWMAXIMIZED) {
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
    if (Window* again = find(h); again && again->kind == Kind::Window) again->invalid = true;
  }
  return was;
}

BOOL UpdateWindow(HWND h) {
  Window* w = find(h);
  if (!w) return FALSE;
  if (w->invalid && w->shown && w->kind == Kind::Window) {
    SendMessage(h, WM_PAINT, 0, 0);
    if (Window* again = find(h)) again->invalid = false;
  }
  return TRUE;
}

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

BOOL IsWindowVisible(HWND h) {
  for (Window* w = find(h); w; w = find(w->parent))
    if (!w->shown) return FALSE;
  return find(h) ? TRUE : FALSE;
}

HWND SetFocus(HWND h) {
  State& s = S();
  HWND old = s.focus;
  if (h && !find(h)) return 0;
  if (h == old) return old;
  s.focus = h;
  if (find(old)) {
    SendMessage(old, WM_KILLFOCUS, h, 0);
    notify(old, Change::Focus);
  }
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
  return w->parent ? w->parent : w->owner;
}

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

BOOL SetWindowText(HWND h, LPCSTR text) {
  if (!find(h)) return FALSE;
  SendMessage(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
  return TRUE;
}

int GetWindowText(HWND h, LPSTR buf, int size) {
  if (!find(h)) {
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
  std::string t = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
  return SetDlgItemText(dlg, id, t.c_str());
}

UINT GetDlgItemInt(HWND dlg, int id, BOOL* ok, BOOL isSigned) {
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
    if (v > 0xFFFFFFFFull) return 0;
    ++p;
  }
  while (*p == ' ') ++p;
  if (*p) return 0;
  if (isSigned) {
    if (!neg && v > 0x7FFFFFFFull) return 0;
    if (neg && v > 0x80000000ull) return 0;
    if (ok) *ok = TRUE;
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

BOOL CheckRadioButton(HWND dlg, int first, int last, int check) {
  if (!find(dlg)) return FALSE;
  for (int id = first; id <= last; ++id)
    if (HWND h = GetDlgItem(dlg, id)) SendMessage(h, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}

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

BOOL MoveWindow(HWND h, int x, int y, int width, int height, BOOL) {
  Window* w = find(h);
  if (!w) return FALSE;
  RECT old = w->rect;
  w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
  if (w->kind == Kind::ComboBox && w->comboType() != CBS_SIMPLE) {
    w->dropHeight = std::max(0, height);
    w->rect.bottom = w->rect.top + editHeight();
  }
  if (std::memcmp(&old, &w->rect, sizeof old) == 0) return TRUE;
  notify(h, Change::Geometry);
  if (w->kind == Kind::Window) w->invalid = true;
  updateVisibleRows(w);
  bool sized = (old.right - old.left) != (w->rect.right - w->rect.left) ||
               (old.bottom - old.top) != (w->rect.bottom - w->rect.top);
  bool moved = old.left != w->rect.left || old.top != w->rect.top;
  if (w->kind == Kind::Window || w->kind == Kind::Dialog) {
    if (moved) SendMessage(h, WM_MOVE, 0, MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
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
    cy = (w->kind == Kind::ComboBox && w->comboType() != CBS_SIMPLE) ? w->dropHeight
                                                                       : w->rect.bottom - w->rect.top;
  }
  return MoveWindow(h, x, y, cx, cy, TRUE);
}

LONG GetDialogBaseUnits() {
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
  if (old != c) notify(0, Change::Cursor);
  return old;
}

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
  int w = p->width > 0 ? p->width : 320, h = p->height > 0 ? p->height : 200;
  return gdiCreateBitmap(p->name.c_str(), w, h, p->file.empty() ? nullptr : p->file.c_str());
}

// ---- message boxes, help, programs ----

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
  flushPaint();
  BoxEntry b{owner, caption ? caption : "", text ? text : "", flags, 0};
  S().boxes.push_back(b);
  size_t index = S().boxes.size() - 1;
  int answer = theView().messageBox(b);
  if (index < S().boxes.size()) S().boxes[index].answer = answer;
  return answer;
}

BOOL WinHelp(HWND w, LPCSTR helpFile, UINT command, std::uintptr_t data) {
  HelpEntry e{w, helpFile ? helpFile : "", command, data, {}};
  if ((command == HELP_KEY || command == HELP_PARTIALKEY) && data)
    e.key = reinterpret_cast<const char*>(data);
  S().helps.push_back(e);
  theView().help(e);
  return TRUE;
}

UINT WinExec(LPCSTR cmdLine, UINT show) {
  S().execs.push_back(ExecEntry{cmdLine ? cmdLine : "", show});
  return 2;  // programs of the old platform cannot be started here: "file not found"
}

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) { return proc; }
void FreeProcInstance(FARPROC) {}
