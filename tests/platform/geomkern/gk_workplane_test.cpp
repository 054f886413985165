// Tests of the motion into and out of the working plane's frame.
#include "geomkern/gk_workplane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_occur.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_vec.h"
#include "gk_shape_fixture.h"
#include "support/testnurbs.h"

namespace {

// Checks the rigid motion that carries a shape from the window's working plane to a world axis
// plane, and its inverse. Each test sets the plane's normal, centre and target axis on the window,
// moves shapes one way, checks the points and moves them back. The motion reads those window
// fields on both trips, so they must not change in between.
void expectNear(POINT3D got, POINT3D want, double eps, const char* what) {
  EXPECT_NEAR(got.x, want.x, eps) << what;
  EXPECT_NEAR(got.y, want.y, eps) << what;
  EXPECT_NEAR(got.z, want.z, eps) << what;
}

using WorkPlane = ShapeTest;

// The last case points the normal exactly against its axis, where the cross product is zero and
// gives no axis to turn about.
TEST_F(WorkPlane, CentreGoesToTheOriginAndTheNormalOntoTheAxis) {
  struct Case {
    POINT3D normal, axis;
  } cases[] = {
      {{1, 0, 0}, {10, 0, 0}},      {{-1, 0, 0}, {-10, 0, 0}},  {{0, 2, 0}, {0, 10, 0}},
      {{0, -1, 0}, {0, -10, 0}},    {{0, 0, 1}, {0, 0, 10}},    {{0, 0, -1}, {0, 0, -10}},
      {{0.6f, -0.6f, 0.5f}, {10, 0, 0}}, {{-0.2f, -0.9f, 0.3f}, {0, -10, 0}},
      {{0, 0, 1}, {0, 0, -10}},  // opposite ways: a half turn
  };
  const POINT3D centre{12, -7, 30};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.normal.x << " " << c.normal.y << " " << c.normal.z);
    window->workPlaneNormal = c.normal;
    window->workPlaneCentre = centre;
    window->workPlaneAxis = c.axis;
    // The centre, the end of the normal, and two points of the plane.
    const POINT3D n = Normalize_POINT3D(c.normal);
    // The helper vector is parallel to none of the normals in the table, so the cross product
    // never vanishes. That makes u and v unit vectors lying in the plane.
    const POINT3D u = Normalize_POINT3D(Produit_vect(n, {0.3f, 0.4f, 0.5f}));
    const POINT3D v = Produit_vect(n, u);
    GEN3D* s = makeCurve({centre, Add3D(centre, Mul3D(n, 5)), Add3D(centre, Mul3D(u, 3)), Add3D(centre, v)}, true);
    ASSERT_TRUE(Orienter_forme_PlanW(s));
    const POINT3D* p = s->rep.points;
    expectNear(p[0], {0, 0, 0}, 1e-5, "centre");
    // Five units along the normal must end five units along the axis. In the first case (17, -7,
    // 30) goes to (5, 0, 0).
    expectNear(p[1], Mul3D(Normalize_POINT3D(c.axis), 5), 1e-5, "normal");
    EXPECT_NEAR(Scalaire_POINTS3D(p[2], c.axis), 0, 1e-4) << "the plane lies on the world plane";
    EXPECT_NEAR(Scalaire_POINTS3D(p[3], c.axis), 0, 1e-4);
    EXPECT_NEAR(Norme_POINT3D(p[2]), 3, 1e-5) << "lengths are kept";
    // The box has to be worked out again from the moved points, hence the exact comparison.
    EXPECT_EQ(s->box.xmin, std::fmin(std::fmin(p[0].x, p[1].x), std::fmin(p[2].x, p[3].x))) << "box follows";
    ASSERT_TRUE(DesOrienter_forme_PlanW(s));
    expectNear(s->rep.points[1], Add3D(centre, Mul3D(n, 5)), 1e-5, "back");
    Free_GEN3D(s);
  }
}

