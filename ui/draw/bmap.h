// bmap.h -- the picture record: the pictures of buttons, icons, cursors,
// marks, thumbnails and screen grabs, held as packed device-independent
// bitmaps (geomkern/gk_dib.h), and everything done with them: loading them
// from the program's pictures and from BMP files, saving, copying, grabbing
// areas of the view, making them from kernel PICINFO images, drawing them at
// any size (copied, inverted or dimmed), and drawing the view offscreen into
// one.
//
// Everything goes through the drawing device (core/drawdev.h), so the raster
// test device serves it as GDI does. Picture memory is the kernel's
// (AllocSafe, outside every pool): a record owns its dib from a successful
// load, grab or copy until devFreeBmap. Resampling and pictures made from
// RGB images are in ui/draw/dib.h.
#ifndef UI_DRAW_BMAP_H
#define UI_DRAW_BMAP_H

#include <cstdint>

#include "core/above/pictures.h"
#include "core/drawdev.h"

struct PICINFO;

struct Bmap {
  int32_t width;     // pixels
  int32_t height;
  int32_t depth;     // bits per pixel: 4, 8 or 24
  int32_t size;      // image bytes: height x row stride (rows padded to 32
                     // bits), at the depth the picture was read with
  int32_t reserved;  // 0
  void* dib;         // packed DIB (DevDibHeader, colour table, pixel rows) or
                     // null; the record owns it
  char ext[16];      // extension of the name it was loaded from (".icn")
  char name[16];     // that name without its folder ("wplus.icn"), cut to
                     // fit: its highlight picture is found by it
};

// Flags of devStretchBmap and devDrawBmap: copy (3) or, with bits 2 and 4
// both set (6), exclusive-or, so that a second drawing erases; bit 8 dims
// the picture through a checker mask; bit 16 has no effect.
enum { DEV_BMAP_COPY = 3, DEV_BMAP_XOR = 6, DEV_BMAP_DIM = 8 };

// Bits per pixel for a new picture: 8 for kind 2, 24 for kind 3, otherwise
// (kind 1, the screen) the screen's depth (devCaps.bitsPixel), with 16 and
// 32 taken as 24.
int devBmapDepth(int kind);

// Prepares a picture of width x height at the screen's depth: depth is
// devBmapDepth (1), size height x the row stride at that depth, every other
// field 0 (no pixels yet). Returns bmap.
Bmap* devInitBmap(Bmap* bmap, int width, int height);

// The DIB's pixel rows, after its header and colour table; null when the
// record holds no DIB of the kernel's (gkDibInfo: a known depth,
// uncompressed, its header, table and rows all inside its block) of the
// record's width and height. The record's size is not read: it describes
// the picture as it was read, before any conversion.
const void* devBmapBits(const Bmap* bmap);

// devDrawBmap and devFreeBmap, which the core calls too, are declared in
// core/above/pictures.h.

// ---- Loading, saving, copying ---------------------------------------------------

// devLoadBmap: the picture of that name among the program's own pictures
// (the file-name part of name, in any case: "present.icn"), after making
// the resource folder current (dirRestoreRsrcWD); declared in
// core/above/pictures.h. devLoadBmapFile: the BMP file at path
// (Unix form; a relative one is taken in the kernel's current folder). Both
// fill bmap whole (devLoadBmapFrom): width, height, size from the file,
// ext and name from the name; 4- and 8-bit pictures stay as read, deeper
// ones become 24 bits on a screen deeper than 8 bits and 8 bits in the
// program palette on others. False, and bmap's dib null, when there is no
// such picture, it is refused (1 bit, or anything the kernel's reader
// refuses) or cannot be converted; no message is shown. Whatever bmap held
// before is not freed: callers pass an empty record.
bool devLoadBmapFile(const char* path, Bmap* bmap);
bool devLoadBmapFrom(const char* name, Bmap* bmap, bool fromResource);

// The highlighted version of a picture: the picture of the same name with
// the extension ".HLT" ("WPLUS.HLT" for "wplus.icn"), loaded with
// devLoadBmap into out. False when the picture has no name or there is none.
bool devLoadHighlightBmap(const Bmap* picture, Bmap* out);

