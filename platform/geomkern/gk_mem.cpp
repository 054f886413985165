// gk_mem.cpp -- kernel blocks, pools, the quit list and the interruption.
//
// A block is one malloc'd chunk: the GarbyBlock header, then the caller's
// bytes. A pool is a sentinel of a circular list of its blocks plus a count.
// Outside-pool blocks are on no list at all, so the heap path costs one
// calloc and one free.
#include "geomkern/gk_mem.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "geomkern/gk_block.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_import.h"

// Hands out zero-filled blocks behind a header, ties them to pools that are freed whole, keeps a
// list of things to free or call at quit, and throws interruptions to the innermost guard. Alloc
// uses the current pool unless a safe section is open. Resizing and freeing find the header again
// through gkBlockOf and keep the pool links, the live count and the quit list in step. Guards save
// the current pool and safe depth when pushed and restore them when popped.
GarbyPool* gGarbage = nullptr;
GarbyJump* gGarbyJumping = nullptr;

struct GarbyPool {
  GarbyBlock head;  // sentinel: head.next is the newest block
  size_t count;
  uint32_t magic;
};

namespace {

constexpr uint32_t GK_POOL_LIVE = 0x6C6F6F70u;
// Leaves room for the header, so adding sizeof(GarbyBlock) to an accepted byte count cannot wrap.
constexpr size_t GK_MAX_BYTES = SIZE_MAX / 2 - sizeof(GarbyBlock);

size_t sLiveBlocks = 0;
int sSafeDepth = 0;
uint64_t sNextGuard = 0;

bool sPending = false;
char sPendingText[GK_ERROR_MAX];

bool livePool(const GarbyPool* pool) { return pool && pool->magic == GK_POOL_LIVE; }

// ---- eventerror ----

// Bounded copy into eventerror that never splits a UTF-8 sequence.
void setEventError(const char* text) {
  if (!text) text = "";
  if (text == eventerror) return;
  size_t n = strnlen(text, GK_ERROR_MAX - 1);
  // text[n] is the first byte left out. If it is a continuation byte, the cut would split a
  // character, so n backs up to that character's lead byte and the whole character is dropped.
  if (text[n] != '\0') {
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) n--;
  }
  std::memmove(eventerror, text, n);
  eventerror[n] = '\0';
}

// ---- exhaustion ----

void outOfMemory() {
  garbyTryToRaise("Not enough memory");  // throws when a guard is active
  if (gkProgram.Emergency_exit) gkProgram.Emergency_exit("Not enough memory", __LINE__, "gk_mem");
  std::abort();
}

// count * size, or false when it overflows or is past what a block may hold.
bool blockBytes(size_t count, size_t size, size_t* bytes) {
  // Dividing the limit tests the product without computing it, so the check itself cannot
  // overflow. A size of 0 passes and gives a block of 0 bytes.
  if (size != 0 && count > GK_MAX_BYTES / size) return false;
  *bytes = count * size;
  return true;
}

// ---- pool lists ----

void linkBlock(GarbyBlock* b, GarbyPool* pool) {
  // A null or removed pool leaves the block on no list; it then lives until it is freed by itself.
  if (!livePool(pool)) {
    b->pool = nullptr;
    b->prev = b->next = nullptr;
    return;
  }
  b->pool = pool;
  b->prev = &pool->head;
  b->next = pool->head.next;
  pool->head.next->prev = b;
  pool->head.next = b;
  pool->count++;
}

void unlinkBlock(GarbyBlock* b) {
  if (!b->pool) return;
  b->prev->next = b->next;
  b->next->prev = b->prev;
  b->pool->count--;
  b->pool = nullptr;
  b->prev = b->next = nullptr;
}

// ---- the quit list ----

struct TrashEntry {
  void* p;
  int flag;
};

std::vector<TrashEntry>& trashList() {
  static std::vector<TrashEntry> list;
  return list;
}

// A block on the quit list is leaving it (freed) or moving (realloc).
void trashForget(void* data) {
  auto& list = trashList();
  // The on-trash flag keeps a block from being listed twice, so the search can stop at its first
  // match.
  for (size_t i = list.size(); i-- > 0;) {
    if (list[i].flag == 1 && list[i].p == data) {
      list.erase(list.begin() + long(i));
      return;
    }
  }
}

