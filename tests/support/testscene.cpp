// testscene.cpp -- a window's scene set directly for tests.
#include "support/testscene.h"

#include "geomkern/gk_array.h"
#include "geomkern/gk_mem.h"

void testSetScene(WindowRec* window, std::initializer_list<GEN3D*> shapes) {
  arrayFreeArray(window->shapes);
  window->shapes = nullptr;
  // The scene array outlives any tool's pool.
  garbyEnterSafe();
  for (GEN3D* s : shapes) window->shapes = arrayAddEntry(window->shapes, s);
  garbyGoOutSafe();
  window->shapeCount = int32_t(shapes.size());
}
