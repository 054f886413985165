// The sphere tool in the tool harness: spheres built from complete options
// (facets and NURBS, from the centre or the base), options that make it ask
// the vector input instead, a density the kernel refuses, the undo step
// with its rebuilding redo, the history's depth, and the script command.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/datascene.h"
#include "core/windmgr.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_units.h"
#include "geomkern/gk_vec.h"
#include "support/dlgrecorder.h"
#include "support/toolharness.h"

namespace {

// The tool opens its value bars through the real dialog manager, whose
// windows the recorder makes: installed before any test of this program
// runs (each test may run in a program of its own).
struct Recorder : ::testing::Environment {
  void SetUp() override { dlgRecorderInstall(); }
};
const auto* const kRecorder = ::testing::AddGlobalTestEnvironment(new Recorder);

// The default view looks from (0, 0, 1000) at the origin, in perspective:
// at z = 0 a world unit (a millimetre) is viewWidth / 1000 pixels, so in the
// 320 x 240 view a sphere of radius 10 (centimetres, the default unit)
// about the origin covers about 32 pixels around the view's centre.
constexpr const char* kCentred = "sphere -center 0 0 0 -radius 10 -points 8";

// Lengths typed in world units for the scope of a test (the radius is read
// in the user's unit; points are always world points).
struct WorldUnits {
  WorldUnits() { unitChangeUnit(0, 0); }
  ~WorldUnits() { unitChangeUnit(4, 0); }
};

void expectClosedClean(ToolHarness& harness) {
  harness.close();
  EXPECT_EQ(harness.leakedBlocks(), 0) << "kernel blocks left alive";
  EXPECT_EQ(harness.leakedHandles(), 0) << "handles left alive";
  EXPECT_EQ(harness.recordsLeft(), 0) << "shape records left outside the scene";
}

// The handle of the result " @n", or 0.
int handleOf(const std::string& result) {
  int n = 0;
  char rest = 0;
  return std::sscanf(result.c_str(), " @%d%c", &n, &rest) == 1 ? n : 0;
}

// One harness a test (the table tests open one a case instead).
class Sphere : public ::testing::Test {
 protected:
  void TearDown() override { expectClosedClean(h); }

  // The one sphere the last call answered with: the handle of the tool's
  // result names the scene's only shape.
  GEN3D* answeredSphere() {
    EXPECT_EQ(h.results.size(), 1u);
    if (h.results.empty()) return nullptr;
    EXPECT_EQ(h.results.back().tool, "sphere");
    GEN3D* s = gkShapeOfHandle(handleOf(h.results.back().text));
    EXPECT_NE(s, nullptr) << "result \"" << h.results.back().text << "\"";
    EXPECT_EQ(h.scene(), std::vector<GEN3D*>{s});
    return s;
  }

