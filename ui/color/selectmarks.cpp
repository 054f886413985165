// selectmarks.cpp -- the select colour of the current shape and the
// highlight marks of the running tool's selection.
//
// A shape marked selected gives its scale back and shows the highlight scale;
// unmarked, it takes a scale again. The selection array lives outside every
// memory pool so that it outlasts the tool calls that fill it; only
// pickClearSelection frees it.
#include "core/ctxtmgr.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_shape.h"
#include "ui/color/colorscales.h"
#include "ui/color/colorscales_impl.h"
#include "core/above/drawing.h"

namespace {

// The context whose selection the marks go to.
ToolContext* selectionContext(void) { return gTargetContext ? gTargetContext : gTopContext; }

// A shape leaving the highlight: the current shape goes back to the select
// colour, any other takes a scale again.
void restoreColour(GEN3D* shape) {
  if (gWindow && shape == gWindow->currentShape)
    shape->colourIndex = uint8_t(gWindow->colorScales.selectIndex);
  else
    devAssignShapeColor(shape);
}

// Takes shape out of the selection of the selection context, restoring its
// colour and drawing it when draw is set.
void unmark(GEN3D* shape, bool draw) {
  ToolContext* ctx = selectionContext();
  if (!shape || !ctx || !colorIsSceneShape(shape) || !arrayIsInArray(ctx->selection, shape)) return;
  restoreColour(shape);
  if (draw) drawShape(shape, 1);
  ctx->selection = arraySubEntry(ctx->selection, shape);
}

}  // namespace

void pickSelectColor(GEN3D* shape) {
  if (!shape || !gWindow) return;
  int32_t old = shape->colourIndex;
  shape->colourIndex = uint8_t(gWindow->colorScales.selectIndex);
  if (!shape->ownColour) colorGiveBack(colorLoadedScales(), old);
}

void pickSelectShape(GEN3D* shape) {
  ToolContext* ctx = selectionContext();
  if (!shape || !ctx || !colorIsSceneShape(shape) || arrayIsInArray(ctx->selection, shape)) return;
  // The old index names the scale to give back, so it is kept before the
  // highlight overwrites it.
  int32_t old = shape->colourIndex;
  shape->colourIndex = uint8_t(gWindow->colorScales.highlightIndex);
  drawShape(shape, 1);
  ctx->selection = arrayAddEntry(ctx->selection, shape);
  garbyValid(ctx->selection, nullptr);
  if (!shape->ownColour) colorGiveBack(colorLoadedScales(), old);
}

void pickDeselectShape(GEN3D* shape) { unmark(shape, true); }

void pickUnmarkShape(GEN3D* shape) { unmark(shape, false); }

void pickClearSelection(ToolContext* context) {
  if (!context || !context->selection) return;
  GEN3D** list = context->selection;
  context->selection = nullptr;
  int32_t highlight = gWindow ? gWindow->colorScales.highlightIndex : -1;
  for (int i = 0; list[i]; ++i) {
    GEN3D* s = list[i];
    if (!colorIsSceneShape(s) || s->colourIndex != highlight) continue;
    restoreColour(s);
    drawShape(s, 1);
  }
  arrayFreeArray(list);
}
