// Tests of the kernel's null-terminated pointer arrays.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "geomkern/gk_array.h"
#include "geomkern/gk_mem.h"

namespace {

// Entries are identified by address alone: the ints are never read, so P(0) is a valid non-null
// entry. Indices must stay within 0 to 199, which is why the 10000-entry loop takes i % 200.
int gItems[200];
int* P(int i) { return &gItems[i]; }

// An empty list gives nullptr, not an allocated empty array, since arrayAddEntry is never called.
// The result is taken back on each step because growth may move the block.
int** make(std::initializer_list<int> ids) {
  int** a = nullptr;
  for (int i : ids) a = arrayAddEntry(a, P(i));
  return a;
}

// Pointer subtraction turns each address back into its index. The walk stops at the null
// terminator without asking arraySize, so contents are checked apart from the cached count, and a
// null array reads as an empty vector.
std::vector<int> ids(int** a) {
  std::vector<int> v;
  for (int i = 0; a && a[i]; i++) v.push_back(int(a[i] - gItems));
  return v;
}

class GkArray : public ::testing::Test {
 protected:
  void SetUp() override {
    // A pool made current by one test must not receive the blocks of the next.
    gGarbage = nullptr;
    live0 = garbyLiveBlocks();
  }
  // Compared with the count taken in SetUp, not with zero, so blocks that were alive before the
  // test do not matter. Each test has to free all it allocates.
  void TearDown() override { EXPECT_EQ(garbyLiveBlocks(), live0) << "an array leaked"; }
  size_t live0 = 0;
};

TEST_F(GkArray, NullIsTheEmptyArray) {
  int** none = nullptr;
  EXPECT_EQ(arraySize(none), 0);
  EXPECT_FALSE(arrayIsInArray(none, P(1)));
  EXPECT_EQ(arrayCopy(none), nullptr);
  EXPECT_EQ(arrayDiff(none, none), nullptr);
  EXPECT_TRUE(arrayEqual(none, none));
  EXPECT_EQ(arraySubEntry(none, P(1)), nullptr);
  EXPECT_EQ(arraySubArray(none, none), nullptr);
  EXPECT_EQ(arrayAddArray(none, none), nullptr);
  arrayFreeArray(none);

  // Removing the last entry leaves an allocated block with null in its first slot. It equals
  // nullptr in comparisons but still has to be freed.
  int** emptied = arraySubEntry(make({1}), P(1));
  ASSERT_NE(emptied, nullptr);
  EXPECT_EQ(emptied[0], nullptr);
  EXPECT_EQ(arraySize(emptied), 0);
  EXPECT_TRUE(arrayEqual(emptied, none));
  EXPECT_EQ(arrayCopy(emptied), nullptr);
  EXPECT_EQ(arrayAddEntry(none, static_cast<int*>(nullptr)), nullptr) << "null is never an entry";
  arrayFreeArray(emptied);
}

TEST_F(GkArray, SubEntryTakesTheFirstOccurrenceOnly) {
  struct Case {
    std::initializer_list<int> in;
    int take;
    std::vector<int> out;
  } cases[] = {
      {{1, 2, 1, 3}, 1, {2, 1, 3}},
      {{1, 2, 3}, 3, {1, 2}},
      {{1, 2, 3}, 9, {1, 2, 3}},
      {{4, 4}, 4, {4}},
  };
  for (const Case& c : cases) {
    int** a = make(c.in);
    a = arraySubEntry(a, P(c.take));
    EXPECT_EQ(ids(a), c.out);
    EXPECT_EQ(arraySize(a), int(c.out.size()));
    arrayFreeArray(a);
  }
}

TEST_F(GkArray, SetOperationsAsATable) {
  struct Case {
    std::initializer_list<int> a, b;
    std::vector<int> diff;  // arrayDiff(a, b), and arraySubArray(a, b) alike
    bool equal;
  } cases[] = {
      {{}, {}, {}, true},
      {{1, 2}, {}, {1, 2}, false},
      {{}, {1}, {}, false},
      {{1, 2, 3}, {3, 1, 2}, {}, true},      // order does not count
      {{1, 1, 2}, {2, 1}, {}, true},         // nor repeats
      {{1, 2, 2, 3}, {2}, {1, 3}, false},    // every occurrence goes
      {{1, 2, 3}, {4, 5}, {1, 2, 3}, false},
      {{5, 1, 4}, {1}, {5, 4}, false},       // a's order is kept
  };
  for (const Case& c : cases) {
    int** a = make(c.a);
    int** b = make(c.b);
    int** d = arrayDiff(a, b);
    EXPECT_EQ(ids(d), c.diff);
    // ids() reads nullptr and an allocated empty array alike, so the null result needs its own
    // check.
    if (c.diff.empty()) {
      EXPECT_EQ(d, nullptr);
    }
    EXPECT_EQ(arrayEqual(a, b), c.equal);
    // Asked both ways because inclusion is one-sided: all of {} lies in {1}, but not the reverse.
    EXPECT_EQ(arrayEqual(b, a), c.equal);
    // This changes a itself, so it comes after the calls that need a whole.
    a = arraySubArray(a, b);
    EXPECT_EQ(ids(a), c.diff);
    EXPECT_EQ(arraySize(a), int(c.diff.size()));
    arrayFreeArray(d);
    arrayFreeArray(a);
    arrayFreeArray(b);
  }
}

TEST_F(GkArray, LongArraysTakeTheSortedPath) {
  int** a = nullptr;
  int** odd = nullptr;
  for (int i = 0; i < 150; i++) {
    a = arrayAddEntry(a, P(i));
    // Gives the 75 odd indices in descending order, so the two inputs are not sorted the same way.
    if (i % 2) odd = arrayAddEntry(odd, P(150 - i));  // 149, 147, ... 1
  }
  int** even = arrayDiff(a, odd);
  ASSERT_EQ(arraySize(even), 75);
  for (int i = 0; i < 75; i++) EXPECT_EQ(even[i], P(2 * i));
  // arrayAddArray extends its first argument, so it gets a copy and odd stays intact. The result
  // has the same 150 members as a in another order.
  int** all = arrayAddArray(arrayCopy(odd), even);
  EXPECT_TRUE(arrayEqual(all, a));
  all = arraySubEntry(all, P(0));
  EXPECT_FALSE(arrayEqual(all, a));
  a = arraySubArray(a, all);
  EXPECT_EQ(ids(a), std::vector<int>{0});
  for (int** x : {a, odd, even, all}) arrayFreeArray(x);
}

TEST_F(GkArray, GrowingKeepsThePoolAndTheCount) {
  GarbyPool* pool = garbyNew();
  gGarbage = pool;
  int** a = nullptr;
  for (int i = 0; i < 10000; i++) a = arrayAddEntry(a, P(i % 200));
  EXPECT_EQ(arraySize(a), 10000);
  EXPECT_EQ(a[10000], nullptr);
  EXPECT_EQ(garbyPoolOf(a), pool);
  EXPECT_EQ(garbyPoolBlocks(pool), 1u) << "growth left old blocks behind";
  // The 10001 slots include the terminator. The bound lets the block hold spare room for growth,
  // but less than about twice what is needed.
  EXPECT_LT(garbyBlockSize(a), 2 * 10001 * sizeof(void*) + 64);

  // The source may move while it grows, so a must not be used after this call.
  int** self = arrayAddArray(a, a);  // appending an array to itself
  EXPECT_EQ(arraySize(self), 20000);
  EXPECT_EQ(self[19999], P(9999 % 200));

  garbyValid(self, nullptr);  // moved out, it survives the pool
  garbyRemove(pool);
  EXPECT_EQ(arraySize(self), 20000);
  arrayFreeArray(self);
}

TEST_F(GkArray, ArraysBuiltOrChangedByHandAreCountedAgain) {
  auto** a = static_cast<int**>(Alloc(5, sizeof(int*)));
  a[0] = P(1);
  a[1] = P(2);
  // Relies on the untouched slots of the new block reading as null. Five slots hold four entries
  // and the terminator.
  EXPECT_EQ(arraySize(a), 2);
  a[2] = P(3);  // filled by hand after the count was cached
  EXPECT_EQ(arraySize(a), 3);
  a = arrayAddEntry(a, P(4));
  a[0] = P(9);  // overwriting an entry is fine
  EXPECT_EQ(ids(a), (std::vector<int>{9, 2, 3, 4}));
  a = arrayAddEntry(a, P(5));  // the block was full: it grows
  EXPECT_EQ(ids(a), (std::vector<int>{9, 2, 3, 4, 5}));

  auto** full = static_cast<int**>(Alloc(2, sizeof(int*)));  // no room for the null
  full[0] = P(1);
  full[1] = P(2);
  // With both slots filled there is no terminator, so the count has to stop at the end of the
  // block.
  EXPECT_EQ(arraySize(full), 2);
  full = arrayAddEntry(full, P(3));
  EXPECT_EQ(ids(full), (std::vector<int>{1, 2, 3}));
  arrayFreeArray(full);
  arrayFreeArray(a);
}

TEST_F(GkArray, FreeArrayNeverFreesEntries) {
  void* e1 = Alloc(1, 8);
  void* e2 = Alloc(1, 8);
  void** a = arrayAddEntry(arrayAddEntry(static_cast<void**>(nullptr), e1), e2);
  arrayFreeArray(a);
  EXPECT_EQ(garbyLiveBlocks(), live0 + 2);
  Free(e1);
  Free(e2);
}

TEST_F(GkArray, ListToArrayCarriesNonZeroItems) {
  const int32_t items[] = {7, 0, -3, 2147483647};
  // A zero item would become a null and end the array early, so it is dropped: four items give
  // three entries. Each number is stored as the pointer value itself.
  void** a = ListToArray(items, 4);
  ASSERT_EQ(arraySize(a), 3);
  EXPECT_EQ(int32_t(intptr_t(a[0])), 7);
  EXPECT_EQ(int32_t(intptr_t(a[1])), -3);
  EXPECT_EQ(int32_t(intptr_t(a[2])), 2147483647);
  arrayFreeArray(a);
  EXPECT_EQ(ListToArray(items, 0), nullptr);
  EXPECT_EQ(ListToArray(items, -1), nullptr);
  EXPECT_EQ(ListToArray(nullptr, 3), nullptr);
  // The one item passed here is the 0, so nothing is left and the result is nullptr.
  EXPECT_EQ(ListToArray(items + 1, 1), nullptr);
}

}  // namespace
