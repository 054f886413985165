// The menu bar's state update, which runs after every message the event
// source takes: with nothing changed (the comparison of the change
// summary), and forced (every rule computed, nothing to apply), on the
// recording backend over a document window whose base tool holds the kit
// buttons (the render-kit test looks through them).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ctxtmgr.h"
#include "core/prefs.h"
#include "core/toolreg.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "support/fakeshell.h"
#include "support/menurecorder.h"
#include "support/rasterdev.h"
#include "ui/menu/menu.h"
#include "ui/widget.h"
#include "uibase/uibase.h"

namespace {

bool renderKit(Widget*, void*) { return false; }

// A window with its base tool and that many kit buttons, the render kit's
// new-camera button last; the menus built and brought up to date.
struct Program {
  ApplRecord appl = {};
  WindowRec window = {};
  ToolContext base = {};
  PrefsRecord prefs = {};
  std::vector<std::unique_ptr<Widget>> widgets;
  std::vector<std::string> scripts;

  explicit Program(int buttons) {
    fakeShellInstall();
    fakeShell().clock = 1000;
    rasterReset();
    drawDevInstall(rasterDevice());
    menuRecorderInstall();
    msgSetLanguage(MSG_LANG_US);
    msgMgr_Init();
    gOrlun = &appl;
    extInitTables();
    appl.windows[0] = &window;
    appl.windowCount = 1;
    window.contextCount = 1;
    gWindow = &window;
    gTopContext = &base;
    gPrefsPtr = &prefs;
    for (int i = 0; i < buttons; ++i)
      scripts.push_back(i == buttons - 1 ? gToolNames[UI_SLOT_CAMERA] : "tool" + std::to_string(i));
    for (int i = 0; i < buttons; ++i) {
      widgets.push_back(std::make_unique<Widget>());
      widgets.back()->script = &scripts[size_t(i)][0];
      widgets.back()->testFn = renderKit;
      base.widgets = reinterpret_cast<Widget**>(
          arrayAddEntry(reinterpret_cast<void**>(base.widgets), widgets.back().get()));
    }
    menuBuild(0);
    menuUpdateState(1);
  }
  ~Program() {
    menuDestroy(0);
    arrayFreeArray(reinterpret_cast<void**>(base.widgets));
    extFreeTables();
    gWindow = nullptr;
    gTopContext = nullptr;
    gPrefsPtr = nullptr;
    gOrlun = nullptr;
  }
};

// The argument: the base tool's buttons.
void BM_MenuUpdateUnchanged(benchmark::State& state) {
  Program program(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(menuUpdateState(0));
}
BENCHMARK(BM_MenuUpdateUnchanged)->Arg(0)->Arg(40);

void BM_MenuUpdateForced(benchmark::State& state) {
  Program program(40);
  for (auto _ : state) {
    benchmark::DoNotOptimize(menuUpdateState(1));
    menuRecorder().log.clear();
  }
}
BENCHMARK(BM_MenuUpdateForced);

}  // namespace
