// The controls' messages as Windows 3.x answers them: list boxes and
// combo boxes, edits, buttons, class names, absent controls.
#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"
#include "platform/win/model.h"
#include "platform/win/resource.h"
#include "platform/win/win.h"
#include "tests/support/scripted_user.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace qvwin;

namespace {

// Sends messages and simulated user input to control windows and compares replies, texts,
// selections and the notifications that reach the parent. The parent's window procedure appends
// WM_COMMAND and WM_CTLCOLOR to one shared log, which the tests filter by notification code or
// message; a test that counts from a certain point has to clear the log there. The fixture resets
// the window model before and after each test and creates the parent that the controls need. The
// list tests run twice from one table of messages, once for list boxes and once for combo boxes.
// The last test uses a real dialog instead, whose procedure keeps three lists aligned and counts
// its calls in globals.
struct Note {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};
// Global because a window procedure is a plain function without access to the fixture; SetUp
// empties it for each test.
std::vector<Note> notes;

// Logs before passing the message on, so the log shows the order of arrival even if the default
// handling sends more messages.
LRESULT parentProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND || msg == WM_CTLCOLOR) notes.push_back({msg, wParam, lParam});
  return DefWindowProc(w, msg, wParam, lParam);
}

// Uses the 16-bit layout of WM_COMMAND: the id is in wParam, the control's handle in the low word
// of lParam and the notification code in the high word. The result is a copy, so later input does
// not change it.
std::vector<Note> commands(UINT code) {
  std::vector<Note> out;
  for (const Note& n : notes)
    if (n.msg == WM_COMMAND && HIWORD(n.lParam) == code) out.push_back(n);
  return out;
}

// The text has to live until SendMessage returns. A temporary such as
// str(std::to_string(i).c_str()) does, because it lasts to the end of the full expression.
LPARAM str(const char* s) { return reinterpret_cast<LPARAM>(s); }

class Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears windows left in the model before the parent is created, so ids and focus start fresh.
    resetModel();
    notes.clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = parentProc;
    wc.lpszClassName = "QVTESTPARENT";
    RegisterClass(&wc);
    parent = CreateWindow("QVTESTPARENT", "Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400,
                          0, 0, 0, nullptr);
    // A fatal failure in SetUp keeps the test body from running against a null parent.
    ASSERT_NE(parent, 0u);
  }
  void TearDown() override { resetModel(); }

  // Creates a visible child of parent; for a child window the menu argument carries the control
  // id. A null handle is reported with EXPECT_NE because the fatal ASSERT forms need a function
  // returning void.
  HWND make(const char* cls, int id, DWORD style, int height = 80, const char* text = "") {
    HWND h = CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, 10, 10, 150, height, parent,
                          static_cast<HMENU>(id), 0, nullptr);
    EXPECT_NE(h, 0u);
    return h;
  }
  // Reads the count first and then each text by index. The defaults suit a list box; a combo box
  // needs its own two message numbers.
  std::vector<std::string> rows(HWND list, UINT getText = LB_GETTEXT, UINT getCount = LB_GETCOUNT) {
    std::vector<std::string> out;
    int n = static_cast<int>(SendMessage(list, getCount, 0, 0));
    for (int i = 0; i < n; ++i) {
      // The get-text message carries no buffer size, so rows read here must stay below 256 bytes
      // with their terminator.
      char buf[256];
      SendMessage(list, getText, i, reinterpret_cast<LPARAM>(buf));
      out.push_back(buf);
    }
    return out;
  }
  HWND parent = 0;
};

// The list messages of a list box and of a combo box.
struct ListMsgs {
  // Also becomes the suffix of the generated test names, so it has to be unique and free of
  // spaces.
  const char* cls;
  // Added to the style in make. A combo box needs its drop-down type in both variants, while an
  // unsorted list box needs no extra bit.
  DWORD sortStyle, plainStyle;
  // The two tables below fill these by position, so a reordered field would silently send the
  // wrong message.
  UINT add, insert, del, reset, count, getText, textLen, find, findExact, setCur, getCur, select;
};
const ListMsgs kListBox{"ListBox", LBS_SORT, 0, LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING,
                        LB_RESETCONTENT, LB_GETCOUNT, LB_GETTEXT, LB_GETTEXTLEN, LB_FINDSTRING,
                        LB_FINDSTRINGEXACT, LB_SETCURSEL, LB_GETCURSEL, LB_SELECTSTRING};
const ListMsgs kComboBox{"ComboBox", CBS_SORT | CBS_DROPDOWNLIST, CBS_DROPDOWNLIST, CB_ADDSTRING, CB_INSERTSTRING,
                         CB_DELETESTRING, CB_RESETCONTENT, CB_GETCOUNT, CB_GETLBTEXT,
                         CB_GETLBTEXTLEN, CB_FINDSTRING, CB_FINDSTRINGEXACT, CB_SETCURSEL,
                         CB_GETCURSEL, CB_SELECTSTRING};

// Joins the fixture's parent window with the message table that GetParam returns.
class Lists : public Controls, public ::testing::WithParamInterface<ListMsgs> {};

TEST_P(Lists, SortedAddKeepsOrderAndReturnsThePlace) {
  const ListMsgs& m = GetParam();
  HWND l = make(m.cls, 10, m.sortStyle | WS_VSCROLL);
  // Each number is the place at the moment of adding, not the final one. "Kornkali" goes in at 0
  // and ends at 5, because "harnstoff", "Ammonsulfat", "Ätzkalk", "Harnstoff" and
  // "Kalkammonsalpeter" land before it. "Ätzkalk" goes to 1, next to the A words, so umlauts sort
  // with their base letter and not by byte value.
  struct { const char* text; int at; } cases[] = {
      {"Kornkali", 0}, {"harnstoff", 0}, {"Ammonsulfat", 0}, {"Ätzkalk", 1},
      {"Harnstoff", 3},  // after its lower-case twin
      {"Öko-Dünger", 5}, {"Kalkammonsalpeter", 4}, {"Zink 5 %", 7},
  };
  for (auto& c : cases) EXPECT_EQ(SendMessage(l, m.add, 0, str(c.text)), c.at) << c.text;
  EXPECT_EQ(rows(l, m.getText, m.count),
            (std::vector<std::string>{"Ammonsulfat", "Ätzkalk", "harnstoff", "Harnstoff",
                                      "Kalkammonsalpeter", "Kornkali", "Öko-Dünger", "Zink 5 %"}));
  // An explicit place is kept even in a sorted list.
  EXPECT_EQ(SendMessage(l, m.insert, 0, str("Zzz")), 0);
}

