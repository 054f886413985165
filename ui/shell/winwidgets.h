// winwidgets.h -- where widgets go in their windows and which widget lies
// under a point, over a small table of questions the shell answers about
// its windows (the strip, the view, the palettes).
//
// The Windows shell fills the table at start from the real windows; tests
// fill it with fakes. A null entry answers 0 (no strip, no palette). The
// view's size is the current window record's.
#ifndef UI_SHELL_WINWIDGETS_H
#define UI_SHELL_WINWIDGETS_H

#include <cstdint>

#include "ui/widget.h"

struct WidgetShellQuery {
  // The current view's strip: x just right of its value bar (0 without
  // one) and its client height. False without a strip.
  bool (*stripArea)(int* childRight, int* height);
  // The picture size of the first palette showing one of kinds; 0 when no
  // palette shows them.
  int (*paletteCellSize)(uint32_t kinds);
  // The kinds of the palette whose window is port; 0 when port is not a
  // palette's window.
  uint32_t (*paletteKindsOfPort)(intptr_t port);
};

// Installs the table (copied); null empties it.
void widgetSetShellQuery(const WidgetShellQuery* query);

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

#endif
