// drawface.cpp -- faces in the view: outlines, the exclusive-or highlight of
// a face or a box face, and the normal arrow of a facet or a curve.
#include <vector>

#include "core/windmgr.h"
#include "geomkern/gk_box.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "ui/draw/dev.h"
#include "ui/draw/drawmarks.h"

namespace {

constexpr int kHighlightSquare = 4;
constexpr double kNormalPixels = 50;
constexpr int kNormalHighlighted = 13;
constexpr int kNormalPlain = 0;

// The corners of a face as the shape's points; empty for a face of fewer
// than two corners or with a corner outside the points.
std::vector<POINT3D> shapeCorners(const GEN3D* shape, const int32_t* face) {
  std::vector<POINT3D> out;
  const REP3D& r = shape->rep;
  if (!face || face[0] < 2 || !r.points) return out;
  for (int32_t k = 1; k <= face[0]; k++) {
    if (face[k] < 0 || face[k] >= r.nPoints) return {};
    out.push_back(r.points[face[k]]);
  }
  return out;
}

// The same, but a box face takes the corners of the shape's box.
std::vector<POINT3D> faceCorners(const GEN3D* shape, const int32_t* face) {
  if (gkBoxFaceIndex(face) < 0) return shapeCorners(shape, face);
  POINT3D box[8];
  BOXtoPOINT3D(shape->box, box);
  std::vector<POINT3D> out;
  for (int32_t k = 1; k <= face[0]; k++) out.push_back(box[face[k]]);
  return out;
}

// The outline of the faces of one record; a face whose count runs past the
// list ends it.
bool outlineRecord(GEN3D* rec, void*) {
  const REP3D& r = rec->rep;
  int32_t w = 0;
  for (int32_t f = 0; r.faces && f < r.nFaces && w < r.faceWords; f++) {
    const int32_t count = r.faces[w];
    if (count < 0 || count >= r.faceWords - w) break;
    drawFaceOutline(r.faces + w, rec);
    w += count + 1;
  }
  return false;
}

// The arrow of a curve or a facet shape; false when it holds no arrow.
bool normalOfRecord(GEN3D* rec, const int32_t* facet, bool highlight) {
  POINT3D start, normal;
  if (rec->status & GK_KIND_CURVE) {
    start = rec->refPoint;
    normal = Normale_GEN3D(rec);
  } else if ((rec->status & GK_KIND_FACETS) && gkShapeHoldsFace(rec, facet)) {
    start = GC_Facet_REP3D(rec, facet);
    normal = Normal_facet_REP3D(rec, facet);
  } else {
    return false;
  }
  const double length = kNormalPixels * Rapport_2D_3D();
  const POINT3D tip{float(start.x + normal.x * length), float(start.y + normal.y * length),
                    float(start.z + normal.z * length)};
  PROJ3D a, b;
  Project_POINT3D(start, &a);
  Project_POINT3D(tip, &b);
  devSetColor(highlight ? kNormalHighlighted : kNormalPlain);
  devLine(a.x, a.y, b.x, b.y);
  drawDotMarker(a.x, a.y);
  return true;
}

bool normalOf(GEN3D* shape, const int32_t* facet, bool highlight) {
  if (!(shape->status & GK_KIND_GROUP)) return normalOfRecord(shape, facet, highlight);
  for (GEN3D* m = shape->firstMember; m; m = m->nextSibling)
    if (normalOf(m, facet, highlight)) return true;
  return false;
}

}  // namespace

void drawFaceOutline(const int32_t* face, GEN3D* shape) {
  if (!face || !shape || !gWindow) return;
  const std::vector<POINT3D> corners = shapeCorners(shape, face);
  if (corners.empty()) return;
  std::vector<PROJ3D> p(corners.size());
  for (size_t k = 0; k < corners.size(); k++) Project_POINT3D(corners[k], &p[k]);
  for (size_t k = 0; k < p.size(); k++) {
    const PROJ3D& b = p[(k + 1) % p.size()];
    devLine(p[k].x, p[k].y, b.x, b.y);
  }
}

void drawShapeFaceOutlines(GEN3D* shape) {
  if (!shape || !gWindow) return;
  Search_Group_REP3D(shape, outlineRecord, nullptr);
}

void drawFaceHighlight(GEN3D* shape, const int32_t* face, int colour) {
  if (!shape || !face || !gWindow) return;
  const std::vector<POINT3D> corners = faceCorners(shape, face);
  if (corners.empty()) return;
  devSetWriteMode(DEV_MODE_XOR);
  devSetColor(colour);
  const int half = kHighlightSquare / 2;
  for (size_t k = 0; k < corners.size(); k++) {
    PROJ3D a, b;
    if (!Project_vertex(corners[k], corners[(k + 1) % corners.size()], &a, &b)) continue;
    devLine(a.x, a.y, b.x, b.y);
    devFillRect(a.x - half, a.y - half, kHighlightSquare, kHighlightSquare);
  }
  devSetWriteMode(DEV_MODE_COPY);
}

bool drawFacetNormal(GEN3D* shape, const int32_t* facet, bool highlight) {
  if (!shape || !gWindow) return false;
  return normalOf(shape, facet, highlight);
}
