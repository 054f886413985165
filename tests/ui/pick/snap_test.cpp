// Tests of snapping on the raster device: plain snapping to vertices and
// edge points, remembering points, alignment on guide lines and their
// crossings, the marks and the strip pictures, and the box corner on the
// working plane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/above/picking.h"
#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/prefs.h"
#include "core/windmgr.h"
#include "geomkern/gk_facet.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "support/fakeshell.h"
#include "support/testscene.h"
#include "support/toolharness.h"
#include "ui/color/colorscales.h"
#include "ui/pick/snap.h"
#include "ui/pick/snap_impl.h"

inline void PrintTo(POINT3D p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ", " << p.z << ")"; }

namespace {

constexpr int kShift = 1, kCtrl = 2;

::testing::AssertionResult near(POINT3D a, POINT3D b) {
  if (std::fabs(a.x - b.x) < 1e-3 && std::fabs(a.y - b.y) < 1e-3 && std::fabs(a.z - b.z) < 1e-3)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

// The harness's window looked at from the front at one pixel per unit: a
// point (x, y, 0) shows at (160 + x, 120 - y); the working plane is XY.
class Snap : public ::testing::Test {
 protected:
  void SetUp() override {
    h.lookFromFront();
    w = h.window();
    prefs.snapMode = 3;
    prefs.snapPercent = 50;
    gPrefsPtr = &prefs;
  }
  void TearDown() override {
    mouse(0, 0, 0);
    pickClearSnap();
    ctxtSnapClick = 0;
    h.close();
    EXPECT_EQ(h.leakedBlocks(), 0);
  }

  // A shown open curve through the points.
  static GEN3D* curve(std::initializer_list<POINT3D> points) {
    GEN3D* s = Init_GEN3D(GK_KIND_CURVE | GK_ST_OPEN | GK_ST_SHOWN, nullptr);
    for (const POINT3D& p : points) Cree_point_forme(s, p);
    Cree_aretes_forme(s);
    Update_Box_GEN3D(s);
    return s;
  }
  // The scene becomes these shapes, drawn.
  void scene(std::initializer_list<GEN3D*> shapes) {
    testSetScene(w, shapes);
    for (GEN3D* s : shapes) devAssignShapeColor(s);
    h.post(EVM_UPDT);
  }
  void mouse(int x, int y, int mods) {
    EvtInputState s{};
    s.mouseX = x;
    s.mouseY = y;
    s.modifiers = mods;
    evtSetInputState(&s);
    w->mouseX = x;
    w->mouseY = y;
  }
  static std::pair<int, int> pixel(POINT3D p) { return {int(160 + p.x), int(120 - p.y)}; }
  bool snapAt(POINT3D at, int mods, POINT3D* out, const POINT3D* reference = nullptr) {
    mouse(pixel(at).first, pixel(at).second, mods);
    return pickSnapPoint(reference, out);
  }
  // A Shift+Ctrl click at the point, as the context manager delivers it.
  bool rememberAt(POINT3D at, POINT3D* out, const POINT3D* reference = nullptr) {
    ctxtSnapClick = 1;
    const bool answer = snapAt(at, kShift | kCtrl, out, reference);
    ctxtSnapClick = 0;
    return answer;
  }
  void remember(std::initializer_list<POINT3D> points) {
    for (const POINT3D& p : points) {
      POINT3D out;
      ASSERT_FALSE(rememberAt(p, &out));
      ASSERT_TRUE(near(out, p));
    }
  }
  // The pixels that differ between two pictures of the view.
  std::vector<std::pair<int, int>> changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) const {
    std::vector<std::pair<int, int>> out;
    for (size_t i = 0; i < a.size(); i++)
      if (a[i] != b[i]) out.push_back({int(i % size_t(h.viewWidth())), int(i / size_t(h.viewWidth()))});
    return out;
  }
  // A user event at the point's pixel, handled as the program handles it.
  void input(FourCC code, POINT3D at, int mods) {
    EvtInputState s{};
    s.mouseX = pixel(at).first;
    s.mouseY = pixel(at).second;
    s.modifiers = mods;
    evtSetInputState(&s);
    evtSendInput(code, 0);
    h.run();
  }
  std::vector<std::string> pictureCalls() const {
    std::vector<std::string> out;
    for (const std::string& line : fakeShell().log)
      if (line.rfind("pictures|", 0) == 0) out.push_back(line);
    return out;
  }

  ToolHarness h;
  WindowRec* w = nullptr;
  PrefsRecord prefs{};
};

// Within one pixel of the segment a-b.
bool onSegment(std::pair<int, int> p, std::pair<int, int> a, std::pair<int, int> b) {
  const double dx = b.first - a.first, dy = b.second - a.second, len2 = dx * dx + dy * dy;
  double t = ((p.first - a.first) * dx + (p.second - a.second) * dy) / len2;
  t = std::max(0.0, std::min(1.0, t));
  return std::hypot(a.first + t * dx - p.first, a.second + t * dy - p.second) <= 1.0;
}

// Two remembered points p and q; the pointer at (0, 11) is 7.2 (|du| + |dv|)
// from the foot (2.4, 6.2) on their line, 19 or more from every other guide
// and 30 or more from every crossing of two guides.
const POINT3D kP = {-50, -20, 0}, kQ = {50, 30, 0}, kPointer = {0, 11, 0}, kFoot = {2.4f, 6.2f, 0};

TEST_F(Snap, RememberedPointsAreMarkedAndPullThePointerOntoTheirLine) {
  scene({curve({kP, {-50, 60, 0}}), curve({kQ, {90, 30, 0}})});
  const std::vector<uint32_t> unmarked = h.pixels();
  remember({kP, kQ});
  EXPECT_EQ(snapState().count, 2);
  // An X around each point: two diagonals of 11 pixels, the centre drawn twice.
  const std::vector<uint32_t> crosses = h.pixels();
  const auto xs = changed(unmarked, crosses);
  EXPECT_EQ(xs.size(), 2u * 18);
  for (auto c : xs) {
    const auto a = pixel(kP), b = pixel(kQ);
    const bool nearP = std::abs(c.first - a.first) <= 5 && std::abs(std::abs(c.first - a.first) - std::abs(c.second - a.second)) == 0;
    const bool nearQ = std::abs(c.first - b.first) <= 5 && std::abs(std::abs(c.first - b.first) - std::abs(c.second - b.second)) == 0;
    EXPECT_TRUE(nearP || nearQ) << c.first << ", " << c.second;
  }

  fakeShell().log.clear();
  POINT3D out;
  ASSERT_TRUE(snapAt(kPointer, kShift, &out));
  EXPECT_TRUE(near(out, kFoot));
  EXPECT_EQ(snapState().markKind, 1);
  EXPECT_TRUE(near(snapState().guideA, kP));
  EXPECT_TRUE(near(snapState().guideB, kFoot));
  EXPECT_EQ(snapState().stripBits, SNAP_THROUGH_TWO);
  EXPECT_EQ(pictureCalls(), std::vector<std::string>{"pictures|2"});
  // The segment from the first point to the foot, and nothing else.
  const auto guide = changed(crosses, h.pixels());
  EXPECT_GE(guide.size(), 50u);
  for (auto c : guide) EXPECT_TRUE(onSegment(c, pixel(kP), pixel(kFoot))) << c.first << ", " << c.second;

  // Shift released: the marks go and the strip shows nothing.
  fakeShell().log.clear();
  pickClearSnap();
  EXPECT_EQ(h.pixelsChanged(unmarked, h.pixels()), 0);
  EXPECT_EQ(pictureCalls(), std::vector<std::string>{"pictures|0"});
  EXPECT_EQ(snapState().count, 0);
}

TEST_F(Snap, WithBothSnapBitsOffNothingSnapsButTheGuidesStillPull) {
  scene({curve({kP, {-50, 60, 0}}), curve({kQ, {90, 30, 0}})});
  remember({kP, kQ});
  prefs.snapMode = 0;
  POINT3D out = {7, 7, 7};
  EXPECT_FALSE(snapAt({-49, 58, 0}, kCtrl, &out)) << "Ctrl: plain snapping, with nothing to snap to";
  EXPECT_TRUE(near(out, {7, 7, 7}));
  ASSERT_TRUE(snapAt(kPointer, kShift, &out));
  EXPECT_TRUE(near(out, kFoot));
  // Far from every guide: the pointer's own point.
  ASSERT_TRUE(snapAt({-20, 45, 0}, kShift, &out));
  EXPECT_TRUE(near(out, {-20, 45, 0}));
  EXPECT_EQ(snapState().markKind, 0);
  EXPECT_EQ(snapState().stripBits, 0);
}

TEST_F(Snap, OneRememberedPointAlignsOnlyWithAReference) {
  scene({curve({{0, 0, 0}, {0, 60, 0}}), curve({{40, 3, 0}, {90, 3, 0}})});
  prefs.snapMode = 1;
  remember({{0, 60, 0}});
  POINT3D out;
  // No reference: the nearest vertex to the mouse, though (38, 0) lies 2 from
  // the line through (0, 0) and (0, 60) along the first axis.
  ASSERT_TRUE(snapAt({38, 0, 0}, kShift, &out));
  EXPECT_TRUE(near(out, {40, 3, 0}));
  EXPECT_EQ(snapState().markKind, 0);
  // With the reference (0, 0, 0) the two make the guides: the perpendicular
  // to their line through the reference is y = 0, and its foot (38, 0) wins
  // over the vertex within reach of it.
  const POINT3D reference = {0, 0, 0};
  ASSERT_TRUE(snapAt({38, 2, 0}, kShift, &out, &reference));
  EXPECT_TRUE(near(out, {38, 0, 0}));
  EXPECT_EQ(snapState().markKind, 1);
  EXPECT_EQ(snapState().stripBits, SNAP_PERPENDICULAR);
}

TEST_F(Snap, AnAlignedVertexLosesToTheGuideUnlessAnEdgeCrossesIt) {
  // A vertex at (3, 9), within reach of the foot, and an edge along x = 4,
  // which crosses the guide at (4, 7), 2.4 from the foot.
  scene({curve({kP, {-50, 60, 0}}), curve({kQ, {90, 30, 0}}), curve({{3, 9, 0}, {3, 9.5f, 0}}),
         curve({{4, -60, 0}, {4, 70, 0}})});
  remember({kP, kQ});
  const std::vector<uint32_t> crosses = h.pixels();
  prefs.snapMode = 1;
  POINT3D out;
  ASSERT_TRUE(snapAt(kPointer, kShift, &out));
  EXPECT_TRUE(near(out, kFoot));

  prefs.snapMode = 2;
  fakeShell().log.clear();
  ASSERT_TRUE(snapAt(kPointer, kShift, &out));
  EXPECT_TRUE(near(out, {4, 7, 0}));
  EXPECT_EQ(snapState().markKind, 2);
  EXPECT_TRUE(near(snapState().guideA, {4, 7, 0}));
  EXPECT_EQ(snapState().stripBits, SNAP_THROUGH_TWO | SNAP_EDGE_CROSSING);
  EXPECT_EQ(pictureCalls(), std::vector<std::string>{"pictures|6"});
  // A diamond of four sides around (164, 113), the segment erased.
  const auto diamond = changed(crosses, h.pixels());
  EXPECT_EQ(diamond.size(), 40u);
  for (auto c : diamond) EXPECT_EQ(std::abs(c.first - 164) + std::abs(c.second - 113), 10) << c.first << ", " << c.second;
}

TEST_F(Snap, AShiftCtrlClickWithThreePointsRememberedSnapsAsAPlainMove) {
  scene({curve({{-40, 0, 0}, {0, 40, 0}, {40, 0, 0}, {0, -40, 0}})});
  prefs.snapMode = 1;
  remember({{-40, 0, 0}, {0, 40, 0}, {40, 0, 0}});
  const std::vector<uint32_t> before = h.pixels();
  POINT3D out;
  EXPECT_TRUE(rememberAt({2, -37, 0}, &out));
  EXPECT_TRUE(near(out, {0, -40, 0}));
  EXPECT_EQ(snapState().count, 3);
  EXPECT_EQ(h.pixelsChanged(before, h.pixels()), 0);
  // With a reference only two are remembered.
  pickClearSnap();
  const POINT3D reference = {0, 0, 0};
  ASSERT_FALSE(rememberAt({-40, 0, 0}, &out, &reference));
  ASSERT_FALSE(rememberAt({0, 40, 0}, &out, &reference));
  EXPECT_TRUE(rememberAt({40, 0, 0}, &out, &reference));
  EXPECT_EQ(snapState().count, 2);
}

TEST_F(Snap, EdgeCandidatesLieAtThePercentageFromEachEnd) {
  scene({curve({{-40, 0, 0}, {40, 0, 0}})});
  prefs.snapMode = 2;
  prefs.snapPercent = 25;
  struct Case {
    POINT3D mouse, answer;
  } cases[] = {
      {{15, 3, 0}, {20, 0, 0}},
      {{-15, 3, 0}, {-20, 0, 0}},
      {{-1, -4, 0}, {-20, 0, 0}},  // 23 pixels from (-20, 0), 25 from (20, 0)
  };
  for (const Case& c : cases) {
    POINT3D out;
    ASSERT_TRUE(snapAt(c.mouse, kCtrl, &out));
    EXPECT_TRUE(near(out, c.answer)) << "mouse at " << c.mouse.x << ", " << c.mouse.y;
    EXPECT_EQ(snapState().candidateCount, 2);
  }
  // Without Shift and Ctrl: the point pick at the mouse, the edge's end.
  POINT3D out;
  ASSERT_TRUE(snapAt({35, 3, 0}, 0, &out));
  EXPECT_TRUE(near(out, {40, 0, 0}));
}

TEST_F(Snap, TheGuideSetAndItsCrossings) {
  const POINT3D p = {0, 0, 0}, q = {10, 0, 0}, r = {0, 10, 0};
  SnapGuide g[SNAP_MAX_GUIDES];
  const POINT3D two[] = {p, q}, three[] = {p, q, r}, four[] = {p, q, r, {5, 5, 0}};
  EXPECT_EQ(snapBuildGuides(two, 1, g), 0);
  EXPECT_EQ(snapBuildGuides(two, 2, g), 7);
  EXPECT_EQ(snapBuildGuides(four, 4, g), 0) << "a reference with three remembered points";
  ASSERT_EQ(snapBuildGuides(three, 3, g), 27);
  // The kinds in order: seven for each pair, three parallels, three perpendiculars.
  const int32_t pair[] = {2, 16, 32, 16, 32, 1, 1};
  for (int i = 0; i < 21; i++) EXPECT_EQ(g[i].kind, pair[i % 7]) << i;
  for (int i = 21; i < 24; i++) EXPECT_EQ(g[i].kind, 2) << i;
  for (int i = 24; i < 27; i++) EXPECT_EQ(g[i].kind, 1) << i;
  // The parallel through r to p-q, and the perpendicular to p-q through r.
  EXPECT_TRUE(near(g[21].a, r));
  EXPECT_TRUE(near(g[21].b, {-10, 10, 0}));
  EXPECT_TRUE(near(g[25].b, {0, 20, 0}));
  // The perpendicular to p-q through p.
  EXPECT_TRUE(near(g[5].b, {0, -10, 0}));

  struct Case {
    POINT3D a1, b1, a2, b2;
    bool crosses;
    POINT3D at;
  } cases[] = {
      {{0, 0, 0}, {1, 0, 0}, {5, -1, 0}, {5, 1, 0}, true, {5, 0, 3}},
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1.00009f, 0}, false, {}},    // determinant 0.00009
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1.0002f, 0}, true, {-5000, 0, 3}},
      {{0, 0, 0}, {0, 0, 0}, {5, -1, 0}, {5, 1, 0}, false, {}},          // a line of no length
  };
  for (const Case& c : cases) {
    POINT3D x = {};
    EXPECT_EQ(snapCrossing(c.a1, c.b1, c.a2, c.b2, {9, 9, 3}, &x), c.crosses);
    if (c.crosses) {
      EXPECT_NEAR(x.x, c.at.x, std::fabs(c.at.x) * 1e-3 + 1e-4);
      EXPECT_NEAR(x.y, c.at.y, 1e-4);
      EXPECT_EQ(x.z, 3) << "the depth of the pointer's point";
    }
  }
}

