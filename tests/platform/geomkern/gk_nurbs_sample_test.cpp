// Sampling NURBS curves into tables: the counts the curve tool relies on,
// the 0.001 rule for short spans, homogeneous samples, and agreement with
// the points of the curve's shape.
#include "geomkern/gk_nurbs_sample.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_nurbs_shape.h"
#include "geomkern/gk_vec.h"
#include "gk_shape_fixture.h"
#include "support/testnurbs.h"

namespace {

// A degree-2 curve of n control points on a wave, knots 0 .. n - 2.
NURBS* wave(int32_t n) {
  std::vector<POINT3D> control;
  for (int32_t i = 0; i < n; i++) control.push_back({float(i), float(i % 2 ? 2 : -1), float(i % 3)});
  return testCurve(2, control, {}, testClampedKnots(n, 2, 0, n - 2));
}

std::vector<double> parameters(const TAB* tab) {
  std::vector<double> t;
  for (int32_t i = 0; i < tab->count; i++) t.push_back(tab->points[i].w);
  return t;
}

POINT3D pointOf(const TAB* tab, int32_t i) { return {tab->points[i].x, tab->points[i].y, tab->points[i].z}; }

using NurbsSampling = ShapeTest;

TEST_F(NurbsSampling, CurveToolCounts) {
  // The curve tool with n points: its sample polyline keeps the first
  // 5 (n - 4) samples of the previous one and appends span n - 2 (six
  // samples), which must give the samples of spans 2 .. n - 2; "validate"
  // samples span n - 1, the last, with Calcul2_Intervalle_NURBS.
  struct Case {
    int32_t n, polyline, last, all;
  };
  const Case cases[] = {{4, 6, 6, 11}, {5, 11, 6, 16}, {6, 16, 6, 21}, {7, 21, 6, 26}, {8, 26, 6, 31}};
  TAB* tab = New_TAB(0, 0);
  std::vector<POINT3D> polyline;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.n);
    NURBS* c = wave(k.n);
    polyline.resize(size_t(5 * (k.n - 4)));
    ASSERT_EQ(Calcul2_Segment_NURBS(c, k.n - 2, 5, tab, 1), 6);
    for (int32_t i = 0; i < tab->count; i++) {
      POINT3D p;
      float w;
      POINT4D_To_POINT3D(tab->points[i], &p, &w);
      polyline.push_back(p);
    }
    EXPECT_EQ(int32_t(polyline.size()), k.polyline);
    ASSERT_EQ(Calcul2_Intervalle_NURBS(c, 2, k.n - 2, 5, tab), k.polyline);
    for (int32_t i = 0; i < tab->count; i++) {
      EXPECT_TRUE(Egal_POINT3D_xx(polyline[size_t(i)], pointOf(tab, i), 1e-5)) << i;
    }
    EXPECT_EQ(Calcul2_Intervalle_NURBS(c, k.n - 2 + 1, k.n - 1, 5, tab), k.last);
    EXPECT_EQ(Calcul2_NURBS_Par_Segments(c, 5, tab), k.all);
    Free_NURBS(c);
  }
  Free_TAB(tab);
}

TEST_F(NurbsSampling, SpanParametersAndTheShortSpanRule) {
  struct Case {
    const char* what;
    std::vector<double> knots;  // degree 2, five control points: spans 2, 3, 4
    int32_t span, steps;
    std::vector<double> segment;  // Calcul2_Segment_NURBS's parameters
    int32_t every;                // Calcul2_NURBS_Par_Segments's count
  };
  const Case cases[] = {
      {"four steps on a span of length 1", {0, 0, 0, 1, 2, 3, 3, 3}, 3, 4, {1, 1.25, 1.5, 1.75, 2}, 16},
      {"a double knot: its span has coinciding ends", {0, 0, 0, 1, 1, 2, 2, 2}, 3, 5, {}, 11},
      {"a span of 0.0005: its start, then its end", {0, 0, 0, 1, 1.0005, 2, 2, 2}, 3, 5, {1, 1.0005}, 12},
      {"a span of 0.0025: steps raised to 0.001", {0, 0, 0, 1, 1.0025, 2, 2, 2}, 3, 5, {1, 1.001, 1.0025}, 13},
  };
  const std::vector<POINT3D> control = {{0, 0, 0}, {1, 3, 0}, {2, -1, 1}, {4, 2, 0}, {5, 0, 2}};
  TAB* tab = New_TAB(0, 0);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    NURBS* c = testCurve(2, control, {}, k.knots);
    ASSERT_TRUE(gkNurbsCheck(c));
    ASSERT_EQ(Calcul2_Segment_NURBS(c, k.span, k.steps, tab, 0), int32_t(k.segment.size()));
    for (int32_t i = 0; i < tab->count; i++) {
      EXPECT_FLOAT_EQ(tab->points[i].w, float(k.segment[size_t(i)]));
      const POINT3D want = Calcul_Point_Segment_NURBS(c, k.span, k.segment[size_t(i)]);
      EXPECT_TRUE(Egal_POINT3D_xx(pointOf(tab, i), want, 1e-6)) << i;
    }
    EXPECT_EQ(Calcul2_NURBS_Par_Segments(c, 5, tab), k.every);
    Free_NURBS(c);
  }
  Free_TAB(tab);
}

