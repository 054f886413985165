// The pointer's points: the mouse pixel pointed on the working plane or on
// an axis through a reference, rounded to whole ruler units from it, placed
// on a constraint line, or taken from the digitizer while it drives the
// pointer.
#include <cmath>
#include <string>

#include "io/digitizer/digi.h"
#include "support/fakes/digi.h"
#include "tests/ui/mouse3d/mouse3d_fixture.h"
#include "ui/mouse3d/mouse3d_impl.h"

namespace {

using PointTest = PointerTest;

const POINT3D kOrigin{0, 0, 0};

// Compares each coordinate separately. The limit is inclusive, so a tolerance of 0 asks for equal
// values, and a NaN fails because any comparison with it is false.
void expectNear(const POINT3D& got, const POINT3D& want, float tolerance, const std::string& what) {
  EXPECT_TRUE(std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance &&
              std::fabs(got.z - want.z) <= tolerance)
      << what << ": got " << got << ", want " << want;
}

// A tie goes toward the reference: 25 pixels are 2.5 units and give 2, while 26 give 3. With units
// of 5, 2.6 / 5 = 0.52 rounds up to 5 and 2.5 / 5 = 0.5 falls to 0. In modes 7 and 8 the mouse's
// offset from the axis drops out.
TEST_F(PointTest, TrackedPointsAreRoundedToWholeUnitsFromTheReference) {
  // Ten pixels a unit: the origin at (80, 60), x to the right, y up.
  look({0, 0, 16}, {0, 0, 0}, false, 1);
  struct Case {
    const char* what;
    int32_t mode;
    float unit;
    // dy counts down the screen, so -26 lies 2.6 units above the origin.
    int dx, dy;  // pixels from the origin's
    POINT3D want;
  } cases[] = {
      {"2.5 along x rounds down", 7, 1, 25, 0, {2, 0, 0}},
      {"2.6 rounds up", 7, 1, 26, 0, {3, 0, 0}},
      {"-2.6 rounds away from the reference", 7, 1, -26, 0, {-3, 0, 0}},
      {"-2.5 rounds toward it", 7, 1, -25, 0, {-2, 0, 0}},
      {"along y, off the axis", 8, 1, 13, -26, {0, 3, 0}},
      {"free in the plane", 0, 1, 26, 25, {3, -2, 0}},
      {"units of 5", 0, 5, 26, -25, {5, 0, 0}},
      {"a ruler without a unit does not round", 0, 0, 25, -26, {2.5f, 2.6f, 0}},
  };
  for (const Case& c : cases) {
    w->unitStep = c.unit;
    mouseAt(80 + c.dx, 60 + c.dy);
    expectNear(track(c.mode, kOrigin), c.want, 1e-5f, c.what);
  }
}

// A round trip: a point whole units away from the reference is projected to a pixel, and the
// pointer has to find the same point from that pixel.
TEST_F(PointTest, PixelsOfProjectedPointsGiveThePointsBackInEveryPlaneModeAndProjection) {
  struct View {
    const char* what;
    POINT3D eye;
    bool perspective;
    int32_t plane;
  } views[] = {
      {"front", {0, 0, 400}, false, 4},         {"top", {0, 400, 0}, false, 5},
      {"side", {400, 0, 0}, false, 6},          {"front, in perspective", {60, 80, 400}, true, 4},
      {"from above, in perspective", {50, 400, 80}, true, 5},
      {"from the side, in perspective", {400, 70, 60}, true, 6},
  };
  // Not on multiples of the unit of 5, so rounding counted from the world origin instead of the
  // reference would miss the expected points.
  const POINT3D reference{6, -4, 3};
  const float unit = 5;
  for (const View& v : views) {
    look(v.eye, {0, 0, 0}, v.perspective, kW / 400.0);
    ASSERT_EQ(GET_VIEW()->plane, v.plane) << v.what;
    w->unitStep = unit;
    int hAxis, vAxis;
    // These axes count from 0 and index the coordinates directly, while mouse3dConstraintAxis
    // counts from 1 and needs the - 1 below.
    getCurWorkingAxes(&hAxis, &vAxis, nullptr);
    for (int32_t mode : {0, 7, 8}) {
      // The axes as the rubber line shows them: the pointer clamps to them.
      mouse3dDrawAxisLines(mode, &reference);
      for (int i = -3; i <= 3; i++) {
        POINT3D p = reference;
        // Reaches x, y and z as c[0], c[1] and c[2], which needs them to be adjacent floats in
        // that order.
        float* c = &p.x;
        if (mode == 0) {
          // Both coordinates move, by different amounts: i = 3 gives +15 along one axis and 5 x (2
          // - 3) = -5 along the other, so swapped axes would show.
          c[hAxis] += unit * i;
          c[vAxis] += unit * (2 - i);
        } else {
          c[mouse3dConstraintAxis(mode) - 1] += unit * i;
        }
        mouseOn(p);
        const std::string what = std::string(v.what) + ", mode " + std::to_string(mode) + ", step " +
                                 std::to_string(i);
        expectNear(track(mode, reference), p, 1e-3f, what);
        // Not rounded: within a few pixels' width of it.
        POINT3D got;
        // The pixel's coordinates are whole numbers, so without rounding to the ruler the fraction
        // lost in projecting stays in the result; hence the wider tolerance.
        mouse3dGetPoint(&got, mode, &reference);
        expectNear(got, p, 2.5f, what + " (got point)");
      }
      // Takes this mode's lines off before the next mode draws its own.
      mouse3dDrawAxisLines(mode, &reference);
    }
  }
}

TEST_F(PointTest, AlongAnAxisTheMouseIsClampedToTheAxisAsDrawn) {
  // In perspective, from above: the x axis runs across the view, the z axis
  // into it.
  look({50, 400, 240}, {0, 0, 0}, true, kW / 400.0);
  // No rounding, so the tracked point can be compared with the clamped pixel itself.
  w->unitStep = 0;
  const POINT3D reference{6, -4, 3};
  for (int32_t mode : {7, 8}) {
    // Fills in the projected ends that are read just below and that the pointer clamps to.
    mouse3dDrawAxisLines(mode, &reference);
    const GEN3D* axis = w->axes[mouse3dConstraintAxis(mode) - 1];
    double slope, intercept;
    mouse3dScreenLine(axis->rep.proj[0], axis->rep.proj[1], &slope, &intercept);
    for (int dx : {-50, 0, 40}) {
      PROJ3D on;
      Project_POINT3D(reference, &on);
      // Starts 40 pixels above the reference and up to 50 to the side, so the clamp has a distance
      // to cover.
      int32_t x = on.x + dx, y = on.y - 40;
      mouseAt(x, y);
      const POINT3D p = track(mode, reference);
      // Changes x and y in place, so it follows the tracking, which worked from the unclamped
      // mouse position. The two pixels allowed below cover rounding in both projections.
      clampToScreenLine(slope, intercept, &x, &y);
      PROJ3D shown;
      Project_POINT3D(p, &shown);
      EXPECT_LE(std::abs(shown.x - x) + std::abs(shown.y - y), 2)
          << "mode " << mode << ", dx " << dx << ": shown at " << shown.x << ", " << shown.y << ", clamped to "
          << x << ", " << y;
    }
    mouse3dDrawAxisLines(mode, &reference);
  }
}

// Stepping runs 0, 7, 8 and back to 0. Mode 5 stands for another nonzero code and behaves like 8.
// In the side view mode 7 gives z (3) and mode 8 gives y (2).
TEST_F(PointTest, TheModesAxesAndTheirCycle) {
  struct Case {
    POINT3D eye;
    int32_t mode;
    int32_t axis;
    int32_t next;
  } cases[] = {
      {{0, 0, 400}, 0, 0, 7}, {{0, 0, 400}, 7, 1, 8}, {{0, 0, 400}, 8, 2, 0}, {{0, 0, 400}, 5, 2, 0},
      {{0, 400, 0}, 7, 1, 8}, {{0, 400, 0}, 8, 3, 0}, {{400, 0, 0}, 7, 3, 8}, {{400, 0, 0}, 8, 2, 0},
  };
  for (const Case& c : cases) {
    look(c.eye, {0, 0, 0}, false, 0.4);
    EXPECT_EQ(mouse3dConstraintAxis(c.mode), c.axis) << "mode " << c.mode << ", plane " << GET_VIEW()->plane;
    EXPECT_EQ(mouse3dNextConstraint(c.mode), c.next) << "mode " << c.mode;
  }
}

// A steep line keeps the pixel's y and solves for x: (60 + 40) / 2 = 50. If the result leaves the
// view, the point moves to where the line meets that edge: slope 0.5 and intercept -30.3 reach y =
// 0 at x = 60.6, rounded to 61. A flat line keeps x even outside the view; for slope 1e-9, solving
// for x would give 5e10, beyond an int32_t.
TEST_F(PointTest, PixelsClampOntoScreenLines) {
  struct Case {
    const char* what;
    double slope, intercept;
    int32_t x, y;
    int32_t wantX, wantY;
  } cases[] = {
      {"vertical: the line's x, the pixel's y", MOUSE3D_VERTICAL, 42, 7, 9, 42, 9},
      {"steep: the pixel's height", 2, -40, 5, 60, 50, 60},
      {"steep, left of the view", 2, 100, 5, 20, 0, 100},
      {"steep, right of the view", -2, 400, 0, 10, 160, 80},
      {"shallow, in the view: the pixel's x", 0.5, 10, 20, 99, 20, 20},
      {"shallow, above the view there", 0.5, -30, 20, 5, 60, 0},
      {"shallow, below the view there", -0.5, 200, 20, 5, 160, 120},
      {"flat, in the view", 0, 30, 33, 7, 33, 30},
      {"flat, above the view", 0, -50, 33, 7, 33, -50},
      {"flat, below the view", 0, 500, 33, 7, 33, 500},
      {"nearly flat, above the view", 1e-9, -50, 33, 7, 33, -50},
      {"above and left of the view", 0.5, -30.3, -40, 5, 61, 0},
  };
  for (const Case& c : cases) {
    int32_t x = c.x, y = c.y;
    clampToScreenLine(c.slope, c.intercept, &x, &y);
    EXPECT_EQ(x, c.wantX) << c.what;
    EXPECT_EQ(y, c.wantY) << c.what;
  }
}

// The mouse at (30, 37) points at (-50, 23). The line through (0, 0) and (20, 10) runs on screen
// from (80, 60) to (100, 50), so its slope is -0.5 and its intercept 100; at x = 30 it has y = 85,
// which is -25 in the world. Units of 10 would have turned that into -20.
TEST_F(PointTest, AConstraintLinePlacesThePointerWithoutRounding) {
  w->unitStep = 10;
  struct Case {
    const char* what;
    POINT3D a, b;
    double slope, intercept;
    POINT3D want;  // with the mouse at (30, 37)
  } cases[] = {
      {"vertical: the mouse's y is kept", {10, 0, 0}, {10, 30, 0}, MOUSE3D_VERTICAL, 90, {10, 23, 0}},
      {"sloped, in the view", {0, 0, 0}, {20, 10, 0}, -0.5, 100, {-50, -25, 0}},
      {"horizontal, above the view", {-10, 500, 0}, {10, 500, 0}, 0, -440, {-50, 500, 0}},
  };
  for (const Case& c : cases) {
    double slope, intercept;
    // Each call replaces the line of the case before, with no clearing in between. A vertical line
    // returns its screen x as the intercept: 80 + 10 = 90.
    mouse3dSetConstraintLine(&c.a, &c.b, &slope, &intercept);
    EXPECT_EQ(slope, c.slope) << c.what;
    EXPECT_EQ(intercept, c.intercept) << c.what;
    mouseAt(30, 37);
    expectNear(track(0, kOrigin), c.want, 1e-4f, c.what);
  }
  // Without it the mouse's own point, rounded.
  mouse3dClearConstraintLine();
  expectNear(track(0, kOrigin), {-50, 20, 0}, 1e-4f, "cleared");
}

// Both ways of getting a point are taken first without and then with Shift, at the same pixel. The
// tolerance of 0 demands identical results.
TEST_F(PointTest, ShiftWithoutASnapCandidatePointsAsUsual) {
  w->unitStep = 1;
  for (int32_t mode : {0, 7, 8}) {
    mouseAt(103, 41);
    const POINT3D plain = track(mode, kOrigin);
    POINT3D got, gotShift;
    mouse3dGetPoint(&got, mode, &kOrigin);
    mouseAt(103, 41, 1);
    expectNear(track(mode, kOrigin), plain, 0, "tracked with Shift, mode " + std::to_string(mode));
    mouse3dGetPoint(&gotShift, mode, &kOrigin);
    expectNear(gotShift, got, 0, "got with Shift, mode " + std::to_string(mode));
  }
}

// Mode 7, units of 10 and a constraint line are all in force, and each would alter the stylus
// point. Getting it back exactly shows that the digitizer comes before them.
TEST_F(PointTest, WhileTheDigitizerDrivesThePointerItsStylusIsTheTrackedPoint) {
  fakeDigi().digiGetWorldPoint = [] { return POINT3D{1.5f, 2.5f, -3}; };
  w->unitStep = 10;
  const POINT3D a{10, 0, 0}, b{10, 30, 0};
  // The slope and intercept may be passed as null when the caller has no use for them.
  mouse3dSetConstraintLine(&a, &b, nullptr, nullptr);
  mouseAt(30, 37);
  digiDrivesPointer = 1;
  expectNear(track(7, kOrigin), {1.5f, 2.5f, -3}, 0, "tracked");
  POINT3D got;
  mouse3dGetPoint(&got, 0, &kOrigin);
  expectNear(got, {-50, 23, 0}, 1e-4f, "a click's point still follows the mouse");
  // A global that the fixture's TearDown does not reset, so it has to be cleared here or later
  // tests would follow the stylus too. The constraint line is still set, hence x = 10 below.
  digiDrivesPointer = 0;
  expectNear(track(0, kOrigin), {10, 23, 0}, 1e-4f, "the mouse again");
}

// Code 9 is none of the three working planes, 4 to 6. The reference is away from the origin, so
// returning it by mistake would not pass for the expected result.
TEST_F(PointTest, AnotherPlaneCodeGivesTheOriginAndDrawsNothing) {
  GET_VIEW()->plane = 9;
  mouseAt(100, 20);
  w->unitStep = 1;
  const POINT3D reference{3, 4, 5};
  expectNear(track(0, reference), {0, 0, 0}, 0, "tracked");
  POINT3D got;
  mouse3dGetPoint(&got, 0, &reference);
  expectNear(got, {0, 0, 0}, 0, "got");
  // Emptied here so that the check at the end counts lines from the two drawings below and none
  // from the setup.
  rasterClearLog();
  const POINT3D current{9, 9, 9};
  mouse3dDrawRubber(0, &reference, &current);
  mouse3dDrawAxes(0, &reference);
  EXPECT_TRUE(rasterCalls(RC_LINETO).empty());
}

}  // namespace
