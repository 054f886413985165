// BMP files and packed DIBs: hostile files refused with nothing kept, saved
// files read back byte for byte, top-down files kept bottom-up, the colours
// of every depth, resources, and new DIBs.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "geomkern/gk_byteorder.h"
#include "geomkern/gk_dib.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_pict.h"
#include "geomkern/gk_rsrc.h"
#include "support/tempfolder.h"

namespace fs = std::filesystem;

namespace {

// A BMP file described field by field, so a case can break one of them.
struct BmpFields {
  // The default case is 3 x 2 at 8 bits: 14 + 40 header bytes, 256 table entries of 4 bytes and
  // two rows padded to 4 bytes, 1086 bytes in all.
  int32_t width = 3, height = 2;
  uint16_t bits = 8, planes = 1;
  uint32_t compression = 0, clrUsed = 0, infoSize = 40;
  // Held in 64 bits so that an offset such as 0xFFFFFFF0 stays positive and is not mistaken for
  // the -1 default.
  int64_t offBits = -1;  // -1: right after the table
  size_t cut = 0;        // bytes dropped from the end
  // Applied after cut; 0 means no limit, so an empty file cannot be asked for this way.
  size_t keep = 0;       // when set, only the first keep bytes are kept
  bool magic = true;
};

using Bytes = std::vector<unsigned char>;

// These helpers do no bounds check: the whole field must already lie inside b.
void le32(Bytes& b, size_t at, uint32_t v) { gkWriteLE32(b.data() + at, v); }
void le16(Bytes& b, size_t at, uint16_t v) { gkWriteLE16(b.data() + at, v); }

// Pixel bytes and table entries are written up to a cap: a case with a huge
// size is refused on its header, long before its bytes would matter.
Bytes build(const BmpFields& s) {
  // The height is negated in 64 bits because INT32_MIN has no positive counterpart in an int; it
  // gives 2147483648 rows.
  const uint64_t rows = s.height < 0 ? uint64_t(-int64_t(s.height)) : uint64_t(s.height);
  // Rows are padded to 4 bytes: 3 pixels of 8 bits are 24 bits, (24 + 31) / 32 = 1 word, so 4
  // bytes. A negative width turns into a huge unsigned one here, which the cap on pixels absorbs.
  const uint64_t stride = (uint64_t(uint32_t(s.width)) * s.bits + 31) / 32 * 4;
  // Up to 8 bits a clrUsed of 0 stands for the full table, 256 entries at 8 bits; above that there
  // is a table only if clrUsed asks for one.
  uint64_t entries = s.bits <= 8 ? (s.clrUsed ? s.clrUsed : 1u << s.bits) : s.clrUsed;
  // Only the bytes written are capped. The header below still gets the uncapped clrUsed, which is
  // the value the reader has to judge.
  entries = std::min<uint64_t>(entries, 1024);
  const uint64_t pixels = std::min<uint64_t>(stride * rows, 1 << 20);
  Bytes b(14 + s.infoSize + entries * 4 + pixels, 0);
  if (s.magic) b[0] = 'B', b[1] = 'M';
  // The size is stored before anything is cut off, so a truncated file still declares its full
  // length.
  le32(b, 2, uint32_t(b.size()));
  le32(b, 10, s.offBits >= 0 ? uint32_t(s.offBits) : uint32_t(14 + s.infoSize + entries * 4));
  if (s.infoSize >= 40) {
    le32(b, 14, s.infoSize);
    le32(b, 18, uint32_t(s.width));
    le32(b, 22, uint32_t(s.height));
    le16(b, 26, s.planes);
    le16(b, 28, s.bits);
    le32(b, 30, s.compression);
    le32(b, 46, s.clrUsed);
  }
  // Entry i holds blue 3i, green 3i + 1 and red 3i + 2, modulo 256, with the fourth byte left 0.
  // Entry 100 is therefore 44, 45, 46.
  for (uint64_t i = 0; i < entries; ++i)
    for (int k = 0; k < 3; ++k) b[14 + s.infoSize + i * 4 + k] = uint8_t(i * 3 + k);
  // Pixels are placed by counting back from the end, so they follow the table whatever the header
  // length or the declared offset.
  for (uint64_t i = 0; i < pixels; ++i) b[b.size() - pixels + i] = uint8_t(i * 7 + 1);
  b.resize(b.size() - std::min(s.cut, b.size()));
  if (s.keep) b.resize(std::min(s.keep, b.size()));
  return b;
}

// Each test gets its own data folder. file() writes the bytes there and returns the full path;
// calls without a name reuse x.bmp, so a later call replaces the earlier file.
struct DibFiles : ::testing::Test, TempDataFolder {
  void SetUp() override { ASSERT_TRUE(openDataFolder("dib")); }
  void TearDown() override { closeDataFolder(); }
  std::string file(const Bytes& b, const char* name = "x.bmp") {
    write(name, b);
    return pathOf(name);
  }
};

// Each broken file goes through three entrances, memory, LoadDIB and OpenPICINFO, so a check
// present in only one of them would show up.
TEST_F(DibFiles, HostileFilesAreRefusedAndKeepNothing) {
  struct Case {
    const char* what;
    BmpFields spec;
  };
  // Starts from the valid defaults and changes only the named fields, so a refusal can be put down
  // to that change.
  auto with = [](auto change) {
    BmpFields s;
    change(s);
    return s;
  };
  // Sizes are chosen against the 1086-byte default file, whose table covers bytes 54 to 1077.
  // Keeping 10 bytes ends inside the 14-byte file header, 30 inside the info header and 600 inside
  // the table; cutting 1 byte shortens only the last row. Offset 154 points into the table. The
  // last case declares 1 GiB of pixels while build writes 1 MiB.
  const Case cases[] = {
      {"truncated file header", with([](BmpFields& s) { s.keep = 10; })},
      {"truncated info header", with([](BmpFields& s) { s.keep = 30; })},
      {"truncated pixels", with([](BmpFields& s) { s.cut = 1; })},
      {"truncated colour table", with([](BmpFields& s) { s.keep = 600; })},
      {"not BM", with([](BmpFields& s) { s.magic = false; })},
      {"zero width", with([](BmpFields& s) { s.width = 0; })},
      {"zero height", with([](BmpFields& s) { s.height = 0; })},
      {"negative width", with([](BmpFields& s) { s.width = -3; })},
      {"huge width", with([](BmpFields& s) { s.width = 16385; })},
      {"huge top-down height", with([](BmpFields& s) { s.height = -16385; })},
      {"most negative height", with([](BmpFields& s) { s.height = INT32_MIN; })},
      {"too many colours at 8 bits", with([](BmpFields& s) { s.clrUsed = 257; })},
      {"too many colours at 4 bits", with([](BmpFields& s) { s.bits = 4, s.clrUsed = 17; })},
      {"too many colours at 1 bit", with([](BmpFields& s) { s.bits = 1, s.clrUsed = 3; })},
      {"offset past the end", with([](BmpFields& s) { s.offBits = 1 << 20; })},
      {"offset inside the table", with([](BmpFields& s) { s.offBits = 14 + 40 + 100; })},
      {"offset inside the header", with([](BmpFields& s) { s.offBits = 20; })},
      {"run-length compression", with([](BmpFields& s) { s.compression = 1; })},
      {"bit-field compression", with([](BmpFields& s) { s.bits = 32, s.compression = 3; })},
      {"2 bits a pixel", with([](BmpFields& s) { s.bits = 2; })},
      {"0 bits a pixel", with([](BmpFields& s) { s.bits = 0; })},
      {"two planes", with([](BmpFields& s) { s.planes = 2; })},
      {"core header", with([](BmpFields& s) { s.infoSize = 12; })},
      {"header too long", with([](BmpFields& s) { s.infoSize = 200; })},
      // 0xFFFFFFF0 + 24 pixel bytes wraps to 8 in 32 bits, inside the file.
      {"offset overflowing 32 bits", with([](BmpFields& s) { s.bits = 24, s.offBits = 0xFFFFFFF0u; })},
      // 4 x 0x40000001 entries wraps to 4 in 32 bits.
      {"table size overflowing 32 bits",
       with([](BmpFields& s) { s.bits = 24, s.clrUsed = 0x40000001u; })},
      {"pixel size past the file",
       with([](BmpFields& s) { s.width = 16384, s.height = 16384, s.bits = 32; })},
  };
  const Bytes good = build(BmpFields());
  void* accepted = gkDibFromBMP(good.data(), good.size());
  ASSERT_NE(accepted, nullptr) << "the unbroken file must be accepted for the table to mean anything";
  FreeSafe(accepted);
  for (const Case& c : cases) {
    const Bytes b = build(c.spec);
    // Counted afresh for each case, so that a kept block is reported under the case that caused it
    // and not under the following ones.
    const size_t live = garbyLiveBlocks();
    EXPECT_EQ(gkDibFromBMP(b.data(), b.size()), nullptr) << c.what;
    EXPECT_EQ(LoadDIB(file(b).c_str()), nullptr) << c.what;
    EXPECT_EQ(OpenPICINFO(file(b).c_str()), nullptr) << c.what;
    EXPECT_EQ(garbyLiveBlocks(), live) << c.what << ": a refused file kept a block";
  }
  EXPECT_EQ(LoadDIB(pathOf("missing.bmp").c_str()), nullptr);
  EXPECT_EQ(LoadDIB(dir.c_str()), nullptr) << "a folder";
  EXPECT_EQ(LoadDIB(nullptr), nullptr);
}

// A DIB of every pixel distinct (within its depth), with a table of known
// colours.
void* patterned(int width, int height, int bits) {
  // Entries are red, green, blue, 0, so entry 10 is (10, 245, 5).
  GkPaletteEntry pal[256];
  for (int i = 0; i < 256; ++i) pal[i][0] = uint8_t(i), pal[i][1] = uint8_t(255 - i), pal[i][2] = uint8_t(i / 2), pal[i][3] = 0;
  void* dib = CreateDIB(width, height, bits, pal);
  GkDibInfo d;
  // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
  // that returns one.
  EXPECT_TRUE(gkDibInfo(dib, &d));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* row = d.pixels + y * d.stride;
      // Values differ between pixels as long as there are at most 5 rows, since 5 steps in y equal
      // 3 in x. At 4 bits the value is masked to 0..15 and can repeat. There the even x takes the
      // high half of the byte, and the two halves are OR-ed in, which relies on the new DIB
      // starting out zeroed.
      const int v = x * 5 + y * 3 + 1;
      if (bits == 24)
        row[x * 3] = uint8_t(v), row[x * 3 + 1] = uint8_t(v * 3), row[x * 3 + 2] = uint8_t(v * 7);
      else if (bits == 8)
        row[x] = uint8_t(v);
      else
        row[x / 2] |= uint8_t((v & 15) << (x % 2 ? 0 : 4));
    }
  return dib;
}

