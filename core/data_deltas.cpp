// data_deltas.cpp -- undo steps of modified shapes.
//
// Stand-in for the undo deltas until they are built: no shapes are paired;
// every removed shape is kept whole as a removed item of the step and every
// added shape is an added item (what the deltas do for unpaired shapes).
#include "core/deltas.h"

#include <vector>

#include "core/ctxtmgr.h"
#include "core/datascene.h"
#include "core/undo.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_shape.h"

namespace {

// The ids of the shapes, as a kernel array outside every pool.
void** idsOf(GEN3D** shapes) {
  std::vector<int32_t> ids;
  for (int i = 0, n = arraySize(shapes); i < n; i++) ids.push_back(shapes[i]->id);
  garbyEnterSafe();
  void** a = ListToArray(ids.data(), int(ids.size()));
  garbyGoOutSafe();
  return a;
}

}  // namespace

ShapeChange* dataRecordDeltaStep(GEN3D** removed, GEN3D** added) {
  if (!gWindow || !gWindow->undo) return nullptr;
  auto* change = static_cast<ShapeChange*>(AllocSafe(1, sizeof(ShapeChange)));
  void** addedIds = idsOf(added);
  void** removedIds = idsOf(removed);
  bool ok = undoRecordEx(gWindow->undo, dataRedoChange, dataUndoChange, dataUndoFree, addedIds,
                         removedIds, dataUndoFreeChange, change, UNDO_LIST_MODE);
  arrayFreeArray(addedIds);
  arrayFreeArray(removedIds);
  if (ok) return change;
  FreeSafe(change);
  return nullptr;
}
