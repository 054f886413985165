// The whole portable program started headless: the application main with
// every module linked real and the seams filled as the Windows entry fills
// them (orlunWire), over the fake shell, the raster test device and the
// dialog recorder. One run goes through the start-up chain, the first
// window (with its render record), a tool that calls another, undo and redo
// from the root tool, an interrupted tool, a tool that opens numbered
// dialogs, and "bye -all", and then checks that nothing is left. Further runs
// each get a quit signal at another point, and must end the same way.
//
// The run is driven from inside the loop: an observing handler class,
// registered before the program's, logs every event it is offered (and
// declines it); once the program is up, the idle hook is wrapped so that each
// time the loop falls idle the program's idle work runs and then the next
// step of the script below.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "core/above/script.h"
#include "core/applmgr.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/datascene.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "core/undo.h"
#include "core/windmgr.h"
#include "dialogs/ndlg.h"
#include "dialogs/ndlg_backend.h"
#include "dialogs/ndlg_kinds.h"
#include "dialogs/ndlg_spc.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_handle.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_notify.h"
#include "geomkern/gk_shape.h"
#include "core/ctxt_fixture.h"  // tests/core: fake tools, shapes and scene views
#include "render/rendu.h"
#include "support/dlgrecorder.h"
#include "support/fakeshell.h"
#include "support/menurecorder.h"
#include "support/rasterdev.h"
#include "support/tempfolder.h"
#include "ui/draw/dev.h"
#include "ui/shell/wiring.h"

