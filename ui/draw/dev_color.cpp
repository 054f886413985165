// dev_color.cpp -- screen capabilities, the shared pens, colour references,
// the current colour and write mode, and palette realisation.
#include <cstring>

#include "core/shell.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "ui/draw/dev.h"
#include "ui/draw/dev_impl.h"

// Holds the screen's capabilities and the pens shared by the windows, and puts the current colour,
// write mode and palette into drawing contexts. A colour index leads through devPenSlot to a pen:
// devSetPaletteRGB makes it, and devSetColor selects it and records its colour in the window for
// fills and text. devCaps must be filled before pens are made, since devColorRef reads it to
// choose between plain RGB and palette references. A replaced pen that the device refuses to
// delete waits in a list for a later attempt.
DeviceCaps devCaps;
DevPen devPens[DEV_PEN_COUNT];

namespace {

// Pens that the device would not delete because a context still held them;
// tried again whenever a pen is replaced and at shutdown. A window holds one
// pen at a time, so this stays short.
constexpr int kRetiredMax = 64;
DevPen gRetired[kRetiredMax];
int gRetiredCount = 0;

// Compacts the list in place: kept never passes i, so a pen is not overwritten before it has been
// tried.
void retryRetired(void) {
  int kept = 0;
  for (int i = 0; i < gRetiredCount; ++i)
    if (!drawDev()->deleteObject(gRetired[i])) gRetired[kept++] = gRetired[i];
  gRetiredCount = kept;
}

// Deletes a pen now, or keeps it to delete once no context holds it.
void retirePen(DevPen pen) {
  if (!pen || drawDev()->deleteObject(pen)) return;
  // With the list full, another attempt at the waiting pens may free a place for this one.
  if (gRetiredCount == kRetiredMax) retryRetired();
  if (gRetiredCount < kRetiredMax) gRetired[gRetiredCount++] = pen;
}

int32_t readCap(DevDC hdc, int index) { return drawDev()->getDeviceCaps(hdc, index); }

}  // namespace

void devGetDeviceCaps(DevDC hdc, DeviceCaps* caps) {
  if (!caps) return;
  DeviceCaps c{};
  c.driverVersion = readCap(hdc, DEV_DRIVERVERSION);
  c.technology = readCap(hdc, DEV_TECHNOLOGY);
  c.horzSize = readCap(hdc, DEV_HORZSIZE);
  c.vertSize = readCap(hdc, DEV_VERTSIZE);
  c.horzRes = readCap(hdc, DEV_HORZRES);
  c.vertRes = readCap(hdc, DEV_VERTRES);
  c.logPixelsX = readCap(hdc, DEV_LOGPIXELSX);
  c.logPixelsY = readCap(hdc, DEV_LOGPIXELSY);
  c.bitsPixel = readCap(hdc, DEV_BITSPIXEL);
  c.planes = readCap(hdc, DEV_PLANES);
  c.numBrushes = readCap(hdc, DEV_NUMBRUSHES);
  c.numPens = readCap(hdc, DEV_NUMPENS);
  c.numFonts = readCap(hdc, DEV_NUMFONTS);
  c.numColors = readCap(hdc, DEV_NUMCOLORS);
  c.aspectX = readCap(hdc, DEV_ASPECTX);
  c.aspectY = readCap(hdc, DEV_ASPECTY);
  c.aspectXY = readCap(hdc, DEV_ASPECTXY);
  c.clipCaps = uint8_t(readCap(hdc, DEV_CLIPCAPS));
  c.rasterCaps = readCap(hdc, DEV_RASTERCAPS);
  // The raster capabilities are read first because this bit decides whether the three palette
  // fields mean anything.
  const bool palette = (c.rasterCaps & DEV_RC_PALETTE) != 0;
  c.sizePalette = palette ? readCap(hdc, DEV_SIZEPALETTE) : -1;
  c.numReserved = palette ? readCap(hdc, DEV_NUMRESERVED) : -1;
  c.colorRes = palette ? readCap(hdc, DEV_COLORRES) : -1;
  c.curveCaps = readCap(hdc, DEV_CURVECAPS);
  c.lineCaps = readCap(hdc, DEV_LINECAPS);
  c.polygonalCaps = readCap(hdc, DEV_POLYGONALCAPS);
  c.textCaps = readCap(hdc, DEV_TEXTCAPS);
  *caps = c;
}

