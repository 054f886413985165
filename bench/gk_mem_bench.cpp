// Kernel blocks against the C heap: a batch of allocations then their frees,
// in a pool, on the heap outside pools, and with calloc/malloc for
// reference (Alloc zero-fills, so calloc is the fair comparison).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "geomkern/gk_array.h"
#include "geomkern/gk_mem.h"

namespace {

constexpr int kBatch = 256;

template <class AllocFn, class FreeFn>
void batch(benchmark::State& state, AllocFn alloc, FreeFn release) {
  size_t size = size_t(state.range(0));
  std::vector<void*> blocks(kBatch);
  for (auto _ : state) {
    for (auto& p : blocks) p = alloc(size);
    benchmark::DoNotOptimize(blocks.data());
    // Free in a different order than allocated, as tools do.
    for (int i = 0; i < kBatch; i += 2) release(blocks[size_t(i)]);
    for (int i = 1; i < kBatch; i += 2) release(blocks[size_t(i)]);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_PoolAllocFree(benchmark::State& state) {
  GarbyPool* pool = garbyNew();
  gGarbage = pool;
  batch(state, [](size_t n) { return Alloc(1, n); }, [](void* p) { Free(p); });
  gGarbage = nullptr;
  garbyRemove(pool);
}

void BM_SafeAllocFree(benchmark::State& state) {
  batch(state, [](size_t n) { return AllocSafe(1, n); }, [](void* p) { FreeSafe(p); });
}

void BM_Calloc(benchmark::State& state) {
  batch(state, [](size_t n) { return std::calloc(1, n); }, [](void* p) { std::free(p); });
}

void BM_Malloc(benchmark::State& state) {
  batch(state, [](size_t n) { return std::malloc(n); }, [](void* p) { std::free(p); });
}

// A tool's way: allocate a batch in its pool and let the pool end it.
void BM_PoolAllocFlush(benchmark::State& state) {
  size_t size = size_t(state.range(0));
  GarbyPool* pool = garbyNew();
  gGarbage = pool;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; i++) benchmark::DoNotOptimize(Alloc(1, size));
    garbyFlushMemory(pool);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  gGarbage = nullptr;
  garbyRemove(pool);
}

void BM_ArrayAddEntry(benchmark::State& state) {
  int dummy[1];
  for (auto _ : state) {
    void** a = nullptr;
    for (int i = 0; i < state.range(0); i++) a = arrayAddEntry(a, static_cast<void*>(dummy));
    benchmark::DoNotOptimize(a);
    arrayFreeArray(a);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_PoolAllocFree)->Arg(16)->Arg(64)->Arg(256)->Arg(4096);
BENCHMARK(BM_SafeAllocFree)->Arg(16)->Arg(64)->Arg(256)->Arg(4096);
BENCHMARK(BM_Calloc)->Arg(16)->Arg(64)->Arg(256)->Arg(4096);
BENCHMARK(BM_Malloc)->Arg(16)->Arg(64)->Arg(256)->Arg(4096);
BENCHMARK(BM_PoolAllocFlush)->Arg(16)->Arg(256);
BENCHMARK(BM_ArrayAddEntry)->Arg(1000)->Arg(100000);
