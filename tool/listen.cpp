// List and combo helpers: groups of parallel list boxes kept on one row,
// entry fields above them, sorted insertion, exact search, control groups
// and month abbreviations.
#include "tool/qv_tool.h"

#include "platform/win/win.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Keeps groups of parallel list boxes on one row and moves texts between them and the entry
// controls above. All state lives in the controls, which are reached by dialog id. A group array
// holds the entry controls in its first half and the list boxes in its second, so entry i belongs
// to list length / 2 + i, and the first list is the key list. The auswahl functions find a row
// through sucheNr2 and copy it into the entries; the sichern functions write the entries back as a
// row. Sorted insertion narrows a range of rows through suchePosition, one list after the other.
constexpr int kScratchLen = 1024;  // the library's scratch texts
constexpr int kEntryLen = 256;     // entry texts stored by sichern1

// The position decides the month number: index 0 is month 1. Both conversions and the list filling
// use these spellings, and the reverse lookup compares them exactly.
const char* const kMonate[12] = {"Jan.", "Feb.", "März", "Apr.", "Mai",  "Juni",
                                 "Juli", "Aug.", "Sep.", "Okt.", "Nov.", "Dez."};

LRESULT send(HWND w, int id, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendDlgItemMessage(w, id, msg, wParam, lParam);
}

LPARAM textParam(const char* text) { return reinterpret_cast<LPARAM>(text); }

// Compares the registered window class name exactly, so a control of any other class name is
// handled as a list box.
bool isComboBox(HWND ctl) {
  char cls[32] = {};
  GetClassName(ctl, cls, sizeof cls);
  return std::strcmp(cls, "ComboBox") == 0;
}

// The length message that belongs to a row's get-text message.
UINT textLengthMessage(HWND ctl, UINT getTextMsg) {
  // The two known get-text messages already tell the kind of control; only another message needs
  // the look at the window class.
  if (getTextMsg == LB_GETTEXT) return LB_GETTEXTLEN;
  if (getTextMsg == CB_GETLBTEXT) return CB_GETLBTEXTLEN;
  return isComboBox(ctl) ? UINT{CB_GETLBTEXTLEN} : UINT{LB_GETTEXTLEN};
}

// A row's text through the given get-text message, read into a buffer of
// the row's own length. A row that does not exist reads as empty.
std::string rowText(HWND w, int id, UINT getTextMsg, int row) {
  HWND ctl = GetDlgItem(w, id);
  LRESULT len = SendMessage(ctl, textLengthMessage(ctl, getTextMsg), static_cast<WPARAM>(row), 0);
  // The error value is negative and an empty row has length 0, so callers cannot tell a missing
  // row from an empty one.
  if (len <= 0) return {};
  // The length messages do not count the terminator, hence the extra byte.
  std::vector<char> buf(static_cast<std::size_t>(len) + 1, '\0');
  if (SendMessage(ctl, getTextMsg, static_cast<WPARAM>(row), textParam(buf.data())) < 0) return {};
  return std::string(buf.data());
}

std::string listText(HWND w, int id, int row) { return rowText(w, id, LB_GETTEXT, row); }
std::string comboText(HWND w, int id, int row) { return rowText(w, id, CB_GETLBTEXT, row); }

// A control's window text, at most maxLen characters.
std::string controlText(HWND w, int id, int maxLen) {
  std::vector<char> buf(static_cast<std::size_t>(maxLen) + 1, '\0');
  // The count given to GetDlgItemText includes the terminator, so maxLen characters need maxLen +
  // 1.
  GetDlgItemText(w, id, buf.data(), maxLen + 1);
  return std::string(buf.data());
}

// Byte order of the ANSI texts, case-sensitive.
int compareText(const std::string& a, const char* b) {
  return std::strcmp(a.c_str(), b);  // strcmp compares as unsigned char
}

int listCount(HWND w, int id) {
  LRESULT n = send(w, id, LB_GETCOUNT);
  // An error from the control counts as no rows, so loops over the count do not run.
  return n < 0 ? 0 : static_cast<int>(n);
}

