// menubar.cpp -- the menu bar: its menus from the menu tables, their state
// and the language switch.
#include "core/above/menus.h"

// Stands in for the menu bar: none is built or destroyed.
int menuBuild(int) { return 0; }
int menuDestroy(int) { return 0; }
