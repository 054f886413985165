// The navigation buttons' drag on the front view of the view tools' fixture
// (the field at the target's depth is 160 wide): a one-step button shifts
// the view a fifth of the field; a drag turns, moves or zooms it a fifth of
// a step a pixel, by the direction of each pointer move.
#include <cmath>
#include <utility>
#include <vector>

#include "support/fakeshell.h"
#include "ui/shell/wininput.h"
#include "ui/shell/winnavigate.h"
#include "view_fixture.h"

namespace {

using Path = std::vector<std::pair<int32_t, int32_t>>;

TEST_F(ViewTool, NavigationValuesAsViewChanges) {
  const double s18 = 400 * std::sin(M_PI / 10), c18 = 400 * std::cos(M_PI / 10);
  const float zoomed = float(400 * std::pow(1.25, 0.2 * 4));
  struct Case {
    int32_t value;
    Path path;  // the pointer's moves from (0, 0), in view pixels
    POINT3D eye, target;
  } cases[] = {
      {-4, {}, {0, 32, 400}, {0, 32, 0}},    // shift north
      {-5, {}, {-32, 0, 400}, {-32, 0, 0}},  // shift west
      {-6, {}, {0, -32, 400}, {0, -32, 0}},  // shift south
      {-7, {}, {32, 0, 400}, {32, 0, 0}},    // shift east
      // -1: right moves east, 1.6 a pixel; down zooms out by 1.25 ^ 0.2 a
      // pixel, up zooms in.
      {-1, {{10, 0}}, {16, 0, 400}, {16, 0, 0}},
      {-1, {{-5, 0}}, {-8, 0, 400}, {-8, 0, 0}},
      {-1, {{0, 4}}, {0, 0, zoomed}, {0, 0, 0}},
      {-1, {{0, 4}, {0, 0}}, {0, 0, 400}, {0, 0, 0}},
      // -2: the eye turns about the target, a fifth of a quarter turn a
      // pixel in a parallel view.
      {-2, {{1, 0}}, {float(s18), 0, float(c18)}, {0, 0, 0}},
      {-2, {{0, 1}}, {0, float(-s18), float(c18)}, {0, 0, 0}},
      // -3: moves along the screen, right east and down south.
      {-3, {{3, 0}, {3, 10}}, {4.8f, -16, 400}, {4.8f, -16, 0}},
      {-3, {{0, -5}}, {0, 8, 400}, {0, 8, 0}},
      // Not a navigation value: nothing.
      {0, {{10, 10}}, {0, 0, 400}, {0, 0, 0}},
      {-8, {{10, 10}}, {0, 0, 400}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value << ", " << c.path.size() << " moves");
    winResetInput();
    view* v = GET_VIEW();
    v->eye = {0, 0, 400};
    v->target = {0, 0, 0};
    Init_view();
    fakeShell().dragStart = {0, 0};
    fakeShell().dragPath = c.path;
    fakeShell().log.clear();
    winNavigateView(nullptr, nullptr, c.value);
    h->run();
    EXPECT_POINT_NEAR(GET_VIEW()->eye, c.eye, 1e-2);
    EXPECT_POINT_NEAR(GET_VIEW()->target, c.target, 1e-2);
    const bool drags = c.value >= -3 && c.value <= -1;
    EXPECT_EQ(fakeShellLog("drag|").size(), drags ? 1u : 0u) << "only -1 to -3 follow the mouse";
  }
}

TEST_F(ViewTool, ADragWaitsUntilThePressIsHeld) {
  winResetInput();
  WinInputRecord press{};
  press.kind = WIN_IN_LDOWN;
  press.x = press.y = 10;
  press.viewWidth = kW;
  press.viewHeight = kH;
  winTranslateMouse(&press);
  fakeShell().dragPath = {{30, 10}};
  winNavigateView(nullptr, nullptr, -1);
  EXPECT_TRUE(fakeShellLog("drag|").empty()) << "a press still pending is no drag";
  EXPECT_POINT_NEAR(GET_VIEW()->target, (POINT3D{0, 0, 0}), 0);
  winResetInput();
}

}  // namespace
