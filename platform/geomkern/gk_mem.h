// gk_mem.h -- the kernel's memory: blocks, pools, the quit list and the
// interruption that unwinds a running tool call back to its guard.
//
// Every block carries a small header naming the pool that owns it (null when
// it is outside every pool), so a block can be freed, moved to another pool or
// reclaimed with its whole pool in O(1) per block. A tool call runs with its
// own pool current (gGarbage); whatever the call allocates dies with that pool
// unless it is moved out with garbyValid. Code inside a garbyEnterSafe bracket
// allocates outside pools whatever gGarbage says.
//
// An interruption (garbyTryToRaise) is a C++ exception, GarbyInterrupt, caught
// by the innermost guard. It must never cross a C frame: a Tcl command
// procedure or a window procedure runs its C++ body under garbyBoundary, which
// catches the interruption and records it as pending; the C++ code that called
// into C raises it again with garbyRaisePending once control is back.
//
// Single-threaded by design: nothing here is locked.
#ifndef GEOMKERN_GK_MEM_H
#define GEOMKERN_GK_MEM_H

#include <cstddef>
#include <cstdint>

struct GarbyPool;  // opaque: made by garbyNew, ended by garbyRemove
struct GEN3D;

// The pool Alloc takes from; null means the ordinary heap.
extern GarbyPool* gGarbage;

// ---- Blocks ---------------------------------------------------------------
//
// Every allocating call returns a zero-filled block and never returns null:
// when memory runs out, or count * size overflows, it raises "Not enough
// memory" inside a guard and otherwise ends the program through the
// program's Emergency_exit hook (std::abort when there is none).
// A zero-byte request still gives a distinct block.

// A block of count * size bytes in gGarbage, or on the heap when gGarbage is
// null or a safe bracket is open.
void* Alloc(size_t count, size_t size);

// Resizes a block to count * size bytes. The block stays in the pool that owns
// it; its contents are kept up to the smaller size and new bytes are zero.
// The block may move. A null block is the same as Alloc.
void* Realloc(void* block, size_t count, size_t size);

// Frees a block of any pool, or of none. Null is accepted.
void Free(void* block);

// The same three outside every pool (blocks that outlive every tool call).
// ReallocSafe keeps a pooled block in its pool, like Realloc; only a null
// block differs (it gives a block outside pools).
void* AllocSafe(size_t count, size_t size);
void* ReallocSafe(void* block, size_t count, size_t size);
void FreeSafe(void* block);

// Diagnostics: the number of blocks alive now (every pool and the heap), the
// number in one pool, the pool owning a block (null: outside pools) and a
// block's size in bytes (0 for null).
size_t garbyLiveBlocks(void);
size_t garbyPoolBlocks(const GarbyPool* pool);
GarbyPool* garbyPoolOf(const void* block);
size_t garbyBlockSize(const void* block);

// ---- Pools ----------------------------------------------------------------

// A new, empty pool.
GarbyPool* garbyNew(void);

// Frees every block of the pool and keeps the pool usable. Null is accepted.
void garbyFlushMemory(GarbyPool* pool);

// Frees every block of the pool, then the pool. Null is accepted. When the
// pool is gGarbage, or was current when a live guard was entered, those
// references become null (the heap), so nothing is left pointing at it.
void garbyRemove(GarbyPool* pool);

// Moves one block to pool; a null pool takes it out of every pool. Null
// block is accepted.
void garbyValid(void* block, GarbyPool* pool);

// Moves a shape and every block it owns to pool. Defined with the shape
// records (gk_shape), not here.
void garbyValidGEN3D(GEN3D* shape, GarbyPool* pool);

// Open and close a bracket inside which Alloc ignores gGarbage and allocates
// outside every pool. Brackets nest; a close without an open does nothing.
void garbyEnterSafe(void);
void garbyGoOutSafe(void);

// ---- The quit list ---------------------------------------------------------

// Adds p to the quit list. flag 0: p is a function void(void) to call at quit;
// flag 1: p is a block to free at quit. Null p, another flag, or a block
// already registered are ignored.
void TrashRegister(void* p, int flag);
inline void TrashRegister(void (*fn)(void), int flag) {
  TrashRegister(reinterpret_cast<void*>(fn), flag);
}

