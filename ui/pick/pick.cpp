// pick.cpp -- picking at a view pixel: points, shapes, curves, selected
// points, facets, box faces and corners, and edges.
//
// Scene-wide picks run in two steps: pickCandidates keeps the shapes whose
// screen boxes can hold the nearest answer, then each is searched in turn
// into the one pick result. The searches read the projected points that
// the view's drawing left; points without a projection of their own (box
// corners, handles, reference points) are projected here.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_box.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_group.h"
#include "geomkern/gk_occur.h"
#include "geomkern/gk_screen.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_vec.h"
#include "geomkern/gk_view.h"
#include "ui/pick/pick_impl.h"

namespace {

PickResult gPick;

// Screen boxes start from these bounds, and a pixel inside a box has this far
// distance.
constexpr int32_t kScreenFar = 32000;

bool isCurve(const GEN3D* s) { return (s->status & GK_KIND_CURVE) != 0; }
bool isGeometric(const GEN3D* s) { return (s->status & GK_KIND_GEOMETRIC) != 0; }
bool outsideView(const GEN3D* s) { return (s->status & GK_ST_OUTSIDE) != 0; }

float screenDistance(int32_t x, int32_t y) {
  return float(Distance2D_ABS(x, y, gPick.mouseX, gPick.mouseY));
}

float eyeDistance(POINT3D p) { return float(Distance3D(p, GET_VIEW()->eye)); }

// A point projected here is measured only in front of the eye: behind it,
// its pixel would be mirrored onto the view.
bool inFront(const PROJ3D& p) {
  const view* v = GET_VIEW();
  return !v->perspective || p.depth > GK_VIEW_NEAR * v->angle * v->distance;
}

// The point the pick holds now, for the tie with the distance to the eye.
POINT3D pickedPoint(void) {
  if (gPick.point) return *gPick.point;
  return gPick.shape ? gPick.shape->refPoint : POINT3D{0, 0, 0};
}

// On a tie at the same screen distance: with flag 4 a curve takes the pick
// and keeps it, whichever was searched first; otherwise the point nearer
// the eye.
bool winsTie(GEN3D* s, POINT3D point, int flags) {
  if (flags & PICK_PREFER_CURVES) {
    if (isCurve(s)) return true;
    if (gPick.shape && isCurve(gPick.shape)) return false;
  }
  return eyeDistance(point) < eyeDistance(pickedPoint());
}

// A point at screen distance d from the pixel, of record s: a nearer one
// takes the pick, an equal one when it wins the tie.
void measure(GEN3D* s, POINT3D* point, float d, int flags) {
  if (d > gPick.distance || (d == gPick.distance && !winsTie(s, *point, flags))) return;
  gPick.distance = d;
  gPick.point = point;
  gPick.shape = s;
}

void measureReference(GEN3D* s, int flags) {
  if (!Is_point_visible(s->refPoint)) return;
  PROJ3D p;
  Project_POINT3D(s->refPoint, &p);
  const float d = screenDistance(p.x, p.y);
  if (d < gPick.distance || (d == gPick.distance && (flags & PICK_PREFER_CURVES) && isCurve(s))) {
    gPick.distance = d;
    gPick.point = nullptr;
    gPick.shape = s;
  }
}

void measureOccurrences(GEN3D* s, int flags) {
  for (int32_t i = 0, n = occurGetMax(s); i < n; i++) {
    POINT3D* q = occurGetPoint(s, i);
    PROJ3D p;
    Project_POINT3D(*q, &p);
    if (inFront(p)) measure(s, q, screenDistance(p.x, p.y), flags);
  }
}

void measureProjected(GEN3D* s, int flags) {
  const REP3D& r = s->rep;
  if (!r.points || !r.proj) return;
  // Every point of a shape wholly inside the view is visible.
  const bool inside = (s->status & GK_ST_CROSSING) == 0;
  for (int32_t i = 0; i < r.nPoints; i++) {
    const float d = screenDistance(r.proj[i].x, r.proj[i].y);
    if (d > gPick.distance || (!inside && !Is_point_visible(r.points[i]))) continue;
    measure(s, &r.points[i], d, flags);
  }
}

void measureBoxCorners(GEN3D* s) {
  POINT3D corners[8];
  BOXtoPOINT3D(s->box, corners);
  for (const POINT3D& c : corners) {
    PROJ3D p;
    Project_POINT3D(c, &p);
    const float d = screenDistance(p.x, p.y);
    if (!inFront(p) || !(d < gPick.distance)) continue;
    gPick.distance = d;
    gPick.boxCorner = c;
    gPick.point = &gPick.boxCorner;
    gPick.shape = s;
  }
}

// ---- The running tool's selection and the scene ------------------------------------

bool shiftHeld(void) { return (evtInputState()->modifiers & 1) != 0; }

bool selectedByTool(GEN3D* s) {
  ToolContext* c = gTargetContext ? gTargetContext : gTopContext;
  return c && arrayIsInArray(c->selection, s);
}

std::vector<GEN3D*> sceneShapes(void) {
  std::vector<GEN3D*> out;
  if (!gWindow || !gWindow->shapes) return out;
  for (int i = 0, n = arraySize(gWindow->shapes); i < n; i++) out.push_back(gWindow->shapes[i]);
  return out;
}

// The screen box of a shape's bounding box: its 12 edges clipped to the
// view. False when nothing of it is in sight.
bool screenBox(const GEN3D* s, int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2) {
  POINT3D corners[8];
  BOXtoPOINT3D(s->box, corners);
  *x1 = *y1 = kScreenFar;
  *x2 = *y2 = -kScreenFar;
  for (int e = 0; e < 12; e++) {
    PROJ3D pa, pb;
    if (!Project_vertex(corners[BOXtoEDGES[2 * e]], corners[BOXtoEDGES[2 * e + 1]], &pa, &pb)) continue;
    for (const PROJ3D& p : {pa, pb}) {
      *x1 = std::min(*x1, p.x);
      *x2 = std::max(*x2, p.x);
      *y1 = std::min(*y1, p.y);
      *y2 = std::max(*y2, p.y);
    }
  }
  return *x1 <= *x2 && *y1 <= *y2;
}

// ---- Facets -------------------------------------------------------------------------

// True when the pixel lies inside the screen polygon of n projected points.
bool polygonHolds(const int32_t* xy, int32_t n) {
  int32_t x1 = xy[0], x2 = xy[0], y1 = xy[1], y2 = xy[1];
  for (int32_t i = 1; i < n; i++) {
    x1 = std::min(x1, xy[2 * i]);
    x2 = std::max(x2, xy[2 * i]);
    y1 = std::min(y1, xy[2 * i + 1]);
    y2 = std::max(y2, xy[2 * i + 1]);
  }
  const int32_t px = gPick.mouseX, py = gPick.mouseY;
  if (px < x1 || px > x2 || py < y1 || py > y2) return false;
  if (!Make_seg_list(xy, n)) return false;
  const bool in = Inside_seg_list(px, py);
  Release_seg_list();
  return in;
}

// A face whose polygon holds the pixel and whose centre is strictly nearer
// the eye than the pick's takes it.
void measureFace(GEN3D* s, const int32_t* face, POINT3D centre) {
  const float d = eyeDistance(centre);
  if (!(d < gPick.distance)) return;
  gPick.distance = d;
  gPick.facet = face;
  gPick.shape = s;
}

bool searchFacets(GEN3D* s, void*) {
  const REP3D& r = s->rep;
  if (!(s->status & GK_KIND_FACETS) || outsideView(s) || !r.faces || !r.proj || !r.points) return false;
  const bool inside = (s->status & GK_ST_CROSSING) == 0;
  std::vector<int32_t> xy;
  for (int32_t w = 0; w < r.faceWords;) {
    const int32_t* face = r.faces + w;
    const int32_t k = face[0];
    if (k < 1 || w + 1 + k > r.faceWords) break;
    w += 1 + k;
    xy.clear();
    bool seen = true;
    for (int32_t c = 1; c <= k && seen; c++) {
      const int32_t i = face[c];
      seen = i >= 0 && i < r.nPoints && (inside || Is_point_visible(r.points[i]));
      if (seen) {
        xy.push_back(r.proj[i].x);
        xy.push_back(r.proj[i].y);
      }
    }
    if (seen && polygonHolds(xy.data(), k)) measureFace(s, face, GC_Facet_REP3D(s, face));
  }
  return false;
}

// ---- Edges --------------------------------------------------------------------------

// The |dx| + |dy| distance from pixel Q to the foot of its perpendicular on
// segment AB, or the largest float when the foot falls outside the segment
// (or A and B meet). The products run in 64 bits: in 32 they overflow on
// views wider than about 1,000 pixels.
float segmentDistance(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t qx, int64_t qy) {
  const int64_t dx = bx - ax, dy = by - ay;
  const int64_t len = dx * dx + dy * dy;
  if (len == 0) return FLT_MAX;
  const int64_t l = ay * bx - by * ax;
  const int64_t m = dy * qy + dx * qx;
  const int64_t fx = int64_t(double(dx * m - dy * l) / double(len) + 0.49);
  const int64_t fy = int64_t(double(dx * l + dy * m) / double(len) + 0.49);
  if ((fy - by) * (fy - ay) + (fx - bx) * (fx - ax) > 0) return FLT_MAX;
  return float(std::llabs(fy - qy) + std::llabs(fx - qx));
}

bool searchEdges(GEN3D* s, void*) {
  const REP3D& r = s->rep;
  if (outsideView(s) || !r.edges || !r.points) return false;
  const bool crossing = (s->status & GK_ST_CROSSING) != 0;
  if (!crossing && !r.proj) return false;
  for (int32_t e = 0; e < r.nEdges; e++) {
    const int32_t a = r.edges[2 * e], b = r.edges[2 * e + 1];
    if (a < 0 || b < 0 || a >= r.nPoints || b >= r.nPoints) continue;
    PROJ3D pa, pb;
    if (crossing) {
      if (!Project_vertex(r.points[a], r.points[b], &pa, &pb)) continue;
    } else {
      pa = r.proj[a];
      pb = r.proj[b];
    }
    const float d = segmentDistance(pa.x, pa.y, pb.x, pb.y, gPick.mouseX, gPick.mouseY);
    if (!(d < gPick.distance)) continue;
    gPick.distance = d;
    gPick.edge = &r.edges[2 * e];
    gPick.shape = s;
  }
  return false;
}

// ---- Selected points ------------------------------------------------------------------

void measureStrictly(GEN3D* s, POINT3D* q) {
  PROJ3D p;
  Project_POINT3D(*q, &p);
  const float d = screenDistance(p.x, p.y);
  if (!inFront(p) || !(d < gPick.distance)) return;
  gPick.distance = d;
  gPick.point = q;
  gPick.shape = s;
}

bool searchSelected(GEN3D* s, void*) {
  if (s->status & GK_ST_HIGHLIGHT) {
    for (int32_t i = 0, n = occurGetMax(s); i < n; i++) {
      if (occurIsPtOccur(s, i)) measureStrictly(s, occurGetPoint(s, i));
    }
  } else if (isGeometric(s) && s->rep.selected && s->rep.nSelected > 0 && s->rep.marks && s->rep.points) {
    for (int32_t i = 0; i < s->rep.nPoints; i++) {
      if (s->rep.marks[i] & 1) measureStrictly(s, &s->rep.points[i]);
    }
  }
  return false;
}

// The first shape of the list that is the picked record or holds it.
GEN3D* holderOf(const std::vector<GEN3D*>& list, bool shownOnly) {
  for (GEN3D* s : list) {
    if (shownOnly && !(s->status & GK_ST_SHOWN)) continue;
    if (dataShapeIsInGroup(s, gPick.shape)) return s;
  }
  return nullptr;
}

}  // namespace

