// Vector maths: the rotation sense, plane angles, equality, planes and lines,
// and the dense solve.
#include "geomkern/gk_vec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kEps = 1e-5;

void expectNear(POINT3D got, POINT3D want, double eps = kEps) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

// Same direction: parallel and not opposite.
void expectSameDirection(POINT3D got, POINT3D want) {
  POINT3D a = Normalize_POINT3D(got), b = Normalize_POINT3D(want);
  expectNear(a, b, 1e-5);
}

float* coord(POINT3D* p, int i) { return i == 0 ? &p->x : i == 1 ? &p->y : &p->z; }

float normalPart(POINT3D p, int plane) {
  int c;
  gkPlaneAxes(plane, nullptr, nullptr, &c);
  return *coord(&p, c);
}

POINT3D inPlane(POINT3D p, int plane) {
  int c;
  gkPlaneAxes(plane, nullptr, nullptr, &c);
  *coord(&p, c) = 0;
  return p;
}

}  // namespace

TEST(GkVec, RotationSenseAboutEachAxis) {
  struct Case {
    int axis;
    POINT3D centre, p;
    double angle;
    POINT3D want;
  };
  const Case cases[] = {
      // A positive angle turns b towards a: y onto x about z, z onto x about
      // y (the right-hand rule), z onto y about x.
      {3, {0, 0, 0}, {0, 1, 0}, GK_PI / 2, {1, 0, 0}},
      {2, {0, 0, 0}, {0, 0, 1}, GK_PI / 2, {1, 0, 0}},
      {1, {0, 0, 0}, {0, 0, 1}, GK_PI / 2, {0, 1, 0}},
      {3, {0, 0, 0}, {1, 0, 0}, GK_PI / 2, {0, -1, 0}},
      // About an offset centre; the axis coordinate never moves.
      {3, {1, 1, 5}, {1, 2, 7}, GK_PI / 2, {2, 1, 7}},
      {2, {1, 1, 1}, {2, 9, 1}, GK_PI, {0, 9, 1}},
      {1, {0, 2, 2}, {4, 2, 3}, -GK_PI / 2, {4, 1, 2}},
      // Unknown axis codes leave the point alone.
      {0, {0, 0, 0}, {1, 2, 3}, 1.0, {1, 2, 3}},
      {4, {0, 0, 0}, {1, 2, 3}, 1.0, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "axis " << c.axis << " angle " << c.angle);
    expectNear(gkRotatePoint(c.p, c.centre, std::sin(c.angle), std::cos(c.angle), c.axis), c.want);
  }
}

// The rotate tool computes its angle from a dragged start and end with one
// formula per working plane; turning the start by that angle about the
// plane's axis must land on the end.
TEST(GkVec, DragAngleFormulasFollowTheNeedle) {
  struct Case {
    int plane;
    POINT3D s, e;
  };
  const Case cases[] = {
      {4, {1, 0, 0}, {0, 1, 0}}, {4, {1, 1, 0}, {-2, 0.5f, 0}}, {5, {1, 0, 0}, {0, 0, 1}},
      {5, {0.3f, 0, -1}, {-1, 0, -0.2f}}, {6, {0, 1, 0}, {0, 0, 1}}, {6, {0, -1, 2}, {0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "plane " << c.plane);
    double angle;
    int axis;
    if (c.plane == 4) {
      angle = Satan2(c.s.y, c.s.x) - Satan2(c.e.y, c.e.x), axis = 3;
    } else if (c.plane == 5) {
      angle = Satan2(c.s.z, c.s.x) - Satan2(c.e.z, c.e.x), axis = 2;
    } else {
      angle = Satan2(c.e.y, c.e.z) - Satan2(c.s.y, c.s.z), axis = 1;
    }
    POINT3D turned = gkRotatePoint(c.s, {0, 0, 0}, std::sin(angle), std::cos(angle), axis);
    expectSameDirection(turned, c.e);
    // Vect_angle_2D turns the same way in the matching plane.
    expectNear(Vect_angle_2D(c.s, angle, c.plane), turned);
  }
}

TEST(GkVec, AngleTwoDTurnedBackPointsAlongV) {
  const POINT3D vectors[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, -2, 3}, {2, -1, -0.5f}, {-3, 0.1f, -1}};
  for (int plane = 4; plane <= 6; ++plane)
    for (POINT3D u : vectors)
      for (POINT3D v : vectors) {
        double a = Angle_2D(u, v, plane);
        ASSERT_GE(a, 0.0);
        ASSERT_LT(a, GK_2PI);
        POINT3D turned = Vect_angle_2D(u, GK_2PI - a, plane);
        SCOPED_TRACE(testing::Message() << "plane " << plane << " angle " << a);
        // The normal coordinate stays u's; in the plane, turned runs along v.
        EXPECT_FLOAT_EQ(normalPart(turned, plane), normalPart(u, plane));
        POINT3D ti = inPlane(turned, plane), vi = inPlane(v, plane);
        if (Norme_POINT3D(ti) > 1e-6 && Norme_POINT3D(vi) > 1e-6) expectSameDirection(ti, vi);
      }
}

