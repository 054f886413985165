// gk_smooth.h -- smoothing the facets of a shape.
#ifndef GEOMKERN_GK_SMOOTH_H
#define GEOMKERN_GK_SMOOTH_H

struct GEN3D;

// Marks the member's edges sharp where their faces meet at more than angle
// (radians) and smooths the rest (the shapes of a foreign import tool).
void Smooth_angle(GEN3D* member, float angle);

#endif
