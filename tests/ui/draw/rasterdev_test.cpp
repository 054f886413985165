// Tests of the raster test device itself: the GDI rules other tests rely on.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/rasterdev.h"

namespace {

const ShellDrawDevice* D() { return drawDev(); }

struct RasterTest : ::testing::Test {
  DevWindow win = nullptr;
  DevDC dc = nullptr;
  void open(int bits, int w = 16, int h = 12) {
    RasterCaps caps;
    caps.bitsPixel = bits;
    caps.palette = bits == 8;
    rasterInstall(caps);
    win = rasterCreateWindow(w, h);
    dc = rasterWindowDC(win);
    D()->selectPen(dc, D()->createPen(devRGB(255, 255, 255)));
    rasterClearLog();
  }
  void SetUp() override { open(24); }
  std::string ascii(int w, int h) { return rasterAscii(dc, DevRect{0, 0, w, h}, 0); }
  void line(int x1, int y1, int x2, int y2) {
    D()->moveTo(dc, x1, y1);
    D()->lineTo(dc, x2, y2);
  }
};

// Each case is one line on a clear surface and the exact pixels it lights.
struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
  const char* pixels;  // 6 x 4, '#' lit
};

TEST_F(RasterTest, LinesLightBresenhamPixelsWithoutTheEndPoint) {
  const LineCase cases[] = {
      {"horizontal", 0, 0, 5, 0, "#####.\n......\n......\n......\n"},
      {"leftwards", 5, 1, 0, 1, "......\n.#####\n......\n......\n"},
      {"vertical", 2, 0, 2, 3, "..#...\n..#...\n..#...\n......\n"},
      {"diagonal", 0, 0, 3, 3, "#.....\n.#....\n..#...\n......\n"},
      // The exact line passes midway at x = 2; the smaller y is lit.
      {"tie", 0, 0, 4, 1, "###...\n...#..\n......\n......\n"},
      {"tie reversed", 4, 1, 0, 0, ".##...\n...##.\n......\n......\n"},
      {"steep", 0, 0, 1, 3, "#.....\n#.....\n.#....\n......\n"},
      {"single step", 3, 2, 4, 2, "......\n......\n...#..\n......\n"},
      {"zero length", 3, 2, 3, 2, "......\n......\n......\n......\n"},
      {"clipped at the edges", -3, 1, 9, 1, "......\n######\n......\n......\n"},
  };
  for (const LineCase& c : cases) {
    rasterFill(dc, 0);
    line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(ascii(6, 4), c.pixels) << c.name;
  }
}

TEST_F(RasterTest, LineAndItsReverseShareEveryPixelButTheEnds) {
  const int ends[][4] = {{0, 0, 9, 4}, {1, 7, 8, 0}, {2, 1, 5, 10}, {0, 0, 10, 5},
                         {9, 3, 1, 8}, {4, 10, 6, 0}};
  for (const auto& e : ends) {
    rasterFill(dc, 0);
    line(e[0], e[1], e[2], e[3]);
    rasterSetPixel(dc, e[2], e[3], 1);  // the end GDI leaves out
    const std::vector<uint32_t> forward = rasterSnapshot(dc);
    rasterFill(dc, 0);
    line(e[2], e[3], e[0], e[1]);
    rasterSetPixel(dc, e[0], e[1], 1);
    std::vector<uint32_t> back = rasterSnapshot(dc);
    for (size_t i = 0; i < back.size(); ++i) {
      EXPECT_EQ(forward[i] != 0, back[i] != 0) << "pixel " << i << " of line " << e[0]
                                               << "," << e[1] << " " << e[2] << "," << e[3];
    }
    // A clip region far away sends the line down the clipping path, which
    // must light the same pixels.
    rasterFill(dc, 0);
    D()->excludeClipRect(dc, 15, 11, 16, 12);
    line(e[0], e[1], e[2], e[3]);
    D()->resetClip(dc);
    rasterSetPixel(dc, e[2], e[3], 1);
    back = rasterSnapshot(dc);
    for (size_t i = 0; i < back.size(); ++i)
      EXPECT_EQ(forward[i] != 0, back[i] != 0) << "clipped path, pixel " << i;
  }
}

