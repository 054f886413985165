// widget.h -- the widget record: a clickable picture or hot rectangle of a
// palette, the title strip or the view, and its flag and kind bits.
//
// Widgets belong to a running tool (its context's widgets array) or to the
// application (the global array of the application record). The widget
// manager makes, lays out, draws and clicks them; the shell places them in
// their windows, finds the one under a point and draws its highlight and
// tooltip.
#ifndef UI_WIDGET_H
#define UI_WIDGET_H

#include <cstdint>

#include "core/above/widgets.h"  // the kind bits and the callbacks
#include "geomkern/gk_types.h"

struct Bmap;
struct Widget;

// ---- Flag bits -------------------------------------------------------------------------

enum : uint32_t {
  WIDGET_FLAG_HIDDEN = 0x01,          // not drawn at its last layout; new widgets start so
  WIDGET_FLAG_ACTS_AT_ONCE = 0x02,    // clicked when the pointer rests on it, no modifier held
  WIDGET_FLAG_REFUSES_DRAG = 0x04,    // refuses the drag under way: dimmed, never highlighted
  WIDGET_FLAG_DRAG_SOURCE = 0x08,
  WIDGET_FLAG_DROP_TARGET = 0x10,
  WIDGET_FLAG_DRAG_ON_CLICK = 0x20,   // a single click starts a drag
  WIDGET_FLAG_DRAG_ON_DOUBLE = 0x40,  // a double click starts a drag
  WIDGET_FLAG_NOLAZY = 0x80,          // no help text when the pointer rests on it
  // The manager's own: the picture was drawn dimmed at its last drawing, so
  // that the exclusive-or erasure over the view draws it the same way.
  WIDGET_FLAG_DRAWN_DIMMED = 0x100,
};

// ---- The record ------------------------------------------------------------------------

struct Widget {
  BOITE_2D box;          // (0, 0, width, height) of the picture as sized for the kind
  BOITE_2D place;        // the box moved into its window by the kind's layout
  char* script;          // command run on a click (usually a tool name), or null
  int32_t helpMsg;       // message identifier of the help text, 0 none
  int32_t helpId;        // help-line slot (1 to 15) the widget stands for, else 0
  int16_t key;           // key code bound to the widget, 0 none
  uint8_t modifier;      // modifiers of the binding: shift 1, ctrl 2, alt 4
  int32_t value;         // value of the last click
  WidgetTestFn testFn;
  void* testData;
  WidgetClickFn clickFn;
  void* clickData;
  Bmap* bmap;            // the picture (a copy of the record given), or null
  uint32_t flags;        // WIDGET_FLAG_ bits
  uint32_t kind;         // WIDGET_KIND_ bits
  intptr_t port;         // -1 the view's strip, 0 the view, else a window handle
  int32_t classId;       // widget class, shown or hidden as a whole
  int32_t ctxtId;        // active only while this tool is on top; -1 any
  uint32_t dropKinds;    // drag kinds accepted as a drop target
  char* dragText;        // drag description handed to the drag layer, or null
  WidgetDragFn dragFn;
  WidgetDropFn dropFn;
  int32_t dragValue;     // passed to dragFn
  void* dropData;        // passed to dropFn
  uint8_t ownsBmap;      // the widget frees its picture's pixels
};

#endif
