// scenefile.cpp -- the fake of the scene file format: each function forwards to its member.
#include "support/fakes/scenefile.h"

#include <cstring>

#include "core/above/scenefile.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_rsrc.h"
#include "geomkern/gk_shape.h"
#include "support/fakes/fakes.h"

namespace {

// Replaces scene reading and writing with a record of callables, and supplies one working reader.
// That reader does not parse: it compares the bytes with the "LIGHTS.X" resource and, on a match,
// builds a fixed set of shapes. It is the default of scnReadBytes, so it runs until a test assigns
// another.
FakeScenefile gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeScenefile{}; });

}  // namespace

GEN3D** fakeReadLights(const void* bytes, size_t size, ScnReadResult* result, int32_t) {
  char* lights = rsrcGetResource("LIGHTS.X");
  // A missing resource or a different size settles the answer before memcmp, which thus stays
  // within the resource. The comparison must finish before the copy is freed.
  const bool same = lights && size == rsrcGetResourceSize("LIGHTS.X") && std::memcmp(bytes, lights, size) == 0;
  FreeSafe(lights);
  if (result) *result = same ? SCN_READ_WHOLE : SCN_READ_NOT_SCENE;
  if (!same) return nullptr;
  GEN3D** shapes = nullptr;
  const struct {
    const char* name;
    int32_t type;  // 0: the camera
  } roles[] = {{"camera", 0}, {"sun", GK_LIGHT_SUN}, {"bulb", GK_LIGHT_BULB}, {"spot", GK_LIGHT_SPOT}};
  for (const auto& r : roles) {
    // Type 0 selects the camera, so this table works only while the light kinds are non-zero.
    GEN3D* s = r.type ? New_SPOT3D(r.type) : New_CAMERA3D();
    std::strcpy(s->name, r.name);
    // The array starts as null and may move as it grows, so the returned pointer has to replace
    // the old one.
    shapes = arrayAddEntry(shapes, s);
  }
  return shapes;
}

FakeScenefile& fakeScenefile() {
  (void)kRegistered;
  return gFake;
}

bool scnWriteFile(GEN3D** shapes, int32_t count, const char* path, int flags) {
  return gFake.scnWriteFile(shapes, count, path, flags);
}
GEN3D** scnReadFile(const char* path) { return gFake.scnReadFile(path); }
GEN3D** scnReadBytes(const void* bytes, size_t size, ScnReadResult* result, int32_t flags) {
  return gFake.scnReadBytes(bytes, size, result, flags);
}
