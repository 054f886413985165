// gdidev.cpp -- the drawing device over GDI.
//
// The device table mirrors GDI's calls and constants, so each member is a
// thin cast-and-call; what GDI does with them (last pixel of a line left
// out, monochrome mapping in blits) is what the raster test device copies.
// Brushes never outlive a call: fills make a solid brush, use it and delete
// it, so no brush is ever left selected.
#include <windows.h>

#include <cstddef>

#include "core/drawdev.h"
#include "ui/win32/gdidev.h"

// Wraps GDI calls in small static functions, gathers their addresses in one table, and hands out a
// pointer to it. Drawing code holds opaque handles and DEV_ constants; the wrappers cast the
// handles back and pass the constants to GDI untranslated, so these checks stop the build if a
// value differs. The table keeps no drawing state: selected objects, colours, modes and clipping
// live in the DC, and a caller restores what it changes there.
static_assert(DEV_R2_COPYPEN == R2_COPYPEN && DEV_R2_XORPEN == R2_XORPEN, "line modes");
static_assert(DEV_SRCCOPY == SRCCOPY && DEV_SRCAND == SRCAND && DEV_SRCINVERT == SRCINVERT &&
                  DEV_PATCOPY == PATCOPY && DEV_PATINVERT == PATINVERT &&
                  DEV_BLACKNESS == BLACKNESS && DEV_WHITENESS == WHITENESS,
              "raster operations");
static_assert(DEV_TRANSPARENT == TRANSPARENT && DEV_OPAQUE == OPAQUE, "background modes");
static_assert(DEV_DT_CENTER == DT_CENTER && DEV_DT_WORDBREAK == DT_WORDBREAK &&
                  DEV_DT_CALCRECT == DT_CALCRECT && DEV_DT_NOPREFIX == DT_NOPREFIX,
              "DrawText flags");
static_assert(DEV_DRIVERVERSION == DRIVERVERSION && DEV_TECHNOLOGY == TECHNOLOGY &&
                  DEV_HORZSIZE == HORZSIZE && DEV_VERTSIZE == VERTSIZE &&
                  DEV_HORZRES == HORZRES && DEV_VERTRES == VERTRES &&
                  DEV_BITSPIXEL == BITSPIXEL && DEV_PLANES == PLANES &&
                  DEV_NUMBRUSHES == NUMBRUSHES && DEV_NUMPENS == NUMPENS &&
                  DEV_NUMFONTS == NUMFONTS && DEV_NUMCOLORS == NUMCOLORS &&
                  DEV_CURVECAPS == CURVECAPS && DEV_LINECAPS == LINECAPS &&
                  DEV_POLYGONALCAPS == POLYGONALCAPS && DEV_TEXTCAPS == TEXTCAPS &&
                  DEV_CLIPCAPS == CLIPCAPS && DEV_RASTERCAPS == RASTERCAPS &&
                  DEV_ASPECTX == ASPECTX && DEV_ASPECTY == ASPECTY &&
                  DEV_ASPECTXY == ASPECTXY && DEV_LOGPIXELSX == LOGPIXELSX &&
                  DEV_LOGPIXELSY == LOGPIXELSY && DEV_SIZEPALETTE == SIZEPALETTE &&
                  DEV_NUMRESERVED == NUMRESERVED && DEV_COLORRES == COLORRES,
              "device capability indices");
static_assert(DEV_RC_PALETTE == RC_PALETTE && DEV_DIB_RGB_COLORS == DIB_RGB_COLORS,
              "flags");
// The DIB calls reinterpret a DevDibHeader pointer as BITMAPINFO, whose colour table starts right
// behind the header. A different size would make GDI read colours from the wrong place.
static_assert(sizeof(DevDibHeader) == sizeof(BITMAPINFOHEADER) &&
                  offsetof(DevDibHeader, biBitCount) == offsetof(BITMAPINFOHEADER, biBitCount) &&
                  offsetof(DevDibHeader, biClrUsed) == offsetof(BITMAPINFOHEADER, biClrUsed),
              "DIB header layout");
static_assert(sizeof(DevRect) == sizeof(RECT), "rectangles");

