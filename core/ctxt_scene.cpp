// ctxt_scene.cpp -- the scene bookkeeping of contexts: the snapshot taken
// when a tool opens, the commit of its changes when it ends, and the abort
// that puts the scene back when the running tools are unwound.
//
// A tool works on the window's scene array directly; when it opens, the
// array it found is set aside (savedScene) and the window goes on with a
// copy in the tool's pool. At the end, the difference between the two is
// what the tool added and removed: handed to the caller when the caller is a
// tool too, or recorded as one undo step when it is the base context.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "core/above/colors.h"
#include "core/above/picking.h"
#include "core/above/print.h"
#include "core/above/script.h"
#include "core/above/widgets.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/datascene.h"
#include "core/deltas.h"
#include "core/eventmgr.h"
#include "core/progress.h"
#include "core/undo.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_scene.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"

namespace {



int indexOf(const ToolContext* c) {
  WindowRec* w = gWindow;
  if (!w || !c || !w->contexts) return -1;
  ptrdiff_t i = c - w->contexts;
  return i >= 0 && i < w->contextCount ? int(i) : -1;
}

std::vector<GEN3D*> distinct(GEN3D** a) {
  std::vector<GEN3D*> out;
  for (int i = 0, n = arraySize(a); i < n; i++) {
    if (std::find(out.begin(), out.end(), a[i]) == out.end()) out.push_back(a[i]);
  }
  return out;
}

// The ids of the shapes, a kernel array outside every pool.
void** idsOf(GEN3D** shapes) {
  std::vector<int32_t> ids;
  for (GEN3D* s : distinct(shapes)) ids.push_back(s->id);
  GarbySafeScope safe;
  return ListToArray(ids.data(), int(ids.size()));
}

void freeShapes(GEN3D** shapes) {
  for (GEN3D* s : distinct(shapes)) Free_GEN3D(s);
}

// Frees a pool that is going with its context: the records it holds leave
// the shape-record lists first, or the lists would point into freed memory.
void closePool(GarbyPool* pool) {
  if (!pool) return;
  gkShapeForgetPool(pool);
  garbyRemove(pool);
}

// Shapes of a that are now in the shown (shown = true) or hidden scene.
GEN3D** nowIn(GEN3D** a, bool shown) {
  GEN3D** out = nullptr;
  for (GEN3D* s : distinct(a)) {
    if (arrayIsInArray(gWindow->shapes, s) && ((s->status & GK_ST_SHOWN) != 0) == shown)
      out = arrayAddEntry(out, s);
  }
  return out;
}

// Steps 4 and 8 of the commit at the outermost tool: the declared change is
// kept when it names exactly what the tool added and removed (the old
// shapes are then freed and a one-for-one replacement keeps the old id), and
// one undo step is recorded. Returns the step's change, or null.
ShapeChange* recordOutermost(ToolContext* ctx, GEN3D*** added, GEN3D*** removed, bool visibility) {
  WindowRec* w = gWindow;
  ShapeChange* kept = nullptr;
  if (ctx->change && arrayEqual(ctx->change->newShapes, *added) &&
      arrayEqual(ctx->change->oldShapes, *removed)) {
    kept = ctx->change;
    ctx->change = nullptr;
    if (arraySize(*added) == 1 && arraySize(*removed) == 1) {
      (*added)[0]->id = (*removed)[0]->id;
      (*added)[0]->keyWord = (*removed)[0]->keyWord;
    }
    freeShapes(*removed);
    arrayFreeArray(kept->newShapes);
    arrayFreeArray(kept->oldShapes);
    kept->newShapes = kept->oldShapes = nullptr;
    arrayFreeArray(*added);
    arrayFreeArray(*removed);
    *added = *removed = nullptr;
  } else {
    ctxtDropChange(ctx);
  }
  if (!kept && !*added && !*removed && !visibility) return nullptr;
  if (kept) {
    if (!undoRecordEx(w->undo, dataRedoChange, dataUndoChange, dataUndoFree, nullptr, nullptr,
                      dataUndoFreeChange, kept, UNDO_LIST_MODE)) {
      dataUndoFreeChange(kept);
      return nullptr;
    }
    return kept;
  }
  ShapeChange* step = dataRecordDeltaStep(*removed, *added);
  // Without a history nothing can bring the removed shapes back.
  if (!step) freeShapes(*removed);
  return step;
}

}  // namespace