TEST_F(Snap, TheNearestCrossingOfTwoGuidesWins) {
  scene({curve({kP, {-50, 60, 0}}), curve({kQ, {90, 30, 0}})});
  remember({kP, kQ});
  prefs.snapMode = 0;
  POINT3D out;
  // Near (-50, 30): the line along the second axis through p meets the line
  // along the first axis through q.
  ASSERT_TRUE(snapAt({-46, 27, 0}, kShift, &out));
  EXPECT_TRUE(near(out, {-50, 30, 0}));
  EXPECT_EQ(snapState().markKind, 2);
  EXPECT_EQ(snapState().stripBits, SNAP_ALONG_SECOND | SNAP_ALONG_FIRST);
}

TEST_F(Snap, ReleasingShiftAfterARepaintLeavesTheUnmarkedView) {
  scene({curve({kP, {-50, 60, 0}}), curve({kQ, {90, 30, 0}})});
  const std::vector<uint32_t> unmarked = h.pixels();
  remember({kP, kQ});
  POINT3D out;
  ASSERT_TRUE(snapAt(kPointer, kShift, &out));
  ASSERT_GT(h.pixelsChanged(unmarked, h.pixels()), 0);
  h.post(EVM_UPDT);  // the view drawn again, the marks with it
  ASSERT_GT(h.pixelsChanged(unmarked, h.pixels()), 0);
  // Shift released: the context manager clears the marks.
  mouse(pixel(kPointer).first, pixel(kPointer).second, 0);
  evtSendInput(EVT_MMOV, 0);
  h.run();
  EXPECT_EQ(h.pixelsChanged(unmarked, h.pixels()), 0);
  EXPECT_EQ(snapState().count, 0);
}

