// ctxt_hooks.h -- the services of other modules that the context manager
// calls, reached through one table of functions.
//
// The modules behind these entries are the user interface (widgets, help,
// picking and colours), the script layer, drag and drop and printing; the
// shell's own windows and its input state are the shell's table
// (core/shell.h) and the event manager's input state. Some of them live in
// libraries built on top of the core, so the core cannot call them by name:
// each module installs its entries at start. Every entry may be null; the
// manager then does the harmless thing: no widget is under the mouse, no
// drag or print job runs, no script waits, nothing is drawn. Until those
// modules are built the table stays empty, which stands in for them.
#ifndef CORE_CTXT_HOOKS_H
#define CORE_CTXT_HOOKS_H

#include <cstdint>

#include "geomkern/gk_types.h"

struct Bmap;
struct GEN3D;
struct NdlgDialog;
struct ToolContext;
struct ToolMessage;
struct Widget;

struct CtxtHooks {
  // ---- Script layer ------------------------------------------------------------
  // Queues a copy of a returning tool's message for the script that started
  // it; null: an empty return (the tool was aborted or never started).
  void (*scriptQueueReturn)(const ToolMessage* message);
  // Queues a Tcl command (the "bye -all" of closing all windows).
  void (*scriptQueueCommand)(const char* command);
  // True while a macro is being recorded.
  bool (*scriptIsRecording)(void);
  // Writes an input event to the macro journal.
  void (*scriptRecordEvent)(FourCC code, intptr_t argument);
  // Offers an input event to a waiting script or a .passevent filter; true
  // when the filter swallowed it.
  bool (*scriptMatchEvent)(FourCC code, intptr_t argument);

  // ---- Widgets --------------------------------------------------------------------
  void (*widgetRedraw)(int kindMask);  // asks for a redraw of those bars
  void (*widgetDrawContext)(ToolContext* context, int kindMask);
  // The widget of those kinds under the mouse in the port (null: in any
  // port), or null.
  Widget* (*widgetFindAt)(int kindMask, const intptr_t* port);
  uint32_t (*widgetFlags)(const Widget* widget);
  void (*widgetClick)(Widget* widget, FourCC code);
  void (*widgetUpdateAll)(void);       // re-tests every widget's active state
  void (*widgetFreeAll)(ToolContext* context);
  void (*widgetHighlight)(Widget* widget);  // null: none
  // The help text of a widget (a heap block the caller frees, or null) and
  // the help slot it is shown with.
  char* (*widgetGetHelp)(Widget* widget, int* slot);
  bool (*balloonShown)(void);          // a message balloon is on the view

  // ---- Help line and help window ------------------------------------------------
  void (*helpBeginItems)(void);
  void (*helpEndItems)(void);
  bool (*helpHasItems)(void);
  void (*helpFreeItems)(void);
  void (*helpForceRefresh)(void);
  const char* (*helpGetSlotLabel)(int slot);
  void (*helpUpdateStatus)(void);
  void (*helpRefreshWindow)(void);
  bool (*helpWindowShown)(void);
  int32_t (*helpLastRepaint)(void);    // devClock of the window's last repaint
  void (*helpOpenWindow)(bool force);
  void (*helpCloseWindow)(void);

  // ---- Drag and drop ------------------------------------------------------------
  bool (*dragActive)(void);
  void (*dragTrack)(void);             // the drag's tracking callback (0, 0)
  int32_t (*dragToolId)(void);         // the top tool when the drag began
  void (*dragBegin)(Widget* source);
  void (*dragDropOnWidget)(Widget* target);
  void (*dragDropOnView)(void);
  void (*dragEnd)(void);

  // ---- Printing -----------------------------------------------------------------
  bool (*printJobOpen)(void);
  bool (*printNewInfos)(void);         // true when a job was made
  void (*printFreeInfos)(void);

  // ---- Colours, picking and snapping ----------------------------------------------
  // Makes a shape (or none) current; null entry: the window's currentShape
  // is set directly.
  void (*pickSetCurrent)(GEN3D* shape);
  // Gives the shapes of a context's selection their colours back; null
  // entry: the list is only freed.
  void (*pickClearSelection)(ToolContext* context);
  void (*pickClearSnap)(void);
  void (*devResetShapeColors)(void);

  // ---- Dialog manager -------------------------------------------------------------
  void (*ndlgDisposeDialog)(NdlgDialog* dialog);
  void (*ndlgHideDialog)(NdlgDialog* dialog);
  void (*ndlgShowDialog)(NdlgDialog* dialog);

  // ---- Context services: dialogs opened for a tool --------------------------------
  // Build dialog number of the dialog specifications (with a picture painted
  // over the whole dialog for the third); null when it cannot be built.
  NdlgDialog* (*ndlgGetNewDialog)(int number, int focusKind);
  NdlgDialog* (*ndlgGetDialogById)(int number, int focusKind);
  NdlgDialog* (*ndlgGetDialogWithPicture)(int number, int focusKind, Bmap* picture);
  // Creates the window of a dialog built item by item; false when it fails.
  bool (*ndlgOpenBuiltDialog)(NdlgDialog* dialog, int flag);

  // ---- Context services: drawing on the current view --------------------------------
  void (*devSetColor)(int index);                 // the current colour index
  void (*drawShape)(GEN3D* shape, int32_t mode);  // 1 own colour, 2 current
  // A picture with its top left at (x, y); flags 6 exclusive-or, 3 copy.
  void (*devDrawBmap)(int x, int y, Bmap* picture, int flags);
  // A cursor picture exclusive-or with its hot spot at (x, y).
  void (*drawCursorAt)(Bmap* picture, int x, int y);
  // The picture's size in pixels; false for none.
  bool (*bmapSize)(const Bmap* picture, int32_t* width, int32_t* height);
  // The picture of an entry of the cursor table or the icon table; null
  // for an entry the table lacks.
  Bmap* (*cursorPicture)(int entry);
  Bmap* (*iconPicture)(int index);
  // The picture of the drag under way, or null.
  Bmap* (*dragPicture)(void);

  // ---- Scene registry: colour scales and mesh clean-up ----------------------------
  // It draws through devSetColor and drawShape above (colour 0 and mode 2
  // erase a shape). A shape entering the scene gets a colour scale; one
  // leaving it gives its scale back.
  void (*devAssignShapeColor)(GEN3D* shape);
  void (*devReleaseShapeColor)(GEN3D* shape);
  // The clean-up of shapes brought by a foreign import tool: merging
  // coplanar faces, then colinear edges; smoothing by angle (radians).
  void (*killCoplanarEdges)(GEN3D* member);
  void (*killColinearEdges)(GEN3D* member);
  void (*smoothAngle)(GEN3D* member, float angle);
};

// Installs the table (copied); null empties it.
void ctxtSetHooks(const CtxtHooks* hooks);

// The installed table; never null.
const CtxtHooks* ctxtHooks(void);

#endif
