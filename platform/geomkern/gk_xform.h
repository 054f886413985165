// gk_xform.h -- moving, turning and scaling a shape in place.
//
// Each transform works on shape and every member of its tree, and on the
// points a record's occurrences name (gk_occur.h): the facet or curve points
// (with a decor shape's second point array alongside), a light's or
// camera's three handle points, or a NURBS record's control points. A NURBS
// record moved whole maps its samples (and its curve's knot points) with its
// control points; one whose selected control points move has its samples
// made again from them (Update_Forme_Topo_Diff).
//
// Point selections. When some record of the tree carries a point selection
// (a non-empty REP3D::selected list), only the selected points move, and
// records without a selection keep all their points. Otherwise every point
// of the tree moves.
//
// What follows the points:
// - the reference point (Base_GEN3D) of every record whose points move (of a
//   group node when points of its tree move);
// - the texture frame's origin and axis ends (frame[0] to frame[3]) of every
//   record moved or turned as a whole, that is without a selection; a scale
//   leaves the frame to the caller (the scale tool scales it when it ends);
// - the boxes and box centres of the whole tree (Update_Box_GEN3D), and the
//   change counters.
// Projected points are left as they are until the next projection.
//
// Each returns false, changing nothing, for a null shape or a vector, centre,
// sine, cosine or factor that is not a finite number (with the error text
// set), or an unknown axis code.
#ifndef GEOMKERN_GK_XFORM_H
#define GEOMKERN_GK_XFORM_H

#include "geomkern/gk_types.h"

struct GEN3D;

// Translates the shape by v.
bool Move_GEN3D(GEN3D* shape, POINT3D v);

// The same as Move_GEN3D, under the name some tools use.
bool Offset_GEN3D(GEN3D* shape, POINT3D v);

// Turns the shape about centre by the angle whose sine and cosine are given,
// about axis 1 x, 2 y or 3 z, in the kernel's rotation sense (gk_vec.h: a
// positive angle turns the second of the two other axes towards the first).
// The sine and cosine are used as given, never renormalised, so a quarter
// turn with cosine 0 and sine 1 is exact.
bool Rotate_GEN3D(GEN3D* shape, POINT3D centre, double sinA, double cosA, int axis);

// Scales the shape about centre by factors.x, .y and .z along each axis. A
// negative factor mirrors the points only: the faces then face inwards, and
// the caller inverts them (Invert_Faces_GEN3D).
bool Expand_GEN3D(GEN3D* shape, POINT3D centre, POINT3D factors);

#endif
