// The undo history: order of the calls, the bound and what leaves with the
// oldest steps, effective steps, and failing or re-entrant callbacks.
#include "core/undo.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "geomkern/gk_array.h"
#include "geomkern/gk_mem.h"

namespace {

// ---- A traced step: data callbacks write "+X" (do) and "-X" (undo), items
// "+5" / "-5", list-mode arrays "+[5,6]"; releases write "free X". ----------

std::vector<std::string> gTrace;

struct Rec {
  std::string name;
  int released = 0;
  int usedAfterRelease = 0;
};

std::string arrayText(intptr_t item) {
  void** a = reinterpret_cast<void**>(item);
  std::string s = "[";
  for (int i = 0; i < arraySize(a); ++i)
    s += (i ? "," : "") + std::to_string(reinterpret_cast<intptr_t>(a[i]));
  return s + "]";
}

void traceCall(char sign, intptr_t item, void* data, bool list) {
  if (data) {
    auto* rec = static_cast<Rec*>(data);
    if (rec->released) ++rec->usedAfterRelease;
    gTrace.push_back(sign + rec->name);
  } else {
    gTrace.push_back(sign + (list ? arrayText(item) : std::to_string(item)));
  }
}

void traceDo(intptr_t item, void* data) { traceCall('+', item, data, false); }
void traceUndo(intptr_t item, void* data) { traceCall('-', item, data, false); }
void listDo(intptr_t item, void* data) { traceCall('+', item, data, true); }
void listUndo(intptr_t item, void* data) { traceCall('-', item, data, true); }

void traceRelease(void* data) {
  auto* rec = static_cast<Rec*>(data);
  ++rec->released;
  gTrace.push_back("free " + rec->name);
}

std::map<intptr_t, int> gItemFrees;
void countItemFree(intptr_t item, int flag) {
  EXPECT_EQ(flag, 0);
  ++gItemFrees[item];
}

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& e : v) s += (s.empty() ? "" : " ") + e;
  return s;
}

// A kernel array of the given words (null for none); freed by the caller.
void** words(std::initializer_list<intptr_t> items) {
  void** a = nullptr;
  for (intptr_t i : items) a = arrayAddEntry(a, reinterpret_cast<void*>(i));
  return a;
}

class UndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gTrace.clear();
    gItemFrees.clear();
    history = undoNew();
  }
  // Closing the window frees its history: by then every data record must
  // have been released exactly once, and never used after.
  void TearDown() override {
    undoFree(history);
    for (const Rec& r : recs) {
      EXPECT_EQ(r.released, 1) << r.name;
      EXPECT_EQ(r.usedAfterRelease, 0) << r.name;
    }
  }

  Rec* rec(const std::string& name) {
    recs.push_back(Rec{name});
    return &recs.back();
  }
  void record(const std::string& name) {
    ASSERT_TRUE(undoRecord(history, traceDo, traceUndo, nullptr, nullptr, nullptr, traceRelease,
                           rec(name)));
  }

  // Runs "A B u r c": a capital letter records a data step of that name,
  // u undoes, r redoes, c clears; an undo or redo that finds nothing to do
  // writes "none".
  void run(const std::string& ops) {
    std::istringstream in(ops);
    std::string op;
    while (in >> op) {
      if (op == "u") {
        if (!undoUndo(history)) gTrace.push_back("none");
      } else if (op == "r") {
        if (!undoRedo(history)) gTrace.push_back("none");
      } else if (op == "c") {
        undoClear(history);
      } else {
        record(op);
      }
    }
  }

  UndoHistory* history = nullptr;
  std::deque<Rec> recs;
};

struct OrderCase {
  int limit;
  const char* ops;
  const char* trace;
  int count, undone;
};

