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

// The slots, each named after its tool's name in gToolNames. Code that
// starts, registers or looks up a built-in tool names its slot here.
enum UiToolSlot : int {
  UI_SLOT_ROOT = 0,
  UI_SLOT_MOVE = 1,
  UI_SLOT_CATALOG = 3,
  UI_SLOT_PLACEPOINT = 4,
  UI_SLOT_SELPOINTS = 5,
  UI_SLOT_BREAK = 7,
  UI_SLOT_SCRIPTTOOL = 8,
  UI_SLOT_COMMAND = 9,
  UI_SLOT_MAIN2DTOOL = 10,
  UI_SLOT_FITVIEW = 11,
  UI_SLOT_ZOOM = 12,
  UI_SLOT_SPHERE = 13,
  UI_SLOT_PERS = 14,
  UI_SLOT_LASER = 15,
  UI_SLOT_BOXMOVE = 16,
  UI_SLOT_FACET = 17,
  UI_SLOT_FILEDIALOG = 19,
  UI_SLOT_CIRCLE = 20,
  UI_SLOT_POLYLINE = 21,
  UI_SLOT_BCURVE = 22,
  UI_SLOT_ARC = 23,
  UI_SLOT_RECT = 24,
  UI_SLOT_NURBSCURVE = 25,
  UI_SLOT_NURBSINTER = 26,
  UI_SLOT_MIRROR2D = 27,
  UI_SLOT_BINDEDIT = 28,
  UI_SLOT_STRECH = 29,
  UI_SLOT_RULER = 30,
  UI_SLOT_GROUP = 31,
  UI_SLOT_UNGROUP = 32,
  UI_SLOT_SMOOTH = 33,
  UI_SLOT_SMOOTHMESH = 34,
  UI_SLOT_SMOOTHCURVE = 35,
  UI_SLOT_SMOOTHNURBS = 36,
  UI_SLOT_CUBE = 37,
  UI_SLOT_GRILLE = 38,
  UI_SLOT_EXTRUDE = 39,
  UI_SLOT_FILET = 40,
  UI_SLOT_FILETSHAPE = 41,
  UI_SLOT_FILETCURVE = 42,
  UI_SLOT_RENDERSELECT = 43,
  UI_SLOT_PAINT = 44,
  UI_SLOT_PUNCH = 45,
  UI_SLOT_HIDE = 46,
  UI_SLOT_SHOW = 47,
  UI_SLOT_HIDELINE = 48,
  UI_SLOT_BYE = 49,
  UI_SLOT_THICKNESS = 50,
  UI_SLOT_CLOSESHAPE = 51,
  UI_SLOT_CUT = 52,
  UI_SLOT_WORKPLANE = 53,
  UI_SLOT_PRINT = 54,
  UI_SLOT_BOOLEAN = 55,
  UI_SLOT_BALLOON = 56,
  UI_SLOT_RENDERSETUP = 57,
  UI_SLOT_ORIENT = 59,
  UI_SLOT_SNAP = 60,
  UI_SLOT_ROTATE = 61,
  UI_SLOT_LAYON = 62,
  UI_SLOT_WELD = 63,
  UI_SLOT_DUPLICATE = 64,
  UI_SLOT_MIRROR = 65,
  UI_SLOT_UNFOLD = 66,
  UI_SLOT_SWEEP = 67,
  UI_SLOT_RULEDSURF = 68,
  UI_SLOT_HULL = 69,
  UI_SLOT_EXTRACTCURVE = 70,
  UI_SLOT_MOLD = 71,
  UI_SLOT_BEND = 72,
  UI_SLOT_DELFACET = 73,
  UI_SLOT_SCALE = 74,
  UI_SLOT_AXESCALE = 75,
  UI_SLOT_VIEW = 76,
  UI_SLOT_MEASURE = 77,
  UI_SLOT_SHAPEINFO = 78,
  UI_SLOT_MACROSAVE = 79,
  UI_SLOT_CHOOSE = 80,
  UI_SLOT_PARAMDIALOG = 81,
  UI_SLOT_PLACEPLANE = 82,
  UI_SLOT_RENAMESHAPE = 83,
  UI_SLOT_SHADER = 84,
  UI_SLOT_CAMPROPS = 85,
  UI_SLOT_LIGHTPROPS = 86,
  UI_SLOT_ABOUT = 90,
  UI_SLOT_TRAJ = 91,
  UI_SLOT_CINEMATIC = 93,
  UI_SLOT_KEYS = 94,
  UI_SLOT_CAMERA = 95,
  UI_SLOT_BULB = 96,
  UI_SLOT_SPOT = 97,
  UI_SLOT_SHADERSLIB = 98,
  UI_SLOT_RENDERNOW = 99,
  UI_SLOT_PLAYSC = 100,
  UI_SLOT_TEXPOS = 101,
  UI_SLOT_DASHBOARD = 102,
  UI_SLOT_TESSELATE = 103,
  UI_SLOT_SELECT = 104,
  UI_SLOT_MCALIBR = 105,
  UI_SLOT_MCAMERA = 106,
  UI_SLOT_MSETTINGS = 107,
};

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
