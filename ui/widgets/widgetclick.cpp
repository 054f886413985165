// widgetclick.cpp -- a click on a widget, by the modifier keys held: Alt
// and Ctrl start the macro save tool for the widget's tool, Alt queues the
// tool's line with its current settings, Ctrl runs the tool on a copy;
// otherwise the click callback runs, or the script is queued. Every click
// is remembered as the pending action.
#include <string>

#include "core/above/script.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "script/script_params.h"
#include "uibase/uibase.h"
#include "ui/widgets/widget_priv.h"
#include "ui/widgets/widgetmgr.h"

namespace {

enum : int32_t { kCtrl = 2, kAlt = 4 };

const char* topCommandText(void) { return gTopContext ? gTopContext->commandText : nullptr; }

// Alt and Ctrl: the macro save tool, told which tool to record.
void saveAsMacro(const char* script) {
  const char* saver = gToolNames[UI_SLOT_MACROSAVE];
  protoAppendCmd("tool", PROTO_STRING, script);
  ctxtSetPendingAction(topCommandText(), saver);
  protoLaunch(saver);
}

// Alt: the tool's command line with the settings it would use now, when
// the tool has a parameter description; nothing otherwise.
void queueToolLine(const char* script) {
  ToolParamDesc* desc = scriptGetParamDesc(script);
  if (!desc) return;
  char* line = scriptMakeToolLine(script, desc);
  Free(desc);
  if (!line) return;
  scriptQueueCommand(line);
  ctxtSetPendingAction(line, nullptr);
  Free(line);
}

// The click callback, for a widget of the top context with that context
// the target and its pool current, so that the calls it composes are its
// tool's. With copy, the next call is told to work on a copy.
void callBack(Widget* w, bool copy) {
  auto call = [w, copy] {
    if (copy) protoAppendCmd("copy", PROTO_FLAG, nullptr);
    w->clickFn(w, w->clickData);
  };
  if (widgetOfTop(w)) {
    WidgetTargetScope target(gTopContext);
    GarbyPoolScope pool(gTopContext->pool);
    call();
  } else {
    call();
  }
}

}  // namespace

void widgetClick(Widget* widget, FourCC code) {
  if (!widget) return;
  widget->value = int32_t(code);
  widgetHighlight(nullptr);
  const int32_t held = evtInputState()->modifiers;
  const bool ctrl = (held & kCtrl) != 0, alt = (held & kAlt) != 0;
  // The callback may dispose of the widget: what follows it uses copies.
  const bool hasScript = widget->script != nullptr;
  const std::string script = hasScript ? widget->script : "";
  const bool namesTool = hasScript && extFindToolId(widget->script) >= 0;
  if (alt && ctrl && namesTool) {
    saveAsMacro(script.c_str());
    return;
  }
  if (alt && hasScript) {
    if (namesTool) queueToolLine(script.c_str());
    return;
  }
  if (widget->clickFn) {
    callBack(widget, ctrl && namesTool);
    ctxtSetPendingAction(topCommandText(), hasScript ? script.c_str() : nullptr);
    return;
  }
  if (!hasScript) return;
  const std::string command = ctrl && namesTool ? script + " -copy" : script;
  scriptQueueCommand(command.c_str());
  ctxtSetPendingAction(command.c_str(), nullptr);
}
