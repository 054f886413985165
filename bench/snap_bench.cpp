// Snapping with three remembered points (27 guide lines, 351 crossings)
// over a scene of 200 facet spheres of 508 points each (101,600 points) in
// perspective in a 1024 x 768 view, Shift held: each iteration snaps at the
// next of a ring of pixels across the view, as every pointer move does. The
// aim is under 2 ms a call.
#include <benchmark/benchmark.h>

#include "core/above/picking.h"
#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "spherefield.h"
#include "ui/pick/snap.h"
#include "ui/pick/snap_impl.h"

namespace {

// The shared scene, with the pointer and the modifier keys set where a
// snap asks for them.
class SnapScene : public SphereField {
 public:
  ~SnapScene() {
    at(0, 0, 0);
    pickClearSnap();
    evtSetInputState(nullptr);
  }
  void at(int32_t x, int32_t y, int32_t modifiers) {
    EvtInputState s{};
    s.mouseX = x;
    s.mouseY = y;
    s.modifiers = modifiers;
    evtSetInputState(&s);
    v_.rec->mouseX = x;
    v_.rec->mouseY = y;
  }
};

void BM_SnapAligned(benchmark::State& state) {
  SnapScene scene;
  // Three points remembered with Shift+Ctrl clicks.
  const int32_t clicks[3][2] = {{300, 250}, {600, 300}, {450, 500}};
  ctxtSnapClick = 1;
  for (const auto& c : clicks) {
    POINT3D p;
    scene.at(c[0], c[1], 3);
    pickSnapPoint(nullptr, &p);
  }
  ctxtSnapClick = 0;
  if (snapState().count != 3) state.SkipWithError("three points were not remembered");
  int64_t k = 0, snapped = 0;
  for (auto _ : state) {
    int32_t x, y;
    sphereFieldPixel(k++, &x, &y);
    scene.at(x, y, 1);
    POINT3D p;
    snapped += pickSnapPoint(nullptr, &p) ? 1 : 0;
    benchmark::DoNotOptimize(p);
    fakeShell().log.clear();
  }
  state.counters["points"] = scene.points();
  state.counters["snapped"] = double(snapped) / double(k);
}

BENCHMARK(BM_SnapAligned)->Unit(benchmark::kMicrosecond);

}  // namespace
