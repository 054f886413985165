// drawdev.h -- the drawing device: the one seam through which the program
// draws pixels.
//
// The device drawing layer (ui/draw) and the picture code draw only through
// this table. It has two implementations: GDI (ui/win32/gdidev), which the
// wiring (ui/shell/wiring.cpp) installs at start, and the raster test device
// (tests/support/rasterdev), which follows GDI's rules closely enough that
// pixel checks written against it hold on the screen.
//
// The table mirrors the GDI calls the program needs, with the same argument
// order and the same constant values, so the GDI side stays a thin
// pass-through. Handles are opaque: a device context, a window, a pen, a
// bitmap, a font and a palette are each a pointer the device alone reads.
// Colours are COLORREFs: red in the low byte, then green, then blue; a high
// byte of 1 names an entry of the palette selected in the context
// (PALETTEINDEX).
#ifndef CORE_DRAWDEV_H
#define CORE_DRAWDEV_H

#include <cstdint>

typedef void* DevDC;       // a drawing context (HDC)
typedef void* DevWindow;   // a window (HWND); null means the whole screen
typedef void* DevPen;      // HPEN
typedef void* DevBitmap;   // HBITMAP
typedef void* DevFont;     // HFONT
typedef void* DevPalette;  // HPALETTE
typedef uint32_t DevColorRef;

constexpr DevColorRef devRGB(int r, int g, int b) {
  return DevColorRef(uint8_t(r)) | (DevColorRef(uint8_t(g)) << 8) |
         (DevColorRef(uint8_t(b)) << 16);
}
constexpr DevColorRef devPaletteIndex(int i) { return 0x01000000u | uint16_t(i); }
constexpr int devRValue(DevColorRef c) { return int(c & 0xFF); }
constexpr int devGValue(DevColorRef c) { return int((c >> 8) & 0xFF); }
constexpr int devBValue(DevColorRef c) { return int((c >> 16) & 0xFF); }
constexpr DevColorRef DEV_CLR_INVALID = 0xFFFFFFFFu;

// A rectangle in pixels; right and bottom are exclusive (GDI's RECT).
struct DevRect {
  int32_t left, top, right, bottom;
};

// The header of a device-independent bitmap, laid out as BITMAPINFOHEADER
// (40 bytes). A packed DIB is this header, biClrUsed (or 2^biBitCount when 0
// and the depth is 8 or less) colour entries of blue, green, red, 0, then
// the rows, each padded to 4 bytes; bottom row first when biHeight > 0.
struct DevDibHeader {
  uint32_t biSize;
  int32_t biWidth;
  int32_t biHeight;
  uint16_t biPlanes;
  uint16_t biBitCount;
  uint32_t biCompression;  // only 0 (uncompressed) is drawn
  uint32_t biSizeImage;
  int32_t biXPelsPerMeter;
  int32_t biYPelsPerMeter;
  uint32_t biClrUsed;
  uint32_t biClrImportant;
};
static_assert(sizeof(DevDibHeader) == 40, "DIB header must match the file format");

// GetDeviceCaps indices.
enum {
  DEV_DRIVERVERSION = 0, DEV_TECHNOLOGY = 2, DEV_HORZSIZE = 4, DEV_VERTSIZE = 6,
  DEV_HORZRES = 8, DEV_VERTRES = 10, DEV_BITSPIXEL = 12, DEV_PLANES = 14,
  DEV_NUMBRUSHES = 16, DEV_NUMPENS = 18, DEV_NUMFONTS = 22, DEV_NUMCOLORS = 24,
  DEV_CURVECAPS = 28, DEV_LINECAPS = 30, DEV_POLYGONALCAPS = 32, DEV_TEXTCAPS = 34,
  DEV_CLIPCAPS = 36, DEV_RASTERCAPS = 38, DEV_ASPECTX = 40, DEV_ASPECTY = 42,
  DEV_ASPECTXY = 44, DEV_LOGPIXELSX = 88, DEV_LOGPIXELSY = 90,
  DEV_SIZEPALETTE = 104, DEV_NUMRESERVED = 106, DEV_COLORRES = 108,
};
enum { DEV_RC_PALETTE = 0x0100 };

// Line modes (SetROP2) and raster operations (PatBlt, BitBlt, StretchDIBits).
enum { DEV_R2_XORPEN = 7, DEV_R2_COPYPEN = 13 };
enum : uint32_t {
  DEV_SRCCOPY = 0x00CC0020u,
  DEV_SRCAND = 0x008800C6u,
  DEV_SRCINVERT = 0x00660046u,
  DEV_PATCOPY = 0x00F00021u,
  DEV_PATINVERT = 0x005A0049u,
  DEV_BLACKNESS = 0x00000042u,
  DEV_WHITENESS = 0x00FF0062u,
};

// Background modes and DrawText flags.
enum { DEV_TRANSPARENT = 1, DEV_OPAQUE = 2 };
enum : unsigned {
  DEV_DT_LEFT = 0x0, DEV_DT_CENTER = 0x1, DEV_DT_WORDBREAK = 0x10,
  DEV_DT_CALCRECT = 0x400, DEV_DT_NOPREFIX = 0x800,
};
enum { DEV_DIB_RGB_COLORS = 0 };
constexpr int DEV_GDI_ERROR = -1;

struct ShellDrawDevice {
  // Capabilities of the device behind dc (GetDeviceCaps).
  int32_t (*getDeviceCaps)(DevDC dc, int index);

