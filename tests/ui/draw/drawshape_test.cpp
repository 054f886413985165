// The wireframe drawing of shapes on the raster test device, in a fixed view
// of 64 x 48 pixels: what each mode draws, depth shading, the health colour
// and the point squares, groups, the paint-rectangle skip, box outlines,
// lights and cameras with their handles, and a redraw cut short by a
// navigation key.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/prefs.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_box.h"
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
#include "support/testscene.h"
#include "ui/draw/dev.h"
#include "ui/draw/drawshape.h"

namespace {

constexpr int kShades = 11;
const uint8_t kHealth[3] = {120, 120, 120};

struct Line {
  int x1, y1, x2, y2;
  DevColorRef colour;
  bool operator<(const Line& o) const {
    return std::make_pair(std::make_pair(x1, y1), std::make_pair(x2, y2)) <
           std::make_pair(std::make_pair(o.x1, o.y1), std::make_pair(o.x2, o.y2));
  }
};

// The lines drawn since the log was cleared, in order.
std::vector<Line> linesDrawn() {
  std::vector<Line> out;
  for (const RasterCall& c : rasterCalls(RC_LINETO)) out.push_back({c.x1, c.y1, c.x2, c.y2, c.color});
  return out;
}

// The squares filled since the log was cleared: x, y, side, colour.
struct Square {
  int x, y, side;
  DevColorRef colour;
};
std::vector<Square> squaresDrawn() {
  std::vector<Square> out;
  for (const RasterCall& c : rasterCalls(RC_PATBLT)) out.push_back({c.x1, c.y1, c.x2, c.color});
  return out;
}

// The front view (right +x, up +y) of the view's 64 x 48 pixels, parallel
// at one pixel per unit, or in perspective from 64 units away (one pixel
// per unit at z = 0): a point (x, y, 0) shows at (32 + x, 24 - y).
void look(bool perspective, POINT3D eye = {0, 0, 64}, POINT3D target = {0, 0, 0}) {
  view* v = GET_VIEW();
  v->eye = eye;
  v->target = target;
  v->angle = 1;
  v->perspective = perspective ? 1 : 0;
  Init_view();
}

struct DrawShapeTest : ::testing::Test {
  DrawView v{};
  std::vector<GEN3D*> made;
  PrefsRecord prefs{};
  ToolContext top{};

  void SetUp() override {
    fakeShellInstall();
    v = drawViewOpen(RasterCaps(), 64, 48);
    ColorScales& cs = v.rec->colorScales;
    cs.scaleLength = kShades;
    std::memcpy(cs.healthRGB, kHealth, 3);
    ASSERT_TRUE(PUSH_VIEW());
    New_view(64, 48);
    look(false);
    prefs.interruptibleRedraw = 1;
    gPrefsPtr = &prefs;
    rasterClearLog();
  }
  void TearDown() override {
    if (gTopContext == &top) gTopContext = nullptr;
    gPrefsPtr = nullptr;
    ctxtSetRedrawInterrupted(false);
    arrayFreeArray(v.rec->shapes);
    v.rec->shapes = nullptr;
    v.rec->shapeCount = 0;
    for (GEN3D* s : made) Free_GEN3D(s);
    while (PULL_VIEW()) {
    }
    arrayFreeArray(v.rec->shapeRecords);
    v.rec->shapeRecords = nullptr;
    drawViewClose(v);
  }

