// data_visible.cpp -- hiding and showing scene shapes in place, and the
// shapes a tool sets aside for its own time.
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/data_priv.h"
#include "core/datascene.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"

namespace {

// The single form on each shape of a copy of the array; when lastCurrent,
// only the last shape may become current.
void eachOf(GEN3D** shapes, void (*fn)(GEN3D*), bool lastCurrent) {
  std::vector<GEN3D*> list = dataListOf(shapes);
  for (size_t i = 0; i < list.size(); i++) {
    bool quiet = dataModes.quietCurrent || (lastCurrent && i + 1 < list.size());
    DataModeScope scope(dataModes.quietCurrent, quiet);
    fn(list[i]);
  }
}

}  // namespace

void dataHideGEN3D(GEN3D* shape) {
  dataInvalScene();
  if (!gWindow || !shape) return;
  if (!dataInScene(shape)) {
    dataConflict();
    return;
  }
  if (!(shape->status & GK_ST_SHOWN)) return;
  if (gWindow->currentShape == shape) dataSetCurrent(nullptr);
  if (!dataModes.noRedraw) dataErase(shape);
  dataSetGEN3DStatus(shape, GK_ST_SHOWN, 0);
}

void dataShowGEN3D(GEN3D* shape) {
  dataInvalScene();
  if (!gWindow || !shape) return;
  if (!dataInScene(shape)) {
    dataConflict();
    return;
  }
  if (shape->status & GK_ST_SHOWN) return;
  dataSetGEN3DStatus(shape, GK_ST_SHOWN, 1);
  Project_GEN3D(shape);
  if (dataModes.noRedraw) return;
  if (!dataModes.quietCurrent) dataSetCurrent(shape);
  dataDraw(shape);
}

void dataHideArray(GEN3D** shapes) { eachOf(shapes, dataHideGEN3D, false); }

void dataShowArray(GEN3D** shapes) { eachOf(shapes, dataShowGEN3D, true); }

void dataHideArrayQuiet(GEN3D** shapes) {
  DataModeScope noRedraw(dataModes.noRedraw, true);
  eachOf(shapes, dataHideGEN3D, false);
}

void dataShowArrayQuiet(GEN3D** shapes) {
  DataModeScope noRedraw(dataModes.noRedraw, true);
  eachOf(shapes, dataShowGEN3D, true);
}

void dataSetAside(GEN3D** shapes) {
  dataInvalScene();
  WindowRec* w = gWindow;
  ToolContext* ctx = dataRunningContext();
  if (!w || !ctx || dataTopLevel()) return;
  for (GEN3D* s : dataListOf(shapes)) {
    if (!dataInScene(s)) {
      dataConflict();
      continue;
    }
    DataPoolScope pool;
    w->shapes = arraySubEntry(w->shapes, s);
    if (w->shapeCount > 0) w->shapeCount--;
    ctx->setAsideShapes = arrayAddEntry(ctx->setAsideShapes, s);
    dataReleaseColor(s);
    if (w->currentShape == s) dataSetCurrent(nullptr);
    // A hidden shape is not on the screen: erasing it would paint over others.
    if ((s->status & GK_ST_SHOWN) && !dataModes.noRedraw) dataErase(s);
  }
}

void dataPutBack(ToolContext* context) {
  WindowRec* w = gWindow;
  if (!w || !context || arraySize(context->setAsideShapes) == 0) return;
  dataInvalScene();
  for (GEN3D* s : dataListOf(context->setAsideShapes)) {
    // A set-aside record the tool checked in again must not stand twice.
    if (dataInScene(s)) continue;
    w->shapes = arrayAddEntry(w->shapes, s);
    w->shapeCount++;
    dataAssignColor(s);
  }
  arrayFreeArray(context->setAsideShapes);
  context->setAsideShapes = nullptr;
  ctxtRefreshScreen();
}
