// The rubber rectangle: its options and sizing (with the page frame and
// the views and pages that would divide by zero), its transitions, the
// dragged corner and the page frame following the mouse.
#include <cmath>

#include "geomkern/gk_units.h"
#include "tests/core/feedback/feed_fixture.h"

namespace {

// A parallel view (looking down -z, the XY working plane) in which one
// unit of the user's length is one pixel; or the same in perspective.
void viewOfOnePixelPerUnit(bool perspective) {
  view* v = GET_VIEW();
  v->perspective = 0;
  v->eye = POINT3D{0, 0, float(v->pixelScale * v->angle * unitUnitToWorld(1))};
  v->target = POINT3D{0, 0, 0};
  Init_view();
  v->perspective = perspective ? 1 : 0;
  Init_view();
}

// An event as the context manager delivers it: the overlays erased (true
// when the tool may receive it), then drawn again.
bool deliver(FourCC event, const char* word = nullptr) {
  intptr_t text = reinterpret_cast<intptr_t>(word);
  bool r = feedDispatchEvent(0, event, text);
  feedDraw(0, event, text);
  return r;
}

}  // namespace

TEST_F(FeedTest, TheBoxIsSizedFromItsOptionsAndTheView) {
  struct Case {
    const char* name;
    const char* options;
    bool perspective;
    int viewWidth;
    int32_t state, width, height;
    int32_t margins[4];  // left, top, right, bottom
    float aspect;
  };
  const Case cases[] = {
      {"nothing given", "", false, 64, 0, 6, 4, {0, 0, 0, 0}, 4.0f / 6},
      {"a scale", " -scale 2", false, 64, 0, 6, 12, {0, 0, 0, 0}, 2},
      {"a view under ten pixels", "", false, 9, 0, 0, 4, {0, 0, 0, 0}, 1},
      {"a page", " -width 20 -height 10", false, 64, 2, 20, 10, {0, 0, 0, 0}, 0.5f},
      {"a page in perspective", " -width 20 -height 10", true, 64, 0, 6, 4, {0, 0, 0, 0}, 4.0f / 6},
      {"a page with margins",
       " -width 20 -height 10 -leftmargin 5 -rightmargin 2 -topmargin 1 -bottommargin 3", false, 64,
       2, 20, 10, {5, 1, 2, 3}, 0.5f},
      {"margins without a page", " -leftmargin 5 -rightmargin 2 -topmargin 1 -bottommargin 3",
       false, 64, 0, 6, 4, {0, 0, 0, 0}, 4.0f / 6},
      {"three margins only", " -width 20 -height 10 -leftmargin 5 -rightmargin 2 -topmargin 1",
       false, 64, 2, 20, 10, {0, 0, 0, 0}, 0.5f},
      {"a page of zero width",
       " -width 0 -height 10 -leftmargin 5 -rightmargin 2 -topmargin 1 -bottommargin 3", false, 64,
       2, 0, 10, {0, 1, 0, 3}, 1},
  };
  addOwnTool();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolContext* ctx = ownTool();
    New_view(c.viewWidth, kH);
    viewOfOnePixelPerUnit(c.perspective);
    feedNewZoomBox(c.options);
    ZoomBoxFeedback* z = feedGetZoomBox();
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->state, c.state);
    EXPECT_NEAR(z->width, c.width, 1);
    EXPECT_NEAR(z->height, c.height, 1);
    EXPECT_NEAR(z->marginLeft, c.margins[0], 1);
    EXPECT_NEAR(z->marginTop, c.margins[1], 1);
    EXPECT_NEAR(z->marginRight, c.margins[2], 1);
    EXPECT_NEAR(z->marginBottom, c.margins[3], 1);
    EXPECT_NEAR(z->aspect, c.aspect, 0.06);
    EXPECT_TRUE(std::isfinite(z->aspect));
    EXPECT_EQ(ctx->cursor, &cursors[2].picture);
    endTool();
    EXPECT_TRUE(viewIsBackground());
  }
}

