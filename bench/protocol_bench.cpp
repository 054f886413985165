// Option texts: writing a 20-option text of mixed kinds, as a tool's result
// or a call's options are, and reading every option back by name.
#include <benchmark/benchmark.h>

#include "core/protocol.h"
#include "geomkern/gk_handle.h"
#include "geomkern/gk_mem.h"

namespace {

// Measures building a text of named, typed options, parsing it back, and looking up handles in the
// table that the handle options refer to. One set of values feeds a writer and a reader that must
// agree on names and kinds, and the benchmarks time them apart and together. Handles have to be
// created before a text is written and released after the last read. These four ints only lend
// their addresses to the handles.
int gRecords[4];

struct Values {
  int32_t handles[4];
  int32_t list[5];
  int32_t count = 7, size[2] = {640, 480};
  float point[3] = {1.5f, -2.25f, 10.0f}, real = 0.75f, length = 125.0f, angle = 0.5f;
};

// Appends to *text, which the callers start at null and later free.
void writeText(char** text, const Values& v) {
  // Arguments run in threes of name, kind and value: numbers go by address, handles through
  // protoHandleValue, strings directly. A flag has no value, so its null only fills the slot, and
  // the final null ends the list.
  protoAppendVarString(text, "orig", PROTO_POINT, v.point, "pos", PROTO_POINT, v.point, "vector",
                       PROTO_VECTOR, v.point, "shape", PROTO_HANDLE, protoHandleValue(v.handles[0]),
                       "shapes", PROTO_HANDLES, v.list, "radius", PROTO_LENGTH, &v.length, "angle",
                       PROTO_ANGLE, &v.angle, "count", PROTO_INT, &v.count, "size", PROTO_INT2, v.size,
                       "scale", PROTO_REAL, &v.real, "file", PROTO_STRING, "C:/models/a chair.orl",
                       "copy", PROTO_FLAG, nullptr, "axis", PROTO_INT, &v.count, "target", PROTO_HANDLE,
                       protoHandleValue(v.handles[1]), "height", PROTO_LENGTH, &v.length, "width",
                       PROTO_LENGTH, &v.length, "red", PROTO_INT, &v.count, "grn", PROTO_INT, &v.count,
                       "blu", PROTO_INT, &v.count, "adjust", PROTO_FLAG, nullptr, nullptr);
}

// Reads every option; returns how many were found and read.
int readText(const char* text) {
  // list and s start null because both are freed below whether or not their options matched.
  int32_t i, ii[2], h, *list = nullptr;
  float f, p[3];
  char* s = nullptr;
  // Each successful match adds 1, so a complete text gives 20; a new option in writeText needs a
  // term here and a new total in BM_ProtoRead20.
  int n = protoMatch(text, "orig", PROTO_POINT, p) + protoMatch(text, "pos", PROTO_POINT, p) +
          protoMatch(text, "vector", PROTO_VECTOR, p) + protoMatch(text, "shape", PROTO_HANDLE, &h) +
          protoMatch(text, "shapes", PROTO_HANDLES, &list) + protoMatch(text, "radius", PROTO_LENGTH, &f) +
          protoMatch(text, "angle", PROTO_ANGLE, &f) + protoMatch(text, "count", PROTO_INT, &i) +
          protoMatch(text, "size", PROTO_INT2, ii) + protoMatch(text, "scale", PROTO_REAL, &f) +
          protoMatch(text, "file", PROTO_STRING, &s) + protoMatchOption(text, "copy") +
          protoMatch(text, "axis", PROTO_INT, &i) + protoMatch(text, "target", PROTO_HANDLE, &h) +
          protoMatch(text, "height", PROTO_LENGTH, &f) + protoMatch(text, "width", PROTO_LENGTH, &f) +
          protoMatch(text, "red", PROTO_INT, &i) + protoMatch(text, "grn", PROTO_INT, &i) +
          protoMatch(text, "blu", PROTO_INT, &i) + protoMatchOption(text, "adjust");
  Free(list);
  Free(s);
  return n;
}

Values makeValues(void) {
  Values v;
  // Each handle is stored in both arrays but created once, so releaseValues goes through handles
  // alone.
  for (int i = 0; i < 4; i++) v.handles[i] = v.list[i] = gkHandleNew(&gRecords[i], GK_HANDLE_SHAPE);
  // The list is passed without a count; this zero marks its end.
  v.list[4] = 0;
  return v;
}

void releaseValues(const Values& v) {
  for (int32_t h : v.handles) gkHandleRelease(h);
}

void BM_ProtoWrite20(benchmark::State& state) {
  Values v = makeValues();
  for (auto _ : state) {
    char* text = nullptr;
    writeText(&text, v);
    benchmark::DoNotOptimize(text);
    Free(text);
  }
  releaseValues(v);
}
BENCHMARK(BM_ProtoWrite20);

void BM_ProtoRead20(benchmark::State& state) {
  Values v = makeValues();
  char* text = nullptr;
  writeText(&text, v);
  // Checked once before timing, so a failed match isn't measured as a fast read.
  if (readText(text) != 20) state.SkipWithError("an option did not read back");
  for (auto _ : state) benchmark::DoNotOptimize(readText(text));
  Free(text);
  releaseValues(v);
}
BENCHMARK(BM_ProtoRead20);

void BM_ProtoWriteRead20(benchmark::State& state) {
  Values v = makeValues();
  for (auto _ : state) {
    char* text = nullptr;
    writeText(&text, v);
    benchmark::DoNotOptimize(readText(text));
    Free(text);
  }
  releaseValues(v);
}
BENCHMARK(BM_ProtoWriteRead20);

// The table itself: a lookup among 10 000 live handles.
void BM_HandleLookup(benchmark::State& state) {
  static int records[10000];
  int32_t first = 0;
  for (int i = 0; i < 10000; i++) {
    int32_t h = gkHandleNew(&records[i], GK_HANDLE_SHAPE);
    if (i == 0) first = h;
  }
  int32_t h = first;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gkHandleLookup(h, GK_HANDLE_SHAPE));
    // Steps through the handles and wraps: with first = 1, h goes from 1 to 10000, then back to 1.
    // This relies on the handles being consecutive, as does the release loop.
    h = h + 1 < first + 10000 ? h + 1 : first;
  }
  for (int32_t x = first; x < first + 10000; x++) gkHandleRelease(x);
}
BENCHMARK(BM_HandleLookup);

}  // namespace
