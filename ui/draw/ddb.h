// ddb.h -- conversions between packed DIBs (geomkern/gk_dib.h) and device
// bitmaps, and copies of screen areas, through the drawing device.
//
// They use only the device's memory contexts, bitmaps, blits and
// getDIBits, so GDI serves them in the program and the raster test device
// in tests. Device bitmaps are made in the screen's format; the program
// palette (hPalOrlun), when there is one, is selected wherever colours are
// matched, so an 8-bit screen shows the program's colours.
#ifndef UI_DRAW_DDB_H
#define UI_DRAW_DDB_H

#include "core/drawdev.h"

// A new device bitmap in the screen's format holding the DIB's picture
// (delete it with the device's deleteObject). Null when dib is not a DIB of
// the kernel's (gkDibInfo) or the device cannot make the bitmap.
DevBitmap DIBToBitmap(const void* dib);

// A new packed DIB (freed with FreeSafe) of the bitmap at 8 or 24 bits.
// At 8 bits its colour table is palette's and each pixel the nearest
// entry; at 24 the colours as they are. The bitmap must not be selected in
// any context. Null for another depth, or when the device cannot read the
// bitmap.
void* DDBtoDIB(DevBitmap bitmap, int bits, DevPalette palette);

// A new device bitmap, compatible with dc, holding the area rect of what dc
// shows (the whole screen's for a null dc). Null for an empty rectangle or
// when the device cannot make the bitmap.
DevBitmap CopyScreenToBitmap(DevDC dc, const DevRect* rect);

#endif
