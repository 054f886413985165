// snap.cpp -- snapping: the marks of the snapped-to points and edges.
#include "core/above/picking.h"

// Stands in for the snap marks: none is shown.
void pickClearSnap(void) {}
