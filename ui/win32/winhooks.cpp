// winhooks.cpp -- the shell's entries in the core's hook tables: the
// document views for the window manager, the palettes for the application
// manager, the title strip, the view's DC and the widgets under the pointer
// for the context manager.
#include <windows.h>

#include "core/applmgr.h"
#include "core/ctxt_hooks.h"
#include "core/windmgr.h"
#include "ui/shell/wininput.h"
#include "ui/win32/winshell.h"
#include "ui/win32/winwidgets.h"

namespace {

void setStripText(const char* text, const char* detail) { winSetStripText(0, text, detail); }

// In a port: under the pointer of the last pointer event there. In any
// port: under the cursor.
Widget* findWidgetAt(int kindMask, const intptr_t* port) {
  if (!port) return widgetFindAt(uint32_t(kindMask), nullptr, nullptr);
  const POINT mouse = {winMouseX, winMouseY};
  return widgetFindAt(uint32_t(kindMask), &mouse, port);
}

uint32_t widgetFlags(const Widget* widget) { return widget ? widget->flags : 0; }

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
  ctxt.widgetFindAt = findWidgetAt;
  ctxt.widgetDrawHighlighted = widgetDrawHighlight;
  ctxt.widgetFlags = widgetFlags;
  ctxtSetHooks(&ctxt);
  winInstallWidgetShell();

  ApplModuleHooks appl = *applModuleHooks();
  appl.winCreateToolWindows = winCreateToolWindows;
  appl.widgetInvalPalettes = widgetInvalPalettes;
  applSetModuleHooks(&appl);
}
