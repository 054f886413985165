// appl_settings.cpp -- the settings file beside the program and the data
// folder it names, asked for by the Windows start-up and the language
// setting.
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/alerts.h"
#include "core/applmgr.h"
#include "core/shell.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_path.h"

namespace {

constexpr const char kSection[] = "orlun";
// LOCAL: the folder named and missing, then the folder used.
constexpr int32_t kMissingFolderText = msgId(106, MSG_CAT_LOCAL);

// The data folder the settings file names but that does not exist, without
// its final '/' (empty: none), and the folder used in its place.
std::string sMissingFolder;
std::string sUsedFolder;

bool fail(char* out, int size) {
  if (out && size > 0) out[0] = 0;
  return false;
}

// fail, with no note to show.
bool failForgetting(char* out, int size) {
  sMissingFolder.clear();
  return fail(out, size);
}

// The index just past the last folder separator of a Windows path (0 when
// it has none).
size_t folderEnd(const char* path) {
  const char* a = std::strrchr(path, '\\');
  const char* b = std::strrchr(path, '/');
  const char* last = a > b ? a : b;
  return last ? size_t(last - path) + 1 : 0;
}

// The folder in Windows or Unix form, converted to the program's form with
// its final '/', into out; false when it cannot be converted or does not
// fit. folder is converted in place.
bool unixFolder(char* folder, char* out, int size) {
  if (!MsDOSPath2UnixPath(folder, GK_PATH_MAX)) return false;
  size_t len = std::strlen(folder);
  const bool slash = len > 0 && folder[len - 1] == '/';
  if (len + (slash ? 1 : 2) > size_t(size)) return false;
  std::memcpy(out, folder, len);
  if (!slash) out[len++] = '/';
  out[len] = 0;
  return true;
}

// Only a folder known not to exist counts: one that cannot be looked at is
// kept, and the preferences then say that it cannot be read.
// (The final '/' is left out: with it, a plain file would look missing.)
bool folderIsMissing(const char* folder) {
  std::string path(folder);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  std::error_code ec;
  return std::filesystem::status(path, ec).type() == std::filesystem::file_type::not_found;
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
  sMissingFolder.clear();
  if (!out || size <= 0) return false;
  char folder[GK_PATH_MAX];
  // One byte more than a path may hold tells a value that was cut.
  const int n = applGetIniString(folder, "VARNPATH", sizeof folder);
  if (n >= int(sizeof folder) - 1) return fail(out, size);
  if (n > 0) {
    if (!unixFolder(folder, out, size)) return fail(out, size);
    if (!folderIsMissing(out)) return true;
    // A folder that was moved or never made: the program's own is used, and
    // the user is told once the messages can be shown.
    sMissingFolder.assign(out, std::strlen(out) - 1);
  }
  // Without the program's folder no folder is used instead: nothing to say.
  if (!shellProgramPath(folder, sizeof folder)) return failForgetting(out, size);
  folder[folderEnd(folder)] = 0;
  if (!folder[0] || !unixFolder(folder, out, size)) return failForgetting(out, size);
  if (!sMissingFolder.empty()) sUsedFolder.assign(out, std::strlen(out) - 1);
  return true;
}

void applShowDataFolderNote(void) {
  if (sMissingFolder.empty()) return;
  const std::string text =
      alrtFormat(kMissingFolderText, {sMissingFolder.c_str(), sUsedFolder.c_str()});
  sMissingFolder.clear();
  alrtNote(text.c_str());
}
