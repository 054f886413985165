// gk_curve.h -- curves: points along circles and arcs in the working planes.
//
// Plane codes and the (a, b) axes of a plane are those of gk_vec.h.
#ifndef GEOMKERN_GK_CURVE_H
#define GEOMKERN_GK_CURVE_H

#include "geomkern/gk_types.h"

// A new array (Alloc, in the current pool; the caller frees it) of count
// points evenly spaced on the circle about centre through point, in the
// plane of code 4, 5 or 6 through point: point first (exactly), then on
// counter-clockwise in the plane's (a, b) coordinates, the sense in which
// Angle_2D measures. Every point keeps point's normal coordinate; the radius
// is the distance from centre to point within the plane. Null, with the
// error text set, for a count below 1 or above the largest point count of a
// shape, or an unknown plane code.
POINT3D* Get_cercle3D(POINT3D centre, POINT3D point, int count, int plane);

// A new array (Alloc, in the current pool; the caller frees it) of count
// points on the arc about centre from p0 towards end, in the plane of the
// three points: p0 first and end last (both exactly), evenly spread in
// angle between them, the radius running evenly from p0's distance to
// end's. The arc turns the way the plane code says: counter-clockwise in
// the (a, b) coordinates of plane 4, 5 or 6 (the sense of Get_cercle3D and
// of a positive Determine_plan_plus_perp), clockwise for the negated code;
// so it takes the short way round when p0, centre and end turn that way,
// and the long way otherwise. Points in line with the centre give no turn
// when end lies on p0's side, and a half turn about the plane's normal axis
// when it lies opposite. With p0 on the centre the points run straight
// along end's direction.
//
// *angle (when not null) gets the sweep as Vect_angle_2D and Get_arc3D take
// an angle in that plane: p0 - centre turned by it points along end -
// centre (for points of the plane). *turn (when not null) gets 1 for a
// counter-clockwise arc, -1 for a clockwise one. Null, with the error text
// set and the outputs untouched, for a count below 1 or above the largest
// point count of a shape, or an unknown plane code.
POINT3D* Get_arc3D_Centre_2Points(POINT3D p0, POINT3D end, POINT3D centre, int count, int plane,
                                  float* angle, int* turn);

#endif
