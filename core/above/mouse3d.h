// mouse3d.h -- what the core calls of the 3D pointer (ui/mouse3d/).
//
// Defined in ui/mouse3d/. The core only declares here what it calls: the
// ruler's fit when a window's view is made, and what the rubber line
// overlay asks of the pointer.
//
// Constraint modes: 0 free in the working plane, 7 along the view's second
// axis, 8 along its first axis. The drawings are exclusive-or: a second
// identical call erases the first.
#ifndef CORE_ABOVE_MOUSE3D_H
#define CORE_ABOVE_MOUSE3D_H

#include <cstdint>

struct POINT3D;

// The ruler fitted to the current window's view ('WIND','IVIE').
void mouse3dFitRuler(void);

// The world point under the mouse of the current window, on the mode's axis
// through reference or on the working plane through it; out is returned.
POINT3D* mouse3dGetPoint(POINT3D* out, int32_t mode, const POINT3D* reference);

// The point that follows the mouse while a rubber line runs: the same, with
// the constraint line, snapping and the ruler's rounding; out is returned.
POINT3D* mouse3dTrackPoint(POINT3D* out, int32_t mode, const POINT3D* reference);

// The next mode of the cycle 0, 7, 8, 0; any other mode gives 0.
int32_t mouse3dNextConstraint(int32_t mode);

// The rubber legs from current to reference for the mode.
void mouse3dDrawRubber(int32_t mode, const POINT3D* reference, const POINT3D* current);

// The axis lines of the mode through point, across the view; with their
// graduations (mouse3dDrawAxes).
void mouse3dDrawAxisLines(int32_t mode, const POINT3D* point);
void mouse3dDrawAxes(int32_t mode, const POINT3D* point);

// The graduations through point erased, the ruler moved one unit finer or
// coarser, and the graduations drawn again.
void mouse3dRulerFiner(int32_t mode, const POINT3D* point);
void mouse3dRulerCoarser(int32_t mode, const POINT3D* point);

#endif
