// The rubber line: its point following the pointer, "basculate" under each
// option, the ruler words, its help entries, and the constraint it leaves
// behind when it closes.
#include "tests/core/feedback/feed_fixture.h"

namespace {

// The pointer answers the window's mouse pixel as a world point.
POINT3D pointerPoint() { return POINT3D{float(gWindow->mouseX), float(gWindow->mouseY), 0}; }

}  // namespace

// A line's end point (a moving point's origin) follows the pointer; when it
// did not move, the motion is taken; when it did, saved keeps where it was.
TEST_F(FeedTest, TheLinesPointFollowsThePointer) {
  for (int32_t mode : {FEED_RUBBER_LINE, FEED_RUBBER_POINT}) {
    SCOPED_TRACE(mode);
    POINT3D origin{1, 2, 0}, end{9, 9, 9};
    feedNewRubberLineEx(mode, 0, 0, &origin, mode == FEED_RUBBER_LINE ? &end : nullptr);
    if (mode == FEED_RUBBER_LINE) {
      EXPECT_EQ(end.x, 1.0f) << "the end point starts on the origin";
      EXPECT_EQ(end.y, 2.0f);
    }
    fakeMouse3d().mouse3dTrackPoint = [](int32_t, const POINT3D*) { return pointerPoint(); };
    fakeMouse3d().mouse3dGetPoint = [](int32_t, const POINT3D*) { return pointerPoint(); };
    EXPECT_TRUE(evtIsPending(EVT_SYST, EVT_MMOV)) << "placed at once";
    drain();
    POINT3D& moving = mode == FEED_RUBBER_LINE ? end : origin;
    auto* r = static_cast<RubberLineFeedback*>(feedGetData(FEED_RUBBER));
    moveTo(10, 20);
    EXPECT_EQ(moving.x, 10.0f);
    EXPECT_EQ(moving.y, 20.0f);
    moveTo(30, 5);
    EXPECT_EQ(moving.x, 30.0f);
    EXPECT_EQ(r->saved.x, 10.0f);
    EXPECT_EQ(r->saved.y, 20.0f);
    mouseAt(30, 5);
    EXPECT_FALSE(feedDispatchEvent(0, EVT_MMOV, 0)) << "a motion that moves nothing is taken";
    feedDraw(0, EVT_MMOV, 0);
    mouseAt(31, 5);
    EXPECT_TRUE(feedDispatchEvent(0, EVT_MMOV, 0));
    feedDraw(0, EVT_MMOV, 0);
    feedCloseRubberLine();
    EXPECT_EQ(feedFind(FEED_RUBBER), nullptr);
  }
}

// "basculate" steps the constraint 0, 7, 8 and is taken, the axes erased
// with the old constraint and drawn with the new; with option 1 the line
// ignores it and the tool receives it; with option 2 the free constraint is
// skipped.
TEST_F(FeedTest, BasculateStepsTheConstraintUnderTheLinesOptions) {
  struct Case {
    const char* name;
    int32_t options;
    int32_t start;
    std::vector<int32_t> steps;
    bool toolSees;
  };
  const Case cases[] = {
      {"free cycle", 0, 0, {7, 8, 0, 7}, false},
      {"fixed", FEED_RUBBER_FIXED, 7, {7, 7}, true},
      {"no free, from 0", FEED_RUBBER_NO_FREE, 0, {7, 8, 7}, false},
      {"no free, from 8", FEED_RUBBER_NO_FREE, 8, {7, 8}, false},
  };
  addOwnTool();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int32_t> axes;
    fakeMouse3d().mouse3dDrawAxes = [&](int32_t mode, const POINT3D*) { axes.push_back(mode); };
    ownTool();
    POINT3D origin{0, 0, 0}, end{};
    feedNewRubberLineEx(FEED_RUBBER_LINE, c.options, c.start, &origin, &end);
    drain();
    int32_t was = c.start;
    for (int32_t expected : c.steps) {
      axes.clear();
      gToolLog.clear();
      say("basculate");
      EXPECT_EQ(feedGetConstraint(), expected);
      EXPECT_EQ(log() == "own:MESG[basculate]", c.toolSees);
      if (!c.toolSees) {
        EXPECT_EQ(axes, (std::vector<int32_t>{was, expected}));
      } else {
        EXPECT_TRUE(axes.empty());
      }
      was = expected;
    }
    endTool();
  }
}

