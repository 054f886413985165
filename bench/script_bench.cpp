// Tool-name commands: a script that runs 10,000 commands of a tool that
// answers at once, each launched, run as a context and waited for through
// the event loop and the script queue, headless.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/applmgr.h"
#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "core/undo.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_notify.h"
#include "script/script.h"
#include "support/fakeshell.h"

namespace {

int quickTool(FourCC message, void**, intptr_t) {
  if (message == gkFourCC("OPEN")) {
    protoSetResult("done");
    protoReturn();
  }
  return 0;
}

bool anyEvent(const EventRec*, void*) { return true; }

// The program's loop, contexts and script layer around one document window
// whose base is the root tool.
struct Program {
  std::unique_ptr<ApplRecord> appl = std::make_unique<ApplRecord>();
  std::unique_ptr<WindowRec> window = std::make_unique<WindowRec>();

  Program() {
    fakeShellInstall();
    msgSetLanguage(MSG_LANG_US);
    msgMgr_Init();
    Tcl_FindExecutable(nullptr);
    gOrlun = appl.get();
    extInitTables();
    applRegisterTools();  // the root tool and BREAK among them
    extAddTool("quick", quickTool, 0, nullptr, 0);
    gWindow = window.get();
    appl->windows[0] = gWindow;
    appl->windowCount = 1;
    notifyInit();
    window->undo = undoNew();
    evtState = 0;
    evtShutdown();
    evtRegisterClass(EVT_CTXT, ctxtHandleEvent, 1);
    evtRegisterClass(EVT_SYST, evtAcceptAll, 2);
    evtSetInputHook(ctxtDispatchInput);
    evtSetErrorHook(ctxtOnError);
    evtPost(EVT_CTXT, gkFourCC("SCXT"), 0, 0);
    while (evtFindEvent(anyEvent, nullptr)) evtDispatch();
    scriptMainInterp = scriptNewInterp();
  }

  ~Program() {
    Tcl_DeleteInterp(scriptMainInterp);
    scriptMainInterp = nullptr;
    evtPost(EVT_CTXT, gkFourCC("ECXT"), 0, 0);
    while (evtFindEvent(anyEvent, nullptr)) evtDispatch();
    undoFree(window->undo);
    notifyExit();
    gWindow = nullptr;
    evtShutdown();
    extFreeTables();
    gOrlun = nullptr;
  }
};

void BM_ToolCommands10000(benchmark::State& state) {
  Program program;
  const char* script = "for {set i 0} {$i < 10000} {incr i} {quick}";
  for (auto _ : state) {
    evtState = EVT_STOP;  // run as the idle main loop runs the queue
    if (Tcl_Eval(scriptMainInterp, script) != TCL_OK) {
      state.SkipWithError(Tcl_GetStringResult(scriptMainInterp));
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ToolCommands10000)->Unit(benchmark::kMillisecond);

}  // namespace
