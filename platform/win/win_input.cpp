// The user's input: what a click, a typed text or a key does to a control
// and which notifications follow. The view and the scripted user both come
// through here, so the screen and the tests see the same behaviour.
#include "platform/win/win_internal.h"

#include <algorithm>

namespace qvwin {

namespace {

// Returns false so that a caller can store the reason and fail in one statement.
bool refuse(const std::string& why) {
  S().refusal = why;
  return false;
}

std::string describe(const Window* w) {
  if (!w) return "window";
  switch (w->kind) {
    case Kind::Dialog: return "dialog " + std::to_string(w->templateId);
    case Kind::Window: return "window \"" + w->text + "\"";
    default: return w->className + " " + std::to_string(w->id);
  }
}

// Gives null when a parent handle on the way up no longer leads to a window.
Window* topOf(Window* w) {
  while (w && w->parent) w = find(w->parent);
  return w;
}

// A window the user can reach: it exists, it and its dialog are shown and
// enabled, and no modal dialog covers it.
Window* reachable(HWND h) {
  Window* w = find(h);
  if (!w) return refuse("no such window"), nullptr;
  // Climbs from the window through its parents, since one hidden or disabled ancestor is enough to
  // put it out of reach.
  for (Window* p = w; p; p = find(p->parent)) {
    if (!p->enabled) {
      // A disabled dialog or main window is taken to be one that a modal dialog has locked; a
      // disabled control is reported as just that.
      if (p->kind == Kind::Dialog || p->kind == Kind::Window)
        return refuse(describe(p) + " is covered by a modal dialog"), nullptr;
      return refuse(describe(p) + " is disabled"), nullptr;
    }
    if (!p->shown) return refuse(describe(p) + " is hidden"), nullptr;
  }
  Window* top = topOf(w);
  // An ended dialog can still be found in the model but takes no more input.
  if (top && top->kind == Kind::Dialog && top->ended)
    return refuse(describe(top) + " has already ended"), nullptr;
  // Accepted input wipes the last reason, so inputRefusal does not report an old one.
  S().refusal.clear();
  return w;
}

// After an input event: the repaint, and the modal loop's posted messages.
void afterInput() {
  flushPaint();
  // Only the innermost modal dialog, the last in the list, gets its messages dispatched here.
  if (!S().modal.empty()) dispatchPending(S().modal.back());
}

template <class F>
bool event(F f) {
  // Runs one input action under a depth guard. The inner block ends the guard before afterInput,
  // so that the pending WM_CTLCOLOR notices of an outermost event go out ahead of the repaint.
  bool ok;
  {
    Depth d;
    ok = f();
  }
  afterInput();
  return ok;
}

// Clicking into a control gives it the focus (edits lose it: EN_KILLFOCUS).
void takeFocus(Window* w) {
  // No focus messages are sent when the control has the focus already. Otherwise the program's
  // handlers run inside this call.
  if (S().focus != w->handle) SetFocus(w->handle);
}

// The group as the dialog's child order defines it: back to the nearest child with WS_GROUP, or
// the first child, and on to the next WS_GROUP. Other controls in between are passed over.
std::vector<HWND> radioGroup(Window* button) {
  Window* p = find(button->parent);
  if (!p) return {};
  auto& ch = p->children;
  auto it = std::find(ch.begin(), ch.end(), button->handle);
  if (it == ch.end()) return {};
  size_t i = static_cast<size_t>(it - ch.begin()), first = i;
  // Starts at the button itself, so a button that carries WS_GROUP opens its own group.
  while (first > 0) {
    Window* c = find(ch[first]);
    if (c && (c->style & WS_GROUP)) break;
    --first;
  }
  std::vector<HWND> group;
  for (size_t k = first; k < ch.size(); ++k) {
    Window* c = find(ch[k]);
    if (!c) continue;
    // The first child may carry WS_GROUP itself, so only a later one ends the group.
    if (k > first && (c->style & WS_GROUP)) break;
    if (c->kind == Kind::Button &&
        (c->buttonType() == BS_RADIOBUTTON || c->buttonType() == BS_AUTORADIOBUTTON))
      group.push_back(ch[k]);
  }
  return group;
}

bool pickRow(Window* w, int row, bool thenNotify) {
  // Tested before the focus moves, so a refused row changes nothing.
  if (row < 0 || row >= static_cast<int>(w->items.size()))
    return refuse(describe(w) + " has no row " + std::to_string(row));
  takeFocus(w);
  if (!(w = find(w->handle))) return true;
  if (w->kind == Kind::ComboBox) {
    // Row and text are set before the parent hears of it, so that a handler for CBN_SELCHANGE
    // reads the new state.
    userSetCurrent(w, row);
    userScrollIntoView(w, row);
    userSetComboText(w, w->items[row].text);
    if (thenNotify) notifyParent(w, CBN_SELCHANGE);
    return true;
  }
  if (w->multiSelect()) {
    // In a multiple-selection list a click flips the row and leaves the others alone.
    userSetSelected(w, row, !w->items[row].selected);
    userSetCurrent(w, row);
  } else {
    userSetCurrent(w, row);
  }
  userScrollIntoView(w, row);
  // Comes last because the handler may do anything, even close the dialog; w is not used after it.
  if (thenNotify) notifyParent(w, LBN_SELCHANGE);
  return true;
}

}  // namespace

const std::string& inputRefusal() { return S().refusal; }

namespace input {

// The text given replaces the whole content; it is not inserted at the caret.
bool type(HWND h, const std::string& text) {
  Window* w = reachable(h);
  if (!w) return false;
  bool combo = w->kind == Kind::ComboBox;
  if (combo && w->comboType() == CBS_DROPDOWNLIST)
    return refuse(describe(w) + " takes no typing (a drop-down list)");
  if (!combo && w->kind != Kind::Edit) return refuse(describe(w) + " is not an edit");
  if (w->readOnly) return refuse(describe(w) + " is read-only");
  return event([&] {
    takeFocus(w);
    // Taking the focus runs handlers, which may destroy the control, so it is looked up again by
    // its handle. If it is gone, the input still counts as accepted.
    Window* e = find(h);
    if (!e) return true;
    std::string t = combo ? text : editFilter(e, text);
    // A limit set on the control wins; without one an edit takes 30000 characters and a combo box
    // any number.
    int limit = e->limit > 0 ? e->limit : (combo ? 0 : 30000);
    bool cut = limit > 0 && static_cast<int>(t.size()) > limit;
    if (cut) t.resize(static_cast<size_t>(limit));
    // The view hears only of a real change, but the modified mark and the notifications below
    // follow even when the same text is typed again.
    if (e->text != t) {
      e->text = t;
      notify(h, Change::Text);
    }
    e->modified = true;
    // Equal ends mean no selection, with the caret behind the last character.
    e->selStart = e->selEnd = static_cast<int>(t.size());
    if (combo) {
      // The list follows the typing: an exact match becomes the current row, and a negative result
      // is passed on as the current row when there is none.
      int match = userFind(e, t, true);
      userSetCurrent(e, match);
      if (match >= 0) userScrollIntoView(e, match);
      notifyParent(e, CBN_EDITCHANGE);
    } else {
      // The overflow is reported ahead of the change. Its handler may destroy the edit, hence the
      // new lookup before EN_CHANGE.
      if (cut) notifyParent(e, EN_MAXTEXT);
      if ((e = find(h))) notifyParent(e, EN_CHANGE);
    }
    return true;
  });
}

bool selectRow(HWND h, int row) {
  Window* w = reachable(h);
  if (!w) return false;
  if (!w->isList()) return refuse(describe(w) + " is not a list");
  return event([&] { return pickRow(w, row, true); });
}

// Brings a row to the given state, where selectRow would flip it. LBN_SELCHANGE follows even if
// the row was in that state before.
bool setRowSelected(HWND h, int row, bool on) {
  Window* w = reachable(h);
  if (!w) return false;
  if (!w->multiSelect()) return refuse(describe(w) + " is not a multiple-selection list");
  // Checked outside the event, so a refusal neither moves the focus nor sends anything.
  if (row < 0 || row >= static_cast<int>(w->items.size()))
    return refuse(describe(w) + " has no row " + std::to_string(row));
  return event([&] {
    takeFocus(w);
    Window* l = find(h);
    if (!l) return true;
    userSetSelected(l, row, on);
    userSetCurrent(l, row);
    userScrollIntoView(l, row);
    notifyParent(l, LBN_SELCHANGE);
    return true;
  });
}

bool scroll(HWND h, int top) {
  Window* w = reachable(h);
  if (!w) return false;
  if (!w->isList()) return refuse(describe(w) + " is not a list");
  return event([&] {
    // Scrolling leaves the focus where it was.
    userSetTop(w, top);
    return true;
  });
}

bool click(HWND h) {
  Window* w = reachable(h);
  if (!w) return false;
  // A group box is a button by class, but there is nothing to press.
  if (w->kind != Kind::Button || w->buttonType() == BS_GROUPBOX)
    return refuse(describe(w) + " is not a button");
  return event([&] {
    takeFocus(w);
    Window* b = find(h);
    if (!b) return true;
    // The automatic types change their check mark here, before the parent is told. The others fall
    // to the default and leave any marking to the program's BN_CLICKED handler.
    switch (b->buttonType()) {
      case BS_AUTOCHECKBOX:
        SendMessage(h, BM_SETCHECK, b->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
      case BS_AUTO3STATE:
        // Goes round unchecked, checked, indeterminate: 0, 1, 2 and back to 0.
        SendMessage(h, BM_SETCHECK, (b->check + 1) % 3, 0);
        break;
      case BS_AUTORADIOBUTTON:
        // Every radio button of the group gets a message, so the old choice is cleared without
        // having to be known.
        for (HWND r : radioGroup(b)) SendMessage(r, BM_SETCHECK, r == h ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
      default:
        break;
    }
    // The messages above may have led to the button's end, so it is looked up once more.
    if ((b = find(h))) notifyParent(b, BN_CLICKED);
    return true;
  });
}

bool doubleClick(HWND h, int row) {
  Window* w = reachable(h);
  if (!w) return false;
  if (w->kind == Kind::ListBox) {
    return event([&] {
      if (w->multiSelect()) {
        // The first click of the two has chosen the row already.
        if (row < 0 || row >= static_cast<int>(w->items.size()))
          return refuse(describe(w) + " has no row " + std::to_string(row));
        takeFocus(w);
        if (Window* l = find(h)) {
          // Only the current row moves; pickRow would flip the selection made by the first click
          // back again.
          userSetCurrent(l, row);
          notifyParent(l, LBN_DBLCLK);
        }
        return true;
      }
      // The parent gets LBN_SELCHANGE for the first click and then LBN_DBLCLK, provided the list
      // outlives the first handler.
      if (!pickRow(w, row, true)) return false;
      if (Window* l = find(h)) notifyParent(l, LBN_DBLCLK);
      return true;
    });
  }
  // Combo boxes of the other types end in the refusal at the bottom.
  if (w->kind == Kind::ComboBox && w->comboType() == CBS_SIMPLE) {
    return event([&] {
      if (!pickRow(w, row, true)) return false;
      if (Window* c = find(h)) notifyParent(c, CBN_DBLCLK);
      return true;
    });
  }
  if (w->kind == Kind::Button) {
    return event([&] {
      takeFocus(w);
      // Reports the double click and leaves the check mark as it is.
      if (Window* b = find(h)) notifyParent(b, BN_DOUBLECLICKED);
      return true;
    });
  }
  return refuse(describe(w) + " takes no double click");
}

// h may be the dialog or a control in it; the key goes to the dialog at the top of its parent
// chain.
bool key(HWND h, UINT vk) {
  Window* w = find(h);
  Window* dlg = topOf(w);
  if (!dlg || dlg->kind != Kind::Dialog) return refuse("Enter and Escape act on a dialog");
  // Asks about the dialog and not about h, so a disabled or hidden control does not keep the key
  // from its dialog.
  if (!reachable(dlg->handle)) return false;
  HWND d = dlg->handle;
  if (vk == VK_ESCAPE) {
    HWND cancel = GetDlgItem(d, IDCANCEL);
    // A disabled cancel button blocks Escape, a missing one does not: IDCANCEL is then sent with a
    // control handle of 0.
    if (cancel && !IsWindowEnabled(cancel)) return refuse("the cancel button is disabled");
    return event([&] {
      SendMessage(d, WM_COMMAND, IDCANCEL, MAKELONG(static_cast<WORD>(cancel), BN_CLICKED));
      return true;
    });
  }
  if (vk != VK_RETURN) return refuse("only Enter and Escape act on a dialog");
  HWND target = 0;
  // A focused push button takes Enter in place of the default button, but only if it is a direct
  // child of this dialog.
  Window* f = find(S().focus);
  if (f && f->parent == d && f->kind == Kind::Button &&
      (f->buttonType() == BS_PUSHBUTTON || f->buttonType() == BS_DEFPUSHBUTTON))
    target = f->handle;
  if (!target) target = defaultButton(d);
  // Sent when the dialog has neither a focused push button nor a default one.
  int id = IDOK;
  if (target) {
    if (!IsWindowEnabled(target)) {
      // Enter on a disabled button beeps and sends no command.
      MessageBeep(0);
      return refuse("the default button is disabled");
    }
    id = find(target)->id;
  }
  return event([&] {
    SendMessage(d, WM_COMMAND, static_cast<WPARAM>(id), MAKELONG(static_cast<WORD>(target), BN_CLICKED));
    return true;
  });
}

bool close(HWND h) {
  Window* w = reachable(h);
  if (!w) return false;
  if (w->kind != Kind::Dialog && w->kind != Kind::Window) return refuse("only a window has a close box");
  // Without WS_SYSMENU the frame has no box to click.
  if (!(w->style & WS_SYSMENU)) return refuse(describe(w) + " has no close box");
  return event([&] {
    // Goes through WM_SYSCOMMAND, so the window's procedure can treat SC_CLOSE on its own.
    SendMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
  });
}

// Unlike close, this asks for no WS_SYSMENU and sends WM_CLOSE directly.
bool closeByManager(HWND h) {
  Window* w = reachable(h);
  if (!w) return false;
  if (w->kind != Kind::Window) return refuse("only a main window is closed by the window manager");
  return event([&] {
    SendMessage(h, WM_CLOSE, 0, 0);
    return true;
  });
}

bool focus(HWND h) {
  Window* w = reachable(h);
  if (!w) return false;
  return event([&] {
    SetFocus(h);
    return true;
  });
}

bool rightClick(HWND h, int x, int y) {
  Window* w = reachable(h);
  if (!w) return false;
  return event([&] {
    // Packs x into the low and y into the high word, so each keeps 16 bits.
    LPARAM pos = MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y));
    SendMessage(h, WM_RBUTTONDOWN, 0, pos);
    SendMessage(h, WM_RBUTTONUP, 0, pos);
    return true;
  });
}

bool dropDown(HWND h, bool open) {
  Window* w = reachable(h);
  if (!w) return false;
  if (w->kind != Kind::ComboBox || w->comboType() == CBS_SIMPLE)
    return refuse(describe(w) + " has no drop-down list");
  return event([&] {
    // Asking for the state the list is already in succeeds without any notification.
    if (w->dropped == open) return true;
    w->dropped = open;
    // The view learns of the change before the parent's handler runs.
    notify(h, Change::Shown);
    notifyParent(w, open ? CBN_DROPDOWN : CBN_CLOSEUP);
    return true;
  });
}

bool menuCommand(HWND h, UINT id) {
  Window* w = reachable(h);
  if (!w) return false;
  HMENU m = GetMenu(h);
  bool found = false;
  if (!m) return refuse(describe(w) + " has no menu");
  // found tells a command that is missing from one that is there and enabled; both return false.
  bool disabled = menuCommandDisabled(m, id, &found);
  if (!found) return refuse("the menu has no command " + std::to_string(id));
  if (disabled) return refuse("menu command " + std::to_string(id) + " is disabled");
  return event([&] {
    SendMessage(h, WM_INITMENU, m, 0);
    // WM_INITMENU is handled at once, while the command waits in the queue for a message loop. The
    // result is that of posting it.
    return PostMessage(h, WM_COMMAND, id, 0) != FALSE;
  });
}

// Only queues the key: nothing in the control changes until a message loop takes the message, so
// there is no event around it.
bool keyDown(HWND h, UINT vk, bool ctrl, bool shift, bool alt) {
  Window* w = reachable(h);
  if (!w) return false;
  // The modifiers travel with the message, because TranslateAccelerator compares them when it is
  // dispatched, not when it was typed.
  BYTE mods = static_cast<BYTE>((ctrl ? FCONTROL : 0) | (shift ? FSHIFT : 0) | (alt ? FALT : 0));
  UINT msg = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
  S().queue.push_back(Queued{MSG{h, msg, vk, 1, 0, POINT{0, 0}}, mods});
  // Lets a loop that waits for input notice the new message.
  theView().wake();
  return true;
}

bool charTyped(HWND h, char c, bool ctrl, bool shift, bool alt) {
  Window* w = reachable(h);
  if (!w) return false;
  BYTE mods = static_cast<BYTE>((ctrl ? FCONTROL : 0) | (shift ? FSHIFT : 0) | (alt ? FALT : 0));
  // Through unsigned char, a character above 127 keeps its code: 0xE4 arrives as 228 and not as a
  // sign-extended value.
  S().queue.push_back(Queued{MSG{h, alt ? WM_SYSCHAR : WM_CHAR,
                                 static_cast<WPARAM>(static_cast<unsigned char>(c)), 1, 0, POINT{0, 0}},
                             mods});
  theView().wake();
  return true;
}

}  // namespace input

}  // namespace qvwin