TEST_F(RasterTest, XorTwiceRestoresAndJoinedSegmentsShareTheirPixelOnce) {
  for (int bits : {24, 8}) {
    open(bits);
    rasterFill(dc, bits == 8 ? 0x35 : 0x203040);
    const std::vector<uint32_t> before = rasterSnapshot(dc);
    DevPen pen = D()->createPen(bits == 8 ? devPaletteIndex(0x0F) : devRGB(0x11, 0x22, 0x44));
    D()->selectPen(dc, pen);
    D()->setROP2(dc, DEV_R2_XORPEN);
    // A closed square as one polyline: each corner must be drawn once.
    for (int pass = 0; pass < 2; ++pass) {
      D()->moveTo(dc, 2, 2);
      D()->lineTo(dc, 8, 2);
      D()->lineTo(dc, 8, 7);
      D()->lineTo(dc, 2, 7);
      D()->lineTo(dc, 2, 2);
      if (pass == 0) {
        const uint32_t drawn = bits == 8 ? (0x35u ^ 0x0Fu) : (0x203040u ^ 0x442211u);
        for (auto [x, y] : {std::pair{2, 2}, {8, 2}, {8, 7}, {2, 7}, {5, 2}, {8, 4}})
          EXPECT_EQ(rasterGetPixel(dc, x, y), drawn) << bits << " bits at " << x << "," << y;
        EXPECT_EQ(rasterGetPixel(dc, 5, 5), before[5 * 16 + 5]);
      }
    }
    EXPECT_EQ(rasterSnapshot(dc), before) << bits << " bits";
  }
}

TEST_F(RasterTest, ColourReferencesByDepth) {
  // 24 bits: RGB as it stands; a palette index takes the context's palette.
  D()->selectPen(dc, D()->createPen(devRGB(1, 2, 3)));
  line(0, 0, 1, 0);
  EXPECT_EQ(rasterGetPixel(dc, 0, 0), devRGB(1, 2, 3));
  const uint8_t pal[2][3] = {{9, 9, 9}, {200, 100, 50}};
  D()->selectPalette(dc, rasterCreatePalette(pal, 2), false);
  D()->selectPen(dc, D()->createPen(devPaletteIndex(1)));
  line(0, 1, 1, 1);
  EXPECT_EQ(rasterGetPixel(dc, 0, 1), devRGB(200, 100, 50));

  // 8 bits: a palette index is the entry; RGB takes the nearest entry of the
  // system palette (the 3-3-2 cube: pure red is entry 0xE0).
  open(8);
  D()->selectPen(dc, D()->createPen(devPaletteIndex(77)));
  line(0, 0, 1, 0);
  D()->selectPen(dc, D()->createPen(devRGB(250, 5, 5)));
  line(0, 1, 1, 1);
  EXPECT_EQ(rasterGetPixel(dc, 0, 0), 77u);
  EXPECT_EQ(rasterGetPixel(dc, 0, 1), 0xE0u);
  EXPECT_EQ(rasterGetRGB(dc, 0, 1), devRGB(255, 0, 0));

  // Realising a palette on a palette device changes what indices show.
  uint8_t grey[256][3];
  for (int i = 0; i < 256; ++i) grey[i][0] = grey[i][1] = grey[i][2] = uint8_t(i);
  D()->selectPalette(dc, rasterCreatePalette(grey, 256), false);
  EXPECT_EQ(D()->realizePalette(dc), 256);
  EXPECT_EQ(rasterGetRGB(dc, 0, 0), devRGB(77, 77, 77));
  rasterFailRealize(true);
  EXPECT_EQ(D()->realizePalette(dc), DEV_GDI_ERROR);
}

