// Tests of the device drawing layer: pens, colour references, write modes,
// lines, rectangles, circles, the shade ramp and the context stack, on the
// raster test device.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "support/drawview.h"
#include "support/fakeshell.h"
#include "ui/draw/dev.h"

namespace {

// Asks for the device table on each call, so nothing is kept across a case that reopens the view
// on another screen.
const ShellDrawDevice* D() { return drawDev(); }

struct DevTest : ::testing::Test {
  DrawView v{};
  // A view already open is closed first, so a case can call this again with other capabilities
  // after SetUp has opened the default screen. A non-null v.rec marks the open view.
  void open(const RasterCaps& caps = RasterCaps()) {
    if (v.rec) drawViewClose(v);
    v = drawViewOpen(caps, 32, 24);
  }
  void SetUp() override {
    fakeShellInstall();
    open();
  }
  void TearDown() override { drawViewClose(v); }
  // Gives the raw value the raster stores: a colour on the default 24-bit screen, a palette index
  // on an 8-bit one.
  uint32_t px(int x, int y) { return rasterGetPixel(v.dc, x, y); }
};

TEST_F(DevTest, WriteModeBitsChooseLineAndFillOperations) {
  // The four modes fit two separate bits: lines combine when bit 0 is clear, fills invert when bit
  // 2 is set. Mode 2 (binary 010) therefore affects lines alone, and mode 7 (binary 111) fills
  // alone.
  struct Case {
    int mode;
    bool linesXor, fillsInvert;
  } cases[] = {{3, false, false}, {6, true, true}, {2, true, false}, {7, false, true}};
  // The background must not be zero, or bg ^ c would equal c and the two operations could not be
  // told apart.
  const uint32_t bg = 0x102030;
  const uint32_t c = drawViewRef(5);
  for (const Case& k : cases) {
    rasterFill(v.dc, bg);
    devSetColor(5);
    devSetWriteMode(k.mode);
    EXPECT_EQ(v.rec->writeMode, k.mode);
    devLine(0, 0, 10, 0);
    devFillRect(0, 5, 4, 4);
    EXPECT_EQ(px(3, 0), k.linesXor ? (bg ^ c) : c) << "mode " << k.mode;
    EXPECT_EQ(px(1, 6), k.fillsInvert ? (bg ^ c) : c) << "mode " << k.mode;
    EXPECT_EQ(px(10, 0), bg) << "the end point is not drawn";
  }
}

TEST_F(DevTest, XorFeedbackDrawnTwiceLeavesTheViewUnchanged) {
  rasterFill(v.dc, 0x445566);
  const std::vector<uint32_t> before = rasterSnapshot(v.dc);
  devSetColor(9);
  devSetWriteMode(DEV_MODE_XOR);
  // A pixel touched twice within one pass would cancel itself out, so every shape has to draw its
  // corners and joints exactly once. The checks after the first pass are needed because drawing
  // nothing at all would also leave the view unchanged at the end.
  for (int pass = 0; pass < 2; ++pass) {
    devLine(1, 1, 20, 9);
    devFrameRect(2, 2, 5, 4);
    devFillRect(10, 10, 6, 3);
    devCircle(16, 12, 22, 12, 0, 12);
    devMoveTo(3, 20);
    devLineTo(12, 20);
    devLineTo(12, 14);
    if (pass == 0) {
      // The frame's corners and the polyline's joint are drawn once each.
      const uint32_t on = 0x445566u ^ drawViewRef(9);
      for (auto [x, y] : {std::pair{2, 2}, {7, 2}, {7, 6}, {2, 6}, {12, 20}})
        EXPECT_EQ(px(x, y), on) << x << "," << y;
      EXPECT_NE(rasterSnapshot(v.dc), before);
    }
  }
  EXPECT_EQ(rasterSnapshot(v.dc), before);
  // The record keeps the point given to devMoveTo. The devLineTo calls do not update it, although
  // the second segment does start where the first one ended, at 12,20.
  EXPECT_EQ(v.rec->penX, 3);
  EXPECT_EQ(v.rec->penY, 20);
}

TEST_F(DevTest, ColourZeroDrawsWithTheStockBlackPen) {
  rasterFill(v.dc, 0xFFFFFF);
  devSetColor(0);
  // Asserted rather than expected, because back() on an empty list is undefined.
  ASSERT_FALSE(rasterCalls(RC_SELECTPEN).empty());
  EXPECT_EQ(rasterCalls(RC_SELECTPEN).back().object, D()->getStockBlackPen());
  uint8_t entry0[3];
  drawViewColor(0, entry0);
  EXPECT_EQ(std::memcmp(v.rec->colorRGB, entry0, 3), 0);
  EXPECT_EQ(v.rec->colorIndex, 0);
  devLine(0, 0, 4, 0);
  EXPECT_EQ(px(1, 0), 0u);
}

TEST_F(DevTest, PenSlotsAndTheIndicesThatShareThem) {
  // Each pair is an index and its slot. The samples fit three ranges: 0 to 235 move up by 10, 236
  // to 246 stay, 247 to 255 move down by 10, and anything outside 0 to 255 gives -1. So 226 and
  // 236 share slot 236, and 227 and 247 share slot 237.
  const int slots[][2] = {{0, 10},    {225, 235}, {226, 236}, {235, 245}, {236, 236},
                          {246, 246}, {247, 237}, {255, 245}, {-1, -1},   {256, -1}};
  for (const auto& s : slots) EXPECT_EQ(devPenSlot(s[0]), s[1]) << s[0];

  // The slot holds the pen made last.
  devSetPaletteRGB(226, 1, 1, 1);
  devSetPaletteRGB(236, 2, 2, 2);
  devSetColor(226);
  devLine(0, 0, 2, 0);
  EXPECT_EQ(px(0, 0), devRGB(2, 2, 2));
  EXPECT_EQ(v.rec->colorRGB[0], 1) << "the colour table keeps its own entry";
  // 227 + 10 and 247 - 10 are both 237, so selecting 227 picks up the pen made for 247.
  devSetPaletteRGB(247, 3, 3, 3);
  devSetColor(227);
  devLine(0, 1, 2, 1);
  EXPECT_EQ(px(0, 1), devRGB(3, 3, 3));
}

TEST_F(DevTest, AnEmptySlotSelectsNothingAndSaysDrawColor) {
  devSetColor(4);
  devDeletePens();
  rasterClearLog();
  // The order matters: 0 comes before 300, so the index still being 0 after the loop shows that
  // 300 left the record alone.
  for (int index : {4, 0, 300}) {
    fakeShell().log.clear();
    devSetColor(index);
    EXPECT_EQ(fakeShellLog("box|"), std::vector<std::string>{"box|Error|Draw_color|48"})
        << index;
    EXPECT_TRUE(rasterCalls(RC_SELECTPEN).empty()) << index;
  }
  EXPECT_EQ(v.rec->colorIndex, 0) << "an index outside the table changes nothing";
}

TEST_F(DevTest, ReplacingAPenDeletesTheOldOneEvenWhileTheViewHoldsIt) {
  devSetColor(12);
  const int live = rasterLiveObjects();
  // The live count stays level only if the new pen is matched by the deletion of the old one. GDI
  // does not delete a pen that is still selected into a context, so the view has to let go of it
  // first.
  devSetPaletteRGB(12, 7, 8, 9);
  EXPECT_EQ(rasterLiveObjects(), live) << "the old pen was deleted";
  // The view now holds the new pen of the slot and draws in the new colour.
  devLine(0, 0, 3, 0);
  EXPECT_EQ(px(0, 0), devRGB(7, 8, 9));
  uint8_t got[3];
  devGetColorRGB(12, got);
  EXPECT_EQ(got[2], 9);
  // A pen the view does not hold stays unselected there.
  devSetColor(20);
  devSetPaletteRGB(13, 1, 2, 3);
  devLine(0, 1, 3, 1);
  EXPECT_EQ(px(0, 1), drawViewRef(20));
  EXPECT_EQ(rasterLiveObjects(), live);
}

TEST_F(DevTest, CircleIsNChordsClosingOnTheStart) {
  devSetColor(3);
  rasterClearLog();
  // The radius is 15 - 10 = 5 and four chords mean quarter turns, the first towards larger y. The
  // 99 has no effect on the points. Ending exactly on 15,10 matters for exclusive-or drawing: each
  // chord omits its end point, so each vertex is drawn once.
  devCircle(10, 10, 15, 10, 99, 4);
  std::vector<std::string> chords;
  for (const RasterCall& c : rasterCalls(RC_LINETO))
    chords.push_back(std::to_string(c.x1) + "," + std::to_string(c.y1) + ">" +
                     std::to_string(c.x2) + "," + std::to_string(c.y2));
  EXPECT_EQ(chords, (std::vector<std::string>{"15,10>10,15", "10,15>5,10", "5,10>10,5",
                                              "10,5>15,10"}));
  rasterClearLog();
  // A count of zero or less returns before any device call, so the whole log stays empty, not just
  // the lines.
  devCircle(10, 10, 15, 10, 0, 0);
  devCircle(10, 10, 15, 10, 0, -3);
  EXPECT_TRUE(rasterLog().empty());
}

TEST_F(DevTest, ShadeRampFromBaseDownToTheMinimum) {
  v.rec->colorScales.scaleLength = 11;
  const uint8_t minimum[3] = {40, 50, 60};
  std::memcpy(v.rec->colorScales.minRGB, minimum, 3);
  const uint8_t base[3] = {255, 50, 10};
  // Red falls from 255 to 40 in 11 steps of about 19.5. Step 0 is already one step below the base,
  // at 236, and step 10 lands on the minimum.
  const int red[11] = {236, 216, 196, 177, 157, 138, 118, 99, 79, 60, 40};
  devSetColor(5);
  // The twelfth pass, k = 11, wraps round to step 0 and gives 236 again.
  for (int k = 0; k < 12; ++k) {
    devShadePen(base, k);
    EXPECT_EQ(v.rec->colorIndex, 0);
    EXPECT_EQ(v.rec->colorRGB[0], red[k % 11]) << k;
    EXPECT_EQ(v.rec->colorRGB[1], 50) << "equal to the minimum: flat";
    EXPECT_EQ(v.rec->colorRGB[2], 10) << "darker than the minimum: the base";
    devLine(0, 0, 2, 0);
    EXPECT_EQ(px(0, 0), devRGB(red[k % 11], 50, 10)) << k;
  }
  // The ramp is made once per base colour.
  const int live = rasterLiveObjects();
  devShadePen(base, 3);
  EXPECT_EQ(rasterLiveObjects(), live);
  // Every component is below its minimum, so all steps keep the base colour. The ramp still holds
  // as many pens as before, which is why the count does not change.
  const uint8_t dark[3] = {5, 6, 7};
  devShadePen(dark, 4);
  EXPECT_EQ(rasterLiveObjects(), live) << "the old ramp's pens are deleted";
  EXPECT_EQ(std::memcmp(v.rec->colorRGB, dark, 3), 0);
  devDeletePens();
  EXPECT_EQ(rasterLiveObjects(), 0) << "shutdown deletes the ramp's pens too";
}

TEST_F(DevTest, ContextStackHoldsEightAndRefusesTheNinth) {
  DevDC view = v.rec->drawDC;
  std::vector<DevDC> mem;
  for (int i = 0; i < DEV_DC_STACK; ++i) {
    mem.push_back(D()->createCompatibleDC(view));
    EXPECT_TRUE(devPushDC(mem.back())) << i;
  }
  DevDC extra = D()->createCompatibleDC(view);
  // A refused push changes neither the depth nor the current context, so the pops below still
  // match the eight pushes.
  EXPECT_FALSE(devPushDC(extra));
  EXPECT_EQ(v.rec->dcDepth, DEV_DC_STACK);
  EXPECT_EQ(v.rec->drawDC, mem.back());
  // A pop returns the context that was current and puts back the one beneath it. At the bottom it
  // returns null and the view's own context stays.
  for (int i = DEV_DC_STACK - 1; i >= 0; --i) EXPECT_EQ(devPopDC(), mem[size_t(i)]);
  EXPECT_EQ(v.rec->drawDC, view);
  EXPECT_EQ(devPopDC(), nullptr);
  EXPECT_EQ(v.rec->drawDC, view);
  EXPECT_EQ(v.rec->dcDepth, 0);
}

TEST_F(DevTest, ColourReferencesOnPaletteAndTrueColourScreens) {
  EXPECT_EQ(devColorRef(250, 5, 5), devRGB(250, 5, 5));
  EXPECT_EQ(devCaps.bitsPixel, 24);
  // The palette figures read -1 on a screen that has no palette.
  EXPECT_EQ(devCaps.sizePalette, -1);
  EXPECT_EQ(devCaps.numReserved, -1);
  EXPECT_EQ(devCaps.colorRes, -1);

  RasterCaps caps;
  caps.bitsPixel = 8;
  caps.palette = true;
  open(caps);
  EXPECT_EQ(devCaps.bitsPixel, 8);
  EXPECT_EQ(devCaps.sizePalette, 256);
  EXPECT_EQ(devCaps.horzRes, 1024);
  // The nearest entry of the program palette, as a palette index: pure red
  // is entry 0xE0 of the device's starting palette.
  EXPECT_EQ(devColorRef(250, 5, 5), devPaletteIndex(0xE0));
  devSetColor(6);
  devLine(0, 0, 2, 0);
  uint8_t c[3];
  drawViewColor(6, c);
  // Pixels on this screen are palette indices, so the colour is first mapped to its nearest entry
  // in the program palette.
  const uint32_t entry = D()->getNearestPaletteIndex(hPalOrlun, devRGB(c[0], c[1], c[2]));
  EXPECT_EQ(px(0, 0), entry);
  // Without a program palette the plain colour is used.
  void* pal = hPalOrlun;
  hPalOrlun = nullptr;
  EXPECT_EQ(devColorRef(250, 5, 5), devRGB(250, 5, 5));
  hPalOrlun = pal;
}

TEST_F(DevTest, RealizingThePaletteReportsFailure) {
  devRealizePalette();
  EXPECT_TRUE(fakeShellLog("box|").empty());
  rasterFailRealize(true);
  devRealizePalette();
  EXPECT_EQ(fakeShellLog("box|"), std::vector<std::string>{"box|Error|UpdatePalette|0"});
  // The screen's context is released on the failing path as well.
  EXPECT_EQ(rasterDCsHeld(), 0);
}

TEST_F(DevTest, WindowCallsUseThatWindowsPenAndGiveItsContextBack) {
  DevWindow other = rasterCreateWindow(8, 8);
  DevDC odc = rasterWindowDC(other);
  rasterFill(odc, 0x0000FF);
  // The pen stays with the window between calls, although each call below gets and releases the
  // context for itself. The fills take their colour from it too.
  devSelectPen(other, 7);
  devFillRectWin(other, 0, 0, 3, 3, DEV_MODE_COPY);
  devFillRectWin(other, 4, 0, 3, 3, DEV_MODE_XOR);
  // The end point 8 is not drawn, so column 7, the window's last, is the last one painted.
  devLineWin(other, 0, 5, 8, 5);
  EXPECT_EQ(rasterGetPixel(odc, 1, 1), drawViewRef(7));
  EXPECT_EQ(rasterGetPixel(odc, 5, 1), 0x0000FFu ^ drawViewRef(7));
  EXPECT_EQ(rasterGetPixel(odc, 7, 5), drawViewRef(7));
  EXPECT_EQ(rasterDCsHeld(), 0);
  EXPECT_EQ(rasterCountOther(v.dc, 0), 0) << "the view is untouched";
}

TEST_F(DevTest, ClearViewFillsTheWholeView) {
  devSetWriteMode(DEV_MODE_XOR);  // fills invert, but over a known view
  // Zero exclusive-or a colour is that colour, so the inverting fill still leaves plain colour 2.
  rasterFill(v.dc, 0);
  devClearView(2);
  EXPECT_EQ(rasterCountOther(v.dc, drawViewRef(2)), 0);
  EXPECT_EQ(v.rec->colorIndex, 2);
}

TEST_F(DevTest, NothingHappensWithoutAWindow) {
  // With no current window the drawing calls return without touching the device, a push is refused
  // and a pop gives null. The pointer is put back at the end, before TearDown closes the view.
  gWindow = nullptr;
  rasterClearLog();
  devSetColor(3);
  devLine(0, 0, 5, 5);
  devFillRect(0, 0, 5, 5);
  devDrawText(0, 0, "x");
  devSetWriteMode(6);
  const uint8_t rgb[3] = {1, 2, 3};
  devShadePen(rgb, 1);
  EXPECT_FALSE(devPushDC(v.dc));
  EXPECT_EQ(devPopDC(), nullptr);
  EXPECT_TRUE(rasterCalls(RC_LINETO).empty());
  EXPECT_TRUE(rasterCalls(RC_PATBLT).empty());
  gWindow = v.rec;
}

}  // namespace
