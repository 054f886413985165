// winmenus.cpp -- the menu bar's Windows side.
#include "ui/win32/winshell.h"

// Stand-in until the menu bar exists: there is no state to bring up to date.
void winUpdateMenus(int) {}
