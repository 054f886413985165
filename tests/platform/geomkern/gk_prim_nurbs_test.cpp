// The NURBS primitives: counts per builder and density, points exactly on
// their circles and spheres, arcs ending on their end points, faces
// outwards or towards the front, refusals, and a NURBS sphere in a scene
// treated as any facet shape.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "geomkern/gk_array.h"
#include "geomkern/gk_box.h"
#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_occur.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_scene.h"
#include "geomkern/gk_screen.h"
#include "geomkern/gk_vec.h"
#include "geomkern/gk_view.h"
#include "gk_facet_checks.h"
#include "gk_shape_fixture.h"

namespace {

// Builds each NURBS primitive and checks the facet or curve record sampled from it: counts,
// distance from the centre, face directions, box and base point. The helpers pick coordinates by
// index, with gkPlaneAxes naming the axes, so the same checks run in every working plane. Expected
// counts come from the spans of the patch or curve times the steps per span. Grids and rectangles
// take their front from the current view, which therefore has to be set before they are built.
constexpr double kNan = NAN;

// Returns an address so that callers can write the coordinate as well as read it. Any index other
// than 0 or 1 means z.
float* coord(POINT3D* p, int i) { return i == 0 ? &p->x : i == 1 ? &p->y : &p->z; }
double coordOf(POINT3D p, int i) { return *coord(&p, i); }

// The horizontal and vertical axes of working planes 4, 5 and 6.
constexpr int kWorking[3][2] = {{0, 1}, {0, 2}, {2, 1}};

// The unit vector the front of working plane `plane` faces.
POINT3D frontOf(int plane, int front) {
  int n;
  // Only the normal axis is wanted here, so the two in-plane axes are passed as null.
  gkPlaneAxes(plane, nullptr, nullptr, &n);
  POINT3D v{0, 0, 0};
  *coord(&v, n) = front ? 1.0f : -1.0f;
  return v;
}

// The worst distance from the radius, relative to it, of the points of a
// record; and of a record's points in plane (the normal coordinate ignored)
// when plane is a plane code.
double radiusError(const GEN3D* s, POINT3D centre, double r, int plane = 0) {
  double worst = 0;
  // Plane 0 keeps x, y, z and measures the full distance, as a sphere needs. With a plane code, c
  // becomes the normal axis and its difference counts as 0, so a circle may lie at another depth
  // than its centre.
  int a = 0, b = 1, c = 2;
  if (plane) gkPlaneAxes(plane, &a, &b, &c);
  // A record without points gives an error of 0, so callers check the point count separately.
  for (int32_t i = 0; i < s->rep.nPoints; i++) {
    const POINT3D p = s->rep.points[i];
    const double da = coordOf(p, a) - coordOf(centre, a), db = coordOf(p, b) - coordOf(centre, b);
    const double dc = plane ? 0 : coordOf(p, c) - coordOf(centre, c);
    worst = std::max(worst, std::abs(std::sqrt(da * da + db * db + dc * dc) - r) / r);
  }
  return worst;
}

// A face looks outwards when its normal and the line from the centre to the face make a positive
// scalar product. This holds for convex shapes around the centre, and also for one side of a box
// when given the box's centre.
void expectOutward(const GEN3D* s, POINT3D centre) {
  int f = 0;
  for (const Face& face : facesOf(s)) {
    EXPECT_GT(Scalaire_POINTS3D(normalOf(s, face), Sub3D(centreOf(s, face), centre)), 0) << "face " << f++;
  }
}

// The spans of a knot vector that have a length.
int32_t spansOf(const double* knots, int32_t firstSpan, int32_t lastSpanBound) {
  int32_t n = 0;
  // Repeated knots add nothing. For knots 0 0 0 1 1 2 2 3 3 4 4 4 from 2 up to 9, the steps at 2,
  // 4, 6 and 8 have a length, which gives 4. The last pass reads knots[lastSpanBound], so that
  // index must exist.
  for (int32_t i = firstSpan; i < lastSpanBound; i++) n += knots[i + 1] > knots[i];
  return n;
}

void expectBox(const BOX& got, const BOX& want) {
  // Walks the box as six floats in a row from xmin, so BOX must keep the order xmin, xmax, ymin,
  // ymax, zmin, zmax without gaps.
  const float* g = &got.xmin;
  const float* w = &want.xmin;
  for (int i = 0; i < 6; i++) EXPECT_NEAR(g[i], w[i], 1e-4) << "box field " << i;
}

using NurbsPrimitive = ShapeTest;

// The seam and the poles are not merged, hence the + 1 in both factors. For 2 points there are 9
// samples around and 5 from pole to pole: 45 points, 8 * 4 = 32 quads and 8 * 5 + 9 * 4 = 76
// edges.
TEST_F(NurbsPrimitive, SphereCountsExactnessAndOutwardFaces) {
  struct Case {
    int points;  // asked
    int32_t nPoints, nFaces, nEdges, range;
  };
  // (4 p + 1) (2 p + 1) points, 8 p^2 quads, 16 p^2 + 6 p edges; 0 and
  // below are raised to the minimum, 1.
  const Case cases[] = {{-3, 15, 8, 22, 1},    {0, 15, 8, 22, 1},     {1, 15, 8, 22, 1},     {2, 45, 32, 76, 2},
                        {3, 91, 72, 162, 3},   {4, 153, 128, 280, 4}, {5, 231, 200, 430, 5}, {6, 325, 288, 612, 6},
                        {7, 435, 392, 826, 7}, {8, 561, 512, 1072, 8}};
  const double r = 40;
  const POINT3D centre{100, -50, 30};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.points);
    GEN3D* s = Update_Sphere_To_NURBS(centre, r, k.points);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->status & (GK_KIND_MASK | GK_ST_SHOWN), GK_KIND_FACETS | GK_ST_SHOWN);
    EXPECT_EQ(s->rep.nPoints, k.nPoints);
    EXPECT_EQ(s->rep.nFaces, k.nFaces);
    EXPECT_EQ(s->rep.nEdges, k.nEdges);
    EXPECT_EQ(s->rangeU, k.range);
    EXPECT_EQ(s->rangeV, k.range);
    const Patch_NURBS* p = s->patch;
    // Quarter arcs share their end control points: 4 around need 2 * 4 + 1 = 9, and 2 from pole to
    // pole need 5. The density changes the samples but not this net.
    EXPECT_EQ(p->rows, 9);
    EXPECT_EQ(p->cols, 5);
    EXPECT_EQ(spansOf(p->knotsU, p->firstSpanU, p->lastSpanBoundU), 4) << "spans around";
    EXPECT_EQ(spansOf(p->knotsV, p->firstSpanV, p->lastSpanBoundV), 2) << "spans from pole to pole";
    // The spans end on the sphere's extreme points, so even one step per span reaches the full
    // box, for example 100 - 40 to 100 + 40 in x.
    expectBox(s->box, {60, 140, -90, -10, -10, 70});
    EXPECT_LE(radiusError(s, centre, r), 1e-6);
    // This includes the quads at the poles, where two corners fall on one point and the normal
    // must still come out outwards.
    expectOutward(s, centre);
    // The bottom pole first, also the base; the top pole last.
    EXPECT_TRUE(Egal_POINT3D(s->rep.points[0], {100, -90, 30}));
    EXPECT_TRUE(Egal_POINT3D(s->rep.points[s->rep.nPoints - 1], {100, -10, 30}));
    EXPECT_TRUE(Egal_POINT3D(Base_GEN3D(s), {100, -90, 30}));
    EXPECT_EQ(occurGetMax(s), 45);
    Free_GEN3D(s);
  }
  // Dense spheres stay on the radius too; a negative radius counts by its size.
  GEN3D* dense = Update_Sphere_To_NURBS({0.5f, 0.25f, -1}, -0.75, 40);
  // The size of the radius is passed, not -0.75: dividing by a negative radius would make every
  // error negative, and worst would stay 0 whatever the points are.
  EXPECT_LE(radiusError(dense, {0.5f, 0.25f, -1}, 0.75), 1e-6);
  Free_GEN3D(dense);
}

