// The 3D pointer: one pointer move of a running tool's rubber line at
// 1024 x 768 on the raster device, headless in the tool harness: the move
// through the context manager (the rubber legs erased, the end tracked and
// rounded, the legs drawn again), then the line's axis lines and their
// graduations erased and drawn again.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "core/eventmgr.h"
#include "core/feedback.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "core/windmgr.h"
#include "geomkern/gk_view.h"
#include "support/toolharness.h"
#include "ui/mouse3d/mouse3d.h"

namespace {

POINT3D gOrigin, gEnd;

int rubberTool(FourCC message, void**, intptr_t) {
  if (message == gkFourCC("OPEN")) {
    gOrigin = {0, 0, 0};
    feedNewRubberLine(FEED_RUBBER_LINE, &gOrigin, &gEnd);
  }
  return 0;
}

void moveTo(ToolHarness& h, int x, int y) {
  EvtInputState s{};
  s.mouseX = x;
  s.mouseY = y;
  evtSetInputState(&s);
  evtSendInput(EVT_MMOV, 0);
  h.run();
}

void BM_PointerMove(benchmark::State& state) {
  ToolHarnessOptions o;
  o.viewWidth = 1024;
  o.viewHeight = 768;
  auto h = std::make_unique<ToolHarness>(o);
  view* v = GET_VIEW();
  v->eye = {0, 0, 1024};
  v->target = {0, 0, 0};
  v->perspective = 0;
  v->angle = 1;
  Init_view();
  windInitAxes();
  mouse3dFitRuler();
  extAddTool("rubr", rubberTool, 0, nullptr, 0);
  h->call("rubr");
  int i = 0;
  for (auto _ : state) {
    // Alternately to two points some units apart, so the end always moves.
    i ^= 1;
    moveTo(*h, i ? 700 : 300, i ? 200 : 500);
    mouse3dDrawAxes(0, &gOrigin);
    mouse3dDrawAxes(0, &gOrigin);
  }
  if (gEnd.x == gOrigin.x) state.SkipWithError("the rubber line's end never moved");
  windFreeAxes();
}
BENCHMARK(BM_PointerMove)->Unit(benchmark::kMicrosecond);

}  // namespace
