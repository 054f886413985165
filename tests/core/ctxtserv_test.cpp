// Tests of the context services: dialogs and bindings of the running tool,
// the declared change, view ownership, the last widget action, the import
// and export transform, and the state and call sequences of the drawing
// services (highlight, cursor, marker, icon) seen through the recording
// fakes of the drawing layer.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/ctxtserv.h"
#include "core/evtmessages.h"
#include "geomkern/gk_view.h"
#include "support/fakes/dialogs.h"
#include "support/fakes/dragdrop.h"
#include "support/fakes/drawing.h"
#include "support/fakes/pictures.h"
#include "support/fakes/script.h"
#include "tests/core/ctxt_fixture.h"

namespace {

// A made-up address that serves as an identity: the fakes hand it out and the tests compare it,
// without reading through it. Keep n below 0x1000, so that its low 12 bits give n back in the log.
Bmap* pic(int n) { return reinterpret_cast<Bmap*>(intptr_t(0x1000 + n)); }
// Dialogs use another base than pictures, so dlg(1) and pic(1) can't compare equal by accident.
NdlgDialog* dlg(int n) { return reinterpret_cast<NdlgDialog*>(intptr_t(0x2000 + n)); }

// What the drawing hooks were asked to do, one text per call.
std::vector<std::string> gDrawn;

// Builds one log entry. The mask strips the base that pic() adds: pic(50) is 0x1032, and 0x1032 &
// 0xFFF is 50, so a cursor drawn at (7, 9) reads "cursor:50@7,9".
std::string at(const char* what, intptr_t p, int x, int y) {
  return std::string(what) + ":" + std::to_string(p & 0xFFF) + "@" + std::to_string(x) + "," +
         std::to_string(y);
}

// The drawing layer and the pictures record every call.
void recordDrawing() {
  // The flags go into the text too, so a picture drawn at the right place with other flags still
  // fails the comparison.
  fakePictures().devDrawBmap = [](int x, int y, Bmap* b, int flags) {
    gDrawn.push_back(at("bmap", reinterpret_cast<intptr_t>(b), x, y) + "/" + std::to_string(flags));
  };
  fakeDrawing().drawCursorAt = [](Bmap* b, int x, int y) {
    gDrawn.push_back(at("cursor", reinterpret_cast<intptr_t>(b), x, y));
  };
  // Entries 0 to 19 exist and each gives the picture of the same number, so a log entry names the
  // table entry that was asked for. Outside that range there is no picture.
  fakePictures().cursorPicture = [](int entry) {
    return entry >= 0 && entry < 20 ? pic(entry) : nullptr;
  };
  // Icons start at 100 to stay apart from cursors: index 2 gives pic(102), while index -1 or 3
  // gives none.
  fakePictures().iconPicture = [](int index) {
    return index >= 0 && index < 3 ? pic(100 + index) : nullptr;
  };
  // Every picture measures 10 by 6, which makes half a picture 5 across and 3 down; the test of
  // the dragged picture relies on this.
  fakePictures().bmapSize = [](const Bmap*, int32_t* w, int32_t* hgt) {
    *w = 10;
    *hgt = 6;
    return true;
  };
  fakeDrawing().devSetColor = [](int index) { gDrawn.push_back("color:" + std::to_string(index)); };
  // The colour is read at the moment of drawing, so a colour that is lent to a shape for one
  // drawing and then put back still shows in the log.
  fakeDrawing().drawShape = [](GEN3D* s, int32_t mode) {
    gDrawn.push_back("shape:" + std::string(s->name) + "/" + std::to_string(mode) + "/" +
                     std::to_string(s->colourIndex));
  };
}

// Starts each test with an empty log and a hidden cursor in tool mode, and offers a way to run
// checks from inside a tool's callback, which many of the services need because they act on the
// running context.
class CtxtServTest : public CtxtTest {
 protected:
  void SetUp() override {
    CtxtTest::SetUp();
    gDrawn.clear();
    // Hidden has to be set here: ctxtShowCursor does nothing for a cursor that counts as shown, so
    // the first call of a test would leave no entry.
    ctxtCursorWord = CTXT_CURSOR_TOOL | CTXT_CURSOR_HIDDEN;
  }
  void TearDown() override {
    // The pending action outlives its run, so it is dropped here, before the base fixture goes,
    // and can't reach the next test.
    ctxtFreePendingAction();
    CtxtTest::TearDown();
  }
  // Runs body inside the callback of a fake tool that then returns.
  void inTool(std::function<void()> body, uint32_t kind = 0) {
    // Static because the handler below captures nothing and can reach the body no other way. There
    // is one slot, so a body must not call inTool itself.
    static std::function<void()> sBody;
    sBody = std::move(body);
    addTool(5, "probe", kind);
    tool(5).on[EVM_OPEN] = [](void**, intptr_t) {
      sBody();
      // The tool ends right after the body. Checks placed after inTool therefore see what the end
      // of a tool released, while checks inside the body see it still running.
      protoReturn();
      return 0;
    };
    send("probe");
  }
  // Counts the queued events with one message code by using the search as a walk: the code and the
  // running count travel together through the data pointer.
  static int postedCount(FourCC code) {
    std::pair<FourCC, int> count{code, 0};
    evtFindEvent(
        [](const EventRec* e, void* data) {
          auto* c = static_cast<std::pair<FourCC, int>*>(data);
          if (e->message == c->first) c->second++;
          // Refusing even a match keeps the search going to the end of the queue; returning true
          // would stop the count at 1.
          return false;
        },
        &count);
    return count.second;
  }
};

// Covers the four ways to open a dialog. Each one that succeeds adds its dialog to the running
// tool's list, and that list decides what is disposed when the tool ends.
TEST_F(CtxtServTest, DialogsJoinTheRunningToolOnlyWhenTheyAreBuilt) {
  static int built, disposed;
  built = disposed = 0;
  fakeDialogs().ndlgGetNewDialog = [](int n, int) { built++; return n == 317 ? dlg(1) : nullptr; };
  fakeDialogs().ndlgGetDialogById = [](int, int) { return dlg(2); };
  fakeDialogs().ndlgGetDialogWithPicture = [](int, int, Bmap* b) { return b ? dlg(3) : nullptr; };
  fakeDialogs().ndlgOpenBuiltDialog = [](NdlgDialog* d, int) { return d == dlg(4); };
  fakeDialogs().ndlgDisposeDialog = [](NdlgDialog*) { disposed++; };

  EXPECT_EQ(ctxtOpenDialog(317, 1), nullptr) << "no callback runs";
  // The refusal comes before the dialog is built, so there is nothing to dispose.
  EXPECT_EQ(built, 0);
  inTool([] {
    ToolContext* self = gTargetContext;
    EXPECT_EQ(ctxtOpenDialog(999, 1), nullptr);
    EXPECT_EQ(self->dialogs, nullptr) << "a dialog that cannot be built leaves the list";
    EXPECT_EQ(ctxtOpenDialog(317, 1), dlg(1));
    EXPECT_EQ(ctxtOpenDialogAlt(318, 1), dlg(2));
    EXPECT_EQ(ctxtOpenDialogData(5, 0, nullptr), nullptr);
    EXPECT_EQ(ctxtOpenDialogData(5, 0, pic(1)), dlg(3));
    EXPECT_FALSE(ctxtOpenDialogPtr(dlg(5), 0)) << "its window could not be made";
    EXPECT_FALSE(ctxtOpenDialogPtr(nullptr, 0));
    EXPECT_TRUE(ctxtOpenDialogPtr(dlg(4), 0));
    // The four are dlg(1), dlg(2), dlg(3) and dlg(4). The four failed calls, 999, the null
    // picture, dlg(5) and the null dialog, added nothing.
    ASSERT_EQ(arraySize(self->dialogs), 4);
    EXPECT_EQ(garbyPoolOf(self->dialogs), self->pool);
    // Closing takes the dialog out of the list as well as disposing it; if it stayed listed, the
    // end of the tool would dispose it a second time and the final count would be 5.
    ctxtCloseDialog(dlg(2));
    EXPECT_EQ(arraySize(self->dialogs), 3);
    EXPECT_FALSE(arrayIsInArray(self->dialogs, dlg(2)));
  });
  EXPECT_EQ(disposed, 4) << "one closed by the tool, three when it ended";
}

// The same key and modifier are bound in both tables, so the lookups show which table is asked
// first and what appears once the local binding is gone.
TEST_F(CtxtServTest, BindingsGoToTheRightTableAndTheTopOneWins) {
  inTool([] {
    ToolContext* self = gTargetContext;
    EXPECT_TRUE(ctxtBindGlobal('a', BIND_CTRL, "global-a"));
    EXPECT_TRUE(ctxtBindGlobal('b', 0, "global-b"));
    EXPECT_EQ(garbyPoolOf(gOrlun->bindings.entries), nullptr) << "global tables live outside pools";
    EXPECT_TRUE(ctxtBind('a', BIND_CTRL, "local-a"));
    EXPECT_EQ(garbyPoolOf(self->bindings.entries), self->pool);
    EXPECT_STREQ(ctxtFindBinding('a', BIND_CTRL), "local-a");
    EXPECT_STREQ(ctxtFindBinding('b', 0), "global-b");
    EXPECT_EQ(ctxtFindBinding('c', 0), nullptr);
    EXPECT_TRUE(ctxtBindProc('c', 0, [](void*, int, int) {}, nullptr));
    // A null result here doesn't mean that the key is free: the callback binding is found and run
    // by ctxtRunBinding on the next line.
    EXPECT_EQ(ctxtFindBinding('c', 0), nullptr) << "a callback binding has no script";
    EXPECT_TRUE(ctxtRunBinding('c', 0));
    // Removes the tool's own entry and leaves the global one, which becomes visible again.
    ctxtUnbind('a', BIND_CTRL);
    EXPECT_STREQ(ctxtFindBinding('a', BIND_CTRL), "global-a");
    // 1 << 20 is 1048576, well above 65535, the largest key that fits.
    EXPECT_FALSE(ctxtBind(1 << 20, 0, "x")) << "a key outside 16 bits";
  });
  EXPECT_FALSE(ctxtBind('z', 0, "no callback runs"));
  // The global binding was made by a tool that has ended, and it is still there.
  EXPECT_STREQ(ctxtFindBinding('a', BIND_CTRL), "global-a");
  ctxtUnbindGlobal('a', BIND_CTRL);
  EXPECT_EQ(ctxtFindBinding('a', BIND_CTRL), nullptr);
  // 'b' is still bound, and a table outside the pools isn't released with a tool, so the test has
  // to free it.
  bindFreeTable(&gOrlun->bindings);
}

TEST_F(CtxtServTest, ASecondDeclaredChangeReleasesTheFirst) {
  static int released[2];
  released[0] = released[1] = 0;
  inTool([] {
    ctxtRecordChange(nullptr, nullptr, nullptr, nullptr, [](void*) { released[0]++; }, nullptr);
    // The list starts out in the tool's pool. Recording the change takes it over, which is why its
    // pool is checked again below.
    GEN3D** kept = arrayAddEntry(static_cast<GEN3D**>(nullptr), gWindow->shapes[0]);
    ctxtRecordChange(kept, nullptr, nullptr, nullptr, [](void*) { released[1]++; }, nullptr);
    // The first change is released during the second call, not when the tool ends; the second
    // stays untouched until then.
    EXPECT_EQ(released[0], 1);
    EXPECT_EQ(released[1], 0);
    EXPECT_EQ(gTargetContext->change->newShapes, kept);
    EXPECT_EQ(garbyPoolOf(kept), nullptr) << "moved out of the tool's pool";
  });
  EXPECT_EQ(released[1], 1) << "it matched nothing the tool did, so the end dropped it";
}

TEST_F(CtxtServTest, ViewOwnerPostsOneRefreshPerChangeAndIsFoundByDistance) {
  int distance = -1;
  EXPECT_FALSE(ctxtFindViewOwner(&distance));
  ctxtSetViewOwner(1);
  // The context owns the view already, so this call changes nothing and must not post a second
  // refresh.
  ctxtSetViewOwner(1);
  EXPECT_EQ(postedCount(EVM_UPDT), 1);
  drain();
  addTool(1, "child");
  send("child");
  ASSERT_EQ(window->contextCount, 2);
  EXPECT_TRUE(ctxtFindViewOwner(&distance));
  EXPECT_EQ(distance, 1) << "the base, one below the top";
  // Now both contexts are owners. The distance stays 1 because the search goes from the base up; a
  // search from the top down would give 0.
  ctxtSetViewOwner(1);
  EXPECT_TRUE(ctxtFindViewOwner(&distance));
  EXPECT_EQ(distance, 1) << "the first owner from the base up";
  ctxtSetViewOwner(0);
  // The call above acts on the running context, the child at the top, so the base's bit is cleared
  // by hand. Without this the base would still be found.
  window->contexts[0].stateBits &= ~uint32_t(CTXT_STATE_VIEW_OWNER);
  EXPECT_FALSE(ctxtFindViewOwner(nullptr));
  drain();
}

// An action without a tool name is queued as a script command, and one with a name starts that
// tool. Running it doesn't use it up in either case.
TEST_F(CtxtServTest, PendingActionRunsAgainEveryTime) {
  static std::vector<std::string> queued;
  queued.clear();
  fakeScript().scriptQueueCommand = [](const char* c) { queued.push_back(c); };
  ctxtRunPendingAction();
  EXPECT_TRUE(queued.empty());

  ctxtSetPendingAction("zoom -in", nullptr);
  ctxtRunPendingAction();
  ctxtRunPendingAction();
  EXPECT_EQ(queued, (std::vector<std::string>{"zoom -in", "zoom -in"}));

  addTool(1, "painter");
  // The tool returns at once, so that each run can start it afresh.
  tool(1).on[EVM_OPEN] = [](void**, intptr_t) {
    protoReturn();
    return 0;
  };
  ctxtSetPendingAction("-size 3", "painter");
  ctxtRunPendingAction();
  // Lets the first run finish before the second is asked for, so that the two starts are logged
  // separately.
  drain();
  ctxtRunPendingAction();
  drain();
  // The tool receives its name and the stored text joined by a space, as if typed on one command
  // line.
  EXPECT_EQ(std::count(gToolLog.begin(), gToolLog.end(), "painter:OPEN[painter -size 3]"), 2) << log();
  EXPECT_EQ(queued.size(), 2u) << "a tool action queues no script";
}

TEST_F(CtxtServTest, PendingActionKeepsCopiesEvenOfItsOwnTexts) {
  ctxtSetPendingAction("first", "tool");
  // Setting it again from texts that are themselves copies of the old ones
  // must not read freed memory; the run shows what was kept.
  std::string text = "second";
  // The null tool name must also clear the "tool" of the first call. If it lingered, the run would
  // go to a tool and no script command would arrive.
  ctxtSetPendingAction(text.c_str(), nullptr);
  // Changing the caller's string after the call shows that the action holds a copy: a kept pointer
  // could give "changed" below.
  text = "changed";
  static std::string got;
  fakeScript().scriptQueueCommand = [](const char* c) { got = c; };
  ctxtRunPendingAction();
  EXPECT_EQ(got, "second");
}

// One transform of the point (1, 2, 3). The axis codes 0, 2 and 4 stand for x, y and z, and the
// cases use 3 and 5 for minus y and minus z.
struct IOCase {
  const char* name;
  uint32_t kind;
  float scale;
  int axes[3];
  POINT3D expect;
};

class CtxtServIOTest : public CtxtServTest, public ::testing::WithParamInterface<IOCase> {};

TEST_P(CtxtServIOTest, TransformsThePointOfTheRunningTool) {
  // Static so that the body below can use it without capturing it.
  static IOCase c;
  c = GetParam();
  ASSERT_TRUE(extAddIOTool("iotool", fakeCallback(4), c.kind, nullptr, 0, ".t", 0, 0, nullptr));
  IOToolDescriptor* io = extSetIOToolConfig("iotool", 1, c.axes[0], c.axes[1], c.axes[2], 1, 1);
  ASSERT_NE(io, nullptr);
  io->ioScale = c.scale;  // 0 too: an unset record of the settings file
  inTool([] {
    ToolDescriptor* own = gTargetContext->descriptor;
    // The running tool is the plain probe. It borrows the descriptor of the import or export tool
    // for the call, because the transform takes kind, scale and axes from the running tool.
    gTargetContext->descriptor = &extFindIOToolByName("iotool")->tool;
    POINT3D p = {1, 2, 3};
    ctxtTransformIO(&p);
    EXPECT_FLOAT_EQ(p.x, c.expect.x);
    EXPECT_FLOAT_EQ(p.y, c.expect.y);
    EXPECT_FLOAT_EQ(p.z, c.expect.z);
    // The probe gets its own descriptor back before it returns, so that it ends as the tool it was
    // started as.
    gTargetContext->descriptor = own;
  });
}

// Import multiplies by the scale and ignores the axes: (1, 2, 3) becomes (2, 4, 6), where mapping
// by 2, 0, 4 would have given (4, 2, 6). Export maps and then divides: codes 3, 0, 5 pick -2, 1,
// -3, and scale 2 makes them -1, 0.5, -1.5. A scale of 0 acts as 1 both ways, so export doesn't
// divide by zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, CtxtServIOTest,
    ::testing::Values(IOCase{"ImportScalesButKeepsAxes", EXT_KIND_IMPORT, 2, {2, 0, 4}, {2, 4, 6}},
                      IOCase{"ExportMapsAxesAndDivides", EXT_KIND_EXPORT, 2, {3, 0, 5}, {-1, 0.5f, -1.5f}},
                      IOCase{"ExportWithScaleZeroKeepsSize", EXT_KIND_EXPORT, 0, {0, 2, 4}, {1, 2, 3}},
                      IOCase{"ImportWithScaleZeroKeepsSize", EXT_KIND_IMPORT, 0, {0, 2, 4}, {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CtxtServTest, TransformLeavesOtherToolsAlone) {
  POINT3D p = {1, 2, 3};
  ctxtTransformIO(&p);  // the root tool runs: not an import or export tool
  EXPECT_FLOAT_EQ(p.x, 1);
  EXPECT_FLOAT_EQ(p.z, 3);
  // 9 is no axis code, and the result is then 0 instead of a coordinate.
  EXPECT_FLOAT_EQ(ctxtAxisValue(9, &p, 1), 0);
  EXPECT_FLOAT_EQ(ctxtAxisValue(1, &p, 0), 0);
  EXPECT_EQ(ctxtMapAxis(2, 5), 2);
  FourCC creator = 0, code = 0;
  ctxtGetInfos(&creator, &code);
  EXPECT_EQ(creator, gkFourCC("ORLN"));
  EXPECT_EQ(code, gkFourCC("orvw"));
}

// ---- Drawing services ----------------------------------------------------------

TEST_F(CtxtServTest, CursorIsDrawnOnceAndErasedByTheSameDrawing) {
  recordDrawing();
  gTopContext->cursor = pic(50);
  window->mouseX = 7;
  window->mouseY = 9;
  ctxtShowCursor();
  ctxtShowCursor();  // shown already: nothing more
  ctxtHideCursor();
  ctxtHideCursor();
  // Four calls leave two entries, one drawing and one erasure. They are equal because erasing
  // repeats the drawing at the same place.
  EXPECT_EQ(gDrawn, (std::vector<std::string>{"cursor:50@7,9", "cursor:50@7,9"}));

  struct Case { int mode; const char* drawn; } cases[] = {
      {CTXT_CURSOR_WIDGET, "cursor:7@7,9"}, {CTXT_CURSOR_DRAG, "cursor:6@7,9"}};
  // In these modes the picture comes from the cursor table, entry 7 or 6, and the tool's own
  // pic(50) isn't used.
  for (const Case& c : cases) {
    gDrawn.clear();
    ctxtSetCursorMode(c.mode);
    ctxtShowCursor();
    EXPECT_EQ(window->cursorPicture, pic(c.mode == CTXT_CURSOR_WIDGET ? 7 : 6));
    ctxtHideCursor();
    EXPECT_EQ(gDrawn, (std::vector<std::string>{c.drawn, c.drawn}));
  }
  ctxtSetCursorMode(CTXT_CURSOR_TOOL);

  gDrawn.clear();
  ctxtCursorWord |= CTXT_CURSOR_SYSTEM;
  ctxtShowCursor();
  EXPECT_TRUE(gDrawn.empty()) << "the mouse is outside the view";
  // A refused show must leave the hidden bit set. Otherwise the next hide would try to erase a
  // cursor that isn't on the view, and would draw one instead.
  EXPECT_TRUE(ctxtCursorWord & CTXT_CURSOR_HIDDEN);
  ctxtCursorWord &= ~uint32_t(CTXT_CURSOR_SYSTEM);
  window->inPaint = 1;
  ctxtShowCursor();
  EXPECT_TRUE(gDrawn.empty()) << "the view is painting";
  window->inPaint = 0;
}

TEST_F(CtxtServTest, TheSystemCursorTakesThePlaceOfTheProgramsCursor) {
  recordDrawing();
  gTopContext->cursor = pic(50);
  window->mouseX = 7;
  window->mouseY = 9;
  ctxtShowCursor();
  // Drops the entry of the first show, so that what follows holds just the erasure.
  gDrawn.clear();

  ctxtSetSystemCursor(true);  // the mouse leaves the view: erased, then the bit
  EXPECT_EQ(gDrawn, (std::vector<std::string>{"cursor:50@7,9"}));
  EXPECT_EQ(ctxtCursorWord & (CTXT_CURSOR_SYSTEM | CTXT_CURSOR_HIDDEN),
            uint32_t(CTXT_CURSOR_SYSTEM | CTXT_CURSOR_HIDDEN));
  ctxtShowCursor();
  EXPECT_EQ(gDrawn.size(), 1u) << "nothing is drawn while the system cursor is shown";

  gDrawn.clear();
  ctxtSetSystemCursor(false);  // back over the view: the bit goes, the cursor comes back
  EXPECT_EQ(gDrawn, (std::vector<std::string>{"cursor:50@7,9"}));
  EXPECT_EQ(ctxtCursorWord & (CTXT_CURSOR_SYSTEM | CTXT_CURSOR_HIDDEN), 0u);
  // The low byte holds the mode and the flags lie above it, so switching the system cursor must
  // not disturb it.
  EXPECT_EQ(ctxtCursorWord & 0xFF, uint32_t(CTXT_CURSOR_TOOL)) << "the mode is kept";
}

// A tool with a cursor of its own starts and ends at once, called (the
// caller gets 'RTRN') or launched (nobody is told, as for a script's
// command). Either way, once it has ended and before any other message, the
// view shows the caller's cursor again and nothing of the ended tool's.
TEST_F(CtxtServTest, TheCallersCursorComesBackWhenATopToolEnds) {
  recordDrawing();
  addTool(5, "probe");
  tool(5).on[EVM_OPEN] = [](void**, intptr_t) {
    // Gives the tool a cursor that differs from the caller's pic(50), so that the log tells whose
    // picture was drawn.
    gTargetContext->cursor = pic(51);
    protoReturn();
    return 0;
  };
  gTopContext->cursor = pic(50);
  window->mouseX = 7;
  window->mouseY = 9;
  struct Case { const char* how; void (*start)(const char*); } cases[] = {
      {"called", protoSend}, {"launched", protoLaunch}};
  for (const Case& c : cases) {
    ctxtShowCursor();
    gDrawn.clear();
    c.start("probe");
    bool started = false;
    // Dispatches one event at a time and stops as soon as the tool has come and gone, two contexts
    // and then one. Draining the queue instead would let later messages put the cursor right and
    // hide a late restore. The guard ends the loop if the tool never starts or never ends.
    for (int guard = 0; guard < 100 && !(started && window->contextCount == 1); guard++) {
      evtDispatch();
      started = started || window->contextCount == 2;
    }
    ASSERT_TRUE(started) << c.how;
    ASSERT_EQ(window->contextCount, 1) << c.how;
    EXPECT_EQ(window->cursorPicture, pic(50)) << c.how;
    EXPECT_FALSE(ctxtCursorWord & CTXT_CURSOR_HIDDEN) << c.how;
    // Each drawing toggles the picture on the view: the caller's was on it
    // at the start and is again, the tool's has gone.
    const auto drawn = [&](const char* what) { return std::count(gDrawn.begin(), gDrawn.end(), what); };
    // The log was cleared with pic(50) on the view, so an even count means it is still there: one
    // erasure and one redrawing make 2.
    EXPECT_EQ(drawn("cursor:50@7,9") % 2, 0) << c.how << ": the caller's cursor is not on the view";
    // pic(51) starts off the view, so here an even count, 0 included, means it is gone.
    EXPECT_EQ(drawn("cursor:51@7,9") % 2, 0) << c.how << ": the ended tool's cursor is on it";
    drain();
    // Back to hidden, so that the show at the start of the next case draws the cursor again.
    ctxtHideCursor();
  }
}

TEST_F(CtxtServTest, DraggedPictureFollowsTheCursorCentred) {
  recordDrawing();
  fakeDragdrop().dragPicture = [] { return pic(60); };
  ctxtSetCursorMode(CTXT_CURSOR_DRAG);
  window->mouseX = 20;
  window->mouseY = 30;
  ctxtShowCursor();
  ctxtSetCursorMode(CTXT_CURSOR_TOOL);
  // The cursor's corner is at the mouse, but the dragged picture has its centre there: 20 - 5 is
  // 15 and 30 - 3 is 27. Setting the mode back added no entry, so a change of mode doesn't draw by
  // itself.
  EXPECT_EQ(gDrawn, (std::vector<std::string>{"cursor:6@20,30", "bmap:60@15,27/6"}));
}

TEST_F(CtxtServTest, MarkerIsDrawnAndErasedOnceAtTheShapesPoint) {
  recordDrawing();
  GEN3D* s = shapes[1];
  s->refPoint = POINT3D{0, 0, 0};
  PROJ3D p;
  Project_POINT3D(s->refPoint, &p);
  // A point out of sight would give an empty log, so the comparison below means something only if
  // this holds.
  ASSERT_TRUE(Is_point_visible(s->refPoint));
  // The marker is drawn as a cursor picture, entry 14 of the table, at the projected point.
  const std::string expected = at("cursor", 14, p.x, p.y);
  window->markerShown = 0;
  ctxtDrawShapeMark(s);
  ctxtDrawShapeMark(shapes[2]);  // shown already
  // The second call was ignored as a whole: the stored point is still that of the first shape, so
  // the erasure hits the place that was drawn.
  EXPECT_EQ(window->markerPoint.x, 0);
  ctxtEraseShapeMark();
  ctxtEraseShapeMark();
  EXPECT_EQ(gDrawn, (std::vector<std::string>{expected, expected}));
  ctxtDrawShapeMark(nullptr);
  EXPECT_EQ(window->markerShown, 0);

  gDrawn.clear();
  s->refPoint = POINT3D{0, 0, 1e9f};
  ctxtDrawShapeMark(s);
  EXPECT_EQ(window->markerShown, 1) << "remembered, though out of sight";
  // Nothing was drawn for this point, so erasing must draw nothing either; a drawing here would
  // leave a marker behind.
  ctxtEraseShapeMark();
  EXPECT_TRUE(gDrawn.empty());
}

TEST_F(CtxtServTest, CornerIconComesFromTheRightContext) {
  recordDrawing();
  gTopContext->icon = pic(1);
  ctxtDrawIcon();
  EXPECT_EQ(gDrawn.back(), "bmap:1@0,0/6") << "the base alone";
  ctxtSetIconIndex(2);
  EXPECT_EQ(gTopContext->icon, pic(102));
  // Setting another icon first repeats the old one, which erases it, and then draws the new one.
  // The first entry comes from the plain ctxtDrawIcon above.
  EXPECT_EQ(gDrawn, (std::vector<std::string>{"bmap:1@0,0/6", "bmap:1@0,0/6", "bmap:102@0,0/6"}));
  ctxtSetIconIndex(-1);
  // Index -1 has no picture, so the context is left without an icon.
  EXPECT_EQ(gTopContext->icon, nullptr);
  ctxtSetIconIndex(1);
  ctxtSetIcon(pic(1));
  EXPECT_EQ(gTopContext->icon, pic(1));

  // The base, a called tool with an icon, a tool it called, then a launched
  // one on top.
  static std::vector<std::string> icons;
  icons.clear();
  auto drawnIcon = [] {
    gDrawn.clear();
    ctxtDrawIcon();
    icons.push_back(gDrawn.empty() ? "none" : gDrawn.back());
  };
  // The handlers below capture nothing, so they reach the local lambda through this static
  // pointer.
  static void (*sDrawn)(void) = drawnIcon;
  addTool(1, "sub");
  addTool(2, "launched");
  addTool(3, "plain");
  tool(1).on[EVM_OPEN] = [](void**, intptr_t) {
    gTargetContext->icon = pic(11);
    protoSend("plain");
    return 0;
  };
  tool(3).on[EVM_OPEN] = [](void**, intptr_t) {
    gTargetContext->icon = pic(33);
    // The running tool has pic(33), yet pic(11) is drawn: the icon of the first called tool stands
    // for the whole chain of calls above it.
    sDrawn();
    protoLaunch("launched");
    return 0;
  };
  tool(2).on[EVM_OPEN] = [](void**, intptr_t) {
    // The launched tool has no icon yet, so pic(11) is still drawn. Once it sets pic(22), its own
    // comes first.
    sDrawn();
    gTargetContext->icon = pic(22);
    sDrawn();
    gTargetContext->icon = nullptr;
    return 0;
  };
  send("sub");
  // None of the three tools returns, so the base, sub, plain and launched are all still there.
  ASSERT_EQ(window->contextCount, 4);
  EXPECT_EQ(icons, (std::vector<std::string>{"bmap:11@0,0/6", "bmap:11@0,0/6", "bmap:22@0,0/6"}))
      << "the first sub-context's before the top's; a launched tool's own first";
  evtPost(EVT_CTXT, gkFourCC("SCXT"), 0, 0);
  drain();
}

// Highlighting: which members are drawn, in which colour, and the marks left.
struct HighlightCase {
  const char* name;
  uint32_t kind;
  bool nurbs;
  bool highlighted;
};

class CtxtServHighlightTest : public CtxtServTest,
                              public ::testing::WithParamInterface<HighlightCase> {};

TEST_P(CtxtServHighlightTest, OnlyShapesWithSomethingToShowAreMarked) {
  const HighlightCase c = GetParam();
  recordDrawing();
  garbyEnterSafe();
  GEN3D* s = Init_GEN3D(c.kind | GK_ST_SHOWN, nullptr);
  garbyGoOutSafe();
  std::strcpy(s->name, "s");
  s->colourIndex = 40;
  // Lends its address as a curve or patch. Highlighting checks that there is one, and the faked
  // drawShape doesn't look inside.
  static char fakeNurbs;
  if (c.nurbs) {
    if (c.kind & GK_KIND_CURVE) s->curve = reinterpret_cast<NURBS*>(&fakeNurbs);
    else s->patch = reinterpret_cast<Patch_NURBS*>(&fakeNurbs);
  }
  ctxtHighlight(s);
  EXPECT_EQ((s->status & GK_ST_HIGHLIGHT) != 0, c.highlighted);
  if (c.highlighted) {
    // The shape is drawn twice, in mode 2 and then in mode 1. It stands alone, so both drawings
    // use its own colour, 40.
    EXPECT_EQ(gDrawn, (std::vector<std::string>{"color:0", "shape:s/2/40", "shape:s/1/40"}));
  } else {
    EXPECT_TRUE(gDrawn.empty());
  }
  // The pointers lead to a static byte, so they are cleared before the shape is freed; otherwise
  // it could be freed as real geometry.
  s->curve = nullptr;
  s->patch = nullptr;
  Free_GEN3D(s);
}

// Curves and facets need a curve or patch to be marked. The light and the camera are marked
// without one, and a group or a wire by itself is not.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CtxtServHighlightTest,
    ::testing::Values(HighlightCase{"NurbsCurve", GK_KIND_CURVE, true, true},
                      HighlightCase{"PlainCurve", GK_KIND_CURVE, false, false},
                      HighlightCase{"NurbsPatch", GK_KIND_FACETS, true, true},
                      HighlightCase{"PlainFacets", GK_KIND_FACETS, false, false},
                      HighlightCase{"Light", GK_KIND_LIGHT, false, true},
                      HighlightCase{"Camera", GK_KIND_CAMERA, false, true},
                      HighlightCase{"Group", GK_KIND_GROUP, false, false},
                      HighlightCase{"Wire", GK_KIND_WIRE, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CtxtServTest, GroupMembersTakeTheGivenColourAndLoseItAtTheEnd) {
  recordDrawing();
  garbyEnterSafe();
  GEN3D* group = Init_GEN3D(GK_KIND_GROUP | GK_ST_SHOWN, nullptr);
  GEN3D* light = Init_GEN3D(GK_KIND_LIGHT | GK_ST_SHOWN, nullptr);
  GEN3D* facets = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
  // The group joins the window's shapes so that ctxtHighlight(nullptr), which is given no shape,
  // can find the marked light through it.
  window->shapes = arrayAddEntry(window->shapes, group);
  garbyGoOutSafe();
  std::strcpy(light->name, "light");
  std::strcpy(facets->name, "facets");
  group->firstMember = light;
  light->nextSibling = facets;
  group->colourIndex = 30;
  light->colourIndex = 31;

  ctxtHighlight(light);
  ctxtHighlight(light);  // marked already: nothing more
  EXPECT_EQ(gDrawn, (std::vector<std::string>{"color:0", "shape:light/2/31", "shape:light/1/31"}));
  EXPECT_EQ(light->colourIndex, 31) << "its own colour comes back after the drawing";
  gDrawn.clear();
  // Takes the mark off by hand, without drawing. With the mark still set, highlighting the group
  // would skip the light.
  light->status &= ~uint32_t(GK_ST_HIGHLIGHT);
  // The light's first drawing keeps its own colour, 31, and the second takes the group's, 30.
  ctxtHighlight(group);
  EXPECT_EQ(gDrawn, (std::vector<std::string>{"color:0", "shape:light/2/31", "shape:light/1/30"}))
      << "the facets have no patch; the group head has nothing to show";

  gDrawn.clear();
  // Null means that no shape is to stay highlighted: marked shapes are drawn again and lose the
  // mark.
  ctxtHighlight(nullptr);
  EXPECT_FALSE(light->status & GK_ST_HIGHLIGHT);
  EXPECT_EQ(gDrawn, (std::vector<std::string>{"color:0", "shape:light/2/31", "shape:light/1/30"}))
      << "drawn again in the group's colour";
  gDrawn.clear();
  ctxtUnhighlight(group);
  // No member is marked any more, so there is nothing to erase.
  EXPECT_TRUE(gDrawn.empty());

  // The group leaves the window's list before it is freed, so the list doesn't keep a dangling
  // pointer.
  window->shapes = arraySubEntry(window->shapes, group);
  Free_GEN3D(group);
}

}  // namespace
