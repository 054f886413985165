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
#include "core/shell.h"
#include "core/wind_priv.h"
#include "geomkern/gk_globals.h"

namespace {

constexpr FourCC kMesg = gkFourCC("MESG");
constexpr FourCC kUpdate = gkFourCC("UPDT");
constexpr FourCC kReturnTo = gkFourCC("RTRW");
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
constexpr FourCC kWindowSteps[] = {gkFourCC("IDEV"), gkFourCC("IVIE"), gkFourCC("ILUT"),
                                   gkFourCC("IDEC"), gkFourCC("IAXE"), gkFourCC("FDEC"),
                                   gkFourCC("FAXE"), gkFourCC("FLUT"), gkFourCC("CDEV"),
                                   gkFourCC("TABS"), gkFourCC("TNUR")};

bool isWindowStep(FourCC message) {
  for (FourCC m : kWindowSteps)
    if (m == message) return true;
  return false;
}

int handleWind(EventRec* e) {
  WindowRec* w = gWindow;
  switch (e->message) {
    case gkFourCC("RTRW"):
      windSelect(int(e->param1));
      return EVT_DONE;
    case gkFourCC("RMVW"):
      windDestroy();
      return EVT_DONE;
  }
  if (!isWindowStep(e->message)) return EVT_NOT_MINE;
  // Every other step works on the current window; a step whose window has
  // gone does nothing.
  if (!w) return EVT_DONE;
  switch (e->message) {
    case gkFourCC("IDEV"):
      return windInitDevice();
    case gkFourCC("IVIE"):
      windInitView();
      return EVT_DONE;
    case gkFourCC("ILUT"):
      return devLoadColorScales();
    case gkFourCC("IDEC"):
      return windInitDecor();
    case gkFourCC("IAXE"):
      windInitAxes();
      return EVT_DONE;
    case gkFourCC("FDEC"):
      windFreeDecor();
      return EVT_DONE;
    case gkFourCC("FAXE"):
      windFreeAxes();
      return EVT_DONE;
    case gkFourCC("FLUT"):
      devFreeColorScales();
      return EVT_DONE;
    case gkFourCC("CDEV"):
      return shellOps()->views.close();
    case gkFourCC("TABS"):
      w->relCoords = !w->relCoords;
      return EVT_DONE;
    case gkFourCC("TNUR"):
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
  evtPost(EVT_WIND, kReturnTo, windSelect(slot), 0);
  return true;
}

int handleSyst(EventRec* e) {
  switch (e->message) {
    case gkFourCC("CHGW"):
      changeWindow(int(e->param1));
      return gWindow ? EVT_NOT_MINE : EVT_DONE;
    case gkFourCC("ESTP"):
      return EVT_STOP;
    case gkFourCC("NEWW"):
      return windNew();
  }
  // Without a window nothing else may reach the tools; a 'MESG' still goes
  // on, since the input hook frees its text.
  if (!gWindow) return e->message == kMesg ? EVT_NOT_MINE : EVT_DONE;
  switch (e->message) {
    case gkFourCC("CLOW"):
      return windClose();
    case gkFourCC("PRDO"):
      windPrintScene();
      return EVT_NOT_MINE;
    case gkFourCC("RBEH"):
      if (visitWindow(int(e->param1))) windResize(int32_t(e->param2));
      return EVT_DONE;
    case gkFourCC("RESW"):
      windResize(int32_t(e->param2));
      return EVT_DONE;
    case gkFourCC("RFRH"):
      if (!visitWindow(int(e->param1))) return EVT_DONE;
      clearView();
      return drawScene() ? EVT_DONE : EVT_NOT_MINE;
    case kUpdate:
      // A redraw already queued will do this one's work.
      if (evtIsPending(EVT_SYST, kUpdate)) return EVT_DONE;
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
