// The window model: windows, controls, dialogs from templates, menus,
// accelerators, message boxes, the message loop and help requests, with
// the calls and messages the system uses. Texts are ANSI (code page 1252).
// The model is headless; platform/qt renders it.
#pragma once
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

using WNDPROCFN = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);
using FARPROC = DLGPROC;

// ---- messages ----
enum : UINT {
  // Each value is written out, so the order of the entries carries no meaning and the group after
  // WM_USER can stand out of sequence. WM_USER is the base from which the dialog and control
  // messages further down are counted.
  WM_NULL = 0x0000, WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_MOVE = 0x0003,
  WM_SIZE = 0x0005, WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008, WM_ENABLE = 0x000A,
  WM_SETTEXT = 0x000C, WM_GETTEXT = 0x000D, WM_GETTEXTLENGTH = 0x000E, WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010, WM_QUIT = 0x0012, WM_SHOWWINDOW = 0x0018, WM_CTLCOLOR = 0x0019,
  WM_SETFONT = 0x0030, WM_GETFONT = 0x0031, WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102, WM_INITDIALOG = 0x0110, WM_COMMAND = 0x0111, WM_SYSCOMMAND = 0x0112,
  WM_TIMER = 0x0113, WM_HSCROLL = 0x0114, WM_VSCROLL = 0x0115, WM_INITMENU = 0x0116,
  WM_INITMENUPOPUP = 0x0117, WM_LBUTTONDOWN = 0x0201, WM_LBUTTONDBLCLK = 0x0203,
  WM_USER = 0x0400,
  WM_ERASEBKGND = 0x0014, WM_SYSKEYDOWN = 0x0104, WM_SYSKEYUP = 0x0105, WM_SYSCHAR = 0x0106,
  WM_MOUSEMOVE = 0x0200, WM_LBUTTONUP = 0x0202, WM_RBUTTONDOWN = 0x0204, WM_RBUTTONUP = 0x0205,
};

// WM_SYSCOMMAND: the close box and the system menu.
enum : UINT { SC_SIZE = 0xF000, SC_MINIMIZE = 0xF020, SC_MAXIMIZE = 0xF030, SC_CLOSE = 0xF060,
              SC_RESTORE = 0xF120 };
// WM_SIZE kinds.
enum : UINT { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };
// Dialog manager messages.
enum : UINT { DM_GETDEFID = WM_USER + 0, DM_SETDEFID = WM_USER + 1 };
// In the Windows convention this mark stands in the high word of the DM_GETDEFID answer when the
// dialog has a default button, with the button's id in the low word.
enum : WORD { DC_HASDEFID = 0x534B };

// lParam of WM_CREATE.
struct CREATESTRUCT {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  // Height comes before width and y before x, the reverse of CreateWindow's arguments, so a
  // positional initializer has to follow this order.
  int cy, cx, y, x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};

// WM_CTLCOLOR: wParam = device context, LOWORD(lParam) = child, HIWORD(lParam) = kind.
enum : UINT {
  CTLCOLOR_MSGBOX = 0, CTLCOLOR_EDIT = 1, CTLCOLOR_LISTBOX = 2, CTLCOLOR_BTN = 3,
  CTLCOLOR_DLG = 4, CTLCOLOR_SCROLLBAR = 5, CTLCOLOR_STATIC = 6,
};

// WM_COMMAND: wParam = id, LOWORD(lParam) = control, HIWORD(lParam) = notification.
enum : UINT {
  // Codes of different control kinds overlap: 4 is LBN_SETFOCUS from a list box but CBN_KILLFOCUS
  // from a combo box. A WM_COMMAND handler therefore has to know from the id which kind of control
  // is speaking before it reads the code.
  BN_CLICKED = 0, BN_DOUBLECLICKED = 5,
  EN_SETFOCUS = 0x0100, EN_KILLFOCUS = 0x0200, EN_CHANGE = 0x0300, EN_UPDATE = 0x0400,
  EN_MAXTEXT = 0x0501,
  // This is -2 as an unsigned number. A code travels in 16 bits of lParam, so it would arrive as
  // 0xFFFE, and a comparison needs the constant cut to a WORD as well. CBN_ERRSPACE likewise
  // becomes 0xFFFF.
  LBN_ERRSPACE = static_cast<UINT>(-2), LBN_SELCHANGE = 1, LBN_DBLCLK = 2, LBN_SELCANCEL = 3,
  LBN_SETFOCUS = 4, LBN_KILLFOCUS = 5,
  CBN_ERRSPACE = static_cast<UINT>(-1), CBN_SELCHANGE = 1, CBN_DBLCLK = 2, CBN_SETFOCUS = 3,
  CBN_KILLFOCUS = 4, CBN_EDITCHANGE = 5, CBN_EDITUPDATE = 6, CBN_DROPDOWN = 7,
  CBN_CLOSEUP = 8, CBN_SELENDOK = 9, CBN_SELENDCANCEL = 10,
};

