// rendu_fixture.h -- a current window for the render data model's tests,
// which checks that every test gives back every block, handle and
// subscription it took. The window's scene (testSetScene) is freed with it.
#ifndef TESTS_RENDER_RENDU_FIXTURE_H
#define TESTS_RENDER_RENDU_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>

#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_handle.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_notify.h"
#include "geomkern/gk_shape.h"
#include "render/rendu.h"

class RenduTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<WindowRec>();
    gWindow = window.get();
    notifyInit();
    blocks0 = garbyLiveBlocks();
    handles0 = gkHandleLiveCount();
    subscriptions0 = notifyLiveSubscriptions();
  }
  void TearDown() override {
    // The scene a test made goes with the window.
    Free_Array_GEN3D(window->shapes);
    window->shapes = nullptr;
    EXPECT_EQ(arraySize(window->shapeRecords), 0) << "shape records left alive";
    arrayFreeArray(window->shapeRecords);
    window->shapeRecords = nullptr;
    EXPECT_EQ(garbyLiveBlocks(), blocks0) << "blocks leaked";
    EXPECT_EQ(gkHandleLiveCount(), handles0) << "handles left";
    EXPECT_EQ(notifyLiveSubscriptions(), subscriptions0) << "subscriptions left";
    notifyExit();
    gWindow = nullptr;
  }

  std::unique_ptr<WindowRec> window;
  size_t blocks0 = 0, handles0 = 0, subscriptions0 = 0;
};

#endif