// The combo box's selected item text; empty when nothing is selected.
std::string selectedComboText(HWND w, int id) {
  LRESULT sel = send(w, id, CB_GETCURSEL);
  if (sel < 0) return {};
  return comboText(w, id, static_cast<int>(sel));
}

void deleteRowFromLists(HWND w, const int* group, int length, int row) {
  // Only the second half of the group is touched: with length 6 the row goes from group[3] to
  // group[5], and the entry controls keep their texts.
  for (int i = length / 2; i < length; ++i)
    send(w, group[i], LB_DELETESTRING, static_cast<WPARAM>(row));
}

// The first row of the list whose text compares greater than the text, or the count.
int firstGreaterRow(HWND w, int id, const char* text) {
  // Scans from the top and passes equal texts, so a new row lands behind its equals: for "B" in A,
  // B, B, C the result is 3.
  int n = listCount(w, id);
  for (int row = 0; row < n; ++row)
    if (compareText(listText(w, id, row), text) > 0) return row;
  return n;
}

// Stores the entry controls' texts as one row in sorted position.
int storeEntries(HWND w, const int* group, int length, bool replace, int maxLen) {
  if (group == nullptr || length < 2) return -1;
  const int half = length / 2;
  // The key is the selected item of the first combo box; without a selection nothing is deleted or
  // stored.
  std::string key = selectedComboText(w, group[0]);
  if (key.empty()) return -1;
  // The old row must go before the position is sought, because its removal shifts the rows behind
  // it.
  if (replace) {
    int existing = sucheNr2(w, group[half], key.c_str(), LB_FINDSTRING, LB_GETTEXT);
    if (existing >= 0) deleteRowFromLists(w, group, length, existing);
  }
  // The position is found once, in the key list, and used for every list. LB_INSERTSTRING does not
  // sort, so the new row has the same index in all of them.
  int row = firstGreaterRow(w, group[half], key.c_str());
  for (int i = 0; i < half; ++i) {
    std::string text = controlText(w, group[i], maxLen);
    send(w, group[half + i], LB_INSERTSTRING, static_cast<WPARAM>(row), textParam(text.c_str()));
  }
  return row;
}

// Entry control i (from 1 on) gets the text of the row in list i.
void fillEntries(HWND w, const int* group, int length, int from, int row) {
  const int half = length / 2;
  for (int i = from; i < half; ++i)
    SetDlgItemText(w, group[i], listText(w, group[half + i], row).c_str());
}

// List numbers count from 1, so the list itself is ids[listNumber - 1].
bool validListNumber(const int* ids, int count, int listNumber) {
  return ids != nullptr && listNumber >= 1 && listNumber <= count;
}

}  // namespace

// ---- parallel lists ----

void initLists1(HWND w, const int* ids, int count, int listNumber) {
  if (!validListNumber(ids, count, listNumber)) return;
  const int moved = ids[listNumber - 1];
  LRESULT sel = send(w, moved, LB_GETCURSEL);
  LRESULT top = send(w, moved, LB_GETTOPINDEX);
  for (int i = 0; i < count; ++i) {
    if (i == listNumber - 1) continue;
    // A list that already agrees gets no message, which spares it a needless repaint.
    if (send(w, ids[i], LB_GETCURSEL) == sel && send(w, ids[i], LB_GETTOPINDEX) == top) continue;
    // Without a selection sel is -1, which clears the selection in the other lists too.
    send(w, ids[i], LB_SETCURSEL, static_cast<WPARAM>(sel));
    // Must follow LB_SETCURSEL, which may scroll the selected row into view and so change the top
    // row.
    send(w, ids[i], LB_SETTOPINDEX, static_cast<WPARAM>(top));
  }
}

