// The Qt view, offscreen: a dialog template on the screen, input through the
// widgets reaching the model, message boxes, the main window's menu.
#include "platform/gdi/gdi.h"
#include "platform/qt/cp1252.h"
#include "platform/qt/qtview.h"
#include "platform/qt/qvrun.h"
#include "platform/win/resource.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QMenu>
#include <QtTest/QTest>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace qvwin;
using namespace qvres;
using qvqt::toUnicode;

namespace {

// Opens dialogs and main windows through the Windows-style calls, then works the Qt widgets behind
// them and compares both sides. The window procedures log what they receive in seen, and the
// fixture empties that log and the model before each test. DialogBox blocks until the dialog ends,
// so a test's steps are queued with a zero timer first and run inside the dialog's own event loop.
// Those steps have to end the dialog, mostly by a button, for the test to go on.
constexpr int StTitle = 10, EdName = 11, LbA = 12, LbB = 13, CkAll = 14, CbSoil = 15, BtAsk = 16;

std::vector<std::string> seen;
// Set while one list is being aligned to the other. Changing the other list can raise WM_CTLCOLOR
// for it too, which would align back and recurse without this flag.
bool aligning = false;

BOOL proc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      // Thirty rows are far more than a list 64 units high can show, so there is room to scroll to
      // top index 9.
      for (int i = 0; i < 30; ++i) {
        std::string n = std::to_string(i + 1);
        // The message is handled before the call returns, so the local string lives long enough
        // for its pointer.
        SendDlgItemMessage(dlg, LbA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n.c_str()));
        std::string t = "Düngemittel " + n;
        SendDlgItemMessage(dlg, LbB, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
      }
      for (const char* s : {"Sand", "Lehm", "Ton", "Moor"})
        SendDlgItemMessage(dlg, CbSoil, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      SendDlgItemMessage(dlg, CbSoil, CB_SETCURSEL, 1, 0);
      // TRUE leaves the initial focus to the dialog, which gives it to the first control that
      // takes it, the edit field.
      return TRUE;
    case WM_CTLCOLOR:
      // In the 16-bit layout lParam carries the control's handle in its low word and the kind of
      // control in its high word. The list that asks for its colour is the one the user moved, so
      // the other follows it.
      if (HIWORD(lParam) == CTLCOLOR_LISTBOX && !aligning) {
        aligning = true;
        HWND from = static_cast<HWND>(LOWORD(lParam));
        HWND other = GetDlgItem(dlg, GetDlgCtrlID(from) == LbA ? LbB : LbA);
        SendMessage(other, LB_SETCURSEL, static_cast<WPARAM>(SendMessage(from, LB_GETCURSEL, 0, 0)), 0);
        SendMessage(other, LB_SETTOPINDEX, static_cast<WPARAM>(SendMessage(from, LB_GETTOPINDEX, 0, 0)), 0);
        aligning = false;
      }
      return FALSE;
    case WM_COMMAND:
      // Logged as "id/notification": wParam is the control and the high word of lParam the
      // notification code.
      seen.push_back(std::to_string(wParam) + "/" + std::to_string(HIWORD(lParam)));
      if (wParam == BtAsk) {
        int a = MessageBox(dlg, "Sollen die Änderungen gespeichert werden?", "Nachfrage", MB_YESNO | MB_ICONQUESTION);
        SetDlgItemText(dlg, StTitle, a == IDYES ? "ja" : "nein");
      }
      // 42 differs from the 0 of cancel and from IDOK itself, so the test can tell that the value
      // given to EndDialog came back through DialogBox.
      if (wParam == IDOK) EndDialog(dlg, 42);
      if (wParam == IDCANCEL) EndDialog(dlg, 0);
      return TRUE;
    case WM_CLOSE:
      // Posted, not sent: the close request is finished first and the dialog ends later from its
      // message loop.
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
  }
  return FALSE;
}

