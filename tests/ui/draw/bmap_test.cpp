// Pictures on the raster test device, on 24- and 8-bit screens: loading the
// program's pictures and BMP files at each depth, drawing at any size,
// exclusive-or and dimmed, the checker mask, offscreen drawing and its
// nesting, grabs, copies, PICINFO images, the plug-ins' row, swatches and
// saving.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/windmgr.h"
#include "geomkern/gk_dib.h"
#include "geomkern/gk_dir.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_pict.h"
#include "geomkern/gk_rsrc.h"
#include "support/drawview.h"
#include "support/tempfolder.h"
#include "ui/draw/bmap.h"
#include "ui/draw/dev.h"
#include "ui/shell/winstart.h"

namespace {

using Bytes = std::vector<uint8_t>;

// ---- Pictures made here -----------------------------------------------------------

// Colours of the program palette, so that an 8-bit screen shows them
// exactly, whose channels also survive 16-bit pixels (5 bits each).
DevColorRef paletteColour(int entry) {
  const uint8_t* c = winProgramPalette()[entry];
  return devRGB(c[0], c[1], c[2]);
}

// The test picture's colour at (x, y), y from the top: four colours.
DevColorRef colourAt(int x, int y) {
  // Each row is shifted by two entries against the one above, so (0, 0) shows entry 47 and (0, 1)
  // shows entry 190. Direct neighbours differ both across and down.
  static const int kEntries[] = {47, 89, 190, 135};
  return paletteColour(kEntries[(x + 2 * y) % 4]);
}

// Writes the low byte first, as BMP headers require: 40 becomes the bytes 40, 0, 0, 0. The buffer
// must already hold at + 4 bytes.
void put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// A BMP file of w x h at bits (1, 4, 8, 16, 24 or 32) holding colourAt; at 8
// bits or fewer its table holds the four colours (two at 1 bit, so the
// picture is only approximate there).
Bytes bmpFile(int w, int h, int bits) {
  const int colours = bits <= 8 ? (bits == 1 ? 2 : 4) : 0;
  // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which round up to 4
  // words or 16 bytes.
  const size_t stride = size_t((w * bits + 31) / 32 * 4);
  const size_t offBits = 14 + 40 + size_t(colours) * 4;
  // The zero fill matters: it leaves the compression field at uncompressed, clears the row
  // padding, and lets the 1- and 4-bit cases below set their bits with an or.
  Bytes b(offBits + stride * size_t(h), 0);
  b[0] = 'B', b[1] = 'M';
  put32(b, 2, uint32_t(b.size()));
  put32(b, 10, uint32_t(offBits));
  put32(b, 14, 40);
  put32(b, 18, uint32_t(w));
  // A positive height means that the rows are stored from the bottom up.
  put32(b, 22, uint32_t(h));
  b[26] = 1;
  b[28] = uint8_t(bits);
  // States the number of table entries, because a 4- or 8-bit file would otherwise be taken to
  // have the full 16 or 256.
  put32(b, 46, uint32_t(colours));
  for (int i = 0; i < colours; ++i) {
    // In row 0 the colour at x = i is that of index i, so the table and the pixel indices below
    // agree.
    const DevColorRef c = colourAt(i, 0);
    b[54 + i * 4] = uint8_t(devBValue(c)), b[55 + i * 4] = uint8_t(devGValue(c));
    b[56 + i * 4] = uint8_t(devRValue(c));
  }
  for (int y = 0; y < h; ++y) {
    // Row y = 0 is the top of the picture and goes last in the file.
    uint8_t* row = b.data() + offBits + size_t(h - 1 - y) * stride;
    for (int x = 0; x < w; ++x) {
      // The final remainder folds the index into the table: at 1 bit index 3 becomes 1. Above 8
      // bits there is no table and index is not used.
      const int index = (x + 2 * y) % 4 % (colours ? colours : 4);
      const DevColorRef c = colourAt(x, y);
      switch (bits) {
        // The leftmost pixel is the most significant bit of its byte; at 4 bits it is likewise the
        // high half.
        case 1: row[x / 8] |= uint8_t(index << (7 - x % 8)); break;
        case 4: row[x / 2] |= uint8_t(index << (x % 2 ? 0 : 4)); break;
        case 8: row[x] = uint8_t(index); break;
        case 16: {
          // Five bits each of red, green and blue with red highest; the low three bits of every
          // channel are lost.
          const unsigned v = unsigned(devRValue(c) >> 3) << 10 | unsigned(devGValue(c) >> 3) << 5 |
                             unsigned(devBValue(c) >> 3);
          row[x * 2] = uint8_t(v), row[x * 2 + 1] = uint8_t(v >> 8);
          break;
        }
        default: {
          // At 32 bits the fourth byte of each pixel stays zero.
          uint8_t* p = row + size_t(x) * size_t(bits / 8);
          p[0] = uint8_t(devBValue(c)), p[1] = uint8_t(devGValue(c)), p[2] = uint8_t(devRValue(c));
        }
      }
    }
  }
  return b;
}

int64_t strideOf(int w, int bits) { return (int64_t(w) * bits + 31) / 32 * 4; }

// ---- The screen -----------------------------------------------------------------------

// A view on a raster screen of 24 or 8 bits. On the 8-bit one the program
// palette is the frame's palette and realised, so it is the system palette;
// or, for the raster operations that work on an 8-bit screen's entries, the
// device's own palette, whose white is entry 255 (as the system's static
// white is).
struct Pictures : ::testing::Test, TempDataFolder {
  DrawView v{};
  std::vector<GkResource> resources;
  // Owns the bytes that resources points to. When the outer vector grows, its inner vectors move
  // but keep their buffers, so the stored pointers stay valid.
  std::vector<Bytes> resourceBytes;

