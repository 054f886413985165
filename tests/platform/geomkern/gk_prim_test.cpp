// The facet primitives: counts, closed and outward spheres and boxes, grids
// and rectangles facing the front, and the refusals.
#include "geomkern/gk_prim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "geomkern/gk_vec.h"
#include "geomkern/gk_view.h"
#include "gk_facet_checks.h"
#include "gk_shape_fixture.h"

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Closed: every side in exactly two faces. Outward: each face's normal
// points away from the centre.
void expectClosedAndOutward(const GEN3D* s, POINT3D centre) {
  for (auto& [side, n] : sideUse(s)) EXPECT_EQ(n, 2) << side.first << "-" << side.second;
  int f = 0;
  for (const Face& face : facesOf(s)) {
    EXPECT_GT(Scalaire_POINTS3D(normalOf(s, face), Sub3D(centreOf(s, face), centre)), 0) << "face " << f;
    f++;
  }
}

float* coord(POINT3D* p, int i) { return i == 0 ? &p->x : i == 1 ? &p->y : &p->z; }

// The horizontal and vertical axes of working planes 4, 5 and 6.
constexpr int kWorking[3][2] = {{0, 1}, {0, 2}, {2, 1}};

// The unit vector the front of working plane `plane` faces.
POINT3D frontOf(int plane, int front) {
  int n;
  gkPlaneAxes(plane, nullptr, nullptr, &n);
  POINT3D v{0, 0, 0};
  *coord(&v, n) = front ? 1.0f : -1.0f;
  return v;
}

void expectBox(const GEN3D* s, BOX want) {
  EXPECT_NEAR(s->box.xmin, want.xmin, 1e-4);
  EXPECT_NEAR(s->box.xmax, want.xmax, 1e-4);
  EXPECT_NEAR(s->box.ymin, want.ymin, 1e-4);
  EXPECT_NEAR(s->box.ymax, want.ymax, 1e-4);
  EXPECT_NEAR(s->box.zmin, want.zmin, 1e-4);
  EXPECT_NEAR(s->box.zmax, want.zmax, 1e-4);
}

void expectPoint(POINT3D got, POINT3D want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.z, want.z);
}

using Primitive = ShapeTest;

TEST_F(Primitive, SphereCountsRadiusPolesAndOutwardFaces) {
  struct Case {
    double radius;
    int points;
    POINT3D centre;
    int plane;
    int n;  // meridians expected
  };
  const Case cases[] = {
      {10, 8, {0, 10, 0}, 4, 8},  {10, 0, {0, 0, 0}, 4, 3}, {10, 2, {0, 0, 0}, 5, 3},
      {2.5, 3, {1, -2, 3}, 6, 3}, {1, 4, {0, 0, 0}, 5, 4},  {100, 17, {-50, 20, 7}, 6, 17},
      {-3, 5, {0, 0, 0}, 4, 5},   // the size of the radius counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "points " << c.points << " plane " << c.plane);
    GEN3D* s = Creer_sphere(c.radius, c.points, c.centre, c.plane);
    ASSERT_NE(s, nullptr);
    const int n = c.n;
    EXPECT_EQ(s->rep.nPoints, 2 + n * (n - 1));
    EXPECT_EQ(s->rep.nFaces, n * n);
    EXPECT_EQ(s->rep.nEdges, 2 * n * n - n);
    EXPECT_EQ(s->status, GK_KIND_FACETS | GK_ST_SHOWN);
    int triangles = 0;
    for (const Face& f : facesOf(s)) triangles += f.size() == 3;
    EXPECT_EQ(triangles, 2 * n);
    const double r = std::fabs(c.radius);
    for (int32_t i = 0; i < s->rep.nPoints; i++) {
      EXPECT_NEAR(Distance3D(s->rep.points[i], c.centre), r, 1e-4) << i;
    }
    // The poles on the vertical axis: y, z for the ground plane 5. The
    // bottom one is the base.
    POINT3D up{0, c.plane == 5 ? 0.0f : 1.0f, c.plane == 5 ? 1.0f : 0.0f};
    POINT3D bottom = Sub3D(c.centre, Mul3D(up, r));
    expectPoint(s->rep.points[0], bottom);
    expectPoint(s->rep.points[s->rep.nPoints - 1], Add3D(c.centre, Mul3D(up, r)));
    expectPoint(Base_GEN3D(s), bottom);
    expectEdgesAreTheSides(s);
    expectClosedAndOutward(s, c.centre);
    // The box is made: along the vertical it runs from pole to pole.
    if (c.plane == 5) {
      EXPECT_FLOAT_EQ(s->box.zmin, bottom.z);
      EXPECT_FLOAT_EQ(s->box.zmax, float(c.centre.z + r));
    } else {
      EXPECT_FLOAT_EQ(s->box.ymin, bottom.y);
      EXPECT_FLOAT_EQ(s->box.ymax, float(c.centre.y + r));
    }
    Free_GEN3D(s);
  }
}

