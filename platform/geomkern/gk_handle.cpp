// gk_handle.cpp -- the table of live records behind handles.
//
// Handles are given in increasing order from 1, so the table is keyed by a
// number that only grows. It is an open-addressing hash table with linear
// probing, holding only live handles; a release closes its gap by shifting
// the following entries back, so no tombstones accumulate however many
// records come and go. The slots are plain calloc'd memory that is never
// given back, so lookups stay valid while the program's static objects are
// being destroyed at exit.
#include "geomkern/gk_handle.h"

#include <cstdlib>

#include "geomkern/gk_mem.h"

namespace {

struct HandleSlot {
  int32_t handle;  // 0: empty
  int32_t kind;
  void* record;
};

HandleSlot* sSlots = nullptr;
size_t sMask = 0;   // capacity - 1; capacity is a power of two
size_t sLive = 0;
int32_t sNextHandle = 1;

constexpr size_t kMinCapacity = 64;

size_t homeOf(int32_t handle) {
  // Fibonacci hashing spreads the consecutive numbers over the table.
  return size_t((uint64_t(uint32_t(handle)) * 0x9E3779B97F4A7C15ull) >> 32) & sMask;
}

bool validKind(int kind) {
  return kind > GK_HANDLE_ANY && kind < GK_HANDLE_KINDS;
}

HandleSlot* findSlot(int32_t handle) {
  if (!sSlots || handle <= 0) return nullptr;
  for (size_t i = homeOf(handle);; i = (i + 1) & sMask) {
    HandleSlot* s = &sSlots[i];
    if (s->handle == handle) return s;
    if (s->handle == 0) return nullptr;
  }
}

void placeSlot(const HandleSlot& entry) {
  size_t i = homeOf(entry.handle);
  while (sSlots[i].handle != 0) i = (i + 1) & sMask;
  sSlots[i] = entry;
}

// Makes room for one more entry, keeping the load at most one half.
bool reserveOne(void) {
  size_t capacity = sSlots ? sMask + 1 : 0;
  if ((sLive + 1) * 2 <= capacity) return true;
  size_t grown = capacity ? capacity * 2 : kMinCapacity;
  auto* slots = static_cast<HandleSlot*>(std::calloc(grown, sizeof(HandleSlot)));
  if (!slots) {
    garbyTryToRaise("Not enough memory");
    return false;
  }
  HandleSlot* old = sSlots;
  sSlots = slots;
  sMask = grown - 1;
  for (size_t i = 0; i < capacity; i++) {
    if (old[i].handle != 0) placeSlot(old[i]);
  }
  std::free(old);
  return true;
}

// Empties slot i and shifts back the entries of its probe run that can move
// closer to home, so lookups never meet a hole before their entry.
void removeAt(size_t i) {
  sSlots[i].handle = 0;
  sSlots[i].record = nullptr;
  for (size_t j = (i + 1) & sMask; sSlots[j].handle != 0; j = (j + 1) & sMask) {
    size_t home = homeOf(sSlots[j].handle);
    if (((j - home) & sMask) >= ((j - i) & sMask)) {
      sSlots[i] = sSlots[j];
      sSlots[j].handle = 0;
      sSlots[j].record = nullptr;
      i = j;
    }
  }
}

}  // namespace

int32_t gkHandleNew(void* record, int kind) {
  if (!record || !validKind(kind) || sNextHandle <= 0) return 0;
  if (!reserveOne()) return 0;
  int32_t handle = sNextHandle;
  // After the last positive number the counter stays at 0: no more handles,
  // rather than numbers that wrap round to old ones.
  sNextHandle = handle == INT32_MAX ? 0 : handle + 1;
  placeSlot(HandleSlot{handle, kind, record});
  sLive++;
  return handle;
}

void* gkHandleLookup(int32_t handle, int kind) {
  HandleSlot* s = findSlot(handle);
  if (!s) return nullptr;
  if (kind != GK_HANDLE_ANY && s->kind != kind) return nullptr;
  return s->record;
}

int gkHandleKind(int32_t handle) {
  HandleSlot* s = findSlot(handle);
  return s ? s->kind : GK_HANDLE_ANY;
}

void gkHandleRelease(int32_t handle) {
  HandleSlot* s = findSlot(handle);
  if (!s) return;
  removeAt(size_t(s - sSlots));
  sLive--;
}

size_t gkHandleLiveCount(void) { return sLive; }
