// scenefile.cpp -- the fake of the scene file format: each function forwards to its member.
#include "support/fakes/scenefile.h"

#include "core/above/scenefile.h"
#include "support/fakes/fakes.h"

namespace {

FakeScenefile gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeScenefile{}; });

}  // namespace

FakeScenefile& fakeScenefile() {
  (void)kRegistered;
  return gFake;
}

bool scnWriteFile(GEN3D** shapes, int32_t count, const char* path, int flags) {
  return gFake.scnWriteFile(shapes, count, path, flags);
}
GEN3D** scnReadFile(const char* path) { return gFake.scnReadFile(path); }
GEN3D** scnReadBytes(const void* bytes, size_t size, ScnReadResult* result) {
  return gFake.scnReadBytes(bytes, size, result);
}
