// menutables.h -- the menus of the bar as data: every pop-up, its items by
// position, their captions, Ctrl characters, pictures, enabling rules and
// check marks.
//
// An item's command is its pop-up's group (the pop-up's index times 100)
// plus its position; positions no item takes are separators. Captions are
// numbers of the menu catalogue (ORLMENUS).
#ifndef UI_MENU_MENUTABLES_H
#define UI_MENU_MENUTABLES_H

#include <cstdint>

// The pop-up table's indexes; 0 is the bar itself, 23 holds none.
enum MenuPopupIndex : int8_t {
  MENU_BAR = 0,
  MENU_POP_FILE = 1,
  MENU_POP_EDIT = 2,
  MENU_POP_TOOLS = 3,
  MENU_POP_RENDER = 4,
  MENU_POP_MACROS = 5,
  MENU_POP_ANIMATION = 6,
  MENU_POP_HELP = 7,
  MENU_POP_SHAPES = 8,
  MENU_POP_CONSTRUCTION = 9,
  MENU_POP_DRAW = 10,
  MENU_POP_MODELING = 11,
  MENU_POP_ASSEMBLY = 12,
  MENU_POP_NEWLIGHT = 13,
  MENU_POP_UTILITIES = 14,
  MENU_POP_WINDOWS = 15,
  MENU_POP_PREFERENCES = 16,
  MENU_POP_IMPORT = 17,
  MENU_POP_EXPORT = 18,
  MENU_POP_MORETOOLS = 19,
  MENU_POP_VIEWER = 20,
  MENU_POP_HELPLEVEL = 21,
  MENU_POP_TUTORIAL = 22,
  MENU_POP_TOOLBARS = 24,
  MENU_POP_MACROLIST = 25,
};
constexpr int MENU_POPUPS = 26;

// The command of the item at position of the pop-up (and the group of a
// pop-up: position 0).
constexpr int menuCommandOf(int popup, int position) { return popup * 100 + position; }

// When an item is enabled. W: a document window is open; I: W and only the
// base tool runs; S: W and its scene holds a shape; C: W and it has a
// current shape; H: W and its undo history is not empty; P: the
// preferences name a print driver.
enum MenuRule : uint8_t {
  MENU_RULE_ALWAYS,
  MENU_RULE_NEVER,
  MENU_RULE_W,
  MENU_RULE_I,
  MENU_RULE_S,
  MENU_RULE_C,
  MENU_RULE_NEW,           // not W, or I
  MENU_RULE_SAVE,          // H and S
  MENU_RULE_CATALOG,       // I, or the catalogue tool on top
  MENU_RULE_I_P,           // I and P
  MENU_RULE_I_S_P,         // I and S and P
  MENU_RULE_I_C,           // I and C
  MENU_RULE_I_CLIP,        // I and the clipboard holds a shape
  MENU_RULE_I_MANY,        // I and more than one shape
  MENU_RULE_I_S,           // I and S
  MENU_RULE_GROUP,         // I and more than one shown shape
  MENU_RULE_UNGROUP,       // I and S and a shown group in the scene
  MENU_RULE_SHOW,          // W and the hidden scene is not empty
  MENU_RULE_W_DIGI,        // W and the digitizer is connected
  MENU_RULE_LIGHTS,        // I and a light or camera, shown or hidden
  MENU_RULE_W_NOREC,       // W and no macro being recorded
  MENU_RULE_I_NOREC,       // I and no macro being recorded
  MENU_RULE_RENDERKIT,     // I and the render kit shown
  MENU_RULE_NOT_RENDERKIT, // I and the render kit not shown
  MENU_RULE_NOT_DASHBOARD, // W and the dashboard tool not on top
};

// When an item carries its check mark.
enum MenuCheck : uint8_t {
  MENU_CHECK_NONE,
  MENU_CHECK_ABSOLUTE,     // W and the window shows absolute coordinates
  MENU_CHECK_NURBS,        // W and the window's NURBS mode
  MENU_CHECK_DIGI,         // W and the digitizer connected
  MENU_CHECK_PERSPECTIVE,  // W, its view made and in perspective
  MENU_CHECK_WORKPLANE,    // W and its working plane on
  MENU_CHECK_LIGHTS_HIDDEN,  // the command has hidden the lights and cameras
  MENU_CHECK_HELP_NONE,    // help mode 0
  MENU_CHECK_HELP_LINE,    // help mode 1
  MENU_CHECK_VIEW_CLASS,   // W and the widget class 3 shown
};

struct MenuItemDef {
  int8_t position;
  int8_t popup;         // the pop-up the entry opens; 0 for a command
  int16_t caption;      // menu catalogue number
  char ctrl;            // the Ctrl character, 0 for none
  const char* picture;  // the ICN picture shown beside it, or null
  MenuRule rule;
  MenuCheck check;
};

struct MenuPopupDef {
  int8_t index;               // MENU_POP_...
  const MenuItemDef* items;   // by position; null for a list the menus fill
  int8_t itemCount;
  int8_t stateCount;          // positions its MenuState manages, 0 for none
};

// Every pop-up that has items of its own or is filled from a list, in the
// order they are built (the order in which Ctrl characters are taken).
extern const MenuPopupDef menuPopups[];
extern const int menuPopupCount;

// The definition of a pop-up, or null.
const MenuPopupDef* menuPopupDef(int index);

// The bar's pop-ups in the order they are inserted, each with its caption
// and the position it is inserted at.
struct MenuBarEntry {
  int8_t popup;
  int16_t caption;
  int8_t position;
};
constexpr int MENU_BAR_ENTRIES = 8;
extern const MenuBarEntry menuBarEntries[MENU_BAR_ENTRIES];

// The 15 pop-ups that have a MenuState, in order.
constexpr int MENU_STATES = 15;
extern const int8_t menuStatePopups[MENU_STATES];

#endif
