// widgetplace.h -- what the core calls of the widget placement in the
// shell's windows (ui/shell/).
//
// Defined in ui/shell/winwidgets.cpp. The core only declares here what it
// calls.
#ifndef CORE_ABOVE_WIDGETPLACE_H
#define CORE_ABOVE_WIDGETPLACE_H

#include <cstdint>

struct Widget;

// The widget of those kinds (0 meaning 255) under the pointer: in a port at
// the last pointer event's position (the input state), in no port (null)
// where the pointer is now. Null when there is none, or without a current
// document window.
Widget* widgetFindAt(int kindMask, const intptr_t* port);

#endif
