// balloon.h -- the fake of the message balloon tool (core/above/balloon.h).
#ifndef TESTS_SUPPORT_FAKES_BALLOON_H
#define TESTS_SUPPORT_FAKES_BALLOON_H

#include <functional>

struct FakeBalloon {
  std::function<bool()> balloonShown = []() { return false; };
};

// The record the fake's functions forward to.
FakeBalloon& fakeBalloon();

#endif