  // A shown curve through the points, in its own colour rgb, projected.
  GEN3D* curve(const std::vector<POINT3D>& points, uint8_t r = 200, uint8_t g = 100, uint8_t b = 50,
               bool open = true) {
    GEN3D* s = Init_GEN3D(GK_KIND_CURVE | GK_ST_SHOWN | (open ? GK_ST_OPEN : 0), nullptr);
    for (const POINT3D& p : points) Cree_point_forme(s, p);
    Cree_aretes_forme(s);
    s->ownColour = 1, s->red = r, s->green = g, s->blue = b;
    Update_Box_GEN3D(s);
    Project_GEN3D(s);
    made.push_back(s);
    return s;
  }
  // A facet shape, shown, projected: a flat grid of cells x cells in the
  // front plane from the corner (x, y).
  GEN3D* grid(float x, float y, int cells) {
    GEN3D* s = Creer_grille({x, y, 0}, 1, 1, cells, cells, 4, 1);
    s->ownColour = 1, s->red = 90, s->green = 180, s->blue = 30;
    Project_GEN3D(s);
    made.push_back(s);
    return s;
  }
  // The shade a pen colour is of rgb's ramp, -1 when none.
  int shadeOf(const uint8_t rgb[3], DevColorRef colour) {
    for (int k = 0; k < kShades; k++) {
      devShadePen(rgb, k);
      const uint8_t* c = v.rec->colorRGB;
      if (devRGB(c[0], c[1], c[2]) == colour) return k;
    }
    return -1;
  }
  static const uint8_t* rgbOf(const GEN3D* s) {
    static uint8_t c[3];
    shapeDrawColor(s, c);
    return c;
  }
};

// ---- Modes ---------------------------------------------------------------------------------

TEST_F(DrawShapeTest, AShapeOutsideTheViewDrawsNothingInAnyMode) {
  GEN3D* s = curve({{-4, 0, 0}, {4, 0, 0}, {4, 5, 0}});
  ASSERT_TRUE(Ajoute_point_occur(s, 1));
  s->status = (s->status & ~uint32_t(GK_ST_PROJECTION)) | GK_ST_OUTSIDE;
  for (int mode : {0, 1, 2, 3, 4, 5}) {
    SCOPED_TRACE(mode);
    rasterClearLog();
    drawShape(s, mode);
    EXPECT_TRUE(rasterCalls(RC_LINETO).empty());
    EXPECT_TRUE(rasterCalls(RC_PATBLT).empty());
  }
  EXPECT_EQ(rasterCountOther(v.dc, 0), 0);
}

TEST_F(DrawShapeTest, HighlightAndQuickModesDrawEveryFourthOfAThousandEdges) {
  // 1,001 points, each on its own pixel: edge i starts at point i.
  std::vector<POINT3D> pts;
  for (int i = 0; i <= 1000; i++) pts.push_back({float(i % 60 - 30), float(i / 60 - 20), 0});
  GEN3D* s = curve(pts);
  ASSERT_EQ(s->rep.nEdges, 1000);
  std::map<std::pair<int, int>, int> pointAt;
  for (int i = 0; i <= 1000; i++) pointAt[{s->rep.proj[i].x, s->rep.proj[i].y}] = i;
  struct Case {
    int mode, step;
  } cases[] = {{1, 1}, {2, 1}, {3, 4}, {4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    rasterClearLog();
    drawShape(s, c.mode);
    std::vector<int> edges;
    for (const Line& l : linesDrawn()) edges.push_back(pointAt.at({l.x1, l.y1}));
    std::vector<int> want;
    for (int i = 0; i < 1000; i += c.step) want.push_back(i);
    EXPECT_EQ(edges, want);
    // A curve's points get their squares in every mode.
    EXPECT_EQ(squaresDrawn().size(), 1001u);
  }
  // Any other mode: the points only.
  rasterClearLog();
  drawShape(s, 7);
  EXPECT_TRUE(linesDrawn().empty());
  EXPECT_EQ(squaresDrawn().size(), 1001u);
}

TEST_F(DrawShapeTest, ModesChooseTheirPens) {
  GEN3D* s = grid(-10, -10, 4);
  // Mode 2: the current pen, whatever it is; mode 3: shade 0 of white.
  devSetColor(77);
  drawShape(s, 2);
  for (const Line& l : linesDrawn()) EXPECT_EQ(l.colour, drawViewRef(77));
  rasterClearLog();
  drawShape(s, 3);
  const uint8_t white[3] = {255, 255, 255};
  ASSERT_FALSE(linesDrawn().empty());
  for (const Line& l : linesDrawn()) EXPECT_EQ(shadeOf(white, l.colour), 0);
  // A facet shape has no point squares.
  EXPECT_TRUE(squaresDrawn().empty());
}

TEST_F(DrawShapeTest, AShapeCrossingTheViewsLimitsIsClippedToIt) {
  GEN3D* s = curve({{-100, 0, 0}, {10, 0, 0}, {10, 5, 0}});
  ASSERT_TRUE(s->status & GK_ST_CROSSING);
  drawShape(s, 1);
  const std::vector<Line> lines = linesDrawn();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].x1, 0) << "the edge starts at the view's left side";
  EXPECT_EQ(lines[0].x2, 42);
  EXPECT_EQ(lines[1].y2, 19);
}