TEST(GkVec, AngleTwoDMeasuresCounterClockwiseInPlaneAxes) {
  EXPECT_NEAR(Angle_2D({1, 0, 0}, {0, 1, 0}, 4), GK_PI / 2, 1e-12);
  EXPECT_NEAR(Angle_2D({0, 1, 0}, {1, 0, 0}, 4), 3 * GK_PI / 2, 1e-12);
  EXPECT_NEAR(Angle_2D({1, 0, 0}, {0, 0, 1}, 5), GK_PI / 2, 1e-12);
  EXPECT_NEAR(Angle_2D({0, 1, 0}, {0, 0, 1}, 6), GK_PI / 2, 1e-12);
  EXPECT_EQ(Angle_2D({1, 2, 3}, {1, 2, 3}, 4), 0.0);
  // Nothing in the plane, or no plane: 0, and a turn changes nothing.
  EXPECT_EQ(Angle_2D({0, 0, 5}, {1, 0, 0}, 4), 0.0);
  EXPECT_EQ(Angle_2D({1, 0, 0}, {0, 1, 0}, 7), 0.0);
  expectNear(Vect_angle_2D({1, 2, 3}, 1.0, 0), {1, 2, 3});
  // The explicit turn of the import transform: (x, y) becomes
  // (x c + y s, y c - x s).
  double t = 0.7, c = std::cos(t), s = std::sin(t);
  expectNear(Vect_angle_2D({2, 3, 9}, t, 4), {float(2 * c + 3 * s), float(3 * c - 2 * s), 9});
}

TEST(GkVec, RAngleStaysInRangeAndIsSafe) {
  EXPECT_NEAR(RAngle({1, 0, 0}, {5, 0, 0}), 0.0, 1e-12);
  EXPECT_NEAR(RAngle({1, 0, 0}, {-2, 0, 0}), GK_PI, 1e-12);
  EXPECT_NEAR(RAngle({1, 0, 0}, {0, 0, 3}), GK_PI / 2, 1e-12);
  EXPECT_NEAR(RAngle({1, 1, 0}, {-1, -1, 0}), GK_PI, 1e-12);
  // Near-parallel vectors keep their small angle (an acos of the cosine
  // would round it to 0).
  EXPECT_NEAR(RAngle({1, 0, 0}, {1, 1e-6f, 0}), 1e-6, 1e-9);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(RAngle({0, 0, 0}, {1, 0, 0}), 0.0);
  EXPECT_EQ(RAngle({nan, 0, 0}, {1, 0, 0}), 0.0);
  EXPECT_NEAR(RAngle({3e38f, 0, 0}, {0, 3e38f, 0}), GK_PI / 2, 1e-12);
}

TEST(GkVec, Satan2Range) {
  EXPECT_DOUBLE_EQ(Satan2(-0.0, -1), GK_PI);
  EXPECT_DOUBLE_EQ(Satan2(0, -1), GK_PI);
  EXPECT_DOUBLE_EQ(Satan2(0, 0), 0.0);
  EXPECT_DOUBLE_EQ(Satan2(-0.0, -0.0), 0.0);
  EXPECT_DOUBLE_EQ(Satan2(1, 0), GK_PI / 2);
  EXPECT_DOUBLE_EQ(Satan2(-1, 0), -GK_PI / 2);
}