// ---- Shared steps ----------------------------------------------------------------------

void pickReset(int32_t x, int32_t y) {
  gPick = PickResult{};
  gPick.distance = FLT_MAX;
  gPick.mouseX = x;
  gPick.mouseY = y;
}

const PickResult& pickResult(void) { return gPick; }

int pickBoxDistances(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py,
                     int32_t* near, int32_t* far) {
  const int code = (px < x1) * 8 + (px > x2) * 4 + (py < y1) * 1 + (py > y2) * 2;
  auto corner = [&](int32_t x, int32_t y) { return std::abs(px - x) + std::abs(py - y); };
  switch (code) {
    case 1: *near = std::abs(py - y1), *far = std::abs(py - y2); break;
    case 2: *near = std::abs(py - y2), *far = std::abs(py - y1); break;
    case 4: *near = std::abs(px - x2), *far = std::abs(px - x1); break;
    case 8: *near = std::abs(px - x1), *far = std::abs(px - x2); break;
    case 5: *near = corner(x2, y1), *far = corner(x1, y2); break;
    case 6: *near = corner(x2, y2), *far = corner(x1, y1); break;
    case 9: *near = corner(x1, y1), *far = corner(x2, y2); break;
    case 10: *near = corner(x1, y2), *far = corner(x2, y1); break;
    default: *near = 0, *far = kScreenFar; break;
  }
  return code;
}

