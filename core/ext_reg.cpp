// ext_reg.cpp -- the tool registry's tables, registrations and lookups.
//
// The tables are Tcl hash tables with string keys held by the application
// record. Beside them the registry remembers, for every descriptor it made,
// which record it is and which table entry holds it, so that the extra
// fields of an import/export tool or a driver are only ever read on a record
// that has them, and a descriptor freed on its own never stays in a table.
#include "core/toolreg.h"

#include <tcl.h>

#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/above/pictures.h"
#include "core/alerts.h"
#include "core/applmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_str.h"
#include "geomkern/gk_units.h"
#include "uibase/uibase.h"

// The three layouts share their beginning; plug-ins rely on it.
constexpr size_t EXT_BASE = sizeof(ToolDescriptor);
// With tool at offset 0, the address of a whole record is also the address of its common part. The
// casts in extAsIOTool and extAsDriver depend on this, and so does extFreeDescriptor, which frees
// any kind of record through its ToolDescriptor pointer.
static_assert(offsetof(IOToolDescriptor, tool) == 0, "descriptor layout");
static_assert(offsetof(IOToolDescriptor, ext) == EXT_BASE, "descriptor layout");
static_assert(offsetof(IOToolDescriptor, type) == EXT_BASE + 12, "descriptor layout");
static_assert(offsetof(IOToolDescriptor, pad2) == EXT_BASE + 43, "descriptor layout");
static_assert(offsetof(DriverDescriptor, tool) == 0, "descriptor layout");
// A driver's ext starts one byte further on than an import/export tool's, so neither field may be
// read through the other's layout.
static_assert(offsetof(DriverDescriptor, ext) == EXT_BASE + 1, "descriptor layout");
static_assert(offsetof(DriverDescriptor, pageLeft) == EXT_BASE + 12, "descriptor layout");
static_assert(offsetof(DriverDescriptor, dpi) == EXT_BASE + 28, "descriptor layout");
static_assert(offsetof(DriverDescriptor, printColor) == EXT_BASE + 48, "descriptor layout");


