// toolharness.cpp -- a tool run headless (toolharness.h).
#include "support/toolharness.h"

#include <tcl.h>

#include <algorithm>
#include <string>

#include "core/above/colors.h"
#include "core/above/script.h"
#include "core/alerts.h"
#include "core/applmgr.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/datascene.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/prefs.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "core/undo.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_handle.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_notify.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "support/fakeshell.h"
#include "ui/draw/dev.h"

namespace {

// Sets up one window with the program's event classes, runs tools in it and records their traffic.
// The constructor saves the globals, builds the window and starts the root tool; call, say, post
// and script hand over work and let run drain the queues. The observer has no object of its own,
// so it reaches the open harness through this pointer. close takes the window down, puts the saved
// globals back and then counts what stayed alive.
ToolHarness* sOpen = nullptr;  // the harness whose window is up

bool anyEvent(const EventRec*, void*) { return true; }

// An id the registry doesn't know, or a tool without a name, gives an empty string.
std::string toolName(int32_t id) {
  const ToolDescriptor* d = extFindToolById(id);
  return d && d->name ? d->name : "";
}

// Offered every event before the program's classes: records the calls and
// returns on the stack, and declines.
int observe(EventRec* e) {
  if (!sOpen) return EVT_NOT_MINE;
  if (e->classCode == EVT_SYST && (e->message == EVM_CLOW || e->message == EVM_QUIT)) {
    // The harness's one window stays for the test to read.
    sOpen->systemMessages.push_back(e->message == EVM_CLOW ? "CLOW" : "QUIT");
    // Claiming the event keeps it from the classes registered behind the observer.
    return EVT_DONE;
  }
  if (e->classCode != EVT_CTXT) return EVT_NOT_MINE;
  const auto* m = reinterpret_cast<const ToolMessage*>(e->param2);
  const std::string text = protoGetResult(m);
  if (e->message == EVM_CTXT || e->message == EVM_PCCT || e->message == EVM_SCXT) {
    // "name options": the name is the first word.
    const size_t blank = text.find(' ');
    // "sphere -radius 10" splits into "sphere" and "-radius 10". Without a blank, substr with npos
    // takes the whole text as the name.
    sOpen->calls.push_back({text.substr(0, blank), blank == std::string::npos ? "" : text.substr(blank + 1)});
  } else if (e->message == EVM_PCXT && m) {
    sOpen->results.push_back({toolName(m->toolId), text});
  }
  // Declining even a recorded event lets the real context class still handle it.
  return EVT_NOT_MINE;
}

// ---- Stand-in sub-tools ------------------------------------------------------------

constexpr int kStandIns = 4;
struct StandIn {
  std::string name;    // kept here: the registry holds the pointer
  std::string result;
};
// A fixed array, so the strings don't move while the registry points at a name.
StandIn sStandIns[kStandIns];
int sStandInCount = 0;

// The callback isn't told which slot it serves, so each slot has its own instantiation and N picks
// the result. The answer is given and the return made within EVM_OPEN itself.
template <int N>
int standIn(FourCC message, void**, intptr_t) {
  if (message != EVM_OPEN) return 0;
  protoSetResult(sStandIns[N].result.c_str());
  protoReturn();
  return 0;
}
// Entry i must be standIn<i>, since answer() pairs the callback and the record by the same index.
const ToolCallback kStandInCallbacks[kStandIns] = {standIn<0>, standIn<1>, standIn<2>, standIn<3>};

}  // namespace