// The counterpart of initLists1 for lists with multiple selection: the state of each row is read
// from the moved list first and then carried over to the others.
void initListsM1(HWND w, const int* ids, int count, int listNumber) {
  if (!validListNumber(ids, count, listNumber)) return;
  const int moved = ids[listNumber - 1];
  const int rows = listCount(w, moved);
  std::vector<LRESULT> selected(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row)
    selected[static_cast<std::size_t>(row)] = send(w, moved, LB_GETSEL, static_cast<WPARAM>(row)) > 0;
  LRESULT top = send(w, moved, LB_GETTOPINDEX);
  for (int i = 0; i < count; ++i) {
    if (i == listNumber - 1) continue;
    for (int row = 0; row < rows; ++row) {
      LRESULT want = selected[static_cast<std::size_t>(row)];
      // Only rows that differ are changed. LB_SETSEL takes the state in wParam and the row in
      // lParam, the other way round from the messages that pass the row in wParam.
      if ((send(w, ids[i], LB_GETSEL, static_cast<WPARAM>(row)) > 0) != (want != 0))
        send(w, ids[i], LB_SETSEL, static_cast<WPARAM>(want), row);
    }
    if (send(w, ids[i], LB_GETTOPINDEX) != top)
      send(w, ids[i], LB_SETTOPINDEX, static_cast<WPARAM>(top));
  }
}

// Aligns the scroll position only; selections stay as they are.
void initListsF1(HWND w, const int* ids, int count, int listNumber) {
  if (!validListNumber(ids, count, listNumber)) return;
  LRESULT top = send(w, ids[listNumber - 1], LB_GETTOPINDEX);
  for (int i = 0; i < count; ++i) {
    if (i == listNumber - 1) continue;
    if (send(w, ids[i], LB_GETTOPINDEX) != top)
      send(w, ids[i], LB_SETTOPINDEX, static_cast<WPARAM>(top));
  }
}

void initListsNeu(HWND w, const int* ids, int count, HWND list) {
  if (ids == nullptr || list == 0) return;
  for (int i = 0; i < count; ++i) {
    // Turns the window handle into the 1-based list number that initLists1 expects; a handle
    // outside the group changes nothing.
    if (GetDlgItem(w, ids[i]) == list) {
      initLists1(w, ids, count, i + 1);
      return;
    }
  }
}

// ---- exact search ----

int sucheNr2(HWND w, int id, const char* text, UINT findMsg, UINT getTextMsg) {
  if (text == nullptr) return -1;
  // Starting at -1 searches from the first row. The find message may match only a prefix and
  // ignores case, so each hit is compared in full below: for "Mai" in the rows Mais, Mai the first
  // hit is 0 and the result is 1.
  LRESULT first = send(w, id, findMsg, static_cast<WPARAM>(-1), textParam(text));
  if (first < 0) return -1;
  LRESULT row = first;
  for (;;) {
    if (rowText(w, id, getTextMsg, static_cast<int>(row)) == text) return static_cast<int>(row);
    LRESULT next = send(w, id, findMsg, static_cast<WPARAM>(row), textParam(text));
    // The prefix search wraps around: stop when it comes back.
    if (next < 0 || next == first || next <= row) return -1;
    row = next;
  }
}

// ---- entry fields and rows ----

int auswahlC1(HWND w, const int* group, int length) {
  if (group == nullptr || length < 2) return -1;
  std::string text = selectedComboText(w, group[0]);
  if (text.empty()) return -1;
  int row = sucheNr2(w, group[length / 2], text.c_str(), LB_FINDSTRING, LB_GETTEXT);
  if (row < 0) return -1;
  // Starts at 1 because entry 0 is the combo box the choice came from. The lists' own selection is
  // not moved; the caller gets the row.
  fillEntries(w, group, length, 1, row);
  return row;
}

int auswahlL1(HWND w, const int* group, int length) {
  if (group == nullptr || length < 2) return -1;
  const int list = group[length / 2];
  LRESULT sel = send(w, list, LB_GETCURSEL);
  if (sel < 0) return -1;
  const int row = static_cast<int>(sel);
  std::string text = listText(w, list, row);
  if (text.empty()) return -1;
  int item = sucheNr2(w, group[0], text.c_str(), CB_FINDSTRING, CB_GETLBTEXT);
  // The key has no item in the combo box: the entries keep their texts, yet the selected row is
  // still returned.
  if (item < 0) return row;
  send(w, group[0], CB_SETCURSEL, static_cast<WPARAM>(item));
  fillEntries(w, group, length, 1, row);
  return row;
}

