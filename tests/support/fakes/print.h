// print.h -- the fake of the print display list (core/above/print.h).
#ifndef TESTS_SUPPORT_FAKES_PRINT_H
#define TESTS_SUPPORT_FAKES_PRINT_H

#include <functional>

struct GEN3D;
struct PrintInfos;

struct FakePrint {
  std::function<bool()> printJobOpen = []() { return false; };
  std::function<bool()> printNewInfos = []() { return false; };
  std::function<void()> printFreeInfos = []() {};
  std::function<void*(PrintInfos*, GEN3D*)> printAddShape = [](PrintInfos*, GEN3D*) {
    return nullptr;
  };
};

// The record the fake's functions forward to.
FakePrint& fakePrint();

#endif
