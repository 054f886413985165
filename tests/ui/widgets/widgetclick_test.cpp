// Clicks by the modifiers held, a widget's key, drag and drop calls, the
// highlight, and the size a palette needs for its widgets.
#include <cstring>
#include <string>
#include <vector>

#include "core/bindings.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "geomkern/gk_array.h"
#include "script/script_params.h"
#include "support/fakes/dragfilter.h"
#include "support/fakes/script.h"
#include "support/fakes/script_params.h"
#include "tests/ui/widgets/widget_fixture.h"
#include "uibase/uibase.h"

namespace {

// What a click did, in order: "queue <command>", "launch <text>", "send
// <text>" (a call posted), "callback <command text it saw>".
std::vector<std::string> sDone;

// Stands at the end of the event queue in place of the real tool dispatch. It owns the message
// carried in param2, so it copies the text out before it frees the block.
int recordCall(EventRec* e) {
  if (e->classCode == EVT_CTXT) {
    auto* m = reinterpret_cast<ToolMessage*>(e->param2);
    sDone.push_back((e->message == EVM_PCCT ? "launch " : "send ") +
                    std::string(protoGetResult(m)));
    FreeSafe(m);
  }
  return EVT_DONE;
}

// Accepts any event, so the loop ends only when the queue is empty. Posted calls reach sDone
// through this, not at the time they are posted.
void drain() {
  while (evtFindEvent([](const EventRec*, void*) { return true; }, nullptr)) evtDispatch();
}

// A description of the tool "extrude": a length, a shape and a shapes
// parameter.
ToolParamDesc* extrudeDesc(const char* name) {
  if (std::strcmp(name, "extrude") != 0) return nullptr;
  // The record and its three parameters share one block, with the parameters right behind the
  // record, so a single free releases both. The 3 here must match paramCount and the entries
  // filled in.
  auto* d = static_cast<ToolParamDesc*>(Alloc(1, sizeof(ToolParamDesc) + 3 * sizeof(ToolParam)));
  d->toolName = "extrude";
  d->params = reinterpret_cast<ToolParam*>(d + 1);
  d->paramCount = 3;
  d->params[0] = {0, nullptr, PROTO_LENGTH, "height", nullptr, nullptr, 0, 1, 0};
  d->params[1] = {0, nullptr, PROTO_HANDLE, "curve", nullptr, nullptr, 0, 1, 255};
  d->params[2] = {0, nullptr, PROTO_HANDLES, "others", nullptr, nullptr, 0, 1, 0};
  return d;
}

char* copyText(const char* text) {
  char* c = static_cast<char*>(Alloc(std::strlen(text) + 1, 1));
  std::strcpy(c, text);
  return c;
}

class WidgetClickTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    evtShutdown();
    sDone.clear();
    // From here on, calls to tools are written to sDone instead of being run.
    evtRegisterClass(EVT_CTXT, recordCall, 1);
    extInitTables();
    ASSERT_TRUE(extAddTool("extrude", [](FourCC, void**, intptr_t) { return 0; }, 0, nullptr, 0));
    // The command is noted at once, without passing through the event queue, so "queue" lines
    // appear even before a drain.
    fakeScript().scriptQueueCommand = [](const char* c) { sDone.push_back("queue " + std::string(c)); };
    fakeScriptParams().scriptGetParamDesc = extrudeDesc;
    // The added option marks a line as built here: "extrude -height 2" in sDone can only come from
    // this path, while a plain click gives "extrude".
    fakeScriptParams().scriptMakeToolLine = [](const char* text, const ToolParamDesc*) {
      return copyText((std::string(text) + " -height 2").c_str());
    };
    // Widgets made by widgetNew go into the top context's list, so one has to exist before a test
    // starts.
    pushContext(3);
  }
  void TearDown() override {
    // Comes before the shutdown, because recordCall is what frees the messages still waiting in
    // the queue.
    drain();
    ctxtFreePendingAction();
    hold(0);
    evtShutdown();
    extFreeTables();
    WidgetTest::TearDown();
  }

  // Replaces the whole input state, so the pointer position goes back to zero along with the
  // modifiers.
  static void hold(int32_t modifiers) {
    EvtInputState in = {};
    in.modifiers = modifiers;
    evtSetInputState(&in);
  }

  // Clicks, then runs the pending action the click left (with no
  // modifier held), so that both show in sDone.
  std::vector<std::string> click(Widget* w, int32_t modifiers) {
    sDone.clear();
    // An action left by an earlier click would otherwise run below and be taken for this one's.
    ctxtFreePendingAction();
    hold(modifiers);
    widgetClick(w, EVT_LBTN);
    // Drained before the marker is added, so posted calls of the click itself land ahead of "--
    // pending" and those of the repeated action behind it.
    drain();
    sDone.push_back("-- pending");
    // The modifiers are let go before the action runs, so whatever still carries -copy after the
    // marker was stored by the click and not read from the keys again.
    hold(0);
    ctxtRunPendingAction();
    drain();
    return sDone;
  }
};

