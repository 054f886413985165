// The lasso: points taken by clicks and drawn in colour 11, "validate" and
// "cancel", which events it takes, its help entries and the cursor it
// borrows.
#include "tests/core/feedback/feed_fixture.h"

namespace {

std::vector<int32_t> points(const LassoFeedback* l) { return std::vector<int32_t>(l->points, l->points + 2 * l->count); }

}  // namespace

// Clicks add the mouse position as points; the polygon and the lines to the
// mouse are drawn exclusive-or in colour 11.
TEST_F(FeedTest, ClicksAddPointsDrawnInColourEleven) {
  addOwnTool();
  tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
    feedNewLasso();
    return 0;
  };
  ownTool();
  const int clicks[3][2] = {{10, 10}, {40, 12}, {30, 40}};
  for (const auto& c : clicks) {
    moveTo(c[0], c[1]);
    input(EVT_LBTN);
  }
  LassoFeedback* l = feedGetLasso();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(points(l), (std::vector<int32_t>{10, 10, 40, 12, 30, 40}));
  EXPECT_EQ(l->firstX, 10);
  EXPECT_EQ(l->lastY, 40);
  EXPECT_TRUE(feedLassoHasPoints());
  rasterClearLog();
  moveTo(20, 30);
  auto lines = rasterCalls(RC_LINETO);
  ASSERT_EQ(lines.size(), 4u) << "two lines to the mouse erased, two drawn";
  for (const RasterCall& c : lines) {
    EXPECT_EQ(c.color, drawViewRef(11));
    EXPECT_EQ(c.rop, uint32_t(DEV_R2_XORPEN));
  }
  EXPECT_EQ(lines[2].x1, 20);
  EXPECT_EQ(lines[2].x2, 30) << "to the last point";
  EXPECT_EQ(lines[3].x2, 10) << "to the first point";
  endTool();
  EXPECT_TRUE(viewIsBackground());
}

// "validate" posts "lasso_valid" only with three points or more, and is
// taken either way; "cancel" takes the last point back (on the only point
// the lasso is left empty) and reaches the tool once there is none; other
// words pass; any other event is taken exactly while the lasso holds a
// point.
TEST_F(FeedTest, ValidateAndCancel) {
  struct Case {
    const char* name;
    int clicks;
    const char* word;  // null: a right click
    int pointsAfter;
    const char* toolSees;
  };
  const Case cases[] = {
      {"validate, no point", 0, "validate", 0, ""},
      {"validate, two points", 2, "validate", 2, ""},
      {"validate, three points", 3, "validate", 3, "own:MESG[lasso_valid]"},
      {"cancel, one point", 1, "cancel", 0, ""},
      {"cancel, three points", 3, "cancel", 2, ""},
      {"cancel, no point", 0, "cancel", 0, "own:MESG[cancel]"},
      {"another word", 2, "plus", 2, "own:MESG[plus]"},
      {"a right click, no point", 0, nullptr, 0, "own:RBTN"},
      {"a right click, a point", 1, nullptr, 1, ""},
  };
  addOwnTool();
  tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
    feedNewLasso();
    return 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ownTool();
    for (int i = 0; i < c.clicks; i++) {
      moveTo(10 + 10 * i, 10 + 7 * i);
      input(EVT_LBTN);
    }
    gToolLog.clear();
    if (c.word) {
      say(c.word);
    } else {
      input(EVT_RBTN);
    }
    EXPECT_EQ(feedGetLasso()->count, c.pointsAfter);
    EXPECT_EQ(log(), c.toolSees);
    if (c.pointsAfter > 0) {
      EXPECT_EQ(feedGetLasso()->lastX, 10 + 10 * (c.pointsAfter - 1));
    }
    endTool();
    EXPECT_TRUE(viewIsBackground());
  }
}

// The help entries follow the points: a click always, "validate" with more
// than two, "cancel" with one or more.
TEST_F(FeedTest, TheLassosHelpEntriesFollowItsPoints) {
  struct Case {
    int clicks;
    std::vector<std::pair<int, int32_t>> items;
  };
  const Case cases[] = {
      {0, {{3, 21505}}},
      {2, {{3, 21505}, {9, 21249}}},
      {3, {{3, 21505}, {2, 23553}, {9, 21249}}},
  };
  addOwnTool();
  tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
    feedNewLasso();
    return 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicks);
    std::vector<std::pair<int, int32_t>> items;
    fakeHelpline().helpAddItem = [&](int slot, int32_t m) { items.emplace_back(slot, m); };
    ownTool();
    for (int i = 0; i < c.clicks; i++) input(EVT_LBTN);
    gToolLog.clear();
    post(EVM_HELP);
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(log(), "own:MESG[help]") << "the tool adds its own";
    endTool();
  }
}

// The lasso shows cursor 0 while it is open and gives the tool its cursor
// back when it closes.
TEST_F(FeedTest, TheLassoBorrowsTheToolCursor) {
  addOwnTool();
  ToolContext* ctx = ownTool();
  drawSetToolCursor(1);
  ASSERT_EQ(ctx->cursor, &cursors[1].picture);
  feedNewLasso();
  EXPECT_EQ(ctx->cursor, &cursors[0].picture);
  feedCloseLasso();
  EXPECT_EQ(ctx->cursor, &cursors[1].picture);
  EXPECT_EQ(feedGetLasso(), nullptr);
  EXPECT_FALSE(feedLassoHasPoints());
  endTool();
}
