// DIBs to device bitmaps and back, and screen copies, on the raster test
// device: round trips at 8 and 24 bits, the program palette on an 8-bit
// screen, and nothing left behind.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "geomkern/gk_dib.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "support/rasterdev.h"
#include "ui/draw/bmap.h"
#include "ui/draw/ddb.h"
#include "ui/draw/dev.h"
#include "ui/shell/winstart.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A raster screen of the given depth whose program palette (hPalOrlun) is
// the frame's; on an 8-bit screen it is realised, so it is the system
// palette too.
struct Screen : ::testing::Test {
  void open(int bits) {
    RasterCaps caps;
    caps.bitsPixel = bits;
    caps.palette = bits == 8;
    rasterInstall(caps);
    const uint8_t (*pal)[4] = winProgramPalette();
    ASSERT_NE(pal, nullptr);
    uint8_t rgb[256][3];
    for (int i = 0; i < 256; ++i) std::memcpy(rgb[i], pal[i], 3);
    hPalOrlun = rasterCreatePalette(rgb, 256);
    if (bits == 8) rasterSetSystemPalette(rgb, 256);
    devGetDeviceCaps(nullptr, &devCaps);
    objects = rasterLiveObjects();
  }
  void TearDown() override {
    EXPECT_EQ(rasterLiveObjects(), objects) << "a context or bitmap was left behind";
    EXPECT_EQ(rasterDCsHeld(), 0);
    hPalOrlun = nullptr;
    devCaps = DeviceCaps{};
  }
  int objects = 0;
};

// A DIB whose pixels are program palette entries 10 to 233 (distinct
// colours), as indices at 8 bits or as their colours at 24.
void* paletteDib(int w, int h, int bits) {
  void* dib = CreateDIB(w, h, bits, winProgramPalette());
  GkDibInfo d;
  EXPECT_TRUE(gkDibInfo(dib, &d));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int e = 10 + (x * 7 + y * 31) % 224;
      uint8_t* row = d.pixels + y * d.stride;
      if (bits == 8) {
        row[x] = uint8_t(e);
      } else {
        const uint8_t* c = winProgramPalette()[e];
        row[x * 3] = c[2], row[x * 3 + 1] = c[1], row[x * 3 + 2] = c[0];
      }
    }
  return dib;
}

bool sameDib(const void* a, const void* b) {
  GkDibInfo x, y;
  if (!gkDibInfo(a, &x) || !gkDibInfo(b, &y) || x.width != y.width || x.height != y.height ||
      x.bits != y.bits)
    return false;
  return std::memcmp(x.pixels, y.pixels, size_t(x.stride * x.height)) == 0 &&
         std::memcmp(x.table, y.table, x.colors * 4) == 0;
}

TEST_F(Screen, RoundTripsAtEightAndTwentyFourBits) {
  struct Case {
    int screen, from, to;
  } cases[] = {{24, 24, 24}, {24, 8, 8}, {24, 24, 8}, {24, 8, 24},
               {8, 8, 8},    {8, 24, 24}, {8, 24, 8}, {8, 8, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.screen << "-bit screen, " << c.from << " to " << c.to);
    open(c.screen);
    void* dib = paletteDib(5, 3, c.from);  // 5 pixels: rows padded at both depths
    DevBitmap bitmap = DIBToBitmap(dib);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(rasterBitmapPixels(bitmap).size(), 15u);
    void* back = DDBtoDIB(bitmap, c.to, winProgramPalette());
    void* expect = c.from == c.to ? dib : paletteDib(5, 3, c.to);
    EXPECT_TRUE(sameDib(back, expect));
    if (expect != dib) FreeSafe(expect);
    FreeSafe(back);
    FreeSafe(dib);
    drawDev()->deleteObject(bitmap);
    TearDown();
  }
}

TEST_F(Screen, CopyOfAScreenAreaReadsBackBottomUp) {
  open(24);
  DevWindow w = rasterCreateWindow(12, 9);
  DevDC dc = rasterWindowDC(w);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 12; ++x) rasterSetPixel(dc, x, y, devRGB(x * 20, y * 25, 7));
  const DevRect area{2, 3, 7, 6};
  DevBitmap bitmap = CopyScreenToBitmap(dc, &area);
  ASSERT_NE(bitmap, nullptr);
  void* dib = DDBtoDIB(bitmap, 24, nullptr);
  GkDibInfo d;
  ASSERT_TRUE(gkDibInfo(dib, &d));
  EXPECT_EQ(d.width * 10 + d.height, 53);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) {
      const uint8_t* p = d.pixels + r * d.stride + c * 3;
      // Row r from the bottom is view row 5 - r.
      EXPECT_EQ(Bytes(p, p + 3), (Bytes{7, uint8_t((5 - r) * 25), uint8_t((2 + c) * 20)}))
          << c << ", " << r;
    }
  FreeSafe(dib);
  drawDev()->deleteObject(bitmap);
  // The screen's own context serves a null one.
  bitmap = CopyScreenToBitmap(nullptr, &area);
  EXPECT_NE(bitmap, nullptr);
  drawDev()->deleteObject(bitmap);
  const DevRect empty{4, 4, 4, 8}, inverted{5, 5, 2, 8};
  EXPECT_EQ(CopyScreenToBitmap(dc, &empty), nullptr);
  EXPECT_EQ(CopyScreenToBitmap(dc, &inverted), nullptr);
  EXPECT_EQ(CopyScreenToBitmap(dc, nullptr), nullptr);
}

TEST_F(Screen, WhatCannotBeConvertedGivesNothing) {
  open(24);
  const size_t live = garbyLiveBlocks();
  EXPECT_EQ(DIBToBitmap(nullptr), nullptr);
  void* dib = paletteDib(2, 2, 24);
  static_cast<GkDibHeader*>(dib)->biCompression = 1;
  EXPECT_EQ(DIBToBitmap(dib), nullptr) << "a DIB that is not ours";
  static_cast<GkDibHeader*>(dib)->biCompression = 0;
  DevBitmap bitmap = DIBToBitmap(dib);
  FreeSafe(dib);
  EXPECT_EQ(DDBtoDIB(bitmap, 16, winProgramPalette()), nullptr);
  EXPECT_EQ(DDBtoDIB(bitmap, 8, nullptr), nullptr) << "8 bits without a palette";
  EXPECT_EQ(DDBtoDIB(nullptr, 24, nullptr), nullptr);
  drawDev()->deleteObject(bitmap);
  EXPECT_EQ(DDBtoDIB(bitmap, 24, nullptr), nullptr) << "a deleted bitmap";
  EXPECT_EQ(garbyLiveBlocks(), live);
}

}  // namespace