TEST_F(DrawShapeTest, TheShapeColourIsItsOwnOrItsEntryOfTheColourTable) {
  GEN3D* s = Init_GEN3D(GK_KIND_CURVE, nullptr);
  made.push_back(s);
  struct Case {
    uint8_t own, index;
    std::vector<uint8_t> want;
  } cases[] = {
      {1, 0, {7, 8, 9}},
      {0, 0, {7, 8, 9}},
      {1, 40, {7, 8, 9}},
      {0, 40, {0, 0, 0}},  // entry 40, filled in below
  };
  drawViewColor(40, cases[3].want.data());
  for (const Case& c : cases) {
    s->ownColour = c.own, s->colourIndex = c.index, s->red = 7, s->green = 8, s->blue = 9;
    uint8_t rgb[3];
    shapeDrawColor(s, rgb);
    EXPECT_EQ(std::vector<uint8_t>(rgb, rgb + 3), c.want) << int(c.own) << " " << int(c.index);
  }
}

// ---- Depth shading ---------------------------------------------------------------------------

// Edges going away from the eye, the last one square to the view at the
// farthest depth: its middle lies a whole scale of steps from the nearest
// point (depths 64 to 86, 11 steps of exactly 2), one shade past the
// darkest.
std::vector<POINT3D> receding() {
  std::vector<POINT3D> pts;
  for (int i = 0; i <= 11; i++) pts.push_back({float(-10 + i), 0, float(-2 * i)});
  pts.push_back({3, 0, -22});
  return pts;
}

TEST_F(DrawShapeTest, AParallelViewUsesTheBrightestShadeOnly) {
  GEN3D* s = curve(receding());
  drawShape(s, 1);
  ASSERT_EQ(linesDrawn().size(), 12u);
  for (const Line& l : linesDrawn()) EXPECT_EQ(shadeOf(rgbOf(s), l.colour), 0);
}

TEST_F(DrawShapeTest, InPerspectiveDeeperEdgesAreDarkerAndTheFarthestTheDarkest) {
  look(true);
  GEN3D* s = curve(receding());
  for (int mode : {1, 4}) {
    SCOPED_TRACE(mode);
    rasterClearLog();
    drawShape(s, mode);
    const std::vector<Line> lines = linesDrawn();
    ASSERT_EQ(lines.size(), 12u);
    std::vector<int> shades;
    for (const Line& l : lines) shades.push_back(shadeOf(rgbOf(s), l.colour));
    EXPECT_EQ(shades.front(), 0);
    for (size_t i = 1; i < shades.size(); i++) EXPECT_GE(shades[i], shades[i - 1]) << i;
    EXPECT_EQ(shades.back(), kShades - 1) << "the farthest edge, not wrapped to the brightest";
  }
}

// ---- Selected points -------------------------------------------------------------------------

TEST_F(DrawShapeTest, WithSelectedPointsTheOtherEdgesTakeTheHealthColour) {
  // A curve along x through five points; point 2 is selected, so edges 1
  // and 2 touch it and edges 0 and 3 do not.
  GEN3D* s = curve({{-8, 0, 0}, {-4, 0, 0}, {0, 0, 0}, {4, 0, 0}, {8, 0, 0}});
  ASSERT_TRUE(Ajoute_point_occur(s, 2));
  drawShape(s, 1);
  std::map<int, DevColorRef> byStart;
  for (const Line& l : linesDrawn()) byStart[l.x1] = l.colour;
  ASSERT_EQ(byStart.size(), 4u);
  EXPECT_EQ(shadeOf(kHealth, byStart[24]), 0);
  EXPECT_EQ(shadeOf(kHealth, byStart[36]), 0);
  EXPECT_EQ(shadeOf(rgbOf(s), byStart[28]), 0);
  EXPECT_EQ(shadeOf(rgbOf(s), byStart[32]), 0);
  // Squares of side 4 centred on the points: first colour 10 on every
  // point of the curve, then colour 12 on the selected one.
  const std::vector<Square> sq = squaresDrawn();
  ASSERT_EQ(sq.size(), 6u);
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(sq[size_t(i)].x, 24 + 4 * i - 2);
    EXPECT_EQ(sq[size_t(i)].colour, drawViewRef(10));
  }
  EXPECT_EQ(sq[5].x, 30);
  EXPECT_EQ(sq[5].y, 22);
  EXPECT_EQ(sq[5].side, 4);
  EXPECT_EQ(sq[5].colour, drawViewRef(12));
  // In feedback mode a shade pen's colour is kept for the squares.
  rasterClearLog();
  devShadePen(kHealth, 2);
  drawShape(s, 2);
  for (const Square& q : squaresDrawn()) EXPECT_EQ(shadeOf(kHealth, q.colour), 2);
}

