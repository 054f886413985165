// uibase.h -- UIBASE, the interface library: the tables of built-in tool
// names, the widget classes, the running print job, the interface font and
// the receiver of the program's function table.
//
// The library holds data and hands it out; the program's modules fill and
// read it. Windows handles are opaque pointers, since portable code never
// includes windows.h.
#ifndef UIBASE_UIBASE_H
#define UIBASE_UIBASE_H

#include <cstdint>

struct PrintInfos;
struct Tcl_HashTable;

// ---- Tool names ------------------------------------------------------------

// The built-in tools' names by slot, 0 to 107. Slot 0 is the root tool, 7 the
// alert tool "BREAK". A slot where no tool is registered holds null. The
// registry keeps these pointers as descriptor names without copying them, and
// code that starts a built-in tool names it by its slot.
constexpr int UI_TOOL_SLOTS = 108;
extern const char* const gToolNames[UI_TOOL_SLOTS];

// The file tools' names; entry 0 is the native scene file tool.
constexpr int UI_IO_TOOL_COUNT = 1;
extern const char* const gIOToolNames[UI_IO_TOOL_COUNT];

// The preference tools' names: 0 the general settings, 1 the import/export
// settings, 2 the catalogue preferences.
constexpr int UI_PREFS_TOOL_COUNT = 3;
extern const char* const gPrefsToolNames[UI_PREFS_TOOL_COUNT];

// ---- Widget classes ----------------------------------------------------------

// One widget class: its id, whether its widgets are shown, and the value given
// when it was registered.
struct WidgetClass {
  int32_t id;
  uint8_t shown;
  int32_t value;
};

// The class array and its count. The widget manager grows it (outside every
// memory pool) and frees it at quit; it starts empty.
extern WidgetClass* widgetClasses;
extern int32_t widgetNumClasses;

// ---- Handles, print job, language ----------------------------------------------

// HINSTANCE of the plug-in library whose tool opened last; the library's own
// resources are read through it. Null until a plug-in tool opens.
extern void* hDllInstance;

// HFONT of the document views: made with the first view, deleted at shutdown.
extern void* hFontOrlun;

// The running print job, null when none. While it is set, drawing is recorded
// into the job instead of going to the screen.
extern PrintInfos* printInfos;

// Page orientation of the print layout: 1 landscape, 0 portrait.
extern uint8_t p_landscape;

// The language number (the kernel's numbering) the menu bar was last built in.
extern int32_t menuLanguage;

// ---- The program's function table ------------------------------------------------

// The names of the program functions the library takes from the table, in the
// order the program lists them.
constexpr int UI_IMPORT_COUNT = 98;
extern const char* const uibaseImportNames[UI_IMPORT_COUNT];

// Receives the program's function table: a Tcl hash table with string keys
// mapping each function name (exact case) to its address. The table lives
// only for this call, so every address the library needs is copied out now;
// names it does not know and entries without an address are ignored. A call
// replaces what an earlier one took. Returns the number of functions taken
// (0 for a null table or one whose keys are not strings).
int ToolsImport(Tcl_HashTable* table);

// The address taken for name by the last ToolsImport, or null when the table
// did not give it (or name is not a function the library takes).
void* uibaseImported(const char* name);

#endif
