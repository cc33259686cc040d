// Resources of the modules and modal dialogs built from templates.
#include "platform/win/win_internal.h"

#include <algorithm>
#include <cstdlib>

namespace qvwin {

// Creates an empty module for an unknown handle, so it suits registration; lookups use findModule,
// which adds nothing.
Module& moduleOf(HINSTANCE inst) { return S().modules[inst]; }

const Module* findModule(HINSTANCE inst) {
  auto it = S().modules.find(inst);
  return it == S().modules.end() ? nullptr : &it->second;
}

namespace {

// Finds a resource by any of the three forms a name can take: a small integer in the pointer,
// "#12" for id 12, or text looked up in upper case. The result points into the module's map, so
// registering the same key again changes what it points at.
template <class T>
const T* lookup(const std::map<int, T>& byId, const std::map<std::string, T>& byName, LPCSTR name) {
  if (!name) return nullptr;
  int id = 0;
  // Must come before any read of name[0], since an integer resource is not a readable address.
  if (IS_INTRESOURCE(name)) {
    id = static_cast<int>(reinterpret_cast<std::uintptr_t>(name));
  } else if (name[0] == '#') {
    id = std::atoi(name + 1);
  } else {
    auto it = byName.find(upper(name));
    return it == byName.end() ? nullptr : &it->second;
  }
  auto it = byId.find(id);
  return it == byId.end() ? nullptr : &it->second;
}

std::string describe(LPCSTR name) {
  if (!name) return "(none)";
  if (IS_INTRESOURCE(name)) return std::to_string(reinterpret_cast<std::uintptr_t>(name));
  return std::string("\"") + name + "\"";
}

// Window class and base style that a template item's kind stands for.
struct KindInfo {
  const char* cls;
  DWORD style;
};

KindInfo kindInfo(qvres::Kind k) {
  using namespace qvres;
  constexpr DWORD editStyle = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  constexpr DWORD listStyle = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
  switch (k) {
    case Static: return {"STATIC", SS_LEFT | WS_GROUP};
    case RightText: return {"STATIC", SS_RIGHT | WS_GROUP};
    case CenterText: return {"STATIC", SS_CENTER | WS_GROUP};
    case Icon: return {"STATIC", SS_ICON};
    case Frame: return {"STATIC", SS_BLACKFRAME};
    case PushButton: return {"BUTTON", BS_PUSHBUTTON | WS_TABSTOP};
    case DefPushButton: return {"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP};
    case CheckBox: return {"BUTTON", BS_CHECKBOX | WS_TABSTOP};
    case AutoCheckBox: return {"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP};
    case RadioButton: return {"BUTTON", BS_RADIOBUTTON};
    case AutoRadioButton: return {"BUTTON", BS_AUTORADIOBUTTON};
    case GroupBox: return {"BUTTON", BS_GROUPBOX};
    case Edit: return {"EDIT", editStyle};
    case Password: return {"EDIT", editStyle | ES_PASSWORD};
    // Horizontal scrolling is taken out of the shared edit style so that long lines wrap.
    case MultiEdit: return {"EDIT", (editStyle & ~static_cast<DWORD>(ES_AUTOHSCROLL)) | ES_MULTILINE |
                                        ES_AUTOVSCROLL | WS_VSCROLL};
    case ListBox: return {"LISTBOX", listStyle};
    case SortedListBox: return {"LISTBOX", listStyle | LBS_SORT};
    case MultiListBox: return {"LISTBOX", listStyle | LBS_MULTIPLESEL};
    case SimpleCombo: return {"COMBOBOX", CBS_SIMPLE | WS_TABSTOP};
    case DropDownCombo: return {"COMBOBOX", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP};
    case DropListCombo: return {"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP};
  }
  // Reached only by a value outside the listed kinds, which becomes a plain static.
  return {"STATIC", 0};
}

// Builds the dialog window and its controls, but leaves it hidden and sends it no WM_INITDIALOG;
// DialogBoxParam does both later. Returns 0 when no handle is free.
HWND createDialog(const qvres::DialogTemplate& t, HINSTANCE inst, HWND owner, DLGPROC proc) {
  State& s = S();
  HWND h = newHandle();
  if (!h) return 0;
  auto w = std::make_unique<Window>();
  w->handle = h;
  w->kind = Kind::Dialog;
  w->className = "#32770";
  w->text = t.caption;
  w->style = t.style & ~static_cast<DWORD>(WS_VISIBLE);
  w->enabled = !(t.style & WS_DISABLED);
  // An owner that does not exist counts as none, so later code need only test for 0.
  w->owner = find(owner) ? owner : 0;
  w->dlgProc = proc;
  w->templateId = t.id;
  w->templateName = t.name;
  w->instance = inst;
  Window* raw = w.get();
  // The window enters the map before its controls are made, since they are created with its handle
  // as parent. raw stays good because only the owning pointer moves, not the window.
  s.windows[h] = std::move(w);
  s.topOrder.push_back(h);

  int ox = 0, oy = 0;
  if (Window* o = find(raw->owner)) clientOrigin(o, ox, oy);
  int x = ox + dluToPixelsX(t.rect.x), y = oy + dluToPixelsY(t.rect.y);
  int cx = dluToPixelsX(t.rect.cx), cy = dluToPixelsY(t.rect.cy);
  RECT in = frameInsets(h);
  // The template gives the client area, so the frame is added around it. With insets of 3 left and
  // 22 top, a client corner at 100,80 puts the window corner at 97,58.
  raw->rect = RECT{x - in.left, y - in.top, x + cx + in.right, y + cy + in.bottom};

  for (const qvres::DialogItem& item : t.items) {
    KindInfo k = kindInfo(item.kind);
    // The item's exclusions are applied last, so they can remove even a style that its kind or
    // this line supplies, such as WS_TABSTOP or WS_VISIBLE.
    DWORD style = ((k.style | item.style | WS_CHILD | WS_VISIBLE) & ~item.without);
    // The far edges are converted from the summed units, not from a converted width, so items that
    // touch in the template share the same pixel edge despite rounding.
    RECT r{dluToPixelsX(item.rect.x), dluToPixelsY(item.rect.y),
           dluToPixelsX(item.rect.x + item.rect.cx), dluToPixelsY(item.rect.y + item.rect.cy)};
    createControl(h, k.cls, item.text, style, r, item.id, inst);
  }
  notify(h, Change::Created);
  return h;
}

HWND firstTabStop(HWND dlg) {
  Window* d = find(dlg);
  if (!d) return 0;
  for (HWND c : d->children) {
    Window* w = find(c);
    if (w && (w->style & WS_TABSTOP) && w->enabled && w->shown) return c;
  }
  return 0;
}

// Ends the modal state of a dialog however DialogBox is left.
struct ModalScope {
  HWND dlg, owner;
  bool ownerWasEnabled;
  HWND prevFocus;
  // Handles are checked again because code run by the dialog may have destroyed any of them. The
  // owner is enabled before the dialog goes, and only if it was enabled at the start, so an owner
  // disabled for another reason stays so. Focus returns last, once the dialog can no longer hold
  // it.
  ~ModalScope() {
    auto& m = S().modal;
    m.erase(std::remove(m.begin(), m.end(), dlg), m.end());
    if (owner && find(owner) && ownerWasEnabled) EnableWindow(owner, TRUE);
    if (find(dlg)) DestroyWindow(dlg);
    if (prevFocus && find(prevFocus)) SetFocus(prevFocus);
  }
};

}  // namespace

}  // namespace qvwin

using namespace qvwin;

// Gives the same handle for the same name in any case, making the module on first use. A null name
// counts as the empty one.
HINSTANCE qvModuleInstance(const char* moduleName) {
  std::string key = upper(moduleName ? moduleName : "");
  auto it = S().moduleByName.find(key);
  if (it != S().moduleByName.end()) return it->second;
  HINSTANCE h = newHandle();
  S().moduleByName[key] = h;
  S().modules[h].name = moduleName ? moduleName : "";
  return h;
}

// A template is stored under its id, its upper-case name, or both, as separate copies; a later one
// with the same key replaces the earlier. Menus, accelerators and pictures follow the same
// pattern.
void qvRegisterDialog(HINSTANCE inst, const qvres::DialogTemplate& t) {
  Module& m = moduleOf(inst);
  if (t.id) m.dialogsById[t.id] = t;
  if (!t.name.empty()) m.dialogsByName[upper(t.name)] = t;
}

void qvRegisterMenu(HINSTANCE inst, const qvres::MenuTemplate& t) {
  Module& m = moduleOf(inst);
  if (t.id) m.menusById[t.id] = t;
  if (!t.name.empty()) m.menusByName[upper(t.name)] = t;
}

void qvRegisterAccelerators(HINSTANCE inst, const qvres::AcceleratorTable& t) {
  Module& m = moduleOf(inst);
  if (t.id) m.accelById[t.id] = t;
  if (!t.name.empty()) m.accelByName[upper(t.name)] = t;
}

void qvRegisterStrings(HINSTANCE inst, std::initializer_list<qvres::StringEntry> strings) {
  Module& m = moduleOf(inst);
  for (const auto& e : strings) m.strings[e.id] = e.text;
}

void qvRegisterPicture(HINSTANCE inst, const qvres::Picture& p) {
  Module& m = moduleOf(inst);
  if (p.id) m.picturesById[p.id] = p;
  if (!p.name.empty()) m.picturesByName[upper(p.name)] = p;
}

const qvres::DialogTemplate* qvFindDialog(HINSTANCE inst, LPCSTR name) {
  const Module* m = findModule(inst);
  return m ? lookup(m->dialogsById, m->dialogsByName, name) : nullptr;
}

const qvres::Picture* qvFindPicture(HINSTANCE inst, LPCSTR name) {
  const Module* m = findModule(inst);
  return m ? lookup(m->picturesById, m->picturesByName, name) : nullptr;
}

const qvres::MenuTemplate* qvFindMenuTemplate(HINSTANCE inst, LPCSTR name) {
  const Module* m = findModule(inst);
  return m ? lookup(m->menusById, m->menusByName, name) : nullptr;
}

const qvres::AcceleratorTable* qvFindAccelTemplate(HINSTANCE inst, LPCSTR name) {
  const Module* m = findModule(inst);
  return m ? lookup(m->accelById, m->accelByName, name) : nullptr;
}

std::vector<std::pair<HINSTANCE, const qvres::DialogTemplate*>> qvAllDialogs() {
  std::vector<std::pair<HINSTANCE, const qvres::DialogTemplate*>> out;
  for (auto& [h, m] : S().modules) {
    for (auto& [id, t] : m.dialogsById) out.emplace_back(h, &t);
    for (auto& [n, t] : m.dialogsByName)
      if (!t.id) out.emplace_back(h, &t);
  }
  return out;
}

int LoadString(HINSTANCE inst, UINT id, LPSTR buf, int size) {
  const Module* m = findModule(inst);
  if (m) {
    auto it = m->strings.find(id);
    if (it != m->strings.end()) return copyOut(it->second, buf, size);
  }
  // A missing string leaves the caller with an empty buffer, not old contents.
  copyOut("", buf, size);
  return 0;
}

int DialogBox(HINSTANCE inst, LPCSTR templateName, HWND owner, DLGPROC proc) {
  return DialogBoxParam(inst, templateName, owner, proc, 0);
}

// Runs a dialog from template to result: create it hidden, disable the owner, send WM_INITDIALOG,
// show it, then let the view run it until it ends. Returns -1 if the template is missing, no
// handle is free or the window vanishes on the way.
int DialogBoxParam(HINSTANCE inst, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM init) {
  const qvres::DialogTemplate* t = qvFindDialog(inst, templateName);
  if (!t) {
    const Module* m = findModule(inst);
    reportFailure("dialog template " + describe(templateName) + " not found in module " +
                  (m ? "\"" + m->name + "\"" : std::to_string(inst)));
    return -1;
  }
  HWND dlg = createDialog(*t, inst, owner, proc);
  if (!dlg) return -1;
  State& s = S();
  find(dlg)->modal = true;
  s.modal.push_back(dlg);
  HWND realOwner = find(dlg)->owner;
  // Captured before the owner is disabled on the next line; the other way round, the owner would
  // be recorded as disabled and never enabled again.
  ModalScope scope{dlg, realOwner, realOwner && IsWindowEnabled(realOwner), s.focus};
  if (realOwner) EnableWindow(realOwner, FALSE);

  HWND first = firstTabStop(dlg);
  LRESULT r = SendMessage(dlg, WM_INITDIALOG, first, init);
  // The handler may have destroyed the dialog, so the pointer is looked up afresh here and after
  // each later step that can run window code.
  Window* d = find(dlg);
  if (!d) return -1;
  // A zero result means the dialog procedure has placed the focus itself, so it is left alone.
  if (r && !d->ended && find(first)) SetFocus(first);
  // A dialog ended during WM_INITDIALOG is never shown or run; its result is simply returned.
  if ((d = find(dlg)) && !d->ended) {
    d->shown = true;
    d->style |= WS_VISIBLE;
    notify(dlg, Change::Shown);
  }
  flushPaint();
  dispatchPending(dlg);
  d = find(dlg);
  if (d && !d->ended) theView().runModal(dlg);
  d = find(dlg);
  // The result is read before the scope's destructor destroys the window that holds it.
  return d ? d->result : -1;
}

// Only records the result and wakes the view; the window lives on until DialogBoxParam returns and
// its scope destroys it. A second call replaces the result, and a handle that is no dialog gives
// FALSE.
BOOL EndDialog(HWND dlg, int result) {
  Window* w = find(dlg);
  if (!w || w->kind != Kind::Dialog) return FALSE;
  w->ended = true;
  w->result = result;
  notify(dlg, Change::ModalEnded);
  theView().wake();
  return TRUE;
}