TEST(GkVec, EqualityTolerance) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    POINT3D a, b;
    bool equal;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0.0001f, 0, 0}, true},     // at the tolerance
      {{0, 0, 0}, {0, -0.00009f, 0.00009f}, true},
      {{0, 0, 0}, {0, 0, 0.00011f}, false},   // just beyond, on any axis
      {{5, 5, 5}, {5, 5.00011f, 5}, false},
      {{1000, 0, 0}, {1000.00006f, 0, 0}, true},  // absolute, not relative
      {{1000, 0, 0}, {1000.001f, 0, 0}, false},
      {{nan, 0, 0}, {nan, 0, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Egal_POINT3D(c.a, c.b), c.equal) << c.b.x << " " << c.b.y << " " << c.b.z;
  EXPECT_TRUE(Egal_POINT3D_xx({0, 0, 0}, {0.009f, 0, 0}, 0.01));
  EXPECT_FALSE(Egal_POINT3D_xx({0, 0, 0}, {0.011f, 0, 0}, 0.01));
}

TEST(GkVec, ProductsAndNormalisation) {
  expectNear(Produit_vect({2, 0, 0}, {0, 3, 0}), {0, 0, 1});
  expectNear(Produit_vect({0, 3, 0}, {2, 0, 0}), {0, 0, -1});
  EXPECT_FLOAT_EQ(Norme_POINT3D(Produit_vect({1, 2, 3}, {-4, 1, 0.5f})), 1.0f);
  // Parallel, opposite, zero and nearly parallel: zero, never a noise normal.
  for (POINT3D b : {POINT3D{2, 4, 6}, POINT3D{-1, -2, -3}, POINT3D{0, 0, 0}, POINT3D{1, 2, 3.0000001f}})
    expectNear(Produit_vect({1, 2, 3}, b), {0, 0, 0}, 0);
  expectNear(ProduitVectorielTriangle({1, 1, 1}, {3, 1, 1}, {1, 4, 1}), {0, 0, 6});
  EXPECT_DOUBLE_EQ(ProduitMixte({0, 0, 2}, {1, 0, 0}, {0, 1, 0}), 2.0);
  EXPECT_DOUBLE_EQ(ProduitMixte({0, 0, 2}, {0, 1, 0}, {1, 0, 0}), -2.0);
  expectNear(Normalize_POINT3D({0, 0, 0}), {0, 0, 0}, 0);
  expectNear(Vecteur_norme3D({3, 0, 4}), {0.6f, 0, 0.8f});
  expectNear(Normalize_POINT3D({1e-30f, 0, 0}), {1, 0, 0});
}

