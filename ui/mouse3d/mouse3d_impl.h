// mouse3d_impl.h -- what the 3D pointer's files share: pointing a pixel on
// the working plane or on an axis, screen lines, the axes a mode draws and
// where they cross the view, the ruler's table and its steps, and the
// exclusive-or pen.
#ifndef UI_MOUSE3D_MOUSE3D_IMPL_H
#define UI_MOUSE3D_MOUSE3D_IMPL_H

#include <cstdint>

#include "geomkern/gk_types.h"

struct PROJ3D;

// ---- Pointing (mouse3d_line.cpp) -------------------------------------------------------

// The point under the pixel on the working plane through reference; (0, 0,
// 0) for a plane code other than 4, 5 and 6.
POINT3D mouse3dPointOnPlane(double x, double y, const POINT3D& reference);

// The point under the pixel on the axis (1 X, 2 Y, 3 Z) through reference,
// pointed through the plane the view's plane-choice flags give that axis:
// its axis coordinate from there, the other two the reference's.
POINT3D mouse3dPointOnAxis(double x, double y, int32_t axis, const POINT3D& reference);

// The screen line through two pixels, as mouse3dSetConstraintLine gives it.
void mouse3dScreenLine(const PROJ3D& a, const PROJ3D& b, double* slope, double* intercept);

// A world point's coordinate on an axis (1 X, 2 Y, 3 Z; any other code
// counts as X), to read or write.
float* mouse3dAxisCoord(POINT3D* p, int32_t axis);

// ---- Axes and their extent (mouse3d_draw.cpp) ---------------------------------------------

// The axes a mode draws: the mode's axis, or for mode 0 the two axes of the
// working plane (none for another plane code). Returns how many.
int mouse3dAxesOf(int32_t mode, int32_t axes[2]);

// The smallest and largest axis coordinates at which the axis through point
// leaves the view.
void mouse3dAxisExtent(int32_t axis, const POINT3D& point, float* lo, float* hi);

// The graduations of the mode's axes through point, in XOR (drawn twice
// they disappear). Nothing while the ruler has no ticks.
void mouse3dDrawGraduations(int32_t mode, const POINT3D* point);

// ---- The ruler (mouse3d_ruler.cpp) -----------------------------------------------------

// The unit table of the length-unit preference (the inch table for inches
// and feet, the metric one otherwise) and its length.
const int32_t* mouse3dUnitTable(int32_t* count);

// The size (1, 3 or 5) of tick number i of ticks at table entry tickIndex.
int32_t mouse3dTickSize(int32_t tickIndex, int32_t i);

// One step of the current window's ruler; false when it was refused.
bool mouse3dStepCoarser(void);
bool mouse3dStepFiner(void);

// ---- Exclusive-or drawing (mouse3d_xor.cpp) ------------------------------------------------

// Colour and write mode of the pointer's drawings, and back to copying.
void mouse3dXorBegin(int colour);
void mouse3dXorEnd(void);

// The segment between the projections of two world points, in the current
// pen.
void mouse3dSegment(const POINT3D& a, const POINT3D& b);

// The colour of the rubber legs and the cross.
constexpr int MOUSE3D_RUBBER_COLOUR = 18;

#endif