// "plus" and "minus" move a line's ruler through the pointer (taken, and
// the line placed again); a moving point leaves them to the tool.
TEST_F(FeedTest, PlusAndMinusMoveALinesRuler) {
  addOwnTool();
  for (int32_t mode : {FEED_RUBBER_LINE, FEED_RUBBER_POINT}) {
    SCOPED_TRACE(mode);
    std::vector<std::string> calls;
    fakeMouse3d().mouse3dRulerFiner = [&](int32_t m, const POINT3D* p) {
      calls.push_back("finer " + std::to_string(m) + " " + std::to_string(p->x));
    };
    fakeMouse3d().mouse3dRulerCoarser = [&](int32_t m, const POINT3D*) { calls.push_back("coarser " + std::to_string(m)); };
    ownTool();
    POINT3D origin{3, 0, 0}, end{};
    feedNewRubberLineEx(mode, 0, 8, &origin, &end);
    drain();
    gToolLog.clear();
    say("plus");
    say("minus");
    if (mode == FEED_RUBBER_LINE) {
      EXPECT_EQ(calls, (std::vector<std::string>{"finer 8 3.000000", "coarser 8"}));
      EXPECT_EQ(log(), "");
    } else {
      EXPECT_TRUE(calls.empty());
      EXPECT_EQ(log(), "own:MESG[plus] own:MESG[minus]");
    }
    endTool();
  }
}

// The help entries the line adds, by kind and option, collected with the
// tool's own between the start and the end of one help list.
TEST_F(FeedTest, TheLinesHelpEntries) {
  struct Case {
    const char* name;
    int32_t mode, options;
    const char* items;
  };
  const Case cases[] = {
      {"line", FEED_RUBBER_LINE, 0, "begin 8:4865 5:3585 6:3841 1:1 end"},
      {"fixed line", FEED_RUBBER_LINE, FEED_RUBBER_FIXED, "begin 5:3585 6:3841 1:1 end"},
      {"moving point", FEED_RUBBER_POINT, 0, "begin 8:4865 1:1 end"},
      {"fixed moving point", FEED_RUBBER_POINT, FEED_RUBBER_FIXED, "begin 1:1 end"},
  };
  addOwnTool();
  words["help"] = [] {
    helpAddItem(1, 1);
    return 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string items;
    auto add = [&](const std::string& s) { items += (items.empty() ? "" : " ") + s; };
    fakeHelpline().helpBeginItems = [&] { add("begin"); };
    fakeHelpline().helpEndItems = [&] { add("end"); };
    fakeHelpline().helpAddItem = [&](int slot, int32_t m) { add(std::to_string(slot) + ":" + std::to_string(m)); };
    ownTool();
    POINT3D origin{0, 0, 0}, end{};
    feedNewRubberLineEx(c.mode, c.options, 0, &origin, &end);
    drain();
    post(EVM_HELP);
    EXPECT_EQ(items, c.items);
    endTool();
  }
}

// The constraint outlives the line: the last one is what the next line can
// start with, and setting it reaches the open line.
TEST_F(FeedTest, TheConstraintSurvivesTheLine) {
  addOwnTool();
  ownTool();
  POINT3D origin{0, 0, 0}, end{};
  feedNewRubberLineEx(FEED_RUBBER_LINE, 0, 7, &origin, &end);
  drain();
  say("basculate");
  feedCloseRubberLine();
  EXPECT_EQ(feedGetConstraint(), 8);
  feedSetConstraint(0);
  EXPECT_EQ(feedGetConstraint(), 0);
  feedNewRubberLineEx(FEED_RUBBER_LINE, 0, 7, &origin, &end);
  feedSetConstraint(8);
  EXPECT_EQ(static_cast<RubberLineFeedback*>(feedGetData(FEED_RUBBER))->constraint, 8);
  endTool();
  EXPECT_EQ(feedGetConstraint(), 8);
}
