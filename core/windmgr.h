// windmgr.h -- the window manager: the document windows and the running grab
// plug-ins.
//
// Each document window has its record, built by a chain of 'WIND' messages
// (view device, view, colour table, decor, axes) followed by the start of its
// main tool, and undone in reverse when it closes. The current window is the
// kernel's global gWindow, which many kernel functions read, so the record is
// shared with the kernel. Grab plug-ins are small device drivers that receive
// every user event.
//
// The window record and its colour scales live in the kernel's
// geomkern/gk_appl.h, below both; this header adds the manager's functions
// and the grab plug-ins' records.
#ifndef CORE_WINDMGR_H
#define CORE_WINDMGR_H

#include <cstdint>

#include "core/ctxtmgr.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_types.h"

struct GEN3D;
struct ToolContext;
struct ToolDescriptor;
struct GarbyPool;
struct EventRec;

// Messages a grab plug-in's callback receives.
enum { GRAB_OPEN = 0, GRAB_CLOSE = 1, GRAB_EVENT = 2 };

// A grab plug-in's callback: the code above, the address of its state word
// and its entry's id. At open, 0 keeps the entry and 2 reports an error.
typedef int (*GrabCallback)(int code, intptr_t* state, int32_t id);

// One running grab plug-in, an entry of the kernel's array gGrabTools.
struct GrabTool {
  int32_t id;                  // a running number from 1
  GrabCallback callback;
  ToolDescriptor* descriptor;  // the plug-in's registry entry
  intptr_t state;              // the plug-in's own word (may hold a pointer);
                               // 0 at open
};


// ---- Limits and messages -------------------------------------------------------

// Error messages of the window manager (catalogue identifiers).
constexpr int32_t WIND_MSG_TOO_MANY = 6403;   // "Too much windows opened"
constexpr int32_t WIND_MSG_NO_WINDOW = 6659;  // "No window opened"
constexpr int32_t WIND_MSG_NO_DECOR = 6915;   // "Cannot open 'DECOR.F'"
constexpr int32_t WIND_MSG_UNTITLED = 7171;   // "Untitled", the stem of window names

// Roles of the default lights, their places in WindowRec::lights.
enum { WIND_LIGHT_CAMERA = 0, WIND_LIGHT_SUN = 1, WIND_LIGHT_BULB = 2, WIND_LIGHT_SPOT = 3,
       WIND_LIGHT_ROLES = 4 };

// ---- The handler ------------------------------------------------------------------

// Handler of the 'WIND' class and of the window-related 'SYST' messages
// ('CHGW', 'ESTP', 'NEWW', 'CLOW', 'PRDO', 'RBEH', 'RESW', 'RFRH', 'UPDT');
// -1 for what is not its own. With no window open every other 'SYST' event
// stops here (0), except 'MESG', which goes on so that its text is freed.
int windHandleEvent(EventRec* event);

// ---- Life cycle ---------------------------------------------------------------------

// ('SYST','NEWW'): makes a new window in the first free slot and the current
// one, named "%s_%d" of message 7171 and a counter that keeps counting across
// closed windows, with a new undo history, and posts its creation chain
// ('WIND' 'IDEV', 'IVIE', 'ILUT', 'IDEC', 'IAXE', then ('CTXT','SCXT')).
// 0; with 8 windows open, error 6403 and 2.
int windNew(void);

// ('SYST','CLOW'): posts the closing chain of the current window
// (('CTXT','ECXT'), then 'WIND' 'FDEC', 'FAXE', 'FLUT', 'CDEV', 'RMVW'), so
// its tools end first. 0; with no window, error 6659 and 2. This is what the
// close tool calls.
int windClose(void);

// ('WIND','RMVW'): removes the current window from its slot and frees it
// with its scene, undo history, decor, axes, progress state and view stack.
// Tools still running are ended first (a removal outside the closing chain).
// When windows remain, the one in slot 0 becomes current at once and
// ('SYST','CHGW', 0) is posted to activate it; otherwise the contextual help
// window is closed and gWindow becomes null.
void windDestroy(void);

// Makes the window of a slot current (gWindow, gTopContext, gPrevContext),
// closing the contextual help window. Returns the slot of the window that was
// current (-1 when none was); -1, changing nothing, for a slot that is not
// below windowCount.
int windSelect(int slot);

// ('SYST','RESW'): the view's new size, width in the high 16 bits and height
// in the low 16 bits. Nothing when it is the present size; otherwise the
// window's and the current view record's sizes change (centre at half the
// size, zero offsets) and a screen refresh is posted.
void windResize(int32_t size);

// ---- What the Windows shell tells a window ------------------------------------------
//
// The shell owns the Windows side of a view but never writes a window
// record itself: it hands its handles, sizes and paints to these.

// The window's view (an HWND, null once the view is destroyed). Nothing for
// a null window.
void windSetViewHandle(WindowRec* window, void* view);

