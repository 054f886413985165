// The overlay protocol driven by the context manager: when a new overlay is
// shown and drawn, the order of the array, which events an overlay may take,
// the target context and pool its procedure runs with, the modal marker and
// the suspension around it, an interruption raised in an overlay, and the
// records closing and aborting give back.
#include <cstring>

#include "core/protocol.h"
#include "tests/core/feedback/feed_fixture.h"

namespace {

constexpr FourCC kOwnA = gkFourCC("ownA");
constexpr FourCC kOwnB = gkFourCC("ownB");

// A tool's own overlay that logs what it receives, as "name:message" or
// "name:message:EVENT", and answers the erase as it is told.
struct Recorder {
  const char* name = "r";
  int take = 0;             // the erase's answer
  bool raiseOnErase = false;
  std::vector<std::string>* log = nullptr;
  ToolContext* target = nullptr;  // during 'fope'
  GarbyPool* pool = nullptr;
  int32_t mouseXOnErase = -1;
};

int recorderProc(FourCC message, FourCC event, void* data, intptr_t) {
  auto* r = static_cast<Recorder*>(data);
  std::string entry = std::string(r->name) + ":" + feedMessageName(message);
  if (event) entry += ":" + fourcc(event);
  if (r->log) r->log->push_back(entry);
  if (message == FEED_MSG_OPEN) {
    r->target = gTargetContext;
    r->pool = gGarbage;
  }
  if (message == FEED_MSG_ERASE) {
    r->mouseXOnErase = gWindow->mouseX;
    if (r->raiseOnErase) garbyTryToRaise("The overlay broke.");
    return r->take;
  }
  return 0;
}

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += (s.empty() ? "" : " ") + x;
  return s;
}

std::vector<FourCC> codes(const ToolContext* c) {
  std::vector<FourCC> out;
  for (int i = 0, n = arraySize(c->feedback); i < n; i++) out.push_back(c->feedback[i]->code);
  return out;
}

}  // namespace

// A new overlay is shown but not drawn inside a tool callback (the drawing
// follows the message), drawn at once outside one, and neither while a
// redraw is queued (which then shows and draws it). Outside a callback its
// procedure runs for the top context, with that context's pool.
TEST_F(FeedTest, ANewOverlayIsDrawnAtOnceOnlyOutsideACallbackAndNotBeforeAQueuedRedraw) {
  enum Where { kOutside, kInCallback, kRedrawQueued };
  struct Case {
    const char* name;
    Where where;
    uint32_t flagsAtOpen;
    const char* logAtOpen;
  };
  const Case cases[] = {
      {"outside a callback", kOutside, FEED_SHOWN | FEED_DRAWN, "r:fope r:show r:draw"},
      {"inside a callback", kInCallback, FEED_SHOWN, "r:fope r:show"},
      {"redraw queued", kRedrawQueued, 0, "r:fope"},
  };
  static Recorder rec;
  static std::vector<std::string> log, seen;
  static uint32_t flags;
  auto open = [] {
    flags = feedNew(kOwnA, &rec, recorderProc)->flags;
    seen = log;
    return 0;
  };
  addOwnTool();
  words["open"] = open;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    rec = Recorder{};
    rec.log = &log;
    ToolContext* ctx = ownTool();
    if (c.where == kInCallback) {
      say("open");
    } else {
      if (c.where == kRedrawQueued) evtPostMsg(EVT_SYST, EVM_UPDT);
      open();
      drain();
    }
    EXPECT_EQ(flags, c.flagsAtOpen);
    EXPECT_EQ(joined(seen), c.logAtOpen);
    EXPECT_EQ(rec.target, ctx);
    EXPECT_EQ(rec.pool, ctx->pool);
    ASSERT_NE(ctx->pool, nullptr);
    EXPECT_EQ(feedFind(kOwnA)->flags, FEED_SHOWN | FEED_DRAWN) << "shown and drawn once the message ends";
    EXPECT_EQ(gTargetContext, nullptr);
    EXPECT_EQ(gGarbage, nullptr);
    endTool();
    EXPECT_EQ(log.back(), "r:fclo") << "the tool's end closes its overlays";
    EXPECT_EQ(window->contextCount, 1);
  }
}

