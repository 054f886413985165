// widgetdrop.cpp -- what the drag layer calls on widgets: the start of a
// drag from a drag source, and a drop on a drop target (its callback, or
// the widget's tool started with the dragged shapes as its parameters).
//
// Apart from the rest of the manager: the drag layer calls these alone.
#include <string>

#include "core/above/script.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "io/drag/dragfilter.h"
#include "script/script_params.h"
#include "ui/widgets/widget_priv.h"
#include "ui/widgets/widgetmgr.h"

namespace {

// The value of one parameter from the drag under way: a shape parameter
// takes the drag's shape, or the one shape of its list; a shapes parameter
// takes the list. False when the drag has nothing for it.
bool appendDragged(char** options, const ToolParam& p) {
  if (!p.option) return false;
  if (p.kind == PROTO_HANDLE) {
    int32_t shape = 0;
    if (dragMatch(PROTO_HANDLE, "shape", &shape))
      return protoAppendString(options, p.option, PROTO_HANDLE, protoHandleValue(shape));
    int32_t* shapes = nullptr;
    bool ok = false;
    if (dragMatch(PROTO_HANDLES, "shapes", &shapes) && shapes && shapes[0] && !shapes[1])
      ok = protoAppendString(options, p.option, PROTO_HANDLE, protoHandleValue(shapes[0]));
    Free(shapes);
    return ok;
  }
  if (p.kind == PROTO_HANDLES) {
    int32_t* shapes = nullptr;
    bool ok = dragMatch(PROTO_HANDLES, "shapes", &shapes) && shapes &&
              protoAppendString(options, p.option, PROTO_HANDLES, shapes);
    Free(shapes);
    return ok;
  }
  return false;
}

// The widget's tool, its parameters filled from the drag; the widget's
// whole script follows (option readers pass over the extra words).
void dropOnTool(const Widget* w) {
  if (!w->script || extFindToolId(w->script) < 0) return;
  ToolParamDesc* desc = scriptGetParamDesc(w->script);
  if (!desc) return;
  char* options = nullptr;
  for (int32_t i = 0; i < desc->paramCount; ++i) appendDragged(&options, desc->params[i]);
  std::string command = desc->toolName ? desc->toolName : w->script;
  if (options) command += options;
  command += ' ';
  command += w->script;
  Free(options);
  Free(desc);
  scriptQueueCommand(command.c_str());
}

}  // namespace

void widgetCallDrag(Widget* widget) {
  if (!widget || !widget->dragFn) return;
  widgetCallInContext(widget, [widget] {
    widget->dragFn(widget, widget->dragText, widget->dragValue);
  });
}

void widgetCallDrop(Widget* widget, const char* dragText) {
  if (!widget) return;
  if (widget->dropFn) {
    widgetCallInContext(widget, [widget, dragText] {
      widget->dropFn(dragText, widget, widget->dropData);
    });
    return;
  }
  dropOnTool(widget);
}
