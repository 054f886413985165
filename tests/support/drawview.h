// drawview.h -- a document window drawn on the raster test device, for tests
// of anything that draws through the device drawing layer.
//
// drawViewOpen installs the raster device, makes a window of the given view
// size, a WindowRec that is the current window (gWindow) with that window's
// context as its drawDC, fills devCaps from the device, and gives every
// colour index a pen: entry i of the colour table is drawViewColor(i)
// (distinct for every index). On a palette device the program palette
// (hPalOrlun) is a copy of the device's starting palette, selected and
// realised in the view. The view's context is set up as the view window's:
// black text, background colour red 1, transparent. The view starts in write mode 3 with colour
// index 0 and all pixels 0. drawViewClose deletes the pens and undoes the
// rest.
#ifndef TESTS_SUPPORT_DRAWVIEW_H
#define TESTS_SUPPORT_DRAWVIEW_H

#include <cstdint>

#include "rasterdev.h"  // beside this header, found without tests/ on the include path

struct WindowRec;

struct DrawView {
  WindowRec* rec;
  DevWindow window;
  DevDC dc;
};

DrawView drawViewOpen(const RasterCaps& caps = RasterCaps(), int width = 64, int height = 48);
void drawViewClose(DrawView& view);

// The colour drawViewOpen gives index i.
void drawViewColor(int index, uint8_t out[3]);
// The same as a COLORREF (the raw pixel of a 24-bit view).
DevColorRef drawViewRef(int index);

#endif
