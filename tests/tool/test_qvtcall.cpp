// The dispatchers: each code reaches its service with the arguments in the
// right places.
#include "platform/dos/dos.h"
#include "tests/support/scripted_user.h"
#include "tool/qv_tool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Runs the two dispatchers with known and unknown codes and checks what comes back. For each test
// the fixture builds an empty directory and a parent window with an edit, a list and a combo box.
// Results are read from return values, buffers, controls and the boxes that user recorded. The
// cases of the large table share one buffer and the controls and run in order, so some need what
// an earlier one left there.
LRESULT parentProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }

class Dispatcher : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs going on at the same time in separate directories. Leftovers under
    // the same name are removed first, because the missing-file checks need their files to be
    // absent.
    root = fs::temp_directory_path() / ("qvtcall_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    dosSetRoot(root.string());
    WNDCLASS wc{};
    wc.lpfnWndProc = parentProc;
    wc.lpszClassName = "QVTCALLTEST";
    RegisterClass(&wc);
    main = CreateWindow("QVTCALLTEST", "Test", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, 0, 0, 0, nullptr);
    // For a child window the menu argument carries the control id. The cases pass these ids, 301
    // to 303, in a or c, together with main as the parent.
    edit = CreateWindow("Edit", "", WS_CHILD, 0, 0, 80, 12, main, static_cast<HMENU>(301), 0, nullptr);
    list = CreateWindow("ListBox", "", WS_CHILD | LBS_NOTIFY, 0, 20, 80, 60, main,
                        static_cast<HMENU>(302), 0, nullptr);
    combo = CreateWindow("ComboBox", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 90, 80, 60, main,
                         static_cast<HMENU>(303), 0, nullptr);
  }
  void TearDown() override {
    // Destroying the parent also destroys its three child controls.
    DestroyWindow(main);
    fs::remove_all(root);
  }
  std::string text(HWND w) {
    char buf[256];
    GetWindowText(w, buf, sizeof buf);
    return buf;
  }
  fs::path root;
  HWND main = 0, edit = 0, list = 0, combo = 0;
  qvwin::ScriptedUser user;
};

}  // namespace

