// gk_dir.cpp -- the kernel's current folder and the standard folders.
#include "geomkern/gk_dir.h"

#include <cstring>
#include <filesystem>
#include <string>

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

}  // namespace

const char* dirCurrentWD(void) { return sCurrent.c_str(); }

void dirRestoreHelpWD(void) { makeCurrent("help/"); }
void dirRestoreOrlunWD(void) { makeCurrent(""); }
void dirRestorePlugInsWD(void) { makeCurrent("plugins/"); }
void dirRestoreMacrosWD(void) { makeCurrent("macros/"); }

bool ioFileExist(const char* name) {
  if (!name || !*name) return false;
  std::string path = name[0] == '/' ? std::string(name) : sCurrent + name;
  std::error_code ec;
  const auto st = std::filesystem::status(path, ec);
  return !ec && std::filesystem::exists(st) && !std::filesystem::is_directory(st);
}