// ---- Groups and the paint rectangle -----------------------------------------------------------

TEST_F(DrawShapeTest, AGroupDrawsItsMembersInItsOwnColour) {
  GEN3D* a = curve({{-10, 0, 0}, {-5, 0, 0}});
  GEN3D* b = curve({{5, 0, 0}, {10, 0, 0}, {10, 5, 0}}, 1, 2, 3);
  GEN3D* g = Init_GEN3D(GK_KIND_GROUP | GK_ST_SHOWN, nullptr);
  g->ownColour = 1, g->red = 50, g->green = 60, g->blue = 70;
  made.erase(made.begin(), made.end());
  g->firstMember = a;
  a->nextSibling = b;
  made.push_back(g);
  Update_Box_GEN3D(g);
  Project_GEN3D(g);
  drawShape(g, 1);
  const std::vector<Line> lines = linesDrawn();
  ASSERT_EQ(lines.size(), 3u);
  for (const Line& l : lines) EXPECT_EQ(shadeOf(rgbOf(g), l.colour), 0);
  EXPECT_EQ(lines[0].x1, 22);
  EXPECT_EQ(lines[1].x1, 37);
}

TEST_F(DrawShapeTest, ARepaintSkipsShapesOutsideItsRectangleAndKeepsTheLastProjection) {
  GEN3D* left = curve({{-30, 0, 0}, {-20, 0, 0}});
  GEN3D* right = curve({{20, 0, 0}, {30, 0, 0}});
  testSetScene(v.rec, {left, right});
  // The right shape moves after its projection: a repaint draws it where
  // the view last showed it.
  right->rep.points[0].x = 0;
  v.rec->inPaint = 1;
  v.rec->paintRect = BOITE_2D{40, 0, 63, 47};
  drawSceneShapes();
  std::vector<Line> lines = linesDrawn();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].x1, 52);
  EXPECT_EQ(lines[0].x2, 62);
  // Outside a repaint the scene is projected again and both are drawn.
  v.rec->inPaint = 0;
  rasterClearLog();
  drawSceneShapes();
  lines = linesDrawn();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].x1, 32);
}

// ---- Box outlines ----------------------------------------------------------------------------

TEST_F(DrawShapeTest, BoxOutlinesShowOneFaceWhenFlatOrEdgeOnElseAllTwelveEdges) {
  const BOX unit{-5, 5, -5, 5, -5, 5};
  const BOX flatY{-5, 5, 2, 2, -5, 5};
  const BOX flatX{3, 3, -5, 5, -5, 5};
  struct Case {
    const char* what;
    BOX box;
    bool perspective;
    POINT3D eye;
    std::vector<int> edges;
  } cases[] = {
      {"unit box in perspective", unit, true, {20, 30, 60}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"flat in y, in perspective", flatY, true, {20, 30, 60}, {0, 1, 2, 3}},
      {"flat in x, in perspective", flatX, true, {20, 30, 60}, {1, 5, 9, 6}},
      {"front view", unit, false, {0, 0, 64}, {0, 4, 8, 5}},
      {"left view", unit, false, {64, 0, 0}, {1, 5, 9, 6}},
      {"top view", unit, false, {0, 64, 0}, {0, 1, 2, 3}},
      {"flat in y, front view", flatY, false, {0, 0, 64}, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    look(c.perspective, c.eye);
    POINT3D corners[8];
    BOXtoPOINT3D(c.box, corners);
    std::vector<Line> want;
    for (int e : c.edges) {
      PROJ3D a, b;
      ASSERT_TRUE(Project_vertex(corners[BOXtoEDGES[2 * e]], corners[BOXtoEDGES[2 * e + 1]], &a, &b));
      want.push_back({a.x, a.y, b.x, b.y, drawViewRef(8)});
    }
    rasterClearLog();
    drawBoxOutline(c.box);
    const std::vector<Line> got = linesDrawn();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); i++) {
      EXPECT_EQ(got[i].x1, want[i].x1) << i;
      EXPECT_EQ(got[i].y2, want[i].y2) << i;
      EXPECT_EQ(got[i].colour, drawViewRef(8));
    }
    const std::vector<RasterCall> modes = rasterCalls(RC_SETROP2);
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0].rop, uint32_t(DEV_R2_XORPEN));
    EXPECT_EQ(modes[1].rop, uint32_t(DEV_R2_COPYPEN));
  }
}

