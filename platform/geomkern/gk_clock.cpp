// gk_clock.cpp -- devClock and devAbortIsInQueue over hooks the shell sets.
#include "geomkern/gk_clock.h"

#include <chrono>

namespace {

using Tick = std::chrono::duration<int64_t, std::ratio<1, 60>>;

int32_t steadyClock(void) {
  static const auto start = std::chrono::steady_clock::now();
  auto ticks = std::chrono::duration_cast<Tick>(std::chrono::steady_clock::now() - start);
  // Wrap like a 32-bit counter; callers only take unsigned differences.
  return int32_t(uint32_t(uint64_t(ticks.count())));
}

int32_t (*gClock)(void) = steadyClock;
bool (*gAbortPoll)(void) = nullptr;

}  // namespace

int32_t devClock(void) { return gClock(); }

void gkSetClock(int32_t (*fn)(void)) { gClock = fn ? fn : steadyClock; }

bool devAbortIsInQueue(void) { return gAbortPoll && gAbortPoll(); }

void devSetAbortPoll(bool (*fn)(void)) { gAbortPoll = fn; }
