// List and combo helpers on list boxes of the window model: exact search,
// entry fields and rows, parallel lists, sorted positions, control groups
// and month abbreviations.
#include "tool/qv_tool.h"

#include "platform/win/model.h"
#include "platform/win/win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// A window procedure is a plain function and cannot carry a capture, so tests put their reaction
// here. The lambdas hold the fixture's this pointer, hence the reset in SetUp and TearDown.
std::function<void(HWND list)> onCtlColor;

// In WM_CTLCOLOR the low word of lParam is the control and the high word its kind. A list box
// sends it when it is painted, which gives a test the chance to align neighbouring lists.
// Returning 0 supplies no brush.
LRESULT parentProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CTLCOLOR && HIWORD(static_cast<std::uintptr_t>(lParam)) == CTLCOLOR_LISTBOX) {
    if (onCtlColor) onCtlColor(LOWORD(static_cast<std::uintptr_t>(lParam)));
    return 0;
  }
  return DefWindowProc(w, msg, wParam, lParam);
}

// Serves for texts passed in and also for buffers that a message fills, as in rows().
LPARAM str(const char* s) { return reinterpret_cast<LPARAM>(s); }

// A shown window with controls made on demand.
class Lists : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts from an empty model, so ids and windows of an earlier test cannot be found.
    qvwin::resetModel();
    onCtlColor = nullptr;
    WNDCLASS wc{};
    wc.lpfnWndProc = parentProc;
    wc.lpszClassName = "QvListenTest";
    // The result is not checked here; without the class CreateWindow returns 0 and the assertion
    // below stops the test.
    RegisterClass(&wc);
    parent = CreateWindow("QvListenTest", "Listen", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, 0, 0, 0,
                          nullptr);
    ASSERT_NE(parent, 0u);
    // A child counts as visible only while its parent is, which the checks with IsWindowVisible
    // depend on.
    ShowWindow(parent, SW_SHOW);
  }
  void TearDown() override {
    // Cleared before the model is reset, so no message sent during the reset can reach the test's
    // lambda.
    onCtlColor = nullptr;
    qvwin::resetModel();
  }

  // EXPECT instead of ASSERT because the function returns a value; a failed control comes back as
  // 0 with its class and id reported.
  HWND make(const char* cls, int id, DWORD style = 0, int height = 100) {
    HWND h = CreateWindow(cls, "", WS_CHILD | WS_VISIBLE | style, 10, 10, 80, height, parent,
                          static_cast<HMENU>(id), 0, nullptr);
    EXPECT_NE(h, 0u) << cls << " " << id;
    return h;
  }
  // Without LBS_SORT in the style, LB_ADDSTRING appends, so rows stay in the order given. Tests of
  // sorted functions must pass sorted rows themselves.
  HWND list(int id, const std::vector<std::string>& rows, DWORD style = 0, int height = 100) {
    HWND h = make("ListBox", id, style, height);
    for (const auto& r : rows) SendMessage(h, LB_ADDSTRING, 0, str(r.c_str()));
    return h;
  }
  // Not sorted either unless the style asks for it, so a test can give the combo a different order
  // from the list.
  HWND combo(int id, const std::vector<std::string>& rows, DWORD style = CBS_DROPDOWN) {
    HWND h = make("ComboBox", id, style);
    for (const auto& r : rows) SendMessage(h, CB_ADDSTRING, 0, str(r.c_str()));
    return h;
  }
  // Reads the rows back as they stand. The class name decides between the list box and combo box
  // messages, so one helper serves both.
  std::vector<std::string> rows(int id) {
    std::vector<std::string> out;
    HWND h = GetDlgItem(parent, id);
    char cls[32];
    GetClassName(h, cls, sizeof cls);
    bool isCombo = std::strcmp(cls, "ComboBox") == 0;
    // Both branches are given the type UINT, so the conditional yields the type that SendMessage
    // takes.
    const UINT countMsg = isCombo ? UINT{CB_GETCOUNT} : UINT{LB_GETCOUNT};
    const UINT textMsg = isCombo ? UINT{CB_GETLBTEXT} : UINT{LB_GETTEXT};
    int n = static_cast<int>(SendMessage(h, countMsg, 0, 0));
    for (int i = 0; i < n; ++i) {
      // Must hold the longest row in these tests, 1024 characters plus the final zero.
      char buf[2048] = {};
      SendMessage(h, textMsg, static_cast<WPARAM>(i), str(buf));
      out.emplace_back(buf);
    }
    return out;
  }
  std::string text(int id) {
    char buf[2048] = {};
    GetDlgItemText(parent, id, buf, sizeof buf);
    return buf;
  }
  // For list boxes; -1 when nothing is selected. The selection of a combo is asked with
  // CB_GETCURSEL in the tests.
  int cursel(int id) { return static_cast<int>(SendDlgItemMessage(parent, id, LB_GETCURSEL, 0, 0)); }
  int top(int id) { return static_cast<int>(SendDlgItemMessage(parent, id, LB_GETTOPINDEX, 0, 0)); }
  void setText(int id, const std::string& t) { SetDlgItemText(parent, id, t.c_str()); }
  // Row -1 clears the selection, and with it the edit text of the combo.
  void pickCombo(int id, int row) { SendDlgItemMessage(parent, id, CB_SETCURSEL, static_cast<WPARAM>(row), 0); }
  // Row -1 clears the selection. Setting it by message sends the parent no notification, so tests
  // call the helper under test themselves.
  void pickList(int id, int row) { SendDlgItemMessage(parent, id, LB_SETCURSEL, static_cast<WPARAM>(row), 0); }

  HWND parent = 0;
};