// Writes the picture to a BMP file at path (Unix form; relative in the
// kernel's current folder), safely (SaveDIB). False, any file there kept,
// when the picture has no pixels or the write fails.
bool devSaveBmap(const Bmap* bmap, const char* path);

// Makes to a copy of from: its width, height, depth, size, ext and name,
// and a block of its own holding a copy of from's pixels (none when from has
// none). to's old pixels are freed first.
void devCopyBmap(Bmap* to, const Bmap* from);

// Makes bmap (its old pixels freed) the picture of a kernel PICINFO image
// at the screen's depth: at 24 bits its pixels as they are, on an 8-bit
// screen converted into the program palette. False, dib null, for no image
// or a side outside 1 to GK_DIB_MAX_SIDE.
bool devBmapFromPicinfo(const PICINFO* picture, Bmap* bmap);

// ---- The view -----------------------------------------------------------------------

// Copies the area (x, y, bmap's width and height) of the current view into
// bmap at the screen's depth (its old pixels freed); dib null when the copy
// fails or there is no view.
void devGrabBmap(int x, int y, Bmap* bmap);

// The entry plug-ins get: row y of the current view, *width pixels from x 0,
// as a packed 24-bit DIB one pixel high whose pixels read red, green, blue
// (on every screen, an 8-bit one's row converted). The caller owns the block
// (FreeSafe); null when the grab fails. Declared for the plug-in table in
// core/above/pictures.h.

// Draws the picture with its top left corner at (x, y) of the window (the
// current view for null) at width x height: its own pixels at its own size,
// a resampled copy (devScaleDIB) at any other, nothing when it cannot be
// resampled (a depth other than 4, 8 or 24). The flags are above. The
// dimmed picture is drawn into a memory bitmap first and blackened where the
// checker mask (devCheckerMask) is 0: every other pixel, the top left one
// first.
void devStretchBmap(DevWindow window, int x, int y, int width, int height, const Bmap* bmap,
                    int flags);

// The dimming mask: a 1-bit bitmap of even rows 0x5555 and odd rows 0xAAAA
// (16-bit words, most significant bit first, so pixel (0, 0) is 0), kept
// between calls. It is rebuilt, growing to a width of width + (width mod
// 16) and a height of height when either is more than it has; otherwise the
// kept one is returned. Null when the device cannot make it. The bitmap is
// the module's: never delete or select it elsewhere.
DevBitmap devCheckerMask(int width, int height);

// The mask's present size (0 x 0 before its first use).
void devCheckerMaskSize(int* width, int* height);

// Deletes the mask; the next devCheckerMask makes it again. At quit, and
// for tests that change the drawing device.
void devFreeCheckerMask(void);

// ---- Offscreen drawing ----------------------------------------------------------------

// An offscreen drawing of the current window's view: every drawing of the
// device layer on the view goes into a memory bitmap of that size until it
// ends.
struct Offscreen {
  DevDC viewDC;          // the view window's context (getDC)
  DevDC memDC;           // a memory context like it
  DevBitmap memBitmap;   // the bitmap drawn into, like the view's
  DevBitmap oldBitmap;   // what memBitmap replaced in memDC
  DevPalette oldPalette; // what the program palette replaced in memDC
  Bmap* bmap;            // receives the result, handed to the caller
};

// Starts an offscreen drawing of width x height: the view's drawDC is
// pushed on the window's context stack and the memory context becomes the
// drawDC. Null, nothing pushed, without a window, when the stack is full
// (DEV_DC_STACK), for a size outside 1 to GK_DIB_MAX_SIDE, or when the device
// cannot make the context or the bitmap. The bitmap's pixels are undefined
// until drawn.
Offscreen* devBeginOffscreen(int width, int height);

// Ends it: the drawDC saved is current again, the memory context and bitmap
// are gone, and the picture drawn comes back at the screen's depth (its dib
// null when it could not be read). The caller frees it (devFreeBmap, then
// Free). Offscreen drawings nest: end the last begun first.
Bmap* devEndOffscreen(Offscreen* offscreen);

// ---- Swatches -------------------------------------------------------------------------

// Fills the picture (of bmap's width x height, its old pixels freed) with
// one colour, at the screen's depth (devRGBToPicture, so dithered on an
// 8-bit screen).
void devFillSwatch(const uint8_t rgb[3], Bmap* bmap);

#endif