class QtView : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // QApplication keeps references to argc and argv, so they have to be static and outlive this
    // function. Only one application object may exist in a process, hence the check of qApp.
    static int argc = 1;
    static char name[] = "qt_view";
    static char* argv[] = {name, nullptr};
    if (!qApp) new QApplication(argc, argv);
    qvStartQt();
  }
  void SetUp() override {
    resetModel();
    seen.clear();
    inst = qvModuleInstance("QTTEST");
    qvRegisterDialog(inst, DialogTemplate{500, "Lagerbestand prüfen", {10, 10, 220, 130}, {
        {Static, StTitle, "&Bezeichnung der Düngemittel", {5, 5, 130, 9}},
        {Edit, EdName, "", {5, 16, 130, 12}},
        {ListBox, LbA, "", {5, 32, 30, 64}, 0, WS_VSCROLL},
        {ListBox, LbB, "", {38, 32, 97, 64}},
        {AutoCheckBox, CkAll, "&Alle Lager übernehmen", {5, 100, 130, 10}},
        {DropListCombo, CbSoil, "", {5, 112, 80, 60}},
        {DefPushButton, IDOK, "&Übernehmen", {150, 5, 60, 14}},
        {PushButton, IDCANCEL, "Abbrechen", {150, 23, 60, 14}},
        {PushButton, BtAsk, "&Nachfragen", {150, 41, 60, 14}}}});
  }
  // Runs `steps` once the dialog is on the screen, then opens it.
  int open(std::function<void(HWND)> steps) {
    // A zero timer fires only once an event loop runs, here the one inside DialogBox. An ASSERT in
    // the lambda leaves the lambda, not the test.
    QTimer::singleShot(0, [steps] {
      ASSERT_FALSE(modalStack().empty());
      steps(modalStack().back());
    });
    return DialogBox(inst, MAKEINTRESOURCE(500), 0, proc);
  }
  HINSTANCE inst = 0;
};

// Fetches the widget behind a control and checks its class. The checks do not stop the test: a
// wrong id or type is recorded and null comes back.
template <class T>
T* widget(HWND dlg, int id) {
  QWidget* w = qvqt::widgetOf(GetDlgItem(dlg, id));
  EXPECT_NE(w, nullptr) << id;
  T* t = qobject_cast<T*>(w);
  EXPECT_NE(t, nullptr) << id;
  return t;
}

QRect modelRect(HWND dlg, int id) {
  const RECT& r = window(GetDlgItem(dlg, id))->rect;
  // RECT holds right and bottom edges, QRect takes width and height.
  return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

TEST_F(QtView, TemplateBecomesWidgetsInDialogUnits) {
  int result = open([](HWND dlg) {
    auto* d = qobject_cast<QDialog*>(qvqt::widgetOf(dlg));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), toUnicode("Lagerbestand prüfen"));
    LONG base = GetDialogBaseUnits();
    // GetDialogBaseUnits packs the average character width in the low word and the height in the
    // high word.
    int bx = LOWORD(static_cast<std::uintptr_t>(base)), by = HIWORD(static_cast<std::uintptr_t>(base));
    QFontMetrics fm(qvqt::dialogFont());
    EXPECT_EQ(by, fm.height());  // base units from the real font
    // Horizontal units are quarters of the base width, vertical ones eighths of the base height;
    // adding half the divisor rounds to nearest. With a height of 15, 130 units give (1950 + 4) /
    // 8 = 244.
    EXPECT_EQ(d->width(), (220 * bx + 2) / 4);
    EXPECT_EQ(d->height(), (130 * by + 4) / 8);

    EXPECT_EQ(widget<QLabel>(dlg, StTitle)->text(), toUnicode("&Bezeichnung der Düngemittel"));
    EXPECT_EQ(widget<QCheckBox>(dlg, CkAll)->text(), toUnicode("&Alle Lager übernehmen"));
    EXPECT_EQ(widget<QPushButton>(dlg, IDOK)->text(), toUnicode("&Übernehmen"));
    EXPECT_TRUE(widget<QPushButton>(dlg, IDOK)->isDefault());
    auto* b = widget<QListWidget>(dlg, LbB);
    ASSERT_EQ(b->count(), 30);
    EXPECT_EQ(b->item(4)->text(), toUnicode("Düngemittel 5"));
    EXPECT_EQ(widget<QComboBox>(dlg, CbSoil)->currentText(), QString("Lehm"));
    // The lists are checked apart because they shrink to whole rows. The combo box is left out:
    // its template height of 60 covers the opened list as well.
    for (int id : std::vector<int>{StTitle, EdName, CkAll, IDOK, IDCANCEL}) {
      QWidget* w = qvqt::widgetOf(GetDlgItem(dlg, id));
      EXPECT_EQ(w->geometry(), modelRect(dlg, id)) << id;
    }
    // Lists keep whole rows: never taller than the template, rows as the model counts them.
    QRect lr = b->geometry();
    EXPECT_EQ(lr.topLeft(), modelRect(dlg, LbB).topLeft());
    EXPECT_LE(lr.height(), modelRect(dlg, LbB).height());
    EXPECT_EQ(window(GetDlgItem(dlg, LbB))->visibleRows, b->viewport()->height() / listRowHeight(GetDlgItem(dlg, LbB)));
    // German texts are not cut off.
    for (int id : std::vector<int>{StTitle, CkAll, IDOK, IDCANCEL, BtAsk}) {
      QWidget* w = qvqt::widgetOf(GetDlgItem(dlg, id));
      QString text;
      if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
      if (auto* a = qobject_cast<QAbstractButton*>(w)) text = a->text();
      // The ampersand marks the shortcut letter and is not drawn, so it must not count towards the
      // width.
      text.remove('&');
      // Part of the width is not available to the text: 20 pixels are set aside in a check box and
      // 6 in a push button.
      int room = w->width() - (qobject_cast<QCheckBox*>(w) ? 20 : qobject_cast<QPushButton*>(w) ? 6 : 0);
      EXPECT_LE(QFontMetrics(w->font()).horizontalAdvance(text), room) << text.toStdString();
    }
    widget<QPushButton>(dlg, IDOK)->click();
  });
  EXPECT_EQ(result, 42);
  EXPECT_TRUE(modalStack().empty());
}

