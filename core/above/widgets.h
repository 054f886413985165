// widgets.h -- what the core calls of the widget manager (ui/widgets/).
//
// Defined in ui/widgets/widgetmgr.cpp (the widget under the pointer is the
// widget placement's, core/above/widgetplace.h). The core only declares
// here what it calls; it never reads a widget's fields (ui/widget.h).
#ifndef CORE_ABOVE_WIDGETS_H
#define CORE_ABOVE_WIDGETS_H

#include <cstdint>

#include "geomkern/gk_types.h"

struct ToolContext;
struct Widget;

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

#endif
