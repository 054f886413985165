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
  // A curve takes precedence over a patch when the record carries both.
  if (member->curve) {
    points = member->curve->control;
    n = member->curve->nControl;
  } else if (member->patch) {
    points = member->patch->control;
    // gkPatchPoints answers 0 for a negative count or a product past the limit, so the count stays
    // usable.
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
  // A non-null control array settles the answer, even with a count of 0; occurGetPoint chooses its
  // array the same way, so index and array agree.
  if (controlPoints(member, &control)) return control;
  if (!member->rep.points || member->rep.nPoints < 0) return 0;
  return member->rep.nPoints;
}

POINT3D* occurGetPoint(GEN3D* member, int32_t i) {
  // This also covers a null member, for which occurGetMax is 0, so the code below may dereference
  // it.
  if (i < 0 || i >= occurGetMax(member)) return nullptr;
  if (member->status & GK_KIND_LIGHT) {
    POINT3D* handles[3] = {&member->light.position, &member->light.aim, &member->light.aperture};
    // The local array holds only addresses; the result points into the record itself and stays
    // good after the return.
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

bool occurIsPtOccur(const GEN3D* member, int32_t i) {
  if (i < 0 || i >= occurGetMax(member)) return false;
  if (member->status & (GK_KIND_LIGHT | GK_KIND_CAMERA)) return (member->handleMarks[i] & 1) != 0;
  return member->rep.marks && (member->rep.marks[i] & 1) != 0;
}

bool Ajoute_point_occur(GEN3D* member, int32_t point) {
  if (!member || (member->status & (GK_KIND_GROUP | GK_KIND_LIGHT | GK_KIND_CAMERA))) return false;
  if (member->curve || member->patch) return false;
  const int32_t max = occurGetMax(member);
  // Checked before the arrays are touched, so a refused point changes nothing.
  if (point < 0 || point >= max) return false;
  REP3D& r = member->rep;
  // Sized for all the points, not just up to this one, since occurIsPtOccur may read the mark of
  // any index below max.
  r.marks = static_cast<uint8_t*>(gkOwnedGrow(member, r.marks, size_t(max), 1));
  r.marks[point] |= 1;
  // A null list or a negative count is treated as an empty list.
  const int32_t listed = r.selected ? std::max(r.nSelected, 0) : 0;
  // With 4 and 7 listed, adding 7 returns here with the count still 2; adding 9 goes on to write
  // slot 2 and makes the count 3.
  for (int32_t i = 0; i < listed; i++)
    if (r.selected[i] == point) return true;
  r.selected = static_cast<int32_t*>(gkOwnedGrow(member, r.selected, size_t(listed) + 1, sizeof(int32_t)));
  r.selected[listed] = point;
  r.nSelected = listed + 1;
  return true;
}
