// The model's state and handles, the view, failures and logs, the depth
// of message calls and painting, and message boxes, help and programs.
#include "platform/win/win_internal.h"

#include "platform/gdi/gdi.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace qvwin {

namespace {

// Fallback that theView() hands out while no view is installed, so the model runs on with nobody
// there. It waits for nothing: a box gets its default answer, and a modal dialog is reported and
// ended at once.
class HeadlessView : public View {
 public:
  void runModal(HWND dlg) override {
    const Window* d = window(dlg);
    reportFailure("dialog " + (d ? std::to_string(d->templateId) + " \"" + d->text + "\"" : "?") +
                  " opened with no view or scripted user to answer it");
    // Marks the dialog as ended, so the DialogBoxParam call that ran it returns -1, the same value
    // as for a dialog that could not be opened.
    EndDialog(dlg, -1);
  }
  int messageBox(const BoxEntry& b) override { return defaultBoxAnswer(b.flags); }
  bool waitForInput() override { return false; }
};

HeadlessView& headless() {
  static HeadlessView v;
  return v;
}

// A font's row height as the screen measures it.
int screenFontHeight(HFONT font) {
  HDC dc = GetDC(0);
  if (!dc) return 0;
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRIC tm{};
  BOOL ok = old ? GetTextMetrics(dc, &tm) : FALSE;
  // The old font goes back before the DC is released, so the caller's font is not left selected in
  // it.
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
  // Set before the work below, so a nested call returns at once and the hooks are installed only
  // once.
  done = true;
  GdiWindowHooks hooks;
  hooks.objectInUse = [](HGDIOBJ obj) {
    for (auto& [h, w] : S().windows)
      if (w->font == obj) return true;
    return false;
  };
  hooks.clientRect = [](HWND w, RECT* r) { return GetClientRect(w, r) != FALSE; };
  gdiSetWindowHooks(hooks);
  // A measuring function that is already set stays in place; the screen is only the fallback.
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

// Hands out numbers from 1 to 32767 and then starts again at 1; 0 is kept to mean failure.
// Windows, menus, accelerators, icons, cursors and modules share one number space, so a number in
// use by one of them is skipped for all. The loop tries each number once before giving up.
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

// Zero and stale handles both give null. The pointer is good only while the window stays in the
// map, so look it up again after any call that may run window code.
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
// Unlike installedView(), this never returns null, because the headless view stands in.
View* view() { return &theView(); }
View* installedView() { return S().view; }

void notify(HWND h, Change c, int index) { theView().changed(h, c, index); }

const Window* window(HWND h) { return find(h); }
Window* windowMutable(HWND h) { return find(h); }
const Menu* menu(HMENU m) { return findMenu(m); }

HWND dialogItem(HWND dlg, int id) { return GetDlgItem(dlg, id); }

std::vector<HWND> topLevelWindows() {
  // Keeps the order of topOrder but drops handles whose window no longer exists.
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
  // The recorded default id wins; without one, or if no such item exists, the first child with the
  // default push button style is taken.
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
  // Printed before the handler runs, so the message is out even if the handler throws.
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

// The low four bits of the flags choose the set, in display order. An unknown value gives a lone
// OK button, so the result is never empty, which defaultBoxAnswer relies on.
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
  // These bits hold the default button's index. MB_YESNOCANCEL with MB_DEFBUTTON2 is 0x0103: index
  // 1, so IDNO. MB_OKCANCEL with MB_DEFBUTTON3 asks for index 2, which is cut to 1 and gives
  // IDCANCEL.
  size_t def = (flags >> 8) & 0x0F;
  return b[std::min(def, b.size() - 1)];
}

// ---- depth and painting ----

Depth::Depth() { ++S().depth; }
// Only the outermost call paints; inner ones leave their notices queued until the depth is back at
// 0.
Depth::~Depth() {
  if (--S().depth == 0) flushPaint();
}

namespace {

// What a repaint of a list shows: selection, top row, selected rows.
std::size_t listState(const Window* w) {
  // Row 2 current with top row 5 gives 3 * 1000003 + 5 = 3000014. Row texts take no part, so a
  // changed text alone does not count as a change.
  std::size_t h = static_cast<std::size_t>(w->current + 1) * 1000003u + static_cast<std::size_t>(w->top);
  if (w->multiSelect())
    for (std::size_t i = 0; i < w->items.size(); ++i)
      if (w->items[i].selected) h = h * 31u + i + 1;
  return h;
}

}  // namespace

// Must be called before the list is altered, because it stores the state to compare with later. A
// list already queued keeps its first notice, so several changes are judged against the state
// before the earliest.
void listChanging(Window* list) {
  if (!list || !list->parent) return;
  auto& p = S().paintPending;
  for (const PaintNotice& n : p)
    if (n.list == list->handle) return;
  p.push_back(PaintNotice{list->parent, list->handle, listState(list)});
}

void flushPaint() {
  State& s = S();
  // A handler that gets back here returns at once; the loop below picks up whatever it queued.
  if (s.painting) return;
  s.painting = true;
  int delivered = 0;
  while (!s.paintPending.empty()) {
    PaintNotice n = s.paintPending.front();
    // Removed before the message is sent, so a handler that changes the same list can queue it
    // again.
    s.paintPending.erase(s.paintPending.begin());
    HWND parent = n.parent, list = n.list;
    Window* l = find(list);
    // Either window may have been destroyed since the notice was queued.
    if (!find(parent) || !l) continue;
    if (listState(l) == n.before) continue;  // changed and changed back: nothing to repaint
    if (++delivered > 10000) {
      s.paintPending.clear();
      // Cleared on this way out too, otherwise no later flush would paint.
      s.painting = false;
      reportFailure("WM_CTLCOLOR does not settle: the lists keep changing each other");
      return;
    }
    SendMessage(parent, WM_CTLCOLOR, 0, MAKELONG(static_cast<WORD>(list), CTLCOLOR_LISTBOX));
  }
  s.painting = false;
}


}  // namespace qvwin

using namespace qvwin;

// ---- message boxes, help, programs ----

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
  // Pending list repaints reach their parents before the box is shown.
  flushPaint();
  BoxEntry b{owner, caption ? caption : "", text ? text : "", flags, 0};
  S().boxes.push_back(b);
  // An index is kept rather than a reference: the view may open further boxes, which can move the
  // vector's storage, or clear the log, which the check below catches.
  size_t index = S().boxes.size() - 1;
  int answer = theView().messageBox(b);
  if (index < S().boxes.size()) S().boxes[index].answer = answer;
  return answer;
}

BOOL WinHelp(HWND w, LPCSTR helpFile, UINT command, std::uintptr_t data) {
  HelpEntry e{w, helpFile ? helpFile : "", command, data, {}};
  // Only these two commands pass a string pointer in data; for others it is kept as a plain number
  // and not read.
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

// The procedure itself serves as its instance, so FreeProcInstance has nothing to release.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) { return proc; }
void FreeProcInstance(FARPROC) {}