TEST_F(UndoTest, UndoAndRedoCallTheStepsInHistoryOrder) {
  const OrderCase cases[] = {
      // Undoing twice then recording keeps the undone steps as inverses:
      // A B C ~C ~B D, undone from the newest.
      {100, "A B C u u D u u u u", "-C -B -D +B +C -C", 6, 4},
      // Everything undone: the inverses of C, B and A precede D.
      {100, "A B C u u u D u u u u u u u u", "-C -B -A -D +A +B +C -C -B -A none", 7, 7},
      {100, "A B u r r", "-B +B none", 2, 0},
      {100, "A B u u r r r", "-B -A +A +B none", 2, 0},
      {100, "u r", "none none", 0, 0},
      {100, "A r", "none", 1, 0},
      // Redo of an inverse replays the undo it stands for.
      {100, "A B u C u u r r", "-B -C +B -B +C", 4, 0},
      // Past the limit the oldest step leaves and its data is released...
      {3, "A B C D", "free A", 3, 0},
      // ...unless an inverted copy that stays still shares it.
      {3, "A B u u C u u u u", "-B -A -C +A +B none", 3, 3},
      {1, "A B u C", "free A -B free B", 1, 0},
      // Clearing releases once each, undone steps included.
      {3, "A B u u C c", "-B -A free B free A free C", 0, 0},
      {100, "A B C u c u r", "-C free A free B free C none none", 0, 0},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.ops);
    TearDown();
    SetUp();
    recs.clear();
    undoSetLimit(history, c.limit);
    run(c.ops);
    EXPECT_EQ(joined(gTrace), c.trace);
    EXPECT_EQ(history->count, c.count);
    EXPECT_EQ(history->undone, c.undone);
    EXPECT_EQ(undoIsUndoEmpty(history), c.undone == c.count);
    EXPECT_EQ(undoIsRedoEmpty(history), c.undone == 0);
    EXPECT_EQ(undoIsEmpty(history), c.count == 0);
  }
}

TEST_F(UndoTest, ItemsAreCalledEachOrAsOneListAndInversesSwapThem) {
  void** added = words({5, 6});
  void** removed = words({7});
  ASSERT_TRUE(undoRecord(history, traceDo, traceUndo, nullptr, added, removed, traceRelease,
                         rec("P")));
  ASSERT_TRUE(undoRecordEx(history, listDo, listUndo, nullptr, added, removed, traceRelease,
                           rec("L"), UNDO_LIST_MODE));
  arrayFreeArray(added);  // the steps hold copies
  arrayFreeArray(removed);
  EXPECT_EQ(history->tail->listMode, UNDO_LIST_MODE);
  EXPECT_EQ(history->tail->key, 0);

  const size_t blocks = garbyLiveBlocks();
  ASSERT_TRUE(undoUndo(history));
  ASSERT_TRUE(undoUndo(history));
  EXPECT_EQ(joined(gTrace), "-[5,6] +[7] -L -5 -6 +7 -P");
  EXPECT_EQ(garbyLiveBlocks(), blocks) << "list-mode arrays are freed after the call";

  gTrace.clear();
  ASSERT_TRUE(undoRedo(history));
  EXPECT_EQ(joined(gTrace), "-7 +5 +6 +P");

  // L stays undone; a new step appends ~L, whose added item is 7.
  record("Q");
  gTrace.clear();
  ASSERT_TRUE(undoUndo(history));  // Q
  ASSERT_TRUE(undoUndo(history));  // ~L: puts back what undoing L took away
  EXPECT_EQ(joined(gTrace), "-Q -[7] +[5,6] +L");
}

TEST_F(UndoTest, ARemovedItemIsFreedWhenNoLaterStepOfItsKeyNamesIt) {
  undoSetLimit(history, 5);
  auto step = [&](std::initializer_list<intptr_t> add, std::initializer_list<intptr_t> rem,
                  uint32_t key) {
    void** a = add.size() ? words(add) : nullptr;
    void** r = rem.size() ? words(rem) : nullptr;
    ASSERT_TRUE(undoRecordEx(history, traceDo, traceUndo, countItemFree, a, r, nullptr, nullptr,
                             key));
    arrayFreeArray(a);
    arrayFreeArray(r);
  };
  step({}, {7}, 0);      // 7 checked out; nothing later names it
  step({}, {8}, 0);      // 8 checked out...
  step({8}, {}, 0);      // ...and checked in again: it is in the scene
  step({}, {9}, 0);      // 9 checked out; a later step of another key names
  step({9}, {}, 1);      //   it, which does not keep it
  step({}, {}, 0);
  EXPECT_EQ(gItemFrees, (std::map<intptr_t, int>{{7, 1}}));
  step({}, {}, 0);  // the check-out of 8 leaves: a later step lists 8
  EXPECT_EQ(gItemFrees, (std::map<intptr_t, int>{{7, 1}}));
  step({}, {}, 0);  // the check-in of 8 leaves: added items are never freed
  step({}, {}, 0);  // the check-out of 9 leaves
  EXPECT_EQ(gItemFrees, (std::map<intptr_t, int>{{7, 1}, {9, 1}}));

  // An item repeated in one step, or also put back by it, is freed at most
  // once, and not while it is in place.
  undoClear(history);
  gItemFrees.clear();
  step({}, {4, 4}, 0);
  step({3}, {3}, 0);
  undoClear(history);
  EXPECT_EQ(gItemFrees, (std::map<intptr_t, int>{{4, 1}}));
}

