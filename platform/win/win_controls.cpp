// The controls: static texts, buttons, edits, list boxes and combo boxes,
// with the messages and notifications of Windows 3.x.
#include "platform/win/win_internal.h"

#include <algorithm>
#include <cstring>

namespace qvwin {

namespace {

// A null lParam counts as empty text, so LB_ADDSTRING with 0 adds an empty row.
const char* textArg(LPARAM l) { return l ? reinterpret_cast<const char*>(l) : ""; }

// An index argument: -1 may come as a full-width -1 or as the 16-bit 0xFFFF.
int indexArg(std::uintptr_t v) {
  // Without this a 16-bit -1 would be row 65535 and be refused as out of range, where callers mean
  // "append", "none" or "from the start".
  if (v == 0xFFFF) return -1;
  return static_cast<int>(static_cast<std::intptr_t>(v));
}

// Signed on purpose: rows are compared with -1 and reduced by one, which would wrap round with an
// unsigned size.
int count(const Window* w) { return static_cast<int>(w->items.size()); }

// Only a list box can be silent, when it lacks LBS_NOTIFY; other kinds report regardless of style.
bool notifies(const Window* w) { return w->kind != Kind::ListBox || (w->style & LBS_NOTIFY); }

// Changes go in a fixed order, which setTop and setSelected share: listChanging while the old
// state still stands, then the field, then the view's notice. An unchanged value causes neither
// call. The index is not checked here, and the parent hears nothing.
void setCurrent(Window* w, int i) {
  if (w->current == i) return;
  listChanging(w);
  w->current = i;
  notify(w->handle, Change::Selection, i);
}

// Keeps the last page full: with 10 rows and 4 visible the highest top is 6, so a request for 9
// gives 6. A list whose visible rows are not known yet counts as showing one.
void setTop(Window* w, int t) {
  int maxTop = std::max(0, count(w) - std::max(1, w->visibleRows));
  t = std::clamp(t, 0, maxTop);
  if (w->top == t) return;
  listChanging(w);
  w->top = t;
  notify(w->handle, Change::TopRow, t);
}

// i must be an existing row; the callers check it. The caret, w->current, stays where it is.
void setSelected(Window* w, int i, bool on) {
  if (w->items[i].selected == on) return;
  listChanging(w);
  w->items[i].selected = on;
  notify(w->handle, Change::Selection, i);
}

// Scrolls by the least amount that shows the row: with top 0 and 4 visible rows, row 6 gives top 3
// and becomes the last one shown. A negative row, meaning no selection, leaves the list alone.
void scrollIntoView(Window* w, int i) {
  if (i < 0) return;
  int rows = std::max(1, w->visibleRows);
  if (i < w->top) setTop(w, i);
  else if (i >= w->top + rows) setTop(w, i - rows + 1);
}

// Sorted place of a new text: after the equal ones.
int sortedPlace(const Window* w, const std::string& text) {
  // The binary search relies on the rows already being in collate order. With rows A, B, B a new B
  // gets place 3, so equal texts keep the order in which they were added.
  auto it = std::upper_bound(w->items.begin(), w->items.end(), text,
                             [](const std::string& t, const ListItem& item) {
                               // std::upper_bound hands over the searched value first and the
                               // element second, so the parameters cannot be swapped.
                               return collate(t, item.text) < 0;
                             });
  return static_cast<int>(it - w->items.begin());
}

bool sorted(const Window* w) {
  return w->kind == Kind::ListBox ? (w->style & LBS_SORT) != 0 : (w->style & CBS_SORT) != 0;
}

// Tells the view only. No CBN_EDITCHANGE goes to the parent when the program changes the text.
void setComboText(Window* w, const std::string& t) {
  if (w->text == t) return;
  w->text = t;
  notify(w->handle, Change::Text);
}

// Returns the row of the new item. A negative place appends; a place past the end is refused.
int insertItem(Window* w, int at, const std::string& text) {
  int n = count(w);
  if (at < 0) at = n;
  if (at > n) return LB_ERR;
  if (w->multiSelect())
    for (int i = at; i < n; ++i)
      if (w->items[i].selected) {
        listChanging(w);  // selected rows move down
        break;
      }
  w->items.insert(w->items.begin() + at, ListItem{text, 0, false});
  // The view learns of the new row before the selection moves, so the index in the Selection
  // notice fits the rows it knows.
  notify(w->handle, Change::ItemInserted, at);
  // Keeps the selection on the same item: with row 2 current, an insert at row 1 makes it row 3.
  // Without a selection current is -1, below any place, and stays so.
  if (w->current >= at) setCurrent(w, w->current + 1);
  return at;
}

// Returns the number of rows left, not the row deleted.
int deleteItem(Window* w, int at) {
  int n = count(w);
  if (at < 0 || at >= n) return LB_ERR;
  if (w->multiSelect())
    for (int i = at; i < n; ++i)
      if (w->items[i].selected) {
        listChanging(w);  // selected rows move up or go
        break;
      }
  w->items.erase(w->items.begin() + at);
  notify(w->handle, Change::ItemRemoved, at);
  if (w->current == at) {
    // In a multiple-selection list the caret stays at the same place or goes to the new last row.
    // When the only row goes, min(0, -1) gives -1. A single selection is lost with its row.
    if (w->multiSelect()) setCurrent(w, std::min(at, count(w) - 1));
    else setCurrent(w, -1);
    // The text of a drop-down list is a copy of the selected row and must go with it; the other
    // combo types keep their text.
    if (w->kind == Kind::ComboBox && w->comboType() == CBS_DROPDOWNLIST) setComboText(w, "");
  } else if (w->current > at) {
    setCurrent(w, w->current - 1);
  }
  // Setting the same top again applies the limit for the shorter list: 10 rows, 4 visible and top
  // 6 become 9 rows and top 5.
  setTop(w, w->top);
  return count(w);
}

// The rows go first, so the view hears ItemsReset before the selection and top row change. A combo
// box loses its text whatever its type, typed text included.
void resetItems(Window* w) {
  w->items.clear();
  notify(w->handle, Change::ItemsReset);
  setCurrent(w, -1);
  setTop(w, 0);
  if (w->kind == Kind::ComboBox) setComboText(w, "");
}

// Prefix or whole-text search from the row after start, wrapping round.
int findItem(const Window* w, int start, const std::string& text, bool exact) {
  // The start row itself is tried last: with 5 rows and start 3 the order is 4, 0, 1, 2, 3. A
  // start of -1, or one out of range, searches from row 0 to the end.
  int n = count(w);
  if (n == 0) return LB_ERR;
  if (start < -1 || start >= n) start = -1;
  for (int k = 1; k <= n; ++k) {
    int i = (start + k) % n;
    const std::string& t = w->items[i].text;
    if (exact ? equalsNoCase(t, text) : startsWithNoCase(t, text)) return i;
  }
  return LB_ERR;
}

// Leaves the selection fields and the parent alone; the edit code sets selStart and selEnd before
// calling and sends EN_CHANGE afterwards.
void setText(Window* w, const std::string& t) {
  if (w->text == t) return;
  w->text = t;
  notify(w->handle, Change::Text);
}

// The fallback for messages a control kind does not treat itself, and the whole procedure of
// static texts. Unknown messages give 0.
LRESULT commonProc(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SETFONT:
      w->font = static_cast<HFONT>(wParam);
      notify(w->handle, Change::Font);
      updateVisibleRows(w);
      // The other lists of the dialog share the row height.
      if (w->kind == Kind::ListBox)
        if (Window* p = find(w->parent))
          for (HWND c : std::vector<HWND>(p->children))
            if (Window* s = find(c); s && s != w && s->kind == Kind::ListBox) {
              // The loop runs over a copy of the child list and looks each window up again after
              // the notice, so that neither the iteration nor the pointer depends on what the view
              // does in between.
              notify(s->handle, Change::Font);
              if ((s = find(c))) updateVisibleRows(s);
            }
      return 0;
    case WM_GETFONT:
      return w->font;
    case WM_SETTEXT:
      setText(w, textArg(lParam));
      return TRUE;
    case WM_GETTEXT:
      return copyOut(w->text, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    default:
      return 0;
  }
}

LRESULT buttonProc(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  UINT type = w->buttonType();
  // For push buttons and group boxes the check state reads as 0 and cannot be set.
  bool checkable = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                   type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE;
  switch (msg) {
    case BM_GETCHECK:
      return checkable ? w->check : 0;
    case BM_SETCHECK: {
      if (!checkable) return 0;
      UINT v = static_cast<UINT>(wParam);
      // A two-state button turns any value above 1 into checked; a three-state one keeps 2 and
      // cuts higher values to 2.
      if (type != BS_3STATE && type != BS_AUTO3STATE && v > BST_CHECKED) v = BST_CHECKED;
      if (v > BST_INDETERMINATE) v = BST_INDETERMINATE;
      // Setting the check from the program sends no BN_CLICKED and does not clear other radio
      // buttons of the group.
      if (w->check != v) {
        w->check = v;
        notify(w->handle, Change::Check);
      }
      return 0;
    }
    case BM_GETSTATE:
      // The check state is in the low two bits, 0x4 means pushed and 0x8 focused: a checked button
      // with the focus gives 9.
      return (checkable ? w->check : 0) | (w->pushed ? 0x4 : 0) | (S().focus == w->handle ? 0x8 : 0);
    case BM_SETSTATE:
      w->pushed = wParam != 0;
      return 0;
    case BM_SETSTYLE:
      // Replaces the button type alone; the bits above, such as WS_VISIBLE and WS_TABSTOP, stay.
      // The stored check is untouched.
      w->style = (w->style & ~0x0Fu) | (static_cast<DWORD>(wParam) & 0x0Fu);
      notify(w->handle, Change::Style);
      return 0;
    default:
      return commonProc(w, msg, wParam, lParam);
  }
}


// Starts with one line, so empty text still counts as a line. CR LF and a lone LF each end a line,
// while a lone CR stays in the text: "a\r\nb\n" gives "a", "b" and an empty third line.
std::vector<std::string> lines(const std::string& t) {
  std::vector<std::string> out(1);
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') {
      out.emplace_back();
      ++i;
    } else if (t[i] == '\n') {
      out.emplace_back();
    } else {
      out.back() += t[i];
    }
  }
  return out;
}

