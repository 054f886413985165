// drawshape.cpp -- the wireframe of a shape in the view: the modes, the
// paint-rectangle skip, groups, depth shading, the interruption of a long
// redraw, the squares on curve points and selected points, and the control
// polygon of a NURBS shape over its dimmed edges.
#include "ui/draw/drawshape.h"

#include <cstring>
#include <memory>

#include "core/ctxtmgr.h"
#include "core/prefs.h"
#include "core/shell.h"
#include "core/windmgr.h"
#include "geomkern/gk_box.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_nurbs_shape.h"
#include "geomkern/gk_screen.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "ui/color/colorscales.h"
#include "ui/draw/dev.h"
#include "ui/draw/drawshape_impl.h"

int32_t drawMarkerSize = 4;

namespace {

constexpr int32_t kCheckEvery = 200;  // edges between two interruption tests
constexpr int32_t kMostEdges = 300;   // about the most modes 3 and 4 draw
constexpr int kCurvePointColour = 10;
constexpr int kSelectedPointColour = 12;
const uint8_t kWhite[3] = {255, 255, 255};

struct FreeShape {
  void operator()(GEN3D* s) const { Free_GEN3D(s); }
};
using MadeShape = std::unique_ptr<GEN3D, FreeShape>;

// ---- Edges ---------------------------------------------------------------------

bool isOwnEdge(const REP3D& r, int32_t a, int32_t b) {
  return a >= 0 && b >= 0 && a < r.nPoints && b < r.nPoints;
}

bool hasPointSelection(const GEN3D* s) {
  const REP3D& r = s->rep;
  return !s->curve && !s->patch && r.selected && r.nSelected > 0 && r.marks;
}

bool touchesSelection(const REP3D& r, int32_t a, int32_t b) { return ((r.marks[a] | r.marks[b]) & 1) != 0; }

// The pen of the edges shaded by depth: the depth of an edge's middle,
// counted in depth steps from the shape's nearest point, picks the shade,
// the nearest the brightest; the farthest edge takes the darkest. A parallel
// view has no depth to show.
struct Shading {
  const GEN3D* shape;
  bool perspective;
  int shades;
  const uint8_t* rgb = nullptr;  // the pen selected last
  int k = -1;