std::vector<GEN3D*> pickCandidates(const std::vector<GEN3D*>& shapes) {
  if (shapes.size() <= 1) return shapes;
  struct Boxed {
    GEN3D* shape;
    int32_t near, far;
  };
  std::vector<GEN3D*> out;
  std::vector<Boxed> boxed;
  const bool shift = shiftHeld();
  for (GEN3D* s : shapes) {
    if (!s || outsideView(s) || !(s->status & GK_ST_SHOWN) || (!shift && selectedByTool(s))) continue;
    if ((s->status & GK_ST_CROSSING) || dataGroupHasOccur(s)) {
      out.push_back(s);
      continue;
    }
    int32_t x1, y1, x2, y2;
    Boxed b{s, 0, kScreenFar};
    // A box with nothing in sight tells nothing: the shape is searched.
    if (screenBox(s, &x1, &y1, &x2, &y2)) pickBoxDistances(x1, y1, x2, y2, gPick.mouseX, gPick.mouseY, &b.near, &b.far);
    boxed.push_back(b);
  }
  std::stable_sort(boxed.begin(), boxed.end(), [](const Boxed& a, const Boxed& b) { return a.near < b.near; });
  int32_t smallestFar = INT32_MAX;
  for (const Boxed& b : boxed) {
    if (b.near > smallestFar) break;
    out.push_back(b.shape);
    smallestFar = std::min(smallestFar, b.far);
  }
  return out;
}

