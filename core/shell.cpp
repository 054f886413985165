// shell.cpp -- holds the shell's table and feeds the kernel hooks from it.
#include "core/shell.h"

#include <cstring>

#include "geomkern/gk_clock.h"
#include "geomkern/gk_path.h"

namespace {

ShellOps gShell = {};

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

void shellInstall(const ShellOps* ops) {
  gShell = ops ? *ops : ShellOps{};
  gkSetClock(gShell.clock ? shellClock : nullptr);
  devSetAbortPoll(gShell.events.interruptRequested ? shellAbortPoll : nullptr);
  if (gShell.toUnixPath && gShell.toDosPath)
    gkSetPathHook(shellToUnix, shellToDos);
  else
    gkSetPathHook(nullptr, nullptr);
}

const ShellOps* shellOps(void) { return &gShell; }

int shellMessageBox(const char* text, const char* caption, unsigned flags) {
  if (!gShell.box.show) return (flags & SHELL_MB_YESNO) ? SHELL_IDNO : SHELL_IDOK;
  return gShell.box.show(text ? text : "", caption ? caption : "", flags);
}

int shellGetSetting(const char* section, const char* key, const char* deflt,
                    char* out, int outSize) {
  if (!out || outSize <= 0) return 0;
  if (gShell.settings.getString)
    return gShell.settings.getString(section, key, deflt ? deflt : "", out, outSize);
  const char* d = deflt ? deflt : "";
  size_t n = std::strlen(d);
  if (n >= size_t(outSize)) n = size_t(outSize) - 1;
  std::memcpy(out, d, n);
  out[n] = 0;
  return int(n);
}

bool shellSetSetting(const char* section, const char* key, const char* value) {
  return gShell.settings.setString && gShell.settings.setString(section, key, value);
}

void shellFatalError(const char* text) {
  if (gShell.fatalError) gShell.fatalError(text ? text : "");
  else shellMessageBox(text, "Error", SHELL_MB_OK | SHELL_MB_ICONERROR);
}

bool shellProgramPath(char* out, int outSize) {
  if (!out || outSize <= 0) return false;
  out[0] = 0;
  if (!gShell.programPath || !gShell.programPath(out, outSize)) {
    out[0] = 0;
    return false;
  }
  return true;
}
