// gk_occur.cpp -- point occurrences of a record.
#include "geomkern/gk_occur.h"

#include <algorithm>

#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_nurbs_impl.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_shape_impl.h"

namespace {

// The control points of a record's NURBS curve or patch, and how many of
// them its blocks really hold; null when it carries neither.
POINT3D* controlPoints(const GEN3D* member, int32_t* count) {
  POINT3D* points = nullptr;
  int32_t n = 0;
  if (member->curve) {
    points = member->curve->control;
    n = member->curve->nControl;
  } else if (member->patch) {
    points = member->patch->control;
    n = gkPatchPoints(member->patch);
  } else {
    return nullptr;
  }
  *count = points && n > 0 ? int32_t(std::min<size_t>(size_t(n), gkCapacity(points, sizeof(POINT3D)))) : 0;
  return points;
}

}  // namespace

int32_t occurGetMax(const GEN3D* member) {
  if (!member || (member->status & GK_KIND_GROUP)) return 0;
  if (member->status & (GK_KIND_LIGHT | GK_KIND_CAMERA)) return 3;
  int32_t control = 0;
  if (controlPoints(member, &control)) return control;
  if (!member->rep.points || member->rep.nPoints < 0) return 0;
  return member->rep.nPoints;
}

POINT3D* occurGetPoint(GEN3D* member, int32_t i) {
  if (i < 0 || i >= occurGetMax(member)) return nullptr;
  if (member->status & GK_KIND_LIGHT) {
    POINT3D* handles[3] = {&member->light.position, &member->light.aim, &member->light.aperture};
    return handles[i];
  }
  if (member->status & GK_KIND_CAMERA) {
    POINT3D* handles[3] = {&member->camera.position, &member->camera.aim, &member->camera.aperture};
    return handles[i];
  }
  int32_t control = 0;
  if (POINT3D* points = controlPoints(member, &control)) return &points[i];
  return &member->rep.points[i];
}