TEST_F(RasterTest, FillsFramesAndClipping) {
  D()->patBlt(dc, 1, 1, 3, 2, devRGB(0, 0, 9), DEV_PATCOPY);
  // As in GDI, negative sizes keep (5, 3): columns 3 to 5, rows 2 and 3.
  D()->patBlt(dc, 5, 3, -3, -2, devRGB(0, 0, 6), DEV_PATINVERT);
  EXPECT_EQ(rasterGetPixel(dc, 2, 1), 0x090000u);
  EXPECT_EQ(rasterGetPixel(dc, 3, 2), 0x0F0000u);   // 9 ^ 6
  EXPECT_EQ(rasterGetPixel(dc, 5, 3), 0x060000u);
  EXPECT_EQ(rasterGetPixel(dc, 2, 3), 0u);
  EXPECT_EQ(rasterGetPixel(dc, 6, 3), 0u);
  EXPECT_EQ(rasterCountOther(dc, 0), 3 * 2 + 3 * 2 - 1);  // one pixel in both

  rasterFill(dc, 0);
  const DevRect r{1, 1, 6, 5};
  D()->frameRect(dc, &r, devRGB(255, 255, 255));
  EXPECT_EQ(ascii(7, 6), ".......\n.#####.\n.#...#.\n.#...#.\n.#####.\n.......\n");

  rasterFill(dc, 0);
  D()->excludeClipRect(dc, 2, 0, 4, 2);
  D()->patBlt(dc, 0, 0, 6, 3, devRGB(9, 9, 9), DEV_PATCOPY);
  EXPECT_EQ(ascii(6, 3), "##..##\n##..##\n######\n");
  D()->resetClip(dc);
  line(0, 0, 6, 0);
  EXPECT_EQ(ascii(6, 1), "######\n");
}

TEST_F(RasterTest, TextUsesTheFixedCell) {
  int w = 0, h = 0;
  ASSERT_TRUE(D()->getTextExtent(dc, "Ab\xC3\xA9", 4, &w, &h));  // "Abé": three cells
  EXPECT_EQ(w, 3 * RASTER_CELL_W);
  EXPECT_EQ(h, RASTER_CELL_H);

  D()->setTextColor(dc, devRGB(255, 255, 255));
  D()->setBkMode(dc, DEV_TRANSPARENT);
  D()->textOut(dc, 1, 0, "|", 1);
  // '|' is the middle column, rows 2 to 8 of the cell.
  EXPECT_EQ(ascii(6, RASTER_CELL_H),
            "......\n......\n...#..\n...#..\n...#..\n...#..\n...#..\n...#..\n...#..\n"
            "......\n......\n");
  D()->setBkMode(dc, DEV_OPAQUE);
  D()->setBkColor(dc, devRGB(0, 0, 1));
  D()->textOut(dc, 6, 0, " ", 1);
  EXPECT_EQ(rasterCountOther(dc, 0), 7 + RASTER_CELL_W * RASTER_CELL_H);
  EXPECT_EQ(rasterGetPixel(dc, 6, 0), 0x010000u);
}

TEST_F(RasterTest, DrawTextBreaksWordsCentresAndMeasures) {
  open(24, 80, 40);
  const char* text = "aa bb cc";
  DevRect r{0, 0, 30, 0};  // five cells wide
  EXPECT_EQ(D()->drawText(dc, text, 8, &r, DEV_DT_CALCRECT | DEV_DT_WORDBREAK),
            2 * RASTER_CELL_H);
  EXPECT_EQ(r.right, 5 * RASTER_CELL_W);  // "aa bb"
  EXPECT_EQ(r.bottom, 2 * RASTER_CELL_H);
  EXPECT_EQ(rasterCountOther(dc, 0), 0);  // measuring draws nothing

  DevRect one{0, 0, 30, 0};
  EXPECT_EQ(D()->drawText(dc, "a&b\nc", 5, &one, DEV_DT_CALCRECT), 2 * RASTER_CELL_H);
  EXPECT_EQ(one.right, 2 * RASTER_CELL_W);  // "ab": the prefix sign is not shown

  D()->setTextColor(dc, devRGB(255, 255, 255));
  D()->setBkMode(dc, DEV_TRANSPARENT);
  DevRect box{10, 5, 40, 5 + 2 * RASTER_CELL_H};
  D()->drawText(dc, text, 8, &box, DEV_DT_WORDBREAK | DEV_DT_CENTER | DEV_DT_NOPREFIX);
  // Line 2 "cc" is 12 wide in 30: it starts at 10 + 9. Its 'c' has pixels
  // in its first column.
  const int y2 = 5 + RASTER_CELL_H;
  bool any = false;
  for (int y = y2; y < y2 + RASTER_CELL_H; ++y) {
    EXPECT_EQ(rasterGetPixel(dc, 18, y), 0u);
    any = any || rasterGetPixel(dc, 19, y) != 0;
  }
  EXPECT_TRUE(any);
  // Nothing outside the rectangle.
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 80; ++x) {
      if (x < 10 || x >= 40 || y < 5 || y >= 5 + 2 * RASTER_CELL_H) {
        ASSERT_EQ(rasterGetPixel(dc, x, y), 0u) << x << "," << y;
      }
    }
  }
}

