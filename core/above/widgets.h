// widgets.h -- what the core calls of the widget manager (ui/widgets/).
//
// Defined in ui/widgets/widgetmgr.cpp (the widget under the pointer is the
// widget placement's, core/above/widgetplace.h). The core only declares
// here what it calls; it never reads a widget's fields (ui/widget.h).
#ifndef CORE_ABOVE_WIDGETS_H
#define CORE_ABOVE_WIDGETS_H

#include <cstdint>

#include "geomkern/gk_types.h"

struct Bmap;
struct ToolContext;
struct Widget;

// ---- Kind bits -------------------------------------------------------------------------
// One widget may carry several. Drawing order: 1, 2, 4, 8, 64, 16, 32, 128.

enum : uint32_t {
  WIDGET_KIND_STRIP = 1,        // icons of the view's title strip
  WIDGET_KIND_CORNER = 2,       // large buttons in the view's bottom-right corner
  WIDGET_KIND_HOT = 4,          // free hot rectangles placed by their owner
  WIDGET_KIND_VIEW_PAL = 8,     // View palette
  WIDGET_KIND_RENDER_PAL = 16,  // Render palette
  WIDGET_KIND_UTILS_PAL = 32,   // Utilities palette
  WIDGET_KIND_HELP_PAL = 64,    // Help palette
  WIDGET_KIND_KEYS = 128,       // key pictures of the help line
};
constexpr uint32_t WIDGET_KINDS_PALETTES = 8 | 16 | 32 | 64;
// The kinds drawn over the view, with the invert operation (0x86).
constexpr uint32_t WIDGET_KINDS_VIEW = 2 | 4 | 128;

// ---- Callbacks -------------------------------------------------------------------------

// Activity test: true when the widget is active. None: always active.
typedef bool (*WidgetTestFn)(Widget* widget, void* testData);
// Click callback. None: the widget's script runs.
typedef void (*WidgetClickFn)(Widget* widget, void* clickData);
// Starts a drag from the widget.
typedef void (*WidgetDragFn)(Widget* widget, char* dragText, int32_t dragValue);
// Takes a drop on the widget.
typedef void (*WidgetDropFn)(const char* dragText, Widget* widget, void* dropData);


// Asks for a redraw of the widgets of those kinds.
void widgetRedraw(int kindMask);

// Draws a context's widgets of those kinds (and the global ones).
void widgetDrawContext(ToolContext* context, int kindMask);

// The widget's flags, asked one by one (the bits are the widget record's,
// ui/widget.h); each answers false for null.
bool widgetActsAtOnce(const Widget* widget);     // clicked when the pointer rests on it
bool widgetRefusesDrag(const Widget* widget);    // refuses the drag under way
bool widgetIsDragSource(const Widget* widget);
bool widgetIsDropTarget(const Widget* widget);
bool widgetDragsOnClick(const Widget* widget);   // a drag source's drag starts on a press
bool widgetDragsOnDouble(const Widget* widget);  // ... on a double click

// Runs a click on the widget with that code ('LBTN', 'LREA', ...).
void widgetClick(Widget* widget, FourCC code);

// After a user event: redraws the kinds whose widgets changed their active
// state.
void widgetUpdateAll(void);

// Frees every widget of a context and its list (the context is released).
void widgetFreeAll(ToolContext* context);

// Highlights the widget under the resting pointer (null: none).
void widgetHighlight(Widget* widget);

// The widget's help text (a heap block the caller frees, or null) and the
// help slot it is shown with.
char* widgetGetHelp(Widget* widget, int* slot);

// Frees one widget, its texts and its picture, without taking it out of
// its list (quit: the global widgets, whose list the caller frees).
void widgetFree(Widget* widget);

// The palette buttons of the user's bindings ("bind.30", the binding
// editor). widgetNewPaletteButton makes a global button of that palette
// (a widget kind) for the tool the script names, with the key and
// modifiers: false, making nothing, when the script names no registered
// tool. widgetDisposeKeyButton disposes of the global widget with this key
// and modifiers: true when there was one.
bool widgetNewPaletteButton(int32_t palette, int key, int modifiers, const char* script);
bool widgetDisposeKeyButton(int key, int modifiers);

// What start-up makes before the permanent widgets: a widget class with the
// message of its name (ui/widgets/widgetmgr.h says more), and the help
// line's picture positions read from WHELP.LIS (false: a damaged list,
// changing nothing).
void widgetAddClass(int32_t id, int32_t value);
bool widgetReadHelpPos(void);

// ---- The permanent widgets -----------------------------------------------------------
//
// What start-up ('IWID') makes the application's own widgets with. They are
// global widgets (ui/widgets/widgetmgr.h gives the option text): outside
// every pool, in the application's list, a key bound in the global table.

// Makes a global widget from the option text with those kinds, class and
// activity test. Null without an application record.
Widget* widgetNewGlobal(const char* spec, WidgetTestFn testFn, void* testData, uint32_t kind,
                        int32_t classId);

// The same with the picture named in the option text by its handle ("bmap";
// none for null). A handle given only for that is released again once the
// widget holds its copy.
Widget* widgetNewGlobalPicture(const char* spec, Bmap* picture, WidgetTestFn testFn,
                               void* testData, uint32_t kind, int32_t classId);

// The same with the program's picture of that name ("sun.icn"), which the
// widget owns; null, making nothing, when the picture does not load.
Widget* widgetNewGlobalNamed(const char* spec, const char* pictureName, WidgetTestFn testFn,
                             void* testData, uint32_t kind, int32_t classId);

// Sets the click callback (none: a click runs the widget's script); returns
// clickFn. Nothing for a null widget.
WidgetClickFn widgetSetClick(Widget* widget, WidgetClickFn clickFn, void* clickData);

// Makes the widget a drag source (a copy of dragText when given); option
// bit 1 makes a click start the drag, bit 2 a double click. Returns options.
int widgetSetDrag(Widget* widget, WidgetDragFn dragFn, const char* dragText, int32_t value,
                  int options);

// The widget is clicked when the pointer rests on it, no modifier held.
void widgetSetActsAtOnce(Widget* widget);

// The widget's picture (its own copy), or null.
Bmap* widgetPicture(const Widget* widget);

#endif
