// The window model behind win.h: every window and control with its state,
// the view interface through which the model shows modal dialogs and
// message boxes, the logs of message boxes and help requests, and the user's
// input as the view or a scripted user delivers it.
//
// Only the view (platform/qt), the scripted user and tests use this header;
// the system's code uses win.h.
#pragma once
#include "platform/win/win.h"

#include <functional>
#include <string>
#include <vector>

namespace qvwin {

enum class Kind { Window, Dialog, Static, Button, Edit, ListBox, ComboBox };

struct ListItem {
  std::string text;
  LPARAM data = 0;
  bool selected = false;  // multiple-selection lists
};

struct Window {
  HWND handle = 0;
  Kind kind = Kind::Window;
  std::string className;
  int id = 0;
  std::string text;  // caption, control text, edit text of a combo
  DWORD style = 0;
  bool enabled = true;
  bool shown = false;
  HWND parent = 0;  // controls: the dialog or window; dialogs: 0
  HWND owner = 0;   // dialogs: the owner window
  RECT rect{};      // top level: screen coordinates; controls: parent's client coordinates
  std::vector<HWND> children;  // in creation (tab) order
  HFONT font = 0;
  HINSTANCE instance = 0;
  bool invalid = false;  // needs painting

  // list boxes and combo boxes
  std::vector<ListItem> items;
  int current = -1;  // selection (single) or caret (multiple)
  int top = 0;
  int visibleRows = 0;  // rows the list shows at once
  bool dropped = false;
  int dropHeight = 0;  // combos: height of the opened list part, pixels
  std::vector<int> tabStops;

  // buttons
  UINT check = BST_UNCHECKED;
  bool pushed = false;

  // edits (and the edit of a combo)
  int limit = 0;  // 0: the default limit
  bool modified = false;
  bool readOnly = false;
  char passwordChar = 0;
  int selStart = 0, selEnd = 0;

  // procedures and menu
  WNDPROCFN wndProc = nullptr;
  DLGPROC dlgProc = nullptr;
  HMENU menu = 0;

  // dialogs
  int templateId = 0;
  std::string templateName;
  bool modal = false;
  bool ended = false;
  int result = 0;
  int defId = 0;  // DM_SETDEFID; 0: the BS_DEFPUSHBUTTON control

