// Tests of the current shape: when a tool's request takes effect, what is
// redrawn outside a call, and what a click in the root tool starts.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "core/windmgr.h"
#include "geomkern/gk_facet.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "support/testscene.h"
#include "support/toolharness.h"
#include "ui/color/colorscales.h"
#include "uibase/uibase.h"

namespace {

// The harness's window with the scene given, looked at from the front at
// one pixel per unit: a point (x, y, 0) shows at (160 + x, 120 - y).
class CurrentShape : public ::testing::Test {
 protected:
  void SetUp() override {
    h.lookFromFront();
    w = h.window();
  }
  void TearDown() override {
    h.close();
    EXPECT_EQ(h.leakedBlocks(), 0);
  }

  // A shown square face from (x, y) to (x + 20, y + 20).
  GEN3D* square(float x, float y) {
    GEN3D* s = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
    const POINT3D c[4] = {{x, y, 0}, {x + 20, y, 0}, {x + 20, y + 20, 0}, {x, y + 20, 0}};
    dataAddFaceInRep3D(s, c, 0, 4);
    Cree_aretes_forme(s);
    Update_Box_GEN3D(s);
    return s;
  }
  // The scene becomes these shapes, each with a scale, projected, and the
  // first of them current.
  void scene(std::initializer_list<GEN3D*> shapes) {
    testSetScene(w, shapes);
    for (GEN3D* s : shapes) {
      devAssignShapeColor(s);
      Project_GEN3D(s);
    }
    w->currentShape = *shapes.begin();
    pickSelectColor(w->currentShape);
  }
  bool selectColoured(const GEN3D* s) const { return s->colourIndex == w->colorScales.selectIndex; }
  // Pixels changed over a square's screen area.
  int changedOver(const std::vector<uint32_t>& before, const GEN3D* s) const {
    const POINT3D& p = s->rep.points[0];
    return h.pixelsChanged(before, h.pixels(), int(160 + p.x) - 1, int(100 - p.y) - 1, 23, 23);
  }

