// The context manager: calls and returns through the protocol, launches,
// switches, the commit of a tool's scene work into one undo step, aborts at
// every depth, interruptions after nested deliveries, and the stand-in root
// tool's undo and redo.
#include <algorithm>
#include <cstring>
#include <set>

#include "core/ctxtserv.h"
#include "core/evtmessages.h"
#include "support/fakes/dialogs.h"
#include "support/fakes/script.h"
#include "tests/core/ctxt_fixture.h"

namespace {

// Orders the views by record address, so two scenes compare equal when they hold the same shapes
// in the same state, whatever their positions in the window's array. Tests that compare sceneView
// unsorted also pin the scene order.
std::vector<ShapeView> sorted(std::vector<ShapeView> v) {
  std::sort(v.begin(), v.end(), [](const ShapeView& a, const ShapeView& b) { return a.record < b.record; });
  return v;
}

// A multiset, so a record listed twice in shapeRecords makes a difference while the order does
// not.
std::multiset<GEN3D*> records(const WindowRec* w) {
  return std::multiset<GEN3D*>(w->shapeRecords, w->shapeRecords + arraySize(w->shapeRecords));
}

// For arguments that carry a message. The 'RTRN' after a failed call brings null instead, so an
// action that may see one has to test the argument first.
const char* textOf(intptr_t argument) {
  return protoGetResult(reinterpret_cast<const ToolMessage*>(argument));
}

// A ready action for any message code. protoReturn only queues the return, so the tool is still on
// the stack when this returns; 0 reports success, where 2 would abort the tool.
int returnNow(void**, intptr_t) {
  protoReturn();
  return 0;
}

// Takes an editable copy of a scene shape in its place, moved by dx.
GEN3D* replaceByCopy(GEN3D* shape, float dx) {
  GEN3D* copy = Copy_GEN3D(shape);
  // Only the copy is moved. The original keeps its points, so an abort or an undo can put the same
  // record back and sceneView compares equal.
  for (int i = 0; i < copy->rep.nPoints; i++) copy->rep.points[i].x += dx;
  CheckOut_GEN3D(shape);
  CheckIn_GEN3D(copy);
  return copy;
}

}  // namespace

// The root tool has no fake slot, so what it receives is missing from the log; that is why outer's
// own answer, the flag "done", does not show up there.
TEST_F(CtxtTest, NestedCallsCarryOptionsAndAnswers) {
  addTool(0, "outer");
  addTool(1, "inner");
  int32_t got = 0;
  tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
    int32_t n = 7;
    // The option is collected first and goes out with the next protoSend, so it must be appended
    // before the call is sent. The same holds for protoAppendResult and protoReturn.
    protoAppendCmd("count", PROTO_INT, &n);
    protoSend("inner");
    return 0;
  };
  tool(1).on[EVM_OPEN] = [this](void**, intptr_t arg) {
    int32_t n = 0;
    EXPECT_TRUE(protoMatch(textOf(arg), "count", PROTO_INT, &n));
    // The answer depends on the option that arrived: 7 % 3 = 1 picks shapes[1], whose handle the
    // test expects back. A lost option would leave n at 0 and pick shapes[0].
    protoAppendResult("shape", PROTO_HANDLE, protoHandleValue(shapes[n % 3]->handle));
    protoReturn();
    return 0;
  };
  // Capturing the local by reference works because send() drains the queue, and with it this
  // 'RTRN', before the test goes on.
  tool(0).on[EVM_RTRN] = [&](void**, intptr_t arg) {
    EXPECT_TRUE(protoMatch(textOf(arg), "shape", PROTO_HANDLE, &got));
    protoAppendResult("done", PROTO_FLAG, nullptr);
    protoReturn();
    return 0;
  };
  send("outer");
  std::string h = "@" + std::to_string(shapes[1]->handle);
  EXPECT_EQ(log(),
            "outer:OPEN[outer ] outer:CALL[inner  -count 7] inner:OPEN[inner  -count 7] "
            "inner:EXIT outer:RTRN[ -shape " + h + "] outer:EXIT");
  EXPECT_EQ(got, shapes[1]->handle);
  EXPECT_EQ(window->contextCount, 1);
  EXPECT_TRUE(undoIsEmpty(window->undo)) << "a tool that changed nothing records nothing";
}

