// bmap_load.cpp -- pictures from the program's own pictures, BMP files,
// kernel PICINFO images and the view; saving and copying them; colour
// swatches.
#include <cstring>
#include <string>
#include <utility>

#include "geomkern/gk_dib.h"
#include "geomkern/gk_dir.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_path.h"
#include "geomkern/gk_pict.h"
#include "geomkern/gk_str.h"
#include "ui/draw/bmap.h"
#include "ui/draw/ddb.h"
#include "ui/draw/dev.h"
#include "ui/draw/dev_impl.h"
#include "ui/draw/dib.h"
#include "ui/shell/winstart.h"

namespace {

// A path the kernel's file functions would use: a relative one is taken in
// the kernel's current folder, never the process's.
std::string kernelPath(const char* path) {
  return path[0] == '/' ? std::string(path) : std::string(dirCurrentWD()) + path;
}

bool deepScreen(void) { return devCaps.bitsPixel > 8; }

// The DIB at bits per pixel (8 in the program palette, or 24) through a
// device bitmap; null when either step fails. The source stays.
void* convertDib(const void* dib, int bits) {
  DevBitmap bitmap = DIBToBitmap(dib);
  if (!bitmap) return nullptr;
  void* out = DDBtoDIB(bitmap, bits, winProgramPalette());
  drawDev()->deleteObject(bitmap);
  return out;
}

// The depth a picture read at bits is kept at on this screen: 0 when it is
// refused.
int keptDepth(int bits) {
  if (bits == 4 || bits == 8) return bits;
  if (bits == 16 || bits == 24 || bits == 32) return deepScreen() ? 24 : 8;
  return 0;
}

// A screen area at bits per pixel (8 or 24) as a packed DIB, or null.
void* grabArea(int x, int y, int width, int height, int bits) {
  DevDC dc = devViewDC();
  if (!dc) return nullptr;
  const DevRect area{x, y, x + width, y + height};
  DevBitmap bitmap = CopyScreenToBitmap(dc, &area);
  if (!bitmap) return nullptr;
  void* dib = DDBtoDIB(bitmap, bits, winProgramPalette());
  drawDev()->deleteObject(bitmap);
  return dib;
}

}  // namespace

bool devLoadBmapFrom(const char* name, Bmap* bmap, bool fromResource) {
  if (!bmap) return false;
  bmap->dib = nullptr;
  if (!name || !*name) return false;
  const char* file = ReductFileName(name);
  void* dib = fromResource ? ReadDIBRsrc(file) : LoadDIB(kernelPath(name).c_str());
  GkDibInfo info;
  if (!gkDibInfo(dib, &info)) {
    FreeSafe(dib);
    return false;
  }
  bmap->width = info.width;
  bmap->height = info.height;
  bmap->size = int32_t(int64_t(info.height) * info.stride);  // as read
  bmap->reserved = 0;
  Get_extension(name, bmap->ext, int(sizeof bmap->ext), nullptr);
  strcpymax(bmap->name, file, int(sizeof bmap->name));
  const int depth = keptDepth(info.bits);
  if (depth == 0) {
    FreeSafe(dib);
    return false;
  }
  bmap->depth = depth;
  if (depth != info.bits) {
    void* converted = convertDib(dib, depth);
    FreeSafe(dib);
    dib = converted;
  }
  bmap->dib = dib;
  return dib != nullptr;
}

bool devLoadBmap(const char* name, Bmap* bmap) {
  dirRestoreRsrcWD();
  return devLoadBmapFrom(name, bmap, true);
}

bool devLoadBmapFile(const char* path, Bmap* bmap) { return devLoadBmapFrom(path, bmap, false); }

bool devLoadHighlightBmap(const Bmap* picture, Bmap* out) {
  if (!picture || !out || !picture->name[0]) return false;
  int cut = 0;
  Get_extension(picture->name, nullptr, 0, &cut);
  const std::string highlight = std::string(picture->name, size_t(cut)) + ".HLT";
  return devLoadBmap(highlight.c_str(), out);
}

