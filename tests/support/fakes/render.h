// render.h -- the fake of the render data model (core/above/render.h).
#ifndef TESTS_SUPPORT_FAKES_RENDER_H
#define TESTS_SUPPORT_FAKES_RENDER_H

#include <functional>

struct RenduRecord;

struct FakeRender {
  std::function<RenduRecord*()> renduNewRecord = []() { return nullptr; };
  std::function<void(RenduRecord*)> renduFreeRecord = [](RenduRecord*) {};
  std::function<bool(int, const char*)> renduRunLibraryScript = [](int, const char*) {
    return false;
  };
};

// The record the fake's functions forward to.
FakeRender& fakeRender();

#endif