// A launch sends its caller neither 'CALL' nor 'RTRN', whether or not the tool exists. A send to a
// missing tool gives both, the 'RTRN' with a null message. The alert box appears for the missing
// tool in either case.
TEST_F(CtxtTest, LaunchesAndFailedCallsTellTheCallerOnlyWhatTheyShould) {
  // A made-up address that serves as an identity: the fakes compare it and count matches, and
  // nothing here reads through it.
  static NdlgDialog* const kDialog = reinterpret_cast<NdlgDialog*>(0x5a5a);
  static int hidden, shownAgain, disposed;
  fakeDialogs().ndlgHideDialog = [](NdlgDialog* d) { hidden += d == kDialog; };
  fakeDialogs().ndlgShowDialog = [](NdlgDialog* d) { shownAgain += d == kDialog; };
  fakeDialogs().ndlgDisposeDialog = [](NdlgDialog* d) { disposed += d == kDialog; };
  addTool(0, "caller");
  addTool(1, "helper");
  tool(1).on[EVM_OPEN] = returnNow;
  tool(0).on[EVM_RTRN] = returnNow;
  tool(0).on[EVM_MESG] = returnNow;
  static const struct Case {
    void (*post)(const char* name);
    const char* callee;
    const char* log;
    bool alert;
  } cases[] = {
      {protoLaunch, "helper",
       "caller:OPEN[caller ] helper:OPEN[helper ] helper:EXIT caller:MESG[leave] caller:EXIT", false},
      {protoLaunch, "nosuch", "caller:OPEN[caller ] caller:MESG[leave] caller:EXIT", true},
      {protoSend, "nosuch", "caller:OPEN[caller ] caller:CALL[nosuch ] caller:RTRN[null] caller:EXIT", true},
  };
  for (const Case& c : cases) {
    // The 'OPEN' action captures nothing, so it finds its row through this static, which must be
    // set before send() runs the tool.
    static const Case* current;
    current = &c;
    SCOPED_TRACE(c.log);
    tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
      gTargetContext->dialogs = arrayAddEntry(gTargetContext->dialogs, kDialog);
      current->post(current->callee);
      return 0;
    };
    hidden = shownAgain = disposed = 0;
    gToolLog.clear();
    fakeShell().log.clear();
    send("caller");
    // After a launch the stack still holds the base and the caller, so a word is needed to end the
    // caller. In the protoSend row the null 'RTRN' has already ended it, and the word would go to
    // the root tool.
    if (window->contextCount == 2) say("leave");  // a launch leaves the caller running
    EXPECT_EQ(log(), c.log);
    EXPECT_EQ(window->contextCount, 1);
    // The number of suspensions is left open; what counts is that there was one and that each hide
    // has its show.
    EXPECT_GE(hidden, 1);
    EXPECT_EQ(hidden, shownAgain) << "every suspension of the caller is resumed";
    EXPECT_EQ(disposed, 1) << "the caller's dialog goes with it";
    auto b = boxes();
    if (c.alert) {
      ASSERT_EQ(b.size(), 1u);
      EXPECT_NE(b[0].find("Cannot find this tool."), std::string::npos) << b[0];
    } else {
      EXPECT_TRUE(b.empty());
    }
  }
}

// The tool makes one change of each kind: a shape added, one taken out and one hidden. The count
// therefore stays at 3 + 1 - 1 = 3, and the test needs the scene views to see the difference.
TEST_F(CtxtTest, OutermostToolBecomesOneUndoStepThatTheRootUndoesAndRedoes) {
  addTool(0, "edit");
  static GEN3D* made;
  static GEN3D** fixture;
  // The captureless actions reach the fixture's shapes through this static. Statics outlive a test
  // run, so they are set again at the start.
  fixture = shapes;
  made = nullptr;
  tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
    made = makeTriangle(50);
    CheckIn_GEN3D(made);
    CheckOut_GEN3D(fixture[0]);
    dataHideGEN3D(fixture[1]);
    protoReturn();
    return 0;
  };
  auto before = sorted(sceneView(window.get()));
  send("edit");
  auto after = sorted(sceneView(window.get()));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(garbyPoolOf(made), nullptr) << "a committed shape outlives the tool's pool";
  EXPECT_EQ(window->shapeCount, 3);
  EXPECT_FALSE(shapes[1]->status & GK_ST_SHOWN);
  EXPECT_EQ(window->undo->count, 1);

  // The second round shows that a redone step can be undone again. Because ShapeView compares
  // record pointers, undo and redo must bring back the very same records, not equal copies.
  for (int round = 0; round < 2; round++) {
    say("cancel");
    EXPECT_EQ(sorted(sceneView(window.get())), before) << "round " << round;
    EXPECT_EQ(window->shapeCount, 3);
    say("redo");
    EXPECT_EQ(sorted(sceneView(window.get())), after) << "round " << round;
  }
  EXPECT_EQ(window->undo->count, 1) << "undo and redo only move in the history";
}

