// scenefile.h -- the fake of the scene file format (core/above/scenefile.h).
#ifndef TESTS_SUPPORT_FAKES_SCENEFILE_H
#define TESTS_SUPPORT_FAKES_SCENEFILE_H

#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/above/scenefile.h"

struct FakeScenefile {
  std::function<bool(GEN3D**, int32_t, const char*, int)> scnWriteFile =
      [](GEN3D**, int32_t, const char*, int) { return false; };
  std::function<GEN3D**(const char*)> scnReadFile = [](const char*) -> GEN3D** { return nullptr; };
  std::function<GEN3D**(const void*, size_t, ScnReadResult*)> scnReadBytes =
      [](const void*, size_t, ScnReadResult* result) -> GEN3D** {
    if (result) *result = SCN_READ_NOT_SCENE;
    return nullptr;
  };
};

// The record the fake's functions forward to.
FakeScenefile& fakeScenefile();

#endif
