// testnurbs.cpp -- NURBS records with known shapes.
#include "support/testnurbs.h"

#include <algorithm>
#include <cmath>

// Turns plain vectors into NURBS records in the kernel's own storage. The allocator sizes a record
// from its control counts and degrees, then the lists are copied over it. The circle goes the same
// way as a degree 2 curve: 9 points and 12 knots, which is 9 + 2 + 1.
std::vector<double> testClampedKnots(int32_t n, int32_t degree, double a, double b) {
  std::vector<double> k(size_t(degree + 1), a);
  const int32_t spans = n - degree;
  // With n = 5, degree 2 on [0, 1] there are 3 spans, so 1/3 and 2/3 go in and the total is 3 + 2
  // + 3 = 8 knots.
  for (int32_t j = 1; j < spans; j++) k.push_back(a + (b - a) * j / spans);
  k.insert(k.end(), size_t(degree + 1), b);
  return k;
}

NURBS* testCurve(int32_t degree, const std::vector<POINT3D>& control, const std::vector<double>& weights,
                 const std::vector<double>& knots) {
  NURBS* c = Allouer_NURBS(int32_t(control.size()), degree);
  std::copy(control.begin(), control.end(), c->control);
  // An empty list copies nothing and leaves the allocator's weights; a list may not be longer than
  // control.
  std::copy(weights.begin(), weights.end(), c->weights);
  std::copy_n(knots.begin(), std::min<size_t>(knots.size(), size_t(c->nKnots)), c->knots);
  return c;
}

Patch_NURBS* testPatch(int32_t degreeU, int32_t degreeV, int32_t rows, int32_t cols,
                       const std::vector<POINT3D>& control, const std::vector<double>& weights,
                       const std::vector<double>& knotsU, const std::vector<double>& knotsV) {
  Patch_NURBS* p = Allouer_Patch_NURBS(rows, cols, degreeU, degreeV);
  std::copy_n(control.begin(), std::min<size_t>(control.size(), size_t(rows) * size_t(cols)), p->control);
  std::copy_n(weights.begin(), std::min<size_t>(weights.size(), size_t(rows) * size_t(cols)), p->weights);
  std::copy_n(knotsU.begin(), std::min<size_t>(knotsU.size(), size_t(p->nKnotsU)), p->knotsU);
  std::copy_n(knotsV.begin(), std::min<size_t>(knotsV.size(), size_t(p->nKnotsV)), p->knotsV);
  return p;
}

std::vector<POINT3D> testCirclePoints(double r, POINT3D centre) {
  // Odd entries are the square's corners, even ones lie on the circle; the ninth repeats the first
  // to close it.
  static const int corners[9][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
  std::vector<POINT3D> pts;
  for (const auto& c : corners) {
    pts.push_back({float(centre.x + r * c[0]), float(centre.y + r * c[1]), centre.z});
  }
  return pts;
}

std::vector<double> testCircleWeights(void) {
  // cos 45°, the middle weight of a quarter arc. At mid-span x = (1 + 2h) / (2 + 2h) = 0.7071,
  // which is on the unit circle.
  const double h = std::sqrt(0.5);
  return {1, h, 1, h, 1, h, 1, h, 1};
}

std::vector<double> testCircleKnots(void) { return {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4}; }

NURBS* testCircle(double r, POINT3D centre) {
  return testCurve(2, testCirclePoints(r, centre), testCircleWeights(), testCircleKnots());
}
