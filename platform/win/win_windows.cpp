// Window classes, and making and destroying windows.
#include "platform/win/win_internal.h"

#include "platform/gdi/gdi.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace qvwin;

namespace {

// Expects the name in upper case, as upper returns it.
bool isBuiltinClass(const std::string& u) {
  return u == "BUTTON" || u == "EDIT" || u == "STATIC" || u == "LISTBOX" || u == "COMBOBOX";
}

}  // namespace

// Class names are compared without case, so the key is in upper case while classNames keeps the
// spelling given. Built-in names and names already registered are refused.
BOOL RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName)) return FALSE;
  std::string u = upper(wc->lpszClassName);
  if (S().classes.count(u) || isBuiltinClass(u)) return FALSE;
  // Copies the structure but not the strings it points to. The menu name is read again when a
  // window is made, so it has to stay valid until then.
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

// Builds a control and links it to its parent, but sends no notice; CreateWindow does that for its
// own calls.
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
    // A drop-down list has no text of its own until an entry is chosen, so the given text is
    // dropped.
    w->text = w->comboType() == CBS_DROPDOWNLIST ? std::string() : text;
    if (w->comboType() != CBS_SIMPLE) {
      // The height given includes the list; the closed box is one field high, as in MoveWindow.
      w->dropHeight = rect.bottom - rect.top;
      w->rect.bottom = w->rect.top + editHeight();
    }
  } else if (w->kind != Kind::ListBox) {
    w->text = text;
  }
  // The pointer stays valid after the move, since the map takes over the same object.
  Window* raw = w.get();
  S().windows[h] = std::move(w);
  p->children.push_back(h);
  updateVisibleRows(raw);
  return h;
}

}  // namespace qvwin

namespace {

// Makes a window of a registered class, with or without WS_CHILD, and returns 0 if it did not
// survive its own first messages.
HWND createTop(const WNDCLASS& wc, const std::string& clsName, LPCSTR title, DWORD style, int x,
               int y, int cx, int cy, HWND parent, HMENU menu, HINSTANCE inst, LPVOID param) {
  auto w = std::make_unique<Window>();
  HWND h = newHandle();
  if (!h) return 0;
  State& s = S();
  connectGdi();
  // A default x also sets y, and a default cx also sets cy, whatever the caller passed for them.
  // On a screen 1024 by 768 the default size is 768 by 576.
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
  // The parent argument means two things: with WS_CHILD it is the parent, otherwise the owner,
  // whose destruction takes this window along.
  w->parent = (style & WS_CHILD) ? parent : 0;
  w->owner = (style & WS_CHILD) ? 0 : parent;
  w->menu = menu;
  if (!menu && wc.lpszMenuName) w->menu = LoadMenu(inst ? inst : wc.hInstance, wc.lpszMenuName);
  // Entered before WM_CREATE is sent, because the procedure must be able to use the handle while
  // it handles that message.
  s.windows[h] = std::move(w);
  if (Window* p = find(parent); p && (style & WS_CHILD)) p->children.push_back(h);
  else s.topOrder.push_back(h);
  notify(h, Change::Created);

  CREATESTRUCT cs{param, inst, menu, parent, cy, cx, y, x, static_cast<LONG>(style),
                  title, clsName.c_str(), 0};
  // The procedure refuses the window by returning -1.
  if (SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(h);
    return 0;
  }
  // The procedure may also have destroyed the window itself during WM_CREATE.
  if (!find(h)) return 0;
  RECT c;
  GetClientRect(h, &c);
  SendMessage(h, WM_SIZE, SIZE_RESTORED, MAKELONG(static_cast<WORD>(c.right), static_cast<WORD>(c.bottom)));
  // Shown last, after the procedure has set up its data and learned its size.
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
    // For a control the menu argument holds its id.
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

// Works from the outside in: the window hears WM_DESTROY while its children still exist, then
// children and owned windows go, then its own entry. Since handlers may destroy windows
// themselves, the pointer is fetched again after these steps.
BOOL DestroyWindow(HWND h) {
  Window* w = find(h);
  if (!w) return FALSE;
  State& s = S();
  // A modal dialog destroyed without a result ends with -1. The ended mark stops dispatchPending,
  // and the wake-up lets a waiting loop notice it.
  if (w->kind == Kind::Dialog && w->modal && !w->ended) {
    w->ended = true;
    w->result = -1;
    theView().wake();
  }
  SendMessage(h, WM_DESTROY, 0, 0);
  w = find(h);
  if (!w) return TRUE;
  // A copy, because a destroyed child removes itself from the parent's list.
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
  // The menu belongs to the window and goes with it. For a child window the tree is left alone.
  if (w->menu && !(w->style & WS_CHILD)) destroyMenuTree(w->menu);
  if (s.focus == h) s.focus = 0;
  // Paint notices still waiting must not name a window that is gone.
  auto& p = s.paintPending;
  p.erase(std::remove_if(p.begin(), p.end(),
                         [h](const PaintNotice& e) { return e.parent == h || e.list == h; }),
          p.end());
  s.topOrder.erase(std::remove(s.topOrder.begin(), s.topOrder.end(), h), s.topOrder.end());
  // Sent before the entry is erased, so the handle can still be looked up while the notice is
  // handled.
  notify(h, Change::Destroyed);
  s.windows.erase(h);
  return TRUE;
}

BOOL IsWindow(HWND w) { return find(w) ? TRUE : FALSE; }
