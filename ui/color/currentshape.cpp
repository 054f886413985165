// currentshape.cpp -- the current shape and its select colour.
#include "core/above/picking.h"

#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"

// Stands in for making a shape current: the window's current shape is set
// directly, without its colour.
void pickSetCurrent(GEN3D* shape) {
  if (gWindow) gWindow->currentShape = shape;
}