int auswahlLT(HWND w, const int* group, int length) {
  if (group == nullptr || length < 2) return -1;
  const int half = length / 2;
  LRESULT sel = send(w, group[half], LB_GETCURSEL);
  if (sel < 0) return -1;
  const int row = static_cast<int>(sel);
  for (int i = 0; i < half; ++i) {
    std::string text = listText(w, group[half + i], row);
    // Unlike auswahlL1, this fills entry 0 as well and lets every entry be a combo box, which is
    // set by selecting the matching item.
    if (isComboBox(GetDlgItem(w, group[i]))) {
      int item = sucheNr2(w, group[i], text.c_str(), CB_FINDSTRING, CB_GETLBTEXT);
      if (item >= 0) {
        send(w, group[i], CB_SETCURSEL, static_cast<WPARAM>(item));
        continue;
      }
    }
    // Reached by plain fields and by a combo box that has no item with this text.
    SetDlgItemText(w, group[i], text.c_str());
  }
  return row;
}

int sichern1(HWND w, const int* group, int length) {
  return storeEntries(w, group, length, true, kEntryLen);
}

void sichernOhneLoeschen1(HWND w, const int* group, int length) {
  storeEntries(w, group, length, false, kScratchLen);
}

int loeschen1(HWND w, const int* group, int length) {
  if (group == nullptr || length < 2) return -1;
  LRESULT sel = send(w, group[length / 2], LB_GETCURSEL);
  if (sel < 0) return -1;
  deleteRowFromLists(w, group, length, static_cast<int>(sel));
  // The index is that of the removed row; after the deletion it belongs to the row that followed,
  // if there is one.
  return static_cast<int>(sel);
}

void loeschenNr1(HWND w, const int* group, int length, int row) {
  if (group == nullptr || length < 2 || row < 0) return;
  deleteRowFromLists(w, group, length, row);
}

// Keeps the first of each group of equal texts; the rows need not be sorted.
void loescheDoppelte(HWND w, int id, int isCombo) {
  const UINT countMsg = isCombo ? UINT{CB_GETCOUNT} : UINT{LB_GETCOUNT};
  const UINT textMsg = isCombo ? UINT{CB_GETLBTEXT} : UINT{LB_GETTEXT};
  const UINT deleteMsg = isCombo ? UINT{CB_DELETESTRING} : UINT{LB_DELETESTRING};
  auto count = [&] {
    LRESULT n = send(w, id, countMsg);
    return n < 0 ? 0 : static_cast<int>(n);
  };
  // The count is asked again on each pass because deletions shorten the list.
  for (int row = 0; row < count(); ++row) {
    std::string text = rowText(w, id, textMsg, row);
    for (int later = row + 1; later < count();) {
      if (rowText(w, id, textMsg, later) == text) {
        // After a deletion the next row moves up to the same index, so later stays: A, B, A, A
        // loses index 2 twice. A refused deletion has to leave the loop, which would otherwise
        // never end.
        if (send(w, id, deleteMsg, static_cast<WPARAM>(later)) < 0) break;
      } else {
        ++later;
      }
    }
  }
}

// ---- sorted positions ----

