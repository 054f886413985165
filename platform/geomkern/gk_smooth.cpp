// gk_smooth.cpp -- smoothing the facets of a shape.
#include "geomkern/gk_smooth.h"

// Stands in for the smoothing by angle: the member is left unsmoothed.
void Smooth_angle(GEN3D*, float) {}