  ToolHarness h;
};

TEST(SphereOptions, CompleteOptionsBuildAtOnce) {
  struct Case {
    const char* options;
    bool nurbs;
    int points;                 // of the shape: 2 + n (n - 1) facets,
                                // (4 n + 1) (2 n + 1) NURBS samples
    POINT3D lowest;             // the bottom pole, point 0
    POINT3D centre;             // of the box: the poles lie on y
  } cases[] = {
      {"-center 0 0 0 -radius 10 -points 2", false, 2 + 3 * 2, {0, -10, 0}, {0, 0, 0}},
      {"-center 0 0 0 -radius 10 -points 2", true, 9 * 5, {0, -10, 0}, {0, 0, 0}},
      {"-center 0 0 0 -radius 10 -points 0", false, 2 + 3 * 2, {0, -10, 0}, {0, 0, 0}},
      {"-center 0 0 0 -radius 10 -points 0", true, 5 * 3, {0, -10, 0}, {0, 0, 0}},
      // The base is the bottom point, raised along the working plane's
      // vertical axis (y in the front view's XY plane); it wins over
      // "center".
      {"-base 0 0 0 -radius 10 -points 8", false, 2 + 8 * 7, {0, 0, 0}, {0, 10, 0}},
      {"-center 5 5 5 -base 1 2 3 -radius 4 -points 8", false, 2 + 8 * 7, {1, 2, 3}, {1, 6, 3}},
  };
  WorldUnits world;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.options) + (c.nurbs ? " in NURBS mode" : ""));
    ToolHarness one;
    one.window()->nurbsMode = c.nurbs;
    const std::vector<uint32_t> empty = one.pixels();
    one.call(std::string("sphere ") + c.options);
    ASSERT_EQ(one.results.size(), 1u);
    GEN3D* s = gkShapeOfHandle(handleOf(one.results[0].text));
    ASSERT_NE(s, nullptr) << one.results[0].text;
    EXPECT_EQ(one.scene(), std::vector<GEN3D*>{s});
    EXPECT_EQ(s->rep.nPoints, c.points);
    EXPECT_EQ(s->patch != nullptr, c.nurbs);
    const POINT3D& p = s->rep.points[0];
    EXPECT_NEAR(p.x, c.lowest.x, 1e-4);
    EXPECT_NEAR(p.y, c.lowest.y, 1e-4);
    EXPECT_NEAR(p.z, c.lowest.z, 1e-4);
    const float r = c.centre.y - c.lowest.y;
    EXPECT_NEAR(s->box.ymin, c.centre.y - r, 1e-3);
    EXPECT_NEAR(s->box.ymax, c.centre.y + r, 1e-3);
    EXPECT_TRUE(one.calls.size() == 1 && one.callsOf("ruler").empty()) << "asked nothing";
    EXPECT_EQ(one.undoSteps(), 1);
    EXPECT_EQ(one.contexts(), 1) << "the tool has ended";
    EXPECT_TRUE(one.alerts().empty());
    EXPECT_GT(one.pixelsChanged(empty, one.pixels()), 0) << "the sphere is drawn";
    expectClosedClean(one);
  }
}

TEST_F(Sphere, TheRadiusIsReadInTheUsersUnit) {
  h.call("sphere -base 0 0 0 -radius 10 -points 8");  // 10 cm
  GEN3D* s = answeredSphere();
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(s->box.ymin, 0, 1e-3);
  EXPECT_NEAR(s->box.ymax, 200, 1e-3);
}

TEST_F(Sphere, IsDrawnWhereItStands) {
  const std::vector<uint32_t> empty = h.pixels();
  h.call(kCentred);
  ASSERT_NE(answeredSphere(), nullptr);
  const std::vector<uint32_t> drawn = h.pixels();
  // Its outline runs about 32 pixels from the centre (160, 120).
  EXPECT_GT(h.pixelsChanged(empty, drawn, 120, 80, 80, 80), 100);
  EXPECT_EQ(h.pixelsChanged(empty, drawn, 0, 0, 100, 240), 0) << "nothing on the left";
  EXPECT_EQ(h.pixelsChanged(empty, drawn, 220, 0, 100, 240), 0) << "nothing on the right";
}

// Whatever is missing or unusable, the tool asks `ruler`, without options,
// for the bottom point; given up there (in an empty scene "cancel" ends the
// ruler), it ends with an empty result and leaves nothing behind.
TEST(SphereOptions, IncompleteOptionsAskTheVectorInput) {
  const char* cases[] = {
      "-center 0 0 0 -radius 0 -points 8",  "-center 0 0 0 -radius -3 -points 8",
      "-center 0 0 0 -radius 10",           "-radius 10 -points 8",
      "-center 0 0 -radius 10 -points 8",   "-center 0 0 0 -radius ten -points 8",
      "",
  };
  for (const char* options : cases) {
    SCOPED_TRACE(options);
    ToolHarness one;
    const std::vector<uint32_t> empty = one.pixels();
    one.call(std::string("sphere ") + options);
    EXPECT_EQ(one.callsOf("ruler"), std::vector<std::string>{""});
    EXPECT_EQ(one.contexts(), 3) << "the ruler waits for the user";
    one.say("cancel");
    ASSERT_EQ(one.results.size(), 3u);
    EXPECT_EQ(one.results[0].tool, "placepoint");
    EXPECT_EQ(one.results[1].tool, "ruler");
    EXPECT_EQ(one.results[1].text, "");
    EXPECT_EQ(one.results[2].tool, "sphere");
    EXPECT_EQ(one.results[2].text, "") << "an empty result";
    EXPECT_TRUE(one.scene().empty());
    EXPECT_EQ(one.undoSteps(), 0);
    EXPECT_EQ(one.contexts(), 1);
    EXPECT_TRUE(one.alerts().empty());
    EXPECT_EQ(one.pixelsChanged(empty, one.pixels()), 0);
    expectClosedClean(one);
  }
}