TEST_P(Lists, InsertDeleteAndTextByIndex) {
  const ListMsgs& m = GetParam();
  HWND l = make(m.cls, 10, WS_VSCROLL | m.plainStyle);
  EXPECT_EQ(SendMessage(l, m.add, 0, str("B")), 0);
  EXPECT_EQ(SendMessage(l, m.add, 0, str("A")), 1);  // unsorted: at the end
  EXPECT_EQ(SendMessage(l, m.insert, static_cast<WPARAM>(-1), str("C")), 2);
  EXPECT_EQ(SendMessage(l, m.insert, 0xFFFF, str("D")), 3);  // -1 as a 16-bit word
  EXPECT_EQ(SendMessage(l, m.insert, 1, str("E")), 1);
  EXPECT_EQ(SendMessage(l, m.insert, 5, str("F")), 5);  // at the count: appended
  // There are six rows now: 6 would still append, 7 leaves a gap. LB_ERR and CB_ERR are both -1,
  // so one constant serves both classes.
  EXPECT_EQ(SendMessage(l, m.insert, 7, str("G")), LB_ERR);
  EXPECT_EQ(rows(l, m.getText, m.count), (std::vector<std::string>{"B", "E", "A", "C", "D", "F"}));
  EXPECT_EQ(SendMessage(l, m.textLen, 1, 0), 1);
  EXPECT_EQ(SendMessage(l, m.textLen, 6, 0), LB_ERR);
  // Filled beforehand to show that a failed read leaves the caller's buffer as it was.
  char buf[8] = "xx";
  EXPECT_EQ(SendMessage(l, m.getText, 9, reinterpret_cast<LPARAM>(buf)), LB_ERR);
  EXPECT_STREQ(buf, "xx");

  // Deleting before the selection moves it up; deleting it clears it.
  SendMessage(l, m.setCur, 3, 0);
  // The rows were B E A C D F with C selected at 3. Without B, C stands at 2, and the selection
  // follows it.
  EXPECT_EQ(SendMessage(l, m.del, 0, 0), 5);  // rows left
  EXPECT_EQ(SendMessage(l, m.getCur, 0, 0), 2);
  EXPECT_EQ(SendMessage(l, m.del, 2, 0), 4);
  EXPECT_EQ(SendMessage(l, m.getCur, 0, 0), -1);
  // Four rows are left, so index 4 is the first invalid one.
  EXPECT_EQ(SendMessage(l, m.del, 4, 0), LB_ERR);
  SendMessage(l, m.reset, 0, 0);
  EXPECT_EQ(SendMessage(l, m.count, 0, 0), 0);
  EXPECT_EQ(SendMessage(l, m.del, 0, 0), LB_ERR);
}

TEST_P(Lists, FindByPrefixAndWholeTextWrapsAround) {
  const ListMsgs& m = GetParam();
  HWND l = make(m.cls, 10, WS_VSCROLL | m.plainStyle);
  for (const char* t : {"Kali 40", "Kalkammonsalpeter", "Harnstoff", "kalimagnesia", "Kali"})
    SendMessage(l, m.add, 0, str(t));
  // The search begins after the start row, wraps and ends with the start row itself. From 1, "KAL"
  // skips "Harnstoff" and finds "kalimagnesia" at 3. A start of -1 begins at row 0, and the
  // out-of-range 99 still finds row 2. An empty prefix matches the first row examined. The exact
  // search refuses "Kali 4", although row 0 begins with it.
  struct { int start; const char* text; bool exact; int found; } cases[] = {
      {-1, "kal", false, 0},    {0, "kal", false, 1},     {1, "KAL", false, 3},
      {4, "kal", false, 0},     // from the last row round to the first
      {2, "harn", false, 2},    // round to the start row itself
      {-1, "x", false, -1},     {-1, "", false, 0},       {99, "Harn", false, 2},
      {-1, "kali", true, 4},    {-1, "Kali 4", true, -1}, {4, "KALI", true, 4},
      {-1, "harnstoff", true, 2},
  };
  for (auto& c : cases) {
    EXPECT_EQ(SendMessage(l, c.exact ? m.findExact : m.find, static_cast<WPARAM>(c.start), str(c.text)),
              c.found)
        << (c.exact ? "exact " : "prefix ") << c.text << " from " << c.start;
  }
  // Selecting by prefix selects and reports the row; no match keeps the selection.
  EXPECT_EQ(SendMessage(l, m.select, static_cast<WPARAM>(-1), str("har")), 2);
  EXPECT_EQ(SendMessage(l, m.getCur, 0, 0), 2);
  // The failed search reports an error but leaves row 2 selected, unlike setting the selection to
  // -1.
  EXPECT_EQ(SendMessage(l, m.select, static_cast<WPARAM>(-1), str("zz")), LB_ERR);
  EXPECT_EQ(SendMessage(l, m.getCur, 0, 0), 2);
}

// The generator names the two runs after their window class instead of numbering them.
INSTANTIATE_TEST_SUITE_P(ListAndCombo, Lists, ::testing::Values(kListBox, kComboBox),
                         [](const auto& info) { return std::string(info.param.cls); });

