// The marks tools draw on shapes, on the raster test device in a fixed
// front view of 128 x 96 pixels at one pixel per unit (a point (x, y, 0)
// shows at (64 + x, 48 - y)): selected and flagged points, face outlines
// and highlights, facet normals, polylines, the dot, the point marker and
// the running tool's cursor.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_box.h"
#include "geomkern/gk_dib.h"
#include "geomkern/gk_facet.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_nurbs_shape.h"
#include "geomkern/gk_occur.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "support/drawview.h"
#include "support/fakeshell.h"
#include "support/testnurbs.h"
#include "ui/draw/bmap.h"
#include "ui/draw/ctxt_draw.h"
#include "ui/draw/dev.h"
#include "ui/draw/drawmarks.h"
#include "ui/draw/drawshape.h"

namespace {

constexpr int kShades = 11;
const uint8_t kHealth[3] = {120, 120, 120};

struct Line {
  int x1, y1, x2, y2;
  DevColorRef colour;
};
bool operator==(const Line& a, const Line& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.colour == b.colour;
}
std::ostream& operator<<(std::ostream& o, const Line& l) {
  return o << "(" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ") #" << std::hex << l.colour
           << std::dec;
}

struct Square {
  int x, y, side;
  DevColorRef colour;
};
bool operator==(const Square& a, const Square& b) {
  return a.x == b.x && a.y == b.y && a.side == b.side && a.colour == b.colour;
}
std::ostream& operator<<(std::ostream& o, const Square& s) {
  return o << "[" << s.x << "," << s.y << " " << s.side << " #" << std::hex << s.colour << std::dec << "]";
}

std::vector<Line> linesDrawn() {
  std::vector<Line> out;
  for (const RasterCall& c : rasterCalls(RC_LINETO)) out.push_back({c.x1, c.y1, c.x2, c.y2, c.color});
  return out;
}
std::vector<Square> squaresDrawn() {
  std::vector<Square> out;
  for (const RasterCall& c : rasterCalls(RC_PATBLT)) out.push_back({c.x1, c.y1, c.x2, c.color});
  return out;
}

// A 24-bit picture whose pixels all differ, for the cursor table: a DIB of
// the kernel's that the object frees.
struct Picture {
  Bmap bmap{};
  Picture(int w, int h, int seed) {
    bmap.dib = CreateDIB(w, h, 24, nullptr);
    GkDibInfo d;
    gkDibInfo(bmap.dib, &d);
    for (int y = 0; y < h; y++) {
      uint8_t* row = d.pixels + size_t(d.stride * (h - 1 - y));
      for (int x = 0; x < w; x++) {
        const DevColorRef c = colour(seed, x, y);
        row[3 * x] = uint8_t(devBValue(c)), row[3 * x + 1] = uint8_t(devGValue(c));
        row[3 * x + 2] = uint8_t(devRValue(c));
      }
    }
    bmap.width = w, bmap.height = h, bmap.depth = 24, bmap.size = int32_t(d.stride * h);
  }
  Picture(Picture&& other) noexcept : bmap(other.bmap) { other.bmap.dib = nullptr; }
  ~Picture() { FreeSafe(bmap.dib); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  static DevColorRef colour(int seed, int x, int y) { return devRGB(seed * 12 + 1, x + 1, y + 1); }
};

struct DrawMarksTest : ::testing::Test {
  DrawView v{};
  std::vector<GEN3D*> made;

  void SetUp() override {
    fakeShellInstall();
    v = drawViewOpen(RasterCaps(), 128, 96);
    v.rec->colorScales.scaleLength = kShades;
    std::memcpy(v.rec->colorScales.healthRGB, kHealth, 3);
    ASSERT_TRUE(PUSH_VIEW());
    New_view(128, 96);
    view* w = GET_VIEW();
    w->eye = {0, 0, 128};
    w->target = {0, 0, 0};
    w->angle = 1;
    w->perspective = 0;
    Init_view();
    rasterClearLog();
  }
  void TearDown() override {
    for (GEN3D* s : made) Free_GEN3D(s);
    while (PULL_VIEW()) {
    }
    arrayFreeArray(v.rec->shapeRecords);
    v.rec->shapeRecords = nullptr;
    drawViewClose(v);
  }

