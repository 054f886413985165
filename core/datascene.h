// datascene.h -- the scene shape registry: the only road by which shapes
// enter and leave a window's scene, and the Edit menu's shape clipboard.
//
// Every operation works on the current window (gWindow) and keeps four
// things consistent: the scene array and its count, the view (drawing,
// colour scales, the current shape), the running context's lists and the
// window's scene history. Two regimes, chosen by the context stack:
// - inside a sub-context (gPrevContext set) a change is written only into
//   the running context's lists (subAdded, subRemoved), which the context
//   manager commits as one undo step when the tool ends;
// - at top level every check-in and check-out is one step of the scene
//   history at once, replayed by the undo callbacks below.
//
// The "running context" is gTargetContext while a callback runs, else
// gTopContext. An operation on a shape that is not where it must be raises
// "Data base conflict" (garbyTryToRaise): inside a guarded tool call the call
// is aborted and the scene restored; with no guard the operation returns and
// changes nothing for that shape.
//
// Drawing, colour scales and the current shape are the user interface's
// (core/above/drawing.h, colors.h, picking.h); the mesh clean-up of foreign
// imports is the kernel's.
#ifndef CORE_DATASCENE_H
#define CORE_DATASCENE_H

#include <cstdint>

struct GEN3D;
struct ShapeChange;
struct ToolContext;

// ---- Scene time and modes ------------------------------------------------------

// Stamps the scene time; unless redrawing is off, erases the current-shape
// marker. Also handed to the kernel (OrlunImport).
void dataInvalScene(void);

// Stamps the clock as the check-in date of shape and every member of its
// group tree, and as the scene time.
void dataStampDate(GEN3D* shape);

// Clears the registry's four modes (the context manager calls it when it
// aborts the contexts).
void dataResetModes(void);

// ---- Check-in and check-out ----------------------------------------------------

// Adds a shape to the scene: edges and projected points made when missing,
// points mapped while an import or export tool runs, check-in dates, a frame
// from the box when the frame is empty, a default name when it has none
// (the catalogue's word and the shape count, e.g. "Surf0"), a colour scale;
// made current and drawn when shown. A shape whose key word another scene
// shape carries gets a fresh key word. Nothing beyond dataInvalScene when it
// is already in the scene (or null).
void CheckIn_GEN3D(GEN3D* shape);

// Takes a scene shape out of the scene; it stays alive (its undo step or the
// commit frees it). Not in the scene: "Data base conflict".
void CheckOut_GEN3D(GEN3D* shape);

// Puts an editable copy in the shape's place and returns it (null after a
// conflict). The copy's members keep the key words and dates of the
// originals. At top level the exchange is one undo step.
GEN3D* CheckOutCopy_GEN3D(GEN3D* shape);

// Inside a sub-context: takes out and frees a shape that the running context
// checked in itself (any other is a conflict and is not freed). At top level
// the check-out is recorded as usual and the history frees the shape when
// its step leaves; while a step is replayed (nothing is recorded) the shape
// is freed at once.
void CheckOutFree_GEN3D(GEN3D* shape);

// Puts newShape in place of oldShape without drawing (the caller redraws):
// newShape takes the key words and dates of oldShape's members, its
// highlighted bit, and the current shape when oldShape was current. Inside
// a sub-context oldShape must be one the running context checked in; it is
// freed. At top level the exchange is one undo step and the history frees
// oldShape when the step leaves. After a conflict nothing changes.
void CheckReplace_GEN3D(GEN3D* oldShape, GEN3D* newShape);

// The forms on a null-terminated array (walking a copy, so the scene array
// itself may be passed). CheckIn_Array makes only the last shape current;
// CheckInQuiet_Array also draws nothing and then posts one screen refresh.
void CheckIn_Array(GEN3D** shapes);
void CheckOut_Array(GEN3D** shapes);
void CheckOutFree_Array(GEN3D** shapes);
void CheckInQuiet_Array(GEN3D** shapes);

// ---- Hiding, showing, setting aside ---------------------------------------------

// Hide or show a scene shape in place (status bit 0x20). Nothing is recorded:
// the context manager compares the shown scenes when a tool ends. Not in the
// scene: "Data base conflict".
void dataHideGEN3D(GEN3D* shape);
void dataShowGEN3D(GEN3D* shape);

// The same on each shape of a copy of the array; dataShowArray makes only
// the last shape current. The quiet forms draw nothing and make nothing
// current; the caller refreshes.
void dataHideArray(GEN3D** shapes);
void dataShowArray(GEN3D** shapes);
void dataHideArrayQuiet(GEN3D** shapes);
void dataShowArrayQuiet(GEN3D** shapes);

// Takes scene shapes out of the scene for the time of the running sub-context
// (into its setAsideShapes); nothing is recorded. At top level it does
// nothing: no commit would ever bring them back.
void dataSetAside(GEN3D** shapes);

// Puts a context's set-aside shapes back into the scene, with their colour
// scales, and posts a screen refresh; nothing when it has none.
void dataPutBack(ToolContext* context);

// ---- Undo callbacks of the scene history -----------------------------------------
//
// The history's convention: an item alone, or the step's data alone. Insert
// and remove take one shape id or a ShapeChange; the change forms take a
// null-terminated array of ids (list mode) or a ShapeChange. All run with
// recording off, and never raise: ids that name no live shape, or a shape
// already where the step puts it, are passed over.

void dataUndoInsert(intptr_t item, void* data);
void dataUndoRemove(intptr_t item, void* data);
// Frees the shape of that id when flag is 0 and the shape is not in the
// scene (a removed shape whose step has left the history for good).
void dataUndoFree(intptr_t item, int flag);
void dataRedoChange(intptr_t item, void* data);
void dataUndoChange(intptr_t item, void* data);
// Calls the change's release with its data, frees its arrays and the record.
void dataUndoFreeChange(void* data);

// Applies a change's visibility lists: forwards hides hiddenIds then shows
// shownIds; backwards the other way round.
void dataApplyVisibility(ShapeChange* change, bool forwards);

// ---- The shape clipboard ----------------------------------------------------------

// Copy: a copy of the current shape kept outside every pool and out of the
// window's shape-record list (replacing the previous one); nothing without a
// current shape. Cut: copy, then an ordinary check-out of the current shape.
// Paste: checks in a new copy of the clipboard. Flush: frees the clipboard
// (also run when the program ends).
void clipCopy(void);
void clipCut(void);
void clipPaste(void);
void clipFlush(void);

// The clipboard's copy, or null (read only).
const GEN3D* clipContent(void);

#endif
