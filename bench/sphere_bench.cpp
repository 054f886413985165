// The sphere tool's script form: one script builds 200 facet spheres of 8
// points through the `sphere` command, each its own undo step (the history
// keeps all 200), headless in the tool harness: the real interpreter, the
// script queue, the context manager, the scene registry and the view drawn
// on the raster device.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "support/toolharness.h"

namespace {

void BM_Sphere200(benchmark::State& state) {
  ToolHarnessOptions options;
  options.scripts = true;
  options.undoDepth = 200;
  const std::string script =
      "for {set i 0} {$i < 200} {incr i} {sphere -center [expr {($i % 20) * 50 - 500}] "
      "[expr {($i / 20) * 50 - 250}] 0 -radius 2 -points 8}";
  for (auto _ : state) {
    state.PauseTiming();
    auto harness = std::make_unique<ToolHarness>(options);
    state.ResumeTiming();
    const std::string answer = harness->script(script);
    state.PauseTiming();
    if (!answer.empty() || harness->scene().size() != 200 || harness->undoSteps() != 200) {
      state.SkipWithError(("the script did not build 200 spheres: " + answer).c_str());
      break;
    }
    harness.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Sphere200)->Unit(benchmark::kMillisecond);

}  // namespace