// The widths leave different gaps at the row end: at 24 bits, 3, 9 and 15 bytes are padded to 4,
// 12 and 16. A padding error would change the size or shift the later rows.
TEST_F(DibFiles, SavedFilesReadBackByteForByteWhateverTheRowPadding) {
  for (int bits : {4, 8, 24})
    for (int width : {1, 3, 5}) {
      SCOPED_TRACE("bits " + std::to_string(bits) + " width " + std::to_string(width));
      void* dib = patterned(width, 3, bits);
      const std::string path = pathOf("round.bmp");
      ASSERT_TRUE(SaveDIB(dib, path.c_str()));
      const size_t table = bits <= 8 ? (4u << bits) : 0;
      const size_t stride = (size_t(width) * bits + 31) / 32 * 4;
      // At 8 bits and width 5 this is 14 + 40 + 1024 + 3 x 8 = 1102 bytes.
      EXPECT_EQ(fs::file_size(path), 14 + 40 + table + 3 * stride);
      void* back = LoadDIB(path.c_str());
      ASSERT_NE(back, nullptr);
      // The sizes must agree before the comparison, or memcmp could read beyond the smaller block.
      ASSERT_EQ(garbyBlockSize(back), garbyBlockSize(dib));
      EXPECT_EQ(std::memcmp(back, dib, garbyBlockSize(dib)), 0);
      FreeSafe(dib);
      FreeSafe(back);
    }
  // All nine saves used the same name, so one file is expected; this also shows that saving over
  // an existing file works.
  int files = 0;
  for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1) << "no temporary file is left beside the saved one";
}

