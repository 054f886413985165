// wind_mgr.cpp -- the window manager's handler: the 'WIND' class (the steps
// of a window's creation and closing chains, selection, two toggles) and the
// 'SYST' messages about windows (activation, new, close, print, resize,
// refresh and redraw).
#include "core/windmgr.h"

#include "core/applmgr.h"
#include "core/above/colors.h"
#include "core/above/drawing.h"
#include "core/above/widgets.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/shell.h"
#include "core/wind_priv.h"
#include "geomkern/gk_globals.h"

namespace {

// Widget-bar kinds redrawn around a change of window: all of them.
constexpr int kAllBars = 255;

void redrawBars(void) { widgetRedraw(kAllBars); }

void clearView(void) { devClearView(0); }

// The scene drawn unless a context owns the view; true when it was.
bool drawScene(void) {
  if (windViewOwned()) return false;
  drawSceneShapes();
  return true;
}

// ---- 'WIND' ---------------------------------------------------------------------

// The 'WIND' messages that act on the current window.
constexpr FourCC kWindowSteps[] = {EVM_IDEV, EVM_IVIE, EVM_ILUT,
                                   EVM_IDEC, EVM_IAXE, EVM_FDEC,
                                   EVM_FAXE, EVM_FLUT, EVM_CDEV,
                                   EVM_TABS, EVM_TNUR};

bool isWindowStep(FourCC message) {
  for (FourCC m : kWindowSteps)
    if (m == message) return true;
  return false;
}

int handleWind(EventRec* e) {
  WindowRec* w = gWindow;
  switch (e->message) {
    case EVM_RTRW:
      windSelect(int(e->param1));
      return EVT_DONE;
    case EVM_RMVW:
      windDestroy();
      return EVT_DONE;
  }
  if (!isWindowStep(e->message)) return EVT_NOT_MINE;
  // Every other step works on the current window; a step whose window has
  // gone does nothing.
  if (!w) return EVT_DONE;
  switch (e->message) {
    case EVM_IDEV:
      return windInitDevice();
    case EVM_IVIE:
      windInitView();
      return EVT_DONE;
    case EVM_ILUT:
      return devLoadColorScales();
    case EVM_IDEC:
      return windInitDecor();
    case EVM_IAXE:
      windInitAxes();
      return EVT_DONE;
    case EVM_FDEC:
      windFreeDecor();
      return EVT_DONE;
    case EVM_FAXE:
      windFreeAxes();
      return EVT_DONE;
    case EVM_FLUT:
      devFreeColorScales();
      return EVT_DONE;
    case EVM_CDEV:
      return shellOps()->views.close();
    case EVM_TABS:
      w->relCoords = !w->relCoords;
      return EVT_DONE;
    case EVM_TNUR:
      w->nurbsMode = !w->nurbsMode;
      return EVT_DONE;
  }
  return EVT_NOT_MINE;
}

// ---- 'SYST' ---------------------------------------------------------------------

// ('SYST','CHGW', slot): the running tool of the window left is suspended,
// the slot's window made current and brought to the front, and its own
// running tool resumed.
void changeWindow(int slot) {
  if (gTopContext) {
    redrawBars();
    ctxtSuspend();
  }
  windSelect(slot);
  if (gWindow) shellOps()->views.activate(gWindow);
  if (gTopContext) {
    ctxtResume();
    redrawBars();
  }
}

// 'RBEH' and 'RFRH' act on another window for a moment: it is made current
// and a return to the current one is queued. A slot that names no window
// leaves everything alone (false).
bool visitWindow(int slot) {
  if (!windAtSlot(slot)) return false;
  evtPost(EVT_WIND, EVM_RTRW, windSelect(slot), 0);
  return true;
}

int handleSyst(EventRec* e) {
  switch (e->message) {
    case EVM_CHGW:
      changeWindow(int(e->param1));
      return gWindow ? EVT_NOT_MINE : EVT_DONE;
    case EVM_ESTP:
      return EVT_STOP;
    case EVM_NEWW:
      return windNew();
  }
  // Without a window nothing else may reach the tools; a 'MESG' still goes
  // on, since the input hook frees its text.
  if (!gWindow) return e->message == EVM_MESG ? EVT_NOT_MINE : EVT_DONE;
  switch (e->message) {
    case EVM_CLOW:
      return windClose();
    case EVM_PRDO:
      windPrintScene();
      return EVT_NOT_MINE;
    case EVM_RBEH:
      if (visitWindow(int(e->param1))) windResize(int32_t(e->param2));
      return EVT_DONE;
    case EVM_RESW:
      windResize(int32_t(e->param2));
      return EVT_DONE;
    case EVM_RFRH:
      if (!visitWindow(int(e->param1))) return EVT_DONE;
      clearView();
      return drawScene() ? EVT_DONE : EVT_NOT_MINE;
    case EVM_UPDT:
      // A redraw already queued will do this one's work.
      if (evtIsPending(EVT_SYST, EVM_UPDT)) return EVT_DONE;
      clearView();
      drawScene();
      return EVT_NOT_MINE;
  }
  return EVT_NOT_MINE;
}

}  // namespace

// ---- Shared with the other files of the manager -------------------------------------

// True while a running tool owns the view drawing.
bool windViewOwned(void) { return ctxtFindViewOwner(nullptr); }

WindowRec* windAtSlot(int slot) {
  if (!gOrlun || slot < 0 || slot >= gOrlun->windowCount || slot >= APPL_MAX_WINDOWS) return nullptr;
  return gOrlun->windows[slot];
}

// ---- Public -------------------------------------------------------------------------

int windHandleEvent(EventRec* event) {
  if (!event) return EVT_NOT_MINE;
  if (event->classCode == EVT_WIND) return handleWind(event);
  if (event->classCode == EVT_SYST) return handleSyst(event);
  return EVT_NOT_MINE;
}
