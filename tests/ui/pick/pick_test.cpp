// Tests of picking: the screen-box filter, points and their ties, the
// running tool's selection, edges, facets, box faces and corners.
#include <gtest/gtest.h>

#include <cfloat>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <vector>

#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_box.h"
#include "geomkern/gk_facet.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_group.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_occur.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "support/testscene.h"
#include "ui/pick/pick_impl.h"

// Points compare and print whole (found by lookup in POINT3D's namespace).
inline bool operator==(POINT3D a, POINT3D b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline void PrintTo(POINT3D p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ", " << p.z << ")"; }

namespace {

// A current window whose view looks along -z from (0, 0, 200) at the origin,
// 200 x 200 pixels: in the parallel view a point (x, y, z) shows at
// (100 + x, 100 - y), nearer the eye as z grows.
class Pick : public ::testing::Test {
 protected:
  void SetUp() override {
    gGarbage = nullptr;
    gTargetContext = gTopContext = nullptr;
    evtSetInputState(nullptr);
    window = std::make_unique<WindowRec>();
    gWindow = window.get();
    ASSERT_TRUE(PUSH_VIEW());
    look(false);
  }

  void TearDown() override {
    gTargetContext = gTopContext = nullptr;
    evtSetInputState(nullptr);
    arrayFreeArray(top.selection);
    arrayFreeArray(window->shapes);
    window->shapes = nullptr;
    for (GEN3D* s : made) Free_GEN3D(s);
    while (PULL_VIEW()) {
    }
    arrayFreeArray(window->shapeRecords);
    window->shapeRecords = nullptr;
    gWindow = nullptr;
  }

  void look(bool perspective, double size = 200, POINT3D eye = {0, 0, 200}) {
    New_view(size, size);
    view* v = GET_VIEW();
    v->eye = eye;
    v->target = {0, 0, 0};
    v->angle = 1;
    v->perspective = perspective ? 1 : 0;
    Init_view();
  }

  GEN3D* keep(GEN3D* s) {
    Update_Box_GEN3D(s);
    made.push_back(s);
    return s;
  }
  // A shown facet shape of one face through the corners.
  GEN3D* face(std::initializer_list<POINT3D> corners) {
    GEN3D* s = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
    std::vector<POINT3D> c(corners);
    dataAddFaceInRep3D(s, c.data(), 0, int32_t(c.size()));
    Cree_aretes_forme(s);
    return keep(s);
  }
  // A shown flat square face from (x0, y0) to (x1, y1) at depth z.
  GEN3D* square(float x0, float y0, float x1, float y1, float z = 0) {
    return face({{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}});
  }
  // A shown open curve through the points.
  GEN3D* curve(std::initializer_list<POINT3D> points) {
    GEN3D* s = Init_GEN3D(GK_KIND_CURVE | GK_ST_OPEN | GK_ST_SHOWN, nullptr);
    for (const POINT3D& p : points) Cree_point_forme(s, p);
    Cree_aretes_forme(s);
    return keep(s);
  }
  // The scene becomes these shapes, projected in the current view.
  void scene(std::initializer_list<GEN3D*> shapes) {
    testSetScene(window.get(), shapes);
    for (GEN3D* s : shapes) Project_GEN3D(s);
  }
  void shift(bool held) {
    EvtInputState s{};
    s.modifiers = held ? 1 : 0;
    evtSetInputState(&s);
  }
  void selectByTool(GEN3D* s) {
    gTopContext = &top;
    garbyEnterSafe();
    top.selection = arrayAddEntry(top.selection, s);
    garbyGoOutSafe();
  }

  std::unique_ptr<WindowRec> window;
  std::vector<GEN3D*> made;
  ToolContext top{};
};

// ---- The screen-box filter ----------------------------------------------------------

TEST_F(Pick, BoxDistancesFollowTheRegionOfThePixel) {
  // The box (10, 20) - (30, 40).
  struct Case {
    int32_t x, y;
    int code;
    int32_t near, far;
  } cases[] = {
      {20, 30, 0, 0, 32000},   // inside
      {10, 40, 0, 0, 32000},   // on a corner: inside
      {20, 15, 1, 5, 25},      // above: to y1, then y2
      {20, 50, 2, 10, 30},     // below: to y2, then y1
      {35, 30, 4, 5, 25},      // right: to x2, then x1
      {4, 30, 8, 6, 26},       // left: to x1, then x2
      {33, 17, 5, 6, 46},      // above right: (30, 20), then (10, 40)
      {33, 43, 6, 6, 46},      // below right: (30, 40), then (10, 20)
      {7, 17, 9, 6, 46},       // above left: (10, 20), then (30, 40)
      {7, 43, 10, 6, 46},      // below left: (10, 40), then (30, 20)
  };
  for (const Case& c : cases) {
    int32_t near = -1, far = -1;
    EXPECT_EQ(pickBoxDistances(10, 20, 30, 40, c.x, c.y, &near, &far), c.code) << c.x << "," << c.y;
    EXPECT_EQ(near, c.near) << c.x << "," << c.y;
    EXPECT_EQ(far, c.far) << c.x << "," << c.y;
  }
}

TEST_F(Pick, CandidatesAreCutByTheSmallestFarDistance) {
  // Screen boxes along y = 100: a from x 110 to 120, b from 115 to 140 and c
  // from 150 to 160. From (100, 100) a is 10 away (far 20), b 15 (not above
  // 20: taken), c 50 (cut).
  GEN3D* a = square(10, -5, 20, 5);
  GEN3D* b = square(15, -5, 40, 5);
  GEN3D* c = square(50, -5, 60, 5);
  scene({c, b, a});
  pickReset(100, 100);
  EXPECT_EQ(pickCandidates({c, b, a}), (std::vector<GEN3D*>{a, b}));

  // Inside two overlapping boxes both are near 0 and far 32000: both are
  // searched, and so is everything else.
  pickReset(118, 104);
  EXPECT_EQ(pickCandidates({c, b, a}), (std::vector<GEN3D*>{b, a, c}));
  POINT3D p;
  ASSERT_TRUE(pickPoint(118, 104, 0, &p));
  EXPECT_EQ(p, (POINT3D{20, -5, 0})) << "a's corner is 3 pixels away, b's nearest 4";
}

TEST_F(Pick, CandidatesSkipHiddenOutsideAndSelectedShapesButNotAnOnlyShape) {
  GEN3D* shown = square(0, 0, 10, 10);
  GEN3D* hidden = square(20, 0, 30, 10);
  GEN3D* outside = square(500, 0, 510, 10);
  GEN3D* selected = square(40, 0, 50, 10);
  GEN3D* crossing = square(90, 0, 150, 10);
  dataSetGEN3DStatus(hidden, GK_ST_SHOWN, 0);
  scene({shown, hidden, outside, selected, crossing});
  ASSERT_TRUE(outside->status & GK_ST_OUTSIDE);
  ASSERT_TRUE(crossing->status & GK_ST_CROSSING);
  selectByTool(selected);
  pickReset(100, 100);
  EXPECT_EQ(pickCandidates({shown, hidden, outside, selected, crossing}), (std::vector<GEN3D*>{crossing, shown}))
      << "a shape crossing the view's limits comes first";
  shift(true);
  EXPECT_EQ(pickCandidates({shown, hidden, outside, selected, crossing}),
            (std::vector<GEN3D*>{crossing, shown, selected}));
  shift(false);

  // The scene's only shape is searched even when the tool has selected it.
  scene({selected});
  POINT3D p;
  ASSERT_TRUE(pickPoint(148, 99, 0, &p));
  EXPECT_EQ(p, (POINT3D{50, 0, 0}));
  // but not when it lies outside the view.
  scene({outside});
  EXPECT_FALSE(pickPoint(100, 100, 0, &p));
}

TEST_F(Pick, ShiftLetsAShapeOfTheToolsSelectionBePicked) {
  GEN3D* selected = curve({{0, 0, 0}, {10, 0, 0}});
  GEN3D* other = curve({{0, 30, 0}, {10, 30, 0}});
  scene({selected, other});
  selectByTool(selected);
  POINT3D p;
  ASSERT_TRUE(pickPoint(110, 100, 0, &p));
  EXPECT_EQ(pickGetShape(), other);
  shift(true);
  ASSERT_TRUE(pickPoint(110, 100, 0, &p));
  EXPECT_EQ(pickGetShape(), selected);
  EXPECT_EQ(p, (POINT3D{10, 0, 0}));
}

// ---- Points ---------------------------------------------------------------------------

TEST_F(Pick, PointsTakeTheNearestThenTheNearerTheEyeOrTheCurve) {
  // far and near hold a vertex at the same pixel (110, 100), near's nearer
  // the eye; the curve too, farthest from the eye.
  GEN3D* far = square(10, 0, 20, -10, 0);
  GEN3D* near = square(10, 0, 20, -10, 50);
  GEN3D* line = curve({{10, 0, -50}, {10, 40, -50}});
  line->refPoint = {-20, 0, 0};  // shows at (80, 100)
  far->refPoint = {-21, 0, 0};
  // A triangle whose box corner (20, 0, 50) is none of its points.
  GEN3D* tri = face({{10, 0, 50}, {20, -10, 50}, {10, -10, 50}});
  struct Case {
    const char* what;
    std::initializer_list<GEN3D*> order;
    int32_t x, y;
    int flags;
    GEN3D* shape;
    POINT3D point;
  } cases[] = {
      {"the nearer the eye, first", {near, far}, 110, 100, 0, near, {10, 0, 50}},
      {"the nearer the eye, last", {far, near}, 110, 100, 0, near, {10, 0, 50}},
      {"the curve with flag 4, first", {line, far, near}, 110, 100, 4, line, {10, 0, -50}},
      {"the curve with flag 4, last", {far, near, line}, 110, 100, 4, line, {10, 0, -50}},
      {"the curve without flag 4", {far, line, near}, 110, 100, 0, near, {10, 0, 50}},
      {"nearest on the screen", {far, line}, 111, 61, 0, line, {10, 40, -50}},
      {"no reference points without flag 1", {far, line}, 80, 100, 0, far, {10, 0, 0}},
      {"a reference point with flag 1", {far, line}, 80, 100, 1, line, {-20, 0, 0}},
      {"a vertex without flag 2", {tri}, 118, 98, 0, tri, {10, 0, 50}},
      {"a box corner with flag 2", {tri}, 118, 98, 2, tri, {20, 0, 50}},
  };
  for (const Case& c : cases) {
    testSetScene(window.get(), c.order);
    for (GEN3D* s : c.order) Project_GEN3D(s);
    POINT3D p{};
    ASSERT_TRUE(pickPoint(c.x, c.y, c.flags, &p)) << c.what;
    EXPECT_EQ(pickGetShape(), c.shape) << c.what;
    EXPECT_EQ(p, c.point) << c.what;
  }
  // A reference point picked reads as no point; its position is the
  // reference point. A box corner is a copy held by the pick.
  scene({far, line});
  ASSERT_TRUE(pickPoint(80, 100, 1, nullptr));
  EXPECT_EQ(pickGetPoint(), nullptr);
  POINT3D at{};
  pickGetPosition(&at);
  EXPECT_EQ(at, line->refPoint);
  scene({tri});
  ASSERT_TRUE(pickPoint(118, 98, 2, nullptr));
  EXPECT_EQ(pickGetPoint(), &pickResult().boxCorner);
  EXPECT_EQ(pickResult().distance, 4.0f);

  testSetScene(window.get(), {});
  POINT3D untouched{1, 2, 3};
  EXPECT_FALSE(pickPoint(100, 100, 1, &untouched));
  EXPECT_EQ(untouched, (POINT3D{1, 2, 3}));
  EXPECT_EQ(pickGetShape(), nullptr);
}

TEST_F(Pick, LightHandlesAndControlPointsArePicked) {
  GEN3D* lamp = Init_GEN3D(GK_KIND_LIGHT | GK_ST_SHOWN, nullptr);
  lamp->light.position = {-50, 50, 0};
  lamp->light.aim = {0, 0, 0};
  lamp->light.aperture = {5, 0, 0};
  keep(lamp);
  GEN3D* shape = square(30, 30, 40, 40);
  shape->status |= GK_ST_HIGHLIGHT;  // its control points are its points
  scene({lamp, shape});
  struct Case {
    int32_t x, y;
    GEN3D* shape;
    POINT3D* point;
  } cases[] = {
      {48, 52, lamp, &lamp->light.position},
      {104, 100, lamp, &lamp->light.aperture},
      {139, 61, shape, &shape->rep.points[2]},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(pickPoint(c.x, c.y, 0, nullptr)) << c.x;
    EXPECT_EQ(pickGetShape(), c.shape) << c.x;
    EXPECT_EQ(pickGetPoint(), c.point) << c.x;
  }
}

TEST_F(Pick, ShapeIsTheShownSceneShapeHoldingThePick) {
  GEN3D* member = curve({{0, 0, 0}, {10, 0, 0}});
  GEN3D* other = curve({{0, 50, 0}, {10, 50, 0}});
  GEN3D* group = Init_GEN3D(GK_KIND_GROUP | GK_ST_SHOWN, nullptr);
  group->firstMember = member;
  made.erase(made.begin());  // freed with its group
  keep(group);
  scene({other, group});
  window->mouseX = 109;
  window->mouseY = 101;
  EXPECT_EQ(pickShape(0), group);
  EXPECT_EQ(pickGetShape(), member);
  EXPECT_EQ(pickGetPoint(), &member->rep.points[1]);
  EXPECT_EQ(pickShapePoint(group, 101, 99), &member->rep.points[0]);

  // The curve pick sees only the shown curves of the scene.
  GEN3D* flat = square(-10, -10, 10, 10);
  scene({flat, other});
  EXPECT_EQ(pickCurve(100, 100), other);
  scene({flat});
  EXPECT_EQ(pickCurve(100, 100), nullptr);

  // With the decor: the decor shape itself.
  GEN3D* ground = curve({{-90, -90, 0}, {90, -90, 0}});
  GEN3D* decor[] = {ground, nullptr};
  window->decorShapes = decor;
  window->decorCount = 1;
  Project_GEN3D(ground);
  EXPECT_EQ(pickShapeAll(12, 188, 0), ground);
  EXPECT_EQ(pickShapeAll(100, 100, 0), flat);
  window->decorShapes = nullptr;
  window->decorCount = 0;
}

TEST_F(Pick, SelectedVertexIsTheNearestSelectedPoint) {
  GEN3D* line = curve({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
  ASSERT_TRUE(Ajoute_point_occur(line, 0));
  ASSERT_TRUE(Ajoute_point_occur(line, 3));
  scene({line});
  EXPECT_EQ(pickSelectedVertex(line, 112, 100), &line->rep.points[0]) << "point 1 is not selected";
  EXPECT_EQ(pickSelectedVertex(line, 122, 100), &line->rep.points[3]);
  GEN3D* none = curve({{0, 0, 0}, {10, 0, 0}});
  scene({none});
  EXPECT_EQ(pickSelectedVertex(none, 100, 100), nullptr);
}

// ---- Edges ----------------------------------------------------------------------------------

TEST_F(Pick, EdgesAreMeasuredToTheFootInsideTheSegment) {
  // The edge from (100, 100) to (140, 100), and one 29 pixels below.
  GEN3D* near = curve({{0, 0, 0}, {40, 0, 0}});
  GEN3D* below = curve({{0, -30, 0}, {100, -30, 0}});
  scene({near, below});
  GEN3D* picked = nullptr;
  const int32_t* edge = pickEdge(120, 103, &picked);
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(picked, near);
  EXPECT_EQ(pickResult().distance, 3.0f);
  // Beyond the end the foot leaves the segment: the other edge is taken,
  // though the end is 3 pixels away; a point pick finds the end.
  edge = pickEdge(142, 101, &picked);
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(picked, below);
  EXPECT_EQ(pickShapeEdge(near, 142, 101), nullptr);
  POINT3D p;
  ASSERT_TRUE(pickPoint(142, 101, 0, &p));
  EXPECT_EQ(p, (POINT3D{40, 0, 0}));
  // The end itself is on the segment.
  EXPECT_EQ(pickShapeEdge(near, 140, 100), near->rep.edges);
}

TEST_F(Pick, EdgesAreFoundInAWideView) {
  // 4000 x 4000 pixels at one pixel per unit: the products of the foot
  // reach 10^11 and would wrap in 32 bits.
  look(false, 4000, {0, 0, 4000});
  GEN3D* a = curve({{-1900, 100, 0}, {1900, 110, 0}});
  GEN3D* b = curve({{-1900, 130, 0}, {1900, 140, 0}});
  scene({b, a});
  GEN3D* picked = nullptr;
  ASSERT_NE(pickEdge(3800, 1890, &picked), nullptr);
  EXPECT_EQ(picked, a);
  EXPECT_LE(pickResult().distance, 1.0f);
}

// ---- Facets and boxes -------------------------------------------------------------------------

TEST_F(Pick, FacetsTakeTheFaceNearestTheEyeAndNeverOneBehindIt) {
  GEN3D* back = square(-20, -20, 20, 20, 0);
  GEN3D* front = square(-10, -10, 30, 30, 50);
  for (auto order : {std::vector<GEN3D*>{back, front}, std::vector<GEN3D*>{front, back}}) {
    testSetScene(window.get(), {order[0], order[1]});
    for (GEN3D* s : order) Project_GEN3D(s);
    GEN3D* picked = nullptr;
    EXPECT_EQ(pickFacet(100, 100, &picked), front->rep.faces);
    EXPECT_EQ(picked, front);
  }
  GEN3D* picked = nullptr;
  EXPECT_EQ(pickFacet(85, 115, &picked), back->rep.faces) << "only back lies under (-15, -15)";
  EXPECT_EQ(pickFacet(0, 0, &picked), nullptr);
  EXPECT_EQ(picked, nullptr);

  // In perspective, a face with a corner behind the eye is skipped, whatever
  // its projection covers.
  look(true);
  GEN3D* across = face({{-30, -30, 100}, {30, -30, 100}, {0, 40, 300}});
  scene({across, back});
  EXPECT_EQ(pickShapeFacet(across, 100, 100), nullptr);
  EXPECT_EQ(pickFacet(100, 100, &picked), back->rep.faces);
}

TEST_F(Pick, BoxFaceAndCornerOfTheShapesBox) {
  GEN3D* cube = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
  for (float z : {-10.0f, 10.0f}) {
    const POINT3D c[4] = {{-10, -10, z}, {10, -10, z}, {10, 10, z}, {-10, 10, z}};
    dataAddFaceInRep3D(cube, c, 0, 4);
  }
  keep(cube);
  scene({cube});
  // Looking along -z, the z = zmax face is the nearer of the two under the
  // pixel; the others are seen edge-on.
  EXPECT_EQ(pickBoxFace(cube, 102, 98), &BOXtoFACES[10]);
  EXPECT_EQ(pickBoxFace(cube, 150, 100), nullptr);
  look(true, 200, {30, 40, 200});
  Project_GEN3D(cube);
  EXPECT_EQ(pickBoxFace(cube, 100, 100), &BOXtoFACES[10]) << "seen from above right, still the front";

  look(false);
  POINT3D* corner = pickBoxCorner(cube, 112, 87);
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->x, 10);
  EXPECT_EQ(corner->y, 10);
  EXPECT_EQ(pickGetShape(), cube);
}

}  // namespace
