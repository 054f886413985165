// rasterdev.cpp -- the raster test device: its objects, colour rules,
// contexts, capabilities and palettes, the call log, and installation.
#include "support/rasterdev.h"

#include <cstdio>
#include <cstring>

#include "support/rasterdev_impl.h"

namespace raster {

namespace {
// Draws into pixel arrays in memory, so code written against the drawing device table can run
// without a display and have its pixels and calls checked. rasterInstall builds a fresh device
// with its stock objects and hands the table to the drawing layer; it has to come before windows
// are made. Handles are pointers to objects that the as... functions check before use. A context
// holds one bitmap, pen, font and palette, and their selection counts decide what may be deleted.
// Colours become raw pixels through resolve, which depends on the bitmap's depth and the system
// palette.
std::unique_ptr<Device> gDev;
// Devices replaced by rasterInstall: kept, with every object dead and its
// pixels dropped, so a handle left over from an earlier test is refused
// instead of read after it was freed.
std::vector<std::unique_ptr<Device>> gGraveyard;
constexpr int kMaxSide = 16384;

void bury(std::unique_ptr<Device> d) {
  if (!d) return;
  for (auto& o : d->objects) {
    o->dead = true;
    if (o->kind == K_BITMAP) static_cast<Bitmap*>(o.get())->px = {};
    if (o->kind == K_WINDOW) {
      // The surface and the context are parts of the window, so its own dead mark doesn't reach
      // them, and a kept context handle points straight at w->dc.
      Window* w = static_cast<Window*>(o.get());
      w->surface.px = {};
      w->surface.dead = true;
      w->dc.dead = true;
    }
  }
  d->log = {};
  gGraveyard.push_back(std::move(d));
}
}  // namespace

Device& dev() {
  // A device made here has no stock objects yet; rasterReset adds them.
  if (!gDev) gDev = std::make_unique<Device>();
  return *gDev;
}

namespace {
template <class T>
T* checked(void* h, Kind kind) {
  Obj* o = static_cast<Obj*>(h);
  // Reads the object to judge it, so its memory must still exist. That is why deleting sets dead
  // and leaves the object in place.
  if (!o || o->magic != kMagic || o->kind != kind || o->dead) return nullptr;
  return static_cast<T*>(o);
}
}  // namespace

Bitmap* asBitmap(void* h) { return checked<Bitmap>(h, K_BITMAP); }
Pen* asPen(void* h) { return checked<Pen>(h, K_PEN); }
Palette* asPalette(void* h) { return checked<Palette>(h, K_PALETTE); }
Font* asFont(void* h) { return checked<Font>(h, K_FONT); }
DC* asDC(void* h) { return checked<DC>(h, K_DC); }
Window* asWindow(void* h) { return checked<Window>(h, K_WINDOW); }

// Gives null when a side is below 1 or above kMaxSide. Whatever the depth, a pixel takes one
// 32-bit element.
Bitmap* newBitmap(int w, int h, int depth) {
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
  Bitmap* b = make<Bitmap>();
  b->w = w;
  b->h = h;
  b->depth = depth;
  b->px.assign(size_t(w) * size_t(h), 0);
  return b;
}

// A xorshift generator fills the bitmap with junk, so a caller that forgets to clear a new bitmap
// sees it. The state lives in the device and must not be zero, or it would stay zero.
void fillNoise(Bitmap* b) {
  uint32_t& s = dev().noise;
  const uint32_t mask = b->depth == 1 ? 1u : b->depth == 8 ? 0xFFu : 0xFFFFFFu;
  for (uint32_t& p : b->px) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    p = s & mask;
  }
}

// With a palette of its own selected, an index past the end takes entry 0 and an empty palette
// gives black. With the stock palette or no context, the low 8 bits pick a system colour.
DevColorRef paletteColor(const DC* dc, int index) {
  const Palette* pal = dc ? dc->palette : nullptr;
  if (pal && !pal->stock) {
    if (index >= 0 && size_t(index) < pal->entries.size()) return pal->entries[size_t(index)];
    return pal->entries.empty() ? 0 : pal->entries[0];
  }
  return dev().system[index & 0xFF];
}

