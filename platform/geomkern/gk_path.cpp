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

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Where the file-name part of p starts: after its last separator.
size_t nameStart(const char* p) {
  size_t start = 0;
  for (size_t i = 0; p[i]; ++i)
    if (isSeparator(p[i])) start = i + 1;
  return start;
}

}  // namespace

const char* ReductFileName(const char* path) { return path ? path + nameStart(path) : ""; }

const char* ioGetFileFromPath(const char* path) { return ReductFileName(path); }

bool ioGetPathFromFile(const char* path, char* out, int outSize) {
  if (!path) return fail(out, outSize);
  return copyOut(std::string(path, nameStart(path)), out, outSize);
}

bool ioGetPreviousDirectory(const char* path, char* out, int outSize) {
  if (!path) return fail(out, outSize);
  const char* p = path;
  // The root: "/" or a drive ("C:", "C:/").
  std::string root;
  if (hasDrive(p)) {
    root.assign(p, 2);
    p += 2;
  }
  if (isSeparator(*p)) root += '/';
  std::vector<std::string> parts;
  std::string part;
  for (const char* c = p;; ++c) {
    if (*c && !isSeparator(*c)) {
      part += *c;
      continue;
    }
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..") parts.pop_back();
      else if (root.empty()) parts.push_back(part);  // above a root is the root
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
    if (!*c) break;
  }
  // A root, or a relative folder whose parent is not named, has none.
  if (parts.empty() || parts.back() == ".." || (root.empty() && parts.size() == 1))
    return copyOut("", out, outSize);
  parts.pop_back();
  std::string parent = root;
  for (const std::string& s : parts) parent += s + "/";
  return copyOut(parent, out, outSize);
}

int ioExtToFiletype(const char* ext) {
  if (!ext || !*ext) return GK_FILETYPE_OTHER;
  return ext[0] == '.' ? extType(ext) : extType(("." + std::string(ext)).c_str());
}