// The selection of an edit control, and what replaces it.
LRESULT editSelection(Window* w, UINT msg, LPARAM lParam) {
  switch (msg) {
    case EM_GETSEL:
      return MAKELONG(static_cast<WORD>(w->selStart), static_cast<WORD>(w->selEnd));
    case EM_SETSEL: {
      int n = static_cast<int>(w->text.size());
      // Both ends come from lParam as signed 16-bit numbers, so 0xFFFF reads as -1. In a text of 5
      // characters, (0, -1) selects 0 to 5, (-1, x) puts the caret at 5, and (4, 2) is turned
      // round to 2 to 4.
      int a = static_cast<INT16>(LOWORD(static_cast<std::uintptr_t>(lParam)));
      int b = static_cast<INT16>(HIWORD(static_cast<std::uintptr_t>(lParam)));
      if (a < 0) a = b = n;  // -1: no selection
      if (b < 0 || b > n) b = n;
      a = std::min(a, n);
      w->selStart = std::min(a, b);
      w->selEnd = std::max(a, b);
      return TRUE;
    }
    case EM_REPLACESEL: {
      int n = static_cast<int>(w->text.size());
      // The second clamp starts at a, so b is never before a and both substr calls stay inside the
      // text. "ABCDEF" with 2 to 4 selected and "x" inserted becomes "ABxEF" with the caret at 3.
      int a = std::clamp(w->selStart, 0, n), b = std::clamp(w->selEnd, a, n);
      std::string ins = editFilter(w, textArg(lParam));
      std::string t = w->text.substr(0, a) + ins + w->text.substr(b);
      // Set before the text changes, so the view finds the new caret when it is told about the
      // text.
      w->selStart = w->selEnd = a + static_cast<int>(ins.size());
      setText(w, t);
      // Sent last, because the parent's handler runs inside this call and may change the control.
      // It is sent even when the text came out the same.
      notifyParent(w, EN_CHANGE);
      return 0;
    }
  }
  return 0;
}

