// Picture resampling and RGB images made into pictures: the edge cases of
// nearest-neighbour resampling and of the ordered dither, the dither
// matrix, and what each call does when it cannot.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "geomkern/gk_dib.h"
#include "geomkern/gk_mem.h"
#include "support/rasterdev.h"
#include "ui/draw/bmap.h"
#include "ui/draw/dev.h"
#include "ui/draw/dib.h"
#include "ui/shell/winstart.h"

namespace {

// A picture of w x h at bits per pixel, pixel (c, r) from the bottom left
// holding value(c, r) (a nibble at 4 bits, a byte at 8, three bytes at 24:
// value, value + 1, value + 2).
Bmap picture(int w, int h, int bits, const std::function<int(int, int)>& value) {
  Bmap b{};
  b.width = w;
  b.height = h;
  b.depth = bits;
  // Rows are padded, so the size counts whole strides: 3 pixels at 4 bits need 2 bytes but take 4
  // per row.
  b.size = int32_t(h * gkDibStride(w, bits));
  b.dib = CreateDIB(w, h, bits, winProgramPalette());
  GkDibInfo d;
  EXPECT_TRUE(gkDibInfo(b.dib, &d));
  // A table of its own, so a copy of it shows.
  for (uint32_t i = 0; i < d.colors * 4; ++i) const_cast<uint8_t*>(d.table)[i] = uint8_t(i * 3 + 1);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      // Even columns go in the high nibble. The 4-bit case ORs its value in, so it relies on
      // CreateDIB handing back zeroed pixels.
      uint8_t* row = d.pixels + r * d.stride;
      const int v = value(c, r);
      if (bits == 24)
        for (int k = 0; k < 3; ++k) row[c * 3 + k] = uint8_t(v + k);
      else if (bits == 8)
        row[c] = uint8_t(v);
      else
        row[c / 2] |= uint8_t((v & 15) << (c % 2 ? 0 : 4));
    }
  // The caller owns the DIB and releases it with devFreeBmap.
  return b;
}

// Pixel (c, r) of a DIB, as picture() stores it.
int pixel(const void* dib, int c, int r) {
  GkDibInfo d;
  // No stored pixel is -1, so a missing or unreadable DIB fails the caller's comparison instead of
  // crashing it.
  if (!gkDibInfo(dib, &d)) return -1;
  const uint8_t* row = d.pixels + r * d.stride;
  // Only the first of the three bytes is read back, the one picture() sets to the value itself.
  if (d.bits == 24) return row[c * 3];
  if (d.bits == 8) return row[c];
  return (row[c / 2] >> (c % 2 ? 0 : 4)) & 15;
}

