// snap.h -- snapping: the point the pointer is pulled to while Shift (or
// Ctrl) is held.
#ifndef UI_PICK_SNAP_H
#define UI_PICK_SNAP_H

#include "geomkern/gk_types.h"

// The snapped point near the window's mouse, seen from reference (null for
// none), into out: true when there is one.
bool pickSnapPoint(const POINT3D* reference, POINT3D* out);

#endif
