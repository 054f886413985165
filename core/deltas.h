// deltas.h -- undo steps of modified shapes: when a tool ends at top level,
// its removed and added shapes are paired by key word and each pair is kept
// as the fields that differ, so an edit does not keep a whole old version.
#ifndef CORE_DELTAS_H
#define CORE_DELTAS_H

struct GEN3D;
struct ShapeChange;

// Records one step of the current window's scene history for the removed and
// added shapes of a tool (kernel arrays the caller keeps and frees) and
// returns the step's change, whose shownIds and hiddenIds the caller fills.
// Null, recording nothing, when the window has no history.
ShapeChange* dataRecordDeltaStep(GEN3D** removed, GEN3D** added);

#endif