TEST(GkVec, WorkingPlanePoints) {
  // The bisector point: equidistant, half the chord from the middle, and the
  // half circle p0, point, p1 runs counter-clockwise seen from the front.
  expectNear(BissecteurPOINT3D({0, 0, 0}, {2, 0, 0}, 4, 1), {1, -1, 0});
  expectNear(BissecteurPOINT3D({0, 0, 0}, {2, 0, 0}, 4, 0), {1, 1, 0});
  for (int plane = 4; plane <= 6; ++plane) {
    POINT3D p0{1, 1, 1}, p1{3, 4, 2};
    POINT3D m = MiddlePOINT3D(p0, p1), b = BissecteurPOINT3D(p0, p1, plane, 1);
    EXPECT_NEAR(Distance3D(b, p0), Distance3D(b, p1), 1e-5) << plane;
    // Seen from the front (+ the normal axis), p0 -> b -> p1 turns
    // counter-clockwise.
    int c;
    gkPlaneAxes(plane, nullptr, nullptr, &c);
    POINT3D front{0, 0, 0};
    *coord(&front, c) = 1;
    EXPECT_GT(Scalaire_POINTS3D(ProduitVectorielTriangle(p0, b, p1), front), 0) << plane;
    EXPECT_GT(Distance3D(b, m), 0.1) << plane;
  }
  expectNear(BissecteurPOINT3D({2, 2, 2}, {2, 2, 2}, 5, 1), {2, 2, 2});

  expectNear(Centre_2points_rad({-3, 0, 0}, {3, 0, 0}, 5, {0, 10, 0}), {0, 4, 0});
  expectNear(Centre_2points_rad({-3, 0, 0}, {3, 0, 0}, 5, {1, -1, 0}), {0, -4, 0});
  expectNear(Centre_2points_rad({-3, 0, 0}, {3, 0, 0}, 2, {0, 10, 0}), {0, 0, 0});  // too small
  expectNear(Centre_2points_rad({-3, 0, 0}, {3, 0, 0}, 5, {7, 0, 0}), {0, 0, 0});   // no side

  // In the plane through `from`: the normal part of the direction is dropped.
  expectNear(pointOnSeg({1, 1, 1}, {4, 5, 9}, 10, 4, 1), {7, 9, 1});
  expectNear(pointOnSeg({1, 1, 1}, {4, 5, 9}, -5, 4, 0), {-2, -3, 1});
  expectNear(pointOnSeg({1, 1, 1}, {1, 1, 1}, 2, 5, 1), {1, 1, 3});  // along the b axis
  expectNear(pointOnSeg({1, 1, 1}, {1, 1, 8}, 2, 4, 1), {1, 3, 1});
}

