// toolreg.h -- the tool registry: one descriptor per tool, built-in or
// brought by a plug-in, found by name or by id.
//
// Three tables keyed by tool name live in the application record: ordinary
// tools (which include preference panels and print drivers), import and
// export tools, and grab plug-ins. One id counter, started at 0 with the
// program, numbers the descriptors of all three; -1 means "no tool"
// everywhere. Nothing is removed while the program runs, so descriptor
// pointers stay valid until extFreeTables at quit.
//
// The registry also keeps the user's settings of import/export tools and
// print drivers in the preference files "iotool.30" and "drivtool.30".
//
// Plug-ins read descriptors through the lookups, so the order and widths of
// the fields below, the padding shown and the common beginning of the three
// layouts are part of the plug-in interface.
#ifndef CORE_TOOLREG_H
#define CORE_TOOLREG_H

#include <cstddef>
#include <cstdint>

#include "core/ctxtmgr.h"  // ToolCallback

struct Bmap;
struct Tcl_HashTable;

// Kind bits of a descriptor.
enum : uint32_t {
  EXT_KIND_NO_POOL = 0x0001,   // the context gets no memory pool (root tool)
  EXT_KIND_PREFS = 0x0002,     // preference panel
  EXT_KIND_IMPORT = 0x0008,
  EXT_KIND_EXPORT = 0x0010,
  EXT_KIND_RAW_KEYS = 0x0020,  // key presses reach the tool as 'KEYD'
  EXT_KIND_SUBTOOL = 0x0080,   // kept out of every menu
  EXT_KIND_DRIVER = 0x0100,    // print driver: a DriverDescriptor
  EXT_KIND_PALETTE = 0x0200,   // built-in tool of the palettes and menus
  EXT_KIND_GRAB = 0x4000,      // grab plug-in
};

// ToolDescriptor.owned: what the descriptor frees with itself.
enum : uint32_t {
  EXT_OWN_NAME = 1,
  EXT_OWN_FILE = 2,
  EXT_OWN_ICON = 4,  // the picture's pixels (devFreeBmap), then the record
};

// Axis codes of IOToolDescriptor.axisX/Y/Z: the axis whose coordinate
// becomes that coordinate when shapes are exchanged with the tool's files.
enum {
  EXT_AXIS_X = 0,
  EXT_AXIS_NOT_X = 1,
  EXT_AXIS_Y = 2,
  EXT_AXIS_NOT_Y = 3,
  EXT_AXIS_Z = 4,
  EXT_AXIS_NOT_Z = 5,
};

// Longest name that a script tool, or a settings record, can hold (bytes,
// without the terminating zero).
constexpr size_t EXT_NAME_MAX = 19;

// Longest extension of an import/export tool or a driver, dot included.
constexpr size_t EXT_EXT_MAX = 9;

// The settings a new import/export tool or driver starts with; a setting
// that loading would refuse is saved as its default.
constexpr float EXT_DEFAULT_IO_SCALE = 1.0f;
constexpr float EXT_DEFAULT_SMOOTH_ANGLE = 0.5235988f;  // 30 degrees, in radians
constexpr float EXT_DEFAULT_DPI = 72.0f;
constexpr float EXT_DEFAULT_SCALE_PERCENT = 100.0f;
constexpr int32_t EXT_DEFAULT_COPIES = 1;
constexpr int32_t EXT_DEFAULT_PAGE = 1;  // first and last page

// One tool. All fields zero unless set.
struct ToolDescriptor {
  int32_t id;
  const char* name;       // the table key; owned when owned & EXT_OWN_NAME
  ToolCallback callback;
  uint32_t kind;          // EXT_KIND_ bits
  Bmap* icon;             // an icon-table or cursor picture, or an owned one
  int32_t nameMsg;        // caption message id, 0 for none
  const char* file;       // a plug-in's library or script file, or null
  void* module;           // the plug-in library while it is loaded (HMODULE)
  uint32_t owned;         // EXT_OWN_ bits
};

// An import or export tool (the import/export table).
struct IOToolDescriptor {
  ToolDescriptor tool;
  char ext[10];           // ".x": the extension with its dot, terminated
  char pad1[2];
  FourCC type;            // file type code
  FourCC creator;         // creator code
  float ioScale;          // 1.0
  int32_t axisX;          // EXT_AXIS_X
  int32_t axisY;          // EXT_AXIS_Y
  int32_t axisZ;          // EXT_AXIS_Z
  float smoothAngle;      // radians, 30 degrees
  uint8_t smoothOn;       // 1
  uint8_t cleanOn;        // 1
  uint8_t notNative;      // 0 only for the native scene file tool
  uint8_t pad2;
};

