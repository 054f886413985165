// menubuild.cpp -- building the menu bar: its pop-ups from the menu tables
// with captions in the current language, the Ctrl accelerators, the item
// pictures and the MenuStates; installing and removing it.
#include <cctype>
#include <cstring>
#include <string>

#include "core/above/pictures.h"
#include "core/drawdev.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "ui/draw/bmap.h"
#include "ui/draw/dib.h"
#include "ui/menu/menu_priv.h"
#include "ui/shell/winviews.h"
#include "uibase/uibase.h"

MenuBarRecord menuBar = {};

namespace {

// The virtual keys the keypad gives to digits, "+" and "*".
constexpr uint16_t kVkNumpad0 = 0x60;
constexpr uint16_t kVkMultiply = 0x6A;
constexpr uint16_t kVkAdd = 0x6B;

// The accelerator table being built.
struct AccelBuild {
  MenuAccel entries[64];
  int count;
  bool taken[256];  // Ctrl characters already given a key
};

const MenuBackend& backend(void) { return *menuBackend(); }

std::string caption(int number) { return msgGetMessage(msgId(number, MSG_CAT_ORLMENUS)); }

bool hasEntry(const AccelBuild& b, uint8_t fVirt, uint16_t key) {
  for (int i = 0; i < b.count; ++i)
    if (b.entries[i].fVirt == fVirt && b.entries[i].key == key) return true;
  return false;
}

bool addEntry(AccelBuild& b, uint8_t fVirt, uint16_t key, int command) {
  if (hasEntry(b, fVirt, key) || b.count >= int(sizeof b.entries / sizeof b.entries[0]))
    return false;
  b.entries[b.count++] = {fVirt, key, uint16_t(command)};
  return true;
}

// The key that types c on the current layout, with Ctrl (and Shift when
// the layout needs it). A letter is its letter key without Shift. None for
// a character the layout types only with Ctrl or Alt (AltGr).
bool layoutKey(char c, uint8_t* fVirt, uint16_t* key) {
  const unsigned char u = static_cast<unsigned char>(c);
  const bool letter = std::isalpha(u) != 0;
  const int16_t scan = backend().keyScan(letter ? char(std::tolower(u)) : c);
  if (scan == -1 || (scan & 0xFF) == 0xFF) return false;
  const int shift = (scan >> 8) & 0xFF;
  if (shift & (2 | 4)) return false;
  *fVirt = MENU_FVIRTKEY | MENU_FCONTROL | ((shift & 1) && !letter ? MENU_FSHIFT : 0);
  *key = uint16_t(scan & 0xFF);
  return true;
}

// The keypad key of a digit, "+" or "*"; 0 for another character.
uint16_t keypadKey(char c) {
  if (c >= '0' && c <= '9') return uint16_t(kVkNumpad0 + (c - '0'));
  if (c == '+') return kVkAdd;
  if (c == '*') return kVkMultiply;
  return 0;
}

// Gives the item's Ctrl character its entries: the key that types it and,
// for digits, "+" and "*", the keypad key. A character an earlier item took,
// or that no key types, gives none. True when the item got an entry, so
// that its caption names the key.
bool addAccelerator(AccelBuild& b, char c, int command) {
  const unsigned char u = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
  if (b.taken[u]) return false;
  bool any = false;
  uint8_t fVirt;
  uint16_t key;
  if (layoutKey(c, &fVirt, &key)) any |= addEntry(b, fVirt, key, command);
  if (uint16_t pad = keypadKey(c)) any |= addEntry(b, MENU_FVIRTKEY | MENU_FCONTROL, pad, command);
  if (any) b.taken[u] = true;
  return any;
}

void rememberBitmap(DevBitmap bitmap) {
  auto* grown = static_cast<DevBitmap*>(
      ReallocSafe(menuBar.bitmaps, size_t(menuBar.bitmapCount) + 1, sizeof(DevBitmap)));
  grown[menuBar.bitmapCount++] = bitmap;
  menuBar.bitmaps = grown;
}

// The picture of that name beside the item, resampled to the check-mark
// size, as both its check-mark pictures. A picture that cannot be loaded
// leaves the item without one.
void menuSetItemPicture(MenuHandle menu, int position, const char* name) {
  Bmap picture = {};
  if (!devLoadBmap(name, &picture)) return;
  int width = 0, height = 0;
  backend().checkMarkSize(&width, &height);
  DevBitmap bitmap = devScaleToBitmap(&picture, width, height);
  devFreeBmap(&picture);
  if (!bitmap) return;
  backend().setItemBitmaps(menu, position, bitmap);
  rememberBitmap(bitmap);
}

MenuHandle buildPopup(int index, AccelBuild& accel);

// One position of a pop-up: its item, its pop-up's entry, or a separator.
void buildPosition(MenuHandle menu, int index, const MenuItemDef* item, AccelBuild& accel) {
  if (!item) {
    backend().appendSeparator(menu);
    return;
  }
  std::string text = caption(item->caption);
  if (item->popup) {
    MenuHandle sub = buildPopup(item->popup, accel);
    if (sub) backend().appendPopup(menu, sub, text.c_str());
  } else {
    const int command = menuCommandOf(index, item->position);
    if (item->ctrl && addAccelerator(accel, item->ctrl, command))
      text += std::string("\tCtrl ") + item->ctrl;
    backend().appendItem(menu, command, text.c_str());
  }
  if (item->picture) menuSetItemPicture(menu, item->position, item->picture);
}

// A pop-up of the table with its items (and theirs), or empty for a list.
MenuHandle buildPopup(int index, AccelBuild& accel) {
  MenuHandle menu = backend().createPopupMenu();
  if (!menu) return nullptr;
  menuBar.popups[index] = menu;
  const MenuPopupDef* def = menuPopupDef(index);
  if (!def || !def->items) return menu;
  int position = 0;
  for (int i = 0; i < def->itemCount; ++i, ++position) {
    const MenuItemDef& item = def->items[i];
    for (; position < item.position; ++position) buildPosition(menu, index, nullptr, accel);
    buildPosition(menu, index, &item, accel);
  }
  return menu;
}

MenuState* newState(int popup) {
  const MenuPopupDef* def = menuPopupDef(popup);
  auto* state = static_cast<MenuState*>(AllocSafe(1, sizeof(MenuState)));
  state->count = def->stateCount;
  state->popup = menuBar.popups[popup];
  state->pairs = static_cast<uint8_t(*)[2]>(AllocSafe(size_t(state->count) + 1, 2));
  std::memset(state->pairs, 255, (size_t(state->count) + 1) * 2);
  return state;
}

}  // namespace

