// navigate.h -- the fake of the view navigation (core/above/navigate.h):
// each drag is recorded by its value.
#ifndef TESTS_SUPPORT_FAKES_NAVIGATE_H
#define TESTS_SUPPORT_FAKES_NAVIGATE_H

#include <cstdint>
#include <vector>

struct FakeNavigate {
  std::vector<int32_t> drags;  // the drag values, in order
};

// The record the fake's functions write to.
FakeNavigate& fakeNavigate();

#endif
