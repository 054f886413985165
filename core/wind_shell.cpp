// wind_shell.cpp -- what the Windows shell tells a document window: its
// view's handle and drawing context, the first size of a view being made,
// the paint scope and the widget kinds being repainted. The shell calls
// these rather than writing the window record, so the record keeps one
// owner.
#include "core/windmgr.h"

#include "core/wind_priv.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"

void windSetViewHandle(WindowRec* window, void* view) {
  if (window) window->viewHwnd = view;
}

void windSetDrawDC(WindowRec* window, void* dc) {
  if (!window) return;
  window->drawDC = dc;
  window->dcDepth = 0;
}

void windSetViewSize(int32_t width, int32_t height) {
  if (!gWindow) return;
  gWindow->viewWidth = width;
  gWindow->viewHeight = height;
}

WindPaint windBeginPaint(int slot, const BOITE_2D* rect) {
  WindPaint paint = {windAtSlot(slot), gGarbage, ctxtMarkTarget()};
  gGarbage = nullptr;
  gTargetContext = nullptr;
  if (paint.window && rect) {
    paint.window->inPaint = 1;
    paint.window->paintRect = *rect;
  }
  return paint;
}

void windEndPaint(const WindPaint* paint) {
  if (!paint) return;
  if (paint->window) paint->window->inPaint = 0;
  gGarbage = ctxtRestoreTarget(paint->target) ? paint->garbage : nullptr;
}

void windClearPendingWidgets(int32_t kinds) {
  if (gWindow) gWindow->pendingWidgetKinds &= ~kinds;
}