uint32_t nearestSystem(DevColorRef rgb) {
  const int r = devRValue(rgb), g = devGValue(rgb), b = devBValue(rgb);
  uint32_t best = 0;
  long bestD = -1;
  for (uint32_t i = 0; i < 256; ++i) {
    const DevColorRef c = dev().system[i];
    const long dr = devRValue(c) - r, dg = devGValue(c) - g, db = devBValue(c) - b;
    const long d = dr * dr + dg * dg + db * db;
    // The -1 lets the first entry in; after that only a strictly smaller distance wins, so on a
    // tie the lowest index stays.
    if (bestD < 0 || d < bestD) {
      bestD = d;
      best = i;
      if (d == 0) break;
    }
  }
  return best;
}

// Has all the bits a pixel of that depth may carry, so the pixel setters also use it as a mask.
uint32_t whiteOf(int depth) { return depth == 1 ? 1u : depth == 8 ? 0xFFu : 0xFFFFFFu; }

uint32_t resolve(const DC* dc, int depth, DevColorRef color) {
  const bool indexed = (color >> 24) == 1;
  // A top byte of 1 marks a palette index. At depth 8 the index is itself the pixel and no palette
  // is consulted; other depths need its colour.
  if (depth == 8 && indexed) return color & 0xFFu;
  const DevColorRef rgb = indexed ? paletteColor(dc, int(color & 0xFFFF)) : (color & 0xFFFFFFu);
  if (depth == 24) return rgb;
  if (depth == 8) return nearestSystem(rgb);
  // The three channels sum to at most 765, and the cut lies at half: (128,128,127) sums to 383 and
  // turns white, (127,127,128) sums to 382 and turns black.
  return (devRValue(rgb) + devGValue(rgb) + devBValue(rgb)) >= 383 ? 1u : 0u;
}

uint32_t resolveCached(DC* dc, DevColorRef color) {
  // The key holds only the colour and the system palette's generation. Depth and selected palette
  // also affect the result, so whoever changes those has to invalidate cacheRef.
  if (dc->cacheRef != color || dc->cacheGen != dev().generation) {
    dc->cachePixel = resolve(dc, dc->bitmap->depth, color);
    dc->cacheRef = color;
    dc->cacheGen = dev().generation;
  }
  return dc->cachePixel;
}

DevColorRef rawToRGB(int depth, uint32_t raw) {
  if (depth == 24) return raw & 0xFFFFFFu;
  // Looked up at the time of reading, so the same stored pixel shows another colour once the
  // system palette changes.
  if (depth == 8) return dev().system[raw & 0xFF];
  return raw ? devRGB(255, 255, 255) : devRGB(0, 0, 0);
}

uint32_t convertRaw(int fromDepth, uint32_t raw, int toDepth) {
  // Equal depths copy the raw value, so 8-bit pixels keep their index even where two entries share
  // a colour. Other pairs go by way of RGB: a mono 1 becomes 0xFFFFFF at depth 24.
  if (fromDepth == toDepth) return raw;
  return resolve(nullptr, toDepth, rawToRGB(fromDepth, raw));
}

void logCall(RasterCallKind kind, DevDC dc, int x1, int y1, int x2, int y2,
             DevColorRef color, uint32_t rop, void* object, const char* text, int length) {
  Device& d = dev();
  if (!d.logging) return;
  // The text is copied, so the caller's buffer may change later. With text given, length must be
  // its real size and not negative.
  d.log.push_back(RasterCall{kind, dc, x1, y1, x2, y2, color, rop, object,
                             text ? std::string(text, size_t(length)) : std::string()});
}