// The lines of an edit control.
LRESULT editLine(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case EM_GETLINECOUNT:
      return (w->style & ES_MULTILINE) ? static_cast<LRESULT>(lines(w->text).size()) : 1;
    case EM_GETLINE: {
      char* buf = reinterpret_cast<char*>(lParam);
      if (!buf) return 0;
      WORD max;
      // On entry the first two bytes of the buffer hold its capacity; they must be read before the
      // text overwrites them. memcpy is used since a char buffer need not be aligned for a WORD.
      // The copied line gets no terminating zero, so the caller relies on the returned length.
      std::memcpy(&max, buf, sizeof max);
      std::vector<std::string> ls = lines(w->text);
      size_t i = (w->style & ES_MULTILINE) ? wParam : 0;
      if (i >= ls.size()) return 0;
      size_t n = std::min<size_t>(ls[i].size(), max);
      std::memcpy(buf, ls[i].data(), n);
      return static_cast<LRESULT>(n);
    }
  }
  return 0;
}

LRESULT editProc(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SETTEXT: {
      std::string t = editFilter(w, textArg(lParam));
      // Text set by the program counts as unmodified and puts the caret at the start. EN_CHANGE
      // follows even for equal text, so a parent that sets this text while handling EN_CHANGE
      // needs its own guard against endless recursion.
      w->modified = false;
      w->selStart = w->selEnd = 0;
      setText(w, t);
      notifyParent(w, EN_CHANGE);
      return TRUE;
    }
    case WM_SETFOCUS:
      notifyParent(w, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      notifyParent(w, EN_KILLFOCUS);
      return 0;
    case EM_LIMITTEXT:
      w->limit = static_cast<int>(wParam);
      notify(w->handle, Change::Style);
      return 0;
    case EM_GETMODIFY:
      return w->modified ? TRUE : FALSE;
    case EM_SETMODIFY:
      w->modified = wParam != 0;
      return 0;
    case EM_GETSEL:
    case EM_SETSEL:
    case EM_REPLACESEL:
      return editSelection(w, msg, lParam);
    case EM_GETLINECOUNT:
    case EM_GETLINE:
      return editLine(w, msg, wParam, lParam);
    case EM_SETPASSWORDCHAR:
      w->passwordChar = static_cast<char>(wParam);
      notify(w->handle, Change::Style);
      return 0;
    case EM_SETREADONLY:
      // The flag and the ES_READONLY style bit say the same thing and must change together.
      w->readOnly = wParam != 0;
      if (w->readOnly) w->style |= ES_READONLY;
      else w->style &= ~static_cast<DWORD>(ES_READONLY);
      notify(w->handle, Change::Style);
      return TRUE;
    case EM_GETRECT: {
      RECT* r = reinterpret_cast<RECT*>(lParam);
      if (r) GetClientRect(w->handle, r);
      return 0;
    }
    default:
      return commonProc(w, msg, wParam, lParam);
  }
}

