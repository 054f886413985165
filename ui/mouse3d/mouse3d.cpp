// mouse3d.cpp -- the 3D pointer: the axes, the constraint line and the
// ruler that rounds what the pointer gives.
#include "core/above/mouse3d.h"

// Stands in for fitting the ruler: the window keeps its ruler as it is.
void mouse3dFitRuler(void) {}
