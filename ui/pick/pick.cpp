// pick.cpp -- picking at a view pixel.
#include "ui/pick/pick.h"

// Stands in for the point pick: nothing is picked.
bool pickPoint(int32_t, int32_t, int, POINT3D*) { return false; }

// Stands in for the shape pick: nothing is picked.
GEN3D* pickShape(int) { return nullptr; }

// Stands in for the edge pick: nothing is picked.
const int32_t* pickShapeEdge(GEN3D*, int32_t, int32_t) { return nullptr; }