// The item messages list boxes and combo boxes have in common. Both fail
// with -1 and succeed with 0.
static_assert(static_cast<int>(LB_ERR) == CB_ERR && static_cast<int>(LB_OKAY) == CB_OKAY);
// A neutral name for each operation, needed because the LB_ and CB_ numbers differ: listBoxProc
// and comboProc translate theirs before calling itemMessage.
enum class ItemMsg { Add, Insert, Delete, GetText, GetTextLen, GetData, SetData, Dir };

LRESULT itemMessage(Window* w, ItemMsg m, WPARAM wParam, LPARAM lParam) {
  int n = count(w);
  switch (m) {
    case ItemMsg::Add: {
      std::string t = textArg(lParam);
      // The list's sort style decides the place; -1 appends. An explicit insert below ignores that
      // style, and so can break the order sortedPlace depends on.
      return insertItem(w, sorted(w) ? sortedPlace(w, t) : -1, t);
    }
    case ItemMsg::Insert:
      return insertItem(w, indexArg(wParam), textArg(lParam));
    case ItemMsg::Delete:
      return deleteItem(w, indexArg(wParam));
    case ItemMsg::GetText: {
      int i = indexArg(wParam);
      if (i < 0 || i >= n) return LB_ERR;
      char* buf = reinterpret_cast<char*>(lParam);
      const std::string& t = w->items[i].text;
      if (buf) {
        // Copies the whole text and a zero, so the buffer needs one byte more than the GetTextLen
        // answer. With a null buffer the length alone is returned.
        std::memcpy(buf, t.data(), t.size());
        buf[t.size()] = 0;
      }
      return static_cast<LRESULT>(t.size());
    }
    case ItemMsg::GetTextLen: {
      int i = indexArg(wParam);
      if (i < 0 || i >= n) return LB_ERR;
      return static_cast<LRESULT>(w->items[i].text.size());
    }
    case ItemMsg::GetData: {
      int i = indexArg(wParam);
      if (i < 0 || i >= n) return LB_ERR;
      return w->items[i].data;
    }
    case ItemMsg::SetData: {
      int i = indexArg(wParam);
      if (i < 0 || i >= n) return LB_ERR;
      w->items[i].data = lParam;
      return LB_OKAY;
    }
    case ItemMsg::Dir: {
      std::vector<std::string> names;
      // On failure no row has been added. On success the answer is the row of the last entry
      // inserted, or LB_ERR when there were no names.
      if (!dirEntries(static_cast<UINT>(wParam), textArg(lParam), names)) return LB_ERR;
      int last = LB_ERR;
      for (const std::string& nm : names) last = insertItem(w, sorted(w) ? sortedPlace(w, nm) : -1, nm);
      return last;
    }
  }
  return LB_ERR;
}