// Edit messages.
enum : UINT {
  // Control messages have a meaning only together with the kind of the window that receives them.
  // WM_USER + 1 is EM_SETSEL to an edit, BM_SETCHECK to a button, LB_ADDSTRING to a list box and
  // CB_LIMITTEXT to a combo box, so a message sent to the wrong control does something else
  // instead of failing.
  EM_GETSEL = WM_USER + 0, EM_SETSEL = WM_USER + 1, EM_GETRECT = WM_USER + 2,
  EM_GETMODIFY = WM_USER + 8, EM_SETMODIFY = WM_USER + 9, EM_GETLINECOUNT = WM_USER + 10,
  EM_REPLACESEL = WM_USER + 18, EM_GETLINE = WM_USER + 20, EM_LIMITTEXT = WM_USER + 21,
  EM_SETPASSWORDCHAR = WM_USER + 28, EM_SETREADONLY = WM_USER + 31,
};

// Button messages.
enum : UINT {
  BM_GETCHECK = WM_USER + 0, BM_SETCHECK = WM_USER + 1, BM_GETSTATE = WM_USER + 2,
  BM_SETSTATE = WM_USER + 3, BM_SETSTYLE = WM_USER + 4,
};
enum : UINT { BST_UNCHECKED = 0, BST_CHECKED = 1, BST_INDETERMINATE = 2 };

// List-box messages (Windows 3.x numbering).
enum : UINT {
  // LB_SETSEL takes the on/off flag in wParam and the row in lParam, the other way round from
  // LB_GETSEL, which takes the row in wParam. LB_SELITEMRANGE packs both end rows into lParam,
  // which limits them to 16 bits.
  LB_ADDSTRING = WM_USER + 1, LB_INSERTSTRING = WM_USER + 2, LB_DELETESTRING = WM_USER + 3,
  LB_RESETCONTENT = WM_USER + 5, LB_SETSEL = WM_USER + 6, LB_SETCURSEL = WM_USER + 7,
  LB_GETSEL = WM_USER + 8, LB_GETCURSEL = WM_USER + 9, LB_GETTEXT = WM_USER + 10,
  LB_GETTEXTLEN = WM_USER + 11, LB_GETCOUNT = WM_USER + 12, LB_SELECTSTRING = WM_USER + 13,
  LB_DIR = WM_USER + 14, LB_GETTOPINDEX = WM_USER + 15, LB_FINDSTRING = WM_USER + 16,
  LB_GETSELCOUNT = WM_USER + 17, LB_GETSELITEMS = WM_USER + 18, LB_SETTABSTOPS = WM_USER + 19,
  LB_SETTOPINDEX = WM_USER + 24, LB_GETITEMDATA = WM_USER + 26, LB_SETITEMDATA = WM_USER + 27,
  LB_SELITEMRANGE = WM_USER + 28, LB_FINDSTRINGEXACT = WM_USER + 35,
};
// LB_OKAY is 0, which is also a valid row: adding to an empty list returns 0. Callers test for a
// negative result, not for zero.
enum : int { LB_OKAY = 0, LB_ERR = -1, LB_ERRSPACE = -2 };

