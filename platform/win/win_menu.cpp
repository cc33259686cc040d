// Menus, edited by position and by command, and accelerator tables.
#include "platform/win/win_internal.h"

#include <algorithm>

namespace qvwin {

namespace {

// The bits an entry keeps. MF_BYPOSITION and the like say how to find an item and must not be
// stored with it.
constexpr UINT StateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP;

HMENU newMenu(bool popup) {
  HMENU h = newHandle();
  // 0 when no handle is left; nothing has been added to the menu table then.
  if (!h) return 0;
  auto m = std::make_unique<Menu>();
  m->handle = h;
  m->popup = popup;
  S().menus[h] = std::move(m);
  return h;
}

// Searches depth first through the popups; a menu counts as containing itself.
bool contains(HMENU root, HMENU m) {
  if (root == m) return true;
  Menu* r = findMenu(root);
  if (!r) return false;
  for (const MenuEntry& e : r->entries)
    if (e.popup && contains(e.popup, m)) return true;
  return false;
}

// Tells the view about a change of every window that shows menu m.
void menuChanged(HMENU m) {
  // A change deep in a popup concerns each window whose menu bar leads to it, so all windows are
  // gone through.
  for (auto& [h, w] : S().windows)
    if (w->menu && contains(w->menu, m)) notify(h, Change::Menu);
}

// The menu and index of an item, by position in m or by command anywhere below m.
bool locate(HMENU m, UINT item, UINT flags, Menu*& owner, size_t& index) {
  // owner and index are written only on success. A position refers to m alone, while a command is
  // searched through all popups below, where the first hit in menu order wins.
  Menu* menu = findMenu(m);
  if (!menu) return false;
  if (flags & MF_BYPOSITION) {
    if (item >= menu->entries.size()) return false;
    owner = menu;
    index = item;
    return true;
  }
  for (size_t i = 0; i < menu->entries.size(); ++i) {
    const MenuEntry& e = menu->entries[i];
    if (e.popup) {
      // By command, an entry with a popup answers to the popup's handle, as it has no command id
      // of its own.
      if (e.popup == item) {
        owner = menu;
        index = i;
        return true;
      }
      // The popup's own entries come before the later siblings. Separators are left out of the
      // comparison below.
      if (locate(e.popup, item, flags, owner, index)) return true;
    } else if (!(e.flags & MF_SEPARATOR) && e.id == item) {
      owner = menu;
      index = i;
      return true;
    }
  }
  return false;
}

MenuEntry makeEntry(UINT flags, std::uintptr_t idOrPopup, LPCSTR text) {
  MenuEntry e;
  e.flags = flags & StateFlags;
  // A separator carries neither text nor id, whatever the caller passed.
  if (flags & MF_SEPARATOR) return e;
  e.text = text ? text : "";
  // The same argument is a menu handle with MF_POPUP and a command otherwise. A command keeps its
  // low 16 bits: 0x12345 becomes 0x2345.
  if (flags & MF_POPUP) e.popup = static_cast<HMENU>(idOrPopup);
  else e.id = static_cast<UINT>(idOrPopup & 0xFFFF);
  return e;
}

// Makes a live menu from a resource template, one level per call; a popup is complete before its
// entry is added to the parent.
HMENU build(const std::vector<qvres::MenuItem>& items, bool popup) {
  HMENU h = newMenu(popup);
  Menu* m = findMenu(h);
  for (const qvres::MenuItem& it : items) {
    MenuEntry e;
    e.flags = it.flags & StateFlags;
    if (it.flags & MF_SEPARATOR) {
      m->entries.push_back(e);
      continue;
    }
    e.text = it.text;
    if (it.flags & MF_POPUP) {
      e.popup = build(it.items, true);
      // Building the popup has added menus to the table, so m is fetched again instead of being
      // carried across the call.
      m = findMenu(h);
    } else {
      e.id = it.id;
    }
    m->entries.push_back(e);
  }
  return h;
}

}  // namespace

void destroyMenuTree(HMENU m) {
  Menu* menu = findMenu(m);
  if (!menu) return;
  // The handles are copied first, because erasing the menu frees the entries that hold them. A
  // handle without a menu ends the recursion.
  std::vector<HMENU> popups;
  for (const MenuEntry& e : menu->entries)
    if (e.popup) popups.push_back(e.popup);
  S().menus.erase(m);
  for (HMENU p : popups) destroyMenuTree(p);
}

bool menuCommandDisabled(HMENU m, UINT id, bool* found) {
  Menu* owner = nullptr;
  size_t index = 0;
  if (!locate(m, id, MF_BYCOMMAND, owner, index)) {
    if (found) *found = false;
    return false;
  }
  if (found) *found = true;
  // Grayed and disabled are one and the same here: either bit blocks the command.
  return (owner->entries[index].flags & (MF_GRAYED | MF_DISABLED)) != 0;
}

}  // namespace qvwin

using namespace qvwin;

