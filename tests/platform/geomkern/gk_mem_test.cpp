// Tests of the kernel's blocks, pools, quit list and interruption.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "geomkern/gk_globals.h"
#include "geomkern/gk_import.h"
#include "geomkern/gk_mem.h"

namespace {

// Every test starts and must end at top level on the heap, with no guard.
class GkMem : public ::testing::Test {
 protected:
  void SetUp() override {
    gGarbage = nullptr;
    // Counts are compared with this base, because blocks made before the test may still be alive.
    live0 = garbyLiveBlocks();
  }
  void TearDown() override {
    EXPECT_EQ(gGarbyJumping, nullptr);
    // Taking also clears, so an interruption left pending fails this test without leaking into the
    // next.
    EXPECT_FALSE(garbyTakePending());
    gGarbage = nullptr;
  }
  size_t live0 = 0;
};

// Fills a block so ASan sees a use of freed memory if the block was freed.
void touch(void* p, size_t n) { std::memset(p, 0x5A, n); }

TEST_F(GkMem, FlushFreesOnlyThePoolsBlocks) {
  GarbyPool* a = garbyNew();
  GarbyPool* b = garbyNew();
  gGarbage = a;
  void* p1 = Alloc(4, 8);
  void* p2 = Alloc(1, 100);
  void* moved = Alloc(1, 16);
  void* outside = Alloc(1, 16);
  void* safe = AllocSafe(2, 8);
  EXPECT_EQ(garbyPoolOf(p1), a);
  EXPECT_EQ(garbyPoolOf(safe), nullptr);
  // Moves a block to another pool, or to the heap when the pool is null. Of the four pool blocks
  // made in a, p1 and p2 remain.
  garbyValid(moved, b);
  garbyValid(outside, nullptr);
  EXPECT_EQ(garbyPoolBlocks(a), 2u);
  EXPECT_EQ(garbyPoolBlocks(b), 1u);
  (void)p2;

  garbyFlushMemory(a);
  EXPECT_EQ(garbyPoolBlocks(a), 0u);
  // The three survivors are moved, outside and safe; the pools themselves are not counted.
  EXPECT_EQ(garbyLiveBlocks(), live0 + 3);
  touch(moved, 16);
  touch(outside, 16);
  touch(safe, 16);

  void* again = Alloc(1, 8);  // a flushed pool is still usable
  EXPECT_EQ(garbyPoolOf(again), a);

  garbyRemove(b);
  // Still three: the block made after the flush came in, and moved went away with b.
  EXPECT_EQ(garbyLiveBlocks(), live0 + 3);
  garbyRemove(a);
  EXPECT_EQ(gGarbage, nullptr) << "removing the current pool falls back to the heap";
  Free(outside);
  FreeSafe(safe);
  Free(nullptr);
  FreeSafe(nullptr);
  EXPECT_EQ(garbyLiveBlocks(), live0);
}

TEST_F(GkMem, BlocksAreZeroFilledAndDistinct) {
  auto* p = static_cast<unsigned char*>(Alloc(64, 1));
  for (int i = 0; i < 64; i++) ASSERT_EQ(p[i], 0) << i;
  // A request for zero bytes still gives a real block with an address of its own, which must be
  // freed like any other.
  void* z1 = Alloc(0, 8);
  void* z2 = AllocSafe(8, 0);
  EXPECT_NE(z1, nullptr);
  EXPECT_NE(z2, nullptr);
  EXPECT_NE(z1, z2);
  Free(p);
  Free(z1);
  Free(z2);
}

TEST_F(GkMem, InterruptionUnwindsToTheGuardAndThePoolIsFlushed) {
  GarbyPool* pool = garbyNew();
  gGarbage = pool;
  void* kept = nullptr;
  void* heap = nullptr;
  bool destructorRan = false;
  // Shows that an interruption unwinds as a C++ exception does, running the destructors of the
  // frames it leaves.
  struct Sentinel {
    bool* ran;
    ~Sentinel() { *ran = true; }
  };
  bool done = garbyGuarded([&] {
    Sentinel s{&destructorRan};
    Alloc(10, 10);
    Alloc(1, 1);
    kept = AllocSafe(1, 32);
    garbyEnterSafe();  // never closed: the interruption skips the close
    heap = Alloc(1, 32);
    garbyTryToRaise("User interruption.");
    ADD_FAILURE() << "the raise returned under a guard";
  });
  EXPECT_FALSE(done);
  EXPECT_TRUE(destructorRan);
  EXPECT_STREQ(eventerror, "User interruption.");
  EXPECT_EQ(gGarbage, pool);
  // Made inside the open safe bracket, so it belongs to the heap even though a pool was current.
  EXPECT_EQ(garbyPoolOf(heap), nullptr);
  EXPECT_EQ(garbyPoolOf(Alloc(1, 1)), pool) << "the guard closes the open safe bracket";

  garbyRemove(pool);
  // The pool takes its own blocks with it, including the one made in the check just above; kept
  // and heap are the two left.
  EXPECT_EQ(garbyLiveBlocks(), live0 + 2);
  touch(kept, 32);
  touch(heap, 32);
  Free(kept);
  Free(heap);
}

TEST_F(GkMem, NestedGuardsCatchTheirOwnInterruption) {
  GarbyPool* outerPool = garbyNew();
  GarbyPool* innerPool = garbyNew();
  gGarbage = outerPool;
  bool innerResult = true;
  bool afterInner = false;
  bool outer = garbyGuarded([&] {
    GarbyJump* mine = gGarbyJumping;
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->depth, 1);
    innerResult = garbyGuarded([&] {
      EXPECT_EQ(gGarbyJumping->depth, 2);
      EXPECT_EQ(gGarbyJumping->outer, mine);
      gGarbage = innerPool;
      garbyTryToRaise("inner");
    });
    EXPECT_EQ(gGarbyJumping, mine);
    // The inner body switched pools before it was interrupted. The guard puts back the pool that
    // was current when it was entered.
    EXPECT_EQ(gGarbage, outerPool);
    afterInner = true;
  });
  // The outer body ran to its end, so its guard reports success although the inner one was
  // interrupted.
  EXPECT_TRUE(outer);
  EXPECT_FALSE(innerResult);
  EXPECT_TRUE(afterInner);
  EXPECT_STREQ(eventerror, "inner");
  garbyRemove(innerPool);
  garbyRemove(outerPool);
}

