// The default clock counts at 60 Hz; hooks replace the clock and the abort
// poll.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "geomkern/gk_clock.h"
#include "support/fakeshell.h"

namespace {
int32_t fixedClock(void) { return -5; }
bool askedToStop(void) { return true; }
}  // namespace

TEST(Clock, DefaultCountsSixtyASecondAndHooksReplaceIt) {
  gkSetClock(nullptr);
  devSetAbortPoll(nullptr);
  int32_t start = devClock();
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  uint32_t elapsed = uint32_t(devClock() - start);
  EXPECT_GE(elapsed, 14u);
  EXPECT_LE(elapsed, 60u);  // generous: a loaded machine may sleep longer
  EXPECT_FALSE(devAbortIsInQueue());

  gkSetClock(fixedClock);
  devSetAbortPoll(askedToStop);
  EXPECT_EQ(devClock(), -5);
  EXPECT_TRUE(devAbortIsInQueue());
  fakeShellInstall();
}
