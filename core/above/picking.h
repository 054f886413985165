// picking.h -- what the core calls of picking, snapping and the selection
// marks (ui/).
//
// Defined in ui/: the current shape in ui/color/currentshape.cpp, the
// selection marks in ui/color/selectmarks.cpp, the snap marks in
// ui/pick/snap.cpp. The core only declares here what it calls.
#ifndef CORE_ABOVE_PICKING_H
#define CORE_ABOVE_PICKING_H

struct GEN3D;
struct ToolContext;

// Makes a shape (or none) the current window's current shape. During a tool
// call (a target context exists) the request is only recorded in the window
// (pendingCurrent, currentCleared), for the context manager to apply when
// the call ends, and the shape takes the select colour at once. Otherwise
// the old current shape takes a scale again, the new one the select colour,
// and both are drawn unless a redraw is queued.
void pickSetCurrent(GEN3D* shape);

// The context ends: every shape of its selection still in the scene and
// still highlighted gets a scale again (the current shape the select colour)
// and is drawn; the selection is freed and emptied.
void pickClearSelection(ToolContext* context);

// Releasing Shift: the snap marks are cleared.
void pickClearSnap(void);

#endif