// Each expected value comes from the source pixel at column c * w0 / w and row r * h0 / h, both
// truncated. In the 5 x 3 to 2 x 7 case, target (1, 6) takes column 5 / 2 = 2 and row 18 / 7 = 2,
// which holds 2 + 2 * 5 = 12.
TEST(Resample, EdgeCases) {
  struct Case {
    const char* what;
    int bits, w0, h0, w, h;
    std::function<int(int, int)> expect;  // the target's pixel (c, r)
  } cases[] = {
      {"4 x 4 to 8 x 8 doubles each pixel, 8 bits", 8, 4, 4, 8, 8,
       [](int c, int r) { return 16 * (r / 2) + c / 2; }},
      {"4 x 4 to 8 x 8 doubles each pixel, 24 bits", 24, 4, 4, 8, 8,
       [](int c, int r) { return 16 * (r / 2) + c / 2; }},
      {"4 x 4 to 2 x 2 keeps (0, 0), (2, 0), (0, 2), (2, 2)", 8, 4, 4, 2, 2,
       [](int c, int r) { return 16 * (2 * r) + 2 * c; }},
      {"3 to 5 at 4 bits takes pixels 0, 0, 1, 1, 2", 4, 3, 1, 5, 1,
       [](int c, int) { return 1 + c * 3 / 5; }},
      {"5 x 3 to 2 x 7, 4 bits", 4, 5, 3, 2, 7, [](int c, int r) { return (c * 5 / 2 + (r * 3 / 7) * 5) % 16; }},
  };
  for (const Case& k : cases) {
    // Within each source the values differ, so a wrong pick shows: 16 * r + c carries the row and
    // column in separate nibbles, and the 15 pixels of the 5 x 3 picture are numbered 0 to 14. The
    // one-row picture starts at 1 to stand apart from zero padding.
    Bmap src = picture(k.w0, k.h0, k.bits, [&](int c, int r) {
      return k.bits == 4 && k.h0 == 1 ? 1 + c : k.bits == 4 ? (c + r * k.w0) % 16 : 16 * r + c;
    });
    void* dib = devScaleDIB(&src, k.w, k.h);
    GkDibInfo d;
    ASSERT_TRUE(gkDibInfo(dib, &d)) << k.what;
    EXPECT_EQ(d.width * 100 + d.height, k.w * 100 + k.h) << k.what;
    EXPECT_EQ(d.bits, k.bits) << k.what;
    for (int r = 0; r < k.h; ++r)
      for (int c = 0; c < k.w; ++c) ASSERT_EQ(pixel(dib, c, r), k.expect(c, r)) << k.what << " at " << c << ", " << r;
    // A 24-bit DIB has no colour table to compare. In the others the table follows the 40-byte
    // header, four bytes per entry.
    if (k.bits < 24) {
      EXPECT_EQ(std::memcmp(d.table, static_cast<const uint8_t*>(src.dib) + 40, d.colors * 4), 0)
          << k.what << ": the source's colour table";
    }
    FreeSafe(dib);
    devFreeBmap(&src);
  }
  // The 4-bit row of five nibbles, packed: 11 22 30, the last low nibble 0.
  Bmap src = picture(3, 1, 4, [](int c, int) { return 1 + c; });
  void* dib = devScaleDIB(&src, 5, 1);
  GkDibInfo d;
  ASSERT_TRUE(gkDibInfo(dib, &d));
  // Five nibbles fill two and a half bytes; the fourth byte is the row's padding.
  EXPECT_EQ(std::vector<uint8_t>(d.pixels, d.pixels + 4), (std::vector<uint8_t>{0x11, 0x22, 0x30, 0}));
  FreeSafe(dib);
  devFreeBmap(&src);
}

TEST(Resample, RefusesWhatItCannotResample) {
  Bmap src = picture(4, 4, 8, [](int c, int r) { return c + r; });
  // Counted once the source exists, so the later check catches a block left behind by any refused
  // call.
  const size_t live = garbyLiveBlocks();
  EXPECT_EQ(devScaleDIB(&src, 0, 4), nullptr) << "a zero width";
  EXPECT_EQ(devScaleDIB(&src, 4, 0), nullptr) << "a zero height";
  EXPECT_EQ(devScaleDIB(&src, -1, 4), nullptr);
  EXPECT_EQ(devScaleDIB(&src, 16385, 4), nullptr);
  EXPECT_EQ(devScaleDIB(nullptr, 4, 4), nullptr);
  // Only the record's depth changes here; the DIB it holds stays at 8 bits.
  src.depth = 24;
  EXPECT_EQ(devScaleDIB(&src, 4, 4), nullptr) << "a depth that is not the DIB's";
  src.depth = 16;
  EXPECT_EQ(devScaleDIB(&src, 4, 4), nullptr) << "a depth other than 4, 8 and 24";
  EXPECT_EQ(devScaleToBitmap(&src, 4, 4), nullptr);
  EXPECT_EQ(garbyLiveBlocks(), live);
  src.depth = 8;
  devFreeBmap(&src);
  EXPECT_EQ(src.dib, nullptr);
  EXPECT_EQ(devScaleDIB(&src, 4, 4), nullptr) << "no picture";
}

