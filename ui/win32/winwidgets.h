// winwidgets.h -- the Windows side of widgets: the widget under the
// pointer, its picture, the highlight drawn while the pointer rests on it
// and its tooltip. Placement and the list walk are portable
// (ui/shell/winwidgets.h); the palettes' ports are in winshell.h.
#ifndef UI_WIN32_WINWIDGETS_H
#define UI_WIN32_WINWIDGETS_H

#include <windows.h>

#include <cstdint>

#include "ui/widget.h"

// The tooltip tool every widget window has at most one of.
constexpr UINT_PTR WIN_WIDGET_TOOL_ID = 666;

// The widget of the mask's kinds (0 meaning 255) under a point of a port.
// Without a point: under the cursor, in the window (or child window) there,
// whatever port says. With a point and no port: in the view. Null without
// a current document window or when none is there.
Widget* widgetFindAt(uint32_t mask, const POINT* point, const intptr_t* port);

// Draws the widget's picture in its placed box in its port's window: mode
// 6 exclusive-or, 3 copy; shown false dims it. A strip widget of the
// current view moves the strip's text start past itself.
void widgetDrawPicture(Widget* widget, int mode, bool shown);

// The highlight of a widget in the current view's windows: a frame in the
// strip or a palette, an exclusive-or outline on the view. Erasing
// invalidates the frame's box (its window repaints it) or draws the outline
// again. Nothing without a current view.
void widgetDrawHighlight(Widget* widget);
void widgetEraseHighlight(Widget* widget);

// Adds the widget's tooltip (its help text without accelerator marks) to
// its window unless the window already has one; removes it. Nothing for a
// widget without a help message.
void widgetAddTooltip(Widget* widget);
void widgetRemoveTooltip(Widget* widget);

// Fills the placement's questions about the windows from the real strip,
// view and palettes, and installs the pump's widget test.
void winInstallWidgetShell(void);

#endif
