// The picture spooler: BMP, PICT and TGA files read back pixel for pixel by
// an independent reader (ImageMagick's convert), files closed early, the
// format taken from the name, and files written only at the close.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "geomkern/gk_pict.h"
#include "support/tempfolder.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// A gradient with runs (blue is constant on each row, which the PICT packing
// turns into repeats) and steps (red and green change along the row).
Bytes gradient(int width, int height) {
  Bytes rgb(size_t(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
      p[0] = uint8_t(width > 1 ? x * 255 / (width - 1) : 77);
      p[1] = uint8_t((x / 7) * 40 + y * 9);
      p[2] = uint8_t(30 + y * 25);
    }
  return rgb;
}

// What ImageMagick reads in the file: 8-bit red, green, blue, rows from the
// top; empty when it cannot read it.
Bytes readBack(const std::string& path, int width, int height) {
  const std::string cmd = "convert '" + path + "' -depth 8 rgb:- 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {};
  Bytes out;
  unsigned char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.insert(out.end(), buf, buf + n);
  const int status = pclose(p);
  if (status != 0 || out.size() != size_t(width) * height * 3) return {};
  return out;
}

// The first pixel where two images differ, for failure messages.
std::string firstDifference(const Bytes& a, const Bytes& b, int width) {
  if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) {
      const size_t px = i / 3;
      return "pixel (" + std::to_string(px % width) + ", " + std::to_string(px / width) +
             ") channel " + std::to_string(i % 3) + ": " + std::to_string(a[i]) + " against " +
             std::to_string(b[i]);
    }
  return "none";
}

struct Spool : ::testing::Test, TempDataFolder {
  void SetUp() override { ASSERT_TRUE(openDataFolder("spool")); }
  void TearDown() override { closeDataFolder(); }

  // Spools rows of the image (all of them by default) and closes.
  bool spool(const std::string& path, int format, int width, int height, const Bytes& rgb,
             int rows = -1) {
    PicSpool* s = SpoolBeginPICINFO(path.c_str(), format, width, height);
    if (!s) return false;
    for (int y = 0; y < (rows < 0 ? height : rows); ++y)
      EXPECT_TRUE(SpoolRowPICINFO(s, &rgb[size_t(y) * width * 3], width));
    return SpoolClosePICINFO(s);
  }
};

const struct Format {
  int index;
  const char* ext;
} kFormats[] = {{GK_SPOOL_BMP, ".bmp"}, {GK_SPOOL_PICT, ".pic"}, {GK_SPOOL_TGA, ".tga"}};

TEST_F(Spool, EveryFormatReadsBackPixelForPixel) {
  // ImageMagick's PICT reader takes a two-byte count from 200 bytes of
  // pixmap row on, the format from 251: widths 1, 3 and 100 avoid the 51 to
  // 62 where they disagree (100 has two-byte counts in both).
  for (const Format& f : kFormats)
    for (int width : {1, 3, 100}) {
      const int height = 7;
      SCOPED_TRACE(std::string(f.ext) + " width " + std::to_string(width));
      const std::string path = pathOf("g" + std::to_string(width) + f.ext);
      const Bytes rgb = gradient(width, height);
      ASSERT_TRUE(spool(path, f.index, width, height, rgb));
      const Bytes back = readBack(path, width, height);
      ASSERT_FALSE(back.empty()) << "ImageMagick cannot read " << path;
      EXPECT_TRUE(back == rgb) << firstDifference(back, rgb, width);
    }
}

TEST_F(Spool, ClosedEarlyTheFileKeepsItsRowsAndTheRestIsBlack) {
  const int width = 20, height = 8, rows = 5;
  const Bytes rgb = gradient(width, height);
  Bytes expect = rgb;
  std::fill(expect.begin() + rows * width * 3, expect.end(), 0);
  for (const Format& f : kFormats) {
    SCOPED_TRACE(f.ext);
    const std::string path = pathOf(std::string("early") + f.ext);
    ASSERT_TRUE(spool(path, f.index, width, height, rgb, rows));
    const Bytes back = readBack(path, width, height);
    ASSERT_FALSE(back.empty()) << "ImageMagick cannot read " << path;
    EXPECT_TRUE(back == expect) << firstDifference(back, expect, width);
  }
}