// The rubber line goes in front of the others and sees each event first;
// the walk ends at the overlay that takes the event, which then never
// reaches the tool; after the message every overlay is drawn again in order.
TEST_F(FeedTest, ARubberLineGoesInFrontAndTheWalkEndsWhereAnOverlayTakesTheEvent) {
  std::vector<std::string> log;
  Recorder a{"a", 0, false, &log}, b{"b", 1, false, &log}, c{"c", 0, false, &log};
  addOwnTool();
  ownTool();
  POINT3D origin{0, 0, 0}, end{};
  fakeMouse3d().mouse3dDrawRubber = [&](int32_t, const POINT3D*, const POINT3D*) { log.push_back("rul"); };
  feedNew(kOwnA, &a, recorderProc);
  feedNewRubberLine(FEED_RUBBER_LINE, &origin, &end);
  feedNew(kOwnB, &b, recorderProc);
  feedNew(gkFourCC("ownC"), &c, recorderProc);
  EXPECT_EQ(codes(gTopContext), (std::vector<FourCC>{FEED_RUBBER, kOwnA, kOwnB, gkFourCC("ownC")}));
  drain();
  log.clear();
  gToolLog.clear();
  input(EVT_LBTN);
  // c, never erased, is still drawn and is not drawn again.
  EXPECT_EQ(joined(log), "rul a:erase:LBTN b:erase:LBTN rul a:draw:LBTN b:draw:LBTN");
  EXPECT_EQ(this->log(), "") << "the click was taken";
  endTool();
}

// What an overlay that takes every event lets through: structural events
// still reach the tool; idle events pass by overlays that do not want them.
TEST_F(FeedTest, TakenEventsStopAtTheOverlayButStructuralOnesStillReachTheTool) {
  enum Send { kClick, kWord, kSystem };
  struct Case {
    const char* name;
    Send how;
    FourCC code;
    bool wantsIdle;
    const char* toolSees;  // "" when the event was withheld
    bool erased;
  };
  const Case cases[] = {
      {"a click", kClick, EVT_LBTN, false, "", true},
      {"a command word", kWord, EVM_MESG, false, "", true},
      {"a structural message", kSystem, EVM_ESHR, false, "own:ESHR", true},
      {"the tick, not wanted", kSystem, EVM_LOOP, false, "own:LOOP", false},
      {"the tick, wanted", kSystem, EVM_LOOP, true, "", true},
  };
  addOwnTool();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    Recorder r{"r", 1, false, &log};
    ownTool();
    feedNew(kOwnA, &r, recorderProc);
    if (c.wantsIdle) feedWantIdle(kOwnA);
    drain();
    gToolLog.clear();
    log.clear();
    if (c.how == kClick) input(c.code);
    if (c.how == kWord) say("plus");
    if (c.how == kSystem) post(c.code);
    EXPECT_EQ(this->log(), c.toolSees);
    bool erased = false;
    for (const auto& e : log) erased |= e.rfind("r:erase:", 0) == 0;
    EXPECT_EQ(erased, c.erased);
    EXPECT_EQ(feedFind(kOwnA)->flags, FEED_SHOWN | FEED_DRAWN);
    endTool();
  }
}

// For 'MMOV' the window's pointer is the event source's position while the
// overlays are erased, and what it was afterwards.
TEST_F(FeedTest, MouseMotionIsDispatchedWithTheEventSourcesPointer) {
  Recorder r{"r"};
  feedNew(kOwnA, &r, recorderProc);
  window->mouseX = 5;
  mouseAt(40, 20);
  EXPECT_TRUE(feedDispatchEvent(0, EVT_MMOV, 0));
  EXPECT_EQ(r.mouseXOnErase, 40);
  EXPECT_EQ(window->mouseX, 5);
  feedDraw(0, EVT_MMOV, 0);
  feedDispatchEvent(0, EVT_LBTN, 0);
  EXPECT_EQ(r.mouseXOnErase, 5) << "only for motion";
  feedClose(0);
}

// While a modal dialog is shown, only its marker stays up and receives
// events; the others are hidden, skipped by every walk, and come back when
// the suspension is lifted.
TEST_F(FeedTest, AModalMarkerStaysUpAloneWhileTheOthersAreSuspended) {
  std::vector<std::string> log;
  Recorder a{"a", 0, false, &log}, b{"b", 0, false, &log}, d{"d", 0, false, &log};
  addOwnTool();
  ownTool();
  feedNew(kOwnA, &a, recorderProc);
  feedNew(kOwnB, &b, recorderProc);
  feedNew(FEED_DIALOG, &d, recorderProc);
  EXPECT_FALSE(feedIsModal());
  EXPECT_EQ(feedSetModal(FEED_DIALOG), feedFind(FEED_DIALOG));
  EXPECT_TRUE(feedIsModal());
  log.clear();
  const FourCC keep[] = {FEED_DIALOG, 0};
  feedSuspendAllBut(keep);
  EXPECT_EQ(joined(log), "a:erase a:hide b:erase b:hide");
  EXPECT_EQ(feedFind(kOwnA)->flags, FEED_SUSPENDED);
  EXPECT_EQ(feedFind(FEED_DIALOG)->flags, FEED_SHOWN | FEED_DRAWN | FEED_MODAL);

  log.clear();
  input(EVT_LBTN);
  wipe();
  post(EVM_UPDT);
  feedShow(0);
  feedDraw(0, 0, 0);
  EXPECT_EQ(joined(log), "d:erase:LBTN d:draw:LBTN d:show d:draw:UPDT");

  log.clear();
  feedClose(FEED_DIALOG);
  EXPECT_FALSE(feedIsModal());
  feedResumeAll();
  EXPECT_EQ(joined(log), "d:erase d:hide d:fclo a:show a:draw b:show b:draw");
  EXPECT_EQ(feedFind(kOwnB)->flags, FEED_SHOWN | FEED_DRAWN);
  endTool();
}