TEST_F(Sphere, ADensityTheKernelRefusesFailsTheToolAndChangesNothing) {
  h.call("sphere -center 0 0 0 -radius 10 -points 100000");
  EXPECT_TRUE(h.scene().empty());
  EXPECT_EQ(h.undoSteps(), 0);
  EXPECT_EQ(h.contexts(), 1);
  ASSERT_EQ(h.alerts().size(), 1u) << "the kernel's refusal is shown";
  EXPECT_NE(h.alerts()[0].find("Too many points"), std::string::npos) << h.alerts()[0];
}

TEST_F(Sphere, CancelTakesItBackAndRedoRebuildsItUnderItsId) {
  const std::vector<uint32_t> empty = h.pixels();
  h.call(kCentred);
  GEN3D* built = answeredSphere();
  ASSERT_NE(built, nullptr);
  const int32_t id = built->id;
  const int handle = built->handle;
  const std::vector<POINT3D> points(built->rep.points, built->rep.points + built->rep.nPoints);
  const std::vector<uint32_t> drawn = h.pixels();

  h.say("cancel");
  EXPECT_TRUE(h.scene().empty());
  EXPECT_EQ(gkShapeOfHandle(handle), nullptr) << "the sphere taken back is freed";
  EXPECT_EQ(h.pixelsChanged(empty, h.pixels()), 0) << "the view is as it was";

  h.say("redo");
  ASSERT_EQ(h.scene().size(), 1u);
  GEN3D* rebuilt = h.scene()[0];
  EXPECT_EQ(rebuilt->id, id);
  EXPECT_EQ(Find_GEN3DById(id), rebuilt);
  EXPECT_NE(rebuilt->handle, handle) << "a new record has a new handle";
  ASSERT_EQ(rebuilt->rep.nPoints, int32_t(points.size()));
  for (size_t i = 0; i < points.size(); i++) {
    EXPECT_EQ(rebuilt->rep.points[i].x, points[i].x);
    EXPECT_EQ(rebuilt->rep.points[i].y, points[i].y);
    EXPECT_EQ(rebuilt->rep.points[i].z, points[i].z);
  }
  EXPECT_EQ(h.pixelsChanged(drawn, h.pixels()), 0) << "drawn again as before";
  EXPECT_EQ(h.undoSteps(), 1);
  EXPECT_EQ(h.undoneSteps(), 0);
}