bool devSaveBmap(const Bmap* bmap, const char* path) {
  if (!bmap || !path || !*path) return false;
  // Every picture the program holds is 4, 8 or 24 bits, which BMP files
  // take as they are.
  return SaveDIB(bmap->dib, kernelPath(path).c_str());
}

void devCopyBmap(Bmap* to, const Bmap* from) {
  if (!to || !from || to == from) return;
  devFreeBmap(to);
  to->width = from->width;
  to->height = from->height;
  to->depth = from->depth;
  to->size = from->size;
  to->reserved = 0;
  std::memcpy(to->ext, from->ext, sizeof to->ext);
  std::memcpy(to->name, from->name, sizeof to->name);
  to->dib = nullptr;
  if (!from->dib) return;
  const size_t bytes = garbyBlockSize(from->dib);
  to->dib = AllocSafe(1, bytes);
  std::memcpy(to->dib, from->dib, bytes);
}

bool devBmapFromPicinfo(const PICINFO* picture, Bmap* bmap) {
  if (!bmap) return false;
  devFreeBmap(bmap);
  int width = 0, height = 0;
  GetPICINFOSize(picture, &width, &height);
  devInitBmap(bmap, width, height);
  if (width < 1 || height < 1 || width > GK_DIB_MAX_SIDE || height > GK_DIB_MAX_SIDE) return false;
  void* dib = CreateDIB(width, height, 24, winProgramPalette());
  GkDibInfo d;
  if (!gkDibInfo(dib, &d)) {
    FreeSafe(dib);
    return false;
  }
  for (int i = 0; i < height; ++i) {
    uint8_t* row = d.pixels + size_t(i) * size_t(d.stride);  // row i from the bottom
    for (int x = 0; x < width; ++x, row += 3)
      GetPICINFO(picture, x, height - 1 - i, &row[2], &row[1], &row[0]);
  }
  if (devBmapDepth(1) != 24) {
    void* indexed = convertDib(dib, 8);
    FreeSafe(dib);
    dib = indexed;
  }
  bmap->dib = dib;
  return dib != nullptr;
}

void devGrabBmap(int x, int y, Bmap* bmap) {
  if (!bmap) return;
  devFreeBmap(bmap);
  if (bmap->width < 1 || bmap->height < 1) return;
  bmap->dib = grabArea(x, y, bmap->width, bmap->height, devBmapDepth(1) == 8 ? 8 : 24);
}

void* devGetBmapRow24b(int32_t* width, int32_t y) {
  if (!width || *width < 1) return nullptr;
  // Always 24 bits, an 8-bit screen's row converted: plug-ins read one
  // format whatever the screen.
  void* dib = grabArea(0, y, *width, 1, 24);
  GkDibInfo d;
  if (!gkDibInfo(dib, &d)) {
    FreeSafe(dib);
    return nullptr;
  }
  for (int x = 0; x < d.width; ++x) std::swap(d.pixels[x * 3], d.pixels[x * 3 + 2]);
  return dib;
}

void devFillSwatch(const uint8_t rgb[3], Bmap* bmap) {
  if (!bmap || !rgb) return;
  if (bmap->width < 1 || bmap->height < 1 || bmap->width > GK_DIB_MAX_SIDE ||
      bmap->height > GK_DIB_MAX_SIDE) {
    devFreeBmap(bmap);
    return;
  }
  const size_t n = size_t(bmap->width) * size_t(bmap->height);
  auto* buffer = static_cast<uint8_t*>(AllocSafe(n, 3));
  uint8_t eight[8 * 3];
  for (int i = 0; i < 8; ++i) std::memcpy(eight + i * 3, rgb, 3);
  size_t i = 0;
  for (; i + 8 <= n; i += 8) std::memcpy(buffer + i * 3, eight, sizeof eight);
  for (; i < n; ++i) std::memcpy(buffer + i * 3, rgb, 3);
  devRGBToPicture(buffer, bmap, 1);
  FreeSafe(buffer);
}
