// gk_prim.cpp -- the facet primitives: sphere, box, grid and rectangle.
#include "geomkern/gk_prim.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "geomkern/gk_box.h"
#include "geomkern/gk_dvec.h"
#include "geomkern/gk_facet.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_prim_impl.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_shape_impl.h"
#include "geomkern/gk_vec.h"

using gkd::V3;
using namespace gkprim;

namespace {

// The counts fit a shape's arrays: points, face words, and the edge list's
// two words an edge. Counts arrive as 64-bit values computed from inputs
// small enough not to wrap.
bool checkCounts(uint64_t points, uint64_t faceWords, uint64_t edges) {
  const uint64_t most = uint64_t(GK_MAX_COUNT);
  if (points <= most && faceWords <= most && 2 * edges <= most) return true;
  return refuse(kTooMany);
}

// A new shown facet shape holding nPoints points and faceWords face words
// (both zero), ready for the builder to fill.
GEN3D* newFacets(int32_t nPoints, int32_t nFaces, int32_t faceWords) {
  GEN3D* s = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
  REP3D& r = s->rep;
  r.points = static_cast<POINT3D*>(gkOwnedAlloc(s, size_t(nPoints), sizeof(POINT3D)));
  r.nPoints = nPoints;
  r.faces = static_cast<int32_t*>(gkOwnedAlloc(s, size_t(faceWords), sizeof(int32_t)));
  r.faceWords = faceWords;
  r.nFaces = nFaces;
  return s;
}

// Makes what every builder's shape carries once its points and faces are in.
GEN3D* finish(GEN3D* s, POINT3D base) {
  Cree_aretes_forme(s);
  s->refPoint = base;
  Update_Box_GEN3D(s);
  return s;
}

}  // namespace

// ---- Sphere -------------------------------------------------------------------------

GEN3D* Creer_sphere(double radius, int points, POINT3D centre, int plane) {
  int h, v, d;
  if (!workingAxes(plane, &h, &v, &d)) return nullptr;
  // The poles stand on the plane's vertical axis; meridian 0 leaves along
  // its horizontal axis and the next ones turn towards side = up x h, so
  // that (h, side, up) is right-handed and the faces below face outwards.
  const V3 up = axis(v), hor = axis(h), side = gkd::cross(up, hor);
  const double r = std::fabs(radius);
  const V3 c = gkd::of(centre);
  if (!checkExtent(gkd::sub(c, V3{r, r, r}), gkd::add(c, V3{r, r, r}))) return nullptr;
  const int64_t n = points < 3 ? 3 : points;
  // Above 2^20 meridians the counts are far past the limit; stopping there
  // keeps the products below from wrapping.
  if (n > (int64_t(1) << 20)) return refused(kTooMany);
  const uint64_t nPoints = 2 + uint64_t(n) * uint64_t(n - 1);
  const uint64_t nFaces = uint64_t(n) * uint64_t(n);
  const uint64_t faceWords = 2 * uint64_t(n) * 4 + uint64_t(n) * uint64_t(n - 2) * 5;
  const uint64_t nEdges = 2 * uint64_t(n) * uint64_t(n) - uint64_t(n);
  if (!checkCounts(nPoints, faceWords, nEdges)) return nullptr;

  GEN3D* s = newFacets(int32_t(nPoints), int32_t(nFaces), int32_t(faceWords));
  POINT3D* p = s->rep.points;
  const int32_t m = int32_t(n);
  const int32_t top = int32_t(nPoints) - 1;
  std::vector<double> cosPhi(static_cast<size_t>(m)), sinPhi(static_cast<size_t>(m));
  for (int32_t j = 0; j < m; j++) {
    const double phi = GK_2PI * j / m;
    cosPhi[size_t(j)] = std::cos(phi), sinPhi[size_t(j)] = std::sin(phi);
  }
  p[0] = gkd::pt(gkd::sub(c, gkd::mul(up, r)));
  p[top] = gkd::pt(gkd::add(c, gkd::mul(up, r)));
  // Parallel i (1 .. n - 1) at the polar angle pi i / n from the bottom pole.
  auto at = [m](int32_t i, int32_t j) { return 1 + (i - 1) * m + j % m; };
  for (int32_t i = 1; i < m; i++) {
    const double theta = GK_PI * i / m;
    const V3 ring = gkd::sub(c, gkd::mul(up, r * std::cos(theta)));
    const double rho = r * std::sin(theta);
    for (int32_t j = 0; j < m; j++) {
      const V3 dir = gkd::add(gkd::mul(hor, cosPhi[size_t(j)]), gkd::mul(side, sinPhi[size_t(j)]));
      p[at(i, j)] = gkd::pt(gkd::add(ring, gkd::mul(dir, rho)));
    }
  }
  // Each face runs along its parallel towards the next meridian, then up:
  // counter-clockwise seen from outside.
  int32_t* w = s->rep.faces;
  for (int32_t j = 0; j < m; j++) *w++ = 3, *w++ = 0, *w++ = at(1, j + 1), *w++ = at(1, j);
  for (int32_t i = 1; i + 1 < m; i++) {
    for (int32_t j = 0; j < m; j++) {
      *w++ = 4, *w++ = at(i, j), *w++ = at(i, j + 1), *w++ = at(i + 1, j + 1), *w++ = at(i + 1, j);
    }
  }
  for (int32_t j = 0; j < m; j++) *w++ = 3, *w++ = at(m - 1, j), *w++ = at(m - 1, j + 1), *w++ = top;
  return finish(s, p[0]);
}