// The selection of a list box: one item, or several in a multi-selection.
LRESULT listBoxSelection(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  bool multi = w->multiSelect();
  int n = count(w);
  switch (msg) {
    case LB_SETSEL: {
      if (!multi) return LB_ERR;
      int i = indexArg(static_cast<std::uintptr_t>(lParam));
      bool on = wParam != 0;
      // Row -1 means the whole list; the caret then stays where it is.
      if (i == -1) {
        for (int k = 0; k < n; ++k) setSelected(w, k, on);
        return LB_OKAY;
      }
      if (i < 0 || i >= n) return LB_ERR;
      setSelected(w, i, on);
      // Selecting a row moves the caret to it, deselecting does not.
      if (on) setCurrent(w, i);
      return LB_OKAY;
    }
    case LB_GETSEL: {
      int i = indexArg(wParam);
      if (i < 0 || i >= n) return LB_ERR;
      // A single-selection list keeps its choice in current, and the items' selected flags matter
      // only with multiple selection.
      return multi ? (w->items[i].selected ? 1 : 0) : (w->current == i ? 1 : 0);
    }
    case LB_GETSELCOUNT: {
      if (!multi) return LB_ERR;
      return std::count_if(w->items.begin(), w->items.end(),
                           [](const ListItem& it) { return it.selected; });
    }
    case LB_GETSELITEMS: {
      if (!multi) return LB_ERR;
      int* out = reinterpret_cast<int*>(lParam);
      int max = static_cast<int>(wParam), k = 0;
      // Stops at the caller's limit: with rows 1, 3 and 4 selected and room for 2, it writes 1 and
      // 3 and returns 2.
      for (int i = 0; i < n && k < max; ++i)
        if (w->items[i].selected) {
          if (out) out[k] = i;
          ++k;
        }
      return k;
    }
    case LB_SELITEMRANGE: {
      if (!multi) return LB_ERR;
      // The ends may come in either order and are cut to the existing rows, so 7 and 3 set rows 3
      // to 7, and a high end of 65535 reaches the last row. The caret does not move.
      int a = LOWORD(static_cast<std::uintptr_t>(lParam)), b = HIWORD(static_cast<std::uintptr_t>(lParam));
      if (a > b) std::swap(a, b);
      for (int i = std::max(0, a); i <= std::min(b, n - 1); ++i) setSelected(w, i, wParam != 0);
      return LB_OKAY;
    }
  }
  return LB_ERR;
}