void ctxtSnapshotScene(ToolContext* context) {
  WindowRec* w = gWindow;
  if (!w || !context) return;
  context->savedScene = w->shapes;
  w->shapes = arrayCopy(w->shapes);
  context->savedRecords = w->shapeRecords;
  {
    GarbySafeScope safe;
    w->shapeRecords = arrayCopy(w->shapeRecords);
  }
  context->visibleAtOpen = winGetScene();
  context->hiddenAtOpen = winGetHidedScene();
  context->snapshotTaken = 1;
}

void ctxtReleaseContext(ToolContext* context) {
  if (!context) return;
  ToolContext* savedTarget = gTargetContext;
  gTargetContext = context;
  {
    GarbyPoolScope pool(context->pool);
    while (arraySize(context->dialogs) > 0) {
      NdlgDialog* last = context->dialogs[arraySize(context->dialogs) - 1];
      ctxtCloseDialog(last);
      // A dialog the services could not take off must not stop the release.
      if (arraySize(context->dialogs) > 0 && context->dialogs[arraySize(context->dialogs) - 1] == last)
        context->dialogs = arraySubEntry(context->dialogs, last);
    }
    arrayFreeArray(context->dialogs);
    context->dialogs = nullptr;
    widgetFreeAll(context);
    context->widgets = nullptr;
    for (int i = 0, n = arraySize(context->feedback); i < n; i++) Free(context->feedback[i]);
    arrayFreeArray(context->feedback);
    context->feedback = nullptr;
  }
  ctxtFreeBindings(context);
  gTargetContext = savedTarget;
}

void ctxtCommitScene(ToolContext* ctx) {
  WindowRec* w = gWindow;
  int index = indexOf(ctx);
  if (index < 0) return;
  ToolContext* caller = index > 0 ? &w->contexts[index - 1] : nullptr;
  GarbyPool* callerPool = caller ? caller->pool : nullptr;
  bool nested = callerPool != nullptr;
  GarbyPoolScope own(ctx->pool);

  // 1. Release; put back what was set aside; the selection's colours.
  ctxtReleaseContext(ctx);
  dataPutBack(ctx);
  pickClearSelection(ctx);
  arrayFreeArray(ctx->selection);
  ctx->selection = nullptr;

  // 2. What the tool added and removed, and what it made and removed again.
  //    A shape still in the scene or found at opening is never dropped.
  GEN3D** added = nullptr;
  GEN3D** removed = nullptr;
  if (ctx->snapshotTaken) {
    added = arrayDiff(w->shapes, ctx->savedScene);
    removed = arrayDiff(ctx->savedScene, w->shapes);
  }
  GEN3D** dropped = arrayDiff(ctx->subRemoved, removed);
  dropped = arraySubArray(dropped, w->shapes);
  dropped = arraySubArray(dropped, ctx->savedScene);

  // 3. The new shapes and the scene array (the copy made at opening) go to
  //    the caller's pool.
  for (GEN3D* s : distinct(added)) garbyValidGEN3D(s, callerPool);
  if (ctx->snapshotTaken) garbyValid(w->shapes, callerPool);

  // 4 and 8. The pending change, and the undo step at the outermost tool.
  bool visibility = false;
  GEN3D** shown = nullptr;
  GEN3D** hidden = nullptr;
  if (nested) {
    if (!caller->change) {
      caller->change = ctx->change;
      ctx->change = nullptr;
    } else {
      ctxtDropChange(ctx);
    }
  } else {
    // 7. What the tool made visible and what it hid.
    shown = nowIn(ctx->hiddenAtOpen, true);
    hidden = nowIn(ctx->visibleAtOpen, false);
    visibility = shown || hidden;
    ShapeChange* step = recordOutermost(ctx, &added, &removed, visibility);
    if (step) {
      step->shownIds = idsOf(shown);
      step->hiddenIds = idsOf(hidden);
    }
  }

  // 5. The caller keeps the lists of what this tool changed.
  {
    GarbyPoolScope pool(callerPool);
    arrayFreeArray(ctx->savedScene);
    arrayFreeArray(ctx->savedRecords);
    ctx->savedScene = ctx->savedRecords = nullptr;
    if (nested) {
      caller->subAdded = arrayAddArray(caller->subAdded, added);
      caller->subRemoved = arrayAddArray(caller->subRemoved, removed);
    }
  }

  // 6. Whatever else the tool's pool held for the scene.
  freeShapes(dropped);
  arrayFreeArray(dropped);
  arrayFreeArray(ctx->subAdded);
  arrayFreeArray(ctx->subRemoved);
  Free(ctx->resultText);
  Free(ctx->commandText);
  arrayFreeArray(ctx->visibleAtOpen);
  arrayFreeArray(ctx->hiddenAtOpen);
  arrayFreeArray(shown);
  arrayFreeArray(hidden);
  arrayFreeArray(added);
  arrayFreeArray(removed);
  ctx->subAdded = ctx->subRemoved = ctx->visibleAtOpen = ctx->hiddenAtOpen = nullptr;
  ctx->resultText = ctx->commandText = nullptr;
  ctx->snapshotTaken = 0;

  // 9. The view and the highlight.
  ctxtSetViewOwner(0);
  if (!nested) ctxtHighlight(nullptr);

  // 10. The pool goes with the context (emptying it without closing it, as
  //     CTXT_CALL_FLUSH_POOL asks, would leave a pool nobody holds).
  GarbyPool* pool = ctx->pool;
  ctx->pool = nullptr;
  own.saved = own.saved == pool ? nullptr : own.saved;
  closePool(pool);
}