TEST_F(RasterTest, BlitsMapMonochromeAsGdiDoes) {
  // A 16-pixel mono row: set bits are white.
  const uint8_t bits[2] = {0xF0, 0x0F};
  DevBitmap mono = D()->createMonoBitmap(16, 1, bits);
  DevDC mem = D()->createCompatibleDC(dc);
  ASSERT_NE(D()->selectBitmap(mem, mono), nullptr);
  D()->setTextColor(dc, devRGB(10, 0, 0));
  D()->setBkColor(dc, devRGB(0, 20, 0));
  D()->bitBlt(dc, 0, 0, 16, 1, mem, 0, 0, DEV_SRCCOPY);
  EXPECT_EQ(rasterGetPixel(dc, 0, 0), devRGB(0, 20, 0));  // 1 bit: background
  EXPECT_EQ(rasterGetPixel(dc, 4, 0), devRGB(10, 0, 0));  // 0 bit: text colour
  EXPECT_EQ(rasterGetPixel(dc, 15, 0), devRGB(0, 20, 0));
  D()->bitBlt(dc, 0, 0, 16, 1, mem, 0, 0, DEV_SRCINVERT);
  EXPECT_EQ(rasterCountOther(dc, 0), 0);

  // Colour into mono: white where the source equals its background colour.
  rasterSetPixel(dc, 1, 1, 0x0000FF);
  D()->setBkColor(dc, devRGB(0, 0, 0));
  D()->bitBlt(mem, 0, 0, 3, 1, dc, 0, 1, DEV_SRCCOPY);
  EXPECT_EQ(rasterGetPixel(mem, 0, 0), 1u);
  EXPECT_EQ(rasterGetPixel(mem, 1, 0), 0u);

  // SRCAND keeps only what both have.
  rasterFill(dc, 0x00FF00);
  DevDC mem2 = D()->createCompatibleDC(dc);
  DevBitmap colour = D()->createCompatibleBitmap(dc, 2, 1);
  D()->selectBitmap(mem2, colour);
  rasterFill(mem2, 0x0F0F0F);
  D()->bitBlt(dc, 0, 0, 2, 1, mem2, 0, 0, DEV_SRCAND);
  EXPECT_EQ(rasterGetPixel(dc, 0, 0), 0x000F00u);
}