TEST_F(NurbsPrimitive, BoxIsSixOutwardPatchesInAGroup) {
  struct Case {
    POINT3D a, b;
    BOX box;
  };
  const Case cases[] = {
      {{-1, 0, -3}, {1, 4, 3}, {-1, 1, 0, 4, -3, 3}},
      {{1, 4, 3}, {-1, 0, -3}, {-1, 1, 0, 4, -3, 3}},  // corners the other way round
      {{5, -2, 0}, {2, 1, -7}, {2, 5, -2, 1, -7, 0}},  // mixed
  };
  for (const Case& k : cases) {
    GEN3D* g = Update_Brique_To_NURBS(k.a, k.b);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->status & (GK_KIND_MASK | GK_ST_SHOWN), GK_KIND_GROUP | GK_ST_SHOWN);
    expectBox(g->box, k.box);
    const POINT3D centre = Centre_BOX(k.box);
    // The base is the middle of the bottom side, (3.5, -2, -3.5) for the mixed corners.
    EXPECT_TRUE(Egal_POINT3D(Base_GEN3D(g), {centre.x, k.box.ymin, centre.z}));
    // The walk yields the geometric members, so the group record itself is not among them and the
    // count is 6, not 7.
    const std::vector<GEN3D*> sides = walkOrder(g, true);
    ASSERT_EQ(sides.size(), 6u);
    for (int f = 0; f < 6; f++) {
      GEN3D* side = sides[size_t(f)];
      SCOPED_TRACE(f);
      ASSERT_NE(side->patch, nullptr);
      EXPECT_EQ(side->patch->degreeU, 1);
      EXPECT_EQ(side->patch->degreeV, 1);
      EXPECT_EQ(side->rep.nPoints, 4);
      EXPECT_EQ(side->rep.nFaces, 1);
      EXPECT_EQ(side->rep.nEdges, 4);
      expectOutward(side, centre);
      // The side of BOXtoFACES's face f: its normal is that face's.
      const POINT3D n = normalOf(side, facesOf(side)[0]);
      // BOXtoFACES is stepped by five entries a face. The six normals of a box lie along the axes,
      // so any side but the matching one would give a product of zero or less; this pins the order
      // of the sides too.
      const POINT3D want = Normal_BOX_GEN3D(g, BOXtoFACES + 5 * f);
      EXPECT_GT(Scalaire_POINTS3D(n, want), 0);
    }
    Free_GEN3D(g);
  }
}

