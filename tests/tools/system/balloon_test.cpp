// The message balloon in the tool harness, on the raster device: its
// mark-up read into pieces, colours and lines, drawn at the view's top left
// and placed by the alignment word; kept between calls, redrawn after a
// screen update, erased once; a picture drawn over the view and taken off
// again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/above/balloon.h"
#include "core/evtmessages.h"
#include "core/windmgr.h"
#include "support/rasterdev.h"
#include "support/toolharness.h"
#include "ui/draw/dev.h"

namespace {

// One piece of text drawn: where, what, in which colour.
struct Piece {
  int x, y;
  std::string text;
  DevColorRef color;
  bool operator==(const Piece& o) const {
    return x == o.x && y == o.y && text == o.text && color == o.color;
  }
};

void PrintTo(const Piece& p, std::ostream* os) {
  *os << "{" << p.x << ", " << p.y << ", \"" << p.text << "\", " << std::hex << p.color << std::dec
      << "}";
}

class Balloon : public ::testing::Test {
 protected:
  void SetUp() override { blank = h.pixels(); }
  void TearDown() override {
    h.call("balloon -erase");
    EXPECT_FALSE(balloonShown());
    h.close();
    EXPECT_EQ(h.leakedBlocks(), 0) << "kernel blocks left alive";
  }

  // The RGB of a colour index of the window's table.
  DevColorRef color(int index) {
    devSetColor(index);
    const uint8_t* c = h.window()->colorRGB;
    return devRGB(c[0], c[1], c[2]);
  }
  // The pieces drawn by the command.
  std::vector<Piece> drawn(const std::string& command) {
    rasterClearLog();
    h.call(command);
    std::vector<Piece> out;
    for (const RasterCall& c : rasterCalls(RC_TEXTOUT)) out.push_back({c.x1, c.y1, c.text, c.color});
    return out;
  }

  ToolHarness h;
  std::vector<uint32_t> blank;
  const int line = RASTER_CELL_H, cell = RASTER_CELL_W;
};

using Pieces = std::vector<Piece>;

TEST_F(Balloon, MarkUpGivesColoursLinesAndPlaces) {
  const int W = h.viewWidth();
  const DevColorRef red = color(11), normal = color(15), green = color(17), blue = color(16),
                    yellow = color(13);
  struct Case {
    const char* text;
    Pieces pieces;
  };
  const Case cases[] = {
      {"/red hello /n /normal world", {{0, 0, "hello ", red}, {0, line, "world", normal}}},
      // The alignment word places every line after the first.
      {"/right first /n second /n third!", {{0, 0, "first ", normal},
                                            {W - 7 * cell, line, "second ", normal},
                                            {W - 6 * cell, 2 * line, "third!", normal}}},
      {"ab/n cd /up", {{0, 0, "ab", normal}, {W / 2 - 3 * cell / 2, line, "cd ", normal}}},
      {"/left /down x/n y /left", {{0, 0, "x", normal}, {0, line, "y ", normal}}},
      // Marks at one place all apply before the next piece.
      {"/green /blue /yellow é", {{0, 0, "é", yellow}}},
      // A "/" inside a word starts mark-up too.
      {"/green a/blue b", {{0, 0, "a", green}, {cell, 0, "b", blue}}},
      // Not mark-up: a word that is not known, a word too long, a lone "/".
      {"a /bold /normalize / b", {{0, 0, "a /bold /normalize / b", normal}}},
      // A known word at the very end is ended there.
      {"x /red", {{0, 0, "x ", normal}}},
      {"/red", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    h.call("balloon -erase");
    EXPECT_EQ(drawn(std::string("balloon -text ''") + c.text + "''"), c.pieces);
    EXPECT_TRUE(h.results.back().text.empty()) << "it ends at once, answering nothing";
    EXPECT_EQ(h.contexts(), 1);
  }
}

// A new text takes the old one's place; "erase" takes it off in the
// background colour where it was, once.
TEST_F(Balloon, ATextStaysUntilErasedOnce) {
  h.call("balloon -text ''/red old''");
  const std::vector<uint32_t> old = h.pixels();
  EXPECT_GT(h.pixelsChanged(blank, old), 0);
  const DevColorRef black = color(0);
  EXPECT_EQ(drawn("balloon -text ''new /n two''"),
            (Pieces{{0, 0, "old", black}, {0, 0, "new ", color(15)}, {0, line, "two", color(15)}}));
  EXPECT_TRUE(balloonShown());

  // Each screen update has it drawn again.
  rasterClearLog();
  h.post(EVM_UPDT);
  EXPECT_EQ(h.callsOf("balloon").back(), " -update ");
  EXPECT_EQ(rasterCalls(RC_TEXTOUT).size(), 2u);

  EXPECT_EQ(drawn("balloon -erase"), (Pieces{{0, 0, "new ", black}, {0, line, "two", black}}));
  EXPECT_FALSE(balloonShown());
  EXPECT_EQ(h.pixelsChanged(blank, h.pixels()), 0) << "the view as it was";
  EXPECT_TRUE(drawn("balloon -erase").empty()) << "nothing left to erase";
  const size_t calls = h.callsOf("balloon").size();
  h.post(EVM_UPDT);
  EXPECT_EQ(h.callsOf("balloon").size(), calls) << "no balloon, no update";
}

// A picture is drawn exclusive-or at "pos" (then at its last place); one
// that cannot be loaded changes nothing; erased, the view is as it was.
TEST_F(Balloon, APictureIsDrawnOverTheViewAndTakenOff) {
  h.call("balloon -bmap ''staff.icn'' -pos 10.7 20.2 0");
  const std::vector<uint32_t> shown = h.pixels();
  EXPECT_GT(h.pixelsChanged(blank, shown, 10, 20, 8, 8), 0);
  EXPECT_EQ(h.pixelsChanged(blank, shown, 0, 0, h.viewWidth(), 20), 0) << "nothing above y 20";
  EXPECT_EQ(h.pixelsChanged(blank, shown, 0, 0, 10, h.viewHeight()), 0) << "nothing left of x 10";
  EXPECT_TRUE(balloonShown());

  h.call("balloon -bmap ''nosuch.icn'' -pos 50 50 0");
  EXPECT_EQ(h.pixelsChanged(shown, h.pixels()), 0);

  // Another picture replaces it, at the same place.
  h.call("balloon -bmap ''present.icn''");
  EXPECT_GT(h.pixelsChanged(shown, h.pixels(), 10, 20, 0, 0), 0);
  EXPECT_EQ(h.pixelsChanged(blank, h.pixels(), 0, 0, h.viewWidth(), 20), 0);

  h.call("balloon -erase");
  EXPECT_EQ(h.pixelsChanged(blank, h.pixels()), 0) << "the view as it was";
  EXPECT_FALSE(balloonShown());
}

}  // namespace