TEST_F(DrawShapeTest, AShapeListDrawsEveryEdgeInRed) {
  GEN3D* a = curve({{-10, 0, 0}, {-5, 0, 0}, {-5, 5, 0}});
  GEN3D* b = grid(5, 5, 1);
  GEN3D* list[] = {a, b, nullptr};
  drawShapeList(list);
  const std::vector<Line> lines = linesDrawn();
  EXPECT_EQ(lines.size(), 2u + 4u);
  for (const Line& l : lines) EXPECT_EQ(l.colour, drawViewRef(11));
  EXPECT_TRUE(squaresDrawn().empty());
}

// ---- Lights and cameras -----------------------------------------------------------------------

// The view's pixels in a rectangle, one letter a colour class: '.' the
// background, 'd' the dim grey of entry 3's shade 0, 'c' the shape's colour
// (any shade), 'h' the health colour, 'o' colour 10, 's' colour 12, 'p'
// colour 20.
std::string picture(DrawShapeTest& t, const GEN3D* s, int x0, int y0, int w, int h) {
  std::string out;
  for (int y = y0; y < y0 + h; y++) {
    for (int x = x0; x < x0 + w; x++) {
      const DevColorRef c = rasterGetRGB(t.v.dc, x, y);
      char ch = '?';
      if (c == 0) ch = '.';
      else if (c == drawViewRef(10)) ch = 'o';
      else if (c == drawViewRef(12)) ch = 's';
      else if (c == drawViewRef(20)) ch = 'p';
      else if (t.shadeOf(t.v.rec->colorScales.palette[3], c) == 0) ch = 'd';
      else if (t.shadeOf(kHealth, c) == 0) ch = 'h';
      else if (t.shadeOf(DrawShapeTest::rgbOf(s), c) >= 0) ch = 'c';
      out += ch;
    }
    out += '\n';
  }
  return out;
}