// Grid counts by points each way: 5 steps a span, degree 2 (1 with two
// points), so a direction of 2 or 3 points has 6 samples, 4 has 11, 5 has
// 16, 9 has 36.
TEST_F(NurbsPrimitive, GridCounts) {
  struct Case {
    int pu, pv;
    int32_t nPoints, nFaces, nEdges, spansU, spansV;
  };
  // A direction has its points less its degree as spans. For 4 x 3, U has 2 spans and 11 samples,
  // V has 1 span and 6: 66 points, 10 * 5 = 50 faces and 10 * 6 + 11 * 5 = 115 edges.
  const Case cases[] = {
      {2, 2, 36, 25, 60, 1, 1},    {3, 2, 36, 25, 60, 1, 1},    {2, 4, 66, 50, 115, 1, 2},   {4, 3, 66, 50, 115, 2, 1},
      {5, 4, 176, 150, 325, 3, 2}, {9, 2, 216, 175, 390, 7, 1}, {9, 4, 396, 350, 745, 7, 2},
  };
  GET_VIEW()->frontFlag = 1;  // XY seen from +z: U stays horizontal
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.pu << " x " << k.pv);
    GEN3D* s = Update_Grille_To_NURBS({1, 2, 3}, 0.5, 2, k.pu, k.pv, 4);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rep.nPoints, k.nPoints);
    EXPECT_EQ(s->rep.nFaces, k.nFaces);
    EXPECT_EQ(s->rep.nEdges, k.nEdges);
    EXPECT_EQ(s->rangeU, 5);
    EXPECT_EQ(s->rangeV, 5);
    EXPECT_EQ(s->patch->rows, k.pu);
    EXPECT_EQ(s->patch->cols, k.pv);
    const Patch_NURBS* p = s->patch;
    EXPECT_EQ(spansOf(p->knotsU, p->firstSpanU, p->lastSpanBoundU), k.spansU);
    EXPECT_EQ(spansOf(p->knotsV, p->firstSpanV, p->lastSpanBoundV), k.spansV);
    // The counts asked for are points, so the grid covers one cell fewer each way: 9 points of 0.5
    // from x = 1 end at 5.
    expectBox(s->box, {1, float(1 + 0.5 * (k.pu - 1)), 2, float(2 + 2 * (k.pv - 1)), 3, 3});
    Free_GEN3D(s);
  }
}

