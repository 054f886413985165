// dragfilter.h -- what the widgets ask of the drag under way: whether a
// widget takes it, and the values it carries.
#ifndef IO_DRAG_DRAGFILTER_H
#define IO_DRAG_DRAGFILTER_H

struct Widget;

// While a drag runs, marks the widget as refusing it (its flag
// WIDGET_FLAG_REFUSES_DRAG) unless it is a drop target that takes the
// drag's kinds. Always true: the widget stays in the running. The widget
// activity test calls it only while a drag runs.
bool dragFilterTarget(Widget* widget);

// Reads an option of the text of the drag under way as protoMatch does
// (value kind, option name, out value): true when found; false when no drag
// runs.
bool dragMatch(int kind, const char* name, void* out);

#endif