HMENU LoadMenu(HINSTANCE inst, LPCSTR name) {
  const qvres::MenuTemplate* t = qvFindMenuTemplate(inst, name);
  if (!t) return 0;
  // Each call builds a new menu, so edits to one do not show in another loaded from the same
  // template.
  return build(t->items, false);
}

HMENU CreateMenu() { return newMenu(false); }
HMENU CreatePopupMenu() { return newMenu(true); }

BOOL DestroyMenu(HMENU m) {
  if (!findMenu(m)) return FALSE;
  // Windows must let go of the menu before it is freed, or their bar would name a dead handle.
  for (auto& [h, w] : S().windows)
    if (w->menu == m) w->menu = 0;
  destroyMenuTree(m);
  return TRUE;
}

HMENU GetMenu(HWND w) {
  Window* win = find(w);
  // A child window is reported as having no menu.
  return win && !(win->style & WS_CHILD) ? win->menu : 0;
}

// Only main windows take a menu bar; m of 0 removes it. The previous menu is not destroyed and
// stays with the caller.
BOOL SetMenu(HWND w, HMENU m) {
  Window* win = find(w);
  if (!win || win->kind != Kind::Window || (m && !findMenu(m))) return FALSE;
  win->menu = m;
  notify(w, Change::Menu);
  return TRUE;
}

HMENU GetSubMenu(HMENU m, int pos) {
  Menu* menu = findMenu(m);
  if (!menu || pos < 0 || pos >= static_cast<int>(menu->entries.size())) return 0;
  // 0 for an entry without a popup as well as for a position out of range.
  return menu->entries[pos].popup;
}

int GetMenuItemCount(HMENU m) {
  Menu* menu = findMenu(m);
  return menu ? static_cast<int>(menu->entries.size()) : -1;
}

UINT GetMenuItemID(HMENU m, int pos) {
  Menu* menu = findMenu(m);
  if (!menu || pos < 0 || pos >= static_cast<int>(menu->entries.size())) return static_cast<UINT>(-1);
  const MenuEntry& e = menu->entries[pos];
  // A popup has no command, so it gives the same -1 as a bad position.
  if (e.popup) return static_cast<UINT>(-1);
  return e.id;
}

int GetMenuString(HMENU m, UINT item, LPSTR buf, int size, UINT flags) {
  Menu* owner = nullptr;
  size_t index = 0;
  if (!locate(m, item, flags, owner, index)) {
    // The buffer gets an empty string when there is no such item.
    copyOut("", buf, size);
    return 0;
  }
  return copyOut(owner->entries[index].text, buf, size);
}

UINT GetMenuState(HMENU m, UINT item, UINT flags) {
  Menu* owner = nullptr;
  size_t index = 0;
  if (!locate(m, item, flags, owner, index)) return static_cast<UINT>(-1);
  const MenuEntry& e = owner->entries[index];
  if (e.popup) {
    Menu* p = findMenu(e.popup);
    UINT n = p ? static_cast<UINT>(p->entries.size()) : 0;
    // The entry count of a popup sits above the low byte of flags: a checked popup with 5 entries
    // gives 0x500, 0x08 and 0x10, that is 0x518. An ordinary item returns its flags alone.
    return (n << 8) | (e.flags & 0xFF) | MF_POPUP;
  }
  return e.flags;
}

BOOL AppendMenu(HMENU m, UINT flags, std::uintptr_t idOrPopup, LPCSTR text) {
  Menu* menu = findMenu(m);
  if (!menu) return FALSE;
  // A popup must exist before it can be hung into a menu.
  if ((flags & MF_POPUP) && !findMenu(static_cast<HMENU>(idOrPopup))) return FALSE;
  menu->entries.push_back(makeEntry(flags, idOrPopup, text));
  menuChanged(m);
  return TRUE;
}

BOOL InsertMenu(HMENU m, UINT position, UINT flags, std::uintptr_t idOrPopup, LPCSTR text) {
  Menu* menu = findMenu(m);
  if (!menu) return FALSE;
  if ((flags & MF_POPUP) && !findMenu(static_cast<HMENU>(idOrPopup))) return FALSE;
  MenuEntry e = makeEntry(flags, idOrPopup, text);
  if (flags & MF_BYPOSITION) {
    // A position past the end appends; so does -1, which is the largest value as a UINT.
    size_t at = position >= menu->entries.size() ? menu->entries.size() : position;
    menu->entries.insert(menu->entries.begin() + static_cast<long>(at), e);
  } else {
    Menu* owner = nullptr;
    size_t index = 0;
    // By command, the new entry goes in front of the one found, in the menu that holds it, which
    // may be a popup below m.
    if (!locate(m, position, MF_BYCOMMAND, owner, index)) return FALSE;
    owner->entries.insert(owner->entries.begin() + static_cast<long>(index), e);
  }
  menuChanged(m);
  return TRUE;
}

