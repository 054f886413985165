// measure.h -- the fake of the measurement notes (core/above/measure.h).
#ifndef TESTS_SUPPORT_FAKES_MEASURE_H
#define TESTS_SUPPORT_FAKES_MEASURE_H

#include <functional>

struct MeasureNote;

struct FakeMeasure {
  std::function<MeasureNote*(const MeasureNote*, const void*)> measAddNote =
      [](const MeasureNote*, const void*) -> MeasureNote* { return nullptr; };
  std::function<void()> measDrawNotes = []() {};
  std::function<void()> measFreeNotes = []() {};
};

// The record the fake's functions forward to.
FakeMeasure& fakeMeasure();

#endif
