// shell.cpp -- holds the shell's table, checks it is complete and feeds the
// kernel hooks from it.
#include "core/shell.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "geomkern/gk_clock.h"
#include "geomkern/gk_path.h"

namespace {

// Keeps one private copy of the shell's function table and sends the core's calls through it.
// shellInstall checks a table before copying it here, then registers the kernel hooks, which read
// this copy at each call. Until then every member is null, so a short form that forwards would
// call through a null pointer.
ShellOps gShell = {};

// The common type in which shellCheckTable reads members of differing signatures; such a pointer
// is only tested for null, never called.
typedef void (*AnyFunction)(void);

// The members in their order in ShellOps, for the message of a table that
// leaves one unset.
const char* const kShellMembers[] = {
    "events.pollOne",       "events.flush",         "events.interruptRequested",
    "events.interruptPending", "events.waitInput",  "events.trackDrag",     "box.show",
    "settings.getString",   "settings.setString",   "views.create",
    "views.close",          "views.activate",       "views.getDC",
    "views.setStripText",   "views.setName",        "views.stripArea",      "views.setStripPictures",
    "palettes.create",
    "palettes.invalidate",  "palettes.cellSize",    "palettes.kindsOfPort",
    "palettes.portOfKinds", "widgets.pointerAt",    "widgets.drawPicture",  "widgets.drawHighlight",
    "widgets.eraseHighlight", "widgets.addTooltip", "widgets.removeTooltip",
    "help.create",          "help.place",           "help.destroy",
    "help.setTitle",        "help.invalidate",      "help.pointerOn",
    "files.chooseFolder",   "files.openFile",       "files.saveFile",       "chooseColor",
    "openWith",
    "showSystemCursor",     "clock",                "toUnixPath",           "toDosPath",
    "fatalError",           "programPath",          "openSplash",
    "closeSplash",          "shutdown",             "exitProcess",
};
constexpr int kShellMemberCount = int(sizeof kShellMembers / sizeof kShellMembers[0]);
// Sizes are all this compares: a member added without a name stops the build, but two names
// swapped do not, so their order must be kept by hand.
static_assert(sizeof(ShellOps) == kShellMemberCount * sizeof(AnyFunction),
              "every member of ShellOps is a function named in kShellMembers");

// The kernel hooks must be plain functions; they forward to the table so a
// later shellInstall takes effect at once.
int32_t shellClock(void) { return gShell.clock(); }
bool shellAbortPoll(void) { return gShell.events.interruptRequested(); }
bool shellToUnix(const char* dos, char* out, int outSize) {
  return gShell.toUnixPath(dos, out, outSize);
}
bool shellToDos(const char* unixPath, char* out, int outSize) {
  return gShell.toDosPath(unixPath, out, outSize);
}

}  // namespace

// Writes to the standard error stream because no message box can be relied on before a table is
// installed. The flush comes first since abort need not write out buffered text.
void shellMissingMember(const char* table, const char* member) {
  std::fprintf(stderr, "Orlun cannot start: %s leaves %s unset.\n", table, member);
  std::fflush(stderr);
  std::abort();
}

// count must match both the pointers in members and the entries in names.
void shellCheckTable(const char* table, const void* members, int count,
                     const char* const* names) {
  const auto* bytes = static_cast<const unsigned char*>(members);
  for (int i = 0; i < count; ++i) {
    AnyFunction f;
    // Copying the bytes avoids treating the struct as an array. With 8-byte pointers, i = 2 reads
    // bytes 16 to 23, which names[2] calls events.interruptRequested.
    std::memcpy(&f, bytes + size_t(i) * sizeof f, sizeof f);
    if (!f) shellMissingMember(table, names[i]);
  }
}

// Checking precedes copying, so an incomplete table never replaces an installed one. The hooks
// come last because they read gShell. The caller's table may go away afterwards.
void shellInstall(const ShellOps* ops) {
  if (!ops) shellMissingMember("the shell table (ShellOps)", "every member");
  shellCheckTable("the shell table (ShellOps)", ops, kShellMemberCount, kShellMembers);
  gShell = *ops;
  gkSetClock(shellClock);
  devSetAbortPoll(shellAbortPoll);
  gkSetPathHook(shellToUnix, shellToDos);
}

// The address stays the same across installs, so a kept pointer sees the members of a later table.
const ShellOps* shellOps(void) { return &gShell; }

int shellMessageBox(const char* text, const char* caption, unsigned flags) {
  return gShell.box.show(text ? text : "", caption ? caption : "", flags);
}

int shellGetSetting(const char* section, const char* key, const char* deflt,
                    char* out, int outSize) {
  // Without room for even the terminator, nothing is written and the length is 0.
  if (!out || outSize <= 0) return 0;
  return gShell.settings.getString(section, key, deflt ? deflt : "", out, outSize);
}

bool shellSetSetting(const char* section, const char* key, const char* value) {
  return gShell.settings.setString(section, key, value);
}

void shellFatalError(const char* text) { gShell.fatalError(text ? text : ""); }

bool shellProgramPath(char* out, int outSize) {
  if (!out || outSize <= 0) return false;
  // Emptied before the call and again on failure, so a partly written path never reaches the
  // caller.
  out[0] = 0;
  if (!gShell.programPath(out, outSize)) {
    out[0] = 0;
    return false;
  }
  return true;
}

char* shellChooseFolder(const char* initial, bool allowUrl) {
  return gShell.files.chooseFolder(initial, allowUrl);
}

namespace {

// A filter count the dialogs can take: none without a count or lists.
void checkFilters(int32_t* filter, const char* const* exts, const char* const* names) {
  // Changes the caller's own count: 3 filters with null names become 0, as does -1.
  if (filter && (*filter < 0 || !exts || !names)) *filter = 0;
}

}  // namespace

char* shellOpenFile(const char* initial, int32_t* filter, const char* const* exts,
                    const char* const* names, const uint32_t* creators, const uint32_t* types,
                    bool allowUrl) {
  // Gives the dialog a valid count of 0 when the caller passed none; the chosen number stored
  // there is dropped.
  int32_t none = 0;
  if (!filter) filter = &none;
  checkFilters(filter, exts, names);
  return gShell.files.openFile(initial, filter, exts, names, creators, types, allowUrl);
}

char* shellSaveFile(const char* initial, const char* defaultName, int32_t* filter,
                    const char* const* exts, const char* const* names) {
  int32_t none = 0;
  if (!filter) filter = &none;
  checkFilters(filter, exts, names);
  return gShell.files.saveFile(initial, defaultName, filter, exts, names);
}

void shellShowSystemCursor(bool shown) { gShell.showSystemCursor(shown); }

void shellTrackDrag(void (*function)(void* data, int32_t x, int32_t y, int moving), void* data) {
  // With a null function no tracking starts and the call returns at once.
  if (function) gShell.events.trackDrag(function, data);
}

bool shellChooseColor(uint8_t rgb[3], uint32_t custom[16]) {
  // A null array answers false before the dialog opens.
  return rgb && custom && gShell.chooseColor(rgb, custom);
}

bool shellOpenWith(const char* program, const char* path) {
  return program && path && gShell.openWith(program, path);
}
