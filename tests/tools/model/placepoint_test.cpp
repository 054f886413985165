// The point input `placepoint` in the tool harness: the world origin at once
// in an empty scene; otherwise the snapped point on a click (without Shift
// the nearest vertex), the point typed in the XYZ bar, or nothing on
// "cancel" and at the view's edge.
#include <functional>

#include "core/protocol.h"
#include "support/pointertool.h"

namespace {

class PlacePoint : public PointerTool {
 protected:
  // Vertices where the tests click.
  void addShape() { addPoints({{30, -20, 0}, {-5, 25, 0}}); }
};

TEST_F(PlacePoint, InAnEmptySceneTheWorldOriginAtOnce) {
  h->call("placepoint");
  POINT3D p;
  ASSERT_TRUE(protoMatch(resultOf("placepoint").c_str(), nullptr, PROTO_POINT, &p)) << resultOf("placepoint");
  EXPECT_EQ(pointText(p), "0 0 0");
  EXPECT_TRUE(dlgRecorder().dialogs.empty()) << "no bar was made";
  EXPECT_EQ(h->contexts(), 1);
}

TEST_F(PlacePoint, SequencesAnswerOnePointOrNothing) {
  struct Case {
    const char* what;
    std::function<void(PlacePoint&)> work;
    const char* point;  // null: an empty result
  } cases[] = {
      {"a click beside a vertex", [](PlacePoint& t) { t.clickAt(33, -18); }, "30 -20 0"},
      {"typed", [](PlacePoint& t) { t.type(317, {"1", "2", "3"}); }, "1 2 3"},
      {"a bad text, Escape, a click: the pointer's point",
       [](PlacePoint& t) {
         t.moveTo(10, 10);
         t.type(317, {"1", "2", "three"});
         EXPECT_TRUE(t.modal(317));
         EXPECT_EQ(t.resultOf("placepoint"), "(none)");
         t.h->post(EVM_MDLG, -5);
         t.clickAt(-5, 25);
       },
       "-5 25 0"},
      {"a click takes the nearest vertex however far", [](PlacePoint& t) { t.clickAt(60, -50); }, "30 -20 0"},
      {"cancel", [](PlacePoint& t) { t.h->say("cancel"); }, nullptr},
      {"the view's edge", [](PlacePoint& t) { t.edge(); }, nullptr},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    addShape();
    h->results.clear();
    h->call("placepoint");
    ASSERT_EQ(h->contexts(), 2) << "it waits for the user";
    c.work(*this);
    EXPECT_EQ(h->contexts(), 1);
    const std::string result = resultOf("placepoint");
    if (!c.point) {
      EXPECT_EQ(result, "");
      continue;
    }
    POINT3D p;
    ASSERT_TRUE(protoMatch(result.c_str(), nullptr, PROTO_POINT, &p)) << result;
    EXPECT_EQ(pointText(p), c.point);
  }
}

// While the pointer moves, the bar shows the point it is on.
TEST_F(PlacePoint, TheBarShowsThePointersPoint) {
  addShape();
  h->call("placepoint");
  moveTo(30, -20);
  EXPECT_EQ(shown(317), (std::vector<std::string>{"30", "-20", "0"}));
  moveTo(-7, 4);
  EXPECT_EQ(shown(317), (std::vector<std::string>{"-7", "4", "0"}));
  h->say("cancel");
}

}  // namespace