void trashMoved(void* from, void* to) {
  for (auto& e : trashList()) {
    if (e.flag == 1 && e.p == from) e.p = to;
  }
}

// ---- blocks ----

void* newBlock(size_t count, size_t size, GarbyPool* pool) {
  size_t bytes;
  if (!blockBytes(count, size, &bytes)) {
    outOfMemory();
    return nullptr;
  }
  auto* b = static_cast<GarbyBlock*>(std::calloc(1, sizeof(GarbyBlock) + bytes));
  if (!b) {
    outOfMemory();
    return nullptr;
  }
  b->size = bytes;
  b->magic = GK_BLOCK_LIVE;
  linkBlock(b, pool);
  sLiveBlocks++;
  return gkBlockData(b);
}

void freeBlock(GarbyBlock* b) {
  unlinkBlock(b);
  if (b->flags & GK_BLOCK_ON_TRASH) trashForget(gkBlockData(b));
  b->magic = 0;
  sLiveBlocks--;
  std::free(b);
}

void* resizeBlock(void* block, size_t count, size_t size) {
  GarbyBlock* b = gkBlockOf(block);
  if (!b) return nullptr;
  size_t bytes;
  if (!blockBytes(count, size, &bytes)) {
    outOfMemory();
    return nullptr;
  }
  // The old size must be read before realloc, which may release the old header.
  size_t old = b->size;
  auto* nb = static_cast<GarbyBlock*>(std::realloc(b, sizeof(GarbyBlock) + bytes));
  if (!nb) {
    outOfMemory();  // the old block is untouched and still in its pool
    return nullptr;
  }
  // realloc carried the header along, so nb's own links are right, but its neighbours and the quit
  // list still hold the old address. The pool's count stays the same.
  if (nb != b) {
    if (nb->pool) {
      nb->prev->next = nb;
      nb->next->prev = nb;
    }
    if (nb->flags & GK_BLOCK_ON_TRASH) trashMoved(block, gkBlockData(nb));
  }
  nb->size = bytes;
  // Keeps the zero-fill promise for growth: going from 16 to 24 bytes clears bytes 16 to 23, and
  // shrinking clears nothing.
  if (bytes > old) std::memset(static_cast<char*>(gkBlockData(nb)) + old, 0, bytes - old);
  return gkBlockData(nb);
}

// Every live guard's saved pool that names pool forgets it.
void guardsForgetPool(GarbyPool* pool) {
  // Otherwise popping such a guard would make a freed pool current again.
  for (GarbyJump* j = gGarbyJumping; j; j = j->outer) {
    if (j->savedPool == pool) j->savedPool = nullptr;
  }
}

}  // namespace

// ---- blocks ----

void* Alloc(size_t count, size_t size) {
  return newBlock(count, size, sSafeDepth > 0 ? nullptr : gGarbage);
}

void* Realloc(void* block, size_t count, size_t size) {
  if (!block) return Alloc(count, size);
  // A resized block stays in the pool it already belongs to, whatever pool is current now.
  return resizeBlock(block, count, size);
}

void Free(void* block) {
  if (GarbyBlock* b = gkBlockOf(block)) freeBlock(b);
}

void* AllocSafe(size_t count, size_t size) { return newBlock(count, size, nullptr); }

void* ReallocSafe(void* block, size_t count, size_t size) {
  if (!block) return AllocSafe(count, size);
  return resizeBlock(block, count, size);
}

void FreeSafe(void* block) { Free(block); }

size_t garbyLiveBlocks(void) { return sLiveBlocks; }

size_t garbyPoolBlocks(const GarbyPool* pool) { return livePool(pool) ? pool->count : 0; }

GarbyPool* garbyPoolOf(const void* block) {
  GarbyBlock* b = gkBlockOf(block);
  return b ? b->pool : nullptr;
}

size_t garbyBlockSize(const void* block) {
  GarbyBlock* b = gkBlockOf(block);
  return b ? b->size : 0;
}

// ---- pools ----

GarbyPool* garbyNew(void) {
  auto* pool = static_cast<GarbyPool*>(std::calloc(1, sizeof(GarbyPool)));
  if (!pool) {
    outOfMemory();
    return nullptr;
  }
  pool->head.prev = pool->head.next = &pool->head;
  pool->magic = GK_POOL_LIVE;
  return pool;
}