int suchePosition(HWND w, int id, const char* text, UINT getTextMsg, int flag, int low,
                  int high) {
  // The rows in [low, high) must be sorted in the byte order of compareText. For "B" in A, B, B, C
  // flag 1 gives 1 and flag 0 gives 3.
  if (text == nullptr) return low;
  if (high < low) return low;
  // Flag 1: the first row of [low, high) not smaller than the text;
  // flag 0: the first row greater than it; high when there is none.
  while (low < high) {
    int middle = low + (high - low) / 2;
    int c = compareText(rowText(w, id, getTextMsg, middle), text);
    bool before = flag == 1 ? c < 0 : c <= 0;
    if (before)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

int suchePositionInListen(HWND w, const sortStructTyp* s, int count, int flag, int rowCount,
                          UINT getTextMsg) {
  int low = 0;
  int high = rowCount < 0 ? 0 : rowCount;
  if (s == nullptr) return low;
  for (int k = 0; k < count; ++k) {
    // Both bounds are searched in the old range, so low may only be replaced after the second
    // call. With A, B, B, C in the first list and 1, 1, 3, 2 in the second, the keys "B", "2"
    // narrow [0, 4) to [1, 3) and then to the empty range at 2.
    int newLow = suchePosition(w, s[k].liste, s[k].lpString, getTextMsg, 1, low, high);
    int newHigh = suchePosition(w, s[k].liste, s[k].lpString, getTextMsg, 0, low, high);
    low = newLow;
    high = newHigh;
    // No row equals all keys so far, so the position is settled and later lists cannot change it.
    // A null key text also ends here, as both searches then return low.
    if (low == high) return low;
  }
  // Rows equal in all keys remain: flag 1 gives the first of them, any other flag the place behind
  // the last.
  return flag == 1 ? low : high;
}

int einfuegenSortiertInListenLB(HWND w, const sortStructTyp* s, int count, int flag,
                                int rowCount) {
  if (s == nullptr) return 0;
  int pos = rowCount > 0 ? suchePositionInListen(w, s, count, flag, rowCount, LB_GETTEXT) : 0;
  // Every list gets a row at the same position, a null text as an empty one, so that the lists
  // keep equal lengths.
  for (int k = 0; k < count; ++k)
    send(w, s[k].liste, LB_INSERTSTRING, static_cast<WPARAM>(pos),
         textParam(s[k].lpString != nullptr ? s[k].lpString : ""));
  return pos;
}

// ---- control groups ----

void enableDisableControls(HWND w, const int* ids, int count, BOOL enable, BOOL show) {
  if (ids == nullptr) return;
  for (int i = 0; i < count; ++i) {
    HWND ctl = GetDlgItem(w, ids[i]);
    EnableWindow(ctl, enable);
    // SW_SHOWNA shows the control without activating it.
    ShowWindow(ctl, show ? SW_SHOWNA : SW_HIDE);
  }
}

void checkButtons(HWND w, const int* ids, int count, int n) {
  if (ids == nullptr || n < 1 || n > count) return;
  // Button n counts from 1 and has already changed its state. With n = 3 of 5, a checked button
  // also checks the first two, and an unchecked one clears the last two.
  if (IsDlgButtonChecked(w, ids[n - 1]) != BST_UNCHECKED) {
    for (int i = 0; i < n - 1; ++i) CheckDlgButton(w, ids[i], BST_CHECKED);
  } else {
    for (int i = n; i < count; ++i) CheckDlgButton(w, ids[i], BST_UNCHECKED);
  }
}

// ---- month abbreviations ----

void fuellenAbkMonate1(HWND w, int id, UINT addMsg, UINT resetMsg) {
  // The caller chooses the messages, so list and combo boxes are both served; old rows are removed
  // before the twelve are added.
  send(w, id, resetMsg);
  for (const char* m : kMonate) send(w, id, addMsg, 0, textParam(m));
}

int nrFuerMonatAbk1(HWND w, const char* text) {
  if (text == nullptr) return -1;
  // The full spelling must match, including the point: "Mai" gives 5, "Mai." gives -1.
  for (int i = 0; i < 12; ++i)
    if (std::strcmp(text, kMonate[i]) == 0) return i + 1;
  return -1;
}

void abkFuerMonatNr1(HWND w, char* text, int month) {
  // An invalid month leaves the text unchanged. No length is passed, so the buffer must have room
  // for the longest abbreviation and its terminator.
  if (text == nullptr || month < 1 || month > 12) return;
  std::strcpy(text, kMonate[month - 1]);
}