// Combo-box messages (Windows 3.x numbering).
enum : UINT {
  // The numbers do not run parallel to the list-box ones. CB_ADDSTRING is WM_USER + 3, which a
  // list box takes as LB_DELETESTRING, so changing a control from one kind to the other means
  // changing its messages too.
  CB_GETEDITSEL = WM_USER + 0, CB_LIMITTEXT = WM_USER + 1, CB_SETEDITSEL = WM_USER + 2,
  CB_ADDSTRING = WM_USER + 3, CB_DELETESTRING = WM_USER + 4, CB_DIR = WM_USER + 5,
  CB_GETCOUNT = WM_USER + 6, CB_GETCURSEL = WM_USER + 7, CB_GETLBTEXT = WM_USER + 8,
  CB_GETLBTEXTLEN = WM_USER + 9, CB_INSERTSTRING = WM_USER + 10,
  CB_RESETCONTENT = WM_USER + 11, CB_FINDSTRING = WM_USER + 12,
  CB_SELECTSTRING = WM_USER + 13, CB_SETCURSEL = WM_USER + 14,
  CB_SHOWDROPDOWN = WM_USER + 15, CB_GETITEMDATA = WM_USER + 16,
  CB_SETITEMDATA = WM_USER + 17, CB_GETDROPPEDCONTROLRECT = WM_USER + 18,
  CB_FINDSTRINGEXACT = WM_USER + 24,
};
// These must stay equal to the LB_ results: the item code shared by both controls returns the LB_
// values for either, and a static_assert in win_controls.cpp stops the build if they differ.
enum : int { CB_OKAY = 0, CB_ERR = -1, CB_ERRSPACE = -2 };

// ---- styles ----
enum : DWORD {
  // The high word holds styles that apply to windows in general. The low word belongs to the
  // window's class, so the same bit there has several names: 0x80 is DS_MODALFRAME,
  // ES_AUTOHSCROLL, SS_NOPREFIX or LBS_USETABSTOPS.
  WS_OVERLAPPED = 0x00000000u, WS_POPUP = 0x80000000u, WS_CHILD = 0x40000000u,
  WS_MINIMIZE = 0x20000000u, WS_VISIBLE = 0x10000000u, WS_DISABLED = 0x08000000u,
  WS_CLIPSIBLINGS = 0x04000000u, WS_CLIPCHILDREN = 0x02000000u, WS_MAXIMIZE = 0x01000000u,
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together. A test for a caption has to compare the
  // whole mask, because a plain bit test is also true for a window with just a border.
  WS_CAPTION = 0x00C00000u, WS_BORDER = 0x00800000u, WS_DLGFRAME = 0x00400000u,
  WS_VSCROLL = 0x00200000u, WS_HSCROLL = 0x00100000u, WS_SYSMENU = 0x00080000u,
  WS_THICKFRAME = 0x00040000u, WS_GROUP = 0x00020000u, WS_TABSTOP = 0x00010000u,
  // These share their bits with WS_GROUP and WS_TABSTOP: on a control the bits steer keyboard
  // movement, on a framed window they ask for the caption's boxes.
  WS_MINIMIZEBOX = 0x00020000u, WS_MAXIMIZEBOX = 0x00010000u,
  WS_OVERLAPPEDWINDOW = 0x00CF0000u,
  DS_MODALFRAME = 0x80u, DS_SETFONT = 0x40u,
  ES_LEFT = 0x0, ES_CENTER = 0x1, ES_RIGHT = 0x2, ES_MULTILINE = 0x4, ES_UPPERCASE = 0x8,
  ES_LOWERCASE = 0x10, ES_PASSWORD = 0x20, ES_AUTOVSCROLL = 0x40, ES_AUTOHSCROLL = 0x80,
  ES_READONLY = 0x800,
  // Button types are numbers in the low four bits, not flags. BS_AUTOCHECKBOX is 3 and so contains
  // the bits of BS_DEFPUSHBUTTON and BS_CHECKBOX; compare style & 0x0F as a whole, as
  // Window::buttonType allows.
  BS_PUSHBUTTON = 0x0, BS_DEFPUSHBUTTON = 0x1, BS_CHECKBOX = 0x2, BS_AUTOCHECKBOX = 0x3,
  BS_RADIOBUTTON = 0x4, BS_3STATE = 0x5, BS_AUTO3STATE = 0x6, BS_GROUPBOX = 0x7,
  BS_AUTORADIOBUTTON = 0x9,
  SS_LEFT = 0x0, SS_CENTER = 0x1, SS_RIGHT = 0x2, SS_ICON = 0x3, SS_BLACKRECT = 0x4,
  SS_BLACKFRAME = 0x7, SS_NOPREFIX = 0x80,
  LBS_NOTIFY = 0x1, LBS_SORT = 0x2, LBS_NOREDRAW = 0x4, LBS_MULTIPLESEL = 0x8,
  LBS_USETABSTOPS = 0x80, LBS_NOINTEGRALHEIGHT = 0x100, LBS_EXTENDEDSEL = 0x800,
  // The sum of WS_BORDER, WS_VSCROLL, LBS_SORT and LBS_NOTIFY: 0x00800000 + 0x00200000 + 0x2 +
  // 0x1.
  LBS_STANDARD = 0x00A00003u,
  // The combo type is likewise a number, in the low two bits: CBS_DROPDOWNLIST is 3 and holds the
  // bits of both other types. Sorting has another bit here than LBS_SORT.
  CBS_SIMPLE = 0x1, CBS_DROPDOWN = 0x2, CBS_DROPDOWNLIST = 0x3, CBS_AUTOHSCROLL = 0x40,
  CBS_SORT = 0x100,
};

