// winwidgets.h -- the Windows side of widgets: where the pointer is, a
// widget's picture, the highlight drawn while the pointer rests on it and
// its tooltip, and what the placement asks of the strip and the palettes.
// Placement and the list walk are portable (ui/shell/winwidgets.h); the
// shell's table (winshell.cpp) hands these to the core.
#ifndef UI_WIN32_WINWIDGETS_H
#define UI_WIN32_WINWIDGETS_H

#include <windows.h>

#include <cstdint>

#include "ui/widget.h"

// The tooltip tool every widget window has at most one of.
constexpr UINT_PTR WIN_WIDGET_TOOL_ID = 666;

// Where the pointer is: client pixels of the window under it (its child
// window when there is one) and that window's port. False when the cursor
// position or the window cannot be had.
bool winPointerAt(int32_t* x, int32_t* y, intptr_t* port);

// The flags of the widget under (x, y) in a port, or -1 when there is none:
// the pump's widget test.
int winWidgetFlagsAt(intptr_t port, int x, int y);

// The placement's questions (the shell's table, core/shell.h): the current
// strip's area, the cell size of the palette showing kinds, the kinds of the
// palette whose window is port.
bool winStripArea(int* childRight, int* height);
int winPaletteCellSize(uint32_t kinds);
uint32_t winPaletteKindsOfPort(intptr_t port);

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

#endif
