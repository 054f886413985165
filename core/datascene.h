// datascene.h -- the scene shape registry: the only road by which shapes
// enter and leave a window's scene.
//
// Inside a sub-context (a tool above the base context) a change is written
// into the running context's lists (subAdded, subRemoved), which the context
// manager commits as one undo step when the tool ends. At top level every
// check-in and check-out is one step of the window's scene history at once.
//
// Until the registry is built, the functions here are stand-ins that keep
// the scene array, its count, the context lists and the history consistent,
// and nothing more: no drawing, projection, colours, names or frames.
#ifndef CORE_DATASCENE_H
#define CORE_DATASCENE_H

#include <cstdint>

struct GEN3D;
struct ShapeChange;
struct ToolContext;

// Stamps the scene time (and erases the current-shape marker).
void dataInvalScene(void);

// Adds a shape to the current window's scene; nothing when it is there.
void CheckIn_GEN3D(GEN3D* shape);

// Takes a scene shape out of the scene (it stays alive: its undo step or the
// commit frees it). A shape that is not in the scene raises "Data base
// conflict" and changes nothing.
void CheckOut_GEN3D(GEN3D* shape);

// Hide and show a scene shape in place (status bit 0x20); a shape that is
// not in the scene raises "Data base conflict". Nothing is recorded: the
// context manager compares the shown scenes when a tool ends.
void dataHideGEN3D(GEN3D* shape);
void dataShowGEN3D(GEN3D* shape);

// Puts a context's set-aside shapes back into the scene.
void dataPutBack(ToolContext* context);

// Clears the registry's modes (the context manager calls it when it aborts).
void dataResetModes(void);

// Undo callbacks of the scene history (undo.h calling convention: an item
// alone, or the step's data alone). Insert and remove take one shape id or
// a ShapeChange; the change forms take an array of ids (list mode) or a
// ShapeChange.
void dataUndoInsert(intptr_t item, void* data);
void dataUndoRemove(intptr_t item, void* data);
void dataUndoFree(intptr_t item, int flag);
void dataRedoChange(intptr_t item, void* data);
void dataUndoChange(intptr_t item, void* data);
void dataUndoFreeChange(void* data);

// Applies a change's visibility lists: forwards hides hiddenIds then shows
// shownIds; backwards the other way round.
void dataApplyVisibility(ShapeChange* change, bool forwards);

#endif