// Follows one shape through two contexts: inner makes it and records a change, outer inherits both
// and then removes the shape. What is left for the history is the removal of shapes[0] alone.
TEST_F(CtxtTest, NestedToolHandsItsWorkAndItsChangeToItsCaller) {
  addTool(0, "outer");
  addTool(1, "inner");
  static GEN3D* made;
  static GEN3D** fixture;
  static int released;
  static int32_t madeHandle;
  fixture = shapes;
  released = 0;
  tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
    protoSend("inner");
    return 0;
  };
  tool(1).on[EVM_OPEN] = [](void**, intptr_t) {
    made = makeTriangle(60);
    // Kept because the record itself is freed before the checks below; looking up the handle tells
    // that without touching freed memory.
    madeHandle = made->handle;
    CheckIn_GEN3D(made);
    CheckOut_GEN3D(fixture[0]);
    // Lists one shape added and one removed, just as inner did it. There are no redo or undo
    // callbacks, only a release that counts its calls.
    ctxtRecordChange(arrayAddEntry(static_cast<GEN3D**>(nullptr), made),
                     arrayAddEntry(static_cast<GEN3D**>(nullptr), fixture[0]), nullptr, nullptr,
                     [](void*) { released++; }, nullptr);
    protoReturn();
    return 0;
  };
  tool(0).on[EVM_RTRN] = [](void**, intptr_t) {
    ToolContext* self = gTargetContext;
    EXPECT_TRUE(arrayIsInArray(gWindow->shapes, made));
    EXPECT_EQ(garbyPoolOf(made), self->pool) << "the caller's pool now holds the new shape";
    EXPECT_NE(self->change, nullptr) << "the caller took the change it had none of";
    EXPECT_TRUE(arrayIsInArray(self->subAdded, made));
    // This makes the inherited change untrue, since it lists the shape as added. It is therefore
    // released at the commit instead of being kept with the step.
    CheckOut_GEN3D(made);  // made inside this tool and removed again
    protoReturn();
    return 0;
  };
  send("outer");
  EXPECT_EQ(released, 1) << "the change no longer says what the tool did";
  EXPECT_EQ(gkShapeOfHandle(madeHandle), nullptr) << "a shape made and removed inside is freed";
  // 3 shapes, plus the new one, minus shapes[0], minus the new one again gives 2. The single undo
  // brings shapes[0] back, hence 3 below.
  EXPECT_EQ(window->shapeCount, 2);
  ASSERT_EQ(window->undo->count, 1);
  say("cancel");
  EXPECT_EQ(window->shapeCount, 3);
  EXPECT_TRUE(arrayIsInArray(window->shapes, shapes[0]));
}

// When the recorded change matches the tool's work, one shape in for one out, it stays with the
// undo step. The copy then takes over the identity of the old shape, so a lookup by the old id
// finds the copy.
TEST_F(CtxtTest, KeptOneForOneChangeGivesTheNewShapeTheOldId) {
  addTool(0, "recolour");
  static GEN3D* copy;
  static GEN3D** fixture;
  static int redone, undone, released;
  fixture = shapes;
  redone = undone = released = 0;
  // Read before the tool runs: the commit frees the old shape, and shapes[0] must not be followed
  // after that.
  int32_t oldId = shapes[0]->id;
  uint32_t oldKey = shapes[0]->keyWord;
  int32_t oldHandle = shapes[0]->handle;
  tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
    copy = replaceByCopy(fixture[0], 5);
    copy->keyWord = 0;  // the change must hand the old key word over too
    ctxtRecordChange(arrayAddEntry(static_cast<GEN3D**>(nullptr), copy),
                     arrayAddEntry(static_cast<GEN3D**>(nullptr), fixture[0]),
                     [](intptr_t, void*) { redone++; }, [](intptr_t, void*) { undone++; },
                     [](void*) { released++; }, nullptr);
    protoReturn();
    return 0;
  };
  send("recolour");
  EXPECT_EQ(copy->id, oldId);
  EXPECT_EQ(copy->keyWord, oldKey);
  EXPECT_EQ(gkShapeOfHandle(oldHandle), nullptr) << "the old shape is freed";
  EXPECT_EQ(Find_GEN3DById(oldId), copy);
  ASSERT_EQ(window->undo->count, 1);
  // The step keeps the change through undo and redo, each calling its own callback once. The
  // release has to wait until the step itself is dropped, here by undoClear.
  say("cancel");
  say("redo");
  EXPECT_EQ(undone, 1);
  EXPECT_EQ(redone, 1);
  EXPECT_EQ(released, 0);
  undoClear(window->undo);
  EXPECT_EQ(released, 1) << "the change is released once, with its step";
}

// An abort at any depth, by an error result or an interruption, leaves the
// scene as the first sub-tool found it.
struct AbortCase {
  // How many tools are on top of the base when the failure comes: 1 means level0 fails, 3 means
  // level2 fails below two waiting callers.
  int depth;
  // True interrupts the tool with garbyTryToRaise; false lets its callback return 2.
  bool raise;
};