TEST_F(DrawShapeTest, ALightShowsItsStarAndItsHandlesWithTheSelectedOneMarked) {
  // A bulb at (-15, 6) aimed at (15, 6), its aperture point at (15, -6),
  // its handles shown and the aperture's selected: the star (arms of
  // d / 10 = 3) dimmed under the handle curve, whose edge from the
  // position to the aim touches no selected handle.
  GEN3D* light = Init_GEN3D(GK_KIND_LIGHT | GK_ST_SHOWN | GK_ST_HIGHLIGHT, nullptr);
  made.push_back(light);
  light->ownColour = 1, light->red = 250, light->green = 200, light->blue = 0;
  light->light.type = GK_LIGHT_BULB;
  light->light.position = {-15, 6, 0};
  light->light.aim = {15, 6, 0};
  light->light.aperture = {15, -6, 0};
  light->handleMarks[2] = 1;
  Project_GEN3D(light);
  const int records = arraySize(v.rec->shapeRecords);
  drawShape(light, 1);
  EXPECT_EQ(picture(*this, light, 12, 16, 40, 16),
            "...oooo..........................oooo...\n"
            "...oooo..........................oooo...\n"
            "..doooohhhhhhhhhhhhhhhhhhhhhhhhhhoooo...\n"
            "...oooo..........................oooo...\n"
            ".....d.............................c....\n"
            ".....d.............................c....\n"
            "...................................c....\n"
            "...................................c....\n"
            "...................................c....\n"
            "...................................c....\n"
            "...................................c....\n"
            "...................................c....\n"
            ".................................ssss...\n"
            ".................................ssss...\n"
            ".................................ssss...\n"
            ".................................ssss...\n");
  EXPECT_EQ(arraySize(v.rec->shapeRecords), records) << "the symbol and the handle curve are freed";
  // Feedback in exclusive-or drawn twice leaves nothing.
  devClearView(0);
  devSetWriteMode(DEV_MODE_XOR);
  for (int n = 0; n < 2; n++) {
    devSetColor(20);
    drawShape(light, 2);
  }
  EXPECT_EQ(rasterCountOther(v.dc, rasterGetPixel(v.dc, 0, 0)), 0);
  // Drawn in black in feedback mode it is erased whole, handles and all.
  devSetWriteMode(DEV_MODE_COPY);
  devSetPaletteRGB(0, 0, 0, 0);
  devClearView(0);
  drawShape(light, 1);
  EXPECT_GT(rasterCountOther(v.dc, 0), 50);
  devSetColor(0);
  drawShape(light, 2);
  EXPECT_EQ(rasterCountOther(v.dc, 0), 0);
}

TEST_F(DrawShapeTest, ACameraShowsItsPyramidAndItsHandlesWithTheSelectedOneMarked) {
  // A camera at (-12, 2, 32) looking along (0.6, 0, -0.8) at (0, 2, 16), its
  // aperture point 10 to the right of the aim: a frame 16 wide on the screen
  // and 15 high, the pyramid from the position, the triangle over the top;
  // the position is the selected handle.
  GEN3D* camera = Init_GEN3D(GK_KIND_CAMERA | GK_ST_SHOWN | GK_ST_HIGHLIGHT, nullptr);
  made.push_back(camera);
  camera->ownColour = 1, camera->red = 250, camera->green = 200, camera->blue = 0;
  camera->camera.position = {-12, 2, 32};
  camera->camera.aim = {0, 2, 16};
  camera->camera.aperture = {8, 2, 22};
  camera->handleMarks[0] = 1;
  Project_GEN3D(camera);
  drawShape(camera, 1);
  EXPECT_EQ(picture(*this, camera, 14, 10, 32, 20),
            "..................d.............\n"
            ".................d.d............\n"
            "................d..d............\n"
            "...............dddddd...........\n"
            "..........ddddddddddddddddd.....\n"
            ".........dd............dd.d.....\n"
            ".........dd.........ddd...d.....\n"
            "........d.d.......dd......d.....\n"
            "........d.d....ddd........d.....\n"
            ".......d..d..dd...........d.....\n"
            "....ssss..ddd...oooo....oooo....\n"
            "....ssssddd.....oooo....oooo....\n"
            "....ssssccccccccoooohhhhoooo....\n"
            "....ssssddd.....oooo....oooo....\n"
            ".......d..dddd............d.....\n"
            "........d.d...ddd.........d.....\n"
            "........d.d......dd.......d.....\n"
            ".........dd........ddd....d.....\n"
            ".........dd...........ddd.d.....\n"
            "..........ddddddddddddddddd.....\n");
}

// ---- NURBS shapes with their control points shown ----------------------------------------------

