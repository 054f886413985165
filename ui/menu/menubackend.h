// menubackend.h -- the menu backend: the Windows calls the menu bar makes,
// as a table of functions.
//
// Two implementations exist: the Win32 one (ui/win32/winmenus.cpp) and the
// recording one of the tests (tests/support/menurecorder.h). The wiring
// (ui/shell/wiring.cpp) installs one at start; a table with a member left
// unset stops the program there, so the menu bar calls every member as it
// stands.
#ifndef UI_MENU_MENUBACKEND_H
#define UI_MENU_MENUBACKEND_H

#include <cstdint>

#include "core/drawdev.h"

typedef void* MenuHandle;      // HMENU
typedef void* MenuAccelTable;  // HACCEL

// The modifier bits of an accelerator entry, ACCEL's fVirt.
enum : uint8_t {
  MENU_FVIRTKEY = 0x01,
  MENU_FSHIFT = 0x04,
  MENU_FCONTROL = 0x08,
  MENU_FALT = 0x10,
};

// One accelerator entry, ACCEL's fields: the key is a virtual key.
struct MenuAccel {
  uint8_t fVirt;
  uint16_t key;
  uint16_t cmd;
};

struct MenuBackend {
  // CreateMenu (the bar) and CreatePopupMenu; null when refused.
  MenuHandle (*createMenu)(void);
  MenuHandle (*createPopupMenu)(void);
  // AppendMenuA: a string item with its command, a separator, a pop-up
  // whose entry shows text. False when refused.
  bool (*appendItem)(MenuHandle menu, int command, const char* text);
  bool (*appendSeparator)(MenuHandle menu);
  bool (*appendPopup)(MenuHandle menu, MenuHandle popup, const char* text);
  // InsertMenuA(MF_BYPOSITION | MF_POPUP): the pop-up's entry before that
  // position; a position past the end appends.
  bool (*insertPopup)(MenuHandle menu, int position, MenuHandle popup, const char* text);
  // EnableMenuItem(menu, position, MF_BYPOSITION | MF_ENABLED or MF_GRAYED);
  // position -1 is the call made for the pop-up as a whole.
  void (*enableItem)(MenuHandle menu, int position, bool enabled);
  // CheckMenuItem(menu, position, MF_BYPOSITION | MF_CHECKED or MF_UNCHECKED).
  void (*checkItem)(MenuHandle menu, int position, bool checked);
  // GetMenuCheckMarkDimensions: the size of an item's check-mark picture.
  void (*checkMarkSize)(int* width, int* height);
  // SetMenuItemBitmaps by position: the bitmap for both check states. The
  // menu bar keeps the bitmap and deletes it when the menus are removed.
  void (*setItemBitmaps)(MenuHandle menu, int position, DevBitmap bitmap);
  // DestroyMenu of that menu alone: the pop-ups its entries open are left
  // alive (each is destroyed on its own).
  void (*destroyMenu)(MenuHandle menu);
  // SetMenu(frame, bar) (null: the frame without a bar), then DrawMenuBar.
  void (*setFrameMenu)(MenuHandle bar);
  // VkKeyScanA: the key that types the character on the current layout (its
  // virtual key in the low byte, the shift state in the high byte: 1 Shift,
  // 2 Ctrl, 4 Alt); -1 when no key types it.
  int16_t (*keyScan)(char c);
  // CreateAcceleratorTableA of the entries, which becomes the frame's
  // accelerator table (the pump translates with it); null when refused.
  // destroyAccelerators: DestroyAcceleratorTable, the frame left without one.
  MenuAccelTable (*createAccelerators)(const MenuAccel* entries, int count);
  void (*destroyAccelerators)(MenuAccelTable table);
};

// Installs a backend (the table is copied). A null table, or one with a
// member left unset, stops the program at once, naming the member
// (shellMissingMember).
void menuSetBackend(const MenuBackend* backend);

// The installed backend.
const MenuBackend* menuBackend(void);

#endif
