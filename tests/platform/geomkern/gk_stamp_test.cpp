// Tests of the stamp store: one stamp per class and code, sharing and
// reference counts across copies and frees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gk_shape_fixture.h"

namespace {

constexpr FourCC kRnd = gkFourCC("rnd ");
constexpr FourCC kShad = gkFourCC("shad");
constexpr FourCC kKeys = gkFourCC("keys");
constexpr FourCC kUnfd = gkFourCC("unfd");

using Stamps = ShapeTest;

// The payload of shape's stamp as a string.
std::string text(const GEN3D* shape, FourCC cls, FourCC code) {
  int32_t length = -1;
  const uint8_t* bytes = stampGetData(shape, cls, code, &length);
  return bytes ? std::string(reinterpret_cast<const char*>(bytes), size_t(length)) : "<none>";
}

TEST_F(Stamps, InsertCopiesAndReplacesOnePerClassAndCode) {
  GEN3D* s = Init_GEN3D(GK_KIND_FACETS, nullptr);
  char buffer[] = "steel";
  ASSERT_TRUE(stampInsert(s, kRnd, kShad, buffer, 5));
  buffer[0] = 'X';  // the caller's buffer is its own
  ASSERT_TRUE(stampInsert(s, kKeys, kKeys, "k", 1));
  ASSERT_TRUE(stampInsert(s, kUnfd, gkFourCC("info"), nullptr, 0));
  EXPECT_EQ(text(s, kRnd, kShad), "steel");

  // Inserting again replaces the stamp in its place.
  STAMP* before = stampFind(s, kRnd, kShad);
  ASSERT_TRUE(stampInsert(s, kRnd, kShad, "oak", 3));
  EXPECT_NE(stampFind(s, kRnd, kShad), before) << "a new payload is a new record";
  EXPECT_EQ(text(s, kRnd, kShad), "oak");
  std::vector<std::string> order;
  stampTraversal(
      s,
      [](void* data, FourCC cls, FourCC, int32_t, const uint8_t*) {
        static_cast<std::vector<std::string>*>(data)->push_back(std::string(1, char(cls >> 24)));
        return false;
      },
      &order);
  EXPECT_EQ(order, (std::vector<std::string>{"r", "k", "u"}));

  int32_t length = -1;
  EXPECT_EQ(stampGetData(s, kRnd, kKeys, &length), nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_TRUE(stampFree(s, kKeys, kKeys));
  EXPECT_FALSE(stampFree(s, kKeys, kKeys));
  EXPECT_EQ(arraySize(s->stamps), 2);
  Free_GEN3D(s);
}

TEST_F(Stamps, BadInputChangesNothing) {
  GEN3D* s = Init_GEN3D(GK_KIND_FACETS, nullptr);
  stampInsert(s, kRnd, kShad, "a", 1);
  EXPECT_FALSE(stampInsert(s, kRnd, kShad, "b", -1));
  EXPECT_FALSE(stampInsert(s, kRnd, kShad, nullptr, 4));
  EXPECT_FALSE(stampInsert(nullptr, kRnd, kShad, "b", 1));
  EXPECT_EQ(stampNew(kRnd, kShad, nullptr, 2), nullptr);
  EXPECT_EQ(stampGetData(s, kRnd, kShad)[0], 'a');
  EXPECT_EQ(stampGetData(nullptr, kRnd, kShad), nullptr);
  stampSet(s, nullptr);
  stampFree3(s, nullptr);
  stampFree2(nullptr);
  Free_GEN3D(s);
}

TEST_F(Stamps, SharedStampsSurviveFreeingOneOwner) {
  GEN3D* original = makeGroup({Init_GEN3D(GK_KIND_FACETS, nullptr)});
  stampInsert(original->firstMember, kRnd, kShad, "glass", 6);
  STAMP* stamp = stampFind(original->firstMember, kRnd, kShad);
  EXPECT_EQ(stamp->refCount, 1);

  GEN3D* copy = Copy_GEN3D(original);
  EXPECT_EQ(stampFind(copy->firstMember, kRnd, kShad), stamp) << "copies share stamps";
  EXPECT_EQ(stamp->refCount, 2);
  // An unchanged copy's stamps differ from its original's in nothing.
  EXPECT_EQ(arrayDiff(copy->firstMember->stamps, original->firstMember->stamps), nullptr);

  Free_GEN3D(original);
  EXPECT_EQ(stamp->refCount, 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(stampGetData(copy->firstMember, kRnd, kShad)), "glass");
  int32_t live = gkStampLiveCount();
  Free_GEN3D(copy);
  EXPECT_EQ(gkStampLiveCount(), live - 1);
}

TEST_F(Stamps, SetSharesAndEveryHolderCounts) {
  // The scene reader's 'ref ' block and the material stamping share one
  // record; the undo deltas hold their own references.
  GEN3D* a = Init_GEN3D(GK_KIND_FACETS, nullptr);
  GEN3D* b = Init_GEN3D(GK_KIND_FACETS, nullptr);
  STAMP* stamp = stampNew(kRnd, kShad, "brick", 6);
  stampSet(a, stamp);
  stampSet(b, stamp);
  stampSet(b, stamp);  // already there: no second reference
  EXPECT_EQ(stamp->refCount, 3);
  stampFree2(stamp);  // the maker lets go
  EXPECT_EQ(stamp->refCount, 2);

  STAMP* held = stampDuplicate(stamp);  // a delta keeps it
  EXPECT_EQ(held, stamp);
  stampFree3(a, stamp);
  EXPECT_EQ(stampFind(a, kRnd, kShad), nullptr);
  EXPECT_EQ(a->stamps, nullptr);
  stampFree3(a, stamp);  // not carried: nothing
  EXPECT_EQ(stamp->refCount, 2);

  stampSet2(a, held);  // redo puts it back
  EXPECT_EQ(stampFind(a, kRnd, kShad), stamp);
  EXPECT_EQ(stamp->refCount, 3);

  // Setting another record of the same class and code drops the old one.
  STAMP* other = stampNew(kRnd, kShad, "tile", 5);
  stampSet(b, other);
  EXPECT_EQ(stamp->refCount, 2);
  EXPECT_EQ(stampFind(b, kRnd, kShad), other);
  stampFree2(other);

  stampFree2(held);
  Free_GEN3D(a);
  Free_GEN3D(b);
}

TEST_F(Stamps, TraversalStopsOnTrue) {
  GEN3D* s = Init_GEN3D(GK_KIND_FACETS, nullptr);
  for (FourCC code : {gkFourCC("aaaa"), gkFourCC("bbbb"), gkFourCC("cccc")}) stampInsert(s, kKeys, code, "k", 1);
  int calls = 0;
  EXPECT_TRUE(stampTraversal(
      s, [](void* data, FourCC, FourCC, int32_t, const uint8_t*) { return ++*static_cast<int*>(data) == 2; },
      &calls));
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(stampTraversal(nullptr, nullptr, nullptr));
  Free_GEN3D(s);
}

}  // namespace