  GEN3D* keep(GEN3D* s) {
    made.push_back(s);
    return s;
  }
  // A projected curve through the points, in its own colour.
  GEN3D* curve(const std::vector<POINT3D>& points, bool open = true) {
    GEN3D* s = Init_GEN3D(GK_KIND_CURVE | GK_ST_SHOWN | (open ? GK_ST_OPEN : 0u), nullptr);
    for (const POINT3D& p : points) Cree_point_forme(s, p);
    Cree_aretes_forme(s);
    s->ownColour = 1, s->red = 200, s->green = 100, s->blue = 50;
    Update_Box_GEN3D(s);
    Project_GEN3D(s);
    return s;
  }
  // A projected facet shape of one face through the points.
  GEN3D* face(const std::vector<POINT3D>& points) {
    GEN3D* s = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
    dataAddFaceInRep3D(s, points.data(), 0, int32_t(points.size()));
    Cree_aretes_forme(s);
    Update_Box_GEN3D(s);
    Project_GEN3D(s);
    return s;
  }
  GEN3D* group(std::initializer_list<GEN3D*> members) {
    GEN3D* g = Init_GEN3D(GK_KIND_GROUP | GK_ST_SHOWN, nullptr);
    g->ownColour = 1, g->red = 30, g->green = 60, g->blue = 90;
    GEN3D** link = &g->firstMember;
    for (GEN3D* m : members) *link = m, link = &m->nextSibling;
    Update_Box_GEN3D(g);
    Project_GEN3D(g);
    return g;
  }
  // The shade of rgb's ramp a pen colour is, -1 when none.
  int shadeOf(const uint8_t rgb[3], DevColorRef colour) {
    for (int k = 0; k < kShades; k++) {
      devShadePen(rgb, k);
      const uint8_t* c = v.rec->colorRGB;
      if (devRGB(c[0], c[1], c[2]) == colour) return k;
    }
    return -1;
  }
  DevColorRef shade(const uint8_t rgb[3], int k) {
    devShadePen(rgb, k);
    const uint8_t* c = v.rec->colorRGB;
    return devRGB(c[0], c[1], c[2]);
  }
  static const uint8_t* rgbOf(const GEN3D* s) {
    static uint8_t c[3];
    shapeDrawColor(s, c);
    return c;
  }
  std::vector<uint32_t> pixels() { return rasterSnapshot(v.dc); }
};

// ---- Selected and flagged points --------------------------------------------------------

// Five points along x, 8 apart; point 2, at the view's centre, selected:
// only edges 1 and 2 touch it.
struct Selection : DrawMarksTest {
  GEN3D* s = nullptr;
  void SetUp() override {
    DrawMarksTest::SetUp();
    s = keep(curve({{-16, 0, 0}, {-8, 0, 0}, {0, 0, 0}, {8, 0, 0}, {16, 0, 0}}));
    ASSERT_TRUE(Ajoute_point_occur(s, 2));
  }
};

TEST_F(Selection, OnlyTheEdgesTouchingSelectedPointsAreDrawnWithSquaresOnThePoints) {
  const DevColorRef own = shade(rgbOf(s), 0), pen = drawViewRef(77), dim = shade(kHealth, 2);
  struct Case {
    const char* what;
    int mode;
    bool shadePen;  // else colour 77 is the current pen
    DevColorRef edges, squares;
  } cases[] = {
      {"mode 1: the shape's colour", 1, false, own, drawViewRef(12)},
      {"mode 2: the current pen", 2, false, pen, drawViewRef(12)},
      {"mode 2 with a shade pen, kept for the squares", 2, true, dim, dim},
      {"another mode: the current pen", 5, false, pen, drawViewRef(12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.shadePen) devShadePen(kHealth, 2);
    else devSetColor(77);
    rasterClearLog();
    drawShapeSelection(s, c.mode);
    EXPECT_EQ(linesDrawn(), (std::vector<Line>{{56, 48, 64, 48, c.edges}, {64, 48, 72, 48, c.edges}}));
    EXPECT_EQ(squaresDrawn(), (std::vector<Square>{{62, 46, 4, c.squares}}));
  }
}

TEST_F(Selection, InMode1EachEdgeTakesTheShadeOfItsDepthEvenInAParallelView) {
  // Edges going away from the eye, every point selected: depths 128 to 150
  // in 11 steps of 2, the last edge square to the view at the farthest.
  std::vector<POINT3D> pts;
  for (int i = 0; i <= 11; i++) pts.push_back({float(-10 + i), 0, float(-2 * i)});
  pts.push_back({3, 0, -22});
  GEN3D* r = keep(curve(pts));
  for (int32_t i = 0; i < r->rep.nPoints; i++) ASSERT_TRUE(Ajoute_point_occur(r, i));
  drawShapeSelection(r, 1);
  std::vector<int> shades;
  for (const Line& l : linesDrawn()) shades.push_back(shadeOf(rgbOf(r), l.colour));
  EXPECT_EQ(shades, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}));
}

TEST_F(Selection, MarkBitsChooseThePoints) {
  struct Case {
    const char* what;
    uint8_t marks[5];
    bool list;  // the selected-point list is kept
    uint32_t bits;
    size_t lines, squares;
  } cases[] = {
      {"selected points", {0, 0, 1, 0, 0}, true, 1, 2, 1},
      {"selection marks without a list", {0, 0, 1, 0, 0}, false, 1, 0, 0},
      {"the mould's bit, no list needed", {16, 0, 0, 0, 16}, false, 16, 2, 2},
      {"any of the bits", {16, 0, 1, 0, 0}, true, 17, 3, 2},
      {"a bit no point has", {16, 0, 1, 0, 0}, true, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memcpy(s->rep.marks, c.marks, 5);
    s->rep.nSelected = c.list ? 1 : 0;
    rasterClearLog();
    drawShapeFlaggedPoints(s, c.bits, 1);
    EXPECT_EQ(linesDrawn().size(), c.lines);
    EXPECT_EQ(squaresDrawn().size(), c.squares);
  }
  // A shape outside the view shows none of its marks.
  s->rep.nSelected = 1;
  s->status = (s->status & ~uint32_t(GK_ST_PROJECTION)) | GK_ST_OUTSIDE;
  rasterClearLog();
  drawShapeSelection(s, 1);
  EXPECT_TRUE(rasterLog().empty());
}

TEST_F(Selection, GroupsLightsAndNurbsShowThePointsThatTheyShow) {
  // A group: each member's selection, in the group's colour.
  GEN3D* other = curve({{-16, 20, 0}, {0, 20, 0}});
  ASSERT_TRUE(Ajoute_point_occur(other, 0));
  made.erase(made.begin());
  GEN3D* g = keep(group({s, other}));
  drawShapeSelection(g, 1);
  const DevColorRef gc = shade(rgbOf(g), 0);
  EXPECT_EQ(linesDrawn(), (std::vector<Line>{{56, 48, 64, 48, gc}, {64, 48, 72, 48, gc}, {48, 28, 64, 28, gc}}));
  EXPECT_EQ(squaresDrawn().size(), 2u);

  // A light with its handles shown, its aperture selected: the handle
  // curve's edge from the aim to the aperture and a square on the aperture.
  GEN3D* light = keep(Init_GEN3D(GK_KIND_LIGHT | GK_ST_SHOWN | GK_ST_HIGHLIGHT, nullptr));
  light->ownColour = 1, light->red = 250, light->green = 200, light->blue = 0;
  light->light.type = GK_LIGHT_BULB;
  light->light.position = {-30, 10, 0};
  light->light.aim = {30, 10, 0};
  light->light.aperture = {30, -10, 0};
  light->handleMarks[2] = 1;
  Project_GEN3D(light);
  const int records = arraySize(v.rec->shapeRecords);
  rasterClearLog();
  drawShapeSelection(light, 1);
  EXPECT_EQ(linesDrawn(), (std::vector<Line>{{94, 38, 94, 58, shade(rgbOf(light), 0)}}));
  EXPECT_EQ(squaresDrawn(), (std::vector<Square>{{92, 56, 4, drawViewRef(12)}}));
  EXPECT_EQ(arraySize(v.rec->shapeRecords), records) << "the handle curve is freed";
  light->status &= ~uint32_t(GK_ST_HIGHLIGHT);
  rasterClearLog();
  drawShapeSelection(light, 1);
  EXPECT_TRUE(rasterLog().empty()) << "handles not shown";

  // A NURBS curve with its control point 1 selected: while its control
  // points are shown, both sides of the control polygon that reach it, up
  // to (0, 30), well above the curve; the curve's own points are not the
  // marked ones.
  GEN3D* n = keep(NURBS_to_REP3D_2(testCurve(2, {{-20, -10, 0}, {0, 30, 0}, {20, -10, 0}}, {},
                                             testClampedKnots(3, 2, 0, 1)),
                                   8));
  ASSERT_NE(n, nullptr);
  // The kernel selects no control point yet: select point 1 as the facets'.
  NURBS* record = n->curve;
  n->curve = nullptr;
  ASSERT_TRUE(Ajoute_point_occur(n, 1));
  n->curve = record;
  n->status |= GK_ST_HIGHLIGHT;
  Project_GEN3D(n);
  rasterClearLog();
  drawShapeSelection(n, 2);
  std::vector<std::vector<int>> ends;
  for (const Line& l : linesDrawn()) ends.push_back({l.x1, l.y1, l.x2, l.y2});
  EXPECT_EQ(ends, (std::vector<std::vector<int>>{{44, 58, 64, 18}, {64, 18, 84, 58}}));
  ASSERT_EQ(squaresDrawn().size(), 1u);
  EXPECT_EQ(squaresDrawn()[0].x, 62);
  EXPECT_EQ(squaresDrawn()[0].y, 16);
  n->status &= ~uint32_t(GK_ST_HIGHLIGHT);
  rasterClearLog();
  drawShapeSelection(n, 1);
  EXPECT_TRUE(rasterLog().empty()) << "control points not shown";
}

// ---- Faces ---------------------------------------------------------------------------------

TEST_F(DrawMarksTest, FaceOutlinesJoinTheCornersAndCloseTheFace) {
  GEN3D* tri = keep(face({{-10, -5, 0}, {10, -5, 0}, {0, 15, 0}}));
  devSetColor(40);
  const DevColorRef c = drawViewRef(40);
  drawFaceOutline(tri->rep.faces, tri);
  const std::vector<Line> want{{54, 53, 74, 53, c}, {74, 53, 64, 33, c}, {64, 33, 54, 53, c}};
  EXPECT_EQ(linesDrawn(), want);
  // Every face of a shape and of its members.
  GEN3D* cube = Creer_cube(20, 20, 20, {30, -10, 0});
  Project_GEN3D(cube);
  made.erase(made.begin());
  GEN3D* g = keep(group({tri, cube}));
  rasterClearLog();
  drawShapeFaceOutlines(g);
  EXPECT_EQ(linesDrawn().size(), 3u + 6u * 4u);
  // A face with a corner that is not one of the shape's points draws
  // nothing.
  const int32_t bad[] = {3, 0, 1, 7};
  rasterClearLog();
  drawFaceOutline(bad, tri);
  EXPECT_TRUE(linesDrawn().empty());
}

TEST_F(DrawMarksTest, AHighlightOutlinesABoxFaceOnTheBoxAndAnyOtherOnThePoints) {
  // A triangle whose box spans x -10 to 10 and y -5 to 15; box face 2 is
  // its front (z = zmax): corners 3, 2, 6, 7.
  GEN3D* tri = keep(face({{-10, -5, 0}, {10, -5, 0}, {0, 15, 0}}));
  GEN3D* far = keep(face({{-100, 0, 0}, {0, 0, 0}, {0, 10, 0}}));
  const DevColorRef c = drawViewRef(11);
  struct Case {
    const char* what;
    GEN3D* shape;
    const int32_t* face;
    std::vector<Line> lines;
  } cases[] = {
      {"a box face",
       tri,
       BOXtoFACES + 10,
       {{54, 53, 74, 53, c}, {74, 53, 74, 33, c}, {74, 33, 54, 33, c}, {54, 33, 54, 53, c}}},
      {"the shape's own face", tri, tri->rep.faces, {{54, 53, 74, 53, c}, {74, 53, 64, 33, c}, {64, 33, 54, 53, c}}},
      {"a face crossing the view's side, clipped",
       far,
       far->rep.faces,
       {{0, 48, 64, 48, c}, {64, 48, 64, 38, c}, {64, 38, 0, 44, c}}},
  };
  devClearView(5);
  const std::vector<uint32_t> before = pixels();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rasterClearLog();
    drawFaceHighlight(c.shape, c.face, 11);
    EXPECT_EQ(linesDrawn(), c.lines);
    std::vector<Square> squares;
    for (const Line& l : c.lines) squares.push_back({l.x1 - 2, l.y1 - 2, 4, drawViewRef(11)});
    EXPECT_EQ(squaresDrawn(), squares);
    const std::vector<RasterCall> modes = rasterCalls(RC_SETROP2);
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0].rop, uint32_t(DEV_R2_XORPEN));
    EXPECT_EQ(modes[1].rop, uint32_t(DEV_R2_COPYPEN));
    EXPECT_NE(pixels(), before);
    drawFaceHighlight(c.shape, c.face, 11);
    EXPECT_EQ(pixels(), before) << "drawn twice, the view is as it was";
  }
}