TEST_F(GkMem, GuardIdentitiesAreUniqueAndPopRestoresAnOuterGuard) {
  GarbyJump a, b, c;
  garbyPushGuard(&a);
  garbyPushGuard(&b);
  garbyPushGuard(&c);
  EXPECT_NE(a.identity, b.identity);
  EXPECT_NE(b.identity, c.identity);
  // Popping a guard also drops those pushed after it, so a frame that was skipped cannot stay on
  // the chain.
  garbyPopGuard(&b);  // c's frame is gone with b's
  EXPECT_EQ(gGarbyJumping, &a);
  garbyPopGuard(&c);  // no longer live: nothing happens
  EXPECT_EQ(gGarbyJumping, &a);
  garbyPopGuard(&a);
}

TEST_F(GkMem, RaiseWithoutGuardReturnsAndKeepsTextBounded) {
  garbyTryToRaise("Data base conflict");
  EXPECT_STREQ(eventerror, "Data base conflict");

  std::string longText(GK_ERROR_MAX + 50, 'x');
  garbyTryToRaise(longText.c_str());
  // The buffer holds GK_ERROR_MAX bytes with the closing zero, which leaves room for one character
  // less.
  EXPECT_EQ(std::strlen(eventerror), size_t(GK_ERROR_MAX - 1));

  // A two-byte character straddling the limit is left out whole.
  std::string utf(GK_ERROR_MAX - 2, 'y');
  // The y's leave room for one more byte before the closing zero. The character C3 A9 needs two,
  // so the text must end before it and not after a lone C3.
  utf += "\xC3\xA9tail";
  garbyTryToRaise(utf.c_str());
  EXPECT_EQ(std::strlen(eventerror), size_t(GK_ERROR_MAX - 2));

  garbyTryToRaise(nullptr);
  EXPECT_STREQ(eventerror, "");
}

TEST_F(GkMem, SafeBracketsNest) {
  GarbyPool* pool = garbyNew();
  gGarbage = pool;
  garbyEnterSafe();
  garbyEnterSafe();
  // Open brackets are counted: a is made at depth 2 and b at depth 1, both on the heap, and c at
  // depth 0 is back in the pool.
  void* a = Alloc(1, 8);
  garbyGoOutSafe();
  void* b = Alloc(1, 8);
  garbyGoOutSafe();
  void* c = Alloc(1, 8);
  garbyGoOutSafe();  // one close too many does nothing
  void* d = Alloc(1, 8);
  EXPECT_EQ(garbyPoolOf(a), nullptr);
  EXPECT_EQ(garbyPoolOf(b), nullptr);
  EXPECT_EQ(garbyPoolOf(c), pool);
  EXPECT_EQ(garbyPoolOf(d), pool);
  EXPECT_EQ(gGarbage, pool);
  garbyRemove(pool);
  Free(a);
  Free(b);
  EXPECT_EQ(garbyLiveBlocks(), live0);
}