LRESULT listBoxProc(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  bool multi = w->multiSelect();
  int n = count(w);
  switch (msg) {
    case LB_ADDSTRING:
      return itemMessage(w, ItemMsg::Add, wParam, lParam);
    case LB_INSERTSTRING:
      return itemMessage(w, ItemMsg::Insert, wParam, lParam);
    case LB_DELETESTRING:
      return itemMessage(w, ItemMsg::Delete, wParam, lParam);
    case LB_RESETCONTENT:
      resetItems(w);
      return 0;
    case LB_GETCOUNT:
      return n;
    case LB_GETTEXT:
      return itemMessage(w, ItemMsg::GetText, wParam, lParam);
    case LB_GETTEXTLEN:
      return itemMessage(w, ItemMsg::GetTextLen, wParam, lParam);
    case LB_GETITEMDATA:
      return itemMessage(w, ItemMsg::GetData, wParam, lParam);
    case LB_SETITEMDATA:
      return itemMessage(w, ItemMsg::SetData, wParam, lParam);
    case LB_SETCURSEL: {
      if (multi) return LB_ERR;
      int i = indexArg(wParam);
      // -1 is allowed and clears the selection, yet the answer is LB_ERR then as well, so the
      // result does not tell clearing from a refused row. The parent gets no LBN_SELCHANGE.
      if (i < -1 || i >= n) return LB_ERR;
      setCurrent(w, i);
      scrollIntoView(w, i);
      return i < 0 ? LB_ERR : i;
    }
    case LB_GETCURSEL:
      // In a multiple-selection list this is the caret row, which need not be selected.
      return w->current;
    case LB_SELECTSTRING: {
      if (multi) return LB_ERR;
      int i = findItem(w, indexArg(wParam), textArg(lParam), false);
      if (i < 0) return LB_ERR;
      setCurrent(w, i);
      scrollIntoView(w, i);
      return i;
    }
    case LB_FINDSTRING:
      return findItem(w, indexArg(wParam), textArg(lParam), false);
    case LB_FINDSTRINGEXACT:
      return findItem(w, indexArg(wParam), textArg(lParam), true);
    case LB_GETTOPINDEX:
      return w->top;
    case LB_SETTOPINDEX: {
      int i = indexArg(wParam);
      // An empty list accepts 0. Success does not promise the exact row on top, since setTop keeps
      // the last page full.
      if (i < 0 || (i >= n && n > 0) || (n == 0 && i > 0)) return LB_ERR;
      setTop(w, i);
      return LB_OKAY;
    }
    case LB_SETSEL:
    case LB_GETSEL:
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS:
    case LB_SELITEMRANGE:
      return listBoxSelection(w, msg, wParam, lParam);
    case LB_SETTABSTOPS: {
      w->tabStops.clear();
      const int* stops = reinterpret_cast<const int*>(lParam);
      // The stops are copied, so the caller's array is free again after the call. A null pointer
      // just removes the old stops.
      for (WPARAM i = 0; stops && i < wParam; ++i) w->tabStops.push_back(stops[i]);
      notify(w->handle, Change::Style);
      return TRUE;
    }
    case LB_DIR:
      return itemMessage(w, ItemMsg::Dir, wParam, lParam);
    case WM_SETFOCUS:
      notifyParent(w, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      notifyParent(w, LBN_KILLFOCUS);
      return 0;
    case WM_SETTEXT:
      return TRUE;  // a list box has no text of its own
    default:
      return commonProc(w, msg, wParam, lParam);
  }
}

// The combo box's edit field and its drop-down list.
LRESULT comboFieldMessage(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case CB_LIMITTEXT:
      w->limit = static_cast<int>(wParam);
      notify(w->handle, Change::Style);
      return TRUE;
    case CB_GETEDITSEL:
      return MAKELONG(static_cast<WORD>(w->selStart), static_cast<WORD>(w->selEnd));
    case CB_SETEDITSEL: {
      int len = static_cast<int>(w->text.size());
      int a = static_cast<INT16>(LOWORD(static_cast<std::uintptr_t>(lParam)));
      int b = static_cast<INT16>(HIWORD(static_cast<std::uintptr_t>(lParam)));
      if (a < 0) a = b = len;
      if (b < 0 || b > len) b = len;
      w->selStart = std::min(std::min(a, len), b);
      w->selEnd = std::max(std::min(a, len), b);
      return TRUE;
    }
    case CB_SHOWDROPDOWN:
      // A simple combo has no list to open or close, so the request is ignored. The parent gets no
      // CBN_DROPDOWN or CBN_CLOSEUP from here.
      if (w->comboType() != CBS_SIMPLE && w->dropped != (wParam != 0)) {
        w->dropped = wParam != 0;
        notify(w->handle, Change::Shown);
      }
      return TRUE;
    case CB_GETDROPPEDCONTROLRECT: {
      RECT* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return CB_ERR;
      GetWindowRect(w->handle, r);
      // For the drop-down types the bottom edge is taken from dropHeight, whether the list is open
      // or not.
      if (w->comboType() != CBS_SIMPLE) r->bottom = r->top + w->dropHeight;
      return CB_OKAY;
    }
  }
  return CB_ERR;
}