void pickInShape(GEN3D* shape, int flags) {
  if (!shape || outsideView(shape)) return;
  if (flags & PICK_REFERENCE) measureReference(shape, flags);
  if (shape->status & GK_KIND_GROUP) {
    for (GEN3D* m = shape->firstMember; m; m = m->nextSibling) pickInShape(m, flags);
    return;
  }
  if (shape->status & (GK_KIND_LIGHT | GK_KIND_CAMERA | GK_ST_HIGHLIGHT)) {
    measureOccurrences(shape, flags);
  } else if (isGeometric(shape)) {
    measureProjected(shape, flags);
  }
  if ((flags & PICK_BOX_CORNERS) && isGeometric(shape)) measureBoxCorners(shape);
}

// ---- The picks ---------------------------------------------------------------------------

bool pickPoint(int32_t x, int32_t y, int flags, POINT3D* out) {
  pickReset(x, y);
  for (GEN3D* s : pickCandidates(sceneShapes())) pickInShape(s, flags);
  if (!gPick.shape) return false;
  if (out) *out = pickedPoint();
  return true;
}

GEN3D* pickShape(int flags) {
  if (!gWindow || !pickPoint(gWindow->mouseX, gWindow->mouseY, flags, nullptr)) return nullptr;
  return holderOf(sceneShapes(), true);
}

