// meas_fixture.h -- a document window on the raster test device for the
// measurement notes: 200 x 150 pixels, looking along -z at one pixel per
// world unit, so a point (x, y, z) shows at (100 + x, 75 - y); world units
// and degrees; small builders of notes and scene shapes.
#ifndef TESTS_MEAS_MEAS_FIXTURE_H
#define TESTS_MEAS_MEAS_FIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_units.h"
#include "geomkern/gk_view.h"
#include "meas/measnotes.h"
#include "support/drawview.h"
#include "support/fakeshell.h"
#include "support/testscene.h"

class NotesTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 200, kHeight = 150;

  static void SetUpTestSuite() {
    msgSetLanguage(MSG_LANG_US);
    msgMgr_Init();
  }

  void SetUp() override {
    fakeShellInstall();
    gGarbage = nullptr;
    screen = drawViewOpen(RasterCaps(), kWidth, kHeight);
    ASSERT_TRUE(PUSH_VIEW());
    New_view(kWidth, kHeight);
    view* v = GET_VIEW();
    v->eye = {0, 0, float(kWidth)};
    v->target = {0, 0, 0};
    v->angle = 1;
    v->perspective = 0;
    Init_view();
    unitChangeUnit(UNIT_WORLD, UNIT_WORLD);
    unitChangeAngle(UNIT_DEGREE);
    rasterClearLog();
    blocks0 = garbyLiveBlocks();
  }

  void TearDown() override {
    measFreeNotes();
    arrayFreeArray(screen.rec->shapes);
    screen.rec->shapes = nullptr;
    screen.rec->shapeCount = 0;
    for (GEN3D* s : made) Free_GEN3D(s);
    arrayFreeArray(screen.rec->shapeRecords);
    screen.rec->shapeRecords = nullptr;
    EXPECT_EQ(garbyLiveBlocks(), blocks0) << "blocks left";
    while (PULL_VIEW()) {
    }
    drawViewClose(screen);
    unitChangeUnit(UNIT_CM, UNIT_WORLD);
  }

  // Makes the shapes the window's scene (they are freed with the test).
  void scene(std::initializer_list<GEN3D*> shapes) {
    testSetScene(screen.rec, shapes);
    for (GEN3D* s : shapes)
      if (std::find(made.begin(), made.end(), s) == made.end()) made.push_back(s);
  }

  // A point picked on vertex index of shape, or in empty space.
  static MeasurePoint on(const GEN3D* shape, int32_t index) {
    return {shape->rep.points[index], int32_t(shape->keyWord), index};
  }
  static MeasurePoint at(POINT3D p) { return {p, -1, 0}; }

  static MeasureNote header(int32_t kind, int32_t mode, int32_t plane = 4, uint8_t front = 1) {
    MeasureNote h{};
    h.size = measDataSize(kind);
    h.kind = kind;
    h.mode = mode;
    h.plane = plane;
    h.front = front;
    return h;
  }
  MeasureNote* distance(int32_t mode, MeasurePoint first, MeasurePoint second, POINT3D lineStart,
                        POINT3D lineEnd) {
    const MeasureNote h = header(MEAS_DISTANCE, mode);
    const MeasureDistance d{first, second, lineStart, lineEnd};
    return measAddNote(&h, &d);
  }
  MeasureNote* angle(MeasurePoint first, MeasurePoint apex, MeasurePoint second, POINT3D arcStart,
                     POINT3D arcEnd) {
    const MeasureNote h = header(MEAS_ANGLE, MEAS_MODE_3D);
    const MeasureAngle a{first, apex, second, arcStart, arcEnd};
    return measAddNote(&h, &a);
  }
  MeasureNote* info(MeasurePoint anchor, POINT3D label, float area, float circumference,
                    float volume) {
    const MeasureNote h = header(MEAS_INFO, MEAS_MODE_3D);
    const MeasureInfo i{anchor, label, area, circumference, volume};
    return measAddNote(&h, &i);
  }

  // The notes of the window, newest first.
  std::vector<MeasureNote*> notes() const {
    std::vector<MeasureNote*> out;
    for (MeasureNote* n = screen.rec->measureNotes; n; n = n->next) out.push_back(n);
    return out;
  }

  DrawView screen{};
  std::vector<GEN3D*> made;
  size_t blocks0 = 0;
};

#endif