// Runs the quit list, last registered first, and empties it. Entries that a
// quit function registers while it runs are run too.
void gkRunTrash(void);

// ---- The interruption ------------------------------------------------------

// One guard: a record on the stack of the code that guards a call. The chain
// of live guards runs from gGarbyJumping (the innermost) through outer.
// A guard remembers the current pool and the safe-bracket depth at entry and
// puts them back when it is left, so an interruption that skips a
// garbyGoOutSafe or a pool switch leaves nothing behind.
struct GarbyJump {
  GarbyJump* outer;      // the guard around this one, or null
  int depth;             // 1 for the outermost guard
  uint64_t identity;     // unique for the program's run
  GarbyPool* savedPool;  // gGarbage at entry
  int savedSafeDepth;    // the safe-bracket depth at entry
};

// The innermost live guard, null when no guard is active.
extern GarbyJump* gGarbyJumping;

// What garbyTryToRaise throws. Deliberately not a std::exception, so that a
// catch of std::exception never swallows an interruption.
struct GarbyInterrupt {
  uint64_t guard;  // identity of the innermost guard when it was raised
};

// Copies text (bounded, always terminated) into eventerror. When a guard is
// active, throws GarbyInterrupt, which unwinds to the innermost guard; with no
// guard active it returns and the caller must change nothing.
void garbyTryToRaise(const char* text);

// Enter and leave a guard. Pop restores gGarbyJumping, gGarbage and the
// safe-bracket depth as they were at push. Popping a guard that is not the
// innermost also drops the guards inside it; popping one that is not live
// does nothing.
void garbyPushGuard(GarbyJump* jump);
void garbyPopGuard(GarbyJump* jump);

// Makes a pool current for the life of a scope (the previous one comes back
// at its end, also when an interruption unwinds through it).
struct GarbyPoolScope {
  GarbyPool* saved;
  explicit GarbyPoolScope(GarbyPool* pool) : saved(gGarbage) { gGarbage = pool; }
  ~GarbyPoolScope() { gGarbage = saved; }
  GarbyPoolScope(const GarbyPoolScope&) = delete;
  GarbyPoolScope& operator=(const GarbyPoolScope&) = delete;
};

// Allocations outside every pool for the life of a scope (a garbyEnterSafe
// bracket that closes itself).
struct GarbySafeScope {
  GarbySafeScope() { garbyEnterSafe(); }
  ~GarbySafeScope() { garbyGoOutSafe(); }
  GarbySafeScope(const GarbySafeScope&) = delete;
  GarbySafeScope& operator=(const GarbySafeScope&) = delete;
};

// Runs body under a guard. True when it ran to its end; false when an
// interruption unwound it (eventerror then holds the text). Other exceptions
// pass through, with the guard popped.
template <class F>
bool garbyGuarded(F&& body) {
  GarbyJump jump;
  garbyPushGuard(&jump);
  try {
    body();
  } catch (const GarbyInterrupt&) {
    garbyPopGuard(&jump);
    return false;
  } catch (...) {
    garbyPopGuard(&jump);
    throw;
  }
  garbyPopGuard(&jump);
  return true;
}

// ---- Interruptions across C frames -------------------------------------------

// Records the interruption just caught (its text is the current eventerror)
// as pending. While one is pending a second adds nothing: the first wins.
void garbySetPending(void);

// Clears the pending interruption. True when there was one; eventerror then
// holds its text again.
bool garbyTakePending(void);

// When an interruption is pending: clears it and raises it again with its
// text (so it unwinds to the innermost guard, or returns when none).
void garbyRaisePending(void);

// The C boundary: runs body; an interruption escaping it is recorded as
// pending and the result is false. No guard is pushed, so a raise inside
// body still returns when no guard is active outside.
template <class F>
bool garbyBoundary(F&& body) {
  try {
    body();
  } catch (const GarbyInterrupt&) {
    garbySetPending();
    return false;
  }
  return true;
}

#endif
