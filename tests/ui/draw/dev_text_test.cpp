// Tests of the device drawing layer's text: plain, exclusive-or, wrapped and
// centred, on the raster test device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "support/drawview.h"
#include "support/fakeshell.h"
#include "ui/draw/dev.h"

namespace {

struct DevTextTest : ::testing::Test {
  DrawView v{};
  void open(const RasterCaps& caps) {
    if (v.rec) drawViewClose(v);
    v = drawViewOpen(caps, 40, 30);
  }
  void SetUp() override { open(RasterCaps()); }
  void TearDown() override { drawViewClose(v); }
};

// The pixels of one 'T' cell at (x, y): its top bar is glyph row 0, that is
// cell row 2, columns 0 to 4; the stem is column 2.
bool tGlyph(int col, int row) { return (row == 2 && col < 5) || (col == 2 && row >= 2 && row < 9); }

TEST_F(DevTextTest, CopyModeWritesGlyphsInTheCurrentColour) {
  rasterFill(v.dc, 0x111111);
  devSetColor(8);
  devDrawText(3, 4, "T");
  for (int row = 0; row < RASTER_CELL_H; ++row)
    for (int col = 0; col < RASTER_CELL_W; ++col)
      EXPECT_EQ(rasterGetPixel(v.dc, 3 + col, 4 + row),
                tGlyph(col, row) ? drawViewRef(8) : 0x111111u)
          << col << "," << row;
}

TEST_F(DevTextTest, XorTextInvertsGlyphsAndIsErasedByTheSecondCall) {
  for (bool palette : {false, true}) {
    RasterCaps caps;
    caps.bitsPixel = palette ? 8 : 24;
    caps.palette = palette;
    open(caps);
    const uint32_t bg = palette ? 0x5Au : 0x406080u;
    rasterFill(v.dc, bg);
    const std::vector<uint32_t> before = rasterSnapshot(v.dc);
    const int live = rasterLiveObjects();
    devSetColor(8);
    devSetWriteMode(DEV_MODE_XOR);
    devDrawText(5, 6, "T");
    const uint32_t glyph = rasterGetPixel(v.dc, 5 + 2, 6 + 5);
    EXPECT_NE(glyph, bg) << "palette " << palette;
    // Around the glyphs the background colour (red 1) is XORed in: on a true
    // colour screen the box shifts by one step of red; on the palette screen
    // red 1 is entry 0 and the box stays as it was.
    EXPECT_EQ(rasterGetPixel(v.dc, 5, 6), palette ? bg : (bg ^ 0x000001u));
    EXPECT_EQ(rasterGetPixel(v.dc, 5 + RASTER_CELL_W, 6), bg) << "outside the box";
    devDrawText(5, 6, "T");
    EXPECT_EQ(rasterSnapshot(v.dc), before) << "palette " << palette;
    EXPECT_EQ(rasterLiveObjects(), live) << "the work context and bitmap were freed";
  }
}

TEST_F(DevTextTest, XorGlyphsTakeTheTextColour) {
  rasterFill(v.dc, 0);
  devSetColor(8);
  devSetWriteMode(DEV_MODE_XOR);
  devDrawText(0, 0, "T");
  for (int row = 0; row < RASTER_CELL_H; ++row)
    for (int col = 0; col < RASTER_CELL_W; ++col)
      EXPECT_EQ(rasterGetPixel(v.dc, col, row), tGlyph(col, row) ? drawViewRef(8) : 1u)
          << col << "," << row;
}

TEST_F(DevTextTest, EmptyTextDrawsNothing) {
  for (int mode : {DEV_MODE_COPY, DEV_MODE_XOR}) {
    devSetWriteMode(mode);
    rasterClearLog();
    devDrawText(1, 1, "");
    devDrawTextWin(nullptr, 1, 1, nullptr, mode);
    EXPECT_TRUE(rasterCalls(RC_TEXTOUT).empty());
    EXPECT_TRUE(rasterCalls(RC_BITBLT).empty());
  }
  EXPECT_EQ(rasterCountOther(v.dc, 0), 0);
}

TEST_F(DevTextTest, WrappedTextIsMeasuredThenDrawnInItsBox) {
  const char* text = "one two three";  // 13 cells
  devDrawTextBox(nullptr, 2, 3, 8 * RASTER_CELL_W, text);
  std::vector<RasterCall> calls = rasterCalls(RC_DRAWTEXT);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].rop, unsigned(DEV_DT_CALCRECT | DEV_DT_WORDBREAK | DEV_DT_NOPREFIX));
  EXPECT_EQ(calls[1].rop, unsigned(DEV_DT_WORDBREAK | DEV_DT_NOPREFIX));
  EXPECT_EQ(calls[1].x1, 2);
  EXPECT_EQ(calls[1].y1, 3);
  EXPECT_EQ(calls[1].y2, 2 * RASTER_CELL_H);  // "one two" and "three"

  // Centred: moved down by half the spare height, truncated.
  for (int height : {40, 41}) {
    rasterClearLog();
    devDrawTextCentred(nullptr, 0, 1, 8 * RASTER_CELL_W, height, text);
    calls = rasterCalls(RC_DRAWTEXT);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].rop & DEV_DT_CENTER);
    EXPECT_EQ(calls[1].y1, 1 + (height - 2 * RASTER_CELL_H) / 2) << height;
  }
}

TEST_F(DevTextTest, TextInAnotherWindowUsesItsContext) {
  DevWindow other = rasterCreateWindow(20, 12);
  DevDC odc = rasterWindowDC(other);
  devSetTextColorWin(other, 0, 0, 255);
  devDrawTextWin(other, 0, 0, "T", DEV_MODE_COPY);
  EXPECT_EQ(rasterGetPixel(odc, 2, 5), devRGB(0, 0, 255));
  EXPECT_EQ(rasterDCsHeld(), 0);
  EXPECT_EQ(rasterCountOther(v.dc, 0), 0);
}

TEST_F(DevTextTest, TextIsMeasuredInTheViewFontAndScaledForTheFontKind) {
  // The raster font's cells are 6 x 11; kinds 4, 5, 6, 8, 16 and 65 take
  // 1.3 times, truncated.
  EXPECT_EQ(devMeasureText("abc", 0), 18);
  EXPECT_EQ(devMeasureText("abc", 16), 23);
  EXPECT_EQ(devMeasureText("", 0), 0);
  EXPECT_EQ(devMeasureText(nullptr, 0), 0);
  EXPECT_EQ(devMeasureHText(0), 11);
  EXPECT_EQ(devMeasureHText(4), 14);
  // Without a view there is nothing to measure in.
  WindowRec* w = gWindow;
  gWindow = nullptr;
  EXPECT_EQ(devMeasureText("abc", 0), 10);
  EXPECT_EQ(devMeasureHText(0), 0);
  gWindow = w;
}

}  // namespace
