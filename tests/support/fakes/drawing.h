// drawing.h -- the fake of the device drawing layer and the screen feedback drawing
// (core/above/drawing.h).
#ifndef TESTS_SUPPORT_FAKES_DRAWING_H
#define TESTS_SUPPORT_FAKES_DRAWING_H

#include <cstdint>
#include <functional>

struct Bmap;
struct GEN3D;

struct FakeDrawing {
  std::function<int()> devInit = []() { return 0; };
  std::function<void(int)> devSetColor = [](int) {};
  std::function<void(int, int, int, int)> devFillRect = [](int, int, int, int) {};
  std::function<void(int)> devClearView = [](int) {};
  std::function<void(int, int, const char*)> devDrawText = [](int, int, const char*) {};
  std::function<void(int)> devSetWriteMode = [](int) {};
  std::function<void(int, int, int, int)> devLine = [](int, int, int, int) {};
  std::function<void(int, int, int, int)> devFrameRect = [](int, int, int, int) {};
  std::function<void(GEN3D*, int32_t)> drawShape = [](GEN3D*, int32_t) {};
  std::function<void()> drawSceneShapes = []() {};
  std::function<void(Bmap*, int, int)> drawCursorAt = [](Bmap*, int, int) {};
  std::function<void(int)> drawSetToolCursor = [](int) {};
  std::function<void(Bmap*)> drawSetToolCursorEntry = [](Bmap*) {};
  // No thumbnail can be drawn.
  std::function<Bmap*(GEN3D**, int)> drawShapesPicture = [](GEN3D**, int) -> Bmap* { return nullptr; };
};

// The record the fake's functions forward to.
FakeDrawing& fakeDrawing();

#endif