void garbyFlushMemory(GarbyPool* pool) {
  if (!livePool(pool)) return;
  while (pool->head.next != &pool->head) freeBlock(pool->head.next);
}

void garbyRemove(GarbyPool* pool) {
  if (!livePool(pool)) return;
  // Blocks go first, because unlinking each one writes to the pool's sentinel and count.
  garbyFlushMemory(pool);
  if (gGarbage == pool) gGarbage = nullptr;
  guardsForgetPool(pool);
  pool->magic = 0;
  std::free(pool);
}

void garbyValid(void* block, GarbyPool* pool) {
  GarbyBlock* b = gkBlockOf(block);
  if (!b || b->pool == pool) return;
  unlinkBlock(b);
  // With a null pool the block simply leaves its old one, and so outlives that pool's flush.
  linkBlock(b, pool);
}

void garbyEnterSafe(void) { sSafeDepth++; }

void garbyGoOutSafe(void) {
  if (sSafeDepth > 0) sSafeDepth--;
}

// ---- the quit list ----

void TrashRegister(void* p, int flag) {
  if (!p || (flag != 0 && flag != 1)) return;
  if (flag == 1) {
    GarbyBlock* b = gkBlockOf(p);
    if (!b || (b->flags & GK_BLOCK_ON_TRASH)) return;
    b->flags |= GK_BLOCK_ON_TRASH;
  }
  trashList().push_back({p, flag});
}

void gkRunTrash(void) {
  auto& list = trashList();
  while (!list.empty()) {
    // Entries run newest first. Each is copied and removed before it is acted on, so a function
    // called here may itself register or free listed blocks without disturbing the loop.
    TrashEntry e = list.back();
    list.pop_back();
    if (e.flag == 0) {
      reinterpret_cast<void (*)(void)>(e.p)();
    } else if (GarbyBlock* b = gkBlockOf(e.p)) {
      // The entry is already off the list, so clearing the flag spares freeBlock a search for it.
      b->flags &= ~GK_BLOCK_ON_TRASH;
      freeBlock(b);
    }
  }
}

// ---- the interruption ----

void garbyTryToRaise(const char* text) {
  setEventError(text);
  // With no guard active this returns normally, with just the error text set, so callers need
  // their own failure path.
  if (gGarbyJumping) throw GarbyInterrupt{gGarbyJumping->identity};
}

void garbyPushGuard(GarbyJump* jump) {
  if (!jump) return;
  jump->outer = gGarbyJumping;
  jump->depth = gGarbyJumping ? gGarbyJumping->depth + 1 : 1;
  // Counting up gives each pushed guard its own number, even when a GarbyJump is reused at the
  // same address.
  jump->identity = ++sNextGuard;
  jump->savedPool = gGarbage;
  jump->savedSafeDepth = sSafeDepth;
  gGarbyJumping = jump;
}

void garbyPopGuard(GarbyJump* jump) {
  GarbyJump* j = gGarbyJumping;
  while (j && j != jump) j = j->outer;
  // A guard that is not on the chain changes nothing. Popping an outer guard also drops those
  // inside it, and the state restored is the one the outer guard saved.
  if (!j) return;
  gGarbyJumping = j->outer;
  gGarbage = j->savedPool;
  sSafeDepth = j->savedSafeDepth;
}

// ---- interruptions across C frames ----

void garbySetPending(void) {
  // The first interruption wins: later ones do not replace its text until it is taken or raised.
  if (sPending) return;
  std::memcpy(sPendingText, eventerror, GK_ERROR_MAX);
  sPendingText[GK_ERROR_MAX - 1] = '\0';
  sPending = true;
}

bool garbyTakePending(void) {
  if (!sPending) return false;
  sPending = false;
  setEventError(sPendingText);
  return true;
}

void garbyRaisePending(void) {
  if (!sPending) return;
  char text[GK_ERROR_MAX];
  std::memcpy(text, sPendingText, GK_ERROR_MAX);
  // Cleared before raising, since a throw would skip whatever came after and leave the
  // interruption pending.
  sPending = false;
  garbyTryToRaise(text);
}
