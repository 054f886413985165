// The sphere built with the mouse and its value bars, in the tool harness:
// the bottom point from the vector input, the radius from the pointer (three
// circles follow it) or typed, the density with "plus", "minus" or typed,
// "cancel" one phase back, and the answer on "validate" or at the view's
// edge, undone and redone as one step.
#include <cstdio>
#include <functional>

#include "core/protocol.h"
#include "geomkern/gk_handle.h"
#include "geomkern/gk_shape.h"
#include "support/pointertool.h"

namespace {

class SphereMouse : public PointerTool {
 public:
  // The bottom point clicked: the ruler's origin is the world origin (the
  // scene is empty), its end the click.
  void bottomAt(float x, float y) {
    h->call("sphere");
    ASSERT_EQ(h->callsOf("ruler").size(), 1u);
    clickAt(x, y);
    POINT3D pos;
    ASSERT_TRUE(protoMatch(resultOf("ruler").c_str(), "pos", PROTO_POINT, &pos)) << resultOf("ruler");
  }
  // The sphere standing in the scene while the density is set.
  GEN3D* standing() const { return h->scene().size() == 1 ? h->scene()[0] : nullptr; }
  // The handle the tool answered with, or 0.
  int answered() const {
    int n = 0;
    char rest = 0;
    return std::sscanf(resultOf("sphere").c_str(), " @%d%c", &n, &rest) == 1 ? n : 0;
  }
};

// The radius from the pointer: the circles and the bar follow it along the
// view's first axis only, and the click makes a sphere about the pointer's
// point that touches the bottom point.
TEST_F(SphereMouse, TwoClicksBuildASphereThroughTheBottomPoint) {
  bottomAt(0, -20);
  const std::vector<uint32_t> before = h->pixels();
  moveTo(15, 10);  // the line is locked to y: x is not followed
  EXPECT_EQ(shown(318), std::vector<std::string>{"30"});
  const std::vector<uint32_t> circles = h->pixels();
  // The circle in the XY plane and the XZ one (seen edge on) reach x = 30
  // at y = 10, the pixel (110, 50); the top of the XY one is (80, 20).
  EXPECT_GT(h->pixelsChanged(before, circles, 107, 47, 5, 5), 0) << "the circles' side";
  EXPECT_GT(h->pixelsChanged(before, circles, 78, 18, 5, 5), 0) << "the circle's top";
  EXPECT_EQ(h->pixelsChanged(before, circles, 0, 0, 40, 120), 0) << "nothing far left";
  moveTo(0, 0);
  EXPECT_EQ(shown(318), std::vector<std::string>{"20"});
  EXPECT_EQ(h->pixelsChanged(before, h->pixels(), 107, 47, 5, 5), 0) << "the old circles are erased";

  clickAt(0, 10);
  GEN3D* s = standing();
  ASSERT_NE(s, nullptr) << "the sphere stands while the density is set";
  EXPECT_EQ(s->rep.nPoints, 2 + 8 * 7) << "density 8";
  EXPECT_NEAR(s->box.ymin, -20, 1e-3);
  EXPECT_NEAR(s->box.ymax, 40, 1e-3);
  EXPECT_NEAR(s->box.xmax, 30, 1e-3);
  EXPECT_EQ(shown(318), std::vector<std::string>{"8"});
  EXPECT_EQ(title(), "No Pts:");

  h->say("validate");
  EXPECT_EQ(answered(), s->handle);
  EXPECT_EQ(h->contexts(), 1);
  EXPECT_EQ(h->undoSteps(), 1);
}

TEST_F(SphereMouse, AClickOnTheBottomPointIsIgnored) {
  bottomAt(0, -20);
  clickAt(0, -20);
  EXPECT_TRUE(h->scene().empty());
  EXPECT_EQ(h->contexts(), 2) << "still in the radius phase";
  clickAt(0, -10);
  ASSERT_NE(standing(), nullptr);
  EXPECT_NEAR(standing()->box.ymax, 0, 1e-3);
}

// A typed radius puts the centre that far above the bottom point; a text
// that does not read as a length of at least 0.0001 keeps the bar modal, and
// after Escape the click takes the pointer's radius, not a stale one.
TEST_F(SphereMouse, TypedRadii) {
  struct Case {
    const char* what;
    std::function<void(SphereMouse&)> work;
    float ymax;  // of the sphere built from the bottom point (0, -20)
  } cases[] = {
      {"typed", [](SphereMouse& t) { t.type(318, {"25"}); }, 30},
      {"refused, then Escape and a click",
       [](SphereMouse& t) {
         t.moveTo(0, 30);
         for (const char* bad : {"0.00001", "0", "-5", "abc", ""}) {
           SCOPED_TRACE(bad);
           t.type(318, {bad});
           EXPECT_TRUE(t.modal(318));
           EXPECT_TRUE(t.h->scene().empty());
         }
         t.h->post(EVM_MDLG, -5);
         EXPECT_FALSE(t.modal(318));
         t.moveTo(0, 0);
         EXPECT_EQ(t.shown(318), std::vector<std::string>{"20"}) << "the pointer drives the circles again";
         t.clickAt(0, 0);
       },
       20},
      {"refused, then read", [](SphereMouse& t) {
         t.type(318, {"1e-5"});
         t.typeInto({"5"});
         t.h->post(EVM_MDLG, -4);
       },
       -10},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    bottomAt(0, -20);
    c.work(*this);
    ASSERT_NE(standing(), nullptr);
    EXPECT_NEAR(standing()->box.ymin, -20, 1e-3);
    EXPECT_NEAR(standing()->box.ymax, c.ymax, 1e-3);
    EXPECT_FALSE(modal(318));
  }
}

// In the XZ plane the typed radius raises the centre along z.
TEST_F(SphereMouse, ATypedRadiusInTheXZPlaneRaisesTheCentreAlongZ) {
  bottomAt(0, -20);
  GET_VIEW()->plane = 5;
  type(318, {"10"});
  ASSERT_NE(standing(), nullptr);
  EXPECT_NEAR(standing()->box.zmin, 0, 1e-3);
  EXPECT_NEAR(standing()->box.zmax, 20, 1e-3);
  EXPECT_NEAR(standing()->box.ymin, -30, 1e-3);
}

// "cancel" steps back: from the density to the radius (the sphere leaves
// the scene), from the radius to the ruler for a new bottom point from the
// same origin.
TEST_F(SphereMouse, CancelStepsBackOnePhase) {
  const std::vector<uint32_t> empty = h->pixels();
  bottomAt(0, -20);
  clickAt(0, 10);
  ASSERT_NE(standing(), nullptr);
  h->say("cancel");
  EXPECT_TRUE(h->scene().empty());
  moveTo(0, 0);
  EXPECT_EQ(shown(318), std::vector<std::string>{"20"}) << "the radius follows the pointer again";
  h->say("cancel");
  ASSERT_EQ(h->callsOf("ruler").size(), 2u);
  POINT3D o;
  ASSERT_TRUE(protoMatch(h->callsOf("ruler")[1].c_str(), "orig", PROTO_POINT, &o)) << h->callsOf("ruler")[1];
  EXPECT_EQ(pointText(o), "0 0 0");
  clickAt(0, 20);  // the new bottom point
  clickAt(0, 30);
  ASSERT_NE(standing(), nullptr);
  EXPECT_NEAR(standing()->box.ymin, 20, 1e-3);
  EXPECT_NEAR(standing()->box.ymax, 40, 1e-3);
  h->say("cancel");
  h->say("cancel");
  h->say("cancel");  // the ruler, in an empty scene, ends: so does the tool
  EXPECT_EQ(h->contexts(), 1);
  EXPECT_EQ(resultOf("sphere"), "");
  EXPECT_TRUE(h->scene().empty());
  EXPECT_EQ(h->undoSteps(), 0);
  EXPECT_EQ(h->pixelsChanged(empty, h->pixels()), 0);
}

// The density: "plus" and "minus" build the sphere again, "minus" not below
// the mode's minimum; a typed density below it, or not a whole number, is
// refused and keeps the bar modal. Facets need 3, NURBS 1.
TEST_F(SphereMouse, DensityByPlusMinusAndTyped) {
  struct Mode {
    bool nurbs;
    int minimum;
    int (*count)(int);  // the shape's points at a density
  } modes[] = {
      {false, 3, [](int n) { return 2 + n * (n - 1); }},
      {true, 1, [](int n) { return (4 * n + 1) * (2 * n + 1); }},
  };
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.nurbs ? "NURBS" : "facets");
    TearDown();
    SetUp();
    h->window()->nurbsMode = m.nurbs;
    bottomAt(0, -20);
    clickAt(0, 0);
    ASSERT_NE(standing(), nullptr);
    EXPECT_EQ(standing()->patch != nullptr, m.nurbs);

