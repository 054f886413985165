// measure.h -- the fake of the measurement notes (core/above/measure.h).
#ifndef TESTS_SUPPORT_FAKES_MEASURE_H
#define TESTS_SUPPORT_FAKES_MEASURE_H

#include <functional>

struct FakeMeasure {
  std::function<void()> measDrawNotes = []() {};
  std::function<void()> measFreeNotes = []() {};
};

// The record the fake's functions forward to.
FakeMeasure& fakeMeasure();

#endif
