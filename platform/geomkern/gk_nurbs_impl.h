// gk_nurbs_impl.h -- what the NURBS and occurrence modules share (private to
// geomkern: nothing outside the kernel includes it).
#ifndef GEOMKERN_GK_NURBS_IMPL_H
#define GEOMKERN_GK_NURBS_IMPL_H

#include <cstddef>
#include <cstdint>

struct Patch_NURBS;

// True when block can be read as count elements of size bytes: count 0, or
// a block that holds at least count of them. A negative count never holds.
bool gkHolds(const void* block, int32_t count, size_t size);

// rows * cols of the patch: its control points; 0 for null, a negative
// count, or a product past the kernel's count limit.
int32_t gkPatchPoints(const Patch_NURBS* patch);

#endif