// A quadratic curve from (-12, -6) over (0, 10) to (12, -6) at 2 steps (its
// samples at (-12, -6), (0, 2), (12, -6)), and a patch of 2 x 3 control
// points, linear along U from x = -12 to 12 and quadratic along V, whose
// middle column bows in to x = -4 and 4 (its samples at 1 x 2 steps have the
// middle ones at x = -8 and 8), both shown with their control points, in
// the colour (200, 100, 50).
GEN3D* nurbsCurve(DrawShapeTest& t) {
  GEN3D* s = NURBS_to_REP3D_2(testCurve(2, {{-12, -6, 0}, {0, 10, 0}, {12, -6, 0}}, {}, {0, 0, 0, 1, 1, 1}), 2);
  s->status |= GK_ST_HIGHLIGHT;
  s->ownColour = 1, s->red = 200, s->green = 100, s->blue = 50;
  Project_GEN3D(s);
  t.made.push_back(s);
  return s;
}
GEN3D* nurbsPatch(DrawShapeTest& t) {
  GEN3D* s = PATCH_NURBS_to_REP3D_2(testPatch(1, 2, 2, 3,
                                              {{-12, -8, 0}, {-4, 0, 0}, {-12, 8, 0}, {12, -8, 0}, {4, 0, 0},
                                               {12, 8, 0}},
                                              {}, {0, 0, 1, 1}, {0, 0, 0, 1, 1, 1}),
                                    1, 2);
  s->status |= GK_ST_HIGHLIGHT;
  s->ownColour = 1, s->red = 200, s->green = 100, s->blue = 50;
  Project_GEN3D(s);
  t.made.push_back(s);
  return s;
}

TEST_F(DrawShapeTest, ANurbsCurveShowsItsControlPolygonOverItsDimmedEdges) {
  // Control point 1 selected: no square of colour 12 anywhere.
  GEN3D* s = nurbsCurve(*this);
  s->rep.selected = static_cast<int32_t*>(Alloc(1, sizeof(int32_t)));
  s->rep.selected[0] = 1;
  s->rep.nSelected = 1;
  const int records = arraySize(v.rec->shapeRecords);
  drawShape(s, 1);
  EXPECT_EQ(picture(*this, s, 18, 12, 28, 20),
            "............oooo............\n"
            "............oooo............\n"
            "............oooo............\n"
            "............oooo............\n"
            "............c..c............\n"
            "............c...c...........\n"
            "...........c.....c..........\n"
            "..........c.......c.........\n"
            ".........c..dddd..c.........\n"
            ".........c..dddd...c........\n"
            "........c...dddd....c.......\n"
            ".......c....ddddd....c......\n"
            "......c....d.....d...c......\n"
            "......c..dd.......dd..c.....\n"
            ".....c..d...........d..c....\n"
            "....c.dd.............dd.c...\n"
            "oooo.d.................doooo\n"
            "ooood...................oooo\n"
            "oooo....................oooo\n"
            "oooo....................oooo\n");
  EXPECT_EQ(arraySize(v.rec->shapeRecords), records) << "the control polygon is freed";
}

TEST_F(DrawShapeTest, ANurbsPatchShowsItsControlNetOverItsDimmedEdges) {
  GEN3D* s = nurbsPatch(*this);
  drawShape(s, 1);
  EXPECT_EQ(picture(*this, s, 18, 14, 28, 20),
            "............................\n"
            "............................\n"
            "..ccccccccccccccccccccccccd.\n"
            "..dc.....................c..\n"
            "...dc...................cd..\n"
            "...d.c.................cd...\n"
            "....d.c...............c.d...\n"
            "....d..c.............c.d....\n"
            ".....d..c...........c..d....\n"
            ".....d...c.........c..d.....\n"
            "......ddddcccccccccdddd.....\n"
            ".....d...c.........c..d.....\n"
            ".....d..c...........c..d....\n"
            "....d..c.............c.d....\n"
            "....d.c...............c.d...\n"
            "...d.c.................cd...\n"
            "...dc...................cd..\n"
            "..dc.....................c..\n"
            "..ccccccccccccccccccccccccc.\n"
            "............................\n");
}

// A black curve and patch over the current pen (colour 20): their edges in
// that pen, the curve's squares in colour 10, the polygon in black.
const char* const kBlackCurve =
    "............oooo............\n"
    "............oooo............\n"
    "............oooo............\n"
    "............oooo............\n"
    "............................\n"
    "............................\n"
    "............................\n"
    "............................\n"
    "............oooo............\n"
    "............oooo............\n"
    "............oooo............\n"
    "............oooop...........\n"
    "...........p.....p..........\n"
    ".........pp.......pp........\n"
    "........p...........p.......\n"
    "......pp.............pp.....\n"
    "oooo.p.................poooo\n"
    "oooop...................oooo\n"
    "oooo....................oooo\n"
    "oooo....................oooo\n"
    "............................\n"
    "............................\n";
