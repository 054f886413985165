// gk_block.h -- the header in front of every kernel block (private to the
// kernel's memory and array modules; nothing outside geomkern includes it).
//
// The header is a multiple of 16 bytes so the block after it keeps the
// alignment malloc gives. Pooled blocks sit on their pool's circular list,
// whose sentinel lives in the pool, so linking and unlinking are O(1) and a
// block that moves in memory only needs its two neighbours fixed.
#ifndef GEOMKERN_GK_BLOCK_H
#define GEOMKERN_GK_BLOCK_H

#include <cstddef>
#include <cstdint>

struct GarbyPool;

struct GarbyBlock {
  GarbyPool* pool;   // owner, null outside every pool
  GarbyBlock* prev;  // the pool's list; null outside pools
  GarbyBlock* next;
  size_t size;       // bytes the caller asked for
  size_t aux;        // kept for the array layer (its cached count + 1); 0 = none
  uint32_t magic;    // GK_BLOCK_LIVE while the block is alive
  uint32_t flags;    // GK_BLOCK_ON_TRASH: the block is on the quit list
};

constexpr uint32_t GK_BLOCK_LIVE = 0x6B6C6221u;
constexpr uint32_t GK_BLOCK_ON_TRASH = 1;

static_assert(sizeof(GarbyBlock) % 16 == 0, "block header breaks alignment");

// The header of a user block, or null when p is null or not a live block.
// It reads the header's place in front of p, so a pointer that is no kernel
// block must have that many readable bytes in front of it.
inline GarbyBlock* gkBlockOf(const void* p) {
  if (!p) return nullptr;
  GarbyBlock* b = reinterpret_cast<GarbyBlock*>(const_cast<char*>(static_cast<const char*>(p))) - 1;
  return b->magic == GK_BLOCK_LIVE ? b : nullptr;
}

inline void* gkBlockData(GarbyBlock* b) { return b + 1; }

#endif