TEST_F(QtView, InputThroughWidgetsReachesTheModel) {
  int result = open([](HWND dlg) {
    auto* a = widget<QListWidget>(dlg, LbA);
    auto* b = widget<QListWidget>(dlg, LbB);
    // The row change has to reach the model, whose colour request makes proc align the second
    // list, and that change has to come back to the second widget.
    a->setCurrentRow(6);  // as a click on row 7
    EXPECT_EQ(SendDlgItemMessage(dlg, LbA, LB_GETCURSEL, 0, 0), 6);
    EXPECT_EQ(SendDlgItemMessage(dlg, LbB, LB_GETCURSEL, 0, 0), 6);  // aligned on WM_CTLCOLOR
    EXPECT_EQ(b->currentRow(), 6);
    // The bar's value is the index of the top row, so it compares directly with LB_GETTOPINDEX.
    a->verticalScrollBar()->setValue(9);  // scrolling the first list
    EXPECT_EQ(SendDlgItemMessage(dlg, LbB, LB_GETTOPINDEX, 0, 0), 9);
    EXPECT_EQ(b->verticalScrollBar()->value(), 9);
    // This time the second list leads, which checks the other branch of the choice in proc.
    SendDlgItemMessage(dlg, LbB, LB_SETTOPINDEX, 2, 0);  // code scrolls: the screen follows
    EXPECT_EQ(b->verticalScrollBar()->value(), 2);
    EXPECT_EQ(a->verticalScrollBar()->value(), 2);

    auto* e = widget<QLineEdit>(dlg, EdName);
    e->setFocus();
    // The line edit inserts the text carried by the event, here U+00F6. The model has to return it
    // in the program's own 8-bit encoding.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Odiaeresis, Qt::NoModifier, QString(QChar(0xF6)));
    QCoreApplication::sendEvent(e, &press);
    char buf[16];
    GetDlgItemText(dlg, EdName, buf, sizeof buf);
    EXPECT_STREQ(buf, "ö");
    SetDlgItemText(dlg, EdName, "Kieserit");
    EXPECT_EQ(e->text(), QString("Kieserit"));

    auto* c = widget<QCheckBox>(dlg, CkAll);
    c->click();
    EXPECT_EQ(IsDlgButtonChecked(dlg, CkAll), 1u);
    EXPECT_TRUE(c->isChecked());
    EnableWindow(GetDlgItem(dlg, CkAll), FALSE);
    EXPECT_FALSE(c->isEnabled());

    auto* cb = widget<QComboBox>(dlg, CbSoil);
    // Raises the signal Qt emits when a user picks an entry; the index counts from zero, so 2 is
    // "Ton".
    cb->activated(2);  // the user picks "Ton"
    EXPECT_EQ(SendDlgItemMessage(dlg, CbSoil, CB_GETCURSEL, 0, 0), 2);

    // The message box in German, answered on the screen.
    QTimer::singleShot(0, [] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), QString("Nachfrage"));
      QStringList texts;
      for (QAbstractButton* btn : box->buttons()) texts << btn->text();
      // The order of the buttons depends on the platform's style, so the texts are sorted before
      // comparing.
      texts.sort();
      EXPECT_EQ(texts, (QStringList{"&Ja", "&Nein"}));
      for (QAbstractButton* btn : box->buttons())
        if (btn->text() == "&Ja") btn->click();
    });
    widget<QPushButton>(dlg, BtAsk)->click();
    // proc writes the title after MessageBox has returned, still within the click, so no further
    // event round is needed.
    EXPECT_EQ(window(GetDlgItem(dlg, StTitle))->text, "ja");

    // The close box posts cancel, which ends the dialog.
    qvqt::widgetOf(dlg)->close();
  });
  // 0 is what proc passes on cancel, so the close box went the way over WM_CLOSE and the posted
  // IDCANCEL.
  EXPECT_EQ(result, 0);
  EXPECT_EQ(seen.front(), std::to_string(EdName) + "/" + std::to_string(EN_SETFOCUS));  // the first tab stop
  EXPECT_NE(std::find(seen.begin(), seen.end(), std::to_string(LbA) + "/" + std::to_string(LBN_SELCHANGE)),
            seen.end());
  ASSERT_FALSE(boxLog().empty());
  EXPECT_EQ(boxLog().back().answer, IDYES);
}

