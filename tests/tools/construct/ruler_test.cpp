// The vector input `ruler` in the tool harness, driven by the pointer and
// its XYZ bar: a click or a typed vector gives "orig", "pos" and "vector";
// without "orig" the point input gives the origin first; "cancel" asks for
// the origin again, or ends in an empty scene; a typed text that does not
// read keeps the bar modal and the pointer drives the end point again after
// Escape.
#include <functional>

#include "core/protocol.h"
#include "support/pointertool.h"

namespace {

struct Answer {
  bool given = false;
  POINT3D orig{}, pos{}, vector{};
};

Answer readAnswer(const std::string& text) {
  Answer a;
  a.given = protoMatch(text.c_str(), "orig", PROTO_POINT, &a.orig) &&
            protoMatch(text.c_str(), "pos", PROTO_POINT, &a.pos) &&
            protoMatch(text.c_str(), "vector", PROTO_VECTOR, &a.vector);
  return a;
}

class Ruler : public PointerTool {
 protected:
  // Vertices where the tests place the origin: a click for the point input
  // takes the nearest one.
  void addShape() { addPoints({{10, 10, 0}, {-10, 0, 0}}); }
};

TEST_F(Ruler, SequencesGiveTheOriginTheEndPointAndTheVector) {
  struct Case {
    const char* what;
    bool shape;                         // the scene holds a shape
    const char* command;
    std::function<void(Ruler&)> work;
    const char* orig;                   // null: an empty result
    const char* pos;
    const char* vector;
  } cases[] = {
      {"typed vector from the origin", false, "ruler -orig 1 2 3",
       [](Ruler& t) { t.type(317, {"1", "0", "0"}); }, "1 2 3", "2 2 3", "1 0 0"},
      {"a click on the origin: a zero vector", false, "ruler -orig 0 0 0",
       [](Ruler& t) { t.clickAt(0, 0); }, "0 0 0", "0 0 0", "0 0 0"},
      {"a click", false, "ruler -orig 10 10 0", [](Ruler& t) { t.clickAt(30, -20); }, "10 10 0", "30 -20 0",
       "20 -30 0"},
      {"cancel in an empty scene ends empty", false, "ruler -orig 1 2 3",
       [](Ruler& t) { t.h->say("cancel"); }, nullptr, nullptr, nullptr},
      {"no origin, empty scene: the world origin at once", false, "ruler",
       [](Ruler& t) { t.clickAt(30, 20); }, "0 0 0", "30 20 0", "30 20 0"},
      {"no origin: the first click places it, the second returns", true, "ruler",
       [](Ruler& t) {
         t.clickAt(12, 8);
         EXPECT_EQ(t.resultOf("ruler"), "(none)") << "the first click only placed the origin";
         t.clickAt(30, 20);
       },
       "10 10 0", "30 20 0", "20 10 0"},
      {"cancel with shapes: a new origin", true, "ruler -orig 1 2 3",
       [](Ruler& t) {
         t.h->say("cancel");
         EXPECT_EQ(t.h->callsOf("placepoint").size(), 1u);
         t.clickAt(-10, 0);
         t.clickAt(0, 0);
       },
       "-10 0 0", "0 0 0", "10 0 0"},
      {"a bad text stays modal; after Escape the pointer's point", false, "ruler -orig 0 0 0",
       [](Ruler& t) {
         t.moveTo(20, 20);
         t.type(317, {"1", "x", "0"});
         EXPECT_TRUE(t.modal(317));
         EXPECT_EQ(t.resultOf("ruler"), "(none)");
         t.h->post(EVM_MDLG, -5);
         EXPECT_FALSE(t.modal(317));
         t.clickAt(5, 5);
       },
       "0 0 0", "5 5 0", "5 5 0"},
      {"typed after a refusal", false, "ruler -orig 0 0 0",
       [](Ruler& t) {
         t.type(317, {"", "1", "0"});
         t.typeInto({"3", "1", "0"});
         t.h->post(EVM_MDLG, -4);
       },
       "0 0 0", "3 1 0", "3 1 0"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    if (c.shape) addShape();
    h->calls.clear();
    h->results.clear();
    h->call(c.command);
    c.work(*this);
    const std::string result = resultOf("ruler");
    ASSERT_NE(result, "(none)") << "the ruler has ended";
    EXPECT_EQ(h->contexts(), 1);
    const Answer a = readAnswer(result);
    if (!c.orig) {
      EXPECT_EQ(result, "");
      continue;
    }
    ASSERT_TRUE(a.given) << result;
    EXPECT_EQ(pointText(a.orig), c.orig);
    EXPECT_EQ(pointText(a.pos), c.pos);
    EXPECT_EQ(pointText(a.vector), c.vector);
  }
}

// While the pointer moves the bar shows the end point minus the origin; with
// relative coordinates on, minus the window's coordinate origin, and typed
// values are taken from there.
TEST_F(Ruler, TheBarFollowsThePointerFromTheOriginOrTheCoordinateOrigin) {
  h->call("ruler -orig 10 10 0");
  moveTo(30, -20);
  EXPECT_EQ(shown(317), (std::vector<std::string>{"20", "-30", "0"}));
  h->say("cancel");

  h->window()->relCoords = 1;
  h->window()->origin = {100, 0, 0};
  h->call("ruler -orig 1 2 3");
  moveTo(30, -20);
  // The pointer is on the working plane through the origin: z is 3.
  EXPECT_EQ(shown(317), (std::vector<std::string>{"-70", "-20", "3"}));
  type(317, {"1", "0", "0"});
  const Answer a = readAnswer(resultOf("ruler"));
  ASSERT_TRUE(a.given);
  EXPECT_EQ(pointText(a.pos), "101 0 0");
  EXPECT_EQ(pointText(a.vector), "100 -2 -3");
}

// Without a point the ruler ends empty, and so does the sphere that asked.
TEST_F(Ruler, GivingUpThePointInputEndsTheRulerEmpty) {
  addShape();
  h->results.clear();
  h->call("ruler");
  h->say("cancel");  // to the point input
  EXPECT_EQ(resultOf("placepoint"), "");
  EXPECT_EQ(resultOf("ruler"), "");
  EXPECT_EQ(h->contexts(), 1);
}

}  // namespace