// Drives a scene of shape ids through random check-ins, check-outs, undos,
// redos and clears. Invariants: a do or undo never finds a shape in the
// wrong place; a shape is freed once, only while out of the scene, and at
// the end every shape out of the scene has been freed; every data record is
// released exactly once.
struct SceneModel {
  std::set<intptr_t> scene;
  std::map<intptr_t, int> frees;
  int faults = 0;
};
SceneModel* gScene = nullptr;

void sceneDo(intptr_t item, void* data) {
  if (data) return;
  if (gScene->frees.count(item) || !gScene->scene.insert(item).second) ++gScene->faults;
}
void sceneUndo(intptr_t item, void* data) {
  if (data) return;
  if (gScene->frees.count(item) || gScene->scene.erase(item) != 1) ++gScene->faults;
}
void sceneFree(intptr_t item, int) {
  if (gScene->scene.count(item) || gScene->frees[item]++) ++gScene->faults;
}

TEST_F(UndoTest, ReleasesRunExactlyOnceWhateverDropsTheStep) {
  for (int limit : {1, 3, 100}) {
    SCOPED_TRACE(limit);
    SceneModel model;
    gScene = &model;
    UndoHistory* h = undoNew();
    undoSetLimit(h, limit);
    std::deque<Rec> data;
    uint32_t seed = 12345;
    auto next = [&](uint32_t n) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) % n;
    };
    intptr_t nextId = 1;
    for (int i = 0; i < 3000; ++i) {
      uint32_t op = next(20);
      void** a = nullptr;
      void** r = nullptr;
      if (op < 7 || model.scene.empty()) {  // check in a new shape
        a = words({nextId});
        model.scene.insert(nextId++);
      } else if (op < 11) {  // check out a scene shape
        auto it = model.scene.begin();
        std::advance(it, next(uint32_t(model.scene.size())));
        r = words({*it});
        model.scene.erase(it);
      } else if (op < 15) {
        undoUndo(h);
        continue;
      } else if (op < 19) {
        undoRedo(h);
        continue;
      } else {
        undoClear(h);
        continue;
      }
      data.push_back(Rec{"d" + std::to_string(i)});
      ASSERT_TRUE(undoRecord(h, sceneDo, sceneUndo, sceneFree, a, r, traceRelease, &data.back()));
      arrayFreeArray(a);
      arrayFreeArray(r);
    }
    undoFree(h);  // the window closes
    EXPECT_EQ(model.faults, 0);
    for (intptr_t id = 1; id < nextId; ++id)
      EXPECT_EQ(model.frees.count(id), model.scene.count(id) ? 0u : 1u) << "shape " << id;
    for (const Rec& r : data) EXPECT_EQ(r.released, 1) << r.name;
    gScene = nullptr;
  }
}

TEST_F(UndoTest, AToolHistoryKeepsItsLast100Steps) {
  for (int i = 0; i < 150; ++i) record("s" + std::to_string(i));
  EXPECT_EQ(history->count, 100);
  for (int i = 0; i < 150; ++i) EXPECT_EQ(recs[size_t(i)].released, i < 50 ? 1 : 0);
  gTrace.clear();
  int undone = 0;
  while (undoUndo(history)) ++undone;
  EXPECT_EQ(undone, 100);
  EXPECT_EQ(gTrace.front(), "-s149");
  EXPECT_EQ(gTrace.back(), "-s50");
  EXPECT_TRUE(undoIsUndoEmpty(history));
  EXPECT_TRUE(undoRedo(history));
  EXPECT_EQ(gTrace.back(), "+s50");
}

// ---- Effective steps ---------------------------------------------------------

void collectName(const UndoStep* step, void* out) {
  auto* names = static_cast<std::vector<std::string>*>(out);
  names->push_back((step->inverted ? "~" : "") + static_cast<Rec*>(step->data)->name);
}