// ---- Facet normals ------------------------------------------------------------------------

TEST_F(DrawMarksTest, AFacetNormalEnds50PixelsFromTheFaceCentreAlongTheOutwardNormal) {
  // A cube of 20 about the origin; its faces in the box-face order.
  GEN3D* cube = keep(Creer_cube(20, 20, 20, {0, -10, 0}));
  Project_GEN3D(cube);
  struct Case {
    int face;
    int x1, y1, x2, y2;
  } cases[] = {
      {1, 74, 48, 124, 48},  // x = xmax, towards +x
      {3, 54, 48, 4, 48},    // x = xmin
      {4, 64, 38, 64, -12},  // y = ymax, up the screen
      {5, 64, 58, 64, 108},  // y = ymin
      {2, 64, 48, 64, 48},   // z = zmax, towards the eye
  };
  for (const Case& c : cases) {
    for (bool highlight : {false, true}) {
      SCOPED_TRACE(testing::Message() << "face " << c.face << " highlight " << highlight);
      rasterClearLog();
      EXPECT_TRUE(drawFacetNormal(cube, cube->rep.faces + 5 * c.face, highlight));
      const std::vector<Line> lines = linesDrawn();
      ASSERT_EQ(lines.size(), 1u + 5u * 8u) << "the arrow, then the dot's five circles";
      // Colour 0 draws with the stock black pen.
      EXPECT_EQ(lines[0], (Line{c.x1, c.y1, c.x2, c.y2, highlight ? drawViewRef(13) : 0}));
      // The dot sits on the arrow's foot: its first circle starts 5 above.
      EXPECT_EQ(lines[1].x1, c.x1);
      EXPECT_EQ(lines[1].y1, c.y1 - 5);
    }
  }
}

