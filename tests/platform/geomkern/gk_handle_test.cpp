// Tests of the handle table: records named by handles in texts.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <vector>

#include "geomkern/gk_handle.h"

namespace {

int gRecords[64];

TEST(GkHandle, NewHandlesArePositiveDistinctAndLookUpByKind) {
  int32_t shape = gkHandleNew(&gRecords[0], GK_HANDLE_SHAPE);
  int32_t bmap = gkHandleNew(&gRecords[1], GK_HANDLE_BMAP);
  int32_t port = gkHandleNew(&gRecords[2], GK_HANDLE_PORT);
  ASSERT_GT(shape, 0);
  EXPECT_GT(bmap, shape);
  EXPECT_GT(port, bmap);

  EXPECT_EQ(gkHandleLookup(shape, GK_HANDLE_SHAPE), &gRecords[0]);
  EXPECT_EQ(gkHandleLookup(bmap, GK_HANDLE_BMAP), &gRecords[1]);
  EXPECT_EQ(gkHandleLookup(port, GK_HANDLE_ANY), &gRecords[2]);
  EXPECT_EQ(gkHandleKind(bmap), GK_HANDLE_BMAP);
  // A picture's handle never reads as a shape, nor a shape's as a port.
  EXPECT_EQ(gkHandleLookup(bmap, GK_HANDLE_SHAPE), nullptr);
  EXPECT_EQ(gkHandleLookup(shape, GK_HANDLE_PORT), nullptr);
  for (int32_t h : {shape, bmap, port}) gkHandleRelease(h);
}

TEST(GkHandle, RefusesBadRecordsKindsAndNumbers) {
  size_t live = gkHandleLiveCount();
  EXPECT_EQ(gkHandleNew(nullptr, GK_HANDLE_SHAPE), 0);
  for (int kind : {int(GK_HANDLE_ANY), int(GK_HANDLE_KINDS), -1, 1000}) EXPECT_EQ(gkHandleNew(&gRecords[3], kind), 0) << kind;
  EXPECT_EQ(gkHandleLiveCount(), live);
  for (int32_t h : {0, -1, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(gkHandleLookup(h, GK_HANDLE_ANY), nullptr) << h;
    EXPECT_EQ(gkHandleKind(h), GK_HANDLE_ANY);
    gkHandleRelease(h);  // ignored
  }
  EXPECT_EQ(gkHandleLiveCount(), live);
}

TEST(GkHandle, ReleasedHandlesNameNothingAndAreNeverGivenAgain) {
  int32_t a = gkHandleNew(&gRecords[4], GK_HANDLE_SHAPE);
  gkHandleRelease(a);
  EXPECT_EQ(gkHandleLookup(a, GK_HANDLE_ANY), nullptr);
  gkHandleRelease(a);  // a second release is harmless
  // The same record made again (same address) gets a new number; the old
  // text "@a" stays dead.
  int32_t b = gkHandleNew(&gRecords[4], GK_HANDLE_SHAPE);
  EXPECT_NE(b, a);
  EXPECT_EQ(gkHandleLookup(a, GK_HANDLE_SHAPE), nullptr);
  EXPECT_EQ(gkHandleLookup(b, GK_HANDLE_SHAPE), &gRecords[4]);
  gkHandleRelease(b);
}

// Many records made and freed in random order against a reference map:
// growth and the back-shifting release must keep every live entry reachable.
TEST(GkHandle, ChurnAgreesWithReferenceMap) {
  std::mt19937 rng(7);
  std::map<int32_t, int*> live;
  std::set<int32_t> given;
  size_t base = gkHandleLiveCount();
  for (int step = 0; step < 20000; step++) {
    if (live.empty() || rng() % 3 != 0) {
      int* rec = &gRecords[rng() % 64];
      int32_t h = gkHandleNew(rec, GK_HANDLE_SHAPE);
      ASSERT_GT(h, 0);
      ASSERT_TRUE(given.insert(h).second) << "handle given twice: " << h;
      live[h] = rec;
    } else {
      auto it = live.begin();
      std::advance(it, rng() % live.size());
      gkHandleRelease(it->first);
      live.erase(it);
    }
  }
  ASSERT_EQ(gkHandleLiveCount(), base + live.size());
  for (int32_t h : given) {
    auto it = live.find(h);
    EXPECT_EQ(gkHandleLookup(h, GK_HANDLE_SHAPE), it == live.end() ? nullptr : it->second) << h;
  }
  for (auto& [h, rec] : live) gkHandleRelease(h);
  EXPECT_EQ(gkHandleLiveCount(), base);
}

}  // namespace