TEST_F(NurbsPrimitive, GridsAndRectanglesFaceTheFrontInEveryPlane) {
  const POINT3D base{1, 2, 3};
  for (int plane : {4, 5, 6}) {
    for (int front : {0, 1}) {
      // One negative size mirrors the outline and reverses its winding, while two cancel out. All
      // four sign pairs are needed to show that the faces follow the front and not the signs.
      for (auto [w, h] : {std::pair{1.0, 2.0}, {-1.0, 2.0}, {1.0, -2.0}, {-1.5, -0.5}}) {
        SCOPED_TRACE(testing::Message() << "plane " << plane << " front " << front << " size " << w << " x " << h);
        // Neither builder takes the front as an argument, so the flag has to be in the view before
        // the calls below.
        GET_VIEW()->frontFlag = uint8_t(front);
        POINT3D far = base;
        *coord(&far, kWorking[plane - 4][0]) += float(3 * w);
        *coord(&far, kWorking[plane - 4][1]) += float(4 * h);
        GEN3D* grid = Update_Grille_To_NURBS(base, w, h, 4, 5, plane);
        GEN3D* rect = Rectangle_NURBS_to_REP3D(base, far, 3, plane);
        ASSERT_TRUE(grid && rect);
        // 4 points give 2 spans and 11 samples, 5 points give 3 spans and 16. The product is the
        // same whichever of the two directions U runs along.
        EXPECT_EQ(grid->rep.nPoints, 11 * 16);
        EXPECT_EQ(rect->rep.nPoints, 16);
        EXPECT_EQ(rect->rep.nFaces, 9);
        EXPECT_EQ(rect->rep.nEdges, 24);
        EXPECT_EQ(rect->rangeU, 3);
        EXPECT_EQ(rect->patch->degreeU, 1);
        EXPECT_EQ(rect->patch->degreeV, 1);
        for (GEN3D* s : {grid, rect}) {
          for (const Face& f : facesOf(s)) EXPECT_GT(Scalaire_POINTS3D(normalOf(s, f), frontOf(plane, front)), 0);
          // From the base to the far corner, all at the base's depth.
          EXPECT_TRUE(Egal_POINT3D(s->rep.points[0], base));
          // Exchanging U and V turns the faces round but leaves the first and last points of the
          // grid in place, so these corners hold for both fronts.
          EXPECT_TRUE(Egal_POINT3D(s->rep.points[s->rep.nPoints - 1], far));
          EXPECT_TRUE(Egal_POINT3D(Base_GEN3D(s), base));
          // The axis indices 0, 1 and 2 add up to 3, so taking away the two working axes leaves
          // the third: plane 5 uses 0 and 2, which leaves 1.
          const int depth = 3 - kWorking[plane - 4][0] - kWorking[plane - 4][1];
          for (int32_t i = 0; i < s->rep.nPoints; i++)
            EXPECT_EQ(coordOf(s->rep.points[i], depth), coordOf(base, depth));
          Free_GEN3D(s);
        }
      }
    }
  }
}