// A print driver (the tool table, kind EXT_KIND_DRIVER). Lengths are in the
// print unit (unit code 6).
struct DriverDescriptor {
  ToolDescriptor tool;
  uint8_t spare;
  char ext[10];           // extension of the files it writes, "" when none
  uint8_t pad1;
  int16_t pageLeft, pageTop, pageRight, pageBottom;      // an A4 sheet
  int16_t printLeft, printTop, printRight, printBottom;  // 1.2 cm margins
  float dpi;              // 72
  float scalePercent;     // 100
  int32_t printCopies;    // 1
  int32_t firstPage;      // 1
  int32_t lastPage;       // 1
  uint8_t printColor;     // 0
  uint8_t colorScale;     // 1
  uint8_t pad2[2];
};

// The record kind extNewDescriptor makes.
enum ExtRecordKind {
  EXT_RECORD_PLAIN = 0,   // ToolDescriptor
  EXT_RECORD_IO = 1,      // IOToolDescriptor
  EXT_RECORD_DRIVER = 2,  // DriverDescriptor
};

// A walk function: true stops the walk.
typedef bool (*ExtWalkFn)(ToolDescriptor* descriptor, void* data);

// ---- Tables -------------------------------------------------------------

// Creates the three empty tables in gOrlun (tools, ioTools, grabTools). A
// table that already exists is kept as it is. The id counter is not reset.
void extInitTables(void);

// Frees every descriptor of the three tables, then the tables; the
// application record's fields become null.
void extFreeTables(void);

// Frees the owned parts of a descriptor made by the registry (blocks of
// AllocSafe: the name, the file, the icon record), takes it out of its
// table, then frees the descriptor; anything else is left alone. Returns false, so it serves as a
// walk function that never stops.
bool extFreeDescriptor(ToolDescriptor* descriptor, void* data = nullptr);

// ---- Registration -------------------------------------------------------
//
// A name is registered once per table: a second registration is refused and
// the first stays; the caller still owns what it passed. Names are exact
// bytes (case counts). Empty names and names with a blank are refused (no
// lookup could find them), and so is kind EXT_KIND_DRIVER on any record but
// a DriverDescriptor. Nothing may be registered while a walk runs.

// Adds an entry for name to table and a zeroed record of that kind: id from
// the counter, name and file as the pointers given (not owned), owned 0.
// Null when refused (nothing changes then).
ToolDescriptor* extNewDescriptor(Tcl_HashTable* table, const char* name, ToolCallback callback,
                                 uint32_t kind, Bmap* icon, int32_t nameMsg, const char* file,
                                 ExtRecordKind recordKind);

// A built-in tool in the tool table; name and icon are not owned (UIBASE's
// name strings, icon and cursor table entries). True when registered.
bool extAddTool(const char* name, ToolCallback callback, uint32_t kind, Bmap* icon,
                int32_t nameMsg);

// A script tool in the tool table under its name with the ASCII capitals
// made small (other bytes kept); the descriptor owns that copy. A name of
// more than EXT_NAME_MAX bytes is refused with an error text. True when
// registered.
bool extAddScriptTool(const char* name, ToolCallback callback, uint32_t kind, Bmap* icon,
                      int32_t nameMsg, const char* file);

// An import/export tool (kind 8, 16 or 24) in the import/export table with
// the default settings; ext (null: none) keeps at most EXT_EXT_MAX bytes.
// True when registered.
bool extAddIOTool(const char* name, ToolCallback callback, uint32_t kind, Bmap* icon,
                  int32_t nameMsg, const char* ext, FourCC creator, FourCC type,
                  const char* file);

// A print driver (kind EXT_KIND_DRIVER, no icon) in the tool table with the
// A4 defaults. True when registered.
bool extAddDriver(const char* name, ToolCallback callback, int32_t nameMsg, const char* file,
                  const char* ext);

// A grab plug-in (kind EXT_KIND_GRAB) in the grab table; the descriptor or
// null.
ToolDescriptor* extAddGrabTool(const char* name, ToolCallback callback, int32_t nameMsg,
                               const char* file);

// The same text in lower case as script tools are registered (ASCII letters
// only). A new heap text (FreeSafe), null for null.
char* extLowerName(const char* name);

// ---- Lookups ------------------------------------------------------------
//
// Names may carry options after a blank: only the part before the first
// blank is looked up. The tool table is searched before the import/export
// table.

