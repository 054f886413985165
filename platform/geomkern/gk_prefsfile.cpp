// gk_prefsfile.cpp -- whole-file reads and atomic writes of the settings
// files of the preferences folder.
#include "geomkern/gk_prefsfile.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"

namespace {

// The file's full path in the preferences folder; false for names that are
// empty, carry a folder, or make too long a path, and while the data folder
// is unset.
bool prefsPath(const char* name, std::string& path) {
  if (!name || !*name || std::strpbrk(name, "/\\")) return false;
  const void* end = std::memchr(VARNPATH, 0, sizeof VARNPATH);
  size_t folderLen = end ? size_t(static_cast<const char*>(end) - VARNPATH) : 0;
  if (folderLen == 0) return false;
  path.assign(VARNPATH, folderLen);
  if (path.back() != '/') path += '/';
  path += name;
  return path.size() < size_t(GK_PATH_MAX);
}

// Reads the whole file into bytes; false when it cannot be read or is
// longer than maxSize.
bool readWhole(const std::string& path, size_t maxSize, std::vector<unsigned char>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bytes.clear();
  unsigned char chunk[4096];
  size_t n;
  bool ok = true;
  while (ok && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    ok = bytes.size() + n <= maxSize;
    if (ok) bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ok = ok && !std::ferror(f);
  std::fclose(f);
  return ok;
}

void* heapCopy(const std::vector<unsigned char>& bytes) {
  void* block = AllocSafe(bytes.size(), 1);
  std::memcpy(block, bytes.data(), bytes.size());
  return block;
}

// The file's bytes when they are a count followed by records whose size is
// recordSize, or any one size when recordSize is 0.
bool readRecords(const char* name, size_t recordSize, std::vector<unsigned char>& bytes,
                 int32_t& count) {
  std::string path;
  if (!prefsPath(name, path) || !readWhole(path, GK_PREFS_FILE_MAX, bytes)) return false;
  if (bytes.size() < 4) return false;
  std::memcpy(&count, bytes.data(), 4);
  size_t rest = bytes.size() - 4;
  if (count < 0) return false;
  if (count == 0) return rest == 0;
  if (recordSize) return rest / size_t(count) == recordSize && rest % size_t(count) == 0;
  return rest >= size_t(count) && rest % size_t(count) == 0;
}

}  // namespace

bool ioGetPrefsFile(const char* name, size_t size, void* buffer, GkPrefsDefaults defaults) {
  if (!buffer) return false;
  std::string path;
  std::vector<unsigned char> bytes;
  if (size > 0 && prefsPath(name, path) && readWhole(path, size, bytes) && bytes.size() == size) {
    std::memcpy(buffer, bytes.data(), size);
    return true;
  }
  if (defaults) {
    std::memset(buffer, 0, size);
    defaults(buffer);
  }
  return false;
}

bool ioSavePrefsFile(const char* name, size_t size, const void* data) {
  std::string path;
  if (!data || size == 0 || size > GK_PREFS_FILE_MAX || !prefsPath(name, path)) return false;
  std::string tmp = path + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(data, 1, size, f) == size;
  ok = (std::fflush(f) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(tmp.c_str());
  return ok;
}

void* ioLoadPrefsFile(const char* name) {
  std::vector<unsigned char> bytes;
  int32_t count = 0;
  return readRecords(name, 0, bytes, count) ? heapCopy(bytes) : nullptr;
}

void* ioLoadPrefsRecords(const char* name, size_t recordSize, int32_t* count) {
  std::vector<unsigned char> bytes;
  int32_t n = 0;
  bool ok = recordSize > 0 && readRecords(name, recordSize, bytes, n);
  if (count) *count = ok ? n : 0;
  return ok ? heapCopy(bytes) : nullptr;
}