TEST_F(NurbsPrimitive, CirclesStayOnTheirRadius) {
  struct Case {
    POINT3D centre, point;
    int count, plane;
    int32_t nPoints;
  };
  // The count is the steps per quarter, so a circle has 4 * count points. No closing point is
  // repeated, which is why edges and points are equal in number.
  const Case cases[] = {
      {{0, 0, 0}, {5, 0, 0}, 3, 4, 12},   {{0, 0, 0}, {5, 0, 0}, 1, 4, 4},       {{10, -4, 2}, {10, -1, 6}, 8, 6, 32},
      {{2, 7, -3}, {-1, 9, 1}, 5, 5, 20}, {{0, 0, 0}, {0.001f, 0, 0}, 4, 4, 16},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "plane " << k.plane << " count " << k.count);
    GEN3D* s = Cercle_NURBS_to_REP3D(k.centre, k.point, k.count, k.plane);
    ASSERT_NE(s, nullptr);
    int a, b, c;
    gkPlaneAxes(k.plane, &a, &b, &c);
    // Only the in-plane part makes the radius. In the plane 5 case the differences are -3 in x and
    // 4 in z, giving 5, and the 2 in y is ignored.
    const double r = std::hypot(coordOf(k.point, a) - coordOf(k.centre, a), coordOf(k.point, b) - coordOf(k.centre, b));
    EXPECT_EQ(s->status & (GK_KIND_MASK | GK_ST_OPEN), GK_KIND_CURVE) << "a closed curve";
    EXPECT_EQ(s->rep.nPoints, k.nPoints);
    EXPECT_EQ(s->rep.nEdges, k.nPoints);
    EXPECT_EQ(s->rangeU, k.count);
    EXPECT_EQ(s->curve->nControl, 9);
    EXPECT_LE(radiusError(s, k.centre, r, k.plane), 1e-6);
    // The comparison is bit for bit, so a start recomputed from the radius and an angle could miss
    // it by rounding.
    EXPECT_EQ(std::memcmp(&s->rep.points[0], &k.point, sizeof(POINT3D)), 0) << "it starts on the point";
    // Counter-clockwise in the plane's (a, b): a quarter on, the radius
    // has turned from a towards b.
    const POINT3D q = s->rep.points[k.count];
    const double qa = coordOf(q, a) - coordOf(k.centre, a), qb = coordOf(q, b) - coordOf(k.centre, b);
    const double pa = coordOf(k.point, a) - coordOf(k.centre, a), pb = coordOf(k.point, b) - coordOf(k.centre, b);
    // The cross product is r * r times the sine of the turn: +r * r for a quarter
    // counter-clockwise, -r * r for the other way. The tolerance scales with r * r, or the circle
    // of radius 0.001 would pass in either sense.
    EXPECT_NEAR(pa * qb - pb * qa, r * r, 1e-5 * r * r);
    // The circle lies at the depth of the point on it, not at that of the centre.
    for (int32_t i = 0; i < s->rep.nPoints; i++) EXPECT_EQ(coordOf(s->rep.points[i], c), coordOf(k.point, c));
    Free_GEN3D(s);
  }
}

TEST_F(NurbsPrimitive, ArcsSweepInTheKernelsSenseAndEndOnTheirEnds) {
  struct Case {
    double angle;
    int count, plane;
    int32_t spans;
    bool closed;
  };
  // A span covers at most a quarter turn, so exactly GK_PI / 2 stays one span and 0.01 more needs
  // two. 5.0 is about 3.2 quarters and takes 4.
  const Case cases[] = {
      {0.3, 4, 4, 1, false},
      {GK_PI / 2, 16, 4, 1, false},
      {GK_PI / 2 + 0.01, 3, 5, 2, false},
      {GK_PI, 16, 6, 2, false},
      {-3 * GK_PI / 2, 2, 4, 3, false},
      {-GK_PI, 5, 5, 2, false},
      {2 * GK_PI, 4, 4, 4, true},
      {5.0, 1, 6, 4, false},
  };
  const POINT3D centre{3, -2, 1};
  const double r = 7;
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "angle " << k.angle << " plane " << k.plane);
    // The start off the plane's axes, the end where the sweep leads.
    const POINT3D start = Add3D(centre, {float(r * 0.6), float(r * 0.8), float(r * 0.8)});
    POINT3D offset = Sub3D(start, centre);
    int a, b, c;
    gkPlaneAxes(k.plane, &a, &b, &c);
    *coord(&offset, c) = 0;
    // The start is off the centre's depth, so the radius is measured after the normal part is
    // cleared: 7 in planes 4 and 5, but 5.6 * sqrt(2), about 7.92, in plane 6.
    const double inPlane = Norme_POINT3D(offset);
    POINT3D end = Add3D(centre, Vect_angle_2D(offset, k.angle, k.plane));
    *coord(&end, c) = coordOf(start, c);
    GEN3D* s = Arc_NURBS_to_REP3D(centre, inPlane, start, end, k.angle, k.count, k.plane);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->curve->nControl, 2 * k.spans + 1);
    EXPECT_EQ(spansOf(s->curve->knots, s->curve->firstSpan, s->curve->lastSpanBound), k.spans);
    // An open arc needs one more point to close its last span: angle 0.3 with 4 steps has 5 points
    // and 4 edges. The full turn has 16 of each, since its end would repeat the start.
    EXPECT_EQ(s->rep.nPoints, k.spans * k.count + (k.closed ? 0 : 1));
    EXPECT_EQ(s->rep.nEdges, k.closed ? s->rep.nPoints : s->rep.nPoints - 1);
    EXPECT_EQ(bool(s->status & GK_ST_OPEN), !k.closed);
    EXPECT_LE(radiusError(s, centre, inPlane, k.plane), 1e-6);
    EXPECT_EQ(std::memcmp(&s->rep.points[0], &start, sizeof start), 0);
    if (!k.closed) {
      EXPECT_EQ(std::memcmp(&s->rep.points[s->rep.nPoints - 1], &end, sizeof end), 0);
    }
    // Halfway through the sweep the arc is where Vect_angle_2D turns to.
    const int32_t half = k.spans * k.count / 2;
    // half was rounded down, so the angle is worked out again from the sample actually used.
    const double turned = k.angle * half / (k.spans * k.count);
    POINT3D mid = Add3D(centre, Vect_angle_2D(offset, turned, k.plane));
    *coord(&mid, c) = coordOf(start, c);
    // Equal parameter steps do not turn a rational arc by equal angles inside a span. With 2 spans
    // of 5 steps, sample 5 is the end of the first span; with 3 spans of 2, sample 3 is the middle
    // of the second. With both numbers odd the sample is at neither place, so it is not compared.
    if (k.spans % 2 == 0 || k.count % 2 == 0) {
      // On a span end or a span's middle, where sampling is symmetric.
      EXPECT_LE(Distance3D(s->rep.points[half], mid), 1e-4 * r);
    }
    Free_GEN3D(s);
  }
}