namespace {

constexpr int kViewWidth = 320, kViewHeight = 240;

// ---- The shell's document view on the raster device --------------------------------

// What the shell's view entries do for the window manager, on a raster window.
int createView(void) {
  WindowRec* w = gWindow;
  DevWindow window = rasterCreateWindow(kViewWidth, kViewHeight);
  w->viewHwnd = window;
  w->drawDC = rasterWindowDC(window);
  w->viewWidth = kViewWidth;
  w->viewHeight = kViewHeight;
  return EVT_DONE;
}

// The view's window goes, and with it its own context: what the context
// held selected (the last shade pen of the redraw) is free again.
int closeView(void) {
  drawDev()->selectPen(gWindow->drawDC, drawDev()->getStockBlackPen());
  gWindow->drawDC = nullptr;
  gWindow->viewHwnd = nullptr;
  return EVT_DONE;
}

// ---- The observer and the driver ------------------------------------------------------

std::vector<std::string> gEvents;  // "APPL/OPEN" ..., in dispatch order
int gStep = 0;                     // the next step to run
int gIdlePasses = 0;

int observe(EventRec* e) {
  if (e->message != gkFourCC("temp"))
    gEvents.push_back(fourcc(e->classCode) + "/" + fourcc(e->message));
  return EVT_NOT_MINE;
}

void runStep(void);

// The program's idle work, then the next step once the idle work left
// nothing queued. A script that never reaches its end quits the program
// rather than hang.
void driveIdle(void) {
  ctxtOnIdle();
  if (evtFindEvent([](const EventRec*, void*) { return true; }, nullptr)) return;
  if (++gIdlePasses > 10000) {
    ADD_FAILURE() << "the script stopped at step " << gStep;
    evtPostMsg(EVT_SYST, gkFourCC("QUIT"));
    return;
  }
  runStep();
}

// Installed when the first window is asked for: the application manager has
// put the context manager's hooks in place by then.
int observeAndDrive(EventRec* e) {
  if (e->classCode == EVT_SYST && e->message == gkFourCC("NEWW")) evtSetIdleHook(driveIdle);
  return observe(e);
}

// ---- The fake tools --------------------------------------------------------------------
//
// "maker" calls "sizer" with an option text, builds a triangle as wide as
// the answer says and checks it in; "breaker" hides that shape, checks a
// new one in, checks the first out and is interrupted; "dialoger" opens the
// value bar 317 and the two-value bar 323, closes the first and leaves the
// second to its context's end.

enum { kMaker, kSizer, kBreaker, kDialoger };

struct Seen {
  float answeredSize = 0;
  GEN3D* made = nullptr;
  int32_t madeHandle = 0;
  std::vector<ShapeView> afterMake, afterUndo, afterRedo, afterAbort;
  int undoSteps = -1;
  std::string toolLog;
  size_t subscriptions = 0;  // kernel subscriptions while the window is open
  // What "dialoger" saw of its dialogs while they were open.
  NdlgDialog* bar = nullptr;
  void* barWindow = nullptr;
  int focusKind = -1;
  int openDialogs = -1;
  bool unknownMade = true;
  std::string alert;  // the first line of the alert dialog
};
Seen gSeen;

const char* textOf(intptr_t argument) {
  return protoGetResult(reinterpret_cast<const ToolMessage*>(argument));
}

void defineTools(void) {
  gFakeTools[kMaker].name = "maker";
  gFakeTools[kMaker].on[EVM_OPEN] = [](void**, intptr_t) {
    const float size = 2.5f;
    protoAppendCmd("size", PROTO_REAL, &size);
    protoSend("sizer");
    return 0;
  };
  gFakeTools[kMaker].on[EVM_RTRN] = [](void**, intptr_t argument) {
    EXPECT_TRUE(protoMatch(textOf(argument), "size", PROTO_REAL, &gSeen.answeredSize));
    GEN3D* s = makeTriangle(gSeen.answeredSize);
    gSeen.made = s;
    gSeen.madeHandle = s->handle;
    CheckIn_GEN3D(s);
    protoAppendResult(nullptr, PROTO_HANDLE, protoHandleValue(s->handle));
    protoReturn();
    return 0;
  };
  gFakeTools[kSizer].name = "sizer";
  gFakeTools[kSizer].kind = EXT_KIND_SUBTOOL;
  gFakeTools[kSizer].on[EVM_OPEN] = [](void**, intptr_t argument) {
    float size = 0;
    EXPECT_TRUE(protoMatch(textOf(argument), "size", PROTO_REAL, &size));
    const float twice = 2 * size;
    protoAppendResult("size", PROTO_REAL, &twice);
    protoReturn();
    return 0;
  };
  gFakeTools[kBreaker].name = "breaker";
  gFakeTools[kBreaker].on[EVM_OPEN] = [](void**, intptr_t) {
    dataHideGEN3D(gSeen.made);
    CheckIn_GEN3D(makeTriangle(-5));
    CheckOut_GEN3D(gSeen.made);
    garbyTryToRaise("stop");
    return 0;
  };
  gFakeTools[kDialoger].name = "dialoger";
  gFakeTools[kDialoger].on[EVM_OPEN] = [](void**, intptr_t) {
    NdlgDialog* bar = ctxtOpenDialog(317, 1);
    gSeen.bar = bar;
    gSeen.barWindow = bar ? bar->hwnd : nullptr;
    gSeen.focusKind = bar ? bar->focusKind : -1;
    ctxtOpenDialogAlt(323, 1);
    gSeen.unknownMade = ctxtOpenDialog(314, 1) != nullptr;
    gSeen.openDialogs = arraySize(gTargetContext->dialogs);
    ctxtCloseDialog(bar);
    protoReturn();
    return 0;
  };
}

// The registry exists from 'ITOO' on; the test's tools join it as a
// plug-in's would.
void registerTools(void) {
  for (int n : {kMaker, kSizer, kBreaker, kDialoger})
    EXPECT_TRUE(extAddTool(gFakeTools[n].name, fakeCallback(n), gFakeTools[n].kind, nullptr, 0));
}

// ---- The script ---------------------------------------------------------------------------

void checkFirstWindow(void) {
  ASSERT_NE(gWindow, nullptr);
  ASSERT_EQ(gOrlun->windowCount, 1);
  EXPECT_EQ(gWindow->contextCount, 1);
  EXPECT_EQ(gTopContext->toolId, mainToolId);
  EXPECT_EQ(gWindow->shapeCount, 0);
  // The decor: the ground and the backdrop, shown as decor.
  ASSERT_EQ(gWindow->decorCount, 2);
  EXPECT_EQ(gWindow->decorShapes[0], gWindow->ground);
  EXPECT_EQ(gWindow->decorShapes[1], gWindow->backdrop);
  for (GEN3D* s : {gWindow->ground, gWindow->backdrop}) {
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->status & (GK_ST_DECOR | GK_ST_SHOWN), uint32_t(GK_ST_DECOR | GK_ST_SHOWN));
    EXPECT_GT(s->rep.nPoints, 0);
  }
  // The default lights by role.
  ASSERT_NE(gWindow->lights, nullptr);
  EXPECT_EQ(gWindow->lightCount, WIND_LIGHT_ROLES);
  const char* const roles[] = {"camera", "sun", "bulb", "spot"};
  for (int r = 0; r < WIND_LIGHT_ROLES; r++) {
    ASSERT_NE(gWindow->lights[r], nullptr) << roles[r];
    EXPECT_STREQ(gWindow->lights[r]->name, roles[r]);
  }
  EXPECT_EQ(gWindow->lights[WIND_LIGHT_ROLES], nullptr);
  EXPECT_TRUE(gWindow->lights[WIND_LIGHT_CAMERA]->status & GK_KIND_CAMERA);
  EXPECT_TRUE(gWindow->lights[WIND_LIGHT_SPOT]->status & GK_KIND_LIGHT);
  for (GEN3D* axis : gWindow->axes) EXPECT_NE(axis, nullptr);
  EXPECT_EQ(gWindow->viewWidth, kViewWidth);
  // The render record, with its defaults, subscribed to the scene's changes.
  const RenduRecord* render = gWindow->shaderLib;
  ASSERT_NE(render, nullptr);
  EXPECT_EQ(render->cur_camera, &render->camera);
  EXPECT_EQ(render->width, 640);
  EXPECT_EQ(render->height, 480);
  EXPECT_EQ(render->visual_step, 20);
  EXPECT_EQ(render->shadows, 1);
  EXPECT_EQ(render->antialias, 1);
  EXPECT_NE(render->notify_handle, 0u);
  // The program's own library scripts filled it, without an alert.
  ASSERT_NE(render->materials, nullptr);
  EXPECT_STREQ(render->materials->name, "Sunset") << "the last material made comes first";
  ASSERT_NE(render->colormaps, nullptr);
  EXPECT_STREQ(render->colormaps->name, "Stripes");
  EXPECT_TRUE(fakeShellLog("box|").empty()) << fakeShellLog("box|")[0];
  gSeen.subscriptions = notifyLiveSubscriptions();
}

