// The program's own pictures as the program loads them: every name of the
// icon list BMAP.LIS, of the cursor list CURSEURS.LIS and of the other
// pictures it loads by name is a 4-bit picture of its kind's size in the one
// common colour table; cursors have a glyph pixel on their hot spot; every
// picture drawn exclusive-or has a black border; the icons keep glyph pixels
// at the palette and menu sizes; the panels have a well at every box their
// lists give.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "geomkern/gk_dib.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_pict.h"
#include "geomkern/gk_rsrc.h"
#include "support/drawview.h"
#include "support/tempfolder.h"
#include "ui/draw/bmap.h"
#include "ui/draw/dib.h"

namespace {

// The table every generated picture shares, 0xRRGGBB.
const uint32_t kCommonTable[16] = {0x000000, 0x454545, 0x757575, 0xA5A5A5, 0xD5D5D5, 0xFFFFFF,
                                   0xFF2020, 0xD04040, 0xFFFF55, 0xAAAA00, 0x2020FF, 0x20FF20,
                                   0x32FAFA, 0xFFC800, 0xA032FF, 0xD2965F};
const int kBlack = 0, kDarkGrey = 1, kGrey = 2;

// The menu pictures' size: the check mark's under the runtime the program
// runs on.
const int kMenuSize = 13;

// The words of a list resource.
std::vector<std::string> listWords(const char* name) {
  const char* text = rsrcGetResource(name);
  std::vector<std::string> words;
  if (!text) return words;
  std::istringstream in(std::string(text, rsrcGetResourceSize(name)));
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::vector<std::string> iconNames() {
  std::vector<std::string> w = listWords("BMAP.LIS");
  if (!w.empty()) w.erase(w.begin());
  return w;
}

struct Cursor {
  std::string name;
  int hotX, hotY;
};

// CURSEURS.LIS: the count, then "x y" and the name of each cursor; the hot
// spot kept is x x 0.5 and y x 0.46875, rounded.
std::vector<Cursor> cursors() {
  const std::vector<std::string> w = listWords("CURSEURS.LIS");
  std::vector<Cursor> out;
  for (size_t i = 1; i + 2 < w.size(); i += 3)
    out.push_back({w[i + 2], int(std::stoi(w[i]) * 0.5 + 0.5), int(std::stoi(w[i + 1]) * 0.46875 + 0.5)});
  return out;
}

struct Size {
  int w, h;
};

// The size of each kind of picture.
Size sizeOf(const std::string& name) {
  static const std::map<std::string, Size> special = {
      {"TCL.ICN", {41, 41}},     {"NOPREVIE.ICN", {41, 41}}, {"FEUILLE.ICN", {68, 123}},
      {"WNURBS.ICN", {16, 16}},  {"WPOLY.ICN", {16, 16}},    {"WREF.ICN", {32, 32}},
      {"CG.ICN", {16, 16}},      {"CAT.ICN", {48, 48}},
  };
  static const std::map<std::string, Size> named = {
      {"FOLDBAR.ICN", {68, 123}}, {"MEASBAR.ICN", {68, 96}},  {"TDB.ICN", {322, 82}},
      {"CATALOG.ICN", {615, 122}},
  };
  if (named.count(name)) return named.at(name);
  static const char* const small[] = {"IMPORT", "EXPORT", "WVIEW1", "WVIEW2", "WVIEW3", "WVIEW4",
                                      "AXE2", "AXEH", "AXEV", "BOOKMARK", "DIR", "TRASH", "CATPREFS"};
  for (const char* k : small)
    if (name == std::string(k) + ".ICN") return {32, 32};
  static const char* const helpPalette[] = {"WASIDE", "WCANCEL", "WREDO", "WLBTN", "WRBTN",
                                            "WMINUS", "WPLUS",   "WTOGGLE", "WVALID", "WHELP"};
  static const char* const cursorsOnly[] = {"LASSO", "MIRE", "REF", "BAGUETTE", "LASER", "MAIN", "DESIGNE",
                                            "SUPPRIME", "DOSEUR", "ANGLE", "RAYON", "POINTE1"};
  auto it = special.find(name);
  if (it != special.end()) return it->second;
  for (const char* k : helpPalette)
    if (name == std::string(k) + ".ICN") return {38, 38};
  for (const char* k : cursorsOnly)
    if (name == std::string(k) + ".ICN") return {32, 40};
  return {48, 48};  // a tool icon
}

// Pixel (x, y), y from the top, of a 4-bit picture: its index in the table.
int indexAt(const void* dib, int x, int y) {
  GkDibInfo d;
  if (!gkDibInfo(dib, &d) || d.bits != 4) return -1;
  const uint8_t* row = d.pixels + size_t(d.height - 1 - y) * size_t(d.stride);
  return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
}

int glyphPixels(const void* dib) {
  GkDibInfo d;
  if (!gkDibInfo(dib, &d)) return -1;
  int n = 0;
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x) n += indexAt(dib, x, y) != kBlack;
  return n;
}

struct OwnPictures : ::testing::Test, TempDataFolder {
  DrawView v{};
  void SetUp() override {
    ASSERT_TRUE(openDataFolder("pictures"));
    RasterCaps caps;
    caps.bitsPixel = 24;
    v = drawViewOpen(caps, 64, 48);
  }
  void TearDown() override {
    drawViewClose(v);
    closeDataFolder();
  }
  // Loads the picture, checks its kind's size, its depth and its table.
  bool load(const std::string& name, Bmap& b) {
    SCOPED_TRACE(name);
    if (!devLoadBmap(name.c_str(), &b)) {
      ADD_FAILURE() << name << " does not load";
      return false;
    }
    const Size s = sizeOf(name);
    EXPECT_EQ(b.width, s.w);
    EXPECT_EQ(b.height, s.h);
    EXPECT_EQ(b.depth, 4);
    GkDibInfo d;
    EXPECT_TRUE(gkDibInfo(b.dib, &d));
    EXPECT_EQ(d.colors, 16u);
    for (int i = 0; i < 16 && i < int(d.colors); ++i) {
      const uint8_t* q = d.table + 4 * i;
      EXPECT_EQ(uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0], kCommonTable[i]) << "entry " << i;
    }
    return true;
  }
  // The border of the picture is black but for its hot spot (hotX < 0: none).
  void expectBlackBorder(const Bmap& b, const std::string& name, int hotX = -1, int hotY = -1) {
    int bad = 0;
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x) {
        const bool edge = x == 0 || y == 0 || x == b.width - 1 || y == b.height - 1;
        if (edge && !(x == hotX && y == hotY) && indexAt(b.dib, x, y) != kBlack) ++bad;
      }
    EXPECT_EQ(bad, 0) << name << ": pixels of its border are not black";
  }
};

