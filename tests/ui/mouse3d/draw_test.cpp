// The pointer's drawings on the raster device: axis lines from edge to edge
// of the view, graduations as an expected picture, and every drawing done
// twice leaving the view as it was (exclusive-or), ending in write mode 3.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/rasterdev.h"
#include "tests/ui/mouse3d/mouse3d_fixture.h"

namespace {

using DrawTest = PointerTest;

// The view's pixels as characters: '.' for the background (0), the mapped
// colours' characters, '*' for anything else.
struct Legend {
  // Searched in order, so the first entry wins if two share a raw value.
  std::vector<std::pair<uint32_t, char>> colours;
  // The background is tested before the list, so an entry for raw value 0 would have no effect.
  // The '*' makes an unexpected colour show up in the compared picture instead of passing as
  // background.
  char of(uint32_t raw) const {
    if (raw == 0) return '.';
    for (const auto& c : colours)
      if (c.first == raw) return c.second;
    return '*';
  }
};

// Row 0 comes first and each row ends in a newline, so the result lines up with a literal written
// one row per line. A 48 x 26 view gives 26 x 49 = 1274 characters.
std::string picture(DevDC dc, const Legend& legend) {
  std::string out;
  for (int y = 0; y < rasterHeight(dc); y++) {
    for (int x = 0; x < rasterWidth(dc); x++) out += legend.of(rasterGetPixel(dc, x, y));
    out += '\n';
  }
  return out;
}

// The projected ends that the drawing leaves in the axis shapes are measured, not the pixels. An
// axis passes if its ends lie at least 159 pixels apart across or 119 down, whichever way it runs
// in that view.
TEST_F(DrawTest, AxisLinesReachBothEdgesOfTheView) {
  struct View {
    const char* what;
    POINT3D eye, target;
    bool perspective;
  } views[] = {
      {"front", {0, 0, 400}, {0, 0, 0}, false},
      {"top", {0, 400, 0}, {0, 0, 0}, false},
      {"side", {400, 0, 0}, {0, 0, 0}, false},
      {"front, off centre", {0, 0, 400}, {30, -20, 0}, false},
      {"in perspective, from above", {300, 800, 600}, {0, 0, 0}, true},
      {"in perspective, from the front", {200, 150, 700}, {0, 0, 0}, true},
      {"in perspective, from the side", {700, 150, 200}, {0, 0, 0}, true},
  };
  const POINT3D point{10, 5, -8};
  for (const View& v : views) {
    // In the parallel views the eye is 400 from the target, so an angle of 160 / 400 = 0.4 makes
    // the view 160 units wide, one unit a pixel.
    look(v.eye, v.target, v.perspective, kW / 400.0);
    int32_t axes[2] = {0, 0};
    int n = 0;
    // The two axes that span the working plane, counted from 1 (x, y, z). A plane code not listed
    // leaves n at 0 and the assertion below stops the test.
    switch (GET_VIEW()->plane) {
      case 4: axes[0] = 1, axes[1] = 2, n = 2; break;
      case 5: axes[0] = 1, axes[1] = 3, n = 2; break;
      case 6: axes[0] = 2, axes[1] = 3, n = 2; break;
    }
    ASSERT_EQ(n, 2) << v.what;
    // Has to come before the ends are read, since the loop below relies on the projection made for
    // this view and this point.
    mouse3dDrawAxisLines(0, &point);
    for (int i = 0; i < n; i++) {
      const PROJ3D* p = w->axes[axes[i] - 1]->rep.proj;
      const bool across = std::abs(p[0].x - p[1].x) >= kW - 1;
      const bool down = std::abs(p[0].y - p[1].y) >= kH - 1;
      EXPECT_TRUE(across || down) << v.what << ", axis " << axes[i] << ": from " << p[0].x << ", " << p[0].y
                                  << " to " << p[1].x << ", " << p[1].y;
    }
    // The second drawing takes the lines off again by exclusive-or, so they do not mix with those
    // of the next view.
    mouse3dDrawAxisLines(0, &point);
  }
  // In the front view the x axis lights every pixel of its row.
  look({0, 0, 400}, {0, 0, 0}, false, kW / 400.0);
  // In the front view mode 7 follows the x axis. The point's y of 5 puts that line in pixel row 60
  // - 5 = 55, the row counted below.
  mouse3dDrawAxisLines(7, &point);
  int lit = 0;
  for (int x = 0; x < kW; x++) lit += rasterGetPixel(screen.dc, x, 60 - 5) != 0;
  EXPECT_EQ(lit, kW);
}

// A view of 48 x 26 pixels, one unit a pixel.
struct SmallView : PointerTest {
  // Replaces the fixture's SetUp, so the window is opened once. The angle becomes 48 / 400 = 0.12,
  // which keeps one unit a pixel and puts the origin at pixel (24, 13).
  void SetUp() override { open(48, 26); }
};

// With ticks of 5, the origin's tick has size 5, those at 10 and 20 units have size 3, and those
// at 5 and 15 have size 1. They stand in columns 24, 24 ± 10, 24 ± 20, 24 ± 5 and 24 ± 15.
TEST_F(SmallView, GraduationsOfFiveUnitsAlongTheXAxis) {
  mouse3dFitRuler();  // ticks of 1
  const POINT3D origin{0, 0, 0};
  mouse3dRulerCoarser(7, &origin);  // ticks of 5: long every 50, medium every 10
  ASSERT_EQ(w->tickStep, 5);
  // Wiped after the ruler steps, so the picture holds just what the next call draws.
  rasterFill(screen.dc, 0);
  mouse3dDrawAxes(7, &origin);
  const uint8_t red[3] = {255, 0, 0};
  devShadePen(red, 0);  // the axis line's pen
  // Read back from the window once the pen is set, so the legend holds the colour the pen really
  // has, not the red that was asked for.
  const uint8_t* axis = w->colorRGB;
  // The digits are the tick sizes. The size 5 tick has a half length of 12 and runs from row 13 +
  // 12 = 25 up to row 1, which is left out, so it fills rows 2 to 25.
  const Legend legend{{{devRGB(axis[0], axis[1], axis[2]), 'r'},
                       {drawViewRef(5), '1'},
                       {drawViewRef(7), '3'},
                       {drawViewRef(9), '5'}}};
  // Ticks at every 5 units, each half (size + 1) x 2 pixels long, the last
  // pixel of each line not drawn; '*' where a tick crosses the axis.
  EXPECT_EQ(picture(screen.dc, legend),
            "................................................\n"
            "................................................\n"
            "........................5.......................\n"
            "........................5.......................\n"
            "........................5.......................\n"
            "........................5.......................\n"
            "....3.........3.........5.........3.........3...\n"
            "....3.........3.........5.........3.........3...\n"
            "....3.........3.........5.........3.........3...\n"
            "....3.........3.........5.........3.........3...\n"
            "....3....1....3....1....5....1....3....1....3...\n"
            "....3....1....3....1....5....1....3....1....3...\n"
            "....3....1....3....1....5....1....3....1....3...\n"
            "rrrr*rrrr*rrrr*rrrr*rrrr*rrrr*rrrr*rrrr*rrrr*rrr\n"
            "....3....1....3....1....5....1....3....1....3...\n"
            "....3....1....3....1....5....1....3....1....3...\n"
            "....3....1....3....1....5....1....3....1....3...\n"
            "....3....1....3....1....5....1....3....1....3...\n"
            "....3.........3.........5.........3.........3...\n"
            "....3.........3.........5.........3.........3...\n"
            "....3.........3.........5.........3.........3...\n"
            "....3.........3.........5.........3.........3...\n"
            "........................5.......................\n"
            "........................5.......................\n"
            "........................5.......................\n"
            "........................5.......................\n");
}

TEST_F(DrawTest, EveryDrawingDoneTwiceLeavesTheViewAsItWas) {
  struct View {
    const char* what;
    POINT3D eye;
    bool perspective;
  } views[] = {
      {"front", {0, 0, 400}, false},
      {"top", {0, 400, 0}, false},
      {"side", {400, 0, 0}, false},
      {"in perspective, from above", {300, 800, 600}, true},
  };
  const POINT3D reference{10, 5, -8}, current{-33, 21, 17};
  struct Drawing {
    const char* what;
    std::function<void()> draw;
  };
  std::vector<Drawing> drawings;
  for (int32_t mode : {0, 7, 8}) {
    // Each closure keeps its own copies of the mode and the points. The address passed on is that
    // of the copy, which lives as long as the entry in the list.
    drawings.push_back({"axis lines", [=] { mouse3dDrawAxisLines(mode, &reference); }});
    drawings.push_back({"axes", [=] { mouse3dDrawAxes(mode, &reference); }});
    drawings.push_back({"rubber", [=] { mouse3dDrawRubber(mode, &reference, &current); }});
  }
  drawings.push_back({"cross", [=] { mouse3dDrawCross(&current); }});
  // A varied grey under the drawings: pixel (10, 5) gets 70 + 65 = 135, or 0x878787. A drawing
  // that overwrote pixels instead of combining with them could not bring this back.
  for (int y = 0; y < kH; y++)
    for (int x = 0; x < kW; x++) rasterSetPixel(screen.dc, x, y, uint32_t((x * 7 + y * 13) & 0xFF) * 0x010101u);
  const std::vector<uint32_t> background = rasterSnapshot(screen.dc);
  for (const View& v : views) {
    look(v.eye, {0, 0, 0}, v.perspective, kW / 400.0);
    // The ruler depends on the view's width, so it is fitted again after each change of view.
    mouse3dFitRuler();
    for (size_t i = 0; i < drawings.size(); i++) {
      // Three drawings were added for each mode, so i / 3 is 0, 1 or 2 for modes 0, 7 and 8, and 3
      // for the cross.
      const std::string what = std::string(v.what) + ": " + drawings[i].what + " " + std::to_string(i / 3);
      drawings[i].draw();
      // Without this check a drawing that did nothing would pass the comparison after the second
      // call.
      EXPECT_NE(rasterSnapshot(screen.dc), background) << what << " drew nothing";
      EXPECT_EQ(w->writeMode, DEV_MODE_COPY) << what;
      drawings[i].draw();
      EXPECT_EQ(rasterSnapshot(screen.dc), background) << what << " left pixels";
    }
    // A ruler step finer and back, with the axes shown.
    mouse3dDrawAxes(0, &reference);
    // The closing drawing cancels the opening one only if the two steps return to the ruler they
    // started from and leave its ticks on the raster exactly once.
    mouse3dRulerFiner(0, &reference);
    mouse3dRulerCoarser(0, &reference);
    mouse3dDrawAxes(0, &reference);
    EXPECT_EQ(rasterSnapshot(screen.dc), background) << v.what << ": ruler steps left pixels";
  }
}

}  // namespace