// The item of a recorded template: class, position and size in dialog units.
struct TemplateItem {
  std::string className;
  int x, y, cx, cy;
};

std::vector<TemplateItem> templateItems(const RecordedDialog& d) {
  std::vector<TemplateItem> out;
  for (const RecordedItem& i : d.items) out.push_back({i.className, i.x, i.y, i.cx, i.cy});
  return out;
}

bool operator==(const TemplateItem& a, const TemplateItem& b) {
  return a.className == b.className && a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy;
}

// The dialogs "dialoger" opened: windows made by the wiring's backend from
// their specifications, in the tool's list while it ran, and destroyed, the
// one it closed and the one its context's end closed.
void checkDialogs(void) {
  EXPECT_NE(gSeen.bar, nullptr);
  EXPECT_EQ(gSeen.focusKind, 1);
  EXPECT_FALSE(gSeen.unknownMade) << "dialog 314 is not in the resource";
  EXPECT_EQ(gSeen.openDialogs, 2);
  DlgRecorder& r = dlgRecorder();
  ASSERT_EQ(r.dialogs.size(), 2u);
  EXPECT_EQ(r.templateError, "");
  const RecordedDialog& bar = *r.dialogs[0];
  EXPECT_EQ(static_cast<const void*>(&bar), gSeen.barWindow);
  EXPECT_EQ(bar.userData, gSeen.bar);
  EXPECT_EQ(bar.position, NDLG_PLACE_VALUE_BAR);
  EXPECT_EQ(bar.style, NDLG_WS_CHILD | NDLG_WS_SYSMENU);
  EXPECT_EQ(bar.title, u"XYZ");
  // At base units (8, 16), the three edit fields, each made 20 pixels tall,
  // the first moved to (1, 1); the frame ends 2 units past the last one.
  const std::vector<TemplateItem> edits = {
      {"EDIT", 1, 1, 50, 10}, {"EDIT", 53, 2, 50, 10}, {"EDIT", 104, 2, 50, 10}};
  EXPECT_EQ(templateItems(bar), edits);
  for (const RecordedItem& i : bar.items) EXPECT_EQ(i.style, NdlgKind[NDLG_KIND_EDIT].style);
  EXPECT_EQ(bar.cx, 156);
  EXPECT_EQ(bar.cy, 14);
  EXPECT_EQ(r.dialogs[1]->items.size(), 4u);
  EXPECT_EQ(r.dialogs[1]->title, u"XYZ");
  EXPECT_EQ(dlgRecorderLog("destroy|"), (std::vector<std::string>{"destroy|0", "destroy|1"}));
  EXPECT_TRUE(bar.destroyed);
  EXPECT_TRUE(r.dialogs[1]->destroyed);
}

