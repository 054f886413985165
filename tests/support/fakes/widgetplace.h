// widgetplace.h -- the fake of the widget placement (core/above/widgetplace.h).
#ifndef TESTS_SUPPORT_FAKES_WIDGETPLACE_H
#define TESTS_SUPPORT_FAKES_WIDGETPLACE_H

#include <cstdint>
#include <functional>

struct Widget;

struct FakeWidgetplace {
  std::function<Widget*(int, const intptr_t*)> widgetFindAt = [](int, const intptr_t*) {
    return nullptr;
  };
};

// The record the fake's functions forward to.
FakeWidgetplace& fakeWidgetplace();

#endif
