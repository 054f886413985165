// drawview.cpp -- a document window on the raster test device.
#include "support/drawview.h"

#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "ui/draw/dev.h"

void drawViewColor(int index, uint8_t out[3]) {
  // Odd multipliers make each channel a bijection of the index.
  out[0] = uint8_t(index * 37 + 10);
  out[1] = uint8_t(index * 91 + 20);
  out[2] = uint8_t(index * 53 + 30);
}

DevColorRef drawViewRef(int index) {
  uint8_t c[3];
  drawViewColor(index, c);
  return devRGB(c[0], c[1], c[2]);
}

DrawView drawViewOpen(const RasterCaps& caps, int width, int height) {
  rasterInstall(caps);
  DrawView v{};
  v.window = rasterCreateWindow(width, height);
  v.dc = rasterWindowDC(v.window);
  v.rec = new WindowRec{};
  v.rec->viewHwnd = v.window;
  v.rec->drawDC = v.dc;
  v.rec->viewWidth = width;
  v.rec->viewHeight = height;
  v.rec->writeMode = DEV_MODE_COPY;
  gWindow = v.rec;
  // As the view window sets its context up: black text on a background of
  // red 1 (what XOR text leaves around the glyphs), transparent.
  const ShellDrawDevice* d = drawDev();
  d->setBkColor(v.dc, devRGB(1, 0, 0));
  d->setTextColor(v.dc, devRGB(0, 0, 0));
  d->setBkMode(v.dc, DEV_TRANSPARENT);
  devGetDeviceCaps(v.dc, &devCaps);
  if (caps.palette) {
    // The program palette is the device's starting palette, realised.
    uint8_t rgb[256][3];
    for (int i = 0; i < 256; ++i) rasterSystemColor(i, rgb[i]);
    hPalOrlun = rasterCreatePalette(rgb, 256);
    d->selectPalette(v.dc, hPalOrlun, false);
    d->realizePalette(v.dc);
  }
  for (int i = 0; i < 256; ++i) {
    uint8_t c[3];
    drawViewColor(i, c);
    devSetPaletteRGB(i, c[0], c[1], c[2]);
  }
  rasterClearLog();
  return v;
}

void drawViewClose(DrawView& view) {
  devDeletePens();
  if (gWindow == view.rec) gWindow = nullptr;
  hPalOrlun = nullptr;
  delete view.rec;
  view = DrawView{};
  devCaps = DeviceCaps{};
}
