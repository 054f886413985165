// bmap.h -- the picture record: the pictures of buttons, icons, cursors and
// marks, held as packed device-independent bitmaps, and their drawing on the
// current view.
//
// Only a picture's life (its depth, preparing and freeing it) and its
// drawing at its own size are here so far; loading, dimming and offscreen
// drawing come with the rest of the picture layer. Resampling and pictures
// made from RGB images are in ui/draw/dib.h.
#ifndef UI_DRAW_BMAP_H
#define UI_DRAW_BMAP_H

#include <cstdint>

#include "core/above/pictures.h"
#include "core/drawdev.h"

struct Bmap {
  int32_t width;     // pixels
  int32_t height;
  int32_t depth;     // bits per pixel: 4, 8 or 24
  int32_t size;      // image bytes: height x row stride (rows padded to 32 bits)
  int32_t reserved;  // 0
  void* dib;         // packed DIB (DevDibHeader, colour table, pixel rows) or
                     // null; the record owns it
  char ext[16];      // extension of the name it was loaded from
};

// Bits per pixel for a new picture: 8 for kind 2, 24 for kind 3, otherwise
// (kind 1, the screen) the screen's depth (devCaps.bitsPixel), with 16 and
// 32 taken as 24.
int devBmapDepth(int kind);

// Prepares a picture of width x height at the screen's depth: depth is
// devBmapDepth (1), size height x the row stride at that depth, every other
// field 0 (no pixels yet). Returns bmap.
Bmap* devInitBmap(Bmap* bmap, int width, int height);

// The DIB's pixel rows, after its header and colour table; null when the
// record holds no DIB the device can draw at its own size (an unknown
// depth, compression, a header whose size disagrees with the record's, or
// fewer image bytes than its rows need).
const void* devBmapBits(const Bmap* bmap);

// devDrawBmap and devFreeBmap, which the core calls too, are declared in
// core/above/pictures.h.

#endif
