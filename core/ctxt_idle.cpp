// ctxt_idle.cpp -- the error hook and the idle work of the event manager.
//
// The idle work runs whenever both queues are empty. It is paced by clock
// stamps (evtNow, devClock units) so that the periodic messages do not flood
// the queue; a stamp of 0 means "not started".
//
// Between passes the loop sleeps, so each duty says when it is next due
// (askWakes). Several duties only follow what happens elsewhere: the lazy
// help asks the tool for its keys, the tick lets the tools and the kernel's
// change notification catch up, the hover looks at what lies under the
// pointer. Run again with nothing happened since, they would find what they
// found last, so they wait for the next activity (evtActivity) unless their
// last run changed something itself.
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

// The paces of the idle work, in clock units.
constexpr uint32_t kRestartUnits = 20;  // keys stopped: the cut redraw is redone
constexpr uint32_t kHourUnits = 3600;   // backupInterval counts these
constexpr uint32_t kLazyHelpUnits = 40;
constexpr uint32_t kTickUnits = 10;
constexpr uint32_t kHoverUnits = 10;

bool sRedrawInterrupted = false;
int32_t sRestartStamp = 0;
int32_t sLastBackup = 0;
int32_t sLazyStamp = 0;
int32_t sTickStamp = 0;
int32_t sHoverStamp = 0;
int32_t sLastTopTool = 0;
int32_t sLastHelpText = 0;

// The activity count (evtActivity) when the last 'HELP' and 'LOOP' were
// posted and when the hover last looked; ~0 before the first.
uint32_t sHelpSeen = ~0u;
uint32_t sTickSeen = ~0u;
uint32_t sHoverSeen = ~0u;
// The last hover changed what is shown (a highlight, the cursor) or clicked
// a widget that acts at once: it looks again at its next time.
bool sHoverChanged = true;

uint32_t since(int32_t stamp) { return uint32_t(evtNow) - uint32_t(stamp); }

int32_t plus(int32_t stamp, uint32_t units) { return int32_t(uint32_t(stamp) + units); }

// The later of two clock units.
int32_t later(int32_t a, int32_t b) { return int32_t(uint32_t(b) - uint32_t(a)) > 0 ? b : a; }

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
// have stopped for kRestartUnits clock units.
void restartRedraw(void) {
  if (shellOps()->events.interruptPending()) {
    sRestartStamp = 0;
    return;
  }
  if (sRestartStamp == 0) sRestartStamp = evtNow;
  if (since(sRestartStamp) >= kRestartUnits) {
    sRestartStamp = 0;
    sRedrawInterrupted = false;
    evtPostMsg(EVT_SYST, EVM_UPDT);
  }
}

// Step 4: true when the backup was started (the idle work ends there).
bool automaticBackup(WindowRec* w) {
  const PrefsRecord* p = gPrefsPtr;
  if (!p || p->backupInterval <= 0 || w->shapeCount < 1 || w->groupDepth != 0) return false;
  if (since(sLastBackup) <= uint32_t(p->backupInterval) * kHourUnits) return false;
  sLastBackup = evtNow;
  if (protoAppendVarCmd("save", PROTO_STRING, static_cast<const void*>(p->backupPath), "backup",
                        PROTO_FLAG, static_cast<const void*>(nullptr), static_cast<const char*>(nullptr)))
    protoLaunch(gIOToolNames[0]);
  return true;
}

bool lazyHelpOn(void) { return helpMode() != 0 && !scriptIsRecording(); }

// Step 5. The tool is asked again only once something has happened since
// it was last asked: until then it would answer the same. True when it was
// asked now.
bool lazyHelp(WindowRec* w) {
  if (lazyHelpOn()) {
    if (sLazyStamp == 0 && evtActivity() != sHelpSeen) sLazyStamp = evtNow;
    if (sLazyStamp != 0 && since(sLazyStamp) >= kLazyHelpUnits && !w->highlightedWidget) {
      sLazyStamp = 0;
      sHelpSeen = evtActivity();
      // Its answer may give the help line another text to show.
      sHoverChanged = true;
      evtPostMsg(EVT_SYST, EVM_HELP);
      return true;
    }
  } else if (helpHasItems()) {
    helpFreeItems();
  }
  return false;
}

// Step 7: who wants the tick whether or not anything happened.
bool tickingAlways(void) {
  return (gTopContext && (gTopContext->stateBits & CTXT_STATE_TICKING)) || feedWantsIdle() ||
         gNumGrabTools > 0;
}

bool tickWanted(void) {
  int32_t due;
  return tickingAlways() || evtActivity() != sTickSeen ||
         (ctxtHelpTimerDue(&due) && int32_t(uint32_t(evtNow) - uint32_t(due)) >= 0);
}

