// rendu_fixture.h -- a current window for the render data model's tests,
// which checks that every test gives back every block and subscription it
// took.
#ifndef TESTS_RENDER_RENDU_FIXTURE_H
#define TESTS_RENDER_RENDU_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>

#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_notify.h"
#include "render/rendu.h"

class RenduTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<WindowRec>();
    gWindow = window.get();
    notifyInit();
    blocks0 = garbyLiveBlocks();
    subscriptions0 = notifyLiveSubscriptions();
  }
  void TearDown() override {
    EXPECT_EQ(garbyLiveBlocks(), blocks0) << "blocks leaked";
    EXPECT_EQ(notifyLiveSubscriptions(), subscriptions0) << "subscriptions left";
    notifyExit();
    gWindow = nullptr;
  }

  std::unique_ptr<WindowRec> window;
  size_t blocks0 = 0, subscriptions0 = 0;
};

#endif