  ToolHarness h;
  WindowRec* w = nullptr;
};

// The tool a test calls: on opening it makes sTarget current and notes what
// the window shows meanwhile, then returns.
GEN3D* sTarget = nullptr;
struct Seen {
  bool selectColour;
  GEN3D* current;
  GEN3D* pending;
} sSeen;

int setsCurrent(FourCC message, void**, intptr_t) {
  if (message != EVM_OPEN) return 0;
  pickSetCurrent(sTarget);
  sSeen = {sTarget && sTarget->colourIndex == gWindow->colorScales.selectIndex, gWindow->currentShape,
           gWindow->pendingCurrent};
  protoReturn();
  return 0;
}

TEST_F(CurrentShape, DuringAToolCallTheColourChangesAtOnceAndTheShapeWhenTheCallEnds) {
  GEN3D* a = square(-60, -10);
  GEN3D* b = square(40, -10);
  scene({a, b});
  ASSERT_TRUE(extAddTool("setcurrent", setsCurrent, 0, nullptr, 0));
  sTarget = b;
  h.call("setcurrent");
  EXPECT_TRUE(sSeen.selectColour);
  EXPECT_EQ(sSeen.current, a) << "the call still sees the old current shape";
  EXPECT_EQ(sSeen.pending, b);
  EXPECT_EQ(w->currentShape, b);
  EXPECT_EQ(w->pendingCurrent, nullptr);
  EXPECT_FALSE(selectColoured(a));

  // Clearing: with another visible shape the first visible one is taken.
  sTarget = nullptr;
  h.call("setcurrent");
  EXPECT_EQ(sSeen.current, b);
  EXPECT_EQ(w->currentShape, a);
}

TEST_F(CurrentShape, OutsideACallBothShapesAreRedrawnUnlessAnUpdateIsQueued) {
  GEN3D* a = square(-60, -10);
  GEN3D* b = square(40, -10);
  scene({a, b});
  h.post(EVT_SYST, EVM_UPDT);  // the scene drawn as it is now
  std::vector<uint32_t> before = h.pixels();
  pickSetCurrent(b);
  EXPECT_EQ(w->currentShape, b);
  EXPECT_TRUE(selectColoured(b));
  EXPECT_FALSE(selectColoured(a));
  EXPECT_GT(changedOver(before, a), 0);
  EXPECT_GT(changedOver(before, b), 0);

  before = h.pixels();
  evtPost(EVT_SYST, EVM_UPDT, 0, 0);
  pickSetCurrent(a);
  EXPECT_EQ(w->currentShape, a);
  EXPECT_TRUE(selectColoured(a));
  EXPECT_EQ(h.pixelsChanged(before, h.pixels()), 0) << "the queued redraw draws them";
  h.run();
  EXPECT_GT(changedOver(before, a), 0);

  before = h.pixels();
  pickSetCurrent(a);  // already current: nothing
  EXPECT_EQ(h.pixelsChanged(before, h.pixels()), 0);
}

TEST_F(CurrentShape, AClickInTheRootToolMakesCurrentGroupsOrUngroups) {
  const std::string group = gToolNames[UI_SLOT_GROUP];
  const std::string ungroup = gToolNames[UI_SLOT_UNGROUP];
  struct Case {
    const char* what;
    int clicked;  // 0 the group's second member, 1 the other shape, 2 nothing
    bool shift;
    const char* tool;  // launched, or null
    int current;       // afterwards: 0 the group, 1 the other shape
  } cases[] = {
      {"Shift on a member of the current group", 0, true, "ungroup", 0},
      {"the current group again", 0, false, nullptr, 0},
      {"Shift on another shape", 1, true, "group", 0},
      {"another shape", 1, false, nullptr, 1},
      {"nothing under the mouse", 2, false, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GEN3D* first = square(-60, -10);
    GEN3D* second = square(-30, -10);
    GEN3D* grouped = Init_GEN3D(GK_KIND_GROUP | GK_ST_SHOWN, nullptr);
    grouped->firstMember = first;
    first->nextSibling = second;
    Update_Box_GEN3D(grouped);
    GEN3D* other = square(40, -10);
    scene({grouped, other});
    w->pickForwarded = 0;
    // The mouse on a corner of the clicked shape, or far from both.
    const POINT3D at[] = {{-10, -10, 0}, {60, 10, 0}, {0, 0, 0}};
    PROJ3D p;
    Project_POINT3D(at[c.clicked], &p);
    w->mouseX = p.x;
    w->mouseY = c.clicked == 2 ? 10000 : p.y;
    if (c.clicked == 2) testSetScene(w, {});
    EvtInputState input{};
    input.modifiers = c.shift ? 1 : 0;
    evtSetInputState(&input);
    // As the root tool's call does, and the context manager after it.
    gTargetContext = &w->contexts[0];
    pickClickShape();
    gTargetContext = nullptr;
    ctxtUpdateCurrentShape();
    evtSetInputState(nullptr);
    h.run();

    // Neither tool is built yet: the launch fails, the alert tool says so,
    // and nothing changes.
    std::vector<std::string> launched;
    for (const ToolTraffic& t : h.calls) launched.push_back(t.tool + t.text);
    const std::string bad = "BREAK -verbose  -text ''Cannot find this tool.''";
    if (!c.tool) {
      EXPECT_TRUE(launched.empty()) << launched[0];
    } else if (std::string(c.tool) == "ungroup") {
      EXPECT_EQ(launched, (std::vector<std::string>{ungroup + " -subshape @" + std::to_string(second->handle) +
                                                        " -shape @" + std::to_string(grouped->handle),
                                                    bad}));
    } else {
      EXPECT_EQ(launched, (std::vector<std::string>{group + " -shapes {@" + std::to_string(grouped->handle) +
                                                        "} {@" + std::to_string(other->handle) + "} -append ",
                                                    bad}));
    }
    EXPECT_EQ(w->pickForwarded, c.tool && std::string(c.tool) == "group" ? 1 : 0);
    if (c.clicked != 2) EXPECT_EQ(w->currentShape, c.current == 0 ? grouped : other);
    EXPECT_EQ(h.contexts(), 1);
    h.calls.clear();
    testSetScene(w, {});
    w->currentShape = nullptr;
    Free_GEN3D(grouped);
    Free_GEN3D(other);
  }
}

}  // namespace