// The point input's moving point snaps through the pointer; Shift+Ctrl
// clicks reach it as moves that remember. The marks are the running tool's
// overlay: they go when it ends, though Shift is still held.
TEST_F(Snap, TheMarksGoWithTheToolThatShowsThem) {
  scene({curve({kP, {-50, 60, 0}}), curve({kQ, {90, 30, 0}})});
  const std::vector<uint32_t> before = h.pixels();
  h.call("placepoint");
  ASSERT_EQ(h.contexts(), 2);
  input(EVT_MMOV, kP, kShift);
  input(EVT_LBTN, kP, kShift | kCtrl);
  input(EVT_MMOV, kQ, kShift);
  input(EVT_LBTN, kQ, kShift | kCtrl);
  EXPECT_EQ(snapState().count, 2);
  EXPECT_EQ(h.contexts(), 2) << "the clicks only remembered";
  input(EVT_MMOV, kPointer, kShift);
  EXPECT_EQ(snapState().markKind, 1);
  // The two Xs and the segment from the first point to the foot: nothing
  // else of the point input is drawn in this view.
  const auto marks = changed(before, h.pixels());
  EXPECT_GE(marks.size(), 36u + 50u);
  for (auto c : marks) {
    const bool inX = (std::abs(c.first - pixel(kP).first) <= 5 && std::abs(c.second - pixel(kP).second) <= 5) ||
                     (std::abs(c.first - pixel(kQ).first) <= 5 && std::abs(c.second - pixel(kQ).second) <= 5);
    EXPECT_TRUE(inX || onSegment(c, pixel(kP), pixel(kFoot))) << c.first << ", " << c.second;
  }

  h.say("cancel");
  ASSERT_EQ(h.contexts(), 1);
  EXPECT_EQ(h.pixelsChanged(before, h.pixels()), 0);
  input(EVT_MMOV, kPointer, 0);
  EXPECT_EQ(h.pixelsChanged(before, h.pixels()), 0);
  EXPECT_EQ(snapState().count, 0);
}

