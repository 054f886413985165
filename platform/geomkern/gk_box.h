// gk_box.h -- bounding boxes: corners, the edge and face tables every box
// drawing and picking walks, and the small operations shapes need.
//
// A BOX holds xmin, xmax, ymin, ymax, zmin, zmax (gk_types.h). Numbering,
// fixed once for the whole program:
//
//   corners  0 (xmin, ymin, zmin)  1 (xmax, ymin, zmin)
//            2 (xmax, ymin, zmax)  3 (xmin, ymin, zmax)
//            4 to 7: corners 0 to 3 moved to ymax
//
//   edges    0 0-1   1 1-2   2 2-3   3 3-0    the ymin ring
//            4 0-4   5 1-5   6 2-6   7 3-7    the uprights
//            8 4-5   9 5-6  10 6-7  11 7-4    the ymax ring
//   so edges {0,1,2,3} lie on a y face, {1,5,9,6} on an x face and
//   {0,4,8,5} on a z face, and every edge joins two corners that differ in
//   one coordinate only.
//
//   faces    packed like a facet shape's faces, 5 words each (the corner
//            count 4, then the corners counter-clockwise seen from outside):
//            0 z = zmin (0,4,5,1)   1 x = xmax (1,5,6,2)
//            2 z = zmax (3,2,6,7)   3 x = xmin (0,3,7,4)
//            4 y = ymax (4,7,6,5)   5 y = ymin (0,1,2,3), the bottom,
//            starting at word 25.
//   A face pointer names a box face when it points at the start of one of
//   the six faces of BOXtoFACES (gkBoxFaceIndex).
//
// An empty box (Init_BOX) has each minimum above its maximum; the operations
// below leave it empty, and adding a point or a box makes it that extent.
#ifndef GEOMKERN_GK_BOX_H
#define GEOMKERN_GK_BOX_H

#include <cstdint>

#include "geomkern/gk_types.h"

// The 12 edges as pairs of corner numbers, laid out like a facet shape's
// edges (two int32 a pair).
extern const int32_t BOXtoEDGES[24];

// The 6 faces, 5 words each (30 words).
extern const int32_t BOXtoFACES[30];

// The eight corners of box, numbered as above.
void BOXtoPOINT3D(BOX box, POINT3D corners[8]);

// The face number (0 to 5) when face points at the start of a face of
// BOXtoFACES, else -1.
int gkBoxFaceIndex(const int32_t* face);

// Moves box by v.
void Deplace_boite(BOX* box, POINT3D v);

// Scales box about centre by factors.x, .y, .z along each axis; a negative
// factor mirrors, and each range is sorted again so that min <= max.
void Expand_BOX(BOX* box, POINT3D centre, POINT3D factors);

// Makes box empty.
void Init_BOX(BOX* box);

// True when box is empty (some minimum above its maximum, or not a number).
bool Empty_BOX(BOX box);

// Grows box to hold p.
void Add_POINT3D_BOX(BOX* box, POINT3D p);

// Grows box to hold other; an empty other changes nothing.
void Union_BOX(BOX* box, BOX other);

// The centre of box; the origin for an empty box.
POINT3D Centre_BOX(BOX box);

#endif
