// gk_plist.h -- operations on lists of points: moves, scales and turns in
// place, the plane, centre and limits of a list, and the tangents and
// osculating planes of a polyline.
//
// A list is a pointer and a count. A null list or a count below 1 is an
// empty list: in-place operations then do nothing and queries answer the
// zero vector. Turns follow the conventions of gk_vec.h.
#ifndef GEOMKERN_GK_PLIST_H
#define GEOMKERN_GK_PLIST_H

#include "geomkern/gk_types.h"

// Moves k points by v.
void Deplace_liste(POINT3D* points, int k, POINT3D v);

// Scales k points about centre by factors.x, .y and .z along each axis.
void Dilate_liste(POINT3D* points, int k, POINT3D centre, POINT3D factors);

// Turns k points about centre by the rotation that takes the direction
// `from` onto the direction `to` (the shortest one, about from x to);
// exchanging the two turns them back. Opposite directions turn by a half
// turn about an axis perpendicular to from. Nothing moves when either
// direction is zero.
void Orienter_liste(POINT3D* points, int k, POINT3D centre, POINT3D from, POINT3D to);

// The unit normal of the plane of k points (Newell's method): the points run
// counter-clockwise seen from its tip. Zero when the points are collinear
// or fewer than three.
POINT3D Normale_liste(const POINT3D* points, int k);

// The centroid of k points.
POINT3D Centre_geometrique_liste(const POINT3D* points, int k);

// The limits of k points in BOX order: xmin, xmax, ymin, ymax, zmin, zmax.
// An empty list writes six zeros.
void Limites_3D_liste(const POINT3D* points, int k, float limits[6]);

// The unit mitre direction at b of the path a, b, c: the sum of the unit
// vectors b - a and c - b, normalised. Zero when the path turns straight
// back; the direction of the other segment when one of them is null.
POINT3D Direction(POINT3D a, POINT3D b, POINT3D c);

// A new array (Alloc, in the current pool) of count unit tangents of the
// polyline, one per point: central differences, one-sided at the ends of an
// open polyline; a closed one wraps. Where the central difference vanishes
// (the path turns straight back) a one-sided one is used; a point that
// coincides with its neighbours takes the nearest tangent before it, else
// after it; zero vectors only when every point coincides. Null for an empty
// list. The caller frees it.
POINT3D* Tangentes(const POINT3D* points, int count, bool closed);

// A new array (Alloc) of count unit normals of the osculating plane at each
// point of the polyline. Where the polyline runs straight the previous normal
// is kept (the first bend's normal before it); consecutive normals are kept
// on the same side, so the frame does not flip at inflections. A polyline
// that never bends gets d x (0, 1, 0) with d its direction, or d x (1, 0, 0)
// when it runs along y, and (0, 0, 1) when it has no direction at all.
// Null for an empty list. The caller frees it.
POINT3D* OsculatorPlanes(const POINT3D* points, int count, bool closed);

#endif