TEST_F(Controls, ListSelectionAndTopRow) {
  // Five rows of 16 pixels, plus one pixel of border at the top and one at the bottom.
  HWND l = make("ListBox", 10, LBS_NOTIFY | WS_BORDER, 16 * 5 + 2);  // five rows
  EXPECT_EQ(window(l)->visibleRows, 5);
  for (int i = 0; i < 12; ++i) SendMessage(l, LB_ADDSTRING, 0, str(std::to_string(i).c_str()));
  // The steps are cumulative, with twelve rows and five visible. Selecting 9 scrolls just far
  // enough to show it last: 9 - 5 + 1 = 5. Asking for top row 11 stops at 12 - 5 = 7, where the
  // last page is full. Clearing the selection leaves the top row alone.
  struct { UINT msg; WPARAM wParam; LRESULT result; int cur, top; } steps[] = {
      {LB_SETCURSEL, 3, 3, 3, 0},
      {LB_SETCURSEL, 9, 9, 9, 5},    // scrolled into view
      {LB_SETCURSEL, 12, LB_ERR, 9, 5},  // out of range: unchanged
      {LB_SETCURSEL, static_cast<WPARAM>(-1), LB_ERR, -1, 5},  // cleared, reported as LB_ERR
      {LB_SETTOPINDEX, 2, LB_OKAY, -1, 2},
      {LB_SETTOPINDEX, 11, LB_OKAY, -1, 7},  // not past the last full page
      {LB_SETTOPINDEX, 12, LB_ERR, -1, 7},
      {LB_SETCURSEL, 0, 0, 0, 0},
  };
  for (auto& s : steps) {
    EXPECT_EQ(SendMessage(l, s.msg, s.wParam, 0), s.result) << s.msg << " " << s.wParam;
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), s.cur);
    EXPECT_EQ(SendMessage(l, LB_GETTOPINDEX, 0, 0), s.top);
  }
  EXPECT_EQ(SendMessage(l, LB_GETSEL, 0, 0), 1);
  EXPECT_EQ(SendMessage(l, LB_GETSEL, 1, 0), 0);
  EXPECT_EQ(SendMessage(l, LB_GETSELCOUNT, 0, 0), LB_ERR);  // single selection
  EXPECT_EQ(SendMessage(l, LB_SETSEL, TRUE, 1), LB_ERR);
  EXPECT_EQ(SendMessage(l, LB_SETITEMDATA, 4, 4711), LB_OKAY);
  EXPECT_EQ(SendMessage(l, LB_GETITEMDATA, 4, 0), 4711);
  // Row 0 is selected and row 4 carries the data; inserting before both moves them to 1 and 5.
  SendMessage(l, LB_INSERTSTRING, 0, str("neu"));
  EXPECT_EQ(SendMessage(l, LB_GETITEMDATA, 5, 0), 4711);  // data moves with its row
  EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 1);
  EXPECT_TRUE(commands(LBN_SELCHANGE).empty());  // messages never notify
}

TEST_F(Controls, MultipleSelection) {
  HWND l = make("ListBox", 11, LBS_MULTIPLESEL | LBS_NOTIFY);
  for (const char* t : {"Weizen", "Gerste", "Roggen", "Hafer", "Mais"}) SendMessage(l, LB_ADDSTRING, 0, str(t));
  EXPECT_EQ(SendMessage(l, LB_SETSEL, TRUE, 1), LB_OKAY);
  EXPECT_EQ(SendMessage(l, LB_SETSEL, TRUE, 3), LB_OKAY);
  // The row is in lParam here, and -1 means all rows. A 16-bit caller's -1 arrives as 0xFFFF and
  // must mean the same as the full-width -1 below.
  EXPECT_EQ(SendMessage(l, LB_SETSEL, TRUE, 0xFFFF + 0), LB_OKAY);  // 16-bit -1: every row
  EXPECT_EQ(SendMessage(l, LB_GETSELCOUNT, 0, 0), 5);
  EXPECT_EQ(SendMessage(l, LB_SETSEL, FALSE, -1), LB_OKAY);
  EXPECT_EQ(SendMessage(l, LB_GETSELCOUNT, 0, 0), 0);
  // Selected out of order on purpose: the item list read later comes back ascending as 0, 2, 4.
  SendMessage(l, LB_SETSEL, TRUE, 4);
  SendMessage(l, LB_SETSEL, TRUE, 0);
  SendMessage(l, LB_SETSEL, TRUE, 2);
  EXPECT_EQ(SendMessage(l, LB_GETSEL, 2, 0), 1);
  EXPECT_EQ(SendMessage(l, LB_GETSEL, 3, 0), 0);
  EXPECT_EQ(SendMessage(l, LB_SETSEL, TRUE, 5), LB_ERR);
  // The -9 marks entries the control did not write.
  int got[5] = {-9, -9, -9, -9, -9};
  // wParam is the capacity of the array in entries. Three rows are selected, but two are copied
  // and counted, and got[2] keeps its mark.
  EXPECT_EQ(SendMessage(l, LB_GETSELITEMS, 2, reinterpret_cast<LPARAM>(got)), 2);  // at most 2
  EXPECT_EQ(got[0], 0);
  EXPECT_EQ(got[1], 2);
  EXPECT_EQ(got[2], -9);
  EXPECT_EQ(SendMessage(l, LB_GETSELITEMS, 5, reinterpret_cast<LPARAM>(got)), 3);
  EXPECT_EQ(got[2], 4);
  // This message belongs to single-selection lists; a multiple-selection list answers with an
  // error.
  EXPECT_EQ(SendMessage(l, LB_SETCURSEL, 1, 0), LB_ERR);
  // Row 0 was selected and disappears with its mark; the selected rows 2 and 4 become 1 and 3.
  SendMessage(l, LB_DELETESTRING, 0, 0);  // selections move with their rows
  EXPECT_EQ(SendMessage(l, LB_GETSELITEMS, 5, reinterpret_cast<LPARAM>(got)), 2);
  EXPECT_EQ(got[0], 1);
  EXPECT_EQ(got[1], 3);
  // The user's click toggles a row.
  EXPECT_TRUE(input::selectRow(l, 1));
  // Row 1 was selected after the deletion, so the click switches it off, and that still counts as
  // one selection change.
  EXPECT_EQ(SendMessage(l, LB_GETSEL, 1, 0), 0);
  EXPECT_EQ(commands(LBN_SELCHANGE).size(), 1u);
}