  void open(int bits, bool programPalette = true) {
    // Lets a test call open once per screen depth; on the first call v is still empty and close
    // returns at once.
    close();
    RasterCaps caps;
    caps.bitsPixel = bits;
    caps.palette = bits == 8;
    v = drawViewOpen(caps, 64, 48);
    if (bits == 8 && programPalette) {
      uint8_t rgb[256][3];
      for (int i = 0; i < 256; ++i) std::memcpy(rgb[i], winProgramPalette()[i], 3);
      hPalOrlun = rasterCreatePalette(rgb, 256);
      // The palette has to be selected into the context before realising it can make it the system
      // palette.
      drawDev()->selectPalette(v.dc, hPalOrlun, false);
      drawDev()->realizePalette(v.dc);
      for (int i = 0; i < 256; ++i) {
        const uint8_t* c = winProgramPalette()[i];
        devSetPaletteRGB(i, c[0], c[1], c[2]);
      }
    }
    // Each screen starts without a checker mask and with an empty call log, so sizes and calls
    // seen by a test are its own.
    devFreeCheckerMask();
    rasterClearLog();
  }
  void close() {
    if (!v.rec) return;
    devFreeCheckerMask();
    drawViewClose(v);
  }
  void SetUp() override {
    ASSERT_TRUE(openDataFolder("bmap"));
    blocks = garbyLiveBlocks();
  }
  // The view is closed and the resource table removed before blocks are counted, and the table
  // goes while the vector holding it is still alive.
  void TearDown() override {
    close();
    if (!resources.empty()) rsrcRemoveTable(resources.data());
    closeDataFolder();
    EXPECT_EQ(garbyLiveBlocks(), blocks) << "picture memory was left behind";
  }
  // Adds pictures to the program's own, by name.
  void addPictures(std::vector<std::pair<const char*, Bytes>> pictures) {
    for (auto& p : pictures) {
      resourceBytes.push_back(p.second);
      // The pointer is taken from the stored copy, not from p, which ends with this call.
      resources.push_back({p.first, resourceBytes.back().data(), unsigned(resourceBytes.back().size())});
    }
    // The table is registered by the address of the vector's data. Adding entries while it is
    // registered could move them, so a test that calls this again must first remove the table and
    // clear resources.
    ASSERT_TRUE(rsrcAddTable(resources.data(), unsigned(resources.size())));
  }
  // The colours of a w x h area of the view.
  std::vector<DevColorRef> area(int x, int y, int w, int h) {
    // Reads row by row from the top, the same order in which expected builds its list, so the two
    // compare directly.
    std::vector<DevColorRef> out;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) out.push_back(rasterGetRGB(v.dc, x + i, y + j));
    return out;
  }
  // With a scale, each source pixel becomes a square block: at scale 3 the pixel (4, 2) shows
  // colourAt(1, 0).
  static std::vector<DevColorRef> expected(int w, int h, int scale = 1) {
    std::vector<DevColorRef> out;
    for (int j = 0; j < h * scale; ++j)
      for (int i = 0; i < w * scale; ++i) out.push_back(colourAt(i / scale, j / scale));
    return out;
  }
  size_t blocks = 0;
};