namespace {

// The registry's refusals, in the LOCAL catalogue.
constexpr int32_t kMsgNotOneWord = msgId(113, MSG_CAT_LOCAL);
constexpr int32_t kMsgDriverKind = msgId(114, MSG_CAT_LOCAL);
constexpr int32_t kMsgWalking = msgId(115, MSG_CAT_LOCAL);
constexpr int32_t kMsgNameTooLong = msgId(116, MSG_CAT_LOCAL);  // the name's first 19 bytes

// As the tables share one counter, extFindToolById can search two of them in turn without two
// tools answering to the same id. Counting starts at 0, which leaves -1 to mean no tool.
int32_t gNextId = 0;  // shared by the three tables; never reset
// A count and not a flag, because a walk's function may start another walk, and the end of the
// inner one must not lift the ban on registering.
int gWalkDepth = 0;   // walks running now

struct DescriptorInfo {
  ExtRecordKind kind;
  Tcl_HashEntry* entry;  // null once the table is gone
};

// Built on the first call, so it is ready however early a tool is registered. Looking up a pointer
// compares addresses and reads nothing behind it, so null or an unknown pointer may be asked
// about.
std::unordered_map<const ToolDescriptor*, DescriptorInfo>& descriptors() {
  static std::unordered_map<const ToolDescriptor*, DescriptorInfo> known;
  return known;
}

// Counts a walk for as long as it runs, whatever way it ends.
struct WalkScope {
  WalkScope() { ++gWalkDepth; }
  ~WalkScope() { --gWalkDepth; }
};

// Without an application record these give null, which findIn, walkTable and extNewDescriptor take
// as "nothing there".
Tcl_HashTable* toolTable() { return gOrlun ? gOrlun->tools : nullptr; }
Tcl_HashTable* ioTable() { return gOrlun ? gOrlun->ioTools : nullptr; }
Tcl_HashTable* grabTable() { return gOrlun ? gOrlun->grabTools : nullptr; }

// The part of a name before its first blank.
std::string cutName(const char* name) { return std::string(name, std::strcspn(name, " ")); }

ToolDescriptor* findIn(Tcl_HashTable* table, const std::string& key) {
  if (!table) return nullptr;
  Tcl_HashEntry* entry = Tcl_FindHashEntry(table, key.c_str());
  return entry ? static_cast<ToolDescriptor*>(Tcl_GetHashValue(entry)) : nullptr;
}

// Visits entries in hash order, not in order of registration, and stops at the first one fn
// accepts. Tcl lets a search go on after its current entry is deleted, so fn may free the
// descriptor it is given, but not another one of the same table.
ToolDescriptor* walkTable(Tcl_HashTable* table, ExtWalkFn fn, void* data) {
  if (!table || !fn) return nullptr;
  WalkScope scope;
  Tcl_HashSearch search;
  for (Tcl_HashEntry* e = Tcl_FirstHashEntry(table, &search); e; e = Tcl_NextHashEntry(&search)) {
    auto* descriptor = static_cast<ToolDescriptor*>(Tcl_GetHashValue(e));
    if (fn(descriptor, data)) return descriptor;
  }
  return nullptr;
}

bool hasId(ToolDescriptor* descriptor, void* data) {
  return descriptor->id == *static_cast<const int32_t*>(data);
}

size_t recordSize(ExtRecordKind kind) {
  switch (kind) {
    case EXT_RECORD_PLAIN: return sizeof(ToolDescriptor);
    case EXT_RECORD_IO: return sizeof(IOToolDescriptor);
    case EXT_RECORD_DRIVER: return sizeof(DriverDescriptor);
  }
  // Reached by a value outside the enum; extNewDescriptor takes size 0 as a refusal.
  return 0;
}

// Refuses, with an error text, what no lookup could find and what would make
// the driver bit lie about the record.
bool acceptable(const char* name, uint32_t kind, ExtRecordKind recordKind) {
  // Lookups cut the name they are given at its first blank, so a tool registered as "my tool"
  // would be sought under "my" and not found.
  if (!name || !*name || std::strchr(name, ' ')) {
    errSetError(kMsgNotOneWord);
    return false;
  }
  // The bit and the record must agree both ways: the driver bit on a plain record is refused, and
  // so is a driver record without the bit.
  if (((kind & EXT_KIND_DRIVER) != 0) != (recordKind == EXT_RECORD_DRIVER)) {
    errSetError(kMsgDriverKind);
    return false;
  }
  // A new entry can make Tcl rebuild the table's buckets under a running search. The count does
  // not say which table is being walked, so a walk over one holds up registration in all three.
  if (gWalkDepth > 0) {
    errSetError(kMsgWalking);
    return false;
  }
  return true;
}

// A length in centimetres in the print unit, truncated to 16 bits.
int16_t printUnits(double cm) {
  double v = std::trunc(unitConvertUnitToUnit(cm, UNIT_CM, UNIT_POINT));
  // Values are held at the ends of the range before the cast, since converting an out-of-range
  // double is undefined: 40000.0 gives 32767 and -40000.0 gives -32768. The test is negated
  // because comparisons with NaN are false, so a plain "less than" would let NaN through to the
  // cast.
  if (!(v >= INT16_MIN)) return INT16_MIN;  // also NaN
  return v > INT16_MAX ? int16_t(INT16_MAX) : int16_t(v);
}

void newTable(Tcl_HashTable*& table) {
  // A table already there is kept with its tools, so extInitTables can be called again.
  if (table) return;
  table = static_cast<Tcl_HashTable*>(AllocSafe(1, sizeof(Tcl_HashTable)));
  Tcl_InitHashTable(table, TCL_STRING_KEYS);
}

void freeTable(Tcl_HashTable*& table) {
  if (!table) return;
  // The descriptors are gathered first, because the entries that lead to them go with the table.
  std::vector<ToolDescriptor*> held;
  Tcl_HashSearch search;
  for (Tcl_HashEntry* e = Tcl_FirstHashEntry(table, &search); e; e = Tcl_NextHashEntry(&search))
    held.push_back(static_cast<ToolDescriptor*>(Tcl_GetHashValue(e)));
  // Clearing the entry pointers keeps extFreeDescriptor, called below, from deleting entries of a
  // table that no longer exists.
  for (ToolDescriptor* d : held) {
    auto it = descriptors().find(d);
    if (it != descriptors().end()) it->second.entry = nullptr;
  }
  Tcl_DeleteHashTable(table);
  FreeSafe(table);
  // The parameter is a reference, so this clears the application record's own pointer, and lookups
  // find no table while the descriptors are being freed.
  table = nullptr;
  for (ToolDescriptor* d : held) extFreeDescriptor(d);
}

}  // namespace

