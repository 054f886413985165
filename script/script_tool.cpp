// script_tool.cpp -- the commands that start tools: every tool's name, which
// waits for the tool in the main interpreter, and .background, which never
// waits.
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "script/script.h"
#include "script/script_args.h"

namespace {

// The words after the first two become the running context's command text,
// the options of the call that follows.
void setOptions(int argc, const char* argv[], int first) {
  if (argc <= first) return;
  char* options = Tcl_Concat(argc - first, argv + first);
  protoSetCmd(options);
  Tcl_Free(options);
}

// What scripts run meanwhile left in the result is not this command's.
int failed(Tcl_Interp* interp, const char* name) {
  Tcl_ResetResult(interp);
  Tcl_AppendResult(interp, "error in macro: ", name, static_cast<char*>(nullptr));
  return TCL_ERROR;
}

bool quitting(void) { return evtState == EVT_QUIT || evtState == EVT_FATAL; }

// Ends the wait however the command leaves.
struct WaitScope {
  ScriptWait wait;
  WaitScope() { scriptWaitBegin(&wait); }
  ~WaitScope() {
    scriptWaitEnd(&wait);
    FreeSafe(wait.answer);
  }
  WaitScope(const WaitScope&) = delete;
  WaitScope& operator=(const WaitScope&) = delete;
};

}  // namespace

int applToolCommand(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  const char* name = argv[0];
  if (interp != scriptMainInterp) {
    setOptions(argc, argv, 1);
    protoSend(name);
    return TCL_OK;
  }
  // A tool runs in a document window: without one it would never start.
  if (!gWindow) return failed(interp, name);
  setOptions(argc, argv, 1);
  WaitScope scope;
  protoLaunchForScript(name, scope.wait.number);
  // Each step runs until something is queued for the scripts (at the latest
  // this tool's end); the queue then runs, scripts queued meanwhile too, and
  // hands every tool's end to its own wait. A script that fails meanwhile
  // fails this command too.
  while (!scope.wait.answer) {
    evtStep();
    if (quitting() || scriptRunQueue() == 1) return failed(interp, name);
  }
  const ToolMessage* answer = scope.wait.answer;
  if (answer->toolId < 0 || answer->toolId != extFindToolId(name)) return failed(interp, name);
  Tcl_SetResult(interp, const_cast<char*>(protoGetResult(answer)), TCL_VOLATILE);
  return TCL_OK;
}

int scriptBackgroundCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  if (argc < 2) {
    scriptWrongArgs(interp, argv, argc);
    return TCL_ERROR;
  }
  setOptions(argc, argv, 2);
  protoLaunch(argv[1]);
  scriptSendMsg(interp, EVT_SYST, EVM_TEMP);
  return TCL_OK;
}