// GoogleTest finds this by its name and uses it to describe the parameter in failure messages.
void PrintTo(const AbortCase& c, std::ostream* os) {
  *os << "depth " << c.depth << (c.raise ? ", raised" : ", result 2");
}

class CtxtAbortTest : public CtxtTest, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(CtxtAbortTest, LeavesTheSceneAsItWas) {
  static const char* const kNames[3] = {"level0", "level1", "level2"};
  static int depth;
  static bool raise;
  static GEN3D** fixture;
  depth = GetParam().depth;
  raise = GetParam().raise;
  fixture = shapes;
  for (int i = 0; i < 3; i++) addTool(i, kNames[i]);
  // Each level adds, hides, shows and replaces. The arrayIsInArray checks are needed because a
  // lower level may already have put a copy in a shape's place. Level 0 replaces shapes[0], for
  // instance, so at level 2, where (2 + 1) % 3 = 0 names that shape again, the hiding is skipped.
  static auto work = [](int level) {
    CheckIn_GEN3D(makeTriangle(float(100 + level)));
    GEN3D* other = fixture[(level + 1) % 3];
    if (arrayIsInArray(gWindow->shapes, other)) dataHideGEN3D(other);
    if (arrayIsInArray(gWindow->shapes, fixture[2])) dataShowGEN3D(fixture[2]);
    if (arrayIsInArray(gWindow->shapes, fixture[level])) replaceByCopy(fixture[level], 7);
    // Nobody frees this block by hand, so the block count at teardown matches only if the aborted
    // tool's pool is released.
    Alloc(100, 1);  // left for the pool to take
  };
  // A level either fails, when it is the chosen depth, or calls the next one; the last level has
  // no choice left. The raise does not come back, so the 0 after the comma only gives the
  // expression its int type.
  ToolAction levels[3] = {
      [](void**, intptr_t) { work(0); if (depth == 1) return raise ? (garbyTryToRaise("boom"), 0) : 2; protoSend(kNames[1]); return 0; },
      [](void**, intptr_t) { work(1); if (depth == 2) return raise ? (garbyTryToRaise("boom"), 0) : 2; protoSend(kNames[2]); return 0; },
      [](void**, intptr_t) { work(2); return raise ? (garbyTryToRaise("boom"), 0) : 2; },
  };
  for (int i = 0; i < 3; i++) tool(i).on[EVM_OPEN] = levels[i];
  // Hidden before the snapshot, so that the dataShowGEN3D in work is a real change which the abort
  // has to take back.
  dataHideGEN3D(shapes[2]);
  auto before = sceneView(window.get());
  auto recordsBefore = records(window.get());
  send(kNames[0]);
  EXPECT_EQ(window->contextCount, 1);
  EXPECT_EQ(log().find(":EXIT"), std::string::npos) << "no aborted tool receives 'EXIT': " << log();
  // Compared unsorted: the shapes must be back at their old positions as well.
  EXPECT_EQ(sceneView(window.get()), before);
  EXPECT_EQ(window->shapeCount, 3);
  EXPECT_EQ(records(window.get()), recordsBefore);
  EXPECT_TRUE(undoIsEmpty(window->undo));
  auto b = boxes();
  ASSERT_EQ(b.size(), 1u) << "the error hook shows the error through the alert tool";
  if (raise) EXPECT_NE(b[0].find("boom"), std::string::npos) << b[0];
}

INSTANTIATE_TEST_SUITE_P(EveryDepth, CtxtAbortTest,
                         ::testing::Values(AbortCase{1, false}, AbortCase{1, true}, AbortCase{2, false},
                                           AbortCase{2, true}, AbortCase{3, false}, AbortCase{3, true}),
                         [](const auto& info) {
                           // AbortCase{2, true} becomes "depth2_raised". GoogleTest needs the
                           // names to be unique and without spaces or punctuation.
                           return "depth" + std::to_string(info.param.depth) +
                                  (info.param.raise ? "_raised" : "_result2");
                         });