    h->say("plus");
    EXPECT_EQ(standing()->rep.nPoints, m.count(9));
    EXPECT_EQ(shown(318), std::vector<std::string>{"9"});
    h->say("minus");
    EXPECT_EQ(standing()->rep.nPoints, m.count(8)) << "plus then minus: the same sphere";

    for (const std::string& bad : {std::to_string(m.minimum - 1), std::string("2.5"), std::string("x")}) {
      SCOPED_TRACE(bad);
      // A sphere built again is a new record with a new handle (its
      // memory may well be the old one's).
      const int was = standing()->handle;
      type(318, {bad});
      EXPECT_TRUE(modal(318));
      ASSERT_NE(standing(), nullptr);
      EXPECT_EQ(standing()->handle, was) << "the density stays as it was";
      h->post(EVM_MDLG, -5);
    }
    type(318, {std::to_string(m.minimum)});
    EXPECT_FALSE(modal(318));
    ASSERT_NE(standing(), nullptr);
    EXPECT_EQ(standing()->rep.nPoints, m.count(m.minimum));
    const int atMinimum = standing()->handle;
    h->say("minus");
    ASSERT_NE(standing(), nullptr);
    EXPECT_EQ(standing()->handle, atMinimum) << "minus at the minimum does nothing";
    EXPECT_EQ(shown(318), std::vector<std::string>{std::to_string(m.minimum)});

