// rasterdev.h -- the raster test device: a drawing device (core/drawdev.h)
// that draws into memory by GDI's rules, so drawing code runs headless and
// tests can check exact pixels and the sequence of calls.
//
// What it follows of GDI:
// - Surfaces are 8-bit indexed (pixels are entries of the device's system
//   palette), 24-bit (pixels are 0x00BBGGRR, the COLORREF layout) or
//   monochrome (0 black, 1 white). Window surfaces take the depth of the
//   capabilities (8 for 8 bits, 24 otherwise).
// - Colours: PALETTEINDEX(i) is entry i itself on an 8-bit surface and the
//   colour of entry i of the context's palette on a 24-bit one; RGB colours
//   take the nearest system palette entry on 8 bits (no dithering; ties go
//   to the lowest entry). On monochrome surfaces a colour is white when
//   r + g + b >= 383 (nearer white than black), black otherwise.
// - Lines: R2_COPYPEN or R2_XORPEN (XOR on indices on 8 bits, on the RGB
//   components on 24). LineTo never draws its end point. Pixels follow
//   Bresenham along the major axis (x when |dx| >= |dy|) starting at the
//   first point; where the exact line passes midway between two pixels the
//   one with the smaller minor coordinate is lit, whichever way the line
//   runs, so a line and its reverse light the same pixels apart from their
//   ends. Checked against Wine's GDI: the same pixels for every line from
//   seven starts to every point of a 40 x 40 grid.
// - PatBlt (PATCOPY, PATINVERT, BLACKNESS, WHITENESS; a negative size
//   spans from x + w + 1 up to x, inclusive, as in GDI) and FrameRect (a one-pixel border inside the rectangle,
//   copied) ignore the line mode; so does text.
// - Text uses one built-in font whatever font is selected: a fixed cell of
//   RASTER_CELL_W x RASTER_CELL_H pixels a character (UTF-8 decoded; one
//   cell per code point; characters outside printable ASCII draw a hollow
//   box). Glyphs are 5 x 7 at (0, 2) in the cell. Transparent mode draws only
//   the glyph pixels in the text colour; opaque mode fills the cells with
//   the background colour first. DrawText breaks lines at '\n' and, with
//   word-break, between words (a word wider than the rectangle stays whole
//   on its own line); it centres with DT_CENTER ((width - line width) / 2),
//   handles '&' prefixes unless DT_NOPREFIX, and clips to the rectangle.
// - BitBlt SRCCOPY, SRCAND, SRCINVERT with GDI's monochrome mapping (0 bits
//   take the destination's text colour, 1 bits its background colour;
//   colour to monochrome gives white where the source equals its background
//   colour). StretchDIBits of 1, 4, 8, 16 (5-5-5), 24 and 32-bit DIBs
//   (nearest pixel when the sizes differ; the source origin is the bottom
//   left, for top-down DIBs too, as in GDI).
// - New compatible bitmaps are filled with noise (GDI leaves them
//   undefined), so code that forgets to clear one shows it.
// - Deleting a pen, bitmap or palette that is still selected in a context
//   fails and keeps the object; stock objects are never deleted. (Wine
//   defers such a deletion until the object is deselected; the device is
//   stricter, so code that deletes what is still in use shows it.)
// - A window's context is its own (CS_OWNDC): getDC gives the same context
//   each time, keeping its selections.
//
// Handles stay readable for the whole run: one used after its deletion, or
// after a later rasterInstall, is refused (the call fails) rather than read
// after it was freed.
#ifndef TESTS_SUPPORT_RASTERDEV_H
#define TESTS_SUPPORT_RASTERDEV_H

#include <cstdint>
#include <string>
#include <vector>

#include "core/drawdev.h"

constexpr int RASTER_CELL_W = 6;
constexpr int RASTER_CELL_H = 11;

// Capabilities the device reports; tests choose them before installing.
struct RasterCaps {
  int bitsPixel = 24;      // 8 makes 8-bit windows; anything else 24-bit
  bool palette = false;    // RC_PALETTE in RASTERCAPS
  int horzRes = 1024;
  int vertRes = 768;
  int logPixelsX = 96;
  int logPixelsY = 96;
};

