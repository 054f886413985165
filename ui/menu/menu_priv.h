// menu_priv.h -- the menu bar's record, shared by the files of ui/menu.
#ifndef UI_MENU_MENU_PRIV_H
#define UI_MENU_MENU_PRIV_H

#include <cstdint>

#include "ui/menu/menu.h"

// One list pop-up's entries, kept until the menus are destroyed: the tools
// of a registry list, or the names (unused once shown) and paths of the
// macros and help scripts. Blocks of AllocSafe.
struct MenuList {
  int32_t count;
  ToolDescriptor** tools;
  char** names;
  char** paths;
};

struct MenuBarRecord {
  bool built;
  MenuHandle popups[MENU_POPUPS];      // MENU_BAR: the bar
  MenuState* states[MENU_STATES];      // by menuStatePopups
  MenuAccelTable accelerators;
  DevBitmap* bitmaps;                  // the item pictures, to delete
  int32_t bitmapCount;
  bool fillLists;                      // the lists wait to be filled
  MenuList lists[MENU_POPUPS];         // by pop-up index
  MenuSummary last;                    // the summary of the last computation
  bool haveLast;
  bool sceneFresh;                     // the scene changed in the tick the
                                       // last computation ran in
};

extern MenuBarRecord menuBar;

// Fills the list pop-ups (Import, Export, Preferences, Viewer, More tools,
// Macros list, Tutorial) from the registry and the folders.
void menuFillLists(void);

// Frees every list.
void menuFreeLists(void);

#endif
