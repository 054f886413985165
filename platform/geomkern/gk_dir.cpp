// gk_dir.cpp -- the kernel's current folder and the standard folders.
#include "geomkern/gk_dir.h"

#include <cstring>
#include <filesystem>
#include <string>

#include <vector>

#include "geomkern/gk_globals.h"

namespace {

std::string sCurrent;

// The data folder followed by sub (which ends in "/" or is empty); "" when
// VARNPATH is empty, so that no folder is invented relative to nowhere.
void makeCurrent(const char* sub) {
  const size_t n = strnlen(VARNPATH, sizeof VARNPATH);
  if (n == 0) {
    sCurrent.clear();
    return;
  }
  sCurrent.assign(VARNPATH, n);
  if (sCurrent.back() != '/') sCurrent += '/';
  sCurrent += sub;
}

// The path of the data folder followed by sub, made current when it names
// a folder; false, nothing changed, otherwise.
bool makeCurrentIfThere(const char* sub) {
  if (strnlen(VARNPATH, sizeof VARNPATH) == 0) return false;
  const std::string saved = sCurrent;
  makeCurrent(sub);
  std::error_code ec;
  if (std::filesystem::is_directory(sCurrent, ec)) return true;
  sCurrent = saved;
  return false;
}

// The folder the preferences name for catalogues and file dialogs made
// current (with a final "/"); false, nothing changed, when there is none or
// it is not a folder.
bool makePrefsFolderCurrent(void) {
  if (!gPrefsPtr) return false;
  const char* field = reinterpret_cast<const char*>(gPrefsPtr) + GK_PREFS_FOLDER_OFFSET;
  std::string folder(field, strnlen(field, GK_PREFS_FOLDER_SIZE));
  if (folder.empty()) return false;
  if (folder[0] != '/') {
    // A relative folder is taken in the data folder, never the process's.
    const size_t n = strnlen(VARNPATH, sizeof VARNPATH);
    if (n == 0) return false;
    std::string data(VARNPATH, n);
    if (data.back() != '/') data += '/';
    folder = data + folder;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return false;
  if (folder.back() != '/') folder += '/';
  sCurrent = folder;
  return true;
}

std::vector<std::string> sTemporaries;

}  // namespace

const char* dirCurrentWD(void) { return sCurrent.c_str(); }

void dirRestoreHelpWD(void) { makeCurrent("help/"); }
void dirRestoreOrlunWD(void) { makeCurrent(""); }
void dirRestorePlugInsWD(void) { makeCurrent("plugins/"); }
void dirRestoreMacrosWD(void) { makeCurrent("macros/"); }

bool dirRestoreRsrcWD(void) { return makeCurrentIfThere(""); }
bool dirRestoreTutorialWD(void) { return makeCurrentIfThere("help/"); }
bool dirRestoreCatalogWD(void) { return makePrefsFolderCurrent(); }
bool dirRestoreCurrentWD(void) { return makePrefsFolderCurrent(); }

bool ioFileExist(const char* name) {
  if (!name || !*name) return false;
  std::string path = name[0] == '/' ? std::string(name) : sCurrent + name;
  std::error_code ec;
  const auto st = std::filesystem::status(path, ec);
  return !ec && std::filesystem::exists(st) && !std::filesystem::is_directory(st);
}

void tmpRegister(const char* path) {
  if (!path || !*path) return;
  std::string full = path[0] == '/' ? std::string(path) : sCurrent + path;
  for (const std::string& t : sTemporaries)
    if (t == full) return;
  sTemporaries.push_back(std::move(full));
}

void tmpFlush(void) {
  for (const std::string& t : sTemporaries) {
    std::error_code ec;
    std::filesystem::remove(t, ec);
  }
  sTemporaries.clear();
}