TEST_F(GkMem, ReallocKeepsContentsPoolAndZeroesNewBytes) {
  GarbyPool* pool = garbyNew();
  gGarbage = pool;
  auto* p = static_cast<unsigned char*>(Alloc(8, 1));
  std::memset(p, 7, 8);
  gGarbage = nullptr;  // the block stays in its own pool, not the current one
  void* after = Alloc(1, 64);  // makes growing in place less likely
  p = static_cast<unsigned char*>(Realloc(p, 1000, 4));
  EXPECT_EQ(garbyPoolOf(p), pool);
  EXPECT_EQ(garbyBlockSize(p), 4000u);
  for (int i = 0; i < 8; i++) ASSERT_EQ(p[i], 7) << i;
  for (int i = 8; i < 4000; i++) ASSERT_EQ(p[i], 0) << i;

  p = static_cast<unsigned char*>(Realloc(p, 4, 1));
  EXPECT_EQ(garbyBlockSize(p), 4u);
  for (int i = 0; i < 4; i++) ASSERT_EQ(p[i], 7) << i;
  // Bytes 4 to 7 held 7 before the block shrank. Growing must clear them, not bring the old
  // contents back.
  p = static_cast<unsigned char*>(Realloc(p, 16, 1));
  for (int i = 4; i < 16; i++) ASSERT_EQ(p[i], 0) << "regrown bytes are zero again, " << i;

  gGarbage = pool;
  void* fresh = Realloc(nullptr, 2, 2);
  EXPECT_EQ(garbyPoolOf(fresh), pool);
  void* safe = ReallocSafe(nullptr, 2, 2);
  EXPECT_EQ(garbyPoolOf(safe), nullptr);
  // The two are p, which never left the pool, and fresh. The null pointer given to ReallocSafe
  // made a heap block.
  EXPECT_EQ(garbyPoolBlocks(pool), 2u);
  garbyRemove(pool);
  Free(safe);
  Free(after);
  EXPECT_EQ(garbyLiveBlocks(), live0);
}

TEST_F(GkMem, ExhaustionRaisesInsideAGuard) {
  void* old = Alloc(4, 1);
  std::memcpy(old, "abc", 4);
  // Sizes are count times size and must be checked for overflow: SIZE_MAX times SIZE_MAX wraps to
  // 1, so an unchecked product would hand out a single byte. The ReallocSafe product does not
  // wrap; it is SIZE_MAX - 1 and simply cannot be had.
  struct Case {
    const char* what;
    void (*call)(void* old);
  } cases[] = {
      {"Alloc", [](void*) { Alloc(SIZE_MAX, 2); }},
      {"AllocSafe", [](void*) { AllocSafe(SIZE_MAX / 4, 8); }},
      {"Realloc", [](void* p) { Realloc(p, SIZE_MAX, SIZE_MAX); }},
      {"ReallocSafe", [](void* p) { ReallocSafe(p, 2, SIZE_MAX / 2); }},
  };
  for (const Case& c : cases) {
    // Cleared so that the message of the case before cannot pass for this one.
    eventerror[0] = '\0';
    EXPECT_FALSE(garbyGuarded([&] { c.call(old); })) << c.what;
    EXPECT_STREQ(eventerror, "Not enough memory") << c.what;
  }
  EXPECT_STREQ(static_cast<char*>(old), "abc") << "a refused Realloc leaves the block";
  Free(old);
  EXPECT_EQ(garbyLiveBlocks(), live0);
}

// A type of its own, so the catch below takes nothing but the throw from the replaced exit hook.
struct EmergencyCalled {
  std::string message;
};

TEST_F(GkMem, ExhaustionWithoutAGuardEndsThroughEmergencyExit) {
  auto saved = gkProgram.Emergency_exit;
  // With no guard to unwind to, running out of memory ends in this hook. Throwing leaves Alloc
  // without ending the test program.
  gkProgram.Emergency_exit = [](const char* message, int, const char*) {
    throw EmergencyCalled{message};  // stands in for "never returns"
  };
  try {
    Alloc(SIZE_MAX, SIZE_MAX);
    ADD_FAILURE() << "Alloc returned after exhaustion";
  } catch (const EmergencyCalled& e) {
    EXPECT_EQ(e.message, "Not enough memory");
  }
  gkProgram.Emergency_exit = saved;
}

