// The about box on the raster test device, fed its messages one by one as
// the context manager would: 'OPEN' shows the presentation picture centred
// with the version, a click the credits, a second click ends the tool and
// asks for a redraw; with "orlupgrade" the view stays cleared.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "support/drawview.h"
#include "support/fakeshell.h"
#include "tools/tools.h"
#include "ui/draw/bmap.h"
#include "ui/draw/dev.h"

namespace {

constexpr int kW = 500, kH = 320;  // the view
constexpr DevColorRef kWhite = devRGB(255, 255, 255);

struct About : ::testing::Test {
  DrawView v{};
  ToolContext context{};
  DevWindow reference = nullptr;  // where the expected pictures are drawn

  void SetUp() override {
    fakeShellInstall();
    v = drawViewOpen(RasterCaps(), kW, kH);
    devSetPaletteRGB(0, 0, 0, 0);
    devSetPaletteRGB(15, 255, 255, 255);
    rasterFill(v.dc, devRGB(90, 90, 90));  // whatever the view showed before
    reference = rasterCreateWindow(kW, kH);
    context.toolId = 7;
    gTargetContext = &context;
  }
  void TearDown() override {
    gTargetContext = nullptr;
    dropQueue();
    drawViewClose(v);
  }

  int send(FourCC message, const char* options = "") {
    std::vector<char> block(sizeof(ToolMessage) + std::strlen(options) + 1);
    std::memcpy(block.data() + sizeof(ToolMessage), options, std::strlen(options) + 1);
    void* state = nullptr;
    return toolAbout(message, &state, reinterpret_cast<intptr_t>(block.data()));
  }
  // The queued messages, by code.
  std::vector<FourCC> queued() {
    std::vector<FourCC> out;
    evtFindEvent(
        [](const EventRec* e, void* data) {
          static_cast<std::vector<FourCC>*>(data)->push_back(e->message);
          return false;
        },
        &out);
    return out;
  }
  void dropQueue() {
    evtFindEvent(
        [](const EventRec* e, void*) {
          if (e->message == EVM_PCXT) FreeSafe(reinterpret_cast<void*>(e->param2));
          return false;
        },
        nullptr);
    evtFlushQueue();
  }
  // The picture as it should show: drawn at (x, y) on a black window.
  void expect(const char* name, int x, int y) {
    DevDC dc = rasterWindowDC(reference);
    rasterFill(dc, 0);
    Bmap b{};
    ASSERT_TRUE(devLoadBmap(name, &b));
    devStretchBmap(reference, x, y, b.width, b.height, &b, DEV_BMAP_COPY);
    devFreeBmap(&b);
  }
  // Pixels of the view that differ from the expected ones, outside box.
  int differences(const DevRect& box = DevRect{0, 0, 0, 0}) {
    DevDC dc = rasterWindowDC(reference);
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const bool inBox = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
        if (!inBox && rasterGetRGB(v.dc, x, y) != rasterGetRGB(dc, x, y)) ++n;
      }
    return n;
  }
  int whiteIn(const DevRect& box) {
    int n = 0;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x) n += rasterGetRGB(v.dc, x, y) == kWhite;
    return n;
  }
};

TEST_F(About, PresentationThenCreditsThenTheEnd) {
  // 'OPEN': the presentation picture 40 pixels above the centre, the
  // version at (260, 130) from its corner, black around.
  EXPECT_EQ(send(EVM_OPEN), 0);
  const int x = (kW - 400) / 2, y = (kH - 240 - 40) / 2;
  expect("present.icn", x, y);
  const DevRect version{x + 260, y + 130, x + 260 + 3 * RASTER_CELL_W, y + 130 + RASTER_CELL_H};
  EXPECT_EQ(differences(version), 0);
  EXPECT_GT(whiteIn(version), 10) << "\"3.0\" in white";
  EXPECT_TRUE(queued().empty());

  // Other messages change nothing.
  const std::vector<uint32_t> shown = rasterSnapshot(v.dc);
  EXPECT_EQ(send(gkFourCC("KEYD")), 0);
  EXPECT_EQ(send(EVM_MESG), 0);
  EXPECT_EQ(rasterSnapshot(v.dc), shown);

  // A click: the credits, centred.
  EXPECT_EQ(send(EVT_LBTN), 0);
  expect("staff.icn", (kW - 400) / 2, (kH - 240) / 2);
  EXPECT_EQ(differences(), 0);
  EXPECT_TRUE(queued().empty()) << "still running";

  // A second click: the tool returns and the window is to be redrawn.
  EXPECT_EQ(send(EVT_LBTN), 0);
  EXPECT_EQ(queued(), (std::vector<FourCC>{EVM_PCXT, EVM_UPDT}));
}

TEST_F(About, TheUpgradePictureIsMissingSoTheViewStaysCleared) {
  EXPECT_EQ(send(EVM_OPEN, " -orlupgrade"), 0);
  EXPECT_EQ(rasterCountOther(v.dc, 0), 0);
  // A new 'OPEN' starts over: the first click shows the credits again.
  EXPECT_EQ(send(EVT_LBTN), 0);
  EXPECT_EQ(send(EVM_OPEN), 0);
  EXPECT_EQ(send(EVT_LBTN), 0);
  EXPECT_TRUE(queued().empty());
  expect("staff.icn", (kW - 400) / 2, (kH - 240) / 2);
  EXPECT_EQ(differences(), 0);
}

}  // namespace
