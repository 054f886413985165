// widgetmgr.h -- the widget manager: making widgets from an option text,
// their parts, freeing them, whether each is active, the widget classes,
// the help texts and the help line's picture positions.
//
// What the core calls of the manager (drawing, clicks, the flag questions,
// freeing a context's widgets) is declared in core/above/widgets.h; the
// record and its bits are in ui/widget.h.
//
// Memory. A context's widget, its texts and its picture record live in that
// context's pool and die with it; a global widget and its parts live
// outside every pool until it is disposed of or the program quits. Pictures'
// pixels are shared with the caller unless the widget owns them
// (widgetOwnBmap).
#ifndef UI_WIDGETS_WIDGETMGR_H
#define UI_WIDGETS_WIDGETMGR_H

#include <cstdint>

#include "core/above/widgets.h"
#include "ui/widget.h"

struct Bmap;

// ---- Making and freeing ----------------------------------------------------------------
//
// The option text ("-script ''zoom'' -help 2563 -key 122 -bmap @7"):
//   script    quoted string  the command a click runs            none
//   help      integer        helpMsg                             0
//   helpid    integer        helpId                              0
//   nolazy    flag           no help text when the pointer rests off
//   key       integer        the key bound to the widget (16 bits)  0
//   modifier  integer        its modifier bits (the low byte)    0
//   ctxtid    integer        active only under that top tool     -1
//   port      handle         a window's handle (GK_HANDLE_PORT)  -1 for the
//             strip's kind, else the first palette showing one of the
//             widget's kinds, else 0 (the view)
//   bmap      handle         a picture's handle (bmapGetHandle)  none
// A value that does not read, a key beyond 16 signed bits and a handle that
// names no live record of its kind leave that option at its default.
// Widgets start hidden.

// Makes a widget of those kinds and class, with the activity test, in the
// target (else the top) context: its picture copied and sized for its kind,
// its drop kinds taken from the parameters of the tool its script names,
// appended to the context's widgets, its key bound in the context's key
// table to a click with 'LBTN' while it is active; then a redraw of its
// kinds is asked for. Null without a context.
Widget* widgetNew(const char* spec, WidgetTestFn testFn, void* testData, uint32_t kind,
                  int32_t classId);

// The same with the picture named in the option text by its handle, as
// widgetNewGlobalPicture does for a global widget.
Widget* widgetNewPicture(const char* spec, Bmap* picture, WidgetTestFn testFn, void* testData,
                         uint32_t kind, int32_t classId);

// widgetNewGlobal, widgetNewGlobalPicture and widgetNewGlobalNamed make
// global widgets (core/above/widgets.h): outside every pool, in the
// application's list, the key bound in the global key table.

// A corner button (kind 2, class 0) with the picture and help message:
// mode 1 a widget of the context whose script is ".orlun send NAME" (the
// name goes to the running tool as a MESG word), mode 0 a global widget
// whose script is the name. Any other mode, a null name, or a name that
// cannot be written as a quoted option make nothing (null). The picture
// travels in the option text by its handle; a handle given for that alone
// is released again once the widget holds its copy, so that no handle is
// left naming a record its caller may free.
Widget* widgetNewButton(int mode, int32_t helpMsg, Bmap* picture, const char* name,
                        WidgetTestFn testFn, void* testData);

// Asks for a redraw of its kinds, removes its key binding from its
// context's key table (only while the binding is still its own), takes it
// out of its context's widgets and frees it. Null, and a widget no context
// of the current window holds, are ignored.
void widgetDispose(Widget* widget);

// The same for a global widget (global key table and list).
void widgetDisposeGlobal(Widget* widget);

// widgetFree and widgetFreeAll are declared in core/above/widgets.h.

// ---- Parts -------------------------------------------------------------------------------
//
// Each ignores a null widget.

// widgetSetClick, widgetSetDrag, widgetSetActsAtOnce and widgetPicture are
// declared in core/above/widgets.h.

// Makes the widget a drop target for those drag kinds.
void widgetSetDrop(Widget* widget, uint32_t kinds, WidgetDropFn dropFn, void* dropData);

