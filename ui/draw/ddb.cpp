// ddb.cpp -- DIBs to device bitmaps and back, and screen copies, over the
// drawing device.
#include "ui/draw/ddb.h"

#include <cstring>

#include "geomkern/gk_dib.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"

static_assert(sizeof(GkDibHeader) == sizeof(DevDibHeader), "one DIB header layout");

namespace {

// A memory context for one conversion, with the program palette selected
// (and realised, so an 8-bit device maps colours to it) while it lives.
struct MemContext {
  DevDC screen = nullptr;
  DevDC dc = nullptr;
  DevPalette oldPalette = nullptr;
  DevBitmap oldBitmap = nullptr;
  bool selected = false;

  MemContext(DevPalette palette) {
    const ShellDrawDevice* d = drawDev();
    screen = d->getDC(nullptr);
    dc = screen ? d->createCompatibleDC(screen) : nullptr;
    if (dc && palette) {
      oldPalette = d->selectPalette(dc, palette, false);
      d->realizePalette(dc);
    }
  }
  bool select(DevBitmap bitmap) {
    oldBitmap = drawDev()->selectBitmap(dc, bitmap);
    selected = oldBitmap != nullptr;
    return selected;
  }
  ~MemContext() {
    const ShellDrawDevice* d = drawDev();
    if (selected) d->selectBitmap(dc, oldBitmap);
    if (oldPalette) d->selectPalette(dc, oldPalette, false);
    if (dc) d->deleteDC(dc);
    if (screen) d->releaseDC(nullptr, screen);
  }
  MemContext(const MemContext&) = delete;
  MemContext& operator=(const MemContext&) = delete;
};

}  // namespace

DevBitmap DIBToBitmap(const void* dib) {
  GkDibInfo info;
  if (!gkDibInfo(dib, &info)) return nullptr;
  const ShellDrawDevice* d = drawDev();
  MemContext mem(hPalOrlun);
  if (!mem.dc) return nullptr;
  DevBitmap bitmap = d->createCompatibleBitmap(mem.screen, info.width, info.height);
  if (!bitmap) return nullptr;
  bool ok = mem.select(bitmap);
  ok = ok && d->stretchDIBits(mem.dc, 0, 0, info.width, info.height, 0, 0, info.width,
                              info.height, info.pixels, static_cast<const DevDibHeader*>(dib),
                              DEV_DIB_RGB_COLORS, DEV_SRCCOPY) == info.height;
  if (mem.selected) {
    d->selectBitmap(mem.dc, mem.oldBitmap);
    mem.selected = false;
  }
  if (!ok) {
    d->deleteObject(bitmap);
    return nullptr;
  }
  return bitmap;
}

void* DDBtoDIB(DevBitmap bitmap, int bits, DevPalette palette) {
  if (!bitmap || (bits != 8 && bits != 24)) return nullptr;
  const ShellDrawDevice* d = drawDev();
  MemContext mem(bits == 8 ? palette : nullptr);
  if (!mem.dc) return nullptr;
  // A bit count of 0 asks only for the bitmap's size; room after the header
  // takes whatever else the device writes there (colour masks).
  struct {
    DevDibHeader h;
    uint8_t rest[1024];
  } probe{};
  probe.h.biSize = sizeof probe.h;
  if (!d->getDIBits(mem.dc, bitmap, 0, 0, nullptr, &probe.h, DEV_DIB_RGB_COLORS)) return nullptr;
  const int32_t width = probe.h.biWidth;
  const int32_t height = probe.h.biHeight < 0 ? -probe.h.biHeight : probe.h.biHeight;
  void* dib = CreateDIB(width, height, bits, nullptr);
  GkDibInfo info;
  if (!gkDibInfo(dib, &info)) {
    FreeSafe(dib);
    return nullptr;
  }
  auto* header = static_cast<DevDibHeader*>(dib);
  const int lines = d->getDIBits(mem.dc, bitmap, 0, unsigned(height), info.pixels, header,
                                 DEV_DIB_RGB_COLORS);
  // The device may have rewritten the header: keep it ours.
  header->biSize = sizeof(DevDibHeader);
  header->biWidth = width;
  header->biHeight = height;
  header->biPlanes = 1;
  header->biBitCount = uint16_t(bits);
  header->biCompression = 0;
  header->biSizeImage = uint32_t(info.stride * height);
  header->biClrUsed = 0;
  header->biClrImportant = 0;
  if (lines != height) {
    FreeSafe(dib);
    return nullptr;
  }
  return dib;
}

DevBitmap CopyScreenToBitmap(DevDC dc, const DevRect* rect) {
  if (!rect) return nullptr;
  const int64_t w = int64_t(rect->right) - rect->left, h = int64_t(rect->bottom) - rect->top;
  if (w < 1 || h < 1 || w > GK_DIB_MAX_SIDE || h > GK_DIB_MAX_SIDE) return nullptr;
  const ShellDrawDevice* d = drawDev();
  DevDC source = dc ? dc : d->getDC(nullptr);
  DevBitmap bitmap = source ? d->createCompatibleBitmap(source, int(w), int(h)) : nullptr;
  DevDC mem = bitmap ? d->createCompatibleDC(source) : nullptr;
  DevBitmap old = mem ? d->selectBitmap(mem, bitmap) : nullptr;
  const bool ok =
      old && d->bitBlt(mem, 0, 0, int(w), int(h), source, rect->left, rect->top, DEV_SRCCOPY);
  if (old) d->selectBitmap(mem, old);
  if (mem) d->deleteDC(mem);
  if (source && !dc) d->releaseDC(nullptr, source);
  if (!ok && bitmap) {
    d->deleteObject(bitmap);
    bitmap = nullptr;
  }
  return bitmap;
}
