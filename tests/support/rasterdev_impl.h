// rasterdev_impl.h -- the raster test device's objects, shared by its files.
#ifndef TESTS_SUPPORT_RASTERDEV_IMPL_H
#define TESTS_SUPPORT_RASTERDEV_IMPL_H

#include <cstdint>
#include <memory>
#include <vector>

#include "support/rasterdev.h"

namespace raster {

enum Kind : uint32_t { K_BITMAP = 1, K_PEN, K_PALETTE, K_FONT, K_DC, K_WINDOW };
constexpr uint32_t kMagic = 0x52535452u;

struct Obj {
  uint32_t magic = kMagic;
  Kind kind;
  bool dead = false;
  bool stock = false;
  int selected = 0;  // contexts holding it
  explicit Obj(Kind k) : kind(k) {}
};

struct Bitmap : Obj {
  int w = 0, h = 0, depth = 24;  // 1, 8 or 24
  std::vector<uint32_t> px;
  Bitmap() : Obj(K_BITMAP) {}
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  uint32_t& at(int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; }
};

struct Pen : Obj {
  DevColorRef color = 0;
  Pen() : Obj(K_PEN) {}
};

struct Palette : Obj {
  std::vector<DevColorRef> entries;
  Palette() : Obj(K_PALETTE) {}
};

struct Font : Obj {
  Font() : Obj(K_FONT) {}
};

struct Window;

struct DC : Obj {
  Window* window = nullptr;  // null for a memory context
  Bitmap* bitmap = nullptr;  // the surface
  Pen* pen = nullptr;
  Font* font = nullptr;
  Palette* palette = nullptr;
  int rop2 = DEV_R2_COPYPEN;
  int curX = 0, curY = 0;
  DevColorRef text = devRGB(0, 0, 0);
  DevColorRef bk = devRGB(255, 255, 255);
  int bkMode = DEV_OPAQUE;
  std::vector<DevRect> excluded;
  // The last colour resolved for this surface, keyed by the system
  // palette's generation.
  DevColorRef cacheRef = DEV_CLR_INVALID;
  uint64_t cacheGen = 0;
  uint32_t cachePixel = 0;
  DC() : Obj(K_DC) {}
};

struct Window : Obj {
  Bitmap surface;
  DC dc;
  int held = 0;
  Window() : Obj(K_WINDOW) {}
};

// The device's whole state; rasterInstall makes it anew.
struct Device {
  RasterCaps caps;
  DevColorRef system[256];
  uint64_t generation = 1;  // bumped whenever the system palette changes
  bool failRealize = false;
  bool logging = true;
  std::vector<RasterCall> log;
  // Every object made; a shared pointer deletes each as its own type.
  std::vector<std::shared_ptr<Obj>> objects;
  Pen* stockPen = nullptr;
  Font* stockFont = nullptr;
  Palette* stockPalette = nullptr;
  Bitmap* stockMono = nullptr;  // what a fresh memory context holds
  Window* screen = nullptr;
  uint32_t noise = 0x9E3779B9u;
};

Device& dev();

// Checked casts: null unless h is a live object of that kind.
Bitmap* asBitmap(void* h);
Pen* asPen(void* h);
Palette* asPalette(void* h);
Font* asFont(void* h);
DC* asDC(void* h);
Window* asWindow(void* h);

template <class T>
T* make() {
  auto p = std::make_shared<T>();
  T* raw = p.get();
  dev().objects.push_back(std::move(p));
  return raw;
}

Bitmap* newBitmap(int w, int h, int depth);
void fillNoise(Bitmap* b);

// Colour rules.
DevColorRef paletteColor(const DC* dc, int index);
uint32_t nearestSystem(DevColorRef rgb);
uint32_t resolve(const DC* dc, int depth, DevColorRef color);
uint32_t resolveCached(DC* dc, DevColorRef color);
DevColorRef rawToRGB(int depth, uint32_t raw);
uint32_t convertRaw(int fromDepth, uint32_t raw, int toDepth);
uint32_t whiteOf(int depth);

// Clipping: inside the surface and outside every excluded rectangle.
inline bool visible(const DC* dc, int x, int y) {
  if (!dc->bitmap->inside(x, y)) return false;
  for (const DevRect& r : dc->excluded)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return false;
  return true;
}

void logCall(RasterCallKind kind, DevDC dc, int x1, int y1, int x2, int y2,
             DevColorRef color, uint32_t rop, void* object, const char* text = nullptr,
             int length = 0);

// The built-in font: the 5 x 7 glyph of a code point, one byte a column,
// bit 0 the top row.
const uint8_t* glyphOf(uint32_t codePoint);
// Decodes UTF-8 into code points; a byte that starts no valid sequence is
// one code point of its own (drawn as a box).
std::vector<uint32_t> decodeText(const char* text, int length);

// Drawing entries (rasterdev_draw.cpp, rasterdev_blit.cpp).
bool moveTo(DevDC dc, int x, int y);
bool lineTo(DevDC dc, int x, int y);
bool patBlt(DevDC dc, int x, int y, int w, int h, DevColorRef color, uint32_t rop);
bool frameRect(DevDC dc, const DevRect* rect, DevColorRef color);
bool getTextExtent(DevDC dc, const char* text, int length, int* w, int* h);
bool textOut(DevDC dc, int x, int y, const char* text, int length);
int drawText(DevDC dc, const char* text, int length, DevRect* rect, unsigned format);
bool bitBlt(DevDC dst, int x, int y, int w, int h, DevDC src, int sx, int sy, uint32_t rop);
int stretchDIBits(DevDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                  const void* bits, const DevDibHeader* info, unsigned usage, uint32_t rop);
int getDIBits(DevDC dc, DevBitmap bitmap, unsigned start, unsigned lines, void* bits,
              DevDibHeader* info, unsigned usage);

}  // namespace raster

#endif
