// menus.h -- what the core calls of the menu bar (ui/menu/).
//
// Defined in ui/menu/: menuBuild and menuDestroy in menubuild.cpp,
// menuToggleLang in menulang.cpp. The core only declares here what it
// calls.
#ifndef CORE_ABOVE_MENUS_H
#define CORE_ABOVE_MENUS_H

// 'APPL','IMEN' (which 0): builds the menu bar, its accelerators and item
// pictures, installs it in the frame and makes its MenuStates. The lists
// are filled at the first state update. 0.
int menuBuild(int which);
// Quit: frees the lists and the MenuStates and removes the bar. 0; nothing
// to do when it is not built.
int menuDestroy(int which);

// The language switch (also in the plug-in function table): the menus
// destroyed, the catalogues loaded again in that language, which the
// preferences and the settings file keep, the menus built again with their
// lists, the open windows entered in the Windows pop-up and the state
// brought up to date at once.
void menuToggleLang(int language);

#endif