int ctxtAbortAll(void) {
  WindowRec* w = gWindow;
  if (!w || !gTopContext || !gPrevContext) return EVT_FATAL;
  gGarbage = nullptr;
  int count = w->contextCount;
  int snap = -1;
  for (int i = 1; i < count && snap < 0; i++) {
    if (w->contexts[i].snapshotTaken) snap = i;
  }
  GEN3D** savedScene = nullptr;
  GEN3D** savedRecords = nullptr;

  // 2. Every sub-context, from the lowest up; the base is left running.
  for (int i = 1; i < count; i++) {
    ToolContext* c = &w->contexts[i];
    ctxtReleaseContext(c);
    if (i == snap) {
      // The shown status of every shape found at opening is put back while
      // the copies of the shown and hidden scenes still live.
      for (int k = 0, n = arraySize(c->visibleAtOpen); k < n; k++)
        dataSetGEN3DStatus(c->visibleAtOpen[k], GK_ST_SHOWN, 1);
      for (int k = 0, n = arraySize(c->hiddenAtOpen); k < n; k++)
        dataSetGEN3DStatus(c->hiddenAtOpen[k], GK_ST_SHOWN, 0);
      savedScene = c->savedScene;
      savedRecords = c->savedRecords;
    } else {
      arrayFreeArray(c->savedRecords);
    }
    ctxtAnswerScript(c->scriptWait, nullptr);
    ctxtDropChange(c);
    if (c->pool) closePool(c->pool);
    // Everything else the context held lived in its pool.
    *c = ToolContext{};
  }

  // 3. The scene and the shape-record list as the first sub-tool found them.
  //    Records freed since are no longer on the window's list: only those
  //    still there are kept.
  if (snap >= 0) {
    w->shapes = savedScene;
    w->shapeCount = arraySize(savedScene);
    std::unordered_set<GEN3D*> live(w->shapeRecords, w->shapeRecords + arraySize(w->shapeRecords));
    GEN3D** records = nullptr;
    {
      GarbySafeScope safe;
      for (int k = 0, n = arraySize(savedRecords); k < n; k++) {
        if (live.count(savedRecords[k])) records = arrayAddEntry(records, savedRecords[k]);
      }
    }
    arrayFreeArray(w->shapeRecords);
    arrayFreeArray(savedRecords);
    w->shapeRecords = records;
  }

  // 4. Colours and the current shape.
  devResetShapeColors();
  w->pendingCurrent = nullptr;
  w->currentCleared = 0;
  GEN3D* cur = w->currentShape;
  if (cur && !(arrayIsInArray(w->shapes, cur) && (cur->status & GK_ST_SHOWN))) {
    GEN3D* last = nullptr;
    for (int k = 0, n = arraySize(w->shapes); k < n; k++) {
      if (w->shapes[k]->status & GK_ST_SHOWN) last = w->shapes[k];
    }
    ctxtSetCurrentNow(last);
  }

  // 5. The modes of the services that the tools may have left on.
  ctxtSetViewOwner(0);
  ctxtHighlight(nullptr);
  ResetWait();
  dataResetModes();
  ctxtSnapClick = 0;
  while (w->viewDepth > 1 && PULL_VIEW()) {
  }
  printFreeInfos();

  // 6. No tool receives 'EXIT'.
  int r = ctxtPopAll();
  return r == EVT_DONE ? EVT_ERROR : r;
}
