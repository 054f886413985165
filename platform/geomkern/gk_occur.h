// gk_occur.h -- point occurrences: the points of a shape that selection,
// point numbers, key frames and point transforms act on.
//
// A record's occurrence points are:
// - the NURBS control points when it carries a NURBS curve or patch (a
//   patch's row by row: row i, column j is i * cols + j);
// - the three handle points (position, aim, aperture) of a light or camera;
// - otherwise its facet or curve points.
// A group node has none of its own. Point numbers run over a group tree in
// walk order (Search_Group_GEN3D): a member's first number is the sum of the
// occurGetMax of the records before it.
#ifndef GEOMKERN_GK_OCCUR_H
#define GEOMKERN_GK_OCCUR_H

#include <cstdint>

#include "geomkern/gk_types.h"

struct GEN3D;

// The number of occurrence points of that record (not its members); 0 for
// null or a group node.
int32_t occurGetMax(const GEN3D* member);

// A writable pointer to occurrence point i of that record, or null when i is
// outside 0 .. occurGetMax - 1 (or the record is null).
POINT3D* occurGetPoint(GEN3D* member, int32_t i);

// True when occurrence point i of that record is selected: bit 1 of its
// mark byte (of handleMarks for a light or a camera). False for null, a
// group node, a record without marks, or i outside 0 .. occurGetMax - 1.
bool occurIsPtOccur(const GEN3D* member, int32_t i);

// Selects occurrence point `point` of that record: its mark byte gets bit 1
// and the point joins the selected-point list, once (a point already
// selected stays as it is). The marks are made, in the record's pool, when
// the record had none. For records whose occurrences are their facet or
// curve points; false, nothing changed, for a record carrying NURBS, a
// light, a camera, a group node, null, or a point outside
// 0 .. occurGetMax - 1.
bool Ajoute_point_occur(GEN3D* member, int32_t point);

#endif