int menuBuild(int) {
  if (menuBar.built) menuDestroy(0);
  MenuHandle bar = backend().createMenu();
  if (!bar) return 0;
  menuBar = MenuBarRecord{};
  menuBar.built = true;
  menuBar.popups[MENU_BAR] = bar;
  AccelBuild accel = {};
  for (const MenuBarEntry& e : menuBarEntries) {
    MenuHandle popup = buildPopup(e.popup, accel);
    if (popup) backend().insertPopup(bar, e.position, popup, caption(e.caption).c_str());
  }
  menuBar.accelerators = backend().createAccelerators(accel.entries, accel.count);
  menuInstall();
  for (int i = 0; i < MENU_STATES; ++i) menuBar.states[i] = newState(menuStatePopups[i]);
  menuBar.fillLists = true;
  menuLanguage = msgGetLanguage();
  return 0;
}

int menuDestroy(int) {
  if (!menuBar.built) return 0;
  menuFreeLists();
  for (MenuState*& state : menuBar.states) {
    if (!state) continue;
    FreeSafe(state->pairs);
    FreeSafe(state);
    state = nullptr;
  }
  menuRemove();
  menuBar = MenuBarRecord{};
  return 0;
}

void menuInstall(void) { backend().setFrameMenu(menuBar.popups[MENU_BAR]); }

void menuRemove(void) {
  backend().setFrameMenu(nullptr);
  for (MenuHandle& menu : menuBar.popups) {
    if (menu) backend().destroyMenu(menu);
    menu = nullptr;
  }
  for (int i = 0; i < menuBar.bitmapCount; ++i) drawDev()->deleteObject(menuBar.bitmaps[i]);
  FreeSafe(menuBar.bitmaps);
  menuBar.bitmaps = nullptr;
  menuBar.bitmapCount = 0;
  if (menuBar.accelerators) backend().destroyAccelerators(menuBar.accelerators);
  menuBar.accelerators = nullptr;
}

MenuHandle menuPopupHandle(int index) {
  if (index < 0 || index >= MENU_POPUPS) return nullptr;
  return menuBar.popups[index];
}

void menuEnterWindows(void) {
  MenuHandle menu = menuBar.popups[MENU_POP_WINDOWS];
  const WinMenuList* list = winWindowMenuList();
  if (!menu) return;
  for (int i = 0; i < list->count && i < WIN_MENU_MAX; ++i)
    backend().appendItem(menu, winMenuCommand(i), list->names[i]);
  for (int i = 0; gOrlun && gWindow && i < gOrlun->windowCount && i < list->count; ++i)
    if (gOrlun->windows[i] == gWindow) backend().checkItem(menu, i, true);
}