  int shadeOf(int32_t a, int32_t b) const {
    const REP3D& r = shape->rep;
    if (!perspective || !r.proj) return 0;
    const double middle = (double(r.proj[a].depth) + r.proj[b].depth) * 0.5;
    const double steps = (middle - shape->depthMin) / shape->depthStep;
    if (!(steps > 0)) return 0;
    if (steps >= shades - 1) return shades > 0 ? shades - 1 : 0;
    return int(steps);
  }
  void select(const uint8_t* colour, int shade) {
    if (colour == rgb && shade == k) return;
    devShadePen(colour, shade);
    rgb = colour;
    k = shade;
  }
};

// Which edges a pass draws.
enum Pass { kAllEdges, kUntouched, kTouched };

// Draws every step-th edge of the pass; false when a navigation key cut a
// normal drawing short.
bool drawEdges(GEN3D* s, int32_t mode, const uint8_t c[3], Pass pass, Shading* shading) {
  const REP3D& r = s->rep;
  if (!r.edges) return true;
  const bool shaded = mode == DRAW_MODE_NORMAL || mode == DRAW_MODE_QUICK;
  const int32_t step = mode == DRAW_MODE_HIGHLIGHT || mode == DRAW_MODE_QUICK ? r.nEdges / kMostEdges + 1 : 1;
  const uint8_t* health = gWindow->colorScales.healthRGB;
  for (int32_t i = 0; i < r.nEdges; i += step) {
    if (mode == DRAW_MODE_NORMAL && i > 0 && i % kCheckEvery == 0 && drawRedrawCut()) return false;
    const int32_t a = r.edges[2 * i], b = r.edges[2 * i + 1];
    if (!isOwnEdge(r, a, b)) continue;
    if (pass != kAllEdges && (pass == kTouched) != touchesSelection(r, a, b)) continue;
    if (shaded) {
      if (pass == kUntouched) shading->select(health, 0);
      else shading->select(c, shading->shadeOf(a, b));
    }
    drawEdgeLine(s, a, b);
  }
  return true;
}

// ---- Points --------------------------------------------------------------------

void drawPoints(const GEN3D* s, int32_t mode) {
  const REP3D& r = s->rep;
  if (!r.proj) return;
  if (s->status & GK_KIND_CURVE) {
    drawSquareColour(mode, kCurvePointColour);
    for (int32_t i = 0; i < r.nPoints; i++) drawPointSquare(r.proj[i]);
  }
  if (hasPointSelection(s)) {
    drawSquareColour(mode, kSelectedPointColour);
    for (int32_t i = 0; i < r.nSelected; i++)
      if (r.selected[i] >= 0 && r.selected[i] < r.nPoints) drawPointSquare(r.proj[r.selected[i]]);
  }
}

// ---- One shape ------------------------------------------------------------------

// A facet, curve or wire shape. With selected points the shaded modes draw
// the edges that touch none of them in the window's health colour, first,
// and the others over them: one pass a colour, since the device keeps one
// shade ramp at a time.
bool drawPlainWireframe(GEN3D* s, int32_t mode, const uint8_t c[3]) {
  if (mode >= DRAW_MODE_NORMAL && mode <= DRAW_MODE_QUICK) {
    if (mode == DRAW_MODE_HIGHLIGHT) devShadePen(kWhite, 0);
    Shading shading{s, GET_VIEW()->perspective != 0, gWindow->colorScales.scaleLength};
    const bool split = (mode == DRAW_MODE_NORMAL || mode == DRAW_MODE_QUICK) && hasPointSelection(s);
    if (split) {
      if (!drawEdges(s, mode, c, kUntouched, &shading) || !drawEdges(s, mode, c, kTouched, &shading))
        return false;
    } else if (!drawEdges(s, mode, c, kAllEdges, &shading)) {
      return false;
    }
  }
  drawPoints(s, mode);
  return true;
}

// A NURBS shape whose control points are shown: its own edges (and a
// curve's point squares) dimmed, then its control polygon in the mode asked
// for. In feedback mode the polygon takes the current colour, so that
// drawing the shape in black erases it whole; its selected points are
// marked on the polygon (drawShapeSelection), not here.
bool drawNurbsWithControl(GEN3D* s, int32_t mode, const uint8_t c[3]) {
  const ColorScales& table = gWindow->colorScales;
  uint8_t colour[3] = {c[0], c[1], c[2]};
  if (mode == DRAW_MODE_FEEDBACK) std::memcpy(colour, gWindow->colorRGB, 3);
  if (!rgbEqual(colour, table.palette[0])) devShadePen(table.palette[DRAW_DIM_ENTRY], 0);
  drawPlainWireframe(s, DRAW_MODE_FEEDBACK, colour);
  MadeShape polygon(Poly_Ctrl(s));
  if (!polygon) return true;
  Project_GEN3D(polygon.get());
  if (mode == DRAW_MODE_FEEDBACK) devShadePen(colour, 0);
  return drawShapeIn(polygon.get(), mode, colour);
}

bool drawWireframe(GEN3D* s, int32_t mode, const uint8_t c[3]) {
  if ((s->curve || s->patch) && (s->status & GK_ST_HIGHLIGHT)) return drawNurbsWithControl(s, mode, c);
  return drawPlainWireframe(s, mode, c);
}

// True when the view repaints a rectangle that the shape's box, seen on the
// screen, does not meet.
bool outsidePaint(const GEN3D* s) {
  const WindowRec* w = gWindow;
  if (!w->inPaint) return false;
  POINT3D corners[8];
  BOXtoPOINT3D(s->box, corners);
  int32_t x1 = 32000, y1 = 32000, x2 = -32000, y2 = -32000;
  for (int e = 0; e < 12; e++) {
    PROJ3D pa, pb;
    if (!Project_vertex(corners[BOXtoEDGES[2 * e]], corners[BOXtoEDGES[2 * e + 1]], &pa, &pb)) continue;
    for (const PROJ3D& p : {pa, pb}) {
      if (p.x < x1) x1 = p.x;
      if (p.x > x2) x2 = p.x;
      if (p.y < y1) y1 = p.y;
      if (p.y > y2) y2 = p.y;
    }
  }
  const BOITE_2D screen{int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2)};
  return !SectBOITE_2D(screen, w->paintRect);
}

}  // namespace

