// Widgets: the update after every user event, with 60 widgets (half the
// running tool's, half global, of every kind, most with an activity test)
// and nothing changed, so no redraw is asked for.
#include <benchmark/benchmark.h>

#include <string>

#include "core/applmgr.h"
#include "core/ctxtmgr.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "support/fakeshell.h"
#include "ui/widgets/widgetmgr.h"

namespace {

bool alwaysActive(Widget*, void*) { return true; }

void BM_WidgetUpdateAllUnchanged(benchmark::State& state) {
  fakeShellInstall();
  ApplRecord appl{};
  WindowRec window{};
  gOrlun = &appl;
  gWindow = &window;
  appl.windows[0] = &window;
  appl.windowCount = 1;
  window.viewWidth = 800;
  window.viewHeight = 600;
  ToolContext* top = ctxtGrowStack();
  top->toolId = 3;
  top->pool = garbyNew();
  const uint32_t kinds[] = {1, 2, 4, 8, 16, 32, 64, 128};
  for (int i = 0; i < 60; ++i) {
    const std::string spec = " -help " + std::to_string(100 + i);
    WidgetTestFn test = i % 4 ? alwaysActive : nullptr;
    if (i % 2) widgetNew(spec.c_str(), test, nullptr, kinds[i % 8], 0);
    else widgetNewGlobal(spec.c_str(), test, nullptr, kinds[i % 8], 0);
  }
  window.pendingWidgetKinds = 0;
  widgetDrawContext(top, 255);
  fakeShell().log.clear();
  for (auto _ : state) widgetUpdateAll();
  if (!fakeShell().log.empty()) state.SkipWithError("a redraw was asked for");
  ctxtReleaseContext(top);
  garbyRemove(top->pool);
  FreeSafe(window.contexts);
  applFreeWidgets();
  bindFreeTable(&appl.bindings);
  gTopContext = gTargetContext = nullptr;
  gWindow = nullptr;
  gOrlun = nullptr;
}
BENCHMARK(BM_WidgetUpdateAllUnchanged);

}  // namespace
