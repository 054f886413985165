// ctxt_fixture.h -- a document window made by hand, with the root tool as
// its base context, three shapes in its scene, fake tools that record every
// message and act as each test scripts them, and a loop that dispatches the
// queue as the event manager's stepping does.
#ifndef TESTS_CORE_CTXT_FIXTURE_H
#define TESTS_CORE_CTXT_FIXTURE_H

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/applmgr.h"
#include "core/ctxtmgr.h"
#include "core/datascene.h"
#include "core/eventmgr.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "core/undo.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_facet.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_handle.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_notify.h"
#include "geomkern/gk_shape.h"
#include "support/fakeshell.h"
#include "support/testscene.h"

inline std::string fourcc(FourCC c) {
  std::string s(4, ' ');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((c >> (24 - 8 * i)) & 0xFF);
  return s;
}

// ---- Fake tools -------------------------------------------------------------------
//
// Up to kFakeTools tools, each a slot with a name, a kind and a table of
// actions by message code. Every message is logged as "name:CODE", with the
// text for 'OPEN', 'CALL' and 'RTRN' ("name:RTRN[ -shape @4]", "[null]"
// for no message) and 'MESG' ("name:MESG[validate]").

using ToolAction = std::function<int(void** privateData, intptr_t argument)>;

struct FakeTool {
  const char* name = nullptr;
  uint32_t kind = 0;
  std::map<FourCC, ToolAction> on;
};

constexpr int kFakeTools = 6;
inline FakeTool gFakeTools[kFakeTools];
inline std::vector<std::string> gToolLog;

inline std::string argumentText(FourCC code, intptr_t argument) {
  if (code == gkFourCC("MESG")) return "[" + std::string(reinterpret_cast<const char*>(argument)) + "]";
  if (code == gkFourCC("OPEN") || code == gkFourCC("CALL") || code == gkFourCC("RTRN")) {
    auto* m = reinterpret_cast<const ToolMessage*>(argument);
    return m ? "[" + std::string(protoGetResult(m)) + "]" : "[null]";
  }
  return "";
}

template <int N>
int fakeToolCallback(FourCC code, void** privateData, intptr_t argument) {
  FakeTool& t = gFakeTools[N];
  // The queue's marker reaches the tools when no window manager takes it.
  if (code == gkFourCC("temp")) return 0;
  gToolLog.push_back(std::string(t.name) + ":" + fourcc(code) + argumentText(code, argument));
  auto a = t.on.find(code);
  return a == t.on.end() ? 0 : a->second(privateData, argument);
}

inline ToolCallback fakeCallback(int n) {
  static const ToolCallback table[kFakeTools] = {fakeToolCallback<0>, fakeToolCallback<1>,
                                                 fakeToolCallback<2>, fakeToolCallback<3>,
                                                 fakeToolCallback<4>, fakeToolCallback<5>};
  return table[n];
}

// ---- Shapes ---------------------------------------------------------------------------

// A shown triangle at x.
inline GEN3D* makeTriangle(float x) {
  GEN3D* s = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
  POINT3D pts[3] = {{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}};
  dataAddFaceInRep3D(s, pts, 0, 3);
  return s;
}

// What a shape looks like from outside: its record, id, visibility, points.
struct ShapeView {
  GEN3D* record;
  int32_t id;
  bool shown;
  std::vector<float> points;
  bool operator==(const ShapeView& o) const {
    return record == o.record && id == o.id && shown == o.shown && points == o.points;
  }
};

inline std::vector<ShapeView> sceneView(const WindowRec* w) {
  std::vector<ShapeView> out;
  for (int i = 0, n = arraySize(w->shapes); i < n; i++) {
    GEN3D* s = w->shapes[i];
    ShapeView v{s, s->id, (s->status & GK_ST_SHOWN) != 0, {}};
    for (int k = 0; k < s->rep.nPoints; k++) {
      v.points.push_back(s->rep.points[k].x);
      v.points.push_back(s->rep.points[k].y);
      v.points.push_back(s->rep.points[k].z);
    }
    out.push_back(v);
  }
  return out;
}

// ---- The fixture --------------------------------------------------------------------------

class CtxtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    msgSetLanguage(MSG_LANG_US);
    msgMgr_Init();
  }

  void SetUp() override {
    fakeShellInstall();
    gGarbage = nullptr;
    evtState = 0;
    evtShutdown();
    evtSetErrorHook(nullptr);
    evtSetIdleHook(nullptr);
    evtSetInputHook(nullptr);
    evtSetInputState(nullptr);
    dataResetModes();
    gToolLog.clear();
    for (FakeTool& t : gFakeTools) t = FakeTool{};
    blocks0 = garbyLiveBlocks();
    handles0 = gkHandleLiveCount();

    savedOrlun = gOrlun;
    savedPrefs = gPrefsPtr;
    gPrefsPtr = nullptr;  // no lazy help, no automatic backup
    appl = std::make_unique<ApplRecord>();
    gOrlun = appl.get();
    extInitTables();
    ASSERT_EQ(applRegisterTools(), EVT_DONE);  // the root tool and BREAK among them
    ASSERT_GE(mainToolId, 0);
    ASSERT_GE(alertToolId, 0);

    window = std::make_unique<WindowRec>();
    gWindow = window.get();
    appl->windows[0] = gWindow;
    appl->windowCount = 1;
    notifyInit();
    window->undo = undoNew();
    undoSetLimit(window->undo, 5);
    for (int i = 0; i < 3; i++) shapes[i] = makeTriangle(float(10 * i));
    testSetScene(window.get(), {shapes[0], shapes[1], shapes[2]});

    evtRegisterClass(EVT_CTXT, ctxtHandleEvent, 1);
    evtRegisterClass(EVT_SYST, evtAcceptAll, 2);
    evtSetInputHook(ctxtDispatchInput);
    evtSetErrorHook(ctxtOnError);
    evtPost(EVT_CTXT, gkFourCC("SCXT"), 0, 0);
    drain();
    ASSERT_EQ(window->contextCount, 1);
    gToolLog.clear();
    fakeShell().log.clear();
  }

  void TearDown() override {
    evtPost(EVT_CTXT, gkFourCC("ECXT"), 0, 0);
    drain();
    EXPECT_EQ(window->contextCount, 0);
    EXPECT_EQ(window->contexts, nullptr);
    undoFree(window->undo);
    window->undo = nullptr;
    Free_Array_GEN3D(window->shapes);
    window->shapes = nullptr;
    EXPECT_EQ(arraySize(window->shapeRecords), 0) << "shape records left alive";
    arrayFreeArray(window->shapeRecords);
    window->shapeRecords = nullptr;
    notifyExit();
    gWindow = nullptr;
    evtShutdown();
    evtSetInputHook(nullptr);
    evtSetErrorHook(nullptr);
    extFreeTables();
    gOrlun = savedOrlun;
    gPrefsPtr = savedPrefs;
    mainToolId = alertToolId = -1;
    EXPECT_EQ(gTopContext, nullptr);
    EXPECT_EQ(gTargetContext, nullptr);
    EXPECT_EQ(gGarbage, nullptr);
    EXPECT_EQ(garbyLiveBlocks(), blocks0) << "blocks leaked";
    EXPECT_EQ(gkHandleLiveCount(), handles0) << "handles leaked";
  }

  // Dispatches the queue until it is empty, running the error hook after an
  // error as the stepping does.
  static void drain() {
    for (int guard = 0; guard < 10000 && evtFindEvent(any, nullptr); guard++) {
      evtDispatch();
      if (evtState == EVT_ERROR) evtState = ctxtOnError();
    }
    ASSERT_FALSE(evtFindEvent(any, nullptr)) << "the queue never emptied";
  }
  static bool any(const EventRec*, void*) { return true; }

  // Registers fake tool n under name.
  static void addTool(int n, const char* name, uint32_t kind = 0) {
    gFakeTools[n].name = name;
    gFakeTools[n].kind = kind;
    ASSERT_TRUE(extAddTool(name, fakeCallback(n), kind, nullptr, 0));
  }
  static FakeTool& tool(int n) { return gFakeTools[n]; }

  // Sends a command word to the top tool as the menus do, and runs it.
  static void say(const char* word) {
    ctxtPostMessage(word);
    drain();
  }

  // Starts a tool from the running context (the base, between tests' steps).
  static void send(const char* name) {
    protoSend(name);
    drain();
  }

  static std::string log() {
    std::string s;
    for (const auto& l : gToolLog) s += (s.empty() ? "" : " ") + l;
    return s;
  }

  std::vector<std::string> boxes() const { return fakeShellLog("box|"); }

  size_t blocks0 = 0, handles0 = 0;
  ApplRecord* savedOrlun = nullptr;
  PrefsRecord* savedPrefs = nullptr;
  std::unique_ptr<ApplRecord> appl;
  std::unique_ptr<WindowRec> window;
  GEN3D* shapes[3] = {};
};

#endif