// A new heap copy (FreeSafe) of name ending before its first blank; null for
// null.
char* extCutName(const char* name);

// The id of the named tool, or -1.
int32_t extFindToolId(const char* name);

// The named tool's descriptor, or null.
ToolDescriptor* extFindToolByName(const char* name);

// The descriptor of that id, or null (at once for -1).
ToolDescriptor* extFindToolById(int32_t id);

// The grab descriptor of that id, or null.
ToolDescriptor* extFindGrabToolById(int32_t id);

// Calls fn on every descriptor of the tool table, then of the import/export
// table, and stops at the first that answers true: that descriptor, or null.
ToolDescriptor* extFindTool(ExtWalkFn fn, void* data);

// The same over the grab table.
ToolDescriptor* extFindGrabTool(ExtWalkFn fn, void* data);

// The caption of that tool in the current language ("" without one), or null
// when no tool has that id.
const char* extFindRealNameById(int32_t id);

// The import/export tool of that name, looked up in the import/export table
// only (a tool of the same name in the tool table does not hide it), or null.
IOToolDescriptor* extFindIOToolByName(const char* name);

// The descriptor as the import/export or driver record it is, or null when
// it is not one (read the extra fields only through these).
IOToolDescriptor* extAsIOTool(ToolDescriptor* descriptor);
DriverDescriptor* extAsDriver(ToolDescriptor* descriptor);

// ---- Settings -----------------------------------------------------------

// Sets these settings of the named import/export tool. Null (nothing set)
// when the import/export table has no such tool or an axis code is not one
// of EXT_AXIS_; the descriptor otherwise.
IOToolDescriptor* extSetIOToolConfig(const char* name, float scale, int32_t axisX, int32_t axisY,
                                     int32_t axisZ, uint8_t smooth, uint8_t clean);

// Stores the settings of the named import/export tool (respectively print
// driver) in "iotool.30" ("drivtool.30"): its record is rewritten in place,
// or added at the end, and any other record that loading would apply to the
// same tool (its name again, or with options after a blank) goes. The other
// records are kept; a damaged file is replaced. Only what loading accepts is written: a setting it would refuse
// (a scale, dpi or percentage not above 0, an axis code, an angle that is not
// a number, copies or pages below 1), of the tool or of another record, is
// written as its default (EXT_DEFAULT_...), and a record whose name or
// extension has no end is left out. False when there is no such tool, its
// name is too long for a record (error text set) or the file could not be
// written (error text set).
bool extSaveIOToolConfig(const char* name);
bool extSaveDriverConfig(const char* name);

// Applies "iotool.30" ("drivtool.30") to the registered import/export tools
// (print drivers), in file order; records of other names are skipped. A
// missing file changes nothing and answers true. A damaged file (wrong size,
// a name or extension not terminated, an axis code, scale, angle, dpi or
// percentage out of range) changes nothing, sets an error text saying so and
// answers false.
bool extLoadIOToolConfig(void);
bool extLoadDriverConfig(void);

// ---- Settings files -----------------------------------------------------
//
// Each file is a 32-bit count and then count records, in the machine's byte
// order.

struct IOToolFileRecord {
  char name[20];          // terminated within 20 bytes
  char ext[10];           // terminated within 10 bytes
  char pad1[2];
  float ioScale;
  int32_t axisX, axisY, axisZ;
  float smoothAngle;
  uint8_t smoothOn;
  uint8_t cleanOn;
  char pad2[2];
};

struct DriverFileRecord {
  char name[20];          // terminated within 20 bytes
  int16_t pageLeft, pageTop, pageRight, pageBottom;
  int16_t printLeft, printTop, printRight, printBottom;
  float dpi;
  float scalePercent;
  int32_t printCopies;
  int32_t firstPage;
  int32_t lastPage;
  uint8_t printColor;
  uint8_t colorScale;
  char pad[2];
};

static_assert(sizeof(IOToolFileRecord) == 56, "iotool.30 record");
static_assert(offsetof(IOToolFileRecord, ioScale) == 32, "iotool.30 record");
static_assert(offsetof(IOToolFileRecord, smoothOn) == 52, "iotool.30 record");
static_assert(sizeof(DriverFileRecord) == 60, "drivtool.30 record");
static_assert(offsetof(DriverFileRecord, printLeft) == 28, "drivtool.30 record");
static_assert(offsetof(DriverFileRecord, dpi) == 36, "drivtool.30 record");
static_assert(offsetof(DriverFileRecord, printColor) == 56, "drivtool.30 record");

#endif