// Each step checks what the one before did and starts the next piece of
// work; the loop runs it to the end before the next step.
void (*const kSteps[])(void) = {
    [] {
      checkFirstWindow();
      registerTools();
      gToolLog.clear();
      protoLaunch("maker");  // as a palette button or a script starts a tool
    },
    [] {
      for (const auto& l : gToolLog) gSeen.toolLog += (gSeen.toolLog.empty() ? "" : " ") + l;
      gSeen.afterMake = sceneView(gWindow);
      gSeen.undoSteps = gWindow->undo->count;
      ctxtPostMessage("cancel");  // as the Edit menu's Undo does
    },
    [] {
      gSeen.afterUndo = sceneView(gWindow);
      ctxtPostMessage("redo");
    },
    [] {
      gSeen.afterRedo = sceneView(gWindow);
      fakeShell().log.clear();
      protoLaunch("breaker");
    },
    [] {
      // The interruption's text waits in the alert dialog; Return answers.
      gSeen.afterAbort = sceneView(gWindow);
      const DlgRecorder& r = dlgRecorder();
      if (r.dialogs.size() == 1 && r.dialogs[0]->item(2)) gSeen.alert = r.dialogs[0]->item(2)->value;
      EXPECT_EQ(gWindow->contextCount, 2) << "the alert tool waits for its answer";
      evtPost(EVT_SYST, EVM_MDLG, 0, NDLG_HIT_RETURN);
    },
    [] {
      EXPECT_EQ(gWindow->contextCount, 1) << "the alert tool has answered and gone";
      ASSERT_EQ(dlgRecorder().dialogs.size(), 1u);
      EXPECT_TRUE(dlgRecorder().dialogs[0]->destroyed);
      dlgRecorder().dialogs.clear();
      dlgRecorder().log.clear();
      protoLaunch("dialoger");
    },
    [] {
      checkDialogs();
      protoAppendCmd("all", PROTO_FLAG, nullptr);
      protoLaunch("bye");
    },
};

void runStep(void) {
  if (gStep < int(sizeof kSteps / sizeof kSteps[0])) kSteps[gStep++]();
}

// ---- The test -------------------------------------------------------------------------------

// The events of start-up up to the first window's main tool, and of the
// close at the end.
const char kStartUp[] =
    "APPL/OPEN APPL/SIGn APPL/PATH APPL/IFIL APPL/IPRF APPL/IMSG APPL/IMEN APPL/OABO "
    "APPL/IGRF APPL/IDEV APPL/IBMP APPL/ICUR APPL/ITOO APPL/IIOF APPL/IEXT APPL/ITCL "
    "APPL/INTR APPL/IWID APPL/IDLG APPL/IHLP APPL/CABO SYST/NEWW WIND/IDEV WIND/IVIE "
    "WIND/ILUT WIND/IDEC WIND/IAXE CTXT/SCXT";
