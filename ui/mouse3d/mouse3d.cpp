// mouse3d.cpp -- the 3D pointer: the axes, the constraint line and the
// ruler that rounds what the pointer gives.
#include "ui/mouse3d/mouse3d.h"

// Stands in for fitting the ruler: the window keeps its ruler as it is.
void mouse3dFitRuler(void) {}

// Stands in for refitting the ruler after a redraw: the ruler is kept.
void mouse3dRefitRuler(void) {}
