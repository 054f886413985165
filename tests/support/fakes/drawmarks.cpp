// drawmarks.cpp -- the fake of the marks drawn on shapes: each function
// forwards to its member.
#include "support/fakes/drawmarks.h"

#include "support/fakes/fakes.h"
#include "ui/draw/drawmarks.h"

namespace {

// Replaces the functions that draw marks on shapes with forwards to one static record. Assigned
// members can note which shape, face or points were marked, and nothing is drawn otherwise.
// Pointer arguments are passed on as they are, so a member that keeps points for later must copy
// them during the call.
FakeDrawMarks gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeDrawMarks{}; });

}  // namespace

FakeDrawMarks& fakeDrawMarks() {
  (void)kRegistered;
  return gFake;
}

void drawShapeFlaggedPoints(GEN3D* shape, uint32_t bits, int32_t mode) {
  gFake.drawShapeFlaggedPoints(shape, bits, mode);
}
void drawShapeSelection(GEN3D* shape, int32_t mode) { gFake.drawShapeSelection(shape, mode); }
// The face comes before the shape here, whereas drawFaceHighlight and drawFacetNormal take the
// shape first; the members keep the same orders.
void drawFaceOutline(const int32_t* face, GEN3D* shape) { gFake.drawFaceOutline(face, shape); }
void drawShapeFaceOutlines(GEN3D* shape) { gFake.drawShapeFaceOutlines(shape); }
void drawFaceHighlight(GEN3D* shape, const int32_t* face, int colour) { gFake.drawFaceHighlight(shape, face, colour); }
bool drawFacetNormal(GEN3D* shape, const int32_t* facet, bool highlight) {
  return gFake.drawFacetNormal(shape, facet, highlight);
}
void drawPolyline3D(const POINT3D* points, int32_t n, int32_t close) { gFake.drawPolyline3D(points, n, close); }
void drawPolylineWithPoints(const POINT3D* points, int32_t n, int32_t closed, int colour) {
  gFake.drawPolylineWithPoints(points, n, closed, colour);
}
void drawPointMarkerAt(int x, int y) { gFake.drawPointMarkerAt(x, y); }
void drawPointMarker(POINT3D point) { gFake.drawPointMarker(point); }
void drawDotMarker(int x, int y) { gFake.drawDotMarker(x, y); }