// ---- Tables -------------------------------------------------------------

void extInitTables(void) {
  if (!gOrlun) return;
  newTable(gOrlun->tools);
  newTable(gOrlun->ioTools);
  newTable(gOrlun->grabTools);
}

void extFreeTables(void) {
  if (!gOrlun) return;
  freeTable(gOrlun->tools);
  freeTable(gOrlun->ioTools);
  freeTable(gOrlun->grabTools);
}

// Has the shape of a walk function and returns false in every case, so a walk that uses it goes on
// to the end. A pointer the registry does not know is left alone, unread.
bool extFreeDescriptor(ToolDescriptor* descriptor, void* data) {
  auto it = descriptors().find(descriptor);
  if (it == descriptors().end()) return false;
  if (it->second.entry) Tcl_DeleteHashEntry(it->second.entry);
  descriptors().erase(it);
  // Name, file and icon are freed only where the owned bits say so. Without its bit, each still
  // belongs to whoever registered the tool and must outlive the descriptor.
  if (descriptor->owned & EXT_OWN_NAME) FreeSafe(const_cast<char*>(descriptor->name));
  if (descriptor->owned & EXT_OWN_FILE) FreeSafe(const_cast<char*>(descriptor->file));
  if ((descriptor->owned & EXT_OWN_ICON) && descriptor->icon) {
    devFreeBmap(descriptor->icon);
    FreeSafe(descriptor->icon);
  }
  FreeSafe(descriptor);
  return false;
}

// ---- Registration -------------------------------------------------------

ToolDescriptor* extNewDescriptor(Tcl_HashTable* table, const char* name, ToolCallback callback,
                                 uint32_t kind, Bmap* icon, int32_t nameMsg, const char* file,
                                 ExtRecordKind recordKind) {
  size_t size = recordSize(recordKind);
  if (!table || size == 0 || !acceptable(name, kind, recordKind)) return nullptr;
  // A name already in this table is refused without an error text, and the earlier tool stays. The
  // same name may still stand in another table.
  if (Tcl_FindHashEntry(table, name)) return nullptr;
  auto* descriptor = static_cast<ToolDescriptor*>(AllocSafe(1, size));
  int isNew = 0;
  Tcl_HashEntry* entry = Tcl_CreateHashEntry(table, name, &isNew);
  Tcl_SetHashValue(entry, descriptor);
  // Must be noted before the caller goes on: extAsIOTool and extAsDriver look here, and would
  // return null for the new record otherwise.
  descriptors()[descriptor] = DescriptorInfo{recordKind, entry};
  // Taken after all the refusals, so a refused registration uses up no id.
  descriptor->id = gNextId++;
  descriptor->name = name;
  descriptor->callback = callback;
  descriptor->kind = kind;
  descriptor->icon = icon;
  descriptor->nameMsg = nameMsg;
  descriptor->file = file;
  // Nothing is owned at first; a caller that hands over memory sets the bit afterwards, as
  // extAddScriptTool does for the name.
  descriptor->owned = 0;
  return descriptor;
}