LRESULT comboProc(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  int n = count(w);
  bool dropList = w->comboType() == CBS_DROPDOWNLIST;
  switch (msg) {
    case CB_ADDSTRING:
      return itemMessage(w, ItemMsg::Add, wParam, lParam);
    case CB_INSERTSTRING:
      return itemMessage(w, ItemMsg::Insert, wParam, lParam);
    case CB_DELETESTRING:
      return itemMessage(w, ItemMsg::Delete, wParam, lParam);
    case CB_RESETCONTENT:
      resetItems(w);
      return CB_OKAY;
    case CB_GETCOUNT:
      return n;
    case CB_GETLBTEXT:
      return itemMessage(w, ItemMsg::GetText, wParam, lParam);
    case CB_GETLBTEXTLEN:
      return itemMessage(w, ItemMsg::GetTextLen, wParam, lParam);
    case CB_GETITEMDATA:
      return itemMessage(w, ItemMsg::GetData, wParam, lParam);
    case CB_SETITEMDATA:
      return itemMessage(w, ItemMsg::SetData, wParam, lParam);
    case CB_SETCURSEL: {
      int i = indexArg(wParam);
      // Unlike LB_SETCURSEL, a row past the end is not just refused: it clears the selection and
      // the text, as -1 does.
      if (i < 0 || i >= n) {
        setCurrent(w, -1);
        setComboText(w, "");
        return CB_ERR;
      }
      setCurrent(w, i);
      scrollIntoView(w, i);
      // The text is a separate copy, so it has to follow each change of the selection.
      setComboText(w, w->items[i].text);
      return i;
    }
    case CB_GETCURSEL:
      return w->current;
    case CB_SELECTSTRING: {
      int i = findItem(w, indexArg(wParam), textArg(lParam), false);
      // Without a match both selection and text stay as they were.
      if (i < 0) return CB_ERR;
      setCurrent(w, i);
      scrollIntoView(w, i);
      setComboText(w, w->items[i].text);
      return i;
    }
    case CB_FINDSTRING:
      return findItem(w, indexArg(wParam), textArg(lParam), false);
    case CB_FINDSTRINGEXACT:
      return findItem(w, indexArg(wParam), textArg(lParam), true);
    case CB_LIMITTEXT:
    case CB_GETEDITSEL:
    case CB_SETEDITSEL:
    case CB_SHOWDROPDOWN:
    case CB_GETDROPPEDCONTROLRECT:
      return comboFieldMessage(w, msg, wParam, lParam);
    case CB_DIR:
      return itemMessage(w, ItemMsg::Dir, wParam, lParam);
    case WM_SETTEXT: {
      std::string t = textArg(lParam);
      if (dropList) {
        // A drop-down list can show only one of its rows, so setting its text means picking the
        // row with that whole text; the row's own spelling is then shown. Text that matches no row
        // changes nothing.
        int i = findItem(w, -1, t, true);
        if (i < 0) return CB_ERR;
        setCurrent(w, i);
        setComboText(w, w->items[i].text);
        return TRUE;
      }
      // The other combo types take any text, and the selected row stays as it is even when it no
      // longer matches.
      setComboText(w, t);
      return TRUE;
    }
    case WM_SETFOCUS:
      notifyParent(w, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      notifyParent(w, CBN_KILLFOCUS);
      return 0;
    default:
      return commonProc(w, msg, wParam, lParam);
  }
}

}  // namespace

