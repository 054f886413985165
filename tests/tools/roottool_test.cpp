// The root tool in a window made by hand: clicks, keys and command words on
// a scene of three shapes, with picking, widgets and the help line faked.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/ctxt_fixture.h"
#include "support/fakes/drawing.h"
#include "support/fakes/helpline.h"
#include "support/fakes/pick.h"
#include "support/fakes/picking.h"
#include "support/fakes/widgets.h"
#include "tools/system/roottool.h"

namespace {

class RootTest : public CtxtTest {
 protected:
  void SetUp() override {
    CtxtTest::SetUp();
    addTool(0, "move");
    addTool(1, "shapeinfo");
    addTool(2, "selpoints");
    addTool(3, "renderselect");
    fakePicking().pickClickShape = [this] {
      clicks++;
      if (under) window->currentShape = under;
    };
    fakePick().pickShape = [this](int) { return under; };
    fakeWidgets().widgetRedraw = [this](int kinds) { redraws.push_back(kinds); };
  }

  RootState* root() const { return static_cast<RootState*>(window->contexts[0].privateData); }

  // Sends a mouse event to the top tool as the event manager does.
  static void input(FourCC code, int edge = 0) {
    EvtInputState state = {};
    state.pointerEdge = edge;
    evtSetInputState(&state);
    EXPECT_EQ(evtSendInput(code, 0), EVT_DONE);
    evtSetInputState(nullptr);
    drain();
  }

  // Ends every tool started, back to the root alone.
  static void backToRoot() {
    evtPost(EVT_CTXT, gkFourCC("SCXT"), mainToolId, 0);
    drain();
  }