TEST_F(Spool, ShortRowsArePaddedBlackAndExtraRowsRefused) {
  const std::string path = pathOf("short.tga");
  PicSpool* s = SpoolBeginPICINFO(path.c_str(), GK_SPOOL_TGA, 4, 2);
  ASSERT_NE(s, nullptr);
  const uint8_t row[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  EXPECT_TRUE(SpoolRowPICINFO(s, row, 2));   // two pixels of four
  EXPECT_TRUE(SpoolRowPICINFO(s, row, 9));   // only four are taken
  EXPECT_FALSE(SpoolRowPICINFO(s, row, 4)) << "a third row of two";
  ASSERT_TRUE(SpoolClosePICINFO(s));
  const Bytes back = readBack(path, 4, 2);
  EXPECT_EQ(back, (Bytes{1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(Spool, FormatByNameAndRefusals) {
  struct Case {
    const char* name;
    unsigned char first[3];  // the first bytes of the file
  } cases[] = {{"a.BMP", {'B', 'M', 0x3A}}, {"a.Pic", {0, 0, 0}}, {"a.tga", {0, 0, 2}},
               {"a.png", {'B', 'M', 0x3A}}, {"noext", {'B', 'M', 0x3A}}};
  const Bytes px(3, 128);
  for (const Case& c : cases) {
    ASSERT_TRUE(spool(pathOf(c.name), GK_SPOOL_BY_NAME, 1, 1, px)) << c.name;
    const Bytes b = read(c.name);
    ASSERT_GE(b.size(), 3u);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 3), Bytes(c.first, c.first + 3)) << c.name;
  }
  // A PICT's 512 zero bytes come first; its frame follows its size.
  EXPECT_EQ(read("a.Pic")[512 + 2 + 7], 1) << "the frame's right edge";

  EXPECT_EQ(SpoolBeginPICINFO(pathOf("x.bmp").c_str(), 3, 4, 4), nullptr);
  EXPECT_EQ(SpoolBeginPICINFO(pathOf("x.bmp").c_str(), -2, 4, 4), nullptr);
  EXPECT_EQ(SpoolBeginPICINFO(pathOf("x.bmp").c_str(), GK_SPOOL_BMP, 0, 4), nullptr);
  EXPECT_EQ(SpoolBeginPICINFO(pathOf("x.bmp").c_str(), GK_SPOOL_TGA, 4, 16385), nullptr);
  EXPECT_EQ(SpoolBeginPICINFO(pathOf("x.pic").c_str(), GK_SPOOL_PICT, 4096, 4), nullptr);
  EXPECT_EQ(SpoolBeginPICINFO(pathOf("no/folder.bmp").c_str(), GK_SPOOL_BMP, 4, 4), nullptr);
  EXPECT_FALSE(SpoolRowPICINFO(nullptr, px.data(), 1));
  EXPECT_FALSE(SpoolClosePICINFO(nullptr));
  EXPECT_FALSE(fs::exists(pathOf("x.bmp")));
  EXPECT_FALSE(fs::exists(pathOf("x.pic")));
}

TEST_F(Spool, TheOldFileStaysUntilTheClose) {
  write("keep.bmp", Bytes{'o', 'l', 'd'});
  const std::string path = pathOf("keep.bmp");
  const Bytes rgb = gradient(3, 2);
  PicSpool* s = SpoolBeginPICINFO(path.c_str(), GK_SPOOL_BMP, 3, 2);
  ASSERT_NE(s, nullptr);
  SpoolRowPICINFO(s, rgb.data(), 3);
  EXPECT_EQ(read("keep.bmp"), (Bytes{'o', 'l', 'd'}));
  SpoolRowPICINFO(s, rgb.data() + 9, 3);
  ASSERT_TRUE(SpoolClosePICINFO(s));
  EXPECT_EQ(readBack(path, 3, 2), rgb);
  int files = 0;
  for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1) << "no temporary file is left";
}

}  // namespace