// The word "outer" makes the tool deliver "inner" to itself before the first callback has
// returned. The nested delivery must put back the target, the pool and the guard, or the later
// interruption would jump to a guard that is no longer active.
TEST_F(CtxtTest, InterruptionAfterANestedDeliveryLandsInItsOwnGuard) {
  addTool(0, "pump");
  static ToolContext* self;
  static GarbyPool* pool;
  static GarbyJump* guard;
  tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
    CheckIn_GEN3D(makeTriangle(70));
    return 0;
  };
  tool(0).on[EVM_MESG] = [](void**, intptr_t arg) {
    std::string word = reinterpret_cast<const char*>(arg);
    if (word == "inner") {
      EXPECT_NE(gGarbyJumping, guard) << "the nested delivery has its own guard";
      Alloc(10, 1);
      return 0;
    }
    self = gTargetContext;
    pool = gGarbage;
    guard = gGarbyJumping;
    // As the progress indicator pumps input while long work runs.
    char* inner = static_cast<char*>(AllocSafe(6, 1));
    // Six bytes are the five letters and the terminator. The block goes along with the event and
    // is not freed here.
    std::memcpy(inner, "inner", 6);
    EXPECT_EQ(evtSendInput(EVM_MESG, reinterpret_cast<intptr_t>(inner)), EVT_DONE);
    EXPECT_EQ(gTargetContext, self);
    EXPECT_EQ(gGarbage, pool);
    EXPECT_EQ(gGarbyJumping, guard);
    // Must land in the guard of the outer delivery, which aborts the tool. Reaching the next line
    // means that the interruption returned.
    garbyTryToRaise("late");
    ADD_FAILURE() << "the interruption came back";
    return 0;
  };
  auto before = sceneView(window.get());
  send("pump");
  // The triangle from 'OPEN' is in the scene while the tool still runs, 3 + 1 = 4. The abort then
  // has to remove work done in an earlier delivery, not just in the one that failed.
  EXPECT_EQ(window->shapeCount, 4);
  say("outer");
  EXPECT_EQ(log(), "pump:OPEN[pump ] pump:MESG[outer] pump:MESG[inner]");
  EXPECT_EQ(window->contextCount, 1);
  EXPECT_EQ(sceneView(window.get()), before);
  auto b = boxes();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_NE(b[0].find("late"), std::string::npos);
}

// A tool whose callback runs nested work, inside which the tool ends or
// stays: that work is a nested delivery to the tool itself (as the progress
// indicator pumps input), or a paint that steps the queue with no target (as
// the view does). After it, the tool is the target again only while it
// still runs in its place.
TEST_F(CtxtTest, ATargetThatEndsDuringNestedWorkIsNotTheTargetAfterIt) {
  // kReplaced is the subtle one: another tool's context then stands where this one did, so finding
  // some context in that place is not enough to make it the target again.
  enum Fate { kStays, kReturns, kReplaced };
  struct Case {
    const char* name;
    Fate fate;
    bool paint;
  } cases[] = {
      {"stays, nested delivery", kStays, false},
      {"stays, paint", kStays, true},
      {"returns, nested delivery", kReturns, false},
      {"returns, paint", kReturns, true},
      {"replaced in its place, nested delivery", kReplaced, false},
      {"replaced in its place, paint", kReplaced, true},
  };
  addTool(0, "outer");
  addTool(1, "other");
  static const Case* sCase;
  static ToolContext* sSelf;
  static ToolContext* sAfter;
  static bool sRestored;
  // What the nested work does to the tool, then the queue runs.
  static auto endOrStay = [] {
    if (sCase->fate == kReturns) protoReturn();
    if (sCase->fate == kReplaced) protoSwitch("other");
    // protoReturn and protoSwitch only queue their events. Sending this marker steps the queue, so
    // they have taken effect by the time evtSend returns.
    evtSend(EVT_SYST, gkFourCC("temp"), 0, 0);
  };
  // Runs twice in the nested rows: once for "outer" and, inside that, once for "inner", which does
  // the ending or staying.
  tool(0).on[EVM_MESG] = [](void**, intptr_t arg) {
    if (std::strcmp(reinterpret_cast<const char*>(arg), "inner") == 0) {
      endOrStay();
      return 0;
    }
    sSelf = gTargetContext;
    if (sCase->paint) {
      // The mark has to be taken while the tool is still the target, before the line below clears
      // it.
      CtxtTargetMark mark = ctxtMarkTarget();
      gTargetContext = nullptr;
      endOrStay();
      sRestored = ctxtRestoreTarget(mark);
    } else {
      char* inner = static_cast<char*>(AllocSafe(6, 1));
      std::memcpy(inner, "inner", 6);
      evtSendInput(EVM_MESG, reinterpret_cast<intptr_t>(inner));
    }
    // Read by a callback whose tool may have ended underneath it. From here on the old context is
    // used as a pointer to compare and is not followed.
    sAfter = gTargetContext;
    return 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sCase = &c;
    // Cleared for each row, so that no row can pass on the values of the one before.
    sSelf = sAfter = nullptr;
    sRestored = false;
    send("outer");
    ASSERT_EQ(window->contextCount, 2);
    say("outer");
    if (c.fate == kStays) {
      EXPECT_EQ(sAfter, sSelf);
      EXPECT_NE(sAfter, nullptr);
      if (c.paint) EXPECT_TRUE(sRestored);
    } else {
      EXPECT_EQ(sAfter, nullptr);
      if (c.paint) EXPECT_FALSE(sRestored);
    }
    EXPECT_EQ(gTargetContext, nullptr);
    evtPost(EVT_CTXT, gkFourCC("SCXT"), 0, 0);  // back to the base alone
    drain();
    ASSERT_EQ(window->contextCount, 1);
  }
}