// Take the drag-source part (its text freed) and the drop-target part off.
void widgetClearDrag(Widget* widget);
void widgetClearDrop(Widget* widget);

// The widget frees its picture's pixels when it is freed.
void widgetOwnBmap(Widget* widget);

// ---- Activity ------------------------------------------------------------------------------

// Whether the widget is active now, in this order: not while a modal overlay
// is up; not when it is not the top tool's and that tool runs alone
// (CTXT_CALL_ALONE); not while its class is hidden; with a tool id, exactly
// while that tool is on top; while a drag runs the drag may mark it as
// refusing (WIDGET_FLAG_REFUSES_DRAG, cleared first at every test); then its
// test, none meaning active. False for null.
//
// The test runs in the widget's memory context: with no tool callback
// running, the top context's widget with that context the target and its
// pool current, any other with no pool; inside a callback, the top
// context's widget as things stand, any other outside every pool.
bool widgetIsActive(Widget* widget);

// ---- Classes -------------------------------------------------------------------------------
//
// A class is shown or hidden as a whole (the menus switch them); its shown
// byte is kept in the preferences (PrefsRecord.widgetClassShown), so that
// it survives a restart. Ids are 0 to PREFS_WIDGET_CLASSES - 1; any other
// id is refused, changing nothing.

// Registers a class with its value (the message of its name) and the shown
// byte of the preferences (shown without preferences). An id already
// registered is left as it is.
// widgetAddClass(id, value) is declared in core/above/widgets.h.

// Shows (non-zero) or hides a class: its entry, when registered, and the
// preferences' byte; then every widget kind is redrawn. The preferences are
// not saved here.
void widgetSetClass(int32_t id, int shown);

// True when the class is registered and shown.
bool widgetClassShown(int32_t id);

// The widget class of the view-navigation buttons (Toolbars > View).
constexpr int32_t WIDGET_CLASS_VIEW = 3;
// The control bar's widgets, which mirror the running tool's help entries.
constexpr int32_t WIDGET_CLASS_HELP = 4;

// ---- Drag and drop ---------------------------------------------------------------------------
//
// What the drag layer calls. Each ignores a null widget.

// Starts a drag from a drag source: its drag callback with its drag text
// and value, in the widget's memory context (as its test runs).
void widgetCallDrag(Widget* widget);

// A drop on a drop target: its drop callback with the drag's text, in the
// widget's memory context; without one, when its script names a tool with
// a parameter description, that tool is queued with its shape parameters
// taken from the drag ("shape", or the single shape of "shapes") and its
// shapes parameters from the drag's "shapes", followed by a blank and the
// widget's whole script.
void widgetCallDrop(Widget* widget, const char* dragText);

// ---- Finding ----------------------------------------------------------------------------------

typedef bool (*WidgetPredicate)(Widget* widget, void* data);

// The first widget, of the target (else the top) context and then of the
// global list, that has one of the mask's kinds, is not hidden when
// skipHidden is set, and satisfies the predicate (none: any). Null without a
// current document window.
Widget* widgetFind(uint32_t kindMask, WidgetPredicate predicate, void* data, bool skipHidden);

// The client size a palette showing those kinds needs for its widgets (of
// the target, else the top, context and the global ones): the largest right
// and bottom edges of their placed boxes, each plus 4. False, leaving the
// size alone, when none of them has been placed yet.
bool widgetPaletteFit(uint32_t kinds, int* width, int* height);

// ---- The help line's pictures -------------------------------------------------------------------

// A position of the key pictures (kind 128) over the view's bottom.
struct WidgetHelpPos {
  int32_t x;
  int32_t y;
};

// Reads "WHELP.LIS": a line with the count, then that many lines "x y". The
// table is replaced by the one read and freed at quit. A missing resource
// leaves the table empty (true); a damaged one (a count that does not read,
// is negative or has fewer lines after it, a line without two integers)
// changes nothing and answers false.
// widgetReadHelpPos() is declared in core/above/widgets.h.

// The table: *count entries (0 and null before a read, or when empty).
const WidgetHelpPos* widgetGetHelpPos(int32_t* count);

#endif