namespace {

// ---- Capabilities ------------------------------------------------------------

int32_t getDeviceCaps(DevDC, int index) {
  const RasterCaps& c = dev().caps;
  // A resolution of zero or less falls back to 96, which also keeps the divisions below from
  // dividing by zero.
  const int lx = c.logPixelsX > 0 ? c.logPixelsX : 96;
  const int ly = c.logPixelsY > 0 ? c.logPixelsY : 96;
  switch (index) {
    case DEV_DRIVERVERSION: return 0x400;
    case DEV_TECHNOLOGY: return 1;  // a raster display
    // Pixels to whole millimetres, 25.4 to the inch, in integers: 1024 pixels at 96 per inch give
    // 260096 / 960 = 270.
    case DEV_HORZSIZE: return c.horzRes * 254 / (lx * 10);
    case DEV_VERTSIZE: return c.vertRes * 254 / (ly * 10);
    case DEV_HORZRES: return c.horzRes;
    case DEV_VERTRES: return c.vertRes;
    case DEV_LOGPIXELSX: return lx;
    case DEV_LOGPIXELSY: return ly;
    case DEV_BITSPIXEL: return c.bitsPixel;
    case DEV_PLANES: return 1;
    case DEV_NUMBRUSHES: case DEV_NUMPENS: return -1;
    case DEV_NUMFONTS: return 1;
    case DEV_NUMCOLORS: return c.palette ? 20 : -1;
    case DEV_ASPECTX: case DEV_ASPECTY: return 36;
    case DEV_ASPECTXY: return 51;
    case DEV_CLIPCAPS: return 1;
    case DEV_RASTERCAPS: return 0x7E99 | (c.palette ? DEV_RC_PALETTE : 0);
    case DEV_SIZEPALETTE: return c.palette ? 256 : 0;
    case DEV_NUMRESERVED: return c.palette ? 20 : 0;
    case DEV_COLORRES: return c.palette ? 18 : 24;
    default: return 0;
  }
}

// ---- Contexts ---------------------------------------------------------------

int windowDepth(void) { return dev().caps.bitsPixel == 8 ? 8 : 24; }

void initDC(DC* dc, Bitmap* surface) {
  Device& d = dev();
  dc->bitmap = surface;
  dc->pen = d.stockPen;
  dc->font = d.stockFont;
  dc->palette = d.stockPalette;
  // These counts are taken back by deleteDC or by selecting something else. The stock objects must
  // exist before a context is set up.
  surface->selected++;
  d.stockPen->selected++;
  d.stockFont->selected++;
  d.stockPalette->selected++;
}

Window* newWindow(int w, int h) {
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
  Window* win = make<Window>();
  win->surface.w = w;
  win->surface.h = h;
  win->surface.depth = windowDepth();
  // Marked stock so deleteObject refuses the window's surface.
  win->surface.stock = true;
  win->surface.px.assign(size_t(w) * size_t(h), 0);
  // The link to the window marks the context as not a memory one: deleteDC and selectBitmap refuse
  // it.
  win->dc.window = win;
  initDC(&win->dc, &win->surface);
  return win;
}

Window* windowOf(DevWindow window) {
  Device& d = dev();
  if (!window) {
    // A null window means the screen, made on first use with the resolution of that moment;
    // changing the caps later doesn't resize it.
    if (!d.screen) d.screen = newWindow(d.caps.horzRes, d.caps.vertRes);
    return d.screen;
  }
  return asWindow(window);
}

DevDC getDC(DevWindow window) {
  Window* w = windowOf(window);
  if (!w) return nullptr;
  // Repeated calls give the same context, so a pen or excluded area set earlier is still there.
  // The count records how many releases are due.
  w->held++;
  logCall(RC_GETDC, &w->dc, 0, 0, 0, 0, 0, 0, window);
  return &w->dc;
}

void releaseDC(DevWindow window, DevDC dc) {
  Window* w = windowOf(window);
  // A context of another window, or one release too many, is ignored and leaves no log line.
  if (!w || dc != &w->dc || w->held <= 0) return;
  w->held--;
  logCall(RC_RELEASEDC, dc, 0, 0, 0, 0, 0, 0, window);
}

DevDC createCompatibleDC(DevDC like) {
  if (like && !asDC(like)) return nullptr;
  DC* dc = make<DC>();
  // The given context is only checked, and null is accepted. The new one starts on the shared 1 x
  // 1 mono bitmap, so createCompatibleBitmap on it gives depth 1 until another bitmap is selected.
  initDC(dc, dev().stockMono);
  return dc;
}

void deselect(Obj* o) {
  if (o && o->selected > 0) o->selected--;
}

bool deleteDC(DevDC h) {
  DC* dc = asDC(h);
  if (!dc || dc->window) return false;
  // Letting go of the four objects is what makes them deletable again.
  deselect(dc->bitmap);
  deselect(dc->pen);
  deselect(dc->font);
  deselect(dc->palette);
  dc->dead = true;
  return true;
}

DevBitmap createCompatibleBitmap(DevDC h, int w, int hgt) {
  DC* dc = asDC(h);
  if (!dc) return nullptr;
  Bitmap* b = newBitmap(w, hgt, dc->bitmap->depth);
  if (b) fillNoise(b);
  return b;
}

DevBitmap createMonoBitmap(int w, int h, const void* bits) {
  Bitmap* b = newBitmap(w, h, 1);
  if (!b) return nullptr;
  if (!bits) {
    fillNoise(b);
    return b;
  }
  const uint8_t* p = static_cast<const uint8_t*>(bits);
  // Rows are padded to 16 bits, so 9 pixels take 2 bytes and 17 take 4. The leftmost pixel is the
  // highest bit: x = 9 reads byte 1, shifted right by 6.
  const size_t stride = size_t((w + 15) / 16) * 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b->at(x, y) = (p[size_t(y) * stride + size_t(x / 8)] >> (7 - x % 8)) & 1u;
  return b;
}

DevBitmap selectBitmap(DevDC h, DevBitmap bitmap) {
  DC* dc = asDC(h);
  Bitmap* b = asBitmap(bitmap);
  if (!dc || !b || dc->window) return nullptr;
  if (b == dc->bitmap) return b;
  // A bitmap can be in one context at a time. Stock is exempt because each fresh memory context
  // holds the same mono bitmap.
  if (b->selected > 0 && !b->stock) return nullptr;  // held by another context
  Bitmap* old = dc->bitmap;
  deselect(old);
  b->selected++;
  dc->bitmap = b;
  // The cached pixel was computed for the old bitmap's depth.
  dc->cacheRef = DEV_CLR_INVALID;
  logCall(RC_SELECTBITMAP, dc, 0, 0, b->w, b->h, 0, 0, b);
  return old;
}

bool deleteObject(void* h) {
  Obj* o = static_cast<Obj*>(h);
  if (!o || o->magic != kMagic || o->dead || o->stock) return false;
  if (o->kind != K_BITMAP && o->kind != K_PEN && o->kind != K_PALETTE && o->kind != K_FONT)
    return false;
  // Logged before the refusal below, with the selection count as x1, so a test can find attempts
  // to delete an object that was still selected.
  logCall(RC_DELETE, nullptr, o->selected, 0, 0, 0, 0, 0, h);
  if (o->selected > 0) return false;
  o->dead = true;
  if (o->kind == K_BITMAP) {
    Bitmap* b = static_cast<Bitmap*>(o);
    b->px.clear();
    b->px.shrink_to_fit();
  }
  return true;
}

// ---- Palettes ---------------------------------------------------------------

DevPalette selectPalette(DevDC h, DevPalette palette, bool) {
  DC* dc = asDC(h);
  Palette* p = asPalette(palette);
  if (!dc || !p) return nullptr;
  Palette* old = dc->palette;
  deselect(old);
  p->selected++;
  dc->palette = p;
  // An index colour at depth 24 or 1 resolves through the selected palette, so the cached pixel
  // may no longer hold.
  dc->cacheRef = DEV_CLR_INVALID;
  logCall(RC_SELECTPALETTE, dc, 0, 0, 0, 0, 0, 0, p);
  return old;
}

int realizePalette(DevDC h) {
  Device& d = dev();
  DC* dc = asDC(h);
  if (!dc || d.failRealize) return DEV_GDI_ERROR;
  // Logged even when nothing follows, as on a device without a palette or with the stock palette
  // selected.
  logCall(RC_REALIZE, dc, 0, 0, 0, 0, 0, 0, dc->palette);
  if (!d.caps.palette || !dc->palette || dc->palette->stock) return 0;
  const std::vector<DevColorRef>& e = dc->palette->entries;
  // Entry i lands in system slot i, which is why resolve can use an index as the pixel at depth 8.
  // A palette of 16 entries replaces slots 0 to 15, leaves the rest and returns 16.
  for (size_t i = 0; i < e.size() && i < 256; ++i) d.system[i] = e[i];
  // Makes the cached pixels of all contexts stale at once.
  d.generation++;
  return int(e.size());
}

uint32_t getNearestPaletteIndex(DevPalette palette, DevColorRef color) {
  Palette* p = asPalette(palette);
  // An unknown or empty palette has no nearest entry, so the caller must check for DEV_CLR_INVALID
  // before using the result as an index.
  if (!p || p->entries.empty()) return DEV_CLR_INVALID;
  const int r = devRValue(color), g = devGValue(color), b = devBValue(color);
  uint32_t best = 0;
  long bestD = -1;
  for (size_t i = 0; i < p->entries.size(); ++i) {
    const DevColorRef c = p->entries[i];
    const long dr = devRValue(c) - r, dg = devGValue(c) - g, db = devBValue(c) - b;
    const long dist = dr * dr + dg * dg + db * db;
    if (bestD < 0 || dist < bestD) {
      bestD = dist;
      best = uint32_t(i);
    }
  }
  return best;
}

// ---- Pens, line mode, text attributes, clipping ----------------------------------

DevPen createPen(DevColorRef color) {
  Pen* p = make<Pen>();
  p->color = color;
  return p;
}

DevPen getStockBlackPen(void) { return dev().stockPen; }

DevPen selectPen(DevDC h, DevPen pen) {
  DC* dc = asDC(h);
  Pen* p = asPen(pen);
  if (!dc || !p) return nullptr;
  Pen* old = dc->pen;
  // Down one and up one, so selecting the pen already held leaves its count as it was. Unlike a
  // bitmap, a pen may be in several contexts.
  deselect(old);
  p->selected++;
  dc->pen = p;
  logCall(RC_SELECTPEN, dc, 0, 0, 0, 0, p->color, 0, p);
  return old;
}

DevColorRef getPenColor(DevDC h) {
  DC* dc = asDC(h);
  return dc && dc->pen ? dc->pen->color : 0;
}

int setROP2(DevDC h, int mode) {
  DC* dc = asDC(h);
  // Only these two modes are taken; 0 reports a refusal, and the old mode otherwise lets the
  // caller restore it.
  if (!dc || (mode != DEV_R2_COPYPEN && mode != DEV_R2_XORPEN)) return 0;
  const int old = dc->rop2;
  dc->rop2 = mode;
  logCall(RC_SETROP2, dc, 0, 0, 0, 0, 0, uint32_t(mode), nullptr);
  return old;
}

DevFont selectFont(DevDC h, DevFont font) {
  DC* dc = asDC(h);
  Font* f = asFont(font);
  if (!dc || !f) return nullptr;
  Font* old = dc->font;
  deselect(old);
  f->selected++;
  dc->font = f;
  logCall(RC_SELECTFONT, dc, 0, 0, 0, 0, 0, 0, f);
  return old;
}

// The text colour, the background colour and the background mode return their old value but leave
// no log line, unlike pens and fonts.
DevColorRef setTextColor(DevDC h, DevColorRef color) {
  DC* dc = asDC(h);
  if (!dc) return DEV_CLR_INVALID;
  const DevColorRef old = dc->text;
  dc->text = color;
  return old;
}

DevColorRef setBkColor(DevDC h, DevColorRef color) {
  DC* dc = asDC(h);
  if (!dc) return DEV_CLR_INVALID;
  const DevColorRef old = dc->bk;
  dc->bk = color;
  return old;
}

int setBkMode(DevDC h, int mode) {
  DC* dc = asDC(h);
  if (!dc || (mode != DEV_TRANSPARENT && mode != DEV_OPAQUE)) return 0;
  const int old = dc->bkMode;
  dc->bkMode = mode;
  return old;
}

bool excludeClipRect(DevDC h, int left, int top, int right, int bottom) {
  DC* dc = asDC(h);
  if (!dc) return false;
  // Rectangles add up until resetClip. An empty or inverted one, such as left 10 and right 10,
  // isn't kept but is still logged and reported as done.
  if (right > left && bottom > top) dc->excluded.push_back(DevRect{left, top, right, bottom});
  logCall(RC_EXCLUDECLIP, dc, left, top, right, bottom, 0, 0, nullptr);
  return true;
}

bool resetClip(DevDC h) {
  DC* dc = asDC(h);
  if (!dc) return false;
  dc->excluded.clear();
  logCall(RC_RESETCLIP, dc, 0, 0, 0, 0, 0, 0, nullptr);
  return true;
}

// Splits the index into 3 bits of red, 3 of green and 2 of blue. Index 37 is 001 001 01, which
// gives (36, 36, 85); 0 is black, 224 pure red and 255 white.
void setCubePalette(Device& d) {
  for (int i = 0; i < 256; ++i)
    d.system[i] = devRGB((i >> 5) * 255 / 7, ((i >> 2) & 7) * 255 / 7, (i & 3) * 255 / 3);
}

ShellDrawDevice table(void) {
  // Starts zeroed and is filled by name, so a function added to ShellDrawDevice stays null until
  // it gets a line here.
  ShellDrawDevice t{};
  t.getDeviceCaps = getDeviceCaps;
  t.getDC = getDC;
  t.releaseDC = releaseDC;
  t.createCompatibleDC = createCompatibleDC;
  t.deleteDC = deleteDC;
  t.createCompatibleBitmap = createCompatibleBitmap;
  t.createMonoBitmap = createMonoBitmap;
  t.selectBitmap = selectBitmap;
  t.deleteObject = deleteObject;
  t.selectPalette = selectPalette;
  t.realizePalette = realizePalette;
  t.getNearestPaletteIndex = getNearestPaletteIndex;
  t.createPen = createPen;
  t.getStockBlackPen = getStockBlackPen;
  t.selectPen = selectPen;
  t.getPenColor = getPenColor;
  t.setROP2 = setROP2;
  t.moveTo = moveTo;
  t.lineTo = lineTo;
  t.patBlt = patBlt;
  t.frameRect = frameRect;
  t.selectFont = selectFont;
  t.setTextColor = setTextColor;
  t.setBkColor = setBkColor;
  t.setBkMode = setBkMode;
  t.getTextExtent = getTextExtent;
  t.textOut = textOut;
  t.drawText = drawText;
  t.bitBlt = bitBlt;
  t.stretchDIBits = stretchDIBits;
  t.getDIBits = getDIBits;
  t.excludeClipRect = excludeClipRect;
  t.resetClip = resetClip;
  return t;
}

Bitmap* surfaceOf(DevDC h) {
  DC* dc = asDC(h);
  return dc ? dc->bitmap : nullptr;
}

}  // namespace
}  // namespace raster