TEST_F(NurbsPrimitive, RefusalsBuildNothing) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, which is what lets them convert to this plain function pointer.
    GEN3D* (*build)(void);
  };
  const Case cases[] = {
      {"sphere of NaN radius",
       [] {
         return Update_Sphere_To_NURBS({0, 0, 0}, kNan, 3);
       }},
      {"sphere past float range",
       [] {
         // Each value fits a float on its own, but their sum of 4e38 is past the largest float,
         // about 3.4e38.
         return Update_Sphere_To_NURBS({3e38f, 0, 0}, 1e38, 3);
       }},
      {"box with a NaN corner",
       [] {
         return Update_Brique_To_NURBS({0, 0, 0}, {1, float(kNan), 1});
       }},
      {"grid of one point across",
       [] {
         return Update_Grille_To_NURBS({0, 0, 0}, 1, 1, 1, 4, 4);
       }},
      {"grid in plane 7",
       [] {
         return Update_Grille_To_NURBS({0, 0, 0}, 1, 1, 3, 3, 7);
       }},
      {"grid of NaN cells",
       [] {
         return Update_Grille_To_NURBS({0, 0, 0}, kNan, 1, 3, 3, 4);
       }},
      {"grid past the count limit",
       [] {
         // 65536 * 65536 is 2^32, more than a 32-bit count can hold.
         return Update_Grille_To_NURBS({0, 0, 0}, 1, 1, 1 << 16, 1 << 16, 4);
       }},
      {"rectangle of no step",
       [] {
         return Rectangle_NURBS_to_REP3D({0, 0, 0}, {1, 1, 0}, 0, 4);
       }},
      {"rectangle in plane 3",
       [] {
         return Rectangle_NURBS_to_REP3D({0, 0, 0}, {1, 1, 0}, 5, 3);
       }},
      {"circle of no step",
       [] {
         return Cercle_NURBS_to_REP3D({0, 0, 0}, {1, 0, 0}, 0, 4);
       }},
      {"circle in plane 0",
       [] {
         return Cercle_NURBS_to_REP3D({0, 0, 0}, {1, 0, 0}, 3, 0);
       }},
      {"circle past float range",
       [] {
         // Both coordinates are finite floats, yet the radius they give, about 4.2e38, is not
         // within float range.
         return Cercle_NURBS_to_REP3D({0, 0, 0}, {3e38f, 3e38f, 0}, 3, 4);
       }},
      {"arc of NaN angle",
       [] {
         return Arc_NURBS_to_REP3D({0, 0, 0}, 1, {1, 0, 0}, {0, 1, 0}, kNan, 4, 4);
       }},
      {"arc of no step",
       [] {
         return Arc_NURBS_to_REP3D({0, 0, 0}, 1, {1, 0, 0}, {0, 1, 0}, 1, 0, 4);
       }},
      {"arc in plane 9",
       [] {
         return Arc_NURBS_to_REP3D({0, 0, 0}, 1, {1, 0, 0}, {0, 1, 0}, 1, 4, 9);
       }},
  };
  Free_GEN3D(Init_GEN3D(GK_KIND_CURVE, nullptr));  // the window's record list now exists
  const size_t before = garbyLiveBlocks();
  for (const Case& k : cases) {
    // Cleared for each case, so that a text left by the case before cannot pass for this one's.
    eventerror[0] = '\0';
    EXPECT_EQ(k.build(), nullptr) << k.what;
    EXPECT_NE(eventerror[0], '\0') << k.what << ": no error text";
    EXPECT_EQ(garbyLiveBlocks(), before) << k.what << ": something was left";
  }
}