namespace {

HDC H(DevDC dc) { return static_cast<HDC>(dc); }

int32_t gdiCaps(DevDC dc, int index) {
  if (dc) return GetDeviceCaps(H(dc), index);
  // Without a DC the question goes to the screen's. That DC is only borrowed, so it is released
  // before the value is returned.
  HDC screen = GetDC(nullptr);
  const int v = GetDeviceCaps(screen, index);
  ReleaseDC(nullptr, screen);
  return v;
}

DevDC gdiGetDC(DevWindow w) { return GetDC(static_cast<HWND>(w)); }
void gdiReleaseDC(DevWindow w, DevDC dc) { ReleaseDC(static_cast<HWND>(w), H(dc)); }
// A new memory DC holds a 1 by 1 monochrome bitmap until another is selected. It is ended with
// gdiDeleteDC, not gdiReleaseDC, which is for DCs from gdiGetDC.
DevDC gdiMemDC(DevDC dc) { return CreateCompatibleDC(H(dc)); }
bool gdiDeleteDC(DevDC dc) { return DeleteDC(H(dc)) != 0; }

// The format follows what the DC holds: a fresh memory DC gives a monochrome bitmap, so a colour
// one needs the window's or screen's DC.
DevBitmap gdiCompatBitmap(DevDC dc, int w, int h) { return CreateCompatibleBitmap(H(dc), w, h); }
// One plane, one bit per pixel. Rows in the bits are padded to 16-bit words: a width of 17 takes 4
// bytes a row.
DevBitmap gdiMonoBitmap(int w, int h, const void* bits) { return CreateBitmap(w, h, 1, 1, bits); }

// SelectObject answers HGDI_ERROR or null on failure; both become null.
void* gdiSelect(DevDC dc, void* object) {
  if (!dc || !object) return nullptr;
  HGDIOBJ old = SelectObject(H(dc), static_cast<HGDIOBJ>(object));
  // HGDI_ERROR is not null, so passing it on would look like a previous object to select back
  // later.
  return old == HGDI_ERROR ? nullptr : old;
}
DevBitmap gdiSelectBitmap(DevDC dc, DevBitmap b) { return gdiSelect(dc, b); }
DevPen gdiSelectPen(DevDC dc, DevPen p) { return gdiSelect(dc, p); }
DevFont gdiSelectFont(DevDC dc, DevFont f) { return gdiSelect(dc, f); }
bool gdiDeleteObject(void* o) { return o && DeleteObject(static_cast<HGDIOBJ>(o)) != 0; }

// Palettes need their own call because SelectObject does not accept them. The colours take effect
// only once gdiRealize has run on the DC.
DevPalette gdiSelectPalette(DevDC dc, DevPalette p, bool background) {
  if (!dc || !p) return nullptr;
  return SelectPalette(H(dc), static_cast<HPALETTE>(p), background ? TRUE : FALSE);
}
int gdiRealize(DevDC dc) {
  const UINT n = RealizePalette(H(dc));
  // The test is made on the unsigned value, before the conversion to int. Zero is a normal answer:
  // no entry had to be remapped.
  return n == GDI_ERROR ? DEV_GDI_ERROR : int(n);
}
uint32_t gdiNearest(DevPalette p, DevColorRef c) {
  // Index 0 is a real palette entry, so a missing palette needs an answer outside the index range.
  if (!p) return DEV_CLR_INVALID;
  return GetNearestPaletteIndex(static_cast<HPALETTE>(p), c);
}

DevPen gdiCreatePen(DevColorRef c) { return CreatePen(PS_SOLID, 1, c); }
DevPen gdiStockPen(void) { return GetStockObject(BLACK_PEN); }

DevColorRef gdiPenColor(DevDC dc) {
  LOGPEN lp{};
  HGDIOBJ pen = dc ? GetCurrentObject(H(dc), OBJ_PEN) : nullptr;
  // GetObjectA answers the bytes it stored, so anything but a full LOGPEN counts as unreadable and
  // gives 0, the value of black.
  if (!pen || GetObjectA(pen, sizeof lp, &lp) != int(sizeof lp)) return 0;
  return lp.lopnColor;
}

int gdiROP2(DevDC dc, int mode) { return SetROP2(H(dc), mode); }
bool gdiMoveTo(DevDC dc, int x, int y) { return MoveToEx(H(dc), x, y, nullptr) != 0; }
// The end point becomes the current position, so calls chain into a polyline. From (0,0) to (5,0)
// it paints x 0 to 4.
bool gdiLineTo(DevDC dc, int x, int y) { return LineTo(H(dc), x, y) != 0; }

bool gdiPatBlt(DevDC dc, int x, int y, int w, int h, DevColorRef c, uint32_t rop) {
  // These two operations ignore the brush, so the colour is not used and no brush is made.
  if (rop == BLACKNESS || rop == WHITENESS) return PatBlt(H(dc), x, y, w, h, rop) != 0;
  HBRUSH brush = CreateSolidBrush(c);
  if (!brush) return false;
  HGDIOBJ old = SelectObject(H(dc), brush);
  const bool ok = PatBlt(H(dc), x, y, w, h, rop) != 0;
  // The old brush goes back before the delete, since a brush must not be deleted while a DC still
  // has it selected.
  if (old && old != HGDI_ERROR) SelectObject(H(dc), old);
  DeleteObject(brush);
  return ok;
}

bool gdiFrameRect(DevDC dc, const DevRect* r, DevColorRef c) {
  if (!r) return false;
  HBRUSH brush = CreateSolidBrush(c);
  if (!brush) return false;
  const RECT rect{r->left, r->top, r->right, r->bottom};
  // FrameRect takes the brush as an argument, so nothing is selected or restored. Right and bottom
  // are exclusive: {0,0,10,10} frames pixels 0 to 9.
  const bool ok = FrameRect(H(dc), &rect, brush) != 0;
  DeleteObject(brush);
  return ok;
}

DevColorRef gdiTextColor(DevDC dc, DevColorRef c) { return SetTextColor(H(dc), c); }
DevColorRef gdiBkColor(DevDC dc, DevColorRef c) { return SetBkColor(H(dc), c); }
int gdiBkMode(DevDC dc, int mode) { return SetBkMode(H(dc), mode); }

bool gdiExtent(DevDC dc, const char* text, int length, int* w, int* h) {
  SIZE size{};
  const bool ok = GetTextExtentPoint32A(H(dc), text, length, &size) != 0;
  // A failed measurement gives 0 by 0 instead of leaving the caller's variables unset.
  if (w) *w = ok ? size.cx : 0;
  if (h) *h = ok ? size.cy : 0;
  return ok;
}

bool gdiTextOut(DevDC dc, int x, int y, const char* text, int length) {
  return TextOutA(H(dc), x, y, text, length) != 0;
}

int gdiDrawText(DevDC dc, const char* text, int length, DevRect* r, unsigned format) {
  if (!r) return 0;
  RECT rect{r->left, r->top, r->right, r->bottom};
  // With DEV_DT_CALCRECT nothing is drawn and GDI adjusts the rectangle to fit the text, which is
  // why it is copied back to the caller.
  const int h = DrawTextA(H(dc), text, length, &rect, format);
  *r = DevRect{rect.left, rect.top, rect.right, rect.bottom};
  return h;
}

bool gdiBitBlt(DevDC dst, int x, int y, int w, int h, DevDC src, int sx, int sy, uint32_t rop) {
  return BitBlt(H(dst), x, y, w, h, H(src), sx, sy, rop) != 0;
}

int gdiStretchDIBits(DevDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                     const void* bits, const DevDibHeader* info, unsigned usage, uint32_t rop) {
  return StretchDIBits(H(dc), x, y, w, h, sx, sy, sw, sh, bits,
                       reinterpret_cast<const BITMAPINFO*>(info), usage, rop);
}

int gdiGetDIBits(DevDC dc, DevBitmap b, unsigned start, unsigned lines, void* bits,
                 DevDibHeader* info, unsigned usage) {
  // GDI writes to the header too, and at 8 bits or fewer puts a colour table behind it: with
  // DEV_DIB_RGB_COLORS, 8 bits need room for 256 entries of 4 bytes. The bitmap must not be
  // selected in a DC during the call.
  return GetDIBits(H(dc), static_cast<HBITMAP>(b), start, lines, bits,
                   reinterpret_cast<BITMAPINFO*>(info), usage);
}

bool gdiExclude(DevDC dc, int l, int t, int r, int b) {
  // Only ERROR is failure; a clip region left empty still answers true. Exclusions add up until
  // gdiResetClip removes the whole clip region.
  return ExcludeClipRect(H(dc), l, t, r, b) != ERROR;
}
bool gdiResetClip(DevDC dc) { return SelectClipRgn(H(dc), nullptr) != ERROR; }

ShellDrawDevice makeDevice(void) {
  // Value initialisation leaves a member null if it is not assigned below, so a new device call
  // needs its line here too.
  ShellDrawDevice d{};
  d.getDeviceCaps = gdiCaps;
  d.getDC = gdiGetDC;
  d.releaseDC = gdiReleaseDC;
  d.createCompatibleDC = gdiMemDC;
  d.deleteDC = gdiDeleteDC;
  d.createCompatibleBitmap = gdiCompatBitmap;
  d.createMonoBitmap = gdiMonoBitmap;
  d.selectBitmap = gdiSelectBitmap;
  d.deleteObject = gdiDeleteObject;
  d.selectPalette = gdiSelectPalette;
  d.realizePalette = gdiRealize;
  d.getNearestPaletteIndex = gdiNearest;
  d.createPen = gdiCreatePen;
  d.getStockBlackPen = gdiStockPen;
  d.selectPen = gdiSelectPen;
  d.getPenColor = gdiPenColor;
  d.setROP2 = gdiROP2;
  d.moveTo = gdiMoveTo;
  d.lineTo = gdiLineTo;
  d.patBlt = gdiPatBlt;
  d.frameRect = gdiFrameRect;
  d.selectFont = gdiSelectFont;
  d.setTextColor = gdiTextColor;
  d.setBkColor = gdiBkColor;
  d.setBkMode = gdiBkMode;
  d.getTextExtent = gdiExtent;
  d.textOut = gdiTextOut;
  d.drawText = gdiDrawText;
  d.bitBlt = gdiBitBlt;
  d.stretchDIBits = gdiStretchDIBits;
  d.getDIBits = gdiGetDIBits;
  d.excludeClipRect = gdiExclude;
  d.resetClip = gdiResetClip;
  return d;
}

}  // namespace

const ShellDrawDevice* winGdiDevice(void) {
  // Built on the first call and kept until the program ends, so callers may hold the pointer and
  // must not free it.
  static const ShellDrawDevice device = makeDevice();
  return &device;
}