std::string editFilter(const Window* w, const std::string& text) {
  std::string t = text;
  // If both case styles are set, upper case wins. The letters change one by one, so the length
  // stays the same.
  if (w->style & ES_UPPERCASE)
    for (char& c : t) c = upperChar(c);
  else if (w->style & ES_LOWERCASE)
    for (char& c : t) c = lowerChar(c);
  if (!(w->style & ES_MULTILINE)) {
    // A single-line edit ends at the first line break.
    size_t p = t.find_first_of("\r\n");
    // "AB\r\nCD" becomes "AB" in a single-line edit.
    if (p != std::string::npos) t.resize(p);
  }
  return t;
}

void notifyParent(Window* control, UINT code) {
  // A control without a parent has nobody to tell. The message is sent, not posted, so the
  // parent's handler has finished when this returns; callers in this file make it their last step
  // and do not touch the control again.
  if (!control || !control->parent) return;
  if (control->kind == Kind::ListBox &&
      (code == LBN_SELCHANGE || code == LBN_DBLCLK || code == LBN_SELCANCEL) && !notifies(control))
    return;
  HWND h = control->handle;
  SendMessage(control->parent, WM_COMMAND, static_cast<WPARAM>(control->id),
              MAKELONG(static_cast<WORD>(h), static_cast<WORD>(code)));
}

LRESULT controlProc(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Control numbers overlap between kinds, so the kind must choose the procedure before the
  // message is looked at.
  switch (w->kind) {
    case Kind::Button: return buttonProc(w, msg, wParam, lParam);
    case Kind::Edit: return editProc(w, msg, wParam, lParam);
    case Kind::ListBox: return listBoxProc(w, msg, wParam, lParam);
    case Kind::ComboBox: return comboProc(w, msg, wParam, lParam);
    default: return commonProc(w, msg, wParam, lParam);
  }
}

// Row changes for the user's input (win_input.cpp).
void userSetCurrent(Window* w, int i) { setCurrent(w, i); }
// Like the other wrappers here, this informs the view but not the parent; a notification such as
// LBN_SELCHANGE has to come from the caller.
void userSetTop(Window* w, int t) { setTop(w, t); }
// The row must exist, as setSelected does not check it.
void userSetSelected(Window* w, int i, bool on) { setSelected(w, i, on); }
void userScrollIntoView(Window* w, int i) { scrollIntoView(w, i); }
// Does not touch the selected row, so the two can differ until the caller sets both.
void userSetComboText(Window* w, const std::string& t) { setComboText(w, t); }
// Searches from row 0 and returns -1 when nothing matches.
int userFind(const Window* w, const std::string& t, bool exact) { return findItem(w, -1, t, exact); }

}  // namespace qvwin