// ---- Box ----------------------------------------------------------------------------

GEN3D* Creer_cube(double dx, double dy, double dz, POINT3D base) {
  const V3 b = gkd::of(base);
  // The corners from the sorted ranges: the box's own face table is then
  // outward whatever the signs.
  const V3 lo{b.x - std::fabs(dx) / 2, std::fmin(b.y, b.y + dy), b.z - std::fabs(dz) / 2};
  const V3 hi{b.x + std::fabs(dx) / 2, std::fmax(b.y, b.y + dy), b.z + std::fabs(dz) / 2};
  // fmin and fmax drop a NaN, so check the sizes themselves too.
  if (!finitePoint(V3{dx, dy, dz})) return refused(kNotFinite);
  if (!checkExtent(lo, hi)) return nullptr;
  GEN3D* s = newFacets(8, 6, 30);
  const BOX box{float(lo.x), float(hi.x), float(lo.y), float(hi.y), float(lo.z), float(hi.z)};
  BOXtoPOINT3D(box, s->rep.points);
  std::memcpy(s->rep.faces, BOXtoFACES, sizeof BOXtoFACES);
  return finish(s, base);
}

// ---- Grid and rectangle --------------------------------------------------------------

GEN3D* Creer_grille(POINT3D base, double cellWidth, double cellHeight, int cellsU, int cellsV,
                    int plane, int front) {
  int h, v, d;
  if (!workingAxes(plane, &h, &v, &d)) return nullptr;
  if (cellsU < 1 || cellsV < 1) return refused("A grid needs at least one cell each way.");
  const V3 b = gkd::of(base);
  const V3 du = gkd::mul(axis(h), cellWidth), dv = gkd::mul(axis(v), cellHeight);
  const V3 far = gkd::add(b, gkd::add(gkd::mul(du, cellsU), gkd::mul(dv, cellsV)));
  if (!checkExtent(b, far)) return nullptr;
  const uint64_t cols = uint64_t(cellsU) + 1, rows = uint64_t(cellsV) + 1;
  const uint64_t nFaces = uint64_t(cellsU) * uint64_t(cellsV);
  const uint64_t nEdges = uint64_t(cellsU) * rows + uint64_t(cellsV) * cols;
  if (!checkCounts(cols * rows, 5 * nFaces, nEdges)) return nullptr;

  GEN3D* s = newFacets(int32_t(cols * rows), int32_t(nFaces), int32_t(5 * nFaces));
  POINT3D* p = s->rep.points;
  for (uint64_t i = 0; i < rows; i++) {
    for (uint64_t j = 0; j < cols; j++) {
      p[i * cols + j] = gkd::pt(gkd::add(b, gkd::add(gkd::mul(du, double(j)), gkd::mul(dv, double(i)))));
    }
  }
  // A cell's corners in row and column order turn from the horizontal axis
  // to the vertical one; that faces along (sign du) h x (sign dv) v. Reverse
  // them when that is not the front.
  int n;
  gkPlaneAxes(plane, nullptr, nullptr, &n);
  const V3 facing = gkd::cross(axis(h), axis(v));
  const double sign = (cellWidth < 0 ? -1 : 1) * (cellHeight < 0 ? -1 : 1);
  const bool reverse = sign * gkd::get(facing, n) * (front ? 1 : -1) < 0;
  const int32_t c = int32_t(cols);
  int32_t* w = s->rep.faces;
  for (int32_t i = 0; i < cellsV; i++) {
    for (int32_t j = 0; j < cellsU; j++) {
      const int32_t a = i * c + j;
      *w++ = 4, *w++ = a;
      if (reverse) {
        *w++ = a + c, *w++ = a + c + 1, *w++ = a + 1;
      } else {
        *w++ = a + 1, *w++ = a + c + 1, *w++ = a + c;
      }
    }
  }
  return finish(s, base);
}

GEN3D* Creer_rect(POINT3D base, double width, double height, int plane, int front) {
  return Creer_grille(base, width, height, 1, 1, plane, front);
}