TEST_F(Pictures, LoadedAtEachDepthForEachScreen) {
  // Files of 4 and 8 bits keep their depth on both screens. Those of 16 bits or more become 24
  // bits deep on the 24-bit screen and 8 on the other, and 1-bit files are refused.
  struct Case {
    int file, screen;
    bool loads;
    int depth;
  } cases[] = {
      {4, 24, true, 4},  {8, 24, true, 8},  {16, 24, true, 24}, {24, 24, true, 24},
      {32, 24, true, 24}, {4, 8, true, 4},  {8, 8, true, 8},    {16, 8, true, 8},
      {24, 8, true, 8},  {32, 8, true, 8},
      {1, 24, false, 0}, {1, 8, false, 0},
  };
  for (const Case& c : cases) {
    for (bool fromFile : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.file << "-bit " << (fromFile ? "file" : "picture")
                                        << " on a " << c.screen << "-bit screen");
      open(c.screen);
      const Bytes bytes = bmpFile(5, 3, c.file);  // 5 wide: every depth pads its rows
      Bmap b{};
      bool loaded;
      if (fromFile) {
        write("pict.bmp", bytes);
        // The file is loaded by its bare name, so the current folder must be the data folder that
        // write put it in.
        dirRestoreOrlunWD();
        loaded = devLoadBmapFile("pict.bmp", &b);  // in the kernel's current folder
      } else {
        const GkResource r{"T.ICN", bytes.data(), unsigned(bytes.size())};
        rsrcAddTable(&r, 1);
        loaded = devLoadBmap("/some/folder/t.icn", &b);  // its file name, in any case
        // The table must go before r, a local of this block, does.
        rsrcRemoveTable(&r);
      }
      EXPECT_EQ(loaded, c.loads);
      if (!c.loads) {
        EXPECT_EQ(b.dib, nullptr);
        continue;
      }
      // Checks both sides in one number: 5 * 10 + 3.
      EXPECT_EQ(b.width * 10 + b.height, 53);
      EXPECT_EQ(b.depth, c.depth);
      // A 16-bit file has rows of 12 bytes and so a size of 36, even though its pixels now have
      // depth 24.
      EXPECT_EQ(b.size, 3 * strideOf(5, c.file)) << "the size as read";
      // The extension keeps its dot, and both it and the name take their case from the path asked
      // for, not from the resource T.ICN.
      EXPECT_STREQ(b.ext, fromFile ? ".bmp" : ".icn");
      EXPECT_STREQ(b.name, fromFile ? "pict.bmp" : "t.icn");
      devDrawBmap(2, 1, &b, DEV_BMAP_COPY);
      EXPECT_EQ(area(2, 1, 5, 3), expected(5, 3));
      devFreeBmap(&b);
    }
  }
}

TEST_F(Pictures, TheProgramsOwnPicturesAndAMissingOne) {
  open(24);
  Bmap b{};
  ASSERT_TRUE(devLoadBmap("PRESENT.ICN", &b));
  EXPECT_EQ(b.width * 1000 + b.height, 400240);
  EXPECT_EQ(b.depth, 4);
  devFreeBmap(&b);
  ASSERT_TRUE(devLoadBmap("staff.icn", &b));
  devFreeBmap(&b);
  EXPECT_FALSE(devLoadBmap("orlup.icn", &b));
  EXPECT_EQ(b.dib, nullptr);
  EXPECT_FALSE(devLoadBmapFile(pathOf("none.bmp").c_str(), &b));
  EXPECT_FALSE(devLoadBmap("", &b));
}