void callback(Widget*, void*) {
  // The command text is where a callback sees options such as -copy. It may be absent, and so may
  // the target context.
  const char* text = gTargetContext ? gTargetContext->commandText : nullptr;
  sDone.push_back("callback" + std::string(text ? text : ""));
  // The expected "send extrude  -copy " shows that the call takes over the command text of the
  // running context as its options.
  protoSend("extrude");  // the call the callback makes, with its options
}

TEST_F(WidgetClickTest, TheModifiersHeldChooseWhatAClickDoes) {
  enum : int32_t { kCtrl = 2, kAlt = 4 };
  const std::string saver = gToolNames[UI_SLOT_MACROSAVE];
  Widget* tool = widgetNew(" -script ''extrude''", nullptr, nullptr, WIDGET_KIND_UTILS_PAL, 0);
  Widget* withCallback =
      widgetNew(" -script ''extrude''", nullptr, nullptr, WIDGET_KIND_UTILS_PAL, 0);
  widgetSetClick(withCallback, callback, nullptr);
  Widget* other = widgetNew(" -script ''.orlun send validate''", nullptr, nullptr, WIDGET_KIND_CORNER, 0);
  using Lines = std::vector<std::string>;
  // The saving tool is launched by the click, but the pending action sends it its text instead;
  // the text is the same both times.
  const Lines toMacro = {"launch " + saver + "  -tool ''extrude''", "-- pending",
                         "send " + saver + "  -tool ''extrude''"};
  // Used for the tool with a callback as well: under Alt the line is queued and the callback does
  // not run.
  const Lines toolLine = {"queue extrude -height 2", "-- pending", "queue extrude -height 2"};
  struct Case {
    const char* what;
    Widget* widget;
    int32_t modifiers;
    // For a plain tool the pending action repeats the click's command, -copy included. For a
    // widget with a callback it sends the tool without the callback and without -copy.
    Lines done;
  } cases[] = {
      {"a tool", tool, 0, {"queue extrude", "-- pending", "queue extrude"}},
      {"a tool on a copy", tool, kCtrl,
       {"queue extrude -copy", "-- pending", "queue extrude -copy"}},
      {"a tool's line", tool, kAlt, toolLine},
      {"a tool's macro", tool, kAlt | kCtrl, toMacro},
      {"a callback", withCallback, 0,
       {"callback", "send extrude ", "-- pending", "send extrude "}},
      {"a callback told to copy", withCallback, kCtrl,
       {"callback -copy ", "send extrude  -copy ", "-- pending", "send extrude "}},
      {"a callback's tool line", withCallback, kAlt, toolLine},
      {"a callback's macro", withCallback, kAlt | kCtrl, toMacro},
      {"another script", other, 0,
       {"queue .orlun send validate", "-- pending", "queue .orlun send validate"}},
      {"not a tool: no copy", other, kCtrl,
       {"queue .orlun send validate", "-- pending", "queue .orlun send validate"}},
      {"not a tool: Alt does nothing", other, kAlt, {"-- pending"}},
      {"not a tool: Alt and Ctrl do nothing", other, kAlt | kCtrl, {"-- pending"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(click(c.widget, c.modifiers), c.done) << c.what;
    // The button is stored in the widget whatever the modifiers did, even where the click had no
    // other effect.
    EXPECT_EQ(c.widget->value, int32_t(EVT_LBTN)) << c.what;
  }
  widgetClick(nullptr, EVT_LBTN);  // ignored

  // A tool without a description gives no line under Alt.
  fakeScriptParams().scriptGetParamDesc = [](const char*) -> ToolParamDesc* { return nullptr; };
  // No line is queued and no pending action is left, so only the marker remains.
  EXPECT_EQ(click(tool, kAlt), Lines{"-- pending"});
}

TEST_F(WidgetClickTest, ACallbackMayDisposeOfItsWidget) {
  Widget* w = widgetNew(" -script ''extrude''", nullptr, nullptr, WIDGET_KIND_CORNER, 0);
  // The widget is gone when this returns, so the click must not read it afterwards. The pending
  // action has to hold its own copy of what it needs, since it still sends the tool.
  widgetSetClick(w, [](Widget* self, void*) { widgetDispose(self); }, nullptr);
  EXPECT_EQ(click(w, 0), (std::vector<std::string>{"-- pending", "send extrude "}));
  EXPECT_EQ(arraySize(gTopContext->widgets), 0);
}

TEST_F(WidgetClickTest, AWidgetsKeyClicksItOnlyWhileItIsActive) {
  // The widget's test reads this through its data pointer, so the answer can be switched without
  // touching the widget.
  bool active = true;
  Widget* w = widgetNew(" -script ''extrude'' -key 122 -modifier 2",
                        [](Widget*, void* d) { return *static_cast<bool*>(d); }, &active,
                        WIDGET_KIND_UTILS_PAL, 0);
  // The -key and -modifier options made this binding in the top context's table. The index is
  // checked before use because a missing binding gives a negative one.
  const int i = bindFind(&gTopContext->bindings, 122, 2);
  ASSERT_GE(i, 0);
  const KeyBinding& b = gTopContext->bindings.entries[i];
  sDone.clear();
  // Calls the binding directly, past the event manager. The 2 is only the binding's modifier and
  // is not set as held, so the command comes without the -copy that a Ctrl click adds.
  b.proc(b.data, 122, 2);
  EXPECT_EQ(sDone, std::vector<std::string>{"queue extrude"});
  // A key press is recorded as a left click.
  EXPECT_EQ(w->value, int32_t(EVT_LBTN));
  active = false;
  sDone.clear();
  b.proc(b.data, 122, 2);
  EXPECT_TRUE(sDone.empty());
}

// ---- Drag and drop ------------------------------------------------------------------------------

struct Seen {
  std::string text;
  int32_t value = 0;
  void* data = nullptr;
  ToolContext* target = nullptr;
  GarbyPool* pool = nullptr;
};
// Shared, because the drag callback gets no data pointer through which it could reach a local
// record.
Seen sSeen;

TEST_F(WidgetClickTest, DragAndDropCallbacksRunInTheWidgetsMemoryContext) {
  int data = 0;
  Widget* own = widgetNew("", nullptr, nullptr, WIDGET_KIND_HOT, 0);
  Widget* global = widgetNewGlobal("", nullptr, nullptr, WIDGET_KIND_HOT, 0);
  auto drag = [](Widget*, char* text, int32_t value) {
    // The context and pool are noted while the callback runs, since both are put back before the
    // call returns.
    sSeen = {text ? text : "", value, nullptr, gTargetContext, gGarbage};
  };
  auto drop = [](const char* text, Widget*, void* d) {
    sSeen = {text ? text : "", 0, d, gTargetContext, gGarbage};
  };
  for (Widget* w : {own, global}) {
    widgetSetDrag(w, drag, "-shape @4", 9, 1);
    widgetSetDrop(w, 2, drop, &data);
  }
  ASSERT_EQ(gTargetContext, nullptr);
  widgetCallDrag(own);
  EXPECT_EQ(sSeen.text, "-shape @4");
  EXPECT_EQ(sSeen.value, 9);
  EXPECT_EQ(sSeen.target, gTopContext) << "the top context's widget runs as its tool";
  EXPECT_EQ(sSeen.pool, gTopContext->pool);
  widgetCallDrop(global, "-shapes {@1}");
  EXPECT_EQ(sSeen.text, "-shapes {@1}");
  EXPECT_EQ(sSeen.data, &data);
  EXPECT_EQ(sSeen.target, nullptr) << "a global widget runs in no pool";
  EXPECT_EQ(sSeen.pool, nullptr);
  EXPECT_EQ(gTargetContext, nullptr) << "put back";
  EXPECT_EQ(gGarbage, nullptr);

  // Emptied first, so a value of 9 afterwards would show that the cleared drag callback still ran.
  // The null widgets must be ignored too.
  sSeen = {};
  widgetClearDrag(own);
  widgetCallDrag(own);
  widgetCallDrag(nullptr);
  widgetCallDrop(nullptr, "x");
  EXPECT_EQ(sSeen.value, 0) << "nothing without a drag callback";
}

TEST_F(WidgetClickTest, ADropOnAToolsButtonFillsItsShapeParametersFromTheDrag) {
  Widget* w = widgetNewGlobal(" -script ''extrude''", nullptr, nullptr, WIDGET_KIND_UTILS_PAL, 0);
  Widget* notTool =
      widgetNewGlobal(" -script ''.orlun send x''", nullptr, nullptr, WIDGET_KIND_UTILS_PAL, 0);
  int32_t live[3] = {};
  for (int32_t& h : live) h = gkHandleNew(&live, GK_HANDLE_SHAPE);
  // Static so that the lambda below, which has to convert to a plain function pointer, can read it
  // without a capture.
  static std::string sDrag;
  fakeDragfilter().dragMatch = [](int kind, const char* name, void* out) {
    // The arguments change places: dragMatch takes the kind first, protoMatch takes the text and
    // the name before it.
    return protoMatch(sDrag.c_str(), name, kind, out);
  };
  // Handle numbers are known only at run time, so both the dragged text and the expected command
  // are built from them.
  const std::string a = "@" + std::to_string(live[0]), b = "@" + std::to_string(live[1]);
  // The handle parameter takes a single shape and the handles parameter a list. A list of one
  // fills both; a list of two fills only -others, because there is no one shape to give to -curve.
  // The length parameter is not filled from a drag, and a drag without shapes fills nothing.
  struct Case {
    std::string drag, queued;
  } cases[] = {
      {"-shape " + a + " -shapes {" + a + "} {" + b + "}",
       "extrude -curve " + a + " -others {" + a + "} {" + b + "} extrude"},
      {"-shapes {" + b + "}", "extrude -curve " + b + " -others {" + b + "} extrude"},
      {"-shapes {" + a + "} {" + b + "}", "extrude -others {" + a + "} {" + b + "} extrude"},
      {"-color 3", "extrude extrude"},
  };
  for (const Case& c : cases) {
    // Must be set before the drop, as the parameters are matched against this string and not
    // against the text passed to widgetCallDrop.
    sDrag = c.drag;
    sDone.clear();
    // Counted just before the drop, so the comparison covers the description and the texts
    // allocated on the way to the queued command.
    const size_t blocks = garbyLiveBlocks();
    widgetCallDrop(w, c.drag.c_str());
    EXPECT_EQ(sDone, std::vector<std::string>{"queue " + c.queued}) << c.drag;
    EXPECT_EQ(garbyLiveBlocks(), blocks) << "nothing left: " << c.drag;
  }
  sDone.clear();
  widgetCallDrop(notTool, "-shape @1");
  EXPECT_TRUE(sDone.empty()) << "a script that names no tool";
  for (int32_t h : live) gkHandleRelease(h);
}

// ---- Highlight ------------------------------------------------------------------------------------

TEST_F(WidgetClickTest, TheHighlightMovesWithItsTooltip) {
  Widget* a = widgetNew("", nullptr, nullptr, WIDGET_KIND_UTILS_PAL, 0);
  Widget* b = widgetNew("", nullptr, nullptr, WIDGET_KIND_CORNER, 0);
  fakeShell().log.clear();
  widgetHighlight(a);
  EXPECT_EQ(gWindow->highlightedWidget, a);
  // Moving straight from one widget to the other must first erase a and remove its tooltip, then
  // show b: four log entries from a single call.
  widgetHighlight(b);
  EXPECT_EQ(gWindow->highlightedWidget, b);
  // Setting the flag does not end the highlight b already has; it only stops the next one. So the
  // first null call logs an erase, while the refused call and the last null call log nothing.
  b->flags |= WIDGET_FLAG_REFUSES_DRAG;
  widgetHighlight(nullptr);
  widgetHighlight(b);
  EXPECT_EQ(gWindow->highlightedWidget, nullptr) << "a widget refusing the drag is not highlighted";
  widgetHighlight(nullptr);
  EXPECT_EQ(fakeShell().log,
            (std::vector<std::string>{"widget|highlight", "tooltip|add", "widget|erase",
                                      "tooltip|remove", "widget|highlight", "tooltip|add",
                                      "widget|erase", "tooltip|remove"}));
  // The flag has to go again, or b could not be highlighted for the part below.
  b->flags &= ~uint32_t(WIDGET_FLAG_REFUSES_DRAG);
  widgetHighlight(b);
  fakeShell().log.clear();
  {
    // The list is changed with its context's pool current. Taking b out first matters, because the
    // fixture frees what is still listed when it pops the context and would free b a second time.
    GarbyPoolScope pool(gTopContext->pool);
    gTopContext->widgets = arraySubEntry(gTopContext->widgets, b);
  }
  widgetFree(b);  // as when its context's widgets are freed
  EXPECT_EQ(gWindow->highlightedWidget, nullptr) << "a freed widget takes its highlight along";
  EXPECT_EQ(fakeShell().log, (std::vector<std::string>{"widget|erase", "tooltip|remove"}));
}

// ---- A palette's fit ----------------------------------------------------------------------------

TEST_F(WidgetClickTest, APaletteFitsItsPlacedWidgets) {
  // Values the fit cannot produce, so the failed call is seen to leave the outputs alone.
  int width = -1, height = -1;
  Widget* first = widgetNewGlobal("", nullptr, nullptr, WIDGET_KIND_UTILS_PAL, 0);
  Widget* second = widgetNew("", nullptr, nullptr, WIDGET_KIND_UTILS_PAL, 0);
  Widget* elsewhere = widgetNew("", nullptr, nullptr, WIDGET_KIND_VIEW_PAL, 0);
  EXPECT_FALSE(widgetPaletteFit(WIDGET_KIND_UTILS_PAL, &width, &height)) << "none placed yet";
  EXPECT_EQ(width, -1);
  first->place = {4, 4, 26, 26};
  second->place = {56, 30, 78, 52};
  // Larger than the others but of another kind, so it must not count towards this palette.
  elsewhere->place = {100, 100, 200, 200};
  ASSERT_TRUE(widgetPaletteFit(WIDGET_KIND_UTILS_PAL, &width, &height));
  // Largest right and bottom edge plus a margin of 4: 78 + 4 = 82 and 52 + 4 = 56. The edges come
  // from the context's widget, so the global list alone would not give this size.
  EXPECT_EQ(width, 82);
  EXPECT_EQ(height, 56);
}

}  // namespace