TEST_F(OwnPictures, EveryIconOfTheListLoadsAtItsKindsSizeWithABlackBorder) {
  const std::vector<std::string> names = iconNames();
  ASSERT_EQ(names.size(), 87u);
  EXPECT_EQ(listWords("BMAP.LIS")[0], "87");
  EXPECT_EQ(names.front(), "DEPLACER.ICN");
  EXPECT_EQ(names.back(), "WREF.ICN");
  for (const std::string& name : names) {
    Bmap b{};
    if (!load(name, b)) continue;
    EXPECT_GT(glyphPixels(b.dib), 0) << name;
    expectBlackBorder(b, name);
    devFreeBmap(&b);
  }
}

TEST_F(OwnPictures, EveryCursorHasAGlyphPixelOnItsHotSpot) {
  const std::vector<Cursor> list = cursors();
  ASSERT_EQ(list.size(), 20u);
  EXPECT_EQ(listWords("CURSEURS.LIS")[0], "20");
  // Two of the list's own figures, as the program keeps them.
  EXPECT_EQ(list[12].name, "SUPPRIME.ICN");
  EXPECT_EQ(list[12].hotX * 100 + list[12].hotY, 636);
  EXPECT_EQ(list[13].hotX * 100 + list[13].hotY, 2111);
  for (const Cursor& c : list) {
    Bmap b{};
    if (!load(c.name, b)) continue;
    ASSERT_LT(c.hotX, b.width) << c.name;
    ASSERT_LT(c.hotY, b.height) << c.name;
    EXPECT_NE(indexAt(b.dib, c.hotX, c.hotY), kBlack) << c.name << ": no glyph on the hot spot";
    expectBlackBorder(b, c.name, c.hotX, c.hotY);
    devFreeBmap(&b);
  }
}

