// appl_settings.cpp -- the settings file beside the program and the data
// folder it names, asked for by the Windows start-up and the language
// setting.
#include <cstring>

#include "core/applmgr.h"
#include "core/shell.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_path.h"

namespace {

constexpr const char kSection[] = "orlun";

bool fail(char* out, int size) {
  if (out && size > 0) out[0] = 0;
  return false;
}

// The index just past the last folder separator of a Windows path (0 when
// it has none).
size_t folderEnd(const char* path) {
  const char* a = std::strrchr(path, '\\');
  const char* b = std::strrchr(path, '/');
  const char* last = a > b ? a : b;
  return last ? size_t(last - path) + 1 : 0;
}

}  // namespace

bool applGetIniPath(char* out, int size) {
  if (!out || size <= 0) return false;
  char path[GK_PATH_MAX];
  if (!shellProgramPath(path, sizeof path)) return fail(out, size);
  int cut = 0;
  Get_extension(path, nullptr, 0, &cut);
  static const char kExt[] = ".ini";
  if (size_t(cut) + sizeof kExt > size_t(size)) return fail(out, size);
  std::memcpy(out, path, size_t(cut));
  std::memcpy(out + cut, kExt, sizeof kExt);
  return true;
}

int applGetIniString(char* out, const char* key, int size) {
  if (!out || size <= 0) return 0;
  if (!key) {
    out[0] = 0;
    return 0;
  }
  return shellGetSetting(kSection, key, "", out, size);
}

bool applGetDataPath(char* out, int size) {
  if (!out || size <= 0) return false;
  char folder[GK_PATH_MAX];
  // One byte more than a path may hold tells a value that was cut.
  const int n = applGetIniString(folder, "VARNPATH", sizeof folder);
  if (n >= int(sizeof folder) - 1) return fail(out, size);
  if (n == 0) {
    if (!shellProgramPath(folder, sizeof folder)) return fail(out, size);
    folder[folderEnd(folder)] = 0;
    if (!folder[0]) return fail(out, size);
  }
  if (!MsDOSPath2UnixPath(folder, sizeof folder)) return fail(out, size);
  size_t len = std::strlen(folder);
  const bool slash = len > 0 && folder[len - 1] == '/';
  if (len + (slash ? 1 : 2) > size_t(size)) return fail(out, size);
  std::memcpy(out, folder, len);
  if (!slash) out[len++] = '/';
  out[len] = 0;
  return true;
}
