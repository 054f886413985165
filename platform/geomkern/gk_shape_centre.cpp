// gk_shape_centre.cpp -- centres of a shape: its centre of gravity, its base
// point, and the normals and centres of its box's faces.
#include "geomkern/gk_box.h"
#include "geomkern/gk_dvec.h"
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
