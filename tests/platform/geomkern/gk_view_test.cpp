// Tests of the view: the stack, Init_view's derived fields, projection and
// back-projection in every kind of view, shape projection status, clipping,
// framing, navigation, and the screen utilities.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_facet.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_screen.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"

namespace {

// Drives the geometry kernel's view through a real window record and checks it against hand-worked
// pixels and depths. Most cases set eye, target and perspective on the current view, call
// Init_view to refresh the derived fields, then project points and compare the results. The
// current window is the global gWindow, and its stack of views is shared state, so each fixture
// test starts with one pushed view and must leave no shapes behind. Shape projections are cached
// in the shape, so they have to be made again after the view changes. The plain screen tests at
// the end need no window, but they share one global stack of point lists.
constexpr double kW = 800, kH = 600;

// Gives each test its own window holding one view of 800 by 600 pixels, so the centre falls on
// pixel (400, 300), the origin of many expected numbers below.
class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<WindowRec>();
    gWindow = window.get();
    // gWindow has to be set first, because the push works on the current window's stack. New_view
    // then sizes the view that was just pushed.
    ASSERT_TRUE(PUSH_VIEW());
    New_view(kW, kH);
  }
  void TearDown() override {
    // A test may leave several views pushed. They are pulled while gWindow still points to the
    // window, and the loop ends when the stack is empty.
    while (PULL_VIEW()) {
    }
    EXPECT_EQ(window->viewStack, nullptr);
    EXPECT_EQ(window->viewDepth, 0);
    // A test has to free its shapes itself. A record still listed here fails that test, not a
    // later one.
    EXPECT_EQ(arraySize(window->shapeRecords), 0) << "a test left shapes";
    arrayFreeArray(window->shapeRecords);
    gWindow = nullptr;
  }

  // Looks at target from eye, in perspective or not.
  view* look(POINT3D eye, POINT3D target, bool persp) {
    // The raw fields are written straight into the top view, so Init_view must follow before
    // anything reads the axis code, rotation or scale. The returned pointer stays useful for
    // changing the same view again, with another Init_view after each change.
    view* v = GET_VIEW();
    v->eye = eye;
    v->target = target;
    v->perspective = persp ? 1 : 0;
    Init_view();
    return v;
  }

  // Builds a shown curve from the points in the order given. The caller owns it and must free it,
  // or link it into a group that is freed.
  GEN3D* curve(std::initializer_list<POINT3D> pts) {
    GEN3D* s = Init_GEN3D(GK_KIND_CURVE | GK_ST_SHOWN, nullptr);
    for (POINT3D p : pts) Cree_point_forme(s, p);
    return s;
  }

  std::unique_ptr<WindowRec> window;
};

// The casts are needed because braces refuse to narrow a double to the float members. Expected
// values therefore carry float rounding, which the tolerances allow for.
POINT3D P(double x, double y, double z) { return {float(x), float(y), float(z)}; }

double coord(POINT3D p, int i) { return i == 0 ? p.x : i == 1 ? p.y : p.z; }

