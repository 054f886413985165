// menu.h -- the menu bar: built from the menu tables and the menu catalogue,
// its items greyed and checked from the state of the current document
// window, its lists filled from the tool registry and the folders, and
// rebuilt in another language at run time.
//
// Everything it asks of Windows goes through the menu backend
// (ui/menu/menubackend.h). menuBuild, menuDestroy and menuToggleLang, which
// the core calls, are declared in core/above/menus.h.
//
// State. The items' enabled states are kept per pop-up in 15 MenuState
// records (current and wanted byte per position), so that an update calls
// the backend only for what changed; the change summary remembers every
// input the rules read, so that an update with nothing changed is one
// comparison.
#ifndef UI_MENU_MENU_H
#define UI_MENU_MENU_H

#include <cstdint>

#include "core/above/menus.h"
#include "ui/menu/menubackend.h"
#include "ui/menu/menutables.h"

struct GEN3D;
struct ToolDescriptor;

// Every input the enabling rules and check marks read. Two summaries are
// compared whole (memcmp), so it is made of words only and read into a
// zeroed record.
struct MenuSummary {
  // The window and its tools.
  int32_t windowOpen;      // a document window is open
  int32_t baseOnly;        // only its base tool runs
  int32_t contextCount;    // its context count, -1 without a window
  int32_t topTool;         // the id of the tool on top, -1 for none
  // The scene: the counts, the current shape, the clipboard and the time
  // stamp of its last change (which every hide, show and check-in moves).
  int32_t shapeCount;      // 0 without a window
  int32_t hasCurrent;
  int32_t undoNotEmpty;
  int32_t sceneTime;
  const GEN3D* clipboard;
  // The window's modes.
  int32_t relCoords;
  int32_t nurbsMode;
  int32_t workPlaneOn;
  int32_t perspective;     // its view made and in perspective
  // The program's.
  int32_t helpMode;        // -1 without preferences
  int32_t printDriver;     // the preferences name a print driver
  int32_t recording;       // a macro is being recorded
  int32_t viewClassShown;  // the widget class 3 is shown
  int32_t digiConnected;
  int32_t lightsHidden;    // the Render command has hidden lights and cameras
  int32_t renderKit;       // menuRenderKitShown
};

// The change summary of the program as it stands.
void menuReadSummary(MenuSummary* out);

// One pop-up's enabled states: pairs (current, wanted) for the pop-up as a
// whole (pair 0) and for each position it manages (pair i for position
// i - 1); 0 greyed, 1 enabled, 255 unknown (a new record, so that its first
// application sets every item).
struct MenuState {
  int16_t count;
  MenuHandle popup;
  uint8_t (*pairs)[2];
};

// The MenuState of a pop-up (MENU_POP_...), or null (none, or no menus).
MenuState* menuGetState(int popup);

// SetMenu(frame, bar) and DrawMenuBar; and the reverse, which also destroys
// every pop-up and the bar, deletes the item pictures and the accelerator
// table.
void menuInstall(void);
void menuRemove(void);

// Brings the menus up to date: true when it recomputed (forced, or the
// change summary differs from the one it remembers). Nothing without menus.
bool menuUpdateState(int force);

// Fills the lists when asked (once per build), then sets every MenuState's
// wanted bytes and the check marks from the summary given, and the
// scene's contents read once.
void menuComputeState(const MenuSummary* summary);

// Calls the backend for each position whose wanted state differs from its
// current one, then for the pop-up as a whole when the OR of its wanted
// bytes changed.
void menuApplyState(MenuState* state);

// True when the target context's (else the top context's) widget of the
// render kit's new-camera tool is active and its test answers true.
bool menuRenderKitShown(void);

// The handle of a pop-up of the table (MENU_BAR: the bar); null before the
// menus are built, after they are destroyed, and for an index that holds
// none.
MenuHandle menuPopupHandle(int index);

// The k-th entry (from 0) of a list pop-up: the tool of Import, Export,
// Preferences, Viewer or More tools, the path of a macro (Macros list) or
// a help script (Tutorial). Null for anything else.
ToolDescriptor* menuListTool(int popup, int k);
const char* menuListPath(int popup, int k);

// Enters the open document windows (the shell's Window-menu list) in the
// Windows pop-up, the current one checked.
void menuEnterWindows(void);

#endif