// The fixture sets the history to five steps. Seven additions make 3 + 7 = 10 shapes, and five
// undos lead back to 5; the sixth "cancel" finds nothing left to undo and changes nothing.
TEST_F(CtxtTest, UndoAndRedoSequenceWithinTheHistoryDepth) {
  addTool(0, "add");
  tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
    CheckIn_GEN3D(makeTriangle(float(200 + gWindow->shapeCount)));
    protoReturn();
    return 0;
  };
  for (int i = 0; i < 7; i++) send("add");
  EXPECT_EQ(window->shapeCount, 10);
  EXPECT_EQ(window->undo->count, 5) << "the history keeps its depth";
  const struct {
    const char* word;
    int shapes;
  } steps[] = {{"cancel", 9}, {"cancel", 8}, {"cancel", 7}, {"cancel", 6}, {"cancel", 5},
               {"cancel", 5}, {"redo", 6},   {"redo", 7},   {"plus", 7}};
  for (const auto& s : steps) {
    say(s.word);
    EXPECT_EQ(window->shapeCount, s.shapes) << s.word;
    // shapeCount is kept apart from the array, so both are checked at every step.
    EXPECT_EQ(arraySize(window->shapes), s.shapes);
  }
  // Adds a step while three are still undone, 10 - 7 = 3. The first "cancel" takes the new
  // triangle out, 8 to 7. The second adds a shape, 7 to 8, because it reverses one of those undone
  // steps, which are now part of the history.
  send("add");
  EXPECT_EQ(window->shapeCount, 8);
  say("cancel");
  EXPECT_EQ(window->shapeCount, 7);
  say("cancel");
  EXPECT_EQ(window->shapeCount, 8) << "the undone steps came back as steps of their own";
}

// Each 'OPEN' calls the same tool again until the limit is met. The base takes one of the places,
// so CTXT_MAX_DEPTH - 1 calls open. The one beyond fails with a single alert, and the stack goes
// back to the base.
TEST_F(CtxtTest, StackDepthIsBounded) {
  addTool(0, "recurse");
  tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
    protoSend("recurse");
    return 0;
  };
  send("recurse");
  EXPECT_EQ(window->contextCount, 1);
  size_t opens = 0;
  // rfind with position 0 matches only at the start of the entry, so this counts the 'OPEN' lines.
  for (const auto& l : gToolLog) opens += l.rfind("recurse:OPEN", 0) == 0;
  EXPECT_EQ(opens, size_t(CTXT_MAX_DEPTH - 1));
  auto b = boxes();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_NE(b[0].find("Too many tools are running."), std::string::npos) << b[0];
}

TEST_F(CtxtTest, SwitchingToTheMainToolPushesNothing) {
  addTool(0, "main");
  addTool(1, "other");
  evtPost(EVT_CTXT, gkFourCC("ECXT"), 0, 0);
  drain();
  ASSERT_EQ(window->contextCount, 0);
  // A fake tool takes the root's part, so that the messages to the base appear in the log. The old
  // base had to be ended first.
  mainToolId = extFindToolId("main");
  evtPost(EVT_CTXT, gkFourCC("SCXT"), 0, 0);  // a new window's first switch
  drain();
  evtPost(EVT_CTXT, gkFourCC("SCXT"), mainToolId, 0);
  drain();
  EXPECT_EQ(window->contextCount, 1);
  evtPost(EVT_CTXT, gkFourCC("SCXT"), extFindToolId("other"), 0);
  drain();
  EXPECT_EQ(window->contextCount, 2);
  evtPost(EVT_CTXT, gkFourCC("SCXT"), mainToolId, 0);
  drain();
  EXPECT_EQ(window->contextCount, 1);
  // The first switch opens main. The second suspends and resumes it without a push, and the third
  // suspends it below other. The fourth removes other, without an 'EXIT' in the log, and resumes
  // main. Every message is null because switches carry no text.
  EXPECT_EQ(log(),
            "main:OPEN[null] main:CALL[null] main:RTRN[null] main:CALL[null] other:OPEN[null] "
            "main:RTRN[null]");
}

