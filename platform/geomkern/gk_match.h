// gk_match.h -- comparing the points of two shapes, for the script
// commands that ask whether one shape lies within another or equals it.
//
// A record's points here are its own facet or curve points (REP3D), not its
// members' and not its control points; two points match when Egal_POINT3D
// holds (each coordinate within the kernel's tolerance).
#ifndef GEOMKERN_GK_MATCH_H
#define GEOMKERN_GK_MATCH_H

#include "geomkern/gk_types.h"

struct GEN3D;

// A new array (Alloc, in the current pool; the caller frees it) of the
// record's points sorted by x, then y, then z. Null for a null record or one
// with no point.
POINT3D* GetSortedPOINT3D(const GEN3D* shape);

// True when every point of a matches a point of b (so a record with no
// point lies in any record). sorted is null, or the two records' arrays
// from GetSortedPOINT3D, a's then b's, which saves sorting them again when
// the caller compares both ways. mode must be 0, the only one defined.
// False for a null record or another mode.
bool Correspond_forme(const GEN3D* a, const GEN3D* b, POINT3D* const* sorted, int mode);

#endif