DevColorRef devColorRef(int red, int green, int blue) {
  const DevColorRef rgb = devRGB(red, green, blue);
  // Before devCaps is filled its rasterCaps is 0, so colours come out as plain RGB.
  if (!(devCaps.rasterCaps & DEV_RC_PALETTE) || !hPalOrlun) return rgb;
  const uint32_t entry = drawDev()->getNearestPaletteIndex(hPalOrlun, rgb);
  return entry == DEV_CLR_INVALID ? rgb : devPaletteIndex(int(entry));
}

// The ranges overlap, so indices can share a slot: 227, 237 and 247 all give slot 237, and the pen
// made last for any of them serves all three. Slots 0 to 9 are not produced.
int devPenSlot(int index) {
  if (index < 0 || index > 255) return -1;
  if (index < 236) return index + 10;
  if (index <= 246) return index;
  return index - 10;
}

void devSetPaletteRGB(int index, int red, int green, int blue) {
  const int slot = devPenSlot(index);
  if (slot < 0) return;
  if (gWindow) {
    uint8_t* e = gWindow->colorScales.palette[index];
    e[0] = uint8_t(red);
    e[1] = uint8_t(green);
    e[2] = uint8_t(blue);
  }
  retryRetired();
  DevPen old = devPens[slot];
  devPens[slot] = drawDev()->createPen(devColorRef(red, green, blue));
  // The old pen may still be selected in the view: the new pen of the same
  // slot takes its place there, so the old one can go now.
  DevDC dc = devViewDC();
  if (old && dc) {
    // Selecting returns the pen held until then, so the stock pen is put in briefly to learn which
    // one that was. If it was the old pen the new one goes in, otherwise the same pen goes back.
    DevPen was = drawDev()->selectPen(dc, drawDev()->getStockBlackPen());
    drawDev()->selectPen(dc, was == old ? devPens[slot] : was);
  }
  retirePen(old);
}

void devGetColorRGB(int index, uint8_t out[3]) {
  if (!out) return;
  if (!gWindow || index < 0 || index > 255) {
    out[0] = out[1] = out[2] = 0;
    return;
  }
  std::memcpy(out, gWindow->colorScales.palette[index], 3);
}

void devSelectPen(DevWindow hwnd, int index) {
  const int slot = devPenSlot(index);
  // Tested before the target is opened, so this early return has no context to give back.
  if (slot < 0 || !devPens[slot]) {
    shellMessageBox("Draw_color", "Error", SHELL_MB_ICONWARNING);
    return;
  }
  DevTarget t = devTargetOpen(hwnd);
  if (t.dc)
    drawDev()->selectPen(t.dc, index == 0 ? drawDev()->getStockBlackPen() : devPens[slot]);
  devTargetClose(t);
}

// The colour is recorded even when the slot has no pen and devSelectPen only showed its message.
// colorRGB is a copy, so a later devSetPaletteRGB on this index does not change it until the
// colour is set again.
void devSetColor(int index) {
  devSelectPen(nullptr, index);
  if (!gWindow || index < 0 || index > 255) return;
  gWindow->colorIndex = index;
  std::memcpy(gWindow->colorRGB, gWindow->colorScales.palette[index], 3);
}

void devSetWriteMode(int mode) {
  if (!gWindow) return;
  gWindow->writeMode = mode;
  // Only lines are set up here, through the context's raster operation: mode 3 has both low bits
  // and copies, mode 6 has only one and draws XOR. Fills read writeMode at each call.
  if (DevDC dc = devViewDC())
    drawDev()->setROP2(dc, devLinesCopy(mode) ? DEV_R2_COPYPEN : DEV_R2_XORPEN);
}

void devRealizePalette(void) {
  const ShellDrawDevice* d = drawDev();
  DevDC dc = d->getDC(hWndOrlun);
  if (!dc) return;
  d->selectPalette(dc, hPalOrlun, false);
  if (d->realizePalette(dc) == DEV_GDI_ERROR)
    shellMessageBox("UpdatePalette", "Error", SHELL_MB_OK);
  d->releaseDC(hWndOrlun, dc);
}

int devInit(void) { return 0; }

// The stock pen is selected first so that the view no longer holds a shared pen or a ramp pen when
// they are deleted. The closing retry comes last, to catch pens refused earlier.
void devDeletePens(void) {
  DevDC dc = devViewDC();
  if (dc) drawDev()->selectPen(dc, drawDev()->getStockBlackPen());
  for (DevPen& p : devPens) {
    retirePen(p);
    p = nullptr;
  }
  devDropShadeRamp();
  retryRetired();
}