// Each answer names its wait and the tool that gave it (-1: none, an abort).
TEST_F(CtxtTest, ToolsStartedByScriptsAnswerTheirWait) {
  static std::vector<std::string> queued;
  queued.clear();
  fakeScript().scriptQueueReturn = [](const ToolMessage* m) {
    // The entry is the wait, the tool id and the result text. No separator is put before the text
    // because it begins with a blank itself, as in "11 <id> -n 5".
    queued.push_back(std::to_string(m->fromScript) + " " + std::to_string(m->toolId) + protoGetResult(m));
  };
  addTool(0, "answer");
  addTool(1, "fail");
  addTool(2, "waiter");
  tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
    int32_t n = 5;
    protoAppendResult("n", PROTO_INT, &n);
    protoReturn();
    return 0;
  };
  tool(1).on[EVM_OPEN] = [](void**, intptr_t) { return 2; };
  int32_t wait = 10;
  for (const char* name : {"answer", "fail", "nosuch"}) {
    // The waits are 11, 12 and 13: a tool that answers, one that fails and one that does not
    // exist. Each must yield exactly one entry, or a script would go on waiting.
    protoLaunchForScript(name, ++wait);
    drain();
  }
  const std::string answer = std::to_string(extFindToolId("answer"));
  EXPECT_EQ(queued, (std::vector<std::string>{"11 " + answer + " -n 5", "12 -1", "13 -1"}));
  EXPECT_EQ(window->contextCount, 1);

  // A launch flushed by an error, and one that finds no window, never run.
  queued.clear();
  protoLaunchForScript("answer", 21);
  tool(2).on[EVM_OPEN] = [](void**, intptr_t) { return 2; };
  protoLaunch("waiter");  // dispatched first, its error flushes the queue
  drain();
  EXPECT_EQ(queued, std::vector<std::string>{"21 -1"});
  queued.clear();
  protoLaunchForScript("answer", 22);
  // The launch finds no window when its event is dispatched. The window is put back right after
  // the loop, since teardown still has to end its contexts.
  gWindow = nullptr;
  while (evtFindEvent(any, nullptr)) evtDispatch();
  gWindow = window.get();
  EXPECT_EQ(queued, std::vector<std::string>{"22 -1"});
  // The search starts at the first mention of waiter, because the launch with wait 11 rightly
  // logged an 'OPEN' of answer before it.
  EXPECT_EQ(log().find("answer:OPEN", log().find("waiter")), std::string::npos);
}

// Releasing dialogs must not depend on the pool. The first run ends the tool by its own return,
// the second by the failure of the tool it calls.
TEST_F(CtxtTest, ToolsWithoutAPoolStillReleaseTheirDialogs) {
  static int disposed;
  disposed = 0;
  fakeDialogs().ndlgDisposeDialog = [](NdlgDialog*) { disposed++; };
  addTool(0, "poolless", EXT_KIND_NO_POOL);
  addTool(1, "failing");
  static bool fail;
  tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
    EXPECT_EQ(gTargetContext->pool, nullptr);
    gTargetContext->dialogs =
        arrayAddEntry(gTargetContext->dialogs, reinterpret_cast<NdlgDialog*>(0x77));
    if (fail) {
      protoSend("failing");
    } else {
      protoReturn();
    }
    return 0;
  };
  tool(1).on[EVM_OPEN] = [](void**, intptr_t) { return 2; };
  for (bool f : {false, true}) {
    fail = f;
    disposed = 0;
    send("poolless");
    EXPECT_EQ(disposed, 1) << (f ? "aborted" : "returned");
    EXPECT_EQ(window->contextCount, 1);
  }
}

// Queues a call, a return and a command word, each holding a message, and then fails. The error
// flushes all three before any is dispatched, so the flush has to free what they carry.
TEST_F(CtxtTest, FlushedToolEventsFreeTheirMessages) {
  addTool(0, "noisy");
  tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
    protoSend("noisy");
    protoReturn();
    ctxtPostMessage("never read");
    return 2;
  };
  send("noisy");
  EXPECT_EQ(window->contextCount, 1);
  // The fixture checks that no message block is left.
}

