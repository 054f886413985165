// The ruler: fitted to the view's width in world units (ticks no finer than
// width / 180, no coarser than width / 3), stepped finer and coarser by the
// user, fitted again after a zoom keeping a finer unit the user chose, and
// the sizes of its ticks.
#include <string>

#include "tests/ui/mouse3d/mouse3d_fixture.h"
#include "ui/mouse3d/mouse3d_impl.h"

namespace {

using RulerTest = PointerTest;

const POINT3D kOrigin{0, 0, 0};

TEST_F(RulerTest, TheFitFollowsTheViewsWidthAndTheLengthUnit) {
  struct Case {
    const char* what;
    int16_t unit;
    double width;  // world units across the view; 0: a view of no size
    Ruler fitted;
  } cases[] = {
      {"metric, 180 wide: the limits are 1 and 60", UNIT_WORLD, 180, {1, 1, 10, 10}},
      {"metric, 1800 wide: 1 and 5 are finer than 10", UNIT_WORLD, 1800, {10, 10, 12, 12}},
      {"centimetres, 250 mm wide: ticks of 1/5 cm", UNIT_CM, 250, {2, 2, 9, 9}},
      {"inches, 180 inches wide: the inch table's 1", UNIT_INCH, 180 * 25.4, {25.4f, 25.4f, 14, 14}},
      {"feet use the inch table too", UNIT_FOOT, 170 * 304.8, {304.8f, 304.8f, 14, 14}},
      {"no unit reaches the finest limit: no ticks", UNIT_WORLD, 1.8e8, {0, 100000, 0, 20}},
      {"the first unit is past the coarsest limit", UNIT_WORLD, 1e-5, {0, 0, 0, 0}},
      {"a view of no width", UNIT_WORLD, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    useUnit(c.unit);
    New_view(c.width > 0 ? kW : 0, c.width > 0 ? kH : 0);
    frontView(c.width > 0 ? c.width : 1);
    setRuler({7, 7, 3, 3});
    mouse3dFitRuler();
    EXPECT_EQ(ruler(), c.fitted) << c.what;
  }
}

TEST_F(RulerTest, StepsAreRefusedAtTheTablesEndsAndPastTheCoarsestLimit) {
  frontView(180);  // limits 1 and 60
  struct Case {
    const char* what;
    Ruler start;  // tickStep -1: as fitted
    const char* steps;  // '+' coarser, '-' finer
    Ruler after;
  } cases[] = {
      {"one coarser", {-1, 0, 0, 0}, "+", {5, 5, 11, 11}},
      {"up to 50, the last within 60", {-1, 0, 0, 0}, "+++", {50, 50, 13, 13}},
      {"100 is past the coarsest limit", {-1, 0, 0, 0}, "++++", {50, 50, 13, 13}},
      {"finer than the finest limit: the unit, not the ticks", {-1, 0, 0, 0}, "-", {1, 0.2f, 10, 9}},
      {"twice finer", {-1, 0, 0, 0}, "--", {1, 0.1f, 10, 8}},
      {"back up to the ticks", {-1, 0, 0, 0}, "-+", {1, 1, 10, 10}},
      {"coarser then finer", {-1, 0, 0, 0}, "++-", {5, 5, 11, 11}},
      {"the last entry", {50, 100000, 13, 20}, "+", {50, 100000, 13, 20}},
      {"the first entry", {1, 0.00001f, 10, 0}, "-", {1, 0.00001f, 10, 0}},
  };
  for (const Case& c : cases) {
    if (c.start.tickStep < 0) mouse3dFitRuler();
    else setRuler(c.start);
    for (const char* s = c.steps; *s; s++) {
      if (*s == '+') mouse3dRulerCoarser(0, &kOrigin);
      else mouse3dRulerFiner(0, &kOrigin);
    }
    EXPECT_EQ(ruler(), c.after) << c.what << " (" << c.steps << ")";
  }
}

TEST_F(RulerTest, ARefitAfterAZoomKeepsAFinerUnit) {
  struct Case {
    const char* what;
    double before;      // world width at the fit; 0: a view of no size
    bool finer;         // the user stepped finer once
    double after;       // world width at the refit
    Ruler refitted;
  } cases[] = {
      {"within the limits nothing changes", 180, false, 170, {1, 1, 10, 10}},
      {"nor after a finer step", 180, true, 170, {1, 0.2f, 10, 9}},
      {"zoomed out: coarser ticks, the finer unit kept", 180, true, 360, {5, 0.2f, 11, 9}},
      {"zoomed out: the fitted unit never coarsens", 180, false, 200, {5, 1, 11, 10}},
      {"zoomed in past the coarsest limit", 180, false, 2, {0.02f, 0.02f, 7, 7}},
      {"a ruler of a view of no size is no choice", 0, false, 180, {1, 1, 10, 10}},
  };
  for (const Case& c : cases) {
    New_view(c.before > 0 ? kW : 0, c.before > 0 ? kH : 0);
    if (c.before > 0) frontView(c.before);
    mouse3dFitRuler();
    if (c.finer) mouse3dRulerFiner(0, &kOrigin);
    New_view(kW, kH);
    frontView(c.after);
    mouse3dRefitRuler();
    EXPECT_EQ(ruler(), c.refitted) << c.what;
  }
}

TEST_F(RulerTest, TickSizesComeFromTheEntryOfTheTicksAndTheTwoAfterIt) {
  struct Case {
    const char* what;
    int16_t unit;
    int32_t tickIndex;
    const char* sizes;  // of ticks 0, 1, 2, ...
  } cases[] = {
      // d = 10, e = 5, f = 1: g = 5, e = 2.
      {"tenths: medium every fifth, long every unit", UNIT_WORLD, 8, "51313131315131"},
      {"units: medium every fifth, long every tenth", UNIT_WORLD, 10, "51111311115111"},
      {"halves of an inch: long every inch", UNIT_INCH, 13, "51515151515151"},
      {"the last entry repeats: every tick long", UNIT_WORLD, 20, "55555555555555"},
  };
  for (const Case& c : cases) {
    useUnit(c.unit);
    std::string sizes;
    for (int32_t i = 0; c.sizes[i]; i++) sizes += char('0' + mouse3dTickSize(c.tickIndex, i));
    EXPECT_EQ(sizes, c.sizes) << c.what;
  }
}

}  // namespace