TEST_F(DrawMarksTest, AFacetNormalNeedsAShapeHoldingTheFacetOrACurve) {
  GEN3D* a = Creer_cube(20, 20, 20, {-30, -10, 0});
  GEN3D* b = Creer_cube(20, 20, 20, {30, -10, 0});
  GEN3D* g = keep(group({a, b}));
  GEN3D* lone = keep(Creer_cube(20, 20, 20, {0, 20, 0}));
  GEN3D* light = keep(New_SPOT3D(0));
  // The group draws the member that holds the face, b's face 1 at x = 40.
  EXPECT_TRUE(drawFacetNormal(g, b->rep.faces + 5, false));
  ASSERT_FALSE(linesDrawn().empty());
  EXPECT_EQ(linesDrawn()[0].x1, 104);
  EXPECT_EQ(linesDrawn()[0].x2, 154);
  struct Case {
    const char* what;
    GEN3D* shape;
    const int32_t* facet;
  } cases[] = {
      {"no facet", g, nullptr},
      {"another shape's face", g, lone->rep.faces},
      {"past the face list", lone, lone->rep.faces + lone->rep.faceWords},
      {"a box face", lone, BOXtoFACES},
      {"a light", light, lone->rep.faces},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rasterClearLog();
    EXPECT_FALSE(drawFacetNormal(c.shape, c.facet, true));
    EXPECT_TRUE(rasterLog().empty());
  }
}