const char* const kBlackPatch =
    "............................\n"
    "............................\n"
    "............................\n"
    "............................\n"
    "..........................p.\n"
    "..p.........................\n"
    "...p.....................p..\n"
    "...p....................p...\n"
    "....p...................p...\n"
    "....p..................p....\n"
    ".....p.................p....\n"
    ".....p................p.....\n"
    "......pppp.........pppp.....\n"
    ".....p................p.....\n"
    ".....p.................p....\n"
    "....p..................p....\n"
    "....p...................p...\n"
    "...p....................p...\n"
    "...p.....................p..\n"
    "..p.........................\n"
    "............................\n"
    "............................\n";

TEST_F(DrawShapeTest, ANurbsShapeInBlackKeepsThePenAndErasesWhole) {
  devSetPaletteRGB(0, 0, 0, 0);
  for (bool patch : {false, true}) {
    SCOPED_TRACE(patch ? "patch" : "curve");
    devClearView(0);
    GEN3D* s = patch ? nurbsPatch(*this) : nurbsCurve(*this);
    // In its colour, then in black over it in feedback mode: nothing left.
    drawShape(s, 1);
    EXPECT_GT(rasterCountOther(v.dc, 0), 40);
    devSetColor(0);
    drawShape(s, 2);
    EXPECT_EQ(rasterCountOther(v.dc, 0), 0);
    // A black shape draws its edges with the pen already selected, not dimmed.
    s->red = s->green = s->blue = 0;
    devSetColor(20);
    drawShape(s, 1);
    EXPECT_EQ(picture(*this, s, 18, 12, 28, 22), patch ? kBlackPatch : kBlackCurve);
  }
}

// ---- A redraw cut short -------------------------------------------------------------------------

struct Redraw : DrawShapeTest {
  GEN3D *big = nullptr, *b = nullptr, *c = nullptr;
  int calls = 0;
  void SetUp() override {
    DrawShapeTest::SetUp();
    std::vector<POINT3D> pts;
    for (int i = 0; i <= 1000; i++) pts.push_back({float(i % 60 - 30), float(i / 60 - 20), 0});
    big = curve(pts);
    b = curve({{-20, 10, 0}, {-10, 15, 0}});
    c = curve({{10, 10, 0}, {20, 15, 0}});
    testSetScene(v.rec, {big, b, c});
    // A navigation key shows at the third test: the one at the big shape's
    // 200th edge, after the scene's own and the big shape's.
    fakeShell().pendingAnswer = [this] { return ++calls == 3; };
  }
};

TEST_F(Redraw, ANavigationKeyAfter200EdgesLeavesBoxesUntilTheIdleWorkRedrawsItWhole) {
  drawSceneShapes();
  EXPECT_TRUE(ctxtRedrawIsInterrupted());
  std::vector<Line> lines = linesDrawn();
  ASSERT_EQ(lines.size(), 200u + 4u + 4u);
  for (size_t i = 0; i < 200; i++) EXPECT_NE(lines[i].colour, drawViewRef(8));
  for (size_t i = 200; i < lines.size(); i++) EXPECT_EQ(lines[i].colour, drawViewRef(8)) << "box edges";
  EXPECT_EQ(squaresDrawn().size(), 0u) << "a shape cut short gets no point squares";
  // The idle work waits for the keys to stop, then asks for a full redraw.
  gTopContext = &top;
  for (evtNow = 1; evtNow < 100 && ctxtRedrawIsInterrupted(); evtNow++) ctxtOnIdle();
  EXPECT_FALSE(ctxtRedrawIsInterrupted());
  EXPECT_TRUE(evtIsPending(EVT_SYST, gkFourCC("UPDT")));
  evtFlushQueue();
  evtNow = 0;
  rasterClearLog();
  drawSceneShapes();
  EXPECT_EQ(linesDrawn().size(), 1000u + 1u + 1u);
}

TEST_F(Redraw, WithTheCutOffInThePreferencesNothingStops) {
  prefs.interruptibleRedraw = 0;
  fakeShell().pendingAnswer = [] { return true; };
  drawSceneShapes();
  EXPECT_FALSE(ctxtRedrawIsInterrupted());
  EXPECT_EQ(linesDrawn().size(), 1000u + 1u + 1u);
}

}  // namespace