TEST_F(Primitive, BoxStandsOnItsBaseWithOutwardFacesForAnySigns) {
  struct Case {
    double dx, dy, dz;
    POINT3D base;
    BOX box;
  };
  const Case cases[] = {
      {2, 4, 6, {0, 0, 0}, {-1, 1, 0, 4, -3, 3}},
      {-2, 4, 6, {0, 0, 0}, {-1, 1, 0, 4, -3, 3}},
      {2, -4, 6, {1, 1, 1}, {0, 2, -3, 1, -2, 4}},  // extends below the base
      {-2, -4, -6, {0, 0, 0}, {-1, 1, -4, 0, -3, 3}},
      {10, 10, 10, {5, 0, -5}, {0, 10, 0, 10, -10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy << " " << c.dz);
    GEN3D* s = Creer_cube(c.dx, c.dy, c.dz, c.base);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rep.nPoints, 8);
    EXPECT_EQ(s->rep.nFaces, 6);
    EXPECT_EQ(s->rep.nEdges, 12);
    expectBox(s, c.box);
    expectEdgesAreTheSides(s);
    expectClosedAndOutward(s, s->boxCentre);
    // Face 5 is the box's bottom, as the lay-on tool expects.
    EXPECT_LT(normalOf(s, facesOf(s)[5]).y, 0);
    expectPoint(Base_GEN3D(s), c.base);
    Free_GEN3D(s);
  }
}

TEST_F(Primitive, GridsAndRectanglesFaceTheFrontInEveryPlane) {
  for (int plane : {4, 5, 6}) {
    for (int front : {0, 1}) {
      for (auto [w, h] : {std::pair{1.0, 2.0}, {-1.0, 2.0}, {1.0, -2.0}, {-1.5, -0.5}}) {
        SCOPED_TRACE(testing::Message() << "plane " << plane << " front " << front << " size " << w << " x " << h);
        const POINT3D base{1, 2, 3};
        GEN3D* grid = Creer_grille(base, w, h, 3, 4, plane, front);
        GEN3D* rect = Creer_rect(base, 3 * w, 4 * h, plane, front);
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(grid->rep.nPoints, 20);
        EXPECT_EQ(grid->rep.nFaces, 12);
        EXPECT_EQ(grid->rep.nEdges, 3 * 5 + 4 * 4);
        EXPECT_EQ(rect->rep.nPoints, 4);
        EXPECT_EQ(rect->rep.nFaces, 1);
        EXPECT_EQ(rect->rep.nEdges, 4);
        for (GEN3D* s : {grid, rect}) {
          expectEdgesAreTheSides(s);
          for (const Face& f : facesOf(s)) EXPECT_GT(Scalaire_POINTS3D(normalOf(s, f), frontOf(plane, front)), 0);
          // The far corner lies 3 w and 4 h away along the working axes,
          // at the base's depth.
          POINT3D farCorner = s->rep.points[s->rep.nPoints - 1];
          POINT3D want = base;
          *coord(&want, kWorking[plane - 4][0]) += float(3 * w);
          *coord(&want, kWorking[plane - 4][1]) += float(4 * h);
          expectPoint(farCorner, want);
          expectPoint(Base_GEN3D(s), base);
          Free_GEN3D(s);
        }
      }
    }
  }
}