TEST(Resample, ScaledPictureDescribesTheDibItHolds) {
  Bmap src = picture(6, 2, 4, [](int c, int) { return c; });
  Bmap* out = devScalePicture(&src, 3, 4);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->width, 3);
  EXPECT_EQ(out->height, 4);
  EXPECT_EQ(out->depth, 4);
  EXPECT_EQ(out->size, 4 * 4);
  // Column 2 of 3 takes source column 2 * 6 / 3 = 4, and each source pixel holds its column
  // number.
  EXPECT_EQ(pixel(out->dib, 2, 3), 4);
  void* again = devScaleDIB(out, 6, 2);
  // Going back to 6 columns, column 5 takes 5 * 3 / 6 = 2, the pixel checked above.
  EXPECT_EQ(pixel(again, 5, 0), 4) << "the scaled picture can be resampled again";
  FreeSafe(again);
  devFreeBmap(out);
  // The scaled picture's record is itself a heap block, so it is freed after its DIB; src lives on
  // the stack and needs only devFreeBmap.
  Free(out);
  devFreeBmap(&src);
}

// The palette entry that devRGBToPicture gives levels r, g, b.
int entry(int r, int g, int b) {
  if (r + g + b == 0) return 0;
  // Levels run from 0 to 5. Green skips a step after 0, and blue levels share entries in pairs
  // through the halving. White, level 5 in each channel, gives 233 - 160 - 24 - 2 = 47.
  return 233 - 32 * r - 4 * (g ? g + 1 : 0) - b / 2;
}

TEST(Dither, EdgeCases) {
  const uint8_t (*m)[16] = devDitherMatrix();
  struct Case {
    const char* what;
    uint8_t rgb[3];
    std::function<int(int, int)> expect;  // the pixel at x of row n from the bottom
  } cases[] = {
      {"black gives 0", {0, 0, 0}, [](int, int) { return 0; }},
      {"white gives 47: 255 has remainder 0, never above a threshold", {255, 255, 255},
       [](int, int) { return 47; }},
      {"grey 128 is level 3 where the matrix is below 26, else 2", {128, 128, 128},
       [m](int x, int n) { return m[n % 16][x % 16] < 26 ? entry(3, 3, 3) : entry(2, 2, 2); }},
      {"each channel apart: 60 red, 110 green, 200 blue", {60, 110, 200},
       [m](int x, int n) {
         // A level is the channel divided by 51, raised by one where the remainder exceeds the
         // matrix cell: 60 is 1 remainder 9, 110 is 2 remainder 8, 200 is 3 remainder 47. A cell
         // of 8 therefore raises red and blue but not green.
         const int d = m[n % 16][x % 16];
         return entry(1 + (9 > d), 2 + (8 > d), 3 + (47 > d));
       }},
  };
  // A height that is no multiple of 16 also shows where the matrix is anchored: its row 0 must
  // fall on the DIB's bottom row, not on the image's top.
  const int w = 37, h = 21;  // more than a matrix in each direction
  for (const Case& c : cases) {
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = c.rgb[i % 3];
    Bmap b{};
    b.width = w, b.height = h;
    devRGBToPicture(rgb.data(), &b, 2);
    GkDibInfo d;
    ASSERT_TRUE(gkDibInfo(b.dib, &d)) << c.what;
    EXPECT_EQ(b.depth, 8);
    // A row of 37 bytes is padded to 40.
    EXPECT_EQ(b.size, h * 40);
    EXPECT_EQ(std::memcmp(d.table + 10 * 4, "\xFF\xFF\xFF", 3), 0) << "the program palette";
    for (int n = 0; n < h; ++n)
      for (int x = 0; x < w; ++x) ASSERT_EQ(d.pixels[n * d.stride + x], c.expect(x, n)) << c.what << " at " << x << ", " << n;
    devFreeBmap(&b);
  }
  const uint8_t* white = winProgramPalette()[47];
  EXPECT_EQ(std::vector<int>(white, white + 3), (std::vector<int>{222, 222, 181}))
      << "white dithers to a light grey: the dither never reaches the palette's white";
  int high = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) high += m[y][x] < 26;
  // Grey 128 leaves remainder 26 of a possible 51, and 130 of 256 cells is close to that share.
  EXPECT_EQ(high, 130) << "about half of the cells";
}

