// gk_view_move.cpp -- view navigation: turning the eye about the target or
// the view about the eye, zooming and panning, one step at a time.
//
// Turns work on the direction from the target to the eye (or from the eye
// to the target) in spherical form: azimuth about the world y axis and
// elevation above the horizontal. Keeping the elevation short of the
// vertical keeps the view's basis (which never rolls) from flipping.
#include <cmath>

#include "geomkern/gk_vec.h"
#include "geomkern/gk_view.h"
#include "geomkern/gk_view_impl.h"

using gkd::V3;

namespace {

constexpr double kTurnPerspective = GK_PI / 36;  // 5 degrees
constexpr double kTurnParallel = GK_PI / 2;      // one standard view to the next
constexpr double kMaxElevation = GK_PI / 2 - 1e-3;
constexpr double kZoomIn = 0.8;
constexpr double kMoveSmall = 1.0 / 20;
constexpr double kMoveLarge = 1.0 / 5;

struct Spherical {
  double r, elevation, azimuth;
};

Spherical sphericalOf(V3 o) {
  Spherical s;
  s.r = gkd::len(o);
  s.elevation = s.r > 0 ? std::asin(std::fmax(-1.0, std::fmin(1.0, o.y / s.r))) : 0;
  s.azimuth = std::atan2(o.x, o.z);
  return s;
}

V3 vectorOf(Spherical s) {
  double e = std::fmax(-kMaxElevation, std::fmin(kMaxElevation, s.elevation));
  double h = s.r * std::cos(e);
  return {h * std::sin(s.azimuth), s.r * std::sin(e), h * std::cos(s.azimuth)};
}

// Turns the offset from `centre` to `moving` (azimuth and elevation
// changes), moving `moving`.
void turn(POINT3D centre, POINT3D* moving, double dAzimuth, double dElevation) {
  V3 c = gkd::of(centre);
  Spherical s = sphericalOf(gkd::sub(gkd::of(*moving), c));
  if (!(s.r > 0)) return;
  s.azimuth += dAzimuth;
  s.elevation += dElevation;
  *moving = gkd::pt(gkd::add(c, vectorOf(s)));
}

void level(view* v) {
  V3 e = gkd::of(v->eye);
  Spherical s = sphericalOf(gkd::sub(gkd::of(v->target), e));
  if (!(s.r > 0)) return;
  s.elevation = 0;
  v->target = gkd::pt(gkd::add(e, vectorOf(s)));
}

void zoom(view* v, double factor) {
  V3 t = gkd::of(v->target);
  V3 o = gkd::mul(gkd::sub(gkd::of(v->eye), t), factor);
  if (!(gkd::len(o) >= GK_VIEW_MIN_DISTANCE) || !std::isfinite(gkd::len(o))) return;
  v->eye = gkd::pt(gkd::add(t, o));
}

// Moves eye and target together by `amount` view fields along the screen
// axis (sx, sy) (+1 right / down, -1 left / up).
void pan(view* v, double amount, int sx, int sy) {
  V3 right, down, forward;
  gkViewScreenAxes(v, &right, &down, &forward);
  double d = amount * v->angle * v->distance;
  V3 m = gkd::add(gkd::mul(right, sx * d), gkd::mul(down, sy * d));
  v->eye = gkd::pt(gkd::add(gkd::of(v->eye), m));
  v->target = gkd::pt(gkd::add(gkd::of(v->target), m));
}

bool step(int direction, double fraction) {
  if (direction < 0 || direction > 19) return false;
  view* v = GET_VIEW();
  gkViewInit(v);
  double a = (v->perspective ? kTurnPerspective : kTurnParallel) * fraction;
  switch (direction) {
    case 0: break;
    case 1: turn(v->target, &v->eye, -a, 0); break;
    case 2: turn(v->target, &v->eye, a, 0); break;
    case 3: turn(v->target, &v->eye, 0, a); break;
    case 4: turn(v->target, &v->eye, 0, -a); break;
    case 5: turn(v->eye, &v->target, a, 0); break;
    case 6: turn(v->eye, &v->target, -a, 0); break;
    case 7: turn(v->eye, &v->target, 0, a); break;
    case 8: turn(v->eye, &v->target, 0, -a); break;
    case 9: level(v); break;
    case 10: zoom(v, std::pow(kZoomIn, fraction)); break;
    case 11: zoom(v, std::pow(1 / kZoomIn, fraction)); break;
    default: {
      int k = (direction - 12) % 4;  // west, east, south, north
      double amount = (direction < 16 ? kMoveSmall : kMoveLarge) * fraction;
      pan(v, amount, k == 0 ? -1 : k == 1 ? 1 : 0, k == 2 ? 1 : k == 3 ? -1 : 0);
      break;
    }
  }
  gkViewInit(v);
  return true;
}

}  // namespace

bool Move3D(int direction) { return step(direction, 1.0); }

bool SlowMove3D(int direction, double fraction) {
  if (!std::isfinite(fraction) || std::fabs(fraction) > 100) return false;
  return step(direction, fraction);
}
