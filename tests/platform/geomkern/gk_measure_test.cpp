// The measures of shapes (face area, border or curve length, enclosed
// volume) and the arcs about a centre between two points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geomkern/gk_curve.h"
#include "geomkern/gk_measure.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_vec.h"
#include "gk_shape_fixture.h"

namespace {

using ShapeMeasure = ShapeTest;

TEST_F(ShapeMeasure, AreaBorderAndVolumeOfFacesCurvesAndGroups) {
  struct Case {
    const char* what;
    GEN3D* shape;
    double area, border, volume;
  };
  GEN3D* cube = Creer_cube(2, 3, 4, {5, -7, 9});  // far from the origin
  GEN3D* square = makeFace({{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}});
  // A quad folded along its diagonal: the area of its two triangles.
  GEN3D* folded = makeFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 0}});
  // The last argument leaves the curve open. The same three points measure 3 + 4 = 7 when open and
  // 3 + 4 + 5 = 12 when closed.
  GEN3D* open = makeCurve({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, true);
  GEN3D* closed = makeCurve({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, false);
  GEN3D* unit = Creer_cube(1, 1, 1, {0, 0, 0});
  GEN3D* wire = makeCurve({{0, 0, 0}, {0, 0, 7}}, true);
  // The wire lies one group deeper than the cube, so the sums must go down the whole tree: area 6
  // and volume 1 from the cube, length 7 from the wire. The group now owns both, which is why they
  // are missing from the final clean-up.
  GEN3D* group = makeGroup({unit, makeGroup({wire})});
  const Case cases[] = {
      {"a closed box has no border", cube, 2 * (6 + 8 + 12), 0, 24},
      {"a flat face", square, 6, 10, 0},
      {"a face that is not flat", folded, std::sqrt(2.0), 2 + 2 * std::sqrt(2.0), 0},
      {"an open curve", open, 0, 7, 0},
      {"a closed curve has its closing edge", closed, 0, 12, 0},
      {"a group sums its members", group, 6, 7, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(AireDeveloppeeForme(c.shape), c.area, 1e-5);
    EXPECT_NEAR(PerimetreForme(c.shape), c.border, 1e-5);
    EXPECT_NEAR(VolumeForme(c.shape), c.volume, 1e-5);
  }

  // Faces turned inwards enclose the same volume.
  for (int32_t w = 0; w < cube->rep.faceWords;) {
    // A face is stored as its corner count followed by that many point indexes. Only the indexes
    // are reversed, so 4 a b c d becomes 4 d c b a, and the step to the next face is k + 1 words.
    const int32_t k = cube->rep.faces[w];
    std::reverse(cube->rep.faces + w + 1, cube->rep.faces + w + 1 + k);
    w += k + 1;
  }
  EXPECT_NEAR(VolumeForme(cube), 24, 1e-4);

  // A damaged face list: a corner outside the points and a count running
  // past the list count for nothing.
  square->rep.faces[1] = 99;
  EXPECT_EQ(AireDeveloppeeForme(square), 0);
  EXPECT_EQ(PerimetreForme(square), 0);
  // Word 0 is the count of the first face, and 1000 reaches far beyond the words of this list.
  folded->rep.faces[0] = 1000;
  EXPECT_EQ(AireDeveloppeeForme(folded), 0);
  EXPECT_EQ(AireDeveloppeeForme(nullptr), 0);

  for (GEN3D* s : {cube, square, folded, open, closed, group}) Free_GEN3D(s);
}

// ---- Arcs about a centre ------------------------------------------------------------------

TEST(ArcCentre2Points, RunsTheWayThePlaneCodeSaysFromTheFirstPointToTheEnd) {
  // The sine and cosine of 45 degrees, the coordinates of a point halfway along a quarter turn of
  // radius 1.
  const float h = float(std::sqrt(0.5));
  struct Case {
    const char* what;
    POINT3D p0, end, centre;
    int plane;
    POINT3D middle;  // the middle one of 3 points
    double angle;    // as Vect_angle_2D turns
  };
  // Counter-clockwise turns have negative angles here. The middle point lies at half the turn and
  // half the change of radius: clockwise from (1,0) to (0,1) is 270 degrees, so the middle is 135
  // degrees on, at (-h,-h), and radii 2 and 4 give 3 in the middle.
  const Case cases[] = {
      {"a quarter turn counter-clockwise: the short way", {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, 4,
       {h, h, 0}, -GK_PI / 2},
      {"the same ends clockwise: the long way", {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, -4, {-h, -h, 0},
       3 * GK_PI / 2},
      {"opposite ends: a half turn in the plane's sense", {1, 0, 0}, {-1, 0, 0}, {0, 0, 0}, 4,
       {0, 1, 0}, -GK_PI},
      {"opposite ends clockwise", {1, 0, 0}, {-1, 0, 0}, {0, 0, 0}, -4, {0, -1, 0}, GK_PI},
      {"plane 5 turns from x towards z", {1, 0, 0}, {0, 0, 1}, {0, 0, 0}, 5, {h, 0, h}, -GK_PI / 2},
      {"the radius runs from the first point's to the end's", {2, 0, 0}, {0, 4, 0}, {0, 0, 0}, 4,
       {3 * h, 3 * h, 0}, -GK_PI / 2},
      {"about a centre out of the origin", {11, 5, 3}, {10, 6, 3}, {10, 5, 3}, 4,
       {10 + h, 5 + h, 3}, -GK_PI / 2},
      {"ends on one side of the centre: no turn", {1, 0, 0}, {3, 0, 0}, {0, 0, 0}, 4, {2, 0, 0}, 0},
      {"from the centre itself: a straight run", {0, 0, 0}, {0, 2, 0}, {0, 0, 0}, 4, {0, 1, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Neither 99 nor a turn of 0 is expected by any case, so an output left unwritten shows up.
    float angle = 99;
    int turn = 0;
    POINT3D* p = Get_arc3D_Centre_2Points(c.p0, c.end, c.centre, 3, c.plane, &angle, &turn);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0].x, c.p0.x);
    EXPECT_EQ(p[2].y, c.end.y);
    EXPECT_NEAR(p[1].x, c.middle.x, 1e-5);
    EXPECT_NEAR(p[1].y, c.middle.y, 1e-5);
    EXPECT_NEAR(p[1].z, c.middle.z, 1e-5);
    EXPECT_NEAR(angle, c.angle, 1e-5);
    // The turn follows the sign of the plane code even when the angle is 0.
    EXPECT_EQ(turn, c.plane > 0 ? 1 : -1);
    // The points come in a block that the caller must free.
    Free(p);
  }
}

TEST(ArcCentre2Points, SpreadsItsPointsEvenlyAndRefusesBadCountsAndPlanes) {
  // Seven points of a half turn in a slanted plane: each a sixth of it.
  const POINT3D p0{1, 1, 0}, end{-1, -1, 0};
  // Both outputs may be null when the caller does not want them.
  POINT3D* p = Get_arc3D_Centre_2Points(p0, end, {0, 0, 0}, 7, 4, nullptr, nullptr);
  ASSERT_NE(p, nullptr);
  for (int i = 0; i + 1 < 7; i++) {
    // Seven points leave six gaps, so the half turn is split into steps of 30 degrees.
    EXPECT_NEAR(RAngle(p[i], p[i + 1]), GK_PI / 6, 1e-5) << i;
    EXPECT_NEAR(Norme_POINT3D(p[i]), std::sqrt(2.0), 1e-5) << i;
  }
  EXPECT_GT(p[3].y, 0) << "a half turn counter-clockwise from (1, 1) passes (-1, 1)";
  Free(p);

  // One point leaves no gap to divide the turn by; the result is just the first point.
  POINT3D* one = Get_arc3D_Centre_2Points(p0, end, {0, 0, 0}, 1, 4, nullptr, nullptr);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one[0].x, p0.x);
  Free(one);

  // Counted before the refusals, so that a block left behind by one of them would show at the end.
  const size_t blocks = garbyLiveBlocks();
  float angle = 5;
  EXPECT_EQ(Get_arc3D_Centre_2Points(p0, end, {0, 0, 0}, 0, 4, &angle, nullptr), nullptr);
  EXPECT_EQ(Get_arc3D_Centre_2Points(p0, end, {0, 0, 0}, 7, 7, &angle, nullptr), nullptr);
  EXPECT_EQ(Get_arc3D_Centre_2Points(p0, end, {0, 0, 0}, 7, 0, &angle, nullptr), nullptr);
  EXPECT_EQ(angle, 5) << "nothing written on a refusal";
  EXPECT_EQ(garbyLiveBlocks(), blocks);
}

}  // namespace
