// wiring.cpp -- fills the program's seams at start.
#include "ui/shell/wiring.h"

#include "core/applmgr.h"
#include "core/ctxt_hooks.h"
#include "core/ctxtmgr.h"
#include "core/drawdev.h"
#include "core/eventmgr.h"
#include "core/shell.h"
#include "core/windmgr.h"
#include "ui/color/colorscales.h"
#include "ui/draw/ctxt_draw.h"
#include "ui/draw/dev.h"
#include "ui/shell/winwidgets.h"

void orlunWire(const ShellOps* shell, const ShellDrawDevice* device) {
  shellInstall(shell);
  drawDevInstall(device);
  evtSetInputState(nullptr);

  EvtLoopHooks loop = {};
  loop.applHandleEvent = applHandleEvent;
  loop.windHandleEvent = windHandleEvent;
  loop.ctxtHandleEvent = ctxtHandleEvent;
  evtSetLoopHooks(&loop);

  ctxtDrawInstall();
  CtxtHooks ctxt = *ctxtHooks();
  ctxt.widgetFindAt = widgetFindAt;
  ctxt.widgetFlags = [](const Widget* widget) { return widget ? widget->flags : 0u; };
  ctxtSetHooks(&ctxt);

  WindHooks wind = *windHooks();
  wind.devLoadColorScales = devLoadColorScales;
  wind.devFreeColorScales = devFreeColorScales;
  wind.devClearView = devClearView;
  windSetHooks(&wind);
}