TEST_F(WorkPlane, BackAndForthGivesFacetsPatchAndLightBack) {
  window->workPlaneNormal = {-0.3f, 0.55f, 0.78f};
  window->workPlaneCentre = {140, -60, 95};
  window->workPlaneAxis = {0, 0, 10};

  GEN3D* cube = Creer_cube(40, 25, 60, {-200, 310, 75});
  GEN3D* patch = makeFace({{1, 2, 3}, {4, 5, 6}, {7, 8, 0}});
  std::vector<POINT3D> control;
  // Nine control points for the 3 by 3 grid. Uneven steps keep them from lying on a flat or
  // regular grid, where a mixed-up order could go unnoticed.
  for (int i = 0; i < 9; i++) control.push_back({float(10 * i), float(i * i), float(300 - 7 * i)});
  patch->patch = testPatch(2, 2, 3, 3, control, {}, testClampedKnots(3, 2, 0, 1), testClampedKnots(3, 2, 0, 1));
  GEN3D* lamp = Init_GEN3D(GK_KIND_LIGHT | GK_ST_SHOWN, nullptr);
  lamp->light.position = {500, 800, -400};
  lamp->light.aim = {0, 0, 0};
  lamp->light.aperture = {30, 0, 10};
  lamp->refPoint = lamp->light.position;
  lamp->frame[1] = {250, 0, 0};
  GEN3D* scene = makeGroup({cube, patch, lamp});

  // Every point the group holds, in one list.
  auto points = [&]() {
    std::vector<POINT3D> all;
    for (GEN3D* rec : walkOrder(scene)) {
      for (int32_t i = 0; i < rec->rep.nPoints; i++) all.push_back(rec->rep.points[i]);
      for (int32_t i = 0; i < occurGetMax(rec); i++) all.push_back(*occurGetPoint(rec, i));
      for (int k = 0; k < 4; k++) all.push_back(rec->frame[k]);  // [4] is a scale
      all.push_back(rec->refPoint);
    }
    return all;
  };
  const std::vector<POINT3D> before = points();
  const float scale = patch->frame[4].x;

  ASSERT_TRUE(Orienter_forme_PlanW(scene));
  // Every point moved: facet and control points, light handles, frames,
  // reference points.
  const std::vector<POINT3D> moved = points();
  // Without this check, a kind of point that the motion skipped would pass the round trip simply
  // by never having moved.
  for (size_t i = 0; i < moved.size(); i++) EXPECT_GT(Distance3D(moved[i], before[i]), 1) << i;
  ASSERT_TRUE(DesOrienter_forme_PlanW(scene));
  const std::vector<POINT3D> after = points();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); i++) expectNear(after[i], before[i], 1e-4, "round trip");
  // Compared exactly, since a scale must be neither turned nor shifted.
  EXPECT_EQ(patch->frame[4].x, scale) << "the scale vector is no point";
  Free_GEN3D(scene);
}

TEST_F(WorkPlane, RefusalsMoveNothing) {
  GEN3D* s = makeCurve({{1, 2, 3}}, true);
  window->workPlaneNormal = {0, 1, 0};
  window->workPlaneAxis = {0, 10, 0};
  // A NaN centre would spread into each coordinate, so both directions have to refuse before
  // touching the shape.
  window->workPlaneCentre = {std::numeric_limits<float>::quiet_NaN(), 0, 0};
  EXPECT_FALSE(Orienter_forme_PlanW(s));
  EXPECT_FALSE(DesOrienter_forme_PlanW(s));
  EXPECT_EQ(s->rep.points[0].x, 1);
  window->workPlaneCentre = {1, 1, 1};
  EXPECT_FALSE(Orienter_forme_PlanW(nullptr));
  gWindow = nullptr;
  EXPECT_FALSE(Orienter_forme_PlanW(s));
  // The window is put back before the last case, which needs its plane again.
  gWindow = window.get();
  // A zero normal leaves nothing to turn: the centre still goes to the origin.
  window->workPlaneNormal = {0, 0, 0};
  ASSERT_TRUE(Orienter_forme_PlanW(s));
  // (1, 2, 3) less the centre (1, 1, 1) is exactly (0, 1, 2), so no tolerance is needed. It also
  // shows that the refused calls left the point alone.
  expectNear(s->rep.points[0], {0, 1, 2}, 0, "translated");
  Free_GEN3D(s);
}

}  // namespace