TEST_F(Snap, TheBoxCornerOnTheWorkingPlane) {
  // A flat square at depth 5: the corner nearest to (10, 20) is (10, 20, 5).
  GEN3D* s = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
  const POINT3D c[4] = {{-10, -20, 5}, {10, -20, 5}, {10, 20, 5}, {-10, 20, 5}};
  dataAddFaceInRep3D(s, c, 0, 4);
  Cree_aretes_forme(s);
  Update_Box_GEN3D(s);
  scene({s});
  const POINT3D source = {100, 200, 300};
  struct Case {
    int32_t plane, axis;
    POINT3D out;
  } cases[] = {
      {4, 1, {10, 20, 300}}, {4, 2, {10, 20, 300}}, {4, 3, {10, 20, 300}},
      {6, 1, {100, 20, 5}},  {6, 2, {100, 20, 5}},  {6, 3, {100, 20, 5}},
      {5, 1, {10, 20, 300}}, {5, 2, {10, 200, 5}},  {5, 3, {100, 20, 5}},
      {7, 1, {10, 20, 5}},
  };
  for (const Case& k : cases) {
    POINT3D out;
    ASSERT_TRUE(pickBoxCornerOnPlane(s, 171, 99, &source, k.plane, k.axis, &out));
    EXPECT_TRUE(near(out, k.out)) << "plane " << k.plane << " axis " << k.axis;
  }
  POINT3D out;
  EXPECT_FALSE(pickBoxCornerOnPlane(nullptr, 171, 99, &source, 4, 1, &out));
}

}  // namespace
