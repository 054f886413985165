// gk_curve.h -- curves: points along circles in the working planes.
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

#endif
