// Centres of shapes and of their box faces, the box-face normals, the
// centres and normals of a shape's own faces and of a curve, and the circle
// points of the working planes.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "geomkern/gk_box.h"
#include "geomkern/gk_curve.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_vec.h"
#include "gk_shape_fixture.h"

namespace {

void expectNear(POINT3D got, POINT3D want, double eps = 1e-5) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

using ShapeCentre = ShapeTest;

TEST_F(ShapeCentre, CentreOfGravityCountsEveryPointOfTheTreeOnce) {
  GEN3D* face = makeFace({{0, 0, 0}, {3, 0, 0}, {0, 3, 0}});
  GEN3D* light = Init_GEN3D(GK_KIND_LIGHT, nullptr);
  light->light.position = {6, 0, 0};
  light->light.aim = {0, 6, 0};
  light->light.aperture = {0, 0, 6};
  GEN3D* group = makeGroup({face, makeGroup({light})});
  // Six points: the face's three and the light's three handles.
  expectNear(GC_GEN3D(group), {1.5f, 1.5f, 1});
  expectNear(GC_GEN3D(face), {1, 1, 0});

  GEN3D* far = makeCurve({{10, 10, 10}, {12, 10, 10}}, true);
  GEN3D* shapes[] = {group, far, nullptr};
  // Weighted by points, not by shapes: the group's six points sum to (9, 9, 6) and the curve's two
  // to (22, 20, 20), so x is 31 / 8 = 3.875. Averaging the two centres would give 6.25.
  expectNear(GC_Group_GEN3D(shapes), {(9 + 22) / 8.0f, (9 + 20) / 8.0f, (6 + 20) / 8.0f});

  // A group without points has nothing to divide by and gives the origin.
  GEN3D* empty = Init_GEN3D(GK_KIND_GROUP, nullptr);
  expectNear(GC_GEN3D(empty), {0, 0, 0});
  expectNear(GC_Group_GEN3D(nullptr), {0, 0, 0});
  expectNear(GC_GEN3D(nullptr), {0, 0, 0});

  far->refPoint = {1, 2, 3};
  // The base is the stored reference point and has nothing to do with the points near 10.
  expectNear(Base_GEN3D(far), {1, 2, 3});
  for (GEN3D* s : {group, far, empty}) Free_GEN3D(s);
}

TEST_F(ShapeCentre, BoxFacesNormalsOutwardAndCentres) {
  GEN3D* s = makeCurve({{-1, 2, -3}, {5, 4, 1}}, true);
  // The box and its centre are read directly below, so they have to be brought up to date first.
  // The centre is (2, 3, -1).
  Update_Box_GEN3D(s);
  const POINT3D mid = s->boxCentre;
  POINT3D corners[8];
  BOXtoPOINT3D(s->box, corners);
  // Each differs from the box's centre in one coordinate only: face 0 lies at z = -3, face 1 at x
  // = 5.
  const POINT3D centres[6] = {{2, 3, -3}, {5, 3, -1}, {2, 3, 1}, {-1, 3, -1}, {2, 4, -1}, {2, 2, -1}};
  for (int f = 0; f < 6; f++) {
    SCOPED_TRACE(f);
    const int32_t* face = BOXtoFACES + 5 * f;
    POINT3D n = Normal_BOX_GEN3D(s, face);
    POINT3D c = GC_Facet_Box_GEN3D(s, face);
    expectNear(c, centres[f]);
    EXPECT_NEAR(Norme_POINT3D(n), 1.0, 1e-12);
    // For face 1 the step from the box's centre to the face's is (3, 0, 0), so a normal of (1, 0,
    // 0) gives 3; an inward one would give -3.
    EXPECT_GT(Scalaire_POINTS3D(n, Sub3D(c, mid)), 0) << "outward";
    // The face's corners run counter-clockwise seen along the normal.
    POINT3D a = corners[face[1]], b = corners[face[2]], d = corners[face[3]];
    // Matching the unit normal needs a normalised result from Produit_vect: the sides of face 0
    // measure 6 and 2, so the plain product would have length 12.
    expectNear(Produit_vect(Sub3D(b, a), Sub3D(d, a)), n);
  }
  // A pointer that is not a box face gives nothing.
  expectNear(Normal_BOX_GEN3D(s, BOXtoFACES + 1), {0, 0, 0});
  expectNear(GC_Facet_Box_GEN3D(s, nullptr), {0, 0, 0});
  expectNear(Normal_BOX_GEN3D(nullptr, BOXtoFACES), {0, 0, 0});
  Free_GEN3D(s);
}

// ---- A shape's own faces and a curve's plane ------------------------------------

TEST_F(ShapeCentre, FacesOfABoxGiveTheMeanOfTheirCornersAndTheirOutwardNormal) {
  // The box's faces come in the order of the box-face table, so each
  // normal is that box face's.
  GEN3D* s = Creer_cube(2, 4, 6, {1, 0, 0});
  ASSERT_EQ(s->rep.nFaces, 6);
  const int32_t* face = s->rep.faces;
  // Each face is its corner count followed by that many point indices, so the step to the next is
  // the count plus one: five words for a four-cornered face.
  for (int f = 0; f < 6; f++, face += face[0] + 1) {
    SCOPED_TRACE(f);
    ASSERT_TRUE(gkShapeHoldsFace(s, face));
    POINT3D sum{0, 0, 0};
    for (int k = 1; k <= face[0]; k++) AddSelf3D(&sum, s->rep.points[face[k]]);
    expectNear(GC_Facet_REP3D(s, face), Mul3D(sum, 1.0 / face[0]));
    expectNear(Normal_facet_REP3D(s, face), Normal_BOX_GEN3D(s, BOXtoFACES + 5 * f));
  }
  Free_GEN3D(s);
}

TEST_F(ShapeCentre, AFaceTheShapeDoesNotHoldHasNoCentreNorNormal) {
  GEN3D* s = makeFace({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
  GEN3D* other = makeFace({{0, 0, 0}, {4, 0, 0}, {0, 4, 0}});
  // Reads as a valid triangle, but lies outside the shape's face list. A face is held by its
  // address, not by its content.
  const int32_t loose[] = {3, 0, 1, 2};
  struct Case {
    const char* what;
    const GEN3D* shape;
    const int32_t* face;
  } cases[] = {
      {"no shape", nullptr, loose},
      {"no face", s, nullptr},
      {"a face of no list", s, loose},
      {"another shape's face", s, other->rep.faces},
      {"a box face", s, BOXtoFACES},
      {"just past the list", s, s->rep.faces + s->rep.faceWords},
      {"the last word, its corners past the list", s, s->rep.faces + s->rep.faceWords - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(gkShapeHoldsFace(c.shape, c.face));
    expectNear(GC_Facet_REP3D(c.shape, c.face), {0, 0, 0});
    expectNear(Normal_facet_REP3D(c.shape, c.face), {0, 0, 0});
  }
  // A held face with a corner outside the points, or with no area.
  s->rep.faces[2] = 99;
  EXPECT_TRUE(gkShapeHoldsFace(s, s->rep.faces));
  expectNear(GC_Facet_REP3D(s, s->rep.faces), {0, 0, 0});
  s->rep.faces[2] = 1;
  // All four corners now lie on the x axis, at 0, 4, 2 and 3. The mean, 9 / 4 = 2.25, still
  // exists, but the face has no area and so no normal.
  s->rep.points[2] = {2, 0, 0}, s->rep.points[3] = {3, 0, 0};
  expectNear(GC_Facet_REP3D(s, s->rep.faces), {2.25f, 0, 0});
  expectNear(Normal_facet_REP3D(s, s->rep.faces), {0, 0, 0});
  Free_GEN3D(s);
  Free_GEN3D(other);
}

TEST_F(ShapeCentre, ACurvesNormalFollowsTheTurnOfItsPointsAndIsZeroWhereUndefined) {
  struct Case {
    const char* what;
    std::vector<POINT3D> points;
    POINT3D want;
  } cases[] = {
      {"counter-clockwise seen from +z", {{0, 0, 5}, {3, 0, 5}, {3, 2, 5}, {0, 2, 5}}, {0, 0, 1}},
      {"clockwise seen from +z", {{0, 0, 5}, {0, 2, 5}, {3, 2, 5}, {3, 0, 5}}, {0, 0, -1}},
      {"in an x plane", {{7, 0, 0}, {7, 1, 0}, {7, 1, 1}}, {1, 0, 0}},
      {"on a line", {{0, 0, 0}, {1, 1, 1}, {3, 3, 3}, {-2, -2, -2}}, {0, 0, 0}},
      {"two points", {{0, 0, 0}, {1, 0, 0}}, {0, 0, 0}},
      {"no points", {}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GEN3D* s = Init_GEN3D(GK_KIND_CURVE, nullptr);
    for (POINT3D p : c.points) Cree_point_forme(s, p);
    expectNear(Normale_GEN3D(s), c.want);
    Free_GEN3D(s);
  }
  // The child turns counter-clockwise in the z = 0 plane, yet the group gives zero: it is not
  // searched for a curve.
  GEN3D* group = makeGroup({makeCurve({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, false)});
  expectNear(Normale_GEN3D(group), {0, 0, 0});
  expectNear(Normale_GEN3D(nullptr), {0, 0, 0});
  Free_GEN3D(group);
}

// ---- Circles ------------------------------------------------------------------

TEST(GkCircle, StartsAtItsPointKeepsItsRadiusAndPlane) {
  struct Case {
    int plane;
    POINT3D centre, point;
    int count;
  };
  const Case cases[] = {
      {4, {1, 2, 3}, {1, 12, 3}, 14},
      {5, {1, 2, 3}, {4, 2, 7}, 14},     // radius 5 in x, z
      {6, {0, 0, 0}, {7, 3, -4}, 64},    // keeps x = 7 off the centre's plane
      {4, {0, 0, 0}, {2, 0, 0}, 3},
      {5, {0, 0, 0}, {0, 0, 1}, 1},
      {6, {1, 1, 1}, {1, 1, 1}, 8},      // zero radius: every point is the centre
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "plane " << c.plane << " count " << c.count);
    POINT3D* pts = Get_cercle3D(c.centre, c.point, c.count, c.plane);
    ASSERT_NE(pts, nullptr);
    int ia, ib, in;
    // ia and ib are the two axes lying in the plane, and in is the one across it.
    gkPlaneAxes(c.plane, &ia, &ib, &in);
    auto at = [](POINT3D p, int i) { return i == 0 ? p.x : i == 1 ? p.y : p.z; };
    // Measured within the plane only: for plane 6, the point {7, 3, -4} about the origin has
    // radius 5, and its x plays no part.
    auto radius = [&](POINT3D p) {
      return std::hypot(double(at(p, ia)) - at(c.centre, ia), double(at(p, ib)) - at(c.centre, ib));
    };
    const double r = radius(c.point);
    // Compared exactly, because the first point must be the given one, with no rounding from sine
    // or cosine.
    EXPECT_EQ(pts[0].x, c.point.x);
    EXPECT_EQ(pts[0].y, c.point.y);
    EXPECT_EQ(pts[0].z, c.point.z);
    for (int k = 0; k < c.count; k++) {
      EXPECT_NEAR(radius(pts[k]), r, 1e-4) << k;
      // The coordinate across the plane comes from the given point, not from the centre, and is
      // the same in every point.
      EXPECT_EQ(at(pts[k], in), at(c.point, in)) << k;
      // Evenly spaced, counter-clockwise in (a, b): the angle from each
      // point to the next is one step.
      POINT3D u = Sub3D(pts[k], c.centre), v = Sub3D(pts[(k + 1) % c.count], c.centre);
      // With no radius there is no angle to measure, and a single point would be compared with
      // itself, giving 0 instead of a full turn. For the rest, % c.count also checks the step from
      // the last point to the first.
      if (r > 0 && c.count > 1) {
        EXPECT_NEAR(Angle_2D(u, v, c.plane), GK_2PI / c.count, 1e-5) << k;
      }
    }
    Free(pts);
  }
}

TEST(GkCircle, RefusesBadCountsAndPlanes) {
  // Planes 3 and 7 lie on either side of the valid 4 to 6. The largest count is positive, but its
  // points would take far more bytes than a 32-bit int can express.
  for (auto [count, plane] : {std::pair{0, 4}, {-3, 5}, {8, 3}, {8, 7}, {0x7FFFFFFF, 4}}) {
    // Cleared for each case, so a message left by the one before cannot satisfy the check.
    eventerror[0] = '\0';
    EXPECT_EQ(Get_cercle3D({0, 0, 0}, {1, 0, 0}, count, plane), nullptr) << count << " " << plane;
    EXPECT_NE(eventerror[0], '\0');
  }
}

}  // namespace
