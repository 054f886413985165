// bmap_offscreen.cpp -- drawing the current view into a memory picture: the
// view's drawing context is pushed on the window's stack and a memory
// context takes its place until the drawing ends.
#include "core/windmgr.h"
#include "geomkern/gk_dib.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "ui/draw/bmap.h"
#include "ui/draw/ddb.h"
#include "ui/draw/dev.h"
#include "ui/shell/winstart.h"

namespace {

// Gives back what a (partly made) offscreen drawing holds of the device,
// the memory bitmap last, once nothing holds it.
void release(Offscreen* o) {
  const ShellDrawDevice* d = drawDev();
  if (o->memDC) {
    if (o->oldBitmap) d->selectBitmap(o->memDC, o->oldBitmap);
    if (o->oldPalette) d->selectPalette(o->memDC, o->oldPalette, false);
    d->deleteDC(o->memDC);
  }
  if (o->viewDC) d->releaseDC(gWindow ? gWindow->viewHwnd : nullptr, o->viewDC);
  if (o->memBitmap) d->deleteObject(o->memBitmap);
}

}  // namespace

Offscreen* devBeginOffscreen(int width, int height) {
  WindowRec* w = gWindow;
  if (!w || w->dcDepth < 0 || w->dcDepth >= DEV_DC_STACK) return nullptr;
  if (width < 1 || height < 1 || width > GK_DIB_MAX_SIDE || height > GK_DIB_MAX_SIDE) return nullptr;
  const ShellDrawDevice* d = drawDev();
  auto* o = static_cast<Offscreen*>(Alloc(1, sizeof(Offscreen)));
  o->viewDC = d->getDC(w->viewHwnd);
  o->memDC = o->viewDC ? d->createCompatibleDC(o->viewDC) : nullptr;
  o->memBitmap = o->memDC ? d->createCompatibleBitmap(o->viewDC, width, height) : nullptr;
  o->oldBitmap = o->memBitmap ? d->selectBitmap(o->memDC, o->memBitmap) : nullptr;
  if (!o->oldBitmap || !devPushDC(o->memDC)) {
    release(o);
    Free(o);
    return nullptr;
  }
  // The pens and colours of the view name entries of the program palette.
  if (hPalOrlun) o->oldPalette = d->selectPalette(o->memDC, hPalOrlun, false);
  o->bmap = devInitBmap(static_cast<Bmap*>(Alloc(1, sizeof(Bmap))), width, height);
  return o;
}

Bmap* devEndOffscreen(Offscreen* o) {
  if (!o) return nullptr;
  const ShellDrawDevice* d = drawDev();
  devPopDC();
  // The bitmap is read once no context holds it.
  d->selectBitmap(o->memDC, o->oldBitmap);
  o->oldBitmap = nullptr;
  Bmap* bmap = o->bmap;
  bmap->dib = DDBtoDIB(o->memBitmap, devBmapDepth(1) == 8 ? 8 : 24, winProgramPalette());
  release(o);
  Free(o);
  return bmap;
}