// Redo builds what the step recorded: a sphere built in NURBS mode comes
// back as the same NURBS sphere under its id though the window has gone
// back to facets since.
TEST_F(Sphere, RedoRebuildsANurbsSphereWhateverTheWindowsModeIsByThen) {
  WorldUnits world;
  h.window()->nurbsMode = 1;
  h.call("sphere -center 0 0 0 -radius 10 -points 2");
  GEN3D* built = answeredSphere();
  ASSERT_NE(built, nullptr);
  ASSERT_NE(built->patch, nullptr);
  const int32_t id = built->id;
  const std::vector<POINT3D> points(built->rep.points, built->rep.points + built->rep.nPoints);
  EXPECT_EQ(points.size(), 9u * 5u) << "density 2";

  h.window()->nurbsMode = 0;
  h.say("cancel");
  EXPECT_TRUE(h.scene().empty());
  h.say("redo");
  ASSERT_EQ(h.scene().size(), 1u);
  GEN3D* rebuilt = h.scene()[0];
  EXPECT_EQ(rebuilt->id, id);
  ASSERT_NE(rebuilt->patch, nullptr) << "NURBS as recorded";
  ASSERT_EQ(rebuilt->rep.nPoints, int32_t(points.size()));
  for (size_t i = 0; i < points.size(); i++)
    EXPECT_TRUE(Egal_POINT3D_xx(rebuilt->rep.points[i], points[i], 0)) << i;
}

// A later step names the sphere by its id: after both are undone and redone
// it finds the rebuilt sphere.
TEST_F(Sphere, ALaterStepNamingItByIdFindsItAfterRedo) {
  h.call(kCentred);
  GEN3D* built = answeredSphere();
  ASSERT_NE(built, nullptr);
  const int32_t id = built->id;
  CheckOut_GEN3D(built);  // at top level: a step of its own, naming the id
  ASSERT_EQ(h.undoSteps(), 2);
  EXPECT_TRUE(h.scene().empty());

  h.say("cancel");  // the check-out undone: the sphere is back
  ASSERT_EQ(h.scene().size(), 1u);
  h.say("cancel");  // the sphere undone
  EXPECT_TRUE(h.scene().empty());
  h.say("redo");
  ASSERT_EQ(h.scene().size(), 1u);
  EXPECT_EQ(h.scene()[0]->id, id);
  h.say("redo");  // the check-out finds the rebuilt sphere
  EXPECT_TRUE(h.scene().empty());
  h.say("cancel");
  ASSERT_EQ(h.scene().size(), 1u);
  EXPECT_EQ(h.scene()[0]->id, id);
}

// One step per sphere; at the history's depth of 5 the oldest steps leave,
// and what they kept to rebuild their spheres goes with them (the harness
// finds no block left when it closes).
TEST_F(Sphere, EachSphereIsOneStepAndStepsBeyondTheDepthAreReleased) {
  for (int i = 0; i < 7; i++) {
    h.call("sphere -center " + std::to_string(10 * i) + " 0 0 -radius 3 -points 4");
    EXPECT_EQ(h.undoSteps(), i < 5 ? i + 1 : 5);
  }
  EXPECT_EQ(h.scene().size(), 7u);
  for (int i = 0; i < 6; i++) h.say("cancel");
  EXPECT_EQ(h.scene().size(), 2u) << "the two oldest spheres can no longer be taken back";
  for (int i = 0; i < 3; i++) h.say("redo");
  EXPECT_EQ(h.scene().size(), 5u);
}

// The tool's script form, in a real interpreter through the script queue:
// the command answers with the handle of a live scene sphere, and every
// command is one step.
TEST(SphereScript, TheCommandAnswersTheHandleOfALiveSceneSphere) {
  ToolHarnessOptions options;
  options.scripts = true;
  ToolHarness h(options);
  const std::string answer = h.script("sphere -center 0 0 0 -radius 10 -points 8");
  int n = 0;
  char rest = 0;
  ASSERT_EQ(std::sscanf(answer.c_str(), " @%d%c", &n, &rest), 1) << answer;
  GEN3D* s = gkShapeOfHandle(n);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(h.scene(), std::vector<GEN3D*>{s});
  EXPECT_EQ(h.script("sphere -base 100 0 0 -radius 10 -points 8; sphere -base 200 0 0 -radius 10 -points 8; "
                     "llength [list a b]"),
            "2");
  EXPECT_EQ(h.scene().size(), 3u);
  EXPECT_EQ(h.undoSteps(), 3);
  EXPECT_TRUE(h.alerts().empty());
  expectClosedClean(h);
}

}  // namespace