// An interruption raised in an overlay, in its erase before a message or its
// drawing after it, aborts the window's tools as one raised in the tool
// does: the scene is put back, the alert tells why, and the overlays and
// their records go with the tool's context.
TEST_F(FeedTest, AnInterruptionInAnOverlayAbortsTheToolAndRestoresTheScene) {
  struct Case {
    const char* name;
    bool raiseOnErase;
  };
  const Case cases[] = {{"in the erase", true}, {"in the drawing", false}};
  static Recorder rec;
  static bool raiseOnDraw;
  auto proc = [](FourCC message, FourCC event, void* data, intptr_t text) {
    if (message == FEED_MSG_DRAW && event == EVT_LBTN && raiseOnDraw) garbyTryToRaise("The overlay broke.");
    return recorderProc(message, event, data, text);
  };
  addOwnTool();
  tool(0).on[EVM_OPEN] = [proc](void**, intptr_t) {
    CheckIn_GEN3D(makeTriangle(70));
    feedNew(kOwnA, &rec, proc);
    feedNewLasso();
    return 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec = Recorder{};
    rec.raiseOnErase = c.raiseOnErase;
    raiseOnDraw = !c.raiseOnErase;
    fakeShell().log.clear();
    auto before = sceneView(window.get());
    size_t blocks = garbyLiveBlocks();
    int baseItems = arraySize(gTopContext->feedback);  // the root tool's own
    ownTool();
    EXPECT_EQ(window->shapeCount, 4);
    input(EVT_LBTN);
    EXPECT_EQ(window->contextCount, 1);
    EXPECT_EQ(sceneView(window.get()), before);
    auto b = boxes();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NE(b[0].find("The overlay broke."), std::string::npos);
    EXPECT_EQ(arraySize(gTopContext->feedback), baseItems);
    EXPECT_EQ(garbyLiveBlocks(), blocks) << "the overlays' items and records are gone";
    EXPECT_EQ(gTargetContext, nullptr);
    EXPECT_EQ(gGarbage, nullptr);
  }
}

// Each built-in overlay frees its record (the lasso its points too) when it
// is closed, in a context without a pool as in one with; while they are
// open the idle work ticks for them.
TEST_F(FeedTest, ClosingGivesBackEveryRecord) {
  addOwnTool();
  for (bool pooled : {false, true}) {
    SCOPED_TRACE(pooled ? "a tool's context" : "the base context");
    size_t blocks = garbyLiveBlocks();
    if (pooled) ownTool();
    size_t open = garbyLiveBlocks();
    // The root tool keeps an item of its own in the base context.
    int own = arraySize(gTopContext->feedback);
    POINT3D origin{1, 2, 3}, end{};
    feedNewRubberLine(FEED_RUBBER_LINE, &origin, &end);
    feedNewLasso();
    for (int i = 0; i < 5; i++) {
      feedDispatchEvent(FEED_LASSO, EVT_LBTN, 0);
      feedDraw(0, EVT_LBTN, 0);
    }
    feedNewZoomBox("-setorigin -width 2 -height 1");
    ASSERT_EQ(arraySize(gTopContext->feedback), own + 3);
    EXPECT_EQ(feedGetLasso()->count, 5);
    EXPECT_TRUE(feedWantsIdle()) << "the idle work keeps ticking for them";
    for (FourCC code : {FEED_RUBBER, FEED_LASSO, FEED_ZOOM}) feedClose(code);
    EXPECT_EQ(arraySize(gTopContext->feedback), own);
    EXPECT_FALSE(feedWantsIdle());
    drain();
    EXPECT_EQ(garbyLiveBlocks(), open);
    if (pooled) endTool();
    drain();
    EXPECT_EQ(garbyLiveBlocks(), blocks);
  }
}
