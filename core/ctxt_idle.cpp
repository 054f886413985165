// ctxt_idle.cpp -- the error hook and the idle work of the event manager.
//
// The idle work runs whenever both queues are empty. It is paced by clock
// stamps (evtNow, devClock units) so that the periodic messages do not flood
// the queue; a stamp of 0 means "not started".
#include "core/alerts.h"
#include "core/above/dragdrop.h"
#include "core/above/helpline.h"
#include "core/above/script.h"
#include "core/above/widgetplace.h"
#include "core/above/widgets.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/feedback.h"
#include "core/prefs.h"
#include "core/protocol.h"
#include "core/shell.h"
#include "core/undo.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "uibase/uibase.h"

namespace {

constexpr int kErrorLine = 1704;

bool sRedrawInterrupted = false;
int32_t sRestartStamp = 0;
int32_t sLastBackup = 0;
int32_t sLazyStamp = 0;
int32_t sTickStamp = 0;
int32_t sHoverStamp = 0;
int32_t sLastTopTool = 0;
int32_t sLastHelpText = 0;

uint32_t since(int32_t stamp) { return uint32_t(evtNow) - uint32_t(stamp); }

int32_t helpMode(void) { return gPrefsPtr ? gPrefsPtr->helpMode : 0; }

bool dragging(void) { return dragActive(); }

// Frees the blocks that flushed tool events carried (their handlers will
// never run): the messages of calls, launches, switches and returns, and
// the texts of command words. A script waiting for a launched tool learns
// that it will not run.
bool freeCarriedBlock(const EventRec* e, void*) {
  bool toolEvent = e->classCode == EVT_CTXT && e->message != EVM_ECXT;
  bool word = e->classCode == EVT_SYST && e->message == EVM_MESG;
  if (toolEvent && e->param2)
    ctxtAnswerScript(reinterpret_cast<const ToolMessage*>(e->param2)->fromScript, nullptr);
  if (toolEvent || word) FreeSafe(reinterpret_cast<void*>(e->param2));
  return false;
}

// Step 1: a redraw cut short by a navigation key starts again once the keys
// have stopped for 20 clock units.
void restartRedraw(void) {
  if (shellOps()->events.interruptPending()) {
    sRestartStamp = 0;
    return;
  }
  if (sRestartStamp == 0) sRestartStamp = evtNow;
  if (since(sRestartStamp) >= 20) {
    sRestartStamp = 0;
    sRedrawInterrupted = false;
    evtPostMsg(EVT_SYST, EVM_UPDT);
  }
}

// Step 4: true when the backup was started (the idle work ends there).
bool automaticBackup(WindowRec* w) {
  const PrefsRecord* p = gPrefsPtr;
  if (!p || p->backupInterval <= 0 || w->shapeCount < 1 || w->groupDepth != 0) return false;
  if (since(sLastBackup) <= uint32_t(p->backupInterval) * 3600u) return false;
  sLastBackup = evtNow;
  if (protoAppendVarCmd("save", PROTO_STRING, static_cast<const void*>(p->backupPath), "backup",
                        PROTO_FLAG, static_cast<const void*>(nullptr), static_cast<const char*>(nullptr)))
    protoLaunch(gIOToolNames[0]);
  return true;
}

void lazyHelp(WindowRec* w) {
  bool recording = scriptIsRecording();
  if (helpMode() != 0 && !recording) {
    if (sLazyStamp == 0) sLazyStamp = evtNow;
    if (since(sLazyStamp) >= 40 && !w->highlightedWidget) {
      sLazyStamp = 0;
      evtPostMsg(EVT_SYST, EVM_HELP);
    }
  } else if (helpHasItems()) {
    helpFreeItems();
  }
}

void showWidgetHelp(Widget* widget) {
  widgetHighlight(widget);
  int slot = 0;
  char* text = widgetGetHelp(widget, &slot);
  if (!text) return;
  helpForceRefresh();
  shellOps()->views.setStripText(text, helpGetSlotLabel(slot));
  sLastHelpText = evtNow;
  Free(text);
}

// Step 9: the widget under the mouse. False when the idle work ends here.
bool hover(WindowRec* w) {
  Widget* widget = widgetFindAt(255, nullptr);
  if (widget && widget == w->highlightedWidget) return false;
  if (widget) {
    if (helpMode() != 0) widgetHighlight(nullptr);
    if (widgetRefusesDrag(widget)) return false;
    if (helpMode() != 0) showWidgetHelp(widget);
    if (widgetActsAtOnce(widget)) {
      if (evtInputState()->modifiers == 0) widgetClick(widget, EVT_LBTN);
    } else {
      ctxtHideCursor();
      ctxtSetCursorMode(CTXT_CURSOR_WIDGET);
      ctxtShowCursor();
      feedDispatchEvent(0, 0, 0);
    }
    return true;
  }
  if (w->highlightedWidget) {
    widgetHighlight(nullptr);
  } else if (ctxtCursorMode() == CTXT_CURSOR_WIDGET) {
    ctxtHideCursor();
    ctxtSetCursorMode(dragging() ? CTXT_CURSOR_DRAG : CTXT_CURSOR_TOOL);
    ctxtShowCursor();
    feedDraw(0, 0, 0);
  } else if (helpMode() == 1) {
    helpUpdateStatus();
  }
  return true;
}

}  // namespace

void ctxtSetRedrawInterrupted(bool on) {
  sRedrawInterrupted = on;
  if (on) sRestartStamp = 0;
}

bool ctxtRedrawIsInterrupted(void) { return sRedrawInterrupted; }

int ctxtOnError(void) {
  if (!gTopContext) Emergency_exit(eventerror, kErrorLine, "ctxtmgr");
  evtFindEvent(freeCarriedBlock, nullptr);
  evtFlushQueue();
  evtPost(EVT_CTXT, EVM_SCXT, alertToolId, 0);
  ctxtRefreshScreen();
  return EVT_DONE;
}

void ctxtOnIdle(void) {
  WindowRec* w = gWindow;
  if (!w || !gTopContext) return;
  if (sRedrawInterrupted) {
    restartRedraw();
    return;
  }
  if (w->inPaint) return;
  if (!gPrevContext && w->savedFlag) {
    w->savedFlag = 0;
    undoClear(w->undo);
  }
  if (automaticBackup(w)) return;
  lazyHelp(w);
  if (dragging() && dragToolId() != gTopContext->toolId) dragEnd();
  if (sTickStamp == 0) sTickStamp = evtNow;
  if (since(sTickStamp) >= 10) {
    sTickStamp = 0;
    evtPostMsg(EVT_SYST, EVM_LOOP);
  }
  if (w->pendingWidgetKinds & 0xFF) {
    evtPost(EVT_SYST, EVM_INWD, w->pendingWidgetKinds, 0);
  } else if (since(sHoverStamp) >= 10) {
    sHoverStamp = evtNow;
    if (!hover(w)) return;
  }
  if (gTopContext && gTopContext->toolId != sLastTopTool) {
    sLastTopTool = gTopContext->toolId;
    helpRefreshWindow();
  }
}
