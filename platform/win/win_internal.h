// Shared state of the window model's source files.
#pragma once
#include "platform/win/model.h"
#include "platform/win/resource.h"

#include <deque>
#include <map>
#include <memory>
#include <unordered_map>

namespace qvwin {

struct Queued {
  MSG msg;
  BYTE mods;  // FCONTROL | FSHIFT | FALT at the time of the input
};

// A list whose selection or top row changed, with what it showed before.
struct PaintNotice {
  HWND parent;
  HWND list;
  std::size_t before;
};

struct AccelTable {
  HACCEL handle = 0;
  std::vector<qvres::Accelerator> entries;
};

struct Module {
  std::string name;
  std::map<int, qvres::DialogTemplate> dialogsById;
  std::map<std::string, qvres::DialogTemplate> dialogsByName;
  std::map<int, qvres::MenuTemplate> menusById;
  std::map<std::string, qvres::MenuTemplate> menusByName;
  std::map<int, qvres::AcceleratorTable> accelById;
  std::map<std::string, qvres::AcceleratorTable> accelByName;
  std::map<UINT, std::string> strings;
  std::map<int, qvres::Picture> picturesById;
  std::map<std::string, qvres::Picture> picturesByName;
};

struct State {
  std::unordered_map<HANDLE, std::unique_ptr<Window>> windows;
  std::unordered_map<HANDLE, std::unique_ptr<Menu>> menus;
  std::unordered_map<HANDLE, AccelTable> accels;
  std::unordered_map<HANDLE, std::string> icons;    // handle -> picture name
  std::unordered_map<HANDLE, std::string> cursors;  // handle -> cursor name
  std::map<std::string, WNDCLASS> classes;          // by upper-case name
  std::map<std::string, std::string> classNames;    // upper-case -> as registered
  std::map<std::string, HINSTANCE> moduleByName;
  std::unordered_map<HANDLE, Module> modules;
  std::vector<HWND> topOrder;  // top-level windows in creation order
  std::vector<HWND> modal;     // open modal dialogs, outermost first
  std::deque<Queued> queue;
  bool quitPosted = false;
  int quitCode = 0;
  BYTE keyMods = 0;  // modifiers of the message last taken from the queue
  HWND focus = 0;
  HCURSOR cursor = 0;
  HANDLE nextHandle = 1;
  int baseX = 8, baseY = 16;
  int screenW = 1024, screenH = 768;
  FontHeightFn fontHeight;
  std::vector<BoxEntry> boxes;
  std::vector<HelpEntry> helps;
  std::vector<ExecEntry> execs;
  FailureFn failure;
  View* view = nullptr;
  // WM_CTLCOLOR notices waiting for the next idle point.
  std::vector<PaintNotice> paintPending;
  bool painting = false;
  int depth = 0;  // nesting of SendMessage and input events
  std::string refusal;
};

State& S();
HANDLE newHandle();
Window* find(HWND h);
Menu* findMenu(HMENU m);
View& theView();
void notify(HWND h, Change c, int index = -1);

// Called before a list's selection or top row changes: WM_CTLCOLOR to its
// parent at the next idle point, unless it shows the same again by then.
void listChanging(Window* list);

// The built-in window procedures of the controls.
LRESULT controlProc(Window* w, UINT msg, WPARAM wParam, LPARAM lParam);
// Notification to the parent: WM_COMMAND id, MAKELONG(control, code).
void notifyParent(Window* control, UINT code);
// Text of a control as the user sees it after a change (case styles).
std::string editFilter(const Window* w, const std::string& text);

// Frees menus reachable from m (a popup and its popups).
void destroyMenuTree(HMENU m);
// True when the menu of w (or a popup of it) has the command grayed or disabled.
bool menuCommandDisabled(HMENU m, UINT id, bool* found);

// Geometry: dialog units to pixels, the closed height of a combo, screen
// position of a window's client area, the rows a list shows.
int dluToPixelsX(int v);
int dluToPixelsY(int v);
int editHeight();
void clientOrigin(Window* w, int& x, int& y);
void updateVisibleRows(Window* w);
// A control of class cls on parent; rect in the parent's client pixels.
HWND createControl(HWND parent, const std::string& cls, const std::string& text, DWORD style,
                   RECT rect, int id, HINSTANCE inst);

// List changes made by the user's input.
void userSetCurrent(Window* w, int i);
void userSetTop(Window* w, int t);
void userSetSelected(Window* w, int i, bool on);
void userScrollIntoView(Window* w, int i);
void userSetComboText(Window* w, const std::string& t);
int userFind(const Window* w, const std::string& t, bool exact);

// The entries LB_DIR and CB_DIR add for attr and a file pattern.
bool dirEntries(UINT attr, const std::string& muster, std::vector<std::string>& out);

Module& moduleOf(HINSTANCE inst);
const Module* findModule(HINSTANCE inst);

// The system font of gdi, which controls use until WM_SETFONT; connects the
// model to gdi on first use.
HFONT defaultControlFont();
void connectGdi();

std::string upper(const std::string& s);
// Case-insensitive comparison as the list boxes sort (code page 1252).
int collate(const std::string& a, const std::string& b);
bool equalsNoCase(const std::string& a, const std::string& b);
bool startsWithNoCase(const std::string& text, const std::string& prefix);
char upperChar(char c);
char lowerChar(char c);

// Copies text into buf of size chars (terminated); returns the count copied.
int copyOut(const std::string& text, char* buf, int size);

// Depth guard: at the end of the outermost call, the pending WM_CTLCOLOR
// notices are sent.
struct Depth {
  Depth();
  ~Depth();
  Depth(const Depth&) = delete;
  Depth& operator=(const Depth&) = delete;
};

}  // namespace qvwin
