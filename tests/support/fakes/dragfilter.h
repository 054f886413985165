// dragfilter.h -- the fake of what the widgets ask of the drag under way
// (io/drag/dragfilter.h).
#ifndef TESTS_SUPPORT_FAKES_DRAGFILTER_H
#define TESTS_SUPPORT_FAKES_DRAGFILTER_H

#include <functional>

struct Widget;

struct FakeDragfilter {
  // The drag test: marks nothing, keeps the widget in the running.
  std::function<bool(Widget*)> dragFilterTarget = [](Widget*) { return true; };
  // The drag's values: none.
  std::function<bool(int, const char*, void*)> dragMatch = [](int, const char*, void*) {
    return false;
  };
};

// The record the fake's functions forward to.
FakeDragfilter& fakeDragfilter();

#endif