TEST_F(Pictures, AHighlightPictureHasTheStemOfItsPicture) {
  open(24);
  // Only WPLUS has a highlight picture. Its size of 6 against 4 shows below that the .HLT entry
  // was loaded and not the .ICN one again.
  addPictures({{"WPLUS.ICN", bmpFile(4, 4, 4)}, {"WPLUS.HLT", bmpFile(6, 6, 4)}, {"WMINUS.ICN", bmpFile(4, 4, 4)}});
  Bmap plus{}, minus{}, hlt{};
  ASSERT_TRUE(devLoadBmap("wplus.icn", &plus));
  ASSERT_TRUE(devLoadBmap("wminus.icn", &minus));
  EXPECT_TRUE(devLoadHighlightBmap(&plus, &hlt));
  EXPECT_EQ(hlt.width, 6);
  devFreeBmap(&hlt);
  EXPECT_FALSE(devLoadHighlightBmap(&minus, &hlt));
  // A zeroed record has no name to take a stem from.
  Bmap unnamed{};
  EXPECT_FALSE(devLoadHighlightBmap(&unnamed, &hlt));
  devFreeBmap(&plus);
  devFreeBmap(&minus);
}

TEST_F(Pictures, DrawnAtItsOwnSizeOrResampled) {
  for (int screen : {24, 8}) {
    SCOPED_TRACE(screen);
    open(screen);
    addPictures({{"P.ICN", bmpFile(3, 2, 24)}});
    Bmap b{};
    ASSERT_TRUE(devLoadBmap("p.icn", &b));
    devStretchBmap(nullptr, 1, 1, 3, 2, &b, DEV_BMAP_COPY);
    EXPECT_EQ(area(1, 1, 3, 2), expected(3, 2));
    devStretchBmap(v.window, 10, 5, 9, 6, &b, DEV_BMAP_COPY);  // by its window
    EXPECT_EQ(area(10, 5, 9, 6), expected(3, 2, 3));
    // A record whose depth cannot be resampled is drawn at its own size only.
    Bmap odd = b;
    odd.depth = 32;
    rasterClearLog();
    devStretchBmap(nullptr, 30, 5, 6, 4, &odd, DEV_BMAP_COPY);
    EXPECT_TRUE(rasterCalls(RC_STRETCHDIB).empty());
    devStretchBmap(nullptr, 30, 5, 3, 2, &odd, DEV_BMAP_COPY);
    EXPECT_EQ(area(30, 5, 3, 2), expected(3, 2));
    EXPECT_EQ(rasterDCsHeld(), 0);
    devFreeBmap(&b);
    // Removes and empties the table so that the pass for the next screen can add its own.
    rsrcRemoveTable(resources.data());
    resources.clear();
  }
}

TEST_F(Pictures, ExclusiveOrTwiceChangesNothing) {
  open(24);
  addPictures({{"P.ICN", bmpFile(7, 5, 4)}});
  Bmap b{};
  ASSERT_TRUE(devLoadBmap("p.icn", &b));
  // A diagonal of changing colours over the background, so that exclusive-or is also tried on
  // pixels that are not black.
  for (int x = 0; x < 64; ++x) rasterSetPixel(v.dc, x, x % 48, devRGB(x * 3, 9, 200));
  const std::vector<uint32_t> before = rasterSnapshot(v.dc);
  // The cast gives both list elements the type int, which the braced list needs.
  for (int flags : {int(DEV_BMAP_XOR), DEV_BMAP_XOR | DEV_BMAP_DIM}) {
    devStretchBmap(nullptr, 3, 4, 7, 5, &b, flags);
    // Guards against a call that draws nothing, which would pass the comparison after the second
    // drawing.
    EXPECT_NE(rasterSnapshot(v.dc), before) << flags;
    devStretchBmap(nullptr, 3, 4, 7, 5, &b, flags);
    EXPECT_EQ(rasterSnapshot(v.dc), before) << flags;
    devStretchBmap(nullptr, 5, 2, 14, 10, &b, flags | 16);  // resampled too; 16 changes nothing
    devStretchBmap(nullptr, 5, 2, 14, 10, &b, flags);
    EXPECT_EQ(rasterSnapshot(v.dc), before) << flags;
  }
  devFreeBmap(&b);
}