using namespace raster;

void rasterReset(const RasterCaps& caps) {
  // Handles from before, windows included, are refused from here on, and the log and the
  // failRealize setting start afresh with the new device.
  bury(std::move(gDev));
  gDev = std::make_unique<Device>();
  Device& d = *gDev;
  d.caps = caps;
  setCubePalette(d);
  d.stockPen = make<Pen>();
  d.stockFont = make<Font>();
  d.stockPalette = make<Palette>();
  d.stockMono = newBitmap(1, 1, 1);
  for (Obj* o : {static_cast<Obj*>(d.stockPen), static_cast<Obj*>(d.stockFont),
                 static_cast<Obj*>(d.stockPalette), static_cast<Obj*>(d.stockMono)})
    o->stock = true;
}

const ShellDrawDevice* rasterDevice(void) {
  // Built once and kept. The functions find the current device through dev(), so the same table
  // works after each reset.
  static const ShellDrawDevice t = table();
  return &t;
}

void rasterInstall(const RasterCaps& caps) {
  rasterReset(caps);
  drawDevInstall(rasterDevice());
}

// Changes through this reference affect later queries and new windows, not existing surfaces.
// Fetch it again after a reset, as the old one belongs to the buried device.
RasterCaps& rasterCaps() { return dev().caps; }

