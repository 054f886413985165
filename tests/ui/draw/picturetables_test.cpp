// The icon and cursor tables read from their lists at start-up: small
// lists given in front of the program's own, and the program's own lists,
// whose pictures the cursor drawing then uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/applmgr.h"
#include "core/eventmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_handle.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_rsrc.h"
#include "support/drawview.h"
#include "ui/draw/bmap.h"
#include "ui/draw/bmap_handle.h"
#include "ui/draw/ctxt_draw.h"

namespace {

struct HotSpot {
  int16_t x, y;
  bool operator==(const HotSpot& o) const { return x == o.x && y == o.y; }
};

struct PictureTables : ::testing::Test {
  DrawView v{};
  void SetUp() override {
    v = drawViewOpen(RasterCaps(), 64, 64);
    msgMgr_Init();
  }
  void TearDown() override {
    applFreePictures();
    msgFreeMessages();
    drawViewClose(v);
  }
};

// A list given in front of the program's own while it lives.
struct ListOverride {
  std::string bytes;
  GkResource entry;
  ListOverride(const char* name, std::string text) : bytes(std::move(text)) {
    entry = {name, reinterpret_cast<const unsigned char*>(bytes.data()), unsigned(bytes.size())};
    rsrcAddTable(&entry, 1);
  }
  ~ListOverride() { rsrcRemoveTable(&entry); }
};

// Every entry of a loaded table holds its picture under its own live handle.
void expectNamed(Bmap* (*entry)(int), int count) {
  for (int i = 0; i < count; ++i) {
    Bmap* p = entry(i);
    ASSERT_NE(p, nullptr) << i;
    EXPECT_NE(p->dib, nullptr) << i;
    const int32_t handle = bmapFindHandle(p);
    EXPECT_NE(handle, 0) << i;
    EXPECT_EQ(gkHandleLookup(handle, GK_HANDLE_BMAP), p) << i;
  }
}

TEST_F(PictureTables, SmallListsReadToTheirCountOrFailLeavingNothing) {
  const std::string noIconList = "Cannot open icons description file";
  const std::string noCursorList = "Cannot open cursor description file";
  struct Case {
    const char* what;
    bool cursors;
    const char* text;
    std::string error;              // empty: the list reads
    std::vector<HotSpot> hotSpots;  // cursors: the table read; icons: its size only
    int icons = 0;
  } cases[] = {
      {"a count of 0", false, "0\r\n", "", {}, 0},
      {"no cursor", true, "0\r\n", "", {}, 0},
      {"lines past the count", false, "1\r\nSPHERE.ICN\r\nNOSUCH.ICN\r\n", "", {}, 1},
      {"hot spots", true, "3\r\n27 28\r\nMIRE.ICN\r\n0 0\r\nCAT.ICN\r\n42 23\r\nDOSEUR.ICN\r\n", "",
       {{14, 13}, {0, 0}, {21, 11}}},
      {"a name's first word, plain line ends", false, "1\n  QUIT.ICN   old\n", "", {}, 1},
      {"a short list", false, "3\r\nSPHERE.ICN\r\nQUIT.ICN\r\n", noIconList},
      {"a short cursor list", true, "1\r\n27 28\r\n", noCursorList},
      {"no count", false, "\r\nSPHERE.ICN\r\n", noIconList},
      {"a negative count", false, "-1\r\n", noIconList},
      {"a count that is not a number", false, "2x\r\nSPHERE.ICN\r\nQUIT.ICN\r\n", noIconList},
      {"a count past 32 bits", true, "4294967297\r\n", noCursorList},
      {"an empty name line", false, "2\r\nSPHERE.ICN\r\n\r\nQUIT.ICN\r\n", noIconList},
      {"a name of 20 characters", false, "1\r\nABCDEFGHIJKLMNOP.ICN\r\n", noIconList},
      {"a hot spot of one number", true, "1\r\n27\r\nMIRE.ICN\r\n", noCursorList},
      {"a hot spot with more on its line", true, "1\r\n27 28 3\r\nMIRE.ICN\r\n", noCursorList},
      {"a hot spot past 16 bits", true, "1\r\n70000 0\r\nMIRE.ICN\r\n", noCursorList},
      {"a missing icon", false, "3\r\nSPHERE.ICN\r\nNOSUCH.ICN\r\nQUIT.ICN\r\n",
       "Cannot open a icon file->NOSUCH.ICN"},
      {"a missing cursor", true, "2\r\n27 28\r\nMIRE.ICN\r\n0 0\r\nNOSUCH.ICN\r\n",
       "Cannot open a cursor icon file->NOSUCH.ICN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t blocks = garbyLiveBlocks(), handles = gkHandleLiveCount();
    errSetStrError(nullptr);
    int result = EVT_DONE;
    {
      ListOverride list(c.cursors ? "CURSEURS.LIS" : "BMAP.LIS", c.text);
      result = c.cursors ? applLoadCursors() : applLoadIcons();
    }
    if (c.error.empty()) {
      EXPECT_EQ(result, EVT_DONE);
      if (c.cursors) {
        ASSERT_EQ(cursorTableCount(), int(c.hotSpots.size()));
        expectNamed(cursorPicture, cursorTableCount());
        for (size_t i = 0; i < c.hotSpots.size(); ++i) {
          HotSpot h{-1, -1};
          ASSERT_TRUE(cursorHotSpot(int(i), &h.x, &h.y));
          EXPECT_EQ(h, c.hotSpots[i]) << "entry " << i;
        }
      } else {
        ASSERT_EQ(iconTableCount(), c.icons);
        expectNamed(iconPicture, iconTableCount());
      }
      applFreePictures();
    } else {
      EXPECT_EQ(result, EVT_FATAL);
      EXPECT_EQ(std::string(eventerror), c.error);
      EXPECT_EQ(iconTableCount() + cursorTableCount(), 0);
    }
    EXPECT_EQ(garbyLiveBlocks(), blocks) << "blocks left behind";
    EXPECT_EQ(gkHandleLiveCount(), handles) << "handles left behind";
  }
}

// The program's own lists: 87 icons and 20 cursors in their lists' order,
// each named by a handle of its own until the quit frees them.
TEST_F(PictureTables, TheProgramsListsLoadWholeAndQuitFreesThem) {
  const size_t blocks = garbyLiveBlocks(), handles = gkHandleLiveCount();
  ASSERT_EQ(applLoadIcons(), EVT_DONE) << eventerror;
  ASSERT_EQ(applLoadCursors(), EVT_DONE) << eventerror;
  ASSERT_EQ(iconTableCount(), 87);
  ASSERT_EQ(cursorTableCount(), 20);
  expectNamed(iconPicture, 87);
  expectNamed(cursorPicture, 20);
  EXPECT_EQ(gkHandleLiveCount(), handles + 107);
  EXPECT_STREQ(iconPicture(0)->name, "DEPLACER.ICN");
  EXPECT_STREQ(iconPicture(9)->name, "SPHERE.ICN");
  EXPECT_STREQ(iconPicture(86)->name, "WREF.ICN");
  EXPECT_STREQ(cursorPicture(1)->name, "MIRE.ICN");
  EXPECT_STREQ(cursorPicture(19)->name, "POINTE1.ICN");
  HotSpot h{};
  ASSERT_TRUE(cursorHotSpot(0, &h.x, &h.y));
  EXPECT_EQ(h, (HotSpot{2, 22}));
  ASSERT_TRUE(cursorHotSpot(19, &h.x, &h.y));
  EXPECT_EQ(h, (HotSpot{5, 27}));

  // A cursor drawn at a point lies on it by its hot spot: the cross-hair
  // (hot spot 14, 13) drawn at (30, 30) covers nothing left of x 16 or
  // above y 17, and a second drawing erases it.
  drawCursorAt(cursorPicture(1), 30, 30);
  EXPECT_GT(rasterCountOther(v.dc, 0), 0);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (x < 16 || y < 17) ASSERT_EQ(rasterGetRGB(v.dc, x, y), 0u) << x << "," << y;
  drawCursorAt(cursorPicture(1), 30, 30);
  EXPECT_EQ(rasterCountOther(v.dc, 0), 0);

  applFreePictures();
  EXPECT_EQ(iconTableCount() + cursorTableCount(), 0);
  EXPECT_EQ(iconPicture(0), nullptr);
  EXPECT_EQ(garbyLiveBlocks(), blocks);
  EXPECT_EQ(gkHandleLiveCount(), handles);
}

}  // namespace
