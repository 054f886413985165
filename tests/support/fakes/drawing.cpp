// drawing.cpp -- the fake of the device drawing layer and the screen feedback drawing: each
// function forwards to its member.
#include "support/fakes/drawing.h"

#include "core/above/drawing.h"
#include "support/fakes/fakes.h"

namespace {

// Replaces the drawing functions with forwards to one static record, so code that draws can run
// without a device. A test observes drawing by assigning members that record their arguments, in
// the order the calls arrive. Unassigned members draw nothing.
FakeDrawing gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeDrawing{}; });

}  // namespace

FakeDrawing& fakeDrawing() {
  (void)kRegistered;
  return gFake;
}

int devInit(void) { return gFake.devInit(); }
void devSetColor(int index) { gFake.devSetColor(index); }
void devFillRect(int x, int y, int width, int height) { gFake.devFillRect(x, y, width, height); }
void devClearView(int index) { gFake.devClearView(index); }
void devDrawText(int x, int y, const char* text) { gFake.devDrawText(x, y, text); }
void devSetWriteMode(int mode) { gFake.devSetWriteMode(mode); }
void devLine(int x1, int y1, int x2, int y2) { gFake.devLine(x1, y1, x2, y2); }
void devFrameRect(int x, int y, int width, int height) { gFake.devFrameRect(x, y, width, height); }
void drawShape(GEN3D* shape, int32_t mode) { gFake.drawShape(shape, mode); }
// Only the shapes and their count reach the member. The rectangle, the two integers and the two
// flags are dropped, so a test cannot check them without widening the member's signature.
Bmap* drawShapesPicture(GEN3D** shapes, int count, BOITE_2D, int, int, bool, bool) {
  return gFake.drawShapesPicture(shapes, count);
}
void drawSceneShapes(void) { gFake.drawSceneShapes(); }
void drawCursorAt(Bmap* picture, int x, int y) { gFake.drawCursorAt(picture, x, y); }
void drawSetToolCursor(int index) { gFake.drawSetToolCursor(index); }
void drawSetToolCursorEntry(Bmap* entry) { gFake.drawSetToolCursorEntry(entry); }
