// help.h -- the help layer as the user interface sees it: the running tool's
// help entries (a key or mouse slot and the catalogue message saying what it
// does now), the help line in the title strip, and the contextual help
// window that lists the entries beside pictures of their keys.
//
// What the core calls (collecting, the help line, opening and closing the
// window) is declared in core/above/helpline.h; this header adds what the
// control bar, the window procedure and the tests need. Everything is
// defined in ui/help/helpline.cpp.
#ifndef UI_HELP_HELP_H
#define UI_HELP_HELP_H

#include <cstdint>

#include "core/above/helpline.h"
#include "ui/widget.h"

// One help entry: a slot (1 PUT ASIDE, 2 ENTER, 3 ACTION, 4 OPTIONS, 5 PLUS,
// 6 MINUS, 7 CALIBRATE, 8 TOGGLE, 9 UNDO, 10 REDO, 11 Control ACTION, 12 Alt
// ACTION, 13 Alt-control ACTION, 14 CTRL PLUS, 15 CTRL MINUS) and a message
// identifier.
struct HelpItem {
  int32_t slot;
  int32_t message;
};

enum { HELP_SLOT_COUNT = 15 };

// The window's states.
enum {
  HELP_WINDOW_CLOSED = 0,
  HELP_WINDOW_LEFT = 1,   // shown at (50, 50)
  HELP_WINDOW_RIGHT = 2,  // shown right of the view's middle, or just opened
  HELP_WINDOW_BUSY = 3,   // the list is being collected again
};

// The client width of the window, and the height each shown entry adds to
// it (plus 4 for the whole list).
constexpr int HELP_WINDOW_WIDTH = 200;
constexpr int HELP_ROW_HEIGHT = 44;

// The current list (sorted by slot once collected) and its length; null and
// 0 while it is empty.
const HelpItem* helpItems(int* count);

// Index of the slot's entry in the current list; -1 when it has none.
int helpFindSlot(int slot);

// The highest slot shown: 6 in help mode 2 and above, 15 otherwise; set by
// helpResetWindow.
int helpMaxSlot(void);

// The window back to closed (no handle, no owner) and the highest slot shown
// taken from the help mode; at start-up and when the help mode changes.
void helpResetWindow(void);

// Retitles the window ("Contextual help on tool <name>"), invalidates it and
// places it; nothing while closed or busy.
void helpRepaintWindow(void);

// Places the window out of the pointer's way: 200 x (44 n + 4) for n shown
// entries at (50, 50), or right of the view's middle when the pointer is
// within that place. Moves it only when the side or the size changed.
void helpPlaceWindow(void);

// Draws the list into the window (its paint): for each shown entry a raised
// frame around its key picture, the picture, the message word-wrapped beside
// it and a separator line below.
void helpPaintWindow(void);

// The window's state (HELP_WINDOW_...), and the tool whose entries or
// tutorial it shows (-1 none).
int helpWindowState(void);
int32_t helpWindowOwner(void);

// ---- The control bar ---------------------------------------------------------------

// Makes one global widget of the help widgets' class (WIDGET_CLASS_HELP)
// with the picture (by its handle; none for null), the script when given
// (else the click callback runs on a click) and the slot it stands for as
// its help id; the test decides when it is active. Null when it cannot be
// made.
Widget* helpAddKeyPicture(int slot, uint32_t kind, Bmap* picture, WidgetTestFn test,
                          const char* script, WidgetClickFn click);

#endif
