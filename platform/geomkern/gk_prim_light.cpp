// gk_prim_light.cpp -- new lights and cameras, placed in the current view.
#include <cmath>

#include "geomkern/gk_dvec.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "geomkern/gk_view_impl.h"

using gkd::V3;

namespace {

// The renderer's default cone: 0.6 wide at unit distance.
constexpr double kConeHalfWidth = 0.3;

// The aperture point of a light at from aimed at aim: on the horizontal
// through the aim perpendicular to the line, at halfWidth times the
// distance (along x when the line is vertical).
POINT3D aperturePoint(V3 from, V3 aim, double halfWidth) {
  const V3 line = gkd::sub(aim, from);
  V3 across = gkd::unit(V3{-line.z, 0, line.x});
  if (gkd::len(across) == 0) across = {1, 0, 0};
  return gkd::pt(gkd::add(aim, gkd::mul(across, halfWidth * gkd::len(line))));
}

}  // namespace

GEN3D* New_SPOT3D(int32_t type) {
  if (type < GK_LIGHT_DEFAULT || type > GK_LIGHT_FLOOD) {
    errSetStrError("Unknown light type.");
    return nullptr;
  }
  const view* v = GET_VIEW();
  const V3 eye = gkd::of(v->eye), target = gkd::of(v->target);
  const double distance = gkd::len(gkd::sub(eye, target));
  const V3 position = gkd::add(gkd::mul(gkd::add(eye, target), 0.5), V3{0, distance / 4, 0});

  GEN3D* s = Init_GEN3D(GK_KIND_LIGHT | GK_ST_SHOWN, nullptr);
  SPOT3D& l = s->light;
  l.position = gkd::pt(position);
  l.aim = v->target;
  l.aperture = aperturePoint(position, target, kConeHalfWidth);
  l.type = type == GK_LIGHT_DEFAULT ? GK_LIGHT_BULB : type;
  l.quality = 5;
  l.intensity = 1.0f;
  l.colour[0] = l.colour[1] = l.colour[2] = 1.0f;
  l.shadow = 1;
  s->refPoint = l.position;
  Update_Box_GEN3D(s);
  return s;
}

GEN3D* New_CAMERA3D(void) {
  const view* v = GET_VIEW();
  V3 right, down, forward;
  gkViewScreenAxes(v, &right, &down, &forward);
  double halfField = 0.5 * v->angle * gkd::len(gkd::sub(gkd::of(v->eye), gkd::of(v->target)));
  // A view whose angle was written without Init_view gets a camera of no
  // cone rather than an aperture point that is not a number.
  if (!(halfField >= 0) || !std::isfinite(halfField)) halfField = 0;

  GEN3D* s = Init_GEN3D(GK_KIND_CAMERA | GK_ST_SHOWN, nullptr);
  CAMERA3D& c = s->camera;
  c.position = v->eye;
  c.aim = v->target;
  c.aperture = gkd::pt(gkd::add(gkd::of(v->target), gkd::mul(right, halfField)));
  s->refPoint = c.position;
  Update_Box_GEN3D(s);
  return s;
}