// The HDC every drawing on the window's view uses (null once released); no
// saved offscreen context is left (dcDepth 0). Nothing for a null window.
void windSetDrawDC(WindowRec* window, void* dc);

// The current window's view size in pixels, and nothing else: for a view
// being made, whose first size comes before it has a slot and a view record
// ('IVIE' sizes the view record from it). A view in a slot is resized by
// ('SYST','RESW') instead. Nothing without a current window.
void windSetViewSize(int32_t width, int32_t height);

// A view's paint. While it runs no tool's memory pool and no target context
// is current (gGarbage and gTargetContext are null), so the repaint cannot
// allocate in the pool of the tool that happens to be on the stack, and the
// window is marked painting its rectangle (inPaint, paintRect) when one is
// given. windEndPaint clears the mark and gives the target back when it still
// runs (the paint steps the queue, so that tool may have ended meanwhile), with
// its pool; when it ended, neither it nor its pool comes back.
// Pairs nest; every windBeginPaint must be closed by windEndPaint with its
// result, also when an interruption leaves the paint.
struct WindPaint {
  WindowRec* window;     // the slot's window, or null
  GarbyPool* garbage;    // gGarbage before the paint
  CtxtTargetMark target; // gTargetContext before the paint
};
// The paint of the window in slot (none is marked for a slot that is not
// below windowCount); rect is the region to repaint, or null when Windows
// gave none.
WindPaint windBeginPaint(int slot, const BOITE_2D* rect);
void windEndPaint(const WindPaint* paint);

// The current window's widgets of these kinds are being repainted: they no
// longer wait for the idle repaint ('SYST','INWD'). Nothing without a current
// window.
void windClearPendingWidgets(int32_t kinds);

// ---- The creation chain ---------------------------------------------------------------

// 'IDEV': the Windows side of the view; on success the write mode becomes 3.
int windInitDevice(void);
// 'IVIE': pushes the window's view, sized to the window, fits the ruler and
// makes the render record.
void windInitView(void);
// 'IDEC': the decor (DECOR.F: the ground and the backdrop) and the default
// lights. 0; 3 (the program cannot go on), with error 6915 and nothing kept,
// when the resource is missing, damaged or does not hold 2 or 3 models, or
// when a light role is missing.
int windInitDecor(void);
// The default lights by role; false, nothing kept, when a role is missing.
bool windInitLights(void);
// 'IAXE': the three axis lines, spanning the ground.
void windInitAxes(void);
// 'FDEC': frees the ground, the backdrop, the decor array and the default
// lights. 'FAXE': frees the axis lines. Both may run twice.
void windFreeDecor(void);
void windFreeAxes(void);

// ---- Printing -----------------------------------------------------------------------------

// ('SYST','PRDO'): adds the shown scene shapes, farthest first, to the
// running print job (nothing without one, or while a context owns the view);
// the measurement notes too when the preference says so.
void windPrintScene(void);

// The print order of two shapes by the projected depth of their reference
// points: -1 when a is deeper (printed first), 1 when b is, 0 when the
// depths are within 0.0001.
int windCompareDepth(const GEN3D* a, const GEN3D* b);

// ---- The decor resource -----------------------------------------------------------------

// The bytes of a decor resource, read in place.
struct DecorFile {
  const unsigned char* data;
  uint32_t size;
};

// Reads model `model` (from 0) of a decor of `count` models into a new shape
// made outside every memory pool: its colour, faces, points (a second point
// array of the same size) and edges; a curve unless a face has more than two
// vertices, open unless its closed flag is 1. Null, with nothing kept, when
// any count, length, number or offset it meets disagrees with the data.
GEN3D* renduReadDecorModel(const DecorFile* file, int32_t model, int32_t count);

// ---- Grab plug-ins --------------------------------------------------------------------------
//
// Grab callbacks run under a guard, outside every memory pool: an
// interruption raised inside one counts as an error of that plug-in. The
// state address a callback gets is valid for that call only.

// Starts a grab plug-in for its descriptor (its callback is a GrabCallback
// registered in the grab table): nothing without a document window. The new
// entry gets the next id and state 0, and its callback code 0. It is kept
// when the callback answers 0; an answer of 2 (or an interruption) shows the
// kernel's error text as an alert and drops it; any other answer drops it
// silently. Returns the id kept, or 0.
int32_t ctxtOpenGrab(ToolDescriptor* descriptor);

// Stops the grab plug-in of that id: its entry is removed and its callback
// gets code 1. Nothing for an unknown id.
void ctxtCloseGrab(int32_t id);

// Asks to stop a grab plug-in: posts ('APPL','EGRB', id), after which the
// application manager calls ctxtCloseGrab. For the plug-in function table.
void ctxtGrabReturn(int32_t id);

// Hands a user event to every running grab plug-in (code 2), with
// gTargetGrab naming the entry around each call. A plug-in interrupted in
// its callback is stopped (its callback gets code 1) and its error text
// shown as an alert.
void ctxtCallGrabs(void);

#endif