TEST_F(OwnPictures, IconsKeepTheirGlyphAtThePaletteAndMenuSizes) {
  for (const std::string& name : iconNames()) {
    Bmap b{};
    if (!load(name, b)) continue;
    for (int side : {22, kMenuSize}) {
      void* small = devScaleDIB(&b, side, side);
      ASSERT_NE(small, nullptr) << name;
      EXPECT_GT(glyphPixels(small), 0) << name << " at " << side << " x " << side;
      FreeSafe(small);
    }
    devFreeBmap(&b);
  }
}

// A panel's boxes from its list, as the tool that reads it places its
// buttons: x x 0.5 and y x 0.46875, rounded.
struct Box {
  int left, top, right, bottom;
};
std::vector<Box> listBoxes(const char* list, bool counted) {
  std::vector<int> n;
  for (const std::string& w : listWords(list)) {
    char* end = nullptr;
    const long v = std::strtol(w.c_str(), &end, 10);
    if (*end == 0) n.push_back(int(v));
  }
  std::vector<Box> out;
  for (size_t i = counted ? 1 : 0; i + 3 < n.size(); i += 4)
    out.push_back({int(n[i] * 0.5 + 0.5), int(n[i + 1] * 0.46875 + 0.5), int(n[i + 2] * 0.5 + 0.5),
                   int(n[i + 3] * 0.46875 + 0.5)});
  return out;
}

// Inside each box the panel has a dark well (its corner pixel the well's
// colour, its centre not the panel's), and the panel just outside it.
void expectWells(const Bmap& b, const std::vector<Box>& boxes, int panel, const char* name) {
  for (size_t k = 0; k < boxes.size(); ++k) {
    const Box& r = boxes[k];
    SCOPED_TRACE(::testing::Message() << name << " box " << k + 1);
    EXPECT_EQ(indexAt(b.dib, r.left + 1, r.top + 1), kDarkGrey);
    EXPECT_NE(indexAt(b.dib, (r.left + r.right) / 2, (r.top + r.bottom) / 2), panel);
    EXPECT_EQ(indexAt(b.dib, r.left - 1, r.top - 1), panel);
  }
}

TEST_F(OwnPictures, TheDrawPaletteHasAWellAtEachBoxOfItsList) {
  const std::vector<Box> boxes = listBoxes("FEUILLE.LIS", true);
  ASSERT_EQ(boxes.size(), 8u);
  EXPECT_EQ(boxes[0].left * 1000000 + boxes[0].top * 10000 + boxes[0].right * 100 + boxes[0].bottom,
            10093431);  // circle's (10, 9, 34, 31)
  Bmap b{};
  ASSERT_TRUE(load("FEUILLE.ICN", b));
  expectWells(b, boxes, kGrey, "FEUILLE.ICN");
  devFreeBmap(&b);
}

}  // namespace