TEST_F(DrawMarksTest, ACurveDrawsItsOwnNormalFromItsReferencePointAndNoneIsOnlyTheDot) {
  // A curve in the plane x = 5, turning from +y to +z: its normal is +x.
  GEN3D* c = keep(curve({{5, 0, 0}, {5, 10, 0}, {5, 10, 10}}));
  c->refPoint = {5, 0, 0};
  EXPECT_TRUE(drawFacetNormal(c, nullptr, false));
  ASSERT_FALSE(linesDrawn().empty());
  EXPECT_EQ(linesDrawn()[0], (Line{69, 48, 119, 48, 0}));
  // On a line the normal is undefined: only the dot is left.
  GEN3D* straight = keep(curve({{0, 0, 0}, {5, 5, 0}, {10, 10, 0}}));
  straight->refPoint = {0, 0, 0};
  devSetPaletteRGB(13, 255, 255, 85);
  devClearView(5);
  EXPECT_TRUE(drawFacetNormal(straight, nullptr, true));
  const std::vector<uint32_t> arrow = pixels();
  devClearView(5);
  devSetColor(13);
  drawDotMarker(64, 48);
  EXPECT_EQ(pixels(), arrow);
}

// ---- Polylines ----------------------------------------------------------------------------

TEST_F(DrawMarksTest, PolylinesJoinTheirPointsAndClose2AddsTheClosingSegmentLast) {
  const POINT3D pts[] = {{-10, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  devSetColor(9);
  const DevColorRef c = drawViewRef(9);
  struct Case {
    int32_t n, close;
    std::vector<Line> lines;
  } cases[] = {
      {3, 0, {{54, 48, 74, 48, c}, {74, 48, 74, 38, c}}},
      {3, 1, {{54, 48, 74, 48, c}, {74, 48, 74, 38, c}}},
      {3, 2, {{54, 48, 74, 48, c}, {74, 48, 74, 38, c}, {74, 38, 54, 48, c}}},
      {2, 2, {{54, 48, 74, 48, c}, {74, 48, 54, 48, c}}},
      {1, 2, {}},
      {0, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.n << " points, close " << k.close);
    rasterClearLog();
    drawPolyline3D(pts, k.n, k.close);
    EXPECT_EQ(linesDrawn(), k.lines);
  }
  drawPolyline3D(nullptr, 3, 2);
}

TEST_F(DrawMarksTest, TwoPointsClosedInExclusiveOrLeaveOnlyTheirEnds) {
  // The segment there and back: each way leaves out its own end pixel, so
  // the two ends stay lit.
  const POINT3D pts[] = {{-10, 0, 0}, {10, 0, 0}};
  devSetWriteMode(DEV_MODE_XOR);
  devSetColor(9);
  drawPolyline3D(pts, 2, 2);
  EXPECT_EQ(rasterCountOther(v.dc, 0), 2);
  EXPECT_NE(rasterGetPixel(v.dc, 54, 48), 0u);
  EXPECT_NE(rasterGetPixel(v.dc, 74, 48), 0u);
  rasterFill(v.dc, 0);
  drawPolyline3D(pts, 2, 0);
  EXPECT_EQ(rasterCountOther(v.dc, 0), 20) << "close 0 shows the segment";
  devSetWriteMode(DEV_MODE_COPY);
}

TEST_F(DrawMarksTest, PolylinesWithPointsPutA3By3SquareOnEachPoint) {
  const POINT3D pts[] = {{-10, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  const DevColorRef c = drawViewRef(13);
  struct Case {
    int32_t n, closed;
    size_t squares;
    std::vector<Line> lines;
  } cases[] = {
      {3, 0, 3, {{54, 48, 74, 48, c}, {74, 48, 74, 38, c}}},
      {3, 1, 3, {{54, 48, 74, 48, c}, {74, 48, 74, 38, c}, {74, 38, 54, 48, c}}},
      {1, 1, 1, {}},
      {0, 1, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.n << " points, closed " << k.closed);
    devSetColor(2);
    rasterClearLog();
    drawPolylineWithPoints(pts, k.n, k.closed, 13);
    EXPECT_EQ(linesDrawn(), k.lines);
    const std::vector<Square> want{{53, 47, 3, c}, {73, 47, 3, c}, {73, 37, 3, c}};
    EXPECT_EQ(squaresDrawn(), std::vector<Square>(want.begin(), want.begin() + long(k.squares)));
  }
}

// ---- The dot, the point marker and the tool cursor ------------------------------------------

TEST_F(DrawMarksTest, TheDotIsFiveOctagonsFromRadius5Down) {
  // Five rings of 8 chords, each from the top, their ends truncated: a disc
  // with the few gaps that octagons of whole pixels leave between them.
  devSetColor(3);
  drawDotMarker(20, 20);
  EXPECT_EQ(rasterAscii(v.dc, DevRect{14, 14, 27, 27}, 0),
            ".............\n"
            "....####.....\n"
            "..##.#####...\n"
            "..########...\n"
            ".#.########..\n"
            ".#######.##..\n"
            ".###########.\n"
            ".##########..\n"
            "..###.###.#..\n"
            "..######.#...\n"
            "....#####....\n"
            "......#......\n"
            ".............\n");
  EXPECT_EQ(rasterCalls(RC_LINETO).size(), 40u);
  // Drawn twice in exclusive-or, as the snap tool shows and hides it.
  rasterFill(v.dc, 0);
  devSetWriteMode(DEV_MODE_XOR);
  drawDotMarker(20, 20);
  EXPECT_GT(rasterCountOther(v.dc, 0), 40);
  drawDotMarker(20, 20);
  EXPECT_EQ(rasterCountOther(v.dc, 0), 0);
  devSetWriteMode(DEV_MODE_COPY);
}

struct Cursors : DrawMarksTest {
  std::vector<Picture> pictures;
  CursorEntry table[20] = {};
  ToolContext top{}, call{};
  ToolContext* savedTop = nullptr;

  void SetUp() override {
    DrawMarksTest::SetUp();
    for (int i = 0; i < 20; i++) pictures.emplace_back(5, 4, i);
    for (int i = 0; i < 20; i++) table[i] = CursorEntry{pictures[size_t(i)].bmap, 3, 1};
    ctxtDrawSetTables(table, 20, nullptr, 0);
    savedTop = gTopContext;
    gTopContext = &top;
    gWindow->mouseX = 30;
    gWindow->mouseY = 20;
    ctxtCursorWord = CTXT_CURSOR_TOOL | CTXT_CURSOR_HIDDEN;
    top.cursor = &table[1].picture;
    ctxtShowCursor();
  }
  void TearDown() override {
    ctxtHideCursor();
    ctxtCursorWord = CTXT_CURSOR_TOOL;
    gTargetContext = nullptr;
    gTopContext = savedTop;
    ctxtDrawSetTables(nullptr, 0, nullptr, 0);
    DrawMarksTest::TearDown();
  }
  // Which entry's picture covers the mouse, by its hot-spot pixel; -1 for
  // none.
  int shownAtMouse() {
    const DevColorRef c = rasterGetRGB(v.dc, 30, 20);
    for (int i = 0; i < 20; i++)
      if (c == Picture::colour(i, 3, 1)) return i;
    return -1;
  }
};

TEST_F(Cursors, ThePointMarkerPutsEntry2sHotSpotOnThePoint) {
  ctxtHideCursor();
  drawPointMarker({-10, 5, 0});
  EXPECT_EQ(rasterGetRGB(v.dc, 54, 43), Picture::colour(2, 3, 1)) << "the hot spot on the point";
  EXPECT_EQ(rasterGetRGB(v.dc, 51, 42), Picture::colour(2, 0, 0));
  EXPECT_EQ(rasterCountOther(v.dc, 0), 20);
  drawPointMarkerAt(54, 43);
  EXPECT_EQ(rasterCountOther(v.dc, 0), 0) << "drawn twice, exclusive-or leaves nothing";
  // Until the cursor table is loaded there is no marker to draw.
  ctxtDrawSetTables(nullptr, 0, nullptr, 0);
  rasterClearLog();
  drawPointMarker({0, 0, 0});
  EXPECT_TRUE(rasterLog().empty());
}

TEST_F(Cursors, SettingTheToolCursorOutsideAToolCallRedrawsIt) {
  ASSERT_EQ(shownAtMouse(), 1);
  struct Case {
    int index;
    Bmap* cursor;  // the context's afterwards
    int shown;
  } cases[] = {
      {3, &table[3].picture, 3},
      {-1, nullptr, -1},
      {19, &table[19].picture, 19},
      {20, &table[19].picture, 19},  // outside the table: nothing changes
      {-2, &table[19].picture, 19},
      {0, &table[0].picture, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    drawSetToolCursor(c.index);
    EXPECT_EQ(top.cursor, c.cursor);
    EXPECT_EQ(shownAtMouse(), c.shown);
    // Nothing else is left on the view: the old cursor was erased.
    EXPECT_EQ(rasterCountOther(v.dc, 0), c.shown < 0 ? 0 : 20);
  }
  // An entry the loaded table lacks changes nothing either.
  ctxtDrawSetTables(table, 8, nullptr, 0);
  drawSetToolCursor(9);
  EXPECT_EQ(top.cursor, &table[0].picture);
  EXPECT_EQ(shownAtMouse(), 0);
}

TEST_F(Cursors, DuringAToolCallTheNewCursorShowsAtItsNextDrawing) {
  gTargetContext = &top;
  rasterClearLog();
  drawSetToolCursor(13);
  EXPECT_EQ(top.cursor, &table[13].picture);
  EXPECT_TRUE(rasterCalls(RC_STRETCHDIB).empty()) << "nothing is drawn during the call";
  EXPECT_EQ(shownAtMouse(), 1);
  gTargetContext = nullptr;
  ctxtHideCursor();
  ctxtShowCursor();
  EXPECT_EQ(shownAtMouse(), 13);
  EXPECT_EQ(rasterCountOther(v.dc, 0), 20);
}

TEST_F(Cursors, AnExplicitCursorIsSetWithOrWithoutAWindow) {
  // What a feedback overlay does: keep the cursor, show its own, put the
  // kept one back.
  Bmap* kept = top.cursor;
  drawSetToolCursor(0);
  drawSetToolCursorEntry(kept);
  EXPECT_EQ(top.cursor, kept);
  EXPECT_EQ(shownAtMouse(), 1);
  drawSetToolCursorEntry(nullptr);
  EXPECT_EQ(shownAtMouse(), -1);
  WindowRec* w = gWindow;
  gWindow = nullptr;
  drawSetToolCursor(5);
  EXPECT_EQ(top.cursor, nullptr) << "the index needs a window";
  drawSetToolCursorEntry(&table[5].picture);
  EXPECT_EQ(top.cursor, &table[5].picture);
  gWindow = w;
}

}  // namespace