TEST_F(RasterTest, StretchDIBitsDrawsEachDepthTheRightWayUp) {
  struct Dib4 {
    DevDibHeader h;
    uint8_t colors[16][4];
  };
  auto header = [](int bits, int height) {
    DevDibHeader h{};
    h.biSize = sizeof(DevDibHeader);
    h.biWidth = 2;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = uint16_t(bits);
    return h;
  };
  Dib4 info{};
  std::memcpy(info.colors[1], "\x30\x20\x10\x00", 4);  // blue, green, red
  std::memcpy(info.colors[2], "\x03\x02\x01\x00", 4);
  // 4 bits, bottom-up: the first stored row is the bottom one.
  info.h = header(4, 2);
  const uint8_t rows4[8] = {0x12, 0, 0, 0, 0x21, 0, 0, 0};
  EXPECT_EQ(D()->stretchDIBits(dc, 0, 0, 2, 2, 0, 0, 2, 2, rows4, &info.h, 0, DEV_SRCCOPY), 2);
  EXPECT_EQ(rasterGetPixel(dc, 0, 0), devRGB(1, 2, 3));
  EXPECT_EQ(rasterGetPixel(dc, 0, 1), devRGB(0x10, 0x20, 0x30));
  // 8 bits, top-down.
  info.h = header(8, -2);
  const uint8_t rows8[8] = {1, 2, 0, 0, 2, 1, 0, 0};
  D()->stretchDIBits(dc, 4, 0, 2, 2, 0, 0, 2, 2, rows8, &info.h, 0, DEV_SRCCOPY);
  EXPECT_EQ(rasterGetPixel(dc, 4, 0), devRGB(0x10, 0x20, 0x30));
  EXPECT_EQ(rasterGetPixel(dc, 4, 1), devRGB(1, 2, 3));
  // As in GDI, source row 0 is the bottom one for top-down DIBs too.
  D()->stretchDIBits(dc, 6, 0, 2, 1, 0, 0, 2, 1, rows8, &info.h, 0, DEV_SRCCOPY);
  EXPECT_EQ(rasterGetPixel(dc, 6, 0), devRGB(1, 2, 3));
  // 24 bits, bottom-up, blue green red.
  DevDibHeader h24 = header(24, 2);
  const uint8_t rows24[16] = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
  D()->stretchDIBits(dc, 8, 0, 2, 2, 0, 0, 2, 2, rows24, &h24, 0, DEV_SRCCOPY);
  EXPECT_EQ(rasterGetPixel(dc, 8, 0), devRGB(9, 8, 7));
  EXPECT_EQ(rasterGetPixel(dc, 9, 1), devRGB(6, 5, 4));
  // 16 bits: five of red, green and blue, widened to eight as GDI does.
  DevDibHeader h16 = header(16, 1);
  const uint8_t rows16[4] = {0x1F, 0x7C, 0xE0, 0x03};  // 0x7C1F, 0x03E0
  D()->stretchDIBits(dc, 10, 0, 2, 1, 0, 0, 2, 1, rows16, &h16, 0, DEV_SRCCOPY);
  EXPECT_EQ(rasterGetPixel(dc, 10, 0), devRGB(255, 0, 255));
  EXPECT_EQ(rasterGetPixel(dc, 11, 0), devRGB(0, 255, 0));
  // SRCINVERT twice restores; bad headers draw nothing.
  const std::vector<uint32_t> before = rasterSnapshot(dc);
  for (int i = 0; i < 2; ++i)
    D()->stretchDIBits(dc, 1, 1, 2, 2, 0, 0, 2, 2, rows24, &h24, 0, DEV_SRCINVERT);
  EXPECT_EQ(rasterSnapshot(dc), before);
  DevDibHeader bad = header(2, 2);
  EXPECT_EQ(D()->stretchDIBits(dc, 0, 0, 2, 2, 0, 0, 2, 2, rows24, &bad, 0, DEV_SRCCOPY), 0);
  bad = header(8, 2);
  bad.biClrUsed = 300;
  EXPECT_EQ(D()->stretchDIBits(dc, 0, 0, 2, 2, 0, 0, 2, 2, rows8, &bad, 0, DEV_SRCCOPY), 0);
}

