// Tests of the title strip's layout, widget placement, ports and hit
// testing.
#include <gtest/gtest.h>

#include <string>

#include "ui/shell/winchrome.h"

namespace {

TEST(WinChrome, StripHeightHasAMinimum) {
  // These cases fit first + 6 * second + 2 with a floor of 26: 19 + 6 + 2 = 27, and 20 + 12 + 2 =
  // 34.
  EXPECT_EQ(winStripHeight(10, 1), 26);  // 18 would be too low
  EXPECT_EQ(winStripHeight(18, 1), 26);
  EXPECT_EQ(winStripHeight(19, 1), 27);
  EXPECT_EQ(winStripHeight(20, 2), 34);
}

TEST(WinChrome, StripTitleDropsAcceleratorMarks) {
  EXPECT_EQ(winStripTitle("&File", "detail"), "File : detail");
  // A null detail drops the separator as well, while the empty one below keeps " : ".
  EXPECT_EQ(winStripTitle("Sa&ve", nullptr), "Save");
  EXPECT_EQ(winStripTitle("Tom && Jerry", ""), "Tom & Jerry : ");
  EXPECT_EQ(winStripTitle(nullptr, nullptr), "");
  // Five bytes hold four characters and the terminator, so "Utilities" is cut to "Util".
  char out[5];
  EXPECT_STREQ(StripMenuAccelerator("&Help", out, sizeof out), "Help");
  EXPECT_STREQ(StripMenuAccelerator("&Utilities", out, sizeof out), "Util");
  EXPECT_STREQ(StripMenuAccelerator("ab\xC3\xA9", out, 4), "ab");  // no half character
}

TEST(WinChrome, SnappingPicturesLineUpFromTheRight) {
  int xs[WIN_STRIP_PICTURES];
  // Two bits are set, so two positions come back, packed from xs[0] whatever the bit numbers: 500
  // - 16 = 484, then 18 further left.
  ASSERT_EQ(winStripPictureX(1 | 8, 500, xs), 2);
  EXPECT_EQ(xs[0], 484);
  EXPECT_EQ(xs[1], 466);
  EXPECT_EQ(winStripPictureX(0, 500, xs), 0);
  EXPECT_EQ(winStripPictureX(63, 500, xs), 6);
  EXPECT_EQ(xs[5], 500 - 16 - 5 * 18);
}

TEST(WinChrome, RaisedTextPositions) {
  EXPECT_EQ(winStripTextRightX(490, 1, 100, 0), 390);
  // The last argument shifts the text further left: 490 - 100 - 2 = 388.
  EXPECT_EQ(winStripTextRightX(490, 1, 100, 2), 388);
  EXPECT_EQ(winStripLabelX(9, 1, 0), 13);
  EXPECT_EQ(winStripLabelWidth(1, 40), 57);
}

TEST(WinChrome, PlacesWidgetsByKind) {
  const WidgetPlaceArea area = {120, 26, 640, 480, 22};
  struct Case {
    uint32_t kind;
    BOITE_2D box;
    int index;
    bool hasPrevious;
    BOITE_2D previous;
    int dx, dy;
  };
  // The boxes start at 0,0, so each offset is also the final position. In the strip y is (26 - 16)
  // / 2 = 5, and the next widget starts 5 past the previous right edge, 136 + 5 = 141. The palette
  // rows pass an all-zero previous box: their place comes from the index alone, in steps of 26.
  const Case cases[] = {
      {WIDGET_KIND_STRIP, {0, 0, 16, 16}, 0, false, {}, 120, 5},
      {WIDGET_KIND_STRIP, {0, 0, 16, 16}, 1, true, {120, 5, 136, 21}, 141, 5},
      {WIDGET_KIND_CORNER, {0, 0, 32, 30}, 0, false, {}, 640 - 32 - 2, 480 - 30 - 2},
      {WIDGET_KIND_CORNER, {0, 0, 32, 30}, 1, true, {606, 448, 638, 478}, 606 - 32 - 5, 448},
      {WIDGET_KIND_VIEW_PAL, {0, 0, 20, 18}, 0, false, {}, 5, 6},
      {WIDGET_KIND_VIEW_PAL, {0, 0, 20, 18}, 2, true, {}, 1 + 2 * 26 + 4, 6},
      // the seventh: row 2, column 0
      {WIDGET_KIND_RENDER_PAL, {0, 0, 20, 18}, 6, true, {}, (22 - 20) / 2 + 4, (22 - 18) / 2 + 56},
  };
  for (const Case& c : cases) {
    // Start values that no case expects, so an output left unwritten shows up as a mismatch.
    int dx = -999, dy = -999;
    ASSERT_TRUE(widgetPlaceOffset(c.kind, c.box, c.box.right, c.box.bottom, c.index,
                                  c.hasPrevious ? &c.previous : nullptr, area, &dx, &dy))
        << c.kind << " " << c.index;
    EXPECT_EQ(dx, c.dx) << c.kind << " " << c.index;
    EXPECT_EQ(dy, c.dy) << c.kind << " " << c.index;
  }
  int dx = 0, dy = 0;
  // These kinds get no computed place, and the false result tells the caller so.
  EXPECT_FALSE(widgetPlaceOffset(WIDGET_KIND_HOT, {0, 0, 5, 5}, 5, 5, 0, nullptr, area, &dx, &dy));
  EXPECT_FALSE(widgetPlaceOffset(WIDGET_KIND_KEYS, {0, 0, 5, 5}, 5, 5, 0, nullptr, area, &dx, &dy));
}

// The palette table: Help, View, Render, Utilities.
const uint32_t kPaletteKinds[4] = {64, 8, 16, 32};
// Paired by index with the kinds above, so kind 8 belongs to window 1002.
const intptr_t kPaletteWindows[4] = {1001, 1002, 1003, 1004};

TEST(WinChrome, PortOfKinds) {
  EXPECT_EQ(widgetPortOfKindsIn(1, kPaletteKinds, kPaletteWindows), -1);
  // The strip kind wins over a palette kind in the same mask.
  EXPECT_EQ(widgetPortOfKindsIn(1 | 8, kPaletteKinds, kPaletteWindows), -1);
  EXPECT_EQ(widgetPortOfKindsIn(8, kPaletteKinds, kPaletteWindows), 1002);
  // With two palette kinds the earlier table entry decides: 64 is at index 0, ahead of 32.
  EXPECT_EQ(widgetPortOfKindsIn(32 | 64, kPaletteKinds, kPaletteWindows), 1001);
  // Kinds found in neither the strip nor the table fall back to port 0, the view.
  EXPECT_EQ(widgetPortOfKindsIn(2, kPaletteKinds, kPaletteWindows), 0);
  EXPECT_EQ(widgetPortOfKindsIn(128, kPaletteKinds, kPaletteWindows), 0);
}

TEST(WinChrome, HitTestingKeepsEachPortToItsKinds) {
  // The expected results below are indices into this array, so its order matters. Spots 2 and 3
  // differ only in the hidden flag.
  const WidgetSpot spots[] = {
      {WIDGET_KIND_VIEW_PAL, 0, 0, {0, 0, 100, 100}},  // a palette kind wrongly on the view
      {WIDGET_KIND_STRIP, 0, 0, {0, 0, 100, 100}},
      {WIDGET_KIND_CORNER, WIDGET_FLAG_HIDDEN, 0, {10, 10, 40, 40}},
      {WIDGET_KIND_CORNER, 0, 0, {10, 10, 40, 40}},
      {WIDGET_KIND_STRIP, 0, -1, {5, 5, 21, 21}},
      {WIDGET_KIND_VIEW_PAL, 0, 1002, {4, 4, 26, 26}},
  };
  const int n = 6;
  // Over the view, palette and strip kinds are ignored even when asked for.
  uint32_t mask = widgetMaskForPort(0, 0, 0);
  EXPECT_EQ(mask, WIDGET_KINDS_VIEW);
  EXPECT_EQ(widgetSpotAt(spots, n, mask, 0, 20, 20), 3);  // the hidden one is skipped
  EXPECT_EQ(widgetSpotAt(spots, n, mask, 0, 40, 40), 3);  // inclusive corner
  // One past the right edge of spot 3. Spots 0 and 1 still cover this point, but the mask excludes
  // their kinds.
  EXPECT_EQ(widgetSpotAt(spots, n, mask, 0, 41, 20), -1);
  EXPECT_EQ(widgetMaskForPort(1 | 8, 0, 0), 0u);
  // The strip keeps kind 1, a palette its own kinds.
  EXPECT_EQ(widgetSpotAt(spots, n, widgetMaskForPort(255, -1, 0), -1, 5, 21), 4);
  EXPECT_EQ(widgetSpotAt(spots, n, widgetMaskForPort(255, 1002, 8), 1002, 10, 10), 5);
  // Kind 16 does not belong to a palette of kind 8, so the mask is empty and nothing is hit.
  EXPECT_EQ(widgetSpotAt(spots, n, widgetMaskForPort(16, 1002, 8), 1002, 10, 10), -1);
  EXPECT_EQ(widgetMaskForPort(255, 1005, 0), 0u);  // not a palette
}

}  // namespace
