// bmap.h -- the picture record: the pictures of buttons, icons, cursors and
// marks, held as packed device-independent bitmaps, and their drawing on the
// current view.
//
// Only the drawing of a picture at its own size is here so far; loading,
// resampling, dimming and offscreen drawing come with the rest of the
// picture layer.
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

// The DIB's pixel rows, after its header and colour table; null when the
// record holds no DIB the device can draw at its own size (an unknown
// depth, compression, a header whose size disagrees with the record's, or
// fewer image bytes than its rows need).
const void* devBmapBits(const Bmap* bmap);

// devDrawBmap and devFreeBmap, which the core calls too, are declared in
// core/above/pictures.h.

#endif
