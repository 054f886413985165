// The input hook and the idle work: what reaches the top tool and what does
// not, input with no window or no tool, the print relay, and the pacing of
// the periodic messages.
#include <cstring>

#include "core/ctxtserv.h"
#include "core/evtmessages.h"
#include "support/fakes/dragdrop.h"
#include "support/fakes/print.h"
#include "support/fakes/widgetplace.h"
#include "support/fakes/widgets.h"
#include "tests/core/ctxt_fixture.h"
#include "ui/widget.h"

namespace {

intptr_t heapText(const char* s) {
  char* t = static_cast<char*>(AllocSafe(std::strlen(s) + 1, 1));
  std::strcpy(t, s);
  return reinterpret_cast<intptr_t>(t);
}

}  // namespace

TEST_F(CtxtTest, OnlyTheRightInputReachesTheTopTool) {
  addTool(0, "plain");
  addTool(1, "raw", EXT_KIND_RAW_KEYS);
  const FourCC kLbtn = gkFourCC("LBTN"), kKeyd = gkFourCC("KEYD");
  const struct {
    const char* tool;
    FourCC code;
    intptr_t port;
    int modifiers;
    const char* reaches;  // what the tool logs, "" for nothing
  } cases[] = {
      {"plain", gkFourCC("MMOV"), 0, 0, ""},
      {"plain", gkFourCC("UPDT"), 0, 0, ""},
      {"plain", kKeyd, 0, 0, ""},  // runs the key's binding instead
      {"raw", kKeyd, 0, 0, "raw:KEYD"},
      {"plain", kLbtn, 0, 0, "plain:LBTN"},
      {"plain", kLbtn, 5, 0, ""},  // a palette's background
      {"plain", kLbtn, -1, 0, ""},  // the title strip outside every widget
      {"plain", kLbtn, 0, 3, ""},  // Shift+Ctrl: a snapping move instead
      {"plain", gkFourCC("RBTN"), 0, 0, "plain:RBTN"},
      {"plain", gkFourCC("RBTN"), 5, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tool) + " " + fourcc(c.code) + " port " + std::to_string(c.port));
    send(c.tool);
    ASSERT_EQ(window->contextCount, 2);
    gToolLog.clear();
    EvtInputState input = {};
    input.modifiers = c.modifiers;
    input.keyCode = 'k';
    evtSetInputState(&input);
    EXPECT_EQ(evtSendInput(c.code, c.port), EVT_DONE);
    evtSetInputState(nullptr);
    EXPECT_EQ(log(), c.reaches);
    EXPECT_EQ(ctxtSnapClick, 0);
    evtPost(EVT_CTXT, gkFourCC("SCXT"), mainToolId, 0);  // back to the base alone
    drain();
  }
}

// A press, double click, release or hold on a widget drags from it, drops on
// it or clicks it as its flags say; a widget refusing the drag neither gives
// nor takes one.
TEST_F(CtxtTest, MouseEventsOnAWidgetDragDropOrClickByItsFlags) {
  constexpr uint32_t kSource = WIDGET_FLAG_DRAG_SOURCE, kTarget = WIDGET_FLAG_DROP_TARGET;
  constexpr uint32_t kOnClick = WIDGET_FLAG_DRAG_ON_CLICK, kOnDouble = WIDGET_FLAG_DRAG_ON_DOUBLE;
  constexpr uint32_t kRefuses = WIDGET_FLAG_REFUSES_DRAG;
  const struct {
    FourCC code;
    bool dragging;
    uint32_t flags;
    const char* does;
  } cases[] = {
      {EVT_LBTN, false, kSource | kOnClick, "begin"},
      {EVT_LBTN, false, kSource | kOnClick | kRefuses, "click LBTN"},
      {EVT_LDBL, false, kSource | kOnClick, "click LDBL"},
      {EVT_LDBL, false, kSource | kOnDouble, "begin"},
      {EVT_LBTN, true, kTarget, "drop"},
      {EVT_LBTN, true, kTarget | kRefuses, "view end"},
      {EVT_LAZY, false, kSource, "begin"},
      {EVT_LAZY, false, kSource | kRefuses, ""},
      {EVT_LREA, false, kSource, "begin"},
      {EVT_LREA, false, 0, "click LREA"},
      {EVT_LREA, true, kTarget, "drop"},
  };
  static Widget widget;
  std::string did;
  auto note = [&did](const std::string& what) { did += (did.empty() ? "" : " ") + what; };
  fakeWidgetplace().widgetFindAt = [](int, const intptr_t*) { return &widget; };
  fakeWidgets().widgetClick = [&](Widget*, FourCC code) { note("click " + fourcc(code)); };
  fakeDragdrop().dragBegin = [&](Widget*) { note("begin"); };
  fakeDragdrop().dragDropOnWidget = [&](Widget*) { note("drop"); };
  fakeDragdrop().dragDropOnView = [&] { note("view"); };
  fakeDragdrop().dragEnd = [&] { note("end"); };
  for (const auto& c : cases) {
    SCOPED_TRACE(fourcc(c.code) + (c.dragging ? " dragging" : "") + " flags " +
                 std::to_string(c.flags));
    did.clear();
    const uint32_t flags = c.flags;
    const bool dragging = c.dragging;
    fakeWidgets().widgetFlags = [flags](const Widget*) { return flags; };
    fakeDragdrop().dragActive = [dragging] { return dragging; };
    EXPECT_EQ(evtSendInput(c.code, 0), EVT_DONE);
    EXPECT_EQ(did, c.does);
    EXPECT_EQ(log(), "") << "the tool never sees a widget's event";
  }
}