BOOL ModifyMenu(HMENU m, UINT position, UINT flags, std::uintptr_t idOrPopup, LPCSTR text) {
  Menu* owner = nullptr;
  size_t index = 0;
  // flags has two uses: MF_BYPOSITION says how to read position, the rest describes the new entry.
  if (!locate(m, position, flags & MF_BYPOSITION, owner, index)) return FALSE;
  if ((flags & MF_POPUP) && !findMenu(static_cast<HMENU>(idOrPopup))) return FALSE;
  HMENU old = owner->entries[index].popup;
  MenuEntry e = makeEntry(flags, idOrPopup, text);
  owner->entries[index] = e;
  // The replaced popup is freed with all below it, unless the new entry carries the same handle,
  // as when only its text is changed.
  if (old && old != e.popup) destroyMenuTree(old);
  menuChanged(m);
  return TRUE;
}

BOOL DeleteMenu(HMENU m, UINT position, UINT flags) {
  Menu* owner = nullptr;
  size_t index = 0;
  if (!locate(m, position, flags & MF_BYPOSITION, owner, index)) return FALSE;
  // Noted before the erase, which destroys the entry that holds it.
  HMENU popup = owner->entries[index].popup;
  owner->entries.erase(owner->entries.begin() + static_cast<long>(index));
  menuChanged(m);
  // The popup goes with its entry; RemoveMenu differs in just this.
  if (popup) destroyMenuTree(popup);
  return TRUE;
}

BOOL RemoveMenu(HMENU m, UINT position, UINT flags) {
  Menu* owner = nullptr;
  size_t index = 0;
  if (!locate(m, position, flags & MF_BYPOSITION, owner, index)) return FALSE;
  // A popup taken out here lives on, and the caller may hang it in elsewhere or destroy it.
  owner->entries.erase(owner->entries.begin() + static_cast<long>(index));
  menuChanged(m);
  return TRUE;
}

BOOL EnableMenuItem(HMENU m, UINT item, UINT flags) {
  Menu* owner = nullptr;
  size_t index = 0;
  // -1 means no such item; otherwise the previous state comes back, and 0 there means it was
  // enabled.
  if (!locate(m, item, flags & MF_BYPOSITION, owner, index)) return -1;
  MenuEntry& e = owner->entries[index];
  UINT old = e.flags & (MF_GRAYED | MF_DISABLED);
  // Both bits are replaced together, so flags with neither of them enables the item.
  e.flags = (e.flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  menuChanged(m);
  return static_cast<BOOL>(old);
}

BOOL CheckMenuItem(HMENU m, UINT item, UINT flags) {
  Menu* owner = nullptr;
  size_t index = 0;
  if (!locate(m, item, flags & MF_BYPOSITION, owner, index)) return -1;
  MenuEntry& e = owner->entries[index];
  UINT old = e.flags & MF_CHECKED;
  // Flags without MF_CHECKED clear the mark. The result is the old mark, or -1 for a missing item.
  e.flags = (e.flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  menuChanged(m);
  return static_cast<BOOL>(old);
}

BOOL DrawMenuBar(HWND w) {
  if (!find(w)) return FALSE;
  notify(w, Change::Menu);
  return TRUE;
}

HACCEL LoadAccelerators(HINSTANCE inst, LPCSTR name) {
  const qvres::AcceleratorTable* t = qvFindAccelTemplate(inst, name);
  if (!t) return 0;
  HACCEL h = newHandle();
  if (!h) return 0;
  // The table holds its own copy of the entries.
  S().accels[h] = AccelTable{h, t->entries};
  return h;
}

// Returns 1 when the key has been used up, so that the caller's loop does not pass it on as well,
// and 0 when it matches no entry.
int TranslateAccelerator(HWND w, HACCEL accel, MSG* msg) {
  auto it = S().accels.find(accel);
  if (it == S().accels.end() || !msg || !find(w)) return 0;
  // The modifiers stored with the message last taken from the queue, not those held down now.
  BYTE mods = S().keyMods & (FCONTROL | FSHIFT | FALT);
  bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
  bool charMsg = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
  if (!keyDown && !charMsg) return 0;
  for (const qvres::Accelerator& a : it->second.entries) {
    bool hit = false;
    // A virtual key needs exactly the entry's modifiers: an entry for Ctrl does not fire with Ctrl
    // and Shift. A character entry looks only at Alt, and only if it asks for it, since Ctrl and
    // Shift have already shaped the character.
    if (keyDown && (a.flags & FVIRTKEY))
      hit = a.key == msg->wParam && (a.flags & (FCONTROL | FSHIFT | FALT)) == mods;
    else if (charMsg && !(a.flags & FVIRTKEY))
      hit = a.key == msg->wParam && (!(a.flags & FALT) || (mods & FALT));
    if (!hit) continue;
    bool found = false;
    // A disabled command swallows its key without a WM_COMMAND. One that is in no menu counts as
    // enabled and is sent.
    if (HMENU m = GetMenu(w); m && menuCommandDisabled(m, a.cmd, &found)) return 1;
    // The 1 in the high word marks the command as coming from an accelerator; there is no control,
    // hence the 0.
    SendMessage(w, WM_COMMAND, a.cmd, MAKELONG(0, 1));
    return 1;
  }
  return 0;
}
