// widget_priv.h -- what the widget manager's files share: where a widget
// lives and the memory context its callbacks run in.
#ifndef UI_WIDGETS_WIDGET_PRIV_H
#define UI_WIDGETS_WIDGET_PRIV_H

#include "core/ctxtmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "ui/widget.h"

// Makes a context the target for the life of a scope (the previous one
// comes back at its end, also when an interruption unwinds through it).
struct WidgetTargetScope {
  ToolContext* saved;
  explicit WidgetTargetScope(ToolContext* context) : saved(gTargetContext) {
    gTargetContext = context;
  }
  ~WidgetTargetScope() { gTargetContext = saved; }
  WidgetTargetScope(const WidgetTargetScope&) = delete;
  WidgetTargetScope& operator=(const WidgetTargetScope&) = delete;
};

// The context whose widgets hold the widget: the target (else the top)
// context first, then the other contexts of the current window; null for
// none (a global widget, or one no context holds).
ToolContext* widgetContextOf(const Widget* widget);

// Widgets are drawn exclusive-or (the picture layer's mode 6): over the
// view a second drawing erases them.
constexpr int WIDGET_DRAW_MODE = 6;

// Erases a shown widget as a widget of that kind and marks it hidden: over
// the view (kinds 2, 4, 128) its picture is drawn again as it was drawn;
// palette and strip widgets wait for their window's repaint.
void widgetErase(Widget* widget, uint32_t kind);

// True when the widget is one of the top context's.
inline bool widgetOfTop(const Widget* widget) {
  return gTopContext && arrayIsInArray(gTopContext->widgets, const_cast<Widget*>(widget));
}

// Runs call (a test, drag or drop callback of the widget) in the widget's
// memory context: with no tool callback running, a widget of the top context
// with that context the target and its pool current, any other with no
// pool; inside a callback, a widget of the top context as things stand, any
// other outside every pool. Everything is put back afterwards, also when
// the callback is interrupted.
template <class F>
auto widgetCallInContext(const Widget* widget, F&& call) -> decltype(call()) {
  const bool ofTop = widgetOfTop(widget);
  if (!gTargetContext) {
    if (ofTop) {
      WidgetTargetScope target(gTopContext);
      GarbyPoolScope pool(gTopContext->pool);
      return call();
    }
    GarbyPoolScope pool(nullptr);
    return call();
  }
  if (ofTop) return call();
  GarbySafeScope safe;
  return call();
}

#endif