// ---- Shared with the other drawing files ---------------------------------------------

void drawEdgeLine(const GEN3D* s, int32_t a, int32_t b) {
  const REP3D& r = s->rep;
  if (s->status & GK_ST_CROSSING) {
    PROJ3D pa, pb;
    if (r.points && Project_vertex(r.points[a], r.points[b], &pa, &pb)) devLine(pa.x, pa.y, pb.x, pb.y);
  } else if (r.proj) {
    devLine(r.proj[a].x, r.proj[a].y, r.proj[b].x, r.proj[b].y);
  }
}

void drawSquareColour(int32_t mode, int index) {
  if (mode == DRAW_MODE_FEEDBACK && gWindow->colorIndex == 0) return;
  devSetColor(index);
}

void drawPointSquare(const PROJ3D& p) {
  const int size = drawMarkerSize;
  devFillRect(p.x - size / 2, p.y - size / 2, size, size);
}

bool drawRedrawCut(void) {
  if (gPrefsPtr && !gPrefsPtr->interruptibleRedraw) return false;
  if (ctxtRedrawIsInterrupted()) return true;
  if (!shellOps()->events.interruptPending()) return false;
  ctxtSetRedrawInterrupted(true);
  return true;
}

// A group stops at the member that was cut short: the rest of a cut redraw
// is the idle work's full redraw. A light's or camera's box holds its three
// handle points only, so a repaint judges its symbol by the symbol's box.
bool drawShapeIn(GEN3D* shape, int32_t mode, const uint8_t c[3]) {
  if (shape->status & GK_ST_OUTSIDE) return true;
  if (shape->status & (GK_KIND_LIGHT | GK_KIND_CAMERA)) return drawLightOrCamera(shape, mode, c);
  if (outsidePaint(shape)) return true;
  if (shape->status & GK_KIND_GROUP) {
    for (GEN3D* m = shape->firstMember; m; m = m->nextSibling)
      if (!drawShapeIn(m, mode, c)) return false;
    return true;
  }
  return drawWireframe(shape, mode, c);
}

// ---- Entries ------------------------------------------------------------------------

void shapeDrawColor(const GEN3D* shape, uint8_t rgb[3]) {
  rgb[0] = rgb[1] = rgb[2] = 0;
  if (!shape) return;
  if (shape->ownColour || shape->colourIndex == 0) {
    rgb[0] = shape->red, rgb[1] = shape->green, rgb[2] = shape->blue;
  } else if (gWindow) {
    const uint8_t* entry = gWindow->colorScales.palette[shape->colourIndex];
    rgb[0] = entry[0], rgb[1] = entry[1], rgb[2] = entry[2];
  }
}

void drawShape(GEN3D* shape, int32_t mode) {
  if (!shape || !gWindow) return;
  uint8_t c[3];
  shapeDrawColor(shape, c);
  drawShapeIn(shape, mode, c);
}

void drawShapeEdge(int32_t edge, GEN3D* shape) {
  if (!shape || !gWindow || (shape->status & GK_ST_OUTSIDE)) return;
  const REP3D& r = shape->rep;
  if (edge < 0 || edge >= r.nEdges || !r.edges) return;
  const int32_t a = r.edges[2 * edge], b = r.edges[2 * edge + 1];
  if (isOwnEdge(r, a, b)) drawEdgeLine(shape, a, b);
}
