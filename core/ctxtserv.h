// ctxtserv.h -- the context services: what a running tool asks of its own
// context (dialogs, key bindings, its declared scene edit, refreshes, the
// view, highlighting, the last widget action, the program's cursor, the
// current-shape marker and the corner icon), the axis and scale transform of
// import and export tools, and the program's creator codes.
//
// The running context is gTargetContext while a callback runs. Services on
// the "target" context need one (they are called from inside callbacks) and
// do nothing without it; services on the "target or top" context fall back
// to gTopContext outside a callback.
//
// Drawing, pictures and the dialogs are the modules' above the core, called
// by name (core/above/drawing.h, pictures.h, dialogs.h).
#ifndef CORE_CTXTSERV_H
#define CORE_CTXTSERV_H

#include <cstdint>

#include "core/ctxtmgr.h"
#include "geomkern/gk_types.h"

struct Bmap;
struct GEN3D;
struct NdlgDialog;

// ---- Dialogs --------------------------------------------------------------------

// Build dialog number of the dialog specifications (from its specification,
// through its id, or with a picture painted over it) and append it to the
// target context's dialogs.
// Null, the list unchanged, when it cannot be built or no callback runs.
NdlgDialog* ctxtOpenDialog(int number, int focusKind);
NdlgDialog* ctxtOpenDialogAlt(int number, int focusKind);
NdlgDialog* ctxtOpenDialogData(int number, int focusKind, Bmap* picture);

// Creates the window of a dialog built item by item and appends it to the
// target context's dialogs. Nothing for a null dialog; a dialog whose window
// cannot be made is not appended (false).
bool ctxtOpenDialogPtr(NdlgDialog* dialog, int flag);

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

// Posts ('SYST','UPDT'); ('SYST','RFRH', slot).
void ctxtRefreshScreen(void);
void ctxtRefreshWindow(int slot);

// Post ('SYST','PRST'), ('SYST','PRDO'), ('SYST','PREN'): the input hook
// relays them to every context of the window.
void ctxtPrintBegin(void);
void ctxtPrintDo(void);
void ctxtPrintEnd(void);

// ---- Key bindings -------------------------------------------------------------------
//
// The Bind calls answer false, binding nothing, for a key or modifiers the
// table refuses, a null script, or (the context's table) no running callback.

// Bind in the application record's global table, allocated outside every
// pool.
bool ctxtBindGlobal(int key, int modifiers, const char* script);
bool ctxtBindProcGlobal(int key, int modifiers, KeyBindingProc proc, void* data);

// Bind in the target context's table, in its pool.
bool ctxtBind(int key, int modifiers, const char* script);
bool ctxtBindProc(int key, int modifiers, KeyBindingProc proc, void* data);

// Remove a binding from the global or the target context's table.
void ctxtUnbindGlobal(int key, int modifiers);
void ctxtUnbind(int key, int modifiers);

// The script bound to the key: the top context's table first, then the
// global one; null for none or a callback binding. Valid until that table
// next changes.
const char* ctxtFindBinding(int key, int modifiers);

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

// Frees a change record the same way (release, arrays, record); null is
// accepted.
void ctxtFreeChange(ShapeChange* change);

// ---- The view -------------------------------------------------------------------------

// Sets (on != 0) or clears bit CTXT_STATE_VIEW_OWNER of the target (or top)
// context; posts ('SYST','UPDT') when the bit changes.
void ctxtSetViewOwner(int on);

// True when a context of the current window owns the view; the first one
// from the base up gives its distance from the top of the stack (0: the top
// itself). distance may be null.
bool ctxtFindViewOwner(int* distance);

// ---- The tick ----------------------------------------------------------------------------

// Sets (on) or clears bit CTXT_STATE_TICKING of the target (or top)
// context. While the top context has it, the idle work posts ('SYST','LOOP')
// every 10 clock units (a playback, a tool that watches a device); without
// it a tool gets 'LOOP' only once something has happened since the last.
void ctxtSetTicking(bool on);

// ---- Highlighting (status bit GK_ST_HIGHLIGHT) ------------------------------------
//
// Only NURBS curves and patches, lights and cameras are highlighted: each
// eligible member of the shape's group is erased, marked and drawn again in
// the given shape's colour. Null: every visible scene shape loses its
// highlight and is drawn again in its group's colour.
void ctxtHighlight(GEN3D* shape);

