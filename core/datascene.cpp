// datascene.cpp -- the scene shape registry.
//
// Stand-in for the scene shape registry until it is built: check-in,
// check-out, hide and show keep the scene array, its count, the running
// context's lists and the scene history consistent, and the undo callbacks
// replay them; nothing is drawn, projected, coloured, named or framed.
#include "core/datascene.h"

#include <vector>

#include "core/ctxt_hooks.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/undo.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_clock.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_shape.h"

namespace {

// Set while the undo callbacks replay a step, so that what they check in
// or out is not recorded again. A count, so nested callbacks keep it on.
int sNoUndo = 0;

struct NoUndo {
  NoUndo() { ++sNoUndo; }
  ~NoUndo() {
    if (sNoUndo > 0) --sNoUndo;
  }
  NoUndo(const NoUndo&) = delete;
  NoUndo& operator=(const NoUndo&) = delete;
};

// While a sub-context runs and no callback is being called, the top
// context's pool is current for the time of an operation, so what it
// allocates belongs to that context.
struct RegistryPool {
  bool set;
  GarbyPool* saved;
  RegistryPool() : set(gPrevContext && !gTargetContext && gTopContext), saved(gGarbage) {
    if (set) gGarbage = gTopContext->pool;
  }
  ~RegistryPool() {
    if (set) gGarbage = saved;
  }
  RegistryPool(const RegistryPool&) = delete;
  RegistryPool& operator=(const RegistryPool&) = delete;
};

ToolContext* runningContext(void) { return gTargetContext ? gTargetContext : gTopContext; }

bool inScene(GEN3D* shape) { return gWindow && shape && arrayIsInArray(gWindow->shapes, shape); }

void conflict(void) {
  const char* text = msgGetMessage(msgId(20, 3));
  garbyTryToRaise(text && *text ? text : "Data base conflict");
}

void setCurrent(GEN3D* shape) {
  if (ctxtHooks()->pickSetCurrent) {
    ctxtHooks()->pickSetCurrent(shape);
  } else if (gWindow) {
    gWindow->currentShape = shape;
  }
}

// One step of the scene history for a shape checked in (added) or out.
void recordTopLevel(GEN3D* shape, bool added) {
  if (!gWindow || !gWindow->undo) return;
  int32_t id = shape->id;
  garbyEnterSafe();
  void** items = ListToArray(&id, 1);
  garbyGoOutSafe();
  undoRecord(gWindow->undo, dataUndoInsert, dataUndoRemove, dataUndoFree, added ? items : nullptr,
             added ? nullptr : items, nullptr, nullptr);
  arrayFreeArray(items);
}

// The shapes of the current window whose ids a kernel array carries.
std::vector<GEN3D*> shapesOfIds(void** ids) {
  std::vector<GEN3D*> out;
  int n = arraySize(ids);
  for (int i = 0; i < n; i++) {
    GEN3D* s = Find_GEN3DById(int32_t(intptr_t(ids[i])));
    if (s) out.push_back(s);
  }
  return out;
}

}  // namespace

void dataInvalScene(void) {
  if (gWindow) gWindow->sceneTime = devClock();
  ctxtEraseShapeMark();
}

void CheckIn_GEN3D(GEN3D* shape) {
  dataInvalScene();
  WindowRec* w = gWindow;
  if (!w || !shape || inScene(shape)) return;
  RegistryPool pool;
  w->shapes = arrayAddEntry(w->shapes, shape);
  w->shapeCount++;
  if (sNoUndo) return;
  if (!gPrevContext) {
    recordTopLevel(shape, true);
    return;
  }
  ToolContext* ctx = runningContext();
  ctx->subAdded = arrayAddEntry(ctx->subAdded, shape);
  ctx->subRemoved = arraySubEntry(ctx->subRemoved, shape);
}

void CheckOut_GEN3D(GEN3D* shape) {
  dataInvalScene();
  WindowRec* w = gWindow;
  if (!w || !shape) return;
  if (!inScene(shape)) {
    conflict();
    return;
  }
  RegistryPool pool;
  w->shapes = arraySubEntry(w->shapes, shape);
  w->shapeCount--;
  if (w->currentShape == shape) setCurrent(nullptr);
  if (sNoUndo) return;
  if (!gPrevContext) {
    recordTopLevel(shape, false);
    return;
  }
  ToolContext* ctx = runningContext();
  ctx->subRemoved = arrayAddEntry(ctx->subRemoved, shape);
  ctx->subAdded = arraySubEntry(ctx->subAdded, shape);
}

