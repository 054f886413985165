// menus.h -- what the core calls of the menu bar (ui/shell/).
//
// Defined in ui/shell/menubar.cpp. The core only declares here what it
// calls.
#ifndef CORE_ABOVE_MENUS_H
#define CORE_ABOVE_MENUS_H

// 'APPL','IMEN': builds the menu bar (which 0). 0, or 3 when it cannot.
int menuBuild(int which);
// Quit: destroys it.
int menuDestroy(int which);

#endif
