// gk_path.cpp -- path conversion through the shell's hook, and extensions.
#include "geomkern/gk_path.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "geomkern/gk_str.h"

namespace {

GkPathConvert gToUnix = gkDefaultToUnix;
GkPathConvert gToDos = gkDefaultToDos;

bool fail(char* out, int outSize) {
  if (out && outSize > 0) out[0] = 0;
  return false;
}

bool copyOut(const std::string& s, char* out, int outSize) {
  if (!out || outSize <= 0) return false;
  if (s.size() >= size_t(outSize)) return fail(out, outSize);
  std::memcpy(out, s.c_str(), s.size() + 1);
  return true;
}

bool isDriveZ(const std::string& s) {
  return s.size() >= 2 && (s[0] == 'Z' || s[0] == 'z') && s[1] == ':' &&
         (s.size() == 2 || s[2] == '\\' || s[2] == '/');
}

bool hasDrive(const char* p) {
  return std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
}

// Runs a conversion into a scratch buffer so that in and out may overlap and
// a failed conversion leaves out untouched. The scratch is one byte larger
// than out, so a hook that cuts a long result instead of failing is caught.
bool convert(GkPathConvert fn, const char* in, char* out, int outSize) {
  std::vector<char> tmp(size_t(outSize) + 1, 0);
  if (!fn(in, tmp.data(), outSize + 1)) return false;
  tmp[size_t(outSize)] = 0;
  size_t n = std::strlen(tmp.data());
  if (n >= size_t(outSize)) return false;
  std::memmove(out, tmp.data(), n + 1);
  return true;
}

struct ExtType {
  const char* ext;
  int type;
};
const ExtType kExtTypes[] = {
    {".x", GK_FILETYPE_SCENE},   {".xsh", GK_FILETYPE_MATERIAL}, {".tcl", GK_FILETYPE_SCRIPT},
    {".hlp", GK_FILETYPE_SCRIPT}, {".dll", GK_FILETYPE_LIBRARY},
};


int extType(const char* ext) {
  for (const ExtType& e : kExtTypes)
    if (gkSameTextNoCase(ext, e.ext)) return e.type;
  return GK_FILETYPE_OTHER;
}

}  // namespace

void gkSetPathHook(bool (*toUnix)(const char*, char*, int), bool (*toDos)(const char*, char*, int)) {
  gToUnix = toUnix ? toUnix : gkDefaultToUnix;
  gToDos = toDos ? toDos : gkDefaultToDos;
}

bool gkDefaultToUnix(const char* dos, char* out, int outSize) {
  if (!dos) return fail(out, outSize);
  std::string s(dos);
  if (isDriveZ(s)) s = s.size() == 2 ? "/" : s.substr(2);
  for (char& c : s)
    if (c == '\\') c = '/';
  return copyOut(s, out, outSize);
}

bool gkDefaultToDos(const char* unixPath, char* out, int outSize) {
  if (!unixPath) return fail(out, outSize);
  std::string s(unixPath);
  if (!s.empty() && s[0] == '/') s = "Z:" + s;
  for (char& c : s)
    if (c == '/') c = '\\';
  return copyOut(s, out, outSize);
}

bool MsDOSPath2UnixPath(char* path, int pathSize) {
  if (!path || pathSize <= 0) return false;
  if (std::memchr(path, 0, size_t(pathSize)) == nullptr) return false;  // not a text
  if (path[0] == '/') return true;
  return convert(gToUnix, path, path, pathSize);
}

bool UnixPath2MsDOSPath(const char* unixPath, char* out, int outSize) {
  if (!out || outSize <= 0) return false;
  if (!unixPath) return fail(out, outSize);
  bool ok;
  if (hasDrive(unixPath)) {
    size_t n = std::strlen(unixPath);
    ok = n < size_t(outSize);
    if (ok) std::memmove(out, unixPath, n + 1);
  } else {
    ok = convert(gToDos, unixPath, out, outSize);
  }
  // In place, a failure keeps the path; into another buffer, it leaves it empty.
  if (!ok && out != unixPath) out[0] = 0;
  return ok;
}

int Get_extension(const char* path, char* ext, int extSize, int* cut) {
  const char* p = path ? path : "";
  size_t len = std::strlen(p);
  size_t nameStart = 0;
  for (size_t i = 0; i < len; ++i)
    if (p[i] == '/' || p[i] == '\\') nameStart = i + 1;
  const char* dot = std::strrchr(p + nameStart, '.');
  size_t at = (dot && dot != p + nameStart) ? size_t(dot - p) : len;
  if (cut) *cut = int(at);
  if (ext) strcpymax(ext, p + at, extSize);
  return at < len ? extType(p + at) : GK_FILETYPE_OTHER;
}