TEST_F(RasterTest, MemorySurfacesReadBackAsDibs) {
  DevDC mem = D()->createCompatibleDC(dc);
  // A fresh memory context holds a monochrome bitmap, so this one is too.
  DevBitmap monoLike = D()->createCompatibleBitmap(mem, 4, 4);
  DevBitmap bmp = D()->createCompatibleBitmap(dc, 3, 2);
  DevBitmap old = D()->selectBitmap(mem, bmp);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(rasterDepth(mem), 24);
  rasterFill(mem, 0);
  rasterSetPixel(mem, 2, 0, devRGB(1, 2, 3));
  D()->selectBitmap(mem, monoLike);
  EXPECT_EQ(rasterDepth(mem), 1);

  struct {
    DevDibHeader h;
    uint8_t colors[256][4];
  } info{};
  info.h.biSize = sizeof(DevDibHeader);
  info.h.biBitCount = 24;
  uint8_t out[2 * 12] = {};
  EXPECT_EQ(D()->getDIBits(dc, bmp, 0, 2, out, &info.h, 0), 2);
  EXPECT_EQ(info.h.biWidth, 3);
  EXPECT_EQ(info.h.biHeight, 2);
  // Bottom-up: the top row comes second; blue, green, red.
  EXPECT_EQ(out[12 + 6], 3);
  EXPECT_EQ(out[12 + 8], 1);
  EXPECT_EQ(out[6], 0);

  // Deleting a selected object fails; once deselected it goes.
  D()->selectBitmap(mem, old);
  EXPECT_FALSE(D()->deleteObject(old));  // the stock bitmap
  const int live = rasterLiveObjects();
  EXPECT_TRUE(D()->deleteObject(bmp));
  DevPen pen = D()->createPen(devRGB(1, 1, 1));
  D()->selectPen(mem, pen);
  EXPECT_FALSE(D()->deleteObject(pen));
  D()->selectPen(mem, D()->getStockBlackPen());
  EXPECT_TRUE(D()->deleteObject(pen));
  EXPECT_FALSE(D()->deleteObject(pen));
  EXPECT_EQ(rasterLiveObjects(), live - 1);
  EXPECT_TRUE(D()->deleteDC(mem));
  EXPECT_FALSE(D()->deleteDC(dc));  // a window's own context is never deleted

  // An 8-bit surface reads back as an 8-bit DIB with the same entries and the
  // palette as its colour table.
  open(8, 5, 1);
  mem = D()->createCompatibleDC(dc);
  bmp = D()->createCompatibleBitmap(dc, 5, 1);
  D()->selectBitmap(mem, bmp);
  for (int x = 0; x < 5; ++x) rasterSetPixel(mem, x, 0, uint32_t(x * 50 + 3));
  info = {};
  info.h.biSize = sizeof(DevDibHeader);
  info.h.biBitCount = 8;
  uint8_t row8[8] = {};
  EXPECT_EQ(D()->getDIBits(dc, bmp, 0, 1, row8, &info.h, 0), 1);
  EXPECT_EQ(row8[4], 203);
  uint8_t c[3];
  rasterSystemColor(203, c);
  EXPECT_EQ(info.colors[203][2], c[0]);
}

TEST_F(RasterTest, LogsCallsAndCountsContexts) {
  DevDC got = D()->getDC(win);
  EXPECT_EQ(got, dc);
  EXPECT_EQ(rasterDCsHeld(), 1);
  DevPen pen = D()->createPen(devRGB(5, 6, 7));
  D()->selectPen(got, pen);
  D()->setROP2(got, DEV_R2_XORPEN);
  D()->moveTo(got, 1, 2);
  D()->lineTo(got, 3, 4);
  D()->textOut(got, 0, 0, "hi", 2);
  D()->releaseDC(win, got);
  EXPECT_EQ(rasterDCsHeld(), 0);
  const std::vector<RasterCall> lines = rasterCalls(RC_LINETO);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].x1, 1);
  EXPECT_EQ(lines[0].y2, 4);
  EXPECT_EQ(lines[0].color, devRGB(5, 6, 7));
  EXPECT_EQ(lines[0].rop, uint32_t(DEV_R2_XORPEN));
  EXPECT_EQ(rasterCalls(RC_TEXTOUT).at(0).text, "hi");
  EXPECT_EQ(rasterLog().front().kind, RC_GETDC);
  EXPECT_EQ(rasterLog().back().kind, RC_RELEASEDC);
  EXPECT_NE(rasterCallText(lines[0]).find("lineTo 1,2 3,4"), std::string::npos);

  // Handles from a device that was replaced are refused, not read.
  rasterInstall();
  EXPECT_EQ(D()->selectPen(dc, pen), nullptr);
  EXPECT_FALSE(D()->lineTo(dc, 5, 5));
}

TEST_F(RasterTest, WritesPpm) {
  rasterSetPixel(dc, 0, 0, devRGB(255, 0, 0));
  const std::string path = ::testing::TempDir() + "raster_test.ppm";
  ASSERT_TRUE(rasterWritePPM(dc, path));
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char head[32] = {};
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  ASSERT_EQ(std::fread(head, 1, 13, f), 13u);
  std::fclose(f);
  std::remove(path.c_str());
  EXPECT_EQ(std::string(head, 13), "P6\n16 12\n255\n");
  EXPECT_EQ(size, 13 + 16 * 12 * 3);
}

}  // namespace
