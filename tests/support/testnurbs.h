// testnurbs.h -- NURBS curves and patches with known shapes, for the tests
// and the benchmarks.
#ifndef TESTS_SUPPORT_TESTNURBS_H
#define TESTS_SUPPORT_TESTNURBS_H

#include <cstdint>
#include <vector>

#include "geomkern/gk_nurbs.h"

// n + degree + 1 clamped knots on [a, b]: degree + 1 copies of a, the inner
// knots evenly spaced, degree + 1 copies of b.
std::vector<double> testClampedKnots(int32_t n, int32_t degree, double a, double b);

// A curve with these control points, weights (empty: all 1) and knots, in
// the current pool.
NURBS* testCurve(int32_t degree, const std::vector<POINT3D>& control, const std::vector<double>& weights,
                 const std::vector<double>& knots);

// A patch of rows x cols control points (row by row), weights (empty: all 1)
// and knots, in the current pool.
Patch_NURBS* testPatch(int32_t degreeU, int32_t degreeV, int32_t rows, int32_t cols,
                       const std::vector<POINT3D>& control, const std::vector<double>& weights,
                       const std::vector<double>& knotsU, const std::vector<double>& knotsV);

// The nine control points and weights of the rational circle of radius r
// about centre, in the plane z = centre.z, starting on +x and turning
// towards +y; its knots are 0 0 0 1 1 2 2 3 3 4 4 4 (a quarter a span pair).
std::vector<POINT3D> testCirclePoints(double r, POINT3D centre);
std::vector<double> testCircleWeights(void);
std::vector<double> testCircleKnots(void);

// That circle as a curve.
NURBS* testCircle(double r, POINT3D centre);

#endif