// ShowWindow.
enum : int {
  SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_NORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3,
  SW_MAXIMIZE = 3, SW_SHOWNOACTIVATE = 4, SW_SHOW = 5, SW_MINIMIZE = 6, SW_SHOWNA = 8,
  SW_RESTORE = 9,
};

// Dialog results and message boxes.
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };
// The flags are fields to be combined, one value from each: buttons in the lowest hex digit, the
// icon in the next, the default button in the third. MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is
// 0x124.
enum : UINT {
  MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_ICONHAND = 0x10, MB_ICONSTOP = 0x10,
  MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30, MB_ICONASTERISK = 0x40,
  MB_ICONINFORMATION = 0x40, MB_DEFBUTTON1 = 0x0, MB_DEFBUTTON2 = 0x100,
  MB_DEFBUTTON3 = 0x200, MB_APPLMODAL = 0x0, MB_SYSTEMMODAL = 0x1000, MB_TASKMODAL = 0x2000,
};

// Menus.
enum : UINT {
  // The names with value 0 (MF_INSERT, MF_BYCOMMAND, MF_ENABLED, MF_UNCHECKED, MF_STRING) cannot
  // be found with a bit test; they hold when the opposite bit is missing.
  MF_INSERT = 0x0, MF_CHANGE = 0x80, MF_APPEND = 0x100, MF_DELETE = 0x200, MF_REMOVE = 0x1000,
  MF_BYCOMMAND = 0x0, MF_BYPOSITION = 0x400, MF_SEPARATOR = 0x800, MF_ENABLED = 0x0,
  MF_GRAYED = 0x1, MF_DISABLED = 0x2, MF_UNCHECKED = 0x0, MF_CHECKED = 0x8, MF_STRING = 0x0,
  MF_POPUP = 0x10,
};

// Accelerators and keys.
enum : BYTE { FVIRTKEY = 0x01, FNOINVERT = 0x02, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10 };
// Letters and digits need no names: their virtual key code is the character code of the capital
// letter or digit, which is what qvres::CtrlKey stores.
enum : UINT {
  VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
  VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23,
  VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
  VK_DELETE = 0x2E, VK_F1 = 0x70,
};

// WinHelp commands.
enum : UINT {
  // HELP_INDEX and HELP_CONTENTS are one value, so a switch can have a case for just one of them.
  HELP_CONTEXT = 0x1, HELP_QUIT = 0x2, HELP_INDEX = 0x3, HELP_CONTENTS = 0x3,
  HELP_HELPONHELP = 0x4, HELP_SETINDEX = 0x5, HELP_KEY = 0x101, HELP_PARTIALKEY = 0x105,
};

// PeekMessage.
enum : UINT { PM_NOREMOVE = 0x0, PM_REMOVE = 0x1 };

// Travels through the loop as GetMessage, TranslateAccelerator, TranslateMessage, DispatchMessage.
// The fields have no default values, so a local MSG is undefined until a call has filled it.
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

// No field has a default value: start from WNDCLASS wc{} so that handles and names not set are
// zero instead of undefined.
struct WNDCLASS {
  UINT style;
  WNDPROCFN lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};
enum : UINT { CS_VREDRAW = 0x1, CS_HREDRAW = 0x2, CS_BYTEALIGNWINDOW = 0x2000 };

// Resources are named by number or by text, as on the old platform.
inline LPCSTR MAKEINTRESOURCE(int id) {
  // The number is cut to 16 bits, so 65537 names resource 1. The result only looks like a string
  // pointer and must not be read as text.
  return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(id)));
}
// A null pointer also passes, as number 0, so this test must come before any use of the name as
// text.
inline bool IS_INTRESOURCE(LPCSTR r) { return reinterpret_cast<std::uintptr_t>(r) <= 0xFFFF; }