double dist(POINT3D a, POINT3D b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// ---- Init_view: standard views ---------------------------------------------------------

struct StandardView {
  // Offset of the eye from the target. The tests add it to a target away from the origin, so code
  // that used the eye's position alone would fail.
  POINT3D eyeOffset;
  int axisCode, plane, front, alongY, alongZ, firstAxis, secondAxis;
};

TEST_F(ViewTest, InitViewGivesTheStandardViewsTheirCodesAndPlanes) {
  // The largest part of the offset picks the plane: 4 for Z, 5 for Y, 6 for X, and front is 1 when
  // that part is positive. For example, (300, 200, 900) is mostly Z, so it counts as the front
  // view, code 1. From above or below, the small sideways lean picks the last digit of the code,
  // and an eye straight above gives 11 while one straight below gives 23.
  const StandardView cases[] = {
      {P(0, 0, 1000), 1, 4, 1, 0, 1, 2, 1},    {P(-1000, 0, 0), 2, 6, 0, 0, 0, 2, 3},
      {P(0, 0, -1000), 3, 4, 0, 0, 1, 2, 1},   {P(1000, 0, 0), 4, 6, 1, 0, 0, 2, 3},
      {P(0, 1000, 0), 11, 5, 1, 1, 0, 3, 1},   {P(0, 1000, 10), 11, 5, 1, 1, 0, 3, 1},
      {P(-10, 1000, 0), 12, 5, 1, 1, 0, 3, 1}, {P(0, 1000, -10), 13, 5, 1, 1, 0, 3, 1},
      {P(10, 1000, 0), 14, 5, 1, 1, 0, 3, 1},  {P(0, -1000, 10), 21, 5, 0, 1, 0, 3, 1},
      {P(0, -1000, 0), 23, 5, 0, 1, 0, 3, 1},  {P(300, 200, 900), 1, 4, 1, 0, 1, 2, 1},
  };
  for (const StandardView& c : cases) {
    SCOPED_TRACE(::testing::Message() << "eye " << c.eyeOffset.x << " " << c.eyeOffset.y << " "
                                      << c.eyeOffset.z);
    POINT3D t = P(5, -3, 2);
    view* v = look(P(t.x + c.eyeOffset.x, t.y + c.eyeOffset.y, t.z + c.eyeOffset.z), t, false);
    EXPECT_EQ(v->axisCode, c.axisCode);
    EXPECT_EQ(winGetPlane(), c.plane);
    EXPECT_EQ(winGetFront(), c.front);
    EXPECT_EQ(v->alongY, c.alongY);
    EXPECT_EQ(v->alongZ, c.alongZ);
    // The up flag is expected only for the views along Y, where the plane is 5.
    EXPECT_EQ(v->upFlag, c.plane == 5);
    EXPECT_EQ(v->firstAxis, c.firstAxis);
    EXPECT_EQ(v->secondAxis, c.secondAxis);
  }
}

// The parallel views follow the hidden-line engine's table: view x, y from
// the target and depth from the eye.
TEST_F(ViewTest, ParallelViewsProjectAsTheAxisCodeTableSays) {
  struct Row {
    POINT3D eyeOffset;
    double x[3], y[3], z[3];  // coefficients of X, Y, Z
  };
  // Each row gives the signed world axis that becomes view right, view down and depth. Rows for
  // views from above lean by one unit to choose the quarter turn, yet their expected projection
  // stays exactly along the axes.
  const Row rows[] = {
      {P(0, 0, 100), {1, 0, 0}, {0, -1, 0}, {0, 0, -1}},   // 1
      {P(-100, 0, 0), {0, 0, 1}, {0, -1, 0}, {1, 0, 0}},   // 2
      {P(0, 0, -100), {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},  // 3
      {P(100, 0, 0), {0, 0, -1}, {0, -1, 0}, {-1, 0, 0}},  // 4
      {P(0, 100, 1), {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},    // 11
      {P(-1, 100, 0), {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}},  // 12
      {P(0, 100, -1), {-1, 0, 0}, {0, 0, -1}, {0, -1, 0}}, // 13
      {P(1, 100, 0), {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},   // 14
  };
  POINT3D t = P(10, 20, 30);
  for (const Row& r : rows) {
    view* v = look(P(t.x + r.eyeOffset.x, t.y + r.eyeOffset.y, t.z + r.eyeOffset.z), t, false);
    SCOPED_TRACE(v->axisCode);
    // Pixels per world unit in a parallel view: the pixel scale divided by the world width, which
    // is angle times distance.
    double k = v->pixelScale / (v->angle * v->distance);
    POINT3D q = P(t.x + 3, t.y - 5, t.z + 7);
    // Differences from the target serve for x and y, while depth is measured from the eye. In the
    // first row this gives 3 right, 5 down and a depth of 130 - 37 = 93.
    double d[3] = {3, -5, 7};
    double ex = 0, ey = 0, ez = 0;
    for (int i = 0; i < 3; i++) {
      ex += r.x[i] * d[i];
      ey += r.y[i] * d[i];
      ez += r.z[i] * (coord(q, i) - coord(v->eye, i));
    }
    float px, py;
    Project_world(q, &px, &py);
    EXPECT_NEAR(px, kW / 2 + k * ex, 1e-3);
    EXPECT_NEAR(py, kH / 2 + k * ey, 1e-3);
    PROJ3D pr;
    Project_POINT3D(q, &pr);
    EXPECT_NEAR(pr.depth, ez, 1e-3);
  }
}

// The renderer builds its camera from the view's pixel window, eye, target
// and angle; its pixels must be the kernel's.
TEST_F(ViewTest, RendererCameraFromPixelWindowMatchesTheProjection) {
  view* v = look(P(400, 250, 700), P(10, -20, 5), true);
  // A shifted, scrolled and rescaled view makes the pixel window differ from the plain 800 by 600
  // rectangle, so a renderer that ignored any of these would be caught.
  v->offsetX = 13;
  v->scroll[1] = -7;
  v->pixelScale = 900;
  Init_view();
  // The renderer's basis: right horizontal, down = forward x right.
  double fx = v->target.x - v->eye.x, fy = v->target.y - v->eye.y, fz = v->target.z - v->eye.z;
  double fl = std::sqrt(fx * fx + fy * fy + fz * fz);
  fx /= fl, fy /= fl, fz /= fl;
  // The right vector has no Y part, which keeps the horizon level. It would vanish for a view
  // straight up or down, so the eye chosen here is oblique.
  double rx = -fz, rz = fx, rl = std::sqrt(rx * rx + rz * rz);
  rx /= rl, rz /= rl;
  // Forward and right are perpendicular unit vectors, so their cross product needs no normalising.
  // Looking along -Z, right is +X and down is -Y, which matches pixel rows that grow downwards.
  double dx = fy * rz, dy = fz * rx - fx * rz, dz = -fy * rx;
  // Entries 0 and 1 are the full image size, 2 and 3 the right and bottom edges, 4 and 5 the left
  // and top edges of the visible part.
  double fullW = v->pixwin[0], left = v->pixwin[4], top = v->pixwin[5];
  double fullH = v->pixwin[1];
  double scale = fullW / v->angle;
  // Moves the origin from the centre of the full image to the corner of the visible part, since
  // the kernel's pixels count from that corner.
  double xoff = fullW / 2 - left, yoff = fullH / 2 - top;
  for (POINT3D q : {P(0, 0, 0), P(100, 50, -30), P(-80, 120, 200)}) {
    double ox = q.x - v->eye.x, oy = q.y - v->eye.y, oz = q.z - v->eye.z;
    double x = ox * rx + oz * rz, y = ox * dx + oy * dy + oz * dz, z = ox * fx + oy * fy + oz * fz;
    float px, py;
    Project_world(q, &px, &py);
    EXPECT_NEAR(px, scale * x / z + xoff, 1e-2);
    EXPECT_NEAR(py, scale * y / z + yoff, 1e-2);
  }
  EXPECT_NEAR(v->pixwin[2] - v->pixwin[4], v->width, 1e-9);
  EXPECT_NEAR(v->pixwin[3] - v->pixwin[5], v->height, 1e-9);
}

// ---- Projection and back-projection -----------------------------------------------------

struct Look {
  POINT3D eye, target;
  bool persp;
};

// Five parallel and four perspective views, which between them reach the three working planes. The
// slightly tilted eyes take in views from above that are not exactly on the axis.
const Look kLooks[] = {
    {P(0, 0, 1000), P(0, 0, 0), false},     {P(-900, 0, 10), P(0, 0, 0), false},
    {P(5, 800, 40), P(0, 0, 0), false},     {P(-30, 700, -5), P(0, 0, 0), false},
    {P(0, 0, -600), P(10, 10, 10), false},  {P(0, 0, 1000), P(0, 0, 0), true},
    {P(600, 400, 800), P(20, 0, -10), true}, {P(-500, -300, 200), P(0, 50, 0), true},
    {P(1, 900, 0.5), P(0, 0, 0), true},
};

TEST_F(ViewTest, BackProjectionAtTheReferenceDepthRoundTrips) {
  const POINT3D points[] = {P(0, 0, 0), P(120, -40, 33), P(-200, 150, -90), P(10, 300, 5)};
  for (const Look& l : kLooks) {
    look(l.eye, l.target, l.persp);
    for (POINT3D q : points) {
      float px, py;
      Project_world(q, &px, &py);
      POINT3D back;
      // The original point only supplies the depth. Pixels are kept as floats here, so the
      // tolerance covers rounding and not lost fractions.
      ASSERT_TRUE(Inverse_pt3d(px, py, q, &back));
      EXPECT_LT(dist(back, q), 0.05) << GET_VIEW()->axisCode << " persp " << l.persp;
    }
  }
}

TEST_F(ViewTest, BackProjectionOnTheWorkingPlaneRoundTrips) {
  const POINT3D points[] = {P(0, 0, 0), P(120, -40, 33), P(-200, 150, -90)};
  for (const Look& l : kLooks) {
    look(l.eye, l.target, l.persp);
    int plane = winGetPlane();
    for (POINT3D q : points) {
      float px, py;
      Project_world(q, &px, &py);
      POINT3D back{};
      // The plane coordinate taken from the original point must match the view's working plane. A
      // plane seen edge-on would give no usable crossing.
      bool ok = plane == 4 ? Inverse_ptZ(px, py, q.z, &back)
                : plane == 5 ? Inverse_ptY(px, py, q.y, &back)
                             : Inverse_ptX(px, py, q.x, &back);
      ASSERT_TRUE(ok);
      EXPECT_LT(dist(back, q), 0.05) << "plane " << plane << " persp " << l.persp;
      POINT3D viaCode{};
      // The plane code passed with a minus sign must give the same point as the direct call, so
      // callers may hand over either sign.
      EXPECT_TRUE(Inverse_pt_plane(px, py, q, -plane, &viaCode));
      EXPECT_LT(dist(viaCode, back), 1e-3);
    }
  }
}

TEST_F(ViewTest, WholePixelsComeBackWithinAPixel) {
  for (const Look& l : kLooks) {
    look(l.eye, l.target, l.persp);
    POINT3D q = P(37.3, -12.9, 4.4);
    PROJ3D pr;
    Project_POINT3D(q, &pr);
    POINT3D back;
    Inverse_pt3d(pr.x, pr.y, q, &back);
    // Truncation loses less than a pixel in each direction; a pixel spans
    // more world units farther from the eye in perspective.
    double perPixel = Rapport_2D_3D();
    // Size on screen shrinks in proportion to depth. A point twice as far away as the target
    // therefore spans twice the world units per pixel.
    if (l.persp) perPixel *= pr.depth / GET_VIEW()->distance;
    // Less than one pixel is lost in each of two directions, so the error stays below the
    // diagonal, about 1.41 pixels. The factor 1.5 leaves a little room for float rounding.
    EXPECT_LT(dist(back, q), 1.5 * perPixel);
  }
}

TEST_F(ViewTest, PlaneSeenEdgeOnFallsBackToTheTargetDepth) {
  look(P(0, 0, 1000), P(0, 0, 0), false);  // front view: x = c is edge-on
  POINT3D out;
  // The sight lines run parallel to the plane x = 7, so there is no single crossing. The call
  // reports false but still fills the point, with x forced to 7 and depth taken from the target.
  EXPECT_FALSE(Inverse_ptX(kW / 2 + 50, kH / 2, 7, &out));
  EXPECT_FLOAT_EQ(out.x, 7);
  EXPECT_FLOAT_EQ(out.z, 0);  // the target's depth
  // In perspective a plane met behind the eye falls back too.
  look(P(0, 100, 1000), P(0, 100, 0), true);
  // The eye is at height 100 and looks level. A ray through the top row climbs, so it could meet
  // the plane y = 0 only behind the eye.
  EXPECT_FALSE(Inverse_ptY(kW / 2, 0, 0, &out));  // pixel above the horizon
  EXPECT_FLOAT_EQ(out.y, 0);
  // 7 is none of the plane codes 4, 5 and 6, so the call fails and the reference point's depth is
  // used, giving z = 3.
  EXPECT_FALSE(Inverse_pt_plane(1, 1, P(1, 2, 3), 7, &out));
  EXPECT_FLOAT_EQ(out.z, 3);
}

TEST_F(ViewTest, RapportIsWorldUnitsPerPixelAtTheTarget) {
  for (bool persp : {false, true}) {
    look(P(0, 0, 500), P(0, 0, 0), persp);
    double r = Rapport_2D_3D();
    ASSERT_GT(r, 0);
    float x0, y0, x1, y1;
    Project_world(P(0, 0, 0), &x0, &y0);
    // A world step of 100 times the ratio must cover 100 pixels, in perspective too, because both
    // points lie at the target's depth.
    Project_world(P(float(100 * r), 0, 0), &x1, &y1);
    EXPECT_NEAR(x1 - x0, 100, 1e-2);
    EXPECT_NEAR(y1 - y0, 0, 1e-3);
  }
  // Zooming halves it in both kinds of view.
  look(P(0, 0, 250), P(0, 0, 0), false);
  double half = Rapport_2D_3D();
  look(P(0, 0, 500), P(0, 0, 0), false);
  EXPECT_NEAR(Rapport_2D_3D(), 2 * half, 1e-9);
  New_view(0, 0);
  // A view without size has no pixels to measure, and the ratio comes back as 0. Code that divides
  // by it has to check for that first.
  EXPECT_EQ(Rapport_2D_3D(), 0);
}

TEST_F(ViewTest, PixelsAreTruncatedAndLimited) {
  look(P(0, 0, 1000), P(0, 0, 0), false);
  double r = Rapport_2D_3D();
  PROJ3D pr;
  Project_POINT3D(P(float(10.7 * r), float(-3.7 * r), 0), &pr);
  EXPECT_EQ(pr.x, 410);  // 400 + 10.7
  EXPECT_EQ(pr.y, 303);  // 300 + 3.7, y downwards
  // Huge coordinates stop at 32000 instead of overflowing the integer. World y of -1e30 goes to
  // the positive limit because pixel rows grow downwards.
  Project_POINT3D(P(1e30f, -1e30f, 0), &pr);
  EXPECT_EQ(pr.x, 32000);
  EXPECT_EQ(pr.y, 32000);
  // A NaN fails ordinary comparisons, so it could slip through a simple clamp. It is expected at
  // the lower limit, well off the screen.
  Project_POINT3D(P(NAN, 0, 0), &pr);
  EXPECT_EQ(pr.x, -32000);
  // Behind the eye in perspective: placed as at the near distance, on its
  // own side, with its true (negative) depth.
  look(P(0, 0, 1000), P(0, 0, 0), true);
  Project_POINT3D(P(10, 0, 2000), &pr);
  EXPECT_GT(pr.x, 800);
  EXPECT_NEAR(pr.depth, -1000, 1e-3);
  EXPECT_FALSE(Is_point_visible(P(10, 0, 2000)));
  EXPECT_TRUE(Is_point_visible(P(10, 0, 0)));
}

TEST_F(ViewTest, DegenerateInputsGiveAUsableView) {
  // With eye and target at the same place there is no direction to look in. The view falls back to
  // the front view and keeps a minimum distance, so later divisions have something to work with.
  view* v = look(P(3, 3, 3), P(3, 3, 3), true);
  EXPECT_EQ(v->axisCode, 1);
  EXPECT_GE(v->distance, GK_VIEW_MIN_DISTANCE);
  v->angle = -2;
  // Init_view repairs bad raw fields in place: an angle that is not positive becomes 1, and an
  // infinite eye coordinate becomes finite.
  v->eye.x = INFINITY;
  Init_view();
  EXPECT_EQ(v->angle, 1.0);
  EXPECT_TRUE(std::isfinite(v->eye.x));
  // Negative and NaN sizes become 0, and an oversized one is cut to the limit.
  New_view(-5, NAN);
  EXPECT_EQ(v->width, 0);
  EXPECT_EQ(v->height, 0);
  New_view(1e9, 10);
  EXPECT_EQ(v->width, GK_VIEW_MAX_SIZE);
}

// ---- Project_GEN3D --------------------------------------------------------------------

TEST_F(ViewTest, ProjectGEN3DSetsOneStatusBitPerRecord) {
  for (bool persp : {false, true}) {
    SCOPED_TRACE(persp);
    look(P(0, 0, 1000), P(0, 0, 0), persp);
    double r = Rapport_2D_3D();
    // Lengths in pixels turned into world units: 100 pixels stays inside the view, while 2000 lies
    // far beyond the 400 pixels between centre and right edge.
    float in = float(100 * r), far = float(2000 * r);
    struct Case {
      std::vector<POINT3D> pts;
      uint32_t bit;
    };
    // A shape is outside only if its points share a side they all lie beyond. Two points off to
    // the right can be dropped, but four corners around the view cannot, since the lines between
    // them may pass through it. A shape without points is outside.
    const Case cases[] = {
        {{P(-in, -in, 0), P(in, in, 0)}, GK_ST_INSIDE},
        {{P(0, 0, 0), P(far, 0, 0)}, GK_ST_CROSSING},
        {{P(far, 0, 0), P(far, far, 0)}, GK_ST_OUTSIDE},
        // All points outside, on different sides: it may cross the view.
        {{P(-far, -far, 0), P(far, -far, 0), P(far, far, 0), P(-far, far, 0)}, GK_ST_CROSSING},
        {{}, GK_ST_OUTSIDE},
    };
    for (const Case& c : cases) {
      GEN3D* s = Init_GEN3D(GK_KIND_CURVE | GK_ST_SHOWN, nullptr);
      for (POINT3D p : c.pts) Cree_point_forme(s, p);
      s->status |= GK_ST_INSIDE | GK_ST_OUTSIDE;  // stale bits are replaced
      Project_GEN3D(s);
      // Exactly one of the projection bits may remain, so the comparison is with the whole mask.
      // The shown flag next to it has to survive.
      EXPECT_EQ(s->status & GK_ST_PROJECTION, c.bit);
      EXPECT_TRUE(s->status & GK_ST_SHOWN);
      for (int32_t i = 0; i < s->rep.nPoints; i++) {
        PROJ3D one;
        Project_POINT3D(s->rep.points[i], &one);
        // The cached projections must equal single-point projections exactly, since both are
        // expected to truncate and limit in the same way.
        EXPECT_EQ(s->rep.proj[i].x, one.x);
        EXPECT_EQ(s->rep.proj[i].y, one.y);
        EXPECT_EQ(s->rep.proj[i].depth, one.depth);
      }
      Free_GEN3D(s);
    }
  }
}

TEST_F(ViewTest, ShapeBehindTheEyeIsOutsideInPerspectiveOnly) {
  look(P(0, 0, 1000), P(0, 0, 0), true);
  // Both points have z above the eye's 1000, so their depths are -500 and -600. A parallel view
  // has no near cut, which is why the same shape is inside once perspective is turned off.
  GEN3D* s = curve({P(0, 0, 1500), P(10, 10, 1600)});
  Project_GEN3D(s);
  EXPECT_EQ(s->status & GK_ST_PROJECTION, GK_ST_OUTSIDE);
  GET_VIEW()->perspective = 0;
  Init_view();
  Project_GEN3D(s);
  EXPECT_EQ(s->status & GK_ST_PROJECTION, GK_ST_INSIDE);
  Free_GEN3D(s);
}

TEST_F(ViewTest, GroupStatusSumsUpItsMembers) {
  look(P(0, 0, 1000), P(0, 0, 0), true);
  float far = float(2000 * Rapport_2D_3D());
  GEN3D* group = Init_GEN3D(GK_KIND_GROUP | GK_ST_SHOWN, nullptr);
  GEN3D* a = curve({P(0, 0, 0), P(1, 1, 0)});
  GEN3D* b = curve({P(far, 0, -100), P(far, far, -200)});
  // A nested group without points of its own. Its status can come only from the curve inside it,
  // which shows that the summing up goes down more than one level.
  GEN3D* inner = Init_GEN3D(GK_KIND_GROUP, nullptr);
  GEN3D* c = curve({P(2, 2, 50)});
  // The tree is linked by hand: members hang from firstMember and follow one another through
  // nextSibling. Freeing the outer group at the end must release the whole tree, or TearDown would
  // report shapes left over.
  group->firstMember = a;
  a->nextSibling = inner;
  inner->firstMember = c;
  Project_GEN3D(group);
  EXPECT_EQ(a->status & GK_ST_PROJECTION, GK_ST_INSIDE);
  EXPECT_EQ(inner->status & GK_ST_PROJECTION, GK_ST_INSIDE);
  EXPECT_EQ(group->status & GK_ST_PROJECTION, GK_ST_INSIDE);
  // Adding one member that is outside to a group that was inside makes the group crossing, as the
  // members no longer agree.
  inner->nextSibling = b;
  Project_GEN3D(group);
  EXPECT_EQ(b->status & GK_ST_PROJECTION, GK_ST_OUTSIDE);
  EXPECT_EQ(group->status & GK_ST_PROJECTION, GK_ST_CROSSING);
  // The group's depth range covers its members' (depths 950 to 1200).
  EXPECT_NEAR(group->depthMin, 950, 1e-3);
  EXPECT_NEAR(c->depthMin, 950, 1e-3);
  Free_GEN3D(group);
}

TEST_F(ViewTest, DepthStepSpreadsTheDepthsOverTheShades) {
  look(P(0, 0, 1000), P(0, 0, 0), true);
  window->colorScales.scaleLength = 10;
  GEN3D* s = curve({P(0, 0, 100), P(0, 0, -100), P(1, 1, 0)});
  Project_GEN3D(s);
  EXPECT_NEAR(s->depthMin, 900, 1e-3);
  // Depths run from 900 to 1100, and the range of 200 shared among 10 shades gives steps of 20.
  EXPECT_NEAR(s->depthStep, 20, 1e-4);
  GEN3D* flat = curve({P(0, 0, 0), P(5, 0, 0)});
  Project_GEN3D(flat);
  // Points at one depth give a range of zero. The step is held at a small positive value so that
  // dividing by it stays finite.
  EXPECT_FLOAT_EQ(flat->depthStep, 1e-6f);
  Free_GEN3D(s);
  Free_GEN3D(flat);
}

TEST_F(ViewTest, LightsAreJudgedByTheirHandlePoints) {
  look(P(0, 0, 1000), P(0, 0, 0), false);
  GEN3D* light = Init_GEN3D(GK_KIND_LIGHT | GK_ST_SHOWN, nullptr);
  // The light has no points added to it, so its status has to come from position, aim and
  // aperture. Moving the position far away leaves the other two in view, hence crossing and not
  // outside.
  light->light.position = P(10, 10, 10);
  light->light.aim = P(0, 0, 0);
  light->light.aperture = P(5, 0, 0);
  Project_GEN3D(light);
  EXPECT_EQ(light->status & GK_ST_PROJECTION, GK_ST_INSIDE);
  light->light.position = P(1e6, 0, 0);
  Project_GEN3D(light);
  EXPECT_EQ(light->status & GK_ST_PROJECTION, GK_ST_CROSSING);
  Free_GEN3D(light);
}

TEST_F(ViewTest, ProjectOccurUpdatesOnlyTheSelectedPoints) {
  look(P(0, 0, 1000), P(0, 0, 0), false);
  GEN3D* s = curve({P(0, 0, 0), P(10, 0, 0), P(20, 0, 0)});
  Project_GEN3D(s);
  PROJ3D before0 = s->rep.proj[0], before1 = s->rep.proj[1];
  // Both points move, but only index 1 is selected. Point 0 must keep its old projection, which
  // shows that unselected points are not touched.
  s->rep.points[0].x = 50;
  s->rep.points[1].x = 50;
  int32_t sel[2] = {1, 99};  // an index past the end is skipped
  s->rep.selected = sel;
  s->rep.nSelected = 2;
  Project_occur(s);
  // The selection is a local array that the shape does not own, so it is unhooked before the shape
  // is freed.
  s->rep.selected = nullptr;
  s->rep.nSelected = 0;
  EXPECT_EQ(s->rep.proj[0].x, before0.x);
  EXPECT_GT(s->rep.proj[1].x, before1.x);
  Free_GEN3D(s);
}

// ---- Clipping -------------------------------------------------------------------------

TEST_F(ViewTest, ProjectVertexClipsToTheView) {
  for (bool persp : {false, true}) {
    SCOPED_TRACE(persp);
    look(P(0, 0, 1000), P(0, 0, 0), persp);
    // World size of one pixel at the target's depth, so the ends below can be read as pixel
    // offsets from the centre (400, 300).
    float r = float(Rapport_2D_3D());
    PROJ3D a, b, pa, pb;
    // Inside: the plain projections.
    ASSERT_TRUE(Project_vertex(P(0, 0, 0), P(100 * r, 50 * r, 0), &a, &b));
    Project_POINT3D(P(100 * r, 50 * r, 0), &pb);
    EXPECT_EQ(b.x, pb.x);
    EXPECT_EQ(b.y, pb.y);
    // Out through the right side.
    ASSERT_TRUE(Project_vertex(P(0, 0, 0), P(1000 * r, 0, 0), &a, &b));
    // The end at column 1400 is cut back to the right edge at 800, while the end already inside
    // stays at the centre. The row remains 300 because the segment is level.
    EXPECT_EQ(a.x, 400);
    EXPECT_EQ(b.x, 800);
    EXPECT_EQ(b.y, 300);
    // Through the view from outside on both sides.
    ASSERT_TRUE(Project_vertex(P(-1000 * r, 0, 0), P(1000 * r, 0, 0), &pa, &pb));
    EXPECT_EQ(pa.x, 0);
    EXPECT_EQ(pb.x, 800);
    // Wholly beside the view.
    EXPECT_FALSE(Project_vertex(P(1000 * r, 0, 0), P(1000 * r, 10 * r, 0), &a, &b));
  }
  // A segment from in front of the eye to behind it is cut at the near
  // distance.
  look(P(0, 0, 1000), P(0, 0, 0), true);
  PROJ3D a, b;
  ASSERT_TRUE(Project_vertex(P(0, 0, 0), P(0, 0, 5000), &a, &b));
  // The near distance is a fraction of the view's distance, here 1000. Without the cut, the end
  // behind the eye would have a negative depth and divide to the wrong side.
  EXPECT_NEAR(b.depth, GK_VIEW_NEAR * 1000, 1e-3);
  EXPECT_NEAR(a.depth, 1000, 1e-3);
}

// ---- Framing and navigation -------------------------------------------------------------

TEST_F(ViewTest, MakeReculFramesEveryPointInsideTheView) {
  for (bool persp : {false, true}) {
    SCOPED_TRACE(persp);
    look(P(300, 200, 100), P(10, 0, 0), persp);
    POINT3D targetBefore = GET_VIEW()->target;
    double dir[3];
    // The third row of the rotation is the viewing direction. Framing may move the eye along it
    // but must not turn the view or shift the target.
    for (int i = 0; i < 3; i++) dir[i] = GET_VIEW()->rot[2][i];
    GEN3D* a = curve({P(-5000, 0, 0), P(5000, 300, 0)});
    GEN3D* b = curve({P(0, 4000, 2000), P(0, -100, -3000)});
    // The list has no count and ends with a null pointer, which has to be there.
    GEN3D* shapes[] = {a, b, nullptr};
    ASSERT_TRUE(Make_recul(shapes));
    EXPECT_EQ(dist(GET_VIEW()->target, targetBefore), 0);
    for (int i = 0; i < 3; i++) EXPECT_NEAR(GET_VIEW()->rot[2][i], dir[i], 1e-4);
    int32_t x1, y1, x2, y2;
    // Make_recul has changed the view, so the shapes are projected again before their status and
    // screen limits are read.
    Project_GEN3D(a);
    Project_GEN3D(b);
    EXPECT_EQ(a->status & GK_ST_PROJECTION, GK_ST_INSIDE);
    EXPECT_EQ(b->status & GK_ST_PROJECTION, GK_ST_INSIDE);
    ASSERT_TRUE(Limit_2D_Array(shapes, &x1, &y1, &x2, &y2));
    // Snug: some point reaches the margin of a twentieth of the view.
    bool snug = x1 <= kW / 20 + 2 || x2 >= kW - kW / 20 - 2 || y1 <= kH / 20 + 2 ||
                y2 >= kH - kH / 20 - 2;
    EXPECT_TRUE(snug) << x1 << " " << y1 << " " << x2 << " " << y2;
    Free_GEN3D(a);
    Free_GEN3D(b);
  }
  // An empty list and a null list give nothing to frame, and both are refused.
  GEN3D* none[] = {nullptr};
  EXPECT_FALSE(Make_recul(none));
  EXPECT_FALSE(Make_recul(nullptr));
}

TEST_F(ViewTest, NavigationStepsMoveTheEyeAndTheTarget) {
  view* v = look(P(0, 0, 1000), P(0, 0, 0), true);
  // Step 10 shortens the distance to 0.8 of its value and step 11 divides by the same factor, so
  // the pair brings 1000 to 800 and back again.
  ASSERT_TRUE(Move3D(10));
  EXPECT_NEAR(v->distance, 800, 1e-3);
  ASSERT_TRUE(Move3D(11));
  EXPECT_NEAR(v->distance, 1000, 1e-3);
  ASSERT_TRUE(Move3D(2));  // east: the eye moves to the view's right
  EXPECT_GT(v->eye.x, 0);
  EXPECT_NEAR(v->distance, 1000, 1e-2);
  EXPECT_EQ(dist(v->target, P(0, 0, 0)), 0);
  ASSERT_TRUE(Move3D(3));  // north: the eye rises
  EXPECT_GT(v->eye.y, 0);
  // From here the roles change: earlier steps move the eye around a fixed target, while the next
  // ones swing the target around a fixed eye.
  POINT3D eye = v->eye;
  ASSERT_TRUE(Move3D(5));  // sidewest: the target moves to the left
  EXPECT_EQ(dist(v->eye, eye), 0);
  PROJ3D oldTarget;
  Project_POINT3D(P(0, 0, 0), &oldTarget);
  EXPECT_GT(oldTarget.x, kW / 2);  // the old target is now right of centre
  ASSERT_TRUE(Move3D(9));          // sideup: level
  EXPECT_NEAR(v->target.y, v->eye.y, 1e-2);
  POINT3D t0 = v->target, e0 = v->eye;
  ASSERT_TRUE(Move3D(12));  // movewest: both move by the same vector
  EXPECT_NEAR(v->target.x - t0.x, v->eye.x - e0.x, 1e-3);
  // The step grows with angle times distance, a twentieth of it, so a move looks equally large on
  // screen at any zoom.
  EXPECT_NEAR(dist(v->target, t0), 0.05 * v->angle * v->distance, 1e-2);
  // Codes outside the known steps and a NaN amount are refused, while a fractional amount is
  // accepted.
  EXPECT_FALSE(Move3D(20));
  EXPECT_FALSE(Move3D(-1));
  EXPECT_FALSE(SlowMove3D(2, NAN));
  EXPECT_TRUE(SlowMove3D(10, 0.5));
}

TEST_F(ViewTest, ParallelTurnsStepThroughTheStandardViews) {
  view* v = look(P(0, 0, 1000), P(0, 0, 0), false);
  ASSERT_TRUE(Move3D(2));
  EXPECT_EQ(v->axisCode, 4);
  ASSERT_TRUE(Move3D(2));
  EXPECT_EQ(v->axisCode, 3);
  // Two turns the other way undo the two before, so the codes run 1, 4, 3 and then back through 4
  // to 1.
  ASSERT_TRUE(Move3D(1));
  ASSERT_TRUE(Move3D(1));
  EXPECT_EQ(v->axisCode, 1);
  ASSERT_TRUE(Move3D(3));  // over the top, never past the vertical
  EXPECT_EQ(v->axisCode, 11);
  ASSERT_TRUE(Move3D(3));
  // The step still reports success at the top, though the view stays where it is.
  EXPECT_EQ(v->axisCode, 11);
  ASSERT_TRUE(Move3D(2));  // the top view turns a quarter
  EXPECT_EQ(v->axisCode, 14);
  ASSERT_TRUE(Move3D(4));
  // Code 14 is a top view whose eye leans towards +X, so going down from it lands on the side view
  // from +X and not on the front view.
  EXPECT_EQ(v->axisCode, 4);
}

// ---- The view stack -------------------------------------------------------------------

TEST_F(ViewTest, PushCopiesAndPullRestores) {
  view* first = look(P(0, 0, 1000), P(0, 0, 0), true);
  ASSERT_TRUE(PUSH_VIEW());
  EXPECT_EQ(window->viewDepth, 2);
  view* second = GET_VIEW();
  EXPECT_NE(second, first);
  EXPECT_EQ(second->eye.z, 1000);
  // The pushed view is a copy, so changing it must not reach the one below. After the pull, the
  // old eye and its plane hold again without another Init_view.
  second->eye = P(0, 1000, 0);
  Init_view();
  EXPECT_EQ(winGetPlane(), 5);
  ASSERT_TRUE(PULL_VIEW());
  EXPECT_EQ(GET_VIEW(), first);
  EXPECT_EQ(winGetPlane(), 4);
  EXPECT_EQ(window->viewDepth, 1);
}

TEST_F(ViewTest, StackIsBoundedAndPullsStopAtEmpty) {
  // Counting starts at 1 because SetUp has already pushed one view.
  for (int i = 1; i < GK_VIEW_MAX; i++) ASSERT_TRUE(PUSH_VIEW());
  EXPECT_EQ(gkViewDepth(), GK_VIEW_MAX);
  // A refused push must leave the depth alone, otherwise pushes and pulls would no longer pair up.
  EXPECT_FALSE(PUSH_VIEW());
  EXPECT_EQ(window->viewDepth, GK_VIEW_MAX);
  for (int i = 0; i < GK_VIEW_MAX; i++) ASSERT_TRUE(PULL_VIEW());
  EXPECT_EQ(window->viewStack, nullptr);
  EXPECT_FALSE(PULL_VIEW());
  EXPECT_EQ(window->viewDepth, 0);
  // A window without views sees the kernel's default view, and its first
  // push copies it.
  EXPECT_NE(GET_VIEW(), nullptr);
  ASSERT_TRUE(PUSH_VIEW());
}

TEST_F(ViewTest, WindowsKeepTheirOwnStacks) {
  look(P(0, 0, 1000), P(0, 0, 0), true);
  WindowRec other{};
  gWindow = &other;
  ASSERT_TRUE(PUSH_VIEW());
  // The derived fields belong to the view on each window's stack, so switching gWindow is enough
  // to see the right plane and no Init_view is needed.
  GET_VIEW()->eye = P(1000, 0, 0);
  Init_view();
  EXPECT_EQ(winGetPlane(), 6);
  gWindow = window.get();
  EXPECT_EQ(winGetPlane(), 4);
  gWindow = &other;
  // The local window has to empty its own stack before it goes out of scope, and gWindow must then
  // point back to the fixture's window, which TearDown uses.
  ASSERT_TRUE(PULL_VIEW());
  EXPECT_EQ(other.viewStack, nullptr);
  gWindow = window.get();
}

// ---- Working plane and window facts ---------------------------------------------------------

TEST_F(ViewTest, WorkingCoordsFollowThePlane) {
  struct Case {
    POINT3D eye;
    // Coordinate indexes, 0 to 2 for x to z, expected as horizontal, vertical and depth. From
    // above, for instance, z is the vertical one and y the depth.
    int h, v, d;
  };
  const Case cases[] = {{P(0, 0, 1000), 0, 1, 2}, {P(0, 1000, 0), 0, 2, 1}, {P(1000, 0, 0), 2, 1, 0}};
  for (const Case& c : cases) {
    look(c.eye, P(0, 0, 0), false);
    POINT3D q = P(1, 2, 3);
    float *h, *v, *d;
    // The call hands back pointers into the point itself, so writing 9 through one of them changes
    // the point. getWorkingCoords further down copies values instead.
    getCurWorkingCoords(&q, &h, &v, &d);
    EXPECT_EQ(*h, coord(q, c.h));
    EXPECT_EQ(*v, coord(q, c.v));
    EXPECT_EQ(*d, coord(q, c.d));
    *v = 9;
    EXPECT_EQ(coord(q, c.v), 9);
    int ah, av, ad;
    getCurWorkingAxes(&ah, &av, &ad);
    EXPECT_EQ(ah, c.h);
    EXPECT_EQ(av, c.v);
    EXPECT_EQ(ad, c.d);
    float u, w, t;
    getWorkingCoords(P(1, 2, 3), &u, &w, &t, winGetPlane(), 0);
    EXPECT_EQ(u, coord(P(1, 2, 3), c.h));
  }
  float *h = nullptr;
  // A null point leaves the caller's pointer as it was, and null outputs are accepted.
  getCurWorkingCoords(nullptr, &h, nullptr, nullptr);
  EXPECT_EQ(h, nullptr);
}

TEST_F(ViewTest, EyeOfAPointAndWindowFacts) {
  look(P(0, 0, 500), P(0, 0, 0), true);
  // In perspective there is one eye for any point asked about. In a parallel view the sight lines
  // never meet, so the eye returned sits straight in front of the point, sharing its x of 9.
  EXPECT_EQ(winGetEye(P(9, 9, 9)).z, 500);
  look(P(30, 0, 500), P(0, 0, 0), false);  // a parallel front view
  POINT3D e = winGetEye(P(9, 9, 9));
  EXPECT_FLOAT_EQ(e.x, 9);
  EXPECT_GT(e.z, 9);
  EXPECT_EQ(winGetTarget().x, 0);
  EXPECT_FALSE(winNurbsMode());
  window->nurbsMode = 1;
  EXPECT_TRUE(winNurbsMode());
  window->mouseX = 12;
  window->mouseY = 34;
  int32_t x, y;
  winGetMouse(&x, &y);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 34);
}

// ---- Screen utilities ------------------------------------------------------------------

TEST(ScreenTest, RectanglesMeetOffsetAndInset) {
  struct Case {
    BOITE_2D a, b;
    bool meet;
  };
  // Edges belong to the rectangle, so touching at the corner (10, 10) counts as meeting and a gap
  // of one pixel does not. A rectangle whose right lies before its left is empty and meets
  // nothing.
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 20, 20}, true},   {{0, 0, 10, 10}, {10, 10, 20, 20}, true},
      {{0, 0, 10, 10}, {11, 0, 20, 10}, false}, {{0, 0, 10, 10}, {0, 11, 10, 20}, false},
      {{0, 0, 10, 10}, {3, 3, 4, 4}, true},     {{0, 0, -1, -1}, {-5, -5, 5, 5}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SectBOITE_2D(c.a, c.b), c.meet);
    EXPECT_EQ(SectBOITE_2D(c.b, c.a), c.meet);
  }
  BOITE_2D r{0, 0, 41, 41};
  InsetBOITE_2D(&r, 1);
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.right, 40);
  // 40 + 32760 = 32800 does not fit in 16 bits. The edge stops at the largest value instead of
  // wrapping round to a negative one.
  OffsetBOITE_2D(&r, 32760, -5);
  EXPECT_EQ(r.right, INT16_MAX);
  EXPECT_EQ(r.top, -4);
  OffsetBOITE_2D(nullptr, 1, 1);
  InsetBOITE_2D(nullptr, 1);
}