const char kClose[] =
    "CTXT/PCCT SYST/CLOW CTXT/ECXT WIND/FDEC WIND/FAXE WIND/FLUT WIND/CDEV WIND/RMVW SYST/QUIT";

// The events logged from first to last, joined.
std::string joined(size_t first, size_t last) {
  std::string s;
  for (size_t i = first; i < last && i < gEvents.size(); i++)
    s += (i > first ? " " : "") + gEvents[i];
  return s;
}

// A fresh fake shell, raster device and dialog recorder, wired as the
// Windows entry wires the real ones, over a data folder that holds the
// program's own library scripts as the build lays them out.
void prepareRun(TempDataFolder& data, const char* name) {
  fakeShellReset();
  rasterReset();
  dlgRecorder() = DlgRecorder{};
  ASSERT_TRUE(data.openDataFolder(name));
  std::filesystem::create_directory(data.dir / "macros");
  for (const char* file : {"shaders.tcl", "colormap.tcl"})
    std::filesystem::copy_file(std::string(ORLUN_SOURCE_DIR "/resources/macros/") + file,
                               data.dir / "macros" / file);
  ASSERT_EQ(gOrlun, nullptr);
  gEvents.clear();
}

TEST(Boot, StartsRunsToolsUndoesAndQuitsLeavingNothing) {
  TempDataFolder data;
  prepareRun(data, "boot");
  gToolLog.clear();
  gStep = gIdlePasses = 0;
  gSeen = Seen{};
  for (FakeTool& t : gFakeTools) t = FakeTool{};
  defineTools();

  const size_t blocks = garbyLiveBlocks();
  const size_t subscriptions = notifyLiveSubscriptions();
  const size_t handles = gkHandleLiveCount();
  const int objects = rasterLiveObjects();

  menuRecorderReset();
  orlunWire(fakeShellOps(), rasterDevice(), dlgRecorderBackend(), menuRecorderBackend());
  fakeShell().createView = createView;
  fakeShell().closeView = closeView;
  evtRegisterClass(gkFourCC("TEST"), observeAndDrive, 1);

  char name[] = "ORLUN";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(evtMainLoop(1, argv), EVT_QUIT);
  // What the shell's own shutdown does once the main loop has returned.
  devDeletePens();
  evtSetIdleHook(nullptr);

  // Start-up: the chain in its order, then the window's chain and its main
  // tool. Closing: the tools end before the window's chain takes it down.
  const size_t all = gEvents.size();
  EXPECT_EQ(joined(0, 28), kStartUp) << joined(0, all);
  EXPECT_EQ(joined(all < 9 ? 0 : all - 9, all), kClose) << joined(0, all);
  EXPECT_EQ(gStep, int(sizeof kSteps / sizeof kSteps[0])) << "every step ran";

  // The call: "maker" was launched (no 'CALL' to the root tool), called
  // "sizer" with its option text and got the answer back.
  EXPECT_EQ(gSeen.toolLog,
            "maker:OPEN[maker ] maker:CALL[sizer  -size 2.500000] "
            "sizer:OPEN[sizer  -size 2.500000] sizer:EXIT maker:RTRN[ -size 5.000000] maker:EXIT");
  EXPECT_EQ(gSeen.answeredSize, 5.0f);
  ASSERT_EQ(gSeen.afterMake.size(), 1u);
  EXPECT_EQ(gSeen.afterMake[0].record, gSeen.made);
  EXPECT_TRUE(gSeen.afterMake[0].shown);
  EXPECT_EQ(gSeen.undoSteps, 1) << "the tool's work is one undo step";

  // Undo takes the shape out, redo brings the same record back.
  EXPECT_TRUE(gSeen.afterUndo.empty());
  EXPECT_EQ(gSeen.afterRedo, gSeen.afterMake);

  // The interrupted tool leaves the scene as it was and says why.
  EXPECT_EQ(gSeen.afterAbort, gSeen.afterRedo);
  EXPECT_EQ(gSeen.alert, "stop");
  EXPECT_TRUE(fakeShellLog("box|").empty()) << "shown in the program's own dialog";

  // "bye -all" closed the window and quit: everything is given back.
  EXPECT_EQ(gOrlun, nullptr);
  EXPECT_EQ(gWindow, nullptr);
  EXPECT_EQ(gPrefsPtr, nullptr);
  EXPECT_EQ(gkHandleLookup(gSeen.madeHandle, GK_HANDLE_SHAPE), nullptr);
  EXPECT_EQ(gTopContext, nullptr);
  EXPECT_EQ(gGarbage, nullptr);
  EXPECT_TRUE(fakeShellLog("fatal|").empty());
  EXPECT_EQ(garbyLiveBlocks(), blocks) << "blocks leaked";
  EXPECT_GT(gSeen.subscriptions, subscriptions) << "the window's render record subscribed";
  EXPECT_EQ(notifyLiveSubscriptions(), subscriptions) << "subscriptions left";
  EXPECT_EQ(gkHandleLiveCount(), handles) << "handles leaked";
  EXPECT_EQ(rasterLiveObjects(), objects) << "device objects left";
  EXPECT_FALSE(menuRecorder().menus.empty()) << "the menu bar was built at start";
  EXPECT_EQ(menuRecorderLiveMenus(), 0) << "menus left";
  EXPECT_FALSE(menuRecorder().hasAccelerators) << "the accelerator table left";

  evtSetInputHook(nullptr);
  evtSetErrorHook(nullptr);
}