TEST_F(Dispatcher, CodesReachTheirServices) {
  char buf[64];
  double d = 12.3456, out = 0;
  float f = 2.5f;
  // call prepares its input and runs the dispatcher, and check then looks at what was written. The
  // lambdas hold the locals by reference, so they must run before this function returns.
  struct Case {
    const char* name;
    std::function<std::intptr_t()> call;
    std::intptr_t result;
    std::function<void()> check;
  } cases[] = {
      {"1 double text: a decimals, b width, c length",
       [&] { return QVTCALL(1, 0, &d, buf, 2, 5, sizeof buf); }, 0,
       [&] { EXPECT_STREQ(buf, "   12.35"); }},
      {"3 float text", [&] { return QVTCALL(3, 0, &f, buf, 1, 3, sizeof buf); }, 0,
       [&] { EXPECT_STREQ(buf, "  2.5"); }},
      {"2 double into control c", [&] { return QVTCALL(2, main, &d, nullptr, 1, 4, 301); }, 0,
       [&] { EXPECT_EQ(text(edit), "  12.3"); }},
      {"4 float into control c", [&] { return QVTCALL(4, main, &f, nullptr, 0, 2, 301); }, 0,
       [&] { EXPECT_EQ(text(edit), " 3"); }},
      {"6 read a control", [&] {
         SetWindowText(edit, "7,25");
         return QVTCALL(6, main, &out, nullptr, 301, 0, 0);
       }, 0, [&] { EXPECT_DOUBLE_EQ(out, 7.25); }},
      {"5 read a list row", [&] {
         // Rows count from 0, so b = 1 picks the second row. Both rows stay in the list, and the
         // exact search for code 14 depends on them.
         SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("1"));
         SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("4,5"));
         return QVTCALL(5, main, &out, nullptr, 302, 1, 0);
       }, 0, [&] { EXPECT_DOUBLE_EQ(out, 4.5); }},
      {"7 comma to point", [&] {
         std::strcpy(buf, "1,5,0");
         return QVTCALL(7, 0, nullptr, buf, 0, 0, 0);
       }, 0, [&] { EXPECT_STREQ(buf, "1.5,0"); }},
      {"30 right justified in a", [&] {
         std::strcpy(buf, "ab");
         return QVTCALL(30, 0, nullptr, buf, 5, 0, 0);
       }, 0, [&] { EXPECT_STREQ(buf, "   ab"); }},
      {"33 right justified for proportional fonts", [&] {
         // Plain justification to 8 would put four blanks before these four characters. This code
         // puts five, so the result is longer than the width and the buffer needs room for that.
         std::strcpy(buf, "12.5");
         return QVTCALL(33, 0, nullptr, buf, 8, 0, 0);
       }, 0, [&] { EXPECT_STREQ(buf, "     12.5"); }},
      {"40 months into combo a", [&] {
         // The caller supplies the window messages: b adds a row and c empties the control.
         return QVTCALL(40, main, nullptr, nullptr, 303, CB_ADDSTRING, CB_RESETCONTENT);
       }, 0, [&] { EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 12); }},
      {"41 month number", [&] {
         std::strcpy(buf, "Juni");
         return QVTCALL(41, 0, nullptr, buf, 0, 0, 0);
       }, 6, [] {}},
      {"41 unknown month", [&] {
         // Upper and lower case count in month names: Juni gives 6, juni is not found.
         std::strcpy(buf, "juni");
         return QVTCALL(41, 0, nullptr, buf, 0, 0, 0);
       }, -1, [] {}},
      {"42 month abbreviation of a", [&] { return QVTCALL(42, 0, nullptr, buf, 3, 0, 0); }, 0,
       [&] { EXPECT_STREQ(buf, "März"); }},
      {"14 exact search", [&] {
         std::strcpy(buf, "4,5");
         return QVTCALL(14, main, nullptr, buf, 302, LB_FINDSTRING, LB_GETTEXT);
       }, 1, [] {}},
      {"63 error display flag returns the previous", [&] {
         // The first call sets the flag to 0 whatever it was, which gives the second a known
         // previous value. The flag is left at 1.
         QVTCALL(63, 0, nullptr, nullptr, 0, 0, 0);
         return QVTCALL(63, 0, nullptr, nullptr, 1, 0, 0);
       }, 0, [] {}},
      {"57 no printer configured", [&] { return QVTCALL(57, main, nullptr, nullptr, 0, 0, 0); }, 0,
       [] {}},
      {"50 copy of a missing file fails", [&] {
         // Any negative status is folded to -1, so only the sign of the error is fixed here. The
         // check also rules out an empty target file left behind.
         std::strcpy(buf, "ziel.dat");
         return QVTCALL(50, 0, const_cast<char*>("fehlt.dat"), buf, 0, 0, 0) < 0 ? -1 : 0;
       }, -1, [&] { EXPECT_FALSE(dosExists("ziel.dat")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, text left by one case could satisfy the check of the next.
    std::memset(buf, 0, sizeof buf);
    EXPECT_EQ(c.call(), c.result);
    c.check();
  }
}

TEST_F(Dispatcher, FileObjectsAndThePool) {
  // Code 56 takes the size in the pointer argument, so 500 is a number here and not an address.
  // The block records 524, which is 24 more than asked.
  auto* block = reinterpret_cast<spTyp*>(
      QVTCALL(56, 0, reinterpret_cast<void*>(static_cast<std::intptr_t>(500)), nullptr, 0, 0, 0));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->btrvSpMax, 524);
  auto* piece = reinterpret_cast<char*>(QVTCALL(61, 0, block, nullptr, 10, 0, 0));
  ASSERT_NE(piece, nullptr);
  EXPECT_GT(piece, reinterpret_cast<char*>(block));
  EXPECT_LT(piece + 10, reinterpret_cast<char*>(block) + block->btrvSpMax);

  btrFMarg pool{};
  pool.lpsp1 = block;
  char name[] = "DAT\\DEKLN.BTR";
  // The pool starts zeroed except for its block, and the first object made becomes its ersteDatei.
  // Path and name both contain the directory, yet it appears once in DATEINAME.
  auto obj = reinterpret_cast<LPBTR>(
      QVTCALL2(55, 0, const_cast<char*>("dat\\"), name, 40, 0, 0, &pool));
  ASSERT_NE(obj, nullptr);
  EXPECT_STREQ(obj->DATEINAME, "dat\\dekln.btr");
  EXPECT_EQ(obj->DBufLen, 40);
  EXPECT_EQ(pool.ersteDatei, obj);
  char other[] = "X.BTR";
  // Only the file name is put in lower case; the path keeps its capital E.
  EXPECT_EQ(QVTCALL2(64, 0, const_cast<char*>("E:\\"), other, 0, 0, 0, obj), 0);
  EXPECT_STREQ(obj->DATEINAME, "E:\\x.btr");
  EXPECT_EQ(QVTCALL2(64, 0, const_cast<char*>("dat\\"), other, 0, 0, 0, obj), 0);
  // The caller owns this handle and frees it with GlobalFree, separately from the block.
  HGLOBAL h = static_cast<HGLOBAL>(QVTCALL(65, 0, const_cast<char*>("dat\\"), name, 20, 0, 0));
  EXPECT_NE(h, 0u);
  // Opening a missing file reports its status; closing a closed object is 0.
  EXPECT_EQ(QVTCALL(63, 0, nullptr, nullptr, 0, 0, 0), 1);
  EXPECT_EQ(QVTCALL(53, 0, obj, nullptr, 0, 0, 0), 12);
  EXPECT_EQ(QVTCALL(54, 0, obj, nullptr, 0, 0, 0), 0);
  GlobalFree(h);
  freeBtrvSpeicher1(block);
}

