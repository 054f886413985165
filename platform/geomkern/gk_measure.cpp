// gk_measure.cpp -- areas, border and curve lengths, and volumes of shapes.
#include "geomkern/gk_measure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "geomkern/gk_dvec.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_shape_impl.h"

namespace {

// The points a record's faces may name: no more than its array holds.
int32_t usablePoints(const REP3D& r) {
  if (!r.points || r.nPoints <= 0) return 0;
  return int32_t(std::min<size_t>(size_t(r.nPoints), gkCapacity(r.points, sizeof(POINT3D))));
}

// Calls face(corners, k) for each well-formed face of a facet record, in
// order; a face that runs past the list ends it.
template <class F>
void forEachFace(const GEN3D* rec, F&& face) {
  const REP3D& r = rec->rep;
  if (!(rec->status & GK_KIND_FACETS) || !r.faces || r.nFaces <= 0 || r.faceWords <= 0) return;
  const int32_t points = usablePoints(r);
  const int32_t words =
      int32_t(std::min<size_t>(size_t(r.faceWords), gkCapacity(r.faces, sizeof(int32_t))));
  int32_t w = 0;
  for (int32_t f = 0; f < r.nFaces && w < words; f++) {
    const int32_t k = r.faces[w];
    if (k < 0 || k > words - w - 1) return;
    const int32_t* c = r.faces + w + 1;
    if (std::all_of(c, c + k, [&](int32_t i) { return i >= 0 && i < points; })) face(c, k);
    w += k + 1;
  }
}

// Calls tri(a, b, c) for each triangle of the fan of each face.
template <class F>
void forEachFanTriangle(const GEN3D* rec, F&& tri) {
  const POINT3D* p = rec->rep.points;
  forEachFace(rec, [&](const int32_t* c, int32_t k) {
    for (int32_t j = 1; j + 1 < k; j++) tri(gkd::of(p[c[0]]), gkd::of(p[c[j]]), gkd::of(p[c[j + 1]]));
  });
}

// Sums measure(record) over the geometric records of the tree.
template <class F>
double sumMembers(const GEN3D* shape, F&& measure) {
  double total = 0;
  if (!shape) return total;
  for (GEN3D* rec : gkTreeRecords(const_cast<GEN3D*>(shape)))
    if (rec->status & GK_KIND_GEOMETRIC) total += measure(rec);
  return total;
}

double curveLength(const GEN3D* rec) {
  const int32_t n = usablePoints(rec->rep);
  const POINT3D* p = rec->rep.points;
  double length = 0;
  for (int32_t i = 0; i + 1 < n; i++) length += gkd::len(gkd::sub(gkd::of(p[i + 1]), gkd::of(p[i])));
  if (!(rec->status & GK_ST_OPEN) && n >= 3)
    length += gkd::len(gkd::sub(gkd::of(p[0]), gkd::of(p[n - 1])));
  return length;
}

// The sides used by exactly one face, whichever way they run.
double borderLength(const GEN3D* rec) {
  std::unordered_map<uint64_t, int> uses;
  auto key = [](int32_t a, int32_t b) {
    return (uint64_t(uint32_t(std::min(a, b))) << 32) | uint32_t(std::max(a, b));
  };
  forEachFace(rec, [&](const int32_t* c, int32_t k) {
    for (int32_t j = 0; j < k; j++)
      if (c[j] != c[(j + 1) % k]) uses[key(c[j], c[(j + 1) % k])]++;
  });
  const POINT3D* p = rec->rep.points;
  double length = 0;
  for (const auto& e : uses) {
    if (e.second != 1) continue;
    const int32_t a = int32_t(e.first >> 32), b = int32_t(e.first & 0xFFFFFFFFu);
    length += gkd::len(gkd::sub(gkd::of(p[b]), gkd::of(p[a])));
  }
  return length;
}

}  // namespace

double AireDeveloppeeForme(const GEN3D* shape) {
  return sumMembers(shape, [](const GEN3D* rec) {
    double twice = 0;
    forEachFanTriangle(rec, [&](gkd::V3 a, gkd::V3 b, gkd::V3 c) {
      twice += gkd::len(gkd::cross(gkd::sub(b, a), gkd::sub(c, a)));
    });
    return twice / 2;
  });
}

double PerimetreForme(const GEN3D* shape) {
  return sumMembers(shape, [](const GEN3D* rec) {
    return (rec->status & GK_KIND_FACETS) ? borderLength(rec) : curveLength(rec);
  });
}

double VolumeForme(const GEN3D* shape) {
  return sumMembers(shape, [](const GEN3D* rec) {
    double sixTimes = 0;
    forEachFanTriangle(rec, [&](gkd::V3 a, gkd::V3 b, gkd::V3 c) {
      sixTimes += gkd::dot(a, gkd::cross(b, c));
    });
    return std::fabs(sixTimes) / 6;
  });
}