// ---- windows and controls ----
BOOL RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(LPCSTR className, HINSTANCE inst);
// The smallest int, chosen as a mark because no real coordinate has this value.
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);
HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int w, int h,
                  HWND parent, HMENU menu, HINSTANCE inst, LPVOID param);
BOOL DestroyWindow(HWND w);
BOOL IsWindow(HWND w);
LRESULT DefWindowProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam);
// Runs the window's procedure before it returns, so the caller must expect state to have changed
// by then. PostMessage instead leaves the message in the queue for the loop.
LRESULT SendMessage(HWND w, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND w, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Returns FALSE for WM_QUIT, which ends the usual while loop. The loop also ends when the view's
// waitForInput reports that no more input will come.
BOOL GetMessage(MSG* msg, HWND w, UINT first, UINT last);
BOOL PeekMessage(MSG* msg, HWND w, UINT first, UINT last, UINT remove);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
BOOL ShowWindow(HWND w, int cmd);
BOOL UpdateWindow(HWND w);
BOOL InvalidateRect(HWND w, const RECT* r, BOOL erase);
BOOL ValidateRect(HWND w, const RECT* r);
BOOL EnableWindow(HWND w, BOOL enable);
BOOL IsWindowEnabled(HWND w);
BOOL IsWindowVisible(HWND w);
HWND SetFocus(HWND w);
HWND GetFocus();
HWND GetParent(HWND w);
HWND GetDlgItem(HWND dlg, int id);
int GetDlgCtrlID(HWND w);
int GetClassName(HWND w, LPSTR buf, int size);
BOOL SetWindowText(HWND w, LPCSTR text);
int GetWindowText(HWND w, LPSTR buf, int size);
int GetWindowTextLength(HWND w);
BOOL SetDlgItemText(HWND dlg, int id, LPCSTR text);
UINT GetDlgItemText(HWND dlg, int id, LPSTR buf, int size);
BOOL SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned);
// 0 is both a valid number and the failure answer; ok tells them apart. With isSigned a negative
// number comes back in a UINT and has to be cast to int.
UINT GetDlgItemInt(HWND dlg, int id, BOOL* ok, BOOL isSigned);
LRESULT SendDlgItemMessage(HWND dlg, int id, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CheckDlgButton(HWND dlg, int id, UINT check);
UINT IsDlgButtonChecked(HWND dlg, int id);
BOOL CheckRadioButton(HWND dlg, int first, int last, int check);
// Client coordinates, so left and top are 0; GetWindowRect gives screen coordinates.
BOOL GetClientRect(HWND w, RECT* r);
BOOL GetWindowRect(HWND w, RECT* r);
BOOL MoveWindow(HWND w, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND w, HWND after, int x, int y, int cx, int cy, UINT flags);
enum : UINT { SWP_NOSIZE = 0x1, SWP_NOMOVE = 0x2, SWP_NOZORDER = 0x4, SWP_NOACTIVATE = 0x10 };
BOOL ClientToScreen(HWND w, POINT* p);
// The low word is the horizontal unit, the high word the vertical one. Template sizes count
// quarters of the first and eighths of the second: with units 8 and 16, a 160 x 80 dialog is 320 x
// 160 pixels.
LONG GetDialogBaseUnits();
int GetSystemMetrics(int index);
enum : int { SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CYCAPTION = 4, SM_CXBORDER = 5,
             SM_CYBORDER = 6, SM_CXDLGFRAME = 7, SM_CYDLGFRAME = 8, SM_CYMENU = 15,
             SM_CXFRAME = 32, SM_CYFRAME = 33 };
BOOL MessageBeep(UINT type);
HCURSOR SetCursor(HCURSOR c);
HCURSOR LoadCursor(HINSTANCE inst, LPCSTR name);
HICON LoadIcon(HINSTANCE inst, LPCSTR name);
// A bitmap resource of the module as a gdi bitmap; 0 when missing.
HBITMAP LoadBitmap(HINSTANCE inst, LPCSTR name);
// IDC_ARROW and IDI_APPLICATION carry the same number; whether it means a cursor or an icon
// depends on the function that gets it.
inline LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline LPCSTR IDC_WAIT = MAKEINTRESOURCE(32514);
inline LPCSTR IDI_APPLICATION = MAKEINTRESOURCE(32512);

// ---- dialogs ----
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE inst);
void FreeProcInstance(FARPROC proc);
int DialogBox(HINSTANCE inst, LPCSTR templateName, HWND owner, DLGPROC proc);
// init reaches the dialog procedure as the lParam of WM_INITDIALOG. The call returns once the
// dialog has ended, with the result given to EndDialog.
int DialogBoxParam(HINSTANCE inst, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM init);
// Does not leave the dialog procedure: statements after the call still run, and the modal loop
// stops afterwards.
BOOL EndDialog(HWND dlg, int result);