void dataHideGEN3D(GEN3D* shape) {
  dataInvalScene();
  if (!inScene(shape)) {
    conflict();
    return;
  }
  if (!(shape->status & GK_ST_SHOWN)) return;
  if (gWindow->currentShape == shape) setCurrent(nullptr);
  dataSetGEN3DStatus(shape, GK_ST_SHOWN, 0);
}

void dataShowGEN3D(GEN3D* shape) {
  dataInvalScene();
  if (!inScene(shape)) {
    conflict();
    return;
  }
  dataSetGEN3DStatus(shape, GK_ST_SHOWN, 1);
}

void dataPutBack(ToolContext* context) {
  WindowRec* w = gWindow;
  if (!w || !context || arraySize(context->setAsideShapes) == 0) return;
  dataInvalScene();
  w->shapes = arrayAddArray(w->shapes, context->setAsideShapes);
  w->shapeCount += arraySize(context->setAsideShapes);
  arrayFreeArray(context->setAsideShapes);
  context->setAsideShapes = nullptr;
  ctxtRefreshScreen();
}

void dataResetModes(void) { sNoUndo = 0; }

// ---- Undo callbacks --------------------------------------------------------------

void dataUndoInsert(intptr_t item, void* data) {
  dataInvalScene();
  NoUndo quiet;
  if (item) {
    GEN3D* s = Find_GEN3DById(int32_t(item));
    if (s && !inScene(s)) CheckIn_GEN3D(s);
  } else if (data) {
    auto* change = static_cast<ShapeChange*>(data);
    dataApplyVisibility(change, true);
    if (change->redo) change->redo(0, change->data);
  }
}

void dataUndoRemove(intptr_t item, void* data) {
  dataInvalScene();
  NoUndo quiet;
  if (item) {
    GEN3D* s = Find_GEN3DById(int32_t(item));
    if (inScene(s)) CheckOut_GEN3D(s);
  } else if (data) {
    auto* change = static_cast<ShapeChange*>(data);
    dataApplyVisibility(change, false);
    if (change->undo) change->undo(0, change->data);
  }
}

void dataUndoFree(intptr_t item, int flag) {
  if (flag != 0) return;
  GEN3D* s = Find_GEN3DById(int32_t(item));
  // A shape back in the scene is never freed, whatever an old step says.
  if (s && !inScene(s)) Free_GEN3D(s);
}

void dataRedoChange(intptr_t item, void* data) {
  if (!item) {
    dataUndoInsert(0, data);
    return;
  }
  dataInvalScene();
  NoUndo quiet;
  for (GEN3D* s : shapesOfIds(reinterpret_cast<void**>(item))) {
    if (!inScene(s)) CheckIn_GEN3D(s);
  }
}

void dataUndoChange(intptr_t item, void* data) {
  if (!item) {
    dataUndoRemove(0, data);
    return;
  }
  dataInvalScene();
  NoUndo quiet;
  for (GEN3D* s : shapesOfIds(reinterpret_cast<void**>(item))) {
    if (inScene(s)) CheckOut_GEN3D(s);
  }
}

void dataUndoFreeChange(void* data) {
  auto* change = static_cast<ShapeChange*>(data);
  if (!change) return;
  if (change->release) change->release(change->data);
  arrayFreeArray(change->newShapes);
  arrayFreeArray(change->oldShapes);
  arrayFreeArray(change->shownIds);
  arrayFreeArray(change->hiddenIds);
  FreeSafe(change);
}

void dataApplyVisibility(ShapeChange* change, bool forwards) {
  if (!change) return;
  auto apply = [](void** ids, bool show) {
    for (GEN3D* s : shapesOfIds(ids)) {
      if (!inScene(s)) continue;
      if (show) {
        dataShowGEN3D(s);
      } else {
        dataHideGEN3D(s);
      }
    }
  };
  apply(forwards ? change->hiddenIds : change->shownIds, false);
  apply(forwards ? change->shownIds : change->hiddenIds, true);
}