DevWindow rasterCreateWindow(int width, int height) {
  // Without rasterReset there are no stock objects, and setting up the window's context would
  // count through null pointers.
  return dev().stockPen ? newWindow(width, height) : nullptr;
}

// Gives the context without counting or logging, so a test can look at a window without upsetting
// rasterDCsHeld.
DevDC rasterWindowDC(DevWindow window) {
  Window* w = asWindow(window);
  return w ? &w->dc : nullptr;
}

int rasterDCsHeld(void) {
  int n = 0;
  for (const auto& o : dev().objects)
    if (o->kind == K_WINDOW && !o->dead) n += static_cast<Window*>(o.get())->held;
  return n;
}

DevPalette rasterCreatePalette(const uint8_t (*rgb)[3], int count) {
  if (!rgb || count <= 0 || count > 256) return nullptr;
  Palette* p = make<Palette>();
  for (int i = 0; i < count; ++i) p->entries.push_back(devRGB(rgb[i][0], rgb[i][1], rgb[i][2]));
  return p;
}

void rasterSetSystemPalette(const uint8_t (*rgb)[3], int count) {
  Device& d = dev();
  for (int i = 0; rgb && i < count && i < 256; ++i)
    d.system[i] = devRGB(rgb[i][0], rgb[i][1], rgb[i][2]);
  // Also bumped when no entry was given; that only costs the contexts a fresh colour lookup.
  d.generation++;
}

