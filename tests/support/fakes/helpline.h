// helpline.h -- the fake of the help line, the help window and the control bar
// (core/above/helpline.h).
#ifndef TESTS_SUPPORT_FAKES_HELPLINE_H
#define TESTS_SUPPORT_FAKES_HELPLINE_H

#include <cstdint>
#include <functional>

#include "core/eventmgr.h"

struct FakeHelpline {
  std::function<void()> helpBeginItems = []() {};
  std::function<void()> helpEndItems = []() {};
  std::function<bool()> helpHasItems = []() { return false; };
  std::function<void()> helpFreeItems = []() {};
  std::function<void(int, int32_t)> helpAddItem = [](int, int32_t) {};
  std::function<void()> helpForceRefresh = []() {};
  std::function<const char*(int)> helpGetSlotLabel = [](int) { return ""; };
  std::function<void()> helpUpdateStatus = []() {};
  std::function<void()> helpRefreshWindow = []() {};
  std::function<bool()> helpWindowShown = []() { return false; };
  std::function<int32_t()> helpLastRepaint = []() { return evtNow; };
  std::function<void(bool)> helpOpenWindow = [](bool) {};
  std::function<void()> helpCloseWindow = []() {};
  std::function<void()> helpInitControlBar = []() {};
};

// The record the fake's functions forward to.
FakeHelpline& fakeHelpline();

#endif