TEST(ScreenTest, SegListInsideNestingAndBadInput) {
  const int32_t square[] = {0, 0, 10, 0, 10, 10, 0, 10};
  const int32_t farSquare[] = {100, 100, 110, 100, 110, 110, 100, 110};
  EXPECT_FALSE(Inside_seg_list(5, 5));  // no list
  // The array holds x, y pairs and the count is in points, so eight numbers make four points.
  ASSERT_TRUE(Make_seg_list(square, 4));
  EXPECT_TRUE(Inside_seg_list(5, 5));
  EXPECT_FALSE(Inside_seg_list(15, 5));
  // A list made inside another answers until it is released.
  ASSERT_TRUE(Make_seg_list(farSquare, 4));
  EXPECT_FALSE(Inside_seg_list(5, 5));
  EXPECT_TRUE(Inside_seg_list(105, 105));
  Release_seg_list();
  EXPECT_TRUE(Inside_seg_list(5, 5));
  Release_seg_list();
  EXPECT_EQ(gkSegListDepth(), 0);
  Release_seg_list();  // nothing to release
  // Even-odd: the hole of a figure eight drawn twice round is outside.
  const int32_t twice[] = {0, 0, 10, 0, 10, 10, 0, 10, 0, 0, 10, 0, 10, 10, 0, 10};
  ASSERT_TRUE(Make_seg_list(twice, 8));
  EXPECT_FALSE(Inside_seg_list(5, 5));
  Release_seg_list();
  ASSERT_TRUE(Make_seg_list(square, 2));  // two points contain nothing
  EXPECT_FALSE(Inside_seg_list(5, 0));
  Release_seg_list();
  EXPECT_FALSE(Make_seg_list(nullptr, 3));
  EXPECT_FALSE(Make_seg_list(square, -1));
  // The count has to be checked before the points are read, since this one runs far past the end
  // of the array. Refused lists add nothing to the stack, as the depth of 0 confirms.
  EXPECT_FALSE(Make_seg_list(square, GK_SEG_LIST_POINTS + 1));
  EXPECT_EQ(gkSegListDepth(), 0);
}