// One logged call.
enum RasterCallKind {
  RC_GETDC, RC_RELEASEDC, RC_SELECTPEN, RC_SETROP2, RC_MOVETO, RC_LINETO,
  RC_PATBLT, RC_FRAMERECT, RC_TEXTOUT, RC_DRAWTEXT, RC_BITBLT, RC_STRETCHDIB,
  RC_EXCLUDECLIP, RC_RESETCLIP, RC_SELECTFONT, RC_SELECTBITMAP,
  RC_SELECTPALETTE, RC_REALIZE, RC_DELETE,
};

struct RasterCall {
  RasterCallKind kind;
  DevDC dc;
  int x1, y1, x2, y2;  // lines: from and to; fills, blits, text: x, y, width,
                       // height (text: the extent)
  DevColorRef color;   // the pen (lines), brush (fills) or text colour
  uint32_t rop;        // the line mode (lines, setROP2) or raster operation;
                       // DrawText's flags
  void* object;        // the pen, font, bitmap or palette selected or deleted
  std::string text;    // text drawn
};

// Resets the device (every object, surface and the log) and installs it with
// drawDevInstall. The system palette starts as a 3-3-2 colour cube (entry i:
// red (i >> 5) * 255 / 7, green ((i >> 2) & 7) * 255 / 7, blue (i & 3) * 255
// / 3), so entry 0 is black and 255 white.
void rasterInstall(const RasterCaps& caps = RasterCaps());

// The two halves of rasterInstall: the reset, and the device's table (every
// member set) for drawDevInstall.
void rasterReset(const RasterCaps& caps = RasterCaps());
const ShellDrawDevice* rasterDevice(void);

// The capabilities in use; changes take effect at once for getDeviceCaps
// and colour rules (existing surfaces keep their depth).
RasterCaps& rasterCaps();

// A window of the given client size with its own context, cleared to 0.
DevWindow rasterCreateWindow(int width, int height);
// The window's own context, without logging or counting a getDC.
DevDC rasterWindowDC(DevWindow window);
// Contexts taken with getDC and not given back yet.
int rasterDCsHeld(void);

// A palette object of count entries (at most 256), for hPalOrlun.
DevPalette rasterCreatePalette(const uint8_t (*rgb)[3], int count);
// The system palette (what 8-bit pixels mean); realizePalette copies a
// palette device's selected palette into it.
void rasterSetSystemPalette(const uint8_t (*rgb)[3], int count);
void rasterSystemColor(int index, uint8_t out[3]);
// Makes realizePalette answer DEV_GDI_ERROR.
void rasterFailRealize(bool fail);

// A font object; every font draws with the built-in font.
DevFont rasterCreateFont(void);

// Pixel access on the surface behind a context (a window's, or the bitmap
// selected in a memory context). Raw values: the entry (8 bits), 0x00BBGGRR
// (24 bits) or 0/1; outside the surface 0xFFFFFFFF. rasterGetRGB answers the
// colour as a COLORREF whatever the depth.
uint32_t rasterGetPixel(DevDC dc, int x, int y);
DevColorRef rasterGetRGB(DevDC dc, int x, int y);
void rasterSetPixel(DevDC dc, int x, int y, uint32_t raw);
void rasterFill(DevDC dc, uint32_t raw);
int rasterWidth(DevDC dc);
int rasterHeight(DevDC dc);
int rasterDepth(DevDC dc);
// Every raw pixel, row by row from the top.
std::vector<uint32_t> rasterSnapshot(DevDC dc);
// The same of a bitmap, selected or not.
std::vector<uint32_t> rasterBitmapPixels(DevBitmap bitmap);
// Pixels whose raw value differs from background.
int rasterCountOther(DevDC dc, uint32_t background);
// A picture of rect as text, one line a row: '.' for background, '#' for
// anything else; for test failure messages.
std::string rasterAscii(DevDC dc, const DevRect& rect, uint32_t background);
// Writes the surface as a binary PPM (P6); false when the file fails.
bool rasterWritePPM(DevDC dc, const std::string& path);

// The call log, on by default.
const std::vector<RasterCall>& rasterLog(void);
std::vector<RasterCall> rasterCalls(RasterCallKind kind);
void rasterClearLog(void);
void rasterSetLogging(bool on);
// One line describing a call, for failure messages.
std::string rasterCallText(const RasterCall& call);

// Objects (pens, bitmaps, palettes, fonts, memory contexts) made and not yet
// deleted, stock objects and windows aside.
int rasterLiveObjects(void);

#endif
