// scenefile.h -- the fake of the scene file format (core/above/scenefile.h).
#ifndef TESTS_SUPPORT_FAKES_SCENEFILE_H
#define TESTS_SUPPORT_FAKES_SCENEFILE_H

#include <cstdint>
#include <functional>

struct GEN3D;

struct FakeScenefile {
  std::function<bool(GEN3D**, int32_t, const char*, int)> scnWriteFile =
      [](GEN3D**, int32_t, const char*, int) { return false; };
};

// The record the fake's functions forward to.
FakeScenefile& fakeScenefile();

#endif