TEST_F(DibFiles, TopDownFileIsReadUprightAndKeptBottomUp) {
  BmpFields s;
  s.width = 2, s.height = -2, s.bits = 24;
  Bytes b = build(s);
  // The first row of a top-down file is the top one: red there, blue below.
  const size_t px = 14 + 40;
  // Pixels are stored blue, green, red. Two of them take 6 bytes, padded to 8, which is why the
  // second row is copied to px + 8.
  const uint8_t top[6] = {0, 0, 255, 0, 0, 255}, bottom[6] = {255, 0, 0, 255, 0, 0};
  std::memcpy(&b[px], top, 6);
  std::memcpy(&b[px + 8], bottom, 6);
  void* dib = LoadDIB(file(b).c_str());
  GkDibInfo d;
  ASSERT_TRUE(gkDibInfo(dib, &d));
  EXPECT_EQ(static_cast<GkDibHeader*>(dib)->biHeight, 2);
  EXPECT_EQ(std::memcmp(d.pixels, bottom, 6), 0) << "the bottom row is stored first";
  EXPECT_EQ(std::memcmp(d.pixels + d.stride, top, 6), 0);
  FreeSafe(dib);
  // Opens the same x.bmp again, this time through the interface that counts rows from the top.
  PICINFO* pic = OpenPICINFO(pathOf("x.bmp").c_str());
  ASSERT_NE(pic, nullptr);
  uint8_t r, g, bl;
  GetPICINFO(pic, 1, 0, &r, &g, &bl);
  EXPECT_EQ(r, 255) << "row 0 of a PICINFO is the top one";
  GetPICINFO(pic, 1, 1, &r, &g, &bl);
  EXPECT_EQ(bl, 255);
  FreePICINFO(pic);
}

