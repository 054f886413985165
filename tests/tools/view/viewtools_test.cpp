// The view tools in the tool harness: the zoom window closes in on its
// rectangle, the perspective toggle undoes itself, the zoom extents frame
// the scene, and the view point tool sets the aimed point or the eye from
// its options, a click or a typed point.
#include "core/ctxtserv.h"
#include "core/feedback.h"
#include "geomkern/gk_scene.h"
#include "view_fixture.h"

namespace {

class Zoom : public ViewTool {
 protected:
  // Two squares: one at z = 10 around the centre, a smaller one at z = 30
  // up and to the right. Their centre of gravity is (5, 5, 20).
  void SetUp() override {
    ViewTool::SetUp();
    scene({square(-20, -20, 20, 20, 10), square(5, 5, 15, 15, 30)});
  }
  // The zoom tool with its rectangle of w x h pixels centred on (cx, cy),
  // then the overlay's word that the rectangle is set.
  void zoomOn(int cx, int cy, int w, int hgt) {
    h->call("zoom");
    ASSERT_EQ(h->contexts(), 2);
    ZoomBoxFeedback* z = feedGetZoomBox();
    ASSERT_NE(z, nullptr);
    z->centreX = cx;
    z->centreY = cy;
    z->width = w;
    z->height = hgt;
    h->say("zoom_valid");
    EXPECT_EQ(h->contexts(), 1) << "the tool ends";
  }
};

TEST_F(Zoom, HalfTheViewHalvesTheEyesDistanceToTheNearestPlaneUnderItsCentre) {
  zoomOn(80, 60, 80, 60);
  // Both squares lie inside: the plane through the nearest z (30).
  EXPECT_POINT_NEAR(GET_VIEW()->target, (POINT3D{0, 0, 30}), 1e-3);
  EXPECT_POINT_NEAR(GET_VIEW()->eye, (POINT3D{0, 0, 230}), 1e-3);
}

TEST_F(Zoom, OverEmptySpaceItAimsOnThePlaneThroughTheCentreOfGravity) {
  // Centred on the world point (-60, 40): no vertex inside. g = 4.
  zoomOn(20, 20, 40, 30);
  EXPECT_POINT_NEAR(GET_VIEW()->target, (POINT3D{-60, 40, 20}), 1e-3);
  EXPECT_POINT_NEAR(GET_VIEW()->eye, (POINT3D{-60, 40, 120}), 1e-3);
}

TEST_F(Zoom, OnlyTheVerticesInsideCountAndTheLargerRatioWins) {
  // Around the larger square's lower left part only (x -30..-10, y -25..5):
  // its plane z = 10; g = max(160 / 20, 120 / 30) = 8.
  zoomOn(60, 70, 20, 30);
  EXPECT_POINT_NEAR(GET_VIEW()->target, (POINT3D{-20, -10, 10}), 1e-3);
  EXPECT_NEAR(distance(GET_VIEW()->eye, GET_VIEW()->target), 400.0 / 8, 1e-3);
}

TEST_F(Zoom, ARectangleWithoutWidthOrHeightChangesNothing) {
  for (auto size : {std::pair<int, int>{0, 30}, {40, 0}}) {
    zoomOn(80, 60, size.first, size.second);
    EXPECT_POINT_NEAR(GET_VIEW()->target, (POINT3D{0, 0, 0}), 0);
    EXPECT_POINT_NEAR(GET_VIEW()->eye, (POINT3D{0, 0, 400}), 0);
  }
}

TEST_F(Zoom, CancelAndTheEdgeEndItWithoutAChange) {
  h->call("zoom");
  h->say("cancel");
  EXPECT_EQ(h->contexts(), 1);
  h->call("zoom");
  edge();
  EXPECT_EQ(h->contexts(), 1);
  EXPECT_EQ(feedGetZoomBox(), nullptr) << "the overlay is closed";
  EXPECT_POINT_NEAR(GET_VIEW()->eye, (POINT3D{0, 0, 400}), 0);
}

TEST_F(ViewTool, ZoomInAnEmptySceneEndsAtOnce) {
  h->call("zoom");
  EXPECT_EQ(h->contexts(), 1);
  EXPECT_EQ(feedGetZoomBox(), nullptr);
}

TEST_F(ViewTool, PersTwiceGivesTheViewBack) {
  scene({square(-20, -20, 20, 20, 10), square(5, 5, 15, 15, 60)});
  ctxtRefreshScreen();
  h->run();
  const auto before = h->pixels();
  h->call("pers");
  EXPECT_EQ(h->contexts(), 1);
  EXPECT_EQ(GET_VIEW()->perspective, 1);
  EXPECT_GT(h->pixelsChanged(before, h->pixels()), 0) << "the picture changes";
  h->call("pers");
  EXPECT_EQ(GET_VIEW()->perspective, 0);
  EXPECT_EQ(h->pixelsChanged(before, h->pixels()), 0);
}

TEST_F(ViewTool, AfterFitviewEveryVertexIsInTheView) {
  GEN3D* far = square(150, 100, 400, 300, -200);
  GEN3D* near = square(-300, -50, -250, 0, 100);
  scene({far, near});
  for (bool perspective : {false, true}) {
    SCOPED_TRACE(perspective ? "perspective" : "parallel");
    GET_VIEW()->perspective = perspective;
    GET_VIEW()->eye = {0, 0, 400};
    Init_view();
    h->call("fitview");
    EXPECT_EQ(h->contexts(), 1);
    for (GEN3D* s : {far, near})
      for (int i = 0; i < s->rep.nPoints; ++i) {
        float x, y;
        Project_world(s->rep.points[i], &x, &y);
        EXPECT_TRUE(x >= 0 && x <= kW && y >= 0 && y <= kH) << s->rep.points[i] << " at " << x << " " << y;
      }
  }
}

class ViewPoint : public ViewTool {
 protected:
  void SetUp() override {
    ViewTool::SetUp();
    scene({square(-20, -20, 20, 20, 10)});
  }
};

TEST_F(ViewPoint, EyeAndLeakSetBothAndEndWithoutShowingAnything) {
  h->call("view -eye 1 2 300 -leak 4 5 6");
  EXPECT_EQ(h->contexts(), 1);
  EXPECT_POINT_NEAR(GET_VIEW()->eye, (POINT3D{1, 2, 300}), 0);
  EXPECT_POINT_NEAR(GET_VIEW()->target, (POINT3D{4, 5, 6}), 0);
  EXPECT_TRUE(dlgRecorder().dialogs.empty()) << "no bar was made";
}

TEST_F(ViewPoint, AClickSetsTheAimedPointAndAfterBasculateTheEye) {
  h->call("view -eye 1 2 3");  // one point alone: the tool asks
  ASSERT_EQ(h->contexts(), 2);
  EXPECT_EQ(title(), "Leak:");
  EXPECT_EQ(shown(317), (std::vector<std::string>{"0", "0", "0"})) << "the bar shows the aimed point";
  clickNear({20, 20, 10});
  EXPECT_POINT_NEAR(GET_VIEW()->target, (POINT3D{20, 20, 10}), 0);
  EXPECT_POINT_NEAR(GET_VIEW()->eye, (POINT3D{0, 0, 400}), 0);

  h->say("basculate");
  EXPECT_EQ(title(), "Eye:");
  EXPECT_EQ(shown(317), (std::vector<std::string>{"0", "0", "400"})) << "now the eye";
  clickNear({-20, -20, 10});
  EXPECT_POINT_NEAR(GET_VIEW()->eye, (POINT3D{-20, -20, 10}), 0);
  EXPECT_POINT_NEAR(GET_VIEW()->target, (POINT3D{20, 20, 10}), 0);  // the aimed point stays
  EXPECT_EQ(h->contexts(), 2) << "the tool goes on until the edge";
  edge();
  EXPECT_EQ(h->contexts(), 1);
}

TEST_F(ViewPoint, ATypedValueThatIsNoPointKeepsTheBarOpen) {
  h->call("view");
  type(317, {"1", "2", "three"});
  EXPECT_TRUE(modal(317)) << "the bar stays modal";
  EXPECT_POINT_NEAR(GET_VIEW()->target, (POINT3D{0, 0, 0}), 0);
  type(317, {"1", "2", "3"});
  EXPECT_FALSE(modal(317));
  EXPECT_POINT_NEAR(GET_VIEW()->target, (POINT3D{1, 2, 3}), 0);
  h->say("basculate");
  type(317, {"7", "8", "900"});
  EXPECT_POINT_NEAR(GET_VIEW()->eye, (POINT3D{7, 8, 900}), 0);
  EXPECT_POINT_NEAR(GET_VIEW()->target, (POINT3D{1, 2, 3}), 0);
  edge();
}

TEST_F(ViewTool, InAnEmptySceneTheViewPointTakesTheDecorsNearestVertex) {
  h->call("view");
  clickAt(10, 10);
  EXPECT_POINT_NEAR(GET_VIEW()->target, (POINT3D{0, 0, 0}), 0);  // no decor: nothing happens

  // The decor's first shape, wholly in the view.
  GEN3D* ground = square(-50, -40, 50, 40, -5);
  Project_GEN3D(ground);
  ASSERT_TRUE(ground->status & GK_ST_INSIDE);
  GEN3D* decor[] = {ground, nullptr};
  h->window()->decorShapes = decor;
  h->window()->decorCount = 1;
  clickAt(45, 30);
  EXPECT_POINT_NEAR(GET_VIEW()->target, (POINT3D{50, 40, -5}), 0);
  h->window()->decorShapes = nullptr;
  h->window()->decorCount = 0;
  Free_GEN3D(ground);
  edge();
}

}  // namespace