GEN3D* pickShapeAll(int32_t x, int32_t y, int flags) {
  pickReset(x, y);
  std::vector<GEN3D*> list = sceneShapes();
  if (gWindow && gWindow->decorShapes) {
    for (int32_t i = 0; i < gWindow->decorCount && gWindow->decorShapes[i]; i++) {
      if (gWindow->decorShapes[i]->status & GK_ST_SHOWN) list.push_back(gWindow->decorShapes[i]);
    }
  }
  const std::vector<GEN3D*> candidates = pickCandidates(list);
  for (GEN3D* s : candidates) pickInShape(s, flags);
  if (!gPick.shape) return nullptr;
  GEN3D* holder = holderOf(candidates, false);
  return holder ? holder : gPick.shape;
}

GEN3D* pickCurve(int32_t x, int32_t y) {
  pickReset(x, y);
  std::vector<GEN3D*> curves;
  for (GEN3D* s : sceneShapes()) {
    if ((s->status & (GK_ST_SHOWN | GK_KIND_CURVE)) == (GK_ST_SHOWN | GK_KIND_CURVE)) curves.push_back(s);
  }
  for (GEN3D* s : pickCandidates(curves)) pickInShape(s, PICK_REFERENCE);
  return gPick.shape;
}

POINT3D* pickShapePoint(GEN3D* shape, int32_t x, int32_t y) {
  pickReset(x, y);
  pickInShape(shape, 0);
  return gPick.point;
}

POINT3D* pickSelectedVertex(GEN3D* shape, int32_t x, int32_t y) {
  pickReset(x, y);
  Search_Group_GEN3D(shape, searchSelected, nullptr);
  return gPick.point;
}

const int32_t* pickFacet(int32_t x, int32_t y, GEN3D** shape) {
  pickReset(x, y);
  for (GEN3D* s : pickCandidates(sceneShapes())) Search_Group_REP3D(s, searchFacets, nullptr);
  if (shape) *shape = gPick.shape;
  return gPick.facet;
}

const int32_t* pickShapeFacet(GEN3D* shape, int32_t x, int32_t y) {
  pickReset(x, y);
  Search_Group_REP3D(shape, searchFacets, nullptr);
  return gPick.facet;
}

const int32_t* pickBoxFace(GEN3D* shape, int32_t x, int32_t y) {
  pickReset(x, y);
  if (!shape) return nullptr;
  POINT3D corners[8];
  BOXtoPOINT3D(shape->box, corners);
  PROJ3D p[8];
  bool seen[8];
  for (int i = 0; i < 8; i++) {
    Project_POINT3D(corners[i], &p[i]);
    seen[i] = Is_point_visible(corners[i]);
  }
  for (int f = 0; f < 6; f++) {
    const int32_t* face = &BOXtoFACES[5 * f];
    int32_t xy[8];
    bool all = true;
    for (int c = 0; c < 4; c++) {
      const int32_t i = face[1 + c];
      all = all && seen[i];
      xy[2 * c] = p[i].x;
      xy[2 * c + 1] = p[i].y;
    }
    if (all && polygonHolds(xy, 4)) measureFace(shape, face, GC_Facet_Box_GEN3D(shape, face));
  }
  return gPick.facet;
}

POINT3D* pickBoxCorner(GEN3D* shape, int32_t x, int32_t y) {
  pickReset(x, y);
  if (shape) measureBoxCorners(shape);
  return gPick.point;
}

const int32_t* pickShapeEdge(GEN3D* shape, int32_t x, int32_t y) {
  pickReset(x, y);
  if (shape && !outsideView(shape)) Search_Group_REP3D(shape, searchEdges, nullptr);
  return gPick.edge;
}

const int32_t* pickEdge(int32_t x, int32_t y, GEN3D** shape) {
  pickReset(x, y);
  for (GEN3D* s : pickCandidates(sceneShapes())) {
    if (!outsideView(s)) Search_Group_REP3D(s, searchEdges, nullptr);
  }
  if (shape) *shape = gPick.shape;
  return gPick.edge;
}

GEN3D* pickGetShape(void) { return gPick.shape; }

POINT3D* pickGetPoint(void) { return gPick.point; }

void pickGetPosition(POINT3D* out) {
  if (out && gPick.shape) *out = pickedPoint();
}
