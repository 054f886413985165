// snap.cpp -- snapping: the snapped point and the marks of the snapped-to
// points and edges.
#include "core/above/picking.h"
#include "core/eventmgr.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "ui/mouse3d/mouse3d_impl.h"
#include "ui/pick/snap.h"

// Stands in for snapping. Shift (bit 1) asks for a point of a shape, and
// none is found yet, so the 3D pointer points as usual; without it the
// point is the pointer's own, under the mouse on the working plane through
// the reference (the world origin for none).
bool pickSnapPoint(const POINT3D* reference, POINT3D* out) {
  if (!gWindow || !out || (evtInputState()->modifiers & 1)) return false;
  *out = mouse3dPointOnPlane(gWindow->mouseX, gWindow->mouseY, reference ? *reference : POINT3D{0, 0, 0});
  return true;
}

// Stands in for the snap marks: none is shown.
void pickClearSnap(void) {}
