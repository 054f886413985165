// gk_occur.cpp -- point occurrences of a record.
#include "geomkern/gk_occur.h"

#include "geomkern/gk_shape.h"

int32_t occurGetMax(const GEN3D* member) {
  if (!member || (member->status & GK_KIND_GROUP)) return 0;
  if (member->status & (GK_KIND_LIGHT | GK_KIND_CAMERA)) return 3;
  // NURBS-carrying records will answer their control-point count here.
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
  return &member->rep.points[i];
}