// Notes commands and close requests and still passes them on, so the logging does not change how
// the window reacts.
LRESULT mainProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) seen.push_back("command " + std::to_string(wParam));
  if (msg == WM_CLOSE) seen.push_back("close");
  return DefWindowProc(w, msg, wParam, lParam);
}

// A main window of the test's own class with a small menu.
HWND mainWindow(HINSTANCE inst, DWORD style) {
  // Menu and class have to be registered before CreateWindow: the window finds its class by name,
  // and the class names the menu.
  qvRegisterMenu(inst, MenuTemplate{0, {Popup("&Daten", {Item("&Nährstoffe\tCTRL+Q", 1200), Separator(),
                                                          Item("&Ende\tCTRL+E", 1950)}),
                                        Popup("&Hilfe", {Item("Inf&o", 3500)})}, "QTMAIN"});
  WNDCLASS wc{};
  wc.lpfnWndProc = mainProc;
  wc.lpszClassName = "QTMAINTEST";
  wc.lpszMenuName = "QTMAIN";
  wc.hInstance = inst;
  RegisterClass(&wc);
  HWND h = CreateWindow("QTMAINTEST", "Talven Kordas", style, 0, 0, 640, 440, 0, 0, inst, nullptr);
  ShowWindow(h, SW_SHOWNORMAL);
  QCoreApplication::processEvents();
  return h;
}

TEST_F(QtView, MainWindowShowsTheModelsMenu) {
  qvRegisterMenu(inst, MenuTemplate{0, {Popup("&Daten", {Item("&Nährstoffe\tCTRL+Q", 1200), Separator(),
                                                          Item("&Ende\tCTRL+E", 1950)}),
                                        Popup("&Hilfe", {Item("Inf&o", 3500)})}, "QTMAIN"});
  WNDCLASS wc{};
  wc.lpfnWndProc = mainProc;
  wc.lpszClassName = "QTMAINTEST";
  wc.lpszMenuName = "QTMAIN";
  wc.hInstance = inst;
  RegisterClass(&wc);
  HWND h = CreateWindow("QTMAINTEST", "Talven Kordas", WS_OVERLAPPEDWINDOW, 0, 0, 640, 440, 0, 0, inst, nullptr);
  ShowWindow(h, SW_SHOWNORMAL);
  QCoreApplication::processEvents();
  auto* mw = qobject_cast<QMainWindow*>(qvqt::widgetOf(h));
  ASSERT_NE(mw, nullptr);
  EXPECT_EQ(mw->windowTitle(), QString("Talven Kordas"));
  QList<QAction*> bar = mw->menuBar()->actions();
  ASSERT_EQ(bar.size(), 2);
  EXPECT_EQ(bar[0]->text(), QString("&Daten"));
  QList<QAction*> daten = bar[0]->menu()->actions();
  // The separator counts as an action of its own: two items and one line give 3.
  ASSERT_EQ(daten.size(), 3);
  EXPECT_EQ(daten[0]->text(), toUnicode("&Nährstoffe\tCTRL+Q"));
  EXPECT_TRUE(daten[1]->isSeparator());
  // The program changes its menu: the bar follows.
  DeleteMenu(GetMenu(h), 0, MF_BYPOSITION);
  DrawMenuBar(h);
  QCoreApplication::processEvents();
  // Fetched again, because the list read earlier still describes the bar before the deletion.
  bar = mw->menuBar()->actions();
  ASSERT_EQ(bar.size(), 1);
  EXPECT_EQ(bar[0]->text(), QString("&Hilfe"));
  bar[0]->menu()->actions()[0]->trigger();
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  // Comparing the whole log shows that the menu item sent its command once and that nothing else
  // was noted.
  EXPECT_EQ(seen, std::vector<std::string>{"command 3500"});
  DestroyWindow(h);
  EXPECT_EQ(qvqt::widgetOf(h), nullptr);
}