// From each state, what an event does: the new state, whether the tool
// may receive it, whether "zoom_valid" goes to the tool, and the cursor.
TEST_F(FeedTest, ZoomBoxTransitions) {
  struct Case {
    const char* name;
    const char* options;
    int clicks;        // to reach the starting state
    bool perspective;  // switched on before the event
    FourCC event;
    const char* word;
    int32_t state;
    bool reachesTool;
    bool posts;
    int cursor;  // entry of the table, -1 none
  };
  constexpr FourCC L = EVT_LBTN, M = EVM_MESG;
  const char* page = " -width 20 -height 10";
  const Case cases[] = {
      {"follow, motion", "", 0, false, EVT_MMOV, nullptr, 0, true, false, 2},
      {"follow, click", "", 0, false, L, nullptr, 1, false, false, -1},
      {"follow, cancel", "", 0, false, M, "cancel", 0, true, false, 2},
      {"follow, basculate", "", 0, false, M, "basculate", 0, true, false, 2},
      {"follow, basculate in landscape", " -landscape", 0, false, M, "basculate", 0, false, false, 2},
      {"follow, right click", "", 0, false, EVT_RBTN, nullptr, 0, true, false, 2},
      {"drag, motion", "", 1, false, EVT_MMOV, nullptr, 1, false, false, -1},
      {"drag, click", "", 1, false, L, nullptr, 1, false, true, 2},
      {"drag, click to set the origin", " -setorigin", 1, false, L, nullptr, 2, false, false, 2},
      {"drag, cancel", "", 1, false, M, "cancel", 0, false, false, 2},
      {"drag, basculate in landscape", " -landscape", 1, false, M, "basculate", 1, false, false, -1},
      {"drag, another word", "", 1, false, M, "plus", 1, false, false, -1},
      {"page, click", page, 0, false, L, nullptr, 2, false, true, 2},
      {"page, cancel", page, 0, false, M, "cancel", 2, true, false, 2},
      {"page, cancel in perspective", page, 0, true, M, "cancel", 0, false, false, 2},
      {"page, another word", page, 0, false, M, "plus", 2, false, false, 2},
      {"origin set, click", " -setorigin", 2, false, L, nullptr, 2, false, true, 2},
  };
  addOwnTool();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolContext* ctx = ownTool();
    viewOfOnePixelPerUnit(false);
    feedNewZoomBox(c.options);
    for (int i = 0; i < c.clicks; i++) deliver(L);
    if (c.perspective) viewOfOnePixelPerUnit(true);
    gToolLog.clear();
    moveTo(20, 20);
    EXPECT_EQ(deliver(c.event, c.word), c.reachesTool);
    ZoomBoxFeedback* z = feedGetZoomBox();
    EXPECT_EQ(z->state, c.state);
    EXPECT_EQ(ctx->cursor, c.cursor < 0 ? nullptr : &cursors[c.cursor].picture);
    drain();
    EXPECT_EQ(log() == "own:MESG[zoom_valid]", c.posts) << log();
    endTool();
    EXPECT_EQ(ctx->cursor, nullptr) << "the tool's own cursor back";
    EXPECT_TRUE(viewIsBackground());
  }
}

// Dragging: the box stays centred on the first click and its half width
// follows the mouse, kept in proportion; the corners are given around the
// centre.
TEST_F(FeedTest, TheDraggedCornerSizesTheBoxAroundItsCentre) {
  addOwnTool();
  ownTool();
  viewOfOnePixelPerUnit(false);
  feedNewZoomBox(nullptr);
  moveTo(20, 20);
  deliver(EVT_LBTN);
  float aspect = feedGetZoomBox()->aspect;
  moveTo(30, 25);
  ZoomBoxFeedback* z = feedGetZoomBox();
  // Half of the width: |30 - 20 + 0.05 x 64| = 13.2.
  EXPECT_EQ(z->width, 26);
  EXPECT_EQ(z->height, int32_t(aspect * 26));
  int32_t corners[4][2];
  feedGetZoomCorners(corners);
  const int32_t h = z->height;
  const int32_t expected[4][2] = {{7, 20 - h / 2}, {33, 20 - h / 2}, {33, 20 - h / 2 + h}, {7, 20 - h / 2 + h}};
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(corners[i][0], expected[i][0]) << i;
    EXPECT_EQ(corners[i][1], expected[i][1]) << i;
  }
  endTool();
  int32_t untouched[4][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
  feedGetZoomCorners(untouched);
  EXPECT_EQ(untouched[0][0], -1) << "nothing without a box";
}

// The page frame follows the mouse on the working plane through the world
// point under it; in landscape "basculate" turns it a quarter.
TEST_F(FeedTest, ThePageFrameFollowsTheMouseOnTheWorkingPlane) {
  addOwnTool();
  ownTool();
  viewOfOnePixelPerUnit(false);
  feedNewZoomBox(" -width 20 -height 10 -landscape");
  moveTo(40, 30);
  ZoomBoxFeedback* z = feedGetZoomBox();
  ASSERT_EQ(z->state, 2);
  EXPECT_EQ(z->centreX, 40);
  EXPECT_EQ(z->centreY, 30);
  POINT3D under;
  Inverse_pt3d(40, 30, GET_VIEW()->target, &under);
  const float unit = float(unitUnitToWorld(1));
  EXPECT_NEAR(z->corner1.x, under.x - 10 * unit, 1e-3 * unit);
  EXPECT_NEAR(z->corner2.x, under.x + 10 * unit, 1e-3 * unit);
  EXPECT_NEAR(z->corner1.y, under.y - 5 * unit, 1e-3 * unit);
  EXPECT_NEAR(z->corner2.y, under.y + 5 * unit, 1e-3 * unit);
  EXPECT_EQ(z->corner1.z, under.z);
  EXPECT_FALSE(deliver(EVM_MESG, "basculate"));
  EXPECT_NEAR(z->width, 10, 1);
  EXPECT_NEAR(z->height, 20, 1);
  EXPECT_TRUE(z->swapped);
  EXPECT_NEAR(z->aspect, 2, 0.2);
  moveTo(41, 30);
  EXPECT_NEAR(z->corner2.x - z->corner1.x, 10 * unit, 1e-3 * unit) << "the page turned too";
  endTool();
  EXPECT_TRUE(viewIsBackground());
}
