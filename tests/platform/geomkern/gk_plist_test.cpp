// Point lists: turns, plane normals, limits, and polyline frames.
#include "geomkern/gk_plist.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geomkern/gk_mem.h"
#include "geomkern/gk_vec.h"

namespace {

void expectNear(POINT3D got, POINT3D want, double eps = 1e-5) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

}  // namespace

TEST(GkPlist, MoveScaleAndLimits) {
  POINT3D pts[3] = {{1, 2, 3}, {-1, 0, 5}, {4, -2, 3}};
  Deplace_liste(pts, 3, {1, 1, 1});
  expectNear(pts[1], {0, 1, 6});
  Dilate_liste(pts, 3, {0, 1, 6}, {2, -1, 0.5f});
  expectNear(pts[0], {4, -1, 5});  // (2, 3, 4) about (0, 1, 6)
  expectNear(pts[2], {10, 3, 5});  // (5, -1, 4)
  float l[6];
  Limites_3D_liste(pts, 3, l);
  const float want[6] = {0, 10, -1, 3, 5, 6};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(l[i], want[i]) << i;
  expectNear(Centre_geometrique_liste(pts, 3), {14.0f / 3, 1, 16.0f / 3});
  // Empty lists: nothing moves, zeros come back.
  Deplace_liste(nullptr, 3, {1, 1, 1});
  Dilate_liste(pts, 0, {0, 0, 0}, {0, 0, 0});
  expectNear(pts[0], {4, -1, 5});
  Limites_3D_liste(pts, 0, l);
  for (float v : l) EXPECT_EQ(v, 0);
  expectNear(Centre_geometrique_liste(nullptr, 2), {0, 0, 0}, 0);
}

TEST(GkPlist, OrienterTurnsFromOntoToAndBack) {
  struct Case {
    POINT3D from, to;
  };
  const Case cases[] = {
      {{1, 0, 0}, {0, 2, 0}},  {{1, 2, 3}, {-3, 1, 0.5f}}, {{0, 0, 1}, {0, 0, -4}},  // opposite
      {{1, 0, 0}, {-1, 0, 0}}, {{2, 2, 2}, {1, 1, 1}},                            // same
  };
  const POINT3D centre{1, -2, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x << " " << c.from.y << " " << c.from.z);
    POINT3D pts[3] = {Add3D(centre, Mul3D(c.from, 3)), {5, 6, 7}, centre};
    const POINT3D orig[3] = {pts[0], pts[1], pts[2]};
    Orienter_liste(pts, 3, centre, c.from, c.to);
    // from maps onto to, distances to the centre are kept, the centre stays.
    expectNear(Normalize_POINT3D(Sub3D(pts[0], centre)), Normalize_POINT3D(c.to));
    EXPECT_NEAR(Distance3D(pts[1], centre), Distance3D(orig[1], centre), 1e-4);
    expectNear(pts[2], centre, 0);
    Orienter_liste(pts, 3, centre, c.to, c.from);
    for (int i = 0; i < 3; ++i) expectNear(pts[i], orig[i], 1e-4);
  }
  POINT3D p[1] = {{1, 2, 3}};
  Orienter_liste(p, 1, {0, 0, 0}, {0, 0, 0}, {1, 0, 0});
  expectNear(p[0], {1, 2, 3}, 0);
}

TEST(GkPlist, NewellNormal) {
  const POINT3D square[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};  // ccw seen from +z
  expectNear(Normale_liste(square, 4), {0, 0, 1});
  const POINT3D reversed[4] = {square[3], square[2], square[1], square[0]};
  expectNear(Normale_liste(reversed, 4), {0, 0, -1});
  // Far from the origin, slightly non-planar: still the plane's normal
  // (clockwise seen from +x).
  const POINT3D far[4] = {{1000, 5000, 0}, {1000, 5000, 10}, {1000.01f, 5010, 10}, {1000, 5010, 0}};
  expectNear(Normale_liste(far, 4), {-1, 0, 0}, 1e-3);
  const POINT3D line[3] = {{0, 0, 0}, {1, 1, 1}, {3, 3, 3}};
  expectNear(Normale_liste(line, 3), {0, 0, 0}, 0);
  expectNear(Normale_liste(square, 2), {0, 0, 0}, 0);
}

