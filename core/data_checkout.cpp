// data_checkout.cpp -- how a shape leaves the scene: the check-out, the
// editable copy put in a shape's place, the check-out that frees and the
// replacement of one version by the next.
//
// At top level the copy and the replacement are each one undo step that
// names both shapes, so that one undo gives back the original (two steps
// would leave the scene holding neither between them), and the shapes taken
// out stay alive for the history, which frees them when their step leaves:
// no step ever names a freed shape.
#include "core/ctxtmgr.h"
#include "core/data_priv.h"
#include "core/datascene.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_clock.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_shape.h"

namespace {

// The discard form inside a sub-context takes only shapes that the running
// context checked in itself.
bool mayCheckOut(GEN3D* shape) {
  if (!dataInScene(shape)) return false;
  if (!dataModes.discard || dataTopLevel()) return true;
  ToolContext* ctx = dataRunningContext();
  return ctx && arrayIsInArray(ctx->subAdded, shape);
}

// True when a step of the history now names the shape as removed.
bool recordCheckOut(GEN3D* shape) {
  ToolContext* ctx = dataRunningContext();
  if (!dataTopLevel() && ctx && dataModes.discard) {
    // Done even while replaying: the shape is about to be freed.
    ctx->subAdded = arraySubEntry(ctx->subAdded, shape);
    return false;
  }
  if (dataModes.noUndo) return false;
  if (dataTopLevel()) return dataRecordStep({}, {shape->id});
  if (!ctx) return false;
  ctx->subRemoved = arrayAddEntry(ctx->subRemoved, shape);
  ctx->subAdded = arraySubEntry(ctx->subAdded, shape);
  return false;
}

// Takes a scene shape out of the array and out of the count.
void leaveScene(WindowRec* w, GEN3D* shape) {
  w->shapes = arraySubEntry(w->shapes, shape);
  if (w->shapeCount > 0) w->shapeCount--;
}

// A shape the caller asked to free once no step can name it: at top level
// the history keeps it when it recorded the exchange; with no history
// nothing can bring it back.
void freeUnlessKept(GEN3D* shape, bool recorded) {
  if (!recorded && gWindow && !gWindow->undo) Free_GEN3D(shape);
}

GEN3D* copyAtTopLevel(GEN3D* shape) {
  GEN3D* copy = Copy_GEN3D(shape);
  {
    DataModeScope quiet(dataModes.noUndo, true);
    dataCheckOut(shape);
    dataCheckIn(copy);
  }
  dataCopyIdentity(copy, shape);
  if (!dataModes.noUndo) dataRecordStep({copy->id}, {shape->id});
  return copy;
}

// Inside a sub-context the exchange is only written into the lists: no
// drawing, no projection, no new date.
GEN3D* copyInside(GEN3D* shape) {
  WindowRec* w = gWindow;
  DataPoolScope pool;
  ToolContext* ctx = dataRunningContext();
  leaveScene(w, shape);
  bool listed = ctx && !dataModes.noUndo;
  if (listed) {
    ctx->subRemoved = arrayAddEntry(ctx->subRemoved, shape);
    ctx->subAdded = arraySubEntry(ctx->subAdded, shape);
  }
  GEN3D* copy = Copy_GEN3D(shape);
  dataCopyIdentity(copy, shape);
  w->shapes = arrayAddEntry(w->shapes, copy);
  w->shapeCount++;
  if (listed) ctx->subAdded = arrayAddEntry(ctx->subAdded, copy);
  if (w->currentShape == shape) dataSetCurrent(copy);
  return copy;
}

}  // namespace

bool dataCheckOut(GEN3D* shape, bool* recorded) {
  if (recorded) *recorded = false;
  dataInvalScene();
  WindowRec* w = gWindow;
  if (!w || !shape) return false;
  if (!mayCheckOut(shape)) {
    dataConflict();
    return false;
  }
  DataPoolScope pool;
  leaveScene(w, shape);
  w->sceneTime = devClock();
  w->sceneChanged = 1;
  if (w->currentShape == shape) dataSetCurrent(nullptr);
  if ((shape->status & GK_ST_SHOWN) && !dataModes.noRedraw) dataErase(shape);
  dataReleaseColor(shape);
  bool r = recordCheckOut(shape);
  if (recorded) *recorded = r;
  return true;
}

void CheckOut_GEN3D(GEN3D* shape) { dataCheckOut(shape); }

GEN3D* CheckOutCopy_GEN3D(GEN3D* shape) {
  dataInvalScene();
  if (!gWindow || !shape) return nullptr;
  if (!dataInScene(shape)) {
    dataConflict();
    return nullptr;
  }
  return dataTopLevel() ? copyAtTopLevel(shape) : copyInside(shape);
}

void CheckOutFree_GEN3D(GEN3D* shape) {
  if (dataTopLevel()) {
    bool recorded = false;
    if (!dataCheckOut(shape, &recorded)) return;
    // A step being replayed records nothing, so no step will ever free the
    // shape: a tool's undo that takes out the shape its redo rebuilds.
    if (dataModes.noUndo && !recorded) {
      Free_GEN3D(shape);
      return;
    }
    freeUnlessKept(shape, recorded);
    return;
  }
  DataModeScope discard(dataModes.discard, true);
  if (dataCheckOut(shape)) Free_GEN3D(shape);
}

void CheckReplace_GEN3D(GEN3D* oldShape, GEN3D* newShape) {
  if (!gWindow || !oldShape || !newShape || oldShape == newShape) return;
  bool top = dataTopLevel();
  bool wasCurrent = gWindow->currentShape == oldShape;
  {
    DataModeScope noRedraw(dataModes.noRedraw, true);
    // At top level the pair is recorded below as one step.
    DataModeScope quiet(dataModes.noUndo, dataModes.noUndo || top);
    {
      DataModeScope discard(dataModes.discard, !top);
      // After a conflict the old version stays in the scene: nothing more.
      if (!dataCheckOut(oldShape)) return;
    }
    dataCheckIn(newShape);
  }
  dataCopyIdentity(newShape, oldShape);
  newShape->status = (newShape->status & ~GK_ST_HIGHLIGHT) | (oldShape->status & GK_ST_HIGHLIGHT);
  if (wasCurrent || gWindow->currentShape == oldShape) dataSetCurrent(newShape);
  if (!top) {
    Free_GEN3D(oldShape);
    return;
  }
  bool recorded = !dataModes.noUndo && dataRecordStep({newShape->id}, {oldShape->id});
  freeUnlessKept(oldShape, recorded);
}