// ---- message boxes and help ----
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags);
// data is the topic number, or for HELP_KEY / HELP_PARTIALKEY the key text
// (a pointer, hence as wide as one).
BOOL WinHelp(HWND w, LPCSTR helpFile, UINT command, std::uintptr_t data);

// ---- menus and accelerators ----
HMENU LoadMenu(HINSTANCE inst, LPCSTR name);
HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU m);
HMENU GetMenu(HWND w);
BOOL SetMenu(HWND w, HMENU m);
HMENU GetSubMenu(HMENU m, int pos);
int GetMenuItemCount(HMENU m);
UINT GetMenuItemID(HMENU m, int pos);
// item is a command id, or a zero-based position when flags has MF_BYPOSITION. The same choice
// applies to the other calls that take an item or position with flags.
int GetMenuString(HMENU m, UINT item, LPSTR buf, int size, UINT flags);
UINT GetMenuState(HMENU m, UINT item, UINT flags);
// With MF_POPUP in flags, idOrPopup is the handle of the submenu instead of a command id, hence
// its pointer width.
BOOL AppendMenu(HMENU m, UINT flags, std::uintptr_t idOrPopup, LPCSTR text);
BOOL InsertMenu(HMENU m, UINT position, UINT flags, std::uintptr_t idOrPopup, LPCSTR text);
BOOL ModifyMenu(HMENU m, UINT position, UINT flags, std::uintptr_t idOrPopup, LPCSTR text);
BOOL DeleteMenu(HMENU m, UINT position, UINT flags);
// Unlike DeleteMenu, this leaves a removed submenu alive, so its handle can be inserted again or
// must be destroyed separately.
BOOL RemoveMenu(HMENU m, UINT position, UINT flags);
BOOL EnableMenuItem(HMENU m, UINT item, UINT flags);
BOOL CheckMenuItem(HMENU m, UINT item, UINT flags);
BOOL DrawMenuBar(HWND w);
HACCEL LoadAccelerators(HINSTANCE inst, LPCSTR name);
// A nonzero result means the key has been handled as a command; the loop must then skip
// TranslateMessage and DispatchMessage, or the key acts twice.
int TranslateAccelerator(HWND w, HACCEL accel, MSG* msg);

// ---- directory lists (LB_DIR, CB_DIR and the dialog helpers) ----
enum : UINT {
  DDL_READWRITE = 0x0000, DDL_READONLY = 0x0001, DDL_HIDDEN = 0x0002, DDL_SYSTEM = 0x0004,
  DDL_DIRECTORY = 0x0010, DDL_ARCHIVE = 0x0020, DDL_DRIVES = 0x4000, DDL_EXCLUSIVE = 0x8000,
};
// Fills list idList with the files of pathSpec ("dat\\*.cal"), subdirectories as
// "[name]" and drives as "[-c-]" as attr asks; a directory part of pathSpec
// becomes the current directory and pathSpec keeps the file pattern. The
// static idStatic (0: none) shows the current directory.
int DlgDirList(HWND dlg, LPSTR pathSpec, int idList, int idStatic, UINT attr);
// pathSpec is written to, so it has to be a buffer of the caller and not a string literal.
int DlgDirListComboBox(HWND dlg, LPSTR pathSpec, int idCombo, int idStatic, UINT attr);
// The selected entry of such a list: a file name (FALSE), or a directory
// "name\\" or drive "c:" (TRUE).
BOOL DlgDirSelect(HWND dlg, LPSTR out, int idList);
BOOL DlgDirSelectComboBox(HWND dlg, LPSTR out, int idCombo);

// ---- strings and programs ----
int LoadString(HINSTANCE inst, UINT id, LPSTR buf, int size);
UINT WinExec(LPCSTR cmdLine, UINT show);
