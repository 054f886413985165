// animstamp.cpp -- the animation stamps of the shapes.
#include "core/above/anim.h"
#include "render/animstamp.h"

// Stands in for deleting a shape's stamps: shapes have none.
void AnimDeleteAllAnimStamp(GEN3D*) {}

// Stands in for reading a shape's frame stamp: no shape keeps one.
int32_t animGetFrameStamp(GEN3D*) { return -1; }

// Stands in for posing the animated shapes: none is animated.
void animPoseShapes(GEN3D**, GEN3D*, int32_t) {}