ToolHarness::ToolHarness(const ToolHarnessOptions& options) : options_(options) {
  fakeShellInstall();
  msgSetLanguage(MSG_LANG_US);
  msgMgr_Init();
  gGarbage = nullptr;
  evtState = EVT_DONE;
  // Drops what an earlier test may have left in the event manager before the hooks are cleared and
  // the classes registered anew.
  evtShutdown();
  evtSetInputHook(nullptr);
  evtSetErrorHook(nullptr);
  evtSetIdleHook(nullptr);
  evtSetInputState(nullptr);
  dataResetModes();
  // The baselines come before the window is built, so whatever close fails to free shows up as a
  // difference.
  blocks0_ = garbyLiveBlocks();
  handles0_ = gkHandleLiveCount();
  sOpen = this;
  sStandInCount = 0;

  savedAppl_ = gOrlun;
  savedPrefs_ = gPrefsPtr;
  gPrefsPtr = nullptr;  // no lazy help, no automatic backup
  appl_ = std::make_unique<ApplRecord>();
  gOrlun = appl_.get();
  applRegisterTools();

  // The window, its first view and its colour table, as its creation
  // steps make them.
  view_ = drawViewOpen(RasterCaps(), options_.viewWidth, options_.viewHeight);
  WindowRec* w = view_.rec;
  // What a new window's record holds that is not zero.
  w->catalogPage = -1;
  w->scale = 1.0f;
  appl_->windows[0] = w;
  appl_->windowCount = 1;
  notifyInit();
  w->undo = undoNew();
  undoSetLimit(w->undo, options_.undoDepth);
  PUSH_VIEW();
  New_view(options_.viewWidth, options_.viewHeight);
  devLoadColorScales();
  {
    // The shade ramp of depth-shaded edges lives until the program quits;
    // made now, it is not counted as left by the tool.
    const size_t before = garbyLiveBlocks();
    const uint8_t grey[3] = {128, 128, 128};
    devShadePen(grey, 0);
    // Raises the baseline by just what the pen added: 2 new blocks add 2, and a ramp that already
    // existed adds 0.
    blocks0_ += garbyLiveBlocks() - before;
  }

  // The program's classes, behind the observer.
  evtRegisterClass(gkFourCC("HARN"), observe, 1);
  evtRegisterClass(EVT_WIND, windHandleEvent, 1);
  evtRegisterClass(EVT_CTXT, ctxtHandleEvent, 1);
  evtRegisterClass(EVT_SYST, evtAcceptAll, 2);
  evtSetInputHook(ctxtDispatchInput);
  evtSetErrorHook(ctxtOnError);
  evtPost(EVT_CTXT, EVM_SCXT, 0, 0);  // the root tool as the base
  if (options_.scripts) applInitTcl();
  ctxtRefreshScreen();  // the view as a new window shows it
  open_ = true;
  run();
  // The root tool's start is the harness's own traffic; a test begins with empty lists.
  calls.clear();
  results.clear();
  systemMessages.clear();
}

ToolHarness::~ToolHarness() { close(); }

void ToolHarness::run() {
  // The bound ends the loop when a tool keeps posting events, where the test would otherwise hang.
  for (int guard = 0; guard < 100000; guard++) {
    if (options_.scripts && scriptQueueHasItems()) {
      // The queue runs only while the event manager is idle.
      evtState = EVT_STOP;
      if (scriptRunQueue() != 0 && gWindow) alrtShowError();
      // Put back only if the script left it alone, so a state set meanwhile, such as EVT_ERROR, is
      // kept.
      if (evtState == EVT_STOP) evtState = EVT_DONE;
      continue;
    }
    // Reached only with no script waiting, so finding no event means both queues are empty.
    if (!evtFindEvent(anyEvent, nullptr)) return;
    evtDispatch();
    if (evtState == EVT_ERROR) evtState = ctxtOnError();
  }
}

void ToolHarness::call(const std::string& command) {
  const size_t blank = command.find(' ');
  const std::string name = command.substr(0, blank);
  // For "sphere -radius 10" the command text is "-radius 10"; a bare name sends null. It is set
  // before protoSend starts the call.
  protoSetCmd(blank == std::string::npos ? nullptr : command.c_str() + blank + 1);
  protoSend(name.c_str());
  run();
}

void ToolHarness::say(const char* word) {
  ctxtPostMessage(word);
  run();
}

void ToolHarness::post(FourCC code, intptr_t argument) {
  evtPost(EVT_SYST, code, 0, argument);
  run();
}

std::string ToolHarness::script(const std::string& command) {
  Tcl_Interp* interp = scriptMainInterp;
  if (!interp) return "error: no interpreter";
  // The command travels in a variable, so its quotes and braces need no escaping inside the
  // wrapper script.
  Tcl_SetVar(interp, "harnessScript", command.c_str(), TCL_GLOBAL_ONLY);
  // A leftover answer would otherwise pass for this command's result if the script never finished.
  Tcl_UnsetVar(interp, "harnessAnswer", TCL_GLOBAL_ONLY);
  scriptQueueCommand("if {[catch {uplevel #0 $harnessScript} r]} {set harnessAnswer \"error: $r\"} "
                     "else {set harnessAnswer $r}");
  run();
  const char* answer = Tcl_GetVar(interp, "harnessAnswer", TCL_GLOBAL_ONLY);
  return answer ? answer : "error: the script never ended";
}