using Rows = std::vector<std::string>;

// ---- sucheNr2 ----

TEST_F(Lists, SucheNr2FindsTheExactTextAmongPrefixesAndCases) {
  // LB_FINDSTRING matches prefixes without regard to case, so its first hit for "Eisen" can be
  // "Eisenoxid", "eisen" or "EISEN". The search has to go on until the text is equal, here in row
  // 4.
  const Rows items = {"Eisenoxid", "eisen", "Bor", "EISEN", "Eisen", "Eisen", "Kupfer"};
  list(20, items);
  combo(10, items);
  const struct { const char* text; int row; } cases[] = {
      {"Eisen", 4},    // the first of two, after prefix and case variants
      {"eisen", 1},
      {"EISEN", 3},
      {"Eisenoxid", 0},
      {"Bor", 2},
      {"Kupfer", 6},
      {"Eis", -1},     // only a prefix
      {"Zink", -1},    // no prefix at all
      {"Kupfer ", -1},
      {"", -1},        // every row is a prefix match, none is empty
  };
  for (const auto& c : cases) {
    // The caller passes the matching pair of find and get messages, which is how one function
    // handles both kinds of control.
    EXPECT_EQ(sucheNr2(parent, 20, c.text, LB_FINDSTRING, LB_GETTEXT), c.row) << c.text;
    EXPECT_EQ(sucheNr2(parent, 10, c.text, CB_FINDSTRING, CB_GETLBTEXT), c.row) << c.text;
  }
}

// ---- entry fields and rows ----

// Entry fields: combo 10 (name), edit 11 (amount), edit 12 (unit);
// lists 20, 21, 22 of the same columns.
class EntryGroup : public Lists {
 protected:
  void SetUp() override {
    // Must come first, as it creates the parent of the controls.
    Lists::SetUp();
    // The order differs from list 20 on purpose: "Kupfer" is item 0 here and row 2 there. Mixing
    // up the two indexes would show.
    combo(10, {"Kupfer", "Bor", "Eisen", "Zink"});
    make("Edit", 11);
    make("Edit", 12);
    list(20, {"Bor", "Eisen", "Kupfer"});
    list(21, {"1.5", "2.0", "0.3"});
    list(22, {"kg", "g", "t"});
  }
  // One entry per column, not per row, so it can be compared with all three lists at once.
  std::vector<Rows> table() { return {rows(20), rows(21), rows(22)}; }
  // The first half names the entry fields, the second half the lists: field group[i] belongs to
  // list group[i + 3].
  const int group[6] = {10, 11, 12, 20, 21, 22};
};

TEST_F(EntryGroup, AuswahlC1FillsTheEntriesFromTheChosenName) {
  pickCombo(10, 2);  // "Eisen"
  // The result is the row in list 20, not the combo item: "Eisen" is item 2 and row 1.
  EXPECT_EQ(auswahlC1(parent, group, 6), 1);
  EXPECT_EQ(text(11), "2.0");
  EXPECT_EQ(text(12), "g");

  // A marker that shows whether a failed lookup leaves the amount alone.
  setText(11, "x");
  pickCombo(10, 3);  // "Zink": not in the lists
  EXPECT_EQ(auswahlC1(parent, group, 6), -1);
  EXPECT_EQ(text(11), "x");

  pickCombo(10, -1);
  EXPECT_EQ(auswahlC1(parent, group, 6), -1);
  EXPECT_EQ(text(11), "x");
}