  // Contexts. getDC gives a window's context (the screen's for null); a
  // window of an own-context class gives the same context every time.
  DevDC (*getDC)(DevWindow window);
  void (*releaseDC)(DevWindow window, DevDC dc);
  // A memory context like dc, holding a 1 x 1 monochrome bitmap until
  // another is selected; deleteDC ends it.
  DevDC (*createCompatibleDC)(DevDC dc);
  bool (*deleteDC)(DevDC dc);
  // A bitmap in the format of the bitmap selected in dc (so monochrome for a
  // fresh memory context). Contents are undefined.
  DevBitmap (*createCompatibleBitmap)(DevDC dc, int width, int height);
  // A monochrome bitmap from rows of bits (16-bit aligned, set bit white).
  DevBitmap (*createMonoBitmap)(int width, int height, const void* bits);
  // Selects a bitmap into a memory context; the previous one, or null when
  // refused.
  DevBitmap (*selectBitmap)(DevDC dc, DevBitmap bitmap);
  // Deletes a pen, bitmap or palette; false (and nothing deleted) while it
  // is selected in a context.
  bool (*deleteObject)(void* object);

  // Palettes.
  DevPalette (*selectPalette)(DevDC dc, DevPalette palette, bool background);
  int (*realizePalette)(DevDC dc);  // entries mapped, or DEV_GDI_ERROR
  // The palette entry nearest to an RGB colour, or DEV_CLR_INVALID.
  uint32_t (*getNearestPaletteIndex)(DevPalette palette, DevColorRef color);

  // Pens: solid, one pixel wide. selectPen gives the previous pen.
  DevPen (*createPen)(DevColorRef color);
  DevPen (*getStockBlackPen)(void);
  DevPen (*selectPen)(DevDC dc, DevPen pen);
  // The colour of the pen selected in dc (GetCurrentObject and GetObject).
  DevColorRef (*getPenColor)(DevDC dc);
  int (*setROP2)(DevDC dc, int mode);  // the previous mode, 0 on error

  // Lines: lineTo draws from the current position up to, but not including,
  // (x, y), then moves there.
  bool (*moveTo)(DevDC dc, int x, int y);
  bool (*lineTo)(DevDC dc, int x, int y);

  // Fills with a solid brush of color: PatBlt with DEV_PATCOPY,
  // DEV_PATINVERT, DEV_BLACKNESS or DEV_WHITENESS; FrameRect draws the
  // rectangle's one-pixel border.
  bool (*patBlt)(DevDC dc, int x, int y, int width, int height, DevColorRef color,
                 uint32_t rop);
  bool (*frameRect)(DevDC dc, const DevRect* rect, DevColorRef color);

  // Text, in the font selected in dc. Lengths are in bytes of UTF-8.
  DevFont (*selectFont)(DevDC dc, DevFont font);
  DevColorRef (*setTextColor)(DevDC dc, DevColorRef color);
  DevColorRef (*setBkColor)(DevDC dc, DevColorRef color);
  int (*setBkMode)(DevDC dc, int mode);
  bool (*getTextExtent)(DevDC dc, const char* text, int length, int* width,
                        int* height);
  bool (*textOut)(DevDC dc, int x, int y, const char* text, int length);
  // DrawText: the height of the text drawn (or measured, with DEV_DT_CALCRECT,
  // which also sets rect's right and bottom), 0 on error.
  int (*drawText)(DevDC dc, const char* text, int length, DevRect* rect,
                  unsigned format);

  // Blits: DEV_SRCCOPY, DEV_SRCAND or DEV_SRCINVERT. Monochrome sources take
  // the destination's text colour for 0 bits and its background colour for
  // 1 bits; colour sources become white in a monochrome destination where
  // they equal the source's background colour, black elsewhere.
  bool (*bitBlt)(DevDC dst, int x, int y, int width, int height, DevDC src, int srcX,
                 int srcY, uint32_t rop);
  // Draws a packed DIB's pixels (1, 4, 8, 16, 24 or 32 bits, uncompressed,
  // DEV_DIB_RGB_COLORS); the caller guarantees bits holds the whole image.
  // The lines drawn, 0 on error.
  int (*stretchDIBits)(DevDC dc, int x, int y, int width, int height, int srcX,
                       int srcY, int srcWidth, int srcHeight, const void* bits,
                       const DevDibHeader* info, unsigned usage, uint32_t rop);
  // Reads lines of a bitmap (not selected anywhere, or selected in dc) into
  // a DIB of the depth info asks for (8 or 24); fills info's colour table for
  // 8 bits. bits null: fills the header only; with a bit count of 0 there,
  // the bitmap's own size and depth, without a table. The lines read, 0 on
  // error.
  int (*getDIBits)(DevDC dc, DevBitmap bitmap, unsigned start, unsigned lines,
                   void* bits, DevDibHeader* info, unsigned usage);

  // Clipping: drawing stops at the surface's edges and outside the
  // rectangles excluded; resetClip removes every exclusion.
  bool (*excludeClipRect)(DevDC dc, int left, int top, int right, int bottom);
  bool (*resetClip)(DevDC dc);
};

// Installs the device (copied). A device with a member left null stops the
// program at once, naming the table and the member (shellMissingMember), so
// callers call every member as it stands. Nothing may draw before a device
// is installed.
void drawDevInstall(const ShellDrawDevice* device);

// The installed device.
const ShellDrawDevice* drawDev(void);

#endif
