// bmap_draw.cpp -- a picture's depth, preparing and freeing it, and drawing
// it into a window at any size: copied, exclusive-or or dimmed through the
// checker mask.
#include "ui/draw/bmap.h"

#include <cstring>
#include <vector>

#include "geomkern/gk_dib.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "ui/draw/dev.h"
#include "ui/draw/dev_impl.h"
#include "ui/draw/dib.h"

namespace {

// The dimming mask, kept from its first use and only grown.
DevBitmap sMask = nullptr;
int sMaskWidth = 0, sMaskHeight = 0;

constexpr uint16_t kEvenRows = 0x5555, kOddRows = 0xAAAA;

// The pixels to draw of a picture at width x height: its own at its own
// size, else a resampled copy that the holder frees.
struct Pixels {
  const DevDibHeader* header = nullptr;
  const void* bits = nullptr;
  void* scaled = nullptr;

  Pixels(const Bmap* bmap, int width, int height) {
    if (!bmap) return;
    if (width == bmap->width && height == bmap->height) {
      bits = devBmapBits(bmap);
      if (bits) header = static_cast<const DevDibHeader*>(bmap->dib);
      return;
    }
    scaled = devScaleDIB(bmap, width, height);
    GkDibInfo info;
    if (!gkDibInfo(scaled, &info)) return;
    header = static_cast<const DevDibHeader*>(scaled);
    bits = info.pixels;
  }
  ~Pixels() { FreeSafe(scaled); }
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;
};

int drawDib(DevDC dc, int x, int y, int width, int height, const Pixels& p, uint32_t rop) {
  return drawDev()->stretchDIBits(dc, x, y, width, height, 0, 0, width, height, p.bits, p.header,
                                  DEV_DIB_RGB_COLORS, rop);
}

// A memory context like dc, the program palette selected in it (so that an
// 8-bit screen draws the program's colours there too), and what it held.
struct MemDC {
  DevDC dc = nullptr;
  DevBitmap oldBitmap = nullptr;
  DevPalette oldPalette = nullptr;
  bool selected = false;

  explicit MemDC(DevDC like) {
    const ShellDrawDevice* d = drawDev();
    dc = d->createCompatibleDC(like);
    if (dc && hPalOrlun) oldPalette = d->selectPalette(dc, hPalOrlun, false);
  }
  bool select(DevBitmap bitmap) {
    oldBitmap = bitmap ? drawDev()->selectBitmap(dc, bitmap) : nullptr;
    selected = oldBitmap != nullptr;
    return selected;
  }
  ~MemDC() {
    const ShellDrawDevice* d = drawDev();
    if (!dc) return;
    if (selected) d->selectBitmap(dc, oldBitmap);
    if (oldPalette) d->selectPalette(dc, oldPalette, false);
    d->deleteDC(dc);
  }
  MemDC(const MemDC&) = delete;
  MemDC& operator=(const MemDC&) = delete;
};

// The picture drawn into a memory bitmap, blackened where the mask is 0,
// then put on dc with rop.
void drawDimmed(DevDC dc, int x, int y, int width, int height, const Pixels& p, uint32_t rop) {
  const ShellDrawDevice* d = drawDev();
  DevBitmap mask = devCheckerMask(width, height);
  DevBitmap picture = mask ? d->createCompatibleBitmap(dc, width, height) : nullptr;
  if (!picture) return;
  {
    MemDC mem(dc);
    MemDC masking(dc);
    if (mem.dc && masking.dc && mem.select(picture) && masking.select(mask) &&
        drawDib(mem.dc, 0, 0, width, height, p, DEV_SRCCOPY)) {
      // A mono source gives the context's text colour (black) for its 0
      // bits and its background colour (white) for its 1 bits.
      d->bitBlt(mem.dc, 0, 0, width, height, masking.dc, 0, 0, DEV_SRCAND);
      d->bitBlt(dc, x, y, width, height, mem.dc, 0, 0, rop);
    }
  }
  d->deleteObject(picture);
}

}  // namespace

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
  GkDibInfo info;
  if (!bmap || !gkDibInfo(bmap->dib, &info)) return nullptr;
  if (info.width != bmap->width || info.height != bmap->height) return nullptr;
  return info.pixels;
}

void devStretchBmap(DevWindow window, int x, int y, int width, int height, const Bmap* bmap,
                    int flags) {
  if (!bmap || width < 1 || height < 1) return;
  const DevTarget t = devTargetOpen(window);
  if (t.dc) {
    const Pixels p(bmap, width, height);
    const uint32_t rop = devFillsInvert(flags) ? DEV_SRCINVERT : DEV_SRCCOPY;
    if (!p.bits) {
      // Nothing to draw: no pixels, or none at this size.
    } else if (flags & DEV_BMAP_DIM) {
      drawDimmed(t.dc, x, y, width, height, p, rop);
    } else {
      drawDib(t.dc, x, y, width, height, p, rop);
    }
  }
  devTargetClose(t);
}

void devDrawBmap(int x, int y, Bmap* bmap, int flags) {
  if (!bmap) return;
  devStretchBmap(nullptr, x, y, bmap->width, bmap->height, bmap, flags);
}

void devFreeBmap(Bmap* bmap) {
  if (!bmap || !bmap->dib) return;
  FreeSafe(bmap->dib);
  bmap->dib = nullptr;
}

// ---- The dimming mask ---------------------------------------------------------------

DevBitmap devCheckerMask(int width, int height) {
  if (width < 1 || height < 1) return nullptr;
  // The width asked for plus its remainder by 16 (not rounded up to 16).
  const int wanted = width + width % 16;
  if (sMask && sMaskWidth >= wanted && sMaskHeight >= height) return sMask;
  const int w = sMaskWidth > wanted ? sMaskWidth : wanted;
  const int h = sMaskHeight > height ? sMaskHeight : height;
  const size_t words = size_t(w + 15) / 16;
  std::vector<uint8_t> bits(words * 2 * size_t(h));
  for (int row = 0; row < h; ++row) {
    const uint16_t word = row % 2 ? kOddRows : kEvenRows;
    for (size_t i = 0; i < words; ++i) {
      bits[(size_t(row) * words + i) * 2] = uint8_t(word >> 8);  // first pixels first
      bits[(size_t(row) * words + i) * 2 + 1] = uint8_t(word);
    }
  }
  DevBitmap mask = drawDev()->createMonoBitmap(w, h, bits.data());
  if (!mask) return nullptr;
  if (!sMask) TrashRegister(devFreeCheckerMask, 0);  // it lives to the quit
  devFreeCheckerMask();
  sMask = mask;
  sMaskWidth = w;
  sMaskHeight = h;
  return sMask;
}

void devCheckerMaskSize(int* width, int* height) {
  if (width) *width = sMaskWidth;
  if (height) *height = sMaskHeight;
}

void devFreeCheckerMask(void) {
  if (sMask) drawDev()->deleteObject(sMask);
  sMask = nullptr;
  sMaskWidth = sMaskHeight = 0;
}