TEST_F(DibFiles, PicinfoColoursOfEveryDepth) {
  // Two pixels, bottom-up one row: each depth's encoding of (200, 100, 50)
  // and of a second colour, a colour index past the table being black.
  struct Case {
    uint16_t bits;
    uint32_t clrUsed;
    // The row as stored in the file. For 1 bit, 0x40 is binary 01000000, so the pixels are indices
    // 0 and 1; for 4 bits, 0x05 gives index 0 from the high half and 5 from the low half.
    Bytes row;
    // Red, green, blue, the reverse of the order in the file.
    uint8_t second[3];
  } cases[] = {
      {1, 2, {0x40}, {201, 101, 51}},
      {4, 3, {0x05}, {0, 0, 0}},              // index 5 with 3 entries
      {8, 0, {0, 255}, {202, 102, 52}},
      {16, 0, {0xE6, 0x64, 0x1F, 0x00}, {0, 0, 255}},  // 5-5-5: (25, 7, 6), then blue 31
      {24, 0, {50, 100, 200, 3, 2, 1}, {1, 2, 3}},
      {32, 0, {50, 100, 200, 0, 3, 2, 1, 0}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    BmpFields s;
    s.width = 2, s.height = 1, s.bits = c.bits, s.clrUsed = c.clrUsed;
    Bytes b = build(s);
    const size_t entries = c.bits <= 8 ? (c.clrUsed ? c.clrUsed : 1u << c.bits) : 0;
    const size_t table = 14 + 40;
    // Overwrites the generated table: the first entry becomes (200, 100, 50) and the last one the
    // second colour. At 4 bits the last entry is left alone, because index 5 lies beyond the 3
    // entries and must come out black.
    if (entries) {
      const uint8_t first[4] = {50, 100, 200, 0};
      std::memcpy(&b[table], first, 4);
      const size_t last = entries - 1;
      const uint8_t other[4] = {uint8_t(c.second[2]), uint8_t(c.second[1]), uint8_t(c.second[0]), 0};
      if (c.bits != 4) std::memcpy(&b[table + last * 4], other, 4);
    }
    // Only the meaningful bytes are replaced; the padding keeps its generated non-zero values,
    // which must not affect the colours.
    std::memcpy(&b[table + entries * 4], c.row.data(), c.row.size());
    PICINFO* pic = OpenPICINFO(file(b).c_str());
    ASSERT_NE(pic, nullptr) << c.bits;
    int w, h;
    GetPICINFOSize(pic, &w, &h);
    EXPECT_EQ(w * 10 + h, 21);
    uint8_t p[2][3];
    GetPICINFO(pic, 0, 0, &p[0][0], &p[0][1], &p[0][2]);
    GetPICINFO(pic, 1, 0, &p[1][0], &p[1][1], &p[1][2]);
    // 25 gives 200 | 6 = 206, 7 gives 56 | 1 = 57, and 6 gives 48 | 1 = 49.
    const uint8_t first16[3] = {206, 57, 49};  // 5 bits widened: c << 3 | c >> 2
    EXPECT_EQ(Bytes(p[0], p[0] + 3), c.bits == 16 ? Bytes(first16, first16 + 3) : (Bytes{200, 100, 50}))
        << c.bits << " bits, first pixel";
    EXPECT_EQ(Bytes(p[1], p[1] + 3), Bytes(c.second, c.second + 3)) << c.bits << " bits, second pixel";
    // Column 2 is the first one beyond a width of 2. The components are unsigned, so their sum is
    // 0 only if all three are.
    GetPICINFO(pic, 2, 0, &p[0][0], &p[0][1], &p[0][2]);
    EXPECT_EQ(p[0][0] + p[0][1] + p[0][2], 0) << "outside the picture is black";
    FreePICINFO(pic);
  }
}

TEST_F(DibFiles, FailedSaveKeepsTheFileThatWasThere) {
  const std::string path = file(Bytes{'o', 'l', 'd'}, "keep.bmp");
  void* dib = patterned(2, 2, 8);
  static_cast<GkDibHeader*>(dib)->biCompression = 1;
  EXPECT_FALSE(SaveDIB(dib, path.c_str())) << "a DIB that is not ours";
  EXPECT_EQ(read("keep.bmp"), (Bytes{'o', 'l', 'd'}));
  // Put back so that the next refusals come from the path and the null pointer alone.
  static_cast<GkDibHeader*>(dib)->biCompression = 0;
  EXPECT_FALSE(SaveDIB(dib, pathOf("no/such/folder.bmp").c_str()));
  EXPECT_FALSE(SaveDIB(nullptr, path.c_str()));
  EXPECT_TRUE(SaveDIB(dib, path.c_str()));
  // Two rows of 2 pixels, each padded to 4 bytes, account for the final 8.
  EXPECT_EQ(read("keep.bmp").size(), 14u + 40 + 1024 + 8);
  FreeSafe(dib);
}

TEST(Dib, ResourcePicturesAreReadThroughTheSameChecks) {
  BmpFields s;
  const Bytes good = build(s);
  // build writes all 300 entries, so the file is consistent in itself and fails only because 8
  // bits allow 256.
  s.clrUsed = 300;
  const Bytes bad = build(s);
  const GkResource table[] = {{"GOOD.ICN", good.data(), unsigned(good.size())},
                              {"BAD.ICN", bad.data(), unsigned(bad.size())}};
  rsrcAddTable(table, 2);
  // The lower-case name must find GOOD.ICN: the lookup ignores case.
  void* dib = ReadDIBRsrc("good.icn");
  GkDibInfo d;
  EXPECT_TRUE(gkDibInfo(dib, &d));
  EXPECT_EQ(d.width * 10 + d.height, 32);
  FreeSafe(dib);
  const size_t live = garbyLiveBlocks();
  EXPECT_EQ(ReadDIBRsrc("BAD.ICN"), nullptr);
  EXPECT_EQ(ReadDIBRsrc("NONE.ICN"), nullptr);
  EXPECT_EQ(garbyLiveBlocks(), live);
  // The table and the bytes it points to are local, so it has to be unregistered before the test
  // returns.
  rsrcRemoveTable(table);
}

TEST(Dib, NewDibsCarryThePaletteAndRefuseWhatCannotBeDrawn) {
  GkPaletteEntry pal[256] = {};
  pal[3][0] = 10, pal[3][1] = 20, pal[3][2] = 30;
  pal[20][0] = 40;
  void* d8 = CreateDIB(3, 2, 8, pal);
  void* d4 = CreateDIB(5, 1, 4, pal);
  GkDibInfo i8, i4;
  ASSERT_TRUE(gkDibInfo(d8, &i8));
  ASSERT_TRUE(gkDibInfo(d4, &i4));
  EXPECT_EQ(i8.colors, 256u);
  EXPECT_EQ(i4.colors, 16u);
  // Entry 3 starts at byte 12. The palette gave it as red 10, green 20, blue 30, so the order is
  // reversed on the way in.
  EXPECT_EQ(Bytes(i8.table + 12, i8.table + 16), (Bytes{30, 20, 10, 0})) << "blue, green, red";
  EXPECT_EQ(i8.table[20 * 4 + 2], 40);
  EXPECT_EQ(i4.stride, 4);
  // Covers both rows with their padding byte, 2 x 4 bytes.
  for (int64_t k = 0; k < i8.stride * 2; ++k) ASSERT_EQ(i8.pixels[k], 0);
  // The 4-bit table takes the 8-bit one's first 16 entries, the 8-bit one
  // keeps its others.
  const_cast<uint8_t*>(i4.table)[5 * 4] = 99;
  // The source comes first and the destination second: 99 was written into the 4-bit DIB and must
  // appear in the 8-bit one.
  EXPECT_TRUE(DibCopyPalette(d4, d8));
  EXPECT_EQ(i8.table[5 * 4], 99);
  EXPECT_EQ(i8.table[20 * 4 + 2], 40);
  // A 24-bit DIB made without a palette has no table to copy from.
  void* d24 = CreateDIB(2, 2, 24, nullptr);
  EXPECT_FALSE(DibCopyPalette(d24, d8));
  FreeSafe(d4);
  FreeSafe(d8);
  FreeSafe(d24);
  for (int bits : {0, 2, 12, 64}) EXPECT_EQ(CreateDIB(2, 2, bits, pal), nullptr) << bits;
  EXPECT_EQ(CreateDIB(0, 2, 8, pal), nullptr);
  EXPECT_EQ(CreateDIB(2, 16385, 8, pal), nullptr);
}

}  // namespace