// ---- A quit signal at any point ---------------------------------------------------------
//
// Ctrl+C or a SIGTERM may come at any moment, also while the first window is
// being made and before its main tool runs, or while a script's command
// steps the loop waiting for a tool that waits for the user; the program
// must end through the normal quit wherever it came. The signal is raised
// (the handler runs at once, on this thread) when the observer is offered
// the named event, at the first idle pass with the window up ("idle"), or as
// the tool a script waits for opens ("script"); a run that is still going
// long after the signal is stopped and reported.

struct SignalPoint {
  const char* at;  // "WIND/IVIE", "idle" or "script"
  int signal;
};

SignalPoint gSignalAt;
bool gSignalled = false;
int gIdleAfterSignal = 0;

void signalNow(const char* where) {
  struct sigaction now {};
  sigaction(gSignalAt.signal, nullptr, &now);
  if (now.sa_handler != &applOnSignal) {
    ADD_FAILURE() << "no quit handler at " << where;
    return;
  }
  gSignalled = true;
  std::raise(gSignalAt.signal);
}

// "waiter" waits for the user: it opens, raises the signal and never
// returns by itself.
void defineWaiter(void) {
  gFakeTools[0] = FakeTool{};
  gFakeTools[0].name = "waiter";
  gFakeTools[0].on[EVM_OPEN] = [](void**, intptr_t) {
    signalNow("script");
    return 0;
  };
}

void watchIdle(void) {
  ctxtOnIdle();
  const bool queued = evtFindEvent([](const EventRec*, void*) { return true; }, nullptr);
  const std::string at = gSignalAt.at;
  static bool scriptQueued = false;
  if (!gTopContext) scriptQueued = false;
  if (!gSignalled && !queued && gTopContext && at == "idle") signalNow("idle");
  if (!gSignalled && !queued && gTopContext && at == "script" && !scriptQueued) {
    scriptQueued = true;
    scriptQueueCommand("waiter");
  }
  if (gSignalled && ++gIdleAfterSignal == 1000) {
    ADD_FAILURE() << "still running long after the signal at " << gSignalAt.at << ", with "
                  << (gOrlun ? gOrlun->windowCount : -1) << " windows open";
    evtPostMsg(EVT_SYST, EVM_QUIT);
  }
}

int observeAndSignal(EventRec* e) {
  observe(e);
  // The application manager has put the context manager's hooks in place
  // when the chain's first step comes.
  if (e->classCode == EVT_APPL && e->message == EVM_SIGN) evtSetIdleHook(watchIdle);
  // The registry exists from 'ITOO' on; a tool there before 'ITCL' is a
  // command of the main interpreter.
  if (e->classCode == EVT_APPL && e->message == EVM_IEXT)
    EXPECT_TRUE(extAddTool("waiter", fakeCallback(0), 0, nullptr, 0));
  if (!gSignalled && gEvents.back() == gSignalAt.at) signalNow(gSignalAt.at);
  return EVT_NOT_MINE;
}

