// drawselect.cpp -- the selected and flagged points of a shape, with the
// edges that touch them, for the tools that act on points.
#include <memory>

#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_nurbs_shape.h"
#include "geomkern/gk_occur.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "ui/draw/dev.h"
#include "ui/draw/drawmarks.h"
#include "ui/draw/drawshape.h"
#include "ui/draw/drawshape_impl.h"

namespace {

constexpr int kSelectedPointColour = 12;

struct FreeShape {
  void operator()(GEN3D* s) const { Free_GEN3D(s); }
};
using MadeShape = std::unique_ptr<GEN3D, FreeShape>;

// The shade of an edge's middle depth, counted in depth steps from the
// nearest point (the darkest for the farthest edge).
int shadeOf(const GEN3D* geometry, int32_t a, int32_t b) {
  const PROJ3D* p = geometry->rep.proj;
  const int shades = gWindow->colorScales.scaleLength;
  if (!(geometry->depthStep > 0)) return 0;  // never projected
  const double steps = ((double(p[a].depth) + p[b].depth) * 0.5 - geometry->depthMin) / geometry->depthStep;
  if (!(steps > 0)) return 0;
  if (steps >= shades - 1) return shades > 0 ? shades - 1 : 0;
  return int(steps);
}

// The edges and points of geometry (the shape itself, or the control
// polygon drawn in its place) whose marks (count of them, one per point)
// have any of bits.
void drawFlagged(const GEN3D* geometry, const uint8_t* marks, int32_t count, uint32_t bits, int32_t mode,
                 const uint8_t c[3]) {
  const REP3D& r = geometry->rep;
  if (!r.proj || !marks) return;
  const int32_t n = r.nPoints < count ? r.nPoints : count;
  auto flagged = [&](int32_t i) { return i >= 0 && i < n && (marks[i] & bits) != 0; };
  auto ownPoint = [&](int32_t i) { return i >= 0 && i < r.nPoints; };
  for (int32_t e = 0; r.edges && e < r.nEdges; e++) {
    const int32_t a = r.edges[2 * e], b = r.edges[2 * e + 1];
    if (!ownPoint(a) || !ownPoint(b) || !(flagged(a) || flagged(b))) continue;
    if (mode == DRAW_MODE_NORMAL) devShadePen(c, shadeOf(geometry, a, b));
    drawEdgeLine(geometry, a, b);
  }
  drawSquareColour(mode, kSelectedPointColour);
  for (int32_t i = 0; i < n; i++)
    if (flagged(i)) drawPointSquare(r.proj[i]);
}

void drawRecord(GEN3D* s, uint32_t bits, int32_t mode, const uint8_t c[3]);

// A light's or camera's handles are the points it shows.
void drawHandles(GEN3D* s, uint32_t bits, int32_t mode, const uint8_t c[3]) {
  if (!(s->status & GK_ST_HIGHLIGHT)) return;
  MadeShape handles(drawHandleShape(s));
  Project_GEN3D(handles.get());
  drawRecord(handles.get(), bits, mode, c);
}

// A NURBS shape's marks count its control points: they are drawn on the
// control polygon while it is shown, and not at all otherwise (the facets'
// points are not the ones marked).
void drawControlPoints(GEN3D* s, uint32_t bits, int32_t mode, const uint8_t c[3]) {
  if (!(s->status & GK_ST_HIGHLIGHT)) return;
  MadeShape polygon(Poly_Ctrl(s));
  if (!polygon) return;
  Project_GEN3D(polygon.get());
  if (polygon->status & GK_ST_OUTSIDE) return;
  drawFlagged(polygon.get(), s->rep.marks, occurGetMax(s), bits, mode, c);
}

void drawRecord(GEN3D* s, uint32_t bits, int32_t mode, const uint8_t c[3]) {
  if (s->status & GK_ST_OUTSIDE) return;
  if (s->status & GK_KIND_GROUP) {
    for (GEN3D* m = s->firstMember; m; m = m->nextSibling) drawRecord(m, bits, mode, c);
    return;
  }
  if (s->status & (GK_KIND_LIGHT | GK_KIND_CAMERA)) return drawHandles(s, bits, mode, c);
  if (bits == 1 && (!s->rep.selected || s->rep.nSelected <= 0)) return;
  if (s->curve || s->patch) return drawControlPoints(s, bits, mode, c);
  drawFlagged(s, s->rep.marks, occurGetMax(s), bits, mode, c);
}

}  // namespace

void drawShapeFlaggedPoints(GEN3D* shape, uint32_t bits, int32_t mode) {
  if (!shape || !gWindow || bits == 0) return;
  uint8_t c[3];
  shapeDrawColor(shape, c);
  drawRecord(shape, bits, mode, c);
}

void drawShapeSelection(GEN3D* shape, int32_t mode) { drawShapeFlaggedPoints(shape, 1, mode); }
