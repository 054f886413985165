// gk_shape_fixture.h -- a document window for the shape tests, and small
// shape builders.
#ifndef TESTS_GK_SHAPE_FIXTURE_H
#define TESTS_GK_SHAPE_FIXTURE_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_facet.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_handle.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_notify.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_stamp.h"
#include "support/testscene.h"

// Every test runs with a fresh current window and must free what it makes:
// the fixture checks that no block, handle or stamp outlives the test.
class ShapeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gGarbage = nullptr;
    window = std::make_unique<WindowRec>();
    gWindow = window.get();
    notifyInit();
    blocks0 = garbyLiveBlocks();
    handles0 = gkHandleLiveCount();
    stamps0 = gkStampLiveCount();
  }
  void TearDown() override {
    gGarbage = nullptr;
    arrayFreeArray(window->shapes);
    window->shapes = nullptr;
    EXPECT_EQ(arraySize(window->shapeRecords), 0) << "records left on the window's list";
    arrayFreeArray(window->shapeRecords);
    window->shapeRecords = nullptr;
    notifyExit();
    gWindow = nullptr;
    EXPECT_EQ(garbyLiveBlocks(), blocks0);
    EXPECT_EQ(gkHandleLiveCount(), handles0);
    EXPECT_EQ(gkStampLiveCount(), stamps0);
  }

  // Puts shapes in the window's scene (the registry's job in the program).
  void setScene(std::initializer_list<GEN3D*> shapes) { testSetScene(window.get(), shapes); }

  std::unique_ptr<WindowRec> window;
  size_t blocks0 = 0, handles0 = 0;
  int32_t stamps0 = 0;
};

// A facet shape holding the given points and one face through all of them.
inline GEN3D* makeFace(std::initializer_list<POINT3D> pts) {
  GEN3D* s = Init_GEN3D(GK_KIND_FACETS, nullptr);
  std::vector<POINT3D> v(pts);
  dataAddFaceInRep3D(s, v.data(), 0, int32_t(v.size()));
  return s;
}

// A curve through the given points; open or closed.
inline GEN3D* makeCurve(std::initializer_list<POINT3D> pts, bool open) {
  GEN3D* s = Init_GEN3D(GK_KIND_CURVE | (open ? uint32_t(GK_ST_OPEN) : 0u), nullptr);
  for (POINT3D p : pts) Cree_point_forme(s, p);
  return s;
}

// Chains members under a new group, in order.
inline GEN3D* makeGroup(std::initializer_list<GEN3D*> members) {
  GEN3D* g = Init_GEN3D(GK_KIND_GROUP | GK_ST_SHOWN, nullptr);
  GEN3D** link = &g->firstMember;
  for (GEN3D* m : members) {
    *link = m;
    link = &m->nextSibling;
  }
  return g;
}

// The records of a tree in walk order.
inline std::vector<GEN3D*> walkOrder(GEN3D* shape, bool geometricOnly = false) {
  std::vector<GEN3D*> out;
  auto fn = [](GEN3D* rec, void* data) {
    static_cast<std::vector<GEN3D*>*>(data)->push_back(rec);
    return false;
  };
  if (geometricOnly) {
    Search_Group_REP3D(shape, fn, &out);
  } else {
    Search_Group_GEN3D(shape, fn, &out);
  }
  return out;
}

#endif
