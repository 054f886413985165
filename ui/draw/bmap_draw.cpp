// bmap_draw.cpp -- a picture's depth, preparing and freeing it, and drawing
// it at its own size on the current view.
#include "ui/draw/bmap.h"

#include <cstring>

#include "geomkern/gk_dib.h"
#include "geomkern/gk_mem.h"
#include "ui/draw/dev.h"
#include "ui/draw/dev_impl.h"

int devBmapDepth(int kind) {
  if (kind == 2) return 8;
  if (kind == 3) return 24;
  const int bits = devCaps.bitsPixel;
  return bits == 16 || bits == 32 ? 24 : bits;
}

Bmap* devInitBmap(Bmap* bmap, int width, int height) {
  if (!bmap) return nullptr;
  std::memset(bmap, 0, sizeof *bmap);
  bmap->width = width;
  bmap->height = height;
  bmap->depth = devBmapDepth(1);
  bmap->size = int32_t(int64_t(height) * gkDibStride(width, bmap->depth));
  return bmap;
}

const void* devBmapBits(const Bmap* bmap) {
  if (!bmap || !bmap->dib || bmap->width <= 0 || bmap->height <= 0) return nullptr;
  const auto* h = static_cast<const DevDibHeader*>(bmap->dib);
  const int bpp = h->biBitCount;
  if (h->biSize < sizeof(DevDibHeader) || h->biSize > 1024 || h->biCompression != 0) return nullptr;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return nullptr;
  const int64_t rows = h->biHeight < 0 ? -int64_t(h->biHeight) : int64_t(h->biHeight);
  if (h->biWidth != bmap->width || rows != bmap->height) return nullptr;
  uint32_t colours = h->biClrUsed;
  if (colours == 0 && bpp <= 8) colours = 1u << bpp;
  if (colours > 256) return nullptr;
  const int64_t stride = ((int64_t(bmap->width) * bpp + 31) / 32) * 4;
  if (int64_t(bmap->size) < stride * rows) return nullptr;
  return static_cast<const uint8_t*>(bmap->dib) + h->biSize + colours * 4;
}

void devDrawBmap(int x, int y, Bmap* bmap, int flags) {
  DevDC dc = devViewDC();
  const void* bits = devBmapBits(bmap);
  if (!dc || !bits) return;
  const uint32_t rop = devFillsInvert(flags) ? DEV_SRCINVERT : DEV_SRCCOPY;
  drawDev()->stretchDIBits(dc, x, y, bmap->width, bmap->height, 0, 0, bmap->width, bmap->height,
                           bits, static_cast<const DevDibHeader*>(bmap->dib),
                           DEV_DIB_RGB_COLORS, rop);
}

void devFreeBmap(Bmap* bmap) {
  if (!bmap || !bmap->dib) return;
  FreeSafe(bmap->dib);
  bmap->dib = nullptr;
}
