// Tests of the scene accessors and of the change notification.
#include <gtest/gtest.h>

#include <vector>

#include "core/applmgr.h"
#include "geomkern/gk_scene.h"
#include "gk_shape_fixture.h"

namespace {

using Scene = ShapeTest;

TEST_F(Scene, ShownAndHiddenScenesSplitOnBit0x20) {
  EXPECT_EQ(winGetScene(), nullptr);
  EXPECT_EQ(winGetHidedScene(), nullptr);
  GEN3D* a = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
  GEN3D* b = Init_GEN3D(GK_KIND_CURVE, nullptr);
  GEN3D* c = Init_GEN3D(GK_KIND_GROUP | GK_ST_SHOWN, nullptr);
  setScene({a, b, c});
  GEN3D** shown = winGetScene();
  GEN3D** hidden = winGetHidedScene();
  EXPECT_EQ(std::vector<GEN3D*>(shown, shown + arraySize(shown)), (std::vector<GEN3D*>{a, c}));
  EXPECT_EQ(std::vector<GEN3D*>(hidden, hidden + arraySize(hidden)), (std::vector<GEN3D*>{b}));
  arrayFreeArray(shown);
  arrayFreeArray(hidden);

  // The count is trusted only as far as the array goes, and the other way.
  window->shapeCount = 99;
  shown = winGetScene();
  EXPECT_EQ(arraySize(shown), 2);
  arrayFreeArray(shown);
  window->shapeCount = 1;
  EXPECT_EQ(arraySize(shown = winGetScene()), 1);
  arrayFreeArray(shown);

  window->currentShape = b;
  EXPECT_EQ(winGetCurrent(), b);
  gWindow = nullptr;
  EXPECT_EQ(winGetScene(), nullptr);
  EXPECT_EQ(winGetCurrent(), nullptr);
  gWindow = window.get();
  for (GEN3D* s : {a, b, c}) Free_GEN3D(s);
}

TEST_F(Scene, ShapesArrayKeepsOnlyLiveRecordsOnce) {
  GEN3D* a = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
  GEN3D* b = Init_GEN3D(GK_KIND_FACETS, nullptr);
  setScene({a, b});
  GEN3D* dead = Init_GEN3D(GK_KIND_FACETS, nullptr);
  GEN3D** list = nullptr;
  list = arrayAddEntry(list, b);
  list = arrayAddEntry(list, dead);
  list = arrayAddEntry(list, a);
  list = arrayAddEntry(list, b);
  Free_GEN3D(dead);  // its pointer is still in the list
  GEN3D** got = dataGetShapesArray(list);
  EXPECT_EQ(std::vector<GEN3D*>(got, got + arraySize(got)), (std::vector<GEN3D*>{b, a}));
  arrayFreeArray(got);
  got = dataGetShapesArray(nullptr);  // the shown scene
  EXPECT_EQ(std::vector<GEN3D*>(got, got + arraySize(got)), (std::vector<GEN3D*>{a}));
  arrayFreeArray(got);
  arrayFreeArray(list);
  Free_GEN3D(a);
  Free_GEN3D(b);
}

TEST_F(Scene, ShapeByDateSearchesSceneTreesOnly) {
  GEN3D* member = Init_GEN3D(GK_KIND_FACETS, nullptr);
  GEN3D* group = makeGroup({Init_GEN3D(GK_KIND_CURVE, nullptr), member});
  GEN3D* hidden = Init_GEN3D(GK_KIND_FACETS, nullptr);
  GEN3D* outside = Init_GEN3D(GK_KIND_FACETS, nullptr);
  setScene({group, hidden});
  GEN3D* copy = Copy_GEN3D(member);  // same key word, out of the scene
  EXPECT_EQ(dataGetShapeByDate(member->keyWord), member);
  EXPECT_EQ(dataGetShapeByDate(hidden->keyWord), hidden);
  EXPECT_EQ(dataGetShapeByDate(outside->keyWord), nullptr);
  EXPECT_EQ(dataGetShapeByDate(0), nullptr);
  for (GEN3D* s : {group, hidden, outside, copy}) Free_GEN3D(s);
}

TEST_F(Scene, WindowIndexIsTheSlot) {
  EXPECT_EQ(windGetWindIndex(), -1);  // no application record
  ApplRecord appl{};
  WindowRec other{};
  appl.windowCount = 2;
  appl.windows[0] = &other;
  appl.windows[1] = window.get();
  appl.windows[2] = window.get();  // a stale slot past the count
  gOrlun = &appl;
  EXPECT_EQ(windGetWindIndex(), 1);
  appl.windowCount = 1;
  EXPECT_EQ(windGetWindIndex(), -1);
  appl.windowCount = 400;  // a damaged count stops at the last slot
  EXPECT_EQ(windGetWindIndex(), 1);
  gOrlun = nullptr;
}

TEST_F(Scene, FreeingTheSceneLeavesNoShapeBlockOrHandle) {
  GEN3D* group = makeGroup({makeFace({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), makeCurve({{1, 1, 1}}, true)});
  stampInsert(group->firstMember, gkFourCC("rnd "), gkFourCC("shad"), "oak", 3);
  GEN3D* hidden = Init_GEN3D(GK_KIND_CAMERA, nullptr);
  setScene({group, hidden});
  window->shapeCount = 1;  // the whole array goes, whatever the count says
  window->currentShape = hidden;
  gWindow = nullptr;  // the window need not be the current one
  Libere_scene(window.get());
  gWindow = window.get();
  EXPECT_EQ(window->shapes, nullptr);
  EXPECT_EQ(window->shapeCount, 0);
  EXPECT_EQ(window->currentShape, nullptr);
  EXPECT_EQ(arraySize(window->shapeRecords), 0);
  Libere_scene(window.get());  // an empty scene
  Libere_scene(nullptr);
}

// ---- Change notification ----------------------------------------------------

struct Heard {
  std::vector<NotifyRec> changes;
  uint32_t dropOnCall = 0;  // a subscription the handler ends when called
};

bool listen(const NotifyRec* change, void* data) {
  auto* h = static_cast<Heard*>(data);
  h->changes.push_back(*change);
  if (h->dropOnCall) notifyUncommit(h->dropOnCall);
  return false;
}

std::vector<std::pair<int, int>> taken(Heard& h) {
  std::vector<std::pair<int, int>> out;
  for (const NotifyRec& n : h.changes) out.push_back({n.kind, n.id});
  h.changes.clear();
  return out;
}

using Notify = ShapeTest;

TEST_F(Notify, AddedChangedAndRemovedShapesAreHeardOnce) {
  Heard heard;
  uint32_t handle = notifyCommit(listen, &heard);
  ASSERT_NE(handle, 0u);
  GEN3D* light = Init_GEN3D(GK_KIND_LIGHT | GK_ST_SHOWN, nullptr);
  GEN3D* group = makeGroup({Init_GEN3D(GK_KIND_FACETS, nullptr)});
  setScene({light, group});
  notifyLoop();
  using P = std::vector<std::pair<int, int>>;
  EXPECT_EQ(taken(heard), (P{{GK_NOTIFY_ADDED, light->id}, {GK_NOTIFY_ADDED, group->id}}));
  notifyLoop();
  EXPECT_EQ(taken(heard), P{}) << "nothing changed";

  // Projection, highlight and walk bits are not changes.
  dataSetGEN3DStatus(group, GK_ST_CROSSING | GK_ST_HIGHLIGHT | GK_ST_WALK, 1);
  notifyLoop();
  EXPECT_EQ(taken(heard), P{});

  // An edit of a member, a new check-in date, hiding: each is a change.
  Update_Forme(group->firstMember);
  notifyLoop();
  EXPECT_EQ(taken(heard), (P{{GK_NOTIFY_CHANGED, group->id}}));
  light->checkInDate = 42;
  notifyLoop();
  EXPECT_EQ(taken(heard), (P{{GK_NOTIFY_CHANGED, light->id}}));
  dataSetGEN3DStatus(light, GK_ST_SHOWN, 0);
  notifyLoop();
  EXPECT_EQ(taken(heard), (P{{GK_NOTIFY_CHANGED, light->id}}));

  // A new version that took over the old id is a change; a removal follows.
  GEN3D* edited = Copy_GEN3D(light);
  int32_t lightId = light->id;
  edited->id = lightId;
  Free_GEN3D(light);
  setScene({edited});
  notifyLoop();
  EXPECT_EQ(taken(heard), (P{{GK_NOTIFY_REMOVED, group->id}, {GK_NOTIFY_CHANGED, lightId}}));

  notifyUncommit(handle);
  setScene({});
  notifyLoop();
  EXPECT_EQ(taken(heard), P{});
  Free_GEN3D(edited);
  Free_GEN3D(group);
}

TEST_F(Notify, SubscribersMayEndSubscriptionsWhileCalled) {
  Heard first, second;
  const size_t live = notifyLiveSubscriptions();
  uint32_t h1 = notifyCommit(listen, &first);
  uint32_t h2 = notifyCommit(listen, &second);
  EXPECT_NE(h1, h2);
  EXPECT_EQ(notifyLiveSubscriptions(), live + 2);
  first.dropOnCall = h2;  // the first ends the second before its turn
  GEN3D* s = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
  setScene({s});
  notifyLoop();
  EXPECT_EQ(first.changes.size(), 1u);
  EXPECT_EQ(second.changes.size(), 0u);
  notifyUncommit(h1);
  notifyUncommit(h1);  // twice: ignored
  EXPECT_EQ(notifyLiveSubscriptions(), live);
  EXPECT_EQ(notifyCommit(nullptr, nullptr), 0u);
  Free_GEN3D(s);
}

TEST_F(Notify, ExitDropsTheWindowsSubscriptionsAndOwnership) {
  WindowRec second{};
  gWindow = &second;
  notifyInit();
  Heard heard;
  notifyCommit(listen, &heard);
  GEN3D* s = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
  EXPECT_EQ(s->ownerWindow, &second);
  garbyEnterSafe();
  second.shapes = arrayAddEntry(second.shapes, s);
  garbyGoOutSafe();
  second.shapeCount = 1;
  notifyExit();
  EXPECT_EQ(s->ownerWindow, nullptr);
  notifyLoop();  // no notification any more
  EXPECT_TRUE(heard.changes.empty());
  // The record outlives its window's list and is still freed cleanly.
  arrayFreeArray(second.shapeRecords);
  arrayFreeArray(second.shapes);
  second.shapeRecords = second.shapes = nullptr;
  Free_GEN3D(s);
  gWindow = window.get();
}

TEST_F(Notify, InitNeverRestartsIdsBelowLiveRecords) {
  GEN3D* s = Init_GEN3D(GK_KIND_FACETS, nullptr);
  s->id = 500;
  notifyInit();
  GEN3D* t = Init_GEN3D(GK_KIND_FACETS, nullptr);
  EXPECT_EQ(t->id, 501);
  Free_GEN3D(s);
  Free_GEN3D(t);
}

}  // namespace
