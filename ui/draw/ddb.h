// ddb.h -- conversions between packed DIBs (geomkern/gk_dib.h) and device
// bitmaps, and copies of screen areas, through the drawing device.
//
// They use only the device's memory contexts, bitmaps, blits and
// getDIBits, so GDI serves them in the program and the raster test device
// in tests. Device bitmaps are made in the screen's format; the program
// palette (hPalOrlun), when there is one, is selected where a picture is
// drawn into one, so an 8-bit screen shows the program's colours.
#ifndef UI_DRAW_DDB_H
#define UI_DRAW_DDB_H

#include "core/drawdev.h"

// A new device bitmap in the screen's format holding the DIB's picture
// (delete it with the device's deleteObject). Null when dib is not a DIB of
// the kernel's (gkDibInfo) or the device cannot make the bitmap.
DevBitmap DIBToBitmap(const void* dib);

// A new packed DIB (freed with FreeSafe) of the bitmap at 8 or 24 bits: at
// 24 the colours as they are; at 8 in palette (256 entries of red, green,
// blue and a flag, winProgramPalette's layout), its colour table, each pixel
// the entry nearest to its colour (the lowest of equally near ones). The
// bitmap must not be selected in any context. Null for another depth, for
// 8 bits without a palette, or when the device cannot read the bitmap.
//
// The matching is done here rather than by the device: GDI's GetDIBits
// gives 8-bit rows in a colour table of its own, not in the palette
// selected in the context.
void* DDBtoDIB(DevBitmap bitmap, int bits, const uint8_t (*palette)[4]);

// A new device bitmap, compatible with dc, holding the area rect of what dc
// shows (the whole screen's for a null dc). Null for an empty rectangle or
// when the device cannot make the bitmap.
DevBitmap CopyScreenToBitmap(DevDC dc, const DevRect* rect);

#endif
