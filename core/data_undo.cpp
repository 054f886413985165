// data_undo.cpp -- the callbacks by which the scene history replays and
// reverts the registry's steps, and the visibility lists of a change.
//
// They run with recording off (so that what they check in or out is not
// recorded again; the mode is given back as found, so a change's own
// callback that reaches another of these keeps it off). A replay never
// raises: the root tool's undo runs in the base context, where an
// interruption would end the program, so a shape that is already where the
// step puts it, or whose id names no live record, is passed over.
#include <vector>

#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/data_priv.h"
#include "core/datascene.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_shape.h"

namespace {

GEN3D* shapeOfId(intptr_t id) { return Find_GEN3DById(int32_t(id)); }

// The live shapes whose ids a kernel array carries, in order.
std::vector<GEN3D*> shapesOfIds(void** ids) {
  std::vector<GEN3D*> out;
  for (int i = 0, n = arraySize(ids); i < n; i++) {
    if (GEN3D* s = shapeOfId(intptr_t(ids[i]))) out.push_back(s);
  }
  return out;
}

GEN3D** sceneShapesOfIds(void** ids) {
  GEN3D** out = nullptr;
  garbyEnterSafe();
  for (GEN3D* s : shapesOfIds(ids)) {
    if (dataInScene(s)) out = arrayAddEntry(out, s);
  }
  garbyGoOutSafe();
  return out;
}

void checkInIfOut(GEN3D* s) {
  if (s && !dataInScene(s)) dataCheckIn(s);
}

void checkOutIfIn(GEN3D* s) {
  if (dataInScene(s)) dataCheckOut(s);
}

// A change replayed (forwards) or reverted: its visibility, then its own
// callback with (0, its data).
void applyChange(ShapeChange* change, bool forwards) {
  if (!change) return;
  dataApplyVisibility(change, forwards);
  ShapeChangeFn fn = forwards ? change->redo : change->undo;
  if (fn) fn(0, change->data);
}

}  // namespace

void dataUndoInsert(intptr_t item, void* data) {
  dataInvalScene();
  DataModeScope quiet(dataModes.noUndo, true);
  if (item) {
    checkInIfOut(shapeOfId(item));
  } else {
    applyChange(static_cast<ShapeChange*>(data), true);
  }
}

void dataUndoRemove(intptr_t item, void* data) {
  dataInvalScene();
  DataModeScope quiet(dataModes.noUndo, true);
  if (item) {
    checkOutIfIn(shapeOfId(item));
  } else {
    applyChange(static_cast<ShapeChange*>(data), false);
  }
}

void dataUndoFree(intptr_t item, int flag) {
  if (flag != 0) return;
  DataModeScope quiet(dataModes.noUndo, true);
  GEN3D* s = shapeOfId(item);
  // A shape back in the scene is never freed, whatever an old step says.
  if (s && !dataInScene(s)) Free_GEN3D(s);
}

void dataRedoChange(intptr_t item, void* data) {
  dataInvalScene();
  DataModeScope quiet(dataModes.noUndo, true);
  if (!item) {
    applyChange(static_cast<ShapeChange*>(data), true);
    return;
  }
  std::vector<GEN3D*> list = shapesOfIds(reinterpret_cast<void**>(item));
  for (size_t i = 0; i < list.size(); i++) {
    DataModeScope scope(dataModes.quietCurrent, dataModes.quietCurrent || i + 1 < list.size());
    checkInIfOut(list[i]);
  }
}

void dataUndoChange(intptr_t item, void* data) {
  dataInvalScene();
  DataModeScope quiet(dataModes.noUndo, true);
  if (!item) {
    applyChange(static_cast<ShapeChange*>(data), false);
    return;
  }
  for (GEN3D* s : shapesOfIds(reinterpret_cast<void**>(item))) checkOutIfIn(s);
}

void dataUndoFreeChange(void* data) {
  auto* change = static_cast<ShapeChange*>(data);
  if (!change) return;
  DataModeScope quiet(dataModes.noUndo, true);
  ctxtFreeChange(change);
}

void dataApplyVisibility(ShapeChange* change, bool forwards) {
  if (!change) return;
  GEN3D** hide = sceneShapesOfIds(forwards ? change->hiddenIds : change->shownIds);
  GEN3D** show = sceneShapesOfIds(forwards ? change->shownIds : change->hiddenIds);
  dataHideArray(hide);
  dataShowArray(show);
  arrayFreeArray(hide);
  arrayFreeArray(show);
}
