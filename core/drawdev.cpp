// drawdev.cpp -- holds the installed drawing device and fills the members a
// device leaves out with stand-ins that draw nothing.
#include "core/drawdev.h"

namespace {

int32_t noCaps(DevDC, int) { return 0; }
DevDC noDC(DevWindow) { return nullptr; }
void noRelease(DevWindow, DevDC) {}
DevDC noMemDC(DevDC) { return nullptr; }
bool noDeleteDC(DevDC) { return false; }
DevBitmap noCompatBitmap(DevDC, int, int) { return nullptr; }
DevBitmap noMonoBitmap(int, int, const void*) { return nullptr; }
DevBitmap noSelectBitmap(DevDC, DevBitmap) { return nullptr; }
bool noDeleteObject(void*) { return false; }
DevPalette noSelectPalette(DevDC, DevPalette, bool) { return nullptr; }
int noRealize(DevDC) { return DEV_GDI_ERROR; }
uint32_t noNearest(DevPalette, DevColorRef) { return DEV_CLR_INVALID; }
DevPen noPen(DevColorRef) { return nullptr; }
DevPen noStockPen(void) { return nullptr; }
DevPen noSelectPen(DevDC, DevPen) { return nullptr; }
DevColorRef noPenColor(DevDC) { return 0; }
int noROP2(DevDC, int) { return 0; }
bool noPoint(DevDC, int, int) { return false; }
bool noPatBlt(DevDC, int, int, int, int, DevColorRef, uint32_t) { return false; }
bool noFrameRect(DevDC, const DevRect*, DevColorRef) { return false; }
DevFont noSelectFont(DevDC, DevFont) { return nullptr; }
DevColorRef noColor(DevDC, DevColorRef) { return DEV_CLR_INVALID; }
int noBkMode(DevDC, int) { return 0; }
bool noExtent(DevDC, const char*, int, int* w, int* h) {
  if (w) *w = 0;
  if (h) *h = 0;
  return false;
}
bool noTextOut(DevDC, int, int, const char*, int) { return false; }
int noDrawText(DevDC, const char*, int, DevRect*, unsigned) { return 0; }
bool noBitBlt(DevDC, int, int, int, int, DevDC, int, int, uint32_t) { return false; }
int noStretch(DevDC, int, int, int, int, int, int, int, int, const void*,
              const DevDibHeader*, unsigned, uint32_t) {
  return 0;
}
int noGetBits(DevDC, DevBitmap, unsigned, unsigned, void*, DevDibHeader*, unsigned) {
  return 0;
}
bool noExclude(DevDC, int, int, int, int) { return false; }
bool noResetClip(DevDC) { return false; }

template <class F>
void fill(F& member, F stand) {
  if (!member) member = stand;
}

ShellDrawDevice withStandIns(ShellDrawDevice d) {
  fill(d.getDeviceCaps, noCaps);
  fill(d.getDC, noDC);
  fill(d.releaseDC, noRelease);
  fill(d.createCompatibleDC, noMemDC);
  fill(d.deleteDC, noDeleteDC);
  fill(d.createCompatibleBitmap, noCompatBitmap);
  fill(d.createMonoBitmap, noMonoBitmap);
  fill(d.selectBitmap, noSelectBitmap);
  fill(d.deleteObject, noDeleteObject);
  fill(d.selectPalette, noSelectPalette);
  fill(d.realizePalette, noRealize);
  fill(d.getNearestPaletteIndex, noNearest);
  fill(d.createPen, noPen);
  fill(d.getStockBlackPen, noStockPen);
  fill(d.selectPen, noSelectPen);
  fill(d.getPenColor, noPenColor);
  fill(d.setROP2, noROP2);
  fill(d.moveTo, noPoint);
  fill(d.lineTo, noPoint);
  fill(d.patBlt, noPatBlt);
  fill(d.frameRect, noFrameRect);
  fill(d.selectFont, noSelectFont);
  fill(d.setTextColor, noColor);
  fill(d.setBkColor, noColor);
  fill(d.setBkMode, noBkMode);
  fill(d.getTextExtent, noExtent);
  fill(d.textOut, noTextOut);
  fill(d.drawText, noDrawText);
  fill(d.bitBlt, noBitBlt);
  fill(d.stretchDIBits, noStretch);
  fill(d.getDIBits, noGetBits);
  fill(d.excludeClipRect, noExclude);
  fill(d.resetClip, noResetClip);
  return d;
}

ShellDrawDevice gDevice = withStandIns(ShellDrawDevice{});

}  // namespace

void drawDevInstall(const ShellDrawDevice* device) {
  gDevice = withStandIns(device ? *device : ShellDrawDevice{});
}

const ShellDrawDevice* drawDev(void) { return &gDevice; }
