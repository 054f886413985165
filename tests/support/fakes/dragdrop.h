// dragdrop.h -- the fake of drag and drop (core/above/dragdrop.h).
#ifndef TESTS_SUPPORT_FAKES_DRAGDROP_H
#define TESTS_SUPPORT_FAKES_DRAGDROP_H

#include <cstdint>
#include <functional>

struct Bmap;
struct Widget;

struct FakeDragdrop {
  std::function<bool()> dragActive = []() { return false; };
  std::function<void()> dragTrack = []() {};
  std::function<int32_t()> dragToolId = []() { return -1; };
  std::function<void(Widget*)> dragBegin = [](Widget*) {};
  std::function<void(Widget*)> dragDropOnWidget = [](Widget*) {};
  std::function<void()> dragDropOnView = []() {};
  std::function<void()> dragEnd = []() {};
  std::function<Bmap*()> dragPicture = []() { return nullptr; };
};

// The record the fake's functions forward to.
FakeDragdrop& fakeDragdrop();

#endif