TEST_F(Pictures, DimmingBlackensACheckerFromTheTopLeftPixel) {
  for (int screen : {24, 8}) {
    SCOPED_TRACE(screen);
    open(screen, false);
    const uint8_t rose[3] = {200, 40, 90};
    Bmap b{};
    // The size must be set first, because devFillSwatch fills a picture of the size it finds in
    // the record.
    b.width = 9, b.height = 5;  // 9: the mask's words do not end with it
    devFillSwatch(rose, &b);
    // An undimmed drawing beside the dimmed one serves as the reference, since an 8-bit screen may
    // show the swatch in something other than the exact rose.
    devStretchBmap(nullptr, 40, 3, 9, 5, &b, DEV_BMAP_COPY);
    devStretchBmap(nullptr, 5, 3, 9, 5, &b, DEV_BMAP_COPY | DEV_BMAP_DIM);
    // Pixels whose i + j is even turn black, beginning with (0, 0), and the odd ones keep the
    // reference colour.
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < 9; ++i)
        EXPECT_EQ(rasterGetRGB(v.dc, 5 + i, 3 + j), (i + j) % 2 ? rasterGetRGB(v.dc, 40 + i, 3 + j) : 0)
            << i << ", " << j;  // kept pixels as the screen shows the picture undimmed
    EXPECT_EQ(rasterGetRGB(v.dc, 4, 3), devRGB(0, 0, 0)) << "nothing outside";
    EXPECT_EQ(rasterGetRGB(v.dc, 14, 3), devRGB(0, 0, 0)) << "nothing outside";
    EXPECT_EQ(rasterDCsHeld(), 0);
    devFreeBmap(&b);
  }
}

TEST_F(Pictures, TheMaskGrowsByTheRemainderAndIsKept) {
  open(24);
  // Width and height each keep the largest value needed so far. The fifth step asks for 4 rows but
  // keeps 12, and the last needs only 8 + 8 = 16 columns but keeps 32 while the height grows to
  // 20.
  const struct {
    int width, height;
    int maskWidth, maskHeight;
    bool kept;  // the bitmap of the step before is returned
  } steps[] = {
      {20, 10, 24, 10, false},  // 20 + 20 mod 16, not 32
      {22, 12, 28, 12, false},  // 22 + 6
      {16, 12, 28, 12, true},   // 16 + 0
      {14, 3, 28, 12, true},    // 14 + 14
      {24, 4, 32, 12, false},   // 24 + 8
      {8, 20, 32, 20, false},   // taller
  };
  DevBitmap last = nullptr;
  int w = 0, h = 0;
  devCheckerMaskSize(&w, &h);
  EXPECT_EQ(w + h, 0) << "none before its first use";
  for (const auto& s : steps) {
    SCOPED_TRACE(::testing::Message() << s.width << " x " << s.height);
    DevBitmap mask = devCheckerMask(s.width, s.height);
    ASSERT_NE(mask, nullptr);
    devCheckerMaskSize(&w, &h);
    EXPECT_EQ(w, s.maskWidth);
    EXPECT_EQ(h, s.maskHeight);
    EXPECT_EQ(mask == last, s.kept);
    // One element for each pixel, which the index y * 32 + x below relies on.
    EXPECT_EQ(rasterBitmapPixels(mask).size(), size_t(w * h));
    last = mask;
  }
  // Even rows 0x5555, odd rows 0xAAAA, most significant bit first.
  const std::vector<uint32_t> px = rasterBitmapPixels(last);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(px[size_t(y * 32 + x)], uint32_t((x + y) % 2)) << x << ", " << y;
  const int live = rasterLiveObjects();
  devFreeCheckerMask();
  EXPECT_EQ(rasterLiveObjects(), live - 1) << "one mask alive at a time";
}