// Takes the highlight off the shape and its group members, drawing each
// marked member again in the group's colour.
void ctxtUnhighlight(GEN3D* shape);

// ---- The last widget action ------------------------------------------------------------

// Remembers copies of a command text and a tool name (either may be null),
// dropping the previous ones.
void ctxtSetPendingAction(const char* text, const char* toolName);

// Runs the remembered action again: a text alone is queued as a Tcl command;
// with a tool name the text becomes the command text and the tool is called.
// The action stays remembered.
void ctxtRunPendingAction(void);

// Frees both copies (at program exit).
void ctxtFreePendingAction(void);

// ---- The program's cursor -----------------------------------------------------------
//
// The cursor word: its low byte is the mode (1 a drag is under way, 2 the
// mouse is over a widget, 4 ordinary); bit 0x100 the system cursor is shown
// (the mouse is outside the view); bit 0x200 the program's cursor is hidden.
// The cursor is drawn exclusive-or: drawing it again erases it.
enum {
  CTXT_CURSOR_DRAG = 1,
  CTXT_CURSOR_WIDGET = 2,
  CTXT_CURSOR_TOOL = 4,
  CTXT_CURSOR_SYSTEM = 0x100,
  CTXT_CURSOR_HIDDEN = 0x200,
};
extern uint32_t ctxtCursorWord;

// Entries of the cursor table the services draw.
enum { CTXT_CURSOR_ENTRY_DRAG = 6, CTXT_CURSOR_ENTRY_WIDGET = 7, CTXT_CURSOR_ENTRY_MARKER = 14 };

int ctxtCursorMode(void);
void ctxtSetCursorMode(int mode);

// Draws the cursor when it is hidden, the system cursor is not shown and the
// view is not painting: the widget cursor in mode 2 or under a modal
// overlay, the drag cursor in mode 1, else the top context's cursor. It
// becomes the window's cursorPicture; the hidden bit is cleared.
void ctxtShowCursor(void);

// Erases the cursor (draws it again) and sets the hidden bit, unless it is
// hidden already or the system cursor is shown.
void ctxtHideCursor(void);

// The shell shows the system cursor (the mouse left the view: the program's
// cursor is erased first, then the system bit set) or hides it (the mouse is
// over the view: the bit is cleared, then the program's cursor drawn again
// if it was hidden).
void ctxtSetSystemCursor(bool shown);

// Draws the window's cursorPicture at the mouse and, during a drag, the
// dragged picture centred on the mouse.
void ctxtDrawCursor(void);

// ---- Marker and corner icon -------------------------------------------------------------

// Draws the current-shape marker at the shape's reference point (nothing
// when it is shown already or the shape is null); erases it again (nothing
// when it is not shown). A point outside the view is remembered, not drawn.
void ctxtDrawShapeMark(GEN3D* shape);
void ctxtEraseShapeMark(void);

// Draws (or, drawn a second time, erases) the corner icon of the running
// tools: the highest transparently called context's, else the first
// sub-context's, else the top context's.
void ctxtDrawIcon(void);

// Erase the icon, give the top context entry n of the icon table (null for
// -1 or an entry the table lacks) or the picture, and draw it.
void ctxtSetIconIndex(int n);
void ctxtSetIcon(Bmap* picture);

// ---- Import and export transform ------------------------------------------------------

// Axis codes: 0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z.
// The point's coordinate for the code divided by divisor; 0 for another code
// or a divisor of 0.
float ctxtAxisValue(int axisCode, const POINT3D* point, float divisor);

// The nominal axis (0, 2 or 4), whatever the code.
int ctxtMapAxis(int nominalAxis, int axisCode);

// Applies the running import or export tool's settings to a point read or
// written: an export takes each coordinate through its axis code and divides
// it by its scale; an import multiplies each by its scale, its axis codes
// having no effect. A scale of 0 leaves the point's size as it is. Nothing
// for another tool or without a running context.
void ctxtTransformIO(POINT3D* point);

// ---- Identification ---------------------------------------------------------------------

// The program's creator code 'ORLN' and product code 'orvw'. Either may be
// null.
void ctxtGetInfos(FourCC* creator, FourCC* code);

#endif
