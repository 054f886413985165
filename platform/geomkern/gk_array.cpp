// gk_array.cpp -- null-terminated pointer arrays on kernel blocks.
//
// The entry count is cached in the block header's aux word (count + 1, 0 for
// "not known"). It is trusted only when the slot at the count is the null and
// the slot before it is not, which also catches arrays filled by hand after
// an Alloc; otherwise the entries are counted again, never past the block.
// Capacity is the block's own size, so growing doubles it and needs no
// header of its own.
#include "geomkern/gk_array.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "geomkern/gk_block.h"
#include "geomkern/gk_mem.h"

namespace {

constexpr size_t kFirstSlots = 4;  // three entries and the null
constexpr size_t kLinearMax = 16;  // below this, membership is a plain scan

size_t slotsOf(const GarbyBlock* b) { return b->size / sizeof(void*); }

void setCount(void** a, size_t count) {
  if (GarbyBlock* b = gkBlockOf(a)) b->aux = count + 1;
}

size_t countOf(void** a) {
  if (!a) return 0;
  GarbyBlock* b = gkBlockOf(a);
  if (!b) {  // not a kernel block: only the null tells where it ends
    size_t n = 0;
    while (a[n]) n++;
    return n;
  }
  size_t slots = slotsOf(b);
  if (b->aux > 0) {
    size_t c = b->aux - 1;
    if (c < slots && !a[c] && (c == 0 || a[c - 1])) return c;
  }
  size_t c = 0;
  while (c < slots && a[c]) c++;
  b->aux = c + 1;
  return c;
}

// An array of count entries with room for at least need entries and the
// null; a may move. A block given by hand without room is copied into a new
// block (its old storage is left alone, since it is not ours to free).
void** reserve(void** a, size_t count, size_t need) {
  GarbyBlock* b = gkBlockOf(a);
  size_t slots = b ? slotsOf(b) : 0;
  if (b && slots >= need + 1) return a;
  size_t grown = std::max(kFirstSlots, slots * 2);
  if (grown < need + 1) grown = need + 1;
  if (b) return static_cast<void**>(Realloc(a, grown, sizeof(void*)));
  auto* fresh = static_cast<void**>(Alloc(grown, sizeof(void*)));
  if (a && count) std::memcpy(fresh, a, count * sizeof(void*));
  return fresh;
}

void** newArray(size_t count) {
  return static_cast<void**>(Alloc(count + 1, sizeof(void*)));
}

// Membership in b: a scan for short arrays, a binary search otherwise.
struct Members {
  void** a = nullptr;
  size_t n = 0;
  std::vector<void*> sorted;

  explicit Members(void** b) : a(b), n(countOf(b)) {
    if (n > kLinearMax) {
      sorted.assign(a, a + n);
      std::sort(sorted.begin(), sorted.end(), std::less<void*>());
    }
  }
  bool has(void* p) const {
    if (n <= kLinearMax) return std::find(a, a + n, p) != a + n;
    return std::binary_search(sorted.begin(), sorted.end(), p, std::less<void*>());
  }
};

std::vector<void*> asSet(void** a) {
  size_t n = countOf(a);
  std::vector<void*> v(a, a + n);
  std::sort(v.begin(), v.end(), std::less<void*>());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

}  // namespace

int arraySize(void** a) { return int(countOf(a)); }

void** arrayAddEntry(void** a, void* p) {
  if (!p) return a;
  size_t c = countOf(a);
  a = reserve(a, c, c + 1);
  a[c] = p;
  a[c + 1] = nullptr;
  setCount(a, c + 1);
  return a;
}

void** arraySubEntry(void** a, void* p) {
  size_t c = countOf(a);
  void** end = a + c;
  void** at = c ? std::find(a, end, p) : end;
  if (at == end) return a;
  std::memmove(at, at + 1, size_t(end - at - 1) * sizeof(void*));
  a[c - 1] = nullptr;
  setCount(a, c - 1);
  return a;
}

bool arrayIsInArray(void** a, void* p) {
  if (!p) return false;
  size_t c = countOf(a);
  return std::find(a, a + c, p) != a + c;
}

void** arrayCopy(void** a) {
  size_t c = countOf(a);
  if (!c) return nullptr;
  void** copy = newArray(c);
  std::memcpy(copy, a, c * sizeof(void*));
  setCount(copy, c);
  return copy;
}

void** arrayAddArray(void** a, void** b) {
  size_t nb = countOf(b);
  if (!nb) return a;
  bool self = a == b;
  size_t ca = countOf(a);
  a = reserve(a, ca, ca + nb);
  void** src = self ? a : b;
  std::memmove(a + ca, src, nb * sizeof(void*));
  a[ca + nb] = nullptr;
  setCount(a, ca + nb);
  return a;
}

void** arraySubArray(void** a, void** b) {
  size_t c = countOf(a);
  if (!c || !countOf(b)) return a;
  if (a == b) {
    std::fill(a, a + c, nullptr);
    setCount(a, 0);
    return a;
  }
  Members out(b);
  size_t kept = 0;
  for (size_t i = 0; i < c; i++) {
    if (!out.has(a[i])) a[kept++] = a[i];
  }
  std::fill(a + kept, a + c, nullptr);
  setCount(a, kept);
  return a;
}

void** arrayDiff(void** a, void** b) {
  size_t c = countOf(a);
  if (!c) return nullptr;
  Members out(b);
  std::vector<void*> kept;
  for (size_t i = 0; i < c; i++) {
    if (!out.has(a[i])) kept.push_back(a[i]);
  }
  if (kept.empty()) return nullptr;
  void** d = newArray(kept.size());
  std::memcpy(d, kept.data(), kept.size() * sizeof(void*));
  setCount(d, kept.size());
  return d;
}

bool arrayEqual(void** a, void** b) {
  if (a == b) return true;
  return asSet(a) == asSet(b);
}

void arrayFreeArray(void** a) { Free(a); }

void** ListToArray(const int32_t* items, int count) {
  if (!items || count <= 0) return nullptr;
  size_t carried = size_t(std::count_if(items, items + count, [](int32_t v) { return v != 0; }));
  if (!carried) return nullptr;
  void** a = newArray(carried);
  size_t k = 0;
  for (int i = 0; i < count; i++) {
    if (items[i]) a[k++] = reinterpret_cast<void*>(intptr_t(items[i]));
  }
  setCount(a, k);
  return a;
}
