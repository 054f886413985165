// feedback.h -- feedback overlays: the live drawings with which a running
// tool follows the mouse over the view (a rubber line, a lasso, a rubber
// rectangle or page frame, a tool's own), and the marker the dialog manager
// puts up while a modal dialog is shown.
//
// Overlays are drawn exclusive-or, so drawing twice erases. Each belongs to
// the top context (ToolContext::feedback) and is driven by the context
// manager around every message to the top tool: all are erased before the
// message, any may take it, and all are drawn again after it. Mouse motion
// reaches a tool only this way.
//
// An overlay has two layers, each drawn twice to erase: what it draws while
// "drawn" (flag FEED_DRAWN: messages 1 and 2, around every event) and what
// it draws while "shown" (flag FEED_SHOWN: messages 4 and 8, around a tool's
// suspension and a full redraw).
//
// Every call here acts on the top context's overlays; a code names a kind
// of overlay and 0 means every overlay. Without a window or a running
// context they do nothing (and find nothing).
//
// Memory. Items and the array live outside every pool. The built-in
// overlays keep their own records in the top context's pool, so an abort
// (which frees the items without a message) loses nothing with them.
#ifndef CORE_FEEDBACK_H
#define CORE_FEEDBACK_H

#include <cstdint>

#include "geomkern/gk_types.h"

struct Bmap;

// ---- Codes, messages and flags ------------------------------------------------------

// The built-in overlays and the dialog manager's marker.
constexpr FourCC FEED_RUBBER = gkFourCC("rul ");
constexpr FourCC FEED_LASSO = gkFourCC("lass");
constexpr FourCC FEED_ZOOM = gkFourCC("zoom");
constexpr FourCC FEED_DIALOG = gkFourCC("DLOG");

// Messages to an overlay's procedure.
constexpr FourCC FEED_MSG_OPEN = gkFourCC("fope");   // just opened
constexpr FourCC FEED_MSG_CLOSE = gkFourCC("fclo");  // closing: free the record
enum : FourCC {
  FEED_MSG_DRAW = 1,
  FEED_MSG_ERASE = 2,  // before an event reaches the tool; 1 takes the event
  FEED_MSG_SHOW = 4,
  FEED_MSG_HIDE = 8,
};

// Bits of FeedbackItem::flags.
enum : uint32_t {
  FEED_DRAWN = 1,
  FEED_SHOWN = 4,
  FEED_SUSPENDED = 0x10,  // kept hidden while a modal dialog is shown
  FEED_MODAL = 0x20,      // user input is refused while it is open
};

// An overlay's procedure: the message, the code of the event being handled
// (or 0), the overlay's record and the event's argument word (a 'MESG'
// text, a port word...). Message 2 answers 1 to take the event; the other
// answers are not read. Message 2 for an idle-class event ('LOOP', 'HELP')
// must leave the drawing as it is: the overlay stays drawn around it.
typedef int (*FeedbackProc)(FourCC message, FourCC event, void* data, intptr_t text);

struct FeedbackItem {
  FourCC code;
  FeedbackProc callback;
  void* data;
  uint32_t flags;     // FEED_ bits
  uint8_t wantsIdle;  // also erased and drawn around 'LOOP' and 'HELP'
};

// ---- Every overlay ---------------------------------------------------------------------

// Adds an overlay to the top context (a rubber line in front of the others,
// any other code behind them) and sends it 'fope'. Unless ('SYST','UPDT') is
// queued (the coming redraw shows it), it is then shown and, when no tool
// callback is running, drawn. The item, or null without a top context.
FeedbackItem* feedNew(FourCC code, void* data, FeedbackProc callback);

// Calls the overlay's procedure and returns its answer. Outside a tool
// callback, the top context is the target and its pool current while it
// runs.
int feedCall(FeedbackItem* item, FourCC message, FourCC event, intptr_t text);

// The first overlay of that code and its record; null when there is none.
FeedbackItem* feedFind(FourCC code);
void* feedGetData(FourCC code);

// Before an event reaches the top tool: every matching overlay that is drawn
// and not suspended is erased in order and may take the event, which ends
// the walk. An idle event ('LOOP', 'HELP') goes only to the overlays that
// want it, and only tells them of it (they stay drawn). For 'MMOV' the
// window's pointer is the event source's position meanwhile. True when the
// event may reach the tool: none took it, or it is structural.
bool feedDispatchEvent(FourCC code, FourCC event, intptr_t text);

// Draws every matching overlay that is neither drawn nor suspended.
void feedDraw(FourCC code, FourCC event, intptr_t text);

// Hides every matching shown overlay (erased first when drawn and no tool
// callback is running); shows every matching overlay that is neither shown
// nor suspended (and draws it when it is not drawn and no tool callback is
// running). A procedure that moves something on 4 or 8 erases and draws
// again what of it is drawn.
void feedHide(FourCC code);
void feedShow(FourCC code);

// After a full redraw of the view, which wiped the overlays: every matching
// overlay not suspended is shown again, and drawn again after the message.
void feedRefresh(FourCC code);

// Closes every matching overlay: erased, hidden, 'fclo', removed and freed.
// feedCloseAll closes overlays until the top context has none.
void feedClose(FourCC code);
void feedCloseAll(void);

// Closes, as feedClose does, only the overlays of that code whose record is
// data: one dialog's marker among others. True when it closed one.
bool feedCloseData(FourCC code, const void* data);

// The overlay of that code also receives 'LOOP' and 'HELP'.
void feedWantIdle(FourCC code);

// While a modal dialog is shown: every overlay whose code is not in codes (a
// list ended by 0; null for none) is hidden and suspended. feedResumeAll
// lifts every suspension and shows the overlays again.
void feedSuspendAllBut(const FourCC* codes);
void feedResumeAll(void);

