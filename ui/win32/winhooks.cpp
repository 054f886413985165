// winhooks.cpp -- the shell's entries in the core's hook tables: the
// document views for the window manager, the palettes for the application
// manager, the title strip and the view's DC for the context manager.
#include <windows.h>

#include "core/applmgr.h"
#include "core/ctxt_hooks.h"
#include "core/windmgr.h"
#include "ui/win32/winshell.h"

namespace {

void setStripText(const char* text, const char* detail) { winSetStripText(0, text, detail); }

}  // namespace

void winInstallShellHooks(void) {
  WindHooks wind = *windHooks();
  wind.winCreateView = winCreateView;
  wind.winCloseView = winCloseView;
  wind.winActivateView = winActivateView;
  windSetHooks(&wind);

  CtxtHooks ctxt = *ctxtHooks();
  ctxt.setStripText = setStripText;
  ctxt.getViewDC = winGetViewDC;
  ctxtSetHooks(&ctxt);

  ApplModuleHooks appl = *applModuleHooks();
  appl.winCreateToolWindows = winCreateToolWindows;
  appl.widgetInvalPalettes = widgetInvalPalettes;
  applSetModuleHooks(&appl);
}
