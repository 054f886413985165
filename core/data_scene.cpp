// data_scene.cpp -- the scene shape registry: its modes, the scene time and
// what its other files share (the pool rule, the regime, the view's calls,
// the history steps, copies of identity).
#include "core/datascene.h"

#include "core/above/colors.h"
#include "core/above/drawing.h"
#include "core/above/picking.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/data_priv.h"
#include "core/undo.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_clock.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_shape.h"

// Holds the registry's global modes and the helpers that check-in, check-out and undo share, and
// turns the array calls into one check-in or check-out per shape. DataModeScope switches a mode
// for a block, and the code it calls reads the flag at that moment, so nested calls obey the
// outermost setting. Steps reach the window's history as shape ids, which the undo callbacks look
// up again on replay.
DataModes dataModes = {};

DataPoolScope::DataPoolScope() : set(gPrevContext && !gTargetContext && gTopContext), saved(gGarbage) {
  if (set) gGarbage = gTopContext->pool;
}

DataPoolScope::~DataPoolScope() {
  // Restores only what the constructor changed; a nested scope saves the pool already switched, so
  // unwinding ends at the first one.
  if (set) gGarbage = saved;
}

bool dataTopLevel(void) { return !gPrevContext; }

ToolContext* dataRunningContext(void) { return gTargetContext ? gTargetContext : gTopContext; }

bool dataInScene(const GEN3D* shape) {
  return gWindow && shape && arrayIsInArray(gWindow->shapes, const_cast<GEN3D*>(shape));
}

void dataConflict(void) {
  const char* text = msgGetMessage(msgId(20, MSG_CAT_NEWMSG));
  garbyTryToRaise(*text ? text : "Data base conflict");
}

void dataSetCurrent(GEN3D* shape) { pickSetCurrent(shape); }

void dataDraw(GEN3D* shape) { drawShape(shape, 1); }

void dataErase(GEN3D* shape) {
  devSetColor(0);
  drawShape(shape, 2);
}

void dataAssignColor(GEN3D* shape) { devAssignShapeColor(shape); }

void dataReleaseColor(GEN3D* shape) { devReleaseShapeColor(shape); }

bool dataRecordStep(const std::vector<int32_t>& added, const std::vector<int32_t>& removed) {
  if (!gWindow || !gWindow->undo) return false;
  // The id arrays are built outside every pool, and are freed here whether or not the step was
  // recorded.
  garbyEnterSafe();
  void** a = ListToArray(added.data(), int(added.size()));
  void** r = ListToArray(removed.data(), int(removed.size()));
  garbyGoOutSafe();
  bool ok = undoRecord(gWindow->undo, dataUndoInsert, dataUndoRemove, dataUndoFree, a, r, nullptr,
                       nullptr);
  arrayFreeArray(a);
  arrayFreeArray(r);
  return ok;
}

// When the target is also checked in, call this afterwards: the check-in stamps a new date on
// every record and would overwrite the copied one.
void dataCopyIdentity(GEN3D* to, const GEN3D* from) {
  std::vector<GEN3D*> a = gkTreeRecords(to);
  std::vector<GEN3D*> b = gkTreeRecords(const_cast<GEN3D*>(from));
  // Trees of another shape pair as far as they go.
  for (size_t i = 0; i < a.size() && i < b.size(); i++) {
    a[i]->keyWord = b[i]->keyWord;
    a[i]->checkInDate = b[i]->checkInDate;
  }
}

std::vector<GEN3D*> dataListOf(GEN3D** shapes) {
  return std::vector<GEN3D*>(shapes, shapes + arraySize(shapes));
}

void dataInvalScene(void) {
  if (gWindow) {
    gWindow->sceneTime = devClock();
    gWindow->sceneChanged = 1;
  }
  if (!dataModes.noRedraw) ctxtEraseShapeMark();
}

void dataStampDate(GEN3D* shape) {
  int32_t now = devClock();
  // One clock reading serves the whole tree and the scene time, so they agree exactly.
  for (GEN3D* rec : gkTreeRecords(shape)) rec->checkInDate = now;
  if (gWindow) {
    gWindow->sceneTime = now;
    gWindow->sceneChanged = 1;
  }
}

void dataResetModes(void) { dataModes = DataModes{}; }

// ---- Array forms --------------------------------------------------------------------

void CheckIn_Array(GEN3D** shapes) {
  std::vector<GEN3D*> list = dataListOf(shapes);
  for (size_t i = 0; i < list.size(); i++) {
    // With three shapes, the first two go in quietly and only the third may become current, unless
    // the caller had already set the mode.
    DataModeScope quiet(dataModes.quietCurrent, dataModes.quietCurrent || i + 1 < list.size());
    CheckIn_GEN3D(list[i]);
  }
}

void CheckInQuiet_Array(GEN3D** shapes) {
  if (arraySize(shapes) == 0) return;
  {
    // The inner block ends before the refresh, so the caller's drawing mode is back by then and
    // the batch is drawn once.
    DataModeScope noRedraw(dataModes.noRedraw, true);
    CheckIn_Array(shapes);
  }
  ctxtRefreshScreen();
}

void CheckOut_Array(GEN3D** shapes) {
  // Walks a copy, since each check-out takes its shape out of the scene array, which may be the
  // very array passed in.
  for (GEN3D* s : dataListOf(shapes)) CheckOut_GEN3D(s);
}

void CheckOutFree_Array(GEN3D** shapes) {
  for (GEN3D* s : dataListOf(shapes)) CheckOutFree_GEN3D(s);
}
