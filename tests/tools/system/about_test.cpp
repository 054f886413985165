// The about box in the tool harness: called, it shows the presentation
// picture 40 pixels above the view's centre with the version at (260, 130)
// from its corner; a click shows the credits at the centre; a second click
// ends it and the view is redrawn. With "orlupgrade" (a picture the program
// does not have) the view stays cleared.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/eventmgr.h"
#include "core/windmgr.h"
#include "support/rasterdev.h"
#include "support/toolharness.h"
#include "ui/draw/bmap.h"

namespace {

constexpr int kW = 500, kH = 320;  // room for the 400 x 240 pictures

ToolHarnessOptions bigView() {
  ToolHarnessOptions o;
  o.viewWidth = kW;
  o.viewHeight = kH;
  return o;
}

class About : public ::testing::Test {
 protected:
  void SetUp() override { reference = rasterCreateWindow(kW, kH); }
  void TearDown() override {
    h.close();
    EXPECT_EQ(h.leakedBlocks(), 0) << "kernel blocks left alive";
  }

  DevDC view() const { return static_cast<DevDC>(h.window()->drawDC); }

  // The picture as it should show: at (x, y) of a black window.
  void expect(const char* name, int x, int y) {
    rasterFill(rasterWindowDC(reference), 0);
    Bmap b{};
    ASSERT_TRUE(devLoadBmap(name, &b));
    devStretchBmap(reference, x, y, b.width, b.height, &b, DEV_BMAP_COPY);
    devFreeBmap(&b);
  }
  // Pixels of the view that differ from the expected ones, outside skip.
  int differences(const DevRect& skip = DevRect{0, 0, 0, 0}) const {
    DevDC ref = rasterWindowDC(reference);
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const bool skipped = x >= skip.left && x < skip.right && y >= skip.top && y < skip.bottom;
        if (!skipped && rasterGetRGB(view(), x, y) != rasterGetRGB(ref, x, y)) ++n;
      }
    return n;
  }
  int whiteIn(const DevRect& r) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += rasterGetRGB(view(), x, y) == devRGB(255, 255, 255);
    return n;
  }

  ToolHarness h{bigView()};
  DevWindow reference = nullptr;
};

TEST_F(About, PresentationThenCreditsThenTheEnd) {
  h.call("about");
  EXPECT_EQ(h.contexts(), 2);
  const int x = (kW - 400) / 2, y = (kH - 240 - 40) / 2;
  expect("present.icn", x, y);
  const DevRect version{x + 260, y + 130, x + 260 + 3 * RASTER_CELL_W, y + 130 + RASTER_CELL_H};
  EXPECT_EQ(differences(version), 0) << "the picture on a cleared view";
  EXPECT_GT(whiteIn(version), 10) << "\"3.0\" in white";

  // Words and other messages change nothing.
  const std::vector<uint32_t> shown = h.pixels();
  h.say("plus");
  h.post(EVT_KEYD, 'a');
  EXPECT_EQ(h.pixelsChanged(shown, h.pixels()), 0);

  h.post(EVT_LBTN);
  expect("staff.icn", (kW - 400) / 2, (kH - 240) / 2);
  EXPECT_EQ(differences(), 0) << "the credits, centred";
  EXPECT_TRUE(h.results.empty()) << "still running";

  const std::vector<uint32_t> credits = h.pixels();
  h.post(EVT_LBTN);
  ASSERT_EQ(h.results.size(), 1u);
  EXPECT_EQ(h.results.back().tool, "about");
  EXPECT_EQ(h.contexts(), 1);
  EXPECT_GT(h.pixelsChanged(credits, h.pixels()), 20000) << "the view redrawn";
}

TEST_F(About, TheUpgradePictureIsMissingSoTheViewStaysCleared) {
  h.call("about -orlupgrade");
  EXPECT_EQ(rasterCountOther(view(), 0), 0);
  // A click still shows the credits; a new call starts over.
  h.post(EVT_LBTN);
  h.post(EVT_LBTN);
  h.call("about");
  h.post(EVT_LBTN);
  expect("staff.icn", (kW - 400) / 2, (kH - 240) / 2);
  EXPECT_EQ(differences(), 0);
  EXPECT_EQ(h.results.size(), 1u);
}

}  // namespace