void rasterSystemColor(int index, uint8_t out[3]) {
  const DevColorRef c = dev().system[index & 0xFF];
  out[0] = uint8_t(devRValue(c));
  out[1] = uint8_t(devGValue(c));
  out[2] = uint8_t(devBValue(c));
}

// While set, realizePalette gives DEV_GDI_ERROR and neither logs the call nor touches the system
// palette.
void rasterFailRealize(bool fail) { dev().failRealize = fail; }

DevFont rasterCreateFont(void) { return make<Font>(); }

uint32_t rasterGetPixel(DevDC dc, int x, int y) {
  Bitmap* b = surfaceOf(dc);
  // The failure value lies above the 24 bits a pixel can use, so it can't be mistaken for white,
  // 0xFFFFFF.
  return b && b->inside(x, y) ? b->at(x, y) : 0xFFFFFFFFu;
}

DevColorRef rasterGetRGB(DevDC dc, int x, int y) {
  Bitmap* b = surfaceOf(dc);
  return b && b->inside(x, y) ? rawToRGB(b->depth, b->at(x, y)) : DEV_CLR_INVALID;
}

void rasterSetPixel(DevDC dc, int x, int y, uint32_t raw) {
  Bitmap* b = surfaceOf(dc);
  // Takes a raw value, not a colour: an index at depth 8, and at depth 1 only the lowest bit, so 2
  // stores 0.
  if (b && b->inside(x, y)) b->at(x, y) = raw & whiteOf(b->depth);
}