TEST_F(Pictures, NestedOffscreenDrawings) {
  open(24);
  DevDC view = v.dc;
  Offscreen* outer = devBeginOffscreen(20, 10);
  ASSERT_NE(outer, nullptr);
  // The view's context is now on the stack, where ending the drawing finds it again.
  EXPECT_EQ(v.rec->dcDepth, 1);
  devSetColor(3);
  devFillRect(0, 0, 20, 10);
  Offscreen* inner = devBeginOffscreen(6, 4);
  ASSERT_NE(inner, nullptr);
  devSetColor(5);
  devFillRect(0, 0, 6, 4);
  Bmap* got = devEndOffscreen(inner);
  // Ending the inner drawing makes the outer one current again, so the next fill lands there.
  // Drawings must therefore end in the reverse order of their beginning.
  EXPECT_EQ(v.rec->dcDepth, 1);
  devSetColor(7);
  devFillRect(10, 0, 10, 10);
  Bmap* all = devEndOffscreen(outer);
  EXPECT_EQ(v.rec->drawDC, view) << "the view's context is back";
  EXPECT_EQ(v.rec->dcDepth, 0);
  EXPECT_EQ(rasterCountOther(view, 0), 0) << "nothing reached the view";
  ASSERT_TRUE(got && got->dib && all && all->dib);
  EXPECT_EQ(got->width * 10 + got->height, 64);
  EXPECT_EQ(got->depth, 24);
  // Drawn back on the view: the inner one holds only its own drawing, the
  // outer one none of the inner's.
  devDrawBmap(0, 0, got, DEV_BMAP_COPY);
  // Placed at y = 20, clear of the inner picture. Row 22 is then row 2 of the outer one, which the
  // inner drawing's 6 x 4 fill would have covered had it leaked.
  devDrawBmap(0, 20, all, DEV_BMAP_COPY);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(rasterGetRGB(view, x, y), drawViewRef(5));
  for (int x = 0; x < 20; ++x) EXPECT_EQ(rasterGetRGB(view, x, 22), drawViewRef(x < 10 ? 3 : 7)) << x;
  for (Bmap* b : {got, all}) {
    devFreeBmap(b);
    // devFreeBmap releases the pixels; the record returned by devEndOffscreen is a block of its
    // own and is freed separately.
    Free(b);
  }
  EXPECT_EQ(rasterDCsHeld(), 0);
}

TEST_F(Pictures, NoOffscreenDrawingOnAFullStackOrWithoutAView) {
  open(24);
  std::vector<Offscreen*> open8;
  for (int i = 0; i < DEV_DC_STACK; ++i) open8.push_back(devBeginOffscreen(2, 2));
  for (Offscreen* o : open8) ASSERT_NE(o, nullptr);
  DevDC top = v.rec->drawDC;
  // Counted with the stack already full, so an object made by the refused call and left behind
  // would show.
  const int live = rasterLiveObjects();
  EXPECT_EQ(devBeginOffscreen(2, 2), nullptr);
  EXPECT_EQ(v.rec->dcDepth, DEV_DC_STACK) << "nothing pushed";
  EXPECT_EQ(v.rec->drawDC, top);
  EXPECT_EQ(rasterLiveObjects(), live) << "nothing made";
  // Walks backwards because the last drawing begun must be the first to end.
  for (auto it = open8.rbegin(); it != open8.rend(); ++it) {
    Bmap* b = devEndOffscreen(*it);
    devFreeBmap(b);
    Free(b);
  }
  EXPECT_EQ(v.rec->drawDC, v.dc);
  EXPECT_EQ(devBeginOffscreen(0, 5), nullptr);
  WindowRec* w = gWindow;
  gWindow = nullptr;
  EXPECT_EQ(devBeginOffscreen(4, 4), nullptr);
  gWindow = w;
  EXPECT_EQ(rasterDCsHeld(), 0);
}