TEST_F(CtxtTest, EditNeedsExactlyOneDialog) {
  addTool(0, "editor");
  send("editor");
  say("edit");
  gTopContext->dialogs = arrayAddEntry(gTopContext->dialogs, reinterpret_cast<NdlgDialog*>(0x10));
  say("edit");
  gTopContext->dialogs = arrayAddEntry(gTopContext->dialogs, reinterpret_cast<NdlgDialog*>(0x20));
  say("edit");
  EXPECT_EQ(log(), "editor:OPEN[editor ] editor:MESG[edit]");
}

TEST_F(CtxtTest, InputAndToolEventsWithoutAWindowOrATopToolAreDropped) {
  addTool(0, "target");
  gWindow = nullptr;
  EXPECT_EQ(evtSendInput(gkFourCC("MESG"), heapText("cancel")), EVT_DONE);
  protoSend("target");
  protoLaunch("target");
  drain();
  gWindow = window.get();
  EXPECT_EQ(window->contextCount, 1);
  EXPECT_EQ(log(), "");
  // A return that is not the top tool's ends nothing.
  auto* m = static_cast<ToolMessage*>(AllocSafe(sizeof(ToolMessage) + 1, 1));
  m->toolId = extFindToolId("target");
  evtPost(EVT_CTXT, gkFourCC("PCXT"), 0, reinterpret_cast<intptr_t>(m));
  drain();
  EXPECT_EQ(window->contextCount, 1);
  // The fixture checks that the texts and messages were freed.
}

TEST_F(CtxtTest, PrintMessagesGoToEveryContextFromTheBaseUp) {
  static bool jobOpen;
  static int made, freed;
  jobOpen = false;
  made = freed = 0;
  fakePrint().printJobOpen = [] { return jobOpen; };
  fakePrint().printNewInfos = [] {
    made++;
    return jobOpen = true;
  };
  fakePrint().printFreeInfos = [] {
    freed++;
    jobOpen = false;
  };
  addTool(0, "lower");
  addTool(1, "upper");
  tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
    protoSend("upper");
    return 0;
  };
  send("lower");
  gToolLog.clear();
  const FourCC prst = gkFourCC("PRST"), prdo = gkFourCC("PRDO"), pren = gkFourCC("PREN");
  for (FourCC c : {prdo, prst, prst, prdo, pren, pren}) {
    evtPostMsg(EVT_SYST, c);
    drain();
  }
  EXPECT_EQ(log(), "lower:PRST upper:PRST lower:PRDO upper:PRDO lower:PREN upper:PREN");
  EXPECT_EQ(made, 1);
  EXPECT_EQ(freed, 1);
}

TEST_F(CtxtTest, IdleWorkIsPacedByTheClock) {
  static int loops, helps;
  loops = helps = 0;
  addTool(0, "idle");
  tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
    ctxtSetTicking(true);  // a tool that wants the tick whatever happens
    return 0;
  };
  tool(0).on[gkFourCC("LOOP")] = [](void**, intptr_t) { return loops++, 0; };
  send("idle");
  for (int t = 1; t <= 100; t++) {
    evtNow = t;
    ctxtOnIdle();
    drain();
  }
  EXPECT_GE(loops, 9);
  EXPECT_LE(loops, 10) << "one 'LOOP' per 10 clock units";
  // An interrupted redraw holds everything else back, then redraws once.
  ctxtSetRedrawInterrupted(true);
  loops = 0;
  for (int t = 101; t <= 140; t++) {
    evtNow = t;
    ctxtOnIdle();
    drain();
  }
  EXPECT_FALSE(ctxtRedrawIsInterrupted());
  EXPECT_LE(loops, 2) << "the ticks wait while the redraw is held";
  evtNow = 0;
}

TEST_F(CtxtTest, IdleWorkClearsTheHistoryAfterASave) {
  addTool(0, "add");
  tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
    CheckIn_GEN3D(makeTriangle(1));
    protoReturn();
    return 0;
  };
  send("add");
  ASSERT_EQ(window->undo->count, 1);
  window->savedFlag = 1;
  ctxtOnIdle();
  drain();
  EXPECT_EQ(window->undo->count, 0);
  EXPECT_EQ(window->savedFlag, 0);
}
