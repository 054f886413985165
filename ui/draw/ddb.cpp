// ddb.cpp -- DIBs to device bitmaps and back, and screen copies, over the
// drawing device.
#include "ui/draw/ddb.h"

#include <cstring>
#include <unordered_map>

#include "geomkern/gk_dib.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"

// Moves pictures between packed DIBs, device bitmaps and the screen. A DIB is drawn through a
// memory context compatible with the screen; a bitmap is read into a 24-bit DIB first, and matched
// to a palette afterwards when 8 bits are wanted. The conversions give back the contexts they took
// and free partial results on failure, and a bitmap leaves its context before it is handed over or
// deleted. The two header sizes must agree because a kernel DIB is passed to the device as a
// DevDibHeader.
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

  // A context that cannot be made leaves dc null, which the callers test before going on; the
  // destructor copes with such a half-built object. The palette goes in before any drawing, since
  // colours are mapped as pixels are drawn.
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
  // Undoes the set-up: the earlier bitmap and palette go back before the memory context is
  // deleted, and the screen context is released last.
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

// The nearest palette entry of each colour met, remembered: pictures hold
// few colours compared with their pixels.
struct Nearest {
  const uint8_t (*palette)[4];
  std::unordered_map<uint32_t, uint8_t> known;
  explicit Nearest(const uint8_t (*p)[4]) : palette(p) {
    // Runs downwards so that, where entries repeat a colour, the lowest index is written last and
    // stays: if entries 3 and 9 are equal, the colour maps to 3. This agrees with the tie rule of
    // the search in of().
    for (int i = 255; i >= 0; --i) known[key(p[i][0], p[i][1], p[i][2])] = uint8_t(i);
  }
  static uint32_t key(int r, int g, int b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }
  uint8_t of(int r, int g, int b) {
    const uint32_t k = key(r, g, b);
    auto it = known.find(k);
    if (it != known.end()) return it->second;
    int best = 0;
    long bestD = -1;
    for (int i = 0; i < 256; ++i) {
      const long dr = palette[i][0] - r, dg = palette[i][1] - g, db = palette[i][2] - b;
      const long dist = dr * dr + dg * dg + db * db;
      // A bestD of -1 means no candidate yet. The strict comparison keeps the earlier entry on a
      // tie: for grey 10, greys 8 and 12 are both at distance 12, so the one with the lower index
      // is taken.
      if (bestD < 0 || dist < bestD) bestD = dist, best = i;
    }
    known[k] = uint8_t(best);
    return uint8_t(best);
  }
};

// The 24-bit DIB in the palette.
void* toPalette(const GkDibInfo& src, const uint8_t (*palette)[4]) {
  void* dib = CreateDIB(src.width, src.height, 8, palette);
  GkDibInfo d;
  if (!gkDibInfo(dib, &d)) {
    FreeSafe(dib);
    return nullptr;
  }
  Nearest nearest(palette);
  for (int y = 0; y < src.height; ++y) {
    const uint8_t* s = src.pixels + size_t(y) * size_t(src.stride);
    uint8_t* t = d.pixels + size_t(y) * size_t(d.stride);
    // 24-bit DIB pixels are stored blue, green, red, hence the reversed indices. Each row starts
    // from its own stride, as rows are padded to 4 bytes: a width of 5 takes 16 bytes at 24 bits
    // and 8 at 8 bits.
    for (int x = 0; x < src.width; ++x, s += 3) t[x] = nearest.of(s[2], s[1], s[0]);
  }
  return dib;
}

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
  // The device returns the number of rows it copied, so anything but the full height counts as
  // failure.
  ok = ok && d->stretchDIBits(mem.dc, 0, 0, info.width, info.height, 0, 0, info.width,
                              info.height, info.pixels, static_cast<const DevDibHeader*>(dib),
                              DEV_DIB_RGB_COLORS, DEV_SRCCOPY) == info.height;
  // The bitmap must be out of the context before it is deleted or returned; clearing selected
  // keeps the destructor from restoring a second time.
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

void* DDBtoDIB(DevBitmap bitmap, int bits, const uint8_t (*palette)[4]) {
  if (!bitmap || (bits != 8 && bits != 24) || (bits == 8 && !palette)) return nullptr;
  const ShellDrawDevice* d = drawDev();
  MemContext mem(nullptr);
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
  // A negative height marks rows stored top down. The DIB made here has a positive height, bottom
  // row first, so only the magnitude is kept.
  const int32_t height = probe.h.biHeight < 0 ? -probe.h.biHeight : probe.h.biHeight;
  void* dib = CreateDIB(width, height, 24, nullptr);
  GkDibInfo info;
  if (!gkDibInfo(dib, &info)) {
    FreeSafe(dib);
    return nullptr;
  }
  auto* header = static_cast<DevDibHeader*>(dib);
  const int lines = d->getDIBits(mem.dc, bitmap, 0, unsigned(height), info.pixels, header,
                                 DEV_DIB_RGB_COLORS);
  // The device may have rewritten the header: keep it ours.
  *header = DevDibHeader{};
  header->biSize = sizeof(DevDibHeader);
  header->biWidth = width;
  header->biHeight = height;
  header->biPlanes = 1;
  header->biBitCount = 24;
  header->biSizeImage = uint32_t(info.stride * height);
  if (lines != height) {
    FreeSafe(dib);
    return nullptr;
  }
  if (bits == 24) return dib;
  // info.pixels points into dib, so dib can be freed only after the matching has read it.
  void* indexed = toPalette(info, palette);
  FreeSafe(dib);
  return indexed;
}

DevBitmap CopyScreenToBitmap(DevDC dc, const DevRect* rect) {
  if (!rect) return nullptr;
  // The differences are taken in 64 bits because right - left can overflow 32 bits for extreme
  // rectangles; the range check then makes the casts to int exact.
  const int64_t w = int64_t(rect->right) - rect->left, h = int64_t(rect->bottom) - rect->top;
  if (w < 1 || h < 1 || w > GK_DIB_MAX_SIDE || h > GK_DIB_MAX_SIDE) return nullptr;
  const ShellDrawDevice* d = drawDev();
  DevDC source = dc ? dc : d->getDC(nullptr);
  // Each step runs only if the one before succeeded, so a single failure leaves the later handles
  // null and the clean-up below undoes just what was made.
  DevBitmap bitmap = source ? d->createCompatibleBitmap(source, int(w), int(h)) : nullptr;
  DevDC mem = bitmap ? d->createCompatibleDC(source) : nullptr;
  DevBitmap old = mem ? d->selectBitmap(mem, bitmap) : nullptr;
  const bool ok =
      old && d->bitBlt(mem, 0, 0, int(w), int(h), source, rect->left, rect->top, DEV_SRCCOPY);
  if (old) d->selectBitmap(mem, old);
  if (mem) d->deleteDC(mem);
  // Only a context taken here is released; one passed in stays the caller's.
  if (source && !dc) d->releaseDC(nullptr, source);
  if (!ok && bitmap) {
    d->deleteObject(bitmap);
    bitmap = nullptr;
  }
  return bitmap;
}
