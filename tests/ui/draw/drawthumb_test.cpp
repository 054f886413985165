// Thumbnails of shapes on the raster test device: a shape fitted into a
// 41 x 41 picture, a list with nothing shown, the point squares drawn
// smaller while the fit shrinks them, and the view, the projections and the
// drawing context as they were afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/prefs.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_facet.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "support/drawview.h"
#include "support/fakeshell.h"
#include "ui/draw/bmap.h"
#include "ui/draw/dev.h"
#include "ui/draw/drawshape.h"

namespace {

constexpr BOITE_2D kBox = {0, 0, 41, 41};

struct Thumbnail : ::testing::Test {
  DrawView v{};
  std::vector<GEN3D*> made;
  PrefsRecord prefs{};

  void SetUp() override {
    fakeShellInstall();
    v = drawViewOpen(RasterCaps(), 64, 48);
    v.rec->colorScales.scaleLength = 11;
    devSetPaletteRGB(0, 0, 0, 0);  // the clearing colour is black, as in the program
    ASSERT_TRUE(PUSH_VIEW());
    New_view(64, 48);
    view* w = GET_VIEW();
    w->eye = {30, 25, 60};
    w->target = {0, 0, 0};
    w->angle = 1;
    w->perspective = 1;
    Init_view();
    gPrefsPtr = &prefs;
  }
  void TearDown() override {
    gPrefsPtr = nullptr;
    for (GEN3D* s : made) Free_GEN3D(s);
    while (PULL_VIEW()) {
    }
    arrayFreeArray(v.rec->shapeRecords);  // the window's list of its records
    v.rec->shapeRecords = nullptr;
    drawViewClose(v);
  }
  GEN3D* shown(GEN3D* s) {
    s->status |= GK_ST_SHOWN;
    s->ownColour = 1, s->red = 250, s->green = 250, s->blue = 250;
    Project_GEN3D(s);
    made.push_back(s);
    return s;
  }
  // The picture drawn back at the view's corner: the box of its lit pixels.
  DevRect litBox(Bmap* picture) {
    devDrawBmap(0, 0, picture, DEV_BMAP_COPY);
    DevRect r{1000, 1000, -1, -1};
    for (int y = 0; y < picture->height; ++y)
      for (int x = 0; x < picture->width; ++x)
        if (rasterGetPixel(v.dc, x, y) != 0) {
          if (x < r.left) r.left = x;
          if (x > r.right) r.right = x;
          if (y < r.top) r.top = y;
          if (y > r.bottom) r.bottom = y;
        }
    return r;
  }
  static void freePicture(Bmap* b) {
    devFreeBmap(b);
    Free(b);
  }
};

TEST_F(Thumbnail, ACubeFillsItsRect) {
  GEN3D* cube = shown(Creer_cube(10, 10, 10, {0, 0, 0}));
  const std::vector<PROJ3D> before(cube->rep.proj, cube->rep.proj + cube->rep.nPoints);
  const int32_t depth = gkViewDepth();
  Bmap* b = drawShapesPicture(&cube, 1, BOITE_2D{100, 50, 141, 91}, DRAW_MODE_NORMAL, 0, true, true);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->width * 100 + b->height, 4141) << "the rect's size, moved to the origin";
  const DevRect r = litBox(b);
  // Scaled to the rect less a pixel each side along one axis, centred on
  // the other.
  const int left = r.left, right = 40 - r.right, top = r.top, bottom = 40 - r.bottom;
  EXPECT_TRUE((left <= 1 && right <= 1) || (top <= 1 && bottom <= 1))
      << "lit box " << r.left << ", " << r.top << " to " << r.right << ", " << r.bottom;
  EXPECT_LE(std::abs(left - right), 1);
  EXPECT_LE(std::abs(top - bottom), 1);
  EXPECT_GE(std::min(r.left, r.top), 0);
  // Everything as it was.
  EXPECT_EQ(gkViewDepth(), depth);
  for (int i = 0; i < cube->rep.nPoints; ++i) {
    EXPECT_EQ(cube->rep.proj[i].x, before[size_t(i)].x) << i;
    EXPECT_EQ(cube->rep.proj[i].y, before[size_t(i)].y) << i;
  }
  EXPECT_EQ(v.rec->drawDC, v.dc);
  EXPECT_EQ(v.rec->dcDepth, 0);
  freePicture(b);
}

TEST_F(Thumbnail, NothingShownGivesABlackPicture) {
  GEN3D* cube = shown(Creer_cube(10, 10, 10, {0, 0, 0}));
  cube->status &= ~uint32_t(GK_ST_SHOWN);
  GEN3D* list[] = {cube, nullptr};
  for (int count : {1, 2}) {
    Bmap* b = drawShapesPicture(list, count, kBox, DRAW_MODE_NORMAL, 0, true, true);
    ASSERT_NE(b, nullptr);
    const DevRect r = litBox(b);
    EXPECT_EQ(r.right, -1) << "nothing lit";
    freePicture(b);
  }
}

TEST_F(Thumbnail, PointSquaresShrinkWithTheFitAndComeBack) {
  // A curve far larger than the picture: its point squares are drawn
  // smaller, at least a pixel.
  GEN3D* c = Init_GEN3D(GK_KIND_CURVE | GK_ST_OPEN, nullptr);
  for (POINT3D p : {POINT3D{-20, -15, 0}, POINT3D{20, -15, 0}, POINT3D{20, 15, 0}}) Cree_point_forme(c, p);
  Cree_aretes_forme(c);
  Update_Box_GEN3D(c);
  shown(c);
  ASSERT_EQ(drawMarkerSize, 4);
  rasterClearLog();
  Bmap* b = drawShapesPicture(&c, 1, BOITE_2D{0, 0, 21, 21}, DRAW_MODE_NORMAL, 0, true, true);
  ASSERT_NE(b, nullptr);
  std::vector<int> sides;
  for (const RasterCall& call : rasterCalls(RC_PATBLT))
    if (call.x2 == call.y2 && call.x2 < 21) sides.push_back(call.x2);
  ASSERT_EQ(sides.size(), 3u) << "one square a point";
  for (int s : sides) {
    EXPECT_GE(s, 1);
    EXPECT_LT(s, 4);
  }
  EXPECT_EQ(drawMarkerSize, 4) << "back afterwards";
  freePicture(b);
}

TEST_F(Thumbnail, NoneWhenTheOffscreenDrawingCannotStart) {
  GEN3D* cube = shown(Creer_cube(10, 10, 10, {0, 0, 0}));
  v.rec->dcDepth = DEV_DC_STACK;  // the stack is full
  EXPECT_EQ(drawShapesPicture(&cube, 1, kBox, DRAW_MODE_NORMAL, 0, true, true), nullptr);
  v.rec->dcDepth = 0;
  EXPECT_EQ(drawShapesPicture(&cube, 1, BOITE_2D{5, 5, 5, 20}, DRAW_MODE_NORMAL, 0, true, true), nullptr)
      << "an empty rect";
  EXPECT_EQ(gkViewDepth(), 1);
}

}  // namespace
