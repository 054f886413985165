// digitizer.h -- the fake of the digitizer (io/digi/digitizer.h).
#ifndef TESTS_SUPPORT_FAKES_DIGITIZER_H
#define TESTS_SUPPORT_FAKES_DIGITIZER_H

#include <functional>

struct FakeDigitizer {
  std::function<bool()> digiConnected = []() { return false; };
};

// The record the fake's functions forward to.
FakeDigitizer& fakeDigitizer();

#endif
