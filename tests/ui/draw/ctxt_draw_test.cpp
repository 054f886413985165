// Tests of the drawing behind the context services on the raster test
// device: pictures drawn copied and exclusive-or, damaged pictures refused,
// the program's cursor placed by its hot spot and erased by its second
// drawing, the corner icon.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/windmgr.h"
#include "geomkern/gk_dib.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "support/drawview.h"
#include "support/fakeshell.h"
#include "ui/draw/bmap.h"
#include "ui/draw/ctxt_draw.h"

namespace {

// A 24-bit bottom-up picture whose pixel (x, y) is 0x0100 * (x + 1) + y + 1
// as a COLORREF, a DIB of the kernel's that the object frees.
struct TestPicture {
  void* dib = nullptr;  // the block, whatever a case does to the record
  Bmap bmap{};
  TestPicture(int w, int h) {
    dib = bmap.dib = CreateDIB(w, h, 24, nullptr);
    GkDibInfo d;
    gkDibInfo(bmap.dib, &d);
    for (int y = 0; y < h; y++) {
      uint8_t* row = d.pixels + size_t(d.stride * (h - 1 - y));
      for (int x = 0; x < w; x++) {
        const DevColorRef c = color(x, y);
        row[3 * x] = uint8_t(devBValue(c));
        row[3 * x + 1] = uint8_t(devGValue(c));
        row[3 * x + 2] = uint8_t(devRValue(c));
      }
    }
    bmap.width = w;
    bmap.height = h;
    bmap.depth = 24;
    bmap.size = int32_t(d.stride * h);
  }
  ~TestPicture() { FreeSafe(dib); }
  TestPicture(const TestPicture&) = delete;
  TestPicture& operator=(const TestPicture&) = delete;
  DevDibHeader* header() { return static_cast<DevDibHeader*>(dib); }
  static DevColorRef color(int x, int y) { return devRGB(y + 1, x + 1, 0); }
};

struct CtxtDrawTest : ::testing::Test {
  DrawView v{};
  ToolContext top{};
  ToolContext* savedTop = nullptr;
  void SetUp() override {
    fakeShellInstall();
    v = drawViewOpen(RasterCaps(), 32, 24);
    savedTop = gTopContext;
    gTopContext = &top;
    ctxtCursorWord = CTXT_CURSOR_TOOL | CTXT_CURSOR_HIDDEN;
  }
  void TearDown() override {
    gTopContext = savedTop;
    ctxtDrawSetTables(nullptr, 0, nullptr, 0);
    drawViewClose(v);
  }
  bool viewIsBlank() { return rasterCountOther(v.dc, 0) == 0; }
  DevColorRef rgb(int x, int y) { return rasterGetRGB(v.dc, x, y); }
};

TEST_F(CtxtDrawTest, PictureIsCopiedOrInvertedAndTheSecondInversionErases) {
  TestPicture p(3, 2);
  devDrawBmap(5, 4, &p.bmap, 6);
  EXPECT_EQ(rgb(5, 4), TestPicture::color(0, 0));
  EXPECT_EQ(rgb(7, 5), TestPicture::color(2, 1));
  EXPECT_EQ(rasterCountOther(v.dc, 0), 6);
  devDrawBmap(5, 4, &p.bmap, 6);
  EXPECT_TRUE(viewIsBlank());

  rasterFill(v.dc, 0xFFFFFF);
  devDrawBmap(0, 0, &p.bmap, 3);
  EXPECT_EQ(rgb(1, 1), TestPicture::color(1, 1)) << "copied, not combined";
  EXPECT_EQ(rgb(3, 0), devRGB(255, 255, 255));
}

TEST_F(CtxtDrawTest, DamagedPicturesAreNotDrawn) {
  struct Case {
    const char* what;
    void (*damage)(TestPicture&);
  } cases[] = {
      {"no pixels", [](TestPicture& p) { p.bmap.dib = nullptr; }},
      {"compressed", [](TestPicture& p) { p.header()->biCompression = 1; }},
      {"odd depth", [](TestPicture& p) { p.header()->biBitCount = 7; }},
      {"width differs", [](TestPicture& p) { p.bmap.width = 4; }},
      {"height differs", [](TestPicture& p) { p.bmap.height = 1; }},
      {"too few bytes", [](TestPicture& p) { p.header()->biHeight = p.bmap.height = 20; }},
      {"short header", [](TestPicture& p) { p.header()->biSize = 12; }},
      {"huge colour table", [](TestPicture& p) { p.header()->biClrUsed = 100000; }},
  };
  for (const Case& c : cases) {
    TestPicture p(3, 2);
    c.damage(p);
    EXPECT_EQ(devBmapBits(&p.bmap), nullptr) << c.what;
    devDrawBmap(0, 0, &p.bmap, 3);
    EXPECT_TRUE(viewIsBlank()) << c.what;
  }
  devDrawBmap(0, 0, nullptr, 3);
  EXPECT_TRUE(viewIsBlank());
}

TEST_F(CtxtDrawTest, CursorSitsOnItsHotSpotAndHidingErasesIt) {
  CursorEntry cursors[8] = {};
  TestPicture widget(4, 4);
  cursors[CTXT_CURSOR_ENTRY_WIDGET].picture = widget.bmap;
  cursors[CTXT_CURSOR_ENTRY_WIDGET].hotX = 2;
  cursors[CTXT_CURSOR_ENTRY_WIDGET].hotY = 1;
  ctxtDrawSetTables(cursors, 8, nullptr, 0);
  gWindow->mouseX = 10;
  gWindow->mouseY = 10;

  ctxtSetCursorMode(CTXT_CURSOR_WIDGET);
  ctxtShowCursor();
  EXPECT_EQ(gWindow->cursorPicture, &cursors[CTXT_CURSOR_ENTRY_WIDGET].picture);
  EXPECT_EQ(rgb(8, 9), TestPicture::color(0, 0)) << "the hot spot lies on the mouse";
  EXPECT_EQ(rgb(10, 10), TestPicture::color(2, 1));
  ctxtHideCursor();
  EXPECT_TRUE(viewIsBlank());

  // A tool's own cursor (not in the table) is placed by its top left.
  TestPicture own(2, 2);
  top.cursor = &own.bmap;
  ctxtSetCursorMode(CTXT_CURSOR_TOOL);
  ctxtShowCursor();
  EXPECT_EQ(rgb(10, 10), TestPicture::color(0, 0));
  ctxtHideCursor();
  EXPECT_TRUE(viewIsBlank());

  // The drag cursor missing from the table: nothing is drawn, nothing breaks.
  ctxtSetCursorMode(CTXT_CURSOR_DRAG);
  ctxtShowCursor();
  EXPECT_TRUE(viewIsBlank());
  ctxtHideCursor();
  ctxtSetCursorMode(CTXT_CURSOR_TOOL);
}

TEST_F(CtxtDrawTest, CornerIconIsSwappedInPlace) {
  TestPicture a(3, 3), b(2, 2);
  Bmap icons[2] = {a.bmap, b.bmap};
  ctxtDrawSetTables(nullptr, 0, icons, 2);
  ToolContext stack[1] = {};
  gWindow->contexts = stack;
  gWindow->contextCount = 1;
  gTopContext = &stack[0];
  ctxtSetIconIndex(0);
  EXPECT_EQ(rgb(2, 2), TestPicture::color(2, 2));
  ctxtSetIconIndex(1);
  EXPECT_EQ(rgb(2, 2), devRGB(0, 0, 0)) << "the first icon was erased";
  EXPECT_EQ(rgb(1, 1), TestPicture::color(1, 1));
  ctxtSetIconIndex(7);  // not in the table: the icon goes
  EXPECT_EQ(stack[0].icon, nullptr);
  EXPECT_TRUE(viewIsBlank());
  gWindow->contexts = nullptr;
  gWindow->contextCount = 0;
}

}  // namespace