void rasterFill(DevDC dc, uint32_t raw) {
  if (Bitmap* b = surfaceOf(dc))
    for (uint32_t& p : b->px) p = raw & whiteOf(b->depth);
}

int rasterWidth(DevDC dc) {
  Bitmap* b = surfaceOf(dc);
  return b ? b->w : 0;
}
int rasterHeight(DevDC dc) {
  Bitmap* b = surfaceOf(dc);
  return b ? b->h : 0;
}
int rasterDepth(DevDC dc) {
  Bitmap* b = surfaceOf(dc);
  return b ? b->depth : 0;
}

std::vector<uint32_t> rasterSnapshot(DevDC dc) {
  Bitmap* b = surfaceOf(dc);
  // A copy, so it can be compared with the surface after more drawing.
  return b ? b->px : std::vector<uint32_t>();
}

std::vector<uint32_t> rasterBitmapPixels(DevBitmap bitmap) {
  Bitmap* b = asBitmap(bitmap);
  return b ? b->px : std::vector<uint32_t>();
}

int rasterCountOther(DevDC dc, uint32_t background) {
  Bitmap* b = surfaceOf(dc);
  int n = 0;
  if (b)
    for (uint32_t p : b->px) n += p != background;
  return n;
}

std::string rasterAscii(DevDC dc, const DevRect& rect, uint32_t background) {
  std::string s;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x)
      s += rasterGetPixel(dc, x, y) == background ? '.' : '#';
    s += '\n';
  }
  return s;
}

