// scenefile.h -- the fake of the scene file format (core/above/scenefile.h).
#ifndef TESTS_SUPPORT_FAKES_SCENEFILE_H
#define TESTS_SUPPORT_FAKES_SCENEFILE_H

#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/above/scenefile.h"

// The four shapes of "LIGHTS.X" ("camera", "sun", "bulb", "spot") for its
// bytes, read whole; null, no scene, for any other bytes.
GEN3D** fakeReadLights(const void* bytes, size_t size, ScnReadResult* result, int32_t flags);

struct FakeScenefile {
  std::function<bool(GEN3D**, int32_t, const char*, int)> scnWriteFile =
      [](GEN3D**, int32_t, const char*, int) { return false; };
  std::function<GEN3D**(const char*)> scnReadFile = [](const char*) -> GEN3D** { return nullptr; };
  // The default lights' resource gives the shapes it holds, by name and
  // kind (so that windows open); any other bytes are no scene.
  std::function<GEN3D**(const void*, size_t, ScnReadResult*, int32_t)> scnReadBytes = fakeReadLights;
};

// The record the fake's functions forward to.
FakeScenefile& fakeScenefile();

#endif