TEST_F(UndoTest, EffectiveStepsLeaveOutRunsThatCancel) {
  struct Case {
    int limit;
    const char* ops;
    const char* effective;
  } cases[] = {
      {100, "", ""},
      {100, "A u B u", ""},        // A ~A, B undone
      {100, "A B u C u", "A"},     // A B ~B, C undone
      {100, "A B C u u D", "A D"}, // B C ~C ~B cancel
      {100, "A B u u C", "C"},
      // After B and C left: ~C ~B D E ~E ~D F. Only "D E ~E ~D" cancels;
      // counting inverted steps alone would wrongly skip "~C ~B D E".
      {7, "B C u u D E u u F", "~C ~B F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ops);
    TearDown();
    SetUp();
    recs.clear();
    undoSetLimit(history, c.limit);
    run(c.ops);
    std::vector<std::string> names;
    undoForEach(history, collectName, &names);
    EXPECT_EQ(joined(names), c.effective);
    EXPECT_EQ(undoHasChanges(history), !names.empty());
  }
}

// ---- Failing and re-entrant callbacks ----------------------------------------

bool gFail = false;
void failingUndo(intptr_t item, void* data) {
  traceCall('-', item, data, true);
  if (gFail && !data) garbyTryToRaise("User interruption.");
}

TEST_F(UndoTest, AnUndoThatRaisesLeavesTheStepToUndo) {
  void** added = words({5, 6});
  ASSERT_TRUE(undoRecordEx(history, listDo, failingUndo, nullptr, added, nullptr, traceRelease,
                           rec("F"), UNDO_LIST_MODE));
  arrayFreeArray(added);
  const size_t blocks = garbyLiveBlocks();
  gFail = true;
  EXPECT_FALSE(garbyGuarded([&] { undoUndo(history); }));
  gFail = false;
  EXPECT_EQ(garbyLiveBlocks(), blocks) << "the list given to the callback is freed";
  EXPECT_EQ(history->undone, 0);
  EXPECT_FALSE(undoIsUndoEmpty(history));
  EXPECT_TRUE(undoIsRedoEmpty(history));

  gTrace.clear();
  EXPECT_TRUE(undoUndo(history));  // the history still works
  EXPECT_EQ(joined(gTrace), "-[5,6] -F");
  EXPECT_TRUE(undoRedo(history));
}

UndoHistory* gReentered = nullptr;
UndoHistory* gOther = nullptr;
int gReentryAccepted = 0;
void reenteringDo(intptr_t, void* data) {
  if (!data) return;
  gReentryAccepted += undoRecord(gReentered, traceDo, traceUndo, nullptr, nullptr, nullptr,
                                 nullptr, nullptr);
  gReentryAccepted += undoUndo(gReentered);
  gReentryAccepted += undoRedo(gReentered);
  undoClear(gReentered);
  undoFree(gReentered);
  // Another history is free to record.
  EXPECT_TRUE(undoRecord(gOther, traceDo, traceUndo, nullptr, nullptr, nullptr, nullptr, nullptr));
}

TEST_F(UndoTest, ACallbackCannotChangeItsOwnHistory) {
  gReentered = history;
  gOther = undoNew();
  record("A");
  ASSERT_TRUE(undoRecord(history, reenteringDo, reenteringDo, nullptr, nullptr, nullptr,
                         traceRelease, rec("R")));
  ASSERT_TRUE(undoUndo(history));
  ASSERT_TRUE(undoRedo(history));
  EXPECT_EQ(gReentryAccepted, 0);
  EXPECT_EQ(history->count, 2);
  EXPECT_EQ(history->undone, 0);
  EXPECT_EQ(gOther->count, 2);
  undoFree(gOther);
}

TEST_F(UndoTest, NullHistoryAndLimitBelowOne) {
  EXPECT_FALSE(undoUndo(nullptr));
  EXPECT_FALSE(undoRedo(nullptr));
  EXPECT_FALSE(undoRecord(nullptr, traceDo, traceUndo, nullptr, nullptr, nullptr, nullptr, nullptr));
  EXPECT_TRUE(undoIsUndoEmpty(nullptr));
  EXPECT_TRUE(undoIsRedoEmpty(nullptr));
  EXPECT_TRUE(undoIsEmpty(nullptr));
  EXPECT_FALSE(undoHasChanges(nullptr));
  undoClear(nullptr);
  undoFree(nullptr);

  EXPECT_EQ(history->limit, 100);
  EXPECT_TRUE(undoIsUndoEmpty(history));
  undoSetLimit(history, 0);
  EXPECT_EQ(history->limit, 1);
  run("A B");
  EXPECT_EQ(joined(gTrace), "free A");
  EXPECT_EQ(history->count, 1);
}

}  // namespace
