// The colours of a view plane's axes: each axis takes its world axis's.
#include "core/feedback.h"

#include <gtest/gtest.h>

namespace {

TEST(FeedAxes, EachPlaneAxisTakesTheColourOfItsWorldAxis) {
  struct Case {
    int plane, u, v;
  } cases[] = {
      {4, FEED_COLOR_X, FEED_COLOR_Y},
      {5, FEED_COLOR_X, FEED_COLOR_Z},
      {6, FEED_COLOR_Z, FEED_COLOR_Y},
      {0, FEED_COLOR_X, FEED_COLOR_Y},  // an unknown code counts as 4
  };
  for (const Case& c : cases) {
    for (int front : {0, 1}) {
      EXPECT_EQ(feedGetUColor(c.plane, front), c.u) << c.plane;
      EXPECT_EQ(feedGetVColor(c.plane, front), c.v) << c.plane;
    }
  }
  EXPECT_EQ(FEED_COLOR_X, 11) << "red in the program's colour table";
}

}  // namespace
