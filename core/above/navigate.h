// navigate.h -- what the core calls of the view navigation (ui/shell/).
//
// Defined in ui/shell/winnavigate.cpp. The core only declares here what it
// calls: the View palette's navigation buttons drag through it.
#ifndef CORE_ABOVE_NAVIGATE_H
#define CORE_ABOVE_NAVIGATE_H

#include <cstdint>

struct Widget;

// The navigation widgets' drag function (WidgetDragFn); value is the drag
// value: -1 zoom, -2 rotate, -3 pan while the mouse is dragged, -4 to -7
// one step. Any other value does nothing.
void winNavigateView(Widget* widget, char* data, int32_t value);

#endif
