// Tests of the Window-menu list, title cutting, measure scaling and palette
// fitting.
#include <gtest/gtest.h>

#include <string>

#include "ui/shell/winviews.h"

namespace {

std::string cut(const char* name, size_t size = 64) {
  // The size defaults to the whole buffer. A test may pass a smaller one to force a cut, but
  // nothing above 64, as winCutTitle has only this number to go by.
  char out[64];
  winCutTitle(name, out, size);
  return out;
}

TEST(WinViews, CutsTitlesAtTheirFirstDot) {
  EXPECT_EQ(cut("scene.x"), "scene");
  EXPECT_EQ(cut("a.b.c"), "a");
  EXPECT_EQ(cut("a."), "a.");  // nothing follows the only dot
  EXPECT_EQ(cut("Untitled_3"), "Untitled_3");
  EXPECT_EQ(cut(".x"), "");
  EXPECT_EQ(cut(nullptr), "");
  // Size 3 leaves two bytes for text and one for the terminator: the first two-byte character
  // fills them and the t is dropped.
  EXPECT_EQ(cut("\xC3\xA9t\xC3\xA9.x", 3), "\xC3\xA9");  // cut on a character boundary
}

TEST(WinViews, ClosingTheMiddleWindowRenumbersTheMenu) {
  WinMenuList list = {};
  EXPECT_EQ(winMenuListAdd(&list, "Untitled_1"), 1500);
  const std::string longName(40, 'n');  // longer than the old 19-byte copy
  EXPECT_EQ(winMenuListAdd(&list, "Untitled_2"), 1501);
  EXPECT_EQ(winMenuListAdd(&list, longName.c_str()), 1502);
  // Removing index 1 moves the long name from slot 2 down to slot 1. Commands follow the slot
  // (1500 + index), so the window added as 1502 now answers to 1501.
  ASSERT_TRUE(winMenuListRemove(&list, 1));
  ASSERT_EQ(list.count, 2);
  EXPECT_STREQ(list.names[0], "Untitled_1");
  EXPECT_EQ(std::string(list.names[1]), longName);
  EXPECT_EQ(winMenuCommand(1), 1501);
  EXPECT_FALSE(winMenuListRemove(&list, 2));
  EXPECT_FALSE(winMenuListRemove(&list, -1));
}

TEST(WinViews, MenuListLimitsAndRename) {
  WinMenuList list = {};
  for (int i = 0; i < WIN_MENU_MAX; ++i) EXPECT_EQ(winMenuListAdd(&list, "w"), 1500 + i);
  EXPECT_EQ(winMenuListAdd(&list, "ninth"), -1);
  EXPECT_TRUE(winMenuListRename(&list, 3, "house.x"));
  EXPECT_STREQ(list.names[3], "house");
  EXPECT_FALSE(winMenuListRename(&list, WIN_MENU_MAX, "x"));
  const std::string huge(1000, 'h');
  WinMenuList one = {};
  winMenuListAdd(&one, huge.c_str());
  // One byte of the slot goes to the terminator, so the 1000 letters are cut to WIN_MENU_NAME_MAX
  // - 1.
  EXPECT_EQ(std::string(one.names[0]).size(), WIN_MENU_NAME_MAX - 1);
}

TEST(WinViews, ScalesMeasuresForTheLargeFontKinds) {
  for (int kind : {4, 5, 6, 8, 16, 65}) EXPECT_EQ(winScaleMeasure(100, kind), 130) << kind;
  for (int kind : {0, 1, 7, 64}) EXPECT_EQ(winScaleMeasure(100, kind), 100) << kind;
  EXPECT_EQ(winScaleMeasure(11, 16), 14);  // 14.3 truncated
}

TEST(WinViews, FitsAPaletteToItsBoxes) {
  // The fit is the largest right and bottom edge plus a margin of 4: 56 + 4 = 60 and 61 + 4 = 65.
  // With no boxes only the margin remains.
  const BOITE_2D boxes[] = {{4, 4, 30, 30}, {30, 4, 56, 28}, {4, 30, 28, 61}};
  int w = 0, h = 0;
  winPaletteFitSize(boxes, 3, &w, &h);
  EXPECT_EQ(w, 60);
  EXPECT_EQ(h, 65);
  winPaletteFitSize(nullptr, 0, &w, &h);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 4);
}

}  // namespace