// The whole story through the protocol: a tool calls another and uses its
// answer to change the scene; the step is undone and redone; then a tool that
// is aborted leaves the scene as it was.
TEST_F(CtxtTest, ToolSessionThroughTheProtocol) {
  addTool(0, "builder");
  addTool(1, "picker");
  addTool(2, "breaker");
  tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
    // Index 2 picks shapes[2], which the fixture placed at x = 20; the new triangle therefore
    // starts at 20 + 1000 = 1020.
    static const int32_t nth = 2;
    protoAppendCmd("nth", PROTO_INT, &nth);
    protoSend("picker");
    return 0;
  };
  tool(1).on[EVM_OPEN] = [](void**, intptr_t arg) {
    int32_t n = -1;
    protoMatch(textOf(arg), "nth", PROTO_INT, &n);
    // The shape travels as its handle in the text, and gkShapeOfHandle turns it back into the
    // record on the caller's side.
    protoAppendResult("shape", PROTO_HANDLE, protoHandleValue(gWindow->shapes[n]->handle));
    protoReturn();
    return 0;
  };
  static GEN3D* built;
  tool(0).on[EVM_RTRN] = [](void**, intptr_t arg) {
    int32_t h = 0;
    EXPECT_TRUE(protoMatch(textOf(arg), "shape", PROTO_HANDLE, &h));
    GEN3D* picked = gkShapeOfHandle(h);
    built = makeTriangle(picked->rep.points[0].x + 1000);
    CheckIn_GEN3D(built);
    CheckOut_GEN3D(picked);
    protoReturn();
    return 0;
  };
  tool(2).on[EVM_OPEN] = [](void**, intptr_t) {
    replaceByCopy(gWindow->shapes[0], 3);
    dataHideGEN3D(gWindow->shapes[1]);
    CheckIn_GEN3D(makeTriangle(-5));
    garbyTryToRaise("stop");
    return 0;
  };
  auto start = sorted(sceneView(window.get()));
  send("builder");
  EXPECT_FALSE(arrayIsInArray(window->shapes, shapes[2]));
  EXPECT_TRUE(arrayIsInArray(window->shapes, built));
  EXPECT_EQ(built->rep.points[0].x, 1020.0f);
  auto edited = sorted(sceneView(window.get()));
  say("cancel");
  EXPECT_EQ(sorted(sceneView(window.get())), start);
  say("redo");
  EXPECT_EQ(sorted(sceneView(window.get())), edited);
  // Left unsorted, so the abort must restore the order too. The redone step stays the only one in
  // the history, as the aborted tool records nothing.
  auto beforeAbort = sceneView(window.get());
  send("breaker");
  EXPECT_EQ(sceneView(window.get()), beforeAbort);
  EXPECT_EQ(window->undo->count, 1);
}

// Both kinds of failure still work without the alert tool. The missing tool gives the caller a
// null 'RTRN', and the failing one aborts itself and its caller, so no second 'RTRN' is logged.
TEST_F(CtxtTest, WithoutTheAlertToolFailuresEndQuietly) {
  extFreeDescriptor(extFindToolByName("BREAK"));
  alertToolId = -1;
  addTool(0, "caller");
  addTool(1, "failing");
  tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
    protoSend("nosuch");
    return 0;
  };
  tool(0).on[EVM_RTRN] = [](void**, intptr_t arg) {
    // Null means that the call failed, which is what happens here, so the caller goes on to its
    // second call.
    if (arg) {
      protoReturn();
      return 0;
    }
    protoSend("failing");
    return 0;
  };
  tool(1).on[EVM_OPEN] = [](void**, intptr_t) { return 2; };
  send("caller");
  EXPECT_EQ(log(),
            "caller:OPEN[caller ] caller:CALL[nosuch ] caller:RTRN[null] caller:CALL[failing ] "
            "failing:OPEN[failing ]");
  EXPECT_EQ(window->contextCount, 1);
  EXPECT_TRUE(boxes().empty());
}

// The tool only records its wish in pendingCurrent or currentCleared. The window's current shape
// is settled after the callback, falling back to the first visible shape, or to the first of all
// when every one is hidden.
TEST_F(CtxtTest, CurrentShapeFollowsWhatTheToolRecorded) {
  addTool(0, "picker");
  static GEN3D** fixture;
  static int which;
  fixture = shapes;
  const struct {
    int which;
    int current;  // index into the fixture's shapes, -1 for none
  } cases[] = {
      {0, 2},  // made current during the call
      {1, 1},  // cleared, with the old current hidden: the first visible shape
      {2, 0},  // made current, but no longer in the scene: the first shape
  };
  for (const auto& c : cases) {
    which = c.which;
    window->currentShape = shapes[0];
    tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
      if (which == 0) gWindow->pendingCurrent = fixture[2];
      if (which == 1) {
        dataHideGEN3D(fixture[0]);
        gWindow->currentCleared = 1;
      }
      if (which == 2) {
        gWindow->pendingCurrent = makeTriangle(3);  // never checked in
        gWindow->currentShape = nullptr;
        dataHideGEN3D(fixture[0]);
        dataHideGEN3D(fixture[1]);
        dataHideGEN3D(fixture[2]);
      }
      return 0;
    };
    send("picker");
    EXPECT_EQ(window->currentShape, c.current < 0 ? nullptr : shapes[c.current]) << c.which;
    // Both wishes are used up once applied; left set, they would act again after the next message.
    EXPECT_EQ(window->pendingCurrent, nullptr);
    EXPECT_EQ(window->currentCleared, 0);
    // The tool never returns by itself, so it is still open here. The switch removes it before the
    // next row.
    evtPost(EVT_CTXT, gkFourCC("SCXT"), mainToolId, 0);
    drain();
  }
}
