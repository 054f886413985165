// A tool's value bar: bar 317 opened through the context services, its
// three fields filled with a point, then closed, on the headless dialog
// backend, as a tool does each time it starts. The tool harness gives the
// window and its running context; the loop runs as that context's callback
// would.
#include <benchmark/benchmark.h>

#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "dialogs/ndlg.h"
#include "geomkern/gk_globals.h"
#include "support/dlgrecorder.h"
#include "support/toolharness.h"

namespace {

void BM_ValueBar317(benchmark::State& state) {
  ToolHarness harness;
  dlgRecorderInstall();
  dlgRecorder().logging = false;
  ToolContext* saved = gTargetContext;
  gTargetContext = gTopContext;
  const POINT3D origin = {0, 0, 0}, point = {12.5f, -3, 40};
  for (auto _ : state) {
    NdlgDialog* bar = ctxtOpenDialog(317, 1);
    if (!bar) {
      state.SkipWithError("bar 317 did not open");
      break;
    }
    ndlgSetTextPOINT3D(bar, 1, origin, point);
    ctxtCloseDialog(bar);
    dlgRecorder().dialogs.clear();
  }
  gTargetContext = saved;
}
BENCHMARK(BM_ValueBar317)->Unit(benchmark::kMicrosecond);

}  // namespace
