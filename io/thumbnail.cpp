// thumbnail.cpp -- the ".2D" pictures beside scene and material files.
#include "core/above/catalog.h"

#include <cstdio>
#include <cstring>

#include "geomkern/gk_path.h"
#include "ui/draw/bmap.h"

namespace {

constexpr char kThumbExt[] = ".2D";
constexpr char kSceneExt[] = ".x";
constexpr int kNameSize = 256;

}  // namespace

// Builds the picture's name by keeping the path up to the cut that Get_extension reports and
// putting the new extension there. Once `out` is known to be usable it is emptied, so a later
// refusal leaves an empty string.
bool catThumbnailName(const char* path, char* out, int outSize) {
  if (!out || outSize <= 0) return false;
  out[0] = 0;
  if (!path || !path[0]) return false;
  int cut = 0;
  Get_extension(path, nullptr, 0, &cut);
  // The extension's size counts its terminator, 4 bytes in all: a base of 10 characters needs an
  // `outSize` of at least 14.
  if (cut > CAT_THUMB_BASE_MAX || cut + int(sizeof kThumbExt) > outSize) return false;
  std::memcpy(out, path, size_t(cut));
  std::memcpy(out + cut, kThumbExt, sizeof kThumbExt);
  return true;
}

bool catWriteThumbnail(const Bmap* picture, const char* path) {
  char name[kNameSize];
  if (!picture || !catThumbnailName(path, name, sizeof name)) return false;
  return devSaveBmap(picture, name);
}

bool catRenameThumbnail(const char* fromPath, const char* toPath) {
  char from[kNameSize], to[kNameSize];
  // Both names are made before the disk is touched, so an unusable path leaves the old picture
  // where it was.
  if (!catThumbnailName(fromPath, from, sizeof from) || !catThumbnailName(toPath, to, sizeof to))
    return false;
  return std::rename(from, to) == 0;
}

bool catDeleteThumbnail(const char* path) {
  char name[kNameSize];
  if (!catThumbnailName(path, name, sizeof name)) return false;
  return std::remove(name) == 0;
}

// The result lives in one static buffer: the next call overwrites it, and the caller must not free
// it. A null base gives the bare extension.
const char* catSceneFileName(const char* base) {
  static char buffer[kNameSize];
  const size_t n = base ? std::strlen(base) : 0;
  if (n + sizeof kSceneExt > sizeof buffer) return nullptr;
  if (n) std::memcpy(buffer, base, n);
  std::memcpy(buffer + n, kSceneExt, sizeof kSceneExt);
  return buffer;
}