TEST_F(Controls, ComboTextFollowsTheSelection) {
  // The initial text is kept by the type with an edit field. A pure drop-down list has no free
  // text, so its initial text is dropped.
  HWND drop = make("ComboBox", 20, CBS_DROPDOWN, 100, "frei");
  HWND list = make("ComboBox", 21, CBS_DROPDOWNLIST, 100, "ignoriert");
  for (HWND c : {drop, list})
    for (const char* t : {"Sand", "Lehm", "Ton"}) SendMessage(c, CB_ADDSTRING, 0, str(t));
  char buf[32];
  GetWindowText(drop, buf, sizeof buf);
  EXPECT_STREQ(buf, "frei");
  GetWindowText(list, buf, sizeof buf);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(SendMessage(list, CB_SETCURSEL, 1, 0), 1);
  GetWindowText(list, buf, sizeof buf);
  EXPECT_STREQ(buf, "Lehm");
  // Differs from the list box, where an out-of-range index keeps the old selection.
  EXPECT_EQ(SendMessage(list, CB_SETCURSEL, 7, 0), CB_ERR);  // out of range clears
  EXPECT_EQ(SendMessage(list, CB_GETCURSEL, 0, 0), -1);
  EXPECT_EQ(GetWindowTextLength(list), 0);
  // The text is matched against the rows without regard to case, and the box then shows the row's
  // own spelling, "Ton".
  SetWindowText(list, "ton");  // a drop-down list shows only its rows
  EXPECT_EQ(SendMessage(list, CB_GETCURSEL, 0, 0), 2);
  GetWindowText(list, buf, sizeof buf);
  EXPECT_STREQ(buf, "Ton");

  // Typing into a drop-down's edit: CBN_EDITCHANGE, the selection is the row with that text.
  EXPECT_TRUE(input::type(drop, "lehm"));
  EXPECT_EQ(SendMessage(drop, CB_GETCURSEL, 0, 0), 1);
  // "Lehm" is just the beginning of this text. The whole text has to match a row, so the selection
  // is cleared.
  EXPECT_TRUE(input::type(drop, "Lehmig"));
  EXPECT_EQ(SendMessage(drop, CB_GETCURSEL, 0, 0), -1);
  EXPECT_EQ(commands(CBN_EDITCHANGE).size(), 2u);
  // Without an edit field there is nothing to type into, so the input is refused.
  EXPECT_FALSE(input::type(list, "Sand"));
  // Picking a row: CBN_SELCHANGE and the text.
  EXPECT_TRUE(input::selectRow(drop, 0));
  GetWindowText(drop, buf, sizeof buf);
  EXPECT_STREQ(buf, "Sand");
  // Fatal on a wrong count, because the next lines index the first entry.
  ASSERT_EQ(commands(CBN_SELCHANGE).size(), 1u);
  EXPECT_EQ(commands(CBN_SELCHANGE)[0].wParam, 20u);
  EXPECT_EQ(LOWORD(commands(CBN_SELCHANGE)[0].lParam), drop);
  // Setting the selection by message sends no notification.
  SendMessage(drop, CB_SETCURSEL, 2, 0);
  EXPECT_EQ(commands(CBN_SELCHANGE).size(), 1u);
  // Emptying the rows also clears the text in the edit field.
  SendMessage(drop, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(GetWindowTextLength(drop), 0);
}

TEST_F(Controls, EditsLimitTypingAndNotifyEveryChange) {
  HWND e = make("Edit", 30, WS_BORDER, 24);
  HWND up = make("Edit", 31, ES_UPPERCASE, 24);
  SendMessage(e, EM_LIMITTEXT, 5, 0);
  // Typing succeeds although the text is cut at the limit of five; the overflow is reported by
  // EN_MAXTEXT, once for the whole input.
  EXPECT_TRUE(input::type(e, "123456789"));
  char buf[32];
  GetWindowText(e, buf, sizeof buf);
  EXPECT_STREQ(buf, "12345");
  EXPECT_EQ(commands(EN_MAXTEXT).size(), 1u);
  EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), TRUE);
  // Code may set longer texts; every set raises EN_CHANGE and clears the modified flag.
  SetWindowText(e, "Kalkammonsalpeter");
  SetDlgItemText(parent, 30, "12,5");
  GetDlgItemText(parent, 30, buf, sizeof buf);
  EXPECT_STREQ(buf, "12,5");
  EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), FALSE);
  auto changes = commands(EN_CHANGE);
  // A typed string counts as one change, however many characters it has.
  ASSERT_EQ(changes.size(), 3u);  // typed, set, set
  for (const Note& n : changes) {
    EXPECT_EQ(n.wParam, 30u);
    EXPECT_EQ(LOWORD(n.lParam), e);
  }
  // Reading into a short buffer copies what fits, terminated.
  EXPECT_EQ(GetWindowText(e, buf, 3), 2);
  EXPECT_STREQ(buf, "12");
  // The uppercase style also applies to text set by code, and it covers umlauts.
  SetWindowText(up, "Dünger");
  EXPECT_EQ(window(up)->text, "DÜNGER");
  // Focus moves from edit to edit with EN_KILLFOCUS and EN_SETFOCUS.
  notes.clear();
  // Typing earlier gave this edit the focus, so this call raises nothing; the next one produces
  // both notifications.
  SetFocus(e);
  SetFocus(up);
  auto kill = commands(EN_KILLFOCUS), set = commands(EN_SETFOCUS);
  ASSERT_EQ(kill.size(), 1u);
  EXPECT_EQ(kill[0].wParam, 30u);
  ASSERT_EQ(set.size(), 1u);  // the typed-into edit had it already
  EXPECT_EQ(set[0].wParam, 31u);
}