TEST_F(Pictures, AGrabDrawnBackEqualsItsArea) {
  for (int screen : {24, 8}) {
    SCOPED_TRACE(screen);
    open(screen);
    // Writes raw pixel values, which are palette entries on the 8-bit screen; the remainder keeps
    // them below 200, and neighbours differ.
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) rasterSetPixel(v.dc, x, y, uint32_t(x * 7 + y * 13) % 200);
    Bmap b;
    // b is not initialised when declared, so devInitBmap must come before the grab.
    devInitBmap(&b, 10, 6);
    devGrabBmap(5, 7, &b);
    ASSERT_NE(b.dib, nullptr);
    EXPECT_EQ(b.depth, screen);
    // Read from the screen before the copy is drawn; the target at (40, 30) does not overlap the
    // grabbed area.
    const std::vector<DevColorRef> was = area(5, 7, 10, 6);
    devDrawBmap(40, 30, &b, DEV_BMAP_COPY);
    EXPECT_EQ(area(40, 30, 10, 6), was);
    devFreeBmap(&b);
    // Off the view: nothing of it can be copied.
    devInitBmap(&b, 0, 6);
    devGrabBmap(5, 7, &b);
    EXPECT_EQ(b.dib, nullptr);
  }
}

TEST_F(Pictures, ACopyHasItsOwnPixelsAndResamples) {
  open(24);
  addPictures({{"P.ICN", bmpFile(3, 2, 4)}});
  Bmap b{}, copy{};
  ASSERT_TRUE(devLoadBmap("p.icn", &b));
  devCopyBmap(&copy, &b);
  // This works only on a record that is zeroed or holds valid pixels, because the target's old
  // pixels are freed first.
  devCopyBmap(&copy, &b);  // the first copy's pixels are freed, not lost
  EXPECT_NE(copy.dib, b.dib);
  EXPECT_EQ(copy.depth, 4);
  EXPECT_STREQ(copy.ext, ".icn");
  EXPECT_EQ(copy.size, b.size);
  // The source goes before the copy is drawn, so the drawing below succeeds only if the copy has
  // pixels of its own.
  devFreeBmap(&b);
  devStretchBmap(nullptr, 0, 0, 6, 4, &copy, DEV_BMAP_COPY);
  EXPECT_EQ(area(0, 0, 6, 4), expected(3, 2, 2));
  Bmap empty{};
  // Copying an empty picture also frees the target's pixels, so nothing is left to free at the
  // end.
  devCopyBmap(&copy, &empty);
  EXPECT_EQ(copy.dib, nullptr);
}

TEST_F(Pictures, PicinfoImagesRowsFromTheTop) {
  for (int screen : {24, 8}) {
    SCOPED_TRACE(screen);
    open(screen);
    // Three bytes per pixel in the order red, green, blue, with no padding between rows: 15 bytes
    // for each row of five.
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        const DevColorRef c = colourAt(x, y);
        rgb.insert(rgb.end(), {uint8_t(devRValue(c)), uint8_t(devGValue(c)), uint8_t(devBValue(c))});
      }
    PICINFO picture{5, 3, rgb.data()};
    Bmap b{};
    ASSERT_TRUE(devBmapFromPicinfo(&picture, &b));
    EXPECT_EQ(b.depth, screen);
    devDrawBmap(1, 1, &b, DEV_BMAP_COPY);
    EXPECT_EQ(area(1, 1, 5, 3), expected(5, 3));
    PICINFO none{0, 0, nullptr};
    EXPECT_FALSE(devBmapFromPicinfo(&none, &b));
    EXPECT_EQ(b.dib, nullptr) << "the old pixels went";
    EXPECT_FALSE(devBmapFromPicinfo(nullptr, &b));
    // The buffer holds just 15 pixels, so this width must be refused before any are read.
    PICINFO huge{GK_DIB_MAX_SIDE + 1, 1, rgb.data()};
    EXPECT_FALSE(devBmapFromPicinfo(&huge, &b));
  }
}

