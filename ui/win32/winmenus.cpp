// winmenus.cpp -- the menu bar's Windows side.
#include <windows.h>

#include "ui/win32/winshell.h"

namespace {

HMENU sWindowsPopup = nullptr;

}  // namespace

// Stand-in until the menu bar exists: there is no state to bring up to date.
void winUpdateMenus(int) {}

// Stand-in until the menu bar exists: the "Windows" pop-up is made on its
// own, not yet placed in the Edit menu.
HMENU winWindowsPopup(void) {
  if (!sWindowsPopup) sWindowsPopup = CreatePopupMenu();
  return sWindowsPopup;
}
