// modules.cpp -- fills the hook tables that link the modules at start.
#include "ui/shell/modules.h"

#include "core/applmgr.h"
#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/windmgr.h"
#include "ui/color/colorscales.h"
#include "ui/draw/ctxt_draw.h"
#include "ui/draw/dev.h"

// Hands the event loop its three handlers, runs the drawing module's own install, then adds three
// device functions to the window hooks.
void orlunInstallModules(void) {
  EvtLoopHooks loop = {};
  loop.applHandleEvent = applHandleEvent;
  loop.windHandleEvent = windHandleEvent;
  loop.ctxtHandleEvent = ctxtHandleEvent;
  evtSetLoopHooks(&loop);

  ctxtDrawInstall();

  // Starts from a copy of the current table, so entries set earlier go back in unchanged.
  WindHooks wind = *windHooks();
  wind.devLoadColorScales = devLoadColorScales;
  wind.devFreeColorScales = devFreeColorScales;
  wind.devClearView = devClearView;
  windSetHooks(&wind);
}