    h->say("validate");
    EXPECT_EQ(answered(), atMinimum);
  }
}

// The view's edge returns like "validate"; the step is undone and redone
// with the sphere's id, whatever the density went through.
TEST_F(SphereMouse, TheEdgeReturnsAndTheStepIsUndoneAndRedone) {
  bottomAt(0, -20);
  edge();
  EXPECT_EQ(h->contexts(), 2) << "nothing to return in the radius phase";
  clickAt(0, 0);
  h->say("plus");
  h->say("plus");
  GEN3D* s = standing();
  ASSERT_NE(s, nullptr);
  const int32_t id = s->id;
  const int32_t points = s->rep.nPoints;
  edge();
  EXPECT_EQ(answered(), s->handle);
  EXPECT_EQ(h->contexts(), 1);
  ASSERT_EQ(h->undoSteps(), 1);

  const std::vector<uint32_t> drawn = h->pixels();
  h->say("cancel");
  EXPECT_TRUE(h->scene().empty());
  h->say("redo");
  ASSERT_NE(standing(), nullptr);
  EXPECT_EQ(standing()->id, id);
  EXPECT_EQ(standing()->rep.nPoints, points) << "density 10";
  EXPECT_EQ(h->pixelsChanged(drawn, h->pixels()), 0);
}

// A density the kernel refuses fails the tool: the error is shown and the
// scene is as it was before the tool started.
TEST_F(SphereMouse, AnAbortLeavesTheSceneAsItWas) {
  GEN3D* first = addPoints({{0, 0, 0}, {60, 50, 0}});
  ASSERT_EQ(h->scene().size(), 1u);
  h->call("sphere");
  clickAt(1, 1);  // placepoint: the vertex at the origin
  clickAt(0, -20);
  clickAt(0, 0);
  ASSERT_EQ(h->scene().size(), 2u);
  type(318, {"100000"});
  EXPECT_EQ(h->contexts(), 1);
  EXPECT_EQ(h->scene(), std::vector<GEN3D*>{first});
  EXPECT_EQ(h->undoSteps(), 0) << "the history as it was before the tool";
  ASSERT_EQ(h->alerts().size(), 1u);
}

}  // namespace