TEST_F(Primitive, GridPointsRunRowByRowFromTheBase) {
  // The cells of 1 x 2 in XY from the origin, 3 by 4 of them: 3 by 8 units.
  GEN3D* s = Creer_grille({0, 0, 0}, 1, 2, 3, 4, 4, 1);
  ASSERT_NE(s, nullptr);
  expectBox(s, {0, 3, 0, 8, 0, 0});
  expectPoint(s->rep.points[1], {1, 0, 0});
  expectPoint(s->rep.points[4], {0, 2, 0});
  expectPoint(s->rep.points[4 * 3 + 2], {2, 6, 0});
  Free_GEN3D(s);
}

TEST_F(Primitive, RefusedSizesAndCountsBuildNothing) {
  struct Case {
    const char* what;
    GEN3D* (*build)(void);
  };
  const Case cases[] = {
      {"sphere NaN radius", [] { return Creer_sphere(kNan, 8, {0, 0, 0}, 4); }},
      {"sphere off the floats", [] { return Creer_sphere(1e39, 8, {0, 0, 0}, 4); }},
      {"sphere infinite centre", [] { return Creer_sphere(1, 8, {float(kInf), 0, 0}, 4); }},
      {"sphere too dense", [] { return Creer_sphere(1, 100000, {0, 0, 0}, 4); }},
      {"sphere densest", [] { return Creer_sphere(1, INT_MAX, {0, 0, 0}, 4); }},
      {"sphere plane", [] { return Creer_sphere(1, 8, {0, 0, 0}, 7); }},
      {"box NaN", [] { return Creer_cube(1, kNan, 1, {0, 0, 0}); }},
      {"box infinite", [] { return Creer_cube(kInf, 1, 1, {0, 0, 0}); }},
      {"grid zero cells", [] { return Creer_grille({0, 0, 0}, 1, 1, 0, 3, 4, 1); }},
      {"grid negative cells", [] { return Creer_grille({0, 0, 0}, 1, 1, 3, -2, 4, 1); }},
      {"grid too many cells", [] { return Creer_grille({0, 0, 0}, 1, 1, 65536, 65536, 4, 1); }},
      {"grid most cells", [] { return Creer_grille({0, 0, 0}, 1e-30, 1e-30, INT_MAX, INT_MAX, 4, 1); }},
      {"grid off the floats", [] { return Creer_grille({0, 0, 0}, 1e38, 1, 100, 1, 5, 1); }},
      {"grid NaN", [] { return Creer_grille({0, 0, 0}, kNan, 1, 1, 1, 6, 1); }},
      {"grid plane", [] { return Creer_grille({0, 0, 0}, 1, 1, 1, 1, 0, 1); }},
      {"rect infinite", [] { return Creer_rect({0, 0, 0}, 1, kInf, 4, 0); }},
  };
  const int32_t records = arraySize(window->shapeRecords);
  for (const Case& c : cases) {
    eventerror[0] = '\0';
    EXPECT_EQ(c.build(), nullptr) << c.what;
    EXPECT_NE(eventerror[0], '\0') << c.what;
  }
  EXPECT_EQ(arraySize(window->shapeRecords), records) << "a refused build left a record";
}

// ---- Lights and cameras -------------------------------------------------------------

class NewLight : public ShapeTest {
 protected:
  void SetUp() override {
    ShapeTest::SetUp();
    ASSERT_TRUE(PUSH_VIEW());
    New_view(800, 600);
  }
  void TearDown() override {
    while (PULL_VIEW()) {
    }
    ShapeTest::TearDown();
  }
  void look(POINT3D eye, POINT3D target, bool perspective) {
    view* v = GET_VIEW();
    v->eye = eye;
    v->target = target;
    v->perspective = perspective ? 1 : 0;
    Init_view();
  }
  // The box holds the three handle points.
  static void expectBoxHolds(const GEN3D* s, std::initializer_list<POINT3D> pts) {
    for (POINT3D p : pts) {
      EXPECT_TRUE(s->box.xmin <= p.x && p.x <= s->box.xmax && s->box.ymin <= p.y && p.y <= s->box.ymax &&
                  s->box.zmin <= p.z && p.z <= s->box.zmax);
    }
  }
};