TEST_F(Controls, DialogItemNumbers) {
  make("Edit", 40, 0, 24);
  // A failed conversion returns 0, which is also a valid number, so ok is what tells them apart.
  // Blanks around the digits are accepted, but other characters, a minus sign in unsigned mode and
  // values too large for the type are refused.
  struct { const char* text; BOOL isSigned; UINT value; BOOL ok; } cases[] = {
      {"42", FALSE, 42, TRUE},   {"  17  ", FALSE, 17, TRUE}, {"-5", TRUE, static_cast<UINT>(-5), TRUE},
      {"-5", FALSE, 0, FALSE},  {"12,5", FALSE, 0, FALSE},   {"", FALSE, 0, FALSE},
      {"abc", TRUE, 0, FALSE},  {"99999999999", FALSE, 0, FALSE},
  };
  for (auto& c : cases) {
    SetDlgItemText(parent, 40, c.text);
    // Neither TRUE nor FALSE, so the comparison fails if the call does not write it.
    BOOL ok = 7;
    EXPECT_EQ(GetDlgItemInt(parent, 40, &ok, c.isSigned), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
  // With the signed flag the bit pattern is printed as -12 instead of as a large positive number.
  SetDlgItemInt(parent, 40, static_cast<UINT>(-12), TRUE);
  char buf[16];
  GetDlgItemText(parent, 40, buf, sizeof buf);
  EXPECT_STREQ(buf, "-12");
}

TEST_F(Controls, CheckBoxesAndRadioGroups) {
  HWND plain = make("Button", 50, BS_CHECKBOX);
  HWND autoBox = make("Button", 51, BS_AUTOCHECKBOX);
  HWND push = make("Button", 52, BS_PUSHBUTTON);
  // WS_GROUP opens a group that runs up to the next control with that style, so 60 to 62 belong
  // together and 63 stands alone.
  make("Button", 60, BS_AUTORADIOBUTTON | WS_GROUP);
  make("Button", 61, BS_AUTORADIOBUTTON);
  make("Button", 62, BS_AUTORADIOBUTTON);
  make("Button", 63, BS_AUTORADIOBUTTON | WS_GROUP);  // the next group

  // A plain check box reports the click but keeps its state until the program sets it; the
  // automatic one toggles by itself.
  EXPECT_TRUE(input::click(plain));  // the program checks it
  EXPECT_EQ(IsDlgButtonChecked(parent, 50), 0u);
  EXPECT_TRUE(input::click(autoBox));
  EXPECT_EQ(IsDlgButtonChecked(parent, 51), 1u);
  EXPECT_TRUE(input::click(autoBox));
  EXPECT_EQ(IsDlgButtonChecked(parent, 51), 0u);
  // One click on the plain box and two on the automatic box.
  EXPECT_EQ(commands(BN_CLICKED).size(), 3u);
  CheckDlgButton(parent, 50, BST_CHECKED);
  EXPECT_EQ(SendMessage(plain, BM_GETCHECK, 0, 0), BST_CHECKED);
  SendMessage(push, BM_SETCHECK, BST_CHECKED, 0);  // push buttons have no check
  EXPECT_EQ(SendMessage(push, BM_GETCHECK, 0, 0), 0);

  CheckRadioButton(parent, 60, 62, 61);
  // Gives one digit per radio button from 60 to 63, so "0100" means that 61 is checked. It asks
  // the controls afresh on each call.
  auto states = [&] {
    std::string s;
    for (int id = 60; id <= 63; ++id) s += IsDlgButtonChecked(parent, id) ? '1' : '0';
    return s;
  };
  EXPECT_EQ(states(), "0100");
  EXPECT_TRUE(input::click(GetDlgItem(parent, 63)));
  EXPECT_EQ(states(), "0101");  // another group
  EXPECT_TRUE(input::click(GetDlgItem(parent, 62)));
  EXPECT_EQ(states(), "0011");
  // The range covers 63 as well, so that button is cleared although it belongs to another group:
  // the call goes by ids and not by WS_GROUP.
  CheckRadioButton(parent, 60, 69, 60);  // ids without a control are skipped
  EXPECT_EQ(states(), "1000");
}

TEST_F(Controls, ClassNamesAndAbsentControls) {
  // Class names are accepted in any case here, but are reported in one fixed spelling.
  struct { const char* cls; DWORD style; const char* name; } cases[] = {
      {"button", BS_PUSHBUTTON, "Button"}, {"EDIT", 0, "Edit"}, {"Static", 0, "Static"},
      {"listbox", 0, "ListBox"}, {"COMBOBOX", CBS_DROPDOWN, "ComboBox"},
  };
  int id = 70;
  for (auto& c : cases) {
    HWND h = make(c.cls, id++, c.style);
    char buf[26];
    // The returned length does not count the terminator.
    EXPECT_EQ(GetClassName(h, buf, sizeof buf), static_cast<int>(std::string(c.name).size()));
    EXPECT_STREQ(buf, c.name);
  }
  // Ids the window lacks: every call is a harmless no-op.
  EXPECT_EQ(GetDlgItem(parent, 999), 0u);
  EXPECT_FALSE(SetDlgItemText(parent, 999, "x"));
  EXPECT_EQ(SendDlgItemMessage(parent, 999, LB_ADDSTRING, 0, str("x")), 0);
  EXPECT_FALSE(EnableWindow(GetDlgItem(parent, 999), FALSE));
  // Filled beforehand to show that reading an absent control empties the buffer instead of leaving
  // old text in it.
  char buf[8] = "zz";
  EXPECT_EQ(GetDlgItemText(parent, 999, buf, sizeof buf), 0u);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(IsDlgButtonChecked(parent, 999), 0u);
  // A disabled or hidden control takes no input.
  HWND b = GetDlgItem(parent, 70);
  EnableWindow(b, FALSE);
  EXPECT_FALSE(input::click(b));
  // The reason for the last refused input is kept as text, which shows that the click failed
  // because of the disabled state.
  EXPECT_NE(inputRefusal().find("disabled"), std::string::npos);
  // Enabled again first, so that the next refusal can come from hiding alone.
  EnableWindow(b, TRUE);
  ShowWindow(b, SW_HIDE);
  EXPECT_FALSE(input::click(b));
  EXPECT_FALSE(IsWindowVisible(b));
}

// Lists side by side keep one row height whatever their fonts, so that
// their rows stay level.
TEST_F(Controls, ListsOfOneDialogShareTheTallestRowHeight) {
  // Both lists have 96 pixels for rows: six of 16 with the default font, four of 24 with the tall
  // one.
  HWND a = make("ListBox", 91, WS_BORDER, 16 * 6 + 2);
  HWND b = make("ListBox", 92, WS_BORDER, 16 * 6 + 2);
  HWND e = make("Edit", 93, WS_BORDER, 20);
  HFONT fest = CreateFont(24, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH | FF_MODERN, "");
  // Just b gets the tall font, yet a must drop to four rows as well.
  SendMessage(b, WM_SETFONT, fest, TRUE);
  SendMessage(e, WM_SETFONT, fest, TRUE);
  EXPECT_EQ(listRowHeight(a), listRowHeight(b));
  EXPECT_EQ(window(a)->visibleRows, 4);
  EXPECT_EQ(window(b)->visibleRows, 4);
  // The edit still has the tall font at this point. Both lists return to six rows, so an edit's
  // font does not count towards the shared height.
  SendMessage(b, WM_SETFONT, 0, TRUE);
  EXPECT_EQ(window(a)->visibleRows, 6);
  EXPECT_EQ(window(b)->visibleRows, 6);
  // The font has to be released by its last control before it can be deleted.
  SendMessage(e, WM_SETFONT, 0, TRUE);
  DeleteObject(fest);
}

TEST_F(Controls, FontsAndRowHeight) {
  HWND l = make("ListBox", 90, WS_BORDER, 16 * 6 + 2);
  // A control that was given no font reports the system font instead of 0.
  EXPECT_EQ(static_cast<HGDIOBJ>(SendMessage(l, WM_GETFONT, 0, 0)), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(window(l)->visibleRows, 6);
  for (int i = 0; i < 10; ++i) SendMessage(l, LB_ADDSTRING, 0, str("x"));
  // The furthest top row for ten rows with six visible, which is 10 - 6 = 4.
  SendMessage(l, LB_SETTOPINDEX, 4, 0);
  HFONT fixed = CreateFont(24, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH | FF_MODERN, "");
  SendMessage(l, WM_SETFONT, fixed, TRUE);
  EXPECT_EQ(static_cast<HFONT>(SendMessage(l, WM_GETFONT, 0, 0)), fixed);
  EXPECT_EQ(window(l)->visibleRows, 4);  // taller rows: fewer of them
  // With four visible rows the limit rises to 6, so top row 4 remains valid and the list does not
  // jump.
  EXPECT_EQ(SendMessage(l, LB_GETTOPINDEX, 0, 0), 4);
  EXPECT_FALSE(DeleteObject(fixed));  // still used by the list
  SendMessage(l, WM_SETFONT, 0, TRUE);
  EXPECT_TRUE(DeleteObject(fixed));
}

TEST_F(Controls, DirectoryLists) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("qv_dirlist_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "dat" / "alt");
  // Two names match in different case, one has another extension, and the dotted one is treated as
  // hidden although its ending fits.
  for (const char* f : {"dat/probe2.cal", "dat/PROBE1.CAL", "dat/notiz.txt", "dat/.versteckt.cal"})
    std::ofstream(root / f) << "x";
  // Root and current directory outlast the fixture, so they are saved here and put back at the
  // end.
  std::string oldRoot = dosRoot(), oldCwd = dosGetCwd();
  dosSetRoot(root.string());
  HWND l = make("ListBox", 95, 0);
  make("Static", 96, 0);
  // Must be a writable array: the call strips the directory part and writes the bare pattern back.
  char muster[64] = "dat\\*.cal";
  EXPECT_TRUE(DlgDirList(parent, muster, 95, 96, DDL_DIRECTORY | DDL_DRIVES));
  EXPECT_STREQ(muster, "*.cal");
  // Listing a directory also makes it the current one, which later relative names depend on.
  EXPECT_EQ(dosGetCwd(), "C:\\dat");
  EXPECT_EQ(window(GetDlgItem(parent, 96))->text, "c:\\dat");
  // Files come first, sorted without regard to case, then directories in brackets, then drives in
  // brackets with dashes.
  EXPECT_EQ(rows(l), (std::vector<std::string>{"PROBE1.CAL", "probe2.cal", "[..]", "[alt]", "[-c-]"}));
  char pick[128];
  SendMessage(l, LB_SETCURSEL, 3, 0);
  // Returns true for a directory or a drive and false for a file. The brackets are removed, and a
  // directory gets a backslash and a drive a colon, so a pattern can be appended directly.
  EXPECT_TRUE(DlgDirSelect(parent, pick, 95));
  EXPECT_STREQ(pick, "alt\\");
  SendMessage(l, LB_SETCURSEL, 4, 0);
  EXPECT_TRUE(DlgDirSelect(parent, pick, 95));
  EXPECT_STREQ(pick, "c:");
  SendMessage(l, LB_SETCURSEL, 1, 0);
  EXPECT_FALSE(DlgDirSelect(parent, pick, 95));
  EXPECT_STREQ(pick, "probe2.cal");
  // Only what the attributes ask for; a missing folder is an error.
  SendMessage(l, LB_RESETCONTENT, 0, 0);
  // The result is the index of the last row added, so two rows give 1. The exclusive flag leaves
  // out plain files, and no drives were requested.
  EXPECT_EQ(SendMessage(l, LB_DIR, DDL_DIRECTORY | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>("*.*")), 1);
  EXPECT_EQ(rows(l), (std::vector<std::string>{"[..]", "[alt]"}));
  EXPECT_EQ(SendMessage(l, LB_DIR, 0, reinterpret_cast<LPARAM>("fehlt\\*.*")), LB_ERR);
  char bad[32] = "fehlt\\*.*";
  EXPECT_FALSE(DlgDirList(parent, bad, 95, 96, 0));
  dosSetRoot(oldRoot);
  dosSetCwd(oldCwd);
  fs::remove_all(root);
}

// Host names are UTF-8, the program's are CP1252: a list shows "Müller.cal"
// as the program writes it, and the name it hands back opens the file. A
// name that CP1252 cannot write is left out (the program could not open it).
TEST_F(Controls, DirectoryListsShowHostNamesInTheProgramsCodePage) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("qv_dirlist_cp_" + std::to_string(::getpid()));
  fs::remove_all(root);
  // The literal is split because a hex escape takes as many hex digits as follow, and the c of
  // "cker" is one.
  fs::create_directories(root / "dat" / "\xC3\x84" "cker");
  // Besides the names that can be shown, one has a character outside CP1252, one is the byte 0xFF,
  // which is not valid UTF-8, and one is a control character. These three must not appear.
  for (const char* f : {"dat/M\xC3\xBCller.cal", "dat/\xE6\x97\xA5.cal", "dat/\xFF.cal", "dat/probe.cal",
                        "dat/Preise \xE2\x82\xAC.cal", "dat/\xC2\x80.cal"})
    std::ofstream(root / f) << "x";
  std::string oldRoot = dosRoot(), oldCwd = dosGetCwd();
  dosSetRoot(root.string());
  HWND l = make("ListBox", 95, 0);
  char muster[64] = "dat\\*.cal";
  // A static id of 0 means that no control displays the path.
  EXPECT_TRUE(DlgDirList(parent, muster, 95, 0, DDL_DIRECTORY));
  // The euro sign is CP1252's byte 0x80; the control character U+0080 has none.
  EXPECT_EQ(rows(l), (std::vector<std::string>{"M\xFCller.cal", "Preise \x80.cal", "probe.cal", "[..]",
                                               "[\xC4" "cker]"}));
  char pick[128];
  SendMessage(l, LB_SETCURSEL, 0, 0);
  EXPECT_FALSE(DlgDirSelect(parent, pick, 95));
  EXPECT_STREQ(pick, "M\xFCller.cal");
  // The name works without a directory because DlgDirList has already moved into dat.
  EXPECT_TRUE(dosExists(pick));
  SendMessage(l, LB_SETCURSEL, 1, 0);
  EXPECT_FALSE(DlgDirSelect(parent, pick, 95));
  EXPECT_TRUE(dosExists(pick));
  SendMessage(l, LB_SETCURSEL, 4, 0);
  EXPECT_TRUE(DlgDirSelect(parent, pick, 95));
  EXPECT_STREQ(pick, "\xC4" "cker\\");
  // The name is passed on with its trailing backslash, just as DlgDirSelect produced it.
  EXPECT_TRUE(dosSetCwd(pick));
  dosSetRoot(oldRoot);
  dosSetCwd(oldCwd);
  fs::remove_all(root);
}

TEST_F(Controls, HandlesAreSmallAndNonZero) {
  for (int i = 0; i < 200; ++i) {
    HWND h = make("Static", 100 + i, 0);
    EXPECT_GT(h, 0u);
    // Handles travel in the low word of lParam, and staying below 32768 keeps them positive even
    // as a signed 16-bit value.
    EXPECT_LT(h, 32768u);
    // Destroying every second window mixes freed and live handles while more are created.
    if (i % 2) DestroyWindow(h);
  }
}

// ---- WM_CTLCOLOR after selection and scroll changes ----

TEST_F(Controls, CtlColorFollowsEveryChangeOnceAfterTheMessage) {
  // Three rows are visible out of ten, so a selection further down has to scroll.
  HWND a = make("ListBox", 80, LBS_NOTIFY, 16 * 3 + 2);
  HWND b = make("ListBox", 81, LBS_NOTIFY, 16 * 3 + 2);
  for (int i = 0; i < 10; ++i) {
    SendMessage(a, LB_ADDSTRING, 0, str("a"));
    SendMessage(b, LB_ADDSTRING, 0, str("b"));
  }
  // Collects the lists that sent a colour notice, in order. It does not clear the log, so repeated
  // calls include earlier notices.
  auto colors = [] {
    std::vector<HWND> out;
    for (const Note& n : notes)
      if (n.msg == WM_CTLCOLOR) {
        EXPECT_EQ(HIWORD(n.lParam), CTLCOLOR_LISTBOX);
        out.push_back(LOWORD(n.lParam));
      }
    return out;
  };
  EXPECT_TRUE(colors().empty());  // adding rows changes neither selection nor top row
  SendMessage(a, LB_SETTOPINDEX, 4, 0);
  EXPECT_EQ(colors(), std::vector<HWND>{a});
  SendMessage(a, LB_SETTOPINDEX, 4, 0);  // no change, no notice
  SendMessage(b, LB_GETTOPINDEX, 0, 0);
  EXPECT_EQ(colors(), std::vector<HWND>{a});

  // The user's pick: LBN_SELCHANGE first, the notice after it.
  notes.clear();
  // Selecting row 8 also scrolls the top row to 8 - 3 + 1 = 6; both changes share one notice.
  EXPECT_TRUE(input::selectRow(b, 8));
  ASSERT_EQ(notes.size(), 3u);  // LBN_SETFOCUS, LBN_SELCHANGE, WM_CTLCOLOR
  EXPECT_EQ(HIWORD(notes[1].lParam), LBN_SELCHANGE);
  EXPECT_EQ(notes[2].msg, static_cast<UINT>(WM_CTLCOLOR));
  EXPECT_EQ(LOWORD(notes[2].lParam), b);
  notes.clear();
  // The pick left the top row at 6, so scrolling to 0 is a real change.
  EXPECT_TRUE(input::scroll(b, 0));
  EXPECT_EQ(colors(), std::vector<HWND>{b});
  notes.clear();
  EXPECT_TRUE(input::scroll(b, 0));  // already there
  EXPECT_TRUE(colors().empty());
  // The top row is already 0, so the notice comes from losing the selection.
  SendMessage(b, LB_RESETCONTENT, 0, 0);  // clears the selection
  EXPECT_EQ(colors(), std::vector<HWND>{b});
}

// Parallel lists aligned in the WM_CTLCOLOR handler, as the dialogs do it.
HWND group[3];
// Globals because the dialog procedure is a lambda without captures, as a function pointer
// requires. The depth counters show whether the alignment is ever entered while it is still
// running.
int ctlDepth = 0, ctlMaxDepth = 0, ctlCalls = 0, changesInCommand = 0;
// Guard against re-entry: while it is false, alignProc ignores colour notices.
bool enableCtlColor = true;

// Copies the selection and top row of the list that sent the notice to the other two. The two
// button commands change the first list several times within one message.
BOOL alignProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CTLCOLOR && HIWORD(lParam) == CTLCOLOR_LISTBOX && enableCtlColor) {
    ++ctlCalls;
    ctlMaxDepth = std::max(ctlMaxDepth, ++ctlDepth);
    enableCtlColor = false;
    HWND src = LOWORD(lParam);
    // Both values are read from the source before any other list is touched.
    LRESULT top = SendMessage(src, LB_GETTOPINDEX, 0, 0), cur = SendMessage(src, LB_GETCURSEL, 0, 0);
    for (HWND l : group) {
      if (l == src) continue;
      // Setting the selection may scroll the list, so the top row has to be set afterwards or it
      // would be lost.
      SendMessage(l, LB_SETCURSEL, static_cast<WPARAM>(cur), 0);  // scrolls: the top row last
      SendMessage(l, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
    }
    // Notices for the two lists changed above arrive after this message has ended, so they find
    // the guard open and run the alignment again. That ends by itself, because the repeated values
    // change nothing.
    enableCtlColor = true;
    --ctlDepth;
    return FALSE;
  }
  if (msg == WM_COMMAND && wParam == 99) {
    // Several changes inside one message: one notice per list, after it returns.
    for (int i = 0; i < 3; ++i) SendMessage(group[0], LB_SETTOPINDEX, static_cast<WPARAM>(i + 5), 0);
    // Taken while the command is still running, to show that no notice has arrived in between.
    changesInCommand = ctlCalls;
    return TRUE;
  }
  if (msg == WM_COMMAND && wParam == 98) {
    SendMessage(group[0], LB_SETTOPINDEX, 2, 0);
    SendMessage(group[0], LB_SETTOPINDEX, 7, 0);
    return TRUE;
  }
  return FALSE;
}

TEST_F(Controls, ParallelListsStayOnOneRow) {
  HINSTANCE inst = qvModuleInstance("TESTCTL");
  using namespace qvres;
  // The template has to be registered under the instance before DialogBox looks it up by number.
  qvRegisterDialog(inst, DialogTemplate{300, "Gruppe", {0, 0, 200, 100}, {
      {ListBox, 301, "", {5, 5, 50, 42}}, {ListBox, 302, "", {60, 5, 50, 42}},
      {ListBox, 303, "", {115, 5, 50, 42}}, {PushButton, 99, "x", {5, 60, 40, 14}},
      {PushButton, 98, "y", {50, 60, 40, 14}}}});
  ctlCalls = ctlMaxDepth = 0;
  ScriptedUser user;
  // Queued first, because DialogBox does not return until the dialog has ended.
  user.onDialog(300, [](Dialog& d) {
    for (int id : {301, 302, 303}) {
      EXPECT_EQ(d.selection(id), 12) << id;
      EXPECT_EQ(d.topRow(id), d.topRow(301)) << id;
    }
    // Moves all three lists to top row 3 through the alignment. Row 5 is then already visible, so
    // picking it in 302 leaves the top row at 3.
    d.scroll(303, 3);
    d.pick(302, 5);
    for (int id : {301, 302, 303}) {
      EXPECT_EQ(d.selection(id), 5) << id;
      EXPECT_EQ(d.topRow(id), 3) << id;
    }
    int before = ctlCalls;
    d.click(99);
    EXPECT_EQ(changesInCommand, before);  // nothing while the command runs
    // One notice for the three changes of 301; the alignment it did to 302
    // and 303 brings theirs (the guard is on again by then, so they align the
    // same rows once more).
    EXPECT_EQ(ctlCalls, before + 3);
    // The command set 5, 6 and 7 in turn; the lists follow the last value.
    EXPECT_EQ(d.topRow(303), 7);
    before = ctlCalls;
    // The top row goes from 7 to 2 and back to 7, so comparing the state before and after the
    // message finds no difference.
    d.click(98);  // scrolled and back within one message: nothing to repaint
    EXPECT_EQ(ctlCalls, before);
    d.escape();
  });
  DialogBox(inst, MAKEINTRESOURCE(300), 0, [](HWND d, UINT m, WPARAM w, LPARAM l) -> BOOL {
    if (m == WM_INITDIALOG) {
      for (int i = 0; i < 3; ++i) {
        group[i] = GetDlgItem(d, 301 + i);
        for (int r = 0; r < 20; ++r)
          SendMessage(group[i], LB_ADDSTRING, 0, str((std::to_string(i) + "/" + std::to_string(r)).c_str()));
      }
      // Selects in the first list alone; the other two get row 12 from the first colour notice
      // after initialisation.
      SendMessage(group[0], LB_SETCURSEL, 12, 0);
      EXPECT_EQ(ctlCalls, 0);  // aligned once the procedure has returned
      return TRUE;
    }
    if (m == WM_CTLCOLOR || (m == WM_COMMAND && (w == 99 || w == 98))) return alignProc(d, m, w, l);
    // Escape arrives as the cancel command, and without this the dialog would stay open.
    if (m == WM_COMMAND && w == IDCANCEL) EndDialog(d, 0);
    return FALSE;
  });
  // Without this, the depth check below could not tell a working guard from an alignment that was
  // not called.
  EXPECT_GT(ctlCalls, 0);
  EXPECT_EQ(ctlMaxDepth, 1);  // never re-entered
}

}  // namespace