TEST(ScreenTest, ForgottenSegListsNeverBlockNewOnes) {
  const int32_t square[] = {0, 0, 10, 0, 10, 10, 0, 10};
  // Extra lists beyond the limit still succeed while the depth stays at its maximum. The stack
  // outlives the test, so it is emptied at the end for whichever test runs next.
  for (int i = 0; i < GK_SEG_LIST_MAX + 3; i++) ASSERT_TRUE(Make_seg_list(square, 4));
  EXPECT_EQ(gkSegListDepth(), GK_SEG_LIST_MAX);
  EXPECT_TRUE(Inside_seg_list(5, 5));
  while (gkSegListDepth() > 0) Release_seg_list();
}

TEST_F(ViewTest, ScreenBoundsScaleAndMoveOfProjectedShapes) {
  look(P(0, 0, 1000), P(0, 0, 0), false);
  float r = float(Rapport_2D_3D());
  GEN3D* a = curve({P(-100 * r, 0, 0), P(0, 50 * r, 0)});
  GEN3D* b = curve({P(40 * r, -20 * r, 0)});
  GEN3D* shapes[] = {a, b, nullptr};
  // The screen functions below work on cached projections, so both shapes must be projected first.
  Project_GEN3D(a);
  Project_GEN3D(b);
  int32_t x1, y1, x2, y2;
  ASSERT_TRUE(Limit_2D_Array(shapes, &x1, &y1, &x2, &y2));
  // Curve a covers columns 300 to 400 and rows 250 to 300, and b is the single pixel (440, 320).
  // Together they give 300 to 440 and 250 to 320.
  EXPECT_EQ(x1, 300);
  EXPECT_EQ(x2, 440);
  EXPECT_EQ(y1, 250);  // 300 - 50: y grows downwards
  EXPECT_EQ(y2, 320);
  BOITE_2D box = Limit_2D_GEN3D(a);
  EXPECT_EQ(box.left, 300);
  EXPECT_EQ(box.bottom, 300);
  // Scales about the pixel (300, 250): the first point at (300, 300) keeps its column, and its row
  // becomes 250 + 0.5 * 50 = 275. The move then adds (-300, 10).
  Expand_2D_REP3D(a, 0.5, 300, 250);
  EXPECT_EQ(a->rep.proj[0].x, 300);
  EXPECT_EQ(a->rep.proj[0].y, 275);
  Move_2D_REP3D(a, -300, 10);
  EXPECT_EQ(a->rep.proj[0].x, 0);
  EXPECT_EQ(a->rep.proj[0].y, 285);
  GEN3D* empty[] = {nullptr};
  EXPECT_FALSE(Limit_2D_Array(empty, &x1, &y1, &x2, &y2));
  // On failure the limits are set to 0, so old values from the earlier call do not linger.
  EXPECT_EQ(x2, 0);
  Free_GEN3D(a);
  Free_GEN3D(b);
}

}  // namespace
