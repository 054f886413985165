// snap.h -- snapping: the point the pointer is pulled to while Shift (or
// Ctrl) is held, and the corner of a shape's box on the working plane.
#ifndef UI_PICK_SNAP_H
#define UI_PICK_SNAP_H

#include <cstdint>

#include "geomkern/gk_types.h"

struct GEN3D;

// The snapped point near the window's mouse, seen from reference (null for
// none), into out: true when there is one.
//
// Without Shift and Ctrl the snap state is cleared and the answer is the
// point pick at the mouse (reference points counted). With Ctrl, or with
// Shift and too few remembered points to align on, the nearest vertex or
// edge point (as the preferences' snap bits allow) to the mouse. With Shift
// alone and two or three remembered points (or one and a reference) the
// mouse is first pulled onto the nearest guide line or guide crossing
// within 10 pixels, and a vertex or edge point is only looked for there:
// the aligned point is the answer, or the crossing of an edge's line with
// the guide when it lies within 10 pixels.
//
// A Shift+Ctrl click (the context manager's snap-click switch) remembers the
// snapped point (at most three; two with a reference) and answers false,
// out set to the remembered point.
bool pickSnapPoint(const POINT3D* reference, POINT3D* out);

// The corner of the shape's bounding box nearest to the pixel, on the
// working plane through source: for plane 4, or 5 with axis 1, x and y from
// the corner and z from source; for plane 6, or 5 with axis 3, y and z from
// the corner and x from source; for plane 5 with axis 2, x and z from the
// corner and y from source; for any other plane code the whole corner.
// False, out untouched, without a shape.
bool pickBoxCornerOnPlane(GEN3D* shape, int32_t x, int32_t y, const POINT3D* source, int32_t plane,
                          int32_t axis, POINT3D* out);

#endif
