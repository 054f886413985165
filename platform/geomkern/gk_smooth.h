// gk_smooth.h -- smoothing shapes.
#ifndef GEOMKERN_GK_SMOOTH_H
#define GEOMKERN_GK_SMOOTH_H

struct GEN3D;

// Marks the member's edges sharp where their faces meet at more than angle
// (radians) and smooths the rest (the shapes of a foreign import tool).
void Smooth_angle(GEN3D* member, float angle);

// A smoothed copy of shape (Copy_GEN3D: same key words, shared stamps) in
// the current pool. Each facet member of the tree that carries no NURBS
// patch is given one step of plain subdivision, with no sharp edge: every
// face of k corners becomes k quads through its centre and the points that
// stand for its sides, and every old point moves to a weighted mean of its
// neighbourhood (Catmull-Clark's rule; a border keeps to the border, and a
// point where the surface is not a plain fan of faces stays where it is), so
// every new point is a mean of old ones and the smoothed member stays within
// its old box. Old points keep their numbers; the face centres follow, one
// per face in face order, then one point per side in the order the sides
// are first met. The member's edges are rebuilt, its per-edge bytes and
// point selection dropped, its smoothing level set to 0. Faces of fewer
// than three distinct corners, or naming a point that does not exist, are
// left out. Curves, lights, cameras and patches are copied as they are.
//
// range must be 0, the only form defined. Null for a null shape, another
// range, or a member that would grow past the largest arrays a shape may
// hold (with the error text set; nothing is made).
GEN3D* Lisser_forme(const GEN3D* shape, int range);

#endif