bool rasterWritePPM(DevDC dc, const std::string& path) {
  Bitmap* b = surfaceOf(dc);
  if (!b) return false;
  // Binary mode matters: the rows are raw bytes, and a translated line end would shift the
  // picture.
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", b->w, b->h);
  std::vector<uint8_t> row(size_t(b->w) * 3);
  bool ok = true;
  for (int y = 0; y < b->h && ok; ++y) {
    for (int x = 0; x < b->w; ++x) {
      const DevColorRef c = rawToRGB(b->depth, b->at(x, y));
      row[size_t(x) * 3] = uint8_t(devRValue(c));
      row[size_t(x) * 3 + 1] = uint8_t(devGValue(c));
      row[size_t(x) * 3 + 2] = uint8_t(devBValue(c));
    }
    ok = std::fwrite(row.data(), 1, row.size(), f) == row.size();
  }
  // fclose stands first so the file is closed even after a failed write, and its result counts
  // because buffered bytes may only fail to be written then.
  return std::fclose(f) == 0 && ok;
}

const std::vector<RasterCall>& rasterLog(void) { return dev().log; }

std::vector<RasterCall> rasterCalls(RasterCallKind kind) {
  std::vector<RasterCall> out;
  for (const RasterCall& c : dev().log)
    if (c.kind == kind) out.push_back(c);
  return out;
}

void rasterClearLog(void) { dev().log.clear(); }
void rasterSetLogging(bool on) { dev().logging = on; }

std::string rasterCallText(const RasterCall& c) {
  // Indexed by the call's kind, so the names must stay in the order of RasterCallKind, and a new
  // kind needs its name here.
  static const char* const names[] = {
      "getDC", "releaseDC", "selectPen", "setROP2", "moveTo", "lineTo", "patBlt",
      "frameRect", "textOut", "drawText", "bitBlt", "stretchDIB", "excludeClip",
      "resetClip", "selectFont", "selectBitmap", "selectPalette", "realize", "delete"};
  char buf[160];
  std::snprintf(buf, sizeof buf, "%s %d,%d %d,%d color=%08x rop=%x", names[c.kind], c.x1,
                c.y1, c.x2, c.y2, unsigned(c.color), unsigned(c.rop));
  // The text is added outside the fixed buffer, so a long string isn't cut off.
  return c.text.empty() ? std::string(buf) : std::string(buf) + " \"" + c.text + "\"";
}

int rasterLiveObjects(void) {
  int n = 0;
  for (const auto& o : dev().objects)
    n += !o->dead && !o->stock && o->kind != K_WINDOW;
  return n;
}
