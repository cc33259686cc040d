// Resources of a module: dialog templates, menus, accelerator tables,
// string tables and pictures. A deliverable defines them as C++ data in its
// res/ folder and registers them under its module instance before use;
// DialogBox, LoadMenu, LoadAccelerators, LoadString and LoadIcon then find
// them by number or by name, as on the old platform.
//
//   static const DialogTemplate info = {10900, "Info über TALVEN - KORDAS", {0, 0, 160, 80}, {
//       {Static, 101, "TALVEN - KORDAS", {10, 10, 140, 10}},
//       {DefPushButton, 112, "&OK", {55, 60, 50, 14}}}};
//   qvRegisterDialog(hInst, info);
#pragma once
#include "platform/win/win.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace qvres {

// Control kinds of a template; the style bits of the kind are added to the
// item's own style.
enum Kind {
  Static,          // "Static", SS_LEFT
  RightText,       // "Static", SS_RIGHT
  CenterText,      // "Static", SS_CENTER
  Icon,            // "Static", SS_ICON; text = the icon's name
  Frame,           // "Static", SS_BLACKFRAME
  PushButton,      // "Button", BS_PUSHBUTTON
  DefPushButton,   // "Button", BS_DEFPUSHBUTTON
  CheckBox,        // "Button", BS_CHECKBOX (the program checks it)
  AutoCheckBox,    // "Button", BS_AUTOCHECKBOX
  RadioButton,     // "Button", BS_RADIOBUTTON (the program checks it)
  AutoRadioButton, // "Button", BS_AUTORADIOBUTTON
  GroupBox,        // "Button", BS_GROUPBOX
  Edit,            // "Edit", ES_LEFT | ES_AUTOHSCROLL, bordered
  Password,        // "Edit", ES_PASSWORD
  MultiEdit,       // "Edit", ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL
  ListBox,         // "ListBox", LBS_NOTIFY | WS_VSCROLL | WS_BORDER
  SortedListBox,   // ListBox with LBS_SORT
  MultiListBox,    // ListBox with LBS_MULTIPLESEL
  SimpleCombo,     // "ComboBox", CBS_SIMPLE
  DropDownCombo,   // "ComboBox", CBS_DROPDOWN | WS_VSCROLL
  DropListCombo,   // "ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL
};

struct Rect { int x, y, cx, cy; };  // dialog units

struct DialogItem {
  Kind kind;
  int id;
  std::string text;
  Rect rect;
  DWORD style = 0;  // added to the kind's style: WS_GROUP, WS_DISABLED, LBS_SORT, ES_RIGHT...
  // Styles of the kind that this item does not have (e.g. WS_TABSTOP, WS_VISIBLE).
  DWORD without = 0;
};

inline constexpr DWORD DefaultDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

struct DialogTemplate {
  int id;               // resource number; 0 when the dialog is known by name only
  std::string caption;
  Rect rect;            // position relative to the owner's client area, and client size
  std::vector<DialogItem> items;
  DWORD style = DefaultDialogStyle;
  std::string name = {};  // resource name, when the dialog is loaded by name
};

// A menu item: a command, a separator or a popup with its own items.
struct MenuItem {
  std::string text;
  UINT id = 0;
  UINT flags = 0;  // MF_GRAYED, MF_CHECKED, MF_SEPARATOR, MF_POPUP
  std::vector<MenuItem> items;
};
inline MenuItem Item(std::string text, UINT id, UINT flags = 0) {
  return MenuItem{std::move(text), id, flags, {}};
}
inline MenuItem Separator() { return MenuItem{"", 0, MF_SEPARATOR, {}}; }
inline MenuItem Popup(std::string text, std::vector<MenuItem> items, UINT flags = 0) {
  return MenuItem{std::move(text), 0, flags | MF_POPUP, std::move(items)};
}

struct MenuTemplate {
  int id;
  std::vector<MenuItem> items;  // the menu bar
  std::string name = {};
};

// An accelerator: FVIRTKEY with a virtual key (FCONTROL, FSHIFT, FALT), or a
// character ('^Q' is the character 17, Ctrl+Q typed).
struct Accelerator {
  BYTE flags;
  WORD key;
  WORD cmd;
};
inline constexpr Accelerator CtrlKey(char letter, WORD cmd) {
  return Accelerator{FVIRTKEY | FCONTROL, static_cast<WORD>(letter), cmd};
}
inline constexpr Accelerator CtrlChar(char letter, WORD cmd) {
  return Accelerator{0, static_cast<WORD>(letter & 0x1F), cmd};
}

struct AcceleratorTable {
  int id;
  std::vector<Accelerator> entries;
  std::string name = {};
};

struct StringEntry {
  UINT id;
  std::string text;
};

// A picture (bitmap or icon) by name: a host file path, or one of the
// pictures the view draws itself ("application", "logo").
struct Picture {
  int id;
  std::string name;
  std::string file = {};
  std::string builtin = {};
  int width = 0;  // as LoadBitmap reports it; 320 x 200 when not given
  int height = 0;
};

}  // namespace qvres

// The instance of a module by its name ("KORNAT", "VORDAT"): the same name
// gives the same handle for the whole run.
HINSTANCE qvModuleInstance(const char* moduleName);

void qvRegisterDialog(HINSTANCE inst, const qvres::DialogTemplate& t);
void qvRegisterMenu(HINSTANCE inst, const qvres::MenuTemplate& t);
void qvRegisterAccelerators(HINSTANCE inst, const qvres::AcceleratorTable& t);
void qvRegisterStrings(HINSTANCE inst, std::initializer_list<qvres::StringEntry> strings);
void qvRegisterPicture(HINSTANCE inst, const qvres::Picture& p);

// Lookups by MAKEINTRESOURCE(number) or by name; null when missing.
const qvres::DialogTemplate* qvFindDialog(HINSTANCE inst, LPCSTR name);
const qvres::Picture* qvFindPicture(HINSTANCE inst, LPCSTR name);
const qvres::MenuTemplate* qvFindMenuTemplate(HINSTANCE inst, LPCSTR name);
const qvres::AcceleratorTable* qvFindAccelTemplate(HINSTANCE inst, LPCSTR name);
// Every registered dialog (for tools that show templates).
std::vector<std::pair<HINSTANCE, const qvres::DialogTemplate*>> qvAllDialogs();