TEST(GkPlist, MitreDirection) {
  expectNear(Direction({0, 0, 0}, {1, 0, 0}, {1, 1, 0}), Normalize_POINT3D({1, 1, 0}));
  expectNear(Direction({0, 0, 0}, {5, 0, 0}, {6, 0, 0}), {1, 0, 0});
  expectNear(Direction({0, 0, 0}, {1, 0, 0}, {0, 0, 0}), {0, 0, 0}, 0);  // straight back
  expectNear(Direction({1, 0, 0}, {1, 0, 0}, {1, 3, 0}), {0, 1, 0});     // a null segment
}

TEST(GkPlist, TangentsOfOpenAndClosedPolylines) {
  const POINT3D square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  POINT3D* t = Tangentes(square, 4, false);
  ASSERT_NE(t, nullptr);
  expectNear(t[0], {1, 0, 0});  // one-sided at the ends
  expectNear(t[1], Normalize_POINT3D({1, 1, 0}));
  expectNear(t[3], {-1, 0, 0});
  Free(t);
  t = Tangentes(square, 4, true);  // wraps
  expectNear(t[0], Normalize_POINT3D({1, -1, 0}));
  expectNear(t[3], Normalize_POINT3D({-1, -1, 0}));
  Free(t);
  // Duplicated points and a turn straight back still give unit tangents.
  const POINT3D odd[5] = {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  t = Tangentes(odd, 5, false);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(Norme_POINT3D(t[i]), 1.0, 1e-6) << i;
  Free(t);
  const POINT3D same[2] = {{3, 3, 3}, {3, 3, 3}};
  t = Tangentes(same, 2, false);
  expectNear(t[1], {0, 0, 0}, 0);
  Free(t);
  EXPECT_EQ(Tangentes(square, 0, false), nullptr);
  EXPECT_EQ(Tangentes(nullptr, 3, true), nullptr);
}

TEST(GkPlist, OsculatingPlanesKeepTheirSide) {
  // An S in the xy plane: the bend changes sense, the normal does not flip.
  const POINT3D s[7] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {2, 2, 0}, {2, 3, 0}, {1, 4, 0}, {1, 5, 0}};
  POINT3D* n = OsculatorPlanes(s, 7, false);
  ASSERT_NE(n, nullptr);
  // The first bend (x then up) gives +z; straight points and the ends keep it.
  for (int i = 0; i < 7; ++i) expectNear(n[i], {0, 0, 1});
  Free(n);
  // A planar circle in xz: every normal is the same axis.
  POINT3D ring[12];
  for (int i = 0; i < 12; ++i) ring[i] = {float(std::cos(i * GK_2PI / 12)), 0, float(std::sin(i * GK_2PI / 12))};
  n = OsculatorPlanes(ring, 12, true);
  for (int i = 0; i < 12; ++i) expectNear(n[i], n[0]);
  EXPECT_NEAR(std::fabs(n[0].y), 1.0, 1e-5);
  Free(n);
  // Straight paths: a unit normal across the path, never zero.
  const POINT3D line[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  n = OsculatorPlanes(line, 3, false);
  expectNear(n[0], {0, 0, 1});
  Free(n);
  const POINT3D up[2] = {{0, 0, 0}, {0, 3, 0}};
  n = OsculatorPlanes(up, 2, false);
  EXPECT_NEAR(Norme_POINT3D(n[1]), 1.0, 1e-6);
  EXPECT_NEAR(Scalaire_POINTS3D(n[1], {0, 1, 0}), 0.0, 1e-6);
  Free(n);
  EXPECT_EQ(OsculatorPlanes(line, -1, false), nullptr);
}
