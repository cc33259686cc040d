// Messages: sending, the default procedures, the queue and its loop.
#include "platform/win/win_internal.h"

#include "platform/gdi/gdi.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace qvwin;

namespace {

// Answers what a dialog procedure left unhandled and passes the rest on to DefWindowProc. WM_CLOSE
// does not destroy the dialog here; it is turned into a Cancel command, so the dialog procedure
// decides how to end.
LRESULT defDlgProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = find(h);
  if (!w) return 0;
  switch (msg) {
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(h, IDCANCEL);
      // A disabled Cancel button means the dialog may not be closed now, so the request ends in a
      // beep. A dialog without a Cancel button still gets the command, with 0 as the control
      // handle.
      if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
      }
      PostMessage(h, WM_COMMAND, IDCANCEL, MAKELONG(static_cast<WORD>(cancel), BN_CLICKED));
      return 0;
    }
    case DM_GETDEFID: {
      HWND b = defaultButton(h);
      // The low word carries the button id and the high word DC_HASDEFID; a result of 0 means
      // there is no default button.
      return b ? MAKELONG(static_cast<WORD>(find(b)->id), DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
      w->defId = static_cast<int>(wParam);
      return TRUE;
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

// Routes by kind of window: windows to their own procedure, dialogs to the dialog procedure and
// then the default one, and the remaining kinds to controlProc.
LRESULT deliver(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = find(h);
  if (!w) return 0;
  switch (w->kind) {
    case Kind::Window:
      return w->wndProc ? w->wndProc(h, msg, wParam, lParam) : DefWindowProc(h, msg, wParam, lParam);
    case Kind::Dialog: {
      DLGPROC proc = w->dlgProc;
      BOOL r = proc ? proc(h, msg, wParam, lParam) : FALSE;
      // For these two messages the result itself is the answer, so FALSE must reach the sender and
      // not be taken for "not handled". For other messages a nonzero result ends the handling.
      if (msg == WM_INITDIALOG || msg == WM_CTLCOLOR || r) return r;
      return defDlgProc(h, msg, wParam, lParam);
    }
    default:
      return controlProc(w, msg, wParam, lParam);
  }
}

}  // namespace

// Delivers at once, past the queue, and returns the receiver's result. The receiver may destroy
// windows, h included, so callers look their handle up again before they touch the Window.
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
      // The text is copied into the model, so the caller's buffer is free again after the call. A
      // null pointer sets an empty text.
      w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      notify(h, Change::Text);
      return TRUE;
    case WM_GETTEXT:
      // wParam is the buffer size with room for the terminating zero; the result counts the
      // characters without it.
      return copyOut(w->text, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_SYSCOMMAND:
      // The low four bits of a system command are reserved for the system, so they are masked off
      // before the comparison.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(h, WM_CLOSE, 0, 0); break;
        case SC_MAXIMIZE: ShowWindow(h, SW_SHOWMAXIMIZED); break;
        case SC_MINIMIZE: ShowWindow(h, SW_MINIMIZE); break;
        case SC_RESTORE: ShowWindow(h, SW_RESTORE); break;
      }
      return 0;
    case WM_PAINT:
      // Marks the window as painted; otherwise takePaint would go on offering WM_PAINT for it.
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
  // A handle of 0 is accepted and queues a message for no window, which DispatchMessage later
  // drops. An unknown nonzero handle is refused.
  if (h && !find(h)) return FALSE;
  S().queue.push_back(Queued{MSG{h, msg, wParam, lParam, 0, POINT{0, 0}}, 0});
  theView().wake();
  return TRUE;
}

// Sets a flag and queues nothing, so messages already waiting are handed out before the loop sees
// WM_QUIT.
void PostQuitMessage(int exitCode) {
  S().quitPosted = true;
  S().quitCode = exitCode;
  theView().wake();
}

namespace {

// True for the parent window itself as well as for windows at any depth below it. The walk follows
// parent, not owner.
bool isChildOf(HWND c, HWND parent) {
  for (Window* w = find(c); w; w = find(w->parent))
    if (w->handle == parent) return true;
  return false;
}

bool matches(const MSG& m, HWND h, UINT first, UINT last) {
  if (h && !isChildOf(m.hwnd, h)) return false;
  // A range of 0 to 0 means no filter; otherwise both ends belong to the range.
  if ((first || last) && (m.message < first || m.message > last)) return false;
  return true;
}

// Hands out the oldest message that passes the filter; messages that do not match keep their
// place.
bool take(MSG* out, HWND h, UINT first, UINT last, bool remove) {
  auto& q = S().queue;
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (!matches(it->msg, h, first, last)) continue;
    *out = it->msg;
    if (remove) {
      // The modifier keys were stored when the key was queued. TranslateMessage reads them from
      // here, so they must be set together with the removal.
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

// Looks in a fixed order: queued messages, then a posted quit, then painting, and then it waits
// for input and starts over. A quit is returned whatever the filter says.
BOOL GetMessage(MSG* msg, HWND h, UINT first, UINT last) {
  State& s = S();
  for (;;) {
    if (take(msg, h, first, last, true)) return msg->message != WM_QUIT;
    if (s.quitPosted) {
      // The quit is reported once; a later call waits for messages again.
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

// Keeps the order of GetMessage but does not wait. Without PM_REMOVE the queue, the quit flag and
// the invalid mark stay as they are, so the next call finds the same message.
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

// Makes a character message from a key press, for letters, digits and a few control keys; other
// keys give FALSE.
BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  BYTE mods = S().keyMods;
  UINT vk = static_cast<UINT>(msg->wParam);
  int ch = -1;
  bool ctrl = mods & FCONTROL, shift = mods & FSHIFT;
  // Letter keys arrive as capital codes. For 'A' (65), Ctrl gives 65 & 0x1F = 1, Shift keeps 65,
  // and the plain key gives 65 + 32 = 97, 'a'.
  if (vk >= 'A' && vk <= 'Z') ch = ctrl ? static_cast<int>(vk & 0x1F) : (shift ? vk : vk + 32);
  else if (vk >= '0' && vk <= '9' && !ctrl) ch = static_cast<int>(vk);
  else if (vk == VK_SPACE || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_BACK || vk == VK_TAB)
    ch = static_cast<int>(vk);
  if (ch < 0) return FALSE;
  UINT m = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  // The character goes to the front so that it is the next message, ahead of keys typed later. It
  // carries the same modifiers as its key.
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

// Empties the queue without waiting. With a window given, it stops as soon as that one is gone or
// marked as ended. WM_QUIT messages are passed over and stay for the outer loop.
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
    // Copied and erased before dispatch, because the receiver may post or take messages and so
    // invalidate the iterator.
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

// Takes down the whole model. The top windows are collected first, since DestroyWindow changes the
// map that is being walked.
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
  // A window owned by an earlier one may already be gone; DestroyWindow then just returns FALSE.
  for (HWND h : tops) DestroyWindow(h);
  s.windows.clear();
  s.menus.clear();
  s.accels.clear();
  s.topOrder.clear();
  s.focus = 0;
  s.cursor = 0;
  s.depth = 0;
  s.painting = false;
  // Comes last so that messages queued during the destruction are dropped too.
  resetQueue();
}

}  // namespace qvwin