TEST_F(NewLight, LightsOfEveryTypeAimAtTheViewsTarget) {
  look({0, 0, 1000}, {100, 0, 0}, true);
  const double d = Distance3D({0, 0, 1000}, {100, 0, 0});
  for (int32_t type : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(type);
    GEN3D* s = New_SPOT3D(type);
    ASSERT_NE(s, nullptr);
    const SPOT3D& l = s->light;
    EXPECT_EQ(s->status, GK_KIND_LIGHT | GK_ST_SHOWN);
    EXPECT_EQ(l.type, type == 0 ? GK_LIGHT_BULB : type);
    EXPECT_EQ(l.intensity, 1.0f);
    EXPECT_EQ(std::vector<float>(l.colour, l.colour + 3), std::vector<float>({1, 1, 1}));
    EXPECT_EQ(l.shadow, 1);
    EXPECT_EQ(l.quality, 5);
    expectPoint(l.aim, {100, 0, 0});
    expectPoint(l.position, {50, float(d / 4), 500});
    // The cone: 0.6 wide at unit distance, across the line, horizontal.
    POINT3D line = Sub3D(l.aim, l.position), across = Sub3D(l.aperture, l.aim);
    EXPECT_NEAR(Norme_POINT3D(across), 0.3 * Norme_POINT3D(line), 1e-3);
    EXPECT_NEAR(Scalaire_POINTS3D(across, line), 0, 1e-2);
    EXPECT_EQ(across.y, 0.0f);
    expectPoint(Base_GEN3D(s), l.position);
    expectBoxHolds(s, {l.position, l.aim, l.aperture});
    Free_GEN3D(s);
  }
  for (int32_t type : {-1, 5, 1000}) {
    eventerror[0] = '\0';
    EXPECT_EQ(New_SPOT3D(type), nullptr) << type;
    EXPECT_NE(eventerror[0], '\0');
  }
}

TEST_F(NewLight, CameraSeesWhatTheViewShowsAcrossItsWidth) {
  struct Case {
    POINT3D eye, target;
    bool perspective;
  };
  const Case cases[] = {
      {{0, 300, 1200}, {0, 0, 0}, true},
      {{100, 200, 300}, {10, 20, 30}, true},
      {{0, 0, 500}, {0, 0, 0}, false},
      {{0, 800, 0}, {0, 0, 0}, false},  // looking straight down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.eye.x << " " << c.eye.y << " " << c.eye.z);
    look(c.eye, c.target, c.perspective);
    const view* v = GET_VIEW();
    GEN3D* s = New_CAMERA3D();
    ASSERT_NE(s, nullptr);
    const CAMERA3D& cam = s->camera;
    EXPECT_EQ(s->status, GK_KIND_CAMERA | GK_ST_SHOWN);
    expectPoint(cam.position, c.eye);
    expectPoint(cam.aim, c.target);
    // The aperture lies at the right edge of the view's field at the target:
    // it projects onto the view's horizontal centre line, on the right, half
    // the field's width away.
    const double half = v->angle * Distance3D(c.eye, c.target) / 2;
    EXPECT_NEAR(Distance3D(cam.aperture, cam.aim), half, 1e-3);
    PROJ3D target, aperture;
    Project_POINT3D(cam.aim, &target);
    Project_POINT3D(cam.aperture, &aperture);
    EXPECT_NEAR(aperture.y, target.y, 1);
    EXPECT_NEAR(aperture.x - target.x, v->pixelScale / 2, 1);
    expectPoint(Base_GEN3D(s), c.eye);
    expectBoxHolds(s, {cam.position, cam.aim, cam.aperture});
    Free_GEN3D(s);
  }
}

// A symbol's point i.
POINT3D symbolPoint(const GEN3D* s, int i) { return s->rep.points[i]; }

