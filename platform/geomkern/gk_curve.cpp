// gk_curve.cpp -- points along circles in the working planes.
#include "geomkern/gk_curve.h"

#include <cmath>

#include "geomkern/gk_dvec.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_shape_impl.h"
#include "geomkern/gk_vec.h"

POINT3D* Get_cercle3D(POINT3D centre, POINT3D point, int count, int plane) {
  int ia, ib;
  if (!gkPlaneAxes(plane, &ia, &ib, nullptr)) {
    errSetStrError("Unknown working plane.");
    return nullptr;
  }
  if (count < 1 || count > GK_MAX_COUNT) {
    errSetStrError("A circle's point count is out of range.");
    return nullptr;
  }
  auto* out = static_cast<POINT3D*>(Alloc(size_t(count), sizeof(POINT3D)));
  const gkd::V3 c = gkd::of(centre), p = gkd::of(point);
  const double ca = gkd::get(c, ia), cb = gkd::get(c, ib);
  const double da = gkd::get(p, ia) - ca, db = gkd::get(p, ib) - cb;
  out[0] = point;
  for (int k = 1; k < count; k++) {
    // Each angle taken afresh, so the last point is as exact as the first.
    const double t = GK_2PI * k / count, s = std::sin(t), co = std::cos(t);
    gkd::V3 q = p;
    gkd::set(&q, ia, ca + da * co - db * s);
    gkd::set(&q, ib, cb + da * s + db * co);
    out[k] = gkd::pt(q);
  }
  return out;
}
