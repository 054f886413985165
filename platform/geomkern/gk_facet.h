// gk_facet.h -- building the facet form of a shape: points, faces and the
// edge list derived from them.
//
// Faces are packed in REP3D::faces: each face is its corner count k, then k
// point indices. Every function here reads faces defensively: a face whose
// count runs past faceWords ends the list, and a corner outside
// 0 .. nPoints - 1 makes that face contribute no edge, so a damaged face list
// from a file never reads outside the arrays. Arrays grow in the shape's own
// memory pool.
#ifndef GEOMKERN_GK_FACET_H
#define GEOMKERN_GK_FACET_H

#include <cstdint>

#include "geomkern/gk_types.h"

struct GEN3D;

// Rebuilds shape's edge list (that record only): with faces, the distinct
// sides of the faces (a-b and b-a are one edge), each kept in the order and
// direction of its first face; without faces, for a curve, the edges between
// consecutive points and, when the curve is closed (status bit 0x8 clear)
// with at least three points, the closing edge. Other records without faces
// (wires) keep their explicit edges. Per-edge bytes, when the shape has
// them, follow their edges to the new list (new edges get zero bytes).
// Raises the change counter. Null is accepted.
void Cree_aretes_forme(GEN3D* shape);

// Appends point to shape's points; the projected points and the marks grow
// with it when the shape has them. Returns the new point's index, or -1 for
// a null shape or a shape that already holds the most points a shape may.
int32_t Cree_point_forme(GEN3D* shape, POINT3D point);

// Appends a face of count corners through count new points (copies of
// points, appended to the shape). When the shape has an edge list, the new
// face's sides are appended to it (they are new, since their points are).
// mode must be 0 (the only form defined). False, nothing changed, for a null
// shape or points, a count below 1, another mode, or a shape that would grow
// past the largest arrays a shape may hold.
bool dataAddFaceInRep3D(GEN3D* shape, const POINT3D* points, int mode, int32_t count);

// The clean-up of a shape brought in by a foreign import tool: merging
// adjacent coplanar faces into one, and removing the points that lie on a
// straight run of a face outline.
void KillCoplanarEdges(GEN3D* shape);
void KillColinearEdges(GEN3D* shape);

#endif
