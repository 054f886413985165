// gk_match.cpp -- whether the points of one shape are points of another.
#include "geomkern/gk_match.h"

#include <algorithm>
#include <vector>

#include "geomkern/gk_mem.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_shape_impl.h"
#include "geomkern/gk_vec.h"

namespace {

bool before(POINT3D p, POINT3D q) {
  if (p.x != q.x) return p.x < q.x;
  if (p.y != q.y) return p.y < q.y;
  return p.z < q.z;
}

// The record's points that its array really holds.
int32_t pointCount(const GEN3D* s) {
  const REP3D& r = s->rep;
  if (!r.points || r.nPoints <= 0) return 0;
  return int32_t(std::min(size_t(r.nPoints), gkCapacity(r.points, sizeof(POINT3D))));
}

// True when some point of sorted (n points, by x first) matches p: the
// candidates are those whose x lies within the tolerance of p's.
bool found(const POINT3D* sorted, int32_t n, POINT3D p) {
  const double lo = double(p.x) - GK_TOLERANCE;
  const POINT3D* it = std::lower_bound(sorted, sorted + n, lo, [](POINT3D q, double x) { return q.x < x; });
  for (; it != sorted + n && double(it->x) <= double(p.x) + GK_TOLERANCE; ++it) {
    if (Egal_POINT3D(*it, p)) return true;
  }
  return false;
}

}  // namespace

POINT3D* GetSortedPOINT3D(const GEN3D* shape) {
  if (!shape) return nullptr;
  const int32_t n = pointCount(shape);
  if (n == 0) return nullptr;
  auto* out = static_cast<POINT3D*>(Alloc(size_t(n), sizeof(POINT3D)));
  std::copy(shape->rep.points, shape->rep.points + n, out);
  std::sort(out, out + n, before);
  return out;
}

bool Correspond_forme(const GEN3D* a, const GEN3D* b, POINT3D* const* sorted, int mode) {
  if (!a || !b || mode != 0) return false;
  const int32_t na = pointCount(a), nb = pointCount(b);
  std::vector<POINT3D> own;
  const POINT3D* inB = sorted ? sorted[1] : nullptr;
  // A list given for b holds what GetSortedPOINT3D made of it; one that is
  // missing or shorter than b's points is made again here.
  if (!inB || gkCapacity(inB, sizeof(POINT3D)) < size_t(nb)) {
    own.assign(b->rep.points, b->rep.points + nb);
    std::sort(own.begin(), own.end(), before);
    inB = own.data();
  }
  for (int32_t i = 0; i < na; i++) {
    if (!found(inB, nb, a->rep.points[i])) return false;
  }
  return true;
}