// Global because the registered functions are plain function pointers, whose lambdas cannot
// capture a local log.
std::vector<std::string> gTrashLog;

TEST_F(GkMem, QuitListRunsLastRegisteredFirst) {
  gTrashLog.clear();
  // The second argument tells what is registered: 0 for a function to call, 1 for a block to free.
  TrashRegister([] { gTrashLog.push_back("first"); }, 0);
  void* block = AllocSafe(1, 64);
  TrashRegister(block, 1);
  TrashRegister(block, 1);  // twice would free twice: ignored
  void* freedEarly = AllocSafe(1, 8);
  TrashRegister(freedEarly, 1);
  FreeSafe(freedEarly);  // leaves the list with the block
  void* grown = AllocSafe(1, 8);
  TrashRegister(grown, 1);
  grown = ReallocSafe(grown, 1, 1 << 16);  // the list follows the move
  TrashRegister([] {
    gTrashLog.push_back("last");
    TrashRegister([] { gTrashLog.push_back("added at quit"); }, 0);
  }, 0);
  TrashRegister(static_cast<void*>(nullptr), 0);
  TrashRegister(block, 7);
  // Of the three blocks, freedEarly is already gone; block and grown wait for the quit list.
  EXPECT_EQ(garbyLiveBlocks(), live0 + 2);

  gkRunTrash();
  // A function registered while the list runs becomes the newest entry, so it runs next, ahead of
  // the older ones.
  EXPECT_EQ(gTrashLog, (std::vector<std::string>{"last", "added at quit", "first"}));
  EXPECT_EQ(garbyLiveBlocks(), live0);
  gkRunTrash();  // empty now
  EXPECT_EQ(gTrashLog.size(), 3u);
}

TEST_F(GkMem, PendingInterruptionCrossesACBoundary) {
  GarbyPool* pool = garbyNew();
  gGarbage = pool;
  bool outer = garbyGuarded([&] {
    // The C side: a Tcl command procedure's body.
    bool ok = garbyBoundary([] { garbyTryToRaise("Unable to open a dialog"); });
    EXPECT_FALSE(ok);
    // The pending interruption must keep its own copy of the text, since C code may write to
    // eventerror in between.
    std::strcpy(eventerror, "overwritten by the C caller");
    garbyRaisePending();  // back on the C++ side
    ADD_FAILURE() << "the pending interruption was not raised again";
  });
  EXPECT_FALSE(outer);
  EXPECT_STREQ(eventerror, "Unable to open a dialog");

  // Without a guard outside, the raise just returns inside the boundary.
  bool reached = false;
  EXPECT_TRUE(garbyBoundary([&] {
    garbyTryToRaise("no guard");
    reached = true;
  }));
  EXPECT_TRUE(reached);
  garbyRaisePending();  // nothing pending: nothing happens

  // The first pending interruption wins; take clears it.
  EXPECT_TRUE(garbyGuarded([] {
    garbyBoundary([] { garbyTryToRaise("one"); });
    garbyBoundary([] { garbyTryToRaise("two"); });
  }));
  // The guard itself succeeded, as both raises stopped at their boundaries. Taking the pending one
  // puts its text back in eventerror and leaves nothing for the check in TearDown.
  EXPECT_TRUE(garbyTakePending());
  EXPECT_STREQ(eventerror, "one");
  garbyRemove(pool);
}

TEST_F(GkMem, RemovingAPoolInsideAGuardLeavesNoDanglingCurrentPool) {
  GarbyPool* pool = garbyNew();
  gGarbage = pool;
  EXPECT_TRUE(garbyGuarded([&] {
    Alloc(1, 8);
    garbyRemove(pool);  // e.g. a nested abort ended the tool that owned it
    EXPECT_EQ(gGarbage, nullptr);
  }));
  EXPECT_EQ(gGarbage, nullptr) << "the guard must not bring back a removed pool";
  EXPECT_EQ(garbyLiveBlocks(), live0);
}

TEST_F(GkMem, ExceptionsOtherThanInterruptionsPassThroughTheGuard) {
  EXPECT_THROW(garbyGuarded([] { throw std::runtime_error("other"); }), std::runtime_error);
  // The guard must take itself off the chain on a foreign exception too, or the chain would point
  // into a dead frame.
  EXPECT_EQ(gGarbyJumping, nullptr);
}

}  // namespace