TEST_F(NewLight, LightSymbolsShowTheStarAndWhatTheTypeReaches) {
  struct Case {
    int32_t type;
    int32_t points, edges;
  };
  // Star: the position and 6 arm ends, 3 lines; a sun adds its aim; a spot
  // and a flood the 8 points of the cone's circle, its 8 sides and 4 lines.
  const Case cases[] = {{GK_LIGHT_BULB, 7, 3}, {GK_LIGHT_SUN, 8, 4}, {GK_LIGHT_SPOT, 15, 15}, {GK_LIGHT_FLOOD, 15, 15}};
  look({0, 0, 1000}, {100, 0, 0}, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    GEN3D* light = New_SPOT3D(c.type);
    light->ownColour = 1, light->red = 9, light->green = 8, light->blue = 7;
    GEN3D* sym = Get_spot_REP3D(light);
    ASSERT_NE(sym, nullptr);
    EXPECT_EQ(sym->status & (GK_KIND_WIRE | GK_KIND_GEOMETRIC), GK_KIND_WIRE);
    EXPECT_EQ(sym->rep.nPoints, c.points);
    EXPECT_EQ(sym->rep.nEdges, c.edges);
    EXPECT_EQ(sym->red, 9);
    expectPoint(Base_GEN3D(sym), light->light.position);
    const SPOT3D& l = light->light;
    const double d = Distance3D(l.position, l.aim);
    expectPoint(symbolPoint(sym, 0), l.position);
    EXPECT_NEAR(Distance3D(symbolPoint(sym, 1), symbolPoint(sym, 2)), d / 5, 1e-2);
    if (c.type >= GK_LIGHT_SPOT) {
      // The circle about the aim, square to the line, through the cone's
      // edge that the aperture point marks.
      const POINT3D line = Sub3D(l.aim, l.position);
      const double radius = Distance3D(l.aperture, l.aim);  // New_SPOT3D puts it square to the line
      for (int k = 7; k < 15; k++) {
        EXPECT_NEAR(Distance3D(symbolPoint(sym, k), l.aim), radius, 1e-2) << k;
        EXPECT_NEAR(Scalaire_POINTS3D(Sub3D(symbolPoint(sym, k), l.aim), line), 0, 1.0) << k;
      }
    }
    for (int32_t i = 0; i < 2 * sym->rep.nEdges; i++) {
      EXPECT_GE(sym->rep.edges[i], 0);
      EXPECT_LT(sym->rep.edges[i], sym->rep.nPoints);
    }
    Free_GEN3D(sym);
    Free_GEN3D(light);
  }
}

TEST_F(NewLight, CameraSymbolFramesTheViewItWasMadeFrom) {
  // A camera made from the view: its frame's top corners lie on the view's
  // left and right edges, its top side above its bottom, the triangle over
  // the top.
  look({0, 300, 1200}, {0, 0, 0}, true);
  GEN3D* camera = New_CAMERA3D();
  GEN3D* sym = Get_camera_REP3D(camera);
  ASSERT_NE(sym, nullptr);
  ASSERT_EQ(sym->rep.nPoints, 8);
  EXPECT_EQ(sym->rep.nEdges, 11);
  PROJ3D p[8];
  for (int i = 0; i < 8; i++) Project_POINT3D(symbolPoint(sym, i), &p[i]);
  EXPECT_NEAR(p[1].x, 0, 1);
  EXPECT_NEAR(p[2].x, 800, 1);
  EXPECT_NEAR(p[1].y, p[2].y, 1);
  EXPECT_LT(p[1].y, p[4].y);
  EXPECT_LT(p[7].y, p[1].y);
  expectPoint(symbolPoint(sym, 0), camera->camera.position);
  Free_GEN3D(sym);
  // Position on the aim: a symbol of unit size, still finite.
  camera->camera.aim = camera->camera.position;
  camera->camera.aperture = camera->camera.position;
  sym = Get_camera_REP3D(camera);
  ASSERT_NE(sym, nullptr);
  EXPECT_NEAR(Distance3D(symbolPoint(sym, 1), symbolPoint(sym, 2)), 0.5, 1e-4);
  Free_GEN3D(sym);
  Free_GEN3D(camera);
}

TEST_F(NewLight, SymbolsOfOtherRecordsAreRefused) {
  GEN3D* facets = Init_GEN3D(GK_KIND_FACETS, nullptr);
  GEN3D* light = New_SPOT3D(GK_LIGHT_SPOT);
  GEN3D* camera = New_CAMERA3D();
  EXPECT_EQ(Get_spot_REP3D(nullptr), nullptr);
  EXPECT_EQ(Get_spot_REP3D(facets), nullptr);
  EXPECT_EQ(Get_spot_REP3D(camera), nullptr);
  EXPECT_EQ(Get_camera_REP3D(light), nullptr);
  light->light.aperture.x = float(kNan);
  eventerror[0] = '\0';
  EXPECT_EQ(Get_spot_REP3D(light), nullptr);
  EXPECT_NE(eventerror[0], '\0');
  for (GEN3D* s : {facets, light, camera}) Free_GEN3D(s);
}

}  // namespace
