// ctxtserv.h -- the context services: what a running tool asks of its own
// context (dialogs, key bindings, its declared scene edit, refreshes, the
// view, highlighting, the program's cursor, the current-shape marker and the
// corner icon).
//
// The running context is gTargetContext while a callback runs. Services on
// the "target or top" context fall back to gTopContext outside a callback.
//
// Until the context services are built, the drawing services here (cursor,
// marker, icon, highlight) are stand-ins that keep their state and draw
// nothing; each says so where it is defined.
#ifndef CORE_CTXTSERV_H
#define CORE_CTXTSERV_H

#include <cstdint>

#include "core/ctxtmgr.h"

struct GEN3D;
struct NdlgDialog;

// ---- Dialogs --------------------------------------------------------------------

// Destroys a dialog and takes it off the target (or top) context's dialogs.
// Null: nothing.
void ctxtCloseDialog(NdlgDialog* dialog);

// Hide the top context's dialogs, last opened first, or show them, first
// opened first, with the context's pool current.
void ctxtHideDialogs(void);
void ctxtShowDialogs(void);

// Suspend hides the top context's dialogs and overlays and erases its corner
// icon; resume shows them again and draws the icon. The context manager
// suspends a tool while a tool it called runs.
void ctxtSuspend(void);
void ctxtResume(void);

// ---- Messages and refresh ---------------------------------------------------------

// Posts ('SYST','MESG', 0, a copy of text made outside every pool): the top
// tool receives it as a 'MESG' word. Null: nothing.
void ctxtPostMessage(const char* text);

// Posts ('SYST','UPDT').
void ctxtRefreshScreen(void);

// ---- Key bindings -------------------------------------------------------------------

// Runs the top context's binding of the key, else the global one; true when
// one ran.
bool ctxtRunBinding(int key, int modifiers);

// Frees the context's key-binding table with its pool current.
void ctxtFreeBindings(ToolContext* context);

// ---- The declared scene edit ----------------------------------------------------------

// Declares the target context's scene edit: a pending change is dropped
// first; a new ShapeChange outside every pool takes the two arrays (moved out
// of the context's pool), the callbacks and the data. When the context ends
// it becomes one undo step, or is handed to the caller. Nothing without a
// target context (the arrays stay the caller's).
void ctxtRecordChange(GEN3D** newShapes, GEN3D** oldShapes, ShapeChangeFn redo,
                      ShapeChangeFn undo, ShapeReleaseFn release, void* data);

// Drops the context's pending change: its release is called with its data,
// its arrays and the record are freed and the field cleared.
void ctxtDropChange(ToolContext* context);

// ---- The view -------------------------------------------------------------------------

// Sets (on != 0) or clears bit CTXT_STATE_VIEW_OWNER of the target (or top)
// context; posts ('SYST','UPDT') when the bit changes.
void ctxtSetViewOwner(int on);

// Highlights a shape and its group members in the given shape's colour;
// null: every highlighted scene shape is drawn plain again.
void ctxtHighlight(GEN3D* shape);

// ---- The program's cursor -----------------------------------------------------------
//
// The cursor word: its low byte is the mode (1 a drag is under way, 2 the
// mouse is over a widget, 4 ordinary); bit 0x100 the system cursor is shown
// (the mouse is outside the view); bit 0x200 the program's cursor is hidden.
enum {
  CTXT_CURSOR_DRAG = 1,
  CTXT_CURSOR_WIDGET = 2,
  CTXT_CURSOR_TOOL = 4,
  CTXT_CURSOR_SYSTEM = 0x100,
  CTXT_CURSOR_HIDDEN = 0x200,
};
extern uint32_t ctxtCursorWord;

int ctxtCursorMode(void);
void ctxtSetCursorMode(int mode);
void ctxtShowCursor(void);
void ctxtHideCursor(void);

// ---- Marker and corner icon -------------------------------------------------------------

// Draws the current-shape marker at the shape's reference point (nothing
// when it is shown already or the shape is null); erases it.
void ctxtDrawShapeMark(GEN3D* shape);
void ctxtEraseShapeMark(void);

// Draws (or, drawn a second time, erases) the running tool's corner icon.
void ctxtDrawIcon(void);

#endif
