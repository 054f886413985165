// widgetmgr.cpp -- the widget manager: buttons and pictures the tools and
// the program put in the view, the title strip and the palettes, their
// activity, drawing, clicks and help texts.
#include "core/above/widgets.h"

#include "core/ctxtmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_mem.h"
#include "ui/widget.h"

namespace {

bool hasFlag(const Widget* widget, uint32_t flag) { return widget && (widget->flags & flag); }

}  // namespace

bool widgetActsAtOnce(const Widget* w) { return hasFlag(w, WIDGET_FLAG_ACTS_AT_ONCE); }
bool widgetRefusesDrag(const Widget* w) { return hasFlag(w, WIDGET_FLAG_REFUSES_DRAG); }
bool widgetIsDragSource(const Widget* w) { return hasFlag(w, WIDGET_FLAG_DRAG_SOURCE); }
bool widgetIsDropTarget(const Widget* w) { return hasFlag(w, WIDGET_FLAG_DROP_TARGET); }
bool widgetDragsOnClick(const Widget* w) { return hasFlag(w, WIDGET_FLAG_DRAG_ON_CLICK); }
bool widgetDragsOnDouble(const Widget* w) { return hasFlag(w, WIDGET_FLAG_DRAG_ON_DOUBLE); }

// Stands in for the redraw request: no widget is drawn yet.
void widgetRedraw(int) {}

// Stands in for the widgets' drawing: nothing is drawn.
void widgetDrawContext(ToolContext*, int) {}

// Stands in for the activity test: every widget is active.
bool widgetIsActive(Widget* widget) { return widget != nullptr; }

// Stands in for a widget's click: nothing runs.
void widgetClick(Widget*, FourCC) {}

// Stands in for the activity test after an event: nothing changes.
void widgetUpdateAll(void) {}

// Stands in for freeing a context's widgets: each record and the list are
// freed.
void widgetFreeAll(ToolContext* context) {
  for (int i = 0, n = arraySize(context->widgets); i < n; i++) Free(context->widgets[i]);
  arrayFreeArray(context->widgets);
}

// Stands in for the highlight: none is drawn.
void widgetHighlight(Widget*) {}

// Stands in for the help text: a widget has none.
char* widgetGetHelp(Widget*, int*) { return nullptr; }

// Stands in for freeing a global widget: there are none.
void widgetDisposeGlobal(Widget*) {}

// Stands in for the palette buttons of the user's bindings: none is made,
// so the binding is kept as a key binding.
bool widgetNewPaletteButton(int32_t, int, int, const char*) { return false; }

// Stands in for disposing of a palette button: there is none.
bool widgetDisposeKeyButton(int, int) { return false; }