TEST(GkVec, LinesAndPlanes) {
  POINT3D out{};
  OrthoProjOnLine({3, 5, 0}, {0, 0, 0}, {10, 0, 0}, &out);
  expectNear(out, {3, 0, 0});
  OrthoProjOnLine({3, 5, 0}, {1, 1, 1}, {1, 1, 1}, &out);
  expectNear(out, {1, 1, 1});

  ASSERT_TRUE(Intersect_droite_plan({1, 5, 2}, {0, -2, 0}, {0, 1, 0}, {0, 3, 0}, &out));
  expectNear(out, {1, 1, 2});
  ASSERT_TRUE(Intersect_droite_plan({0, 0, 0}, {1, 1, 0}, {0, 0, 4}, {0, 0.5f, 1}, &out));
  expectNear(out, {8, 8, 0});
  out = {7, 7, 7};
  EXPECT_FALSE(Intersect_droite_plan({0, 5, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, &out));  // parallel
  EXPECT_FALSE(Intersect_droite_plan({0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, &out));  // in the plane
  EXPECT_FALSE(Intersect_droite_plan({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, &out));
  EXPECT_FALSE(Intersect_droite_plan({0, 1, 0}, {1, 1e-9f, 0}, {0, 0, 0}, {0, 1, 0}, &out));
  expectNear(out, {7, 7, 7}, 0);

  POINT3D n{0, 0, 1};
  ASSERT_TRUE(Intersect_arete_plan({0, 0, -1}, {0, 4, 3}, n, 2, &out));
  expectNear(out, {0, 3, 2});
  EXPECT_TRUE(Intersect_arete_plan({0, 0, 2}, {0, 0, 5}, n, 2, &out));  // an end on the plane
  expectNear(out, {0, 0, 2});
  EXPECT_TRUE(Intersect_arete_plan({1, 0, 2}, {5, 0, 2}, n, 2, &out));  // lying in it
  expectNear(out, {1, 0, 2});
  out = {7, 7, 7};
  EXPECT_FALSE(Intersect_arete_plan({0, 0, 2.5f}, {0, 0, 5}, n, 2, &out));
  EXPECT_FALSE(Intersect_arete_plan({0, 0, -2.5f}, {0, 0, 1}, n, 2, &out));
  expectNear(out, {7, 7, 7}, 0);

  POINT3D normal;
  float offset;
  ASSERT_TRUE(Make_equation_plan({0, 0, 3}, {1, 0, 3}, {0, 1, 3}, &normal, &offset));
  expectNear(normal, {0, 0, 1});
  EXPECT_FLOAT_EQ(offset, 3);
  EXPECT_FALSE(Make_equation_plan({0, 0, 0}, {1, 1, 1}, {3, 3, 3}, &normal, &offset));
  expectNear(normal, {0, 0, 0}, 0);
  EXPECT_EQ(offset, 0);
}

TEST(GkVec, NearestPlaneSignFollowsTheTurn) {
  struct Case {
    POINT3D a, b;  // about the apex (1, 1, 1)
    int code;
  };
  const Case cases[] = {
      {{3, 1, 1}, {1, 3, 1.2f}, 4},   {{1, 3, 1}, {3, 1, 1}, -4},  {{3, 1, 1}, {1, 1.1f, 3}, 5},
      {{1, 1, 3}, {3, 1, 1}, -5},     {{1, 3, 1}, {1, 1, 3}, 6},   {{1, 1, 3}, {1.1f, 3, 1}, -6},
      {{3, 1, 1}, {5, 1, 1}, 4},      {{1, 3, 1}, {1, 5, 1}, 4},   {{1, 1, 3}, {1, 1, 5}, 5},
      {{1, 1, 1}, {1, 1, 1}, 4},
  };
  POINT3D apex{1, 1, 1};
  for (const Case& c : cases) {
    int code = Determine_plan_plus_perp(c.a, apex, c.b);
    EXPECT_EQ(code, c.code) << c.a.x << " " << c.a.y << " " << c.a.z;
    if (code != c.code || Distance3D(c.a, apex) == 0) continue;
    double turn = Angle_2D(Sub3D(c.a, apex), Sub3D(c.b, apex), std::abs(code));
    if (turn > 1e-6 && std::fabs(turn - GK_PI) > 1e-6) {
      EXPECT_EQ(code > 0, turn < GK_PI);
    }
  }
}

TEST(GkVec, DenseSolve) {
  // A 12 x 12 system with a zero first pivot, solved against a known answer.
  const int n = 12;
  double m[n * n], x[n], rhs[n];
  for (int r = 0; r < n; ++r) {
    x[r] = r - 5.5;
    for (int c = 0; c < n; ++c) m[r * n + c] = (r == c ? 4.0 : 0.0) + 1.0 / (1 + r + 2 * c);
  }
  m[0] = 0;
  for (int r = 0; r < n; ++r) {
    rhs[r] = 0;
    for (int c = 0; c < n; ++c) rhs[r] += m[r * n + c] * x[c];
  }
  ASSERT_TRUE(Triangularise_matrice(m, rhs));
  ASSERT_TRUE(Resoud_matrice(m, rhs, n));
  for (int r = 0; r < n; ++r) EXPECT_NEAR(rhs[r], x[r], 1e-9) << r;

  // Singular: two equal rows; also a matrix of zeros, NaN and a bad size.
  double s[9] = {1, 2, 3, 2, 4, 6, 0, 1, 1}, b[3] = {1, 2, 3};
  EXPECT_FALSE(Triangularise_matrice(s, b, 3));
  double z[4] = {0, 0, 0, 0}, zb[2] = {1, 1};
  EXPECT_FALSE(Triangularise_matrice(z, zb, 2));
  double q[4] = {1, std::nan(""), 0, 1};
  EXPECT_FALSE(Triangularise_matrice(q, zb, 2));
  EXPECT_FALSE(Triangularise_matrice(z, zb, 0));
  EXPECT_FALSE(Resoud_matrice(z, zb, 2));
}

TEST(GkVec, HomogeneousPoints) {
  POINT3D p{};
  float w = -1;
  POINT4D_To_POINT3D({2, 4, 6, 2}, &p, &w);
  expectNear(p, {1, 2, 3});
  EXPECT_EQ(w, 2);
  POINT4D_To_POINT3D({2, 4, 6, 0}, &p, &w);
  expectNear(p, {2, 4, 6});
  EXPECT_EQ(w, 0);
  POINT4D_To_POINT3D({1, 1, 1, 0.5f}, &p, nullptr);
  expectNear(p, {2, 2, 2});
}