TEST_F(Pictures, ThePluginsRowReadsRedGreenBlue) {
  for (int screen : {24, 8}) {
    SCOPED_TRACE(screen);
    open(screen);
    // On the 8-bit screen the values are palette entries 20 to 83, so the row has to be translated
    // into colours.
    for (int x = 0; x < 64; ++x) rasterSetPixel(v.dc, x, 9, screen == 8 ? uint32_t(20 + x) : devRGB(x, 100, 200));
    int32_t width = 6;
    void* row = devGetBmapRow24b(&width, 9);
    GkDibInfo d;
    ASSERT_TRUE(gkDibInfo(row, &d));
    EXPECT_EQ(d.bits, 24) << "every screen's row in 24 bits";
    EXPECT_EQ(d.width * 10 + d.height, 61);
    for (int x = 0; x < 6; ++x) {
      const DevColorRef c = rasterGetRGB(v.dc, x, 9);
      // Red comes first in this row, the reverse of the usual order in a 24-bit bitmap.
      EXPECT_EQ(Bytes(d.pixels + x * 3, d.pixels + x * 3 + 3),
                (Bytes{uint8_t(devRValue(c)), uint8_t(devGValue(c)), uint8_t(devBValue(c))}));
    }
    // The row belongs to the caller and has to be freed.
    FreeSafe(row);
    width = 0;
    EXPECT_EQ(devGetBmapRow24b(&width, 9), nullptr);
    width = 4;
    WindowRec* w = gWindow;
    gWindow = nullptr;
    EXPECT_EQ(devGetBmapRow24b(&width, 9), nullptr) << "no view";
    gWindow = w;
  }
}

TEST_F(Pictures, SwatchesAtEachDepth) {
  const uint8_t white[3] = {255, 255, 255}, rose[3] = {200, 40, 90};
  for (int screen : {24, 8}) {
    SCOPED_TRACE(screen);
    open(screen);
    // The list holds the addresses of the two arrays, so the comparison with white below tells
    // them apart by pointer.
    for (const uint8_t* rgb : {white, rose}) {
      Bmap b{};
      b.width = 13, b.height = 3;  // 39 pixels: eight at a time, then the rest
      devFillSwatch(rgb, &b);
      GkDibInfo d;
      ASSERT_TRUE(gkDibInfo(b.dib, &d));
      EXPECT_EQ(b.depth, screen);
      EXPECT_EQ(d.bits, screen);
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 13; ++x) {
          // Rows are reached by the stride, not the width: 13 pixels take 16 bytes at 8 bits and
          // 40 at 24.
          const uint8_t* p = d.pixels + y * d.stride + x * (screen / 8);
          if (screen == 24)
            EXPECT_EQ(Bytes(p, p + 3), (Bytes{rgb[2], rgb[1], rgb[0]}));
          else if (rgb == white)
            EXPECT_EQ(*p, 47) << "white is the palette's white entry everywhere";
          else
            EXPECT_GE(*p, 10) << "a dithered mix of the palette's cube";
        }
      devFillSwatch(rgb, &b);  // the first pixels are freed
      devFreeBmap(&b);
    }
  }
}

TEST_F(Pictures, SavedAndReadBack) {
  open(24);
  addPictures({{"P.ICN", bmpFile(5, 3, 4)}});
  Bmap b{}, back{};
  ASSERT_TRUE(devLoadBmap("p.icn", &b));
  // The picture is saved under its bare name and read back by full path, so the current folder
  // must be the data folder.
  dirRestoreOrlunWD();
  EXPECT_TRUE(devSaveBmap(&b, "saved.bmp"));
  ASSERT_TRUE(devLoadBmapFile(pathOf("saved.bmp").c_str(), &back));
  devDrawBmap(0, 0, &back, DEV_BMAP_COPY);
  EXPECT_EQ(area(0, 0, 5, 3), expected(5, 3));
  Bmap empty{};
  EXPECT_FALSE(devSaveBmap(&empty, "empty.bmp"));
  // A refused save leaves no content under that name.
  EXPECT_EQ(read("empty.bmp").size(), 0u);
  devFreeBmap(&b);
  devFreeBmap(&back);
}

}  // namespace
