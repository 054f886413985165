// snap.cpp -- snapping: the snapped point and the marks of the snapped-to
// points and edges.
#include "core/above/picking.h"
#include "ui/pick/snap.h"

// Stands in for snapping: no point is ever found.
bool pickSnapPoint(const POINT3D*, POINT3D*) { return false; }

// Stands in for the snap marks: none is shown.
void pickClearSnap(void) {}