// Makes the overlay of that code modal; the item, or null. feedIsModal: some
// overlay of the top context is modal (the window procedures, the widgets
// and the cursor then refuse user input).
FeedbackItem* feedSetModal(FourCC code);
bool feedIsModal(void);

// True when some overlay of the top context receives the idle-class events
// ('LOOP', 'HELP'): the idle work then keeps ticking.
bool feedWantsIdle(void);

// ---- The rubber line ('rul ') --------------------------------------------------------------

// RubberLineFeedback::mode bits.
enum : int32_t {
  FEED_RUBBER_LINE = 1,   // from the origin to an end point that follows the pointer
  FEED_RUBBER_POINT = 2,  // the origin itself follows the pointer
};
// RubberLineFeedback::options bits.
enum : int32_t {
  FEED_RUBBER_FIXED = 1,    // the constraint cannot be changed
  FEED_RUBBER_NO_FREE = 2,  // the free constraint is skipped when cycling
  FEED_RUBBER_HIDDEN = 4,   // the line is not drawn
};

struct RubberLineFeedback {
  int32_t mode;
  int32_t options;
  int32_t constraint;  // the 3D pointer's: 0 free, 7 and 8 the view's axes
  POINT3D* origin;     // the caller's points
  POINT3D* end;        // null for none
  POINT3D saved;       // the end point before its last move (the moving
                       // point's origin); the origin at opening
};

// Opens a rubber line on the caller's points (end null for none); the end
// point starts as a copy of the origin. The line receives idle events and
// ('SYST','MMOV') is posted so that it is placed at once. feedNewRubberLine
// has options 0 and constraint 0. Nothing without an origin.
void feedNewRubberLine(int32_t mode, POINT3D* origin, POINT3D* end);
void feedNewRubberLineEx(int32_t mode, int32_t options, int32_t constraint, POINT3D* origin,
                         POINT3D* end);
void feedCloseRubberLine(void);

// Hide and show the line itself while it stays open (option 4).
void feedHideRubberLine(void);
void feedShowRubberLine(void);

// The open line's constraint (remembered); without a line the code last
// remembered, which survives the line. Setting changes both.
int32_t feedGetConstraint(void);
void feedSetConstraint(int32_t code);

// ---- The lasso ('lass') ---------------------------------------------------------------------

struct LassoFeedback {
  int32_t mouseX, mouseY;  // the mouse position
  int32_t count;           // points taken
  int32_t* points;         // count x, y pairs of view pixels
  int32_t lastX, lastY;    // the last point
  int32_t firstX, firstY;  // the first point
  Bmap* savedCursor;       // the context's cursor before the lasso
};

// Opens a lasso: each click adds a point; "validate" with three points or
// more posts "lasso_valid" to the tool, "cancel" takes the last point back.
void feedNewLasso(void);
LassoFeedback* feedGetLasso(void);
void feedCloseLasso(void);
bool feedLassoHasPoints(void);

// ---- The rubber rectangle ('zoom') -------------------------------------------------------------

// ZoomBoxFeedback::state.
enum : int32_t {
  FEED_ZOOM_FOLLOW = 0,  // the rectangle follows the mouse
  FEED_ZOOM_DRAG = 1,    // the second corner is being dragged
  FEED_ZOOM_PAGE = 2,    // a page frame is placed
};

struct ZoomBoxFeedback {
  int32_t state;
  int32_t width, height;  // pixels
  int32_t marginLeft, marginTop, marginRight, marginBottom;  // pixels
  float aspect;           // height / width
  int32_t mouseX, mouseY;
  int32_t centreX, centreY;
  uint8_t setOrigin;      // "setorigin"
  uint8_t scaleGiven;     // "scale"
  float scale;            // its height to width ratio
  uint8_t landscape;      // "landscape": width and height may be exchanged
  uint8_t marginsGiven;   // all four margins given
  uint8_t swapped;        // width and height are exchanged
  uint8_t pageGiven;      // "height" and "width": a page frame in world units
  float pageHeight, pageWidth;
  float pageLeft, pageTop, pageRight, pageBottom;
  POINT3D corner1, corner2;  // the page frame's corners in the world
  Bmap* savedCursor;      // the context's cursor before the box
};

// Opens a rubber rectangle with the options of text (null for none):
// "setorigin", "scale", "landscape", "height" and "width", "leftmargin",
// "bottommargin", "rightmargin", "topmargin". It posts "zoom_valid" to the
// tool once the rectangle is set.
void feedNewZoomBox(const char* options);

// The rectangle's corners around its centre: top left, top right, bottom
// right, bottom left. Nothing when no box is open.
void feedGetZoomCorners(int32_t corners[4][2]);
ZoomBoxFeedback* feedGetZoomBox(void);
void feedCloseZoomBox(void);

// ---- The colours of a view plane's axes ---------------------------------------------
//
// A plane's horizontal (U) and vertical (V) axes run along world axes
// (getWorkingAxes), and each world axis has the colour the 3D pointer's
// axis lines give it: x red, y green, z blue. Feedback that measures along
// U or V (the measurement notes, the measure tool) draws in those colours,
// so a distance along an axis reads as that axis.

// Colour indices of the world axes x, y and z in the program's colour table.
enum { FEED_COLOR_X = 11, FEED_COLOR_Y = 17, FEED_COLOR_Z = 16 };

// The colour index of the U or V axis of plane code 4, 5 or 6 (an unknown
// code counts as 4). The front flag does not change the axes; it is taken
// so that notes keep what they were made with.
int feedGetUColor(int plane, int front);
int feedGetVColor(int plane, int front);

#endif