TEST_F(Dispatcher, NullObjectsAndReportsShowTheirBoxes) {
  // For code 53, a selects the method named in the box: 0 gives bOpen1, 1 gives bOpenRamDrv.
  struct Case {
    std::int16_t code, a;
    std::intptr_t result;
    const char* text;
  } cases[] = {
      {53, 0, 2005, "LPBTR fehlt Modul btrvh Methode bOpen1"},
      {53, 1, 2005, "LPBTR fehlt Modul btrvh Methode bOpenRamDrv"},
      {54, 0, 2005, "LPBTRF fehlt!!!"},
  };
  for (const auto& c : cases) {
    user.clearLog();
    EXPECT_EQ(QVTCALL(c.code, main, nullptr, nullptr, c.a, 2, 0), c.result);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text, c.text);
    EXPECT_EQ(user.boxes()[0].caption, "Fehler");
  }
  user.clearLog();
  char ctx[] = "Modul: x.c\nDatei: dat\\a.btr\nMethode: m";
  EXPECT_EQ(QVTCALL(58, main, nullptr, ctx, 12, 0, 0), 0);
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].caption, "Daten Fehler");
  EXPECT_EQ(user.boxes()[0].text, std::string("12 = Datei nicht gefunden (File Not Found)\n") + ctx);
}

TEST_F(Dispatcher, UnknownCodesShowTheBoxAndGiveOne) {
  // 55 and 64 belong to QVTCALL2, so QVTCALL must refuse them as well. The result 1 alone proves
  // little, since the exact search also returns 1 for a row, so the box is checked too.
  for (std::int16_t code : {0, 8, 9, 27, 51, 55, 62, 64, 66, 100, -1}) {
    user.clearLog();
    EXPECT_EQ(QVTCALL(code, main, nullptr, nullptr, 0, 0, 0), 1) << code;
    ASSERT_EQ(user.boxes().size(), 1u) << code;
    EXPECT_EQ(user.boxes()[0].text, "Funktion unbekannt");
    EXPECT_EQ(user.boxes()[0].caption, "Fehler");
    EXPECT_EQ(user.boxes()[0].flags, static_cast<UINT>(MB_ICONSTOP | MB_TASKMODAL));
    EXPECT_EQ(user.boxes()[0].owner, main);
  }
  // The reverse direction: 1, 50, 53 and 65 work through QVTCALL but not through QVTCALL2.
  for (std::int16_t code : {1, 50, 52, 53, 65}) {
    user.clearLog();
    EXPECT_EQ(QVTCALL2(code, main, nullptr, nullptr, 0, 0, 0, nullptr), 1) << code;
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text, "Funktion unbekannt");
  }
}
