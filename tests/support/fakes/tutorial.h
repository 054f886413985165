// tutorial.h -- the fake of the tools' tutorials (ui/help/tutorial.h).
#ifndef TESTS_SUPPORT_FAKES_TUTORIAL_H
#define TESTS_SUPPORT_FAKES_TUTORIAL_H

#include <cstdint>
#include <functional>

struct FakeTutorial {
  std::function<void(int, int, int32_t, int)> helpShowTutorial = [](int, int, int32_t, int) {};
};

// The record the fake's functions forward to.
FakeTutorial& fakeTutorial();

#endif
