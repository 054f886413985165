// winmenus.cpp -- the menu bar's Windows side: the menu backend over the
// Win32 menu calls, the frame's accelerator table, the state update after
// each message with the palettes' marks, the Windows pop-up, and the input
// log's lines of each opened pop-up.
#include <windows.h>

#include <string>
#include <vector>

#include "geomkern/gk_globals.h"
#include "ui/menu/menu.h"
#include "ui/shell/wininput.h"
#include "ui/win32/winshell.h"

namespace {

// The palettes' commands, the frame's own (2300 + number - 1).
constexpr UINT kPaletteGroup = 2300;

HWND frameWindow(void) { return static_cast<HWND>(hWndOrlun); }
HMENU menuOf(MenuHandle m) { return static_cast<HMENU>(m); }

MenuHandle createMenu(void) { return CreateMenu(); }
MenuHandle createPopupMenu(void) { return CreatePopupMenu(); }

bool appendItem(MenuHandle menu, int command, const char* text) {
  return AppendMenuA(menuOf(menu), MF_STRING, UINT_PTR(command), text) != 0;
}

bool appendSeparator(MenuHandle menu) {
  return AppendMenuA(menuOf(menu), MF_SEPARATOR, 0, nullptr) != 0;
}

bool appendPopup(MenuHandle menu, MenuHandle popup, const char* text) {
  return AppendMenuA(menuOf(menu), MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(popup),
                     text) != 0;
}

bool insertPopup(MenuHandle menu, int position, MenuHandle popup, const char* text) {
  return InsertMenuA(menuOf(menu), UINT(position), MF_BYPOSITION | MF_STRING | MF_POPUP,
                     reinterpret_cast<UINT_PTR>(popup), text) != 0;
}

void enableItem(MenuHandle menu, int position, bool enabled) {
  EnableMenuItem(menuOf(menu), UINT(position), MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
}

void checkItem(MenuHandle menu, int position, bool checked) {
  CheckMenuItem(menuOf(menu), UINT(position),
                MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void checkMarkSize(int* width, int* height) {
  const LONG size = GetMenuCheckMarkDimensions();
  *width = LOWORD(size);
  *height = HIWORD(size);
}

void setItemBitmaps(MenuHandle menu, int position, DevBitmap bitmap) {
  HBITMAP b = static_cast<HBITMAP>(bitmap);
  SetMenuItemBitmaps(menuOf(menu), UINT(position), MF_BYPOSITION, b, b);
}

// DestroyMenu would take the pop-ups the menu's entries open with it; each
// of those is destroyed on its own, so their entries are taken out first.
void destroyMenu(MenuHandle menu) {
  HMENU m = menuOf(menu);
  for (int i = GetMenuItemCount(m) - 1; i >= 0; --i)
    if (GetSubMenu(m, i)) RemoveMenu(m, UINT(i), MF_BYPOSITION);
  DestroyMenu(m);
}

void setFrameMenu(MenuHandle bar) {
  HWND frame = frameWindow();
  if (!frame) return;
  SetMenu(frame, menuOf(bar));
  DrawMenuBar(frame);
}

int16_t keyScan(char c) { return VkKeyScanA(c); }

MenuAccelTable createAccelerators(const MenuAccel* entries, int count) {
  std::vector<ACCEL> table;
  for (int i = 0; i < count; ++i) table.push_back({entries[i].fVirt, entries[i].key, entries[i].cmd});
  winAccelTable = table.empty() ? nullptr : CreateAcceleratorTableA(table.data(), int(table.size()));
  return winAccelTable;
}

void destroyAccelerators(MenuAccelTable table) {
  if (winAccelTable == table) winAccelTable = nullptr;
  DestroyAcceleratorTable(static_cast<HACCEL>(table));
}

const MenuBackend kBackend = {
    createMenu,   createPopupMenu, appendItem,   appendSeparator, appendPopup,
    insertPopup,  enableItem,      checkItem,    checkMarkSize,   setItemBitmaps,
    destroyMenu,  setFrameMenu,    keyScan,      createAccelerators, destroyAccelerators,
};

// ---- The input log's pop-up lines ----------------------------------------------------

std::string itemText(HMENU menu, int i) {
  char text[512];
  if (!GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION)) text[0] = 0;
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (*p == '\t') out += "\\t";
    else out += *p;
  }
  return out;
}

// The caption of the entry that opens target, looked for from menu down.
bool captionOf(HMENU menu, HMENU target, std::string* out) {
  for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
    HMENU sub = GetSubMenu(menu, i);
    if (!sub) continue;
    if (sub == target) {
      *out = itemText(menu, i);
      return true;
    }
    if (captionOf(sub, target, out)) return true;
  }
  return false;
}

}  // namespace

const MenuBackend* winMenuBackend(void) { return &kBackend; }

void winUpdateMenus(int force) {
  if (!menuUpdateState(force)) return;
  HMENU bar = menuOf(menuPopupHandle(MENU_BAR));
  if (!bar) return;
  for (PaletteWindow* p : winPaletteWindows) {
    if (!p || !p->window) continue;
    const bool shown = IsWindowVisible(p->window) != 0;
    CheckMenuItem(bar, kPaletteGroup + p->number - 1,
                  MF_BYCOMMAND | (shown ? MF_CHECKED : MF_UNCHECKED));
  }
}

HMENU winWindowsPopup(void) { return menuOf(menuPopupHandle(MENU_POP_WINDOWS)); }

// "popup CAPTION: ITEM; ITEM; ..." with each item as the menu holds it: its
// text (a tab written \t), " >" for an entry that opens a pop-up, then its
// state, "[on]" or "[grey]", with ",checked"; "-" for a separator.
void winLogMenuPopup(HMENU popup) {
  if (!winInputLogOn() || !popup) return;
  std::string caption;
  HMENU bar = menuOf(menuPopupHandle(MENU_BAR));
  if (bar) captionOf(bar, popup, &caption);
  std::string line = "popup " + caption + ":";
  for (int i = 0, n = GetMenuItemCount(popup); i < n; ++i) {
    const UINT state = GetMenuState(popup, UINT(i), MF_BYPOSITION);
    line += i ? "; " : " ";
    if (state & MF_SEPARATOR) {
      line += "-";
      continue;
    }
    line += itemText(popup, i);
    if (GetSubMenu(popup, i)) line += " >";
    line += (state & (MF_GRAYED | MF_DISABLED)) ? " [grey" : " [on";
    if (state & MF_CHECKED) line += ",checked";
    line += "]";
  }
  winInputLogLine(line.c_str());
}