namespace {

// The pictures the program loads by name besides the lists' (the two of the
// splash and the about box aside): the menus', the view buttons', the
// corner buttons', the help line's axis keys, the panels and the
// catalogue's. All but the two drawn in copy mode are drawn exclusive-or or
// over black, so their border is black.
const char* const kNamed[] = {"IMPORT.ICN",  "EXPORT.ICN",   "WVIEW1.ICN",   "WVIEW2.ICN",  "WVIEW3.ICN",
                              "WVIEW4.ICN",  "GROUPIN.ICN",  "GROUPOUT.ICN", "WTDB.ICN",    "TDB.ICN",
                              "FOLDBAR.ICN", "MEASBAR.ICN",  "AXE2.ICN",     "AXEH.ICN",    "AXEV.ICN",
                              "DSWEEP.ICN",  "OFFSET.ICN",   "CLOSED.ICN",   "RESETTEX.ICN", "ANEYE.ICN",
                              "CATALOG.ICN", "BOOKMARK.ICN", "DIR.ICN",      "TRASH.ICN",   "CATPREFS.ICN"};

TEST_F(OwnPictures, EveryNamedPictureLoadsAtItsSizeAndKeepsItsGlyphSmaller) {
  for (const char* name : kNamed) {
    Bmap b{};
    if (!load(name, b)) continue;
    const bool copyMode = !std::strcmp(name, "TDB.ICN") || !std::strcmp(name, "CATALOG.ICN");
    if (!copyMode) expectBlackBorder(b, name);
    for (int side : {22, kMenuSize}) {
      void* small = devScaleDIB(&b, side, side);
      ASSERT_NE(small, nullptr) << name;
      EXPECT_GT(glyphPixels(small), 0) << name << " at " << side << " x " << side;
      FreeSafe(small);
    }
    devFreeBmap(&b);
  }
  // Loaded by the names the Parts use, in lower case and mixed.
  for (const char* name : {"import.icn", "Axe2.icn", "AxeH.icn", "foldbar.icn", "sym2D.icn", "ligne3D.icn"}) {
    Bmap b{};
    EXPECT_TRUE(devLoadBmap(name, &b)) << name;
    devFreeBmap(&b);
  }
}

TEST_F(OwnPictures, ThePanelsHaveAWellAtEachBoxOfTheirLists) {
  const std::vector<Box> measure = listBoxes("MEASURE.LIS", false);
  ASSERT_EQ(measure.size(), 8u);
  // The fold bar's seventh button spans the last two boxes.
  EXPECT_EQ(measure[6].left * 100 + measure[7].right, 1062);
  Bmap b{};
  ASSERT_TRUE(load("FOLDBAR.ICN", b));
  expectWells(b, measure, kGrey, "FOLDBAR.ICN");
  EXPECT_EQ(indexAt(b.dib, measure[6].right, measure[6].top + 1), kDarkGrey)
      << "one well across the seventh button";
  devFreeBmap(&b);

  ASSERT_TRUE(load("MEASBAR.ICN", b));
  expectWells(b, std::vector<Box>(measure.begin(), measure.begin() + 6), kGrey, "MEASBAR.ICN");
  devFreeBmap(&b);

  const std::vector<Box> tdb = listBoxes("TDB.LIS", true);
  ASSERT_EQ(tdb.size(), 16u);
  EXPECT_EQ(tdb[15].right * 100 + tdb[15].bottom, 32080);
  ASSERT_TRUE(load("TDB.ICN", b));
  expectWells(b, tdb, kGrey, "TDB.ICN");
  devFreeBmap(&b);
}

// The help window's keys and the tutorials' pictures, as the build lays them
// into the data folder's help folder.
TEST(HelpPictures, OpenAtTheirSizes) {
  const struct {
    const char* file;
    int w, h;
  } cases[] = {{"putaside.bmp", 32, 32}, {"key.bmp", 32, 32},    {"lmouse.bmp", 32, 32},
               {"rmouse.bmp", 32, 32},   {"spacebar.bmp", 40, 24}, {"sphere.bmp", 100, 225},
               {"gordon.bmp", 100, 225}, {"coons.bmp", 100, 150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    PICINFO* pic = OpenPICINFO((std::string(ORLUN_HELP_PICTURE_DIR) + "/" + c.file).c_str());
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->width, c.w);
    EXPECT_EQ(pic->height, c.h);
    // Every band of 75 rows of a tutorial picture shows something.
    for (int band = 0; c.w == 100 && band < c.h / 75; ++band) {
      int lit = 0;
      for (int y = band * 75; y < band * 75 + 75; ++y)
        for (int x = 0; x < c.w; ++x) {
          const uint8_t* px = pic->rgb + (size_t(y) * size_t(c.w) + size_t(x)) * 3;
          lit += px[0] || px[1] || px[2];
        }
      EXPECT_GT(lit, 100) << "band " << band + 1;
    }
    FreePICINFO(pic);
  }
}

}  // namespace
