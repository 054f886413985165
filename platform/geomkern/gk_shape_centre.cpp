// gk_shape_centre.cpp -- centres of a shape: its centre of gravity, its base
// point, the normals and centres of its box's faces and of its own faces,
// and the normal of a curve.
#include <functional>
#include <vector>

#include "geomkern/gk_box.h"
#include "geomkern/gk_dvec.h"
#include "geomkern/gk_plist.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_shape_impl.h"

namespace {

// Sums the points of shape's tree into sum and count.
void addPoints(const GEN3D* shape, gkd::V3* sum, double* count) {
  for (GEN3D* rec : gkTreeRecords(const_cast<GEN3D*>(shape))) {
    gkForEachOwnPoint(rec, [&](const POINT3D& p) {
      *sum = gkd::add(*sum, gkd::of(p));
      *count += 1;
    });
  }
}

POINT3D meanOf(gkd::V3 sum, double count) {
  return count > 0 ? gkd::pt(gkd::mul(sum, 1.0 / count)) : POINT3D{0, 0, 0};
}

}  // namespace

POINT3D GC_GEN3D(const GEN3D* shape) {
  gkd::V3 sum{0, 0, 0};
  double count = 0;
  if (shape) addPoints(shape, &sum, &count);
  return meanOf(sum, count);
}

POINT3D GC_Group_GEN3D(GEN3D* const* shapes) {
  gkd::V3 sum{0, 0, 0};
  double count = 0;
  for (GEN3D* const* s = shapes; s && *s; s++) addPoints(*s, &sum, &count);
  return meanOf(sum, count);
}

POINT3D Base_GEN3D(const GEN3D* shape) { return shape ? shape->refPoint : POINT3D{0, 0, 0}; }

POINT3D Normal_BOX_GEN3D(const GEN3D* shape, const int32_t* face) {
  static const POINT3D kNormals[6] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  int i = gkBoxFaceIndex(face);
  if (!shape || i < 0) return {0, 0, 0};
  return kNormals[i];
}

POINT3D GC_Facet_Box_GEN3D(const GEN3D* shape, const int32_t* face) {
  int i = gkBoxFaceIndex(face);
  if (!shape || i < 0) return {0, 0, 0};
  POINT3D corners[8];
  BOXtoPOINT3D(shape->box, corners);
  gkd::V3 sum{0, 0, 0};
  for (int k = 1; k <= 4; k++) sum = gkd::add(sum, gkd::of(corners[face[k]]));
  return gkd::pt(gkd::mul(sum, 0.25));
}

// ---- Faces of the shape's own list -------------------------------------------------------

namespace {

// The corners of a face the shape holds, as points; empty when it holds
// no such face or a corner lies outside its points.
std::vector<POINT3D> cornersOf(const GEN3D* shape, const int32_t* face) {
  std::vector<POINT3D> out;
  if (!gkShapeHoldsFace(shape, face)) return out;
  const REP3D& r = shape->rep;
  if (!r.points) return out;
  for (int32_t k = 1; k <= face[0]; k++) {
    const int32_t i = face[k];
    if (i < 0 || i >= r.nPoints) return {};
    out.push_back(r.points[i]);
  }
  return out;
}

}  // namespace

// Pointers into different arrays are compared through std::less, which
// orders every pointer, so a foreign pointer is simply outside.
bool gkShapeHoldsFace(const GEN3D* shape, const int32_t* face) {
  if (!shape || !face || !shape->rep.faces || shape->rep.faceWords <= 0) return false;
  const int32_t* first = shape->rep.faces;
  const int32_t* end = first + shape->rep.faceWords;
  const std::less<const int32_t*> before;
  if (before(face, first) || !before(face, end)) return false;
  const int32_t count = face[0];
  return count >= 1 && count < end - face;
}

POINT3D GC_Facet_REP3D(const GEN3D* shape, const int32_t* face) {
  const std::vector<POINT3D> corners = cornersOf(shape, face);
  return Centre_geometrique_liste(corners.data(), int(corners.size()));
}

POINT3D Normal_facet_REP3D(const GEN3D* shape, const int32_t* face) {
  const std::vector<POINT3D> corners = cornersOf(shape, face);
  return Normale_liste(corners.data(), int(corners.size()));
}

POINT3D Normale_GEN3D(const GEN3D* shape) {
  if (!shape || !shape->rep.points) return {0, 0, 0};
  return Normale_liste(shape->rep.points, int(shape->rep.nPoints));
}