  GEN3D* under = nullptr;  // what the fake picking finds under the pointer
  int clicks = 0;          // the clicks handed to pickClickShape
  std::vector<int> redraws;
};

// Each click and word from a given current shape and a given shape under
// the pointer: the current shape after it, the clicks handed on and the
// tools started. (Whenever a shape is shown one is current, so every case
// starts with one.)
TEST_F(RootTest, ClicksAndWordsActOnTheCurrentShape) {
  constexpr int kNone = -1;
  const struct {
    const char* what;
    int current, under;
    FourCC code;         // an input event, or 'MESG' with the word
    const char* word;
    int currentAfter, clicks;
    const char* started;  // the log of the fake tools
  } cases[] = {
      {"click on a shape", 0, 1, EVT_LBTN, nullptr, 1, 1, ""},
      {"click on the current shape", 1, 1, EVT_LBTN, nullptr, 1, 1, ""},
      {"click on empty space", 0, kNone, EVT_LBTN, nullptr, 0, 0, ""},
      {"double click on the current shape", 2, 2, EVT_LDBL, nullptr, 2, 0, "shapeinfo:OPEN[shapeinfo ]"},
      {"double click on another shape", 2, 0, EVT_LDBL, nullptr, 2, 0, ""},
      {"hold on empty space", 0, kNone, EVT_LAZY, nullptr, 0, 0, ""},
      {"hold on another shape", 0, 2, EVT_LAZY, nullptr, 2, 1, "move:OPEN[move  -adjust ]"},
      {"hold on the current shape", 2, 2, EVT_LAZY, nullptr, 2, 0, "move:OPEN[move  -adjust ]"},
      {"right click", 1, kNone, EVT_RBTN, nullptr, 1, 0, "selpoints:OPEN[selpoints ]"},
      {"plus on the last", 2, kNone, EVM_MESG, "plus", 0, 0, ""},
      {"plus in the middle", 1, kNone, EVM_MESG, "plus", 2, 0, ""},
      {"minus on the first", 0, kNone, EVM_MESG, "minus", 2, 0, ""},
      {"validate", 1, kNone, EVM_MESG, "validate", 1, 0, "renderselect:OPEN[renderselect  -see ]"},
      {"another word", 1, kNone, EVM_MESG, "Plus", 1, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    window->currentShape = c.current == kNone ? nullptr : shapes[c.current];
    under = c.under == kNone ? nullptr : shapes[c.under];
    clicks = 0;
    gToolLog.clear();
    if (c.code == EVM_MESG)
      say(c.word);
    else
      input(c.code);
    EXPECT_EQ(window->currentShape, c.currentAfter == kNone ? nullptr : shapes[c.currentAfter]);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(log(), c.started);
    backToRoot();
  }
}

// "checkout" (Backspace's script) takes the current shape out of the scene
// as one undoable step, and does nothing without one.
TEST_F(RootTest, CheckoutRemovesTheCurrentShapeUndoably) {
  ASSERT_NE(ctxtFindBinding(8, 0), nullptr);
  EXPECT_STREQ(ctxtFindBinding(8, 0), ".orlun send checkout");

  // A shape is current whenever one is shown: only an empty scene has none.
  testSetScene(window.get(), {});
  window->currentShape = nullptr;
  say("checkout");
  EXPECT_TRUE(undoIsUndoEmpty(window->undo));
  testSetScene(window.get(), {shapes[0], shapes[1], shapes[2]});

  window->currentShape = shapes[1];
  say("checkout");
  EXPECT_EQ(window->shapeCount, 2);
  EXPECT_FALSE(arrayIsInArray(reinterpret_cast<void**>(window->shapes), shapes[1]));
  say("cancel");
  EXPECT_EQ(window->shapeCount, 3);
  EXPECT_TRUE(arrayIsInArray(reinterpret_cast<void**>(window->shapes), shapes[1]));
}

// The root shows the wand as its cursor from the start.
TEST_F(RootTest, OpensWithTheWand) {
  static std::vector<int> set;
  set.clear();
  fakeDrawing().drawSetToolCursor = [](int index) { set.push_back(index); };
  evtPost(EVT_CTXT, gkFourCC("ECXT"), 0, 0);
  drain();
  backToRoot();
  fakeDrawing().drawSetToolCursor = [](int) {};
  ASSERT_EQ(window->contextCount, 1);
  EXPECT_EQ(set, std::vector<int>{3});
}

// The edge band steps construction, modelling, assembly and back, skipping
// no kit but stopping at a missing one; "basculate" goes to the rendering
// kit and back to where it came from.
TEST_F(RootTest, TheEdgeBandAndBasculateStepTheKits) {
  RootState* s = root();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->kit, ROOT_KIT_CONSTRUCT);
  Widget* none[1] = {nullptr};
  Widget** saved[ROOT_KITS];
  for (int k = 0; k < ROOT_KITS; k++) saved[k] = s->kits[k];

  const struct {
    int32_t from;
    bool present[ROOT_KITS];
    int32_t to;
  } steps[] = {
      {ROOT_KIT_CONSTRUCT, {true, true, true, true}, ROOT_KIT_MODEL},
      {ROOT_KIT_CONSTRUCT, {true, false, true, true}, ROOT_KIT_CONSTRUCT},
      {ROOT_KIT_MODEL, {true, true, true, true}, ROOT_KIT_ASSEMBLE},
      {ROOT_KIT_MODEL, {true, true, false, true}, ROOT_KIT_MODEL},
      {ROOT_KIT_ASSEMBLE, {true, true, true, true}, ROOT_KIT_CONSTRUCT},
      {ROOT_KIT_ASSEMBLE, {false, true, true, true}, ROOT_KIT_ASSEMBLE},
      {ROOT_KIT_RENDER, {true, true, true, true}, ROOT_KIT_RENDER},
  };
  for (const auto& c : steps) {
    SCOPED_TRACE("from kit " + std::to_string(c.from) + " to " + std::to_string(c.to));
    for (int k = 0; k < ROOT_KITS; k++) s->kits[k] = c.present[k] ? none : nullptr;
    s->kit = c.from;
    redraws.clear();
    input(EVT_MSHI, 1);
    EXPECT_EQ(s->kit, c.to);
    EXPECT_EQ(redraws, c.to == c.from ? std::vector<int>{} : std::vector<int>{1 << 4});
  }
  for (int k = 0; k < ROOT_KITS; k++) s->kits[k] = saved[k];

  s->kit = ROOT_KIT_ASSEMBLE;
  say("basculate");
  EXPECT_EQ(s->kit, ROOT_KIT_RENDER);
  say("basculate");
  EXPECT_EQ(s->kit, ROOT_KIT_ASSEMBLE);
}

// The help line's entries by what the scene allows, in the order given.
TEST_F(RootTest, HelpEntriesFollowTheScene) {
  std::vector<std::pair<int, int>> items;
  fakeHelpline().helpAddItem = [&](int slot, int32_t message) {
    items.push_back({slot, message / 256});
  };
  using Items = std::vector<std::pair<int, int>>;
  const Items always = {{1, 423}, {13, 140}, {11, 141}, {12, 139}};
  auto with = [&](Items first) {
    first.insert(first.end(), always.begin(), always.end());
    return first;
  };

  testSetScene(window.get(), {});
  window->currentShape = nullptr;
  items.clear();
  say("help");
  EXPECT_EQ(items, with({{3, 137}})) << "empty scene";

  testSetScene(window.get(), {shapes[0]});
  items.clear();
  say("help");
  EXPECT_EQ(items, with({{3, 137}, {2, 115}, {7, 417}})) << "one shape";

  testSetScene(window.get(), {shapes[0], shapes[1], shapes[2]});
  window->currentShape = shapes[1];
  items.clear();
  say("help");
  EXPECT_EQ(items, with({{5, 136}, {6, 136}, {3, 21}, {2, 115}, {7, 417}, {4, 94}}))
      << "three shapes, one current";

  static const auto nothing = [](intptr_t, void*) {};
  for (int i = 0; i < 2; i++)
    ASSERT_TRUE(undoRecord(window->undo, nothing, nothing, nullptr, nullptr, nullptr, nullptr, nullptr));
  ASSERT_TRUE(undoUndo(window->undo));
  window->currentShape = nullptr;
  items.clear();
  say("help");
  EXPECT_EQ(items, with({{5, 136}, {6, 136}, {3, 21}, {2, 115}, {7, 417}, {9, 314}, {10, 424}}))
      << "undo and redo possible";
}

// A button's place follows the view's size: the sphere's button of the
// construction kit, and the corners of the frame.
TEST(RootKits, ButtonsScaleFromTheKitFrameToTheView) {
  const struct {
    int32_t x, y, width, height, placeX, placeY;
  } cases[] = {
      {887, 22, 1280, 1084, 887, 22},
      {887, 22, 640, 572, 444, 11},
      {0, 0, 640, 572, 0, 0},
      {1280, 1024, 640, 572, 640, 512},
      {887, 22, 0, 60, 0, 0},
  };
  for (const auto& c : cases) {
    int32_t x = -1, y = -1;
    rootScaleKitPlace(c.x, c.y, c.width, c.height, &x, &y);
    EXPECT_EQ(x, c.placeX) << c.x << "," << c.y << " in " << c.width << "x" << c.height;
    EXPECT_EQ(y, c.placeY) << c.x << "," << c.y << " in " << c.width << "x" << c.height;
  }
}

}  // namespace