TEST_F(NurbsSampling, EverySpanInOrderEndingAtTheLastKnot) {
  // Uneven spans, a rational weight and degree 3: the parameters climb
  // from the first knot of the first span to the last knot, and each
  // sample is the curve's point there.
  const std::vector<POINT3D> control = {{0, 0, 0}, {1, 4, 0}, {3, 4, 1}, {4, 0, 2}, {6, 1, 0}, {7, 5, 3}};
  NURBS* c = testCurve(3, control, {1, 0.5, 2, 1, 1, 0.7}, {0, 0, 0, 0, 0.5, 2.5, 7, 7, 7, 7});
  TAB* tab = New_TAB(0, 0);
  ASSERT_EQ(Calcul2_NURBS_Par_Segments(c, 7, tab), 3 * 7 + 1);
  const std::vector<double> t = parameters(tab);
  EXPECT_EQ(t.front(), 0);
  EXPECT_EQ(t.back(), 7);
  for (size_t i = 1; i < t.size(); i++) EXPECT_GT(t[i], t[i - 1]) << i;
  for (int32_t i = 0; i < tab->count; i++) {
    const double ti = t[size_t(i)];
    const POINT3D want = Calcul_Point_Segment_NURBS(c, Indice_Segment(c->knots, c->nKnots, 3, ti), ti);
    EXPECT_TRUE(Egal_POINT3D_xx(pointOf(tab, i), want, 1e-5)) << i;
  }

  // The curve's shape holds exactly these points: what the tools pick is
  // what the view draws.
  GEN3D* shape = NURBS_to_REP3D_2(Affecter_NURBS(c), 7);
  ASSERT_NE(shape, nullptr);
  ASSERT_EQ(shape->rep.nPoints, tab->count);
  for (int32_t i = 0; i < tab->count; i++) {
    EXPECT_EQ(shape->rep.points[i].x, tab->points[i].x) << i;
    EXPECT_EQ(shape->rep.points[i].y, tab->points[i].y) << i;
    EXPECT_EQ(shape->rep.points[i].z, tab->points[i].z) << i;
  }
  Free_GEN3D(shape);
  Free_TAB(tab);
  Free_NURBS(c);
}

TEST_F(NurbsSampling, HomogeneousSamplesCarryTheCurvesWeight) {
  // The rational circle: between its quarter points the weight dips below 1;
  // dividing by it gives the point on the circle.
  NURBS* c = testCircle(2, {1, 1, 0});
  TAB* tab = New_TAB(0, 0);
  ASSERT_EQ(Calcul2_Segment_NURBS(c, 2, 4, tab, 1), 5);
  EXPECT_FLOAT_EQ(tab->points[0].w, 1);
  EXPECT_FLOAT_EQ(tab->points[4].w, 1);
  EXPECT_LT(tab->points[2].w, 0.9);
  for (int32_t i = 0; i < 5; i++) {
    POINT3D p;
    float w;
    POINT4D_To_POINT3D(tab->points[i], &p, &w);
    EXPECT_NEAR(std::hypot(p.x - 1.0, p.y - 1.0), 2, 1e-5) << i;
    EXPECT_TRUE(Egal_POINT3D_xx(p, Calcul_Point_Segment_NURBS(c, 2, i / 4.0), 1e-5)) << i;
  }
  Free_TAB(tab);
  Free_NURBS(c);
}

TEST_F(NurbsSampling, NothingForWhatCannotBeSampled) {
  NURBS* c = wave(5);
  NURBS* empty = New_NURBS(2);
  TAB* tab = New_TAB(0, 0);
  struct Case {
    const char* what;
    int32_t (*sample)(const NURBS*, TAB*);
    const NURBS* curve;
  };
  const Case cases[] = {
      {"span before the first", [](const NURBS* k, TAB* t) { return Calcul2_Segment_NURBS(k, 1, 5, t, 1); }, c},
      {"span past the last", [](const NURBS* k, TAB* t) { return Calcul2_Segment_NURBS(k, 5, 5, t, 0); }, c},
      {"no step", [](const NURBS* k, TAB* t) { return Calcul2_NURBS_Par_Segments(k, 0, t); }, c},
      {"an empty range", [](const NURBS* k, TAB* t) { return Calcul2_Intervalle_NURBS(k, 4, 3, 5, t); }, c},
      {"a range outside", [](const NURBS* k, TAB* t) { return Calcul2_Intervalle_NURBS(k, 9, 12, 5, t); }, c},
      {"a curve with no span", [](const NURBS* k, TAB* t) { return Calcul2_NURBS_Par_Segments(k, 5, t); }, empty},
      {"no curve", [](const NURBS*, TAB* t) { return Calcul2_Segment_NURBS(nullptr, 2, 5, t, 1); }, nullptr},
  };
  for (const Case& k : cases) {
    Ajouter_POINT3D_TAB(tab, {1, 1, 1}, 0);
    EXPECT_EQ(k.sample(k.curve, tab), 0) << k.what;
    EXPECT_EQ(tab->count, 0) << k.what << ": the table is emptied";
  }
  EXPECT_EQ(Calcul2_NURBS_Par_Segments(c, 5, nullptr), 0);
  // A range reaching past the curve is clamped to it.
  EXPECT_EQ(Calcul2_Intervalle_NURBS(c, INT_MIN, INT_MAX, 5, tab), 16);
  Free_TAB(tab);
  Free_NURBS(empty);
  Free_NURBS(c);
}

}  // namespace