void ToolHarness::answer(const char* name, const std::string& result) {
  if (sStandInCount >= kStandIns) return;
  StandIn& s = sStandIns[sStandInCount];
  s.name = name;
  s.result = result;
  // The count rises only on success, so the next call reuses the slot of a failed registration.
  if (extAddTool(s.name.c_str(), kStandInCallbacks[sStandInCount], 0, nullptr, 0)) sStandInCount++;
}

std::vector<std::string> ToolHarness::callsOf(const char* tool) const {
  std::vector<std::string> out;
  for (const ToolTraffic& c : calls)
    if (c.tool == tool) out.push_back(c.text);
  return out;
}

std::vector<std::string> ToolHarness::alerts() const { return fakeShellLog("box|"); }

void ToolHarness::lookFromFront() {
  view* v = GET_VIEW();
  v->eye = {0, 0, 320};
  v->target = {0, 0, 0};
  v->angle = 1;
  v->perspective = 0;
  Init_view();
}

std::vector<GEN3D*> ToolHarness::scene() const {
  std::vector<GEN3D*> out;
  GEN3D** shapes = view_.rec ? view_.rec->shapes : nullptr;
  for (int i = 0, n = arraySize(shapes); i < n; i++) out.push_back(shapes[i]);
  return out;
}

int ToolHarness::contexts() const { return view_.rec ? view_.rec->contextCount : 0; }
int ToolHarness::undoSteps() const { return view_.rec && view_.rec->undo ? view_.rec->undo->count : 0; }
int ToolHarness::undoneSteps() const { return view_.rec && view_.rec->undo ? view_.rec->undo->undone : 0; }

std::vector<uint32_t> ToolHarness::pixels() const { return rasterSnapshot(view_.dc); }

int ToolHarness::pixelsChanged(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after, int x,
                               int y, int w, int h) const {
  const int width = options_.viewWidth, height = options_.viewHeight;
  if (w <= 0 || h <= 0) x = y = 0, w = width, h = height;
  const size_t size = size_t(width) * size_t(height);
  // -1 marks a picture that doesn't have the view's size, as distinct from 0 for no change.
  if (before.size() != size || after.size() != size) return -1;
  int n = 0;
  // The rectangle is clipped to the view: x = -5 with w = 10 covers columns 0 to 4.
  for (int row = std::max(0, y); row < std::min(height, y + h); row++)
    for (int col = std::max(0, x); col < std::min(width, x + w); col++) {
      const size_t i = size_t(row) * size_t(width) + size_t(col);
      n += before[i] != after[i];
    }
  return n;
}

void ToolHarness::close() {
  if (!open_) return;
  // Cleared first, so the destructor does nothing after an explicit close.
  open_ = false;
  WindowRec* w = view_.rec;
  // Has to run while the classes are still registered and the window still has its scene and
  // history.
  evtPost(EVT_CTXT, EVM_ECXT, 0, 0);
  run();
  scriptQueueFlush();
  if (scriptMainInterp) {
    Tcl_DeleteInterp(scriptMainInterp);
    scriptMainInterp = nullptr;
  }
  undoFree(w->undo);
  w->undo = nullptr;
  Free_Array_GEN3D(w->shapes);
  w->shapes = nullptr;
  w->shapeCount = 0;
  // Counted before the array is freed; at this point the scene's shapes are already gone.
  recordsLeft_ = arraySize(w->shapeRecords);
  arrayFreeArray(w->shapeRecords);
  w->shapeRecords = nullptr;
  devFreeColorScales();
  while (PULL_VIEW()) {
  }
  notifyExit();
  drawViewClose(view_);
  evtShutdown();
  evtSetInputHook(nullptr);
  evtSetErrorHook(nullptr);
  extFreeTables();
  // Only after extFreeTables, because the registry holds pointers to these names.
  for (StandIn& s : sStandIns) s = StandIn{};
  sStandInCount = 0;
  gOrlun = savedAppl_;
  gPrefsPtr = savedPrefs_;
  mainToolId = alertToolId = -1;
  gTopContext = gPrevContext = gTargetContext = nullptr;
  sOpen = nullptr;
  // Taken last, after the frees above. The casts to long let the difference go below zero when
  // fewer blocks live than at the start.
  leakedBlocks_ = long(garbyLiveBlocks()) - long(blocks0_);
  leakedHandles_ = long(gkHandleLiveCount()) - long(handles0_);
}