TEST_F(NurbsPrimitive, SphereInASceneIsAFacetShapeLikeAnyOther) {
  ASSERT_TRUE(PUSH_VIEW());
  New_view(400, 300);
  view* v = GET_VIEW();
  v->eye = {0, 0, 500};
  v->target = {0, 0, 0};
  v->perspective = 0;
  Init_view();
  // Rapport_2D_3D turns pixels into scene units, so the radius covers 40 pixels, and the screen
  // boxes below should be 80 wide and high.
  const double r = 40 * Rapport_2D_3D();
  GEN3D* nurbs = Update_Sphere_To_NURBS({0, 0, 0}, r, 8);
  // Centred 3 r, or 120 pixels, to the right, it ends 160 pixels from the middle of a 400-pixel
  // view: clear of the first sphere and still fully inside.
  GEN3D* facets = Creer_sphere(r, 8, {float(3 * r), 0, 0}, 4);
  setScene({nurbs, facets});

  GEN3D** scene = winGetScene();
  ASSERT_EQ(arraySize(scene), 2);
  EXPECT_EQ(scene[0], nurbs);
  // The array belongs to the caller, but the shapes in it stay in the scene and are used further
  // on.
  arrayFreeArray(scene);
  EXPECT_EQ(walkOrder(nurbs, true), std::vector<GEN3D*>{nurbs}) << "a geometric member";
  for (GEN3D* s : {nurbs, facets}) {
    SCOPED_TRACE(s == nurbs ? "NURBS sphere" : "facet sphere");
    EXPECT_EQ(s->status & GK_KIND_MASK, GK_KIND_FACETS);
    Project_GEN3D(s);
    EXPECT_EQ(s->status & GK_ST_PROJECTION, GK_ST_INSIDE);
    ASSERT_NE(s->rep.proj, nullptr);
    // Every facet point is projected, and the picture spans the sphere.
    for (int32_t i = 0; i < s->rep.nPoints; i++) {
      PROJ3D one;
      // Projecting each point on its own must give exactly the coordinates stored for the whole
      // shape, with no tolerance.
      Project_POINT3D(s->rep.points[i], &one);
      EXPECT_EQ(s->rep.proj[i].x, one.x);
      EXPECT_EQ(s->rep.proj[i].y, one.y);
    }
    const BOITE_2D screen = Limit_2D_GEN3D(s);
    EXPECT_NEAR(screen.right - screen.left, 80, 2);
    EXPECT_NEAR(screen.bottom - screen.top, 80, 2);
    expectEdgesAreTheSides(s);
  }
  // Only its control points are its occurrences; its box is its facets'.
  EXPECT_EQ(occurGetMax(nurbs), 45);
  BOX box;
  Limit_GEN3D(nurbs, &box);
  expectBox(box, {float(-r), float(r), float(-r), float(r), float(-r), float(r)});
  // The scene is emptied first, so it no longer lists the two shapes when they are freed.
  setScene({});
  Free_GEN3D(nurbs);
  Free_GEN3D(facets);
  // Pulls until nothing is left on the view stack, which also undoes the push at the start.
  while (PULL_VIEW()) {
  }
}

}  // namespace
