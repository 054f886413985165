// winviews.h -- the portable half of the document-window shell: the list
// behind the Window menu, window titles, text-measure scaling and the size
// a floating palette takes around its buttons.
#ifndef UI_SHELL_WINVIEWS_H
#define UI_SHELL_WINVIEWS_H

#include <cstddef>
#include <cstdint>

#include "geomkern/gk_types.h"

// ---- Titles ---------------------------------------------------------------------

// Copies name into out (outSize bytes, cut on a character boundary), ending
// it at its first "." when characters follow that dot: "a.x" gives "a",
// "a." stays "a.". Null name gives "".
void winCutTitle(const char* name, char* out, size_t outSize);

// ---- The Window menu --------------------------------------------------------------
//
// One entry per open document window, in slot order, with the commands
// 1500, 1501, ... by position. The list keeps whole names, so closing a
// window never shortens the names of the others.

constexpr int WIN_MENU_FIRST_COMMAND = 1500;
constexpr int WIN_MENU_MAX = 8;          // the most document windows
constexpr size_t WIN_MENU_NAME_MAX = 256;  // bytes of an entry, with its end

struct WinMenuList {
  int count;
  char names[WIN_MENU_MAX][WIN_MENU_NAME_MAX];
};

// Appends an entry (the name cut on a character boundary when too long);
// its command, or -1 when the list is full.
int winMenuListAdd(WinMenuList* list, const char* name);

// Removes the entry at index; the later ones move up one command. False
// for an index not in the list.
bool winMenuListRemove(WinMenuList* list, int index);

// Gives the entry at index the name cut at its first "." (winCutTitle).
// False for an index not in the list.
bool winMenuListRename(WinMenuList* list, int index, const char* name);

// The program's one list, behind the Window menu: the Windows shell keeps
// it as views open, close and are renamed; the menu bar enters it again
// after a rebuild.
WinMenuList* winWindowMenuList(void);

// The command of the entry at index.
constexpr int winMenuCommand(int index) { return WIN_MENU_FIRST_COMMAND + index; }

// ---- Measuring text ---------------------------------------------------------------

// A text width or line height measured in the view font, as the font kind
// asks for it: the kinds 4, 5, 6, 8, 16 and 65 take 1.3 times the value
// (truncated), the others the value itself.
int winScaleMeasure(int value, int fontKind);

// ---- Floating palettes ------------------------------------------------------------

// The client size a palette wants: the largest right and bottom edges of
// the placed boxes, each plus 4 (4 by 4 without boxes).
void winPaletteFitSize(const BOITE_2D* boxes, int count, int* width, int* height);

#endif
