// The scene shape registry: sequences of registry calls at top level and
// inside nested tools, each undone and redone through the root tool;
// conflicts, guarded and unguarded; what a check-in does to a shape; the
// array forms and their modes; import and export mapping; the clipboard.
#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>

#include "core/ctxtserv.h"
#include "core/datascene.h"
#include "core/evtmessages.h"
#include "geomkern/gk_clock.h"
#include "geomkern/gk_scene.h"
#include "support/fakes/colors.h"
#include "support/fakes/drawing.h"
#include "support/fakes/kernel.h"
#include "tests/core/ctxt_fixture.h"

namespace {

// Taking the vector by value leaves the caller's copy alone. Ordering by record address makes two
// views compare equal even when undo or redo puts a shape back at another place in the scene.
std::vector<ShapeView> sorted(std::vector<ShapeView> v) {
  std::sort(v.begin(), v.end(), [](const ShapeView& a, const ShapeView& b) { return a.record < b.record; });
  return v;
}

// A multiset, not a set, so that a record listed twice does not pass for one listed once.
std::multiset<GEN3D*> records(const WindowRec* w) {
  return std::multiset<GEN3D*>(w->shapeRecords, w->shapeRecords + arraySize(w->shapeRecords));
}

void shift(GEN3D* s, float dx) {
  for (int i = 0; i < s->rep.nPoints; i++) s->rep.points[i].x += dx;
  Update_Forme(s);
}

// arrayAddEntry may hand back a different pointer, so its result is stored on each turn. An empty
// list gives null; the caller frees anything else with arrayFreeArray.
GEN3D** listOf(std::initializer_list<GEN3D*> shapes) {
  GEN3D** a = nullptr;
  for (GEN3D* s : shapes) a = arrayAddEntry(a, s);
  return a;
}

// Looks in the current window, gWindow, and only compares pointers; the const_cast is there to fit
// the array call's parameter.
bool inScene(const GEN3D* s) { return arrayIsInArray(gWindow->shapes, const_cast<GEN3D*>(s)); }

// What the view was asked to do.
struct ViewCalls {
  int drawn = 0, erased = 0, assigned = 0, released = 0, cleaned = 0, smoothed = 0;
};
ViewCalls gView;

// The fixture's three shapes, for the tools' actions.
GEN3D** gFixture = nullptr;

void watchTheView() {
  // Mode 1 counts as a drawing and any other mode as an erasure.
  fakeDrawing().drawShape = [](GEN3D*, int32_t mode) { (mode == 1 ? gView.drawn : gView.erased)++; };
  fakeColors().devAssignShapeColor = [](GEN3D*) { gView.assigned++; };
  fakeColors().devReleaseShapeColor = [](GEN3D*) { gView.released++; };
  fakeKernel().KillCoplanarEdges = [](GEN3D*) { gView.cleaned++; };
  fakeKernel().Smooth_angle = [](GEN3D*, float) { gView.smoothed++; };
}

int queuedRefreshes() {
  int n = 0;
  // The callback answers false even on a match, so the search runs through the whole queue and
  // counts every refresh instead of stopping at the first.
  evtFindEvent(
      [](const EventRec* e, void* data) {
        if (e->message == gkFourCC("UPDT")) ++*static_cast<int*>(data);
        return false;
      },
      &n);
  return n;
}

class DataTest : public CtxtTest {
 protected:
  void SetUp() override {
    CtxtTest::SetUp();
    // The counters are global, so they are cleared here or one test's calls would show up in the
    // next.
    gView = ViewCalls{};
    watchTheView();
    gFixture = shapes;
  }
  void TearDown() override {
    // The clipboard's copy belongs to no window, so it is dropped here, before the base fixture
    // goes.
    clipFlush();
    CtxtTest::TearDown();
  }
  // Runs work at a level: 0 from the test (top level), 1 inside one tool,
  // 2 inside a tool called by another.
  static void runAt(int level, void (*work)()) {
    // The tool handler below captures nothing and reads the work from this static, which must
    // therefore be set before any tool is sent.
    static void (*job)();
    job = work;
    if (level == 0) {
      work();
      drain();
      return;
    }
    addTool(0, "worker");
    tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
      job();
      protoReturn();
      return 0;
    };
    if (level == 1) {
      send("worker");
      return;
    }
    addTool(1, "caller");
    // The caller does not return here: it stays open while the worker runs. The worker's
    // protoReturn then brings it EVM_RTRN, where it returns in its turn. Without that second
    // return its context would stay on the window and the count of 1 checked afterwards would
    // fail.
    tool(1).on[EVM_OPEN] = [](void**, intptr_t) {
      protoSend("worker");
      return 0;
    };
    tool(1).on[EVM_RTRN] = [](void**, intptr_t) {
      protoReturn();
      return 0;
    };
    send("caller");
  }
};