// The way back from list to fields: row 2, "Kupfer", is looked up by text in the combo and found
// as item 0. The result is the list row.
TEST_F(EntryGroup, AuswahlL1SelectsTheNameAndFillsTheEntries) {
  pickList(20, 2);  // "Kupfer"
  EXPECT_EQ(auswahlL1(parent, group, 6), 2);
  EXPECT_EQ(SendDlgItemMessage(parent, 10, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(text(10), "Kupfer");
  EXPECT_EQ(text(11), "0.3");
  EXPECT_EQ(text(12), "t");

  pickList(20, -1);
  EXPECT_EQ(auswahlL1(parent, group, 6), -1);
}

TEST_F(EntryGroup, AuswahlL1LeavesTheEntriesWhenTheNameIsNoItem) {
  // Inserted in all three lists, so that row 0 is a complete record.
  SendDlgItemMessage(parent, 20, LB_INSERTSTRING, 0, str("Chlor"));
  SendDlgItemMessage(parent, 21, LB_INSERTSTRING, 0, str("9"));
  SendDlgItemMessage(parent, 22, LB_INSERTSTRING, 0, str("kg"));
  pickCombo(10, 1);  // "Bor"
  setText(11, "1");
  pickList(20, 0);
  // The row is still returned although the combo has no "Chlor"; the earlier choice "Bor" and the
  // amount stay.
  EXPECT_EQ(auswahlL1(parent, group, 6), 0);
  EXPECT_EQ(SendDlgItemMessage(parent, 10, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(text(11), "1");

  // A row with an empty name counts as no choice and gives -1.
  SendDlgItemMessage(parent, 20, LB_INSERTSTRING, 0, str(""));
  pickList(20, 0);
  EXPECT_EQ(auswahlL1(parent, group, 6), -1);
}

// Differs from auswahlL1 in what happens to a text the combo does not offer: it is placed in the
// edit part, and the remaining fields are still filled.
TEST_F(Lists, AuswahlLTFillsEveryKindOfEntry) {
  combo(10, {"Bor", "Eisen"});
  make("Edit", 11);
  combo(12, {"g", "kg"});  // units offered, others typed
  list(20, {"Bor", "Eisen", "Zink"});
  list(21, {"1.5", "2.0", "4"});
  list(22, {"kg", "t", "g"});
  const int group[6] = {10, 11, 12, 20, 21, 22};

  pickList(20, 0);
  EXPECT_EQ(auswahlLT(parent, group, 6), 0);
  EXPECT_EQ(SendDlgItemMessage(parent, 10, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(text(11), "1.5");
  // "kg" is item 1 of the unit combo and is selected there, not just shown as text.
  EXPECT_EQ(SendDlgItemMessage(parent, 12, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(text(12), "kg");

  pickList(20, 1);  // unit "t" is no item: it becomes the edit text
  EXPECT_EQ(auswahlLT(parent, group, 6), 1);
  EXPECT_EQ(text(10), "Eisen");
  EXPECT_EQ(text(12), "t");

  pickList(20, 2);  // name "Zink" is no item either
  EXPECT_EQ(auswahlLT(parent, group, 6), 2);
  EXPECT_EQ(text(10), "Zink");
  EXPECT_EQ(text(11), "4");
  // The unit "g" is found as item 0 again, after the free text "t" of the step before.
  EXPECT_EQ(SendDlgItemMessage(parent, 12, CB_GETCURSEL, 0, 0), 0);

  pickList(20, -1);
  EXPECT_EQ(auswahlLT(parent, group, 6), -1);
}

// The name chosen in the combo decides: its old row goes, the new one is inserted by byte order,
// and its row is returned. The steps build on one another, each table being the start of the next.
TEST_F(EntryGroup, Sichern1ReplacesAnExistingRowInSortedPlace) {
  // These become items 4 and 5. "bor" differs from "Bor" in case alone and must get a row of its
  // own.
  SendDlgItemMessage(parent, 10, CB_ADDSTRING, 0, str("Chlor"));
  SendDlgItemMessage(parent, 10, CB_ADDSTRING, 0, str("bor"));
  struct Step {
    int comboRow;
    const char* amount;
    const char* unit;
    int row;
    std::vector<Rows> after;
  };
  const Step steps[] = {
      {2, "3.5", "t", 1, {{"Bor", "Eisen", "Kupfer"}, {"1.5", "3.5", "0.3"}, {"kg", "t", "t"}}},
      {4, "7", "kg", 1,  // new name between Bor and Eisen
       {{"Bor", "Chlor", "Eisen", "Kupfer"}, {"1.5", "7", "3.5", "0.3"}, {"kg", "kg", "t", "t"}}},
      {0, "0.1", "g", 3,  // existing row moves to its new place: the same place
       {{"Bor", "Chlor", "Eisen", "Kupfer"}, {"1.5", "7", "3.5", "0.1"}, {"kg", "kg", "t", "g"}}},
      {5, "2", "kg", 4,  // byte order: lower case after upper case
       {{"Bor", "Chlor", "Eisen", "Kupfer", "bor"},
        {"1.5", "7", "3.5", "0.1", "2"},
        {"kg", "kg", "t", "g", "kg"}}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.amount);
    // The choice comes first, then the two typed fields, as the three together form the row to
    // store.
    pickCombo(10, s.comboRow);
    setText(11, s.amount);
    setText(12, s.unit);
    EXPECT_EQ(sichern1(parent, group, 6), s.row);
    EXPECT_EQ(table(), s.after);
  }
}

TEST_F(EntryGroup, Sichern1NeedsAChosenName) {
  // Both refusals must leave every column as it was, not only the names.
  const auto before = table();
  pickCombo(10, -1);
  // The edit part now shows a name that exists in the lists, but no item is selected, and that is
  // what counts.
  setText(10, "Bor");  // typed, not chosen
  EXPECT_EQ(sichern1(parent, group, 6), -1);
  SendDlgItemMessage(parent, 10, CB_ADDSTRING, 0, str(""));
  pickCombo(10, 4);  // the empty item
  EXPECT_EQ(sichern1(parent, group, 6), -1);
  EXPECT_EQ(table(), before);
}

// The two functions cut at different lengths: sichern1 keeps 256 characters of the amount,
// sichernOhneLoeschen1 keeps 1024. The 1500 characters exceed both.
TEST_F(EntryGroup, SichernBoundsTheEntryTexts) {
  const std::string longText(1500, 'x');
  pickCombo(10, 3);  // "Zink"
  setText(11, longText);
  // "Zink" is new and sorts behind "Kupfer", so it gets row 3.
  EXPECT_EQ(sichern1(parent, group, 6), 3);
  EXPECT_EQ(rows(21)[3], longText.substr(0, 256));

  pickCombo(10, 3);
  setText(11, longText);
  sichernOhneLoeschen1(parent, group, 6);
  // The second "Zink" joins the first instead of replacing it.
  EXPECT_EQ(rows(20), (Rows{"Bor", "Eisen", "Kupfer", "Zink", "Zink"}));
  EXPECT_EQ(rows(21)[4], longText.substr(0, 1024));  // the new row comes after the equal one
}

// The new "Eisen" goes to row 2, directly behind the old one in row 1, which keeps its "2.0" and
// "g".
TEST_F(EntryGroup, SichernOhneLoeschen1KeepsTheExistingRow) {
  pickCombo(10, 2);  // "Eisen"
  setText(11, "9");
  setText(12, "dt");
  sichernOhneLoeschen1(parent, group, 6);
  EXPECT_EQ(table(), (std::vector<Rows>{{"Bor", "Eisen", "Eisen", "Kupfer"},
                                        {"1.5", "2.0", "9", "0.3"},
                                        {"kg", "g", "dt", "t"}}));
  pickCombo(10, -1);
  sichernOhneLoeschen1(parent, group, 6);
  // Without a choice nothing is added: still the four rows from above.
  EXPECT_EQ(rows(20).size(), 4u);
}

// loeschen1 takes the row from the selection in the first list and returns it, whereas loeschenNr1
// is told the row. Both remove it from all lists, since a row left in one column would shift that
// column against the others.
TEST_F(EntryGroup, LoeschenDeletesTheRowFromEveryList) {
  pickList(20, 1);
  EXPECT_EQ(loeschen1(parent, group, 6), 1);
  EXPECT_EQ(table(), (std::vector<Rows>{{"Bor", "Kupfer"}, {"1.5", "0.3"}, {"kg", "t"}}));
  // Cleared explicitly, so the next call is certain to find no selection.
  pickList(20, -1);
  EXPECT_EQ(loeschen1(parent, group, 6), -1);
  EXPECT_EQ(rows(20).size(), 2u);

  loeschenNr1(parent, group, 6, 1);
  EXPECT_EQ(table(), (std::vector<Rows>{{"Bor"}, {"1.5"}, {"kg"}}));
  loeschenNr1(parent, group, 6, 5);  // no such row
  EXPECT_EQ(table(), (std::vector<Rows>{{"Bor"}, {"1.5"}, {"kg"}}));
}

// The rows are unsorted, so equal texts lie apart. Rows 0, 1, 3 and 6 survive in their old order;
// "a" and "A " count as texts of their own because the comparison is exact.
TEST_F(Lists, LoescheDoppelteKeepsTheFirstOfEachText) {
  const Rows items = {"A", "B", "A", "a", "B", "A", "A ", "B"};
  const Rows kept = {"A", "B", "a", "A "};
  list(20, items);
  combo(10, items);
  // The last argument is 0 for a list box and 1 for a combo box.
  loescheDoppelte(parent, 20, 0);
  loescheDoppelte(parent, 10, 1);
  EXPECT_EQ(rows(20), kept);
  EXPECT_EQ(rows(10), kept);
}

// ---- parallel lists ----

// Three lists of the same 30 rows, a few rows high, aligned on WM_CTLCOLOR.
class Parallel : public Lists {
 protected:
  void SetUp() override {
    Lists::SetUp();
    Rows r;
    for (int i = 0; i < 30; ++i) r.push_back("Zeile " + std::to_string(i));
    // Reads style at this point, so a derived fixture has to set it before calling this SetUp.
    for (int id : ids) list(id, r, style, 60);
    // With fewer than 10 of 30 rows in view the last possible top row is above 20, so the top rows
    // 9, 12, 15 and 18 used below can be reached without being cut back.
    ASSERT_LT(qvwin::window(GetDlgItem(parent, ids[0]))->visibleRows, 10);
  }
  std::vector<int> tops() { return {top(20), top(21), top(22)}; }
  std::vector<int> cursels() { return {cursel(20), cursel(21), cursel(22)}; }
  std::vector<std::vector<int>> selections() {
    std::vector<std::vector<int>> out;
    for (int id : ids) {
      std::vector<int> s;
      // LB_GETSEL returns a positive value for a selected row, 0 otherwise and a negative one on
      // error; an error is thus not taken for a selection.
      for (int row = 0; row < 30; ++row)
        if (SendDlgItemMessage(parent, id, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0) s.push_back(row);
      out.push_back(s);
    }
    return out;
  }
  const int ids[3] = {20, 21, 22};
  DWORD style = 0;
};

TEST_F(Parallel, ListsStayOnOneRowWhenOneIsScrolledOrSelected) {
  // The chain under test: input changes one list, its painting sends WM_CTLCOLOR, parentProc
  // passes the list on, and initListsNeu brings the others to the same row.
  onCtlColor = [this](HWND l) { initListsNeu(parent, ids, 3, l); };
  ASSERT_TRUE(qvwin::input::scroll(GetDlgItem(parent, 21), 12));
  EXPECT_EQ(tops(), (std::vector<int>{12, 12, 12}));

  ASSERT_TRUE(qvwin::input::selectRow(GetDlgItem(parent, 22), 25));
  EXPECT_EQ(cursels(), (std::vector<int>{25, 25, 25}));
  // Compared with each other and not with a number, because the top row after selecting row 25
  // depends on how many rows are visible.
  EXPECT_EQ(top(20), top(22));
  EXPECT_EQ(top(21), top(22));

  ASSERT_TRUE(qvwin::input::selectRow(GetDlgItem(parent, 20), 3));
  EXPECT_EQ(cursels(), (std::vector<int>{3, 3, 3}));
  // Parentheses matter here: three copies of one value, where braces would make a list of two.
  EXPECT_EQ(tops(), std::vector<int>(3, top(20)));
}

TEST_F(Parallel, InitLists1CopiesFromTheNumberedList) {
  pickList(21, 17);
  // Set after the selection, since LB_SETCURSEL may itself scroll the row into view.
  SendDlgItemMessage(parent, 21, LB_SETTOPINDEX, 15, 0);
  // The last argument is the position in ids counted from 1, not a control id: 2 means list 21.
  initLists1(parent, ids, 3, 2);
  EXPECT_EQ(cursels(), (std::vector<int>{17, 17, 17}));
  EXPECT_EQ(tops(), (std::vector<int>{15, 15, 15}));

  pickList(20, -1);  // no selection is copied too
  // Copies from list 20 now. Its missing selection goes to the others, while the top row stays 15
  // throughout.
  initLists1(parent, ids, 3, 1);
  EXPECT_EQ(cursels(), (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(tops(), (std::vector<int>{15, 15, 15}));

  // A position past the end, or a window that is none of the lists, changes nothing.
  initLists1(parent, ids, 3, 4);  // no such list
  initListsNeu(parent, ids, 3, parent);  // not a list of the group
  EXPECT_EQ(tops(), (std::vector<int>{15, 15, 15}));
}

// Three different selections show that initListsF1 leaves them alone: 2, 4 and none remain while
// all three lists move to top row 9 of list 22.
TEST_F(Parallel, InitListsF1CopiesTheTopRowOnly) {
  pickList(20, 2);
  pickList(21, 4);
  SendDlgItemMessage(parent, 22, LB_SETTOPINDEX, 9, 0);
  initListsF1(parent, ids, 3, 3);
  EXPECT_EQ(tops(), (std::vector<int>{9, 9, 9}));
  EXPECT_EQ(cursels(), (std::vector<int>{2, 4, -1}));
}

class ParallelMulti : public Parallel {
 protected:
  void SetUp() override {
    // Set before the base SetUp, which creates the lists with it.
    style = LBS_MULTIPLESEL;
    Parallel::SetUp();
  }
};

TEST_F(ParallelMulti, InitListsM1CopiesEverySelectedRow) {
  onCtlColor = [this](HWND l) {
    for (int i = 0; i < 3; ++i) {
      // Turns the painted list into the position counted from 1 that initListsM1 expects.
      if (GetDlgItem(parent, ids[i]) == l) initListsM1(parent, ids, 3, i + 1);
    }
  };
  // Row 5 is not among the rows wanted at the end, so copying has to remove selections as well as
  // add them.
  SendDlgItemMessage(parent, 22, LB_SETSEL, TRUE, 5);  // to be cleared
  for (int row : {1, 4, 20})
    ASSERT_TRUE(qvwin::input::setRowSelected(GetDlgItem(parent, 21), row, true));
  ASSERT_TRUE(qvwin::input::setRowSelected(GetDlgItem(parent, 21), 5, false));
  // Scrolling comes after the selections and must carry the top row over without disturbing them.
  ASSERT_TRUE(qvwin::input::scroll(GetDlgItem(parent, 21), 18));
  const std::vector<int> want = {1, 4, 20};
  EXPECT_EQ(selections(), (std::vector<std::vector<int>>{want, want, want}));
  EXPECT_EQ(tops(), (std::vector<int>{18, 18, 18}));
}

// ---- sorted positions ----

int linearPosition(const Rows& rows, const std::string& text, int flag, int low, int high) {
  // The plain reference for suchePosition on the half-open range from low to high. Flag 1 asks for
  // the first row not smaller than the text, otherwise the first greater one. With no such row the
  // result is high, which is also the answer for an empty range.
  for (int i = low; i < high; ++i) {
    int c = std::strcmp(rows[static_cast<std::size_t>(i)].c_str(), text.c_str());
    if (flag == 1 ? c >= 0 : c > 0) return i;
  }
  return high;
}

// strcmp compares bytes as unsigned values, so "M\xE4rz" sorts behind "Mangan". The rows must be
// sorted by the same order the search compares with.
bool byteLess(const std::string& a, const std::string& b) {
  return std::strcmp(a.c_str(), b.c_str()) < 0;
}

TEST_F(Lists, SuchePositionGivesTheFirstRowNotSmallerOrGreater) {
  list(20, {"Bor", "Eisen", "Eisen", "Kupfer"});
  // The two flags enclose the equal rows: from 1 up to but not including 3 stand the two "Eisen".
  EXPECT_EQ(suchePosition(parent, 20, "Eisen", LB_GETTEXT, 1, 0, 4), 1);
  EXPECT_EQ(suchePosition(parent, 20, "Eisen", LB_GETTEXT, 0, 0, 4), 3);

  const struct { Rows rows; const char* text; int flag; int pos; } cases[] = {
      {{"B", "D"}, "A", 0, 0},
      {{"B", "B", "D", "D"}, "C", 1, 2},
      {{"B", "B", "D", "D"}, "C", 0, 2},
      {{"B", "D"}, "E", 1, 2},
      {{}, "A", 1, 0},
  };
  for (const auto& c : cases) {
    // List 20 is reused, so the rows of the case before must go first.
    SendDlgItemMessage(parent, 20, LB_RESETCONTENT, 0, 0);
    for (const auto& r : c.rows) SendDlgItemMessage(parent, 20, LB_ADDSTRING, 0, str(r.c_str()));
    int n = static_cast<int>(c.rows.size());
    // A text that is not in the list gives the same position for both flags, such as 2 for "C"
    // between two "B" and two "D".
    EXPECT_EQ(suchePosition(parent, 20, c.text, LB_GETTEXT, c.flag, 0, n), c.pos)
        << c.text << " flag " << c.flag;
  }
}

TEST_F(Lists, SuchePositionMatchesALinearScan) {
  const Rows words = {"A", "B", "Bor", "Eisen", "Kupfer", "a", "bor", "M\xE4rz", "Mangan", ""};
  // A fixed seed, and plain remainders instead of a library distribution, repeat the same trials
  // on every run.
  std::mt19937 gen(4711);
  HWND h = list(20, {});
  for (int trial = 0; trial < 300; ++trial) {
    Rows rows(gen() % 12);
    for (auto& r : rows) r = words[gen() % words.size()];
    // A search by halving is valid on sorted rows only; the words are drawn in random order.
    std::sort(rows.begin(), rows.end(), byteLess);
    SendMessage(h, LB_RESETCONTENT, 0, 0);
    for (const auto& r : rows) SendMessage(h, LB_ADDSTRING, 0, str(r.c_str()));
    const int n = static_cast<int>(rows.size());
    for (int k = 0; k < 8; ++k) {
      std::string text = words[gen() % words.size()];
      // Makes texts that lie between the words, such as "Borx" after "Bor" and before "Eisen".
      if (gen() % 4 == 0) text += "x";
      int low = static_cast<int>(gen() % (n + 1));
      // high lies between low and n. For low = n the divisor is 1, so the remainder is still
      // defined and the range is empty.
      int high = low + static_cast<int>(gen() % (n - low + 1));
      for (int flag : {0, 1}) {
        // ASSERT ends the test at the first difference, whose text, flag and range are then
        // printed.
        ASSERT_EQ(suchePosition(parent, 20, text.c_str(), LB_GETTEXT, flag, low, high),
                  linearPosition(rows, text, flag, low, high))
            << "text \"" << text << "\" flag " << flag << " in [" << low << ", " << high
            << ") of " << n;
      }
    }
  }
}

// Compares the search over two columns with the standard library on the same table. Few different
// words make equal names frequent, so the second column often has to decide.
TEST_F(Lists, SuchePositionInListenOrdersByEveryColumn) {
  const Rows first = {"Bor", "Eisen", "Kupfer", "Zink"};
  const Rows second = {"1", "10", "2", "kg", ""};
  std::mt19937 gen(815);
  HWND a = list(20, {});
  HWND b = list(21, {});
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<std::pair<std::string, std::string>> table(gen() % 10);
    for (auto& [x, y] : table) {
      x = first[gen() % first.size()];
      y = second[gen() % second.size()];
    }
    // The second column counts only where the names are equal. It is compared as text: "10" stands
    // between "1" and "2".
    auto less = [](const auto& p, const auto& q) {
      int c = std::strcmp(p.first.c_str(), q.first.c_str());
      return c != 0 ? c < 0 : std::strcmp(p.second.c_str(), q.second.c_str()) < 0;
    };
    std::sort(table.begin(), table.end(), less);
    SendMessage(a, LB_RESETCONTENT, 0, 0);
    SendMessage(b, LB_RESETCONTENT, 0, 0);
    for (const auto& [x, y] : table) {
      SendMessage(a, LB_ADDSTRING, 0, str(x.c_str()));
      SendMessage(b, LB_ADDSTRING, 0, str(y.c_str()));
    }
    std::pair<std::string, std::string> key{first[gen() % first.size()],
                                            second[gen() % second.size()]};
    // The entries point into key, which must stay unchanged until both searches are done.
    const sortStructTyp s[2] = {{20, key.first.c_str()}, {21, key.second.c_str()}};
    const int n = static_cast<int>(table.size());
    int lower = static_cast<int>(std::lower_bound(table.begin(), table.end(), key, less) - table.begin());
    int upper = static_cast<int>(std::upper_bound(table.begin(), table.end(), key, less) - table.begin());
    // Flag 1 corresponds to lower_bound and flag 0 to upper_bound. Together they cover the rows
    // equal to the key in both columns.
    ASSERT_EQ(suchePositionInListen(parent, s, 2, 1, n, LB_GETTEXT), lower) << trial;
    ASSERT_EQ(suchePositionInListen(parent, s, 2, 0, n, LB_GETTEXT), upper) << trial;
  }
}

TEST_F(Lists, EinfuegenSortiertKeepsTheColumnsInOrder) {
  list(20, {});
  list(21, {});
  const std::vector<std::pair<const char*, const char*>> inserts = {
      {"Kupfer", "2"}, {"Bor", "9"}, {"Kupfer", "1"}, {"Eisen", "5"}, {"Bor", "1"},
      {"Kupfer", "2"}, {"Zink", "0"}, {"Bor", "9"}, {"Eisen", "0"}};
  std::vector<std::pair<std::string, std::string>> expected;
  int rowCount = 0;
  bool first = true;
  for (const auto& [x, y] : inserts) {
    const sortStructTyp s[2] = {{20, x}, {21, y}};
    // The row count is passed as it is before the insertion and grows afterwards. As an example,
    // the third pair {"Kupfer", "1"} meets the rows {"Bor", "9"} and {"Kupfer", "2"} and belongs
    // between them, in row 1.
    int pos = einfuegenSortiertInListenLB(parent, s, 2, 0, rowCount++);
    if (first) {
      EXPECT_EQ(pos, 0);  // an empty list
    }
    first = false;
    EXPECT_EQ(rows(20)[static_cast<std::size_t>(pos)], x);
    expected.emplace_back(x, y);
  }
  // Pairs compare by name and then by the second text, which is the order the lists should have.
  // Rows equal in both columns are identical, so the test does not settle which of them comes
  // first.
  std::stable_sort(expected.begin(), expected.end());
  Rows a, b;
  for (const auto& [x, y] : expected) {
    a.push_back(x);
    b.push_back(y);
  }
  EXPECT_EQ(rows(20), a);
  EXPECT_EQ(rows(21), b);
}

// ---- control groups ----

TEST_F(Lists, EnableDisableControlsSetsEveryControl) {
  const int ids[3] = {30, 31, 32};
  for (int id : ids) make("Button", id);
  // All four combinations, because enabling and showing are independent of each other.
  const struct { BOOL enable, show; } cases[] = {{FALSE, FALSE}, {TRUE, FALSE}, {FALSE, TRUE}, {TRUE, TRUE}};
  for (const auto& c : cases) {
    enableDisableControls(parent, ids, 3, c.enable, c.show);
    for (int id : ids) {
      // Both sides are reduced to true or false, as a BOOL may be any value other than zero.
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(parent, id)) != 0, c.enable != 0) << id;
      EXPECT_EQ(IsWindowVisible(GetDlgItem(parent, id)) != 0, c.show != 0) << id;
    }
  }
}

// The number counts from 1 and names the button that was just changed. If it is now checked, those
// before it are checked as well; if not, those after it are cleared. In "x.xx" button 2 is clear,
// so 3 and 4 go too and "x..." remains.
TEST_F(Lists, CheckButtonsChecksUpToTheCheckedOne) {
  const int ids[4] = {40, 41, 42, 43};
  for (int id : ids) make("Button", id, BS_CHECKBOX);
  // Reads the group as a string, one character per button, for comparison with the table.
  auto state = [&] {
    std::string s;
    for (int id : ids) s += IsDlgButtonChecked(parent, id) == BST_CHECKED ? 'x' : '.';
    return s;
  };
  auto set = [&](const char* s) {
    for (int i = 0; i < 4; ++i) CheckDlgButton(parent, ids[i], s[i] == 'x' ? BST_CHECKED : BST_UNCHECKED);
  };
  const struct { const char* before; int n; const char* after; } cases[] = {
      {"..x.", 3, "xxx."},  // checked: the ones before it too
      {"...x", 4, "xxxx"},
      {"x.xx", 2, "x..."},  // unchecked: the ones after it too
      {"xxxx", 1, "xxxx"},
      {".xxx", 1, "...."},
      {"xx.x", 0, "xx.x"},  // no such button
      {"xx.x", 5, "xx.x"},
  };
  for (const auto& c : cases) {
    set(c.before);
    // The numbers 0 and 5 lie outside the four buttons and must leave the pattern alone.
    checkButtons(parent, ids, 4, c.n);
    EXPECT_EQ(state(), c.after) << c.before << " " << c.n;
  }
}

// ---- months ----

const Rows kMonths = {"Jan.", "Feb.", "M\xE4rz", "Apr.", "Mai", "Juni",
                      "Juli", "Aug.", "Sep.", "Okt.", "Nov.", "Dez."};

TEST_F(Lists, FuellenAbkMonate1FillsTheMonthsInOrder) {
  // Starts with old rows, which have to be gone afterwards; the function therefore gets the reset
  // message as well as the one for adding.
  list(20, {"alt"});
  combo(10, {"alt", "alt"});
  fuellenAbkMonate1(parent, 20, LB_ADDSTRING, LB_RESETCONTENT);
  fuellenAbkMonate1(parent, 10, CB_ADDSTRING, CB_RESETCONTENT);
  EXPECT_EQ(rows(20), kMonths);
  EXPECT_EQ(rows(10), kMonths);
}

// Needs no fixture: both functions are called with window 0. Each number is turned into its
// abbreviation and back again.
TEST(Monate, AbbreviationsAndNumbers) {
  for (int m = 1; m <= 12; ++m) {
    // The start value is no month, so a call that writes nothing fails the comparison.
    char buf[16] = "?";
    abkFuerMonatNr1(0, buf, m);
    EXPECT_EQ(buf, kMonths[static_cast<std::size_t>(m - 1)]);
    EXPECT_EQ(nrFuerMonatAbk1(0, buf), m);
  }
  // Recognition is exact: other case, a trailing blank, a missing full stop, an empty text or a
  // number gives -1.
  for (const char* t : {"juni", "Juni ", "Mär", "Jan", "", "13"})
    EXPECT_EQ(nrFuerMonatAbk1(0, t), -1) << t;
  EXPECT_EQ(nrFuerMonatAbk1(0, "Juni"), 6);
  // Numbers outside 1 to 12 leave the caller's buffer as it was, so a caller must give it a value
  // beforehand.
  for (int m : {0, 13, -1}) {
    char buf[16] = "bleibt";
    abkFuerMonatNr1(0, buf, m);
    EXPECT_STREQ(buf, "bleibt");
  }
}

}  // namespace
