// winwidgets.h -- where widgets go in their windows and which widget lies
// under a point or the pointer.
//
// What the placement needs to know of the shell's windows (the strip, the
// palettes, where the pointer is) it asks the shell's table (core/shell.h);
// the view's size is the current window record's.
#ifndef UI_SHELL_WINWIDGETS_H
#define UI_SHELL_WINWIDGETS_H

#include <cstdint>

#include "core/above/widgetplace.h"
#include "ui/widget.h"

// Writes widget->place: its box moved by the layout of its kind, as the
// first widget of its kind (index 0 for a palette's first cell) or after
// previous (null: as the first). A widget of several kinds is placed by
// the first of strip, corner, palette it carries; hot rectangles and key
// pictures keep the place their owner gave them. Null widgets are ignored.
void widgetPlaceFirst(Widget* widget, int index);
void widgetPlaceNext(const Widget* previous, Widget* widget, int index);

// The first widget, of the target (else top) context's widgets and then
// the global ones, that is not hidden, whose kind is in mask (0 meaning
// 255) narrowed to what port shows, whose port is port and whose placed
// box holds (x, y). Null when none, or without a current document window.
Widget* widgetFindInPort(uint32_t mask, int x, int y, intptr_t port);

// widgetFindAt, which the core calls, is declared in core/above/widgetplace.h.

#endif