bool extAddTool(const char* name, ToolCallback callback, uint32_t kind, Bmap* icon,
                int32_t nameMsg) {
  return extNewDescriptor(toolTable(), name, callback, kind, icon, nameMsg, nullptr,
                          EXT_RECORD_PLAIN) != nullptr;
}

bool extAddScriptTool(const char* name, ToolCallback callback, uint32_t kind, Bmap* icon,
                      int32_t nameMsg, const char* file) {
  if (!name) return false;
  if (std::strlen(name) > EXT_NAME_MAX) {
    const std::string cut(name, EXT_NAME_MAX);
    errSetStrError(alrtFormat(kMsgNameTooLong, {cut.c_str()}).c_str());
    return false;
  }
  // The lowered copy is both key and name, and lookups heed case: a script registered as "MyTool"
  // is found as "mytool", not as "MyTool". On refusal the copy is freed here; on success
  // EXT_OWN_NAME leaves it to extFreeDescriptor.
  char* lower = extLowerName(name);
  ToolDescriptor* descriptor =
      extNewDescriptor(toolTable(), lower, callback, kind, icon, nameMsg, file, EXT_RECORD_PLAIN);
  if (!descriptor) {
    FreeSafe(lower);
    return false;
  }
  descriptor->owned |= EXT_OWN_NAME;
  return true;
}

bool extAddIOTool(const char* name, ToolCallback callback, uint32_t kind, Bmap* icon,
                  int32_t nameMsg, const char* ext, FourCC creator, FourCC type,
                  const char* file) {
  // A refused registration passes through as null, since extAsIOTool does not find null among the
  // known descriptors.
  IOToolDescriptor* io = extAsIOTool(
      extNewDescriptor(ioTable(), name, callback, kind, icon, nameMsg, file, EXT_RECORD_IO));
  if (!io) return false;
  strcpymax(io->ext, ext, sizeof io->ext);
  io->creator = creator;
  io->type = type;
  // These defaults hold until extLoadIOToolConfig replaces them. It skips records whose tool is
  // not registered yet, so tools must be added before the settings are loaded.
  io->ioScale = EXT_DEFAULT_IO_SCALE;
  io->axisX = EXT_AXIS_X;
  io->axisY = EXT_AXIS_Y;
  io->axisZ = EXT_AXIS_Z;
  io->smoothAngle = EXT_DEFAULT_SMOOTH_ANGLE;
  io->smoothOn = 1;
  io->cleanOn = 1;
  // Only an exact match with the first entry of gIOToolNames counts as native; if that entry is
  // null, the tool is marked as not native.
  const char* native = gIOToolNames[0];
  io->notNative = (native && std::strcmp(name, native) == 0) ? 0 : 1;
  return true;
}

bool extAddDriver(const char* name, ToolCallback callback, int32_t nameMsg, const char* file,
                  const char* ext) {
  DriverDescriptor* driver = extAsDriver(extNewDescriptor(
      toolTable(), name, callback, EXT_KIND_DRIVER, nullptr, nameMsg, file, EXT_RECORD_DRIVER));
  if (!driver) return false;
  driver->spare = 0;
  strcpymax(driver->ext, ext, sizeof driver->ext);
  // The page is 21.0 by 29.7 cm, and the print area leaves 1.2 cm on each side: 21.0 - 1.2 = 19.8
  // and 29.7 - 1.2 = 28.5.
  driver->pageLeft = printUnits(0.0);
  driver->pageTop = printUnits(0.0);
  driver->pageRight = printUnits(21.0);
  driver->pageBottom = printUnits(29.7);
  driver->printLeft = printUnits(1.2);
  driver->printTop = printUnits(1.2);
  driver->printRight = printUnits(19.8);
  driver->printBottom = printUnits(28.5);
  driver->dpi = EXT_DEFAULT_DPI;
  driver->scalePercent = EXT_DEFAULT_SCALE_PERCENT;
  driver->printCopies = EXT_DEFAULT_COPIES;
  driver->firstPage = EXT_DEFAULT_PAGE;
  driver->lastPage = EXT_DEFAULT_PAGE;
  driver->printColor = 0;
  driver->colorScale = 1;
  return true;
}

