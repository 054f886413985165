// data_clip.cpp -- the Edit menu's shape clipboard: one copy of a shape,
// kept outside every memory pool and out of every window's shape-record
// list (so no id lookup finds it), until the next copy or the program's end.
#include <vector>

#include "core/ctxtmgr.h"
#include "core/data_priv.h"
#include "core/datascene.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_shape.h"

namespace {

GEN3D* sClip = nullptr;
bool sFlushRegistered = false;


// Takes the records of the copy off the window's list (they then belong to
// no window) or puts them on it.
void detachRecords(GEN3D* shape, WindowRec* w) {
  std::vector<GEN3D*> recs = gkTreeRecords(shape);
  for (GEN3D* r : recs) {
    w->shapeRecords = arraySubEntry(w->shapeRecords, r);
    r->ownerWindow = nullptr;
  }
}

void attachRecords(GEN3D* shape, WindowRec* w) {
  for (GEN3D* r : gkTreeRecords(shape)) {
    w->shapeRecords = arrayAddEntry(w->shapeRecords, r);
    r->ownerWindow = w;
  }
}

}  // namespace

const GEN3D* clipContent(void) { return sClip; }

void clipCopy(void) {
  WindowRec* w = gWindow;
  if (!w || !w->currentShape) return;
  clipFlush();
  if (!sFlushRegistered) {
    TrashRegister(clipFlush, 0);
    sFlushRegistered = true;
  }
  GarbySafeScope safe;
  sClip = Copy_GEN3D(w->currentShape);
  detachRecords(sClip, w);
}

void clipCut(void) {
  WindowRec* w = gWindow;
  if (!w || !w->currentShape) return;
  GEN3D* current = w->currentShape;
  clipCopy();
  CheckOut_GEN3D(current);
}

void clipPaste(void) {
  if (!sClip || !gWindow) return;
  ToolContext* ctx = dataRunningContext();
  GarbyPool* saved = gGarbage;
  gGarbage = ctx ? ctx->pool : nullptr;
  GEN3D* copy = Copy_GEN3D(sClip);
  gGarbage = saved;
  CheckIn_GEN3D(copy);
}

void clipFlush(void) {
  if (!sClip) return;
  GarbySafeScope safe;
  // Freeing takes the records off the list that holds them: the current
  // window's, or none.
  if (gWindow) attachRecords(sClip, gWindow);
  GEN3D* clip = sClip;
  sClip = nullptr;
  Free_GEN3D(clip);
}
