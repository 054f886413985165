// tempfolder.cpp -- the temporary data folder of the settings-file tests.
#include "support/tempfolder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "geomkern/gk_globals.h"

namespace fs = std::filesystem;

// Lends the global VARNPATH to a fresh folder and gives it back later. Opening closes an earlier
// folder first, so savedVarnpath holds the value from outside and not this object's own folder.
// Closing acts only while dir is set, so a second close does nothing.
bool TempDataFolder::openDataFolder(const char* tag) {
  closeDataFolder();
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) return false;
  std::string pattern = (base / ("orlun-" + std::string(tag ? tag : "test") + "-XXXXXX")).string();
  // Room for the '/' VARNPATH ends with and its terminator.
  if (pattern.size() + 2 > sizeof VARNPATH) return false;
  // mkdtemp writes the chosen letters over the X's in place, so it needs a writable, terminated
  // copy of the pattern.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) return false;
  dir = name.data();
  savedVarnpath.assign(VARNPATH, strnlen(VARNPATH, sizeof VARNPATH));
  std::snprintf(VARNPATH, sizeof VARNPATH, "%s/", dir.string().c_str());
  return true;
}

void TempDataFolder::closeDataFolder() {
  if (dir.empty()) return;
  std::snprintf(VARNPATH, sizeof VARNPATH, "%s", savedVarnpath.c_str());
  std::error_code ec;
  fs::remove_all(dir, ec);
  dir.clear();
  savedVarnpath.clear();
}

void TempDataFolder::write(const std::string& name, const void* bytes, size_t size) const {
  std::ofstream(dir / name, std::ios::binary)
      .write(static_cast<const char*>(bytes), std::streamsize(size));
}
