// animstamp.cpp -- the animation stamps of the shapes.
#include "core/above/anim.h"

// Stands in for deleting a shape's stamps: shapes have none.
void AnimDeleteAllAnimStamp(GEN3D*) {}