TEST(Boot, AQuitSignalEndsTheProgramWhereverItComes) {
  const SignalPoint points[] = {
      {"APPL/IHLP", SIGINT},  {"SYST/NEWW", SIGTERM}, {"WIND/IDEV", SIGINT},
      {"WIND/IVIE", SIGTERM}, {"WIND/ILUT", SIGINT},  {"WIND/IDEC", SIGTERM},
      {"WIND/IAXE", SIGINT},  {"CTXT/SCXT", SIGTERM}, {"idle", SIGINT},
      {"script", SIGTERM},
  };
  struct sigaction savedInterrupt {}, savedTerminate {};
  sigaction(SIGINT, nullptr, &savedInterrupt);
  sigaction(SIGTERM, nullptr, &savedTerminate);
  for (const SignalPoint& point : points) {
    SCOPED_TRACE(point.at);
    TempDataFolder data;
    prepareRun(data, "signal");
    gSignalAt = point;
    gSignalled = false;
    gIdleAfterSignal = 0;
    defineWaiter();
    const size_t blocks = garbyLiveBlocks();
    const int objects = rasterLiveObjects();

    orlunWire(fakeShellOps(), rasterDevice(), dlgRecorderBackend(), menuRecorderBackend());
    fakeShell().createView = createView;
    fakeShell().closeView = closeView;
    evtRegisterClass(gkFourCC("TEST"), observeAndSignal, 1);
    char name[] = "ORLUN";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(evtMainLoop(1, argv), EVT_QUIT);
    devDeletePens();
    evtSetIdleHook(nullptr);
    evtSetInputHook(nullptr);
    evtSetErrorHook(nullptr);

    EXPECT_TRUE(gSignalled);
    EXPECT_LT(gIdleAfterSignal, 1000);
    ASSERT_FALSE(gEvents.empty());
    EXPECT_EQ(gEvents.back(), "SYST/QUIT");
    EXPECT_EQ(gOrlun, nullptr);
    EXPECT_EQ(gWindow, nullptr) << "every window is closed";
    EXPECT_TRUE(fakeShellLog("fatal|").empty());
    EXPECT_TRUE(fakeShellLog("box|").empty());
    EXPECT_EQ(garbyLiveBlocks(), blocks) << "blocks leaked";
    EXPECT_EQ(rasterLiveObjects(), objects) << "device objects left";
    struct sigaction now {};
    sigaction(point.signal, nullptr, &now);
    EXPECT_NE(now.sa_handler, &applOnSignal) << "given back at quit";
  }
  sigaction(SIGINT, &savedInterrupt, nullptr);
  sigaction(SIGTERM, &savedTerminate, nullptr);
}

}  // namespace

namespace {

// The wiring stops the start on a seam with a member left unset, naming it;
// the shell's and the device's own checks are the core's tests'.
TEST(BootDeathTest, TheWiringRefusesAnIncompleteDialogBackend) {
  NdlgBackend dialogs = *dlgRecorderBackend();
  dialogs.destroyWindow = nullptr;
  EXPECT_DEATH(
      orlunWire(fakeShellOps(), rasterDevice(), &dialogs, menuRecorderBackend()),
      "Orlun cannot start: the dialog backend \\(NdlgBackend\\) leaves destroyWindow unset");
}

TEST(BootDeathTest, TheWiringRefusesAnIncompleteMenuBackend) {
  MenuBackend menus = *menuRecorderBackend();
  menus.keyScan = nullptr;
  EXPECT_DEATH(orlunWire(fakeShellOps(), rasterDevice(), dlgRecorderBackend(), &menus),
               "Orlun cannot start: the menu backend \\(MenuBackend\\) leaves keyScan unset");
}

}  // namespace
