// widgetmgr.cpp -- the widget manager: buttons and pictures the tools and
// the program put in the view, the title strip and the palettes. Here: the
// flag questions the core asks. Making and freeing widgets is in
// widgetnew.cpp, their activity and classes in widgetactive.cpp, drawing,
// redrawing and the highlight in widgetdraw.cpp, clicks in widgetclick.cpp,
// drag and drop calls in widgetdrop.cpp, their help texts in
// widgethelp.cpp, finding them and a palette's fit in widgetfind.cpp.
#include "core/above/widgets.h"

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
