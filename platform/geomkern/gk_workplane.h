// gk_workplane.h -- moving shapes into and out of the working plane's frame.
//
// While a window's working plane is on, its shapes are held in the plane's
// frame: the rigid motion that takes the window's workPlaneCentre to the
// origin and turns workPlaneNormal onto the world axis workPlaneAxis (the
// shortest turn about an axis at right angles to both; a half turn about an
// axis at right angles to the normal when the two point opposite ways) lays
// the plane on the world plane through the origin at right angles to that
// axis. With a zero normal or axis there is no turn to make, and the motion
// is the translation alone.
//
// The motion acts on the shape and every record of its tree, on all their
// points whatever is selected: facet and curve points (a decor shape's
// second points too), NURBS control points and a curve's cached knot
// points, a light's or camera's three handle points, the frame's origin and
// axis ends, the reference point; boxes and box centres are recomputed. The
// frame's scale vector and the projected points are left as they are.
//
// Both directions build the motion in double from the same three vectors of
// the current window, so DesOrienter_forme_PlanW after Orienter_forme_PlanW
// in one window gives the coordinates back to float rounding. Neither reads
// workPlaneOn: callers decide when the plane applies.
#ifndef GEOMKERN_GK_WORKPLANE_H
#define GEOMKERN_GK_WORKPLANE_H

struct GEN3D;

// Moves shape into the current window's working-plane frame, in place.
// False, nothing moved, for a null shape, no current window, or a plane
// vector that is not finite (with the error text set).
bool Orienter_forme_PlanW(GEN3D* shape);

// The inverse motion: moves shape from the working-plane frame back to the
// world, in place. False as Orienter_forme_PlanW.
bool DesOrienter_forme_PlanW(GEN3D* shape);

#endif