  bool isList() const { return kind == Kind::ListBox || kind == Kind::ComboBox; }
  bool multiSelect() const {
    return kind == Kind::ListBox && (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
  }
  UINT buttonType() const { return style & 0x0F; }
  UINT comboType() const { return style & 0x03; }
};

struct MenuEntry {
  std::string text;
  UINT id = 0;
  UINT flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR, MF_POPUP
  HMENU popup = 0;
};

struct Menu {
  HMENU handle = 0;
  bool popup = false;
  std::vector<MenuEntry> entries;
};

// A message box as it was asked, and its answer.
struct BoxEntry {
  HWND owner = 0;
  std::string caption;
  std::string text;
  UINT flags = 0;
  int answer = 0;
};

// A help request: WinHelp's file, command and data (the key for HELP_KEY and
// HELP_PARTIALKEY).
struct HelpEntry {
  HWND window = 0;
  std::string file;
  UINT command = 0;
  std::uintptr_t data = 0;
  std::string key;
};

// Program starts asked for with WinExec.
struct ExecEntry {
  std::string commandLine;
  UINT show = 0;
};

// What changed in the model, for the view. index: the row for item changes.
enum class Change {
  Created, Destroyed, Text, Enabled, Shown, Geometry, Font, Style,
  ItemInserted, ItemRemoved, ItemText, ItemsReset, Selection, TopRow, Check, Focus,
  Invalidated, Menu, Cursor, ModalEnded,
};

// The model calls its view for modal loops, message boxes and help, and
// tells it about every change. Without a view set, a headless view runs
// (no scripted dialogs: DialogBox fails clearly; boxes give the default
// button).
class View {
 public:
  virtual ~View() = default;
  // Runs dialog `dlg` until it has ended (Window::ended). The model pumps
  // posted messages through dispatchPending().
  virtual void runModal(HWND dlg) = 0;
  // Shows a message box and returns the button chosen.
  virtual int messageBox(const BoxEntry& box) = 0;
  virtual void help(const HelpEntry&) {}
  // Waits for input while the queue is empty (GetMessage). false: no input
  // will ever come; the loop then ends as if asked to quit.
  virtual bool waitForInput() = 0;
  // Lets queued input be handled without waiting (PeekMessage).
  virtual void processInput() {}
  // A message was posted or a modal dialog ended: a waiting loop wakes up.
  virtual void wake() {}
  virtual void changed(HWND, Change, int /*index*/) {}
};

void setView(View* v);  // null: the headless view
View* view();
View* installedView();  // the view set with setView, null for the headless one

// ---- reading the model ----
const Window* window(HWND h);
Window* windowMutable(HWND h);  // the view's write access (visible rows)
const Menu* menu(HMENU m);
HWND dialogItem(HWND dlg, int id);
// Windows still open, top level first.
std::vector<HWND> topLevelWindows();
// The modal dialogs now open, outermost first.
std::vector<HWND> modalStack();
HCURSOR currentCursor();
// The default push button of a dialog, 0 when none.
HWND defaultButton(HWND dlg);
// True for the built-in cursor "wait".
bool isWaitCursor(HCURSOR c);
// Picture name of an icon handle from LoadIcon, empty when none.
std::string iconName(HICON icon);

// ---- geometry ----
void setDialogBaseUnits(int x, int y);
void setScreenSize(int width, int height);
// Row height of lists in pixels (the dialog font's height unless a font
// height resolver knows the list's font).
int listRowHeight(HWND list);
using FontHeightFn = std::function<int(HFONT)>;
void setFontHeightResolver(FontHeightFn fn);
// Frame of a top-level window: border and caption (and menu bar) sizes.
RECT frameInsets(HWND w);

// ---- logs ----
const std::vector<BoxEntry>& boxLog();
const std::vector<HelpEntry>& helpLog();
const std::vector<ExecEntry>& execLog();
void clearLogs();

// Faults of the program or of a script (a dialog nobody ends, a missing
// template). Reported to stderr and to the handler.
using FailureFn = std::function<void(const std::string&)>;
void setFailureHandler(FailureFn fn);
void reportFailure(const std::string& message);

// ---- queue ----
// Dispatches posted messages (except WM_QUIT) until the queue is empty or
// `until` (a modal dialog) has ended, with WM_CTLCOLOR after each.
void dispatchPending(HWND until = 0);
bool hasPending();
// Sends the pending WM_CTLCOLOR notices (an idle point: as a repaint).
void flushPaint();
// Forgets posted messages, the quit request and the logs.
void resetQueue();
// Destroys every window, menu and accelerator table, resets queue and logs.
void resetModel();

// ---- the user's input, as a view or a scripted user delivers it ----
// Each call acts as one input event: the control changes as on the screen,
// the notifications are sent, then WM_CTLCOLOR and posted messages follow
// (the latter when a modal loop runs). A call on a disabled or hidden control,
// or on an ended dialog, does nothing and returns false.
namespace input {
bool type(HWND edit, const std::string& text);  // edit, or the edit of a combo
bool selectRow(HWND list, int row);              // single selection; combo pick
bool setRowSelected(HWND list, int row, bool on);  // multiple selection
bool scroll(HWND list, int top);
bool click(HWND button);
bool doubleClick(HWND list, int row);
bool key(HWND dlg, UINT vk);  // VK_RETURN, VK_ESCAPE in a dialog
bool close(HWND w);           // the close box
// The close button a window manager draws on a main window whose style has
// no close box: the window gets WM_CLOSE, as when the program is ended from
// outside. Refused for dialogs and while a modal dialog is open.
bool closeByManager(HWND w);
bool focus(HWND w);
bool rightClick(HWND w, int x, int y);
bool dropDown(HWND combo, bool open);
bool menuCommand(HWND w, UINT id);  // a menu item chosen
// A key pressed on the main window: WM_KEYDOWN posted with the modifiers
// that TranslateAccelerator sees.
bool keyDown(HWND w, UINT vk, bool ctrl, bool shift, bool alt);
bool charTyped(HWND w, char c, bool ctrl, bool shift, bool alt);
}  // namespace input

// The buttons of a message box, in order, and its default answer.
std::vector<int> boxButtons(UINT flags);
int defaultBoxAnswer(UINT flags);

// Why the last input call did nothing; empty when it acted.
const std::string& inputRefusal();

}  // namespace qvwin