TEST_F(QtView, HelpRequestsOpenTheHelpWindow) {
  // With HELP_KEY the last argument is the address of the keyword, passed as an integer.
  WinHelp(0, "KORNAT.HLP", HELP_KEY, reinterpret_cast<std::uintptr_t>("Rezept"));
  QWidget* help = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == "Hilfe") help = w;
  ASSERT_NE(help, nullptr);
  auto* text = help->findChild<QLabel*>("text");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->text().contains("KORNAT.HLP"));
  EXPECT_TRUE(text->text().contains("Rezept"));
  WinHelp(0, "KORNAT.HLP", HELP_QUIT, 0);
  // The window is hidden, not deleted, so the pointer can still be used here.
  EXPECT_FALSE(help->isVisible());
  EXPECT_EQ(helpLog().size(), 2u);
}

// ---- window frames ----

// The frame has what the style asks for: the main window without a system
// menu has no close box of its own, a dialog no minimise or maximise box.
TEST_F(QtView, FramesFollowTheirStyles) {
  // WS_SYSMENU is missing on purpose; WS_OVERLAPPEDWINDOW would bring it in and with it the close
  // button.
  const DWORD hauptStil = WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  HWND h = mainWindow(inst, hauptStil);
  auto* mw = qobject_cast<QMainWindow*>(qvqt::widgetOf(h));
  ASSERT_NE(mw, nullptr);
  const Qt::WindowFlags f = mw->windowFlags();
  EXPECT_FALSE(f & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(f & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(f & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(f & Qt::WindowTitleHint);
  // A close button a window manager draws anyway ends the program as
  // closing it from outside does: the window gets WM_CLOSE.
  mw->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(seen, std::vector<std::string>{"close"});
  DestroyWindow(h);

  open([](HWND dlg) {
    QWidget* d = qvqt::widgetOf(dlg);
    const Qt::WindowFlags g = d->windowFlags();
    EXPECT_FALSE(g & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(g & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(g & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(g & Qt::WindowSystemMenuHint);
    widget<QPushButton>(dlg, IDCANCEL)->click();
  });
}

// ---- dialog contents ----

constexpr int GbFrame = 20, LbPlain = 21, LbMetrics = 22;

BOOL groupProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: {
      for (int id : {LbPlain, LbMetrics})
        SendDlgItemMessage(dlg, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Kaliumchlorid"));
      // As the program's lists get theirs: a font made from the metrics of
      // the font the dialog's context holds.
      HDC dc = GetDC(dlg);
      TEXTMETRIC tm{};
      GetTextMetrics(dc, &tm);
      // A positive height asks for the cell height, which is what tmHeight measures. Weight and
      // the other metrics are passed on, so the font should come out no bolder than the one it was
      // measured from.
      HFONT f = CreateFont(tm.tmHeight, tm.tmAveCharWidth, 0, 0, tm.tmWeight, 0, 0, 0, tm.tmCharSet, 0, 0,
                           PROOF_QUALITY, tm.tmPitchAndFamily, nullptr);
      SendDlgItemMessage(dlg, LbMetrics, WM_SETFONT, f, TRUE);
      ReleaseDC(dlg, dc);
      return TRUE;
    }
    case WM_COMMAND:
      if (wParam == IDCANCEL) EndDialog(dlg, 0);
      return TRUE;
  }
  return FALSE;
}

// A group box's caption sits on its frame line, and list text has one
// weight whichever way the list got its font.
TEST_F(QtView, GroupCaptionsOnTheFrameAndListsInOneWeight) {
  qvRegisterDialog(inst, DialogTemplate{510, "Ergebnisse", {10, 10, 220, 130}, {
      {GroupBox, GbFrame, "Menge:", {5, 5, 120, 50}},
      {ListBox, LbPlain, "", {5, 60, 100, 40}},
      {ListBox, LbMetrics, "", {110, 60, 100, 40}},
      {PushButton, IDCANCEL, "Abbrechen", {150, 5, 60, 14}}}});
  QTimer::singleShot(0, [] {
    const HWND dlg = modalStack().back();
    auto* g = widget<QGroupBox>(dlg, GbFrame);
    ASSERT_NE(g, nullptr);
    // Lets pending layout and paint work finish before the picture is taken.
    QApplication::processEvents();
    const QImage bild = g->grab().toImage();
    // The caption straddles the frame's top line, so that line runs at half the caption's height.
    const int mitte = QFontMetrics(g->font()).height() / 2;
    // Grey values run from 0 to 255; below 200 counts as line. The right-hand point lies beyond
    // the short caption, and the light check is made there because at x = 0 the frame's left side
    // would be dark further down too.
    auto dunkel = [&](int x, int y) { return qGray(bild.pixel(x, y)) < 200; };
    EXPECT_TRUE(dunkel(0, mitte));            // the frame's top line ...
    EXPECT_TRUE(dunkel(g->width() - 4, mitte));
    EXPECT_FALSE(dunkel(g->width() - 4, mitte + 4));  // ... and nothing below it
    auto* a = widget<QListWidget>(dlg, LbPlain);
    auto* b = widget<QListWidget>(dlg, LbMetrics);
    EXPECT_FALSE(a->font().bold());
    EXPECT_EQ(b->font().bold(), a->font().bold());
    EXPECT_EQ(b->font().weight(), a->font().weight());
    widget<QPushButton>(dlg, IDCANCEL)->click();
  });
  DialogBox(inst, MAKEINTRESOURCE(510), 0, groupProc);
}

// ---- keyboard and help ----

// A menu closed with Escape gives the keys back to the window at once.
TEST_F(QtView, AMenuClosedWithEscapeGivesTheKeysBack) {
  HWND h = mainWindow(inst, WS_OVERLAPPEDWINDOW);
  auto* mw = qobject_cast<QMainWindow*>(qvqt::widgetOf(h));
  ASSERT_NE(mw, nullptr);
  mw->activateWindow();
  QWidget* client = mw->centralWidget();
  // The focus is put on the client area first, so that there is a known widget for it to return
  // to.
  client->setFocus();
  QCoreApplication::processEvents();
  QMenu* daten = mw->menuBar()->actions()[0]->menu();
  // Opens the menu as choosing it in the bar would.
  mw->menuBar()->setActiveAction(mw->menuBar()->actions()[0]);
  QCoreApplication::processEvents();
  ASSERT_TRUE(daten->isVisible());
  QTest::keyClick(daten, Qt::Key_Escape);
  // Handling one event can queue another, so a few rounds are run before the focus is read.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(daten->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), client);
  DestroyWindow(h);
}

// Help asked for from a modal dialog opens above it and is usable while
// the dialog stays open: it can be closed with its own button.
TEST_F(QtView, HelpFromAModalDialogIsUsableAboveIt) {
  open([](HWND dlg) {
    WinHelp(dlg, "KORNAT.HLP", HELP_KEY, reinterpret_cast<std::uintptr_t>("Ergebnisse"));
    QWidget* d = qvqt::widgetOf(dlg);
    QWidget* help = nullptr;
    for (QWidget* w : QApplication::allWidgets())
      if (w->isWindow() && w->isVisible() && w->windowTitle() == "Hilfe") help = w;
    ASSERT_NE(help, nullptr);
    // A modal dialog blocks other windows but not its own child windows. With the dialog as parent
    // the help window takes input and stays in front.
    EXPECT_EQ(help->parentWidget(), d);  // above the dialog, not behind it
    QPushButton* schliessen = nullptr;
    for (QPushButton* b : help->findChildren<QPushButton*>())
      if (b->text() == toUnicode("Schließen")) schliessen = b;
    ASSERT_NE(schliessen, nullptr);
    QTest::mouseClick(schliessen, Qt::LeftButton);
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(d->isVisible());
    // Asked for again, it opens again; it outlives the dialog.
    WinHelp(dlg, "KORNAT.HLP", HELP_KEY, reinterpret_cast<std::uintptr_t>("Ergebnisse"));
    // The same pointer shows the window again, so closing it with the button only hid it.
    EXPECT_TRUE(help->isVisible());
    QPointer<QWidget> bleibt = help;
    widget<QPushButton>(dlg, IDCANCEL)->click();
  });
  QCoreApplication::processEvents();
  // Closes the help so that no visible help window is left for a later test to find by its title.
  WinHelp(0, "KORNAT.HLP", HELP_QUIT, 0);
}

}  // namespace