void tick(void) {
  if (sTickStamp == 0) sTickStamp = evtNow;
  if (since(sTickStamp) >= kTickUnits && tickWanted()) {
    sTickStamp = 0;
    sTickSeen = evtActivity();
    evtPostMsg(EVT_SYST, EVM_LOOP);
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

// Step 9: the widget under the mouse. False when the idle work ends here;
// *clicked tells that a widget that acts at once was clicked.
bool hover(WindowRec* w, bool* clicked) {
  Widget* widget = widgetFindAt(255, nullptr);
  if (widget && widget == w->highlightedWidget) return false;
  if (widget) {
    if (helpMode() != 0) widgetHighlight(nullptr);
    if (widgetRefusesDrag(widget)) return false;
    if (helpMode() != 0) showWidgetHelp(widget);
    if (widgetActsAtOnce(widget)) {
      if (evtInputState()->modifiers == 0) {
        *clicked = true;
        widgetClick(widget, EVT_LBTN);
      }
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

bool hoverDue(void) { return sHoverChanged || evtActivity() != sHoverSeen; }

// The hover, noting whether it changed anything: a highlight, the cursor, a
// click. With nothing changed and nothing happened since, looking again
// would find the same.
bool hoverAndNote(WindowRec* w) {
  Widget* const highlighted = w->highlightedWidget;
  const uint32_t cursor = ctxtCursorWord;
  sHoverSeen = evtActivity();
  bool clicked = false;
  const bool goOn = hover(w, &clicked);
  sHoverChanged = clicked || gWindow != w || w->highlightedWidget != highlighted ||
                  ctxtCursorWord != cursor;
  return goOn;
}

// The idle work proper (steps 1 to 10).
void idleWork(WindowRec* w) {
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
  // The hover shows the help line: it waits for the tool's answer when the
  // tool was just asked (the request is only queued), and the answer, which
  // counts as nothing happening, leaves it due.
  const bool asked = lazyHelp(w);
  if (dragging() && dragToolId() != gTopContext->toolId) dragEnd();
  tick();
  if (w->pendingWidgetKinds & 0xFF) {
    evtPost(EVT_SYST, EVM_INWD, w->pendingWidgetKinds, 0);
  } else if (!asked && since(sHoverStamp) >= kHoverUnits && hoverDue()) {
    sHoverStamp = evtNow;
    if (!hoverAndNote(w)) return;
  }
  if (gTopContext && gTopContext->toolId != sLastTopTool) {
    sLastTopTool = gTopContext->toolId;
    helpRefreshWindow();
  }
}

// When each duty is next due, from the state the idle work left; a duty
// that is not waiting for anything asks for nothing.
void askWakes(WindowRec* w) {
  if (sRedrawInterrupted) {
    // Nothing else runs meanwhile.
    evtWakeAt(sRestartStamp != 0 ? plus(sRestartStamp, kRestartUnits) : plus(evtNow, 1));
    return;
  }
  if (w->inPaint) return;  // the paint's end comes as input
  const PrefsRecord* p = gPrefsPtr;
  if (p && p->backupInterval > 0 && w->shapeCount >= 1 && w->groupDepth == 0)
    evtWakeAt(plus(sLastBackup, uint32_t(p->backupInterval) * kHourUnits + 1u));
  if (lazyHelpOn() && sLazyStamp != 0 && !w->highlightedWidget)
    evtWakeAt(plus(sLazyStamp, kLazyHelpUnits));
  int32_t due;
  if (tickingAlways() || evtActivity() != sTickSeen)
    evtWakeAt(plus(sTickStamp, kTickUnits));
  else if (ctxtHelpTimerDue(&due))
    evtWakeAt(later(plus(sTickStamp, kTickUnits), due));
  if (hoverDue()) evtWakeAt(plus(sHoverStamp, kHoverUnits));
  // Step 10 was cut short by the hover: it comes at the next pass.
  if (gTopContext->toolId != sLastTopTool) evtWakeAt(plus(evtNow, 1));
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

void ctxtResetIdle(void) {
  sRedrawInterrupted = false;
  sRestartStamp = sLastBackup = sLazyStamp = sTickStamp = sHoverStamp = 0;
  sLastTopTool = sLastHelpText = 0;
  sHelpSeen = sTickSeen = sHoverSeen = ~0u;
  sHoverChanged = true;
}

void ctxtOnIdle(void) {
  WindowRec* w = gWindow;
  if (!w || !gTopContext) return;
  idleWork(w);
  if (gWindow == w && gTopContext) askWakes(w);
}
