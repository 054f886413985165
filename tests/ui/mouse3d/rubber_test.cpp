// The rubber line of a running tool on the real pointer, under the real
// context manager: pointer moves ('MMOV') carry its end through the points
// rounded to the ruler, "minus" and "basculate" change the ruler and the
// constraint, and the view is as it was once the tool has ended.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/eventmgr.h"
#include "core/feedback.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "core/windmgr.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_view.h"
#include "support/toolharness.h"
#include "ui/mouse3d/mouse3d.h"

namespace {

// The tool "rubr": a rubber line from the origin while it runs; "done"
// ends it.
POINT3D gOrigin, gEnd;

int rubberTool(FourCC message, void**, intptr_t argument) {
  if (message == gkFourCC("OPEN")) {
    gOrigin = {0, 0, 0};
    feedNewRubberLine(FEED_RUBBER_LINE, &gOrigin, &gEnd);
  } else if (message == gkFourCC("MESG") && std::strcmp(reinterpret_cast<const char*>(argument), "done") == 0) {
    protoReturn();
  }
  return 0;
}

struct RubberTest : ::testing::Test {
  ToolHarness* h = nullptr;

  void SetUp() override {
    ToolHarnessOptions o;
    o.viewWidth = 160;
    o.viewHeight = 120;
    h = new ToolHarness(o);
    // A front view, one unit a pixel: (x, y, 0) at (80 + x, 60 - y).
    view* v = GET_VIEW();
    v->eye = {0, 0, 400};
    v->target = {0, 0, 0};
    v->perspective = 0;
    v->angle = 160 / 400.0;
    Init_view();
    windInitAxes();
    mouse3dFitRuler();
    ASSERT_TRUE(extAddTool("rubr", rubberTool, 0, nullptr, 0));
  }
  void TearDown() override {
    windFreeAxes();
    h->close();
    EXPECT_EQ(h->leakedBlocks(), 0);
    delete h;
  }

  void moveTo(int x, int y) {
    EvtInputState s{};
    s.mouseX = x;
    s.mouseY = y;
    evtSetInputState(&s);
    evtSendInput(EVT_MMOV, 0);
    h->run();
  }
};

std::string text(const POINT3D& p) {
  return std::to_string(int(p.x)) + " " + std::to_string(int(p.y)) + " " + std::to_string(int(p.z));
}

TEST_F(RubberTest, PointerMovesCarryTheEndThroughTheRoundedPoints) {
  const std::vector<uint32_t> before = h->pixels();
  h->call("rubr");
  ASSERT_EQ(h->contexts(), 2);
  h->say("minus");
  h->say("minus");  // units of 10
  ASSERT_EQ(h->window()->unitStep, 10);

  struct Move {
    int x, y;
    const char* end;
  } moves[] = {
      {113, 37, "30 20 0"},    // (33, 23)
      {117, 33, "40 30 0"},    // (37, 27): past the halves
      {56, 85, "-20 -20 0"},   // (-24, -25): -2.4 and -2.5 round toward the origin
      {113, 37, "30 20 0"},
  };
  std::vector<uint32_t> first;
  for (const Move& m : moves) {
    moveTo(m.x, m.y);
    EXPECT_EQ(text(gEnd), m.end) << "at " << m.x << ", " << m.y;
    if (first.empty()) first = h->pixels();
  }
  EXPECT_EQ(h->pixels(), first) << "back at the first point, the view shows what it showed there";
  // The legs from the end at (110, 40) to the axes' sides of the rectangle.
  const std::vector<uint32_t> now = h->pixels();
  for (int x : {86, 95, 105}) EXPECT_NE(now[size_t(40 * 160 + x)], before[size_t(40 * 160 + x)]) << x;
  for (int y : {45, 50}) EXPECT_NE(now[size_t(y * 160 + 110)], before[size_t(y * 160 + 110)]) << y;

  // Along the view's second axis (x), then its first (y).
  h->say("basculate");
  EXPECT_EQ(text(gEnd), "30 0 0");
  h->say("basculate");
  EXPECT_EQ(text(gEnd), "0 20 0");

  h->say("done");
  EXPECT_EQ(h->contexts(), 1);
  EXPECT_EQ(h->pixelsChanged(before, h->pixels()), 0);
}

}  // namespace