// ---- Sequences at every level, undone and redone ---------------------------------

struct Sequence {
  const char* name;
  void (*run)();
  int topSteps;      // steps recorded at top level
  bool toolChanges;  // a tool that runs it leaves one step
};

// Handle of the shape a sequence drops, noted before the drop because the record may be gone
// afterwards. Zero means that the sequence drops none.
int32_t gFreedHandle;

// The two last columns differ because a tool's calls are folded into their net effect.
// checkOutFree records a step in and a step out at top level, but inside a tool the shape comes
// and goes and nothing is left to record.
const Sequence kSequences[] = {
    {"checkIn", [] { CheckIn_GEN3D(makeTriangle(40)); }, 1, true},
    {"copyThenReplace",
     [] {
       uint32_t key = gFixture[0]->keyWord;
       GEN3D* copy = CheckOutCopy_GEN3D(gFixture[0]);
       ASSERT_NE(copy, nullptr);
       EXPECT_EQ(copy->keyWord, key);
       shift(copy, 5);
       // This is a copy of a copy: the key word must pass from the original through both, since
       // the replacement stands for the same shape.
       GEN3D* next = Copy_GEN3D(copy);
       shift(next, 5);
       // Read before the replacement, because inside a tool the replaced copy is freed.
       gFreedHandle = copy->handle;
       CheckReplace_GEN3D(copy, next);
       EXPECT_TRUE(inScene(next));
       EXPECT_FALSE(inScene(copy));
       EXPECT_EQ(next->keyWord, key);
     },
     2, true},
    {"checkOutFree",
     [] {
       GEN3D* t = makeTriangle(70);
       CheckIn_GEN3D(t);
       gFreedHandle = t->handle;
       CheckOutFree_GEN3D(t);
     },
     2, false},
    {"inAndOut",
     [] {
       GEN3D* t = makeTriangle(80);
       CheckIn_GEN3D(t);
       gFreedHandle = t->handle;
       CheckOut_GEN3D(t);
     },
     2, false},
    {"hideAndShow",
     [] {
       // The net effect is one hidden shape. The second one is hidden and shown again, so a tool's
       // single step has only the first to account for.
       dataHideGEN3D(gFixture[0]);
       dataHideGEN3D(gFixture[1]);
       dataShowGEN3D(gFixture[1]);
     },
     0, true},
    {"setAside",
     [] {
       // The list only names the shapes and is freed while they are still set aside, so the
       // registry must not depend on it after the call.
       GEN3D** a = listOf({gFixture[0], gFixture[1]});
       dataSetAside(a);
       arrayFreeArray(a);
       // Only a tool's time has an end at which the shapes come back.
       EXPECT_EQ(inScene(gFixture[0]), gPrevContext == nullptr);
       EXPECT_EQ(gWindow->shapeCount, arraySize(gWindow->shapes));
     },
     0, false},
};