ToolDescriptor* extAddGrabTool(const char* name, ToolCallback callback, int32_t nameMsg,
                               const char* file) {
  // Grab tools have a table of their own, which extFindToolByName and extFindToolById do not
  // search; extFindGrabToolById and extFindGrabTool do.
  return extNewDescriptor(grabTable(), name, callback, EXT_KIND_GRAB, nullptr, nameMsg, file,
                          EXT_RECORD_PLAIN);
}

char* extLowerName(const char* name) {
  char* lower = dumpstr(name);
  // Changes A to Z alone, whatever the locale, and leaves other bytes as they are.
  for (char* p = lower; p && *p; ++p)
    if (*p >= 'A' && *p <= 'Z') *p = char(*p - 'A' + 'a');
  return lower;
}

// ---- Lookups ------------------------------------------------------------

char* extCutName(const char* name) {
  if (!name) return nullptr;
  size_t len = std::strcspn(name, " ");
  // One byte more than the text, for a terminator that this code relies on AllocSafe to have
  // zeroed: "abc def" copies 3 bytes into 4. The caller owns the result.
  char* cut = static_cast<char*>(AllocSafe(len + 1, 1));
  std::memcpy(cut, name, len);
  return cut;
}

ToolDescriptor* extFindToolByName(const char* name) {
  if (!name) return nullptr;
  std::string key = cutName(name);
  // A plain tool or driver hides an import/export tool of the same name; extFindIOToolByName still
  // reaches the latter.
  ToolDescriptor* descriptor = findIn(toolTable(), key);
  return descriptor ? descriptor : findIn(ioTable(), key);
}

int32_t extFindToolId(const char* name) {
  ToolDescriptor* descriptor = extFindToolByName(name);
  return descriptor ? descriptor->id : -1;
}

IOToolDescriptor* extFindIOToolByName(const char* name) {
  return name ? extAsIOTool(findIn(ioTable(), cutName(name))) : nullptr;
}

ToolDescriptor* extFindToolById(int32_t id) {
  if (id == -1) return nullptr;
  ToolDescriptor* descriptor = walkTable(toolTable(), hasId, &id);
  return descriptor ? descriptor : walkTable(ioTable(), hasId, &id);
}

ToolDescriptor* extFindGrabToolById(int32_t id) {
  return id == -1 ? nullptr : walkTable(grabTable(), hasId, &id);
}

ToolDescriptor* extFindTool(ExtWalkFn fn, void* data) {
  ToolDescriptor* descriptor = walkTable(toolTable(), fn, data);
  return descriptor ? descriptor : walkTable(ioTable(), fn, data);
}

ToolDescriptor* extFindGrabTool(ExtWalkFn fn, void* data) {
  return walkTable(grabTable(), fn, data);
}

const char* extFindRealNameById(int32_t id) {
  ToolDescriptor* descriptor = extFindToolById(id);
  if (!descriptor) return nullptr;
  // An empty string means the tool exists but has no name message, while null means there is no
  // such tool.
  return descriptor->nameMsg ? msgGetMessage(descriptor->nameMsg) : "";
}

IOToolDescriptor* extAsIOTool(ToolDescriptor* descriptor) {
  auto it = descriptors().find(descriptor);
  bool io = it != descriptors().end() && it->second.kind == EXT_RECORD_IO;
  return io ? reinterpret_cast<IOToolDescriptor*>(descriptor) : nullptr;
}

DriverDescriptor* extAsDriver(ToolDescriptor* descriptor) {
  auto it = descriptors().find(descriptor);
  // Goes by the record kind noted at registration, not by the descriptor's own kind bits, so a
  // null or already freed pointer is turned away without being read.
  bool driver = it != descriptors().end() && it->second.kind == EXT_RECORD_DRIVER;
  return driver ? reinterpret_cast<DriverDescriptor*>(descriptor) : nullptr;
}
