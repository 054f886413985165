// drawscene.cpp -- the redraw of a view's decor and scene, box outlines and
// shape lists.
#include "core/windmgr.h"
#include "geomkern/gk_box.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "ui/draw/dev.h"
#include "ui/draw/drawshape.h"
#include "ui/draw/drawshape_impl.h"
#include "ui/mouse3d/mouse3d.h"

namespace {

constexpr int kBoxColour = 8;
constexpr int kListColour = 11;
constexpr float kFlat = 0.0001f;

bool flat(float lo, float hi) { return hi - lo < kFlat; }

bool drawRecordEdges(GEN3D* rec, void*) {
  for (int32_t i = 0; i < rec->rep.nEdges; i++) drawShapeEdge(i, rec);
  return false;
}

}  // namespace

// A box seen flat, or edge-on in a standard parallel view, shows the four
// edges of one face (the kernel's numbering, gk_box.h: 0 to 3 on a y face,
// 1, 5, 9, 6 on an x face, 0, 4, 8, 5 on a z face); any other all twelve.
void drawBoxOutline(BOX box) {
  if (!gWindow) return;
  static const int kFaceY[] = {0, 1, 2, 3}, kFaceX[] = {1, 5, 9, 6}, kFaceZ[] = {0, 4, 8, 5};
  static const int kAll[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  const view* v = GET_VIEW();
  const bool persp = v->perspective != 0;
  const int32_t code = v->axisCode;
  const int* edges = kFaceZ;
  int count = 4;
  if (flat(box.ymin, box.ymax) || (!persp && code >= 10)) {
    edges = kFaceY;
  } else if (flat(box.xmin, box.xmax) || (!persp && (code == 2 || code == 4))) {
    edges = kFaceX;
  } else if (!flat(box.zmin, box.zmax) && (persp || (code != 1 && code != 3))) {
    edges = kAll;
    count = 12;
  }
  POINT3D corners[8];
  BOXtoPOINT3D(box, corners);
  devSetWriteMode(DEV_MODE_XOR);
  devSetColor(kBoxColour);
  for (int i = 0; i < count; i++) {
    const int e = edges[i];
    PROJ3D a, b;
    if (Project_vertex(corners[BOXtoEDGES[2 * e]], corners[BOXtoEDGES[2 * e + 1]], &a, &b))
      devLine(a.x, a.y, b.x, b.y);
  }
  devSetWriteMode(DEV_MODE_COPY);
}

void drawShapeList(GEN3D** shapes) {
  if (!shapes || !gWindow) return;
  devSetColor(kListColour);
  for (GEN3D** s = shapes; *s; s++) {
    Project_GEN3D(*s);
    Search_Group_GEN3D(*s, drawRecordEdges, nullptr);
  }
}

// Once a navigation key has cut the redraw short, the rest of the scene is
// boxes; the idle work redraws it whole when the keys stop. While the view
// repaints a rectangle the shapes keep their last projection.
void drawSceneShapes(void) {
  WindowRec* w = gWindow;
  if (!w) return;
  drawRedrawCut();  // a key already waiting cuts the redraw from the start
  for (int32_t i = 0; i < w->decorCount && w->decorShapes && w->decorShapes[i]; i++) {
    GEN3D* d = w->decorShapes[i];
    if (!(d->status & GK_ST_SHOWN)) continue;
    Project_GEN3D(d);
    drawShape(d, DRAW_MODE_NORMAL);
  }
  for (int32_t i = 0; i < w->shapeCount && w->shapes && w->shapes[i]; i++) {
    GEN3D* s = w->shapes[i];
    if (!(s->status & GK_ST_SHOWN)) continue;
    if (drawRedrawCut()) {
      drawBoxOutline(s->box);
      continue;
    }
    if (!w->inPaint) Project_GEN3D(s);
    drawShape(s, DRAW_MODE_NORMAL);
  }
  mouse3dRefitRuler();
}
