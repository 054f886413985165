// dib.h -- picture resampling and RGB images made into pictures.
//
// Resampling draws pictures at another size than their own (menu pictures,
// binding-editor keys, previews) by nearest neighbour; the RGB conversion
// turns a rendered image or a colour swatch (width x height pixels of red,
// green, blue, rows from the top, no gaps) into a picture at the screen's
// depth: copied at 24 bits, or dithered into the program palette on an
// 8-bit screen with a 16 x 16 ordered-dither matrix.
//
// Both use integer accumulators and tables only; the dither tables are
// built once, at the first 8-bit conversion. Every result belongs to the
// caller.
#ifndef UI_DRAW_DIB_H
#define UI_DRAW_DIB_H

#include <cstdint>

#include "core/drawdev.h"
#include "ui/draw/bmap.h"

// A new packed DIB (freed with FreeSafe) of the picture resampled to width x
// height at the picture's depth: target pixel (c, r), counted from the
// bottom left, is source pixel (c x w0 / width, r x h0 / height). At 4 and
// 8 bits it carries the picture's colour table. Null when width or height
// lies outside 1 to 16384, when depth is not 4, 8 or 24 or does not match
// the picture's DIB, or when there is no picture.
void* devScaleDIB(const Bmap* bmap, int width, int height);

// A new picture record (Alloc, so in the current pool) holding devScaleDIB
// of the picture, its dib null when that fails. Its depth and size describe
// the DIB it holds, so it can be resampled again. The caller frees it with
// devFreeBmap and Free.
Bmap* devScalePicture(const Bmap* bmap, int width, int height);

// A device bitmap (DIBToBitmap) of devScaleDIB of the picture; null when
// either fails. The resampled DIB is freed.
DevBitmap devScaleToBitmap(const Bmap* bmap, int width, int height);

// Replaces the picture of bmap (its width and height set by the caller) by
// the RGB image rgb, at depth devBmapDepth (depthKind): dithered into the
// program palette at 8 bits, stored blue, green, red for any other depth
// (24). Sets depth and size first and frees the old pixels; when the new
// DIB cannot be made (no program palette at 8 bits, a size outside 1 to
// 16384) the picture keeps none (dib null).
void devRGBToPicture(const uint8_t* rgb, Bmap* bmap, int depthKind);

// The 16 x 16 dither matrix, values 0 to 51 (rows by the DIB row counted
// from the bottom, modulo 16; columns by x modulo 16).
const uint8_t (*devDitherMatrix(void))[16];

#endif