// A remainder is at most 50, so cells of 50 and 51 never raise a level, while a cell of 0 raises
// it for any remainder above 0.
TEST(Dither, MatrixFirstAndLastRows) {
  const uint8_t (*m)[16] = devDitherMatrix();
  EXPECT_EQ(std::vector<int>(m[0], m[0] + 16),
            (std::vector<int>{0, 25, 6, 32, 1, 27, 8, 33, 0, 26, 6, 32, 2, 27, 8, 34}));
  EXPECT_EQ(std::vector<int>(m[15], m[15] + 16),
            (std::vector<int>{51, 25, 44, 19, 49, 23, 43, 17, 50, 25, 44, 18, 49, 23, 42, 17}));
}

TEST(RGBToPicture, AtTwentyFourBitsRowsComeFromTheTopBlueFirst) {
  // Row 0 of the buffer (10, 20, 30) then (40, 50, 60); row 1 (1, 2, 3) ...
  const uint8_t rgb[] = {10, 20, 30, 40, 50, 60, 1, 2, 3, 4, 5, 6};
  Bmap b{};
  b.width = 2, b.height = 2;
  // Both kinds must give the same 24-bit result here. The record is reused, so the second call has
  // to replace the first one's DIB.
  for (int kind : {3, 1}) {
    rasterInstall(RasterCaps());
    devGetDeviceCaps(nullptr, &devCaps);  // a 24-bit screen for kind 1
    devRGBToPicture(rgb, &b, kind);
    GkDibInfo d;
    ASSERT_TRUE(gkDibInfo(b.dib, &d));
    EXPECT_EQ(b.depth, 24);
    EXPECT_EQ(b.size, 2 * 8);
    // Two pixels take 6 bytes, padded to 8, hence the two zeros ending each row.
    EXPECT_EQ(std::vector<uint8_t>(d.pixels, d.pixels + 16),
              (std::vector<uint8_t>{3, 2, 1, 6, 5, 4, 0, 0, 30, 20, 10, 60, 50, 40, 0, 0}))
        << "the DIB's bottom row is the buffer's last";
  }
  // A picture that cannot be made keeps none, and the old one is freed.
  const size_t live = garbyLiveBlocks();
  b.width = 0;
  devRGBToPicture(rgb, &b, 3);
  EXPECT_EQ(b.dib, nullptr);
  // The count drops by exactly one: the old DIB goes and the failed call leaves nothing behind.
  EXPECT_EQ(garbyLiveBlocks(), live - 1);
  // devCaps is global, so it is reset to keep this screen out of later tests.
  devCaps = DeviceCaps{};
}

TEST(Resample, ResampledPictureAsABitmap) {
  rasterInstall(RasterCaps());
  devGetDeviceCaps(nullptr, &devCaps);
  Bmap b{};
  b.width = 2, b.height = 1;
  const uint8_t rgb[] = {255, 0, 0, 0, 0, 255};
  devRGBToPicture(rgb, &b, 1);
  DevBitmap bitmap = devScaleToBitmap(&b, 4, 2);
  ASSERT_NE(bitmap, nullptr);
  const uint32_t red = devRGB(255, 0, 0), blue = devRGB(0, 0, 255);
  // Target columns 0 to 3 take source columns 0, 0, 1, 1, and both target rows come from the
  // single source row.
  EXPECT_EQ(rasterBitmapPixels(bitmap), (std::vector<uint32_t>{red, red, blue, blue, red, red, blue, blue}));
  drawDev()->deleteObject(bitmap);
  devFreeBmap(&b);
  // With the returned bitmap deleted, a remaining object would be one that devScaleToBitmap made
  // and did not release.
  EXPECT_EQ(rasterLiveObjects(), 0);
  devCaps = DeviceCaps{};
}

}  // namespace