// The parameter is a pair: the index of a row in kSequences, then the level for runAt.
class DataSequenceTest : public DataTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(DataSequenceTest, IsUndoneAndRedoneWithTheSameRecords) {
  const Sequence& seq = kSequences[std::get<0>(GetParam())];
  int level = std::get<1>(GetParam());
  gFreedHandle = 0;
  auto before = sorted(sceneView(window.get()));
  runAt(level, seq.run);
  // One context left means that every tool the run opened has returned; only then are the steps
  // final.
  ASSERT_EQ(window->contextCount, 1);
  auto after = sorted(sceneView(window.get()));
  EXPECT_EQ(window->shapeCount, int(after.size()));
  // For example, copyThenReplace gives 2 steps at level 0 and 1 at levels 1 and 2, while inAndOut
  // gives 2 and then 0.
  int steps = level == 0 ? seq.topSteps : (seq.toolChanges ? 1 : 0);
  ASSERT_EQ(window->undo->count, steps);
  // Not checked at top level: there the undo steps still need the dropped shape, so its record has
  // to live on.
  if (level > 0 && gFreedHandle) {
    EXPECT_EQ(gkShapeOfHandle(gFreedHandle), nullptr) << "made and dropped inside a tool: freed";
  }
  if (steps == 0) {
    // Hiding at top level records nothing; a tool that changed nothing
    // leaves the scene as it found it.
    if (level > 0) EXPECT_EQ(after, before);
    return;
  }
  // The second round starts from a scene that redo built, so it catches a record that the first
  // round freed or left in a different state.
  for (int round = 0; round < 2; round++) {
    for (int i = 0; i < steps; i++) say("cancel");
    // The views carry record pointers, so equality asks for the same records back, not for equal
    // copies.
    EXPECT_EQ(sorted(sceneView(window.get())), before) << "round " << round;
    for (int i = 0; i < steps; i++) say("redo");
    EXPECT_EQ(sorted(sceneView(window.get())), after) << "round " << round;
    EXPECT_EQ(window->shapeCount, int(after.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, DataSequenceTest,
                         ::testing::Combine(::testing::Range(0, int(std::size(kSequences))),
                                            ::testing::Values(0, 1, 2)),
                         [](const auto& info) {
                           // gtest accepts only letters, digits and underscores here, which limits
                           // what a row's name may hold. The first row at top level becomes
                           // "checkIn_level0".
                           return std::string(kSequences[std::get<0>(info.param)].name) + "_level" +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST_F(DataTest, TopLevelCopyIsOneStepThatGivesTheOriginalBack) {
  GEN3D* original = shapes[1];
  GEN3D* copy = CheckOutCopy_GEN3D(original);
  ASSERT_NE(copy, nullptr);
  // Taking the original out and putting the copy in count as one step, so a single cancel swaps
  // them back and the scene stays at three shapes.
  EXPECT_EQ(window->undo->count, 1);
  say("cancel");
  EXPECT_TRUE(inScene(original));
  EXPECT_FALSE(inScene(copy));
  say("redo");
  EXPECT_FALSE(inScene(original));
  EXPECT_TRUE(inScene(copy));
  EXPECT_EQ(window->shapeCount, 3);
}

// A tool whose undo takes out and frees the shape its redo builds again (the
// construction tools): taken out while the step is replayed, the shape is
// freed at once, since no step will ever name it.
TEST_F(DataTest, ACheckOutFreeWhileAStepIsReplayedFreesTheShape) {
  // The id links the step's two callbacks. A pointer would not do, since each redo makes a new
  // record.
  static int32_t id;
  addTool(0, "builder");
  tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
    GEN3D* t = makeTriangle(40);
    CheckIn_GEN3D(t);
    id = t->id;
    protoReturn();
    ctxtRecordChange(
        listOf({t}), nullptr,
        [](intptr_t, void*) {
          GEN3D* again = makeTriangle(40);
          // The rebuilt shape takes the old id before its check-in; otherwise the undo callback
          // could not find it at the next cancel.
          again->id = id;
          CheckIn_GEN3D(again);
        },
        [](intptr_t, void*) { CheckOutFree_GEN3D(Find_GEN3DById(id)); }, nullptr, nullptr);
    return 0;
  };
  send("builder");
  ASSERT_EQ(window->undo->count, 1);
  // The handle is kept because the record itself may not be read once the cancel has freed it.
  const int32_t handle = Find_GEN3DById(id)->handle;
  say("cancel");
  EXPECT_EQ(gkShapeOfHandle(handle), nullptr);
  EXPECT_EQ(Find_GEN3DById(id), nullptr);
  say("redo");
  ASSERT_NE(Find_GEN3DById(id), nullptr);
  EXPECT_TRUE(inScene(Find_GEN3DById(id)));
}

// ---- Conflicts ---------------------------------------------------------------------

// The caller prepares, then the called tool does something the registry
// must refuse: the interruption aborts both and the scene is as it was.
TEST_F(DataTest, ConflictsInsideToolsAbortAndLeaveTheSceneAsItWas) {
  static GEN3D* made;
  static const struct Case {
    const char* name;
    void (*prepare)();
    void (*act)();
  } cases[] = {
      {"check-out of a shape the caller set aside",
       [] {
         GEN3D** a = listOf({gFixture[0]});
         dataSetAside(a);
         arrayFreeArray(a);
       },
       [] { CheckOut_GEN3D(gFixture[0]); }},
      {"free of a shape this tool did not check in", [] {}, [] { CheckOutFree_GEN3D(gFixture[1]); }},
      {"replace of a shape the caller checked in",
       [] {
         made = makeTriangle(90);
         CheckIn_GEN3D(made);
       },
       [] { CheckReplace_GEN3D(made, makeTriangle(91)); }},
      {"hide of a shape the caller checked out", [] { CheckOut_GEN3D(gFixture[2]); },
       [] { dataHideGEN3D(gFixture[2]); }},
      {"copy of a shape the caller checked out", [] { CheckOut_GEN3D(gFixture[2]); },
       [] { CheckOutCopy_GEN3D(gFixture[2]); }},
      {"show of a shape the caller set aside",
       [] {
         GEN3D** a = listOf({gFixture[1]});
         dataSetAside(a);
         arrayFreeArray(a);
       },
       [] { dataShowGEN3D(gFixture[1]); }},
  };
  // The handlers capture nothing, so the running case reaches them through this pointer, set
  // before each send.
  static const Case* current;
  addTool(0, "caller");
  addTool(1, "callee");
  tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
    current->prepare();
    protoSend("callee");
    return 0;
  };
  tool(1).on[EVM_OPEN] = [](void**, intptr_t) {
    // Gives the callee a change of its own before the conflict, so the abort has something to take
    // back. The shape count of 3 and the unchanged record list show that it did.
    CheckIn_GEN3D(makeTriangle(95));
    current->act();
    // Reached only if the registry call returns. Inside a tool a refusal has to leave by the
    // interruption and skip the rest of the handler.
    ADD_FAILURE() << "the conflict came back";
    return 0;
  };
  // Hidden before the snapshots are taken, so they also prove that a hidden state survives the
  // abort. At top level this records no step, which is why the undo list can be expected empty
  // below.
  dataHideGEN3D(shapes[1]);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    current = &c;
    // Left unsorted, unlike in the sequence test: after an abort the order of the shapes must
    // match too.
    auto before = sceneView(window.get());
    auto recordsBefore = records(window.get());
    // Cleared for each case, so that the one box counted below is this case's own.
    fakeShell().log.clear();
    send("caller");
    EXPECT_EQ(window->contextCount, 1);
    EXPECT_EQ(sceneView(window.get()), before);
    EXPECT_EQ(window->shapeCount, 3);
    EXPECT_EQ(records(window.get()), recordsBefore);
    EXPECT_TRUE(undoIsEmpty(window->undo));
    auto b = boxes();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NE(b[0].find("Data base conflict"), std::string::npos) << b[0];
  }
}

TEST_F(DataTest, UnguardedConflictsChangeNothing) {
  GEN3D* stray = makeTriangle(5);
  GEN3D* next = makeTriangle(6);
  int32_t strayHandle = stray->handle;
  auto before = sceneView(window.get());
  // Emptied first, so the text compared below can only come from the check-out that follows.
  eventerror[0] = '\0';
  // With no tool running there is nothing to interrupt: a refused call returns, and the test can
  // go on to the next one.
  CheckOut_GEN3D(stray);
  EXPECT_STREQ(eventerror, "Data base conflict");
  CheckOutFree_GEN3D(stray);
  EXPECT_EQ(gkShapeOfHandle(strayHandle), stray) << "a refused free frees nothing";
  EXPECT_EQ(CheckOutCopy_GEN3D(stray), nullptr);
  CheckReplace_GEN3D(stray, next);
  EXPECT_FALSE(inScene(next)) << "no replacement for a shape that was not there";
  dataHideGEN3D(stray);
  dataShowGEN3D(stray);
  // Both shapes are the same and in the scene, yet this too must leave the view and the undo list
  // untouched.
  CheckReplace_GEN3D(shapes[0], shapes[0]);
  EXPECT_EQ(sceneView(window.get()), before);
  EXPECT_EQ(window->shapeCount, 3);
  EXPECT_TRUE(undoIsEmpty(window->undo));
  EXPECT_EQ(gView.erased + gView.released, 0);
  // The scene never took either shape, so the test still owns both and frees them. This relies on
  // the refused CheckOutFree_GEN3D above having left stray alive.
  Free_GEN3D(stray);
  Free_GEN3D(next);
}

// ---- What a check-in gives a shape -----------------------------------------------------

TEST_F(DataTest, UnnamedShapesAreNamedByKindAndCount) {
  auto withPoint = [](uint32_t kind) {
    GEN3D* s = Init_GEN3D(kind | GK_ST_SHOWN, nullptr);
    POINT3D p[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    dataAddFaceInRep3D(s, p, 0, 3);
    return s;
  };
  // The order of the rows matters: the number is the count of shapes already in the scene. The
  // fixture has three, so the first row gets 3 and each check-in raises it by one. A light has no
  // prefix, and a name already given is kept.
  const struct {
    uint32_t kind;
    const char* name;  // given before the check-in, or null
    const char* expected;
  } cases[] = {
      {GK_KIND_FACETS, nullptr, "Surf3"},
      {GK_KIND_CURVE | GK_ST_OPEN, nullptr, "Curve4"},
      {GK_KIND_GROUP, nullptr, "Surf5"},
      {GK_KIND_LIGHT, nullptr, "6"},
      {GK_KIND_FACETS, "Teapot", "Teapot"},
  };
  for (const auto& c : cases) {
    GEN3D* s = c.kind == GK_KIND_FACETS ? withPoint(c.kind) : Init_GEN3D(c.kind | GK_ST_SHOWN, nullptr);
    if (c.name) std::strcpy(s->name, c.name);
    CheckIn_GEN3D(s);
    EXPECT_STREQ(s->name, c.expected);
  }
}

TEST_F(DataTest, EmptyFramesComeFromTheBox) {
  GEN3D* flat = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
  POINT3D p[3] = {{1, 2, 5}, {3, 2, 5}, {1, 5, 5}};  // 2 along x, 3 along y, flat in z
  dataAddFaceInRep3D(flat, p, 0, 3);
  // A zero scale in frame[4] marks the frame as empty, which makes the check-in build one.
  flat->frame[4] = {0, 0, 0};
  GEN3D* dot = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
  POINT3D q[3] = {{4, 4, 4}, {4, 4, 4}, {4, 4, 4}};
  dataAddFaceInRep3D(dot, q, 0, 3);
  dot->frame[4] = {0, 0, 0};
  GEN3D* framed = makeTriangle(0);
  framed->frame[4] = {2, 2, 2};
  CheckIn_GEN3D(flat);
  CheckIn_GEN3D(dot);
  CheckIn_GEN3D(framed);
  auto eq = [](POINT3D a, POINT3D b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  // The origin is the box's low corner, (1,2,5). Each axis then gets the same length, 2: x reaches
  // 3, y reaches 4 although the box goes to 5, and z reaches 7 although the box is flat there.
  EXPECT_TRUE(eq(flat->frame[0], {1, 2, 5}));
  EXPECT_TRUE(eq(flat->frame[1], {3, 2, 5}));
  EXPECT_TRUE(eq(flat->frame[2], {1, 4, 5}));
  EXPECT_TRUE(eq(flat->frame[3], {1, 2, 7}));
  EXPECT_TRUE(eq(flat->frame[4], {1, 1, 1}));
  EXPECT_TRUE(eq(dot->frame[1], {5, 4, 4})) << "a point gets unit axes";
  EXPECT_TRUE(eq(framed->frame[4], {2, 2, 2})) << "a frame with a scale is kept";
}

TEST_F(DataTest, CheckInPreparesTheShapeAndStampsIt) {
  fakeShell().clock = 1234;
  GEN3D* s = makeTriangle(0);
  // Confirms that the projection is missing beforehand, so finding it below shows that the
  // check-in made it.
  ASSERT_EQ(s->rep.proj, nullptr);
  CheckIn_GEN3D(s);
  EXPECT_NE(s->rep.proj, nullptr);
  EXPECT_GT(s->rep.nEdges, 0);
  EXPECT_EQ(s->checkInDate, devClock());
  EXPECT_EQ(window->sceneTime, devClock());
  EXPECT_EQ(window->currentShape, s);
  EXPECT_EQ(gView.drawn, 1);
  EXPECT_EQ(gView.assigned, 1);
  CheckIn_GEN3D(s);  // already there: nothing more
  EXPECT_EQ(window->shapeCount, 4);
  EXPECT_EQ(window->undo->count, 1);
  CheckOut_GEN3D(s);
  EXPECT_EQ(gView.erased, 1);
  EXPECT_EQ(gView.released, 1);
  EXPECT_EQ(window->currentShape, nullptr);
}

TEST_F(DataTest, ArrayFormsMakeOnlyTheLastCurrentAndLeaveTheirModesOff) {
  // Room for more steps than this test records, so that none is dropped while the same shapes are
  // still being checked in and out.
  undoSetLimit(window->undo, 100);
  GEN3D* a[3] = {makeTriangle(1), makeTriangle(2), makeTriangle(3)};
  GEN3D** list = listOf({a[0], a[1], a[2]});
  window->currentShape = nullptr;
  CheckIn_Array(list);
  EXPECT_EQ(window->currentShape, a[2]);
  EXPECT_EQ(gView.drawn, 3);
  EXPECT_EQ(window->undo->count, 3);
  // The list shrinks while it is being worked through, as each shape leaves the very array passed
  // in. All six, the fixture's three and the new three, must still go.
  CheckOut_Array(window->shapes);  // the scene array itself
  EXPECT_EQ(window->shapeCount, 0);
  EXPECT_EQ(arraySize(window->shapes), 0);

  gView = ViewCalls{};
  window->currentShape = nullptr;
  CheckInQuiet_Array(list);
  EXPECT_EQ(gView.drawn, 0);
  EXPECT_EQ(queuedRefreshes(), 1);
  EXPECT_EQ(window->currentShape, a[2]) << "the quiet form still makes the last current";
  drain();

  GEN3D* later = makeTriangle(9);
  // An empty call must also switch its mode off again. A mode left on would show in the plain
  // check-in below, which has to draw once and make its shape current.
  CheckIn_Array(nullptr);
  CheckInQuiet_Array(nullptr);
  EXPECT_EQ(queuedRefreshes(), 0);
  CheckIn_GEN3D(later);
  EXPECT_EQ(window->currentShape, later);
  EXPECT_EQ(gView.drawn, 1);

  gView = ViewCalls{};
  dataHideArray(list);
  EXPECT_EQ(gView.erased, 3);
  dataShowArrayQuiet(list);
  EXPECT_EQ(gView.drawn, 0);
  dataHideArrayQuiet(list);
  window->currentShape = nullptr;
  dataShowArray(list);
  EXPECT_EQ(window->currentShape, a[2]);
  EXPECT_EQ(gView.drawn, 3);
  // Still the 3 from dataHideArray: the counters were not reset in between, so the quiet hide
  // added nothing.
  EXPECT_EQ(gView.erased, 3);
  arrayFreeArray(list);
}

TEST_F(DataTest, ASecondShapeWithTheSameKeyWordGetsAFreshOne) {
  // A plain copy carries the original's key word. Here the original stays in the scene, so the
  // check-in has to give the copy a new one, whereas CheckOutCopy_GEN3D keeps the word because the
  // original leaves.
  GEN3D* twin = Copy_GEN3D(shapes[0]);
  ASSERT_EQ(twin->keyWord, shapes[0]->keyWord);
  CheckIn_GEN3D(twin);
  EXPECT_NE(twin->keyWord, shapes[0]->keyWord);
  EXPECT_NE(twin->keyWord, 0u);
  uint32_t key = twin->keyWord;
  say("cancel");
  say("redo");
  EXPECT_EQ(twin->keyWord, key) << "a replay keeps the word";
}

// ---- Import and export tools -------------------------------------------------------------

TEST_F(DataTest, ImportAndExportToolsMapThePointsOfWhatTheyCheckIn) {
  static GEN3D* made[2];
  ASSERT_TRUE(extAddIOTool("exporter", fakeCallback(0), EXT_KIND_EXPORT, nullptr, 0, ".x", 0, 0, nullptr));
  ASSERT_TRUE(extAddIOTool("importer", fakeCallback(1), EXT_KIND_IMPORT, nullptr, 0, ".y", 0, 0, nullptr));
  gFakeTools[0].name = "exporter";
  gFakeTools[1].name = "importer";
  IOToolDescriptor* ex = extFindIOToolByName("exporter");
  IOToolDescriptor* im = extFindIOToolByName("importer");
  ex->ioScale = 2;
  ex->axisX = EXT_AXIS_NOT_Y;
  ex->axisY = EXT_AXIS_Z;
  ex->axisZ = EXT_AXIS_X;
  ex->notNative = 0;
  im->ioScale = 4;
  im->axisX = EXT_AXIS_Z;  // an import keeps every coordinate on its own axis
  // Deliberately at odds with the expected result: an import that read its axis settings would not
  // give the point checked below.
  im->axisY = 77;
  im->notNative = 1;
  for (int n = 0; n < 2; n++) {
    tool(n).on[EVM_OPEN] = [n](void**, intptr_t) {
      made[n] = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
      // The coordinates of the first point all differ, so a swapped axis or a lost sign shows in
      // the result.
      POINT3D p[3] = {{1, 2, 3}, {4, 2, 3}, {1, 6, 3}};
      dataAddFaceInRep3D(made[n], p, 0, 3);
      CheckIn_GEN3D(made[n]);
      protoReturn();
      return 0;
    };
  }
  send("exporter");
  send("importer");
  auto pt = [](GEN3D* s, int i) {
    POINT3D p = s->rep.points[i];
    return std::vector<float>{p.x, p.y, p.z};
  };
  // The export turns (1,2,3) into (-y, z, x) times 2: (-4,6,2). The third point, (1,6,3), becomes
  // (-12,6,2), which also sets the box's low x.
  EXPECT_EQ(pt(made[0], 0), (std::vector<float>{-4, 6, 2}));
  EXPECT_EQ(pt(made[0], 2), (std::vector<float>{-12, 6, 2}));
  // An import divides by its scale and keeps the axes: (4,2,3) over 4 gives (1,0.5,0.75).
  EXPECT_EQ(pt(made[1], 1), (std::vector<float>{1, 0.5f, 0.75f}));
  EXPECT_EQ(made[0]->box.xmin, -12.0f) << "the box follows the points";
  EXPECT_EQ(gView.cleaned, 1) << "only the foreign format's facets are cleaned";
  EXPECT_EQ(gView.smoothed, 1);
  GEN3D* plain = makeTriangle(1);
  CheckIn_GEN3D(plain);
  EXPECT_EQ(plain->rep.points[0].x, 1.0f) << "no tool running, nothing mapped";
}

// ---- The clipboard ------------------------------------------------------------------------

TEST_F(DataTest, ClipboardCopiesCutsAndPastes) {
  auto before = sorted(sceneView(window.get()));
  window->currentShape = nullptr;
  // With no current shape both calls must do nothing: no content, no step.
  clipCut();
  clipCopy();
  EXPECT_EQ(clipContent(), nullptr) << "nothing without a current shape";
  EXPECT_TRUE(undoIsEmpty(window->undo));

  window->currentShape = shapes[0];
  clipCopy();
  const GEN3D* first = clipContent();
  ASSERT_NE(first, nullptr);
  // Compares records instead of asking for null, so a scene shape that answers to the same id does
  // not fail the check.
  EXPECT_EQ(Find_GEN3DById(first->id) == first, false) << "the copy is on no record list";
  window->currentShape = shapes[1];
  // The cut adds a handle for the new copy and frees the old copy's. The shape cut out keeps its
  // own, since the undo step still holds it, so the count stays level.
  size_t handles = gkHandleLiveCount();
  clipCut();
  ASSERT_NE(clipContent(), nullptr);
  EXPECT_EQ(gkHandleLiveCount(), handles) << "the new copy replaced and freed the old one";
  EXPECT_EQ(clipContent()->rep.points[0].x, shapes[1]->rep.points[0].x);
  EXPECT_FALSE(inScene(shapes[1]));
  EXPECT_EQ(window->undo->count, 1);

  clipPaste();
  clipPaste();
  // Three shapes, less the one cut, plus two pasted. The pasted ones come last, at places 2 and 3.
  ASSERT_EQ(window->shapeCount, 4);
  GEN3D* p1 = window->shapes[2];
  GEN3D* p2 = window->shapes[3];
  EXPECT_NE(p1, p2);
  EXPECT_EQ(p1->rep.points[0].x, 10.0f);
  EXPECT_NE(p1->keyWord, p2->keyWord) << "two pasted shapes are told apart";
  // One step for the cut and one for each paste; clipCopy recorded none. Three cancels therefore
  // bring back the first scene.
  EXPECT_EQ(window->undo->count, 3);
  say("cancel");
  say("cancel");
  say("cancel");
  EXPECT_EQ(sorted(sceneView(window.get())), before);
  GEN3D* clip = const_cast<GEN3D*>(clipContent());
  CheckIn_GEN3D(clip);
  EXPECT_FALSE(inScene(clip)) << "the clipboard's own copy never enters a scene";
  // Counted after the refused check-in, so the difference of one below is the clipboard's copy
  // alone.
  size_t live = gkHandleLiveCount();
  clipFlush();
  EXPECT_EQ(clipContent(), nullptr);
  EXPECT_EQ(gkHandleLiveCount(), live - 1);
}

}  // namespace
